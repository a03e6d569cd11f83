/*
 * Draws the small square pictures that stand for a fill, a bar of colour, a line width and a
 * shape. Each function starts from a cleared pixmap, and a negative style or width, a null shape
 * or a null image returns it still blank.
 */
#include "shapes/base/SwatchPixmaps.h"

#include "shapes/base/Shape.h"
#include "shapes/base/ShapeDrawData.h"

#include <QBrush>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace Orvan {
namespace ShapeLib {

namespace {

QPixmap clearPixmap(int side)
{
    // A side of 0 or less would give a null pixmap, which cannot be painted on. A new pixmap's
    // pixels are undefined until filled.
    QPixmap pixmap(std::max(side, 1), std::max(side, 1));
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QPixmap colorSwatchPixmap(int side, int fillStyle, const QColor &colour)
{
    QPixmap pixmap = clearPixmap(side);
    if (fillStyle < 0)
        return pixmap;
    ShapeDrawData d;
    d.setFillStyle(fillStyle);
    d.setFillColor(colour);
    d.setSize(QSizeF(2 * side, 2 * side));
    QPainter painter(&pixmap);
    painter.setBrush(d.fillBrush());
    painter.setPen(QPen(Qt::black));
    painter.drawRect(QRectF(QPointF(side / 4, side / 2 - side / 4), QPointF(3 * side / 4, side / 2 + side / 4)));
    return pixmap;
}

QPixmap colorBarPixmap(int side, const QColor &colour, int divisor)
{
    QPixmap pixmap = clearPixmap(side);
    // Side 16 and divisor 2 give t = 2, a bar from y 6 to 10; divisor 0 gives a bar without
    // height.
    const int t = divisor != 0 ? side / (4 * divisor) : 0;
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(colour, Qt::SolidPattern));
    painter.drawRect(QRectF(QPointF(side / 4, side / 2 - t), QPointF(3 * side / 4, side / 2 + t)));
    return pixmap;
}

QPixmap lineWidthPixmap(int side, int width)
{
    QPixmap pixmap = clearPixmap(side);
    if (width < 0)
        return pixmap;
    QPainter painter(&pixmap);
    painter.setPen(QPen(QBrush(Qt::black), std::min(width, side), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(QPoint(0, side / 2), QPoint(3 * side / 4, side / 2));
    return pixmap;
}

QPixmap shapeIconPixmap(int side, const Shape *shape, const QColor &colour)
{
    QPixmap pixmap = clearPixmap(side);
    if (!shape)
        return pixmap;
    ShapeDrawData d;
    d.setFillColor(colour);
    d.setColor2(QColor(Qt::white));
    d.setSize(QSizeF(8 * side, 8 * side));
    d.setShapeSize(QSizeF(8 * side, 8 * side));
    d.setFillStyle(0);
    const QImage image = shape->renderImage(d);
    if (image.isNull())
        return pixmap;
    // For side 20 the picture is scaled to 16 and stands 2 from the left and top. Expanding makes
    // its shorter side 16; a longer one runs on and is clipped by the pixmap.
    const int target = int(0.8 * side);
    const QImage scaled =
        image.scaled(target, target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPainter painter(&pixmap);
    painter.drawImage(QPointF(0.1 * side, 0.1 * side), scaled);
    return pixmap;
}

} // namespace ShapeLib
} // namespace Orvan
