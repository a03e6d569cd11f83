#include "app/help/HelpLib.h"

#include "app/help/HelpAboutDialogImpl.h"
#include "app/help/HelpSupportDialogImpl.h"
#include "app/startup/AppShellLogging.h"
#include "richtext/UrlOpening.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace Orvan {
namespace HelpLib {

HelpSupportDialogImpl *createSupportDialog(QWidget *parent, bool modal)
{
    auto *dialog = new HelpSupportDialogImpl(parent);
    dialog->setModal(modal);
    return dialog;
}

HelpAboutDialogImpl *createAboutDialog(const QPicture &picture, QWidget *parent, bool modal, bool download)
{
    auto *dialog = new HelpAboutDialogImpl(parent, download);
    dialog->setModal(modal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setPicture(picture);
    return dialog;
}

QDateTime buildDateTime()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    QDateTime linked = program.lastModified();
    if (!linked.isValid())
        linked = program.birthTime();
    return linked;
}

int buildNumber(const QDate &buildDate)
{
    return int(QDate(2002, 1, 1).daysTo(buildDate));
}

bool openPageLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("mailto")) {
        qCInfo(lcAppShell) << "a page link that is no web or mail address was not opened:" << url.scheme();
        return false;
    }
    return UIUtil::openQUrl(url);
}

} // namespace HelpLib
} // namespace Orvan
