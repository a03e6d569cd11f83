/*
 * Holds the parts of the formula engine around compiling: normalising the text, emptying the
 * program, wording errors, the shared random source and the default hooks. setFormula stores the
 * normalised text and compiles it at once, so the error code and program belong to the new text
 * when it returns. The default hooks know no cells, ranges or variables; a subclass overrides them
 * to supply some.
 */
#include "tables/model/Formula.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace Orvan {
namespace Util {

Formula::Formula() = default;

Formula::~Formula() = default;

void Formula::setFormula(const QString &text)
{
    // Built once and shared by all formulas.
    static const QRegularExpression whitespace(QStringLiteral("\\s"));
    QString normalised = text.simplified().toUpper();
    // simplified() still leaves single spaces between words; these go too, so "a1 + 2" is stored
    // as "A1+2".
    normalised.remove(whitespace);
    m_formula = normalised;
    compile();
}

void Formula::clearProgram()
{
    m_items.clear();
    // clear() may keep the allocated memory; squeeze() gives it back.
    m_items.squeeze();
    m_itemTexts.clear();
    m_itemTexts.squeeze();
    m_constants.clear();
    m_constants.squeeze();
}

// The detail shows up in the texts for invalid syntax and unknown names; the other codes ignore
// it.
QString Formula::errorTextFor(int code, const QString &detail)
{
    switch (code) {
    case NoError:
        return QString();
    case EmptyString:
        return QStringLiteral("Empty String");
    case InvalidSyntax:
        return QStringLiteral("Invalid Syntax \"") + detail + QLatin1Char('"');
    case TooManyOperators:
        return QStringLiteral("Too many operators !");
    case Atan2Arguments:
        return QStringLiteral("ATAN2 requires two arguments");
    case PowArguments:
        return QStringLiteral("POW requires two arguments");
    case UnknownName:
        return QStringLiteral("Unknown name : \"") + detail + QLatin1Char('"');
    case TooManyConstants:
        return QStringLiteral("Too many constants in expression");
    case StrStrArguments:
        return QStringLiteral("strstr requires tow arguments");
    case FmodArguments:
        return QStringLiteral("FMOD requires two arguments");
    case OpenParenthesisExpected:
        return QStringLiteral("'(' is expected");
    case CloseParenthesisExpected:
        return QStringLiteral("')' is expected");
    case OpenBracketExpected:
        return QStringLiteral("'[' is expected");
    case CloseBracketExpected:
        return QStringLiteral("']' is expected");
    default:
        return QStringLiteral("Unknown error code %1").arg(code);
    }
}

namespace {

QRandomGenerator &randomSource()
{
    // Seeded from the system on first use, then shared, so seedRandom affects the draws of every
    // formula.
    static QRandomGenerator generator(QRandomGenerator::system()->generate());
    return generator;
}

} // namespace

void Formula::seedRandom(quint32 seed)
{
    randomSource().seed(seed);
}

double Formula::randomValue()
{
    // At least 0 and below 1.
    return randomSource().generateDouble();
}

QString Formula::stringVariable(int) const
{
    return QString();
}

double Formula::variableValue(int) const
{
    return 0.0;
}

int Formula::variableIndex(const QString &) const
{
    return -1;
}

bool Formula::isCellReference(const QString &) const
{
    // With this answer "A1" is compiled like any other name and ends as an unknown one.
    return false;
}

double Formula::cellValue(const QString &) const
{
    return 0.0;
}

bool Formula::isCellRange(const QString &) const
{
    // With this answer SUM and AVERAGE fail to compile.
    return false;
}

QList<double> Formula::rangeValues(const QString &) const
{
    return QList<double>();
}

// Called during compile for each cell or range found, after clearReferences has emptied the
// previous set.
void Formula::addReference(const QString &)
{
}

void Formula::clearReferences()
{
}

} // namespace Util
} // namespace Orvan
