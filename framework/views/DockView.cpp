/*
 * Registers a view's focus with the dock-widget manager found through its container, looked up at
 * each call instead of being stored.
 */
#include "framework/views/DockView.h"

#include "framework/managers/ManagerLookup.h"

namespace Orvan {
namespace DockWidgetMan {

DockView::DockView(QObject *container)
    : m_container(container)
{
}

DockView::~DockView() = default;

void DockView::watchFocus(QObject *view, QWidget *widget, bool childFlag)
{
    OrvanBase::watchFocusOfKind(m_container, OrvanBase::ManagerKind::DockWidgets, view, widget, childFlag);
}

} // namespace DockWidgetMan
} // namespace Orvan
