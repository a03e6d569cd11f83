/*
 * Forwards a view's request to have a widget's focus watched to the view manager of its container,
 * looked up again on each call because the container may have been destroyed meanwhile.
 */
#include "framework/managers/ManagedFocusView.h"

#include "framework/managers/Container.h"
#include "framework/managers/ViewManager.h"

#include <QWidget>

namespace Orvan {
namespace ViewMan {

ManagedFocusView::ManagedFocusView(QObject *container)
    : m_container(container)
{
}

ManagedFocusView::~ManagedFocusView() = default;

void ManagedFocusView::watchFocus(QWidget *view, QWidget *widget, bool withChildren)
{
    OrvanBase::Container *container = managedFocusContainer();
    if (!container)
        return;
    if (ViewManager *manager = container->viewManager())
        manager->watchFocus(view, widget, withChildren);
}

OrvanBase::Container *ManagedFocusView::managedFocusContainer() const
{
    // Once the container is destroyed the QPointer gives null, which qobject_cast passes through,
    // as it does for an object of another type.
    return qobject_cast<OrvanBase::Container *>(m_container.data());
}

} // namespace ViewMan
} // namespace Orvan
