/*
 * Draws, hit-tests and serialises two figures built from point lists in unit coordinates: a single
 * polygon, and a stack of shaded polygons with a separate silhouette. The points stay in unit form
 * in the fields and are multiplied by the drawn size at the moment of use. Painting goes through
 * scaledPolygon and the draw data's matrix. Border crossings and outlines go through two shared
 * helpers, which the first class feeds its points and the second its silhouette. State travels as
 * a flat list of alternating keys and values, written by attributes and read back by
 * setAttributes.
 */
#include "shapes/outlines/ShapePolygon.h"

#include "shapes/base/ShapeActor.h"
#include "shapes/base/ShapeDrawData.h"
#include "shapes/base/ShapeGeometry.h"

#include <QDomElement>
#include <QDomNode>
#include <QPainter>

#include <algorithm>

namespace Orvan {
namespace ShapeLib {

namespace {

// The result does not repeat its first corner at the end, so a caller building a path has to close
// it.
QPolygonF scaledPolygon(const UIUtil::Vec2DList &points, double sx, double sy)
{
    QPolygonF polygon;
    polygon.reserve(points.count());
    for (int i = 0; i < points.count(); ++i) {
        const UIUtil::Vec2D p = points.point(i);
        polygon.append(QPointF(p.x * sx, p.y * sy));
    }
    return polygon;
}

bool unitPolygonCrossing(const UIUtil::Vec2DList &points, const QPointF &a, const QPointF &b,
                         const QPointF &origin, const ShapeDrawData *d, QPointF &out)
{
    // Without draw data there is no size to scale by: no crossing is reported and out keeps its
    // value.
    if (!d)
        return false;
    // Scales first and applies the matrix second, so a rotation works on the shape in its final
    // proportions. With a size of 200 by 100 the unit point (0.5, -0.5) becomes (100, -50) before
    // it is mapped.
    const QPolygonF mapped = d->matrix().map(scaledPolygon(points, d->size().width(), d->size().height()));
    return polygonBorderCrossing(mapped, a, b, origin, *d, out);
}

QPolygonF unitPolygonOutline(const UIUtil::Vec2DList &points, const QPointF &centre, const ShapeDrawData *d)
{
    if (!d)
        return QPolygonF();
    return mapUnitPolygon(points.toPolygonF(), centre, *d);
}

} // namespace

// --- polygon ---

ShapePolygon::ShapePolygon(const QUuid &id, ShapeNaming naming)
    : Shape(id, naming)
{
    setNames(QStringLiteral("polygon"), "Polygon");
}

QString ShapePolygon::typeName() const
{
    return QStringLiteral("ShapePolygon");
}

// Passes this with its own static type, which is what selects the visit overload; a subclass that
// inherits accept would be visited as a ShapePolygon.
void ShapePolygon::accept(ShapeActor &actor)
{
    actor.visit(this);
}

void ShapePolygon::readXML(const QDomNode &node)
{
    Shape::readXML(node);
    const QDomElement element = node.toElement();
    // The XML attribute is called "polygon", while the key in the attribute list is "points". If
    // it is absent the present points stay.
    if (element.hasAttribute(QStringLiteral("polygon")))
        m_points.fromString(element.attribute(QStringLiteral("polygon")));
}

bool ShapePolygon::isEqual(const Shape *other) const
{
    const auto *polygon = dynamic_cast<const ShapePolygon *>(other);
    // The cast gives null for another kind of shape, so it must be tested before the points are
    // compared.
    return Shape::isEqual(other) && polygon && polygon->m_points == m_points;
}

Shape *ShapePolygon::clone() const
{
    // The points are copied by hand here; a new field needs the same, and a place in isEqual and
    // attributes.
    auto *shape = cloneAs<ShapePolygon>();
    shape->m_points = m_points;
    return shape;
}

QStringList ShapePolygon::attributes() const
{
    return Shape::attributes() << QStringLiteral("points") << m_points.toString();
}

void ShapePolygon::setAttributes(const QStringList &list)
{
    Shape::setAttributes(list);
    // Keys sit at even positions with their value behind them. The i + 1 bound skips a last key
    // without a value, and the first "points" pair ends the search. A list without one leaves the
    // points alone.
    for (int i = 0; i + 1 < list.size(); i += 2) {
        if (list.at(i) == QLatin1String("points")) {
            m_points.fromString(list.at(i + 1));
            break;
        }
    }
}

bool ShapePolygon::intersectBorder(const QPointF &a, const QPointF &b, const QPointF &origin, double,
                                   const ShapeDrawData *d, QPointF &out) const
{
    return unitPolygonCrossing(m_points, a, b, origin, d, out);
}

QPolygonF ShapePolygon::outlinePolygon(const QPointF &centre, double, const ShapeDrawData *d) const
{
    return unitPolygonOutline(m_points, centre, d);
}

QPainterPath ShapePolygon::outlinePath(const QRectF &rect) const
{
    QPainterPath path;
    // Uses the width and height of the rect but not its position, so the path lies about the unit
    // origin.
    path.addPolygon(scaledPolygon(m_points, rect.width(), rect.height()));
    // addPolygon leaves the subpath open; without this the edge from the last corner to the first
    // would be missing.
    path.closeSubpath();
    return path;
}

void ShapePolygon::paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double,
                              bool, bool, bool antialias, bool, double shadow) const
{
    if (!painter || !d)
        return;
    const QPolygonF corners = scaledPolygon(m_points, referenceSize.width(), referenceSize.height());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, antialias);
    painter->translate(d->shapeOffset());
    applyBrushTransform(painter, d);
    // A shadow of 1 means none. The shadow is painted before the shape, which then covers it, and
    // before the matrix is combined into the painter, since the helper receives the matrix as an
    // argument.
    if (shadow != 1)
        paintOutlineShadow(painter, d->matrix(), referenceSize, shadow,
                           [&](QPainter *p) { p->drawPolygon(corners, Qt::OddEvenFill); });
    // Combining puts the matrix in front of the earlier translation: corners are mapped by the
    // matrix first and moved by the shape offset afterwards.
    painter->setWorldTransform(QTransform(d->matrix()), true);
    painter->drawPolygon(corners, Qt::OddEvenFill);
    painter->restore();
}

// --- poly-surface ---

ShapePolySurface::ShapePolySurface(const QUuid &id, ShapeNaming naming)
    : Shape(id, naming)
{
    setNames(QStringLiteral("polysurface"), "PolySurface");
}

QString ShapePolySurface::typeName() const
{
    return QStringLiteral("ShapePolySurface");
}

void ShapePolySurface::accept(ShapeActor &actor)
{
    actor.visit(this);
}

bool ShapePolySurface::isEqual(const Shape *other) const
{
    const auto *figure = dynamic_cast<const ShapePolySurface *>(other);
    // Vectors compare position by position, so the same surfaces in a different order make the
    // shapes unequal. The order matters because it is also the drawing order.
    return Shape::isEqual(other) && figure && figure->m_surfaces == m_surfaces && figure->m_darkness == m_darkness
        && figure->m_silhouette == m_silhouette;
}

Shape *ShapePolySurface::clone() const
{
    auto *shape = cloneAs<ShapePolySurface>();
    shape->m_surfaces = m_surfaces;
    shape->m_darkness = m_darkness;
    shape->m_silhouette = m_silhouette;
    return shape;
}

void ShapePolySurface::addSurface(const UIUtil::Vec2DList &points, int darkness)
{
    // The two lists are matched by index and have to grow together.
    m_surfaces.append(points);
    m_darkness.append(darkness);
}

QStringList ShapePolySurface::attributes() const
{
    // All "points" pairs come first, then all "darkness" pairs, then the silhouette. Two surfaces
    // A and B with darkness 100 and 120 give points A, points B, darkness 100, darkness 120,
    // silhouette. The n-th darkness belongs to the n-th points, so the order within each key must
    // be kept.
    QStringList list = Shape::attributes();
    for (const UIUtil::Vec2DList &surface : m_surfaces)
        list << QStringLiteral("points") << surface.toString();
    for (int darkness : m_darkness)
        list << QStringLiteral("darkness") << QStringLiteral("%1").arg(darkness);
    list << QStringLiteral("silhouette") << m_silhouette.toString();
    return list;
}

void ShapePolySurface::setAttributes(const QStringList &list)
{
    // The loop below appends, so the old surfaces have to go first or they would pile up. Unlike
    // the single polygon, a list without these keys leaves the figure empty.
    m_surfaces.clear();
    m_darkness.clear();
    m_silhouette = UIUtil::Vec2DList();
    Shape::setAttributes(list);
    for (int i = 0; i + 1 < list.size(); i += 2) {
        const QString &key = list.at(i);
        const QString &value = list.at(i + 1);
        if (key == QLatin1String("points"))
            m_surfaces.append(UIUtil::Vec2DList(value));
        else if (key == QLatin1String("darkness"))
            m_darkness.append(value.toInt());
        else if (key == QLatin1String("silhouette"))
            m_silhouette.fromString(value);
    }
}

bool ShapePolySurface::intersectBorder(const QPointF &a, const QPointF &b, const QPointF &origin, double,
                                       const ShapeDrawData *d, QPointF &out) const
{
    return unitPolygonCrossing(m_silhouette, a, b, origin, d, out);
}

QPolygonF ShapePolySurface::outlinePolygon(const QPointF &centre, double, const ShapeDrawData *d) const
{
    return unitPolygonOutline(m_silhouette, centre, d);
}

void ShapePolySurface::normalize()
{
    const QRectF box = m_silhouette.boundingRectF();
    // A silhouette already inside the box is left as it is, even if it is off centre or small.
    if (box.top() >= -0.5 && box.bottom() <= 0.5 && box.left() >= -0.5 && box.right() <= 0.5)
        return;
    const QPointF centre = box.center();
    if (centre != QPointF(0, 0)) {
        m_silhouette.translate(-centre.x(), -centre.y());
        for (UIUtil::Vec2DList &surface : m_surfaces)
            surface.translate(-centre.x(), -centre.y());
    }
    const double extent = std::max(box.height(), box.width());
    // Shrinks but never enlarges, with one factor for both axes to keep the proportions. A
    // silhouette that was merely off centre, with an extent of 1 or less, is done after the shift;
    // the test for a positive extent avoids dividing by zero.
    if (extent > 0 && 1 / extent < 1) {
        const double f = 1 / extent;
        m_silhouette.scale(f, f);
        for (UIUtil::Vec2DList &surface : m_surfaces)
            surface.scale(f, f);
    }
}

// Surfaces past the end of the darkness list keep the plain fill colour.
void ShapePolySurface::paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double,
                                  bool, bool, bool antialias, bool, double) const
{
    if (!painter || !d)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, antialias);
    painter->translate(d->shapeOffset());
    painter->setWorldTransform(QTransform(d->matrix()), true);
    applyBrushTransform(painter, d);
    // With no surfaces the silhouette is drawn with the painter's current brush; the loop below
    // replaces that brush for each surface.
    if (m_surfaces.isEmpty()) {
        painter->drawPolygon(scaledPolygon(m_silhouette, referenceSize.width(), referenceSize.height()),
                             Qt::OddEvenFill);
    }
    for (int i = 0; i < m_surfaces.size(); ++i) {
        const int darkness = i < m_darkness.size() ? m_darkness.at(i) : 100;
        // Surfaces are painted in list order, later ones on top. In QColor::darker 100 leaves the
        // colour unchanged, 200 halves its brightness and values between 0 and 100 lighten it.
        painter->setBrush(QBrush(d->fillColor().darker(darkness), Qt::SolidPattern));
        painter->drawPolygon(scaledPolygon(m_surfaces.at(i), referenceSize.width(), referenceSize.height()),
                             Qt::OddEvenFill);
    }
    painter->restore();
}

} // namespace ShapeLib
} // namespace Orvan
