// Copy, cut and delete of the map's selected items, and select all. A copy carries the
// selected ideas with their whole branches, the links among them and the shapes they wear;
// a deletion hands the children of a removed idea to its parent with the look of their links.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/commands/SelectionCommand.h"
#include "persistence/mime/NodeMime.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSet>

#include <memory>

namespace Orvan {
namespace MMView {

using Document::DrawableNode;
using Document::IdeaNode;
using Document::LinkNode;
using Document::Node;

namespace {

// The look a re-attached child's new link takes over from the link it loses.
struct LinkLook
{
    explicit LinkLook(const LinkNode *link)
        : font(link->font())
        , textColor(link->textColor())
        , fillColor(link->fillColor())
        , lineColor(link->lineColor())
        , automaticFill(link->useAutomaticFillColor())
        , automaticText(link->useAutomaticTextColor())
        , graduated(link->useGraduatedLineWidth())
        , lineWidth(link->lineWidth())
        , colorAlgorithm(link->linkLineColorAlgorithm())
        , lineStyle(link->lineStyle())
        , arrowStyle(link->arrowStyle())
        , reference(link->isReference())
        , titleLocation(link->titleLocation())
        , direction(link->direction())
    {
    }

    // The automatic flags are set after the colours they concern, so whatever setting a colour may
    // do to them, the flags of the old link stand.
    void applyTo(LinkNode *link) const
    {
        link->setFont(font);
        link->setTextColor(textColor);
        link->setFillColor(fillColor);
        link->setLineColor(lineColor);
        link->setAutomaticFillColor(automaticFill);
        link->setAutomaticTextColor(automaticText);
        link->setUseGraduatedLineWidth(graduated);
        link->setLineWidth(lineWidth);
        link->setLinkLineColorAlgorithm(colorAlgorithm);
        link->setLineStyle(lineStyle);
        link->setArrowStyle(arrowStyle);
        link->setReference(reference);
        link->setTitleLocation(titleLocation);
        link->setDirection(direction);
    }

    QFont font;
    QColor textColor;
    QColor fillColor;
    QColor lineColor;
    bool automaticFill;
    bool automaticText;
    bool graduated;
    int lineWidth;
    int colorAlgorithm;
    int lineStyle;
    int arrowStyle;
    bool reference;
    int titleLocation;
    int direction;
};

// A child about to lose its up link, with the look of that link copied by value: the link is
// deleted before its replacement is made, so the look cannot be read from it later.
struct Orphan
{
    QPointer<IdeaNode> child;
    LinkLook look;
};

// Ideas to arrange again after a deletion, each once, held weakly: a later step may delete one.
class RearrangeList
{
public:
    // Null is ignored, so callers can pass the result of a lookup that found no idea.
    void add(IdeaNode *idea)
    {
        if (idea && !m_seen.contains(idea)) {
            m_seen.insert(idea);
            m_ideas.append(idea);
        }
    }
    // Both checks are needed: the weak pointer tells of an idea that is destroyed, isDeleted() of
    // one that still exists as an object but is marked as removed.
    void arrange(int layer) const
    {
        for (const QPointer<IdeaNode> &idea : m_ideas) {
            if (idea && !idea->isDeleted())
                idea->autoArrangeSubtree(layer, true, 0.0);
        }
    }

private:
    // Holds addresses for comparison only; arrange() reaches the ideas through the weak list.
    QSet<const IdeaNode *> m_seen;
    QVector<QPointer<IdeaNode>> m_ideas;
};

// The link from the idea down to each of its children on the layer: the children's up links,
// found from the idea's own links so that no stale tree level can hide one.
QVector<LinkNode *> downLinks(const IdeaNode *idea, int layer)
{
    QVector<LinkNode *> links;
    for (DrawableNode *neighbour : idea->neighbours(layer)) {
        LinkNode *link = LinkNode::toLinkNode(neighbour);
        // Only a link that leaves this idea and is no reference can lead to a child. The child
        // must also name this very link as its up link, so a further link between the same two
        // ideas is not taken for the tree's.
        IdeaNode *child = link && !link->isReference() && link->fromIdea() == idea ? link->toIdea() : nullptr;
        if (child && child != idea && child->upLink(layer) == link && !links.contains(link))
            links.append(link);
    }
    return links;
}

} // namespace

// Collects the ideas first, then the links among them, then their shapes, since each later group
// is chosen by the ideas already gathered. The clipboard keeps its content when no idea is
// selected, even if links are, and when the encoding fails.
void MindmapViewImpl::editCopy()
{
    if (!m_documentNode || m_documentNode->selectedCount() == 0)
        return;
    if (m_canvas)
        m_canvas->selectedItemsTitleEditCloseAction();
    const int layer = currentLayer();

    QVector<Node *> nodes;
    QSet<const Node *> inNodes;
    QVector<IdeaNode *> ideas;
    QSet<const IdeaNode *> inIdeas;
    auto takeIdea = [&](IdeaNode *idea) {
        nodes.append(idea);
        inNodes.insert(idea);
        if (!inIdeas.contains(idea)) {
            inIdeas.insert(idea);
            ideas.append(idea);
        }
    };
    for (IdeaNode *selected : selectedIdeas()) {
        takeIdea(selected);
        for (IdeaNode *below : selected->subtreeIdeas(layer, false)) {
            if (!inNodes.contains(below))
                takeIdea(below);
        }
    }
    if (nodes.isEmpty())
        return;
    // Links of every layer, but only those with both ends in the copy.
    for (Node *child : m_documentNode->children()) {
        // Copying A with its child B takes the link from A to B, but leaves out a link from B to
        // an idea C outside the branch, which would have no end to attach to.
        LinkNode *link = LinkNode::toLinkNode(child);
        if (link && !inNodes.contains(link) && inIdeas.contains(link->fromIdea()) && inIdeas.contains(link->toIdea())) {
            nodes.append(link);
            inNodes.insert(link);
        }
    }
    // A shape worn by several ideas goes in once. An id the resources do not know is passed over,
    // and the idea is copied without its shape.
    QSet<QUuid> shapes;
    for (IdeaNode *idea : ideas) {
        const QUuid shapeId = idea->shapeNodeId();
        if (shapeId.isNull() || shapes.contains(shapeId) || !m_resourcesNode)
            continue;
        if (Node *shape = m_resourcesNode->childById(shapeId)) {
            shapes.insert(shapeId);
            nodes.append(shape);
        }
    }

    // Owned here until the encoding has succeeded, so a failure frees it; release() then hands it
    // to the clipboard, which owns it from there on.
    auto data = std::make_unique<QMimeData>();
    if (!NodeMime::encode(data.get(), nodes))
        return;
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear(QClipboard::Clipboard);
    clipboard->setMimeData(data.release(), QClipboard::Clipboard);
}

void MindmapViewImpl::editCut()
{
    // The copy has to come before the deletion takes the items away. It also comes before the edit
    // check, so with editing blocked a cut amounts to a copy.
    editCopy();
    if (isEditBlocked())
        return;
    const SelectionCommand step(this, tr("Cut items"), SelectionCommand::Batched);
    deleteSelectedItems();
}

void MindmapViewImpl::editDelete()
{
    if (isEditBlocked())
        return;
    const SelectionCommand step(this, tr("Delete items"), SelectionCommand::Batched);
    deleteSelectedItems();
}

// Decides first whether the deletion may happen at all, then deletes in passes: the selected
// links, the central ideas standing alone, and the remaining ideas one at a time. The arrangement
// waits for the end. Callers open the command step; none is opened here.
void MindmapViewImpl::deleteSelectedItems()
{
    if (isEditBlocked() || !m_canvas)
        return;
    const int layer = currentLayer();
    const QVector<DrawableNode *> items = selectedNodes(Node::DrawableNodeType);
    // One locked item refuses the whole deletion, and it does so before anything has changed.
    for (const DrawableNode *item : items) {
        if (item->isLocked())
            return;
    }
    // A collapsed branch would go unseen.
    for (IdeaNode *idea : selectedIdeas()) {
        // The count includes the idea itself, so an idea with nothing below it passes whatever its
        // collapse state. With more below it, a single collapsed place in the branch refuses the
        // whole deletion.
        bool anyCollapsed = false;
        bool anyExpanded = false;
        idea->subtreeCollapseState(layer, anyCollapsed, anyExpanded);
        if (idea->subtreeIdeaCount(layer) > 1 && anyCollapsed)
            return;
    }

    const bool rearrange = isAnimated();
    RearrangeList toArrange;
    // The selected ideas are noted before the first deletion, because the passes below change the
    // map while they walk this list. The pointers are weak as an earlier deletion may take a later
    // entry with it.
    QVector<QPointer<IdeaNode>> ideas;
    for (IdeaNode *idea : selectedIdeas())
        ideas.append(idea);

    bool linkDeleted = false;
    for (LinkNode *link : selectedLinks()) {
        if (rearrange) {
            // Both sides of the cut are noted while the link still joins them: the tree it hangs
            // in, found through its central idea, and the idea below it, which may end up outside
            // that tree.
            toArrange.add(link->fromIdea() ? link->fromIdea()->centralIdea(layer) : nullptr);
            toArrange.add(link->toIdea());
        }
        m_canvas->deleteNode(link);
        linkDeleted = true;
    }
    if (linkDeleted)
        emitSelectionChanged();

    // These have no parent to take over children and no children to hand on, so they go without
    // any relinking.
    for (const QPointer<IdeaNode> &idea : ideas) {
        if (idea && !idea->isDeleted() && idea->isCentral(layer) && idea->subtreeIdeaCount(layer) == 1) {
            if (rearrange)
                toArrange.add(idea);
            m_canvas->deleteNode(idea);
        }
    }

    // Links are read afresh for each idea, so the order of selected neighbours does not matter. In
    // a chain P, A, B, C with A and B selected, taking A first hangs B under P, and taking B then
    // hangs C under P; taking B first hangs C under A, and A then passes it on to P.
    for (const QPointer<IdeaNode> &guarded : ideas) {
        IdeaNode *idea = guarded.data();
        if (!idea || idea->isDeleted())
            continue;
        // Links are gathered before any is deleted, since finding the children depends on their up
        // links. Removing A from between P and its children B and C dooms three links, P to A, A
        // to B and A to C, and records B and C as orphans. A central idea records no orphans,
        // having no parent to give them to.
        QVector<LinkNode *> doomed;
        QVector<Orphan> orphans;
        IdeaNode *parent = nullptr;
        LinkNode *up = idea->isCentral(layer) ? nullptr : idea->upLink(layer);
        if (up && up->fromIdea() && up->fromIdea() != idea) {
            parent = up->fromIdea();
            doomed.append(up);
            for (LinkNode *down : downLinks(idea, layer)) {
                doomed.append(down);
                orphans.append({down->toIdea(), LinkLook(down)});
            }
        } else if (idea->isCentral(layer) && idea->subtreeIdeaCount(layer) > 1) {
            // The children become trees of their own.
            doomed = downLinks(idea, layer);
        }
        if (rearrange) {
            for (LinkNode *link : doomed) {
                toArrange.add(link->fromIdea() ? link->fromIdea()->centralIdea(layer) : nullptr);
                toArrange.add(link->toIdea());
            }
        }
        // The old links go before the new ones are made, so that no child hangs from two parents
        // at once.
        for (LinkNode *link : doomed)
            m_canvas->deleteNode(link);
        // Held weakly because the children are handed on only after deletions have run; without a
        // parent left, no new links are made.
        const QPointer<IdeaNode> keptParent(parent);
        for (const Orphan &orphan : orphans) {
            if (!keptParent || !orphan.child)
                continue;
            LinkNode *link = Document::addLink(m_documentNode.data(), layer, keptParent->id(), orphan.child->id(),
                                               UIUtil::Vec2DList(), QUuid());
            if (!link)
                continue;
            link->setState(Node::StateLive);
            orphan.look.applyTo(link);
        }
        // Detached from its tree and with its children handed on, the idea itself goes too:
        // that is what the user deleted.
        if (guarded && !guarded->isDeleted())
            m_canvas->deleteNode(guarded.data());
    }

    // Arranged once after all passes, so that the layouts see the final links rather than a
    // half-dismantled tree.
    if (rearrange)
        toArrange.arrange(layer);
    if (Document::DocumentObj *doc = document())
        doc->refreshStructure(false);
}

void MindmapViewImpl::editSelectAll()
{
    if (!m_documentNode)
        return;
    // The two pairs nest and are closed in reverse order below. A return added between them would
    // leave the canvas suspended and the batch open.
    suspendCanvasUpdates();
    beginSelectionBatch();
    // What the layer shown shows: hidden ideas and their links stay out of every command.
    const int layer = currentLayer();
    for (Node *child : m_documentNode->children()) {
        // The type test must stay ahead of the cast, which is unchecked: the document's children
        // need not all be drawable. Items are only added to the selection; what was selected
        // before stays so.
        if (child && Node::hasType(child->nodeType(), Node::DrawableNodeType)
            && isShownOnMap(static_cast<Document::DrawableNode *>(child), layer))
            child->setSelected(true);
    }
    endSelectionBatch();
    resumeCanvasUpdates();
}

bool MindmapViewImpl::canCopy() const
{
    return hasSelection();
}

bool MindmapViewImpl::canCut() const
{
    return hasSelection() && !isEditBlocked();
}

bool MindmapViewImpl::canDelete() const
{
    return canCut();
}

bool MindmapViewImpl::canSelectAll() const
{
    return m_documentNode != nullptr;
}

} // namespace MMView
} // namespace Orvan
