/*
 * Turns what is typed into a cell into a value with its type, format and alignment, and turns the
 * stored value back into text or a number for display and arithmetic. The stored value and its
 * display format are kept apart, so the same value can read differently when only the format
 * changes. Input passes through one classifier that tries number, date, formula and then plain
 * text, and applies the result through the cell's setters. A formula cell also carries an error
 * state, which takes the place of its value in the displayed text. Copying and reference shifting
 * go through the same setters, and shifting rewrites only the formula text.
 */
#include "tables/model/TableCell.h"

#include "tables/model/Table.h"
#include "tables/model/TableFormula.h"
#include "tables/model/TableMacroGuard.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

namespace Orvan {
namespace TableLib {

namespace {

using namespace UIUtil::AlignmentEnum;

const Alignment kNumberAlignment = Alignment(Right | VCenter);
const Alignment kTextAlignment = Alignment(Left | VCenter);

// The value as a number when it is one: a number held as such, or as the text a file gave.
bool numberOf(const QVariant &value, double *number)
{
    // The switch goes by the type actually held, so dates and times are refused rather than
    // converted. A bool counts as 1 or 0.
    switch (value.userType()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        *number = value.toDouble();
        return true;
    case QMetaType::QString: {
        // Only the whole text counts as a number: " 12.5 " gives 12.5, while "12 kg" and empty
        // text return false.
        bool ok = false;
        *number = value.toString().trimmed().toDouble(&ok);
        return ok;
    }
    default:
        return false;
    }
}

QString cellWord(const char *text)
{
    // The context must match the one in the QT_TRANSLATE_NOOP markers below, or the marked words
    // would not be found in the translations.
    return QCoreApplication::translate("Orvan::TableLib::TableCell", text);
}

// A value shown in a format it does not fit (a word formatted as money, a number as a time)
// shows as it is: a cell never turns blank for its format.
QString formattedText(const QVariant &value, int displayType)
{
    // A case that cannot format the value breaks out of the switch and reaches the plain
    // toString() at the end.
    double number = 0;
    switch (displayType) {
    case TableCell::DisplayCurrency:
        if (numberOf(value, &number))
            return QLocale().toCurrencyString(number);
        break;
    case TableCell::DisplayYesNo:
    case TableCell::DisplayTrueFalse:
        // Zero is the negative word and every other number the positive one: "0" gives No and 2
        // gives Yes. The text "maybe" is no number and is shown unchanged.
        if (numberOf(value, &number)) {
            const bool yes = number != 0;
            if (displayType == TableCell::DisplayYesNo)
                return yes ? cellWord(QT_TRANSLATE_NOOP("Orvan::TableLib::TableCell", "Yes"))
                           : cellWord(QT_TRANSLATE_NOOP("Orvan::TableLib::TableCell", "No"));
            return yes ? cellWord(QT_TRANSLATE_NOOP("Orvan::TableLib::TableCell", "True"))
                       : cellWord(QT_TRANSLATE_NOOP("Orvan::TableLib::TableCell", "False"));
        }
        break;
    case TableCell::DisplayTime:
        // canConvert looks only at the type, which any string passes, so the converted time must
        // be checked for validity as well.
        if (value.canConvert<QTime>() && value.toTime().isValid())
            return value.toTime().toString(Qt::TextDate);
        break;
    case TableCell::DisplayDateTime:
        // A bare date also converts to QDateTime, so it has to be caught before the general case.
        // It is shown with the first moment of its day.
        if (value.userType() == QMetaType::QDate && value.toDate().isValid())
            return value.toDate().startOfDay().toString(Qt::TextDate);
        if (value.canConvert<QDateTime>() && value.toDateTime().isValid())
            return value.toDateTime().toString(Qt::TextDate);
        break;
    default:
        break;
    }
    return value.toString();
}

} // namespace

TableCell::TableCell(const QUuid &id, int row, int column)
    : TableItem(CellKind, id, nullptr), m_coords(row, column)
{
    initDefaults();
}

TableCell::TableCell(Table *table, const QUuid &id, int row, int column)
    : TableItem(CellKind, id, table), m_coords(row, column),
      // Made from the table's font at once: a default font first asks the application for
      // its font, under a lock, for every cell of a large load.
      m_font(table ? table->defaultFont() : defaultCellFont())
{
    // The table's defaults replace the detached ones outright.
    if (!table) {
        m_color = QColor(Qt::black);
        m_backgroundColor = QColor(Qt::transparent);
        return;
    }
    m_color = table->defaultColor();
    m_backgroundColor = table->defaultBackgroundColor();
    m_alignment = table->defaultAlignment();
}

TableCell::~TableCell() = default;

void TableCell::FormulaDeleter::operator()(TableFormula *formula) const
{
    // TableFormula is a complete type here through its include, which delete needs to run the
    // destructor.
    delete formula;
}

void TableCell::initDefaults()
{
    m_color = QColor(Qt::black);
    m_backgroundColor = QColor(Qt::transparent);
    m_font = defaultCellFont();
}

QFont TableCell::defaultCellFont()
{
    QFont font;
    // Only the family is given, so the size and weight remain those of the application's default
    // font.
    font.fromString(QStringLiteral("Arial"));
    return font;
}

void TableCell::stateChanged(int, int newState)
{
    // A formula entering a live table goes through the dependency analysis and is announced.
    if (newState != StateLive || m_formulaText.isEmpty())
        return;
    if (Table *t = table())
        t->notifyCellFormulaChanged(this);
}

QString TableCell::valueText() const
{
    // The error test comes before the hidden test, so a failed formula reads "#ERR" even in a
    // hidden cell.
    if (m_valueType == ValueFormula && !m_formulaOk)
        return QStringLiteral("#ERR");
    if (m_isHidden)
        return QString();
    switch (m_displayType) {
    case DisplayDouble:
        // Six significant digits are shown: 3.14159265 reads "3.14159" and 1234567 reads
        // "1.23457e+06". The stored value keeps its full precision.
        return QString::number(m_value.toDouble(), 'g', 6);
    case DisplayInt:
        return QString::number(intValue());
    case DisplayDate:
        return m_value.toDate().toString(Qt::TextDate);
    case DisplayString:
        return m_value.toString();
    case DisplayTime:
    case DisplayDateTime:
    case DisplayYesNo:
    case DisplayTrueFalse:
    case DisplayCurrency:
        return formattedText(m_value, m_displayType);
    default:
        return QString();
    }
}

int TableCell::intValue() const
{
    // A number read back from a file is held as its text; "2.5" must round as the number
    // 2.5 does, not read as no integer at all.
    if (m_value.userType() == QMetaType::QString)
        return QVariant(m_value.toDouble()).toInt();
    // A value held as a double is rounded, not cut off: 2.5 gives 3, the same as the text "2.5"
    // above.
    return m_value.toInt();
}

QString TableCell::editText() const
{
    return m_valueType == ValueFormula ? m_formulaText : valueText();
}

QString TableCell::toolTipText() const
{
    if (m_valueType == ValueFormula && !m_formulaOk)
        return QStringLiteral("Formula error %1").arg(m_formulaErrorText);
    return valueText();
}

double TableCell::numericValue() const
{
    // The display format decides, not the value type. A 2.5 shown as DisplayInt counts as 3,
    // agreeing with the text on screen, and a 7 shown as DisplayString counts as 0.
    switch (m_displayType) {
    case DisplayDouble:
        return m_value.toDouble();
    case DisplayInt:
        return intValue();
    case DisplayTrueFalse:
        return m_value.toBool() ? 1 : 0;
    case DisplayCurrency:
        // An amount of money is a number: prices formatted as money still add up.
        return m_value.toDouble();
    default:
        return 0;
    }
}

bool TableCell::isBlank() const
{
    // Blank means nothing visible: a hidden cell is blank whatever it holds, unless its formula
    // failed, and so is text made only of spaces.
    return valueText().simplified().isEmpty();
}

void TableCell::setValueFromInput(const QVariant &input)
{
    Table *t = table();
    // Each branch below makes four separate changes; the macro groups them so the table can report
    // one step.
    TableMacroGuard macro(t, QCoreApplication::translate("Orvan::TableLib::TableCell", "set cell value"));

    const QString text = input.toString();
    bool ok = false;
    // Only text with a point is tried as a double. "12.0" becomes a double, "12" goes on to the
    // integer test, and "1.2.3" fails both and ends as text.
    const double number = text.contains(QLatin1Char('.')) ? input.toDouble(&ok) : 0.0;
    if (ok) {
        setValueType(ValueDouble);
        setDisplayType(DisplayDouble);
        setAlignment(kNumberAlignment);
        setValue(number);
        return;
    }
    const int integer = input.toInt(&ok);
    if (ok) {
        setValueType(ValueInt);
        setDisplayType(DisplayInt);
        setAlignment(kNumberAlignment);
        setValue(integer);
        return;
    }
    // This is the format valueText() writes for DisplayDate, so a shown date can be read back. An
    // ISO date such as 2024-05-01 does not match and is stored as text.
    const QDate date = QDate::fromString(text, Qt::TextDate);
    if (date.isValid()) {
        setValueType(ValueDate);
        setDisplayType(DisplayDate);
        setAlignment(kTextAlignment);
        setValue(date);
        return;
    }
    // The equals sign must be the very first character; with a space before it the input is kept
    // as text. No value is set here, only the formula, with its sign included.
    if (text.startsWith(QLatin1Char('='))) {
        setValueType(ValueFormula);
        setDisplayType(DisplayDouble);
        setAlignment(kNumberAlignment);
        setFormula(text);
        return;
    }
    setValueType(ValueString);
    setDisplayType(DisplayString);
    setAlignment(kTextAlignment);
    setValue(text);
}

void TableCell::copyFrom(const TableCell &other, bool keepCoords)
{
    // With keepCoords the cell stays where it is and takes over only the content. The formula text
    // is copied as written, so moving its references is a separate call to shiftFormula().
    copyKindAndState(other);
    if (!keepCoords)
        setCoords(other.m_coords);
    setValue(other.m_value);
    setValueType(other.m_valueType);
    setFormula(other.m_formulaText);
    setName(other.m_name);
    setIsLocked(other.m_isLocked);
    setIsHidden(other.m_isHidden);
    setColor(other.m_color);
    setBackgroundColor(other.m_backgroundColor);
    setFont(other.m_font);
    setFormatString(other.m_formatString);
    setInputMask(other.m_inputMask);
    setAlignment(other.m_alignment);
    setFrameStyle(other.m_frameStyle);
    setBibRef(other.m_bibRef);
    setDisplayType(other.m_displayType);
}

void TableCell::setDependencyError(const QString &message)
{
    // The formula text and last value are left alone. In a formula cell the cleared flag makes
    // valueText() show "#ERR", and toolTipText() adds this message.
    m_formulaOk = false;
    m_formulaErrorCode = -1;
    m_formulaErrorText = message;
}

void TableCell::shiftFormula(int rowDelta, int columnDelta)
{
    if (m_valueType != ValueFormula || (rowDelta == 0 && columnDelta == 0))
        return;
    // The shift works on the formula without its equals sign, which is put back below. The parsed
    // formula is preferred when there is one, with the stored text as the fallback.
    const QString text = m_tableFormula ? m_tableFormula->formula() : TableFormula::body(m_formulaText);
    setFormula(QLatin1Char('=') + TableFormula::shiftReferences(text, rowDelta, columnDelta));
}

void TableCell::shiftFormulaFrom(bool rows, int first, int delta)
{
    if (m_valueType != ValueFormula || delta == 0)
        return;
    // Both sides of the comparison below are bodies without the equals sign. Unlike
    // shiftFormula(), which sets the formula after any nonzero shift, this leaves a cell alone
    // when no reference was affected.
    const QString text = TableFormula::body(m_formulaText);
    const QString shifted = TableFormula::shiftReferencesFrom(text, rows, first, delta);
    // Untouched formulas keep their text as written.
    if (shifted != text)
        setFormula(QLatin1Char('=') + shifted);
}

} // namespace TableLib
} // namespace Orvan
