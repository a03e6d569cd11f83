#include "document/model/layout/IdeaNodeArrangeOp.h"

#include "core/Enums.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeOps.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/DrawableNode.h"
#include "document/model/IdeaTree.h"
#include "document/model/LinkNode.h"
#include "document/model/NodeOpTypes.h"

#include <QPointer>
#include <QVector>

#include <algorithm>
#include <cstddef>

namespace Orvan {
namespace Document {

namespace {
// The lists an apply fills, kept with the thread: asking the heap for a large block each
// time cost more than filling it.
struct ArrangeApplyLists
{
    std::vector<IdeaNode *> moved;
    std::vector<const IdeaNode *> sorted;
    std::vector<Node *> parents;
    QVector<Node *> notice;
};

ArrangeApplyLists &arrangeApplyLists()
{
    thread_local ArrangeApplyLists lists;
    return lists;
}

// Whether a link must work its path out again when an end moved: a list path follows its
// ideas; any other link only drops layout points, and one without them has nothing to do.
bool arrangeLinkNeedsPath(const LinkNode *link)
{
    return Global::Enums::isSimpleListLayout(link->subtreeLayoutCache())
        || link->layoutPoints().count() > 0;
}
} // namespace

IdeaNodeArrangeOp::IdeaNodeArrangeOp(IdeaNode *top, int layer)
    : NodeOp(top, NodeOp::translate(QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations",
                                                      "auto arrange")))
    , m_layer(layer)
{
}

IdeaNodeArrangeOp::~IdeaNodeArrangeOp() = default;

void IdeaNodeArrangeOp::noteStart(IdeaNode *idea)
{
    const UIUtil::Vec2D stored = IdeaNodeOpAccess::storedPosition(*idea, m_layer);
    const Place place{float(stored.x), float(stored.y)};
    m_moves.append(Move{idea, idea->id(), place, place});
}

void IdeaNodeArrangeOp::redo_p(Node *)
{
    apply(true);
}

void IdeaNodeArrangeOp::undo_p(Node *)
{
    apply(false);
}

IdeaNode *IdeaNodeArrangeOp::ideaOf(const Move &move) const
{
    IdeaNode *idea = move.idea.data();
    if (idea && !idea->isDeleted() && idea->isInLiveTree())
        return idea;
    // An undone deletion brings the idea back as a new object with the same identity.
    Node *found = findNode(move.id);
    return found ? IdeaNode::castFromNode(found) : nullptr;
}

void IdeaNodeArrangeOp::apply(bool forward)
{
    // Every idea takes its place first, without notices of its own; then the links of the
    // moved ideas work their paths out once, from the final places (a link that followed
    // each end's move in turn kept a list path made while its other end still stood
    // elsewhere); last, the ideas' parent tells of all of them together.
    std::vector<IdeaNode *> &moved = arrangeApplyLists().moved;
    moved.clear();
    moved.reserve(std::size_t(m_moves.size()));
    int change = 0;
    for (Move &move : m_moves) {
        IdeaNode *idea = ideaOf(move);
        if (!idea)
            continue;
        move.idea = idea;
        // Each moved idea is reported to the structure repair, as its own command would be.
        const DocumentUndoStack::Applying applying(this, idea);
        const Place &place = forward ? move.after : move.before;
        const UIUtil::Vec2D position(double(place.x), double(place.y));
        const int stored = IdeaNodeOpAccess::storePositionSilently(*idea, m_layer, position);
        if (stored == 0 || !idea->isLive())
            continue;
        moved.push_back(idea);
        change |= stored;
    }
    followMovedIdeas(moved);
    announceMovedIdeas(moved, change);
}

void IdeaNodeArrangeOp::followMovedIdeas(const std::vector<IdeaNode *> &moved) const
{
    // Sorted on first need: most links of a map have no path to follow.
    std::vector<const IdeaNode *> &sorted = arrangeApplyLists().sorted;
    bool sortedKnown = false;
    const auto wasMoved = [&](const IdeaNode *idea) {
        if (!sortedKnown) {
            sorted.assign(moved.cbegin(), moved.cend());
            std::sort(sorted.begin(), sorted.end());
            sortedKnown = true;
        }
        return idea && std::binary_search(sorted.cbegin(), sorted.cend(), idea);
    };
    for (IdeaNode *idea : moved) {
        const UIUtil::Vec2D position = idea->position(m_layer);
        LinkNode *itemLink = nullptr;
        for (DrawableNode *neighbour : idea->neighbourView(m_layer)) {
            LinkNode *link = LinkNode::toLinkNode(neighbour);
            if (!link)
                continue;
            const bool needsPath = arrangeLinkNeedsPath(link);
            // Past the up link of a list item, a link without a path asks for nothing.
            if (!needsPath && itemLink)
                continue;
            IdeaNode *to = link->toIdea();
            if (to == idea && !itemLink && !link->isReference()
                && Global::Enums::isSimpleListLayout(link->subtreeLayout()))
                itemLink = link;
            // A link between two moved ideas follows once, at its lower end.
            if (!needsPath || (to != idea && wasMoved(to)))
                continue;
            link->handleNeighbourMovedTo(idea->id(), m_layer, position);
        }
        // The list paths of a family bend towards its last item.
        if (!itemLink)
            continue;
        LinkNode *up = IdeaTree::upLink(idea, m_layer);
        IdeaNode *parent = up ? up->fromIdea() : nullptr;
        if (!parent || !Global::Enums::isSimpleListLayout(parent->subtreeLayout(m_layer))
            || IdeaTree::lastDownLink(parent, m_layer) != up)
            continue;
        for (LinkNode *link : IdeaTree::treeLinks(parent, m_layer)) {
            if (link->fromIdea() == parent && !wasMoved(link->toIdea()))
                link->updateLayoutPoints();
        }
    }
}

void IdeaNodeArrangeOp::announceMovedIdeas(const std::vector<IdeaNode *> &moved,
                                           int change) const
{
    ArrangeApplyLists &lists = arrangeApplyLists();
    std::vector<Node *> &parents = lists.parents;
    parents.clear();
    for (IdeaNode *idea : moved) {
        Node *parent = idea->parentNode();
        if (parent && std::find(parents.cbegin(), parents.cend(), parent) == parents.cend())
            parents.push_back(parent);
    }
    // The ideas of a map share one parent, whose notice reuses the list of the last one.
    if (parents.size() == 1) {
        QVector<Node *> &notice = lists.notice;
        notice.resize(0);
        notice.reserve(int(moved.size()));
        for (IdeaNode *idea : moved) {
            if (idea->parentNode())
                notice.append(idea);
        }
        parents.front()->announceChildrenMoved(notice, m_layer, change);
        return;
    }
    // Every notice is made before the first is told: a listener may delete a parent.
    QVector<QPointer<Node>> guarded;
    QVector<QVector<Node *>> notices(int(parents.size()));
    for (Node *parent : parents)
        guarded.append(parent);
    for (IdeaNode *idea : moved) {
        const auto at = std::find(parents.cbegin(), parents.cend(), idea->parentNode());
        if (at != parents.cend())
            notices[int(at - parents.cbegin())].append(idea);
    }
    for (int i = 0; i < guarded.size(); ++i) {
        if (guarded.at(i))
            guarded.at(i)->announceChildrenMoved(notices.at(i), m_layer, change);
    }
}

int IdeaNodeArrangeOp::opType() const
{
    return NodeOpType::IdeaNodeArrangeOp;
}

QString IdeaNodeArrangeOp::className() const
{
    return QStringLiteral("IdeaNodeArrangeOp");
}

QString IdeaNodeArrangeOp::actionText() const
{
    return NodeOp::translate(QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "auto arrange"));
}

} // namespace Document
} // namespace Orvan
