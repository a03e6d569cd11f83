/*
 * Writes the attributes of a shape element whose start tag the caller has just opened. Every visit
 * goes through writeCommon first, and most need nothing more. Polygons and poly surfaces add an
 * outline under the same "polygon" attribute, and overlaid polygon surfaces write their further
 * attributes themselves. Nothing here opens or closes an element, so no child element or text may
 * be written before the visit is over.
 */
#include "persistence/native/XMLStreamShapeAttribWriter.h"

#include "shapes/base/Shape.h"
#include "shapes/outlines/ShapeBox.h"
#include "shapes/outlines/ShapeEllipse.h"
#include "shapes/outlines/ShapeOverlaidPolygonSurfaces.h"
#include "shapes/outlines/ShapePolygon.h"
#include "shapes/outlines/ShapeRounded.h"
#include "shapes/outlines/ShapeText.h"
#include "shapes/pictures/ShapeImage.h"
#include "shapes/pictures/ShapePicture.h"

#include <QXmlStreamWriter>

namespace Orvan {
namespace Persistence {

XMLStreamShapeAttribWriter::XMLStreamShapeAttribWriter(QXmlStreamWriter *writer)
    : m_writer(writer)
{
}

// The three names are written for every shape, even when they are empty. The connections attribute
// appears only when there is at least one point, so a missing attribute stands for zero
// connections.
void XMLStreamShapeAttribWriter::writeCommon(const ShapeLib::Shape *shape)
{
    m_writer->writeAttribute(QStringLiteral("name"), shape->name());
    m_writer->writeAttribute(QStringLiteral("longname"), shape->longName());
    m_writer->writeAttribute(QStringLiteral("dispname"), shape->displayName());
    const ShapeLib::Connections connections = shape->connections();
    if (connections.count() > 0)
        m_writer->writeAttribute(QStringLiteral("connections"), connections.toString());
}

void XMLStreamShapeAttribWriter::visit(ShapeLib::ShapePolygon *shape)
{
    writeCommon(shape);
    m_writer->writeAttribute(QStringLiteral("polygon"), shape->points().toString());
}

void XMLStreamShapeAttribWriter::visit(ShapeLib::ShapePolySurface *shape)
{
    // Its silhouette is the one outline that stands for the whole figure.
    writeCommon(shape);
    m_writer->writeAttribute(QStringLiteral("polygon"), shape->silhouette().toString());
}

// The shape receives the raw stream while the start tag is still open, so its writeXMLAttributes
// may add attributes only, with names that differ from those in writeCommon.
void XMLStreamShapeAttribWriter::visit(ShapeLib::ShapeOverlaidPolygonSurfaces *shape)
{
    writeCommon(shape);
    shape->writeXMLAttributes(m_writer);
}

// These classes store no outline in an attribute. A shape class that needs one more attribute
// should get a body of its own, like the polygon visits above.
void XMLStreamShapeAttribWriter::visit(ShapeLib::ShapePicture *shape) { writeCommon(shape); }
void XMLStreamShapeAttribWriter::visit(ShapeLib::ShapeText *shape) { writeCommon(shape); }
void XMLStreamShapeAttribWriter::visit(ShapeLib::ShapeSquare *shape) { writeCommon(shape); }
void XMLStreamShapeAttribWriter::visit(ShapeLib::ShapeImage *shape) { writeCommon(shape); }
void XMLStreamShapeAttribWriter::visit(ShapeLib::ShapeRoundedSquareGradient *shape) { writeCommon(shape); }
void XMLStreamShapeAttribWriter::visit(ShapeLib::ShapeRoundedSquare *shape) { writeCommon(shape); }
void XMLStreamShapeAttribWriter::visit(ShapeLib::ShapeRoundedCube *shape) { writeCommon(shape); }
void XMLStreamShapeAttribWriter::visit(ShapeLib::ShapeRoundedBox *shape) { writeCommon(shape); }
void XMLStreamShapeAttribWriter::visit(ShapeLib::ShapeRoundedRect *shape) { writeCommon(shape); }
void XMLStreamShapeAttribWriter::visit(ShapeLib::ShapeRectangle *shape) { writeCommon(shape); }
void XMLStreamShapeAttribWriter::visit(ShapeLib::ShapeEllipsoid *shape) { writeCommon(shape); }
void XMLStreamShapeAttribWriter::visit(ShapeLib::ShapeEllipse *shape) { writeCommon(shape); }
void XMLStreamShapeAttribWriter::visit(ShapeLib::ShapeCube *shape) { writeCommon(shape); }
void XMLStreamShapeAttribWriter::visit(ShapeLib::ShapeCircle *shape) { writeCommon(shape); }
void XMLStreamShapeAttribWriter::visit(ShapeLib::ShapeBubble *shape) { writeCommon(shape); }
void XMLStreamShapeAttribWriter::visit(ShapeLib::ShapeBox *shape) { writeCommon(shape); }

} // namespace Persistence
} // namespace Orvan
