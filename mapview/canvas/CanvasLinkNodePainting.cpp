#include "mapview/canvas/CanvasLinkNode.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasStateRoot.h"
#include "mapview/canvas/LinkPathGeometry.h"
#include "mapview/canvas/LinkTaper.h"
#include "widgets/controls/ColorAnimation.h"

#include <QGradient>
#include <QLineF>
#include <QPainter>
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
    ensureTaperMeasured(isTitleEditVisible());
    const double scale = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    if (m_taper.widest() * scale < 1.0) {
        // Less than a pixel across, the band shows as a line as faint as it is thin: hairlines
        // drawn the fast way, a colour gradient as two halves in its colours there, and left
        // uncut, since the arrow heads cover what would be cut. A whole map in view shows
        // thousands of them.
        const QPen pen = linePen(0, false);
        const double coverage = std::min(1.0, m_taper.meanWidth() * scale);
        const auto faint = [coverage](QColor colour) {
            colour.setAlphaF(colour.alphaF() * coverage);
            return QPen(colour, 0);
        };
        painter->setBrush(Qt::NoBrush);
        const QGradient *gradient = pen.brush().gradient();
        if (!gradient || gradient->stops().size() < 2) {
            painter->setPen(faint(pen.color()));
            painter->drawPolyline(drawnPath());
            return true;
        }
        const QGradientStops stops = gradient->stops();
        const auto colourAt = [&stops](double t) {
            return UIUtil::interpolateColor(stops.first().second, stops.last().second, t, QColor::Rgb);
        };
        QPolygonF first;
        QPolygonF second;
        LinkPath::splitAtHalfLength(drawnPath(), first, second);
        painter->setPen(faint(colourAt(0.25)));
        painter->drawPolyline(first);
        painter->setPen(faint(colourAt(0.75)));
        painter->drawPolyline(second);
        return true;
    }
    ensureTaper(isTitleEditVisible());
    painter->setPen(Qt::NoPen);
    painter->setBrush(linePen(lineWidth(), false).brush());
    m_taper.fill(painter);
    return true;
}

QRectF CanvasLinkNode::paintedExtent()
{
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
    if (m_isReference || !link || !isListLayout(m_subtreeLayout))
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

} // namespace MMView
} // namespace Orvan
