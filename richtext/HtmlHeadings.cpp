#include "richtext/HtmlFragments.h"

#include <QRegularExpression>

#include "core/HtmlScanner.h"

namespace Orvan {
namespace UIUtil {

namespace {

struct HeadingSections
{
    QStringList &titles;
    QList<QFont> &fonts;
    QVector<QColor> &colours;
    QStringList &bodies;
    QVector<int> &levels;

    void add(const QString &title, const QFont &font, const QColor &colour, const QString &body, int level)
    {
        titles.append(title);
        fonts.append(font);
        colours.append(colour);
        bodies.append(body);
        levels.append(level);
    }

    int count() const { return titles.size(); }
};

// Text before the first heading becomes a section of its own, titled by its start.
void addLeadIn(HeadingSections &sections, const QString &leadInHtml, int level)
{
    const QString plain = Util::htmlToPlainText(leadInHtml);
    const QString title = plain.size() <= 2 ? plain : QStringLiteral("%1...").arg(plain.left(10));
    sections.add(title, QFont(), QColor(), leadInHtml, level);
}

bool hasText(const QString &html)
{
    return !Util::htmlToPlainText(html).simplified().isEmpty();
}

// A start tag of the element, bare or with attributes, as every converter writes them.
QRegularExpression startTagPattern(const QString &name)
{
    return QRegularExpression(QLatin1Char('<') + name + QLatin1String("(?:\\s[^>]*)?>"));
}

// The page's HTML without what a browser never shows as text: head, title, style and script
// elements, which a page without a body tag (HTML5 leaves it out) has in front of its first
// heading. An element left open runs to the end.
QString withoutHeadMatter(const QString &html)
{
    static const QRegularExpression element(QStringLiteral("<(head|title|style|script)(?:\\s[^>]*)?>"));
    // Found in the lower-cased copy, which keeps every position of the original.
    const QString lower = Util::asciiLower(html);
    QString kept;
    int from = 0;
    QRegularExpressionMatch open = element.match(lower);
    while (open.hasMatch()) {
        kept += html.midRef(from, open.capturedStart() - from);
        const QString close = QLatin1String("</") + open.captured(1) + QLatin1Char('>');
        const int end = lower.indexOf(close, open.capturedEnd());
        if (end < 0)
            return kept;
        from = end + close.size();
        open = element.match(lower, from);
    }
    return kept + html.midRef(from);
}

} // namespace

bool splitHtmlAtHeadings(const QString &html, QStringList &titles, QList<QFont> &fonts,
                         QVector<QColor> &colours, QStringList &bodies, QVector<int> &levels)
{
    QString content = html;
    QString lower = Util::asciiLower(content);
    static const QRegularExpression bodyTag = startTagPattern(QStringLiteral("body"));
    const QRegularExpressionMatch body = bodyTag.match(lower);
    if (body.hasMatch()) {
        // The end tag is optional too; without it the body runs to the end.
        const int bodyEnd = lower.indexOf(QLatin1String("</body>"), body.capturedEnd());
        content = content.mid(body.capturedEnd(), bodyEnd < 0 ? -1 : bodyEnd - body.capturedEnd());
        lower = Util::asciiLower(content);
    }

    titles.clear();
    fonts.clear();
    colours.clear();
    bodies.clear();
    levels.clear();
    HeadingSections sections{titles, fonts, colours, bodies, levels};

    if (!lower.contains(QLatin1String("<h1")))
        return true;

    int current = -1;
    int levelOffset = 0;
    int pending = 0;
    static const QRegularExpression topHeading = startTagPattern(QStringLiteral("h1"));
    if (lower.count(topHeading) > 1) {
        // Several top headings share a root so that the import stays one tree.
        sections.add(QStringLiteral(" "), QFont(), QColor(QStringLiteral("black")), QString(), 1);
        levelOffset = 1;
        current = 0;
    }

    static const QRegularExpression openTag = startTagPattern(QStringLiteral("h\\d"));
    static const QRegularExpression closeTag(QStringLiteral("</h\\d>"));
    bool unplacedText = false;

    QRegularExpressionMatch heading = openTag.match(lower);
    while (heading.hasMatch()) {
        const int start = heading.capturedStart();
        const QRegularExpressionMatch next = openTag.match(lower, start + 1);
        const int nextStart = next.hasMatch() ? next.capturedStart() : content.size();

        if (current == -1) {
            const QString leadIn = withoutHeadMatter(content.mid(pending, start - pending));
            if (hasText(leadIn)) {
                addLeadIn(sections, leadIn, levelOffset + 1);
                current = 0;
                unplacedText = false;
            }
        }

        // A heading without its closing tag ends where the next one starts.
        const QRegularExpressionMatch close = closeTag.match(lower, start);
        const int headingEnd = close.hasMatch() ? close.capturedEnd() : nextStart;
        const QString headingHtml = content.mid(start, headingEnd - start);
        const QString title = Util::htmlToPlainText(headingHtml).simplified();

        if (!title.isEmpty()) {
            ++current;
            pending = headingEnd;
            const int level = lower.at(start + 2).digitValue() + levelOffset;
            sections.add(title, firstSpanFont(headingHtml), firstSpanColor(headingHtml), QString(), level);
        }

        const QString body = nextStart > headingEnd ? content.mid(headingEnd, nextStart - headingEnd) : QString();
        if (current >= 0 && current < sections.count())
            bodies[current] += body;
        else if (hasText(body))
            unplacedText = true;
        if (!title.isEmpty())
            pending = nextStart;
        heading = next;
    }

    // Text behind an empty first heading, with no later heading to lead into, is kept.
    if (unplacedText && current == -1)
        addLeadIn(sections, withoutHeadMatter(content.mid(pending)), levelOffset + 1);
    return true;
}

} // namespace UIUtil
} // namespace Orvan
