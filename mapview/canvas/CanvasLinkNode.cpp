#include "mapview/canvas/CanvasLinkNode.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkTitle.h"
#include "mapview/editors/CanvasLinkTitleEdit.h"
#include "mapview/canvas/LinkPathGeometry.h"

#include <QEasingCurve>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;
using Document::LinkNode;

namespace {
using LinkPath::isListLayout;
} // namespace

CanvasLinkNode::CanvasLinkNode(Canvas *canvas, LinkNode *link)
    // Painting asks which part of the link shows.
    : CanvasItem(canvas, link, QGraphicsItem::ItemUsesExtendedStyleOption)
    , m_link(link)
{
    setFadeInCurve(QEasingCurve::InOutQuad, 500);
    setFadeOutCurve(QEasingCurve::InOutQuad, 100);
    if (!link)
        return;
    readLinkValues();
    m_handleSize = 10.0;
    connectEssentials();
    // The base read the node's values and this its link values: with the ends' geometry
    // worked out when the canvas hands them over, that is all a first paint would read.
    noteNodeReadWhole();
}

CanvasLinkNode::~CanvasLinkNode()
{
    if (m_titleEdit) {
        m_titleEdit->disconnect(this);
        delete m_titleEdit;
        m_titleEdit = nullptr;
    }
    endPointDrag();
    deleteLinkPointHandles();
    // The title is a scene item of its own: it goes with the link.
    delete m_titleItem.data();
    for (CanvasIdeaNode *end : {m_from.data(), m_to.data()}) {
        if (end)
            end->removeLinkEnd(this);
    }
    disconnectFromNode();
}

void CanvasLinkNode::readLinkValues()
{
    LinkNode *link = m_link.data();
    if (!link)
        return;
    m_direction = link->direction();
    m_arrowStyle = link->arrowStyle();
    m_lineStyle = link->lineStyle();
    m_points = link->points();
    m_isReference = link->isReference();
    m_useGraduatedLineWidth = link->useGraduatedLineWidth();
    m_subtreeLayout = link->subtreeLayout();
    m_linkLineColorAlgorithm = link->linkLineColorAlgorithm();
    Document::DocumentSettings *settings = link->documentSettings();
    if (Document::IdeaMapStyle *style = settings ? settings->ideaMapStyle() : nullptr) {
        m_arrowSize = style->defaultLinkArrowSize();
        m_selectionColor = style->selectedItemColor();
        m_dottedReferenceLink = style->dottedReferenceLink();
    }
}

void CanvasLinkNode::readNode()
{
    CanvasItem::readNode();
    beginChange();
    readLinkValues();
    updateGeometry(true);
    endChange();
}

bool CanvasLinkNode::layerMatches(int layer) const
{
    return m_link && layer == m_link->linkLayer();
}

void CanvasLinkNode::connectEssentials()
{
    CanvasItem::connectEssentials();
    LinkNode *link = m_link.data();
    if (!link)
        return;
    if (followsThroughCanvas())
        return;
    const auto unique = Qt::UniqueConnection;
    connect(link, &LinkNode::pointsChanged, this, &CanvasLinkNode::handlePointsChanged, unique);
    connect(link, &LinkNode::lineStyleChanged, this, &CanvasLinkNode::handleLineStyleChanged, unique);
}

void CanvasLinkNode::stopFollowingOnItsOwn()
{
    CanvasItem::stopFollowingOnItsOwn();
    if (LinkNode *link = m_link.data()) {
        disconnect(link, &LinkNode::pointsChanged, this, &CanvasLinkNode::handlePointsChanged);
        disconnect(link, &LinkNode::lineStyleChanged, this, &CanvasLinkNode::handleLineStyleChanged);
    }
}

void CanvasLinkNode::handlePointsChanged(const QUuid &, int layer)
{
    if (!layerMatches(layer))
        return;
    m_points = m_link->points();
    updateGeometry(true);
}

void CanvasLinkNode::handleLineStyleChanged(const QUuid &, int layer, int style)
{
    if (!layerMatches(layer))
        return;
    m_lineStyle = style;
    updateGeometry(true);
}

void CanvasLinkNode::followNodeChange()
{
    CanvasItem::followNodeChange();
    LinkNode *link = m_link.data();
    if (!link || !followsThroughCanvas())
        return;
    // Every announced change of the link may have moved its points (layout points and the
    // subtree layout are announced without a value of their own), so its values are read
    // again: points, line style, direction, arrows, taper, reference, and the width the
    // band is drawn in.
    readLinkValues();
    if (link->lineWidth() != lineWidth())
        CanvasItem::handleLineWidthChanged(nodeId(), link->lineWidth());
    if (!takeEndsInOrder())
        updateGeometry(true);
}

bool CanvasLinkNode::takeEndsInOrder(bool treeTurned)
{
    // A new central idea turns the links on its way round: the ends change places. Read
    // from the link, so hearing of it twice changes nothing.
    CanvasIdeaNode *from = nullptr;
    CanvasIdeaNode *to = nullptr;
    if (!m_link || !canvas() || !canvas()->findLinkEnds(m_link.data(), from, to)
        || (from == m_from.data() && to == m_to.data()))
        return false;
    setEndItems(from, to, true);
    // The tree links around take their first leg's angle from the branches above them, which
    // now lie the other way round.
    if (treeTurned)
        canvas()->noteTreeTurned();
    return true;
}

void CanvasLinkNode::connectToNode()
{
    CanvasItem::connectToNode();
    LinkNode *link = m_link.data();
    if (!link)
        return;
    const auto unique = Qt::UniqueConnection;
    connect(link, &LinkNode::directionChanged, this, [this](const QUuid &, int layer, int value) {
        if (!layerMatches(layer))
            return;
        beginChange();
        m_direction = value;
        invalidateDrawn();
        placeTitle();
        endChange();
    }, unique);
    connect(link, &LinkNode::arrowStyleChanged, this, [this](const QUuid &, int layer, int value) {
        if (!layerMatches(layer))
            return;
        beginChange();
        m_arrowStyle = value;
        invalidateDrawn();
        endChange();
    }, unique);
    connect(link, &LinkNode::useGraduatedLineWidthChanged, this, [this](const QUuid &, int layer, bool on) {
        if (!layerMatches(layer))
            return;
        beginChange();
        m_useGraduatedLineWidth = on;
        invalidateDrawn();
        endChange();
    }, unique);
    connect(link, &LinkNode::isReferenceChanged, this, [this](const QUuid &, int layer, bool on) {
        if (!layerMatches(layer))
            return;
        beginChange();
        m_isReference = on;
        // A selected link made a reference shows its handles, made now if need be.
        updateLinkPointHandles();
        endChange();
    }, unique);
    connect(link, &LinkNode::linkLineColorAlgorithmChanged, this, [this](const QUuid &, int layer, int value) {
        if (!layerMatches(layer))
            return;
        m_linkLineColorAlgorithm = value;
        repaintItem();
    }, unique);
    connect(link, &LinkNode::subtreeLayoutChanged, this, [this](const QUuid &, int layer, int layout) {
        if (!layerMatches(layer))
            return;
        beginChange();
        m_subtreeLayout = layout;
        updateLinkPoints();
        invalidateDrawn();
        endChange();
    }, unique);
    connect(link, &LinkNode::neighbourOrderChanged, this, [this](const QUuid &, int layer) {
        if (layerMatches(layer))
            takeEndsInOrder();
    }, unique);
    const auto moved = [this](const QUuid &, int layer) {
        if (layerMatches(layer))
            updateGeometry(true);
    };
    connect(link, &LinkNode::moved, this, moved, unique);
    connect(link, &LinkNode::neighbourMoved, this, moved, unique);
    connect(link, &LinkNode::defaultShapeChanged, this, [this](const QUuid &, bool) {
        handleUseDefaultShapeChanged();
    }, unique);
    Document::DocumentSettings *settings = link->documentSettings();
    if (Document::IdeaMapStyle *style = settings ? settings->ideaMapStyle() : nullptr) {
        connect(style, &Document::IdeaMapStyle::dottedReferenceLinkChanged, this, [this](bool on) {
            if (on == m_dottedReferenceLink)
                return;
            // A dotted link is hit and drawn along its plain line, a tapering one along its band.
            beginChange();
            m_dottedReferenceLink = on;
            invalidateDrawn();
            endChange();
        });
    }
}

void CanvasLinkNode::disconnectFromNode()
{
    CanvasItem::disconnectFromNode();
}

void CanvasLinkNode::handleNodeStateChanged(int state)
{
    CanvasItem::handleNodeStateChanged(state);
    if (state != Document::Node::StateLive || !m_link)
        return;
    beginChange();
    readLinkValues();
    // A link made unseen (a paste) may have been turned round before it went live, which the
    // document announces only for live links. The links around it go live with it and read
    // their own order now, so none of them needs working out again.
    if (!takeEndsInOrder(false))
        updateGeometry(true);
    endChange();
}

void CanvasLinkNode::handleTitleChanged(const QUuid &id, const QString &title)
{
    CanvasItem::handleTitleChanged(id, title);
    updateTitle();
}

void CanvasLinkNode::handleFontChanged(const QUuid &id, const QFont &font)
{
    CanvasItem::handleFontChanged(id, font);
    updateTitle();
}

void CanvasLinkNode::handleFillColorChanged(const QUuid &id, const QColor &colour)
{
    CanvasItem::handleFillColorChanged(id, colour);
    updateTitle();
}

void CanvasLinkNode::handleTextColorChanged(const QUuid &id, const QColor &colour)
{
    CanvasItem::handleTextColorChanged(id, colour);
    updateTitle();
}

void CanvasLinkNode::handleSelectedChanged(bool selected)
{
    setSelected(selected);
}

void CanvasLinkNode::handleLineWidthChanged(const QUuid &id, int width)
{
    CanvasItem::handleLineWidthChanged(id, width);
    beginChange();
    invalidateDrawn();
    endChange();
}

Document::DrawableNode *CanvasLinkNode::node() const
{
    return m_link.data();
}

LinkNode *CanvasLinkNode::link() const
{
    return m_link.data();
}

CanvasIdeaNode *CanvasLinkNode::fromItem() const
{
    return m_from.data();
}

CanvasIdeaNode *CanvasLinkNode::toItem() const
{
    return m_to.data();
}

QRectF CanvasLinkNode::rectForSize(const QSizeF &) const
{
    if (m_titleItem) {
        QRectF r = m_titleItem->bounds();
        r.moveTopLeft(m_titleItem->position());
        return r;
    }
    const QPoint anchor = titleAnchor();
    return QRectF(anchor.x() - 50, anchor.y() - 12.5, 100, 25);
}

void CanvasLinkNode::refresh()
{
    ensureConnected();
    beginChange();
    updateTitle();
    updateGeometry(true);
    endChange();
}

void CanvasLinkNode::setEndItems(CanvasIdeaNode *from, CanvasIdeaNode *to, bool full)
{
    beginChange();
    const CanvasIdeaNode *wasFrom = m_from.data();
    const CanvasIdeaNode *wasTo = m_to.data();
    for (CanvasIdeaNode *old : {m_from.data(), m_to.data()}) {
        if (old && old != from && old != to)
            old->removeLinkEnd(this);
    }
    m_from = from;
    m_to = to;
    // Only an idea that newly ends the link lists it: the central idea of a large map ends
    // thousands of links, and searching its list for each of them would cost their square.
    if (from && from != wasFrom && from != wasTo)
        from->addLinkEnd(this);
    if (to && to != from && to != wasFrom && to != wasTo)
        to->addLinkEnd(this);
    updateGeometry(full);
    endChange();
}

void CanvasLinkNode::forgetEndItem(CanvasIdeaNode *end)
{
    if (m_from == end)
        m_from = nullptr;
    if (m_to == end)
        m_to = nullptr;
}

void CanvasLinkNode::handleEndMoved(CanvasIdeaNode *end)
{
    if (end == m_to.data())
        handleToMovedTo();
    else if (end == m_from.data())
        handleFromMovedTo();
}

void CanvasLinkNode::handleEndResized(CanvasIdeaNode *)
{
    updateTitle();
    if (!m_link)
        return;
    beginChange();
    // A tree link's bend lies by the size of its ideas: its points are worked out again.
    updateGeometry(true);
    placeTitle();
    endChange();
}

void CanvasLinkNode::handleFromMovedTo()
{
    updateGeometry(true);
}

void CanvasLinkNode::handleToMovedTo()
{
    LinkNode *link = m_link.data();
    if (!link || !m_from || !m_to) {
        updateGeometry(true);
        return;
    }
    m_subtreeLayout = link->subtreeLayout();
    beginChange();
    IdeaNode *lastChild = link->lastChildOfFromIdea();
    CanvasIdeaNode *lastItem = lastChild && canvas() ? canvas()->canvasIdeaNodeFor(lastChild) : nullptr;
    if (!m_isReference && isListLayout(m_subtreeLayout) && lastChild && lastChild != link->toIdea() && lastItem) {
        const QPointF from = mapPoint(m_from->pos());
        const QPointF to = mapPoint(m_to->pos());
        const QPointF last = mapPoint(lastItem->pos());
        m_points = LinkNode::listLayoutPath(UIUtil::Vec2D(from.x(), from.y()), UIUtil::Vec2D(to.x(), to.y()),
                                            UIUtil::Vec2D(last.x(), last.y()));
        link->setLayoutPoints(m_points);
    }
    updateGeometry(true);
    endChange();
}

QPointF CanvasLinkNode::mapPoint(const QPointF &display) const
{
    return root() ? root()->mapPoint(display) : display;
}

QPointF CanvasLinkNode::projectPoint(const QPointF &map) const
{
    return root() ? root()->project(map) : map;
}

QVariant CanvasLinkNode::itemChange(GraphicsItemChange change, const QVariant &value)
{
    const QVariant result = CanvasItem::itemChange(change, value);
    if (change == QGraphicsItem::ItemSelectedHasChanged) {
        // Handles stand on the link's points as its node has them now.
        if (showsLinkPointHandles())
            ensureConnected();
        updateLinkPointHandles();
        // A selected link is hit and bounded with its squares: its outline and bounds are
        // worked out again from its line.
        if (!m_drawnStale && !m_bandStale && !m_path.isEmpty()) {
            beginChange();
            updateOutline();
            updateBounds();
            endChange();
        }
    }
    return result;
}

void CanvasLinkNode::stateChanged(int flags)
{
    CanvasItem::stateChanged(flags);
    if (!projectionChanged(flags))
        return;
    // An end on its way somewhere does not turn with the map: nor does the link.
    const bool endMoving = (m_from && m_from->isMoveAnimationRunning()) || (m_to && m_to->isMoveAnimationRunning());
    if (canvas() && canvas()->isTurningFlat() && !endMoving && !m_titleItem && title().isEmpty()
        && m_linkPoints.isEmpty() && !isSelected() && !isTitleEditVisible()) {
        m_turnPending = true;
        canvas()->noteItemTurned(this);
        return;
    }
    changeWithEveryItem([this, flags]() {
        beginChange();
        // Shown again after another layer, the link takes what changed while it was hidden,
        // which it worked out then with that layer's levels.
        if (flags & CanvasStateRoot::LayerChanged)
            readLinkValues();
        // A turn changes the picture, not the map: the subtree layout the link was last
        // told of still holds.
        // Turned flat, nothing changes depth: the title keeps its own.
        const bool turnedFlat = canvas() && canvas()->isTurningFlat();
        updateGeometry(true, !(flags & CanvasStateRoot::LayerChanged), turnedFlat);
        if (m_titleItem && !turnedFlat)
            m_titleItem->setDepth(zValue() + 0.1);
        endChange();
    });
    if (endMoving && canvas())
        canvas()->noteItemGeometryChange(this);
    else if (canvas())
        canvas()->noteItemTurned(this);
}

} // namespace MMView
} // namespace Orvan
