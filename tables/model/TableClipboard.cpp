/*
 * Turns selected cells into clipboard data and pastes such data back into a table. mimeData()
 * writes one set of cells in four forms; canDropMimeData() and dropMimeData() parse data into a
 * ClipboardContent and shift its cells so that their top-left corner lands on the target index. A
 * drop runs the check first, parses the data a second time, deletes moved originals, pastes inside
 * a model reset and announces the change last.
 */
#include "tables/model/Table.h"

#include "tables/model/TableCell.h"
#include "tables/model/TableCursorConst.h"
#include "tables/model/TableMacroGuard.h"
#include "tables/model/TableMimeForms.h"
#include "tables/model/TableRowColumn.h"
#include "tables/model/TableSelection.h"

#include <QMimeData>

#include <limits>
#include <memory>

namespace Orvan {
namespace TableLib {

namespace {

// What a clipboard read leaves behind: detached objects owned here until pasted.
struct ClipboardContent
{
    TableProperties properties;
    Table::CellList cells;
    Table::RowList rows;
    Table::ColumnList columns;

    ~ClipboardContent() { clear(); }
    void clear()
    {
        qDeleteAll(cells);
        qDeleteAll(rows);
        qDeleteAll(columns);
        cells.clear();
        rows.clear();
        columns.clear();
    }
    // Tries native, HTML and CSV in that order and stops at the first that parses. The lists are
    // cleared in between, so objects left by a failed attempt cannot mix with those of the next.
    bool read(const QMimeData *data)
    {
        clear();
        if (TableMimeForms::readNative(data, &properties, cells, rows, columns))
            return true;
        clear();
        if (TableMimeForms::readHtml(data, &properties, cells, rows, columns))
            return true;
        clear();
        return TableMimeForms::readCsv(data, &properties, cells, rows, columns);
    }
    // The top-left corner of the copied cells.
    CellCoords origin() const
    {
        // With no cells both stay at the int maximum; offsets computed from that go unused, since
        // the callers' loops then have nothing to visit.
        int row = std::numeric_limits<int>::max();
        int column = std::numeric_limits<int>::max();
        for (const TableCell *cell : cells) {
            row = qMin(row, cell->coords().row);
            column = qMin(column, cell->coords().column);
        }
        return CellCoords(row, column);
    }
};

// CSV alone does not qualify, so the CSV attempt in read() is reached only when data announces one
// of these formats but parses as neither.
bool hasTableForm(const QMimeData *data)
{
    return data->hasFormat(TableMimeForms::nativeMimeType()) || data->hasFormat(QStringLiteral("text/html"));
}

} // namespace

QStringList Table::mimeTypes() const
{
    return TableMimeForms::mimeTypes();
}

QMimeData *Table::mimeData(const QModelIndexList &indexes) const
{
    TableSelection selection;
    for (const QModelIndex &index : indexes)
        selection.addCell(CellCoords(index.row(), index.column()));
    if (selection.cellCount() == 0)
        return nullptr;

    // The cursor takes a non-const table, hence the cast; only its queries are used here.
    const TableCursorConst cursor(const_cast<Table *>(this), selection);
    const CellList cells = cursor.selectedCells();
    const RowList rows = cursor.selectedRows();
    const ColumnList columns = cursor.selectedColumns();

    // Holds the data until all four writers have succeeded; a failure discards the partly filled
    // object and the caller gets null.
    std::unique_ptr<QMimeData> data(new QMimeData);
    const TableProperties *properties = this;
    if (!TableMimeForms::writeNative(data.get(), properties, cells, rows, columns)
        || !TableMimeForms::writeHtml(data.get(), properties, cells, rows, columns)
        || !TableMimeForms::writeCsv(data.get(), properties, cells, rows, columns)
        || !TableMimeForms::writePlainText(data.get(), properties, cells, rows, columns)) {
        return nullptr;
    }
    return data.release();
}

bool Table::canDropMimeData(const QMimeData *data, Qt::DropAction action, int, int, const QModelIndex &parent) const
{
    if (!data || !(action & (Qt::CopyAction | Qt::MoveAction)) || !hasTableForm(data))
        return false;
    // A drop needs a cell to land on.
    if (!parent.isValid() || parent.row() < 0 || parent.column() < 0)
        return false;

    ClipboardContent content;
    if (!content.read(data))
        return false;

    // Copied cells keep their source coordinates, so one offset places them all: with origin (2,1)
    // and a drop on (5,4) the offsets are 3 and 3, and the cell from (3,1) lands on (6,4).
    const CellCoords origin = content.origin();
    const int rowOffset = parent.row() - origin.row;
    const int columnOffset = parent.column() - origin.column;
    const bool move = action != Qt::CopyAction;
    for (const TableCell *copied : qAsConst(content.cells)) {
        // A move would delete the source cell, so a locked one blocks it; a copy leaves the source
        // alone and may go on.
        if (move && copied->isLocked())
            return false;
        const TableCell *target = cell(copied->coords().row + rowOffset, copied->coords().column + columnOffset);
        if (target && target->isLocked())
            return false;
    }
    return true;
}

bool Table::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column, const QModelIndex &parent)
{
    if (!data || !canDropMimeData(data, action, row, column, parent))
        return false;

    const QString macroText = action == Qt::CopyAction ? tr("Copy Cells") : tr("Move Cells");
    TableMacroGuard macro(this, macroText);

    ClipboardContent content;
    if (!content.read(data))
        return false;

    // Originals go before anything is pasted: source and target may overlap, and a later delete
    // would look at positions the paste has already filled.
    if (action != Qt::CopyAction) {
        // Only this table's own cells leave: a drag from another table carries other ids.
        for (const TableCell *copied : qAsConst(content.cells)) {
            const TableCell *original = cell(copied->coords());
            if (original && original->id() == copied->id())
                deleteTableCell(copied->coords());
        }
    }

    const CellCoords origin = content.origin();
    const int rowOffset = parent.row() - origin.row;
    const int columnOffset = parent.column() - origin.column;

    {
        // The scope object ends the reset on every way out of this block, exceptions included, and
        // before words are recounted and signals sent.
        beginReset();
        struct ResetScope
        {
            Table *table;
            ~ResetScope() { table->endReset(); }
        } reset{this};
        while (!content.cells.isEmpty()) {
            // Ownership leaves the list one cell at a time, so a skipped cell is freed here and
            // unvisited ones by the content's destructor.
            std::unique_ptr<TableCell> copied(content.cells.takeFirst());
            TableCell *target = createTableCell(copied->coords().row + rowOffset, copied->coords().column + columnOffset);
            if (!target)
                continue;
            // The copy runs silently (a detached cell's state comes with it); the cell
            // then goes live, which puts its formula through the dependency analysis.
            target->copyFrom(*copied, true);
            // Shifted before the cell goes live, so that the dependency analysis sees the formula
            // as it reads at the new position.
            target->shiftFormula(rowOffset, columnOffset);
            target->setState(StateLive);
        }
    }
    if (recountWords())
        emit wordCountChanged();
    noteTableChange(macroText);
    macro.close();
    emit contentsChanged();
    return true;
}

} // namespace TableLib
} // namespace Orvan
