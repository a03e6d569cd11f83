#include "document/model/layout/StarLayout.h"

#include "core/Enums.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/layout/LayoutSteps.h"
#include "document/model/layout/RadialLayoutNode.h"

#include <QRectF>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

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
    double along = 0;
    double across = 0;
    LayoutSteps::extents(idea, layer, along, across);
    RadialLayoutNode *node = nullptr;
    if (!parentNode) {
        node = new RadialLayoutNode(idea, across, along);
    } else {
        IdeaNode *up = LayoutSteps::upIdea(idea, layer);
        const LayoutSteps::TitleRow row = LayoutSteps::titleRow(
            up ? LayoutSteps::childList(up, layer, skipCollapsed)
               : LayoutSteps::ChildList(QVector<IdeaNode *>{idea}),
            layer);
        node = LayoutSteps::hangNode(parentNode, row, idea, across, along, nullptr);
    }
    // The angle counts on the first level only; an explicit stack keeps long chains off
    // the call stack.
    struct Pending
    {
        IdeaNode *idea;
        RadialLayoutNode *node;
        double angle;
    };
    std::vector<Pending> stack{{idea, node, angle}};
    while (!stack.empty()) {
        const Pending current = stack.back();
        stack.pop_back();
        const LayoutSteps::ChildList kids =
            LayoutSteps::childList(current.idea, layer, skipCollapsed);
        const LayoutSteps::TitleRow row = LayoutSteps::titleRow(kids, layer);
        current.node->reserveChildren(kids.size());
        const std::size_t family = stack.size();
        for (IdeaNode *kid : kids) {
            if (kid->subtreeLayout(layer) != 0) {
                addStarBlock(current.node, row, kid, layer, skipCollapsed, current.angle);
                continue;
            }
            LayoutSteps::extents(kid, layer, along, across);
            stack.push_back(
                {kid, LayoutSteps::hangNode(current.node, row, kid, across, along, nullptr), 0});
        }
        // The family is built in order and walked in order.
        std::reverse(stack.begin() + std::ptrdiff_t(family), stack.end());
    }
    return node;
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
