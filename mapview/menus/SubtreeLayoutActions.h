#pragma once

class QAction;
class QMenu;
class QObject;

namespace Orvan {
namespace UIUtil {
class PieMenu;
}
namespace MMView {

// One subtree layout as an entry of a pie menu: its picture at the pie's icon size, calling
// the receiver's slot named by its signature. False, and no entry, when there is no such slot.
bool addSubtreeLayoutPieAction(UIUtil::PieMenu *pie, int layout, QObject *receiver, const char *member);

// One subtree layout as a checkable menu entry with its picture and menu text, checked when
// it is the current layout; null when the receiver has no such slot.
QAction *addSubtreeLayoutMenuAction(QMenu *menu, int layout, QObject *receiver, const char *member,
                                    int currentLayout);

} // namespace MMView
} // namespace Orvan
