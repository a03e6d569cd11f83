#pragma once

#include "tables/model/CellRange.h"

#include <QList>

namespace Orvan {
namespace TableLib {

// A set of rectangular ranges with its bounding box, written as "A1:B3,D2". Whenever the
// ranges fill their bounding box they collapse to that one range.
class TableSelection
{
public:
    TableSelection() = default;
    explicit TableSelection(const CellCoords &cell);
    // The text form: parts split at "," (empty ones dropped), each read as a range.
    explicit TableSelection(const QString &text);
    TableSelection(const TableSelection &) = default;
    TableSelection &operator=(const TableSelection &) = default;
    // Cursors are handled by value; no deletion through this base is ever needed.
    ~TableSelection() = default;

    virtual void addCell(const CellCoords &cell);
    virtual void addRange(const CellRange &range);

    QList<CellRange> ranges() const { return m_ranges; }
    bool isEmpty() const { return m_ranges.isEmpty(); }
    bool containsCell(const CellCoords &cell) const;
    bool containsRange(const CellRange &range) const;
    bool isRectangular() const;
    // Range after range, each row by row; overlapping cells are listed twice.
    CellCoordsList cellCoords() const;
    int cellCount() const;
    int columnCount() const;
    int rowCount() const;
    CellRange selectionRange() const;
    CellCoords topLeft() const { return m_topLeft; }
    CellCoords bottomRight() const { return m_bottomRight; }
    QString toString() const;
    TableSelection translated(int rowDelta, int columnDelta) const;

private:
    void updateCorners();

    QList<CellRange> m_ranges;
    CellCoords m_topLeft;
    CellCoords m_bottomRight;
};

} // namespace TableLib
} // namespace Orvan
