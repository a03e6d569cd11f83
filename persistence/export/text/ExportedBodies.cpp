/*
 * Hands out one idea's body as HTML at a time, from text assembled beforehand for a whole layer.
 * assemble() notes which ideas took part, and html() gives those their assembled body and builds
 * one from the idea itself for the others. Call assemble() first, and again once ideas are added
 * or removed, since the set holds bare pointers.
 */
#include "persistence/export/text/ExportedBodies.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"

#include <QRegularExpression>

namespace Orvan {
namespace Persistence {

void ExportedBodies::assemble(Document::DocumentObj *document, int layer)
{
    m_layer = layer;
    m_assembled.clear();
    if (!document)
        return;
    for (const Document::IdeaNode *idea : document->assembleText(layer, m_flags)) {
        // A hyperlink's body is its link, which the text leaves to the map.
        if (idea->ideaType() != Document::IdeaNodeTypes::Hyperlink)
            m_assembled.insert(idea);
    }
}

QString ExportedBodies::html(const Document::IdeaNode *idea) const
{
    if (!idea)
        return QString();
    if (m_assembled.contains(idea)) {
        if (!m_listsAsLines || idea->ideaType() != Document::IdeaNodeTypes::Bib)
            return idea->assembledBodyHtml();
        // The list's own table: a row's cells become one paragraph.
        QString html = idea->assembledBodyHtml();
        // The row and cell patterns rely on each other: a row with the cells 1 and Smith ends as
        // one paragraph, "1 Smith".
        html.remove(QRegularExpression(QStringLiteral("</?table[^>]*>")));
        html.replace(QRegularExpression(QStringLiteral("<tr>\\s*<td[^>]*>")), QStringLiteral("<p>"));
        html.replace(QRegularExpression(QStringLiteral("</td>\\s*<td[^>]*>")), QStringLiteral(" "));
        html.replace(QRegularExpression(QStringLiteral("</td>\\s*</tr>")), QStringLiteral("</p>"));
        return html;
    }
    return idea->bodyHtml(m_layer, m_flags & 1, QString());
}

} // namespace Persistence
} // namespace Orvan
