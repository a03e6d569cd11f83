#include "document/model/layout/LayoutSteps.h"

#include "core/Enums.h"
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeOps.h"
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


double lineHeight(const LinkNode *link)
{
    return QFontMetrics(link->font()).height();
}

// One axis of QRectF::united, by the same sums and picks (qMin and qMax keep the sign of a
// zero as it does).
void uniteSpan(double at, double length, double otherAt, double otherLength, double &low,
               double &high)
{
    low = at;
    high = at;
    if (length < 0)
        low += length;
    else
        high += length;
    if (otherLength < 0) {
        low = qMin(low, otherAt + otherLength);
        high = qMax(high, otherAt);
    } else {
        low = qMin(low, otherAt);
        high = qMax(high, otherAt + otherLength);
    }
}

// QRectF::united worked out in place: a block's box takes one union for each idea it holds,
// and the library's call cost more than the sums.
inline void uniteRect(QRectF &r, const QRectF &s)
{
    // Boxes of ideas have a size: the picks of the general case come to these.
    if (r.width() > 0 && r.height() > 0 && s.width() > 0 && s.height() > 0) {
        const double left = qMin(r.x(), s.x());
        const double top = qMin(r.y(), s.y());
        const double right = qMax(r.x() + r.width(), s.x() + s.width());
        const double bottom = qMax(r.y() + r.height(), s.y() + s.height());
        r = QRectF(left, top, right - left, bottom - top);
        return;
    }
    if (r.width() == 0 && r.height() == 0) {
        r = s;
        return;
    }
    if (s.width() == 0 && s.height() == 0)
        return;
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    uniteSpan(r.x(), r.width(), s.x(), s.width(), left, right);
    uniteSpan(r.y(), r.height(), s.y(), s.height(), top, bottom);
    r = QRectF(left, top, right - left, bottom - top);
}

} // namespace

bool showsTitle(const LinkNode *link)
{
    return link && !link->title().isEmpty() && link->titleLocation() != LayoutStepsHiddenTitle;
}

const LinkNode *titledUpLink(const IdeaNode *idea, int layer)
{
    if (const LayoutKept *entry = kept(idea, layer))
        return entry->upTitled ? entry->upLink : nullptr;
    const LinkNode *up = IdeaTree::upLink(idea, layer);
    return showsTitle(up) ? up : nullptr;
}

namespace {
ChildList layoutStepsKeptChildren(const LayoutKept &entry, bool skipCollapsed)
{
    if (skipCollapsed)
        return ChildList(entry.shownChildren, entry.shownCount);
    return ChildList(entry.children, entry.childCount);
}
} // namespace

int readChildren(IdeaNode *idea, int layer, IdeaNode **out, UpLink *up)
{
    // The up link of a non-central idea comes first among its tree links. Nothing here
    // changes a neighbour list, so the stored one is read in place.
    int count = 0;
    const bool central = idea->isCentral(layer);
    bool passedUp = central;
    bool seekUp = up && !central;
    for (DrawableNode *node : idea->neighbourView(layer)) {
        LinkNode *link = LinkNode::toLinkNode(node);
        if (!link || link->isReference())
            continue;
        // The first tree link that does not start here, as IdeaTree::upLink finds it.
        if (seekUp) {
            IdeaNode *from = link->fromIdea();
            if (from != idea) {
                up->link = link;
                up->idea = from;
                seekUp = false;
            }
        }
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
    result.reserve(keptSubtreeSize(idea, layer));
    forEachInSubtree(idea, layer, [&result](IdeaNode *current) { result.append(current); });
    return result;
}

const LayoutKept *kept(const IdeaNode *idea, int layer)
{
    const LayoutKept *entry = idea->layoutKept();
    return entry && entry->layer == layer ? entry : nullptr;
}

int keptSubtreeSize(const IdeaNode *idea, int layer)
{
    const LayoutKept *entry = idea ? kept(idea, layer) : nullptr;
    return entry && entry->subtreeEnd ? int(entry->subtreeEnd - entry) : 0;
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
    // Read where the ideas are stored: the idea, its parent, and the last item of a list
    // parent.
    LinkNode *up = upLink(idea, layer);
    if (IdeaNode *parent = up ? up->fromIdea() : nullptr) {
        storeHeld(idea);
        storeHeld(parent);
        if (Global::Enums::isSimpleListLayout(parent->subtreeLayout(layer))) {
            const LinkNode *last = IdeaTree::lastDownLink(parent, layer);
            storeHeld(last ? last->toIdea() : nullptr);
        }
    }
    return IdeaTree::directionToParent(idea, up, layer, axisFromAngle);
}

void storeHeld(const IdeaNode *idea)
{
    if (const LayoutKept *entry = idea ? idea->layoutKept() : nullptr)
        IdeaNodeOpAccess::storeHeld(*entry);
}

QSizeF ideaSize(const IdeaNode *idea, int layer, bool recompute)
{
    return ideaSize(idea, kept(idea, layer), layer, recompute);
}

QSizeF ideaSize(const IdeaNode *idea, const LayoutKept *entry, int layer, bool recompute)
{
    if (!entry)
        return idea->ideaSize(layer, recompute);
    if (recompute) {
        if (!entry->measuredKnown) {
            entry->measured = idea->ideaSize(layer, true);
            entry->measuredKnown = true;
        }
        return entry->measured;
    }
    if (!entry->heldKnown) {
        entry->held = idea->ideaSize(layer, false);
        entry->heldKnown = true;
    }
    return entry->held;
}

QSizeF measureIdea(IdeaNode *idea, int layer)
{
    // Measuring keeps the size in the idea, which is then the size it holds.
    const QSizeF size = idea->ideaSize(layer, true);
    if (const LayoutKept *entry = kept(idea, layer)) {
        entry->measured = size;
        entry->measuredKnown = true;
        entry->heldKnown = false;
    }
    return size;
}

int subtreeWalkLimit(const IdeaNode *idea)
{
    // Tree links cannot run in a circle in a sound map; in a damaged one the walk stops
    // after as many ideas as the node tree holds.
    const Node *owner = idea->parentNode();
    return owner ? owner->childList().size() + 1 : 1;
}

void extents(const IdeaNode *idea, int layer, bool horizontal, double &along, double &across)
{
    const QSizeF size = ideaSize(idea, layer, true);
    along = horizontal ? size.width() : size.height();
    across = horizontal ? size.height() : size.width();
}

namespace {
struct FacingEntry
{
    const IdeaNode *idea;
    double angle;
};
// The facings asked for by the arrangements running, innermost last.
std::vector<FacingEntry> &facingStack()
{
    static std::vector<FacingEntry> stack;
    return stack;
}
} // namespace

FacingScope::FacingScope(const IdeaNode *idea, double angle)
{
    facingStack().push_back({idea, angle});
}

FacingScope::~FacingScope()
{
    facingStack().pop_back();
}

bool facing(const IdeaNode *idea, double &angle)
{
    const std::vector<FacingEntry> &stack = facingStack();
    if (stack.empty() || stack.back().idea != idea)
        return false;
    angle = stack.back().angle;
    return true;
}

UIUtil::Vec2D directionOf(double angle)
{
    return UIUtil::Vec2D(std::sin(angle), -std::cos(angle));
}

int treeLayoutFacing(double angle)
{
    const UIUtil::Vec2D d = directionOf(angle);
    if (std::abs(d.y) >= std::abs(d.x) - 1e-9)
        return d.y > 0 ? 1 : 2;
    return d.x > 0 ? 3 : 4;
}

double growthAngle(int treeLayout)
{
    switch (treeLayout) {
    case 2: return 0;
    case 3: return HalfPi;
    case 4: return -HalfPi;
    default: return Pi;
    }
}

bool inLiveTree(const IdeaNode *idea)
{
    return idea && idea->parentNode() && idea->parentNode()->isLive();
}

bool hasOrganicLinks(const IdeaNode *idea, int layer, bool skipCollapsed)
{
    if (!idea)
        return false;
    if (!skipCollapsed) {
        const LinkNode *first = idea->firstDownLink(layer);
        return first && first->lineStyle() == LayoutStepsOrganicLine;
    }
    // Folded children are left out and only carried along, so the order that follows the
    // places may put another link first: gaps read from a folded child would change with
    // it, and arranging again would move what this arrangement placed.
    int skip = idea->isCentral(layer) ? 0 : 1;
    for (DrawableNode *node : idea->neighbourView(layer)) {
        const LinkNode *link = LinkNode::toLinkNode(node);
        if (!link || link->isReference() || skip-- > 0)
            continue;
        const IdeaNode *child = link->toIdea();
        if (child && child != idea && !child->isCollapsed(layer))
            return link->lineStyle() == LayoutStepsOrganicLine;
    }
    return false;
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

TitleRow titleRow(const ChildList &siblings, int layer, bool horizontal)
{
    TitleRow row;
    for (const IdeaNode *sibling : siblings) {
        const LinkNode *up = titledUpLink(sibling, layer);
        if (!up)
            continue;
        if (up->titleLocation() == LayoutStepsAlongTitle) {
            row.along = std::max(row.along, up->alongTitleLength());
            row.across = std::max(row.across, lineHeight(up));
            continue;
        }
        const QSizeF box = up->titleSize();
        row.along = std::max(row.along, horizontal ? box.width() : box.height());
        row.across = std::max(row.across, horizontal ? box.height() : box.width());
    }
    return row;
}

AxisTitle axisTitle(const IdeaNode *item, int layer, const UIUtil::Vec2D &axis)
{
    AxisTitle title;
    const LinkNode *up = titledUpLink(item, layer);
    if (!up)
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

namespace {
// The idea's working rectangle, from its working position and its size.
QRectF workingRect(const UIUtil::Vec2D &at, const QSizeF &size)
{
    return QRectF(at.x - size.width() / 2, at.y - size.height() / 2, size.width(), size.height());
}

// Widens r by the idea (unless it is folded and skipCollapsed) and by the title on its up
// link, read where the ideas are stored; the idea's working rectangle when workingRects is
// set, else its map rectangle, which is the same one where the two positions agree. The
// idea's entry, where it has one, answers all but the titles.
void widenByIdea(QRectF &r, IdeaNode *q, const LayoutKept *entry, const UIUtil::Vec2D &working,
                 const IdeaNode *block, int layer, bool skipCollapsed, bool workingRects, bool inPlace)
{
    if (skipCollapsed && (entry ? entry->collapsed : q->isCollapsed(layer)))
        return;
    if (workingRects || inPlace) {
        uniteRect(r, workingRect(working, ideaSize(q, entry, layer, workingRects)));
    } else {
        storeHeld(q);
        uniteRect(r, q->rect(layer, false));
    }
    if (q == block)
        return;
    const LinkNode *up = entry ? (entry->upTitled ? entry->upLink : nullptr) : titledUpLink(q, layer);
    if (!up)
        return;
    storeHeld(up->fromIdea());
    storeHeld(up->toIdea());
    const UIUtil::Vec2DList line = up->scenePoints();
    if (line.count() < 2)
        return;
    const UIUtil::Vec2D mid = line.point(line.count() - 2).midpoint(line.point(line.count() - 1));
    const QSizeF box = up->titleSize();
    uniteRect(r, QRectF(mid.x - box.width() / 2, mid.y - box.height() / 2, box.width(),
                        box.height()));
}
} // namespace

QRectF arrangeBlock(IdeaNode *block, int layer, bool skipCollapsed, double facingAngle,
                    bool workingRects, BlockPlaces *relative)
{
    // An idea outside a document's tree keeps its positions, blocks included; it is only
    // measured.
    const bool live = inLiveTree(block);
    // A layout no engine knows arranges nothing: the block keeps the places it has on the map.
    const int layout = block->subtreeLayout(layer);
    const bool arranged = live && layout >= 0 && layout <= 9;
    if (live) {
        // Arranged about the origin, so that where the block stood before leaves no trace in
        // what it becomes: arranging the map again gives the very same map.
        shiftSubtree(block, layer, block->layoutPosition() * -1);
        // An idea without children, as the arrangement keeps it, is a block of its own
        // alone: its arrangement would leave it at the origin.
        const LayoutKept *entry = kept(block, layer);
        if (!entry || entry->childCount > 0) {
            const FacingScope facing(block, facingAngle);
            block->autoArrangeSubtree(layer, skipCollapsed, 0);
        }
        if (!arranged) {
            forEachInSubtree(block, layer, [layer](IdeaNode *q) {
                storeHeld(q);
                q->moveLayoutPosition(layer, q->position(layer), false);
            });
        }
    }
    // The nested arrangement left its places as working positions: one walk stores them, for
    // the steps that read ideas where they are stored, and measures the block.
    QRectF box;
    UIUtil::Vec2D at;
    std::vector<UIUtil::Vec2D> &places = LayoutKeptTable::blockPlaces();
    if (relative) {
        // The run follows every run the nested arrangement above added.
        relative->at = places.size();
        relative->count = 0;
    }
    forEachKeptInSubtree(block, layer, [&](IdeaNode *q, UIUtil::Vec2D &working, const LayoutKept *entry) {
        if (arranged)
            IdeaNodeOpAccess::storeWorkingPosition(*q, entry, working, layer);
        if (q == block) {
            at = working;
            if (live) {
                box = workingRect(working, ideaSize(q, entry, layer, false));
            } else {
                storeHeld(q);
                box = q->rect(layer, false);
            }
        }
        if (relative)
            places.push_back(working - at);
        widenByIdea(box, q, entry, working, block, layer, skipCollapsed, workingRects, live);
    });
    if (relative)
        relative->count = int(places.size() - relative->at);
    return box;
}

void shiftSubtree(IdeaNode *idea, int layer, const UIUtil::Vec2D &delta)
{
    if (delta.x == 0 && delta.y == 0)
        return;
    forEachWorkingPosition(idea, layer, [&delta](IdeaNode *, UIUtil::Vec2D &working) {
        IdeaNodeOpAccess::setWorkingPosition(working, working + delta);
    });
}

void forEachKeptAside(IdeaNode *idea, int layer, const WorkingVisit &visit)
{
    forEachInSubtree(idea, layer, [&visit, layer](IdeaNode *q) {
        visit(q, IdeaNodeOpAccess::workingPosition(*q), kept(q, layer));
    });
}

} // namespace LayoutSteps
} // namespace Document
} // namespace Orvan
