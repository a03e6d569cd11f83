/*
 * Checks where placeAmongSiblings puts child ideas under several subtree layouts, and which size
 * and radius an idea reports with and without a shape. The placement tests store a radius on each
 * idea, link children to a parent, place them and compare positions with values worked out from
 * touching circles. The measuring tests instead use an idea with no shape, or restore a shape and
 * scale it through its matrix. Vertical coordinates grow downwards, so a child below its parent
 * has the larger y.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "tests/document/IdeaMapFixture.h"
#include "shapes/factory/ShapesFactory.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

#include <cmath>
#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;

namespace PlacementTest {
// The tolerance applies to each coordinate separately, not to the distance between the points.
bool placedAt(const Vec2D &a, const Vec2D &b)
{
    return std::abs(a.x - b.x) <= 1e-3 && std::abs(a.y - b.y) <= 1e-3;
}

QByteArray placeText(const Vec2D &v)
{
    return QByteArray::number(v.x) + ", " + QByteArray::number(v.y);
}

// The side of the line from 'from' along 'axis' on which p lies: -1, 0 or 1.
int sideOf(const Vec2D &from, const Vec2D &axis, const Vec2D &p)
{
    // The sign of the cross product gives the side: axis (1, 0) from the origin and p at (0, 5)
    // give 1 * 5 - 0 * 0 = 5, so 1. The value grows with the length of the axis, and so does the
    // effect of the tolerance below; a zero axis always gives 0.
    const double cross = axis.x * (p.y - from.y) - axis.y * (p.x - from.x);
    return std::abs(cross) < 1e-3 ? 0 : (cross > 0 ? 1 : -1);
}
} // namespace PlacementTest

using namespace PlacementTest;

// Ideas have no shapes here: the outline radii are given to them as a shape would.
class tst_Placement : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstChildTouchesItsParent_data();
    void firstChildTouchesItsParent();
    void rowMakesRoomForTheFourthChild();
    void sidewaysRootSplitsFiveChildren();
    void alternatingListPutsTheLastItemOnTheAxis();
    void centralStarSpreadsChildrenRoundTheTurn();
    void ideaWithoutShapeMeasuresTheReferenceBox();
    void iconSizeShrinksToTheLargestIconSize();
    void layoutsReadTheShapedSize();

private:
    IdeaNode *idea(const QString &title, const Vec2D &at, double radius)
    {
        IdeaNode *node = m_map->idea(title, at);
        // The factors make the radius half the diagonal of the size: radius 30 gives 36 by 48,
        // whose diagonal is 60.
        node->storeShapeGeometry(QSizeF(radius * 1.2, radius * 1.6), radius);
        return node;
    }
    // A new child of the parent, linked as the map links it, then placed.
    IdeaNode *addChild(IdeaNode *parent, const Vec2D &at, double radius)
    {
        IdeaNode *child = idea(QStringLiteral("child"), at, radius);
        m_map->link(parent, child);
        // Comes after the link, because the idea has no siblings under this parent until it is
        // linked.
        child->placeAmongSiblings(0);
        return child;
    }

    // Made anew for each test function and each data row, so no idea of one row can be a sibling
    // in the next.
    std::unique_ptr<IdeaMapFixture> m_map;
};

void tst_Placement::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
}

void tst_Placement::cleanup()
{
    m_map.reset();
}

void tst_Placement::firstChildTouchesItsParent_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<Vec2D>("expected");
    // The distance is the sum of both radii, 30 + 20 = 50, added to the parent's 100 on one axis
    // while the other stays at 100.
    QTest::newRow("topdown: below") << 1 << Vec2D(100, 150);
    QTest::newRow("lefttoright: right") << 3 << Vec2D(150, 100);
    QTest::newRow("sideways: right") << 8 << Vec2D(150, 100);
    QTest::newRow("sandwich: below") << 9 << Vec2D(100, 150);
}

void tst_Placement::firstChildTouchesItsParent()
{
    QFETCH(int, layout);
    QFETCH(Vec2D, expected);
    IdeaNode *parent = idea(QStringLiteral("P"), Vec2D(100, 100), 30);
    parent->setSubtreeLayout(0, layout, false);
    // Starts far from every expected place, so a child that was never moved cannot pass.
    IdeaNode *child = addChild(parent, Vec2D(-400, -400), 20);
    QVERIFY2(placedAt(child->position(0), expected), placeText(child->position(0)));
}

void tst_Placement::rowMakesRoomForTheFourthChild()
{
    IdeaNode *parent = idea(QStringLiteral("P"), Vec2D(0, 0), 30);
    parent->setSubtreeLayout(0, 1, false);
    QList<IdeaNode *> kids;
    const double radii[] = {10, 20, 10};
    for (int i = 0; i < 3; ++i) {
        // These three are linked but not placed, so the one placement of the fourth child has to
        // move the whole row.
        kids.append(idea(QStringLiteral("C%1").arg(i), Vec2D(-100 + 100 * i, 80), radii[i]));
        m_map->link(parent, kids.last());
    }
    // Made at the far left, yet expected at the right end of the row: its starting place does not
    // decide its order.
    kids.append(addChild(parent, Vec2D(-500, 0), 20));
    // Circles touching along the row, centred under the parent, each touching the parent.
    const Vec2D expected[] = {Vec2D(-40, 40), Vec2D(-10, 50), Vec2D(20, 40), Vec2D(50, 50)};
    // Along x each circle starts where the one before it ends: -40 + 10 = -30 = -10 - 20. Each y
    // is the parent's radius plus the child's, so 40 for radius 10 and 50 for radius 20.
    for (int i = 0; i < 4; ++i)
        QVERIFY2(placedAt(kids.at(i)->position(0), expected[i]), placeText(kids.at(i)->position(0)));
}

void tst_Placement::sidewaysRootSplitsFiveChildren()
{
    IdeaNode *parent = idea(QStringLiteral("P"), Vec2D(0, 0), 30);
    parent->setSubtreeLayout(0, 8, false);
    QList<IdeaNode *> kids;
    for (int i = 0; i < 5; ++i)
        kids.append(addChild(parent, Vec2D(300, 300 + i), 10));
    int right = 0;
    int left = 0;
    for (IdeaNode *kid : kids) {
        const double x = kid->position(0).x;
        // Touching the parent sideways means 30 + 10 = 40 to either side. All five start at x 300,
        // so those counted on the left must have crossed over.
        QVERIFY2(std::abs(std::abs(x) - 40) < 1e-3, placeText(kid->position(0)));
        (x > 0 ? right : left) += 1;
    }
    QCOMPARE(right, 2);
    QCOMPARE(left, 3);
}

void tst_Placement::alternatingListPutsTheLastItemOnTheAxis()
{
    IdeaNode *parent = idea(QStringLiteral("P"), Vec2D(0, 0), 30);
    parent->setSubtreeLayout(0, 7, false);
    QList<IdeaNode *> kids;
    for (int i = 0; i < 4; ++i)
        kids.append(addChild(parent, Vec2D(0, 0), 10));
    IdeaNode *last = kids.last();
    QVERIFY(last->isLastChild(0));
    const Vec2D from = parent->position(0);
    const Vec2D axis = last->position(0) - from;
    // The last child must lie beyond the parent's radius. This also rules out a zero axis, for
    // which sideOf could tell no sides apart.
    QVERIFY(std::hypot(axis.x, axis.y) > 30);
    const QList<IdeaNode *> ordered = parent->subtreeIdeas(0, true);
    QCOMPARE(ordered.last(), last);
    QCOMPARE(sideOf(from, axis, ordered.at(0)->position(0)), -sideOf(from, axis, ordered.at(1)->position(0)));
    QCOMPARE(sideOf(from, axis, ordered.at(0)->position(0)), sideOf(from, axis, ordered.at(2)->position(0)));
    // Needed besides the two comparisons above, which would also hold if all three children lay on
    // the axis, as -0 equals 0.
    QVERIFY(sideOf(from, axis, ordered.at(0)->position(0)) != 0);
}

void tst_Placement::centralStarSpreadsChildrenRoundTheTurn()
{
    IdeaNode *parent = idea(QStringLiteral("P"), Vec2D(0, 0), 30);
    QList<IdeaNode *> kids;
    for (int i = 0; i < 4; ++i)
        kids.append(addChild(parent, Vec2D(10 * i, -200), 10));
    // Expected places follow the order that subtreeIdeas gives, not the order in which the
    // children were made.
    const QList<IdeaNode *> ordered = parent->subtreeIdeas(0, true);
    // The span is a full turn less 0.02. Four circles of diameter 20 take up 80 along it, which
    // needs a radius of only about 12.8, so the touching distance of 40 decides.
    const double span = 6.273185307 - 0.01;
    for (int i = 0; i < 4; ++i) {
        // Radius: the parent's and a child's circles touching (40 is more than 80 / span).
        Vec2D expected(0, -40);
        // The angle starts at 0.01 and grows by a quarter of the span, about 1.566. For i = 2 it
        // comes to half a turn, which takes (0, -40) to (0, 40).
        expected.rotate(0.01 + i * span / 4);
        QVERIFY2(placedAt(ordered.at(i)->position(0), expected), placeText(ordered.at(i)->position(0)));
    }
}

void tst_Placement::ideaWithoutShapeMeasuresTheReferenceBox()
{
    IdeaNode *plain = m_map->idea(QStringLiteral("plain"), Vec2D(10, 20));
    QCOMPARE(plain->ideaSize(0, true), QSizeF(100, 100));
    QCOMPARE(plain->outlineRadius(true), 0.0);
    // The box is centred on the position: 10 - 50 = -40 and 20 - 50 = -30.
    QCOMPARE(plain->rect(0, false), QRectF(-40, -30, 100, 100));
}

void tst_Placement::iconSizeShrinksToTheLargestIconSize()
{
    Orvan::ShapeLib::ShapesFactory::createInstance(QString());
    IdeaNode *icon = m_map->idea(QStringLiteral("icon"), Vec2D(0, 0));
    icon->RestoreShapePtr();
    QMatrix large;
    large.scale(400, 300);
    icon->setWMatrix(large);
    const QSizeF before = icon->ideaSize(0, true);
    // The shorter side must exceed the limit first, or the restriction below would have nothing to
    // shrink.
    QVERIFY(std::min(before.width(), before.height()) > 100);

    // Without a program environment the option keeps its default: restricted to 100.
    icon->restrictIconSize();
    const QSizeF after = icon->ideaSize(0, false);
    // The limit applies to the shorter side and the proportions stay: a size of 400 by 300 would
    // come to about 133 by 100.
    QVERIFY2(std::fabs(std::min(after.width(), after.height()) - 100) < 1,
             qPrintable(QStringLiteral("%1 x %2").arg(after.width()).arg(after.height())));
    QVERIFY(std::fabs(after.width() / after.height() - before.width() / before.height()) < 0.01);
    QCOMPARE(icon->ideaSize(0, true), after);
}

void tst_Placement::layoutsReadTheShapedSize()
{
    // The layouts hold ideas read-only; a shaped idea must not measure as the reference box there.
    Orvan::ShapeLib::ShapesFactory::createInstance(QString());
    IdeaNode *wide = m_map->idea(QStringLiteral("wide"), Vec2D(0, 0));
    wide->RestoreShapePtr();
    QMatrix matrix;
    matrix.scale(400, 120);
    wide->setWMatrix(matrix);
    const IdeaNode *readOnly = wide;
    // Measured through the const pointer before any call through the other one, so the read-only
    // path cannot profit from what a non-const call might have prepared.
    const QSizeF measured = readOnly->ideaSize(0, true);
    // Well above the 100 of the reference box, so falling back to that box would fail here.
    QVERIFY2(measured.width() > 300, qPrintable(QStringLiteral("%1 x %2").arg(measured.width()).arg(measured.height())));
    QCOMPARE(measured, wide->ideaSize(0, true));
    QVERIFY(qAbs(readOnly->outlineRadius(true) - std::hypot(measured.width(), measured.height()) / 2) < 1e-9);
    QCOMPARE(readOnly->outlineRadius(true), wide->outlineRadius(true));
}

TW_TEST_MAIN(tst_Placement)
#include "tst_placement.moc"
