// The link as a view far out shows it: a line thinner than a pixel drawn straight from what
// was worked out once for its shape, heads shorter than a pixel left out.

#include "mapview/canvas/CanvasLinkNode.h"

#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasStateRoot.h"
#include "mapview/canvas/FaintInk.h"
#include "mapview/canvas/LinkPathGeometry.h"
#include "mapview/canvas/ThinLineRaster.h"
#include "widgets/controls/ColorAnimation.h"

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

struct SketchPenKey
{
    quint64 colour;
    double width;
    int cap;
    bool operator==(const SketchPenKey &other) const
    {
        return colour == other.colour && width == other.width && cap == other.cap;
    }
};

uint qHash(const SketchPenKey &key, uint seed = 0)
{
    return ::qHash(key.colour, seed) ^ ::qHash(key.width, seed) ^ uint(key.cap);
}

// A pen of one colour as the sketches draw their lines. A map's links come in a few colours
// and widths: each of its thousands of sketches holds a share of one pen, not a pen and a
// brush of its own.
QPen sketchPen(const QColor &colour, double width, Qt::PenCapStyle cap)
{
    // Far more than any map's colours and widths; a process that met more starts again.
    constexpr int MostPens = 4096;
    thread_local QHash<SketchPenKey, QPen> pens;
    // A tapering band's mean width differs from link to link in its last digits: to the 256th
    // of a unit it is the same for a family of links, and drawn thinner than a pixel the
    // difference leaves no trace, where a pen for each would fill the store again and again.
    const double shared = std::max(1.0 / 256, std::round(width * 256) / 256);
    const SketchPenKey key{quint64(colour.rgba64()), shared, int(cap)};
    const auto found = pens.constFind(key);
    if (found != pens.constEnd())
        return found.value();
    if (pens.size() >= MostPens)
        pens.clear();
    const QPen pen(QBrush(colour), shared, Qt::SolidLine, cap, Qt::BevelJoin);
    pens.insert(key, pen);
    return pen;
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
    const QPolygonF drawn = LinkPath::thinnedOut(tapering ? m_path : strokedLine(), 0.125 / std::ldexp(1.0, octave));
    const auto segmentsOf = [this](QPolygonF line, QVector<QLineF> &out) {
        line.translate(pos());
        for (int i = 0; i + 1 < line.size(); ++i)
            out.append(QLineF(line.at(i), line.at(i + 1)));
    };
    sketch.segments.reserve(std::max(0, drawn.size() - 1) + 1);
    if (hasGradientLine()) {
        // Drawn in a gradient by the full drawing: in two halves here.
        QPolygonF first;
        QPolygonF second;
        LinkPath::splitAtHalfLength(drawn, first, second);
        segmentsOf(first, sketch.segments);
        sketch.secondHalf = sketch.segments.size();
        segmentsOf(second, sketch.segments);
    } else {
        segmentsOf(drawn, sketch.segments);
        sketch.secondHalf = sketch.segments.size();
    }
    sketch.segments.squeeze();
    // Only a band with corners has stretches along the rows and columns of pixels.
    sketch.snapping = tapering && drawn.size() > 2;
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
    sketch.headPaint.reset();
    // A band this thin shows as a line of its mean width; a stroked line as the full drawing
    // strokes it.
    const bool tapering = m_useGraduatedLineWidth && lineWidth() > 0;
    if (tapering)
        ensureTaperMeasured(false);
    const double width = tapering ? m_taper.meanWidth() : std::max(1.0, double(lineWidth()));
    const Qt::PenCapStyle cap = tapering ? Qt::FlatCap : Qt::SquareCap;
    if (hasGradientLine()) {
        // Each half in the colour the gradient has at its middle.
        sketch.pen = sketchPen(UIUtil::interpolateColor(sketch.from, sketch.to, 0.25, QColor::Rgb), width, cap);
        sketch.secondPen = sketchPen(UIUtil::interpolateColor(sketch.from, sketch.to, 0.75, QColor::Rgb), width, cap);
    } else {
        sketch.pen = sketchPen(linePen(0, false).color(), width, cap);
        sketch.secondPen = sketch.pen;
    }
}

void CanvasLinkNode::paintSketch(QPainter *painter, double detail, FaintInk *faint)
{
    if (m_path.size() < 2 || !isPaintable())
        return;
    // Made again if the view comes close enough to fill it.
    m_taper.releaseBand();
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
    if (sketch.snapping && (!sketch.snapped || sketch.snapped->view != painter->worldTransform())) {
        // A stretch along a row or a column of pixels is put in the middle of the pixels it
        // crosses: Qt draws a line thinner than a pixel across a whole pixel, which straddles
        // two where the band it stands for lies within one.
        const QTransform &view = painter->worldTransform();
        const auto snapped = [](double at, double scale, double shift) {
            return (std::floor(at * scale + shift) + 0.5 - shift) / scale;
        };
        if (!sketch.snapped)
            sketch.snapped = std::make_unique<Sketch::Snapped>();
        QVector<QLineF> &snappedLines = sketch.snapped->segments;
        snappedLines = sketch.segments;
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
        sketch.snapped->view = view;
    }
    const QLineF *lines = sketch.snapping ? sketch.snapped->segments.constData() : sketch.segments.constData();
    // A picture leaving the program takes its thin lines straight into its pixels.
    const ThinLineRaster raster(root() && root()->isOutputMode() ? painter : nullptr);
    const auto stroke = [this, painter, faint, &raster](const QPen &pen, const QLineF *from, int count) {
        if (count <= 0)
            return;
        if (faint && !pen.isCosmetic() && pen.brush().style() == Qt::SolidPattern
            && pen.widthF() * faint->scale() < FaintInk::WidestLine) {
            faint->addLines(from, count, pen.widthF(), pen.color());
            return;
        }
        if (faint)
            faint->settleUnder(sceneBoundingRect());
        if (raster.draw(from, count, pen))
            return;
        painter->setPen(pen);
        painter->drawLines(from, count);
    };
    stroke(sketch.pen, lines, sketch.secondHalf);
    stroke(sketch.secondPen, lines + sketch.secondHalf, sketch.segments.size() - sketch.secondHalf);
    // Heads too short to show one by one darken a crowd of them in a picture.
    const double leastHead = root() && root()->isOutputMode() ? 0.0 : SketchedArrowPixels;
    for (int end = 0; end < 2; ++end) {
        const QPolygonF &head = sketch.heads[end];
        if (head.isEmpty() || sketch.headLength[end] * detail < leastHead)
            continue;
        if (!sketch.headPaint) {
            // The pens and brushes of the full drawing, a gradient running along the link as
            // it stands in the scene.
            QBrush brush = linePen(0, false).brush();
            if (brush.gradient())
                brush.setTransform(QTransform::fromTranslate(pos().x(), pos().y()));
            sketch.headPaint = std::make_unique<Sketch::Heads>(
                Sketch::Heads{QPen(brush, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin),
                              m_arrowStyle == 1 ? QBrush(Qt::NoBrush) : brush});
        }
        if (faint)
            faint->settleUnder(head.boundingRect());
        painter->setPen(sketch.headPaint->pen);
        painter->setBrush(sketch.headPaint->brush);
        if (m_arrowStyle == 1)
            painter->drawPolyline(head);
        else
            painter->drawPolygon(head);
    }
}

} // namespace MMView
} // namespace Orvan
