/*
 * Builds QAction objects ready for use and sets a check state without telling listeners.
 */
#include "widgets/controls/Action.h"

#include <QSignalBlocker>

namespace Orvan {
namespace OrvanWidgets {

Action::Action(const QIcon &icon, const QString &text, const QKeySequence &shortcut, QObject *parent,
               const char *name)
    : QAction(icon, text, parent)
{
    setShortcut(shortcut);
    setObjectName(QString::fromLatin1(name));
}

Action::Action(const QIcon &icon, const QString &text, QObject *parent)
    : QAction(icon, text, parent)
{
}

Action::Action(const QString &text, const QKeySequence &shortcut, QObject *parent, const char *name)
    : QAction(text, parent)
{
    setShortcut(shortcut);
    setObjectName(QString::fromLatin1(name));
}

Action::Action(const QString &text, QObject *parent)
    : QAction(text, parent)
{
}

Action::Action(QObject *parent)
    : QAction(parent)
{
}

Action::~Action() = default;

void setActionCheckedSilently(QAction *action, bool checked)
{
    if (!action)
        return;
    // The blocker holds until the function returns, so toggled stays silent during setChecked. An
    // AnimatedAction changed this way neither starts nor stops its timer, because the timer hangs
    // on that signal.
    const QSignalBlocker blocker(action);
    action->setChecked(checked);
}

} // namespace OrvanWidgets
} // namespace Orvan
