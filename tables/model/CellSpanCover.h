#pragma once

#include <QList>
#include <QVector>

namespace Orvan {
namespace TableLib {

class TableCell;

// The positions that lie under another cell's span, for the writers that lay cells out as
// a grid. Spans come from documents and the clipboard, so they are kept as rectangles and
// answered a row at a time: a span over a whole sheet costs no more than one over two cells.
class CellSpanCover
{
public:
    // A run of covered columns of one row, first and last included.
    struct Run
    {
        qint64 first;
        qint64 last;
    };

    // The cells sorted by row and then column. A cell whose anchor is already covered
    // covers nothing itself.
    explicit CellSpanCover(const QList<TableCell *> &sortedCells);

    // The covered columns of a row, ascending and merged. Rows are asked in ascending order.
    QVector<Run> coveredRuns(qint64 row);

private:
    struct Area
    {
        qint64 row;
        qint64 column;
        qint64 lastRow;
        qint64 lastColumn;
    };

    QVector<Area> m_areas;
    int m_next = 0;
    QVector<Area> m_active;
};

} // namespace TableLib
} // namespace Orvan
