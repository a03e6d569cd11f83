#include "framework/managers/WidgetActivationSwitcherQueue.h"

#include "framework/managers/WidgetActivationSwitcher.h"

#include <QApplication>
#include <QToolButton>
#include <QWidget>

namespace Orvan {
namespace UIUtil {

namespace {
WidgetActivationSwitcherQueue *s_instance = nullptr;
}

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
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, &WidgetActivationSwitcherQueue::handleFocusChanged);
}

WidgetActivationSwitcherQueue::~WidgetActivationSwitcherQueue()
{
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
    if (!watched)
        return;

    const QPointer<QWidget> target(now);
    for (int i = snapshot.size() - 1; i >= 0; --i) {
        WidgetActivationSwitcher *switcher = snapshot.at(i).data();
        if (switcher && switcher->isActive() && !switcher->contains(target.data()))
            switcher->deactivate();
    }
    for (const QPointer<WidgetActivationSwitcher> &entry : snapshot) {
        if (!target)
            return;
        WidgetActivationSwitcher *switcher = entry.data();
        if (switcher && !switcher->isActive() && switcher->contains(target.data()))
            switcher->activate();
    }
}

} // namespace UIUtil
} // namespace Orvan
