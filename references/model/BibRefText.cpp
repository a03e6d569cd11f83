/*
 * Prepares names and titles by plain string edits; the functions share no state and work on
 * copies, so the caller's text stays unchanged.
 */
#include "references/model/BibRefText.h"

namespace Orvan {
namespace BibRefLib {

QString lettersAndDigitsOnly(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            result.append(c);
    }
    return result;
}

QString stripNameParticles(const QString &name)
{
    // Longer forms come first: with "van " ahead of "van der ", the name "van der Berg" would be
    // cut to "der Berg".
    static const QLatin1String particles[] = {
        QLatin1String("van der "), QLatin1String("van den "), QLatin1String("van "),
        QLatin1String("von "), QLatin1String("de "),
    };
    QString result = name;
    for (const QLatin1String &particle : particles) {
        if (result.startsWith(particle, Qt::CaseSensitive))
            result.remove(0, particle.size());
    }
    return result;
}

QString stripLeadingArticle(const QString &title)
{
    static const QLatin1String articles[] = {
        QLatin1String("the "), QLatin1String("a "), QLatin1String("an "),
    };
    QString result = title;
    for (const QLatin1String &article : articles) {
        // The space in each article keeps "Theory" whole, and only the compared copy is
        // lower-cased.
        if (result.left(article.size()).toLower() == article)
            result.remove(0, article.size());
    }
    return result;
}

} // namespace BibRefLib
} // namespace Orvan
