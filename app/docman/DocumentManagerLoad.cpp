#include "app/docman/DocumentManagerSingleton.h"

#include "app/docwindow/DocWindowManagerSingleton.h"
#include "core/Exception.h"
#include "document/model/DocumentObj.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "persistence/native/XMLDocImporter.h"

#include <QDir>
#include <QFileInfo>

namespace Orvan {
namespace DocMan {

namespace {

enum LoadLogLevel { LoadInfo = 3, LoadError = 5 };

// Live state of a document that finished reading.
constexpr int kLoadedDocumentState = 2;

} // namespace

void DocumentManagerSingleton::readNativeFile(const QString &file, Document::DocumentObj **document,
                                              bool templateMode)
{
    Persistence::XMLDocImporter reader;
    reader.setTemplateMode(templateMode);
    reader.setPerLayerLists(true);
    connect(&reader, &Persistence::XMLDocImporter::message, this, &DocumentManagerSingleton::onLogMessage);
    reader.import(file, document, 0);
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
    emitLogMessage(LoadInfo, tr("Reading document %1...").arg(file));
    try {
        readNativeFile(file, &document, false);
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
    if (restored) {
        document->setAutoSaveFileName(file);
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

bool DocumentManagerSingleton::readTemplateInto(const QString &path, const QString &caption,
                                                Document::DocumentObj *document)
{
    if (!document)
        return false;
    const QString file = QDir::toNativeSeparators(path);
    emitLogMessage(LoadInfo, tr("Reading template %1...").arg(file));
    try {
        readNativeFile(file, &document, true);
    } catch (const Util::Exception &error) {
        throw Util::Exception(error, tr("Failed to load file %1.<br>").arg(file));
    }
    document->setCaption(caption);
    document->setFileName(QLatin1String(""));
    document->setVersion(Util::VersionId(1, 0, 0));
    document->setState(kLoadedDocumentState);
    return true;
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
