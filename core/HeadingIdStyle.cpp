/*
 * Writes, reads and infers the way heading numbers look. A style text such as "all,1.A.a" is taken
 * apart into a numbering mode and one style character per level, and format and parse then apply
 * the style of each level to turn numbers into text and back. The detection counts separators and
 * kinds of number over all samples, builds a style text from the winners and passes it through the
 * same reader as a stored style.
 */
#include "core/HeadingIdStyle.h"

#include "core/NumberStyle.h"

#include <algorithm>

namespace Orvan {
namespace Util {

namespace {

// In the order in which ties are broken when a separator is inferred.
const char16_t kSeparators[] = {u'.', u',', u':', u';', u'}', u']', u')', u'-', u'/'};
constexpr int kSeparatorCount = int(sizeof(kSeparators) / sizeof(kSeparators[0]));

QStringList splitStyleText(const QString &text)
{
    // Every separator becomes a dot and empty parts are dropped, so each part returned has at
    // least one character. setFromString relies on this when it takes the first one.
    QString normalized = text;
    for (const char16_t separator : kSeparators)
        normalized.replace(QChar(separator), QLatin1Char('.'));
    return normalized.split(QLatin1Char('.'), Qt::SkipEmptyParts);
}

// Heading numbers use fewer separators than style texts: "]" and "-" may be part of a number.
QStringList splitHeadingText(const QString &text)
{
    QString normalized = text;
    for (const QChar separator : {u',', u':', u';', u'}', u')', u'/'})
        normalized.replace(separator, QLatin1Char('.'));
    return normalized.split(QLatin1Char('.'), Qt::SkipEmptyParts);
}

// The result also serves as the first index into the separator counts in detect.
int separatorIndex(QChar c)
{
    for (int i = 0; i < kSeparatorCount; ++i) {
        if (c == QChar(kSeparators[i]))
            return i;
    }
    return -1;
}

// The order must match kStyleChars in detect, which is indexed with these values; StyleCountSize
// is the length of the counter arrays.
enum StyleCount { Digits, UpperRoman, LowerRoman, UpperLetters, LowerLetters, StyleCountSize };

int distinctLettersOf(const QString &part, QLatin1String letters)
{
    // Each letter of the set counts once however often it occurs, so "XII" yields 2 for its 3
    // characters and classifyPart takes it for letters.
    int found = 0;
    for (const QChar letter : letters) {
        if (part.contains(letter))
            ++found;
    }
    return found;
}

StyleCount classifyPart(const QString &part)
{
    // This would also hold for an empty part, but splitStyleText delivers none.
    if (std::all_of(part.cbegin(), part.cend(), [](QChar c) { return c.isDigit(); }))
        return Digits;
    // A part made of distinct roman letters reads as roman; a repeated letter ("II") as letters.
    if (part == part.toUpper())
        return distinctLettersOf(part, QLatin1String("IVXLDCM")) < part.size() ? UpperLetters : UpperRoman;
    return distinctLettersOf(part, QLatin1String("ivxldcm")) < part.size() ? LowerLetters : LowerRoman;
}

// The index whose count is strictly greater than every other, or -1.
template<typename Counts>
int strictMaximum(const Counts &counts, int size)
{
    // A tie for the top gives -1, and so do counts that are all zero: 3, 3, 0 has no winner, while
    // 0, 4, 1 gives index 1.
    for (int i = 0; i < size; ++i) {
        bool greatest = true;
        for (int j = 0; j < size && greatest; ++j)
            greatest = j == i || counts[i] > counts[j];
        if (greatest)
            return i;
    }
    return -1;
}

} // namespace

// The vector has LevelCount entries from the start and is never resized here, which keeps the
// unchecked access by clamped level in levelStyle within range.
HeadingIdStyle::HeadingIdStyle()
    : m_levelStyles(LevelCount, NumberStyleUnknown)
{
}

HeadingIdStyle::HeadingIdStyle(const QString &text)
    : HeadingIdStyle()
{
    setFromString(text);
}

HeadingIdStyle::~HeadingIdStyle() = default;

int HeadingIdStyle::levelStyle(int level) const
{
    // Level 12 uses the last entry and a negative level the first. setLevelStyle does not clamp
    // but ignores such levels.
    return m_levelStyles.at(qBound(0, level, LevelCount - 1));
}

void HeadingIdStyle::setLevelStyle(int level, int style)
{
    if (level >= 0 && level < LevelCount)
        m_levelStyles[level] = style;
}

void HeadingIdStyle::setFromString(const QString &text)
{
    // The comma is also a level separator, so the mode prefix is looked for only when there are
    // exactly two parts. "1,A,a" has three and is read whole as three levels.
    const QStringList commaParts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QString styleText = text;
    if (commaParts.size() == 2) {
        if (commaParts.at(0) == QLatin1String("all"))
            m_fullNumbering = true;
        else if (commaParts.at(0) == QLatin1String("drop"))
            m_fullNumbering = false;
        styleText = commaParts.at(1);
    }
    const QStringList parts = splitStyleText(styleText);
    // Levels that the text does not reach keep the style they had, so a short text on a used
    // object changes only its first levels.
    for (int level = 0; level < LevelCount && level < parts.size(); ++level) {
        // Only the first character of a part counts. The ASCII test comes before the narrowing to
        // char, which could otherwise turn U+0141 into "A".
        const QChar first = parts.at(level).at(0);
        m_levelStyles[level] = first.unicode() < 128 ? numberStyleFromChar(char(first.unicode()))
                                                     : int(NumberStyleUnknown);
    }
}

QString HeadingIdStyle::toString() const
{
    const QString prefix = m_fullNumbering ? QStringLiteral("all,") : QStringLiteral("drop,");
    return prefix + toStyleString();
}

QString HeadingIdStyle::toStyleString() const
{
    QStringList characters;
    for (int style : m_levelStyles) {
        // An unknown level is written as "?" (read back as unknown): a zero character
        // would make the XML of a saved document unreadable.
        const char c = numberStyleChar(style);
        characters << (c ? QString(QLatin1Char(c)) : QStringLiteral("?"));
    }
    return characters.join(QLatin1Char('.'));
}

QString HeadingIdStyle::format(const HeadingId &id, bool omitTrailingDot, bool allLevels) const
{
    if (id.isEmpty())
        return QString();
    const int last = id.levelCount() - 1;
    // For the levels 1, 2, 3 the loop writes all three only if both flags are set; otherwise it
    // starts at the last level and writes just the 3.
    const int first = m_fullNumbering && allLevels ? 0 : last;
    QString text;
    for (int level = first; level <= last; ++level) {
        if (level > first)
            text += QLatin1Char('.');
        text += formatNumberInStyle(levelStyle(level), id.level(level));
    }
    if (!omitTrailingDot)
        text += QLatin1Char('.');
    return text;
}

HeadingId HeadingIdStyle::parse(const QString &text) const
{
    // The first part is taken as level 0, and parts beyond the ninth are dropped.
    const QStringList parts = splitHeadingText(text);
    QVector<int> levels;
    for (int i = 0; i < parts.size() && i < LevelCount; ++i)
        levels << parseNumberInStyle(levelStyle(i), parts.at(i));
    return HeadingId(levels);
}

HeadingIdStyle HeadingIdStyle::detect(const QStringList &samples)
{
    // Separator counts per separator position, and the number of positions seen.
    QVector<QVector<int>> separatorCounts(kSeparatorCount);
    int positionCount = 0;
    for (const QString &sample : samples) {
        int position = 0;
        for (const QChar c : sample) {
            // Counted before the separator test, so a separator at the very end opens no new
            // position: "1.2." and "1.2" both give 2.
            positionCount = qMax(positionCount, position + 1);
            const int index = separatorIndex(c);
            if (index < 0)
                continue;
            QVector<int> &counts = separatorCounts[index];
            // Each separator's list grows only as far as that separator was seen, so the lists can
            // differ in length.
            if (counts.size() <= position)
                counts.resize(position + 1);
            ++counts[position];
            ++position;
        }
    }

    QVector<QVector<int>> styleCounts;
    for (const QString &sample : samples) {
        const QStringList parts = splitStyleText(sample);
        if (styleCounts.size() < parts.size())
            styleCounts.resize(parts.size());
        for (int level = 0; level < parts.size(); ++level) {
            QVector<int> &counts = styleCounts[level];
            if (counts.isEmpty())
                counts.resize(StyleCountSize);
            ++counts[classifyPart(parts.at(level))];
        }
    }

    static const char kStyleChars[StyleCountSize] = {'1', 'I', 'i', 'A', 'a'};
    QString text;
    for (int level = 0; level < styleCounts.size(); ++level) {
        // With no clear winner the level becomes "1", for example when one sample has "I" and
        // another "A".
        const int style = strictMaximum(styleCounts.at(level), StyleCountSize);
        text += QLatin1Char(style < 0 ? '1' : kStyleChars[style]);

        int atPosition[kSeparatorCount];
        // Reading with value() gives 0 where a list is too short for this level.
        for (int s = 0; s < kSeparatorCount; ++s)
            atPosition[s] = separatorCounts.at(s).value(level);
        const int separator = strictMaximum(atPosition, kSeparatorCount);
        // A tie between separators still needs a dot when more levels follow. Without it the next
        // style character would join this part and be lost, as setFromString reads only the first
        // character of each.
        if (separator >= 0)
            text += QChar(kSeparators[separator]);
        else if (level < positionCount - 1)
            text += QLatin1Char('.');
    }

    HeadingIdStyle style;
    // The text carries no mode prefix, so the numbering mode keeps its default of full numbering.
    style.setFromString(text);
    return style;
}

} // namespace Util
} // namespace Orvan
