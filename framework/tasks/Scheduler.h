#pragma once

#include <QObject>
#include <QVector>

namespace Orvan {
namespace AnimMan {

class Task;

// A window's list of periodic tasks. Slots are cleared, never erased, so tasks may come
// and go while a tick walks the list.
class Scheduler : public QObject
{
    Q_OBJECT
public:
    Scheduler();
    ~Scheduler() override;

    void addTask(Task *task);
    void removeTask(Task *task);
    bool contains(const Task *task) const { return m_tasks.contains(const_cast<Task *>(task)); }
    int slotCount() const { return m_tasks.size(); }

public slots:
    void tick();

private:
    QVector<Task *> m_tasks;
};

} // namespace AnimMan
} // namespace Orvan
