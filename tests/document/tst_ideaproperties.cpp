/*
 * Checks how the properties of an idea are set, signalled, undone and redone. Two table-driven
 * tests push every value of the Property enum through apply() and read(), once recorded and once
 * with the stack busy; the tests after them cover rules of single properties, such as what a
 * central idea reads or when matrix changes merge. init() builds settings, services, a document
 * and one live idea in that order, and cleanup() takes them down in reverse. Step counts hold only
 * from a cleared stack, so the helpers that create ideas clear it last. The final test builds the
 * operation classes directly and compares their ids and texts.
 */
#include "core/Enums.h"
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeOps.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "framework/undo/OperationStack.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

#include <QPointF>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Document::DocumentUndoStack;
using Orvan::Document::IdeaNode;
using Orvan::Document::Node;
using Orvan::UIUtil::Vec2D;
using TestSupport::ProgramServices;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {


// Keys for the data table below. Each value needs a case in both apply() and read(); as both
// switch on an int, the compiler does not warn when one is missing.
enum Property {
    ExamPoints,
    HasSeparateTitle,
    IsCentral,
    Level,
    Orientation,
    Priority,
    RequiredWordCount,
    ShowInTOC,
    ShowTitleInTextView,
    Status,
    TaskDone,
    ShapeName,
    ShapeNodeId,
    TitleLocation,
    Velocity,
    WorldMatrix,
    Position,
    Z,
    SubtreeLayout,
};

// Layer 0 for the per-layer properties.
void apply(IdeaNode *idea, int property, const QVariant &value)
{
    // A value without a case falls through and changes nothing, which the table test then notices
    // as a missing step.
    switch (property) {
    case ExamPoints: idea->setExamPoints(value.toInt()); break;
    case HasSeparateTitle: idea->setHasSeparateTitle(value.toBool()); break;
    case IsCentral: idea->setIsCentral(0, value.toBool()); break;
    case Level: idea->setLevel(0, value.toInt()); break;
    case Orientation: idea->setOrientation(0, value.toInt()); break;
    case Priority: idea->setPriority(0, value.toInt()); break;
    case RequiredWordCount: idea->setRequiredWordCount(0, value.toInt()); break;
    case ShowInTOC: idea->setShowInTOC(value.toBool()); break;
    case ShowTitleInTextView: idea->setShowTitleInTextView(0, value.toBool()); break;
    case Status: idea->setStatus(value.toInt()); break;
    case TaskDone: idea->setTaskDone(value.toBool()); break;
    case ShapeName: idea->setShapeName(value.toString()); break;
    case ShapeNodeId: idea->setShapeNodeId(value.toUuid()); break;
    case TitleLocation: idea->setTitleLocation(value.toInt()); break;
    // Both components go in with one call, so a change of x and y is still a single step.
    case Velocity: idea->setVxy(value.toPointF().x(), value.toPointF().y()); break;
    case WorldMatrix: idea->setWMatrix(value.value<QMatrix>()); break;
    case Position:
        // The last argument is the quiet flag: false lets the move signals out, as
        // quietMoveStoresWithoutMoveSignals() shows.
        idea->setPosition(0, Vec2D(value.toPointF().x(), value.toPointF().y()), false, false);
        break;
    case Z: idea->setZ(0, value.toDouble()); break;
    // The false keeps the layout from being passed on to the ideas below.
    case SubtreeLayout: idea->setSubtreeLayout(0, value.toInt(), false); break;
    }
}

QVariant read(const IdeaNode *idea, int property)
{
    switch (property) {
    case ExamPoints: return idea->examPoints();
    case HasSeparateTitle: return idea->hasSeparateTitle();
    case IsCentral: return idea->isCentral(0);
    case Level: return idea->level(0);
    case Orientation: return idea->orientation(0);
    case Priority: return idea->priority(0);
    case RequiredWordCount: return idea->requiredWordCount(0);
    // The stored flag is read because showInTOC() also depends on the separate title and can
    // differ from what was set.
    case ShowInTOC: return idea->storedShowInTOC();
    case ShowTitleInTextView: return idea->showTitleInTextView(0);
    case Status: return idea->status();
    case TaskDone: return idea->taskDone();
    case ShapeName: return idea->shapeName();
    case ShapeNodeId: return idea->shapeNodeId();
    case TitleLocation: return idea->titleLocation();
    // Two coordinates are packed into one QPointF, the same form the table uses, so a single
    // comparison covers both.
    case Velocity: return QPointF(idea->vx(), idea->vy());
    case WorldMatrix: return QVariant::fromValue(idea->wMatrix());
    case Position: return QPointF(idea->position(0).x, idea->position(0).y);
    case Z: return idea->z(0);
    case SubtreeLayout: return idea->subtreeLayout(0);
    }
    // Reached only for a property without a case; the invalid variant then fails the comparison
    // with the table value.
    return QVariant();
}

} // namespace

class tst_IdeaProperties : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyPropertyIsOneNamedUndoableStep_data();
    void everyPropertyIsOneNamedUndoableStep();
    void everyPropertySetWhileTheStackIsBusyIsAppliedUnrecorded_data();
    void everyPropertySetWhileTheStackIsBusyIsAppliedUnrecorded();
    void centralIdeaReadsPriorityAndLevelOne();
    void storedPriorityAndLevelComeBackWithUndo();
    void showInTOCKeepsTheStoredFlag();
    void matrixChangesInARowMergeIntoOneStep();
    void matrixChangesOfTwoIdeasStaySeparate();
    void ideaThatIsNotLiveStaysSilent();
    void quietMoveStoresWithoutMoveSignals();
    void settingTheDerivedTitleKeepsItDerived();
    void newTitleGivesTheIdeaItsOwnTitleInOneStep();
    void remainingSecondsSignalOnlyOnChange();
    void newCentralIdeaTakesOverItsTreeInOneStep();
    void subtreeLayoutRestylesTheDownLinks_data();
    void subtreeLayoutRestylesTheDownLinks();
    void everyOperationKeepsItsOwnIdNameAndText_data();
    void everyOperationKeepsItsOwnIdNameAndText();

private:
    DocumentUndoStack *stack() const { return m_doc->undoStack(); }
    IdeaNode *makeLiveIdea(int type);
    // Two ideas joined by a link on layer 0: the first one the parent.
    Orvan::Document::LinkNode *linkPair(IdeaNode *&parent, IdeaNode *&child);

    // Declared in the order of creation, so that even without cleanup() the document goes first,
    // then the services, then the sandbox.
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<ProgramServices> m_services;
    std::unique_ptr<DocumentObj> m_doc;
    // Points into m_doc and does not own the idea. A test that deletes the idea has to set this
    // again from the document.
    IdeaNode *m_idea = nullptr;
};

void tst_IdeaProperties::init()
{
    // The sandbox is in place before the services and the document are created, so settings they
    // use while starting up are already the sandboxed ones.
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<ProgramServices>();
    m_doc = std::make_unique<DocumentObj>(nullptr);
    m_doc->createDefaultStructure();
    // Every idea here is attached to this node. When a check fails in init(), Qt Test does not run
    // the test function itself.
    QVERIFY(m_doc->documentNode());
    m_idea = makeLiveIdea(Kinds::Text);
}

void tst_IdeaProperties::cleanup()
{
    m_idea = nullptr;
    m_doc.reset();
    // No event loop runs at this point, so objects released with deleteLater() would linger. This
    // delivers their deletion while the services still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_services.reset();
    m_sandbox.reset();
}

// Returns an idea that sends signals, which takes the live state and not just a place in the tree.
// It clears the whole undo stack at the end, so a test has to call it before the steps it wants to
// count.
IdeaNode *tst_IdeaProperties::makeLiveIdea(int type)
{
    auto *idea = new IdeaNode(type, QUuid::createUuid());
    m_doc->documentNode()->attachChild(idea);
    idea->setState_p(Node::StateLive);
    m_doc->clearUndoStack();
    return idea;
}

void tst_IdeaProperties::everyPropertyIsOneNamedUndoableStep_data()
{
    // Each row gives a value that differs from the one a new idea has, since setting an equal
    // value records no step. For example, the separate title starts out true, so its row sets
    // false.
    QTest::addColumn<int>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("stepText");
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("marksDate");

    // The step text contains the name of the orientation, so it is built from the same enum table
    // instead of being spelled out.
    const QString orientationStep = QStringLiteral("change orientation to %1")
                                        .arg(Orvan::Global::Enums::orientationName(2));
    QTest::newRow("exam points") << int(ExamPoints) << QVariant(5) << "set exam points to 5"
                                 << 0x5100 << true;
    QTest::newRow("separate title") << int(HasSeparateTitle) << QVariant(false)
                                    << "unset has separate title" << 0x2340 << true;
    QTest::newRow("central") << int(IsCentral) << QVariant(true) << "set as central" << 0x2300
                             << true;
    QTest::newRow("level") << int(Level) << QVariant(3) << "change level" << 0x2240 << true;
    QTest::newRow("orientation") << int(Orientation) << QVariant(2) << orientationStep << 0x2240
                                 << true;
    QTest::newRow("priority") << int(Priority) << QVariant(4) << "change priority" << 0x2240
                              << true;
    QTest::newRow("required words") << int(RequiredWordCount) << QVariant(300)
                                    << "set required word count to 300" << 0x5100 << true;
    QTest::newRow("show in toc") << int(ShowInTOC) << QVariant(false)
                                 << "dont show in table of contents" << 0x2340 << true;
    QTest::newRow("title in text view") << int(ShowTitleInTextView) << QVariant(false)
                                        << "dont show title in text view" << 0x2340 << true;
    QTest::newRow("status") << int(Status) << QVariant(2) << "set status to 2" << 0x5040 << true;
    QTest::newRow("task done") << int(TaskDone) << QVariant(true) << "set task done" << 0x5040
                               << true;
    // From this row on marksDate is false: changes of shape, placement, matrix and layout leave
    // the modification date unset, while the rows above stamp it.
    QTest::newRow("shape name") << int(ShapeName) << QVariant(QStringLiteral("roundrect"))
                                << "change shape" << 0x2100 << false;
    QTest::newRow("shape node") << int(ShapeNodeId) << QVariant(QUuid::createUuid())
                                << "change image" << 0x2100 << false;
    QTest::newRow("title location") << int(TitleLocation) << QVariant(3)
                                    << "change text location" << 0x2040 << false;
    QTest::newRow("velocity") << int(Velocity) << QVariant(QPointF(1.5, -2))
                              << "change y velocity" << 0x5080 << false;
    QTest::newRow("world matrix") << int(WorldMatrix)
                                  << QVariant::fromValue(QMatrix(50, 0, 0, 50, 0, 0))
                                  << "change orientation" << 0x5100 << false;
    QTest::newRow("position") << int(Position) << QVariant(QPointF(10.5, -4))
                              << "change position" << 0x5080 << false;
    QTest::newRow("z") << int(Z) << QVariant(2.5) << "change Z" << 0x5080 << false;
    QTest::newRow("subtree layout") << int(SubtreeLayout) << QVariant(3)
                                    << "change subtree style" << 0x2040 << false;
}

void tst_IdeaProperties::everyPropertyIsOneNamedUndoableStep()
{
    QFETCH(int, property);
    QFETCH(QVariant, value);
    QFETCH(QString, stepText);
    QFETCH(int, mask);
    QFETCH(bool, marksDate);

    const QVariant before = read(m_idea, property);
    // Writing back the value just read must leave no step and no modification date. The spy is
    // created only afterwards, so it sees just the real change.
    apply(m_idea, property, before);
    QCOMPARE(stack()->count(), 0);
    QVERIFY(!m_idea->dateModified().isValid());

    QSignalSpy changes(m_idea, &Node::nodeChanged);
    apply(m_idea, property, value);
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->undoText(), stepText);
    QCOMPARE(read(m_idea, property), value);
    // One change may send several notices, so any of them may carry the mask. It must match
    // exactly: 0x5140 does not count as 0x5040.
    bool maskSent = false;
    for (const QList<QVariant> &arguments : changes)
        maskSent = maskSent || arguments.at(0).toInt() == mask;
    QVERIFY2(maskSent, "the property's change mask was not sent");
    QCOMPARE(m_idea->dateModified().isValid(), marksDate);

    // The value now held records nothing either.
    apply(m_idea, property, value);
    QCOMPARE(stack()->count(), 1);

    stack()->undo();
    QCOMPARE(read(m_idea, property), before);
    stack()->redo();
    QCOMPARE(read(m_idea, property), value);
}

void tst_IdeaProperties::everyPropertySetWhileTheStackIsBusyIsAppliedUnrecorded_data()
{
    // Uses the same rows. The stepText and marksDate columns go unread there, because nothing is
    // recorded and no date is stamped.
    everyPropertyIsOneNamedUndoableStep_data();
}

// As while a document is opened: the change and its notices are those of a recorded step,
// and the stack stays empty.
void tst_IdeaProperties::everyPropertySetWhileTheStackIsBusyIsAppliedUnrecorded()
{
    QFETCH(int, property);
    QFETCH(QVariant, value);
    QFETCH(int, mask);

    QSignalSpy changes(m_idea, &Node::nodeChanged);
    {
        // The block ends the guard's lifetime right after the one call, so the checks below run
        // with the guard gone.
        const Orvan::OrvanUtil::OperationStack::BusyGuard busy(stack());
        apply(m_idea, property, value);
    }
    QCOMPARE(read(m_idea, property), value);
    QCOMPARE(stack()->count(), 0);
    bool maskSent = false;
    for (const QList<QVariant> &arguments : changes)
        maskSent = maskSent || arguments.at(0).toInt() == mask;
    QVERIFY2(maskSent, "the property's change mask was not sent");
    // No user's edit: the date of the last change stays.
    QVERIFY(!m_idea->dateModified().isValid());
}

void tst_IdeaProperties::centralIdeaReadsPriorityAndLevelOne()
{
    m_idea->setPriority(0, 3);
    m_idea->setLevel(0, 2);
    m_doc->clearUndoStack();

    QSignalSpy central(m_idea, &IdeaNode::isCentralChanged);
    m_idea->setIsCentral(0, true);
    QCOMPARE(central.count(), 1);
    // The third signal argument is the new central flag.
    QCOMPARE(central.at(0).at(2).toBool(), true);
    QCOMPARE(m_idea->priority(0), 1);
    QCOMPARE(m_idea->level(0), 1);

    // The value read already is 1: nothing to record.
    m_idea->setPriority(0, 1);
    m_idea->setLevel(0, 1);
    // Only setIsCentral() was recorded. Had the setters compared with the stored 3 and 2 instead
    // of the value read, there would be three steps.
    QCOMPARE(stack()->count(), 1);

    m_idea->setIsCentral(0, false);
    // The two properties part ways here: the priority does not return to the 3 set at the start,
    // but the level shows its stored 2 again.
    QCOMPARE(m_idea->priority(0), 0);
    QCOMPARE(m_idea->level(0), 2);

    // The first undo makes the idea central again, the second takes back the step that made it so.
    stack()->undo();
    QVERIFY(m_idea->isCentral(0));
    stack()->undo();
    QVERIFY(!m_idea->isCentral(0));
    QCOMPARE(m_idea->level(0), 2);
}

void tst_IdeaProperties::storedPriorityAndLevelComeBackWithUndo()
{
    // A central idea reads priority and level 1 but stores, and saves, what it had.
    m_idea->setPriority(0, 3);
    m_idea->setLevel(0, 4);
    m_idea->setIsCentral(0, true);
    m_doc->clearUndoStack();

    // Leaving the centre stores priority 0; the undo gives the stored 3 back.
    m_idea->setIsCentral(0, false);
    // The lists give the stored values per layer, without the rule that a central idea reads 1;
    // priority(0) could not tell 3 from 1 while the idea is central.
    QCOMPARE(m_idea->priorityList().value(0), 0);
    stack()->undo();
    QVERIFY(m_idea->isCentral(0));
    QCOMPARE(m_idea->priorityList().value(0), 3);

    // An undone deletion brings both stored values back.
    const QUuid id = m_idea->id();
    IdeaNode::deleteIdea(m_idea);
    stack()->undo();
    IdeaNode *back = IdeaNode::findIdeaById(m_doc->documentNode(), id);
    QVERIFY(back);
    QVERIFY(back->isCentral(0));
    QCOMPARE(back->priorityList().value(0), 3);
    QCOMPARE(back->levelList().value(0), 4);
    // Later code has to work with the node found in the document, not the one that was deleted.
    m_idea = back;
}

void tst_IdeaProperties::showInTOCKeepsTheStoredFlag()
{
    m_idea->setHasSeparateTitle(false);
    m_doc->clearUndoStack();
    // An idea is listed only when the stored flag and the separate title are both true. Here the
    // stored flag is still true and the title alone hides it.
    QVERIFY(!m_idea->showInTOC());

    QSignalSpy shown(m_idea, &IdeaNode::showInTOCChanged);
    m_idea->setShowInTOC(false);
    QCOMPARE(m_idea->storedShowInTOC(), false);
    // The signal is sent although showInTOC() was false before and after: it follows the stored
    // flag, while its second argument carries the value in effect.
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(1).toBool(), false);

    m_idea->setShowInTOC(true);
    QCOMPARE(m_idea->storedShowInTOC(), true);
    // Without a separate title the idea is still not listed, and the signal says so.
    QCOMPARE(shown.count(), 2);
    QCOMPARE(shown.at(1).at(1).toBool(), false);

    stack()->undo();
    QCOMPARE(m_idea->storedShowInTOC(), false);
    stack()->undo();
    QCOMPARE(m_idea->storedShowInTOC(), true);
    // After both undos the stored flag is true again, so giving back the separate title is enough
    // to list the idea.
    m_idea->setHasSeparateTitle(true);
    QVERIFY(m_idea->showInTOC());
}

void tst_IdeaProperties::matrixChangesInARowMergeIntoOneStep()
{
    const QMatrix original = m_idea->wMatrix();
    QCOMPARE(original, QMatrix(100, 0, 0, 100, 0, 0));
    {
        // Both changes made while the handle exists end up in one step; the block ends it before
        // the count is checked.
        const Orvan::OrvanUtil::OperationHandle drag = stack()->operation(QStringLiteral("drag"), false);
        m_idea->setWMatrix(QMatrix(80, 0, 0, 80, 0, 0));
        m_idea->setWMatrix(QMatrix(0, 60, -60, 0, 0, 0));
    }
    QCOMPARE(stack()->count(), 1);
    m_idea->setWMatrix(QMatrix(40, 0, 0, 40, 0, 0));
    m_idea->setWMatrix(QMatrix(30, 0, 0, 30, 0, 0));
    // The changes to 40 and 30 merge with each other but not into the finished drag, which leaves
    // two steps. The first undo therefore lands on the matrix the drag ended with.
    QCOMPARE(stack()->count(), 2);

    stack()->undo();
    QCOMPARE(m_idea->wMatrix(), QMatrix(0, 60, -60, 0, 0, 0));
    stack()->undo();
    QCOMPARE(m_idea->wMatrix(), original);
    stack()->redo();
    stack()->redo();
    QCOMPARE(m_idea->wMatrix(), QMatrix(30, 0, 0, 30, 0, 0));

    // Another step between two matrix changes keeps them apart.
    m_idea->setWMatrix(QMatrix(20, 0, 0, 20, 0, 0));
    // Even after the undos and redos, the change to 20 merges into the step that held 30, so the
    // count stays at two. The status step then blocks merging, and with the change to 10 there are
    // four.
    QCOMPARE(stack()->count(), 2);
    m_idea->setStatus(1);
    m_idea->setWMatrix(QMatrix(10, 0, 0, 10, 0, 0));
    QCOMPARE(stack()->count(), 4);
}

void tst_IdeaProperties::matrixChangesOfTwoIdeasStaySeparate()
{
    // Created first, because makeLiveIdea() clears the stack and would drop the step of the other
    // idea.
    IdeaNode *other = makeLiveIdea(Kinds::Image);
    m_idea->setWMatrix(QMatrix(80, 0, 0, 80, 0, 0));
    other->setWMatrix(QMatrix(70, 0, 0, 70, 0, 0));
    // Both steps are of the same kind and adjacent, but they belong to different ideas, so they
    // stay apart and one undo resets only the second idea.
    QCOMPARE(stack()->count(), 2);
    stack()->undo();
    QCOMPARE(other->wMatrix(), QMatrix(100, 0, 0, 100, 0, 0));
    QCOMPARE(m_idea->wMatrix(), QMatrix(80, 0, 0, 80, 0, 0));
}

void tst_IdeaProperties::ideaThatIsNotLiveStaysSilent()
{
    // Built as in makeLiveIdea() but without the live state. The values are stored all the same;
    // only the signals are held back.
    auto *idea = new IdeaNode(Kinds::Text, QUuid::createUuid());
    m_doc->documentNode()->attachChild(idea);
    m_doc->clearUndoStack();
    QSignalSpy changes(idea, &Node::nodeChanged);
    QSignalSpy status(idea, &IdeaNode::statusChanged);
    idea->setStatus(3);
    idea->setLevel(1, 4);
    QCOMPARE(idea->status(), 3);
    QCOMPARE(idea->level(1), 1); // the document has one layer
    // The list keeps the 4 for layer 1 even though level(1) does not report it.
    QCOMPARE(idea->levelList().value(1), 4);
    QCOMPARE(status.count(), 0);
    QCOMPARE(changes.count(), 0);
}

void tst_IdeaProperties::quietMoveStoresWithoutMoveSignals()
{
    QSignalSpy moved(m_idea, &IdeaNode::movedTo);
    QSignalSpy by(m_idea, &IdeaNode::movedBy);
    QSignalSpy changes(m_idea, &Node::nodeChanged);
    // With the last argument true the new position is stored and nodeChanged is sent once, but
    // movedTo is not.
    m_idea->setPosition(0, Vec2D(8, 2), false, true);
    QCOMPARE(m_idea->position(0).x, 8.0);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(changes.count(), 1);

    m_idea->setPosition(0, Vec2D(10, 6), false, false);
    QCOMPARE(moved.count(), 1);
    // A single movedBy after both moves means the quiet one sent none. The offset counts from the
    // quietly stored position: (10, 6) less (8, 2) is (2, 4).
    QCOMPARE(by.count(), 1);
    const Vec2D delta = by.at(0).at(2).value<Vec2D>();
    QCOMPARE(delta.x, 2.0);
    QCOMPARE(delta.y, 4.0);
}

void tst_IdeaProperties::settingTheDerivedTitleKeepsItDerived()
{
    m_idea->setTitle_p(QStringLiteral("Kept"));
    m_idea->setHasSeparateTitle(false);
    m_doc->clearUndoStack();
    // An empty body derives an empty title; other kinds keep their node title.
    QCOMPARE(m_idea->title(), QString());
    // The text equals what the idea already derives, so nothing is recorded and the idea does not
    // switch to a title of its own.
    m_idea->setTitle(QString());
    QCOMPARE(stack()->count(), 0);
    QVERIFY(!m_idea->hasSeparateTitle());

    IdeaNode *image = makeLiveIdea(Kinds::Image);
    image->setTitle_p(QStringLiteral("Picture"));
    image->setHasSeparateTitle(false);
    // An idea of another kind shows its node title even while it has no separate one.
    QCOMPARE(image->title(), QStringLiteral("Picture"));
}

void tst_IdeaProperties::newTitleGivesTheIdeaItsOwnTitleInOneStep()
{
    m_idea->setTitle_p(QStringLiteral("Kept"));
    m_idea->setHasSeparateTitle(false);
    m_doc->clearUndoStack();
    const QString derived = m_idea->title();
    QVERIFY(derived.isEmpty());

    m_idea->setTitle(QStringLiteral("Planning"));
    // Setting a differing title changes both the text and the separate-title flag. They share one
    // step, so the single undo below brings back the derived title as well.
    QCOMPARE(stack()->count(), 1);
    QVERIFY(m_idea->hasSeparateTitle());
    QCOMPARE(m_idea->title(), QStringLiteral("Planning"));

    stack()->undo();
    QVERIFY(!m_idea->hasSeparateTitle());
    QCOMPARE(m_idea->title(), derived);
}

void tst_IdeaProperties::remainingSecondsSignalOnlyOnChange()
{
    QSignalSpy seconds(m_idea, &IdeaNode::remainingSecondsChanged);
    m_idea->setRemainingSeconds(30);
    m_idea->setRemainingSeconds(30);
    QCOMPARE(seconds.count(), 1);
    // The remaining time is running state, not an edit: changing it leaves the undo stack empty.
    QCOMPARE(stack()->count(), 0);
}

// Fills both pointers before it adds the link, so they are set even if no link comes back. Callers
// have to check the returned link themselves.
Orvan::Document::LinkNode *tst_IdeaProperties::linkPair(IdeaNode *&parent, IdeaNode *&child)
{
    parent = IdeaNode::addIdea(Kinds::Text, m_doc->documentNode(), 0, Vec2D(0, 0));
    child = IdeaNode::addIdea(Kinds::Text, m_doc->documentNode(), 0, Vec2D(100, 0));
    // The order of the two ids decides the roles: the first idea becomes the parent and, as the
    // next test relies on, the central idea of the tree.
    Orvan::Document::LinkNode *link = Orvan::Document::addLink(
        m_doc->documentNode(), 0, parent->id(), child->id(), Orvan::UIUtil::Vec2DList(), QUuid());
    m_doc->clearUndoStack();
    return link;
}

void tst_IdeaProperties::newCentralIdeaTakesOverItsTreeInOneStep()
{
    IdeaNode *parent = nullptr;
    IdeaNode *child = nullptr;
    QVERIFY(linkPair(parent, child));
    QVERIFY(parent->isCentral(0));
    QVERIFY(!child->isCentral(0));

    child->setIsCentral(0, true);
    QVERIFY(child->isCentral(0));
    QVERIFY(!parent->isCentral(0));
    // Making the child central also takes the role from the parent. Both changes are in the one
    // step, so undo and redo swap the two together and leave one centre in the tree.
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("set as central"));

    stack()->undo();
    QVERIFY(parent->isCentral(0));
    QVERIFY(!child->isCentral(0));
    stack()->redo();
    QVERIFY(child->isCentral(0));
    QVERIFY(!parent->isCentral(0));
    // An idea of another tree keeps its own centre.
    m_idea->setIsCentral(0, true);
    QVERIFY(m_idea->isCentral(0));
    QVERIFY(child->isCentral(0));
}

void tst_IdeaProperties::subtreeLayoutRestylesTheDownLinks_data()
{
    // The row names tell what the line styles stand for: 0 is polygons, 2 flowchart lines and 3
    // organic lines.
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("lineStyleBefore");
    QTest::addColumn<int>("lineStyleAfter");
    QTest::addColumn<bool>("recursive");
    QTest::newRow("top-down draws flowchart lines") << 1 << 0 << 2 << false;
    QTest::newRow("sandwich draws flowchart lines") << 9 << 0 << 2 << true;
    // Starts from style 2, since a link already at 0 could not show that the layout changed it.
    QTest::newRow("simple list draws polygons") << 5 << 2 << 0 << true;
    // Layout 1 turns style 0 into 2 in the first row but leaves 3 alone.
    QTest::newRow("organic lines stay") << 1 << 3 << 3 << false;
}

void tst_IdeaProperties::subtreeLayoutRestylesTheDownLinks()
{
    QFETCH(int, layout);
    QFETCH(int, lineStyleBefore);
    QFETCH(int, lineStyleAfter);
    QFETCH(bool, recursive);
    IdeaNode *parent = nullptr;
    IdeaNode *child = nullptr;
    Orvan::Document::LinkNode *link = linkPair(parent, child);
    QVERIFY(link);
    // The starting style is set and its step cleared before the layout changes, so the style
    // compared below results from setSubtreeLayout() alone.
    link->setLineStyle(lineStyleBefore);
    m_doc->clearUndoStack();

    parent->setSubtreeLayout(0, layout, recursive);
    QCOMPARE(parent->subtreeLayout(0), layout);
    QCOMPARE(link->lineStyle(), lineStyleAfter);
    // The link directly below is restyled in either case, but the child takes over the layout only
    // when the call is recursive; otherwise it keeps 0.
    QCOMPARE(child->subtreeLayout(0), recursive ? layout : 0);
}

namespace {

// One operation of each class, named by its class name.
Orvan::Document::NodeOp *makeOperation(const QString &className, IdeaNode *idea)
{
    using namespace Orvan::Document;
    // The operations are only asked for their ids and texts and are not run, so the arguments
    // merely have to satisfy the constructors. A new class needs a line here and a row in the
    // table below. The caller owns the result.
    if (className == QLatin1String("IdeaNodeConvertOp")) return new IdeaNodeConvertOp(idea, 1);
    if (className == QLatin1String("IdeaNodeShapeNodeIdOp")) return new IdeaNodeShapeNodeIdOp(idea, QUuid());
    if (className == QLatin1String("IdeaNodeShapeNameOp")) return new IdeaNodeShapeNameOp(idea, QString());
    if (className == QLatin1String("IdeaNodeCentralIdeaOp")) return new IdeaNodeCentralIdeaOp(idea, 0, qMakePair(true, 1));
    if (className == QLatin1String("IdeaNodeSubtreeLayoutOp")) return new IdeaNodeSubtreeLayoutOp(idea, 0, 1);
    if (className == QLatin1String("IdeaNodePriorityOp")) return new IdeaNodePriorityOp(idea, 0, 2);
    if (className == QLatin1String("IdeaNodeExamPointsOp")) return new IdeaNodeExamPointsOp(idea, 2);
    if (className == QLatin1String("IdeaNodeRequiredWordCountOp")) return new IdeaNodeRequiredWordCountOp(idea, 0, 2);
    if (className == QLatin1String("IdeaNodeOrientationOp")) return new IdeaNodeOrientationOp(idea, 0, 2);
    if (className == QLatin1String("IdeaNodeLevelOp")) return new IdeaNodeLevelOp(idea, 0, 2);
    if (className == QLatin1String("IdeaNodeTitleLocationOp")) return new IdeaNodeTitleLocationOp(idea, 2);
    if (className == QLatin1String("IdeaNodeShowInTOCOp")) return new IdeaNodeShowInTOCOp(idea, false);
    if (className == QLatin1String("IdeaNodeShowTitleInTextViewOp")) return new IdeaNodeShowTitleInTextViewOp(idea, 0, false);
    if (className == QLatin1String("IdeaNodeHasSeparateTitleOp")) return new IdeaNodeHasSeparateTitleOp(idea, false);
    if (className == QLatin1String("IdeaNodeTaskDoneOp")) return new IdeaNodeTaskDoneOp(idea, true);
    if (className == QLatin1String("IdeaNodeStatusOp")) return new IdeaNodeStatusOp(idea, 2);
    if (className == QLatin1String("IdeaNodeZOp")) return new IdeaNodeZOp(idea, 0, 2.0);
    if (className == QLatin1String("IdeaNodeWMatrixOp")) return new IdeaNodeWMatrixOp(idea, QMatrix());
    if (className == QLatin1String("IdeaNodeVxyOp")) return new IdeaNodeVxyOp(idea, qMakePair(1.0, 2.0));
    if (className == QLatin1String("IdeaNodeXYOp")) return new IdeaNodeXYOp(idea, 0, Vec2D(1, 2), false, false);
    // A name without a line above gives null, which the test reports through its QVERIFY on the
    // pointer.
    return nullptr;
}

} // namespace

void tst_IdeaProperties::everyOperationKeepsItsOwnIdNameAndText_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("typeId");
    QTest::addColumn<QString>("actionText");
    // The class name serves twice, as the label of the row and as the key makeOperation() looks
    // up.
    const auto row = [](const char *className, int typeId, const char *text) {
        QTest::newRow(className) << QString::fromLatin1(className) << typeId
                                 << QString::fromLatin1(text);
    };
    row("IdeaNodeConvertOp", 208, "modify idea type");
    row("IdeaNodeShapeNodeIdOp", 209, "change image");
    row("IdeaNodeShapeNameOp", 210, "change shape");
    row("IdeaNodeCentralIdeaOp", 211, "set central");
    row("IdeaNodeSubtreeLayoutOp", 212, "change subtree style");
    row("IdeaNodePriorityOp", 213, "change priority");
    // This is the text of the operation itself. The step recorded by setExamPoints() is named
    // after the value instead, as in "set exam points to 5".
    row("IdeaNodeExamPointsOp", 214, "change number of points");
    row("IdeaNodeRequiredWordCountOp", 215, "change required word count");
    row("IdeaNodeOrientationOp", 216, "change orientation");
    row("IdeaNodeLevelOp", 217, "change level");
    row("IdeaNodeTitleLocationOp", 218, "change text location");
    row("IdeaNodeShowInTOCOp", 219, "set show idea in toc");
    row("IdeaNodeShowTitleInTextViewOp", 220, "set show title in text view");
    row("IdeaNodeHasSeparateTitleOp", 221, "set has separate title");
    row("IdeaNodeTaskDoneOp", 222, "set task done/undone");
    row("IdeaNodeStatusOp", 223, "set status");
    row("IdeaNodeZOp", 224, "change Z");
    // Shares its text with IdeaNodeOrientationOp, so only the ids, 216 and 225, tell the two
    // apart.
    row("IdeaNodeWMatrixOp", 225, "change orientation");
    row("IdeaNodeVxyOp", 226, "change y velocity");
    row("IdeaNodeXYOp", 232, "change position");
}

void tst_IdeaProperties::everyOperationKeepsItsOwnIdNameAndText()
{
    QFETCH(QString, className);
    QFETCH(int, typeId);
    QFETCH(QString, actionText);
    // The operation is not pushed onto a stack, so the test has to delete it, which the smart
    // pointer does even when a check returns early.
    std::unique_ptr<Orvan::Document::NodeOp> op(makeOperation(className, m_idea));
    QVERIFY(op);
    QCOMPARE(op->opType(), typeId);
    // The undo stack merges by this id, so it must be the class's own.
    QCOMPARE(op->id(), typeId);
    QCOMPARE(op->className(), className);
    QCOMPARE(op->actionText(), actionText);
    // No other text has been given to the new operation, so text() matches the text of its class.
    QCOMPARE(op->text(), actionText);
    QCOMPARE(op->nodeId(), m_idea->id());
}

TW_TEST_MAIN(tst_IdeaProperties)
#include "tst_ideaproperties.moc"
