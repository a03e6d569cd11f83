#include "framework/tasks/Task.h"

#include "framework/views/AnimationManagerTaskIF.h"
#include "framework/managers/Container.h"
#include "framework/tasks/Scheduler.h"

namespace Orvan {
namespace AnimMan {

Task::Task(QObject *owner)
    : m_owner(owner)
{
}

Task::~Task()
{
    if (m_scheduler)
        m_scheduler->removeTask(this);
}

void Task::start(int interval, QObject *owner)
{
    if (!m_owner)
        m_owner = owner;
    m_interval = interval;
    auto *container = qobject_cast<OrvanBase::Container *>(m_owner);
    if (container && container->animationManagerTaskIF()) {
        Scheduler *scheduler = container->animationManagerTaskIF()->scheduler();
        if (m_scheduler)
            m_scheduler->removeTask(this);
        if (scheduler)
            scheduler->addTask(this);
    }
    m_previousTick = QTime();
    m_lastTick = QTime();
}

void Task::stop()
{
    if (m_scheduler)
        m_scheduler->removeTask(this);
    m_scheduler = nullptr;
}

void Task::schedulerTick()
{
    m_previousTick = m_lastTick;
    m_lastTick = QTime::currentTime();
    if (m_countdown > 1) {
        --m_countdown;
        return;
    }
    const double elapsed = (m_previousTick.isValid() && m_lastTick.isValid())
        ? double(m_previousTick.msecsTo(m_lastTick))
        : 0.0;
    m_countdown = m_interval;
    tick(elapsed);
}

} // namespace AnimMan
} // namespace Orvan
