/*
 * Reads, checks, tidies and saves a word list kept as a plain text file. The methods share no
 * state: lines from readLines() can go through isWordList() and normalised() before write()
 * replaces the file. write() itself neither filters the entries nor removes repeats.
 */
#include "language/spelling/PersonalWordList.h"

#include "core/CheckedSaveFile.h"
#include "core/WordListFilters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QTextStream>

#include <algorithm>

namespace Orvan {
namespace SpellCheckerLib {

QStringList PersonalWordList::readLines(const QString &path)
{
    QStringList lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    QTextStream stream(&file);
    stream.setCodec(QTextCodec::codecForLocale());
    stream.setAutoDetectUnicode(true);
    QString line;
    while (stream.readLineInto(&line))
        lines.append(line);
    return lines;
}

bool PersonalWordList::isWordList(const QStringList &lines)
{
    QStringList nonEmpty;
    for (const QString &line : lines) {
        if (!line.isEmpty())
            nonEmpty.append(line);
    }
    // Compares the lines with their filtered form, so one changed line fails the whole list: "foo
    // bar" is cut to "foo" and no longer matches.
    return Util::firstWordsOf(Util::keepLettersDigitsAndSpaces(nonEmpty)) == nonEmpty;
}

QStringList PersonalWordList::normalised(const QStringList &entries)
{
    // Cutting to first words comes first, so that length and repeats are judged on what will be
    // kept.
    return Util::removeDuplicateStrings(Util::dropSingleCharacterStrings(Util::firstWordsOf(entries)));
}

bool PersonalWordList::write(const QString &path, QStringList entries, QString *failure)
{
    // Sorts by character code, so "Zoo" comes before "apple".
    std::sort(entries.begin(), entries.end());
    QDir().mkpath(QFileInfo(path).absolutePath());
    Util::CheckedSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        QTextStream stream(&file);
        QTextCodec *codec = QTextCodec::codecForLocale();
        stream.setCodec(codec);
        // UTF-16 and UTF-32 files announce themselves; UTF-8 files on this platform do not.
        stream.setGenerateByteOrderMark(codec->mibEnum() != 106 && codec->name().startsWith("UTF"));
        for (const QString &entry : qAsConst(entries))
            stream << entry << '\n';
        stream.flush();
    }
    // Reached also when open() failed, so both kinds of failure are reported in one place.
    if (file.finish())
        return true;
    if (failure)
        *failure = file.failureMessage();
    return false;
}

} // namespace SpellCheckerLib
} // namespace Orvan
