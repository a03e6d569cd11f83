/*
 * Writes what goes inside a shape's element: one child element for an image or an SVG picture,
 * while overlaid surfaces write themselves to the same stream. Picture data is stored as base64
 * text, and the child's name tells a reader which encoding lies beneath it.
 */
#include "persistence/native/XMLStreamShapeContentWriter.h"

#include "richtext/TextForms.h"
#include "richtext/image/SvgxPictures.h"
#include "shapes/outlines/ShapeOverlaidPolygonSurfaces.h"
#include "shapes/pictures/ShapeImage.h"
#include "shapes/pictures/ShapePicture.h"

#include <QImage>
#include <QXmlStreamWriter>

namespace Orvan {
namespace Persistence {

XMLStreamShapeContentWriter::XMLStreamShapeContentWriter(QXmlStreamWriter *writer)
    : m_writer(writer)
{
}

void XMLStreamShapeContentWriter::visit(ShapeLib::ShapeImage *shape)
{
    const QImage image = shape->image();
    // A null image leaves the shape's element without a picture child.
    if (image.isNull())
        return;
    // Photographs without transparency are far smaller as JPEG.
    const bool alpha = image.hasAlphaChannel();
    const char *format = alpha ? "PNG" : "JPEG";
    // The element name and the format above must follow the same flag, since the name is the only
    // record of the format.
    m_writer->writeStartElement(alpha ? QStringLiteral("PNGImageZ64") : QStringLiteral("JPEGImageZ64"));
    m_writer->writeCDATA(UIUtil::imageToBase64Compressed(image, format));
    m_writer->writeEndElement();
}

void XMLStreamShapeContentWriter::visit(ShapeLib::ShapePicture *shape)
{
    // Base64 is plain ASCII, so the Latin-1 conversion loses nothing.
    const QByteArray svgx = UIUtil::encodeSvgx(shape->svgText().toUtf8());
    m_writer->writeTextElement(QStringLiteral("SVGX64"), QString::fromLatin1(svgx.toBase64()));
}

void XMLStreamShapeContentWriter::visit(ShapeLib::ShapeOverlaidPolygonSurfaces *shape)
{
    shape->writeXMLContent(m_writer);
}

} // namespace Persistence
} // namespace Orvan
