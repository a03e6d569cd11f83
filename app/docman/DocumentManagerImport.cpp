#include "app/docman/DocumentManagerSingleton.h"

#include "app/docwindow/DocWindow.h"
#include "core/Exception.h"
#include "document/model/DocumentObj.h"
#include "document/model/Node.h"
#include "framework/app/AppEnv.h"
#include "framework/app/SplashScreen.h"
#include "framework/dialogs/FileDialog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace Orvan {
namespace DocMan {

namespace {
constexpr int kImportInfoLevel = 3;
constexpr int kImportWarningLevel = 4;
constexpr int kImportErrorLevel = 5;
} // namespace

void DocumentManagerSingleton::openWithFileDialog(QWidget *parent, DocWindowMan::DocWindow *window,
                                                  const QString &folder, bool example,
                                                  Document::DocumentObj *importTarget)
{
    const QString filter = readableDocumentsFilter();
    const QString chosen = UIUtil::FileDialog::getOpenFileUrl(
        parent, tr("Select File"), QUrl::fromLocalFile(folder).toString(), filter, nullptr, QFileDialog::Options(),
        {QStringLiteral("file"), QStringLiteral("http")});
    if (chosen.isEmpty())
        return;
    try {
        emit logMessage(kImportInfoLevel, tr("Importing %1").arg(chosen));
        const QUrl url(chosen);
        if (url.isEmpty())
            return;
        const QString localName = url.isLocalFile() ? url.toLocalFile() : url.path(QUrl::FullyDecoded);
        if (importTarget) {
            // Reading into an open document needs the importers, which are not in this
            // program yet.
            emit logMessage(kImportWarningLevel, tr("Cannot read %1: no reader for its file type.").arg(localName));
            return;
        }
        Document::DocumentObj *document = openDocument(window, chosen, example);
        if (!document) {
            emit logMessage(kImportErrorLevel, tr("Failed to load '%1'").arg(chosen));
            return;
        }
        document->setState(Document::Node::StateLive);
        placeDocument(document, window, localName, window);
        OrvanBase::AppEnv::instance()->setLastVisitedDocumentFolder(QFileInfo(localName).absolutePath());
    } catch (const Util::Exception &error) {
        UIUtil::SplashScreen::fatalError(window, error);
    }
}

} // namespace DocMan
} // namespace Orvan
