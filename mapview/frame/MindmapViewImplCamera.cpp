// The camera manager's side of the map: zoom within its limits, 3-D, rotation, tilt, the
// rotation centre and turning by itself.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/model/CanvasNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/view/CanvasView.h"

#include <QTimer>

#include <algorithm>

namespace Orvan {
namespace MMView {

namespace {

constexpr int kAutoRotateMilliseconds = 100;
constexpr int kEnsureVisibleMargin = 50;

} // namespace

void MindmapViewImpl::findRotationCenter()
{
    if (m_canvasNode)
        m_canvasNode->chooseRotationCenter(currentLayer());
}

void MindmapViewImpl::setZoomFactor(double zoom)
{
    // The upper bound first, so that a nonsense value still ends inside the range.
    setZoom(std::max(std::min(zoom, maximumZoomFactor()), minimumZoomFactor()));
}

bool MindmapViewImpl::isThreeDEnabled() const
{
    return m_canvas && m_canvas->isThreeD();
}

void MindmapViewImpl::setThreeDEnabled(bool on)
{
    if (!m_canvas)
        return;
    // A tilted map turns around its centre idea, so one is chosen before the first tilt.
    if (on && m_canvasNode && m_canvasNode->rotationCenterIdeaId(currentLayer()).isNull())
        findRotationCenter();
    m_canvas->setThreeD(on);
}

void MindmapViewImpl::setRotation(int hundredths)
{
    setRotation(static_cast<double>(hundredths));
}

void MindmapViewImpl::setRotation(double hundredths)
{
    if (m_canvas)
        m_canvas->setRotation(hundredths);
}

void MindmapViewImpl::setTilt(int hundredths)
{
    setTilt(static_cast<double>(hundredths));
}

void MindmapViewImpl::setTilt(double hundredths)
{
    if (m_canvas)
        m_canvas->setTilt(hundredths);
}

double MindmapViewImpl::rotation() const
{
    return m_canvas ? m_canvas->rotation() : 0.0;
}

double MindmapViewImpl::tilt() const
{
    return m_canvas ? m_canvas->tilt() : 0.0;
}

bool MindmapViewImpl::isAutoRotating() const
{
    return m_canvas && m_canvas->rotationTimer()->isActive();
}

void MindmapViewImpl::setAutoRotating(bool on)
{
    if (!m_canvas || on == isAutoRotating())
        return;
    QTimer *timer = m_canvas->rotationTimer();
    if (on) {
        timer->setInterval(kAutoRotateMilliseconds);
        timer->start();
    } else {
        timer->stop();
    }
}

void MindmapViewImpl::setRotationCenter(const QPointF &scenePoint)
{
    if (m_canvas)
        m_canvas->setRotationCenterAt(scenePoint);
}

QPointF MindmapViewImpl::rotationCenter() const
{
    return m_canvas ? m_canvas->rotationCenter() : QPointF();
}

void MindmapViewImpl::centerOn(const QPointF &scenePoint)
{
    if (!m_canvasView)
        return;
    m_canvasView->centerOn(scenePoint);
    m_canvasView->invalidateAll();
}

void MindmapViewImpl::ensureVisible(const QPointF &topLeft, int width, int height)
{
    if (!m_canvasView)
        return;
    m_canvasView->ensureVisible(QRectF(topLeft, QSizeF(width, height)), kEnsureVisibleMargin,
                                kEnsureVisibleMargin);
    m_canvasView->viewport()->update();
}

} // namespace MMView
} // namespace Orvan
