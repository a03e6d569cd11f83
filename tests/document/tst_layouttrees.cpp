/*
 * Checks where the tree and radial layout engines put their nodes, and that the node pool hands
 * out room that doesn't overlap. The tree engine is held against positions worked out by hand and
 * against a slow recursive reference: a random reference tree is grown, mirrored into engine
 * nodes, laid out by both and compared node by node. The radial engine is held to geometric rules,
 * such as boxes that don't meet and fans that keep within their sweep, and to results that agree
 * bit for bit whatever the thread laid out before. Random trees come from fixed seeds, so a
 * failing round repeats.
 */
#include "document/model/layout/LayoutNodePool.h"
#include "document/model/layout/RadialLayoutNode.h"
#include "document/model/layout/TreeLayoutNode.h"
#include "tests/support/LazyVerify.h"
#include "tests/support/TestRegistry.h"

#include <QPointF>
#include <QRandomGenerator>
#include <QRectF>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

using Orvan::Util::RadialLayoutNode;
using Orvan::Util::TreeLayoutNode;

namespace LayoutTreesTest {

// Cut after ten decimals, about 9e-11 short of the true value, so angle checks against it need an
// allowance; the tightest below is 1e-9.
const double Pi = 3.1415926535;

// A straight transcription of the layered-tree rules, recursive, with one set of outline
// vectors per node and every left sibling compared: the tree engine must agree with it.
// The outline of a depth keeps its extreme edge and the band (from the top of the highest to
// the bottom of the lowest node) that all its nodes cover.
struct RefNode
{
    double width = 0;
    double height = 0;
    // Until refSecondWalk has run, this is the centre relative to the node's own subtree frame;
    // the mod of each ancestor is still to be added.
    double place = 0; // x
    double level = 0; // y
    // What the whole subtree below this node, but not the node itself, still has to move by.
    // Keeping it here saves walking the subtree at each shift.
    double mod = 0;
    int depth = 0;
    int index = 0;
    // Not owning, and null until refPrepare sets it, as growRandom links downwards only.
    RefNode *parent = nullptr;
    std::vector<std::unique_ptr<RefNode>> kids;
    // Left edge with the top and bottom of its band, then right edge with the same. Each is
    // indexed by depth from the root, not from the owner.
    std::vector<double> le, llo, lhi, re, rlo, rhi;

    bool first() const { return !parent || index == 0; }
};

// Spacing of the reference layout: a is the room between neighbours, b the room between a parent's
// bottom and its children's tops.
struct RefRules
{
    double a = 0;
    double b = 0;

    double half(const RefNode &m) const { return m.width / 2; }
    double gap(const RefNode &) const { return a; }
    // The centre that leaves exactly a between the facing edges. With p at 0, widths 100 and 60
    // and a = 10, n goes to 0 + 80 + 10 = 90.
    double base(const RefNode &p, const RefNode &n) const { return p.place + (p.width + n.width) / 2 + a; }
};

// Fills in what growRandom leaves open (parent, index, depth) and gives each outline one slot per
// depth of the whole tree. It must run before any walk, since first() and the outlines rely on
// these values.
void refPrepare(RefNode *n, int depth, int levels)
{
    n->depth = depth;
    // refFirstWalk doesn't set mod for a leaf or a first child, and refApportion only adds to it,
    // so it has to start at zero.
    n->place = n->mod = 0;
    for (auto *v : {&n->le, &n->llo, &n->lhi, &n->re, &n->rlo, &n->rhi})
        v->assign(size_t(levels), 0.0);
    for (size_t i = 0; i < n->kids.size(); ++i) {
        n->kids[i]->parent = n;
        n->kids[i]->index = int(i);
        refPrepare(n->kids[i].get(), depth + 1, levels);
    }
}

// Reads the depths stored by refPrepare, so it gives the deepest level counted from the root even
// when asked about a subtree.
int refDeepest(const RefNode *n)
{
    int d = n->depth;
    for (const auto &k : n->kids)
        d = std::max(d, refDeepest(k.get()));
    return d;
}

// Widens the owner's left outline by m and everything below it. The offset o is the sum of mod
// from the owner down to m's parent, so all places are compared in the frame the owner shares with
// its siblings. Returns the deepest level met, beyond which the outline holds no real edge.
int refLeftOutline(const RefRules &r, RefNode *owner, RefNode *m, double o)
{
    const size_t d = size_t(m->depth);
    owner->le[d] = std::min(owner->le[d], m->place + o - r.half(*m));
    owner->llo[d] = std::min(owner->llo[d], m->level - m->height / 2);
    owner->lhi[d] = std::max(owner->lhi[d], m->level + m->height / 2);
    int deepest = m->depth;
    for (auto &k : m->kids)
        deepest = std::max(deepest, refLeftOutline(r, owner, k.get(), o + m->mod));
    return deepest;
}

// The mirror of refLeftOutline. The owner is the node being moved, while m walks a left sibling's
// subtree: the sibling's right edges are gathered in the owner's vectors.
int refRightOutline(const RefRules &r, RefNode *owner, RefNode *m, double o)
{
    const size_t d = size_t(m->depth);
    owner->re[d] = std::max(owner->re[d], m->place + o + r.half(*m));
    owner->rlo[d] = std::min(owner->rlo[d], m->level - m->height / 2);
    owner->rhi[d] = std::max(owner->rhi[d], m->level + m->height / 2);
    int deepest = m->depth;
    for (auto &k : m->kids)
        deepest = std::max(deepest, refRightOutline(r, owner, k.get(), o + m->mod));
    return deepest;
}

// Starts from the far ends of the number range, so that the first node met at a depth replaces
// them in min and max. It has to be called again whenever the node's place or mod changes.
int refResetLeft(const RefRules &r, RefNode *n)
{
    std::fill(n->le.begin(), n->le.end(), std::numeric_limits<double>::max());
    std::fill(n->llo.begin(), n->llo.end(), std::numeric_limits<double>::max());
    std::fill(n->lhi.begin(), n->lhi.end(), std::numeric_limits<double>::lowest());
    return refLeftOutline(r, n, n, 0);
}

// Moves n, with its subtree, right until it clears the subtree of every sibling to its left. Those
// siblings must have their final place and mod, which refFirstWalk ensures by finishing children
// from left to right.
void refApportion(const RefRules &r, RefNode *n)
{
    const int deepestLeft = refResetLeft(r, n);
    if (!n->parent)
        return;
    const double gap = r.gap(*n);
    // A neighbour may be shallow and an earlier sibling deep, so comparing with the nearest one
    // alone would let deep descendants collide.
    for (int k = 0; k < n->index; ++k) {
        std::fill(n->re.begin(), n->re.end(), std::numeric_limits<double>::lowest());
        std::fill(n->rlo.begin(), n->rlo.end(), std::numeric_limits<double>::max());
        std::fill(n->rhi.begin(), n->rhi.end(), std::numeric_limits<double>::lowest());
        const int deepestRight = refRightOutline(r, n, n->parent->kids[size_t(k)].get(), 0);
        double shift = 0;
        // All pairs of depths are compared, not just equal ones: siblings line up at their tops,
        // so below a tall node a level starts lower and can stand beside another depth of the next
        // subtree.
        for (int i = n->depth; i <= deepestRight; ++i)
            for (int j = n->depth; j <= deepestLeft; ++j) {
                // Negative when the subtrees overlap. In treeDeepLeftSubtreeStillCounts the 300
                // wide node ends at 320 and r1 starts at 105, so apart is -215 and, with a gap of
                // 10, the shift becomes 225.
                const double apart = n->le[size_t(j)] - n->re[size_t(i)];
                // The first test lets shift only grow, so the largest need wins. The other two ask
                // whether the bands come closer than b vertically; they are strict, so levels
                // exactly b apart, as parent and child levels of even height are, don't push each
                // other.
                if (r.gap(*n) > apart + shift && n->llo[size_t(j)] < n->rhi[size_t(i)] + r.b
                    && n->rlo[size_t(i)] < n->lhi[size_t(j)] + r.b)
                    shift = gap - apart;
            }
        if (shift > 0) {
            // Both values move by the same amount: place carries the node itself and mod its
            // descendants, which keeps the parent centred over its children.
            n->place += shift;
            n->mod += shift;
            // The stored left edges are those from before the shift; without a fresh reading the
            // next sibling would be measured against them and n pushed too far.
            refResetLeft(r, n);
        }
    }
}

// Sets levels on the way down and places on the way up. The children are finished first, because a
// parent is centred over them and their outlines are needed to push it clear of its left siblings.
void refFirstWalk(const RefRules &r, RefNode *n, double top)
{
    // The root is centred on level 0; every other node hangs by its top edge, so siblings of
    // different heights share a top and not a centre.
    n->level = top <= 0 ? 0 : top + n->height / 2;
    for (auto &k : n->kids)
        refFirstWalk(r, k.get(), n->level + n->height / 2 + r.b);
    const RefNode *previous = n->first() ? nullptr : n->parent->kids[size_t(n->index - 1)].get();
    const double base = previous ? r.base(*previous, *n) : 0;
    if (n->kids.empty()) {
        n->place = previous ? base : 0;
    } else {
        // The middle between the first and last child's centres, whatever stands between them:
        // children at 0 and 90 give 45.
        const double m = n->kids.size() == 1
            ? n->kids.front()->place
            : (n->kids.front()->place + n->kids.back()->place) / 2;
        if (!previous) {
            // A first child has no neighbour to stand beside, so it goes straight over its
            // children and they need no offset.
            n->place = m;
        } else {
            n->place = base;
            // The node stands beside its sibling while its children were placed around m, so the
            // difference brings them below it. A node at 115 whose only child is at 0 gets a mod
            // of 115.
            n->mod = base - m;
        }
    }
    if (previous)
        refApportion(r, n);
}

// Turns relative places into final ones. m is the sum of mod over the ancestors; the node's own
// mod is passed on to its children but not applied to the node.
void refSecondWalk(RefNode *n, double m)
{
    n->place += m;
    for (auto &k : n->kids)
        refSecondWalk(k.get(), m + n->mod);
}

template <typename F>
void refEach(RefNode *n, F f)
{
    f(n);
    for (auto &k : n->kids)
        refEach(k.get(), f);
}

// Leaves place and level as centres with the root at 0, 0, the same form in which the engine's x
// and y are compared.
void refLayoutTree(RefNode *root, double a, double b)
{
    const RefRules rules{a, b};
    // Two passes: the first only sets the depths that refDeepest reads, the second can then size
    // the outlines for the whole tree.
    refPrepare(root, 0, 1);
    refPrepare(root, 0, refDeepest(root) + 1);
    refFirstWalk(rules, root, 0);
    const double rootX = root->place;
    // Each place is still short of its ancestors' offsets, which are added afterwards, so taking
    // rootX off every node once shifts the whole tree evenly. The value is copied beforehand
    // because the root is changed by this pass too.
    refEach(root, [rootX](RefNode *n) { n->place -= rootX; });
    refSecondWalk(root, 0);
}

// A random tree: mostly small families, now and then a wide one or a tall or wide idea.
void growRandom(QRandomGenerator &random, RefNode *n, int depth, int &budget)
{
    // The budget is shared by the whole tree. A child is counted after its subtree has grown, so
    // the budget can end slightly below zero and the tree a few nodes over it; hence the test is
    // for zero or less.
    if (depth >= 6 || budget <= 0)
        return;
    int count = int(random.bounded(5));
    if (random.bounded(12) == 0)
        count = 15 + int(random.bounded(25));
    for (int i = 0; i < count && budget > 0; ++i, --budget) {
        auto k = std::make_unique<RefNode>();
        k->width = 10 + random.bounded(140.0);
        k->height = 10 + random.bounded(random.bounded(6) == 0 ? 200.0 : 60.0);
        growRandom(random, k.get(), depth + 1, budget);
        n->kids.push_back(std::move(k));
    }
}

// Rebuilds the reference tree's shape under an engine node, child by child in the same order. The
// add function creates the child and returns it, and may alter the size it is given; the reference
// tree isn't changed by that.
template <typename EngineNode, typename Add>
void mirror(const RefNode *ref, EngineNode *node, Add add)
{
    for (const auto &k : ref->kids)
        mirror(k.get(), add(node, k->width, k->height), add);
}

// Compares in pre-order and stops at the first difference, which it describes in where. The read
// function picks the engine's coordinates, and both trees must have the same shape.
template <typename EngineNode, typename Read>
bool sameLayout(const RefNode *ref, const EngineNode *node, Read read, QString &where)
{
    double place = 0;
    double level = 0;
    read(node, place, level);
    const auto close = [](double x, double y) {
        // The allowance grows with the values, as rounding does along deep and wide trees: two
        // places near 1000 may differ by about 2e-4, two near 0 by 1e-7.
        return std::abs(x - y) <= 1e-7 * (1 + std::abs(x) + std::abs(y));
    };
    if (!close(place, ref->place) || !close(level, ref->level)) {
        where = QStringLiteral("depth %1: engine (%2, %3), rules (%4, %5)")
                    .arg(ref->depth)
                    .arg(place)
                    .arg(level)
                    .arg(ref->place)
                    .arg(ref->level);
        return false;
    }
    for (size_t i = 0; i < ref->kids.size(); ++i)
        if (!sameLayout(ref->kids[i].get(), node->child(int(i)), read, where))
            return false;
    return true;
}

std::unique_ptr<TreeLayoutNode> treeNode(double width, double height)
{
    return std::make_unique<TreeLayoutNode>(nullptr, width, height);
}

} // namespace LayoutTreesTest

using namespace LayoutTreesTest;

// Qt Test runs each slot, and before a slot the one of the same name ending in _data that supplies
// its rows. Each test builds its own nodes, so no fixture is set up or cleared between them.
class tst_LayoutTrees : public QObject
{
    Q_OBJECT

private slots:
    void treeChildBelowTallerRoot();
    void treeTwoLeaves_data();
    void treeTwoLeaves();
    void treeDeepLeftSubtreeStillCounts();
    void treeDeepChainKeepsItsStack();
    void treeFoldingHelpers();
    void treeAgreesWithRules();
    void radialEqualChildrenShareTheTurn();
    void radialFanTooWideMovesOut();
    void radialRingsNeverShareABand();
    void radialSingleLinePointsDown();
    void radialLeafRootStays();
    void radialBoxesNeverMeet_data();
    void radialBoxesNeverMeet();
    void radialAlikeTreesEndAlike_data();
    void radialAlikeTreesEndAlike();
    void radialTreesEndAlikeAfterManyOthers();
    void nodePoolGivesEveryNodeItsOwnRoom_data();
    void nodePoolGivesEveryNodeItsOwnRoom();
};

void tst_LayoutTrees::treeChildBelowTallerRoot()
{
    auto root = treeNode(80, 40);
    TreeLayoutNode *child = root->addChild(nullptr, 60, 20);
    Orvan::Util::layoutTree(root.get(), 10, 50);
    QCOMPARE(root->x, 0.0);
    QCOMPARE(root->y, 0.0);
    QCOMPARE(child->x, 0.0);
    // The child's centre lies half the root's height, the level gap and half its own height below
    // the root's centre: 80.
    QCOMPARE(child->y, 20.0 + 50.0 + 10.0);
}

void tst_LayoutTrees::treeTwoLeaves_data()
{
    QTest::addColumn<double>("siblingGap");
    QTest::addColumn<double>("levelGap");
    QTest::addColumn<double>("childX");
    QTest::addColumn<double>("childTop");
    // The centres stand 100 / 2 + 60 / 2 + gap apart with the root midway: (80 + 10) / 2 = 45, and
    // 65 with a gap of 50. The tops lie at 40 / 2 + 50 = 70 and 20 + 100 = 120.
    QTest::newRow("normal gaps") << 10.0 << 50.0 << 45.0 << 70.0;
    QTest::newRow("organic gaps") << 50.0 << 100.0 << 65.0 << 120.0;
}

void tst_LayoutTrees::treeTwoLeaves()
{
    QFETCH(double, siblingGap);
    QFETCH(double, levelGap);
    QFETCH(double, childX);
    QFETCH(double, childTop);
    auto root = treeNode(50, 40);
    TreeLayoutNode *first = root->addChild(nullptr, 100, 30);
    TreeLayoutNode *second = root->addChild(nullptr, 60, 30);
    Orvan::Util::layoutTree(root.get(), siblingGap, levelGap);
    QCOMPARE(root->x, 0.0);
    QCOMPARE(first->x, -childX);
    QCOMPARE(second->x, childX);
    QCOMPARE(first->y - first->height / 2, childTop);
    QCOMPARE(second->y, first->y);
}

void tst_LayoutTrees::treeDeepLeftSubtreeStillCounts()
{
    // The left child's grandchildren hang far to the left of it (its second child is wide),
    // so during the first walk their right edges lie at negative x; the right child's
    // grandchildren must still stay a sibling gap clear of them.
    auto root = treeNode(20, 20);
    TreeLayoutNode *left = root->addChild(nullptr, 20, 20);
    TreeLayoutNode *l1 = left->addChild(nullptr, 20, 20);
    left->addChild(nullptr, 300, 20);
    TreeLayoutNode *deepLeft = l1->addChild(nullptr, 40, 20);
    TreeLayoutNode *right = root->addChild(nullptr, 20, 20);
    TreeLayoutNode *r1 = right->addChild(nullptr, 20, 20);
    TreeLayoutNode *deepRight = r1->addChild(nullptr, 400, 20);
    Orvan::Util::layoutTree(root.get(), 10, 50);
    QCOMPARE(deepRight->y, deepLeft->y);
    // Measured between the facing edges, right of the left node to left of the right one; a
    // negative value would mean that they overlap.
    const double apart = (deepRight->x - deepRight->width / 2) - (deepLeft->x + deepLeft->width / 2);
    QVERIFY2(apart >= 10 - 1e-9, qPrintable(QString::number(apart)));
}

void tst_LayoutTrees::treeDeepChainKeepsItsStack()
{
    // Walks are iterative: a line of 100,000 ideas is laid out without running out of stack.
    auto root = treeNode(30, 10);
    TreeLayoutNode *tail = root.get();
    for (int i = 0; i < 100000; ++i)
        tail = tail->addChild(nullptr, 30, 10);
    Orvan::Util::layoutTree(root.get(), 10, 50);
    QCOMPARE(tail->x, 0.0);
    // Each step down adds one height of 10 and one level gap of 50. These are whole numbers that a
    // double holds exactly.
    QCOMPARE(tail->y, 100000 * 60.0);
    // Dropping the chain must not recurse either.
    root.reset();
}

void tst_LayoutTrees::treeFoldingHelpers()
{
    auto root = treeNode(10, 10);
    TreeLayoutNode *child = root->addChild(nullptr, 10, 10);
    TreeLayoutNode *grandchild = child->addChild(nullptr, 10, 10);
    // Places are set by hand, without a layout, so that each helper's effect can be followed
    // through all three nodes.
    root->x = 1;
    root->y = 2;
    child->x = 3;
    child->y = 4;
    grandchild->x = 5;
    grandchild->y = 6;
    // Called on the child, the helpers reach the child and what is below it but leave the root
    // alone: the grandchild goes from 5, 6 to -5, 16.
    child->negateX();
    child->addToY(10);
    QCOMPARE(root->x, 1.0);
    QCOMPARE(root->y, 2.0);
    QCOMPARE(grandchild->x, -5.0);
    QCOMPARE(grandchild->y, 16.0);
    // From the root all three change: the root becomes 2, 1, the child 14, -3 and the grandchild
    // 16, -5. Negating y and adding 1 to x then leaves the grandchild at 17, 5.
    root->exchangeXY();
    QCOMPARE(root->x, 2.0);
    QCOMPARE(child->y, -3.0);
    root->negateY();
    root->addToX(1);
    QCOMPARE(grandchild->x, 17.0);
    QCOMPARE(grandchild->y, 5.0);
    QCOMPARE(root->child(1), nullptr);
    QCOMPARE(root->child(0), child);
}

void tst_LayoutTrees::treeAgreesWithRules()
{
    QRandomGenerator random(73);
    for (int round = 0; round < 60; ++round) {
        RefNode ref;
        ref.width = 40 + random.bounded(100.0);
        ref.height = 20 + random.bounded(60.0);
        int budget = 400;
        growRandom(random, &ref, 0, budget);
        auto root = treeNode(ref.width, ref.height);
        mirror(&ref, root.get(), [](TreeLayoutNode *n, double w, double h) {
            return n->addChild(nullptr, w, h);
        });
        // Odd rounds take the wide gaps and even rounds the narrow ones, the same two pairs as in
        // treeTwoLeaves.
        const double a = round % 2 ? 50 : 10;
        const double b = round % 2 ? 100 : 50;
        refLayoutTree(&ref, a, b);
        Orvan::Util::layoutTree(root.get(), a, b);
        QString where;
        const bool same = sameLayout(&ref, root.get(),
                                     [](const TreeLayoutNode *n, double &p, double &l) {
                                         p = n->x;
                                         l = n->y;
                                     },
                                     where);
        QVERIFY2(same, qPrintable(QStringLiteral("round %1, %2").arg(round).arg(where)));
    }
}

void tst_LayoutTrees::radialEqualChildrenShareTheTurn()
{
    RadialLayoutNode root(nullptr, 60, 40);
    for (int i = 0; i < 4; ++i)
        root.addChild(nullptr, 50, 30);
    Orvan::Util::layoutRadial(&root, 10, 50, 6.283185307);
    // One ring, and the same room between neighbours all round, the last and the first too.
    const auto gapAfter = [&root](int i) {
        const RadialLayoutNode *c = root.child(i);
        const RadialLayoutNode *d = root.child((i + 1) % 4);
        // From the end of one child to the start of the next. After the last child comes the first
        // again, whose angle is smaller, so a full turn is added there to keep the gap positive.
        return (d->angle - d->halfAngle() + (i == 3 ? 6.283185307 : 0)) - (c->angle + c->halfAngle());
    };
    for (int i = 0; i < 4; ++i) {
        const RadialLayoutNode *c = root.child(i);
        QCOMPARE(c->innerRadius(), root.child(0)->innerRadius());
        QVERIFY(std::abs(gapAfter(i) - gapAfter(0)) < 1e-9);
    }
    // The sibling gap of 10, seen from the centre at the ring's inner radius, is the least angle
    // two neighbours may leave.
    QVERIFY(gapAfter(0) > std::atan(10 / root.child(0)->innerRadius()) - 1e-9);
    // The first lies just clockwise of straight up.
    const double first = root.child(0)->angle;
    QVERIFY(first > 0 && first < 6.283185307 / 4);
}

void tst_LayoutTrees::radialFanTooWideMovesOut()
{
    const double sweep = 2.0943951023333334;
    RadialLayoutNode root(nullptr, 60, 40);
    for (int i = 0; i < 12; ++i)
        root.addChild(nullptr, 50, 30);
    Orvan::Util::layoutRadial(&root, 10, 50, sweep);
    // Twelve children do not fit a third of a turn next to the idea: the ring moves out until
    // they do, and the fan keeps within the sweep about straight down.
    QVERIFY(root.child(0)->innerRadius() > root.reach() + 50 + 1);
    for (int i = 0; i < 12; ++i) {
        const RadialLayoutNode *c = root.child(i);
        // The whole child counts, not just its middle: half its own angle is taken off here and
        // added on the other side.
        QVERIFY2(c->angle - c->halfAngle() >= Pi - sweep / 2 - 1e-9, qPrintable(QString::number(c->angle)));
        QVERIFY2(c->angle + c->halfAngle() <= Pi + sweep / 2 + 1e-9, qPrintable(QString::number(c->angle)));
        if (i > 0)
            QVERIFY(c->angle - c->halfAngle() > root.child(i - 1)->angle + root.child(i - 1)->halfAngle());
    }
}

void tst_LayoutTrees::radialRingsNeverShareABand()
{
    RadialLayoutNode root(nullptr, 40, 40);
    RadialLayoutNode *tall = root.addChild(nullptr, 30, 80);
    RadialLayoutNode *a = tall->addChild(nullptr, 30, 20);
    RadialLayoutNode *b = tall->addChild(nullptr, 30, 20);
    RadialLayoutNode *shortOne = root.addChild(nullptr, 30, 20);
    RadialLayoutNode *c = shortOne->addChild(nullptr, 30, 20);
    Orvan::Util::layoutRadial(&root, 10, 50, 6.283185307);
    // Every idea of a depth starts on its ring, one ring gap beyond the farthest corner of
    // the ring inside it, even below a short idea.
    QCOMPARE(tall->innerRadius(), shortOne->innerRadius());
    QVERIFY(tall->innerRadius() >= root.reach() + 50 - 1e-9);
    // The farther of the two reaches sets where the next ring may start, so the short idea's child
    // is pushed out by its tall uncle as well.
    const double outer = std::max(tall->reach(), shortOne->reach());
    for (const RadialLayoutNode *g : {a, b, c}) {
        QCOMPARE(g->innerRadius(), a->innerRadius());
        QVERIFY(g->innerRadius() >= outer + 50 - 1e-9);
    }
    // Centred on their parent, in order.
    QVERIFY(std::abs((a->angle + b->angle) / 2 - tall->angle) < 1e-9);
    QVERIFY(a->angle < b->angle);
}

void tst_LayoutTrees::radialSingleLinePointsDown()
{
    RadialLayoutNode root(nullptr, 40, 40);
    RadialLayoutNode *child = root.addChild(nullptr, 40, 20);
    RadialLayoutNode *grandchild = child->addChild(nullptr, 40, 20);
    Orvan::Util::layoutRadial(&root, 10, 50, 2.0943951023333334);
    // Child and grandchild share one angle; the child, nearer, bounds the fan, whose middle
    // points down, away from a parent above.
    const double start = child->angle - child->halfAngle();
    // The fan counts one sibling gap after its last child. Its middle is therefore not the child's
    // own, and the child sits half that gap short of straight down, which is why its angle is only
    // checked loosely at the end.
    const double end = child->angle + child->halfAngle() + std::atan(10 / child->innerRadius());
    QVERIFY(std::abs((start + end) / 2 - Pi) < 1e-9);
    QCOMPARE(grandchild->angle, child->angle);
    QVERIFY(std::abs(child->angle - Pi) < 0.3);
}

void tst_LayoutTrees::radialLeafRootStays()
{
    RadialLayoutNode root(nullptr, 40, 40);
    Orvan::Util::layoutRadial(&root, 10, 50, 6.283185307);
    QCOMPARE(root.angle, 0.0);
    QCOMPARE(root.radius, 0.0);
    // Without a root there is nothing to place; the call has only to return.
    Orvan::Util::layoutRadial(nullptr, 10, 50, 1);
}

void tst_LayoutTrees::radialBoxesNeverMeet_data()
{
    QTest::addColumn<double>("sweep");
    // Angles run clockwise from straight up, so Pi faces down, Pi / 2 right and -Pi / 4 up and
    // left.
    QTest::addColumn<double>("facing");
    QTest::addColumn<bool>("clockwise");
    QTest::newRow("full turn") << 6.283185307 << Pi << true;
    QTest::newRow("full turn, counterclockwise") << 6.283185307 << Pi << false;
    QTest::newRow("a third, down") << 2.0943951023333334 << Pi << true;
    QTest::newRow("a third, to the right") << 2.0943951023333334 << Pi / 2 << true;
    QTest::newRow("a third, up and left, counterclockwise") << 2.0943951023333334 << -Pi / 4 << false;
}

void tst_LayoutTrees::radialBoxesNeverMeet()
{
    QFETCH(double, sweep);
    QFETCH(double, facing);
    QFETCH(bool, clockwise);
    // Upright boxes of every shape, wide ones close to the centre among them: wherever they
    // end, no two meet, each lies in the fan, and children lie further out than their parent.
    QRandomGenerator random(1913);
    for (int round = 0; round < 40; ++round) {
        RefNode ref;
        ref.width = 40 + random.bounded(100.0);
        ref.height = 20 + random.bounded(60.0);
        int budget = 250;
        growRandom(random, &ref, 0, budget);
        // growRandom may draw no children at all, which leaves no ring to check.
        if (ref.kids.empty())
            continue;
        RadialLayoutNode root(nullptr, ref.width, ref.height);
        mirror(&ref, &root, [&random](RadialLayoutNode *n, double w, double h) {
            // Now and then a box far wider than tall.
            return n->addChild(nullptr, random.bounded(8) == 0 ? w * 4 : w, h);
        });
        Orvan::Util::layoutRadial(&root, 10, 50, sweep, facing, clockwise);
        std::vector<const RadialLayoutNode *> nodes;
        std::vector<QRectF> boxes;
        // The order of this walk doesn't matter, but nodes and boxes must be filled together, as
        // the pair check below uses one index for both.
        std::vector<const RadialLayoutNode *> stack{&root};
        while (!stack.empty()) {
            const RadialLayoutNode *n = stack.back();
            stack.pop_back();
            nodes.push_back(n);
            // Polar to screen coordinates with y growing downwards: angle 0 lies above the centre,
            // Pi / 2 to the right of it.
            const QPointF centre(std::sin(n->angle) * n->radius, -std::cos(n->angle) * n->radius);
            boxes.push_back(QRectF(centre.x() - n->boxWidth / 2, centre.y() - n->boxHeight / 2, n->boxWidth,
                                   n->boxHeight));
            for (int i = 0; i < n->childCount(); ++i)
                stack.push_back(n->child(i));
            if (n == &root)
                continue;
            // Brings the difference to within half a turn either way, so an idea across the wrap
            // isn't taken to be far off: angle 5.5 with a facing of -Pi / 4 differs by about
            // 0.002, not by 6.285.
            const double off = std::remainder(n->angle - facing, 2 * Pi);
            TW_VERIFY2(std::abs(off) + n->halfAngle() <= sweep / 2 + 1e-6,
                     qPrintable(QStringLiteral("round %1: %2 outside the fan").arg(round).arg(n->angle)));
            QVERIFY(n->radius > n->parent->radius);
        }
        for (size_t i = 0; i < boxes.size(); ++i) {
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                // One box is shrunk by 0.01 on each side, so boxes that merely touch, or overlap
                // by a rounding error, don't count as meeting.
                TW_VERIFY2(!boxes[i].adjusted(0.01, 0.01, -0.01, -0.01).intersects(boxes[j]),
                         qPrintable(QStringLiteral("round %1: boxes at depths %2 and %3 meet")
                                        .arg(round)
                                        .arg(nodes[i]->depth)
                                        .arg(nodes[j]->depth)));
            }
        }
    }
}

// What a star layout reads, and how the tree below differs from the first one laid out.
struct RadialCase
{
    double gap = 10;
    double ringGap = 50;
    double sweep = 6.283185307;
    double facing = Pi;
    bool clockwise = true;
    double rootHeight = 40;
    // Width of the root's second child of three.
    double secondWidth = 50;
    int grandchildren = 2;
    // The second grandchild hangs below the first: the same sizes in the same order.
    bool chain = false;
};

// Builds and lays out one small tree; the caller owns it through the root. With the default values
// it has six nodes: the root, three children and two grandchildren below the first child.
std::unique_ptr<RadialLayoutNode> radialCaseTree(const RadialCase &c)
{
    auto root = std::make_unique<RadialLayoutNode>(nullptr, 60, c.rootHeight);
    RadialLayoutNode *first = root->addChild(nullptr, 50, 30);
    RadialLayoutNode *below = first;
    for (int i = 0; i < c.grandchildren; ++i) {
        RadialLayoutNode *grandchild = below->addChild(nullptr, 40, 20);
        if (c.chain)
            below = grandchild;
    }
    root->addChild(nullptr, c.secondWidth, 30);
    root->addChild(nullptr, 70, 30);
    Orvan::Util::layoutRadial(root.get(), c.gap, c.ringGap, c.sweep, c.facing, c.clockwise);
    return root;
}

// Every place and measure of the laid-out tree, in pre-order.
std::vector<double> radialCaseResult(const RadialLayoutNode *root)
{
    std::vector<double> out;
    std::vector<const RadialLayoutNode *> stack{root};
    while (!stack.empty()) {
        const RadialLayoutNode *n = stack.back();
        stack.pop_back();
        out.insert(out.end(), {n->angle, n->radius, n->width, n->height, n->boxWidth, n->boxHeight});
        // Pushed from last to first so that the first child is taken off the stack next; this
        // makes the order pre-order and lets two results be compared value by value.
        for (int i = n->childCount() - 1; i >= 0; --i)
            stack.push_back(n->child(i));
    }
    return out;
}

void tst_LayoutTrees::radialAlikeTreesEndAlike_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("the very same tree") << 0;
    QTest::newRow("facing elsewhere") << 1;
    QTest::newRow("turning the other way") << 2;
    QTest::newRow("a wider gap") << 3;
    QTest::newRow("a wider ring gap") << 4;
    QTest::newRow("a narrower sweep") << 5;
    QTest::newRow("a taller centre") << 6;
    QTest::newRow("one box a grid step wider") << 7;
    QTest::newRow("one more grandchild") << 8;
    QTest::newRow("a grandchild one ring further out") << 9;
}

void tst_LayoutTrees::radialAlikeTreesEndAlike()
{
    QFETCH(int, change);
    RadialCase other;
    switch (change) {
    case 1: other.facing = Pi / 2; break;
    case 2: other.clockwise = false; break;
    case 3: other.gap = 20; break;
    case 4: other.ringGap = 100; break;
    case 5: other.sweep = 2.0943951023333334; break;
    case 6: other.rootHeight = 41; break;
    // 1 / 1024 is a power of two, so the sum is exact and the width really differs from 50 by just
    // that step.
    case 7: other.secondWidth = 50 + 1.0 / 1024; break;
    case 8: other.grandchildren = 3; break;
    case 9: other.chain = true; break;
    default: break;
    }
    // A tree laid out after another must end as it ends laid out first of all, on a thread
    // that has laid out nothing before.
    const std::vector<double> first = radialCaseResult(radialCaseTree(RadialCase()).get());
    // Must follow the default tree on this same thread, as the row asks whether that earlier
    // layout leaves a trace in this one.
    const std::vector<double> after = radialCaseResult(radialCaseTree(other).get());
    std::vector<double> alone;
    // Joined at once, so the new thread has finished writing before the result is read here.
    std::thread([&] { alone = radialCaseResult(radialCaseTree(other).get()); }).join();
    QCOMPARE(after.size(), alone.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        QVERIFY2(std::memcmp(&after[i], &alone[i], sizeof(double)) == 0,
                 qPrintable(QStringLiteral("value %1: %2 against %3")
                                .arg(i).arg(after[i], 0, 'g', 17).arg(alone[i], 0, 'g', 17)));
    // And each change must matter, or the row would show nothing.
    if (change != 0)
        QVERIFY(first != alone);
}

void tst_LayoutTrees::radialTreesEndAlikeAfterManyOthers()
{
    // More families of distinct sizes than the thread keeps results for: those kept are found
    // again as the room grows, and once it is full it starts afresh.
    const auto variant = [](int k) {
        RadialCase c;
        // Every k gives a width of its own, from 50 to about 64.65 for 14999, and the sums are
        // exact, so no two variants coincide.
        c.secondWidth = 50 + double(k) / 1024;
        return c;
    };
    // Must stay in ascending order: the loop below records its results as k rises, and they are
    // matched to these entries by position.
    const int ks[] = {0, 1, 700, 5000, 14999};
    std::vector<std::vector<double>> alone;
    for (int k : ks)
        std::thread([&] { alone.push_back(radialCaseResult(radialCaseTree(variant(k)).get())); }).join();
    std::vector<std::vector<double>> seen;
    // One thread lays out all the families, so that whatever it keeps builds up. The checks wait
    // until it has joined, because QVERIFY returns only from the function it stands in, which here
    // would be the lambda.
    std::thread([&] {
        for (int k = 0; k < 15000; ++k) {
            const std::vector<double> result = radialCaseResult(radialCaseTree(variant(k)).get());
            if (std::find(std::begin(ks), std::end(ks), k) != std::end(ks))
                seen.push_back(result);
        }
        // Laid out again: from the room where they are kept, or afresh where it started over.
        for (int k : ks)
            seen.push_back(radialCaseResult(radialCaseTree(variant(k)).get()));
    }).join();
    const int n = int(std::size(ks));
    QCOMPARE(int(seen.size()), 2 * n);
    for (int i = 0; i < 2 * n; ++i) {
        // The first n results come from the long run and the next n from the repeat: with five
        // entries, i = 7 is the second result for 700.
        const std::vector<double> &want = alone[std::size_t(i % n)];
        const std::vector<double> &got = seen[std::size_t(i)];
        QCOMPARE(got.size(), want.size());
        QVERIFY2(std::memcmp(got.data(), want.data(), got.size() * sizeof(double)) == 0,
                 qPrintable(QStringLiteral("family %1 ends elsewhere the %2 time")
                                .arg(ks[i % n]).arg(i < n ? QStringLiteral("first") : QStringLiteral("second"))));
    }
}

void tst_LayoutTrees::nodePoolGivesEveryNodeItsOwnRoom_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("otherSize");
    // The two sizes of a row must differ; with equal ones the list of places given back would be
    // twice as long as the list taken again.
    QTest::newRow("less than a free-list link") << 1 << 9;
    QTest::newRow("a tree node") << int(sizeof(TreeLayoutNode)) << int(sizeof(RadialLayoutNode));
    QTest::newRow("sizes one alignment step apart") << 200 << 208;
    QTest::newRow("the largest found by index, and the next") << 504 << 512;
    QTest::newRow("sizes beyond the index") << 4096 << 1000;
}

void tst_LayoutTrees::nodePoolGivesEveryNodeItsOwnRoom()
{
    using Orvan::Util::LayoutNodePool;
    QFETCH(int, size);
    QFETCH(int, otherSize);
    // More nodes than one block holds, of two sizes taken in turn, each filled whole.
    const int count = 1300;
    struct Place
    {
        unsigned char *at;
        int size;
    };
    std::vector<Place> places;
    for (int i = 0; i < count; ++i) {
        for (int s : {size, otherSize}) {
            auto *at = static_cast<unsigned char *>(LayoutNodePool::take(std::size_t(s)));
            QVERIFY(reinterpret_cast<std::uintptr_t>(at) % LayoutNodePool::Alignment == 0);
            // The fill value follows from the place's number and fits a byte: place 300 is filled
            // with 49. Nodes taken one after the other thus hold different values.
            std::memset(at, int(places.size() % 251), std::size_t(s));
            places.push_back({at, s});
        }
    }
    // Checked only once all nodes are taken and filled, since an overlap shows when a later fill
    // has written into an earlier node.
    for (std::size_t i = 0; i < places.size(); ++i) {
        const Place &p = places[i];
        for (int b = 0; b < p.size; ++b)
            QVERIFY2(p.at[b] == i % 251, qPrintable(QStringLiteral("node %1 overwritten").arg(i)));
    }
    // Given back, the places serve the next nodes of their size: no fresh room is taken.
    std::vector<unsigned char *> given;
    for (const Place &p : places) {
        // Noted before anything is given back. From then on the addresses are only compared, and
        // the memory behind them isn't read.
        if (p.size == size)
            given.push_back(p.at);
    }
    // Each place goes back with the size it was taken with, in the reverse of the order of taking.
    for (auto it = places.rbegin(); it != places.rend(); ++it)
        LayoutNodePool::give(it->at, std::size_t(it->size));
    std::vector<unsigned char *> again;
    for (int i = 0; i < count; ++i)
        again.push_back(static_cast<unsigned char *>(LayoutNodePool::take(std::size_t(size))));
    // Both lists are sorted, as it matters only that the same places return, not in which order.
    std::sort(given.begin(), given.end());
    std::sort(again.begin(), again.end());
    QVERIFY(given == again);
    for (unsigned char *at : again)
        LayoutNodePool::give(at, std::size_t(size));
}

// The test class with its Q_OBJECT macro is declared in this source file, so the code moc
// generates for it has to be included below the class.
TW_TEST_GUILESS_MAIN(tst_LayoutTrees)
#include "tst_layouttrees.moc"
