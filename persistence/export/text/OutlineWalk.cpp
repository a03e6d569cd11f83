/*
 * Flattens a layer into two parallel lists, ideas and heading numbers, which callers index by the
 * same position. Both stay empty without a document, a valid layer or a document node.
 */
#include "persistence/export/text/OutlineWalk.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"

namespace Orvan {
namespace Persistence {

OutlineWalk::OutlineWalk(Document::DocumentObj *document, int layer)
{
    if (!document || !document->isValidLayer(layer) || !document->documentNode())
        return;
    QVector<Document::LinkNode *> upLinks;
    for (const auto &child : document->documentNode()->childList()) {
        Document::IdeaNode *idea = Document::IdeaNode::castFromNode(child.data());
        if (!idea || !idea->isCentral(layer))
            continue;
        // A fresh counter per central idea, so no tree continues the numbering of the one before.
        Util::HeadingId counter;
        idea->collectOutline(counter, layer, m_ideas, upLinks, m_ids);
    }
}

} // namespace Persistence
} // namespace Orvan
