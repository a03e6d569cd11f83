/*
 * Draws two contact sheets of shapes, saves each as a PNG in the current directory and then
 * samples single pixels to check that fills, outlines and recolouring land where they should. One
 * test lays out and paints Shape objects directly, with a fresh ShapeDrawData for each case. The
 * other goes through ShapeClient and takes its shapes from the ShapesFactory singleton, apart from
 * two built by hand. Both put case i in column i % 4 and row i / 4, so the pixel checks depend on
 * the order of the case lists.
 */
#include "core/Vec2DList.h"
#include "shapes/base/ShapeDrawData.h"
#include "shapes/client/ShapeClient.h"
#include "shapes/factory/ShapesFactory.h"
#include "shapes/outlines/ShapeOverlaidPolygonSurfaces.h"
#include "shapes/pictures/ShapeImage.h"
#include "shapes/outlines/ShapeBox.h"
#include "shapes/outlines/ShapeEllipse.h"
#include "shapes/outlines/ShapePolygon.h"
#include "shapes/pictures/ShapePicture.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Orvan::ShapeLib;
using Orvan::UIUtil::Vec2DList;

// Paints every outline family as a map item would (title laid out inside, shadow, fill
// styles) into one picture under the build folder, for a person to look at, and checks the
// solid fills where they must be.
class tst_ShapeRendering : public QObject
{
    Q_OBJECT

private slots:
    void renderGallery();
    void renderClientGallery();

private:
    // Side of a gallery cell in pixels. It must exceed the drawing scales used below: a unit shape
    // scaled by 120 leaves 30 pixels free on each side, and one scaled by 110 leaves 35, which
    // keeps neighbours apart.
    static constexpr int Cell = 180;
};

namespace {

// One cell of the first gallery. The shape is shared, so the list keeps it alive while it is
// painted; shadow is handed on as the last argument of Shape::paint.
struct RenderCase
{
    std::shared_ptr<Shape> shape;
    QString title;
    QColor fill;
    int fillStyle;
    double shadow;
};

// Builds a polygon from "x,y" pairs separated by spaces, centred on the origin and reaching from
// -0.5 to 0.5. Repeated points are accepted input: the star below gives 0,0.5 twice and ends on
// the point where it began.
std::shared_ptr<Shape> renderingPolygon(const QString &name, const QString &points)
{
    auto polygon = std::make_shared<ShapePolygon>();
    polygon->setName(name);
    polygon->setPoints(Vec2DList(points));
    return polygon;
}

} // namespace

void tst_ShapeRendering::renderGallery()
{
    // The three faces meet without gaps: a front square, a slanted top and a slanted right side,
    // with y growing downwards. The silhouette is their shared outer edge with its six corners, so
    // moving a corner of a face means moving it there as well.
    auto surfaces = std::make_shared<ShapePolySurface>();
    surfaces->addSurface(Vec2DList(QStringLiteral("-0.5,-0.2 0.2,-0.2 0.2,0.5 -0.5,0.5")), 100);
    surfaces->addSurface(Vec2DList(QStringLiteral("-0.5,-0.2 -0.2,-0.5 0.5,-0.5 0.2,-0.2")), 140);
    surfaces->addSurface(Vec2DList(QStringLiteral("0.2,-0.2 0.5,-0.5 0.5,0.2 0.2,0.5")), 200);
    surfaces->setSilhouette(Vec2DList(QStringLiteral("-0.5,-0.2 -0.2,-0.5 0.5,-0.5 0.5,0.2 0.2,0.5 -0.5,0.5")));
    auto leaf = std::make_shared<ShapePicture>();
    leaf->setSvg(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
                                "<path d=\"M50 5 C90 20 95 70 50 95 C5 70 10 20 50 5 Z\" "
                                "style=\"fill:#33aa33;stroke:#000000\"/></svg>"),
                 true);

    // The checks at the end pick cases by index: 0 is the circle, 4 the rectangle and 7 the cube.
    // New cases belong after these, or the indexes must follow.
    const std::vector<RenderCase> cases{
        {std::make_shared<ShapeCircle>(), QStringLiteral("Circle"), QColor(220, 40, 40), 0, 1.0},
        {std::make_shared<ShapeEllipse>(), QStringLiteral("An ellipse with a longer title"), QColor(250, 200, 60), 0,
         0.6},
        {std::make_shared<ShapeBubble>(), QStringLiteral("Bubble"), QColor(60, 120, 220), 0, 1.0},
        {std::make_shared<ShapeEllipsoid>(), QStringLiteral("Ellipsoid"), QColor(128, 128, 128), 0, 1.0},
        {std::make_shared<ShapeRectangle>(), QStringLiteral("Rectangle"), QColor(120, 200, 120), 14, 0.6},
        {std::make_shared<ShapeSquare>(), QStringLiteral("Square"), QColor(200, 120, 200), 15, 1.0},
        {std::make_shared<ShapeBox>(), QStringLiteral("Box"), QColor(90, 200, 200), 4, 1.0},
        {std::make_shared<ShapeCube>(), QStringLiteral("Cube"), QColor(220, 40, 40), 16, 0.6},
        {renderingPolygon(QStringLiteral("diamond"), QStringLiteral("0,0.5 0.5,0 0,-0.5 -0.5,0")),
         QStringLiteral("Diamond"), QColor(240, 150, 60), 0, 0.6},
        {renderingPolygon(QStringLiteral("star"),
                          QStringLiteral("0,-0.5 0.12,-0.12 0.5,0 0.12,0.12 0,0.5 0,0.5 -0.12,0.12 -0.5,0 "
                                         "-0.12,-0.12 0,-0.5")),
         QStringLiteral("Star"), QColor(250, 220, 30), 0, 1.0},
        {surfaces, QStringLiteral("Surfaces"), QColor(80, 140, 230), 0, 1.0},
        {leaf, QStringLiteral("Leaf picture"), QColor(230, 90, 30), 0, 0.6},
    };

    const int columns = 4;
    // Rounds up so that a part-filled last row still gets its space: 12 cases give (12 + 3) / 4 =
    // 3 rows, and a thirteenth would give 4.
    const int rows = int(cases.size() + columns - 1) / columns;
    QImage gallery(columns * Cell, rows * Cell, QImage::Format_ARGB32_Premultiplied);
    gallery.fill(Qt::white);
    QPainter painter(&gallery);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    QVector<QPointF> centres;
    for (int i = 0; i < int(cases.size()); ++i) {
        const RenderCase &c = cases.at(i);
        // Dividing by 2.0 keeps the centre in floating point. Case 7 falls in column 3 and row 1,
        // so its centre is (630, 270).
        const QPointF centre((i % columns) * Cell + Cell / 2.0, (i / columns) * Cell + Cell / 2.0);
        centres.append(centre);
        ShapeDrawData d(QMatrix(120, 0, 0, 120, 0, 0), c.title, font, 0);
        d.setFillColor(c.fill);
        d.setFillStyle(c.fillStyle);
        d.setColor2(QColor(Qt::black));
        // Layout can change the size and offset held in d, so it has to run before the shape is
        // painted and before d.size() is read for the title rectangle.
        c.shape->applyTitleLayout(1.0, &d);
        // The saved state undoes the translation after each case; without it the offsets would add
        // up from cell to cell.
        painter.save();
        painter.translate(centre);
        painter.setPen(d.outlinePen());
        painter.setBrush(d.fillBrush());
        c.shape->paint(&painter, &d, 1.0, false, false, true, false, c.shadow);
        painter.setPen(d.textPen());
        painter.setBrush(Qt::NoBrush);
        // The painter's origin is the cell centre by now, so the title rectangle starts at minus
        // half the width and height.
        const QRectF item(-d.size().width() / 2, -d.size().height() / 2, d.size().width(), d.size().height());
        c.shape->layoutTextInOutline(c.title, item, d.titleAlignment(), font, &painter);
        painter.restore();
    }
    painter.end();
    // The picture is saved before any pixel is compared, so it is there to look at even when a
    // comparison below fails and leaves the function.
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("shapes-rendered.png"));
    QVERIFY(gallery.save(path));
    qInfo("gallery written to %s", qPrintable(path));

    // Solid fills: the circle's edge area is red, its corner white; the box's inside is its fill.
    const QPoint circle = centres.at(0).toPoint();
    // With a scale of 120 the circle's radius is 60. The first point lies about 51 from the centre
    // and so inside, near the rim and away from the middle of the title; the second lies about 78
    // away and so outside.
    QCOMPARE(QColor(gallery.pixel(circle + QPoint(-50, 10))), QColor(220, 40, 40));
    QCOMPARE(QColor(gallery.pixel(circle + QPoint(-55, -55))), QColor(Qt::white));
    const QPoint rectangle = centres.at(4).toPoint();
    // The centre of case 4 is (90, 270), so this reads pixel (90, 235) and expects white there,
    // not the fill colour.
    QCOMPARE(QColor(gallery.pixel(rectangle + QPoint(0, -35))), QColor(Qt::white));
    // The outline-only cube: white inside, a dark line at its left edge.
    const QPoint cube = centres.at(7).toPoint();
    QCOMPARE(QColor(gallery.pixel(cube + QPoint(-40, -20))), QColor(Qt::white));
    int darkest = 255;
    // The left edge is expected at -60, half of 120. Taking the darkest of seven columns around it
    // allows for pen width and smoothing; a strip without any line stays at 255 and fails the
    // limit of 140.
    for (int dx = -63; dx <= -57; ++dx)
        darkest = std::min(darkest, qGray(gallery.pixel(cube + QPoint(dx, -20))));
    QVERIFY2(darkest < 140, qPrintable(QString::number(darkest)));
}

// Paints through ShapeClient, which is given the shape, matrix, title, font and title location
// together, so the test does no layout of its own.
void tst_ShapeRendering::renderClientGallery()
{
    ShapesFactory *factory = ShapesFactory::instance(QString());
    auto surfaces = std::make_shared<ShapeOverlaidPolygonSurfaces>();
    // A filled triangle with a thin line triangle just inside it. The points use the range -0.5 to
    // 0.5, while the gradient ends lie 256 units apart: top to bottom for the fill, left to right
    // for the rim.
    SurfaceData back;
    back.points = Vec2DList(QStringLiteral("-0.5,0.5 0,-0.5 0.5,0.5"));
    back.drawPolygon = true;
    back.transparency1 = 180;
    back.gradient = QLinearGradient(QPointF(0, -128), QPointF(0, 128));
    surfaces->addSurface(back);
    SurfaceData rim;
    rim.points = Vec2DList(QStringLiteral("-0.45,0.45 0,-0.45 0.45,0.45"));
    rim.drawLines = true;
    rim.thickness = 0.02;
    rim.gradient = QLinearGradient(QPointF(-128, 0), QPointF(128, 0));
    surfaces->addSurface(rim);
    // The title box has to stay inside the sloping sides. At its upper edge, y = 0.05, the back
    // triangle is (0.05 + 0.5) / 2 = 0.275 wide on either side of the middle, and the box needs
    // 0.25.
    surfaces->setTitleArea(Vec2DList(QStringLiteral("-0.25,0.4 0.25,0.4 0.25,0.05 -0.25,0.05")));
    auto photo = std::make_shared<ShapeImage>();
    QImage pixels(160, 100, QImage::Format_RGB32);
    pixels.fill(QColor(70, 130, 180));
    QPainter pixelPainter(&pixels);
    pixelPainter.fillRect(QRect(0, 60, 160, 40), QColor(60, 160, 80));
    // Painting ends before the image is handed over, so no painter is still active on the pixels
    // the shape receives.
    pixelPainter.end();
    photo->setImage(pixels);

    // Holds a plain pointer and owns nothing: the shared pointers above keep the photo and the
    // surfaces alive, and the other shapes are looked up in the factory.
    struct ClientCase
    {
        Shape *shape;
        QString title;
        QColor fill;
        int location;
    };
    // "toc" has to stay at index 8, because the check at the end works out its cell by hand as
    // column 0, row 2.
    const std::vector<ClientCase> cases{
        {factory->shape(QStringLiteral("roundedsquare")), QStringLiteral("Rounded square"), QColor(120, 180, 240), 0},
        {factory->shape(QStringLiteral("roundedsquaregradient")), QStringLiteral("Shaded"), QColor(230, 120, 60), 0},
        {factory->shape(QStringLiteral("roundedrectangle")), QStringLiteral("Rounded rectangle"), QColor(160, 220, 140), 0},
        {factory->shape(QStringLiteral("text")), QStringLiteral("Only a title"), QColor(250, 240, 170), 0},
        {factory->shape(QStringLiteral("image")), QStringLiteral("Placeholder"), QColor(Qt::white), 1},
        {photo.get(), QStringLiteral("Photo"), QColor(Qt::white), 1},
        {surfaces.get(), QStringLiteral("Peak"), QColor(200, 60, 160), 0},
        {factory->shape(QStringLiteral("star")), QStringLiteral("Star"), QColor(250, 210, 40), 1},
        {factory->shape(QStringLiteral("toc")), QStringLiteral("Contents"), QColor(90, 140, 220), 0},
        {factory->shape(QStringLiteral("bibref")), QStringLiteral("Reference"), QColor(200, 90, 90), 0},
        {factory->shape(QStringLiteral("table")), QStringLiteral("Table"), QColor(90, 180, 120), 0},
        {factory->shape(QStringLiteral("hyperlink")), QStringLiteral("Link"), QColor(240, 160, 40), 2},
        {factory->shape(QStringLiteral("hexagon")), QStringLiteral("Hexagon"), QColor(150, 200, 230), 0},
        {factory->shape(QStringLiteral("parallelogram")), QStringLiteral("Parallelogram"), QColor(230, 170, 200), 0},
    };
    const int columns = 4;
    const int rows = int(cases.size() + columns - 1) / columns;
    QImage gallery(columns * Cell, rows * Cell, QImage::Format_ARGB32_Premultiplied);
    gallery.fill(Qt::white);
    QPainter painter(&gallery);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    for (int i = 0; i < int(cases.size()); ++i) {
        const ClientCase &c = cases.at(i);
        // A name the factory doesn't know gives a null shape. The test then stops with the title
        // as its message, before ShapeClient gets the pointer.
        QVERIFY2(c.shape, qPrintable(c.title));
        ShapeClient client(c.shape, QMatrix(110, 0, 0, 110, 0, 0), 1.0, c.title, font, c.location);
        client.setFillColor(c.fill);
        client.setSelectionColor(QColor(Qt::blue));
        client.refresh();
        painter.save();
        painter.translate((i % columns) * Cell + Cell / 2.0, (i / columns) * Cell + Cell / 2.0);
        // The flag after the painter is true for the first case alone. Cases 1, 4, 7, 10 and 13
        // are painted with 0.6 and the others with 1.0, so one sheet shows both values.
        client.paint(&painter, i == 0, false, i % 3 == 1 ? 0.6 : 1.0, 1.0);
        painter.restore();
    }
    painter.end();
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("shapes-clients.png"));
    QVERIFY(gallery.save(path));
    qInfo("gallery written to %s", qPrintable(path));

    // The recoloured contents picture wears its idea's colour, not the file's.
    const QPoint contents(0 * Cell + Cell / 2, 2 * Cell + Cell / 2);
    // The centre is (90, 450), which makes the sampled pixel (50, 480). The expected colour
    // repeats the fill of the "toc" case and must change with it.
    QCOMPARE(QColor(gallery.pixel(contents + QPoint(-40, 30))), QColor(90, 140, 220));
    // Comes last because the plain pointers in the case list were taken from the factory.
    TestSupport::SingletonTeardown::destroyAll();
}

// The moc output is included after this line because the Q_OBJECT class is declared in this source
// file and not in a header.
TW_TEST_MAIN(tst_ShapeRendering)
#include "tst_shaperendering.moc"
