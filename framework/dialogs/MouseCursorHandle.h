#pragma once

#include <Qt>

namespace Orvan {
namespace UIUtil {

// Shows an override cursor (usually the wait cursor) for as long as it lives.
class MouseCursorHandle
{
public:
    explicit MouseCursorHandle(Qt::CursorShape shape = Qt::WaitCursor);
    virtual ~MouseCursorHandle();

    MouseCursorHandle(const MouseCursorHandle &) = delete;
    MouseCursorHandle &operator=(const MouseCursorHandle &) = delete;
};

} // namespace UIUtil
} // namespace Orvan
