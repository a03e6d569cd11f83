/*
 * Walks the tree below each of a layer's central ideas and gathers the reference data found there,
 * tree by tree.
 */
#include "document/model/DocumentObj.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/LayeredNode.h"
#include "references/model/BibRefStruct.h"

namespace Orvan {
namespace Document {

QList<QPair<QUuid, BibRefLib::BibRefStruct>> DocumentObj::collectBibRefs(int layer) const
{
    QList<QPair<QUuid, BibRefLib::BibRefStruct>> references;
    // An incomplete tree gives an empty list, which callers cannot tell from a document without
    // references.
    LayeredNode *doc = documentNode();
    if (!doc)
        return references;
    const QVector<IdeaNode *> centrals = IdeaNode::centralIdeas(layer, doc);
    for (IdeaNode *central : centrals) {
        const QList<IdeaNode *> tree = central->subtreeIdeas(layer, false);
        for (IdeaNode *idea : tree) {
            const BibRefLib::BibRefStruct reference = idea->bibRef();
            // The test is on field ids, not the idea's kind; equal references on two ideas give
            // two entries.
            if (!reference.fieldIds().isEmpty())
                references.append(qMakePair(idea->id(), reference));
        }
    }
    return references;
}

} // namespace Document
} // namespace Orvan
