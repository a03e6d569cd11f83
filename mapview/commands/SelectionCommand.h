#pragma once

#include "framework/undo/OperationHandle.h"

#include <QPointer>
#include <QString>

#include <memory>

namespace Orvan {
namespace UIUtil {
class MouseCursorHandle;
}
namespace MMView {

class MindmapViewImpl;

// The frame a map command on the selection runs in, for as long as it lives: one named undo
// step on the view's document, the canvas's repaints suspended and, for a batched command,
// the selection notices held back and the wait cursor shown. A step that received no change
// is dropped by the stack. Everything is released in reverse, also when a setter throws.
class SelectionCommand
{
public:
    enum Kind {
        // The undo step, then the suspended repaints.
        Simple,
        // Suspended repaints, a selection batch, the wait cursor, then the undo step.
        Batched,
        // As batched, without an undo step: only the selection changes.
        Selecting
    };

    SelectionCommand(MindmapViewImpl *view, const QString &text, Kind kind = Simple, bool waitCursor = false);
    explicit SelectionCommand(MindmapViewImpl *view, Kind kind);
    ~SelectionCommand();

    SelectionCommand(const SelectionCommand &) = delete;
    SelectionCommand &operator=(const SelectionCommand &) = delete;

private:
    QPointer<MindmapViewImpl> m_view;
    Kind m_kind;
    std::unique_ptr<UIUtil::MouseCursorHandle> m_cursor;
    OrvanUtil::OperationHandle m_step;
};

} // namespace MMView
} // namespace Orvan
