#pragma once

#include "richtext/AlignmentEnum.h"
#include "tables/model/TableSelection.h"

#include <QColor>
#include <QFont>
#include <QPointer>

namespace Orvan {
namespace TableLib {

class Table;
class TableCell;
class TableRow;
class TableColumn;

// A selection of one table that answers questions about the selected cells. The table is
// held by a guarded pointer; without it every query answers its no-table value.
class TableCursorConst : public TableSelection
{
public:
    TableCursorConst(Table *table, const TableSelection &selection);

    Table *readTable() const;

    // The value the existing selected cells share; *same is set false when they differ.
    UIUtil::AlignmentEnum::Alignment commonAlignment(bool *same = nullptr) const;
    QColor commonBackgroundColor(bool *same = nullptr) const;
    QColor commonColor(bool *same = nullptr) const;
    QFont commonFont(bool *same = nullptr) const;
    int commonDisplayType(bool *same = nullptr) const;
    int commonColSpan(bool *same = nullptr) const;
    int commonRowSpan(bool *same = nullptr) const;
    // Line style (0 none, 1 line, 2 bold) of a frame line of the bounding box: 1 left,
    // 2 inner vertical, 3 right, 4 top, 5 inner horizontal, 6 bottom.
    int commonFrameStyle(int position, bool *same = nullptr) const;

    bool isWholeColumns() const;
    bool isWholeRows() const;
    TableCell *currentCell() const;
    QList<TableCell *> selectedCells() const;
    QList<TableColumn *> selectedColumns() const;
    QList<TableRow *> selectedRows() const;

protected:
    QList<TableCell *> existingCells() const;
    // The existing cells of the bounding box, row by row.
    QList<TableCell *> boundingBoxCells() const;

private:
    QPointer<Table> m_readTable;
};

} // namespace TableLib
} // namespace Orvan
