#pragma once

#include <QPointer>
#include <QString>

namespace Orvan {
namespace OrvanUtil {

class OperationStack;

// Shared body of the handles of one undo macro. Opening and closing happen in its
// constructor and destructor, so an exception that unwinds the last handle closes the
// macro as well.
class OperationHandleObj
{
public:
    OperationHandleObj(OperationStack *stack, const QString &text, bool waitCursor);
    virtual ~OperationHandleObj();

    OperationHandleObj(const OperationHandleObj &) = delete;
    OperationHandleObj &operator=(const OperationHandleObj &) = delete;

    int refCount = 0;

    bool waitCursor() const { return m_waitCursor; }
    bool openedMacro() const { return m_openedMacro; }
    OperationStack *stack() const;

private:
    bool m_waitCursor = false;
    // Only a macro this body opened is closed by it: closing one that was never opened
    // (the handle was made during a replay) would make the stack drop the step below it.
    bool m_openedMacro = false;
    QPointer<OperationStack> m_stack;
};

// Scope object of one named undo step: while any copy lives, every command pushed on its
// stack becomes a child of one macro; the macro closes with the last copy.
class OperationHandle
{
public:
    OperationHandle() = default;
    OperationHandle(OperationStack *stack, const QString &text, bool waitCursor = false);
    OperationHandle(const OperationHandle &other);
    OperationHandle &operator=(const OperationHandle &other);
    virtual ~OperationHandle();

    bool isEmpty() const { return m_body == nullptr; }
    // The stack this handle groups on; null for an empty handle or a deleted stack.
    OperationStack *stack() const;

private:
    void release();

    OperationHandleObj *m_body = nullptr;
};

} // namespace OrvanUtil
} // namespace Orvan
