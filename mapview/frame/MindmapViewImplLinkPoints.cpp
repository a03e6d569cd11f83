// Bends added to the selected reference links, in the middle of their longest segment or at
// a point of the map; each link's new point is a step of its own that undo takes back.

#include "mapview/frame/MindmapViewImpl.h"

#include "core/Vec2D.h"
#include "core/Vec2DList.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/view/CanvasView.h"

#include <QPointF>

namespace Orvan {
namespace MMView {

using Document::LinkNode;

// A bend in the middle of the longest segment of each selected reference link. The link's
// own frame scales both axes by its length, so the longest segment there is the longest on
// the map too.
void MindmapViewImpl::addLinkPoint()
{
    if (isEditBlocked())
        return;
    suspendCanvasUpdates();
    for (LinkNode *link : selectedLinks()) {
        const UIUtil::Vec2DList points = link->points();
        if (!link->isReference() || points.count() < 2)
            continue;
        int longest = 0;
        for (int i = 1; i + 1 < points.count(); ++i) {
            if (points.point(i).distance(points.point(i + 1))
                > points.point(longest).distance(points.point(longest + 1)))
                longest = i;
        }
        UIUtil::Vec2DList bent;
        for (int i = 0; i < points.count(); ++i) {
            bent.append(points.point(i));
            if (i == longest)
                bent.append((points.point(i) + points.point(i + 1)) * 0.5);
        }
        link->setPoints(bent);
    }
    resumeCanvasUpdates();
}

void MindmapViewImpl::addLinkPoint(double x, double y)
{
    if (isEditBlocked())
        return;
    suspendCanvasUpdates();
    for (LinkNode *link : selectedLinks()) {
        if (link->isReference())
            link->insertControlPoint(UIUtil::Vec2D(x, y));
    }
    resumeCanvasUpdates();
}

QPointF MindmapViewImpl::contextMenuMapPoint() const
{
    const QPointF at = m_canvasView->mapToScene(m_contextMenuPos);
    return m_canvas ? m_canvas->mapPoint(at) : at;
}

void MindmapViewImpl::addVertexToSelectedLinkAtContextMenuPos()
{
    if (!m_canvasView)
        return;
    suspendCanvasUpdates();
    const QPointF at = contextMenuMapPoint();
    addLinkPoint(at.x(), at.y());
    resumeCanvasUpdates();
}

} // namespace MMView
} // namespace Orvan
