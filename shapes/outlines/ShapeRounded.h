/*
 * Declares rounded counterparts of the box shapes, which inherit from the square-cornered ones and
 * replace mainly identity, painting and the fill rectangle. Whatever is not overridden, such as
 * border hits for all but the rounded square and its gradient variant, comes from the parent
 * class. None of the classes adds a field, so objects differ from their parents in behaviour
 * alone.
 */
#pragma once

#include "shapes/outlines/ShapeBox.h"

namespace Orvan {
namespace ShapeLib {

// The box family with rounded corners. The rounded square's link ends follow its corner
// arcs; its gradient variant is shaded like the bubble.
class ShapeRoundedSquare : public ShapeSquare
{
public:
    explicit ShapeRoundedSquare(const QUuid &id = QUuid(), ShapeNaming naming = ShapeNaming::OfClass);

    QString typeName() const override;
    void accept(ShapeActor &actor) override;
    bool isEqual(const Shape *other) const override;
    Shape *clone() const override;
    bool intersectBorder(const QPointF &a, const QPointF &b, const QPointF &origin, double zoom,
                         const ShapeDrawData *d, QPointF &out) const override;
    void paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double zoom,
                    bool selected, bool preview, bool antialias, bool flag, double shadow) const override;
    // A rectangle about the centre that lies wholly inside the painted fill. It is a constant
    // based on a size of 256 and does not follow the size being drawn, so a change to the painted
    // extent or corners has to be checked against it.
    QRectF wholeFillRect() const override;
};

// Inherits the border hits of the rounded square, since the outline is the same and the painting
// alone differs. It has no pen line and reports an empty fill rectangle.
class ShapeRoundedSquareGradient : public ShapeRoundedSquare
{
public:
    explicit ShapeRoundedSquareGradient(const QUuid &id = QUuid(), ShapeNaming naming = ShapeNaming::OfClass);

    QString typeName() const override;
    void accept(ShapeActor &actor) override;
    bool isEqual(const Shape *other) const override;
    Shape *clone() const override;
    void paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double zoom,
                    bool selected, bool preview, bool antialias, bool flag, double shadow) const override;
    QRectF wholeFillRect() const override;
};

// Drawn at half the reference height with corner radii of an eighth of the reference size. It also
// supplies its outline as a path, which the other classes here leave to their parents.
class ShapeRoundedRect : public ShapeRectangle
{
public:
    explicit ShapeRoundedRect(const QUuid &id = QUuid(), ShapeNaming naming = ShapeNaming::OfClass);

    QString typeName() const override;
    void accept(ShapeActor &actor) override;
    bool isEqual(const Shape *other) const override;
    Shape *clone() const override;
    QPainterPath outlinePath(const QRectF &rect) const override;
    void paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double zoom,
                    bool selected, bool preview, bool antialias, bool flag, double shadow) const override;
    QRectF wholeFillRect() const override;
};

// Painted with the same extent and corner radii as the rounded rectangle but without a shadow. It
// differs in its parent class and in stating its aspect ratio itself.
class ShapeRoundedBox : public ShapeBox
{
public:
    explicit ShapeRoundedBox(const QUuid &id = QUuid(), ShapeNaming naming = ShapeNaming::OfClass);

    QString typeName() const override;
    void accept(ShapeActor &actor) override;
    bool isEqual(const Shape *other) const override;
    Shape *clone() const override;
    // Has to match the proportions used in paintShape; change both together.
    double aspectRatio(const ShapeDrawData *d) const override;
    void paintShape(QPainter *painter, const QSizeF &referenceSize, const ShapeDrawData *d, double zoom,
                    bool selected, bool preview, bool antialias, bool flag, double shadow) const override;
    QRectF wholeFillRect() const override;
};

// Painted flat, with the extent and corners of the rounded square and no shadow, though it derives
// from the cube. What it does not override, border hits among them, still follows the cube.
class ShapeRoundedCube : public ShapeCube
{
public:
    explicit ShapeRoundedCube(const QUuid &id = QUuid(), ShapeNaming naming = ShapeNaming::OfClass);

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
