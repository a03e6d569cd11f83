/*
 * Declares two shapes that keep their geometry as unit point lists and override the base shape's
 * painting, hit testing, comparison, cloning and attribute handling. The first uses one list for
 * everything it draws and tests. The second separates the two: its surfaces are what is seen,
 * while its silhouette answers border and outline queries, so both have to be set and kept in
 * step.
 */
#pragma once

#include "core/Vec2DList.h"
#include "shapes/base/Shape.h"

#include <QVector>

namespace Orvan {
namespace ShapeLib {

// One closed polygon in unit coordinates: the built-in diamond and star and every shape read
// from a ".shape" file.
class ShapePolygon : public Shape
{
public:
    explicit ShapePolygon(const QUuid &id = QUuid(), ShapeNaming naming = ShapeNaming::OfClass);

    QString typeName() const override;
    void accept(ShapeActor &actor) override;
    // Reads the points on top of what the base class reads; the second class below has no such
    // override and is filled through addSurface, setSilhouette or setAttributes.
    void readXML(const QDomNode &node) override;
    bool isEqual(const Shape *other) const override;
    Shape *clone() const override;
    QStringList attributes() const override;
    void setAttributes(const QStringList &list) override;
    bool intersectBorder(const QPointF &a, const QPointF &b, const QPointF &origin, double zoom,
                         const ShapeDrawData *d, QPointF &out) const override;
    QPolygonF outlinePolygon(const QPointF &centre, double zoom, const ShapeDrawData *d) const override;
    QPainterPath outlinePath(const QRectF &rect) const override;
    void paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double zoom,
                    bool selected, bool preview, bool antialias, bool flag, double shadow) const override;

    UIUtil::Vec2DList points() const { return m_points; }
    // Takes the points as they are, without fitting them into the unit box.
    void setPoints(const UIUtil::Vec2DList &points) { m_points = points; }

private:
    UIUtil::Vec2DList m_points;
};

// Several surfaces, each a polygon shaded by its own darkness (Qt's darker factor), with a
// silhouette that stands for the whole figure in hit tests and link ends.
class ShapePolySurface : public Shape
{
public:
    explicit ShapePolySurface(const QUuid &id = QUuid(), ShapeNaming naming = ShapeNaming::OfClass);

    QString typeName() const override;
    void accept(ShapeActor &actor) override;
    bool isEqual(const Shape *other) const override;
    Shape *clone() const override;
    QStringList attributes() const override;
    void setAttributes(const QStringList &list) override;
    bool intersectBorder(const QPointF &a, const QPointF &b, const QPointF &origin, double zoom,
                         const ShapeDrawData *d, QPointF &out) const override;
    QPolygonF outlinePolygon(const QPointF &centre, double zoom, const ShapeDrawData *d) const override;
    // Moves and shrinks the silhouette into the unit box and takes the surfaces along; it should
    // run after both have been set.
    void normalize() override;
    void paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double zoom,
                    bool selected, bool preview, bool antialias, bool flag, double shadow) const override;

    // Returns a copy, so changes to the result do not reach the shape.
    QVector<UIUtil::Vec2DList> surfaces() const { return m_surfaces; }
    QVector<int> darkness() const { return m_darkness; }
    UIUtil::Vec2DList silhouette() const { return m_silhouette; }
    // Adds a surface together with its darkness, on top of those already there.
    void addSurface(const UIUtil::Vec2DList &points, int darkness);
    void setSilhouette(const UIUtil::Vec2DList &silhouette) { m_silhouette = silhouette; }

private:
    QVector<UIUtil::Vec2DList> m_surfaces;
    // Matched to m_surfaces by index. It may be shorter after setAttributes, in which case the
    // remaining surfaces are painted with a factor of 100.
    QVector<int> m_darkness;
    // Not derived from the surfaces: adding one does not widen it. It is painted itself when there
    // are no surfaces.
    UIUtil::Vec2DList m_silhouette;
};

} // namespace ShapeLib
} // namespace Orvan
