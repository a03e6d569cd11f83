/*
 * Converts numbers to and from text in five styles, and maps each style to its key, character,
 * example and description. One table drives the mappings, while the switches in
 * formatNumberInStyle() and parseNumberInStyle() choose the conversion, so a new style needs a row
 * and a case in both. Letters and Roman numerals are worked out in capitals; the lower-case styles
 * change the case after formatting or before parsing.
 */
#include "core/NumberStyle.h"

#include <QCoreApplication>

#include <charconv>
#include <climits>

namespace Orvan {
namespace Util {

namespace {

struct NumberStyleRow
{
    int value;
    const char *key;
    char character;
    const char *example;
    const char *description;
};

// numberStyleExamples() and numberStyleValues() both follow this row order, so an index into one
// list fits the other. NumberStyleUnknown has no row, so rowFor() gives null for it.
const NumberStyleRow kRows[] = {
    {NumberStyleArabic, "arabic", '1', "1,2,...", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Arabic (1,2,...)")},
    {NumberStyleAlphaLower, "alphalower", 'a', "a,b,...",
     QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Alphabetic Lower Case (a,b,...)")},
    {NumberStyleAlphaUpper, "alphaupper", 'A', "A,B,...",
     QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Alphabetic Upper Case (A,B,...)")},
    {NumberStyleRomanLower, "romanlower", 'i', "i,ii,...",
     QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Roman Lower Case (i,ii,...)")},
    {NumberStyleRomanUpper, "romanupper", 'I', "I,II,...",
     QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Roman Upper Case (I,II,...)")},
};

const NumberStyleRow *rowFor(int style)
{
    for (const NumberStyleRow &row : kRows) {
        if (row.value == style)
            return &row;
    }
    return nullptr;
}

// There is no zero digit, so 1 is taken off before each division. For 28, 27 % 26 = 1 gives B and
// 27 / 26 = 1 then gives A, making "AB"; 26 gives "Z". Zero gives an empty text.
QString alphaUpper(int n)
{
    if (n < 0)
        return QStringLiteral("?");
    QString text;
    while (n > 0) {
        text.prepend(QChar(char16_t(u'A' + (n - 1) % 26)));
        n = (n - 1) / 26;
    }
    return text;
}

// Works down from the thousands: 1994 gives M and leaves 994, CM leaves 94, XC leaves 4, and IV
// ends it. The largest number accepted, 4999, becomes MMMMCMXCIX.
QString romanUpper(int n)
{
    if (n < 1 || n > 4999)
        return QStringLiteral("?");
    QString text;
    text += QString(n / 1000, QLatin1Char('M'));
    n %= 1000;
    // Takes an amount at most once, so the calls have to run from large to small. With 500 tried
    // before 900, the number 900 would come out as DCD.
    const auto take = [&text, &n](int amount, const char *letters) {
        if (n >= amount) {
            text += QLatin1String(letters);
            n -= amount;
        }
    };
    take(900, "CM");
    take(500, "D");
    take(400, "CD");
    // At most 399 is left here, so no more than three C are added.
    text += QString(n / 100, QLatin1Char('C'));
    n %= 100;
    take(90, "XC");
    take(50, "L");
    take(40, "XL");
    text += QString(n / 10, QLatin1Char('X'));
    n %= 10;
    take(9, "IX");
    take(5, "V");
    take(4, "IV");
    text += QString(n, QLatin1Char('I'));
    return text;
}

int parseAlphaUpper(const QString &text)
{
    // Bijective base 26; only capital letters give meaningful values. Long texts
    // saturate rather than overflow.
    qint64 value = 0;
    for (const QChar c : text) {
        // The code of 'A' is 65, so letters count from 1: "AB" gives 1 * 26 + 2 = 28.
        value = value * 26 + (c.unicode() - 64);
        // Limiting the value after each letter keeps the next multiplication well inside 64 bits.
        value = qBound<qint64>(-INT_MAX, value, INT_MAX);
    }
    return int(value);
}

// Adds up letter values, reading CM, CD, XC, XL, IX and IV as one value each. Order and repetition
// are not checked, so "IIII" gives 4, and characters that are not Roman capitals add nothing.
int parseRomanUpper(const QString &text)
{
    qint64 value = 0;
    const int length = text.size();
    for (int i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < length ? text.at(i + 1) : QChar();
        if (c == QLatin1Char('M')) {
            value += 1000;
        } else if (c == QLatin1Char('C')) {
            if (next == QLatin1Char('M')) {
                value += 900;
                // Steps over the second letter of the pair, or its M would be counted again as
                // 1000.
                ++i;
            } else if (next == QLatin1Char('D')) {
                value += 400;
                ++i;
            } else {
                value += 100;
            }
        } else if (c == QLatin1Char('D')) {
            value += 500;
        } else if (c == QLatin1Char('X')) {
            if (next == QLatin1Char('C')) {
                value += 90;
                ++i;
            } else if (next == QLatin1Char('L')) {
                value += 40;
                ++i;
            } else {
                value += 10;
            }
        } else if (c == QLatin1Char('L')) {
            value += 50;
        } else if (c == QLatin1Char('V')) {
            value += 5;
        } else if (c == QLatin1Char('I')) {
            if (next == QLatin1Char('V')) {
                value += 4;
                ++i;
            } else if (next == QLatin1Char('X')) {
                value += 9;
                ++i;
            } else {
                value += 1;
            }
        }
    }
    return int(qMin<qint64>(value, INT_MAX));
}

} // namespace

QString formatNumberInStyle(int style, int n)
{
    switch (style) {
    case NumberStyleArabic: {
        // The same digits QString::number writes, without its locale machinery: every level
        // of every heading number of a long document comes through here.
        char digits[16];
        const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, n);
        // to_chars writes no terminating zero, so the length comes from the end pointer.
        return QString::fromLatin1(digits, int(written.ptr - digits));
    }
    case NumberStyleAlphaUpper:
        return alphaUpper(n);
    case NumberStyleAlphaLower:
        return alphaUpper(n).toLower();
    case NumberStyleRomanUpper:
        return romanUpper(n);
    case NumberStyleRomanLower:
        return romanUpper(n).toLower();
    default:
        return QStringLiteral("?");
    }
}

int parseNumberInStyle(int style, const QString &text)
{
    switch (style) {
    case NumberStyleArabic:
        // Text that is not a number gives 0, the same answer as for an unknown style.
        return text.toInt();
    case NumberStyleAlphaUpper:
        return parseAlphaUpper(text);
    case NumberStyleAlphaLower:
        return parseAlphaUpper(text.toUpper());
    case NumberStyleRomanUpper:
        return parseRomanUpper(text);
    case NumberStyleRomanLower:
        return parseRomanUpper(text.toUpper());
    default:
        return 0;
    }
}

int numberStyleFromChar(char c)
{
    // Case matters here: 'i' and 'I' are different styles.
    for (const NumberStyleRow &row : kRows) {
        if (row.character == c)
            return row.value;
    }
    return NumberStyleUnknown;
}

char numberStyleChar(int style)
{
    const NumberStyleRow *row = rowFor(style);
    return row ? row->character : '\0';
}

QStringList numberStyleExamples()
{
    QStringList examples;
    for (const NumberStyleRow &row : kRows)
        examples << QLatin1String(row.example);
    return examples;
}

QString numberStyleToKey(int style)
{
    const NumberStyleRow *row = rowFor(style);
    return row ? QLatin1String(row->key) : QStringLiteral("unknown");
}

int numberStyleFromKey(const QString &key)
{
    for (const NumberStyleRow &row : kRows) {
        if (key == QLatin1String(row.key))
            return row.value;
    }
    return NumberStyleUnknown;
}

QString numberStyleDescription(int style)
{
    const NumberStyleRow *row = rowFor(style);
    return QCoreApplication::translate("Orvan::Global::Enums", row ? row->description : "unknown");
}

QVector<int> numberStyleValues()
{
    QVector<int> values;
    for (const NumberStyleRow &row : kRows)
        values << row.value;
    return values;
}

int numberStyleFromSample(const QString &sample)
{
    for (const NumberStyleRow &row : kRows) {
        if (sample == QLatin1String(row.example))
            return row.value;
    }
    return NumberStyleUnknown;
}

} // namespace Util
} // namespace Orvan
