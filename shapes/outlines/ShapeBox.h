/*
 * Gives Shape four concrete box-like kinds through overrides alone; none of them adds a field. The
 * box stands apart, directly under Shape, while rectangle, square and cube form one chain in which
 * each level restates what changes. Type name, visiting, comparing and cloning are restated at
 * every level, because an inherited version would act as the parent type.
 */
#pragma once

#include "shapes/base/Shape.h"

namespace Orvan {
namespace ShapeLib {

// The box family: box, rectangle (2:1), square and cube. The rectangle and square meet link
// lines at their edges; the box and the cube at their inscribed ellipse.
class ShapeBox : public Shape
{
public:
    // Both arguments have defaults, so a shape can be made with none; explicit keeps a bare QUuid
    // from turning into a shape.
    explicit ShapeBox(const QUuid &id = QUuid(), ShapeNaming naming = ShapeNaming::OfClass);

    QString typeName() const override;
    void accept(ShapeActor &actor) override;
    bool isEqual(const Shape *other) const override;
    Shape *clone() const override;
    bool intersectBorder(const QPointF &a, const QPointF &b, const QPointF &origin, double zoom,
                         const ShapeDrawData *d, QPointF &out) const override;
    // The implementations in this family ignore zoom, selected, preview and flag; size, draw data,
    // antialias and shadow decide the picture.
    void paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double zoom,
                    bool selected, bool preview, bool antialias, bool flag, double shadow) const override;
    QRectF wholeFillRect() const override;
};

// Its outlinePolygon and outlinePath serve the square and the cube as well, so a change to either
// reaches all three.
class ShapeRectangle : public Shape
{
public:
    explicit ShapeRectangle(const QUuid &id = QUuid(), ShapeNaming naming = ShapeNaming::OfClass);

    QString typeName() const override;
    void accept(ShapeActor &actor) override;
    bool isEqual(const Shape *other) const override;
    Shape *clone() const override;
    QPolygonF outlinePolygon(const QPointF &centre, double zoom, const ShapeDrawData *d) const override;
    double aspectRatio(const ShapeDrawData *d) const override;
    QPainterPath outlinePath(const QRectF &rect) const override;
    void paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double zoom,
                    bool selected, bool preview, bool antialias, bool flag, double shadow) const override;
    QRectF wholeFillRect() const override;
};

// Pairs a fixed aspect ratio with the value 1.0; the second override is needed because the parent
// reports 2.0.
class ShapeSquare : public ShapeRectangle
{
public:
    explicit ShapeSquare(const QUuid &id = QUuid(), ShapeNaming naming = ShapeNaming::OfClass);

    QString typeName() const override;
    void accept(ShapeActor &actor) override;
    bool isEqual(const Shape *other) const override;
    Shape *clone() const override;
    bool hasFixedAspectRatio() const override;
    double aspectRatio(const ShapeDrawData *d) const override;
    void paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double zoom,
                    bool selected, bool preview, bool antialias, bool flag, double shadow) const override;
    QRectF wholeFillRect() const override;
};

// Takes its proportions and whole fill from the square and replaces the border test and the
// painting.
class ShapeCube : public ShapeSquare
{
public:
    explicit ShapeCube(const QUuid &id = QUuid(), ShapeNaming naming = ShapeNaming::OfClass);

    QString typeName() const override;
    void accept(ShapeActor &actor) override;
    bool isEqual(const Shape *other) const override;
    Shape *clone() const override;
    bool intersectBorder(const QPointF &a, const QPointF &b, const QPointF &origin, double zoom,
                         const ShapeDrawData *d, QPointF &out) const override;
    void paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double zoom,
                    bool selected, bool preview, bool antialias, bool flag, double shadow) const override;
};

} // namespace ShapeLib
} // namespace Orvan
