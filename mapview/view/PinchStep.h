#pragma once

#include <QPointF>

namespace Orvan {
namespace MMView {

// What one step of a pinch does to the view: in the 3-D view a vertical move of the
// fingers tilts and a turn rotates; in the flat view a move shifts the projection centre.
// Both zoom by the pinch's scale. Angles are hundredths of a degree, as in the view state.
class PinchStep
{
public:
    // The pinch's change flags, as QPinchGesture gives them.
    enum Change { ScaleChanged = 0x1, RotationChanged = 0x2, CentreChanged = 0x4 };

    struct Result
    {
        double tilt = 0;
        double rotation = 0;
        QPointF centre;
        double zoom = 1;
    };

    PinchStep(bool threeD, double tilt, double rotation, const QPointF &centre, double zoom);

    // Angles of the gesture in degrees, points in the widget's pixels.
    Result apply(int changes, double rotationAngle, double lastRotationAngle, const QPointF &centrePoint,
                 const QPointF &lastCentrePoint, double scaleFactor, double viewportHeight) const;

private:
    bool m_threeD;
    double m_tilt;
    double m_rotation;
    QPointF m_centre;
    double m_zoom;
};

} // namespace MMView
} // namespace Orvan
