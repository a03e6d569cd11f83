/*
 * Fills a pie menu with entries that are actions owned by the menu itself. Each insert method
 * checks that the menu still exists, creates an action, connects its trigger and then hands it to
 * the menu. Slots named by signature are checked before the action is made, so a failed insert
 * leaves nothing behind.
 */
#include "mapview/menus/PieMenuAdapter.h"

#include "mapview/canvas/SlotMenuEntry.h"
#include "widgets/controls/PieMenu.h"

#include <QAction>
#include <QMetaMethod>
#include <QMetaObject>

namespace Orvan {
namespace MMView {

namespace {

// The receiver's slot as a function that does nothing once the receiver is gone.
std::function<void()> slotCall(QObject *receiver, const char *signature)
{
    const QMetaObject *meta = receiver->metaObject();
    // The lookup matches only normalized signatures, in which for example "f( const QString & )"
    // becomes "f(QString)".
    const QMetaMethod method = meta->method(meta->indexOfMethod(QMetaObject::normalizedSignature(signature).constData()));
    QPointer<QObject> target(receiver);
    // Both captures are copies and the adapter is not among them, so an entry still works after
    // the adapter is destroyed.
    return [target, method]() {
        if (target)
            method.invoke(target.data(), Qt::DirectConnection);
    };
}

} // namespace

PieMenuAdapter::PieMenuAdapter(UIUtil::PieMenu *pie)
    : m_pie(pie)
{
}

QAction *PieMenuAdapter::newAction(const QIcon &icon, const QString &text)
{
    // The menu is the parent and deletes the action with itself; callers have already checked
    // m_pie.
    auto *action = new QAction(icon, text, m_pie.data());
    return action;
}

void PieMenuAdapter::insertItem(const QIcon &icon, QObject *context, const std::function<void()> &target, int index)
{
    if (!m_pie || !context)
        return;
    QAction *action = newAction(icon, QString());
    // With context in the connection, Qt drops it when that object is destroyed.
    QObject::connect(action, &QAction::triggered, context, target);
    m_pie->insertAction(action, icon, QString(), index);
}

bool PieMenuAdapter::insertSlotItem(const QIcon &icon, QObject *receiver, const char *signature)
{
    if (!m_pie || !hasSlot(receiver, signature))
        return false;
    insertItem(icon, receiver, slotCall(receiver, signature));
    return true;
}

bool PieMenuAdapter::insertSlotTextItem(const QString &text, QObject *receiver, const char *signature)
{
    if (!m_pie || !hasSlot(receiver, signature))
        return false;
    QAction *action = newAction(QIcon(), text);
    QObject::connect(action, &QAction::triggered, receiver, slotCall(receiver, signature));
    m_pie->insertAction(action, QIcon(), text);
    return true;
}

} // namespace MMView
} // namespace Orvan
