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

ChildList layoutStepsKeptChildren(const LayoutKept &entry, bool skipCollapsed)
{
    if (skipCollapsed)
        return ChildList(entry.shownChildren, entry.shownCount);
    return ChildList(entry.children, entry.childCount);
}
} // namespace

int readChildren(IdeaNode *idea, int layer, IdeaNode **out)
{
    // The up link of a non-central idea comes first among its tree links. Nothing here
    // changes a neighbour list, so the stored one is read in place.
    int count = 0;
    bool passedUp = idea->isCentral(layer);
    for (DrawableNode *node : idea->neighbourView(layer)) {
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
        if (!child || child == idea)
            continue;
        out[count++] = child;
    }
    // The links keep outline order (heading numbers are counted along them), so the
    // neighbour order is the heading order.
    return count;
}

QVector<IdeaNode *> children(IdeaNode *idea, int layer, bool skipCollapsed)
{
    QVector<IdeaNode *> result;
    if (!idea)
        return result;
    if (const LayoutKept *entry = kept(idea, layer)) {
        const ChildList list = layoutStepsKeptChildren(*entry, skipCollapsed);
        return QVector<IdeaNode *>(list.begin(), list.end());
    }
    const NeighbourView neighbours = idea->neighbourView(layer);
    result.resize(int(neighbours.rawEnd() - neighbours.rawBegin()));
    result.resize(readChildren(idea, layer, result.data()));
    if (skipCollapsed)
        result.erase(std::remove_if(result.begin(), result.end(),
                                    [layer](IdeaNode *child) { return child->isCollapsed(layer); }),
                     result.end());
    return result;
}

ChildList childList(IdeaNode *idea, int layer, bool skipCollapsed)
{
    if (const LayoutKept *entry = idea ? kept(idea, layer) : nullptr)
        return layoutStepsKeptChildren(*entry, skipCollapsed);
    return ChildList(children(idea, layer, skipCollapsed));
}

QVector<IdeaNode *> subtree(IdeaNode *idea, int layer)
{
    QVector<IdeaNode *> result;
    forEachInSubtree(idea, layer, [&result](IdeaNode *current) { result.append(current); });
    return result;
}

const LayoutKept *kept(const IdeaNode *idea, int layer)
{
    const LayoutKept *entry = idea->layoutKept();
    return entry && entry->layer == layer ? entry : nullptr;
}

bool hasChildren(IdeaNode *idea, int layer)
{
    const LayoutKept *entry = kept(idea, layer);
    return entry ? entry->childCount > 0 : !children(idea, layer, false).isEmpty();
}

LinkNode *upLink(const IdeaNode *idea, int layer)
{
    const LayoutKept *entry = kept(idea, layer);
    return entry ? entry->upLink : IdeaTree::upLink(idea, layer);
}

IdeaNode *upIdea(const IdeaNode *idea, int layer)
{
    const LayoutKept *entry = kept(idea, layer);
    return entry ? entry->upIdea : IdeaTree::upIdea(idea, layer);
}

bool isCentral(const IdeaNode *idea, int layer)
{
    const LayoutKept *entry = kept(idea, layer);
    return entry ? entry->central : idea->isCentral(layer);
}

UIUtil::Vec2D directionToParent(const IdeaNode *idea, int layer, bool axisFromAngle)
{
    return IdeaTree::directionToParent(idea, upLink(idea, layer), layer, axisFromAngle);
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
    const UIUtil::Vec2D u = directionToParent(idea, layer, true);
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
    if (!up)
        return nullptr;
    const LayoutKept *entry = kept(idea, layer);
    const bool keptUp = entry && entry->upLink == up;
    if ((keptUp ? entry->upLayout : up->subtreeLayout()) != 0
        || Global::Enums::isSimpleListLayout(idea->subtreeLayout(layer)))
        return nullptr;
    return keptUp ? entry->upIdea : up->fromIdea();
}

bool turnsWhenMoved(const IdeaNode *idea, int layer)
{
    return !isCentral(idea, layer) && turningParent(idea, upLink(idea, layer), layer);
}

double angleOf(const UIUtil::Vec2D &direction)
{
    return std::atan2(direction.x, -direction.y);
}

UIUtil::Vec2D turnedAbout(const UIUtil::Vec2D &p, const UIUtil::Vec2D &centre, double angle)
{
    return Turn(centre, angle)(p);
}

TitleRow titleRow(const ChildList &siblings, int layer)
{
    TitleRow row;
    for (const IdeaNode *sibling : siblings) {
        const LinkNode *up = upLink(sibling, layer);
        if (!showsTitle(up))
            continue;
        if (up->titleLocation() == LayoutStepsAlongTitle) {
            row.along = std::max(row.along, up->alongTitleLength());
            row.across = std::max(row.across, lineHeight(up));
            continue;
        }
        const QSizeF box = up->titleSize();
        const UIUtil::Vec2D u = directionToParent(sibling, layer, true);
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
    const LinkNode *up = upLink(item, layer);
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
    const Turn turned(block->position(layer), turnAngle);
    forEachInSubtree(block, layer, [&](IdeaNode *q) {
        UIUtil::Vec2D p = q->position(layer);
        if (turn)
            p = turned(p);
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
            const IdeaNode *up = upIdea(q, layer);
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
        const LinkNode *up = q == block ? nullptr : upLink(q, layer);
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
