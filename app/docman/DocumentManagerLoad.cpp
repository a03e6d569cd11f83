#include "app/docman/DocumentManagerSingleton.h"

#include "app/docman/AutoSaveCopyList.h"

#include "app/docwindow/DocWindowManagerSingleton.h"
#include "core/Exception.h"
#include "document/model/DocumentObj.h"
#include "framework/app/AppEnv.h"
#include "framework/app/SplashScreen.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "persistence/native/XMLDocImporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>

namespace Orvan {
namespace DocMan {

namespace {

enum LoadLogLevel { LoadInfo = 3, LoadError = 5 };

// Whether the file lies in the program's examples folder, which is not the user's to change.
bool isInExamplesFolder(const QString &path)
{
    const QString folder = QDir::toNativeSeparators(OrvanBase::AppEnv::instance()->examplesFolder());
    return !folder.isEmpty() && QDir::toNativeSeparators(path).startsWith(folder);
}

// Live state of a document that finished reading.
constexpr int kLoadedDocumentState = 2;

} // namespace

void DocumentManagerSingleton::readNativeFile(const QString &file, Document::DocumentObj **document,
                                              bool templateMode, int readMode)
{
    Persistence::XMLDocImporter reader;
    reader.setTemplateMode(templateMode);
    reader.setPerLayerLists(true);
    connect(&reader, &Persistence::XMLDocImporter::message, this, &DocumentManagerSingleton::onLogMessage);
    reader.import(file, document, readMode);
}

Document::DocumentObj *DocumentManagerSingleton::loadDocument(const QString &path, const QString &documentName,
                                                              bool addToRecent, bool restored, bool saveAsRequired,
                                                              bool noSavePrompt)
{
    const QString file = QDir::toNativeSeparators(path);
    const QString name = documentName.isNull() ? QString() : QDir::toNativeSeparators(documentName);
    const UIUtil::MouseCursorHandle busy(Qt::WaitCursor);
    if (isDocumentOpen(file)) {
        DocWindowMan::DocWindowManagerSingleton::instance()->showDocument(file);
        return nullptr;
    }
    Document::DocumentObj *document = newDocument(nullptr);
    // Taken before reading: a change while the file is read then counts as a change.
    const Util::FileStamp read = Util::FileStamp::of(file);
    emitLogMessage(LoadInfo, tr("Reading document %1...").arg(file));
    try {
        readNativeFile(file, &document, false, 0);
    } catch (const Util::Exception &error) {
        delete document;
        throw Util::Exception(error, tr("Failed to load file %1.<br>").arg(file));
    }
    if (!document->documentNode()) {
        delete document;
        return nullptr;
    }
    document->setState(kLoadedDocumentState);
    document->createDefaultStructure();
    const QString title = name.isNull() ? file : name;
    document->setCaption(title);
    document->setFileName(title);
    // A copy restored stands on its document as it is now: only a change made after this
    // counts as another program's.
    document->setFileStamp(restored ? Util::FileStamp::of(title) : read);
    if (restored) {
        document->setAutoSaveFileName(file);
        // The copy is this program's now: another start does not offer it while this one runs.
        AutoSaveCopyList::record(file, title);
        if (title.isEmpty())
            document->setCaption(QStringLiteral("Document%1").arg(untitledCounter()));
    }
    document->clearUndoStack();
    document->setIsDirty(restored);
    document->setNeedsSaveAs(saveAsRequired);
    document->setNoSavePrompt(noSavePrompt);
    emitLogMessage(LoadInfo, tr("Loaded document %1").arg(file));
    if (addToRecent)
        addRecentFile(title);
    return document;
}

Document::DocumentObj *DocumentManagerSingleton::openNativeFile(QWidget *parent, const QString &path, bool example)
{
    // Saving a shipped example would overwrite it for every later reader, or fail where the
    // program's folder is read-only: it opens as a new untitled copy, as a template does.
    if (isInExamplesFolder(path))
        return newDocumentFromExample(path);
    if (isDocumentOpen(path)) {
        DocWindowMan::DocWindowManagerSingleton::instance()->showDocument(path);
        return nullptr;
    }
    QString copy = path + QLatin1Char('~');
    // A copy its folder could not take lies in the program's own folder; the list knows it.
    if (!QFileInfo::exists(copy))
        copy = AutoSaveCopyList::newestCopyOf(path);
    if (!copy.isEmpty() && QFileInfo::exists(copy)) {
        const QMessageBox::StandardButton answer = UIUtil::SplashScreen::information(
            parent, tr("Autosave File found"),
            tr("Found an autosave file for \"%1\". Do you want to restore the autosave file?").arg(path),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer == QMessageBox::Yes)
            return loadDocument(copy, path, true, true, false, false);
    }
    return loadDocument(path, QString(), true, false, example, false);
}

bool DocumentManagerSingleton::mergeNativeDocument(Document::DocumentObj *document, const QString &path, bool merge)
{
    const QString file = QDir::toNativeSeparators(path);
    emitLogMessage(LoadInfo, tr("Reading document %1...").arg(file));
    const UIUtil::MouseCursorHandle busy(Qt::WaitCursor);
    try {
        readNativeFile(file, &document, false, merge ? 1 : 0);
    } catch (const Util::Exception &error) {
        emitLogMessage(LoadError, tr("Failed to load document %1").arg(file));
        throw Util::Exception(error, tr("Failed to load file %1.<br>").arg(file));
    }
    if (!document->documentNode())
        return false;
    // Lets the views take in the merged ideas before the log says they are there.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    emitLogMessage(LoadInfo, tr("Loaded document %1").arg(file));
    return true;
}

bool DocumentManagerSingleton::readTemplateInto(const QString &path, const QString &caption,
                                                Document::DocumentObj *document)
{
    if (!document)
        return false;
    const QString file = QDir::toNativeSeparators(path);
    emitLogMessage(LoadInfo, tr("Reading template %1...").arg(file));
    try {
        readNativeFile(file, &document, true, 0);
    } catch (const Util::Exception &error) {
        throw Util::Exception(error, tr("Failed to load file %1.<br>").arg(file));
    }
    document->setCaption(caption);
    document->setFileName(QLatin1String(""));
    document->setVersion(Util::VersionId(1, 0, 0));
    document->setState(kLoadedDocumentState);
    return true;
}

Document::DocumentObj *DocumentManagerSingleton::newDocumentFromExample(const QString &path)
{
    Document::DocumentObj *document = newDocument(nullptr);
    try {
        readTemplateInto(path, document->caption(), document);
    } catch (const Util::Exception &) {
        delete document;
        throw;
    }
    if (!document->documentNode()) {
        delete document;
        return nullptr;
    }
    document->createDefaultStructure();
    document->clearUndoStack();
    document->setClean();
    return document;
}

Document::DocumentObj *DocumentManagerSingleton::newDocumentFromTemplateFile(const QString &path)
{
    Document::DocumentObj *document = newDocument(nullptr);
    bool read = false;
    try {
        if (QFileInfo(path).isReadable())
            read = readTemplateInto(path, document->caption(), document);
    } catch (const Util::Exception &error) {
        const QString text = tr("Failed to load template document %1.").arg(path);
        emitLogMessage(LoadError, text);
        delete document;
        throw Util::Exception(error, text);
    }
    if (!read) {
        delete document;
        return nullptr;
    }
    document->setClean();
    return document;
}

} // namespace DocMan
} // namespace Orvan
