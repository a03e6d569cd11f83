/*
 * Connects an undoable view with its window's operation manager. Every call looks the manager up
 * again through the container and hands the request on; without a manager the menus stay as they
 * were and no focus is watched.
 */
#include "framework/undo/UndoView.h"

#include "framework/managers/ManagerLookup.h"
#include "framework/undo/OperationManager.h"

namespace Orvan {
namespace OpMan {

namespace {

// The cast also yields null for a manager of another class, so callers test one pointer for both
// cases.
OperationManager *operationManagerOf(const QObject *container)
{
    return qobject_cast<OperationManager *>(
        OrvanBase::managerOfKind(container, OrvanBase::ManagerKind::Operations));
}

} // namespace

UndoView::UndoView(QObject *container)
    : m_container(container)
{
}

UndoView::~UndoView() = default;

void UndoView::addToPieMenu(UIUtil::PieMenuIF *menu, bool readOnly)
{
    if (OperationManager *manager = operationManagerOf(m_container))
        manager->addToPieMenu(this, menu, readOnly);
}

void UndoView::addToContextMenu(QMenu *menu, bool readOnly)
{
    if (OperationManager *manager = operationManagerOf(m_container))
        manager->addToContextMenu(this, menu, readOnly);
}

// UndoView is no QObject itself, so the caller names the object whose focus counts.
void UndoView::watchFocus(QObject *view, QWidget *widget, bool childFlag)
{
    if (OperationManager *manager = operationManagerOf(m_container))
        manager->watchFocus(view, widget, childFlag);
}

} // namespace OpMan
} // namespace Orvan
