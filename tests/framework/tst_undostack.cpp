/*
 * Checks how an undo stack and its operation handles turn pushed commands into named steps. A
 * handle got from operation() holds a macro open until its last copy is gone, and the tests then
 * compare count, index, texts and a model value with what the history should hold. Changes run
 * from Idea::setExamPoints through a handle to a pushed SetPointsCommand, which writes through
 * setExamPoints_p. The inner braces decide when a handle dies, so moving a check across a closing
 * brace changes what it tests. Other cases cover replays, exceptions, a deleted stack and the
 * relayed signals.
 */
#include <QGuiApplication>
#include <QSignalSpy>
#include <QUndoCommand>
#include <QTest>

#include <stdexcept>

#include "core/Exception.h"
#include "framework/undo/OperationHandle.h"
#include "framework/undo/UndoStack.h"
#include "tests/support/TestRegistry.h"

using Orvan::OpMan::UndoStack;
using Orvan::OrvanUtil::OperationHandle;
using Orvan::OrvanUtil::OperationStack;

namespace {

// Stands in for the document's stack: the concrete stacks only ever exist as subclasses.
class DocStack : public UndoStack
{
public:
    using UndoStack::UndoStack;
    void undo() override
    {
        // Counted before the base call, so an undo that throws is counted too. Tests read this to
        // prove that closing a handle did not go through undo().
        ++undoCalls;
        UndoStack::undo();
    }
    void afterIndexChange() override { ++afterIndexChanges; }

    int undoCalls = 0;
    int afterIndexChanges = 0;
};

// Stands in for an idea: a value changed only through undoable commands, by the setter
// pattern the ideas use (unchanged value: nothing; otherwise a named handle and a push).
class Idea
{
public:
    explicit Idea(OperationStack *stack)
        : m_stack(stack)
    {
    }

    // Gives a live handle while the stack is idle and an empty one during a replay, so a setter
    // called from a command's undo opens no macro inside the running undo.
    OperationHandle beginOperation(const QString &text)
    {
        if (m_stack && m_stack->isIdle())
            return m_stack->operation(text, false);
        return OperationHandle();
    }

    void setExamPoints(int points);
    // Writes the value without touching the stack. The commands must use this one: going through
    // setExamPoints would push a new command from inside redo() or undo().
    void setExamPoints_p(int points) { m_points = points; }
    int examPoints() const { return m_points; }
    OperationStack *stack() const { return m_stack; }

private:
    OperationStack *m_stack;
    int m_points = 0;
};

// Takes the old value when it is constructed, so it must be built before the value changes. The
// change itself happens in redo(), which the push runs.
class SetPointsCommand : public QUndoCommand
{
public:
    SetPointsCommand(Idea *idea, int points)
        : m_idea(idea)
        , m_old(idea->examPoints())
        , m_new(points)
    {
    }
    void redo() override { m_idea->setExamPoints_p(m_new); }
    void undo() override { m_idea->setExamPoints_p(m_old); }

private:
    Idea *m_idea;
    int m_old;
    int m_new;
};

void Idea::setExamPoints(int points)
{
    // Tested before the handle is opened, so an unchanged value costs neither a macro nor a
    // command.
    if (points == m_points)
        return;
    // The handle must be a named local: it lives until the function returns, so the push below
    // falls inside its macro. The command has no text of its own; the step takes the handle's, for
    // example "set exam points to 3".
    OperationHandle handle = beginOperation(QStringLiteral("set exam points to %1").arg(points));
    m_stack->push(new SetPointsCommand(this, points));
}

// Its undo runs a setter, as the model's commands do while they replay.
class ReplayingCommand : public QUndoCommand
{
public:
    explicit ReplayingCommand(Idea *idea)
        : m_idea(idea)
    {
    }
    // Empty, so pushing the command leaves the value alone and the effect of undo() can be
    // measured by itself.
    void redo() override {}
    // The added 100 makes the new value differ from the current one, so the setter gets past its
    // check for an unchanged value and really pushes.
    void undo() override { m_idea->setExamPoints(m_idea->examPoints() + 100); }

private:
    Idea *m_idea;
};

// Throws when it is undone, or redone a second time. The kind picks the type thrown, with the same
// numbers as the rows of replayErrorRestoresDepth_data.
class ThrowingCommand : public QUndoCommand
{
public:
    explicit ThrowingCommand(int kind)
        : m_kind(kind)
    {
    }
    void redo() override
    {
        // Pushing runs redo() once. That first run just arms the command, so it can get onto the
        // stack before it starts to throw.
        if (m_armed)
            raise();
        m_armed = true;
    }
    void undo() override { raise(); }

private:
    void raise()
    {
        switch (m_kind) {
        case 0:
            throw Orvan::Util::Exception(QStringLiteral("broken"));
        case 1:
            throw std::runtime_error("broken");
        default:
            throw 42;
        }
    }
    int m_kind;
    bool m_armed = false;
};

bool waitCursorShown()
{
    // Qt gives null when no override cursor is set, so the pointer is tested before the shape is
    // read.
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

} // namespace

class tst_UndoStack : public QObject
{
    Q_OBJECT
private slots:
    void canUndoFollowsIndex();
    void canUndoWhileComposingMacro();
    void nestedHandlesMakeOneStep();
    void handleWithoutCommandLeavesNoStep_data();
    void handleWithoutCommandLeavesNoStep();
    void innerEmptyMacroInAStepKeepsTheStep();
    void copiesKeepMacroOpen();
    void handleDuringReplayOpensNoMacro_data();
    void handleDuringReplayOpensNoMacro();
    void setterDuringUndoAddsNoStep();
    void emptyHandleDoesNothing();
    void deletedStackStillRestoresCursor();
    void replayErrorRestoresDepth_data();
    void replayErrorRestoresDepth();
    void busyGuardClearsOnException();
    void changedFollowsEverySignal();
    void discardRedoDropsTheRedoStepsOnly_data();
    void discardRedoDropsTheRedoStepsOnly();
};

void tst_UndoStack::canUndoFollowsIndex()
{
    DocStack stack;
    Idea idea(&stack);
    QVERIFY(!stack.canUndo());
    QVERIFY(!stack.canRedo());
    QCOMPARE(stack.undoText(), QString());

    // Going from 0 to 3 makes one step, named by the setter's handle rather than by the command.
    idea.setExamPoints(3);
    QVERIFY(stack.canUndo());
    QCOMPARE(stack.undoText(), QStringLiteral("set exam points to 3"));

    stack.undo();
    QCOMPARE(idea.examPoints(), 0);
    QVERIFY(!stack.canUndo());
    QVERIFY(stack.canRedo());
    QCOMPARE(stack.redoText(), QStringLiteral("set exam points to 3"));
    // After a normal undo the stack must count as idle again, otherwise the next setter would get
    // an empty handle and its step would have no name.
    QVERIFY(stack.isIdle());

    stack.redo();
    QCOMPARE(idea.examPoints(), 3);

    // An unchanged value records nothing.
    idea.setExamPoints(3);
    QCOMPARE(stack.count(), 1);
}

void tst_UndoStack::discardRedoDropsTheRedoStepsOnly_data()
{
    // How many of the two recorded steps are undone before the discard. The expected count, index
    // and value are all 2 minus this number.
    QTest::addColumn<int>("undone");
    QTest::newRow("everything undone") << 2;
    QTest::newRow("one step undone") << 1;
    QTest::newRow("nothing to redo") << 0;
}

// The steps above the index go, the ones below stay undoable, no step is added, and the
// followers hear that Redo has gone.
void tst_UndoStack::discardRedoDropsTheRedoStepsOnly()
{
    QFETCH(int, undone);
    DocStack stack;
    Idea idea(&stack);
    idea.setExamPoints(1);
    idea.setExamPoints(2);
    for (int i = 0; i < undone; ++i)
        stack.undo();
    // Created after the undos, so it hears only what discardRedo() emits and not the changes made
    // while setting up.
    QSignalSpy canRedo(&stack, &OperationStack::canRedoChanged);
    stack.discardRedo();
    // With one step undone, one of two steps is left: count 1, index 1 and the value 1. With
    // nothing undone the discard changes nothing and all three stay at 2.
    QCOMPARE(stack.count(), 2 - undone);
    QCOMPARE(stack.index(), 2 - undone);
    QVERIFY(!stack.canRedo());
    QCOMPARE(stack.redoText(), QString());
    QCOMPARE(stack.canUndo(), undone < 2);
    QCOMPARE(canRedo.isEmpty(), undone == 0);
    // The last emission is what counts, not their number: whatever is sent in between, followers
    // must end up with false.
    if (undone > 0)
        QCOMPARE(canRedo.last().at(0).toBool(), false);
    QCOMPARE(idea.examPoints(), 2 - undone);
    // Undoing to the bottom shows that the kept steps still work, going from 2 over 1 to 0 when
    // nothing had been undone.
    while (stack.canUndo())
        stack.undo();
    QCOMPARE(idea.examPoints(), 0);
}

void tst_UndoStack::canUndoWhileComposingMacro()
{
    DocStack stack;
    Idea idea(&stack);
    idea.setExamPoints(1);
    // Kept in a variable on purpose: a temporary would be gone at the end of the statement, and
    // the macro would be closed before the checks.
    OperationHandle handle = stack.operation(QStringLiteral("composing"), false);
    // Unlike the Qt stack, an earlier step stays undoable while a macro is composed.
    QVERIFY(stack.canUndo());
    // The text is empty although canUndo() is true, so the two must not be derived from each other
    // while a macro is open.
    QCOMPARE(stack.undoText(), QString());
}

void tst_UndoStack::nestedHandlesMakeOneStep()
{
    DocStack stack;
    Idea idea(&stack);
    Idea other(&stack);
    {
        OperationHandle outer = stack.operation(QStringLiteral("outer"), false);
        idea.setExamPoints(5);
        {
            OperationHandle inner = stack.operation(QStringLiteral("inner"), false);
            other.setExamPoints(7);
        }
        // The inner handle is gone here, but the outer one still holds the macro, so this change
        // joins the same step.
        idea.setExamPoints(6);
    }
    QCOMPARE(stack.count(), 1);
    QCOMPARE(stack.index(), 1);
    QCOMPARE(stack.undoText(), QStringLiteral("outer"));

    // One undo takes back three changes in reverse: 6 to 5, 7 to 0, then 5 to 0. The redo replays
    // them forwards and ends at 6 and 7.
    stack.undo();
    QCOMPARE(idea.examPoints(), 0);
    QCOMPARE(other.examPoints(), 0);
    stack.redo();
    QCOMPARE(idea.examPoints(), 6);
    QCOMPARE(other.examPoints(), 7);
}

void tst_UndoStack::handleWithoutCommandLeavesNoStep_data()
{
    // undoneBefore must not exceed stepsBefore, since the expected index is their difference. Two
    // steps with one undone expect count 2 and index 1.
    QTest::addColumn<int>("stepsBefore");
    QTest::addColumn<int>("undoneBefore");
    QTest::addColumn<bool>("nested");
    QTest::newRow("empty stack") << 0 << 0 << false;
    QTest::newRow("after one step") << 1 << 0 << false;
    QTest::newRow("nested, empty stack") << 0 << 0 << true;
    QTest::newRow("nested, after two steps") << 2 << 0 << true;
    QTest::newRow("with one step to redo") << 2 << 1 << false;
    QTest::newRow("nested, with everything to redo") << 2 << 2 << true;
}

// A command refused before it changed anything (a Delete with nothing deletable) leaves
// the history exactly as it was, the steps that could be redone included.
void tst_UndoStack::handleWithoutCommandLeavesNoStep()
{
    QFETCH(int, stepsBefore);
    QFETCH(int, undoneBefore);
    QFETCH(bool, nested);
    DocStack stack;
    Idea idea(&stack);
    // Starts at 1 because the idea already holds 0, and setting 0 would record no step.
    for (int i = 1; i <= stepsBefore; ++i)
        idea.setExamPoints(i);
    for (int i = 0; i < undoneBefore; ++i)
        stack.undo();
    // Clears the undos made during setup, so the count below covers just the opening and closing
    // of the handles.
    stack.undoCalls = 0;
    const bool couldUndo = stack.canUndo();
    const QString undoText = stack.undoText();
    const QString redoText = stack.redoText();
    QSignalSpy indexChanges(&stack, &OperationStack::indexChanged);
    {
        OperationHandle handle = stack.operation(QStringLiteral("did nothing"), false);
        // The inner handle lives for this one statement, so it closes while the outer macro is
        // still open.
        if (nested)
            OperationHandle inner = stack.operation(QStringLiteral("inner nothing"), false);
    }
    QCOMPARE(stack.canUndo(), couldUndo);
    QCOMPARE(stack.undoText(), undoText);
    QCOMPARE(stack.redoText(), redoText);
    QCOMPARE(stack.canRedo(), undoneBefore > 0);
    QCOMPARE(stack.count(), stepsBefore);
    QCOMPARE(stack.index(), stepsBefore - undoneBefore);
    QCOMPARE(idea.examPoints(), stepsBefore - undoneBefore);
    // The empty macro has to vanish without the overridden undo() running and without an index
    // signal, either of which would show followers a change that did not happen.
    QCOMPARE(stack.undoCalls, 0);
    QCOMPARE(indexChanges.count(), 0);
    QVERIFY(stack.isIdle());

    // What was undone still comes back.
    for (int i = 0; i < undoneBefore; ++i)
        stack.redo();
    QCOMPARE(idea.examPoints(), stepsBefore);
    QVERIFY(!stack.canRedo());
}

void tst_UndoStack::innerEmptyMacroInAStepKeepsTheStep()
{
    DocStack stack;
    Idea idea(&stack);
    idea.setExamPoints(1);
    // Leaves one step to redo. Opening handles must not lose it; the first real change must.
    stack.undo();
    {
        OperationHandle outer = stack.operation(QStringLiteral("outer"), false);
        { OperationHandle inner = stack.operation(QStringLiteral("inner nothing"), false); }
        // A step that changes something ends what could be redone, as any new step does.
        idea.setExamPoints(4);
        QVERIFY(!stack.canRedo());
        QCOMPARE(stack.undoText(), QString());
    }
    // The undone step was dropped and the outer macro took its place, so the count is 1 and not 2.
    QCOMPARE(stack.count(), 1);
    QCOMPARE(stack.undoText(), QStringLiteral("outer"));
    stack.undo();
    QCOMPARE(idea.examPoints(), 0);
    stack.redo();
    QCOMPARE(idea.examPoints(), 4);
}

void tst_UndoStack::copiesKeepMacroOpen()
{
    DocStack stack;
    Idea idea(&stack);
    OperationHandle kept;
    {
        OperationHandle first = stack.operation(QStringLiteral("shared"), false);
        kept = first;
        const OperationHandle &same = kept;
        kept = same; // self-assignment must not release the body
        idea.setExamPoints(1);
    }
    // The first copy is gone but the macro is still open: this push joins it.
    idea.setExamPoints(2);
    // The index moves when the outermost macro closes, so 0 shows that both changes are still
    // being composed.
    QCOMPARE(stack.index(), 0);

    kept = OperationHandle(); // releasing the last copy closes the macro
    QCOMPARE(stack.count(), 1);
    QCOMPARE(stack.index(), 1);
    QCOMPARE(stack.undoText(), QStringLiteral("shared"));
    stack.undo();
    QCOMPARE(idea.examPoints(), 0);
}

void tst_UndoStack::handleDuringReplayOpensNoMacro_data()
{
    // Picks the pair of calls that enter and leave one non-idle state: 0 for undo, 1 for redo,
    // anything else for busy.
    QTest::addColumn<int>("state");
    QTest::newRow("undo replaying") << 0;
    QTest::newRow("redo replaying") << 1;
    QTest::newRow("undo command running") << 2;
}

void tst_UndoStack::handleDuringReplayOpensNoMacro()
{
    QFETCH(int, state);
    DocStack stack;
    Idea idea(&stack);
    const auto enter = [&] {
        if (state == 0)
            stack.beginUndo();
        else if (state == 1)
            stack.beginRedo();
        else
            stack.setBusy(true);
    };
    // Has to take the same branch as enter(); a mismatched pair would leave the stack non-idle.
    const auto leave = [&] {
        if (state == 0)
            stack.endUndo();
        else if (state == 1)
            stack.endRedo();
        else
            stack.setBusy(false);
    };

    enter();
    QVERIFY(!stack.isIdle());
    {
        OperationHandle handle = stack.operation(QStringLiteral("during replay"), true);
        // The cursor belongs to the handle, not to the macro: it is shown although no macro was
        // opened.
        QVERIFY(waitCursorShown());
        // No macro: the push is a step of its own.
        stack.push(new SetPointsCommand(&idea, 9));
        // The index is already 1 with the handle still alive, which it could not be if the push
        // had gone into a macro.
        QCOMPARE(stack.index(), 1);
        leave();
        // The stack is idle again when the handle goes: it must close nothing, and above
        // all must not drop the plain step below the index as if it were an empty macro.
    }
    QVERIFY(!waitCursorShown());
    QCOMPARE(stack.index(), 1);
    QCOMPARE(idea.examPoints(), 9);
    QCOMPARE(stack.undoCalls, 0);
}

void tst_UndoStack::setterDuringUndoAddsNoStep()
{
    DocStack stack;
    Idea idea(&stack);
    idea.setExamPoints(1);
    stack.push(new ReplayingCommand(&idea));
    QCOMPARE(stack.count(), 2);

    // The undo runs the setter while the stack is not idle, so the setter gets an empty handle and
    // its push only applies the change: 1 + 100 = 101. The index falls from 2 to 1.
    stack.undo();
    // The setter ran during the replay: its change took effect without a new step.
    QCOMPARE(idea.examPoints(), 101);
    QCOMPARE(stack.index(), 1);
    QVERIFY(stack.isIdle());
}

void tst_UndoStack::emptyHandleDoesNothing()
{
    // With no stack the request for a wait cursor is ignored too, so nothing has to be restored
    // when the handle or its copy goes.
    OperationHandle handle(nullptr, QStringLiteral("no stack"), true);
    QVERIFY(handle.isEmpty());
    QVERIFY(!waitCursorShown());
    OperationHandle copy = handle;
    QVERIFY(copy.isEmpty());
    QVERIFY(copy.stack() == nullptr);
}

void tst_UndoStack::deletedStackStillRestoresCursor()
{
    // On the heap so that it can be destroyed while a handle to it is still alive.
    auto *stack = new DocStack;
    {
        OperationHandle handle = stack->operation(QStringLiteral("long"), true);
        QVERIFY(waitCursorShown());
        delete stack;
        // The handle must notice the deletion, because its own destructor runs afterwards and
        // still has the cursor to restore.
        QVERIFY(handle.stack() == nullptr);
    }
    QVERIFY(!waitCursorShown());
}

void tst_UndoStack::replayErrorRestoresDepth_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("program error") << 0;
    QTest::newRow("standard exception") << 1;
    QTest::newRow("anything else") << 2;
}

void tst_UndoStack::replayErrorRestoresDepth()
{
    QFETCH(int, kind);
    DocStack stack;
    stack.push(new ThrowingCommand(kind));

    bool thrown = false;
    // The flag is set only when the type caught matches the kind thrown, so an exception turned
    // into one of the other types on its way through undo() fails the test.
    try {
        stack.undo();
    } catch (const Orvan::Util::Exception &error) {
        thrown = kind == 0 && error.message() == QStringLiteral("broken");
    } catch (const std::runtime_error &) {
        thrown = kind == 1;
    } catch (int) {
        thrown = kind == 2;
    }
    QVERIFY(thrown);
    // The depth must be back at 0 although undo() was left by an exception; a leftover count would
    // keep the stack from being idle.
    QCOMPARE(stack.undoDepth(), 0);
    QVERIFY(stack.isIdle());

    // Still usable: a later macro opens and closes.
    Idea idea(&stack);
    idea.setExamPoints(4);
    QCOMPARE(stack.undoText(), QStringLiteral("set exam points to 4"));
}

void tst_UndoStack::busyGuardClearsOnException()
{
    DocStack stack;
    try {
        // The guard marks the stack busy and is destroyed during unwinding, before the handler
        // runs, so the stack is idle again after the catch.
        OperationStack::BusyGuard guard(&stack);
        QVERIFY(stack.busy());
        throw std::runtime_error("stray");
    } catch (const std::runtime_error &) {
    }
    QVERIFY(stack.isIdle());
}

void tst_UndoStack::changedFollowsEverySignal()
{
    DocStack stack;
    Idea idea(&stack);
    QSignalSpy changed(&stack, &OperationStack::changed);
    QSignalSpy canUndo(&stack, &OperationStack::canUndoChanged);
    QSignalSpy canRedo(&stack, &OperationStack::canRedoChanged);
    QSignalSpy clean(&stack, &OperationStack::cleanChanged);
    QSignalSpy index(&stack, &OperationStack::indexChanged);
    QSignalSpy undoText(&stack, &OperationStack::undoTextChanged);
    QSignalSpy redoText(&stack, &OperationStack::redoTextChanged);

    stack.push(new SetPointsCommand(&idea, 2));
    // changed() must come once for every single signal, not once per push, so its count is
    // compared with the sum of the six others.
    const int relayed = canUndo.count() + canRedo.count() + clean.count() + index.count() + undoText.count()
                        + redoText.count();
    // This lower bound also keeps the comparison below from passing as 0 against 0.
    QVERIFY(relayed >= 3); // index, undo text and undo availability all changed
    QCOMPARE(changed.count(), relayed);
}

TW_TEST_MAIN(tst_UndoStack)
#include "tst_undostack.moc"
