#pragma once

#include "core/Vec2D.h"
#include "document/model/layout/LayoutNodePool.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Orvan {
namespace Document {
class IdeaNode;
}

namespace Util {

// What the layered-tree and the radial engine nodes share: the idea a node stands for (none
// for a row of link titles), its extent in the engine's frame, its place among its siblings
// and the children it owns. NodeT is the engine's own node class.
template <typename NodeT>
class LayoutNodeLinks
{
public:
    LayoutNodeLinks(Document::IdeaNode *idea, double width, double height)
        : idea(idea), width(width), height(height)
    {
    }
    LayoutNodeLinks(const LayoutNodeLinks &) = delete;
    LayoutNodeLinks &operator=(const LayoutNodeLinks &) = delete;

    static void *operator new(std::size_t size)
    {
        static_assert(alignof(NodeT) <= LayoutNodePool::Alignment, "the pool aligns less");
        return LayoutNodePool::take(size);
    }
    static void operator delete(void *place, std::size_t size) noexcept
    {
        LayoutNodePool::give(place, size);
    }

    // Child i, or null when i is out of range.
    NodeT *child(int i) const
    {
        return i >= 0 && i < int(children.size()) ? children[size_t(i)].get() : nullptr;
    }
    int childCount() const { return int(children.size()); }
    // A new last child; a title row's node has no idea. A block child carries its offset.
    NodeT *addChild(Document::IdeaNode *idea, double width, double height)
    {
        return appendChild(std::make_unique<NodeT>(idea, width, height));
    }
    NodeT *addBlockChild(Document::IdeaNode *idea, double width, double height,
                         const UIUtil::Vec2D &offset)
    {
        NodeT *node = addChild(idea, width, height);
        node->offset = offset;
        node->isBlock = true;
        return node;
    }
    // Room for a family told in advance: growing the list child by child asked the heap
    // three times for a family of four.
    void reserveChildren(int count) { children.reserve(count > 0 ? std::size_t(count) : 0); }

    // Ordered so that the fields pack without holes: a node is made per idea, and the
    // fresh memory of a large arrangement costs more than laying it out.
    Document::IdeaNode *idea = nullptr;
    NodeT *parent = nullptr;
    NodeT *nextSibling = nullptr;
    NodeT *previousSibling = nullptr;
    NodeT *leftmostSibling = nullptr;
    NodeT *firstChild = nullptr;
    NodeT *lastChild = nullptr;
    std::vector<std::unique_ptr<NodeT>> children;
    // The shift still to be added to every descendant.
    double mod = 0;
    double width = 0;
    double height = 0;
    // For a block of another layout: from the block's idea to the block's centre.
    UIUtil::Vec2D offset;

    // Book-keeping of a layout run: the node's index among its siblings, the deepest depth
    // of its subtree, and how far right its subtree (and that of every sibling before it)
    // reaches in its parent's frame, so that far siblings need not be compared.
    double rightExtent = 0;
    double prefixRightExtent = 0;
    // The shift a walk over a subtree hands this node's children (see LayeredWalk).
    double walkOffset = 0;
    int depth = 0;
    int siblingIndex = 0;
    // Where the node and the end of its subtree stand in the walk's pre-order.
    int preorderIndex = 0;
    int preorderEnd = 0;
    int subtreeDepth = 0;
    bool isFirst = true;
    bool isLast = true;
    // The node stands for a block of another layout, arranged on its own and moved whole.
    bool isBlock = false;

protected:
    // Releases the subtree one node at a time: a long chain must not recurse.
    ~LayoutNodeLinks()
    {
        std::vector<std::unique_ptr<NodeT>> pending = std::move(children);
        while (!pending.empty()) {
            std::unique_ptr<NodeT> node = std::move(pending.back());
            pending.pop_back();
            for (auto &c : node->children)
                pending.push_back(std::move(c));
            node->children.clear();
        }
    }

    NodeT *appendChild(std::unique_ptr<NodeT> node)
    {
        node->parent = static_cast<NodeT *>(this);
        children.push_back(std::move(node));
        return children.back().get();
    }
};

} // namespace Util
} // namespace Orvan
