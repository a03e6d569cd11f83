#pragma once

#include <QHash>
#include <QRectF>
#include <QVector>

class QGraphicsItem;

namespace Orvan {
namespace MMView {

// Where the map's items stand: grids of cells over the scene, each cell listing the items
// whose area meets it, so that painting a view finds what it shows without looking at every
// item of the map. An item that changed is placed again when the index is next asked.
// Each grid's cells are a few times as large as the one below it's, and an item is listed
// in the finest grid where its area meets only a few cells: a long link listed in every
// small cell of its area would cost the map more than its ideas do.
class CanvasItemIndex
{
public:
    static constexpr double CellSize = 256;
    static constexpr int Grids = 6;
    static constexpr int GridGrowth = 4;
    // The most cells an item is listed in, in its grid.
    static constexpr int ItemCells = 16;
    // Questions answered from the areas alone after a turn before the items are filed again.
    static constexpr int ScansBeforeFiling = 16;

    // Which items a question is about: all, those a drag leaves as they are, or those that
    // changed while the index was held.
    enum Which { AllItems, StillItems, HeldItems };

    void insert(QGraphicsItem *item);
    void remove(QGraphicsItem *item);
    void markDirty(QGraphicsItem *item);
    // Every item is about to change (a turn of a projected view): each is measured afresh when
    // the index is next asked, without noting them one by one. Until the turn rests, questions
    // are answered from the measured areas alone: filing every item in its cells again at each
    // step of a turn would cost more than the few questions a step asks.
    void markAllDirty();

    // How the map stands in a view that turns it without tilting: a scene point is the centre
    // plus the turn of its map point's offset from the centre and the offset.
    struct Turn
    {
        double cos = 1;
        double sin = 0;
        QPointF centre;
        QPointF offset;
    };
    // How an item's area follows a turn of the map. Upright, it keeps its shape about the
    // scene point the turn moves (an idea about its place). Otherwise the area's middle turns
    // with the map, and what it holds stays within the area turned the same way and grown by
    // the slack. An item the reach gives nothing for counts as turning with a slack of its
    // whole diagonal, which holds for both kinds.
    struct Reach
    {
        bool upright = false;
        QPointF anchor;
        double slack = 0;
    };
    // The index is given so that the reach can read the areas it measured in this turn.
    using TurnReach = bool (*)(const CanvasItemIndex &index, const QGraphicsItem *item, const QRectF &area,
                               Reach &reach);
    void setTurnReach(TurnReach reach) { m_reach = reach; }
    // The view shows the map turned (or, null, projected otherwise). Only turned since the items
    // were filed on the map, they keep their cells there, and each is measured again only when
    // a question reaches it: a turn costs what the view shows, not the size of the map.
    // Otherwise every item is measured afresh when next asked, as after markAllDirty.
    void turnTo(const Turn *turn, bool onlyTurned);
    // An item moved by the turn last told: it keeps its cells, unless a question came between
    // the turn and the move, or a drag holds the index.
    void markTurned(QGraphicsItem *item)
    {
        if (m_askedSinceTurn || m_holding)
            markDirty(item);
    }
    // Whether the items are filed on the turned map instead of the scene.
    bool isFiledOnMap() const { return m_filedOnMap; }
    // Whether questions are answered from the areas alone, the cells waiting for the turn to rest.
    bool isScanning() const { return m_scanning; }
    void clear();
    // While a drag holds the index, an item that changes is taken out of its cells and asked
    // for its area at each question instead: re-filing thousands of moved items and their
    // long links at every step costs more than testing them. Releasing files them again.
    void holdChangingItems(bool on);
    bool isHoldingChangingItems() const { return m_holding; }
    int heldCount() const { return m_held.size(); }
    // Grows whenever an item is first held, or any item comes or goes: a picture of the still
    // items holds while it stays the same.
    quint32 heldChanges() const { return m_heldChanges; }
    bool contains(QGraphicsItem *item) const { return m_entries.contains(item); }
    int count() const { return m_entries.size(); }
    // The order in which items were inserted: the scene stacks items of equal depth in it.
    quint64 insertionOrder(QGraphicsItem *item) const;
    // Puts an item between two that stand side by side in that order (previous null: before
    // the first), at the cost of the three: the orders leave room between items.
    void orderBetween(QGraphicsItem *item, QGraphicsItem *previous, QGraphicsItem *next);

    // Each item whose area, with its children, meets the rectangle, once; given orders, each
    // one's insertion order at the same place there.
    QVector<QGraphicsItem *> itemsIn(const QRectF &rect, QVector<quint64> *orders = nullptr, Which which = AllItems);
    // The area an item is indexed by: its own and its children's, in scene coordinates.
    static QRectF areaOf(const QGraphicsItem *item);
    // The item's area as measured in the present turn, or measured now if it was not, or has
    // changed since.
    QRectF measuredAreaOf(const QGraphicsItem *item) const;

private:
    static constexpr quint32 NoOnMapSlot = 0xffffffffu;

    // How an item filed on the turned map stands there: the map point its area stays about,
    // the area's middle from the point the turn moves, its half sizes, the turn it was filed in
    // and the slack. Kept apart from the entries, and only while the view is turned, so that a
    // flat map's index costs no more than before.
    struct OnMap
    {
        QPointF point;
        QPointF fromAnchor;
        QSizeF half;
        double filedCos = 1;
        double filedSin = 0;
        double slack = 0;
        bool upright = false;
    };

    struct Entry
    {
        QRectF rect;
        int left = 0;
        int top = 0;
        int right = -1;
        int bottom = -1;
        // The grid the cells are counted in; an item too large for every grid is kept apart
        // and tested on every question.
        qint8 grid = 0;
        bool placed = false;
        bool dirty = false;
        bool large = false;
        bool held = false;
        // Where the item's place on the turned map is kept, while the items are filed there.
        quint32 onMapSlot = NoOnMapSlot;
        quint64 order = 0;
        quint32 stamp = 0;
        // The turn the area was measured in, filed on the map.
        quint32 turn = 0;
    };

    // A cell lists each item with its entry, so that a question reads the entries without
    // looking them up; the entries of a QHash keep their place until removed.
    struct Slot
    {
        QGraphicsItem *item;
        Entry *entry;
    };

    // The room left between the orders of items inserted one after another: many items
    // put one by one at the same place in between before the orders are spaced afresh.
    static constexpr quint64 OrderSpacing = quint64(1) << 32;

    static quint64 cellKey(int x, int y);
    static void removeSlotOf(QVector<Slot> &list, const QGraphicsItem *item);
    static int cellOf(double coordinate, int grid);
    static double gridCellArea(int grid);
    void place(QGraphicsItem *item, Entry &entry);
    // Files an item in the cells of the area its entry holds.
    void file(QGraphicsItem *item, Entry &entry);
    void unplace(QGraphicsItem *item, Entry &entry);
    void placeDirty();
    void placeAllAfresh();
    // Measures every item not held; given a question, collects the items that meet it too.
    void measureAllAfresh(const QRectF *question = nullptr, QVector<QGraphicsItem *> *out = nullptr,
                          QVector<quint64> *orders = nullptr);
    // The items not held whose measured areas meet the rectangle, in the entries' order.
    void scanMeasured(const QRectF &rect, QVector<QGraphicsItem *> &out, QVector<quint64> *orders) const;
    void fileAllMeasured();
    void spaceOrders();
    QPointF mapPointOf(const QPointF &scene) const;
    // The map's rectangle that holds the scene rectangle in the present turn.
    QRectF mapRectOf(const QRectF &scene) const;
    // The rectangle an item is filed by: its area, or on the map where it stays in every turn.
    QRectF filedRect(QGraphicsItem *item, Entry &entry);
    QPointF scenePointOf(const QPointF &map) const;
    // Whether, in the present turn, the item's area may meet the rectangle, from what was
    // noted when it was filed on the map.
    bool mayMeet(const Entry &entry, const QRectF &rect) const;

    QHash<QGraphicsItem *, Entry> m_entries;
    QVector<OnMap> m_onMap;
    QHash<quint64, QVector<Slot>> m_cells[Grids];
    QVector<Slot> m_large;
    QVector<QGraphicsItem *> m_dirty;
    QVector<QGraphicsItem *> m_held;
    bool m_holding = false;
    bool m_allDirty = false;
    bool m_scanning = false;
    // Questions answered from the areas since the last turn; past a few the turn has rested.
    int m_scans = 0;
    quint64 m_nextOrder = OrderSpacing;
    quint32 m_stamp = 0;
    quint32 m_heldChanges = 0;
    TurnReach m_reach = nullptr;
    Turn m_turn;
    // Whether the view turns the map (m_turn) without tilting it, and so the items are filed
    // on the map when next filed.
    bool m_turnKnown = false;
    bool m_filedOnMap = false;
    bool m_askedSinceTurn = false;
    // Grows at each turn of the map: an entry measured in an earlier turn is measured again.
    quint32 m_turns = 0;
};

} // namespace MMView
} // namespace Orvan
