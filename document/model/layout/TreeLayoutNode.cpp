/*
 * Supplies LayeredWalk with the axis rules of a top-down tree and runs it over TreeLayoutNode
 * trees. layoutTree first derives each y from the parent, then the two walks settle x. The mirror,
 * shift and swap methods change the centres of a whole subtree and leave width and height alone.
 */
#include "document/model/layout/TreeLayoutNode.h"

#include "document/model/layout/LayeredWalk.h"

#include <utility>

namespace Orvan {
namespace Util {

namespace {
struct TreeFrame
{
    static double &place(TreeLayoutNode &n) { return n.x; }
    static double bandLow(const TreeLayoutNode &n) { return n.y - n.height / 2; }
    static double bandHigh(const TreeLayoutNode &n) { return n.y + n.height / 2; }
    static double halfExtent(const TreeLayoutNode &n) { return n.width / 2; }
    static double siblingGap(const TreeLayoutNode &, double a) { return a; }
    static double siblingBase(const TreeLayoutNode &previous, const TreeLayoutNode &n, double a)
    {
        // Centre to centre: widths 40 and 60 with a gap of 10 put this node 60 to the right of the
        // previous one.
        return previous.x + (previous.width + n.width) / 2 + a;
    }
};

using TreeWalk = LayeredWalk<TreeLayoutNode, TreeFrame>;
} // namespace

TreeLayoutNode::TreeLayoutNode(Document::IdeaNode *idea, double width, double height)
    : LayoutNodeLinks(idea, width, height)
{
}

TreeLayoutNode::~TreeLayoutNode() = default;

void TreeLayoutNode::negateX()
{
    TreeWalk::forEachPreOrder(this, [](TreeLayoutNode *n) { n->x = -n->x; });
}

void TreeLayoutNode::negateY()
{
    TreeWalk::forEachPreOrder(this, [](TreeLayoutNode *n) { n->y = -n->y; });
}

void TreeLayoutNode::addToX(double dx)
{
    TreeWalk::forEachPreOrder(this, [dx](TreeLayoutNode *n) { n->x += dx; });
}

void TreeLayoutNode::addToY(double dy)
{
    TreeWalk::forEachPreOrder(this, [dy](TreeLayoutNode *n) { n->y += dy; });
}

void TreeLayoutNode::exchangeXY()
{
    TreeWalk::forEachPreOrder(this, [](TreeLayoutNode *n) { std::swap(n->x, n->y); });
}

void layoutTree(TreeLayoutNode *root, double siblingGap, double levelGap)
{
    if (!root)
        return;
    TreeWalk walk(root, siblingGap, levelGap);
    // Each row starts one level gap below its parent's lower edge, so the children of a tall
    // idea lie lower than those of a short one at the same depth.
    walk.prepare([levelGap](TreeLayoutNode *n) {
        // Needs the parent's y already set. Below a root of height 40 at y 0, a level gap of 30
        // gives top 50, and a child of height 20 gets its centre at 60.
        const double top = n->parent ? n->parent->y + n->parent->height / 2 + levelGap : 0;
        n->y = top <= 0 ? 0 : top + n->height / 2;
    });
    walk.firstWalk();
    walk.secondWalkFrom(root->x);
}

} // namespace Util
} // namespace Orvan
