#include "document/model/DocumentUndoStack.h"

#include "document/model/DocumentObj.h"
#include "document/model/NodeOps.h"

namespace Orvan {
namespace Document {

namespace {
// Marks a whole two-command step as one redo or undo, however it ends.
class StepGuard
{
public:
    StepGuard(OrvanUtil::OperationStack *stack, bool redo)
        : m_stack(stack)
        , m_redo(redo)
    {
        m_redo ? m_stack->beginRedo() : m_stack->beginUndo();
    }
    ~StepGuard() { m_redo ? m_stack->endRedo() : m_stack->endUndo(); }
    StepGuard(const StepGuard &) = delete;
    StepGuard &operator=(const StepGuard &) = delete;

private:
    OrvanUtil::OperationStack *m_stack;
    bool m_redo;
};
} // namespace

DocumentUndoStack::DocumentUndoStack(DocumentObj *document)
    : m_document(document)
{
}

DocumentUndoStack::~DocumentUndoStack() = default;

bool DocumentUndoStack::isNopAt(int index) const
{
    return dynamic_cast<const NodeNopOp *>(command(index)) != nullptr;
}

void DocumentUndoStack::redo()
{
    StepGuard guard(this, true);
    if (!canRedo())
        return;
    OpMan::UndoStack::redo();
    if (canRedo() && isNopAt(index()))
        OpMan::UndoStack::redo();
}

void DocumentUndoStack::undo()
{
    StepGuard guard(this, false);
    if (!canUndo())
        return;
    if (index() > 1 && isNopAt(index() - 1))
        OpMan::UndoStack::undo();
    OpMan::UndoStack::undo();
}

QString DocumentUndoStack::undoText() const
{
    if (!canUndo())
        return QString();
    const int current = index();
    if (current > 1 && isNopAt(current - 1)) {
        // Undo takes the step below the empty one with it: name that step. At index 2
        // the step is the first command, which the stack's text would skip.
        const QUndoCommand *step = command(current - 2);
        return step ? step->actionText() : QString();
    }
    return OpMan::UndoStack::undoText();
}

QString DocumentUndoStack::redoText() const
{
    if (!canRedo())
        return QString();
    const int current = index();
    if (isNopAt(current)) {
        if (current < count() - 1) {
            const QUndoCommand *step = command(current + 1);
            return step ? step->actionText() : QString();
        }
        return QString();
    }
    return OpMan::UndoStack::redoText();
}

void DocumentUndoStack::afterIndexChange()
{
    if (m_document)
        m_document->refreshStructure(true);
}

} // namespace Document
} // namespace Orvan
