// The OAuth 1.0a link from end to end: a fake service on 127.0.0.1 checks every signature,
// and the test plays the user's browser through the openBrowser signal.
#include "references/online/oauth/O0SettingsStore.h"
#include "framework/app/ReferenceServiceClient.h"
#include "references/online/oauth/O1.h"
#include "references/online/oauth/O1Zotero.h"
#include "references/online/oauth/O2ReplyServer.h"
#include "tests/references/OAuthTestSupport.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <functional>
#include <memory>

namespace {

struct PageAnswer
{
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

// What the browser gets from a GET to the URL.
PageAnswer browse(const QUrl &url)
{
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(url));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished())
        finished.wait(5000);
    PageAnswer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    answer.error = reply->error();
    delete reply;
    return answer;
}

QUrl callbackOf(const QUrl &authorizeUrl, const QString &token, const QString &verifier)
{
    const QUrlQuery query(authorizeUrl);
    QUrl callback(query.queryItemValue(QStringLiteral("oauth_callback"), QUrl::FullyDecoded));
    QUrlQuery callbackQuery;
    callbackQuery.addQueryItem(QStringLiteral("oauth_token"), token);
    callbackQuery.addQueryItem(QStringLiteral("oauth_verifier"), verifier);
    callback.setQuery(callbackQuery);
    return callback;
}

} // namespace

class tst_OAuthFlow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void linksAndStoresTokens();
    void requestParametersAreSentAndSigned();
    void tokensNeverStoredInTheClear();
    void linkedClientSendsNothing();
    void temporaryCredentialFailures_data();
    void temporaryCredentialFailures();
    void serviceOutOfReach();
    void wrongCallbackTokenSendsNoAccessRequest();
    void sideRequestsLeaveTheWaitOpen();
    void secondCallbackFindsNoListener();
    void tokenCredentialFailures_data();
    void tokenCredentialFailures();
    void onlyTokenAndSecretLeaveNoExtraTokens();
    void waitForTheCallbackEnds();
    void refusesUnsafeSetUps_data();
    void refusesUnsafeSetUps();
    void unlinkReportsSuccessUnlinked();
    void serviceClientTakesTheInstallationsCredentials();
    void serviceAddressesComeFromTheInstallation_data();
    void serviceAddressesComeFromTheInstallation();

private:
    void makeClient(O0AbstractStore *store = nullptr);
    // On openBrowser the test's browser calls back with these values (the request token when
    // token is null).
    void answerBrowserWith(const QString &token, const QString &verifier);

    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<FakeOAuthServer> m_service;
    std::unique_ptr<O1> m_client;
    MemoryStore *m_store = nullptr;
    QUrl m_authorizeUrl;
    QList<PageAnswer> m_callbackAnswers;
    quint16 m_callbackPort = 0;
};

void tst_OAuthFlow::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    QCoreApplication::setOrganizationName(QStringLiteral("Thinkweave Tests"));
    QCoreApplication::setApplicationName(QStringLiteral("oauthflow"));
    O0SettingsStore::setKeyFilePath(m_sandbox->path() + QStringLiteral("/data/tokenstore.key"));
    m_service = std::make_unique<FakeOAuthServer>("cs");
    QVERIFY(m_service->isListening());
    m_callbackAnswers.clear();
    m_authorizeUrl.clear();
    makeClient();
}

void tst_OAuthFlow::cleanup()
{
    m_client.reset();
    m_service.reset();
    O0SettingsStore::setKeyFilePath(QString());
    m_sandbox.reset();
}

void tst_OAuthFlow::makeClient(O0AbstractStore *store)
{
    m_client = std::make_unique<O1>();
    m_store = nullptr;
    if (!store)
        store = m_store = new MemoryStore;
    m_client->setTokenStore(store);
    m_client->setClientId(QStringLiteral("ck"));
    m_client->setClientSecret(QStringLiteral("cs"));
    m_client->setLocalPort(0);
    m_client->setRequestTokenUrl(m_service->url(QStringLiteral("/oauth/request")));
    m_client->setAuthorizeUrl(m_service->url(QStringLiteral("/oauth/authorize")));
    m_client->setAccessTokenUrl(m_service->url(QStringLiteral("/oauth/access")));
}

void tst_OAuthFlow::answerBrowserWith(const QString &token, const QString &verifier)
{
    connect(m_client.get(), &O0BaseAuth::openBrowser, this, [this, token, verifier](const QUrl &url) {
        m_authorizeUrl = url;
        m_callbackPort = m_client->replyServer()->serverPort();
        const QString sent = token.isNull() ? QUrlQuery(url).queryItemValue(QStringLiteral("oauth_token")) : token;
        m_callbackAnswers.append(browse(callbackOf(url, sent, verifier)));
    });
}

void tst_OAuthFlow::linksAndStoresTokens()
{
    answerBrowserWith(QString(), QStringLiteral("v123"));
    QSignalSpy succeeded(m_client.get(), &O0BaseAuth::linkingSucceeded);
    QSignalSpy failed(m_client.get(), &O0BaseAuth::linkingFailed);
    QSignalSpy closed(m_client.get(), &O0BaseAuth::closeBrowser);
    m_client->link();
    QVERIFY(succeeded.wait(5000));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(m_service->badSignatures, 0);
    QCOMPARE(m_service->order, (QStringList{"POST /oauth/request", "POST /oauth/access"}));

    // The browser went to the service's page with the request token and our callback.
    QCOMPARE(m_authorizeUrl.path(), QStringLiteral("/oauth/authorize"));
    const QUrlQuery query(m_authorizeUrl);
    QCOMPARE(query.queryItemValue(QStringLiteral("oauth_token")), QStringLiteral("rt"));
    QCOMPARE(query.queryItemValue(QStringLiteral("oauth_callback"), QUrl::FullyDecoded),
             QStringLiteral("http://127.0.0.1:%1/").arg(m_callbackPort));
    QVERIFY(m_callbackPort != 0);
    QCOMPARE(m_callbackAnswers.size(), 1);
    QCOMPARE(m_callbackAnswers.first().status, 200);
    QCOMPARE(m_callbackAnswers.first().body, QByteArray("<HTML></HTML>"));

    QVERIFY(m_client->linked());
    QCOMPARE(m_client->token(), QStringLiteral("T"));
    QCOMPARE(m_client->tokenSecret(), QStringLiteral("KEY"));
    QCOMPARE(m_client->extraTokens(), (QVariantMap{{"userID", "123"}, {"username", "alice"}}));
    QVERIFY(!m_client->replyServer()->isListening());
}

void tst_OAuthFlow::requestParametersAreSentAndSigned()
{
    m_client->setRequestParameters({{"name", "My App"}, {"scope", "a&b"}});
    answerBrowserWith(QString(), QStringLiteral("v123"));
    QSignalSpy succeeded(m_client.get(), &O0BaseAuth::linkingSucceeded);
    m_client->link();
    QVERIFY(succeeded.wait(5000));
    QCOMPARE(m_service->badSignatures, 0);
    QCOMPARE(m_service->order.first(), QStringLiteral("POST /oauth/request?name=My%20App&scope=a%26b"));
}

void tst_OAuthFlow::tokensNeverStoredInTheClear()
{
    makeClient(new O0SettingsStore(QStringLiteral("90917360")));
    answerBrowserWith(QString(), QStringLiteral("v123"));
    QSignalSpy succeeded(m_client.get(), &O0BaseAuth::linkingSucceeded);
    m_client->link();
    QVERIFY(succeeded.wait(5000));
    QCOMPARE(m_client->tokenSecret(), QStringLiteral("KEY"));
    m_client.reset();
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                       QCoreApplication::applicationName());
    QFile file(settings.fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QVERIFY(content.contains("tokensecret.ck"));
    for (const QByteArray &secret : {QByteArray("KEY"), QByteArray("alice"), QByteArray("KEY").toBase64()})
        QVERIFY2(!content.contains("=" + secret), secret.constData());
}

void tst_OAuthFlow::linkedClientSendsNothing()
{
    m_store->values.insert(QStringLiteral("linked.ck"), QStringLiteral("1"));
    QSignalSpy succeeded(m_client.get(), &O0BaseAuth::linkingSucceeded);
    QSignalSpy browser(m_client.get(), &O0BaseAuth::openBrowser);
    m_client->link();
    QCOMPARE(succeeded.count(), 1);
    QCOMPARE(browser.count(), 0);
    QVERIFY(!m_client->replyServer()->isListening());
    QVERIFY(m_service->order.isEmpty());
}

void tst_OAuthFlow::temporaryCredentialFailures_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("status");
    QTest::newRow("no callback confirmation") << QByteArray("oauth_token=rt&oauth_token_secret=rs") << 200;
    QTest::newRow("confirmation false")
        << QByteArray("oauth_token=rt&oauth_token_secret=rs&oauth_callback_confirmed=false") << 200;
    QTest::newRow("confirmation 0") << QByteArray("oauth_token=rt&oauth_token_secret=rs&oauth_callback_confirmed=0")
                                    << 200;
    QTest::newRow("secret holding =")
        << QByteArray("oauth_token=rt&oauth_token_secret=r=s&oauth_callback_confirmed=true") << 200;
    QTest::newRow("server error") << QByteArray("oauth_problem=nope") << 500;
}

void tst_OAuthFlow::temporaryCredentialFailures()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, status);
    m_service->requestReply = reply;
    m_service->requestStatus = status;
    QSignalSpy failed(m_client.get(), &O0BaseAuth::linkingFailed);
    QSignalSpy browser(m_client.get(), &O0BaseAuth::openBrowser);
    m_client->link();
    QVERIFY(failed.wait(5000));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(failed.count(), 1);
    QCOMPARE(browser.count(), 0);
    QVERIFY(!m_client->linked());
    QVERIFY(!m_client->replyServer()->isListening());
    QCOMPARE(m_service->order, QStringList{"POST /oauth/request"});
}

void tst_OAuthFlow::serviceOutOfReach()
{
    const QUrl gone = m_service->url(QStringLiteral("/oauth/request"));
    m_service.reset();
    m_client->setRequestTokenUrl(gone);
    QSignalSpy failed(m_client.get(), &O0BaseAuth::linkingFailed);
    m_client->link();
    QVERIFY(failed.wait(5000));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(failed.count(), 1);
}

void tst_OAuthFlow::wrongCallbackTokenSendsNoAccessRequest()
{
    answerBrowserWith(QStringLiteral("forged"), QStringLiteral("v123"));
    QSignalSpy failed(m_client.get(), &O0BaseAuth::linkingFailed);
    QSignalSpy closed(m_client.get(), &O0BaseAuth::closeBrowser);
    m_client->link();
    QVERIFY(failed.wait(5000));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(m_service->order, QStringList{"POST /oauth/request"});
    // The forged callback learns nothing: no page, and nobody listens any more.
    QCOMPARE(m_callbackAnswers.size(), 1);
    QCOMPARE(m_callbackAnswers.first().status, 403);
    QVERIFY(m_callbackAnswers.first().body.isEmpty());
    QVERIFY(!m_client->replyServer()->isListening());
    QVERIFY(!m_client->linked());
}

void tst_OAuthFlow::sideRequestsLeaveTheWaitOpen()
{
    connect(m_client.get(), &O0BaseAuth::openBrowser, this, [this](const QUrl &url) {
        const quint16 port = m_client->replyServer()->serverPort();
        m_callbackAnswers.append(browse(QUrl(QStringLiteral("http://127.0.0.1:%1/favicon.ico").arg(port))));
        m_callbackAnswers.append(browse(callbackOf(url, QStringLiteral("rt"), QString()).adjusted(QUrl::RemoveQuery)));
        m_callbackAnswers.append(browse(callbackOf(url, QStringLiteral("rt"), QStringLiteral("v123"))));
    });
    QSignalSpy succeeded(m_client.get(), &O0BaseAuth::linkingSucceeded);
    m_client->link();
    QVERIFY(succeeded.wait(5000));
    QCOMPARE(m_callbackAnswers.size(), 3);
    QCOMPARE(m_callbackAnswers.at(0).status, 404);
    QCOMPARE(m_callbackAnswers.at(1).status, 404);
    QCOMPARE(m_callbackAnswers.at(2).status, 200);
}

void tst_OAuthFlow::secondCallbackFindsNoListener()
{
    answerBrowserWith(QString(), QStringLiteral("v123"));
    QSignalSpy succeeded(m_client.get(), &O0BaseAuth::linkingSucceeded);
    m_client->link();
    QVERIFY(succeeded.wait(5000));
    const PageAnswer again = browse(callbackOf(m_authorizeUrl, QStringLiteral("rt"), QStringLiteral("v123")));
    QCOMPARE(again.error, QNetworkReply::ConnectionRefusedError);
    QCOMPARE(m_service->order.size(), 2);
}

void tst_OAuthFlow::tokenCredentialFailures_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("verifier");
    QTest::newRow("no secret in reply") << QByteArray("oauth_token=T&userID=1") << QStringLiteral("v123");
    QTest::newRow("verifier rejected") << QByteArray() << QStringLiteral("wrong");
}

void tst_OAuthFlow::tokenCredentialFailures()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, verifier);
    if (!reply.isEmpty())
        m_service->accessReply = reply;
    answerBrowserWith(QString(), verifier);
    QSignalSpy failed(m_client.get(), &O0BaseAuth::linkingFailed);
    QSignalSpy succeeded(m_client.get(), &O0BaseAuth::linkingSucceeded);
    m_client->link();
    QVERIFY(failed.wait(5000));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(failed.count(), 1);
    QCOMPARE(succeeded.count(), 0);
    QVERIFY(!m_client->linked());
    QCOMPARE(m_service->order.size(), 2);
    QCOMPARE(m_service->badSignatures, 0);
}

void tst_OAuthFlow::onlyTokenAndSecretLeaveNoExtraTokens()
{
    m_client->setExtraTokens({{"stale", "1"}});
    m_service->accessReply = "oauth_token=T&oauth_token_secret=KEY";
    answerBrowserWith(QString(), QStringLiteral("v123"));
    QSignalSpy succeeded(m_client.get(), &O0BaseAuth::linkingSucceeded);
    m_client->link();
    QVERIFY(succeeded.wait(5000));
    QVERIFY(m_client->extraTokens().isEmpty());
    QVERIFY(m_client->linked());
}

void tst_OAuthFlow::waitForTheCallbackEnds()
{
    m_client->replyServer()->setWaitMs(50);
    QSignalSpy browser(m_client.get(), &O0BaseAuth::openBrowser);
    QSignalSpy closed(m_client.get(), &O0BaseAuth::closeBrowser);
    QSignalSpy failed(m_client.get(), &O0BaseAuth::linkingFailed);
    m_client->link();
    QVERIFY(failed.wait(5000));
    QCOMPARE(browser.count(), 1);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!m_client->replyServer()->isListening());
}

void tst_OAuthFlow::refusesUnsafeSetUps_data()
{
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QUrl>("accessUrl");
    QTest::newRow("no client secret") << QString() << QUrl();
    QTest::newRow("plain http to another host") << QStringLiteral("cs") << QUrl("http://example.com/oauth/access");
}

void tst_OAuthFlow::refusesUnsafeSetUps()
{
    QFETCH(QString, secret);
    QFETCH(QUrl, accessUrl);
    m_client->setClientSecret(secret);
    if (!accessUrl.isEmpty())
        m_client->setAccessTokenUrl(accessUrl);
    QSignalSpy failed(m_client.get(), &O0BaseAuth::linkingFailed);
    m_client->link();
    QCOMPARE(failed.count(), 1);
    QVERIFY(!m_client->replyServer()->isListening());
    QVERIFY(m_service->order.isEmpty());
}

void tst_OAuthFlow::unlinkReportsSuccessUnlinked()
{
    m_client->setLinked(true);
    m_client->setToken(QStringLiteral("T"));
    m_client->setExtraTokens({{"userID", "1"}});
    QSignalSpy succeeded(m_client.get(), &O0BaseAuth::linkingSucceeded);
    m_client->unlink();
    QCOMPARE(succeeded.count(), 1);
    QVERIFY(!m_client->linked());
    QVERIFY(m_client->token().isEmpty());
    QVERIFY(m_client->extraTokens().isEmpty());
}

void tst_OAuthFlow::serviceClientTakesTheInstallationsCredentials()
{
    using Orvan::OrvanBase::ReferenceServiceClient;
    ReferenceServiceClient::clear();
    {
        O1Zotero client;
        client.setTokenStore(new MemoryStore);
        QCOMPARE(client.requestTokenUrl(), QUrl("https://www.zotero.org/oauth/request"));
        QCOMPARE(client.authorizeUrl(), QUrl("https://www.zotero.org/oauth/authorize"));
        QCOMPARE(client.accessTokenUrl(), QUrl("https://www.zotero.org/oauth/access"));
        // Not configured: linking fails before anything is sent or listened for.
        QSignalSpy failed(&client, &O0BaseAuth::linkingFailed);
        client.link();
        QCOMPARE(failed.count(), 1);
        QVERIFY(!client.replyServer()->isListening());
    }
    ReferenceServiceClient::setCredentials(QStringLiteral("key1"), QStringLiteral("secret1"));
    O1Zotero configured;
    QCOMPARE(configured.clientId(), QStringLiteral("key1"));
    QCOMPARE(configured.clientSecret(), QStringLiteral("secret1"));
    ReferenceServiceClient::clear();
}

void tst_OAuthFlow::serviceAddressesComeFromTheInstallation_data()
{
    QTest::addColumn<QString>("web");
    QTest::addColumn<QString>("api");
    QTest::addColumn<QUrl>("requestUrl");
    QTest::addColumn<QUrl>("apiBase");
    const QUrl ownRequest("https://www.zotero.org/oauth/request");
    const QUrl ownApi("https://api.zotero.org");
    QTest::newRow("unset") << QString() << QString() << ownRequest << ownApi;
    QTest::newRow("self-hosted") << "https://library.example.org/web/" << " https://library.example.org:8443/api"
                                 << QUrl("https://library.example.org/web/oauth/request")
                                 << QUrl("https://library.example.org:8443/api");
    QTest::newRow("this machine") << "http://127.0.0.1:8081" << "http://127.0.0.1:8082/"
                                  << QUrl("http://127.0.0.1:8081/oauth/request") << QUrl("http://127.0.0.1:8082/");
    // Not web addresses with a host: the service's own is used.
    QTest::newRow("other scheme") << "ftp://library.example.org" << "file:///tmp/api" << ownRequest << ownApi;
    QTest::newRow("no address") << "library" << "https://" << ownRequest << ownApi;
    QTest::newRow("with a password") << "https://me:secret@library.example.org" << "https://library.example.org?x=1"
                                     << ownRequest << ownApi;
}

void tst_OAuthFlow::serviceAddressesComeFromTheInstallation()
{
    QFETCH(QString, web);
    QFETCH(QString, api);
    QFETCH(QUrl, requestUrl);
    QFETCH(QUrl, apiBase);
    using Orvan::OrvanBase::ReferenceServiceClient;
    QSettings store(m_sandbox->path() + QStringLiteral("/service.ini"), QSettings::IniFormat);
    store.clear();
    if (!web.isNull())
        store.setValue(QLatin1String(ReferenceServiceClient::WebAddressSetting), web);
    if (!api.isNull())
        store.setValue(QLatin1String(ReferenceServiceClient::ApiAddressSetting), api);
    ReferenceServiceClient::loadFrom(&store);
    {
        O1Zotero client;
        QCOMPARE(client.requestTokenUrl(), requestUrl);
        QCOMPARE(O1Zotero::apiBase(), apiBase);
    }
    // What a test sets holds over the installation's addresses; cleared, the service's own.
    O1Zotero::setServiceBases(m_service->url(QStringLiteral("/")), m_service->url(QStringLiteral("/")));
    QCOMPARE(O1Zotero::apiBase(), m_service->url(QStringLiteral("/")));
    O1Zotero::setServiceBases(QUrl(), QUrl());
    ReferenceServiceClient::loadFrom(nullptr);
    QCOMPARE(O1Zotero::apiBase(), QUrl("https://api.zotero.org"));
}

TW_TEST_GUILESS_MAIN(tst_OAuthFlow)
#include "tst_oauthflow.moc"
