/*
 * Lets code act on a shape by its concrete class without casts: an actor is passed to
 * Shape::accept, and the pointer type given to visit picks the overload. Since the overloads are
 * pure virtual, an actor has to implement the full set, and adding a shape class here means
 * extending the existing actors.
 */
#pragma once

namespace Orvan {
namespace ShapeLib {

// Forward declarations are enough because only pointers are passed; an actor that uses a shape's
// members includes that shape's header itself.
class ShapeBox;
class ShapeBubble;
class ShapeCircle;
class ShapeCube;
class ShapeEllipse;
class ShapeEllipsoid;
class ShapeImage;
class ShapeOverlaidPolygonSurfaces;
class ShapePicture;
class ShapePolySurface;
class ShapePolygon;
class ShapeRectangle;
class ShapeRoundedBox;
class ShapeRoundedCube;
class ShapeRoundedRect;
class ShapeRoundedSquare;
class ShapeRoundedSquareGradient;
class ShapeSquare;
class ShapeText;

// The visitor over the concrete shape classes (writers of the native format, the gallery).
// The image placeholder is visited as a picture.
class ShapeActor
{
public:
    // Virtual so that an actor can be deleted through a ShapeActor pointer.
    virtual ~ShapeActor() = default;

    virtual void visit(ShapePicture *shape) = 0;
    virtual void visit(ShapeText *shape) = 0;
    virtual void visit(ShapeSquare *shape) = 0;
    virtual void visit(ShapeImage *shape) = 0;
    virtual void visit(ShapeRoundedSquareGradient *shape) = 0;
    virtual void visit(ShapeRoundedSquare *shape) = 0;
    virtual void visit(ShapeRoundedCube *shape) = 0;
    virtual void visit(ShapeRoundedBox *shape) = 0;
    virtual void visit(ShapeRoundedRect *shape) = 0;
    virtual void visit(ShapeRectangle *shape) = 0;
    virtual void visit(ShapePolySurface *shape) = 0;
    virtual void visit(ShapeOverlaidPolygonSurfaces *shape) = 0;
    virtual void visit(ShapePolygon *shape) = 0;
    virtual void visit(ShapeEllipsoid *shape) = 0;
    virtual void visit(ShapeEllipse *shape) = 0;
    virtual void visit(ShapeCube *shape) = 0;
    virtual void visit(ShapeCircle *shape) = 0;
    virtual void visit(ShapeBubble *shape) = 0;
    virtual void visit(ShapeBox *shape) = 0;
};

} // namespace ShapeLib
} // namespace Orvan
