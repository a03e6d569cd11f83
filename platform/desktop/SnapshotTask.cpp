#include "platform/desktop/SnapshotTask.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <exception>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Orvan {
namespace Desktop {

namespace {

// The first byte of the child's answer; the rest is the reason of a failure.
constexpr char Succeeded = '0';
constexpr char Failed = '1';

// The child gives way to the window whose process it copies when both want the processor.
constexpr int ChildNiceness = 5;
// How long a task being destroyed waits for its work before it ends it.
constexpr int LastWaitMs = 60000;

void writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        left -= written;
    }
}

// The program's listening sockets (the one a second start hands its files to) are let go: a copy
// that outlives a killed program must not be taken for the program by the next start. Each is
// replaced by /dev/null rather than closed, so that its number is never given to a file the
// copy opens.
void releaseListeningSockets()
{
    const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nothing < 0)
        return;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &entry : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const int fd = entry.toInt(&isNumber);
        struct stat info {};
        int listening = 0;
        socklen_t size = sizeof listening;
        if (isNumber && fd != nothing && ::fstat(fd, &info) == 0 && S_ISSOCK(info.st_mode)
            && ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) == 0 && listening)
            ::dup2(nothing, fd);
    }
    ::close(nothing);
}

[[noreturn]] void runChild(int fd, const SnapshotTask::Work &work)
{
    // Nothing of this process's own ending (exit handlers, buffered output, destructors of
    // objects it shares with its parent) may run here: the child leaves through _exit alone.
    setpriority(PRIO_PROCESS, 0, ChildNiceness);
    // A crash here is the copy's alone: what this process does when it crashes (report, save a
    // session) is not the child's to do.
    for (const int crash : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(crash, SIG_DFL);
    releaseListeningSockets();
    QString text;
    bool ok = false;
    try {
        ok = work(&text);
    } catch (const std::exception &caught) {
        text = QString::fromLocal8Bit(caught.what());
    } catch (...) {
        ok = false;
    }
    if (!ok && text.isEmpty())
        text = QStringLiteral("unexpected error");
    writeAll(fd, QByteArray(1, ok ? Succeeded : Failed) + text.toUtf8());
    ::close(fd);
    ::_exit(ok ? 0 : 1);
}

} // namespace

SnapshotTask::SnapshotTask(QObject *parent)
    : QObject(parent)
{
}

SnapshotTask::~SnapshotTask()
{
    // What the child writes is the user's; it is let to finish, and collected.
    if (isRunning()) {
        const QSignalBlocker quiet(this);
        finishWithin(LastWaitMs);
    }
}

bool SnapshotTask::start(const Work &work)
{
    if (isRunning())
        return false;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        runChild(fds[1], work);
    }
    ::close(fds[1]);
    ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    m_pid = pid;
    m_answerFd = fds[0];
    m_answer.clear();
    m_answered = false;
    m_status = 0;
    m_notifier = new QSocketNotifier(m_answerFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SnapshotTask::readAnswer);
    return true;
}

void SnapshotTask::readAnswer()
{
    if (!drainAnswer())
        return;
    if (reap(false)) {
        report();
        return;
    }
    // A large process takes a moment to go away; it is collected without waiting for it here.
    if (!m_reaper) {
        m_reaper = new QTimer(this);
        m_reaper->setInterval(5);
        connect(m_reaper, &QTimer::timeout, this, [this] {
            if (reap(false)) {
                m_reaper->stop();
                report();
            }
        });
    }
    m_reaper->start();
}

bool SnapshotTask::drainAnswer()
{
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(m_answerFd, buffer, sizeof buffer);
        if (got > 0) {
            m_answer.append(buffer, int(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno == EAGAIN)
            return false;
        break;
    }
    // The child closed its end: it has answered and is ending.
    m_answered = true;
    delete m_notifier;
    m_notifier = nullptr;
    ::close(m_answerFd);
    m_answerFd = -1;
    return true;
}

bool SnapshotTask::reap(bool block)
{
    if (m_pid <= 0)
        return true;
    int status = 0;
    pid_t done;
    do {
        done = ::waitpid(pid_t(m_pid), &status, block ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == 0)
        return false;
    // Collected by someone else (ECHILD) the answer alone tells how it went.
    m_status = done > 0 ? status : 0;
    m_pid = -1;
    return true;
}

void SnapshotTask::report()
{
    const bool exitedWell = WIFEXITED(m_status) && WEXITSTATUS(m_status) == 0;
    const bool answered = m_answered && !m_answer.isEmpty();
    const bool ok = answered && m_answer.at(0) == Succeeded && exitedWell;
    QString text = answered ? QString::fromUtf8(m_answer.mid(1)) : QString();
    if (!answered && WIFSIGNALED(m_status))
        text = QStringLiteral("the copy was stopped by signal %1").arg(WTERMSIG(m_status));
    else if (!answered)
        text = QStringLiteral("the copy ended without an answer");
    m_answer.clear();
    emit finished(ok, text);
}

bool SnapshotTask::waitForFinished(int timeoutMs)
{
    if (!isRunning())
        return true;
    QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(timeoutMs));
    while (m_answerFd >= 0) {
        pollfd wanted{m_answerFd, POLLIN, 0};
        const qint64 left = deadline.remainingTime();
        const int ready = ::poll(&wanted, 1, left < 0 ? -1 : int(qMin<qint64>(left, 1000)));
        if (ready > 0)
            drainAnswer();
        else if (deadline.hasExpired())
            return false;
    }
    if (m_reaper)
        m_reaper->stop();
    // The child has answered; it only has to go.
    while (!reap(false)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
    report();
    return true;
}

void SnapshotTask::finishWithin(int timeoutMs)
{
    if (!waitForFinished(timeoutMs))
        kill();
}

void SnapshotTask::setTimeLimit(int timeoutMs)
{
    QTimer::singleShot(timeoutMs, this, [this] {
        if (isRunning())
            kill();
    });
}

void SnapshotTask::kill()
{
    if (!isRunning())
        return;
    ::kill(pid_t(m_pid), SIGKILL);
    waitForFinished(-1);
}

} // namespace Desktop
} // namespace Orvan
