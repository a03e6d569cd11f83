#include "references/model/CitationMacro.h"

#include <QRegularExpression>

namespace Orvan {
namespace BibRefLib {

namespace {

QRegularExpression pattern(const QString &expression)
{
    // \s means every Unicode space, as QChar::isSpace() has it.
    return QRegularExpression(expression, QRegularExpression::UseUnicodePropertiesOption);
}

void removeDoubledFullStops(QString &text)
{
    const QLatin1String twoDots("..");
    int p = text.indexOf(twoDots);
    while (p >= 0) {
        // An ellipsis, and two dots at the very end or before a single last
        // character, are meant that way and stay.
        if (p + 4 <= text.size() && text.midRef(p, 3) != QLatin1String("...")) {
            text.remove(p, 2);
            p = text.indexOf(twoDots, p);
        } else {
            p = text.indexOf(twoDots, p + 2);
        }
    }
}

void tidyOnce(QString &text)
{
    static const QRegularExpression emptyBrackets[] = {
        pattern(QStringLiteral("\\(\\s*\\)")),
        pattern(QStringLiteral("\\[\\s*\\]")),
        pattern(QStringLiteral("\\{\\s*\\}")),
    };
    static const QRegularExpression blanksBefore[] = {
        pattern(QStringLiteral("\\s+,")),  pattern(QStringLiteral("\\s+;")),
        pattern(QStringLiteral("\\s+\\)")), pattern(QStringLiteral("\\s+\\}")),
        pattern(QStringLiteral("\\s+\\]")),
    };
    static const QLatin1String closing[] = {
        QLatin1String(","), QLatin1String(";"), QLatin1String(")"),
        QLatin1String("}"), QLatin1String("]"),
    };

    text.remove(QLatin1String("\"\""));
    text.remove(QLatin1String("''"));
    text.remove(QLatin1String("<i></i>"));
    text.remove(QLatin1String("<b></b>"));
    text.remove(QLatin1String("<p></p>"));
    for (const QRegularExpression &expression : emptyBrackets)
        text.remove(expression);
    text.remove(QLatin1String(". ."));
    removeDoubledFullStops(text);
    for (int i = 0; i < 5; ++i)
        text.replace(blanksBefore[i], closing[i]);
}

} // namespace

QString replaceMacro(const QString &text, const QString &name, const QString &value)
{
    const QString placeholder = QStringLiteral("%%1%").arg(name);
    if (!text.contains(placeholder))
        return text;
    QString result = text;
    if (!value.isEmpty())
        return result.replace(placeholder, value);

    // The name is a plain word; escaping keeps an odd one from being read as a pattern.
    const QRegularExpression withPunctuation(
        QRegularExpression::escape(placeholder) + QStringLiteral("[:.;,!/\\\\$]"));
    result.remove(withPunctuation);
    result.remove(placeholder);
    return tidyMacroText(result);
}

QString tidyMacroText(const QString &text)
{
    QString result = text;
    QString before;
    do {
        before = result;
        tidyOnce(result);
    } while (result != before);
    return result.simplified();
}

} // namespace BibRefLib
} // namespace Orvan
