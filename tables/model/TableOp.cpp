/*
 * Binds an undo command to its item by id: undo and redo resolve the item afresh through
 * findTarget, pass it to the subclass's undoOn or redoOn, and do nothing when it is not found.
 */
#include "tables/model/TableOp.h"

#include "tables/model/Table.h"

namespace Orvan {
namespace TableLib {

TableOp::TableOp(TableItem *target, const QString &text)
    : QUndoCommand(text)
{
    if (!target)
        return;
    m_targetId = target->id();
    m_table = target->table();
    // Only an item outside any table is held by pointer, as there is no table to search for it.
    if (!m_table)
        m_detachedTarget = target;
}

TableOp::~TableOp() = default;

Table *TableOp::targetTable() const
{
    return m_table;
}

TableItem *TableOp::findTarget() const
{
    if (m_table)
        return m_table->findItem(m_targetId);
    // A command made inside a table whose table is gone finds nothing.
    return m_detachedTarget;
}

void TableOp::undo()
{
    if (TableItem *target = findTarget())
        undoOn(target);
}

void TableOp::redo()
{
    if (TableItem *target = findTarget())
        redoOn(target);
}

int TableOp::id() const
{
    return opType();
}

} // namespace TableLib
} // namespace Orvan
