#include "mapview/manager/MapStyleIcons.h"

#include "core/Enums.h"
#include "framework/icons/SVGIconDatabase.h"
#include "shapes/base/SwatchPixmaps.h"

#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

namespace Orvan {
namespace MMView {

namespace {

QPixmap clearSquare(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// An arrow head pointing at the tip, coming along the line from the back, drawn the way the
// map's links draw theirs: an open V, a notched arrow or a closed triangle.
void drawArrowHead(QPainter &painter, const QPointF &tip, const QPointF &back, double size, int style)
{
    QLineF axis(tip, back);
    axis.setLength(size);
    const QPointF base = axis.p2();
    QLineF wing = axis.normalVector();
    wing.setLength(size / 2);
    const QPointF offset = wing.p2() - wing.p1();
    const QPointF left = base + offset;
    const QPointF right = base - offset;
    QLineF notchLine(tip, back);
    notchLine.setLength(size * 0.6);
    switch (style) {
    case Global::Enums::ArrowStyleOutline:
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygonF(QVector<QPointF>{left, tip, right}));
        break;
    case Global::Enums::ArrowStyleFilled:
        painter.setBrush(Qt::black);
        painter.drawPolygon(QPolygonF(QVector<QPointF>{left, tip, right, notchLine.p2()}));
        break;
    case Global::Enums::ArrowStyleTriangle:
        painter.setBrush(Qt::black);
        painter.drawPolygon(QPolygonF(QVector<QPointF>{left, tip, right}));
        break;
    default:
        break;
    }
}

} // namespace

int selectorIconSide()
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    return icons ? icons->iconSize() : 32;
}

QPixmap colorSwatchIcon(int side, const QColor &colour, int heightDivisor)
{
    return ShapeLib::colorBarPixmap(side, colour, heightDivisor);
}

QPixmap linkStyleIcon(int side, int direction, int arrowStyle)
{
    QPixmap pixmap = clearSquare(side);
    if (direction < 0 || arrowStyle < 0)
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const QPointF left(0, side / 2);
    const QPointF right(side, side / 2);
    painter.drawLine(left, right);
    const double size = side / 3;
    if (direction == Global::Enums::DirectionLeftToRight || direction == Global::Enums::DirectionBothWays)
        drawArrowHead(painter, right, left, size, arrowStyle);
    if (direction == Global::Enums::DirectionRightToLeft || direction == Global::Enums::DirectionBothWays)
        drawArrowHead(painter, left, right, size, arrowStyle);
    return pixmap;
}

QPixmap lineWidthIcon(int side, int width)
{
    return ShapeLib::lineWidthPixmap(side, width);
}

} // namespace MMView
} // namespace Orvan
