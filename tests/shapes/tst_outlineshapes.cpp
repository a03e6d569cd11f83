/*
 * Checks the shapes drawn as a closed outline: ellipses, boxes and free polygons. Each test sets
 * sizes, and sometimes a matrix or offset, in a ShapeDrawData and asks the shape for its outline
 * polygon or for the point where a line meets its border. The border is not always the drawn
 * outline: several shapes use a simpler figure for crossings. Attribute lists are written by one
 * shape and read by another to show that nothing is lost. Coordinates that come out of
 * calculations are mostly compared with a tolerance.
 */
#include "shapes/base/ShapeActor.h"
#include "shapes/base/ShapeDrawData.h"
#include "shapes/outlines/OutlinePainting.h"
#include "shapes/outlines/ShapeBox.h"
#include "shapes/outlines/ShapeEllipse.h"
#include "shapes/outlines/ShapePolygon.h"
#include "tests/shapes/ShapeTestHelpers.h"
#include "tests/support/TestRegistry.h"

#include <QRadialGradient>
#include <QTest>

#include <cmath>
#include <memory>

using namespace Orvan::ShapeLib;
using Orvan::UIUtil::Vec2D;
using Orvan::UIUtil::Vec2DList;

// Lets QGradientStops be used as a test column; it has to stand outside any namespace and before
// the first use.
Q_DECLARE_METATYPE(QGradientStops)

class tst_OutlineShapes : public QObject
{
    Q_OBJECT

private slots:
    void constantAnswers_data();
    void constantAnswers();
    void equalityFollowsClasses();
    void twelvePointEllipse();
    void chamferedOctagon();
    void crossings_data();
    void crossings();
    void shadedStops_data();
    void shadedStops();
    void polygonAttributesRoundTrip();
    void polygonCrossingNearestOutside();
    void polySurfaceAttributes();
    void polySurfaceNormalize();
};

namespace {

// Creates one shape of every class in the list, hands the one with the given type name to the
// caller and deletes the others. An unknown name gives a null pointer. A new outline class has to
// be added here before a row can name it.
std::unique_ptr<Shape> outlineShapeOf(const QString &typeName)
{
    const QList<Shape *> all{new ShapeEllipse, new ShapeCircle, new ShapeBubble,   new ShapeEllipsoid,
                             new ShapeBox,     new ShapeRectangle, new ShapeSquare, new ShapeCube,
                             new ShapePolygon, new ShapePolySurface};
    std::unique_ptr<Shape> found;
    for (Shape *shape : all) {
        if (shape->typeName() == typeName && !found)
            found.reset(shape);
        else
            delete shape;
    }
    return found;
}

} // namespace

void tst_OutlineShapes::constantAnswers_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("name");
    // Width divided by height. "fixed" is a separate answer: the box has ratio 1.0 and may still
    // be stretched, the square may not.
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("fixed");
    QTest::newRow("ellipse") << "ShapeEllipse" << "ellipse" << 2.0 << false;
    QTest::newRow("circle") << "ShapeCircle" << "circle" << 1.0 << true;
    QTest::newRow("bubble") << "ShapeBubble" << "bubble" << 1.0 << true;
    QTest::newRow("ellipsoid") << "ShapeEllipsoid" << "ellipsoid" << 2.0 << false;
    QTest::newRow("box") << "ShapeBox" << "box" << 1.0 << false;
    QTest::newRow("rectangle") << "ShapeRectangle" << "rectangle" << 2.0 << false;
    QTest::newRow("square") << "ShapeSquare" << "square" << 1.0 << true;
    QTest::newRow("cube") << "ShapeCube" << "cube" << 1.0 << true;
    QTest::newRow("polygon") << "ShapePolygon" << "polygon" << 1.0 << false;
    QTest::newRow("poly-surface") << "ShapePolySurface" << "polysurface" << 1.0 << false;
}

void tst_OutlineShapes::constantAnswers()
{
    QFETCH(QString, typeName);
    QFETCH(QString, name);
    QFETCH(double, ratio);
    QFETCH(bool, fixed);
    const std::unique_ptr<Shape> shape = outlineShapeOf(typeName);
    QVERIFY(shape);
    QCOMPARE(shape->name(), name);
    // No draw data is passed, so these ratios must not depend on it.
    QCOMPARE(shape->aspectRatio(nullptr), ratio);
    QCOMPARE(shape->hasFixedAspectRatio(), fixed);
    QVERIFY(shape->hasBody());
    QVERIFY(shape->isListed());
    QVERIFY(!shape->drawsOwnSelection());
    const std::unique_ptr<Shape> copy(shape->clone());
    QCOMPARE(copy->typeName(), typeName);
}

void tst_OutlineShapes::equalityFollowsClasses()
{
    ShapeEllipse ellipse;
    ShapeBubble bubble;
    bubble.setName(QStringLiteral("ellipse"));
    // The comparison is not symmetric: the shape that is asked sets the class. A bubble passes as
    // an ellipse once the names agree, but an ellipse does not pass as a bubble. The rectangle
    // below shows that an equal name alone is not enough.
    QVERIFY(ellipse.isEqual(&bubble));
    QVERIFY(!bubble.isEqual(&ellipse));
    QVERIFY(!ellipse.isEqual(nullptr));
    ShapeRectangle rectangle;
    rectangle.setName(QStringLiteral("ellipse"));
    QVERIFY(!ellipse.isEqual(&rectangle));
    ShapeCircle other;
    other.setTitleLocation(1);
    QVERIFY(!ShapeCircle().isEqual(&other));
}

void tst_OutlineShapes::twelvePointEllipse()
{
    ShapeEllipse ellipse;
    ShapeDrawData d;
    d.setShapeSize(QSizeF(100, 50));
    const QPolygonF polygon = ellipse.outlinePolygon(QPointF(0, 0), 1.0, &d);
    // Twelve points in steps of 30 degrees, and the first one again to close the line. Three steps
    // are a quarter turn, so points 0, 3, 6 and 9 lie on the axes, at half the height (25) or half
    // the width (50).
    QCOMPARE(polygon.size(), 13);
    QVERIFY(ShapeTests::nearPoint(polygon.at(0), QPointF(0, 25)));
    QVERIFY(ShapeTests::nearPoint(polygon.at(3), QPointF(50, 0)));
    QVERIFY(ShapeTests::nearPoint(polygon.at(6), QPointF(0, -25)));
    QVERIFY(ShapeTests::nearPoint(polygon.at(9), QPointF(-50, 0)));
    QCOMPARE(polygon.first(), polygon.last());

    // The matrix's scale is replaced by the shape size; the centre and offset move it.
    d.setMatrix(QMatrix(100, 0, 0, 100, 0, 0));
    d.setShapeOffset(QPointF(0, -10));
    const QPolygonF moved = ellipse.outlinePolygon(QPointF(5, 5), 1.0, &d);
    // Point 3 lies 50 to the right of the centre: (5, 5) + (0, -10) + (50, 0) = (55, -5). Had the
    // matrix's scale of 100 been applied as well, it would be far outside.
    QVERIFY(ShapeTests::nearPoint(moved.at(3), QPointF(55, -5)));
}

void tst_OutlineShapes::chamferedOctagon()
{
    ShapeSquare square;
    ShapeDrawData d;
    d.setShapeSize(QSizeF(100, 100));
    const QPolygonF polygon = square.outlinePolygon(QPointF(0, 0), 1.0, &d);
    // Eight corners and the closing point. Each corner of the square is cut back by a quarter of
    // the side, so (50, 50) gives way to (50, 25) and (25, 50).
    QCOMPARE(polygon.size(), 9);
    QVERIFY(ShapeTests::nearPoint(polygon.at(0), QPointF(50, 25)));
    QVERIFY(ShapeTests::nearPoint(polygon.at(1), QPointF(25, 50)));
    QVERIFY(!polygon.contains(QPointF(50, 50)));
    // The box keeps the base rectangle.
    ShapeBox box;
    d.setSize(QSizeF(100, 100));
    QCOMPARE(box.outlinePolygon(QPointF(0, 0), 1.0, &d).boundingRect(), QRectF(-50, -50, 100, 100));
}

void tst_OutlineShapes::crossings_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("expected");
    // A circle of radius 50 meets the diagonal at 50 / 1.414 = 35.36 in both x and y.
    const double diagonal = 50 / std::sqrt(2.0);
    QTest::newRow("circle, from the right") << "ShapeCircle" << QPointF(300, 0) << QPointF(50, 0);
    QTest::newRow("circle, along the diagonal")
        << "ShapeCircle" << QPointF(300, 300) << QPointF(diagonal, diagonal);
    // Cube and box are crossed on the circle that fits inside them, so a line from a corner
    // direction ends inside the drawn edge.
    QTest::newRow("cube: on the inscribed circle")
        << "ShapeCube" << QPointF(300, 300) << QPointF(diagonal, diagonal);
    QTest::newRow("box: on the inscribed circle")
        << "ShapeBox" << QPointF(300, 300) << QPointF(diagonal, diagonal);
    // The outline of the square has cut corners and would meet the diagonal at (37.5, 37.5). The
    // crossing is taken from the full square instead, hence (50, 50).
    QTest::newRow("square: on the corner") << "ShapeSquare" << QPointF(300, 300) << QPointF(50, 50);
    QTest::newRow("ellipse, from above") << "ShapeEllipse" << QPointF(0, -300) << QPointF(0, -50);
}

void tst_OutlineShapes::crossings()
{
    QFETCH(QString, typeName);
    QFETCH(QPointF, from);
    QFETCH(QPointF, expected);
    const std::unique_ptr<Shape> shape = outlineShapeOf(typeName);
    ShapeDrawData d;
    d.setShapeSize(QSizeF(100, 100));
    d.setSize(QSizeF(100, 100));
    QPointF out;
    QVERIFY(shape->intersectBorder(from, QPointF(0, 0), QPointF(0, 0), 1.0, &d, out));
    QVERIFY2(ShapeTests::nearPoint(out, expected, 1e-6), qPrintable(QStringLiteral("%1,%2").arg(out.x()).arg(out.y())));

    // Under a scaling matrix and at an origin elsewhere the crossing is the same in item terms.
    d.setMatrix(QMatrix(2, 0, 0, 2, 0, 0));
    // Start, end and origin all move by 10, so the result must move by 10 too. The factor 2 in the
    // matrix must not show up in it.
    QVERIFY(shape->intersectBorder(from + QPointF(10, 10), QPointF(10, 10), QPointF(10, 10), 1.0, &d, out));
    QVERIFY(ShapeTests::nearPoint(out, expected + QPointF(10, 10), 1e-6));

    // A segment of length 0 crosses nothing.
    QVERIFY(!shape->intersectBorder(from, from, QPointF(0, 0), 1.0, &d, out));
}

// A pure grey is handled apart from colours, and 128 is where it turns: from 128 up it runs from
// the fill to black at 1, below that from white to the fill at 0.6. One channel that differs by 1
// is enough to count as a colour, which runs from its lighter tone to the fill.
void tst_OutlineShapes::shadedStops_data()
{
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QGradientStops>("stops");
    const QColor red(255, 0, 0);
    QTest::newRow("grey 128") << QColor(128, 128, 128)
                              << QGradientStops{{0, QColor(128, 128, 128)}, {1, QColor(0, 0, 0)}};
    QTest::newRow("grey 127") << QColor(127, 127, 127)
                              << QGradientStops{{0, QColor(255, 255, 255)}, {0.6, QColor(127, 127, 127)}};
    QTest::newRow("almost grey") << QColor(200, 200, 201)
                                 << QGradientStops{{0, QColor(200, 200, 201).lighter(200)},
                                                   {0.6, QColor(200, 200, 201)}};
    QTest::newRow("red") << red << QGradientStops{{0, red.lighter(200)}, {0.6, red}};
}

void tst_OutlineShapes::shadedStops()
{
    QFETCH(QColor, fill);
    QFETCH(QGradientStops, stops);
    QRadialGradient gradient;
    // 0.6 is the place of the second stop and 200 the factor for lighter(); the row for grey 128
    // uses neither.
    setShadedStops(gradient, fill, 0.6, 200);
    QCOMPARE(gradient.stops(), stops);
}

void tst_OutlineShapes::polygonAttributesRoundTrip()
{
    ShapePolygon diamond;
    diamond.setName(QStringLiteral("diamond"));
    // Points are given for a figure of size 1 around the origin, so 0.5 is the edge and becomes 50
    // at a size of 100.
    diamond.setPoints(Vec2DList(QStringLiteral("0,0.5 0.5,0 0,-0.5 -0.5,0")));
    const QStringList list = diamond.attributes();
    QCOMPARE(list.at(list.size() - 2), QStringLiteral("points"));
    ShapePolygon copy;
    copy.setAttributes(list);
    QCOMPARE(copy.points(), diamond.points());
    QCOMPARE(copy.name(), QStringLiteral("diamond"));
    QVERIFY(copy.isEqual(&diamond));
    // One corner fewer is enough to make the polygons differ, with the same name.
    copy.setPoints(Vec2DList(QStringLiteral("0,0.5 0.5,0 0,-0.5")));
    QVERIFY(!copy.isEqual(&diamond));
}

void tst_OutlineShapes::polygonCrossingNearestOutside()
{
    ShapePolygon diamond;
    diamond.setPoints(Vec2DList(QStringLiteral("0,0.5 0.5,0 0,-0.5 -0.5,0")));
    ShapeDrawData d;
    d.setSize(QSizeF(100, 100));
    d.setShapeSize(QSizeF(100, 100));
    QPointF out;
    QVERIFY(diamond.intersectBorder(QPointF(-300, 0), QPointF(0, 0), QPointF(0, 0), 1.0, &d, out));
    // The line meets the diamond exactly in a corner, where two edges touch, and must still give
    // that one point.
    QVERIFY(ShapeTests::nearPoint(out, QPointF(-50, 0)));
    QVERIFY(diamond.intersectBorder(QPointF(300, 300), QPointF(0, 0), QPointF(0, 0), 1.0, &d, out));
    // The edge between (50, 0) and (0, 50) is x + y = 50, which the diagonal meets at (25, 25).
    QVERIFY(ShapeTests::nearPoint(out, QPointF(25, 25)));
}

void tst_OutlineShapes::polySurfaceAttributes()
{
    ShapePolySurface figure;
    figure.addSurface(Vec2DList(QStringLiteral("0,0 0.5,0 0.5,0.5")), 100);
    figure.addSurface(Vec2DList(QStringLiteral("0,0 -0.5,0 -0.5,-0.5")), 150);
    figure.setSilhouette(Vec2DList(QStringLiteral("-0.5,-0.5 0.5,-0.5 0.5,0.5 -0.5,0.5")));
    ShapePolySurface copy;
    copy.setAttributes(figure.attributes());
    QCOMPARE(copy.surfaces().size(), 2);
    // Surfaces and darkness values belong together by position, so their order has to survive the
    // round trip.
    QCOMPARE(copy.darkness(), (QVector<int>{100, 150}));
    QCOMPARE(copy.silhouette(), figure.silhouette());
    QVERIFY(copy.isEqual(&figure));
    // Reading a list again replaces what was there.
    copy.setAttributes(figure.attributes());
    // If the second reading added to the first, there would be 4 surfaces.
    QCOMPARE(copy.surfaces().size(), 2);
}

void tst_OutlineShapes::polySurfaceNormalize()
{
    ShapePolySurface figure;
    figure.setSilhouette(Vec2DList(QStringLiteral("0,0 2,0 2,1 0,1")));
    figure.addSurface(Vec2DList(QStringLiteral("0,0 2,1")), 100);
    figure.normalize();
    // The silhouette is 2 x 1 with its middle at (1, 0.5). It is moved to the origin and divided
    // by the longer side, 2, which keeps its proportions: x runs from -0.5 to 0.5, y from -0.25 to
    // 0.25.
    QCOMPARE(figure.silhouette().boundingRectF(), QRectF(QPointF(-0.5, -0.25), QPointF(0.5, 0.25)));
    // Surfaces go through the same step as the silhouette, or they would no longer fit it: (2, 1)
    // becomes ((2 - 1) / 2, (1 - 0.5) / 2) = (0.5, 0.25).
    const Vec2D end = figure.surfaces().first().point(1);
    QCOMPARE(end.x, 0.5);
    QCOMPARE(end.y, 0.25);

    ShapePolySurface inside;
    inside.setSilhouette(Vec2DList(QStringLiteral("0,0 0.4,0 0.4,0.4")));
    inside.normalize();
    // A silhouette that already lies within -0.5 to 0.5 is neither centred nor enlarged. Otherwise
    // this x of 0.4 would have become 0.5.
    QCOMPARE(inside.silhouette().point(1).x, 0.4);
}

TW_TEST_MAIN(tst_OutlineShapes)
#include "tst_outlineshapes.moc"
