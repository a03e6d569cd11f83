#include "app/help/HelpViewerClient.h"

#include "app/startup/AppShellLogging.h"
#include "framework/app/AppEnv.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>

namespace Orvan {
namespace HelpMan {

namespace {

constexpr int kStartTimeoutMs = 1000;
// The port line is short; anything longer is not a port.
constexpr qint64 kMaxPortLine = 512;

} // namespace

HelpViewerClient::HelpViewerClient(const QString &helpFolder, QObject *parent, const char *name)
    // The viewer listens on the IPv4 loopback address, which "localhost" may not resolve to first.
    : QObject(parent)
    , m_host(QStringLiteral("127.0.0.1"))
    , m_socket(new QTcpSocket(this))
{
    if (name)
        setObjectName(QLatin1String(name));
    m_programPath = helpFolder.isEmpty() ? OrvanBase::AppEnv::instance()->helpViewerPath()
                                         : helpFolder + QStringLiteral("/HelpViewer");
    connect(m_socket, &QTcpSocket::connected, this, &HelpViewerClient::socketConnected);
    connect(m_socket, &QTcpSocket::disconnected, this, &HelpViewerClient::socketConnectionClosed);
    // A viewer that cannot be reached is let go, so that the next page starts a new one.
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this] {
        if (!m_open)
            dropFailedStart();
    });
}

HelpViewerClient::~HelpViewerClient()
{
    if (m_process && m_process->state() != QProcess::NotRunning)
        stopProcess();
}

void HelpViewerClient::showPage(const QString &page)
{
    if (m_open) {
        sendPage(page);
        return;
    }
    m_pendingPage = page;
    openHelpViewer();
}

void HelpViewerClient::sendPage(const QString &page)
{
    // One request per line: a line break inside a name would make a second request.
    QString line = page;
    const int lineEnd = line.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (lineEnd >= 0)
        line.truncate(lineEnd);
    m_socket->write(line.toLocal8Bit() + '\n');
}

void HelpViewerClient::openHelpViewer()
{
    if (m_process)
        return;
    auto *process = new QProcess(this);
    m_process = process;
    process->start(m_programPath, {QStringLiteral("-server")}, QIODevice::ReadWrite);
    if (!process->waitForStarted(kStartTimeoutMs)) {
        delete process;
        emit error(tr("Cannot start HelpViewer %1").arg(m_programPath));
        return;
    }
    process->setReadChannel(QProcess::StandardOutput);
    connect(process, &QProcess::readyReadStandardOutput, this, &HelpViewerClient::readPort);
    // A viewer that ends before the link stands would otherwise block every later start.
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this, [this] {
        if (!m_open)
            dropFailedStart();
    });
}

void HelpViewerClient::readPort()
{
    if (!m_process)
        return;
    // Several lines may arrive at once; the port may be any of them.
    while (m_process->canReadLine()) {
        const QByteArray line = m_process->readLine(kMaxPortLine);
        bool ok = false;
        const uint port = line.trimmed().toUInt(&ok);
        if (ok && port > 0 && port <= 65535) {
            disconnect(m_process, &QProcess::readyReadStandardOutput, this, &HelpViewerClient::readPort);
            m_socket->connectToHost(m_host, quint16(port), QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
            return;
        }
        qCWarning(lcAppShell) << "Cannot connect to HelpViewer.";
    }
}

void HelpViewerClient::socketConnected()
{
    m_open = true;
    if (!m_pendingPage.isEmpty()) {
        sendPage(m_pendingPage);
        m_pendingPage.clear();
    }
    emit HelpViewerOpened();
}

void HelpViewerClient::socketConnectionClosed()
{
    delete m_process.data();
    m_open = false;
    emit HelpViewerClosed();
}

void HelpViewerClient::closeHelpViewer()
{
    if (m_process && m_open)
        stopProcess();
}

void HelpViewerClient::stopProcess()
{
    QProcess *process = m_process.data();
    process->disconnect();
    process->terminate();
    process->kill();
    // Reaped here rather than by the destructor, which would warn about a running process.
    process->waitForFinished(kStartTimeoutMs);
    delete process;
}

void HelpViewerClient::dropFailedStart()
{
    if (!m_process)
        return;
    m_socket->abort();
    m_process->disconnect(this);
    m_process->kill();
    m_process->deleteLater();
    m_process = nullptr;
}

} // namespace HelpMan
} // namespace Orvan
