#include "tables/model/Table.h"

#include "tables/model/CellRange.h"
#include "tables/model/TableCell.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <limits>
#include <queue>
#include <vector>

namespace Orvan {
namespace TableLib {

namespace {

// Tables whose recalculation is under way. Each evaluated cell stores its value, which
// asks for another recalculation; the running one already follows the dependency order,
// so the nested requests are dropped instead of recursing once per formula.
QSet<const Table *> &tablesRecalculating()
{
    static QSet<const Table *> tables;
    return tables;
}

// Row and column side by side in one number; unsigned, since a moved reference may name
// row -1.
qint64 positionKey(const CellCoords &coords)
{
    return qint64((quint64(quint32(coords.row)) << 32) | quint32(coords.column));
}

} // namespace

bool Table::checkFormulas()
{
    const CellList cells = cellList();
    for (TableCell *cell : cells) {
        if (cell->isFormula() && !cell->compileFormula())
            return false;
    }
    return true;
}

void Table::recalculate()
{
    QSet<const Table *> &running = tablesRecalculating();
    if (running.contains(this))
        return;
    running.insert(this);
    const CellCoordsList order = m_calculationOrder;
    for (const CellCoords &coords : order) {
        TableCell *c = cell(coords);
        if (c && c->isFormula())
            c->evaluateFormula();
    }
    running.remove(this);
}

bool Table::isReferenced(const TableCell *cell) const
{
    if (!cell)
        return false;
    for (const TableCell *other : m_cells) {
        if (other->isFormula() && other->isReferencedBy(cell))
            return true;
    }
    return false;
}

QPair<bool, QString> Table::analyseDependencies()
{
    m_calculationOrder.clear();

    // One node per cell, in cell order; a formula node waits for the cells it reads.
    const int count = m_cells.size();
    // Cells are known by the first cell at their position (its "slot"); plain vectors keyed
    // by slot replace hashes of positions, which cost an allocation per cell on large sheets.
    std::vector<std::vector<qint64>> waitsFor;
    waitsFor.resize(size_t(count));
    std::vector<std::pair<qint64, int>> byKey;
    byKey.reserve(size_t(count));
    bool anyFormula = false;
    // The positions that hold cells: a range is walked only where it meets them.
    CellRect extent{std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(),
                    std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()};
    // Without cell names every key of the lookup is the coordinate text of the cell it
    // leads to, so a reference's position is the one its text reads as.
    bool anyName = false;
    // Which cells hold formulas, noted in the one pass that reads every cell: a large table's
    // cells do not stay in the processor's caches from one pass to the next.
    std::vector<char> formulaCell(size_t(count), 0);
    for (int i = 0; i < count; ++i) {
        const TableCell *cell = m_cells.at(i);
        const CellCoords coords = cell->m_coords;
        anyName = anyName || !cell->m_name.isEmpty();
        formulaCell[size_t(i)] = cell->isFormula();
        byKey.emplace_back(positionKey(coords), i);
        extent = CellRect{qMin<qint64>(extent.top, coords.row), qMax<qint64>(extent.bottom, coords.row),
                          qMin<qint64>(extent.left, coords.column), qMax<qint64>(extent.right, coords.column)};
    }

    // Sorted by position, then cell order: the first of each run is its position's slot.
    // Cells read from a file usually come in that order already.
    if (!std::is_sorted(byKey.cbegin(), byKey.cend()))
        std::sort(byKey.begin(), byKey.end());
    std::vector<int> slotOf(size_t(count), 0);
    for (size_t i = 0; i < byKey.size(); ++i)
        slotOf[size_t(byKey[i].second)] = i > 0 && byKey[i - 1].first == byKey[i].first ? slotOf[size_t(byKey[i - 1].second)]
                                                                                       : byKey[i].second;
    byKey.erase(std::unique(byKey.begin(), byKey.end(),
                            [](const std::pair<qint64, int> &a, const std::pair<qint64, int> &b) { return a.first == b.first; }),
                byKey.end());
    // Where the cells fill most of the rectangle they span, as a sheet's cells do, a plain
    // grid of slots answers a position at once; a sparse table searches the sorted keys.
    const qint64 extentWidth = count > 0 ? extent.right - extent.left + 1 : 0;
    const qint64 extentHeight = count > 0 ? extent.bottom - extent.top + 1 : 0;
    std::vector<int> grid;
    // Compared by division: the corners may lie as far apart as the int range allows.
    if (count > 0 && extentHeight <= 4 * qint64(count) / extentWidth) {
        grid.assign(size_t(extentWidth * extentHeight), -1);
        for (const std::pair<qint64, int> &entry : byKey) {
            const qint64 row = qint32(quint32(quint64(entry.first) >> 32));
            const qint64 column = qint32(quint32(quint64(entry.first)));
            grid[size_t((row - extent.top) * extentWidth + column - extent.left)] = entry.second;
        }
    }
    const auto slotAt = [&byKey, &grid, &extent, extentWidth](qint64 key) {
        if (!grid.empty()) {
            const qint64 row = qint32(quint32(quint64(key) >> 32));
            const qint64 column = qint32(quint32(quint64(key)));
            if (row < extent.top || row > extent.bottom || column < extent.left || column > extent.right)
                return -1;
            return grid[size_t((row - extent.top) * extentWidth + column - extent.left)];
        }
        const auto found = std::lower_bound(byKey.cbegin(), byKey.cend(), std::make_pair(key, std::numeric_limits<int>::min()));
        return found != byKey.cend() && found->first == key ? found->second : -1;
    };

    for (int i = 0; i < count; ++i) {
        if (!formulaCell[size_t(i)])
            continue;
        TableCell *cell = m_cells.at(i);
        anyFormula = true;
        const CellCoords own = cell->coords();
        const QString ownText = own.toString();
        QStringList singles;
        QList<CellRange> ranges;
        QStringList undefinedRanges;
        const QStringList references = cell->referenceList();
        for (const QString &entry : references) {
            if (!entry.contains(QLatin1Char(':'))) {
                singles.append(entry);
                continue;
            }
            // A range reaching past the largest table is as undefined as a single reference.
            const CellRange range = CellRange::fromString(entry);
            if (range.from.isWithinTableLimits() && range.to.isWithinTableLimits())
                ranges.append(range);
            else
                undefinedRanges.append(entry);
        }
        // As resolveReferences reads them, into a plain vector: a list of positions costs an
        // allocation per entry.
        std::vector<CellCoords> singleCoords;
        singleCoords.reserve(size_t(singles.size()));
        QStringList undefined;
        for (const QString &single : qAsConst(singles)) {
            const CellCoords coords = CellCoords::fromString(single);
            if (coords.valid && (coords.isWithinTableLimits() || cellByKey(single)))
                singleCoords.push_back(coords);
            else
                undefined.append(single);
        }
        undefined += undefinedRanges;
        if (!undefined.isEmpty()) {
            const QString message = undefined.size() == 1
                ? tr("Formula in cell %1 depends on undefined cell %2. Cannot continue.")
                : tr("Formula in cell %1 depends on undefined cells %2. Cannot continue.");
            const QString text = message.arg(ownText, undefined.join(QLatin1Char(',')));
            cell->setDependencyError(text);
            return qMakePair(false, text);
        }

        // A reference names the cell registered under its text (a coordinate text or a
        // cell name), else the position it reads as.
        std::vector<qint64> &waits = waitsFor[size_t(i)];
        waits.reserve(size_t(singles.size()));
        bool selfReference = false;
        for (int k = 0; k < singles.size(); ++k) {
            const TableCell *target = anyName ? cellByKey(singles.at(k)) : nullptr;
            const CellCoords coords = target ? target->coords() : singleCoords[size_t(k)];
            selfReference = selfReference || coords == own;
            waits.push_back(positionKey(coords));
        }
        for (const CellRange &range : qAsConst(ranges))
            selfReference = selfReference || range.contains(own);
        if (selfReference) {
            const QString text = tr("Formula in cell %1 depends on itself. Cannot continue.").arg(ownText);
            cell->setDependencyError(text);
            return qMakePair(false, text);
        }
        // A range is walked position by position where it meets the cells, so a sheet of
        // totals over short rows is not one scan of every cell per formula; one wider than
        // the number of cells is matched against each cell instead.
        QList<CellRange> wideRanges;
        for (const CellRange &range : qAsConst(ranges)) {
            CellRect rect;
            if (!range.toRect(rect))
                continue;
            const CellRect clipped = rect.intersected(extent);
            if (clipped.area() > qint64(count)) {
                wideRanges.append(range);
                continue;
            }
            for (qint64 row = clipped.top; row <= clipped.bottom; ++row) {
                for (qint64 column = clipped.left; column <= clipped.right; ++column)
                    waits.push_back(positionKey(CellCoords(int(row), int(column))));
            }
        }
        if (!wideRanges.isEmpty()) {
            for (const TableCell *other : qAsConst(m_cells)) {
                for (const CellRange &range : qAsConst(wideRanges)) {
                    if (range.contains(other->coords())) {
                        waits.push_back(positionKey(other->coords()));
                        break;
                    }
                }
            }
        }
        // Positions without a cell read 0 and are no dependencies; each one counts once.
        // From here on a wait names the slot of its position.
        for (qint64 &key : waits)
            key = slotAt(key);
        waits.erase(std::remove(waits.begin(), waits.end(), qint64(-1)), waits.end());
        std::sort(waits.begin(), waits.end());
        waits.erase(std::unique(waits.begin(), waits.end()), waits.end());
    }
    if (!anyFormula)
        return qMakePair(true, QString());

    // Kahn's algorithm, always settling the ready node that comes first in cell order, the
    // order in which a scan of the cells would settle them one at a time. A scan does hand
    // them out: only nodes that become ready behind it wait in a heap, and those come first.
    std::vector<int> remaining(size_t(count), 0);
    std::vector<std::vector<int>> dependents(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::vector<qint64> &waits = waitsFor[size_t(i)];
        remaining[size_t(i)] = int(waits.size());
        for (qint64 slot : waits)
            dependents[size_t(slot)].push_back(i);
    }

    std::priority_queue<int, std::vector<int>, std::greater<int>> behind;
    int scan = 0;
    std::vector<char> settled(size_t(count), 0);
    std::vector<char> ordered(size_t(count), 0);
    int settledNodes = 0;
    for (;;) {
        int index = -1;
        if (!behind.empty()) {
            index = behind.top();
            behind.pop();
        } else {
            while (scan < count && remaining[size_t(scan)] != 0)
                ++scan;
            if (scan == count)
                break;
            index = scan++;
        }
        ++settledNodes;
        const size_t slot = size_t(slotOf[size_t(index)]);
        if (formulaCell[size_t(index)] && !ordered[slot]) {
            ordered[slot] = 1;
            m_calculationOrder.append(m_cells.at(index)->coords());
        }
        if (settled[slot])
            continue;
        settled[slot] = 1;
        for (int dependent : dependents[slot]) {
            // One ahead of the scan is found by it.
            if (--remaining[size_t(dependent)] == 0 && dependent < scan)
                behind.push(dependent);
        }
    }

    if (settledNodes < count)
        return qMakePair(false, tr("Formulas on this table are creating a logical loop. Cannot continue."));
    return qMakePair(true, QString());
}

} // namespace TableLib
} // namespace Orvan
