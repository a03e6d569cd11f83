#include "mapview/canvas/SelectionPulse.h"

#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasItem.h"
#include "widgets/controls/VariantAnimation.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTimer>

#include <algorithm>

namespace Orvan {
namespace MMView {

namespace {

// The levels between full strength and none: each is a change a person sees in the fade,
// and a frame between two levels paints nothing.
constexpr int kPulseLevels = 16;
// More members than this in view are more than a person follows one by one: they are shown
// steady, and painting them all again at every level would keep the window busy.
constexpr int kMostPulsingShown = 48;
// How often a steady pulse looks whether few enough members are left in view to pulse.
constexpr int kSteadyCheckMs = 500;

// The pulse last begun: items selected before the next frame join it.
QPointer<SelectionPulse> g_latest;

} // namespace

SelectionPulse::SelectionPulse(QObject *owner)
    : QObject(owner)
    , m_paintedLevel(kPulseLevels)
{
}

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

bool SelectionPulse::isPulsing() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

bool SelectionPulse::isLive() const
{
    return isPulsing() || (m_steadyCheck && m_steadyCheck->isActive());
}

int SelectionPulse::level() const
{
    return isPulsing() ? qRound(m_animation->currentValue().toDouble() * kPulseLevels) : kPulseLevels;
}

double SelectionPulse::value() const
{
    return double(level()) / kPulseLevels;
}

bool SelectionPulse::isAtStart() const
{
    return isPulsing() && m_animation->direction() == QAbstractAnimation::Forward && m_animation->currentTime() == 0;
}

void SelectionPulse::keepMembers()
{
    int kept = 0;
    for (const QPointer<CanvasItem> &member : qAsConst(m_members)) {
        if (member && member->isSelected() && member->m_pulse == this)
            m_members[kept++] = member;
    }
    m_members.resize(kept);
}

QVector<CanvasItem *> SelectionPulse::shownMembers() const
{
    QVector<QRectF> areas;
    const QGraphicsScene *scene = m_members.isEmpty() ? nullptr : m_members.constFirst()->scene();
    for (QGraphicsView *view : scene ? scene->views() : QList<QGraphicsView *>()) {
        if (!view->isVisible())
            continue;
        const QRectF area = view->mapToScene(view->viewport()->rect()).boundingRect();
        areas.append(area.adjusted(-area.width() / 4, -area.height() / 4, area.width() / 4, area.height() / 4));
    }
    QVector<CanvasItem *> shown;
    if (areas.isEmpty())
        return shown;
    for (const QPointer<CanvasItem> &member : m_members) {
        const QRectF bounds = member->sceneBoundingRect();
        if (std::any_of(areas.cbegin(), areas.cend(), [&bounds](const QRectF &area) { return area.intersects(bounds); }))
            shown.append(member.data());
    }
    return shown;
}

void SelectionPulse::stepped()
{
    keepMembers();
    if (m_members.isEmpty()) {
        m_animation->stop();
        deleteLater();
        return;
    }
    // A frame that leaves the level as it was changes no pixel: nothing is painted. A member
    // scrolled into view paints the level of that moment.
    if (level() == m_paintedLevel)
        return;
    const QVector<CanvasItem *> shown = shownMembers();
    if (shown.size() > kMostPulsingShown) {
        holdSteady(shown);
        return;
    }
    m_paintedLevel = level();
    repaint(shown);
}

void SelectionPulse::repaint(const QVector<CanvasItem *> &members)
{
    // The scene is told the areas that change: an item's own update would have the scene walk
    // every item of the map for the few that changed, at every level.
    QGraphicsScene *scene = members.isEmpty() ? nullptr : members.constFirst()->scene();
    if (!scene)
        return;
    for (CanvasItem *member : members) {
        if (member->m_canvas)
            member->m_canvas->noteItemRepaint(member);
        scene->update(member->sceneBoundingRect());
    }
}

void SelectionPulse::holdSteady(const QVector<CanvasItem *> &shown)
{
    m_animation->stop();
    if (!m_steadyCheck) {
        m_steadyCheck = new QTimer(this);
        m_steadyCheck->setInterval(kSteadyCheckMs);
        connect(m_steadyCheck, &QTimer::timeout, this, &SelectionPulse::checkSteady);
    }
    m_steadyCheck->start();
    // Those painted at a fainter level show full strength from now on.
    if (m_paintedLevel != kPulseLevels)
        repaint(shown);
    m_paintedLevel = kPulseLevels;
}

void SelectionPulse::checkSteady()
{
    keepMembers();
    if (m_members.isEmpty()) {
        m_steadyCheck->stop();
        deleteLater();
        return;
    }
    if (shownMembers().size() > kMostPulsingShown)
        return;
    // Steady members stand at full strength, where a pulse begins.
    m_steadyCheck->stop();
    m_animation->setDirection(QAbstractAnimation::Forward);
    m_animation->setCurrentTime(0);
    m_animation->start();
}

} // namespace MMView
} // namespace Orvan
