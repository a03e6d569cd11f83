/*
 * Offers a subtree layout as an entry of a pie menu or of an ordinary menu, drawing both icons
 * from the same pixmap lookup. The receiver's slot is named by a signature string, so a wrong name
 * shows up only at run time, as false or null.
 */
#include "mapview/menus/SubtreeLayoutActions.h"

#include "core/Enums.h"
#include "framework/icons/PixmapDatabaseImpl.h"
#include "mapview/canvas/SlotMenuEntry.h"
#include "mapview/menus/PieMenuAdapter.h"
#include "widgets/controls/PieMenu.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

namespace Orvan {
namespace MMView {

namespace {

const int kLayoutMenuIconSize = 16;

QIcon layoutIcon(int layout, int size)
{
    return QIcon(IconDB::PixmapDatabaseImpl::Instance()->pixmap(Global::Enums::subtreeLayoutIconName(layout), size));
}

} // namespace

bool addSubtreeLayoutPieAction(UIUtil::PieMenu *pie, int layout, QObject *receiver, const char *member)
{
    if (!pie)
        return false;
    // A local adapter is enough: the pie owns the new action, and its connection does not refer to
    // the adapter.
    PieMenuAdapter entries(pie);
    return entries.insertSlotItem(layoutIcon(layout, pie->iconSize()), receiver, member);
}

QAction *addSubtreeLayoutMenuAction(QMenu *menu, int layout, QObject *receiver, const char *member,
                                    int currentLayout)
{
    QAction *action = addSlotEntry(menu, layoutIcon(layout, kLayoutMenuIconSize),
                                   Global::Enums::subtreeLayoutMenuText(layout), receiver, member);
    // Null means the receiver has no such slot, so there is no entry to mark.
    if (action) {
        action->setCheckable(true);
        action->setChecked(layout == currentLayout);
    }
    return action;
}

} // namespace MMView
} // namespace Orvan
