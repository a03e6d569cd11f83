/*
 * Checks a shape that stacks up to three polygon surfaces, from its XML and attribute text to the
 * pixels it paints. One fixture surface feeds the text tests: it is written out, read into a fresh
 * object and compared, so writer and reader have to agree with each other. The painting tests draw
 * into a 256 by 256 image, with the shape offset moved to (128, 128) because surface points are
 * fractions of the size measured from the centre. Each test builds its own shape, so nothing
 * carries over between them.
 */
#include "shapes/base/ShapeDrawData.h"
#include "shapes/outlines/ShapeOverlaidPolygonSurfaces.h"
#include "tests/support/TestRegistry.h"

#include <QDomDocument>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>

#include <cstring>
#include <memory>
#include <new>

using namespace Orvan::ShapeLib;
using Orvan::UIUtil::Vec2DList;

// QtTest runs the private slots as separate tests, in the order of declaration. Because Q_OBJECT
// stands in a source file, the moc output has to be included at the end of it.
class tst_OverlaidSurfaces : public QObject
{
    Q_OBJECT

private slots:
    void readKeepsThreeSurfaces();
    void surfaceTextRoundTrip();
    void attributesRoundTrip();
    void emptyShape();
    void lineWidthFromThickness();
    void transparenciesSetEndStops();
    void surfaceWithoutGradientIsPad();
};

namespace {

// Sets values that a lost field would give away: the spread is not the default pad, the two
// transparencies differ, and the first stop has alpha 100, which the text form does not carry.
SurfaceData surfaceFixture()
{
    SurfaceData surface;
    surface.points = Vec2DList(QStringLiteral("-0.4,-0.4 0.4,-0.4 0.4,0.4 -0.4,0.4"));
    surface.thickness = 0.02;
    surface.transparency1 = 40;
    surface.transparency2 = 10;
    QLinearGradient gradient(QPointF(0, 0), QPointF(1, 1));
    gradient.setColorAt(0, QColor(10, 20, 30, 100));
    gradient.setColorAt(0.5, QColor(200, 100, 0));
    gradient.setColorAt(1, QColor(1, 2, 3));
    gradient.setSpread(QGradient::ReflectSpread);
    surface.gradient = gradient;
    surface.drawLines = true;
    surface.drawPolygon = true;
    return surface;
}

} // namespace

void tst_OverlaidSurfaces::readKeepsThreeSurfaces()
{
    QDomDocument doc;
    // Four SurfaceData elements stand around one foreign element. The foreign one must not use up
    // a place, so the gradient surface is index 2 and the fourth surface falls away.
    QVERIFY(doc.setContent(QStringLiteral(
        "<shapeoverlaidpolygonsurfaces name=\"overlaid polygons\" titlearea=\"-0.2,-0.2 0.2,-0.2 0.2,0.2 \">"
        "<SurfaceData points=\"0,0 0.5,0 0.5,0.5 \" drawpolygon=\"TRUE\"/>"
        "<SurfaceData points=\"0,0 -0.5,0 \" drawlines=\"1\" thickness=\"0.01\"/>"
        "<other/>"
        "<SurfaceData gradientstops=\"0;#ff0000,1;#0000ff\" gradienttype=\"linear\" gradientparams=\"1,1;0,0\"/>"
        "<SurfaceData points=\"0,0 1,1 \"/></shapeoverlaidpolygonsurfaces>")));
    ShapeOverlaidPolygonSurfaces shape;
    shape.readXML(doc.documentElement());
    QCOMPARE(shape.surfaces().size(), 3);
    QCOMPARE(shape.titleArea().count(), 3);
    QVERIFY(shape.surfaces().at(0).drawPolygon);
    QVERIFY(shape.surfaces().at(1).drawLines);
    // Stops come after the type whatever the attribute order.
    const QGradient third = shape.surfaces().at(2).gradient;
    QCOMPARE(third.type(), QGradient::LinearGradient);
    QCOMPARE(third.stops().size(), 2);
    // The surface holds a plain QGradient, so the end point is reached by a cast. That relies on
    // the type check above, which leaves the test if the gradient is not linear. In the params the
    // first pair, 1,1, is the end point and the second the start.
    QCOMPARE(static_cast<const QLinearGradient &>(third).finalStop(), QPointF(1, 1));
    QVERIFY(!shape.outline().isEmpty());
}

void tst_OverlaidSurfaces::surfaceTextRoundTrip()
{
    const SurfaceData surface = surfaceFixture();
    // The text is a single element that can be read back without any document around it.
    const QString text = surface.surfaceXmlText();
    QVERIFY(text.startsWith(QStringLiteral("<SurfaceData")));
    SurfaceData read;
    read.surfaceFromXmlText(text);
    QCOMPARE(read.points.toString(), surface.points.toString());
    QCOMPARE(read.thickness, surface.thickness);
    QCOMPARE(read.transparency1, 40);
    QCOMPARE(read.transparency2, 10);
    QVERIFY(read.drawLines && read.drawPolygon);
    QCOMPARE(read.gradient.type(), QGradient::LinearGradient);
    QCOMPARE(read.gradient.spread(), QGradient::ReflectSpread);
    QCOMPARE(static_cast<const QLinearGradient &>(read.gradient).finalStop(), QPointF(1, 1));
    // Everything but the alpha of the stop colours comes back.
    QCOMPARE(read.gradient.stops().size(), 3);
    QCOMPARE(read.gradient.stops().first().second, QColor(10, 20, 30));
    // The fixture cannot be compared as it is, since its first stop has alpha 100 and the one read
    // back has 255. The copy is made opaque first; stops() returns a copy of the list, so the
    // changed list has to be set again.
    SurfaceData expected = surface;
    QGradientStops opaque = expected.gradient.stops();
    opaque.first().second.setAlpha(255);
    expected.gradient.setStops(opaque);
    QVERIFY(read == expected);

    // Text that breaks off after a complete element still yields what came before the break, here
    // the thickness 0.5.
    SurfaceData broken;
    broken.surfaceFromXmlText(QStringLiteral("<SurfaceData thickness=\"0.5\"/><Surface"));
    QCOMPARE(broken.thickness, 0.5);
}

void tst_OverlaidSurfaces::attributesRoundTrip()
{
    ShapeOverlaidPolygonSurfaces shape;
    // The title area travels in the same flat list of keys and values as the surfaces, so one call
    // to setAttributes restores both.
    shape.setTitleArea(Vec2DList(QStringLiteral("-0.1,-0.1 0.1,0.1 ")));
    shape.addSurface(surfaceFixture());
    ShapeOverlaidPolygonSurfaces copy;
    copy.setAttributes(shape.attributes());
    QCOMPARE(copy.surfaces().size(), 1);
    QCOMPARE(copy.titleArea().toString(), shape.titleArea().toString());
    QVERIFY(!copy.outline().isEmpty());

    // Of two title areas the second holds; more than three surfaces are dropped.
    QStringList list{QStringLiteral("titlearea"), QStringLiteral("0,0 1,1 "), QStringLiteral("titlearea"),
                     QStringLiteral("0,0 2,2 3,3 ")};
    // Four surface pairs bring the list to 12 entries, one surface more than the shape keeps. The
    // copy already holds a surface from the first call and still ends at three.
    for (int i = 0; i < 4; ++i)
        list << QStringLiteral("surface") << surfaceFixture().surfaceXmlText();
    copy.setAttributes(list);
    QCOMPARE(copy.titleArea().count(), 3);
    QCOMPARE(copy.surfaces().size(), 3);

    // clone() hands ownership to the caller, so the pointer goes straight into a unique_ptr.
    const std::unique_ptr<Shape> clone(copy.clone());
    QVERIFY(clone->isEqual(&copy));
}

// A shape without surfaces has to answer each geometric question with an empty result. This
// includes asking for surface 0, which does not exist, and a border crossing, which returns false;
// the out point is then not looked at.
void tst_OverlaidSurfaces::emptyShape()
{
    ShapeOverlaidPolygonSurfaces shape;
    QCOMPARE(shape.name(), QStringLiteral("overlaid polygons"));
    QVERIFY(shape.outline().isEmpty());
    QVERIFY(shape.outlinePath(QRectF(0, 0, 100, 100)).isEmpty());
    QVERIFY(shape.surfacePath(0, QRectF(0, 0, 100, 100)).isEmpty());
    ShapeDrawData d;
    d.setSize(QSizeF(100, 100));
    d.setShapeSize(QSizeF(100, 100));
    QVERIFY(shape.outlinePolygon(QPointF(0, 0), 1.0, &d).isEmpty());
    QPointF out;
    QVERIFY(!shape.intersectBorder(QPointF(300, 0), QPointF(0, 0), QPointF(0, 0), 1.0, &d, out));
}

void tst_OverlaidSurfaces::lineWidthFromThickness()
{
    ShapeOverlaidPolygonSurfaces shape;
    SurfaceData line;
    // A horizontal line through the centre: after the offset it lies on row 128, running from
    // about x = 26 to x = 230, so column 128 crosses it far from both ends.
    line.points = Vec2DList(QStringLiteral("-0.4,0 0.4,0 "));
    line.thickness = 0.02;
    line.drawLines = true;
    line.gradient = QLinearGradient(QPointF(0, 0), QPointF(1, 0));
    shape.addSurface(line);
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    ShapeDrawData d;
    d.setFillColor(QColor(Qt::red));
    d.setShapeOffset(QPointF(128, 128));
    shape.paintShape(&painter, QSizeF(256, 256), &d, 1.0, false, false, false, false, 1.0);
    painter.end();
    // Counts the pure red pixels of one column, which gives the line's width. Rows 100 to 155
    // leave ample room around row 128, and the white background adds nothing to the count.
    int painted = 0;
    for (int y = 100; y < 156; ++y)
        painted += QColor(image.pixel(128, y)) == QColor(Qt::red);
    // 0.02 of the 362.04 diagonal, truncated.
    QCOMPARE(painted, 7);
}

void tst_OverlaidSurfaces::transparenciesSetEndStops()
{
    ShapeOverlaidPolygonSurfaces shape;
    SurfaceData area;
    // The points span -0.5 to 0.5 and so cover the whole image.
    area.points = Vec2DList(QStringLiteral("-0.5,-0.5 0.5,-0.5 0.5,0.5 -0.5,0.5"));
    area.drawPolygon = true;
    // The value acts as alpha: 255 makes the start of the gradient opaque and 0 makes its end
    // invisible.
    area.transparency1 = 255;
    area.transparency2 = 0;
    // The gradient is given in pixels from the centre, so -128 to 128 is the full width of the
    // image.
    area.gradient = QLinearGradient(QPointF(-128, 0), QPointF(128, 0));
    shape.addSurface(area);
    QImage image(256, 256, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ShapeDrawData d;
    d.setFillColor(QColor(0, 0, 255));
    d.setShapeOffset(QPointF(128, 128));
    shape.paintShape(&painter, QSizeF(256, 256), &d, 1.0, false, false, false, false, 1.0);
    painter.end();
    // Alpha falls evenly from 255 to 0 over 256 pixels: about 252 at column 2 and about 2 at
    // column 253. The limits leave room for rounding.
    QVERIFY(qAlpha(image.pixel(2, 128)) > 240);
    QVERIFY(qAlpha(image.pixel(253, 128)) < 15);
}

// Qt's default gradient leaves its spread unset: a surface made where memory held other values
// still starts as pad, and writes it so.
void tst_OverlaidSurfaces::surfaceWithoutGradientIsPad()
{
    alignas(SurfaceData) unsigned char memory[sizeof(SurfaceData)];
    std::memset(memory, 0x41, sizeof memory);
    // Written without parentheses on purpose of the check: SurfaceData() could zero the memory
    // first and hide a member that the constructor leaves unset.
    auto *surface = new (memory) SurfaceData;
    // Results are copied out and the destructor is called by hand before anything is checked,
    // because a failing check returns from the function and would skip the destructor.
    const QGradient::Spread spread = surface->gradient.spread();
    const QString text = surface->surfaceXmlText();
    surface->~SurfaceData();
    QCOMPARE(spread, QGradient::PadSpread);
    QVERIFY2(text.contains(QStringLiteral("gradientspread=\"pad\"")), qPrintable(text));
}

TW_TEST_MAIN(tst_OverlaidSurfaces)
#include "tst_overlaidsurfaces.moc"
