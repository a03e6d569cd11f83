#include "app/docwindow/FirstPaintHeapRelease.h"

#include "platform/desktop/HeapTrim.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace Orvan {
namespace DocWindowMan {

FirstPaintHeapRelease::FirstPaintHeapRelease(QWidget *window)
    : QObject(window)
{
}

void FirstPaintHeapRelease::watch(QWidget *window)
{
    if (!window)
        return;
    // The paint events go to the views inside the window, so the whole application is watched
    // until the first of them arrives.
    qApp->installEventFilter(new FirstPaintHeapRelease(window));
}

bool FirstPaintHeapRelease::eventFilter(QObject *watched, QEvent *event)
{
    if (m_scheduled || event->type() != QEvent::Paint)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    auto *window = qobject_cast<QWidget *>(parent());
    if (!widget || !window || (widget != window && !window->isAncestorOf(widget)))
        return false;
    m_scheduled = true;
    qApp->removeEventFilter(this);
    // After the paint and whatever the views queued behind it.
    QTimer::singleShot(0, this, &FirstPaintHeapRelease::release);
    return false;
}

void FirstPaintHeapRelease::release()
{
    Desktop::giveFreedHeapBack();
    deleteLater();
}

} // namespace DocWindowMan
} // namespace Orvan
