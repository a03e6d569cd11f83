#include "mapview/canvas/CanvasItemIndex.h"
#include "tests/support/TestRegistry.h"

#include <QGraphicsRectItem>
#include <QTransform>
#include <QTest>

#include <algorithm>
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

class tst_CanvasItemIndex : public QObject
{
    Q_OBJECT

private slots:
    void findsWhatMeetsTheRect_data();
    void findsWhatMeetsTheRect();
    void followsItemsThatMoveBetweenGrids();
    void heldItemsAreFoundWhereTheyAre();
    void dragSplitsStillAndChangingItems();
    void itemsMovedTogetherAreFoundWhereTheyAre_data();
    void itemsMovedTogetherAreFoundWhereTheyAre();
    void itemsTurnedTogetherAreFoundWhereTheyAre();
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

TW_TEST_MAIN(tst_CanvasItemIndex)
#include "tst_canvasitemindex.moc"
