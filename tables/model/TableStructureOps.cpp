/*
 * Carries out structural table edits and takes them back. Each command acts on the table passed to
 * redoOn() or undoOn() and does nothing when that target is no table. Added and deleted items are
 * found by id, so undoing an insertion removes just the item it added. Deletions first capture the
 * item's state as a list of commands and replay these once the item is back, which is why redo
 * must run before undo. Exchanges use one call for both directions.
 */
#include "tables/model/TableStructureOps.h"

#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableRowColumn.h"

#include <QCoreApplication>

namespace Orvan {
namespace TableLib {

namespace {

// Translation lookup uses this context together with the source text, so changing either loses the
// existing translations.
const char kNodeContext[] = "Orvan::Document::NodeOperations";

// Null and items of another kind both give nullptr, which the callers take as nothing to do.
Table *asTable(TableItem *target)
{
    return target && target->kind() == TableItem::TableKind ? static_cast<Table *>(target) : nullptr;
}

// The list is cleared as well because the owning commands run qDeleteAll() on it again in their
// destructors.
void deleteAll(QList<TableOp *> &ops)
{
    qDeleteAll(ops);
    ops.clear();
}

} // namespace

// ---- cells

TableCreateTableCellOp::TableCreateTableCellOp(Table *table, const QUuid &cellId, int row, int column)
    : TableOp(table, text()), m_cellId(cellId), m_row(row), m_column(column)
{
}

// The same id is used on every redo, so commands that name the cell by id still match after an
// undo and redo.
void TableCreateTableCellOp::redoOn(TableItem *target)
{
    if (Table *table = asTable(target))
        table->addCellItem(m_cellId, m_row, m_column);
}

void TableCreateTableCellOp::undoOn(TableItem *target)
{
    if (Table *table = asTable(target))
        table->removeCellItem(m_cellId);
}

QString TableCreateTableCellOp::opName() const { return QStringLiteral("TableCreateTableCellOp"); }
QString TableCreateTableCellOp::opText() const { return text(); }
QString TableCreateTableCellOp::text() { return QCoreApplication::translate(kNodeContext, "create cell"); }

TableDeleteTableCellOp::TableDeleteTableCellOp(Table *table, const QUuid &cellId)
    : TableOp(table, text()), m_cellId(cellId)
{
}

// The captured commands are held only in this list, so they are freed here.
TableDeleteTableCellOp::~TableDeleteTableCellOp()
{
    qDeleteAll(m_captured);
}

void TableDeleteTableCellOp::redoOn(TableItem *target)
{
    Table *table = asTable(target);
    if (!table)
        return;
    deleteAll(m_captured);
    TableItem *item = table->findItem(m_cellId);
    if (!item || item->kind() != TableItem::CellKind)
        return;
    // State is read while the cell is still in the table; removal has to come second.
    static_cast<TableCell *>(item)->captureState(m_captured);
    table->removeCellItem(m_cellId);
}

void TableDeleteTableCellOp::undoOn(TableItem *target)
{
    Table *table = asTable(target);
    if (!table)
        return;
    // The cell is added at -1, -1 first; its saved state follows from the captured commands below.
    table->addCellItem(m_cellId, -1, -1);
    TableItem *item = table->findItem(m_cellId);
    if (!item || item->kind() != TableItem::CellKind)
        return;
    for (TableOp *op : qAsConst(m_captured))
        op->redo();
}

QString TableDeleteTableCellOp::opName() const { return QStringLiteral("TableDeleteTableCellOp"); }
QString TableDeleteTableCellOp::opText() const { return text(); }
QString TableDeleteTableCellOp::text() { return QCoreApplication::translate(kNodeContext, "delete cell"); }

// ---- rows and columns

TableInsertRowColumnOp::TableInsertRowColumnOp(Table *table, const QUuid &itemId, int index, bool row,
                                               const QString &text)
    : TableOp(table, text), m_itemId(itemId), m_index(index), m_row(row)
{
}

void TableInsertRowColumnOp::redoOn(TableItem *target)
{
    Table *table = asTable(target);
    if (!table)
        return;
    if (m_row)
        table->addRowItem(m_itemId, m_index);
    else
        table->addColumnItem(m_itemId, m_index);
}

void TableInsertRowColumnOp::undoOn(TableItem *target)
{
    Table *table = asTable(target);
    if (!table)
        return;
    if (m_row)
        table->removeRowItem(m_itemId);
    else
        table->removeColumnItem(m_itemId);
}

// text() is static, so it can be called before the base class is built; the virtual opText() could
// not be used there.
TableInsertTableRowOp::TableInsertTableRowOp(Table *table, const QUuid &rowId, int index)
    : TableInsertRowColumnOp(table, rowId, index, true, text())
{
}

QString TableInsertTableRowOp::opName() const { return QStringLiteral("TableInsertTableRowOp"); }
QString TableInsertTableRowOp::opText() const { return text(); }
QString TableInsertTableRowOp::text() { return QCoreApplication::translate(kNodeContext, "create row"); }

TableInsertTableColumnOp::TableInsertTableColumnOp(Table *table, const QUuid &columnId, int index)
    : TableInsertRowColumnOp(table, columnId, index, false, text())
{
}

QString TableInsertTableColumnOp::opName() const { return QStringLiteral("TableInsertTableColumnOp"); }
QString TableInsertTableColumnOp::opText() const { return text(); }
QString TableInsertTableColumnOp::text() { return QCoreApplication::translate(kNodeContext, "create column"); }

TableDeleteRowColumnOp::TableDeleteRowColumnOp(Table *table, const QUuid &itemId, int index, bool row,
                                               const QString &text)
    : TableOp(table, text), m_itemId(itemId), m_index(index), m_row(row)
{
}

TableDeleteRowColumnOp::~TableDeleteRowColumnOp()
{
    qDeleteAll(m_captured);
}

void TableDeleteRowColumnOp::redoOn(TableItem *target)
{
    Table *table = asTable(target);
    if (!table)
        return;
    // Replaying in undoOn() leaves the size and visibility commands holding the values they
    // replaced, so a second redo needs a fresh capture. Without the clearing, captureState() would
    // append a second pair to the old one.
    deleteAll(m_captured);
    TableItem *item = table->findItem(m_itemId);
    // The kind must match the flag, or a column's id could reach removeRowItem().
    const int wanted = m_row ? TableItem::RowKind : TableItem::ColumnKind;
    if (!item || item->kind() != wanted)
        return;
    static_cast<TableRowColumn *>(item)->captureState(m_captured);
    if (m_row)
        table->removeRowItem(m_itemId);
    else
        table->removeColumnItem(m_itemId);
}

void TableDeleteRowColumnOp::undoOn(TableItem *target)
{
    Table *table = asTable(target);
    if (!table)
        return;
    // The index is the one given at construction; redo does not refresh it. It fits only while
    // commands are undone in reverse order, which puts the neighbours back first.
    if (m_row)
        table->addRowItem(m_itemId, m_index);
    else
        table->addColumnItem(m_itemId, m_index);
    if (!table->findItem(m_itemId))
        return;
    // A hidden row of height 40 is captured as 40 and false; run on the added row, the commands
    // put both back and keep that row's former values.
    for (TableOp *op : qAsConst(m_captured))
        op->redo();
}

TableDeleteTableRowOp::TableDeleteTableRowOp(Table *table, const QUuid &rowId, int index)
    : TableDeleteRowColumnOp(table, rowId, index, true, text())
{
}

QString TableDeleteTableRowOp::opName() const { return QStringLiteral("TableDeleteTableRowOp"); }
QString TableDeleteTableRowOp::opText() const { return text(); }
QString TableDeleteTableRowOp::text() { return QCoreApplication::translate(kNodeContext, "delete row"); }

TableDeleteTableColumnOp::TableDeleteTableColumnOp(Table *table, const QUuid &columnId, int index)
    : TableDeleteRowColumnOp(table, columnId, index, false, text())
{
}

QString TableDeleteTableColumnOp::opName() const { return QStringLiteral("TableDeleteTableColumnOp"); }
QString TableDeleteTableColumnOp::opText() const { return text(); }
QString TableDeleteTableColumnOp::text() { return QCoreApplication::translate(kNodeContext, "delete column"); }

// ---- exchanges: redo and undo are the same exchange

TableSwapTableRowsOp::TableSwapTableRowsOp(Table *table, int a, int b)
    : TableOp(table, text()), m_a(a), m_b(b)
{
}

void TableSwapTableRowsOp::redoOn(TableItem *target)
{
    if (Table *table = asTable(target))
        table->exchangeRowItems(m_a, m_b);
}

void TableSwapTableRowsOp::undoOn(TableItem *target)
{
    // Both directions pass the same pair, as a second exchange of the same two rows restores the
    // first order.
    redoOn(target);
}

QString TableSwapTableRowsOp::opName() const { return QStringLiteral("TableSwapTableRowsOp"); }
QString TableSwapTableRowsOp::opText() const { return text(); }
QString TableSwapTableRowsOp::text() { return QCoreApplication::translate(kNodeContext, "swap rows"); }

TableSwapTableColumnsOp::TableSwapTableColumnsOp(Table *table, int a, int b)
    : TableOp(table, text()), m_a(a), m_b(b)
{
}

void TableSwapTableColumnsOp::redoOn(TableItem *target)
{
    if (Table *table = asTable(target))
        table->exchangeColumnItems(m_a, m_b);
}

void TableSwapTableColumnsOp::undoOn(TableItem *target)
{
    redoOn(target);
}

QString TableSwapTableColumnsOp::opName() const { return QStringLiteral("TableSwapTableColumnsOp"); }
QString TableSwapTableColumnsOp::opText() const { return text(); }
QString TableSwapTableColumnsOp::text() { return QCoreApplication::translate(kNodeContext, "swap columns"); }

} // namespace TableLib
} // namespace Orvan
