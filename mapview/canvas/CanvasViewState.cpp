// How the map's scene follows its view state: the rotation centre, the tilt a 3D view
// starts at, the steps of the 3D transition, the views' anchors while it runs, and the
// display options it hands on.

#include "mapview/canvas/Canvas.h"

#include "document/model/CanvasNode.h"
#include "mapview/canvas/CanvasGrid.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasItem.h"

#include <QGraphicsView>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace MMView {

QPointF Canvas::rotationCenter() const
{
    const UIUtil::Vec2D c = center();
    return QPointF(c.x, c.y);
}

void Canvas::setRotationCenterAt(const QPointF &scenePoint)
{
    const QPointF flat = mapPoint(scenePoint);
    // Moving the centre re-projects everything, so both angles and the centre are announced;
    // a flat view moves nothing by it, and setCenter announces the centre alone.
    CanvasStateRoot::setCenter(flat.x(), flat.y());
    if (rotation() != 0 || tilt() != 0)
        notifyStateChanged(TiltChanged | RotationChanged | CenterChanged);
}

int Canvas::defaultThreeDTilt() const
{
    double a = 0;
    if (QGraphicsView *view = firstView()) {
        const double viewportHeight = view->viewport()->height();
        const double rectHeight = rect().height();
        if (rectHeight > 0 && viewportHeight < rectHeight)
            a = qRadiansToDegrees(std::acos(viewportHeight / rectHeight));
    }
    return int(-100 * std::max(60.0, a));
}

void Canvas::stateChanged(int flags)
{
    // A turn or tilt of a projected view, a layer switch or a new item scale moves every item:
    // the whole scene is repainted and the index placed afresh, so no item need tell either
    // of its own change.
    const bool flat = rotation() == 0 && tilt() == 0;
    if (flags & (TiltChanged | RotationChanged | LayerChanged | ItemScaleChanged | (flat ? 0 : int(CenterChanged)))) {
        update();
        turnItemIndex(flags);
    }
    // A layer shown while the view zooms or tilts still brings its own values.
    if ((flags & LayerChanged) && m_canvasNode) {
        m_canvasNode->emitLayerSwitch(previousLayer(), layer());
        // The node tells no snap flag on a switch: the new layer's is read here.
        setSnapToGrid(m_canvasNode->snapToGrid(layer()));
    }
    // The items hear only changes that move them; an open title editor follows the zoom.
    if (!(flags & ~viewChangeFlags())) {
        for (CanvasItem *item : itemsWithOpenTitleEdit())
            item->updateTitleEdit();
    }
    if (!(flags & 0x41f))
        return;
    // The animation drives the view meanwhile; its end catches up on what changed.
    if (isAnimating()) {
        m_sceneRectPending = true;
        return;
    }
    adjustSceneRect();
}

void Canvas::adjustSceneRectAfterAnimation()
{
    if (!m_sceneRectPending || isAnimating())
        return;
    m_sceneRectPending = false;
    adjustSceneRect();
}

void Canvas::displayOptionsChanged(int)
{
    updateScene();
}

void Canvas::handleCanvasRotationCenterIdeaIdChanged(const QUuid &, int onLayer, const QUuid &ideaId)
{
    if (onLayer != layer())
        return;
    QPointF point;
    if (CanvasIdeaNode *item = canvasIdeaNodeWithId(ideaId)) {
        point = item->pos();
    } else {
        const QPointF c = sceneRect().center();
        point = QPointF(int(c.x()), int(c.y()));
    }
    setRotationCenterAt(point);
}

void Canvas::rotateTick()
{
    setRotation(rotation() + 100);
}

void Canvas::handleSetReadOnly(bool readOnly)
{
    suspendUpdates();
    setReadOnly(readOnly);
    resumeUpdates();
}

void Canvas::handle3DAnimationGridColorChanged(const QColor &colour)
{
    if (m_grid)
        m_grid->setLineColor(colour);
}

void Canvas::handle3DAnimationTiltRotChanged(const QPoint &tiltRotation)
{
    suspendUpdates();
    setTiltAndRotation(tiltRotation.x(), tiltRotation.y());
    resumeUpdates();
}

void Canvas::handle3DAnimationSceneRectChanged(const QRectF &rect)
{
    suspendUpdates();
    setSceneRect(rect);
    resumeUpdates();
}

void Canvas::handle3DAnimationStarted()
{
    switchCanvasViewAnchorToCenter();
    if (m_grid)
        m_grid->set3DAnimation(true);
}

void Canvas::handle3DAnimationFinished()
{
    switchCanvasViewAnchorToMouse();
    adjustSceneRectAfterAnimation();
    if (m_grid)
        m_grid->set3DAnimation(false);
}

void Canvas::switchCanvasViewAnchorToCenter()
{
    if (QGraphicsView *view = firstView()) {
        view->setResizeAnchor(QGraphicsView::AnchorViewCenter);
        view->setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    }
}

void Canvas::switchCanvasViewAnchorToMouse()
{
    if (QGraphicsView *view = firstView()) {
        view->setResizeAnchor(QGraphicsView::AnchorUnderMouse);
        view->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    }
}

void Canvas::setLabelSize(int size)
{
    CanvasStateRoot::setLabelSize(size);
}

void Canvas::setShowNumberLabels(bool on)
{
    CanvasStateRoot::setShowNumberLabels(on);
}

void Canvas::setShowIdeaTypeLabels(Document::IdeaNodeTypes::IdeaNodeType kind, bool on)
{
    CanvasStateRoot::setShowIdeaTypeLabels(kind, on);
}

void Canvas::setShowIdeaPoints(bool on)
{
    CanvasStateRoot::setShowIdeaPoints(on);
}

void Canvas::setShowWordCount(bool on)
{
    CanvasStateRoot::setShowWordCount(on);
}

void Canvas::setShowLocks(bool on)
{
    CanvasStateRoot::setShowLocks(on);
}

void Canvas::setShowModifiedAge(bool on)
{
    CanvasStateRoot::setShowModifiedAge(on);
}

} // namespace MMView
} // namespace Orvan
