/*
 * Copies an SVG text token by token from a stream reader to a stream writer and leaves out
 * selected tokens on the way. Image elements are judged by their link attributes and dropped
 * whole. The output counts only if the reader reaches the end without an error; otherwise the part
 * written so far is thrown away and the result is empty.
 */
#include "shapes/pictures/SafeSvg.h"

#include "shapes/ShapesLogging.h"

#include <QBuffer>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace Orvan {
namespace ShapeLib {

namespace {

// One link that is not a "data:" URL is enough for true, even beside others that are; an empty
// link counts as outside too.
bool linksOutside(const QXmlStreamAttributes &attributes)
{
    for (const QXmlStreamAttribute &attribute : attributes) {
        // Namespaces are not processed, so the name is the qualified one ("xlink:href").
        const QStringRef name = attribute.qualifiedName();
        if (name != QLatin1String("href") && !name.endsWith(QLatin1String(":href")))
            continue;
        // Trimming and ignoring case let a value such as " DATA:image/png" pass as embedded.
        const QStringRef value = attribute.value().trimmed();
        if (!value.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

QByteArray svgForRenderer(const QByteArray &svg)
{
    // Blank input returns early, since the reader would report a premature end and cause a warning
    // below.
    if (svg.trimmed().isEmpty())
        return QByteArray();
    QXmlStreamReader reader(svg);
    // Names and namespace declarations are copied as written.
    reader.setNamespaceProcessing(false);
    QByteArray result;
    QBuffer buffer(&result);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::ProcessingInstruction:
        // An error ends the loop through atEnd() and is handled after it.
        case QXmlStreamReader::Invalid:
            break;
        case QXmlStreamReader::StartElement:
            if ((reader.qualifiedName() == QLatin1String("image")
                 || reader.qualifiedName().endsWith(QLatin1String(":image")))
                && linksOutside(reader.attributes())) {
                qCInfo(lcShapes) << "picture: dropped an image that links outside the picture";
                // Reads on to the matching end tag, so the children vanish too and no end tag is
                // written without its start.
                reader.skipCurrentElement();
                break;
            }
            writer.writeCurrentToken(reader);
            break;
        default:
            writer.writeCurrentToken(reader);
            break;
        }
    }
    // Errors can turn up late in the text, when much of the result is already written.
    if (reader.hasError()) {
        qCWarning(lcShapes).noquote() << "picture cannot be read:" << reader.errorString() << ", line"
                                      << reader.lineNumber() << ", column" << reader.columnNumber();
        return QByteArray();
    }
    return result;
}

} // namespace ShapeLib
} // namespace Orvan
