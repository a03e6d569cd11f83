/*
 * Turns mouse presses and key releases into the click signal through one method, trigger. With no
 * countdown set the signal goes out at once; otherwise a 10 ms timer polls the clock until the
 * time is over. The running timer is the only mark of a countdown, and painting and remainingSecs
 * both go by it.
 */
#include "media/webcam/CameraControl.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace Orvan {
namespace RealCameraMan {

CameraControl::CameraControl(QWidget *parent)
    : QWidget(parent)
{
    QPalette transparent = palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        transparent.setColor(QPalette::ColorRole(role), Qt::transparent);
    setPalette(transparent);
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
    setToolTip(tr("Click to take a photo"));
    m_monotonic.start();
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &CameraControl::onStartTimerTimeout);
}

CameraControl::~CameraControl() = default;

// An empty function brings back the built-in elapsed timer.
void CameraControl::setClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}

qint64 CameraControl::now() const
{
    return m_clock ? m_clock() : m_monotonic.elapsed();
}

qint64 CameraControl::elapsed() const
{
    // A clock is never read backwards: a countdown cannot grow.
    return m_start < 0 ? 0 : qMax<qint64>(0, now() - m_start);
}

int CameraControl::remainingSecs() const
{
    if (!m_timer.isActive())
        return -1;
    // Whole seconds passed are subtracted: of 3 seconds, 1200 ms in, 3 - 1 leaves 2.
    return int(m_countdownSecs - elapsed() / 1000);
}

// A running countdown keeps its start time, so the new length applies to it at once.
void CameraControl::setcountdownSecs(int secs)
{
    m_countdownSecs = secs;
    update();
}

void CameraControl::setListenToKeyRelease(bool on)
{
    m_listenToKeyRelease = on;
}

// A second trigger during a countdown neither restarts nor shortens it.
void CameraControl::trigger()
{
    if (m_countdownSecs <= 0) {
        emit click();
    } else if (!m_timer.isActive()) {
        m_start = now();
        m_timer.start();
    }
    update();
}

void CameraControl::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    trigger();
}

void CameraControl::keyReleaseEvent(QKeyEvent *event)
{
    if (!m_listenToKeyRelease || event->isAutoRepeat()) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    event->accept();
    trigger();
}

void CameraControl::onStartTimerTimeout()
{
    // The comparison is strict: a 3 second countdown still waits at 3000 ms and fires from 3001 ms
    // on.
    if (qint64(m_countdownSecs) * 1000 < elapsed()) {
        // Stopped before the signal, so receivers see isCounting as false and may start another
        // countdown.
        m_timer.stop();
        emit click();
    }
    update();
}

void CameraControl::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(0.5);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::black);
    painter.drawRoundedRect(rect(), 10, 10, Qt::AbsoluteSize);
    if (!m_timer.isActive()) {
        const int radius = qMin(width(), height()) / 3;
        painter.drawEllipse(rect().center(), radius, radius);
        return;
    }
    painter.setOpacity(1.0);
    QFont big = font();
    // QFont needs a point size above zero, even in a widget with almost no height.
    big.setPointSize(qMax(1, height() / 2));
    painter.setFont(big);
    const QString text = QStringLiteral("%1").arg(qMax(0, remainingSecs()));
    QRect box = QFontMetrics(big).boundingRect(text);
    box.moveCenter(rect().center());
    painter.drawText(box, Qt::AlignCenter, text);
}

} // namespace RealCameraMan
} // namespace Orvan
