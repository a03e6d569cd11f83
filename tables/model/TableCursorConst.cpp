/*
 * Answers questions about the cells under a selection. The common...() queries fetch the existing
 * cells and reduce them to one shared value through common(); commonFrameStyle() reads the cells
 * of the bounding box instead, since a frame line depends on position. Positions without a cell
 * are skipped and do not count as a difference. TableCursor builds its edits on these queries,
 * above all on the whole-row and whole-column tests.
 */
#include "tables/model/TableCursorConst.h"

#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableRowColumn.h"

namespace Orvan {
namespace TableLib {

Table *TableCursorConst::readTable() const
{
    return m_readTable;
}

namespace {

// The 2-bit line style of one side of a frame style.
enum Side { LeftSide = 1, RightSide = 3, TopSide = 5, BottomSide = 7 };

// The enum value is the number of bits to shift. For 0x24 the left side gives 2 (bold) and the top
// side 1 (line).
int sideStyle(int frameStyle, Side side)
{
    return (frameStyle >> side) & 3;
}

// No cells at all give the fallback and count as the same. Cells that differ also give the
// fallback, not the first value, so only *same tells a shared value from a mixed one.
template<typename Value, typename Get>
Value common(const QList<TableCell *> &cells, const Value &fallback, bool *same, Get get)
{
    if (same)
        *same = true;
    if (cells.isEmpty())
        return fallback;
    const Value first = get(cells.first());
    for (const TableCell *c : cells) {
        if (!(get(c) == first)) {
            if (same)
                *same = false;
            return fallback;
        }
    }
    return first;
}

} // namespace

TableCursorConst::TableCursorConst(Table *table, const TableSelection &selection)
    : TableSelection(selection), m_readTable(table)
{
}

QList<TableCell *> TableCursorConst::existingCells() const
{
    return m_readTable ? m_readTable->cellsIn(*this) : QList<TableCell *>();
}

QList<TableCell *> TableCursorConst::boundingBoxCells() const
{
    if (!m_readTable)
        return {};
    TableSelection box;
    // The box closes the gaps of a selection with several ranges, so it may hold cells that are
    // not selected themselves.
    box.addRange(selectionRange());
    return Table::sortedByPosition(m_readTable->cellsIn(box));
}

UIUtil::AlignmentEnum::Alignment TableCursorConst::commonAlignment(bool *same) const
{
    // Handled apart because the usual fallback is read from the table. The same test opens the
    // colour and font queries below.
    if (!m_readTable) {
        if (same)
            *same = true;
        return UIUtil::AlignmentEnum::Alignment(UIUtil::AlignmentEnum::Left | UIUtil::AlignmentEnum::VCenter);
    }
    return common(existingCells(), m_readTable->defaultAlignment(), same,
                  [](const TableCell *c) { return c->alignment(); });
}

QColor TableCursorConst::commonBackgroundColor(bool *same) const
{
    if (!m_readTable) {
        if (same)
            *same = true;
        return QColor(Qt::black);
    }
    return common(existingCells(), m_readTable->defaultBackgroundColor(), same,
                  [](const TableCell *c) { return c->backgroundColor(); });
}

QColor TableCursorConst::commonColor(bool *same) const
{
    if (!m_readTable) {
        if (same)
            *same = true;
        return QColor(Qt::black);
    }
    return common(existingCells(), m_readTable->defaultColor(), same, [](const TableCell *c) { return c->color(); });
}

QFont TableCursorConst::commonFont(bool *same) const
{
    if (!m_readTable) {
        if (same)
            *same = true;
        return QFont();
    }
    return common(existingCells(), m_readTable->defaultFont(), same, [](const TableCell *c) { return c->font(); });
}

int TableCursorConst::commonDisplayType(bool *same) const
{
    // Needs no test for the table: without one existingCells() is empty, and the fallback here is
    // a constant.
    return common(existingCells(), int(TableCell::DisplayString), same,
                  [](const TableCell *c) { return c->displayType(); });
}

int TableCursorConst::commonColSpan(bool *same) const
{
    return common(existingCells(), 1, same, [](const TableCell *c) { return c->colSpan(); });
}

int TableCursorConst::commonRowSpan(bool *same) const
{
    return common(existingCells(), 1, same, [](const TableCell *c) { return c->rowSpan(); });
}

// Returns -1 without a table or for a selection that is not a rectangle, and 0 for an unknown
// position. These early returns do not write *same, so callers should look at the result first or
// initialise the flag.
int TableCursorConst::commonFrameStyle(int position, bool *same) const
{
    if (!m_readTable || !isRectangular())
        return -1;
    if (position < 1 || position > 6)
        return 0;
    const int top = topLeft().row;
    const int left = topLeft().column;
    const int bottom = bottomRight().row;
    const int right = bottomRight().column;

    bool haveFirst = false;
    int first = 0;
    // Keeps the first value it is given and then reports whether each later one equals it.
    const auto read = [&](int value) {
        if (!haveFirst) {
            haveFirst = true;
            first = value;
            return true;
        }
        return value == first;
    };
    const QList<TableCell *> cells = boundingBoxCells();
    for (const TableCell *c : cells) {
        const int row = c->coords().row;
        const int column = c->coords().column;
        const int style = c->frameStyle();
        bool agrees = true;
        switch (position) {
        case 1:
            if (column == left)
                agrees = read(sideStyle(style, LeftSide));
            break;
        case 2:
            // One side per cell is enough, as neighbours share the line. With columns 1 to 3,
            // column 1 is read on its right and columns 2 and 3 on their left, which covers both
            // inner lines.
            if (column > left)
                agrees = read(sideStyle(style, LeftSide));
            else if (column < right)
                agrees = read(sideStyle(style, RightSide));
            break;
        case 3:
            if (column == right)
                agrees = read(sideStyle(style, RightSide));
            break;
        case 4:
            if (row == top)
                agrees = read(sideStyle(style, TopSide));
            break;
        case 5:
            if (row > top)
                agrees = read(sideStyle(style, TopSide));
            else if (row < bottom)
                agrees = read(sideStyle(style, BottomSide));
            break;
        case 6:
            if (row == bottom)
                agrees = read(sideStyle(style, BottomSide));
            break;
        }
        if (!agrees) {
            if (same)
                *same = false;
            // Unlike common(), a mixed line yields the first style met, row by row, rather than a
            // fallback.
            return first;
        }
    }
    if (same)
        *same = true;
    // Still 0 when no cell lies along the line, for instance an inner line of a single column.
    return first;
}

bool TableCursorConst::isWholeColumns() const
{
    // Rows count from 0, so in a table of five rows the selection must run from row 0 to row 4.
    // The pointer is tested before it is used.
    return isRectangular() && m_readTable && topLeft().row == 0
        && bottomRight().row + 1 == m_readTable->tableRowCount();
}

bool TableCursorConst::isWholeRows() const
{
    return isRectangular() && m_readTable && topLeft().column == 0
        && bottomRight().column + 1 == m_readTable->tableColumnCount();
}

TableCell *TableCursorConst::currentCell() const
{
    return m_readTable ? m_readTable->cell(topLeft()) : nullptr;
}

// Looks up each selected position in turn and leaves out those without a cell, so the list may be
// shorter than the selection.
QList<TableCell *> TableCursorConst::selectedCells() const
{
    QList<TableCell *> cells;
    if (!m_readTable)
        return cells;
    const CellCoordsList coords = cellCoords();
    for (const CellCoords &c : coords) {
        if (TableCell *found = m_readTable->cell(c))
            cells.append(found);
    }
    return cells;
}

QList<TableColumn *> TableCursorConst::selectedColumns() const
{
    QList<TableColumn *> columns;
    if (!isWholeRows())
        return columns;
    for (int i = topLeft().column; i <= bottomRight().column; ++i) {
        if (TableColumn *c = m_readTable->tableColumn(i))
            columns.append(c);
    }
    return columns;
}

QList<TableRow *> TableCursorConst::selectedRows() const
{
    QList<TableRow *> rows;
    if (!isWholeRows())
        return rows;
    // isWholeRows() has already established that the table exists. Rows without an object are
    // skipped, so an index in the result is not a row number.
    for (int i = topLeft().row; i <= bottomRight().row; ++i) {
        if (TableRow *r = m_readTable->tableRow(i))
            rows.append(r);
    }
    return rows;
}

} // namespace TableLib
} // namespace Orvan
