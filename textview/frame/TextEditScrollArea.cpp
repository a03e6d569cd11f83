/*
 * Turns scroller, wheel and paging events into signals and leaves the actual scrolling to whoever
 * is connected to them.
 */
#include "textview/frame/TextEditScrollArea.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QScroller>
#include <QWheelEvent>

namespace Orvan {
namespace TView {

TextEditScrollArea::TextEditScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
    setAccessibleName(tr("Idea Text Editors"));
    setAccessibleDescription(
        tr("Shows the mindmap ideas in a sequence and allows you to edit the contents of the ideas."));
    // From here on QScroller sends the ScrollPrepare and Scroll events that event() answers.
    QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);
}

bool TextEditScrollArea::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ScrollPrepare: {
        auto *prepare = static_cast<QScrollPrepareEvent *>(event);
        prepare->setViewportSize(viewport()->size());
        const int height = widget() ? widget()->height() : 0;
        // The zero width rules out sideways scrolling; without a widget the height is zero too.
        prepare->setContentPosRange(QRectF(0, 0, 0, height));
        prepare->setContentPos(QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value()));
        // QScroller starts no scrolling unless this event is accepted.
        prepare->accept();
        return true;
    }
    case QEvent::Scroll: {
        const QPointF pos = static_cast<QScrollEvent *>(event)->contentPos();
        emit scrollTo(qRound(pos.x()), qRound(pos.y()), false);
        event->accept();
        return true;
    }
    default:
        return QScrollArea::event(event);
    }
}

void TextEditScrollArea::wheelEvent(QWheelEvent *event)
{
    // Passed on in Qt's unit of an eighth of a degree, so a common wheel notch gives 120 or -120.
    // Accepting the event keeps it from the parent widget.
    emit delta(event->angleDelta().y());
    event->accept();
}

void TextEditScrollArea::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::MoveToNextPage) || event->matches(QKeySequence::MoveToPreviousPage)) {
        emit pageKey(event->matches(QKeySequence::MoveToNextPage) ? 1 : -1);
        event->accept();
        return;
    }
    // Other keys keep the base class's behaviour.
    QScrollArea::keyPressEvent(event);
}

} // namespace TView
} // namespace Orvan
