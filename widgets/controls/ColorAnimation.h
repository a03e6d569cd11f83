#pragma once

#include <QColor>
#include <QVariantAnimation>

namespace Orvan {
namespace UIUtil {

// Mixes two colours at progress t (0 to 1) in the colour space of mode (QColor::Spec values:
// 1 RGB, 2 HSV, 3 CMYK, 4 HSL), every channel and alpha on a straight line; hues go the
// short way round the circle and achromatic colours count as hue 0. Any other mode gives
// an invalid colour.
QColor interpolateColor(const QColor &from, const QColor &to, double t, int mode);

// Animates a QColor in a chosen colour space; a mode outside the four spaces mixes as a
// plain variant animation of colours does.
class ColorAnimation : public QVariantAnimation
{
    Q_OBJECT
public:
    ColorAnimation(int mode, QObject *parent = nullptr);

    int mode() const { return m_mode; }

protected:
    QVariant interpolated(const QVariant &from, const QVariant &to, qreal progress) const override;

private:
    int m_mode;
};

} // namespace UIUtil
} // namespace Orvan
