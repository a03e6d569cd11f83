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
        // Hiding and showing again is seen only by a link that is selected, grabbing the mouse
        // or showing handles; for any other it is a repaint, which new ends cause. A hidden
        // link (folded away, on a hidden branch) stays hidden.
        const bool bounce = item->isVisible()
                            && (item->isSelected() || mouseGrabberItem() == item || !item->childItems().isEmpty());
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
    m_edgeItems.clear();
    m_edgesPending = false;
    m_remeasurePending = false;
    m_shownItems.clear();
    for (const QPointer<CanvasIdeaNode> &entry : qAsConst(m_ideaItems)) {
        const CanvasIdeaNode *item = entry.data();
        const Document::DrawableNode *node = item ? item->node() : nullptr;
        if (node && includedInRect(item, node))
            m_edgeItems.add(item, ideaExtent(item));
    }
    for (const QPointer<CanvasLinkNode> &entry : qAsConst(m_linkItems)) {
        const CanvasLinkNode *item = entry.data();
        const Document::DrawableNode *node = item ? item->node() : nullptr;
        if (node && includedInRect(item, node))
            m_edgeItems.add(item, linkExtent(item));
    }
    m_contentBounds = m_edgeItems.bounds();
    applyCanvasRect(m_contentBounds, onlyGrow);
}

QRectF Canvas::linkExtent(const CanvasLinkNode *item)
{
    QRectF extent;
    const UIUtil::Vec2DList &points = item->displayPoints();
    for (int i = 0; i < points.count(); ++i)
        extent |= QRectF(points.point(i).x - 1, points.point(i).y - 1, 2, 2);
    return extent;
}

QRectF Canvas::extentOf(const CanvasItem *item) const
{
    // Only items still on the map are read: the edges may name one taken off it meanwhile.
    if (!m_itemIndex.contains(const_cast<CanvasItem *>(item)))
        return QRectF();
    const Document::DrawableNode *node = item->node();
    if (!node || !includedInRect(item, node))
        return QRectF();
    if (item->isIdeaItem())
        return ideaExtent(static_cast<const CanvasIdeaNode *>(item));
    if (item->isLinkItem())
        return linkExtent(static_cast<const CanvasLinkNode *>(item));
    return QRectF();
}

void Canvas::noteItemShown(CanvasItem *item)
{
    if (isProjectedView())
        return;
    if (!m_populated || m_remeasurePending || (!item->isIdeaItem() && !item->isLinkItem()))
        return;
    if (!m_edgeItems.isKnown()) {
        followEdgesLater(true);
        return;
    }
    // Measured once the step is through: in the middle of a change, an idea's size may not
    // yet follow its new shape.
    m_shownItems.append(item);
    followEdgesLater(false);
}

void Canvas::noteItemLeft(CanvasItem *item)
{
    if (isProjectedView())
        return;
    if (!m_populated || m_remeasurePending || (!item->isIdeaItem() && !item->isLinkItem()))
        return;
    if (!m_edgeItems.isKnown())
        followEdgesLater(true);
    else if (m_edgeItems.remove(item))
        followEdgesLater(false);
}

void Canvas::noteFadeEnded()
{
    emit itemFadeEnded();
}

bool Canvas::isItemFading() const
{
    const auto fading = [](const auto &item) { return item && item->isFading(); };
    return std::any_of(m_ideaItems.cbegin(), m_ideaItems.cend(), fading)
           || std::any_of(m_linkItems.cbegin(), m_linkItems.cend(), fading);
}

bool Canvas::isProjectedView() const
{
    // A turned or tilted view measures its items as it shows them: the canvas waits for the
    // next measure of the whole map.
    return isThreeD() || rotation() != 0 || tilt() != 0;
}

void Canvas::followEdgesLater(bool measure)
{
    m_remeasurePending |= measure;
    if (m_edgesPending)
        return;
    m_edgesPending = true;
    // A deletion takes its items away one by one, a fold hides them one by one: the canvas
    // follows once, when the step is through.
    QMetaObject::invokeMethod(this, [this] { followEdges(); }, Qt::QueuedConnection);
}

void Canvas::followEdges()
{
    if (!m_edgesPending)
        return;
    m_edgesPending = false;
    const QVector<QPointer<CanvasItem>> shown = std::move(m_shownItems);
    m_shownItems.clear();
    if (!m_remeasurePending) {
        for (const QPointer<CanvasItem> &item : shown) {
            const QRectF extent = item ? extentOf(item.data()) : QRectF();
            // Shown, then taken away or hidden again before the step was through: null.
            if (!extent.isNull())
                m_edgeItems.add(item.data(), extent);
        }
        if (m_edgeItems.settle([this](const CanvasItem *item) { return extentOf(item); })) {
            if (m_edgeItems.bounds() != m_contentBounds) {
                m_contentBounds = m_edgeItems.bounds();
                applyCanvasRect(m_contentBounds, false);
            }
            return;
        }
    }
    updateCanvasRect(false);
}

QRectF Canvas::ideaExtent(const CanvasIdeaNode *item) const
{
    const QPointF at = mapPoint(item->pos());
    const double w = std::max(double(item->width()), kMinIdeaExtent);
    const double h = std::max(double(item->height()), kMinIdeaExtent);
    return QRectF(at.x() - w / 2, at.y() - h / 2, w, h);
}

void Canvas::turnItemIndex(int flags)
{
    // Every item moves: the edges are known again at the next full measure.
    m_edgeItems.forget();
    m_turningFlat = false;
    if (tilt() != 0) {
        m_itemIndex.turnTo(nullptr, false);
        return;
    }
    const CanvasItemIndex::Turn turn{cosRotation(), sinRotation(), QPointF(center().x, center().y), offset()};
    // A turn tells of the tilt as well, unchanged.
    const bool onlyTurned = previousTilt() == 0 && !(flags & (LayerChanged | ItemScaleChanged));
    m_turningFlat = onlyTurned && !(flags & ZoomChanged);
    m_itemIndex.turnTo(&turn, onlyTurned);
}

namespace {
// The farthest corner of an area from a point.
double reachFrom(const QPointF &point, const QRectF &area)
{
    const double x = std::max(std::abs(area.left() - point.x()), std::abs(area.right() - point.x()));
    const double y = std::max(std::abs(area.top() - point.y()), std::abs(area.bottom() - point.y()));
    return std::sqrt(x * x + y * y);
}

// How far an area reaches past the box of a course's points on any side; without points, half
// its narrower side.
double marginAround(const UIUtil::Vec2DList &course, const QRectF &area)
{
    if (course.count() == 0)
        return std::min(area.width(), area.height()) / 2;
    const QRectF box = course.boundingRectF();
    return std::max({0.0, box.left() - area.left(), area.right() - box.right(), box.top() - area.top(),
                     area.bottom() - box.bottom()});
}
} // namespace

bool Canvas::turnReach(const CanvasItemIndex &index, const QGraphicsItem *item, const QRectF &area,
                       CanvasItemIndex::Reach &reach)
{
    // An idea stands upright about the point the turn moves it to.
    if (item->type() == CanvasIdeaNode::Type) {
        reach.upright = true;
        reach.anchor = item->pos();
        reach.slack = 0;
        return true;
    }
    if (item->type() != CanvasLinkNode::Type)
        return false;
    // A link's course turns with the map, but it ends on its ideas' upright outlines, bends by
    // them, and its title stands upright by its course: each may stray from the turn by a few
    // times its size. The line's margin, as far as the area reaches past its course, is drawn
    // around the course whichever way it turns.
    const auto *link = static_cast<const CanvasLinkNode *>(item);
    double slack = marginAround(link->displayPoints(), area) + 2;
    for (const CanvasIdeaNode *end : {link->fromItem(), link->toItem()}) {
        if (end)
            slack += 5 * reachFrom(end->pos(), index.measuredAreaOf(end));
    }
    if (const QGraphicsItem *title = link->titleItem()) {
        const QRectF shown = title->sceneBoundingRect();
        slack += 2 * std::hypot(shown.width(), shown.height());
    }
    reach.upright = false;
    reach.slack = slack;
    return true;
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
