#include "mapview/canvas/LinkTaper.h"

#include "mapview/canvas/CanvasStateRoot.h"

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace MMView {

namespace {

QPointF unitOf(const QPointF &v)
{
    const double length = std::hypot(v.x(), v.y());
    return length > 0 ? v / length : QPointF();
}

} // namespace

QPointF LinkTaper::cornerOffset(const QPointF &before, const QPointF &here, const QPointF &after, double lineWidth)
{
    const QPointF u = unitOf(before - here);
    const QPointF v = unitOf(after - here);
    const QPointF b(u.y() - v.y(), v.x() - u.x());
    const double length = std::hypot(b.x(), b.y());
    return length > 0 ? b * (lineWidth / length) : b;
}

void LinkTaper::build(const QPolygonF &path, const QVector<double> &widths, double lineWidth,
                      const CanvasStateRoot *view)
{
    clear();
    const int n = path.size();
    if (n < 2)
        return;
    QPolygonF map(n);
    for (int i = 0; i < n; ++i)
        map[i] = view ? view->mapPoint(path.at(i)) : path.at(i);
    const auto display = [view](const QPointF &p) { return view ? view->project(p) : p; };
    m_left.resize(n);
    m_right.resize(n);
    m_band.resize(2 * n);
    double total = 0;
    for (int i = 0; i < n; ++i) {
        const QPointF here = map.at(i);
        const QPointF e = cornerOffset(map.at(std::max(i - 1, 0)), here, map.at(std::min(i + 1, n - 1)), lineWidth);
        const double w = widths.value(i, 1.0);
        m_left[i] = display(here - e * w);
        m_right[i] = display(here + e * w);
        // The line is outlined with a pen as wide as the line: half of it lies outside.
        const QPointF outer = display(here - e * (w + 0.5));
        const QPointF otherOuter = display(here + e * (w + 0.5));
        m_band[i] = outer;
        m_band[2 * n - 1 - i] = otherOuter;
        const double across = std::hypot(otherOuter.x() - outer.x(), otherOuter.y() - outer.y());
        m_widest = std::max(m_widest, across);
        total += across;
    }
    m_meanWidth = total / n;
    m_bounds = m_band.boundingRect();
}

void LinkTaper::setCuts(const QPolygonF &fromCut, const QPolygonF &toCut)
{
    const auto cuts = [this](const QPolygonF &region) {
        return region.size() >= 3 && region.boundingRect().intersects(m_bounds) ? region : QPolygonF();
    };
    m_fromCut = cuts(fromCut);
    m_toCut = cuts(toCut);
    m_cutReady = false;
}

void LinkTaper::clear()
{
    m_band.clear();
    m_left.clear();
    m_right.clear();
    m_fromCut.clear();
    m_toCut.clear();
    m_bounds = QRectF();
    m_widest = 0;
    m_meanWidth = 0;
    m_cutBand = QPainterPath();
    m_cutReady = false;
}

bool LinkTaper::hasCuts() const
{
    return !m_fromCut.isEmpty() || !m_toCut.isEmpty();
}

const QPainterPath &LinkTaper::cutBand() const
{
    if (m_cutReady)
        return m_cutBand;
    m_cutReady = true;
    QPainterPath band;
    band.setFillRule(Qt::WindingFill);
    band.addPolygon(m_band);
    band.closeSubpath();
    // Two polygon subtractions per change of the line, never per painting.
    for (const QPolygonF &region : {m_fromCut, m_toCut}) {
        if (region.isEmpty())
            continue;
        QPainterPath cut;
        cut.addPolygon(region);
        cut.closeSubpath();
        band = band.subtracted(cut);
    }
    m_cutBand = band;
    return m_cutBand;
}

} // namespace MMView
} // namespace Orvan
