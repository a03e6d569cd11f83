/*
 * Routes clashing shortcuts to the MainWidget that holds the keyboard. One filter on the
 * application object sees each shortcut event before its target does. It looks up the focused
 * window's own action for the key, then either lets Qt deliver the event or triggers that action
 * and consumes the event.
 */
#include "widgets/windows/ShortcutClashResolver.h"

#include "widgets/windows/MainWidget.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QPointer>
#include <QShortcutEvent>
#include <QWidget>

namespace Orvan {
namespace OrvanWidgets {

ShortcutClashResolver::ShortcutClashResolver(QObject *parent)
    : QObject(parent)
{
}

void ShortcutClashResolver::install()
{
    // Becomes null when qApp deletes its child, so a later application object can get a new
    // filter.
    static QPointer<ShortcutClashResolver> resolver;
    if (resolver || !qApp)
        return;
    resolver = new ShortcutClashResolver(qApp);
    qApp->installEventFilter(resolver);
}

QAction *ShortcutClashResolver::focusedWindowCommand(const QKeySequence &key)
{
    for (QWidget *widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        if (auto *window = qobject_cast<MainWidget *>(widget)) {
            for (QAction *action : window->actions()) {
                if (action->isVisible() && action->shortcuts().contains(key))
                    return action;
            }
            return nullptr;
        }
        // A dialog or another window has the keyboard.
        if (widget->isWindow())
            return nullptr;
    }
    return nullptr;
}

bool ShortcutClashResolver::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Shortcut)
        return false;
    auto *shortcut = static_cast<QShortcutEvent *>(event);
    QAction *own = focusedWindowCommand(shortcut->key());
    // An unambiguous event already addressed to this action passes through, and Qt triggers it
    // once.
    if (!own || (watched == own && !shortcut->isAmbiguous()))
        return false;
    // The key is the idea window's even where its command is greyed now.
    if (own->isEnabled())
        own->trigger();
    return true;
}

} // namespace OrvanWidgets
} // namespace Orvan
