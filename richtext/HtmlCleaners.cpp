#include "richtext/HtmlFragments.h"

#include "richtext/TextForms.h"

namespace Orvan {
namespace UIUtil {

namespace {

const QLatin1String kAnchorStart("<a");
const QLatin1String kAnchorEnd("</a>");

bool isOpeningBracket(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char('{') || c == QLatin1Char('[');
}

bool isClosingBracket(QChar c)
{
    return c == QLatin1Char(')') || c == QLatin1Char('}') || c == QLatin1Char(']');
}

// Whether a tag starting with the text has anything between its name and its ">"; a bare
// "<p>" has not. "<p" also starts "<pre".
bool hasTagWithAttributes(const QString &html, QLatin1String open)
{
    for (int at = html.indexOf(open); at >= 0; at = html.indexOf(open, at + open.size())) {
        const int next = at + open.size();
        if (next < html.size() && html.at(next) != QLatin1Char('>'))
            return true;
    }
    return false;
}

} // namespace

QString removeEmptyMarkup(const QString &html)
{
    static const char *const kEmpty[] = {"<b></b>", "<i></i>", "<u></u>", "<p></p>", "<p><br /></p>"};
    QString result = html;
    for (const char *literal : kEmpty)
        result.remove(QLatin1String(literal));
    // The editor leaves these behind when a heading's only anchor is deleted.
    for (int level = 1; level <= 13; ++level)
        result.remove(QStringLiteral("<H%1></a></H%1>").arg(level));
    return result;
}

QString stripHtmlFrame(const QString &html)
{
    // Each step runs only where its tag appears: an idea's body seldom holds a frame, and the
    // text of a long document strips thousands of bodies.
    QString result = html;
    for (const char *tag : {"<body", "</body", "<html", "</html"}) {
        if (result.contains(QLatin1String(tag)))
            result = removeOpeningTags(result, QLatin1String(tag + 1));
    }
    if (hasTagWithAttributes(result, QLatin1String("<p")))
        result = removeTagAttributes(result, QStringLiteral("p"), {QStringLiteral("style")});
    if (result.contains(QLatin1String("<!DOCTYPE")))
        result = removeOpeningTags(result, QStringLiteral("!DOCTYPE"));
    result.remove(QLatin1String("<p ><br /></p>"));
    return result;
}

QString removeTagAttributes(const QString &html, const QString &tagName, const QStringList &attributeNames)
{
    QString result = html;
    const QString pattern = QLatin1Char('<') + tagName;
    int start = result.indexOf(pattern);
    while (start >= 0) {
        const int nameEnd = start + pattern.size();
        const int close = result.indexOf(QLatin1Char('>'), nameEnd);
        // A bare "<p>" has nothing to remove; a tag without ">" is left alone.
        if (close > nameEnd) {
            XMLTag tag(result.mid(start, close - start + 1));
            for (const QString &name : attributeNames)
                tag.removeAttribute(name);
            result.replace(start, close - start + 1, tag.toString());
        }
        start = result.indexOf(pattern, nameEnd);
    }
    return result;
}

QString removeElements(const QString &html, const QString &tagName)
{
    const QString open = QLatin1Char('<') + tagName + QLatin1Char('>');
    const QString close = QLatin1String("</") + tagName + QLatin1Char('>');
    QString result = html;
    if (!result.contains(open))
        return result;
    int start = result.indexOf(open);
    while (start >= 0) {
        // Only a closing tag behind the opening one ends the element; a stray
        // earlier one must not make the span negative.
        const int end = result.indexOf(close, start + open.size());
        if (end < 0)
            break;
        result.remove(start, end + close.size() - start);
        start = result.indexOf(open);
    }
    return result;
}

QString removeOpeningTags(const QString &html, const QString &tagName)
{
    const QString pattern = QLatin1Char('<') + tagName;
    QString result = html;
    int start = result.indexOf(pattern);
    while (start >= 0) {
        const int close = result.indexOf(QLatin1Char('>'), start + pattern.size());
        if (close < 0)
            break;
        result.remove(start, close - start + 1);
        start = result.indexOf(pattern, start);
    }
    return result;
}

QString replaceAnchorText(const QString &html, const QUuid &uuid, const QString &newText)
{
    QString result = html;
    const QString replacement = newText.toHtmlEscaped();
    for (int start = result.indexOf(kAnchorStart, 1); start >= 0; start = result.indexOf(kAnchorStart, start + 1)) {
        const int tagEnd = result.indexOf(QLatin1Char('>'), start);
        if (tagEnd < 0)
            break;
        const UuidAnchorTag tag(XMLTag(result.mid(start, tagEnd - start + 1)));
        if (!tag.hasUuid() || tag.uuid() != uuid)
            continue;
        const int close = result.indexOf(kAnchorEnd, tagEnd);
        if (close <= 0)
            continue;
        int from = tagEnd + 1;
        int to = close;
        if (from >= to)
            continue;
        // One wrapping element (such as a span) keeps its tags.
        if (result.at(from) == QLatin1Char('<')) {
            const int innerOpenEnd = result.indexOf(QLatin1Char('>'), from);
            if (innerOpenEnd < 0 || innerOpenEnd >= to)
                continue;
            from = innerOpenEnd + 1;
        }
        if (to > from && result.at(to - 1) == QLatin1Char('>')) {
            const int innerClose = result.lastIndexOf(QLatin1Char('<'), to - 1);
            if (innerClose >= from)
                to = innerClose;
        }
        // A bracketed reference keeps its brackets.
        if (to - from >= 2 && isOpeningBracket(result.at(from)) && isClosingBracket(result.at(to - 1))) {
            ++from;
            --to;
        }
        result.replace(from, to - from, replacement);
    }
    return result;
}

QString retargetUuidAnchors(const QString &html, const QUuid &oldUuid, const QUuid &newUuid)
{
    // A null old UUID would match every ordinary link.
    if (oldUuid.isNull() || oldUuid == newUuid)
        return html;
    QString result = html;
    int start = result.indexOf(kAnchorStart, 1);
    while (start >= 0) {
        const int tagEnd = result.indexOf(QLatin1Char('>'), start);
        if (tagEnd < 0)
            break;
        const QString slice = result.mid(start, tagEnd - start + 1);
        UuidAnchorTag tag{XMLTag(slice)};
        if (tag.uuid() == oldUuid) {
            tag.setUuid(newUuid);
            result.replace(slice, tag.toString());
            start = result.indexOf(kAnchorStart, 1);
        } else {
            start = result.indexOf(kAnchorStart, start + 1);
        }
    }
    return result;
}

QUrl retargetUrlFragment(const QUrl &url, const QUuid &oldUuid, const QUuid &newUuid)
{
    const QString oldText = uuidToStringWithoutBraces(oldUuid);
    QString fragment = url.fragment();
    if (!fragment.contains(oldText))
        return url;
    fragment.replace(oldText, uuidToStringWithoutBraces(newUuid));
    QUrl result = url;
    result.setFragment(fragment, QUrl::TolerantMode);
    return result;
}

} // namespace UIUtil
} // namespace Orvan
