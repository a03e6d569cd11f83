#pragma once

#include "references/online/oauth/O0BaseAuth.h"
#include "references/online/oauth/O0RequestParameter.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QNetworkReply>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class O2ReplyServer;

namespace Orvan {
namespace UIUtil {
class DownloadGuard;
}
} // namespace Orvan

// The OAuth 1.0a client (RFC 5849, three-legged flow of a desktop program): temporary
// credentials, the user's browser on the authorisation page, the verifier through the
// loopback reply server, then the token credentials, which go into the token store.
// Requests go only to https endpoints, or to http on this machine's loopback address.
class O1 : public O0BaseAuth
{
    Q_OBJECT
    Q_PROPERTY(QString signatureMethod READ signatureMethod WRITE setSignatureMethod NOTIFY signatureMethodChanged)
    Q_PROPERTY(QUrl requestTokenUrl READ requestTokenUrl WRITE setRequestTokenUrl NOTIFY requestTokenUrlChanged)
    Q_PROPERTY(QList<O0RequestParameter> requestParameters READ requestParameters WRITE setRequestParameters)
    Q_PROPERTY(QString callbackUrl READ callbackUrl WRITE setCallbackUrl)
    Q_PROPERTY(QUrl authorizeUrl READ authorizeUrl WRITE setAuthorizeUrl NOTIFY authorizeUrlChanged)
    Q_PROPERTY(QUrl accessTokenUrl READ accessTokenUrl WRITE setAccessTokenUrl NOTIFY accessTokenUrlChanged)
public:
    // The longest reply body taken from the service.
    static constexpr int MaxReplyBytes = 64 * 1024;

    explicit O1(QObject *parent = nullptr);
    ~O1() override;

    QString signatureMethod() const { return m_signatureMethod; }
    void setSignatureMethod(const QString &value);
    QUrl requestTokenUrl() const { return m_requestTokenUrl; }
    void setRequestTokenUrl(const QUrl &value);
    QList<O0RequestParameter> requestParameters() const { return m_requestParameters; }
    void setRequestParameters(const QList<O0RequestParameter> &value) { m_requestParameters = value; }
    // The callback pattern, "%1" standing for the reply server's port.
    QString callbackUrl() const { return m_callbackUrl; }
    void setCallbackUrl(const QString &value) { m_callbackUrl = value; }
    QUrl authorizeUrl() const { return m_authorizeUrl; }
    void setAuthorizeUrl(const QUrl &value);
    QUrl accessTokenUrl() const { return m_accessTokenUrl; }
    void setAccessTokenUrl(const QUrl &value);

    O2ReplyServer *replyServer() const { return m_replyServer; }
    // The callback pattern with the port the reply server listens on.
    QString actualCallbackUrl() const;

    // --- signing, as plain functions ---
    static QByteArray percentEncoded(const QString &text);
    // The parameters sorted and joined as "name=value" pairs with "&", names and values encoded.
    static QByteArray joinEncodedParameters(const QList<O0RequestParameter> &parameters);
    static QByteArray signatureBaseString(const QList<O0RequestParameter> &oauthParameters,
                                          const QList<O0RequestParameter> &otherParameters, const QUrl &url,
                                          const QByteArray &method);
    static QByteArray hmacSha1Signature(const QByteArray &baseString, const QByteArray &key);
    static QByteArray authorizationHeaderValue(const QList<O0RequestParameter> &oauthParameters);
    // "a=1&b=2" into a map; pieces that are not exactly one "=" pair are dropped, a later pair wins.
    static QMap<QString, QString> decodeFormReply(const QByteArray &body);
    static QByteArray makeNonce();
    // Whether secrets may travel to the URL: https, or http to the loopback address.
    static bool isAllowedEndpoint(const QUrl &url);

    // The signature of a request under the client secret and the stored token secret.
    QByteArray signatureFor(const QList<O0RequestParameter> &oauthParameters,
                            const QList<O0RequestParameter> &otherParameters, const QUrl &url,
                            const QByteArray &method);

public slots:
    void link() override;
    void unlink() override;
    virtual void onVerificationReceived(QMap<QString, QString> parameters);
    virtual void onTokenRequestError(QNetworkReply::NetworkError error);
    virtual void onTokenRequestFinished();
    void onTokenExchangeError(QNetworkReply::NetworkError error);
    void onTokenExchangeFinished();

signals:
    void requestTokenUrlChanged();
    void authorizeUrlChanged();
    void accessTokenUrlChanged();
    void signatureMethodChanged();

protected:
    void exchangeToken();

private:
    enum class Step { Idle, RequestingToken, AwaitingCallback, ExchangingToken };

    QNetworkReply *post(const QUrl &url, const QList<O0RequestParameter> &oauthParameters);
    QList<O0RequestParameter> commonParameters() const;
    void endRequest();
    void failFlow();

    QList<O0RequestParameter> m_requestParameters;
    QString m_callbackUrl;
    QString m_verifier;
    QString m_signatureMethod;
    QNetworkAccessManager *m_manager;
    O2ReplyServer *m_replyServer;
    Orvan::UIUtil::DownloadGuard *m_guard;
    QPointer<QNetworkReply> m_reply;
    Step m_step = Step::Idle;
};
