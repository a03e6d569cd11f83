// Folding the map down to the branches that matter: expanding whole subtrees, and collapsing
// everything of a tree but the selected branch (or its neighbour) and the way up to it.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/IdeaTree.h"
#include "document/model/LayeredNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/commands/SelectionCommand.h"

namespace Orvan {
namespace MMView {

using Document::IdeaNode;

namespace {

// Whether 'ancestor' is met walking up the parents from 'idea'; an idea is not its own.
bool isDescendantOf(const IdeaNode *idea, const IdeaNode *ancestor, int layer)
{
    QVector<const IdeaNode *> seen;
    for (const IdeaNode *up = Document::IdeaTree::upIdea(idea, layer); up && !seen.contains(up);
         up = Document::IdeaTree::upIdea(up, layer)) {
        if (up == ancestor)
            return true;
        seen.append(up);
    }
    return false;
}

} // namespace

void MindmapViewImpl::rearrangeIfAutoArranging()
{
    if (m_canvas && m_canvas->isAutoArrange())
        rearrangeSelectedCentralIdeas();
}

void MindmapViewImpl::expandEntireSubtreeIdeas()
{
    const QVector<IdeaNode *> ideas = selectedIdeas();
    if (isEditBlocked() || ideas.isEmpty())
        return;
    {
        const SelectionCommand step(this, tr("Expand Subtree Ideas"), SelectionCommand::Batched, true);
        const int layer = currentLayer();
        for (IdeaNode *idea : ideas)
            idea->setSubtreeExpanded(layer, true, true);
    }
    rearrangeIfAutoArranging();
}

bool MindmapViewImpl::canCollapseEverythingButSubtreeIdeas() const
{
    if (!m_documentNode || m_documentNode->selectedCount() != 1)
        return false;
    const QVector<IdeaNode *> ideas = selectedIdeas();
    if (ideas.size() != 1)
        return false;
    const int layer = currentLayer();
    return !(ideas.first()->isCentral(layer) && ideas.first()->isVisible(layer));
}

bool MindmapViewImpl::canCollapseEverythingButNextSubtreeIdeas() const
{
    return canCollapseEverythingButSubtreeIdeas();
}

bool MindmapViewImpl::canCollapseEverythingButPreviousSubtreeIdeas() const
{
    return canCollapseEverythingButSubtreeIdeas();
}

void MindmapViewImpl::collapseEverythingButSubtreeIdeas()
{
    if (isEditBlocked() || !canCollapseEverythingButSubtreeIdeas())
        return;
    {
        const SelectionCommand step(this, tr("collapse everything but selected branch"), SelectionCommand::Batched,
                                    true);
        collapseAllButSelectedBranches();
    }
    rearrangeIfAutoArranging();
}

void MindmapViewImpl::collapseEverythingButNextSubtreeIdeas()
{
    collapseEverythingButNeighbourBranch(true);
}

void MindmapViewImpl::collapseEverythingButPreviousSubtreeIdeas()
{
    collapseEverythingButNeighbourBranch(false);
}

// The whole tree is opened first, so that the neighbour on the same level is found even
// where an earlier command had folded it away.
void MindmapViewImpl::collapseEverythingButNeighbourBranch(bool next)
{
    if (isEditBlocked() || !canCollapseEverythingButSubtreeIdeas())
        return;
    {
        const SelectionCommand step(this, next ? tr("collapse everything but next branch")
                                               : tr("collapse everything but previous branch"),
                                    SelectionCommand::Batched, true);
        const int layer = currentLayer();
        const QVector<IdeaNode *> ideas = selectedIdeas();
        IdeaNode *central = ideas.isEmpty() ? nullptr : ideas.first()->centralIdea(layer);
        if (central) {
            central->setSubtreeExpanded(layer, true, true);
            if (next)
                IdeaNode::selectNextIdeaInTreeAtLevel(m_documentNode, layer, false, false);
            else
                IdeaNode::selectPreviousIdeaInTreeAtLevel(m_documentNode, layer, false, false);
            collapseAllButSelectedBranches();
        }
    }
    rearrangeIfAutoArranging();
}

void MindmapViewImpl::collapseAllButSelectedBranches()
{
    if (!m_documentNode)
        return;
    const int layer = currentLayer();
    const QVector<IdeaNode *> selected = selectedIdeas();
    for (Document::Node *child : m_documentNode->children()) {
        IdeaNode *idea = IdeaNode::dynamicCastFromNode(child);
        if (!idea || idea->isSelected())
            continue;
        for (const IdeaNode *branch : selected) {
            // Neither on the way up to the branch nor inside it, but in its tree.
            if (Document::IdeaTree::isConnectedTo(idea, layer, branch) && !isDescendantOf(idea, branch, layer)
                && !isDescendantOf(branch, idea, layer)) {
                idea->setCollapsed(layer, true);
                break;
            }
        }
    }
    rearrangeIfAutoArranging();
}

} // namespace MMView
} // namespace Orvan
