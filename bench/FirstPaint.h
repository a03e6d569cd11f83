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
    }
    bool painted = false;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *target = qobject_cast<QWidget *>(object);
        if (event->type() == QEvent::Paint && target && (target == m_widget || m_widget->isAncestorOf(target)))
            painted = true;
        return false;
    }

private:
    QWidget *m_widget;
};

// Shows the window at the size the window benchmarks use and returns once the widget inside it
// (a view's viewport) has painted, and then settleMs later: the ideas and links of a map fade
// in, and a step measured before they stand would measure the fading too.
inline void showUntilPainted(QWidget *window, QWidget *widget, int settleMs = 0)
{
    FirstPaint firstPaint(widget);
    widget->installEventFilter(&firstPaint);
    window->resize(1200, 800);
    window->show();
    while (!firstPaint.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    widget->removeEventFilter(&firstPaint);
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < settleMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}
