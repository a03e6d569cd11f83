// Drawing a link on the map's scene: the rubber band from the start idea through the bend
// points, the kind check, and the link's creation in its own frame.

#include "mapview/canvas/Canvas.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/NeighbourOrder.h"
#include "framework/dialogs/MsgBox.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"

#include <QGraphicsLineItem>
#include <QLineF>
#include <QPen>
#include <QStringList>
#include <QTransform>

#include <cmath>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;

// Null after stopLinking() and once the item has been destroyed, because the guarded pointer
// clears itself.
CanvasIdeaNode *Canvas::linkStartItem() const
{
    return m_linkStartItem.data();
}

// Begins a link at this item and moves the canvas from CreateLinksMode to LinkInProgressMode; in
// other modes it does nothing. A null item cancels the link being drawn instead.
void Canvas::startLinking(CanvasIdeaNode *item, bool byClick)
{
    if (mode() != CreateLinksMode)
        return;
    if (!item) {
        stopLinking();
        return;
    }
    m_linkPoints.clear();
    // Without this, deleting an earlier start item would still stop the link now being drawn from
    // another one.
    if (CanvasIdeaNode *previous = m_linkStartItem.data())
        disconnect(previous, &QObject::destroyed, this, &Canvas::handleLinkStartNodeDeleted);
    m_linkStartItem = item;
    m_linkStartClicked = byClick;
    connect(item, &QObject::destroyed, this, &Canvas::handleLinkStartNodeDeleted, Qt::UniqueConnection);
    // Points are kept relative to the start item's position. The first is the start itself, the
    // second the loose end that moveLastLinkPoint() drags, so there is a segment to draw from the
    // first move.
    m_linkPoints << QPointF(0, 0) << QPointF(0, 0);
    setMode(LinkInProgressMode);
}

void Canvas::startLinkingFromNode(IdeaNode *idea)
{
    if (mode() == CreateLinksMode)
        startLinking(findCanvasIdeaNode(idea));
}

// Drops the bends drawn so far and begins again from the same start item, which is why
// stopLinking(), which forgets that item, isn't used here.
void Canvas::restartLinking()
{
    deleteRubberBand();
    m_linkPoints.clear();
    updateScene();
    // Has to come before startLinking(), which returns at once in another mode.
    setMode(CreateLinksMode);
    startLinking(m_linkStartItem.data(), true);
}

void Canvas::deleteRubberBand()
{
    // The segments may already have gone with the scene's items (a new document).
    for (QGraphicsLineItem *segment : qAsConst(m_rubberBandSegments)) {
        if (segment && segment->scene() == this)
            delete segment;
    }
    // updateRubberBand() counts these entries to decide how many segments to add, so deleted ones
    // must not stay in the list.
    m_rubberBandSegments.clear();
}

// Forgets the start item, the points and the rubber band, but sets no mode itself.
void Canvas::stopLinking()
{
    deleteRubberBand();
    updateScene();
    if (CanvasIdeaNode *start = m_linkStartItem.data())
        disconnect(start, &QObject::destroyed, this, &Canvas::handleLinkStartNodeDeleted);
    m_linkStartItem.clear();
    m_linkPoints.clear();
}

// By the time destroyed() is emitted the guarded pointer to the start item is already null, so
// stopLinking() skips its disconnect and only clears up.
void Canvas::handleLinkStartNodeDeleted()
{
    stopLinking();
}

void Canvas::addLinkPoint(const QPointF &scenePoint)
{
    if (!m_linkStartItem)
        return;
    // The former last point becomes a fixed bend and the new one the loose end: after a move to p
    // and a click there, the points are 0, p, p, and the next move changes only the third.
    m_linkPoints.append(scenePoint - m_linkStartItem->pos());
    updateRubberBand();
}

void Canvas::moveLastLinkPoint(const QPointF &scenePoint)
{
    if (m_linkPoints.isEmpty() || !m_linkStartItem)
        return;
    m_linkPoints.last() = scenePoint - m_linkStartItem->pos();
    updateRubberBand();
}

void Canvas::updateRubberBand()
{
    if (!m_linkStartItem || m_linkPoints.size() < 2)
        return;
    // n points need n - 1 segments. With at least two points ensured above, the list can't be
    // empty when last() is taken below.
    while (m_rubberBandSegments.size() < m_linkPoints.size() - 1) {
        auto *segment = new QGraphicsLineItem(QLineF());
        segment->setPen(QPen(m_defaultLinkLineColor.isValid() ? m_defaultLinkLineColor : QColor(Qt::black),
                             m_defaultLinkLineWidth));
        addItem(segment);
        m_rubberBandSegments.append(segment);
    }
    const QPointF start = m_linkStartItem->pos();
    QGraphicsLineItem *last = m_rubberBandSegments.last();
    last->hide();
    // Only the newest segment follows the loose end; earlier ones keep the line they had when
    // their bend was fixed. Adding the start position turns the stored offsets back into scene
    // coordinates.
    last->setLine(QLineF(m_linkPoints.at(m_linkPoints.size() - 2) + start, m_linkPoints.last() + start));
    last->show();
}

// Turns and scales the drawn offsets into the link's own frame, where the start is (0, 0) and the
// end (0, 1), so bends are stored independently of the link's direction and length. Fewer than two
// points give an empty list.
UIUtil::Vec2DList Canvas::linkFramePoints(const QVector<QPointF> &drawn, double length)
{
    UIUtil::Vec2DList out;
    if (drawn.size() < 2)
        return out;
    const QPointF end = drawn.last();
    QTransform turn;
    // atan2 takes x first here because the angle is measured from the y axis, onto which the end
    // is turned. With the end at (100, 0) the turn is 90 degrees, and a bend at (50, 20) maps to
    // (-20, 50), then at length 100 to (-0.2, 0.5).
    turn.rotate(std::atan2(end.x(), end.y()) * 180.0 / M_PI);
    // Two ideas at the same position give length 0; the points are then left unscaled rather than
    // divided by zero.
    const double scale = length > 0 ? 1.0 / length : 1.0;
    for (int i = 0; i < drawn.size(); ++i) {
        // The ends are the frame's own points, exactly: the start and the end idea.
        if (i == 0) {
            out.append(UIUtil::Vec2D(0, 0));
            continue;
        }
        if (i == drawn.size() - 1) {
            out.append(UIUtil::Vec2D(0, 1));
            continue;
        }
        const QPointF p = turn.map(drawn.at(i)) * scale;
        out.append(UIUtil::Vec2D(p.x(), p.y()));
    }
    return out;
}

void Canvas::finishLinking(CanvasIdeaNode *target)
{
    if (!target || mode() != LinkInProgressMode)
        return;
    CanvasIdeaNode *start = m_linkStartItem.data();
    if (!start) {
        stopLinking();
        return;
    }
    // Only the drawn segments go; m_linkPoints is still needed for the link below.
    deleteRubberBand();
    const int onLayer = layer();
    const auto freeCentral = [onLayer](CanvasIdeaNode *item) -> IdeaNode * {
        IdeaNode *idea = item ? item->idea() : nullptr;
        return idea && idea->isCentral(onLayer) && idea->noOfNeighbours(onLayer) == 0 ? idea : nullptr;
    };
    // Must be found before linking, since the new link would give the idea a neighbour. The target
    // is preferred when both ends are free.
    IdeaNode *formerlyFree = freeCentral(target);
    if (!formerlyFree)
        formerlyFree = freeCentral(start);

    if (m_linkPoints.isEmpty()) {
        linkIdeaItemsStraight(start, target, nullptr);
    } else {
        // A lone point is the start; a second is added so that the next line overwrites the end
        // and not the start.
        if (m_linkPoints.size() == 1)
            m_linkPoints.append(QPointF(0, 0));
        // The link ends at the target's position, wherever the loose end was last dragged.
        m_linkPoints.last() = target->pos() - start->pos();
        const double length = QLineF(start->pos(), target->pos()).length();
        linkIdeaItemsWithPoints(start, target, linkFramePoints(m_linkPoints, length));
    }
    IdeaNode *targetIdea = target->idea();
    IdeaNode *central = targetIdea ? targetIdea->centralIdea(onLayer) : nullptr;
    if (isAutoArrange() && central) {
        if (formerlyFree)
            Document::NeighbourOrder::updateSequenceInParent(formerlyFree, onLayer);
        central->autoArrangeSubtree(onLayer, false, 0);
    }
    updateScene();
}

// Collects every refused pair before showing one warning. A single refusal makes the whole check
// fail, while a missing start idea passes and targets without an idea are skipped.
bool Canvas::checkLinkKinds(CanvasIdeaNode *start, const QList<CanvasIdeaNode *> &targets)
{
    IdeaNode *from = start ? start->idea() : nullptr;
    if (!from)
        return true;
    QStringList refused;
    for (CanvasIdeaNode *target : targets) {
        IdeaNode *to = target ? target->idea() : nullptr;
        if (!to)
            continue;
        if (!Document::IdeaNodeTypes::canLinkTo(from->ideaType(), to->ideaType()))
            refused << tr("%1 and %2")
                           .arg(Document::IdeaNodeTypes::displayName(from->ideaType()),
                                Document::IdeaNodeTypes::displayName(to->ideaType()));
    }
    if (refused.isEmpty())
        return true;
    const QString text = tr("Linking of %1 not permitted.").arg(refused.join(QLatin1Char(',')));
    UIUtil::MsgBox::showWarning(ownerWidget(), tr("Failed to Link Ideas"), text);
    emit logMessage(7, text);
    return false;
}

// Direction doesn't matter: a link from b to a counts as well. A negative onlyLayer() means the
// link counts on every layer; one bound to layer 2 is ignored while the canvas shows layer 1.
bool Canvas::hasLinkBetween(CanvasIdeaNode *a, CanvasIdeaNode *b) const
{
    if (!a || !b)
        return false;
    for (const QPointer<CanvasLinkNode> &entry : m_linkItems) {
        CanvasLinkNode *item = entry.data();
        if (!item)
            continue;
        const Document::LinkNode *link = item->link();
        // A link item whose node is gone counts on any layer.
        if (link && link->onlyLayer() >= 0 && link->onlyLayer() != layer())
            continue;
        if ((item->fromItem() == a && item->toItem() == b) || (item->fromItem() == b && item->toItem() == a))
            return true;
    }
    return false;
}

// Both the straight and the bent variant end here. The points are expected in the link's frame,
// and without a parent idea a null id is passed on.
void Canvas::linkIdeaItems(CanvasIdeaNode *from, CanvasIdeaNode *to, const UIUtil::Vec2DList &points,
                           CanvasIdeaNode *parent)
{
    if (isEditBlocked() || !from || !to || !from->idea() || !to->idea() || !m_documentNode)
        return;
    // Comes after the guards because a refusal shows a warning, which a blocked or incomplete call
    // shouldn't do.
    if (!checkLinkKinds(from, {to}))
        return;
    const QUuid parentId = parent && parent->idea() ? parent->idea()->id() : QUuid();
    Document::addLink(m_documentNode.data(), layer(), from->idea()->id(), to->idea()->id(), points, parentId);
}

void Canvas::linkIdeaItemsStraight(CanvasIdeaNode *from, CanvasIdeaNode *to, CanvasIdeaNode *parent)
{
    if (isEditBlocked())
        return;
    UIUtil::Vec2DList straight;
    straight.append(UIUtil::Vec2D(0, 0));
    straight.append(UIUtil::Vec2D(0, 1));
    linkIdeaItems(from, to, straight, parent);
}

// Quietly ignores a link from an item to itself or between a pair already linked on this layer,
// before the kind check could show its warning.
void Canvas::linkIdeaItemsWithPoints(CanvasIdeaNode *from, CanvasIdeaNode *to, const UIUtil::Vec2DList &points)
{
    if (isEditBlocked() || !from || !to || from == to || hasLinkBetween(from, to))
        return;
    linkIdeaItems(from, to, points, nullptr);
}

} // namespace MMView
} // namespace Orvan
