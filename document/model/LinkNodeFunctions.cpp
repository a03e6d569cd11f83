#include "document/model/LinkNode.h"

#include "core/Enums.h"
#include "document/DocumentLogging.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/IdeaTree.h"
#include "document/model/LayeredNode.h"
#include "document/model/NeighbourOrder.h"
#include "document/model/NeighbourOrderStep.h"

#include <QCoreApplication>

namespace Orvan {
namespace Document {

namespace {

QString linkText(const char *text)
{
    return QCoreApplication::translate("Orvan::Document::LinkNode", text);
}

// An existing link on the layer joining the two ideas, in either direction. Neighbourhood
// is mutual, so such a link stands in both ideas' lists: the shorter one is searched.
bool alreadyLinked(const Node *parent, int layer, const IdeaNode *a, const IdeaNode *b)
{
    const NeighbourView viewA = a->neighbourView(layer);
    const NeighbourView viewB = b->neighbourView(layer);
    const bool shorterA = viewA.rawEnd() - viewA.rawBegin() <= viewB.rawEnd() - viewB.rawBegin();
    for (DrawableNode *node : shorterA ? viewA : viewB) {
        const LinkNode *link = LinkNode::toLinkNode(node);
        if (!link || link->isDeleted() || link->parentNode() != parent
            || link->linkLayer() != layer)
            continue;
        const DrawableNode *x = link->neighbour(layer, 0);
        const DrawableNode *y = link->neighbour(layer, 1);
        if ((x == a && y == b) || (x == b && y == a))
            return true;
    }
    return false;
}

struct LinkEnds
{
    IdeaNode *from = nullptr;
    IdeaNode *to = nullptr;
    IdeaNode *hint = nullptr;
};

bool findEnds(Node *parent, const QUuid &fromId, const QUuid &toId, const QUuid &hintId,
              LinkEnds &ends)
{
    if (!parent || fromId == toId)
        return false;
    Node *from = parent->childById(fromId);
    Node *to = parent->childById(toId);
    if (!from || !to || from == to)
        return false;
    ends.from = IdeaNode::castFromNode(from);
    ends.to = IdeaNode::castFromNode(to);
    if (!ends.from || !ends.to)
        return false;
    ends.hint = hintId.isNull() ? nullptr : IdeaNode::castFromNode(parent->childById(hintId));
    return true;
}

void attach(LinkNode *link, int layer, IdeaNode *from, IdeaNode *to)
{
    link->linkToNode(layer, from);
    link->linkToNode(layer, to);
    link->setLineStyle(IdeaTree::lineStyleForSubtreeLayout(from->subtreeLayout(layer)));
    link->checkReference();
    link->checkVisibility();
    link->checkCollapsed();
    link->updateSubtreeLayout();
    link->updateLayoutPoints();
}
} // namespace

LinkNode *toLinkNode(Node *node)
{
    return LinkNode::toLinkNode(node);
}

LinkNode *toLinkNodeCast(Node *node)
{
    return qobject_cast<LinkNode *>(node);
}

LinkNode *findLinkNode(Node *node, const QUuid &id)
{
    if (!node)
        return nullptr;
    Node *found = node->findById(id);
    if (!found) {
        qCWarning(lcDocument, "failed to find node by id %s", qPrintable(id.toString()));
        return nullptr;
    }
    return LinkNode::toLinkNode(found);
}

LinkNode *createLinkNode(Node *parent)
{
    if (!parent)
        return nullptr;
    const QUuid id = QUuid::createUuid();
    parent->createChild(Node::LinkNodeType, id);
    return findLinkNode(parent, id);
}

LinkNode *createLink(Node *parent, int layer, const QUuid &fromId, const QUuid &toId,
                     const UIUtil::Vec2DList &points, const QUuid &hintId)
{
    LinkEnds ends;
    if (!findEnds(parent, fromId, toId, hintId, ends))
        return nullptr;
    if (alreadyLinked(parent, layer, ends.from, ends.to))
        return nullptr;

    LinkNode *link = createLinkNode(parent);
    if (!link)
        return nullptr;
    link->fetchSettings(parent);
    link->setPoints(points);
    link->moveToLayer(layer);

    IdeaNode *fromCentral = IdeaTree::centralIdea(ends.from, layer);
    IdeaNode *toCentral = IdeaTree::centralIdea(ends.to, layer);
    if (fromCentral == toCentral)
        link->setReference(true);
    connectLink(link, layer, ends.from, ends.to, ends.hint);

    // Only the two central ideas can need a repair; looking them up instead of scanning
    // every child keeps linking in a large map cheap. They are taken in child order.
    QVector<IdeaNode *> centrals;
    for (IdeaNode *central : {fromCentral, toCentral}) {
        if (central && !centrals.contains(central) && central->parentNode() == parent
            && !central->isDeleted() && central->isVisible(layer) && central->isCentral(layer))
            centrals.append(central);
    }
    if (centrals.size() == 2
        && parent->childList().indexOf(centrals.at(0)) > parent->childList().indexOf(centrals.at(1)))
        std::swap(centrals[0], centrals[1]);
    // In a tree that was in order only the new link and what hangs below it can be out of
    // place, so the repair looks there; when it mends something the whole tree is
    // re-sequenced, as a repair of the whole tree would.
    IdeaNode *parentEnd = link->fromIdea();
    IdeaNode *joined = IdeaTree::centralIdea(parentEnd, layer);
    // The parent end's tree, not the from-end's: a link named below the idea it was drawn
    // to runs the other way, and the idea it was drawn from has left its old tree's central
    // idea behind until its links turn.
    const bool live = parent->isLive() && joined && !link->isReference();
    for (IdeaNode *central : qAsConst(centrals)) {
        if (central != joined)
            NeighbourOrder::repairTree(central, layer);
        else if (!live && !NeighbourOrder::checkNewTreeLink(parentEnd, link, layer))
            NeighbourOrder::updateNeighbourSequenceRecursive(central, layer, true);
    }
    if (live)
        NeighbourOrder::joinTree(parentEnd, link, layer);
    return link;
}

LinkNode *addLink(LayeredNode *parent, int layer, const QUuid &fromId, const QUuid &toId,
                  const UIUtil::Vec2DList &points, const QUuid &hintId)
{
    // A link on a layer the document does not have would be left with no ends.
    if (!parent || layer < 0 || layer >= parent->noOfLayers())
        return nullptr;
    LinkEnds ends;
    if (!findEnds(parent, fromId, toId, hintId, ends)
        || alreadyLinked(parent, layer, ends.from, ends.to))
        return nullptr;
    OrvanUtil::OperationHandle handle = parent->beginOperation(
        linkText("add a link between '%1' and '%2'").arg(ends.from->title(), ends.to->title()));
    // Joining trees orders links by changing their places; ended before the handle, so the
    // orders it records belong to this step.
    const NeighbourOrderStep ordering(parent);
    LinkNode *link = createLink(parent, layer, fromId, toId, points, hintId);
    if (!link)
        return nullptr;
    IdeaNode *from = link->fromIdea();
    IdeaNode *to = link->toIdea();
    if (from)
        link->setLineStyle(IdeaTree::lineStyleForSubtreeLayout(from->subtreeLayout(layer)));
    if (from && to && !link->isReference())
        to->setSubtreeLayout(layer, from->subtreeLayout(layer), true);
    link->setState(Node::StateLive);
    LinkNode *source = nullptr;
    if (from) {
        LinkNode *first = IdeaTree::firstDownLink(from, layer);
        source = first && first != link ? first : IdeaTree::upLink(from, layer);
    }
    if (source)
        copyLinkStyle(link, source);
    return link;
}

LinkNode *addNewTreeLink(LayeredNode *parent, int layer, IdeaNode *from, IdeaNode *to)
{
    if (!parent || !from || !to || from == to || layer < 0 || layer >= parent->noOfLayers()
        || !to->neighbourView(layer).isEmpty())
        return nullptr;
    LinkNode *link = createLinkNode(parent);
    if (!link)
        return nullptr;
    link->fetchSettings(parent);
    link->moveToLayer(layer);
    // The new idea stood as a tree of its own; below the link it is part of the parent's.
    to->setIsCentral(layer, false);
    link->joinNewTreeEnds_p(from, to);
    link->setLineStyle(IdeaTree::lineStyleForSubtreeLayout(from->subtreeLayout(layer)));
    to->setSubtreeLayout(layer, from->subtreeLayout(layer), true);
    link->setState(Node::StateLive);
    return link;
}

bool connectLink(LinkNode *link, int layer, IdeaNode *a, IdeaNode *b, IdeaNode *hint)
{
    if (!link || !a || !b)
        return false;
    if (hint != a && hint != b)
        hint = nullptr;
    link->moveToLayer(layer);
    if (IdeaTree::isConnectedTo(a, layer, b)) {
        attach(link, layer, a, b);
        return true;
    }

    IdeaNode *parentEnd = hint;
    if (!parentEnd) {
        const int larger = IdeaTree::compareConnectedIdeaCounts(a, b, layer, link);
        if (larger != 0)
            parentEnd = larger > 0 ? a : b;
        else if (a->ideaType() == b->ideaType()
                 || IdeaNodeTypes::takesParentRole(a->ideaType(), b->ideaType()))
            parentEnd = a;
        else
            parentEnd = b;
    }
    IdeaNode *childEnd = parentEnd == a ? b : a;

    // Trees are made of tree links: a reference link can lead a search into another tree,
    // whose central idea must stay.
    IdeaNode *parentCentral = IdeaTree::treeCentral(parentEnd, layer);
    IdeaNode *childCentral = IdeaTree::treeCentral(childEnd, layer);
    if (parentCentral && childCentral && parentCentral != childCentral)
        IdeaTree::clearCentralInTree(childCentral, layer, link);

    LinkNode *previousLast = IdeaTree::lastDownLink(parentEnd, layer);
    attach(link, layer, parentEnd, childEnd);
    if (previousLast && Global::Enums::isSimpleListLayout(parentEnd->subtreeLayout(layer)))
        IdeaTree::setLastItemLink(parentEnd, layer, previousLast);
    link->setVisible(layer, true);
    return true;
}

bool createLinkBetween(LinkNode *link, int layer, IdeaNode *a, IdeaNode *b, IdeaNode *hint)
{
    if (!link || !a || !b)
        return false;
    OrvanUtil::OperationHandle handle = link->beginOperation(
        linkText("create link between '%1' and '%2'").arg(a->title(), b->title()));
    return connectLink(link, layer, a, b, hint);
}

void removeLinkNode(LinkNode *link)
{
    if (!link)
        return;
    const int layer = link->linkLayer();
    IdeaNode *from = link->fromIdea();
    IdeaNode *to = link->toIdea();
    try {
        if (to)
            link->unlinkFromNode(layer, to);
        // Only the two ends lost a neighbour: re-sequencing around them gives what
        // re-sequencing their whole trees would.
        if (from) {
            const bool endedList = !link->isReference() && link->isLastDownLink();
            link->unlinkFromNode(layer, from);
            // A list that lost its last item ends at the link now standing last, flagged as
            // part of the step, as the repair after its undo or redo settles the list.
            if (endedList)
                NeighbourOrder::settleLastItemFlag(from, layer);
            NeighbourOrder::updateNeighbourSequenceAround({from}, layer);
        }
        // The child end of a tree link is left without a parent: it starts a tree.
        if (!link->isReference() && to) {
            to->setIsCentral(layer, true);
            NeighbourOrder::updateNeighbourSequenceAround({to}, layer);
        }
    } catch (...) {
        // The deletion itself must still be recorded.
    }
    Node *parent = link->parentNode();
    if (parent && parent->isLive())
        parent->pushDeleteChildOp(link);
}

void deleteLinkNode(LinkNode *link)
{
    if (!link)
        return;
    Node *parent = link->parentNode();
    if (parent && parent->isLive()) {
        OrvanUtil::OperationHandle handle = parent->beginOperation(linkText("delete link"));
        removeLinkNode(link);
        return;
    }
    removeLinkNode(link);
}

bool canInsertIdeaIntoLinks(int layer, const QList<LinkNode *> &links, IdeaNode *idea)
{
    if (links.isEmpty())
        return false;
    IdeaNode *from = nullptr;
    for (int i = 0; i < links.size(); ++i) {
        LinkNode *link = links.at(i);
        if (!link || link->linkLayer() != layer)
            return false;
        if (i == 0)
            from = link->fromIdea();
        else if (link->fromIdea() != from)
            return false;
    }
    return !idea || idea->isVisible(layer);
}

namespace {
void spliceIdeaIntoLinks(int layer, const QList<LinkNode *> &links, IdeaNode *idea)
{
    Node *parent = links.first()->parentNode();
    auto *layered = qobject_cast<LayeredNode *>(parent);
    IdeaNode *from = links.first()->fromIdea();
    if (!layered || !from)
        return;
    QList<IdeaNode *> targets;
    float sx = 0;
    float sy = 0;
    for (LinkNode *link : links) {
        IdeaNode *to = link->toIdea();
        targets.append(to);
        if (to) {
            sx += float(to->position(layer).x);
            sy += float(to->position(layer).y);
        }
    }
    const int count = int(std::count_if(targets.cbegin(), targets.cend(),
                                        [](IdeaNode *t) { return t != nullptr; }));
    const UIUtil::Vec2D centroid = count ? UIUtil::Vec2D(sx / count, sy / count) : UIUtil::Vec2D();
    idea->setPosition(layer, from->position(layer).midpoint(centroid), true, false);

    QList<LinkNode *> oldLinks = links;
    for (LinkNode *link : oldLinks)
        parent->deleteChild(link);

    if (LinkNode *link = addLink(layered, layer, from->id(), idea->id(), UIUtil::Vec2DList(), QUuid())) {
        link->setState(Node::StateLive);
        copyLinkStyle(link, oldLinks.first());
    }
    for (int i = 0; i < targets.size(); ++i) {
        if (!targets.at(i))
            continue;
        LinkNode *link = addLink(layered, layer, idea->id(), targets.at(i)->id(),
                                 UIUtil::Vec2DList(), QUuid());
        if (link) {
            link->setState(Node::StateLive);
            copyLinkStyle(link, oldLinks.at(i));
        }
    }
}
} // namespace

void insertExistingIdeaIntoLinks(int layer, const QList<LinkNode *> &links, IdeaNode *idea)
{
    if (!idea || !canInsertIdeaIntoLinks(layer, links, idea))
        return;
    OrvanUtil::OperationHandle handle =
        links.first()->beginOperation(linkText("insert idea into links"));
    spliceIdeaIntoLinks(layer, links, idea);
}

IdeaNode *insertIdeaIntoLinks(int layer, const QList<LinkNode *> &links)
{
    if (!canInsertIdeaIntoLinks(layer, links, nullptr))
        return nullptr;
    LinkNode *first = links.first();
    OrvanUtil::OperationHandle handle = first->beginOperation(linkText("insert new idea into links"));
    IdeaNode *from = first->fromIdea();
    IdeaNode *to = first->toIdea();
    const UIUtil::Vec2D at = from && to ? from->position(layer).midpoint(to->position(layer))
                                        : UIUtil::Vec2D();
    IdeaNode *idea = IdeaNode::addIdea(IdeaNodeTypes::Text, first->parentNode(), layer, at);
    if (!idea)
        return nullptr;
    idea->setTitle(linkText("[Title]"));
    spliceIdeaIntoLinks(layer, links, idea);
    return idea;
}

void copyLinkStyle(LinkNode *link, LinkNode *source)
{
    if (!link || !source)
        return;
    link->setFont(source->font());
    link->setTextColor(source->textColor());
    link->setFillColor(source->fillColor());
    link->setLineColor(source->lineColor());
    link->setAutomaticFillColor(source->useAutomaticFillColor());
    link->setAutomaticTextColor(source->useAutomaticTextColor());
    link->setUseGraduatedLineWidth(source->useGraduatedLineWidth());
    link->setLineWidth(source->lineWidth());
    link->setLinkLineColorAlgorithm(source->linkLineColorAlgorithm());
    link->setLineStyle(source->lineStyle());
    link->setArrowStyle(source->arrowStyle());
    link->setReference(source->isReference());
    link->setTitleLocation(source->titleLocation());
    link->setDirection(source->direction());
}

bool selectionHasOnlyLinks(Node *node)
{
    if (!node)
        return false;
    bool anyLink = false;
    for (const QPointer<Node> &selected : node->selectionList()) {
        if (!selected)
            continue;
        if (IdeaNode::castFromNode(selected.data()))
            return false;
        anyLink = anyLink || LinkNode::toLinkNode(selected.data());
    }
    return anyLink;
}

IdeaNode *commonFromIdeaOfSelectedLinks(Node *node)
{
    if (!selectionHasOnlyLinks(node))
        return nullptr;
    IdeaNode *common = nullptr;
    bool first = true;
    for (const QPointer<Node> &selected : node->selectionList()) {
        LinkNode *link = LinkNode::toLinkNode(selected.data());
        if (!link)
            continue;
        if (first) {
            common = link->fromIdea();
            first = false;
        } else if (link->fromIdea() != common) {
            return nullptr;
        }
    }
    return common;
}

} // namespace Document
} // namespace Orvan
