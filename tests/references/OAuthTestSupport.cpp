/*
 * Plays the server side of an OAuth 1.0a sign-in and of a paged JSON API over plain HTTP on the
 * loopback address. Incoming bytes gather per socket until the headers are complete, then one
 * request is logged, its OAuth parameters are parsed, and it goes either to the page server or to
 * the token endpoints, which recompute the signature. Replies, statuses and expected tokens come
 * from public fields, so a test sets them before the client calls and reads the logs afterwards.
 * The handlers run from socket signals and need a running event loop.
 */
#include "tests/references/OAuthTestSupport.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>
#include <QList>
#include <QMessageAuthenticationCode>
#include <QTcpSocket>

#include <algorithm>

FakeOAuthServer::FakeOAuthServer(const QByteArray &clientSecret)
    : m_clientSecret(clientSecret)
{
    // Port 0 lets the system pick a free port, which url() reads back through serverPort().
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
        // One newConnection signal may stand for several waiting sockets, so the queue is drained.
        while (QTcpSocket *socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { handle(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl FakeOAuthServer::url(const QString &path) const
{
    // The path goes in last, so percent escapes such as %20 in it are not taken for placeholders.
    // It must begin with a slash.
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
}

void FakeOAuthServer::handle(QTcpSocket *socket)
{
    // TCP may deliver the headers in pieces, so the bytes are kept per socket between readyRead
    // signals.
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    // The client's requests have empty bodies: the headers are the whole request.
    if (!buffer.contains("\r\n\r\n"))
        return;
    const QByteArray request = buffer;
    buffer.clear();
    const QList<QByteArray> lines = request.split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    const QByteArray path = requestLine.value(1);
    // Logged before any check, so refused requests show up in the order too.
    order.append(QString::fromLatin1(requestLine.value(0) + ' ' + path));
    lastParameters.clear();
    for (const QByteArray &line : lines) {
        if (!line.toLower().startsWith("authorization: oauth "))
            continue;
        // 21 is the length of "authorization: oauth ". The match ignores case, but the values are
        // cut from the original line and keep theirs.
        for (const QByteArray &pair : line.mid(21).trimmed().split(',')) {
            const int eq = pair.indexOf('=');
            // For oauth_token="rt" eq is 11: mid(13) skips the equals sign and opening quote, and
            // chopped(1) drops the closing one, leaving rt.
            lastParameters.insert(pair.left(eq), QByteArray::fromPercentEncoding(pair.mid(eq + 2).chopped(1)));
        }
    }
    // Known pages are matched without their query and are served without a signature check. A GET
    // for another path ends in the 405 below.
    if (requestLine.value(0) == "GET" && pages.contains(path.left(path.indexOf('?') < 0 ? path.size() : path.indexOf('?')))) {
        serveApi(socket, path, lines);
        return;
    }
    if (requestLine.value(0) != "POST") {
        respond(socket, 405, QByteArray());
        return;
    }
    const QByteArray encodedSecret = m_clientSecret.toPercentEncoding();
    if (path.startsWith("/oauth/request")) {
        // No token secret exists at this step, but the key still needs the trailing ampersand.
        if (!signatureMatches(path, encodedSecret + '&')) {
            respond(socket, 401, "signature_invalid");
            return;
        }
        respond(socket, requestStatus, requestReply);
    } else if (path == "/oauth/access") {
        // The tests short-circuit: a wrong token or verifier gives 401 without raising
        // badSignatures.
        if (lastParameters.value("oauth_token") != expectedToken
            || lastParameters.value("oauth_verifier") != expectedVerifier
            || !signatureMatches(path, encodedSecret + '&' + tokenSecret.toPercentEncoding())) {
            respond(socket, 401, "token_rejected");
            return;
        }
        respond(socket, accessStatus, accessReply);
    } else {
        respond(socket, 404, QByteArray());
    }
}

bool FakeOAuthServer::signatureMatches(const QByteArray &path, const QByteArray &key)
{
    // RFC 5849 3.4.1: every parameter but the signature, encoded, sorted, joined.
    QList<QPair<QByteArray, QByteArray>> pairs;
    for (auto it = lastParameters.cbegin(); it != lastParameters.cend(); ++it) {
        if (it.key() != "oauth_signature")
            pairs.append({it.key().toPercentEncoding(), it.value().toPercentEncoding()});
    }
    const int query = path.indexOf('?');
    if (query >= 0) {
        for (const QByteArray &item : path.mid(query + 1).split('&')) {
            const int eq = item.indexOf('=');
            // Decoding and encoding again gives query values the same escaping as the header
            // parameters, however the client wrote them.
            pairs.append({QByteArray::fromPercentEncoding(item.left(eq)).toPercentEncoding(),
                          QByteArray::fromPercentEncoding(item.mid(eq + 1)).toPercentEncoding()});
        }
    }
    // Sorts by encoded name, then by encoded value. Another order would change the base string and
    // so the signature.
    std::sort(pairs.begin(), pairs.end());
    QByteArray joined;
    for (const auto &pair : pairs)
        joined += (joined.isEmpty() ? "" : "&") + pair.first + '=' + pair.second;
    const QByteArray base = "POST&" + url(QString::fromLatin1(path.left(query < 0 ? path.size() : query)))
                                          .toEncoded()
                                          .toPercentEncoding()
                            + '&' + joined.toPercentEncoding();
    const QByteArray expected = QMessageAuthenticationCode::hash(base, key, QCryptographicHash::Sha1).toBase64();
    if (expected == lastParameters.value("oauth_signature"))
        return true;
    ++badSignatures;
    return false;
}

void FakeOAuthServer::serveApi(QTcpSocket *socket, const QByteArray &path, const QList<QByteArray> &lines)
{
    const int query = path.indexOf('?');
    const QByteArray bare = path.left(query < 0 ? path.size() : query);
    for (const QByteArray &line : lines) {
        // 15 is the length of "zotero-api-key:". A request without this header adds nothing to the
        // list.
        if (line.toLower().startsWith("zotero-api-key:"))
            apiKeys.append(line.mid(15).trimmed());
    }
    QByteArray body = pages.value(bare);
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const QUrlQuery items(QString::fromLatin1(query < 0 ? QByteArray() : path.mid(query + 1)));
    // Without a limit, or when the body is not a JSON array, the stored bytes go out unchanged.
    if (document.isArray() && items.hasQueryItem(QStringLiteral("limit"))) {
        const QJsonArray all = document.array();
        const int start = items.queryItemValue(QStringLiteral("start")).toInt();
        const int limit = items.queryItemValue(QStringLiteral("limit")).toInt();
        QJsonArray page;
        // With five items, start=2 and limit=2 give items 2 and 3, and start=4 gives just item 4.
        // A start past the end gives an empty array, and a missing start reads as 0.
        for (int i = start; i < all.size() && i < start + limit; ++i)
            page.append(all.at(i));
        body = QJsonDocument(page).toJson(QJsonDocument::Compact);
    }
    respond(socket, pageStatus.value(bare, 200), body);
}

void FakeOAuthServer::respond(QTcpSocket *socket, int status, const QByteArray &body)
{
    socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                  "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    // Qt sends the pending bytes before closing, so the reply is not cut off. The client needs a
    // new connection for its next request.
    socket->disconnectFromHost();
}
