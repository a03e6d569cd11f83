/*
 * Keeps an active flag for one watched widget and emits a signal when the flag flips. The
 * constructor ties the signals to the receiver's named slots and registers with the queue, which
 * from then on asks contains() about the focused widget and calls activate() or deactivate(). The
 * destructor takes the switcher out of the queue again.
 */
#include "framework/managers/WidgetActivationSwitcher.h"

#include "framework/managers/MetaConnect.h"
#include "framework/managers/WidgetActivationSwitcherQueue.h"

#include <QWidget>

namespace Orvan {
namespace UIUtil {

WidgetActivationSwitcher::WidgetActivationSwitcher(QObject *parent, QWidget *watched, QObject *receiver,
                                                   const char *activatedSlot, const char *deactivatedSlot,
                                                   bool withChildren, QObject *payload, const char *objectName)
    : QObject(parent)
    , m_watched(watched)
    , m_withChildren(withChildren)
    , m_payload(payload)
    , m_reportsPayload(payload != nullptr)
{
    if (objectName)
        setObjectName(QString::fromUtf8(objectName));
    if (receiver) {
        if (m_reportsPayload) {
            OrvanBase::connectByName(this, "activated(QObject*)", receiver, activatedSlot);
            OrvanBase::connectByName(this, "deactivated(QObject*)", receiver, deactivatedSlot);
        } else {
            OrvanBase::connectByName(this, "activated()", receiver, activatedSlot);
            OrvanBase::connectByName(this, "deactivated()", receiver, deactivatedSlot);
        }
    }
    WidgetActivationSwitcherQueue::instance()->addSwitcher(this);
}

WidgetActivationSwitcher::~WidgetActivationSwitcher()
{
    // Asks only for an existing queue, so that a switcher destroyed after the queue does not
    // create a new one.
    if (auto *queue = WidgetActivationSwitcherQueue::existingInstance())
        queue->removeSwitcher(this);
}

bool WidgetActivationSwitcher::contains(const QWidget *widget) const
{
    const QWidget *watched = m_watched.data();
    if (!watched || !widget)
        return false;
    // Plain parentage, across window boundaries: an editor floating over its view is inside it.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w == watched)
            return true;
    }
    return false;
}

void WidgetActivationSwitcher::activate()
{
    if (m_active)
        return;
    // The flag changes before the signal, so a slot that asks isActive() or causes another call
    // sees the new state.
    m_active = true;
    if (!m_reportsPayload)
        emit activated();
    else if (QObject *payload = m_payload.data())
        emit activated(payload);
}

void WidgetActivationSwitcher::deactivate()
{
    if (!m_active)
        return;
    m_active = false;
    if (!m_reportsPayload)
        emit deactivated();
    else if (QObject *payload = m_payload.data())
        emit deactivated(payload);
}

} // namespace UIUtil
} // namespace Orvan
