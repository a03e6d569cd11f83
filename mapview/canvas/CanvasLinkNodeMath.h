#pragma once

// Plane vector sums shared by the link item's geometry and its title placement; included by
// the link item's sources alone.

#include <QPointF>

#include <cmath>

namespace Orvan {
namespace MMView {

const double kLinkQuarterTurn = 1.57079632675;

inline double linkDot(const QPointF &a, const QPointF &b)
{
    return a.x() * b.x() + a.y() * b.y();
}

inline double linkLength(const QPointF &a)
{
    return std::sqrt(linkDot(a, a));
}

} // namespace MMView
} // namespace Orvan
