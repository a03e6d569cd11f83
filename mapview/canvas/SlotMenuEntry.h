#pragma once

#include <QIcon>
#include <QString>

class QAction;
class QMenu;
class QObject;

namespace Orvan {
namespace MMView {

// Whether the receiver offers the slot (or signal, or invokable), named by its signature
// ("copyMapAsImage()").
bool hasSlot(const QObject *receiver, const char *signature);

// A menu entry that calls the receiver's slot (or emits its signal), named by its signature, with an empty
// shortcut. The menus offer what the map's objects can do, so an entry whose slot the
// receiver does not offer is left out: null then.
QAction *addSlotEntry(QMenu *menu, const QIcon &icon, const QString &text, QObject *receiver,
                      const char *signature);
QAction *addSlotEntry(QMenu *menu, const QString &text, QObject *receiver, const char *signature);

// Deletes the sub-menus of a menu that no entry of it shows any more: a window's menu is
// cleared and filled again each time it opens, and clearing keeps the sub-menus it made.
void dropStaleSubMenus(QMenu *menu);

} // namespace MMView
} // namespace Orvan
