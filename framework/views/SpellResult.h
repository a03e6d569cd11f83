#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

namespace Orvan {
namespace SpellCheckerLib {

// The user's decision about one word of a spell-check run.
struct SpellResult
{
    enum Choice {
        NoChoice = 0,
        Replace = 1,
        ReplaceAll = 2,
        Ignore = 3,
        IgnoreAll = 4,
        AddToDictionary = 5,
        Stop = 6,
    };

    QString word;
    int choice = NoChoice;
    QStringList suggestions;
    // What goes in the word's place (Replace and Replace All).
    QString replacement;
};

} // namespace SpellCheckerLib
} // namespace Orvan

Q_DECLARE_METATYPE(Orvan::SpellCheckerLib::SpellResult)
