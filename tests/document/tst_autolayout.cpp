/*
 * Checks where automatic arrangement puts ideas, and what it records and announces while doing so.
 * A typical test builds a small map through a new fixture, gives the parent a layout, arranges,
 * and compares the stored positions with numbers worked out by hand. Positions are centres and y
 * grows downwards, so a child one level below a root at (0, 0) lies at 50 + 50 + 50 = 150. In
 * autoArrange the layer comes first and then the layout, where -1 takes the one set on the idea.
 * Undo counts are absolute, so the stack must be emptied between building and arranging.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/IdeaTree.h"
#include "document/model/LinkNode.h"
#include "document/model/Node.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TestRegistry.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Document::DocumentUndoStack;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::Document::Node;
using Orvan::UIUtil::Vec2D;

namespace AutoLayoutTest {
// Precise enough for the 1e-3 comparisons of angles below, but not for exact ones.
const double HalfPi = 1.57079632675;

// The tolerance applies to x and y separately, so the accepted area is a square and not a circle.
// A NaN coordinate fails, because its comparison is false.
bool nearTo(const Vec2D &a, const Vec2D &b, double tolerance = 1e-3)
{
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

// Gives QVERIFY2 the position actually reached, such as "-27.5, -150". The numbers have
// QByteArray's default six significant digits, so a tiny difference from the expected value may
// not show in the message.
QByteArray spelled(const Vec2D &v)
{
    return QByteArray::number(v.x) + ", " + QByteArray::number(v.y);
}
} // namespace AutoLayoutTest

using namespace AutoLayoutTest;

// Ideas have no shapes here, so each measures 100 x 100 in every engine.
class tst_AutoLayout : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these two around every test function and, where there is a data table, around
    // every row. No row therefore sees ideas or undo steps of the one before it.
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name without the ending, so
    // the two must be renamed together.
    void unknownLayoutsRecordNothing_data();
    void unknownLayoutsRecordNothing();
    void leafIdeaRecordsNothing_data();
    void leafIdeaRecordsNothing();
    void wholeArrangementIsOneStep();
    void undoAndRedoRestoreEveryPosition_data();
    void undoAndRedoRestoreEveryPosition();
    void ideaOfANestedBlockAnnouncesItsMoveOnce();
    void treeLayoutsPlaceTwoChildren_data();
    void treeLayoutsPlaceTwoChildren();
    void arrangingOneLayerLeavesTheOther();
    void titledLinkPutsEverySiblingUnderATitleRow();
    void foreignStarBlockFacesTheTreeDirection_data();
    void foreignStarBlockFacesTheTreeDirection();
    void workingMoveBelowAStarTurnsTheSubtree_data();
    void workingMoveBelowAStarTurnsTheSubtree();
    void centralStarSharesTheTurn_data();
    void centralStarSharesTheTurn();
    void sandwichFoldsTheFirstHalfAbove();
    void alternatingListHangsItemsOnBothSides();
    void changeSubtreeLayoutIgnoresNoOps();
    void changeSubtreeLayoutArrangesFromTheRunsTop();

private:
    // These shortcuts go through m_map and so work only between init() and cleanup().
    IdeaNode *idea(const QString &title, const Vec2D &at) { return m_map->idea(title, at); }
    LinkNode *link(IdeaNode *from, IdeaNode *to) { return m_map->link(from, to); }
    DocumentUndoStack *stack() const { return m_map->doc()->undoStack(); }
    // A central idea at (0, 0) with the layout and children A and B beside each other.
    void buildPair(int layout);
    // Root R with three families below it: one of the root's layout, one arranged as a
    // star block and one as a list, so that nested arrangements run too.
    QVector<IdeaNode *> buildMixedMap(int layout);

    // Replaced for each run, so pointers to ideas and links must not be carried from one test to
    // another.
    std::unique_ptr<IdeaMapFixture> m_map;
    // Set by buildPair() alone and not reset in cleanup(): a test may read these three only after
    // calling buildPair() itself.
    IdeaNode *m_p = nullptr;
    IdeaNode *m_a = nullptr;
    IdeaNode *m_b = nullptr;
};

void tst_AutoLayout::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
}

void tst_AutoLayout::cleanup()
{
    m_map.reset();
}

// The children start at uneven places, (-30, 200) and (40, 210), which no layout tested here would
// produce. A test can thus tell an arranged child from one left alone.
void tst_AutoLayout::buildPair(int layout)
{
    m_p = idea(QStringLiteral("P"), Vec2D(0, 0));
    m_a = idea(QStringLiteral("A"), Vec2D(-30, 200));
    m_b = idea(QStringLiteral("B"), Vec2D(40, 210));
    link(m_p, m_a);
    link(m_p, m_b);
    m_p->setSubtreeLayout(0, layout, true);
    // Drops whatever the building recorded, so that a count of 1 later means the arrangement and
    // nothing else.
    m_map->doc()->clearUndoStack();
}

void tst_AutoLayout::unknownLayoutsRecordNothing_data()
{
    QTest::addColumn<int>("layout");
    // The nearest values outside the known ones: layouts run from 0 to 9, and -1 is taken by "use
    // the idea's own", which makes -2 the first unknown below.
    QTest::newRow("10") << 10;
    QTest::newRow("-2") << -2;
}

void tst_AutoLayout::unknownLayoutsRecordNothing()
{
    QFETCH(int, layout);
    // The pair has a valid layout of its own, so falling back to it for an unknown number would
    // move A and be noticed.
    buildPair(1);
    m_p->autoArrange(0, layout, true, 0);
    QCOMPARE(stack()->count(), 0);
    QVERIFY(nearTo(m_a->position(0), Vec2D(-30, 200)));
}

void tst_AutoLayout::leafIdeaRecordsNothing_data()
{
    QTest::addColumn<int>("layout");
    for (int layout = 0; layout <= 9; ++layout)
        QTest::addRow("layout %d", layout) << layout;
}

void tst_AutoLayout::leafIdeaRecordsNothing()
{
    QFETCH(int, layout);
    // The place is deliberately not the origin: a working position copied from (7, 9) and left
    // behind would fail the last check, which expects (0, 0).
    IdeaNode *lone = idea(QStringLiteral("lone"), Vec2D(7, 9));
    lone->setSubtreeLayout(0, layout, false);
    m_map->doc()->clearUndoStack();
    lone->autoArrange(0, -1, true, 0);
    QVERIFY(!stack()->canUndo());
    QVERIFY(nearTo(lone->position(0), Vec2D(7, 9)));
    QVERIFY(nearTo(lone->layoutPosition(), Vec2D(0, 0)));
}

void tst_AutoLayout::wholeArrangementIsOneStep()
{
    buildPair(1);
    m_p->autoArrangeSubtree(0, true, 0);
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("auto arrange"));
    // Guards the undo checks below, which would pass trivially if the arrangement had moved
    // nothing. With layout 1, A goes to (-55, 150).
    QVERIFY(!nearTo(m_a->position(0), Vec2D(-30, 200)));
    // Working positions are scratch values of a running arrangement and must be back at zero once
    // it has written the real ones.
    QVERIFY(nearTo(m_a->layoutPosition(), Vec2D(0, 0)));
    stack()->undo();
    QVERIFY(nearTo(m_a->position(0), Vec2D(-30, 200)));
    QVERIFY(nearTo(m_b->position(0), Vec2D(40, 210)));
}

// Returns the 13 ideas in the order they are built: the root at 0, then each head followed by its
// three leaves. F0 is at 1, F1 at 5 and F2 at 9, so F1.0 is at 6; callers rely on these indexes.
QVector<IdeaNode *> tst_AutoLayout::buildMixedMap(int layout)
{
    QVector<IdeaNode *> ideas{idea(QStringLiteral("R"), Vec2D(3, -7))};
    // With layout 0 or 5 the first family matches the star or the list family, and that one is
    // then no longer foreign to the root.
    const int familyLayouts[] = {layout, 0, 5};
    for (int f = 0; f < 3; ++f) {
        IdeaNode *head = idea(QStringLiteral("F%1").arg(f), Vec2D(100.25 * f, 37.5 * f - 20));
        link(ideas.first(), head);
        ideas.append(head);
        for (int k = 0; k < 3; ++k) {
            // Fractional, irregular places make rounding visible when positions are compared
            // exactly after undo.
            IdeaNode *leaf = idea(QStringLiteral("F%1.%2").arg(f).arg(k),
                                  Vec2D(-45.5 * k + f, 13.75 * k * f + 200));
            // One titled link in the first family brings title space into the arrangement as well.
            LinkNode *down = link(head, leaf);
            if (f == 0 && k == 1)
                down->setTitle(QStringLiteral("because"));
            ideas.append(leaf);
        }
        head->setSubtreeLayout(0, familyLayouts[f], true);
    }
    ideas.first()->setSubtreeLayout(0, layout, false);
    m_map->doc()->clearUndoStack();
    return ideas;
}

void tst_AutoLayout::undoAndRedoRestoreEveryPosition_data()
{
    QTest::addColumn<int>("layout");
    for (int layout = 0; layout <= 9; ++layout)
        QTest::addRow("layout %d", layout) << layout;
}

void tst_AutoLayout::undoAndRedoRestoreEveryPosition()
{
    QFETCH(int, layout);
    const QVector<IdeaNode *> ideas = buildMixedMap(layout);
    // Takes the complete stored position on layer 0. The vectors are compared with ==, without
    // tolerance, so undo and redo must bring back the very same values.
    const auto positions = [&ideas] {
        QVector<IdeaNode::Xyz> all;
        for (IdeaNode *i : ideas)
            all.append(i->xyz(0));
        return all;
    };
    // The links of the list family draw paths that follow their ideas' places: what they
    // hold is what working their paths out afresh gives.
    const auto pathsFollow = [&ideas] {
        QStringList held;
        QStringList fresh;
        // What the links hold has to be read from all of them before the first update, as
        // updateLayoutPoints() replaces it. The root has no link above it and is skipped.
        for (IdeaNode *i : ideas) {
            if (LinkNode *up = i->upLink(0))
                held.append(up->layoutPoints().toString());
        }
        // All paths are renewed before any is read back. The links keep the renewed paths
        // afterwards, so the next call judges only what undo or redo did since.
        for (IdeaNode *i : ideas) {
            if (LinkNode *up = i->upLink(0))
                up->updateLayoutPoints();
        }
        for (IdeaNode *i : ideas) {
            if (LinkNode *up = i->upLink(0))
                fresh.append(up->layoutPoints().toString());
        }
        return held == fresh;
    };
    const QVector<IdeaNode::Xyz> before = positions();
    ideas.first()->autoArrange(0, -1, false, 0);
    const QVector<IdeaNode::Xyz> arranged = positions();
    // Without a real change the comparisons after undo and redo would prove nothing.
    QVERIFY(arranged != before);
    QVERIFY(pathsFollow());
    QCOMPARE(stack()->count(), 1);
    stack()->undo();
    QVERIFY(positions() == before);
    QVERIFY(pathsFollow());
    stack()->redo();
    QVERIFY(positions() == arranged);
    QVERIFY(pathsFollow());
    // A second undo shows that redo left the step usable and not just applied once.
    stack()->undo();
    QVERIFY(positions() == before);
}

void tst_AutoLayout::ideaOfANestedBlockAnnouncesItsMoveOnce()
{
    // The star family is arranged by a nested arrangement inside the tree's; its ideas are
    // still reported moved once, when the whole arrangement is done, all in one notice of
    // their parent, which the document hears as one change.
    const QVector<IdeaNode *> ideas = buildMixedMap(1);
    // Index 6 is the star family's first leaf; the title check catches a change in the building
    // order of buildMixedMap().
    IdeaNode *inBlock = ideas.at(6);
    QCOMPARE(inBlock->title(), QStringLiteral("F1.0"));
    QSignalSpy moved(inBlock, &IdeaNode::movedTo);
    // Its link holds no path of its own (no list, no layout points): nothing to tell of it.
    QSignalSpy pathChanges(inBlock->upLink(0), &LinkNode::pointsChanged);
    QSignalSpy changes(m_map->doc(), &DocumentObj::documentChanged);
    int notices = 0;
    QVector<Node *> told;
    // The slot runs directly inside the arrangement, so the counts are complete when autoArrange()
    // returns. A failing QCOMPARE in it marks the test as failed but leaves only the lambda.
    connect(inBlock->parentNode(), &Node::childrenMoved, inBlock,
            [&](const QVector<Node *> &children, int layer) {
                ++notices;
                told += children;
                QCOMPARE(layer, 0);
            });
    QVector<IdeaNode::Xyz> before;
    for (IdeaNode *i : ideas)
        before.append(i->xyz(0));
    ideas.first()->autoArrange(0, -1, false, 0);
    int movedIdeas = 0;
    // Counts the ideas whose stored position really changed. The notice must have exactly that
    // many entries, so an idea that stayed in place may not be listed.
    for (int i = 0; i < ideas.size(); ++i)
        movedIdeas += ideas.at(i)->xyz(0) == before.at(i) ? 0 : 1;
    QCOMPARE(notices, 1);
    QCOMPARE(told.count(inBlock), 1);
    QCOMPARE(told.count(), movedIdeas);
    // The idea's own movedTo signal stays silent: the parent's notice replaces it and does not
    // come in addition.
    QCOMPARE(moved.count(), 0);
    QCOMPARE(pathChanges.count(), 0);
    QCOMPARE(changes.count(), 1);

    // Undo and redo tell the same way.
    told.clear();
    stack()->undo();
    QCOMPARE(notices, 2);
    QCOMPARE(told.count(inBlock), 1);
    stack()->redo();
    QCOMPARE(notices, 3);
}

void tst_AutoLayout::treeLayoutsPlaceTwoChildren_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("organic");
    QTest::addColumn<Vec2D>("first");
    QTest::addColumn<Vec2D>("second");
    // Level gap 50 below the root's lower edge, sibling gap 10; organic lines 100 and 50.
    QTest::newRow("topdown") << 1 << false << Vec2D(-55, 150) << Vec2D(55, 150);
    // The numbers follow from 100 x 100 ideas: 50 + 50 + 50 = 150 between levels and 100 + 10 =
    // 110 between siblings, so -55 and 55. Organic lines give 50 + 100 + 50 = 200 and 100 + 50 =
    // 150, so -75 and 75.
    QTest::newRow("bottomup") << 2 << false << Vec2D(-55, -150) << Vec2D(55, -150);
    QTest::newRow("lefttoright") << 3 << false << Vec2D(150, -55) << Vec2D(150, 55);
    QTest::newRow("righttoleft") << 4 << false << Vec2D(-150, -55) << Vec2D(-150, 55);
    QTest::newRow("topdown organic") << 1 << true << Vec2D(-75, 200) << Vec2D(75, 200);
    // The second child is folded to the other side; both then shift by a quarter of the
    // spread of the two (110).
    QTest::newRow("sideways") << 8 << false << Vec2D(150, -27.5) << Vec2D(-150, -27.5);
    QTest::newRow("sandwich") << 9 << false << Vec2D(-27.5, -150) << Vec2D(27.5, 150);
}

void tst_AutoLayout::treeLayoutsPlaceTwoChildren()
{
    QFETCH(int, layout);
    QFETCH(bool, organic);
    QFETCH(Vec2D, first);
    QFETCH(Vec2D, second);
    buildPair(layout);
    // The style is set through the first link alone, yet both children are expected at the wider
    // gaps.
    if (organic)
        m_p->firstDownLink(0)->setLineStyle(3);
    m_p->autoArrange(0, -1, true, 0);
    // The expected places go by the subtree's own order, which is why the children are asked for
    // here and m_a and m_b are not used.
    const QList<IdeaNode *> kids = m_p->subtreeIdeas(0, true);
    QCOMPARE(kids.size(), 2);
    QVERIFY(nearTo(m_p->position(0), Vec2D(0, 0)));
    QVERIFY2(nearTo(kids.at(0)->position(0), first), spelled(kids.at(0)->position(0)));
    QVERIFY2(nearTo(kids.at(1)->position(0), second), spelled(kids.at(1)->position(0)));
}

void tst_AutoLayout::arrangingOneLayerLeavesTheOther()
{
    // The second layer is needed because an idea has a position on each layer. The ideas are added
    // directly, as the fixture's helper takes no layer.
    m_map->docNode()->insertLayer(-1, 0);
    IdeaNode *p = Orvan::Document::IdeaNode::addIdea(1, m_map->docNode(), 1, Vec2D(0, 0));
    IdeaNode *a = Orvan::Document::IdeaNode::addIdea(1, m_map->docNode(), 1, Vec2D(20, 300));
    Orvan::Document::addLink(m_map->docNode(), 1, p->id(), a->id(), Orvan::UIUtil::Vec2DList(),
                             p->id());
    p->setSubtreeLayout(1, 1, true);
    // A far-off position on layer 0 that arranging could not produce by chance. On layer 1 the
    // only child goes straight below its parent, to (0, 150).
    a->setPosition(0, Vec2D(500, 500), false, false);
    p->autoArrange(1, -1, true, 0);
    QVERIFY2(nearTo(a->position(1), Vec2D(0, 150)), spelled(a->position(1)));
    QVERIFY(nearTo(a->position(0), Vec2D(500, 500)));
}

void tst_AutoLayout::titledLinkPutsEverySiblingUnderATitleRow()
{
    IdeaNode *p = idea(QStringLiteral("P"), Vec2D(0, 0));
    QList<IdeaNode *> kids;
    for (int i = 0; i < 4; ++i) {
        kids.append(idea(QStringLiteral("C%1").arg(i), Vec2D(i * 100, 300)));
        link(p, kids.last());
    }
    p->setSubtreeLayout(0, 1, true);
    // Only one of the four links gets a visible title, yet all four children must move down, or
    // the level would no longer be straight.
    LinkNode *titled = kids.at(1)->upLink(0);
    titled->setTitle(QStringLiteral("because"));
    LinkNode *hidden = kids.at(3)->upLink(0);
    hidden->setTitle(QStringLiteral("a much longer title that stays hidden"));
    // Title location 5 keeps this title out of the reckoning: the expected row height comes from
    // the other link alone.
    hidden->setTitleLocation(5);
    const double rowHeight = titled->titleSize().height();
    // A title without height would leave the row's part in the expected 200 + rowHeight untested.
    // That sum is 50 more than 150 plus the row, so a titled row also costs extra distance.
    QVERIFY(rowHeight > 0);
    p->autoArrange(0, -1, true, 0);
    // Without titles the children would lie at 150: the row adds its height for all.
    for (IdeaNode *kid : kids)
        QVERIFY2(std::abs(kid->position(0).y - (200 + rowHeight)) < 1e-3,
                 spelled(kid->position(0)));
}

void tst_AutoLayout::foreignStarBlockFacesTheTreeDirection_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<Vec2D>("away");
    // The vector serves twice: as the direction from P to the star and as the direction of the
    // star's fan. From (0, 1) to (1, 0) is a quarter turn counterclockwise on the screen.
    QTest::newRow("topdown: turned by 0") << 1 << Vec2D(0, 1);
    QTest::newRow("lefttoright: turned a quarter back") << 3 << Vec2D(1, 0);
}

void tst_AutoLayout::foreignStarBlockFacesTheTreeDirection()
{
    QFETCH(int, layout);
    QFETCH(Vec2D, away);
    IdeaNode *p = idea(QStringLiteral("P"), Vec2D(0, 0));
    IdeaNode *c = idea(QStringLiteral("C"), Vec2D(0, 300));
    IdeaNode *g1 = idea(QStringLiteral("G1"), Vec2D(-100, 600));
    IdeaNode *g2 = idea(QStringLiteral("G2"), Vec2D(100, 600));
    link(p, c);
    link(c, g1);
    link(c, g2);
    p->setSubtreeLayout(0, layout, false);
    c->setSubtreeLayout(0, 0, true);
    p->autoArrange(0, -1, true, 0);
    // The star's fan, which points down when it is arranged by itself, ends facing away
    // from its tree parent (within half the gap angle its last child leaves), and the star
    // as a whole lies in the tree's direction.
    Vec2D fan = (g1->position(0) + g2->position(0)) * 0.5 - c->position(0);
    fan.normalize();
    // On a unit vector, 0.05 allows a little under three degrees to either side.
    QVERIFY2(nearTo(fan, away, 0.05), spelled(fan));
    Vec2D placed = c->position(0) - p->position(0);
    placed.normalize();
    QVERIFY2(nearTo(placed, away, 0.05), spelled(placed));
}

void tst_AutoLayout::workingMoveBelowAStarTurnsTheSubtree_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<Vec2D>("grandchild");
    // C goes from straight above P to its right, a quarter turn clockwise. In a star, G turns with
    // it from (0, -200) to (200, 0); in a tree it takes over C's shift of (100, 100) and ends at
    // (100, -100).
    QTest::newRow("star: turns about the star idea") << 0 << Vec2D(200, 0);
    QTest::newRow("topdown: only moves") << 1 << Vec2D(100, -100);
}

void tst_AutoLayout::workingMoveBelowAStarTurnsTheSubtree()
{
    QFETCH(int, layout);
    QFETCH(Vec2D, grandchild);
    IdeaNode *p = idea(QStringLiteral("P"), Vec2D(0, 0));
    IdeaNode *c = idea(QStringLiteral("C"), Vec2D(0, -100));
    IdeaNode *g = idea(QStringLiteral("G"), Vec2D(0, -200));
    link(p, c);
    link(c, g);
    p->setSubtreeLayout(0, layout, false);
    // The working positions have to match the real ones first, as the turn is measured from where
    // C stands now. The false moves one idea at a time; the true below takes the subtree along.
    for (IdeaNode *i : {p, c, g})
        i->moveLayoutPosition(0, i->position(0), false);
    c->moveLayoutPosition(0, Vec2D(100, 0), true);
    QVERIFY(nearTo(c->layoutPosition(), Vec2D(100, 0)));
    QVERIFY2(nearTo(g->layoutPosition(), grandchild), spelled(g->layoutPosition()));
    QVERIFY(nearTo(p->layoutPosition(), Vec2D(0, 0)));
}

void tst_AutoLayout::centralStarSharesTheTurn_data()
{
    QTest::addColumn<int>("orientation");
    QTest::newRow("clockwise") << 1;
    QTest::newRow("counterclockwise") << 2;
}

void tst_AutoLayout::centralStarSharesTheTurn()
{
    QFETCH(int, orientation);
    IdeaNode *p = idea(QStringLiteral("P"), Vec2D(0, 0));
    // The children start 300 away at 0.3, 1.3, 2.3 and 3.3 radians clockwise from straight up.
    // These steps are uneven, so equal quarters can come only from the arrangement.
    for (int i = 0; i < 4; ++i)
        link(p, idea(QStringLiteral("C%1").arg(i), Vec2D(300 * std::sin(i + 0.3), -300 * std::cos(i + 0.3))));
    p->setOrientation(0, orientation);
    // Layout 0 is passed in the call, so the idea needs no layout set beforehand.
    p->autoArrange(0, 0, true, 0);
    const QList<IdeaNode *> kids = p->subtreeIdeas(0, true);
    QCOMPARE(kids.size(), 4);
    // One ring, equal steps: the squares look alike from every quarter.
    QVector<double> angles;
    QVector<double> distances;
    for (IdeaNode *kid : kids) {
        const Vec2D v = kid->position(0) - p->position(0);
        distances.append(std::hypot(v.x, v.y));
        // With the arguments in this order the angle is 0 straight up and grows clockwise.
        // Orientation 2 mirrors it, so both rows expect rising angles, and negative ones are
        // lifted into 0 to 2 pi.
        double a = std::atan2(v.x, -v.y);
        if (orientation == 2)
            a = -a;
        angles.append(a < 0 ? a + 2 * 3.1415926535 : a);
        // Clear of the centre by at least the ring gap.
        const QRectF k = kid->rect(0, false);
        const QRectF c = p->rect(0, false);
        // The gap between two upright rectangles: the distance per axis, or 0 where they overlap
        // on it. A square centred at (150, 0) has its left edge at 100 against the centre's right
        // edge at 50, which gives dx = 50 and dy = 0.
        const double dx = std::max({0.0, c.left() - k.right(), k.left() - c.right()});
        const double dy = std::max({0.0, c.top() - k.bottom(), k.top() - c.bottom()});
        QVERIFY2(std::hypot(dx, dy) >= 50 - 1e-3, spelled(v));
    }
    // Neighbours can be subtracted without wrapping: the first angle is below a quarter turn,
    // checked last, so the fourth stays below a full one.
    for (int i = 1; i < 4; ++i) {
        QVERIFY(std::abs(distances.at(i) - distances.at(0)) < 1e-3);
        QVERIFY(std::abs((angles.at(i) - angles.at(i - 1)) - HalfPi) < 1e-3);
    }
    // The first just past straight up, turning the idea's way round.
    QVERIFY(angles.at(0) > 0 && angles.at(0) < HalfPi);
}

void tst_AutoLayout::sandwichFoldsTheFirstHalfAbove()
{
    IdeaNode *p = idea(QStringLiteral("P"), Vec2D(0, 0));
    for (int i = 0; i < 4; ++i)
        link(p, idea(QStringLiteral("C%1").arg(i), Vec2D(-300 + 200 * i, 300)));
    p->setSubtreeLayout(0, 9, true);
    p->autoArrange(0, -1, true, 0);
    // In the tree the children stand at -3c, -c, c and 3c with c = 55.
    const Vec2D expected[] = {Vec2D(-82.5, -150), Vec2D(27.5, -150), Vec2D(-27.5, 150),
                              Vec2D(82.5, 150)};
    // The tree row is -165, -55, 55, 165 with a spread of 330, a quarter of which is 82.5. The
    // upper half shifts right by it, to -82.5 and 27.5, and the lower half left, to -27.5 and
    // 82.5.
    const QList<IdeaNode *> kids = p->subtreeIdeas(0, true);
    for (int i = 0; i < 4; ++i)
        QVERIFY2(nearTo(kids.at(i)->position(0), expected[i]), spelled(kids.at(i)->position(0)));
}

void tst_AutoLayout::alternatingListHangsItemsOnBothSides()
{
    IdeaNode *p = idea(QStringLiteral("P"), Vec2D(0, 0));
    QList<IdeaNode *> items;
    for (int i = 0; i < 3; ++i) {
        items.append(idea(QStringLiteral("I%1").arg(i), Vec2D(20 * i, 100 + 100 * i)));
        link(p, items.last());
    }
    IdeaNode *last = idea(QStringLiteral("Z"), Vec2D(0, 400));
    LinkNode *lastLink = link(p, last);
    p->setSubtreeLayout(0, 7, false);
    // Names Z's link as the last item, the one that ends the axis and does not hang to a side.
    Orvan::Document::IdeaTree::setLastItemLink(p, 0, lastLink);
    p->autoArrange(0, -1, true, 0);
    const QList<IdeaNode *> ordered = p->subtreeIdeas(0, true);
    QCOMPARE(ordered.size(), 4);
    QCOMPARE(ordered.last(), last);
    // The axis runs down to the last item; -N is the screen's right, +N its left.
    QVERIFY2(std::abs(last->position(0).x) < 1e-3, spelled(last->position(0)));
    // Only sides and order are checked, not exact distances: right, left, right, with the third
    // item below the first because they share a side.
    QVERIFY(ordered.at(0)->position(0).x > 0);
    QVERIFY(ordered.at(1)->position(0).x < 0);
    QVERIFY(ordered.at(2)->position(0).x > 0);
    for (int i = 0; i < 3; ++i)
        QVERIFY(ordered.at(i)->position(0).y < last->position(0).y);
    QVERIFY(ordered.at(2)->position(0).y > ordered.at(0)->position(0).y);
}

void tst_AutoLayout::changeSubtreeLayoutIgnoresNoOps()
{
    buildPair(1);
    // The pair already has layout 1, so setting it again must neither record a step nor arrange.
    m_p->changeSubtreeLayout(0, 1, false);
    QCOMPARE(stack()->count(), 0);
    IdeaNode *toc = Orvan::Document::IdeaNode::addIdea(4, m_map->docNode(), 0, Vec2D(900, 0));
    // Keeps the creation of the second idea out of the count. That idea, added with 4 as its first
    // argument where other tests pass 1, has to refuse layout 5 and stay at 0.
    m_map->doc()->clearUndoStack();
    toc->changeSubtreeLayout(0, 5, false);
    QCOMPARE(stack()->count(), 0);
    QCOMPARE(toc->subtreeLayout(0), 0);
}

void tst_AutoLayout::changeSubtreeLayoutArrangesFromTheRunsTop()
{
    // g -> p -> c -> two leaves; g and p are already left-to-right.
    IdeaNode *g = idea(QStringLiteral("G"), Vec2D(0, 0));
    IdeaNode *p = idea(QStringLiteral("P"), Vec2D(300, 0));
    IdeaNode *c = idea(QStringLiteral("C"), Vec2D(600, 0));
    IdeaNode *l1 = idea(QStringLiteral("L1"), Vec2D(900, -50));
    IdeaNode *l2 = idea(QStringLiteral("L2"), Vec2D(900, 50));
    link(g, p);
    link(p, c);
    link(c, l1);
    link(c, l2);
    g->setSubtreeLayout(0, 3, false);
    p->setSubtreeLayout(0, 3, false);
    m_map->doc()->clearUndoStack();
    // Giving C the layout of the ideas above it joins it to their run, and the arrangement starts
    // at the run's top, G. Started at C, it would have left P at 300 and C at 600.
    c->changeSubtreeLayout(0, 3, false);
    QCOMPARE(c->subtreeLayout(0), 3);
    // Arranged from g: one row per level, each 150 further right.
    QVERIFY2(nearTo(p->position(0), Vec2D(150, 0)), spelled(p->position(0)));
    QVERIFY2(nearTo(c->position(0), Vec2D(300, 0)), spelled(c->position(0)));
    QVERIFY(nearTo(l1->position(0), Vec2D(450, -55)));
    QVERIFY(nearTo(l2->position(0), Vec2D(450, 55)));
}

// The moc include that follows is required because the Q_OBJECT class is defined in a .cpp file,
// and it must come after the class.
TW_TEST_MAIN(tst_AutoLayout)
#include "tst_autolayout.moc"
