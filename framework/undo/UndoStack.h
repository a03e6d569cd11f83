#pragma once

#include "framework/undo/OperationStack.h"

#include <QStringList>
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
    // Drops the steps Redo would bring back, adding no step of its own. Refused while a
    // macro is being composed.
    void discardRedo();
    void clear() override;
    void beginMacro(const QString &text) override;
    // A macro reaches the Qt stack with its first command, so one that receives none leaves
    // the undo and redo history exactly as it was.
    void endMacro() override;
    int count() const override;
    int index() const override;
    bool isComposingMacro() const { return !m_macroTexts.isEmpty(); }
    const QUndoCommand *command(int index) const override;

private:
    QUndoStack m_stack;
    // The texts of the open macros, outermost first; the first m_openedMacros of them are
    // open on the Qt stack.
    QStringList m_macroTexts;
    int m_openedMacros = 0;
};

} // namespace OpMan
} // namespace Orvan
