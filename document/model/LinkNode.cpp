#include "document/model/LinkNode.h"

#include "core/Enums.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/FigureNumbers.h"
#include "document/model/IdeaTree.h"
#include "document/model/LinkNodeOps.h"
#include "document/model/NeighbourOrder.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/NeighbourOrderStep.h"
#include "document/model/ReadAttribute.h"
#include "document/model/NodeActor.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "richtext/TextForms.h"

#include <QAbstractTextDocumentLayout>
#include <QDomElement>
#include <QTextCursor>
#include <QTextDocument>
#include <QVarLengthArray>

namespace Orvan {
namespace Document {

LinkNode::LinkNode(const QUuid &id)
    : DrawableNode(id)
{
}

LinkNode::~LinkNode() = default;

int LinkNode::nodeType() const
{
    return Node::LinkNodeType;
}

LinkNode *LinkNode::toLinkNode(Node *node)
{
    return node && node->isOfType(Node::LinkNodeType) ? static_cast<LinkNode *>(node) : nullptr;
}

const LinkNode *LinkNode::toLinkNode(const Node *node)
{
    return node && node->isOfType(Node::LinkNodeType) ? static_cast<const LinkNode *>(node) : nullptr;
}

void LinkNode::accept(NodeActor &actor)
{
    actor.visit(this);
}

void LinkNode::accept(NodeActor &actor) const
{
    actor.visit(this);
}

int LinkNode::linkLayer() const
{
    const int layer = onlyLayer();
    if (layer >= 0)
        return layer;
    for (int i = 0; i < layerValueCount(); ++i) {
        if (noOfNeighbours(i) > 0)
            return i;
    }
    return -1;
}

// --- ends ---

IdeaNode *LinkNode::fromIdea() const
{
    return IdeaNode::castFromNode(neighbour(linkLayer(), 0));
}

IdeaNode *LinkNode::toIdea() const
{
    return IdeaNode::castFromNode(neighbour(linkLayer(), 1));
}

IdeaNode *LinkNode::otherIdea(const IdeaNode *idea) const
{
    IdeaNode *from = fromIdea();
    IdeaNode *to = toIdea();
    if (from == idea)
        return to;
    return to == idea ? from : nullptr;
}

bool LinkNode::hasTwoIdeas() const
{
    const int layer = linkLayer();
    return noOfNeighbours(layer) == 2 && fromIdea() && toIdea();
}

int LinkNode::subtreeLayout() const
{
    IdeaNode *from = fromIdea();
    return from ? from->subtreeLayout(linkLayer()) : -1;
}

IdeaNode *LinkNode::lastChildOfFromIdea() const
{
    LinkNode *last = IdeaTree::lastDownLink(fromIdea(), linkLayer());
    return last ? last->toIdea() : nullptr;
}

bool LinkNode::isNotHorizontalLayout() const
{
    const int layout = subtreeLayout();
    return layout != 3 && layout != 4 && layout != 8;
}

UIUtil::Vec2D LinkNode::otherEndPosition(const IdeaNode *idea) const
{
    const int layer = linkLayer();
    if (noOfNeighbours(layer) != 2)
        return UIUtil::Vec2D();
    IdeaNode *first = IdeaNode::castFromNode(neighbour(layer, 0));
    IdeaNode *second = IdeaNode::castFromNode(neighbour(layer, 1));
    IdeaNode *other = first == idea ? second : first;
    return other ? other->position(layer) : UIUtil::Vec2D();
}

UIUtil::Vec2DList LinkNode::points() const
{
    if (Global::Enums::isSimpleListLayout(m_subtreeLayoutCache) && !m_isReference)
        return m_layoutPoints;
    return m_points;
}

IdeaNodeVectorIterator LinkNode::neighbourIdeas(int layer, const Node *excluded) const
{
    return IdeaNodeVectorIterator(neighbours(layer), excluded ? excluded->id() : QUuid());
}

// --- undoable setters ---

void LinkNode::setArrowStyle(int style)
{
    if (style != m_arrowStyle)
        pushOp(new LinkNodeArrowStyleOp(this, style), true);
}

void LinkNode::setDirection(int direction)
{
    if (direction != m_direction)
        pushOp(new LinkNodeDirectionOp(this, direction), true);
}

void LinkNode::setTitleLocation(int location)
{
    if (location != m_titleLocation)
        pushOp(new LinkNodeTitleLocationOp(this, location), true);
}

void LinkNode::setLineStyle(int style)
{
    if (style != m_lineStyle)
        pushOp(new LinkNodeLineStyleOp(this, style), true);
}

void LinkNode::setLinkLineColorAlgorithm(int algorithm)
{
    if (algorithm != m_linkLineColorAlgorithm)
        pushOp(new LinkNodeLinkLineColorAlgorithmOp(this, algorithm), true);
}

void LinkNode::setTitleFillColorAlgorithm(int algorithm)
{
    if (algorithm != m_titleFillColorAlgorithm)
        pushOp(new LinkNodeTitleFillColorAlgorithmOp(this, algorithm), true);
}

void LinkNode::setUseGraduatedLineWidth(bool on)
{
    if (on != m_useGraduatedLineWidth)
        pushOp(new LinkNodeUseGraduatedLineWidthOp(this, on), true);
}

void LinkNode::setReference(bool on)
{
    if (on == m_isReference)
        return;
    const int layer = linkLayer();
    IdeaNode *from = fromIdea();
    IdeaNode *to = toIdea();
    if (!from || !to || from == to) {
        pushOp(new LinkNodeReferenceOp(this, on), true);
        return;
    }
    // Clearing the flag would close a cycle of tree links while the ends are joined
    // otherwise. Comparing central ideas found over every link is not enough: a
    // reference link can lead that search into another tree.
    if (!on && IdeaTree::isConnectedTo(from, layer, to, this))
        return;
    auto *op = new LinkNodeReferenceOp(this, on);
    const OrvanUtil::OperationHandle operation = beginOperation(op->actionText());
    // Cutting or joining a tree orders links by changing their places: recorded in this step.
    const NeighbourOrderStep ordering(this);
    if (on) {
        pushOp(op, true);
        // A link that closed a cycle leaves the tree as it was. A tree link cut it in two:
        // the part without the central idea (the subtree below the link) starts a tree of
        // its own, and the other end has a child less.
        if (IdeaTree::isConnectedTo(from, layer, to))
            return;
        for (IdeaNode *end : {to, from}) {
            if (!IdeaTree::treeCentral(end, layer)) {
                end->setIsCentral(layer, true);
            } else {
                // A list that lost its last item to the reference ends at another, as the
                // repair after an undo or redo of this step settles it.
                NeighbourOrder::settleLastItemFlag(end, layer);
                NeighbourOrder::updateNeighbourSequenceAround({end}, layer);
            }
        }
        return;
    }
    // The to-idea's tree hangs from the from-idea now, as if the two had just been linked:
    // one central idea, and the links below the to-idea turned away from it.
    to->setSubtreeLayout(layer, from->subtreeLayout(layer), true);
    const bool twoTrees = IdeaTree::centralIdea(to, layer) != IdeaTree::centralIdea(from, layer);
    pushOp(op, true);
    if (twoTrees)
        IdeaTree::clearCentralInTree(to, layer, this);
    NeighbourOrder::joinTree(from, this, layer);
}

void LinkNode::setPoints(const UIUtil::Vec2DList &points)
{
    if (points != m_points)
        pushOp(new LinkNodePointsOp(this, points), true);
}

void LinkNode::setLastDownLink(bool on)
{
    if (on != m_isLastDownLink)
        pushOp(new LinkNodeLastDownLinkOp(this, on), true);
}

void LinkNode::setDefaultShape(bool on)
{
    if (on != m_useDefaultShape)
        pushOp(new LinkNodeDefaultShapeOp(this, on), true);
}

// --- private setters ---

void LinkNode::setArrowStyle_p(int style)
{
    if (style == -1 || style == m_arrowStyle)
        return;
    m_arrowStyle = style;
    if (isLive()) {
        emit arrowStyleChanged(id(), linkLayer(), style);
        announceNodeChanged(ValuesMask);
    }
}

void LinkNode::setDirection_p(int direction)
{
    if (direction == -1 || direction == m_direction)
        return;
    m_direction = direction;
    if (isLive()) {
        emit directionChanged(id(), linkLayer(), direction);
        announceNodeChanged(ValuesMask);
    }
}

void LinkNode::setTitleLocation_p(int location)
{
    if (location == -1 || location == m_titleLocation)
        return;
    m_titleLocation = location;
    if (isLive()) {
        emit titleLocationChanged(id(), linkLayer(), location);
        announceNodeChanged(ValuesMask);
    }
}

void LinkNode::setLineStyle_p(int style)
{
    if (style == m_lineStyle)
        return;
    m_lineStyle = style;
    if (isLive()) {
        emit lineStyleChanged(id(), linkLayer(), style);
        announceNodeChanged(ValuesMask);
    }
}

void LinkNode::setLinkLineColorAlgorithm_p(int algorithm)
{
    if (algorithm == m_linkLineColorAlgorithm)
        return;
    m_linkLineColorAlgorithm = algorithm;
    if (isLive()) {
        emit linkLineColorAlgorithmChanged(id(), linkLayer(), algorithm);
        announceNodeChanged(ValuesMask);
    }
}

void LinkNode::setTitleFillColorAlgorithm_p(int algorithm)
{
    if (algorithm == m_titleFillColorAlgorithm)
        return;
    m_titleFillColorAlgorithm = algorithm;
    if (isLive()) {
        emit titleFillColorAlgorithmChanged(id(), linkLayer(), algorithm);
        announceNodeChanged(ValuesMask);
    }
}

void LinkNode::setUseGraduatedLineWidth_p(bool on)
{
    if (on == m_useGraduatedLineWidth)
        return;
    m_useGraduatedLineWidth = on;
    if (isLive()) {
        emit useGraduatedLineWidthChanged(id(), linkLayer(), on);
        announceNodeChanged(ValuesMask);
    }
}

void LinkNode::setReference_p(bool on)
{
    if (on == m_isReference)
        return;
    m_isReference = on;
    FigureNumbering::noteTreeChanged(this, linkLayer());
    // A reference link carries no words up the tree; a tree link does.
    if (hasTwoIdeas()) {
        toIdea()->subtreeStructureChanged(linkLayer());
        fromIdea()->subtreeStructureChanged(linkLayer());
    }
    if (isLive()) {
        emit isReferenceChanged(id(), linkLayer(), on);
        tellEndsReferenceChanged();
        announceNodeChanged(FlagsMask);
    }
}

QUuid LinkNode::pointsFrame() const
{
    const IdeaNode *from = fromIdea();
    return from ? from->id() : m_pointsFrom;
}

void LinkNode::setPointsInFrame_p(const UIUtil::Vec2DList &points, const QUuid &from)
{
    const IdeaNode *now = fromIdea();
    if (!now) {
        m_pointsFrom = from;
        m_pointsAwaitEnds = true;
        setPoints_p(points);
        return;
    }
    const IdeaNode *to = toIdea();
    const bool turned = to && !from.isNull() && from == to->id() && turnMirrorsPoints();
    setPoints_p(turned ? mirroredPoints(points) : points);
}

void LinkNode::setPoints_p(const UIUtil::Vec2DList &points)
{
    if (const IdeaNode *from = fromIdea())
        m_pointsFrom = from->id();
    if (points == m_points)
        return;
    m_points = points;
    if (isLive()) {
        emit pointsChanged(id(), linkLayer());
        announceNodeChanged(PointsMask);
    }
}

void LinkNode::setLastDownLink_p(bool on)
{
    if (on == m_isLastDownLink)
        return;
    m_isLastDownLink = on;
    if (isLive()) {
        emit isLastDownLinkChanged(id(), linkLayer(), on);
        announceNodeChanged(FlagsMask);
    }
}

void LinkNode::setDefaultShape_p(bool on)
{
    if (on == m_useDefaultShape)
        return;
    m_useDefaultShape = on;
    if (isLive()) {
        emit defaultShapeChanged(id(), on);
        announceNodeChanged(0);
    }
}

// --- behaviour ---

void LinkNode::toggleDirection()
{
    if (isLocked())
        return;
    if (m_direction == 1)
        setDirection(2);
    else if (m_direction == 2)
        setDirection(1);
}

void LinkNode::stepLineWidth(double factor)
{
    if (factor > 1)
        setLineWidth(lineWidth() + 1);
    else if (factor < 1 && lineWidth() > 1)
        setLineWidth(lineWidth() - 1);
}

bool LinkNode::checkReference()
{
    const int layer = linkLayer();
    if (!hasTwoIdeas())
        return false;
    if (!IdeaTree::isConnectedTo(fromIdea(), layer, toIdea(), this))
        return false;
    setReference(true);
    return true;
}

void LinkNode::checkVisibility()
{
    const int layer = linkLayer();
    const NeighbourView ends = neighbourView(layer);
    bool visible = !ends.isEmpty();
    for (DrawableNode *end : ends)
        visible = visible && end && end->isVisible(layer);
    if (layer >= 0)
        setVisible(layer, visible);
}

void LinkNode::checkCollapsed()
{
    const int layer = linkLayer();
    if (layer < 0)
        return;
    bool collapsed = false;
    for (DrawableNode *end : neighbourView(layer))
        collapsed = collapsed || (end && end->isCollapsed(layer));
    setCollapsed(layer, collapsed);
}

void LinkNode::updateSubtreeLayout()
{
    IdeaNode *from = fromIdea();
    if (!from)
        return;
    const int layer = linkLayer();
    const int layout = from->subtreeLayout(layer);
    if (layout == m_subtreeLayoutCache)
        return;
    m_subtreeLayoutCache = layout;
    emit subtreeLayoutChanged(id(), layer, layout);
    refreshLayoutPoints();
    emit pointsChanged(id(), layer);
    // Views that follow all links through the parent hear it too; no content changed.
    if (isLive())
        announceNodeChanged(0);
}

void LinkNode::refreshLayoutPoints()
{
    if (Global::Enums::isSimpleListLayout(m_subtreeLayoutCache))
        updateListLayoutPoints();
    else
        clearLayoutPoints();
}

void LinkNode::updateTitleSize()
{
    const QString text = title();
    if (text.isEmpty()) {
        m_titleSize = QSizeF(0, 0);
        return;
    }
    QTextDocument document;
    // The title is text, not markup: "<" and "&" must be measured as they are shown.
    document.setHtml(QStringLiteral("<html><center>%1</center></html>")
                         .arg(UIUtil::escapeHtml(text)));
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFont(font());
    cursor.mergeCharFormat(format);
    document.adjustSize();
    m_titleSize = document.documentLayout()->documentSize();
}

void LinkNode::setTitle_p(const QString &title)
{
    DrawableNode::setTitle_p(title);
    updateTitleSize();
}

void LinkNode::setFont_p(const QFont &font)
{
    DrawableNode::setFont_p(font);
    updateTitleSize();
}

void LinkNode::makeFromIdea(IdeaNode *idea)
{
    if (!idea)
        return;
    // One pass over the ends: the repair turns every link of a document read.
    const int layer = linkLayer();
    DrawableNode *ends[2] = {nullptr, nullptr};
    int count = 0;
    for (DrawableNode *end : neighbourView(layer)) {
        if (count < 2)
            ends[count] = end;
        ++count;
    }
    if (count >= 2 && ends[0] != idea && ends[1] == idea)
        swapNeighbours(layer, ends[0]->id(), ends[1]->id());
}

// --- reaction to its ideas ---

void LinkNode::followEndIdea(IdeaNode *idea, int layer, EndChange change)
{
    if (!idea)
        return;
    // The list is read once; a reaction that unlinks a later link takes it out of the
    // call, as a broken connection would.
    QVarLengthArray<LinkNode *, 16> links;
    for (DrawableNode *node : idea->neighbourView(layer)) {
        if (LinkNode *link = toLinkNode(node))
            links.append(link);
    }
    const QUuid ideaId = idea->id();
    for (LinkNode *link : links) {
        if (link->isDeleted() || !link->neighbourView(layer).contains(idea))
            continue;
        switch (change) {
        case EndChange::Collapsed:
            link->handleCollapsedChanged(ideaId, layer, idea->isCollapsed(layer));
            break;
        case EndChange::SubtreeLayout:
            link->handleSubtreeLayoutChanged(ideaId, layer, idea->subtreeLayout(layer));
            break;
        case EndChange::Moved:
            link->handleNeighbourMovedTo(ideaId, layer, idea->position(layer));
            break;
        case EndChange::LastDownLinkMoved:
            link->handleLastDownLinkNodeMoved(ideaId, layer);
            break;
        }
    }
}

void LinkNode::tellEndsReferenceChanged()
{
    const int layer = linkLayer();
    // A copy, as a reaction may change the list; on the stack, since every link of a
    // document coming into use tells its ends.
    QVarLengthArray<DrawableNode *, 4> ends;
    for (DrawableNode *end : neighbourView(layer))
        ends.append(end);
    for (DrawableNode *end : ends) {
        if (IdeaNode *idea = IdeaNode::castFromNode(end))
            idea->handleLinkNodeIsReferenceChanged(id(), layer, m_isReference);
    }
}

void LinkNode::keepPointsWithTheirEnds()
{
    const IdeaNode *from = fromIdea();
    const IdeaNode *to = toIdea();
    if (!from || !to)
        return;
    // Points given while the link had no ends (an undo takes a turned link apart, and a
    // redo links it again as first made) turn with it when it now runs the other way.
    if (m_pointsAwaitEnds && m_pointsFrom == to->id() && m_points.count() > 0 && turnMirrorsPoints())
        setPoints_p(mirroredPoints(m_points));
    m_pointsAwaitEnds = false;
    m_pointsFrom = from->id();
}

void LinkNode::afterBothEndsLinked()
{
    if (!hasTwoIdeas())
        return;
    const int layer = linkLayer();
    keepPointsWithTheirEnds();
    checkReference();
    checkVisibility();
    checkCollapsed();
    updateSubtreeLayout();
    updateLayoutPoints();
    // An undo or redo gives the links their flags back as the step left them; the link
    // standing last halfway through the replay need not be the flagged one, and the repair
    // after the replay ends the list at its flagged item.
    if (DocumentUndoStack::notesTouches())
        return;
    IdeaNode *from = fromIdea();
    LinkNode *last = IdeaTree::lastDownLink(from, layer);
    if (last && Global::Enums::isSimpleListLayout(from->subtreeLayout(layer)))
        IdeaTree::setLastItemLink(from, layer, last);
}

void LinkNode::linkToNode_p(int layer, DrawableNode *other)
{
    if (!other || layer != linkLayer())
        return;
    DrawableNode::linkToNode_p(layer, other);
    afterBothEndsLinked();
    // The child end's count may be stale from while it stood apart; the parent end's subtree
    // now holds its words.
    if (hasTwoIdeas()) {
        toIdea()->subtreeStructureChanged(layer);
        fromIdea()->subtreeStructureChanged(layer);
    }
}

void LinkNode::joinNewTreeEnds_p(IdeaNode *from, IdeaNode *to)
{
    const int layer = linkLayer();
    if (!from || !to || layer < 0)
        return;
    joinNewNeighbour_p(layer, from);
    joinNewNeighbour_p(layer, to);
    keepPointsWithTheirEnds();
    checkCollapsed();
    updateSubtreeLayout();
    updateLayoutPoints();
    setVisible(layer, true);
}

void LinkNode::unlinkFromNode_p(int layer, DrawableNode *other)
{
    if (!other || layer != linkLayer() || !isLinkedTo(layer, other))
        return;
    const QPointer<IdeaNode> from = fromIdea();
    const QPointer<IdeaNode> to = toIdea();
    DrawableNode::unlinkFromNode_p(layer, other);
    if (to)
        to->subtreeStructureChanged(layer);
    if (from)
        from->subtreeStructureChanged(layer);
}

void LinkNode::appendLinkToNode_p(int layer, DrawableNode *other)
{
    if (!other || layer != linkLayer())
        return;
    DrawableNode::appendLinkToNode_p(layer, other);
    keepPointsWithTheirEnds();
}

bool LinkNode::turnMirrorsPoints() const
{
    if (m_isReference)
        return false;
    const IdeaNode *from = fromIdea();
    return m_useDefaultShape || (from && Global::Enums::isSimpleListLayout(from->subtreeLayout(linkLayer())));
}

UIUtil::Vec2DList LinkNode::mirroredPoints(const UIUtil::Vec2DList &points)
{
    UIUtil::Vec2DList mirrored;
    for (int i = 0; i < points.count(); ++i)
        mirrored.append(UIUtil::Vec2D(0, 1) - points.point(i));
    return mirrored;
}

void LinkNode::neighbourOrderChanging(int layer)
{
    if (layer == linkLayer() && isLive())
        announceNodeChanged(PointsMask);
}

void LinkNode::swapNeighbours(int layer, const QUuid &a, const QUuid &b)
{
    if (layer != linkLayer() || noOfNeighbours(layer) < 2 || m_isReference) {
        DrawableNode::swapNeighbours(layer, a, b);
        if (layer == linkLayer() && fromIdea())
            m_pointsFrom = fromIdea()->id();
        return;
    }
    DrawableNode::swapNeighbours(layer, a, b);
    if (m_points.count() > 0 && turnMirrorsPoints()) {
        // The frame's ends changed places; mirror the points so the line stays put. The
        // turn itself is no undo step (the structure repair turns links again after an undo
        // or redo), so neither is its mirror: a recorded one would be replayed by a redo and
        // then mirrored once more by the repair's own turn.
        setPoints_p(mirroredPoints(m_points));
    }
    // The points not mirrored are the turned link's own now.
    if (const IdeaNode *from = fromIdea())
        m_pointsFrom = from->id();
    updateSubtreeLayout();
    // The ends changed places: the old child is now the parent, and its subtree holds the
    // other's words instead of the other way round. The child end first, as on linking.
    if (hasTwoIdeas()) {
        toIdea()->subtreeStructureChanged(layer);
        fromIdea()->subtreeStructureChanged(layer);
    }
}

void LinkNode::handleCollapsedChanged(const QUuid &, int layer, bool)
{
    if (layer == linkLayer())
        checkCollapsed();
}

void LinkNode::handleSubtreeLayoutChanged(const QUuid &, int layer, int)
{
    if (layer == linkLayer())
        updateSubtreeLayout();
}

void LinkNode::handleNeighbourMovedTo(const QUuid &, int layer, const Orvan::UIUtil::Vec2D &)
{
    if (layer != linkLayer())
        return;
    if (noOfNeighbours(layer) == 2 && toIdea()
        && Global::Enums::isSimpleListLayout(m_subtreeLayoutCache)) {
        for (LinkNode *link : IdeaTree::treeLinks(toIdea(), layer))
            link->updateListLayoutPoints();
    }
    refreshLayoutPoints();
}

void LinkNode::handleLastDownLinkNodeMoved(const QUuid &, int layer)
{
    if (layer != linkLayer())
        return;
    refreshLayoutPoints();
    emit neighbourMoved(id(), layer);
}

void LinkNode::insertLayerCopy(int at, int from)
{
    DrawableNode::insertLayerCopy(at, from);
    // A link is never shown on a new layer: its ideas may not be there.
    const int layer = at == -1 ? layerValueCount() - 1 : at;
    QVector<bool> visible = visibleList();
    if (layer >= 0 && layer < visible.size()) {
        visible[layer] = false;
        setVisibleList(visible);
    }
}

// --- node operations ---

int LinkNode::emitChanges(int requestMask)
{
    int result = DrawableNode::emitChanges(requestMask);
    const int layer = linkLayer();
    const bool listened = isListenedTo();
    if ((requestMask & 0x180) && listened) {
        emit titleLocationChanged(id(), layer, m_titleLocation);
        emit directionChanged(id(), layer, m_direction);
        emit arrowStyleChanged(id(), layer, m_arrowStyle);
        emit lineStyleChanged(id(), layer, m_lineStyle);
        emit linkLineColorAlgorithmChanged(id(), layer, m_linkLineColorAlgorithm);
        emit titleFillColorAlgorithmChanged(id(), layer, m_titleFillColorAlgorithm);
        emit useGraduatedLineWidthChanged(id(), layer, m_useGraduatedLineWidth);
        emit pointsChanged(id(), layer);
        emit isLastDownLinkChanged(id(), layer, m_isLastDownLink);
    }
    if (requestMask & 0x180)
        result |= 0x5380;
    if (requestMask & 0x300) {
        if (listened)
            emit isReferenceChanged(id(), layer, m_isReference);
        tellEndsReferenceChanged();
        result |= 0x5200;
    }
    return result;
}

void LinkNode::appendCreationOps(QVector<NodeOp *> &ops)
{
    DrawableNode::appendCreationOps(ops);
    ops.append(new LinkNodeTitleLocationOp(this, m_titleLocation));
    ops.append(new LinkNodeDirectionOp(this, m_direction));
    ops.append(new LinkNodeArrowStyleOp(this, m_arrowStyle));
    ops.append(new LinkNodeLineStyleOp(this, m_lineStyle));
    ops.append(new LinkNodeReferenceOp(this, m_isReference));
    ops.append(new LinkNodeLinkLineColorAlgorithmOp(this, m_linkLineColorAlgorithm));
    ops.append(new LinkNodeUseGraduatedLineWidthOp(this, m_useGraduatedLineWidth));
    // Kept so that undoing a deletion gives the link back whole.
    ops.append(new LinkNodeTitleFillColorAlgorithmOp(this, m_titleFillColorAlgorithm));
    // The stored points: a list's drawn path given back as the link's own would outlast
    // the list.
    ops.append(new LinkNodePointsOp(this, m_points));
    ops.append(new LinkNodeLastDownLinkOp(this, m_isLastDownLink));
    ops.append(new LinkNodeDefaultShapeOp(this, m_useDefaultShape));
}

void LinkNode::copyAttributesFrom(LinkNode *other)
{
    if (!other || other == this)
        return;
    // A link joined already (a paste links before it copies) stays on the layer of its ends:
    // shown on the other's layer it would stand there without them for the values that
    // follow, and its points would be kept for ends it no longer has, turned wrongly when a
    // redo joins it again.
    const int joinedLayer = linkLayer();
    const bool joined = joinedLayer >= 0 && noOfNeighbours(joinedLayer) > 0;
    DrawableNode::copyAttributesFrom(other);
    if (joined)
        moveToLayer(joinedLayer);
    setReference(other->isReference());
    setTitleLocation(other->titleLocation());
    setDirection(other->direction());
    setArrowStyle(other->arrowStyle());
    setLineColor(other->lineColor());
    setFillColor(other->fillColor());
    setTitleFillColorAlgorithm(other->titleFillColorAlgorithm());
    setTextColor(other->textColor());
    setFont(other->font());
    setLineWidth(other->lineWidth());
    setLineStyle(other->lineStyle());
    setLinkLineColorAlgorithm(other->linkLineColorAlgorithm());
    setUseGraduatedLineWidth(other->useGraduatedLineWidth());
    setPoints(other->storedPoints());
    setLastDownLink(other->isLastDownLink());
    // A copy keeps its shape rule like every other value.
    setDefaultShape(other->useDefaultShape());
    m_subtreeLayoutCache = 0;
}

Node *LinkNode::clone()
{
    auto *copy = new LinkNode;
    copyNodePartTo(copy);
    copy->copyAttributesFrom(this);
    return copy;
}

void LinkNode::fetchSettings(Node *)
{
    DocumentSettings *settings = documentSettings();
    const IdeaMapStyle *style = settings ? settings->ideaMapStyle() : nullptr;
    if (!style)
        return;
    setLineColor(style->defaultLinkLineColor());
    setFillColor(style->defaultLinkFillColor());
    setTextColor(style->defaultLinkTextColor());
    setLineWidth(style->defaultLinkLineWidth());
    setLineStyle(style->defaultLinkLineStyle());
    setFont(style->defaultLinkFont());
    setTitleLocation(style->defaultLinkTitleLocation());
    setTitleFillColorAlgorithm(style->defaultLinkTitleFillColorAlgorithm());
    setDirection(style->defaultLinkDirection());
    setArrowStyle(style->defaultLinkArrowStyle());
    setLinkLineColorAlgorithm(style->defaultLinkLineColorAlgorithm());
    setUseGraduatedLineWidth(style->defaultLinkUseGraduatedLineWidth());
    if (style->defaultLinkStyleOrganic())
        setLineStyle(Global::Enums::LineStyleOrganic);
}

// --- reading ---

void LinkNode::readXML(const QDomNode &element, IdPairList &ids, bool option1, bool option2,
                       bool merging)
{
    DrawableNode::readXML(element, ids, option1, option2, merging);
    const QDomElement e = element.toElement();
    const AttributeSource attributes(e);
    QString value;
    if (attributes.read(NodeAttribute::TitleLocation, value) && !value.isEmpty())
        setTitleLocation_p(Global::Enums::linkTitleLocationFromKey(value));
    if (attributes.read(NodeAttribute::Direction, value) && !value.isEmpty())
        setDirection_p(Global::Enums::directionFromKey(value));
    if (attributes.read(NodeAttribute::ArrowStyle, value) && !value.isEmpty())
        setArrowStyle_p(Global::Enums::arrowStyleFromKey(value));
    const bool hasColorAlgorithm = attributes.read(NodeAttribute::LineColorAlgorithm, value);
    if (hasColorAlgorithm && !value.isEmpty())
        setLinkLineColorAlgorithm_p(Global::Enums::linkLineColorAlgorithmFromKey(value));
    const bool hasGraduatedWidth = attributes.read(NodeAttribute::UseGraduatedLineWidth, value);
    if (hasGraduatedWidth && !value.isEmpty())
        setUseGraduatedLineWidth_p(UIUtil::boolFromString(value));
    if (attributes.read(NodeAttribute::LineStyle, value) && !value.isEmpty()) {
        const int style = Global::Enums::lineStyleFromKey(value);
        setLineStyle_p(style);
        if (style == 3 && !hasColorAlgorithm && !hasGraduatedWidth) {
            setLinkLineColorAlgorithm_p(1);
            setUseGraduatedLineWidth_p(true);
        }
    }
    if (attributes.read(NodeAttribute::IsReference, value))
        setReference_p(UIUtil::boolFromString(value));
    if (attributes.read(NodeAttribute::TitleFillColorAlgorithm, value) && !value.isEmpty())
        setTitleFillColorAlgorithm_p(Global::Enums::linkTitleFillColorAlgorithmFromKey(value));
    if (attributes.read(NodeAttribute::Points, value)) {
        UIUtil::Vec2DList points(value);
        if (points.count() == 2) {
            points = UIUtil::Vec2DList();
            points.append(UIUtil::Vec2D(0, 0));
            points.append(UIUtil::Vec2D(0, 1));
        }
        setPoints_p(points);
    }
    if (attributes.read(NodeAttribute::IsLastItem, value))
        setLastDownLink(UIUtil::boolFromString(value));
}

} // namespace Document
} // namespace Orvan
