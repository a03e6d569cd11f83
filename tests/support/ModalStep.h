#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace TestSupport {

// Runs the step on the next modal window of the kind asked for (and, when a child name is
// given, holding such a child), then lets the call that opened it go on: a modal dialog's
// exec() does not return until it closes, so the step must come from a timer. Arm it before
// the command that opens the window; without one it gives up after half a minute.
template<typename Modal>
void onNextModal(const std::function<void(Modal *)> &step, const char *childName = nullptr)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    int polls = 0;
    QObject::connect(timer, &QTimer::timeout, [timer, step, childName, polls]() mutable {
        auto *modal = qobject_cast<Modal *>(QApplication::activeModalWidget());
        if (modal && (!childName || modal->template findChild<QObject *>(QLatin1String(childName)))) {
            timer->stop();
            timer->deleteLater();
            step(modal);
        } else if (++polls > 3000) {
            timer->deleteLater();
        }
    });
    timer->start();
}

} // namespace TestSupport
