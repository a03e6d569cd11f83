#pragma once

#include <QObject>
#include <QString>

class QUndoCommand;

namespace Orvan {
namespace OrvanUtil {

class OperationHandle;

// The undo-stack interface that views, managers and nodes talk to. Besides the stack
// operations it carries three busy markers; only an idle stack may open or close macros
// or start a user's undo or redo.
class OperationStack : public QObject
{
    Q_OBJECT
public:
    explicit OperationStack(QObject *parent = nullptr);
    ~OperationStack() override;

    virtual OperationHandle operation(const QString &text, bool waitCursor);
    virtual bool canUndo() const = 0;
    virtual bool canRedo() const = 0;
    virtual void redo() = 0;
    virtual void undo() = 0;
    virtual QString undoText() const = 0;
    virtual QString redoText() const = 0;
    // Takes ownership of the command.
    virtual void push(QUndoCommand *command) = 0;
    virtual void clear() = 0;
    virtual void beginMacro(const QString &text) = 0;
    virtual void endMacro() = 0;
    virtual int count() const = 0;
    virtual int index() const = 0;
    virtual const QUndoCommand *command(int index) const = 0;
    // Called by the undo and redo commands after each step they run.
    virtual void afterIndexChange() = 0;

    bool busy() const { return m_busy; }
    void setBusy(bool busy) { m_busy = busy; }
    int redoDepth() const { return m_redoDepth; }
    int undoDepth() const { return m_undoDepth; }
    bool isIdle() const { return !m_busy && m_redoDepth == 0 && m_undoDepth == 0; }

    void beginRedo() { ++m_redoDepth; }
    void endRedo() { --m_redoDepth; }
    void beginUndo() { ++m_undoDepth; }
    void endUndo() { --m_undoDepth; }

    // Marks the stack busy for one user step and clears the mark however the step ends,
    // so that a stray exception cannot leave the stack refusing macros and autosave.
    class BusyGuard
    {
    public:
        explicit BusyGuard(OperationStack *stack);
        ~BusyGuard();
        BusyGuard(const BusyGuard &) = delete;
        BusyGuard &operator=(const BusyGuard &) = delete;

    private:
        OperationStack *m_stack;
    };

signals:
    void canRedoChanged(bool canRedo);
    void canUndoChanged(bool canUndo);
    void cleanChanged(bool clean);
    void indexChanged(int index);
    void redoTextChanged(const QString &text);
    void undoTextChanged(const QString &text);
    // Follows every one of the signals above: the one signal a follower needs.
    void changed();

public slots:
    void onStateChanged(bool value);
    void onStateChanged(int value);
    void onStateChanged(const QString &value);
    void onStateChanged();

private:
    bool m_busy = false;
    int m_redoDepth = 0;
    int m_undoDepth = 0;
};

} // namespace OrvanUtil
} // namespace Orvan
