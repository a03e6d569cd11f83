#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QTcpServer>
#include <QTimer>

class QTcpSocket;

// The small HTTP listener that receives the browser's redirect at the end of the
// authorisation step. It listens on the loopback address only, from the client's link()
// until one callback carrying a token and a verifier has arrived or the wait has run out;
// a request from elsewhere, a malformed request, or anything after the callback gets no
// useful answer and ends nothing.
class O2ReplyServer : public QTcpServer
{
    Q_OBJECT
    Q_PROPERTY(QByteArray replyContent READ replyContent WRITE setReplyContent)
public:
    // How long the server waits for the callback, and a connection for its request line.
    static constexpr int DefaultWaitMs = 10 * 60 * 1000;
    static constexpr int DefaultRequestWaitMs = 10 * 1000;
    // The longest request line taken.
    static constexpr int MaxRequestLine = 8 * 1024;

    explicit O2ReplyServer(QObject *parent = nullptr);
    ~O2ReplyServer() override;

    QByteArray replyContent() const { return m_replyContent; }
    void setReplyContent(const QByteArray &value) { m_replyContent = value; }

    // Listens on 127.0.0.1 at the port, or at a free port when that one is taken; false when
    // neither works. A new wait for one callback begins.
    bool listenOnLoopback(quint16 port);
    // Stops listening and forgets the wait.
    void stopListening();
    // The request token the callback must carry to be answered with the reply content.
    void setExpectedToken(const QString &token) { m_expectedToken = token; }
    void setWaitMs(int waitMs) { m_waitMs = waitMs; }
    void setRequestWaitMs(int waitMs) { m_requestWaitMs = waitMs; }

    // The query parameters of an HTTP GET request line at the start of the data; empty for
    // anything else.
    static QMap<QString, QString> parseRequest(const QByteArray &data);

signals:
    // The callback's query parameters; once per wait.
    void verificationReceived(QMap<QString, QString> parameters);
    // The wait ran out without a callback.
    void waitTimedOut();

public slots:
    void onIncomingConnection();
    void onBytesReady();
    QMap<QString, QString> parseQueryParams(QByteArray *data);

private:
    void answer(QTcpSocket *socket, const QByteArray &status, const QByteArray &body);

    QByteArray m_replyContent;
    QString m_expectedToken;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QTimer m_wait;
    int m_waitMs = DefaultWaitMs;
    int m_requestWaitMs = DefaultRequestWaitMs;
    bool m_waiting = false;
};
