/*
 * Turns focus changes into view notices for one container: the base class sees each change first,
 * then an object that is a ManagedFocusView is passed to the container as changed or removed. The
 * remaining overrides do nothing, since this manager brings no commands or document locks of its
 * own.
 */
#include "framework/managers/ViewManager.h"

#include "framework/managers/Container.h"
#include "framework/managers/ManagedFocusView.h"

namespace Orvan {
namespace ViewMan {

ViewManager::ViewManager(QObject *container)
    : Manager(8, container)
{
    setObjectName(QStringLiteral("ViewManager"));
}

void ViewManager::setup(int, QObject *)
{
}

void ViewManager::connectDocumentLocks()
{
}

void ViewManager::clearUI()
{
}

QString ViewManager::name() const
{
    return tr("ViewManager");
}

void ViewManager::updateButtons()
{
}

void ViewManager::onObjectFocusActivated(QObject *object)
{
    Manager::onObjectFocusActivated(object);
    if (object && dynamic_cast<ManagedFocusView *>(object) && container())
        container()->viewChanged(object);
}

void ViewManager::onObjectFocusDeactivated(QObject *object)
{
    Manager::onObjectFocusDeactivated(object);
    if (object && dynamic_cast<ManagedFocusView *>(object)) {
        // Drops every connection from the view to this manager before the container hears of its
        // removal.
        QObject::disconnect(object, nullptr, this, nullptr);
        if (container())
            container()->viewRemoved(object);
    }
}

} // namespace ViewMan
} // namespace Orvan
