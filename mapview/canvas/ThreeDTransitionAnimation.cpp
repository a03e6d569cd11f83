/*
 * Runs a value from 0 to 1 over a second and a half and turns each step into three signals: the
 * blended grid colour, the tilt with the rotation, and the scene rectangle. The setters only store
 * the end points, and the handler reads them afresh at each step, so they have to be set before
 * the start for the first steps to blend from the right ones.
 */
#include "mapview/canvas/ThreeDTransitionAnimation.h"

#include "widgets/controls/ColorAnimation.h"

#include <QEasingCurve>

namespace Orvan {
namespace MMView {

ThreeDTransitionAnimation::ThreeDTransitionAnimation(QObject *parent)
    : UIUtil::VariantAnimation(parent)
{
    setDuration(1500);
    setEasingCurve(QEasingCurve::InOutCubic);
    setStartValue(0.0);
    setEndValue(1.0);
    connect(this, &QVariantAnimation::valueChanged, this, &ThreeDTransitionAnimation::handleValue);
}

void ThreeDTransitionAnimation::setGridColors(const QColor &start, const QColor &end)
{
    m_startGridColor = start;
    m_endGridColor = end;
}

void ThreeDTransitionAnimation::setTiltRotationRange(int startTilt, int endTilt, int startRotation,
                                                     int endRotation)
{
    m_startTilt = startTilt;
    m_endTilt = endTilt;
    m_startRotation = startRotation;
    m_endRotation = endRotation;
}

void ThreeDTransitionAnimation::setSceneRects(const QRectF &start, const QRectF &end)
{
    m_startRect = start;
    m_endRect = end;
}

void ThreeDTransitionAnimation::handleValue(const QVariant &value)
{
    bool ok = false;
    const double t = value.toDouble(&ok);
    // A value can also change outside a run, as when the current time is set by hand; the view
    // must not move then. The final value still passes, since Qt delivers it before the animation
    // stops.
    if (!ok || state() != QAbstractAnimation::Running)
        return;
    emit gridColorChanged(UIUtil::interpolateColor(m_startGridColor, m_endGridColor, t,
                                                   int(m_startGridColor.spec())));
    // Tilt travels as x and rotation as y, rounded to whole numbers: from 0 to 45, the halfway
    // tilt of 22.5 goes out as 23.
    emit tiltRotChanged(QPointF(m_startTilt + (m_endTilt - m_startTilt) * t,
                                m_startRotation + (m_endRotation - m_startRotation) * t)
                            .toPoint());
    const QPointF topLeft = m_startRect.topLeft() + (m_endRect.topLeft() - m_startRect.topLeft()) * t;
    const QPointF bottomRight =
        m_startRect.bottomRight() + (m_endRect.bottomRight() - m_startRect.bottomRight()) * t;
    emit sceneRectChanged(QRectF(topLeft, bottomRight));
}

} // namespace MMView
} // namespace Orvan
