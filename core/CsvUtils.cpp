#include "core/CsvUtils.h"

#include "core/FileUtils.h"

namespace Orvan {
namespace Util {

namespace {

// Texts that a spreadsheet would run as a formula. Numbers cannot run, so "-1" stays
// as it is.
bool csvStartsLikeFormula(const QString &field)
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

// Apostrophes already in front of such a text get one more, so that a text the user
// typed with a leading "'" reads back exactly as typed.
bool csvNeedsFormulaGuard(const QString &field)
{
    int i = 0;
    while (i < field.size() && field.at(i) == QLatin1Char('\''))
        ++i;
    return csvStartsLikeFormula(i == 0 ? field : field.mid(i));
}

QString csvWithoutFormulaGuard(const QString &field)
{
    if (field.size() >= 2 && field.at(0) == QLatin1Char('\'') && csvNeedsFormulaGuard(field.mid(1)))
        return field.mid(1);
    return field;
}

} // namespace

bool csvNeedsQuoting(const QString &field)
{
    if (field.isEmpty())
        return false;
    const QChar first = field.at(0);
    if (first == QLatin1Char('-') || first == QLatin1Char('+') || first == QLatin1Char('='))
        return true;
    // A double quote and a carriage return are quoted too: unquoted, the reader would
    // take a leading quote for an opening one and lose text.
    for (const QChar c : field) {
        if (c == QLatin1Char(',') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('"'))
            return true;
    }
    return false;
}

QString csvJoin(const QStringList &fields)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QString &text : fields) {
        const QString field = csvNeedsFormulaGuard(text) ? QLatin1Char('\'') + text : text;
        // Quoting follows the text as given, so "=SUM(A1)" is both guarded and quoted.
        if (!csvNeedsQuoting(text)) {
            out.append(field);
            continue;
        }
        QString quoted = field;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        out.append(QLatin1Char('"') + quoted + QLatin1Char('"'));
    }
    return out.join(QLatin1Char(','));
}

QStringList csvFormatRows(const QList<QStringList> &rows)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (const QStringList &row : rows)
        lines.append(csvJoin(row));
    return lines;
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
            fields.append(csvWithoutFormulaGuard(field));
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
    fields.append(csvWithoutFormulaGuard(field));
    return fields;
}

QList<QStringList> csvParseLines(const QStringList &lines)
{
    QList<QStringList> rows;
    QString pending;
    bool continuing = false;
    for (const QString &line : lines) {
        // The line feed that the split into lines removed belongs to the quoted field.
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
    // An unbalanced quote does not lose the data.
    if (!pending.isEmpty())
        rows.append(csvSplitRecord(pending));
    return rows;
}

QList<QStringList> csvParseBytes(const QByteArray &bytes)
{
    QList<QByteArray> parts = bytes.split('\n');
    // The text after the last line feed is no line when it is empty.
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    QStringList lines;
    lines.reserve(parts.size());
    // Spreadsheets on the clipboard end their lines with a carriage return and a line feed; the
    // return belongs to neither the last cell nor a quoted field's text.
    for (const QByteArray &part : qAsConst(parts))
        lines.append(QString::fromLocal8Bit(part.endsWith('\r') ? part.left(part.size() - 1) : part));
    return csvParseLines(lines);
}

QList<QStringList> readCsvFile(const QString &path)
{
    return csvParseLines(readTextLines(path));
}

QStringList readCsvColumn(const QString &path, int column)
{
    QStringList values;
    if (column < 0)
        return values;
    const QList<QStringList> rows = readCsvFile(path);
    for (const QStringList &row : rows) {
        if (column < row.size())
            values.append(row.at(column));
    }
    return values;
}

} // namespace Util
} // namespace Orvan
