#pragma once

#include <QAbstractSlider>

namespace Orvan {
namespace UIUtil {

// A slider drawn as the visible half of a ribbed cylinder seen from the side. A drag turns
// the cylinder with the pointer, so the value follows the pointer's movement instead of
// jumping to an absolute position.
class ThumbWheel : public QAbstractSlider
{
    Q_OBJECT
public:
    ThumbWheel(QWidget *parent, int minimum, int maximum);

    // When set, minimum and maximum name the same position and values past one end
    // re-enter from the other.
    bool wrapAround = false;

    bool tracking() const { return m_tracking; }
    double transmissionRatio() const { return m_transmissionRatio; }

    // The value the pointer position maps to: the angle under the pointer, over half a turn
    // from one edge to the other, scaled by the range and the transmission ratio.
    int valueAt(const QPoint &pos) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    virtual void setOrientation(Qt::Orientation orientation);
    virtual void setTracking(bool tracking);
    virtual void setTransmissionRatio(double ratio);
    virtual void setValue(double value);
    virtual void setValue(int value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void stepBy(int delta);

    bool m_tracking = true;
    bool m_grabbed = false;
    double m_transmissionRatio = 1.0;
    int m_lastMouseValue = -1;
};

} // namespace UIUtil
} // namespace Orvan
