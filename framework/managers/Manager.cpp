/*
 * Gives feature managers their shared behaviour: remembering the focused view and passing on log
 * messages. watchFocus() ties a widget's activation switcher to the two focus slots, which set and
 * clear the object that focusedObject() returns. The hooks with empty bodies are there for
 * subclasses to override.
 */
#include "framework/managers/Manager.h"

#include "framework/managers/Container.h"
#include "framework/managers/MetaConnect.h"
#include "framework/managers/WidgetActivationSwitcher.h"

#include <QTimer>
#include <QWidget>

namespace Orvan {
namespace OrvanBase {

Manager::Manager(int code, QObject *container)
    : QObject(nullptr)
    , m_code(code)
    , m_container(qobject_cast<Container *>(container))
{
}

Manager::~Manager()
{
    // The timer is held by plain pointer, so one given to setTimer() must still exist when this
    // runs.
    if (m_timer)
        m_timer->stop();
    m_focusedObject.clear();
}

void Manager::connectMessage(QObject *window)
{
    // Without UniqueConnection, a second call for the same window would deliver each message
    // twice.
    connectByName(this, "message(int,QString)", window, "emitLogMessage(int,QString)", Qt::UniqueConnection);
}

void Manager::newWindow(QObject *)
{
}

void Manager::init()
{
    // For developers: level Detail, below what the Messages window shows unless asked.
    emit message(2, tr("Starting %1...").arg(name()));
}

void Manager::viewChanged(QObject *)
{
}

void Manager::viewRemoved(QObject *)
{
}

QObject *Manager::focusedObject() const
{
    return m_focusedObject.data();
}

void Manager::watchFocus(QObject *view, QWidget *widget, bool withChildren)
{
    if (!view || !widget)
        return;
    auto *switcher = new UIUtil::WidgetActivationSwitcher(widget, widget, nullptr, nullptr, nullptr,
                                                          withChildren, view);
    connect(switcher, qOverload<QObject *>(&UIUtil::WidgetActivationSwitcher::activated), this,
            &Manager::onObjectFocusActivated);
    connect(switcher, qOverload<QObject *>(&UIUtil::WidgetActivationSwitcher::deactivated), this,
            &Manager::onObjectFocusDeactivated);
}

void Manager::tick()
{
}

void Manager::onObjectFocusActivated(QObject *object)
{
    m_focusedObject = object;
}

void Manager::onObjectFocusDeactivated(QObject *)
{
    // The argument is ignored: whichever view is remembered is forgotten, so a change of view
    // relies on the old one's deactivation arriving before the new one's activation.
    m_focusedObject.clear();
}

void Manager::emitLogMessage(int level, const QString &text)
{
    emit message(level, text);
}

} // namespace OrvanBase
} // namespace Orvan
