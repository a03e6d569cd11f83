#pragma once

#include <QtGlobal>

class QObject;

namespace Orvan {
namespace AnimMan {

class Scheduler;

// Mix-in of everything that wants a periodic callback from its window's scheduler.
// Not a QObject: the scheduler keeps plain pointers and the destructor detaches.
class Task
{
public:
    explicit Task(QObject *owner = nullptr);
    virtual ~Task();

    Task(const Task &) = delete;
    Task &operator=(const Task &) = delete;

    virtual void activate(QObject *owner) = 0;
    virtual void deactivate() = 0;
    virtual void tick(double elapsedMs) = 0;

    // Attaches to the scheduler reached through the owner (the window's container),
    // leaving any previous one. The owner is taken only when the task has none yet.
    void start(int interval, QObject *owner);
    void stop();
    // The scheduler's per-tick step at a frame's time (milliseconds on the scheduler's
    // clock): counts down the interval and calls tick() with the time since the previous
    // frame, 0 on the first frame after start().
    void schedulerTick(qint64 frameTime);

    // Copies the interval only; owner, scheduler and timing stay.
    void copyInterval(const Task &other) { m_interval = other.m_interval; }

    QObject *owner() const { return m_owner; }
    Scheduler *scheduler() const { return m_scheduler; }
    int interval() const { return m_interval; }
    int countdown() const { return m_countdown; }

private:
    friend class Scheduler;

    QObject *m_owner = nullptr;
    Scheduler *m_scheduler = nullptr;
    int m_interval = 0;
    int m_countdown = 0;
    // Frame times; kNoTime until the task has seen a frame since start().
    static constexpr qint64 kNoTime = -1;
    qint64 m_previousTick = kNoTime;
    qint64 m_lastTick = kNoTime;
};

} // namespace AnimMan
} // namespace Orvan
