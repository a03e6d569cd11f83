#include "document/model/layout/StarLayout.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeOps.h"
#include "document/model/layout/LayoutSteps.h"
#include "document/model/layout/RadialLayoutNode.h"

#include <QRectF>
#include <QVector>

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

namespace Orvan {
namespace Document {

using Util::RadialLayoutNode;

namespace {
// A block facing further than this from where it ends is arranged again, facing there.
const double StarBlockTolerance = LayoutSteps::Pi / 8;

double angleBetween(double a, double b)
{
    const double d = std::remainder(a - b, 2 * LayoutSteps::Pi);
    return std::abs(d);
}

// Arranges a block in place facing the angle and measures it: the box of everything it
// holds, where its idea stands in that box, and where each of its ideas stands from its idea,
// so that placing it later moves it whole, whatever happened to the working positions since.
void arrangeStarBlock(StarBlock &block, int layer, bool skipCollapsed, double facing)
{
    const QRectF r =
        LayoutSteps::arrangeBlock(block.idea, layer, skipCollapsed, facing, false, &block.relative);
    const UIUtil::Vec2D at = block.idea->layoutPosition();
    block.node->offset = UIUtil::Vec2D(r.center().x(), r.center().y()) - at;
    block.node->boxWidth = r.width();
    block.node->boxHeight = r.height();
    block.facing = facing;
    block.arranged = true;
}

// Whether the block, arranged facing one way, ends where it should face another: a tree
// block grows toward the nearest of its four directions, a star or a list toward any angle.
bool facesElsewhere(const StarBlock &block, double angle, int layer)
{
    if (!block.arranged)
        return true;
    const int layout = block.idea->subtreeLayout(layer);
    if (layout >= 1 && layout <= 4)
        return LayoutSteps::treeLayoutFacing(angle) != LayoutSteps::treeLayoutFacing(block.facing);
    if (layout == 8 || layout == 9)
        return false;
    return angleBetween(angle, block.facing) > StarBlockTolerance;
}

// Moves an idea of the star to its place. Its children that the engine leaves alone (folded
// ones) come along unturned, as they do below every other layout, so that arranging the map
// again finds them where it left them.
void placeStarIdea(IdeaNode *idea, int layer, bool skipCollapsed, const UIUtil::Vec2D &at)
{
    const UIUtil::Vec2D delta = at - idea->layoutPosition();
    idea->moveLayoutPosition(layer, at, false);
    if (!skipCollapsed)
        return;
    for (IdeaNode *child : LayoutSteps::childList(idea, layer, false)) {
        if (child->isCollapsed(layer))
            LayoutSteps::shiftSubtree(child, layer, delta);
    }
}
} // namespace

RadialLayoutNode *buildStarLayout(int layer, IdeaNode *idea, bool skipCollapsed, QVector<StarBlock> &blocks)
{
    if (!idea)
        return nullptr;
    return LayoutSteps::buildFamilies(
        idea, static_cast<RadialLayoutNode *>(nullptr), layer, skipCollapsed, false,
        [&](RadialLayoutNode *node, const LayoutSteps::TitleRow &row, IdeaNode *, IdeaNode *kid, bool) {
            if (kid->subtreeLayout(layer) == 0)
                return false;
            // Until it is arranged, a block stands for its idea alone.
            const QSizeF size = LayoutSteps::measureIdea(kid, layer);
            const UIUtil::Vec2D none;
            StarBlock block;
            block.idea = kid;
            block.node = LayoutSteps::hangNode(node, row, kid, size.width(), size.height(), &none);
            block.node->block = blocks.size();
            blocks.append(block);
            return true;
        });
}

void applyStarLayout(int layer, RadialLayoutNode *root, const UIUtil::Vec2D &origin,
                     const QVector<StarBlock> &blocks, bool skipCollapsed)
{
    if (!root)
        return;
    QVector<RadialLayoutNode *> stack{root};
    while (!stack.isEmpty()) {
        RadialLayoutNode *n = stack.takeLast();
        for (int i = n->childCount() - 1; i >= 0; --i)
            stack.append(n->child(i));
        IdeaNode *idea = n->idea;
        if (!idea || n == root)
            continue;
        const UIUtil::Vec2D p = origin + UIUtil::Vec2D(std::sin(n->angle) * n->radius, -std::cos(n->angle) * n->radius);
        if (n->block < 0 || n->block >= blocks.size()) {
            placeStarIdea(idea, layer, skipCollapsed, p);
            continue;
        }
        const StarBlock &b = blocks.at(n->block);
        const UIUtil::Vec2D at = p - n->offset;
        int i = 0;
        const UIUtil::Vec2D *relative = b.relative.begin();
        LayoutSteps::forEachWorkingPosition(idea, layer, [&](IdeaNode *, UIUtil::Vec2D &working) {
            if (i < b.relative.count)
                IdeaNodeOpAccess::setWorkingPosition(working, at + relative[i++]);
        });
    }
}

void IdeaNode::arrangeStar(int layer, int layout, bool skipCollapsed, double angle)
{
    Q_UNUSED(layout)
    Q_UNUSED(angle)
    // The fan points down from an idea arranged by itself, and away from the parent of a
    // block that an arrangement around it arranges in place.
    double facing = LayoutSteps::Pi;
    LayoutSteps::facing(this, facing);
    std::vector<UIUtil::Vec2D> &places = LayoutKeptTable::blockPlaces();
    const std::size_t placesBefore = places.size();
    QVector<StarBlock> blocks;
    std::unique_ptr<RadialLayoutNode> root(buildStarLayout(layer, this, skipCollapsed, blocks));
    const bool organic = LayoutSteps::hasOrganicLinks(this, layer, skipCollapsed);
    const double gap = organic ? 20 : 10;
    const double ringGap = organic ? 100 : 50;
    const double sweep = isCentral(layer) ? LayoutSteps::TwoPi : 2.0943951023333334;
    const bool clockwise = orientation(layer) == 1;
    const auto layOut = [&] { Util::layoutRadial(root.get(), gap, ringGap, sweep, facing, clockwise); };
    // Blocks face where they end: first found with each block standing for its idea alone,
    // then once more for a block that ends facing another way than it was arranged.
    bool laidOut = false;
    for (int round = 0; round < 2 && !blocks.isEmpty(); ++round) {
        layOut();
        laidOut = true;
        for (StarBlock &block : blocks) {
            if (!facesElsewhere(block, block.node->angle, layer))
                continue;
            // The engine reads nothing of a block but its box: a block that keeps the box
            // it was laid out with (one of a lone idea) leaves the layout as it stands.
            const double width = block.node->boxWidth;
            const double height = block.node->boxHeight;
            arrangeStarBlock(block, layer, skipCollapsed, block.node->angle);
            if (block.node->boxWidth != width || block.node->boxHeight != height)
                laidOut = false;
        }
        if (laidOut)
            break;
    }
    if (!laidOut)
        layOut();
    if (LayoutSteps::inLiveTree(this))
        applyStarLayout(layer, root.get(), layoutPosition(), blocks, skipCollapsed);
    // The places of this star's blocks are spent; those of the arrangements around it stand
    // before them.
    places.resize(placesBefore);
}

} // namespace Document
} // namespace Orvan
