/*
 * Builds the contents list that a table of contents idea shows. tocOutline collects the ideas
 * below the parent together with heading ids counted afresh, and the other methods read those two
 * parallel lists. tocIdeaIds returns the ids of the ideas to list, tocBodyHtml lays the entries
 * out as an HTML table, and isTocBodyEmpty looks for entries without building the table. Nothing
 * is cached here: each call collects the outline again.
 */
#include "document/ideas/IdeaNode.h"

#include "document/model/LinkNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TOCStyle.h"
#include "document/styles/TextViewStyle.h"
#include "richtext/TextForms.h"

namespace Orvan {
namespace Document {

// The parent begins the operation, hence the null test first. The handle has to live until addIdea
// has returned, so that the new idea belongs to the named step.
IdeaNode *IdeaNode::addTOCIdea(Node *parent, int layer, const UIUtil::Vec2D &position)
{
    if (!parent)
        return nullptr;
    const OrvanUtil::OperationHandle operation =
        parent->beginOperation(tr("add table of contents idea"));
    return addIdea(IdeaNodeTypes::TOC, parent, layer, position);
}

// Fills ideas and ids in step, so the same index in both means the same idea. Returns false for an
// idea that is not a table of contents, that has no parent on this layer, or whose outline is
// empty.
bool IdeaNode::tocOutline(int layer, QVector<IdeaNode *> &ideas,
                          QVector<Util::HeadingId> &ids) const
{
    IdeaNode *parent = m_ideaType == IdeaNodeTypes::TOC ? upIdea(layer) : nullptr;
    if (!parent)
        return false;
    // Started empty at the parent: the contents number the sections below it from 1,
    // whatever their heading numbers in the whole document.
    Util::HeadingId counter;
    QVector<LinkNode *> upLinks;
    parent->collectOutline(counter, layer, ideas, upLinks, ids);
    return !ideas.isEmpty();
}

namespace {
bool contentsStyleIncludes(const TOCStyle *style, const IdeaNode *idea)
{
    return style->includeIdeaTypeInTOC(IdeaNodeTypes::IdeaNodeType(idea->ideaType()));
}
} // namespace

// Chooses by the idea's own contents flag and separate title, whereas tocBodyHtml goes by the text
// view flags and the level limit, so the two need not agree on an idea. Without a contents style
// the result is empty.
QVector<QUuid> IdeaNode::tocIdeaIds(int layer) const
{
    QVector<QUuid> result;
    const DocumentSettings *settings = documentSettings();
    const TOCStyle *style = settings ? settings->tocStyle() : nullptr;
    QVector<IdeaNode *> outline;
    QVector<Util::HeadingId> ids;
    if (!style || !tocOutline(layer, outline, ids))
        return result;
    for (const IdeaNode *idea : qAsConst(outline)) {
        if (idea->showInTOC() && idea->hasSeparateTitle()
            && !IdeaNodeTypes::isHyperlinkReferenceTableOrImage(idea->ideaType())
            && contentsStyleIncludes(style, idea))
            result.append(idea->id());
    }
    return result;
}

// With hyperlinks on, titles link to the idea's id within the document and no page numbers are
// written. Returns an empty string, not an empty table, when a style or the outline is missing.
QString IdeaNode::tocBodyHtml(int layer, bool hyperlinks) const
{
    const DocumentSettings *settings = documentSettings();
    const TOCStyle *style = settings ? settings->tocStyle() : nullptr;
    const TextViewStyle *view = settings ? settings->textViewStyle() : nullptr;
    QVector<IdeaNode *> outline;
    QVector<Util::HeadingId> ids;
    if (!style || !view || !tocOutline(layer, outline, ids))
        return QString();

    const bool indent = style->indentTOCLevel();
    const bool dropTrailingDot = style->dropTrailingDotInTOC();
    const bool labels = view->includeLabelNumbersInText();
    const int labelWidth = labels ? style->labelNumberColumnWidthInTOC() : 0;
    // Without label numbers the label column shrinks to 0 and the title takes a fixed 90 percent
    // in place of the style's width.
    const int titleWidth = labels ? style->titleColumnWidthInTOC() : 90;
    const int pageWidth = style->pageNumberColumnWidthInTOC();
    const Util::HeadingIdStyle headingStyle(view->textViewHeadingStyle());

    QString html = QStringLiteral("<table border=0 cellpadding=0 cellspacing=0 width=100%>\n<tr>\n");
    if (indent) {
        // A grid of twenty narrow columns, over which the rows spread their cells.
        html += QStringLiteral("<td align=\"left\" width=\"5%\">&nbsp;</td>\n").repeated(19);
        // The twentieth column, for the page number: 19 + 1 columns of 5% fill the full width.
        html += QLatin1String("<td align=\"right\" width=\"5%\">&nbsp;</td>\n");
    } else {
        html += QStringLiteral("<td align=\"left\" width=\"%1%\">&nbsp;</td>\n").arg(labelWidth);
        html += QStringLiteral("<td align=\"left\" width=\"%1%\">&nbsp;</td>\n").arg(titleWidth);
        html += QStringLiteral("<td align=\"right\" width=\"%1%\">&nbsp;</td>\n").arg(pageWidth);
    }
    html += QLatin1String("</tr>\n");

    const int ownLevel = level(layer);
    // Starts at 1, so the first outline entry gets no row. The index is needed to find the
    // matching heading id as well.
    for (int i = 1; i < outline.size(); ++i) {
        const IdeaNode *idea = outline.at(i);
        // The depth is measured from this idea's own level. With an own level of 2 and a limit of
        // 3, levels up to 4 are listed, and level 5 is left out because 5 - 2 reaches the limit.
        if (idea == this || IdeaNodeTypes::isHyperlinkReferenceTableOrImage(idea->ideaType())
            || !idea->showInTextView(layer) || !idea->showTitleInTextView(layer)
            || idea->level(layer) - ownLevel >= style->maxTOCLevel()
            || !contentsStyleIncludes(style, idea))
            continue;
        const QString label = headingStyle.format(ids.at(i), dropTrailingDot, true);
        QString title;
        if (hyperlinks)
            title += QStringLiteral("<a href=\"#%1\">").arg(idea->id().toString());
        // Titles are free text; unescaped, a < or & in one would be read as markup.
        title += UIUtil::escapeXmlText(idea->title());
        if (hyperlinks)
            title += QLatin1String("</a>");

        html += QLatin1String("<tr>");
        if (indent) {
            // The cells of a row must add up to twenty columns. For an own level of 1, an idea on
            // level 3 and the label "1.2.3": two blank cells leave 17, the label spans 5 / 4 + 1 =
            // 2 and leaves 15 for the title, and the page cell makes 2 + 2 + 15 + 1 = 20.
            int freeSpan = 19;
            for (int step = ownLevel; step < idea->level(layer); ++step) {
                html += QLatin1String("<td>&nbsp;</td>");
                --freeSpan;
            }
            if (labels) {
                const int span = label.size() / 4 + 1;
                html += QStringLiteral("<td colspan=\"%1\">").arg(span) + label
                    + QLatin1String("</td>");
                freeSpan -= span;
            }
            html += QStringLiteral("<td colspan=\"%1\">").arg(freeSpan) + title
                + QLatin1String("</td><td>");
        } else {
            if (labelWidth > 0)
                html += QLatin1String("<td>") + label + QLatin1String("</td>");
            html += QLatin1String("<td>") + title + QLatin1String("</td><td align=\"right\">");
        }
        // A page number of 0 or less counts as not known; the blank keeps the cell from being
        // empty.
        if (!hyperlinks && idea->pageNo() > 0)
            html += QString::number(idea->pageNo());
        else
            html += QLatin1String("&nbsp;");
        html += QLatin1String("</td></tr>\n");
    }
    return html + QLatin1String("</table>");
}

bool IdeaNode::isTocBodyEmpty(int layer) const
{
    QVector<IdeaNode *> outline;
    QVector<Util::HeadingId> ids;
    if (!tocOutline(layer, outline, ids))
        return true;
    for (int i = 1; i < outline.size(); ++i) {
        if (!IdeaNodeTypes::isHyperlinkReferenceTableOrImage(outline.at(i)->ideaType()))
            return false;
    }
    return true;
}

} // namespace Document
} // namespace Orvan
