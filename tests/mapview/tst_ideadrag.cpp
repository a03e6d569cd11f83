// Dragging ideas and the other gestures on an idea, through the view widget a person uses.
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/NeighbourOrder.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "mapview/canvas/CanvasStateRoot.h"
#include "mapview/editors/CanvasIdeaTitleEdit.h"
#include "tests/mapview/MapViewFixture.h"
#include "tests/support/TestRegistry.h"
#include "core/VariableContainer.h"
#include "core/VariableDefs.h"
#include "framework/app/AppEnv.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cmath>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::UIUtil::Vec2D;
namespace MapOptions = Orvan::Util::VariableDefs::MapViewOptions;

// Gestures go to the view's viewport as mouse or drop events, and the results are read from the
// idea nodes, the canvas items and the undo stack. A test builds its map first and then calls
// showMap, which empties the stack, so a count of 1 afterwards is the step of the gesture itself.
class tst_IdeaDrag : public QObject, private TestSupport::MapViewFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dragIsOneUndoStepAndOnlyCentralIdeasSnap();
    void selectedDescendantMovesOnceWithItsAncestor();
    void selectedGrandchildMovesOnceWithItsAncestor();
    void lastOfTwoSelectedListSiblingsSwingsTheList();
    void branchDraggedAcrossItsParentIsMirrored();
    void nextDragTakesAChildAddedSince();
    void releaseOrdersIdeasAsTheWholeTreeWould_data();
    void releaseOrdersIdeasAsTheWholeTreeWould();
    void canvasGrowsDuringADragAndFitsOnRelease();
    void viewFindsTheBranchAndItsLinksAtEveryStep();
    void clickOpensTitleEditorAndShiftClickLinks();
    void hoverToLink_data();
    void hoverToLink();
    void stickyModeHangsDroppedIdeasUnderTheTarget();
    void picturesDroppedOnIdeas_data();
    void picturesDroppedOnIdeas();
    void filesDroppedOnIdeas_data();
    void filesDroppedOnIdeas();
    void secondClickPerformsTheAction();
    void toolTipOfTextIdeas_data();
    void toolTipOfTextIdeas();
    void ideaFoldedAwayUnderThePointerShowsNoButtonsWhenUnfolded();

private:
    Orvan::Document::DocumentUndoStack *undoStack() const { return m_map->doc()->undoStack(); }
    // A drop named by its step was taken as that one step and changed the shape; with no
    // step it was refused and left the idea as it was.
    void verifyDropStep(bool taken, const QString &step, const IdeaNode *idea, const Orvan::ShapeLib::Shape *before)
    {
        // A failed check returns only from this helper, so callers ask QTest::currentTestFailed
        // before they go on.
        QCOMPARE(taken, !step.isEmpty());
        QCOMPARE(undoStack()->count(), step.isEmpty() ? 0 : 1);
        if (step.isEmpty()) {
            // Shapes are compared by pointer: a refused drop must leave the very same shape object
            // in place.
            QCOMPARE(idea->shape(), before);
            return;
        }
        QCOMPARE(undoStack()->undoText(), step);
        QVERIFY(idea->shape() != before);
    }
    bool showMap()
    {
        const bool shown = showView();
        // Cleared last, so nothing that building or showing the map may have pushed is counted.
        m_map->doc()->clearUndoStack();
        return shown;
    }
    // Press on the idea, move with the button held, release: the drag a person makes. The
    // result is how far the pointer went over the map: the view may scroll as the map grows,
    // and what was grabbed stays under the pointer.
    QPointF drag(const IdeaNode *idea, const QPoint &by, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPoint start = viewPointOf(itemOf(idea)->pos());
        const QPoint end = start + by;
        // Kept in scene coordinates before the press, because the same view point can lie over
        // another part of the map once the view has scrolled.
        const QPointF grabbed = m_view->mapToScene(start);
        QTest::mousePress(viewport(), Qt::LeftButton, modifiers, start);
        // Multiplying before dividing makes the last step exactly the whole distance: (40, 60)
        // goes through (10, 15), (20, 30) and (30, 45) to (40, 60). The event is built by hand
        // because QTest::mouseMove takes neither a held button nor modifiers.
        for (int step = 1; step <= 4; ++step) {
            const QPoint at = start + by * step / 4;
            QMouseEvent move(QEvent::MouseMove, at, viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             modifiers);
            QApplication::sendEvent(viewport(), &move);
        }
        // Mapped before the release, as the release can resize the canvas and so shift what lies
        // under this view point.
        const QPointF released = m_view->mapToScene(end);
        QTest::mouseRelease(viewport(), Qt::LeftButton, modifiers, end);
        return released - grabbed;
    }
    // The place the document holds on layer 0. During a drag the place on screen is the item's and
    // can differ from this one.
    static QPointF at(const IdeaNode *idea) { return pointOf(idea->position(0)); }
    // A left-to-right map: a central idea at the origin, a branch at (300, 0) and its leaf.
    void growBranch(const Vec2D &leafAt, IdeaNode *&branch, IdeaNode *&leaf)
    {
        IdeaNode *central = m_map->idea(QStringLiteral("centre"), Vec2D(0, 0));
        branch = m_map->idea(QStringLiteral("branch"), Vec2D(300, 0));
        leaf = m_map->idea(QStringLiteral("leaf"), leafAt);
        m_map->link(central, branch);
        m_map->link(branch, leaf);
        // The layout's arrangement moves new children; the test wants them where it put them.
        central->setSubtreeLayout(0, 3, true);
        // Has to come after the links and the layout call, or the arrangement would overwrite
        // these places.
        branch->setPosition(0, Vec2D(300, 0), false, false);
        leaf->setPosition(0, leafAt, false, false);
    }
};

void tst_IdeaDrag::initTestCase()
{
    createShapes();
}

void tst_IdeaDrag::init()
{
    newMap();
}

void tst_IdeaDrag::cleanup()
{
    dropView();
}

void tst_IdeaDrag::dragIsOneUndoStepAndOnlyCentralIdeasSnap()
{
    IdeaNode *central = m_map->idea(QStringLiteral("centre"), Vec2D(0, 0));
    IdeaNode *child = m_map->idea(QStringLiteral("child"), Vec2D(300, 0));
    m_map->link(central, child);
    // With every central idea selected a drag moves nothing: there must be another map.
    m_map->idea(QStringLiteral("another map"), Vec2D(0, 400));
    QVERIFY(showMap());
    m_canvas->setSnapToGrid(true);
    const QPointF childBefore = at(child);
    central->setSelected(true);
    // If the pointer travels (130, 40) over the map, the central idea rounds to (100, 0) on the
    // grid of 100, while the child moves by the full (130, 40).
    const QPointF moved = drag(central, QPoint(130, 40));

    // The central idea lands on the grid, its child keeps its exact offset from the drag.
    QCOMPARE(at(central), QPointF(std::round(moved.x() / 100) * 100, std::round(moved.y() / 100) * 100));
    // Guards the comparison above: had the pointer stopped exactly on a grid point, an idea that
    // did not snap would pass as well.
    QVERIFY(at(central) != moved);
    QCOMPARE(at(child), childBefore + moved);
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(undoStack()->undoText(), QStringLiteral("Move Ideas"));
    // The child was not selected but was carried along, so the moving state has to end on both
    // items.
    QVERIFY(!itemOf(central)->isLocalMoving());
    QVERIFY(!itemOf(child)->isLocalMoving());

    // One undo must bring both ideas back, since they share the single step.
    undoStack()->undo();
    QCOMPARE(at(central), QPointF(0, 0));
    QCOMPARE(at(child), childBefore);
}

void tst_IdeaDrag::selectedDescendantMovesOnceWithItsAncestor()
{
    IdeaNode *branch = nullptr;
    IdeaNode *leaf = nullptr;
    growBranch(Vec2D(500, 100), branch, leaf);
    QVERIFY(showMap());
    const QPointF branchBefore = at(branch);
    const QPointF leafBefore = at(leaf);
    // The leaf now has two reasons to move, its own selection and its selected parent. Counted
    // twice, a drag of (40, 60) would take it from (500, 100) to (580, 220) instead of (540, 160).
    branch->setSelected(true);
    leaf->setSelected(true);
    const QPointF moved = drag(branch, QPoint(40, 60));

    QCOMPARE(at(branch), branchBefore + moved);
    QCOMPARE(at(leaf), leafBefore + moved);
    QCOMPARE(undoStack()->count(), 1);
    undoStack()->undo();
    QCOMPARE(at(branch), branchBefore);
    QCOMPARE(at(leaf), leafBefore);
}

void tst_IdeaDrag::selectedGrandchildMovesOnceWithItsAncestor()
{
    // The idea between them is not selected: the grandchild still moves with the branch only.
    IdeaNode *branch = nullptr;
    IdeaNode *leaf = nullptr;
    growBranch(Vec2D(500, 100), branch, leaf);
    IdeaNode *grandchild = m_map->idea(QStringLiteral("grandchild"), Vec2D(700, 200));
    m_map->link(leaf, grandchild);
    grandchild->setPosition(0, Vec2D(700, 200), false, false);
    QVERIFY(showMap());
    const QPointF grandchildBefore = at(grandchild);
    // Looking only at the direct parent would find the leaf unselected and move the grandchild a
    // second time, so the selected branch two levels up has to be noticed.
    branch->setSelected(true);
    grandchild->setSelected(true);
    const QPointF moved = drag(branch, QPoint(40, 60));

    QCOMPARE(at(grandchild), grandchildBefore + moved);
}

void tst_IdeaDrag::lastOfTwoSelectedListSiblingsSwingsTheList()
{
    IdeaNode *parent = m_map->idea(QStringLiteral("list"), Vec2D(0, 0));
    IdeaNode *first = m_map->idea(QStringLiteral("first"), Vec2D(0, 100));
    IdeaNode *last = m_map->idea(QStringLiteral("last"), Vec2D(0, 200));
    m_map->link(parent, first);
    m_map->link(parent, last);
    parent->setSubtreeLayout(0, 5, false);
    first->setPosition(0, Vec2D(0, 100), false, false);
    last->setPosition(0, Vec2D(0, 200), false, false);
    QVERIFY(showMap());
    // The swing depends on this: it is the last child whose movement turns the list.
    QVERIFY(last->isLastChild(0));
    first->setSelected(true);
    last->setSelected(true);

    // A quarter turn about the parent: the last child moves, the list turns with it.
    m_canvas->selectedCanvasIdeasStartLocalMove();
    // The last child goes from (0, 200) to (200, 0), still 200 from the parent but a quarter turn
    // round. The first child keeps its distance of 100 and so turns from (0, 100) to (100, 0).
    // Calling the canvas directly keeps the movement exact, free of view scale and pixel rounding.
    m_canvas->selectedCanvasIdeasLocalMoveBy(Vec2D(200, -200), nullptr);
    const QPointF lastShown = itemOf(last)->itemCanvasPosition();
    const QPointF firstShown = itemOf(first)->itemCanvasPosition();
    QCOMPARE(lastShown, QPointF(200, 0));
    QCOMPARE(firstShown.x(), 100.0);
    // A turned coordinate can miss zero by a rounding error, and QCOMPARE compares doubles
    // relative to their size, which is of no use next to zero.
    QVERIFY(qAbs(firstShown.y()) < 1e-9);
    // Until the drag ends the document still holds the old places.
    QCOMPARE(at(first), QPointF(0, 100));

    // Only this call writes the shown places into the document, and it does so as one step for
    // both selected ideas.
    m_canvas->selectedCanvasIdeasEndLocalMove();
    QCOMPARE(at(last), QPointF(200, 0));
    QCOMPARE(undoStack()->count(), 1);
}

void tst_IdeaDrag::branchDraggedAcrossItsParentIsMirrored()
{
    IdeaNode *branch = nullptr;
    IdeaNode *leaf = nullptr;
    growBranch(Vec2D(500, 50), branch, leaf);
    QVERIFY(showMap());
    branch->setSelected(true);
    // With a movement of -600 the branch goes from x 300 to -300. A leaf that merely followed
    // would stop at -100, still on the right of the branch; mirrored, it stands at -500, keeping
    // its distance of 200.
    const QPointF moved = drag(branch, QPoint(-600, 0));

    // The branch now stands left of its parent and its leaf left of it: reflected along the
    // layout's axis, unchanged across it.
    QCOMPARE(at(branch), QPointF(300, 0) + moved);
    QCOMPARE(at(leaf).x(), at(branch).x() - 200);
    QCOMPARE(at(leaf).y(), 50.0);
}

void tst_IdeaDrag::nextDragTakesAChildAddedSince()
{
    // What follows a dragged branch is read once per drag: a child linked after one drag
    // follows the next.
    IdeaNode *branch = nullptr;
    IdeaNode *leaf = nullptr;
    growBranch(Vec2D(500, 100), branch, leaf);
    QVERIFY(showMap());
    branch->setSelected(true);
    // Its result is not checked. It makes the canvas gather the followers of the branch once,
    // before the new child exists.
    drag(branch, QPoint(20, 30));
    IdeaNode *added = m_map->idea(QStringLiteral("added"), Vec2D(520, -100));
    m_map->link(branch, added);
    added->setPosition(0, Vec2D(520, -100), false, false);
    QApplication::processEvents();
    // Read only after the link, the placing and the queued events are done, so the second drag is
    // the only thing left that can change these places.
    const QPointF addedBefore = at(added);
    const QPointF leafBefore = at(leaf);
    const QPointF moved = drag(branch, QPoint(40, 60));
    QCOMPARE(at(added), addedBefore + moved);
    QCOMPARE(at(leaf), leafBefore + moved);
}

void tst_IdeaDrag::releaseOrdersIdeasAsTheWholeTreeWould_data()
{
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QPoint>("by");
    // Names the child that must come last of the three. With the pointer moving one to one, top
    // goes from y -120 to 140 and passes bottom at 120, while middle goes from x 300 to -350 and
    // leaves bottom last.
    QTest::addColumn<QString>("nowLast");
    // Along a left-to-right map's axis the children stand in order from the top.
    QTest::newRow("child dragged below its siblings") << "top" << QPoint(0, 260) << "top";
    QTest::newRow("branch mirrored across its parent") << "middle" << QPoint(-650, 0) << "bottom";
}

void tst_IdeaDrag::releaseOrdersIdeasAsTheWholeTreeWould()
{
    // The release orders again only around what moved: the order, levels and numbers it
    // leaves are the ones ordering the whole tree gives.
    QFETCH(QString, dragged);
    QFETCH(QPoint, by);
    QFETCH(QString, nowLast);
    IdeaNode *central = m_map->idea(QStringLiteral("centre"), Vec2D(0, 0));
    const QVector<std::pair<QString, Vec2D>> places = {{QStringLiteral("top"), Vec2D(300, -120)},
                                                       {QStringLiteral("middle"), Vec2D(300, 0)},
                                                       {QStringLiteral("bottom"), Vec2D(300, 120)}};
    QHash<QString, IdeaNode *> ideas;
    for (const auto &place : places) {
        ideas.insert(place.first, m_map->idea(place.first, place.second));
        m_map->link(central, ideas.value(place.first));
    }
    // The leaves give the middle branch a subtree, so the row that mirrors it also checks order,
    // levels and numbers below the dragged idea.
    for (const Vec2D &leafAt : {Vec2D(500, -40), Vec2D(500, 40)}) {
        IdeaNode *leaf = m_map->idea(QStringLiteral("leaf"), leafAt);
        m_map->link(ideas.value(QStringLiteral("middle")), leaf);
        ideas.insertMulti(QStringLiteral("leaf"), leaf);
    }
    central->setSubtreeLayout(0, 3, true);
    // Linking and the layout may have moved the children, and the rows count on these starting
    // places.
    for (const auto &place : places)
        ideas.value(place.first)->setPosition(0, place.second, false, false);
    QVERIFY(showMap());
    ideas.value(dragged)->setSelected(true);
    drag(ideas.value(dragged), by);
    QCOMPARE(undoStack()->count(), 1);

    // Puts title, level and priority of each idea into one line, in the order the tree lists them,
    // so a difference in any of these shows up. It reads the live tree on every call.
    const auto order = [&]() {
        QStringList out;
        for (IdeaNode *idea : central->subtreeIdeas(0, false))
            out << QStringLiteral("%1 level %2 priority %3").arg(idea->title()).arg(idea->level(0)).arg(idea->priority(0));
        return out;
    };
    // Must be taken before the whole tree is ordered below, or the comparison would set that
    // result against itself.
    const QStringList released = order();
    QCOMPARE(ideas.value(nowLast)->priority(0), 3);
    // Orders everything from the central idea down. After a correct release it finds nothing to
    // change, so both lists agree.
    Orvan::Document::NeighbourOrder::updateNeighbourSequenceRecursive(central, 0, true);
    QCOMPARE(released, order());
}

void tst_IdeaDrag::canvasGrowsDuringADragAndFitsOnRelease()
{
    IdeaNode *branch = nullptr;
    IdeaNode *leaf = nullptr;
    growBranch(Vec2D(500, 100), branch, leaf);
    QVERIFY(showMap());
    const QRectF before = m_canvas->rect();
    branch->setSelected(true);
    const QPoint start = viewPointOf(itemOf(branch)->pos());
    const auto moveTo = [this](const QPoint &at) {
        QMouseEvent move(QEvent::MouseMove, at, viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport(), &move);
    };
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, start);
    // A short first move gets the drag going before the long jump.
    moveTo(start + QPoint(20, 0));
    moveTo(start + QPoint(3000, 0));
    // The leaf moved with its branch far past the old edge: the canvas took both in.
    QVERIFY(m_canvas->rect().contains(itemOf(leaf)->sceneBoundingRect()));
    QVERIFY(m_canvas->rect().width() > before.width());
    moveTo(start);
    // Read after the pointer has come back but before the release, so the shrinking measured below
    // is the work of the release alone.
    const QRectF far = m_canvas->rect();
    // Worked out anew from the item, because the view may have scrolled since the press and the
    // starting point may no longer lie over the branch.
    const QPoint back = viewPointOf(itemOf(branch)->pos());
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, back);
    // Back where they were, the release measures every idea again and the canvas fits them.
    QVERIFY(m_canvas->rect().width() < far.width());
    QVERIFY(m_canvas->rect().contains(itemOf(leaf)->sceneBoundingRect()));
}

void tst_IdeaDrag::viewFindsTheBranchAndItsLinksAtEveryStep()
{
    IdeaNode *branch = nullptr;
    IdeaNode *leaf = nullptr;
    growBranch(Vec2D(500, 100), branch, leaf);
    QVERIFY(showMap());
    branch->setSelected(true);
    CanvasIdeaNode *branchItem = itemOf(branch);
    CanvasIdeaNode *leafItem = itemOf(leaf);
    // The link items are fetched once, before the drag. The same items have to follow the ideas
    // through all steps and past the release.
    CanvasLinkNode *toBranch = m_canvas->canvasLinkNodeFor(branch->upLink(0));
    CanvasLinkNode *toLeaf = m_canvas->canvasLinkNodeFor(leaf->upLink(0));
    QVERIFY(toBranch && toLeaf);
    // The old area of the leaf, in which the view must no longer find it once it has moved away.
    const QRectF leafBefore = leafItem->sceneBoundingRect();
    // What the view paints in an area of the scene.
    const auto shownIn = [this](const QRectF &area) {
        QVector<QGraphicsItem *> shown;
        m_canvas->itemsToPaint(area, shown);
        return shown;
    };
    // The link from the idea that stays ends at the branch where it stands now, and the link
    // inside the branch runs between its moved ideas; the view finds all three there.
    const auto verifyFollowing = [&]() {
        // Widened by 2 on each side, so a crossing right on the edge does not fall outside through
        // rounding. A failed check leaves only this lambda; the loop goes on, but the test still
        // counts as failed.
        const QRectF branchArea = branchItem->sceneBoundingRect().adjusted(-2, -2, 2, 2);
        const QRectF leafArea = leafItem->sceneBoundingRect().adjusted(-2, -2, 2, 2);
        QVERIFY(branchArea.contains(toBranch->toCrossing()));
        QVERIFY(branchArea.contains(toLeaf->fromCrossing()));
        QVERIFY(leafArea.contains(toLeaf->toCrossing()));
        const QVector<QGraphicsItem *> shown = shownIn(leafArea);
        QVERIFY(shown.contains(leafItem));
        QVERIFY(shown.contains(toLeaf));
        // An item lookup that was not updated would still return the leaf here, or miss it in its
        // new area above.
        QVERIFY(!shownIn(leafBefore).contains(leafItem));
    };
    const QPoint start = viewPointOf(branchItem->pos());
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, start);
    // Each offset is counted from the starting point, not from the previous step.
    for (const QPoint &by : {QPoint(10, 20), QPoint(10, 120), QPoint(-20, 200)}) {
        const QPoint at = start + by;
        QMouseEvent move(QEvent::MouseMove, at, viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport(), &move);
        // A shift no larger than the leaf's height can leave it overlapping its old area, where
        // the lookup would rightly find it. Such a step checks only that the leaf takes part in
        // the drag.
        if (by.y() > leafBefore.height())
            verifyFollowing();
        else
            QVERIFY(leafItem->isLocalMoving());
    }
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, viewPointOf(branchItem->pos()));
    QVERIFY(!leafItem->isLocalMoving());
    // Filed again where they were dropped.
    verifyFollowing();
    QCOMPARE(undoStack()->count(), 1);
}

void tst_IdeaDrag::clickOpensTitleEditorAndShiftClickLinks()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(400, 0));
    QVERIFY(showMap());

    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, viewPointOf(itemOf(a)->pos()));
    QVERIFY(a->isSelected());
    // The editor need not be open when the click returns, so this waits for it; closing it after
    // Escape is treated the same way.
    QTRY_VERIFY(itemOf(a)->isTitleEditVisible());
    pressKey(Qt::Key_Escape);
    QTRY_VERIFY(!itemOf(a)->isTitleEditVisible());

    // The shift-click links the selected idea to the one clicked, so the selection is set again
    // here, whatever Escape has left of it.
    a->setSelected(true);
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::ShiftModifier, viewPointOf(itemOf(b)->pos()));
    QVERIFY(a->isConnectedTo(0, b));
    QVERIFY(!itemOf(b)->isTitleEditVisible());
}

void tst_IdeaDrag::secondClickPerformsTheAction()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    QVERIFY(showMap());
    QSignalSpy actions(a, &IdeaNode::doActionSignal);
    // Both clicks use this one point, well below the item's origin but still inside it: measured
    // from the middle, an item 40 high ends at 20 and the click falls at 18.
    const QPoint at = viewPointOf(itemOf(a)->pos() + QPointF(0, itemOf(a)->boundingRect().height() * 0.45));
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // The first click must not fire the action, so the single signal counted below belongs to the
    // second.
    QCOMPARE(actions.count(), 0);
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(actions.count(), 1);
}

void tst_IdeaDrag::hoverToLink_data()
{
    QTest::addColumn<double>("restingShare");
    QTest::addColumn<bool>("linked");
    QTest::newRow("rests on the idea") << 0.0 << true;
    // Two ideas of equal width that lie 0.85 of that width apart overlap by only 0.15 of it, too
    // little to be linked.
    QTest::newRow("slides to a sliver") << 0.85 << false;
}

void tst_IdeaDrag::hoverToLink()
{
    QFETCH(double, restingShare);
    QFETCH(bool, linked);
    // Shortens the time an idea must hover before it is linked. It has to be set before the drag,
    // so that the hover starts with it.
    static_cast<Orvan::OptionsUI::OptionsSettingsContainer *>(Orvan::OrvanBase::AppEnv::instance())
        ->store()
        ->setVariable(MapOptions::linkhovertime, 1);
    IdeaNode *dragged = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *target = m_map->idea(QStringLiteral("b"), Vec2D(300, 0));
    m_map->idea(QStringLiteral("c"), Vec2D(0, 300));
    QVERIFY(showMap());
    CanvasIdeaNode *item = itemOf(dragged);
    const QPoint start = viewPointOf(item->pos());
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, start);
    const auto moveTo = [this](const QPoint &at) {
        QMouseEvent move(QEvent::MouseMove, at, viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport(), &move);
    };
    moveTo(start + QPoint(10, 0));
    moveTo(viewPointOf(itemOf(target)->pos()));
    // Hovering has to be under way already, or the slide that follows would not interrupt
    // anything.
    QVERIFY(item->isHoverToLinkRunning());
    if (restingShare > 0)
        moveTo(viewPointOf(itemOf(target)->pos() + QPointF(itemOf(target)->sceneBoundingRect().width() * restingShare, 0)));
    // Waits for the hover to finish in both rows. Only then does a missing link mean that linking
    // was refused rather than still to come.
    QTRY_VERIFY(!item->isHoverToLinkRunning());
    QCOMPARE(dragged->isConnectedTo(0, target), linked);
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, viewport()->mapFromGlobal(QCursor::pos()));
    // The direction counts too: the dragged idea becomes the child and the target its parent.
    if (linked)
        QCOMPARE(dragged->upIdea(0), target);
}

void tst_IdeaDrag::stickyModeHangsDroppedIdeasUnderTheTarget()
{
    IdeaNode *dragged = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *target = m_map->idea(QStringLiteral("b"), Vec2D(300, 0));
    m_map->idea(QStringLiteral("c"), Vec2D(0, 300));
    QVERIFY(showMap());
    m_canvas->setMode(CanvasStateRoot::StickyIdeasMode);
    dragged->setSelected(true);
    // The distance is the difference between the two view points, so the dragged idea comes down
    // right on the target.
    drag(dragged, viewPointOf(itemOf(target)->pos()) - viewPointOf(itemOf(dragged)->pos()));

    QCOMPARE(dragged->upIdea(0), target);
    // Besides being linked, the dropped idea loses its selection and is folded, and the target
    // alone is listed as sticky.
    QVERIFY(!dragged->isSelected());
    QVERIFY(dragged->isCollapsed(0));
    QCOMPARE(m_canvas->stickyIdeaIds(), QList<QUuid>{target->id()});
    QCOMPARE(undoStack()->undoText(), QStringLiteral("stick ideas together"));
}

void tst_IdeaDrag::picturesDroppedOnIdeas_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("svg");
    QTest::addColumn<bool>("readOnly");
    // The undo text expected from the drop; an empty one means that the drop has to be refused.
    QTest::addColumn<QString>("step");
    QTest::newRow("svg on a text idea") << int(Orvan::Document::IdeaNodeTypes::Text) << true << false
                                        << QStringLiteral("paste image");
    QTest::newRow("svg on an image idea") << int(Orvan::Document::IdeaNodeTypes::Image) << true << false << QString();
    QTest::newRow("image on a text idea") << int(Orvan::Document::IdeaNodeTypes::Text) << false << false
                                          << QStringLiteral("set shape");
    // The same data and kind of idea as in the first row, so the refusal can only come from the
    // map being read-only.
    QTest::newRow("read-only map") << int(Orvan::Document::IdeaNodeTypes::Text) << true << true << QString();
}

void tst_IdeaDrag::picturesDroppedOnIdeas()
{
    QFETCH(int, kind);
    QFETCH(bool, svg);
    QFETCH(bool, readOnly);
    QFETCH(QString, step);
    IdeaNode *idea = m_map->idea(QStringLiteral("target"), Vec2D(0, 0), kind);
    QVERIFY(showMap());
    m_canvas->setReadOnly(readOnly);
    const auto *shapeBefore = idea->shape();
    QMimeData data;
    // The two kinds of picture travel differently, the SVG as bytes under its own type and the
    // bitmap as image data. The step names in the rows tell which way the drop was handled.
    if (svg) {
        data.setData(QStringLiteral("image/svg"),
                     QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
                                       "<rect width=\"64\" height=\"64\" fill=\"#ff00ff\"/></svg>"));
    } else {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::red);
        data.setImageData(image);
    }
    verifyDropStep(drop(&data, itemOf(idea)->pos()), step, idea, shapeBefore);
    // A refused drop leaves nothing to undo, and after a failed helper the checks below would only
    // repeat the failure.
    if (QTest::currentTestFailed() || step.isEmpty())
        return;
    // The picture becomes the shape of the idea it fell on; no second idea may appear beside it.
    QCOMPARE(m_canvas->canvasIdeaNodes().size(), 1);
    if (svg)
        QCOMPARE(idea->titleLocation(), 1);
    undoStack()->undo();
    QCOMPARE(idea->shape(), shapeBefore);
}

void tst_IdeaDrag::filesDroppedOnIdeas_data()
{
    const QByteArray wedge = "<shape><meta><name>Wedge</name></meta><svg:polygon points=\"0,0 1,0 1,1\"/></shape>";
    QByteArray png;
    {
        // The buffer writes straight into png. The inner scope closes it before the rows copy the
        // bytes.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        image.save(&buffer, "PNG");
    }
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("step");
    // -1: the title stays where it was; -2: not looked at.
    QTest::addColumn<int>("titleLocation");
    const int text = Orvan::Document::IdeaNodeTypes::Text;
    const int image = Orvan::Document::IdeaNodeTypes::Image;
    QTest::newRow("shape file on a text idea") << "wedge.shape" << wedge << text << "paste image" << 1;
    QTest::newRow("shape file on an image idea") << "wedge.shape" << wedge << image << QString() << -1;
    // The image shape places the title as it will.
    QTest::newRow("picture file on a text idea") << "dot.png" << png << text << "set shape" << -2;
    // The text ends with both elements still open, so it cannot be read as a whole document.
    QTest::newRow("damaged shape file") << "broken.shape" << QByteArray("<shape><meta>") << text << QString() << -1;
    // With an empty name no file is written, and the drop points to a path that does not exist.
    QTest::newRow("missing file") << "" << QByteArray() << text << QString() << -1;
}

void tst_IdeaDrag::filesDroppedOnIdeas()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QFETCH(QString, step);
    QFETCH(int, titleLocation);
    QTemporaryDir folder;
    // The missing file still gets the ending of a shape file, so it is refused for being absent
    // and not for its name.
    const QString path = folder.filePath(name.isEmpty() ? QStringLiteral("gone.shape") : name);
    if (!name.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file closes at the end of this block, so all bytes are on disk before the drop reads
        // them.
        file.write(bytes);
    }
    IdeaNode *idea = m_map->idea(QStringLiteral("target"), Vec2D(0, 0), kind);
    QVERIFY(showMap());
    const auto *shapeBefore = idea->shape();
    const int locationBefore = idea->titleLocation();
    QMimeData data;
    // Only the address of the file is handed over, so the drop has to fetch the contents from disk
    // itself.
    data.setUrls({QUrl::fromLocalFile(path)});
    // A damaged shape file is reported by the reader and then ignored.
    if (name == QLatin1String("broken.shape"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^broken\\.shape: ")));
    verifyDropStep(drop(&data, itemOf(idea)->pos()), step, idea, shapeBefore);
    if (QTest::currentTestFailed() || step.isEmpty())
        return;
    if (titleLocation != -2)
        QCOMPARE(idea->titleLocation(), titleLocation < 0 ? locationBefore : titleLocation);
    undoStack()->undo();
    QCOMPARE(idea->shape(), shapeBefore);
    // Shape and title place were changed in one step, so the single undo has to restore both.
    QCOMPARE(idea->titleLocation(), locationBefore);
}

void tst_IdeaDrag::toolTipOfTextIdeas_data()
{
    QTest::addColumn<bool>("wordCounts");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("expected");
    // The tree holds "c c" with two words and "T" with one, so the child has 1 of 3, or 33.3333%.
    // The table is not linked to them and adds nothing.
    QTest::newRow("words") << true << QString() << QStringLiteral("<b>T (1 words, 33.3333%)</b>");
    QTest::newRow("plain") << false << QString() << QStringLiteral("<b>T</b>");
    // The tip ends up inside markup, so its ampersand has to be escaped to appear as typed.
    QTest::newRow("tip") << false << QStringLiteral("a & b") << QStringLiteral("<b>T</b><br>a &amp; b");
}

void tst_IdeaDrag::toolTipOfTextIdeas()
{
    QFETCH(bool, wordCounts);
    QFETCH(QString, tip);
    QFETCH(QString, expected);
    IdeaNode *central = m_map->idea(QStringLiteral("c c"), Vec2D(0, 0));
    IdeaNode *child = m_map->idea(QStringLiteral("T"), Vec2D(300, 0));
    IdeaNode *table = m_map->idea(QStringLiteral("numbers"), Vec2D(0, 300), Orvan::Document::IdeaNodeTypes::Table);
    m_map->link(central, child);
    // Must follow the link, so that the child's word is part of the total.
    central->recalculateTreeWordCount(0);
    if (!tip.isEmpty())
        child->setTip(tip);
    QVERIFY(showMap());
    m_canvas->setShowWordCount(wordCounts);

    QTest::mouseMove(viewport(), viewPointOf(itemOf(child)->pos()));
    QTRY_COMPARE(itemOf(child)->toolTip(), expected);
    QTest::mouseMove(viewport(), viewPointOf(itemOf(table)->pos()));
    // The tip is taken away when the pointer leaves, so the test waits for the end of the hover
    // before it expects an empty one.
    QTRY_VERIFY(!itemOf(child)->isHovered());
    QCOMPARE(itemOf(child)->toolTip(), QString());
    // The pointer now rests on the table, yet an idea of this kind gets no tip.
    QCOMPARE(itemOf(table)->toolTip(), QString());
}

// A folded idea hears no pointer leaving it: unfolded after the pointer went elsewhere, it
// must not show the buttons of an idea under the pointer.
void tst_IdeaDrag::ideaFoldedAwayUnderThePointerShowsNoButtonsWhenUnfolded()
{
    IdeaNode *central = m_map->idea(QStringLiteral("c c"), Vec2D(0, 0));
    IdeaNode *child = m_map->idea(QStringLiteral("T"), Vec2D(300, 0));
    m_map->link(central, child);
    QVERIFY(showMap());
    const QPointF far = itemOf(central)->pos() + QPointF(0, 250);
    QTest::mouseMove(viewport(), viewPointOf(itemOf(child)->pos()));
    // The idea must really be under the pointer before it is folded, or there would be no hover
    // state to leave behind.
    QTRY_VERIFY(itemOf(child)->isHovered());
    child->setCollapsed(0, true);
    // Waits until the item is hidden before the pointer moves on. Moved earlier, the pointer would
    // leave a visible item, which would then end its hover in the ordinary way.
    QTRY_VERIFY(!itemOf(child)->isVisible());
    QTest::mouseMove(viewport(), viewPointOf(far));
    child->setCollapsed(0, false);
    QTRY_VERIFY(itemOf(child)->isVisible());
    // Checked without waiting: the hover state has to be gone as soon as the idea is visible
    // again, as the pointer is elsewhere by then.
    QVERIFY(!itemOf(child)->isHovered());
}

TW_TEST_MAIN(tst_IdeaDrag)
#include "tst_ideadrag.moc"
