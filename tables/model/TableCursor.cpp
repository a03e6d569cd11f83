/*
 * Applies edits to the cells, rows and columns of a selection. Most setters hand a small change
 * function to applyToCells(), which names the step, creates missing cells and runs the change on
 * each cell found. setFrameStyle() has its own loop, because what it changes depends on where a
 * cell lies in the box. Row and column operations go to the table itself and do nothing unless the
 * selection spans whole rows or columns. Edits go to m_editTable, while the whole-row and
 * whole-column tests ask the table held by the base class.
 */
#include "tables/model/TableCursor.h"

#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableCellOps.h"
#include "tables/model/TableMacroGuard.h"

#include <QCoreApplication>

#include <memory>

namespace Orvan {
namespace TableLib {

Table *TableCursor::editTable() const
{
    return m_editTable;
}

void TableCursor::setTable(Table *table)
{
    m_editTable = table;
}

TableCursor::TableCursor(Table *table)
    : TableCursorConst(table, TableSelection()), m_editTable(table)
{
}

TableCursor::TableCursor(Table *table, const TableSelection &selection)
    : TableCursorConst(table, selection), m_editTable(table)
{
}

bool TableCursor::isInsideTable() const
{
    if (!m_editTable)
        return false;
    const CellRange table(CellCoords(0, 0), CellCoords(m_editTable->tableRowCount(), m_editTable->tableColumnCount()));
    const QList<CellRange> all = ranges();
    for (const CellRange &r : all) {
        if (!table.contains(r))
            return false;
    }
    return true;
}

// Each position is looked up right before it is filled, so ranges that overlap do not create a
// cell twice.
void TableCursor::createMissingCells()
{
    if (!m_editTable)
        return;
    const QList<CellRange> all = ranges();
    for (const CellRange &r : all) {
        const CellCoordsList cells = r.cellCoords();
        for (const CellCoords &c : cells) {
            if (!m_editTable->cell(c))
                m_editTable->createTableCell(c);
        }
    }
}

// The order matters: the step text is built, the macro opened if cells are missing, the cells
// created, and only then the cell list fetched, so that it includes the new ones. With
// fillSelection false, only cells that already exist are changed.
template<typename Change>
void TableCursor::applyToCells(const char *macroText, bool fillSelection, Change change)
{
    if (!m_editTable)
        return;
    // A guarded copy, tested again after the cells are created and before each change, because the
    // code those calls trigger may delete the table.
    QPointer<Table> table = m_editTable;
    QString text = QCoreApplication::translate("Orvan::TableLib::TableCursor", macroText);
    // Compared on the untranslated text, so the test works in any language. The other texts get
    // the selection's text in place of %1; those without the placeholder stay as they are.
    const bool keepsText = qstrcmp(macroText, "delete cells") == 0 || qstrcmp(macroText, "set column span") == 0
        || qstrcmp(macroText, "set row span") == 0;
    if (!keepsText)
        text.replace(QStringLiteral("%1"), toString());

    bool missing = false;
    if (fillSelection) {
        const CellCoordsList coords = cellCoords();
        missing = std::any_of(coords.cbegin(), coords.cend(), [&table](const CellCoords &c) { return !table->cell(c); });
    }
    // Cells made for the edit belong to the same step as the edit itself, so the owner
    // records one change rather than one per new cell.
    std::unique_ptr<TableMacroGuard> macro;
    if (missing)
        macro.reset(new TableMacroGuard(table, text));
    if (fillSelection)
        createMissingCells();
    if (!table)
        return;
    const QList<TableCell *> cells = table->cellsIn(*this);
    // Several existing cells are grouped into one step; a single one needs no grouping and changes
    // without a macro.
    if (!macro && cells.size() > 1)
        macro.reset(new TableMacroGuard(table, text));
    // A change may delete cells; look each one up again before touching it.
    for (TableCell *c : cells) {
        if (!table || table->findItem(c->id()) != c)
            continue;
        change(c);
    }
}

void TableCursor::deleteCells()
{
    if (isEmpty())
        return;
    // Positions without a cell end without one either way: nothing to create.
    applyToCells(QT_TRANSLATE_NOOP("Orvan::TableLib::TableCursor", "delete cells"), false,
                 [this](TableCell *c) { m_editTable->deleteTableCell(c->coords()); });
}

void TableCursor::setAlignment(UIUtil::AlignmentEnum::Alignment alignment)
{
    // QT_TRANSLATE_NOOP only marks the text for extraction; applyToCells() translates it at run
    // time. The context named here must equal the one used there, or the translation is not found.
    applyToCells(QT_TRANSLATE_NOOP("Orvan::TableLib::TableCursor", "change cell alignment"), true,
                 [alignment](TableCell *c) { c->setAlignment(alignment); });
}

void TableCursor::setBackgroundColor(const QColor &colour)
{
    // Capturing the argument by reference is enough, since applyToCells() runs the change before
    // it returns and does not store it.
    applyToCells(QT_TRANSLATE_NOOP("Orvan::TableLib::TableCursor", "change background color"), true,
                 [&colour](TableCell *c) { c->setBackgroundColor(colour); });
}

void TableCursor::setColSpan(int span)
{
    applyToCells(QT_TRANSLATE_NOOP("Orvan::TableLib::TableCursor", "set column span"), true,
                 [span](TableCell *c) { c->setColSpan(span); });
}

void TableCursor::setColor(const QColor &colour)
{
    applyToCells(QT_TRANSLATE_NOOP("Orvan::TableLib::TableCursor", "change color"), true,
                 [&colour](TableCell *c) { c->setColor(colour); });
}

void TableCursor::setDisplayType(int type)
{
    applyToCells(QT_TRANSLATE_NOOP("Orvan::TableLib::TableCursor", "change cell format"), true,
                 [type](TableCell *c) { c->setDisplayType(type); });
}

void TableCursor::setFont(const QFont &font)
{
    applyToCells(QT_TRANSLATE_NOOP("Orvan::TableLib::TableCursor", "change font for cells %1"), true,
                 [&font](TableCell *c) { c->setFont(font); });
}

void TableCursor::setFontFamily(const QString &family)
{
    applyToCells(QT_TRANSLATE_NOOP("Orvan::TableLib::TableCursor", "change font family"), true,
                 [&family](TableCell *c) {
                     // Starts from the cell's own font, so size, weight and style survive and only
                     // the family becomes the same across the selection.
                     QFont f = c->font();
                     f.setFamily(family);
                     c->setFont(f);
                 });
}

void TableCursor::setFontItalic(bool italic)
{
    applyToCells(QT_TRANSLATE_NOOP("Orvan::TableLib::TableCursor", "change font italic for cells %1"), true,
                 [italic](TableCell *c) { c->setFontItalic(italic); });
}

void TableCursor::setFontPointSize(int size)
{
    applyToCells(QT_TRANSLATE_NOOP("Orvan::TableLib::TableCursor", "change font point size"), true,
                 [size](TableCell *c) {
                     // As with the family, only one property of each cell's font is replaced.
                     // QFont expects a point size above zero.
                     QFont f = c->font();
                     f.setPointSize(size);
                     c->setFont(f);
                 });
}

void TableCursor::setFontUnderline(bool underline)
{
    applyToCells(QT_TRANSLATE_NOOP("Orvan::TableLib::TableCursor", "change font underline for cells %1"), true,
                 [underline](TableCell *c) { c->setFontUnderline(underline); });
}

void TableCursor::setFontWeight(int weight)
{
    applyToCells(QT_TRANSLATE_NOOP("Orvan::TableLib::TableCursor", "change font weight for cells %1"), true,
                 [weight](TableCell *c) { c->setFontWeight(weight); });
}

void TableCursor::setIsHidden(bool hidden)
{
    applyToCells(QT_TRANSLATE_NOOP("Orvan::TableLib::TableCursor", "hide/show cells"), true,
                 [hidden](TableCell *c) { c->setIsHidden(hidden); });
}

void TableCursor::setIsLocked(bool locked)
{
    applyToCells(QT_TRANSLATE_NOOP("Orvan::TableLib::TableCursor", "lock/unlock cells"), true,
                 [locked](TableCell *c) { c->setIsLocked(locked); });
}

void TableCursor::setRowSpan(int span)
{
    applyToCells(QT_TRANSLATE_NOOP("Orvan::TableLib::TableCursor", "set row span"), true,
                 [span](TableCell *c) { c->setRowSpan(span); });
}

namespace {

// Flags of a side for a line and a bold line, and the mask of its two bits.
struct SideFlags
{
    int line;
    int bold;
};

// Each side owns two neighbouring bits, starting at bit 1, 3, 5 and 7. sideStyle() in
// TableCursorConst.cpp decodes the same layout by shifting, so the two must change together.
const SideFlags kLeft{0x2, 0x4};
const SideFlags kRight{0x8, 0x10};
const SideFlags kTop{0x20, 0x40};
const SideFlags kBottom{0x80, 0x100};

// Clears both bits of the side before setting one, so line and bold never stand together. From
// 0x22 (left and top line), a bold left side gives 0x24. A lineStyle other than 1 or 2 leaves the
// side empty and sets bit 0, here giving 0x21.
int withSide(int style, const SideFlags &side, int lineStyle)
{
    style &= ~(side.line | side.bold);
    if (lineStyle == 1)
        style |= side.line;
    else if (lineStyle == 2)
        style |= side.bold;
    else
        style |= 0x1;
    return style;
}

} // namespace

// Position uses the numbering of commonFrameStyle(): 1 left, 2 inner vertical, 3 right, 4 top, 5
// inner horizontal, 6 bottom. A selection that is not a rectangle has no clear edges and is left
// alone.
void TableCursor::setFrameStyle(int position, int lineStyle)
{
    if (!m_editTable || !isRectangular())
        return;
    QPointer<Table> table = m_editTable;
    // One step for the owner however many cells the line runs along.
    TableMacroGuard macro(table, TableCellFrameStyleOp::text());
    // A line is stored in the cells beside it, so positions without a cell need one first. This
    // may run other code, hence the new test of the table.
    createMissingCells();
    if (!table)
        return;
    const int top = topLeft().row;
    const int left = topLeft().column;
    const int bottom = bottomRight().row;
    const int right = bottomRight().column;
    TableSelection box;
    box.addRange(selectionRange());
    const QList<TableCell *> cells = Table::sortedByPosition(table->cellsIn(box));
    for (TableCell *c : cells) {
        const int row = c->coords().row;
        const int column = c->coords().column;
        int style = c->frameStyle();
        switch (position) {
        case 1:
            if (column == left)
                style = withSide(style, kLeft, lineStyle);
            break;
        case 2:
            // An inner line is stored on both cells it separates. With columns 1 to 3 selected,
            // column 1 gets its right side, column 2 both and column 3 its left; a single column
            // has no inner line and stays unchanged.
            if (column > left)
                style = withSide(style, kLeft, lineStyle);
            if (column < right)
                style = withSide(style, kRight, lineStyle);
            break;
        case 3:
            if (column == right)
                style = withSide(style, kRight, lineStyle);
            break;
        case 4:
            if (row == top)
                style = withSide(style, kTop, lineStyle);
            break;
        case 5:
            // The same rule by rows: the top side for all but the first row, the bottom side for
            // all but the last.
            if (row > top)
                style = withSide(style, kTop, lineStyle);
            if (row < bottom)
                style = withSide(style, kBottom, lineStyle);
            break;
        case 6:
            if (row == bottom)
                style = withSide(style, kBottom, lineStyle);
            break;
        default:
            break;
        }
        c->setFrameStyle(style);
    }
}

// The returned cursor keeps its coordinates; the selection is neither shifted nor widened by the
// insertion.
TableCursor TableCursor::insertColumns(int count)
{
    if (!isEmpty() && isWholeColumns() && count != 0 && m_editTable)
        m_editTable->insertTableColumns(topLeft().column, count);
    return *this;
}

TableCursor TableCursor::insertRows(int count)
{
    if (!isEmpty() && isWholeRows() && count != 0 && m_editTable)
        m_editTable->insertTableRows(topLeft().row, count);
    return *this;
}

TableCursor TableCursor::removeColumns()
{
    // Both corners belong to the selection, hence the + 1: columns 2 to 4 make three. The returned
    // cursor keeps the old coordinates, which may lie past the new end of the table.
    if (!isEmpty() && isWholeColumns() && m_editTable)
        m_editTable->removeTableColumns(topLeft().column, bottomRight().column - topLeft().column + 1);
    return *this;
}

TableCursor TableCursor::removeRows()
{
    if (!isEmpty() && isWholeRows() && m_editTable)
        m_editTable->removeTableRows(topLeft().row, bottomRight().row - topLeft().row + 1);
    return *this;
}

namespace {

TableCursor movedCopy(const TableCursor &cursor, int rowDelta, int columnDelta)
{
    TableCursor moved(cursor);
    // Assigns only the selection part, so the copy keeps both table pointers of the original
    // cursor.
    static_cast<TableSelection &>(moved) = cursor.translated(rowDelta, columnDelta);
    return moved;
}

} // namespace

// With column 3 selected, columns 3 and 2 swap and the returned cursor selects column 2, following
// the content. This cursor itself keeps its coordinates, so callers go on with the returned one.
// At column 0 nothing happens.
TableCursor TableCursor::moveColumnLeft()
{
    if (isEmpty() || !isWholeColumns() || topLeft().column == 0 || !m_editTable)
        return *this;
    m_editTable->swapTableColumns(topLeft().column, topLeft().column - 1);
    return movedCopy(*this, 0, -1);
}

TableCursor TableCursor::moveColumnRight()
{
    // readTable() can be used without a test because isWholeColumns() is false when there is no
    // table; keep that check ahead of it. With five columns, column 4 is the last and does not
    // move.
    if (isEmpty() || !isWholeColumns() || topLeft().column + 1 >= readTable()->tableColumnCount() || !m_editTable)
        return *this;
    m_editTable->swapTableColumns(topLeft().column, topLeft().column + 1);
    return movedCopy(*this, 0, 1);
}

TableCursor TableCursor::moveRowUp()
{
    // Row 0 has no row above it, so the cursor comes back unchanged.
    if (isEmpty() || !isWholeRows() || topLeft().row == 0 || !m_editTable)
        return *this;
    m_editTable->swapTableRows(topLeft().row, topLeft().row - 1);
    return movedCopy(*this, -1, 0);
}

TableCursor TableCursor::moveRowDown()
{
    if (isEmpty() || !isWholeRows() || topLeft().row + 1 >= readTable()->tableRowCount() || !m_editTable)
        return *this;
    m_editTable->swapTableRows(topLeft().row, topLeft().row + 1);
    return movedCopy(*this, 1, 0);
}

} // namespace TableLib
} // namespace Orvan
