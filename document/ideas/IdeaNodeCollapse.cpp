/*
 * Folds and unfolds the subtree below an idea on one layer, reports its collapsed state and marks
 * an idea as the last item of a list. Collapsing reaches every idea the subtree iterator yields,
 * while expanding can stop at the direct children. The two entry points hand over to each other
 * for the opposite request, and a single signal for the root follows the state changes.
 */
#include "document/ideas/IdeaNode.h"

#include "core/Enums.h"
#include "document/model/IdeaNodeNeighbourIterator.h"
#include "document/model/IdeaNodeSubtreeIterator.h"
#include "document/model/IdeaTree.h"
#include "document/model/LinkNode.h"
#include "document/model/NeighbourOrder.h"

#include <QRectF>

namespace Orvan {
namespace Document {

void IdeaNode::collapseSubtree(int layer, bool collapse)
{
    // Unfolds one level only; the call cannot bounce back, because setSubtreeExpanded() returns
    // here only when asked to collapse.
    if (!collapse) {
        setSubtreeExpanded(layer, true, false);
        return;
    }
    IdeaNodeSubtreeIterator it(this, layer);
    for (IdeaNode *idea = it.next(); idea; idea = it.next())
        idea->setCollapsed(layer, true);
    emit subtreeCollapsedChanged(id(), layer, true);
}

void IdeaNode::setSubtreeExpanded(int layer, bool expand, bool entire)
{
    if (!expand) {
        collapseSubtree(layer, true);
        return;
    }
    const int childLevel = level(layer) + 1;
    const QRectF area = rect(layer, false);
    bool hiddenInside = false;
    IdeaNodeSubtreeIterator it(this, layer);
    for (IdeaNode *idea = it.next(); idea; idea = it.next()) {
        // With the root at level 2, only level 3 opens unless entire is set; deeper ideas keep
        // their own state.
        if (entire || idea->level(layer) == childLevel)
            idea->setCollapsed(layer, false);
        // Tests the idea's position against the root's rectangle, for ideas that stay collapsed as
        // well.
        const UIUtil::Vec2D at = idea->position(layer);
        hiddenInside = hiddenInside || area.contains(at.x, at.y);
    }
    emit subtreeCollapsedChanged(id(), layer, false);
    // Ideas folded away while they sat under their root would come out on top of it.
    if (hiddenInside)
        autoArrange(layer, subtreeLayout(layer), true, 0.0);
}

// Both flags stay false if the iterator yields nothing; both true means a mixed subtree, which
// ends the walk early.
void IdeaNode::subtreeCollapseState(int layer, bool &anyCollapsed, bool &anyExpanded) const
{
    anyCollapsed = false;
    anyExpanded = false;
    IdeaNodeConstSubtreeIterator it(this, layer);
    for (const IdeaNode *idea = it.next(); idea; idea = it.next()) {
        if (idea->isCollapsed(layer))
            anyCollapsed = true;
        else
            anyExpanded = true;
        if (anyCollapsed && anyExpanded)
            return;
    }
}

bool IdeaNode::hasCollapsedNeighbour(int layer) const
{
    for (auto it = IdeaNodeNeighbourConstIterator::downNeighbours(this, layer); !it.atEnd();
         it.next()) {
        const IdeaNode *child = it.current();
        if (child && child->isCollapsed(layer))
            return true;
    }
    return false;
}

bool IdeaNode::allDownNeighboursCollapsed(int layer) const
{
    for (auto it = IdeaNodeNeighbourConstIterator::downNeighbours(this, layer); !it.atEnd();
         it.next()) {
        const IdeaNode *child = it.current();
        if (child && !child->isCollapsed(layer))
            return false;
    }
    // An idea without children also gets true, whereas hasCollapsedNeighbour() gives false for it.
    return true;
}

void IdeaNode::setLastItemLink(int layer, LinkNode *link)
{
    IdeaTree::setLastItemLink(this, layer, link);
}

void IdeaNode::makeLastItemInList(int layer)
{
    LinkNode *up = upLink(layer);
    IdeaNode *parent = up ? up->fromIdea() : nullptr;
    if (!parent || !Global::Enums::isSimpleListLayout(parent->subtreeLayout(layer)))
        return;
    // The link is recorded before the parent's neighbours are resequenced. An idea without a
    // parent, or under another layout, is left alone.
    parent->setLastItemLink(layer, up);
    NeighbourOrder::updateNeighbourSequenceRecursive(parent, layer, false);
}

} // namespace Document
} // namespace Orvan
