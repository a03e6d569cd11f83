/*
 * Translates the application's focus changes into ordered calls on the registered switchers. A
 * change is first filtered, then the active switchers that no longer contain the focused widget
 * are deactivated, and after that the inactive ones that do contain it are activated. Slots called
 * on the way may delete switchers or widgets, so the lists hold weak pointers and dead entries
 * stay in place until they are reused. The single instance is created on first demand.
 */
#include "framework/managers/WidgetActivationSwitcherQueue.h"

#include "framework/managers/WidgetActivationSwitcher.h"

#include <QApplication>
#include <QPair>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace Orvan {
namespace UIUtil {

namespace {
WidgetActivationSwitcherQueue *s_instance = nullptr;

// Counts the watched widget and its ancestors: a top-level widget has depth 1, its child 2, and a
// switcher whose widget is gone 0. The walk crosses window borders just as contains() does.
int nestingDepth(const WidgetActivationSwitcher *switcher)
{
    int depth = 0;
    for (const QWidget *w = switcher->watched(); w; w = w->parentWidget())
        ++depth;
    return depth;
}

// The switchers in the given order, made stable-sorted by the depth of their watched widget:
// outermost first, or innermost first. Weak pointers, since the slots they call may delete
// switchers.
QVector<QPointer<WidgetActivationSwitcher>> byNesting(const QVector<WidgetActivationSwitcher *> &switchers,
                                                      bool outerFirst)
{
    QVector<QPair<int, WidgetActivationSwitcher *>> ranked;
    ranked.reserve(switchers.size());
    for (WidgetActivationSwitcher *switcher : switchers)
        ranked.append({outerFirst ? nestingDepth(switcher) : -nestingDepth(switcher), switcher});
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QVector<QPointer<WidgetActivationSwitcher>> ordered;
    ordered.reserve(ranked.size());
    for (const auto &entry : qAsConst(ranked))
        ordered.append(entry.second);
    return ordered;
}
} // namespace

WidgetActivationSwitcherQueue *WidgetActivationSwitcherQueue::instance()
{
    if (!s_instance)
        s_instance = new WidgetActivationSwitcherQueue;
    return s_instance;
}

WidgetActivationSwitcherQueue *WidgetActivationSwitcherQueue::existingInstance()
{
    return s_instance;
}

WidgetActivationSwitcherQueue::WidgetActivationSwitcherQueue()
{
    // Without a QApplication there are no focus changes to hear; switchers can still register, and
    // handleFocusChanged() can be called directly.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, &WidgetActivationSwitcherQueue::handleFocusChanged);
}

WidgetActivationSwitcherQueue::~WidgetActivationSwitcherQueue()
{
    // Clearing the pointer lets switchers that die later find no queue instead of a dangling one.
    if (s_instance == this)
        s_instance = nullptr;
}

void WidgetActivationSwitcherQueue::shutdown()
{
}

void WidgetActivationSwitcherQueue::addIgnoredEntry(QWidget *widget)
{
    for (const QPointer<QWidget> &entry : qAsConst(m_ignored)) {
        if (entry == widget)
            return;
    }
    // Runs only after the whole list was searched for the widget; filling the first dead entry at
    // once could store a widget twice when its own entry comes later.
    for (QPointer<QWidget> &entry : m_ignored) {
        if (entry.isNull()) {
            entry = widget;
            return;
        }
    }
    m_ignored.append(widget);
}

void WidgetActivationSwitcherQueue::addIgnoredWidget(QWidget *widget, bool withChildren)
{
    if (!widget || isIgnored(widget))
        return;
    addIgnoredEntry(widget);
    if (withChildren) {
        const QList<QWidget *> descendants = widget->findChildren<QWidget *>();
        for (QWidget *child : descendants)
            addIgnoredEntry(child);
    }
}

bool WidgetActivationSwitcherQueue::isIgnored(const QWidget *widget) const
{
    // Dead entries read as null, so a null widget would otherwise match one of them.
    if (!widget)
        return false;
    for (const QPointer<QWidget> &entry : m_ignored) {
        if (entry.data() == widget)
            return true;
    }
    return false;
}

void WidgetActivationSwitcherQueue::addSwitcher(WidgetActivationSwitcher *switcher)
{
    if (!switcher)
        return;
    for (QPointer<WidgetActivationSwitcher> &entry : m_switchers) {
        if (entry.isNull()) {
            entry = switcher;
            return;
        }
    }
    m_switchers.append(switcher);
}

void WidgetActivationSwitcherQueue::removeSwitcher(WidgetActivationSwitcher *switcher)
{
    for (QPointer<WidgetActivationSwitcher> &entry : m_switchers) {
        // Called from the switcher's destructor, while the weak pointer still compares equal. The
        // entry is emptied rather than removed, which keeps the positions of the others.
        if (entry.data() == switcher)
            entry.clear();
    }
}

QVector<WidgetActivationSwitcher *> WidgetActivationSwitcherQueue::switchers() const
{
    QVector<WidgetActivationSwitcher *> list;
    list.reserve(m_switchers.size());
    for (const QPointer<WidgetActivationSwitcher> &entry : m_switchers)
        list.append(entry.data());
    return list;
}

void WidgetActivationSwitcherQueue::handleFocusChanged(QWidget *, QWidget *now)
{
    // A null widget means that nothing in the application has the focus, for instance while
    // another program is in front; the active switchers then stay active.
    if (!now || now->focusPolicy() == Qt::NoFocus || now->windowModality() != Qt::NonModal
        || qobject_cast<QToolButton *>(now))
        return;
    if (isIgnored(now))
        return;

    // Slots run below may delete switchers or widgets, or register new switchers: work on
    // a snapshot of weak pointers and re-check each before use.
    const QVector<QPointer<WidgetActivationSwitcher>> snapshot = m_switchers;
    bool watched = false;
    for (const QPointer<WidgetActivationSwitcher> &switcher : snapshot) {
        if (switcher && switcher->contains(now)) {
            watched = true;
            break;
        }
    }
    // Without this check, focus on an unwatched widget would deactivate all active switchers,
    // since none of them contains it.
    if (!watched)
        return;

    // Nested watched widgets (a view frame and an editor inside it) are told outer first on
    // activation and inner first on deactivation, whatever entries they hold: a manager acts on
    // the object it heard of last, and a reused entry may put an editor before its frame.
    // Switchers of one widget keep their registration order.
    const QPointer<QWidget> target(now);
    QVector<WidgetActivationSwitcher *> leaving;
    // Walking backwards makes switchers of equal depth leave in the reverse of their entry order,
    // as the stable sort keeps the order it is given.
    for (int i = snapshot.size() - 1; i >= 0; --i) {
        WidgetActivationSwitcher *switcher = snapshot.at(i).data();
        if (switcher && switcher->isActive() && !switcher->contains(target.data()))
            leaving.append(switcher);
    }
    const QVector<QPointer<WidgetActivationSwitcher>> deactivations = byNesting(leaving, false);
    for (const QPointer<WidgetActivationSwitcher> &switcher : deactivations) {
        // An earlier slot in this loop may have deleted this switcher or caused its deactivation
        // already.
        if (switcher && switcher->isActive())
            switcher->deactivate();
    }
    // A deactivation slot may have deleted the widget that got the focus; then there is nothing
    // left to activate.
    if (!target)
        return;
    QVector<WidgetActivationSwitcher *> entering;
    // Collected only after the deactivations have run, so that states changed by their slots are
    // taken into account. For a frame and an editor inside it that both gain the focus, the frame
    // is activated first and the editor last.
    for (const QPointer<WidgetActivationSwitcher> &entry : snapshot) {
        WidgetActivationSwitcher *switcher = entry.data();
        if (switcher && !switcher->isActive() && switcher->contains(target.data()))
            entering.append(switcher);
    }
    const QVector<QPointer<WidgetActivationSwitcher>> activations = byNesting(entering, true);
    for (const QPointer<WidgetActivationSwitcher> &switcher : activations) {
        if (!target)
            return;
        // Containment is tested again because a slot may have moved the target to another parent.
        if (switcher && !switcher->isActive() && switcher->contains(target.data()))
            switcher->activate();
    }
}

} // namespace UIUtil
} // namespace Orvan
