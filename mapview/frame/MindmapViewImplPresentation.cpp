// The presenter's side of the map: a presentation steps through the ideas in outline order,
// unfolding folded ideas, turning the map towards the next idea and fitting it into the
// window, and gives the camera back as it found it.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/LayeredNode.h"
#include "document/model/NodeVectorIterator.h"
#include "document/styles/PresentationStyle.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "framework/undo/OperationHandle.h"
#include "framework/undo/OperationStack.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/frame/StartupFitFollower.h"

#include <QEasingCurve>
#include <QVariantAnimation>

#include <cmath>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;

namespace {

constexpr int kTurnMaxMilliseconds = 3000;

// The first entry of the selection, whatever its kind; null when nothing is selected.
Document::Node *firstSelectedNode(Document::LayeredNode *node)
{
    if (!node)
        return nullptr;
    for (Document::NodeVectorIterator it = node->selectionIterator(); !it.atEnd(); it.next(1)) {
        Document::Node *entry = it.current();
        if (entry && entry->isSelected())
            return entry;
    }
    return nullptr;
}

} // namespace

QVariantAnimation *MindmapViewImpl::rotationAnimation() const
{
    return m_rotationAnimation.data();
}

double MindmapViewImpl::turnAngle(double dx, double dy)
{
    return std::atan2(dx, dy) * 180.0 / M_PI;
}

int MindmapViewImpl::turnDuration(double fromDegrees, double toDegrees)
{
    // No wrapping to the shorter way round: the map turns the whole difference.
    const double difference = std::abs(fromDegrees - toDegrees);
    if (difference <= 10)
        return 500;
    if (difference <= 45)
        return 1000;
    if (difference <= 130)
        return 2000;
    return kTurnMaxMilliseconds;
}

bool MindmapViewImpl::hasPresentableContent()
{
    return m_canvas && m_canvas->hasIdeas();
}

bool MindmapViewImpl::preparePresentation(Document::PresentationStyle *style)
{
    if (!style)
        return false;
    // Without the 3-D view the map neither tilts nor turns.
    const bool threeD = FeatureMan::FeatureManager::isEnabled(FeatureMan::ThreeDView);
    m_rotateInPresentation = threeD && style->presentationUseRotation();
    m_fitMapInPresentation = style->presentationFitMapIntoWindow();
    m_tiltInPresentation = threeD && style->presentationUse3DTilt();
    const bool highlighted = m_canvas && m_canvas->applyPresentationHighlight(style);
    // Turning a flat map would only spin the picture.
    if (!m_tiltInPresentation)
        m_rotateInPresentation = false;
    if (m_rotationAnimation) {
        m_rotationAnimation->setDuration(kTurnMaxMilliseconds);
        m_rotationAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    }
    m_presentationZoomedByUser = false;
    return highlighted;
}

bool MindmapViewImpl::beginPresentation()
{
    if (m_fitFollower)
        m_fitFollower->stop();
    m_savedCameraState.rotationCenter = rotationCenter();
    m_savedCameraState.rotation = rotation();
    m_savedCameraState.tilt = tilt();
    m_savedCameraState.threeD = isThreeDEnabled();
    m_savedCameraState.zoom = zoomFactor();
    closeCanvasTitleEditors();
    setPresentationMode(true);
    if (m_tiltInPresentation)
        setThreeDEnabled(true);
    if (m_fitMapInPresentation)
        zoomToFit();
    nextIdea();
    return true;
}

bool MindmapViewImpl::endPresentation()
{
    if (m_rotationAnimation)
        m_rotationAnimation->stop();
    setPresentationMode(false);
    setThreeDEnabled(m_savedCameraState.threeD);
    if (m_canvas) {
        m_canvas->setTilt(m_savedCameraState.tilt);
        m_canvas->setRotation(m_savedCameraState.rotation);
    }
    setRotationCenter(m_savedCameraState.rotationCenter);
    setZoom(m_savedCameraState.zoom);
    zoomToFit();
    return true;
}

bool MindmapViewImpl::firstIdea()
{
    closeCanvasTitleEditors();
    return nextIdea();
}

bool MindmapViewImpl::nextIdea()
{
    if (!m_documentNode)
        return false;
    // An unfolded idea is shown where it stands: the map turns only when it moves on.
    if (!unfoldSelectedIdea())
        turnTowardsNeighbourIdea(true);
    return showSteppedIdea(IdeaNode::selectNextIdea(m_documentNode.data(), currentLayer(), false, true));
}

bool MindmapViewImpl::previousIdea()
{
    if (!m_documentNode)
        return false;
    turnTowardsNeighbourIdea(false);
    return showSteppedIdea(IdeaNode::selectPreviousIdea(m_documentNode.data(), currentLayer(), false, true));
}

bool MindmapViewImpl::showSteppedIdea(bool moved)
{
    // The audience follows the idea the step went to, also where the map is not fitted.
    if (auto *idea = moved ? qobject_cast<IdeaNode *>(firstSelectedNode(m_documentNode.data())) : nullptr)
        ensureIdeaVisible(idea->id());
    return moved;
}

bool MindmapViewImpl::presentationZoomIn()
{
    m_presentationZoomedByUser = true;
    zoomIn();
    return true;
}

bool MindmapViewImpl::presentationZoomOut()
{
    m_presentationZoomedByUser = true;
    zoomOut();
    return true;
}

bool MindmapViewImpl::unfoldSelectedIdea()
{
    auto *idea = qobject_cast<IdeaNode *>(firstSelectedNode(m_documentNode.data()));
    const int layer = currentLayer();
    if (!idea || !idea->hasCollapsedNeighbour(layer))
        return false;
    {
        // The presentation keeps editing blocked, so this step goes straight to the stack.
        OrvanUtil::OperationStack *stack = undoStack();
        const OrvanUtil::OperationHandle step =
            stack ? stack->operation(tr("%1 ideas").arg(tr("Expand")), true) : OrvanUtil::OperationHandle();
        idea->setSubtreeExpanded(layer, true, false);
        if (IdeaNode *central = idea->centralIdea(layer))
            central->autoArrangeSubtree(layer, false, 0);
    }
    if (!m_presentationZoomedByUser)
        zoomToFit();
    return true;
}

void MindmapViewImpl::turnTowardsNeighbourIdea(bool forward)
{
    auto *idea = qobject_cast<IdeaNode *>(firstSelectedNode(m_documentNode.data()));
    if (!idea || !m_rotateInPresentation || !m_rotationAnimation)
        return;
    const int layer = currentLayer();
    IdeaNode *target = idea->stepInOutlineOrder(layer, nullptr, forward);
    IdeaNode *central = target ? target->centralIdea(layer) : nullptr;
    if (!central)
        return;
    central->emitSetAsRotationCenter(layer);
    const UIUtil::Vec2D to = target->position(layer);
    const UIUtil::Vec2D from = central->position(layer);
    const double angle = turnAngle(to.x - from.x, to.y - from.y);
    const double current = rotation() / 100;
    m_rotationAnimation->stop();
    m_rotationAnimation->setStartValue(current);
    m_rotationAnimation->setEndValue(angle);
    m_rotationAnimation->setDuration(turnDuration(current, angle));
    m_rotationAnimation->start();
    // The map is fitted for where it ends up, not after the turn.
    if (!m_presentationZoomedByUser)
        zoomToFit();
}

void MindmapViewImpl::modeChanged()
{
    Canvas *canvas = m_canvas.data();
    if (!canvas)
        return;
    const int mode = canvas->mode();
    const int previous = canvas->previousMode();
    if (mode == CanvasStateRoot::NormalMode && previous == CanvasStateRoot::StickyIdeasMode)
        endStickyMode();
    if (previous == CanvasStateRoot::CreateIdeasMode)
        canvas->selectedItemsTitleEditCloseAction();
    if (mode != previous)
        emit DocViewFrame::stateChanged();
}

void MindmapViewImpl::endStickyMode()
{
    Canvas *canvas = m_canvas.data();
    OrvanUtil::OperationStack *stack = undoStack();
    if (!canvas || !stack || !m_documentNode)
        return;
    const OrvanUtil::OperationHandle step = stack->operation(tr("end sticky mode"), false);
    const int layer = currentLayer();
    const QList<QUuid> stuck = canvas->stickyIdeaIds();
    refresh(true);
    // What was stuck together meanwhile opens up and is laid out again.
    for (const QUuid &id : stuck) {
        auto *idea = qobject_cast<IdeaNode *>(m_documentNode->childById(id));
        if (!idea || !idea->isLive() || !idea->hasCollapsedNeighbour(layer))
            continue;
        idea->setSubtreeExpanded(layer, true, true);
        idea->autoArrangeSubtree(layer, false, 0);
    }
    canvas->clearStickyIdeas();
    if (m_canvasNode)
        m_canvasNode->updateRect(layer);
    canvas->adjustSceneRect();
}

} // namespace MMView
} // namespace Orvan
