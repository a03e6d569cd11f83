#include "document/model/layout/RadialLayoutNode.h"

#include "document/model/layout/LayeredWalk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// A function of one value that keeps its last answer: the nodes of a ring mostly stand at
// the very same radius, so the angle a gap takes there is asked for again and again.
template <typename F>
class KeepLast
{
public:
    explicit KeepLast(F f) : m_f(f) {}
    double operator()(double x)
    {
        if (!m_known || x != m_x) {
            m_x = x;
            m_y = m_f(x);
            m_known = true;
        }
        return m_y;
    }

private:
    F m_f;
    double m_x = 0;
    double m_y = 0;
    bool m_known = false;
};

// The angle a sibling gap takes at a radius.
auto gapAngle(double gap)
{
    return KeepLast([gap](double inner) { return std::atan(gap / inner); });
}
using GapAngle = decltype(gapAngle(0));

// What the walk and the fan's measures read of a node at the radius it now stands at: noted
// as it is placed, since the radii stand still while the walk runs.
void noteWalkMeasures(RadialLayoutNode *n, GapAngle &gapAt)
{
    const double inner = n->innerRadius();
    n->walkInner = inner;
    // As halfAngle works it out.
    n->walkHalf = inner > 0 ? std::atan((n->width / 2) / inner) : 0;
    n->walkGap = inner > 0 ? gapAt(inner) : 0;
}

// Sets every node of the ring at its inner radius, noting its measures there; where the
// ring ends outward, at the farthest corner of any of its boxes.
double placeRing(const Rings &rings, size_t d, double inner, double gap)
{
    GapAngle angle = gapAngle(gap);
    double outer = inner;
    for (RadialLayoutNode *const *it = rings.ringBegin(d); it != rings.ringEnd(d); ++it) {
        RadialLayoutNode *n = *it;
        n->radius = inner + n->height / 2;
        n->walkReach = n->reach();
        noteWalkMeasures(n, angle);
        outer = std::max(outer, n->walkReach);
    }
    return outer;
}

// One ring per depth: every node of a depth starts at the ring's inner radius, and the next
// ring begins one ring gap beyond the farthest corner of any box of this one. A ring whose
// nodes need more room side by side than the sweep gives them at its radius starts further
// out. Since rings never share a band, only nodes of one depth can come near each other.
// Every angle and shift goes back to 0 for the walk, in the same sweep over the nodes.
void assignRadii(const Rings &rings, double gap, double ringGap, double sweep)
{
    RadialLayoutNode *root = rings.root();
    root->radius = 0;
    root->walkReach = root->reach();
    GapAngle angle = gapAngle(gap);
    noteWalkMeasures(root, angle);
    root->angle = 0;
    root->mod = 0;
    double outer = root->walkReach;
    for (size_t d = 1; d < rings.size(); ++d) {
        double demand = 0;
        for (RadialLayoutNode *const *it = rings.ringBegin(d); it != rings.ringEnd(d); ++it) {
            RadialLayoutNode *n = *it;
            demand += n->width + gap;
            n->angle = 0;
            n->mod = 0;
        }
        const double inner = std::max(outer + ringGap, demand / sweep);
        outer = placeRing(rings, d, inner, gap);
    }
}

// The angles at which the fan begins and ends: the edges of the nodes turned furthest each
// way, and a gap after the last, by the measures noted at their radii. The root sits inside
// its children's range and is never added.
struct FanBounds
{
    double start = 0;
    double end = 0;
    bool first = true;

    void add(const RadialLayoutNode *n)
    {
        const double from = n->angle - n->walkHalf;
        const double to = n->angle + n->walkHalf + n->walkGap;
        start = first ? from : std::min(start, from);
        end = first ? to : std::max(end, to);
        first = false;
    }
};

// Moves each ring out as far as its widest node needs to fit the angles narrowed by the
// factor f, and the gaps between nodes with it (an angle shrinks slower than the radius it is
// seen from grows). Rings keep their order and their gaps.
void narrowRings(const Rings &rings, double f, double gap, double ringGap)
{
    double outer = rings.root()->walkReach;
    // Nodes at one radius share the gap's angle, and so its tangent.
    auto tangent = KeepLast([](double angle) { return std::tan(angle); });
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
                inner = std::max(inner, gap / tangent(between));
        }
        outer = placeRing(rings, d, inner, gap);
    }
}

// The results of recent layouts of small trees, by everything a layout reads: the maps that
// nest layouts in each other hold many families alike (a few leaves of one size, facing one
// of a few ways), and each would take its passes again to come to the very same numbers.
class RadialResults
{
public:
    // Only small trees are kept: their passes cost more than a lookup, and their results
    // take little room.
    static constexpr std::size_t MostNodes = 64;

    // Notes what the layout of the prepared tree reads: its shape, the sizes the passes
    // start from, the gaps, the sweep and the facing, all bit for bit.
    void noteInputs(const std::vector<RadialLayoutNode *> &order, double gap, double ringGap,
                    double sweep, double facing, bool clockwise)
    {
        m_key.clear();
        for (double v : {gap, ringGap, sweep, facing, clockwise ? 1.0 : 0.0})
            m_key.push_back(bits(v));
        const RadialLayoutNode *root = order.front();
        for (const RadialLayoutNode *n : order) {
            m_key.push_back(std::uint64_t(n->childCount()));
            m_key.push_back(bits(n == root ? n->width : n->boxWidth));
            m_key.push_back(bits(n == root ? n->height : n->boxHeight));
        }
    }
    // Sets every node as the layout of the same inputs left it, when one was kept.
    bool restore(const std::vector<RadialLayoutNode *> &order) const
    {
        if (m_slots.empty())
            return false;
        const Slot &found = m_slots[slotFor(keyHash(m_key))];
        if (found.keyLength == 0)
            return false;
        const double *v = m_values.data() + found.valuesAt;
        for (RadialLayoutNode *n : order) {
            for (double *field : fields(n))
                *field = *v++;
        }
        // The one value of the shape that the first walk sets, children before parents.
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            RadialLayoutNode *n = *it;
            n->subtreeDepth = n->depth;
            for (int i = 0; i < n->childCount(); ++i)
                n->subtreeDepth = std::max(n->subtreeDepth, n->child(i)->subtreeDepth);
        }
        return true;
    }
    // Keeps what the layout left in the nodes under the inputs last noted.
    void keep(const std::vector<RadialLayoutNode *> &order)
    {
        // The store's room is taken once and kept: asking the heap for a key and a list of
        // values at every layout cost more than the lookups saved, where the heap was left
        // scattered by a map closed before.
        if (m_slots.empty()) {
            m_slots.assign(FirstSlotCount, Slot());
            m_keys.reserve(MostStored);
            m_values.reserve(MostStored);
        }
        // A map with more kinds of families than the store holds starts it afresh: it stays
        // within about three megabytes.
        const std::size_t values = order.size() * FieldCount;
        if (m_keys.size() + m_key.size() > MostStored || m_values.size() + values > MostStored
            || m_entries + 1 > MostEntries) {
            std::fill(m_slots.begin(), m_slots.end(), Slot());
            m_keys.clear();
            m_values.clear();
            m_entries = 0;
        }
        if (m_key.size() > MostStored || values > MostStored)
            return;
        // The slots stay under half full.
        if (2 * (m_entries + 1) > m_slots.size())
            growSlots();
        const std::uint64_t hash = keyHash(m_key);
        Slot &slot = m_slots[slotFor(hash)];
        if (slot.keyLength != 0)
            return;
        slot.hash = hash;
        slot.keyAt = std::uint32_t(m_keys.size());
        slot.keyLength = std::uint32_t(m_key.size());
        slot.valuesAt = std::uint32_t(m_values.size());
        m_keys.insert(m_keys.end(), m_key.begin(), m_key.end());
        for (RadialLayoutNode *n : order) {
            for (double *field : fields(n))
                m_values.push_back(*field);
        }
        ++m_entries;
    }

private:
    // Values held, keys and results each.
    static constexpr std::size_t MostStored = std::size_t(1) << 17;
    static constexpr std::size_t FieldCount = 12;
    // The smallest tree kept (two nodes) takes 11 key values, so the store holds at most
    // MostStored / 11 layouts.
    static constexpr std::size_t MostEntries = MostStored / 11;
    // The slots start few, so that a map with few stars clears little room, and double as
    // the store fills.
    static constexpr std::size_t FirstSlotCount = 1024;

    // Where one kept layout's key and values lie; keyLength 0 for a free slot.
    struct Slot
    {
        std::uint64_t hash = 0;
        std::uint32_t keyAt = 0;
        std::uint32_t keyLength = 0;
        std::uint32_t valuesAt = 0;
    };

    static std::uint64_t bits(double v)
    {
        std::uint64_t b = 0;
        std::memcpy(&b, &v, sizeof b);
        return b;
    }
    // Every value of a node that the passes write (the rest depends on the shape alone,
    // which prepare() sets).
    static std::array<double *, FieldCount> fields(RadialLayoutNode *n)
    {
        return {&n->angle,      &n->radius,     &n->width,       &n->height,
                &n->mod,        &n->walkInner,  &n->walkReach,   &n->walkHalf,
                &n->walkGap,    &n->walkOffset, &n->rightExtent, &n->prefixRightExtent};
    }
    static std::uint64_t keyHash(const std::vector<std::uint64_t> &key)
    {
        std::uint64_t h = 1469598103934665603ULL;
        for (std::uint64_t v : key)
            h = (h ^ v) * 1099511628211ULL;
        return h ^ (h >> 29);
    }
    // Twice the slots, each kept layout in the slot its hash leads to.
    void growSlots()
    {
        std::vector<Slot> grown(2 * m_slots.size());
        const std::size_t mask = grown.size() - 1;
        for (const Slot &slot : m_slots) {
            if (slot.keyLength == 0)
                continue;
            std::size_t i = std::size_t(slot.hash) & mask;
            while (grown[i].keyLength != 0)
                i = (i + 1) & mask;
            grown[i] = slot;
        }
        m_slots.swap(grown);
    }
    // The slot holding the key last noted, else the free slot where it belongs (the slots
    // are never full).
    std::size_t slotFor(std::uint64_t hash) const
    {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = std::size_t(hash) & mask;; i = (i + 1) & mask) {
            const Slot &slot = m_slots[i];
            if (slot.keyLength == 0)
                return i;
            if (slot.hash == hash && slot.keyLength == m_key.size()
                && std::equal(m_key.begin(), m_key.end(), m_keys.begin() + std::ptrdiff_t(slot.keyAt)))
                return i;
        }
    }

    std::vector<std::uint64_t> m_key;
    std::vector<Slot> m_slots;
    std::vector<std::uint64_t> m_keys;
    std::vector<double> m_values;
    std::size_t m_entries = 0;
};

// One layout with the nodes' measures as they are. Returns the middle of the fan, which the
// caller turns to face where the fan must point. Each step that changes every angle takes
// one sweep over the nodes, and finds the fan's bounds in the same sweep where it can.
double layoutOnce(RadialWalk &walk, const Rings &rings, double gap, double ringGap, double sweep)
{
    RadialLayoutNode *root = rings.root();
    assignRadii(rings, gap, ringGap, sweep);
    walk.firstWalk();
    // The root's angle goes to 0, the whole tree turning with it, as the shifts are handed
    // down (the root takes no shift).
    const double toZero = -(root->angle + 0.0);
    FanBounds fan;
    walk.secondWalk([&](RadialLayoutNode *n) {
        n->angle += toZero;
        if (n != root)
            fan.add(n);
    });
    // The fan then begins at 0.
    const double turn = -fan.start;
    const double used = fan.end - fan.start;
    FanBounds turned;
    if (used > sweep) {
        // Too wide for the sweep: narrowed by the factor the sweep leaves, the angles measured
        // from where the fan begins, and the rings moved out to fit.
        const double f = sweep / used;
        walk.forEachPrepared(root, [turn, f](RadialLayoutNode *n) {
            n->angle += turn;
            n->angle *= f;
        });
        narrowRings(rings, f, gap, ringGap);
        walk.forEachPrepared(root, [&](RadialLayoutNode *n) {
            if (n != root)
                turned.add(n);
        });
    } else {
        root->angle += turn;
        // The spare angle is shared between neighbouring children (and, on a full turn,
        // between the last and the first).
        const int count = root->childCount();
        const double extra = count > 0 ? (sweep - used) / count : 0;
        for (int i = 0; i < count; ++i) {
            const double by = i * extra;
            walk.forEachPrepared(root->child(i), [&](RadialLayoutNode *n) {
                n->angle += turn;
                if (i > 0)
                    n->angle += by;
                turned.add(n);
            });
        }
    }
    return (turned.start + turned.end) / 2;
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
    // The passes read nothing but the shape and the sizes: a tree alike to one laid out
    // lately ends as that one did.
    static thread_local RadialResults results;
    const bool small = walk.preorder().size() <= RadialResults::MostNodes;
    if (small) {
        results.noteInputs(walk.preorder(), gap, ringGap, sweep, facing, clockwise);
        if (results.restore(walk.preorder()))
            return;
    }
    struct KeepResults
    {
        const std::vector<RadialLayoutNode *> *order;
        ~KeepResults()
        {
            if (order)
                results.keep(*order);
        }
    } keepResults{small ? &walk.preorder() : nullptr};
    // Each node's measure at the angle the last pass left it, across and along.
    measures.assign(nodeCount, {0.0, 0.0});
    for (int pass = 0;; ++pass) {
        const double middle = layoutOnce(walk, rings, gap, ringGap, sweep);
        // The middle of the fan turns to 'facing', each node measured where it then ends.
        const auto face = [middle, facing, clockwise](RadialLayoutNode *n) {
            const double relative = n->angle - middle;
            n->angle = facing + (clockwise ? relative : -relative);
        };
        face(root);
        double change = 0;
        double shortfall = 0;
        for (size_t i = 0; i < nodeCount; ++i) {
            RadialLayoutNode *n = nodes[i];
            face(n);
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
