#pragma once

#include <QCursor>
#include <QObject>
#include <QTimer>

namespace Orvan {
namespace UIUtil {

// Shows the passing of a short delay in the mouse pointer: while it runs, the application's
// override cursor shows, tick by tick, how much of the delay is left. Ten ticks per step.
class CountdownMouseCursor : public QObject
{
    Q_OBJECT
public:
    // drawn: a painted pie cursor; otherwise built-in cursor shapes.
    CountdownMouseCursor(QObject *parent, bool drawn);
    ~CountdownMouseCursor() override;

    // Stops a running countdown first; a duration of 0 or less only stops.
    void start(int durationMs, int steps);
    // Stops the ticks and restores the cursor that was there before.
    void stop();

    bool isRunning() const { return m_timer.isActive(); }
    int totalTicks() const { return m_total; }
    int remainingTicks() const { return m_remaining; }

    // The cursor shown with remaining of total ticks left.
    QCursor cursorFor(int total, int remaining) const;

signals:
    void intervalReached();
    void zero();

private slots:
    void handleTimerTimeout();

private:
    void restoreCursor();

    QTimer m_timer;
    int m_total = 0;
    int m_remaining = 0;
    bool m_overrideActive = false;
    bool m_drawn;
};

} // namespace UIUtil
} // namespace Orvan
