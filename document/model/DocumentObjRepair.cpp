#include "document/model/DocumentObj.h"

#include "core/Enums.h"
#include "document/DocumentLogging.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"

#include <QSet>

namespace Orvan {
namespace Document {

namespace {
const int IdeaType = 0x309;

QVector<IdeaNode *> ideasOf(const Node *parent)
{
    QVector<IdeaNode *> ideas;
    for (Node *child : parent->children()) {
        if (IdeaNode *idea = IdeaNode::castFromNode(child)) {
            if (!idea->isDeleted())
                ideas.append(idea);
        }
    }
    return ideas;
}

// Two children with one identity would make every lookup by identity ambiguous.
void makeIdentitiesUnique(LayeredNode *doc)
{
    QSet<QUuid> seen;
    for (Node *child : doc->children()) {
        if (child->isDeleted())
            continue;
        if (seen.contains(child->id()))
            child->setId(QUuid::createUuid());
        seen.insert(child->id());
    }
}

void expandAndShowIdeas(LayeredNode *doc, int layers)
{
    for (IdeaNode *idea : ideasOf(doc)) {
        bool centralSomewhere = false;
        for (int i = 0; i < layers; ++i) {
            if (idea->isCentral(i)) {
                centralSomewhere = true;
                if (idea->isCollapsed(i))
                    idea->setCollapsed(i, false);
            }
        }
        if (centralSomewhere && idea->visibleLayers().isEmpty())
            idea->setVisible(0, true);
    }
}

void resetListLayoutsOfListKinds(LayeredNode *doc, int layers)
{
    const int listKinds = IdeaNodeTypes::TOC | IdeaNodeTypes::Bib | IdeaNodeTypes::LOT
                          | IdeaNodeTypes::LOI;
    for (IdeaNode *idea : ideasOf(doc)) {
        if (!(idea->ideaType() & listKinds))
            continue;
        for (int i = 0; i < layers; ++i) {
            if (Global::Enums::isSimpleListLayout(idea->subtreeLayout(i)))
                idea->setSubtreeLayout(i, 0, true);
        }
    }
}
} // namespace

void DocumentObj::refreshStructure(bool force)
{
    if (!force && m_ownedUndoStack && !m_ownedUndoStack->isIdle())
        return;
    LayeredNode *doc = documentNode();
    if (!doc)
        return;
    makeIdentitiesUnique(doc);
    doc->refreshLayerCount();
    CanvasNode *canvas = canvasNode();
    if (!canvas)
        return;
    const int layers = canvas->noOfLayers();
    expandAndShowIdeas(doc, layers);
    resetListLayoutsOfListKinds(doc, layers);
}

} // namespace Document
} // namespace Orvan
