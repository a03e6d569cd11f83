/*
 * Groups commands into one undo macro by counting references to a shared body. The first handle
 * creates the body, which opens the macro if the stack is idle; copies raise the count, and the
 * release that brings it to zero deletes the body and so closes the macro. The count is a plain
 * int, so the copies must stay on one thread.
 */
#include "framework/undo/OperationHandle.h"

#include "framework/FrameworkLogging.h"
#include "framework/undo/OperationStack.h"

#include <QCursor>
#include <QGuiApplication>

namespace Orvan {
namespace OrvanUtil {

OperationStack *OperationHandleObj::stack() const
{
    return m_stack.data();
}

OperationHandleObj::OperationHandleObj(OperationStack *stack, const QString &text, bool waitCursor)
    : m_waitCursor(waitCursor)
    , m_stack(stack)
{
    if (m_waitCursor)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_stack && m_stack->isIdle()) {
        m_stack->beginMacro(text);
        m_openedMacro = true;
    }
}

OperationHandleObj::~OperationHandleObj()
{
    if (m_openedMacro && m_stack) {
        // Runs while unwinding too: an escaping exception would end the program.
        try {
            m_stack->endMacro();
        } catch (...) {
            qCWarning(lcFramework) << "Closing the undo macro failed; the step may be incomplete.";
        }
    }
    // Qt keeps override cursors on a stack, so the one set in the constructor needs exactly one
    // restore, even if the operation stack is gone.
    if (m_waitCursor)
        QGuiApplication::restoreOverrideCursor();
    m_stack.clear();
}

OperationHandle::OperationHandle(OperationStack *stack, const QString &text, bool waitCursor)
{
    if (!stack)
        return;
    m_body = new OperationHandleObj(stack, text, waitCursor);
    m_body->refCount = 1;
}

OperationHandle::OperationHandle(const OperationHandle &other)
    : m_body(other.m_body)
{
    if (m_body)
        ++m_body->refCount;
}

OperationHandle &OperationHandle::operator=(const OperationHandle &other)
{
    // Covers self-assignment too, where releasing first could delete the body about to be shared.
    if (m_body == other.m_body)
        return *this;
    release();
    m_body = other.m_body;
    if (m_body)
        ++m_body->refCount;
    return *this;
}

OperationHandle::~OperationHandle()
{
    release();
}

OperationStack *OperationHandle::stack() const
{
    return m_body ? m_body->stack() : nullptr;
}

void OperationHandle::release()
{
    // The member is cleared before the delete, so code that runs while the macro closes finds this
    // handle empty.
    OperationHandleObj *body = m_body;
    m_body = nullptr;
    if (body && --body->refCount == 0)
        delete body;
}

} // namespace OrvanUtil
} // namespace Orvan
