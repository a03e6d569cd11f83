// The item functions that add, remove and exchange cells, rows and columns without commands.
#include "tables/model/Table.h"

#include "tables/model/TableCell.h"
#include "tables/model/TableCellOps.h"
#include "tables/model/TableRowColumn.h"
#include "tables/model/TableStructureOps.h"

#include <memory>

namespace Orvan {
namespace TableLib {

TableCell *Table::addCellItem(const QUuid &id, int row, int column)
{
    auto *c = new TableCell(this, id, row, column);
    // Built with the table as parent, so addChild saw it before it was a cell.
    registerCell(c);
    // Only a live table reports; the text is not even translated while a load runs.
    if (isLive())
        noteTableChange(TableCreateTableCellOp::text());
    return c;
}

void Table::removeCellItem(const QUuid &id)
{
    TableItem *item = findItem(id);
    if (!item || item->kind() != CellKind)
        return;
    auto *c = static_cast<TableCell *>(item);
    beginReset();
    // Unregistering works on the cell object itself, so it has to come before the delete.
    unregisterCell(c);
    delete c;
    endReset();
    noteWordCountChange();
    noteTableChange(TableDeleteTableCellOp::text());
}

TableRow *Table::addRowItem(const QUuid &id, int index)
{
    // Positions past the end would corrupt the list; callers check, this keeps it whole.
    const int at = qBound(0, index, m_rows.size());
    // The row is built and placed while the reset is open; sizeChanged goes out only after it has
    // closed, when the list already holds the row.
    beginReset();
    auto *row = new TableRow(id, this);
    m_rows.insert(at, row);
    endReset();
    emit sizeChanged(tableSize());
    noteTableChange(TableInsertTableRowOp::text());
    return row;
}

TableColumn *Table::addColumnItem(const QUuid &id, int index)
{
    // With 3 columns, index 7 becomes 3 and appends, while -1 becomes 0.
    const int at = qBound(0, index, m_columns.size());
    beginReset();
    auto *column = new TableColumn(id, this);
    m_columns.insert(at, column);
    endReset();
    emit sizeChanged(tableSize());
    noteTableChange(TableInsertTableColumnOp::text());
    return column;
}

void Table::removeRowItem(const QUuid &id)
{
    TableItem *item = findItem(id);
    if (!item)
        return;
    beginReset();
    // The kind is checked before the cast, so the id of a cell or column deletes nothing here.
    if (item->kind() == RowKind)
        deleteRowObject(static_cast<TableRow *>(item));
    endReset();
    emit sizeChanged(tableSize());
    noteTableChange(TableDeleteTableRowOp::text());
}

void Table::removeColumnItem(const QUuid &id)
{
    TableItem *item = findItem(id);
    if (!item)
        return;
    beginReset();
    if (item->kind() == ColumnKind)
        deleteColumnObject(static_cast<TableColumn *>(item));
    endReset();
    emit sizeChanged(tableSize());
    noteTableChange(TableDeleteTableColumnOp::text());
}

namespace {

using OpList = std::vector<std::unique_ptr<TableOp>>;

// Records the cell's present state as commands that replay can later apply to another cell. The
// raw pointers are wrapped at once, so the list owns the commands and frees them when it goes out
// of scope.
OpList capture(TableCell *cell)
{
    QList<TableOp *> raw;
    cell->captureState(raw);
    OpList ops;
    for (TableOp *op : raw)
        ops.emplace_back(op);
    return ops;
}

OpList capture(TableRowColumn *item)
{
    QList<TableOp *> raw;
    item->captureState(raw);
    OpList ops;
    for (TableOp *op : raw)
        ops.emplace_back(op);
    return ops;
}

// Points each captured command at the target's id and runs it directly rather than through pushOp.
// The commands are changed by this, although the list itself is const.
void replay(const OpList &ops, const QUuid &target, bool skipCoords)
{
    for (const auto &op : ops) {
        if (skipCoords && op->opType() == TableOp::OpCellCoords)
            continue;
        op->setTargetId(target);
        op->redo();
    }
}

} // namespace

// Swaps the cells column by column, then the properties of the two rows. The row objects are not
// moved in the list; each is given the other's captured state.
void Table::exchangeRowItems(int a, int b)
{
    if (a == b)
        return;
    TableRow *rowA = tableRow(a);
    TableRow *rowB = tableRow(b);
    for (int i = 0; i < columnCount(); ++i)
        exchangeCells(CellCoords(a, i), CellCoords(b, i));
    OpList listA, listB;
    // Both rows are captured before either is written to, or the second capture would read values
    // already replaced. If one row is missing its list stays empty, so no row properties change.
    if (rowA)
        listA = capture(rowA);
    if (rowB)
        listB = capture(rowB);
    if (rowB)
        replay(listA, rowB->id(), false);
    if (rowA)
        replay(listB, rowA->id(), false);
}

// Works as exchangeRowItems does, with the cells swapped row by row.
void Table::exchangeColumnItems(int a, int b)
{
    if (a == b)
        return;
    TableColumn *columnA = tableColumn(a);
    TableColumn *columnB = tableColumn(b);
    for (int i = 0; i < rowCount(); ++i)
        exchangeCells(CellCoords(i, a), CellCoords(i, b));
    OpList listA, listB;
    if (columnA)
        listA = capture(columnA);
    if (columnB)
        listB = capture(columnB);
    if (columnB)
        replay(listA, columnB->id(), false);
    if (columnA)
        replay(listB, columnA->id(), false);
}

void Table::exchangeCells(const CellCoords &p, const CellCoords &q)
{
    if (!p.valid || !q.valid || p == q)
        return;
    TableCell *atP = cell(p);
    TableCell *atQ = cell(q);
    if (!atP && !atQ)
        return;
    if (atP && !atQ) {
        // With only one cell present there is nothing to swap: it moves to the empty position and
        // keeps its id.
        atP->applyCoords(q);
        return;
    }
    if (atQ && !atP) {
        atQ->applyCoords(p);
        return;
    }
    const OpList listP = capture(atP);
    const OpList listQ = capture(atQ);
    const QUuid idP = atP->id();
    const QUuid idQ = atQ->id();
    // Between the two replays both cells carry the state captured from P. The raised depth marks
    // that time, and the names are indexed again only once both cells have their final state.
    ++m_exchangeDepth;
    // Coordinates are skipped, so each cell object stays where it is with its own id and only the
    // rest of the state changes sides.
    replay(listP, idQ, true);
    replay(listQ, idP, true);
    --m_exchangeDepth;
    reindexName(atP);
    reindexName(atQ);
}

} // namespace TableLib
} // namespace Orvan
