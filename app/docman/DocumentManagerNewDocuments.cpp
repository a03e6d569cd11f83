#include "app/docman/DocumentManagerSingleton.h"

#include "app/docwindow/DocWindowManagerSingleton.h"
#include "app/startup/AppShellLogging.h"
#include "core/Exception.h"
#include "document/model/Node.h"
#include "document/model/DocumentObj.h"
#include "document/styles/DocumentSettings.h"
#include "document/model/LayeredNode.h"
#include "framework/app/AppEnv.h"
#include "framework/dialogs/MsgBox.h"

#include <QDir>
#include <QFileInfo>

namespace Orvan {
namespace DocMan {

Document::DocumentObj *DocumentManagerSingleton::newDocument(QObject *parent)
{
    auto *document = new Document::DocumentObj(parent);
    document->setCaption(QStringLiteral("Document%1").arg(nextUntitledNumber()));
    return document;
}

QString DocumentManagerSingleton::languageFolder() const
{
    const QString code = OrvanBase::AppEnv::instance()->languageCode();
    return code.isEmpty() ? QStringLiteral("en") : code;
}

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

Document::DocumentObj *DocumentManagerSingleton::newEmptyDocument()
{
    Document::DocumentObj *document = newDocument(nullptr);
    QString blankTemplate = userBlankTemplatePath();
    if (!QFileInfo(blankTemplate).isReadable())
        blankTemplate = programBlankTemplatePath();
    if (QFileInfo(blankTemplate).isReadable()) {
        // Templates are read by the native reader, which is not part of the program yet;
        // until then a blank template is passed over and the default structure used.
        qCInfo(lcAppShell, "blank template %s not read: no native reader",
               qUtf8Printable(QDir::toNativeSeparators(blankTemplate)));
    }
    document->createDefaultStructure();
    Document::LayeredNode *documentNode = document->documentNode();
    if (!documentNode || !document->resourcesNode()
        || !documentNode->findByTitle(QStringLiteral("canvas"), Document::Node::CanvasNodeType, false))
        document->initializeStructure();
    document->setState(Document::Node::StateLive);
    // Style changes of a new document are undoable as in a read one.
    if (Document::DocumentSettings *settings = document->documentSettings())
        settings->connectStyles();
    // Building the structure is no change of the user's: a new document starts clean.
    document->setClean();
    return document;
}

void DocumentManagerSingleton::newDocWindowFromEmptyDoc()
{
    Document::DocumentObj *document = newEmptyDocument();
    if (!document)
        throw Util::Exception(tr("Failed to make an empty document."));
    DocWindowMan::DocWindowManagerSingleton::instance()->createDocWindow(document, document->caption(), nullptr);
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

} // namespace DocMan
} // namespace Orvan
