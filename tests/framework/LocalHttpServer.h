#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A small HTTP server on 127.0.0.1 for the download tests: fixed answers by path,
// request counts, Basic authentication, and servers that never answer, never finish, or
// send without end.
class LocalHttpServer : public QTcpServer
{
    Q_OBJECT
public:
    struct Route
    {
        int status = 200;
        QByteArray reason = "OK";
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // Sends the headers and the first part of the body, then keeps the line open.
        bool hang = false;
        // "user:password" required as Basic credentials; empty for none.
        QByteArray credentials;
        // Reads the request and never answers.
        bool silent = false;
        // After the headers, sends the body over and over for as long as the client reads.
        bool endless = false;
        // After the headers, sends one byte of the body every so many milliseconds, forever.
        int trickleMs = 0;
        // Sends no length: the body ends when the server closes the line after it.
        bool unsized = false;
        // The length the headers declare, when not the body's own; the body is sent and the
        // line kept open.
        qint64 declaredLength = -1;
    };

    LocalHttpServer();

    void setRoute(const QString &path, const Route &route) { m_routes.insert(path, route); }
    void setBody(const QString &path, const QByteArray &body);
    void setRedirect(const QString &path, const QByteArray &location, int status = 302);

    QUrl url(const QString &path) const;
    int requestCount(const QString &path) const { return m_counts.value(path); }
    QStringList requestOrder() const { return m_order; }
    // Every request as it came, request line and headers.
    QList<QByteArray> requests() const { return m_requests; }

private:
    void handleConnection();
    void handleData(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QByteArray &request);
    void stream(QTcpSocket *socket, const Route &route);

    QHash<QString, Route> m_routes;
    QHash<QString, int> m_counts;
    QStringList m_order;
    QList<QByteArray> m_requests;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
