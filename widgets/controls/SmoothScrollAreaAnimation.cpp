/*
 * Moves a scroll area by running one animation over a point whose x and y are the values of the
 * horizontal and vertical scroll bars. The page and fraction slots work out a distance from the
 * bars' page steps and pass it to scrollBy(), which like scrollTo() ends in animateTo() or, when
 * not animated, in setPosition(). Each value the animation reports comes back through
 * handleVariantAnimationValueChanged() to setPosition(). The area is held by a guarded pointer
 * that is checked before use, so this object may outlive it.
 */
#include "widgets/controls/SmoothScrollAreaAnimation.h"

#include "widgets/controls/VariantAnimation.h"

#include <QAbstractScrollArea>
#include <QEasingCurve>
#include <QScrollBar>

#include <cmath>

namespace Orvan {
namespace UIUtil {

SmoothScrollAreaAnimation::SmoothScrollAreaAnimation(QAbstractScrollArea *area, QObject *parent)
    : QObject(parent)
    , m_area(area)
    , m_animation(new VariantAnimation(this))
{
    m_animation->setDuration(1000);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            &SmoothScrollAreaAnimation::handleVariantAnimationValueChanged);
    // A person scrolling takes over: the thumb dragged, the wheel turned or a page clicked
    // while a scroll flies would otherwise be pulled back at the next frame.
    if (area) {
        for (QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
            // Slider actions emit actionTriggered but setValue() does not, so the frames written
            // by setPosition() do not stop the animation that produces them.
            if (bar)
                connect(bar, &QAbstractSlider::actionTriggered, m_animation, &QAbstractAnimation::stop);
        }
    }
}

QPoint SmoothScrollAreaAnimation::currentPosition() const
{
    if (!m_area || !m_area->horizontalScrollBar() || !m_area->verticalScrollBar())
        return QPoint(0, 0);
    return QPoint(m_area->horizontalScrollBar()->value(), m_area->verticalScrollBar()->value());
}

// The default QSize is -1 by -1, which isValid() rejects; scrollPage() relies on that to tell
// missing bars from a page step of 0.
QSize SmoothScrollAreaAnimation::pageSteps() const
{
    if (!m_area || !m_area->horizontalScrollBar() || !m_area->verticalScrollBar())
        return QSize();
    return QSize(m_area->horizontalScrollBar()->pageStep(), m_area->verticalScrollBar()->pageStep());
}

// The scroll bars clamp each value to their own range, so callers may pass a target beyond either
// end and the view stops at that end.
void SmoothScrollAreaAnimation::setPosition(const QPoint &pos)
{
    if (!m_area)
        return;
    if (QScrollBar *bar = m_area->horizontalScrollBar())
        bar->setValue(pos.x());
    if (QScrollBar *bar = m_area->verticalScrollBar())
        bar->setValue(pos.y());
}

void SmoothScrollAreaAnimation::handleVariantAnimationValueChanged(const QVariant &value)
{
    setPosition(value.toPoint());
}

// A running scroll is replaced by one that starts at the value it had reached, on a curve without
// a slow start, so that the view does not seem to halt in between. From rest the curve eases in
// and out. Both branches set the curve because the previous call may have left the other one in
// place.
void SmoothScrollAreaAnimation::animateTo(const QPoint &target)
{
    QPoint start;
    if (m_animation->state() == QAbstractAnimation::Running) {
        const QVariant current = m_animation->currentValue();
        m_animation->stop();
        m_animation->setEasingCurve(QEasingCurve::OutCubic);
        start = current.toPoint();
    } else {
        m_animation->setEasingCurve(QEasingCurve::InOutCubic);
        start = currentPosition();
    }
    m_animation->setStartValue(start);
    m_animation->setEndValue(target);
    m_animation->start();
}

void SmoothScrollAreaAnimation::scrollBy(int dx, int dy, bool animated)
{
    if (!m_area)
        return;
    // The distance counts from the position reached, not from the target of a running scroll: 100
    // asked for at 0 and again when the view has come to 50 ends at 150.
    const QPoint target = currentPosition() + QPoint(dx, dy);
    if (animated)
        animateTo(target);
    else
        setPosition(target);
}

void SmoothScrollAreaAnimation::scrollBy(int dx, int dy)
{
    scrollBy(dx, dy, true);
}

void SmoothScrollAreaAnimation::scrollTo(int x, int y, bool animated)
{
    if (!m_area)
        return;
    if (animated)
        animateTo(QPoint(x, y));
    else
        setPosition(QPoint(x, y));
}

void SmoothScrollAreaAnimation::scrollTo(int x, int y)
{
    scrollTo(x, y, true);
}

void SmoothScrollAreaAnimation::scrollDown(double pageFraction)
{
    // Truncation rounds towards zero in both directions, so scrollDown() and scrollUp() with the
    // same fraction cover the same distance: half of a page step of 605 is 302 either way.
    scrollBy(0, int(std::trunc(pageSteps().height() * pageFraction)));
}

void SmoothScrollAreaAnimation::scrollUp(double pageFraction)
{
    scrollBy(0, int(std::trunc(-pageSteps().height() * pageFraction)));
}

void SmoothScrollAreaAnimation::scrollPage(int dx, int dy)
{
    const QSize steps = pageSteps();
    // Without this check the -1 by -1 of an invalid size would be taken as a distance.
    if (!steps.isValid())
        return;
    scrollBy(dx * steps.width(), dy * steps.height());
}

void SmoothScrollAreaAnimation::scrollPageDown()
{
    scrollPage(0, 1);
}

void SmoothScrollAreaAnimation::scrollPageUp()
{
    scrollPage(0, -1);
}

void SmoothScrollAreaAnimation::scrollPageLeft()
{
    scrollPage(-1, 0);
}

void SmoothScrollAreaAnimation::scrollPageRight()
{
    scrollPage(1, 0);
}

void SmoothScrollAreaAnimation::ensureVisible(const QRect &rect, bool withMargins, int xMargin, int yMargin)
{
    if (!m_area || !m_area->viewport())
        return;
    const QPoint current = currentPosition();
    QPoint target = current;
    if (withMargins) {
        const int w = m_area->viewport()->width();
        const int h = m_area->viewport()->height();
        // A margin above half the viewport would make the two margins overlap, leaving no position
        // that satisfies both. With a viewport 800 wide, a margin of 500 becomes 400.
        xMargin = qMin(xMargin, w / 2);
        yMargin = qMin(yMargin, h / 2);
        // Both edges are compared with the present position. With a viewport 800 wide at 0 and a
        // margin of 50, a rectangle from 900 to 949 passes the right limit of 750, and the target
        // becomes 949 + 50 - 800 = 199. An edge exactly on its limit yields the present position,
        // so equality causes no movement.
        if (rect.left() <= current.x() + xMargin)
            target.setX(rect.left() - xMargin);
        // Applied last, so a rectangle wider than the viewport ends aligned by its right edge.
        if (rect.right() >= current.x() + w - xMargin)
            target.setX(rect.right() + xMargin - w);
        if (rect.top() <= current.y() + yMargin)
            target.setY(rect.top() - yMargin);
        // Tested after the top edge, so for a rectangle too tall for the viewport the bottom edge
        // decides.
        if (rect.bottom() >= current.y() + h - yMargin)
            target.setY(rect.bottom() + yMargin - h);
    } else {
        target = rect.topLeft();
    }
    if (target == current)
        return;
    m_animation->setStartValue(current);
    m_animation->setEndValue(target);
    if (m_animation->state() != QAbstractAnimation::Running)
        m_animation->start();
}

void SmoothScrollAreaAnimation::ensureVisible(int x, int y, bool withMargins, int xMargin, int yMargin)
{
    // One pixel is the smallest rectangle whose right and bottom edges fall on the point itself;
    // with a size of 0 they would lie one pixel before it.
    ensureVisible(QRect(x, y, 1, 1), withMargins, xMargin, yMargin);
}

} // namespace UIUtil
} // namespace Orvan
