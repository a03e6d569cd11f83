/*
 * Turns a table's cells into text and back. cellTexts() and setCellTexts() use a list of rows
 * indexed from 0, while cellsToText() writes tab and newline separated text for a given set of
 * cells. Reading looks cells up in an index by anchor position; filling runs inside one batch and
 * one reset.
 */
#include "tables/model/Table.h"

#include "tables/model/CellAnchorIndex.h"
#include "tables/model/CellSpanCover.h"
#include "tables/model/TableCell.h"

#include <QHash>
#include <QScopeGuard>

#include <algorithm>

namespace Orvan {
namespace TableLib {

QList<QStringList> Table::cellTexts() const
{
    // Starting at 0 means a table without cells still gives one row with one empty text. Cells at
    // (0, 0) and (2, 1) give three rows of two texts, four of them for positions without a cell.
    int lastRow = 0;
    int lastColumn = 0;
    for (const TableCell *cell : m_cells) {
        lastRow = qMax(lastRow, cell->coords().row);
        lastColumn = qMax(lastColumn, cell->coords().column);
    }
    const QHash<CellPositionKey, const TableCell *> index = cellAnchorIndex(m_cells);
    QList<QStringList> rows;
    rows.reserve(lastRow + 1);
    for (int r = 0; r <= lastRow; ++r) {
        QStringList texts;
        texts.reserve(lastColumn + 1);
        for (int c = 0; c <= lastColumn; ++c) {
            const TableCell *cell = index.value(CellPositionKey(r, c));
            texts.append(cell ? cell->valueText() : QString());
        }
        rows.append(texts);
    }
    return rows;
}

void Table::setCellTexts(const QList<QStringList> &rows, bool clearFirst)
{
    // Clearing and filling make one change of the table, reported once.
    const QString description = tr("set cell texts");
    beginBatch(description);
    beginReset();
    // Runs on every way out and closes in the reverse order of the begin calls. The description is
    // captured by reference, so it has to be declared before the guard, which is then destroyed
    // first.
    auto live = qScopeGuard([this, &description] {
        setState(StateLive);
        endReset();
        noteTableChange(description);
        endBatch();
    });
    if (clearFirst)
        deleteAllTableCells();

    // Filled silently, then made live once: one recalculation for the whole fill.
    setState(StateLoading);
    // Without an undo stack a command would only be made, applied and deleted again: the
    // cells are added and written directly, as the commands would.
    const bool direct = !hasUndoStack();
    // Non-empty texts are an upper bound for new cells, as some positions may already have one:
    // {"a", "", "b"} and {"", "c"} reserve room for 3.
    int filled = 0;
    for (const QStringList &texts : rows)
        filled += int(std::count_if(texts.cbegin(), texts.cend(), [](const QString &text) { return !text.isEmpty(); }));
    reserveCells(m_cells.size() + filled);
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList &texts = rows.at(r);
        for (int c = 0; c < texts.size(); ++c) {
            // An empty text changes nothing: a cell already there keeps its value unless
            // clearFirst removed it.
            if (texts.at(c).isEmpty())
                continue;
            TableCell *target = cell(r, c);
            if (!target)
                target = direct ? addCellItem(QUuid::createUuid(), r, c) : createTableCell(r, c);
            if (!target)
                continue;
            const QVariant value(texts.at(c));
            if (direct)
                target->applyValue(value);
            else
                target->setValue(value);
        }
    }
}

QString Table::cellsToText(const CellList &cells, const RowList &rows, const ColumnList &columns)
{
    if (rows.isEmpty() || columns.isEmpty())
        return QString();

    const CellList sorted = sortedByPosition(cells);
    CellSpanCover cover(sorted);
    const CellRange range = contentRange(sorted);
    const QHash<CellPositionKey, const TableCell *> index = cellAnchorIndex(sorted);
    QString text;
    // 64-bit counters can step past the last row or column even at the int maximum.
    for (qint64 r = range.from.row; r <= range.to.row; ++r) {
        const QVector<CellSpanCover::Run> covered = cover.coveredRuns(r);
        int run = 0;
        for (qint64 c = range.from.column; c <= range.to.column; ++c) {
            while (run < covered.size() && covered.at(run).last < c)
                ++run;
            if (run < covered.size() && covered.at(run).first <= c) {
                // Covered columns get no tab. With columns 0 to 4 and a run from 1 to 2, c jumps
                // from 1 to 2, the loop moves on to 3, and the line has three tabs.
                c = covered.at(run).last;
                continue;
            }
            if (const TableCell *cell = index.value(CellPositionKey(int(r), int(c))))
                text += cell->valueText();
            text += QLatin1Char('\t');
        }
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace TableLib
} // namespace Orvan
