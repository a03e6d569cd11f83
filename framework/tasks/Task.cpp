#include "framework/tasks/Task.h"

#include "framework/views/AnimationManagerTaskIF.h"
#include "framework/managers/Container.h"
#include "framework/tasks/Scheduler.h"

#include <algorithm>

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
    m_previousTick = kNoTime;
    m_lastTick = kNoTime;
}

void Task::stop()
{
    if (m_scheduler)
        m_scheduler->removeTask(this);
    m_scheduler = nullptr;
}

void Task::schedulerTick(qint64 frameTime)
{
    m_previousTick = m_lastTick;
    m_lastTick = frameTime;
    if (m_countdown > 1) {
        --m_countdown;
        return;
    }
    // Frames are timed on a monotonic clock, so the time never runs backwards (a time of day
    // would, at midnight); a clock that does anyway gives no elapsed time.
    const double elapsed = m_previousTick == kNoTime ? 0.0 : double(std::max<qint64>(0, m_lastTick - m_previousTick));
    m_countdown = m_interval;
    tick(elapsed);
}

} // namespace AnimMan
} // namespace Orvan
