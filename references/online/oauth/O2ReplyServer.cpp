/*
 * Runs one wait for the browser's redirect: listenOnLoopback() opens the port and starts the
 * timer, and either the timer or a request line with both oauth_token and oauth_verifier closes
 * the port and is reported by a signal. Bytes of a connection gather in m_buffers until the first
 * line end, when the line is parsed and answered. m_waiting tells sockets accepted before the port
 * closed that no wait is left to serve.
 */
#include "references/online/oauth/O2ReplyServer.h"

#include "references/online/oauth/ConstantTime.h"
#include "references/online/oauth/OnlineLogging.h"

#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

O2ReplyServer::O2ReplyServer(QObject *parent)
    : QTcpServer(parent)
    , m_replyContent("<HTML></HTML>")
{
    m_wait.setSingleShot(true);
    connect(this, &QTcpServer::newConnection, this, &O2ReplyServer::onIncomingConnection);
    connect(&m_wait, &QTimer::timeout, this, [this] {
        qCWarning(lcOnline) << "O2ReplyServer: no callback arrived in time";
        stopListening();
        emit waitTimedOut();
    });
}

O2ReplyServer::~O2ReplyServer() = default;

bool O2ReplyServer::listenOnLoopback(quint16 port)
{
    // A QTcpServer that is already listening refuses listen(), so an earlier wait is closed first.
    if (isListening())
        close();
    // Port 0 lets the system choose a free port, so the caller must ask serverPort() for the real
    // one.
    if (!listen(QHostAddress::LocalHost, port) && !listen(QHostAddress::LocalHost, 0))
        return false;
    m_waiting = true;
    m_wait.start(m_waitMs);
    return true;
}

void O2ReplyServer::stopListening()
{
    // close() leaves accepted sockets open; with the flag cleared, a request line they still send
    // gets a 404.
    m_waiting = false;
    m_wait.stop();
    close();
}

void O2ReplyServer::onIncomingConnection()
{
    while (QTcpSocket *socket = nextPendingConnection()) {
        // Bound to the loopback address, but a peer is still checked: only this machine calls.
        if (!socket->peerAddress().isLoopback()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QTcpSocket::readyRead, this, &O2ReplyServer::onBytesReady, Qt::UniqueConnection);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The socket is half destroyed here, so its pointer serves only as the key to remove.
        connect(socket, &QObject::destroyed, this, [this, socket] { m_buffers.remove(socket); });
        QPointer<QTcpSocket> guarded(socket);
        QTimer::singleShot(m_requestWaitMs, this, [guarded] {
            if (guarded)
                guarded->abort();
        });
    }
}

void O2ReplyServer::onBytesReady()
{
    qCDebug(lcOnline) << "O2ReplyServer::onBytesReady";
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket)
        return;
    QByteArray &buffer = m_buffers[socket];
    // A line of 8192 bytes and its "\r\n" just fill the 8194 bytes allowed. With 8190 bytes held,
    // at most 4 more are read.
    buffer.append(socket->read(MaxRequestLine + 2 - buffer.size()));
    const int end = buffer.indexOf("\r\n");
    if (end < 0) {
        if (buffer.size() > MaxRequestLine)
            answer(socket, "400 Bad Request", QByteArray());
        return;
    }
    QByteArray request = buffer.left(end);
    // The socket answers once; anything more it sends is dropped.
    disconnect(socket, &QTcpSocket::readyRead, this, &O2ReplyServer::onBytesReady);
    if (!m_waiting) {
        answer(socket, "404 Not Found", QByteArray());
        return;
    }
    const QMap<QString, QString> parameters = parseQueryParams(&request);
    if (!parameters.contains(QStringLiteral("oauth_token")) || !parameters.contains(QStringLiteral("oauth_verifier"))) {
        // A browser's side requests (an icon, a reload without the query) leave the wait open.
        answer(socket, "404 Not Found", QByteArray());
        return;
    }
    const bool expected = m_expectedToken.isEmpty()
                          || OAuthSupport::sameText(parameters.value(QStringLiteral("oauth_token")), m_expectedToken);
    if (expected)
        answer(socket, "200 OK", m_replyContent);
    else
        answer(socket, "403 Forbidden", QByteArray());
    // The wait ends before the signal goes out, so a slot that starts a new wait does not have it
    // closed on return.
    stopListening();
    emit verificationReceived(parameters);
}

void O2ReplyServer::answer(QTcpSocket *socket, const QByteArray &status, const QByteArray &body)
{
    QByteArray reply = "HTTP/1.0 " + status + " \r\n";
    reply += "Content-Type: text/html; charset=\"utf-8\"\r\n";
    reply += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
    reply += body;
    socket->write(reply);
    // Pending bytes are still written before the socket closes; abort() would drop the reply.
    socket->disconnectFromHost();
}

QMap<QString, QString> O2ReplyServer::parseQueryParams(QByteArray *data)
{
    qCDebug(lcOnline) << "O2ReplyServer::parseQueryParams";
    return data ? parseRequest(*data) : QMap<QString, QString>();
}

QMap<QString, QString> O2ReplyServer::parseRequest(const QByteArray &data)
{
    QMap<QString, QString> result;
    const QString line = QString::fromUtf8(data).split(QStringLiteral("\r\n")).first();
    const QStringList parts = line.split(QLatin1Char(' '));
    if (parts.size() != 3 || parts.at(0) != QLatin1String("GET") || !parts.at(1).startsWith(QLatin1Char('/'))
        || !parts.at(2).startsWith(QLatin1String("HTTP/1.")))
        return result;
    // The request line holds only a path and query, so a scheme and host are put in front to let
    // QUrl split it.
    const QUrl url(QStringLiteral("http://127.0.0.1") + parts.at(1), QUrl::TolerantMode);
    const QList<QPair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::PrettyDecoded);
    for (const auto &item : items) {
        // insert() replaces, so of "a=1&a=2" the value 2 stays.
        result.insert(QUrl::fromPercentEncoding(item.first.trimmed().toUtf8()),
                      QUrl::fromPercentEncoding(item.second.trimmed().toUtf8()));
    }
    return result;
}
