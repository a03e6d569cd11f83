/*
 * Walks a node tree depth first and writes one nested XML element per node. For each node
 * writeNode opens the element, runs the attribute visitor, then the content visitor, then recurses
 * into the children and closes the element. Both visitors share one stream with this class, so
 * their order decides whether the XML is valid.
 */
#include "persistence/native/XMLStreamNodeTreeWriter.h"

#include "document/model/Node.h"
#include "persistence/native/XMLStreamNodeAttribWriter.h"
#include "persistence/native/XMLStreamNodeContentWriter.h"

#include <QXmlStreamWriter>

namespace Orvan {
namespace Persistence {

XMLStreamNodeTreeWriter::XMLStreamNodeTreeWriter(QXmlStreamWriter *writer)
    : m_writer(writer)
    , m_attribWriter(new XMLStreamNodeAttribWriter(writer))
    , m_contentWriter(new XMLStreamNodeContentWriter(writer))
{
}

// Deletes the two visitors, which this class owns, but not the stream, which belongs to the
// caller.
XMLStreamNodeTreeWriter::~XMLStreamNodeTreeWriter()
{
    delete m_attribWriter;
    delete m_contentWriter;
}

void XMLStreamNodeTreeWriter::setLayer(int layer)
{
    m_layer = layer;
    m_attribWriter->setLayer(layer);
    m_contentWriter->setLayer(layer);
}

void XMLStreamNodeTreeWriter::setPerLayerLists(bool on)
{
    m_perLayerLists = on;
    m_attribWriter->setPerLayerLists(on);
    m_contentWriter->setPerLayerLists(on);
}

void XMLStreamNodeTreeWriter::setSettings(Document::DocumentSettings *settings)
{
    m_contentWriter->setSettings(settings);
}

bool XMLStreamNodeTreeWriter::isLeftOutOfStructure(const Document::Node *child)
{
    // Drawables (ideas, links), shapes and blobs: a blank template keeps only the
    // frame.
    const int type = child->nodeType();
    const auto hasAll = [type](int bits) {
        return (type & bits) == bits;
    };
    // Every bit of a mask must be set. Type 0x181 matches through 0x81, while 0x101 matches none:
    // it lacks 0x8, 0x80 and 0x40.
    return hasAll(0x109) || hasAll(0x81) || hasAll(0x41);
}

void XMLStreamNodeTreeWriter::writeNode(const Document::Node *node)
{
    if (!node)
        return;
    // A negative layer is written as layer 0.
    const int layer = qMax(0, m_layer);
    m_writer->writeStartElement(node->nodeTypeName());
    m_attribWriter->setLayer(layer);
    m_attribWriter->setPerLayerLists(m_perLayerLists);
    node->accept(*m_attribWriter);
    m_contentWriter->setIncludeSettings(m_includeSettings);
    m_contentWriter->setLayer(layer);
    m_contentWriter->setPerLayerLists(m_perLayerLists);
    node->accept(*m_contentWriter);
    const QVector<Document::Node *> children = node->children();
    for (const Document::Node *child : children) {
        // A skipped child takes its whole subtree with it. The node first passed in is never
        // tested, so it is written whatever its type.
        if (m_structureOnly && (!child || isLeftOutOfStructure(child)))
            continue;
        writeNode(child);
    }
    m_writer->writeEndElement();
}

} // namespace Persistence
} // namespace Orvan
