/*
 * Checks that a canvas keeps its graphics items in step with a document node, and that its scene
 * rectangle, repaints, selection and edit blocking follow their rules. The fixture owns the
 * document, and attach() builds a canvas on the fixture's node. What a test adds before attach()
 * is picked up while the canvas is set up; what it adds afterwards has to arrive through notices
 * from the document. Results are mostly compared straight after a call, but fades, moves and
 * deferred deletions need the event loop, so those are polled with the QTRY macros.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasGrid.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TestRegistry.h"

#include <QPointer>
#include <QSignalSpy>
#include <QVector>
#include <QTest>

#include <algorithm>
#include <initializer_list>
#include <memory>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;

// A scene that counts its repaints of the whole picture.
class SceneTestCanvas : public Canvas
{
public:
    explicit SceneTestCanvas(Orvan::Document::LayeredNode *documentNode)
        : Canvas(nullptr, documentNode, nullptr, QUuid::createUuid()) {}
    void updateScene() override
    {
        // A call made while updates are suspended is passed on but not counted, so the counter
        // shows only the repaints that could take effect.
        if (suspendCount() == 0)
            ++repaints;
        Canvas::updateScene();
    }
    int repaints = 0;
};

class tst_CanvasScene : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init() and cleanup() around each data row, but calls a _data function before
    // init(). The _data functions therefore only fill tables and must not touch m_map or m_canvas,
    // which are null at that point.
    void init();
    void cleanup();

    void canvasRectFromIdeas_data();
    void canvasRectFromIdeas();
    void onlyGrowKeepsALargerSide();
    void mirrorsRegistrationAndDeletion();
    void secondRegistrationKeepsOneItem();
    void staleItemsDropOnePerSelectionChange_data();
    void staleItemsDropOnePerSelectionChange();
    void selectionChangesLookOnlyAtWhatTheyTouch();
    void suspensionRepaintsOnceAtTheEnd();
    void linkItemJoinsItsIdeasBelowThem();
    void referenceLinkFollowsItsStoredPoints();
    void lookUpsByIdentityAndPointer();
    void brushStyles_data();
    void brushStyles();
    void otherLayerVisibilityChangesNothing();
    void editBlockedByReadOnlyPresentationOrLock();
    void selectionFollowsTheDocument();
    void sceneMadeOnASelectionShowsIt();

private:
    // Members are destroyed in reverse order, so the canvas goes before the map whose node it was
    // built on. Keep m_map declared first.
    std::unique_ptr<IdeaMapFixture> m_map;
    std::unique_ptr<SceneTestCanvas> m_canvas;

    // Call this after adding ideas to test how existing nodes are taken over, or before adding
    // them to test how new ones are noticed.
    void attach()
    {
        m_canvas = std::make_unique<SceneTestCanvas>(m_map->docNode());
        m_canvas->setDocumentNode(m_map->docNode());
    }
    // The scene's items but the grid's lines behind the map.
    int mapItemCount() const
    {
        // Asking the scene itself, not the canvas's own lists, also finds an item that was dropped
        // from a list but left in the scene.
        const QList<QGraphicsItem *> all = m_canvas->items();
        return int(std::count_if(all.cbegin(), all.cend(),
                                 [this](QGraphicsItem *item) { return !m_canvas->grid()->owns(item); }));
    }
};

void tst_CanvasScene::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
}

void tst_CanvasScene::cleanup()
{
    // The canvas goes first because it was given a node that belongs to the fixture.
    m_canvas.reset();
    m_map.reset();
}

// The expected sides follow from raising each item side to at least 100, adding 100 at both ends
// and rounding up to a multiple of 200. For 300 x 100 that is 500 x 300, then 600 x 400, centred
// on the idea at the origin.
void tst_CanvasScene::canvasRectFromIdeas_data()
{
    QTest::addColumn<bool>("withIdea");
    QTest::addColumn<QSizeF>("itemSize");
    QTest::addColumn<QRectF>("expected");

    QTest::newRow("no ideas") << false << QSizeF() << QRectF(-100, -100, 200, 200);
    // (-75, -50, 150, 100) grows to 350 x 300 and rounds to 400 x 400.
    QTest::newRow("150 x 80") << true << QSizeF(150, 80) << QRectF(-200, -200, 400, 400);
    // A small idea counts as 100 x 100: 300 x 300 rounds to 400 x 400.
    QTest::newRow("30 x 20") << true << QSizeF(30, 20) << QRectF(-200, -200, 400, 400);
    // 300 + 200 is already a whole number of steps.
    QTest::newRow("300 x 100") << true << QSizeF(300, 100) << QRectF(-300, -200, 600, 400);
}

void tst_CanvasScene::canvasRectFromIdeas()
{
    QFETCH(bool, withIdea);
    QFETCH(QSizeF, itemSize);
    QFETCH(QRectF, expected);

    if (withIdea)
        m_map->idea(QStringLiteral("one"), Vec2D(0, 0));
    attach();
    if (withIdea) {
        // value(0) yields null for an empty list, so a missing item fails the check below instead
        // of reading out of range.
        CanvasIdeaNode *item = m_canvas->canvasIdeaNodes().value(0);
        QVERIFY(item);
        // Setting the size by hand keeps the expected rectangle independent of how the title text
        // is measured.
        item->setSize(itemSize);
        m_canvas->updateCanvasRect(false);
    }
    QCOMPARE(m_canvas->rect(), expected);
}

void tst_CanvasScene::onlyGrowKeepsALargerSide()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("one"), Vec2D(0, 0));
    attach();
    CanvasIdeaNode *item = m_canvas->canvasIdeaNodeFor(idea);
    // 700 + 200 gives 900, which rounds up to 1000. The height of 20 counts as 100 and ends at
    // 400, so the rectangle is 1000 x 400.
    item->setSize(QSizeF(700, 20));
    m_canvas->updateCanvasRect(false);
    const QRectF wide = m_canvas->rect();
    QCOMPARE(wide.width(), 1000.0);

    // Taller but narrower: while dragging the rectangle only grows, so it stays.
    item->setSize(QSizeF(20, 700));
    // The item now calls for 400 x 1000. The old rectangle is kept whole, and the two are not
    // merged side by side, which would give 1000 x 1000.
    m_canvas->updateCanvasRect(true);
    QCOMPARE(m_canvas->rect(), wide);
    m_canvas->updateCanvasRect(false);
    QCOMPARE(m_canvas->rect().height(), 1000.0);
}

void tst_CanvasScene::mirrorsRegistrationAndDeletion()
{
    attach();
    // The spy has to exist before the ideas do, as it records only signals emitted after its
    // construction.
    QSignalSpy created(m_canvas.get(), &Canvas::ideaCreated);
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(300, 0));
    QCOMPARE(created.count(), 2);
    QCOMPARE(m_canvas->canvasIdeaNodes().size(), 2);
    QVERIFY(m_canvas->canvasIdeaNodeFor(a));
    QCOMPARE(m_canvas->canvasIdeaNodeFor(b)->pos(), QPointF(300, 0));

    // A QPointer turns null when its object is destroyed, which lets the test tell removal from
    // the scene apart from deletion. The nodeId() call below relies on the item still being alive.
    QPointer<CanvasIdeaNode> gone = m_canvas->canvasIdeaNodeFor(a);
    IdeaNode::deleteIdea(a);
    // Removed at once, deleted later: a handler further up the stack may still hold it.
    QVERIFY(!m_canvas->canvasIdeaNodeWithId(gone->nodeId()));
    QVERIFY(!m_canvas->items().contains(gone.data()));
    // Polling runs the event loop, which a deferred deletion needs in order to happen.
    QTRY_VERIFY(gone.isNull());

    // Undoing the deletion brings the item back.
    m_map->doc()->undoStack()->undo();
    QCOMPARE(m_canvas->canvasIdeaNodes().size(), 2);
}

void tst_CanvasScene::secondRegistrationKeepsOneItem()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("one"), Vec2D(0, 0));
    attach();
    // attach() has already made the item. The same id is then announced once by signal and once by
    // direct call, and both must find the existing item.
    emit m_map->docNode()->childRegistered(idea->id());
    m_canvas->handleNodeAdded(idea->id());
    QCOMPARE(m_canvas->canvasIdeaNodes().size(), 1);
    QCOMPARE(mapItemCount(), 1);
}

void tst_CanvasScene::staleItemsDropOnePerSelectionChange_data()
{
    QTest::addColumn<bool>("heardByItems");
    QTest::newRow("heard as changes of the document's children") << false;
    QTest::newRow("heard by connected items") << true;
}

void tst_CanvasScene::staleItemsDropOnePerSelectionChange()
{
    QFETCH(bool, heardByItems);
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(200, 0));
    IdeaNode *c = m_map->idea(QStringLiteral("c"), Vec2D(400, 0));
    LinkNode *link = m_map->link(a, c);
    attach();
    QCOMPARE(m_canvas->canvasLinkNodes().size(), 1);
    // The items must be connected before the states change. In this row no childChanged is emitted
    // by hand, so the canvas has to learn of the deletions through its items.
    if (heardByItems) {
        m_canvas->canvasLinkNodeFor(link)->ensureConnected();
        m_canvas->canvasIdeaNodeFor(a)->ensureConnected();
        m_canvas->canvasIdeaNodeFor(b)->ensureConnected();
    }

    // Deleted without the deletion notice, as a bulk change may leave them: the link first.
    for (Orvan::Document::Node *node : std::initializer_list<Orvan::Document::Node *>{link, a, b}) {
        node->setState_p(Orvan::Document::Node::StateDeleted);
        if (!heardByItems)
            emit m_map->docNode()->childChanged(node, 0);
    }
    // Marking nodes deleted removes nothing yet; the items wait for the next selection change.
    QCOMPARE(m_canvas->canvasIdeaNodes().size(), 3);

    // One per selection change, ideas before links.
    m_canvas->handleSelectionChanged();
    QCOMPARE(m_canvas->canvasIdeaNodes().size(), 2);
    QCOMPARE(m_canvas->canvasLinkNodes().size(), 1);
    m_canvas->handleSelectionChanged();
    QCOMPARE(m_canvas->canvasIdeaNodes().size(), 1);
    QCOMPARE(m_canvas->canvasLinkNodes().size(), 1);
    m_canvas->handleSelectionChanged();
    QCOMPARE(m_canvas->canvasLinkNodes().size(), 0);
    QCOMPARE(m_canvas->canvasIdeaNodes().size(), 1);
    QVERIFY(m_canvas->canvasIdeaNodeFor(c));
    QCOMPARE(mapItemCount(), 1);
}

void tst_CanvasScene::selectionChangesLookOnlyAtWhatTheyTouch()
{
    const int count = 1000;
    QVector<IdeaNode *> ideas;
    for (int i = 0; i < count; ++i)
        ideas.append(m_map->idea(QStringLiteral("idea %1").arg(i), Vec2D((i % 40) * 200, (i / 40) * 100)));
    // Builds a tree with up to four children per idea: 1 to 4 hang on idea 0, 5 to 8 on idea 1.
    // With 1000 ideas this makes 999 links, so a pass over the whole scene would show clearly in
    // the visit count.
    for (int i = 1; i < count; ++i)
        m_map->link(ideas.at((i - 1) / 4), ideas.at(i));
    attach();

    // The visit counter is a running total, so only differences between two readings mean
    // anything.
    int before = m_canvas->selectionVisits();
    ideas.at(500)->setSelected(true);
    QVERIFY(m_canvas->canvasIdeaNodeFor(ideas.at(500))->isSelected());
    QCOMPARE(m_canvas->selectionVisits() - before, 1);
    before = m_canvas->selectionVisits();
    ideas.at(500)->setSelected(false);
    QVERIFY(!m_canvas->canvasIdeaNodeFor(ideas.at(500))->isSelected());
    QCOMPARE(m_canvas->selectionVisits() - before, 1);

    // A node revived before the selection changes keeps its item; one still deleted loses
    // it, and only the two noted items are looked at for it.
    QPointer<CanvasIdeaNode> revived = m_canvas->canvasIdeaNodeFor(ideas.at(7));
    QPointer<CanvasIdeaNode> stale = m_canvas->canvasIdeaNodeFor(ideas.at(900));
    for (IdeaNode *idea : {ideas.at(7), ideas.at(900)}) {
        idea->setState_p(Orvan::Document::Node::StateDeleted);
        emit m_map->docNode()->childChanged(idea, 0);
    }
    // The revival is not announced, so the canvas still has idea 7 noted and must check its state
    // again before dropping the item.
    ideas.at(7)->setState_p(Orvan::Document::Node::StateLive);
    before = m_canvas->selectionVisits();
    ideas.at(3)->setSelected(true);
    // One visit for the newly selected idea 3, plus one each for the noted ideas 7 and 900.
    QCOMPARE(m_canvas->selectionVisits() - before, 3);
    QVERIFY(!m_canvas->items().contains(stale.data()));
    // Comparing pointers shows that the item was kept, not removed and made anew.
    QCOMPARE(m_canvas->canvasIdeaNodeFor(ideas.at(7)), revived.data());
    QCOMPARE(m_canvas->canvasIdeaNodes().size(), count - 1);
}

void tst_CanvasScene::suspensionRepaintsOnceAtTheEnd()
{
    attach();
    // Setting up the canvas may already have repainted, so counting starts here.
    m_canvas->repaints = 0;
    // Resuming without a matching suspend leaves the count at 0 instead of going negative, and
    // still repaints once.
    m_canvas->resumeUpdates();
    QCOMPARE(m_canvas->suspendCount(), 0);
    QCOMPARE(m_canvas->repaints, 1);

    // Suspensions nest. The first resume only lowers the count from 2 to 1 and the total stays at
    // 1; the second reaches 0 and repaints once for the update asked for meanwhile.
    m_canvas->suspendUpdates();
    m_canvas->suspendUpdates();
    m_canvas->updateScene();
    m_canvas->resumeUpdates();
    QCOMPARE(m_canvas->repaints, 1);
    m_canvas->resumeUpdates();
    QCOMPARE(m_canvas->repaints, 2);
}

void tst_CanvasScene::linkItemJoinsItsIdeasBelowThem()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(300, 100));
    LinkNode *link = m_map->link(a, b);
    attach();

    CanvasLinkNode *item = m_canvas->canvasLinkNodeFor(link);
    QVERIFY(item);
    QCOMPARE(item->fromItem(), m_canvas->canvasIdeaNodeFor(a));
    QCOMPARE(item->toItem(), m_canvas->canvasIdeaNodeFor(b));
    // A link sits just under the lower of its two ends, so it is covered by both ideas whichever
    // is on top.
    const double lower = std::min(item->fromItem()->zValue(), item->toItem()->zValue());
    QCOMPARE(item->zValue(), lower - 0.0001);

    // The link follows a moved end while it bounces into place.
    b->setPosition(0, Vec2D(-300, 50), false, false);
    QVERIFY(item->toItem()->isMoveAnimationRunning());
    // Reads the points afresh at each poll. If there are not exactly two, it returns (0, 0), which
    // cannot match the target, so polling goes on without reading a missing point.
    const auto endPoint = [item]() {
        const Orvan::UIUtil::Vec2DList points = item->displayPoints();
        return points.count() == 2 ? QPointF(points.point(1).x, points.point(1).y) : QPointF();
    };
    QTRY_COMPARE_WITH_TIMEOUT(endPoint(), QPointF(-300, 50), 3000);
}

void tst_CanvasScene::referenceLinkFollowsItsStoredPoints()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(0, 400));
    LinkNode *link = m_map->rawLink(a, b, true);
    // Stored points are relative to the line between the two centres: the second value is the
    // share of the way along, the first the sideways offset as a share of the length. Here the
    // length is 400, so (0.5, 0.5) lands at (200, 200).
    Orvan::UIUtil::Vec2DList points;
    points.append(Vec2D(0, 0));
    points.append(Vec2D(0.5, 0.5));
    points.append(Vec2D(0, 1));
    link->setPoints(points);
    attach();

    CanvasLinkNode *item = m_canvas->canvasLinkNodeFor(link);
    QVERIFY(item);
    // Polygon style: straight through the side point, half the length off the line.
    QCOMPARE(item->path().size(), 3);
    QCOMPARE(item->path().at(1), QPointF(200, 200));
    // (100, 100) is the middle of the first leg. (-60, 200) lies on the far side of the direct
    // line from the bend, so the shape must not reach there.
    QVERIFY(item->shape().contains(QPointF(100, 100)));
    QVERIFY(!item->shape().contains(QPointF(-60, 200)));

    // A spline through the same points is curved and still joins the two centres.
    link->setLineStyle(1);
    // QPainterPath stores each cubic curve as three elements after the start point, so a curved
    // path has more than the three of the polygon.
    QVERIFY(item->path().size() > 3);
    QCOMPARE(item->path().first(), QPointF(0, 0));
    QVERIFY((item->path().last() - QPointF(0, 400)).manhattanLength() < 0.01);

    // Without stored points a reference link is drawn straight.
    link->setPoints(Orvan::UIUtil::Vec2DList());
    // One move and one line make two path elements.
    QCOMPARE(item->path().size(), 2);
}

void tst_CanvasScene::lookUpsByIdentityAndPointer()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("one"), Vec2D(0, 0));
    attach();
    CanvasIdeaNode *item = m_canvas->canvasIdeaNodeWithId(idea->id());
    QVERIFY(item);
    QCOMPARE(m_canvas->findCanvasIdeaNode(idea), item);
    QVERIFY(!m_canvas->findCanvasIdeaNode(nullptr));
    QVERIFY(!m_canvas->canvasIdeaNodeWithId(QUuid::createUuid()));
    // Ideas and links are looked up separately, so an idea's id finds no link item.
    QVERIFY(!m_canvas->canvasLinkNodeWithId(idea->id()));

    // A copy with the same identity is found by identity, not by pointer.
    IdeaNode other(Orvan::Document::IdeaNodeTypes::Text, idea->id());
    QCOMPARE(m_canvas->findCanvasIdeaNode(&other), item);
    QVERIFY(!m_canvas->canvasIdeaNodeFor(&other));
}

void tst_CanvasScene::brushStyles_data()
{
    QTest::addColumn<int>("fillStyle");
    QTest::addColumn<int>("brush");

    // In the rows for 0, 1, 8 and 15 the brush is the Qt pattern numbered one higher, for example
    // 8 gives HorPattern, which is 9. Style 16 breaks that run and means no brush, and the values
    // outside, 17 and -1, fall back to solid.
    QTest::newRow("0 solid") << 0 << int(Qt::SolidPattern);
    QTest::newRow("1 dense") << 1 << int(Qt::Dense1Pattern);
    QTest::newRow("8 horizontal") << 8 << int(Qt::HorPattern);
    QTest::newRow("15 radial") << 15 << int(Qt::RadialGradientPattern);
    QTest::newRow("16 none") << 16 << int(Qt::NoBrush);
    QTest::newRow("17 solid") << 17 << int(Qt::SolidPattern);
    QTest::newRow("-1 solid") << -1 << int(Qt::SolidPattern);
}

void tst_CanvasScene::brushStyles()
{
    QFETCH(int, fillStyle);
    QFETCH(int, brush);
    QCOMPARE(int(CanvasItem::brushStyleFor(fillStyle)), brush);
}

void tst_CanvasScene::otherLayerVisibilityChangesNothing()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("one"), Vec2D(0, 0));
    attach();
    CanvasIdeaNode *item = m_canvas->canvasIdeaNodeFor(idea);
    // The second argument is the layer. The hide is for layer 1 while the canvas shows layer 0, so
    // the item must neither vanish nor start fading.
    item->handleVisibilityChanged(idea->id(), 1, false);
    QVERIFY(item->isVisible());
    QVERIFY(!item->isFading());

    // On the current layer it fades out, and a second hide does not restart the fade.
    item->handleVisibilityChanged(idea->id(), 0, false);
    QVERIFY(item->isFading());
    // targetVisible() gives the state the fade is heading for and is false at once, while
    // isVisible() turns false only when the fade has ended.
    QVERIFY(!item->targetVisible());
    QTRY_VERIFY(!item->isVisible());
    item->handleVisibilityChanged(idea->id(), 0, false);
    QVERIFY(!item->isFading());
}

void tst_CanvasScene::editBlockedByReadOnlyPresentationOrLock()
{
    attach();
    QVERIFY(!m_canvas->isEditBlocked());
    m_canvas->handleSetReadOnly(true);
    QVERIFY(m_canvas->isEditBlocked());
    // Each cause is lifted before the next is set, so each one is shown to block editing by
    // itself. The final check then proves that none of them lingers.
    m_canvas->handleSetReadOnly(false);

    m_canvas->setMode(CanvasStateRoot::PresentationMode);
    QVERIFY(m_canvas->isEditBlocked());
    m_canvas->setMode(CanvasStateRoot::NormalMode);

    QVERIFY(m_map->doc()->lock(QStringLiteral("someone")));
    QVERIFY(m_canvas->isEditBlocked());
    m_map->doc()->unlock(QStringLiteral("someone"));
    QVERIFY(!m_canvas->isEditBlocked());
}

void tst_CanvasScene::selectionFollowsTheDocument()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(300, 0));
    attach();
    a->setSelected(true);
    QVERIFY(m_canvas->canvasIdeaNodeFor(a)->isSelected());
    // An item is returned only while exactly one idea is selected; with two selected the result is
    // null, as checked below.
    QCOMPARE(m_canvas->singleSelectedIdeaItem(), m_canvas->canvasIdeaNodeFor(a));

    // Selecting in the scene selects in the document.
    m_canvas->canvasIdeaNodeFor(b)->setSelected(true);
    QVERIFY(b->isSelected());
    QCOMPARE(m_canvas->selectionCount(), 2);
    QVERIFY(!m_canvas->singleSelectedIdeaItem());
    QCOMPARE(m_canvas->selectedCanvasIdeaNodes().size(), 2);
    QVERIFY(m_canvas->allCentralIdeasSelected());

    // Closing the title editors also clears the selection, in the scene and in its count.
    m_canvas->closeTitleEditors();
    QCOMPARE(m_canvas->selectionCount(), 0);
    QVERIFY(!m_canvas->canvasIdeaNodeFor(b)->isSelected());
}

// A second view of a document, or one opened on it, shows the ideas it holds selected as
// selected, on top of the others, and leaves the selection as it was.
void tst_CanvasScene::sceneMadeOnASelectionShowsIt()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(60, 0));
    m_map->link(a, b);
    a->setSelected(true);
    // Unlike attach(), this canvas starts without a node, so the selection can only come in with
    // setDocumentNode(). Being local, it is destroyed before cleanup() resets the map.
    Canvas canvas(nullptr, nullptr, nullptr, QUuid::createUuid());
    canvas.setDocumentNode(m_map->docNode());
    QVERIFY(a->isSelected() && !b->isSelected());
    QVERIFY(canvas.canvasIdeaNodeFor(a)->isSelected());
    QVERIFY(!canvas.canvasIdeaNodeFor(b)->isSelected());
    QCOMPARE(canvas.singleSelectedIdeaItem(), canvas.canvasIdeaNodeFor(a));
    QVERIFY(canvas.canvasIdeaNodeFor(a)->zValue() > canvas.canvasIdeaNodeFor(b)->zValue());
}

// The class with Q_OBJECT is declared in a .cpp file, so its generated meta-object code has to be
// included below, after the class; without it the program does not link.
TW_TEST_MAIN(tst_CanvasScene)
#include "tst_canvasscene.moc"
