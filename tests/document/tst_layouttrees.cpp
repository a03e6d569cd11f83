#include "document/model/layout/RadialLayoutNode.h"
#include "document/model/layout/TreeLayoutNode.h"
#include "tests/support/TestRegistry.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using Orvan::Util::RadialLayoutNode;
using Orvan::Util::TreeLayoutNode;

namespace LayoutTreesTest {

const double Pi = 3.1415926535;

// A straight transcription of the layered-tree rules, recursive, with one set of outline
// vectors per node and every left sibling compared: the engines must agree with it.
struct RefNode
{
    double width = 0;
    double height = 0;
    double place = 0; // x, or an angle
    double level = 0; // y, or a radius
    double mod = 0;
    int depth = 0;
    int index = 0;
    RefNode *parent = nullptr;
    std::vector<std::unique_ptr<RefNode>> kids;
    std::vector<double> le, ll, lh, re, rl, rh;

    bool first() const { return !parent || index == 0; }
};

// Radial nodes measure half their extent as an angle and their sibling gap at their radius.
struct RefRules
{
    bool radial = false;
    double a = 0;
    double b = 0;

    double half(const RefNode &m) const
    {
        if (!radial)
            return m.width / 2;
        return m.level > m.width / 2 ? std::asin((m.width / 2) / m.level) : 0;
    }
    double gap(const RefNode &n) const { return radial ? std::atan(a / n.level) : a; }
    double base(const RefNode &p, const RefNode &n) const
    {
        if (!radial)
            return p.place + (p.width + n.width) / 2 + a;
        return p.place + std::atan(((p.width + n.width) / 2) / n.level) + std::atan(a / n.level);
    }
};

void refPrepare(RefNode *n, int depth, int levels)
{
    n->depth = depth;
    n->place = n->mod = 0;
    for (auto *v : {&n->le, &n->ll, &n->lh, &n->re, &n->rl, &n->rh})
        v->assign(size_t(levels), 0.0);
    for (size_t i = 0; i < n->kids.size(); ++i) {
        n->kids[i]->parent = n;
        n->kids[i]->index = int(i);
        refPrepare(n->kids[i].get(), depth + 1, levels);
    }
}

int refDeepest(const RefNode *n)
{
    int d = n->depth;
    for (const auto &k : n->kids)
        d = std::max(d, refDeepest(k.get()));
    return d;
}

int refLeftOutline(const RefRules &r, RefNode *owner, RefNode *m, double o)
{
    const double e = m->place + o - r.half(*m);
    if (e < owner->le[size_t(m->depth)]) {
        owner->le[size_t(m->depth)] = e;
        owner->ll[size_t(m->depth)] = m->level;
        owner->lh[size_t(m->depth)] = m->height;
    }
    int deepest = m->depth;
    for (auto &k : m->kids)
        deepest = std::max(deepest, refLeftOutline(r, owner, k.get(), o + m->mod));
    return deepest;
}

int refRightOutline(const RefRules &r, RefNode *owner, RefNode *m, double o)
{
    const double e = m->place + o + r.half(*m);
    if (e > owner->re[size_t(m->depth)]) {
        owner->re[size_t(m->depth)] = e;
        owner->rl[size_t(m->depth)] = m->level;
        owner->rh[size_t(m->depth)] = m->height;
    }
    int deepest = m->depth;
    for (auto &k : m->kids)
        deepest = std::max(deepest, refRightOutline(r, owner, k.get(), o + m->mod));
    return deepest;
}

int refResetLeft(const RefRules &r, RefNode *n)
{
    std::fill(n->le.begin(), n->le.end(), std::numeric_limits<double>::max());
    std::fill(n->ll.begin(), n->ll.end(), 0.0);
    std::fill(n->lh.begin(), n->lh.end(), 0.0);
    return refLeftOutline(r, n, n, 0);
}

void refApportion(const RefRules &r, RefNode *n)
{
    const int deepestLeft = refResetLeft(r, n);
    if (!n->parent)
        return;
    const double gap = r.gap(*n);
    for (int k = 0; k < n->index; ++k) {
        std::fill(n->re.begin(), n->re.end(), std::numeric_limits<double>::lowest());
        std::fill(n->rl.begin(), n->rl.end(), 0.0);
        std::fill(n->rh.begin(), n->rh.end(), 0.0);
        const int deepestRight = refRightOutline(r, n, n->parent->kids[size_t(k)].get(), 0);
        double shift = 0;
        for (int i = n->depth; i <= deepestRight; ++i)
            for (int j = n->depth; j <= deepestLeft; ++j) {
                const double apart = n->le[size_t(j)] - n->re[size_t(i)];
                if (r.gap(*n) > apart + shift
                    && std::abs(n->ll[size_t(j)] - n->rl[size_t(i)])
                           < (n->rh[size_t(i)] + n->lh[size_t(j)]) / 2 + r.b)
                    shift = gap - apart;
            }
        if (shift > 0) {
            n->place += shift;
            n->mod += shift;
            refResetLeft(r, n);
        }
    }
}

void refFirstWalk(const RefRules &r, RefNode *n, double top)
{
    if (!r.radial)
        n->level = top <= 0 ? 0 : top + n->height / 2;
    for (auto &k : n->kids)
        refFirstWalk(r, k.get(), n->level + n->height / 2 + r.b);
    const RefNode *previous = n->first() ? nullptr : n->parent->kids[size_t(n->index - 1)].get();
    const double base = previous ? r.base(*previous, *n) : 0;
    if (n->kids.empty()) {
        n->place = previous ? base : 0;
    } else {
        const double m = n->kids.size() == 1
            ? n->kids.front()->place
            : (n->kids.front()->place + n->kids.back()->place) / 2;
        if (!previous) {
            n->place = m;
        } else {
            n->place = base;
            n->mod = base - m;
        }
    }
    if (previous)
        refApportion(r, n);
}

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

void refLayoutTree(RefNode *root, double a, double b)
{
    const RefRules rules{false, a, b};
    refPrepare(root, 0, 1);
    refPrepare(root, 0, refDeepest(root) + 1);
    refFirstWalk(rules, root, 0);
    const double rootX = root->place;
    refEach(root, [rootX](RefNode *n) { n->place -= rootX; });
    refSecondWalk(root, 0);
}

void refAssignRadii(RefNode *n, double ringStart, double b)
{
    const double next = (n->depth > 0 ? n->height : std::max(n->width, n->height) / 2) + b
        + ringStart;
    for (auto &k : n->kids) {
        k->level = next + k->height / 2;
        refAssignRadii(k.get(), next, b);
    }
}

void refLayoutRadial(RefNode *root, double a, double b, double sweep)
{
    const RefRules rules{true, a, b};
    refPrepare(root, 0, 1);
    const int deepest = refDeepest(root);
    if (deepest == 0)
        return;
    refPrepare(root, 0, deepest + 1);
    root->level = 0;
    refAssignRadii(root, 0, b);
    refFirstWalk(rules, root, 0);
    refSecondWalk(root, 0);
    const double rootAngle = root->place;
    refEach(root, [rootAngle](RefNode *n) { n->place -= rootAngle; });
    RefNode *q = nullptr;
    RefNode *r = nullptr;
    refEach(root, [&](RefNode *n) {
        if (n == root)
            return;
        if (!q || n->place < q->place)
            q = n;
        if (!r || n->place > r->place)
            r = n;
    });
    const auto snap = [](double v) { return v > -0.001 && v < 0.001 ? 0 : v; };
    double start = snap(q->place - rules.half(*q));
    double end = snap(r->place + rules.half(*r) + std::atan(a / r->level));
    refEach(root, [start](RefNode *n) { n->place -= start; });
    if (end == start)
        return;
    const double used = end - start;
    if (sweep > used) {
        const double extra = (sweep - used) / double(root->kids.size());
        for (size_t i = 0; i < root->kids.size(); ++i)
            refEach(root->kids[i].get(), [&](RefNode *n) { n->place += double(i) * extra; });
    } else {
        const double f = sweep / used;
        refEach(root, [f](RefNode *n) {
            n->place *= f;
            if (f < 1)
                n->level /= f;
        });
    }
    start = snap(q->place - rules.half(*q));
    end = snap(r->place + rules.half(*r) + std::atan(a / r->level));
    refEach(root, [&](RefNode *n) { n->place += Pi - (start + end) / 2; });
}

// A random tree: mostly small families, now and then a wide one or a tall or wide idea.
void growRandom(QRandomGenerator &random, RefNode *n, int depth, int &budget)
{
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

template <typename EngineNode, typename Add>
void mirror(const RefNode *ref, EngineNode *node, Add add)
{
    for (const auto &k : ref->kids)
        mirror(k.get(), add(node, k->width, k->height), add);
}

template <typename EngineNode, typename Read>
bool sameLayout(const RefNode *ref, const EngineNode *node, Read read, QString &where)
{
    double place = 0;
    double level = 0;
    read(node, place, level);
    const auto close = [](double x, double y) {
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
    void radialFanTooWideIsNarrowedAndPushedOut();
    void radialGrandchildrenBeyondTheirParentsBand();
    void radialSingleLinePointsDown();
    void radialLeafRootStays();
    void radialAgreesWithRules();
};

void tst_LayoutTrees::treeChildBelowTallerRoot()
{
    auto root = treeNode(80, 40);
    TreeLayoutNode *child = root->addChild(nullptr, 60, 20);
    Orvan::Util::layoutTree(root.get(), 10, 50);
    QCOMPARE(root->x, 0.0);
    QCOMPARE(root->y, 0.0);
    QCOMPARE(child->x, 0.0);
    QCOMPARE(child->y, 20.0 + 50.0 + 10.0);
}

void tst_LayoutTrees::treeTwoLeaves_data()
{
    QTest::addColumn<double>("siblingGap");
    QTest::addColumn<double>("levelGap");
    QTest::addColumn<double>("childX");
    QTest::addColumn<double>("childTop");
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
    QCOMPARE(tail->y, 100000 * 60.0);
    // Dropping the chain must not recurse either.
    root.reset();
}

void tst_LayoutTrees::treeFoldingHelpers()
{
    auto root = treeNode(10, 10);
    TreeLayoutNode *child = root->addChild(nullptr, 10, 10);
    TreeLayoutNode *grandchild = child->addChild(nullptr, 10, 10);
    root->x = 1;
    root->y = 2;
    child->x = 3;
    child->y = 4;
    grandchild->x = 5;
    grandchild->y = 6;
    child->negateX();
    child->addToY(10);
    QCOMPARE(root->x, 1.0);
    QCOMPARE(root->y, 2.0);
    QCOMPARE(grandchild->x, -5.0);
    QCOMPARE(grandchild->y, 16.0);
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
    const double ring = 30 + 50 + 15;
    const double step = root.child(1)->angle - root.child(0)->angle;
    for (int i = 0; i < 4; ++i) {
        const RadialLayoutNode *c = root.child(i);
        QCOMPARE(c->radius, ring);
        if (i > 0)
            QVERIFY(std::abs((c->angle - root.child(i - 1)->angle) - step) < 1e-9);
    }
    QVERIFY(std::abs(step - 6.283185307 / 4) < 0.1);
    // The first lies just clockwise of straight up; the fan's middle points down.
    const double first = root.child(0)->angle;
    QVERIFY(first > 0 && first < 6.283185307 / 4);
    const RadialLayoutNode *last = root.child(3);
    const double start = first - root.child(0)->halfAngle();
    const double end = last->angle + last->halfAngle() + std::atan(10 / last->radius);
    QVERIFY(std::abs((start + end) / 2 - Pi) < 1e-9);
}

void tst_LayoutTrees::radialFanTooWideIsNarrowedAndPushedOut()
{
    const double sweep = 2.0943951023333334;
    RadialLayoutNode root(nullptr, 60, 40);
    for (int i = 0; i < 12; ++i)
        root.addChild(nullptr, 50, 30);
    Orvan::Util::layoutRadial(&root, 10, 50, sweep);
    // Twelve equal children on one ring: their natural fan, before it is fitted. Their
    // arcs at the ring are wider than their chords, so the gap between the arcs sets
    // the step.
    const double r = 30 + 50 + 15;
    const double step = 2 * std::asin(25 / r) + std::atan(10 / r);
    const double used = 11 * step + 2 * std::asin(25 / r) + std::atan(10 / r);
    QVERIFY(used > sweep);
    const double f = sweep / used;
    for (int i = 0; i < 12; ++i)
        QVERIFY(std::abs(root.child(i)->radius - r / f) < 1e-9);
    QVERIFY(std::abs((root.child(11)->angle - root.child(0)->angle) - 11 * step * f) < 1e-9);
}

void tst_LayoutTrees::radialGrandchildrenBeyondTheirParentsBand()
{
    RadialLayoutNode root(nullptr, 40, 40);
    RadialLayoutNode *tall = root.addChild(nullptr, 30, 80);
    RadialLayoutNode *a = tall->addChild(nullptr, 30, 20);
    RadialLayoutNode *b = tall->addChild(nullptr, 30, 20);
    root.addChild(nullptr, 30, 20);
    Orvan::Util::layoutRadial(&root, 10, 50, 6.283185307);
    QCOMPARE(tall->radius, 20 + 50 + 40.0);
    // One ring gap beyond the child's band, centred on the child's angle.
    QCOMPARE(a->radius, (20 + 50) + 80 + 50 + 10.0);
    QVERIFY(std::abs((a->angle + b->angle) / 2 - tall->angle) < 1e-9);
    QVERIFY(a->angle < b->angle);
}

void tst_LayoutTrees::radialSingleLinePointsDown()
{
    RadialLayoutNode root(nullptr, 40, 40);
    RadialLayoutNode *child = root.addChild(nullptr, 40, 20);
    RadialLayoutNode *grandchild = child->addChild(nullptr, 40, 20);
    Orvan::Util::layoutRadial(&root, 10, 50, 2.0943951023333334);
    // Child and grandchild share one angle; the child, met first, bounds the fan, whose
    // middle points down, away from a parent above.
    const double start = child->angle - child->halfAngle();
    const double end = child->angle + child->halfAngle() + std::atan(10 / child->radius);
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
    Orvan::Util::layoutRadial(nullptr, 10, 50, 1);
}

void tst_LayoutTrees::radialAgreesWithRules()
{
    QRandomGenerator random(1913);
    for (int round = 0; round < 60; ++round) {
        RefNode ref;
        ref.width = 40 + random.bounded(100.0);
        ref.height = 20 + random.bounded(60.0);
        int budget = 300;
        growRandom(random, &ref, 0, budget);
        if (ref.kids.empty())
            continue;
        RadialLayoutNode root(nullptr, ref.width, ref.height);
        mirror(&ref, &root, [](RadialLayoutNode *n, double w, double h) {
            return n->addChild(nullptr, w, h);
        });
        const double sweep = round % 3 == 0 ? 6.283185307 : 2.0943951023333334;
        refLayoutRadial(&ref, 10, 50, sweep);
        Orvan::Util::layoutRadial(&root, 10, 50, sweep);
        QString where;
        const bool same = sameLayout(&ref, &root,
                                     [](const RadialLayoutNode *n, double &p, double &l) {
                                         p = n->angle;
                                         l = n->radius;
                                     },
                                     where);
        QVERIFY2(same, qPrintable(QStringLiteral("round %1, %2").arg(round).arg(where)));
    }
}

TW_TEST_GUILESS_MAIN(tst_LayoutTrees)
#include "tst_layouttrees.moc"
