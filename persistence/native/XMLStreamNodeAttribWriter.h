/*
 * Declares the visitor that a tree writer runs over a node while the node's start tag is still
 * open; the layer number and the per-layer switch are plain state that the caller sets before the
 * node is visited.
 */
#pragma once

#include "document/model/NodeActor.h"

class QXmlStreamWriter;

namespace Orvan {
namespace Persistence {

// Writes a node's attributes, group by group as its class adds them.
class XMLStreamNodeAttribWriter : public Document::NodeActor
{
public:
    explicit XMLStreamNodeAttribWriter(QXmlStreamWriter *writer);

    // The tree writer sets both values again before each node's accept call, with the layer raised
    // to at least 0.
    void setLayer(int layer) { m_layer = layer; }
    void setPerLayerLists(bool on) { m_perLayerLists = on; }

    using Document::NodeActor::visit;
    void visit(const Document::CanvasNode *node) override;
    void visit(const Document::DrawableNode *node) override;
    void visit(const Document::IdeaNode *node) override;
    void visit(const Document::LayeredNode *node) override;
    void visit(const Document::LinkNode *node) override;
    void visit(const Document::Node *node) override;

private:
    void writeDrawable(const Document::DrawableNode *node);
    void writeLink(const Document::LinkNode *node);
    void writeIdea(const Document::IdeaNode *node);
    void writeIdeaLayerLists(const Document::IdeaNode *node);
    void writeCanvas(const Document::CanvasNode *node);

    QXmlStreamWriter *m_writer;
    int m_layer = 0;
    bool m_perLayerLists = false;
};

} // namespace Persistence
} // namespace Orvan
