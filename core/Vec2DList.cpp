/*
 * Keeps an ordered list of points, transforms them in place and converts them to Qt shapes and
 * text. Size and centre are computed together on first demand and cached; methods that change the
 * points mark the cache stale, and a new one must do the same or the getters return old bounds.
 * The rectangles and the unit-box scaling are derived from these cached values.
 */
#include "core/Vec2DList.h"

#include <QStringList>
#include <QTransform>

#include <algorithm>

namespace Orvan {
namespace UIUtil {

Vec2DList::Vec2DList(int count)
{
    if (count > 0)
        m_points.resize(count);
}

// The bounds are not copied; the new list starts stale and computes its own when asked.
Vec2DList::Vec2DList(const Vec2DList &other) : m_points(other.m_points)
{
}

Vec2DList::Vec2DList(const QVector<QPoint> &points)
{
    setPoints(points);
}

Vec2DList::Vec2DList(const QVector<QPointF> &points)
{
    setPoints(points);
}

Vec2DList::Vec2DList(const QString &text)
{
    // Not virtual dispatch here on purpose: a derived reader is not set up yet.
    Vec2DList::fromString(text);
}

Vec2DList &Vec2DList::operator=(const Vec2DList &other)
{
    if (this != &other) {
        m_points = other.m_points;
        markStale();
    }
    return *this;
}

bool Vec2DList::operator==(const Vec2DList &other) const
{
    if (m_points.size() != other.m_points.size())
        return false;
    for (int i = 0; i < m_points.size(); ++i) {
        if (m_points.at(i).x != other.m_points.at(i).x || m_points.at(i).y != other.m_points.at(i).y)
            return false;
    }
    return true;
}

void Vec2DList::append(const Vec2D &v)
{
    m_points.append(v);
    markStale();
}

void Vec2DList::setPoint(int i, const Vec2D &v)
{
    if (i < 0 || i >= m_points.size())
        return;
    m_points[i] = v;
    markStale();
}

void Vec2DList::removeAt(int i)
{
    m_points.removeAt(i);
    markStale();
}

void Vec2DList::setPoints(const QVector<QPoint> &points)
{
    m_points.clear();
    for (const QPoint &p : points)
        m_points.append(Vec2D(p.x(), p.y()));
    markStale();
}

void Vec2DList::setPoints(const QVector<QPointF> &points)
{
    m_points.clear();
    for (const QPointF &p : points)
        m_points.append(Vec2D(p.x(), p.y()));
    markStale();
}

void Vec2DList::translate(const Vec2D &offset)
{
    translate(offset.x, offset.y);
}

void Vec2DList::translate(double dx, double dy)
{
    for (Vec2D &p : m_points) {
        p.x += dx;
        p.y += dy;
    }
    markStale();
}

void Vec2DList::scale(double sx, double sy)
{
    for (Vec2D &p : m_points) {
        p.x *= sx;
        p.y *= sy;
    }
    markStale();
}

void Vec2DList::rotate(double degrees)
{
    // QTransform::rotate builds the same matrix as QMatrix::rotate, exact quarter turns included.
    QTransform m;
    m.rotate(degrees);
    for (Vec2D &p : m_points) {
        // Both coordinates are computed from the old point before either is overwritten. The
        // matrix has no translation, so the origin stays fixed.
        const double nx = m.m11() * p.x + m.m21() * p.y;
        const double ny = m.m12() * p.x + m.m22() * p.y;
        p.x = nx;
        p.y = ny;
    }
    markStale();
}

void Vec2DList::normalizeToUnitBox()
{
    // Both values are copied before the points move, because translate() makes the cache stale.
    const Vec2D m = center();
    const Vec2D s = boundsSize();
    if (m.x != 0 || m.y != 0)
        translate(-m.x, -m.y);
    // The axes are scaled separately, so proportions may change: (2, 2) and (6, 10) have centre
    // (4, 6) and size (4, 8), and become (-0.5, -0.5) and (0.5, 0.5). An axis without extent keeps
    // factor 1, which avoids dividing by zero.
    if (s.x != 1 || s.y != 1)
        scale(s.x != 0 ? 1.0 / s.x : 1.0, s.y != 0 ? 1.0 / s.y : 1.0);
    markStale();
}

void Vec2DList::updateBounds() const
{
    if (m_points.isEmpty()) {
        m_boundsSize = Vec2D();
        m_boundsCenter = Vec2D();
    } else {
        // Starting from a real point rather than from zero keeps the origin out of the bounds of a
        // list that lies away from it.
        Vec2D lo = m_points.first();
        Vec2D hi = m_points.first();
        for (const Vec2D &p : m_points) {
            lo.x = std::min(lo.x, p.x);
            lo.y = std::min(lo.y, p.y);
            hi.x = std::max(hi.x, p.x);
            hi.y = std::max(hi.y, p.y);
        }
        m_boundsSize = hi - lo;
        m_boundsCenter = (hi + lo) * 0.5;
    }
    // Possible in a const method because the cache fields are mutable. A getter on a stale list
    // therefore writes, so threads sharing a list need their own locking.
    m_boundsStale = false;
}

Vec2D Vec2DList::boundsSize() const
{
    if (m_boundsStale)
        updateBounds();
    return m_boundsSize;
}

Vec2D Vec2DList::center() const
{
    if (m_boundsStale)
        updateBounds();
    return m_boundsCenter;
}

QRectF Vec2DList::boundingRectF() const
{
    // An empty list gives a null rectangle, while boundsSize() and center() give (0, 0).
    if (m_points.isEmpty())
        return QRectF();
    const Vec2D s = boundsSize();
    const Vec2D c = center();
    return QRectF(c.x - s.x * 0.5, c.y - s.y * 0.5, s.x, s.y);
}

QRect Vec2DList::boundingRect() const
{
    if (m_points.isEmpty())
        return QRect();
    const Vec2D s = boundsSize();
    const Vec2D c = center();
    // Conversion to int drops the fraction, and w / 2 is an integer division. For x from 0 to 5
    // the width is 5 and the centre 2.5, so left is int(2.5 - 2) = 0.
    const int w = int(s.x);
    const int h = int(s.y);
    return QRect(int(c.x - w / 2), int(c.y - h / 2), w, h);
}

QPolygonF Vec2DList::toPolygonF() const
{
    QPolygonF polygon;
    polygon.reserve(m_points.size());
    for (const Vec2D &p : m_points)
        polygon.append(QPointF(p.x, p.y));
    return polygon;
}

QString Vec2DList::toString() const
{
    // Numbers are written with arg()'s default of six significant digits, so 1234.5678 becomes
    // 1234.57 and a round trip through text can round coordinates.
    QString text;
    for (const Vec2D &p : m_points)
        text += QStringLiteral("%1,%2 ").arg(p.x).arg(p.y);
    return text;
}

void Vec2DList::fromString(const QString &text)
{
    m_points.resize(0); // keeps the capacity
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QStringList fields = part.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (fields.size() == 2)
            m_points.append(Vec2D(fields.at(0).toDouble(), fields.at(1).toDouble()));
    }
    markStale();
}

} // namespace UIUtil
} // namespace Orvan
