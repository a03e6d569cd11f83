/*
 * Runs one animation for a group of items selected together and repaints them as it moves. join()
 * hands out the latest pulse while it still stands at its first frame, or starts a new one. The
 * animation is given stepped() as a callback, which drops members that have left and repaints
 * those near a visible view. Once no member remains, the pulse stops and deletes itself.
 */
#include "mapview/canvas/SelectionPulse.h"

#include "mapview/canvas/CanvasItem.h"
#include "widgets/controls/VariantAnimation.h"

#include <QGraphicsScene>
#include <QGraphicsView>

namespace Orvan {
namespace MMView {

namespace {

// The pulse last begun: items selected before the next frame join it.
QPointer<SelectionPulse> g_latest;

} // namespace

SelectionPulse::SelectionPulse(QObject *owner)
    : QObject(owner)
{
}

// The item stays a member only while it is selected and its m_pulse points to the returned pulse;
// otherwise the next keepMembers() drops it.
SelectionPulse *SelectionPulse::join(QObject *owner, CanvasItem *item)
{
    SelectionPulse *pulse = g_latest.data();
    if (!pulse || pulse->parent() != owner || !pulse->isAtStart()) {
        if (!CanvasItem::selectionPulseWanted())
            return nullptr;
        pulse = new SelectionPulse(owner);
        pulse->m_animation = CanvasItem::createSelectionPulse(
            pulse,
            [pulse]() {
                pulse->keepMembers();
                return !pulse->m_members.isEmpty();
            },
            [pulse]() { pulse->stepped(); });
        if (!pulse->m_animation) {
            delete pulse;
            return nullptr;
        }
        pulse->m_animation->setCurrentTime(0);
        pulse->m_animation->start();
        g_latest = pulse;
    }
    pulse->m_members.append(item);
    return pulse;
}

bool SelectionPulse::isRunning() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

double SelectionPulse::value() const
{
    return isRunning() ? m_animation->currentValue().toDouble() : 1.0;
}

bool SelectionPulse::isAtStart() const
{
    // A backward run also ends at time 0, so the time alone would not prove a fresh start.
    return isRunning() && m_animation->direction() == QAbstractAnimation::Forward && m_animation->currentTime() == 0;
}

void SelectionPulse::keepMembers()
{
    int kept = 0;
    // Kept entries move forward in place: of A, B, C with B deselected, C goes to index 1 and the
    // list shrinks to two.
    for (const QPointer<CanvasItem> &member : qAsConst(m_members)) {
        if (member && member->isSelected() && member->m_pulse == this)
            m_members[kept++] = member;
    }
    m_members.resize(kept);
}

void SelectionPulse::stepped()
{
    keepMembers();
    if (m_members.isEmpty()) {
        // Once stopped, the pulse fails isAtStart(), so no item can join it before the deferred
        // delete; deleting at once would destroy it inside its own callback.
        m_animation->stop();
        deleteLater();
        return;
    }
    // Only what a view shows, with the margin a view keeps painted beyond its edges, is
    // painted again; a member scrolled into view paints the value of that moment.
    QVector<QRectF> shown;
    const QGraphicsScene *scene = m_members.constFirst()->scene();
    for (QGraphicsView *view : scene ? scene->views() : QList<QGraphicsView *>()) {
        if (!view->isVisible())
            continue;
        const QRectF area = view->mapToScene(view->viewport()->rect()).boundingRect();
        shown.append(area.adjusted(-area.width() / 4, -area.height() / 4, area.width() / 4, area.height() / 4));
    }
    if (shown.isEmpty())
        return;
    for (const QPointer<CanvasItem> &member : qAsConst(m_members)) {
        const QRectF bounds = member->sceneBoundingRect();
        for (const QRectF &area : qAsConst(shown)) {
            if (area.intersects(bounds)) {
                member->repaintItem();
                break;
            }
        }
    }
}

} // namespace MMView
} // namespace Orvan
