#include "mapview/canvas/LinkTaper.h"

#include "mapview/canvas/CanvasStateRoot.h"

#include <QLineF>
#include <QPainter>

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

// A polygon less the regions that reach it (winding rule: a tight bend folds a band over
// itself). Polygon subtractions are dear: they run once per change of the line, never per
// painting.
QPainterPath withoutRegions(const QPolygonF &polygon, const QPolygonF &region, const QPolygonF &otherRegion,
                            bool &cut)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addPolygon(polygon);
    path.closeSubpath();
    const QRectF reach = polygon.boundingRect();
    for (const QPolygonF &r : {region, otherRegion}) {
        if (r.isEmpty() || !r.boundingRect().intersects(reach))
            continue;
        QPainterPath away;
        away.addPolygon(r);
        away.closeSubpath();
        path = path.subtracted(away);
        cut = true;
    }
    return path;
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
    walk(path, widths, lineWidth, view, true);
    if (!m_band.isEmpty())
        buildPieces(path);
}

void LinkTaper::measure(const QPolygonF &path, const QVector<double> &widths, double lineWidth,
                        const CanvasStateRoot *view)
{
    clear();
    walk(path, widths, lineWidth, view, false);
}

void LinkTaper::walk(const QPolygonF &path, const QVector<double> &widths, double lineWidth,
                     const CanvasStateRoot *view, bool keep)
{
    const int n = path.size();
    if (n < 2)
        return;
    QPolygonF map(n);
    for (int i = 0; i < n; ++i)
        map[i] = view ? view->mapPoint(path.at(i)) : path.at(i);
    const auto display = [view](const QPointF &p) { return view ? view->project(p) : p; };
    if (keep) {
        m_left.resize(n);
        m_right.resize(n);
        m_band.resize(2 * n);
    }
    double total = 0;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    for (int i = 0; i < n; ++i) {
        const QPointF here = map.at(i);
        const QPointF e = cornerOffset(map.at(std::max(i - 1, 0)), here, map.at(std::min(i + 1, n - 1)), lineWidth);
        const double w = widths.value(i, 1.0);
        // The line is outlined with a pen as wide as the line: half of it lies outside.
        const QPointF outer = display(here - e * (w + 0.5));
        const QPointF otherOuter = display(here + e * (w + 0.5));
        if (keep) {
            m_left[i] = display(here - e * w);
            m_right[i] = display(here + e * w);
            m_band[i] = outer;
            m_band[2 * n - 1 - i] = otherOuter;
        }
        if (i == 0) {
            left = right = outer.x();
            top = bottom = outer.y();
        }
        for (const QPointF &p : {outer, otherOuter}) {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
        const double across = std::hypot(otherOuter.x() - outer.x(), otherOuter.y() - outer.y());
        m_widest = std::max(m_widest, across);
        total += across;
    }
    m_meanWidth = total / n;
    m_bounds = QRectF(QPointF(left, top), QPointF(right, bottom));
    m_measured = true;
}

void LinkTaper::buildPieces(const QPolygonF &path)
{
    const int n = path.size();
    QVector<double> at(n);
    for (int i = 1; i < n; ++i)
        at[i] = at.at(i - 1) + QLineF(path.at(i - 1), path.at(i)).length();
    const double total = at.last();
    if (total <= PieceLength) {
        m_pieces = {m_band};
        m_pieceBounds = {m_band.boundingRect()};
        return;
    }
    const auto outer = [this, n](int i, bool other) { return other ? m_band.at(2 * n - 1 - i) : m_band.at(i); };
    // A side of the band at a distance along the line: the band's edges run straight between
    // the corners at the line's points.
    const auto sideAt = [&](double d, bool other) {
        int i = 0;
        while (i + 2 < n && at.at(i + 1) < d)
            ++i;
        const double span = at.at(i + 1) - at.at(i);
        const double t = span > 0 ? std::min(1.0, std::max(0.0, (d - at.at(i)) / span)) : 0.0;
        return outer(i, other) * (1 - t) + outer(i + 1, other) * t;
    };
    const int count = int(std::ceil(total / PieceLength));
    m_pieces.reserve(count);
    m_pieceBounds.reserve(count);
    for (int k = 0; k < count; ++k) {
        const double from = std::max(0.0, k * PieceLength - 1);
        const double to = std::min(total, (k + 1) * PieceLength);
        QPolygonF side;
        QPolygonF otherSide;
        side << sideAt(from, false);
        otherSide << sideAt(from, true);
        for (int i = 0; i < n; ++i) {
            if (at.at(i) > from && at.at(i) < to) {
                side << outer(i, false);
                otherSide << outer(i, true);
            }
        }
        side << sideAt(to, false);
        otherSide << sideAt(to, true);
        std::reverse(otherSide.begin(), otherSide.end());
        m_pieces << side + otherSide;
        m_pieceBounds << m_pieces.last().boundingRect();
    }
}

void LinkTaper::fill(QPainter *painter) const
{
    if (isEmpty())
        return;
    // Where two pieces overlap, a see-through fill would show darker.
    if (painter->opacity() < 1.0 || !painter->brush().isOpaque()) {
        if (hasCuts())
            painter->drawPath(cutBand());
        else
            painter->drawPolygon(m_band, Qt::WindingFill);
        return;
    }
    if (hasCuts() && !m_cutPiecesReady) {
        m_cutPiecesReady = true;
        m_cutPieces = QVector<QPainterPath>(m_pieces.size());
        m_pieceIsCut = QVector<bool>(m_pieces.size(), false);
        for (int i = 0; i < m_pieces.size(); ++i) {
            bool cut = false;
            const QPainterPath piece = withoutRegions(m_pieces.at(i), m_fromCut, m_toCut, cut);
            m_pieceIsCut[i] = cut;
            if (cut)
                m_cutPieces[i] = piece;
        }
    }
    // A piece outside what the painter shows still costs the smoothing its setting up: a long
    // link mostly out of view is filled only where it shows, with two pixels to spare.
    QRectF shown;
    if (painter->hasClipping()) {
        const double scale = std::sqrt(std::abs(painter->worldTransform().determinant()));
        const double margin = scale > 0 ? 2.0 / scale : 0.0;
        shown = painter->clipBoundingRect().adjusted(-margin, -margin, margin, margin);
    }
    const bool cutting = hasCuts();
    for (int i = 0; i < m_pieces.size(); ++i) {
        if (!shown.isNull() && !m_pieceBounds.at(i).intersects(shown))
            continue;
        if (cutting && m_pieceIsCut.at(i))
            painter->drawPath(m_cutPieces.at(i));
        else
            painter->drawPolygon(m_pieces.at(i), Qt::WindingFill);
    }
}

void LinkTaper::setCuts(const QPolygonF &fromCut, const QPolygonF &toCut)
{
    const auto cuts = [this](const QPolygonF &region) {
        return region.size() >= 3 && region.boundingRect().intersects(m_bounds) ? region : QPolygonF();
    };
    m_fromCut = cuts(fromCut);
    m_toCut = cuts(toCut);
    m_cutReady = false;
    m_cutPiecesReady = false;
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
    m_measured = false;
    m_pieces.clear();
    m_pieceBounds.clear();
    m_cutBand = QPainterPath();
    m_cutReady = false;
    m_cutPieces.clear();
    m_pieceIsCut.clear();
    m_cutPiecesReady = false;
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
    bool cut = false;
    m_cutBand = withoutRegions(m_band, m_fromCut, m_toCut, cut);
    return m_cutBand;
}

} // namespace MMView
} // namespace Orvan
