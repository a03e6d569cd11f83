/*
 * Implements a slider that is turned like a wheel by dragging, scrolling or keys. Mouse input goes
 * through valueAt, which turns a position into an angle and then a value; the handlers add just
 * the difference from m_lastMouseValue, so a press does not move the wheel by itself. Changes end
 * in setValue(int), which may wrap before QAbstractSlider bounds the value. paintEvent reverses
 * valueAt's scaling to place the ribs, so they travel with the pointer.
 */
#include "widgets/controls/ThumbWheel.h"

#include <qdrawutil.h>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWheelEvent>

#include <cmath>

namespace Orvan {
namespace UIUtil {

namespace {

const double kThumbWheelRibPitch = 2.0 * M_PI / 30.0; // 12 degrees
// 15 ribs of 12 degrees cover 180 degrees, the half turn in view.
const int kThumbWheelRibs = 15;

} // namespace

ThumbWheel::ThumbWheel(QWidget *parent, int minimum, int maximum)
    : QAbstractSlider(parent)
{
    QAbstractSlider::setOrientation(Qt::Vertical);
    setRange(minimum, maximum);
    setFocusPolicy(Qt::WheelFocus);
}

void ThumbWheel::setOrientation(Qt::Orientation orientation)
{
    QAbstractSlider::setOrientation(orientation);
    update();
}

void ThumbWheel::setTracking(bool tracking)
{
    // Separate from QAbstractSlider's own flag: when off, moves are skipped and the release
    // applies the whole drag at once.
    m_tracking = tracking;
}

void ThumbWheel::setTransmissionRatio(double ratio)
{
    // valueAt divides by the ratio, so it must not be zero.
    m_transmissionRatio = ratio;
}

void ThumbWheel::setValue(double value)
{
    setValue(int(std::trunc(value)));
}

void ThumbWheel::setValue(int value)
{
    // With a range of 0 to 360, 365 becomes 5 and -10 becomes 350. One span at most is added or
    // taken; a value still outside is bounded by the base class.
    if (wrapAround) {
        const int span = maximum() - minimum();
        if (value < minimum())
            value += span;
        if (value > maximum())
            value -= span;
    }
    QAbstractSlider::setValue(value);
}

// The pointer is projected onto the cylinder with acos, so a pixel near an edge turns it further
// than one in the middle. Halfway along is 90 degrees, a quarter of the range at ratio 1, and a
// full sweep is half the range. Positions outside are held at 0 or 180 degrees.
int ThumbWheel::valueAt(const QPoint &pos) const
{
    const QRect r = rect();
    const bool horizontal = orientation() == Qt::Horizontal;
    const int p = horizontal ? pos.x() : pos.y();
    const int a = horizontal ? r.left() : r.top();
    const int b = horizontal ? r.right() : r.bottom();
    double angle = 0.0;
    if (p > b)
        angle = M_PI;
    else if (p >= a && b > a)
        angle = std::acos(1.0 - 2.0 * double(p - a) / double(b - a));
    const double degrees = angle * 180.0 / M_PI;
    const double span = double(maximum()) - double(minimum());
    return minimum() + int(std::trunc(span * (degrees / m_transmissionRatio) / 360.0));
}

QSize ThumbWheel::sizeHint() const
{
    return orientation() == Qt::Horizontal ? QSize(120, 20) : QSize(20, 120);
}

QSize ThumbWheel::minimumSizeHint() const
{
    return orientation() == Qt::Horizontal ? QSize(30, 10) : QSize(10, 30);
}

void ThumbWheel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_grabbed = true;
    m_lastMouseValue = valueAt(event->pos());
}

void ThumbWheel::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_grabbed || !m_tracking)
        return;
    const int v = valueAt(event->pos());
    setValue(value() + v - m_lastMouseValue);
    m_lastMouseValue = v;
}

// Only the release that ends a drag turns the wheel: the release of a button that never
// grabbed it would jump by the distance to a stale position.
void ThumbWheel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_grabbed || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int v = valueAt(event->pos());
    // After tracked moves this adds just the rest since the last one; without tracking
    // m_lastMouseValue is still the press value, so it adds the full drag.
    setValue(value() + v - m_lastMouseValue);
    m_lastMouseValue = v;
    m_grabbed = false;
}

void ThumbWheel::wheelEvent(QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    const int step = (event->modifiers() & Qt::ControlModifier) ? singleStep() : pageStep();
    // A wheel notch is 120 units, and turning up lowers the value. Multiplying first keeps parts
    // of a notch: step 10 and delta 40 give 3.
    setValue(value() - step * delta / 120);
    event->accept();
}

void ThumbWheel::stepBy(int delta)
{
    setValue(value() + delta);
}

void ThumbWheel::keyPressEvent(QKeyEvent *event)
{
    const bool horizontal = orientation() == Qt::Horizontal;
    switch (event->key()) {
    case Qt::Key_Home:
        setValue(minimum());
        break;
    case Qt::Key_End:
        setValue(maximum());
        break;
    case Qt::Key_Left:
        if (horizontal)
            stepBy(-singleStep());
        break;
    case Qt::Key_Right:
        if (horizontal)
            stepBy(singleStep());
        break;
    case Qt::Key_Up:
        if (!horizontal)
            stepBy(-singleStep());
        break;
    case Qt::Key_Down:
        if (!horizontal)
            stepBy(singleStep());
        break;
    case Qt::Key_PageUp:
        stepBy(-pageStep());
        break;
    case Qt::Key_PageDown:
        stepBy(pageStep());
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
}

void ThumbWheel::paintEvent(QPaintEvent *)
{
    const QRect r = rect();
    const qreal dpr = devicePixelRatioF();
    QPixmap canvas(r.size() * dpr);
    canvas.setDevicePixelRatio(dpr);
    const QColor background = palette().color(backgroundRole());
    canvas.fill(background);

    QPainter p(&canvas);
    p.setOpacity(0.5);
    p.fillRect(r, palette().brush(backgroundRole()));

    const double span = double(maximum()) - double(minimum());
    // The ribs repeat each 12 degrees, so the remainder is enough: over 0 to 360 at ratio 1, value
    // 17 shifts them by 5 degrees. An empty range would divide by zero and gets 0.
    const double phase = span > 0.0
        ? std::fmod((double(value()) - double(minimum())) * 2.0 * M_PI / span * m_transmissionRatio,
                    kThumbWheelRibPitch)
        : 0.0;

    QPen dark(palette().color(QPalette::Shadow), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    QPen light(palette().color(QPalette::Midlight), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);

    // Drawn along the wheel's axis; for a horizontal wheel x and y change places.
    const bool horizontal = orientation() == Qt::Horizontal;
    const int origin = horizontal ? r.x() : r.y();
    const double radius = (horizontal ? r.width() : r.height()) * 0.5;
    const int acrossStart = (horizontal ? r.y() : r.x()) + 1;
    const int acrossEnd = (horizontal ? r.bottom() : r.right()) - 1;
    // Projects an angle onto the axis: on a wheel 120 pixels long, 90 degrees lands at 60, and
    // ribs get narrower towards the ends.
    auto edge = [&](double theta) { return origin - int(std::trunc((std::cos(theta) - 1.0) * radius)); };
    auto point = [&](int along, int across) { return horizontal ? QPoint(along, across) : QPoint(across, along); };
    auto line = [&](int along0, int across0, int along1, int across1) {
        p.drawLine(point(along0, across0), point(along1, across1));
    };

    int y0 = edge(phase);
    for (int i = 0; i < kThumbWheelRibs; ++i) {
        const int y1 = edge((i + 1) * kThumbWheelRibPitch + phase);
        QColor colour;
        // Factors below 100 darken: they rise from 60 at rib 0 to 132 at rib 6, then fall from 96
        // at rib 7 to 12 at rib 14.
        if (isEnabled())
            colour = background.lighter(i <= 6 ? 60 + 12 * i : 180 - 12 * i);
        else
            colour = palette().color(QPalette::Midlight);
        p.fillRect(QRect(point(y0, acrossStart), point(y1 - 1, acrossEnd - 1)), colour);

        p.setPen(dark);
        line(y0 + 1, acrossStart + 1, y0 + 1, acrossEnd - 1);
        line(y0 + 1, acrossStart + 1, y1, acrossStart + 1);
        line(y0, acrossEnd, y1, acrossEnd);
        p.setPen(light);
        line(y0, acrossStart, y0, acrossEnd - 1);
        line(y0, acrossStart, y1, acrossStart);
        line(y0, acrossEnd - 1, y1, acrossEnd - 1);
        y0 = y1;
    }
    p.setOpacity(1.0);
    qDrawShadePanel(&p, r, palette(), false, 1, nullptr);
    p.end();

    QPainter widgetPainter(this);
    widgetPainter.drawPixmap(0, 0, canvas);
}

} // namespace UIUtil
} // namespace Orvan
