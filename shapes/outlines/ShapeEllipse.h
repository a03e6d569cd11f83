/*
 * Adds four round kinds to Shape, all without fields of their own. The circle and the ellipsoid
 * branch off the ellipse and the bubble off the circle, so border test, outline polygon and
 * outline path exist once, at the root. Subclasses change proportion, painting and the fill
 * report. The two fill methods belong together: the list is empty whenever the single rect is.
 */
#pragma once

#include "shapes/base/Shape.h"

namespace Orvan {
namespace ShapeLib {

// The ellipse family: ellipse (2:1), circle, and the shaded bubble and ellipsoid. Link ends
// meet the ellipse; titles are laid out inside it.
class ShapeEllipse : public Shape
{
public:
    explicit ShapeEllipse(const QUuid &id = QUuid(), ShapeNaming naming = ShapeNaming::OfClass);

    QString typeName() const override;
    void accept(ShapeActor &actor) override;
    bool isEqual(const Shape *other) const override;
    Shape *clone() const override;
    // Returns false when d is null and leaves out as it was.
    bool intersectBorder(const QPointF &a, const QPointF &b, const QPointF &origin, double zoom,
                         const ShapeDrawData *d, QPointF &out) const override;
    // Null d gives an empty polygon, so callers must allow for zero points.
    QPolygonF outlinePolygon(const QPointF &centre, double zoom, const ShapeDrawData *d) const override;
    double aspectRatio(const ShapeDrawData *d) const override;
    QPainterPath outlinePath(const QRectF &rect) const override;
    void paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double zoom,
                    bool selected, bool preview, bool antialias, bool flag, double shadow) const override;
    QRectF wholeFillRect() const override;
    // The rects overlap in the middle, so take them as a union; adding up their areas would count
    // the centre more than once.
    QVector<QRectF> wholeFillRects() const override;
};

// Keeps the ellipse's border geometry and overrides the parts that depend on the halved height:
// ratio, painting and both fill methods.
class ShapeCircle : public ShapeEllipse
{
public:
    explicit ShapeCircle(const QUuid &id = QUuid(), ShapeNaming naming = ShapeNaming::OfClass);

    QString typeName() const override;
    void accept(ShapeActor &actor) override;
    bool isEqual(const Shape *other) const override;
    Shape *clone() const override;
    bool hasFixedAspectRatio() const override;
    double aspectRatio(const ShapeDrawData *d) const override;
    void paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double zoom,
                    bool selected, bool preview, bool antialias, bool flag, double shadow) const override;
    QRectF wholeFillRect() const override;
    QVector<QRectF> wholeFillRects() const override;
};

// Inherits the fixed 1:1 ratio from the circle and differs from it in painting and fill report.
class ShapeBubble : public ShapeCircle
{
public:
    explicit ShapeBubble(const QUuid &id = QUuid(), ShapeNaming naming = ShapeNaming::OfClass);

    QString typeName() const override;
    void accept(ShapeActor &actor) override;
    bool isEqual(const Shape *other) const override;
    Shape *clone() const override;
    void paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double zoom,
                    bool selected, bool preview, bool antialias, bool flag, double shadow) const override;
    QRectF wholeFillRect() const override;
};

// Derives from the ellipse rather than the circle, so it keeps the 2.0 ratio and is painted at
// half the reference height.
class ShapeEllipsoid : public ShapeEllipse
{
public:
    explicit ShapeEllipsoid(const QUuid &id = QUuid(), ShapeNaming naming = ShapeNaming::OfClass);

    QString typeName() const override;
    void accept(ShapeActor &actor) override;
    bool isEqual(const Shape *other) const override;
    Shape *clone() const override;
    void paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double zoom,
                    bool selected, bool preview, bool antialias, bool flag, double shadow) const override;
    QRectF wholeFillRect() const override;
};

} // namespace ShapeLib
} // namespace Orvan
