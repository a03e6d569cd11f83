/*
 * Moves the selection from one idea to the next or previous one and selects groups of related
 * ideas, each time within one layer. A step runs through three stages: selStepRoute lists the
 * ideas in order and finds the start, selStepTarget walks to the first idea the filter accepts,
 * and selStepSelect replaces the selection. The public step methods differ only in the criteria
 * they pass. The group methods set or clear the flag on their members and leave the rest of the
 * selection alone.
 */
#include "document/ideas/IdeaNode.h"

#include "document/model/IdeaNodeSubtreeIterator.h"
#include "document/model/IdeaTree.h"
#include "document/model/LinkNode.h"

#include <QSet>

namespace Orvan {
namespace Document {

namespace {

// The ideas of a central idea's tree in tree order, without the up links.
QVector<IdeaNode *> selStepTreeIdeas(IdeaNode *central, int layer)
{
    QVector<IdeaNode *> ideas;
    if (!central)
        return ideas;
    // The tree's nodes are not all ideas; the cast gives null for the others, which keeps null
    // pointers out of the list.
    for (DrawableNode *entry : central->treeNodes(layer, false)) {
        if (IdeaNode *idea = IdeaNode::castFromNode(entry))
            ideas.append(idea);
    }
    return ideas;
}

QVector<IdeaNode *> selStepDocumentOrder(Node *node, int layer)
{
    QVector<IdeaNode *> ideas;
    // The trees are joined one after the other, so a step forward from the last idea of one tree
    // reaches the first idea of the next.
    for (IdeaNode *central : IdeaNode::centralIdeas(layer, node))
        ideas += selStepTreeIdeas(central, layer);
    return ideas;
}

// The ideas a step from the node's selection walks through, and where the walk starts
// (one before the first idea it may reach). The route is the whole document order, or
// only the selected idea's tree when that tree is not among the visible ones, since a
// step never leaves such a tree.
struct SelStepRoute
{
    QVector<IdeaNode *> ideas;
    // A start of -1 is a proper one for a walk forward with nothing selected, so it cannot mark a
    // failed route; that is what valid is for.
    int start = -1;
    bool valid = false;
};

SelStepRoute selStepRoute(Node *node, int layer, bool forward)
{
    SelStepRoute route;
    if (!node)
        return route;
    Node *first = node->firstSelected();
    if (!first) {
        // Having no first selected node counts as an empty selection only if the count agrees;
        // otherwise there is no route.
        if (node->selectedCount() != 0)
            return route;
        route.ideas = selStepDocumentOrder(node, layer);
        // With five ideas and nothing selected, forward starts at -1 and tries index 0 first,
        // while backward starts at 5 and tries index 4 first.
        route.start = forward ? -1 : route.ideas.size();
        route.valid = true;
        return route;
    }
    IdeaNode *idea = IdeaNode::castFromNode(first);
    // A selected node that is no idea, such as a link, gives no starting point, so the step fails
    // and the selection stays.
    if (!idea)
        return route;
    IdeaNode *central = idea->centralIdea(layer);
    if (!central)
        return route;
    route.ideas = central->isVisibleCentral(layer) ? selStepDocumentOrder(node, layer)
                                                   : selStepTreeIdeas(central, layer);
    route.start = route.ideas.indexOf(idea);
    // indexOf gives -1 for an idea missing from the list. Without this check a walk forward would
    // begin at the first idea as if nothing were selected.
    route.valid = route.start >= 0;
    return route;
}

// Walks the route from its start to the first idea the filter lets through; null when the
// walk runs off document order first.
IdeaNode *selStepTarget(const SelStepRoute &route, int layer, bool forward, bool skipCollapsed,
                        bool onlyShownInTextView, const QUuid &treeId, int level)
{
    if (!route.valid)
        return nullptr;
    const bool filtered = skipCollapsed || onlyShownInTextView || level >= 0 || !treeId.isNull();
    const int step = forward ? 1 : -1;
    // Both ends are tested because the step may go either way. The walk does not wrap around: from
    // index 3 of four ideas, forward gives 4 and ends with null.
    for (int i = route.start + step; i >= 0 && i < route.ideas.size(); i += step) {
        IdeaNode *candidate = route.ideas.at(i);
        if (!filtered || !IdeaNode::stepFilterRejects(candidate, layer, skipCollapsed,
                                                      onlyShownInTextView, treeId, level))
            return candidate;
    }
    return nullptr;
}

bool selStepSelect(Node *node, IdeaNode *target)
{
    // All checks come before the selection is cleared, so a step without a usable target leaves
    // the user's selection as it was.
    if (!target || target->id().isNull() || !Node::findNodeById(node, target->id()))
        return false;
    node->clearSelection();
    target->setSelected(true);
    return true;
}

bool selStepFiltered(Node *node, int layer, bool forward, bool skipCollapsed,
                     bool onlyShownInTextView, const QUuid &treeId, int level)
{
    const SelStepRoute route = selStepRoute(node, layer, forward);
    return selStepSelect(node, selStepTarget(route, layer, forward, skipCollapsed,
                                             onlyShownInTextView, treeId, level));
}

bool selStepInTreeAtLevel(Node *node, int layer, bool forward, bool skipCollapsed,
                          bool onlyShownInTextView)
{
    IdeaNode *idea = node ? IdeaNode::castFromNode(node->firstSelected()) : nullptr;
    IdeaNode *central = idea ? idea->centralIdea(layer) : nullptr;
    // Unlike the plain steps, this one needs a selected idea, since both the tree and the level to
    // stay on are taken from it. From an idea on level 2, ideas on levels 1 and 3 are passed over.
    if (!central)
        return false;
    return selStepFiltered(node, layer, forward, skipCollapsed, onlyShownInTextView,
                           central->id(), idea->level(layer));
}

} // namespace

bool IdeaNode::selectAdjacentIdea(Node *node, int layer, bool forward)
{
    // A null tree identity and a level of -1 switch those two tests off; level 0 would be a real
    // criterion.
    return selStepFiltered(node, layer, forward, false, false, QUuid(), -1);
}

bool IdeaNode::selectNextIdea(Node *node, int layer, bool skipCollapsed,
                              bool onlyShownInTextView)
{
    return selStepFiltered(node, layer, true, skipCollapsed, onlyShownInTextView, QUuid(), -1);
}

bool IdeaNode::selectPreviousIdea(Node *node, int layer, bool skipCollapsed,
                                  bool onlyShownInTextView)
{
    return selStepFiltered(node, layer, false, skipCollapsed, onlyShownInTextView, QUuid(), -1);
}

bool IdeaNode::selectNextIdeaInTreeAtLevel(Node *node, int layer, bool skipCollapsed,
                                           bool onlyShownInTextView)
{
    return selStepInTreeAtLevel(node, layer, true, skipCollapsed, onlyShownInTextView);
}

bool IdeaNode::selectPreviousIdeaInTreeAtLevel(Node *node, int layer, bool skipCollapsed,
                                               bool onlyShownInTextView)
{
    return selStepInTreeAtLevel(node, layer, false, skipCollapsed, onlyShownInTextView);
}

// An idea must pass every criterion that is switched on. A false flag, a negative level or a null
// tree identity switches its criterion off.
bool IdeaNode::stepFilterRejects(const IdeaNode *idea, int layer, bool skipCollapsed,
                                 bool onlyShownInTextView, const QUuid &treeId, int level)
{
    if (!idea)
        return true;
    if (skipCollapsed && idea->isCollapsed(layer))
        return true;
    if (onlyShownInTextView && !idea->showInTextView(layer))
        return true;
    if (level >= 0 && idea->level(layer) != level)
        return true;
    if (!treeId.isNull()) {
        const IdeaNode *central = idea->centralIdea(layer);
        // An idea without a central idea in this layer is not rejected here, as there is no tree
        // to compare.
        if (central && central->id() != treeId)
            return true;
    }
    return false;
}

QUuid IdeaNode::firstTreeIdeaId(Node *node, int layer)
{
    const QVector<IdeaNode *> centrals = centralIdeas(layer, node);
    return centrals.isEmpty() ? QUuid() : centrals.first()->id();
}

QUuid IdeaNode::lastTreeIdeaId(Node *node, int layer)
{
    const QVector<IdeaNode *> centrals = centralIdeas(layer, node);
    if (centrals.isEmpty())
        return QUuid();
    const QVector<IdeaNode *> tree = selStepTreeIdeas(centrals.last(), layer);
    // A tree that lists no ideas still has its central idea, which then stands for the last one.
    return tree.isEmpty() ? centrals.last()->id() : tree.last()->id();
}

IdeaNode *IdeaNode::previousInOutlineOrder(int layer, const IdeaNode *boundary) const
{
    return stepInOutlineOrder(layer, boundary, false);
}

void IdeaNode::selectSubtree(int layer, bool select)
{
    IdeaNodeSubtreeIterator it(this, layer);
    for (IdeaNode *idea = it.current(); idea; idea = it.next())
        idea->setSelected(select);
    // Set outside the loop as well, so the result for this idea does not depend on the iterator
    // visiting it.
    setSelected(select);
}

void IdeaNode::selectDownLinks(int layer, bool select)
{
    // The up link is left out by identity: a reference link may stand before it.
    const LinkNode *up = isCentral(layer) ? nullptr : upLink(layer);
    for (DrawableNode *neighbour : neighbours(layer)) {
        LinkNode *link = LinkNode::toLinkNode(neighbour);
        // Neighbours that are no links are null here. For a central idea up is null too, so none
        // of its links is left out.
        if (link && link != up)
            link->setSelected(select);
    }
}

void IdeaNode::selectConnectedIdeas(int layer, bool select)
{
    Node *parent = parentNode();
    if (!parent)
        return;
    QSet<const IdeaNode *> connected;
    for (const IdeaNode *idea : IdeaTree::connectedIdeas(this, layer, true))
        connected.insert(idea);
    // An idea with no tree links is connected to nothing, and leaving it in the set would select
    // it alone.
    if (IdeaTree::treeLinks(this, layer).isEmpty())
        connected.remove(this);
    // In child order, so that the selection lists the ideas as the map holds them.
    for (Node *child : parent->children()) {
        IdeaNode *idea = castFromNode(child);
        if (idea && connected.contains(idea))
            idea->setSelected(select);
    }
}

} // namespace Document
} // namespace Orvan
