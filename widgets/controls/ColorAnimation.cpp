/*
 * Blends colours channel by channel in a selectable colour space and uses that blend as the
 * interpolator of a Qt animation. Hues are handled apart from the other channels because they lie
 * on a circle.
 */
#include "widgets/controls/ColorAnimation.h"

#include <QEasingCurve>

#include <cmath>

namespace Orvan {
namespace UIUtil {

namespace {

double lerpColorChannel(double from, double to, double t)
{
    return from + (to - from) * t;
}

// Kept inside 0..1 so that an easing curve that overshoots never makes an invalid colour.
double mixChannel(double from, double to, double t)
{
    return qBound(0.0, lerpColorChannel(from, to, t), 1.0);
}

// Hues in 0..1 (-1 for achromatic), mixed the short way round the colour circle.
double mixHue(double from, double to, double t)
{
    // Moves the achromatic -1 to 0, the same point on the circle as 1.
    if (from < 0.0)
        from += 1.0;
    if (to < 0.0)
        to += 1.0;
    // More than half the circle apart, the lower hue is raised by a full turn. From 0.9 to 0.1
    // becomes 0.9 to 1.1, and t = 0.75 gives 1.05, which wraps to 0.05.
    if (std::abs(from - to) > 0.5) {
        if (from < to)
            from += 1.0;
        else
            to += 1.0;
    }
    double r = lerpColorChannel(from, to, t);
    if (r >= 1.0)
        r -= 1.0;
    // Reached when an overshooting curve carries t outside 0 to 1.
    if (r < 0.0)
        r += 1.0;
    return qBound(0.0, r, 1.0);
}

} // namespace

QColor interpolateColor(const QColor &from, const QColor &to, double t, int mode)
{
    QColor result;
    switch (mode) {
    case QColor::Rgb:
        result.setRgbF(mixChannel(from.redF(), to.redF(), t), mixChannel(from.greenF(), to.greenF(), t),
                       mixChannel(from.blueF(), to.blueF(), t));
        break;
    case QColor::Hsv:
        result.setHsvF(mixHue(from.hsvHueF(), to.hsvHueF(), t),
                       mixChannel(from.hsvSaturationF(), to.hsvSaturationF(), t),
                       mixChannel(from.valueF(), to.valueF(), t));
        break;
    case QColor::Cmyk:
        result.setCmykF(mixChannel(from.cyanF(), to.cyanF(), t), mixChannel(from.magentaF(), to.magentaF(), t),
                        mixChannel(from.yellowF(), to.yellowF(), t), mixChannel(from.blackF(), to.blackF(), t));
        break;
    case QColor::Hsl:
        result.setHslF(mixHue(from.hslHueF(), to.hslHueF(), t),
                       mixChannel(from.hslSaturationF(), to.hslSaturationF(), t),
                       mixChannel(from.lightnessF(), to.lightnessF(), t));
        break;
    default:
        return QColor();
    }
    // Has to come last, since the setters above reset alpha to opaque.
    result.setAlphaF(mixChannel(from.alphaF(), to.alphaF(), t));
    return result;
}

ColorAnimation::ColorAnimation(int mode, QObject *parent)
    : QVariantAnimation(parent)
    , m_mode(mode)
{
    setEasingCurve(QEasingCurve::InOutCubic);
    setDuration(300);
}

// Progress arrives with the easing curve already applied, so channels run straight against eased
// progress, not against time.
QVariant ColorAnimation::interpolated(const QVariant &from, const QVariant &to, qreal progress) const
{
    const QColor mixed = interpolateColor(from.value<QColor>(), to.value<QColor>(), progress, m_mode);
    // An invalid result marks a mode outside the four spaces.
    if (mixed.isValid())
        return mixed;
    return QVariantAnimation::interpolated(from, to, progress);
}

} // namespace UIUtil
} // namespace Orvan
