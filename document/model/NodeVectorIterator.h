#pragma once

#include <QPointer>
#include <QUuid>
#include <QVector>

namespace Orvan {
namespace Document {

class BlobNode;
class CanvasNode;
class DrawableNode;
class IdeaNode;
class LinkNode;
class Node;
class ShapeNode;

// Walks a snapshot of weak node pointers, so the tree may change under a running loop.
// Usage: while (!it.atEnd()) { use it.currentIdea(); it.next(mask); }
class NodeVectorIterator
{
public:
    NodeVectorIterator() = default;
    // Null entries are left out.
    explicit NodeVectorIterator(const QVector<Node *> &nodes);
    // Copied with their cleared entries.
    explicit NodeVectorIterator(const QVector<QPointer<Node>> &nodes);
    virtual ~NodeVectorIterator();
    NodeVectorIterator(const NodeVectorIterator &) = default;
    NodeVectorIterator &operator=(const NodeVectorIterator &) = default;

    bool atStart() const { return m_index <= 0; }
    bool atEnd() const { return m_index >= m_nodes.size(); }
    int index() const { return m_index; }
    int size() const { return m_nodes.size(); }

    Node *current() const;
    BlobNode *currentBlob() const;
    CanvasNode *currentCanvas() const;
    ShapeNode *currentShape() const;
    DrawableNode *currentDrawable() const;
    IdeaNode *currentIdea() const;
    LinkNode *currentLink() const;
    IdeaNode *currentTextIdea() const;
    IdeaNode *currentHyperlinkIdea() const;
    IdeaNode *currentTocIdea() const;
    bool currentIsOfType(int mask) const;

    bool next(int mask = 1);
    bool previous(int mask = 1);
    void toFirst() { m_index = 0; }
    bool toFirstOfType(int mask);
    void toLast();
    bool findById(const QUuid &id);
    bool findNode(const Node *node);

private:
    // The current node when it holds all bits of the code; the typed accessors cast it.
    Node *currentWithCode(int code) const;

    QVector<QPointer<Node>> m_nodes;
    int m_index = 0;
};

} // namespace Document
} // namespace Orvan
