#include "document/ideas/IdeaNode.h"

#include "core/Enums.h"
#include "core/ProgressHandler.h"
#include "document/ideas/IdeaNodeOps.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/LinkNode.h"
#include "document/model/NeighbourOrder.h"
#include "document/model/NodeOp.h"
#include "document/model/layout/IdeaNodeArrangeOp.h"
#include "document/model/layout/LayoutKept.h"
#include "document/model/layout/LayoutSteps.h"
#include "framework/undo/OperationHandle.h"

#include <QVector>
#include <QtGlobal>

#include <cmath>
#include <memory>

namespace Orvan {
namespace Document {

namespace {
// How many arrangements are running: the blocks and list items of an arrangement are
// arranged by nested calls, which must neither record nor announce anything themselves.
int layoutArrangeDepth = 0;
// Where the outermost arrangement reports, while one with a handler runs.
Util::ProgressHandler *layoutProgress = nullptr;

class LayoutArrangeNesting
{
public:
    LayoutArrangeNesting() { ++layoutArrangeDepth; }
    ~LayoutArrangeNesting() { --layoutArrangeDepth; }
    LayoutArrangeNesting(const LayoutArrangeNesting &) = delete;
    LayoutArrangeNesting &operator=(const LayoutArrangeNesting &) = delete;
};
} // namespace

void IdeaNode::autoArrange(int layer, int subtreeLayout, bool skipCollapsed, double angle)
{
    if (subtreeLayout == -1)
        subtreeLayout = this->subtreeLayout(layer);
    // A value no engine knows arranges nothing and records no step.
    if (subtreeLayout < 0 || subtreeLayout > 9 || layer < 0)
        return;
    const bool outermost = layoutArrangeDepth == 0;
    OrvanUtil::OperationHandle operation;
    if (outermost)
        operation = beginOperation(NodeOp::translate(
            QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "auto arrange")));
    const LayoutArrangeNesting nesting;
    // The outermost arrangement notes every idea where it stands in the record itself.
    std::unique_ptr<IdeaNodeArrangeOp> moves;
    if (outermost) {
        moves = std::make_unique<IdeaNodeArrangeOp>(this, layer);
        const int limit = LayoutSteps::subtreeWalkLimit(this);
        moves->reserve(limit);
        LayoutKeptTable::start(limit);
    }
    IdeaNodeArrangeOp *record = moves.get();
    // A nested arrangement (a block of the one around it) starts from the working positions
    // that arrangement gave its ideas.
    if (record) {
        int visits = 0;
        LayoutSteps::forEachInSubtree(this, layer, [layer, record, &visits](IdeaNode *idea) {
            record->noteStart(idea);
            if (!idea->m_layoutKept)
                idea->m_layoutKept = LayoutKeptTable::keep(idea, layer);
            IdeaNodeOpAccess::workingPosition(*idea) = idea->position(layer);
            ++visits;
        });
        LayoutKeptTable::noteSubtrees(visits);
    }
    // An idea without children is a block of its own alone (a leaf of another layout, or
    // an item of a list): every engine leaves it where it stands.
    const LayoutKept *entry = LayoutSteps::kept(this, layer);
    if (entry && entry->childCount == 0)
        subtreeLayout = -1;
    switch (subtreeLayout) {
    case -1:
        break;
    case 0:
        arrangeStar(layer, subtreeLayout, skipCollapsed, angle);
        break;
    case 1:
    case 2:
    case 3:
    case 4:
        arrangeTree(layer, subtreeLayout, skipCollapsed, angle);
        break;
    case 5:
    case 6:
    case 7:
        arrangeList(layer, subtreeLayout, skipCollapsed);
        break;
    default:
        arrangeSideways(layer, subtreeLayout, skipCollapsed, angle);
        break;
    }
    // A nested arrangement is a block of the one around it, which stores and measures the
    // block's working positions in one walk (LayoutSteps::arrangeBlock).
    if (!outermost)
        return;
    // The places are stored; what the whole arrangement moved is recorded and announced
    // once, below. An idea's lists grow to the layer only where its places lack it: growing
    // reads each of its many lists, and storing the move sees to the rest.
    LayoutSteps::forEachWorkingPosition(this, layer, [layer](IdeaNode *idea, UIUtil::Vec2D &target) {
        if (idea->m_positions.size() <= layer)
            idea->ensureLayerCount(layer + 1);
        Xyz &stored = idea->m_positions[layer];
        stored.x = float(target.x);
        stored.y = float(target.y);
        idea->m_layoutPosition = UIUtil::Vec2D();
    });
    for (const LayoutKept &entry : LayoutKeptTable::entries())
        entry.idea->m_layoutKept = nullptr;
    LayoutKeptTable::clear();
    QVector<IdeaNode *> foldedParents;
    if (skipCollapsed) {
        LayoutSteps::forEachInSubtree(this, layer, [layer, &foldedParents](IdeaNode *idea) {
            for (IdeaNode *child : LayoutSteps::childList(idea, layer, false)) {
                if (child->isCollapsed(layer)) {
                    foldedParents.append(idea);
                    return;
                }
            }
        });
    }
    const int arranged = moves->moveCount();
    // Each moved idea goes back to where it stood, so that the record applies the move.
    moves->keepMoved([layer](IdeaNode *idea, const IdeaNodeArrangeOp::Place &before,
                             IdeaNodeArrangeOp::Place &after) {
        Xyz &stored = idea->m_positions[layer];
        // Positions are kept in single precision: a difference below it is no move.
        if (stored.x == before.x && stored.y == before.y)
            return false;
        after = {stored.x, stored.y};
        stored.x = before.x;
        stored.y = before.y;
        return true;
    });
    if (layoutProgress) {
        layoutProgress->logMessage(3, NodeOp::translate(QT_TRANSLATE_NOOP(
            "Orvan::Document::NodeOperations", "\"%1\": %2 of %3 ideas moved"))
                                          .arg(title()).arg(moves->moveCount()).arg(arranged));
    }
    if (!moves->isEmpty())
        pushOp(moves.release(), true);
    // Every engine leaves a folded child out and only carries it along with its parent, so
    // it may now stand elsewhere among its siblings than its place in the order says (past
    // the open ones spread about the parent, or off a list's new line): the order follows
    // where it stands, as a document read back orders it. The open ones keep their order,
    // so arranging again moves nothing.
    if (!foldedParents.isEmpty())
        NeighbourOrder::updateNeighbourSequenceAround(foldedParents, layer);
}

void IdeaNode::autoArrangeSubtree(int layer, bool skipCollapsed, double angle)
{
    autoArrange(layer, subtreeLayout(layer), skipCollapsed, angle);
}

void IdeaNode::autoArrangeSubtree(int layer, Util::ProgressHandler *progress, bool skipCollapsed,
                                  double angle)
{
    // Only the outermost arrangement reports: the nested ones belong to its tree.
    if (!progress || layoutArrangeDepth > 0) {
        autoArrangeSubtree(layer, skipCollapsed, angle);
        return;
    }
    progress->logStepTitle(NodeOp::translate(QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations",
                                                               "Arranging \"%1\"..."))
                               .arg(title()));
    layoutProgress = progress;
    struct Reset
    {
        ~Reset() { layoutProgress = nullptr; }
    } reset;
    autoArrangeSubtree(layer, skipCollapsed, angle);
}

void IdeaNode::changeSubtreeLayout(int layer, int layout, bool skipCollapsed)
{
    const bool list = Global::Enums::isSimpleListLayout(layout);
    const int listKinds = IdeaNodeTypes::TOC | IdeaNodeTypes::Bib | IdeaNodeTypes::LOT
        | IdeaNodeTypes::LOI;
    if (layout == subtreeLayout(layer) || (list && (ideaType() & listKinds)))
        return;
    IdeaNode *top = branchTop(layer, layout);
    NeighbourOrder::updateNeighbourSequenceRecursive(top, layer, true);
    setSubtreeLayout(layer, layout, !list);
    top->arrangeBranch(layer, skipCollapsed);
    emit vxyChanged(id(), vx(), vy());
}

IdeaNode *IdeaNode::branchTop(int layer, int layout)
{
    // A list is its idea's own; a tree or another layout spans the unbroken run of ancestors
    // that have it too.
    IdeaNode *top = this;
    if (Global::Enums::isSimpleListLayout(layout))
        return top;
    // In a damaged map the up links may run in a circle above the idea: the climb stops
    // after as many steps as the map has nodes.
    int steps = LayoutSteps::subtreeWalkLimit(this);
    for (IdeaNode *up = top->upIdea(layer); up && up != this && up->subtreeLayout(layer) == layout && steps-- > 0;
         up = top->upIdea(layer))
        top = up;
    return top;
}

void IdeaNode::arrangeBranch(int layer, bool skipCollapsed)
{
    const bool list = Global::Enums::isSimpleListLayout(subtreeLayout(layer));
    const UIUtil::Vec2D u = directionToParent(layer, false);
    const double d = LayoutSteps::angleOf(u);
    // A branch faces away from its parent as it is arranged: ideas stand upright, so an
    // arrangement turned afterwards would lay them on each other.
    const bool faces = !list && !isCentral(layer) && upIdea(layer);
    const double away = LayoutSteps::angleOf(directionToParent(layer, true) * -1);
    const auto arrangeTop = [&] {
        if (!faces) {
            autoArrange(layer, subtreeLayout(layer), skipCollapsed, -d);
            return;
        }
        const LayoutSteps::FacingScope facing(this, away);
        autoArrange(layer, subtreeLayout(layer), skipCollapsed, -d);
    };
    arrangeTop();
    // The link angles below a list follow where the first pass put its items; the second
    // pass arranges the trees below them by those.
    if (list)
        arrangeTop();
    // The trees below were ordered along the axes they had; a tree that now hangs below a
    // list, or no longer does, is ordered along another, as a document read back orders it.
    NeighbourOrder::updateNeighbourSequenceRecursive(this, layer, true);
}

UIUtil::Vec2D IdeaNode::layoutPosition() const
{
    return m_layoutKept ? m_layoutKept->position : m_layoutPosition;
}

void IdeaNode::moveLayoutPosition(int layer, const UIUtil::Vec2D &target, bool withSubtree)
{
    UIUtil::Vec2D &working = IdeaNodeOpAccess::workingPosition(*this);
    if (target.x == working.x && target.y == working.y)
        return;
    const UIUtil::Vec2D delta = target - working;
    double angle = 0;
    UIUtil::Vec2D centre;
    UIUtil::Vec2D offset;
    bool follow = false;
    if (withSubtree) {
        if (LayoutSteps::isCentral(this, layer)) {
            offset = delta;
            follow = true;
        } else if (LinkNode *up = LayoutSteps::upLink(this, layer)) {
            follow = true;
            IdeaNode *parent = LayoutSteps::turningParent(this, up, layer);
            if (!parent) {
                offset = delta;
            } else {
                // Below a star the subtree turns about the star idea, then moves by what
                // is left of the move along the new radius.
                centre = parent->layoutPosition();
                UIUtil::Vec2D a = working - centre;
                const UIUtil::Vec2D b = target - centre;
                angle = a.angleTo(b);
                a.rotate(angle);
                offset = b - a;
            }
        }
    }
    working = target;
    if (!follow)
        return;
    for (IdeaNode *child : LayoutSteps::childList(this, layer, false))
        child->moveSubtreeLayoutPositions(layer, centre, angle, offset);
}

void IdeaNode::moveSubtreeLayoutPositions(int layer, const UIUtil::Vec2D &centre, double angle,
                                          const UIUtil::Vec2D &offset)
{
    const LayoutSteps::Turn turned(centre, angle);
    LayoutSteps::forEachWorkingPosition(this, layer, [&](IdeaNode *, UIUtil::Vec2D &working) {
        UIUtil::Vec2D p = working;
        if (angle != 0)
            p = turned(p);
        IdeaNodeOpAccess::setWorkingPosition(working, p + offset);
    });
}

QRectF IdeaNode::layoutRect(int layer, bool recompute) const
{
    const QSizeF size = LayoutSteps::ideaSize(this, layer, recompute);
    const UIUtil::Vec2D at = layoutPosition();
    return QRectF(at.x - size.width() / 2, at.y - size.height() / 2,
                  size.width(), size.height());
}

} // namespace Document
} // namespace Orvan
