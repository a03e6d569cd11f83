#pragma once

#include <QApplication>
#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace Platform {

// A QApplication that knows whether another process with the same id runs for the same
// user, and passes short text messages to it. The first process holds a lock file and a
// local server reachable only by its own user; later starts find the server and send to it.
//
// Wire format, both directions over one local connection: the sender writes a 32-bit
// big-endian length and that many bytes of UTF-8; the receiver answers with one byte,
// 'A' when it took the message and 'R' when it refused it.
class SingleInstanceApplication : public QApplication
{
    Q_OBJECT
public:
    // Messages longer than this are refused before they are read.
    static constexpr quint32 MaxMessageBytes = 1024 * 1024;

    SingleInstanceApplication(const QString &id, int &argc, char **argv);
    ~SingleInstanceApplication() override;

    QString id() const { return m_id; }

    // True when another process of this user with the same id was running when this one
    // started; this process then did not become the receiver of messages.
    bool isRunning() const { return m_running; }

    // Sends to the running instance; true only when it acknowledged the message within
    // timeoutMs. Always false in the instance that receives.
    bool sendMessage(const QString &message, int timeoutMs = 5000);

    // The per-user local server name of an id.
    static QString serverNameFor(const QString &id);

signals:
    void messageReceived(const QString &message);

protected:
    // Decides whether a received message is acknowledged and announced. Everything is
    // accepted here; subclasses restrict what a foreign start may ask for.
    virtual bool acceptMessage(const QString &message) const;

private:
    void startServer();
    void handleNewConnection();
    void readFromSocket(QLocalSocket *socket);

    QString m_id;
    QString m_serverName;
    bool m_running = false;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    QHash<QLocalSocket *, QByteArray> m_buffers;
};

} // namespace Platform
