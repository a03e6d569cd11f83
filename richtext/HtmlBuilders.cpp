/*
 * Writes Qt fonts and colours as inline CSS, either inside a complete element or as bare
 * declarations. Each declaration ends with a semicolon, so pieces can be put one after another.
 * The font declaration remembers its last result per thread; the other functions keep no state.
 */
#include "richtext/HtmlFragments.h"

#include "richtext/FormatTexts.h"
#include "richtext/TextForms.h"

namespace Orvan {
namespace UIUtil {

QString styledHtmlElement(const QString &content, const QFont &font, const QColor &textColour,
                          const QString &tagName, const QColor &backgroundColour,
                          Qt::Alignment alignment, int borderSwitch)
{
    // The tag name goes into the closing tag as well, so it must be a bare name without
    // attributes.
    QString html = QLatin1Char('<') + tagName + QLatin1String(" style=\"");
    html += QStringLiteral("color:%1;").arg(colorToString(textColour));
    // An invalid colour stands for no background.
    if (backgroundColour.isValid())
        html += QStringLiteral("background-color:%1;").arg(colorToString(backgroundColour));
    html += QStringLiteral("font-size:%1pt;").arg(font.pointSize());
    // The family sits inside a double-quoted attribute.
    html += QStringLiteral("font-family:%1;").arg(font.family().toHtmlEscaped());
    if (font.style() != QFont::StyleNormal)
        html += QLatin1String("font-style:italic;");
    html += QStringLiteral("font-weight:%1;").arg(font.weight());
    if (font.underline())
        html += QLatin1String("text-decoration:underline;");
    if (alignment != 0)
        html += QStringLiteral("text-align:%1;").arg(alignmentToString(alignmentFromQt(alignment)));
    if (borderSwitch != 1)
        html += QLatin1String("border-style:solid;");
    // The content is joined on rather than passed through arg(), so percent signs in it stay
    // untouched.
    html += QLatin1String("\">") + content + QLatin1String("</") + tagName + QLatin1Char('>');
    return html;
}

QString cssFontDeclaration(const QFont &font)
{
    // Long texts ask for the same heading font idea after idea: the last answer is kept with
    // the values it was made of.
    struct Last
    {
        QString family;
        int weight = -1;
        bool italic = false;
        int pointSize = 0;
        bool underline = false;
        QString declaration;
    };
    // One copy per thread needs no lock. It holds a single entry, so two fonts asked for in turn
    // are rebuilt each time.
    thread_local Last last;
    const QString asked = font.family();
    const bool italic = font.style() != QFont::StyleNormal;
    // An empty declaration means nothing has been stored yet. Every font property used in the text
    // must be compared here; one left out would return the text of another font.
    if (!last.declaration.isEmpty() && asked == last.family && font.weight() == last.weight && italic == last.italic
        && font.pointSize() == last.pointSize && font.underline() == last.underline)
        return last.declaration;
    // The name is written inside one pair of quotes, where CSS would read a whole list as a single
    // family, so only the first name is used.
    const QString family = fontFamily(QFont(font.family()));
    // DemiBold (63 in Qt 5) already becomes "bold"; Medium stays "normal".
    const QString weight = font.weight() > QFont::Medium ? QStringLiteral("bold") : QStringLiteral("normal");
    const QString style = font.style() != QFont::StyleNormal ? QStringLiteral("italic") : QStringLiteral("normal");
    const QString decoration = font.underline() ? QStringLiteral("underline") : QStringLiteral("none");
    // A single arg() call fills all five places at once, so a "%2" inside the family name isn't
    // replaced.
    last.declaration =
        QStringLiteral("font-family:'%1'; font-weight:%2; font-style:%3; font-size:%4pt; text-decoration:%5;")
            .arg(family, weight, style, QString::number(font.pointSize()), decoration);
    // The uncut family text is stored, since that is what the next call compares.
    last.family = asked;
    last.weight = font.weight();
    last.italic = italic;
    last.pointSize = font.pointSize();
    last.underline = font.underline();
    return last.declaration;
}

QString cssColorDeclaration(const QColor &colour)
{
    return QStringLiteral("color:'%1';").arg(colorToString(colour));
}

} // namespace UIUtil
} // namespace Orvan
