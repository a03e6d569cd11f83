/*
 * Checks the geometry and drawing of a link's canvas item: its path, bounds and hit area, its
 * arrow heads and widths, and the handles that reshape it. The tests on whole links put ideas into
 * m_map, call attach, fetch the item from m_canvas and compare what it reports, often after
 * changing the document behind it. Since shown ideas reach a new place in steps, those tests wait
 * for the move before they judge the link. The others need no map: they call static functions of
 * CanvasLinkNode, or build items by hand and paint them into small images.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasDragPoint.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "shapes/factory/ShapesFactory.h"
#include "tests/mapview/MapCanvasFixture.h"
#include "tests/support/TestRegistry.h"

#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QVector>

#include <cmath>
#include <memory>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;

// The private fixture base holds m_map and m_canvas. A new map is made before each data row and
// dropped after it, so neither ideas nor undo steps pass from one row to the next, while the
// shapes are created once for the whole run.
class tst_LinkItem : public QObject, private TestSupport::MapCanvasFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void treeLinkElbowStaysNearItsFromIdea_data();
    void treeLinkElbowStaysNearItsFromIdea();
    void referenceLinkWithoutPointsIsStraight();
    void unpaintedLinkIsHitWhereItsEndsNowAre();
    void linkFollowsTheEndsItIsGiven_data();
    void linkFollowsTheEndsItIsGiven();
    void movedLinkBoundsHoldItsDrawnGeometry_data();
    void movedLinkBoundsHoldItsDrawnGeometry();
    void unconnectedLinkFollowsItsLayoutAndLineStyle();
    void arrowHeadRegions_data();
    void arrowHeadRegions();
    void widthAlongThePath();
    void graduatedSegmentQuad_data();
    void graduatedSegmentQuad();
    void flatArrowHeads_data();
    void flatArrowHeads();
    void taperingLinkArrowGrowsWithItsWidth();
    void dottedReferenceLinkShowsAcrossItsGap_data();
    void dottedReferenceLinkShowsAcrossItsGap();
    void deadNodeKeepsItsDefaults();
    void pointHandleSquare_data();
    void pointHandleSquare();
    void deletedHandleLeavesItsScene();
    void draggingAHandleReshapesTheLinkInOneStep();
};

void tst_LinkItem::initTestCase()
{
    createShapes();
}

void tst_LinkItem::init()
{
    newMap();
}

void tst_LinkItem::cleanup()
{
    dropMap();
}

void tst_LinkItem::treeLinkElbowStaysNearItsFromIdea_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("vertical");
    // Layout 1 leaves the from idea vertically and layout 3 horizontally; the flag tells the test
    // which coordinate runs along that first leg.
    QTest::newRow("top down") << 1 << true;
    QTest::newRow("left to right") << 3 << false;
}

void tst_LinkItem::treeLinkElbowStaysNearItsFromIdea()
{
    QFETCH(int, layout);
    QFETCH(bool, vertical);
    IdeaNode *centre = m_map->idea(QStringLiteral("centre"), Vec2D(0, 0));
    IdeaNode *child = m_map->idea(QStringLiteral("child"), Vec2D(400, 300));
    LinkNode *link = m_map->link(centre, child);
    // The layout is set before attach, so the item meets it when it is made.
    // unconnectedLinkFollowsItsLayoutAndLineStyle covers the other order, a layout changed under
    // an existing item.
    centre->setSubtreeLayout(0, layout, false);
    attach();
    CanvasLinkNode *item = m_canvas->canvasLinkNodeFor(link);
    item->refresh();

    const Orvan::UIUtil::Vec2DList points = item->displayPoints();
    // Four points: the two ends and the two corners of the elbow between them.
    QCOMPARE(points.count(), 4);
    const QPointF p0(points.point(0).x, points.point(0).y);
    const QPointF p1(points.point(1).x, points.point(1).y);
    const QPointF p2(points.point(2).x, points.point(2).y);
    const QPointF p3(points.point(3).x, points.point(3).y);
    // The path starts and ends at the ideas' own positions, inside their outlines, not where it
    // crosses them.
    QCOMPARE(p0, QPointF(0, 0));
    QCOMPARE(p3, QPointF(400, 300));
    // The two inner points share their coordinate along the start direction, and the first
    // leg ends at most 25 units beyond the from idea's outline.
    const double along1 = vertical ? p1.y() : p1.x();
    const double along2 = vertical ? p2.y() : p2.x();
    QVERIFY(std::fabs(along1 - along2) < 1e-6);
    // The from idea is centred on the origin, so half its size is where its outline lies. An idea
    // 40 high would allow the elbow up to 20 + 25 = 45, well short of the 150 that is halfway to
    // the child.
    const double half = vertical ? item->fromItem()->height() / 2.0 : item->fromItem()->width() / 2.0;
    QVERIFY2(along1 <= half + 25 + 1e-6, qPrintable(QString::number(along1)));
    // The first leg has to head towards the child, not away from it.
    QVERIFY(along1 > 0);
}

void tst_LinkItem::referenceLinkWithoutPointsIsStraight()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(0, 400));
    LinkNode *link = m_map->rawLink(a, b, true);
    // The flag claims a shape of its own while no points are stored. The item must then fall back
    // to the straight line between its ends, and the link must report the default shape again.
    link->setDefaultShape_p(false);
    attach();
    CanvasLinkNode *item = m_canvas->canvasLinkNodeFor(link);
    QCOMPARE(item->path().size(), 2);
    QCOMPARE(item->path().first(), QPointF(0, 0));
    QCOMPARE(item->path().last(), QPointF(0, 400));
    QVERIFY(link->useDefaultShape());
}

void tst_LinkItem::unpaintedLinkIsHitWhereItsEndsNowAre()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(400, 0));
    LinkNode *link = m_map->link(a, b);
    attach();
    CanvasLinkNode *item = m_canvas->canvasLinkNodeFor(link);
    // Asking here makes the scene find the link at its old place before b moves, so the later
    // check that (200, 0) is empty would catch an area kept from this first query.
    QVERIFY(m_canvas->items(QPointF(200, 0)).contains(item));

    b->setPosition(0, Vec2D(0, 400), false, false);
    // The link is judged only once b's item has arrived, because a shown idea moves in steps and
    // the link's end is where the item is now.
    QTRY_COMPARE(item->toItem()->pos(), QPointF(0, 400));
    // The scene asks the link for its bounds and band, which follow the moved end.
    QVERIFY(m_canvas->items(QPointF(0, 200)).contains(item));
    QVERIFY(!m_canvas->items(QPointF(200, 0)).contains(item));
    QVERIFY(item->boundingRect().contains(QPointF(0, 300)));
    QVERIFY(!item->isConnectedToNode());
}

void tst_LinkItem::linkFollowsTheEndsItIsGiven_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // Ideas 0 and 1 end the link, as the canvas gives them again when it routes the links
    // afresh; idea 2 stands apart.
    QTest::newRow("the same ends again") << 0 << 1;
    QTest::newRow("ends swapped") << 1 << 0;
}

void tst_LinkItem::linkFollowsTheEndsItIsGiven()
{
    QFETCH(int, from);
    QFETCH(int, to);
    const QVector<IdeaNode *> ideas{m_map->idea(QStringLiteral("a"), Vec2D(0, 0)),
                                    m_map->idea(QStringLiteral("b"), Vec2D(400, 0)),
                                    m_map->idea(QStringLiteral("c"), Vec2D(0, 400))};
    LinkNode *link = m_map->link(ideas[0], ideas[1]);
    attach();
    CanvasLinkNode *item = m_canvas->canvasLinkNodeFor(link);
    // The item already runs between ideas 0 and 1, so one row replaces its ends by themselves and
    // the other exchanges them. In both cases the item must go on following the two.
    item->setEndItems(m_canvas->canvasIdeaNodeFor(ideas[from]), m_canvas->canvasIdeaNodeFor(ideas[to]), true);
    // Each end still hears its idea move, and an idea apart does not move the link.
    ideas[to]->setPosition(0, Vec2D(-700, -600), false, false);
    QTRY_VERIFY(item->boundingRect().contains(QPointF(-700, -600)));
    ideas[from]->setPosition(0, Vec2D(900, 800), false, false);
    QTRY_VERIFY(item->boundingRect().contains(QPointF(900, 800)));
    // The indexes 0, 1 and 2 add up to 3, so taking away the two ends leaves the idea that is not
    // linked: 3 - 0 - 1 = 2.
    const int apart = 3 - from - to;
    ideas[apart]->setPosition(0, Vec2D(-2000, 2000), false, false);
    // The wait comes first so that the check after it is made when the move is over; read earlier,
    // it would pass without showing anything.
    QTRY_COMPARE(m_canvas->canvasIdeaNodeFor(ideas[apart])->pos(), QPointF(-2000, 2000));
    QVERIFY(!item->boundingRect().contains(QPointF(-2000, 2000)));
}

void tst_LinkItem::movedLinkBoundsHoldItsDrawnGeometry_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("lineStyle");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("tapering");
    QTest::addColumn<int>("tilt");
    QTest::addColumn<QPointF>("to");
    const QPointF near(-300, 500);
    QTest::newRow("straight") << 0 << 0 << 0 << false << 0 << near;
    QTest::newRow("spline with arrows") << 0 << 1 << 3 << false << 0 << near;
    QTest::newRow("organic curve") << 0 << 3 << 1 << false << 0 << near;
    QTest::newRow("tree elbow") << 1 << 0 << 0 << false << 0 << near;
    QTest::newRow("tapering, arrows") << 0 << 0 << 3 << true << 0 << near;
    // Tilted, perspective widens what lies near the eye; turned, the view turns with it.
    QTest::newRow("tilted, straight") << 0 << 0 << 0 << false << -6000 << near;
    QTest::newRow("tilted, tapering, arrows") << 0 << 0 << 3 << true << -6000 << near;
    QTest::newRow("tilted, tapering curve, far side") << 0 << 1 << 1 << true << -6000 << QPointF(500, -700);
    QTest::newRow("tilted, tree elbow, arrows") << 1 << 0 << 3 << true << -7500 << near;
    QTest::newRow("tilted steeply, tapering, near the eye") << 0 << 0 << 3 << true << -8500 << QPointF(200, 3000);
}

void tst_LinkItem::movedLinkBoundsHoldItsDrawnGeometry()
{
    // Until a moved link is painted or hit, the scene and the index see an area worked out
    // without its geometry: it must hold the geometry when that is worked out.
    QFETCH(int, layout);
    QFETCH(int, lineStyle);
    QFETCH(int, direction);
    QFETCH(bool, tapering);
    QFETCH(int, tilt);
    QFETCH(QPointF, to);
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(400, 100));
    LinkNode *link = m_map->link(a, b);
    link->setLineStyle(lineStyle);
    link->setDirection(direction);
    link->setUseGraduatedLineWidth(tapering);
    // The wider line makes the tapered band and its arrow heads reach further from the path, which
    // asks more of the margin in the bounds.
    link->setLineWidth(tapering ? 6 : 1);
    a->setSubtreeLayout(0, layout, false);
    // b is put at its starting place again after the layout call, so every row begins with the
    // same geometry whatever the layout did to the subtree.
    b->setPosition(0, Vec2D(400, 100), false, false);
    attach();
    if (tilt != 0)
        m_canvas->setTiltAndRotation(tilt, 3000);
    CanvasLinkNode *item = m_canvas->canvasLinkNodeFor(link);
    // Works out the geometry at the starting place, so the move below meets an item whose path is
    // out of date, not one that has had no path yet.
    item->refresh();
    QVERIFY(!item->path().isEmpty());

    b->setPosition(0, Vec2D(to.x(), to.y()), false, false);
    // The view's projection follows the map's new extent.
    QTRY_VERIFY(QLineF(item->toItem()->pos(), m_canvas->project(to)).length() < 0.01);
    const QPointF shown = item->toItem()->pos();
    // This must be read before path is called, while the area is still the one worked out from the
    // ends.
    const QRectF before = item->boundingRect();
    QVERIFY(before.contains(shown));
    // Called for its effect alone: it brings the geometry up to date, so the next boundingRect
    // describes what is really drawn. Without it the two rectangles would be the same estimate and
    // the comparison would prove nothing.
    item->path();
    const QRectF drawn = item->boundingRect();
    QVERIFY2(before.contains(drawn), qPrintable(QStringLiteral("%1,%2 %3x%4 outside %5,%6 %7x%8")
                                                    .arg(drawn.x()).arg(drawn.y()).arg(drawn.width())
                                                    .arg(drawn.height()).arg(before.x()).arg(before.y())
                                                    .arg(before.width()).arg(before.height())));
}

void tst_LinkItem::unconnectedLinkFollowsItsLayoutAndLineStyle()
{
    IdeaNode *centre = m_map->idea(QStringLiteral("centre"), Vec2D(0, 0));
    IdeaNode *child = m_map->idea(QStringLiteral("child"), Vec2D(400, 300));
    LinkNode *link = m_map->link(centre, child);
    attach();
    CanvasLinkNode *item = m_canvas->canvasLinkNodeFor(link);
    // Just the two ends at first; the elbow of layout 1 adds two corners, which makes the 4 below.
    // No refresh is called between the steps, so the item itself has to notice that the document
    // changed.
    QCOMPARE(item->path().size(), 2);

    // The new layout is announced without a value of its own: the link reads its points again.
    centre->setSubtreeLayout(0, 1, false);
    QCOMPARE(item->subtreeLayout(), 1);
    QCOMPARE(item->path().size(), 4);

    // A curved elbow is drawn through many points.
    link->setLineStyle(1);
    QCOMPARE(item->lineStyle(), 1);
    QVERIFY2(item->path().size() > 4, qPrintable(QString::number(item->path().size())));
    QVERIFY(!item->isConnectedToNode());
}

void tst_LinkItem::arrowHeadRegions_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("corners");
    QTest::newRow("none") << 0 << 0;
    // Five corners are the two ends of the head's base with a notch between them and two far
    // corners. The triangle has a straight base and so no notch, which leaves four.
    QTest::newRow("outline") << 1 << 5;
    QTest::newRow("filled") << 2 << 5;
    QTest::newRow("triangle") << 3 << 4;
}

void tst_LinkItem::arrowHeadRegions()
{
    QFETCH(int, style);
    QFETCH(int, corners);
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(400, 0));
    LinkNode *link = m_map->link(a, b);
    attach();
    CanvasLinkNode *item = m_canvas->canvasLinkNodeFor(link);
    // The crossing at (300, 0) with the line coming from the left, an arrow of 10.
    const QPolygonF region = item->endPolygon(QPointF(300, 0), QPointF(0, 0), 10, style, 50);
    QCOMPARE(region.size(), corners);
    if (corners == 0)
        return;
    // The base lies one arrow length before the crossing, 300 - 10 = 290, and reaches half that
    // length to each side, 5. The notch, where there is one, takes index 1 and moves the second
    // base corner to index 2.
    QCOMPARE(region.at(0), QPointF(290, -5));
    QCOMPARE(region.at(corners == 5 ? 2 : 1), QPointF(290, 5));
    // The notch of the outline style goes right up to the tip at 300, while the filled style stops
    // halfway, at 300 - 10 / 2 = 295.
    if (style == 1)
        QCOMPARE(region.at(1), QPointF(300, 0));
    if (style == 2)
        QCOMPARE(region.at(1), QPointF(295, 0));
    // The far corners reach past the crossing into the idea.
    QCOMPARE(region.at(corners - 2), QPointF(350, 50));
    // The last argument, 50, is both how far the region goes past the crossing, 300 + 50 = 350,
    // and how far it spreads to each side.
    QCOMPARE(region.at(corners - 1), QPointF(350, -50));
    // Coinciding points give no region.
    QVERIFY(item->endPolygon(QPointF(1, 1), QPointF(1, 1), 10, style, 50).isEmpty());
}

void tst_LinkItem::widthAlongThePath()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(400, 0));
    LinkNode *link = m_map->link(a, b);
    link->setUseGraduatedLineWidth(true);
    attach();
    CanvasLinkNode *item = m_canvas->canvasLinkNodeFor(link);
    item->refresh();
    // One width for each point of the path: the two lists are read side by side, so they must stay
    // equally long.
    QCOMPARE(item->widths().size(), item->path().size());
    QCOMPARE(item->widths().first(), 3.0);
    // The factor starts at 0.5 + 2.5 = 3 and has fallen to 0.5 + 2.5 / e², about 0.84, at the far
    // end.
    QVERIFY(qFuzzyCompare(item->widths().last(), 0.5 + 2.5 * std::exp(-2.0)));
    QCOMPARE(item->widthAt(0), 3.0);
    // widthAt takes a distance along the path, so 200 is the middle of this link of 400. A
    // distance beyond the end gives 0, not the last width.
    const double middle = item->widthAt(200);
    QVERIFY(middle < 3.0 && middle > item->widths().last());
    QCOMPARE(item->widthAt(10000), 0.0);
}

void tst_LinkItem::graduatedSegmentQuad_data()
{
    QTest::addColumn<QPointF>("previous");
    QTest::addColumn<QPointF>("next");
    // The corners run round the quad: two at the start, then two at the end. Widths are measured
    // to each side of the line, so a width of 2 puts the start corners at y = -2 and y = 2. With
    // the turn, the end corners stay 1 away from (10, 0) but lie along the diagonal, about 0.707
    // in x and in y.
    QTest::addColumn<QPolygonF>("quad");
    // Along (0,0)-(10,0), widths 2 and 1 with a line width of 1; the start edge one unit back.
    QTest::newRow("lone segment") << QPointF(0, 0) << QPointF(10, 0)
                                  << QPolygonF({QPointF(-1, -2), QPointF(-1, 2), QPointF(10, 1), QPointF(10, -1)});
    // Neighbours on the same straight line change nothing. In the row above, previous and next
    // repeat the segment's own ends, which is how a missing neighbour is passed.
    QTest::newRow("straight neighbours") << QPointF(-10, 0) << QPointF(20, 0)
                                         << QPolygonF({QPointF(-1, -2), QPointF(-1, 2), QPointF(10, 1), QPointF(10, -1)});
    // A right-angle turn after the segment: the end corners lie on the turn's bisector.
    QTest::newRow("turn at the end") << QPointF(0, 0) << QPointF(10, 10)
                                     << QPolygonF({QPointF(-1, -2), QPointF(-1, 2),
                                                   QPointF(10 - M_SQRT1_2, M_SQRT1_2),
                                                   QPointF(10 + M_SQRT1_2, -M_SQRT1_2)});
}

void tst_LinkItem::graduatedSegmentQuad()
{
    QFETCH(QPointF, previous);
    QFETCH(QPointF, next);
    QFETCH(QPolygonF, quad);
    const QPolygonF got = CanvasLinkNode::graduatedSegmentQuad(2, 1, nullptr, QPointF(0, 0), QPointF(10, 0), previous, next);
    QCOMPARE(got.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // Compared by distance, as the corners at a turn carry rounding errors. Corner i is held
        // against corner i, so the order counts too.
        QVERIFY2(QLineF(got.at(i), quad.at(i)).length() < 1e-9,
                 qPrintable(QStringLiteral("corner %1: %2,%3").arg(i).arg(got.at(i).x()).arg(got.at(i).y())));
    }
}

void tst_LinkItem::flatArrowHeads_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("none") << 0 << false << false;
    QTest::newRow("outline") << 1 << false << true;
    QTest::newRow("notched") << 2 << true << true;
    QTest::newRow("triangle") << 3 << true << true;
}

void tst_LinkItem::flatArrowHeads()
{
    QFETCH(int, style);
    QFETCH(bool, filled);
    QFETCH(bool, drawn);
    // Two pixels tell the styles apart. At x = 22 the edges of the head are (30 - 22) / 2 = 4 away
    // from its axis, so a thin outline leaves (22, 20) white. (20, 15) is the midpoint of the edge
    // from (30, 20) to (10, 10); it is tested for darkness only, since a slanted line need not
    // cover a pixel fully.
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The enclosing block ends the painter before the image is read.
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 1));
        // Tip at (30, 20) coming from the left, size 20: the base runs from (10, 10) to (10, 30).
        CanvasLinkNode::drawFlatArrowHead(&painter, QPointF(30, 20), QPointF(0, 20), 20, style);
        // Coinciding points draw nothing.
        CanvasLinkNode::drawFlatArrowHead(&painter, QPointF(5, 5), QPointF(5, 5), 20, style);
    }
    // Inside the head, off its edges: filled only by the filled styles.
    QCOMPARE(image.pixelColor(22, 20) == QColor(Qt::black), filled);
    // On the upper edge from the tip to (10, 10).
    QCOMPARE(image.pixelColor(20, 15).lightness() < 200, drawn);
    QCOMPARE(image.pixelColor(5, 5), QColor(Qt::white));
}

void tst_LinkItem::taperingLinkArrowGrowsWithItsWidth()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(400, 0));
    LinkNode *link = m_map->link(a, b);
    link->setDirection(1);
    // With the triangle the region has four corners and the first two are the ends of its base, so
    // their distance is the width of the head.
    link->setArrowStyle(3);
    link->setUseGraduatedLineWidth(false);
    attach();
    CanvasLinkNode *item = m_canvas->canvasLinkNodeFor(link);
    // Refreshes first, because the line's tapering is changed between the two calls. A region of
    // another size gives -1, which cannot equal the arrow size expected of the plain link.
    const auto baseWidth = [item]() {
        item->refresh();
        const QPolygonF end = item->toEnd();
        return end.size() == 4 ? QLineF(end.at(0), end.at(1)).length() : -1.0;
    };
    const double plain = baseWidth();
    // The halving is done in whole numbers: each base corner is arrowSize / 2 off the line, so an
    // arrow size of 11 would give a base of 10.
    QCOMPARE(plain, double(item->arrowSize() / 2 * 2));
    link->setUseGraduatedLineWidth(true);
    const double tapering = baseWidth();
    // The size grows by an eighth of the line width times the width factor where it meets b.
    QVERIFY2(tapering > plain, qPrintable(QString::number(tapering)));
}

void tst_LinkItem::dottedReferenceLinkShowsAcrossItsGap_data()
{
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<bool>("graduated");
    QTest::addColumn<double>("gap");
    // Two neighbouring items of a list joined by a cross link, as an essay plan links them.
    QTest::newRow("close, tapering, width 4") << 4 << true << 12.5;
    QTest::newRow("close, plain, width 4") << 4 << false << 12.5;
    QTest::newRow("close, plain, width 1") << 1 << false << 12.5;
    QTest::newRow("far, tapering, width 2") << 2 << true << 200.0;
    QTest::newRow("far, plain, width 4") << 4 << false << 200.0;
}

void tst_LinkItem::dottedReferenceLinkShowsAcrossItsGap()
{
    // A reference link is drawn dotted, at its line width: dashes twice as long as the gaps
    // between them, so that a link across a narrow gap still shows as a line, not a dot.
    QFETCH(int, lineWidth);
    QFETCH(bool, graduated);
    QFETCH(double, gap);
    // The first two links make both items children of one parent, so the link between them becomes
    // a reference; the check below makes sure of it before anything is measured. The equal titles
    // make the two ideas equally large.
    IdeaNode *parent = m_map->idea(QStringLiteral("parent"), Vec2D(300, 0));
    IdeaNode *a = m_map->idea(QStringLiteral("same"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("same"), Vec2D(0, 300));
    m_map->link(parent, a);
    m_map->link(parent, b);
    LinkNode *link = m_map->link(a, b);
    QVERIFY(link->isReference());
    link->setLineWidth(lineWidth);
    link->setUseGraduatedLineWidth(graduated);
    link->setLinkLineColorAlgorithm(0);
    // The red part of this colour is 0 and that of the white paper 255, so the red channel alone
    // measures the ink: a covered pixel counts 1, a bare one 0.
    link->setLineColor(QColor(0, 0, 160));
    // A shown idea moves in steps: the canvas that measured the ideas goes before b moves.
    attach();
    const double height = m_canvas->canvasIdeaNodeFor(a)->height();
    m_canvas.reset();
    // Half of a and half of b lie between the two centres, one height in all, so the rest is the
    // gap. With a height of 40 and a gap of 12.5, b goes to 52.5 and the outlines face each other
    // at 20 and 32.5.
    b->setPosition(0, Vec2D(0, height + gap), false, false);
    attach();
    CanvasLinkNode *item = m_canvas->canvasLinkNodeFor(link);
    item->refresh();
    const double top = item->fromCrossing().y();
    const double bottom = item->toCrossing().y();
    // Checked before painting: the share of ink below means something only if the crossings really
    // are the gap apart.
    QVERIFY2(std::fabs(bottom - top - gap) < 1, qPrintable(QStringLiteral("%1 to %2").arg(top).arg(bottom)));

    // The scene at 200%, over the line's width in the gap, less half a unit at the outlines.
    const double zoom = 2;
    // Centred on x = 0, where both ideas stand. For width 4 and gap 12.5 the band is 4 by 11.5, an
    // image of 8 by 23 pixels.
    const QRectF band(-lineWidth / 2.0, top + 0.5, lineWidth, bottom - top - 1);
    QImage image((band.size() * zoom).toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        m_canvas->render(&painter, QRectF(QPointF(), band.size() * zoom), band);
    }
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ink += (255 - qRed(image.pixel(x, y))) / 255.0;
    }
    // Dashes twice as long as the gaps cover two thirds, about 0.67. The limits leave room for a
    // dash cut off at either end, yet shut out a pattern of equal dashes and gaps, at 0.5, and an
    // unbroken line, near 1.
    const double covered = ink / (image.width() * image.height());
    QVERIFY2(covered > 0.55, qPrintable(QString::number(covered)));
    QVERIFY2(covered < 0.8, qPrintable(QString::number(covered)));
}

void tst_LinkItem::deadNodeKeepsItsDefaults()
{
    // One item loses its node after it was made and the other is made without one; both must still
    // answer. The QPointer turns null with the delete.
    QPointer<LinkNode> gone = new LinkNode(QUuid::createUuid());
    CanvasLinkNode item(nullptr, gone.data());
    delete gone.data();
    CanvasLinkNode dead(nullptr, nullptr);
    for (CanvasLinkNode *link : {&item, &dead}) {
        QCOMPARE(link->arrowSize(), 10);
        QVERIFY(link->node() == nullptr || link == &item);
    }
    // With no node to ask, these report -1, which is none of the styles or directions the tests
    // here set.
    QCOMPARE(dead.direction(), -1);
    QCOMPARE(dead.arrowStyle(), -1);
    QCOMPARE(dead.lineStyle(), -1);
    QCOMPARE(dead.handleSize(), 0.0);
    QVERIFY(!dead.isConnectedToNode());
    // QGraphicsItem::UserType is 65536, so this is UserType + 301. The number is pinned because
    // qgraphicsitem_cast tells item classes apart by it.
    QCOMPARE(dead.type(), 65837);
}

namespace {

// Sends one mouse event to the scene as a view would, with the left button.
void linkItemSendMouse(QGraphicsScene *scene, QEvent::Type type, const QPointF &at, const QPointF &down)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    // Stays at the place of the press throughout a drag, because a movable item works out its
    // shift from there and not from the previous move.
    event.setButtonDownScenePos(Qt::LeftButton, down);
    event.setButton(Qt::LeftButton);
    // buttons holds what is still down after the event, so a release with the one button in use
    // reports none.
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    // sendEvent returns only when the scene has handled the event, so the callers can check the
    // result on the next line.
    QCoreApplication::sendEvent(scene, &event);
}

} // namespace

void tst_LinkItem::pointHandleSquare_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<QRectF>("bounds");
    QTest::addColumn<QRect>("painted");
    QTest::newRow("10") << 10.0 << QRectF(-5, -5, 10, 10) << QRect(-5, -5, 10, 10);
    // Seven whole pixels, from -3 to 3, stand for bounds that run from -3.5 to 3.5. An even size
    // needs no such rounding: 10 covers -5 to 4.
    QTest::newRow("7") << 7.0 << QRectF(-3.5, -3.5, 7, 7) << QRect(-3, -3, 7, 7);
}

void tst_LinkItem::pointHandleSquare()
{
    QFETCH(double, size);
    QFETCH(QRectF, bounds);
    QFETCH(QRect, painted);
    // paint is called directly below, so the position (3, 4) must not show in the image: the
    // square is drawn about the item's own origin.
    CanvasLinkPoint handle(nullptr, size, QPointF(3, 4), Qt::red);
    QCOMPARE(handle.pos(), QPointF(3, 4));
    QCOMPARE(handle.boundingRect(), bounds);
    QVERIFY(handle.flags() & QGraphicsItem::ItemIsMovable);
    QVERIFY(!(handle.flags() & QGraphicsItem::ItemIsSelectable));

    // Painted about the centre of a 20 x 20 image: the red pixels are the square.
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(10, 10);
        handle.paint(&painter, nullptr, nullptr);
    }
    // Starts as a null rectangle, which takes on the first red pixel when united with it and then
    // grows to the box of them all. Taking 10 away undoes the painter's shift.
    QRect red;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == QColor(Qt::red))
                red |= QRect(x - 10, y - 10, 1, 1);
        }
    }
    QCOMPARE(red, painted);
}

void tst_LinkItem::deletedHandleLeavesItsScene()
{
    QGraphicsScene scene;
    QPointer<CanvasLinkPoint> handle = new CanvasLinkPoint(nullptr, 10, QPointF(), Qt::black);
    scene.addItem(handle);
    QCOMPARE(scene.items().size(), 1);
    // The scene deletes the items it still holds when it goes, so the handle has to leave it on
    // deletion, or it would be deleted twice.
    delete handle.data();
    QVERIFY(scene.items().isEmpty());
}

void tst_LinkItem::draggingAHandleReshapesTheLinkInOneStep()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(400, 0));
    LinkNode *link = m_map->rawLink(a, b, true);
    Orvan::UIUtil::Vec2DList stored;
    stored.append(Vec2D(0, 0));
    // A stored point holds its offset to the side first and its place along the link second, both
    // as shares of the link's length. On this link of 400 that is 0.25 * 400 = 100 to the side and
    // 0.5 * 400 = 200 along, shown at (200, -100).
    stored.append(Vec2D(0.25, 0.5));
    stored.append(Vec2D(0, 1));
    link->setPoints_p(stored);
    // Leaves the undo stack without the steps that built the map, so the drag is what the count
    // below measures.
    m_map->doc()->clearUndoStack();
    attach();
    CanvasLinkNode *item = m_canvas->canvasLinkNodeFor(link);
    QVERIFY(link->useDefaultShape());

    // Handles appear when the reference link is selected, one per point.
    QVERIFY(item->linkPoints().isEmpty());
    link->setSelected(true);
    QVERIFY(item->isSelected());
    const QList<CanvasLinkPoint *> handles = item->linkPoints();
    QCOMPARE(handles.size(), 3);
    for (CanvasLinkPoint *handle : handles)
        QVERIFY(handle->isVisible());
    CanvasLinkPoint *middle = handles.at(1);
    const QPointF start = middle->scenePos();
    QVERIFY2(QLineF(start, QPointF(200, -100)).length() < 0.5,
             qPrintable(QStringLiteral("%1,%2").arg(start.x()).arg(start.y())));

    Orvan::Document::DocumentUndoStack *stack = m_map->doc()->undoStack();
    const int before = stack->count();
    linkItemSendMouse(m_canvas.get(), QEvent::GraphicsSceneMousePress, start, start);
    // The press must have gone to the handle and not to the link beneath it, or the moves would
    // drag nothing.
    QCOMPARE(m_canvas->mouseGrabberItem(), static_cast<QGraphicsItem *>(middle));
    // Four moves of 25 make up the 100. Several are sent so that an undo step for each move would
    // show up in the count as 4 instead of 1.
    for (int step = 1; step <= 4; ++step)
        linkItemSendMouse(m_canvas.get(), QEvent::GraphicsSceneMouseMove, start + QPointF(0, -25 * step), start);
    QCOMPARE(middle->cursor().shape(), Qt::ClosedHandCursor);
    linkItemSendMouse(m_canvas.get(), QEvent::GraphicsSceneMouseRelease, start + QPointF(0, -100), start);

    // The point moved 100 units away from the line: a quarter of the link's length more.
    QVERIFY(!link->useDefaultShape());
    QCOMPARE(link->points().count(), 3);
    // 100 / 400 = 0.25 is added to the stored 0.25. The drag went straight away from the line, so
    // the share along it stays 0.5.
    QVERIFY2(std::fabs(link->points().point(1).x - 0.5) < 1e-6, qPrintable(QString::number(link->points().point(1).x)));
    QVERIFY(std::fabs(link->points().point(1).y - 0.5) < 1e-6);
    QVERIFY(QLineF(item->path().at(1), QPointF(200, -200)).length() < 0.5);
    QVERIFY(QLineF(middle->scenePos(), QPointF(200, -200)).length() < 0.5);
    QCOMPARE(stack->count(), before + 1);

    // One undo takes the whole drag back, shape flag included.
    stack->undo();
    QVERIFY(link->useDefaultShape());
    QCOMPARE(link->points(), stored);
    QVERIFY(QLineF(item->path().at(1), QPointF(200, -100)).length() < 0.5);

    // Deselected, the handles hide again.
    link->setSelected(false);
    // The handles are asked for again instead of taken from the earlier list, so the check also
    // holds if the undo made new ones.
    for (CanvasLinkPoint *handle : item->linkPoints())
        QVERIFY(!handle->isVisible());
}

TW_TEST_MAIN(tst_LinkItem)
#include "tst_linkitem.moc"
