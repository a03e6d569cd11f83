#include "document/model/layout/StarLayout.h"

#include "core/Enums.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/layout/LayoutSteps.h"
#include "document/model/layout/RadialLayoutNode.h"

#include <QRectF>
#include <QVector>

#include <cmath>
#include <memory>

namespace Orvan {
namespace Document {

using Util::RadialLayoutNode;

namespace {
void addStarBlock(RadialLayoutNode *parent, const LayoutSteps::TitleRow &row, IdeaNode *block,
                  int layer, bool skipCollapsed, double d)
{
    const double a0 = LayoutSteps::angleOf(LayoutSteps::directionToParent(block, layer, false));
    const bool list = Global::Enums::isSimpleListLayout(block->subtreeLayout(layer));
    LayoutSteps::arrangeBlock(block, layer, skipCollapsed, -a0, true, list ? d : a0);
    QRectF r = block->rect(layer, false);
    LayoutSteps::widenBlockRect(r, block, layer, skipCollapsed, false);
    UIUtil::Vec2D offset = UIUtil::Vec2D(r.center().x(), r.center().y()) - block->layoutPosition();
    if (list)
        offset.rotate(d);
    const double g = d - a0;
    const double c = std::cos(g);
    const double s = std::sin(g);
    LayoutSteps::hangNode(parent, row, block, std::abs(r.width() * c) + std::abs(r.height() * s),
                          std::abs(r.width() * s) + std::abs(r.height() * c), &offset);
}
} // namespace

RadialLayoutNode *buildStarLayout(int layer, IdeaNode *idea, RadialLayoutNode *parentNode,
                                  bool skipCollapsed, double angle)
{
    if (!idea)
        return nullptr;
    // The angle counts on the first level only.
    return LayoutSteps::buildFamilies(
        idea, parentNode, layer, skipCollapsed, false,
        [&](RadialLayoutNode *node, const LayoutSteps::TitleRow &row, IdeaNode *, IdeaNode *kid,
            bool first) {
            if (kid->subtreeLayout(layer) == 0)
                return false;
            addStarBlock(node, row, kid, layer, skipCollapsed, first ? angle : 0);
            return true;
        });
}

void applyStarLayout(int layer, RadialLayoutNode *node, bool clockwise, const UIUtil::Vec2D &origin)
{
    if (!node)
        return;
    QVector<RadialLayoutNode *> stack{node};
    while (!stack.isEmpty()) {
        RadialLayoutNode *n = stack.takeLast();
        for (int i = n->childCount() - 1; i >= 0; --i)
            stack.append(n->child(i));
        IdeaNode *idea = n->idea;
        if (!idea)
            continue;
        const double theta = clockwise ? n->angle : LayoutSteps::TwoPi - n->angle;
        const UIUtil::Vec2D p = origin
            + UIUtil::Vec2D(std::sin(theta) * n->radius, -std::cos(theta) * n->radius);
        UIUtil::Vec2D offset = n->offset;
        if (!Global::Enums::isSimpleListLayout(idea->subtreeLayout(layer)))
            offset.rotate(theta - LayoutSteps::Pi);
        idea->moveLayoutPosition(layer, p - offset, true);
    }
}

void IdeaNode::arrangeStar(int layer, int layout, bool skipCollapsed, double angle)
{
    Q_UNUSED(layout)
    std::unique_ptr<RadialLayoutNode> root(
        buildStarLayout(layer, this, nullptr, skipCollapsed, angle));
    const bool organic = LayoutSteps::hasOrganicLinks(this, layer);
    const double sweep = isCentral(layer) ? LayoutSteps::TwoPi : 2.0943951023333334;
    Util::layoutRadial(root.get(), organic ? 20 : 10, organic ? 100 : 50, sweep);
    const bool clockwise = orientation(layer) == 1;
    if (LayoutSteps::inLiveTree(this))
        applyStarLayout(layer, root.get(), clockwise, position(layer));
}

} // namespace Document
} // namespace Orvan
