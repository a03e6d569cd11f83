#include "document/model/layout/LayoutKept.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DrawableNode.h"
#include "document/model/LinkNode.h"
#include "document/model/layout/LayoutSteps.h"

#include <algorithm>
#include <cstddef>

namespace Orvan {
namespace Document {

namespace {
struct LayoutKeptStore
{
    std::vector<LayoutKept> entries;
    // Every entry's children, then its shown children where some are folded.
    std::vector<IdeaNode *> children;
    std::vector<UIUtil::Vec2D> blockPlaces;
};

LayoutKeptStore &layoutKeptStore()
{
    thread_local LayoutKeptStore store;
    return store;
}
} // namespace

void LayoutKeptTable::start(int ideas)
{
    LayoutKeptStore &store = layoutKeptStore();
    store.entries.clear();
    store.children.clear();
    store.blockPlaces.clear();
    const std::size_t room = ideas > 0 ? std::size_t(ideas) : 1;
    store.entries.reserve(room);
    // Each link is the down link of one idea, so the children and the shown children take
    // twice the nodes at most; an entry reads its idea's neighbours into room past them first.
    // An idea without an entry could lead the walks back into a circle of tree links in a
    // damaged map, so the room covers that reading too, however many links the map holds.
    store.children.reserve(3 * room);
    // The blocks of the stars running keep their places until their star is arranged: a
    // place for every node (about two for each idea) covers maps that nest stars deeply;
    // deeper ones ask for more room once, which the thread then keeps.
    store.blockPlaces.reserve(room);
}

const LayoutKept *LayoutKeptTable::keep(IdeaNode *idea, int layer)
{
    LayoutKeptStore &store = layoutKeptStore();
    const NeighbourView neighbours = idea->neighbourView(layer);
    const std::size_t most = std::size_t(neighbours.rawEnd() - neighbours.rawBegin());
    // Filling past the room set aside would move the entries the ideas point to.
    if (store.entries.size() == store.entries.capacity()
        || store.children.size() + most > store.children.capacity())
        return nullptr;
    LayoutKept kept;
    kept.idea = idea;
    kept.layer = layer;
    kept.central = idea->isCentral(layer);
    kept.collapsed = idea->isCollapsed(layer);
    const std::size_t first = store.children.size();
    store.children.resize(first + most);
    // The children and the up link come from one pass over the neighbours.
    LayoutSteps::UpLink up;
    std::size_t count =
        std::size_t(LayoutSteps::readChildren(idea, layer, store.children.data() + first, &up));
    kept.upLink = up.link;
    kept.upIdea = up.idea;
    kept.upTitled = LayoutSteps::showsTitle(up.link);
    // As the link tells its layout: its idea's, on the link's layer.
    kept.upLayout = up.link ? (up.idea ? up.idea->subtreeLayout(up.link->linkLayer()) : -1) : -1;
    // The ideas are kept as a walk from the arrangement's top first meets them, so a child
    // kept already closes a circle of tree links in a damaged map: leaving it out keeps every
    // walk of the arrangement on a tree. A sound map never has such a child.
    count = std::size_t(std::remove_if(store.children.begin() + std::ptrdiff_t(first),
                                       store.children.begin() + std::ptrdiff_t(first + count),
                                       [](const IdeaNode *child) { return child->layoutKept(); })
                        - (store.children.begin() + std::ptrdiff_t(first)));
    store.children.resize(first + count);
    bool folded = false;
    for (std::size_t i = first; i < first + count && !folded; ++i)
        folded = store.children[i]->isCollapsed(layer);
    std::size_t shownFirst = first;
    std::size_t shown = count;
    if (folded) {
        if (store.children.size() + count > store.children.capacity()) {
            store.children.resize(first);
            return nullptr;
        }
        shownFirst = store.children.size();
        for (std::size_t i = first; i < first + count; ++i) {
            IdeaNode *child = store.children[i];
            if (!child->isCollapsed(layer))
                store.children.push_back(child);
        }
        shown = store.children.size() - shownFirst;
    }
    kept.children = store.children.data() + first;
    kept.childCount = int(count);
    kept.shownChildren = store.children.data() + shownFirst;
    kept.shownCount = int(shown);
    store.entries.push_back(kept);
    return &store.entries.back();
}

const std::vector<LayoutKept> &LayoutKeptTable::entries()
{
    return layoutKeptStore().entries;
}

std::vector<UIUtil::Vec2D> &LayoutKeptTable::blockPlaces()
{
    return layoutKeptStore().blockPlaces;
}

void LayoutKeptTable::noteSubtrees(int visits)
{
    std::vector<LayoutKept> &entries = layoutKeptStore().entries;
    if (visits < 0 || std::size_t(visits) != entries.size())
        return;
    // A subtree ends where the subtree of its last child ends.
    for (std::size_t i = entries.size(); i-- > 0;) {
        LayoutKept &entry = entries[i];
        entry.subtreeEnd = entries.data() + i + 1;
        if (entry.childCount == 0)
            continue;
        const LayoutKept *last = entry.children[entry.childCount - 1]->layoutKept();
        if (!last || last->layer != entry.layer || last <= &entry || !last->subtreeEnd) {
            for (LayoutKept &each : entries)
                each.subtreeEnd = nullptr;
            return;
        }
        entry.subtreeEnd = last->subtreeEnd;
    }
}

void LayoutKeptTable::clear()
{
    LayoutKeptStore &store = layoutKeptStore();
    store.entries.clear();
    store.children.clear();
    store.blockPlaces.clear();
}

} // namespace Document
} // namespace Orvan
