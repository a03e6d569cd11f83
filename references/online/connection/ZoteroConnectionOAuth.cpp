/*
 * Links one account through the browser and reads its lists page by page into JSON documents. A
 * refresh reads at once when the client is linked; otherwise it starts a link, and the success
 * slot takes the user id from the extra tokens and then reads. Failures are passed on through the
 * shared state and error text, not through return values. Signals and downloads can run code that
 * deletes the connection, so a guarded pointer is checked after them before members are used
 * again. The read mode and the current group id decide which address the next request gets.
 */
#include "references/online/connection/ZoteroConnectionOAuth.h"

#include "core/Settings.h"
#include "core/VersionId.h"
#include "framework/app/ReferenceServiceClient.h"
#include "framework/net/UrlDownload.h"
#include "references/online/oauth/O0SettingsStore.h"
#include "references/online/oauth/O1Zotero.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSettings>
#include <QUrlQuery>
#include <QVariant>
#include <QWidget>

namespace Orvan {
namespace ZoteroMan {

namespace {

// Ids go into the request path: only the digits the service gives out are taken.
bool isPlainId(const QString &id)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,20}$"));
    return digits.match(id).hasMatch();
}

} // namespace

ZoteroConnectionOAuth::ZoteroConnectionOAuth(ZoteroTreeItem *parentItem, int number, const QString &name)
    : ZoteroConnection(parentItem, number)
    , m_number(number)
{
    if (!name.isEmpty()) {
        setName(name);
        setTitle(name);
    }
}

ZoteroConnectionOAuth::~ZoteroConnectionOAuth() = default;

QString ZoteroConnectionOAuth::stateText() const
{
    switch (m_state) {
    case Initialized:
        return tr("Initialized");
    case Connecting:
        return tr("Connecting");
    case Connected:
        return tr("Connected");
    case ReadingData:
        return tr("Reading Data");
    case DataRead:
        return tr("Data Read");
    case Error:
        return tr("Error");
    default:
        return tr("Unknown");
    }
}

QString ZoteroConnectionOAuth::tokenGroup(int number)
{
    // With program version 3.2 and number 1 this gives "3.2/ZoteroOAuthKeys/1", so a program with
    // another major or minor version looks in a different group and does not find these tokens.
    const Util::VersionId version(QCoreApplication::applicationVersion());
    return QStringLiteral("%1.%2/ZoteroOAuthKeys/%3").arg(version.major()).arg(version.minor()).arg(number);
}

// Only records the failure; the caller has to send the matching end signal.
void ZoteroConnectionOAuth::fail(const QString &text)
{
    m_state = Error;
    m_lastError = text;
}

// --- linking

void ZoteroConnectionOAuth::refresh(QWidget *widget)
{
    // A refresh while this connection's lists are being read would delete the items the
    // read is building on; it is not started.
    if (isBusy())
        return;
    // Kept as the parent for the downloads. It is a guarded pointer, so it turns null if the
    // widget goes away before a later page is fetched.
    m_dialogParent = widget;
    emit refreshStarted(m_number);
    if (m_client && m_client->linked()) {
        // The base version is named on purpose: this class's own clear() would unlink the account
        // and remove its tokens.
        ZoteroTreeItem::clear();
        QPointer<ZoteroConnectionOAuth> self(this);
        readZoteroData();
        if (self)
            emit refreshEnded(m_number, true);
        return;
    }
    // No refreshEnded here: it follows from the slot that receives the outcome of the link.
    handleConnect();
}

void ZoteroConnectionOAuth::handleConnect()
{
    if (isBusy())
        return;
    m_state = Connecting;
    m_lastError.clear();
    emit connectStarted(m_number);
    if (m_client && m_client->linked())
        return;
    if (!m_client)
        m_client = new O1Zotero(this);
    // The new link may be for another account, so the ids of the last one are dropped. The user id
    // comes back in onLinkingSucceeded().
    m_userId.clear();
    m_groupIds.clear();

    m_client->setClientId(OrvanBase::ReferenceServiceClient::clientKey());
    m_client->setClientSecret(OrvanBase::ReferenceServiceClient::clientSecret());
    // The reply server listens on the loopback address only; it takes another port when
    // this one is in use, and the callback names the port it has.
    m_client->setLocalPort(8080);
    m_client->setCallbackUrl(QStringLiteral("http://127.0.0.1:%1/"));

    // Unique, so that each link outcome reaches the slots once however often this runs.
    connect(m_client, &O0BaseAuth::linkedChanged, this, &ZoteroConnectionOAuth::onLinkedChanged, Qt::UniqueConnection);
    connect(m_client, &O0BaseAuth::linkingFailed, this, &ZoteroConnectionOAuth::onLinkingFailed, Qt::UniqueConnection);
    connect(m_client, &O0BaseAuth::linkingSucceeded, this, &ZoteroConnectionOAuth::onLinkingSucceeded,
            Qt::UniqueConnection);
    connect(m_client, &O0BaseAuth::openBrowser, this, &ZoteroConnectionOAuth::onOpenBrowser, Qt::UniqueConnection);
    connect(m_client, &O0BaseAuth::closeBrowser, this, &ZoteroConnectionOAuth::onCloseBrowser, Qt::UniqueConnection);

    // The store has to be in place before link(), so that the tokens of this link land in the
    // group of this connection number. It is created without a parent because setTokenStore()
    // makes the client its owner.
    auto *store = new O0SettingsStore(QLatin1String(O0BaseAuth::DefaultStoreKey));
    store->setGroupKey(tokenGroup(m_number));
    m_client->setTokenStore(store);
    m_client->link();
}

void ZoteroConnectionOAuth::onOpenBrowser(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

// Sends both end signals, since a link begun by refresh() has left its refreshStarted without an
// end.
void ZoteroConnectionOAuth::onLinkingFailed()
{
    m_state = Error;
    // Said in words, so that the panel can tell the user what went wrong.
    if (!OrvanBase::ReferenceServiceClient::isConfigured())
        m_lastError = tr("This installation has no client key for Zotero, so no account can be linked.");
    else
        m_lastError = tr("Linking the Zotero account failed.");
    emit connectEnded(m_number, false);
    emit refreshEnded(m_number, false);
}

void ZoteroConnectionOAuth::onLinkingSucceeded()
{
    m_state = Connected;
    QPointer<ZoteroConnectionOAuth> self(this);
    emit connectEnded(m_number, true);
    if (!self || !m_client)
        return;
    const QVariantMap extra = m_client->extraTokens();
    const QString userName = extra.value(QStringLiteral("username")).toString();
    if (!userName.isEmpty())
        setName(userName);
    const QString user = extra.value(QStringLiteral("userID")).toString();
    // An id that fails the check is treated like a missing one. It must be set before the read,
    // which refuses an empty user id and puts it into the request path.
    m_userId = isPlainId(user) ? user : QString();
    if (!m_userId.isEmpty()) {
        readZoteroData();
        if (self)
            emit refreshEnded(m_number, true);
        return;
    }
    fail(tr("Zotero link succeeded, but no UserID found."));
    emit refreshEnded(m_number, false);
}

// --- reading

QUrl ZoteroConnectionOAuth::listUrl(const QString &what) const
{
    // For user 42 and "items" the path is "/users/42/items" in read mode 0; for group 7 it is
    // "/groups/7/items" in mode 1. Another mode gives an empty address, which fetch() reports as
    // an error.
    QString path;
    if (m_readMode == 0)
        path = QStringLiteral("/users/%1/%2").arg(m_userId, what);
    else if (m_readMode == 1)
        path = QStringLiteral("/groups/%1/%2").arg(m_currentGroupId, what);
    else
        return QUrl();
    QUrl url = O1Zotero::apiBase();
    // The trailing slash of the base path is cut because the added path begins with one: "/"
    // becomes empty, and no double slash arises.
    url.setPath(url.path(QUrl::FullyDecoded).remove(QRegularExpression(QStringLiteral("/$"))) + path);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("json"));
    query.addQueryItem(QStringLiteral("v"), QStringLiteral("3"));
    url.setQuery(query);
    return url;
}

// On failure the result is a null document and the state is Error. Callers check the state after
// each call, and before that whether the connection still exists.
QJsonDocument ZoteroConnectionOAuth::fetch(const QString &what)
{
    const QUrl base = listUrl(what);
    const QString key = m_client ? m_client->tokenSecret() : QString();
    // The key goes only to the service over https (or to this machine).
    if (base.isEmpty() || key.isEmpty() || !O1::isAllowedEndpoint(base)) {
        fail(tr("Failed to read %1 data (error %2)").arg(what, tr("no secure address for the request")));
        return QJsonDocument();
    }
    const QList<QPair<QByteArray, QByteArray>> headers{{"Zotero-API-Key", key.toUtf8()},
                                                       {"Zotero-API-Version", "3"}};
    QPointer<ZoteroConnectionOAuth> self(this);
    QJsonArray all;
    // A list of 250 entries takes three requests, starting at 0, 100 and 200; the last brings 50
    // and ends the loop. With exactly 200 entries the third request brings an empty list, because
    // only a page that is not full marks the end. The limit is 1000 full pages, that is 100000
    // entries.
    for (int page = 0; page < MaxPages; ++page) {
        // Each page starts again from the base address, so limit and start appear once in the
        // query.
        QUrl url = base;
        QUrlQuery query(url);
        query.addQueryItem(QStringLiteral("limit"), QString::number(PageSize));
        query.addQueryItem(QStringLiteral("start"), QString::number(page * PageSize));
        url.setQuery(query);
        bool ok = false;
        QString errorText;
        const QByteArray body = UIUtil::downloadUrl(url, m_dialogParent.data(), &ok, &errorText, QString(), headers);
        if (!self)
            return QJsonDocument();
        if (!ok) {
            fail(tr("Failed to read %1 data (error %2)").arg(what, errorText));
            return QJsonDocument();
        }
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(body, &error);
        if (error.error != QJsonParseError::NoError) {
            fail(tr("Zotero JSON data could not be parsed, because %1").arg(error.errorString()));
            return QJsonDocument();
        }
        // Anything but a list is the whole answer, as the service gave it.
        if (!document.isArray())
            return page == 0 ? document : QJsonDocument(all);
        const QJsonArray entries = document.array();
        for (const QJsonValue &entry : entries)
            all.append(entry);
        if (entries.size() < PageSize)
            return QJsonDocument(all);
    }
    fail(tr("Failed to read %1 data (error %2)").arg(what, tr("the list is too long")));
    return QJsonDocument();
}

void ZoteroConnectionOAuth::readZoteroData()
{
    if (isBusy())
        return;
    QPointer<ZoteroConnectionOAuth> self(this);
    // Raised before the first signal, so that a slot calling refresh(), handleConnect() or
    // readZoteroData() returns at once instead of starting a second read.
    ++m_busy;
    emit beginTreeChange(this);
    m_readMode = 0;
    m_state = ReadingData;
    m_lastError.clear();
    emit readDataStarted(m_number);

    // Reads the user's three lists, then two lists for each group, and stops at the first failure.
    // False can also mean that the connection was deleted; self is captured by reference so that
    // this is noticed inside.
    const auto read = [this, &self]() -> bool {
        if (!m_client) {
            fail(tr("Not Connected"));
            return false;
        }
        if (!m_client->linked() || m_userId.isEmpty()) {
            fail(m_client->linked() ? tr("Connected, but no UserId") : tr("Not Connected (connection failed)"));
            return false;
        }
        for (QJsonDocument *list : {&m_collections, &m_items, &m_groups}) {
            const QString what = list == &m_collections ? QStringLiteral("collections")
                                 : list == &m_items     ? QStringLiteral("items")
                                                        : QStringLiteral("groups");
            // Held in a local first, because list points into this object and may be written only
            // after self has been checked.
            const QJsonDocument document = fetch(what);
            if (!self)
                return false;
            *list = document;
            if (m_state == Error)
                return false;
        }
        if (m_groupIds.isEmpty())
            return true;
        m_readMode = 1;
        for (const QString &id : qAsConst(m_groupIds)) {
            // The group ids arrive through setGroupIds() without a check, so they are checked here
            // before one goes into a path.
            if (!isPlainId(id)) {
                fail(tr("Failed to read %1 data (error %2)").arg(QStringLiteral("collections"), tr("bad group id")));
                return false;
            }
            m_currentGroupId = id;
            const QJsonDocument collections = fetch(QStringLiteral("collections"));
            if (!self || m_state == Error)
                return false;
            m_groupCollections.insert(id, collections);
            const QJsonDocument items = fetch(QStringLiteral("items"));
            if (!self || m_state == Error)
                return false;
            m_groupItems.insert(id, items);
        }
        return true;
    };
    // A read that fails halfway leaves the lists of the last good read, so that the tree built
    // from them loses nothing that was there.
    const QJsonDocument collections = m_collections;
    const QJsonDocument items = m_items;
    const QJsonDocument groups = m_groups;
    const QMap<QString, QJsonDocument> groupCollections = m_groupCollections;
    const QMap<QString, QJsonDocument> groupItems = m_groupItems;
    // The copies taken above cost little, since Qt's containers and JSON documents share their
    // data until one side is changed.
    const bool ok = read();
    if (!self)
        return;
    // After a failure the state and error text stay as fail() set them; only the lists are put
    // back.
    if (ok) {
        m_state = DataRead;
    } else {
        m_collections = collections;
        m_items = items;
        m_groups = groups;
        m_groupCollections = groupCollections;
        m_groupItems = groupItems;
    }
    // Lowered before readDataEnded, so that a slot can already start the next read. The end of the
    // tree change comes last, so nodes built directly in a slot of readDataEnded still fall inside
    // it.
    --m_busy;
    emit readDataEnded(m_number, ok);
    if (self)
        emit endTreeChange(this);
}

// --- forgetting

void ZoteroConnectionOAuth::forget()
{
    if (m_client) {
        // Unlinking reports itself as a link success without tokens; that is no refresh.
        disconnect(m_client, nullptr, this, nullptr);
        if (m_client->linked())
            m_client->unlink();
    }
    // The tokens live in the token store's group of this number, whether or not this run
    // ever linked: they are removed there, so a later account under the number starts anew.
    O0SettingsStore store{QLatin1String(O0BaseAuth::DefaultStoreKey)};
    store.setGroupKey(tokenGroup(m_number));
    store.removeGroup();
    // The user settings are also cleared of an entry for this number whose path has no program
    // version.
    if (QSettings *settings = Util::Settings::userSettings())
        settings->remove(QStringLiteral("ZoteroOAuthKeys/%1").arg(m_number));
    // Calling the plain clear() here would lead straight back into forget() without end.
    ZoteroTreeItem::clear();
}

void ZoteroConnectionOAuth::clear()
{
    forget();
}

} // namespace ZoteroMan
} // namespace Orvan
