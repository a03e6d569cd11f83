#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QSocketNotifier;
class QTimer;

namespace Orvan {
namespace Desktop {

// Runs a piece of work in a copy of this process made at the moment of the call (fork): the
// work sees every object exactly as it stood then, as one consistent picture, while this
// process goes on and changes them. Making the copy costs the time the system takes to share
// the process's pages, not the time to copy what the work reads; the work itself runs in the
// child, off every thread of this process. The work must only read, write files and return:
// it must not use the window system or wait for another thread.
class SnapshotTask : public QObject
{
    Q_OBJECT
public:
    // The work: true when it succeeded; text is what it has to say either way (what it made,
    // or why it failed).
    using Work = std::function<bool(QString *text)>;

    explicit SnapshotTask(QObject *parent = nullptr);
    ~SnapshotTask() override;

    // Starts the work in a copy of the process. False when no copy could be made (nothing
    // ran; the caller may do the work itself) or one is still running.
    bool start(const Work &work);
    bool isRunning() const { return m_pid > 0; }
    // Waits until the running work ended and finished was emitted; false after the time-out
    // (the work goes on).
    bool waitForFinished(int timeoutMs);
    // Ends a running work at once; finished reports it as failed.
    void kill();
    // Waits for the work as long as the time-out, then ends it: a work that never ends (a lock
    // the copy took over from another thread at the moment it was made) must not hold whoever
    // waits for it.
    void finishWithin(int timeoutMs);
    // Ends the work when it runs longer than that; the caller hears of it through finished.
    void setTimeLimit(int timeoutMs);

signals:
    // The work ended, with its answer; a work that ended without one (killed, crashed) failed,
    // and text says so.
    void finished(bool ok, const QString &text);

private:
    void readAnswer();
    // Reads what the child wrote so far; true once it closed its end.
    bool drainAnswer();
    // Collects the child once it has gone; true when it has.
    bool reap(bool block);
    void report();

    qint64 m_pid = -1;
    int m_answerFd = -1;
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_reaper = nullptr;
    QByteArray m_answer;
    bool m_answered = false;
    int m_status = 0;
};

} // namespace Desktop
} // namespace Orvan
