#pragma once

// Plane vector sums shared by the link item's geometry and its title placement; included by
// the link item's sources alone.

#include <QPointF>

#include <cmath>

namespace Orvan {
namespace MMView {

inline double linkLength(const QPointF &a)
{
    return std::sqrt(QPointF::dotProduct(a, a));
}

} // namespace MMView
} // namespace Orvan
