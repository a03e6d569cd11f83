#include "document/model/layout/ListLayout.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "document/model/layout/LayoutSteps.h"

#include <QPointF>
#include <QRectF>
#include <QVarLengthArray>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace Document {

namespace {
// The extent of an upright box along a unit direction.
double listExtent(const QRectF &r, const UIUtil::Vec2D &u)
{
    return std::abs(r.width() * u.x) + std::abs(r.height() * u.y);
}

double listDot(const UIUtil::Vec2D &a, const UIUtil::Vec2D &b)
{
    return a.x * b.x + a.y * b.y;
}
} // namespace

void startListLayout(int layer, IdeaNode *idea, int layout, bool skipCollapsed, double sideGap,
                     double axisGap)
{
    const LinkNode *lastLink = idea ? idea->lastDownLink(layer) : nullptr;
    const IdeaNode *last = lastLink ? lastLink->toIdea() : nullptr;
    if (!last || last == idea)
        return;
    UIUtil::Vec2D v;
    double facing = 0;
    if (LayoutSteps::facing(idea, facing)) {
        v = LayoutSteps::directionOf(facing) * -1;
    } else {
        v = idea->layoutPosition() - last->layoutPosition();
        if (v.x == 0 && v.y == 0)
            v = LayoutSteps::directionToParent(idea, layer, true);
        // The axis keeps to whole degrees: the last item then lies on the very same axis
        // when the list is arranged again, however positions were rounded when stored.
        const double degree = LayoutSteps::Pi / 180;
        v = LayoutSteps::directionOf(std::round(LayoutSteps::angleOf(v) / degree) * degree);
    }
    layoutList(layer, v, idea, layout, skipCollapsed, sideGap, axisGap);
}

// Every item is a block: its subtree arranged in place facing away from the axis, measured by
// the box of everything it holds and moved whole. Items on one side follow each other along
// the axis without their boxes meeting, the two sides keep a side gap off the axis, and the
// last item lies on the axis beyond them all, so no two items can meet.
void layoutList(int layer, const UIUtil::Vec2D &v, IdeaNode *idea, int layout, bool skipCollapsed,
                double sideGap, double axisGap)
{
    const LinkNode *lastLink = idea->lastDownLink(layer);
    const LayoutSteps::ChildList shown = LayoutSteps::childList(idea, layer, skipCollapsed);
    QVarLengthArray<IdeaNode *, 16> items(shown.begin(), shown.end());
    // A folded last item is left out with the other folded items, yet the list's order is
    // taken along the line to it: it still ends the axis, beyond the items shown, or the
    // items placed along this axis would stand in another order along that line.
    if (skipCollapsed && lastLink && lastLink->fromIdea() == idea && lastLink->isVisible(layer)) {
        IdeaNode *end = lastLink->toIdea();
        if (end && end != idea && end->isCollapsed(layer))
            items.append(end);
    }
    UIUtil::Vec2D axis = v * -1;
    axis.normalize();
    const UIUtil::Vec2D side(-axis.y, axis.x);
    const QSizeF size = LayoutSteps::measureIdea(idea, layer);
    double onRight = listExtent(QRectF(QPointF(), size), axis) / 2;
    double onLeft = onRight;
    for (int i = 0; i < items.size(); ++i) {
        IdeaNode *item = items.at(i);
        const LinkNode *up = LayoutSteps::upLink(item, layer);
        IdeaNode *parent = up ? up->fromIdea() : nullptr;
        const bool last =
            parent && (parent == idea ? lastLink : parent->lastDownLink(layer)) == up;
        const bool leftSide = layout == 5 || (layout == 7 && i % 2 == 0);
        UIUtil::Vec2D away = axis;
        if (!last)
            away = leftSide ? side * -1 : side;
        const QRectF r =
            LayoutSteps::arrangeBlock(item, layer, skipCollapsed, LayoutSteps::angleOf(away), false);

        const UIUtil::Vec2D o = UIUtil::Vec2D(r.center().x(), r.center().y()) - item->layoutPosition();
        const double along = listExtent(r, axis);
        const double across = listExtent(r, side);
        double before = std::max(0.0, along / 2 - listDot(o, axis));
        double after = std::max(0.0, along / 2 + listDot(o, axis));
        const double s = last ? 0 : (leftSide ? -1 : 1);
        const UIUtil::Vec2D e = side * s;
        double clearance = std::abs(across / 2 - s * listDot(o, side));
        const LayoutSteps::AxisTitle title = LayoutSteps::axisTitle(item, layer, axis);
        if (title.shown) {
            clearance += title.across + sideGap;
            if (!last) {
                before = std::max(before, title.along / 2);
                after = std::max(after, title.along / 2);
            }
        }
        double d = 0;
        if (last) {
            const double m = std::max(onRight, onLeft);
            onLeft = m;
            onRight = m + before + axisGap;
            if (title.shown)
                onRight += title.alongLink + axisGap;
            d = onRight;
            onRight += after;
            onLeft = onRight;
        } else if (leftSide) {
            d = before + axisGap + onLeft;
            onRight = std::max(d, onRight);
            onLeft = d + after;
        } else {
            d = before + axisGap + onRight;
            onLeft = std::max(d, onLeft);
            onRight = d + after;
        }
        const UIUtil::Vec2D target = idea->layoutPosition() + axis * d + e * (clearance + sideGap);
        LayoutSteps::shiftSubtree(item, layer, target - item->layoutPosition());
    }
}

void IdeaNode::arrangeList(int layer, int layout, bool skipCollapsed)
{
    const bool organic = LayoutSteps::hasOrganicLinks(this, layer, skipCollapsed);
    startListLayout(layer, this, layout, skipCollapsed, organic ? 100 : 50, organic ? 50 : 10);
}

} // namespace Document
} // namespace Orvan
