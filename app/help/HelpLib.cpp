/*
 * Helpers shared by the help dialogs and commands: they create the dialogs, date the build from
 * the program file, filter links before they leave the program and build addresses of the
 * documentation service. An address is made in two steps, first the host, from the override or the
 * organisation's domain, then the path and query. An empty URL from the first step is passed on as
 * an empty result.
 */
#include "app/help/HelpLib.h"

#include "app/help/HelpAboutDialogImpl.h"
#include "app/help/HelpSupportDialogImpl.h"
#include "app/startup/AppShellLogging.h"
#include "app/startup/ProductIdentity.h"
#include "app/update/UpdateInfoSetting.h"
#include "core/ApplicationStrings.h"
#include "richtext/UrlOpening.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrlQuery>

namespace Orvan {
namespace HelpLib {

namespace {

// Holds the address for both the setter and the reader; being local to the function, it is
// constructed on first use.
QUrl &documentationServiceOverride()
{
    static QUrl url;
    return url;
}

} // namespace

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
    // 1 February 2002 gives 31. An earlier date gives a negative number, and an invalid one gives
    // 0.
    return int(QDate(2002, 1, 1).daysTo(buildDate));
}

bool openPageLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("mailto")) {
        // Logs the scheme alone, so the rest of the refused address stays out of the log.
        qCInfo(lcAppShell) << "a page link that is no web or mail address was not opened:" << url.scheme();
        return false;
    }
    return UIUtil::openQUrl(url);
}

QUrl documentationServiceBase()
{
    QUrl base;
    const QUrl &given = documentationServiceOverride();
    if (!given.isEmpty()) {
        base.setScheme(given.scheme());
        base.setHost(given.host());
        base.setPort(given.port());
        return base;
    }
    const QString domain = QString::fromUtf8(Util::ApplicationStrings::get(OrvanApp::OrganisationDomain)).trimmed();
    if (domain.isEmpty())
        return QUrl();
    base.setScheme(QStringLiteral("https"));
    base.setHost(QStringLiteral("docs.") + domain);
    return base.isValid() ? base : QUrl();
}

void setDocumentationServiceUrl(const QUrl &url)
{
    documentationServiceOverride() = url;
}

QUrl documentationQueryUrl(const QString &type)
{
    const QUrl base = documentationServiceBase();
    if (base.isEmpty())
        return QUrl();
    QUrl url(UpdateInfoUI::UpdateInfoSetting::queryText(base, QStringLiteral("/cgi-bin/animations.cgi")),
             QUrl::StrictMode);
    if (!type.isEmpty()) {
        // Starts from the query already in the URL, so the type is added to it instead of
        // replacing it.
        QUrlQuery query(url);
        query.addQueryItem(QStringLiteral("type"), type);
        url.setQuery(query);
    }
    return url;
}

} // namespace HelpLib
} // namespace Orvan
