#pragma once

#include <QStringList>

// The filters the spelling word lists pass through on their way into the checker and into the
// personal word list file.
namespace Orvan {
namespace Util {

// Each text without the characters that are neither letters, digits nor white space.
QStringList keepLettersDigitsAndSpaces(const QStringList &texts);
// Each text up to its first white-space character; empty when it begins with one.
QStringList firstWordsOf(const QStringList &texts);
// The texts longer than one character, in order.
QStringList dropSingleCharacterStrings(const QStringList &texts);
// The list without repeats (exact comparison); the first occurrence stays.
QStringList removeDuplicateStrings(const QStringList &texts);
// The texts joined and split at spaces, keeping the words without "-" or "_" that do not begin
// with a decimal digit.
QStringList splitPlainWords(const QStringList &texts);

} // namespace Util
} // namespace Orvan
