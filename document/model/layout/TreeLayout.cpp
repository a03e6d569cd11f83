#include "document/model/layout/TreeLayout.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeOps.h"
#include "document/model/layout/LayeredWalk.h"
#include "document/model/layout/LayoutSteps.h"
#include "document/model/layout/TreeLayoutNode.h"

#include <QHash>
#include <QRectF>
#include <QSet>

#include <algorithm>
#include <memory>

namespace Orvan {
namespace Document {

using Util::TreeLayoutNode;

namespace {
// A child of another layout: arranged in place, facing the way the tree grows, and hung as
// one node of the size of everything it holds.
void addTreeBlock(TreeLayoutNode *parent, const LayoutSteps::TitleRow &row, IdeaNode *block,
                  int layer, bool skipCollapsed, bool horizontal, double facing)
{
    const QRectF r = LayoutSteps::arrangeBlock(block, layer, skipCollapsed, facing, true);
    const UIUtil::Vec2D offset =
        UIUtil::Vec2D(r.center().x(), r.center().y()) - block->layoutPosition();
    LayoutSteps::hangNode(parent, row, block, horizontal ? r.height() : r.width(),
                          horizontal ? r.width() : r.height(), &offset);
}

// Whether an idea of the tree may be moved without its subtree: its children all have
// nodes of their own, placed after it to spots of their own, so carrying them along first
// is wasted. Only a turn on the way (below a star) makes where they end depend on it.
bool placesChildrenItself(const TreeLayoutNode *n, int layer)
{
    if (n->childCount() == 0 || LayoutSteps::turnsWhenMoved(n->idea, layer))
        return false;
    int placed = 0;
    const auto counts = [&placed, layer](const TreeLayoutNode *c) {
        if (!c->idea)
            return true;
        ++placed;
        return !LayoutSteps::turnsWhenMoved(c->idea, layer);
    };
    for (int i = 0; i < n->childCount(); ++i) {
        const TreeLayoutNode *c = n->child(i);
        if (!counts(c))
            return false;
        // A row of link titles holds the ideas of the family.
        if (!c->idea) {
            for (int j = 0; j < c->childCount(); ++j) {
                if (!counts(c->child(j)))
                    return false;
            }
        }
    }
    return placed == LayoutSteps::childList(n->idea, layer, false).size();
}

// Turns the working positions of a block half a turn about its idea, so that it grows the
// other way (upright ideas that stood apart still do), and moves the whole by 'shift', in one
// walk. With skipCollapsed the folded ideas, which the block's arrangement left alone, follow
// the ideas above them: each moves with the nearest idea above it that was arranged, so that
// flipping again where the block is arranged anew finds them where they were.
void flipAndShiftBlock(IdeaNode *block, int layer, bool skipCollapsed, const UIUtil::Vec2D &shift)
{
    const UIUtil::Vec2D centre = block->layoutPosition();
    const bool shifts = shift.x != 0 || shift.y != 0;
    QHash<const IdeaNode *, UIUtil::Vec2D> turned;
    QSet<const IdeaNode *> following;
    LayoutSteps::forEachWorkingPosition(block, layer, [&](IdeaNode *q, UIUtil::Vec2D &working) {
        UIUtil::Vec2D delta;
        if (q != block) {
            const IdeaNode *up = skipCollapsed ? LayoutSteps::upIdea(q, layer) : nullptr;
            if (skipCollapsed && (q->isCollapsed(layer) || following.contains(up))) {
                delta = turned.value(up);
                following.insert(q);
            } else {
                delta = centre * 2 - working * 2;
            }
        }
        if (skipCollapsed)
            turned.insert(q, delta);
        UIUtil::Vec2D p = working;
        if (delta.x != 0 || delta.y != 0)
            p = p + delta;
        if (shifts)
            p = p + shift;
        // Moving an idea without its subtree sets its working position alone.
        IdeaNodeOpAccess::setWorkingPosition(working, p);
    });
}

// Puts an idea of the tree, or a whole block, where the tree says. A block flipped by the
// fold of a sideways or sandwich idea first turns half a turn about its idea, so that it
// grows away from the idea on the side it ends on.
void placeTreeIdea(int layer, TreeLayoutNode *n, const UIUtil::Vec2D &at, bool flipped, bool skipCollapsed)
{
    if (!n->isBlock) {
        n->idea->moveLayoutPosition(layer, at - n->offset, !placesChildrenItself(n, layer));
        return;
    }
    // The turn leaves the block's own idea where it stands.
    if (flipped)
        flipAndShiftBlock(n->idea, layer, skipCollapsed, at + n->offset - n->idea->layoutPosition());
    else
        LayoutSteps::shiftSubtree(n->idea, layer, at - n->offset - n->idea->layoutPosition());
}

void treeGaps(const IdeaNode *idea, int layer, bool skipCollapsed, double &siblingGap, double &levelGap)
{
    const bool organic = LayoutSteps::hasOrganicLinks(idea, layer, skipCollapsed);
    siblingGap = organic ? 50 : 10;
    levelGap = organic ? 100 : 50;
}

// The node's centre in the map's frame, from the tree's own, for a tree layout.
UIUtil::Vec2D treePoint(const TreeLayoutNode *n, int layout)
{
    switch (layout) {
    case 2: return UIUtil::Vec2D(n->x, -n->y);
    case 3: return UIUtil::Vec2D(n->y, n->x);
    case 4: return UIUtil::Vec2D(-n->y, n->x);
    default: return UIUtil::Vec2D(n->x, n->y);
    }
}

// The tree layout an arrangement of the idea uses: the one asked for, or, for an arrangement
// asked to face a direction, the tree layout that grows that way.
int effectiveTreeLayout(const IdeaNode *idea, int layout)
{
    double angle = 0;
    if (layout >= 1 && layout <= 4 && LayoutSteps::facing(idea, angle))
        return LayoutSteps::treeLayoutFacing(angle);
    return layout;
}
} // namespace

TreeLayoutNode *buildTreeLayout(int layer, IdeaNode *idea, TreeLayoutNode *parentNode,
                                bool skipCollapsed, bool horizontal, double blockFacing)
{
    if (!idea)
        return nullptr;
    return LayoutSteps::buildFamilies(
        idea, parentNode, layer, skipCollapsed, horizontal,
        [&](TreeLayoutNode *node, const LayoutSteps::TitleRow &row, IdeaNode *parent,
            IdeaNode *kid, bool) {
            if (kid->subtreeLayout(layer) == parent->subtreeLayout(layer))
                return false;
            addTreeBlock(node, row, kid, layer, skipCollapsed, horizontal, blockFacing);
            return true;
        });
}

void applyTreeLayout(int layer, TreeLayoutNode *node, int layout, const UIUtil::Vec2D &origin)
{
    if (!node)
        return;
    Util::forEachLayoutNode(node, [&](TreeLayoutNode *n) {
        if (n->idea)
            placeTreeIdea(layer, n, origin + treePoint(n, layout), false, false);
    });
}

void applySidewaysLayout(int layer, TreeLayoutNode *node, const UIUtil::Vec2D &origin, bool skipCollapsed)
{
    if (!node)
        return;
    // The folded families lie mirrored: every block among them turns round. Parents come
    // first, so each node learns it lies mirrored from its parent.
    Util::forEachLayoutNode(node, [&](TreeLayoutNode *n) {
        if (n != node && n->parent->flipped)
            n->flipped = true;
        if (n->idea)
            placeTreeIdea(layer, n, origin + UIUtil::Vec2D(n->x, n->y), n->flipped, skipCollapsed);
    });
}

void IdeaNode::arrangeTree(int layer, int layout, bool skipCollapsed, double angle)
{
    Q_UNUSED(angle)
    const int effective = effectiveTreeLayout(this, layout);
    const bool horizontal = effective == 3 || effective == 4;
    std::unique_ptr<TreeLayoutNode> root(buildTreeLayout(layer, this, nullptr, skipCollapsed, horizontal,
                                                         LayoutSteps::growthAngle(effective)));
    double siblingGap = 0;
    double levelGap = 0;
    treeGaps(this, layer, skipCollapsed, siblingGap, levelGap);
    Util::layoutTree(root.get(), siblingGap, levelGap);
    if (LayoutSteps::inLiveTree(this))
        applyTreeLayout(layer, root.get(), effective, layoutPosition());
}

void IdeaNode::arrangeSideways(int layer, int layout, bool skipCollapsed, double angle)
{
    Q_UNUSED(angle)
    // Blocks are arranged facing the first side: right of a sideways idea, below a sandwich
    // idea; those that the fold takes to the other side turn round.
    const bool sideways = layout == 8;
    std::unique_ptr<TreeLayoutNode> root(buildTreeLayout(layer, this, nullptr, skipCollapsed, sideways,
                                                         sideways ? LayoutSteps::HalfPi : LayoutSteps::Pi));
    double siblingGap = 0;
    double levelGap = 0;
    treeGaps(this, layer, skipCollapsed, siblingGap, levelGap);
    Util::layoutTree(root.get(), siblingGap, levelGap);
    const int count = root->childCount();
    if (sideways) {
        root->exchangeXY();
        if (count > 1) {
            double lo = root->child(0)->y;
            double hi = lo;
            int fold = count;
            for (int i = 0; i < count; ++i) {
                const double y = root->child(i)->y;
                lo = std::min(lo, y);
                hi = std::max(hi, y);
                if (fold == count && y > 0)
                    fold = i;
            }
            // The later children go to the left, running upwards, so that read in order
            // they go round the idea. They turn half a turn about the idea as one piece:
            // moved one by one, the side of a family that faced its neighbour above would
            // face the one below, which the layout never kept it clear of.
            for (int i = fold; i < count; ++i) {
                TreeLayoutNode *c = root->child(i);
                c->negateX();
                c->negateY();
                c->flipped = true;
            }
            for (int i = 0; i < count; ++i)
                root->child(i)->addToY((hi - lo) / 4);
        }
    } else if (count > 1) {
        double lo = root->child(0)->x;
        double hi = lo;
        int split = -1;
        for (int i = 0; i < count; ++i) {
            const double x = root->child(i)->x;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
            if (split < 0 && x > 0)
                split = i;
        }
        if (split >= 0) {
            for (int i = 0; i < split; ++i) {
                TreeLayoutNode *c = root->child(i);
                c->negateY();
                c->addToX((hi - lo) / 2);
                c->flipped = true;
            }
        }
        for (int i = 0; i < count; ++i)
            root->child(i)->addToX(-(hi - lo) / 4);
    }
    if (LayoutSteps::inLiveTree(this))
        applySidewaysLayout(layer, root.get(), layoutPosition(), skipCollapsed);
}

} // namespace Document
} // namespace Orvan
