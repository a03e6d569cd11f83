#include "document/model/Node.h"

#include "document/DocumentLogging.h"
#include "document/model/LayeredNode.h"

namespace Orvan {
namespace Document {

Node *Node::createChild_p(int typeCode, const QUuid &id)
{
    Node *child = nullptr;
    switch (typeCode) {
    case NodeType:
        child = new Node(id);
        break;
    case LayeredNodeType:
        child = new LayeredNode(id);
        break;
    default:
        qCWarning(lcDocument, "Node::createChild_p(): unknown node type %d", typeCode);
        return nullptr;
    }
    attachChild(child);
    return child;
}

void Node::deleteChild(Node *child)
{
    if (!child)
        return;
    // Each class cleans up in its own deletion routine before recording the removal.
    const int code = child->nodeType();
    if (hasType(code, LayeredNodeType))
        LayeredNode::deleteLayeredNode(static_cast<LayeredNode *>(child));
    else
        pushDeleteChildOp(child);
}

void Node::setIdeaPositions(int layer, const QMap<QUuid, UIUtil::Vec2D> &positions,
                            const QRectF &rect)
{
    Q_UNUSED(layer)
    Q_UNUSED(positions)
    Q_UNUSED(rect)
    if (isLive())
        emit nodeChanged(0x5080);
}

} // namespace Document
} // namespace Orvan
