/*
 * Builds menu entries from slot signatures looked up at run time in the receiver's meta-object.
 * Both hasSlot() and addSlotEntry() go through methodIndex(), so they agree on what a receiver
 * offers. A found method is kept in the entry's handler and invoked when the entry is triggered.
 */
#include "mapview/canvas/SlotMenuEntry.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

namespace Orvan {
namespace MMView {

namespace {

int methodIndex(const QObject *receiver, const char *signature)
{
    if (!receiver || !signature)
        return -1;
    const QMetaObject *meta = receiver->metaObject();
    // Normalizing first lets signatures that differ only in spacing match; inherited methods are
    // found too.
    const int index = meta->indexOfMethod(QMetaObject::normalizedSignature(signature).constData());
    if (index < 0 || meta->method(index).methodType() == QMetaMethod::Constructor)
        return -1;
    return index;
}

} // namespace

bool hasSlot(const QObject *receiver, const char *signature)
{
    return methodIndex(receiver, signature) >= 0;
}

QAction *addSlotEntry(QMenu *menu, const QIcon &icon, const QString &text, QObject *receiver, const char *signature)
{
    const int index = methodIndex(receiver, signature);
    if (!menu || index < 0)
        return nullptr;
    const QMetaMethod method = receiver->metaObject()->method(index);
    QAction *action = menu->addAction(icon, text);
    action->setShortcut(QKeySequence());
    // The receiver may go while the menu is open; a dead receiver is simply not called.
    QPointer<QObject> target(receiver);
    // The receiver is also the connection's context, so its destruction ends the connection. The
    // call passes no arguments and finishes before the trigger returns.
    QObject::connect(action, &QAction::triggered, receiver, [target, method]() {
        if (target)
            method.invoke(target.data(), Qt::DirectConnection);
    });
    return action;
}

QAction *addSlotEntry(QMenu *menu, const QString &text, QObject *receiver, const char *signature)
{
    return addSlotEntry(menu, QIcon(), text, receiver, signature);
}

void dropStaleSubMenus(QMenu *menu)
{
    if (!menu)
        return;
    const QList<QAction *> shown = menu->actions();
    // Only direct children are examined, since deeper sub-menus go with their parent; the list is
    // a copy, so deleting while looping leaves it intact.
    for (QMenu *sub : menu->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!shown.contains(sub->menuAction()))
            delete sub;
    }
}

} // namespace MMView
} // namespace Orvan
