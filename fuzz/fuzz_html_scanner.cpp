/*
 * Feeds one input, decoded as UTF-8 text, to the HTML helpers one after another. Their results are
 * dropped, so a run shows a problem only by crashing, hanging or tripping a sanitizer. Each helper
 * gets the same unmodified text.
 */
#include "core/HtmlScanner.h"
#include "fuzz/FuzzInput.h"
#include "richtext/HtmlFragments.h"
#include "richtext/XMLTag.h"

#include <QFont>
#include <QUuid>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const QString html = FuzzInput::text(data, size);
    using namespace Orvan;
    Util::htmlToPlainText(html);

    UIUtil::XMLTag tag;
    // Only a tag that parsed is written out again.
    if (tag.fromString(html))
        tag.toString();

    UIUtil::findImgTags(html);
    UIUtil::findMetaTags(html);
    UIUtil::findAnchorTags(html);
    UIUtil::htmlTitle(html);
    UIUtil::removeEmptyMarkup(html);
    UIUtil::stripHtmlFrame(html);
    UIUtil::removeElements(html, QStringLiteral("head"));
    const QUuid a = QUuid::createUuid();
    UIUtil::retargetUuidAnchors(html, a, QUuid::createUuid());
    UIUtil::replaceAnchorText(html, a, QStringLiteral("x"));
    UIUtil::fontFromStyle(html, QFont());
    UIUtil::firstSpanFont(html);
    // Fresh output lists for each input, so no headings carry over from an earlier run.
    QStringList titles;
    QList<QFont> fonts;
    QVector<QColor> colours;
    QStringList bodies;
    QVector<int> levels;
    UIUtil::splitHtmlAtHeadings(html, titles, fonts, colours, bodies, levels);
    return 0;
}
