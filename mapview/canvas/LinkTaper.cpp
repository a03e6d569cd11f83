#include "mapview/canvas/LinkTaper.h"

#include "mapview/canvas/BandRaster.h"
#include "mapview/canvas/CanvasStateRoot.h"
#include "mapview/canvas/RasterPixels.h"

#include <QColor>
#include <QGradient>
#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace MMView {

namespace {

// Narrows [enter, leave], in units of delta along the line from `from`, to the part inside
// rect; false when none of it is.
bool clipSegment(const QPointF &from, const QPointF &delta, const QRectF &rect, double &enter, double &leave)
{
    const auto clip = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double r = q / p;
        if (p < 0)
            enter = std::max(enter, r);
        else
            leave = std::min(leave, r);
        return enter <= leave;
    };
    return clip(-delta.x(), from.x() - rect.left()) && clip(delta.x(), rect.right() - from.x())
        && clip(-delta.y(), from.y() - rect.top()) && clip(delta.y(), rect.bottom() - from.y());
}

// The stretches of a line in device pixels, as fractions of its length in ascending order, that
// lie so deep inside one of the rectangles that no pixel outside it meets them: a flat end of
// the line there has both its corners, half the width across the line, a pixel of smoothing
// inside it, so the band between two such ends lies inside too. Along a row of pixels the
// corners stand above and below the line, not beside it: only across does the margin reach
// the whole half width. Stretches shorter than a few pixels are not worth a break in the line.
void hiddenStretchesOf(const QPointF &start, const QPointF &end, double halfWidth, const HiddenPixels &rects,
                       QVector<QPair<double, double>> &stretches)
{
    stretches.clear();
    const QPointF delta = end - start;
    const double length = std::hypot(delta.x(), delta.y());
    if (length <= 0)
        return;
    constexpr double MinHiddenLength = 4;
    // The corners stand off the centre by the half width along the line's normal.
    const double across = std::abs(delta.y()) / length * halfWidth + 1;
    const double down = std::abs(delta.x()) / length * halfWidth + 1;
    const QRectF reach = QRectF(start, end).normalized();
    // A rectangle whose inside meets the line meets it itself: the cells the line passes hold
    // it. One over several of them is found more than once; the drawing skips a stretch it
    // has passed.
    rects.forEachNear(start, end, 1, [&](const QRect &rect) {
        const QRectF deep = QRectF(rect.x(), rect.y(), rect.width(), rect.height()).adjusted(across, down, -across,
                                                                                             -down);
        if (deep.width() <= 0 || deep.height() <= 0 || deep.right() < reach.left() || deep.left() > reach.right()
            || deep.bottom() < reach.top() || deep.top() > reach.bottom())
            return;
        double enter = 0;
        double leave = 1;
        if (clipSegment(start, delta, deep, enter, leave) && (leave - enter) * length >= MinHiddenLength)
            stretches.append({enter, leave});
    });
    std::sort(stretches.begin(), stretches.end());
}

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

// The most any channel of the one colour differs from the other's.
int largestStep(const QColor &a, const QColor &b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue()),
                     std::abs(a.alpha() - b.alpha())});
}

// The colour a gradient from one colour to the other shows at t, channel by channel.
QColor mixedColour(const QColor &from, const QColor &to, double t)
{
    const auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()),
                  mix(from.alpha(), to.alpha()));
}

// A brush's colour at each point: one colour, or a linear gradient of two colours from its
// start to its end, padded beyond them. Any other gradient is not followed.
struct BrushColours
{
    explicit BrushColours(const QBrush &brush)
        : start(brush.color())
        , end(start)
    {
        const QGradient *gradient = brush.gradient();
        if (!gradient)
            return;
        followed = gradient->type() == QGradient::LinearGradient && gradient->spread() == QGradient::PadSpread
            && gradient->stops().size() == 2 && gradient->stops().first().first == 0
            && gradient->stops().last().first == 1;
        if (!followed)
            return;
        const auto *linear = static_cast<const QLinearGradient *>(gradient);
        origin = linear->start();
        axis = linear->finalStop() - origin;
        axisSquared = QPointF::dotProduct(axis, axis);
        start = gradient->stops().first().second;
        end = gradient->stops().last().second;
        steps = largestStep(start, end);
    }
    // How far along the gradient a point lies, from 0 at its start to 1 at its end.
    double along(const QPointF &p) const { return std::min(1.0, std::max(0.0, unclamped(p))); }
    // The same on the gradient's line beyond its ends.
    double unclamped(const QPointF &p) const
    {
        return axisSquared > 0 ? QPointF::dotProduct(p - origin, axis) / axisSquared : 0.0;
    }
    QColor at(double t) const { return axisSquared > 0 ? mixedColour(start, end, t) : start; }

    bool followed = true;
    QColor start;
    QColor end;
    QPointF origin;
    QPointF axis;
    double axisSquared = 0;
    // The most any channel changes from one end of the gradient to the other.
    int steps = 0;
};

// The painter's scale, where lines drawn with its brush as a pen show what filling with the
// brush shows; 0 where they may not. The gain is the raster painter's (a printer or a picture
// takes the polygons), and a brush placed by anything but the painter's coordinates would lie
// otherwise on a line. Qt draws a wide line the fast way only under a transform without a turn
// or a shear, and the line's width holds across only where the transform scales both ways alike.
double lineScale(QPainter *painter)
{
    const QPaintEngine *engine = painter->paintEngine();
    const QBrush &brush = painter->brush();
    if (!engine || engine->type() != QPaintEngine::Raster || !brush.transform().isIdentity()
        || (brush.gradient() && brush.gradient()->coordinateMode() != QGradient::LogicalMode))
        return 0;
    const QTransform &transform = painter->worldTransform();
    const double scale = std::abs(transform.m11());
    if (transform.type() > QTransform::TxScale || scale <= 0
        || std::abs(std::abs(transform.m22()) - scale) > 1e-9 * scale)
        return 0;
    return scale;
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
    if (m_band.isEmpty())
        return;
    const int n = path.size();
    m_along.resize(n);
    m_along[0] = 0;
    for (int i = 1; i < n; ++i)
        m_along[i] = m_along.at(i - 1) + QLineF(path.at(i - 1), path.at(i)).length();
    // A line along a segment of the centre, as wide as the band at the segment's middle, has
    // square ends: they stand off the band's own ends, which halve the turn at each point, by
    // half the width along the line, and its sides off the band's by a quarter of the change
    // of width.
    m_lineStandOff = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const QPointF a = m_band.at(i) - m_band.at(2 * n - 1 - i);
        const QPointF b = m_band.at(i + 1) - m_band.at(2 * n - 2 - i);
        const QPointF along = unitOf((m_band.at(i + 1) + m_band.at(2 * n - 2 - i) - m_band.at(i) - m_band.at(2 * n - 1 - i)) / 2);
        if (along.isNull())
            continue;
        const double widthChange = std::abs(std::hypot(b.x(), b.y()) - std::hypot(a.x(), a.y())) / 4;
        m_lineStandOff = std::max({m_lineStandOff, std::abs(QPointF::dotProduct(a, along)) / 2,
                                   std::abs(QPointF::dotProduct(b, along)) / 2, widthChange});
    }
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
        m_narrowest = i == 0 ? across : std::min(m_narrowest, across);
        total += across;
    }
    m_meanWidth = total / n;
    m_bounds = QRectF(QPointF(left, top), QPointF(right, bottom));
    m_measured = true;
}

int LinkTaper::pieceCount(double length) const
{
    if (isEmpty())
        return 0;
    return m_along.last() <= length ? 1 : int(std::ceil(m_along.last() / length));
}

double LinkTaper::pieceLengthAt(double scale)
{
    // Whole octaves, so that the pieces cut at the ends serve every zoom step within one.
    if (!(scale > 0) || scale >= 0.5)
        return PieceLength;
    return PieceLength * std::exp2(std::floor(std::log2(1 / scale)));
}

QVector<QPair<double, double>> LinkTaper::stretchesIn(const QRectF &area) const
{
    QVector<QPair<double, double>> stretches;
    const int n = m_along.size();
    for (int i = 0; i + 1 < n; ++i) {
        // Across the band at a point of the segment lies within half the wider end's width
        // of the centre: the centre line is clipped to the area grown by that much.
        const QPointF leftFrom = m_band.at(i);
        const QPointF leftTo = m_band.at(i + 1);
        const QPointF rightFrom = m_band.at(2 * n - 1 - i);
        const QPointF rightTo = m_band.at(2 * n - 2 - i);
        const double half =
            std::max(QLineF(leftFrom, rightFrom).length(), QLineF(leftTo, rightTo).length()) / 2;
        const QRectF grown = area.adjusted(-half, -half, half, half);
        const QPointF from = (leftFrom + rightFrom) / 2;
        const QPointF delta = (leftTo + rightTo) / 2 - from;
        double enter = 0;
        double leave = 1;
        if (!clipSegment(from, delta, grown, enter, leave))
            continue;
        const double span = m_along.at(i + 1) - m_along.at(i);
        const double a = m_along.at(i) + enter * span;
        const double b = m_along.at(i) + leave * span;
        if (!stretches.isEmpty() && a <= stretches.last().second)
            stretches.last().second = std::max(stretches.last().second, b);
        else
            stretches.append({a, b});
    }
    return stretches;
}

void LinkTaper::appendBandBetween(double from, double to, QPolygonF &out) const
{
    const int n = m_along.size();
    const auto begin = m_along.constBegin();
    const auto end = m_along.constEnd();
    const auto outer = [this, n](int i, bool other) { return other ? m_band.at(2 * n - 1 - i) : m_band.at(i); };
    // The segment a distance lies on: the first that reaches it. The band's edges run
    // straight between the corners at the line's points.
    const auto segmentAt = [&](double d) { return std::min(n - 2, int(std::lower_bound(begin + 1, end, d) - begin) - 1); };
    const auto sideAt = [&](double d, int i, bool other) {
        const double span = m_along.at(i + 1) - m_along.at(i);
        const double t = span > 0 ? std::min(1.0, std::max(0.0, (d - m_along.at(i)) / span)) : 0.0;
        return outer(i, other) * (1 - t) + outer(i + 1, other) * t;
    };
    const int fromSegment = segmentAt(from);
    const int toSegment = segmentAt(to);
    // The corners strictly between the two ends.
    const int firstCorner = int(std::upper_bound(begin, end, from) - begin);
    const int endCorner = std::max(firstCorner, int(std::lower_bound(begin, end, to) - begin));
    out << sideAt(from, fromSegment, false);
    for (int i = firstCorner; i < endCorner; ++i)
        out << outer(i, false);
    out << sideAt(to, toSegment, false) << sideAt(to, toSegment, true);
    for (int i = endCorner - 1; i >= firstCorner; --i)
        out << outer(i, true);
    out << sideAt(from, fromSegment, true);
}

template <typename Visit>
void LinkTaper::forEachPiece(Visit visit, const QRectF &area, double length) const
{
    const int count = pieceCount(length);
    if (count == 1)
        visit(0, m_band);
    if (count <= 1)
        return;
    const double total = m_along.last();
    QPolygonF piece;
    // With an area, only the pieces that reach a stretch of the line meeting it are looked at.
    const QVector<QPair<double, double>> stretches =
        area.isNull() ? QVector<QPair<double, double>>{{0.0, total}} : stretchesIn(area);
    int stretch = 0;
    for (int k = 0; k < count; ++k) {
        // Piece k runs from k * length - 1 to (k + 1) * length along the line.
        while (stretch < stretches.size() && stretches.at(stretch).second < k * length - 1)
            ++stretch;
        if (stretch == stretches.size())
            break;
        const int firstReaching = int(std::ceil(stretches.at(stretch).first / length)) - 1;
        if (k < firstReaching) {
            k = firstReaching - 1;
            continue;
        }
        piece.resize(0);
        appendBandBetween(std::max(0.0, k * length - 1), std::min(total, (k + 1) * length), piece);
        visit(k, piece);
    }
}

QVector<QPolygonF> LinkTaper::pieces() const
{
    QVector<QPolygonF> all;
    all.reserve(pieceCount());
    forEachPiece([&all](int, const QPolygonF &piece) { all << piece; });
    return all;
}

void LinkTaper::findCutPieces(double length) const
{
    m_cutPiecesReady = true;
    m_cutPiecesLength = length;
    m_cutPieceIndexes.clear();
    m_cutPieces.clear();
    m_cutPieceOutlines.clear();
    if (!hasCuts())
        return;
    forEachPiece([this](int index, const QPolygonF &piece) {
        bool cut = false;
        QPainterPath kept = withoutRegions(piece, m_fromCut, m_toCut, cut);
        if (!cut)
            return;
        m_cutPieceIndexes << index;
        m_cutPieces << kept;
        m_cutPieceOutlines << kept.toSubpathPolygons();
    }, QRectF(), length);
}

void LinkTaper::fill(QPainter *painter, const HiddenPixels &hiddenPixels) const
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
    // A long link crosses the view: the pieces the clip leaves out are not handed on at all,
    // with two pixels to spare for the smoothing of a piece just outside it.
    QRectF shown;
    if (painter->hasClipping()) {
        const double scale = std::sqrt(std::abs(painter->worldTransform().determinant()));
        const double margin = scale > 0 ? 2.0 / scale : 0.0;
        shown = painter->clipBoundingRect().adjusted(-margin, -margin, margin, margin);
    }
    if (fillAsLines(painter, shown, hiddenPixels))
        return;
    const double drawnScale = std::sqrt(std::abs(painter->worldTransform().determinant()));
    // The pieces bound the cost of a smoothed fill by its length in pixels: drawn smaller,
    // each stands for more of the line, and a map zoomed out fills a few per link, not dozens.
    const double length = pieceLengthAt(drawnScale);
    if (fillIntoPixels(painter, length, hiddenPixels))
        return;
    // Drawn small (a whole large map in one picture), the band is a few pixels long: its
    // pieces, a fixed length along the map, would number many to a pixel, where the whole band
    // as one polygon costs no more than the pixels it covers.
    if (!m_along.isEmpty() && m_along.last() * drawnScale <= PieceLength) {
        if (hasCuts())
            painter->drawPath(cutBand());
        else
            painter->drawPolygon(m_band, Qt::WindingFill);
        return;
    }
    if (!m_cutPiecesReady || m_cutPiecesLength != length)
        findCutPieces(length);
    if (fillAsThinLines(painter, shown, length))
        return;
    int nextCut = 0;
    forEachPiece(
        [&](int index, const QPolygonF &piece) {
            if (!shown.isNull() && !piece.boundingRect().intersects(shown))
                return;
            while (nextCut < m_cutPieceIndexes.size() && m_cutPieceIndexes.at(nextCut) < index)
                ++nextCut;
            if (nextCut < m_cutPieceIndexes.size() && m_cutPieceIndexes.at(nextCut) == index)
                painter->drawPath(m_cutPieces.at(nextCut));
            else
                painter->drawPolygon(piece, Qt::WindingFill);
        },
        shown, length);
}

bool LinkTaper::fillAsThinLines(QPainter *painter, const QRectF &shown, double length) const
{
    const double scale = lineScale(painter);
    if (scale <= 0 || m_widest * scale > ThinBandPixels || m_narrowest * scale < ThinLineLeastPixels
        || m_lineStandOff * scale > ThinLineSideTolerance)
        return false;
    const BrushColours colours(painter->brush());
    if (!colours.followed)
        return false;
    // The colours, each standing for a run of the gradient no more than so many steps long,
    // and the gradient across the band's width within half of that.
    const int runs = colours.axisSquared > 0 ? std::max(1, int(std::ceil(colours.steps / ThinLineColourSteps))) : 1;
    if (runs > 1 && m_widest / std::sqrt(colours.axisSquared) * colours.steps > ThinLineColourSteps / 2)
        return false;
    const auto runAt = [&](const QPointF &p) { return std::min(runs - 1, int(colours.along(p) * runs)); };

    // The stretches of the centre line drawn as lines: the pieces the end regions do not cut,
    // each as far as the piece reaches; the cut ones are filled as they are.
    const double total = m_along.last();
    QVector<QPair<double, double>> drawn;
    const int count = pieceCount(length);
    for (int k = 0; k < count; ++k) {
        if (m_cutPieceIndexes.contains(k))
            continue;
        const double from = std::max(0.0, k * length - 1);
        const double to = k == count - 1 ? total : std::min(total, (k + 1) * length);
        if (!drawn.isEmpty() && drawn.last().second >= from)
            drawn.last().second = to;
        else
            drawn.append({from, to});
    }

    // One width and one colour to a run of lines: a line stands off the band's sides by at
    // most the tolerance, and a new run starts where the band narrows further.
    const double widthSpare = 2 * LineSideTolerance / scale;
    const double overlap = 0.25 / scale;
    const double reach = m_widest / 2 + 2 / scale;
    const QRectF area = shown.isNull() ? QRectF() : shown.adjusted(-reach, -reach, reach, reach);
    QVector<QLineF> lines;
    int lineRun = -1;
    double lineWidth = 0;
    const auto flush = [&]() {
        if (lines.isEmpty())
            return;
        painter->setPen(QPen(QBrush(colours.at((lineRun + 0.5) / runs)), lineWidth, Qt::SolidLine, Qt::FlatCap));
        painter->drawLines(lines);
        lines.resize(0);
    };
    const int n = m_band.size() / 2;
    const auto centre = [this, n](int i) { return (m_band.at(i) + m_band.at(2 * n - 1 - i)) / 2; };
    const auto widthAt = [this, n](int i) { return QLineF(m_band.at(i), m_band.at(2 * n - 1 - i)).length(); };
    bool first = true;
    for (const auto &stretch : qAsConst(drawn)) {
        for (int i = 0; i + 1 < n; ++i) {
            const double a = std::max(stretch.first, m_along.at(i));
            const double b = std::min(stretch.second, m_along.at(i + 1));
            const double span = m_along.at(i + 1) - m_along.at(i);
            if (b <= a || span <= 0)
                continue;
            const QPointF start = centre(i);
            const QPointF end = centre(i + 1);
            const QPointF p = start + (end - start) * ((a - m_along.at(i)) / span);
            const QPointF q = start + (end - start) * ((b - m_along.at(i)) / span);
            if (!area.isNull() && !QRectF(p, q).normalized().intersects(area)) {
                first = false;
                continue;
            }
            // The painter draws a line a pixel wide or less another way, fainter, which lays
            // down less ink than the band along a slant: a band a hair over or under a pixel
            // is drawn a hair over.
            const double width = std::max((widthAt(i) + widthAt(i + 1)) / 2, (1 + 1.0 / 1024) / scale);
            // The segment parted where the gradient passes from one run of colour to the next.
            const int fromRun = runAt(p);
            const int toRun = runAt(q);
            const int step = toRun >= fromRun ? 1 : -1;
            QPointF at = p;
            for (int r = fromRun;; r += step) {
                QPointF next = q;
                if (r != toRun) {
                    // Where the gradient reaches the edge between run r and the next.
                    const double edge = double(step > 0 ? r + 1 : r) / runs;
                    const double tp = colours.unclamped(p);
                    const double tq = colours.unclamped(q);
                    next = p + (q - p) * std::min(1.0, std::max(0.0, (edge - tp) / (tq - tp)));
                }
                if (r != lineRun || std::abs(width - lineWidth) > widthSpare) {
                    flush();
                    lineRun = r;
                    lineWidth = width;
                }
                // Each line reaches a quarter of a pixel back over the one before, so that no
                // seam shows where they meet.
                const QPointF back = first ? QPointF() : unitOf(next - at) * overlap;
                lines.append(QLineF(at - back, next));
                first = false;
                at = next;
                if (r == toRun)
                    break;
            }
        }
        first = true;
    }
    flush();
    painter->setPen(Qt::NoPen);
    for (int c = 0; c < m_cutPieces.size(); ++c) {
        if (shown.isNull() || m_cutPieces.at(c).boundingRect().intersects(shown))
            painter->drawPath(m_cutPieces.at(c));
    }
    return true;
}

bool LinkTaper::fillIntoPixels(QPainter *painter, double length, const HiddenPixels &hiddenPixels) const
{
    const double scale = lineScale(painter);
    if (scale <= 0 || m_widest * scale > ThinBandPixels || m_along.isEmpty())
        return false;
    const BrushColours colours(painter->brush());
    if (!colours.followed)
        return false;
    const RasterPixels pixels(painter);
    if (!pixels.isUsable())
        return false;
    BandRaster raster(pixels, &hiddenPixels);
    if (!hasCuts()) {
        raster.add(m_band.constData(), m_band.size());
    } else {
        if (!m_cutPiecesReady || m_cutPiecesLength != length)
            findCutPieces(length);
        // Each stretch between cut pieces ends where they begin: filled together, they meet
        // edge to edge.
        const int count = pieceCount(length);
        const double total = m_along.last();
        QPolygonF stretch;
        int nextCut = 0;
        for (int k = 0; k < count;) {
            while (nextCut < m_cutPieceIndexes.size() && m_cutPieceIndexes.at(nextCut) < k)
                ++nextCut;
            const int cutAt = nextCut < m_cutPieceIndexes.size() ? m_cutPieceIndexes.at(nextCut) : count;
            if (cutAt == k) {
                ++k;
                continue;
            }
            const double from = k == 0 ? 0.0 : std::min(total, k * length);
            const double to = cutAt == count ? total : std::max(0.0, cutAt * length - 1);
            stretch.resize(0);
            appendBandBetween(from, to, stretch);
            raster.add(stretch.constData(), stretch.size());
            k = cutAt;
        }
        for (const QList<QPolygonF> &outline : qAsConst(m_cutPieceOutlines)) {
            for (const QPolygonF &polygon : outline)
                raster.add(polygon.constData(), polygon.size());
        }
    }
    return raster.fill(qPremultiply(colours.start.rgba()), qPremultiply(colours.end.rgba()), colours.origin,
                       colours.axis);
}

bool LinkTaper::fillAsLines(QPainter *painter, const QRectF &shown, const HiddenPixels &hiddenPixels) const
{
    if (m_band.size() != 4 || hasCuts())
        return false;
    const double scale = lineScale(painter);
    if (scale <= 0)
        return false;
    const QBrush brush = painter->brush();
    const QTransform &transform = painter->worldTransform();
    const QPointF from = (m_band.at(0) + m_band.at(3)) / 2;
    const QPointF to = (m_band.at(1) + m_band.at(2)) / 2;
    const double length = QLineF(from, to).length();
    if (length <= 0)
        return false;
    const QPointF along = (to - from) / length;
    const double tolerance = LineSideTolerance / scale;
    // A line's ends stand square to it; so must the band's.
    const auto skew = [&along](const QPointF &a, const QPointF &b) {
        return std::abs(QPointF::dotProduct(a - b, along)) / 2;
    };
    if (skew(m_band.at(0), m_band.at(3)) > tolerance || skew(m_band.at(1), m_band.at(2)) > tolerance)
        return false;
    const double fromWidth = QLineF(m_band.at(0), m_band.at(3)).length();
    const double toWidth = QLineF(m_band.at(1), m_band.at(2)).length();
    // A line a pixel wide or less is drawn another way, which would not match the band.
    if (std::min(fromWidth, toWidth) * scale < 2)
        return false;
    // A line as wide as the middle of its stretch stands off the band's sides by at most half
    // the narrowing over half its length.
    const double narrowing = std::abs(toWidth - fromWidth) / (2 * length);
    double pieceLength = narrowing > 0 ? std::min(length, 2 * tolerance / narrowing) : length;
    // A band that narrows fast is better filled the usual way than by many short lines.
    if (pieceLength < length && pieceLength * scale < PieceLength)
        return false;

    // Along a long link the brush's gradient changes little: where a line's stretch shows less
    // than a colour step of it, the line is drawn in the colour at its middle, which the
    // painter fills many times faster.
    const BrushColours colours(brush);
    const bool gradient = brush.gradient() != nullptr;
    bool oneColour = !gradient;
    if (gradient && colours.followed) {
        if (colours.steps == 0) {
            oneColour = true;
        } else if (colours.axisSquared > 0) {
            // How far along the gradient one unit along the band goes, and the whole width across.
            const double perUnit = std::abs(QPointF::dotProduct(along, colours.axis)) / colours.axisSquared;
            const double across = std::abs(QPointF::dotProduct(QPointF(-along.y(), along.x()), colours.axis))
                / colours.axisSquared * std::max(fromWidth, toWidth);
            const double spare = LineColourSteps / colours.steps - across;
            const double colourLength = spare <= 0 ? 0.0 : (perUnit > 0 ? spare / perUnit : length);
            if (colourLength >= pieceLength || colourLength * scale >= PieceLength) {
                oneColour = true;
                pieceLength = std::min(pieceLength, colourLength);
            }
        }
    }
    const auto colourAt = [&colours](const QPointF &p) { return colours.at(colours.along(p)); };

    // The stretch of the centre line the shown area reaches, the band's half width around it.
    double enter = 0;
    double leave = length;
    if (!shown.isNull()) {
        const double half = std::max(fromWidth, toWidth) / 2;
        const QRectF grown = shown.adjusted(-half, -half, half, half);
        if (!clipSegment(from, along, grown, enter, leave))
            return true;
    }
    // The lines lie end to end from the band's start, each reaching one unit back over the
    // one before, wherever the clip lies: a part of the view painted again matches the rest.
    const int count = std::max(1, int(std::ceil(length / pieceLength)));
    const int first = std::max(0, int(std::ceil(enter / pieceLength)) - 1);
    const int last = std::min(count - 1, int(std::floor((leave + 1) / pieceLength)));
    QPen pen(brush, 1, Qt::SolidLine, Qt::FlatCap);
    // The stretches under the ideas' middles, in units along the centre line, found once for
    // all the lines drawn and with the band's widest half: a line no wider is hidden there too.
    QVector<QPair<double, double>> hidden;
    if (!hiddenPixels.isEmpty()) {
        const double drawnFrom = std::max(0.0, first * pieceLength - 1);
        const double drawnTo = last == count - 1 ? length : std::min(length, (last + 1) * pieceLength);
        hiddenStretchesOf(transform.map(from + along * drawnFrom), transform.map(from + along * drawnTo),
                          std::max(fromWidth, toWidth) * scale / 2, hiddenPixels, hidden);
        for (auto &stretch : hidden)
            stretch = {drawnFrom + stretch.first * (drawnTo - drawnFrom),
                       drawnFrom + stretch.second * (drawnTo - drawnFrom)};
    }
    int nextHidden = 0;
    for (int k = first; k <= last; ++k) {
        const double a = std::max(0.0, k * pieceLength - 1);
        const double b = k == count - 1 ? length : std::min(length, (k + 1) * pieceLength);
        const QPointF start = from + along * a;
        const QPointF end = from + along * b;
        pen.setWidthF(fromWidth + (toWidth - fromWidth) * (a + b) / (2 * length));
        if (oneColour && gradient)
            pen.setColor(colourAt((start + end) / 2));
        painter->setPen(pen);
        // What lies between the hidden stretches, in the line's own colour and width: the
        // pixels outside the hidden rectangles come out the same.
        while (nextHidden < hidden.size() && hidden.at(nextHidden).second <= a)
            ++nextHidden;
        double at = a;
        for (int h = nextHidden; h < hidden.size() && hidden.at(h).first < b && at < b; ++h) {
            if (hidden.at(h).first > at)
                painter->drawLine(from + along * at, from + along * hidden.at(h).first);
            at = std::max(at, hidden.at(h).second);
        }
        if (at < b)
            painter->drawLine(from + along * at, end);
    }
    painter->setPen(Qt::NoPen);
    return true;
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
    m_narrowest = 0;
    m_lineStandOff = 0;
    m_measured = false;
    m_along.clear();
    m_cutBand = QPainterPath();
    m_cutReady = false;
    m_cutPieceIndexes.clear();
    m_cutPieces.clear();
    m_cutPieceOutlines.clear();
    m_cutPiecesReady = false;
}

void LinkTaper::releaseBand()
{
    if (m_band.isEmpty() && m_along.isEmpty())
        return;
    const QRectF bounds = m_bounds;
    const double widest = m_widest;
    const double meanWidth = m_meanWidth;
    const double narrowest = m_narrowest;
    const bool measured = m_measured;
    clear();
    m_bounds = bounds;
    m_widest = widest;
    m_meanWidth = meanWidth;
    m_narrowest = narrowest;
    m_measured = measured;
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
