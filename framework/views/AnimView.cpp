/*
 * Hands a view's focus tracking and menu requests to the animation manager of its window, found
 * through the container at each call. No manager pointer is kept, so none can go stale between
 * calls.
 */
#include "framework/views/AnimView.h"

#include "framework/views/AnimViewManagerIF.h"
#include "framework/managers/ManagerLookup.h"

namespace Orvan {
namespace AnimMan {

using OrvanBase::ManagerKind;

AnimView::AnimView(QObject *container)
    : m_container(container)
{
}

AnimView::~AnimView() = default;

void AnimView::watchFocus(QObject *view, QWidget *widget, bool childFlag)
{
    OrvanBase::watchFocusOfKind(m_container, ManagerKind::Animation, view, widget, childFlag);
}

void AnimView::addToPieMenu(UIUtil::PieMenuIF *menu, bool readOnly)
{
    // Menu filling needs the manager's AnimViewManagerIF; when the lookup yields null the menu is
    // left untouched.
    if (auto *manager = OrvanBase::managerInterface<AnimViewManagerIF>(m_container, ManagerKind::Animation))
        manager->addToPieMenu(this, menu, readOnly);
}

void AnimView::addToContextMenu(QMenu *menu, bool readOnly)
{
    if (auto *manager = OrvanBase::managerInterface<AnimViewManagerIF>(m_container, ManagerKind::Animation))
        manager->addToContextMenu(this, menu, readOnly);
}

} // namespace AnimMan
} // namespace Orvan
