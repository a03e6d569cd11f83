// The map scene's extent: the canvas rectangle measured around the shown ideas and links
// with a margin, the scene rectangle that holds it in every turn of a tilted view, and the
// items laid out again when the document or the view moves them all.

#include "mapview/canvas/Canvas.h"

#include "document/model/CanvasNode.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/DrawableNode.h"
#include "document/model/LinkNode.h"
#include "document/styles/IdeaMapStyle.h"
#include "mapview/canvas/CanvasGrid.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasLinkNode.h"
#include "mapview/editors/CanvasTitleEdit.h"

#include <algorithm>

namespace Orvan {
namespace MMView {

using Document::LinkNode;

namespace {
// Shared by every canvas: they guard against recursion through the view state's
// notifications, not against threads.
int g_canvasRectDepth = 0;
int g_sceneRectDepth = 0;

// Each idea counts at least this wide and high when the canvas rectangle is measured.
const double kMinIdeaExtent = 100;
const double kCanvasMargin = 100;

class DepthGuard
{
public:
    explicit DepthGuard(int &depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;

private:
    int &m_depth;
};
} // namespace

void Canvas::refreshItems()
{
    updateIdeaItemPositions();
    rerouteLinkItems();
}

void Canvas::updateIdeaItemPositions()
{
    // Each item reports its move; the rectangle is measured once afterwards, not per item.
    const bool populated = m_populated;
    m_populated = false;
    for (CanvasIdeaNode *item : canvasIdeaNodes())
        item->updatePosition();
    m_populated = populated;
    updateCanvasRect(false);
}

void Canvas::rerouteLinkItems()
{
    for (CanvasLinkNode *item : canvasLinkNodes()) {
        LinkNode *link = item->link();
        if (link && link->onlyLayer() != layer() && link->onlyLayer() >= 0)
            continue;
        // Hiding and showing again is seen only by a link that is hidden, selected, grabbing
        // the mouse or showing handles; for any other it is a repaint, which new ends cause.
        const bool bounce = !item->isVisible() || item->isSelected() || mouseGrabberItem() == item
                            || !item->childItems().isEmpty();
        if (bounce)
            item->hide();
        item->setEndItems(item->fromItem(), item->toItem(), false);
        if (bounce)
            item->show();
    }
}

void Canvas::refreshStyleValues()
{
    if (!m_mapStyle)
        return;
    m_defaultLinkLineWidth = m_mapStyle->defaultLinkLineWidth();
    m_defaultLinkLineColor = m_mapStyle->defaultLinkLineColor();
}

bool Canvas::includedInRect(const CanvasItem *item, const Document::DrawableNode *node) const
{
    if (!item->isVisible())
        return false;
    if (node->isCollapsed(layer()) || !node->isVisible(layer()))
        return item->opacity() > 0;
    return true;
}

void Canvas::updateCanvasRect(bool onlyGrow)
{
    if (g_canvasRectDepth > 0 || !m_populated)
        return;
    // Measured once when the updates resume: a paste of many ideas would measure each time.
    if (m_suspendCount > 0) {
        m_canvasRectPending = true;
        return;
    }
    // An undo or redo brings items back, moves and shows them one operation at a time:
    // measured once, when the whole step is replayed.
    if (Document::DocumentUndoStack::notesTouches() && m_documentNode) {
        if (!m_canvasRectPending) {
            m_canvasRectPending = true;
            const QPointer<Canvas> canvas(this);
            Document::DocumentUndoStack::orderAfterReplay(m_documentNode, [canvas] {
                if (canvas && canvas->m_canvasRectPending) {
                    canvas->m_canvasRectPending = false;
                    canvas->updateCanvasRect(false);
                }
            });
        }
        return;
    }
    DepthGuard guard(g_canvasRectDepth);

    // Measuring changes no registry, so it walks them in place.
    QRectF united;
    for (const QPointer<CanvasIdeaNode> &entry : qAsConst(m_ideaItems)) {
        const CanvasIdeaNode *item = entry.data();
        const Document::DrawableNode *node = item ? item->node() : nullptr;
        if (node && includedInRect(item, node))
            united |= ideaExtent(item);
    }
    for (const QPointer<CanvasLinkNode> &entry : qAsConst(m_linkItems)) {
        const CanvasLinkNode *item = entry.data();
        const Document::DrawableNode *node = item ? item->node() : nullptr;
        if (!node || !includedInRect(item, node))
            continue;
        const UIUtil::Vec2DList &points = item->displayPoints();
        for (int i = 0; i < points.count(); ++i)
            united |= QRectF(points.point(i).x - 1, points.point(i).y - 1, 2, 2);
    }
    m_contentBounds = united;
    applyCanvasRect(united, onlyGrow);
}

QRectF Canvas::ideaExtent(const CanvasIdeaNode *item) const
{
    const QPointF at = mapPoint(item->pos());
    const double w = std::max(double(item->width()), kMinIdeaExtent);
    const double h = std::max(double(item->height()), kMinIdeaExtent);
    return QRectF(at.x() - w / 2, at.y() - h / 2, w, h);
}

void Canvas::noteLocalMoved(const CanvasIdeaNode *item)
{
    if (m_gatheringMoved && item->node() && includedInRect(item, item->node()))
        m_movedBounds |= ideaExtent(item);
}

void Canvas::applyCanvasRect(const QRectF &content, bool onlyGrow)
{
    QRectF united = content;
    united.adjust(-kCanvasMargin, -kCanvasMargin, kCanvasMargin, kCanvasMargin);
    const QPointF middle = united.center();
    const QSizeF rounded = Document::roundSizeUpTo200(united.size());
    const double w = rounded.width();
    const double h = rounded.height();
    const QRectF candidate(middle.x() - w / 2, middle.y() - h / 2, w, h);

    if (onlyGrow && (rect().width() > candidate.width() || rect().height() > candidate.height()))
        return;
    setRect(candidate);
    if (m_grid)
        m_grid->handleRectChanged(QUuid(), layer(), candidate);
}

void Canvas::adjustSceneRect()
{
    if (g_sceneRectDepth > 0)
        return;
    DepthGuard guard(g_sceneRectDepth);
    QRectF target = rect();
    if (isThreeD()) {
        target = QRectF();
        for (double turn = -18000; turn < 18000; turn += 4500)
            target |= projectRect(rect(), tilt(), turn).boundingRect();
    }
    if (sameRect(sceneRect(), target))
        return;
    suspendUpdates();
    setSceneRect(target);
    resumeUpdates();
    // A title being typed stays in sight as the canvas grows around its new idea: when the
    // editor first asked, the view could not scroll past the old edge.
    QGraphicsItem *focused = focusItem();
    if (auto *edit = qobject_cast<CanvasTitleEdit *>(focused ? focused->toGraphicsObject() : nullptr))
        edit->ensureVisible(QRectF(), CanvasTitleEdit::ViewMargin, CanvasTitleEdit::ViewMargin);
}

void Canvas::handleCanvasIdeaNodeMovedTo(const QUuid &, int, const QPointF &, bool flag)
{
    if (flag)
        updateCanvasRect(false);
}

void Canvas::handleCanvasIdeaNodeLocalMovedTo(const QUuid &, int, const QPointF &, bool flag)
{
    if (flag)
        updateCanvasRect(true);
}

void Canvas::handleCanvasItemVisibilityChanged(const QUuid &, int, bool)
{
    updateCanvasRect(false);
}

} // namespace MMView
} // namespace Orvan
