#include "framework/undo/UndoStack.h"

#include "framework/FrameworkLogging.h"

namespace Orvan {
namespace OpMan {

namespace {

// Restores a replay depth however the replay ends, not only for our own error type.
class DepthGuard
{
public:
    DepthGuard(OrvanUtil::OperationStack *stack, bool redo)
        : m_stack(stack)
        , m_redo(redo)
    {
        m_redo ? m_stack->beginRedo() : m_stack->beginUndo();
    }
    ~DepthGuard() { m_redo ? m_stack->endRedo() : m_stack->endUndo(); }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;

private:
    OrvanUtil::OperationStack *m_stack;
    bool m_redo;
};

} // namespace

UndoStack::UndoStack(QObject *parent)
    : OperationStack(parent)
{
    m_stack.setActive(true);
    connect(&m_stack, &QUndoStack::canRedoChanged, this, &UndoStack::canRedoChanged);
    connect(&m_stack, &QUndoStack::canUndoChanged, this, &UndoStack::canUndoChanged);
    connect(&m_stack, &QUndoStack::cleanChanged, this, &UndoStack::cleanChanged);
    connect(&m_stack, &QUndoStack::indexChanged, this, &UndoStack::indexChanged);
    connect(&m_stack, &QUndoStack::redoTextChanged, this, &UndoStack::redoTextChanged);
    connect(&m_stack, &QUndoStack::undoTextChanged, this, &UndoStack::undoTextChanged);
}

UndoStack::~UndoStack()
{
    // The commands may still reach this object while they are deleted; keep the signals quiet.
    m_stack.blockSignals(true);
    m_stack.clear();
}

bool UndoStack::canUndo() const
{
    return m_stack.count() >= 1 && m_stack.index() >= 1;
}

bool UndoStack::canRedo() const
{
    return !isComposingMacro() && m_stack.canRedo();
}

// A step in the middle of a macro would land inside it; the Qt stack refuses the same.
void UndoStack::redo()
{
    if (isComposingMacro())
        return;
    DepthGuard guard(this, true);
    m_stack.redo();
}

void UndoStack::undo()
{
    if (isComposingMacro())
        return;
    DepthGuard guard(this, false);
    m_stack.undo();
}

QString UndoStack::undoText() const
{
    return !isComposingMacro() && m_stack.canUndo() ? m_stack.undoText() : QString();
}

QString UndoStack::redoText() const
{
    return canRedo() ? m_stack.redoText() : QString();
}

void UndoStack::push(QUndoCommand *command)
{
    // Opening the macros only now keeps the redo history of one that stays empty.
    for (; m_openedMacros < m_macroTexts.size(); ++m_openedMacros)
        m_stack.beginMacro(m_macroTexts.at(m_openedMacros));
    m_stack.push(command);
}

void UndoStack::discardRedo()
{
    if (isComposingMacro() || !m_stack.canRedo())
        return;
    // The Qt stack drops everything above its index before it places a command; an
    // obsolete one it then deletes instead of placing, and says nothing of the change.
    auto *cut = new QUndoCommand;
    cut->setObsolete(true);
    m_stack.push(cut);
    emit canRedoChanged(false);
    emit redoTextChanged(QString());
    emit indexChanged(m_stack.index());
}

void UndoStack::clear()
{
    m_stack.clear();
    m_macroTexts.clear();
    m_openedMacros = 0;
}

void UndoStack::beginMacro(const QString &text)
{
    m_macroTexts.append(text);
}

void UndoStack::endMacro()
{
    if (m_macroTexts.isEmpty()) {
        qCWarning(lcFramework) << "endMacro() without a matching beginMacro() ignored";
        return;
    }
    // Only a macro that received a command was opened on the Qt stack. It is closed last:
    // the listeners its signals reach read the texts of a stack that composes no more.
    const bool opened = m_openedMacros == m_macroTexts.size();
    m_macroTexts.removeLast();
    if (opened) {
        --m_openedMacros;
        m_stack.endMacro();
    }
}

int UndoStack::count() const
{
    return m_stack.count();
}

int UndoStack::index() const
{
    return m_stack.index();
}

const QUndoCommand *UndoStack::command(int index) const
{
    return m_stack.command(index);
}

} // namespace OpMan
} // namespace Orvan
