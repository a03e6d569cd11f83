/*
 * Brackets a command over the selection for as long as the object lives. The constructor suspends
 * canvas updates and, by kind, opens a selection batch, a wait cursor and an undo step; the
 * destructor ends the batch, resumes updates and closes the step last. Keep the object in a scope
 * that ends where the command does.
 */
#include "mapview/commands/SelectionCommand.h"

#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/undo/OperationStack.h"
#include "mapview/frame/MindmapViewImpl.h"

namespace Orvan {
namespace MMView {

namespace {

OrvanUtil::OperationHandle openStep(const MindmapViewImpl *view, const QString &text, bool waitCursor)
{
    OrvanUtil::OperationStack *stack = view ? view->undoStack() : nullptr;
    return stack ? stack->operation(text, waitCursor) : OrvanUtil::OperationHandle();
}

} // namespace

SelectionCommand::SelectionCommand(MindmapViewImpl *view, const QString &text, Kind kind, bool waitCursor)
    : m_view(view)
    , m_kind(kind)
{
    if (m_kind == Simple) {
        m_step = openStep(view, text, waitCursor);
        if (view)
            view->suspendCanvasUpdates();
        return;
    }
    if (view) {
        view->suspendCanvasUpdates();
        view->beginSelectionBatch();
    }
    m_cursor = std::make_unique<UIUtil::MouseCursorHandle>(Qt::WaitCursor);
    // A kind other than Simple or Batched gets the batch and the cursor but no undo step.
    if (m_kind == Batched)
        m_step = openStep(view, text, true);
}

SelectionCommand::SelectionCommand(MindmapViewImpl *view, Kind kind)
    : SelectionCommand(view, QString(), kind)
{
}

SelectionCommand::~SelectionCommand()
{
    if (m_view) {
        if (m_kind != Simple)
            m_view->endSelectionBatch();
        // At depth 0 the whole scene repaints once, before the step closes.
        m_view->resumeCanvasUpdates();
    }
    m_step = OrvanUtil::OperationHandle();
    m_cursor.reset();
}

} // namespace MMView
} // namespace Orvan
