/*
 * Checks the geometry of a link's line against small cases worked out by hand: completing and
 * flattening curves, outline and band, tapering widths, frame points, splitting, cutting at end
 * regions and thinning out. Most tests come in pairs: the _data slot fills a table of inputs and
 * expected results, and its namesake fetches one row, calls one LinkPath function and compares.
 * The band and width tests hold their inputs themselves. No state passes from one test to another,
 * so a test can be run alone.
 */
#include "mapview/canvas/LinkPathGeometry.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

#include <cmath>

using namespace Orvan::MMView;

// Qt Test finds the tests through the private slots and pairs them by name: the _data slot runs
// first, then its namesake once per row. Renaming only one of a pair leaves QFETCH without its
// columns.
class tst_LinkPath : public QObject
{
    Q_OBJECT

private slots:
    void curveCompletion_data();
    void curveCompletion();
    void centreLineByStyle_data();
    void centreLineByStyle();
    void outlineHalfWidth_data();
    void outlineHalfWidth();
    void bandCoversEverySegment();
    void graduatedWidthsRunFromStartToEnd();
    void framePointsPlacedBetweenCentres_data();
    void framePointsPlacedBetweenCentres();
    void splitAtHalfLength_data();
    void splitAtHalfLength();
    void outsideEnds_data();
    void outsideEnds();
    void thinnedOut_data();
    void thinnedOut();
};

namespace {

// A zigzag: x grows by 100 and y alternates between 0 and 60, so no three neighbours lie on one
// line and a curve differs from the straight path. Three points are (0, 0), (100, 60), (200, 0).
QPolygonF linkPathPoints(int count)
{
    QPolygonF points;
    for (int i = 0; i < count; ++i)
        points << QPointF(i * 100, (i % 2) * 60);
    return points;
}

} // namespace

void tst_LinkPath::curveCompletion_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("cubics");

    // Each cubic adds three points to the one it shares with its predecessor, so the count is
    // (given - 1) / 3 rounded up. Five points are one too many for a single cubic and must be
    // filled up to seven for two.
    QTest::newRow("4 points: one cubic") << 4 << 1;
    QTest::newRow("5 points: two cubics") << 5 << 2;
    QTest::newRow("6 points: two cubics") << 6 << 2;
    QTest::newRow("7 points: two cubics") << 7 << 2;
    QTest::newRow("8 points: three cubics") << 8 << 3;
}

void tst_LinkPath::curveCompletion()
{
    QFETCH(int, given);
    QFETCH(int, cubics);

    const QPolygonF points = linkPathPoints(given);
    const QPolygonF done = LinkPath::completedCurvePoints(points);
    QCOMPARE((done.size() - 1) % 3, 0);
    QCOMPARE((done.size() - 1) / 3, cubics);
    // The curve still ends where the points did, and only the tail was changed.
    QCOMPARE(done.last(), points.last());
    // The given last point is left out because added points push it back: with 5 given, indices 0
    // to 3 must match, while index 4 may hold a new point.
    for (int i = 0; i < given - 1; ++i)
        QCOMPARE(done.at(i), points.at(i));
}

void tst_LinkPath::centreLineByStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("curved");

    QTest::newRow("polygon") << 0 << 5 << false;
    QTest::newRow("flowchart") << 2 << 5 << false;
    QTest::newRow("spline") << 1 << 5 << true;
    QTest::newRow("organic") << 3 << 4 << true;
    // Style 1 curves the five points above, but two points must come back unchanged.
    QTest::newRow("spline of two points stays straight") << 1 << 2 << false;
}

void tst_LinkPath::centreLineByStyle()
{
    QFETCH(int, style);
    QFETCH(int, points);
    QFETCH(bool, curved);

    const QPolygonF given = linkPathPoints(points);
    const QPolygonF line = LinkPath::centreLine(given, style);
    if (!curved) {
        QCOMPARE(line, given);
        return;
    }
    // A curve comes back flattened into a polyline, so it has more points than were given. Its
    // start must match, while its end may be off by rounding.
    QVERIFY(line.size() > given.size());
    QCOMPARE(line.first(), given.first());
    QVERIFY((line.last() - given.last()).manhattanLength() < 0.01);
}

void tst_LinkPath::outlineHalfWidth_data()
{
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<bool>("direction");
    QTest::addColumn<int>("half");

    // trunc(4 (2 lw + arrow) / 3) + 2 with a direction, trunc(8 lw / 3) + 2 without.
    QTest::newRow("2, arrow") << 2 << true << 20;
    // 8 x 2 / 3 = 5.33, cut to 5, plus 2. The test passes an arrow size of 10 in every row, and
    // without a direction it must not count.
    QTest::newRow("2, none") << 2 << false << 7;
    QTest::newRow("1, none") << 1 << false << 4;
    // A zero line width still leaves room for the arrow: 4 x 10 / 3 = 13.33, cut to 13, plus 2.
    QTest::newRow("0, arrow") << 0 << true << 15;
}

void tst_LinkPath::outlineHalfWidth()
{
    QFETCH(int, lineWidth);
    QFETCH(bool, direction);
    QFETCH(int, half);
    QCOMPARE(LinkPath::outlineHalfWidth(lineWidth, 10, direction), half);
}

void tst_LinkPath::bandCoversEverySegment()
{
    const QPolygonF path{QVector<QPointF>{{0, 0}, {200, 0}, {200, 300}, {400, 500}}};
    const QPolygonF band = LinkPath::bandOutline(path, 7);
    // Four outline points for each segment: 12 for these three.
    QCOMPARE(band.size(), 4 * (path.size() - 1));
    for (int i = 0; i + 1 < path.size(); ++i) {
        const QPointF middle = (path.at(i) + path.at(i + 1)) / 2;
        QVERIFY2(band.containsPoint(middle, Qt::WindingFill), qPrintable(QString::number(i)));
    }
    // This point is 40 from the first segment, well beyond the half width of 7.
    QVERIFY(!band.containsPoint(QPointF(100, 40), Qt::WindingFill));
    QVERIFY(LinkPath::bandOutline(QPolygonF(), 7).isEmpty());
}

void tst_LinkPath::graduatedWidthsRunFromStartToEnd()
{
    QCOMPARE(LinkPath::graduatedFactor(1), 3.0);
    const QPolygonF path{QVector<QPointF>{{0, 0}, {100, 0}, {300, 0}}};
    // Widths shrink by a constant ratio over the distance walked, not linearly: the middle point
    // is 100 of 300 along and gets about 2.08, where a linear taper would give 2.33.
    const QVector<double> widths = LinkPath::graduatedWidths(path, 3.0, 1.0);
    QCOMPARE(widths.size(), 3);
    QCOMPARE(widths.first(), 3.0);
    QVERIFY(std::abs(widths.last() - 1.0) < 1e-9);
    // A third of the way along: 3 x (1/3)^(1/3).
    QVERIFY(std::abs(widths.at(1) - 3.0 * std::pow(1.0 / 3.0, 1.0 / 3.0)) < 1e-9);

    // Points on top of each other share the walk by their index instead.
    const QPolygonF still{QVector<QPointF>{{5, 5}, {5, 5}, {5, 5}}};
    // Index 1 of 2 counts as halfway: 4 x (1/4)^(1/2) = 2. Dividing by the path's zero length must
    // not happen.
    const QVector<double> even = LinkPath::graduatedWidths(still, 4.0, 1.0);
    QVERIFY(std::abs(even.at(1) - 2.0) < 1e-9);
}

void tst_LinkPath::framePointsPlacedBetweenCentres_data()
{
    QTest::addColumn<QPointF>("stored");
    QTest::addColumn<QPointF>("map");

    // From (100, 100) to (100, 300): along is down, to the side is (b, -a) = (1, 0) x 200.
    QTest::newRow("from centre") << QPointF(0, 0) << QPointF(100, 100);
    QTest::newRow("to centre") << QPointF(0, 1) << QPointF(100, 300);
    QTest::newRow("halfway") << QPointF(0, 0.5) << QPointF(100, 200);
    // A stored x is the sideways share and y the share along, both in units of the distance
    // between the centres: x = 100 + 0.5 x 200 and y = 100 + 0.5 x 200.
    QTest::newRow("to the side") << QPointF(0.5, 0.5) << QPointF(200, 200);
}

void tst_LinkPath::framePointsPlacedBetweenCentres()
{
    QFETCH(QPointF, stored);
    QFETCH(QPointF, map);
    const QPolygonF out =
        LinkPath::framePointsToMap(QPolygonF(QVector<QPointF>{stored}), QPointF(100, 100), QPointF(100, 300));
    QVERIFY2((out.first() - map).manhattanLength() < 1e-9,
             qPrintable(QStringLiteral("%1,%2").arg(out.first().x()).arg(out.first().y())));
}

void tst_LinkPath::splitAtHalfLength_data()
{
    QTest::addColumn<QPolygonF>("path");
    QTest::addColumn<QPolygonF>("first");
    QTest::addColumn<QPolygonF>("second");
    const auto line = [](std::initializer_list<QPointF> points) { return QPolygonF(QVector<QPointF>(points)); };
    QTest::newRow("straight") << line({{0, 0}, {100, 0}}) << line({{0, 0}, {50, 0}}) << line({{50, 0}, {100, 0}});
    // 30 down and 90 across: the middle lies 30 along the second segment.
    QTest::newRow("middle in a later segment")
        << line({{0, 0}, {0, 30}, {90, 30}}) << line({{0, 0}, {0, 30}, {30, 30}}) << line({{30, 30}, {90, 30}});
    // Half of 100 falls exactly on the corner, which must end the first half and start the second
    // without appearing twice in either.
    QTest::newRow("middle on a corner")
        << line({{0, 0}, {0, 50}, {50, 50}}) << line({{0, 0}, {0, 50}}) << line({{0, 50}, {50, 50}});
    // With no length to halve, each half is still one point, never empty.
    QTest::newRow("no length") << line({{5, 5}, {5, 5}}) << line({{5, 5}}) << line({{5, 5}});
    QTest::newRow("one point") << line({{5, 5}}) << line({{5, 5}}) << line({{5, 5}});
}

void tst_LinkPath::splitAtHalfLength()
{
    QFETCH(QPolygonF, path);
    QFETCH(QPolygonF, first);
    QFETCH(QPolygonF, second);
    QPolygonF gotFirst;
    QPolygonF gotSecond;
    LinkPath::splitAtHalfLength(path, gotFirst, gotSecond);
    QCOMPARE(gotFirst, first);
    QCOMPARE(gotSecond, second);
}

void tst_LinkPath::outsideEnds_data()
{
    QTest::addColumn<QPolygonF>("path");
    QTest::addColumn<QPolygonF>("fromRegion");
    QTest::addColumn<QPolygonF>("toRegion");
    QTest::addColumn<QPolygonF>("outside");
    const auto line = [](std::initializer_list<QPointF> points) { return QPolygonF(QVector<QPointF>(points)); };
    const QPolygonF straight = line({{0, 0}, {100, 0}});
    // A notched head's region: its back edges meet in a notch that points at the line.
    const QPolygonF notched = line({{80, -10}, {90, 0}, {80, 10}, {120, 20}, {120, -20}});
    const QPolygonF square = line({{-20, -20}, {10, -20}, {10, 20}, {-20, 20}});
    QTest::newRow("no regions") << straight << QPolygonF() << QPolygonF() << straight;
    // The cut lies where the line itself enters the region, at x = 90, not at the back corners at
    // x = 80.
    QTest::newRow("cut at the notch") << straight << QPolygonF() << notched << line({{0, 0}, {90, 0}});
    QTest::newRow("from where it leaves the from region") << straight << square << QPolygonF() << line({{10, 0}, {100, 0}});
    QTest::newRow("both ends") << straight << square << notched << line({{10, 0}, {90, 0}});
    QTest::newRow("a bent line, cut in its last segment")
        << line({{0, 0}, {50, 0}, {50, 50}, {100, 50}}) << QPolygonF()
        << line({{80, 40}, {120, 40}, {120, 60}, {80, 60}}) << line({{0, 0}, {50, 0}, {50, 50}, {80, 50}});
    // Nothing of the line is left outside, so the result is empty rather than a single point.
    QTest::newRow("wholly inside the from region") << line({{0, 0}, {5, 0}}) << square << QPolygonF() << QPolygonF();
}

void tst_LinkPath::outsideEnds()
{
    QFETCH(QPolygonF, path);
    QFETCH(QPolygonF, fromRegion);
    QFETCH(QPolygonF, toRegion);
    QFETCH(QPolygonF, outside);
    QCOMPARE(LinkPath::outsideEnds(path, fromRegion, toRegion), outside);
}

void tst_LinkPath::thinnedOut_data()
{
    QTest::addColumn<QPolygonF>("path");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<QPolygonF>("thinned");
    const auto line = [](std::initializer_list<QPointF> points) { return QPolygonF(QVector<QPointF>(points)); };
    QTest::newRow("points on the chord go") << line({{0, 0}, {10, 0.1}, {20, -0.1}, {30, 0}}) << 0.5
                                            << line({{0, 0}, {30, 0}});
    // The corner lies about 7.07 from the chord between the ends, far over the tolerance of 0.5.
    QTest::newRow("a corner stays") << line({{0, 0}, {10, 0}, {10, 10}}) << 0.5 << line({{0, 0}, {10, 0}, {10, 10}});
    // The middle point lies on the endless line through the ends, at distance 0, but 10 beyond the
    // end of the chord. Distance has to be measured to the chord itself, or the turn would be
    // lost.
    QTest::newRow("a point doubling back stays")
        << line({{0, 0}, {20, 0}, {10, 0}}) << 0.5 << line({{0, 0}, {20, 0}, {10, 0}});
    // The ends are kept even when the whole line, about 1.41 long, is shorter than the tolerance.
    QTest::newRow("two points") << line({{0, 0}, {1, 1}}) << 5.0 << line({{0, 0}, {1, 1}});
}

void tst_LinkPath::thinnedOut()
{
    QFETCH(QPolygonF, path);
    QFETCH(double, tolerance);
    QFETCH(QPolygonF, thinned);
    QCOMPARE(LinkPath::thinnedOut(path, tolerance), thinned);
}

TW_TEST_GUILESS_MAIN(tst_LinkPath)
#include "tst_linkpath.moc"
