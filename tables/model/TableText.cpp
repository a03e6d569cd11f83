#include "tables/model/Table.h"

#include "tables/model/TableCell.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>

namespace Orvan {
namespace TableLib {

namespace {

using PositionKey = QPair<int, int>;

// The first cell of the list anchored at each position, for constant-time lookups.
QHash<PositionKey, const TableCell *> anchorIndex(const Table::CellList &cells)
{
    QHash<PositionKey, const TableCell *> index;
    index.reserve(cells.size());
    for (const TableCell *cell : cells) {
        if (!cell)
            continue;
        const PositionKey key(cell->coords().row, cell->coords().column);
        if (!index.contains(key))
            index.insert(key, cell);
    }
    return index;
}

} // namespace

QList<QStringList> Table::cellTexts() const
{
    int lastRow = 0;
    int lastColumn = 0;
    for (const TableCell *cell : m_cells) {
        lastRow = qMax(lastRow, cell->coords().row);
        lastColumn = qMax(lastColumn, cell->coords().column);
    }
    const QHash<PositionKey, const TableCell *> index = anchorIndex(m_cells);
    QList<QStringList> rows;
    rows.reserve(lastRow + 1);
    for (int r = 0; r <= lastRow; ++r) {
        QStringList texts;
        texts.reserve(lastColumn + 1);
        for (int c = 0; c <= lastColumn; ++c) {
            const TableCell *cell = index.value(PositionKey(r, c));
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
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList &texts = rows.at(r);
        for (int c = 0; c < texts.size(); ++c) {
            if (texts.at(c).isEmpty())
                continue;
            TableCell *target = cell(r, c);
            if (!target)
                target = createTableCell(r, c);
            if (target)
                target->setValue(QVariant(texts.at(c)));
        }
    }
}

QString Table::cellsToText(const CellList &cells, const RowList &rows, const ColumnList &columns)
{
    if (rows.isEmpty() || columns.isEmpty())
        return QString();

    const CellList sorted = sortedByPosition(cells);
    QSet<PositionKey> covered;
    for (const TableCell *cell : sorted) {
        const CellCoords at = cell->coords();
        if (covered.contains(PositionKey(at.row, at.column)))
            continue;
        for (int i = 0; i < cell->rowSpan(); ++i) {
            for (int j = 0; j < cell->colSpan(); ++j) {
                if (i != 0 || j != 0)
                    covered.insert(PositionKey(at.row + i, at.column + j));
            }
        }
    }

    const CellRange range = contentRange(sorted);
    const QHash<PositionKey, const TableCell *> index = anchorIndex(sorted);
    QString text;
    for (qint64 r = range.from.row; r <= range.to.row; ++r) {
        for (qint64 c = range.from.column; c <= range.to.column; ++c) {
            const PositionKey key{int(r), int(c)};
            if (covered.contains(key))
                continue;
            if (const TableCell *cell = index.value(key))
                text += cell->valueText();
            text += QLatin1Char('\t');
        }
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace TableLib
} // namespace Orvan
