/*
 * Runs a compiled formula as a postfix program over two stacks, one for numbers and one for
 * strings, and gives a single double. evaluate() walks m_items and m_itemTexts in step: operands
 * are pushed, operators pop what they need and push one number, by way of binary() or unary().
 * Nothing is thrown when a program is malformed: the stack concerned sets a flag that stays set,
 * and the run then yields 0. Division by zero and logarithms of non-positive numbers also yield 0,
 * but the run goes on.
 */
#include "tables/model/Formula.h"

#include <QByteArray>

#include <cmath>
#include <limits>

namespace Orvan {
namespace Util {

namespace {

// Truncation toward zero into 32 bits; values beyond the range saturate and NaN gives 0,
// so no operator ever meets undefined behaviour.
qint32 toInt32(double value)
{
    // NaN has to be caught first: it fails both range tests below and would reach the cast, which
    // is undefined for it.
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<qint32>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<qint32>::min();
    // Only values strictly inside the range get here, so the cast is defined: 3.7 becomes 3 and
    // -3.7 becomes -3.
    return qint32(value);
}

double remainder32(double a, double b)
{
    const qint32 left = toInt32(a);
    const qint32 right = toInt32(b);
    // A zero divisor is undefined for integers, and the smallest qint32 % -1 overflows; any
    // remainder by -1 is 0 anyway. Otherwise the sign follows the left operand: -7 and 3 give -1.
    if (right == 0 || right == -1)
        return 0.0;
    return double(left % right);
}

double rangeSum(const QList<double> &values)
{
    double sum = 0.0;
    for (double v : values)
        sum += v;
    return sum;
}

// Fixed-size stacks: a program that would overrun or underrun them marks the run as broken.
class ValueStack
{
public:
    void push(double value)
    {
        if (m_size >= Formula::MaxValues) {
            m_broken = true;
            return;
        }
        m_values[m_size++] = value;
    }
    // An underrun hands back 0 so that the operator can finish; the flag makes evaluate() discard
    // whatever comes of it.
    double pop()
    {
        if (m_size == 0) {
            m_broken = true;
            return 0.0;
        }
        return m_values[--m_size];
    }
    int size() const { return m_size; }
    // Valid only while size() is above 0, because the array is not initialised.
    double bottom() const { return m_values[0]; }
    bool broken() const { return m_broken; }

private:
    double m_values[Formula::MaxValues];
    int m_size = 0;
    bool m_broken = false;
};

class StringStack
{
public:
    void push(const QByteArray &text)
    {
        if (m_strings.size() >= Formula::MaxStrings) {
            m_broken = true;
            return;
        }
        m_strings.append(text);
    }
    // Takes both operands or neither: with fewer than two strings the outputs stay untouched and
    // the stack is emptied.
    bool popTwo(QByteArray *deeper, QByteArray *top)
    {
        if (m_strings.size() < 2) {
            m_broken = true;
            m_strings.clear();
            return false;
        }
        *top = m_strings.takeLast();
        *deeper = m_strings.takeLast();
        return true;
    }
    bool broken() const { return m_broken; }

private:
    QList<QByteArray> m_strings;
    bool m_broken = false;
};

double unary(int item, double a)
{
    switch (item) {
    case Formula::Cos: return std::cos(a);
    case Formula::Sin: return std::sin(a);
    case Formula::Tan: return std::cos(a) == 0.0 ? 0.0 : std::tan(a);
    case Formula::Acos: return std::fabs(a) > 1.0 ? 0.0 : std::acos(a);
    case Formula::Asin: return std::fabs(a) > 1.0 ? 0.0 : std::asin(a);
    case Formula::Atan: return std::atan(a);
    case Formula::Square: return a * a;
    // The sign is dropped before the root, so -9 gives 3.
    case Formula::SquareRoot: return std::sqrt(std::fabs(a));
    case Formula::Log: return a <= 0.0 ? 0.0 : std::log(a);
    // The exponent is held to 70 at the top, so 100 gives exp(70) instead of overflowing; below
    // -70 the result is exactly 0.
    case Formula::Exp:
        if (a < -70.0)
            return 0.0;
        return std::exp(a > 70.0 ? 70.0 : a);
    case Formula::Log10: return a <= 0.0 ? 0.0 : std::log10(a);
    case Formula::Abs: return std::fabs(a);
    // Zero counts as positive here and in Step, so both give 1 for it.
    case Formula::Sign: return a < 0.0 ? -1.0 : 1.0;
    case Formula::Int: return double(toInt32(a));
    case Formula::Step: return a < 0.0 ? 0.0 : 1.0;
    case Formula::Not: return a == 0.0 ? 1.0 : 0.0;
    case Formula::Cosh: return std::cosh(a);
    case Formula::Sinh: return std::sinh(a);
    case Formula::Tanh: return std::cosh(a) == 0.0 ? 0.0 : std::tanh(a);
    // Outside their domains the inverse hyperbolic functions give 0, as ACOS and ASIN do.
    case Formula::Acosh: return a < 1.0 ? 0.0 : std::acosh(a);
    case Formula::Asinh: return std::asinh(a);
    case Formula::Atanh: return std::fabs(a) >= 1.0 ? 0.0 : std::atanh(a);
    default: return 0.0;
    }
}

// The left operand is a, the one pushed first. Comparisons and logical operators answer 1.0 or
// 0.0, and any nonzero operand counts as true.
double binary(int item, double a, double b)
{
    switch (item) {
    case Formula::Add: return a + b;
    case Formula::Subtract: return a - b;
    case Formula::Multiply: return a * b;
    case Formula::Divide: return b == 0.0 ? 0.0 : a / b;
    case Formula::Modulo: return remainder32(a, b);
    case Formula::Atan2: return std::atan2(a, b);
    case Formula::Fmod: return std::fmod(a, b);
    case Formula::Power: return std::pow(a, b);
    case Formula::LogicalAnd: return (a != 0.0 && b != 0.0) ? 1.0 : 0.0;
    case Formula::LogicalOr: return (a != 0.0 || b != 0.0) ? 1.0 : 0.0;
    case Formula::Equal: return a == b ? 1.0 : 0.0;
    case Formula::NotEqual: return a != b ? 1.0 : 0.0;
    case Formula::Less: return a < b ? 1.0 : 0.0;
    case Formula::Greater: return a > b ? 1.0 : 0.0;
    case Formula::LessOrEqual: return a <= b ? 1.0 : 0.0;
    case Formula::GreaterOrEqual: return a >= b ? 1.0 : 0.0;
    // Bit operators work on the truncated 32-bit values: 6.9 and 3.2 become 6 and 3, and the AND
    // gives 2.
    case Formula::BitAnd: return double(toInt32(a) & toInt32(b));
    case Formula::BitOr: return double(toInt32(a) | toInt32(b));
    default: return 0.0;
    }
}

// Must list the same items as binary(). One missing here would be sent to unary(), which pops a
// single value and gives 0.
bool isBinary(int item)
{
    switch (item) {
    case Formula::Add: case Formula::Subtract: case Formula::Multiply: case Formula::Divide:
    case Formula::Modulo: case Formula::Atan2: case Formula::Fmod: case Formula::Power:
    case Formula::LogicalAnd: case Formula::LogicalOr: case Formula::Equal: case Formula::NotEqual:
    case Formula::Less: case Formula::Greater: case Formula::LessOrEqual: case Formula::GreaterOrEqual:
    case Formula::BitAnd: case Formula::BitOr:
        return true;
    default:
        return false;
    }
}

} // namespace

// m_itemTexts needs an entry for each item, used or not, since both lists are read at the same
// index. A result of 0 may be a true value or a failed run; the return value does not tell them
// apart.
double Formula::evaluate() const
{
    // A failed compile may leave a partial program; its cell shows an error, and the value is 0.
    if (m_errorCode != NoError || m_items.isEmpty())
        return 0.0;

    ValueStack values;
    StringStack strings;

    for (int i = 0; i < m_items.size(); ++i) {
        const int item = m_items.at(i);
        const QString &text = m_itemTexts.at(i);

        // Tested before ConstantBase, because an item that passes both tests is a string.
        if (item >= StringLiteral) {
            strings.push(text.toLatin1());
        } else if (item >= ConstantBase) {
            values.push(m_constants.value(item - ConstantBase));
        } else if (item == NegationFactor) {
            // The text is read in single precision and then widened; text that is no number pushes
            // 0.
            values.push(double(text.toFloat()));
        } else if (item == CellReference) {
            values.push(cellValue(text));
        } else if (item == RangeSum || item == RangeAverage) {
            const QList<double> list = rangeValues(text);
            const double sum = rangeSum(list);
            if (item == RangeSum)
                values.push(sum);
            else
                values.push(list.isEmpty() ? 0.0 : sum / list.size());
        } else if (item == Pi) {
            values.push(std::acos(-1.0));
        } else if (item == Random) {
            values.push(randomValue());
        } else if (item == StrStr || item == StringEqual || item == StringNotEqual) {
            QByteArray deeper;
            QByteArray top;
            if (!strings.popTwo(&deeper, &top))
                break;
            // StrStr looks for the last string pushed inside the one before it. For the other two,
            // the comparison is matched against the operator: "a" and "b" under StringNotEqual
            // give false == false, hence 1.
            if (item == StrStr)
                values.push(deeper.contains(top) ? 1.0 : 0.0);
            else
                values.push((deeper == top) == (item == StringEqual) ? 1.0 : 0.0);
        } else if (isBinary(item)) {
            // The right operand was pushed last and comes off first: after pushing 5 and 3,
            // Subtract pops b = 3, then a = 5, and pushes 2.
            const double b = values.pop();
            const double a = values.pop();
            values.push(binary(item, a, b));
        } else {
            // An item no branch above knows also lands here; it uses up one value and pushes 0.
            values.push(unary(item, values.pop()));
        }
        if (values.broken())
            break;
    }

    // A string overflow does not stop the loop and is noticed only here. The size test covers
    // programs that leave no number, such as a lone string literal.
    if (values.broken() || strings.broken() || values.size() == 0)
        return 0.0;
    return values.bottom();
}

} // namespace Util
} // namespace Orvan
