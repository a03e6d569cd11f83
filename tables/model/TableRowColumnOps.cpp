/*
 * Changes a row's or column's size or visibility by swapping the value held in the command with
 * the one in the item. Since a swap undoes itself, redoOn() simply calls undoOn(), and the two
 * calls have to alternate for the values to come out right.
 */
#include "tables/model/TableRowColumnOps.h"

#include "tables/model/TableRowColumn.h"

#include <QCoreApplication>

namespace Orvan {
namespace TableLib {

TableRowColumnSizeOp::TableRowColumnSizeOp(TableRowColumn *target, int value)
    : TableOp(target, text()), m_value(value)
{
}

void TableRowColumnSizeOp::redoOn(TableItem *target)
{
    undoOn(target);
}

void TableRowColumnSizeOp::undoOn(TableItem *target)
{
    if (target->kind() != TableItem::RowKind && target->kind() != TableItem::ColumnKind)
        return;
    auto *item = static_cast<TableRowColumn *>(target);
    // The old value must be read before applySize() overwrites it. With 40 in the command and 20
    // in the row, redo leaves 40 in the row and 20 here; undo swaps them back.
    const int previous = item->size();
    item->applySize(m_value);
    m_value = previous;
}

QString TableRowColumnSizeOp::opName() const
{
    return QStringLiteral("TableRowColumnSizeOp");
}

QString TableRowColumnSizeOp::opText() const
{
    return text();
}

QString TableRowColumnSizeOp::text()
{
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "set row/column size");
}

TableRowColumnVisibilityOp::TableRowColumnVisibilityOp(TableRowColumn *target, bool value)
    : TableOp(target, text()), m_value(value)
{
}

void TableRowColumnVisibilityOp::redoOn(TableItem *target)
{
    undoOn(target);
}

void TableRowColumnVisibilityOp::undoOn(TableItem *target)
{
    // The kind check makes the cast below valid; for other kinds the command keeps its value.
    if (target->kind() != TableItem::RowKind && target->kind() != TableItem::ColumnKind)
        return;
    auto *item = static_cast<TableRowColumn *>(target);
    const bool previous = item->isVisible();
    item->applyVisible(m_value);
    m_value = previous;
}

QString TableRowColumnVisibilityOp::opName() const
{
    return QStringLiteral("TableRowColumnVisibilityOp");
}

QString TableRowColumnVisibilityOp::opText() const
{
    return text();
}

QString TableRowColumnVisibilityOp::text()
{
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "set row/column visibility");
}

} // namespace TableLib
} // namespace Orvan
