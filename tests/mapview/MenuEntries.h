#pragma once

#include <QAction>
#include <QMenu>
#include <QString>
#include <QStringList>

namespace TestSupport {

// A menu's entry by its text, null when the menu has none.
inline QAction *menuEntry(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The sub-menu behind the entry of that text, null when there is none.
inline QMenu *subMenuOf(const QMenu *menu, const QString &text)
{
    QAction *action = menu ? menuEntry(menu, text) : nullptr;
    return action ? action->menu() : nullptr;
}

// The entries' texts, "-" for a separator.
inline QStringList menuEntryTexts(const QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace TestSupport
