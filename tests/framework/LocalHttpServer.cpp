/*
 * Answers HTTP requests from a table of routes, driven by the event loop of the thread it lives
 * in. Bytes from a socket collect in that socket's buffer until the blank line that ends the
 * headers, and then the request is recorded and answered from the route for its path. The route's
 * flags decide how the answer ends: with a proper length, by closing, or not at all. Tests should
 * set a route before the client asks for it, since the route is looked up when the request is
 * complete.
 */
#include "tests/framework/LocalHttpServer.h"

#include <QTcpSocket>
#include <QTimer>

#include <memory>

LocalHttpServer::LocalHttpServer()
{
    // Port 0 lets the system pick a free port, so servers can run side by side. url() asks for the
    // port that was given.
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, &LocalHttpServer::handleConnection);
}

void LocalHttpServer::setBody(const QString &path, const QByteArray &body)
{
    // A fresh Route replaces whatever was set for this path, including its flags and credentials.
    Route route;
    route.body = body;
    setRoute(path, route);
}

void LocalHttpServer::setRedirect(const QString &path, const QByteArray &location, int status)
{
    Route route;
    route.status = status;
    route.reason = "Found";
    route.headers.append({QByteArray("Location"), location});
    setRoute(path, route);
}

QUrl LocalHttpServer::url(const QString &path) const
{
    // The path follows the port directly, so it must begin with a slash, and it must equal the key
    // given to setRoute().
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
}

void LocalHttpServer::handleConnection()
{
    while (QTcpSocket *socket = nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { handleData(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // The entry goes before the socket is deleted, so no buffer stays behind under the
            // address of a dead socket.
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void LocalHttpServer::handleData(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer.append(socket->readAll());
    // A request may arrive in several pieces, so nothing is answered before the blank line is
    // there.
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QByteArray request = buffer.left(end);
    // The request is copied out and the buffer trimmed before answering. The answer may close the
    // socket, which removes the buffer this reference points to, so it must not be used after that
    // call.
    buffer.remove(0, end + 4);
    answer(socket, request);
}

void LocalHttpServer::answer(QTcpSocket *socket, const QByteArray &request)
{
    const QList<QByteArray> lines = request.split('\n');
    // For "GET /a HTTP/1.1" the second part, "/a", is the path. Lines were split at the line feed
    // and still end in a carriage return, hence the trimming.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    const QString path = QString::fromLatin1(first.value(1));
    // Counted before the route is looked at, so requests that get 404, 401 or no answer at all are
    // in the counts too.
    m_counts[path] += 1;
    m_order.append(path);
    m_requests.append(request);

    Route route;
    if (m_routes.contains(path)) {
        route = m_routes.value(path);
    } else {
        route.status = 404;
        route.reason = "Not Found";
        route.body = "<html>no such page</html>";
    }
    if (!route.credentials.isEmpty()) {
        const QByteArray expected = "Basic " + route.credentials.toBase64();
        bool authorised = false;
        for (const QByteArray &line : lines) {
            if (line.toLower().startsWith("authorization:"))
                authorised = line.mid(line.indexOf(':') + 1).trimmed() == expected;
        }
        if (!authorised) {
            // A fresh Route drops the flags of the real one, so the refusal arrives as an ordinary
            // complete answer even where the route itself is silent or endless.
            route = Route();
            route.status = 401;
            route.reason = "Unauthorized";
            route.headers.append({QByteArray("WWW-Authenticate"), QByteArray("Basic realm=\"Maps\"")});
            route.body = "denied";
        }
    }

    if (route.silent)
        return;
    QByteArray response = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + route.reason + "\r\n";
    for (const auto &header : qAsConst(route.headers))
        response += header.first + ": " + header.second + "\r\n";
    // From here the first matching flag wins, so a route that is both endless and unsized never
    // closes.
    if (route.endless || route.trickleMs > 0) {
        // No length: the body runs until the line closes, which this server never does.
        socket->write(response + "Connection: close\r\n\r\n");
        stream(socket, route);
        return;
    }
    if (route.unsized) {
        socket->write(response + "Connection: close\r\n\r\n" + route.body);
        // Closes only after the waiting bytes are written. The close is what tells the client that
        // the body is complete.
        socket->disconnectFromHost();
        return;
    }
    if (route.declaredLength >= 0) {
        response += "Content-Length: " + QByteArray::number(route.declaredLength) + "\r\n\r\n";
        socket->write(response + route.body);
        return;
    }
    // A body of 10 bytes is announced as 1000, so the client waits for 990 that never come. The
    // body must not be empty, as the announced length would then be 0.
    if (route.hang) {
        // Promise more than is sent, so the download stays running.
        response += "Content-Length: " + QByteArray::number(route.body.size() * 100) + "\r\n\r\n";
        response += route.body;
        socket->write(response);
        return;
    }
    response += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\nConnection: close\r\n\r\n";
    response += route.body;
    socket->write(response);
    socket->disconnectFromHost();
}

void LocalHttpServer::stream(QTcpSocket *socket, const Route &route)
{
    const QByteArray body = route.body.isEmpty() ? QByteArray(64 * 1024, 'x') : route.body;
    if (route.endless) {
        // More as soon as the client has taken what was sent, so the sending never ends.
        const auto more = [socket, body] {
            // Queues another body only while less than one is waiting, so a client that stops
            // reading does not make the memory grow.
            if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < body.size())
                socket->write(body);
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
        return;
    }
    auto *timer = new QTimer(socket);
    // The counter is shared because the lambda's own captures are constant. With the body "abc"
    // the client gets a, b, c, a and so on, one byte at each tick.
    auto position = std::make_shared<int>(0);
    connect(timer, &QTimer::timeout, socket, [socket, body, position] {
        socket->write(body.mid(*position % body.size(), 1));
        ++*position;
    });
    // The timer is a child of the socket, so it stops when the disconnected socket is deleted.
    timer->start(route.trickleMs);
}
