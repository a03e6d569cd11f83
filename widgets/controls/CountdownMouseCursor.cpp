/*
 * Counts a delay down with a repeating timer and mirrors the remaining ticks in the application's
 * override cursor. start() sets the tick count and puts up the cursor, each timeout swaps in a new
 * one from cursorFor(), and the last tick or stop() takes it down.
 */
#include "widgets/controls/CountdownMouseCursor.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

namespace Orvan {
namespace UIUtil {

CountdownMouseCursor::CountdownMouseCursor(QObject *parent, bool drawn)
    : QObject(parent)
    , m_drawn(drawn)
{
    connect(&m_timer, &QTimer::timeout, this, &CountdownMouseCursor::handleTimerTimeout);
}

CountdownMouseCursor::~CountdownMouseCursor()
{
    stop();
}

void CountdownMouseCursor::start(int durationMs, int steps)
{
    stop();
    if (durationMs <= 0)
        return;
    // For 1000 ms and 2 steps this makes 20 ticks of 50 ms each; a step count of 0 or less counts
    // as 1.
    m_total = 10 * (steps > 0 ? steps : 1);
    m_remaining = m_total;
    m_timer.start(durationMs / m_total);
    QApplication::setOverrideCursor(cursorFor(m_total, 0));
    m_overrideActive = true;
}

void CountdownMouseCursor::stop()
{
    if (m_timer.isActive())
        m_timer.stop();
    restoreCursor();
}

void CountdownMouseCursor::restoreCursor()
{
    // Override cursors form a stack, so the flag pairs each push in start() with a single pop; an
    // extra pop could remove a cursor set elsewhere.
    if (!m_overrideActive)
        return;
    QApplication::restoreOverrideCursor();
    m_overrideActive = false;
}

void CountdownMouseCursor::handleTimerTimeout()
{
    --m_remaining;
    if (m_remaining <= 0) {
        emit zero();
        if (m_timer.isActive())
            m_timer.stop();
        restoreCursor();
        return;
    }
    if (m_overrideActive)
        QApplication::changeOverrideCursor(cursorFor(m_total, m_remaining));
    emit intervalReached();
}

QCursor CountdownMouseCursor::cursorFor(int total, int remaining) const
{
    if (!m_drawn) {
        if (total <= 0)
            return QCursor(Qt::WaitCursor);
        // Maps the remaining fifths to shapes 5 to 10: of 20 ticks, 19 left gives 19 / 4 + 5 = 9,
        // and 3 left gives 5. Totals below 5 would make the divisor 0 and take the blank shape
        // instead.
        const int fifth = total / 5;
        const int shape = fifth > 0 ? remaining / fifth + 5 : Qt::BlankCursor;
        return QCursor(Qt::CursorShape(qBound(int(Qt::SizeVerCursor), shape, int(Qt::BlankCursor))));
    }
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect disc(16, 16, 15, 15);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(disc);
    if (total > 0) {
        painter.setBrush(Qt::black);
        // Qt measures pie angles in sixteenths of a degree, so 5760 is a full circle; 10 of 20
        // ticks left gives 2880, half the disc.
        painter.drawPie(disc, 0, remaining * 5760 / total);
    }
    painter.end();
    return QCursor(pixmap, 16, 16);
}

} // namespace UIUtil
} // namespace Orvan
