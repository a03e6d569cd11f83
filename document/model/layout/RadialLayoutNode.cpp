#include "document/model/layout/RadialLayoutNode.h"

#include "document/model/layout/LayeredWalk.h"

#include <algorithm>
#include <cmath>
#include <math.h>
#include <utility>
#include <vector>

namespace Orvan {
namespace Util {

namespace {
// Passes in which every node takes the measure of the angle it last ended at, until the
// measures settle; after them a node's measure only grows, and after RadialSettlePasses a
// node that still lacks room is measured as large as its box is seen from any side.
const int RadialFreePasses = 24;
const int RadialSettlePasses = 32;
// Measures that change less than this from one pass to the next have settled: the layout
// then depends smoothly on the sizes it is given, so that sizes read back from a file a
// rounding apart give the same map.
const double RadialSettled = 1e-7;

// What the walk reads of a node, worked out once per layout (noteWalkMeasures) since the
// radii stand still while it runs.
struct RadialFrame
{
    static double &place(RadialLayoutNode &n) { return n.angle; }
    static double bandLow(const RadialLayoutNode &n) { return n.walkInner; }
    static double bandHigh(const RadialLayoutNode &n) { return n.walkReach; }
    static double halfExtent(const RadialLayoutNode &n) { return n.walkHalf; }
    static double siblingGap(const RadialLayoutNode &n, double) { return n.walkGap; }
    // The gap angle is the one noted for the sibling nearer the arranged idea: the walk's
    // gap is the one the measures were noted with.
    static double siblingBase(const RadialLayoutNode &previous, const RadialLayoutNode &n,
                              double)
    {
        const double nearer = n.walkInner < previous.walkInner ? n.walkGap : previous.walkGap;
        return previous.angle + previous.walkHalf + n.walkHalf + nearer;
    }
};

using RadialWalk = LayeredWalk<RadialLayoutNode, RadialFrame>;

// The nodes of each depth in pre-order, one ring after the other in one list: the rings of
// every depth but the root's are then the list of all nodes the passes measure.
class Rings
{
public:
    // Reads the order and depths prepare() set.
    void collect(const RadialWalk &walk, int deepest)
    {
        const std::vector<RadialLayoutNode *> &order = walk.preorder();
        m_start.assign(size_t(deepest) + 2, 0);
        for (const RadialLayoutNode *n : order)
            ++m_start[size_t(n->depth) + 1];
        for (size_t d = 1; d < m_start.size(); ++d)
            m_start[d] += m_start[d - 1];
        m_nodes.resize(m_start.back());
        m_fill.assign(m_start.begin(), m_start.end() - 1);
        for (RadialLayoutNode *n : order)
            m_nodes[m_fill[size_t(n->depth)]++] = n;
    }
    size_t size() const { return m_start.size() - 1; }
    RadialLayoutNode *root() const { return m_nodes.front(); }
    // The nodes of depth d.
    const RadialLayoutNode *const *begin(size_t d) const { return m_nodes.data() + m_start[d]; }
    const RadialLayoutNode *const *end(size_t d) const { return m_nodes.data() + m_start[d + 1]; }
    RadialLayoutNode *const *ringBegin(size_t d) const { return m_nodes.data() + m_start[d]; }
    RadialLayoutNode *const *ringEnd(size_t d) const { return m_nodes.data() + m_start[d + 1]; }
    // Every node but the root.
    RadialLayoutNode *const *outerBegin() const { return ringBegin(std::min<size_t>(1, size())); }
    RadialLayoutNode *const *outerEnd() const { return m_nodes.data() + m_nodes.size(); }
    size_t outerCount() const { return size_t(outerEnd() - outerBegin()); }

private:
    std::vector<RadialLayoutNode *> m_nodes;
    std::vector<size_t> m_start;
    std::vector<size_t> m_fill;
};

// Sets every node of the ring at its inner radius; where the ring ends outward, at the
// farthest corner of any of its boxes. Each node notes its reach for the walk.
double placeRing(const Rings &rings, size_t d, double inner)
{
    double outer = inner;
    for (RadialLayoutNode *const *it = rings.ringBegin(d); it != rings.ringEnd(d); ++it) {
        RadialLayoutNode *n = *it;
        n->radius = inner + n->height / 2;
        n->walkReach = n->reach();
        outer = std::max(outer, n->walkReach);
    }
    return outer;
}

// One ring per depth: every node of a depth starts at the ring's inner radius, and the next
// ring begins one ring gap beyond the farthest corner of any box of this one. A ring whose
// nodes need more room side by side than the sweep gives them at its radius starts further
// out. Since rings never share a band, only nodes of one depth can come near each other.
void assignRadii(const Rings &rings, double gap, double ringGap, double sweep)
{
    RadialLayoutNode *root = rings.root();
    root->radius = 0;
    root->walkReach = root->reach();
    double outer = root->walkReach;
    for (size_t d = 1; d < rings.size(); ++d) {
        double demand = 0;
        for (const RadialLayoutNode *const *n = rings.begin(d); n != rings.end(d); ++n)
            demand += (*n)->width + gap;
        const double inner = std::max(outer + ringGap, demand / sweep);
        outer = placeRing(rings, d, inner);
    }
}

// What the walk and the fan's measures read of each node at the radii it now stands at; the
// reach was noted as the rings were placed. Before a pass's walk (restart), every angle and
// shift also goes back to 0, in the same sweep over the nodes.
void noteWalkMeasures(const RadialWalk &walk, RadialLayoutNode *root, double gap, bool restart)
{
    walk.forEachPrepared(root, [gap, restart](RadialLayoutNode *n) {
        const double inner = n->innerRadius();
        n->walkInner = inner;
        // As halfAngle works it out, and the angle a sibling gap takes at that radius.
        n->walkHalf = inner > 0 ? std::atan((n->width / 2) / inner) : 0;
        n->walkGap = inner > 0 ? std::atan(gap / inner) : 0;
        if (restart) {
            n->angle = 0;
            n->mod = 0;
        }
    });
}

void turnSubtree(const RadialWalk &walk, RadialLayoutNode *node, double by)
{
    walk.forEachPrepared(node, [by](RadialLayoutNode *n) { n->angle += by; });
}

// The angles at which the fan begins and ends: the edges of the nodes turned furthest each
// way, and a gap after the last. The root sits inside its children's range and is left out.
// The nodes' measures are those noted at their radii. With 'turn' the whole tree is first
// turned by it, in the same sweep.
void fanBounds(const RadialWalk &walk, RadialLayoutNode *root, double &start, double &end,
               const double *turn = nullptr)
{
    start = 0;
    end = 0;
    bool first = true;
    walk.forEachPrepared(root, [&](RadialLayoutNode *n) {
        if (turn)
            n->angle += *turn;
        if (n == root)
            return;
        const double from = n->angle - n->walkHalf;
        const double to = n->angle + n->walkHalf + n->walkGap;
        start = first ? from : std::min(start, from);
        end = first ? to : std::max(end, to);
        first = false;
    });
}

// Narrows a fan too wide for the sweep by the factor f, the angles measured from where the
// fan begins, and moves each ring out as far as its widest node needs to fit the narrower
// angles that remain to it, and the gaps between nodes with it (an angle shrinks slower
// than the radius it is seen from grows). Rings keep their order and their gaps.
void narrowFan(const RadialWalk &walk, const Rings &rings, double f, double gap, double ringGap)
{
    RadialLayoutNode *root = rings.root();
    walk.forEachPrepared(root, [f](RadialLayoutNode *n) { n->angle *= f; });
    double outer = root->walkReach;
    for (size_t d = 1; d < rings.size(); ++d) {
        double inner = outer + ringGap;
        // A ring's nodes stand where they stood until the ring is placed again: their noted
        // measures hold.
        for (const RadialLayoutNode *const *it = rings.begin(d); it != rings.end(d); ++it) {
            const RadialLayoutNode *n = *it;
            inner = std::max(inner, n->walkInner);
            const double half = n->walkHalf * f;
            if (half > 0)
                inner = std::max(inner, (n->width / 2) / std::tan(half));
            const double between = n->walkGap * f;
            if (between > 0)
                inner = std::max(inner, gap / std::tan(between));
        }
        outer = placeRing(rings, d, inner);
    }
}

// One layout with the nodes' measures as they are, ending with the middle of the fan at
// 'facing'.
void layoutOnce(RadialWalk &walk, const Rings &rings, double gap, double ringGap, double sweep,
                double facing, bool clockwise)
{
    RadialLayoutNode *root = rings.root();
    assignRadii(rings, gap, ringGap, sweep);
    noteWalkMeasures(walk, root, gap, true);
    walk.firstWalk();
    walk.secondWalk();
    // The root's angle goes to 0, the whole tree turning with it.
    double start = 0;
    double end = 0;
    const double toZero = -root->angle;
    fanBounds(walk, root, start, end, &toZero);
    turnSubtree(walk, root, -start);
    const double used = end - start;
    if (used > sweep) {
        narrowFan(walk, rings, sweep / used, gap, ringGap);
        noteWalkMeasures(walk, root, gap, false);
    } else if (root->childCount() > 0) {
        // The spare angle is shared between neighbouring children (and, on a full turn,
        // between the last and the first).
        const double extra = (sweep - used) / root->childCount();
        for (int i = 1; i < root->childCount(); ++i)
            turnSubtree(walk, root->child(i), i * extra);
    }
    fanBounds(walk, root, start, end);
    const double middle = (start + end) / 2;
    walk.forEachPrepared(root, [&](RadialLayoutNode *n) {
        const double relative = n->angle - middle;
        n->angle = facing + (clockwise ? relative : -relative);
    });
}
} // namespace

RadialLayoutNode::RadialLayoutNode(Document::IdeaNode *idea, double width, double height)
    : LayoutNodeLinks(idea, width, height)
    , boxWidth(width)
    , boxHeight(height)
{
}

RadialLayoutNode::~RadialLayoutNode() = default;

double RadialLayoutNode::innerRadius() const
{
    return radius > 0 ? radius - height / 2 : 0;
}

double RadialLayoutNode::reach() const
{
    if (radius <= 0)
        return std::hypot(width, height) / 2;
    return std::hypot(radius + height / 2, width / 2);
}

double RadialLayoutNode::halfAngle() const
{
    const double inner = innerRadius();
    return inner > 0 ? std::atan((width / 2) / inner) : 0;
}

void RadialLayoutNode::measureAt(double at, double &across, double &along) const
{
    double sine = 0;
    double cosine = 0;
#ifdef __GLIBC__
    // One reduction of the angle for both; glibc gives the very values sin and cos give.
    ::sincos(at, &sine, &cosine);
#else
    sine = std::sin(at);
    cosine = std::cos(at);
#endif
    const double c = std::abs(cosine);
    const double s = std::abs(sine);
    across = boxWidth * c + boxHeight * s;
    along = boxWidth * s + boxHeight * c;
}

void layoutRadial(RadialLayoutNode *root, double gap, double ringGap, double sweep, double facing,
                  bool clockwise)
{
    if (!root)
        return;
    RadialWalk walk(root, gap, ringGap);
    const int deepest = walk.prepare();
    if (deepest == 0)
        return;
    // The thread keeps the lists' room for the next layout: blocks make many small ones.
    static thread_local Rings spareRings;
    static thread_local std::vector<std::pair<double, double>> spareMeasures;
    Rings rings = std::move(spareRings);
    std::vector<std::pair<double, double>> measures = std::move(spareMeasures);
    struct Keep
    {
        Rings &rings;
        std::vector<std::pair<double, double>> &measures;
        ~Keep()
        {
            spareRings = std::move(rings);
            spareMeasures = std::move(measures);
        }
    } keep{rings, measures};
    rings.collect(walk, deepest);
    RadialLayoutNode *const *nodes = rings.outerBegin();
    const size_t nodeCount = rings.outerCount();
    // Boxes count to a 1024th of a unit: the layout settles where its passes lead, so sizes
    // that differ by a rounding (as read back from a file) must look alike to it.
    const auto grid = [](double v) { return std::round(v * 1024) / 1024; };
    root->width = grid(root->width);
    root->height = grid(root->height);
    // Every node starts measured as seen from straight above.
    for (size_t i = 0; i < nodeCount; ++i) {
        RadialLayoutNode *n = nodes[i];
        n->boxWidth = grid(n->boxWidth);
        n->boxHeight = grid(n->boxHeight);
        n->width = n->boxWidth;
        n->height = n->boxHeight;
    }
    // Each node's measure at the angle the last pass left it, across and along.
    measures.assign(nodeCount, {0.0, 0.0});
    for (int pass = 0;; ++pass) {
        layoutOnce(walk, rings, gap, ringGap, sweep, facing, clockwise);
        double change = 0;
        double shortfall = 0;
        for (size_t i = 0; i < nodeCount; ++i) {
            const RadialLayoutNode *n = nodes[i];
            double &across = measures[i].first;
            double &along = measures[i].second;
            n->measureAt(n->angle, across, along);
            const double scale = 1 + n->boxWidth + n->boxHeight;
            change = std::max({change, std::abs(across - n->width) / scale, std::abs(along - n->height) / scale});
            shortfall = std::max({shortfall, (across - n->width) / scale, (along - n->height) / scale});
        }
        if (change <= RadialSettled || (pass >= RadialFreePasses && shortfall <= RadialSettled))
            return;
        for (size_t i = 0; i < nodeCount; ++i) {
            RadialLayoutNode *n = nodes[i];
            const double across = measures[i].first;
            const double along = measures[i].second;
            const double scale = 1 + n->boxWidth + n->boxHeight;
            if (pass < RadialFreePasses) {
                n->width = across;
                n->height = along;
            } else if (pass >= RadialSettlePasses
                       && std::max(across - n->width, along - n->height) / scale > RadialSettled) {
                // Seen from any side the box is no larger than its diagonal.
                n->width = n->height = std::hypot(n->boxWidth, n->boxHeight);
            } else {
                n->width = std::max(n->width, across);
                n->height = std::max(n->height, along);
            }
        }
    }
}

} // namespace Util
} // namespace Orvan
