/*
 * Stateless filters that each build a new list from the one they are given, so they can be
 * chained. The order of a chain matters: keepLettersDigitsAndSpaces removes "-" and "_", after
 * which splitPlainWords no longer finds the words it would drop for them.
 */
#include "core/WordListFilters.h"

#include <QRegularExpression>

namespace Orvan {
namespace Util {

QStringList keepLettersDigitsAndSpaces(const QStringList &texts)
{
    QStringList result;
    result.reserve(texts.size());
    for (const QString &text : texts) {
        QString kept;
        kept.reserve(text.size());
        for (const QChar c : text) {
            // Tested per UTF-16 unit, so a character stored as a surrogate pair is dropped. A text
            // may end up empty but keeps its place in the list.
            if (c.isLetter() || c.isDigit() || c.isSpace())
                kept.append(c);
        }
        result.append(kept);
    }
    return result;
}

QStringList firstWordsOf(const QStringList &texts)
{
    static const QRegularExpression space(QStringLiteral("\\s"));
    QStringList result;
    result.reserve(texts.size());
    for (const QString &text : texts) {
        const int at = text.indexOf(space);
        result.append(at < 0 ? text : text.left(at));
    }
    return result;
}

QStringList dropSingleCharacterStrings(const QStringList &texts)
{
    QStringList result;
    for (const QString &text : texts) {
        if (text.size() > 1)
            result.append(text);
    }
    return result;
}

QStringList removeDuplicateStrings(const QStringList &texts)
{
    QStringList result = texts;
    result.removeDuplicates();
    return result;
}

QStringList splitPlainWords(const QStringList &texts)
{
    QStringList result;
    const QStringList words = texts.join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        if (word.contains(QLatin1Char('-')) || word.contains(QLatin1Char('_')))
            continue;
        // Skipping empty parts guarantees a first character here. Only 0 to 9 count; digits of
        // other scripts pass.
        const QChar first = word.at(0);
        if (first >= QLatin1Char('0') && first <= QLatin1Char('9'))
            continue;
        result.append(word);
    }
    return result;
}

} // namespace Util
} // namespace Orvan
