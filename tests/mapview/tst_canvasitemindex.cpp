#include "mapview/canvas/CanvasItemIndex.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "tests/mapview/MapCanvasFixture.h"
#include "tests/support/TestRegistry.h"

#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QTransform>
#include <QTest>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using Orvan::MMView::CanvasItemIndex;

namespace {

// Items of every size the index files apart: ideas on a grid, links as long as the map, a
// band across it, one too large for any grid, and one far off.
std::vector<std::unique_ptr<QGraphicsRectItem>> mapLikeItems()
{
    std::vector<std::unique_ptr<QGraphicsRectItem>> items;
    const auto add = [&items](const QRectF &rect) { items.push_back(std::make_unique<QGraphicsRectItem>(rect)); };
    for (int i = 0; i < 400; ++i)
        add(QRectF((i % 20) * 120.0, (i / 20) * 60.0, 100, 40));
    for (int i = 1; i < 400; ++i) {
        const QPointF from(((i - 1) / 4 % 20) * 120.0 + 50, ((i - 1) / 4 / 20) * 60.0 + 20);
        const QPointF to((i % 20) * 120.0 + 50, (i / 20) * 60.0 + 20);
        add(QRectF(from, to).normalized());
    }
    add(QRectF(-5000, 500, 20000, 10));
    add(QRectF(-1e7, -1e7, 2e7, 2e7));
    add(QRectF(3e6, -3e6, 80, 30));
    return items;
}

void insertAll(CanvasItemIndex &index, const std::vector<std::unique_ptr<QGraphicsRectItem>> &items)
{
    for (const auto &item : items)
        index.insert(item.get());
}

QVector<QGraphicsItem *> sorted(QVector<QGraphicsItem *> items)
{
    std::sort(items.begin(), items.end());
    return items;
}

QVector<QGraphicsItem *> meeting(const std::vector<std::unique_ptr<QGraphicsRectItem>> &items, const QRectF &rect)
{
    QVector<QGraphicsItem *> found;
    if (rect.isEmpty())
        return found;
    for (const auto &item : items) {
        if (CanvasItemIndex::areaOf(item.get()).intersects(rect))
            found << item.get();
    }
    return sorted(found);
}

} // namespace

class tst_CanvasItemIndex : public QObject, private TestSupport::MapCanvasFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { createShapes(); }
    void findsWhatMeetsTheRect_data();
    void findsWhatMeetsTheRect();
    void followsItemsThatMoveBetweenGrids();
    void heldItemsAreFoundWhereTheyAre();
    void dragSplitsStillAndChangingItems();
    void itemsMovedTogetherAreFoundWhereTheyAre_data();
    void itemsMovedTogetherAreFoundWhereTheyAre();
    void itemsTurnedTogetherAreFoundWhereTheyAre();
    void itemsOnATurnedMapAreFoundWhereTheyStand_data();
    void itemsOnATurnedMapAreFoundWhereTheyStand();
    void turnedMapFindsWhatItsItemsCover_data();
    void turnedMapFindsWhatItsItemsCover();
};

void tst_CanvasItemIndex::findsWhatMeetsTheRect_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::newRow("a view among the ideas") << QRectF(300, 200, 400, 300);
    QTest::newRow("a view on cell edges") << QRectF(256, 256, 256, 256);
    QTest::newRow("a sliver") << QRectF(1000.5, 0, 0.5, 1200);
    QTest::newRow("the whole map") << QRectF(-100, -100, 2600, 1400);
    QTest::newRow("beyond the map") << QRectF(40000, 40000, 500, 500);
    QTest::newRow("by the far-off item") << QRectF(3e6 + 10, -3e6 - 50, 40, 60);
    QTest::newRow("empty") << QRectF(300, 200, 0, 0);
}

void tst_CanvasItemIndex::findsWhatMeetsTheRect()
{
    // Each item whose area meets the rectangle, once, whichever grid lists it.
    QFETCH(QRectF, rect);
    const auto items = mapLikeItems();
    CanvasItemIndex index;
    insertAll(index, items);
    const QVector<QGraphicsItem *> found = index.itemsIn(rect);
    QCOMPARE(sorted(found), meeting(items, rect));
}

void tst_CanvasItemIndex::followsItemsThatMoveBetweenGrids()
{
    // An idea's link grows long and shrinks again, an item is taken out: each question sees
    // the items as they stand, never where they stood.
    const auto items = mapLikeItems();
    CanvasItemIndex index;
    insertAll(index, items);
    QGraphicsRectItem *link = items.at(450).get();
    const QRectF nearStart(0, 0, 200, 100);
    const QRectF farCorner(2200, 1100, 200, 100);
    index.itemsIn(nearStart);

    link->setRect(QRectF(0, 0, 2300, 1150));
    index.markDirty(link);
    QVERIFY(index.itemsIn(farCorner).contains(link));
    QCOMPARE(sorted(index.itemsIn(farCorner)), meeting(items, farCorner));

    link->setRect(QRectF(2250, 1120, 20, 20));
    index.markDirty(link);
    QVERIFY(!index.itemsIn(nearStart).contains(link));
    QCOMPARE(sorted(index.itemsIn(nearStart)), meeting(items, nearStart));
    QCOMPARE(sorted(index.itemsIn(farCorner)), meeting(items, farCorner));

    QGraphicsRectItem *idea = items.at(0).get();
    index.remove(idea);
    QVERIFY(!index.contains(idea));
    QVERIFY(!index.itemsIn(nearStart).contains(idea));
    const QRectF whole(-100, -100, 2600, 1400);
    QCOMPARE(index.itemsIn(whole).size(), meeting(items, whole).size() - 1);
}

void tst_CanvasItemIndex::heldItemsAreFoundWhereTheyAre()
{
    // While a drag holds the index, moved items are asked where they are; released, they are
    // filed again where the drag left them.
    const auto items = mapLikeItems();
    CanvasItemIndex index;
    insertAll(index, items);
    const QRectF view(300, 200, 400, 300);
    index.itemsIn(view);
    index.holdChangingItems(true);
    QGraphicsRectItem *idea = items.at(0).get();
    QGraphicsRectItem *link = items.at(401).get();
    for (QGraphicsRectItem *item : {idea, link}) {
        item->setPos(350, 250);
        index.markDirty(item);
    }
    QCOMPARE(index.heldCount(), 2);
    QCOMPARE(sorted(index.itemsIn(view)), meeting(items, view));
    index.holdChangingItems(false);
    QCOMPARE(index.heldCount(), 0);
    QCOMPARE(sorted(index.itemsIn(view)), meeting(items, view));
    QVERIFY(index.itemsIn(view).contains(idea));
}

void tst_CanvasItemIndex::dragSplitsStillAndChangingItems()
{
    // During a drag a view asks for the items that stayed as they were apart from those that
    // changed; the count of changes grows whenever an item first changes, comes or goes.
    const auto items = mapLikeItems();
    CanvasItemIndex index;
    insertAll(index, items);
    const QRectF view(300, 200, 400, 300);
    index.itemsIn(view);
    QGraphicsRectItem *idea = items.at(0).get();
    QGraphicsRectItem *link = items.at(401).get();
    QGraphicsRectItem *waiting = items.at(22).get();
    // Changed just before the drag, an item waits to be placed again.
    index.markDirty(waiting);
    index.holdChangingItems(true);
    const quint32 start = index.heldChanges();
    for (QGraphicsRectItem *item : {idea, link, waiting}) {
        item->moveBy(350, 250);
        index.markDirty(item);
    }
    QCOMPARE(index.heldChanges(), start + 3);
    // Changing again changes nothing more.
    index.markDirty(idea);
    QCOMPARE(index.heldChanges(), start + 3);

    QVector<QGraphicsItem *> changing = meeting(items, view);
    changing.erase(std::remove_if(changing.begin(), changing.end(),
                                  [&](QGraphicsItem *item) { return item != idea && item != link && item != waiting; }),
                   changing.end());
    QVERIFY(changing.contains(idea) && changing.contains(waiting));
    QVector<QGraphicsItem *> still = meeting(items, view);
    still.erase(std::remove_if(still.begin(), still.end(), [&](QGraphicsItem *item) { return changing.contains(item); }),
                still.end());
    QCOMPARE(sorted(index.itemsIn(view, nullptr, CanvasItemIndex::HeldItems)), changing);
    QCOMPARE(sorted(index.itemsIn(view, nullptr, CanvasItemIndex::StillItems)), still);
    QCOMPARE(sorted(index.itemsIn(view)), meeting(items, view));

    // An item gone leaves the picture of the still ones behind.
    index.remove(items.at(5).get());
    QCOMPARE(index.heldChanges(), start + 4);
    index.holdChangingItems(false);
    QVERIFY(index.heldChanges() != start + 4);
}

void tst_CanvasItemIndex::itemsMovedTogetherAreFoundWhereTheyAre_data()
{
    QTest::addColumn<int>("moved");
    QTest::addColumn<bool>("holding");
    // A few items are taken out of their cells one by one; most of them (a new style or
    // layout) have every item placed afresh.
    QTest::newRow("a few moved") << 12 << false;
    QTest::newRow("most moved") << 700 << false;
    QTest::newRow("most moved, then a drag holds one") << 700 << true;
}

void tst_CanvasItemIndex::itemsMovedTogetherAreFoundWhereTheyAre()
{
    QFETCH(int, moved);
    QFETCH(bool, holding);
    const auto items = mapLikeItems();
    CanvasItemIndex index;
    insertAll(index, items);
    const QVector<QRectF> views = {QRectF(300, 200, 400, 300), QRectF(-100, -100, 2600, 1400),
                                   QRectF(1000.5, 0, 0.5, 1200), QRectF(2000, 900, 600, 300)};
    index.itemsIn(views.first());
    // Every third item from the first, ideas and links alike, moves down and to the right.
    for (int i = 0, count = 0; count < moved && i < int(items.size()); i += 3, ++count) {
        items.at(i)->moveBy(250, 130);
        index.markDirty(items.at(i).get());
    }
    QGraphicsRectItem *dragged = items.at(1).get();
    if (holding) {
        index.holdChangingItems(true);
        dragged->moveBy(-90, 40);
        index.markDirty(dragged);
        QCOMPARE(index.heldCount(), 1);
        QCOMPARE(index.itemsIn(views.at(1), nullptr, CanvasItemIndex::HeldItems), QVector<QGraphicsItem *>{dragged});
        QVERIFY(!index.itemsIn(views.at(1), nullptr, CanvasItemIndex::StillItems).contains(dragged));
    }
    for (const QRectF &view : views)
        QCOMPARE(sorted(index.itemsIn(view)), meeting(items, view));
    index.holdChangingItems(false);
    // Items leave the cells they share with others, and the rest are still found.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i % 5 == 2)
            index.remove(items.at(i).get());
    }
    for (const QRectF &view : views) {
        QVector<QGraphicsItem *> expected = meeting(items, view);
        expected.erase(std::remove_if(expected.begin(), expected.end(),
                                      [&](QGraphicsItem *item) {
                                          for (std::size_t i = 2; i < items.size(); i += 5) {
                                              if (items.at(i).get() == item)
                                                  return true;
                                          }
                                          return false;
                                      }),
                       expected.end());
        QCOMPARE(sorted(index.itemsIn(view)), expected);
    }
}

void tst_CanvasItemIndex::itemsTurnedTogetherAreFoundWhereTheyAre()
{
    // A turn moves every item and tells the index once; while the turn goes on, and after it
    // rests and the items are filed again, every question finds what meets its rectangle,
    // with items that move, come, go or are held by a drag meanwhile.
    auto items = mapLikeItems();
    CanvasItemIndex index;
    insertAll(index, items);
    const QVector<QRectF> views = {QRectF(300, 200, 400, 300), QRectF(-100, -100, 2600, 1400),
                                   QRectF(1000.5, 0, 0.5, 1200), QRectF(-900, -2600, 700, 900)};
    index.itemsIn(views.first());
    const auto turn = [&items](double degrees) {
        QTransform t;
        t.rotate(degrees);
        for (const auto &item : items)
            item->setPos(t.map(item->rect().center()) - item->rect().center());
    };
    QGraphicsRectItem *dragged = items.at(7).get();
    for (int question = 0; question < 2 * CanvasItemIndex::ScansBeforeFiling; ++question) {
        if (question < 4) {
            turn(15.0 * (question + 1));
            index.markAllDirty();
        }
        if (question == 5) {
            items.at(3)->moveBy(-700, 300);
            index.markDirty(items.at(3).get());
            items.push_back(std::make_unique<QGraphicsRectItem>(QRectF(320, 220, 30, 30)));
            index.insert(items.back().get());
            index.remove(items.at(11).get());
            items.erase(items.begin() + 11);
        }
        if (question == 6) {
            index.holdChangingItems(true);
            dragged->moveBy(400, -300);
            index.markDirty(dragged);
        }
        if (question == 8)
            index.holdChangingItems(false);
        const QRectF view = views.at(question % views.size());
        QCOMPARE(sorted(index.itemsIn(view)), meeting(items, view));
        if (question == 6 || question == 7)
            QCOMPARE(index.itemsIn(views.at(1), nullptr, CanvasItemIndex::StillItems).contains(dragged), false);
    }
    // Rested, the items are back in their cells.
    QVERIFY(!index.isScanning());
    turn(200);
    index.markAllDirty();
    // The first question after a turn, answered while every item is measured, gives each
    // item with its order as the questions after it do.
    QVector<quint64> firstOrders;
    const QVector<QGraphicsItem *> first = index.itemsIn(views.at(1), &firstOrders);
    QVector<quint64> laterOrders;
    const QVector<QGraphicsItem *> later = index.itemsIn(views.at(1), &laterOrders);
    QCOMPARE(first, later);
    QCOMPARE(firstOrders, laterOrders);
    for (const QRectF &view : views)
        QCOMPARE(sorted(index.itemsIn(view)), meeting(items, view));
}

namespace {

// A small map as a turned view shows it: ideas stand upright where the turn takes their
// places, links turn with the map between them.
struct TurnedMap
{
    QVector<QPointF> places;
    std::vector<std::unique_ptr<QGraphicsRectItem>> ideas;
    std::vector<std::unique_ptr<QGraphicsLineItem>> links;
    CanvasItemIndex::Turn turn;

    TurnedMap()
    {
        for (int i = 0; i < 300; ++i)
            places << QPointF((i % 15) * 170.0 - 900, (i / 15) * 90.0 - 700);
        for (int i = 0; i < places.size(); ++i) {
            ideas.push_back(std::make_unique<QGraphicsRectItem>(QRectF(-60, -25, 120, 50)));
            if (i > 0)
                links.push_back(std::make_unique<QGraphicsLineItem>());
        }
        turnTo(0, QPointF(), QPointF());
    }
    QPointF shown(const QPointF &place) const
    {
        const QPointF d = place - turn.offset - turn.centre;
        return QPointF(turn.cos * d.x() - turn.sin * d.y(), turn.sin * d.x() + turn.cos * d.y()) + turn.centre;
    }
    void turnTo(double degrees, const QPointF &centre, const QPointF &offset)
    {
        turn = {std::cos(qDegreesToRadians(degrees)), std::sin(qDegreesToRadians(degrees)), centre, offset};
        for (int i = 0; i < places.size(); ++i)
            ideas.at(i)->setPos(shown(places.at(i)));
        for (int i = 1; i <= int(links.size()); ++i)
            links.at(i - 1)->setLine(QLineF(shown(places.at((i - 1) / 3)), shown(places.at(i))));
    }
    QVector<QGraphicsItem *> all() const
    {
        QVector<QGraphicsItem *> out;
        for (const auto &idea : ideas)
            out << idea.get();
        for (const auto &link : links)
            out << link.get();
        return out;
    }
    QVector<QGraphicsItem *> meeting(const QRectF &rect) const
    {
        QVector<QGraphicsItem *> out;
        for (QGraphicsItem *item : all()) {
            if (!rect.isEmpty() && CanvasItemIndex::areaOf(item).intersects(rect))
                out << item;
        }
        return sorted(out);
    }
};

} // namespace

void tst_CanvasItemIndex::itemsOnATurnedMapAreFoundWhereTheyStand_data()
{
    // Each row: the turns in degrees, the centre each is about, the map's offset.
    QTest::addColumn<QVector<double>>("turns");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<QPointF>("offset");
    QTest::newRow("small steps") << QVector<double>{1, 2, 3, 4, 5} << QPointF() << QPointF();
    QTest::newRow("large steps") << QVector<double>{30, 75, 140, 260, 359} << QPointF() << QPointF();
    QTest::newRow("through no turn") << QVector<double>{-10, -5, 0, 5, 10} << QPointF() << QPointF();
    QTest::newRow("about a point off the map") << QVector<double>{20, 45, 90, 180}
                                               << QPointF(4000, -2500) << QPointF(300, 120);
    QTest::newRow("about an idea") << QVector<double>{15, 33, 71} << QPointF(-390, -340) << QPointF(-40, 10);
}

void tst_CanvasItemIndex::itemsOnATurnedMapAreFoundWhereTheyStand()
{
    // Filed on the map, the items keep their cells through every turn; each question still
    // finds exactly the items whose areas meet it, as they stand in that turn.
    QFETCH(QVector<double>, turns);
    QFETCH(QPointF, centre);
    QFETCH(QPointF, offset);
    TurnedMap map;
    CanvasItemIndex index;
    for (QGraphicsItem *item : map.all())
        index.insert(item);
    const QVector<QRectF> views = {QRectF(-100, -50, 400, 300), QRectF(-3000, -3000, 6000, 6000),
                                   QRectF(500.5, -900, 0.5, 1800), QRectF(-900, 300, 80, 60), QRectF(10, 10, 10, 10)};
    bool filedOnMap = false;
    for (int step = 0; step < turns.size(); ++step) {
        map.turnTo(turns.at(step), centre, offset);
        index.turnTo(&map.turn, true);
        if (step == 2) {
            // An idea moved by itself between turns, and one taken off the map.
            map.places[7] += QPointF(650, -420);
            map.ideas.at(7)->setPos(map.shown(map.places.at(7)));
            index.markDirty(map.ideas.at(7).get());
            index.remove(map.links.back().get());
            map.links.pop_back();
        }
        for (const QRectF &view : views)
            QCOMPARE(sorted(index.itemsIn(view)), map.meeting(view));
        filedOnMap = filedOnMap || index.isFiledOnMap();
    }
    QCOMPARE(filedOnMap, turns.size() > 1);
    // Tilted, the items are measured afresh on the scene again.
    index.turnTo(nullptr, false);
    for (const QRectF &view : views)
        QCOMPARE(sorted(index.itemsIn(view)), map.meeting(view));
    QVERIFY(!index.isFiledOnMap());
}

void tst_CanvasItemIndex::turnedMapFindsWhatItsItemsCover_data()
{
    // Each row: the tree's layout, the turns (hundredths of a degree) and the tilt.
    QTest::addColumn<int>("layout");
    QTest::addColumn<QVector<double>>("turns");
    QTest::addColumn<double>("tilt");
    QTest::newRow("tree links, small steps") << 2 << QVector<double>{100, 200, 300, 400} << 0.0;
    QTest::newRow("tree links, large steps") << 2 << QVector<double>{4500, 9000, 13500, 22000, 31500} << 0.0;
    QTest::newRow("sideways tree links") << 3 << QVector<double>{2000, 6000, 17000, -4000} << 0.0;
    QTest::newRow("free links through no turn") << 0 << QVector<double>{-300, 0, 300, 2700} << 0.0;
    QTest::newRow("tilted") << 2 << QVector<double>{1000, 5000, 12000} << -6000.0;
}

void tst_CanvasItemIndex::turnedMapFindsWhatItsItemsCover()
{
    // The canvas asked what to paint in a turned or tilted view finds exactly the ideas and
    // links whose areas meet the rectangle: links bend, end on upright outlines and carry
    // upright titles, so they do not simply turn with the map.
    QFETCH(int, layout);
    QFETCH(QVector<double>, turns);
    QFETCH(double, tilt);
    newMap();
    using Orvan::Document::IdeaNode;
    using Orvan::UIUtil::Vec2D;
    IdeaNode *centre = m_map->idea(QStringLiteral("a central idea"), Vec2D(0, 0));
    QVector<IdeaNode *> ideas{centre};
    for (int i = 1; i < 40; ++i) {
        IdeaNode *parent = ideas.at((i - 1) / 3);
        const double angle = i * 2.4;
        const double reach = 260.0 * (1 + (i - 1) / 3 / 4);
        IdeaNode *idea = m_map->idea(QStringLiteral("idea %1 with a longer title").arg(i),
                                     Vec2D(reach * std::cos(angle), reach * std::sin(angle)));
        Orvan::Document::LinkNode *link = m_map->link(parent, idea);
        if (i % 3 == 0)
            link->setTitle(QStringLiteral("a link's title %1").arg(i));
        ideas << idea;
    }
    // Reference links across the tree, one bent by points of its own and one titled.
    for (int i = 0; i < 4; ++i) {
        Orvan::Document::LinkNode *reference = m_map->link(ideas.at(4 + i), ideas.at(39 - 3 * i));
        if (i == 1) {
            Orvan::UIUtil::Vec2DList bend;
            bend.append(Vec2D(0, 0));
            bend.append(Vec2D(0.3, 0.6));
            bend.append(Vec2D(0.7, -0.5));
            bend.append(Vec2D(1, 0));
            reference->setPoints(bend);
        }
        if (i == 2)
            reference->setTitle(QStringLiteral("a reference's title"));
    }
    centre->setSubtreeLayout(0, layout, true);
    attach();
    QCOMPARE(m_canvas->canvasLinkNodes().size(), 43);
    paintScene();
    const auto check = [this](const QString &when) {
        QVector<QGraphicsItem *> items;
        for (CanvasIdeaNode *idea : m_canvas->canvasIdeaNodes())
            items << idea;
        for (CanvasLinkNode *link : m_canvas->canvasLinkNodes())
            items << link;
        QRectF whole;
        for (QGraphicsItem *item : qAsConst(items))
            whole |= CanvasItemIndex::areaOf(item);
        // Small views first: a view of the whole map measures every item again. Those that
        // just reach into an item's corner find it only where it stands now.
        QVector<QRectF> views;
        for (QGraphicsItem *item : qAsConst(items)) {
            const QRectF area = CanvasItemIndex::areaOf(item);
            views << QRectF(area.topLeft() - QPointF(1.5, 1.5), QSizeF(2, 2))
                  << QRectF(area.bottomRight() - QPointF(0.5, 0.5), QSizeF(2, 2));
        }
        views << QRectF(whole.center(), QSizeF(12, 12));
        for (int i = 0; i < 36; ++i)
            views << QRectF(whole.left() + (i % 6) * whole.width() / 6, whole.top() + (i / 6) * whole.height() / 6,
                            whole.width() / 9, whole.height() / 9);
        views << whole;
        for (const QRectF &view : qAsConst(views)) {
            QVector<QGraphicsItem *> expected;
            for (QGraphicsItem *item : qAsConst(items)) {
                // A long link whose line passes the view by is left out, as it is painted.
                const bool passes = item->type() == CanvasLinkNode::Type
                                    && !static_cast<CanvasLinkNode *>(item)->mayShowIn(view);
                if (CanvasItemIndex::areaOf(item).intersects(view) && !passes)
                    expected << item;
            }
            QVector<QGraphicsItem *> found;
            QVERIFY(m_canvas->itemsToPaint(view, found));
            found.erase(std::remove_if(found.begin(), found.end(),
                                       [](QGraphicsItem *item) {
                                           return item->type() != CanvasIdeaNode::Type
                                                  && item->type() != CanvasLinkNode::Type;
                                       }),
                        found.end());
            int missing = 0;
            for (QGraphicsItem *item : qAsConst(expected))
                missing += found.contains(item) ? 0 : 1;
            QVERIFY2(sorted(found) == sorted(expected),
                     qPrintable(QStringLiteral("%1: %2 of %3 items missed").arg(when).arg(missing).arg(expected.size())));
        }
    };
    if (tilt != 0)
        m_canvas->setTilt(tilt);
    for (int step = 0; step < turns.size(); ++step) {
        m_canvas->setRotation(turns.at(step));
        check(QStringLiteral("turned to %1").arg(turns.at(step)));
        if (step == 1) {
            // Turned about an idea, then renamed between turns.
            m_canvas->setRotationCenterAt(m_canvas->canvasIdeaNodeFor(ideas.at(5))->pos());
            check(QStringLiteral("about an idea"));
            ideas.at(4)->setTitle(QStringLiteral("a title grown much longer than it was before the turn"));
            check(QStringLiteral("renamed"));
        }
    }
}

TW_TEST_MAIN(tst_CanvasItemIndex)
#include "tst_canvasitemindex.moc"
