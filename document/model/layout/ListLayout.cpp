#include "document/model/layout/ListLayout.h"

#include "core/Enums.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "document/model/layout/LayoutSteps.h"

#include <QRectF>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace Document {

namespace {
double listExtent(const QRectF &r, double x, double y)
{
    return std::sqrt((r.height() * y) * (r.height() * y) + (r.width() * x) * (r.width() * x));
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
    UIUtil::Vec2D v = idea->position(layer) - last->position(layer);
    if (v.x == 0 && v.y == 0)
        v = LayoutSteps::directionToParent(idea, layer, true);
    layoutList(layer, v, idea, layout, skipCollapsed, sideGap, axisGap);
}

void layoutList(int layer, const UIUtil::Vec2D &v, IdeaNode *idea, int layout, bool skipCollapsed,
                double sideGap, double axisGap)
{
    const LayoutSteps::ChildList items = LayoutSteps::childList(idea, layer, skipCollapsed);
    const LinkNode *lastLink = idea->lastDownLink(layer);
    UIUtil::Vec2D axis = v * -1;
    axis.normalize();
    const UIUtil::Vec2D side(-axis.y, axis.x);
    const QSizeF size = idea->ideaSize(layer, true);
    double onRight = std::sqrt((size.height() * axis.y) * (size.height() * axis.y)
                               + (size.width() * axis.x) * (size.width() * axis.x))
        / 2;
    double onLeft = onRight;
    for (int i = 0; i < items.size(); ++i) {
        IdeaNode *item = items.at(i);
        const LinkNode *up = LayoutSteps::upLink(item, layer);
        IdeaNode *parent = up ? up->fromIdea() : nullptr;
        const bool last =
            parent && (parent == idea ? lastLink : parent->lastDownLink(layer)) == up;
        const bool leftSide = layout == 5 || (layout == 7 && i % 2 == 0);
        UIUtil::Vec2D towardAxis = v;
        if (!last)
            towardAxis = leftSide ? UIUtil::Vec2D(v.y, -v.x) : UIUtil::Vec2D(-v.y, v.x);
        const double alpha = LayoutSteps::angleOf(towardAxis);
        item->autoArrangeSubtree(layer, skipCollapsed, -alpha);

        const bool itemIsList = Global::Enums::isSimpleListLayout(item->subtreeLayout(layer));
        const bool single = !LayoutSteps::hasChildren(item, layer);
        QRectF r = item->rect(layer, false);
        if (single || !itemIsList) {
            const double a = listExtent(r, axis.x, axis.y);
            const double b = listExtent(r, axis.y, axis.x);
            const QPointF centre = r.center();
            r.setSize(last ? QSizeF(b, a) : QSizeF(a, b));
            r.moveCenter(centre);
        }
        const LayoutSteps::Turn turned(item->position(layer), alpha);
        LayoutSteps::forEachInSubtree(item, layer, [&](IdeaNode *q) {
            UIUtil::Vec2D p = q->position(layer);
            if (!itemIsList)
                p = turned(p);
            q->moveLayoutPosition(layer, p, false);
        });
        LayoutSteps::widenBlockRect(r, item, layer, skipCollapsed, false);

        UIUtil::Vec2D o = UIUtil::Vec2D(r.center().x(), r.center().y()) - item->layoutPosition();
        double along = 0;
        double across = 0;
        if (!single && itemIsList) {
            along = listExtent(r, axis.x, axis.y);
            across = listExtent(r, axis.y, axis.x);
        } else {
            o.rotate(alpha);
            along = last ? r.height() : r.width();
            across = last ? r.width() : r.height();
        }
        const double t = listDot(o, axis) + along / 2;
        double before = std::abs(along - t);
        double after = std::abs(t);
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
        } else if (leftSide) {
            d = before + axisGap + onLeft;
            onRight = std::max(d, onRight);
            onLeft = d + after;
        } else {
            d = before + axisGap + onRight;
            onLeft = std::max(d, onLeft);
            onRight = d + after;
        }
        item->moveLayoutPosition(layer, idea->layoutPosition() + axis * d + e * (clearance + sideGap),
                                 true);
    }
}

void IdeaNode::arrangeList(int layer, int layout, bool skipCollapsed)
{
    const bool organic = LayoutSteps::hasOrganicLinks(this, layer);
    startListLayout(layer, this, layout, skipCollapsed, organic ? 100 : 50, organic ? 50 : 10);
}

} // namespace Document
} // namespace Orvan
