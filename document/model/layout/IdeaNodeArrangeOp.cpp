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

namespace Orvan {
namespace Document {

namespace {
// The moved children of one parent, told of together.
struct ArrangeParentNotice
{
    QPointer<Node> parent;
    QVector<Node *> children;
};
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
    QVector<IdeaNode *> moved;
    moved.reserve(m_moves.size());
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
        moved.append(idea);
        change |= stored;
    }
    followMovedIdeas(moved);
    announceMovedIdeas(moved, change);
}

void IdeaNodeArrangeOp::followMovedIdeas(const QVector<IdeaNode *> &moved) const
{
    QVector<const IdeaNode *> sorted(moved.cbegin(), moved.cend());
    std::sort(sorted.begin(), sorted.end());
    const auto wasMoved = [&sorted](const IdeaNode *idea) {
        return idea && std::binary_search(sorted.cbegin(), sorted.cend(), idea);
    };
    for (IdeaNode *idea : moved) {
        const UIUtil::Vec2D position = idea->position(m_layer);
        bool listItem = false;
        for (DrawableNode *neighbour : idea->neighbourView(m_layer)) {
            LinkNode *link = LinkNode::toLinkNode(neighbour);
            if (!link)
                continue;
            IdeaNode *to = link->toIdea();
            if (to == idea && !link->isReference())
                listItem = listItem || Global::Enums::isSimpleListLayout(link->subtreeLayout());
            // A link between two moved ideas follows once, at its lower end.
            if (to != idea && wasMoved(to))
                continue;
            link->handleNeighbourMovedTo(idea->id(), m_layer, position);
        }
        // The list paths of a family bend towards its last item.
        if (!listItem)
            continue;
        IdeaNode *parent = IdeaTree::upIdea(idea, m_layer);
        if (!parent || !Global::Enums::isSimpleListLayout(parent->subtreeLayout(m_layer))
            || IdeaTree::lastDownLink(parent, m_layer) != IdeaTree::upLink(idea, m_layer))
            continue;
        for (LinkNode *link : IdeaTree::treeLinks(parent, m_layer)) {
            if (link->fromIdea() == parent && !wasMoved(link->toIdea()))
                link->updateLayoutPoints();
        }
    }
}

void IdeaNodeArrangeOp::announceMovedIdeas(const QVector<IdeaNode *> &moved, int change) const
{
    QVector<ArrangeParentNotice> notices;
    for (IdeaNode *idea : moved) {
        Node *parent = idea->parentNode();
        if (!parent)
            continue;
        // The ideas of a map share one parent; the search is for the odd other one.
        auto notice = std::find_if(notices.begin(), notices.end(), [parent](const auto &n) {
            return n.parent == parent;
        });
        if (notice == notices.end()) {
            notices.append(ArrangeParentNotice{parent, {}});
            notice = notices.end() - 1;
            notice->children.reserve(moved.size());
        }
        notice->children.append(idea);
    }
    for (const ArrangeParentNotice &notice : qAsConst(notices)) {
        if (notice.parent)
            notice.parent->announceChildrenMoved(notice.children, m_layer, change);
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
