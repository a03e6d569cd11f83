#include "persistence/native/XMLStreamNodeContentWriter.h"

#include "document/model/BlobNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/DrawableNode.h"
#include "document/model/RootNode.h"
#include "document/styles/DocumentSettings.h"
#include "richtext/TextForms.h"

#include <QImage>
#include <QStringList>
#include <QVariant>
#include <QXmlStreamWriter>

#include <algorithm>

namespace Orvan {
namespace Persistence {

XMLStreamNodeContentWriter::XMLStreamNodeContentWriter(QXmlStreamWriter *writer)
    : m_writer(writer)
{
}

XMLStreamNodeContentWriter::~XMLStreamNodeContentWriter() = default;

void XMLStreamNodeContentWriter::setSettings(Document::DocumentSettings *settings)
{
    m_settings = settings;
}

void XMLStreamNodeContentWriter::visit(const Document::Node *)
{
}

void XMLStreamNodeContentWriter::visit(const Document::BlobNode *node)
{
    const QByteArray bytes = node->blob();
    if (bytes.isEmpty())
        return;
    m_writer->writeStartElement(QStringLiteral("BlobZ64"));
    m_writer->writeCDATA(UIUtil::byteArrayToCompressedBase64(bytes));
    m_writer->writeEndElement();
}

void XMLStreamNodeContentWriter::visit(const Document::CanvasNode *node)
{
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
    if (m_includeSettings && node->title() == QLatin1String("root") && m_settings)
        names += m_settings->variableNames(true);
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
