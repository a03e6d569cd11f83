#include "framework/tasks/Scheduler.h"

#include "framework/tasks/Task.h"

namespace Orvan {
namespace AnimMan {

Scheduler::Scheduler()
{
    m_elapsed.start();
}

Scheduler::~Scheduler()
{
    for (Task *task : qAsConst(m_tasks)) {
        if (task)
            removeTask(task);
    }
}

void Scheduler::addTask(Task *task)
{
    if (!task || m_tasks.contains(task))
        return;
    // A task is listed by one scheduler only: its destructor leaves just that one.
    if (task->m_scheduler && task->m_scheduler != this)
        task->m_scheduler->removeTask(task);
    task->m_scheduler = this;
    const int freeSlot = m_tasks.indexOf(nullptr);
    if (freeSlot >= 0)
        m_tasks[freeSlot] = task;
    else
        m_tasks.append(task);
}

void Scheduler::removeTask(Task *task)
{
    if (!task)
        return;
    for (int i = 0; i < m_tasks.size(); ++i) {
        if (m_tasks.at(i) == task)
            m_tasks[i] = nullptr;
    }
    if (task->m_scheduler == this)
        task->m_scheduler = nullptr;
}

void Scheduler::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

qint64 Scheduler::now() const
{
    return m_clock ? m_clock() : m_elapsed.elapsed();
}

void Scheduler::tick()
{
    // One time for the whole frame. The count is read anew each step: a task may add or
    // remove tasks from its callback, and one added further on runs in this same walk.
    const qint64 frameTime = now();
    for (int i = 0; i < m_tasks.size(); ++i) {
        if (Task *task = m_tasks.at(i))
            task->schedulerTick(frameTime);
    }
}

} // namespace AnimMan
} // namespace Orvan
