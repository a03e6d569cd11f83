/*
 * Provides four straight-edged shapes that differ mainly in proportion, shadow and the way a link
 * finds their border. Each paint method builds a rectangle about the origin and passes
 * paintOutline a callback that draws it, along with the draw data. Square derives from rectangle
 * and cube from square, so whatever a subclass does not override follows its parent. The sizes in
 * wholeFillRect must stay in step with the sizes painted.
 */
#include "shapes/outlines/ShapeBox.h"

#include "shapes/base/ShapeActor.h"
#include "shapes/base/ShapeDrawData.h"
#include "shapes/base/ShapeGeometry.h"
#include "shapes/outlines/OutlinePainting.h"

#include <QPainter>

namespace Orvan {
namespace ShapeLib {

// --- box ---

ShapeBox::ShapeBox(const QUuid &id, ShapeNaming naming)
    : Shape(id, naming)
{
    setNames(QStringLiteral("box"), "Box");
}

QString ShapeBox::typeName() const
{
    return QStringLiteral("ShapeBox");
}

void ShapeBox::accept(ShapeActor &actor)
{
    // The static type of this picks the visit overload, so each subclass repeats this line; an
    // inherited accept would hand the actor a parent type.
    actor.visit(this);
}

bool ShapeBox::isEqual(const Shape *other) const
{
    return isEqualAs<ShapeBox>(other);
}

Shape *ShapeBox::clone() const
{
    return cloneAs<ShapeBox>();
}

bool ShapeBox::intersectBorder(const QPointF &a, const QPointF &b, const QPointF &origin, double,
                               const ShapeDrawData *d, QPointF &out) const
{
    // With null draw data this is false before any crossing is computed, and out keeps its value.
    return d && ellipseBorderCrossing(a, b, origin, *d, out);
}

// A box is drawn as the plain rectangle of its item box, without shadow: an idea wearing it
// stays visible.
void ShapeBox::paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double, bool,
                          bool, bool antialias, bool, double shadow) const
{
    const QRectF rect = centredRect(QPointF(0, 0), referenceSize);
    // The callback holds rect by reference, so it must not outlive this call.
    paintOutline(painter, referenceSize, d, antialias, shadow, false,
                 [&](QPainter *p) { p->drawRects(&rect, 1); });
}

// --- rectangle ---

ShapeRectangle::ShapeRectangle(const QUuid &id, ShapeNaming naming)
    : Shape(id, naming)
{
    setNames(QStringLiteral("rectangle"), "Rectangle");
}

QString ShapeRectangle::typeName() const
{
    return QStringLiteral("ShapeRectangle");
}

void ShapeRectangle::accept(ShapeActor &actor)
{
    actor.visit(this);
}

bool ShapeRectangle::isEqual(const Shape *other) const
{
    return isEqualAs<ShapeRectangle>(other);
}

Shape *ShapeRectangle::clone() const
{
    return cloneAs<ShapeRectangle>();
}

QPolygonF ShapeRectangle::outlinePolygon(const QPointF &centre, double, const ShapeDrawData *d) const
{
    // Square and cube inherit this and so use the same octagon, mapped by their own draw data.
    // Null data gives an empty polygon.
    return d ? mapUnitPolygon(chamferedOctagon(), centre, *d) : QPolygonF();
}

double ShapeRectangle::aspectRatio(const ShapeDrawData *) const
{
    return 2.0;
}

QPainterPath ShapeRectangle::outlinePath(const QRectF &rect) const
{
    QPainterPath path;
    // Takes the rect as given: the 2:1 proportion is not applied here, so a square rect gives a
    // square path.
    path.addRect(rect);
    return path;
}

void ShapeRectangle::paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double,
                                bool, bool, bool antialias, bool, double shadow) const
{
    // The half height makes the 2:1 shape: a 256 by 256 reference gives 256 by 128. paintOutline
    // still receives the full reference size.
    const QRectF rect = centredRect(QPointF(0, 0), QSizeF(referenceSize.width(), referenceSize.height() * 0.5));
    paintOutline(painter, referenceSize, d, antialias, shadow, true,
                 [&](QPainter *p) { p->drawRects(&rect, 1); });
}

// --- square ---

ShapeSquare::ShapeSquare(const QUuid &id, ShapeNaming naming)
    : ShapeRectangle(id, naming)
{
    // Runs after the rectangle's constructor has set its own names, so the square's names are set
    // last.
    setNames(QStringLiteral("square"), "Square");
}

QString ShapeSquare::typeName() const
{
    return QStringLiteral("ShapeSquare");
}

void ShapeSquare::accept(ShapeActor &actor)
{
    actor.visit(this);
}

bool ShapeSquare::isEqual(const Shape *other) const
{
    return isEqualAs<ShapeSquare>(other);
}

Shape *ShapeSquare::clone() const
{
    return cloneAs<ShapeSquare>();
}

bool ShapeSquare::hasFixedAspectRatio() const
{
    return true;
}

double ShapeSquare::aspectRatio(const ShapeDrawData *) const
{
    return 1.0;
}

void ShapeSquare::paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double,
                             bool, bool, bool antialias, bool, double shadow) const
{
    // Uses the full reference height; without this override a square would be painted 2:1 by its
    // parent.
    const QRectF rect = centredRect(QPointF(0, 0), referenceSize);
    paintOutline(painter, referenceSize, d, antialias, shadow, true,
                 [&](QPainter *p) { p->drawRects(&rect, 1); });
}

// --- cube ---

ShapeCube::ShapeCube(const QUuid &id, ShapeNaming naming)
    : ShapeSquare(id, naming)
{
    setNames(QStringLiteral("cube"), "Cube");
}

QString ShapeCube::typeName() const
{
    return QStringLiteral("ShapeCube");
}

void ShapeCube::accept(ShapeActor &actor)
{
    actor.visit(this);
}

bool ShapeCube::isEqual(const Shape *other) const
{
    return isEqualAs<ShapeCube>(other);
}

Shape *ShapeCube::clone() const
{
    return cloneAs<ShapeCube>();
}

bool ShapeCube::intersectBorder(const QPointF &a, const QPointF &b, const QPointF &origin, double,
                                const ShapeDrawData *d, QPointF &out) const
{
    // Neither square nor rectangle overrides this, so removing it would send the cube back to
    // Shape's version.
    return d && ellipseBorderCrossing(a, b, origin, *d, out);
}

// The cube casts no shadow.
void ShapeCube::paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double, bool,
                           bool, bool antialias, bool, double shadow) const
{
    const QRectF rect = centredRect(QPointF(0, 0), referenceSize);
    paintOutline(painter, referenceSize, d, antialias, shadow, false,
                 [&](QPainter *p) { p->drawRects(&rect, 1); });
}

QRectF ShapeBox::wholeFillRect() const
{
    return centredRect(QPointF(0, 0), QSizeF(256, 256));
}

QRectF ShapeRectangle::wholeFillRect() const
{
    // 128 is 256 * 0.5, the same halving that paintShape does for a 256 by 256 reference.
    return centredRect(QPointF(0, 0), QSizeF(256, 128));
}

QRectF ShapeSquare::wholeFillRect() const
{
    // Restores the height that the rectangle's version halves; the cube inherits this.
    return centredRect(QPointF(0, 0), QSizeF(256, 256));
}

} // namespace ShapeLib
} // namespace Orvan
