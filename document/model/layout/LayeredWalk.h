#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace Orvan {
namespace Util {

// Each node of the engine's tree below root, parents before children, each family in order.
template <typename NodeT, typename F>
void forEachLayoutNode(NodeT *root, F f)
{
    // The thread's stack keeps its room for the next walk; a walk begun inside f takes a
    // fresh one.
    static thread_local std::vector<NodeT *> spare;
    std::vector<NodeT *> stack = std::move(spare);
    stack.clear();
    stack.push_back(root);
    while (!stack.empty()) {
        NodeT *n = stack.back();
        stack.pop_back();
        f(n);
        for (int i = n->childCount() - 1; i >= 0; --i)
            stack.push_back(n->child(i));
    }
    spare = std::move(stack);
}

// The passes that the layered tree and the radial tree share: a node's place along its row
// (x, or an angle) is first set relative to its siblings, then each subtree is pushed clear
// of the subtrees to its left level by level, and last the pending shifts are handed down.
// Geo says what "place", the band a node covers across the rows (from y or a radius), half an
// extent and the gaps are in the engine's frame. Every walk is iterative, so a long chain of
// ideas cannot exhaust the stack.
//
// Rows are per family (the children of a tall idea lie further out than those of a short one
// at the same depth), so the nodes of one depth cover different bands. The outline of a depth
// therefore keeps its extreme edge together with the union of the bands of all its nodes: two
// nodes of different subtrees that share a band are then always held a gap apart, even when
// neither is the extreme one of its depth.
template <typename NodeT, typename Geo>
class LayeredWalk
{
public:
    LayeredWalk(NodeT *root, double siblingGap, double levelGap)
        : m_root(root), m_a(siblingGap), m_b(levelGap), m_scratch(takeScratch())
        , m_left(m_scratch->left), m_right(m_scratch->right)
    {
    }
    ~LayeredWalk() { spareScratch().push_back(std::move(m_scratch)); }
    LayeredWalk(const LayeredWalk &) = delete;
    LayeredWalk &operator=(const LayeredWalk &) = delete;

    // Depths (each node's own and the deepest below it), sibling links, first and last flags,
    // the orders the walks take; places and shifts back to 0. Returns the largest depth and
    // sizes the outline scratch for it.
    int prepare()
    {
        return prepare([](NodeT *) {});
    }
    // The same, handing each node to visit in pre-order once its parent and depth are set:
    // an engine that sets something per node from its parent's saves a walk of its own.
    template <typename F>
    int prepare(F visit)
    {
        std::vector<NodeT *> &order = m_scratch->preorder;
        order.clear();
        int deepest = 0;
        m_root->depth = 0;
        m_root->isFirst = m_root->isLast = true;
        m_root->parent = nullptr;
        m_root->previousSibling = m_root->nextSibling = m_root->leftmostSibling = nullptr;
        m_root->siblingIndex = 0;
        forEachPreOrder(m_root, [&](NodeT *n) {
            n->preorderIndex = int(order.size());
            order.push_back(n);
            Geo::place(*n) = 0;
            n->mod = 0;
            deepest = std::max(deepest, n->depth);
            n->subtreeDepth = n->depth;
            const int count = n->childCount();
            n->firstChild = count > 0 ? n->child(0) : nullptr;
            n->lastChild = count > 0 ? n->child(count - 1) : nullptr;
            for (int i = 0; i < count; ++i) {
                NodeT *c = n->child(i);
                c->parent = n;
                c->depth = n->depth + 1;
                c->siblingIndex = i;
                c->isFirst = i == 0;
                c->isLast = i == count - 1;
                c->previousSibling = i >= 1 ? n->child(i - 1) : nullptr;
                c->nextSibling = i < count - 1 ? n->child(i + 1) : nullptr;
                c->leftmostSibling = n->child(0);
            }
            visit(n);
        });
        // A subtree is a run of the pre-order: the node, then its children's subtrees. The
        // deepest depth below each node, which every pass reads, comes with it.
        for (int i = int(order.size()) - 1; i >= 0; --i) {
            NodeT *n = order[size_t(i)];
            n->preorderEnd = n->lastChild ? n->lastChild->preorderEnd : i + 1;
            if (n != m_root)
                n->parent->subtreeDepth = std::max(n->parent->subtreeDepth, n->subtreeDepth);
        }
        m_postorderNoted = false;
        const size_t levels = size_t(deepest) + 1;
        // Each outline walk sets the depths it fills before they are read.
        for (auto *v : {&m_left, &m_right}) {
            if (v->size() < levels)
                v->resize(levels);
        }
        return deepest;
    }

    // Children before their parent, each family in order. The order is noted at the first
    // walk: a layout that finds its results kept never takes one.
    void firstWalk()
    {
        if (!m_postorderNoted) {
            notePostOrder();
            m_postorderNoted = true;
        }
        for (NodeT *n : m_scratch->postorder)
            placeAmongSiblings(n);
    }

    // Pushes n's subtree clear of the subtrees of the siblings to its left.
    void apportion(NodeT *n)
    {
        const double gap = Geo::siblingGap(*n, m_a);
        double nearest = std::numeric_limits<double>::max();
        const int deepestLeft = leftOutline(n, &nearest);
        NodeT *parent = n->parent;
        if (!parent || !n->leftmostSibling)
            return;
        // Siblings whose subtrees (and all before them) end a full gap before n's left
        // outline cannot push it; only the ones after them are compared.
        const int first = firstSiblingInReach(parent, n->siblingIndex, nearest, gap);
        // A shift moves n's outline; it is walked again only when another sibling reads it.
        bool moved = false;
        for (int k = first; k < n->siblingIndex; ++k) {
            if (moved) {
                leftOutline(n);
                moved = false;
            }
            NodeT *s = parent->child(k);
            const int deepestRight = rightOutline(s, n->depth);
            const Band *left = m_left.data();
            const Band *right = m_right.data();
            double shift = 0;
            for (int i = n->depth; i <= deepestRight; ++i) {
                const Band &r = right[i];
                for (int j = n->depth; j <= deepestLeft; ++j) {
                    const Band &l = left[j];
                    const double apart = l.edge - r.edge;
                    if (gap > apart + shift && l.low < r.high + m_b && r.low < l.high + m_b)
                        shift = gap - apart;
                }
            }
            if (shift > 0) {
                Geo::place(*n) += shift;
                n->mod += shift;
                moved = true;
            }
        }
    }

    // Hands every pending shift down to the descendants, after first taking 'origin' off
    // every place: one walk where a shift of the whole tree and the hand-down took two, summed
    // in the same order.
    void secondWalkFrom(double origin)
    {
        forEachWithOffset(m_root, [origin](NodeT *n, double o) {
            Geo::place(*n) -= origin;
            Geo::place(*n) += o;
        });
    }
    // Hands every pending shift down, handing each node on to f in pre-order once its place
    // is final: an engine that next reads every node saves a walk of its own.
    template <typename F>
    void secondWalk(F f)
    {
        forEachWithOffset(m_root, [&f](NodeT *n, double o) {
            Geo::place(*n) += o;
            f(n);
        });
    }

    // Parents before children, each family in order.
    template <typename F>
    static void forEachPreOrder(NodeT *root, F f)
    {
        forEachLayoutNode(root, f);
    }

    // The prepared tree in pre-order (parents before children, each family in order).
    const std::vector<NodeT *> &preorder() const { return m_scratch->preorder; }
    // The node's subtree in pre-order, along the order prepare() noted: no stack to make,
    // for the walks a layout takes again and again over a tree that keeps its shape. f must
    // leave the tree's shape alone.
    template <typename F>
    void forEachPrepared(NodeT *n, F f) const
    {
        NodeT *const *order = m_scratch->preorder.data();
        for (int i = n->preorderIndex; i < n->preorderEnd; ++i)
            f(order[i]);
    }

private:
    // An outline at one depth: its extreme edge and the union of its nodes' bands.
    struct Band
    {
        double edge;
        double low;
        double high;
    };
    // What a walk needs beside the tree: the outlines per depth and the stack of the first
    // walk. A layout of blocks makes many small walks, so each thread keeps the scratch of
    // the walks that ended for the next ones.
    struct Scratch
    {
        std::vector<Band> left;
        std::vector<Band> right;
        std::vector<std::pair<NodeT *, int>> childStack;
        std::vector<NodeT *> preorder;
        std::vector<NodeT *> postorder;
    };
    static std::vector<std::unique_ptr<Scratch>> &spareScratch()
    {
        static thread_local std::vector<std::unique_ptr<Scratch>> spare;
        return spare;
    }
    static std::unique_ptr<Scratch> takeScratch()
    {
        std::vector<std::unique_ptr<Scratch>> &spare = spareScratch();
        if (spare.empty())
            return std::make_unique<Scratch>();
        std::unique_ptr<Scratch> scratch = std::move(spare.back());
        spare.pop_back();
        return scratch;
    }

    // Children before their parent, each family in order, as the first walk places them.
    void notePostOrder()
    {
        std::vector<NodeT *> &order = m_scratch->postorder;
        order.clear();
        std::vector<std::pair<NodeT *, int>> &stack = m_scratch->childStack;
        stack.clear();
        stack.emplace_back(m_root, 0);
        while (!stack.empty()) {
            auto &top = stack.back();
            NodeT *n = top.first;
            if (top.second < n->childCount()) {
                NodeT *c = n->child(top.second++);
                stack.emplace_back(c, 0);
                continue;
            }
            stack.pop_back();
            order.push_back(n);
        }
    }

    // Each node of n's subtree in pre-order with the shift it inherits from its ancestors
    // below n. The outlines are walked once or more per node, so the walk makes no stack: a
    // node's shift is kept in it for its children, the parent's shift plus the parent's mod,
    // the very sums a walk down the tree adds.
    template <typename F>
    void forEachWithOffset(NodeT *n, F f)
    {
        n->walkOffset = 0;
        f(n, 0.0);
        NodeT *const *order = m_scratch->preorder.data();
        for (int i = n->preorderIndex + 1; i < n->preorderEnd; ++i) {
            NodeT *m = order[i];
            m->walkOffset = m->parent->walkOffset + m->parent->mod;
            f(m, m->walkOffset);
        }
    }

    void placeAmongSiblings(NodeT *n)
    {
        const int count = n->childCount();
        const double base = n->isFirst ? 0 : Geo::siblingBase(*n->previousSibling, *n, m_a);
        if (count == 0) {
            Geo::place(*n) = n->isFirst ? 0 : base;
        } else {
            const double middle = count == 1 ? Geo::place(*n->firstChild)
                                             : (Geo::place(*n->firstChild)
                                                + Geo::place(*n->lastChild))
                    / 2;
            if (n->isFirst) {
                Geo::place(*n) = middle;
            } else {
                Geo::place(*n) = base;
                n->mod = base - middle;
            }
        }
        if (!n->isFirst)
            apportion(n);
        double reach = Geo::place(*n) + Geo::halfExtent(*n);
        for (int i = 0; i < count; ++i)
            reach = std::max(reach, n->mod + n->child(i)->rightExtent);
        n->rightExtent = reach;
        n->prefixRightExtent = n->isFirst || !n->previousSibling
            ? reach
            : std::max(reach, n->previousSibling->prefixRightExtent);
    }

    // The first sibling before 'index' that might come within the gap of 'nearest'.
    static int firstSiblingInReach(NodeT *parent, int index, double nearest, double gap)
    {
        int lo = 0;
        int hi = index;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            const double reach = parent->child(mid)->prefixRightExtent;
            // A margin for the different order in which the reach was summed.
            const double margin = 1e-9 * (1 + std::abs(nearest) + std::abs(reach));
            if (nearest - reach >= gap + margin)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }

    // The left outline of n's subtree per depth; also lowers *nearest to its leftmost edge.
    int leftOutline(NodeT *n, double *nearest = nullptr)
    {
        Band *left = m_left.data();
        for (int j = n->depth; j <= n->subtreeDepth; ++j)
            left[j] = Band{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::lowest()};
        int deepest = n->depth;
        double leftmost = std::numeric_limits<double>::max();
        forEachWithOffset(n, [&](NodeT *m, double o) {
            Band &b = left[m->depth];
            const double edge = Geo::place(*m) + o - Geo::halfExtent(*m);
            b.edge = std::min(b.edge, edge);
            leftmost = std::min(leftmost, edge);
            b.low = std::min(b.low, Geo::bandLow(*m));
            b.high = std::max(b.high, Geo::bandHigh(*m));
            deepest = std::max(deepest, m->depth);
        });
        if (nearest)
            *nearest = std::min(*nearest, leftmost);
        return deepest;
    }

    int rightOutline(NodeT *s, int fromDepth)
    {
        Band *right = m_right.data();
        for (int i = fromDepth; i <= s->subtreeDepth; ++i)
            right[i] = Band{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::lowest()};
        int deepest = fromDepth;
        forEachWithOffset(s, [&](NodeT *m, double o) {
            Band &b = right[m->depth];
            b.edge = std::max(b.edge, Geo::place(*m) + o + Geo::halfExtent(*m));
            b.low = std::min(b.low, Geo::bandLow(*m));
            b.high = std::max(b.high, Geo::bandHigh(*m));
            deepest = std::max(deepest, m->depth);
        });
        return deepest;
    }

    NodeT *m_root;
    double m_a;
    double m_b;
    std::unique_ptr<Scratch> m_scratch;
    std::vector<Band> &m_left;
    std::vector<Band> &m_right;
    bool m_postorderNoted = false;
};

} // namespace Util
} // namespace Orvan
