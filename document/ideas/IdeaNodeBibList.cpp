#include "document/ideas/IdeaNode.h"

#include "document/ideas/BibRefStructTemp.h"
#include "document/styles/BibStyle.h"
#include "references/model/CitationMacro.h"

#include <QTextDocumentFragment>

namespace Orvan {
namespace Document {

void IdeaNode::setAssembledHeading(const QString &headingHtml, const QString &title, bool show)
{
    m_textHeadingHtml = headingHtml;
    m_textTitle = title;
    m_textShowHeading = show;
}

void IdeaNode::setAssembledBody(const QString &bodyHtml)
{
    m_textBodyHtml = bodyHtml;
    m_textBodyPlain = bodyHtml.isEmpty()
        ? QString()
        : QTextDocumentFragment::fromHtml(bodyHtml).toPlainText();
}

void IdeaNode::clearAssembledText()
{
    m_textHeadingHtml.clear();
    m_textBodyHtml.clear();
    m_textTitle.clear();
    m_textBodyPlain.clear();
    m_textShowHeading = true;
}

QString IdeaNode::bibliographyHtml(int layer, BibStyle *style,
                                   const QVector<BibRefStructTemp> &records) const
{
    if (m_ideaType != IdeaNodeTypes::Bib || !style || !upLink(layer) || !centralIdea(layer))
        return QString();
    QString html = QStringLiteral("<table border=0 cellpadding=0 cellspacing=0 width=100%>\n");
    // A list the layer's text view hides lists nothing.
    if (showInTextView(layer)) {
        const bool indexed = !style->inListIdStyleString().isEmpty();
        const QString indent = QString::number(style->inListIndent());
        for (const BibRefStructTemp &record : records) {
            html += QLatin1String("<tr>");
            if (indexed)
                html += QLatin1String("<td align=left width=10%>") + record.listIndexText()
                    + QLatin1String("</td><td align=left width=80%>");
            else
                html += QLatin1String("<td align left width=100%>")
                    + QStringLiteral("<p style=\" margin-left:%1px; text-indent:-%1px\">").arg(indent);
            html += BibRefLib::tidyMacroText(record.listText());
            if (!indexed)
                html += QLatin1String("</p>");
            html += QLatin1String("</td></tr>\n");
        }
    }
    html += QLatin1String("</table>");
    return html;
}

} // namespace Document
} // namespace Orvan
