#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QWidget>

// Notes the first paint of a widget or of any widget inside it, once installed as an event
// filter on the widget or on the application; the paint itself is over when the event loop
// returns.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget *widget)
        : m_widget(widget)
    {
        m_clock.start();
    }
    bool painted = false;
    // Since the filter was made, when the first paint began.
    qint64 paintBeganNs = 0;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *target = qobject_cast<QWidget *>(object);
        if (event->type() == QEvent::Paint && target && (target == m_widget || m_widget->isAncestorOf(target))) {
            if (!painted)
                paintBeganNs = m_clock.nsecsElapsed();
            painted = true;
        }
        return false;
    }

private:
    QWidget *m_widget;
    QElapsedTimer m_clock;
};

// Shows the window at the size the window benchmarks use and returns once the widget inside it
// (a view's viewport) has painted, and then settleMs later: the ideas and links of a map fade
// in, and a step measured before they stand would measure the fading too. paintBeganNs, when
// given, takes how long after the show the paint began.
inline void showUntilPainted(QWidget *window, QWidget *widget, int settleMs = 0, qint64 *paintBeganNs = nullptr)
{
    FirstPaint firstPaint(widget);
    widget->installEventFilter(&firstPaint);
    window->resize(1200, 800);
    window->show();
    while (!firstPaint.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    widget->removeEventFilter(&firstPaint);
    if (paintBeganNs)
        *paintBeganNs = firstPaint.paintBeganNs;
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < settleMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}
