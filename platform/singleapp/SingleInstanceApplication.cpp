/*
 * Decides at construction, by trying a lock file, whether this process receives messages or sends
 * them. The lock holder listens on a local socket, gathers each connection's bytes in m_buffers
 * until a whole length-prefixed message is there, asks acceptMessage, answers with one byte and
 * then emits messageReceived. A process that did not get the lock only sets m_running, and its
 * sendMessage opens a blocking connection for each message. Lock file and socket both take their
 * path from serverNameFor, so two processes meet only when id and user agree.
 */
#include "platform/singleapp/SingleInstanceApplication.h"

#include "platform/singleapp/SingleAppLogging.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace Platform {

namespace {

constexpr char AckByte = 'A';
constexpr char RefuseByte = 'R';

QString userKey()
{
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    return QString::fromLocal8Bit(qgetenv("USERNAME"));
#endif
}

// The runtime folder is private to the user, so the socket and the lock are out of reach
// of other accounts even before the socket's own permissions apply.
QString runtimeFolder()
{
    static const QString folder = [] {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        return runtime.isEmpty() ? QDir::tempPath() : runtime;
    }();
    return folder;
}

} // namespace

SingleInstanceApplication::SingleInstanceApplication(const QString &id, int &argc, char **argv)
    : QApplication(argc, argv)
    , m_id(id)
    , m_serverName(serverNameFor(id))
{
    m_lock = std::make_unique<QLockFile>(m_serverName + QStringLiteral(".lock"));
    // A lock left by a process that died is stale and taken over by tryLock.
    m_lock->setStaleLockTime(0);
    // A zero timeout tries without waiting. On success m_lock is kept as a member, so the lock
    // lasts as long as this object.
    if (m_lock->tryLock(0)) {
        startServer();
        return;
    }
    m_lock.reset();
    m_running = true;
}

SingleInstanceApplication::~SingleInstanceApplication()
{
    // The destructor body runs before m_lock is destroyed, so listening ends before another start
    // can take the lock.
    if (m_server)
        m_server->close();
}

QString SingleInstanceApplication::serverNameFor(const QString &id)
{
    // The newline keeps the parts apart: id "app1" with user 23 and id "app" with user 123 would
    // otherwise give the same key.
    const QByteArray key = (id + QLatin1Char('\n') + userKey()).toUtf8();
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32));
    return runtimeFolder() + QStringLiteral("/tw-single-") + hash;
}

void SingleInstanceApplication::startServer()
{
    // We hold the lock, so a socket file at our name can only be a dead instance's.
    QLocalServer::removeServer(m_serverName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_serverName)) {
        qCWarning(lcSingleApp) << "cannot listen for other starts:" << m_server->errorString();
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this,
            &SingleInstanceApplication::handleNewConnection);
}

void SingleInstanceApplication::handleNewConnection()
{
    // One newConnection signal may stand for several waiting connections, so all pending ones are
    // taken.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        m_buffers.insert(socket, QByteArray());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFromSocket(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
        // Bytes that came before readyRead was connected raise no further signal and are read
        // here.
        if (socket->bytesAvailable() > 0)
            readFromSocket(socket);
    }
}

void SingleInstanceApplication::readFromSocket(QLocalSocket *socket)
{
    auto it = m_buffers.find(socket);
    if (it == m_buffers.end())
        return;
    it->append(socket->readAll());
    if (it->size() < 4)
        return;
    const quint32 length = qFromBigEndian<quint32>(it->constData());
    // Tested before 4 + length is computed below, so that the unsigned sum cannot wrap around.
    if (length > MaxMessageBytes) {
        qCWarning(lcSingleApp) << "refused an oversized message of" << length << "bytes";
        m_buffers.erase(it);
        socket->write(&RefuseByte, 1);
        socket->flush();
        socket->disconnectFromServer();
        return;
    }
    // Data may arrive in pieces: for "hi" the packet is 6 bytes, and with 5 of them read this
    // waits for the next readyRead.
    if (quint32(it->size()) < 4 + length)
        return;
    const QString message = QString::fromUtf8(it->constData() + 4, int(length));
    m_buffers.erase(it);

    const bool accepted = acceptMessage(message);
    // The answer goes out before messageReceived is emitted, so the blocked sender does not wait
    // for the slots.
    socket->write(accepted ? &AckByte : &RefuseByte, 1);
    socket->flush();
    socket->disconnectFromServer();
    if (accepted)
        emit messageReceived(message);
    else
        qCWarning(lcSingleApp) << "refused a malformed message from another start";
}

bool SingleInstanceApplication::acceptMessage(const QString &) const
{
    return true;
}

bool SingleInstanceApplication::sendMessage(const QString &message, int timeoutMs)
{
    if (!m_running)
        return false;
    const QByteArray body = message.toUtf8();
    if (quint32(body.size()) > MaxMessageBytes)
        return false;

    QElapsedTimer clock;
    clock.start();
    // All steps share one deadline: of 5000 ms, 1200 spent connecting leave 3800. The floor of 0
    // matters because Qt's wait functions take -1 as no limit.
    const auto remaining = [&] { return qMax(0, timeoutMs - int(clock.elapsed())); };

    // The first start may hold the lock a moment before it listens, so keep trying.
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(qMin(remaining(), 250)))
            break;
        socket.abort();
        if (remaining() == 0)
            return false;
        QThread::msleep(25);
    }

    QByteArray packet(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(body.size()), packet.data());
    packet.append(body);
    socket.write(packet);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remaining()))
            return false;
    }
    // A refusal byte, a closed connection and a timeout all end in false.
    while (socket.bytesAvailable() < 1) {
        if (remaining() == 0 || !socket.waitForReadyRead(remaining()))
            return false;
    }
    char answer = 0;
    socket.getChar(&answer);
    return answer == AckByte;
}

} // namespace Platform
