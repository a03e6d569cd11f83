/*
 * Turns one pinch step into new view values by adding the step's changes to the values the object
 * was built with. It stores and clamps nothing, so a following step builds on this one only
 * through a new object holding the result.
 */
#include "mapview/view/PinchStep.h"

namespace Orvan {
namespace MMView {

PinchStep::PinchStep(bool threeD, double tilt, double rotation, const QPointF &centre, double zoom)
    : m_threeD(threeD)
    , m_tilt(tilt)
    , m_rotation(rotation)
    , m_centre(centre)
    , m_zoom(zoom)
{
}

PinchStep::Result PinchStep::apply(int changes, double rotationAngle, double lastRotationAngle,
                                   const QPointF &centrePoint, const QPointF &lastCentrePoint, double scaleFactor,
                                   double viewportHeight) const
{
    Result out;
    out.tilt = m_tilt;
    out.rotation = m_rotation;
    out.centre = m_centre;
    const double factor = (changes & ScaleChanged) ? scaleFactor : 1.0;
    out.zoom = m_zoom * factor;
    const bool moved = changes & CentreChanged;
    if (m_threeD) {
        const double turn = (changes & RotationChanged) ? rotationAngle - lastRotationAngle : 0.0;
        // Moving down 50 px in a viewport 500 px high gives 18 degrees, so the tilt below grows by
        // 1800. A height of 0 gives no tilt instead of a division by zero.
        const double tilt =
            moved && viewportHeight > 0 ? (centrePoint.y() - lastCentrePoint.y()) / viewportHeight * 180.0 : 0.0;
        out.tilt = m_tilt + 100 * tilt;
        out.rotation = m_rotation + 100 * turn;
    } else if (moved) {
        out.centre = m_centre + (centrePoint - lastCentrePoint);
    }
    return out;
}

} // namespace MMView
} // namespace Orvan
