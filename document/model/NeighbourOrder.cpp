#include "document/model/NeighbourOrder.h"

#include "core/Enums.h"
#include "core/Exception.h"
#include "document/DocumentLogging.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeOps.h"
#include "document/model/AddressMap.h"
#include "document/model/IdeaNodeNeighbourIterator.h"
#include "document/model/IdeaTree.h"
#include "document/model/LinkNode.h"

#include <QHash>
#include <QPair>
#include <QPointF>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace Orvan {
namespace Document {
namespace NeighbourOrder {

namespace {
const double FullTurn = 6.283185307;

// What the climbs towards the central idea found, kept for one walk down a tree: the walk
// enters a parent before its children and changes no layout, orientation or place, so a
// child's climb ends where its parent's answer is kept, and a long chain costs its length,
// not its square.
struct ClimbMemo
{
    QHash<QPair<const IdeaNode *, int>, int> senses;
    QHash<QPair<const IdeaNode *, int>, bool> folds;
};
thread_local ClimbMemo *t_climbs = nullptr;

// Keeps the climbs of the walk it is made in; a walk inside another uses the outer one's.
class ClimbMemoScope
{
public:
    ClimbMemoScope()
        : m_owner(!t_climbs)
    {
        if (m_owner)
            t_climbs = &m_memo;
    }
    ~ClimbMemoScope()
    {
        if (m_owner)
            t_climbs = nullptr;
    }
    ClimbMemoScope(const ClimbMemoScope &) = delete;
    ClimbMemoScope &operator=(const ClimbMemoScope &) = delete;

private:
    ClimbMemo m_memo;
    bool m_owner;
};

// The ideas one step below on the down-neighbour walk: the up link passed over for an idea
// that is not central, later links only when visible and no reference link.
void appendDownLinks(const IdeaNode *idea, int layer, QVector<LinkNode *> &links)
{
    int position = -1;
    LinkNode *link = IdeaTree::firstLink(idea, layer);
    if (link && link->isReference())
        link = IdeaTree::nextLinkAt(idea, layer, link, true, position);
    if (link && !idea->isCentral(layer))
        link = IdeaTree::nextLinkAt(idea, layer, link, true, position);
    for (; link; link = IdeaTree::nextLinkAt(idea, layer, link, true, position))
        links.append(link);
}

// The idea's tree links, read from its stored list.
template <typename List>
void collectTreeLinks(const IdeaNode *idea, int layer, List &links)
{
    for (DrawableNode *node : idea->neighbourView(layer)) {
        LinkNode *link = LinkNode::toLinkNode(node);
        if (link && !link->isReference())
            links.append(link);
    }
}

// The links over which invalidateHeadingIdsBelow goes on from the idea, as it finds them.
void appendHeadingLinks(const IdeaNode *idea, int layer, QVarLengthArray<LinkNode *, 16> &links)
{
    LinkNode *first = IdeaTree::firstDownLink(idea, layer);
    if (!first)
        return;
    links.append(first);
    int position = -1;
    for (LinkNode *link = IdeaTree::nextLinkAt(idea, layer, first, true, position); link;
         link = IdeaTree::nextLinkAt(idea, layer, link, true, position))
        links.append(link);
}
} // namespace

// Marks every heading id in the idea's subtree for recomputation, in outline order: each
// idea's first child always, later children only over visible tree links.
void invalidateHeadingIdsBelow(IdeaNode *central, int layer)
{
    AddressMap seen;
    QVector<IdeaNode *> pending{central};
    QVarLengthArray<LinkNode *, 16> links;
    while (!pending.isEmpty()) {
        IdeaNode *idea = pending.takeLast();
        if (!idea || !seen.insert(idea))
            continue;
        idea->setHeadingIdDirty(layer, true);
        links.clear();
        appendHeadingLinks(idea, layer, links);
        // Pushed in reverse so that the first child is taken next.
        for (int i = links.size() - 1; i >= 0; --i)
            pending.append(links.at(i)->toIdea());
    }
}

namespace {
// Where `to` stands from `from` in the frame turned by angle: along the turned x axis, then
// across it.
QPointF turnedOffset(const IdeaNode *from, const IdeaNode *to, double angle, int layer)
{
    const double dx = to->position(layer).x - from->position(layer).x;
    const double dy = to->position(layer).y - from->position(layer).y;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return QPointF(c * dx + s * dy, c * dy - s * dx);
}
// Whether the idea lies where a sideways or sandwich tree above it folded its family over:
// the arrangement turns such a family half a turn, blocks of other layouts in it too. Two
// folds turn it back.
bool inFoldedFamily(const IdeaNode *idea, int layer)
{
    const QPair<const IdeaNode *, int> key(idea, layer);
    if (t_climbs) {
        // Above a parent of no folding layout the answer is the parent's.
        const IdeaNode *parent = IdeaTree::upIdea(idea, layer);
        if (parent && parent->subtreeLayout(layer) != 8 && parent->subtreeLayout(layer) != 9) {
            const auto kept = t_climbs->folds.constFind(qMakePair(parent, layer));
            if (kept != t_climbs->folds.constEnd()) {
                t_climbs->folds.insert(key, kept.value());
                return kept.value();
            }
        }
    }
    bool folded = false;
    QSet<const IdeaNode *> seen{idea};
    const IdeaNode *child = idea;
    const IdeaNode *up = IdeaTree::upIdea(idea, layer);
    while (up && !seen.contains(up)) {
        seen.insert(up);
        const int layout = up->subtreeLayout(layer);
        if (layout == 8 || layout == 9) {
            while (!up->isCentral(layer)) {
                const IdeaNode *next = IdeaTree::upIdea(up, layer);
                if (!next || next->subtreeLayout(layer) != layout || seen.contains(next))
                    break;
                seen.insert(next);
                child = up;
                up = next;
            }
            const UIUtil::Vec2D d = child->position(layer) - up->position(layer);
            // Sideways folds its later branches to the left, sandwich its first ones above.
            if (layout == 8 ? d.x < 0 : d.y < 0)
                folded = !folded;
        }
        child = up;
        up = IdeaTree::upIdea(up, layer);
    }
    if (t_climbs)
        t_climbs->folds.insert(key, folded);
    return folded;
}

// The turn of the frame a tree family's keys are taken in. A tree branch of a star, a
// sideways or a sandwich tree, or a tree of another direction, is arranged growing away
// from its parent: as a tree of the direction it faces, so its children line up across
// that direction, not across its own layout's, and half a turn round where a fold turned
// it. Where it grows is read from where the branch's children stand. The trees below a
// list, and those whose branch has no children, keep the link's layout angle.
double keyAngle(const LinkNode *link, int layer)
{
    const int layout = link->subtreeLayoutCache();
    IdeaNode *branch = link->fromIdea();
    if (layout == 9 && branch) {
        // No engine turns a sandwich tree, below a list neither; only a fold above turns it
        // over.
        const IdeaNode *top = branch;
        QSet<const IdeaNode *> climbed{top};
        for (const IdeaNode *up = IdeaTree::upIdea(top, layer);
             !top->isCentral(layer) && up && up->subtreeLayout(layer) == 9 && !climbed.contains(up);
             up = IdeaTree::upIdea(top, layer)) {
            climbed.insert(up);
            top = up;
        }
        return !top->isCentral(layer) && inFoldedFamily(top, layer) ? FullTurn / 2 : 0;
    }
    if (layout < 1 || layout > 4 || !branch)
        return link->layoutAngle();
    QSet<const IdeaNode *> seen{branch};
    for (IdeaNode *up = IdeaTree::upIdea(branch, layer);
         !branch->isCentral(layer) && up && up->subtreeLayout(layer) == layout && !seen.contains(up);
         up = IdeaTree::upIdea(branch, layer)) {
        seen.insert(up);
        branch = up;
    }
    if (branch->isCentral(layer) || !IdeaTree::upIdea(branch, layer))
        return link->layoutAngle();
    // The children all lie on one side of the branch along the way it grows, and on both
    // sides of it across, but for a lone child: then the longer way is the growth.
    UIUtil::Vec2D growth;
    int count = 0;
    int right = 0;
    int below = 0;
    for (DrawableNode *node : branch->neighbourView(layer)) {
        LinkNode *down = LinkNode::toLinkNode(node);
        if (!down || down->isReference() || down->fromIdea() != branch || !down->toIdea())
            continue;
        const UIUtil::Vec2D d = down->toIdea()->position(layer) - branch->position(layer);
        growth = growth + d;
        ++count;
        right += d.x > 0 ? 1 : (d.x < 0 ? -1 : 0);
        below += d.y > 0 ? 1 : (d.y < 0 ? -1 : 0);
    }
    if (growth.x == 0 && growth.y == 0)
        return link->layoutAngle();
    // Topdown and bottomup line their children up along x, the others along y.
    const bool ownAlongX = layout <= 2;
    const bool oneSideX = std::abs(right) == count;
    const bool oneSideY = std::abs(below) == count;
    const bool alongX = oneSideX != oneSideY ? oneSideY : std::fabs(growth.y) >= std::fabs(growth.x);
    double angle = 0;
    if (ownAlongX != alongX)
        angle = ownAlongX ? FullTurn / 4 : -FullTurn / 4;
    if (inFoldedFamily(branch, layer))
        angle += FullTurn / 2;
    return angle;
}

// The direction the key of a sideways root's children measures round from. Whatever its
// parent, a sideways branch is placed as its own arrangement left it, never turned (ideas
// stand upright), so its children go round from straight up as a central idea's do, or from
// straight down where a fold above turned it over. The real direction to the parent would
// start the round anywhere and put the last child first.
UIUtil::Vec2D sidewaysRootAxis(const IdeaNode *idea, const LinkNode *up, int layer)
{
    if (!up || !up->fromIdea())
        return IdeaTree::directionToParent(idea, up, layer, true);
    const UIUtil::Vec2D r = IdeaTree::defaultDirectionToParent(8);
    return inFoldedFamily(idea, layer) ? r * -1 : r;
}

// The sense a star idea's children turn in: the orientation of the idea whose arrangement
// places them, the top of the star family the idea belongs to. One arrangement lays out the
// whole family in its top idea's sense, whatever the ideas inside it say.
int turningSense(const IdeaNode *idea, int layer)
{
    const QPair<const IdeaNode *, int> key(idea, layer);
    if (t_climbs && !idea->isCentral(layer) && idea->subtreeLayout(layer) == 0) {
        // Below a star parent the sense is the parent's.
        const IdeaNode *parent = IdeaTree::upIdea(idea, layer);
        if (parent && parent->subtreeLayout(layer) == 0) {
            const auto kept = t_climbs->senses.constFind(qMakePair(parent, layer));
            if (kept != t_climbs->senses.constEnd()) {
                t_climbs->senses.insert(key, kept.value());
                return kept.value();
            }
        }
    }
    const IdeaNode *top = idea;
    QSet<const IdeaNode *> seen{idea};
    while (!top->isCentral(layer) && top->subtreeLayout(layer) == 0) {
        const IdeaNode *up = IdeaTree::upIdea(top, layer);
        if (!up || up->subtreeLayout(layer) != 0 || seen.contains(up))
            break;
        seen.insert(up);
        top = up;
    }
    if (t_climbs)
        t_climbs->senses.insert(key, top->orientation(layer));
    return top->orientation(layer);
}

// The key of a link among the idea's links on the link's own layer, 'up' being the idea's up
// link there: sequencing an idea finds it once for all its links. Where the key is taken in
// the turned frame, the offset of the link's to-idea there is left in 'turnedOut' for the tie
// key, which reads it too.
double sequenceKeyWithUp(const LinkNode *link, const IdeaNode *idea, int layer, const LinkNode *up,
                         std::optional<QPointF> *turnedOut = nullptr)
{
    const int layout = link->subtreeLayoutCache();
    if (layout == 0 || layout < 0 || layout > 9) {
        // The far end of a link on its own layer is its to-idea.
        IdeaNode *far = link->toIdea();
        if (!far)
            return 0;
        UIUtil::Vec2D r;
        IdeaNode *parent = up ? up->fromIdea() : nullptr;
        if (parent && up->subtreeLayoutCache() == layout)
            r = parent->position(layer) - idea->position(layer);
        else
            r = IdeaTree::directionToParent(idea, up, layer, true);
        const double h = r.angleTo(far->position(layer) - idea->position(layer));
        return turningSense(idea, layer) == 2 ? -h : h;
    }
    IdeaNode *from = link->fromIdea();
    IdeaNode *to = link->toIdea();
    if (!from || !to)
        return 0;
    const QPointF turned = turnedOffset(from, to, keyAngle(link, layer), layer);
    if (turnedOut)
        *turnedOut = turned;
    switch (layout) {
    case 1:
    case 2:
        return turned.x();
    case 3:
    case 4:
        return turned.y();
    case 9: {
        const double m = turned.x();
        return turned.y() < 0 ? m : m + 1000000;
    }
    case 8: {
        if (from->isCentral(layer) || !up || up->subtreeLayoutCache() != 8) {
            const UIUtil::Vec2D r = sidewaysRootAxis(idea, up, layer);
            const UIUtil::Vec2D v = to->position(layer) - idea->position(layer);
            const double k = v.x * r.y - v.y * r.x;
            const double sigma = k == 0 ? 0 : k / std::fabs(k);
            const UIUtil::Vec2D w = r * (v.x * r.x + v.y * r.y) + UIUtil::Vec2D(r.y, -r.x) * sigma;
            return r.angleTo(w);
        }
        return turned.y();
    }
    default: {
        LinkNode *last = IdeaTree::lastDownLink(from, layer);
        IdeaNode *lastChild = last ? last->toIdea() : nullptr;
        if (!lastChild)
            return 0;
        UIUtil::Vec2D u = lastChild->position(layer) - from->position(layer);
        u.normalize();
        const UIUtil::Vec2D d = to->position(layer) - from->position(layer);
        const double dist = d.length();
        // The last item stays last: the list's line runs to it, and every other key is taken
        // along that line. A child lying beyond it must not take its place, or the next pass
        // would order the list along another line.
        if (last == link)
            return std::numeric_limits<double>::infinity();
        if (link->points().count() == 3)
            return u.x * d.x + u.y * d.y;
        return dist;
    }
    }
}
} // namespace

namespace {
// Children that a tree lines up across the axis its keys are taken along (a tree branch
// whose children all stand in one line with it, a sideways tree below a sideways parent
// ordering across the line to it) share one key: they are told apart along the other
// axis, so that the order follows from where they stand, not from the order a step or its
// redo happened to leave them in. Arranging puts them in order along that line, so a map
// arranged and saved reads back as it stood. 'known' is the offset sequenceKeyWithUp found
// for the link just before, when it found one: finding the key angle again would climb the
// same way up the tree.
double tieKey(const LinkNode *link, int layer, const QPointF *known = nullptr)
{
    const int layout = link->subtreeLayoutCache();
    if ((layout < 1 || layout > 4) && layout != 8)
        return 0;
    IdeaNode *from = link->fromIdea();
    IdeaNode *to = link->toIdea();
    if (!from || !to)
        return 0;
    const QPointF turned = known ? *known : turnedOffset(from, to, keyAngle(link, layer), layer);
    return layout <= 2 ? turned.y() : turned.x();
}
} // namespace

double sequenceKey(const LinkNode *link, const IdeaNode *idea)
{
    if (!link || !idea)
        return 0;
    const int layer = link->linkLayer();
    return sequenceKeyWithUp(link, idea, layer, IdeaTree::upLink(idea, layer));
}

namespace {
// One idea's part of orientLinks: its up link first, its other tree links pointing away.
int orientIdeaLinks(IdeaNode *idea, int layer, LinkNode *upLink)
{
    int flags = 0;
    QVarLengthArray<LinkNode *, 16> links;
    collectTreeLinks(idea, layer, links);
    // The up link stands first, before any reference link too, as a new tree link's check
    // puts it: both ways of ordering a tree then leave every other link where it stood.
    if (upLink && !links.isEmpty() && idea->neighbour(layer, 0) != upLink && links.contains(upLink)) {
        IdeaTree::moveLinkToFront(idea, layer, upLink);
        flags |= Reordered;
        links.clear();
        collectTreeLinks(idea, layer, links);
    }
    for (LinkNode *link : links) {
        if (link == upLink || link->fromIdea() == idea)
            continue;
        if (link->noOfNeighbours(layer) >= 2) {
            link->swapNeighbours(layer, link->neighbour(layer, 0)->id(),
                                 link->neighbour(layer, 1)->id());
            flags |= Reordered;
        }
    }
    return flags;
}
} // namespace

// The walks over a tree keep a stack of their own: a file can hold a chain of ideas deeper
// than a thread's stack could take one call per idea. The lists of every frame share one
// vector, the top frame's last, so a walk allocates nothing per idea.
int orientLinks(IdeaNode *idea, int layer, LinkNode *upLink)
{
    struct Frame
    {
        IdeaNode *idea;
        LinkNode *up;
        int begin;
        int next;
        int end;
    };
    int flags = orientIdeaLinks(idea, layer, upLink);
    // A file may hold a cycle of tree links below the idea (the repair runs sequencing
    // around a dangling link before it breaks cycles): each idea is oriented once.
    AddressMap walked;
    walked.insert(idea);
    QVector<LinkNode *> down;
    appendDownLinks(idea, layer, down);
    QVector<Frame> stack{Frame{idea, upLink, 0, 0, down.size()}};
    while (!stack.isEmpty()) {
        Frame &frame = stack.last();
        if (frame.next >= frame.end) {
            down.resize(frame.begin);
            stack.removeLast();
            continue;
        }
        LinkNode *link = down.at(frame.next++);
        IdeaNode *parent = frame.idea;
        IdeaNode *child = link->toIdea();
        if (link != frame.up && child && child != parent && walked.insert(child)) {
            flags |= orientIdeaLinks(child, layer, link);
            const int begin = down.size();
            appendDownLinks(child, layer, down);
            stack.append(Frame{child, link, begin, begin, down.size()});
        }
    }
    return flags;
}

namespace {
// What one idea's own step of sequencing changed.
struct IdeaStep
{
    int flags = 0;
    int level = 1;
    bool levelChanged = false;
    bool orderChanged = false;
};

// One idea's part of sequenceSubtree: its level, the order of its tree links other than
// 'excluded' and its children's priorities. Children whose priority changed are added to
// 'renumbered' when it is given.
// A list's keys are taken along the lines its links draw towards its last item. An item
// added, cut off or brought back by an undo moves that item without the links hearing of
// it, so the lines are brought up to date before they are read.
void refreshListLines(IdeaNode *idea, int layer)
{
    if (!Global::Enums::isSimpleListLayout(idea->subtreeLayout(layer)))
        return;
    const LinkNode *last = IdeaTree::lastDownLink(idea, layer);
    for (DrawableNode *neighbour : idea->neighbourView(layer)) {
        LinkNode *link = LinkNode::toLinkNode(neighbour);
        if (!link || link->isReference() || link->fromIdea() != idea || link->linkLayer() != layer
            || !Global::Enums::isSimpleListLayout(link->subtreeLayoutCache()))
            continue;
        if (link != last || link->layoutPoints().count() > 0)
            link->updateListLayoutPoints();
    }
}

// Whether the link with key 'a' and tie 'b' goes before the one with key 'c' and tie 'd'.
bool sequencedBefore(double a, double b, double c, double d)
{
    return a < c || (a == c && b < d);
}

// The links in the order an exchange sort by key, then tie, leaves them: each place in turn
// takes any later link that goes before it. Stored maps hold the order it gives links with
// equal keys. Where no keys are equal and none is NaN, that is the one sorted order, found
// without comparing every pair.
void exchangeOrder(QVarLengthArray<LinkNode *, 16> &links, QVarLengthArray<double, 16> &keys,
                   QVarLengthArray<double, 16> &ties)
{
    const int count = links.size();
    bool distinct = true;
    for (int i = 0; i < count && distinct; ++i)
        distinct = !std::isnan(keys.at(i)) && !std::isnan(ties.at(i));
    QVarLengthArray<int, 16> order(count);
    if (distinct) {
        for (int i = 0; i < count; ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return sequencedBefore(keys.at(a), ties.at(a), keys.at(b), ties.at(b));
        });
        for (int i = 0; i + 1 < count && distinct; ++i) {
            const int a = order.at(i);
            const int b = order.at(i + 1);
            distinct = keys.at(a) != keys.at(b) || ties.at(a) != ties.at(b);
        }
    }
    if (!distinct) {
        for (int i = 0; i < count; ++i) {
            for (int j = i + 1; j < count; ++j) {
                if (sequencedBefore(keys.at(j), ties.at(j), keys.at(i), ties.at(i))) {
                    std::swap(keys[i], keys[j]);
                    std::swap(ties[i], ties[j]);
                    std::swap(links[i], links[j]);
                }
            }
        }
        return;
    }
    const QVarLengthArray<LinkNode *, 16> oldLinks = links;
    const QVarLengthArray<double, 16> oldKeys = keys;
    const QVarLengthArray<double, 16> oldTies = ties;
    for (int i = 0; i < count; ++i) {
        links[i] = oldLinks.at(order.at(i));
        keys[i] = oldKeys.at(order.at(i));
        ties[i] = oldTies.at(order.at(i));
    }
}

IdeaStep sequenceIdea(IdeaNode *idea, int layer, int level, LinkNode *excluded,
                      QVector<IdeaNode *> *renumbered)
{
    IdeaStep step;
    refreshListLines(idea, layer);
    const bool central = idea->isCentral(layer);
    if (level == -1 || central)
        level = central ? 1 : idea->level(layer);
    step.level = level;
    if (idea->level(layer) != level) {
        idea->setLevel(layer, level);
        step.flags |= Reordered;
        step.levelChanged = true;
    }

    // Run for every idea of a tree: kept off the heap for the usual few links. Finding the
    // keys changes no list, so the stored one is read in place, and the up link is the same
    // for every link on this layer.
    QVarLengthArray<LinkNode *, 16> links;
    QVarLengthArray<double, 16> keys;
    QVarLengthArray<double, 16> ties;
    bool upFound = false;
    LinkNode *up = nullptr;
    for (DrawableNode *neighbour : idea->neighbourView(layer)) {
        LinkNode *link = LinkNode::toLinkNode(neighbour);
        if (!link || link->isReference() || link == excluded)
            continue;
        links.append(link);
        const int linkLayer = link->linkLayer();
        if (linkLayer != layer) {
            ties.append(0);
            keys.append(sequenceKeyWithUp(link, idea, linkLayer, IdeaTree::upLink(idea, linkLayer)));
            continue;
        }
        if (!upFound) {
            up = IdeaTree::upLink(idea, layer);
            upFound = true;
        }
        std::optional<QPointF> turned;
        keys.append(sequenceKeyWithUp(link, idea, layer, up, &turned));
        ties.append(up ? tieKey(link, layer, turned ? &*turned : nullptr) : 0);
    }
    // An exchange sort: links with equal keys keep the order it gives them. It swaps nothing
    // in a list already in order, which is told in one pass (an idea with a hundred thousand
    // children would cost the square of that): without a NaN the order is transitive, so
    // neighbours in order mean every pair is.
    bool inOrder = true;
    for (int i = 0; i + 1 < links.size() && inOrder; ++i) {
        inOrder = !std::isnan(keys.at(i)) && !std::isnan(ties.at(i)) && !std::isnan(keys.at(i + 1))
            && !std::isnan(ties.at(i + 1))
            && !(keys.at(i) > keys.at(i + 1) || (keys.at(i) == keys.at(i + 1) && ties.at(i) > ties.at(i + 1)));
    }
    if (!inOrder) {
        // Worked out aside and written to the idea in one change: swapped in its list one pair
        // at a time, each swap searched the list and recounted the idea's words, the cube of
        // the children of an idea with many.
        const QVarLengthArray<DrawableNode *, 16> was(links.cbegin(), links.cend());
        exchangeOrder(links, keys, ties);
        const QVarLengthArray<DrawableNode *, 16> now(links.cbegin(), links.cend());
        if (was != now) {
            idea->placeNeighbours(layer, was.constData(), now.constData(), now.size());
            step.flags |= Reordered;
            step.orderChanged = true;
        }
    }

    // Reference links stand after the tree links, in the order they came. Where they stood
    // among the tree links would otherwise follow the way the tree was first ordered, which
    // an undo or a redo does not retrace.
    {
        QVarLengthArray<DrawableNode *, 16> order;
        for (DrawableNode *node : idea->neighbourView(layer))
            order.append(node);
        int lastTree = -1;
        for (int i = 0; i < order.size(); ++i) {
            LinkNode *link = LinkNode::toLinkNode(order.at(i));
            if (link && !link->isReference())
                lastTree = i;
        }
        for (int i = lastTree - 1; i >= 0; --i) {
            LinkNode *link = LinkNode::toLinkNode(order.at(i));
            if (!link || !link->isReference())
                continue;
            // Taken to just past the last tree link, ahead of the references already there.
            for (int at = i; at < lastTree; ++at) {
                idea->swapNeighbours(layer, order.at(at)->id(), order.at(at + 1)->id());
                std::swap(order[at], order[at + 1]);
            }
            --lastTree;
            step.flags |= Reordered;
            step.orderChanged = true;
        }
    }

    int rank = 1;
    for (LinkNode *link : links) {
        IdeaNode *child = link->toIdea();
        if (!child || child == idea)
            continue;
        if (child->priority(layer) != rank) {
            IdeaNodeOpAccess::Priority::write(*child, layer, rank);
            step.flags |= Reordered;
            if (renumbered)
                renumbered->append(child);
        }
        ++rank;
    }
    return step;
}

// The children below the idea's tree links other than 'excluded', in order.
template <typename List>
void appendChildLinks(IdeaNode *idea, int layer, LinkNode *excluded, List &children)
{
    for (DrawableNode *node : idea->neighbourView(layer)) {
        LinkNode *link = LinkNode::toLinkNode(node);
        if (!link || link->isReference() || link == excluded)
            continue;
        IdeaNode *child = link->toIdea();
        if (child && child != idea)
            children.append(qMakePair(link, child));
    }
}

// sequenceSubtree; with 'headings' given (the walk starting at a central idea), also the
// ideas whose heading ids invalidateHeadingIdsBelow would mark from there afterwards: an
// idea's list is final once its own step is done, so each idea tells its children there.
int sequenceTree(IdeaNode *idea, int layer, int level, LinkNode *excluded, AddressMap &seen,
                 QVector<IdeaNode *> *headings)
{
    const ClimbMemoScope climbs;
    // Each idea's own step, then its children in order, each with its whole subtree. The
    // children of every frame share one vector, the top frame's last.
    struct Frame
    {
        int begin;
        int next;
        int end;
        int level;
    };
    QVector<QPair<LinkNode *, IdeaNode *>> children;
    QVector<bool> headingChild;
    QVarLengthArray<LinkNode *, 16> headingLinks;
    QVector<Frame> stack;
    const auto enter = [&](IdeaNode *current, int currentLevel, LinkNode *up, bool heading) {
        if (!seen.insert(current))
            throw Util::Exception(QStringLiteral("Document corrupt. updateNeighbourSequence Aborted."));
        const IdeaStep step = sequenceIdea(current, layer, currentLevel, up, nullptr);
        const int begin = children.size();
        appendChildLinks(current, layer, up, children);
        if (headings) {
            headingChild.resize(children.size());
            headingLinks.clear();
            if (heading) {
                headings->append(current);
                appendHeadingLinks(current, layer, headingLinks);
            }
            // Both lists keep the order of the idea's own list, so one walk along it pairs
            // them (a search per child would cost a central idea's children squared).
            int next = begin;
            int onward = 0;
            for (DrawableNode *node : current->neighbourView(layer)) {
                if (next == children.size())
                    break;
                const bool onwardLink = onward < headingLinks.size() && headingLinks.at(onward) == node;
                if (onwardLink)
                    ++onward;
                if (children.at(next).first == node)
                    headingChild[next++] = onwardLink;
            }
        }
        stack.append(Frame{begin, begin, children.size(), step.level});
        return step.flags;
    };
    int flags = enter(idea, level, excluded, true);
    while (!stack.isEmpty()) {
        Frame &frame = stack.last();
        if (frame.next >= frame.end) {
            children.resize(frame.begin);
            stack.removeLast();
            continue;
        }
        const int at = frame.next++;
        const QPair<LinkNode *, IdeaNode *> child = children.at(at);
        const bool heading = headings && headingChild.at(at);
        const int childLevel = frame.level + 1;
        flags |= enter(child.second, childLevel, child.first, heading);
    }
    return flags;
}

// updateNeighbourSequence for a central idea, with the ideas whose heading ids are to be
// marked afterwards.
int sequenceFromCentral(IdeaNode *central, int layer, QVector<IdeaNode *> &headings)
{
    AddressMap seen;
    return orientLinks(central, layer, nullptr) | sequenceTree(central, layer, -1, nullptr, seen, &headings);
}
} // namespace

int sequenceSubtree(IdeaNode *idea, int layer, int level, LinkNode *excluded, AddressMap &seen)
{
    return sequenceTree(idea, layer, level, excluded, seen, nullptr);
}

int updateNeighbourSequence(IdeaNode *idea, int layer, QList<IdeaNode *> &visited)
{
    // Climbs to the central idea in a loop, the set finding a circle at once however long
    // the way up.
    AddressMap passed(visited.size());
    for (IdeaNode *before : qAsConst(visited))
        passed.insert(before);
    for (;;) {
        if (!passed.insert(idea))
            throw Util::Exception(QStringLiteral("Document corrupt. updateNeighbourSequence Aborted."));
        visited.append(idea);
        if (idea->isCentral(layer)) {
            AddressMap seen;
            const int flags = orientLinks(idea, layer, nullptr)
                              | sequenceSubtree(idea, layer, -1, nullptr, seen);
            visited.removeLast();
            return flags;
        }
        LinkNode *up = IdeaTree::upLink(idea, layer);
        if (!up)
            return 0;
        IdeaNode *parent = up->fromIdea() == idea ? up->toIdea() : up->fromIdea();
        if (!parent)
            return 0;
        idea = parent;
    }
}

int updateNeighbourSequenceRecursive(IdeaNode *idea, int layer, bool force)
{
    if (!idea)
        return 0;
    // The usual call, every tree of a document from its central idea: the heading ids to
    // mark are found while sequencing, instead of by a walk of the whole tree after it.
    if (force && idea->isCentral(layer)) {
        QVector<IdeaNode *> headings;
        try {
            sequenceFromCentral(idea, layer, headings);
        } catch (const Util::Exception &) {
            qCWarning(lcDocument, "Document corrupt. updateNeighbourSequenceRecursive aborted.");
            return 0;
        }
        for (IdeaNode *heading : qAsConst(headings))
            heading->setHeadingIdDirty(layer, true);
        return Everything;
    }
    int flags = 0;
    try {
        QList<IdeaNode *> visited;
        flags = updateNeighbourSequence(idea, layer, visited);
    } catch (const Util::Exception &) {
        qCWarning(lcDocument, "Document corrupt. updateNeighbourSequenceRecursive aborted.");
        return 0;
    }
    if (force)
        flags = Everything;
    if (flags != 0) {
        if (IdeaNode *central = IdeaTree::centralIdea(idea, layer))
            invalidateHeadingIdsBelow(central, layer);
    }
    return flags;
}

int depthBelowCentral(const IdeaNode *idea, int layer)
{
    QSet<const IdeaNode *> seen;
    int depth = 0;
    for (const IdeaNode *current = idea; !current->isCentral(layer); ++depth) {
        if (seen.contains(current))
            return -1;
        seen.insert(current);
        LinkNode *up = IdeaTree::upLink(current, layer);
        IdeaNode *parent = up ? (up->fromIdea() == current ? up->toIdea() : up->fromIdea()) : nullptr;
        if (!parent)
            return -1;
        current = parent;
    }
    return depth;
}

namespace {
// Whether the keys below the idea may follow a turned tree: it is a list or hangs below one,
// or its layout, or a child's, is one that a list above turns.
bool mayTurnTreesBelow(const IdeaNode *idea, int layer)
{
    const int layout = idea->subtreeLayout(layer);
    if (Global::Enums::isSimpleListLayout(layout) || Global::Enums::isTreeLayout(layout))
        return true;
    for (auto it = IdeaNodeNeighbourIterator::downNeighbours(const_cast<IdeaNode *>(idea), layer);
         !it.atEnd(); it.next()) {
        if (Global::Enums::isTreeLayout(it.current()->subtreeLayout(layer)))
            return true;
    }
    return IdeaTree::hangsBelowList(idea, layer);
}
} // namespace

int updateNeighbourSequenceAround(const QVector<IdeaNode *> &ideas, int layer, bool wholeBelow)
{
    // Ideas are taken by depth, parents before children, as the full pass takes them: a
    // child's level and the keys of its links follow from its parent's.
    QMap<int, QVector<IdeaNode *>> pending;
    QSet<const IdeaNode *> queued;
    // The trees below a list are turned towards their items: a change there, or a change of
    // layout that turns a tree or no longer does, reaches the keys of every level below.
    QSet<const IdeaNode *> wholeSubtree;
    int flags = 0;
    for (IdeaNode *idea : ideas) {
        if (!idea || idea->isDeleted() || queued.contains(idea))
            continue;
        const int depth = depthBelowCentral(idea, layer);
        if (depth < 0) {
            // Nothing to order, or a damaged tree: the full pass says what happens.
            flags |= updateNeighbourSequenceRecursive(idea, layer, false);
            continue;
        }
        queued.insert(idea);
        pending[depth].append(idea);
        if (wholeBelow || mayTurnTreesBelow(idea, layer))
            wholeSubtree.insert(idea);
    }
    QVector<IdeaNode *> renumbered;
    QVector<IdeaNode *> damaged;
    while (!pending.isEmpty()) {
        const auto first = pending.begin();
        const int depth = first.key();
        const QVector<IdeaNode *> batch = first.value();
        pending.erase(first);
        for (IdeaNode *idea : batch) {
            LinkNode *up = idea->isCentral(layer) ? nullptr : IdeaTree::upLink(idea, layer);
            IdeaNode *parent = up ? up->fromIdea() : nullptr;
            const int level = idea->isCentral(layer) ? 1 : (parent ? parent->level(layer) + 1 : -1);
            const IdeaStep step = sequenceIdea(idea, layer, level, up, &renumbered);
            flags |= step.flags;
            // What the idea changed reaches its children: their levels, and for list
            // layouts the keys that depend on the idea's last child. That last child may
            // have changed before this pass (an item unlinked or cut off) while the order
            // of the rest stayed: a list's children are always looked at again.
            const bool list = Global::Enums::isSimpleListLayout(idea->subtreeLayout(layer));
            const bool whole = list || wholeSubtree.contains(idea);
            if (!step.levelChanged && !step.orderChanged && !whole)
                continue;
            QVarLengthArray<QPair<LinkNode *, IdeaNode *>, 16> children;
            appendChildLinks(idea, layer, up, children);
            for (const auto &child : children) {
                if (IdeaTree::upLink(child.second, layer) != child.first) {
                    damaged.append(idea);
                    break;
                }
                if (whole)
                    wholeSubtree.insert(child.second);
                if (!queued.contains(child.second)) {
                    queued.insert(child.second);
                    pending[depth + 1].append(child.second);
                }
            }
        }
    }
    // A child's number changes every heading number below it.
    for (IdeaNode *child : qAsConst(renumbered))
        invalidateHeadingIdsBelow(child, layer);
    for (IdeaNode *idea : qAsConst(damaged))
        flags |= updateNeighbourSequenceRecursive(idea, layer, false);
    return flags;
}

namespace {
// An idea whose tree links checkTreeLinks walks: a copy of its list, as mending a child's
// links can reach back to this idea's list in a damaged tree.
struct TreeLinkFrame
{
    IdeaNode *idea;
    bool central;
    QVector<DrawableNode *> neighbours;
    int next;
};

// The entry of checkTreeLinks for one idea: false when it was reached before; its frame is
// pushed when it has links below it to walk.
bool enterTreeLinks(IdeaNode *idea, int layer, QSet<QUuid> &visited, QVector<TreeLinkFrame> &stack)
{
    const bool central = idea->isCentral(layer);
    const int n = idea->noOfNeighbours(layer);
    if ((central && n == 0) || (!central && n <= 1))
        return true;
    if (visited.contains(idea->id()))
        return false;
    visited.insert(idea->id());
    stack.append(TreeLinkFrame{idea, central, idea->neighbours(layer), 0});
    return true;
}

// One down link's own part: its direction and the child's up link. 'child' is the idea
// whose subtree is to be checked next, or null.
bool checkOwnTreeLink(IdeaNode *idea, LinkNode *link, int layer, IdeaNode *&child)
{
    bool ok = true;
    if (link->fromIdea() != idea && link->noOfNeighbours(layer) >= 2) {
        link->swapNeighbours(layer, link->neighbour(layer, 0)->id(), link->neighbour(layer, 1)->id());
        ok = false;
    }
    child = link->toIdea();
    if (!child || child == idea) {
        child = nullptr;
        return ok;
    }
    // The up link stands first, before any reference link: the walks that skip a child's
    // first neighbour take it for its up link.
    if (child->neighbour(layer, 0) != link) {
        IdeaTree::moveLinkToFront(child, layer, link);
        ok = false;
    }
    return ok;
}

// Each idea's down links in order, the subtree below each before the next link; whatever
// is mended anywhere makes the result false.
bool walkTreeLinks(QVector<TreeLinkFrame> &stack, int layer, QSet<QUuid> &visited)
{
    bool ok = true;
    while (!stack.isEmpty()) {
        TreeLinkFrame &frame = stack.last();
        if (frame.next >= frame.neighbours.size()) {
            stack.removeLast();
            continue;
        }
        const int i = frame.next++;
        IdeaNode *idea = frame.idea;
        LinkNode *link = LinkNode::toLinkNode(frame.neighbours.at(i));
        if (!link || link->isReference() || (i == 0 && !frame.central))
            continue;
        IdeaNode *child = nullptr;
        if (!checkOwnTreeLink(idea, link, layer, child))
            ok = false;
        if (child && !enterTreeLinks(child, layer, visited, stack))
            ok = false;
    }
    return ok;
}
} // namespace

bool checkNewTreeLink(IdeaNode *parentEnd, LinkNode *link, int layer)
{
    if (!parentEnd || !link || link->isReference())
        return true;
    const bool central = parentEnd->isCentral(layer);
    int n = 0;
    int at = -1;
    for (DrawableNode *node : parentEnd->neighbourView(layer)) {
        if (node == link)
            at = n;
        ++n;
    }
    if ((central && n == 0) || (!central && n <= 1) || at < 0 || (at == 0 && !central))
        return true;
    // The walk from the central idea has passed the ancestors on its way here.
    QSet<QUuid> visited;
    QSet<const IdeaNode *> seen;
    for (IdeaNode *idea = parentEnd; idea && !seen.contains(idea); idea = IdeaTree::upIdea(idea, layer)) {
        seen.insert(idea);
        visited.insert(idea->id());
    }
    IdeaNode *child = nullptr;
    bool ok = checkOwnTreeLink(parentEnd, link, layer, child);
    QVector<TreeLinkFrame> stack;
    if (child && !enterTreeLinks(child, layer, visited, stack))
        ok = false;
    return walkTreeLinks(stack, layer, visited) && ok;
}

void joinTree(IdeaNode *parentEnd, LinkNode *link, int layer)
{
    if (!parentEnd || !link || link->isReference() || !IdeaTree::centralIdea(parentEnd, layer))
        return;
    checkNewTreeLink(parentEnd, link, layer);
    IdeaNode *childEnd = link->toIdea();
    if (!childEnd || childEnd == parentEnd)
        return;
    // Every level below the link is new, and a subtree hung by another of its ideas turns
    // round it: the subtree is ordered as the pass from the central idea orders it there,
    // the lists in it first given their last items, as a turned link can carry the flag
    // of the list it left into another. The rest of the tree was in order, and only the
    // parent end has a new child.
    // A reference link made a tree link can stand before the parent end's up link.
    if (!parentEnd->isCentral(layer))
        orientIdeaLinks(parentEnd, layer, IdeaTree::upLink(parentEnd, layer));
    settleLastItemFlag(parentEnd, layer);
    for (IdeaNode *idea : IdeaTree::connectedIdeas(childEnd, layer, true, link))
        settleLastItemFlag(idea, layer);
    try {
        AddressMap seen;
        seen.insert(parentEnd);
        orientLinks(childEnd, layer, link);
        sequenceSubtree(childEnd, layer, parentEnd->level(layer) + 1, link, seen);
    } catch (const Util::Exception &) {
        qCWarning(lcDocument, "Document corrupt. updateNeighbourSequenceRecursive aborted.");
    }
    updateNeighbourSequenceAround({parentEnd}, layer);
    invalidateHeadingIdsBelow(childEnd, layer);
}

bool checkTreeLinks(IdeaNode *idea, int layer, QSet<QUuid> &visited)
{
    QVector<TreeLinkFrame> stack;
    if (!enterTreeLinks(idea, layer, visited, stack))
        return false;
    return walkTreeLinks(stack, layer, visited);
}

void repairTree(IdeaNode *idea, int layer)
{
    if (!idea || !idea->isCentral(layer))
        return;
    QSet<QUuid> visited;
    if (!checkTreeLinks(idea, layer, visited))
        updateNeighbourSequenceRecursive(idea, layer, true);
}

// The walks below follow a tree one idea per step on a stack of their own: a file can hold a
// chain of ideas deeper than a thread's stack could take one call per idea.

// Each idea claims the tree links after its up link, then its children follow in order,
// each with its whole subtree before the next. A reference link is left as it was drawn:
// it is no part of the tree, and with both its ends in one tree, turning it towards the
// end the walk reaches last would make its direction follow the order of the siblings,
// which re-sequencing changes after this walk.
void claimDownLinks(IdeaNode *start, int layer)
{
    AddressMap visited;
    // Each idea with the link it was reached by, its up link.
    QVector<QPair<IdeaNode *, LinkNode *>> pending{qMakePair(start, static_cast<LinkNode *>(nullptr))};
    QVarLengthArray<DrawableNode *, 16> neighbours;
    QVarLengthArray<QPair<IdeaNode *, LinkNode *>, 16> next;
    while (!pending.isEmpty()) {
        const QPair<IdeaNode *, LinkNode *> entry = pending.takeLast();
        IdeaNode *idea = entry.first;
        LinkNode *up = entry.second;
        if (!idea || !visited.insert(idea))
            continue;
        // The link an idea was reached by is its up link, whichever tree link stands first:
        // an undone step that had turned the tree can leave another one there. It is put
        // first, as ordering puts it, so that no walk after this one takes a link to a
        // child for the up link and turns it towards the parent.
        if (up && idea->neighbour(layer, 0) != up)
            IdeaTree::moveLinkToFront(idea, layer, up);
        const int first = up || idea->isCentral(layer) ? 0 : 1;
        next.clear();
        // Taken before any link turns, as turning a link may reach back to this list.
        neighbours.clear();
        for (DrawableNode *node : idea->neighbourView(layer))
            neighbours.append(node);
        for (int i = first; i < neighbours.size(); ++i) {
            LinkNode *link = LinkNode::toLinkNode(neighbours.at(i));
            if (!link || link == up || link->isReference())
                continue;
            link->makeFromIdea(idea);
            IdeaNode *child = link->toIdea();
            if (child && child != idea)
                next.append(qMakePair(child, link));
        }
        // Pushed in reverse so that the first child is taken next.
        for (int i = next.size() - 1; i >= 0; --i)
            pending.append(next.at(i));
    }
}

// Children first: an idea's flag is restored once its whole subtree is done. The down links
// of every frame share one vector, the top frame's last.
void restoreLastItemFlags(IdeaNode *start, int layer, bool live)
{
    struct Frame
    {
        IdeaNode *idea;
        int begin;
        int next;
        int end;
    };
    AddressMap visited;
    QVector<LinkNode *> down;
    QVector<Frame> stack;
    const auto enter = [&](IdeaNode *idea) {
        if (!idea || visited.contains(idea)
            || !(idea->state() == Node::StatePrepared || (live && idea->state() == Node::StateLive)))
            return;
        visited.insert(idea);
        int skip = idea->isCentral(layer) ? 0 : 1;
        const int begin = down.size();
        for (DrawableNode *node : idea->neighbourView(layer)) {
            if (skip > 0) {
                --skip;
                continue;
            }
            LinkNode *link = LinkNode::toLinkNode(node);
            if (link && !link->isReference())
                down.append(link);
        }
        stack.append(Frame{idea, begin, begin, down.size()});
    };
    enter(start);
    while (!stack.isEmpty()) {
        Frame &frame = stack.last();
        if (frame.next < frame.end) {
            LinkNode *link = down.at(frame.next++);
            IdeaNode *child = link->toIdea();
            if (child && child != frame.idea)
                enter(child);
            continue;
        }
        IdeaNode *idea = frame.idea;
        down.resize(frame.begin);
        stack.removeLast();
        // A live list without a flag is left so: the edit that took its last item flags
        // another where it should, and a repair of the whole document adds no step.
        if (idea->state() == Node::StateLive)
            endAtFlaggedItem(idea, layer);
        else
            settleLastItemFlag(idea, layer);
    }
}

namespace {
// The flagged link among the list's down links, and the link standing last; the number
// flagged.
int findLastItem(IdeaNode *idea, int layer, LinkNode *&flagged, LinkNode *&last)
{
    flagged = nullptr;
    last = nullptr;
    int flags = 0;
    int skip = idea->isCentral(layer) ? 0 : 1;
    for (DrawableNode *node : idea->neighbourView(layer)) {
        if (skip > 0) {
            --skip;
            continue;
        }
        LinkNode *link = LinkNode::toLinkNode(node);
        if (!link || link->isReference())
            continue;
        last = link;
        if (link->isLastDownLink()) {
            ++flags;
            if (!flagged)
                flagged = link;
        }
    }
    return flags;
}
} // namespace

namespace {
// Moves a list's flagged last item to its end; the flagged link, and in last the link that
// stood last, or nulls for an idea that is no list.
LinkNode *endListAtFlag(IdeaNode *idea, int layer, LinkNode *&last)
{
    last = nullptr;
    if (!idea || !Global::Enums::isSimpleListLayout(idea->subtreeLayout(layer)))
        return nullptr;
    LinkNode *flagged = nullptr;
    const int flags = findLastItem(idea, layer, flagged, last);
    if (flagged && (flags > 1 || flagged != last))
        IdeaTree::setLastItemLink(idea, layer, flagged);
    return flagged;
}
} // namespace

void endAtFlaggedItem(IdeaNode *idea, int layer)
{
    LinkNode *last = nullptr;
    endListAtFlag(idea, layer, last);
}

void settleLastItemFlag(IdeaNode *idea, int layer)
{
    LinkNode *last = nullptr;
    // A live list without a last item (a tree made a list) takes the one standing last, as
    // a recorded step: its order then follows from the flag, not from whichever link a step
    // or its redo happened to leave last. A document read is left as its file has it.
    if (!endListAtFlag(idea, layer, last) && last && idea->isLive())
        last->setLastDownLink(true);
}

void updateSequenceInParent(IdeaNode *idea, int layer)
{
    if (!idea || idea->isCentral(layer))
        return;
    IdeaNode *parent = IdeaTree::upIdea(idea, layer);
    updateNeighbourSequenceRecursive(parent ? parent : idea, layer, false);
}

} // namespace NeighbourOrder
} // namespace Document
} // namespace Orvan
