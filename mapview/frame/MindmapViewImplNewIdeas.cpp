// New ideas where the context menu was opened: each operation maps the view point to the
// scene and lets the canvas make the idea there, with the canvas's own undo step.

#include "mapview/frame/MindmapViewImpl.h"

#include "mapview/canvas/Canvas.h"
#include "mapview/view/CanvasView.h"

namespace Orvan {
namespace MMView {

// Shared path for the methods below: each hands over a view point and the Canvas member that makes
// its kind of idea, and this one checks that editing is allowed and that canvas and view exist
// before it maps the point to the scene and makes the call. When a check fails nothing happens and
// the caller is not told. A new kind needs a Canvas method that takes a scene point and returns
// nothing.
void MindmapViewImpl::addIdeaAtViewPoint(const QPoint &viewPos, void (Canvas::*make)(const QPointF &))
{
    if (isEditBlocked() || !m_canvas || !m_canvasView)
        return;
    (m_canvas.data()->*make)(m_canvasView->mapToScene(viewPos));
}

void MindmapViewImpl::addTextIdeaAt(const QPoint &viewPos)
{
    addIdeaAtViewPoint(viewPos, &Canvas::addTextIdeaAt);
}

void MindmapViewImpl::addHyperlinkIdeaAt(const QPoint &viewPos)
{
    addIdeaAtViewPoint(viewPos, &Canvas::newHyperlinkIdeaAt);
}

void MindmapViewImpl::addTOCIdeaAt(const QPoint &viewPos)
{
    addIdeaAtViewPoint(viewPos, &Canvas::newTOCIdeaAt);
}

void MindmapViewImpl::addBibIdeaAt(const QPoint &viewPos)
{
    addIdeaAtViewPoint(viewPos, &Canvas::newBibIdeaAt);
}

void MindmapViewImpl::addBibRefIdeaAt(const QPoint &viewPos)
{
    addIdeaAtViewPoint(viewPos, &Canvas::newBibRefIdeaAt);
}

void MindmapViewImpl::addImageIdeaAt(const QPoint &viewPos)
{
    addIdeaAtViewPoint(viewPos, &Canvas::newImageIdeaAt);
}

void MindmapViewImpl::addLOIIdeaAt(const QPoint &viewPos)
{
    addIdeaAtViewPoint(viewPos, &Canvas::newLOIIdeaAt);
}

void MindmapViewImpl::addTableIdeaAt(const QPoint &viewPos)
{
    addIdeaAtViewPoint(viewPos, &Canvas::newTableIdeaAt);
}

void MindmapViewImpl::addLOTIdeaAt(const QPoint &viewPos)
{
    addIdeaAtViewPoint(viewPos, &Canvas::newLOTIdeaAt);
}

// The methods from here on take no argument, so a menu action can call them directly. They use the
// stored context menu position, which is in view coordinates like the points given to the methods
// above.
void MindmapViewImpl::addTextIdeaAtPos()
{
    addTextIdeaAt(m_contextMenuPos);
}

void MindmapViewImpl::addHyperlinkIdeaAtPos()
{
    addHyperlinkIdeaAt(m_contextMenuPos);
}

void MindmapViewImpl::addTOCIdeaAtPos()
{
    addTOCIdeaAt(m_contextMenuPos);
}

void MindmapViewImpl::addBibIdeaAtPos()
{
    addBibIdeaAt(m_contextMenuPos);
}

void MindmapViewImpl::addBibRefIdeaAtPos()
{
    addBibRefIdeaAt(m_contextMenuPos);
}

void MindmapViewImpl::addImageIdeaAtPos()
{
    addImageIdeaAt(m_contextMenuPos);
}

void MindmapViewImpl::addLOIIdeaAtPos()
{
    addLOIIdeaAt(m_contextMenuPos);
}

void MindmapViewImpl::addTableIdeaAtPos()
{
    addTableIdeaAt(m_contextMenuPos);
}

void MindmapViewImpl::addLOTIdeaAtPos()
{
    addLOTIdeaAt(m_contextMenuPos);
}

} // namespace MMView
} // namespace Orvan
