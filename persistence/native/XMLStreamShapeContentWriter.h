/*
 * Declares a visitor that chooses by shape type what is written between the start and the end of a
 * shape's element. The caller therefore opens that element before the visit and closes it
 * afterwards. All output goes through one shared stream writer, so what is written lands wherever
 * that writer stands at the time of the visit.
 */
#pragma once

#include "shapes/base/ShapeActor.h"

class QXmlStreamWriter;

namespace Orvan {
namespace Persistence {

// Writes the content of a shape element: the picture of image and picture
// shapes, the surfaces of overlaid-surface shapes; nothing for the others.
class XMLStreamShapeContentWriter : public ShapeLib::ShapeActor
{
public:
    // The writer must not be null and must outlive the visits, which use it directly.
    explicit XMLStreamShapeContentWriter(QXmlStreamWriter *writer);

    void visit(ShapeLib::ShapePicture *shape) override;
    void visit(ShapeLib::ShapeText *) override {}
    void visit(ShapeLib::ShapeSquare *) override {}
    void visit(ShapeLib::ShapeImage *shape) override;
    void visit(ShapeLib::ShapeRoundedSquareGradient *) override {}
    void visit(ShapeLib::ShapeRoundedSquare *) override {}
    void visit(ShapeLib::ShapeRoundedCube *) override {}
    void visit(ShapeLib::ShapeRoundedBox *) override {}
    void visit(ShapeLib::ShapeRoundedRect *) override {}
    void visit(ShapeLib::ShapeRectangle *) override {}
    void visit(ShapeLib::ShapePolySurface *) override {}
    void visit(ShapeLib::ShapeOverlaidPolygonSurfaces *shape) override;
    void visit(ShapeLib::ShapePolygon *) override {}
    void visit(ShapeLib::ShapeEllipsoid *) override {}
    void visit(ShapeLib::ShapeEllipse *) override {}
    void visit(ShapeLib::ShapeCube *) override {}
    void visit(ShapeLib::ShapeCircle *) override {}
    void visit(ShapeLib::ShapeBubble *) override {}
    void visit(ShapeLib::ShapeBox *) override {}

private:
    // Borrowed from the caller; this class does not delete it.
    QXmlStreamWriter *m_writer;
};

} // namespace Persistence
} // namespace Orvan
