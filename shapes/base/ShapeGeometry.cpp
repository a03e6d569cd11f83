/*
 * Geometry that shapes share: boxes around a centre, squashed shadows, unit polygons fitted to a
 * shape's size, and the points where a line meets a border. Both border functions take the origin
 * and the shape offset off the line's ends, map them through the matrix, intersect there and map
 * the hit back. Nothing is kept between calls.
 */
#include "shapes/base/ShapeGeometry.h"

#include "core/Vec2DGeometry.h"
#include "shapes/base/ShapeDrawData.h"

#include <QBrush>
#include <QPainter>

#include <cmath>

namespace Orvan {
namespace ShapeLib {

QRectF centredRect(const QPointF &centre, const QSizeF &size)
{
    // A width of 101.7 becomes 101, then 50, so the box is 100 wide and still lies evenly about
    // the centre.
    const int halfWidth = int(size.width()) / 2;
    const int halfHeight = int(size.height()) / 2;
    return QRectF(QPointF(centre.x() - halfWidth, centre.y() - halfHeight),
                  QPointF(centre.x() + halfWidth, centre.y() + halfHeight));
}

QTransform shadowTransform(const QSizeF &size, double f)
{
    QTransform transform;
    // For a box centred on the origin, with height 100 and f 0.6, the shift is 20: the bottom goes
    // from 50 to 30 + 20 = 50, the top from -50 to -10.
    transform.translate(0, size.height() * 0.5 * (1 - f));
    transform.scale(1, f);
    return transform;
}

void paintOutlineShadow(QPainter *painter, const QMatrix &matrix, const QSizeF &referenceSize, double shadow,
                        const std::function<void(QPainter *)> &draw)
{
    const double sx = std::sqrt(matrix.m11() * matrix.m11() + matrix.m21() * matrix.m21());
    const double sy = std::sqrt(matrix.m12() * matrix.m12() + matrix.m22() * matrix.m22());
    // A matrix that collapses an axis has no shadow to draw (and no reciprocal to scale back by).
    if (sx == 0 || sy == 0)
        return;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(Qt::darkGray, Qt::SolidPattern));
    painter->setOpacity(0.5);
    // Qt applies the last of these first: a drawn point goes through the matrix, is divided by the
    // scales, squashed, then scaled up again.
    painter->scale(sx, sy);
    painter->setTransform(shadowTransform(referenceSize, shadow), true);
    painter->scale(1 / sx, 1 / sy);
    painter->setWorldTransform(QTransform(matrix), true);
    draw(painter);
    painter->restore();
}

QPolygonF mapUnitPolygon(const QPolygonF &unitPoints, const QPointF &centre, const ShapeDrawData &d)
{
    const QMatrix m = d.matrix();
    const QPointF ex = m.map(QPointF(1, 0));
    const QPointF ey = m.map(QPointF(0, 1));
    const double sx = ex.manhattanLength();
    const double sy = ey.manhattanLength();
    const QSizeF s = d.shapeSize();
    const QPointF shift = centre + d.shapeOffset();
    QPolygonF result;
    result.reserve(unitPoints.size());
    if (sx == 0 || sy == 0)
        return result;
    // Under a plain scale of 3, a unit x of 0.5 is divided by 3 and mapped back to 0.5; a width of
    // 200 makes it 100.
    for (const QPointF &p : unitPoints) {
        const QPointF q = m.map(QPointF(p.x() / sx, p.y() / sy));
        result.append(QPointF(q.x() * s.width(), q.y() * s.height()) + shift);
    }
    return result;
}

bool ellipseBorderCrossing(const QPointF &a, const QPointF &b, const QPointF &origin, const ShapeDrawData &d,
                           QPointF &out)
{
    const QMatrix m = d.matrix();
    const QPointF o = d.shapeOffset();
    const QPointF pa = m.map(a - origin - o);
    const QPointF pb = m.map(b - origin - o);
    const double w = std::trunc(d.shapeSize().width() * m.m11());
    const double h = std::trunc(d.shapeSize().height() * m.m22());
    QPointF hit;
    if (!UIUtil::intersectEllipseWithSegment(QPointF(0, 0), h, w, pa, pb, hit))
        return false;
    // Written only on a hit; on false the caller's value stays.
    out = d.inverseMatrix().map(hit) + origin + o;
    return true;
}

bool polygonBorderCrossing(const QPolygonF &mappedPolygon, const QPointF &a, const QPointF &b,
                           const QPointF &origin, const ShapeDrawData &d, QPointF &out)
{
    const QMatrix m = d.matrix();
    const QPointF o = d.shapeOffset();
    QPointF hit;
    if (!UIUtil::intersectPolygonWithLine(mappedPolygon, m.map(a - origin - o), m.map(b - origin - o), hit))
        return false;
    out = d.inverseMatrix().map(hit) + origin + o;
    return true;
}

} // namespace ShapeLib
} // namespace Orvan
