#pragma once

#include <QString>
#include <QStringList>

namespace Orvan {
namespace SpellCheckerLib {

// The personal word list file: one word per line, sorted, in the locale's encoding.
class PersonalWordList
{
public:
    // Every line (a Unicode byte-order mark honoured, else the locale's encoding), however
    // many there are; empty when the file does not open.
    static QStringList readLines(const QString &path);
    // True when every non-empty line is one word of letters and digits: only such a file (or
    // a missing one) is rewritten without asking.
    static bool isWordList(const QStringList &lines);
    // The entries as the file keeps them: first words, longer than one character, no repeats.
    static QStringList normalised(const QStringList &entries);
    // Writes the entries sorted, each followed by "\n", replacing the file only once it is
    // written whole; false, with the sentence naming the file and the reason in *failure, when
    // it could not be written.
    static bool write(const QString &path, QStringList entries, QString *failure = nullptr);
};

} // namespace SpellCheckerLib
} // namespace Orvan
