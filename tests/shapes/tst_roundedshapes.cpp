/*
 * Checks five rounded shapes, which the tests create by number through one helper so that data
 * rows and loops can pick them. Fixed answers such as names and ratios are compared from a table,
 * border crossings with values worked out from the corner circles, and rounding by looking at
 * single pixels of a painted image. The shared function for gradient stops and the path of the
 * rounded rectangle are tested on their own.
 */
#include "shapes/base/ShapeDrawData.h"
#include "shapes/outlines/OutlinePainting.h"
#include "shapes/outlines/ShapeRounded.h"
#include "tests/shapes/ShapeTestHelpers.h"
#include "tests/support/TestRegistry.h"

#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QTest>

#include <cmath>
#include <memory>

using namespace Orvan::ShapeLib;

// A slot ending in _data fills the table for the slot of the same name, which then runs once for
// each row.
class tst_RoundedShapes : public QObject
{
    Q_OBJECT

private slots:
    void constantAnswers_data();
    void constantAnswers();
    void roundedSquareCrossing_data();
    void roundedSquareCrossing();
    void gradientStopsLightenBy120();
    void cornersAreRounded();
    void roundedRectanglePath();
};

namespace {

// The numbers are those used in the table of constant answers and in the painting loop. The caller
// owns the new shape; a number outside 0 to 3 gives the cube.
Shape *roundedShapeOf(int index)
{
    switch (index) {
    case 0: return new ShapeRoundedSquare;
    case 1: return new ShapeRoundedSquareGradient;
    case 2: return new ShapeRoundedRect;
    case 3: return new ShapeRoundedBox;
    default: return new ShapeRoundedCube;
    }
}

} // namespace

void tst_RoundedShapes::constantAnswers_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("fixed");
    // The streamed values must have exactly the column's type, hence 1.0 for a ratio and not 1.
    QTest::addColumn<int>("octagonPoints");
    QTest::newRow("rounded square") << 0 << "ShapeRoundedSquare" << "roundedsquare" << 1.0 << true << 9;
    QTest::newRow("with gradient") << 1 << "ShapeRoundedSquareGradient" << "roundedsquaregradient" << 1.0 << true
                                   << 9;
    // The type name is a text of its own and need not match the C++ class, which is
    // ShapeRoundedRect here.
    QTest::newRow("rounded rectangle") << 2 << "ShapeRoundedRectangle" << "roundedrectangle" << 2.0 << false << 9;
    // The one shape in the table whose outline polygon has five points; the others have nine.
    QTest::newRow("rounded box") << 3 << "ShapeRoundedBox" << "roundedbox" << 2.0 << false << 5;
    QTest::newRow("rounded cube") << 4 << "ShapeRoundedCube" << "roundedcube" << 1.0 << true << 9;
}

void tst_RoundedShapes::constantAnswers()
{
    QFETCH(int, index);
    QFETCH(QString, typeName);
    QFETCH(QString, name);
    QFETCH(double, ratio);
    QFETCH(bool, fixed);
    QFETCH(int, octagonPoints);
    const std::unique_ptr<Shape> shape(roundedShapeOf(index));
    QCOMPARE(shape->typeName(), typeName);
    QCOMPARE(shape->name(), name);
    QCOMPARE(shape->aspectRatio(nullptr), ratio);
    QCOMPARE(shape->hasFixedAspectRatio(), fixed);
    ShapeDrawData d;
    d.setShapeSize(QSizeF(100, 100));
    d.setSize(QSizeF(100, 100));
    QCOMPARE(shape->outlinePolygon(QPointF(0, 0), 1.0, &d).size(), octagonPoints);
    const std::unique_ptr<Shape> copy(shape->clone());
    QCOMPARE(copy->typeName(), typeName);
    // The copy is compared through the base class, so each shape's clone() has to create its own
    // type, as the type name above confirms.
    QVERIFY(copy->isEqual(shape.get()));
}

void tst_RoundedShapes::roundedSquareCrossing_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("expected");
    // Width 100: corner circles of radius 25 around (±25, ±25).
    const double arc = 25 + 25 / std::sqrt(2.0);
    // The line to the centre follows the diagonal and meets the corner circle at 25 + 25 / 1.414,
    // about 42.68 on both axes. A square with sharp corners would give 50.
    QTest::newRow("diagonal ends on the corner arc") << QPointF(300, 300) << QPointF(arc, arc);
    // At height 0 the line passes between the corner circles, which begin at 25 above and below,
    // so it ends on the straight edge at half the width.
    QTest::newRow("horizontal ends on the edge") << QPointF(300, 0) << QPointF(50, 0);
    QTest::newRow("other corner") << QPointF(-300, 300) << QPointF(-arc, arc);
}

void tst_RoundedShapes::roundedSquareCrossing()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, expected);
    ShapeRoundedSquare square;
    ShapeDrawData d;
    d.setShapeSize(QSizeF(100, 100));
    QPointF out;
    QVERIFY(square.intersectBorder(from, QPointF(0, 0), QPointF(0, 0), 1.0, &d, out));
    // The arc crossing is computed with roots, so the point is compared within a tolerance.
    QVERIFY2(ShapeTests::nearPoint(out, expected, 1e-6), qPrintable(QStringLiteral("%1,%2").arg(out.x()).arg(out.y())));
}

void tst_RoundedShapes::gradientStopsLightenBy120()
{
    QRadialGradient gradient;
    const QColor red(255, 0, 0);
    setShadedStops(gradient, red, 0.6, 120);
    // Pure red cannot get any brighter, so lighter(120) takes the excess from the saturation and
    // gives (255, 51, 51). Comparing the whole list also shows that no stop is added after 0.6.
    QCOMPARE(gradient.stops(), (QGradientStops{{0, red.lighter(120)}, {0.6, red}}));
}

void tst_RoundedShapes::cornersAreRounded()
{
    // In a 256 box the rounded square's corner radius is 64: the very corner stays empty,
    // a point well inside the corner arc is filled.
    for (int index : {0, 3, 4}) {
        const std::unique_ptr<Shape> shape(roundedShapeOf(index));
        QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Pen and brush are set on the painter before the shape is painted; the blue looked for
        // below is this brush.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(Qt::blue));
        ShapeDrawData d;
        d.setShapeOffset(QPointF(128, 128));
        shape->paintShape(&painter, QSizeF(256, 256), &d, 1.0, false, false, false, false, 1.0);
        painter.end();
        // The box is half as high as it is wide and starts at row 64, so its corner is tested at
        // row 66 instead of 2.
        QCOMPARE(qAlpha(image.pixel(2, index == 3 ? 66 : 2)), 0);
        QCOMPARE(QColor(image.pixel(128, 128)), QColor(Qt::blue));
        // For the square the corner circle's centre is (64, 64). The point (30, 30) is about 48
        // away and inside the radius of 64, while (2, 2) is about 88 away.
        QCOMPARE(QColor(image.pixel(30, index == 3 ? 90 : 30)), QColor(Qt::blue));
    }
}

void tst_RoundedShapes::roundedRectanglePath()
{
    ShapeRoundedRect rounded;
    const QPainterPath path = rounded.outlinePath(QRectF(0, 0, 200, 100));
    QVERIFY(path.contains(QPointF(100, 50)));
    // The corner is cut off, while the point at the same distance from the left edge but at half
    // height is inside, so the path still reaches the sides of the rectangle.
    QVERIFY(!path.contains(QPointF(2, 2)));
    QVERIFY(path.contains(QPointF(2, 50)));
}

TW_TEST_MAIN(tst_RoundedShapes)
#include "tst_roundedshapes.moc"
