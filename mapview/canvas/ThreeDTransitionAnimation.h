#pragma once

#include "widgets/controls/VariantAnimation.h"

#include <QColor>
#include <QPoint>
#include <QRectF>

namespace Orvan {
namespace MMView {

// Carries the view between the flat and the tilted picture: as its value runs from 0 to 1
// it hands out the grid colour, tilt and rotation, and scene rectangle of that moment.
class ThreeDTransitionAnimation : public UIUtil::VariantAnimation
{
    Q_OBJECT
public:
    explicit ThreeDTransitionAnimation(QObject *parent = nullptr);

    void setGridColors(const QColor &start, const QColor &end);
    void setTiltRotationRange(int startTilt, int endTilt, int startRotation, int endRotation);
    void setSceneRects(const QRectF &start, const QRectF &end);

signals:
    void gridColorChanged(const QColor &colour);
    void tiltRotChanged(const QPoint &tiltRotation);
    void sceneRectChanged(const QRectF &rect);

private:
    void handleValue(const QVariant &value);

    QColor m_startGridColor;
    QColor m_endGridColor;
    int m_startTilt = 0;
    int m_startRotation = 0;
    int m_endTilt = 0;
    int m_endRotation = 0;
    QRectF m_startRect;
    QRectF m_endRect;
};

} // namespace MMView
} // namespace Orvan
