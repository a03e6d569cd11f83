// The link as a view far out shows it: a line thinner than a pixel drawn straight from what
// was worked out once for its shape, heads shorter than a pixel left out.

#include "mapview/canvas/CanvasLinkNode.h"

#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasStateRoot.h"
#include "mapview/canvas/LinkPathGeometry.h"
#include "widgets/controls/ColorAnimation.h"

#include <QGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace MMView {

namespace {

int sketchStyle(int algorithm, bool tapering, int arrowStyle, int direction)
{
    return algorithm | (tapering ? 8 : 0) | ((arrowStyle & 0xff) << 4) | ((direction & 0xff) << 12);
}

} // namespace

bool CanvasLinkNode::isSketched(double detail)
{
    ensureDrawn();
    if (m_path.size() < 2 || !isPaintable())
        return true;
    readNodeIfChanged();
    ensureDrawn();
    if (m_path.size() < 2)
        return true;
    // Handles and marks, a raised link, a perspective, a dotted reference and a list's spine
    // are drawn the full way.
    if (!(detail > 0) || isSelected() || isTitleEditVisible() || m_taperRaised || (root() && root()->isThreeD())
        || (m_dottedReferenceLink && m_isReference) || (!m_isReference && LinkPath::isListLayout(m_subtreeLayout)))
        return false;
    const bool tapering = m_useGraduatedLineWidth && lineWidth() > 0;
    if (tapering) {
        ensureTaperMeasured(false);
        if (m_taper.widest() * detail >= 1.0)
            return false;
    } else if (std::max(1.0, double(lineWidth())) * detail > 1.0) {
        // Wider than a pixel: stroked as it is.
        return false;
    }
    // A picture that leaves the program draws in full a line that covers enough of its
    // pixels for the stand-in's rounding, or a gradient's two halves, to show in a crowd.
    if (root() && root()->isOutputMode()) {
        if ((tapering ? m_taper.widest() : std::max(1.0, double(lineWidth()))) * detail > OutputLineCoverage)
            return false;
    }
    // A head at an end the line never crosses into its idea is drawn the full way where it
    // shows.
    if (m_arrowSize * detail >= SketchedArrowPixels) {
        if (!m_fromCrossed && (m_direction == 2 || m_direction == 3))
            return false;
        if (!m_toCrossed && (m_direction == 1 || m_direction == 3))
            return false;
    }
    return true;
}

bool CanvasLinkNode::headAt(int end, QPolygonF &head) const
{
    const QPolygonF &region = end ? m_toEnd : m_fromEnd;
    const bool arrow = end ? (m_direction == 1 || m_direction == 3) : (m_direction == 2 || m_direction == 3);
    if (!arrow || region.size() < 4)
        return false;
    const QPointF tip = end ? m_toArrowTip : m_fromArrowTip;
    if (m_arrowStyle == 1)
        head = QPolygonF(QVector<QPointF>{region.at(0), tip, region.at(2)});
    else if (m_arrowStyle == 2)
        head = QPolygonF(QVector<QPointF>{region.at(0), tip, region.at(2), region.at(1)});
    else
        head = QPolygonF(QVector<QPointF>{region.at(0), tip, region.at(1)});
    return true;
}

void CanvasLinkNode::makeSketchLines(Sketch &sketch, int octave)
{
    sketch = Sketch();
    sketch.stamp = m_drawnStamp;
    sketch.at = pos();
    sketch.lineWidth = lineWidth();
    sketch.style = sketchStyle(m_linkLineColorAlgorithm, m_useGraduatedLineWidth, m_arrowStyle, m_direction);
    sketch.octave = octave;
    // A stroked line's segments, cut short of its heads, as the full drawing strokes them; a
    // tapering band's centre line, uncut, since its heads cover what would be cut. Within an
    // octave of zoom, a bend of less than a quarter of a pixel does not show: a curve drawn
    // this small needs a few of its many points.
    const bool tapering = m_useGraduatedLineWidth && lineWidth() > 0;
    // The brush is kept: its gradient lives as long as it does.
    const QBrush brush = linePen(0, false).brush();
    const QGradient *gradient = brush.gradient();
    const QPolygonF drawn = LinkPath::thinnedOut(tapering ? m_path : strokedLine(), 0.125 / std::ldexp(1.0, octave));
    const auto segmentsOf = [this](QPolygonF line, QVector<QLineF> &out) {
        line.translate(pos());
        out.reserve(line.size());
        for (int i = 0; i + 1 < line.size(); ++i)
            out.append(QLineF(line.at(i), line.at(i + 1)));
    };
    if (gradient && gradient->stops().size() >= 2) {
        QPolygonF first;
        QPolygonF second;
        LinkPath::splitAtHalfLength(drawn, first, second);
        segmentsOf(first, sketch.segments);
        segmentsOf(second, sketch.secondHalf);
    } else {
        segmentsOf(drawn, sketch.segments);
    }
    // Only a band with corners has stretches along the rows and columns of pixels.
    sketch.snapped = tapering && drawn.size() > 2;
    for (int end = 0; end < 2; ++end) {
        QPolygonF head;
        if (!headAt(end, head))
            continue;
        const QRectF extent = head.boundingRect();
        sketch.heads[end] = head.translated(pos());
        sketch.headLength[end] = std::max(extent.width(), extent.height());
    }
}

void CanvasLinkNode::makeSketchPens(Sketch &sketch)
{
    sketch.coloured = true;
    sketch.line = lineColor();
    sketch.from = m_from ? m_from->ShapeDrawData::fillColor() : QColor();
    sketch.to = m_to ? m_to->ShapeDrawData::fillColor() : QColor();
    // The pens and brushes of the full drawing, a gradient running along the link as it
    // stands in the scene.
    QBrush brush = linePen(0, false).brush();
    if (brush.gradient())
        brush.setTransform(QTransform::fromTranslate(pos().x(), pos().y()));
    sketch.brush = brush;
    // A band this thin shows as a line of its mean width; a stroked line as the full drawing
    // strokes it.
    const bool tapering = m_useGraduatedLineWidth && lineWidth() > 0;
    if (tapering)
        ensureTaperMeasured(false);
    const double width = tapering ? m_taper.meanWidth() : std::max(1.0, double(lineWidth()));
    const Qt::PenCapStyle cap = tapering ? Qt::FlatCap : Qt::SquareCap;
    const QGradient *gradient = brush.gradient();
    if (gradient && gradient->stops().size() >= 2) {
        const QGradientStops stops = gradient->stops();
        const auto colourAt = [&stops](double t) {
            return UIUtil::interpolateColor(stops.first().second, stops.last().second, t, QColor::Rgb);
        };
        sketch.pen = QPen(QBrush(colourAt(0.25)), width, Qt::SolidLine, cap, Qt::BevelJoin);
        sketch.secondPen = QPen(QBrush(colourAt(0.75)), width, Qt::SolidLine, cap, Qt::BevelJoin);
    } else {
        sketch.pen = QPen(brush, width, Qt::SolidLine, cap, Qt::BevelJoin);
    }
    sketch.headPen = QPen(brush, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    sketch.headBrush = m_arrowStyle == 1 ? QBrush(Qt::NoBrush) : brush;
}

void CanvasLinkNode::paintSketch(QPainter *painter, double detail)
{
    if (m_path.size() < 2 || !isPaintable())
        return;
    if (!m_sketch)
        m_sketch = std::make_unique<Sketch>();
    Sketch &sketch = *m_sketch;
    const int octave = int(std::floor(std::log2(detail)));
    if (sketch.stamp != m_drawnStamp || sketch.at != pos() || sketch.lineWidth != lineWidth() || sketch.octave != octave
        || sketch.style != sketchStyle(m_linkLineColorAlgorithm, m_useGraduatedLineWidth, m_arrowStyle, m_direction))
        makeSketchLines(sketch, octave);
    const QColor from = m_from ? m_from->ShapeDrawData::fillColor() : QColor();
    const QColor to = m_to ? m_to->ShapeDrawData::fillColor() : QColor();
    if (!sketch.coloured || sketch.line != lineColor() || sketch.from != from || sketch.to != to)
        makeSketchPens(sketch);
    if (sketch.snapped && (!sketch.snappedReady || sketch.snappedFor != painter->worldTransform())) {
        // A stretch along a row or a column of pixels is put in the middle of the pixels it
        // crosses: Qt draws a line thinner than a pixel across a whole pixel, which straddles
        // two where the band it stands for lies within one.
        const QTransform &view = painter->worldTransform();
        const auto snapped = [](double at, double scale, double shift) {
            return (std::floor(at * scale + shift) + 0.5 - shift) / scale;
        };
        for (int half = 0; half < 2; ++half) {
            const QVector<QLineF> &lines = half ? sketch.secondHalf : sketch.segments;
            QVector<QLineF> &snappedLines = sketch.snappedSegments[half];
            snappedLines = lines;
            // Along a row or a column to within a hundredth of a pixel.
            const double level = 0.01 / view.m11();
            for (QLineF &line : snappedLines) {
                if (std::abs(line.dy()) < level) {
                    const double y = snapped((line.y1() + line.y2()) / 2, view.m22(), view.dy());
                    line.setLine(line.x1(), y, line.x2(), y);
                } else if (std::abs(line.dx()) < level) {
                    const double x = snapped((line.x1() + line.x2()) / 2, view.m11(), view.dx());
                    line.setLine(x, line.y1(), x, line.y2());
                }
            }
        }
        sketch.snappedFor = view;
        sketch.snappedReady = true;
    }
    for (int half = 0; half < 2; ++half) {
        const QVector<QLineF> &lines =
            sketch.snapped ? sketch.snappedSegments[half] : (half ? sketch.secondHalf : sketch.segments);
        if (lines.isEmpty())
            continue;
        painter->setPen(half ? sketch.secondPen : sketch.pen);
        painter->drawLines(lines.constData(), lines.size());
    }
    // Heads too short to show one by one darken a crowd of them in a picture.
    const double leastHead = root() && root()->isOutputMode() ? 0.0 : SketchedArrowPixels;
    for (int end = 0; end < 2; ++end) {
        const QPolygonF &head = sketch.heads[end];
        if (head.isEmpty() || sketch.headLength[end] * detail < leastHead)
            continue;
        painter->setPen(sketch.headPen);
        painter->setBrush(sketch.headBrush);
        if (m_arrowStyle == 1)
            painter->drawPolyline(head);
        else
            painter->drawPolygon(head);
    }
}

} // namespace MMView
} // namespace Orvan
