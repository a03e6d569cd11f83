/*
 * Checks what moving, turning, flipping, scaling or a new layout does to ideas and to what hangs
 * below them. init() gives each test a fresh map, the test builds a few linked ideas through the
 * fixture, edits them and compares positions, matrices, signals or undo steps with worked-out
 * values. Where steps are counted, the stack is cleared after the set-up, so that the count speaks
 * of the edit alone. The tests of order take a snapshot with treeOrder(), have the document repair
 * itself and expect the same snapshot again.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LinkNode.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TestRegistry.h"

#include <QPair>
#include <QPointF>
#include <QStringList>
#include <QVector>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;

class tst_IdeaMoving : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void movingToTheSamePlaceRecordsNothing();
    void centralIdeaTakesItsUnselectedSubtreeInOneStep();
    void selectedChildStaysWithItsSubtree();
    void quietMoveStillReportsTheChange();
    void subtreeFollowsAsTheParentsLayoutSays_data();
    void subtreeFollowsAsTheParentsLayoutSays();
    void subtreeTurnsAboutTheCentre();
    void mirroringTwiceRestoresAndLockedIdeasStay();
    void lockedIdeasStillRotate();
    void scalingMultipliesTheMatrix();
    void averageAndCentralCountsOfNothing();
    // A move or a new layout reorders the siblings it concerns at once: opening the saved
    // document, whose repair orders every tree anew, must find nothing to change.
    void editLeavesItsTreeInOrder_data();
    void editLeavesItsTreeInOrder();
    // The items of a list face along the line to its last item, so their own children are
    // ordered from that line: an edit that takes the last item away reorders them too.
    void listLosingItsLastItemReordersBelow_data();
    void listLosingItsLastItemReordersBelow();

private:
    Orvan::Document::DocumentUndoStack *stack() const { return m_map->doc()->undoStack(); }
    // A central idea at (0, 0) with a child at (100, 0) and a grandchild at (200, 0).
    void buildChain();
    // Every idea's neighbours in order, level and priority, and every last-item flag.
    QStringList treeOrder() const;

    std::unique_ptr<IdeaMapFixture> m_map;
    // Set only by buildChain() and not cleared by cleanup(), so a test that has not built the
    // chain itself must not use these three.
    IdeaNode *m_root = nullptr;
    IdeaNode *m_child = nullptr;
    IdeaNode *m_grandchild = nullptr;
};

void tst_IdeaMoving::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
}

void tst_IdeaMoving::cleanup()
{
    m_map.reset();
}

// Leaves the stack empty, so that a later count of 1 means the tested move and not the links made
// here. The callers rely on root alone being the central one of the first two.
void tst_IdeaMoving::buildChain()
{
    m_root = m_map->idea(QStringLiteral("root"), Vec2D(0, 0));
    m_child = m_map->idea(QStringLiteral("child"), Vec2D(100, 0));
    m_grandchild = m_map->idea(QStringLiteral("grandchild"), Vec2D(200, 0));
    QVERIFY(m_map->link(m_root, m_child));
    QVERIFY(m_map->link(m_child, m_grandchild));
    QVERIFY(m_root->isCentral(0));
    QVERIFY(!m_child->isCentral(0));
    m_map->doc()->clearUndoStack();
}

// Writes one line for each idea, in the order of the document node's children, so two snapshots
// are equal only if neighbours, levels, priorities and flags all agree. Ideas appear by title
// alone, so a test has to give them different titles.
QStringList tst_IdeaMoving::treeOrder() const
{
    QStringList lines;
    for (Orvan::Document::Node *child : m_map->docNode()->children()) {
        if (const IdeaNode *idea = IdeaNode::castFromNode(child)) {
            QStringList neighbours;
            for (Orvan::Document::DrawableNode *node : idea->neighbours(0)) {
                const LinkNode *link = LinkNode::toLinkNode(node);
                const IdeaNode *other = link ? link->otherIdea(idea) : nullptr;
                neighbours.append(other ? other->title() : QStringLiteral("?"));
                // A link can be listed at both its ends; the flag is written only at the end the
                // link starts from, whose items it orders.
                if (link && link->isLastDownLink() && link->fromIdea() == idea)
                    neighbours.last() += QStringLiteral(" (last)");
            }
            lines.append(QStringLiteral("%1 level %2 priority %3: %4")
                             .arg(idea->title())
                             .arg(idea->level(0))
                             .arg(idea->priority(0))
                             .arg(neighbours.join(QStringLiteral(", "))));
        }
    }
    return lines;
}

void tst_IdeaMoving::movingToTheSamePlaceRecordsNothing()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("a"), Vec2D(5, 5));
    m_map->doc()->clearUndoStack();
    idea->setPosition(0, Vec2D(5, 5), true, false);
    QCOMPARE(stack()->count(), 0);
}

void tst_IdeaMoving::centralIdeaTakesItsUnselectedSubtreeInOneStep()
{
    buildChain();
    QSignalSpy movedBy(m_child, &IdeaNode::movedBy);
    m_root->setPosition(0, Vec2D(10, 0), true, false);
    QCOMPARE(pointOf(m_root->position(0)), QPointF(10, 0));
    QCOMPARE(pointOf(m_child->position(0)), QPointF(110, 0));
    QCOMPARE(pointOf(m_grandchild->position(0)), QPointF(210, 0));
    QCOMPARE(movedBy.count(), 1);
    // The third argument is the offset, not the new place: child goes from 100 to 110, which makes
    // (10, 0).
    QCOMPARE(pointOf(movedBy.first().at(2).value<Vec2D>()), QPointF(10, 0));
    QCOMPARE(stack()->count(), 1);

    stack()->undo();
    QCOMPARE(pointOf(m_root->position(0)), QPointF(0, 0));
    QCOMPARE(pointOf(m_child->position(0)), QPointF(100, 0));
    QCOMPARE(pointOf(m_grandchild->position(0)), QPointF(200, 0));
}

void tst_IdeaMoving::selectedChildStaysWithItsSubtree()
{
    buildChain();
    // A selected child is left where it is, and its own child with it: grandchild is not selected,
    // yet stays at (200, 0) while root goes to (10, 0).
    m_child->setSelected(true);
    m_map->doc()->clearUndoStack();
    m_root->setPosition(0, Vec2D(10, 0), true, false);
    QCOMPARE(pointOf(m_child->position(0)), QPointF(100, 0));
    QCOMPARE(pointOf(m_grandchild->position(0)), QPointF(200, 0));
}

// Each row gives the layout of the root, the place child is moved to and where that must take
// grandchild. In the first row child makes a quarter turn about the root; the step from child to
// grandchild, (100, 0), turns with it into (0, 100), and (0, 100) + (0, 100) gives (0, 200).
void tst_IdeaMoving::subtreeFollowsAsTheParentsLayoutSays_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QPointF>("childTo");
    QTest::addColumn<QPointF>("grandchildAt");

    // The chain runs from (0, 0) over (100, 0) to (200, 0).
    QTest::newRow("star swings round the parent") << 0 << QPointF(0, 100) << QPointF(0, 200);
    QTest::newRow("star reaching further out") << 0 << QPointF(150, 0) << QPointF(250, 0);
    // Child stays on its side of the root, so the branch shifts by (0, 50) without turning.
    // Swinging it as in a star would put grandchild near (189, 95).
    QTest::newRow("tree within its side shifts") << 3 << QPointF(100, 50) << QPointF(200, 50);
    // The step from child to grandchild changes sign, from (100, 0) to (-100, 0). A mere shift by
    // -200 would leave grandchild at (0, 0), on top of the root.
    QTest::newRow("tree crossing the parent mirrors") << 3 << QPointF(-100, 0) << QPointF(-200, 0);
}

// Moving a child idea with its subtree: the up link says how the subtree follows.
void tst_IdeaMoving::subtreeFollowsAsTheParentsLayoutSays()
{
    QFETCH(int, layout);
    QFETCH(QPointF, childTo);
    QFETCH(QPointF, grandchildAt);
    buildChain();
    // Setting the layout must not move the chain: the rows and the checks after the undo count on
    // child at (100, 0) and grandchild at (200, 0).
    m_root->setSubtreeLayout(0, layout, false);
    m_map->doc()->clearUndoStack();

    m_child->setPosition(0, Vec2D(childTo.x(), childTo.y()), true, false);
    QCOMPARE(pointOf(m_child->position(0)), childTo);
    const QPointF grandchild = pointOf(m_grandchild->position(0));
    QVERIFY2(std::abs(grandchild.x() - grandchildAt.x()) < 1e-3 && std::abs(grandchild.y() - grandchildAt.y()) < 1e-3,
             qPrintable(QStringLiteral("%1,%2").arg(grandchild.x()).arg(grandchild.y())));
    QCOMPARE(stack()->count(), 1);

    stack()->undo();
    QCOMPARE(pointOf(m_child->position(0)), QPointF(100, 0));
    const QPointF back = pointOf(m_grandchild->position(0));
    QVERIFY2(std::abs(back.x() - 200) < 1e-3 && std::abs(back.y()) < 1e-3,
             qPrintable(QStringLiteral("%1,%2").arg(back.x()).arg(back.y())));
}

void tst_IdeaMoving::quietMoveStillReportsTheChange()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    QSignalSpy rects(idea, &IdeaNode::rectChanged);
    QSignalSpy movedTo(idea, &IdeaNode::movedTo);
    QSignalSpy movedBy(idea, &IdeaNode::movedBy);
    QSignalSpy changes(idea, &IdeaNode::nodeChanged);
    idea->setPosition(0, Vec2D(4, 8), false, true);
    QCOMPARE(pointOf(idea->position(0)), QPointF(4, 8));
    // Counts are not negative, so a sum of 0 means that none of the three signals was sent. The
    // last argument of setPosition() holds these back, but not nodeChanged().
    QCOMPARE(rects.count() + movedTo.count() + movedBy.count(), 0);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.first().at(0).toInt(), 0x5080);
}

void tst_IdeaMoving::subtreeTurnsAboutTheCentre()
{
    buildChain();
    // Both ideas are moved without their subtrees, so grandchild is still at (200, 0) when the
    // turn starts.
    m_root->setPosition(0, Vec2D(10, 0), false, false);
    m_child->setPosition(0, Vec2D(10, 10), false, false);
    // Both vectors are (0, 0), so only the angle acts, and a quarter turn takes (x, y) to (-y, x):
    // root (10, 0) goes to (0, 10), child (10, 10) to (-10, 10) and grandchild (200, 0) to (0,
    // 200).
    m_root->moveSubtree(0, Vec2D(0, 0), M_PI / 2, Vec2D(0, 0), false);
    const Vec2D root = m_root->position(0);
    QVERIFY2(std::abs(root.x) < 1e-4 && std::abs(root.y - 10) < 1e-4,
             qPrintable(QStringLiteral("%1,%2").arg(root.x).arg(root.y)));
    const Vec2D child = m_child->position(0);
    QVERIFY(std::abs(child.x + 10) < 1e-4 && std::abs(child.y - 10) < 1e-4);
    const Vec2D grandchild = m_grandchild->position(0);
    QVERIFY(std::abs(grandchild.x) < 1e-3 && std::abs(grandchild.y - 200) < 1e-3);
}

void tst_IdeaMoving::mirroringTwiceRestoresAndLockedIdeasStay()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    idea->setWMatrix(QMatrix(100, 0, 0, 80, 0, 0));
    m_map->doc()->clearUndoStack();
    idea->flipHorizontally();
    QCOMPARE(idea->wMatrix(), QMatrix(-100, 0, 0, 80, 0, 0));
    idea->flipHorizontally();
    idea->flipVertically();
    idea->flipVertically();
    QCOMPARE(idea->wMatrix(), QMatrix(100, 0, 0, 80, 0, 0));

    idea->setIsLocked(true);
    // Cleared only after locking, so that the lock itself is not counted. The two flips and the
    // scaling must then neither change the matrix nor record a step.
    m_map->doc()->clearUndoStack();
    idea->flipHorizontally();
    idea->flipVertically();
    idea->scaleWMatrix(2);
    QCOMPARE(idea->wMatrix(), QMatrix(100, 0, 0, 80, 0, 0));
    QCOMPARE(stack()->count(), 0);
}

void tst_IdeaMoving::lockedIdeasStillRotate()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    idea->setWMatrix(QMatrix(100, 0, 0, 100, 0, 0));
    idea->setIsLocked(true);
    // The angle is in degrees: m11 becomes 100 * cos(90) = 0 and m12 either 100 or -100. The check
    // takes the absolute value and so leaves the direction of turning open.
    idea->rotateWMatrix(90);
    const QMatrix m = idea->wMatrix();
    QVERIFY(std::abs(m.m11()) < 1e-9 && std::abs(std::abs(m.m12()) - 100) < 1e-9);
}

void tst_IdeaMoving::scalingMultipliesTheMatrix()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    idea->setWMatrix(QMatrix(100, 0, 0, 100, 0, 0));
    idea->scaleWMatrix(2);
    QCOMPARE(idea->wMatrix(), QMatrix(200, 0, 0, 200, 0, 0));
}

void tst_IdeaMoving::averageAndCentralCountsOfNothing()
{
    QCOMPARE(pointOf(IdeaNode::averagePosition({}, 0)), QPointF(0, 0));
    QCOMPARE(pointOf(IdeaNode::averagePosition({nullptr, nullptr}, 0)), QPointF(0, 0));
    QCOMPARE(IdeaNode::centralIdeaCount(0, nullptr), 0);

    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(2, 4));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(6, 8));
    // Null entries are neither added nor counted: (2 + 6) / 2 = 4 and (4 + 8) / 2 = 6.
    QCOMPARE(pointOf(IdeaNode::averagePosition({a, nullptr, b}, 0)), QPointF(4, 6));
    m_map->link(a, b);
    QCOMPARE(IdeaNode::centralIdeas(0, m_map->docNode()), (QVector<IdeaNode *>{a}));
}

// The edit numbers select the branches of the switch in the test, with 3 falling to its default.
// Where the second column is false, the test makes no claim whether the edit changes the order.
void tst_IdeaMoving::editLeavesItsTreeInOrder_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<bool>("reorders");
    QTest::newRow("a child moved alone") << 0 << true;
    QTest::newRow("a child moved with its subtree") << 1 << true;
    QTest::newRow("the root made a list") << 2 << false;
    QTest::newRow("the tree laid out top-down") << 3 << false;
}

void tst_IdeaMoving::editLeavesItsTreeInOrder()
{
    QFETCH(int, edit);
    QFETCH(bool, reorders);
    // A star round the root; a has a child beyond it.
    IdeaNode *root = m_map->idea(QStringLiteral("root"), Vec2D(0, 0));
    const QVector<QPair<QString, Vec2D>> children{{QStringLiteral("a"), Vec2D(100, 0)},
                                                  {QStringLiteral("b"), Vec2D(0, 100)},
                                                  {QStringLiteral("c"), Vec2D(-100, 0)},
                                                  {QStringLiteral("d"), Vec2D(0, -100)}};
    IdeaNode *a = nullptr;
    for (const auto &child : children) {
        IdeaNode *idea = m_map->idea(child.first, child.second);
        QVERIFY(m_map->link(root, idea));
        a = a ? a : idea;
    }
    IdeaNode *a1 = m_map->idea(QStringLiteral("a1"), Vec2D(200, 0));
    QVERIFY(m_map->link(a, a1));
    const QStringList before = treeOrder();

    switch (edit) {
    // The new place lies between c at (-100, 0) and d at (0, -100), so a has to change its place
    // among the siblings.
    case 0: a->setPosition(0, Vec2D(-80, -90), false, false); break;
    case 1: a->setPosition(0, Vec2D(-80, -90), true, false); break;
    case 2: root->setSubtreeLayout(0, 5, false); break;
    default: root->setSubtreeLayout(0, 1, true); break;
    }
    const QStringList edited = treeOrder();
    // Without this check an edit that left the order alone would pass as well, since there would
    // be nothing for the repair to change.
    if (reorders)
        QVERIFY(edited != before);
    m_map->doc()->refreshStructure(true);
    QCOMPARE(treeOrder(), edited);
}

void tst_IdeaMoving::listLosingItsLastItemReordersBelow_data()
{
    QTest::addColumn<int>("cut");
    QTest::newRow("its link deleted") << 0;
    QTest::newRow("the item deleted") << 1;
    QTest::newRow("its link made a reference link") << 2;
}

void tst_IdeaMoving::listLosingItsLastItemReordersBelow()
{
    QFETCH(int, cut);
    IdeaNode *list = m_map->idea(QStringLiteral("list"), Vec2D(0, 0));
    list->setSubtreeLayout(0, 6, false);
    IdeaNode *item = m_map->idea(QStringLiteral("item"), Vec2D(300, 0));
    IdeaNode *next = m_map->idea(QStringLiteral("next"), Vec2D(0, 300));
    IdeaNode *last = m_map->idea(QStringLiteral("last"), Vec2D(300, 300));
    // A list keeps its first item last as more are added.
    QVERIFY(m_map->link(list, last));
    QVERIFY(m_map->link(list, item));
    QVERIFY(m_map->link(list, next));
    // The test rests on this: were another item the last one, the cut would not take away the line
    // the items face along.
    QVERIFY(last->upLink(0)->isLastDownLink());
    // Children of item all round it, ordered as a star from the side item faces.
    item->setSubtreeLayout(0, 0, false);
    // Seen from item at (300, 0) the four lie 100 to either side and 100 up or down, one in each
    // quarter, so an order counted from another side starts with another child.
    const QVector<Vec2D> around{Vec2D(400, -100), Vec2D(400, 100), Vec2D(200, 100), Vec2D(200, -100)};
    for (int i = 0; i < around.size(); ++i)
        QVERIFY(m_map->link(item, m_map->idea(QStringLiteral("c%1").arg(i + 1), around.at(i))));
    LinkNode *up = last->upLink(0);
    switch (cut) {
    case 0: Orvan::Document::deleteLinkNode(up); break;
    case 1: IdeaNode::deleteIdea(last); break;
    default: up->setReference(true); break;
    }
    const QStringList edited = treeOrder();
    m_map->doc()->refreshStructure(true);
    QCOMPARE(treeOrder(), edited);
}

TW_TEST_MAIN(tst_IdeaMoving)
#include "tst_ideamoving.moc"
