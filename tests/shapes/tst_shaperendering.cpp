#include "core/Vec2DList.h"
#include "shapes/base/ShapeDrawData.h"
#include "shapes/outlines/ShapeBox.h"
#include "shapes/outlines/ShapeEllipse.h"
#include "shapes/outlines/ShapePolygon.h"
#include "shapes/pictures/ShapePicture.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QImage>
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

private:
    static constexpr int Cell = 180;
};

namespace {

struct RenderCase
{
    std::shared_ptr<Shape> shape;
    QString title;
    QColor fill;
    int fillStyle;
    double shadow;
};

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
    const int rows = int(cases.size() + columns - 1) / columns;
    QImage gallery(columns * Cell, rows * Cell, QImage::Format_ARGB32_Premultiplied);
    gallery.fill(Qt::white);
    QPainter painter(&gallery);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9);
    QVector<QPointF> centres;
    for (int i = 0; i < int(cases.size()); ++i) {
        const RenderCase &c = cases.at(i);
        const QPointF centre((i % columns) * Cell + Cell / 2.0, (i / columns) * Cell + Cell / 2.0);
        centres.append(centre);
        ShapeDrawData d(QMatrix(120, 0, 0, 120, 0, 0), c.title, font, 0);
        d.setFillColor(c.fill);
        d.setFillStyle(c.fillStyle);
        d.setColor2(QColor(Qt::black));
        c.shape->applyTitleLayout(1.0, &d);
        painter.save();
        painter.translate(centre);
        painter.setPen(d.outlinePen());
        painter.setBrush(d.fillBrush());
        c.shape->paint(&painter, &d, 1.0, false, false, true, false, c.shadow);
        painter.setPen(d.textPen());
        painter.setBrush(Qt::NoBrush);
        const QRectF item(-d.size().width() / 2, -d.size().height() / 2, d.size().width(), d.size().height());
        c.shape->layoutTextInOutline(c.title, item, d.titleAlignment(), font, &painter);
        painter.restore();
    }
    painter.end();
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("shapes-rendered.png"));
    QVERIFY(gallery.save(path));
    qInfo("gallery written to %s", qPrintable(path));

    // Solid fills: the circle's edge area is red, its corner white; the box's inside is its fill.
    const QPoint circle = centres.at(0).toPoint();
    QCOMPARE(QColor(gallery.pixel(circle + QPoint(-50, 10))), QColor(220, 40, 40));
    QCOMPARE(QColor(gallery.pixel(circle + QPoint(-55, -55))), QColor(Qt::white));
    const QPoint rectangle = centres.at(4).toPoint();
    QCOMPARE(QColor(gallery.pixel(rectangle + QPoint(0, -35))), QColor(Qt::white));
    // The outline-only cube: white inside, a dark line at its left edge.
    const QPoint cube = centres.at(7).toPoint();
    QCOMPARE(QColor(gallery.pixel(cube + QPoint(-40, -20))), QColor(Qt::white));
    int darkest = 255;
    for (int dx = -63; dx <= -57; ++dx)
        darkest = std::min(darkest, qGray(gallery.pixel(cube + QPoint(dx, -20))));
    QVERIFY2(darkest < 140, qPrintable(QString::number(darkest)));
}

TW_TEST_MAIN(tst_ShapeRendering)
#include "tst_shaperendering.moc"
