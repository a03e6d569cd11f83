/*
 * Runs the update query and keeps its state and settings in one shared object. startQuery clears
 * the last outcome, builds the addresses and the help text, and sends the request; onHttpFinished
 * then follows a redirect, reports a failure or parses the reply into a page and message texts. A
 * query that ends by itself, whether by reply, failure or time-out, passes through endQuery, which
 * emits finished, while abortQuery ends one silently. m_reply names the one reply that still
 * counts, so it is cleared or replaced before an old reply can report back. Changes to the
 * remembered state are written to the user store at once.
 */
#include "app/update/UpdateInfoSetting.h"

#include "app/startup/AppShellLogging.h"
#include "app/startup/ProductIdentity.h"
#include "app/update/UpdateInfoReply.h"
#include "core/ApplicationStrings.h"
#include "core/DateIntervalUtils.h"
#include "core/NetworkErrorStrings.h"
#include "core/OperatingSystem.h"
#include "core/Settings.h"
#include "core/VersionId.h"
#include "framework/app/GUIAppEnv.h"
#include "framework/net/NetPolicy.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QUrlQuery>
#include <QVariant>

namespace Orvan {
namespace UpdateInfoUI {

namespace {

// This key is read from both the user's and the machine's store and is not written here; the
// others live in the user's store alone.
const char kCheckDisabledKey[] = "UpdateInfoCheckDisabled";
const char kUpdateAvailableKey[] = "UpdateInfoUpdateAvailable";
const char kCheckIntervalKey[] = "UpdateInfoCheckInterval";
const char kRemindIntervalKey[] = "UpdateInfoRemindInterval";
const char kLastCheckedKey[] = "UpdateInfoLastChecked";
const char kLastRemindedKey[] = "UpdateInfoLastReminded";

// The first path is queried by the program itself; the second goes into the help text as a link
// for the user's browser.
const char kQueryPath[] = "/cgi-bin/updateinfo.cgi";
const char kWebQueryPath[] = "/cgi-bin/webupdateinfo.cgi";

// A static inside a function is built on first use, so the override can be set at any point of
// start-up.
QUrl &serviceUrlOverride()
{
    static QUrl url;
    return url;
}

UpdateInfoSetting::NetworkProbe &networkProbe()
{
    static UpdateInfoSetting::NetworkProbe probe;
    return probe;
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Accepts http and https addresses that name a host. An ftp address or one without a host fails,
// and so does text that does not parse as a URL.
bool isWebLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

} // namespace

UpdateInfoSetting *UpdateInfoSetting::s_instance = nullptr;

UpdateInfoSetting::UpdateInfoSetting()
{
    m_manager = new QNetworkAccessManager(this);
    // The manager reports every reply through this one signal, redirected requests included, so
    // sendRequest needs no connection of its own.
    connect(m_manager.data(), &QNetworkAccessManager::finished, this, &UpdateInfoSetting::onHttpFinished);
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, &UpdateInfoSetting::onTimeout);
}

UpdateInfoSetting::~UpdateInfoSetting()
{
    // No result may arrive while the object goes.
    if (m_manager)
        m_manager->disconnect(this);
    // abort() emits the finished signals at once, which is why the manager was disconnected first.
    if (m_reply)
        m_reply->abort();
    if (s_instance == this)
        s_instance = nullptr;
}

UpdateInfoSetting *UpdateInfoSetting::instance()
{
    if (!s_instance) {
        // The pointer is set before the settings are read, so a nested call to instance() would
        // get this object instead of creating another.
        s_instance = new UpdateInfoSetting;
        s_instance->readSettings();
    }
    return s_instance;
}

void UpdateInfoSetting::shutdown()
{
    writeSettings();
}

void UpdateInfoSetting::setServiceUrl(const QUrl &url)
{
    serviceUrlOverride() = url;
}

void UpdateInfoSetting::setNetworkProbe(const NetworkProbe &probe)
{
    networkProbe() = probe;
}

// Takes just scheme, host and port from an override: one with port 8080 and path /x keeps the port
// and loses the path. Without a port, port() gives -1, which setPort takes as the scheme's
// default. The configured host is always asked over https. An empty result means there is no
// usable server.
QUrl UpdateInfoSetting::serviceBase()
{
    QUrl base;
    if (!serviceUrlOverride().isEmpty()) {
        const QUrl &given = serviceUrlOverride();
        base.setScheme(given.scheme());
        base.setHost(given.host());
        base.setPort(given.port());
    } else {
        const QString host = QString::fromUtf8(Util::ApplicationStrings::get(OrvanApp::UpdateServerHost)).trimmed();
        if (host.isEmpty())
            return QUrl();
        base.setScheme(QStringLiteral("https"));
        base.setHost(host);
    }
    return isWebLink(base) ? base : QUrl();
}

// A missing key leaves the member at its default, so a first run works with empty stores. For the
// disabling switch just the value 1 counts: a user value of 0 re-enables checks that the machine's
// store disables with 1.
void UpdateInfoSetting::readSettings()
{
    const QString disabledKey = QLatin1String(kCheckDisabledKey);
    QSettings *global = Util::Settings::globalSettings();
    QSettings *user = Util::Settings::userSettings();
    // The user's own value wins over the machine's.
    if (user && user->contains(disabledKey))
        m_checkDisabled = user->value(disabledKey).toInt() == 1;
    else if (global && global->contains(disabledKey))
        m_checkDisabled = global->value(disabledKey).toInt() == 1;
    if (!user)
        return;

    if (user->contains(QLatin1String(kUpdateAvailableKey)))
        m_updateAvailable = user->value(QLatin1String(kUpdateAvailableKey)).toString() == QLatin1String("true");
    const QString checkKey = user->value(QLatin1String(kCheckIntervalKey)).toString();
    if (!checkKey.isEmpty())
        m_checkInterval = Util::DateIntervalUtils::intervalFromKey(checkKey);
    const QString remindKey = user->value(QLatin1String(kRemindIntervalKey)).toString();
    if (!remindKey.isEmpty())
        m_remindInterval = Util::DateIntervalUtils::intervalFromKey(remindKey);
    // Text that is no ISO date gives an invalid time, which isCheckDue and isReminderDue treat as
    // "not done yet".
    const QString checked = user->value(QLatin1String(kLastCheckedKey)).toString();
    if (!checked.isEmpty())
        m_lastChecked = QDateTime::fromString(checked, Qt::ISODate);
    const QString reminded = user->value(QLatin1String(kLastRemindedKey)).toString();
    if (!reminded.isEmpty())
        m_lastReminded = QDateTime::fromString(reminded, Qt::ISODate);
}

// Writes nothing while checks are disabled, so changes made then last only as long as the object.
// A time that was never set is written as an empty string, which readSettings skips.
void UpdateInfoSetting::writeSettings()
{
    QSettings *user = Util::Settings::userSettings();
    if (m_checkDisabled || !user)
        return;
    user->setValue(QLatin1String(kUpdateAvailableKey),
                   m_updateAvailable ? QStringLiteral("true") : QStringLiteral("false"));
    user->setValue(QLatin1String(kCheckIntervalKey), Util::DateIntervalUtils::intervalToKey(m_checkInterval));
    user->setValue(QLatin1String(kRemindIntervalKey), Util::DateIntervalUtils::intervalToKey(m_remindInterval));
    user->setValue(QLatin1String(kLastCheckedKey), m_lastChecked.toString(Qt::ISODate));
    user->setValue(QLatin1String(kLastRemindedKey), m_lastReminded.toString(Qt::ISODate));
}

// The tests run in order and the first that fails sets the error text: manager, configured server,
// then network. This only looks at the conditions and sends nothing.
bool UpdateInfoSetting::checkNetwork()
{
    if (m_checkDisabled)
        return false;
    if (!m_manager) {
        m_errorText = tr("NetworkAccessManager not created error.");
        return false;
    }
    if (serviceBase().isEmpty()) {
        m_errorText = tr("No update server is configured");
        return false;
    }
    // The first pair of parentheses fetches the stored function to see whether one is set; the
    // second call runs it.
    const bool connected = networkProbe() ? networkProbe()() : Util::isNetworkAvailable();
    if (!connected) {
        m_errorText = tr("Not connected to network");
        return false;
    }
    return true;
}

// Checks are due only while no update is known; once one is, isReminderDue takes over, so the two
// are never true together. The comparison is strict: if the interval ends on Tuesday at 10:00, the
// check becomes due just after that moment.
bool UpdateInfoSetting::isCheckDue() const
{
    if (m_checkDisabled || m_updateAvailable || m_checkInterval == Util::Never)
        return false;
    if (!m_lastChecked.isValid())
        return true;
    return Util::DateIntervalUtils::addInterval(m_checkInterval, m_lastChecked) < Util::DateIntervalUtils::now();
}

bool UpdateInfoSetting::isReminderDue() const
{
    if (m_checkDisabled || !m_updateAvailable || m_remindInterval == Util::Never)
        return false;
    if (!m_lastReminded.isValid())
        return true;
    return Util::DateIntervalUtils::addInterval(m_remindInterval, m_lastReminded) < Util::DateIntervalUtils::now();
}

// Any path on base is replaced. The result is fully percent-encoded, so startQuery can parse it
// again in strict mode.
QString UpdateInfoSetting::queryText(const QUrl &base, const QString &path)
{
    const Util::VersionId version(QCoreApplication::applicationVersion());
    QUrl url(base);
    url.setPath(path);
    // Each value is encoded on its own, so no value can add keys of its own.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("program"), QCoreApplication::applicationName());
    query.addQueryItem(QStringLiteral("lang"), UIUtil::GUIAppEnv::instance()->languageCode());
    query.addQueryItem(QStringLiteral("os"), Util::operatingSystemKey());
    query.addQueryItem(QStringLiteral("major"), QString::number(version.major()));
    query.addQueryItem(QStringLiteral("minor"), QString::number(version.minor()));
    query.addQueryItem(QStringLiteral("patchlevel"), QString::number(version.patch()));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

// Uses m_webQueryUrl and m_serverUrl, so startQuery must set both first. The text is prepared
// before sending, so it is ready whichever way the query fails. Addresses are escaped because the
// ampersands between query items would otherwise not be valid in HTML.
void UpdateInfoSetting::buildHelpHtml()
{
    const QString product = escaped(QCoreApplication::applicationName());
    const QString webSite = QString::fromUtf8(Util::ApplicationStrings::get(OrvanApp::ProductWebSite));
    m_helpHtml = tr("<p>This error may indicate that this program has been prevented from accessing the update "
                    "server by a firewall either on this computer or in a company firewall.</p>\n");
    m_helpHtml += tr("<p>You may want to try to access the update page directly by clicking "
                     "<a href=\"%1\">this link</a>.</p>")
                      .arg(escaped(m_webQueryUrl));
    m_helpHtml += tr("<p>Alternatively if you click <a href=\"%1\">%1</a> to go to the update page and fill in "
                     "the details by hand:</p>\n")
                      .arg(escaped(m_serverUrl));
    m_helpHtml += QStringLiteral("<ul>\n");
    m_helpHtml += tr("<li>Product <b>%1</b></li>\n").arg(product);
    m_helpHtml += tr("<li>Operating System <b>%1</b></li>\n").arg(escaped(Util::operatingSystemName()));
    m_helpHtml += tr("<li>Language <b>%1</b></li>\n").arg(QStringLiteral("Universal"));
    m_helpHtml += tr("<li>Version <b>%1</b></li>\n").arg(escaped(QCoreApplication::applicationVersion()));
    m_helpHtml += QStringLiteral("</ul>\n");
    if (!webSite.isEmpty())
        m_helpHtml += tr("<p>If the above fails, please have a look at our website for update information in the "
                         "support section of our website at <a href=\"%1\">%1</a>.</p>\n")
                          .arg(escaped(webSite));
}

// Callers check inProgress() first. A second call would replace m_reply, and the earlier reply
// would then be dropped unread.
bool UpdateInfoSetting::startQuery(int timeoutSeconds)
{
    if (m_checkDisabled)
        return true;
    // Clears what the last query left, so that listeners never see old messages beside a new
    // result. m_updateAvailable stays, because it must outlast a query that fails.
    m_queryFailed = false;
    m_networkError = 0;
    m_errorText.clear();
    m_resultHtml.clear();
    m_warningMessage.clear();
    m_infoMessage.clear();
    m_criticalMessage.clear();

    const QUrl base = serviceBase();
    if (!m_manager || base.isEmpty()) {
        // Nothing was sent, so nothing is outstanding either.
        m_errorText = m_manager ? tr("No update server is configured") : tr("NetworkAccessManager not created error.");
        return false;
    }
    m_inProgress = true;
    m_serverUrl = base.toString(QUrl::FullyEncoded);
    m_queryUrl = queryText(base, QLatin1String(kQueryPath));
    m_webQueryUrl = queryText(base, QLatin1String(kWebQueryPath));
    buildHelpHtml();

    m_redirects = 0;
    sendRequest(QUrl(m_queryUrl, QUrl::StrictMode));
    // Started once for the whole query: redirects do not restart it, so with 7 seconds all hops
    // together get 7000 ms.
    m_timeout.start(timeoutSeconds * 1000);
    return true;
}

void UpdateInfoSetting::sendRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    // Redirects are followed here, each one checked.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_reply = m_manager->get(request);
}

// Does nothing when no query is outstanding, for instance after endQuery.
void UpdateInfoSetting::abortQuery()
{
    if (!m_inProgress || !m_reply)
        return;
    // The state is cleared before abort(), which emits finished synchronously: onHttpFinished then
    // sees a reply other than m_reply and leaves it alone, so no result is reported.
    m_inProgress = false;
    m_timeout.stop();
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->abort();
    reply->deleteLater();
}

// Clears the state before emitting, so a slot that runs during the signal finds inProgress() false
// and may start a new query. Results must be stored before this is called.
void UpdateInfoSetting::endQuery()
{
    m_inProgress = false;
    m_timeout.stop();
    m_reply = nullptr;
    emit finished();
}

// Ends the query with a network error code. The last-checked time is left alone, so a check that
// was due stays due. The error text is HTML: the host and the error description are escaped here,
// and whoever shows it must not escape it again.
void UpdateInfoSetting::failQuery(int error)
{
    m_networkError = error;
    QString host = QUrl(m_queryUrl).host();
    if (host.isEmpty())
        host = QCoreApplication::organizationDomain();
    m_errorText = tr("Error communicating with host <b>%1</b><br>").arg(escaped(host))
                  + escaped(Util::NetworkErrorStrings::text(error));
    m_queryFailed = true;
    qCInfo(lcAppShell) << "update check failed:" << Util::NetworkErrorStrings::text(error);
    endQuery();
}

void UpdateInfoSetting::onTimeout()
{
    // The query may have ended just before the timer's event was handled.
    if (!m_inProgress)
        return;
    m_resultHtml += tr("<p>Time-out occurred.</p>\n");
    // As in abortQuery, m_reply is cleared before abort(), so the aborted reply does not report a
    // failure of its own and listeners get a single finished signal from failQuery.
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    if (reply) {
        reply->abort();
        reply->deleteLater();
    }
    failQuery(QNetworkReply::OperationCanceledError);
}

// Handles the end of each request, which may be one hop of several. Deletion is deferred to the
// event loop, so the reply can still be read for the rest of this method.
void UpdateInfoSetting::onHttpFinished(QNetworkReply *reply)
{
    if (!reply)
        return;
    reply->deleteLater();
    // Aborted, timed-out and superseded replies were dealt with already.
    if (reply != m_reply || !m_inProgress)
        return;

    if (reply->error() != QNetworkReply::NoError) {
        failQuery(reply->error());
        return;
    }
    // With manual redirects a redirect answer arrives without an error and carries its target
    // here. The target may be relative, so it is resolved against the address that was just asked.
    const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (target.isValid()) {
        const QUrl next = reply->url().resolved(target.toUrl());
        // Counted before the comparison, so exactly MaxRedirects hops are followed: with a limit
        // of 5 the sixth would fail. The query stays in progress and its timer keeps running
        // between hops.
        if (++m_redirects > UIUtil::NetPolicy::MaxRedirects)
            failQuery(QNetworkReply::TooManyRedirectsError);
        else if (!UIUtil::NetPolicy::isAllowedRedirect(reply->url(), next))
            failQuery(QNetworkReply::InsecureRedirectError);
        else
            sendRequest(next);
        return;
    }

    m_networkError = 0;
    m_queryFailed = false;
    // An answer that arrived counts as a check even if the server reports an error of its own in
    // it; the next one is then due a full interval later.
    markChecked();
    const UpdateInfoReply parsed = UpdateInfoReply::parse(reply->readAll());
    m_infoMessage = parsed.infoMessage;
    m_warningMessage = parsed.warningMessage;
    m_criticalMessage = parsed.criticalMessage;
    buildResultHtml(parsed);
    // A failure reported by the server sets this flag while networkError() stays 0, so the dialog
    // shows the page without the firewall help and an automatic dialog does not close itself.
    if (parsed.reportsError())
        m_queryFailed = true;
    endQuery();
}

// Joins the service's HTML pieces, taken as they are, with sentences made here. A version or a web
// link each suffices to mark an update as available, and the flag is saved at once. A reply with
// neither of them nor "noupdate" leaves the remembered flag unchanged.
void UpdateInfoSetting::buildResultHtml(const UpdateInfoReply &reply)
{
    const QString running = escaped(QCoreApplication::applicationVersion());
    QString page = QStringLiteral("<html><body>");
    page += reply.initMessage;
    if (!reply.version.isEmpty()) {
        page += tr("<p>This is version %1, version %2 is available.</p>")
                    .arg(running, Util::VersionId(reply.version).toString());
        m_updateAvailable = true;
        writeSettings();
    }
    if (!reply.downloadLink.isEmpty()) {
        // The program never fetches the update itself: the link goes to the browser, and only
        // a web address is offered.
        const QUrl link(reply.downloadLink, QUrl::StrictMode);
        if (isWebLink(link)) {
            page += tr("<p>Click <a href=\"%1\">%1</a> to download the update.</p>")
                        .arg(escaped(link.toString(QUrl::FullyEncoded)));
            m_updateAvailable = true;
            writeSettings();
        } else {
            qCInfo(lcAppShell) << "update check: ignored a download link that is not a web address";
        }
    }
    // Comes after the version and link, so "noupdate" decides the flag if a reply holds both.
    if (reply.noUpdate) {
        page += tr("<p>This is version %1, no update found.</p>").arg(running);
        m_updateAvailable = false;
        writeSettings();
    }
    page += reply.mainMessage;
    page += reply.errorMessage;
    page += reply.error;
    page += reply.exitMessage;
    page += QStringLiteral("</body></html>");
    m_resultHtml = page;
}

// A check also restarts the reminder interval, since its result has just told the user what a
// reminder would.
void UpdateInfoSetting::markChecked()
{
    m_lastChecked = Util::DateIntervalUtils::now();
    m_lastReminded = m_lastChecked;
    writeSettings();
}

void UpdateInfoSetting::markReminded()
{
    m_lastReminded = Util::DateIntervalUtils::now();
    writeSettings();
}

// The kind is stored without a range test, so callers pass values from the interval list.
void UpdateInfoSetting::setCheckInterval(int kind)
{
    m_checkInterval = kind;
    writeSettings();
}

void UpdateInfoSetting::setRemindInterval(int kind)
{
    m_remindInterval = kind;
    writeSettings();
}

} // namespace UpdateInfoUI
} // namespace Orvan
