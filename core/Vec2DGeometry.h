#pragma once

#include "core/Vec2D.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QVector>

// Where lines and segments meet circles, ellipses, rectangles and polygons: links use them to
// find where they cross an idea's outline. Segment parameters run from 0 at the first point
// to 1 at the second; crossings within 0.01 beyond either end still count. Outputs are written
// only when the function returns true.
namespace Orvan {
namespace UIUtil {

double pointFDistance(const QPointF &a, const QPointF &b);
double vec2DDistance(const Vec2D &a, const Vec2D &b);

bool intersectCircleWithSegment(const QPointF &centre, double diameter, const QPointF &p0, const QPointF &p1,
                                QPointF &out);
// height is the ellipse's extent along y, width its extent along x.
bool intersectEllipseWithSegment(const QPointF &centre, double height, double width, const QPointF &p0,
                                 const QPointF &p1, QPointF &out);
// Line A through a0, a1 and line B through b0, b1; ta and tb are the crossing's parameters.
bool intersectLines(const QPointF &a0, const QPointF &a1, const QPointF &b0, const QPointF &b1, double &ta,
                    double &tb);
bool intersectLines(const Vec2D &a0, const Vec2D &a1, const Vec2D &b0, const Vec2D &b1, double &ta, double &tb);
bool intersectSegments(const QPointF &p0, const QPointF &p1, const QPointF &q0, const QPointF &q1, QPointF &out);
// The crossing of from->to with the closed polygon that lies nearest to from.
bool intersectPolygonWithLine(const QVector<QPointF> &polygon, const QPointF &from, const QPointF &to,
                              QPointF &out);
// The first crossing in the order left, top, bottom, right edge (not the nearest one).
bool intersectRectWithSegment(const QRectF &rect, const QPointF &p0, const QPointF &p1, QPointF &out);
bool closestPointOnSegment(const Vec2D &point, const Vec2D &s0, const Vec2D &s1, Vec2D &out);
// Cuts the segment to the part inside the rectangle (Liang-Barsky); false, with the segment
// unchanged, when no part of it is inside.
bool clipSegmentToRect(QLineF &segment, const QRectF &rect);

} // namespace UIUtil
} // namespace Orvan
