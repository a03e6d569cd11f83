/*
 * Declares the visitor that is run on a shape between opening its element and writing its content.
 * The shape's accept call selects the overload for its class, and the result goes straight to the
 * stream. No state is carried from one shape to the next.
 */
#pragma once

#include "shapes/base/ShapeActor.h"

class QXmlStreamWriter;

namespace Orvan {
namespace ShapeLib {
class Shape;
}

namespace Persistence {

// Writes a shape element's attributes: the names and connection points every
// shape has, and the outline of the classes that store one in an attribute.
class XMLStreamShapeAttribWriter : public ShapeLib::ShapeActor
{
public:
    explicit XMLStreamShapeAttribWriter(QXmlStreamWriter *writer);

    void visit(ShapeLib::ShapePicture *shape) override;
    void visit(ShapeLib::ShapeText *shape) override;
    void visit(ShapeLib::ShapeSquare *shape) override;
    void visit(ShapeLib::ShapeImage *shape) override;
    void visit(ShapeLib::ShapeRoundedSquareGradient *shape) override;
    void visit(ShapeLib::ShapeRoundedSquare *shape) override;
    void visit(ShapeLib::ShapeRoundedCube *shape) override;
    void visit(ShapeLib::ShapeRoundedBox *shape) override;
    void visit(ShapeLib::ShapeRoundedRect *shape) override;
    void visit(ShapeLib::ShapeRectangle *shape) override;
    void visit(ShapeLib::ShapePolySurface *shape) override;
    void visit(ShapeLib::ShapeOverlaidPolygonSurfaces *shape) override;
    void visit(ShapeLib::ShapePolygon *shape) override;
    void visit(ShapeLib::ShapeEllipsoid *shape) override;
    void visit(ShapeLib::ShapeEllipse *shape) override;
    void visit(ShapeLib::ShapeCube *shape) override;
    void visit(ShapeLib::ShapeCircle *shape) override;
    void visit(ShapeLib::ShapeBubble *shape) override;
    void visit(ShapeLib::ShapeBox *shape) override;

private:
    // Takes the base class, so one body serves all the overloads. Each visit calls it once, as a
    // second call would repeat attribute names within one element.
    void writeCommon(const ShapeLib::Shape *shape);

    // Borrowed from the caller, so it must outlive this object.
    QXmlStreamWriter *m_writer;
};

} // namespace Persistence
} // namespace Orvan
