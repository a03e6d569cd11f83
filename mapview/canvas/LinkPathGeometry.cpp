/*
 * Turns a link's control points into polylines and works on those: bands around them, widths and
 * points along them, splits, cuts and thinning. No state is kept between calls. centreLine pads
 * its points with completedCurvePoints before flattening them, and bandOutline has segmentOutline
 * write four corners for each segment. outsideEnds runs one entry search twice, the second time
 * over the reversed path, so that the last way out of a region is found as the first way in.
 */
#include "mapview/canvas/LinkPathGeometry.h"

#include "core/Vec2DGeometry.h"

#include <QLineF>
#include <QPainterPath>
#include <QPair>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace MMView {
namespace LinkPath {

bool isListLayout(int layout)
{
    return layout == 5 || layout == 6 || layout == 7;
}

QPolygonF completedCurvePoints(const QPolygonF &points)
{
    QPolygonF q = points;
    const int n = q.size();
    if (n <= 2 || (n - 1) % 3 == 0)
        return q;
    // The points the last cubic lacks. Five points leave one over after the first cubic, so r is 2
    // and the last leg is cut into three equal steps: the old end moves to the first, and two
    // appended points finish where it stood.
    const int r = 3 - (n - 1) % 3;
    const QPointF secondLast = q.at(n - 2);
    const QPointF step = (q.at(n - 1) - secondLast) / (r + 1);
    q[n - 1] = secondLast + step;
    for (int i = 2; i <= r + 1; ++i)
        q.append(secondLast + step * i);
    return q;
}

QPolygonF centreLine(const QPolygonF &points, int lineStyle)
{
    if ((lineStyle != 1 && lineStyle != 3) || points.size() < 3)
        return points;
    QPolygonF q;
    if (lineStyle == 3) {
        // Organic: every third control point is a midpoint, so the curve bends smoothly
        // through the points the user placed.
        for (int k = 0; k < points.size(); ++k) {
            // Points 0 to 4 become 0, 1, 2, the midpoint of 2 and 3, 3, 4. The midpoint ends one
            // cubic and starts the next, in line with the control points on both sides, so the
            // join has no corner.
            q.append(points.at(k));
            if (k + 2 < points.size() && q.size() % 3 == 0)
                q.append((points.at(k) + points.at(k + 1)) / 2);
        }
    } else {
        q = points;
    }
    q = completedCurvePoints(q);
    QPainterPath curve(q.first());
    for (int i = 1; i + 2 < q.size(); i += 3)
        curve.cubicTo(q.at(i), q.at(i + 1), q.at(i + 2));
    // toFillPolygon closes an open curve by repeating its start; left in, that point would draw a
    // line back to the beginning.
    QPolygonF flat = curve.toFillPolygon();
    if (flat.size() > 1 && flat.isClosed())
        flat.removeLast();
    return flat;
}

int outlineHalfWidth(int lineWidth, int arrowSize, bool withDirection)
{
    // Width 3 with an arrow of 10 gives m = 16 and a half width of 21 + 2 = 23; without direction,
    // m = 6 gives 10.
    const int m = 2 * lineWidth + (withDirection ? arrowSize : 0);
    return int(4.0 * m / 3.0) + 2;
}

void segmentOutline(int a, QPolygonF &poly, int b, int c, const QPointF &p1, const QPointF &p2)
{
    const int x1 = int(p1.x());
    const int y1 = int(p1.y());
    const int x2 = int(p2.x());
    const int y2 = int(p2.y());
    const int sx = x1 >= x2 ? a : -a;
    const int sy = y1 >= y2 ? a : -a;
    const int h = std::abs(x1 - x2);
    const int v = std::abs(y1 - y2);
    // Whole-number division makes this hold while the longer side is under one and a half times
    // the shorter: 14 by 10 gives 2 and counts as diagonal, 15 by 10 gives 3 and does not.
    if (h != 0 && v != 0 && (h > v ? 2 * h / v : 2 * v / h) <= 2) {
        // Near the diagonal each corner moves along one axis only. With a = 2 from (10, 10) to (0,
        // 0), one side runs from (10, 12) to (-2, 0) and the other from (0, -2) to (12, 10).
        if (sx == sy) {
            poly[b] = QPointF(x1, y1 + sy);
            poly[b + 1] = QPointF(x2 - sx, y2);
            poly[c] = QPointF(x2, y2 - sy);
            poly[c + 1] = QPointF(x1 + sx, y1);
        } else {
            poly[b] = QPointF(x1 + sx, y1);
            poly[b + 1] = QPointF(x2, y2 - sy);
            poly[c] = QPointF(x2 - sx, y2);
            poly[c + 1] = QPointF(x1, y1 + sy);
        }
        return;
    }
    // Otherwise the ends are cut level on a steep segment and upright on a flat one, a beyond each
    // point. A segment of no length gives a square of side 2a.
    const bool steep = v >= h;
    poly[b] = QPointF(x1 + sx, y1 + sy);
    poly[b + 1] = steep ? QPointF(x2 + sx, y2 - sy) : QPointF(x2 - sx, y2 + sy);
    poly[c] = QPointF(x2 - sx, y2 - sy);
    poly[c + 1] = steep ? QPointF(x1 - sx, y1 + sy) : QPointF(x1 + sx, y1 - sy);
}

QPolygonF bandOutline(const QPolygonF &path, int halfWidth)
{
    const int n = path.size();
    if (n < 2)
        return QPolygonF();
    QPolygonF outline(4 * (n - 1));
    // The far side fills from the back: for three points the segments write at 0 and 6, then at 2
    // and 4.
    int k = 4 * (n - 1) - 2;
    for (int i = 0; i < n - 1; ++i, k -= 2)
        segmentOutline(halfWidth, outline, 2 * i, k, path.at(i), path.at(i + 1));
    return outline;
}

double graduatedFactor(int level)
{
    // Level 1 gives 3, level 2 about 0.84, and deeper levels sink towards 0.5.
    return std::exp(-2.0 * (level - 1)) * 2.5 + 0.5;
}

QVector<double> graduatedWidths(const QPolygonF &path, double start, double end)
{
    const int n = path.size();
    QVector<double> widths(n);
    // A start of 0 would divide by zero below; the widths stay 0.
    if (n == 0 || start == 0)
        return widths;
    const double ratio = end / start;
    double total = 0;
    for (int i = 1; i < n; ++i)
        total += (path.at(i) - path.at(i - 1)).manhattanLength();
    double walked = 0;
    for (int j = 0; j < n; ++j) {
        if (j > 0)
            walked += (path.at(j) - path.at(j - 1)).manhattanLength();
        // Distance is horizontal plus vertical here, not Euclidean. Points that all coincide are
        // spread by index instead.
        const double t = total > 0 ? walked / total : (n > 1 ? double(j) / (n - 1) : 0.0);
        // Widths change by a constant ratio, not a constant amount: from 8 to 2, the middle is 4.
        widths[j] = start * std::pow(ratio, t);
    }
    return widths;
}

QPolygonF framePointsToMap(const QPolygonF &stored, const QPointF &from, const QPointF &to)
{
    const QPointF along = to - from;
    const double d = std::hypot(along.x(), along.y());
    // Without a direction to turn by, each stored point lands on from.
    if (d == 0)
        return QPolygonF(stored.size()).translated(from);
    const double a = along.x() / d;
    const double b = along.y() / d;
    QPolygonF out;
    for (const QPointF &p : stored) {
        // (u, v): v of the length along the link, u of it to the side.
        const double u = p.x();
        const double v = p.y();
        // From (10, 0) to (10, 20), the stored point (0.1, 0.5) lands at (12, 10).
        out << from + QPointF(u * b + v * a, -u * a + v * b) * d;
    }
    return out;
}

QPointF pointAlong(const QPolygonF &path, double fraction)
{
    if (path.isEmpty())
        return QPointF();
    double total = 0;
    for (int i = 1; i < path.size(); ++i)
        total += std::hypot(path.at(i).x() - path.at(i - 1).x(), path.at(i).y() - path.at(i - 1).y());
    const double wanted = fraction * total;
    double walked = 0;
    int i = 0;
    while (walked < wanted && i + 1 < path.size()) {
        ++i;
        walked += std::hypot(path.at(i).x() - path.at(i - 1).x(), path.at(i).y() - path.at(i - 1).y());
    }
    // Back from point i towards the one before it by what the walk overshot.
    const QPointF here = path.at(i);
    // On (0, 0), (10, 0), (10, 10) a fraction of 0.75 wants 15; the walk stops at 20 on the last
    // point and goes back 5, to (10, 5).
    const QPointF back = path.at(std::max(i - 1, 0)) - here;
    const double length = std::hypot(back.x(), back.y());
    const QPointF point = length > 0 ? here + back * ((walked - wanted) / length) : here;
    return QPointF(int(point.x()), int(point.y()));
}

void splitAtHalfLength(const QPolygonF &path, QPolygonF &first, QPolygonF &second)
{
    // The outputs are emptied before the path is read, so neither may be the path itself.
    first.clear();
    second.clear();
    if (path.size() < 2) {
        first = second = path;
        return;
    }
    double total = 0;
    for (int i = 1; i < path.size(); ++i)
        total += QLineF(path.at(i - 1), path.at(i)).length();
    const double half = total / 2;
    double walked = 0;
    int i = 1;
    first << path.first();
    for (; i < path.size(); ++i) {
        const double step = QLineF(path.at(i - 1), path.at(i)).length();
        if (walked + step >= half) {
            const double t = step > 0 ? (half - walked) / step : 0.0;
            const QPointF middle = path.at(i - 1) + (path.at(i) - path.at(i - 1)) * t;
            if (middle != first.last())
                first << middle;
            second << middle;
            // A middle on a corner starts the second half there, once.
            if (middle == path.at(i))
                ++i;
            break;
        }
        walked += step;
        first << path.at(i);
    }
    for (; i < path.size(); ++i)
        second << path.at(i);
}

namespace {

// Where along the segment from a to b (0 to 1) it first passes into the region; -1 when it
// does not.
double firstEntry(const QPointF &a, const QPointF &b, const QPolygonF &region)
{
    const QLineF segment(a, b);
    const QPointF d = b - a;
    const double length2 = d.x() * d.x() + d.y() * d.y();
    const int n = region.size();
    // The crossings are few (a region has a handful of corners): each is tried in turn from
    // the nearest.
    double after = -1.0;
    for (;;) {
        // Stands for no crossing found, since a real one lies between 0 and 1.
        double nearest = 2.0;
        for (int i = 0; i < n && length2 > 0; ++i) {
            const QLineF edge(region.at(i), region.at((i + 1) % n));
            QPointF at;
            if (segment.intersects(edge, &at) != QLineF::BoundedIntersection)
                continue;
            const double t = ((at.x() - a.x()) * d.x() + (at.y() - a.y()) * d.y()) / length2;
            if (t > after && t < nearest)
                nearest = t;
        }
        if (nearest > 1.0)
            break;
        // Just past the crossing tells an entry from an exit.
        const double past = std::min(1.0, nearest + 1e-6);
        if (region.containsPoint(a + d * past, Qt::OddEvenFill))
            return std::max(0.0, nearest);
        after = nearest;
    }
    // An end inside the region still counts as an entry when no crossing showed one, so that the
    // path is cut there.
    return region.containsPoint(b, Qt::OddEvenFill) ? 1.0 : -1.0;
}

double squaredDistanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF d = b - a;
    const QPointF v = p - a;
    const double length2 = d.x() * d.x() + d.y() * d.y();
    // The nearest point is held to the segment's ends; with a and b equal, the distance is to a.
    const double along = length2 > 0 ? std::clamp((v.x() * d.x() + v.y() * d.y()) / length2, 0.0, 1.0) : 0.0;
    const QPointF off = v - d * along;
    return off.x() * off.x() + off.y() * off.y();
}

// The path up to where it first enters the region.
QPolygonF untilEntering(const QPolygonF &path, const QPolygonF &region)
{
    if (region.size() < 3 || path.size() < 2)
        return path;
    QPolygonF out;
    // A path that starts inside has nothing before its entry.
    if (region.containsPoint(path.first(), Qt::OddEvenFill))
        return out;
    out.reserve(path.size());
    out.append(path.first());
    for (int i = 0; i + 1 < path.size(); ++i) {
        const QPointF a = path.at(i);
        const QPointF b = path.at(i + 1);
        const double t = firstEntry(a, b, region);
        if (t >= 0) {
            out.append(a + (b - a) * t);
            return out;
        }
        out.append(b);
    }
    return out;
}

QPolygonF reversed(const QPolygonF &path)
{
    QPolygonF out(path.size());
    std::reverse_copy(path.begin(), path.end(), out.begin());
    return out;
}

} // namespace

QPolygonF outsideEnds(const QPolygonF &path, const QPolygonF &fromRegion, const QPolygonF &toRegion)
{
    // For a path along x from 0 to 100, with regions up to 10 and from 90, this leaves 0 to 90;
    // the reversed pass then stops at 10, leaving 10 to 90.
    const QPolygonF toCut = untilEntering(path, toRegion);
    if (fromRegion.size() < 3)
        return toCut;
    return reversed(untilEntering(reversed(toCut), fromRegion));
}

QPolygonF thinnedOut(const QPolygonF &path, double tolerance)
{
    const int n = path.size();
    if (n <= 2)
        return path;
    // Douglas and Peucker's: each stretch keeps its farthest point while that lies beyond
    // the tolerance from the chord.
    QVector<bool> kept(n, false);
    kept[0] = true;
    kept[n - 1] = true;
    QVector<QPair<int, int>> stretches{{0, n - 1}};
    const double tolerance2 = tolerance * tolerance;
    while (!stretches.isEmpty()) {
        const QPair<int, int> stretch = stretches.takeLast();
        const QPointF a = path.at(stretch.first);
        const QPointF b = path.at(stretch.second);
        int farthest = -1;
        // Distances are compared squared, and strictly: a point exactly at the tolerance is
        // dropped.
        double most = tolerance2;
        for (int i = stretch.first + 1; i < stretch.second; ++i) {
            const double distance2 = squaredDistanceToSegment(path.at(i), a, b);
            if (distance2 > most) {
                most = distance2;
                farthest = i;
            }
        }
        if (farthest < 0)
            continue;
        kept[farthest] = true;
        // Both parts are shorter than the stretch they came from, so the loop ends.
        stretches.append({stretch.first, farthest});
        stretches.append({farthest, stretch.second});
    }
    QPolygonF out;
    // Stretches are settled out of order, so the marks are read back in path order.
    for (int i = 0; i < n; ++i) {
        if (kept.at(i))
            out.append(path.at(i));
    }
    return out;
}

bool clipSegment(QLineF &segment, const QRectF &rect)
{
    return UIUtil::clipSegmentToRect(segment, rect);
}

} // namespace LinkPath
} // namespace MMView
} // namespace Orvan
