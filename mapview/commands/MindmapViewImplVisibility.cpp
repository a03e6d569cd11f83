// What the map shows of the selection: collapsing and hiding subtrees, showing every idea,
// what the text view shows of the selected items; and the marks on items: locked, done,
// style items, the required word count and the body text of empty ideas.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DrawableNode.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "framework/dialogs/MsgBox.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/commands/SelectionCommand.h"

#include <QSet>

namespace Orvan {
namespace MMView {

using Document::DrawableNode;
using Document::IdeaNode;
using Document::LinkNode;
using Document::Node;

// --- collapsing and hiding subtrees ---

void MindmapViewImpl::collapseSelectedSubtrees(const QString &text, bool collapse)
{
    // Expanding, collapsing, showing and hiding all end up here with a finished undo text. An
    // empty selection returns before a step is opened.
    if (!hasSelection())
        return;
    const int layer = currentLayer();
    const SelectionCommand step(this, text, SelectionCommand::Batched);
    for (IdeaNode *idea : selectedIdeas())
        idea->collapseSubtree(layer, collapse);
    // The step has suspended canvas updates, and they are resumed so that the layout does not run
    // under that suspension. The step is still open, so the rearrangement belongs to it, unlike in
    // setShape.
    resumeCanvasUpdates();
    if (m_canvas && m_canvas->isAutoArrange())
        rearrangeSelectedCentralIdeas();
    // Balances the resume above. The destructor of the step resumes once more, and without this
    // line there would be one resume too many.
    suspendCanvasUpdates();
}

// The flag is turned round for the worker: expand true gives the text "Expand ideas" and collapse
// false.
void MindmapViewImpl::setSubtreeIdeasExpanded(bool expand)
{
    collapseSelectedSubtrees(tr("%1 ideas").arg(expand ? tr("Expand") : tr("Collapse")), !expand);
}

// Hiding is collapsing under another undo text: visible false gives "Hide ideas" and collapse
// true, the same change that collapseSubtreeIdeas makes.
void MindmapViewImpl::setSubtreeIdeasVisibility(bool visible)
{
    collapseSelectedSubtrees(tr("%1 ideas").arg(visible ? tr("Show") : tr("Hide")), !visible);
}

void MindmapViewImpl::collapseSubtreeIdeas()
{
    setSubtreeIdeasExpanded(false);
}

void MindmapViewImpl::expandSubtreeIdeas()
{
    setSubtreeIdeasExpanded(true);
}

void MindmapViewImpl::showAllIdeas()
{
    if (!m_documentNode)
        return;
    const int layer = currentLayer();
    const SelectionCommand step(this, tr("Show ideas"), SelectionCommand::Batched);
    // Goes through the document's direct children whatever is selected, and clears the flag node
    // by node, so no branch has to be walked. Children that are not drawable are skipped, and
    // other layers keep their state.
    for (Node *child : m_documentNode->children()) {
        if (DrawableNode *node = DrawableNode::castFromNode(child))
            node->setCollapsed(layer, false);
    }
}

// --- the text view ---

void MindmapViewImpl::setSelectedItemsShowInTextView(bool show)
{
    if (!hasSelection())
        return;
    const int layer = currentLayer();
    const SelectionCommand step(this, tr("%1 items in text view").arg(show ? tr("Show") : tr("Hide")),
                                SelectionCommand::Batched);
    for (DrawableNode *node : selectedNodes(Node::DrawableNodeType)) {
        // Anything that is not an idea has no subtree, so only its own flag changes.
        IdeaNode *root = IdeaNode::castFromNode(node);
        if (!root) {
            node->setShowInTextView(layer, show);
            continue;
        }
        root->setShowInTextView(layer, show);
        // Ideas of a cycle of reference links are met once.
        QSet<const IdeaNode *> met{root};
        // Walks on from the root in outline order until it leaves the subtree, meets an idea again
        // or runs out. With the outline A, B, C, where only B lies under A, B gets the flag and C
        // ends the loop.
        IdeaNode *idea = root->stepInOutlineOrder(layer, nullptr, true);
        for (; idea && !met.contains(idea) && idea->isInSubtreeOf(layer, root);
             idea = idea->stepInOutlineOrder(layer, nullptr, true)) {
            met.insert(idea);
            idea->setShowInTextView(layer, show);
        }
        // Hiding or showing items renumbers everything after them.
        met = {};
        // This walk starts at the root again and goes past the subtree to the end of the outline,
        // so in the example A, B and C are all renumbered. The set had to be emptied first: it
        // still held the root, which would have ended the loop at once.
        for (IdeaNode *later = root; later && !met.contains(later);
             later = later->stepInOutlineOrder(layer, nullptr, true)) {
            met.insert(later);
            later->updateHeadingId(layer);
        }
    }
}

void MindmapViewImpl::showSelectedItemsInTextView()
{
    setSelectedItemsShowInTextView(true);
}

// Touches the titles of the selected ideas alone. Unlike the item flag above, it does not spread
// to their subtrees and renumbers nothing.
void MindmapViewImpl::setSelectedItemsShowTitleInTextView(bool show)
{
    if (!hasSelection())
        return;
    const int layer = currentLayer();
    const SelectionCommand step(this, tr("%1 items title in text view").arg(show ? tr("Show") : tr("Hide")),
                                SelectionCommand::Batched);
    for (IdeaNode *idea : selectedIdeas())
        idea->setShowTitleInTextView(layer, show);
}

void MindmapViewImpl::showSelectedItemsTitleInTextView()
{
    setSelectedItemsShowTitleInTextView(true);
}

// --- marks ---

bool MindmapViewImpl::closeTitleEditsForMarking()
{
    // The gate for setIsLocked and setTaskDone; false means that nothing is to be marked. They
    // call it before building their SelectionCommand, so closing a title edit happens before the
    // marking step opens.
    if (isEditBlocked() || !hasSelection())
        return false;
    // A title being edited is taken in first; ending the edit may change the selection.
    selectedItemsTitleEditCloseAction();
    return hasSelection();
}

// Locks links as well as ideas, whereas the done mark below is for ideas only.
void MindmapViewImpl::setIsLocked(bool on)
{
    if (!closeTitleEditsForMarking())
        return;
    const SelectionCommand step(this, on ? tr("lock items") : tr("unlock items"));
    for (DrawableNode *node : selectedNodes(Node::DrawableNodeType))
        node->setIsLocked(on);
}

void MindmapViewImpl::lockItems()
{
    setIsLocked(true);
}

void MindmapViewImpl::unlockItems()
{
    setIsLocked(false);
}

void MindmapViewImpl::setTaskDone(bool on)
{
    if (!closeTitleEditsForMarking())
        return;
    const SelectionCommand step(this, on ? tr("set task done") : tr("unset task done"));
    for (IdeaNode *idea : selectedIdeas())
        idea->setTaskDone(on);
}

void MindmapViewImpl::taskDoneItems()
{
    setTaskDone(true);
}

void MindmapViewImpl::taskUndoneItems()
{
    setTaskDone(false);
}

void MindmapViewImpl::setIsStyleIdeas(bool on)
{
    if (!hasSelection())
        return;
    const int layer = currentLayer();
    const SelectionCommand step(this, on ? tr("define as style") : tr("undefine as style"),
                                SelectionCommand::Batched);
    for (IdeaNode *idea : selectedIdeas()) {
        idea->setIsStyle(on);
        // A free-standing style idea is a sample, not content: it leaves the contents and
        // the text view, and comes back when undefined.
        if (idea->noOfNeighbours(layer) == 0) {
            // Both flags are the reverse of the mark: defining clears them, undefining sets them.
            // The text view flag is per layer, the contents flag is not.
            idea->setShowInTOC(!on);
            idea->setShowInTextView(layer, !on);
        }
    }
    emitSelectionChanged();
}

void MindmapViewImpl::setIsStyleIdeas()
{
    setIsStyleIdeas(true);
}

void MindmapViewImpl::unsetIsStyleIdeas()
{
    setIsStyleIdeas(false);
}

void MindmapViewImpl::setIsStyleLinks(bool on)
{
    if (!hasSelection())
        return;
    int refused = 0;
    {
        // The inner block ends the step before the warning appears. Otherwise the message box
        // would wait for the user with the canvas suspended, the selection batch open and the wait
        // cursor showing.
        const SelectionCommand step(this, on ? tr("define as style") : tr("undefine as style"),
                                    SelectionCommand::Batched);
        for (LinkNode *link : selectedLinks()) {
            // A style link is offered by its title: one without a title could not be chosen.
            if (on && link->title().isEmpty()) {
                // Only defining can be refused; undefining works on untitled links too. Of five
                // links with two untitled, three are marked and the warning names 2.
                ++refused;
                continue;
            }
            link->setIsStyle(on);
        }
        emitSelectionChanged();
    }
    if (refused > 0) {
        UIUtil::MsgBox::showWarning(m_canvas ? m_canvas->ownerWidget() : nullptr, tr("Failed to define link style"),
                                    tr("Failed to define link style for %1 links.<br>Style links must have a title.")
                                        .arg(refused));
    }
}

void MindmapViewImpl::setIsStyleLinks()
{
    setIsStyleLinks(true);
}

void MindmapViewImpl::unsetIsStyleLinks()
{
    setIsStyleLinks(false);
}

// Needs exactly one selected item, and that item must be an idea; a single selected link is turned
// away by the cast.
void MindmapViewImpl::setSelectedIdeaRequiredWordCount(int count)
{
    if (!m_documentNode || m_documentNode->selectedCount() != 1)
        return;
    IdeaNode *idea = IdeaNode::castFromNode(m_documentNode->firstSelected());
    if (!idea)
        return;
    const SelectionCommand step(this, tr("Set Required Word Count"));
    idea->setRequiredWordCount(currentLayer(), count);
    // Switches the word count display on, so that the new requirement can be seen.
    setShowWordCount(true);
}

void MindmapViewImpl::setText(const QString &text)
{
    if (isEditBlocked())
        return;
    const SelectionCommand step(this, tr("set idea text"));
    // Fills in only text ideas whose body is still empty, so existing text is never overwritten.
    for (IdeaNode *idea : selectedIdeas()) {
        if (idea->ideaType() == Document::IdeaNodeTypes::Text && idea->text().isEmpty())
            idea->setText(text);
    }
}

} // namespace MMView
} // namespace Orvan
