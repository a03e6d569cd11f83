#include "persistence/export/text/ExportedBodies.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"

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
    if (m_assembled.contains(idea))
        return idea->assembledBodyHtml();
    return idea->bodyHtml(m_layer, m_flags & 1, QString());
}

} // namespace Persistence
} // namespace Orvan
