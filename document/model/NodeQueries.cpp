/*
 * Answers lookups in the node tree by id, title or type, and maintains the index behind the id
 * lookups. Every node keeps an index of its descendants at any depth, so findById needs no walk
 * unless an id occurs more than once. Title and type queries walk the child lists instead. The
 * index stays right only if each subtree that is attached or detached is reported to indexSubtree
 * on its parent, which passes the entries up to all ancestors.
 */
#include "document/model/Node.h"

#include <QPair>

namespace Orvan {
namespace Document {

// --- finding and counting ---

Node *Node::childById(const QUuid &id) const
{
    // Read in place: a copied guard costs two atomic counts, once per identity resolved.
    const auto found = m_childMap.constFind(id);
    Node *child = found != m_childMap.constEnd() ? found->data() : nullptr;
    // The guard is null once the object is destroyed, and a node marked as deleted may still be in
    // the map; both count as not found.
    return child && !child->isDeleted() ? child : nullptr;
}

Node *Node::childByTitle(const QString &title, int typeCode, bool exact) const
{
    for (const QPointer<Node> &child : m_childList) {
        if (!child || child->isDeleted() || child->title() != title)
            continue;
        const int code = child->nodeType();
        // With exact the type code must be equal; otherwise typeCode is handed to hasType as a
        // mask. The first match in list order wins when titles repeat.
        if (exact ? code == typeCode : hasType(code, typeCode))
            return child.data();
    }
    return nullptr;
}

bool Node::hasChildWithTitle(const QString &title, int typeMask) const
{
    return childByTitle(title, typeMask, false) != nullptr;
}

Node *Node::findById(const QUuid &id) const
{
    Node *found = nullptr;
    int matches = 0;
    // Dead entries are passed over, not counted: one live and one deleted node under the same id
    // give one match and no scan. The node itself is not in its own index, so asking for its own
    // id does not return it.
    const auto range = m_descendantIndex.equal_range(id);
    for (auto it = range.first; it != range.second; ++it) {
        Node *candidate = it.value().data();
        if (candidate && !candidate->isDeleted()) {
            found = candidate;
            ++matches;
        }
    }
    // Several nodes with one identity (repaired later) are resolved in tree order.
    return matches > 1 ? findByIdScan(id) : found;
}

Node *Node::findByIdScan(const QUuid &id) const
{
    // Direct children are tried before any deeper level, so a child wins over a grandchild with
    // the same id, even one below an earlier sibling.
    if (Node *child = childById(id))
        return child;
    for (const QPointer<Node> &child : m_childList) {
        if (!child)
            continue;
        if (Node *found = child->findByIdScan(id))
            return found;
    }
    return nullptr;
}

Node *Node::findNodeById(const Node *node, const QUuid &id)
{
    return node ? node->findById(id) : nullptr;
}

Node *Node::findByTitle(const QString &title, int typeCode, bool exact) const
{
    // Same order as findByIdScan: all direct children first, then each child's subtree in turn.
    if (Node *child = childByTitle(title, typeCode, exact))
        return child;
    for (const QPointer<Node> &child : m_childList) {
        if (!child)
            continue;
        if (Node *found = child->findByTitle(title, typeCode, exact))
            return found;
    }
    return nullptr;
}

Node *Node::findAncestorChildByTitle(const QString &title, int typeCode, bool exact) const
{
    // The first ancestor asked is the parent, so this covers the siblings and can return this node
    // itself. The nearest level wins.
    for (Node *ancestor = parentNode(); ancestor; ancestor = ancestor->parentNode()) {
        if (Node *found = ancestor->childByTitle(title, typeCode, exact))
            return found;
    }
    return nullptr;
}

Node *Node::siblingById(const QUuid &id) const
{
    Node *parent = parentNode();
    // The parent's children include this node, so its own id finds it; siblings() leaves it out.
    return parent ? parent->childById(id) : nullptr;
}

Node *Node::siblingByTitle(const QString &title, int typeMask) const
{
    Node *parent = parentNode();
    return parent ? parent->childByTitle(title, typeMask, false) : nullptr;
}

QVector<Node *> Node::siblings() const
{
    QVector<Node *> result;
    Node *parent = parentNode();
    if (!parent)
        return result;
    for (Node *child : parent->children()) {
        if (child != this)
            result.append(child);
    }
    return result;
}

Node *Node::rootNode() const
{
    // Starts at this node, so a root returns itself. A subtree not attached to a root gives null,
    // where topNode() would return its highest node.
    for (const Node *node = this; node; node = node->parentNode()) {
        if (node->nodeType() == RootNodeType)
            return const_cast<Node *>(node);
    }
    return nullptr;
}

Node *Node::documentNode() const
{
    Node *root = rootNode();
    // Needs both the exact title and the exact type; a root without such a child gives null.
    return root ? root->childByTitle(QStringLiteral("document"), LayeredNodeType, true) : nullptr;
}

Node *Node::topNode() const
{
    const Node *node = this;
    while (Node *parent = node->parentNode())
        node = parent;
    return const_cast<Node *>(node);
}

int Node::countOfType(int mask) const
{
    int count = 0;
    for (const QPointer<Node> &child : m_childList) {
        // A deleted child is skipped together with everything below it.
        if (!child || child->isDeleted())
            continue;
        if (hasType(child->nodeType(), mask))
            ++count;
        // Descends whether or not the child itself matched. A matching child with two matching
        // leaves adds three; the starting node is not counted.
        count += child->countOfType(mask);
    }
    return count;
}

QVector<Node *> Node::descendantsOfType(int mask) const
{
    QVector<Node *> result;
    for (const QPointer<Node> &child : m_childList) {
        if (!child || child->isDeleted())
            continue;
        if (hasType(child->nodeType(), mask))
            result.append(child.data());
        // Appended right after the child itself, so each node comes before its descendants.
        result += child->descendantsOfType(mask);
    }
    return result;
}

QVector<Node *> Node::childrenOfType(int mask) const
{
    QVector<Node *> result;
    for (const QPointer<Node> &child : m_childList) {
        if (child && hasType(child->nodeType(), mask))
            result.append(child.data());
    }
    return result;
}

// --- identity index ---

void Node::indexEntry(const QUuid &id, Node *node, bool add)
{
    // Changes this node's index only; the ancestors are left to the caller. Removal names both id
    // and node, so another node with the same id keeps its entry.
    if (add)
        m_descendantIndex.insert(id, QPointer<Node>(node));
    else
        m_descendantIndex.remove(id, QPointer<Node>(node));
}

// Call it on the parent of the subtree. Removal looks up the ids the nodes have now, so it must
// run before any of them changes and while this node's parent chain is intact.
void Node::indexSubtree(Node *subtree, bool add)
{
    if (!subtree)
        return;
    if (subtree->m_descendantIndex.isEmpty()) {
        // A leaf, as every node is when it is made: no list of entries to gather.
        const QUuid id = subtree->id();
        const QPointer<Node> entry(subtree);
        for (Node *ancestor = this; ancestor; ancestor = ancestor->parentNode()) {
            if (add)
                ancestor->m_descendantIndex.insert(id, entry);
            else
                ancestor->m_descendantIndex.remove(id, entry);
        }
        return;
    }
    QVector<QPair<QUuid, QPointer<Node>>> entries;
    // The extra slot is for the subtree's own node, which its index does not contain. With three
    // descendants there are four entries; for this node and two ancestors that makes twelve
    // changes.
    entries.reserve(subtree->m_descendantIndex.size() + 1);
    entries.append(qMakePair(subtree->id(), QPointer<Node>(subtree)));
    for (auto it = subtree->m_descendantIndex.cbegin(); it != subtree->m_descendantIndex.cend(); ++it)
        entries.append(qMakePair(it.key(), it.value()));
    // The subtree's own index is not touched, so it is still complete when the subtree is attached
    // again.
    for (Node *ancestor = this; ancestor; ancestor = ancestor->parentNode()) {
        for (const auto &entry : qAsConst(entries)) {
            if (add)
                ancestor->m_descendantIndex.insert(entry.first, entry.second);
            else
                ancestor->m_descendantIndex.remove(entry.first, entry.second);
        }
    }
}

} // namespace Document
} // namespace Orvan
