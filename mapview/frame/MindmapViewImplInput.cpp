// The map frame's input and rhythm: the rate monitor, wheel zooming and scrolling within the
// options' limits, selection batches, the canvas's update pauses and the undo keys.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/model/LayeredNode.h"
#include "framework/app/AppEnv.h"
#include "framework/managers/Container.h"
#include "framework/undo/OperationManager.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/frame/StartupFitFollower.h"
#include "mapview/view/CanvasView.h"
#include "widgets/controls/SmoothScrollAreaAnimation.h"

#include <algorithm>

namespace Orvan {
namespace MMView {

namespace {

// Factors applied to the current zoom for each step. They are not inverses: a step in and a step
// out from 1.0 give 1.1 and then 0.99.
constexpr double kZoomInStep = 1.1;
constexpr double kZoomOutStep = 0.9;
// A wheel notch (120) scrolls this many pixels.
constexpr int kWheelScrollPixels = 60;

} // namespace

void MindmapViewImpl::handleCanvasChanged(const QList<QRectF> &)
{
    ++m_canvasChangeCount;
}

void MindmapViewImpl::handlePinched()
{
    ++m_pinchCount;
}

// The counters are cleared even when no message is sent, so turning the display on never reports
// changes piled up from earlier intervals.
void MindmapViewImpl::handleCanvasRateTimerTimeout()
{
    if (m_showUpdateRate)
        emit logMessage(7, tr("%1 canvas changes %2 camera updates %3 pinch gestures")
                               .arg(m_canvasChangeCount, 0)
                               .arg(m_cameraUpdateCount, 0)
                               .arg(m_pinchCount, 0));
    m_canvasChangeCount = 0;
    m_cameraUpdateCount = 0;
    m_pinchCount = 0;
}

// Control makes the wheel zoom one step per event, however large the delta; otherwise the delta
// sets the scrolling distance.
void MindmapViewImpl::handleWheelDelta(int delta, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ControlModifier) {
        if (delta < 0)
            zoomOut();
        else
            zoomIn();
        return;
    }
    // Without Control the wheel scrolls, sideways with Shift.
    if (!m_scrollAnimation || delta == 0)
        return;
    // The sign flips, so a notch of -120 scrolls 60 pixels forward. Multiplying before dividing
    // keeps fine deltas: 40 gives -20, whereas 40 / 120 alone would be 0.
    const int pixels = -delta * kWheelScrollPixels / 120;
    if (modifiers & Qt::ShiftModifier)
        m_scrollAnimation->scrollBy(pixels, 0);
    else
        m_scrollAnimation->scrollBy(0, pixels);
}

void MindmapViewImpl::zoomIn()
{
    setZoom(std::min(zoomFactor() * kZoomInStep, maximumZoomFactor()));
}

void MindmapViewImpl::zoomOut()
{
    setZoom(std::max(zoomFactor() * kZoomOutStep, minimumZoomFactor()));
}

// The view works out the factor itself; this does not go through setZoom, which would stop the
// start-up fit.
void MindmapViewImpl::zoomToFit()
{
    if (m_canvasView)
        m_canvasView->fitToWindow();
}

double MindmapViewImpl::zoomFactor() const
{
    return m_canvas ? m_canvas->zoom() : 1.0;
}

// The application's option decides when the environment exists; the camera view's own limit stands
// in otherwise.
double MindmapViewImpl::maximumZoomFactor() const
{
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    return env ? env->maxZoomFactor() : CameraView::maximumZoomFactor();
}

double MindmapViewImpl::minimumZoomFactor() const
{
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    return env ? env->minZoomFactor() : CameraView::minimumZoomFactor();
}

void MindmapViewImpl::setZoom(double zoom)
{
    // A zoom asked for holds: the start-up fit no longer follows the window.
    if (m_fitFollower)
        m_fitFollower->stop();
    // Within what the options allow: the upper bound first, then the lower.
    if (m_canvas)
        m_canvas->setZoom(std::max(minimumZoomFactor(), std::min(zoom, maximumZoomFactor())));
}

// Inside a batch the signal is only noted. However many changes are noted, endSelectionBatch sends
// one signal for them.
void MindmapViewImpl::emitSelectionChanged()
{
    if (m_selectionBatchDepth <= 0)
        emit selectionChanged();
    else
        m_selectionChangePending = true;
}

// Batches nest by depth, and each begin needs its own end, since the document's bulk change is
// opened and closed along with it.
void MindmapViewImpl::beginSelectionBatch()
{
    ++m_selectionBatchDepth;
    if (m_documentNode)
        m_documentNode->beginBulkChange();
}

void MindmapViewImpl::endSelectionBatch()
{
    --m_selectionBatchDepth;
    if (m_documentNode)
        m_documentNode->endBulkChange();
    if (m_selectionBatchDepth <= 0 && m_selectionChangePending) {
        // Cleared before the signal, so a handler that opens a batch of its own starts with
        // nothing pending.
        m_selectionChangePending = false;
        emit selectionChanged();
    }
}

// Calls can nest: addVertexToSelectedLinkAtContextMenuPos suspends around addLinkPoint, which
// suspends again. Each call therefore needs its own resumeCanvasUpdates.
void MindmapViewImpl::suspendCanvasUpdates()
{
    if (m_canvas)
        m_canvas->suspendUpdates();
}

void MindmapViewImpl::resumeCanvasUpdates()
{
    if (m_canvas)
        m_canvas->resumeUpdates();
}

void MindmapViewImpl::closeCanvasTitleEditors()
{
    if (m_canvas)
        m_canvas->closeTitleEditors();
}

// Undo goes through the manager of the container that holds this view; without either one the key
// does nothing.
void MindmapViewImpl::handleUndoKeyPressed()
{
    auto *owner = qobject_cast<OrvanBase::Container *>(container());
    if (OpMan::OperationManager *operations = owner ? owner->operationManager() : nullptr)
        operations->undo();
}

void MindmapViewImpl::handleRedoKeyPressed()
{
    auto *owner = qobject_cast<OrvanBase::Container *>(container());
    if (OpMan::OperationManager *operations = owner ? owner->operationManager() : nullptr)
        operations->redo();
}

// The animation runs in degrees, while the canvas takes hundredths of a degree: 45 becomes 4500.
// turnTowardsNeighbourIdea divides by 100 for the start value to match.
void MindmapViewImpl::handleValueChangedRotationAnimation(const QVariant &value)
{
    if (m_canvas)
        m_canvas->setRotation(value.toDouble() * 100);
}

} // namespace MMView
} // namespace Orvan
