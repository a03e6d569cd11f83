/*
 * Streams a document as UTF-8 XML: the Orvan element with its attributes, then the preview
 * picture, the document settings and the node tree, in that order. The XML writer bypasses the
 * text stream and works on a wrapper around its device, so the stream is flushed before the first
 * element and the wrapper after the last. The picture encoded ahead of a save and the one the save
 * asks for come from the same scaling method, so the two match for the same map image.
 */
#include "persistence/native/XMLStreamDocExporter.h"

#include "core/Exception.h"
#include "core/HtmlScanner.h"
#include "core/XmlSafeDevice.h"
#include "document/model/DocumentObj.h"
#include "document/model/RootNode.h"
#include "document/styles/DocumentSettings.h"
#include "persistence/native/PreviewTextCache.h"
#include "persistence/native/XMLStreamNodeTreeWriter.h"
#include "richtext/TextForms.h"

#include <QTextStream>
#include <QXmlStreamWriter>

namespace Orvan {
namespace Persistence {

// XMLDocVersionReader looks for this text on the Orvan element, and the importer refuses files
// newer than its own program. Raising it therefore shuts new files out of programs that know only
// a lower version.
const char *const XMLStreamDocExporter::FormatVersion = "1.19";

XMLStreamDocExporter::XMLStreamDocExporter()
{
    setObjectName(QStringLiteral("XMLStreamDocExporter"));
}

XMLStreamDocExporter::~XMLStreamDocExporter() = default;

QImage XMLStreamDocExporter::previewPicture(const QPixmap &mapImage)
{
    if (mapImage.isNull())
        return QImage();
    // Fits the image into 400 by 300 without distorting it, enlarging small ones too: 800 by 300
    // becomes 400 by 150, and 100 by 100 becomes 300 by 300.
    return mapImage.toImage().scaled(previewSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void XMLStreamDocExporter::preparePreview(const QImage &mapImage)
{
    PreviewTextCache::prepare(previewPicture(QPixmap::fromImage(mapImage)));
}

void XMLStreamDocExporter::write(QTextStream &stream, Document::DocumentObj *document)
{
    // With no document or an unknown layer nothing is written and nothing is thrown, so the caller
    // gets no sign of it.
    if (!document || !document->isValidLayer(layer()))
        return;
    stream.flush();
    Util::XmlSafeDevice device(stream.device());
    QXmlStreamWriter writer(&device);
    writer.setCodec("UTF-8");
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(-1);
    writer.writeStartDocument();

    writer.writeStartElement(QStringLiteral("Orvan"));
    writer.writeAttribute(QStringLiteral("version"), QLatin1String(FormatVersion));
    writer.writeAttribute(QStringLiteral("contentver"), document->version().toString());
    writer.writeAttribute(QStringLiteral("author"), Util::xmlSafeText(document->author()));
    writer.writeAttribute(QStringLiteral("title"), Util::xmlSafeText(document->title()));
    writer.writeAttribute(QStringLiteral("notes"), Util::xmlSafeText(document->notes()));
    writer.writeAttribute(QStringLiteral("tags"), Util::xmlSafeText(document->tags().join(QLatin1Char(';'))));
    writer.writeAttribute(QStringLiteral("autosave"), UIUtil::boolToString(document->autoSaveEnabled()));
    writer.writeAttribute(QStringLiteral("locked"), UIUtil::boolToString(document->isLocked()));

    writer.writeStartElement(QStringLiteral("Preview"));
    writer.writeAttribute(QStringLiteral("encoding"), QStringLiteral("z64"));
    writer.writeAttribute(QStringLiteral("format"), QStringLiteral("png"));
    writer.writeAttribute(QStringLiteral("type"), QStringLiteral("image"));
    writer.writeCDATA(PreviewTextCache::textOf(previewPicture(previewPixmap())));
    writer.writeEndElement();

    // A document that has no settings object gets no settings section; the tree writer below is
    // then handed null.
    if (Document::DocumentSettings *settings = document->existingDocumentSettings())
        settings->writeXML(writer, Document::DocumentSettings::All);

    XMLStreamNodeTreeWriter tree(&writer);
    tree.setPerLayerLists(allLayers());
    tree.setLayer(layer());
    tree.setIncludeSettings(m_includeSettings);
    tree.setStructureOnly(m_structureOnly);
    tree.setSettings(document->existingDocumentSettings());
    tree.writeNode(document->rootNode());

    writer.writeEndElement();
    writer.writeEndDocument();
    // The flush comes first, as text still held back can fail only when it reaches the target. By
    // the time this throws, the target may already hold part of the document.
    if (!device.flushToTarget() || writer.hasError())
        throw Util::Exception(tr("Not all of the document could be written."));
}

} // namespace Persistence
} // namespace Orvan
