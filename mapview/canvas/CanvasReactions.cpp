/*
 * Applies changes of zoom, 3-D view, rubber band, rectangle and grid to the map, and answers some
 * questions about its ideas. The setters that override CanvasStateRoot add an animation or the
 * document's side and leave storing the value to the base class. Zoom and tilt are animated, and a
 * zoom step goes straight to the base setter, since Canvas::setZoom() would begin a new run. Grid
 * settings live in the canvas node, one set for each layer, and its signals bring snapping and
 * line distance back to the scene. ensureGrid() sets up both the grid and those connections.
 */
#include "mapview/canvas/Canvas.h"

#include "document/model/CanvasNode.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/DrawableNode.h"
#include "document/model/LayeredNode.h"
#include "document/styles/PresentationStyle.h"
#include "framework/app/AppEnv.h"
#include "mapview/canvas/CanvasGrid.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasItem.h"
#include "mapview/canvas/ThreeDTransitionAnimation.h"
#include "widgets/controls/VariantAnimation.h"

#include <QGraphicsView>
#include <QVector2D>

#include <cmath>

namespace Orvan {
namespace MMView {

namespace {
// The idea kinds' type mask.
const int kIdeaTypeMask = 0x309;
// Replaces only a zoom of 0 or below; a small positive zoom such as 0.05 is kept as asked.
const double kMinimumZoom = 0.1;
// Without the program's options (a canvas on its own) the zoom stops here.
const double kMaximumZoom = 2.0;

// The largest zoom the program's options allow, so that zooming in reaches what the options
// page offers.
double largestZoom()
{
    const OrvanBase::AppEnv *environment = OrvanBase::AppEnv::existingInstance();
    // A missing environment counts as 0, and a limit of 0 or less falls back to kMaximumZoom.
    const double most = environment ? environment->maxZoomFactor() : 0;
    return most > 0 ? most : kMaximumZoom;
}
} // namespace

// --- zoom ---

UIUtil::VariantAnimation *Canvas::zoomAnimation()
{
    if (!m_zoomAnimation) {
        m_zoomAnimation = new UIUtil::VariantAnimation(this);
        m_zoomAnimation->setDuration(m_zoomAnimationDuration);
        const auto unique = Qt::UniqueConnection;
        connect(m_zoomAnimation, &QVariantAnimation::valueChanged, this, &Canvas::handleZoomAnimationChanged,
                unique);
        connect(m_zoomAnimation, &UIUtil::VariantAnimation::started, this, &Canvas::handleZoomAnimationStarted,
                unique);
        connect(m_zoomAnimation, &QAbstractAnimation::finished, this, &Canvas::handleZoomAnimationFinished,
                unique);
        // Qt emits finished only when a run reaches its end, so stopped leads to the same handler
        // to cover a run that is cut short.
        connect(m_zoomAnimation, &UIUtil::VariantAnimation::stopped, this,
                &Canvas::handleZoomAnimationFinished, unique);
    }
    return m_zoomAnimation;
}

void Canvas::setZoomAnimationDuration(int milliseconds)
{
    // A negative duration becomes 0, which makes setZoom() jump to the target without an
    // animation.
    m_zoomAnimationDuration = std::max(0, milliseconds);
    if (m_zoomAnimation)
        m_zoomAnimation->setDuration(m_zoomAnimationDuration);
}

int Canvas::zoomAnimationDuration() const
{
    return m_zoomAnimationDuration;
}

bool Canvas::isUndoReplaying() const
{
    const Document::DocumentUndoStack *stack = m_canvasNode ? m_canvasNode->undoStack() : nullptr;
    return stack && (stack->undoDepth() > 0 || stack->redoDepth() > 0);
}

// With no limit from the options, a zoom of 5 becomes 2.0 and a zoom of -1 becomes 0.1; 1.5 stays
// as it is.
void Canvas::setZoom(double zoom)
{
    // At zoom 0 or below the map would vanish; above the largest zoom it gains nothing.
    const double target = zoom <= 0 ? kMinimumZoom : std::min(zoom, largestZoom());
    // Steps replayed by undo or redo must land where they were, not somewhere on the way.
    if (isUndoReplaying() || m_zoomAnimationDuration == 0) {
        // A run still under way would overwrite the target at its next step, so it is stopped
        // before the value is set.
        if (m_zoomAnimation)
            m_zoomAnimation->stop();
        CanvasStateRoot::setZoom(target);
        return;
    }
    UIUtil::VariantAnimation *animation = zoomAnimation();
    animation->stop();
    // The start is the zoom the view has at this moment, so a new target given halfway through a
    // run continues from there without a jump.
    animation->setStartValue(CanvasStateRoot::zoom());
    animation->setEndValue(target);
    animation->start();
}

void Canvas::handleZoomAnimationChanged(const QVariant &value)
{
    suspendUpdates();
    CanvasStateRoot::setZoom(value.toDouble());
    // A zoom step moves the view alone, and the view repaints itself: the scene repainted
    // whole would have a crowded view paint every item at each frame of the animation.
    resumeUpdates(false);
}

void Canvas::handleZoomAnimationStarted()
{
    switchCanvasViewAnchorToCenter();
}

void Canvas::handleZoomAnimationFinished()
{
    switchCanvasViewAnchorToMouse();
    adjustSceneRectAfterAnimation();
}

// --- 3-D ---

void Canvas::setThreeD(bool on)
{
    // Without this check a repeated call would restart the animation from its first frame.
    if (on == isThreeD())
        return;
    const int flatTilt = defaultThreeDTilt();
    if (on) {
        // The centre is projected while the view still has its old state, before the 3-D flag is
        // switched. Without a canvas node the point (0, 0) is used.
        const QVector2D c = m_canvasNode ? m_canvasNode->rotationCenter(layer()) : QVector2D();
        setRotationCenterAt(project(QPointF(c.x(), c.y())));
    }
    CanvasStateRoot::setThreeD(on);

    m_threeDAnimation->stop();
    if (on) {
        QRectF tilted;
        // Turns are in hundredths of a degree: eight steps from -180 to 135 degrees, 45 apart,
        // with 180 left out because it equals -180. The united bounds give the room the tilted map
        // takes at these turns.
        for (double turn = -18000; turn < 18000; turn += 4500)
            tilted |= projectRect(rect(), flatTilt, turn).boundingRect();
        m_threeDAnimation->setSceneRects(sceneRect(), tilted);
        m_threeDAnimation->setTiltRotationRange(0, flatTilt, 0, 0);
        m_threeDAnimation->setStartValue(0.0);
        m_threeDAnimation->setEndValue(1.0);
    } else {
        // Back from where the map stands now to the flat picture.
        m_threeDAnimation->setSceneRects(rect(), sceneRect());
        m_threeDAnimation->setTiltRotationRange(0, int(tilt()), 0, int(rotation()));
        // In both directions the flat state comes first in the rectangles and ranges, so leaving
        // 3-D uses the same order and runs the value backwards from 1 to 0.
        m_threeDAnimation->setStartValue(1.0);
        m_threeDAnimation->setEndValue(0.0);
    }
    // A grid drawn in the canvas's own colour cannot be seen, so this colour serves as the hidden
    // end of a fade, and as both ends when the grid is not shown.
    const QColor canvas = canvasColor();
    const QColor gridColour = m_canvasNode ? m_canvasNode->gridColor(layer()) : canvas;
    switch (gridVisibility()) {
    case Global::Enums::GridVisibilityVisibleIn2D:
        // The grid fades in as the map tilts and out as it flattens.
        m_threeDAnimation->setGridColors(canvas, gridColour);
        break;
    case Global::Enums::GridVisibilityVisibleAlways:
        m_threeDAnimation->setGridColors(gridColour, gridColour);
        break;
    default:
        m_threeDAnimation->setGridColors(canvas, canvas);
        break;
    }
    m_threeDAnimation->start();
}

// --- rubber band and rectangle ---

void Canvas::setRubberBandSelecting(bool on)
{
    CanvasStateRoot::setRubberBandSelecting(on);
    // Only the end of a rubber band reaches the document: the items the scene holds selected are
    // turned into node ids and passed on in one call, even when the list is empty.
    if (on || !m_documentNode)
        return;
    QList<QUuid> ids;
    for (QGraphicsItem *item : selectedItems()) {
        // Selected graphics items that are not canvas items have no node id and are left out.
        if (auto *canvasItem = dynamic_cast<CanvasItem *>(item))
            ids.append(canvasItem->nodeId());
    }
    m_documentNode->selectNodes(ids, false);
}

void Canvas::setRect(const QRectF &rect)
{
    CanvasStateRoot::setRect(rect);
    // The distance is twice the side of a square with the same area: a 400 by 100 rectangle gives
    // 2 * sqrt(40000) = 400. An empty rectangle gives 0, which project() takes as no perspective.
    setPerspectiveDistance(2 * std::sqrt(rect.width() * rect.height()));
}

// --- grid ---

void Canvas::ensureGrid()
{
    // An existing grid is kept and pointed at the present canvas node. The connections are unique,
    // so calling this again for the same node does not make the handlers run twice.
    if (!m_grid)
        m_grid = new CanvasGrid(this, this, m_canvasNode.data());
    else
        m_grid->setCanvasNode(m_canvasNode.data());
    followCanvasGrid();
}

void Canvas::followCanvasGrid()
{
    if (!m_canvasNode)
        return;
    const auto unique = Qt::UniqueConnection;
    connect(m_canvasNode.data(), &Document::CanvasNode::snapToGridChanged, this,
            &Canvas::handleCanvasSnapToGridChanged, unique);
    connect(m_canvasNode.data(), &Document::CanvasNode::gridLineDistanceChanged, this,
            &Canvas::handleCanvasGridLineDistanceChanged, unique);
    // The base setter only takes over the node's value; the setter of this class would write it
    // back to the node.
    CanvasStateRoot::setGridLineDistance(m_canvasNode->gridLineDistance(layer()));
}

CanvasGrid *Canvas::grid() const
{
    return m_grid.data();
}

int Canvas::gridVisibility() const
{
    return m_canvasNode ? m_canvasNode->gridVisibility(layer()) : int(Global::Enums::GridVisibilityNotVisible);
}

void Canvas::setGridLineDistance(int distance)
{
    if (!m_grid || !m_canvasNode)
        return;
    m_canvasNode->setGridLineDistance(layer(), distance);
    CanvasStateRoot::setGridLineDistance(distance);
}

void Canvas::handleCanvasSnapToGridChanged(const QUuid &, int onLayer, bool on)
{
    if (onLayer == layer())
        setSnapToGrid(on);
}

void Canvas::handleCanvasGridLineDistanceChanged(const QUuid &, int onLayer, int distance)
{
    // Changes on other layers are ignored, because the scene holds the distance of the shown layer
    // only.
    if (onLayer == layer())
        setGridLineDistance(distance);
}

void Canvas::setGridVisibilityNone()
{
    setGridVisibility(Global::Enums::GridVisibilityNotVisible);
}

void Canvas::setGridVisibilityIn3DOnly()
{
    setGridVisibility(Global::Enums::GridVisibilityVisibleIn2D);
}

void Canvas::setGridVisibilityAlways()
{
    setGridVisibility(Global::Enums::GridVisibilityVisibleAlways);
}

void Canvas::setGridVisibility(Global::Enums::GridVisibility visibility)
{
    if (m_canvasNode)
        m_canvasNode->setGridVisibility(layer(), visibility);
}

void Canvas::setGridColor(const QColor &colour)
{
    if (m_grid && m_canvasNode)
        m_canvasNode->setGridColor(layer(), colour);
}

void Canvas::setGridLineWidth(int width)
{
    if (m_grid && m_canvasNode)
        m_canvasNode->setGridLineWidth(layer(), width);
}

void Canvas::toggleSnapToGrid()
{
    // Only the node's setting is flipped here; the scene's own flag follows through
    // handleCanvasSnapToGridChanged().
    if (m_canvasNode)
        m_canvasNode->setSnapToGrid(layer(), !m_canvasNode->snapToGrid(layer()));
}

// --- ideas, presentation and the image map ---

bool Canvas::hasIdeas() const
{
    return m_documentNode && m_documentNode->countOfType(kIdeaTypeMask) > 0;
}

// True means that a style was given, even if there was no idea to colour. The values are set on
// the items that exist now, so items added later do not get them from this call.
bool Canvas::applyPresentationHighlight(Document::PresentationStyle *style)
{
    if (!style)
        return false;
    for (CanvasIdeaNode *item : canvasIdeaNodes()) {
        item->setPresentationHighlightCurrentIdeaColor(style->presentationHighlightCurrentIdeaColor());
        item->setPresentationHighlightCurrentIdeaLineWidth(style->presentationHighlightCurrentIdeaLineWidth());
    }
    return true;
}

QString Canvas::imageMap(double scale) const
{
    QString map = QStringLiteral("<map name=\"main\">\n");
    const QPointF origin = sceneRect().topLeft();
    // The coordinates are whole pixels of the picture, printed the way a double is.
    const auto whole = [scale](double value) { return double(int(value * scale)); };
    for (const QPointer<CanvasIdeaNode> &entry : m_ideaItems) {
        const CanvasIdeaNode *item = entry.data();
        const Document::Node *idea = item ? item->node() : nullptr;
        if (!idea || !idea->isLive())
            continue;
        const QSizeF size = item->size();
        // An item's position is its centre, so half its size is taken off to reach the corner. At
        // position (150, 80) from the origin, with size 100 by 40 and scale 0.5, the printed
        // coordinates are 50,30,100,50.
        const QRectF area(item->pos() - origin - QPointF(size.width() / 2, size.height() / 2), size);
        // Each arg() fills the lowest marker left, so the four numbers must follow in this order,
        // and the last call fills markers 5 and 6 together.
        map += QStringLiteral("<area shape=\"rect\" coords=\"%1,%2,%3,%4\" href=\"#%5\" target=\"%6\">\n")
                   .arg(whole(area.left()))
                   .arg(whole(area.top()))
                   .arg(whole(area.right()))
                   .arg(whole(area.bottom()))
                   .arg(idea->id().toString(), QStringLiteral("textFrame"));
    }
    map += QStringLiteral("</map>\n");
    return map;
}

} // namespace MMView
} // namespace Orvan
