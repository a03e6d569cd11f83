#pragma once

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
