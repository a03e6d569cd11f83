/*
 * Forwards focus watching and menu filling to the map view manager reached through the view's
 * container, asking for the manager anew on each menu call, so that without one the menus stay as
 * they are.
 */
#include "mapview/frame/MindmapView.h"

#include "framework/managers/ManagerLookup.h"
#include "mapview/manager/MindmapViewManager.h"
#include "widgets/controls/PieMenu.h"

#include <QCoreApplication>
#include <QMenu>

namespace Orvan {
namespace MMView {

namespace {

MindmapViewManager *managerOf(const QObject *container)
{
    return OrvanBase::managerInterface<MindmapViewManager>(container, OrvanBase::ManagerKind::MapView);
}

} // namespace

MindmapView::MindmapView(QObject *container)
    : m_container(container)
{
}

MindmapView::~MindmapView() = default;

void MindmapView::watchFocus(QObject *view, QWidget *widget, bool withChildren)
{
    OrvanBase::watchFocusOfKind(m_container, OrvanBase::ManagerKind::MapView, view, widget, withChildren);
}

void MindmapView::addShowPieMenu(UIUtil::PieMenu *menu, bool readOnly)
{
    MindmapViewManager *manager = managerOf(m_container);
    // Both are checked before the sub-menu is created, so a missing manager does not leave an
    // empty "Show" entry in the menu.
    if (!menu || !manager)
        return;
    auto *show = new UIUtil::PieMenu(QCoreApplication::translate("Orvan::MMView::MindmapView", "Show"),
                                     menu->parentWidget(), "showpiemenu", 20, 90);
    // The sub-menu goes into its parent first; the manager then fills it, and gets this view to
    // know which map the entries are for.
    menu->insertItem(show);
    manager->addShowPieMenuEntries(this, show, readOnly);
}

void MindmapView::addMapMenuActions(QMenu *menu, bool readOnly)
{
    if (MindmapViewManager *manager = managerOf(m_container))
        manager->addMapMenuEntries(this, menu, readOnly);
}

} // namespace MMView
} // namespace Orvan
