/*
 * Runs the update check against a local HTTP server and looks at what comes out: the parsed reply,
 * the page made from it, and the dates and flags kept in the user store. Around each test, init()
 * builds a settings sandbox, the program services and the server, and replaces the service
 * address, the network probe and the clock; cleanup() undoes this. A query test sets a route, lets
 * runQuery() wait for the finished signal and then reads the shared UpdateInfoSetting instance.
 * The interval and due-date tests need no query: they write stored values and ask what follows
 * from them.
 */
#include "app/update/UpdateInfoReply.h"
#include "app/update/UpdateInfoSetting.h"
#include "core/DateIntervalUtils.h"
#include "core/Settings.h"
#include "platform/desktop/NativeSettings.h"
#include "tests/framework/LocalHttpServer.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QNetworkReply>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::UpdateInfoUI::UpdateInfoReply;
using Orvan::UpdateInfoUI::UpdateInfoSetting;

namespace {

// Routes are set for this whole target, so a query that differs in one parameter finds no route
// and ends as a 404. Version 3.0.0017 from initTestCase() appears here as major=3, minor=0 and
// patchlevel=17, without its leading zeros.
const char kUpdateQueryTarget[] =
    "/cgi-bin/updateinfo.cgi?program=Thinkweave&lang=en&os=linux&major=3&minor=0&patchlevel=17";

// The fields a reply filled, as "name=value" joined by "|", in a fixed order.
QString updateReplySummary(const UpdateInfoReply &reply)
{
    // The members are references into the reply, so the table copies no text and must not outlive
    // it. Its order, not that of the reply's lines, sets the order of the summary: a version sent
    // before a download link still comes second.
    const struct
    {
        const char *name;
        const QString &value;
    } fields[] = {
        {"downloadlink", reply.downloadLink},     {"version", reply.version},
        {"initmessage", reply.initMessage},       {"mainmessage", reply.mainMessage},
        {"errormessage", reply.errorMessage},     {"error", reply.error},
        {"exitmessage", reply.exitMessage},       {"infomessage", reply.infoMessage},
        {"warningmessage", reply.warningMessage}, {"criticalmessage", reply.criticalMessage},
    };
    QStringList parts;
    for (const auto &field : fields) {
        // Empty fields are left out, so a key that was ignored and a key that was never sent look
        // the same in the summary.
        if (!field.value.isEmpty())
            parts << QLatin1String(field.name) + QLatin1Char('=') + field.value;
    }
    // This is a flag without a value, so it has no place in the table and goes last.
    if (reply.noUpdate)
        parts << QStringLiteral("noupdate");
    return parts.join(QLatin1Char('|'));
}

// Fetched anew at each use instead of being kept in the fixture, because disabledFlag() tears down
// and rebuilds the services in the middle of a test.
QSettings *updateUserStore()
{
    return Orvan::Util::Settings::userSettings();
}

} // namespace

// Qt Test calls a slot once for each row of its _data partner, with init() and cleanup() around
// each row, so rows share no stored settings and no server.
class tst_UpdateCheck : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void replyLines_data();
    void replyLines();
    void replyBecomesThePage_data();
    void replyBecomesThePage();
    void queryNamesProgramLanguageSystemAndVersion();
    void serverErrorTextsFailTheQueryButCountAsChecked();
    void networkErrorKeepsLastChecked();
    void timeOutEndsTheQueryWithItsNote();
    void anEarlierTimeOutNeverEndsALaterQuery();
    void redirects_data();
    void redirects();
    void aSecondQueryForgetsTheFirstMessages();
    void noQueryWithoutServerOrNetwork();
    void disabledFlag_data();
    void disabledFlag();
    void storedIntervals_data();
    void storedIntervals();
    void dueRules_data();
    void dueRules();

private:
    // Sends the query and waits for its end.
    bool runQuery(int timeoutSeconds = 5);

    // These three are built in this order. cleanup() drops the services first and the sandbox
    // last, so the services live entirely within the sandbox.
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<LocalHttpServer> m_server;
    // The fixed time has no milliseconds, so it still equals itself after being written and read
    // as Qt::ISODate text, which drops them. Tests can therefore compare dates exactly.
    const QDateTime m_now = QDateTime(QDate(2024, 6, 15), QTime(12, 0));
};

void tst_UpdateCheck::initTestCase()
{
    // Both values end up in the request target, and the version also in the result page, so
    // changing either one breaks the expected texts.
    QCoreApplication::setApplicationName(QStringLiteral("Thinkweave"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.0017"));
}

void tst_UpdateCheck::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    m_server = std::make_unique<LocalHttpServer>();
    QVERIFY(m_server->isListening());
    UpdateInfoSetting::setServiceUrl(m_server->url(QStringLiteral("/")));
    // With the probe replaced, the outcome does not depend on whether the test machine is online.
    UpdateInfoSetting::setNetworkProbe([] { return true; });
    Orvan::Util::DateIntervalUtils::setClock([this] { return m_now; });
}

void tst_UpdateCheck::cleanup()
{
    // The services are released while the server and the sandboxed settings still exist.
    m_services.reset();
    m_server.reset();
    m_sandbox.reset();
    // The address, the probe and the clock are static and would otherwise carry over into the next
    // test. The clock's function also holds a pointer to this object.
    UpdateInfoSetting::setServiceUrl(QUrl());
    UpdateInfoSetting::setNetworkProbe({});
    Orvan::Util::DateIntervalUtils::setClock({});
}

// Returns true when a query started, finished exactly once and is no longer in progress. It says
// nothing about success: a 404 or a time-out also ends with the signal, so callers check the
// outcome themselves.
bool tst_UpdateCheck::runQuery(int timeoutSeconds)
{
    UpdateInfoSetting *check = UpdateInfoSetting::instance();
    // Connected before the query starts, so that no signal can be missed.
    QSignalSpy finished(check, &UpdateInfoSetting::finished);
    // A true result from startQuery() is not enough, since it also returns true when checks are
    // disabled and nothing was sent.
    if (!check->startQuery(timeoutSeconds) || !check->inProgress())
        return false;
    // The wait is three seconds longer than the query's own limit, 4000 ms for a limit of 1, so
    // the query's time-out is the one that comes first.
    return finished.wait(timeoutSeconds * 1000 + 3000) && finished.size() == 1 && !check->inProgress();
}

void tst_UpdateCheck::replyLines_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("summary");
    QTest::newRow("no update") << QByteArray("noupdate") << "noupdate";
    // The carriage return must not end up in the value. The version stays as sent, 3.1.0020; it
    // becomes 3.1.20 only when the page is made.
    QTest::newRow("CR LF line ends") << QByteArray("version=3.1.0020\r\ndownloadlink=https://dl.example/tw\r\n")
                                     << "downloadlink=https://dl.example/tw|version=3.1.0020";
    QTest::newRow("repeated key joins its values") << QByteArray("mainmessage=A\nmainmessage=B") << "mainmessage=AB";
    QTest::newRow("equals sign in the value") << QByteArray("mainmessage=a=b") << "mainmessage=a=b";
    // Keys are case-sensitive, so neither line fills anything.
    QTest::newRow("key in another case") << QByteArray("Version=9.9.9\nNOUPDATE") << "";
    QTest::newRow("blank lines and spaces") << QByteArray("\n   \n   version=1.2.3  \n\n") << "version=1.2.3";
    // Keys are compared whole: "errors" is not taken for "error", and "errormessage" does not end
    // up in the error field.
    QTest::newRow("error is not errormessage")
        << QByteArray("error=E\nerrormessage=M\nerrors=x") << "errormessage=M|error=E";
    // Without an equals sign "version" is dropped, and "noupdate" counts only when it is the whole
    // line.
    QTest::newRow("bare key without value") << QByteArray("version\nnoupdate now") << "";
    QTest::newRow("message boxes") << QByteArray("infomessage=i\nwarningmessage=w\ncriticalmessage=c")
                                   << "infomessage=i|warningmessage=w|criticalmessage=c";
    // The last two bytes are one character in UTF-8; read as Latin-1 they would become two.
    QTest::newRow("UTF-8 text") << QByteArray("mainmessage=caf\xc3\xa9") << QString::fromUtf8("mainmessage=caf\xc3\xa9");
}

void tst_UpdateCheck::replyLines()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, summary);
    // parse() takes the bytes directly, so these rows test the line rules without any network.
    QCOMPARE(updateReplySummary(UpdateInfoReply::parse(body)), summary);
}

void tst_UpdateCheck::replyBecomesThePage_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("available");

    // The program's own version is shown exactly as set, with its zeros.
    const QString noUpdate = QStringLiteral("<p>This is version 3.0.0017, no update found.</p>");
    QTest::newRow("no update") << QByteArray("noupdate")
                               << QStringLiteral("<html><body>%1</body></html>").arg(noUpdate) << false;
    // The offered version is rebuilt from its numbers: 3.1.0020 is shown as 3.1.20, and in the
    // next row 3.1 is filled up to 3.1.0.
    QTest::newRow("version and download link")
        << QByteArray("version=3.1.0020\r\ndownloadlink=https://dl.example/tw.deb\r\n")
        << QStringLiteral("<html><body><p>This is version 3.0.0017, version 3.1.20 is available.</p>"
                          "<p>Click <a href=\"https://dl.example/tw.deb\">https://dl.example/tw.deb</a> to download "
                          "the update.</p></body></html>")
        << true;
    // The no-update paragraph comes last of the three and has the final word.
    QTest::newRow("version and no update")
        << QByteArray("noupdate\nversion=3.1")
        << QStringLiteral("<html><body><p>This is version 3.0.0017, version 3.1.0 is available.</p>%1</body></html>")
               .arg(noUpdate)
        << false;
    // The reply's lines come in the reverse of page order. The page puts the init message first,
    // then the no-update paragraph, the main message and the exit message, and keeps the server's
    // markup in them.
    QTest::newRow("pieces in page order")
        << QByteArray("exitmessage=<i>E</i>\nmainmessage=M\ninitmessage=<b>I</b>\nnoupdate")
        << QStringLiteral("<html><body><b>I</b>%1M<i>E</i></body></html>").arg(noUpdate) << false;
    // The program never fetches or runs the update: only a web address becomes a link.
    QTest::newRow("download link to a local program")
        << QByteArray("downloadlink=file:///usr/bin/setup") << QStringLiteral("<html><body></body></html>") << false;
    // An https start is not enough. The quote and bracket would end the href attribute, so the
    // whole link is dropped, and with no version either, no update is announced.
    QTest::newRow("download link with markup")
        << QByteArray("downloadlink=https://dl.example/\"><img src=x>")
        << QStringLiteral("<html><body></body></html>") << false;
}

void tst_UpdateCheck::replyBecomesThePage()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, page);
    QFETCH(bool, available);
    m_server->setBody(QLatin1String(kUpdateQueryTarget), body);
    QVERIFY(runQuery());
    UpdateInfoSetting *check = UpdateInfoSetting::instance();
    QCOMPARE(check->resultHtml(), page);
    QCOMPARE(check->updateAvailable(), available);
    QVERIFY(!check->queryFailed());
    // Zero is QNetworkReply::NoError.
    QCOMPARE(check->networkError(), 0);
    // One finished query sets both dates, so the reminder interval also starts anew with each
    // completed check.
    QCOMPARE(check->lastChecked(), m_now);
    QCOMPARE(check->lastReminded(), m_now);
    // What the reply decided is in the user store at once.
    QCOMPARE(updateUserStore()->value(QStringLiteral("UpdateInfoUpdateAvailable")).toString(),
             available ? QStringLiteral("true") : QStringLiteral("false"));
}

void tst_UpdateCheck::queryNamesProgramLanguageSystemAndVersion()
{
    m_server->setBody(QLatin1String(kUpdateQueryTarget), "noupdate");
    QVERIFY(runQuery());
    // Comparing the whole list also proves that nothing else was requested.
    QCOMPARE(m_server->requestOrder(), QStringList{QLatin1String(kUpdateQueryTarget)});
    UpdateInfoSetting *check = UpdateInfoSetting::instance();
    QCOMPARE(check->queryUrl(), m_server->url(QLatin1String(kUpdateQueryTarget)).toString());
    // The address joins its parameters with "&", which has to be "&amp;" inside the help text's
    // markup; hence the escaping in the comparison below.
    QVERIFY(check->webQueryUrl().contains(QLatin1String("/cgi-bin/webupdateinfo.cgi?program=Thinkweave&lang=en")));
    // The help text leads to the web page with the same query.
    QVERIFY(check->helpHtml().contains(QStringLiteral("<a href=\"%1\">this link</a>")
                                           .arg(check->webQueryUrl().toHtmlEscaped())));
}

// Here the transfer succeeds and the server reports the failure in its text. That marks the query
// as failed but still moves the last-checked date, so the next check waits for its interval,
// unlike after a network error.
void tst_UpdateCheck::serverErrorTextsFailTheQueryButCountAsChecked()
{
    m_server->setBody(QLatin1String(kUpdateQueryTarget), "errormessage=<b>Closed</b>\nerror=Try later");
    QVERIFY(runQuery());
    UpdateInfoSetting *check = UpdateInfoSetting::instance();
    QVERIFY(check->queryFailed());
    QCOMPARE(check->networkError(), 0);
    // The page shows errormessage before error.
    QCOMPARE(check->resultHtml(), QStringLiteral("<html><body><b>Closed</b>Try later</body></html>"));
    QCOMPARE(check->lastChecked(), m_now);
}

void tst_UpdateCheck::networkErrorKeepsLastChecked()
{
    // Whole seconds again, because the value is stored as ISO text.
    const QDateTime earlier(QDate(2024, 1, 2), QTime(8, 30));
    updateUserStore()->setValue(QStringLiteral("UpdateInfoLastChecked"), earlier.toString(Qt::ISODate));
    UpdateInfoSetting *check = UpdateInfoSetting::instance();
    QCOMPARE(check->lastChecked(), earlier);

    // No route: the server answers 404.
    QVERIFY(runQuery());
    QCOMPARE(check->networkError(), int(QNetworkReply::ContentNotFoundError));
    QVERIFY(check->queryFailed());
    QVERIFY(check->errorText().startsWith(QStringLiteral("Error communicating with host <b>127.0.0.1</b><br>")));
    QVERIFY(check->resultHtml().isEmpty());
    QCOMPARE(check->lastChecked(), earlier);
    // So the next check is due again at once.
    QVERIFY(check->isCheckDue());
}

void tst_UpdateCheck::timeOutEndsTheQueryWithItsNote()
{
    LocalHttpServer::Route slow;
    // Half of "noupdate", after which the server stays silent. A reply cut short must not be read
    // as an answer.
    slow.body = "noup";
    slow.hang = true;
    m_server->setRoute(QLatin1String(kUpdateQueryTarget), slow);
    QVERIFY(runQuery(1));
    UpdateInfoSetting *check = UpdateInfoSetting::instance();
    QCOMPARE(check->resultHtml(), QStringLiteral("<p>Time-out occurred.</p>\n"));
    // This is the code Qt gives a reply that was aborted, which is how the time-out shows up here.
    QCOMPARE(check->networkError(), int(QNetworkReply::OperationCanceledError));
    QVERIFY(check->queryFailed());
    // Nothing was stored before, and a timed-out query must not count as a check.
    QVERIFY(!check->lastChecked().isValid());
}

void tst_UpdateCheck::anEarlierTimeOutNeverEndsALaterQuery()
{
    m_server->setBody(QLatin1String(kUpdateQueryTarget), "noupdate");
    // Completes at once, but was given a one-second limit. If its timer kept running, it would go
    // off during the second query.
    QVERIFY(runQuery(1));

    LocalHttpServer::Route slow;
    slow.body = "noup";
    slow.hang = true;
    m_server->setRoute(QLatin1String(kUpdateQueryTarget), slow);
    UpdateInfoSetting *check = UpdateInfoSetting::instance();
    QSignalSpy finished(check, &UpdateInfoSetting::finished);
    // With thirty seconds of its own, the second query cannot time out during the wait below, so
    // an end within 1500 ms could only come from the first query's timer.
    QVERIFY(check->startQuery(30));
    // Past the first query's time-out.
    QVERIFY(!finished.wait(1500));
    QVERIFY(check->inProgress());
    // Aborting ends the query at once and without the finished signal, in contrast to a time-out.
    check->abortQuery();
    QVERIFY(!check->inProgress());
    // Gives a late or queued signal the chance to arrive before the count is checked.
    QTest::qWait(50);
    QCOMPARE(finished.size(), 0);
}

void tst_UpdateCheck::redirects_data()
{
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<int>("error");
    QTest::newRow("relative, followed") << QByteArray("/cgi-bin/moved") << 0;
    // The query must refuse to leave the web, whatever the server asks for.
    QTest::newRow("to a local file") << QByteArray("file:///etc/passwd") << int(QNetworkReply::InsecureRedirectError);
    // The target redirects to itself, so only the limit on the number of redirects ends the query.
    QTest::newRow("endless") << QByteArray(kUpdateQueryTarget) << int(QNetworkReply::TooManyRedirectsError);
}

void tst_UpdateCheck::redirects()
{
    QFETCH(QByteArray, location);
    QFETCH(int, error);
    m_server->setRedirect(QLatin1String(kUpdateQueryTarget), location);
    // Only the first row gets here. Version 4.0.1 is newer than the program's, so
    // updateAvailable() shows that the redirected reply was really read.
    m_server->setBody(QStringLiteral("/cgi-bin/moved"), "version=4.0.1");
    QVERIFY(runQuery());
    UpdateInfoSetting *check = UpdateInfoSetting::instance();
    QCOMPARE(check->networkError(), error);
    QCOMPARE(check->updateAvailable(), error == 0);
}

// The same UpdateInfoSetting instance serves both queries, so message texts would linger if a new
// reply did not replace all of them, including those it does not mention.
void tst_UpdateCheck::aSecondQueryForgetsTheFirstMessages()
{
    m_server->setBody(QLatin1String(kUpdateQueryTarget), "criticalmessage=Stop\ninfomessage=Note\nnoupdate");
    QVERIFY(runQuery());
    UpdateInfoSetting *check = UpdateInfoSetting::instance();
    QCOMPARE(check->criticalMessage(), QStringLiteral("Stop"));
    QCOMPARE(check->infoMessage(), QStringLiteral("Note"));

    m_server->setBody(QLatin1String(kUpdateQueryTarget), "noupdate");
    QVERIFY(runQuery());
    QVERIFY(check->criticalMessage().isEmpty());
    QVERIFY(check->infoMessage().isEmpty());
    QVERIFY(check->warningMessage().isEmpty());
}

void tst_UpdateCheck::noQueryWithoutServerOrNetwork()
{
    UpdateInfoSetting *check = UpdateInfoSetting::instance();
    // Makes sure that the check passes first, so the refusals below come from the one thing
    // changed each time.
    QVERIFY(check->checkNetwork());

    UpdateInfoSetting::setNetworkProbe([] { return false; });
    QVERIFY(!check->checkNetwork());
    QCOMPARE(check->errorText(), QStringLiteral("Not connected to network"));

    // The product names no update server.
    UpdateInfoSetting::setServiceUrl(QUrl());
    // The network is back, which leaves the missing server address as the only reason.
    UpdateInfoSetting::setNetworkProbe([] { return true; });
    QVERIFY(!check->checkNetwork());
    QCOMPARE(check->errorText(), QStringLiteral("No update server is configured"));
    // A missing server makes startQuery() return false, whereas disabled checks make it return
    // true without sending anything.
    QVERIFY(!check->startQuery(5));
    QVERIFY(!check->inProgress());
    QCOMPARE(m_server->requestOrder(), QStringList());
}

void tst_UpdateCheck::disabledFlag_data()
{
    QTest::addColumn<QVariant>("global");
    QTest::addColumn<QVariant>("user");
    QTest::addColumn<bool>("disabled");
    // An invalid QVariant means that the key is not written at all, which differs from a stored 0:
    // only the stored 0 overrules the machine's 1.
    QTest::newRow("neither") << QVariant() << QVariant() << false;
    QTest::newRow("machine only") << QVariant(1) << QVariant() << true;
    QTest::newRow("user overrides the machine") << QVariant(1) << QVariant(0) << false;
    QTest::newRow("user only") << QVariant() << QVariant(1) << true;
    QTest::newRow("other numbers do not disable") << QVariant(2) << QVariant() << false;
}

void tst_UpdateCheck::disabledFlag()
{
    QFETCH(QVariant, global);
    QFETCH(QVariant, user);
    QFETCH(bool, disabled);
    // The stores are opened again, so that the machine store is read as it is now.
    m_services.reset();
    if (global.isValid()) {
        std::unique_ptr<QSettings> machine(Orvan::Desktop::NativeSettings::open(
            Orvan::Desktop::RegistryRoot::LocalMachine, QCoreApplication::organizationName(),
            QStringLiteral("Thinkweave/3.0")));
        machine->setValue(QStringLiteral("UpdateInfoCheckDisabled"), global);
        // Written out before the services below open their settings on the same store.
        machine->sync();
    }
    m_services = std::make_unique<TestSupport::ProgramServices>();
    // The user's value can be set only now, since the user store comes from the services just
    // rebuilt.
    if (user.isValid())
        updateUserStore()->setValue(QStringLiteral("UpdateInfoCheckDisabled"), user);
    UpdateInfoSetting *check = UpdateInfoSetting::instance();
    QCOMPARE(check->checkDisabled(), disabled);
    if (!disabled)
        return;

    // Disabled: nothing is due, nothing is sent and nothing is written.
    updateUserStore()->setValue(QStringLiteral("UpdateInfoCheckInterval"), QStringLiteral("daily"));
    QVERIFY(!check->isCheckDue());
    QVERIFY(!check->checkNetwork());
    // Returns true although nothing starts, so a caller has to ask inProgress() as well.
    QVERIFY(check->startQuery(5));
    QVERIFY(!check->inProgress());
    // The setter leaves the store alone too: "daily" must still be there afterwards.
    check->setCheckInterval(Orvan::Util::Yearly);
    QCOMPARE(updateUserStore()->value(QStringLiteral("UpdateInfoCheckInterval")).toString(), QStringLiteral("daily"));
    QCOMPARE(m_server->requestOrder(), QStringList());
}

void tst_UpdateCheck::storedIntervals_data()
{
    QTest::addColumn<QString>("checkKey");
    QTest::addColumn<QString>("remindKey");
    QTest::addColumn<int>("check");
    QTest::addColumn<int>("remind");
    QTest::addColumn<QString>("checkWritten");
    // The numbers run from 0 for never through 1 daily, 2 weekly and 3 monthly to 6 yearly. With
    // nothing stored, checks are weekly and reminders daily.
    QTest::newRow("nothing stored") << "" << "" << 2 << 1 << "weekly";
    QTest::newRow("known keys") << "monthly" << "halfyearly" << 3 << 5 << "monthly";
    QTest::newRow("never") << "never" << "yearly" << 0 << 6 << "never";
    // Unknown: -1, which writes back as an empty key, which reads back as the default.
    QTest::newRow("key in capitals") << "Monthly" << "fortnightly" << -1 << -1 << "";
}

void tst_UpdateCheck::storedIntervals()
{
    QFETCH(QString, checkKey);
    QFETCH(QString, remindKey);
    QFETCH(int, check);
    QFETCH(int, remind);
    QFETCH(QString, checkWritten);
    // An empty column leaves the setting unwritten, so that the default applies.
    if (!checkKey.isEmpty())
        updateUserStore()->setValue(QStringLiteral("UpdateInfoCheckInterval"), checkKey);
    if (!remindKey.isEmpty())
        updateUserStore()->setValue(QStringLiteral("UpdateInfoRemindInterval"), remindKey);
    UpdateInfoSetting *setting = UpdateInfoSetting::instance();
    QCOMPARE(setting->checkInterval(), check);
    QCOMPARE(setting->remindInterval(), remind);
    // Writes the value in use, so a default that was never stored becomes "weekly" in the store.
    setting->writeSettings();
    QCOMPARE(updateUserStore()->value(QStringLiteral("UpdateInfoCheckInterval")).toString(), checkWritten);
}

void tst_UpdateCheck::dueRules_data()
{
    QTest::addColumn<QString>("checkKey");
    QTest::addColumn<QString>("remindKey");
    QTest::addColumn<bool>("available");
    QTest::addColumn<int>("daysSinceCheck");    // -1: never
    QTest::addColumn<int>("daysSinceReminder"); // -1: never
    QTest::addColumn<bool>("checkDue");
    QTest::addColumn<bool>("reminderDue");

    // Without a known update only the check can be due, and once an update is known only the
    // reminder can. A missing date counts as overdue unless the interval is never.
    QTest::newRow("never checked") << "weekly" << "daily" << false << -1 << -1 << true << false;
    // Eight days and one minute exceed the seven of a week; the six days and one minute of the
    // next row do not.
    QTest::newRow("weekly, 8 days ago") << "weekly" << "daily" << false << 8 << 8 << true << false;
    QTest::newRow("weekly, 6 days ago") << "weekly" << "daily" << false << 6 << 6 << false << false;
    QTest::newRow("checks never") << "never" << "daily" << false << -1 << -1 << false << false;
    // The check is 30 days old but no longer matters, because the update is already known. The
    // last reminder was two days ago, which is more than the daily interval.
    QTest::newRow("update known, daily reminder") << "weekly" << "daily" << true << 30 << 2 << false << true;
    QTest::newRow("update known, reminded today") << "weekly" << "daily" << true << 30 << 0 << false << false;
    QTest::newRow("update known, never reminded") << "weekly" << "monthly" << true << -1 << -1 << false << true;
    QTest::newRow("update known, checks never") << "never" << "daily" << true << 30 << 2 << false << true;
    QTest::newRow("update known, reminders never") << "weekly" << "never" << true << 30 << 30 << false << false;
    // "hourly" is no known key, so the check is due even one minute after the last one. The
    // reminder has the same unknown key but stays off without a known update.
    QTest::newRow("unknown interval: always due") << "hourly" << "hourly" << false << 0 << 0 << true << false;
}

void tst_UpdateCheck::dueRules()
{
    QFETCH(QString, checkKey);
    QFETCH(QString, remindKey);
    QFETCH(bool, available);
    QFETCH(int, daysSinceCheck);
    QFETCH(int, daysSinceReminder);
    QFETCH(bool, checkDue);
    QFETCH(bool, reminderDue);
    QSettings *user = updateUserStore();
    user->setValue(QStringLiteral("UpdateInfoCheckInterval"), checkKey);
    user->setValue(QStringLiteral("UpdateInfoRemindInterval"), remindKey);
    // The flag is stored as text, in the form replyBecomesThePage() finds after a query.
    user->setValue(QStringLiteral("UpdateInfoUpdateAvailable"), available ? "true" : "false");
    // A minute more than the whole days, so that the interval has passed.
    if (daysSinceCheck >= 0)
        user->setValue(QStringLiteral("UpdateInfoLastChecked"),
                       m_now.addDays(-daysSinceCheck).addSecs(-60).toString(Qt::ISODate));
    // With -1 the key stays unwritten, which stands for never.
    if (daysSinceReminder >= 0)
        user->setValue(QStringLiteral("UpdateInfoLastReminded"),
                       m_now.addDays(-daysSinceReminder).addSecs(-60).toString(Qt::ISODate));
    UpdateInfoSetting *check = UpdateInfoSetting::instance();
    QCOMPARE(check->isCheckDue(), checkDue);
    QCOMPARE(check->isReminderDue(), reminderDue);
}

// The class with Q_OBJECT is declared in this source file and not in a header, so its generated
// code has to be included here, after the class.
TW_TEST_MAIN(tst_UpdateCheck)
#include "tst_updatecheck.moc"
