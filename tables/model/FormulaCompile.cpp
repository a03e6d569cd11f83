/*
 * Turns the normalised formula text into a postfix program by splitting it recursively. compile()
 * resets the state, rewrites doubled operators and hands the text to compileExpression, which
 * takes off outer parentheses, splits at the loosest top-level operator, compiles both sides and
 * then appends the operator's item. Text without such an operator goes to compileOperand, which
 * tries cell references, "!", functions, PI, string literals and numbers, and may recurse for
 * arguments. Errors are collected through fail(); once one is set, further expressions are not
 * compiled.
 */
#include "tables/model/Formula.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Orvan {
namespace Util {

namespace {

// Binary operators, loosest first. The first one found at the top level splits the text.
// Splitting at the leftmost occurrence groups a chain to the right, at the rightmost to the left.
enum OperatorIndex {
    // The values index both operatorDefs and the array of found operators, so a new operator needs
    // its table row at the same position. Every operator has a level of its own: "7%2*3" splits at
    // "%" and means 7%(2*3).
    OpOr, OpAnd, OpBitOr, OpBitAnd, OpLess, OpGreater, OpLessEqual, OpGreaterEqual,
    OpEqual, OpNotEqual, OpPlus, OpMinus, OpModulo, OpTimes, OpDivide, OpPower,
    OperatorCount
};

struct OperatorDef
{
    // "8/4/2" splits at the last "/" into "8/4" and "2", which gives 1; a split at the first one
    // would give 8/(4/2) = 4.
    bool rightmost;
    int item;
    // Stored beside the item in the program, while errorDetail is what a syntax error quotes. They
    // differ for the power operator, whose "**" has become "^" by then.
    const char *itemText;
    const char *errorDetail;
};

// The rows must stand in the order of OperatorIndex.
const OperatorDef operatorDefs[OperatorCount] = {
    {false, Formula::LogicalOr, "||", "||"},
    {false, Formula::LogicalAnd, "&&", "&&"},
    {false, Formula::BitOr, "|", "|"},
    {false, Formula::BitAnd, "&", "&"},
    {false, Formula::Less, "<", "<"},
    {false, Formula::Greater, ">", ">"},
    {false, Formula::LessOrEqual, "<=", "<="},
    {false, Formula::GreaterOrEqual, "=>", "=>"},
    {false, Formula::Equal, "==", "=="},
    {false, Formula::NotEqual, "!=", "!="},
    {true, Formula::Add, "+", "+"},
    {true, Formula::Subtract, "-", "-"},
    {false, Formula::Modulo, "%", "%"},
    {false, Formula::Multiply, "*", "*"},
    {true, Formula::Divide, "/", "/"},
    {true, Formula::Power, "^", "**"},
};

struct FoundOperator
{
    // Stays -1 when the operator does not occur at the top level.
    int position = -1;
    int length = 0;
};

// Decides how compileFunction reads the text after the prefix.
enum class FunctionKind { OneArgument, Random, Range, TwoArguments };

struct FunctionDef
{
    const char *prefix;
    int item;
    const char *itemText;
    FunctionKind kind;
    // Used for two-argument functions, when the number of commas is wrong.
    int argumentError;
};

// Compared in this order; the "(" is part of the compared text, so "ATAN(" never takes "ATAN2(".
const FunctionDef functionDefs[] = {
    {"COS(", Formula::Cos, "cos", FunctionKind::OneArgument, 0},
    {"SIN(", Formula::Sin, "sin", FunctionKind::OneArgument, 0},
    {"TAN(", Formula::Tan, "tan", FunctionKind::OneArgument, 0},
    {"ACOS(", Formula::Acos, "acos", FunctionKind::OneArgument, 0},
    {"ASIN(", Formula::Asin, "asin", FunctionKind::OneArgument, 0},
    {"ATAN(", Formula::Atan, "atan", FunctionKind::OneArgument, 0},
    {"COSH(", Formula::Cosh, "cosh", FunctionKind::OneArgument, 0},
    {"SINH(", Formula::Sinh, "sinh", FunctionKind::OneArgument, 0},
    {"TANH(", Formula::Tanh, "tanh", FunctionKind::OneArgument, 0},
    {"ACOSH(", Formula::Acosh, "acosh", FunctionKind::OneArgument, 0},
    {"ASINH(", Formula::Asinh, "asinh", FunctionKind::OneArgument, 0},
    {"ATANH(", Formula::Atanh, "atanh", FunctionKind::OneArgument, 0},
    {"SQ(", Formula::Square, "sq", FunctionKind::OneArgument, 0},
    {"LOG(", Formula::Log, "log", FunctionKind::OneArgument, 0},
    {"LOG10(", Formula::Log10, "log10", FunctionKind::OneArgument, 0},
    {"EXP(", Formula::Exp, "exp", FunctionKind::OneArgument, 0},
    {"ABS(", Formula::Abs, "abs", FunctionKind::OneArgument, 0},
    {"SIGN(", Formula::Sign, "sign", FunctionKind::OneArgument, 0},
    {"INT(", Formula::Int, "int", FunctionKind::OneArgument, 0},
    {"RNDM", Formula::Random, "rndm", FunctionKind::Random, 0},
    {"STEP(", Formula::Step, "step", FunctionKind::OneArgument, 0},
    {"SQRT(", Formula::SquareRoot, "sqrt", FunctionKind::OneArgument, 0},
    {"SUM(", Formula::RangeSum, "", FunctionKind::Range, 0},
    {"AVERAGE(", Formula::RangeAverage, "", FunctionKind::Range, 0},
    {"POW(", Formula::Power, "", FunctionKind::TwoArguments, Formula::PowArguments},
    {"STRSTR(", Formula::StrStr, "", FunctionKind::TwoArguments, Formula::StrStrArguments},
    {"ATAN2(", Formula::Atan2, "", FunctionKind::TwoArguments, Formula::Atan2Arguments},
    {"FMOD(", Formula::Fmod, "", FunctionKind::TwoArguments, Formula::FmodArguments},
};

// Takes ASCII digits alone, unlike QChar::isDigit, which also accepts the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isHexDigit(QChar c)
{
    return isDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// Outside the text this gives a null character, which equals no operator, so callers can look at
// neighbours without checking the ends.
QChar charAt(const QString &text, int index)
{
    return index >= 0 && index < text.size() ? text.at(index) : QChar();
}

// A sign right after the "E" of a number ('1E-5', '2.E+3') is part of that number.
bool isExponentSign(const QString &text, int index)
{
    if (charAt(text, index - 1) != QLatin1Char('E'))
        return false;
    // In "E-5" no digit stands before the "E", so the "-" there is an operator.
    if (isDigit(charAt(text, index - 2)))
        return true;
    return charAt(text, index - 2) == QLatin1Char('.') && isDigit(charAt(text, index - 3));
}

// Rewrites sign pairs and "**" until none is left; a change can only create a new match
// one position back, so the scan resumes there instead of at the start.
QString rewriteOperators(QString work)
{
    // "A--+B" first becomes "A++B" and then "A+B".
    int i = 0;
    while (i < work.size()) {
        const QChar c = work.at(i);
        const QChar next = charAt(work, i + 1);
        if (c == QLatin1Char('*') && next == QLatin1Char('*')) {
            work.replace(i, 2, QStringLiteral("^"));
        } else if (c == QLatin1Char('+') && next == QLatin1Char('+')) {
            work.replace(i, 2, QStringLiteral("+"));
        } else if ((c == QLatin1Char('+') && next == QLatin1Char('-'))
                   || (c == QLatin1Char('-') && next == QLatin1Char('+'))) {
            work.replace(i, 2, QStringLiteral("-"));
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            work.replace(i, 2, QStringLiteral("+"));
        } else if (c == QLatin1Char(' ')) {
            work.remove(i, 1);
        } else {
            ++i;
            continue;
        }
        // Taking the space out of "- -" brings the signs together one position back, where the
        // next round finds them.
        i = qMax(0, i - 1);
    }
    return work;
}

// Rereads in double precision a literal that did not fit a float. "1E39" fits a double but exceeds
// the largest float and gives infinity; "1E-46" narrows to 0.
double outOfRangeLiteral(const char *first, const char *last)
{
    double wide = 0.0;
    const auto result = std::from_chars(first, last, wide);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond double too: the sign of the exponent tells overflow from underflow.
        const char *exponent = std::find(first, last, 'E');
        // "1E-400" gives 0 and "1E400" infinity. An upper-case "E" is enough to look for, as
        // compileNumber lets no other through.
        const bool negative = exponent != last && exponent + 1 != last && exponent[1] == '-';
        return negative ? 0.0 : std::numeric_limits<double>::infinity();
    }
    // Checked before the cast, because converting a double beyond the float range is undefined.
    if (std::fabs(wide) > double(std::numeric_limits<float>::max()))
        return std::numeric_limits<double>::infinity();
    return double(float(wide));
}

// Index of the bracket closing the "(" at position 0, or -1.
int matchingParenthesis(const QString &text)
{
    // The first return to depth 0 decides: "(A)+(B)" gives 2, not 6, so its outer characters are
    // not taken for a pair.
    int depth = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('('))
            ++depth;
        else if (text.at(i) == QLatin1Char(')') && --depth == 0)
            return i;
    }
    return -1;
}

// Measures depth without judging balance; compileExpression reports unbalanced text.
int parenthesisDepth(const QString &text)
{
    int depth = 0;
    int deepest = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('('))
            deepest = qMax(deepest, ++depth);
        else if (c == QLatin1Char(')'))
            --depth;
    }
    return deepest;
}

// Each "!" outside string literals that is no part of "!=" compiles to one item.
int notCount(const QString &text)
{
    int count = 0;
    bool inLiteral = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"'))
            inLiteral = !inLiteral;
        else if (!inLiteral && c == QLatin1Char('!') && charAt(text, i + 1) != QLatin1Char('='))
            ++count;
    }
    return count;
}

// The scan runs left to right, so a rightmost operator overwrites its earlier hits and a leftmost
// one keeps its first.
void record(FoundOperator *found, int op, int position, int length)
{
    if (operatorDefs[op].rightmost || found[op].position < 0) {
        found[op].position = position;
        found[op].length = length;
    }
}

// One pass notes every operator's splitting place. Text inside parentheses or brackets is passed
// over, since it belongs to an argument or a nested expression. The caller supplies OperatorCount
// entries, all at position -1.
void findOperators(const QString &t, FoundOperator *found)
{
    int parentheses = 0;
    int brackets = 0;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('(')) { ++parentheses; continue; }
        if (c == QLatin1Char(')')) { --parentheses; continue; }
        if (c == QLatin1Char('[')) { ++brackets; continue; }
        if (c == QLatin1Char(']')) { --brackets; continue; }
        if (parentheses != 0 || brackets != 0)
            continue;
        const QChar next = charAt(t, i + 1);
        const QChar previous = charAt(t, i - 1);
        switch (c.unicode()) {
        case '|':
            // Two-character operators step over their second character, so that "||" is not also
            // recorded as "|".
            if (next == QLatin1Char('|')) { record(found, OpOr, i, 2); ++i; }
            else record(found, OpBitOr, i, 1);
            break;
        case '&':
            if (next == QLatin1Char('&')) { record(found, OpAnd, i, 2); ++i; }
            else record(found, OpBitAnd, i, 1);
            break;
        case '<':
            if (next == QLatin1Char('=')) { record(found, OpLessEqual, i, 2); ++i; }
            else if (previous != QLatin1Char('=')) record(found, OpLess, i, 1);
            break;
        case '>':
            if (next == QLatin1Char('=')) { record(found, OpGreaterEqual, i, 2); ++i; }
            else if (previous != QLatin1Char('=')) record(found, OpGreater, i, 1);
            break;
        // "=<" and "=>" are other spellings of "<=" and ">=". A lone "=" records nothing and stays
        // in the operand.
        case '=':
            if (next == QLatin1Char('=')) { record(found, OpEqual, i, 2); ++i; }
            else if (next == QLatin1Char('<')) { record(found, OpLessEqual, i, 2); ++i; }
            else if (next == QLatin1Char('>')) { record(found, OpGreaterEqual, i, 2); ++i; }
            break;
        case '!':
            // A "!" without "=" is a prefix and is left for compileOperand.
            if (next == QLatin1Char('=')) { record(found, OpNotEqual, i, 2); ++i; }
            break;
        case '+':
            // A leading "+" has no left operand and is no split; compileNumber skips it before a
            // number.
            if (i > 0 && !isExponentSign(t, i))
                record(found, OpPlus, i, 1);
            break;
        case '-':
            if (isExponentSign(t, i))
                break;
            // The sign belongs to the right operand. Recorded here, the looser "-" would split
            // "A*-B" first and leave "A*" without a right side.
            if (previous == QLatin1Char('*') || previous == QLatin1Char('/') || previous == QLatin1Char('^'))
                break;
            record(found, OpMinus, i, 1);
            break;
        case '%': record(found, OpModulo, i, 1); break;
        case '*': record(found, OpTimes, i, 1); break;
        case '/': record(found, OpDivide, i, 1); break;
        case '^': record(found, OpPower, i, 1); break;
        default:
            break;
        }
    }
}

} // namespace

// Can be called again for the same text: the old error, references and program go first. After a
// failure the items appended before the error may remain, so success is told by the return value
// or the error code, not by the item count.
bool Formula::compile()
{
    m_errorCode = NoError;
    m_errorText.clear();
    clearReferences();
    clearProgram();
    m_items.reserve(16);
    m_itemTexts.reserve(16);

    // These fields collect the error during the run; the public ones are set at its end.
    m_compileCode = NoError;
    m_compileDetail.clear();
    m_depth = 0;
    // Works on a copy, so formula() keeps returning the text before the rewriting.
    const QString work = rewriteOperators(m_formula);
    // Every level of nesting costs a pass over the text; a text nested beyond the limit, or
    // with more "!" than a program has room for, is refused before any of them, so a
    // hostile text costs one scan instead of a thousand.
    if (parenthesisDepth(work) > MaxDepth || notCount(work) >= MaxItems)
        fail(TooManyOperators);
    else
        compileExpression(work);

    // A comparison whose right operand is a string literal compares strings.
    for (int i = 1; i < m_items.size(); ++i) {
        // In postfix order the right operand comes directly before its operator when it is a
        // single item. A comparison with a literal on the left alone, such as "X"==A1, therefore
        // stays numeric.
        if (m_items.at(i - 1) != StringLiteral)
            continue;
        if (m_items.at(i) == Equal)
            m_items[i] = StringEqual;
        else if (m_items.at(i) == NotEqual)
            m_items[i] = StringNotEqual;
    }

    m_errorCode = m_compileCode;
    m_errorText = errorTextFor(m_compileCode, m_compileDetail);
    return m_errorCode == NoError;
}

void Formula::fail(int code, const QString &detail)
{
    // The first error stays; only the program-size check may still overrule it.
    if (m_compileCode != NoError && code != TooManyOperators)
        return;
    // Too many operators replaces an earlier code because it also means that items were dropped.
    m_compileCode = code;
    if (code != TooManyOperators)
        m_compileDetail = detail;
}

// Codes and texts grow together, so an index means the same item in both lists. At the limit items
// are dropped silently; compileExpression then sees the full list and fails, so the longest
// accepted program has MaxItems - 1 items.
void Formula::append(int code, const QString &text)
{
    if (m_items.size() >= MaxItems)
        return;
    m_items.append(code);
    m_itemTexts.append(text);
}

// Operands come before their operator: "(4+2)*3" yields 4, 2, +, 3, *. Callers may append their
// own item after a failed call, as the recorded error still decides the outcome.
void Formula::compileExpression(const QString &text)
{
    if (m_compileCode != NoError)
        return;
    // Restores the depth on every return path.
    struct DepthScope
    {
        int &depth;
        explicit DepthScope(int &d) : depth(d) { ++depth; }
        ~DepthScope() { --depth; }
    } scope(m_depth);

    QString t = text;
    // Each stripped pair of parentheses costs a pass over the text just as a nested call does, so
    // both count towards the limit.
    for (int unwrapped = 0;; ++unwrapped) {
        if (m_depth + unwrapped > MaxDepth) {
            fail(TooManyOperators);
            return;
        }
        int parentheses = 0;
        int brackets = 0;
        // A closing sign without its opening one is an error even if the totals match, as in
        // ")A(". When several errors apply the last one assigned is reported.
        int code = NoError;
        for (const QChar c : qAsConst(t)) {
            if (c == QLatin1Char('('))
                ++parentheses;
            else if (c == QLatin1Char(')') && --parentheses < 0)
                code = OpenParenthesisExpected;
            else if (c == QLatin1Char('['))
                ++brackets;
            else if (c == QLatin1Char(']') && --brackets < 0)
                code = OpenBracketExpected;
        }
        if (parentheses > 0)
            code = CloseParenthesisExpected;
        if (brackets > 0)
            code = CloseBracketExpected;
        if (code != NoError) {
            fail(code);
            return;
        }
        // Taken off only when the first "(" closes at the very end; the next round then checks the
        // inner text afresh.
        if (t.size() > 1 && t.at(0) == QLatin1Char('(') && matchingParenthesis(t) == t.size() - 1) {
            t = t.mid(1, t.size() - 2);
            continue;
        }
        break;
    }
    // Also reached by "()" and by a call without its argument, such as "SIN()".
    if (t.isEmpty()) {
        fail(EmptyString);
        return;
    }

    FoundOperator found[OperatorCount];
    findOperators(t, found);

    // The first operator present in enum order is the loosest: "A+B*C" splits at "+" and leaves
    // "B*C" to the nested call.
    int op = 0;
    while (op < OperatorCount && found[op].position < 0)
        ++op;

    if (op == OperatorCount) {
        compileOperand(t);
    } else {
        const OperatorDef &def = operatorDefs[op];
        const int position = found[op].position;
        const int end = position + found[op].length;
        const QString detail = QLatin1String(def.errorDetail);
        // Tested first, so a lone "-" is a syntax error and not the negation of nothing.
        if (end >= t.size()) {
            fail(InvalidSyntax, detail);
        } else if (op == OpMinus && position == 0) {
            // A leading "-" negates: the rest multiplied by -1.
            compileExpression(t.mid(1));
            // Everything after the sign is negated as a whole: "-3^2" becomes 3, sq, -1, * and
            // means -9.
            append(NegationFactor, QStringLiteral("-1"));
            append(Multiply, QStringLiteral("-"));
        } else if (position == 0) {
            fail(InvalidSyntax, detail);
        } else if (op == OpPower && position == t.size() - 2 && t.endsWith(QLatin1Char('2'))) {
            // The position test makes sure that the exponent is exactly "2", so "A^12" is not
            // caught. With the rightmost split "2^3^2" is (2^3) squared, 64.
            compileExpression(t.left(position));
            append(Square, QStringLiteral("sq"));
        } else {
            // Left before right, so that the operator finds its operands in a known order, which
            // matters for "-" and "/".
            compileExpression(t.left(position));
            compileExpression(t.mid(end));
            append(def.item, QLatin1String(def.itemText));
        }
    }

    if (m_items.size() >= MaxItems)
        fail(TooManyOperators);
}

// The order of the attempts sets which reading wins: whatever the subclass claims as a cell
// reference is never tried as a function or number.
void Formula::compileOperand(const QString &operand)
{
    if (isCellReference(operand)) {
        append(CellReference, operand);
        addReference(operand);
        return;
    }
    // No formula defines named values; the hook is asked all the same, as subclasses expect.
    variableIndex(operand);

    if (operand.startsWith(QLatin1Char('!'))) {
        // Binary operators have been split off before, so "!" binds tighter than they do: "!A==B"
        // means (!A)==B.
        compileExpression(operand.mid(1));
        append(Not, QStringLiteral("!"));
        return;
    }
    if (compileFunction(operand))
        return;
    if (operand == QLatin1String("PI")) {
        append(Pi, QStringLiteral("P"));
        return;
    }
    // The length test keeps a single quote sign from serving as both ends.
    if (operand.size() >= 2 && operand.startsWith(QLatin1Char('"')) && operand.endsWith(QLatin1Char('"'))) {
        append(StringLiteral, operand.mid(1, operand.size() - 2));
        return;
    }
    // True also when the constant table is full, so that error is not followed by an unknown name.
    if (compileNumber(operand))
        return;
    fail(UnknownName, operand);
}

// True means that a prefix matched, even if the argument then failed and set an error; false lets
// the caller try its other readings.
bool Formula::compileFunction(const QString &operand)
{
    for (const FunctionDef &def : functionDefs) {
        const QLatin1String prefix(def.prefix);
        if (!operand.startsWith(prefix))
            continue;
        const QString rest = operand.mid(prefix.size());
        switch (def.kind) {
        case FunctionKind::OneArgument:
            // The "(" is passed along and removed as an outer pair, so "SIN(4)" compiles "(4)" and
            // then appends sin.
            compileExpression(operand.mid(prefix.size() - 1));
            append(def.item, QLatin1String(def.itemText));
            return true;
        case FunctionKind::Random:
            // Takes no argument; text after the name is not read.
            append(def.item, QLatin1String(def.itemText));
            return true;
        case FunctionKind::Range: {
            // The range ends at the first ")". It stays one item with the range as its text,
            // instead of an item per cell.
            const int close = rest.indexOf(QLatin1Char(')'));
            const QString argument = close < 0 ? rest : rest.left(close);
            if (isCellRange(argument)) {
                append(def.item, argument);
                addReference(argument);
            } else {
                // Without a range there is nothing to sum; refuse rather than leave a hole.
                fail(UnknownName, operand);
            }
            return true;
        }
        case FunctionKind::TwoArguments: {
            // Commas of nested calls count too, so neither argument can itself contain one.
            if (rest.count(QLatin1Char(',')) != 1) {
                fail(def.argumentError);
                return true;
            }
            const int comma = rest.indexOf(QLatin1Char(','));
            compileExpression(rest.left(comma));
            QString second = rest.mid(comma + 1);
            // Drops the closing parenthesis: "POW(5,3)" leaves "5" and "3)", and the latter
            // becomes "3".
            second.chop(1);
            compileExpression(second);
            append(def.item, QLatin1String(def.itemText));
            return true;
        }
        }
    }
    return false;
}

// False means that the text is no number and nothing was added. Literals have single precision:
// "0.1" is kept as the double nearest to its float value, about 0.100000001.
bool Formula::compileNumber(const QString &operand)
{
    double value = 0.0;
    if (operand.startsWith(QLatin1String("0X")) || operand.startsWith(QLatin1String("0x"))) {
        const QString digits = operand.mid(2);
        if (digits.isEmpty())
            return false;
        // Checked by hand so that no sign or space reaches the conversion.
        for (const QChar c : digits) {
            if (!isHexDigit(c))
                return false;
        }
        bool ok = false;
        const qulonglong number = digits.toULongLong(&ok, 16);
        // Literals are read as unsigned 32-bit values; wider ones are refused.
        if (!ok || number > 0xFFFFFFFFull)
            return false;
        // Rounded through float like decimal literals, so "0XFFFFFFFF" reads as 4294967296.
        value = double(float(quint32(number)));
    } else {
        // std::from_chars accepts no leading "+", so parsing starts after it.
        int i = operand.startsWith(QLatin1Char('+')) ? 1 : 0;
        const int start = i;
        // The form is checked before the conversion, since std::from_chars would also read words
        // such as "INF" and "NAN" as numbers.
        bool inExponent = false;
        bool mantissaDigit = false;
        bool exponentDigit = false;
        int dots = 0;
        for (; i < operand.size(); ++i) {
            const QChar c = operand.at(i);
            if (isDigit(c)) {
                (inExponent ? exponentDigit : mantissaDigit) = true;
            } else if (c == QLatin1Char('.')) {
                // One "." per part; a second one, or one in the exponent, is no number.
                if (inExponent || ++dots > 1)
                    return false;
            } else if (c == QLatin1Char('E')) {
                if (inExponent)
                    return false;
                inExponent = true;
                dots = 0;
                const QChar sign = charAt(operand, i + 1);
                if (sign == QLatin1Char('+') || sign == QLatin1Char('-'))
                    ++i;
            } else {
                return false;
            }
        }
        // Refuses ".", "E5" and "1E": the mantissa needs a digit, and so does an exponent once
        // begun.
        if (!mantissaDigit || (inExponent && !exponentDigit))
            return false;
        // Only ASCII characters passed the scan, so nothing is lost here. The array must outlive
        // the two pointers into it.
        const QByteArray latin = operand.mid(start).toLatin1();
        const char *const first = latin.constData();
        const char *const last = first + latin.size();
        float parsed = 0.0f;
        const auto result = std::from_chars(first, last, parsed);
        if (result.ec == std::errc::result_out_of_range && result.ptr == last) {
            // Beyond single precision a literal reads as the conversion gives it: an infinity
            // when too large, zero or the nearest tiny value when too small.
            value = outOfRangeLiteral(first, last);
        } else if (result.ec != std::errc() || result.ptr != last) {
            return false;
        } else {
            value = double(parsed);
        }
    }

    // Tested before the search, so once the table is full even a repeated literal fails.
    if (m_constants.size() >= MaxConstants) {
        fail(TooManyConstants);
        return true;
    }
    // Equal values share one entry: "2+2*3" stores 2 and 3 and refers to them as 50000, 50000 and
    // 50001. The limit on constants keeps these codes below StringLiteral.
    int index = m_constants.indexOf(value);
    if (index < 0) {
        index = m_constants.size();
        m_constants.append(value);
    }
    append(ConstantBase + index, operand);
    return true;
}

} // namespace Util
} // namespace Orvan
