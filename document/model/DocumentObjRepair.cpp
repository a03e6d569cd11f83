#include "document/model/DocumentObj.h"

#include "core/Enums.h"
#include "document/DocumentLogging.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/AddressMap.h"
#include "document/model/CanvasNode.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/IdeaTree.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/NeighbourOrder.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QUuid>

#include <algorithm>

namespace Orvan {
namespace Document {

namespace {

// The document's ideas and links in child order, deleted ones left out.
struct RepairNodes
{
    QVector<IdeaNode *> ideas;
    QVector<LinkNode *> links;
};

RepairNodes repairNodesOf(const QVector<Node *> &children)
{
    RepairNodes nodes;
    nodes.ideas.reserve(children.size());
    nodes.links.reserve(children.size());
    for (Node *child : children) {
        if (child->isDeleted())
            continue;
        if (IdeaNode *idea = IdeaNode::castFromNode(child))
            nodes.ideas.append(idea);
        else if (LinkNode *link = LinkNode::toLinkNode(child))
            nodes.links.append(link);
    }
    return nodes;
}

// Two children with one identity would make every lookup by identity ambiguous: each
// identity stays with its first child in order, the others get new ones. Found by sorting
// (identity, place) keys, which a document's thousands of children pass in one block.
void makeIdentitiesUnique(const QVector<Node *> &children)
{
    struct Key
    {
        quint64 high;
        quint64 low;
        int place;
        bool operator<(const Key &other) const
        {
            if (high != other.high)
                return high < other.high;
            if (low != other.low)
                return low < other.low;
            return place < other.place;
        }
        bool sameIdentity(const Key &other) const { return high == other.high && low == other.low; }
    };
    QVector<Key> keys;
    keys.reserve(children.size());
    for (int i = 0; i < children.size(); ++i) {
        if (children.at(i)->isDeleted())
            continue;
        const QUuid id = children.at(i)->id();
        quint64 low = 0;
        for (uchar byte : id.data4)
            low = (low << 8) | byte;
        keys.append(Key{(quint64(id.data1) << 32) | (quint64(id.data2) << 16) | id.data3, low, i});
    }
    std::sort(keys.begin(), keys.end());
    QVector<int> renamed;
    for (int i = 1; i < keys.size(); ++i) {
        if (keys.at(i).sameIdentity(keys.at(i - 1)))
            renamed.append(keys.at(i).place);
    }
    std::sort(renamed.begin(), renamed.end());
    for (int place : qAsConst(renamed))
        children.at(place)->setId(QUuid::createUuid());
}

// True when the link was taken out (or was to be).
bool deleteIfDangling(LayeredNode *doc, LinkNode *link, int layer)
{
    if (link->linkLayer() != layer || link->noOfNeighbours(layer) == 2)
        return false;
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
    return true;
}

void checkLink(LinkNode *link)
{
    link->checkReference();
    link->checkVisibility();
    link->updateSubtreeLayout();
}

// checkLink for every link in child order. Each link's own reference check walks the trees
// at its ends, which grew faster than the document; for plain links the flags those checks
// would set are found in one pass and set in the same order. True when 'forest' then holds
// the trees the links make.
bool checkLinks(const QVector<LinkNode *> &links, IdeaTree::LinkForest &forest)
{
    QVector<bool> becomesReference;
    const bool found = IdeaTree::referencesFoundInOrder(links, becomesReference, &forest);
    for (int i = 0; i < links.size(); ++i) {
        LinkNode *link = links.at(i);
        if (!found)
            link->checkReference();
        else if (becomesReference.at(i))
            link->setReference(true);
        link->checkVisibility();
        link->updateSubtreeLayout();
    }
    return found;
}

// The ideas' trees on the layer (each tree's ideas, and the tree of each idea), as walking
// the tree links from each idea finds them.
struct LayerTrees
{
    QVector<QVector<IdeaNode *>> members;
    AddressMap treeOf;
};

// The trees the forest tells, where it covers every idea: each end of the links is one of
// the ideas, and an idea that is no end holds no link on the layer. False otherwise.
bool treesFromForest(const IdeaTree::LinkForest &forest, const QVector<IdeaNode *> &ideas,
                     int layer, LayerTrees &trees)
{
    int ends = 0;
    for (IdeaNode *idea : ideas) {
        if (forest.treeOf(idea, layer) >= 0) {
            ++ends;
            continue;
        }
        for (DrawableNode *neighbour : idea->neighbourView(layer)) {
            if (LinkNode::toLinkNode(neighbour))
                return false;
        }
    }
    if (ends != forest.endCount(layer))
        return false;
    QVector<int> numberOf(forest.treeNumberBound(), -1);
    for (IdeaNode *idea : ideas) {
        const int tree = forest.treeOf(idea, layer);
        int number = tree >= 0 ? numberOf.at(tree) : -1;
        if (number < 0) {
            number = trees.members.size();
            trees.members.append(QVector<IdeaNode *>());
            if (tree >= 0)
                numberOf[tree] = number;
        }
        trees.members[number].append(idea);
        trees.treeOf.insert(idea, number);
    }
    return true;
}

void treesFromWalks(const QVector<IdeaNode *> &ideas, int layer, LayerTrees &trees)
{
    for (IdeaNode *idea : ideas) {
        if (trees.treeOf.contains(idea))
            continue;
        const QVector<IdeaNode *> members = IdeaTree::connectedIdeas(idea, layer, true);
        for (IdeaNode *member : members)
            trees.treeOf.insert(member, trees.members.size());
        trees.members.append(members);
    }
}

void repairLayer(LayeredNode *doc, int layer, RepairNodes &nodes, bool settleLists)
{
    bool deleted = false;
    for (LinkNode *link : qAsConst(nodes.links))
        deleted = deleteIfDangling(doc, link, layer) || deleted;
    if (deleted)
        nodes = repairNodesOf(doc->children());
    IdeaTree::LinkForest forest;
    const bool found = checkLinks(nodes.links, forest);
    // Trees are joined by tree links only: a reference link neither gives a tree its
    // central idea nor makes two trees one. Setting central ideas changes no tree, so
    // they are found first: from the links' own pass where it covers every idea, else by
    // walking each tree once, from its first idea in child order, which stays linear too.
    // A tree without a central idea gets its first one in child order; in a tree with
    // several, the first central idea in child order stays central.
    const QVector<IdeaNode *> &ideas = nodes.ideas;
    LayerTrees trees;
    trees.treeOf.reserve(ideas.size());
    if (!found || !treesFromForest(forest, ideas, layer, trees))
        treesFromWalks(ideas, layer, trees);
    QVector<bool> treeDone(trees.members.size(), false);
    for (IdeaNode *idea : ideas) {
        const int tree = trees.treeOf.value(idea);
        if (treeDone.at(tree))
            continue;
        treeDone[tree] = true;
        bool hasCentral = false;
        for (IdeaNode *member : trees.members.at(tree))
            hasCentral = hasCentral || member->isCentral(layer);
        if (!hasCentral)
            idea->setIsCentral(layer, true);
    }
    // Nothing here links or unlinks, so the trees found above still hold: a central idea
    // whose tree holds no other central idea of the document has nothing to clear, and
    // the walk from it is spared.
    const auto hasOtherCentral = [&](const IdeaNode *central) {
        for (const IdeaNode *member : trees.members.at(trees.treeOf.value(central))) {
            if (member != central && member->parentNode() == doc && member->isCentral(layer))
                return true;
        }
        return false;
    };
    AddressMap walked;
    for (IdeaNode *central : ideas) {
        if (!central->isCentral(layer) || walked.contains(central) || !hasOtherCentral(central))
            continue;
        for (IdeaNode *other : IdeaTree::connectedIdeas(central, layer, true)) {
            walked.insert(other);
            if (other != central && other->parentNode() == doc && other->isCentral(layer))
                other->setIsCentral(layer, false);
        }
    }
    QVector<IdeaNode *> centrals;
    for (IdeaNode *idea : ideas) {
        if (idea->isCentral(layer) && idea->isVisible(layer))
            centrals.append(idea);
    }
    for (IdeaNode *central : qAsConst(centrals))
        NeighbourOrder::claimDownLinks(central, layer);
    for (IdeaNode *central : qAsConst(centrals))
        NeighbourOrder::restoreLastItemFlags(central, layer, settleLists);
    for (IdeaNode *central : qAsConst(centrals))
        NeighbourOrder::updateNeighbourSequenceRecursive(central, layer, true);
    // Ideas are read before they are live, so their bodies are counted only here: without
    // the recount an opened map shows the words of its titles alone.
    for (IdeaNode *central : qAsConst(centrals))
        central->recalculateTreeWordCount(layer);
}

// Both return whether they changed the idea.
bool expandAndShowIdea(IdeaNode *idea, int layers)
{
    bool changed = false;
    bool centralSomewhere = false;
    for (int i = 0; i < layers; ++i) {
        if (idea->isCentral(i)) {
            centralSomewhere = true;
            if (idea->isCollapsed(i)) {
                idea->setCollapsed(i, false);
                changed = true;
            }
        }
        if (!idea->isVisible(i) && IdeaTree::subtreeIdeaCount(idea, i) >= 2) {
            idea->setVisible(i, true);
            changed = true;
        }
    }
    if (centralSomewhere && idea->visibleLayers().isEmpty()) {
        idea->setVisible(0, true);
        changed = true;
    }
    return changed;
}

bool resetListLayoutOfListKind(IdeaNode *idea, int layers)
{
    if (!IdeaNodeTypes::listsIdeas(idea->ideaType()))
        return false;
    bool changed = false;
    for (int i = 0; i < layers; ++i) {
        if (Global::Enums::isSimpleListLayout(idea->subtreeLayout(i))) {
            idea->setSubtreeLayout(i, 0, true);
            changed = true;
        }
    }
    return changed;
}

// One tree that a step changed: the repair of steps c to e, as the whole pass does it for
// this tree. The whole pass takes the first idea and the first central idea in child order.
IdeaNode *repairChangedTree(LayeredNode *doc, const QVector<IdeaNode *> &members, int layer,
                            QVector<LinkNode *> &turned)
{
    IdeaNode *first = nullptr;
    IdeaNode *central = nullptr;
    for (IdeaNode *member : members) {
        if (member->parentNode() != doc || member->isDeleted())
            continue;
        if (!first || member->indexInParent() < first->indexInParent())
            first = member;
        if (member->isCentral(layer) && (!central || member->indexInParent() < central->indexInParent()))
            central = member;
    }
    if (!first)
        return nullptr;
    if (!central) {
        first->setIsCentral(layer, true);
        central = first;
    }
    for (IdeaNode *member : members) {
        if (member != central && member->parentNode() == doc && member->isCentral(layer))
            member->setIsCentral(layer, false);
    }
    // Re-sequencing follows around the changed ideas, not over the whole tree; so the
    // links that claiming turns are handed back, their ends to be ordered too.
    if (central->isCentral(layer) && central->isVisible(layer)) {
        QHash<LinkNode *, IdeaNode *> fromBefore;
        for (IdeaNode *member : members) {
            for (DrawableNode *neighbour : member->neighbourView(layer)) {
                if (LinkNode *link = LinkNode::toLinkNode(neighbour))
                    fromBefore.insert(link, link->fromIdea());
            }
        }
        NeighbourOrder::claimDownLinks(central, layer);
        NeighbourOrder::restoreLastItemFlags(central, layer);
        for (auto it = fromBefore.cbegin(); it != fromBefore.cend(); ++it) {
            if (it.key()->fromIdea() != it.value())
                turned.append(it.key());
        }
    }
    return central;
}
// The central idea above the idea when the idea stands in order: a central idea with no
// tree link pointing to it, or another with its one such link first among its neighbours and
// up links leading to a central idea. Null otherwise. Every idea the step left alone stands
// as the last repair left it, so a tree two central ideas share, or one with a loop, has an
// idea out of order among those the step changed.
IdeaNode *centralInOrder(IdeaNode *idea, int layer)
{
    LinkNode *incomingLink = nullptr;
    int incoming = 0;
    for (DrawableNode *neighbour : idea->neighbourView(layer)) {
        LinkNode *link = LinkNode::toLinkNode(neighbour);
        if (link && !link->isReference() && link->toIdea() == idea && link->fromIdea() != idea) {
            incomingLink = link;
            ++incoming;
        }
    }
    if (idea->isCentral(layer))
        return incoming == 0 ? idea : nullptr;
    if (incoming != 1 || idea->neighbour(layer, 0) != incomingLink)
        return nullptr;
    QSet<const IdeaNode *> seen;
    IdeaNode *current = idea;
    while (current && !current->isCentral(layer)) {
        if (seen.contains(current))
            return nullptr;
        seen.insert(current);
        current = IdeaTree::upIdea(current, layer);
    }
    return current;
}
} // namespace

void DocumentObj::refreshStructure(bool force)
{
    if (!force && m_ownedUndoStack && !m_ownedUndoStack->isIdle())
        return;
    repairWhole(false);
}

void DocumentObj::refreshStructureAfterStep()
{
    repairWhole(true);
}

void DocumentObj::repairWhole(bool settleLists)
{
    LayeredNode *doc = documentNode();
    if (!doc)
        return;
    // The child list is read once for the whole pass; only taking a dangling link out
    // changes it.
    const QVector<Node *> children = doc->children();
    makeIdentitiesUnique(children);
    doc->refreshLayerCount();
    CanvasNode *canvas = canvasNode();
    if (!canvas)
        return;
    RepairNodes nodes = repairNodesOf(children);
    const int layers = canvas->noOfLayers();
    for (int layer = 0; layer < layers; ++layer)
        repairLayer(doc, layer, nodes, settleLists);
    // Every tree was ordered above: the order stays current unless what follows changes
    // what it depends on (a layout, or an idea shown or opened).
    bool changedAfterOrdering = false;
    for (IdeaNode *idea : qAsConst(nodes.ideas))
        changedAfterOrdering = expandAndShowIdea(idea, layers) || changedAfterOrdering;
    for (IdeaNode *idea : qAsConst(nodes.ideas))
        changedAfterOrdering = resetListLayoutOfListKind(idea, layers) || changedAfterOrdering;
    m_neighbourOrderCurrent = !changedAfterOrdering;
}

bool DocumentObj::takeNeighbourOrderCurrent()
{
    const bool current = m_neighbourOrderCurrent;
    m_neighbourOrderCurrent = false;
    return current;
}

void DocumentObj::refreshStructureAround(const QVector<Node *> &changed, const QVector<Node *> &relaid)
{
    LayeredNode *doc = documentNode();
    CanvasNode *canvas = canvasNode();
    if (!doc || !canvas)
        return;
    QVector<IdeaNode *> ideas;
    QVector<LinkNode *> links;
    QSet<const Node *> taken;
    for (Node *node : changed) {
        if (!node || taken.contains(node))
            continue;
        taken.insert(node);
        // A node the step took out leaves nothing to repair in itself: each idea it was
        // linked to was noted as the link went.
        if (node->isDeleted())
            continue;
        // A node elsewhere, or one whose identity leads to another child, needs the whole
        // pass (which also makes identities unique).
        if (node->parentNode() != doc || doc->childById(node->id()) != node) {
            refreshStructureAfterStep();
            return;
        }
        if (node->isDeleted())
            continue;
        if (IdeaNode *idea = IdeaNode::castFromNode(node))
            ideas.append(idea);
        else if (LinkNode *link = LinkNode::toLinkNode(node))
            links.append(link);
    }
    const int layers = canvas->noOfLayers();
    for (Node *node : qAsConst(ideas))
        static_cast<LayeredNodeChild *>(node)->ensureLayerCount(doc->noOfLayers());
    for (Node *node : qAsConst(links))
        static_cast<LayeredNodeChild *>(node)->ensureLayerCount(doc->noOfLayers());

    QVector<IdeaNode *> relaidIdeas;
    for (Node *node : relaid) {
        IdeaNode *idea = IdeaNode::castFromNode(node);
        if (idea && idea->parentNode() == doc && !idea->isDeleted())
            relaidIdeas.append(idea);
    }

    QVector<IdeaNode *> touchedIdeas = ideas;
    QSet<const IdeaNode *> touchedSet(ideas.cbegin(), ideas.cend());
    for (int layer = 0; layer < layers; ++layer) {
        // The links of the changed ideas, and the changed links.
        QVector<QPointer<LinkNode>> layerLinks;
        QSet<const LinkNode *> seenLinks;
        const auto addLink = [&](LinkNode *link) {
            if (link && !seenLinks.contains(link) && link->parentNode() == doc && !link->isDeleted()) {
                seenLinks.insert(link);
                layerLinks.append(link);
            }
        };
        for (LinkNode *link : qAsConst(links))
            addLink(link);
        for (IdeaNode *idea : qAsConst(ideas)) {
            for (DrawableNode *neighbour : idea->neighbourView(layer))
                addLink(LinkNode::toLinkNode(neighbour));
        }
        for (const QPointer<LinkNode> &link : qAsConst(layerLinks)) {
            if (link)
                deleteIfDangling(doc, link, layer);
        }
        QVector<IdeaNode *> around = ideas;
        for (const QPointer<LinkNode> &link : qAsConst(layerLinks)) {
            if (!link || link->isDeleted())
                continue;
            checkLink(link);
            for (IdeaNode *end : {link->fromIdea(), link->toIdea()}) {
                if (end && end->parentNode() == doc && !end->isDeleted())
                    around.append(end);
            }
        }
        // Each changed tree once. A tree whose changed ideas all stand in order is whole:
        // it keeps its one central idea and its links point down, so claiming would change
        // nothing, and the tree is not walked. The trees left are walked from an idea out of
        // order, before the ideas in order are taken, so an idea in order in such a tree is
        // repaired with it.
        QHash<const IdeaNode *, IdeaNode *> centralOf;
        QVector<LinkNode *> turned;
        QVector<QPair<IdeaNode *, IdeaNode *>> inOrder;
        QVector<IdeaNode *> outOfOrder;
        for (IdeaNode *idea : qAsConst(around)) {
            if (IdeaNode *central = centralInOrder(idea, layer))
                inOrder.append(qMakePair(idea, central));
            else
                outOfOrder.append(idea);
        }
        for (int i = 0; i < outOfOrder.size(); ++i) {
            IdeaNode *idea = outOfOrder.at(i);
            if (centralOf.contains(idea))
                continue;
            const QVector<IdeaNode *> members = IdeaTree::connectedIdeas(idea, layer, true);
            IdeaNode *central = repairChangedTree(doc, members, layer, turned);
            for (IdeaNode *member : members)
                centralOf.insert(member, central);
        }
        for (const auto &entry : qAsConst(inOrder)) {
            if (!centralOf.contains(entry.first))
                centralOf.insert(entry.first, entry.second);
        }
        for (LinkNode *link : qAsConst(turned)) {
            for (IdeaNode *end : {link->fromIdea(), link->toIdea()}) {
                if (end && end->parentNode() == doc && !end->isDeleted())
                    around.append(end);
            }
        }
        // A step can leave a link pointing up or an idea whose up link is not the link
        // from its parent (an undone unlink re-links where it can). Re-sequencing around
        // takes the tree as ordered elsewhere, so such a tree gets the whole re-sequencing
        // from its central idea, which the whole pass gives every tree.
        QSet<IdeaNode *> wholeTrees;
        const auto damaged = [&](const IdeaNode *idea) {
            if (IdeaNode *central = centralOf.value(idea))
                wholeTrees.insert(central);
        };
        // In order, a central idea has no tree link pointing to it, every other idea one,
        // and its up links lead to the central idea. Every idea whose links or flags the
        // step changed is among these.
        for (IdeaNode *idea : qAsConst(around)) {
            int incoming = 0;
            for (DrawableNode *neighbour : idea->neighbourView(layer)) {
                LinkNode *link = LinkNode::toLinkNode(neighbour);
                if (link && !link->isReference() && link->toIdea() == idea && link->fromIdea() != idea)
                    ++incoming;
            }
            const bool central = idea->isCentral(layer);
            if (incoming != (central ? 0 : 1)
                || (!central && NeighbourOrder::depthBelowCentral(idea, layer) < 0))
                damaged(idea);
        }
        for (IdeaNode *central : qAsConst(wholeTrees))
            NeighbourOrder::updateNeighbourSequenceRecursive(central, layer, true);
        // A moved idea changes where it sorts among its parent's children.
        QVector<IdeaNode *> sequence;
        QSet<const IdeaNode *> inSequence;
        const auto addToSequence = [&](IdeaNode *idea) {
            if (idea && !inSequence.contains(idea)) {
                inSequence.insert(idea);
                sequence.append(idea);
            }
        };
        for (IdeaNode *idea : qAsConst(around)) {
            addToSequence(IdeaTree::upIdea(idea, layer));
            addToSequence(idea);
        }
        // A list ends at its flagged last item: the flags come back with the step, but the
        // move of the flagged link to the end, made directly, does not.
        for (IdeaNode *idea : qAsConst(sequence))
            NeighbourOrder::settleLastItemFlag(idea, layer);
        NeighbourOrder::updateNeighbourSequenceAround(sequence, layer);
        // Below an idea, the frames the keys are taken in follow its layout at every level.
        if (!relaidIdeas.isEmpty())
            NeighbourOrder::updateNeighbourSequenceAround(relaidIdeas, layer, true);
        for (IdeaNode *idea : qAsConst(around)) {
            if (!touchedSet.contains(idea)) {
                touchedSet.insert(idea);
                touchedIdeas.append(idea);
            }
        }
    }
    for (IdeaNode *idea : qAsConst(touchedIdeas)) {
        if (idea->parentNode() == doc && !idea->isDeleted()) {
            expandAndShowIdea(idea, layers);
            resetListLayoutOfListKind(idea, layers);
        }
    }
}

} // namespace Document
} // namespace Orvan
