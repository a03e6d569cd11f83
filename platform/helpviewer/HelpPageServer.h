#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

namespace Orvan {
namespace HelpViewer {

// The viewer's end of the link with the program: a TCP server on the loopback address that
// takes page names, one per line.
class HelpPageServer : public QObject
{
    Q_OBJECT
public:
    // A line longer than this ends the connection: no page name comes near it.
    static constexpr int MaxLineLength = 4096;

    explicit HelpPageServer(QObject *parent = nullptr);

    // Listens on a free port of 127.0.0.1; false when that is refused.
    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    int connectionCount() const { return m_buffers.size(); }

signals:
    void pageRequested(const QString &page);
    // The last open connection has closed.
    void connectionsClosed();

private:
    void acceptConnections();
    void readLines(QTcpSocket *socket);
    void dropConnection(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

} // namespace HelpViewer
} // namespace Orvan
