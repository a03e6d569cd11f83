/*
 * Compares points and numbers with an absolute tolerance; a difference equal to the tolerance
 * already fails, and so does NaN.
 */
#pragma once

#include <QPointF>
#include <QPolygonF>

#include <cmath>

namespace ShapeTests {

inline bool nearPoint(const QPointF &a, const QPointF &b, double tolerance = 1e-6)
{
    return std::fabs(a.x() - b.x()) < tolerance && std::fabs(a.y() - b.y()) < tolerance;
}

inline bool nearValue(double a, double b, double tolerance = 1e-6)
{
    return std::fabs(a - b) < tolerance;
}

} // namespace ShapeTests
