/*
 * Keeps a selection as a list of ranges plus the two corners of their bounding box. Every
 * insertion, from a cell, a text or a translation, ends in addRange(), which drops a range already
 * held, refreshes the corners and then merges the list when it fills the box. isRectangular()
 * reads those corners, so they have to be current before it runs. containsRange() tries single
 * ranges first and their union second.
 */
#include "tables/model/TableSelection.h"

#include <QStringList>

#include <QVector>

#include <algorithm>
#include <limits>

namespace Orvan {
namespace TableLib {

TableSelection::TableSelection(const CellCoords &cell)
{
    addRange(CellRange(cell, cell));
}

// Parts are merged as they are added, so "A1:A3,B1:B3" is held as the one range A1:B3.
TableSelection::TableSelection(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts)
        addRange(CellRange::fromString(part));
}

void TableSelection::addCell(const CellCoords &cell)
{
    addRange(CellRange(cell));
}

void TableSelection::addRange(const CellRange &range)
{
    for (const CellRange &r : qAsConst(m_ranges)) {
        if (r.contains(range))
            return;
    }
    m_ranges.append(range);
    // With A1:A3 held, adding B1:B3 makes the box A1:B3, which is full, so one range remains.
    // Adding A4 next makes the box A1:B4 with B4 unselected, so two ranges stay.
    updateCorners();
    if (isRectangular()) {
        m_ranges.clear();
        m_ranges.append(CellRange(m_topLeft, m_bottomRight));
    }
}

// Needs at least one range: with none the corners would stay at the int limits, top at the maximum
// and bottom at the minimum. addRange() calls it right after an append.
void TableSelection::updateCorners()
{
    int top = std::numeric_limits<int>::max();
    int left = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::min();
    int right = std::numeric_limits<int>::min();
    for (const CellRange &r : qAsConst(m_ranges)) {
        top = qMin(top, int(r.from.row));
        left = qMin(left, int(r.from.column));
        bottom = qMax(bottom, int(r.to.row));
        right = qMax(right, int(r.to.column));
    }
    m_topLeft = CellCoords(top, left);
    m_bottomRight = CellCoords(bottom, right);
}

bool TableSelection::containsCell(const CellCoords &cell) const
{
    const CellRange one(cell);
    for (const CellRange &r : m_ranges) {
        if (r.contains(one))
            return true;
    }
    return false;
}

namespace {

qint64 clampedToInt(qint64 value)
{
    return qBound<qint64>(std::numeric_limits<int>::min(), value, std::numeric_limits<int>::max());
}

// Whether the rectangles cover every cell of the target. Works on the grid the rectangle
// edges cut the target into, so its cost follows the number of ranges, not the area.
bool covered(const QList<CellRange> &ranges, const CellRect &target)
{
    QVector<CellRect> rects;
    qint64 coveredArea = 0;
    for (const CellRange &r : ranges) {
        CellRect rect;
        if (!r.toRect(rect))
            continue;
        rects.append(rect);
        // Each term is held at a cap far below the int64 limit, and so is the sum.
        coveredArea = qMin(coveredArea + rect.intersected(target).area(), target.area());
    }
    // Overlaps count twice, so a sum below the target's area proves a gap but a sufficient one
    // proves nothing. In a 2 by 2 target, the first row and the first column add up to 4 yet leave
    // one cell out; the grid below finds it.
    if (coveredArea < target.area())
        return false;
    QVector<qint64> rowCuts{target.top, target.bottom + 1};
    QVector<qint64> columnCuts{target.left, target.right + 1};
    for (const CellRect &rect : qAsConst(rects)) {
        for (qint64 v : {rect.top, rect.bottom + 1}) {
            if (v > target.top && v <= target.bottom)
                rowCuts.append(v);
        }
        for (qint64 v : {rect.left, rect.right + 1}) {
            if (v > target.left && v <= target.right)
                columnCuts.append(v);
        }
    }
    // Neighbouring cuts must ascend and differ, so that each pair bounds a strip with at least one
    // row or column.
    std::sort(rowCuts.begin(), rowCuts.end());
    rowCuts.erase(std::unique(rowCuts.begin(), rowCuts.end()), rowCuts.end());
    std::sort(columnCuts.begin(), columnCuts.end());
    columnCuts.erase(std::unique(columnCuts.begin(), columnCuts.end()), columnCuts.end());
    // Every rectangle edge inside the target is a cut, so each piece lies wholly inside or outside
    // a given rectangle and testing its first cell is enough. Ten ranges give at most 21 by 21
    // pieces.
    for (int i = 0; i + 1 < rowCuts.size(); ++i) {
        for (int j = 0; j + 1 < columnCuts.size(); ++j) {
            const qint64 row = rowCuts.at(i);
            const qint64 column = columnCuts.at(j);
            const bool inside = std::any_of(rects.cbegin(), rects.cend(), [row, column](const CellRect &rect) {
                return rect.contains(row, column);
            });
            if (!inside)
                return false;
        }
    }
    return true;
}

} // namespace

bool TableSelection::containsRange(const CellRange &range) const
{
    // A range with its end before its start holds no cells, so it counts as contained.
    if (range.to.row < range.from.row || range.to.column < range.from.column)
        return true;
    for (const CellRange &r : m_ranges) {
        if (r.contains(range))
            return true;
    }
    return covered(m_ranges, CellRect{range.from.row, range.to.row, range.from.column, range.to.column});
}

bool TableSelection::isRectangular() const
{
    if (m_ranges.isEmpty())
        return false;
    return containsRange(CellRange(m_topLeft, m_bottomRight));
}

CellCoordsList TableSelection::cellCoords() const
{
    CellCoordsList cells;
    for (const CellRange &r : m_ranges)
        cells.append(r.cellCoords());
    return cells;
}

// Adds up the ranges one by one, so overlapping cells count twice; A1:B3,D2 gives 6 + 1 = 7.
int TableSelection::cellCount() const
{
    // Held at the int range as it goes: a side beyond it already makes its product (unless
    // zero) reach past the int range, and the sum of two held values cannot overflow.
    qint64 count = 0;
    for (const CellRange &r : m_ranges) {
        const qint64 columns = clampedToInt(qint64(r.to.column) - r.from.column + 1);
        const qint64 rows = clampedToInt(qint64(r.to.row) - r.from.row + 1);
        count = clampedToInt(count + columns * rows);
    }
    return int(count);
}

// Width of the bounding box, gaps included: for A1:B3,D2 the result is 4, though column C holds no
// selected cell.
int TableSelection::columnCount() const
{
    if (m_ranges.isEmpty())
        return 0;
    int left = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    for (const CellRange &r : m_ranges) {
        left = qMin(left, int(r.from.column));
        right = qMax(right, int(r.to.column));
    }
    return int(clampedToInt(qint64(right) - left + 1));
}

int TableSelection::rowCount() const
{
    if (m_ranges.isEmpty())
        return 0;
    int top = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::min();
    for (const CellRange &r : m_ranges) {
        top = qMin(top, int(r.from.row));
        bottom = qMax(bottom, int(r.to.row));
    }
    return int(clampedToInt(qint64(bottom) - top + 1));
}

CellRange TableSelection::selectionRange() const
{
    return CellRange(m_topLeft, m_bottomRight);
}

QString TableSelection::toString() const
{
    QStringList parts;
    for (const CellRange &r : m_ranges)
        parts.append(r.toString());
    return parts.join(QLatin1Char(','));
}

TableSelection TableSelection::translated(int rowDelta, int columnDelta) const
{
    TableSelection moved;
    for (const CellRange &r : m_ranges)
        moved.addRange(r.offset(rowDelta, columnDelta));
    return moved;
}

} // namespace TableLib
} // namespace Orvan
