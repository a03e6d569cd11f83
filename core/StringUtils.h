#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace Orvan {
namespace Util {

// A copy of text in which the first occurrence of what (case-sensitive) is replaced by
// with; the text unchanged when what is empty or does not occur.
QString replaceFirst(const QString &text, const QString &what, const QString &with);
QString removeFirst(const QString &text, const QString &what);

// A sorted copy, keeping the order of equal pairs. Mode 0: by the length of the first
// text, longest first; mode 1: by the first text, then the second, ascending
// (case-sensitive); any other mode: unsorted.
QList<QPair<QString, QString>> sortStringPairs(const QList<QPair<QString, QString>> &pairs, int mode);

} // namespace Util
} // namespace Orvan
