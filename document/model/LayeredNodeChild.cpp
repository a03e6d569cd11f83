/*
 * Ties a node with per-layer values to the layered node directly above it and takes its layer
 * count from there.
 */
#include "document/model/LayeredNodeChild.h"

#include "document/model/LayeredNode.h"

namespace Orvan {
namespace Document {

LayeredNodeChild::LayeredNodeChild(const QUuid &id)
    : Node(id)
{
}

LayeredNodeChild::~LayeredNodeChild() = default;

// The lists grow as soon as the node gets a layered parent, so they cover its layers from then on.
// Under another parent they keep their length.
void LayeredNodeChild::setParent(Node *parent)
{
    Node::setParent(parent);
    m_layeredNode = toLayeredNode(parent);
    if (LayeredNode *layered = m_layeredNode.data())
        ensureLayerCount(layered->noOfLayers());
}

int LayeredNodeChild::noOfLayers() const
{
    const LayeredNode *layered = m_layeredNode.data();
    return layered ? layered->noOfLayers() : 1;
}

LayeredNode *LayeredNodeChild::layeredNode() const
{
    return m_layeredNode.data();
}

LayeredNode *LayeredNodeChild::toLayeredNode(Node *node)
{
    return node && node->isOfType(Node::LayeredNodeType) ? static_cast<LayeredNode *>(node)
                                                        : nullptr;
}

} // namespace Document
} // namespace Orvan
