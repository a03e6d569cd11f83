#include "document/model/IdeaTree.h"

#include "core/Enums.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"

#include <cmath>

namespace Orvan {
namespace Document {
namespace IdeaTree {

namespace {
LinkNode *linkAt(const IdeaNode *idea, int layer, int i)
{
    return LinkNode::toLinkNode(idea->neighbour(layer, i));
}

// Visits every idea reachable over links other than the excluded one, each idea once.
template <typename Visit>
void walkOverLinks(const IdeaNode *idea, int layer, const LinkNode *excluded,
                   QSet<const IdeaNode *> &seen, bool skipReferences, Visit &visit)
{
    if (!idea || seen.contains(idea))
        return;
    seen.insert(idea);
    if (!visit(idea))
        return;
    const int n = idea->noOfNeighbours(layer);
    for (int i = 0; i < n; ++i) {
        LinkNode *link = linkAt(idea, layer, i);
        if (!link || link == excluded || (skipReferences && link->isReference()))
            continue;
        for (int end = 0; end < 2; ++end) {
            IdeaNode *far = IdeaNode::castFromNode(link->neighbour(layer, end));
            if (far && far != idea)
                walkOverLinks(far, layer, excluded, seen, skipReferences, visit);
        }
    }
}
} // namespace

LinkNode *upLink(const IdeaNode *idea, int layer)
{
    if (!idea || idea->isCentral(layer))
        return nullptr;
    const int n = idea->noOfNeighbours(layer);
    for (int i = 0; i < n; ++i) {
        LinkNode *link = linkAt(idea, layer, i);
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
    const int n = idea->noOfNeighbours(layer);
    for (int i = 0; i < n; ++i) {
        if (LinkNode *link = linkAt(idea, layer, i))
            return link;
    }
    return nullptr;
}

QList<LinkNode *> treeLinks(const IdeaNode *idea, int layer)
{
    QList<LinkNode *> links;
    if (!idea)
        return links;
    const int n = idea->noOfNeighbours(layer);
    for (int i = 0; i < n; ++i) {
        LinkNode *link = linkAt(idea, layer, i);
        if (link && !link->isReference())
            links.append(link);
    }
    return links;
}

LinkNode *firstDownLink(const IdeaNode *idea, int layer)
{
    const QList<LinkNode *> links = treeLinks(idea, layer);
    const int index = idea && idea->isCentral(layer) ? 0 : 1;
    return index < links.size() ? links.at(index) : nullptr;
}

LinkNode *lastDownLink(const IdeaNode *idea, int layer)
{
    if (!idea)
        return nullptr;
    const bool central = idea->isCentral(layer);
    const int n = idea->noOfNeighbours(layer);
    if (n <= (central ? 0 : 1))
        return nullptr;
    for (int i = n - 1; i >= (central ? 0 : 1); --i) {
        LinkNode *link = linkAt(idea, layer, i);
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

LinkNode *nextLink(const IdeaNode *idea, int layer, const LinkNode *link, bool skipReferences)
{
    if (!idea || !link)
        return nullptr;
    const int n = idea->noOfNeighbours(layer);
    int i = 0;
    while (i < n && idea->neighbour(layer, i) != link)
        ++i;
    for (++i; i < n; ++i) {
        DrawableNode *next = idea->neighbour(layer, i);
        if (!next)
            continue;
        LinkNode *candidate = LinkNode::toLinkNode(next);
        if (!candidate)
            return nullptr;
        if ((skipReferences && candidate->isReference()) || !candidate->isVisible(layer))
            continue;
        return candidate;
    }
    return nullptr;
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

QList<IdeaNode *> subtreeIdeas(const IdeaNode *idea, int layer, bool nextLevelOnly)
{
    QList<IdeaNode *> ideas;
    QSet<const IdeaNode *> seen;
    const int childLevel = idea ? idea->level(layer) + 1 : 0;
    for (const IdeaNode *current = idea; current && !seen.contains(current);
         current = stepInOutlineOrder(current, layer, idea)) {
        seen.insert(current);
        if (current == idea || !nextLevelOnly || current->level(layer) == childLevel)
            ideas.append(const_cast<IdeaNode *>(current));
    }
    if (nextLevelOnly && !ideas.isEmpty())
        ideas.removeFirst();
    return ideas;
}

int subtreeIdeaCount(const IdeaNode *idea, int layer)
{
    int count = 0;
    QSet<const IdeaNode *> seen;
    for (const IdeaNode *current = idea; current && !seen.contains(current);
         current = stepInOutlineOrder(current, layer, idea)) {
        seen.insert(current);
        ++count;
    }
    return count;
}

bool isConnectedTo(const IdeaNode *idea, int layer, const IdeaNode *other,
                   const LinkNode *excluded)
{
    if (!idea || !other)
        return false;
    bool found = false;
    bool first = true;
    auto visit = [&](const IdeaNode *node) {
        // An idea counts as connected to itself only through one of its links.
        if (node == other && !(first && node == idea))
            found = true;
        first = false;
        return !found;
    };
    QSet<const IdeaNode *> seen;
    walkOverLinks(idea, layer, excluded, seen, true, visit);
    if (found || idea != other)
        return found;
    return !treeLinks(idea, layer).isEmpty();
}

int connectedIdeaCount(const IdeaNode *idea, int layer, const LinkNode *excluded)
{
    int count = 0;
    auto visit = [&](const IdeaNode *) {
        ++count;
        return true;
    };
    QSet<const IdeaNode *> seen;
    walkOverLinks(idea, layer, excluded, seen, false, visit);
    return count;
}

IdeaNode *findCentralIdeaOverLinks(const IdeaNode *idea, int layer, const LinkNode *excluded)
{
    const IdeaNode *central = nullptr;
    auto visit = [&](const IdeaNode *node) {
        if (node->isCentral(layer))
            central = node;
        return central == nullptr;
    };
    QSet<const IdeaNode *> seen;
    walkOverLinks(idea, layer, excluded, seen, false, visit);
    return const_cast<IdeaNode *>(central);
}

IdeaNode *findCentralIdeaInTree(const IdeaNode *idea, int layer)
{
    const IdeaNode *central = nullptr;
    auto visit = [&](const IdeaNode *node) {
        if (node->isCentral(layer))
            central = node;
        return central == nullptr;
    };
    QSet<const IdeaNode *> seen;
    walkOverLinks(idea, layer, nullptr, seen, true, visit);
    return const_cast<IdeaNode *>(central);
}

void clearCentralOverLinks(IdeaNode *idea, int layer, const LinkNode *excluded)
{
    QList<IdeaNode *> centrals;
    auto visit = [&](const IdeaNode *node) {
        if (node->isCentral(layer))
            centrals.append(const_cast<IdeaNode *>(node));
        return true;
    };
    QSet<const IdeaNode *> seen;
    walkOverLinks(idea, layer, excluded, seen, false, visit);
    for (IdeaNode *central : qAsConst(centrals))
        central->setIsCentral(layer, false);
}

void moveLinkToFront(IdeaNode *idea, int layer, LinkNode *link)
{
    if (!idea || !link || link->isReference())
        return;
    DrawableNode *front = idea->neighbour(layer, 0);
    if (front && front != link && idea->isLinkedTo(layer, link))
        idea->swapNeighbours(layer, front->id(), link->id());
}

void setLastItemLink(IdeaNode *idea, int layer, LinkNode *link)
{
    if (!idea || !link)
        return;
    LinkNode *up = upLink(idea, layer);
    LinkNode *last = nullptr;
    bool found = false;
    const int n = idea->noOfNeighbours(layer);
    for (int i = 0; i < n; ++i) {
        LinkNode *candidate = linkAt(idea, layer, i);
        // The up link marks this idea in its own parent's list; it is left alone.
        if (!candidate || candidate->isReference() || candidate == up)
            continue;
        candidate->setLastDownLink(candidate == link);
        last = candidate;
        found = found || candidate == link;
    }
    if (found && last && last != link)
        idea->swapNeighbours(layer, link->id(), last->id());
    emit idea->lastDownLinkNodeMoved(idea->id(), layer);
}

UIUtil::Vec2D directionToParent(const IdeaNode *idea, int layer, bool axisFromAngle)
{
    UIUtil::Vec2D v(0, -1);
    if (!idea)
        return v;
    switch (idea->subtreeLayout(layer)) {
    case 2: v = UIUtil::Vec2D(0, 1); break;
    case 3:
    case 9: v = UIUtil::Vec2D(-1, 0); break;
    case 4: v = UIUtil::Vec2D(1, 0); break;
    default: break;
    }
    LinkNode *up = upLink(idea, layer);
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

int lineStyleForSubtreeLayout(int layout)
{
    return (layout >= 1 && layout <= 4) || layout == 8 || layout == 9 ? 2 : 0;
}

} // namespace IdeaTree
} // namespace Document
} // namespace Orvan
