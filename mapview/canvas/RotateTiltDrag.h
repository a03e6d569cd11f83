#pragma once

#include "core/Vec2D.h"

namespace Orvan {
namespace MMView {

// One step of a rotate-and-tilt drag: from the last and the current vector between the
// projection centre and the mouse, and the view's tilt and rotation (hundredths of a
// degree), the new tilt and rotation. A vertical move tilts by 5 per scene unit, up to a
// quarter turn either way; a sideways move turns by the angle it sweeps as seen from the
// centre.
struct RotateTiltStep
{
    double tilt = 0;
    double rotation = 0;
};

RotateTiltStep rotateTiltStep(const UIUtil::Vec2D &previous, const UIUtil::Vec2D &current, double tilt,
                              double rotation);

} // namespace MMView
} // namespace Orvan
