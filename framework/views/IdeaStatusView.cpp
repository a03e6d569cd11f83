/*
 * Passes focus changes of a view with status marks to the window's idea-status manager, chosen by
 * kind on each call through the remembered container.
 */
#include "framework/views/IdeaStatusView.h"

#include "framework/managers/ManagerLookup.h"

namespace Orvan {
namespace IdeaStatusMan {

IdeaStatusView::IdeaStatusView(QObject *container)
    : m_container(container)
{
}

IdeaStatusView::~IdeaStatusView() = default;

void IdeaStatusView::watchFocus(QObject *view, QWidget *widget, bool childFlag)
{
    OrvanBase::watchFocusOfKind(m_container, OrvanBase::ManagerKind::IdeaStatus, view, widget, childFlag);
}

} // namespace IdeaStatusMan
} // namespace Orvan
