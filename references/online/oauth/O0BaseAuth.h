#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

class O0AbstractStore;

// What every OAuth flow of the program shares: the client credentials, the reply server's
// port, and the token state, which lives in the token store under keys ending in the client
// id, so that a link survives restarts.
class O0BaseAuth : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool linked READ linked WRITE setLinked NOTIFY linkedChanged)
    Q_PROPERTY(QString token READ token NOTIFY tokenChanged)
    Q_PROPERTY(QString tokenSecret READ tokenSecret NOTIFY tokenSecretChanged)
    Q_PROPERTY(QVariantMap extraTokens READ extraTokens NOTIFY extraTokensChanged)
    Q_PROPERTY(QString clientId READ clientId WRITE setClientId NOTIFY clientIdChanged)
    Q_PROPERTY(QString clientSecret READ clientSecret WRITE setClientSecret NOTIFY clientSecretChanged)
    Q_PROPERTY(int localPort READ localPort WRITE setLocalPort NOTIFY localPortChanged)
public:
    // The key text every store of the program is made with.
    static constexpr const char DefaultStoreKey[] = "90917360";

    explicit O0BaseAuth(QObject *parent = nullptr);
    ~O0BaseAuth() override;

    // Any stored text but the empty one counts as linked.
    bool linked();
    void setLinked(bool value);

    QString token();
    void setToken(const QString &value);
    QString tokenSecret();
    void setTokenSecret(const QString &value);

    QVariantMap extraTokens();
    void setExtraTokens(const QVariantMap &tokens);

    QString clientId() const { return m_clientId; }
    void setClientId(const QString &value);
    QString clientSecret() const { return m_clientSecret; }
    void setClientSecret(const QString &value);

    int localPort() const { return m_localPort; }
    void setLocalPort(int value);

    O0AbstractStore *tokenStore() const { return m_store; }
    // The client owns the store from now on; null gives a new default store.
    void setTokenStore(O0AbstractStore *store);

public slots:
    virtual void link() = 0;
    virtual void unlink() = 0;

signals:
    // The owner is to show the URL in the user's web browser.
    void openBrowser(const QUrl &url);
    // The browser step is over.
    void closeBrowser();
    void linkingSucceeded();
    void linkingFailed();
    void linkedChanged();
    void clientIdChanged();
    void clientSecretChanged();
    void localPortChanged();
    void tokenChanged();
    void tokenSecretChanged();
    void extraTokensChanged();

protected:
    QString storeKey(const char *prefix) const;

    QString m_clientId;
    QString m_clientSecret;
    QString m_requestToken;
    QString m_requestTokenSecret;
    QUrl m_requestTokenUrl;
    QUrl m_authorizeUrl;
    QUrl m_accessTokenUrl;
    quint16 m_localPort = 1965;
    O0AbstractStore *m_store = nullptr;
    QVariantMap m_extraTokens;
};
