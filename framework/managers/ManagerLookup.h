#pragma once

#include "framework/managers/Manager.h"
#include "framework/managers/ManagerKind.h"

class QObject;
class QWidget;

namespace Orvan {
namespace OrvanBase {

// The live manager of a kind in a window's container; null when the container is gone,
// is not a full container, or holds no such manager.
Manager *managerOfKind(const QObject *container, ManagerKind kind);

// The manager of a kind seen through an interface it implements (a manager of a higher
// library reached from the framework), or null.
template <class Interface>
Interface *managerInterface(const QObject *container, ManagerKind kind)
{
    return dynamic_cast<Interface *>(managerOfKind(container, kind));
}

// Manager::watchFocus of the container's manager of a kind, when there is one: the view
// interfaces use it so that the widget's focus changes reach their manager.
void watchFocusOfKind(const QObject *container, ManagerKind kind, QObject *view, QWidget *widget,
                      bool childFlag);

} // namespace OrvanBase
} // namespace Orvan
