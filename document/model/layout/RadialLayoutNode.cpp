#include "document/model/layout/RadialLayoutNode.h"

#include "document/model/layout/LayeredWalk.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Orvan {
namespace Util {

namespace {
const double RadialPi = 3.1415926535;

struct RadialFrame
{
    static double &place(RadialLayoutNode &n) { return n.angle; }
    static double level(const RadialLayoutNode &n) { return n.radius; }
    static double halfExtent(const RadialLayoutNode &n) { return n.halfAngle(); }
    static double siblingGap(const RadialLayoutNode &n, double a) { return std::atan(a / n.radius); }
    static double siblingBase(const RadialLayoutNode &previous, const RadialLayoutNode &n,
                              double a)
    {
        const double r = n.radius;
        return previous.angle + std::atan(((previous.width + n.width) / 2) / r) + std::atan(a / r);
    }
};

using RadialWalk = LayeredWalk<RadialLayoutNode, RadialFrame>;

// Rings are per parent: a node's children start one ring gap beyond the node's own band.
void assignRadii(RadialLayoutNode *root, double ringGap)
{
    root->radius = 0;
    std::vector<std::pair<RadialLayoutNode *, double>> stack{{root, 0.0}};
    while (!stack.empty()) {
        const auto entry = stack.back();
        stack.pop_back();
        RadialLayoutNode *n = entry.first;
        const double band = n == root ? std::max(n->width, n->height) / 2 : n->height;
        const double next = band + ringGap + entry.second;
        for (int i = n->childCount() - 1; i >= 0; --i) {
            RadialLayoutNode *c = n->child(i);
            c->radius = next + c->height / 2;
            stack.emplace_back(c, next);
        }
    }
}

void turnSubtree(RadialLayoutNode *node, double by)
{
    RadialWalk::forEachPreOrder(node, [by](RadialLayoutNode *n) { n->angle += by; });
}

double snappedToZero(double angle)
{
    return angle > -0.001 && angle < 0.001 ? 0 : angle;
}

// The nodes at the two ends of the fan. The root sits inside its children's range, so it
// is left out: with it a single line of descendants (all at angle 0) would count as no fan
// and stay pointing up, toward a non-central idea's parent.
void fanEnds(RadialLayoutNode *root, RadialLayoutNode *&first, RadialLayoutNode *&last)
{
    first = last = nullptr;
    RadialWalk::forEachPreOrder(root, [&](RadialLayoutNode *n) {
        if (n == root && root->childCount() > 0)
            return;
        if (!first || n->angle < first->angle)
            first = n;
        if (!last || n->angle > last->angle)
            last = n;
    });
}

void fanBounds(const RadialLayoutNode *first, const RadialLayoutNode *last, double gap,
               double &start, double &end)
{
    start = snappedToZero(first->angle - first->halfAngle());
    end = snappedToZero(last->angle + last->halfAngle() + std::atan(gap / last->radius));
}

void fitToSweep(RadialLayoutNode *root, double gap, double sweep)
{
    RadialLayoutNode *first = nullptr;
    RadialLayoutNode *last = nullptr;
    fanEnds(root, first, last);
    if (!first || !last || (first == last && first == root))
        return;
    double start = 0;
    double end = 0;
    fanBounds(first, last, gap, start, end);
    turnSubtree(root, -start);
    if (end == start)
        return;
    const double used = end - start;
    if (sweep > used) {
        // The spare angle is shared between neighbouring children (and, on a full turn,
        // between the last and the first).
        const double extra = (sweep - used) / root->childCount();
        for (int i = 1; i < root->childCount(); ++i)
            turnSubtree(root->child(i), i * extra);
    } else {
        const double f = sweep / used;
        RadialWalk::forEachPreOrder(root, [f](RadialLayoutNode *n) {
            n->angle *= f;
            if (f < 1)
                n->radius /= f;
        });
    }
    fanBounds(first, last, gap, start, end);
    turnSubtree(root, RadialPi - (start + end) / 2);
}
} // namespace

RadialLayoutNode::RadialLayoutNode(Document::IdeaNode *idea, double width, double height)
    : LayoutNodeLinks(idea, width, height)
{
}

RadialLayoutNode::~RadialLayoutNode() = default;

double RadialLayoutNode::halfAngle() const
{
    return radius > width / 2 ? std::asin((width / 2) / radius) : 0;
}

void layoutRadial(RadialLayoutNode *root, double gap, double ringGap, double sweep)
{
    if (!root)
        return;
    RadialWalk walk(root, gap, ringGap);
    if (walk.prepare() == 0)
        return;
    assignRadii(root, ringGap);
    walk.firstWalk();
    walk.secondWalk();
    turnSubtree(root, -root->angle);
    fitToSweep(root, gap, sweep);
}

} // namespace Util
} // namespace Orvan
