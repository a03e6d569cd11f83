/*
 * Finds crossings by solving for parameters along the segments and turning an accepted parameter
 * back into a point. Circle and ellipse tests build the coefficients of a quadratic and share one
 * solver. Straight lines go through one parameter solver, on which the segment, polygon, rectangle
 * and closest-point functions are built; those that need a crossing within the segments then apply
 * the range test themselves. Clipping to a rectangle works separately, by narrowing a parameter
 * interval edge by edge.
 */
#include "core/Vec2DGeometry.h"

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace UIUtil {

namespace {

// The slack is relative to the segment's length: on one 200 units long, a crossing up to 2 units
// past an end is accepted.
constexpr double ParamLow = -0.01;
constexpr double ParamHigh = 1.01;

bool inRange(double t)
{
    return t >= ParamLow && t <= ParamHigh;
}

// Both circle and ellipse reduce to A t^2 + 2 B t + K = 0; the nearer root is tried first.
bool segmentQuadratic(double a, double b, double k, const QPointF &p0, const QPointF &d, QPointF &out)
{
    // Negative when the whole line misses the curve, zero when it just touches. There is no factor
    // 4 because b is half the linear coefficient.
    const double disc = b * b - a * k;
    if (disc < 0)
        return false;
    const double root = std::sqrt(disc);
    const double t1 = (-b - root) / a;
    const double t2 = (root - b) / a;
    // a is positive, so t1 is the smaller root. The second root serves segments that start inside:
    // from (0, 0) to (10, 0) with a circle of diameter 10 around the origin, a = 100, b = 0 and k
    // = -25 give t1 = -0.5 and t2 = 0.5, hence the point (5, 0).
    const double t = inRange(t1) ? t1 : t2;
    if (!inRange(t))
        return false;
    out = p0 + t * d;
    return true;
}

bool lineParameters(double a0x, double a0y, double a1x, double a1y, double b0x, double b0y, double b1x,
                    double b1y, double &ta, double &tb)
{
    const double dax = a1x - a0x;
    const double day = a1y - a0y;
    const double dbx = b1x - b0x;
    const double dby = b1y - b0y;
    if ((dax == 0 && day == 0) || (dbx == 0 && dby == 0))
        return false;

    double a;
    double b;
    // The general formula divides by dax, so a vertical line A needs its own branch.
    if (dax == 0) {
        if (dbx != 0) {
            b = (a0x - b0x) / dbx;
        } else {
            // Two vertical lines: they count as crossing when close enough (checked below).
            if (dby == 0)
                return false;
            // Picks the point of B at the height of a0. Lines at x = 0 and x = 1.5 then pass the
            // check below, since they are no more than 2 units apart.
            b = (a0y - b0y) / dby;
        }
        if (day == 0)
            return false;
        a = (b * dby + b0y - a0y) / day;
        // With both lines vertical the crossing is a0 itself; this removes any rounding left in a.
        if (dbx == 0)
            a = 0;
    } else if (day != 0) {
        // Line A is written as y = a0y + k (x - a0x) and B's point is put into it, which leaves b
        // as the only unknown. A zero denominator means equal slopes, so sloping lines that
        // coincide are also refused.
        const double k = day / dax;
        const double denominator = k * dbx - dby;
        if (denominator == 0)
            return false;
        b = (b0y - a0y - (b0x - a0x) * k) / denominator;
        a = (b * dby + b0y - a0y) / day;
    } else {
        if (dby == 0)
            return false;
        // A is horizontal here: its fixed y gives b, and B's x at that point gives a.
        b = (a0y - b0y) / dby;
        a = (b * dbx + b0x - a0x) / dax;
    }
    // A tiny divisor can overflow the quotients to infinity, which must not reach the callers.
    if (!std::isfinite(a) || !std::isfinite(b))
        return false;
    // Substituting back catches parallel lines that the formulas let through.
    if (std::fabs(a * dax + a0x - b0x - b * dbx) > 2 || std::fabs(a * day + a0y - b0y - b * dby) > 2)
        return false;
    ta = a;
    tb = b;
    return true;
}

} // namespace

double pointFDistance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

double vec2DDistance(const Vec2D &a, const Vec2D &b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool intersectCircleWithSegment(const QPointF &centre, double diameter, const QPointF &p0, const QPointF &p1,
                                QPointF &out)
{
    if (diameter == 0 || p0 == p1)
        return false;
    const QPointF d = p1 - p0;
    const QPointF f = p0 - centre;
    const double r = diameter * 0.5;
    const double a = QPointF::dotProduct(d, d);
    // Inserting p0 + t d into the circle equation gives a t^2 + 2 b t + k = 0. The case p0 == p1
    // is refused above because a would be 0 and the solver divides by it.
    const double b = QPointF::dotProduct(f, d);
    const double k = QPointF::dotProduct(f, f) - r * r;
    return segmentQuadratic(a, b, k, p0, d, out);
}

bool intersectEllipseWithSegment(const QPointF &centre, double height, double width, const QPointF &p0,
                                 const QPointF &p1, QPointF &out)
{
    if (height == 0 || width == 0 || p0 == p1)
        return false;
    const QPointF d = p1 - p0;
    const QPointF e = p0 - centre;
    const double h2 = height * height;
    const double w2 = width * width;
    // The ellipse equation multiplied by h2 * w2 / 4, so that nothing is divided: h2 x^2 + w2 y^2
    // = h2 w2 / 4, relative to the centre.
    const double a = h2 * d.x() * d.x() + w2 * d.y() * d.y();
    const double b = h2 * d.x() * e.x() + w2 * d.y() * e.y();
    const double k = h2 * e.x() * e.x() + w2 * e.y() * e.y() - h2 * w2 * 0.25;
    return segmentQuadratic(a, b, k, p0, d, out);
}

bool intersectLines(const QPointF &a0, const QPointF &a1, const QPointF &b0, const QPointF &b1, double &ta,
                    double &tb)
{
    return lineParameters(a0.x(), a0.y(), a1.x(), a1.y(), b0.x(), b0.y(), b1.x(), b1.y(), ta, tb);
}

bool intersectLines(const Vec2D &a0, const Vec2D &a1, const Vec2D &b0, const Vec2D &b1, double &ta, double &tb)
{
    return lineParameters(a0.x, a0.y, a1.x, a1.y, b0.x, b0.y, b1.x, b1.y, ta, tb);
}

bool intersectSegments(const QPointF &p0, const QPointF &p1, const QPointF &q0, const QPointF &q1, QPointF &out)
{
    double ta = 0;
    double tb = 0;
    if (!intersectLines(p0, p1, q0, q1, ta, tb))
        return false;
    if (!inRange(ta) || !inRange(tb))
        return false;
    // Measured along q, so for nearly touching vertical segments the point lies on q, not on p.
    out = q0 + tb * (q1 - q0);
    return true;
}

bool intersectPolygonWithLine(const QVector<QPointF> &polygon, const QPointF &from, const QPointF &to,
                              QPointF &out)
{
    if (polygon.size() < 2 || from == to)
        return false;
    bool found = false;
    double bestDistance = 0;
    for (int i = 0; i < polygon.size(); ++i) {
        const QPointF &e0 = polygon.at(i);
        // The modulo joins the last point back to the first, so callers need not repeat the first
        // point.
        const QPointF &e1 = polygon.at((i + 1) % polygon.size());
        if (e0 == e1)
            continue;
        double ta = 0;
        double tb = 0;
        if (!intersectLines(from, to, e0, e1, ta, tb) || !inRange(ta) || !inRange(tb))
            continue;
        const QPointF crossing = e0 + tb * (e1 - e0);
        const QPointF delta = crossing - from;
        // The squared distance is enough for comparing; on a tie the earlier edge wins.
        const double distance = QPointF::dotProduct(delta, delta);
        if (!found || distance < bestDistance) {
            found = true;
            bestDistance = distance;
            out = crossing;
        }
    }
    return found;
}

bool intersectRectWithSegment(const QRectF &rect, const QPointF &p0, const QPointF &p1, QPointF &out)
{
    // A failed call leaves out untouched, so the four attempts can share it.
    return intersectSegments(p0, p1, rect.topLeft(), rect.bottomLeft(), out)
           || intersectSegments(p0, p1, rect.topLeft(), rect.topRight(), out)
           || intersectSegments(p0, p1, rect.bottomRight(), rect.bottomLeft(), out)
           || intersectSegments(p0, p1, rect.bottomRight(), rect.topRight(), out);
}

bool closestPointOnSegment(const Vec2D &point, const Vec2D &s0, const Vec2D &s1, Vec2D &out)
{
    const Vec2D d = s1 - s0;
    // The direction d turned by a quarter, so the crossing with the segment's line is the foot of
    // the perpendicular. For point (3, 4) and a segment from (0, 0) to (10, 0), tb is 0.3 and the
    // result (3, 0).
    const Vec2D normalEnd = point + Vec2D(-d.y, d.x);
    double ta = 0;
    double tb = 0;
    if (!intersectLines(point, normalEnd, s0, s1, ta, tb))
        return false;
    // A foot beyond an end is clamped to that end; ta plays no part.
    if (tb <= 0)
        out = s0;
    else if (tb >= 1)
        out = s1;
    else
        out = s0 + d * tb;
    return true;
}

bool clipSegmentToRect(QLineF &segment, const QRectF &rect)
{
    const double x0 = segment.x1();
    const double y0 = segment.y1();
    const double dx = segment.dx();
    const double dy = segment.dy();
    double t0 = 0;
    double t1 = 1;
    // Each edge: the line's signed speed towards the outside and its distance from it.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - rect.left(), rect.right() - x0, y0 - rect.top(), rect.bottom() - y0};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge, so no crossing can be computed; it is either
        // outside for its whole length or not limited by this edge.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        // Negative p means entering, which raises t0; positive p means leaving, which lowers t1.
        // For (-5, 5) to (15, 5) and a rectangle from (0, 0) to (10, 10), the left edge gives 0.25
        // and the right 0.75, so x runs from 0 to 10.
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    segment = QLineF(x0 + t0 * dx, y0 + t0 * dy, x0 + t1 * dx, y0 + t1 * dy);
    return true;
}

} // namespace UIUtil
} // namespace Orvan
