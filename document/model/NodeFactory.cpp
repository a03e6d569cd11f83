/*
 * Creates children from type codes, picks the deletion routine for a child by its type, and
 * applies a layer's idea positions and canvas rectangle. Creation and deletion both work from
 * numeric codes, so a new node class needs a branch in each.
 */
#include "document/model/Node.h"

#include "document/DocumentLogging.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/BlobNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/RootNode.h"
#include "document/model/ShapeNode.h"

// The parts of the node base that know the concrete node classes: the child factory, the
// deletion dispatch and the placing of idea children.

namespace Orvan {
namespace Document {

namespace {
// Idea type codes by their kind bit, as the factory creates them.
int ideaKindForCode(int typeCode)
{
    // Each code is 0x309 plus one higher bit, but the kinds do not simply follow that bit: 0xB09
    // (0x800 added) gives 2 and 0x1309 (0x1000 added) gives 1. A shift could not replace the
    // table. 0 means no idea type.
    switch (typeCode) {
    case 0xB09: return 2;
    case 0x1309: return 1;
    case 0x2309: return 4;
    case 0x4309: return 8;
    case 0x8309: return 16;
    case 0x10309: return 32;
    case 0x20309: return 64;
    case 0x40309: return 128;
    case 0x80309: return 256;
    default: return 0;
    }
}
} // namespace

Node *Node::createChild_p(int typeCode, const QUuid &id)
{
    Node *child = nullptr;
    switch (typeCode) {
    case NodeType:
        child = new Node(id);
        break;
    case RootNodeType:
        child = new RootNode(id);
        break;
    case LayeredNodeType:
        child = new LayeredNode(id);
        break;
    case CanvasNodeType:
        child = new CanvasNode(id);
        break;
    case BlobNodeType:
        child = new BlobNode(id);
        break;
    case ShapeNodeType:
        child = new ShapeNode(id);
        break;
    case LinkNodeType:
        child = new LinkNode(id);
        break;
    default:
        if (const int kind = ideaKindForCode(typeCode))
            child = new IdeaNode(kind, id);
        break;
    }
    // An unknown code leaves child null, so nothing is attached and the caller gets null.
    if (!child) {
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
    // The first match wins, so a type must stay above any broader one that its code also matches.
    // The casts are unchecked and rely on the code agreeing with the real class.
    if (hasType(code, IdeaNodeType))
        IdeaNode::deleteIdea(static_cast<IdeaNode *>(child));
    else if (hasType(code, LinkNodeType))
        deleteLinkNode(static_cast<LinkNode *>(child));
    else if (hasType(code, BlobNodeType))
        deleteBlobNode(static_cast<BlobNode *>(child));
    else if (hasType(code, ShapeNodeType))
        deleteShapeNode(static_cast<ShapeNode *>(child));
    else if (hasType(code, CanvasNodeType))
        deleteCanvasNode(static_cast<CanvasNode *>(child));
    else if (hasType(code, RootNodeType))
        deleteRootNode(static_cast<RootNode *>(child));
    else if (hasType(code, LayeredNodeType))
        LayeredNode::deleteLayeredNode(static_cast<LayeredNode *>(child));
    else
        pushDeleteChildOp(child);
}

void Node::setIdeaPositions(int layer, const QMap<QUuid, UIUtil::Vec2D> &positions,
                            const QRectF &rect)
{
    // The loop runs over a copy, so a change to the child list during setPosition cannot upset the
    // iteration. A child deleted meanwhile turns its QPointer null and is skipped.
    const QVector<QPointer<Node>> childSnapshot = m_childList;
    for (const QPointer<Node> &child : childSnapshot) {
        if (!child || !child->isOfType(IdeaNodeType))
            continue;
        const auto position = positions.constFind(child->id());
        // Ideas without an entry keep their position: with three ideas and two entries, two are
        // set.
        if (position != positions.constEnd())
            static_cast<IdeaNode *>(child.data())->setPosition(layer, position.value(), false, false);
    }
    // Only the first canvas child takes the rectangle, even when no idea was moved.
    for (const QPointer<Node> &child : qAsConst(m_childList)) {
        if (child && child->isOfType(CanvasNodeType)) {
            static_cast<CanvasNode *>(child.data())->setRect(layer, rect);
            break;
        }
    }
    // Comes last, so listeners find the new positions and rectangle already set.
    if (isLive())
        announceNodeChanged(0x5080);
}

} // namespace Document
} // namespace Orvan
