/*
 * Finds tags in HTML by plain text search and recognises clipboard HTML that consists of one
 * pasted image. tagSlices cuts out the raw tags, which the find functions wrap in tag objects or
 * return as text. The two clipboard functions share hasSinglePastedImage, which combines that
 * search with a QTextDocument's view of the content; one then decodes an embedded image, the other
 * takes the source as a URL. Their results stay default-constructed unless all checks pass.
 */
#include "richtext/HtmlFragments.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include "core/HtmlScanner.h"
#include "richtext/TextForms.h"

namespace Orvan {
namespace UIUtil {

namespace {

// The raw text of every tag starting with pattern, searched from `from`; a tag
// runs to `end` inclusive, or to the end of the text when `end` never follows.
QStringList tagSlices(const QString &html, const QString &pattern, const QString &end, int from)
{
    QStringList slices;
    for (int start = html.indexOf(pattern, from); start >= 0; start = html.indexOf(pattern, start + 1)) {
        const int close = html.indexOf(end, start);
        // Counts the end marker in: "<img a>" at 0 closes at 6, giving 6 - 0 + 1 = 7 characters.
        // With -1, mid takes the rest of the text.
        const int length = close < 0 ? -1 : close - start + end.size();
        slices.append(html.mid(start, length));
    }
    return slices;
}

const QString kImgPattern = QStringLiteral("<img");

// An image at the very start of a fragment is as much in use as any other.
QStringList imgSlices(const QString &html)
{
    return tagSlices(html, kImgPattern, QStringLiteral(">"), 0);
}

bool hasSinglePastedImage(const QString &html, ImgTag &tag)
{
    if (!isSingleImageHtml(html))
        return false;
    // Fragment comments and bare html and body tags mark HTML that came through a clipboard. The
    // match is exact, so a body tag with attributes does not pass.
    for (const char *marker : {"<!--StartFragment-->", "<!--EndFragment-->", "<html>", "<body>", "<img "}) {
        if (!html.contains(QLatin1String(marker)))
            return false;
    }
    // Still needed after isSingleImageHtml, which also accepts a document without any fragments.
    // Tag is written only once exactly one image tag is certain.
    const QList<ImgTag> tags = findImgTags(html);
    if (tags.size() != 1)
        return false;
    tag = tags.first();
    return true;
}

QString pastedImageTitle(const ImgTag &tag)
{
    if (!tag.title().isEmpty())
        return tag.title();
    if (!tag.alt().isEmpty())
        return tag.alt();
    return QStringLiteral("image");
}

} // namespace

QList<ImgTag> findImgTags(const QString &html)
{
    QList<ImgTag> tags;
    const QStringList slices = imgSlices(html);
    for (const QString &slice : slices)
        tags.append(ImgTag(slice));
    return tags;
}

QStringList findImgTagTexts(const QString &html)
{
    return imgSlices(html);
}

QList<XMLTag> findMetaTags(const QString &html)
{
    QList<XMLTag> tags;
    const QStringList slices = tagSlices(html, QStringLiteral("<meta"), QStringLiteral("/>"), 1);
    for (const QString &slice : slices)
        tags.append(XMLTag(slice));
    return tags;
}

QList<UuidAnchorTag> findAnchorTags(const QString &html)
{
    QList<UuidAnchorTag> tags;
    const QStringList slices = tagSlices(html, QStringLiteral("<a"), QStringLiteral(">"), 1);
    for (const QString &slice : slices) {
        const UuidAnchorTag tag{XMLTag(slice)};
        // The search for "<a" also hits longer names such as "<abbr"; slices without a uuid are
        // dropped here.
        if (tag.hasUuid())
            tags.append(tag);
    }
    return tags;
}

QString htmlTitle(const QString &html)
{
    // Positions found in the lowered copy are used on html, so lowering must not change the
    // length. In "<html><title>Hi</title>" the tag is at 6, its bracket at 12, and the title is
    // the 2 characters from 13. Without an end tag the title runs to the end of the text.
    const QString lower = Util::asciiLower(html);
    const int tag = lower.indexOf(QLatin1String("<title"), 1);
    if (tag < 0)
        return QString();
    const int tagEnd = lower.indexOf(QLatin1Char('>'), tag + 6);
    if (tagEnd < 0)
        return QString();
    const int start = tagEnd + 1;
    const int end = lower.indexOf(QLatin1String("</title>"), start);
    return html.mid(start, end < 0 ? -1 : end - start);
}

bool isSingleImageHtml(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    int images = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            // The counter goes up only for image fragments: the first makes it 1 and passes, a
            // second makes it 2 and fails. Any text fragment fails at once.
            if (fragment.charFormat().objectType() != QTextFormat::ImageObject || ++images > 1)
                return false;
        }
    }
    return true;
}

ClipboardImage imageFromClipboardHtml(const QString &html)
{
    ClipboardImage result;
    ImgTag tag;
    if (!hasSinglePastedImage(html, tag))
        return result;
    const QString src = tag.src();
    if (!src.startsWith(QLatin1String("data:")))
        return result;
    // data:<type>/<format>;base64,<data>
    const QStringList header = src.mid(5).split(QLatin1Char(','));
    // Base64 data holds no comma, so a well-formed source splits into exactly two parts. For
    // "data:image/png;base64,AAAA" the next splits leave "png" as the format; a further parameter
    // before "base64" makes three parts and is refused.
    if (header.size() != 2)
        return result;
    const QStringList typeAndEncoding = header.at(0).split(QLatin1Char(';'));
    if (typeAndEncoding.size() != 2 || typeAndEncoding.at(1) != QLatin1String("base64"))
        return result;
    const QStringList mimeType = typeAndEncoding.at(0).split(QLatin1Char('/'));
    if (mimeType.size() != 2)
        return result;
    const QImage image = imageFromBase64(header.at(1), mimeType.at(1).toLatin1());
    if (image.isNull())
        return result;
    // Filled in only after decoding succeeded, so a title never comes without an image.
    result.image = image;
    result.title = pastedImageTitle(tag);
    return result;
}

ClipboardImageLink imageUrlFromClipboardHtml(const QString &html)
{
    ClipboardImageLink result;
    ImgTag tag;
    if (!hasSinglePastedImage(html, tag))
        return result;
    // An empty source gives an invalid URL and so no link. A "data:" source can be a valid URL, so
    // this function and imageFromClipboardHtml may both succeed on the same HTML.
    const QUrl url(tag.src(), QUrl::TolerantMode);
    if (!url.isValid())
        return result;
    result.url = url;
    result.title = pastedImageTitle(tag);
    return result;
}

QString digitsOnly(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        // isNumber takes in more than 0 to 9, for example a superscript two, so the result is not
        // bound to be ASCII.
        if (c.isNumber())
            digits.append(c);
    }
    return digits;
}

QByteArray bytesFromBase64Text(const QString &text)
{
    // fromBase64 skips characters outside its alphabet by default, so line breaks in wrapped text
    // do not disturb the result.
    return QByteArray::fromBase64(text.toLatin1());
}

} // namespace UIUtil
} // namespace Orvan
