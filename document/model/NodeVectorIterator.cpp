/*
 * Steps through a fixed list of weak node pointers, stopping only at entries that are still alive
 * and match a type mask. The position may also rest outside the list: at size() after a forward
 * search fails, at -1 after a backward one does, and current() gives null in both places. The
 * typed accessors share one check of the type bits before they cast, so a node of another kind
 * comes back as null.
 */
#include "document/model/NodeVectorIterator.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/ShapeNode.h"
#include "document/model/BlobNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/DrawableNode.h"
#include "document/model/LinkNode.h"

namespace Orvan {
namespace Document {

NodeVectorIterator::NodeVectorIterator(const QVector<Node *> &nodes)
{
    // Dropping nulls shifts the later indexes: from {a, null, b} the list holds two entries, with
    // b at index 1.
    m_nodes.reserve(nodes.size());
    for (Node *node : nodes) {
        if (node)
            m_nodes.append(QPointer<Node>(node));
    }
}

NodeVectorIterator::NodeVectorIterator(const QVector<QPointer<Node>> &nodes)
    : m_nodes(nodes)
{
}

NodeVectorIterator::~NodeVectorIterator() = default;

Node *NodeVectorIterator::current() const
{
    if (m_index < 0 || m_index >= m_nodes.size())
        return nullptr;
    // Null here also means that the node was deleted since the list was taken, so a null result
    // does not prove the end was reached.
    return m_nodes.at(m_index).data();
}

Node *NodeVectorIterator::currentWithCode(int code) const
{
    Node *node = current();
    return node && Node::hasType(node->nodeType(), code) ? node : nullptr;
}

BlobNode *NodeVectorIterator::currentBlob() const
{
    return static_cast<BlobNode *>(currentWithCode(Node::BlobNodeType));
}

CanvasNode *NodeVectorIterator::currentCanvas() const
{
    return static_cast<CanvasNode *>(currentWithCode(Node::CanvasNodeType));
}

DrawableNode *NodeVectorIterator::currentDrawable() const
{
    return static_cast<DrawableNode *>(currentWithCode(Node::DrawableNodeType));
}

IdeaNode *NodeVectorIterator::currentIdea() const
{
    return static_cast<IdeaNode *>(currentWithCode(Node::IdeaNodeType));
}

LinkNode *NodeVectorIterator::currentLink() const
{
    return static_cast<LinkNode *>(currentWithCode(Node::LinkNodeType));
}

ShapeNode *NodeVectorIterator::currentShape() const
{
    return static_cast<ShapeNode *>(currentWithCode(Node::ShapeNodeType));
}

IdeaNode *NodeVectorIterator::currentTextIdea() const
{
    // A plain idea gives null here, since 0x309 lacks the 0x1000 bit of 0x1309.
    return static_cast<IdeaNode *>(currentWithCode(0x1309));
}

IdeaNode *NodeVectorIterator::currentHyperlinkIdea() const
{
    return static_cast<IdeaNode *>(currentWithCode(0xB09));
}

IdeaNode *NodeVectorIterator::currentTocIdea() const
{
    return static_cast<IdeaNode *>(currentWithCode(0x2309));
}

bool NodeVectorIterator::currentIsOfType(int mask) const
{
    Node *node = current();
    return node && Node::hasType(node->nodeType(), mask);
}

bool NodeVectorIterator::next(int mask)
{
    // Moves before it tests, so the entry now current is never returned again. With three entries
    // and index 2, the index becomes 3, nothing matches and the walk rests at the end.
    while (m_index < m_nodes.size()) {
        ++m_index;
        if (currentIsOfType(mask))
            return true;
    }
    m_index = m_nodes.size();
    return false;
}

bool NodeVectorIterator::previous(int mask)
{
    // At the first entry this fails without moving, whereas a search that runs out further on
    // leaves the index at -1.
    if (m_index <= 0)
        return false;
    while (m_index >= 0) {
        --m_index;
        if (currentIsOfType(mask))
            return true;
    }
    m_index = -1;
    return false;
}

bool NodeVectorIterator::toFirstOfType(int mask)
{
    // Entry 0 is tested by itself, because next would step past it.
    m_index = 0;
    if (!currentIsOfType(mask))
        next(mask);
    return currentIsOfType(mask);
}

void NodeVectorIterator::toLast()
{
    // Cleared entries at the tail are skipped; an empty list, or one with no live node, leaves -1.
    for (m_index = m_nodes.size() - 1; m_index >= 0; --m_index) {
        if (m_nodes.at(m_index))
            return;
    }
    m_index = -1;
}

bool NodeVectorIterator::findById(const QUuid &id)
{
    // The search restarts from the front and moves the position: to the match, or to the end when
    // there is none.
    m_index = 0;
    if (!current())
        next(1);
    while (!atEnd()) {
        if (current()->id() == id)
            return true;
        next(1);
    }
    return false;
}

bool NodeVectorIterator::findNode(const Node *node)
{
    // Compares ids, not addresses. A null node leaves the position as it was.
    return node ? findById(node->id()) : false;
}

} // namespace Document
} // namespace Orvan
