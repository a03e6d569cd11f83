// Macros, the edit operations, resizing, row and column slots and the table properties.
#include "tables/model/Table.h"

#include "tables/model/TableCell.h"
#include "tables/model/TableCellOps.h"
#include "tables/model/TableMacroGuard.h"
#include "tables/model/TablePropertyOps.h"
#include "tables/model/TableRowColumn.h"
#include "tables/model/TableStructureOps.h"

#include <QCoreApplication>

#include <algorithm>

namespace Orvan {
namespace TableLib {

namespace {

QString tableText(const char *text)
{
    // The context string has to equal the one in each QT_TRANSLATE_NOOP below; with a different
    // one translate() finds no entry and returns the source text.
    return QCoreApplication::translate("Orvan::TableLib::Table", text);
}

// Moves a cell as one coordinates command, its formula text untouched: the structural edits
// rewrite every formula of the table afterwards (a cell's own move says nothing about
// where the cells it reads went).
void moveCell(TableCell *cell, int row, int column)
{
    const CellCoords coords(row, column);
    // A cell already at its target gets no op, so an unchanged position adds no step.
    if (coords != cell->coords())
        cell->pushOp(new TableCellCoordsOp(cell, coords));
}

// References at index first or later (rows or columns) move by delta in every formula.
void shiftFormulas(const Table::CellList &cells, bool rows, int first, int delta)
{
    // Covers the whole list, not just the cells that moved, because a formula that stays in place
    // can read a cell that does not.
    for (TableCell *cell : cells)
        cell->shiftFormulaFrom(rows, first, delta);
}

} // namespace

// ---- macros and change reports

void Table::beginMacro(const QString &text)
{
    // Opens in the order signal, undo macro, batch. endMacro() closes the batch first and the undo
    // macro last, so whatever the batch does on closing still falls inside that undo macro.
    emit beginMacroSignal(text);
    if (hasUndoStack())
        m_undoStack->beginMacro(text);
    beginBatch(text);
}

void Table::endMacro()
{
    // The one report of the macro comes inside it, so the owner records one step.
    endBatch();
    emit endMacroSignal();
    if (hasUndoStack())
        m_undoStack->endMacro();
}

void Table::beginBatch(const QString &text)
{
    // Only the outermost batch sets the report text. If "insert rows" opens inside "set size", the
    // depth goes from 0 to 2 and the text stays "set size".
    if (m_macroDepth++ == 0) {
        m_outerMacroText = text;
        m_changePending = false;
    }
}

void Table::endBatch()
{
    // The held-back formula work runs while the macro is still open, so its report is
    // folded into the macro's one.
    if (m_macroDepth == 1) {
        // Has to run before the depth drops: at depth 0 noteTableChange() would emit at once, and
        // the macro could send more than one report.
        flushFormulaWork();
        if (m_wordsPending) {
            m_wordsPending = false;
            if (recountWords())
                emit wordCountChanged();
        }
    }
    // Nested batches count down 2, 1, 0, and the report goes out at 0 if a change was noted. An
    // extra endBatch() at depth 0 does nothing, so the depth cannot go negative.
    if (m_macroDepth > 0 && --m_macroDepth == 0 && m_changePending) {
        m_changePending = false;
        if (isLive())
            emit tableChanged(m_outerMacroText);
    }
}

// Inside a batch the description is dropped and a flag set instead; however many changes are
// noted, endBatch() sends one report under the outermost text. A table that is not live neither
// reports nor sets the flag.
void Table::noteTableChange(const QString &description)
{
    if (!isLive())
        return;
    if (m_macroDepth > 0) {
        m_changePending = true;
        return;
    }
    emit tableChanged(description);
}

// ---- cells

TableCell *Table::createTableCell(int row, int column)
{
    // An occupied position hands back its present cell without an op, so a repeated call does not
    // make a second one.
    if (TableCell *existing = cell(row, column))
        return existing;
    // The id is made here and passed to the op, so that the new cell can be looked up by it after
    // pushOp().
    const QUuid id = QUuid::createUuid();
    pushOp(new TableCreateTableCellOp(this, id, row, column));
    TableItem *item = findItem(id);
    // findItem() returns the general item type, so the kind is checked before the cast. Callers
    // must expect null when no such cell is found.
    return item && item->kind() == CellKind ? static_cast<TableCell *>(item) : nullptr;
}

TableCell *Table::createTableCell(const CellCoords &coords)
{
    return createTableCell(coords.row, coords.column);
}

bool Table::deleteTableCell(int row, int column)
{
    // An empty position returns false and pushes no op.
    TableCell *c = cell(row, column);
    if (!c)
        return false;
    pushOp(new TableDeleteTableCellOp(this, c->id()));
    return true;
}

bool Table::deleteTableCell(const CellCoords &coords)
{
    return deleteTableCell(coords.row, coords.column);
}

void Table::deleteAllTableCells()
{
    beginReset();
    // The loop runs over a copy, so that deletes that change m_cells do not disturb the iteration.
    const CellList cells = m_cells;
    for (TableCell *c : cells) {
        if (m_cellsById.contains(c->id(), c))
            deleteTableCell(c->coords());
    }
    // Anything a delete could not reach (two cells on one position) goes as well.
    const CellList rest = m_cells;
    for (TableCell *c : rest) {
        unregisterCell(c);
        delete c;
    }
    endReset();
}

// ---- rows and columns

TableRow *Table::insertTableRow(int index)
{
    const QUuid id = QUuid::createUuid();
    pushOp(new TableInsertTableRowOp(this, id, index));
    // Searching by id rather than trusting index returns the row wherever the op put it, and null
    // if the table does not hold it.
    const int at = rowIndexOf(id);
    return at >= 0 ? m_rows.at(at) : nullptr;
}

TableColumn *Table::insertTableColumn(int index)
{
    const QUuid id = QUuid::createUuid();
    pushOp(new TableInsertTableColumnOp(this, id, index));
    const int at = columnIndexOf(id);
    return at >= 0 ? m_columns.at(at) : nullptr;
}

bool Table::deleteTableRow(int index)
{
    // The op needs the id of the row as well as its index, so an index without a row ends here
    // with false and no op.
    TableRow *row = tableRow(index);
    if (!row)
        return false;
    pushOp(new TableDeleteTableRowOp(this, row->id(), index));
    return true;
}

bool Table::deleteTableColumn(int index)
{
    TableColumn *column = tableColumn(index);
    if (!column)
        return false;
    pushOp(new TableDeleteTableColumnOp(this, column->id(), index));
    return true;
}

void Table::swapTableRows(int a, int b)
{
    // Swapping a row with itself would only leave a step that changes nothing.
    if (a == b)
        return;
    // The swap moves many cells; whoever records the table sees one step.
    const TableMacroGuard macro(this, TableSwapTableRowsOp::text());
    pushOp(new TableSwapTableRowsOp(this, a, b));
}

void Table::swapTableColumns(int a, int b)
{
    if (a == b)
        return;
    const TableMacroGuard macro(this, TableSwapTableColumnsOp::text());
    pushOp(new TableSwapTableColumnsOp(this, a, b));
}

// Cells anchored in the columns (or rows) from `first` on, in the order the moves must run:
// from the far end back when inserting, so no cell lands on one not yet moved, and from
// the near end when closing a gap. Within a column (row) they go in row (column) order.
static Table::CellList cellsFrom(const Table::CellList &cells, bool byColumn, int first, bool descending)
{
    Table::CellList picked;
    for (TableCell *c : cells) {
        const int at = byColumn ? c->coords().column : c->coords().row;
        if (at >= first)
            picked.append(c);
    }
    // Inserting two columns at 1 with cells in columns 1, 2 and 3 gives the order 3, 2, 1, so the
    // moves are 3 to 5, 2 to 4 and 1 to 3; column 3 is already vacated when the last one lands
    // there. Cells that tie on both coordinates keep their order from the list.
    std::stable_sort(picked.begin(), picked.end(), [byColumn, descending](const TableCell *a, const TableCell *b) {
        const int majorA = byColumn ? a->coords().column : a->coords().row;
        const int majorB = byColumn ? b->coords().column : b->coords().row;
        if (majorA != majorB)
            return descending ? majorA > majorB : majorA < majorB;
        const int minorA = byColumn ? a->coords().row : a->coords().column;
        const int minorB = byColumn ? b->coords().row : b->coords().column;
        return minorA < minorB;
    });
    return picked;
}

// Makes room in three steps: cells at or after column move right by count, references to those
// positions follow, and then the empty column slots are inserted. The reset pair and the macro
// enclose all three, so the states in between belong to one step.
void Table::insertTableColumns(int column, int count)
{
    {
        TableMacroGuard macro(this, count == 1 ? tableText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "insert column")) : tableText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "insert columns")));
        beginReset();
        if (count > 0) {
            const CellList moving = cellsFrom(m_cells, true, column, true);
            for (TableCell *c : moving)
                moveCell(c, c->coords().row, c->coords().column + count);
            shiftFormulas(m_cells, false, column, count);
        }
        // Inserting at the same index each time pushes the slot from the previous round along, so
        // the new columns end up side by side from column on.
        for (int i = 0; i < count; ++i)
            insertTableColumn(column);
        endReset();
    }
    // Sent after the inner scope has ended the macro, so listeners find the cells, formulas and
    // slots in their final state.
    emit tableColsInserted(column, count);
}

// Works as insertTableColumns() does, along the other axis: with row 4 and count 2, a cell in row
// 6 goes to row 8 before the one in row 4 goes to row 6.
void Table::insertTableRows(int row, int count)
{
    {
        TableMacroGuard macro(this, count == 1 ? tableText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "insert row")) : tableText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "insert rows")));
        beginReset();
        if (count > 0) {
            const CellList moving = cellsFrom(m_cells, false, row, true);
            for (TableCell *c : moving)
                moveCell(c, c->coords().row + count, c->coords().column);
            shiftFormulas(m_cells, true, row, count);
        }
        for (int i = 0; i < count; ++i)
            insertTableRow(row);
        endReset();
    }
    emit tableRowsInserted(row, count);
}

// Deletes the cells in the removed columns, closes the gap, shifts the references and then drops
// the slots. With column 2 and count 3, the cells of columns 2 to 4 go, and a cell in column 5
// moves to 2. The deletes must come first, or the moved cells would land on occupied positions and
// then fall within the range to delete.
void Table::removeTableColumns(int column, int count)
{
    {
        TableMacroGuard macro(this, count == 1 ? tableText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "remove column")) : tableText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "remove columns")));
        beginReset();
        const CellList cells = m_cells;
        for (TableCell *c : cells) {
            const int at = c->coords().column;
            if (at >= column && at < column + count && m_cellsById.contains(c->id(), c))
                deleteTableCell(c->coords().row, at);
        }
        if (count > 0) {
            // Starts at the first column past the removed ones, in ascending order, so each cell
            // moves into space that is already free.
            const CellList moving = cellsFrom(m_cells, true, column + count, false);
            for (TableCell *c : moving)
                moveCell(c, c->coords().row, c->coords().column - count);
            // References into the removed columns are left as written: there is no sound
            // cell for them to name, and guessing one would change what the formula reads.
            shiftFormulas(m_cells, false, column + count, -count);
        }
        // Each removal brings the next column down to the same index, so the index must not
        // advance with i.
        for (int i = 0; i < count; ++i)
            deleteTableColumn(column);
        endReset();
    }
    emit tableColsRemoved(column, count);
}

// The row counterpart of removeTableColumns(), with the same order of steps. For row 1 and count
// 2, rows 1 and 2 are emptied, row 3 moves to 1 and then row 4 to 2.
void Table::removeTableRows(int row, int count)
{
    {
        TableMacroGuard macro(this, count == 1 ? tableText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "remove row")) : tableText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "remove rows")));
        beginReset();
        const CellList cells = m_cells;
        for (TableCell *c : cells) {
            const int at = c->coords().row;
            if (at >= row && at < row + count && m_cellsById.contains(c->id(), c))
                deleteTableCell(at, c->coords().column);
        }
        // A count of zero leaves cells and formulas where they are, so the move and shift are
        // skipped.
        if (count > 0) {
            const CellList moving = cellsFrom(m_cells, false, row + count, false);
            for (TableCell *c : moving)
                moveCell(c, c->coords().row - count, c->coords().column);
            // References into the removed rows are left as written, as for columns.
            shiftFormulas(m_cells, true, row + count, -count);
        }
        for (int i = 0; i < count; ++i)
            deleteTableRow(row);
        endReset();
    }
    emit tableRowsRemoved(row, count);
}

// Height stands for rows and width for columns. Both grow and shrink at the far end, so the cells
// that remain keep their coordinates. The macro here joins the row change and the column change
// into one step.
void Table::setSize(QSize size)
{
    TableMacroGuard macro(this, tableText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "set size")));
    const int rows = m_rows.size();
    // With 5 rows, a height of 8 inserts 3 rows at index 5, and a height of 3 removes 2 rows from
    // index 3. An equal height does neither.
    if (rows < size.height())
        insertTableRows(rows, size.height() - rows);
    else if (size.height() < rows)
        removeTableRows(size.height(), rows - size.height());
    const int columns = m_columns.size();
    if (columns < size.width())
        insertTableColumns(columns, size.width() - columns);
    else if (size.width() < columns)
        removeTableColumns(size.width(), columns - size.width());
}

// The three arguments match QHeaderView::sectionResized (index, old size, new size); the old size
// is not needed.
void Table::setRowHeight(int row, int, int newHeight)
{
    setRowHeight(row, newHeight);
}

void Table::setColumnWidth(int column, int, int newWidth)
{
    setColumnWidth(column, newWidth);
}

void Table::setRowHeight(int row, int height)
{
    // An index without a row is ignored silently, as in the other size and visibility setters
    // here.
    if (TableRow *r = tableRow(row))
        r->setSize(height);
}

void Table::setColumnWidth(int column, int width)
{
    if (TableColumn *c = tableColumn(column))
        c->setSize(width);
}

void Table::setRowVisibility(int row, bool visible)
{
    if (TableRow *r = tableRow(row))
        r->setVisible(visible);
}

void Table::setColumnVisibility(int column, bool visible)
{
    if (TableColumn *c = tableColumn(column))
        c->setVisible(visible);
}

int Table::rowHeight(int row) const
{
    const TableRow *r = tableRow(row);
    return r ? r->size() : 0;
}

int Table::columnWidth(int column) const
{
    const TableColumn *c = tableColumn(column);
    // A missing column gives -1, while rowHeight() gives 0 for a missing row, so the two results
    // need different tests.
    return c ? c->size() : -1;
}

bool Table::rowVisibility(int row) const
{
    const TableRow *r = tableRow(row);
    // A row that does not exist counts as not visible, so false alone does not prove that a hidden
    // row is there.
    return r && r->isVisible();
}

bool Table::columnVisibility(int column) const
{
    const TableColumn *c = tableColumn(column);
    return c && c->isVisible();
}

// Searches from the front, so the cost grows with the number of rows. The insert methods rely on
// the -1 to return null.
int Table::rowIndexOf(const QUuid &id) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i)->id() == id)
            return i;
    }
    return -1;
}

int Table::columnIndexOf(const QUuid &id) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i)->id() == id)
            return i;
    }
    return -1;
}

// ---- undo stack queries

bool Table::canUndo() const
{
    // A table without an undo stack answers false here and treats undo() and redo() as calls with
    // no effect.
    return hasUndoStack() && m_undoStack->canUndo();
}

bool Table::canRedo() const
{
    return hasUndoStack() && m_undoStack->canRedo();
}

QString Table::undoText() const
{
    // The fallback text is for a table without a stack. A stack with nothing to undo returns its
    // own text, which is empty.
    return hasUndoStack() ? m_undoStack->undoText() : tableText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "Nothing to undo"));
}

QString Table::redoText() const
{
    return hasUndoStack() ? m_undoStack->redoText() : tableText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "Nothing to redo"));
}

void Table::redo()
{
    if (hasUndoStack())
        m_undoStack->redo();
}

void Table::undo()
{
    if (hasUndoStack())
        m_undoStack->undo();
}

// ---- table properties

void Table::setDefaultFont(const QFont &font)
{
    // The set methods in this section push an op just when the value differs, so setting the
    // current value again leaves no step behind. Storing and signalling are left to the apply
    // methods further down.
    if (font != defaultFont())
        pushOp(new TableDefaultFontOp(this, font));
}

void Table::setDefaultColor(const QColor &colour)
{
    if (colour != defaultColor())
        pushOp(new TableDefaultColorOp(this, colour));
}

void Table::setDefaultBackgroundColor(const QColor &colour)
{
    if (colour != defaultBackgroundColor())
        pushOp(new TableDefaultBackgroundColorOp(this, colour));
}

void Table::setDefaultAlignment(Orvan::UIUtil::AlignmentEnum::Alignment alignment)
{
    if (alignment != defaultAlignment())
        pushOp(new TableDefaultAlignmentOp(this, alignment));
}

void Table::setBorderLineWidth(int width)
{
    if (width != borderLineWidth())
        pushOp(new TableBorderLineWidthOp(this, width));
}

void Table::setCellPadding(int padding)
{
    if (padding != cellPadding())
        pushOp(new TableCellPaddingOp(this, padding));
}

void Table::setBorderColor(const QColor &colour)
{
    if (colour != borderColor())
        pushOp(new TableBorderColorOp(this, colour));
}

// The value is stored before the signal, so a slot that reads defaultFont() gets the new font. A
// table that is not live stores the value without any signal. The other apply methods follow the
// same pattern.
void Table::applyDefaultFont(const QFont &font)
{
    if (font == defaultFont())
        return;
    storeDefaultFont(font);
    if (isLive()) {
        emit defaultFontChanged(font);
        // Inside a batch this report is held back until the batch ends, while the specific signal
        // above has already gone out.
        noteTableChange(TableDefaultFontOp::text());
    }
}

void Table::applyDefaultColor(const QColor &colour)
{
    if (colour == defaultColor())
        return;
    storeDefaultColor(colour);
    if (isLive()) {
        emit defaultColorChanged(colour);
        noteTableChange(TableDefaultColorOp::text());
    }
}

void Table::applyDefaultBackgroundColor(const QColor &colour)
{
    if (colour == defaultBackgroundColor())
        return;
    storeDefaultBackgroundColor(colour);
    if (isLive()) {
        emit defaultBackgroundColorChanged(colour);
        noteTableChange(TableDefaultBackgroundColorOp::text());
    }
}

void Table::applyDefaultAlignment(Orvan::UIUtil::AlignmentEnum::Alignment alignment)
{
    if (alignment == defaultAlignment())
        return;
    storeDefaultAlignment(alignment);
    if (isLive()) {
        emit defaultAlignmentChanged(alignment);
        noteTableChange(TableDefaultAlignmentOp::text());
    }
}

void Table::applyBorderLineWidth(int width)
{
    if (width == borderLineWidth())
        return;
    storeBorderLineWidth(width);
    if (isLive()) {
        emit borderLineWidthChanged(width);
        noteTableChange(TableBorderLineWidthOp::text());
    }
}

void Table::applyCellPadding(int padding)
{
    if (padding == cellPadding())
        return;
    storeCellPadding(padding);
    if (isLive()) {
        emit cellPaddingChanged(padding);
        noteTableChange(TableCellPaddingOp::text());
    }
}

void Table::applyBorderColor(const QColor &colour)
{
    if (colour == borderColor())
        return;
    storeBorderColor(colour);
    if (isLive()) {
        emit borderColorChanged(colour);
        noteTableChange(TableBorderColorOp::text());
    }
}

} // namespace TableLib
} // namespace Orvan
