#pragma once

#include "framework/managers/Manager.h"
#include "framework/managers/ManagerKind.h"

#include <QList>

class QAction;
class QMenu;
class QObject;
class QToolBar;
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

// Connects the container's document manager's docLocked and docUnlocked signals to the
// manager's slots of those names, once; nothing when there is no document manager.
void followDocumentLocks(const QObject *container, QObject *manager);

// The window's managed tool bar of a key (Global::Enums::ToolBarKey), through the
// container's dock-widget manager; null when there is none.
QToolBar *windowToolBar(const QObject *container, int key, QObject *window);
// The window's pop-up menu of an id, through the container's pop-up menu manager; null when
// there is none.
QMenu *windowMenu(const QObject *container, int id, QObject *window);
// Adds the actions to the menu as a group of their own: after a separator when the menu
// already holds entries.
void addMenuGroup(QMenu *menu, const QList<QAction *> &actions);

} // namespace OrvanBase
} // namespace Orvan
