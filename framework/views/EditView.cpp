/*
 * Relays a view's focus tracking, menu requests and format menu to the edit manager of its window.
 * The manager is looked up through the container on each call, and the menus remain unchanged when
 * none is found.
 */
#include "framework/views/EditView.h"

#include "framework/views/EditViewManagerIF.h"
#include "framework/managers/ManagerLookup.h"

namespace Orvan {
namespace EditMan {

using OrvanBase::ManagerKind;

EditView::EditView(QObject *container)
    : m_container(container)
{
}

EditView::~EditView() = default;

void EditView::watchFocus(QObject *view, QWidget *widget, bool childFlag)
{
    OrvanBase::watchFocusOfKind(m_container, ManagerKind::Edit, view, widget, childFlag);
}

void EditView::addToPieMenu(UIUtil::PieMenuIF *menu, bool readOnly)
{
    if (auto *manager = OrvanBase::managerInterface<EditViewManagerIF>(m_container, ManagerKind::Edit))
        manager->addToPieMenu(this, menu, readOnly);
}

void EditView::addToContextMenu(QMenu *menu, bool readOnly)
{
    if (auto *manager = OrvanBase::managerInterface<EditViewManagerIF>(m_container, ManagerKind::Edit))
        manager->addToContextMenu(this, menu, readOnly);
}

void EditView::addFormatMenu(QMenu *menu, int iconSize, const QFont *font)
{
    // Icon size and font go through unexamined, so a null font reaches the manager as null and the
    // manager must cope with it.
    if (auto *manager = OrvanBase::managerInterface<EditViewManagerIF>(m_container, ManagerKind::Edit))
        manager->addFormatMenu(this, menu, iconSize, font);
}

} // namespace EditMan
} // namespace Orvan
