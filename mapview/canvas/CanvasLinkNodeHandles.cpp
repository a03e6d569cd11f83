// The link item's point handles: one per control point, shown on a selected reference link,
// and a drag of one is one undo step that reshapes the link.

#include "mapview/canvas/CanvasLinkNode.h"

#include "document/model/LinkNode.h"
#include "mapview/canvas/CanvasDragPoint.h"

#include <QEvent>
#include <QGraphicsScene>

namespace Orvan {
namespace MMView {

using Document::LinkNode;

void CanvasLinkNode::updateLinkPointHandles()
{
    // Selected after a flat turn it has not yet followed, the link takes its place first.
    catchUpTurn();
    // Handles are made when they are first shown, on a selected reference link: most links
    // of a large map never are, and a selected tree link shows squares that it paints.
    if (m_linkPoints.isEmpty() && !showsLinkPointHandles())
        return;
    m_pointsReady = false;
    const int n = m_displayPoints.count();
    if (m_linkPoints.size() == n) {
        for (int i = 0; i < n; ++i)
            m_linkPoints.at(i)->setPos(m_displayPoints.point(i).x, m_displayPoints.point(i).y);
    } else {
        deleteLinkPointHandles();
        for (int i = 0; i < n; ++i) {
            const QPointF at(m_displayPoints.point(i).x, m_displayPoints.point(i).y);
            auto *handle = new CanvasLinkPoint(this, m_handleSize, at, m_selectionColor);
            connect(handle, &QGraphicsObject::xChanged, this, &CanvasLinkNode::handlePointsMoved);
            connect(handle, &QGraphicsObject::yChanged, this, &CanvasLinkNode::handlePointsMoved);
            handle->setVisible(false);
            if (scene())
                handle->installSceneEventFilter(this);
            m_linkPoints.append(handle);
        }
    }
    m_pointsReady = true;
    showLinkPointHandles();
}

void CanvasLinkNode::deleteLinkPointHandles()
{
    const QList<CanvasLinkPoint *> handles = m_linkPoints;
    m_linkPoints.clear();
    for (CanvasLinkPoint *handle : handles) {
        handle->disconnect(this);
        if (handle->scene())
            handle->scene()->removeItem(handle);
        handle->setParentItem(nullptr);
        handle->deleteLater();
    }
}

void CanvasLinkNode::showLinkPointHandles()
{
    const bool shown = showsLinkPointHandles();
    for (CanvasLinkPoint *handle : qAsConst(m_linkPoints)) {
        if (shown) {
            handle->setColor(m_selectionColor);
            if (scene())
                handle->installSceneEventFilter(this);
        }
        handle->setVisible(shown);
    }
}

void CanvasLinkNode::handlePointsMoved()
{
    LinkNode *link = m_link.data();
    if (!m_pointsReady || !link)
        return;
    // A drag by the mouse opens one undo step that its release closes.
    QGraphicsItem *grabber = scene() ? scene()->mouseGrabberItem() : nullptr;
    if (!m_pointDragOpen && grabber && grabber->parentItem() == this) {
        link->beginUndoMacro(tr("change points"));
        m_pointDragOpen = true;
    }
    beginChange();
    link->setDefaultShape(false);
    handleUseDefaultShapeChanged();
    invalidateDrawn();
    endChange();
}

void CanvasLinkNode::handleUseDefaultShapeChanged()
{
    for (int i = 0; i < m_linkPoints.size() && i < m_displayPoints.count(); ++i) {
        const QPointF at = m_linkPoints.at(i)->pos();
        m_displayPoints.setPoint(i, UIUtil::Vec2D(at.x(), at.y()));
    }
    // The points follow the drawn control points from now on.
    storePointsOnNode();
}

void CanvasLinkNode::endPointDrag()
{
    if (!m_pointDragOpen)
        return;
    m_pointDragOpen = false;
    if (LinkNode *link = m_link.data())
        link->endUndoMacro();
}

bool CanvasLinkNode::sceneEventFilter(QGraphicsItem *watched, QEvent *event)
{
    if (watched->parentItem() == this
        && (event->type() == QEvent::GraphicsSceneMouseRelease || event->type() == QEvent::UngrabMouse)) {
        // A release moves nothing more: the drag's undo step is complete.
        endPointDrag();
    }
    return CanvasItem::sceneEventFilter(watched, event);
}

} // namespace MMView
} // namespace Orvan
