// The map frame's part as a document view: start-up, refresh and reload, its picture, pending
// edits, its name and icon, focus, and the first idea a new map starts with.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/LayeredNode.h"
#include "framework/app/AppEnv.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/frame/StartupFitFollower.h"
#include "mapview/view/CanvasView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>

namespace Orvan {
namespace MMView {

void MindmapViewImpl::postStartup()
{
    DocViewFrame::postStartup();
    OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
    if (!env || !env->autoFitIdeaMapToWindow())
        return;
    zoomToFit();
    // The window's tool bars and size may still change once it shows; the fit follows them
    // until the person acts on the map.
    if (m_fitFollower)
        m_fitFollower->start();
    QTimer::singleShot(PostStartupDelayMilliseconds, this, &MindmapViewImpl::postStartupDelayedTasks);
}

void MindmapViewImpl::postStartupDelayedTasks()
{
    if (m_canvasView)
        m_canvasView->fitToWindow();
    m_postStartupTasksDone = true;
}

void MindmapViewImpl::disconnectDocument()
{
    stopContinuousAutoArrange();
}

void MindmapViewImpl::refresh(bool)
{
    if (m_canvas)
        m_canvas->refreshItems();
    if (m_canvasView)
        m_canvasView->invalidateAll();
}

void MindmapViewImpl::reload()
{
    if (m_canvas)
        m_canvas->refreshStyleValues();
    refresh(true);
}

QImage MindmapViewImpl::image() const
{
    Canvas *canvas = m_canvas.data();
    return canvas ? canvas->outputImage() : QImage();
}

QImage MindmapViewImpl::imageFitting(const QSize &size) const
{
    Canvas *canvas = m_canvas.data();
    return canvas ? canvas->outputImage(size) : QImage();
}

QPicture MindmapViewImpl::picture(bool exportMode) const
{
    QPicture recording;
    Canvas *canvas = m_canvas.data();
    if (!canvas)
        return recording;
    if (exportMode)
        canvas->setExportRendering(true);
    const QRectF area = canvas->sceneRect();
    QPainter painter(&recording);
    canvas->renderForOutput(&painter, QRectF(QPointF(), area.size()), area);
    painter.end();
    if (exportMode)
        canvas->setExportRendering(false);
    // The picture's own reckoning of what it covers misses parts of the drawing (text drawn
    // through transforms among them): its bounds are the whole scene it was drawn from, with
    // the same margins as the map's image.
    recording.setBoundingRect(QRect(0, 0, int(area.width()), int(area.height())));
    return recording;
}

void MindmapViewImpl::commitPendingEdits()
{
    if (m_canvas)
        m_canvas->finishEditing();
}

void MindmapViewImpl::commitEdits()
{
    commitPendingEdits();
}

void MindmapViewImpl::setReadOnly(bool readOnly)
{
    if (m_canvas)
        m_canvas->setReadOnly(readOnly);
}

bool MindmapViewImpl::isEditBlocked() const
{
    return !m_canvas || m_canvas->isEditBlocked();
}

QAbstractScrollArea *MindmapViewImpl::scrollArea() const
{
    return m_canvasView.data();
}

QString MindmapViewImpl::viewName() const
{
    return tr("Ideamap View");
}

QPixmap MindmapViewImpl::viewPixmap() const
{
    return m_viewIcon;
}

void MindmapViewImpl::setLogicalDpiScale(double factor)
{
    if (m_canvas && factor > 0)
        m_canvas->setItemScale(1.0 / factor);
}

void MindmapViewImpl::onDocViewFrameDeactivated()
{
    DocViewFrame::onDocViewFrameDeactivated();
    selectedItemsTitleEditCloseAction();
}

void MindmapViewImpl::focusInEvent(QFocusEvent *event)
{
    DocViewFrame::focusInEvent(event);
    if (m_canvasView)
        m_canvasView->setFocus(Qt::OtherFocusReason);
}

void MindmapViewImpl::simulateDoubleClick()
{
    if (!m_canvasView)
        return;
    // While a dialog of the start (the first-start question, the open dialog) holds the
    // keyboard, a first idea would open its title where nobody can type, and lose it.
    if (QApplication::activeModalWidget() || !isVisible()) {
        m_firstIdeaTimer.start();
        return;
    }
    // Ideas that came another way meanwhile (typed in the text view, pasted, read in) end
    // the wait: the double click would add one more where nobody asked for it.
    Canvas *canvas = m_canvas.data();
    if (!canvas || !canvas->awaitsFirstIdea())
        return;
    if (m_documentNode && Document::IdeaNode::centralIdeaCount(currentLayer(), m_documentNode.data()) > 0) {
        canvas->awaitFirstIdea(false);
        return;
    }
    // The map takes no clicks while it zooms or turns: the double click would be lost, and
    // the first idea with it.
    if (canvas->isAnimating()) {
        m_firstIdeaTimer.start();
        return;
    }
    QWidget *viewport = m_canvasView->viewport();
    const QPoint at = viewport->mapFrom(this, QPoint(width() / 4, height() / 4));
    QMouseEvent event(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &event);
}

} // namespace MMView
} // namespace Orvan
