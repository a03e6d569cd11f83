#include "mapview/canvas/CanvasLinkNode.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasDragPoint.h"
#include "mapview/canvas/CanvasLinkTitle.h"
#include "mapview/canvas/CanvasStateRoot.h"
#include "mapview/canvas/LinkPathGeometry.h"
#include "mapview/canvas/LinkTaper.h"
#include "widgets/controls/ColorAnimation.h"

#include <QGradient>
#include <QLineF>
#include <QPainter>
#include <QGraphicsScene>
#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;
using Document::LinkNode;

namespace {

double paintedLength(const QPointF &v)
{
    return std::sqrt(v.x() * v.x() + v.y() * v.y());
}

// The corners of an arrow head at t pointing away from f, on flat points; whole rounds the
// base corners toward zero. False when the two points coincide.
bool arrowCorners(const QPointF &t, const QPointF &f, int size, bool whole, QPointF &left, QPointF &notch,
                  QPointF &right)
{
    const double length = paintedLength(t - f);
    if (length == 0)
        return false;
    const QPointF o = (t - f) / length;
    const int half = size / 2;
    const QPointF base = t - o * size;
    const QPointF side(o.y(), -o.x());
    left = base + side * half;
    right = base - side * half;
    if (whole) {
        left = QPointF(std::trunc(left.x()), std::trunc(left.y()));
        right = QPointF(std::trunc(right.x()), std::trunc(right.y()));
    }
    notch = t - o * half;
    return true;
}

// Draws the head with the painter's pen made solid; a pen without a line takes the
// painter's brush, and the head is filled with the pen's brush.
void paintArrow(QPainter *painter, const QPointF &tip, const QPointF &left, const QPointF &notch,
                const QPointF &right, int style)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPen pen = painter->pen();
    if (pen.style() == Qt::NoPen)
        pen.setBrush(painter->brush());
    pen.setStyle(Qt::SolidLine);
    painter->setPen(pen);
    painter->setBrush(pen.brush());
    if (style == 1) {
        painter->drawLine(tip, left);
        painter->drawLine(tip, right);
    } else if (style == 2) {
        painter->drawPolygon(QPolygonF(QVector<QPointF>{tip, left, notch, right}));
    } else if (style == 3) {
        painter->drawPolygon(QPolygonF(QVector<QPointF>{tip, left, right}));
    }
    painter->restore();
}

} // namespace

void CanvasLinkNode::drawArrowHead(QPainter *painter, const QPointF &tip, const QPointF &from, int size,
                                   int style) const
{
    if (!painter)
        return;
    QPointF left;
    QPointF notch;
    QPointF right;
    if (!arrowCorners(mapPoint(tip), mapPoint(from), size, false, left, notch, right))
        return;
    paintArrow(painter, tip, projectPoint(left), projectPoint(notch), projectPoint(right), style);
}

void CanvasLinkNode::drawFlatArrowHead(QPainter *painter, const QPointF &tip, const QPointF &from, int size,
                                       int style)
{
    QPointF left;
    QPointF notch;
    QPointF right;
    if (painter && arrowCorners(tip, from, size, true, left, notch, right))
        paintArrow(painter, tip, left, notch, right, style);
}

QPolygonF CanvasLinkNode::graduatedSegmentQuad(double w0, double w1, const CanvasLinkNode *item, const QPointF &p0,
                                               const QPointF &p1, const QPointF &pPrev, const QPointF &pNext)
{
    const auto toMap = [item](const QPointF &p) { return item ? item->mapPoint(p) : p; };
    const auto toDisplay = [item](const QPointF &p) { return item ? item->projectPoint(p) : p; };
    const double lw = item ? item->lineWidth() : 1.0;
    const QPointF a = toMap(p0);
    const QPointF b = toMap(p1);
    // The corner directions halve the turn at each end, so neighbouring quads meet edge to edge.
    const QPointF b0 = LinkTaper::cornerOffset(toMap(pPrev), a, b, lw);
    const QPointF e0 = b0 * w0;
    const QPointF t0 = lw != 0 ? QPointF(-b0.y(), b0.x()) / lw : QPointF();
    const QPointF e1 = LinkTaper::cornerOffset(a, b, toMap(pNext), lw) * w1;
    return QPolygonF(QVector<QPointF>{toDisplay(a - e0 + t0), toDisplay(a + e0 + t0), toDisplay(b + e1),
                                      toDisplay(b - e1)});
}

void CanvasLinkNode::ensureTaper(bool raised)
{
    if (!m_taper.isEmpty() && raised == m_taperRaised)
        return;
    m_taperRaised = raised;
    m_taper.build(raised ? drawnPath() : m_path, m_widths, lineWidth(), root());
    // Ends without an arrow need no cut: the ideas lie above the link and cover it.
    m_taper.setCuts(m_fromEnd, m_toEnd);
}

void CanvasLinkNode::ensureTaperMeasured(bool raised)
{
    if (m_taper.isMeasured() && raised == m_taperRaised)
        return;
    m_taperRaised = raised;
    m_taper.measure(raised ? drawnPath() : m_path, m_widths, lineWidth(), root());
}

bool CanvasLinkNode::paintTaper(QPainter *painter)
{
    if (lineWidth() <= 0)
        return false;
    ensureTaper(isTitleEditVisible());
    painter->setPen(Qt::NoPen);
    painter->setBrush(linePen(lineWidth(), false).brush());
    if (const Canvas *shown = canvas())
        m_taper.fill(painter, shown->hiddenPixels());
    else
        m_taper.fill(painter);
    return true;
}

QRectF CanvasLinkNode::paintedExtent()
{
    catchUpTurn();
    // An arrow head's base corners; its far corners lie inside the idea.
    QPolygonF reach;
    for (const QPolygonF &region : {m_fromEnd, m_toEnd}) {
        for (int i = 0; i + 2 < region.size(); ++i)
            reach << region.at(i);
    }
    QRectF extent = reach.boundingRect();
    const int n = m_path.size();
    const double a = m_arrowSize;
    if (n >= 2 && !m_fromCrossed && (m_direction == 2 || m_direction == 3))
        extent |= QRectF(m_path.first() - QPointF(a, a), m_path.first() + QPointF(a, a));
    if (n >= 2 && !m_toCrossed && (m_direction == 1 || m_direction == 3))
        extent |= QRectF(m_path.last() - QPointF(a, a), m_path.last() + QPointF(a, a));
    // The squares of a selected link.
    if (isSelected() && m_handleSize > 0 && !m_isReference && m_lineStyle != 3) {
        const double q = int((m_handleSize + 0.5) * 0.5);
        for (int i = 0; i < m_displayPoints.count(); ++i) {
            const UIUtil::Vec2D p = m_displayPoints.point(i);
            extent |= QRectF(int(p.x - q), int(p.y - q), int(m_handleSize), int(m_handleSize));
        }
    }
    if (m_useGraduatedLineWidth && !(m_dottedReferenceLink && m_isReference) && lineWidth() > 0) {
        ensureTaperMeasured(isTitleEditVisible());
        extent |= m_taper.bounds();
    }
    return extent;
}

void CanvasLinkNode::paintUncrossedArrows(QPainter *painter)
{
    const int n = m_path.size();
    const bool atFrom = !m_fromCrossed && (m_direction == 2 || m_direction == 3);
    const bool atTo = !m_toCrossed && (m_direction == 1 || m_direction == 3);
    if (n < 2 || (!atFrom && !atTo))
        return;
    painter->setPen(linePen(1, false));
    if (atFrom)
        drawArrowHead(painter, m_path.at(0), m_path.at(1), m_arrowSize, m_arrowStyle);
    if (atTo)
        drawArrowHead(painter, m_path.at(n - 1), m_path.at(n - 2), m_arrowSize, m_arrowStyle);
}

bool CanvasLinkNode::paintListLink(QPainter *painter, bool dotted)
{
    LinkNode *link = m_link.data();
    if (m_isReference || !link || !LinkPath::isListLayout(m_subtreeLayout))
        return false;
    IdeaNode *lastChild = link->lastChildOfFromIdea();
    const bool last = lastChild && lastChild == link->toIdea();
    if (last && m_path.size() != 2)
        resetToStraightPoints();
    if (m_lineStyle == 3 || m_useGraduatedLineWidth || last || dotted)
        return false;
    // The stored points catch up with the list; the next geometry update draws them.
    CanvasIdeaNode *lastItem = lastChild && canvas() ? canvas()->canvasIdeaNodeFor(lastChild) : nullptr;
    const auto mapped = [this](const CanvasIdeaNode *item) {
        const QPointF p = mapPoint(item->pos());
        return UIUtil::Vec2D(p.x(), p.y());
    };
    // QPointF compares fuzzily.
    if (m_path.size() == 3 && m_from && m_to && m_path.at(1) == m_path.at(2)) {
        if (lastItem)
            m_points = LinkNode::listLayoutPath(mapped(m_from), mapped(m_to), mapped(lastItem));
    } else if (m_path.size() != 3) {
        m_lineStyle = 0;
        if (lastItem && m_from)
            m_points = LinkNode::listLayoutPath(mapped(m_from), mapped(lastItem), mapped(lastItem));
    }
    if (m_path.size() <= 2)
        return true;
    // Only the branch from the list's spine to the idea: the last link draws the spine.
    const QPen line = linePen(lineWidth(), false);
    painter->setPen(line);
    QPointF a = m_path.at(1);
    QPointF b = m_path.at(2);
    QPointF x;
    const bool fromArrow = m_direction == 2 || m_direction == 3;
    const bool toArrow = m_direction == 1 || m_direction == 3;
    if (m_from && m_from->outlineIntersection(b, a, x)) {
        if (fromArrow)
            drawArrowHead(painter, x, b, m_arrowSize, m_arrowStyle);
        if (!std::isnan(x.x()) && !std::isnan(x.y()))
            a = x;
    } else if (fromArrow) {
        drawArrowHead(painter, a, b, m_arrowSize, m_arrowStyle);
    }
    if (m_to && m_to->outlineIntersection(a, b, x)) {
        if (toArrow)
            drawArrowHead(painter, x, a, m_arrowSize, m_arrowStyle);
        if (!std::isnan(x.x()) && !std::isnan(x.y()))
            b = x;
    } else if (toArrow) {
        drawArrowHead(painter, b, a, m_arrowSize, m_arrowStyle);
    }
    painter->setBrush(Qt::NoBrush);
    painter->drawLine(a, b);
    return true;
}

// --- bounds, shape and painting of the line ---

QRectF CanvasLinkNode::boundingRect() const
{
    catchUpTurn();
    // A moved link's geometry is worked out when it is painted or hit: until then the index
    // and the scene take an area sure to hold it, so a drag or a turn costs by what shows.
    if ((m_drawnStale || m_bandStale) && !m_drawing && !m_preparingChange) {
        const QRectF sure = staleBounds();
        if (!sure.isNull())
            return sure;
    }
    ensureDrawn();
    return m_bounds;
}

double CanvasLinkNode::paintMargin() const
{
    const double band = LinkPath::outlineHalfWidth(lineWidth(), m_arrowSize, m_direction != 0);
    const double taper = lineWidth() * LinkPath::graduatedFactor(0);
    return std::max(band, taper) + m_handleSize + 2;
}

QPainterPath CanvasLinkNode::shape() const
{
    ensureDrawn();
    if (m_outline.isEmpty())
        return QPainterPath();
    // The band widened by the line on either side: a thin link is still easy to hit.
    QPainterPath path(m_outline.first());
    for (int i = 1; i < m_outline.size(); ++i)
        path.lineTo(m_outline.at(i));
    QPen pen;
    pen.setWidthF(2.0 * lineWidth());
    return shapeFromPath(path, pen);
}

QPainterPath CanvasLinkNode::shapeFromPath(const QPainterPath &path, const QPen &pen)
{
    if (path.isEmpty())
        return path;
    QPainterPathStroker stroker;
    stroker.setCapStyle(pen.capStyle());
    stroker.setWidth(pen.widthF() <= 0 ? 1e-8 : pen.widthF());
    stroker.setJoinStyle(pen.joinStyle());
    stroker.setMiterLimit(pen.miterLimit());
    QPainterPath shape = stroker.createStroke(path);
    shape.addPath(path);
    return shape;
}

void CanvasLinkNode::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    // A view far out shows the link's sketch; any other painting draws it in full.
    const double detail = canvas() ? canvas()->screenDetail(painter) : 0.0;
    if (detail > 0 && isSketched(detail)) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        // The sketch stands in the scene's coordinates.
        painter->translate(-pos());
        paintSketch(painter, detail);
        painter->restore();
        return;
    }
    ensureDrawn();
    if (m_path.size() < 2 || !isPaintable())
        return;
    readNodeIfChanged();
    ensureDrawn();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    clipSeenThroughEnds(painter);
    const bool dotted = m_dottedReferenceLink && m_isReference;
    if (!paintListLink(painter, dotted))
        paintLine(painter, option, dotted);
    // An exported or printed map shows no selection.
    const bool selected = isSelected() && !(root() && root()->isOutputMode());
    if (selected)
        paintSelection(painter, dotted);
    // A reference link shows its handles instead; an organic curve shows neither.
    if (selected && m_handleSize > 0 && !m_isReference && m_lineStyle != 3) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(m_selectionColor);
        const double q = int((m_handleSize + 0.5) * 0.5);
        // The handles at the ends lie under the ideas, unless the link was raised for its editor.
        const bool raised = isTitleEditVisible();
        for (int i = 0; i < m_displayPoints.count(); ++i) {
            if (raised && (i == 0 || i == m_displayPoints.count() - 1))
                continue;
            const UIUtil::Vec2D p = m_displayPoints.point(i);
            painter->drawRect(QRectF(int(p.x - q), int(p.y - q), int(m_handleSize), int(m_handleSize)));
        }
    }
    painter->restore();
}

void CanvasLinkNode::clipSeenThroughEnds(QPainter *painter) const
{
    // A line drawn from an idea's middle is hidden by the idea's fill; where that fill lets
    // what lies under it show (a pattern, no fill, a fade or pulse), the line ends at the
    // idea's outline instead of crossing its title.
    QPainterPath inside;
    for (const CanvasIdeaNode *end : {m_from.data(), m_to.data()}) {
        if (end && end->showsWhatLiesUnder())
            inside.addPolygon(end->outlinePolygon());
    }
    if (inside.isEmpty())
        return;
    QPainterPath kept;
    kept.addRect(boundingRect());
    painter->setClipPath(kept.subtracted(inside), Qt::IntersectClip);
}

void CanvasLinkNode::paintLine(QPainter *painter, const QStyleOptionGraphicsItem *option, bool dotted)
{
    if (!m_useGraduatedLineWidth || dotted || !paintTaper(painter))
        paintStrokedLine(painter, option, dotted);
    const QPen line = linePen(1, false);
    // Arrow heads: the part of an end region in front of the idea's outline.
    painter->setPen(line);
    for (int end = 0; end < 2; ++end) {
        const QPolygonF &region = end ? m_toEnd : m_fromEnd;
        const bool arrow = end ? (m_direction == 1 || m_direction == 3) : (m_direction == 2 || m_direction == 3);
        if (!arrow || region.size() < 4)
            continue;
        const QPointF tip = end ? m_toArrowTip : m_fromArrowTip;
        if (m_arrowStyle == 1) {
            painter->setBrush(Qt::NoBrush);
            painter->drawPolyline(QPolygonF(QVector<QPointF>{region.at(0), tip, region.at(2)}));
        } else if (m_arrowStyle == 2) {
            painter->setBrush(line.brush());
            painter->drawPolygon(QPolygonF(QVector<QPointF>{region.at(0), tip, region.at(2), region.at(1)}));
        } else {
            painter->setBrush(line.brush());
            painter->drawPolygon(QPolygonF(QVector<QPointF>{region.at(0), tip, region.at(1)}));
        }
    }
    paintUncrossedArrows(painter);
}

QPolygonF CanvasLinkNode::strokedLine()
{
    // The line stops short of its arrow heads. Ends without one need no cut: the ideas lie
    // above the link and cover it. Cut once for each drawn line.
    if (m_strokedStamp != m_drawnStamp || m_strokedRaised != isTitleEditVisible()) {
        const bool fromArrow = (m_direction == 2 || m_direction == 3) && m_fromEnd.size() > 3;
        const bool toArrow = (m_direction == 1 || m_direction == 3) && m_toEnd.size() > 3;
        m_stroked = LinkPath::outsideEnds(drawnPath(), fromArrow ? m_fromEnd : QPolygonF(),
                                          toArrow ? m_toEnd : QPolygonF());
        m_strokedStamp = m_drawnStamp;
        m_strokedRaised = isTitleEditVisible();
    }
    return m_stroked;
}

void CanvasLinkNode::paintStrokedLine(QPainter *painter, const QStyleOptionGraphicsItem *option, bool dotted)
{
    painter->setBrush(Qt::NoBrush);
    // Only what shows is stroked: a link may run far beyond a zoomed-in view, and a wide
    // smoothed line costs by its whole length.
    QRectF shown = option ? option->exposedRect : QRectF();
    if (painter->hasClipping())
        shown = shown.isEmpty() ? painter->clipBoundingRect() : (shown & painter->clipBoundingRect());
    if (dotted) {
        // A dotted line does not taper: its dots keep the line width along the whole link,
        // segment by segment, each drawn whole so that its dots stay where they were. Its
        // square caps make each dot twice as long as the space after it: with flat ones only a
        // third of the line shows, a lone dot in a narrow gap between two ideas.
        const QPolygonF path = strokedLine();
        painter->setPen(linePen(std::max(1.0, double(lineWidth())), true));
        for (int i = 0; i + 1 < path.size(); ++i)
            painter->drawLine(QLineF(path.at(i), path.at(i + 1)));
        return;
    }
    const double width = std::max(1.0, m_useGraduatedLineWidth ? double(lineWidth()) : m_widths.value(0, lineWidth()));
    // Each segment a line with square caps: the ends of neighbouring segments overlap across
    // the bends, and Qt draws wide lines with square or flat caps the fast way.
    painter->setPen(linePen(width, false));
    const QPolygonF path = strokedLine();
    const QRectF reach = shown.isEmpty() ? QRectF() : shown.adjusted(-width, -width, width, width);
    QVector<QLineF> &segments = m_strokedSegments;
    segments.clear();
    for (int i = 0; i + 1 < path.size(); ++i) {
        QLineF segment(path.at(i), path.at(i + 1));
        if (reach.isNull() || LinkPath::clipSegment(segment, reach))
            segments.append(segment);
    }
    if (!segments.isEmpty())
        painter->drawLines(segments.constData(), segments.size());
}

QPolygonF CanvasLinkNode::drawnPath() const
{
    // While the title is edited the link stands above its ideas: it is drawn only between
    // their outlines then, so it does not run across them.
    QPolygonF path = m_path;
    if (isTitleEditVisible() && path.size() >= 2) {
        path.first() = m_fromCrossing;
        path.last() = m_toCrossing;
    }
    return path;
}

bool CanvasLinkNode::mayShowIn(const QRectF &sceneArea) const
{
    catchUpTurn();
    // A link that reads its node's change as it paints, the handles and marks of a selected
    // link, a raised one, a list's spine worked out as it paints and a perspective that widens
    // the band are not looked into.
    if (hasUnreadNodeChange() || isSelected() || m_taperRaised || isTitleEditVisible()
        || (root() && root()->isThreeD()) || (!m_isReference && LinkPath::isListLayout(m_subtreeLayout)))
        return true;
    // A line moved and not yet worked out again: a straight one will join the two centres as
    // they stand now; any other is painted.
    QPolygonF stale;
    if (m_drawnStale) {
        if (m_displayPoints.count() > 2 || m_lineStyle == 1 || m_lineStyle == 3)
            return true;
        stale << m_fromCentre << m_toCentre;
    }
    const QPolygonF &line = m_drawnStale ? stale : m_path;
    if (line.size() < 2)
        return true;
    // The arrow heads lie along the line's ends, within the margin and their length.
    const double margin = paintMargin() + m_arrowSize;
    const QRectF area = sceneArea.translated(-pos()).adjusted(-margin, -margin, margin, margin);
    for (int i = 0; i + 1 < line.size(); ++i) {
        QLineF segment(line.at(i), line.at(i + 1));
        if (LinkPath::clipSegment(segment, area))
            return true;
    }
    return false;
}

bool CanvasLinkNode::isPaintable() const
{
    const LinkNode *link = m_link.data();
    if (!link || link->state() != Document::Node::StateLive || !m_from || !m_to || isCollapsed()
        || opacity() < 0.5)
        return false;
    const int layer = currentLayer();
    const Document::DrawableNode *from = m_from->node();
    const Document::DrawableNode *to = m_to->node();
    return link->isVisible(layer) && from && to && from->isVisible(layer) && to->isVisible(layer);
}

void CanvasLinkNode::handleEndRecoloured()
{
    if (m_linkLineColorAlgorithm != 0)
        repaintItem();
}

void CanvasLinkNode::handleEndShownChanged()
{
    repaintItem();
}

bool CanvasLinkNode::hasGradientLine() const
{
    return m_linkLineColorAlgorithm == 1 && m_from && m_to;
}

QPen CanvasLinkNode::linePen(double width, bool dotted) const
{
    QBrush brush(lineColor());
    if (m_from && m_to) {
        const QColor fromColour = m_from->ShapeDrawData::fillColor();
        const QColor toColour = m_to->ShapeDrawData::fillColor();
        if (hasGradientLine()) {
            QLinearGradient gradient(m_fromCrossing, m_toCrossing);
            gradient.setColorAt(0, fromColour);
            gradient.setColorAt(1, toColour);
            brush = QBrush(gradient);
        } else if (m_linkLineColorAlgorithm == 2) {
            brush = QBrush(fromColour);
        } else if (m_linkLineColorAlgorithm == 3) {
            brush = QBrush(toColour);
        }
    }
    return QPen(brush, width, dotted ? Qt::DotLine : Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QColor CanvasLinkNode::selectionLineColor(const QPen &line)
{
    const QColor k = line.brush().gradient() ? QColor(Qt::white) : line.color();
    return QColor(255 - k.red(), 255 - k.green(), 255 - k.blue());
}

void CanvasLinkNode::paintSelection(QPainter *painter, bool dotted)
{
    if (!isSelected())
        return;
    painter->setPen(QPen(QBrush(selectionLineColor(linePen(1, false))), lineWidth(), Qt::DotLine, Qt::SquareCap,
                         Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    if (!m_useGraduatedLineWidth || dotted) {
        painter->drawPolyline(drawnPath());
        return;
    }
    // A tapering link is marked along both its long sides, each one line so that its dots
    // run on evenly.
    ensureTaper(isTitleEditVisible());
    painter->drawPolyline(m_taper.leftSide());
    painter->drawPolyline(m_taper.rightSide());
}

} // namespace MMView
} // namespace Orvan
