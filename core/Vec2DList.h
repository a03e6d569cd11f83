#pragma once

#include "core/Vec2D.h"

#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QVector>

namespace Orvan {
namespace UIUtil {

// An ordered list of points with lazily cached bounds and a one-line text form
// ("x,y " per point). Base of the shapes' connection-point lists.
class Vec2DList
{
public:
    explicit Vec2DList(int count = 0);
    Vec2DList(const Vec2DList &other);
    explicit Vec2DList(const QVector<QPoint> &points);
    explicit Vec2DList(const QVector<QPointF> &points);
    explicit Vec2DList(const QString &text);
    virtual ~Vec2DList() = default;

    Vec2DList &operator=(const Vec2DList &other);
    bool operator==(const Vec2DList &other) const;
    bool operator!=(const Vec2DList &other) const { return !(*this == other); }

    int count() const { return m_points.size(); }
    Vec2D point(int i) const { return m_points.at(i); }
    void append(const Vec2D &v);
    // Ignored when i is out of range.
    void setPoint(int i, const Vec2D &v);
    // i must be in range.
    void removeAt(int i);
    void setPoints(const QVector<QPoint> &points);
    void setPoints(const QVector<QPointF> &points);

    void translate(const Vec2D &offset);
    void translate(double dx, double dy);
    void scale(double sx, double sy);
    // Turns every point about the origin, as QMatrix::rotate does.
    void rotate(double degrees);
    // Centres the points on the origin and scales them into a box of side 1.
    void normalizeToUnitBox();

    Vec2D boundsSize() const;
    Vec2D center() const;
    QRectF boundingRectF() const;
    QRect boundingRect() const;

    QPolygonF toPolygonF() const;

    virtual QString toString() const;
    virtual void fromString(const QString &text);

private:
    void markStale() { m_boundsStale = true; }
    void updateBounds() const;

    QVector<Vec2D> m_points;
    mutable bool m_boundsStale = true;
    mutable Vec2D m_boundsSize;
    mutable Vec2D m_boundsCenter;
};

} // namespace UIUtil
} // namespace Orvan
