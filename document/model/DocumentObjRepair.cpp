#include "document/model/DocumentObj.h"

#include "core/Enums.h"
#include "document/DocumentLogging.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/IdeaTree.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/NeighbourOrder.h"

#include <QPointer>
#include <QSet>

namespace Orvan {
namespace Document {

namespace {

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

QVector<LinkNode *> linksOf(const Node *parent)
{
    QVector<LinkNode *> links;
    for (Node *child : parent->children()) {
        LinkNode *link = LinkNode::toLinkNode(child);
        if (link && !link->isDeleted())
            links.append(link);
    }
    return links;
}

void repairLayer(LayeredNode *doc, int layer)
{
    for (LinkNode *link : linksOf(doc)) {
        if (link->linkLayer() == layer && link->noOfNeighbours(layer) != 2) {
            // One dangling link must not stop the repair of the others.
            try {
                QPointer<LinkNode> guard(link);
                doc->deleteChild(link);
                // A document just read is not live yet, and there a link's own deletion
                // only detaches it; the dangling link must still leave the tree.
                if (guard && !guard->isDeleted() && guard->parentNode() == doc)
                    doc->pushDeleteChildOp(guard);
            } catch (...) {
            }
        }
    }
    for (LinkNode *link : linksOf(doc)) {
        link->checkReference();
        link->checkVisibility();
        link->updateSubtreeLayout();
    }
    // Trees are joined by tree links only: a reference link neither gives a tree its
    // central idea nor makes two trees one.
    // Each tree is walked once, from its first idea in child order, so the pass stays
    // linear however many ideas there are. A tree without a central idea gets its first
    // one; in a tree with several, the first central idea in child order stays central.
    const QVector<IdeaNode *> ideas = ideasOf(doc);
    QSet<const IdeaNode *> walked;
    for (IdeaNode *idea : ideas) {
        if (walked.contains(idea))
            continue;
        bool hasCentral = false;
        for (IdeaNode *member : IdeaTree::connectedIdeas(idea, layer, true)) {
            walked.insert(member);
            hasCentral = hasCentral || member->isCentral(layer);
        }
        if (!hasCentral)
            idea->setIsCentral(layer, true);
    }
    walked.clear();
    for (IdeaNode *central : ideas) {
        if (!central->isCentral(layer) || walked.contains(central))
            continue;
        for (IdeaNode *other : IdeaTree::connectedIdeas(central, layer, true)) {
            walked.insert(other);
            if (other != central && other->parentNode() == doc && other->isCentral(layer))
                other->setIsCentral(layer, false);
        }
    }
    QVector<IdeaNode *> centrals;
    for (IdeaNode *idea : ideasOf(doc)) {
        if (idea->isCentral(layer) && idea->isVisible(layer))
            centrals.append(idea);
    }
    for (IdeaNode *central : qAsConst(centrals))
        NeighbourOrder::claimDownLinks(central, layer);
    for (IdeaNode *central : qAsConst(centrals))
        NeighbourOrder::restoreLastItemFlags(central, layer);
    for (IdeaNode *central : qAsConst(centrals))
        NeighbourOrder::updateNeighbourSequenceRecursive(central, layer, true);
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
            if (!idea->isVisible(i) && IdeaTree::subtreeIdeaCount(idea, i) >= 2)
                idea->setVisible(i, true);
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
    for (int layer = 0; layer < layers; ++layer)
        repairLayer(doc, layer);
    expandAndShowIdeas(doc, layers);
    resetListLayoutsOfListKinds(doc, layers);
}

} // namespace Document
} // namespace Orvan
