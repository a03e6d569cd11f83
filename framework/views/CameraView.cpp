/*
 * Passes a view's focus tracking and menu requests to the camera manager that its container leads
 * to. The camera operations themselves are virtuals of the view, which the manager receives as the
 * first argument of the menu calls.
 */
#include "framework/views/CameraView.h"

#include "framework/views/CameraViewManagerIF.h"
#include "framework/managers/ManagerLookup.h"

namespace Orvan {
namespace CameraMan {

using OrvanBase::ManagerKind;

CameraView::CameraView(QObject *container)
    : m_container(container)
{
}

CameraView::~CameraView() = default;

void CameraView::watchFocus(QObject *view, QWidget *widget, bool childFlag)
{
    OrvanBase::watchFocusOfKind(m_container, ManagerKind::Camera, view, widget, childFlag);
}

void CameraView::addToPieMenu(UIUtil::PieMenuIF *menu, bool readOnly)
{
    // Looked up per call rather than stored; a null result leaves the menu unchanged.
    if (auto *manager = OrvanBase::managerInterface<CameraViewManagerIF>(m_container, ManagerKind::Camera))
        manager->addToPieMenu(this, menu, readOnly);
}

void CameraView::addToContextMenu(QMenu *menu, bool readOnly)
{
    if (auto *manager = OrvanBase::managerInterface<CameraViewManagerIF>(m_container, ManagerKind::Camera))
        manager->addToContextMenu(this, menu, readOnly);
}

} // namespace CameraMan
} // namespace Orvan
