// Growing the map's selection by rules: everything, connected ideas, the same level, status,
// kind or colour, subtrees and their links. Nothing is taken out of the selection and no undo
// step is recorded; the listeners hear one selection change per command.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DrawableNode.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/commands/SelectionCommand.h"

#include <QSet>

#include <functional>

namespace Orvan {
namespace MMView {

using Document::DrawableNode;
using Document::IdeaNode;
using Document::LinkNode;
using Document::Node;

namespace {

using IdeaRule = std::function<bool(const IdeaNode *candidate)>;

} // namespace

// Collects the document node's direct children that are ideas and pass isShownOnMap() for the
// current layer, in child order. Without a document the list is empty, so callers can loop over it
// unchecked.
QVector<IdeaNode *> MindmapViewImpl::mapIdeas() const
{
    QVector<IdeaNode *> ideas;
    if (!m_documentNode)
        return ideas;
    const int layer = currentLayer();
    for (Node *child : m_documentNode->children()) {
        IdeaNode *idea = IdeaNode::castFromNode(child);
        if (idea && isShownOnMap(idea, layer))
            ideas.append(idea);
    }
    return ideas;
}

// A node counts as shown when it is live, visible on the layer and not collapsed there. For a link
// the test runs again on both end ideas, so a visible link with one collapsed end gives false. A
// missing end also gives false, because the null test comes first.
bool MindmapViewImpl::isShownOnMap(const Document::DrawableNode *node, int layer)
{
    if (!node || !node->isLive() || !node->isVisible(layer) || node->isCollapsed(layer))
        return false;
    // A link shows between two shown ideas.
    if (const LinkNode *link = LinkNode::toLinkNode(node))
        return isShownOnMap(link->fromIdea(), layer) && isShownOnMap(link->toIdea(), layer);
    return true;
}

// Selects, for each of the given ideas, every idea of the map its rule accepts. The rules are
// made before anything is selected, so a newly selected idea never becomes a source itself.
template <typename MakeRule>
void MindmapViewImpl::selectMatchingIdeas(const QVector<IdeaNode *> &sources, MakeRule makeRule)
{
    if (sources.isEmpty())
        return;
    // Each rule is a closure holding what it needs from its source. The candidates are tested
    // against one rule after another, so the result is the union of the matches: 3 sources and 200
    // shown ideas make at most 600 tests.
    QVector<IdeaRule> rules;
    for (const IdeaNode *source : sources)
        rules.append(makeRule(source));
    const SelectionCommand batch(this, SelectionCommand::Selecting);
    const QVector<IdeaNode *> candidates = mapIdeas();
    for (const IdeaRule &rule : rules) {
        for (IdeaNode *candidate : candidates) {
            if (!candidate->isSelected() && rule(candidate))
                candidate->setSelected(true);
        }
    }
}

void MindmapViewImpl::selectAllIdeas()
{
    const SelectionCommand batch(this, SelectionCommand::Selecting);
    // The editors are closed before mapIdeas() is read, so the loop works on the map as it stands
    // afterwards.
    closeCanvasTitleEditors();
    for (IdeaNode *idea : mapIdeas()) {
        if (!idea->isSelected())
            idea->setSelected(true);
    }
}

void MindmapViewImpl::selectAllLinks()
{
    if (!m_documentNode)
        return;
    const SelectionCommand batch(this, SelectionCommand::Selecting);
    closeCanvasTitleEditors();
    const int layer = currentLayer();
    for (Node *child : m_documentNode->children()) {
        LinkNode *link = LinkNode::toLinkNode(child);
        if (link && !link->isSelected() && isShownOnMap(link, layer))
            link->setSelected(true);
    }
}

void MindmapViewImpl::selectConnectedIdeas()
{
    const int layer = currentLayer();
    selectMatchingIdeas(selectedIdeas(), [layer](const IdeaNode *source) -> IdeaRule {
        // The rule keeps the raw source pointer. That holds because selectMatchingIdeas() runs its
        // rules and drops them before it returns.
        return [layer, source](const IdeaNode *candidate) { return candidate->isConnectedTo(layer, source); };
    });
}

void MindmapViewImpl::selectSameLevelIdeas()
{
    const int layer = currentLayer();
    selectMatchingIdeas(selectedVisibleIdeas(), [layer](const IdeaNode *source) -> IdeaRule {
        const int level = source->level(layer);
        const int kind = source->ideaType();
        // Level and kind are read once for each source. The connection test comes last, and an
        // idea of the same kind and level that is not connected to the source is not taken.
        return [layer, source, level, kind](const IdeaNode *candidate) {
            return candidate->ideaType() == kind && candidate->level(layer) == level
                   && candidate->isConnectedTo(layer, source);
        };
    });
}

void MindmapViewImpl::selectSameStatusIdeas()
{
    selectMatchingIdeas(selectedIdeas(), [](const IdeaNode *source) -> IdeaRule {
        const int status = source->status();
        const int kind = source->ideaType();
        // Status and kind must match the same source. With sources of status 1, kind 2 and status
        // 3, kind 4, a candidate of status 1, kind 4 fits neither rule.
        return [status, kind](const IdeaNode *candidate) {
            return candidate->status() == status && candidate->ideaType() == kind;
        };
    });
}

void MindmapViewImpl::selectSameTypeIdeas()
{
    // Works from exactly one selected node. If that node is not among the selected visible ideas,
    // the source list is empty and selectMatchingIdeas() returns without a change.
    if (!m_documentNode || m_documentNode->selectedCount() != 1)
        return;
    selectMatchingIdeas(selectedVisibleIdeas(), [](const IdeaNode *source) -> IdeaRule {
        const int kind = source->ideaType();
        return [kind](const IdeaNode *candidate) { return candidate->ideaType() == kind; };
    });
}

void MindmapViewImpl::selectSameColorIdeas()
{
    if (!m_documentNode || m_documentNode->selectedCount() != 1)
        return;
    // Hidden ideas of the colour are taken too: they come along when shown.
    selectMatchingIdeas(selectedVisibleIdeas(), [](const IdeaNode *source) -> IdeaRule {
        // The colours are compared with QColor's own equality, which includes the colour model:
        // the same red stored as RGB and as HSV does not match.
        const QColor colour = source->fillColor();
        return [colour](const IdeaNode *candidate) { return candidate->fillColor() == colour; };
    });
}

void MindmapViewImpl::selectSubtreeIdeas()
{
    const int layer = currentLayer();
    const QVector<IdeaNode *> roots = selectedVisibleIdeas();
    if (roots.isEmpty())
        return;
    // The subtrees are gathered before the first selection change. When one root lies inside
    // another's subtree, shared ideas can stand in the list twice, and the selected test below
    // skips the repeat.
    QVector<IdeaNode *> subtree;
    for (const IdeaNode *root : roots) {
        const QList<IdeaNode *> ideas = root->subtreeIdeas(layer, false);
        subtree += QVector<IdeaNode *>(ideas.cbegin(), ideas.cend());
    }
    const SelectionCommand batch(this, SelectionCommand::Selecting);
    for (IdeaNode *idea : subtree) {
        if (!idea->isSelected())
            idea->setSelected(true);
    }
}

void MindmapViewImpl::selectSubtreeLinks()
{
    const int layer = currentLayer();
    const QVector<IdeaNode *> roots = selectedIdeas();
    if (roots.isEmpty())
        return;
    // The links with both ends inside a subtree: the root's own up link leads out of it.
    QVector<LinkNode *> links;
    for (const IdeaNode *root : roots) {
        const QList<IdeaNode *> ideas = root->subtreeIdeas(layer, false);
        // The set is built per root, so a link between two selected subtrees is taken only if a
        // single root's subtree holds both ends.
        const QSet<const IdeaNode *> inside(ideas.cbegin(), ideas.cend());
        for (const IdeaNode *idea : ideas) {
            for (DrawableNode *neighbour : idea->neighbourView(layer)) {
                LinkNode *link = LinkNode::toLinkNode(neighbour);
                // A link can turn up as a neighbour of both its ideas; the contains test keeps it
                // in the list once.
                if (link && !links.contains(link) && inside.contains(link->fromIdea())
                    && inside.contains(link->toIdea()))
                    links.append(link);
            }
        }
    }
    const SelectionCommand batch(this, SelectionCommand::Selecting);
    for (LinkNode *link : links) {
        if (!link->isSelected())
            link->setSelected(true);
    }
}

} // namespace MMView
} // namespace Orvan
