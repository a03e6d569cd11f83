/*
 * Lets views and managers reach the managers of a window through a plain QObject pointer to its
 * container. The lookups start in managerOfKind(), and the helpers built on it turn a missing
 * manager into null or into no action, so callers need not check beforehand.
 */
#include "framework/managers/ManagerLookup.h"

#include "framework/managers/ContainerImpl.h"
#include "framework/managers/Manager.h"
#include "framework/managers/MetaConnect.h"
#include "framework/views/PopupMenuProvider.h"
#include "framework/views/ToolBarProvider.h"

#include <QMainWindow>
#include <QMenu>

namespace Orvan {
namespace OrvanBase {

Manager *managerOfKind(const QObject *container, ManagerKind kind)
{
    // A null container and one of another type both come out of the cast as null, so one test
    // covers them.
    const auto *full = qobject_cast<const OrvanApp::ContainerImpl *>(container);
    return full ? full->manager(kind) : nullptr;
}

void watchFocusOfKind(const QObject *container, ManagerKind kind, QObject *view, QWidget *widget, bool childFlag)
{
    if (Manager *manager = managerOfKind(container, kind))
        manager->watchFocus(view, widget, childFlag);
}

void followDocumentLocks(const QObject *container, QObject *manager)
{
    if (QObject *documents = managerOfKind(container, ManagerKind::Documents)) {
        // The two connections are independent: if one signature is missing on either side, the
        // other is still made.
        connectByName(documents, "docLocked(QString)", manager, "docLocked(QString)", Qt::UniqueConnection);
        connectByName(documents, "docUnlocked(QString)", manager, "docUnlocked(QString)", Qt::UniqueConnection);
    }
}

QToolBar *windowToolBar(const QObject *container, int key, QObject *window)
{
    auto *toolBars = managerInterface<ToolBarProvider>(container, ManagerKind::DockWidgets);
    auto *main = qobject_cast<QMainWindow *>(window);
    // Any window that is not a QMainWindow gives null here, even when the provider exists.
    return toolBars && main ? toolBars->toolBar(key, main) : nullptr;
}

QMenu *windowMenu(const QObject *container, int id, QObject *window)
{
    auto *menus = managerInterface<PopupMenuProvider>(container, ManagerKind::PopupMenus);
    // Unlike in windowToolBar(), a window that is not a widget does not end the lookup; the
    // provider receives null for it.
    return menus ? menus->menu(id, qobject_cast<QWidget *>(window)) : nullptr;
}

void addMenuGroup(QMenu *menu, const QList<QAction *> &actions)
{
    if (!menu)
        return;
    if (!menu->actions().isEmpty())
        menu->addSeparator();
    menu->addActions(actions);
}

} // namespace OrvanBase
} // namespace Orvan
