#include "document/model/IdeaTree.h"

#include "core/Enums.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/AddressMap.h"
#include "document/model/LinkNode.h"

#include <QPair>

#include <cmath>

namespace Orvan {
namespace Document {
namespace IdeaTree {

namespace {
// Yields every idea reachable over links other than the excluded one, each idea once, in
// depth-first pre-order. Kept iterative so that a long chain of ideas cannot exhaust the
// stack, and stepwise so that two walks can run side by side.
class LinkWalk
{
public:
    LinkWalk(const IdeaNode *start, int layer, const LinkNode *excluded, bool skipReferences)
        : m_start(start), m_layer(layer), m_excluded(excluded), m_skipReferences(skipReferences)
    {
    }

    // The next idea, or null when the walk is over.
    const IdeaNode *next()
    {
        if (m_start) {
            const IdeaNode *start = m_start;
            m_start = nullptr;
            m_seen.insert(start);
            return enter(start);
        }
        while (!m_stack.isEmpty()) {
            Frame &frame = m_stack.last();
            if (const IdeaNode *far = advance(frame)) {
                if (m_seen.insert(far))
                    return enter(far);
                continue;
            }
            m_stack.removeLast();
        }
        return nullptr;
    }

    // The idea last yielded is not walked beyond.
    void prune()
    {
        if (!m_stack.isEmpty())
            m_stack.removeLast();
    }

    bool hasSeen(const IdeaNode *idea) const { return m_seen.contains(idea); }
    int count() const { return m_seen.size(); }

private:
    // The walk changes nothing, so each frame reads the idea's stored list in place.
    struct Frame
    {
        const IdeaNode *idea;
        NeighbourView::Iterator at;
        NeighbourView::Iterator stop;
        int end;
    };

    // The idea is in m_seen already.
    const IdeaNode *enter(const IdeaNode *idea)
    {
        const NeighbourView view = idea->neighbourView(m_layer);
        m_stack.append(Frame{idea, view.begin(), view.end(), 0});
        return idea;
    }

    // The far end of the frame's next usable link end, or null when its links are done.
    const IdeaNode *advance(Frame &frame) const
    {
        while (frame.at != frame.stop) {
            LinkNode *link = LinkNode::toLinkNode(*frame.at);
            if (!link || link == m_excluded || (m_skipReferences && link->isReference())
                || frame.end > 1) {
                ++frame.at;
                frame.end = 0;
                continue;
            }
            IdeaNode *far = IdeaNode::castFromNode(link->neighbour(m_layer, frame.end));
            ++frame.end;
            if (far && far != frame.idea)
                return far;
        }
        return nullptr;
    }

    const IdeaNode *m_start;
    int m_layer;
    const LinkNode *m_excluded;
    bool m_skipReferences;
    AddressMap m_seen;
    QVector<Frame> m_stack;
};
} // namespace

LinkNode *upLink(const IdeaNode *idea, int layer)
{
    if (!idea || idea->isCentral(layer))
        return nullptr;
    for (DrawableNode *node : idea->neighbourView(layer)) {
        LinkNode *link = LinkNode::toLinkNode(node);
        if (link && !link->isReference() && link->fromIdea() != idea)
            return link;
    }
    return nullptr;
}

IdeaNode *upIdea(const IdeaNode *idea, int layer)
{
    LinkNode *link = upLink(idea, layer);
    return link ? link->fromIdea() : nullptr;
}

bool hangsBelowList(const IdeaNode *idea, int layer)
{
    QSet<const IdeaNode *> seen;
    for (const IdeaNode *up = upIdea(idea, layer); up && !seen.contains(up); up = upIdea(up, layer)) {
        if (Global::Enums::isSimpleListLayout(up->subtreeLayout(layer)))
            return true;
        seen.insert(up);
    }
    return false;
}

IdeaNode *centralIdea(const IdeaNode *idea, int layer)
{
    QSet<const IdeaNode *> seen;
    const IdeaNode *current = idea;
    while (current && !current->isCentral(layer)) {
        if (seen.contains(current))
            return nullptr;
        seen.insert(current);
        IdeaNode *parent = upIdea(current, layer);
        if (!parent || parent == current)
            return nullptr;
        current = parent;
    }
    return const_cast<IdeaNode *>(current);
}

LinkNode *firstLink(const IdeaNode *idea, int layer)
{
    if (!idea)
        return nullptr;
    for (DrawableNode *node : idea->neighbourView(layer)) {
        if (LinkNode *link = LinkNode::toLinkNode(node))
            return link;
    }
    return nullptr;
}

QList<LinkNode *> treeLinks(const IdeaNode *idea, int layer)
{
    QList<LinkNode *> links;
    if (!idea)
        return links;
    for (DrawableNode *node : idea->neighbourView(layer)) {
        LinkNode *link = LinkNode::toLinkNode(node);
        if (link && !link->isReference())
            links.append(link);
    }
    return links;
}

LinkNode *firstDownLink(const IdeaNode *idea, int layer)
{
    if (!idea)
        return nullptr;
    // The first tree link of a central idea, the second of any other.
    int skip = idea->isCentral(layer) ? 0 : 1;
    for (DrawableNode *node : idea->neighbourView(layer)) {
        LinkNode *link = LinkNode::toLinkNode(node);
        if (link && !link->isReference() && skip-- == 0)
            return link;
    }
    return nullptr;
}

LinkNode *lastDownLink(const IdeaNode *idea, int layer)
{
    if (!idea)
        return nullptr;
    const NeighbourView view = idea->neighbourView(layer);
    NeighbourView::Iterator first = view.begin();
    if (first == view.end())
        return nullptr;
    // Any idea but a central one has its up link first, which is no down link.
    if (!idea->isCentral(layer))
        ++first;
    const NeighbourView::Entry *stop = first.entry();
    for (const NeighbourView::Entry *at = view.rawEnd(); at != stop;) {
        --at;
        if (!NeighbourView::isPresent(*at))
            continue;
        LinkNode *link = LinkNode::toLinkNode(at->data());
        if (link && !link->isReference())
            return link;
    }
    return nullptr;
}

bool isLastChild(const IdeaNode *idea, int layer)
{
    LinkNode *up = upLink(idea, layer);
    return up && up->fromIdea() && lastDownLink(up->fromIdea(), layer) == up;
}

LinkNode *nextLinkAt(const IdeaNode *idea, int layer, const LinkNode *link, bool skipReferences,
                     int &position)
{
    if (!idea || !link)
        return nullptr;
    const NeighbourView view = idea->neighbourView(layer);
    const NeighbourView::Entry *begin = view.rawBegin();
    const int n = int(view.rawEnd() - begin);
    int i = position;
    if (i < 0 || i >= n || begin[i].data() != link || !NeighbourView::isPresent(begin[i])) {
        i = 0;
        while (i < n && (begin[i].data() != link || !NeighbourView::isPresent(begin[i])))
            ++i;
    }
    for (++i; i < n; ++i) {
        if (!NeighbourView::isPresent(begin[i]))
            continue;
        LinkNode *candidate = LinkNode::toLinkNode(begin[i].data());
        if (!candidate)
            break;
        if ((skipReferences && candidate->isReference()) || !candidate->isVisible(layer))
            continue;
        position = i;
        return candidate;
    }
    position = -1;
    return nullptr;
}

LinkNode *nextLink(const IdeaNode *idea, int layer, const LinkNode *link, bool skipReferences)
{
    // Walks call this with the link the previous call gave, so the place of that answer is
    // kept as a hint; nextLinkAt checks it, so a stale hint only costs the search.
    thread_local int lastPosition = -1;
    return nextLinkAt(idea, layer, link, skipReferences, lastPosition);
}

IdeaNode *stepInOutlineOrder(const IdeaNode *idea, int layer, const IdeaNode *boundary)
{
    if (!idea)
        return nullptr;
    if (LinkNode *down = firstDownLink(idea, layer)) {
        IdeaNode *child = down->toIdea();
        return child == idea ? nullptr : child;
    }
    if (idea == boundary)
        return nullptr;
    QSet<const IdeaNode *> seen;
    LinkNode *up = upLink(idea, layer);
    IdeaNode *parent = up ? up->fromIdea() : nullptr;
    while (parent && up) {
        if (seen.contains(parent))
            return nullptr;
        seen.insert(parent);
        if (LinkNode *next = nextLink(parent, layer, up, true)) {
            IdeaNode *sibling = next->toIdea();
            return sibling == idea || sibling == parent ? nullptr : sibling;
        }
        up = upLink(parent, layer);
        if (!up || parent == boundary)
            return nullptr;
        parent = up->fromIdea();
    }
    return nullptr;
}

namespace {
// The outline order of stepInOutlineOrder, walked with a frame per open idea that keeps its
// place in that idea's links: each link is read once, where stepping from a finished branch
// searches its parent's links again, so a walk costs what the subtree holds. With
// childrenOnly it reads the idea's own links only. It ends, as the steps do, where a link
// leads back to an idea already met.
template <typename Visit>
void walkSubtree(const IdeaNode *idea, int layer, bool childrenOnly, Visit visit)
{
    if (!idea)
        return;
    if (!childrenOnly)
        visit(idea);
    LinkNode *first = firstDownLink(idea, layer);
    if (!first)
        return;
    struct Frame
    {
        const IdeaNode *idea;
        LinkNode *link;
        int position;
    };
    QVector<Frame> open{{idea, first, -1}};
    QSet<const IdeaNode *> seen{idea};
    while (!open.isEmpty()) {
        Frame &top = open.last();
        LinkNode *link = top.link;
        if (!link) {
            open.removeLast();
            continue;
        }
        const IdeaNode *child = link->toIdea();
        if (!child || seen.contains(child))
            return;
        seen.insert(child);
        visit(child);
        const IdeaNode *parent = top.idea;
        top.link = nextLinkAt(parent, layer, link, true, top.position);
        if (!childrenOnly) {
            if (LinkNode *down = firstDownLink(child, layer))
                open.append({child, down, -1});
        }
    }
}
} // namespace

QList<IdeaNode *> subtreeIdeas(const IdeaNode *idea, int layer, bool nextLevelOnly)
{
    QList<IdeaNode *> ideas;
    walkSubtree(idea, layer, nextLevelOnly,
                [&ideas](const IdeaNode *member) { ideas.append(const_cast<IdeaNode *>(member)); });
    return ideas;
}

int subtreeIdeaCount(const IdeaNode *idea, int layer)
{
    int count = 0;
    walkSubtree(idea, layer, false, [&count](const IdeaNode *) { ++count; });
    return count;
}

bool isConnectedTo(const IdeaNode *idea, int layer, const IdeaNode *other,
                   const LinkNode *excluded)
{
    if (!idea || !other)
        return false;
    if (idea == other)
        return !treeLinks(idea, layer).isEmpty();
    // Links join both ways, so walking from both ends at once and stopping when the smaller
    // side runs out answers in the time of the smaller tree.
    LinkWalk fromIdea(idea, layer, excluded, true);
    LinkWalk fromOther(other, layer, excluded, true);
    for (;;) {
        const IdeaNode *a = fromIdea.next();
        if (!a)
            return false;
        if (a == other || fromOther.hasSeen(a))
            return true;
        const IdeaNode *b = fromOther.next();
        if (!b)
            return false;
        if (b == idea || fromIdea.hasSeen(b))
            return true;
    }
}

int connectedIdeaCount(const IdeaNode *idea, int layer, const LinkNode *excluded)
{
    if (!idea)
        return 0;
    LinkWalk walk(idea, layer, excluded, false);
    while (walk.next()) {
    }
    return walk.count();
}

bool reachesOtherIdeas(const IdeaNode *idea, int layer, const LinkNode *excluded)
{
    if (!idea)
        return false;
    LinkWalk walk(idea, layer, excluded, false);
    walk.next();
    return walk.next() != nullptr;
}

int compareConnectedIdeaCounts(const IdeaNode *a, const IdeaNode *b, int layer,
                               const LinkNode *excluded)
{
    if (!a || !b)
        return a ? 1 : (b ? -1 : 0);
    LinkWalk walkA(a, layer, excluded, false);
    LinkWalk walkB(b, layer, excluded, false);
    for (;;) {
        const bool moreA = walkA.next() != nullptr;
        const bool moreB = walkB.next() != nullptr;
        if (moreA != moreB)
            return moreA ? 1 : -1;
        if (!moreA)
            return 0;
    }
}

namespace {
IdeaNode *firstCentralOverLinks(const IdeaNode *idea, int layer, const LinkNode *excluded,
                                bool skipReferences)
{
    if (!idea)
        return nullptr;
    LinkWalk walk(idea, layer, excluded, skipReferences);
    while (const IdeaNode *node = walk.next()) {
        if (node->isCentral(layer))
            return const_cast<IdeaNode *>(node);
    }
    return nullptr;
}
} // namespace

IdeaNode *findCentralIdeaOverLinks(const IdeaNode *idea, int layer, const LinkNode *excluded)
{
    return firstCentralOverLinks(idea, layer, excluded, false);
}

IdeaNode *findCentralIdeaInTree(const IdeaNode *idea, int layer)
{
    return firstCentralOverLinks(idea, layer, nullptr, true);
}

IdeaNode *treeCentral(const IdeaNode *idea, int layer)
{
    IdeaNode *central = centralIdea(idea, layer);
    return central ? central : findCentralIdeaInTree(idea, layer);
}

QVector<IdeaNode *> connectedIdeas(const IdeaNode *idea, int layer, bool skipReferences,
                                   const LinkNode *excluded)
{
    QVector<IdeaNode *> ideas;
    if (!idea)
        return ideas;
    LinkWalk walk(idea, layer, excluded, skipReferences);
    while (const IdeaNode *node = walk.next())
        ideas.append(const_cast<IdeaNode *>(node));
    return ideas;
}

int LinkForest::treeOf(const IdeaNode *idea, int layer) const
{
    if (layer < 0 || layer >= m_endIndex.size())
        return -1;
    const int end = m_endIndex.at(layer).value(idea);
    return end < 0 ? -1 : m_tree.at(end);
}

int LinkForest::endCount(int layer) const
{
    return layer >= 0 && layer < m_endIndex.size() ? m_endIndex.at(layer).size() : 0;
}

bool referencesFoundInOrder(const QVector<LinkNode *> &links, QVector<bool> &becomesReference,
                            LinkForest *forest)
{
    // Each link with its two ends, an end being an idea on the link's layer.
    struct Ends
    {
        int a;
        int b;
        int seen;
    };
    AddressMap linkIndex(links.size());
    // Ends by idea, one table per layer.
    QVector<AddressMap> endIndex;
    QVector<QPair<const IdeaNode *, int>> endsByIndex;
    QVector<Ends> ends;
    ends.reserve(links.size());
    const auto indexOfEnd = [&](const IdeaNode *idea, int layer) {
        while (layer >= endIndex.size())
            endIndex.append(AddressMap(links.size() + 1));
        AddressMap &onLayer = endIndex[layer];
        const int found = onLayer.value(idea);
        if (found >= 0)
            return found;
        onLayer.insert(idea, endsByIndex.size());
        endsByIndex.append(qMakePair(idea, layer));
        return endsByIndex.size() - 1;
    };
    for (LinkNode *link : links) {
        const int layer = link->linkLayer();
        const IdeaNode *pair[2] = {nullptr, nullptr};
        int count = 0;
        for (DrawableNode *end : link->neighbourView(layer)) {
            if (count < 2)
                pair[count] = IdeaNode::castFromNode(end);
            ++count;
        }
        // Links with another number of ends, ends that are no ideas, or both ends on one
        // idea are walked in ways a union of ends does not follow.
        if (count != 2 || !pair[0] || !pair[1] || pair[0] == pair[1] || linkIndex.contains(link))
            return false;
        linkIndex.insert(link, ends.size());
        ends.append(Ends{indexOfEnd(pair[0], layer), indexOfEnd(pair[1], layer), 0});
    }
    // The walks go by the ideas' own lists: every link there must be one of these links,
    // with that idea as an end, and every link must stand in both its ends' lists.
    for (int i = 0; i < endsByIndex.size(); ++i) {
        const IdeaNode *idea = endsByIndex.at(i).first;
        const int layer = endsByIndex.at(i).second;
        for (DrawableNode *neighbour : idea->neighbourView(layer)) {
            const LinkNode *link = LinkNode::toLinkNode(neighbour);
            if (!link)
                continue;
            const int at = linkIndex.value(link, -1);
            if (at < 0)
                return false;
            Ends &linkEnds = ends[at];
            if (linkEnds.a == i)
                linkEnds.seen |= 1;
            else if (linkEnds.b == i)
                linkEnds.seen |= 2;
            else
                return false;
        }
    }
    for (const Ends &linkEnds : qAsConst(ends)) {
        if (linkEnds.seen != 3)
            return false;
    }

    // Checking one by one in order drops a tree link whenever the other tree links still
    // join its ends, which keeps, per layer, the forest that prefers later links. Joining
    // the ends from the last link to the first finds that forest in one pass.
    QVector<int> root(endsByIndex.size());
    for (int i = 0; i < root.size(); ++i)
        root[i] = i;
    const auto find = [&root](int i) {
        while (root.at(i) != i) {
            root[i] = root.at(root.at(i));
            i = root.at(i);
        }
        return i;
    };
    becomesReference = QVector<bool>(links.size(), false);
    for (int i = links.size() - 1; i >= 0; --i) {
        if (links.at(i)->isReference())
            continue;
        const int a = find(ends.at(i).a);
        const int b = find(ends.at(i).b);
        if (a == b)
            becomesReference[i] = true;
        else
            root[a] = b;
    }
    if (forest) {
        for (int i = 0; i < root.size(); ++i)
            root[i] = find(i);
        forest->m_endIndex = endIndex;
        forest->m_tree = root;
    }
    return true;
}

void clearCentralOverLinks(IdeaNode *idea, int layer, const LinkNode *excluded)
{
    if (!idea)
        return;
    QList<IdeaNode *> centrals;
    LinkWalk walk(idea, layer, excluded, false);
    while (const IdeaNode *node = walk.next()) {
        if (node->isCentral(layer))
            centrals.append(const_cast<IdeaNode *>(node));
    }
    for (IdeaNode *central : qAsConst(centrals))
        central->setIsCentral(layer, false);
}

void clearCentralInTree(IdeaNode *idea, int layer, const LinkNode *excluded)
{
    for (IdeaNode *member : connectedIdeas(idea, layer, true, excluded)) {
        if (member->isCentral(layer))
            member->setIsCentral(layer, false);
    }
}

void moveLinkToFront(IdeaNode *idea, int layer, LinkNode *link)
{
    if (!idea || !link || link->isReference())
        return;
    if (!idea->isLinkedTo(layer, link))
        return;
    // The link changes places with the first tree link, then steps ahead of the reference
    // links standing before it, which keep their order. Swapping it with a reference would
    // send that reference to the link's old place, which undoing the link's arrival cannot
    // give back: the repair after an undo or redo orders tree links only.
    QVector<DrawableNode *> list = idea->neighbours(layer);
    int first = -1;
    for (int i = 0; i < list.size() && first < 0; ++i) {
        LinkNode *other = LinkNode::toLinkNode(list.at(i));
        if (other && !other->isReference())
            first = i;
    }
    int at = list.indexOf(link);
    if (first >= 0 && first < at) {
        idea->swapNeighbours(layer, list.at(first)->id(), link->id());
        list.swapItemsAt(first, at);
        at = first;
    }
    for (; at > 0 && list.at(at - 1); --at)
        idea->swapNeighbours(layer, list.at(at - 1)->id(), link->id());
}

void setLastItemLink(IdeaNode *idea, int layer, LinkNode *link)
{
    if (!idea || !link)
        return;
    LinkNode *up = upLink(idea, layer);
    LinkNode *last = nullptr;
    bool found = false;
    for (DrawableNode *node : idea->neighbours(layer)) {
        LinkNode *candidate = LinkNode::toLinkNode(node);
        // The up link marks this idea in its own parent's list; it is left alone.
        if (!candidate || candidate->isReference() || candidate == up)
            continue;
        candidate->setLastDownLink(candidate == link);
        last = candidate;
        found = found || candidate == link;
    }
    if (found && last && last != link)
        idea->swapNeighbours(layer, link->id(), last->id());
    idea->announceLastDownLinkMoved(layer);
}

UIUtil::Vec2D directionToParent(const IdeaNode *idea, int layer, bool axisFromAngle)
{
    return directionToParent(idea, upLink(idea, layer), layer, axisFromAngle);
}

UIUtil::Vec2D directionToParent(const IdeaNode *idea, const LinkNode *up, int layer,
                                bool axisFromAngle)
{
    if (!idea)
        return defaultDirectionToParent(0);
    UIUtil::Vec2D v = defaultDirectionToParent(idea->subtreeLayout(layer));
    IdeaNode *parent = up ? up->fromIdea() : nullptr;
    if (!parent)
        return v;
    v = parent->position(layer) - idea->position(layer);
    const double b = up->layoutAngle();
    const int layout = parent->subtreeLayout(layer);
    if (layout == 1 || layout == 2 || layout == 9 || layout == 3 || layout == 4 || layout == 8) {
        UIUtil::Vec2D q;
        if (layout == 1 || layout == 2 || layout == 9)
            q = axisFromAngle ? UIUtil::Vec2D(std::sin(b), -std::cos(b)) : UIUtil::Vec2D(0, -1);
        else
            q = axisFromAngle ? UIUtil::Vec2D(std::cos(b), std::sin(b)) : UIUtil::Vec2D(1, 0);
        q.normalize();
        const double along = v.x * q.x + v.y * q.y;
        v = along != 0 ? q * along : q;
        if (!axisFromAngle)
            v.rotate(b);
    } else if (Global::Enums::isSimpleListLayout(layout)) {
        LinkNode *lastLink = lastDownLink(parent, layer);
        IdeaNode *last = lastLink ? lastLink->toIdea() : nullptr;
        if (last && last != idea) {
            UIUtil::Vec2D p = last->position(layer) - parent->position(layer);
            p = UIUtil::Vec2D(p.y, -p.x);
            const UIUtil::Vec2D k = last->position(layer) - idea->position(layer);
            v = p * (k.x * p.x + k.y * p.y);
        }
    }
    v.normalize();
    return v;
}

UIUtil::Vec2D defaultDirectionToParent(int layout)
{
    switch (layout) {
    case 2: return UIUtil::Vec2D(0, 1);
    case 3:
    case 9: return UIUtil::Vec2D(-1, 0);
    case 4: return UIUtil::Vec2D(1, 0);
    default: return UIUtil::Vec2D(0, -1);
    }
}

int lineStyleForSubtreeLayout(int layout)
{
    return (layout >= 1 && layout <= 4) || layout == 8 || layout == 9 ? 2 : 0;
}

} // namespace IdeaTree
} // namespace Document
} // namespace Orvan
