#include "app/docman/DocumentManagerSingleton.h"

#include "app/docman/ImportProgress.h"
#include "app/docwindow/DocWindow.h"
#include "core/Exception.h"
#include "core/FileHead.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/Node.h"
#include "document/styles/DocumentSettings.h"
#include "framework/app/AppEnv.h"
#include "framework/app/SplashScreen.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/log/LogWindowImpl.h"
#include "persistence/import/BibliographicImporters.h"
#include "persistence/import/BookmarkImporter.h"
#include "persistence/import/CSVImporter.h"
#include "persistence/import/HTMLImporter.h"
#include "persistence/import/InspirationImporter.h"
#include "persistence/import/MindGeniusImporter.h"
#include "persistence/import/MindManagerImporter.h"
#include "persistence/import/MindViewImporter.h"
#include "persistence/import/PictureImporters.h"
#include "persistence/import/TabOutlineImporter.h"
#include "persistence/native/DocImporter.h"
#include "persistence/native/ImporterFactory.h"
#include "persistence/native/XMLDocImporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <new>

namespace Orvan {
namespace DocMan {

namespace {
constexpr int kImportInfoLevel = 3;
constexpr int kImportErrorLevel = 5;

// The folder, or the nearest one above it that exists: the file dialog takes the name of a
// folder that is gone for a file name to type in.
QString existingFolder(const QString &folder)
{
    QString path = folder.isEmpty() ? QDir::homePath() : QDir::cleanPath(folder);
    while (!QFileInfo(path).isDir()) {
        const QString up = QFileInfo(path).absolutePath();
        if (up == path)
            return QDir::homePath();
        path = up;
    }
    return path;
}

// Marks a reading under way, however it ends, for the load queue to wait for it.
class ImportRun
{
public:
    explicit ImportRun(int &depth) : m_depth(depth) { ++m_depth; }
    ~ImportRun() { --m_depth; }
    ImportRun(const ImportRun &) = delete;
    ImportRun &operator=(const ImportRun &) = delete;

private:
    int &m_depth;
};

// Runs the importer; a file too large for the memory left ends in a message that says so,
// rather than in an exception nobody expects.
void readForeignFile(Persistence::DocImporter &importer, const QString &path, Document::DocumentObj **document,
                     int mode)
{
    try {
        importer.import(path, document, mode);
    } catch (const std::bad_alloc &) {
        throw Util::Exception(DocumentManagerSingleton::tr(
                                  "There is not enough memory to read '%1': it would make more ideas than this "
                                  "computer can hold.")
                                  .arg(path));
    }
}

// Enough of a file's start to tell a native document and text from other bytes.
constexpr qint64 kKindHeadBytes = 64 * 1024;
} // namespace

void DocumentManagerSingleton::openWithFileDialog(QWidget *parent, DocWindowMan::DocWindow *window,
                                                  const QString &folder, bool example,
                                                  Document::DocumentObj *importTarget)
{
    const QString filter = readableDocumentsFilter();
    // Every readable file shows at first, although the program's own kinds head the list.
    QString selected = filter.section(QStringLiteral(";;"), 1, 1);
    const QString chosen = UIUtil::FileDialog::getOpenFileUrl(
        parent, tr("Select File"), existingFolder(folder), filter, &selected, QFileDialog::Options(),
        {QStringLiteral("file"), QStringLiteral("http")});
    if (chosen.isEmpty())
        return;
    try {
        openSelectedFile(window, chosen, example, importTarget);
    } catch (const Util::Exception &error) {
        UIUtil::SplashScreen::fatalError(window, error);
    }
}

bool DocumentManagerSingleton::openSelectedFile(DocWindowMan::DocWindow *window, const QString &chosen, bool example,
                                                Document::DocumentObj *importTarget)
{
    emit logMessage(kImportInfoLevel, tr("Importing %1").arg(chosen));
    const QUrl url(chosen);
    if (url.isEmpty())
        return false;
    const QString localName = url.isLocalFile() ? url.toLocalFile() : url.path(QUrl::FullyDecoded);
    if (importTarget)
        return importIntoDocument(importTarget, window, chosen, true);
    Document::DocumentObj *document = openDocument(window, chosen, example);
    if (!document || document->isEmpty()) {
        delete document;
        emit logMessage(kImportErrorLevel, tr("Failed to load '%1'").arg(chosen));
        return false;
    }
    document->setState(Document::Node::StateLive);
    placeDocument(document, window, localName, window);
    OrvanBase::AppEnv::instance()->setLastVisitedDocumentFolder(QFileInfo(localName).absolutePath());
    return true;
}

int DocumentManagerSingleton::detectFileType(QWidget *parent, const QString &path)
{
    using namespace Persistence;
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    // Each probe looks at the content (pictures and drawings at the suffix); the first that
    // takes the file decides, so the order settles files several readers would take.
    const struct
    {
        bool (*accepts)(const QString &);
        int type;
        bool offered;
    } probes[] = {
        {&RISImporter::isRISFile, RISImporterType, true},
        {&SVGImporter::isSVGFile, SVGImporterType, true},
        {&ImageImporter::isImageFile, ImageImporterType, true},
        {&InspirationImporter::isInspirationFile, InspirationImporterType, env->enableOpenInspirationDocument()},
        {&MindViewImporter::isMindViewFile, MindViewImporterType, true},
        {&MindGeniusImporter::isMindGeniusFile, MindGeniusImporterType, true},
        {&MindManagerImporter::isMindManagerFile, MindManagerImporterType, true},
        {&XMLDocImporter::isSupportedFile, NativeImporterType, true},
        {&BookmarkImporter::isBookmarkFile, BookmarkImporterType, env->enableOpenBookmarkDocument()},
        {&HTMLImporter::isHTMLFile, HTMLImporterType, env->enableOpenHTMLDocument()},
        {&EndNoteXMLImporter::isEndNoteXMLFile, EndNoteXMLImporterType, true},
        {&PubMedXMLImporter::isPubMedXMLFile, PubMedXMLImporterType, true},
        {&MSXmlBibliographyImporter::isMSXmlBibliographyFile, MSXmlBibliographyImporterType, true},
        {&CSVImporter::isCSVFile, CSVImporterType, env->enableOpenCSVDocument()},
    };
    for (const auto &probe : probes) {
        if (probe.offered && probe.accepts(path))
            return probe.type;
    }
    // A file no reader takes gets one clear word of why, rather than an offer to read
    // nothing, a damaged document or binary bytes as an outline.
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return 0;
    const QString cannotOpen = tr("Cannot Open File");
    if (info.size() == 0) {
        UIUtil::SplashScreen::warning(parent, cannotOpen,
                                      tr("The file '%1' is empty: there is nothing in it to open.").arg(path));
        return 0;
    }
    if (MindManagerImporter::isProtectedMindManagerFile(path)) {
        UIUtil::SplashScreen::warning(
            parent, cannotOpen,
            tr("The file '%1' is a MindManager map protected with a password. Its content is encrypted, so "
               "it can be opened only in MindManager: open it there, remove the password and save it, then open "
               "it here.")
                .arg(path));
        return 0;
    }
    const QByteArray head = Util::readFileHead(path, kKindHeadBytes);
    if (head.contains("<Orvan")) {
        UIUtil::SplashScreen::warning(
            parent, cannotOpen,
            tr("The file '%1' is a %2 document that is damaged or incomplete, so it cannot be opened.")
                .arg(path, QCoreApplication::applicationName()));
        return 0;
    }
    if (head.contains('\0')) {
        UIUtil::SplashScreen::warning(
            parent, cannotOpen,
            tr("The file '%1' is not in a format that %2 can read.").arg(path, QCoreApplication::applicationName()));
        return 0;
    }
    if (env->enableOpenTabOutlineDocument() && TabOutlineImporter::canReadFile(path)) {
        const int answer = UIUtil::SplashScreen::question(
            parent, tr("Filetype unknown, try to import as Tab Outline?"),
            tr("The program has not managed to identify the filetype of the file '%1' which you are trying to open. "
               "Do you want to try to import it as a tabbed outline text document? This may create a very large map.")
                .arg(path),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        return answer == QMessageBox::Yes ? int(TabOutlineImporterType) : 0;
    }
    return 0;
}

Document::DocumentObj *DocumentManagerSingleton::importAsNewDocument(const QString &path, int type)
{
    std::unique_ptr<Persistence::DocImporter> importer(Persistence::createImporter(type));
    if (!importer)
        return nullptr;
    const QString nativePath = QDir::toNativeSeparators(path);
    const QString format = importer->description();
    UIUtil::MouseCursorHandle busy;
    // The log keeps the importer's messages; how far the reading is shows in the progress
    // dialog, so the log does not show itself too.
    QPointer<QWidget> log = UIUtil::LogWindowImpl::create(tr("Importer Messages"), nullptr, -1);
    importer->setLogWindow(log);
    std::unique_ptr<Document::DocumentObj> document(new Document::DocumentObj(nullptr));
    // Importers read into a layer of the document's tree; a bare document has none yet and
    // would be left empty, so it gets the tree every new document starts with.
    document->initializeStructure();
    emitLogMessage(kImportInfoLevel, tr("Reading %1 %2...").arg(format, nativePath));
    connect(importer.get(), &Persistence::DocImporter::message, this, &DocumentManagerSingleton::onLogMessage);
    bool cancelled = false;
    {
        const ImportProgress progress(importer.get(), nativePath, activeDocWidget(), true);
        ImportRun run(m_importDepth);
        try {
            // A new document starts without undo steps: recording every idea and link built
            // would only hold memory until the steps are thrown away.
            const OrvanUtil::OperationStack::BusyGuard notRecording(document->undoStack());
            Document::DocumentObj *target = document.get();
            readForeignFile(*importer, nativePath, &target, 0);
        } catch (const Util::Exception &error) {
            if (log)
                log->deleteLater();
            if (!progress.wasCancelled()) {
                emitLogMessage(kImportErrorLevel, tr("Failed to load %1 %2").arg(format, nativePath));
                throw Util::Exception(error, tr("Failed to load file %1.<br>").arg(nativePath));
            }
        }
        cancelled = progress.wasCancelled();
    }
    if (cancelled) {
        // Nothing half read is left: the document goes, and no window opens.
        emitLogMessage(kImportInfoLevel, tr("Reading %1 cancelled").arg(nativePath));
        if (log)
            log->deleteLater();
        return nullptr;
    }
    // As after reading a native file: the styles read are the starting point that style
    // changes are undone back to.
    if (Document::DocumentSettings *settings = document->documentSettings())
        settings->connectStyles();
    // A file of that name, the one read among them, is never saved over unasked.
    const QFileInfo named(importedDocumentFileName(nativePath, importer->suffixes(), m_documentSuffix));
    const QString fileName =
        QDir::toNativeSeparators(freeNumberedFileName(named.absolutePath(), named.fileName()));
    document->setFileName(fileName);
    emitLogMessage(kImportInfoLevel, tr("Loaded document %1").arg(fileName));
    // Built, not edited: a new document, its version the first, whatever number of ideas the
    // building changed.
    document->resetVersion();
    document->setDirty();
    document->setState(Document::Node::StateLive);
    if (log)
        log->close();
    return document.release();
}

bool DocumentManagerSingleton::importIntoDocument(Document::DocumentObj *document, QWidget *parent,
                                                  const QString &path, bool merge)
{
    if (!document || path.isEmpty())
        return false;
    const QString file = resolveLocalPath(path, parent);
    if (file.isEmpty())
        return false;
    const int type = detectFileType(parent, file);
    bool read = false;
    if (type == Persistence::NativeImporterType)
        read = mergeNativeDocument(document, file, merge);
    else if (type != 0)
        read = importForeignIntoDocument(document, file, type, merge);
    document->setState(Document::Node::StateLive);
    return read;
}

bool DocumentManagerSingleton::importForeignIntoDocument(Document::DocumentObj *document, const QString &path,
                                                         int type, bool merge)
{
    std::unique_ptr<Persistence::DocImporter> importer(document ? Persistence::createImporter(type) : nullptr);
    if (!importer)
        return false;
    const QString nativePath = QDir::toNativeSeparators(path);
    const QString format = importer->description();
    UIUtil::MouseCursorHandle busy;
    QPointer<QWidget> log = UIUtil::LogWindowImpl::create(tr("Importer Messages"), activeDocWidget(), -1);
    importer->setLogWindow(log);
    emitLogMessage(kImportInfoLevel, tr("Reading %1 %2...").arg(format, nativePath));
    connect(importer.get(), &Persistence::DocImporter::message, this, &DocumentManagerSingleton::onLogMessage);
    try {
        // What is read goes straight into the open map: stopped halfway it would leave half
        // of the file there, so this reading offers no Cancel.
        const ImportProgress progress(importer.get(), nativePath, activeDocWidget(), false);
        ImportRun run(m_importDepth);
        Document::DocumentObj *target = document;
        readForeignFile(*importer, nativePath, &target, merge ? 1 : 0);
    } catch (const Util::Exception &error) {
        if (log)
            log->deleteLater();
        throw Util::Exception(error, tr("Failed to load file %1.<br>").arg(nativePath));
    }
    emitLogMessage(kImportInfoLevel, tr("Loaded document %1").arg(nativePath));
    document->setDirty();
    document->setState(Document::Node::StateLive);
    if (log) {
        log->close();
        log->deleteLater();
    }
    return true;
}

} // namespace DocMan
} // namespace Orvan
