#include "framework/tasks/Scheduler.h"

#include "framework/tasks/Task.h"

namespace Orvan {
namespace AnimMan {

Scheduler::Scheduler() = default;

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

void Scheduler::tick()
{
    // The count is read anew each step: a task may add or remove tasks from its callback.
    for (int i = 0; i < m_tasks.size(); ++i) {
        if (Task *task = m_tasks.at(i))
            task->schedulerTick();
    }
}

} // namespace AnimMan
} // namespace Orvan
