/*
 * Works out which grid positions lie under the spans of other cells. The constructor turns the
 * spanning cells into rectangles in row order; coveredRuns then moves through that list as the
 * rows advance, keeping the rectangles that still reach the asked row. Because passed rectangles
 * are dropped for good, rows must not be asked in descending order.
 */
#include "tables/model/CellSpanCover.h"

#include "tables/model/TableCell.h"

#include <algorithm>

namespace Orvan {
namespace TableLib {

namespace {

// Takes out the areas that end above the row; the others keep their order.
template<typename AreaList>
void dropEnded(AreaList &active, qint64 row)
{
    active.erase(std::remove_if(active.begin(), active.end(), [row](const auto &a) { return a.lastRow < row; }),
                 active.end());
}

} // namespace

CellSpanCover::CellSpanCover(const QList<TableCell *> &sortedCells)
{
    // Sorted cells arrive row by row, so only the spans still open at a cell's row can
    // cover its anchor.
    QVector<Area> open;
    qint64 currentRow = 0;
    bool first = true;
    for (const TableCell *cell : sortedCells) {
        if (!cell)
            continue;
        const qint64 row = cell->coords().row;
        const qint64 column = cell->coords().column;
        if (first || row != currentRow) {
            currentRow = row;
            first = false;
            dropEnded(open, row);
        }
        // Open areas start at or above this row and have not ended, so comparing columns is
        // enough. An area's own anchor position does not count as covered.
        const bool covered = std::any_of(open.cbegin(), open.cend(), [row, column](const Area &a) {
            return column >= a.column && column <= a.lastColumn && !(row == a.row && column == a.column);
        });
        if (covered || (cell->rowSpan() <= 1 && cell->colSpan() <= 1))
            continue;
        // A span below 1 counts as 1: row 2 with a row span of 3 ends at row 4.
        const Area area{row, column, row + qMax(1, cell->rowSpan()) - 1, column + qMax(1, cell->colSpan()) - 1};
        m_areas.append(area);
        open.append(area);
    }
}

QVector<CellSpanCover::Run> CellSpanCover::coveredRuns(qint64 row)
{
    // Areas are stored by ascending row, so the first one that starts further down ends the
    // intake.
    while (m_next < m_areas.size() && m_areas.at(m_next).row <= row)
        m_active.append(m_areas.at(m_next++));
    dropEnded(m_active, row);

    QVector<Run> runs;
    for (const Area &a : qAsConst(m_active)) {
        // The anchor itself is not covered: on its own row the run starts after it.
        const qint64 firstColumn = a.row == row ? a.column + 1 : a.column;
        // A span one column wide covers nothing on its anchor row, since its run would start after
        // its end.
        if (firstColumn <= a.lastColumn)
            runs.append(Run{firstColumn, a.lastColumn});
    }
    std::sort(runs.begin(), runs.end(), [](const Run &x, const Run &y) { return x.first < y.first; });
    QVector<Run> merged;
    for (const Run &run : qAsConst(runs)) {
        // Overlapping and adjoining runs become one: 2-4 and 5-6 give 2-6.
        if (!merged.isEmpty() && run.first <= merged.last().last + 1)
            merged.last().last = qMax(merged.last().last, run.last);
        else
            merged.append(run);
    }
    return merged;
}

} // namespace TableLib
} // namespace Orvan
