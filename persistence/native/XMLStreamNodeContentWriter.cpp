/*
 * Turns the data held by a node into child elements of the node's open XML element. The type of
 * the visited node picks the visit overload, which hands byte arrays to writeZ64, pictures to
 * writeImageZ64 and named values to writeVariant. Empty payloads, null images and empty tips leave
 * no element behind. The layer, per-layer, settings and include-settings values steer the canvas
 * and root visits, so they must be set before the node is visited. The node's attributes must
 * already be written, because the first child element closes the start tag.
 */
#include "persistence/native/XMLStreamNodeContentWriter.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/BlobNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/DrawableNode.h"
#include "document/model/RootNode.h"
#include "document/model/ShapeNode.h"
#include "document/styles/DocumentSettings.h"
#include "persistence/native/XMLStreamShapeAttribWriter.h"
#include "persistence/native/XMLStreamShapeContentWriter.h"
#include "references/model/BibUtils.h"
#include "richtext/TextForms.h"
#include "shapes/base/Shape.h"
#include "shapes/factory/ShapesFactory.h"
#include "tables/model/Table.h"

#include <QImage>
#include <QStringList>
#include <QVariant>
#include <QXmlStreamWriter>

#include <algorithm>
#include <memory>

namespace Orvan {
namespace Persistence {

XMLStreamNodeContentWriter::XMLStreamNodeContentWriter(QXmlStreamWriter *writer)
    : m_writer(writer)
{
}

XMLStreamNodeContentWriter::~XMLStreamNodeContentWriter() = default;

// The settings object is not owned. It is kept in a QPointer, which turns null when the object is
// destroyed, so the root visit tests it before use.
void XMLStreamNodeContentWriter::setSettings(Document::DocumentSettings *settings)
{
    m_settings = settings;
}

// Nodes that reach this overload add no content elements of their own.
void XMLStreamNodeContentWriter::visit(const Document::Node *)
{
}

void XMLStreamNodeContentWriter::writeZ64(const QString &tag, const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    m_writer->writeStartElement(tag);
    m_writer->writeCDATA(UIUtil::byteArrayToCompressedBase64(bytes));
    m_writer->writeEndElement();
}

void XMLStreamNodeContentWriter::writeImageZ64(const QString &tag, const QImage &image)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return;
    m_writer->writeStartElement(tag);
    m_writer->writeCDATA(UIUtil::imageToBase64Compressed(image, "PNG"));
    m_writer->writeEndElement();
}

void XMLStreamNodeContentWriter::visit(const Document::BlobNode *node)
{
    writeZ64(QStringLiteral("BlobZ64"), node->blob());
}

void XMLStreamNodeContentWriter::visit(const Document::IdeaNode *node)
{
    // The cast selects the DrawableNode overload, so an idea's tip is written by the same code as
    // any other drawable's and comes before its text and payloads.
    visit(static_cast<const Document::DrawableNode *>(node));
    // An idea merely shown in an editor has an empty document, and saves as it was read.
    if (node->hasText()) {
        m_writer->writeStartElement(QStringLiteral("RTFText"));
        m_writer->writeCDATA(node->text());
        m_writer->writeEndElement();
    }
    writeZ64(QStringLiteral("BlobZ64"), node->fileBlob());
    writeImageZ64(QStringLiteral("PreviewPNGImageZ64"), node->preview());
    writeImageZ64(QStringLiteral("ImagePNGImageZ64"), node->image());
    writeZ64(QStringLiteral("MovieZ64"), node->movie());

    QList<BibRefLib::BibUtils::FieldType> fields = node->refFieldIds();
    // Sorting the local list by enum value makes the order of the RefField elements independent of
    // the order in which the node returns the ids.
    std::sort(fields.begin(), fields.end());
    for (BibRefLib::BibUtils::FieldType field : qAsConst(fields)) {
        const QVariant value = node->refFieldValue(field);
        if (!value.isNull())
            writeVariant(*m_writer, QStringLiteral("RefField"), BibRefLib::BibUtils::fieldKey(field), value);
    }

    if (node->ideaType() == Document::IdeaNodeTypes::Table)
        writeTable(node);
}

void XMLStreamNodeContentWriter::writeTable(const Document::IdeaNode *node)
{
    if (const TableLib::Table *table = node->tableIfCreated()) {
        table->writeXml(*m_writer);
        return;
    }
    // A table never opened is kept as text; it is read into a table so that the
    // element is written the one way.
    TableLib::Table table(QUuid::createUuid(), nullptr, QSize(26, 100));
    // With no stored text the new table is written as constructed, so a table idea still gets its
    // table element.
    const QString xml = node->tableXML();
    if (!xml.isEmpty())
        table.setXml(xml);
    table.writeXml(*m_writer);
}

void XMLStreamNodeContentWriter::visit(const Document::ShapeNode *node)
{
    ShapeLib::Shape *shape = node->shape();
    // Owns only a circle created below. A shape that comes from the node is borrowed and must not
    // be deleted here.
    std::unique_ptr<ShapeLib::Shape> standIn;
    // A node without a shape is written as a circle, and the node itself is left unchanged. If the
    // factory returns null too, no element is written.
    if (!shape) {
        standIn.reset(ShapeLib::ShapesFactory::instance()->createShape(QStringLiteral("circle")));
        shape = standIn.get();
    }
    if (!shape)
        return;
    m_writer->writeStartElement(shape->typeName().toLower());
    // The attribute pass must come before the content pass, since QXmlStreamWriter accepts
    // attributes only directly after the start element.
    XMLStreamShapeAttribWriter attributes(m_writer);
    shape->accept(attributes);
    XMLStreamShapeContentWriter content(m_writer);
    shape->accept(content);
    m_writer->writeEndElement();
}

void XMLStreamNodeContentWriter::visit(const Document::CanvasNode *node)
{
    // A negative layer means that the element gets no layer attribute. That marks the image of the
    // current layer, as opposed to an entry of the per-layer list.
    const auto writeImage = [this](const QImage &image, int layer) {
        m_writer->writeStartElement(QStringLiteral("PNGImageZ64"));
        if (layer >= 0)
            m_writer->writeAttribute(QStringLiteral("layer"), QString::number(layer));
        m_writer->writeCDATA(UIUtil::imageToBase64Compressed(image, "PNG"));
        m_writer->writeEndElement();
    };
    const QImage current = node->image(m_layer);
    if (!current.isNull())
        writeImage(current, -1);
    if (!m_perLayerLists)
        return;
    // List positions serve as layer numbers, and null entries are skipped without renumbering. A
    // list of image, null, image gives elements with layer 0 and layer 2, after the unnumbered one
    // for the current layer.
    const QVector<QImage> images = node->imageList();
    for (int layer = 0; layer < images.size(); ++layer) {
        if (!images.at(layer).isNull())
            writeImage(images.at(layer), layer);
    }
}

void XMLStreamNodeContentWriter::visit(const Document::DrawableNode *node)
{
    if (node->tip().isEmpty())
        return;
    m_writer->writeStartElement(QStringLiteral("RTFTip"));
    m_writer->writeCDATA(node->tip());
    m_writer->writeEndElement();
}

void XMLStreamNodeContentWriter::visit(const Document::RootNode *node)
{
    QStringList names = node->variableNames();
    // Settings names join only for a node titled "root", with the switch on and the settings
    // object still alive. Any other root node writes just its own variables.
    if (m_includeSettings && node->title() == QLatin1String("root") && m_settings)
        names += m_settings->variableNames(true);
    // std::unique drops only neighbouring duplicates, so the sort has to come first. Names b, a
    // from the node and a from the settings become a, a, b and then a, b, which gives one element
    // per name.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const QString &name : qAsConst(names))
        writeVariant(*m_writer, QStringLiteral("Variable"), name, node->value(name));
}

void XMLStreamNodeContentWriter::writeVariant(
    QXmlStreamWriter &writer, const QString &tag, const QString &name, const QVariant &value)
{
    writer.writeStartElement(tag);
    writer.writeAttribute(QStringLiteral("name"), name);
    // The test looks at the value's type, not at whether it holds text: an int 5 also takes this
    // branch and gets the value attribute "5".
    if (value.canConvert<QString>()) {
        writer.writeAttribute(QStringLiteral("type"), UIUtil::variantTypeToName(value.userType()));
        writer.writeAttribute(QStringLiteral("value"), value.toString());
    } else {
        writer.writeAttribute(QStringLiteral("type"), QStringLiteral("ComplexVariant"));
        writer.writeCDATA(UIUtil::variantToString(value));
    }
    writer.writeEndElement();
}

} // namespace Persistence
} // namespace Orvan
