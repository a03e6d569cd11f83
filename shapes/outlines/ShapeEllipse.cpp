/*
 * Paints round shapes and reports their borders and the areas they cover completely. Plain ellipse
 * and circle go through paintOutline, while bubble and ellipsoid share paintShadedEllipse, which
 * does its own painter setup and gradient. The covered areas of the plain kinds come from one
 * helper, fed with the same proportions that are painted. wholeFillRects asks the virtual
 * wholeFillRect first, so a subclass that returns an empty rect there switches off the list too.
 */
#include "shapes/outlines/ShapeEllipse.h"

#include "shapes/base/ShapeActor.h"
#include "shapes/base/ShapeDrawData.h"
#include "shapes/base/ShapeGeometry.h"
#include "shapes/outlines/OutlinePainting.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace Orvan {
namespace ShapeLib {

namespace {

// A 256 by 256 reference becomes 256 by 128, which matches the ellipse's aspect ratio of 2.0.
QSizeF halfHeight(const QSizeF &r)
{
    return QSizeF(r.width(), r.height() * 0.5);
}

// What an ellipse of the given extent fills whole: the rectangle at 0.7 of the extent each
// way, its corners just inside the outline (1/sqrt(2) would touch it), and two bars across
// it with their corners as far in (0.9 and 0.41: 0.9^2 + 0.41^2 < 2 * 0.7^2). The middle alone
// covers under two thirds of the ellipse, with the bars five sixths.
QVector<QRectF> ellipseFillRects(const QSizeF &extent)
{
    // The middle rectangle must stay first, since wholeFillRect takes first(). For an extent of
    // 256 by 256 the sizes are 179.2 by 179.2, 230.4 by 104.96 and 104.96 by 230.4.
    return {centredRect(QPointF(0, 0), extent * 0.7),
            centredRect(QPointF(0, 0), QSizeF(extent.width() * 0.9, extent.height() * 0.41)),
            centredRect(QPointF(0, 0), QSizeF(extent.width() * 0.41, extent.height() * 0.9))};
}

// The bubble and the ellipsoid: a radial light spot up and left, no outline.
void paintShadedEllipse(QPainter *painter, const QSizeF &r, const QSizeF &extent, double radius, double fillStop,
                        const ShapeDrawData *d, bool antialias, double shadow)
{
    // The painter and d are used unchecked from here on, so callers test both before calling.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, antialias);
    painter->translate(d->shapeOffset());
    const QRectF rect = centredRect(QPointF(0, 0), extent);
    // A shadow of exactly 1 means none. The shadow helper gets the matrix as an argument, so this
    // runs before the painter itself takes on that matrix.
    if (shadow != 1)
        paintOutlineShadow(painter, d->matrix(), r, shadow, [&](QPainter *p) { p->drawEllipse(rect); });
    // Combined with the translation already set, so the matrix acts on the shape first and the
    // offset is neither scaled nor turned by it.
    painter->setWorldTransform(QTransform(d->matrix()), true);
    const QPointF spot(-0.25 * extent.width(), -0.25 * extent.height());
    // Centre and focal point are the same, so the rings run evenly around the spot. For a 256 by
    // 256 extent it lies at (-64, -64).
    QRadialGradient gradient(spot, radius, spot);
    setShadedStops(gradient, d->fillColor(), fillStop, 200);
    painter->setBrush(QBrush(gradient));
    painter->setPen(Qt::NoPen);
    painter->drawEllipse(rect);
    painter->restore();
}

} // namespace

// --- ellipse ---

ShapeEllipse::ShapeEllipse(const QUuid &id, ShapeNaming naming)
    : Shape(id, naming)
{
    setNames(QStringLiteral("ellipse"), "Ellipse");
}

QString ShapeEllipse::typeName() const
{
    return QStringLiteral("ShapeEllipse");
}

void ShapeEllipse::accept(ShapeActor &actor)
{
    actor.visit(this);
}

bool ShapeEllipse::isEqual(const Shape *other) const
{
    return isEqualAs<ShapeEllipse>(other);
}

Shape *ShapeEllipse::clone() const
{
    return cloneAs<ShapeEllipse>();
}

bool ShapeEllipse::intersectBorder(const QPointF &a, const QPointF &b, const QPointF &origin, double,
                                   const ShapeDrawData *d, QPointF &out) const
{
    return d && ellipseBorderCrossing(a, b, origin, *d, out);
}

QPolygonF ShapeEllipse::outlinePolygon(const QPointF &centre, double, const ShapeDrawData *d) const
{
    // Circle, bubble and ellipsoid share this twelve-point outline, as none of them overrides the
    // method.
    return d ? mapUnitPolygon(twelvePointEllipse(), centre, *d) : QPolygonF();
}

double ShapeEllipse::aspectRatio(const ShapeDrawData *) const
{
    return 2.0;
}

QPainterPath ShapeEllipse::outlinePath(const QRectF &rect) const
{
    QPainterPath path;
    // The ellipse fills the rect it is given; the proportion is the caller's choice, as no halving
    // happens here.
    path.addEllipse(rect);
    return path;
}

void ShapeEllipse::paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double,
                              bool, bool, bool antialias, bool, double shadow) const
{
    const QRectF rect = centredRect(QPointF(0, 0), halfHeight(referenceSize));
    paintOutline(painter, referenceSize, d, antialias, shadow, true,
                 [&](QPainter *p) { p->drawEllipse(rect); });
}

// --- circle ---

ShapeCircle::ShapeCircle(const QUuid &id, ShapeNaming naming)
    : ShapeEllipse(id, naming)
{
    setNames(QStringLiteral("circle"), "Circle");
}

QString ShapeCircle::typeName() const
{
    return QStringLiteral("ShapeCircle");
}

void ShapeCircle::accept(ShapeActor &actor)
{
    actor.visit(this);
}

bool ShapeCircle::isEqual(const Shape *other) const
{
    return isEqualAs<ShapeCircle>(other);
}

Shape *ShapeCircle::clone() const
{
    return cloneAs<ShapeCircle>();
}

bool ShapeCircle::hasFixedAspectRatio() const
{
    return true;
}

double ShapeCircle::aspectRatio(const ShapeDrawData *) const
{
    return 1.0;
}

void ShapeCircle::paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double,
                             bool, bool, bool antialias, bool, double shadow) const
{
    const QRectF rect = centredRect(QPointF(0, 0), referenceSize);
    paintOutline(painter, referenceSize, d, antialias, shadow, true,
                 [&](QPainter *p) { p->drawEllipse(rect); });
}

// --- bubble ---

ShapeBubble::ShapeBubble(const QUuid &id, ShapeNaming naming)
    : ShapeCircle(id, naming)
{
    setNames(QStringLiteral("bubble"), "Bubble");
}

QString ShapeBubble::typeName() const
{
    return QStringLiteral("ShapeBubble");
}

void ShapeBubble::accept(ShapeActor &actor)
{
    actor.visit(this);
}

bool ShapeBubble::isEqual(const Shape *other) const
{
    return isEqualAs<ShapeBubble>(other);
}

Shape *ShapeBubble::clone() const
{
    return cloneAs<ShapeBubble>();
}

void ShapeBubble::paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double,
                             bool, bool, bool antialias, bool, double shadow) const
{
    if (!painter || !d)
        return;
    const QSizeF e = referenceSize;
    // The radius is the full diagonal, about 362 for 256 by 256. The rim point farthest from the
    // spot is about 218.5 away, so the whole bubble lies within roughly the first 0.6 of the
    // gradient.
    paintShadedEllipse(painter, referenceSize, e, std::sqrt(e.width() * e.width() + e.height() * e.height()), 0.6,
                       d, antialias, shadow);
}

// --- ellipsoid ---

ShapeEllipsoid::ShapeEllipsoid(const QUuid &id, ShapeNaming naming)
    : ShapeEllipse(id, naming)
{
    setNames(QStringLiteral("ellipsoid"), "Ellipsoid");
}

QString ShapeEllipsoid::typeName() const
{
    return QStringLiteral("ShapeEllipsoid");
}

void ShapeEllipsoid::accept(ShapeActor &actor)
{
    actor.visit(this);
}

bool ShapeEllipsoid::isEqual(const Shape *other) const
{
    return isEqualAs<ShapeEllipsoid>(other);
}

Shape *ShapeEllipsoid::clone() const
{
    return cloneAs<ShapeEllipsoid>();
}

void ShapeEllipsoid::paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double,
                                bool, bool, bool antialias, bool, double shadow) const
{
    if (!painter || !d)
        return;
    const QSizeF e = halfHeight(referenceSize);
    // Half the diagonal here: 256 by 128 gives about 143. The right tip is about 195 from the
    // spot, so the gradient's radius ends before that side is reached.
    paintShadedEllipse(painter, referenceSize, e,
                       0.5 * std::sqrt(e.width() * e.width() + e.height() * e.height()), 0.8, d, antialias,
                       shadow);
}

// An ellipse fills whole the rectangle inscribed in it, at 1/sqrt(2) of its extent; a little
// less leaves its smoothed edge well clear.
QRectF ShapeEllipse::wholeFillRect() const
{
    // The painted ellipse is 256 by 128 here, so the result is 179.2 by 89.6.
    return ellipseFillRects(halfHeight(QSizeF(256, 256))).first();
}

// The shaded kinds fill nothing whole, as their wholeFillRect says.
QVector<QRectF> ShapeEllipse::wholeFillRects() const
{
    // On an ellipsoid the virtual call reaches its empty rect, so the ellipsoid needs no list
    // method of its own.
    return wholeFillRect().isEmpty() ? QVector<QRectF>() : ellipseFillRects(halfHeight(QSizeF(256, 256)));
}

QRectF ShapeCircle::wholeFillRect() const
{
    return ellipseFillRects(QSizeF(256, 256)).first();
}

// Needed beside the ellipse's version, which would halve the height. The bubble inherits this one
// and gets an empty list.
QVector<QRectF> ShapeCircle::wholeFillRects() const
{
    return wholeFillRect().isEmpty() ? QVector<QRectF>() : ellipseFillRects(QSizeF(256, 256));
}

// Shaded: the fill is the shading's, not the brush's.
QRectF ShapeBubble::wholeFillRect() const
{
    return QRectF();
}

// A default QRectF has zero size and so counts as empty, which is what the inherited
// wholeFillRects tests.
QRectF ShapeEllipsoid::wholeFillRect() const
{
    return QRectF();
}

} // namespace ShapeLib
} // namespace Orvan
