#pragma once

namespace Orvan {
namespace AnimMan {

class Scheduler;

// What a task needs of a window's animation manager: the scheduler it attaches to.
class AnimationManagerTaskIF
{
public:
    virtual ~AnimationManagerTaskIF() = default;
    // Null until the manager has created its scheduler.
    virtual Scheduler *scheduler() = 0;
};

} // namespace AnimMan
} // namespace Orvan
