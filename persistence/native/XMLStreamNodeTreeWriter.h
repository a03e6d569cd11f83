#pragma once

#include <QPointer>

class QXmlStreamWriter;

namespace Orvan {
namespace Document {
class DocumentSettings;
class Node;
} // namespace Document

namespace Persistence {

class XMLStreamNodeAttribWriter;
class XMLStreamNodeContentWriter;

// Writes one node with its subtree as native-format XML: the element named by
// the node's type, its attributes, its content elements and its children. Used
// for whole documents and for the nodes put on the clipboard.
class XMLStreamNodeTreeWriter
{
public:
    explicit XMLStreamNodeTreeWriter(QXmlStreamWriter *writer);
    ~XMLStreamNodeTreeWriter();
    XMLStreamNodeTreeWriter(const XMLStreamNodeTreeWriter &) = delete;
    XMLStreamNodeTreeWriter &operator=(const XMLStreamNodeTreeWriter &) = delete;

    void setLayer(int layer);
    void setPerLayerLists(bool on);
    void setIncludeSettings(bool on) { m_includeSettings = on; }
    void setStructureOnly(bool on) { m_structureOnly = on; }
    // The settings whose variables join the root's when settings are included.
    void setSettings(Document::DocumentSettings *settings);

    void writeNode(const Document::Node *node);

private:
    static bool isLeftOutOfStructure(const Document::Node *child);

    QXmlStreamWriter *m_writer;
    XMLStreamNodeAttribWriter *m_attribWriter;
    XMLStreamNodeContentWriter *m_contentWriter;
    int m_layer = 0;
    bool m_perLayerLists = false;
    bool m_includeSettings = false;
    bool m_structureOnly = false;
};

} // namespace Persistence
} // namespace Orvan
