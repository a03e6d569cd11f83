// The table editor's commands on the selection as a whole: the clipboard, fitting rows and
// columns to their contents, and inserting, removing and moving rows and columns.
#include "tables/ui/TableEdit.h"

#include "tables/model/Table.h"
#include "tables/ui/TableCellPropertiesDialog.h"
#include "tables/ui/TablePropertiesDialog.h"
#include "tables/ui/TableView.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <memory>

namespace Orvan {
namespace TableEditUI {

using TableLib::CellCoords;
using TableLib::Table;
using TableLib::TableCursor;

// --- the clipboard

bool TableEdit::canInsertFromMimeData(const QMimeData *data) const
{
    // Without a cell of its own, the question is put for the top left corner of the selection,
    // which is also where editPaste() pastes. Both must keep using the same cell, or the answer
    // would not match the paste.
    return canInsertFromMimeData(data, m_cursor.topLeft());
}

bool TableEdit::canPaste() const
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    return data && canInsertFromMimeData(data, m_cursor.topLeft());
}

bool TableEdit::canInsertFromMimeData(const QMimeData *data, const CellCoords &cell) const
{
    // The table must exist and the editor be writable before the table itself is asked. It is told
    // the cell twice, as row and column and as an index, so it can read the position either way;
    // dropMimeData() in insertFromMimeData() gets exactly the same arguments.
    const Table *table = m_table.data();
    if (!table || !data || m_readOnly)
        return false;
    return table->canDropMimeData(data, Qt::CopyAction, cell.row, cell.column, table->index(cell.row, cell.column));
}

void TableEdit::insertFromMimeData(const QMimeData *data, const CellCoords &cell)
{
    Table *table = m_table.data();
    // Asked again here, so that pasteAt() and outside callers need not check first; a read-only
    // editor is turned away by this call.
    if (!table || !data || !canInsertFromMimeData(data, cell))
        return;
    table->dropMimeData(data, Qt::CopyAction, cell.row, cell.column, table->index(cell.row, cell.column));
}

void TableEdit::pasteAt(const CellCoords &cell)
{
    // The clipboard can hold nothing, in which case mimeData() gives null and the paste does
    // nothing.
    if (const QMimeData *data = QApplication::clipboard()->mimeData())
        insertFromMimeData(data, cell);
}

void TableEdit::editPaste()
{
    pasteAt(m_cursor.topLeft());
}

void TableEdit::editCut()
{
    // The copy has to come first: it reads the cells that the deletion then clears.
    editCopy();
    editDelete();
}

void TableEdit::editCopy()
{
    const Table *table = m_table.data();
    if (!table || m_cursor.isEmpty())
        return;
    // The indexes are worked out from a fresh cursor on m_table over the selected range. The
    // unique_ptr owns the data until the clipboard takes it, so the early return below leaks
    // nothing.
    std::unique_ptr<QMimeData> data(table->mimeData(table->indexesOf(TableCursor(m_table.data(), m_cursor))));
    if (!data)
        return;
    // Reached only with data in hand, so a copy that yields none leaves the clipboard's former
    // contents alone. setMimeData() takes ownership, hence release() and not get().
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setMimeData(data.release());
}

// --- rows and columns

bool TableEdit::selectsWholeRows(int count) const
{
    // With rows 2 to 4 selected whole, a count of 0 passes and a count of 1 fails, so fitting and
    // removing are allowed while adding and moving are not. The null test on m_table comes first
    // and also covers a table that has been destroyed.
    return m_table && !m_readOnly && !m_cursor.isEmpty() && m_cursor.isWholeRows()
           && (count == 0 || m_cursor.rowCount() == count);
}

bool TableEdit::selectsWholeColumns(int count) const
{
    return m_table && !m_readOnly && !m_cursor.isEmpty() && m_cursor.isWholeColumns()
           && (count == 0 || m_cursor.columnCount() == count);
}

bool TableEdit::canAdjustRowToContents() const
{
    return selectsWholeRows(0);
}

bool TableEdit::canAdjustColumnToContents() const
{
    return selectsWholeColumns(0);
}

bool TableEdit::canAddRow() const
{
    return selectsWholeRows(1);
}

bool TableEdit::canAddColumn() const
{
    return selectsWholeColumns(1);
}

bool TableEdit::canRemoveRow() const
{
    return selectsWholeRows(0);
}

bool TableEdit::canRemoveColumn() const
{
    return selectsWholeColumns(0);
}

bool TableEdit::canMoveRowUp() const
{
    // Only the number of rows is looked at, not where the row lies; what a move does at the edge
    // of the table is left to the cursor.
    return selectsWholeRows(1);
}

bool TableEdit::canMoveRowDown() const
{
    return selectsWholeRows(1);
}

bool TableEdit::canMoveColumnLeft() const
{
    return selectsWholeColumns(1);
}

bool TableEdit::canMoveColumnRight() const
{
    return selectsWholeColumns(1);
}

void TableEdit::adjustRowToContents()
{
    if (!canAdjustRowToContents())
        return;
    // Both ends are included: a selection of rows 2 to 4 resizes three rows. The fitting is done
    // by the view, without a cursor operation.
    for (int row = m_cursor.topLeft().row; row <= m_cursor.bottomRight().row; ++row)
        m_view->resizeRowToContents(row);
}

void TableEdit::adjustColumnToContents()
{
    if (!canAdjustColumnToContents())
        return;
    for (int column = m_cursor.topLeft().column; column <= m_cursor.bottomRight().column; ++column)
        m_view->resizeColumnToContents(column);
}

// Each lambda passed in has its own type, so every command below gets its own instance. The body
// stands in this file, ahead of its callers, and a call from another source file would find no
// definition to instantiate.
template<typename Operation>
void TableEdit::applyRowColumnOperation(Operation operation)
{
    TableCursor cursor = editCursor();
    const TableCursor after = operation(cursor);
    // The table may have gone with the change's listeners; the selection then has no home.
    if (m_table)
        setSelection(after);
}

void TableEdit::addRow()
{
    // The slot repeats the check the menu made, since it can be triggered in other ways and the
    // selection may have changed since. The same holds for the commands below.
    if (canAddRow())
        applyRowColumnOperation([](TableCursor &cursor) { return cursor.insertRows(1); });
}

void TableEdit::addColumn()
{
    if (canAddColumn())
        applyRowColumnOperation([](TableCursor &cursor) { return cursor.insertColumns(1); });
}

void TableEdit::removeRow()
{
    // One call removes every selected row, so the loop used for fitting is not needed here.
    if (canRemoveRow())
        applyRowColumnOperation([](TableCursor &cursor) { return cursor.removeRows(); });
}

void TableEdit::removeColumn()
{
    if (canRemoveColumn())
        applyRowColumnOperation([](TableCursor &cursor) { return cursor.removeColumns(); });
}

void TableEdit::moveRowUp()
{
    if (canMoveRowUp())
        applyRowColumnOperation([](TableCursor &cursor) { return cursor.moveRowUp(); });
}

void TableEdit::moveRowDown()
{
    if (canMoveRowDown())
        applyRowColumnOperation([](TableCursor &cursor) { return cursor.moveRowDown(); });
}

void TableEdit::moveColumnLeft()
{
    if (canMoveColumnLeft())
        applyRowColumnOperation([](TableCursor &cursor) { return cursor.moveColumnLeft(); });
}

void TableEdit::moveColumnRight()
{
    if (canMoveColumnRight())
        applyRowColumnOperation([](TableCursor &cursor) { return cursor.moveColumnRight(); });
}

// --- the property dialogs

bool TableEdit::canCellProperties() const
{
    // Any selection will do, down to a single cell, and read-only is not consulted.
    return !m_cursor.isEmpty();
}

void TableEdit::cellProperties()
{
    // open() returns at once, so the dialog has to live on the heap and delete itself on closing.
    // It receives the cursor as it stands now, before it is shown.
    auto *dialog = new TableCellPropertiesDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTableCursor(currentCursor());
    connect(dialog, &TableCellPropertiesDialog::showHelpPage, this, &TableEdit::showHelpPage);
    dialog->open();
}

void TableEdit::tableProperties()
{
    auto *dialog = new TablePropertiesDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTable(m_table.data());
    connect(dialog, &TablePropertiesDialog::showHelpPage, this, &TableEdit::showHelpPage);
    dialog->open();
}

} // namespace TableEditUI
} // namespace Orvan
