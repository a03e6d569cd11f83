#pragma once

#include "framework/undo/OperationStack.h"

#include <QUndoStack>

namespace Orvan {
namespace OpMan {

// The one concrete operation stack, over a QUndoStack. afterIndexChange() stays pure:
// the document's own stack supplies it.
class UndoStack : public OrvanUtil::OperationStack
{
    Q_OBJECT
public:
    explicit UndoStack(QObject *parent = nullptr);
    ~UndoStack() override;

    // Unlike QUndoStack::canUndo() also true while a macro is being composed.
    bool canUndo() const override;
    bool canRedo() const override;
    void redo() override;
    void undo() override;
    QString undoText() const override;
    QString redoText() const override;
    void push(QUndoCommand *command) override;
    void clear() override;
    void beginMacro(const QString &text) override;
    // Closing the outermost macro that received no command undoes it at once, so an
    // empty macro never stays an undo step (it waits above the index until the next push).
    void endMacro() override;
    int count() const override;
    int index() const override;
    bool isComposingMacro() const { return m_macroDepth > 0; }
    const QUndoCommand *command(int index) const override;

private:
    QUndoStack m_stack;
    int m_macroDepth = 0;
    bool m_macroReceivedCommand = false;
};

} // namespace OpMan
} // namespace Orvan
