#include "document/model/layout/IdeaNodeArrangeOp.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeOps.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/NodeOpTypes.h"

namespace Orvan {
namespace Document {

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
    for (Move &move : m_moves) {
        IdeaNode *idea = ideaOf(move);
        if (!idea)
            continue;
        move.idea = idea;
        // Each moved idea is reported to the structure repair, as its own command would be.
        const DocumentUndoStack::Applying applying(this, idea);
        const Place &place = forward ? move.after : move.before;
        IdeaNodeOpAccess::movePosition(*idea, m_layer, UIUtil::Vec2D(double(place.x), double(place.y)),
                                       false, false);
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
