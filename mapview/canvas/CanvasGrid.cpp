#include "mapview/canvas/CanvasGrid.h"

#include "document/model/CanvasNode.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QPen>

#include <cmath>

namespace Orvan {
namespace MMView {

namespace {
const int kGridAlways = 3;
const int kGridIn3DOnly = 2;
// A canvas narrower or lower than this gets a grid reaching the margin beyond each side.
const double kGridMinimumWidth = 800;
const double kGridMinimumHeight = 600;
const double kGridWidthMargin = 400;
const double kGridHeightMargin = 300;
const int kCentreMarkerSize = 5;
} // namespace

CanvasGridLine::CanvasGridLine(int ax1, int ay1, int ax2, int ay2)
    : QGraphicsLineItem(ax1, ay1, ax2, ay2)
    , x1(ax1)
    , x2(ax2)
    , y1(ay1)
    , y2(ay2)
    , px1(ax1)
    , px2(ax2)
    , py1(ay1)
    , py2(ay2)
{
    setFlag(QGraphicsItem::ItemIsSelectable, false);
    setZValue(CanvasGrid::Depth);
}

CanvasGridLine::~CanvasGridLine()
{
    // Hidden first, so that the scene repaints where the line stood.
    hide();
}

CanvasGrid::CanvasGrid(QGraphicsScene *canvas, CanvasStateRoot *state, Document::CanvasNode *canvasNode)
    : QObject(canvas)
    , CanvasState(state)
    , m_canvas(canvas)
{
    setCanvasNode(canvasNode);
}

CanvasGrid::~CanvasGrid()
{
    // A scene being torn down deletes its items itself.
    if (!m_canvas) {
        m_lines.clear();
        m_centreMarker = nullptr;
        return;
    }
    clearLines();
}

bool CanvasGrid::span(const QRectF &rect, int distance, CanvasGridSpan &out)
{
    if (distance < 1)
        return false;
    const int d = distance;
    const int width = int(rect.width() + 0.5);
    const int height = int(rect.height() + 0.5);
    // Whole distances covering the rectangle; the corner truncates toward zero.
    out.cols = width / d + (width % d > 0 ? 1 : 0);
    out.rows = height / d + (height % d > 0 ? 1 : 0);
    out.x0 = (int(rect.left()) / d) * d;
    out.y0 = (int(rect.top()) / d) * d;
    out.x1 = out.x0 + d * out.cols;
    out.y1 = out.y0 + d * out.rows;
    return true;
}

QRectF CanvasGrid::widened(const QRectF &rect)
{
    QRectF out = rect;
    if (out.width() < kGridMinimumWidth)
        out.adjust(-kGridWidthMargin, 0, kGridWidthMargin, 0);
    if (out.height() < kGridMinimumHeight)
        out.adjust(0, -kGridHeightMargin, 0, kGridHeightMargin);
    return out;
}

int CanvasGrid::currentLayer() const
{
    return root() ? root()->layer() : 0;
}

void CanvasGrid::setCanvasNode(Document::CanvasNode *canvasNode)
{
    if (m_canvasNode && m_canvasNode.data() != canvasNode)
        m_canvasNode->disconnect(this);
    m_canvasNode = canvasNode;
    if (!canvasNode)
        return;
    const auto unique = Qt::UniqueConnection;
    connect(canvasNode, &Document::CanvasNode::gridVisibilityChanged, this,
            &CanvasGrid::handleGridVisibilityChanged, unique);
    connect(canvasNode, &Document::CanvasNode::gridColorChanged, this, &CanvasGrid::handleGridColorChanged, unique);
    connect(canvasNode, &Document::CanvasNode::gridLineDistanceChanged, this,
            &CanvasGrid::handleGridLineDistanceChanged, unique);
    connect(canvasNode, &Document::CanvasNode::gridLineWidthChanged, this,
            &CanvasGrid::handleGridLineWidthChanged, unique);
    connect(canvasNode, &Document::CanvasNode::rectChanged, this, &CanvasGrid::handleRectChanged, unique);
    const int layer = currentLayer();
    m_visibility = canvasNode->gridVisibility(layer);
    m_lineDistance = canvasNode->gridLineDistance(layer);
    m_lineWidth = canvasNode->gridLineWidth(layer);
    m_lineColor = canvasNode->gridColor(layer);
    // The stored rectangle as it is: only later changes widen it.
    m_rect = canvasNode->rect(layer);
    rebuild();
}

Document::CanvasNode *CanvasGrid::canvasNode() const
{
    return m_canvasNode.data();
}

void CanvasGrid::clearLines()
{
    for (CanvasGridLine *line : qAsConst(m_lines))
        delete line;
    m_lines.clear();
    delete m_centreMarker;
    m_centreMarker = nullptr;
}

bool CanvasGrid::isShown() const
{
    if (m_visibility == kGridAlways)
        return true;
    return m_visibility == kGridIn3DOnly && ((root() && root()->isThreeD()) || m_animating3D);
}

bool CanvasGrid::owns(const QGraphicsItem *item) const
{
    if (!item)
        return false;
    if (item == m_centreMarker)
        return true;
    return item->type() == CanvasGridLine::Type
           && m_lines.contains(static_cast<CanvasGridLine *>(const_cast<QGraphicsItem *>(item)));
}

void CanvasGrid::rebuild()
{
    clearLines();
    CanvasGridSpan s;
    if (!m_canvas || !span(m_rect, m_lineDistance, s))
        return;
    // Lines are made once the grid shows: a large map's canvas spans thousands of them, and
    // each is an item that the scene pays for at every later change, shown or not.
    const bool shown = isShown();
    if (shown) {
        const int d = m_lineDistance;
        m_lines.reserve(s.rows + s.cols + 2);
        for (int y = s.y0; y <= s.y1; y += d)
            m_lines.append(new CanvasGridLine(s.x0, y, s.x1, y));
        for (int x = s.x0; x <= s.x1; x += d)
            m_lines.append(new CanvasGridLine(x, s.y0, x, s.y1));
        const QPen pen(m_lineColor, m_lineWidth, Qt::DotLine);
        for (CanvasGridLine *line : qAsConst(m_lines)) {
            placeLine(line, pen, shown);
            m_canvas->addItem(line);
        }
    }
    stateChanged(0xffff);
}

void CanvasGrid::placeLine(CanvasGridLine *line, const QPen &pen, bool shown) const
{
    if (!line->valid)
        return;
    const QPointF a = root() ? root()->project(QPointF(line->x1, line->y1)) : QPointF(line->x1, line->y1);
    const QPointF b = root() ? root()->project(QPointF(line->x2, line->y2)) : QPointF(line->x2, line->y2);
    line->px1 = int(a.x());
    line->py1 = int(a.y());
    line->px2 = int(b.x());
    line->py2 = int(b.y());
    // A hidden line in the scene is moved once the grid shows: the scene would measure it
    // with its pen and repaint where it stands at every turn of the view.
    if (shown || !line->scene()) {
        line->setPen(pen);
        line->setLine(line->px1, line->py1, line->px2, line->py2);
    }
    line->setVisible(shown);
}

void CanvasGrid::stateChanged(int flags)
{
    if (!(flags & (CanvasStateRoot::TiltChanged | CanvasStateRoot::RotationChanged)) || !m_canvas)
        return;
    // Turned into 3-D: a grid shown there only is made now, and its making places it. A
    // grid without lines (no distance) still shows its centre below.
    if (m_lines.isEmpty() && isShown()) {
        rebuild();
        if (!m_lines.isEmpty())
            return;
    }
    const QPen pen(m_lineColor, m_lineWidth, Qt::DotLine);
    const bool shown = isShown();
    for (CanvasGridLine *line : qAsConst(m_lines))
        placeLine(line, pen, shown);
    const UIUtil::Vec2D centre = root() ? root()->center() : UIUtil::Vec2D(0, 0);
    if (!m_centreMarker) {
        m_centreMarker = new QGraphicsEllipseItem(centre.x, centre.y, kCentreMarkerSize, kCentreMarkerSize);
        m_centreMarker->setPen(QPen(m_lineColor));
        m_centreMarker->setBrush(Qt::NoBrush);
        m_centreMarker->setZValue(Depth);
        m_centreMarker->setFlag(QGraphicsItem::ItemIsSelectable, false);
        m_canvas->addItem(m_centreMarker);
    }
    const double cosTilt = root() ? root()->cosTilt() : 1.0;
    m_centreMarker->setRect(centre.x, centre.y, kCentreMarkerSize, int(kCentreMarkerSize * cosTilt));
    m_centreMarker->setVisible(root() && root()->isThreeD());
}

void CanvasGrid::applyShown()
{
    const bool shown = isShown();
    if (shown && m_lines.isEmpty())
        rebuild();
    const QPen pen(m_lineColor, m_lineWidth, Qt::DotLine);
    for (CanvasGridLine *line : qAsConst(m_lines)) {
        if (line->valid)
            placeLine(line, pen, shown);
        else
            line->setVisible(shown);
    }
    if (m_centreMarker)
        m_centreMarker->setVisible(shown);
}

void CanvasGrid::applyPen()
{
    if (!m_canvas)
        return;
    for (CanvasGridLine *line : qAsConst(m_lines)) {
        QPen pen = line->pen();
        pen.setColor(m_lineColor);
        pen.setWidth(m_lineWidth);
        line->setPen(pen);
    }
    if (m_centreMarker) {
        QPen pen = m_centreMarker->pen();
        pen.setColor(m_lineColor);
        pen.setWidth(m_lineWidth);
        m_centreMarker->setPen(pen);
    }
}

void CanvasGrid::setLineColor(const QColor &colour)
{
    handleGridColorChanged(QUuid(), currentLayer(), colour);
}

void CanvasGrid::set3DAnimation(bool running)
{
    m_animating3D = running;
    // The fade ends on the colour the document holds.
    if (!running && m_canvasNode)
        handleGridColorChanged(QUuid(), currentLayer(), m_canvasNode->gridColor(currentLayer()));
    applyShown();
}

void CanvasGrid::handleGridVisibilityChanged(const QUuid &, int layer, int visibility)
{
    if (layer != currentLayer())
        return;
    const bool changed = visibility != m_visibility;
    m_visibility = visibility;
    applyShown();
    if (changed)
        stateChanged(0xffff);
}

void CanvasGrid::handleGridColorChanged(const QUuid &, int layer, const QColor &colour)
{
    if (layer != currentLayer())
        return;
    m_lineColor = colour;
    applyPen();
}

void CanvasGrid::handleGridLineDistanceChanged(const QUuid &, int layer, int distance)
{
    if (layer != currentLayer())
        return;
    m_lineDistance = distance;
    rebuild();
}

void CanvasGrid::handleGridLineWidthChanged(const QUuid &, int layer, int width)
{
    if (layer != currentLayer())
        return;
    m_lineWidth = width;
    applyPen();
}

void CanvasGrid::handleRectChanged(const QUuid &, int layer, const QRectF &rect)
{
    if (layer != currentLayer())
        return;
    // The canvas tells its rectangle at every step of a drag, mostly unchanged: the lines
    // are made again only when it changed. A grid that does not show has none to make, and
    // making its centre mark again would have the scene repaint the whole map.
    const QRectF wide = widened(rect);
    if (wide == m_rect && (!m_lines.isEmpty() || !isShown()))
        return;
    m_rect = wide;
    rebuild();
}

} // namespace MMView
} // namespace Orvan
