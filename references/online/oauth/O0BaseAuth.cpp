/*
 * Keeps the link flag, tokens and extra tokens of an OAuth client in a store, from which each
 * getter reads afresh. The keys contain the client id, so the client id and the store have to be
 * set before these values are read or written. Setters write first and signal afterwards, so a
 * slot that reads back finds the new value.
 */
#include "references/online/oauth/O0BaseAuth.h"

#include "references/online/oauth/O0SettingsStore.h"
#include "references/online/oauth/OnlineLogging.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

O0BaseAuth::O0BaseAuth(QObject *parent)
    : QObject(parent)
    , m_store(new O0SettingsStore(QLatin1String(DefaultStoreKey), this))
{
}

O0BaseAuth::~O0BaseAuth() = default;

QString O0BaseAuth::storeKey(const char *prefix) const
{
    // With client id "abc" the link flag is stored under "linked.abc", so clients with different
    // ids can share a store.
    return QLatin1String(prefix) + m_clientId;
}

bool O0BaseAuth::linked()
{
    // Any text that is not empty means linked; setLinked(false) writes an empty one.
    const bool result = !m_store->readValue(storeKey("linked."), QString()).isEmpty();
    qCDebug(lcOnline) << "O0BaseAuth::linked:" << (result ? "Yes" : "No");
    return result;
}

void O0BaseAuth::setLinked(bool value)
{
    qCDebug(lcOnline) << "O0BaseAuth::setLinked:" << (value ? "true" : "false");
    // Must be read before the write, or a change could no longer be told.
    const bool before = linked();
    m_store->writeValue(storeKey("linked."), value ? QStringLiteral("1") : QString());
    if (before != value)
        emit linkedChanged();
}

QString O0BaseAuth::token()
{
    return m_store->readValue(storeKey("token."), QString());
}

void O0BaseAuth::setToken(const QString &value)
{
    m_store->writeValue(storeKey("token."), value);
    emit tokenChanged();
}

QString O0BaseAuth::tokenSecret()
{
    return m_store->readValue(storeKey("tokensecret."), QString());
}

void O0BaseAuth::setTokenSecret(const QString &value)
{
    m_store->writeValue(storeKey("tokensecret."), value);
    emit tokenSecretChanged();
}

QVariantMap O0BaseAuth::extraTokens()
{
    const QByteArray bytes = QByteArray::fromBase64(m_store->readValue(storeKey("extratokens."), QString()).toLatin1());
    m_extraTokens.clear();
    QDataStream stream(bytes);
    // With nothing stored the stream ends at once, its status is no longer Ok and the result is an
    // empty map.
    stream >> m_extraTokens;
    if (stream.status() != QDataStream::Ok)
        m_extraTokens.clear();
    return m_extraTokens;
}

void O0BaseAuth::setExtraTokens(const QVariantMap &tokens)
{
    m_extraTokens = tokens;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << tokens;
    m_store->writeValue(storeKey("extratokens."), QString::fromLatin1(bytes.toBase64()));
    emit extraTokensChanged();
}

void O0BaseAuth::setClientId(const QString &value)
{
    m_clientId = value;
    emit clientIdChanged();
}

void O0BaseAuth::setClientSecret(const QString &value)
{
    m_clientSecret = value;
    emit clientSecretChanged();
}

void O0BaseAuth::setLocalPort(int value)
{
    qCDebug(lcOnline) << "O0BaseAuth::setLocalPort:" << value;
    m_localPort = quint16(value);
    emit localPortChanged();
}

void O0BaseAuth::setTokenStore(O0AbstractStore *store)
{
    // Setting the current store again must do nothing; going on would schedule the store still in
    // use for deletion.
    if (store && store == m_store)
        return;
    if (m_store)
        m_store->deleteLater();
    if (store) {
        m_store = store;
        // The client takes ownership, and the next call deletes this store.
        m_store->setParent(this);
    } else {
        m_store = new O0SettingsStore(QLatin1String(DefaultStoreKey), this);
    }
}
