#pragma once

#include <QAction>
#include <QList>
#include <QMenu>
#include <QString>
#include <QStringList>

namespace Orvan {
namespace SpellCheckerLib {

// Puts an editor's spelling entries at the top of its context menu, as every word processor
// shows them: the word's corrections, a separator, adding and ignoring the word, and a
// separator before the menu's own entries. Either list may be empty.
void placeSpellMenuEntries(QMenu *menu, const QList<QAction *> &corrections, const QList<QAction *> &wordEntries);

// The corrections a context menu offers at most, the likeliest first: more make a menu taller
// than a small screen, and the spell check's dialog lists them all.
constexpr int MenuCorrections = 8;

// The entries of an adapter: a correction for each of the first suggestions, and, with
// wordEntries, adding and ignoring the word, each connected to the adapter's slot and worded in
// its context.
template<class Adapter>
void addSpellMenuEntries(QMenu *menu, Adapter *adapter, const QStringList &suggestions, const QString &word,
                         bool wordEntries, void (Adapter::*replace)(), void (Adapter::*add)(),
                         void (Adapter::*ignore)())
{
    QList<QAction *> corrections;
    for (const QString &suggestion : suggestions.mid(0, MenuCorrections)) {
        corrections.append(new QAction(suggestion, menu));
        QObject::connect(corrections.last(), &QAction::triggered, adapter, replace);
    }
    QList<QAction *> entries;
    if (wordEntries) {
        entries.append(new QAction(Adapter::tr("Add \"%1\" to Personal Word List").arg(word), menu));
        QObject::connect(entries.last(), &QAction::triggered, adapter, add);
        entries.append(new QAction(Adapter::tr("Ignore \"%1\"").arg(word), menu));
        QObject::connect(entries.last(), &QAction::triggered, adapter, ignore);
    }
    placeSpellMenuEntries(menu, corrections, entries);
}

} // namespace SpellCheckerLib
} // namespace Orvan
