/*
 * Makes a splitter whose handles pass mouse moves on to QSplitterHandle while the left button is
 * down and ignore other moves.
 */
#include "widgets/controls/GrowingSplitter.h"

#include <QMouseEvent>

namespace Orvan {
namespace UIUtil {

GrowingSplitterHandle::GrowingSplitterHandle(Qt::Orientation orientation, QSplitter *parent)
    : QSplitterHandle(orientation, parent)
{
}

void GrowingSplitterHandle::mouseMoveEvent(QMouseEvent *event)
{
    // Tests the set of held buttons, since a move event has no single button that caused it.
    if (event->buttons() & Qt::LeftButton)
        QSplitterHandle::mouseMoveEvent(event);
    else
        event->ignore();
}

GrowingSplitter::GrowingSplitter(Qt::Orientation orientation, QWidget *parent)
    : QSplitter(orientation, parent)
{
}

QSplitterHandle *GrowingSplitter::createHandle()
{
    // Overriding this factory is what makes QSplitter use the custom handle.
    return new GrowingSplitterHandle(orientation(), this);
}

} // namespace UIUtil
} // namespace Orvan
