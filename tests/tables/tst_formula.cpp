/*
 * Checks a formula engine from text to result. setFormula() strips blanks, raises the case and
 * compiles the text to a postfix list of int items, with literals in a constant table; evaluate()
 * then runs that list, and a failed compile evaluates to 0. The tests look at each stage: stored
 * text, items and their texts, error codes, values. Most use the plain Formula, which knows no
 * cells; those that need cells or ranges use a small subclass that overrides the lookup hooks and
 * counts the reads. Limits on constants, items, nesting and stack depth are probed from both sides
 * or from beyond.
 */
#include "tables/model/Formula.h"
#include "tests/support/TestRegistry.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <limits>

using Orvan::Util::Formula;

namespace {

// A formula over a small fixed sheet: names of the form letters+digits are cells, and
// a range is a list of cell names joined by ":" or ",". Counts the calls it receives.
class SheetFormula : public Formula
{
public:
    // Keys must be in upper case, since the formula text is raised to upper case before its names
    // are looked up here.
    QHash<QString, double> cells;
    // The counters are mutable because the engine reads cells and ranges through const hooks.
    mutable int cellReads = 0;
    mutable int rangeReads = 0;
    QStringList references;

    // The pattern is anchored at both ends, so the whole operand must be a name: "A1" passes,
    // "A1+2" and "LOG10(4)" do not.
    bool isCellReference(const QString &operand) const override
    {
        static const QRegularExpression re(QStringLiteral("\\A(?:[A-Za-z]+[0-9]+)\\z"));
        return re.match(operand).hasMatch();
    }
    // A cell that was not set reads as 0, the default of QHash::value(), and the read is still
    // counted.
    double cellValue(const QString &reference) const override
    {
        ++cellReads;
        return cells.value(reference);
    }
    // A single name such as "A1" passes as a range too, and so does a mix of separators such as
    // "A1,B2:C3". "1+2" fails, which undefinedRangeArgumentFailsTheCompile() builds on.
    bool isCellRange(const QString &text) const override
    {
        static const QRegularExpression re(QStringLiteral("\\A(?:[A-Za-z]+[0-9]+[,:]?)+\\z"));
        return re.match(text).hasMatch();
    }
    // ":" spans nothing here: "A1:A3" yields the values of A1 and A3 but not A2. Cells that were
    // not set are left out instead of counting as 0, so they do not lower an average. The values
    // come straight from the hash, so cellReads stays as it was.
    QList<double> rangeValues(const QString &range) const override
    {
        ++rangeReads;
        QList<double> values;
        const QStringList names = range.split(QRegularExpression(QStringLiteral("[,:]")));
        for (const QString &name : names) {
            if (cells.contains(name))
                values.append(cells.value(name));
        }
        return values;
    }
    // Repeats are dropped here, so the list shows which references were reported and in what
    // order, but not how often.
    void addReference(const QString &text) override
    {
        if (!references.contains(text))
            references.append(text);
    }
    void clearReferences() override { references.clear(); }
};

// Joins count copies of operand, with op between them: 3 copies of "A1" with "+" give "A1+A1+A1",
// which is 3 operands and 2 operators. An empty op simply repeats the text, as the deep nesting
// rows need.
QString chain(const QString &operand, const QString &op, int count)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts.append(operand);
    return parts.join(op);
}

} // namespace

class tst_Formula : public QObject
{
    Q_OBJECT

private slots:
    void evaluates_data();
    void evaluates();
    void compileErrors_data();
    void compileErrors();
    void programShapes_data();
    void programShapes();
    void normalisesText_data();
    void normalisesText();
    void literalsCarrySinglePrecision();
    void constantTableIsCappedAndShared();
    void longProgramsStopAtTheItemLimit();
    void deepNestingIsRefusedQuickly_data();
    void deepNestingIsRefusedQuickly();
    void stringComparisonsUseStrings();
    void readsCellsAndRangesOnEveryRun();
    void collectsReferencesOncePerCompile();
    void undefinedRangeArgumentFailsTheCompile();
    void malformedProgramsNeverReadPastTheStacks_data();
    void malformedProgramsNeverReadPastTheStacks();
    void randomIsRepeatableWhenSeeded();
    void clearProgramKeepsTextAndError();
    void itemTexts_data();
    void itemTexts();
    void unknownErrorCodeIsNamed();
};

// Expected values go through QCOMPARE, which allows a small relative difference between doubles.
// Where 0.0 is expected that allowance shrinks to nothing, so those rows demand an exact zero. Two
// NaNs count as equal there, which == would deny.
void tst_Formula::evaluates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    const double e = std::exp(1.0);
    const double pi = 3.141592653589793;

    // Precedence and grouping.
    QTest::newRow("times before plus") << "1+2*3" << 7.0;
    // (2^3)^2 = 64; grouping from the right would give 2^9 = 512.
    QTest::newRow("power groups left") << "2^3^2" << 64.0;
    QTest::newRow("division groups left") << "8/4/2" << 1.0;
    // 4*2 is worked out first, so this is 7%8 = 7 and not 3*2 = 6.
    QTest::newRow("modulo looser than times") << "7%4*2" << 7.0;
    QTest::newRow("negation looser than power") << "-2^2" << -4.0;
    QTest::newRow("negative factor") << "2*-3" << -6.0;
    QTest::newRow("negative exponent") << "2^-1" << 0.5;
    QTest::newRow("subtraction groups left") << "10-4-3" << 3.0;
    QTest::newRow("negation then minus") << "-2-3" << -5.0;
    QTest::newRow("brackets") << "(1+2)*3" << 9.0;
    // 1<(2<3) is 1<1, hence 0. Grouping from the left would give (1<2)<3, which is 1<3, hence 1.
    QTest::newRow("comparison groups right") << "1<2<3" << 0.0;
    // The expected value passes through float because literals are stored in single precision, so
    // 1E-3 is slightly off and the product is not exactly 1.
    QTest::newRow("exponent literal") << "1E-3*1000" << double(float(1e-3)) * 1000;
    QTest::newRow("exponent with dot") << "2.E+1" << 20.0;
    QTest::newRow("hex literal") << "0x1F" << 31.0;
    QTest::newRow("leading plus literal") << "+4" << 4.0;

    // Arithmetic edge values.
    QTest::newRow("1/0") << "1/0" << 0.0;
    QTest::newRow("0/0") << "0/0" << 0.0;
    QTest::newRow("5%3") << "5%3" << 2.0;
    QTest::newRow("-5%3") << "-5%3" << -2.0;
    // Both operands lose their fractions first: 5%3 = 2. In the same way 0.5 becomes 0 two rows
    // down, which makes it a remainder by zero with the result 0.
    QTest::newRow("truncating %") << "5.9%3.9" << 2.0;
    QTest::newRow("% by zero") << "5%0" << 0.0;
    QTest::newRow("% by fraction truncating to zero") << "5%0.5" << 0.0;
    // In C++ the int remainder of -2147483648 and -1 overflows, so the engine must answer 0
    // without performing it. The value is built by subtraction in brackets because a leading minus
    // would compile differently; see the last "%" row in compileErrors_data().
    QTest::newRow("smallest int % -1") << "(0-2147483648)%(0-1)" << 0.0;

    // Functions.
    QTest::newRow("SQRT of negative") << "SQRT(-4)" << 2.0;
    QTest::newRow("LOG(0)") << "LOG(0)" << 0.0;
    QTest::newRow("LOG(-1)") << "LOG(-1)" << 0.0;
    QTest::newRow("LOG(e)") << "LOG(EXP(1))" << 1.0;
    QTest::newRow("LOG10(1000)") << "LOG10(1000)" << 3.0;
    QTest::newRow("LOG10(0)") << "LOG10(0)" << 0.0;
    // The exponent is capped at 70, hence exp(70) for an argument of 100. At the low end -100
    // gives a plain 0, not the tiny true value.
    QTest::newRow("EXP(100)") << "EXP(100)" << std::exp(70.0);
    QTest::newRow("EXP(-100)") << "EXP(-100)" << 0.0;
    QTest::newRow("EXP(1)") << "EXP(1)" << e;
    // Arguments outside the domain of an inverse function give 0 instead of NaN; ACOSH below 1 and
    // ATANH at 1 follow the same rule further down.
    QTest::newRow("ACOS(2)") << "ACOS(2)" << 0.0;
    QTest::newRow("ASIN(-1.5)") << "ASIN(-1.5)" << 0.0;
    QTest::newRow("ACOS(1)") << "ACOS(1)" << 0.0;
    QTest::newRow("ASIN(1)") << "ASIN(1)" << pi / 2;
    QTest::newRow("ATAN(1)") << "ATAN(1)" << pi / 4;
    QTest::newRow("ATAN2(1,0)") << "ATAN2(1,0)" << pi / 2;
    QTest::newRow("ATAN2 quadrant") << "ATAN2(-1,-1)" << std::atan2(-1.0, -1.0);
    QTest::newRow("COS(0)") << "COS(0)" << 1.0;
    QTest::newRow("SIN(PI/2)") << "SIN(PI/2)" << 1.0;
    QTest::newRow("TAN(0)") << "TAN(0)" << 0.0;
    QTest::newRow("COSH(0)") << "COSH(0)" << 1.0;
    QTest::newRow("SINH(1)") << "SINH(1)" << std::sinh(1.0);
    QTest::newRow("TANH(1)") << "TANH(1)" << std::tanh(1.0);
    QTest::newRow("ACOSH(2)") << "ACOSH(2)" << std::acosh(2.0);
    QTest::newRow("ASINH(1)") << "ASINH(1)" << std::asinh(1.0);
    QTest::newRow("ATANH(0.5)") << "ATANH(0.5)" << std::atanh(double(0.5f));
    QTest::newRow("ACOSH below 1") << "ACOSH(0.5)" << 0.0;
    QTest::newRow("ATANH at 1") << "ATANH(1)" << 0.0;
    QTest::newRow("SQ") << "SQ(3)" << 9.0;
    QTest::newRow("POW") << "POW(2,10)" << 1024.0;
    QTest::newRow("POW of a function") << "POW(SQ(2),2)" << 16.0;
    QTest::newRow("FMOD") << "FMOD(7.5,2)" << 1.5;
    QTest::newRow("FMOD negative") << "FMOD(-7.5,2)" << -1.5;
    QTest::newRow("ABS") << "ABS(-3)" << 3.0;
    // Zero counts as positive, for SIGN as well as for STEP.
    QTest::newRow("SIGN(0)") << "SIGN(0)" << 1.0;
    QTest::newRow("SIGN(-0.1)") << "SIGN(-0.1)" << -1.0;
    QTest::newRow("STEP(0)") << "STEP(0)" << 1.0;
    QTest::newRow("STEP(-0.1)") << "STEP(-0.1)" << 0.0;
    // INT cuts towards zero, so -2.7 becomes -2 where rounding down would give -3. Values outside
    // the 32-bit range stop at its ends, as the three rows with exponents show.
    QTest::newRow("INT(-2.7)") << "INT(-2.7)" << -2.0;
    QTest::newRow("INT(2.7)") << "INT(2.7)" << 2.0;
    QTest::newRow("INT beyond 32 bits") << "INT(1E10)" << 2147483647.0;
    QTest::newRow("INT(1E20)") << "INT(1E20)" << 2147483647.0;
    QTest::newRow("INT(-1E20)") << "INT(-1E20)" << -2147483648.0;
    QTest::newRow("PI") << "PI" << pi;

    // Logic and bits.
    QTest::newRow("3&5") << "3&5" << 1.0;
    QTest::newRow("3|5") << "3|5" << 7.0;
    // The fraction is cut before the bits are combined: 2&3 = 2.
    QTest::newRow("2.9&3") << "2.9&3" << 2.0;
    QTest::newRow("1&&0") << "1&&0" << 0.0;
    QTest::newRow("0||2") << "0||2" << 1.0;
    QTest::newRow("!3") << "!3" << 0.0;
    QTest::newRow("!0") << "!0" << 1.0;
    QTest::newRow("==") << "2==2" << 1.0;
    QTest::newRow("!=") << "2!=2" << 0.0;
    QTest::newRow("<=") << "2<=2" << 1.0;
    QTest::newRow("=<") << "3=<2" << 0.0;
    QTest::newRow(">=") << "2>=3" << 0.0;
    QTest::newRow("=>") << "3=>3" << 1.0;
    QTest::newRow(">") << "3>2" << 1.0;
    // (1|2)&&0 is 3&&0, hence 0. Taking && first would give 1|0 = 1.
    QTest::newRow("bits before logic") << "1|2&&0" << 0.0;
    QTest::newRow("logic with comparisons") << "1<2&&3>2" << 1.0;
    QTest::newRow("arithmetic before comparison") << "1+1==2" << 1.0;
    QTest::newRow("pair is not taken as <") << "1<=2<3" << 1.0;

    // Not-a-number and infinities pass through; comparisons follow IEEE rules.
    const double inf = std::numeric_limits<double>::infinity();
    // A negative base with a fractional exponent has no real result, so the power yields NaN. That
    // gives the rows below a NaN without needing a literal for it.
    const QString nan = QStringLiteral("POW(-1,0.5)");
    QTest::newRow("NaN result") << nan << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("NaN == NaN") << nan + "==" + nan << 0.0;
    QTest::newRow("NaN != NaN") << nan + "!=" + nan << 1.0;
    QTest::newRow("NaN < 1") << nan + "<1" << 0.0;
    QTest::newRow("NaN >= 1") << nan + ">=1" << 0.0;
    QTest::newRow("NaN counts as true for &&") << nan + "&&1" << 1.0;
    QTest::newRow("NaN counts as true for ||") << "0||" + nan << 1.0;
    QTest::newRow("NaN counts as true for !") << "!" + nan << 0.0;
    // EXP(70)^20 is e^1400, about 1E608 and beyond a double, so it becomes infinity; infinity
    // times 0 is NaN.
    QTest::newRow("infinity times zero") << "EXP(70)^20*0" << std::numeric_limits<double>::quiet_NaN();

    // Literals beyond single precision read as the conversion gives them.
    QTest::newRow("literal too large for a float") << "1E50" << inf;
    QTest::newRow("literal too large for a double") << "1E400" << inf;
    QTest::newRow("literal too small for a float") << "1E-50" << 0.0;
    QTest::newRow("literal too small for a double") << "1E-400" << 0.0;
    // 1E-40 is below the smallest normal float but still held as a subnormal with fewer digits.
    // The expected value repeats the float conversion so that it carries the same loss.
    QTest::newRow("subnormal literal") << "1E-40*1E30" << double(1e-40f) * double(1e30f);
}

void tst_Formula::evaluates()
{
    QFETCH(QString, text);
    QFETCH(double, expected);

    Formula f;
    f.setFormula(text);
    // The text is compared before the code so that a row that fails to compile reports the
    // engine's own message.
    QCOMPARE(f.errorText(), QString());
    QCOMPARE(f.errorCode(), 0);
    QCOMPARE(f.evaluate(), expected);
    // The program is evaluated again without change.
    QCOMPARE(f.evaluate(), expected);
}

void tst_Formula::compileErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty") << "" << 4 << "Empty String";
    QTest::newRow("blank") << "   " << 4 << "Empty String";
    // The brackets are taken off first, and what remains is the empty text.
    QTest::newRow("empty brackets") << "()" << 4 << "Empty String";
    QTest::newRow("open bracket") << "(1" << 41 << "')' is expected";
    QTest::newRow("close bracket") << "1)" << 40 << "'(' is expected";
    QTest::newRow("open square") << "[1" << 43 << "']' is expected";
    QTest::newRow("close square") << "1]" << 42 << "'[' is expected";
    QTest::newRow("trailing plus") << "1+" << 5 << "Invalid Syntax \"+\"";
    QTest::newRow("leading times") << "*2" << 5 << "Invalid Syntax \"*\"";
    // Messages name an operator by one fixed spelling, not as typed: "^" is reported as "**", "=<"
    // as "<=" and ">=" as "=>".
    QTest::newRow("leading power") << "^2" << 5 << "Invalid Syntax \"**\"";
    QTest::newRow("leading =<") << "=<2" << 5 << "Invalid Syntax \"<=\"";
    QTest::newRow("trailing >=") << "1>=" << 5 << "Invalid Syntax \"=>\"";
    QTest::newRow("lone minus") << "-" << 5 << "Invalid Syntax \"-\"";
    // A lone "=" is no operator, so the whole text is taken for one name. The same happens to
    // malformed numbers such as "1.2.3".
    QTest::newRow("single equals") << "1=2" << 26 << "Unknown name : \"1=2\"";
    QTest::newRow("unknown name") << "X+1" << 26 << "Unknown name : \"X\"";
    QTest::newRow("first error stays") << "X+Y" << 26 << "Unknown name : \"X\"";
    QTest::newRow("double exponent") << "1E5E5" << 26 << "Unknown name : \"1E5E5\"";
    QTest::newRow("lone dot") << "." << 26 << "Unknown name : \".\"";
    // Without digits before it, E starts no number, so the "+" is an operator that lacks its right
    // operand.
    QTest::newRow("lone E+") << "E+" << 5 << "Invalid Syntax \"+\"";
    QTest::newRow("mantissa without exponent digits") << "2E" << 26 << "Unknown name : \"2E\"";
    QTest::newRow("second dot") << "1.2.3" << 26 << "Unknown name : \"1.2.3\"";
    QTest::newRow("letters after a number") << "1.5X" << 26 << "Unknown name : \"1.5X\"";
    QTest::newRow("bad hex digit") << "0x1G" << 26 << "Unknown name : \"0X1G\"";
    QTest::newRow("hex beyond 32 bits") << "0x100000000" << 26 << "Unknown name : \"0X100000000\"";
    QTest::newRow("POW one argument") << "POW(2)" << 22 << "POW requires two arguments";
    QTest::newRow("POW three arguments") << "POW(2,3,4)" << 22 << "POW requires two arguments";
    // ATAN2(1,2) is valid by itself, and POW(SQ(2),2) compiles, so it is the comma inside the
    // inner call that gets this refused.
    QTest::newRow("POW with nested comma") << "POW(ATAN2(1,2),2)" << 22 << "POW requires two arguments";
    QTest::newRow("ATAN2 one argument") << "ATAN2(1)" << 21 << "ATAN2 requires two arguments";
    QTest::newRow("STRSTR one argument") << "STRSTR(\"A\")" << 28 << "strstr requires tow arguments";
    QTest::newRow("FMOD one argument") << "FMOD(1)" << 29 << "FMOD requires two arguments";
    QTest::newRow("<> is no operator") << "1<>2" << 5 << "Invalid Syntax \">\"";
    // The second "-" is read as a subtraction, which leaves "%" without its right operand:
    // the text never reaches a remainder.
    QTest::newRow("smallest int literal % -1") << "-2147483648%-1" << 5 << "Invalid Syntax \"%\"";

    // One literal more than the constant table holds, every one of them a new value.
    QStringList distinct;
    for (int i = 1; i <= Formula::MaxConstants + 1; ++i)
        distinct.append(QString::number(i));
    QTest::newRow("101 distinct literals") << distinct.join(QLatin1Char('+')) << 27
                                           << "Too many constants in expression";
}

void tst_Formula::compileErrors()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QString, message);

    Formula f;
    f.setFormula(text);
    QCOMPARE(f.errorCode(), code);
    QCOMPARE(f.errorText(), message);
    // compile() works from the stored text, so a second run must fail with the same code.
    QVERIFY(!f.compile());
    QCOMPARE(f.errorCode(), code);
    // A failed program never produces a value of its own.
    QCOMPARE(f.evaluate(), 0.0);
}

// Items are in the order they run, operands before their operator. Codes from ConstantBase upwards
// are positions in the constant table: in 1+2*3 the three literals take c0 to c0 + 2, then item 3
// multiplies and item 1 adds.
void tst_Formula::programShapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("items");

    const int c0 = Formula::ConstantBase;
    QTest::newRow("postfix order") << "1+2*3" << QList<int>{c0, c0 + 1, c0 + 2, 3, 1};
    // An exponent of exactly 2 becomes a squaring item and uses no constant. The next row makes
    // sure that "^22" is not taken for "^2".
    QTest::newRow("square of a cell") << "A1^2" << QList<int>{83, 21};
    QTest::newRow("power of a cell") << "A1^22" << QList<int>{83, c0, 20};
    QTest::newRow("unwrapped brackets") << "((1))" << QList<int>{c0};
    // Negation has no item of its own: item 0 puts -1 on the stack and item 3 multiplies.
    QTest::newRow("negation") << "-A1" << QList<int>{83, 0, 3};
    QTest::newRow("not") << "!A1" << QList<int>{83, 68};
    QTest::newRow("one-argument function") << "COS(A1)" << QList<int>{83, 10};
    // This row and the next three hold names that begin with a shorter function name, so matching
    // the shorter one first would misread them.
    QTest::newRow("ATAN2 is not ATAN") << "ATAN2(1,2)" << QList<int>{c0, c0 + 1, 16};
    QTest::newRow("SQRT is not SQ") << "SQRT(4)" << QList<int>{c0, 22};
    QTest::newRow("LOG10 is not LOG") << "LOG10(4)" << QList<int>{c0, 32};
    QTest::newRow("ACOSH is not ACOS") << "ACOSH(4)" << QList<int>{c0, 73};
    QTest::newRow("random ignores its tail") << "RNDM(123)" << QList<int>{50};
    QTest::newRow("PI") << "PI" << QList<int>{40};
    // Every string literal here has the same code, also "A" and "B" in the next row; the text
    // itself is reached through itemText().
    QTest::newRow("string equality") << "\"ab c\"==\"ABC\"" << QList<int>{80000, 80000, 76};
    QTest::newRow("string inequality") << "\"A\"!=\"B\"" << QList<int>{80000, 80000, 77};
    // The range stays one item and is not split into cells; its values are fetched at evaluation.
    QTest::newRow("sum of a range") << "SUM(A1:B2)" << QList<int>{81};
    QTest::newRow("equal literals share a constant") << "2+2" << QList<int>{c0, c0, 1};
}

void tst_Formula::programShapes()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, items);

    // The rows with A1 and A1:B2 need a formula that knows cells, which the plain Formula does
    // not.
    SheetFormula f;
    f.setFormula(text);
    QCOMPARE(f.errorText(), QString());
    QList<int> actual;
    for (int i = 0; i < f.itemCount(); ++i)
        actual.append(f.item(i));
    QCOMPARE(actual, items);
}

// Blanks go and letters are raised, but operator spellings stay as typed: "**" is stored unchanged
// although it compiles like "^".
void tst_Formula::normalisesText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("value");

    QTest::newRow("blanks and case") << "sin (0.5)" << "SIN(0.5)" << std::sin(double(0.5f));
    QTest::newRow("range blanks") << "sum(a1 : a3)" << "SUM(A1:A3)" << 0.0;
    QTest::newRow("double star") << "2**3" << "2**3" << 8.0;
    QTest::newRow("double minus") << "1--2" << "1--2" << 3.0;
    QTest::newRow("plus minus") << "1+-2" << "1+-2" << -1.0;
    QTest::newRow("minus plus") << "1-+2" << "1-+2" << -1.0;
    // Each further minus flips the sign: 1-(-(-2)) = 1-2 = -1.
    QTest::newRow("sign runs") << "1---2" << "1---2" << -1.0;
    QTest::newRow("tabs and line breaks") << "1\t+\n2" << "1+2" << 3.0;
}

void tst_Formula::normalisesText()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QFETCH(double, value);

    SheetFormula f;
    f.setFormula(text);
    QCOMPARE(f.formula(), stored);
    QCOMPARE(f.errorCode(), 0);
    QCOMPARE(f.evaluate(), value);
}

void tst_Formula::literalsCarrySinglePrecision()
{
    Formula f;
    f.setFormula(QStringLiteral("0.1*10"));
    // 0.1 as a float is about 0.10000000149, and times 10 that error stays visible. itemText()
    // still returns the literal as typed, not the rounded value.
    QCOMPARE(f.evaluate(), 1.0000000149011612);
    QCOMPARE(f.constant(0), double(0.1f));
    QCOMPARE(f.itemText(0), QStringLiteral("0.1"));
}

void tst_Formula::constantTableIsCappedAndShared()
{
    QStringList literals;
    for (int i = 1; i <= Formula::MaxConstants; ++i)
        literals.append(QString::number(i));

    Formula f;
    f.setFormula(literals.join(QLatin1Char('+')));
    QCOMPARE(f.errorCode(), 0);
    QCOMPARE(f.constantCount(), 100);
    // The sum of 1 to 100 is 100*101/2 = 5050, which shows that the last slot of the table is
    // usable.
    QCOMPARE(f.evaluate(), 5050.0);

    // Once the table is full, even a repeated value is refused.
    f.setFormula(literals.join(QLatin1Char('+')) + QStringLiteral("+1"));
    QCOMPARE(f.errorCode(), 27);
    QCOMPARE(f.errorText(), QStringLiteral("Too many constants in expression"));
}

void tst_Formula::longProgramsStopAtTheItemLimit()
{
    SheetFormula f;
    // 500 cells and 499 operators: 999 items fit.
    f.setFormula(chain(QStringLiteral("A1"), QStringLiteral("+"), 500));
    QCOMPARE(f.errorCode(), 0);
    QCOMPARE(f.itemCount(), 999);

    // 501 cells and 500 operators make 1001 items. The program stops at MaxItems, and the part
    // that was compiled must not be run.
    f.setFormula(chain(QStringLiteral("A1"), QStringLiteral("+"), 501));
    QCOMPARE(f.errorCode(), 6);
    QCOMPARE(f.errorText(), QStringLiteral("Too many operators !"));
    QCOMPARE(f.itemCount(), Formula::MaxItems);
    QCOMPARE(f.evaluate(), 0.0);
}

void tst_Formula::deepNestingIsRefusedQuickly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");

    const int deep = 20000;
    // 900 levels still compile, so the nesting limit lies above that.
    QTest::newRow("brackets within the limit") << QString(900, QLatin1Char('(')) + QStringLiteral("1") + QString(900, QLatin1Char(')')) << 0;
    QTest::newRow("deep brackets") << QString(deep, QLatin1Char('(')) + QStringLiteral("1") + QString(deep, QLatin1Char(')')) << 6;
    QTest::newRow("deep negations") << chain(QStringLiteral("-("), QString(), deep) + QStringLiteral("1") + QString(deep, QLatin1Char(')')) << 6;
    QTest::newRow("deep functions") << chain(QStringLiteral("ABS("), QString(), deep) + QStringLiteral("1") + QString(deep, QLatin1Char(')')) << 6;
    QTest::newRow("deep nots") << QString(deep, QLatin1Char('!')) + QStringLiteral("1") << 6;
    // The nesting error replaces the unknown name X that came before it, an exception to the rule
    // in compileErrors_data() that the first error stays.
    QTest::newRow("deep brackets after an error") << QStringLiteral("X+") + QString(deep, QLatin1Char('(')) + QStringLiteral("1") + QString(deep, QLatin1Char(')')) << 6;
}

void tst_Formula::deepNestingIsRefusedQuickly()
{
    QFETCH(QString, text);
    QFETCH(int, code);

    Formula f;
    f.setFormula(text);
    QCOMPARE(f.errorCode(), code);
    if (code == 0)
        QCOMPARE(f.evaluate(), 1.0);
}

void tst_Formula::stringComparisonsUseStrings()
{
    Formula f;
    // Blanks and case go before compiling, so these two literals are equal.
    f.setFormula(QStringLiteral("\"ab c\"==\"ABC\""));
    QCOMPARE(f.itemText(0), QStringLiteral("ABC"));
    QCOMPARE(f.evaluate(), 1.0);

    f.setFormula(QStringLiteral("\"A\"!=\"B\""));
    QCOMPARE(f.evaluate(), 1.0);

    // STRSTR gives 1 when the first string contains the second, so swapping the arguments changes
    // the result.
    f.setFormula(QStringLiteral("STRSTR(\"HELLO\",\"ELL\")"));
    QCOMPARE(f.errorCode(), 0);
    QCOMPARE(f.evaluate(), 1.0);
    f.setFormula(QStringLiteral("STRSTR(\"ELL\",\"HELLO\")"));
    QCOMPARE(f.evaluate(), 0.0);

    // A string result inside arithmetic.
    f.setFormula(QStringLiteral("(\"A\"==\"A\")+1"));
    QCOMPARE(f.evaluate(), 2.0);
}

void tst_Formula::readsCellsAndRangesOnEveryRun()
{
    SheetFormula f;
    f.cells.insert(QStringLiteral("A1"), 1);
    f.cells.insert(QStringLiteral("A2"), 2);
    f.cells.insert(QStringLiteral("A3"), 6);

    // The average is (1+2+6)/3 = 3. A1*0 leaves the value alone but adds one single-cell read, so
    // both counters can be checked, and the counts of 1 show that compiling reads no values.
    f.setFormula(QStringLiteral("average(A1:A2:A3)+A1*0"));
    QCOMPARE(f.errorCode(), 0);
    QCOMPARE(f.evaluate(), 3.0);
    QCOMPARE(f.rangeReads, 1);
    QCOMPARE(f.cellReads, 1);

    // With A3 at 9 the average is 12/3 = 4. No compile happens in between, so the new value can
    // come only from a fresh read.
    f.cells.insert(QStringLiteral("A3"), 9);
    QCOMPARE(f.evaluate(), 4.0);
    QCOMPARE(f.rangeReads, 2);
    QCOMPARE(f.cellReads, 2);

    f.setFormula(QStringLiteral("SUM(A1,A3)"));
    QCOMPARE(f.evaluate(), 10.0);

    // No values at all: both give 0.
    f.setFormula(QStringLiteral("SUM(B1:B9)"));
    QCOMPARE(f.evaluate(), 0.0);
    // With an empty list the average must not divide by the count of 0.
    f.setFormula(QStringLiteral("AVERAGE(B1:B9)"));
    QCOMPARE(f.evaluate(), 0.0);
}

void tst_Formula::collectsReferencesOncePerCompile()
{
    SheetFormula f;
    f.setFormula(QStringLiteral("a1+SUM(b1:b3)+A1"));
    // References are reported in their stored upper-case form, so "a1" and "A1" are one entry, and
    // they come in text order.
    QCOMPARE(f.references, (QStringList{QStringLiteral("A1"), QStringLiteral("B1:B3")}));
    // Compiling again starts a fresh list.
    QVERIFY(f.compile());
    QCOMPARE(f.references, (QStringList{QStringLiteral("A1"), QStringLiteral("B1:B3")}));
    f.setFormula(QStringLiteral("1+2"));
    QVERIFY(f.references.isEmpty());
}

void tst_Formula::undefinedRangeArgumentFailsTheCompile()
{
    // Without a range, SUM would leave a hole in the program; it is refused instead.
    SheetFormula f;
    f.setFormula(QStringLiteral("SUM(1+2)"));
    QCOMPARE(f.errorCode(), 26);
    QCOMPARE(f.errorText(), QStringLiteral("Unknown name : \"SUM(1+2)\""));

    // The base engine knows no ranges at all.
    Formula plain;
    plain.setFormula(QStringLiteral("SUM(A1:A2)"));
    QCOMPARE(plain.errorCode(), 26);
}

// These texts mix up value kinds, overfill a stack or fail to compile. Apart from the row that
// still fits the stack, each must end in 0.
void tst_Formula::malformedProgramsNeverReadPastTheStacks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("string against number") << "\"A\"==1" << 0.0;
    QTest::newRow("number against string") << "1==\"A\"" << 0.0;
    QTest::newRow("bare string") << "\"A\"" << 0.0;
    QTest::newRow("STRSTR with numbers") << "STRSTR(1,2)" << 0.0;
    QTest::newRow("deep but within the value stack") << chain(QStringLiteral("1"), QStringLiteral("||"), 150) << 1.0;
    // All operands are 1, so the true result would be 1; the 0 shows that the run was given up.
    // 250 operands and 249 operators stay below the item limit, and the equal literals share one
    // constant, so it is the stack depth that stops it.
    QTest::newRow("deeper than the value stack") << chain(QStringLiteral("1"), QStringLiteral("||"), 250) << 0.0;
    // Eleven rounds of wrapping put 12 strings in the text. Each comparison waits for the bracket
    // on its right, so all 12 are stacked before the first comparison runs.
    QString nested = QStringLiteral("\"Z\"");
    for (int i = 0; i < 11; ++i)
        nested = QStringLiteral("\"A\"==(") + nested + QLatin1Char(')');
    QTest::newRow("more strings than the string stack") << nested << 0.0;
    QTest::newRow("failed compile with a partial program") << "COS(1+)" << 0.0;
}

void tst_Formula::malformedProgramsNeverReadPastTheStacks()
{
    QFETCH(QString, text);
    QFETCH(double, expected);

    Formula f;
    f.setFormula(text);
    QCOMPARE(f.evaluate(), expected);
}

void tst_Formula::randomIsRepeatableWhenSeeded()
{
    Formula f;
    f.setFormula(QStringLiteral("RNDM"));
    QCOMPARE(f.errorCode(), 0);

    // The seed is set on the class, not on one formula. Each evaluation takes the next number of
    // the sequence, so seeding again with 42 must repeat both values in the same order.
    Formula::seedRandom(42);
    const double first = f.evaluate();
    const double second = f.evaluate();
    Formula::seedRandom(42);
    QCOMPARE(f.evaluate(), first);
    QCOMPARE(f.evaluate(), second);
    QVERIFY(first >= 0.0 && first < 1.0);
    QVERIFY(first != second);
}

// clearProgram() drops the items but leaves the text and the error code. That is why compile() can
// rebuild the program afterwards without a new setFormula(), while evaluate() gives 0 in between.
void tst_Formula::clearProgramKeepsTextAndError()
{
    Formula f;
    f.setFormula(QStringLiteral("X"));
    f.clearProgram();
    QCOMPARE(f.itemCount(), 0);
    QCOMPARE(f.formula(), QStringLiteral("X"));
    QCOMPARE(f.errorCode(), 26);

    f.setFormula(QStringLiteral("2"));
    f.clearProgram();
    QCOMPARE(f.evaluate(), 0.0);
    QVERIFY(f.compile());
    QCOMPARE(f.evaluate(), 2.0);
}

void tst_Formula::itemTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("texts");

    // The multiplication that stands for a negation prints as "-", after the "-1" it works with,
    // so these texts follow the items and not the typed formula.
    QTest::newRow("operators and negation") << "-A1+2" << QStringList{"A1", "-1", "-", "2", "+"};
    QTest::newRow("both spellings of >=") << "1>=2" << QStringList{"1", "2", "=>"};
    QTest::newRow("function names in lower case") << "LOG10(SQRT(4))" << QStringList{"4", "sqrt", "log10"};
    // The empty text is still an entry: the list has one text per item, so positions match item
    // numbers.
    QTest::newRow("two-argument functions have none") << "ATAN2(1,2)" << QStringList{"1", "2", ""};
    QTest::newRow("power keeps its operator") << "2^3" << QStringList{"2", "3", "^"};
    QTest::newRow("POW has none") << "POW(2,3)" << QStringList{"2", "3", ""};
    QTest::newRow("square") << "3^2" << QStringList{"3", "sq"};
    QTest::newRow("PI") << "PI" << QStringList{"P"};
    QTest::newRow("literal as written") << "2.50E+0" << QStringList{"2.50E+0"};
    QTest::newRow("range text") << "AVERAGE(A1,B2:C3)" << QStringList{"A1,B2:C3"};
    QTest::newRow("string literal without quotes") << "\"X\"!=\"Y\"" << QStringList{"X", "Y", "!="};
}

void tst_Formula::itemTexts()
{
    QFETCH(QString, text);
    QFETCH(QStringList, texts);

    SheetFormula f;
    f.setFormula(text);
    QCOMPARE(f.errorCode(), 0);
    QStringList actual;
    for (int i = 0; i < f.itemCount(); ++i)
        actual.append(f.itemText(i));
    QCOMPARE(actual, texts);
}

void tst_Formula::unknownErrorCodeIsNamed()
{
    QCOMPARE(Formula::errorTextFor(99, QStringLiteral("x")), QStringLiteral("Unknown error code 99"));
    // Code 0 means no error and has an empty text, which other tests use to check for success.
    QCOMPARE(Formula::errorTextFor(0, QString()), QString());
}

// The moc output is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
TW_TEST_GUILESS_MAIN(tst_Formula)
#include "tst_formula.moc"
