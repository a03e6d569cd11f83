#include "framework/managers/ManagerLookup.h"

#include "framework/managers/ContainerImpl.h"
#include "framework/managers/Manager.h"

namespace Orvan {
namespace OrvanBase {

Manager *managerOfKind(const QObject *container, ManagerKind kind)
{
    const auto *full = qobject_cast<const OrvanApp::ContainerImpl *>(container);
    return full ? full->manager(kind) : nullptr;
}

void watchFocusOfKind(const QObject *container, ManagerKind kind, QObject *view, QWidget *widget, bool childFlag)
{
    if (Manager *manager = managerOfKind(container, kind))
        manager->watchFocus(view, widget, childFlag);
}

} // namespace OrvanBase
} // namespace Orvan
