/*
 * Makes documents that have no file of their own yet and puts them in windows. An empty document
 * is read from a blank template, the user's before the program's, and is built in memory when
 * neither is readable; a template document is read from a file the user picks. Both kinds of
 * reading end in readTemplateInto, which throws on failure. newEmptyDocWindow and
 * newDocFromTemplate turn that exception into a message box, while the other methods let it pass
 * to their caller. An empty document is marked live, rid of undo steps and then marked clean
 * before a window gets it.
 */
#include "app/docman/DocumentManagerSingleton.h"

#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowManagerSingleton.h"
#include "core/Exception.h"
#include "document/model/Node.h"
#include "document/model/DocumentObj.h"
#include "document/styles/DocumentSettings.h"
#include "document/model/LayeredNode.h"
#include "framework/app/AppEnv.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/dialogs/MsgBox.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace Orvan {
namespace DocMan {

namespace {
// Log level of the blank template failure, the same number the import, load and save code use for
// errors.
constexpr int BlankTemplateError = 5;
} // namespace

// With a null parent the caller owns the document and must delete it wherever it is not handed on.
// The caption takes a number from nextUntitledNumber, so 3 gives Document3.
Document::DocumentObj *DocumentManagerSingleton::newDocument(QObject *parent)
{
    auto *document = new Document::DocumentObj(parent);
    document->setCaption(QStringLiteral("Document%1").arg(nextUntitledNumber()));
    return document;
}

// Part of both blank template paths and of the template dialog's start folder; without a language
// code they all use en.
QString DocumentManagerSingleton::languageFolder() const
{
    const QString code = OrvanBase::AppEnv::instance()->languageCode();
    return code.isEmpty() ? QStringLiteral("en") : code;
}

// General and Blank.%1 go through tr, so the path follows the translated texts as well as the
// language code, and a changed translation moves the place looked in. saveSettingsAsBlankTemplate
// writes to this same path, which is how saved settings reach the next empty document.
QString DocumentManagerSingleton::userBlankTemplatePath() const
{
    const QChar separator = QDir::separator();
    return OrvanBase::AppEnv::instance()->userTemplatesFolder() + separator + languageFolder() + separator
        + tr("General") + separator + tr("Blank.%1").arg(m_templateSuffix);
}

QString DocumentManagerSingleton::programBlankTemplatePath() const
{
    const QChar separator = QDir::separator();
    return OrvanBase::AppEnv::instance()->programTemplatesFolder() + separator + languageFolder() + separator
        + tr("General") + separator + tr("Blank.%1").arg(m_templateSuffix);
}

// The caller owns the result. Being readable is what selects a template, not having good content:
// a readable one that fails to load ends in an exception and does not fall back to the program's
// template or to the built structure.
Document::DocumentObj *DocumentManagerSingleton::newEmptyDocument()
{
    Document::DocumentObj *document = newDocument(nullptr);
    QString blankTemplate = userBlankTemplatePath();
    if (!QFileInfo(blankTemplate).isReadable())
        blankTemplate = programBlankTemplatePath();
    if (QFileInfo(blankTemplate).isReadable()) {
        try {
            if (!readTemplateInto(blankTemplate, document->caption(), document)) {
                delete document;
                return nullptr;
            }
        } catch (const Util::Exception &error) {
            const QString text = tr("Failed to load blank template.");
            emitLogMessage(BlankTemplateError, text);
            delete document;
            throw Util::Exception(error, text);
        }
        // Made from the blank template, it counts as never saved, and reading the template
        // is no step Undo could take back.
        document->resetVersion();
        document->setState(Document::Node::StateLive);
        document->clearUndoStack();
        document->setClean();
        return document;
    }
    document->createDefaultStructure();
    // The full structure is built only where the default one left no document node, no resources
    // node or no canvas node titled canvas.
    Document::LayeredNode *documentNode = document->documentNode();
    if (!documentNode || !document->resourcesNode()
        || !documentNode->findByTitle(QStringLiteral("canvas"), Document::Node::CanvasNodeType, false))
        document->initializeStructure();
    document->setState(Document::Node::StateLive);
    // Style changes of a new document are undoable as in a read one.
    if (Document::DocumentSettings *settings = document->documentSettings())
        settings->connectStyles();
    // Building the structure is no change of the user's: a new document starts clean, with
    // nothing to undo (undoing the build would take the map's own nodes away).
    document->clearUndoStack();
    document->setClean();
    return document;
}

// Failures leave this method as exceptions: a null document is turned into one here, and a
// template error passes through.
QWidget *DocumentManagerSingleton::newDocWindowFromEmptyDoc()
{
    Document::DocumentObj *document = newEmptyDocument();
    if (!document)
        throw Util::Exception(tr("Failed to make an empty document."));
    return DocWindowMan::DocWindowManagerSingleton::instance()->createDocWindow(document, document->caption(), nullptr);
}

bool DocumentManagerSingleton::newEmptyDocWindow(QWidget *parent)
{
    try {
        Document::DocumentObj *document = newEmptyDocument();
        if (!document)
            return false;
        DocWindowMan::DocWindowManagerSingleton::instance()->createDocWindow(document, document->caption(),
                                                                              nullptr);
        return true;
    } catch (const Util::Exception &error) {
        UIUtil::MsgBox::showFatalError(parent, error);
        return false;
    }
}

QString DocumentManagerSingleton::templateStartFolder() const
{
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    // A folder the user chose is taken as it stands; the program's own one falls back to the
    // shipped templates and opens on the language's sub-folder.
    if (!env->useDefaultUserFolders())
        return env->userTemplatesFolder();
    return languageTemplatesFolder();
}

// With no user folder, a program folder /t and the code de, the result is /t/de if that directory
// exists, otherwise /t itself. saveDocumentAsTemplate starts its dialog here too.
QString DocumentManagerSingleton::languageTemplatesFolder() const
{
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    QString folder = env->userTemplatesFolder();
    if (folder.isEmpty())
        folder = env->programTemplatesFolder();
    const QString language = QDir(folder).filePath(languageFolder());
    if (QFileInfo(language).isDir())
        folder = language;
    return folder;
}

// Null means a cancelled dialog or a file that is not readable; a file that fails while it is read
// throws instead.
Document::DocumentObj *DocumentManagerSingleton::chooseTemplate(QWidget *parent)
{
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    const QString label = env->productName();
    const QString filter = tr("%1 Template Documents (%2);;").arg(label, templateFilePattern())
        + tr("%1 Documents (%2);;").arg(label, documentFilePattern()) + tr("All Files (*.*)");
    const QString file = UIUtil::FileDialog::getOpenFileName(env->restrictFileDialog(), parent,
                                                             tr("Choose Template File"), templateStartFolder(), filter);
    if (file.isEmpty())
        return nullptr;
    return newDocumentFromTemplateFile(file);
}

// False stands both for no template, which stays silent, and for an error, which has been shown by
// then.
bool DocumentManagerSingleton::newDocFromTemplate(QWidget *parent, DocWindowMan::DocWindow *window)
{
    try {
        Document::DocumentObj *document = chooseTemplate(parent);
        if (!document)
            return false;
        placeDocument(document, window, document->fileName(), nullptr);
        return true;
    } catch (const Util::Exception &error) {
        UIUtil::MsgBox::showFatalError(parent, error);
        return false;
    }
}

} // namespace DocMan
} // namespace Orvan
