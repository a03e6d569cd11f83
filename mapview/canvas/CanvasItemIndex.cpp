#include "mapview/canvas/CanvasItemIndex.h"

#include <QGraphicsItem>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Orvan {
namespace MMView {

quint64 CanvasItemIndex::cellKey(int x, int y)
{
    return (quint64(quint32(x)) << 32) | quint32(y);
}

namespace {
constexpr std::array<double, CanvasItemIndex::Grids> gridCellSizes()
{
    std::array<double, CanvasItemIndex::Grids> size{};
    size[0] = CanvasItemIndex::CellSize;
    for (int g = 1; g < CanvasItemIndex::Grids; ++g)
        size[g] = size[g - 1] * CanvasItemIndex::GridGrowth;
    return size;
}
constexpr std::array<double, CanvasItemIndex::Grids> kCellSizes = gridCellSizes();
} // namespace

double CanvasItemIndex::gridCellArea(int grid)
{
    return kCellSizes[grid] * kCellSizes[grid];
}

int CanvasItemIndex::cellOf(double coordinate, int grid)
{
    // Far-off coordinates share the outermost cells.
    const double cell = std::floor(coordinate / kCellSizes[grid]);
    const double limit = double(std::numeric_limits<int>::max() / 2);
    return int(std::max(-limit, std::min(limit, cell)));
}

QRectF CanvasItemIndex::areaOf(const QGraphicsItem *item)
{
    QRectF area = item->sceneBoundingRect();
    const QRectF children = item->childrenBoundingRect();
    if (!children.isEmpty())
        area |= item->mapRectToScene(children);
    return area;
}

QRectF CanvasItemIndex::measuredAreaOf(const QGraphicsItem *item) const
{
    const auto it = m_entries.constFind(const_cast<QGraphicsItem *>(item));
    if (it == m_entries.constEnd() || m_allDirty || it->dirty || it->held || it->turn != m_turns)
        return areaOf(item);
    return it->rect;
}

void CanvasItemIndex::insert(QGraphicsItem *item)
{
    if (!item || m_entries.contains(item))
        return;
    Entry entry;
    entry.order = m_nextOrder;
    m_nextOrder += OrderSpacing;
    m_entries.insert(item, entry);
    markDirty(item);
}

void CanvasItemIndex::orderBetween(QGraphicsItem *item, QGraphicsItem *previous, QGraphicsItem *next)
{
    const auto it = m_entries.find(item);
    auto following = m_entries.constFind(next);
    auto preceding = previous ? m_entries.constFind(previous) : m_entries.constEnd();
    if (it == m_entries.end() || following == m_entries.constEnd() || (previous && preceding == m_entries.constEnd()))
        return;
    const auto low = [&]() { return previous ? preceding->order : quint64(0); };
    if (following->order <= low() + 1) {
        spaceOrders();
        following = m_entries.constFind(next);
        if (previous)
            preceding = m_entries.constFind(previous);
        if (following->order <= low() + 1)
            return;
    }
    it->order = low() + (following->order - low()) / 2;
}

void CanvasItemIndex::spaceOrders()
{
    // Rare: only after one place took many items in turn.
    QVector<Entry *> entries;
    entries.reserve(m_entries.size());
    for (Entry &entry : m_entries)
        entries.append(&entry);
    std::sort(entries.begin(), entries.end(), [](const Entry *a, const Entry *b) { return a->order < b->order; });
    m_nextOrder = OrderSpacing;
    for (Entry *entry : qAsConst(entries)) {
        entry->order = m_nextOrder;
        m_nextOrder += OrderSpacing;
    }
}

quint64 CanvasItemIndex::insertionOrder(QGraphicsItem *item) const
{
    const auto it = m_entries.constFind(item);
    return it == m_entries.constEnd() ? std::numeric_limits<quint64>::max() : it->order;
}

void CanvasItemIndex::remove(QGraphicsItem *item)
{
    auto it = m_entries.find(item);
    if (it == m_entries.end())
        return;
    ++m_heldChanges;
    unplace(item, *it);
    if (it->dirty)
        m_dirty.removeOne(item);
    if (it->held)
        m_held.removeOne(item);
    m_entries.erase(it);
}

void CanvasItemIndex::markDirty(QGraphicsItem *item)
{
    if (m_allDirty && !m_holding)
        return;
    auto it = m_entries.find(item);
    if (it == m_entries.end() || it->held)
        return;
    if (m_holding) {
        // Waiting to be placed or not, an item that changes during a drag is held.
        if (it->dirty) {
            it->dirty = false;
            m_dirty.removeOne(item);
        }
        unplace(item, *it);
        it->held = true;
        m_held.append(item);
        ++m_heldChanges;
        return;
    }
    if (it->dirty)
        return;
    it->dirty = true;
    m_dirty.append(item);
}

void CanvasItemIndex::markAllDirty()
{
    m_allDirty = true;
    m_scanning = false;
}

void CanvasItemIndex::turnTo(const Turn *turn, bool onlyTurned)
{
    m_askedSinceTurn = false;
    if (turn && onlyTurned && m_filedOnMap && !m_allDirty && !m_scanning && !m_holding) {
        m_turn = *turn;
        ++m_turns;
        return;
    }
    // An unturned view files on the scene, as the flat map is mostly shown.
    m_turnKnown = turn && (turn->cos != 1 || turn->sin != 0);
    if (turn)
        m_turn = *turn;
    markAllDirty();
}

QPointF CanvasItemIndex::mapPointOf(const QPointF &scene) const
{
    const double dx = scene.x() - m_turn.centre.x();
    const double dy = scene.y() - m_turn.centre.y();
    return QPointF(m_turn.cos * dx + m_turn.sin * dy, -m_turn.sin * dx + m_turn.cos * dy) + m_turn.centre
           + m_turn.offset;
}

QRectF CanvasItemIndex::mapRectOf(const QRectF &scene) const
{
    const QPointF a = mapPointOf(scene.topLeft());
    const QPointF b = mapPointOf(scene.topRight());
    const QPointF c = mapPointOf(scene.bottomRight());
    const QPointF d = mapPointOf(scene.bottomLeft());
    const double left = std::min({a.x(), b.x(), c.x(), d.x()});
    const double right = std::max({a.x(), b.x(), c.x(), d.x()});
    const double top = std::min({a.y(), b.y(), c.y(), d.y()});
    const double bottom = std::max({a.y(), b.y(), c.y(), d.y()});
    // A unit more for the rounding of the turn.
    return QRectF(QPointF(left, top), QPointF(right, bottom)).adjusted(-1, -1, 1, 1);
}

QPointF CanvasItemIndex::scenePointOf(const QPointF &map) const
{
    const QPointF d = map - m_turn.offset - m_turn.centre;
    return QPointF(m_turn.cos * d.x() - m_turn.sin * d.y(), m_turn.sin * d.x() + m_turn.cos * d.y()) + m_turn.centre;
}

QRectF CanvasItemIndex::filedRect(QGraphicsItem *item, Entry &entry)
{
    if (!m_filedOnMap)
        return entry.rect;
    const QRectF &area = entry.rect;
    const double halfDiagonal = std::sqrt(area.width() * area.width() + area.height() * area.height()) / 2;
    Reach reach;
    if (!m_reach || !m_reach(*this, item, area, reach)) {
        reach.upright = false;
        reach.anchor = area.center();
        reach.slack = 2 * halfDiagonal;
    }
    if (!reach.upright)
        reach.anchor = area.center();
    if (entry.onMapSlot == NoOnMapSlot) {
        entry.onMapSlot = quint32(m_onMap.size());
        m_onMap.append(OnMap());
    }
    OnMap &onMap = m_onMap[int(entry.onMapSlot)];
    onMap.upright = reach.upright;
    onMap.point = mapPointOf(reach.anchor);
    onMap.fromAnchor = area.center() - reach.anchor;
    onMap.half = area.size() / 2;
    onMap.filedCos = m_turn.cos;
    onMap.filedSin = m_turn.sin;
    // A unit more for the rounding of the turn.
    onMap.slack = reach.slack + 1;
    // On the map, every turn of an upright area stays in the circle about the anchor through its
    // farthest corner. What turns with the map stays in a circle too, but its area is the square
    // around that along the scene's sides: turned any way, in the circle through its corners.
    const QPointF &from = onMap.fromAnchor;
    const double farthest = std::sqrt(from.x() * from.x() + from.y() * from.y()) + halfDiagonal + onMap.slack;
    const double radius = (reach.upright ? farthest : farthest * std::sqrt(2.0)) + 1;
    return QRectF(onMap.point.x() - radius, onMap.point.y() - radius, 2 * radius, 2 * radius);
}

bool CanvasItemIndex::mayMeet(const Entry &entry, const QRectF &rect) const
{
    const OnMap &onMap = m_onMap.at(int(entry.onMapSlot));
    const QPointF middle = scenePointOf(onMap.point) + onMap.fromAnchor;
    double w = onMap.half.width();
    double h = onMap.half.height();
    if (!onMap.upright) {
        // The area turned by the turn since it was filed: the box around it.
        const double c = std::abs(m_turn.cos * onMap.filedCos + m_turn.sin * onMap.filedSin);
        const double s = std::abs(m_turn.sin * onMap.filedCos - m_turn.cos * onMap.filedSin);
        const double turnedW = c * w + s * h;
        h = s * w + c * h;
        w = turnedW;
    }
    w += onMap.slack;
    h += onMap.slack;
    return middle.x() + w >= rect.left() && middle.x() - w <= rect.right() && middle.y() + h >= rect.top()
           && middle.y() - h <= rect.bottom();
}

void CanvasItemIndex::holdChangingItems(bool on)
{
    if (on == m_holding)
        return;
    m_holding = on;
    ++m_heldChanges;
    if (on)
        return;
    // Every held item still has its entry: removing an item forgets it here too.
    for (QGraphicsItem *item : qAsConst(m_held)) {
        Entry &entry = m_entries[item];
        entry.held = false;
        entry.dirty = true;
    }
    m_dirty += m_held;
    m_held.clear();
}

void CanvasItemIndex::clear()
{
    m_entries.clear();
    for (auto &cells : m_cells)
        cells.clear();
    m_large.clear();
    m_dirty.clear();
    m_held.clear();
    m_allDirty = false;
    m_scanning = false;
    m_filedOnMap = false;
    m_onMap = QVector<OnMap>();
    m_nextOrder = OrderSpacing;
}

void CanvasItemIndex::removeSlotOf(QVector<Slot> &list, const QGraphicsItem *item)
{
    // A cell's slots stand in no order (what is found is sorted by depth), so the last one
    // takes the place of the one removed instead of every later one moving up: a crowded
    // cell of long links would otherwise be copied once for each item taken out of it.
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).item == item) {
            if (i + 1 < list.size())
                list[i] = list.last();
            list.removeLast();
            return;
        }
    }
}

void CanvasItemIndex::unplace(QGraphicsItem *item, Entry &entry)
{
    if (!entry.placed)
        return;
    entry.placed = false;
    if (entry.large) {
        removeSlotOf(m_large, item);
        return;
    }
    auto &cells = m_cells[entry.grid];
    for (int x = entry.left; x <= entry.right; ++x) {
        for (int y = entry.top; y <= entry.bottom; ++y) {
            auto cell = cells.find(cellKey(x, y));
            if (cell == cells.end())
                continue;
            removeSlotOf(*cell, item);
            if (cell->isEmpty())
                cells.erase(cell);
        }
    }
}

void CanvasItemIndex::place(QGraphicsItem *item, Entry &entry)
{
    entry.rect = areaOf(item);
    entry.turn = m_turns;
    file(item, entry);
}

void CanvasItemIndex::file(QGraphicsItem *item, Entry &entry)
{
    entry.placed = true;
    entry.large = true;
    const QRectF filed = filedRect(item, entry);
    // A grid whose cells are too small for the area to meet no more than ItemCells of them,
    // however it lies, is passed over without counting the cells.
    int first = 0;
    const double spread = filed.width() * filed.height();
    while (first + 1 < Grids && spread > ItemCells * gridCellArea(first))
        ++first;
    for (int grid = first; grid < Grids; ++grid) {
        entry.grid = qint8(grid);
        entry.left = cellOf(filed.left(), grid);
        entry.top = cellOf(filed.top(), grid);
        entry.right = cellOf(filed.right(), grid);
        entry.bottom = cellOf(filed.bottom(), grid);
        if ((double(entry.right) - entry.left + 1) * (double(entry.bottom) - entry.top + 1) <= ItemCells) {
            entry.large = false;
            break;
        }
    }
    if (entry.large) {
        m_large.append({item, &entry});
        return;
    }
    auto &cells = m_cells[entry.grid];
    for (int x = entry.left; x <= entry.right; ++x) {
        for (int y = entry.top; y <= entry.bottom; ++y)
            cells[cellKey(x, y)].append({item, &entry});
    }
}

void CanvasItemIndex::placeDirty()
{
    if (m_allDirty) {
        measureAllAfresh();
        // Filed on the map at once: the next turns keep the cells.
        if (m_turnKnown)
            fileAllMeasured();
        return;
    }
    if (m_scanning) {
        // Items changed since the turn are measured again; once the turn has rested for a
        // few questions, the items are filed in their cells.
        for (QGraphicsItem *item : qAsConst(m_dirty)) {
            auto it = m_entries.find(item);
            if (it == m_entries.end())
                continue;
            it->dirty = false;
            it->rect = areaOf(item);
        }
        m_dirty.clear();
        if (++m_scans > ScansBeforeFiling)
            fileAllMeasured();
        return;
    }
    if (m_dirty.isEmpty())
        return;
    // Most items changed (a new style, a new layout): every item is placed afresh in empty
    // cells, which costs each item once instead of a search of its crowded cells.
    if (m_dirty.size() * 2 >= m_entries.size()) {
        placeAllAfresh();
        return;
    }
    const QVector<QGraphicsItem *> dirty = m_dirty;
    m_dirty.clear();
    for (QGraphicsItem *item : dirty) {
        auto it = m_entries.find(item);
        if (it == m_entries.end())
            continue;
        it->dirty = false;
        unplace(item, *it);
        place(item, *it);
    }
}

void CanvasItemIndex::placeAllAfresh()
{
    measureAllAfresh();
    fileAllMeasured();
}

void CanvasItemIndex::measureAllAfresh(const QRectF *question, QVector<QGraphicsItem *> *out, QVector<quint64> *orders)
{
    m_allDirty = false;
    m_scanning = true;
    m_filedOnMap = false;
    m_onMap = QVector<OnMap>();
    m_scans = 0;
    m_dirty.clear();
    for (auto &cells : m_cells)
        cells.clear();
    m_large.clear();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        it->dirty = false;
        it->placed = false;
        it->onMapSlot = NoOnMapSlot;
        it->turn = m_turns;
        // A held item stays out of the cells until the drag lets it go.
        if (it->held)
            continue;
        it->rect = areaOf(it.key());
        if (question && it->rect.intersects(*question)) {
            out->append(it.key());
            if (orders)
                orders->append(it->order);
        }
    }
}

void CanvasItemIndex::fileAllMeasured()
{
    m_scanning = false;
    m_filedOnMap = m_turnKnown;
    if (m_filedOnMap)
        m_onMap.reserve(m_entries.size());
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (!it->held)
            file(it.key(), *it);
    }
}

void CanvasItemIndex::scanMeasured(const QRectF &rect, QVector<QGraphicsItem *> &out, QVector<quint64> *orders) const
{
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        if (!it->held && it->rect.intersects(rect)) {
            out.append(it.key());
            if (orders)
                orders->append(it->order);
        }
    }
}

QVector<QGraphicsItem *> CanvasItemIndex::itemsIn(const QRectF &rect, QVector<quint64> *orders, Which which)
{
    QVector<QGraphicsItem *> out;
    if (orders)
        orders->clear();
    m_askedSinceTurn = true;
    if (m_allDirty && m_turnKnown) {
        placeDirty();
    } else if (m_allDirty) {
        // The first question after a turn is answered as each item is measured: one pass
        // over the entries instead of two.
        const bool asks = !rect.isEmpty() && which != HeldItems;
        measureAllAfresh(asks ? &rect : nullptr, &out, orders);
    } else {
        placeDirty();
        if (m_scanning && which != HeldItems && !rect.isEmpty())
            scanMeasured(rect, out, orders);
    }
    if (rect.isEmpty())
        return out;
    ++m_stamp;
    const auto take = [&](const Slot &slot) {
        Entry &entry = *slot.entry;
        if (entry.stamp == m_stamp)
            return;
        entry.stamp = m_stamp;
        // Where the turn took the item's area tells, before the item is asked.
        if (m_filedOnMap && entry.turn != m_turns && !mayMeet(entry, rect))
            return;
        if (entry.turn != m_turns) {
            entry.turn = m_turns;
            entry.rect = areaOf(slot.item);
        }
        if (entry.rect.intersects(rect)) {
            out.append(slot.item);
            if (orders)
                orders->append(entry.order);
        }
    };
    const QRectF asked = m_filedOnMap ? mapRectOf(rect) : rect;
    for (int grid = 0; grid < Grids && which != HeldItems && !m_scanning; ++grid) {
        const auto &cells = m_cells[grid];
        if (cells.isEmpty())
            continue;
        const int left = cellOf(asked.left(), grid);
        const int top = cellOf(asked.top(), grid);
        const int right = cellOf(asked.right(), grid);
        const int bottom = cellOf(asked.bottom(), grid);
        if ((double(right) - left + 1) * (double(bottom) - top + 1) > cells.size()) {
            // A view of more cells than are filled: every filled cell is looked at once.
            for (auto cell = cells.cbegin(); cell != cells.cend(); ++cell) {
                for (const Slot &slot : cell.value())
                    take(slot);
            }
            continue;
        }
        for (int x = left; x <= right; ++x) {
            for (int y = top; y <= bottom; ++y) {
                const auto cell = cells.constFind(cellKey(x, y));
                if (cell == cells.cend())
                    continue;
                for (const Slot &slot : cell.value())
                    take(slot);
            }
        }
    }
    if (which != HeldItems && !m_scanning) {
        for (const Slot &slot : qAsConst(m_large))
            take(slot);
    }
    if (which == StillItems)
        return out;
    for (QGraphicsItem *item : qAsConst(m_held)) {
        if (areaOf(item).intersects(rect)) {
            out.append(item);
            if (orders)
                orders->append(insertionOrder(item));
        }
    }
    return out;
}

} // namespace MMView
} // namespace Orvan
