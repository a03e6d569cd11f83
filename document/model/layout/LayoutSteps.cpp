#include "document/model/layout/LayoutSteps.h"

#include "core/Enums.h"
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DrawableNode.h"
#include "document/model/IdeaTree.h"
#include "document/model/LinkNode.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Orvan {
namespace Document {
namespace LayoutSteps {

namespace {
const int LayoutStepsHiddenTitle = 5;
const int LayoutStepsAlongTitle = 3;
const int LayoutStepsOrganicLine = 3;

bool showsTitle(const LinkNode *link)
{
    return link && !link->title().isEmpty() && link->titleLocation() != LayoutStepsHiddenTitle;
}

double lineHeight(const LinkNode *link)
{
    return QFontMetrics(link->font()).height();
}
} // namespace

QVector<IdeaNode *> children(IdeaNode *idea, int layer, bool skipCollapsed)
{
    QVector<IdeaNode *> result;
    if (!idea)
        return result;
    if (const QVector<IdeaNode *> *cached = idea->layoutChildren()) {
        if (!skipCollapsed)
            return *cached;
        for (IdeaNode *child : *cached) {
            if (!child->isCollapsed(layer))
                result.append(child);
        }
        return result;
    }
    // The up link of a non-central idea comes first among its tree links. Nothing here
    // changes a neighbour list, so the stored one is read in place.
    const NeighbourView neighbours = idea->neighbourView(layer);
    bool passedUp = idea->isCentral(layer);
    const int most = int(neighbours.rawEnd() - neighbours.rawBegin()) - (passedUp ? 0 : 1);
    if (most > 0)
        result.reserve(most);
    for (DrawableNode *node : neighbours) {
        LinkNode *link = LinkNode::toLinkNode(node);
        if (!link || link->isReference())
            continue;
        if (!passedUp) {
            passedUp = true;
            continue;
        }
        if (!link->isVisible(layer))
            continue;
        IdeaNode *child = link->toIdea();
        if (!child || child == idea || (skipCollapsed && child->isCollapsed(layer)))
            continue;
        result.append(child);
    }
    // The links keep outline order (heading numbers are counted along them), so the
    // neighbour order is the heading order.
    return result;
}

QVector<IdeaNode *> subtree(IdeaNode *idea, int layer)
{
    QVector<IdeaNode *> result;
    forEachInSubtree(idea, layer, [&result](IdeaNode *current) { result.append(current); });
    return result;
}

const QVector<IdeaNode *> *keptChildren(const IdeaNode *idea)
{
    return idea->layoutChildren();
}

bool hasChildren(IdeaNode *idea, int layer)
{
    const QVector<IdeaNode *> *kept = keptChildren(idea);
    return kept ? !kept->isEmpty() : !children(idea, layer, false).isEmpty();
}

int subtreeWalkLimit(const IdeaNode *idea)
{
    // Tree links cannot run in a circle in a sound map; in a damaged one the walk stops
    // after as many ideas as the node tree holds.
    const Node *owner = idea->parentNode();
    return owner ? owner->childList().size() + 1 : 1;
}

void extents(const IdeaNode *idea, int layer, double &along, double &across)
{
    const UIUtil::Vec2D u = idea->directionToParent(layer, true);
    const QSizeF size = idea->ideaSize(layer, true);
    const double w = size.width();
    const double h = size.height();
    along = std::sqrt((u.x * w) * (u.x * w) + (u.y * h) * (u.y * h));
    across = std::sqrt((u.y * w) * (u.y * w) + (u.x * h) * (u.x * h));
}

bool inLiveTree(const IdeaNode *idea)
{
    return idea && idea->parentNode() && idea->parentNode()->isLive();
}

bool hasOrganicLinks(const IdeaNode *idea, int layer)
{
    const LinkNode *first = idea ? idea->firstDownLink(layer) : nullptr;
    return first && first->lineStyle() == LayoutStepsOrganicLine;
}

IdeaNode *turningParent(const IdeaNode *idea, const LinkNode *up, int layer)
{
    if (!up || up->subtreeLayout() != 0
        || Global::Enums::isSimpleListLayout(idea->subtreeLayout(layer)))
        return nullptr;
    return up->fromIdea();
}

bool turnsWhenMoved(const IdeaNode *idea, int layer)
{
    return !idea->isCentral(layer) && turningParent(idea, idea->upLink(layer), layer);
}

double angleOf(const UIUtil::Vec2D &direction)
{
    return std::atan2(direction.x, -direction.y);
}

UIUtil::Vec2D turnedAbout(const UIUtil::Vec2D &p, const UIUtil::Vec2D &centre, double angle)
{
    UIUtil::Vec2D v = p - centre;
    v.rotate(angle);
    return centre + v;
}

TitleRow titleRow(const QVector<IdeaNode *> &siblings, int layer)
{
    TitleRow row;
    for (const IdeaNode *sibling : siblings) {
        const LinkNode *up = sibling->upLink(layer);
        if (!showsTitle(up))
            continue;
        if (up->titleLocation() == LayoutStepsAlongTitle) {
            row.along = std::max(row.along, up->alongTitleLength());
            row.across = std::max(row.across, lineHeight(up));
            continue;
        }
        const QSizeF box = up->titleSize();
        const UIUtil::Vec2D u = sibling->directionToParent(layer, true);
        row.along = std::max(row.along,
                             std::abs(box.width() * u.x) + std::abs(box.height() * u.y));
        row.across = std::max(row.across,
                              std::abs(box.width() * u.y) + std::abs(box.height() * u.x));
    }
    return row;
}

AxisTitle axisTitle(const IdeaNode *item, int layer, const UIUtil::Vec2D &axis)
{
    AxisTitle title;
    const LinkNode *up = item->upLink(layer);
    if (!showsTitle(up))
        return title;
    title.shown = true;
    if (up->titleLocation() == LayoutStepsAlongTitle) {
        title.along = lineHeight(up);
        title.across = up->alongTitleLength();
        title.alongLink = up->alongTitleLength();
        return title;
    }
    const QSizeF box = up->titleSize();
    title.along = std::abs(box.width() * axis.x) + std::abs(box.height() * axis.y);
    title.across = std::abs(box.width() * axis.y) + std::abs(box.height() * axis.x);
    title.alongLink = title.along;
    return title;
}

void arrangeBlock(IdeaNode *block, int layer, bool skipCollapsed, double nestedAngle, bool turn,
                  double turnAngle)
{
    block->autoArrangeSubtree(layer, skipCollapsed, nestedAngle);
    const UIUtil::Vec2D centre = block->position(layer);
    forEachInSubtree(block, layer, [&](IdeaNode *q) {
        UIUtil::Vec2D p = q->position(layer);
        if (turn)
            p = turnedAbout(p, centre, turnAngle);
        q->moveLayoutPosition(layer, p, false);
    });
}

void widenBlockRect(QRectF &r, IdeaNode *block, int layer, bool skipCollapsed, bool workingRects)
{
    if (!block)
        return;
    // Ideas below a list idea of the block hang beside its axis and do not count. The walk
    // is in outline order, so the path from the block down to the idea at hand tells it:
    // each idea on it notes whether its children hang below a list.
    struct LayoutOpenIdea
    {
        const IdeaNode *idea;
        bool childrenBelowList;
    };
    QVarLengthArray<LayoutOpenIdea, 64> path;
    forEachInSubtree(block, layer, [&](IdeaNode *q) {
        bool below = false;
        if (q != block) {
            const IdeaNode *up = q->upIdea(layer);
            while (!path.isEmpty() && path.last().idea != up)
                path.removeLast();
            below = !path.isEmpty() && path.last().childrenBelowList;
        }
        path.append({q, below || Global::Enums::isSimpleListLayout(q->subtreeLayout(layer))});
        if (below)
            return;
        if (skipCollapsed && q->isCollapsed(layer))
            return;
        r = r.united(workingRects ? q->layoutRect(layer, true) : q->rect(layer, false));
        const LinkNode *up = q == block ? nullptr : q->upLink(layer);
        if (!up || up->title().isEmpty())
            return;
        const UIUtil::Vec2DList line = up->scenePoints();
        if (line.count() < 2)
            return;
        const UIUtil::Vec2D mid = line.point(line.count() - 2).midpoint(line.point(line.count() - 1));
        const QSizeF box = up->titleSize();
        r = r.united(QRectF(mid.x - box.width() / 2, mid.y - box.height() / 2, box.width(),
                            box.height()));
    });
}

} // namespace LayoutSteps
} // namespace Document
} // namespace Orvan
