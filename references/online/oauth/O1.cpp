/*
 * Runs the three-step OAuth 1.0a login. link() posts a signed request for a request token,
 * onTokenRequestFinished() sends the user's browser to the authorize URL, and the reply server
 * brings the verifier to onVerificationReceived(), which has exchangeToken() trade it for the
 * access token. m_step says which answer is awaited and m_reply which request is current; slots
 * use them to ignore late or repeated signals. Failures end in failFlow(), while link() and
 * unlink() drop a running request silently through endRequest().
 */
#include "references/online/oauth/O1.h"

#include "framework/net/DownloadGuard.h"
#include "references/online/oauth/O2ReplyServer.h"
#include "references/online/oauth/ConstantTime.h"
#include "references/online/oauth/OnlineLogging.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHostAddress>
#include <QMessageAuthenticationCode>
#include <QMetaType>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QUrlQuery>

#include <algorithm>

namespace {

QByteArray timestamp()
{
    return QByteArray::number(quint64(QDateTime::currentDateTimeUtc().toSecsSinceEpoch()));
}

} // namespace

O1::O1(QObject *parent)
    : O0BaseAuth(parent)
    , m_callbackUrl(QStringLiteral("http://127.0.0.1:%1/"))
    , m_manager(new QNetworkAccessManager(this))
    , m_replyServer(new O2ReplyServer(this))
    , m_guard(new Orvan::UIUtil::DownloadGuard(this))
{
    setSignatureMethod(QStringLiteral("HMAC-SHA1"));
    qRegisterMetaType<QNetworkReply::NetworkError>("QNetworkReply::NetworkError");
    qRegisterMetaType<QMap<QString, QString>>("QMap<QString,QString>");
    connect(m_replyServer, &O2ReplyServer::verificationReceived, this, &O1::onVerificationReceived);
    // The timeout counts only while the browser step is open; during a request the guard keeps the
    // limits.
    connect(m_replyServer, &O2ReplyServer::waitTimedOut, this, [this] {
        if (m_step == Step::AwaitingCallback) {
            emit closeBrowser();
            failFlow();
        }
    });
    // Aborting makes the reply report an error, so the flow ends through the error slot of the
    // current step.
    connect(m_guard, &Orvan::UIUtil::DownloadGuard::limitReached, this, [this](const QString &reason, int) {
        qCWarning(lcOnline) << "O1: request cut off:" << reason;
        if (m_reply)
            m_reply->abort();
    });
}

O1::~O1() = default;

void O1::setSignatureMethod(const QString &value)
{
    qCDebug(lcOnline) << "O1::setSignatureMethod: " << value;
    m_signatureMethod = value;
}

void O1::setRequestTokenUrl(const QUrl &value)
{
    m_requestTokenUrl = value;
    emit requestTokenUrlChanged();
}

void O1::setAuthorizeUrl(const QUrl &value)
{
    m_authorizeUrl = value;
    emit authorizeUrlChanged();
}

void O1::setAccessTokenUrl(const QUrl &value)
{
    m_accessTokenUrl = value;
    emit accessTokenUrlChanged();
}

QString O1::actualCallbackUrl() const
{
    // The port is asked of the reply server, so link() must have it listening before this is
    // called. With port 1965 the %1 becomes 1965.
    return m_callbackUrl.arg(m_replyServer->serverPort());
}

// --- signing ---

QByteArray O1::percentEncoded(const QString &text)
{
    // Everything but letters, digits and - . _ ~ is encoded, as OAuth signing requires: "a b&"
    // becomes "a%20b%26".
    return QUrl::toPercentEncoding(text);
}

QByteArray O1::joinEncodedParameters(const QList<O0RequestParameter> &parameters)
{
    // RFC 5849 3.4.1.3.2 sorts the encoded pairs; raw and encoded order differ once a name
    // or value holds a character that is encoded.
    QList<O0RequestParameter> encoded;
    for (const O0RequestParameter &parameter : parameters) {
        encoded.append({percentEncoded(QString::fromUtf8(parameter.name)),
                        percentEncoded(QString::fromUtf8(parameter.value))});
    }
    // For example, raw "a-" sorts before "a/" (0x2D before 0x2F), but encoded "a%2F" comes before
    // "a-", since % is 0x25.
    std::sort(encoded.begin(), encoded.end());
    QByteArray result;
    for (const O0RequestParameter &parameter : qAsConst(encoded)) {
        if (!result.isEmpty())
            result += '&';
        result += parameter.name + '=' + parameter.value;
    }
    return result;
}

QByteArray O1::signatureBaseString(const QList<O0RequestParameter> &oauthParameters,
                                   const QList<O0RequestParameter> &otherParameters, const QUrl &url,
                                   const QByteArray &method)
{
    // The query is left out here because link() passes its pairs in as otherParameters. The joined
    // parameters are encoded a second time as a whole: a space in a value is %20 after joining and
    // %2520 in the base string, and the = and & between pairs become %3D and %26.
    const QString baseText = url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::FullyEncoded);
    return method + '&' + percentEncoded(baseText) + '&'
           + percentEncoded(QString::fromLatin1(joinEncodedParameters(oauthParameters + otherParameters)));
}

QByteArray O1::hmacSha1Signature(const QByteArray &baseString, const QByteArray &key)
{
    return QMessageAuthenticationCode::hash(baseString, key, QCryptographicHash::Sha1).toBase64();
}

QByteArray O1::authorizationHeaderValue(const QList<O0RequestParameter> &oauthParameters)
{
    QList<O0RequestParameter> sorted = oauthParameters;
    // The order in the header does not affect the signature, since the base string sorts for
    // itself. Values are encoded below but names are written as they are, so names must need no
    // encoding.
    std::sort(sorted.begin(), sorted.end());
    QByteArray result = "OAuth ";
    bool first = true;
    for (const O0RequestParameter &parameter : qAsConst(sorted)) {
        if (!first)
            result += ',';
        first = false;
        result += parameter.name + "=\"" + percentEncoded(QString::fromUtf8(parameter.value)) + '"';
    }
    return result;
}

QMap<QString, QString> O1::decodeFormReply(const QByteArray &body)
{
    QMap<QString, QString> result;
    for (const QByteArray &piece : body.split('&')) {
        // Splitting comes before decoding, so an encoded = or & inside a value does not divide it:
        // "a=b%3D" gives a with "b=". Pieces without exactly one = are skipped, "a=" is kept with
        // an empty value, and the last of several equal names wins.
        const QList<QByteArray> parts = piece.split('=');
        if (parts.size() == 2)
            result.insert(QUrl::fromPercentEncoding(parts.at(0)), QUrl::fromPercentEncoding(parts.at(1)));
    }
    return result;
}

QByteArray O1::makeNonce()
{
    // The nonce must not be guessable: the system's generator, never a time-seeded one.
    return timestamp() + QByteArray::number(QRandomGenerator::system()->generate64());
}

bool O1::isAllowedEndpoint(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    // Plain http passes only for a loopback address written as a number; a host name such as
    // localhost does not parse as an address and is refused.
    return scheme == QLatin1String("http") && QHostAddress(url.host()).isLoopback();
}

QByteArray O1::signatureFor(const QList<O0RequestParameter> &oauthParameters,
                            const QList<O0RequestParameter> &otherParameters, const QUrl &url,
                            const QByteArray &method)
{
    // The second half is whatever token secret is stored at the moment. link() clears it first, so
    // the first request is signed with "secret&"; onTokenRequestFinished() then stores the request
    // token's secret, which the exchange needs. The & stays even when a half is empty.
    const QByteArray key = percentEncoded(m_clientSecret) + '&' + percentEncoded(tokenSecret());
    if (m_signatureMethod == QLatin1String("HMAC-SHA1"))
        return hmacSha1Signature(signatureBaseString(oauthParameters, otherParameters, url, method), key);
    if (m_signatureMethod == QLatin1String("PLAINTEXT"))
        return key;
    return QByteArray();
}

// --- the flow ---

QList<O0RequestParameter> O1::commonParameters() const
{
    // Each call makes a new nonce and timestamp, so the list that is signed must be the very one
    // that is sent. The signature is not in it, because it is computed over the rest.
    return {
        {"oauth_consumer_key", m_clientId.toUtf8()},
        {"oauth_nonce", makeNonce()},
        {"oauth_timestamp", timestamp()},
        {"oauth_version", "1.0"},
        {"oauth_signature_method", m_signatureMethod.toUtf8()},
    };
}

void O1::link()
{
    qCDebug(lcOnline) << "O1::link";
    if (linked()) {
        qCDebug(lcOnline) << "O1::link: Linked already";
        emit linkingSucceeded();
        return;
    }
    endRequest();
    m_replyServer->stopListening();
    // The step must leave Idle before the checks below, as failFlow() does nothing in Idle and
    // linkingFailed would not be sent.
    m_step = Step::RequestingToken;
    setLinked(false);
    setToken(QString());
    setTokenSecret(QString());
    setExtraTokens(QVariantMap());

    if (m_clientId.isEmpty() || m_clientSecret.isEmpty()) {
        qCWarning(lcOnline) << "O1::link: the client key or secret is not set";
        failFlow();
        return;
    }
    // All three are checked before the first request, so the user is not sent to the browser for a
    // login whose last step would be refused.
    for (const QUrl &endpoint : {m_requestTokenUrl, m_authorizeUrl, m_accessTokenUrl}) {
        if (!isAllowedEndpoint(endpoint)) {
            qCWarning(lcOnline) << "O1::link: refusing an endpoint that is not https:" << endpoint.host();
            failFlow();
            return;
        }
    }
    if (!m_replyServer->listenOnLoopback(m_localPort)) {
        qCWarning(lcOnline) << "O1::link: the reply server cannot listen:" << m_replyServer->errorString();
        failFlow();
        return;
    }

    QList<O0RequestParameter> parameters = commonParameters();
    parameters.prepend({"oauth_callback", actualCallbackUrl().toUtf8()});
    QUrl url = m_requestTokenUrl;
    QUrlQuery query;
    for (const O0RequestParameter &parameter : qAsConst(m_requestParameters))
        query.addQueryItem(QString::fromUtf8(parameter.name),
                           QString::fromLatin1(percentEncoded(QString::fromUtf8(parameter.value))));
    // This replaces any query m_requestTokenUrl came with, so the query sent holds just the pairs
    // that are signed as m_requestParameters.
    url.setQuery(m_requestParameters.isEmpty() ? QUrlQuery() : query);
    m_requestToken.clear();
    m_requestTokenSecret.clear();
    // The signature is computed from the list before it is appended, and covers oauth_callback as
    // well.
    parameters.append({"oauth_signature", signatureFor(parameters, m_requestParameters, url, "POST")});
    m_reply = post(url, parameters);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &O1::onTokenRequestError);
    connect(m_reply, &QNetworkReply::finished, this, &O1::onTokenRequestFinished);
}

QNetworkReply *O1::post(const QUrl &url, const QList<O0RequestParameter> &oauthParameters)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("Authorization", authorizationHeaderValue(oauthParameters));
    // A redirect would carry the signed request somewhere else: it counts as a failed reply.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = m_manager->post(request, QByteArray());
    m_guard->start();
    m_guard->watch(reply);
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
        if (reply != m_reply)
            return;
        // The guard hears the bytes (its silence limit) and the reply stays small.
        if (m_guard->take(received - m_guard->bytesTaken()) && received > MaxReplyBytes)
            reply->abort();
    });
    return reply;
}

void O1::endRequest()
{
    m_guard->finish();
    if (QNetworkReply *reply = m_reply.data()) {
        // abort() emits the error and finished signals at once. Without clearing m_reply and
        // disconnecting first, the slots would treat a dropped request as a failure and emit
        // linkingFailed. As the finished slot no longer runs, the reply has to be deleted here.
        m_reply = nullptr;
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
}

void O1::failFlow()
{
    // One failure can arrive by several ways, such as an error signal and then a timeout; the step
    // lets linkingFailed out once per flow. The signal goes last, so its receivers find the flow
    // already ended.
    if (m_step == Step::Idle)
        return;
    m_step = Step::Idle;
    m_guard->finish();
    m_replyServer->stopListening();
    emit linkingFailed();
}

void O1::onTokenRequestError(QNetworkReply::NetworkError error)
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (reply && reply != m_reply)
        return;
    // The body is not logged: a service may put secrets into an error page.
    qCWarning(lcOnline) << "O1::onTokenRequestError:" << int(error) << (reply ? reply->errorString() : QString());
    failFlow();
}

void O1::onTokenRequestFinished()
{
    qCDebug(lcOnline) << "O1::onTokenRequestFinished";
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    // Placed before the checks so that an outdated reply is freed too. Deletion waits for the
    // event loop, so the reply can still be read below.
    reply->deleteLater();
    // After a network error onTokenRequestError() has already set Idle, so the finished signal
    // that follows ends here.
    if (reply != m_reply || m_step != Step::RequestingToken)
        return;
    m_reply = nullptr;
    m_guard->finish();
    if (reply->error() != QNetworkReply::NoError) {
        qCWarning(lcOnline) << "O1::onTokenRequestFinished: " << reply->errorString();
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QMap<QString, QString> response = decodeFormReply(reply->readAll());
    m_requestToken = response.value(QStringLiteral("oauth_token"));
    m_requestTokenSecret = response.value(QStringLiteral("oauth_token_secret"));
    // Stored for the time being, because signatureFor() takes its secret from the store; linked
    // stays false until the exchange replaces both.
    setToken(m_requestToken);
    setTokenSecret(m_requestTokenSecret);
    // Only a confirmed callback (OAuth 1.0a) is safe from a session-fixation attack.
    const QString confirmed = response.value(QStringLiteral("oauth_callback_confirmed"));
    // A redirect gets here without a network error and fails on its status: 302 / 100 is 3, while
    // 200 to 299 give 2.
    if (status / 100 != 2 || m_requestToken.isEmpty() || m_requestTokenSecret.isEmpty()
        || confirmed != QLatin1String("true")) {
        // Field names alone are logged, since the values may be secrets.
        qCWarning(lcOnline) << "O1::onTokenRequestFinished: No oauth_token, oauth_token_secret or "
                               "oauth_callback_confirmed in response; fields:"
                            << response.keys();
        failFlow();
        return;
    }
    m_replyServer->setExpectedToken(m_requestToken);
    QUrl url = m_authorizeUrl;
    // Unlike the request URL in link(), the authorize URL keeps the query it came with.
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("oauth_token"), QString::fromLatin1(percentEncoded(m_requestToken)));
    query.addQueryItem(QStringLiteral("oauth_callback"), QString::fromLatin1(percentEncoded(actualCallbackUrl())));
    url.setQuery(query);
    // Set before openBrowser goes out, since the callback and the timeout are heeded in this step
    // alone.
    m_step = Step::AwaitingCallback;
    emit openBrowser(url);
}

void O1::onVerificationReceived(QMap<QString, QString> parameters)
{
    qCDebug(lcOnline) << "O1::onVerificationReceived";
    // The first callback moves the flow on, so a page loaded again in the browser changes nothing.
    if (m_step != Step::AwaitingCallback)
        return;
    emit closeBrowser();
    m_verifier = parameters.value(QStringLiteral("oauth_verifier"));
    // The token ties the callback to this flow. The test for an empty m_requestToken keeps a
    // missing oauth_token from matching an empty one.
    if (m_requestToken.isEmpty() || m_verifier.isEmpty()
        || !OAuthSupport::sameText(parameters.value(QStringLiteral("oauth_token")), m_requestToken)) {
        qCWarning(lcOnline) << "O1::onVerificationReceived: oauth_token missing or doesn't match";
        failFlow();
        return;
    }
    exchangeToken();
}

void O1::exchangeToken()
{
    qCDebug(lcOnline) << "O1::exchangeToken";
    m_step = Step::ExchangingToken;
    QList<O0RequestParameter> parameters = commonParameters();
    parameters.append({"oauth_token", m_requestToken.toUtf8()});
    parameters.append({"oauth_verifier", m_verifier.toUtf8()});
    // The verifier is signed along with the rest, under a key that now ends in the request token's
    // secret.
    parameters.append({"oauth_signature", signatureFor(parameters, {}, m_accessTokenUrl, "POST")});
    m_reply = post(m_accessTokenUrl, parameters);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &O1::onTokenExchangeError);
    connect(m_reply, &QNetworkReply::finished, this, &O1::onTokenExchangeFinished);
}

void O1::onTokenExchangeError(QNetworkReply::NetworkError error)
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (reply && reply != m_reply)
        return;
    qCWarning(lcOnline) << "O1::onTokenExchangeError:" << int(error) << (reply ? reply->errorString() : QString());
    failFlow();
}

void O1::onTokenExchangeFinished()
{
    qCDebug(lcOnline) << "O1::onTokenExchangeFinished";
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    reply->deleteLater();
    // As in the first request, an error has already set Idle by now, so a failed exchange is
    // reported once.
    if (reply != m_reply || m_step != Step::ExchangingToken)
        return;
    m_reply = nullptr;
    m_guard->finish();
    if (reply->error() != QNetworkReply::NoError) {
        qCWarning(lcOnline) << "O1::onTokenExchangeFinished: " << reply->errorString();
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QMap<QString, QString> response = decodeFormReply(reply->readAll());
    const QString tokenKey = QStringLiteral("oauth_token");
    const QString secretKey = QStringLiteral("oauth_token_secret");
    if (status / 100 != 2 || response.value(tokenKey).isEmpty() || response.value(secretKey).isEmpty()) {
        qCWarning(lcOnline) << "O1::onTokenExchangeFinished: oauth_token or oauth_token_secret missing from response; "
                               "fields:"
                            << response.keys();
        failFlow();
        return;
    }
    // take() removes the two tokens, so what is left in the reply, a user name for instance,
    // becomes the extra tokens. With nothing left, the empty map set by link() stays.
    setToken(response.take(tokenKey));
    setTokenSecret(response.take(secretKey));
    if (!response.isEmpty()) {
        QVariantMap extra;
        for (auto it = response.cbegin(); it != response.cend(); ++it)
            extra.insert(it.key(), it.value());
        setExtraTokens(extra);
    }
    m_requestToken.clear();
    m_requestTokenSecret.clear();
    m_verifier.clear();
    // Set after the access token is stored, so linked is not true while the store still holds the
    // request token.
    setLinked(true);
    m_step = Step::Idle;
    emit linkingSucceeded();
}

void O1::unlink()
{
    qCDebug(lcOnline) << "O1::unlink";
    endRequest();
    m_replyServer->stopListening();
    m_step = Step::Idle;
    setLinked(false);
    setToken(QString());
    setTokenSecret(QString());
    setExtraTokens(QVariantMap());
    // linkingSucceeded also reports a finished unlink, so receivers have to ask linked() which of
    // the two took place. The service is not contacted; only the local state is cleared.
    emit linkingSucceeded();
}
