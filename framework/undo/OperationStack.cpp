/*
 * Funnels the six state signals of an undo stack into one changed(), and gives out operation
 * handles bound to the stack. A derived stack emits the specific signals, the constructor's
 * connections carry each to an onStateChanged() overload, and that emits changed(). The busy mark
 * is separate from this and announces nothing.
 */
#include "framework/undo/OperationStack.h"

#include "framework/undo/OperationHandle.h"

namespace Orvan {
namespace OrvanUtil {

OperationStack::OperationStack(QObject *parent)
    : QObject(parent)
{
    // qOverload picks the slot by argument type, since onStateChanged alone would be ambiguous.
    // One undo can alter index, texts and flags, so changed() may fire several times for it.
    connect(this, &OperationStack::canRedoChanged, this, qOverload<bool>(&OperationStack::onStateChanged));
    connect(this, &OperationStack::canUndoChanged, this, qOverload<bool>(&OperationStack::onStateChanged));
    connect(this, &OperationStack::cleanChanged, this, qOverload<bool>(&OperationStack::onStateChanged));
    connect(this, &OperationStack::indexChanged, this, qOverload<int>(&OperationStack::onStateChanged));
    connect(this, &OperationStack::redoTextChanged, this, qOverload<const QString &>(&OperationStack::onStateChanged));
    connect(this, &OperationStack::undoTextChanged, this, qOverload<const QString &>(&OperationStack::onStateChanged));
}

OperationStack::~OperationStack() = default;

OperationHandle OperationStack::operation(const QString &text, bool waitCursor)
{
    return OperationHandle(this, text, waitCursor);
}

void OperationStack::onStateChanged(bool)
{
    emit changed();
}

void OperationStack::onStateChanged(int)
{
    emit changed();
}

void OperationStack::onStateChanged(const QString &)
{
    emit changed();
}

void OperationStack::onStateChanged()
{
    emit changed();
}

OperationStack::BusyGuard::BusyGuard(OperationStack *stack)
    : m_stack(stack)
{
    // The mark is a flag, not a count: of two overlapping guards on one stack, the first to end
    // clears it for both. A null stack makes the guard do nothing.
    if (m_stack)
        m_stack->setBusy(true);
}

OperationStack::BusyGuard::~BusyGuard()
{
    if (m_stack)
        m_stack->setBusy(false);
}

} // namespace OrvanUtil
} // namespace Orvan
