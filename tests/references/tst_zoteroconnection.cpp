// An online library account from link to lists: the connection against a fake service on
// 127.0.0.1 that checks the OAuth signatures and serves the web API's JSON, with the user's
// browser played by the test.
#include "framework/app/ReferenceServiceClient.h"
#include "references/online/connection/ZoteroConnectionOAuth.h"
#include "references/online/oauth/O0SettingsStore.h"
#include "references/online/oauth/O1Zotero.h"
#include "tests/references/OAuthTestSupport.h"
#include "tests/references/OnlineBrowser.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::ZoteroMan::ZoteroConnection;
using Orvan::ZoteroMan::ZoteroConnectionOAuth;
using Orvan::ZoteroMan::ZoteroTreeItem;

namespace {

// Builds a list answer of count books with the keys I0 to I(count - 1), each outside any
// collection. A count of 3 gives I0, I1 and I2, so the last key is one below the count, and a
// count of 0 gives an empty array.
QByteArray itemsJson(int count)
{
    QJsonArray items;
    for (int i = 0; i < count; ++i) {
        items.append(QJsonObject{{"key", QStringLiteral("I%1").arg(i)},
                                 {"data", QJsonObject{{"title", QStringLiteral("Item %1").arg(i)},
                                                      {"itemType", "book"},
                                                      {"collections", QJsonArray()}}}});
    }
    return QJsonDocument(items).toJson(QJsonDocument::Compact);
}

} // namespace

// Each test gets its own settings sandbox, fake service and tree root from init(). A test makes a
// connection under m_root, usually lets link() carry it through the browser step, then compares
// signals, state and the requests noted in m_service->order. Qt Test uses one object for the whole
// run, so a member that init() does not renew keeps its content from the test before.
class tst_ZoteroConnection : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void linksInTheBrowserAndReadsTheLists();
    void storedTokensOpenNoBrowser();
    void groupListsFollowTheUsersInOrder();
    void failedListStopsTheRead_data();
    void failedListStopsTheRead();
    void objectAnswerIsKeptAsItIs();
    void longListsAreReadPageByPage();
    void readWithoutALink();
    void linkFailureIsSaidInWords();
    void forgetRemovesTheStoredTokens();
    void secondRefreshDuringAReadIsNotStarted();
    void sameNameAsASiblingGetsASuffix();

private:
    // The number picks the group in the token store, so two connections made with the same number
    // share their tokens. The name holds only until a link succeeds and the service gives the
    // account's own.
    ZoteroConnectionOAuth *makeConnection(int number = 1, const QString &name = QStringLiteral("unknown"));
    // Links the connection through the browser; true when the read after the link ended.
    bool link(ZoteroConnectionOAuth *connection);
    QStringList apiRequests() const;

    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<FakeOAuthServer> m_service;
    std::unique_ptr<ZoteroTreeItem> m_root;
    OnlineBrowser m_browser;
};

void tst_ZoteroConnection::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    QCoreApplication::setOrganizationName(QStringLiteral("Thinkweave Tests"));
    QCoreApplication::setApplicationName(QStringLiteral("zoteroconnection"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.7.1"));
    // The key file lies inside the sandbox, so the sandbox must exist before this path is set and
    // must outlive its use.
    O0SettingsStore::setKeyFilePath(m_sandbox->path() + QStringLiteral("/data/tokenstore.key"));
    Orvan::OrvanBase::ReferenceServiceClient::setCredentials(QStringLiteral("ck"), QStringLiteral("cs"));
    // The service is given the same secret as the client credentials above. With two different
    // secrets the signatures it checks would not match.
    m_service = std::make_unique<FakeOAuthServer>("cs");
    QVERIFY(m_service->isListening());
    // A page is keyed by its path without the query, so one entry answers a list whatever page of
    // it is asked for.
    m_service->pages.insert("/users/123/collections",
                            R"([{"key":"C1","data":{"name":"Reading"}}])");
    m_service->pages.insert("/users/123/items",
                            R"([{"key":"I1","data":{"title":"A Book","itemType":"book","collections":["C1"]}}])");
    m_service->pages.insert("/users/123/groups", "[]");
    // Both groups have empty lists from the start, so a test that sets the group ids 11 and 22
    // reads them without adding pages.
    for (const char *group : {"11", "22"}) {
        m_service->pages.insert(QByteArray("/groups/") + group + "/collections", "[]");
        m_service->pages.insert(QByteArray("/groups/") + group + "/items", "[]");
    }
    // Both addresses lead to the one fake service, so the requests of the link and those of the
    // lists land in one log, in the order they came.
    O1Zotero::setServiceBases(m_service->url(QStringLiteral("/")), m_service->url(QStringLiteral("/")));
    m_browser.opened.clear();
    // Qt now hands http addresses to m_browser instead of the desktop's browser. This holds for
    // the whole process, so cleanup() has to take it back.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_browser, "open");
    m_root = std::make_unique<ZoteroTreeItem>(ZoteroTreeItem::RootItem, QStringLiteral("root"),
                                              static_cast<QObject *>(nullptr));
}

// The tree goes first, so that no connection is left when the service, the credentials and the
// token store are taken away. The sandbox goes last because the key file path points into it until
// the line before.
void tst_ZoteroConnection::cleanup()
{
    m_root.reset();
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    O1Zotero::setServiceBases(QUrl(), QUrl());
    Orvan::OrvanBase::ReferenceServiceClient::clear();
    m_service.reset();
    O0SettingsStore::setKeyFilePath(QString());
    m_sandbox.reset();
}

ZoteroConnectionOAuth *tst_ZoteroConnection::makeConnection(int number, const QString &name)
{
    return new ZoteroConnectionOAuth(m_root.get(), number, name);
}

// The result says only that the refresh ended, not that it succeeded; success is the second
// argument of refreshEnded, which callers check for themselves or read from the state.
bool tst_ZoteroConnection::link(ZoteroConnectionOAuth *connection)
{
    QSignalSpy ended(connection, &ZoteroConnection::refreshEnded);
    connection->refresh(nullptr);
    // A connection with stored tokens ends its refresh before refresh() returns. Waiting then
    // would look for a second signal and run into the ten seconds, so the spy is asked first.
    return !ended.isEmpty() || ended.wait(10000);
}

// Keeps the GET requests only, which leaves out the POSTs of the link, and cuts each down to its
// path: "GET /users/123/items?start=0" becomes "/users/123/items". A list read in two pages
// therefore appears twice.
QStringList tst_ZoteroConnection::apiRequests() const
{
    QStringList result;
    for (const QString &request : m_service->order) {
        if (request.startsWith(QLatin1String("GET ")))
            result.append(request.mid(4).section(QLatin1Char('?'), 0, 0));
    }
    return result;
}

void tst_ZoteroConnection::linksInTheBrowserAndReadsTheLists()
{
    ZoteroConnectionOAuth *connection = makeConnection();
    QCOMPARE(connection->state(), int(ZoteroConnection::Initialized));
    QCOMPARE(connection->stateText(), QStringLiteral("Initialized"));
    // These spies stand beside the one inside link(), because that one is gone when link() returns
    // and the arguments are compared afterwards.
    QSignalSpy ended(connection, &ZoteroConnection::refreshEnded);
    QSignalSpy read(connection, &ZoteroConnection::readDataEnded);
    QVERIFY(link(connection));

    QCOMPARE(m_browser.opened.size(), 1);
    QCOMPARE(m_browser.opened.first().path(), QStringLiteral("/oauth/authorize"));
    // The arguments are the connection's number and whether it went well.
    QCOMPARE(ended.first(), (QVariantList{1, true}));
    QCOMPARE(read.first(), (QVariantList{1, true}));
    QCOMPARE(connection->state(), int(ZoteroConnection::DataRead));
    QCOMPARE(connection->stateText(), QStringLiteral("Data Read"));
    QCOMPARE(connection->lastError(), QString());
    QCOMPARE(connection->userId(), QStringLiteral("123"));
    // The connection was made as "unknown"; the name the service gives with the link has replaced
    // it, in the title too.
    QCOMPARE(connection->name(), QStringLiteral("alice"));
    QCOMPARE(connection->title(), QStringLiteral("alice"));
    QCOMPARE(connection->collections().array().first().toObject().value("key").toString(), QStringLiteral("C1"));
    QCOMPARE(connection->items().array().size(), 1);
    QVERIFY(connection->groups().isArray());
    QCOMPARE(m_service->badSignatures, 0);
    QCOMPARE(apiRequests(),
             (QStringList{"/users/123/collections", "/users/123/items", "/users/123/groups"}));
    // The API key is the token secret; it travels in a header, never in an address.
    QCOMPARE(m_service->apiKeys, (QList<QByteArray>{"KEY", "KEY", "KEY"}));
    // Runs over the whole log, the requests of the link included, not only the three list reads.
    for (const QString &request : qAsConst(m_service->order))
        QVERIFY2(!request.contains(QLatin1String("KEY")) && !request.contains(QLatin1String("key=")),
                 qPrintable(request));
}

void tst_ZoteroConnection::storedTokensOpenNoBrowser()
{
    QVERIFY(link(makeConnection(2)));
    QCOMPARE(m_browser.opened.size(), 1);
    // Drops the first connection, so that only the token store can carry the link over to the next
    // one. The log is emptied too, and from here on shows the second run alone.
    m_root->clear();
    m_service->order.clear();

    // A later run: a new connection of the same number finds the tokens in the store.
    ZoteroConnectionOAuth *again = makeConnection(2);
    QSignalSpy ended(again, &ZoteroConnection::refreshEnded);
    again->refresh(nullptr);
    // There is no wait here on purpose: with the tokens at hand, refresh() has read all three
    // lists by the time it returns.
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended.first(), (QVariantList{2, true}));
    QCOMPARE(m_browser.opened.size(), 1);
    QCOMPARE(again->name(), QStringLiteral("alice"));
    QCOMPARE(again->state(), int(ZoteroConnection::DataRead));
    QCOMPARE(apiRequests().size(), 3);
    // A POST would mean that tokens were asked for again.
    QCOMPARE(m_service->order.filter(QStringLiteral("POST")), QStringList());
}

void tst_ZoteroConnection::groupListsFollowTheUsersInOrder()
{
    ZoteroConnectionOAuth *connection = makeConnection();
    QVERIFY(link(connection));
    m_service->order.clear();
    // The ids are set by hand, since the service's own groups list is empty here. The read then
    // takes the user's three lists first and after them collections and items for each group, 3 +
    // 2 * 2 = 7 requests.
    connection->setGroupIds({"11", "22"});
    connection->readZoteroData();
    QCOMPARE(connection->state(), int(ZoteroConnection::DataRead));
    QCOMPARE(apiRequests(), (QStringList{"/users/123/collections", "/users/123/items", "/users/123/groups",
                                         "/groups/11/collections", "/groups/11/items", "/groups/22/collections",
                                         "/groups/22/items"}));
    QCOMPARE(connection->groupCollections().keys(), (QStringList{"11", "22"}));
    QCOMPARE(connection->groupItems().keys(), (QStringList{"11", "22"}));
}

void tst_ZoteroConnection::failedListStopsTheRead_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // Holds only the start of the message, because the rest depends on the network or parser
    // error.
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("requested");

    // The order in which the lists are read. A row expects the requests up to and including the
    // failing list: mid(0, 1) is collections alone, mid(0, 2) adds items.
    const QStringList all{"/users/123/collections", "/users/123/items", "/users/123/groups"};
    QTest::newRow("collections refused") << QByteArray("/users/123/collections") << 500 << QByteArray("[]")
                                         << QStringLiteral("Failed to read collections data (error ") << QStringList(all.mid(0, 1));
    QTest::newRow("items refused") << QByteArray("/users/123/items") << 403 << QByteArray("[]")
                                   << QStringLiteral("Failed to read items data (error ") << QStringList(all.mid(0, 2));
    // The status is good and only the body is wrong, so this row reaches the parser. Groups come
    // last, so all three requests have gone out by then.
    QTest::newRow("groups not JSON") << QByteArray("/users/123/groups") << 200 << QByteArray("<html>")
                                     << QStringLiteral("Zotero JSON data could not be parsed, because ") << all;
}

void tst_ZoteroConnection::failedListStopsTheRead()
{
    QFETCH(QByteArray, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, error);
    QFETCH(QStringList, requested);

    ZoteroConnectionOAuth *connection = makeConnection();
    // The link and its first read meet good pages. That gives the connection lists to keep, and
    // the failure set up below hits a later refresh.
    QVERIFY(link(connection));
    m_service->order.clear();
    m_service->pageStatus.insert(path, status);
    m_service->pages.insert(path, body);
    // Made after the link, so the first entry of each spy belongs to the failing refresh.
    QSignalSpy read(connection, &ZoteroConnection::readDataEnded);
    QSignalSpy treeEnded(connection, &ZoteroTreeItem::endTreeChange);
    QSignalSpy refreshEnded(connection, &ZoteroConnection::refreshEnded);
    connection->refresh(nullptr);

    QCOMPARE(connection->state(), int(ZoteroConnection::Error));
    QCOMPARE(connection->stateText(), QStringLiteral("Error"));
    QVERIFY2(connection->lastError().startsWith(error), qPrintable(connection->lastError()));
    QVERIFY(!connection->lastError().contains(QLatin1String("KEY")));
    QCOMPARE(apiRequests(), requested);
    // The lists of the last good read are kept whole.
    QCOMPARE(connection->collections().array().size(), 1);
    QCOMPARE(connection->items().array().first().toObject().value("key").toString(), QStringLiteral("I1"));
    QVERIFY(connection->groups().isArray());
    QCOMPARE(read.first(), (QVariantList{1, false}));
    // The tree change is closed on the failing path as well; whoever follows these signals relies
    // on an end for each begin.
    QVERIFY(!treeEnded.isEmpty());
    // A linked refresh ends well whatever the read gave; the state tells the rest.
    QCOMPARE(refreshEnded.first(), (QVariantList{1, true}));
}

// An answer that is valid JSON but an object instead of an array does not count as a failed read.
// The document is stored unchanged, so users of collections() must ask which of the two it is.
void tst_ZoteroConnection::objectAnswerIsKeptAsItIs()
{
    m_service->pages.insert("/users/123/collections", R"({"message":"odd"})");
    ZoteroConnectionOAuth *connection = makeConnection();
    QVERIFY(link(connection));
    QCOMPARE(connection->state(), int(ZoteroConnection::DataRead));
    QVERIFY(connection->collections().isObject());
    QCOMPARE(connection->collections().object().value("message").toString(), QStringLiteral("odd"));
}

void tst_ZoteroConnection::longListsAreReadPageByPage()
{
    // Fifty more than one page holds, so the list needs a second request. The keys run from I0 to
    // I(PageSize + 49), and finding the last one at the end shows that the pages were joined in
    // order.
    m_service->pages.insert("/users/123/items", itemsJson(ZoteroConnectionOAuth::PageSize + 50));
    ZoteroConnectionOAuth *connection = makeConnection();
    QVERIFY(link(connection));
    QCOMPARE(connection->items().array().size(), ZoteroConnectionOAuth::PageSize + 50);
    QCOMPARE(connection->items().array().last().toObject().value("key").toString(),
             QStringLiteral("I%1").arg(ZoteroConnectionOAuth::PageSize + 49));
    const QStringList itemRequests = m_service->order.filter(QStringLiteral("/users/123/items"));
    QCOMPARE(itemRequests.size(), 2);
    QVERIFY(itemRequests.at(0).contains(QLatin1String("start=0")));
    // The second page starts at the index just after the first: items 0 to PageSize - 1 are
    // already there.
    QVERIFY(itemRequests.at(1).contains(QStringLiteral("start=%1").arg(ZoteroConnectionOAuth::PageSize)));
}

void tst_ZoteroConnection::readWithoutALink()
{
    ZoteroConnectionOAuth *connection = makeConnection();
    QSignalSpy read(connection, &ZoteroConnection::readDataEnded);
    QSignalSpy begun(connection, &ZoteroTreeItem::beginTreeChange);
    QSignalSpy ended(connection, &ZoteroTreeItem::endTreeChange);
    // Called directly, without the refresh() that would link first. The read must fail by itself,
    // send nothing, and still give one begin and one end of the tree change.
    connection->readZoteroData();
    QCOMPARE(connection->state(), int(ZoteroConnection::Error));
    QCOMPARE(connection->lastError(), QStringLiteral("Not Connected"));
    QCOMPARE(read.first(), (QVariantList{1, false}));
    QCOMPARE(begun.size(), 1);
    QCOMPARE(ended.size(), 1);
    QVERIFY(m_service->order.isEmpty());
}

void tst_ZoteroConnection::linkFailureIsSaidInWords()
{
    Orvan::OrvanBase::ReferenceServiceClient::clear();
    ZoteroConnectionOAuth *connection = makeConnection();
    QSignalSpy connectEnded(connection, &ZoteroConnection::connectEnded);
    QSignalSpy ended(connection, &ZoteroConnection::refreshEnded);
    connection->refresh(nullptr);
    // The failure may come at once or through the event loop, so both are allowed for.
    QVERIFY(!ended.isEmpty() || ended.wait(5000));
    QCOMPARE(ended.first(), (QVariantList{1, false}));
    QCOMPARE(connectEnded.first(), (QVariantList{1, false}));
    QCOMPARE(connection->state(), int(ZoteroConnection::Error));
    QVERIFY(connection->lastError().contains(QLatin1String("no client key")));
    QVERIFY(m_browser.opened.isEmpty());
    QVERIFY(m_service->order.isEmpty());

    // The service refusing the link.
    Orvan::OrvanBase::ReferenceServiceClient::setCredentials(QStringLiteral("ck"), QStringLiteral("cs"));
    m_service->requestStatus = 401;
    // Emptied so that first() below is the second attempt. The same connection is used again:
    // after a failed link it has to accept a new refresh.
    ended.clear();
    connection->refresh(nullptr);
    QVERIFY(!ended.isEmpty() || ended.wait(5000));
    QCOMPARE(ended.first(), (QVariantList{1, false}));
    QCOMPARE(connection->lastError(), QStringLiteral("Linking the Zotero account failed."));
}

void tst_ZoteroConnection::forgetRemovesTheStoredTokens()
{
    ZoteroConnectionOAuth *connection = makeConnection(3);
    QVERIFY(link(connection));
    QSignalSpy ended(connection, &ZoteroConnection::refreshEnded);
    connection->forget();
    // What was read for the account goes together with its tokens.
    QVERIFY(connection->children().isEmpty());
    // Unlinking is no refresh of its own.
    QVERIFY(ended.isEmpty());
    delete connection;

    // A store of the test's own, opened on the same settings and key file, so it sees what is
    // really kept and not what the connection remembers.
    O0SettingsStore store{QLatin1String(O0BaseAuth::DefaultStoreKey)};
    store.setGroupKey(ZoteroConnectionOAuth::tokenGroup(3));
    // The group is made of the first two parts of the application version set in init() and the
    // account's number: 2.7.1 and 3 give "2.7/ZoteroOAuthKeys/3".
    QCOMPARE(ZoteroConnectionOAuth::tokenGroup(3), QStringLiteral("2.7/ZoteroOAuthKeys/3"));
    QCOMPARE(store.readValue(QStringLiteral("tokensecret.ck")), QString());

    // A new account under the same number goes through the browser again.
    QVERIFY(link(makeConnection(3)));
    // Once for the link before forget() and once for the link after it.
    QCOMPARE(m_browser.opened.size(), 2);
}

void tst_ZoteroConnection::secondRefreshDuringAReadIsNotStarted()
{
    ZoteroConnectionOAuth *connection = makeConnection();
    QVERIFY(link(connection));
    int nested = 0;
    QSignalSpy started(connection, &ZoteroConnection::refreshStarted);
    // Calls refresh() from inside a running read. Were it let through, it would start another
    // read, which would call this again; the counts of one below show that the inner call returned
    // without starting anything.
    connect(connection, &ZoteroConnection::readDataStarted, this, [connection, &nested] {
        ++nested;
        connection->refresh(nullptr);
    });
    connection->refresh(nullptr);
    QCOMPARE(nested, 1);
    QCOMPARE(started.size(), 1);
    QCOMPARE(connection->state(), int(ZoteroConnection::DataRead));
}

void tst_ZoteroConnection::sameNameAsASiblingGetsASuffix()
{
    makeConnection(1, QStringLiteral("unknown"));
    ZoteroConnectionOAuth *second = makeConnection(2, QStringLiteral("unknown"));
    // The name is made unique among siblings with a suffix counted from 0, while the title shown
    // to the user stays as given.
    QCOMPARE(second->name(), QStringLiteral("unknown (0)"));
    QCOMPARE(second->title(), QStringLiteral("unknown"));
}

// The class has Q_OBJECT and is defined in a .cpp, so its moc file has to be included here, after
// the class.
TW_TEST_MAIN(tst_ZoteroConnection)
#include "tst_zoteroconnection.moc"
