/*
 * Tests the vector type Vec2D, the point list Vec2DList and the free geometry functions that
 * intersect, clip and measure lines and shapes. Results are compared with numbers worked out by
 * hand, through near() where rounding or a zero gets in the way of QCOMPARE. The list tests mostly
 * compare the text form, which shows the points and their order in one string. The geometry tests
 * also fix what happens at the edges: degenerate input, crossings just past the end of a segment,
 * and which crossing wins when there are several. Angles are in radians for Vec2D and in degrees
 * for Vec2DList.
 */
#include "core/Vec2D.h"
#include "core/Vec2DGeometry.h"
#include "core/Vec2DList.h"
#include "tests/support/TestRegistry.h"

#include <QLineF>
#include <QRectF>
#include <QTest>

#include <cmath>

using Orvan::UIUtil::Vec2D;
using Orvan::UIUtil::Vec2DList;
namespace UIUtil = Orvan::UIUtil;

namespace {

// An absolute tolerance, needed because QCOMPARE compares doubles relative to their size: a result
// of 1e-17 would not pass as equal to 0 there, but does here.
bool near(double a, double b)
{
    return std::fabs(a - b) < 1e-9;
}

// Applies the tolerance to x and y separately, so the points may lie slightly farther apart than
// the tolerance itself.
bool near(const QPointF &a, const QPointF &b, double tolerance = 1e-9)
{
    return std::fabs(a.x() - b.x()) < tolerance && std::fabs(a.y() - b.y()) < tolerance;
}

} // namespace

// Each slot stands alone and builds its own vectors and lists, so no test depends on another
// having run. A table and its test are matched by the _data suffix.
class tst_Vec2D : public QObject
{
    Q_OBJECT

private slots:
    void arithmetic();
    void angleTo_data();
    void angleTo();
    void normalizeRotateProject();
    void listTextForm_data();
    void listTextForm();
    void listEditing();
    void boundsFollowChanges();
    void normalizeToUnitBox_data();
    void normalizeToUnitBox();
    void rotateMatchesQtMatrix();
    void circleAndEllipse_data();
    void circleAndEllipse();
    void lines_data();
    void lines();
    void polygonNearestCrossing();
    void rectTakesFirstEdgeInOrder();
    void closestPoint_data();
    void closestPoint();
    void clipSegmentToRect_data();
    void clipSegmentToRect();
    void distances();
};

// Follows one vector through the operators that change it: (1, 2) becomes (4, -2) after adding b,
// (1, 2) again after subtracting it, and (3, 6) after scaling by 3. The order of the checks
// therefore matters.
void tst_Vec2D::arithmetic()
{
    Vec2D a(1, 2);
    const Vec2D b(3, -4);
    QCOMPARE((a + b).x, 4.0);
    QCOMPARE((a - b).y, 6.0);
    QCOMPARE((a * 2).y, 4.0);
    // Also checks the value of the compound assignment itself, which must be the sum and not the
    // old vector.
    const Vec2D returned = (a += b);
    QCOMPARE(a.x, 4.0);
    QCOMPARE(returned.y, -2.0);
    a -= b;
    QCOMPARE(a.y, 2.0);
    a.scale(3);
    QCOMPARE(a.x, 3.0);
    QCOMPARE(a.midpoint(Vec2D(5, 0)).x, 4.0);
    QCOMPARE(Vec2D(3, 4).length(), 5.0);
    QCOMPARE(Vec2D(1, 1).distance(Vec2D(4, 5)), 5.0);
}

// The angle runs from the first vector to the second in the direction from x towards y, which is
// clockwise on screen, and is wrapped into one full turn. Going from (1, 0) to (0, -1) is a
// quarter turn back, so three quarters are expected. Here atan2(1, 0) stands for a quarter turn
// and atan2(0, -1) for half a turn.
void tst_Vec2D::angleTo_data()
{
    QTest::addColumn<double>("ax");
    QTest::addColumn<double>("ay");
    QTest::addColumn<double>("bx");
    QTest::addColumn<double>("by");
    QTest::addColumn<double>("expected");

    // Screen y grows downwards: (0, -1) points up, a quarter turn counter-clockwise from (1, 0).
    QTest::newRow("three quarters") << 1.0 << 0.0 << 0.0 << -1.0 << 6.283185307 - std::atan2(1.0, 0.0);
    QTest::newRow("one quarter") << 0.0 << -1.0 << 1.0 << 0.0 << std::atan2(1.0, 0.0);
    QTest::newRow("equal vectors") << 2.0 << 3.0 << 2.0 << 3.0 << 0.0;
    QTest::newRow("half turn") << -1.0 << 0.0 << 1.0 << 0.0 << std::atan2(0.0, -1.0);
}

void tst_Vec2D::angleTo()
{
    QFETCH(double, ax);
    QFETCH(double, ay);
    QFETCH(double, bx);
    QFETCH(double, by);
    QFETCH(double, expected);

    const double angle = Vec2D(ax, ay).angleTo(Vec2D(bx, by));
    QVERIFY2(near(angle, expected), qPrintable(QString::number(angle, 'g', 12)));
    // The range is half open: equal vectors must give 0 and not a full turn, and a negative
    // difference must have been wrapped.
    QVERIFY(angle >= 0 && angle < 6.283185307);
}

void tst_Vec2D::normalizeRotateProject()
{
    Vec2D zero;
    // A vector of length zero has no direction, so it must stay (0, 0) instead of being divided by
    // its length.
    zero.normalize();
    QCOMPARE(zero.x, 0.0);
    QCOMPARE(zero.y, 0.0);

    Vec2D v(3, 4);
    v.normalize();
    QVERIFY(near(v.x, 0.6) && near(v.y, 0.8));

    const Vec2D p = Vec2D(1, 0).perpendicular();
    // The constant is slightly less than a quarter turn, so its cosine is about 4.5e-11 and not 0.
    // QCOMPARE is relative, so a perpendicular() that returned exactly (0, 1) would fail here.
    QCOMPARE(p.x, std::cos(1.57079632675));
    QCOMPARE(p.y, std::sin(1.57079632675));

    Vec2D r(1, 0);
    // Twice a quarter turn in radians takes (1, 0) to (-1, 0). The sine leaves a tiny remainder in
    // y, hence the absolute bound.
    r.rotate(std::atan2(1.0, 0.0) * 2);
    QVERIFY(near(r.x, -1) && std::fabs(r.y) < 1e-12);

    // The argument is projected onto the vector the method is called on: (3, 5) onto (2, 0) has
    // the factor 6 / 4 = 1.5 and gives (3, 0). A zero vector has no direction to project onto and
    // must give (0, 0).
    const Vec2D along = Vec2D(2, 0).projectionOf(Vec2D(3, 5));
    QVERIFY(near(along.x, 3) && std::fabs(along.y) < 1e-9);
    const Vec2D none = Vec2D().projectionOf(Vec2D(3, 5));
    QCOMPARE(none.x, 0.0);
    QCOMPARE(none.y, 0.0);
}

// Points are separated by blanks and coordinates by commas, and empty parts are skipped. A group
// counts only with exactly two coordinates: "1,,2" still reads as (1, 2), while ",5" has one left
// and "1,2,3" has three, so both are dropped. The written form puts a blank after each point, the
// last one included.
void tst_Vec2D::listTextForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("written");

    QTest::newRow("two points") << "1,2 3,4" << 2 << "1,2 3,4 ";
    QTest::newRow("three fields ignored") << "1,2,3 4,5" << 1 << "4,5 ";
    QTest::newRow("blanks only") << "   " << 0 << "";
    QTest::newRow("empty") << "" << 0 << "";
    QTest::newRow("reals and negatives") << "3.5,-4 1e+06,0.333333" << 2 << "3.5,-4 1e+06,0.333333 ";
    QTest::newRow("extra separators") << "  1,,2   ,5 " << 1 << "1,2 ";
    QTest::newRow("not a number reads 0") << "x,2" << 1 << "0,2 ";
}

void tst_Vec2D::listTextForm()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, written);

    const Vec2DList list(text);
    QCOMPARE(list.count(), count);
    QCOMPARE(list.toString(), written);
    QCOMPARE(list.toPolygonF().size(), count);
    // Reading back what was written must give the same list, so the trailing blank may not turn
    // into an additional point.
    QVERIFY(Vec2DList(list.toString()) == list);
}

// Covers the constructors, the changes by index and the independence of copies, following one list
// from step to step.
void tst_Vec2D::listEditing()
{
    QCOMPARE(Vec2DList(0).count(), 0);
    // A negative count is taken as an empty list.
    QCOMPARE(Vec2DList(-3).count(), 0);
    QCOMPARE(Vec2DList(2).count(), 2);

    Vec2DList list(QVector<QPoint>{QPoint(1, 2), QPoint(3, 4)});
    // With two points the valid indexes are 0 and 1. Setting 2 or -1 must neither grow the list
    // nor touch a point.
    list.setPoint(2, Vec2D(9, 9));
    list.setPoint(-1, Vec2D(9, 9));
    QCOMPARE(list.toString(), QStringLiteral("1,2 3,4 "));
    list.setPoint(1, Vec2D(5, 6));
    list.append(Vec2D(7, 8));
    list.removeAt(0);
    QCOMPARE(list.toString(), QStringLiteral("5,6 7,8 "));

    const Vec2DList copy(list);
    QVERIFY(copy == list);
    list.translate(1, 1);
    QVERIFY(copy != list); // copies do not share changes
    // The factors apply to x and y separately and from the origin: after the translation the
    // points are (6, 7) and (8, 9), which become (12, 3.5) and (16, 4.5).
    list.scale(2, 0.5);
    QCOMPARE(list.toString(), QStringLiteral("12,3.5 16,4.5 "));

    Vec2DList shorter;
    shorter = list;
    // Removing a point from the assigned list must leave the source alone. If both shared their
    // points they would still compare equal.
    shorter.removeAt(1);
    QVERIFY(shorter != list);
}

// Reads the bounds after each kind of change, so that a stale value would show. The last check
// fixes the rounding of the integer rectangle: the centre is (2.2, 1.6) and half of 3 x 2 in whole
// numbers is 1 and 1, so the corner (1.2, 0.6) truncates to (1, 0).
void tst_Vec2D::boundsFollowChanges()
{
    Vec2DList list(QStringLiteral("0,0 10,20"));
    QCOMPARE(list.boundsSize().x, 10.0);
    QCOMPARE(list.boundsSize().y, 20.0);
    QCOMPARE(list.center().x, 5.0);
    QCOMPARE(list.center().y, 10.0);
    QCOMPARE(list.boundingRectF(), QRectF(0, 0, 10, 20));
    QCOMPARE(list.boundingRect(), QRect(0, 0, 10, 20));

    // Every change must refresh the cached bounds.
    list.append(Vec2D(-10, 0));
    QCOMPARE(list.boundingRectF(), QRectF(-10, 0, 20, 20));
    // Replaces the point (0, 0), so y now runs from -20 to 20 while x stays between -10 and 10.
    list.setPoint(0, Vec2D(0, -20));
    QCOMPARE(list.boundingRectF(), QRectF(-10, -20, 20, 40));
    list.translate(Vec2D(10, 20));
    QCOMPARE(list.center().x, 10.0);
    Vec2DList assigned;
    // Reads the bounds of the empty list before the assignment, so the assignment has an already
    // computed value to replace.
    QCOMPARE(assigned.boundsSize().x, 0.0);
    assigned = list;
    QCOMPARE(assigned.boundingRectF(), QRectF(0, 0, 20, 40));

    const Vec2DList empty;
    QVERIFY(empty.boundingRectF().isNull());
    QVERIFY(empty.boundingRect().isNull());
    // Size (3.4, 2.2) truncates to 3 x 2; the corner is centre minus half of that, truncated.
    QCOMPARE(Vec2DList(QStringLiteral("0.5,0.5 3.9,2.7")).boundingRect(), QRect(1, 0, 3, 2));
}

// Each axis is moved to the centre and divided by its own extent: for "0,0 10,20" the first x
// becomes (0 - 5) / 10 = -0.5. An axis without extent cannot be divided, so it is only centred,
// which gives 0 for the vertical line's x and for both coordinates of the single point.
void tst_Vec2D::normalizeToUnitBox_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("expected");

    QTest::newRow("box") << "0,0 10,20" << "-0.5,-0.5 0.5,0.5 ";
    QTest::newRow("vertical line") << "7,0 7,4" << "0,-0.5 0,0.5 ";
    QTest::newRow("single point") << "3,3" << "0,0 ";
    QTest::newRow("already unit") << "-0.5,-0.5 0.5,0.5" << "-0.5,-0.5 0.5,0.5 ";
}

void tst_Vec2D::normalizeToUnitBox()
{
    QFETCH(QString, points);
    QFETCH(QString, expected);

    Vec2DList list(points);
    list.normalizeToUnitBox();
    QCOMPARE(list.toString(), expected);
}

void tst_Vec2D::rotateMatchesQtMatrix()
{
    Vec2DList list(QStringLiteral("1,0 0,2 3,-4"));
    // A quarter turn maps (x, y) to (-y, x), so (3, -4) becomes (4, 3). Comparing the text shows
    // the exactness, because a remainder such as 6e-17 would be printed in place of 0.
    list.rotate(90);
    // Exact for quarter turns, and in the same sense as Vec2D::rotate.
    QCOMPARE(list.toString(), QStringLiteral("0,1 -2,0 4,3 "));

    Vec2DList oblique(QStringLiteral("1,0"));
    oblique.rotate(30);
    Vec2D v(1, 0);
    // Converts 30 degrees to radians, since Vec2D::rotate() does not take degrees: a quarter turn
    // in radians times 30 / 90.
    v.rotate(30 * std::atan2(1.0, 0.0) / 90);
    QVERIFY(near(oblique.point(0).x, v.x) && near(oblique.point(0).y, v.y));
}

// Among several crossings the one nearest to p0 is expected. From (-10, 0) to (10, 0) the circle
// is met at x = -5 and x = 5, and the first wins. A crossing slightly past the end still counts:
// the segment to y = 4.96 reaches the ellipse at 5, less than one percent beyond its length.
void tst_Vec2D::circleAndEllipse_data()
{
    QTest::addColumn<bool>("ellipse");
    QTest::addColumn<QPointF>("p0");
    QTest::addColumn<QPointF>("p1");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<QPointF>("expected");

    // Circle of diameter 10 at the origin; ellipse 20 wide (x) and 10 high (y).
    QTest::newRow("circle: from centre outwards") << false << QPointF(0, 0) << QPointF(10, 0) << true << QPointF(5, 0);
    QTest::newRow("circle: from outside, nearer crossing") << false << QPointF(-10, 0) << QPointF(10, 0) << true
                                                           << QPointF(-5, 0);
    QTest::newRow("circle: wholly inside") << false << QPointF(-1, 0) << QPointF(1, 0) << false << QPointF();
    QTest::newRow("circle: misses") << false << QPointF(-10, 8) << QPointF(10, 8) << false << QPointF();
    QTest::newRow("circle: degenerate segment") << false << QPointF(5, 0) << QPointF(5, 0) << false << QPointF();
    QTest::newRow("ellipse: along x") << true << QPointF(0, 0) << QPointF(20, 0) << true << QPointF(10, 0);
    QTest::newRow("ellipse: along y") << true << QPointF(0, 0) << QPointF(0, 20) << true << QPointF(0, 5);
    QTest::newRow("ellipse: just short of the end counts") << true << QPointF(0, 0) << QPointF(0, 4.96) << true
                                                           << QPointF(0, 5);
}

void tst_Vec2D::circleAndEllipse()
{
    QFETCH(bool, ellipse);
    QFETCH(QPointF, p0);
    QFETCH(QPointF, p1);
    QFETCH(bool, hit);
    QFETCH(QPointF, expected);

    // A start value that no row expects, so a failed call that writes to the output is noticed.
    QPointF out(-99, -99);
    // The ellipse takes its height before its width: 10 and 20 here give crossings at y = 5 and x
    // = 10. Swapping them would fail the ellipse rows.
    const bool result = ellipse ? UIUtil::intersectEllipseWithSegment(QPointF(0, 0), 10, 20, p0, p1, out)
                                : UIUtil::intersectCircleWithSegment(QPointF(0, 0), 10, p0, p1, out);
    QCOMPARE(result, hit);
    if (hit)
        QVERIFY2(near(out, expected, 1e-6), qPrintable(QStringLiteral("%1,%2").arg(out.x()).arg(out.y())));
    else
        QCOMPARE(out, QPointF(-99, -99)); // untouched on failure
    // A shape without extent must report no crossing, even where the segment starts in its centre.
    QVERIFY(!UIUtil::intersectCircleWithSegment(QPointF(0, 0), 0, QPointF(0, 0), QPointF(1, 1), out));
    QVERIFY(!UIUtil::intersectEllipseWithSegment(QPointF(0, 0), 0, 10, QPointF(0, 0), QPointF(9, 9), out));
}

// The rows near the ends show how far the tolerance goes. A crossing at x = 10.05 on a segment of
// length 10 lies half a percent beyond the end and counts. The lines through (0, 0)-(1, 1) and
// (10, 0)-(9, 1) meet at (5, 5), five times the first segment's length away, which does not.
void tst_Vec2D::lines_data()
{
    QTest::addColumn<QPointF>("p0");
    QTest::addColumn<QPointF>("p1");
    QTest::addColumn<QPointF>("q0");
    QTest::addColumn<QPointF>("q1");
    QTest::addColumn<bool>("crosses");
    QTest::addColumn<QPointF>("expected");

    QTest::newRow("cross") << QPointF(0, 0) << QPointF(10, 10) << QPointF(0, 10) << QPointF(10, 0) << true
                           << QPointF(5, 5);
    QTest::newRow("vertical and slanted") << QPointF(4, -10) << QPointF(4, 10) << QPointF(0, 0) << QPointF(8, 8)
                                          << true << QPointF(4, 4);
    QTest::newRow("horizontal and vertical") << QPointF(-5, 3) << QPointF(5, 3) << QPointF(1, -5) << QPointF(1, 5)
                                             << true << QPointF(1, 3);
    QTest::newRow("parallel") << QPointF(0, 0) << QPointF(10, 0) << QPointF(0, 5) << QPointF(10, 5) << false
                              << QPointF();
    QTest::newRow("lines cross beyond the segments") << QPointF(0, 0) << QPointF(1, 1) << QPointF(10, 0)
                                                     << QPointF(9, 1) << false << QPointF();
    QTest::newRow("slightly beyond the end still counts") << QPointF(0, 0) << QPointF(10, 0) << QPointF(10.05, -5)
                                                          << QPointF(10.05, 5) << true << QPointF(10.05, 0);
    QTest::newRow("degenerate") << QPointF(1, 1) << QPointF(1, 1) << QPointF(0, 0) << QPointF(5, 5) << false
                                << QPointF();
}

void tst_Vec2D::lines()
{
    QFETCH(QPointF, p0);
    QFETCH(QPointF, p1);
    QFETCH(QPointF, q0);
    QFETCH(QPointF, q1);
    QFETCH(bool, crosses);
    QFETCH(QPointF, expected);

    QPointF out;
    QCOMPARE(UIUtil::intersectSegments(p0, p1, q0, q1, out), crosses);
    if (crosses)
        QVERIFY(near(out, expected, 1e-9));

    // The QPointF and Vec2D forms of the line crossing agree.
    double ta1 = 0, tb1 = 0, ta2 = 0, tb2 = 0;
    // The result is compared only between the two overloads and not with the row's crosses,
    // because that column is about segments and these calls are about lines. Both pairs of outputs
    // start at 0, so they can be compared whatever the result is.
    const bool r1 = UIUtil::intersectLines(p0, p1, q0, q1, ta1, tb1);
    const bool r2 = UIUtil::intersectLines(Vec2D(p0.x(), p0.y()), Vec2D(p1.x(), p1.y()), Vec2D(q0.x(), q0.y()),
                                           Vec2D(q1.x(), q1.y()), ta2, tb2);
    QCOMPARE(r1, r2);
    QCOMPARE(ta1, ta2);
    QCOMPARE(tb1, tb2);
}

// The polygon is closed implicitly by an edge from its last point to its first. From (15, 5) the
// right edge is 5 away and the left one 15, so (10, 5) is expected, and the reversed direction
// gives (0, 5).
void tst_Vec2D::polygonNearestCrossing()
{
    const QVector<QPointF> square{QPointF(0, 0), QPointF(10, 0), QPointF(10, 10), QPointF(0, 10)};
    QPointF out;
    // Crosses the right edge and then the closing left edge: the one nearer to "from" wins.
    QVERIFY(UIUtil::intersectPolygonWithLine(square, QPointF(15, 5), QPointF(-5, 5), out));
    QVERIFY(near(out, QPointF(10, 5)));
    QVERIFY(UIUtil::intersectPolygonWithLine(square, QPointF(-5, 5), QPointF(15, 5), out));
    QVERIFY(near(out, QPointF(0, 5)));
    // The endless line through these points would run through the corners (0, 0) and (10, 10), so
    // the false result shows that only the stretch between the two points counts.
    QVERIFY(!UIUtil::intersectPolygonWithLine(square, QPointF(20, 20), QPointF(30, 30), out));
    QVERIFY(!UIUtil::intersectPolygonWithLine({QPointF(1, 1)}, QPointF(0, 0), QPointF(5, 5), out));
}

// Differs from the polygon test on purpose: the same segment gives (0, 5) here although (10, 5) is
// nearer to its start, because the edges are tried in a fixed order. Callers that need the nearest
// crossing cannot rely on this function.
void tst_Vec2D::rectTakesFirstEdgeInOrder()
{
    const QRectF rect(0, 0, 10, 10);
    QPointF out;
    // Crossing both the right and the left edge: the left one comes first in the order.
    QVERIFY(UIUtil::intersectRectWithSegment(rect, QPointF(15, 5), QPointF(-5, 5), out));
    QVERIFY(near(out, QPointF(0, 5)));
    QVERIFY(UIUtil::intersectRectWithSegment(rect, QPointF(5, 5), QPointF(5, -5), out));
    QVERIFY(near(out, QPointF(5, 0)));
    // A segment wholly inside crosses no edge and gives false, whereas clipSegmentToRect() accepts
    // such a segment.
    QVERIFY(!UIUtil::intersectRectWithSegment(rect, QPointF(2, 2), QPointF(8, 8), out));
}

// The direction is kept, so the clipped start still belongs to the original start, and a rejected
// segment must come back unchanged. In the last row the boxes around segment and rectangle
// overlap, yet the line passes (10, -2) and (12, 0), both outside, so comparing boxes alone would
// wrongly accept it.
void tst_Vec2D::clipSegmentToRect_data()
{
    QTest::addColumn<QLineF>("segment");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<QLineF>("clipped");

    // Rectangle from (0, 0) to (10, 10).
    QTest::newRow("across both sides") << QLineF(-5, 5, 15, 5) << true << QLineF(0, 5, 10, 5);
    QTest::newRow("wholly inside") << QLineF(2, 2, 8, 3) << true << QLineF(2, 2, 8, 3);
    QTest::newRow("from inside out") << QLineF(5, 5, 5, -5) << true << QLineF(5, 5, 5, 0);
    QTest::newRow("diagonal through a corner region") << QLineF(-5, 0, 5, 10) << true << QLineF(0, 5, 5, 10);
    QTest::newRow("beside, parallel to an edge") << QLineF(-1, -3, 12, -3) << false << QLineF(-1, -3, 12, -3);
    QTest::newRow("short of the rectangle") << QLineF(-8, 5, -2, 5) << false << QLineF(-8, 5, -2, 5);
    QTest::newRow("passing a corner outside") << QLineF(8, -4, 14, 2) << false << QLineF(8, -4, 14, 2);
}

void tst_Vec2D::clipSegmentToRect()
{
    QFETCH(QLineF, segment);
    QFETCH(bool, inside);
    QFETCH(QLineF, clipped);

    // The fetched segment is changed in place, so it has to be compared after this call.
    QCOMPARE(UIUtil::clipSegmentToRect(segment, QRectF(0, 0, 10, 10)), inside);
    QVERIFY2(near(segment.p1(), clipped.p1()) && near(segment.p2(), clipped.p2()),
             qPrintable(QStringLiteral("(%1, %2)-(%3, %4)").arg(segment.x1()).arg(segment.y1()).arg(segment.x2()).arg(segment.y2())));
}

// The foot of the perpendicular is limited to the segment: x = 14 would lie at 1.4 times its
// length and is pulled back to the end (10, 0), and x = -3 to the start (0, 0).
void tst_Vec2D::closestPoint_data()
{
    QTest::addColumn<double>("px");
    QTest::addColumn<double>("py");
    QTest::addColumn<double>("ex");
    QTest::addColumn<double>("ey");

    // Segment from (0, 0) to (10, 0).
    QTest::newRow("foot inside") << 4.0 << 3.0 << 4.0 << 0.0;
    QTest::newRow("beside the start") << 0.0 << 5.0 << 0.0 << 0.0;
    QTest::newRow("before the start") << -3.0 << 5.0 << 0.0 << 0.0;
    QTest::newRow("beyond the end") << 14.0 << -2.0 << 10.0 << 0.0;
}

void tst_Vec2D::closestPoint()
{
    QFETCH(double, px);
    QFETCH(double, py);
    QFETCH(double, ex);
    QFETCH(double, ey);

    Vec2D out;
    QVERIFY(UIUtil::closestPointOnSegment(Vec2D(px, py), Vec2D(0, 0), Vec2D(10, 0), out));
    QVERIFY(near(out.x, ex) && near(out.y, ey));
}

// The differences form whole-number triangles, 3-4-5 and 5-12-13, so the expected distances are
// exact.
void tst_Vec2D::distances()
{
    QCOMPARE(UIUtil::pointFDistance(QPointF(1, 2), QPointF(4, 6)), 5.0);
    QCOMPARE(UIUtil::pointFDistance(QPointF(-3, 0), QPointF(-3, 0)), 0.0);
    QCOMPARE(UIUtil::vec2DDistance(Vec2D(0, -1), Vec2D(-12, 4)), 13.0);
}

TW_TEST_GUILESS_MAIN(tst_Vec2D)
#include "tst_vec2d.moc"
