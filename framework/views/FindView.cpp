/*
 * Passes focus changes of a searchable view to the window's find manager, naming the Find kind on
 * each call and storing no manager pointer.
 */
#include "framework/views/FindView.h"

#include "framework/managers/ManagerLookup.h"

namespace Orvan {
namespace FindMan {

FindView::FindView(QObject *container)
    : m_container(container)
{
}

FindView::~FindView() = default;

void FindView::watchFocus(QObject *view, QWidget *widget, bool childFlag)
{
    OrvanBase::watchFocusOfKind(m_container, OrvanBase::ManagerKind::Find, view, widget, childFlag);
}

} // namespace FindMan
} // namespace Orvan
