/*
 * Inserts prepared spelling actions above whatever a context menu already holds, with separators
 * only between groups that have entries.
 */
#include "language/spelling/SpellMenuEntries.h"

#include <QAction>
#include <QMenu>

namespace Orvan {
namespace SpellCheckerLib {

void placeSpellMenuEntries(QMenu *menu, const QList<QAction *> &corrections, const QList<QAction *> &wordEntries)
{
    if (!menu || (corrections.isEmpty() && wordEntries.isEmpty()))
        return;
    // Null for an empty menu: the insertions then append, and no closing separator is added.
    QAction *first = menu->actions().value(0);
    menu->insertActions(first, corrections);
    if (!corrections.isEmpty() && !wordEntries.isEmpty())
        menu->insertSeparator(first);
    menu->insertActions(first, wordEntries);
    if (first)
        menu->insertSeparator(first);
}

} // namespace SpellCheckerLib
} // namespace Orvan
