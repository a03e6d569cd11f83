#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

namespace Orvan {
namespace OrvanWidgets {

// What both labelled lists do the same way with their inner list.
namespace ComboBoxHelpers {

// The texts of an array of 8-bit texts: with count below 1 up to the first null entry,
// otherwise count entries with the null ones skipped. A null array gives none.
QStringList textsOfStrList(const char *const *texts, int count);
// The first item whose display text equals text; -1 when none (or no list).
int findDisplayText(const QComboBox *combo, const QString &text, bool caseSensitive);
// Keeps the caller's own blocked state of the list's signals.
void setCurrentIndexSilently(QComboBox *combo, int index);
// Makes text the current item without signals. A text the list lacks (a font from another
// system) still shows by its name, in an entry of its own at the top that the next such text
// replaces. An empty text changes nothing.
void showTextSilently(QComboBox *combo, const QString &text, bool caseSensitive);
// Completes typed text inline from the list's items; only an editable list has text to complete.
void setAutoCompletion(QComboBox *combo, bool enabled);

} // namespace ComboBoxHelpers
} // namespace OrvanWidgets
} // namespace Orvan
