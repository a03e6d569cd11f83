#include "document/model/layout/TreeLayout.h"

#include "core/Enums.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/layout/LayoutSteps.h"
#include "document/model/layout/TreeLayoutNode.h"

#include <QRectF>
#include <QVector>

#include <algorithm>
#include <memory>

namespace Orvan {
namespace Document {

using Util::TreeLayoutNode;

namespace {
// The angle a block below a tree idea is arranged against: the tree's own direction for
// the four tree layouts, else the block's direction away from its parent.
double treeBlockAngle(int parentLayout, bool sideways, const IdeaNode *block, int layer, double d)
{
    if (!sideways) {
        switch (parentLayout) {
        case 1: return -d;
        case 2: return LayoutSteps::Pi - d;
        case 3: return -d - LayoutSteps::HalfPi;
        case 4: return LayoutSteps::HalfPi - d;
        default: break;
        }
    }
    return LayoutSteps::angleOf(LayoutSteps::directionToParent(block, layer, true));
}

void addTreeBlock(TreeLayoutNode *parent, const LayoutSteps::TitleRow &row, IdeaNode *block,
                  int layer, bool skipCollapsed, bool horizontal, double d, int parentLayout,
                  bool sideways)
{
    const double p = treeBlockAngle(parentLayout, sideways, block, layer, d);
    const bool list = Global::Enums::isSimpleListLayout(block->subtreeLayout(layer));
    LayoutSteps::arrangeBlock(block, layer, skipCollapsed, -p, true, list ? d : p + d);
    QRectF r = block->rect(layer, false);
    LayoutSteps::widenBlockRect(r, block, layer, skipCollapsed, true);
    const UIUtil::Vec2D offset =
        UIUtil::Vec2D(r.center().x(), r.center().y()) - block->layoutPosition();
    const bool across = (!sideways && parentLayout >= 1 && parentLayout <= 4) ? parentLayout >= 3
                                                                              : horizontal;
    LayoutSteps::hangNode(parent, row, block, across ? r.height() : r.width(),
                          across ? r.width() : r.height(), &offset);
}

TreeLayoutNode *buildLayeredTree(int layer, IdeaNode *idea, TreeLayoutNode *parentNode,
                                 bool skipCollapsed, bool horizontal, double d, bool sideways)
{
    if (!idea)
        return nullptr;
    return LayoutSteps::buildFamilies(
        idea, parentNode, layer, skipCollapsed, horizontal && !LayoutSteps::isCentral(idea, layer),
        [&](TreeLayoutNode *node, const LayoutSteps::TitleRow &row, IdeaNode *parent,
            IdeaNode *kid, bool) {
            const int own = parent->subtreeLayout(layer);
            if (kid->subtreeLayout(layer) == own)
                return false;
            addTreeBlock(node, row, kid, layer, skipCollapsed, horizontal, d, own, sideways);
            return true;
        });
}

template <typename Visit>
void eachTreeNode(TreeLayoutNode *root, Visit visit)
{
    QVector<TreeLayoutNode *> stack{root};
    while (!stack.isEmpty()) {
        TreeLayoutNode *n = stack.takeLast();
        visit(n);
        for (int i = n->childCount() - 1; i >= 0; --i)
            stack.append(n->child(i));
    }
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

void placeTreeIdea(int layer, TreeLayoutNode *n, const UIUtil::Vec2D &target)
{
    n->idea->moveLayoutPosition(layer, target, !placesChildrenItself(n, layer));
}

void treeGaps(const IdeaNode *idea, int layer, double &siblingGap, double &levelGap)
{
    const bool organic = LayoutSteps::hasOrganicLinks(idea, layer);
    siblingGap = organic ? 50 : 10;
    levelGap = organic ? 100 : 50;
}
} // namespace

TreeLayoutNode *buildTreeLayout(int layer, IdeaNode *idea, TreeLayoutNode *parentNode,
                                bool skipCollapsed, bool horizontal, double angle)
{
    return buildLayeredTree(layer, idea, parentNode, skipCollapsed, horizontal, angle, false);
}

TreeLayoutNode *buildSidewaysLayout(int layer, IdeaNode *idea, TreeLayoutNode *parentNode,
                                    bool skipCollapsed, bool horizontal, double angle)
{
    return buildLayeredTree(layer, idea, parentNode, skipCollapsed, horizontal, angle, true);
}

void applyTreeLayout(int layer, TreeLayoutNode *node, int layout, const UIUtil::Vec2D &origin)
{
    if (!node)
        return;
    eachTreeNode(node, [&](TreeLayoutNode *n) {
        if (!n->idea)
            return;
        UIUtil::Vec2D p(n->x, n->y);
        switch (layout) {
        case 2: p = UIUtil::Vec2D(n->x, -n->y); break;
        case 3: p = UIUtil::Vec2D(n->y, n->x); break;
        case 4: p = UIUtil::Vec2D(-n->y, n->x); break;
        default: break;
        }
        placeTreeIdea(layer, n, origin + p - n->offset);
    });
}

void applySidewaysLayout(int layer, TreeLayoutNode *node, int layout, const UIUtil::Vec2D &origin,
                         double angle)
{
    if (!node)
        return;
    eachTreeNode(node, [&](TreeLayoutNode *n) {
        IdeaNode *idea = n->idea;
        if (!idea)
            return;
        UIUtil::Vec2D offset = n->offset;
        const int own = idea->subtreeLayout(layer);
        if (LayoutSteps::upIdea(idea, layer) && own != layout
            && !Global::Enums::isSimpleListLayout(own)) {
            UIUtil::Vec2D u = LayoutSteps::directionToParent(idea, layer, true);
            u.rotate(angle);
            // A block folded to the far side would grow towards the idea: it turns round.
            if (u.x * n->x + u.y * n->y > 0) {
                offset.rotate(LayoutSteps::Pi);
                const LayoutSteps::Turn turned(idea->layoutPosition(), LayoutSteps::Pi);
                LayoutSteps::forEachInSubtree(idea, layer, [&](IdeaNode *q) {
                    if (q != idea)
                        q->moveLayoutPosition(layer, turned(q->layoutPosition()), false);
                });
            }
        }
        placeTreeIdea(layer, n, origin + UIUtil::Vec2D(n->x, n->y) - offset);
    });
}

void IdeaNode::arrangeTree(int layer, int layout, bool skipCollapsed, double angle)
{
    const bool horizontal = layout == 3 || layout == 4;
    std::unique_ptr<TreeLayoutNode> root(
        buildTreeLayout(layer, this, nullptr, skipCollapsed, horizontal, angle));
    double siblingGap = 0;
    double levelGap = 0;
    treeGaps(this, layer, siblingGap, levelGap);
    Util::layoutTree(root.get(), siblingGap, levelGap);
    if (LayoutSteps::inLiveTree(this))
        applyTreeLayout(layer, root.get(), layout, position(layer));
}

void IdeaNode::arrangeSideways(int layer, int layout, bool skipCollapsed, double angle)
{
    std::unique_ptr<TreeLayoutNode> root(
        buildSidewaysLayout(layer, this, nullptr, skipCollapsed, layout == 8, angle));
    double siblingGap = 0;
    double levelGap = 0;
    treeGaps(this, layer, siblingGap, levelGap);
    Util::layoutTree(root.get(), siblingGap, levelGap);
    const int count = root->childCount();
    if (layout == 8) {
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
            // they go round the idea.
            for (int i = fold; i < count; ++i) {
                TreeLayoutNode *c = root->child(i);
                const double y = c->y;
                c->negateX();
                c->addToY(-2 * y);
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
            }
        }
        for (int i = 0; i < count; ++i)
            root->child(i)->addToX(-(hi - lo) / 4);
    }
    if (LayoutSteps::inLiveTree(this))
        applySidewaysLayout(layer, root.get(), layout, position(layer), angle);
}

} // namespace Document
} // namespace Orvan
