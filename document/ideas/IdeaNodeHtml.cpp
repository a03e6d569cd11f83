/*
 * Turns an idea into HTML: its heading, its body, or a whole page made of both. Headings are built
 * in headingHtmlAndParts(), which reads the text view style through a HeadingLook and can also
 * hand back the unformatted parts that assembleHeading() stores. Bodies are chosen by idea type in
 * bodyHtml(). standaloneHtml() and exportHtml() frame the two as a page, asking isBodyEmpty()
 * before they ask for a body.
 */
#include "document/ideas/IdeaNode.h"

#include "document/model/LinkNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TextViewStyle.h"
#include "richtext/HtmlFragments.h"
#include "richtext/TextForms.h"

namespace Orvan {
namespace Document {

namespace {
// The text view's values that shape a heading, with those of a document without settings.
struct HeadingLook
{
    bool titles = true;
    int titlesMaxLevel = 99;
    bool numbers = true;
    int numbersMaxLevel = 99;
    bool useColor = false;
    bool useFillColor = false;
    bool useTextColor = false;
    bool pageBreak = false;
    int pageBreakLevel = 1;
    // Left empty, these two lists make the heading carry no font and no list colour.
    QVector<QFont> fonts;
    QVector<QColor> colors;
    QColor background = QColor(Qt::white);
};

HeadingLook headingLookOf(const DocumentSettings *settings)
{
    HeadingLook look;
    const TextViewStyle *view = settings ? settings->textViewStyle() : nullptr;
    // Settings without a text view style get the same defaults as no settings at all.
    if (!view)
        return look;
    look.titles = view->includeIdeaTitlesInText();
    // Heading levels start at 1, so a limit of -1 shuts out every level once titles are switched
    // off.
    look.titlesMaxLevel = look.titles ? view->ideaTitlesMaxLevel() : -1;
    look.numbers = view->includeLabelNumbersInText();
    look.numbersMaxLevel = look.numbers ? view->labelNumbersMaxLevel() : -1;
    look.useColor = view->ideaTitlesUseColor();
    look.useFillColor = view->ideaTitlesUseFillColor();
    look.useTextColor = view->ideaTitlesUseTextColor();
    look.pageBreak = view->insertPageBreak();
    look.pageBreakLevel = view->insertPageBreakLevel();
    look.fonts = view->textViewHeadingFonts();
    look.colors = view->textViewHeadingColors();
    look.background = view->textViewBackgroundColor();
    return look;
}

// The deepest heading tag is h6.
constexpr int DeepestHeadingTag = 6;
} // namespace

// Builds what stands before the title: the number, then the title of the link from above. With
// heading text 2.1 and a link titled Causes the result is "2.1 Causes: ".
QString IdeaNode::headingNumberPrefix(int layer, bool numbers, int numbersMaxLevel) const
{
    QString out;
    if (!numbers || !isNumbered(layer))
        return out;
    const Util::HeadingId heading = headingId(layer);
    // The same text as headingText (a numbered idea is none of the kinds without one).
    if (heading.levelCount() >= 1 && heading.levelCount() <= numbersMaxLevel)
        out += headingText(layer) + QLatin1Char(' ');
    // The link's title does not depend on the number's depth limit: a numbered idea too deep to
    // show its number still gets it.
    const LinkNode *up = upLink(layer);
    if (up && up->showInTextView(layer) && !up->title().isEmpty())
        out += up->title() + QStringLiteral(": ");
    return out;
}

void IdeaNode::assembleHeading(int layer, bool anchor, bool asParagraph, bool show)
{
    // The heading is built whatever show says; the flag is merely kept beside it.
    m_textHeadingHtml = headingHtmlAndParts(layer, true, anchor, true, asParagraph, &m_textPlainHeading);
    m_textTitle = title();
    m_textShowHeading = show;
}

// An idea hidden on the layer, or of a type not listed here, has an empty body. The cases must
// stay in step with isBodyEmpty(): a type added here alone would be reported as empty there, and
// the page methods would leave its body out.
QString IdeaNode::bodyHtml(int layer, bool withAnchor, const QString &citation) const
{
    if (!isVisible(layer))
        return QString();
    switch (m_ideaType) {
    case IdeaNodeTypes::Text:
        return textBodyHtml(layer, withAnchor);
    case IdeaNodeTypes::Hyperlink:
        return hyperlinkBodyHtml(layer, withAnchor);
    case IdeaNodeTypes::BibRef:
        return bibRefBodyHtml(layer, withAnchor);
    case IdeaNodeTypes::Table:
        return tableBodyHtml(layer, withAnchor, citation);
    case IdeaNodeTypes::Image:
        return imageBodyHtml(layer, withAnchor, citation);
    case IdeaNodeTypes::TOC:
        return tocBodyHtml(layer, withAnchor);
    case IdeaNodeTypes::Bib:
        return bibBodyHtml(layer, withAnchor);
    case IdeaNodeTypes::LOT:
        return lotBodyHtml(layer, withAnchor);
    case IdeaNodeTypes::LOI:
        return loiBodyHtml(layer, withAnchor);
    default:
        return QString();
    }
}

bool IdeaNode::isBodyEmpty(int layer) const
{
    if (!isVisible(layer))
        return true;
    switch (m_ideaType) {
    case IdeaNodeTypes::Text:
        return isTextBodyEmpty(layer);
    case IdeaNodeTypes::Hyperlink:
        return isHyperlinkBodyEmpty(layer);
    case IdeaNodeTypes::BibRef:
        return isBibRefBodyEmpty(layer);
    case IdeaNodeTypes::Table:
        return isTableBodyEmpty(layer);
    case IdeaNodeTypes::Image:
        return isImageBodyEmpty(layer);
    case IdeaNodeTypes::TOC:
        return isTocBodyEmpty(layer);
    case IdeaNodeTypes::Bib:
        return isBibBodyEmpty(layer);
    case IdeaNodeTypes::LOT:
        return isLotBodyEmpty(layer);
    case IdeaNodeTypes::LOI:
        return isLoiBodyEmpty(layer);
    default:
        return true;
    }
}

// Takes no layer and so ignores visibility, unlike isBodyEmpty(). Text goes by its plain text,
// while Bib and BibRef count as content without a look at what they hold.
bool IdeaNode::hasContent() const
{
    switch (m_ideaType) {
    case IdeaNodeTypes::Text:
        return !plainText().isEmpty();
    case IdeaNodeTypes::Bib:
    case IdeaNodeTypes::BibRef:
        return true;
    default:
        return false;
    }
}

QString IdeaNode::headingHtml(int layer, bool plain, bool anchor, bool withNumber,
                              bool asParagraph) const
{
    return headingHtmlAndParts(layer, plain, anchor, withNumber, asParagraph, nullptr);
}

QString IdeaNode::headingHtmlAndParts(int layer, bool plain, bool anchor, bool withNumber, bool asParagraph,
                                      PlainHeading *parts) const
{
    const HeadingLook look = headingLookOf(documentSettings());
    const int depth = headingLevel(layer);
    // Cleared before the early return, so that a heading left out does not leave the caller with
    // the parts of an earlier one.
    if (parts)
        *parts = PlainHeading();
    if (!look.titles || depth > look.titlesMaxLevel)
        return QString();

    // A line break tag takes four characters. With the count held between 0 and 64, the
    // reservation lies between 256 and 512 characters; a longer heading simply grows the string.
    QString out;
    // Room for the tags, a style and the text at once; what is left over is given back below.
    out.reserve(256 + 4 * qBound(0, m_lineBreaksBefore, 64));
    if (m_ideaType != IdeaNodeTypes::Image)
        out += QStringLiteral("<br>").repeated(m_lineBreaksBefore);
    // From here on the capped size stands for the depth: an idea at depth 8 gets an h6, and level
    // 6 for its page break, font, colour and reported level.
    const int size = qMin(depth, DeepestHeadingTag);
    const QString tag = QLatin1Char('h') + QString::number(size);
    if (anchor)
        out += QStringLiteral("<a name=\"%1\">").arg(id().toString());

    // Plain drops the styled span from the h form alone. The paragraph form keeps it in both
    // cases, and its closing tags below rely on that.
    bool span = true;
    if (!asParagraph) {
        out += QLatin1Char('<') + tag + QLatin1Char('>');
        span = !plain;
    } else {
        bool pageBreak = false;
        if (look.pageBreak && look.pageBreakLevel == size) {
            // The first idea starts a new page only when the central idea has a body to come
            // before it; later siblings do so regardless.
            const IdeaNode *central = centralIdea(layer);
            pageBreak = priority(layer) > 1
                || (priority(layer) == 1 && central && !central->isBodyEmpty(layer));
        }
        out += pageBreak
            ? QStringLiteral("<p style=\" text-indent: 0px; page-break-before:always;\" >")
            : QStringLiteral("<p style=\" text-indent: 0px;\" >");
    }
    if (span) {
        out += QStringLiteral("<span style=\"");
        if (look.useColor && look.useFillColor)
            out += QStringLiteral("background-color:%1;").arg(UIUtil::colorToString(fillColor()));
        if (look.useColor && look.useTextColor)
            out += QStringLiteral("color:%1;").arg(UIUtil::colorToString(textColor()));
        // The style's own colours apply only where the idea's text colour is not used, so color is
        // declared at most once here.
        if (look.useColor && !look.useTextColor && !look.colors.isEmpty()) {
            const QColor colour = look.colors.at(qMin(size - 1, look.colors.size() - 1));
            out += QStringLiteral("color:%1;").arg(UIUtil::colorToString(colour));
        }
        // Sizes beyond the end of the list reuse its last entry: with four fonts, size 6 takes
        // index min(5, 3) = 3. The colours above work the same way.
        if (!look.fonts.isEmpty())
            out += UIUtil::cssFontDeclaration(look.fonts.at(qMin(size - 1, look.fonts.size() - 1)));
        out += QStringLiteral("\">");
    }

    const QString text =
        (withNumber ? headingNumberPrefix(layer, look.numbers, look.numbersMaxLevel) : QString()) + title();
    // Only the HTML gets the escaped text; the parts below receive it as typed.
    out += UIUtil::escapeXmlText(text);
    if (parts) {
        parts->level = size;
        parts->lineBreaksBefore = m_ideaType != IdeaNodeTypes::Image ? m_lineBreaksBefore : 0;
        parts->text = text;
    }

    if (!asParagraph) {
        if (span)
            out += QStringLiteral("</span>");
        out += QStringLiteral("</") + tag + QLatin1Char('>');
    } else {
        out += QStringLiteral("</span></p>");
    }
    // The anchor was opened before the heading tag, so it has to close after it.
    if (anchor)
        out += QStringLiteral("</a>");
    out.squeeze();
    return out;
}

QString IdeaNode::standaloneHtml(int layer, bool titleOnly) const
{
    const HeadingLook look = headingLookOf(documentSettings());
    QString out = QStringLiteral("<html><body bgcolor=\"%1\">\n")
                      .arg(UIUtil::colorToHtmlString(look.background));
    // Not plain, so the heading keeps its colours and fonts, and without an anchor, whereas the
    // body is asked for with one.
    if (showTitleInTextView(layer))
        out += headingHtml(layer, false, false, true, false);
    if (!titleOnly && !isBodyEmpty(layer))
        out += bodyHtml(layer, true, QString());
    return out + QStringLiteral("</body></html>");
}

QString IdeaNode::exportHtml(int layer, bool anchor, bool asParagraph, bool titleOnly,
                             bool forceTitle) const
{
    QString out = QStringLiteral("<html><body>");
    // forceTitle overrides the idea's own setting but not the type test, nor the style's title
    // limits, under which headingHtml() still returns nothing.
    if ((showTitleInTextView(layer) || forceTitle)
        && !IdeaNodeTypes::isHyperlinkReferenceTableOrImage(m_ideaType)) {
        const QString heading = headingHtml(layer, true, anchor, true, asParagraph);
        out += asParagraph ? heading : UIUtil::stripHtmlFrame(heading);
    }
    if (!titleOnly && !isBodyEmpty(layer))
        out += UIUtil::stripHtmlFrame(bodyHtml(layer, anchor, QString()));
    return out + QStringLiteral("</body></html>");
}

} // namespace Document
} // namespace Orvan
