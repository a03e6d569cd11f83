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

} // namespace

bool splitHtmlAtHeadings(const QString &html, QStringList &titles, QList<QFont> &fonts,
                         QVector<QColor> &colours, QStringList &bodies, QVector<int> &levels)
{
    QString content = html;
    QString lower = Util::asciiLower(content);
    const int bodyStart = lower.indexOf(QLatin1String("<body>"));
    const int bodyEnd = lower.indexOf(QLatin1String("</body>"));
    if (bodyStart >= 0 && bodyEnd >= bodyStart + 6) {
        content = content.mid(bodyStart + 6, bodyEnd - bodyStart - 6);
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
    if (lower.count(QLatin1String("<h1>")) > 1) {
        // Several top headings share a root so that the import stays one tree.
        sections.add(QStringLiteral(" "), QFont(), QColor(QStringLiteral("black")), QString(), 1);
        levelOffset = 1;
        current = 0;
    }

    static const QRegularExpression openTag(QStringLiteral("<h\\d>"));
    static const QRegularExpression closeTag(QStringLiteral("</h\\d>"));
    bool unplacedText = false;

    QRegularExpressionMatch heading = openTag.match(lower, 1);
    while (heading.hasMatch()) {
        const int start = heading.capturedStart();
        const QRegularExpressionMatch next = openTag.match(lower, start + 1);
        const int nextStart = next.hasMatch() ? next.capturedStart() : content.size();

        const QString leadIn = content.mid(pending, start - pending);
        if (current == -1 && hasText(leadIn)) {
            addLeadIn(sections, leadIn, levelOffset + 1);
            current = 0;
            unplacedText = false;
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
        addLeadIn(sections, content.mid(pending), levelOffset + 1);
    return true;
}

} // namespace UIUtil
} // namespace Orvan
