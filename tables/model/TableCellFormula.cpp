#include "tables/model/TableCell.h"

#include "tables/model/CellRange.h"
#include "tables/model/Table.h"
#include "tables/model/TableFormula.h"

#include <QRegularExpression>

namespace Orvan {
namespace TableLib {

namespace {

// Larger ranges stay one "A1:C9" entry matched by containment: spelling out every cell
// of "A1:XFD1048576" would take billions of strings.
constexpr qint64 RangeExpansionLimit = 10000;

bool isRangePart(const QString &part)
{
    static const QRegularExpression re(QStringLiteral("\\A(?:[A-Za-z]+[0-9]+[:]?)+\\z"));
    return re.match(part).hasMatch();
}

qint64 rangeArea(const CellRange &range)
{
    const qint64 rows = qint64(range.to.row) - range.from.row + 1;
    const qint64 columns = qint64(range.to.column) - range.from.column + 1;
    return rows > 0 && columns > 0 ? rows * columns : 0;
}

} // namespace

bool TableCell::compileFormula()
{
    m_formulaErrorCode = 0;
    m_formulaErrorText.clear();
    // The formula object follows the cell's text and table, whatever happened since it was made.
    const QString text = TableFormula::body(m_formulaText);
    if (!m_tableFormula || m_tableFormula->table() != table())
        m_tableFormula.reset(new TableFormula(table(), text));
    else
        m_tableFormula->setFormula(text);
    m_formulaOk = m_tableFormula->errorCode() == 0;
    if (!m_formulaOk) {
        m_formulaErrorCode = m_tableFormula->errorCode();
        m_formulaErrorText = m_tableFormula->errorText();
    }
    return m_formulaOk;
}

bool TableCell::evaluateFormula()
{
    if (!m_tableFormula)
        return false;
    const QVariant value = m_tableFormula->evaluate();
    // Without an undo stack the command would only be made, applied to the cell its id leads
    // to, this one, and deleted again: a recalculation of many formulas writes directly.
    Table *t = table();
    if (t && !t->hasUndoStack() && t->findItem(id()) == this) {
        applyValue(value);
        return true;
    }
    setValue(value);
    return true;
}

void TableCell::updateReferences()
{
    m_referenceList.clear();
    if (!m_tableFormula)
        return;
    const QStringList references = m_tableFormula->references();
    for (const QString &text : references) {
        if (TableFormula::matchesCellReference(text)) {
            m_referenceList.append(text);
            continue;
        }
        if (!TableFormula::matchesCellList(text))
            continue;
        const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
        for (const QString &part : parts) {
            if (TableFormula::matchesCellReference(part)) {
                m_referenceList.append(part);
            } else if (isRangePart(part)) {
                const CellRange range = CellRange::fromString(part);
                // A corner no table can have makes the range an undefined reference, named
                // as it was written.
                if (!range.from.isWithinTableLimits() || !range.to.isWithinTableLimits()) {
                    m_referenceList.append(part);
                    continue;
                }
                if (rangeArea(range) > RangeExpansionLimit) {
                    m_referenceList.append(range.toString());
                    continue;
                }
                // Wide counters: a range may end at the largest index a reference can name.
                for (qint64 row = range.from.row; row <= range.to.row; ++row) {
                    for (qint64 column = range.from.column; column <= range.to.column; ++column)
                        m_referenceList.append(CellCoords(int(row), int(column)).toString());
                }
            }
        }
    }
}

bool TableCell::isReferencedBy(const TableCell *other) const
{
    if (!other || m_valueType != ValueFormula)
        return false;
    const QString coordsText = other->coords().toString();
    if (m_referenceList.contains(coordsText))
        return true;
    if (!other->name().isEmpty() && m_referenceList.contains(other->name()))
        return true;
    for (const QString &entry : m_referenceList) {
        if (entry.contains(QLatin1Char(':')) && CellRange::fromString(entry).contains(other->coords()))
            return true;
    }
    return false;
}

bool TableCell::updateWordCount()
{
    if (m_displayType != DisplayString || m_valueType != ValueString)
        return false;
    // A word ends where a letter, digit or underscore is followed by anything else or by the
    // end of the text; counted in one pass, as every cell of a sheet being read is counted.
    const QString text = m_value.toString();
    const auto isWordCharacter = [](uint ucs4) { return ucs4 == '_' || QChar::isLetterOrNumber(ucs4); };
    int count = 0;
    bool previousInWord = false;
    for (int i = 0; i < text.size();) {
        uint ucs4 = text.at(i).unicode();
        int length = 1;
        if (QChar::isHighSurrogate(ucs4) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ucs4 = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            length = 2;
        }
        const bool inWord = isWordCharacter(ucs4);
        if (previousInWord && !inWord)
            ++count;
        previousInWord = inWord;
        i += length;
    }
    if (previousInWord)
        ++count;
    if (count == m_wordCount)
        return false;
    m_wordCount = count;
    return true;
}

} // namespace TableLib
} // namespace Orvan
