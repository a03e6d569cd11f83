/*
 * Answers questions about an idea's place in the tree of a given layer: its parent, its sibling
 * links, the outline order and its subtree. Many of the methods hand the work to IdeaTree;
 * stepping backwards, collecting tree nodes, testing for a subtree and searching by kind are done
 * here. The walks from idea to idea done here remember the ideas they have met, so links that form
 * a ring end the walk instead of looping.
 */
#include "document/ideas/IdeaNode.h"

#include "document/model/IdeaNodeNeighbourIterator.h"
#include "document/model/IdeaTree.h"
#include "document/model/LinkNode.h"

namespace Orvan {
namespace Document {

namespace {
// One step of the tree-node walk: the idea and the link it was reached by.
struct TreeNodeEntry
{
    // Null for the central idea, which is where the walk starts.
    LinkNode *upLink;
    IdeaNode *idea;
};

// The (up link, idea) entries of a central idea's tree in outline order. Iterative, so
// that a long chain cannot exhaust the stack; an idea met twice is not walked again.
QList<DrawableNode *> collectTreeNodes(IdeaNode *central, int layer, bool onlySelected,
                                       bool skipInvisible)
{
    QList<DrawableNode *> nodes;
    // The walk starts from a central idea only; for any other idea the list is empty.
    if (!central || !central->isCentral(layer))
        return nodes;
    QSet<const IdeaNode *> seen;
    QVector<TreeNodeEntry> pending{{nullptr, central}};
    QVector<TreeNodeEntry> children; // one buffer for every idea's children
    while (!pending.isEmpty()) {
        // Taken from the end: an idea's children are pushed last and so are walked before its
        // remaining siblings, which gives outline order.
        const TreeNodeEntry entry = pending.takeLast();
        IdeaNode *idea = entry.idea;
        if (seen.contains(idea))
            continue;
        seen.insert(idea);
        // An invisible idea hides its whole subtree, since its children are never pushed. An
        // unselected idea is merely left out of the list below and its children are still walked.
        if (skipInvisible && !idea->isVisible(layer))
            continue;
        if (!onlySelected || idea->isSelected()) {
            // Entries come in pairs, link first, so the list has an even length and its link
            // places can hold null, as for the central idea.
            nodes.append(entry.upLink);
            nodes.append(idea);
        }
        const int level = idea->level(layer);
        children.clear();
        for (auto down = IdeaNodeNeighbourIterator::downNeighbours(idea, layer); !down.atEnd();
             down.next()) {
            IdeaNode *child = down.current();
            // Only a strictly deeper idea counts as a child; a link to the same or a higher level
            // is not followed.
            if (child && child->level(layer) > level)
                children.append({down.currentLink(), child});
        }
        // Pushed in reverse, so that the first child is walked first.
        for (int i = children.size() - 1; i >= 0; --i)
            pending.append(children.at(i));
    }
    return nodes;
}
} // namespace

bool IdeaNode::isVisibleCentral(int layer) const
{
    return isCentral(layer) && isVisible(layer);
}

LinkNode *IdeaNode::upLink(int layer) const
{
    return IdeaTree::upLink(this, layer);
}

IdeaNode *IdeaNode::upIdea(int layer) const
{
    return IdeaTree::upIdea(this, layer);
}

IdeaNode *IdeaNode::centralIdea(int layer) const
{
    return IdeaTree::centralIdea(this, layer);
}

LinkNode *IdeaNode::firstLink(int layer) const
{
    return IdeaTree::firstLink(this, layer);
}

LinkNode *IdeaNode::firstDownLink(int layer) const
{
    return IdeaTree::firstDownLink(this, layer);
}

LinkNode *IdeaNode::lastDownLink(int layer) const
{
    return IdeaTree::lastDownLink(this, layer);
}

bool IdeaNode::isLastChild(int layer) const
{
    return IdeaTree::isLastChild(this, layer);
}

LinkNode *IdeaNode::nextLink(int layer, const LinkNode *link, bool skipReferences) const
{
    return IdeaTree::nextLink(this, layer, link, skipReferences);
}

// Finds the nearest visible link before the given one, or null if the link is missing from this
// layer's view. With the links up, A, B, the one before B is A and there is none before A.
LinkNode *IdeaNode::previousLink(int layer, const LinkNode *link, bool skipReferences) const
{
    if (!link)
        return nullptr;
    const NeighbourView view = neighbourView(layer);
    const NeighbourView::Entry *at = nullptr;
    for (auto it = view.begin(); it != view.end() && !at; ++it) {
        if (*it == link)
            at = it.entry();
    }
    if (!at)
        return nullptr;
    const LinkNode *up = upLink(layer);
    while (at != view.rawBegin()) {
        --at;
        // The way back goes over the raw entries, which may include ones that are not present.
        if (!NeighbourView::isPresent(*at))
            continue;
        LinkNode *candidate = LinkNode::toLinkNode(at->data());
        // The up link ends the search even if other links stand before it. This is tested before
        // visibility, so a hidden up link ends it as well.
        if (!candidate || candidate == up)
            return nullptr;
        if ((skipReferences && candidate->isReference()) || !candidate->isVisible(layer))
            continue;
        return candidate;
    }
    return nullptr;
}

// Steps to the next or previous idea in outline order; only the backward step is worked out here.
// If P has the children A and B, and A has A1 and A2, then the step back from B gives A2 and the
// step back from A gives P.
IdeaNode *IdeaNode::stepInOutlineOrder(int layer, const IdeaNode *boundary, bool forward) const
{
    if (forward)
        return IdeaTree::stepInOutlineOrder(this, layer, boundary);

    // Nothing comes before the boundary or the central idea.
    if (this == boundary || isCentral(layer))
        return nullptr;
    LinkNode *up = upLink(layer);
    IdeaNode *parent = up ? up->fromIdea() : nullptr;
    if (!parent || parent == this)
        return nullptr;
    // References are skipped because they do not lead to a sibling's subtree.
    LinkNode *before = parent->previousLink(layer, up, true);
    if (!before)
        return parent;
    // The last idea of the previous sibling's subtree.
    QSet<const IdeaNode *> seen{this, parent};
    IdeaNode *current = before->toIdea();
    while (current) {
        // Meeting the boundary, this idea, its parent or an idea already passed on the way down
        // ends the step without a result.
        if (current == boundary || seen.contains(current))
            return nullptr;
        seen.insert(current);
        LinkNode *last = current->lastDownLink(layer);
        IdeaNode *child = last ? last->toIdea() : nullptr;
        // No further child: this is the deepest last idea, directly before the starting one in the
        // outline.
        if (!child || child == current)
            return current;
        current = child;
    }
    return nullptr;
}

QList<IdeaNode *> IdeaNode::subtreeIdeas(int layer, bool nextLevelOnly) const
{
    return IdeaTree::subtreeIdeas(this, layer, nextLevelOnly);
}

int IdeaNode::subtreeIdeaCount(int layer) const
{
    return IdeaTree::subtreeIdeaCount(this, layer);
}

QList<DrawableNode *> IdeaNode::treeNodes(int layer, bool onlySelected)
{
    return collectTreeNodes(this, layer, onlySelected, true);
}

// Unlike the non-const overload, this one includes invisible ideas and their subtrees, so the two
// can return different lists for the same idea. The const_cast only serves the shared walk, which
// changes nothing in the idea itself.
QList<const DrawableNode *> IdeaNode::treeNodes(int layer, bool onlySelected) const
{
    QList<const DrawableNode *> nodes;
    const QList<DrawableNode *> found =
        collectTreeNodes(const_cast<IdeaNode *>(this), layer, onlySelected, false);
    nodes.reserve(found.size());
    for (DrawableNode *node : found)
        nodes.append(node);
    return nodes;
}

// Climbs from this idea towards the central one. An idea counts as part of its own subtree, and a
// null root gives false.
bool IdeaNode::isInSubtreeOf(int layer, const IdeaNode *root) const
{
    if (!root)
        return false;
    QSet<const IdeaNode *> seen;
    for (const IdeaNode *current = this; current && !seen.contains(current);
         current = current->upIdea(layer)) {
        // Tested before the central check, so that a central idea can itself be the root that is
        // found.
        if (current == root)
            return true;
        if (current->isCentral(layer))
            return false;
        seen.insert(current);
    }
    return false;
}

bool IdeaNode::isConnectedTo(int layer, const IdeaNode *other) const
{
    return IdeaTree::isConnectedTo(this, layer, other);
}

int IdeaNode::connectedIdeaCount(int layer, const LinkNode *excluded) const
{
    return IdeaTree::connectedIdeaCount(this, layer, excluded);
}

IdeaNode *IdeaNode::findCentralIdeaOverLinks(int layer, const LinkNode *excluded) const
{
    return IdeaTree::findCentralIdeaOverLinks(this, layer, excluded);
}

void IdeaNode::clearCentralOverLinks(int layer, const LinkNode *excluded)
{
    IdeaTree::clearCentralOverLinks(this, layer, excluded);
}

// Tests this idea first and then the ones after it in outline order, with this idea as the
// boundary of the steps. The kind is compared for equality, so a mask of several kinds does not
// work as a set here.
IdeaNode *IdeaNode::findIdeaOfKind(int layer, int kind) const
{
    QSet<const IdeaNode *> seen;
    for (const IdeaNode *current = this; current && !seen.contains(current);
         current = current->stepInOutlineOrder(layer, this, true)) {
        if (current->ideaType() == kind)
            return const_cast<IdeaNode *>(current);
        seen.insert(current);
    }
    return nullptr;
}

void IdeaNode::moveLinkToFront(int layer, LinkNode *link)
{
    IdeaTree::moveLinkToFront(this, layer, link);
}

} // namespace Document
} // namespace Orvan
