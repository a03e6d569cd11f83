#include "core/Enums.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/IdeaNodeNeighbourIterator.h"
#include "document/model/IdeaTree.h"
#include "document/model/LinkNode.h"
#include "document/model/NeighbourOrder.h"
#include "shapes/factory/ShapesFactory.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/document/MapOverlaps.h"
#include "tests/support/TestRegistry.h"

#include <QLineF>
#include <QMatrix>
#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::UIUtil::Vec2D;

namespace ArrangedMapsTest {
// Whether the straight line between two points passes through the rectangle.
bool crosses(const QPointF &a, const QPointF &b, const QRectF &r)
{
    if (r.contains(a) || r.contains(b))
        return true;
    const QLineF line(a, b);
    const QLineF sides[] = {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                            QLineF(r.bottomRight(), r.bottomLeft()), QLineF(r.bottomLeft(), r.topLeft())};
    for (const QLineF &side : sides) {
        if (line.intersects(side, nullptr) == QLineF::BoundedIntersection)
            return true;
    }
    return false;
}

QStringList childTitles(IdeaNode *idea)
{
    QStringList titles;
    for (auto it = Orvan::Document::IdeaNodeNeighbourIterator::downNeighbours(idea, 0); !it.atEnd(); it.next())
        titles << it.current()->title();
    return titles;
}
} // namespace ArrangedMapsTest

using namespace ArrangedMapsTest;

// Whole maps arranged as "Arrange Map" arranges them: every tree from its central idea.
class tst_ArrangedMaps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void generatedMapsArrangeCleanly_data();
    void generatedMapsArrangeCleanly();
    void wideNeighboursOnARingStayApart();
    void listBranchInsideAStarKeepsToItsSide();
    void branchesOfOtherLayoutsGrowAwayFromTheStar_data();
    void branchesOfOtherLayoutsGrowAwayFromTheStar();
    void foldedChildKeepsItsPlaceInTheOrder();
    void foldedFirstChildLeavesTheGapsAlone();
    void foldedChildAmongOpenOnesInEveryLayout_data();
    void foldedChildAmongOpenOnesInEveryLayout();
    void foldedLastItemEndsTheListsLine();
    void familiesReadBackAsArranged_data();
    void familiesReadBackAsArranged();
    void innerStarTurnsAsItsFamily();

private:
    void arrangeMap();
    // Arranges the map from `placed` (undo stack clear, `parent`'s children in order `before`)
    // and checks what an arrangement promises: the order read back from the places is the one
    // kept, one undo takes back places and order, redo gives the arrangement's, and arranging
    // again moves nothing. The arranged order and places come back in the last two.
    void arrangeUndoRedoAndAgain(IdeaNode *centre, IdeaNode *parent, const QStringList &before,
                                 const QVector<Vec2D> &placed, QStringList *arranged, QVector<Vec2D> *once);
    // An idea of the given size (by its shape's matrix).
    IdeaNode *idea(const QString &title, const Vec2D &at, double width, double height);

    std::unique_ptr<IdeaMapFixture> m_map;
};

void tst_ArrangedMaps::initTestCase()
{
    Orvan::ShapeLib::ShapesFactory::createInstance(QString());
}

void tst_ArrangedMaps::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
}

void tst_ArrangedMaps::cleanup()
{
    m_map.reset();
}

void tst_ArrangedMaps::arrangeMap()
{
    for (IdeaNode *idea : MapOverlaps::shownIdeas(m_map->docNode(), 0)) {
        if (idea->isVisibleCentral(0))
            idea->autoArrangeSubtree(0, true, 0);
    }
}

void tst_ArrangedMaps::arrangeUndoRedoAndAgain(IdeaNode *centre, IdeaNode *parent, const QStringList &before,
                                               const QVector<Vec2D> &placed, QStringList *arranged, QVector<Vec2D> *once)
{
    using Orvan::Document::NeighbourOrder::updateNeighbourSequenceRecursive;
    arrangeMap();
    *arranged = childTitles(parent);
    *once = MapOverlaps::positions(m_map->docNode(), 0);
    updateNeighbourSequenceRecursive(centre, 0, true);
    QCOMPARE(childTitles(parent), *arranged);

    Orvan::Document::DocumentUndoStack *stack = m_map->doc()->undoStack();
    QCOMPARE(stack->count(), 1);
    stack->undo();
    QVERIFY(MapOverlaps::moved(m_map->docNode(), placed, MapOverlaps::positions(m_map->docNode(), 0)).isEmpty());
    QCOMPARE(childTitles(parent), before);
    stack->redo();
    QCOMPARE(childTitles(parent), *arranged);

    arrangeMap();
    const QStringList moved = MapOverlaps::moved(m_map->docNode(), *once, MapOverlaps::positions(m_map->docNode(), 0));
    QVERIFY2(moved.isEmpty(), qPrintable(moved.join(QStringLiteral(", "))));
    QCOMPARE(childTitles(parent), *arranged);
}

IdeaNode *tst_ArrangedMaps::idea(const QString &title, const Vec2D &at, double width, double height)
{
    IdeaNode *node = m_map->idea(title, at);
    node->RestoreShapePtr();
    QMatrix size;
    size.scale(width, height);
    node->setWMatrix(size);
    node->ideaSize(0, true);
    node->outlineRadius(true);
    return node;
}

void tst_ArrangedMaps::generatedMapsArrangeCleanly_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("mixed");
    QTest::addColumn<bool>("piled");
    QTest::addColumn<bool>("varied");
    const char *const names[] = {"star", "topdown", "bottomup", "lefttoright", "righttoleft",
                                 "listleft", "listright", "listboth", "sideways", "sandwich"};
    for (int layout = 0; layout < 10; ++layout) {
        QTest::addRow("%s, 10 ideas", names[layout]) << 10 << layout << 0 << false << false;
        QTest::addRow("%s, 200 ideas, piled", names[layout]) << 200 << layout << 0 << true << false;
        QTest::addRow("%s, 200 ideas, mixed", names[layout]) << 200 << layout << 15 << false << false;
        QTest::addRow("%s, 200 ideas, varied", names[layout]) << 200 << layout << 15 << false << true;
    }
    QTest::addRow("star, 2000 ideas, piled") << 2000 << 0 << 0 << true << false;
    QTest::addRow("topdown, 2000 ideas, mixed") << 2000 << 1 << 5 << false << false;
    QTest::addRow("any, 2000 ideas, varied") << 2000 << -1 << 10 << false << true;
}

// No idea lies on another; every family keeps the order that reading the map back gives it;
// arranged again after that, nothing moves; strewn about and arranged again, the shown ideas
// come back to the same places (the roots stay, and so does the last item of a list root,
// whose axis runs to it).
void tst_ArrangedMaps::generatedMapsArrangeCleanly()
{
    QFETCH(int, count);
    QFETCH(int, layout);
    QFETCH(int, mixed);
    QFETCH(bool, piled);
    QFETCH(bool, varied);
    const quint32 seed = quint32(count * 31 + layout + (varied ? 7 : 0));
    const MapOverlaps::GeneratedMap generated(m_map->docNode(), count, layout, mixed, seed, piled, varied);
    arrangeMap();
    const QStringList overlapping = MapOverlaps::overlaps(m_map->docNode(), 0);
    QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QStringLiteral(", "))));
    const QVector<Vec2D> once = MapOverlaps::positions(m_map->docNode(), 0);
    QVector<QStringList> kept;
    for (IdeaNode *idea : generated.ideas)
        kept.append(childTitles(idea));
    // As the map reads back from a file: the order follows the places.
    Orvan::Document::NeighbourOrder::updateNeighbourSequenceRecursive(generated.ideas.first(), 0, true);
    QStringList reordered;
    for (int i = 0; i < generated.ideas.size(); ++i) {
        if (childTitles(generated.ideas.at(i)) != kept.at(i))
            reordered.append(generated.ideas.at(i)->title());
    }
    QVERIFY2(reordered.isEmpty(), qPrintable(reordered.join(QStringLiteral(", "))));
    arrangeMap();
    const QStringList moved = MapOverlaps::moved(m_map->docNode(), once, MapOverlaps::positions(m_map->docNode(), 0));
    QVERIFY2(moved.isEmpty(), qPrintable(moved.join(QStringLiteral(", "))));

    IdeaNode *root = generated.ideas.first();
    const Orvan::Document::LinkNode *lastLink = root->lastDownLink(0);
    const IdeaNode *axisEnd =
        Orvan::Global::Enums::isSimpleListLayout(root->subtreeLayout(0)) && lastLink ? lastLink->toIdea() : nullptr;
    QRandomGenerator random(seed);
    for (IdeaNode *idea : generated.ideas) {
        if (idea != root && idea != axisEnd)
            idea->setPosition(0, Vec2D(random.bounded(4000) - 2000.0, random.bounded(4000) - 2000.0), false, true);
    }
    arrangeMap();
    const QVector<Vec2D> strewn = MapOverlaps::positions(m_map->docNode(), 0);
    for (int i = 0; i < generated.ideas.size(); ++i) {
        IdeaNode *idea = generated.ideas.at(i);
        // Folded ideas follow the ideas above them, from wherever they were.
        if (idea->isCollapsed(0))
            continue;
        QVERIFY2(std::abs(strewn.at(i).x - once.at(i).x) < 0.05 && std::abs(strewn.at(i).y - once.at(i).y) < 0.05,
                 qPrintable(idea->title()));
    }
}

// Ideas much wider than the centre they ring, one above another at the sides of the ring:
// measured as they stand, upright, no two meet.
void tst_ArrangedMaps::wideNeighboursOnARingStayApart()
{
    IdeaNode *centre = idea(QStringLiteral("centre"), Vec2D(0, 0), 60, 30);
    for (int i = 0; i < 7; ++i)
        m_map->link(centre, idea(QStringLiteral("wide %1").arg(i), Vec2D(0, 0), 420, 40 + 10 * i));
    arrangeMap();
    const QStringList overlapping = MapOverlaps::overlaps(m_map->docNode(), 0);
    QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QStringLiteral(", "))));
    // Still a ring: every child clear of the centre, in order round it.
    double previous = -1;
    for (IdeaNode *kid : centre->subtreeIdeas(0, true)) {
        QVERIFY(!kid->rect(0, false).intersects(centre->rect(0, false)));
        const Vec2D v = kid->position(0);
        double angle = std::atan2(v.x, -v.y);
        if (angle < 0)
            angle += 2 * M_PI;
        QVERIFY2(angle > previous, qPrintable(kid->title()));
        previous = angle;
    }
}

// A branch whose items hang off a list axis, between two neighbours on the ring: its axis
// runs away from the centre, and neither its items nor the links to them reach a neighbour.
void tst_ArrangedMaps::listBranchInsideAStarKeepsToItsSide()
{
    IdeaNode *centre = idea(QStringLiteral("centre"), Vec2D(0, 0), 140, 60);
    QVector<IdeaNode *> neighbours;
    IdeaNode *list = nullptr;
    for (int i = 0; i < 5; ++i) {
        IdeaNode *kid = idea(QStringLiteral("branch %1").arg(i), Vec2D(0, 0), 120, 50);
        m_map->link(centre, kid);
        if (i == 2)
            list = kid;
        else
            neighbours.append(kid);
    }
    QVector<IdeaNode *> items;
    for (int i = 0; i < 7; ++i) {
        // Strewn over the neighbours' side, where a list kept from before would hang.
        IdeaNode *item = idea(QStringLiteral("item %1").arg(i), Vec2D(-300 + 60 * i, -200), 180, 40);
        m_map->link(list, item);
        items.append(item);
    }
    for (IdeaNode *neighbour : neighbours)
        m_map->link(neighbour, idea(neighbour->title() + QStringLiteral(" leaf"), Vec2D(0, 0), 150, 45));
    list->setSubtreeLayout(0, 7, false);
    arrangeMap();
    const QStringList overlapping = MapOverlaps::overlaps(m_map->docNode(), 0);
    QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QStringLiteral(", "))));
    const Vec2D out = list->position(0) - centre->position(0);
    const IdeaNode *last = list->lastDownLink(0)->toIdea();
    const Vec2D axis = last->position(0) - list->position(0);
    QVERIFY2(out.x * axis.x + out.y * axis.y > 0, "the axis runs away from the centre");
    for (const IdeaNode *item : items) {
        for (const IdeaNode *other : MapOverlaps::shownIdeas(m_map->docNode(), 0)) {
            if (other == list || items.contains(const_cast<IdeaNode *>(other)))
                continue;
            QVERIFY2(!crosses(pointOf(list->position(0)), pointOf(item->position(0)), other->rect(0, false)),
                     qPrintable(item->title() + QStringLiteral("'s link crosses ") + other->title()));
        }
    }
}

void tst_ArrangedMaps::branchesOfOtherLayoutsGrowAwayFromTheStar_data()
{
    QTest::addColumn<int>("layout");
    QTest::newRow("topdown") << 1;
    QTest::newRow("bottomup") << 2;
    QTest::newRow("lefttoright") << 3;
    QTest::newRow("righttoleft") << 4;
    QTest::newRow("list") << 6;
}

// Every branch of the star with a layout of its own, on whichever side of the ring it ends,
// grows away from the centre: its ideas lie, taken together, beyond the branch's idea.
void tst_ArrangedMaps::branchesOfOtherLayoutsGrowAwayFromTheStar()
{
    QFETCH(int, layout);
    IdeaNode *centre = idea(QStringLiteral("centre"), Vec2D(0, 0), 140, 60);
    QVector<IdeaNode *> branches;
    for (int i = 0; i < 4; ++i) {
        IdeaNode *branch = idea(QStringLiteral("branch %1").arg(i), Vec2D(0, 0), 130, 50);
        m_map->link(centre, branch);
        for (int j = 0; j < 3; ++j)
            m_map->link(branch, idea(QStringLiteral("leaf %1.%2").arg(i).arg(j), Vec2D(0, 0), 110 + 20 * j, 45));
        branch->setSubtreeLayout(0, layout, false);
        branches.append(branch);
    }
    arrangeMap();
    const QStringList overlapping = MapOverlaps::overlaps(m_map->docNode(), 0);
    QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QStringLiteral(", "))));
    for (IdeaNode *branch : branches) {
        const Vec2D out = branch->position(0) - centre->position(0);
        Vec2D from;
        for (IdeaNode *leaf : branch->subtreeIdeas(0, true))
            from = from + (leaf->position(0) - branch->position(0));
        QVERIFY2(out.x * from.x + out.y * from.y > 0, qPrintable(branch->title()));
    }
}

// The fan leaves a folded child out and only carries it along: here the open child goes
// straight across from the parent, past the folded one, so the order must follow, or the
// map saved and read back lists the children otherwise.
void tst_ArrangedMaps::foldedChildKeepsItsPlaceInTheOrder()
{
    IdeaNode *centre = m_map->idea(QStringLiteral("centre"), Vec2D(182, 179));
    IdeaNode *branch = m_map->idea(QStringLiteral("branch"), Vec2D(176, 136));
    IdeaNode *open = m_map->idea(QStringLiteral("open"), Vec2D(-14, 136));
    IdeaNode *folded = m_map->idea(QStringLiteral("folded"), Vec2D(366, 136));
    m_map->link(centre, branch);
    m_map->link(branch, open);
    m_map->link(branch, folded);
    m_map->link(folded, m_map->idea(QStringLiteral("hidden"), Vec2D(556, 136)));
    folded->setCollapsed(0, true);
    QCOMPARE(childTitles(branch), QStringList({QStringLiteral("open"), QStringLiteral("folded")}));
    arrangeMap();
    const QStringList arranged = childTitles(branch);
    Orvan::Document::NeighbourOrder::updateNeighbourSequenceRecursive(centre, 0, true);
    QCOMPARE(arranged, childTitles(branch));
    QCOMPARE(arranged, QStringList({QStringLiteral("folded"), QStringLiteral("open")}));
}

// Only the first link of a family asks for the wide gaps of organic lines. Here it leads to
// a folded child, which the open ones pass as they spread: read back, the family starts
// with an open child on a plain line, and arranging again must not close the gaps.
void tst_ArrangedMaps::foldedFirstChildLeavesTheGapsAlone()
{
    IdeaNode *centre = m_map->idea(QStringLiteral("centre"), Vec2D(0, 0));
    centre->setSubtreeLayout(0, 1, false);
    IdeaNode *folded = m_map->idea(QStringLiteral("folded"), Vec2D(-20, 150));
    Orvan::Document::LinkNode *organic = m_map->link(centre, folded);
    m_map->link(centre, m_map->idea(QStringLiteral("open"), Vec2D(-10, 150)));
    m_map->link(centre, m_map->idea(QStringLiteral("other"), Vec2D(0, 150)));
    // Set last: a new link takes the line of its family's first.
    organic->setLineStyle(3);
    m_map->link(folded, m_map->idea(QStringLiteral("hidden"), Vec2D(-20, 250)));
    folded->setCollapsed(0, true);
    Orvan::Document::NeighbourOrder::updateNeighbourSequenceRecursive(centre, 0, true);
    QCOMPARE(childTitles(centre).first(), QStringLiteral("folded"));
    arrangeMap();
    const QVector<Vec2D> once = MapOverlaps::positions(m_map->docNode(), 0);
    Orvan::Document::NeighbourOrder::updateNeighbourSequenceRecursive(centre, 0, true);
    QCOMPARE(childTitles(centre).first(), QStringLiteral("open"));
    arrangeMap();
    const QStringList moved = MapOverlaps::moved(m_map->docNode(), once, MapOverlaps::positions(m_map->docNode(), 0));
    QVERIFY2(moved.isEmpty(), qPrintable(moved.join(QStringLiteral(", "))));
}

void tst_ArrangedMaps::foldedChildAmongOpenOnesInEveryLayout_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("belowBranch");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("folded");
    QTest::newRow("topdown, last of 2") << 1 << false << 2 << 1;
    QTest::newRow("topdown, middle of 3") << 1 << false << 3 << 1;
    QTest::newRow("bottomup, last of 2") << 2 << false << 2 << 1;
    QTest::newRow("bottomup, middle of 3") << 2 << false << 3 << 1;
    QTest::newRow("lefttoright, first of 2") << 3 << false << 2 << 0;
    QTest::newRow("lefttoright, middle of 3") << 3 << false << 3 << 1;
    QTest::newRow("righttoleft, first of 2") << 4 << false << 2 << 0;
    QTest::newRow("righttoleft, middle of 3") << 4 << false << 3 << 1;
    QTest::newRow("listleft, second of 4") << 5 << false << 4 << 1;
    QTest::newRow("listleft below a branch, last of 3") << 5 << true << 3 << 2;
    QTest::newRow("listright, second of 4") << 6 << false << 4 << 1;
    QTest::newRow("listboth, second of 4") << 7 << false << 4 << 1;
    QTest::newRow("listboth below a branch, last of 3") << 7 << true << 3 << 2;
    QTest::newRow("sideways, first of 3") << 8 << false << 3 << 0;
    QTest::newRow("sideways, last of 3") << 8 << false << 3 << 2;
    QTest::newRow("sideways below a branch, middle of 3") << 8 << true << 3 << 1;
    QTest::newRow("sandwich, first of 3") << 9 << false << 3 << 0;
    QTest::newRow("sandwich, second of 4") << 9 << false << 4 << 1;
}

// Every layout leaves a folded child out and only carries it along, while the open ones
// are spread about the parent, past it or away from it: in each of these the order read
// from where the children stand came out otherwise than the order kept. Arranged, the two
// agree, arranging again moves nothing, and one undo takes back places and order alike.
void tst_ArrangedMaps::foldedChildAmongOpenOnesInEveryLayout()
{
    QFETCH(int, layout);
    QFETCH(bool, belowBranch);
    QFETCH(int, count);
    QFETCH(int, folded);
    using Orvan::Document::NeighbourOrder::updateNeighbourSequenceRecursive;
    IdeaNode *centre = m_map->idea(QStringLiteral("centre"), Vec2D(0, 0));
    IdeaNode *parent = centre;
    if (belowBranch) {
        parent = m_map->idea(QStringLiteral("branch"), Vec2D(200, 200));
        m_map->link(centre, parent);
        m_map->link(centre, m_map->idea(QStringLiteral("other"), Vec2D(-250, -150)));
    }
    QVector<IdeaNode *> children;
    // On a slant below the parent, each further one lower and further right.
    for (int i = 0; i < count; ++i) {
        const Vec2D at = parent->position(0) + Vec2D(-240 + 120 * i, 150 + 60 * i);
        children.append(m_map->idea(QStringLiteral("child %1").arg(i), at));
        m_map->link(parent, children.last());
    }
    IdeaNode *fold = children.at(folded);
    m_map->link(fold, m_map->idea(QStringLiteral("hidden"), fold->position(0) + Vec2D(60, 120)));
    centre->setSubtreeLayout(0, layout, false);
    parent->setSubtreeLayout(0, layout, false);
    fold->setCollapsed(0, true);
    // As the map reads back from a file: the order follows the places.
    updateNeighbourSequenceRecursive(centre, 0, true);
    m_map->doc()->clearUndoStack();
    const QStringList before = childTitles(parent);
    QCOMPARE(before.size(), count);
    const QVector<Vec2D> placed = MapOverlaps::positions(m_map->docNode(), 0);

    QStringList arranged;
    QVector<Vec2D> once;
    arrangeUndoRedoAndAgain(centre, parent, before, placed, &arranged, &once);
}

// A list below a tree branch is arranged along the line away from the tree, while its folded
// last item, left out, stood on another line: the list's order is taken along the line to
// its last item, so the items on the new line came out in another order there, and the map
// saved and read back listed them otherwise.
void tst_ArrangedMaps::foldedLastItemEndsTheListsLine()
{
    IdeaNode *centre = m_map->idea(QStringLiteral("centre"), Vec2D(0, 0));
    IdeaNode *list = m_map->idea(QStringLiteral("list"), Vec2D(0, -150));
    m_map->link(centre, list);
    centre->setSubtreeLayout(0, 2, false);
    list->setSubtreeLayout(0, 7, false);
    m_map->link(list, m_map->idea(QStringLiteral("first"), Vec2D(-10, -180)));
    m_map->link(list, m_map->idea(QStringLiteral("second"), Vec2D(-30, -200)));
    IdeaNode *last = m_map->idea(QStringLiteral("last"), Vec2D(-83, -273));
    Orvan::Document::IdeaTree::setLastItemLink(list, 0, m_map->link(list, last));
    last->setCollapsed(0, true);
    Orvan::Document::NeighbourOrder::updateNeighbourSequenceRecursive(centre, 0, true);
    const QStringList items{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("last")};
    QCOMPARE(childTitles(list), items);
    arrangeMap();
    QCOMPARE(childTitles(list), items);
    Orvan::Document::NeighbourOrder::updateNeighbourSequenceRecursive(centre, 0, true);
    QCOMPARE(childTitles(list), items);
}

void tst_ArrangedMaps::familiesReadBackAsArranged_data()
{
    QTest::addColumn<int>("hostLayout");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QVector<int>>("places");
    QTest::addColumn<int>("folded");
    QTest::addColumn<bool>("otherFirst");
    // A sideways branch is placed unturned, going round from straight up, wherever its
    // parent lies.
    QTest::newRow("sideways below a star, 2") << 0 << 8 << QVector<int>{0, 1} << -1 << false;
    QTest::newRow("sideways below a star, 2 reversed") << 0 << 8 << QVector<int>{1, 0} << -1 << false;
    QTest::newRow("sideways below a star, 5 shuffled") << 0 << 8 << QVector<int>{3, 0, 4, 1, 2} << -1 << false;
    QTest::newRow("sideways below a star, first of 3 folded") << 0 << 8 << QVector<int>{0, 1, 2} << 0 << false;
    QTest::newRow("sideways below a star, middle of 3 folded") << 0 << 8 << QVector<int>{0, 1, 2} << 1 << false;
    QTest::newRow("sideways below a list, 3") << 6 << 8 << QVector<int>{0, 1, 2} << -1 << false;
    QTest::newRow("sideways below bottomup, 3") << 2 << 8 << QVector<int>{0, 1, 2} << -1 << false;
    QTest::newRow("sideways below righttoleft, 3") << 4 << 8 << QVector<int>{0, 1, 2} << -1 << false;
    // The families a sideways tree folds over to its left run upwards.
    QTest::newRow("sideways folded over, 2") << 8 << 8 << QVector<int>{0, 1} << -1 << true;
    QTest::newRow("sideways folded over, 3 reversed") << 8 << 8 << QVector<int>{2, 1, 0} << -1 << true;
    QTest::newRow("sideways folded over, last of 3 folded") << 8 << 8 << QVector<int>{0, 1, 2} << 2 << true;
    // Nor is a sandwich branch turned towards a list.
    QTest::newRow("sandwich below a list, 3") << 6 << 9 << QVector<int>{0, 1, 2} << -1 << false;
    QTest::newRow("sandwich below a list, 4 reversed") << 6 << 9 << QVector<int>{3, 2, 1, 0} << -1 << false;
    // A tree branch grows away from a parent of another layout, as the tree of the direction
    // it faces, half a turn round where a sideways tree folds it over.
    QTest::newRow("topdown below a list, 3") << 6 << 1 << QVector<int>{0, 1, 2} << -1 << false;
    QTest::newRow("topdown folded over by sideways, 3") << 8 << 1 << QVector<int>{0, 1, 2} << -1 << true;
    QTest::newRow("lefttoright folded over by sideways, middle of 3 folded") << 8 << 3 << QVector<int>{0, 1, 2} << 1 << true;
}

// A branch of one layout below a parent of another: the children's order read from where
// they stand after "Arrange Map" (as saving and reading back orders them) is the order the
// arrangement kept, one undo takes back places and order alike, and arranging again, in the
// same session or after reading back, moves nothing.
void tst_ArrangedMaps::familiesReadBackAsArranged()
{
    QFETCH(int, hostLayout);
    QFETCH(int, layout);
    QFETCH(QVector<int>, places);
    QFETCH(int, folded);
    QFETCH(bool, otherFirst);
    using Orvan::Document::NeighbourOrder::updateNeighbourSequenceRecursive;
    IdeaNode *centre = m_map->idea(QStringLiteral("centre"), Vec2D(0, 0));
    IdeaNode *branch = m_map->idea(QStringLiteral("branch"), Vec2D(200, 200));
    m_map->link(centre, branch);
    // Going round from straight up, at the top right the other branch comes first: a
    // sideways centre then folds the branch over to its left.
    m_map->link(centre, m_map->idea(QStringLiteral("other"), otherFirst ? Vec2D(250, -150) : Vec2D(-250, -150)));
    // On a slant below the branch, each further place lower and further right; of other
    // heights, so that a tree lines them up by an edge, not on one line through them.
    for (int i = 0; i < places.size(); ++i) {
        IdeaNode *child = idea(QStringLiteral("child %1").arg(i),
                               branch->position(0) + Vec2D(-240 + 120 * places.at(i), 150 + 60 * places.at(i)), 90,
                               30 + 15 * i);
        m_map->link(branch, child);
        if (i == folded) {
            m_map->link(child, m_map->idea(QStringLiteral("hidden"), child->position(0) + Vec2D(60, 120)));
            child->setCollapsed(0, true);
        }
    }
    centre->setSubtreeLayout(0, hostLayout, false);
    branch->setSubtreeLayout(0, layout, false);
    updateNeighbourSequenceRecursive(centre, 0, true);
    m_map->doc()->clearUndoStack();
    const QStringList before = childTitles(branch);
    const QVector<Vec2D> placed = MapOverlaps::positions(m_map->docNode(), 0);

    QStringList arranged;
    QVector<Vec2D> once;
    arrangeUndoRedoAndAgain(centre, branch, before, placed, &arranged, &once);
    if (QTest::currentTestFailed())
        return;
    updateNeighbourSequenceRecursive(centre, 0, true);
    QCOMPARE(childTitles(branch), arranged);
    arrangeMap();
    const QStringList moved = MapOverlaps::moved(m_map->docNode(), once, MapOverlaps::positions(m_map->docNode(), 0));
    QVERIFY2(moved.isEmpty(), qPrintable(moved.join(QStringLiteral(", "))));
}

// One arrangement lays out a star idea and the stars below it in the top idea's sense of
// turning: an inner idea set to turn the other way is ordered as its children stand.
void tst_ArrangedMaps::innerStarTurnsAsItsFamily()
{
    using Orvan::Document::NeighbourOrder::updateNeighbourSequenceRecursive;
    IdeaNode *centre = m_map->idea(QStringLiteral("centre"), Vec2D(0, 0));
    IdeaNode *branch = m_map->idea(QStringLiteral("branch"), Vec2D(200, 200));
    m_map->link(centre, branch);
    m_map->link(centre, m_map->idea(QStringLiteral("other"), Vec2D(-250, -150)));
    for (int i = 0; i < 3; ++i)
        m_map->link(branch, m_map->idea(QStringLiteral("child %1").arg(i), Vec2D(100 + 100 * i, 350 - 50 * i)));
    branch->setOrientation(0, 2);
    updateNeighbourSequenceRecursive(centre, 0, true);
    m_map->doc()->clearUndoStack();
    QStringList arranged;
    QVector<Vec2D> once;
    arrangeUndoRedoAndAgain(centre, branch, childTitles(branch), MapOverlaps::positions(m_map->docNode(), 0),
                            &arranged, &once);
}

TW_TEST_MAIN(tst_ArrangedMaps)
#include "tst_arrangedmaps.moc"
