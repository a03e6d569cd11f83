/*
 * Checks how the canvas grid builds, shows, colours and removes its lines, and how zoom, tilt,
 * undo and selection on the canvas work around it. Some tests put a CanvasGrid on a bare
 * QGraphicsScene and call its handlers directly; the others go through the fixture, where a change
 * to the canvas node or a canvas command has to reach the grid. Tests that use m_canvas call
 * attach() or showView() first. Animated changes are checked twice, once on the way and once after
 * polling isAnimating() until it is false.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/DocumentUndoStack.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasGrid.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "tests/mapview/MapViewFixture.h"
#include "tests/support/TestRegistry.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace Orvan::MMView;
using Orvan::Document::CanvasNode;
using Orvan::Document::IdeaNode;
using Orvan::UIUtil::Vec2D;

// QObject has to stay the first base for moc. Qt Test runs the private slots as tests and takes
// the rows for a test from the slot of the same name ending in _data.
class tst_CanvasGrid : public QObject, private TestSupport::MapViewFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before every test function and again before every data row, so no row sees the map or
    // the grid settings of the one before.
    void init();
    void cleanup();

    void spanCoversTheRectangleInWholeDistances_data();
    void spanCoversTheRectangleInWholeDistances();
    void firstAttachmentKeepsTheRectangle();
    void rectChangeWidensASmallCanvas();
    void gridFollowsItsLayerInTheDocument();
    void switchingLayersShowsThatLayersGrid();
    void gridShowsByVisibility_data();
    void gridShowsByVisibility();
    void hiddenGridMakesNoLinesUntilItShows();
    void hiddenGridKeepsItsMarkForAnUnchangedRectangle();
    void zoomIsAnimatedWithinBounds_data();
    void zoomIsAnimatedWithinBounds();
    void zoomDuringUndoIsImmediate();
    void threeDSwitchRunsBothWays();
    void gridCommandsAreUndoableSteps();
    void commandsWithoutCanvasNodeDoNothing();
    void imageMapListsEveryIdea();
    void rubberBandAddsToTheSelection();
    void gridIsPaintedInTheView();

private:
    // True as soon as one line is visible. An empty list also gives false, so this cannot tell a
    // hidden line from one that was never made; linesInScene() is there for that.
    static bool showsLines(const CanvasGrid *grid)
    {
        return std::any_of(grid->lines().cbegin(), grid->lines().cend(),
                           [](const CanvasGridLine *line) { return line->isVisible(); });
    }
    // Counts by item type over the whole scene. Hidden items count too, as would lines the grid no
    // longer lists but left in the scene.
    static int linesInScene(const QGraphicsScene *scene)
    {
        const QList<QGraphicsItem *> items = scene->items();
        return int(std::count_if(items.cbegin(), items.cend(),
                                 [](const QGraphicsItem *item) { return item->type() == CanvasGridLine::Type; }));
    }
    CanvasNode *canvasNode() const { return m_canvas->canvasNode(); }
    Orvan::Document::DocumentUndoStack *undoStack() const { return m_map->doc()->undoStack(); }
};

void tst_CanvasGrid::initTestCase()
{
    createShapes();
}

void tst_CanvasGrid::init()
{
    newMap();
}

// Runs even when a check has failed, since QCOMPARE and QVERIFY return from the test function at
// once. Teardown placed at the end of a test would be skipped then.
void tst_CanvasGrid::cleanup()
{
    dropView();
    dropMap();
}

void tst_CanvasGrid::spanCoversTheRectangleInWholeDistances_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<int>("distance");
    QTest::addColumn<bool>("any");
    QTest::addColumn<QRect>("span");
    // The corner truncates toward zero, so a negative corner moves right, not left.
    QTest::newRow("negative corner") << QRectF(-150, -150, 300, 300) << 100 << true << QRect(-100, -100, 300, 300);
    // 250 needs three columns of 100 and 120 needs two rows, so a started cell counts as a whole
    // one.
    QTest::newRow("partial cells") << QRectF(0, 0, 250, 120) << 100 << true << QRect(0, 0, 300, 200);
    // The corner 30 truncates to 0. The width 199.5 rounds to 200 before the cells are counted,
    // which gives two columns, not three.
    QTest::newRow("half rounds up") << QRectF(30, 0, 199.5, 100) << 100 << true << QRect(0, 0, 200, 100);
    // Without a positive distance there is no span: the function returns false and the span column
    // of the row is not looked at.
    QTest::newRow("distance 0") << QRectF(0, 0, 300, 300) << 0 << false << QRect();
    QTest::newRow("negative distance") << QRectF(0, 0, 300, 300) << -10 << false << QRect();
}

void tst_CanvasGrid::spanCoversTheRectangleInWholeDistances()
{
    QFETCH(QRectF, rect);
    QFETCH(int, distance);
    QFETCH(bool, any);
    QFETCH(QRect, span);
    CanvasGridSpan s;
    QCOMPARE(CanvasGrid::span(rect, distance, s), any);
    if (!any)
        return;
    // A QRect made from two points counts its last point as inside: 0 to 300 would be 301 wide.
    // Taking one off the right and bottom gives the 300 that the rows state.
    QCOMPARE(QRect(QPoint(s.x0, s.y0), QPoint(s.x1, s.y1)).adjusted(0, 0, -1, -1), span);
    // cols and rows count cells, not lines; a direction with three cells has four lines.
    QCOMPARE(s.cols * distance, span.width());
    QCOMPARE(s.rows * distance, span.height());
}

void tst_CanvasGrid::firstAttachmentKeepsTheRectangle()
{
    attach();
    // The node gets its values before the grid exists, so the grid has to read them when it is
    // constructed and cannot rely on a change signal.
    canvasNode()->setRect(0, QRectF(-150, -150, 300, 300));
    canvasNode()->setGridLineDistance(0, 100);
    canvasNode()->setGridVisibility(0, 3);
    // Declared before the grid so that it is destroyed after it; the grid still has its scene
    // while it goes away.
    QGraphicsScene scene;
    CanvasGrid grid(&scene, nullptr, canvasNode());
    // Read from the node at construction, a 300 by 300 rectangle is not widened, unlike a small
    // one that arrives through handleRectChanged().
    QCOMPARE(grid.rect(), QRectF(-150, -150, 300, 300));
    // Four lines across and four down, from -100 to 200.
    QCOMPARE(grid.lines().size(), 8);
    // The list holds the horizontal lines first, from the top down, then the vertical ones from
    // left to right. Other tests rely on first() being the top line.
    const CanvasGridLine *first = grid.lines().first();
    QCOMPARE(QLine(first->x1, first->y1, first->x2, first->y2), QLine(-100, -100, 200, -100));
    const CanvasGridLine *last = grid.lines().last();
    QCOMPARE(QLine(last->x1, last->y1, last->x2, last->y2), QLine(200, -100, 200, 200));
    for (const CanvasGridLine *line : grid.lines()) {
        QCOMPARE(line->scene(), &scene);
        QCOMPARE(line->zValue(), CanvasGrid::Depth);
        // A selectable line would be picked up by clicks and rubber bands along with the ideas.
        QVERIFY(!(line->flags() & QGraphicsItem::ItemIsSelectable));
        QCOMPARE(line->pen().style(), Qt::DotLine);
    }
    // No distance, no lines.
    canvasNode()->setGridLineDistance(0, 0);
    // Nothing is called on the grid here: the change in the node alone has to clear the lines.
    QVERIFY(grid.lines().isEmpty());
}

void tst_CanvasGrid::rectChangeWidensASmallCanvas()
{
    QGraphicsScene scene;
    CanvasGrid grid(&scene, nullptr, nullptr);
    // Visibility 3 comes first because a hidden grid makes no lines, and first() below needs a
    // list that is not empty.
    grid.handleGridVisibilityChanged(QUuid(), 0, 3);
    grid.handleRectChanged(QUuid(), 0, QRectF(0, 0, 100, 100));
    // The 100 by 100 rectangle gains 400 on the left and right and 300 above and below: x runs
    // from -400 to 500, y from -300 to 400.
    QCOMPARE(grid.rect(), QRectF(QPointF(-400, -300), QPointF(500, 400)));
    const CanvasGridLine *top = grid.lines().first();
    QCOMPARE(QLine(top->x1, top->y1, top->x2, top->y2), QLine(-400, -300, 500, -300));
    // Large enough, a rectangle is taken as it is.
    grid.handleRectChanged(QUuid(), 0, QRectF(0, 0, 1000, 800));
    QCOMPARE(grid.rect(), QRectF(0, 0, 1000, 800));
    // With the grid's starting distance of 100, a width of 1000 gives 10 cells and 11 vertical
    // lines, a height of 800 gives 8 cells and 9 horizontal ones.
    QCOMPARE(grid.lines().size(), 11 + 9);
    // The same rectangle again keeps the lines that stand.
    grid.lines().first()->setData(0, QStringLiteral("kept"));
    grid.handleRectChanged(QUuid(), 0, QRectF(0, 0, 1000, 800));
    QCOMPARE(grid.lines().first()->data(0).toString(), QStringLiteral("kept"));
    // Another layer's rectangle is not this grid's.
    grid.handleRectChanged(QUuid(), 1, QRectF(0, 0, 100, 100));
    QCOMPARE(grid.rect(), QRectF(0, 0, 1000, 800));
}

void tst_CanvasGrid::gridFollowsItsLayerInTheDocument()
{
    attach();
    CanvasGrid *grid = m_canvas->grid();
    QVERIFY(grid);
    // The lines have to exist before colour and width are set, so that the loop below checks pens
    // that were updated in place or remade.
    canvasNode()->setGridVisibility(0, 3);
    canvasNode()->setGridColor(0, Qt::red);
    canvasNode()->setGridLineWidth(0, 4);
    QCOMPARE(grid->lineColor(), QColor(Qt::red));
    QVERIFY(!grid->lines().isEmpty());
    for (const CanvasGridLine *line : grid->lines()) {
        QCOMPARE(line->pen().color(), QColor(Qt::red));
        QCOMPARE(line->pen().width(), 4);
    }
    // A change to layer 1 leaves the grid of layer 0 alone.
    canvasNode()->ensureLayerCount(2);
    canvasNode()->setGridColor(1, Qt::blue);
    QCOMPARE(grid->lineColor(), QColor(Qt::red));
    // The distance reaches the view state too, which snapping uses.
    canvasNode()->setGridLineDistance(0, 50);
    QCOMPARE(grid->lineDistance(), 50);
    QCOMPARE(m_canvas->gridLineDistance(), 50);
}

void tst_CanvasGrid::switchingLayersShowsThatLayersGrid()
{
    attach();
    canvasNode()->ensureLayerCount(2);
    canvasNode()->setGridLineDistance(0, 100);
    canvasNode()->setGridVisibility(0, 3);
    // The two layers differ in distance, visibility and snapping, so any value left over from the
    // other layer shows up below.
    canvasNode()->setSnapToGrid(0, true);
    canvasNode()->setGridLineDistance(1, 50);
    canvasNode()->setGridVisibility(1, 1);
    canvasNode()->setSnapToGrid(1, false);
    CanvasGrid *grid = m_canvas->grid();
    QVERIFY(showsLines(grid));
    // Even while the view zooms.
    m_canvas->setZoom(0.5);
    // Makes sure the switch really happens in mid-animation.
    QVERIFY(m_canvas->isAnimating());
    m_canvas->setLayer(1);
    QCOMPARE(grid->lineDistance(), 50);
    QCOMPARE(grid->visibility(), 1);
    QVERIFY(!showsLines(grid));
    QCOMPARE(m_canvas->gridLineDistance(), 50);
    QVERIFY(!m_canvas->snapToGrid());
    m_canvas->setLayer(0);
    QCOMPARE(grid->lineDistance(), 100);
    QVERIFY(showsLines(grid));
    QVERIFY(m_canvas->snapToGrid());
}

void tst_CanvasGrid::gridShowsByVisibility_data()
{
    QTest::addColumn<int>("visibility");
    QTest::addColumn<bool>("flat");
    QTest::addColumn<bool>("tilted");
    QTest::newRow("not visible") << 1 << false << false;
    QTest::newRow("in 3-D only") << 2 << false << true;
    QTest::newRow("always") << 3 << true << true;
}

void tst_CanvasGrid::gridShowsByVisibility()
{
    QFETCH(int, visibility);
    QFETCH(bool, flat);
    QFETCH(bool, tilted);
    attach();
    m_canvas->setGridVisibility(Orvan::Global::Enums::GridVisibility(visibility));
    CanvasGrid *grid = m_canvas->grid();
    QCOMPARE(grid->visibility(), visibility);
    QCOMPARE(showsLines(grid), flat);
    m_canvas->setThreeD(true);
    QVERIFY(m_canvas->isAnimating());
    // On the way to 3-D already.
    QCOMPARE(showsLines(grid), tilted);
    QTRY_VERIFY(!m_canvas->isAnimating());
    QCOMPARE(showsLines(grid), tilted);
    // The marker exists in every row, even with the grid switched off; only its visibility
    // changes.
    QVERIFY(grid->centreMarker());
    QCOMPARE(grid->centreMarker()->isVisible(), tilted);
    // A grid that stays hidden may have no lines, and first() on an empty list is not allowed.
    if (!tilted)
        return;
    // The lines turned with the map.
    const CanvasGridLine *line = grid->lines().first();
    // x1 to y2 keep the ends on the flat canvas while px1 to py2 hold them as turned, so the two
    // differ once the map is tilted.
    QVERIFY(QLine(line->px1, line->py1, line->px2, line->py2) != QLine(line->x1, line->y1, line->x2, line->y2));
}

void tst_CanvasGrid::hiddenGridMakesNoLinesUntilItShows()
{
    // A canvas as wide as a map of many thousand ideas: thousands of lines, were they made.
    attach();
    canvasNode()->setGridVisibility(0, 2);
    canvasNode()->setGridLineDistance(0, 100);
    canvasNode()->setRect(0, QRectF(-100000, -80000, 200000, 160000));
    CanvasGrid *grid = m_canvas->grid();
    QCOMPARE(linesInScene(m_canvas.get()), 0);
    QVERIFY(grid->lines().isEmpty());
    m_canvas->setThreeD(true);
    // 200000 / 100 + 1 vertical and 160000 / 100 + 1 horizontal lines. They are counted without
    // waiting, so they must be made when the turn starts.
    QCOMPARE(linesInScene(m_canvas.get()), 2001 + 1601);
    QVERIFY(showsLines(grid));
    const CanvasGridLine *first = grid->lines().first();
    QCOMPARE(QLine(first->x1, first->y1, first->x2, first->y2), QLine(-100000, -80000, 100000, -80000));
    QTRY_VERIFY(!m_canvas->isAnimating());
    m_canvas->setThreeD(false);
    QTRY_VERIFY(!m_canvas->isAnimating());
    // Back in the flat view the lines may stay in the scene as long as none is visible.
    QVERIFY(!showsLines(grid));
    // Shown always, the lines stand in the flat view too.
    canvasNode()->setGridVisibility(0, 3);
    QVERIFY(showsLines(grid));
}

void tst_CanvasGrid::hiddenGridKeepsItsMarkForAnUnchangedRectangle()
{
    // Steps report the canvas rectangle, mostly unchanged. A mark made again is an item taken
    // off the scene, and the scene then repaints the whole map: a large map painted twice.
    QGraphicsScene scene;
    CanvasGrid grid(&scene, nullptr, nullptr);
    grid.handleRectChanged(QUuid(), 0, QRectF(0, 0, 1000, 800));
    QVERIFY(!grid.isShown());
    QVERIFY(grid.centreMarker());
    grid.centreMarker()->setData(0, QStringLiteral("kept"));
    // The scene emits changed() from the event loop, not at once. The first processEvents()
    // delivers what the setup caused and clear() drops it, so anything recorded later comes from
    // the repeated rectangle.
    QSignalSpy changed(&scene, &QGraphicsScene::changed);
    QCoreApplication::processEvents();
    changed.clear();
    grid.handleRectChanged(QUuid(), 0, QRectF(0, 0, 1000, 800));
    QCoreApplication::processEvents();
    QVERIFY(grid.centreMarker());
    QCOMPARE(grid.centreMarker()->data(0).toString(), QStringLiteral("kept"));
    QVERIFY(changed.isEmpty());
    // A new rectangle is taken.
    grid.handleRectChanged(QUuid(), 0, QRectF(0, 0, 2000, 800));
    QCOMPARE(grid.rect(), QRectF(0, 0, 2000, 800));
}

// asked is the zoom requested and reached the one it ends at: anything below 0.1 ends at 0.1,
// anything above 4.0 at 4.0.
void tst_CanvasGrid::zoomIsAnimatedWithinBounds_data()
{
    QTest::addColumn<double>("asked");
    QTest::addColumn<double>("reached");
    QTest::newRow("negative") << -1.0 << 0.1;
    QTest::newRow("zero") << 0.0 << 0.1;
    QTest::newRow("half") << 0.5 << 0.5;
    QTest::newRow("two") << 2.0 << 2.0;
    // The largest zoom is the program options' (4.0 unless changed), not a canvas's own.
    QTest::newRow("three") << 3.0 << 3.0;
    QTest::newRow("the options' largest") << 4.0 << 4.0;
    QTest::newRow("above the options' largest") << 6.0 << 4.0;
}

void tst_CanvasGrid::zoomIsAnimatedWithinBounds()
{
    QFETCH(double, asked);
    QFETCH(double, reached);
    // The anchor checked below belongs to the view, so a canvas without one would not do.
    QVERIFY(showView());
    m_canvas->setZoom(asked);
    // On its way, the view zooms about its centre.
    QVERIFY(m_canvas->isAnimating());
    QCOMPARE(m_view->transformationAnchor(), QGraphicsView::AnchorViewCenter);
    QTRY_COMPARE(m_canvas->zoom(), reached);
    QTRY_VERIFY(!m_canvas->isAnimating());
    // The anchor under the mouse has to come back after the animation, or later zooming would keep
    // to the centre of the view.
    QCOMPARE(m_view->transformationAnchor(), QGraphicsView::AnchorUnderMouse);
}

void tst_CanvasGrid::zoomDuringUndoIsImmediate()
{
    attach();
    // Marks the stack as undoing without any command to undo. The zoom is then compared without
    // running the event loop, so it has to be set within the call.
    undoStack()->beginUndo();
    m_canvas->setZoom(0.5);
    QCOMPARE(m_canvas->zoom(), 0.5);
    QVERIFY(!m_canvas->isAnimating());
    undoStack()->endUndo();
    undoStack()->beginRedo();
    m_canvas->setZoom(1.5);
    QCOMPARE(m_canvas->zoom(), 1.5);
    undoStack()->endRedo();
}

void tst_CanvasGrid::threeDSwitchRunsBothWays()
{
    m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    QVERIFY(showView());
    canvasNode()->setGridVisibility(0, 2);
    canvasNode()->setGridColor(0, Qt::red);
    CanvasGrid *grid = m_canvas->grid();
    m_canvas->setThreeD(true);
    QVERIFY(m_canvas->isThreeD());
    // The grid fades in from the canvas colour.
    QTRY_VERIFY(grid->lineColor() != QColor(Qt::red) || !m_canvas->isAnimating());
    QVERIFY(m_canvas->isAnimating());
    QTRY_VERIFY(!m_canvas->isAnimating());
    QCOMPARE(int(m_canvas->tilt()), m_canvas->defaultThreeDTilt());
    QCOMPARE(grid->lineColor(), QColor(Qt::red));
    // Once there, asking again does nothing.
    m_canvas->setThreeD(true);
    QVERIFY(!m_canvas->isAnimating());
    // Back: from the tilt it has to flat, the grid fading out.
    m_canvas->setRotation(3000);
    m_canvas->setThreeD(false);
    QVERIFY(m_canvas->isAnimating());
    QCOMPARE(int(m_canvas->rotation()), 3000);
    QTRY_VERIFY(!m_canvas->isAnimating());
    QCOMPARE(m_canvas->tilt(), 0.0);
    QCOMPARE(m_canvas->rotation(), 0.0);
    // The lines are kept and only hidden, which is why first() can be used here.
    QVERIFY(!grid->lines().first()->isVisible());
    QCOMPARE(m_canvas->sceneRect(), m_canvas->rect());
}

void tst_CanvasGrid::gridCommandsAreUndoableSteps()
{
    attach();
    // Read rather than assumed, so the test holds whichever way snapping is set at the start.
    const bool snap = canvasNode()->snapToGrid(0);
    const int before = undoStack()->count();
    m_canvas->toggleSnapToGrid();
    QCOMPARE(canvasNode()->snapToGrid(0), !snap);
    QCOMPARE(m_canvas->snapToGrid(), !snap);
    m_canvas->toggleSnapToGrid();
    QCOMPARE(canvasNode()->snapToGrid(0), snap);
    QCOMPARE(m_canvas->snapToGrid(), snap);
    // Each toggle is a step of its own: two that cancel each other out still leave two entries on
    // the stack.
    QCOMPARE(undoStack()->count(), before + 2);

    m_canvas->setGridVisibilityAlways();
    QCOMPARE(m_canvas->gridVisibility(), 3);
    m_canvas->setGridVisibilityNone();
    QCOMPARE(m_canvas->gridVisibility(), 1);
    m_canvas->setGridLineDistance(40);
    QCOMPARE(canvasNode()->gridLineDistance(0), 40);
    QCOMPARE(m_canvas->grid()->lineDistance(), 40);
    // Two toggles, two visibility changes and one distance make five steps.
    QCOMPARE(undoStack()->count(), before + 5);
    undoStack()->undo();
    // Undo takes back only the distance, and the grid has to follow the node without another
    // command.
    QCOMPARE(m_canvas->grid()->lineDistance(), canvasNode()->gridLineDistance(0));
    QVERIFY(m_canvas->grid()->lineDistance() != 40);
}

void tst_CanvasGrid::commandsWithoutCanvasNodeDoNothing()
{
    Canvas canvas(nullptr, nullptr, nullptr, QUuid::createUuid());
    QCOMPARE(canvas.gridVisibility(), 1);
    QVERIFY(!canvas.hasIdeas());
    // Asking for ten more than the present value makes sure that a change, had it been made, would
    // be seen.
    const int distance = canvas.gridLineDistance();
    canvas.setGridLineDistance(distance + 10);
    QCOMPARE(canvas.gridLineDistance(), distance);
    // These calls have to return without a canvas node to write to; the grid is still there
    // afterwards but has no lines.
    canvas.toggleSnapToGrid();
    canvas.setGridColor(Qt::red);
    canvas.setGridVisibilityAlways();
    QVERIFY(canvas.grid());
    QVERIFY(canvas.grid()->lines().isEmpty());
    QCOMPARE(canvas.imageMap(), QStringLiteral("<map name=\"main\">\n</map>\n"));
}

void tst_CanvasGrid::imageMapListsEveryIdea()
{
    attach();
    QVERIFY(!m_canvas->hasIdeas());
    QCOMPARE(m_canvas->imageMap(), QStringLiteral("<map name=\"main\">\n</map>\n"));
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(300, 200));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(-100, 50));
    QVERIFY(m_canvas->hasIdeas());
    // Fixes the corner from which the coordinates are measured. With it at (-500, -400), an item
    // at (300, 200) has its centre at (800, 600) in the image.
    m_canvas->setSceneRect(-500, -400, 1200, 900);
    QString expected = QStringLiteral("<map name=\"main\">\n");
    for (IdeaNode *idea : {a, b}) {
        const CanvasIdeaNode *item = m_canvas->canvasIdeaNodeFor(idea);
        QVERIFY(item);
        const QSizeF size = item->size();
        QVERIFY(size.width() > 0);
        // The idea's area measured from the scene's top left corner.
        const QPointF at = item->pos() + QPointF(500, 400);
        // The coordinates are left, top, right and bottom. pos() is the middle of the idea, so
        // half the size goes off on each side, and int() cuts the fraction only after that.
        expected += QStringLiteral("<area shape=\"rect\" coords=\"%1,%2,%3,%4\" href=\"#%5\" target=\"textFrame\">\n")
                        .arg(int(at.x() - size.width() / 2))
                        .arg(int(at.y() - size.height() / 2))
                        .arg(int(at.x() + size.width() / 2))
                        .arg(int(at.y() + size.height() / 2))
                        .arg(idea->id().toString());
    }
    expected += QStringLiteral("</map>\n");
    QCOMPARE(m_canvas->imageMap(), expected);
}

void tst_CanvasGrid::rubberBandAddsToTheSelection()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(200, 0));
    IdeaNode *c = m_map->idea(QStringLiteral("c"), Vec2D(0, 300));
    c->setSelected(true);
    QVERIFY(showView());
    // A band from empty canvas around the first two ideas.
    const QPoint from = viewPointOf(QPointF(-120, -80));
    const QPoint to = viewPointOf(QPointF(320, 80));
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, from);
    // The moves are built by hand so that they report the left button as held; QGraphicsView ends
    // a rubber band on a move with no button down.
    for (const QPoint &at : {(from + to) / 2, to}) {
        QMouseEvent move(QEvent::MouseMove, at, viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport(), &move);
    }
    QTRY_VERIFY(m_canvas->isRubberBandSelecting());
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, to);
    QTRY_VERIFY(!m_canvas->isRubberBandSelecting());
    QVERIFY(a->isSelected());
    QVERIFY(b->isSelected());
}

void tst_CanvasGrid::gridIsPaintedInTheView()
{
    m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    QVERIFY(showView());
    canvasNode()->setGridColor(0, Qt::red);
    canvasNode()->setGridLineWidth(0, 3);
    m_canvas->setGridVisibilityAlways();
    QVERIFY(m_canvas->grid()->lines().first()->isVisible());
    // Paints the view at once, saves the picture under the given name in the working directory and
    // counts the nearly pure red pixels. A failed save does not affect the count.
    const auto redPixels = [this](const QString &file) {
        m_view->viewport()->repaint();
        const QImage picture = m_view->viewport()->grab().toImage();
        picture.save(file);
        int red = 0;
        // Looks at every second pixel in both directions, a quarter of the picture, which is
        // enough for lines three wide.
        for (int y = 0; y < picture.height(); y += 2) {
            for (int x = 0; x < picture.width(); x += 2) {
                const QColor pixel = picture.pixelColor(x, y);
                if (pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60)
                    ++red;
            }
        }
        return red;
    };
    const int flat = redPixels(QStringLiteral("canvasgrid-view.png"));
    // The limit only tells a painted grid from none; the message gives the count when it fails.
    QVERIFY2(flat > 50, qPrintable(QString::number(flat)));
    // Tilted, the grid lies under the map in perspective.
    m_canvas->setThreeD(true);
    QTRY_VERIFY(!m_canvas->isAnimating());
    const int tilted = redPixels(QStringLiteral("canvasgrid-view-3d.png"));
    QVERIFY2(tilted > 50, qPrintable(QString::number(tilted)));
}

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
TW_TEST_MAIN(tst_CanvasGrid)
#include "tst_canvasgrid.moc"
