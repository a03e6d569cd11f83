/*
 * Takes page names from local TCP connections and hands them on as signals. An entry in m_buffers
 * holds a connection's unfinished line and also marks it as open, so readLines and dropConnection
 * both do nothing once it is gone.
 */
#include "platform/helpviewer/HelpPageServer.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace Orvan {
namespace HelpViewer {

HelpPageServer::HelpPageServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &HelpPageServer::acceptConnections);
}

bool HelpPageServer::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

void HelpPageServer::acceptConnections()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        m_buffers.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readLines(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { dropConnection(socket); });
    }
}

void HelpPageServer::readLines(QTcpSocket *socket)
{
    auto buffer = m_buffers.find(socket);
    if (buffer == m_buffers.end())
        return;
    buffer->append(socket->readAll());
    int end;
    // Data arrives in arbitrary pieces: "a.html\nb.h" emits a.html and keeps "b.h" until the next
    // read completes it.
    while ((end = buffer->indexOf('\n')) >= 0) {
        const QString page = QString::fromLocal8Bit(buffer->left(end)).trimmed();
        buffer->remove(0, end + 1);
        if (!page.isEmpty())
            emit pageRequested(page);
        // A page request may have closed this very connection.
        buffer = m_buffers.find(socket);
        if (buffer == m_buffers.end())
            return;
    }
    // What is left here has no line end yet. abort() can run dropConnection at once, so buffer
    // must not be used after it.
    if (buffer->size() > MaxLineLength)
        socket->abort();
}

void HelpPageServer::dropConnection(QTcpSocket *socket)
{
    if (!m_buffers.remove(socket))
        return;
    // The socket may still be emitting the signal that led here, so its deletion waits for the
    // event loop.
    socket->deleteLater();
    if (m_buffers.isEmpty())
        emit connectionsClosed();
}

} // namespace HelpViewer
} // namespace Orvan
