/*
 * Moves cell texts between a table and CSV: saveCsv() and importCsv() work on whole files, while
 * cellsToCsv() builds a string from a given set of cells and leaves out hidden rows and columns.
 */
#include "tables/model/Table.h"

#include "tables/model/CellAnchorIndex.h"
#include "core/CsvUtils.h"
#include "core/CheckedSaveFile.h"
#include "core/Exception.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableRowColumn.h"

#include <QHash>
#include <QTextStream>

namespace Orvan {
namespace TableLib {

namespace {

// A missing or null entry counts as shown, so an empty list hides nothing.
template<typename List>
bool entryShown(const List &list, int index)
{
    if (index >= list.size() || !list.at(index))
        return true;
    return list.at(index)->isVisible();
}

} // namespace

// Failures to open or finish the file are thrown, so the result is true whenever the method
// returns.
bool Table::saveCsv(const QString &fileName)
{
    const QList<QStringList> rows = cellTexts();
    Util::CheckedSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        throw Util::Exception(tr("Failed to open file '%1' for writing (reason: '%2')").arg(fileName, file.failureReason()));
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream.setGenerateByteOrderMark(true);
    for (const QStringList &row : rows)
        stream << Util::csvJoin(row) << '\n';
    // The stream buffers its text; without the flush the end could be missing when the file is
    // finished.
    stream.flush();
    file.finishOrThrow();
    return true;
}

void Table::importCsv(const QString &fileName)
{
    const QList<QStringList> rows = Util::readCsvFile(fileName);
    // A file without rows leaves the table as it is.
    if (!rows.isEmpty())
        setCellTexts(rows, false);
}

QString Table::cellsToCsv(const CellList &cells, const RowList &rows, const ColumnList &columns)
{
    // Output starts at position (0,0), not at the first cell: a lone cell at (2,1) gives three
    // lines of two fields, all empty but the last.
    int lastRow = 0;
    int lastColumn = 0;
    for (const TableCell *cell : cells) {
        lastRow = qMax(lastRow, cell->coords().row);
        lastColumn = qMax(lastColumn, cell->coords().column);
    }
    const QHash<CellPositionKey, const TableCell *> index = cellAnchorIndex(cells);
    QString text;
    for (int r = 0; r <= lastRow; ++r) {
        if (!entryShown(rows, r))
            continue;
        QStringList fields;
        for (int c = 0; c <= lastColumn; ++c) {
            if (!entryShown(columns, c))
                continue;
            const TableCell *cell = index.value(CellPositionKey(r, c));
            fields.append(cell ? cell->valueText() : QString());
        }
        text += Util::csvJoin(fields) + QLatin1Char('\n');
    }
    return text;
}

} // namespace TableLib
} // namespace Orvan
