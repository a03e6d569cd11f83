#include "mapview/canvas/RotateTiltDrag.h"

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace MMView {

namespace {
constexpr double kTiltLimit = 9000;
constexpr double kTiltPerUnit = 5;
constexpr double kPi = 3.1415926535;
} // namespace

RotateTiltStep rotateTiltStep(const UIUtil::Vec2D &previous, const UIUtil::Vec2D &current, double tilt,
                              double rotation)
{
    RotateTiltStep step;
    step.tilt = std::clamp(std::trunc(current.y - previous.y) * kTiltPerUnit + std::trunc(tilt), -kTiltLimit,
                           kTiltLimit);
    const double g = std::trunc((current.x - previous.x + 1.0) * 0.5);
    const double sign = ((g < 0 && current.y > 0) || (g >= 0 && current.y <= 0)) ? 1.0 : -1.0;
    const double length = std::hypot(current.x, current.y);
    // A fast sideways move close to the centre sweeps more than the arcsine covers: it turns
    // by half a turn at most. At the centre itself nothing turns.
    double ratio = length > 0 ? std::abs(g) / length : 0.0;
    ratio = std::min(ratio, 1.0);
    step.rotation = std::trunc(rotation) + sign * std::trunc(2 * std::asin(ratio) * 18000 / kPi);
    return step;
}

} // namespace MMView
} // namespace Orvan
