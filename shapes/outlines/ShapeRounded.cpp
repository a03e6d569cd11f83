/*
 * Paints rounded variants of the square, rectangle, box and cube, and works out where a line meets
 * the rounded square. The plain variants share one helper that takes the drawn extent, a divisor
 * for the corner radii and whether a shadow is allowed. The gradient variant paints by itself
 * because it brings its own brush and no pen. The classes hold no fields of their own, so
 * comparing and cloning rest on shared templates. The fill rectangles at the end are fixed sizes
 * that have to agree with the extents painted above them.
 */
#include "shapes/outlines/ShapeRounded.h"

#include "core/Vec2DGeometry.h"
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

// A rounded rectangle of the extent with corner radii taken from the reference size.
void paintRoundedOutline(QPainter *painter, const QSizeF &r, const QSizeF &extent, double divisor,
                         const ShapeDrawData *d, bool antialias, double shadow, bool drawShadow)
{
    // The radii come from the reference size and not from the extent. With a 256 by 256 reference,
    // a 256 by 128 extent and a divisor of 8, both radii are 32, so the corners stay circular
    // although the box is half as high.
    const QRectF rect = centredRect(QPointF(0, 0), extent);
    const double rx = r.width() / divisor;
    const double ry = r.height() / divisor;
    paintOutline(painter, r, d, antialias, shadow, drawShadow,
                 [&](QPainter *p) { p->drawRoundedRect(rect, rx, ry, Qt::AbsoluteSize); });
}

} // namespace

// --- rounded square ---

ShapeRoundedSquare::ShapeRoundedSquare(const QUuid &id, ShapeNaming naming)
    : ShapeSquare(id, naming)
{
    setNames(QStringLiteral("roundedsquare"), "RoundedSquare");
}

QString ShapeRoundedSquare::typeName() const
{
    return QStringLiteral("ShapeRoundedSquare");
}

// Each class here repeats this override; without it the inherited accept would pass the object on
// as its parent type.
void ShapeRoundedSquare::accept(ShapeActor &actor)
{
    actor.visit(this);
}

bool ShapeRoundedSquare::isEqual(const Shape *other) const
{
    // There is nothing of its own to compare or, in clone, to copy. A field added to one of these
    // classes has to be handled in both places.
    return isEqualAs<ShapeRoundedSquare>(other);
}

Shape *ShapeRoundedSquare::clone() const
{
    return cloneAs<ShapeRoundedSquare>();
}

// Finds the border point in two steps: first the hit on the surrounding box, then, if that hit
// lies in a corner zone, a second hit on that corner's circle, which replaces it.
bool ShapeRoundedSquare::intersectBorder(const QPointF &a, const QPointF &b, const QPointF &origin, double,
                                         const ShapeDrawData *d, QPointF &out) const
{
    if (!d)
        return false;
    const QMatrix m = d->matrix();
    const QPointF o = d->shapeOffset();
    const QPointF pa = m.map(a - origin - o);
    const QPointF pb = m.map(b - origin - o);
    const QRectF box = m.map(QPolygonF(centredRect(QPointF(0, 0), d->shapeSize()))).boundingRect();
    QPointF hit;
    // A line that misses the box misses the shape too, and out is left as it was.
    if (!UIUtil::intersectRectWithSegment(box, pa, pb, hit))
        return false;
    const double w = box.width();
    // The corner zones start a quarter of the width from the centre on both axes, which relies on
    // the box being square. For a width of 256 the limit is 64: a hit at (-128, -100) is in the
    // top left corner, one at (-128, 20) is on the straight side and is kept.
    const double q = w / 4;
    QPointF corner;
    bool inCorner = true;
    if (hit.x() < -q && hit.y() < -q)
        corner = QPointF(-q, -q);
    else if (hit.x() > q && hit.y() < -q)
        corner = QPointF(q, -q);
    else if (hit.x() < -q && hit.y() > q)
        corner = QPointF(-q, q);
    else if (hit.x() > q && hit.y() > q)
        corner = QPointF(q, q);
    else
        inCorner = false;
    if (inCorner) {
        // The circle test writes to a separate point, so if it finds nothing the hit on the box
        // still stands.
        QPointF arc;
        if (UIUtil::intersectCircleWithSegment(corner, w / 2, pa, pb, arc))
            hit = arc;
    }
    // Undoes the steps applied to the segment's ends in reverse: first the matrix, then the offset
    // and the origin.
    out = d->inverseMatrix().map(hit) + origin + o;
    return true;
}

void ShapeRoundedSquare::paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d,
                                    double, bool, bool, bool antialias, bool, double shadow) const
{
    // The extent is the full reference size, and the corners take a quarter of each side.
    paintRoundedOutline(painter, referenceSize, referenceSize, 4, d, antialias, shadow, true);
}

// --- rounded square with gradient ---

ShapeRoundedSquareGradient::ShapeRoundedSquareGradient(const QUuid &id, ShapeNaming naming)
    : ShapeRoundedSquare(id, naming)
{
    setNames(QStringLiteral("roundedsquaregradient"), "RoundedSquareGradient");
}

QString ShapeRoundedSquareGradient::typeName() const
{
    return QStringLiteral("ShapeRoundedSquareGradient");
}

void ShapeRoundedSquareGradient::accept(ShapeActor &actor)
{
    actor.visit(this);
}

bool ShapeRoundedSquareGradient::isEqual(const Shape *other) const
{
    return isEqualAs<ShapeRoundedSquareGradient>(other);
}

Shape *ShapeRoundedSquareGradient::clone() const
{
    return cloneAs<ShapeRoundedSquareGradient>();
}

void ShapeRoundedSquareGradient::paintShape(QPainter *painter, const QSizeF &referenceSize,
                                            const ShapeDrawData *d, double, bool, bool, bool antialias, bool,
                                            double shadow) const
{
    // The shared helper is bypassed here, so the null checks, save and restore are done in this
    // method.
    if (!painter || !d)
        return;
    const QSizeF &r = referenceSize;
    const QRectF rect = centredRect(QPointF(0, 0), r);
    const double rx = r.width() / 4;
    const double ry = r.height() / 4;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, antialias);
    painter->translate(d->shapeOffset());
    // The shadow goes under the shape and is painted before the matrix is combined into the
    // painter, because the helper is given the matrix itself.
    if (shadow != 1)
        paintOutlineShadow(painter, d->matrix(), r, shadow,
                           [&](QPainter *p) { p->drawRoundedRect(rect, rx, ry, Qt::AbsoluteSize); });
    painter->setWorldTransform(QTransform(d->matrix()), true);
    // The light sits midway between the centre and the top left corner of the bounding rectangle,
    // and the radius is the full diagonal. At 256 by 256 that is (-64, -64) with a radius of about
    // 362; the farthest corner is about 272 away, so the whole shape lies within the gradient.
    const QPointF spot(-0.25 * r.width(), -0.25 * r.height());
    QRadialGradient gradient(spot, std::sqrt(r.width() * r.width() + r.height() * r.height()), spot);
    setShadedStops(gradient, d->fillColor(), 0.6, 120);
    painter->setBrush(QBrush(gradient));
    // No outline is drawn; the shading alone shows the edge. The restore below gives the caller's
    // pen and brush back.
    painter->setPen(Qt::NoPen);
    painter->drawRoundedRect(rect, rx, ry, Qt::AbsoluteSize);
    painter->restore();
}

// --- rounded rectangle ---

ShapeRoundedRect::ShapeRoundedRect(const QUuid &id, ShapeNaming naming)
    : ShapeRectangle(id, naming)
{
    setNames(QStringLiteral("roundedrectangle"), "RoundedRectangle");
}

QString ShapeRoundedRect::typeName() const
{
    // The string ends in the full word Rectangle, unlike the class name, so code that compares
    // type names needs this spelling.
    return QStringLiteral("ShapeRoundedRectangle");
}

void ShapeRoundedRect::accept(ShapeActor &actor)
{
    actor.visit(this);
}

bool ShapeRoundedRect::isEqual(const Shape *other) const
{
    return isEqualAs<ShapeRoundedRect>(other);
}

Shape *ShapeRoundedRect::clone() const
{
    return cloneAs<ShapeRoundedRect>();
}

QPainterPath ShapeRoundedRect::outlinePath(const QRectF &rect) const
{
    QPainterPath path;
    // Fills the given rect at its own position. The radii follow its sides separately: a 200 by
    // 100 rect gets corners 50 wide and 25 high.
    path.addRoundedRect(rect, rect.width() / 4, rect.height() / 4, Qt::AbsoluteSize);
    return path;
}

void ShapeRoundedRect::paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double,
                                  bool, bool, bool antialias, bool, double shadow) const
{
    // Half the reference height gives the 2:1 form; the divisor of 8 is then a quarter of the
    // drawn height when the reference is square.
    paintRoundedOutline(painter, referenceSize, QSizeF(referenceSize.width(), referenceSize.height() * 0.5), 8, d,
                        antialias, shadow, true);
}

// --- rounded box ---

ShapeRoundedBox::ShapeRoundedBox(const QUuid &id, ShapeNaming naming)
    : ShapeBox(id, naming)
{
    setNames(QStringLiteral("roundedbox"), "RoundedBox");
}

QString ShapeRoundedBox::typeName() const
{
    return QStringLiteral("ShapeRoundedBox");
}

void ShapeRoundedBox::accept(ShapeActor &actor)
{
    actor.visit(this);
}

bool ShapeRoundedBox::isEqual(const Shape *other) const
{
    return isEqualAs<ShapeRoundedBox>(other);
}

Shape *ShapeRoundedBox::clone() const
{
    return cloneAs<ShapeRoundedBox>();
}

double ShapeRoundedBox::aspectRatio(const ShapeDrawData *) const
{
    // Fixed whatever the draw data says, and in line with paintShape, which draws half the
    // reference height.
    return 2.0;
}

// Drawn as a rounded rectangle of its 2:1 box without shadow, so an idea wearing it stays visible.
void ShapeRoundedBox::paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double,
                                 bool, bool, bool antialias, bool, double shadow) const
{
    paintRoundedOutline(painter, referenceSize, QSizeF(referenceSize.width(), referenceSize.height() * 0.5), 8, d,
                        antialias, shadow, false);
}

// --- rounded cube ---

ShapeRoundedCube::ShapeRoundedCube(const QUuid &id, ShapeNaming naming)
    : ShapeCube(id, naming)
{
    setNames(QStringLiteral("roundedcube"), "RoundedCube");
}

QString ShapeRoundedCube::typeName() const
{
    return QStringLiteral("ShapeRoundedCube");
}

void ShapeRoundedCube::accept(ShapeActor &actor)
{
    actor.visit(this);
}

bool ShapeRoundedCube::isEqual(const Shape *other) const
{
    return isEqualAs<ShapeRoundedCube>(other);
}

Shape *ShapeRoundedCube::clone() const
{
    return cloneAs<ShapeRoundedCube>();
}

// Drawn as a rounded square without shadow, so an idea wearing it stays visible.
void ShapeRoundedCube::paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double,
                                  bool, bool, bool antialias, bool, double shadow) const
{
    paintRoundedOutline(painter, referenceSize, referenceSize, 4, d, antialias, shadow, false);
}

// A rounded rectangle holds the ellipse inscribed in it, and that the rectangle inscribed in
// the ellipse.
QRectF ShapeRoundedSquare::wholeFillRect() const
{
    // The factor 0.7 is just under 1/√2, about 0.707, the largest that keeps a rectangle's corners
    // within the ellipse. Here the square has sides of 179.2, and its corners lie about 126.7 from
    // the centre, inside the radius of 128.
    return centredRect(QPointF(0, 0), QSizeF(256, 256) * 0.7);
}

// Shaded: the fill is the shading's, not the brush's.
QRectF ShapeRoundedSquareGradient::wholeFillRect() const
{
    // The override is needed because the parent class would report its own square.
    return QRectF();
}

QRectF ShapeRoundedRect::wholeFillRect() const
{
    // Starts from 256 by 128, the half-height form that is painted, and gives 179.2 by 89.6.
    return centredRect(QPointF(0, 0), QSizeF(256, 128) * 0.7);
}

QRectF ShapeRoundedBox::wholeFillRect() const
{
    return centredRect(QPointF(0, 0), QSizeF(256, 128) * 0.7);
}

QRectF ShapeRoundedCube::wholeFillRect() const
{
    return centredRect(QPointF(0, 0), QSizeF(256, 256) * 0.7);
}

} // namespace ShapeLib
} // namespace Orvan
