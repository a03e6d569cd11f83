#include "tables/model/Table.h"

#include "tables/model/CellAnchorIndex.h"
#include "core/Exception.h"
#include "core/FileUtils.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableRowColumn.h"

#include <QHash>
#include <QSaveFile>
#include <QTextStream>

namespace Orvan {
namespace TableLib {

namespace {

// The program's comma-separated dialect. A field holding a double quote or a carriage
// return is quoted as well, so that such texts read back unchanged.
bool csvNeedsQuoting(const QString &field)
{
    if (field.isEmpty())
        return false;
    const QChar first = field.at(0);
    if (first == QLatin1Char('-') || first == QLatin1Char('+') || first == QLatin1Char('='))
        return true;
    for (const QChar c : field) {
        if (c == QLatin1Char(',') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('"'))
            return true;
    }
    return false;
}

// A field that a spreadsheet would run as a formula gets a leading "'" (numbers excepted:
// they cannot run); the import below takes it off again.
bool startsLikeFormula(const QString &field)
{
    if (field.isEmpty())
        return false;
    const QChar first = field.at(0);
    const bool trigger = first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-')
        || first == QLatin1Char('@') || first == QLatin1Char('\t') || first == QLatin1Char('\r');
    if (!trigger)
        return false;
    bool number = false;
    field.toDouble(&number);
    return !number;
}

// Apostrophes already in front of such a text get one more, so that every text reads back
// exactly as it was written.
bool needsFormulaGuard(const QString &field)
{
    int i = 0;
    while (i < field.size() && field.at(i) == QLatin1Char('\''))
        ++i;
    return startsLikeFormula(i == 0 ? field : field.mid(i));
}

QString csvJoin(const QStringList &fields)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QString &text : fields) {
        const QString field = needsFormulaGuard(text) ? QLatin1Char('\'') + text : text;
        if (!csvNeedsQuoting(field)) {
            out.append(field);
            continue;
        }
        QString quoted = field;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        out.append(QLatin1Char('"') + quoted + QLatin1Char('"'));
    }
    return out.join(QLatin1Char(','));
}

QStringList csvSplitRecord(const QString &record)
{
    QStringList fields;
    if (record.isEmpty())
        return fields;
    QString field;
    bool quoted = false;
    bool fieldStart = true;
    for (int i = 0; i < record.size(); ++i) {
        const QChar c = record.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < record.size() && record.at(i + 1) == QLatin1Char('"')) {
                    field.append(c);
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field.append(c);
            }
            continue;
        }
        if (c == QLatin1Char(',')) {
            fields.append(field);
            field.clear();
            fieldStart = true;
            continue;
        }
        if (c == QLatin1Char('"') && fieldStart) {
            quoted = true;
            fieldStart = false;
            continue;
        }
        field.append(c);
        fieldStart = false;
    }
    fields.append(field);
    return fields;
}

// A record whose quotes are unbalanced continues on the next line; the line break that
// the split removed belongs to the quoted field and is put back.
QString withoutFormulaGuard(const QString &field)
{
    if (field.size() >= 2 && field.at(0) == QLatin1Char('\'') && needsFormulaGuard(field.mid(1)))
        return field.mid(1);
    return field;
}

QList<QStringList> csvParseLines(const QStringList &lines)
{
    QList<QStringList> rows;
    QString pending;
    bool continuing = false;
    for (const QString &line : lines) {
        if (continuing)
            pending += QLatin1Char('\n');
        pending += line;
        if (pending.count(QLatin1Char('"')) % 2 == 0) {
            rows.append(csvSplitRecord(pending));
            pending.clear();
            continuing = false;
        } else {
            continuing = true;
        }
    }
    if (!pending.isEmpty())
        rows.append(csvSplitRecord(pending));
    return rows;
}

template<typename List>
bool entryShown(const List &list, int index)
{
    if (index >= list.size() || !list.at(index))
        return true;
    return list.at(index)->isVisible();
}

} // namespace

bool Table::saveCsv(const QString &fileName)
{
    const QList<QStringList> rows = cellTexts();
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        throw Util::Exception(tr("Failed to open file '%1' for writing (reason: '%2')").arg(fileName, file.errorString()));
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream.setGenerateByteOrderMark(true);
    for (const QStringList &row : rows)
        stream << csvJoin(row) << '\n';
    stream.flush();
    if (!file.commit())
        throw Util::Exception(tr("Failed to write file '%1' (reason: '%2')").arg(fileName, file.errorString()));
    return true;
}

void Table::importCsv(const QString &fileName)
{
    QList<QStringList> rows = csvParseLines(Util::readTextLines(fileName));
    for (QStringList &row : rows) {
        for (QString &field : row)
            field = withoutFormulaGuard(field);
    }
    if (!rows.isEmpty())
        setCellTexts(rows, false);
}

QString Table::cellsToCsv(const CellList &cells, const RowList &rows, const ColumnList &columns)
{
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
        text += csvJoin(fields) + QLatin1Char('\n');
    }
    return text;
}

} // namespace TableLib
} // namespace Orvan
