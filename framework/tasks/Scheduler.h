#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QVector>

#include <functional>

namespace Orvan {
namespace AnimMan {

class Task;

// A window's list of periodic tasks. Slots are cleared, never erased, so tasks may come
// and go while a tick walks the list.
class Scheduler : public QObject
{
    Q_OBJECT
public:
    // Milliseconds on a clock that never runs backwards.
    using Clock = std::function<qint64()>;

    Scheduler();
    ~Scheduler() override;

    void addTask(Task *task);
    void removeTask(Task *task);
    bool contains(const Task *task) const { return m_tasks.contains(const_cast<Task *>(task)); }
    int slotCount() const { return m_tasks.size(); }

    // The clock frames are timed by; a monotonic one unless replaced (tests step their own).
    void setClock(Clock clock);

public slots:
    void tick();

private:
    qint64 now() const;

    QVector<Task *> m_tasks;
    QElapsedTimer m_elapsed;
    Clock m_clock;
};

} // namespace AnimMan
} // namespace Orvan
