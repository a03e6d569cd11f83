/*
 * Connects formula evaluation to the cells of a table and rewrites cell references when cells
 * move. For evaluation, the pattern tests recognise references and lists, and the value methods
 * fetch numbers through the table. The shift methods need no table: they pass a mapping to
 * rewriteReferences(), which parses the text with a scratch TableFormula, maps each reference it
 * collected and copies the text with the new names put in.
 */
#include "tables/model/TableFormula.h"

#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableSelection.h"

#include <QHash>
#include <QRegularExpression>

namespace Orvan {
namespace TableLib {

namespace {

bool isAsciiLetter(QChar c)
{
    // QChar::isLetter() would also accept accented and non-Latin letters, which the reference
    // patterns below do not.
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool isAsciiAlnum(QChar c)
{
    return isAsciiLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// Brings a list argument into the form used for lookup: " a1 : b2 " becomes "A1:B2".
QString withoutBlanks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace())
            out.append(c);
    }
    return out.toUpper();
}

// Whether every corner of a reference or list is a position some table can have.
bool namesTablePositions(const QString &reference)
{
    // "A1:B2,C3" is taken apart into A1, B2 and C3, and one corner outside the limits makes the
    // whole reference fail.
    const QVector<QStringRef> parts = reference.splitRef(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QStringRef &part : parts) {
        const QVector<QStringRef> corners = part.split(QLatin1Char(':'));
        for (const QStringRef &corner : corners) {
            if (!CellCoords::fromString(QStringView(corner)).isWithinTableLimits())
                return false;
        }
    }
    return true;
}

} // namespace

TableFormula::TableFormula(Table *table, const QString &text)
    : m_table(table)
{
    setFormula(text);
}

TableFormula::~TableFormula() = default;

QString TableFormula::body(const QString &cellFormula)
{
    // Drops one leading sign only: " =A1+B2 " gives "A1+B2", and text without the sign is just
    // trimmed.
    const QString trimmed = cellFormula.trimmed();
    return trimmed.startsWith(QLatin1Char('=')) ? trimmed.mid(1) : trimmed;
}

bool TableFormula::matchesCellReference(const QString &text)
{
    // The \A and \z anchors demand that the whole text matches, so "A1" passes and "A1+B2" does
    // not.
    static const QRegularExpression re(QStringLiteral("\\A(?:[A-Za-z]+[0-9]+)\\z"));
    return re.match(text).hasMatch();
}

bool TableFormula::matchesCellList(const QString &text)
{
    // The separator is optional, so a lone "B7" matches too; a caller that must tell a single cell
    // from a list has to test matchesCellReference() as well.
    static const QRegularExpression re(QStringLiteral("\\A(?:[A-Za-z]+[0-9]+[,:]?)+\\z"));
    return re.match(text).hasMatch();
}

bool TableFormula::isCellReference(const QString &operand) const
{
    return matchesCellReference(operand);
}

double TableFormula::cellValue(const QString &reference) const
{
    if (!m_table)
        return 0.0;
    const TableCell *cell = m_table->cellByKey(reference);
    // Both an empty position and a missing table count as 0, so the caller gets no sign that the
    // cell was absent.
    return cell ? cell->numericValue() : 0.0;
}

bool TableFormula::isCellRange(const QString &text) const
{
    return matchesCellList(text);
}

QList<double> TableFormula::rangeValues(const QString &range) const
{
    QList<double> values;
    if (!m_table)
        return values;
    const Table::CellList cells = m_table->cellsIn(TableSelection(range));
    values.reserve(cells.size());
    for (const TableCell *cell : cells)
        values.append(cell->numericValue());
    return values;
}

void TableFormula::addReference(const QString &text)
{
    // Keeps the order of first use, and a cell used twice, as in A1+A1, is listed once.
    if (!m_references.contains(text))
        m_references.append(text);
}

void TableFormula::clearReferences()
{
    m_references.clear();
}

QString TableFormula::shiftReferences(const QString &text, int rowDelta, int columnDelta)
{
    if (rowDelta == 0 && columnDelta == 0)
        return text;
    // A reference beyond every table stays as written, to be reported as undefined.
    return rewriteReferences(text, [rowDelta, columnDelta](const QString &reference) {
        // One corner outside the limits keeps the entire list unchanged, unlike
        // shiftReferencesFrom(), which decides corner by corner.
        if (!namesTablePositions(reference))
            return reference;
        return TableSelection(reference).translated(rowDelta, columnDelta).toString();
    });
}

QString TableFormula::shiftReferencesFrom(const QString &text, bool rows, int first, int delta)
{
    if (delta == 0)
        return text;
    // Each corner moves on its own, so a range spanning the point grows or shrinks.
    return rewriteReferences(text, [rows, first, delta](const QString &reference) {
        QStringList parts = reference.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (QString &part : parts) {
            QStringList corners = part.split(QLatin1Char(':'));
            for (QString &corner : corners) {
                CellCoords coords = CellCoords::fromString(corner);
                if (!coords.isValid() || !coords.isWithinTableLimits())
                    continue;
                // With first 2 and delta 1, a range over rows 1 to 4 becomes 1 to 5, because only
                // its second corner is at or past 2.
                if ((rows ? coords.row : coords.column) >= first)
                    coords = rows ? coords.offset(delta, 0) : coords.offset(0, delta);
                corner = coords.toString();
            }
            part = corners.join(QLatin1Char(':'));
        }
        return parts.join(QLatin1Char(','));
    });
}

QString TableFormula::rewriteReferences(const QString &text, const std::function<QString(const QString &)> &map)
{
    // A scratch formula without a table finds what the engine reads as references.
    const TableFormula scratch(nullptr, body(text));
    // The new names are all worked out from the original text and put in during a single pass.
    // When each row moves down by one, "=A1+A2" therefore becomes "=A2+A3"; replacing one name
    // after another could shift A1 twice.
    QHash<QString, QString> moved;
    for (const QString &reference : scratch.references())
        moved.insert(reference, map(reference));
    if (moved.isEmpty())
        return text;

    static const QLatin1String listFunctions[] = {QLatin1String("SUM("), QLatin1String("AVERAGE(")};

    QString out;
    out.reserve(text.size() + 8);
    bool inLiteral = false;
    int i = 0;
    const int n = text.size();
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"'))
            inLiteral = !inLiteral;
        // In "2E5" the E follows a digit, so it is copied as part of the number and not read as
        // cell E5.
        const QChar previous = i > 0 ? text.at(i - 1) : QChar();
        // A name starts at a letter that does not continue a longer word or number.
        if (inLiteral || !isAsciiLetter(c) || isAsciiAlnum(previous) || previous == QLatin1Char('.')) {
            out.append(c);
            ++i;
            continue;
        }

        bool replacedList = false;
        for (const QLatin1String &function : listFunctions) {
            if (!text.midRef(i, function.size()).startsWith(function, Qt::CaseInsensitive))
                continue;
            const int start = i + function.size();
            int end = text.indexOf(QLatin1Char(')'), start);
            if (end < 0)
                end = n;
            // The argument is looked up as one list. If it is not found, the code below copies the
            // function name and the scan goes on through the argument name by name.
            const auto it = moved.constFind(withoutBlanks(text.mid(start, end - start)));
            if (it != moved.constEnd()) {
                out.append(text.midRef(i, function.size()));
                out.append(it.value());
                // Stops at the closing bracket, which the next round copies; if there is none, end
                // is n and the loop finishes.
                i = end;
                replacedList = true;
            }
            break;
        }
        if (replacedList)
            continue;

        int j = i;
        while (j < n && isAsciiAlnum(text.at(j)))
            ++j;
        const QString token = text.mid(i, j - i);
        // A name before a bracket is a function, so LOG10( is not mistaken for a cell even though
        // it has the shape of one.
        const bool isCall = j < n && text.at(j) == QLatin1Char('(');
        // The lookup is in upper case, so "a1" finds A1; a name without an entry is copied with
        // its own case.
        const auto it = isCall ? moved.constEnd() : moved.constFind(token.toUpper());
        out.append(it != moved.constEnd() ? it.value() : token);
        i = j;
    }
    return out;
}

} // namespace TableLib
} // namespace Orvan
