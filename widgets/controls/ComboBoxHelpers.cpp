/*
 * Gives list widgets a shared set of operations on a plain QComboBox: reading C text arrays,
 * finding a row, changing the current row and switching completion. The functions keep no state of
 * their own; showTextSilently leaves its one mark in the list itself, as data on row 0. It relies
 * on findDisplayText to tell a known text from a foreign one.
 */
#include "widgets/controls/ComboBoxHelpers.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalBlocker>

namespace Orvan {
namespace OrvanWidgets {
namespace ComboBoxHelpers {

QStringList textsOfStrList(const char *const *texts, int count)
{
    QStringList result;
    if (!texts)
        return result;
    // With no positive count the array must end in a null entry, since that entry is what stops
    // the loop.
    if (count < 1) {
        for (int i = 0; texts[i]; ++i)
            result.append(QString::fromLocal8Bit(texts[i]));
        return result;
    }
    for (int i = 0; i < count; ++i) {
        if (texts[i])
            result.append(QString::fromLocal8Bit(texts[i]));
    }
    return result;
}

int findDisplayText(const QComboBox *combo, const QString &text, bool caseSensitive)
{
    if (!combo)
        return -1;
    // An exact match compares the variants and so ignores the case switch; a whole-string
    // text match honours it.
    Qt::MatchFlags flags = Qt::MatchFixedString;
    if (caseSensitive)
        flags |= Qt::MatchCaseSensitive;
    return combo->findData(text, Qt::DisplayRole, flags);
}

void setCurrentIndexSilently(QComboBox *combo, int index)
{
    if (!combo)
        return;
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(index);
}

void showTextSilently(QComboBox *combo, const QString &text, bool caseSensitive)
{
    if (!combo || text.isEmpty())
        return;
    const QSignalBlocker blocker(combo);
    // Marks a row 0 that was added for a text the list lacks. With rows Arial and Courier, showing
    // Foo gives Foo, Arial, Courier; showing Bar next removes the marked Foo and puts Bar in its
    // place.
    constexpr int absentRole = Qt::UserRole + 1;
    int index = findDisplayText(combo, text, caseSensitive);
    if (index < 0) {
        if (combo->count() > 0 && combo->itemData(0, absentRole).toBool())
            combo->removeItem(0);
        combo->insertItem(0, text);
        combo->setItemData(0, true, absentRole);
        index = 0;
    }
    combo->setCurrentIndex(index);
}

void setAutoCompletion(QComboBox *combo, bool enabled)
{
    if (!combo || !combo->lineEdit())
        return;
    if (!enabled) {
        combo->setCompleter(nullptr);
        return;
    }
    // The line edit is the completer's parent, so the completer lives no longer than the field it
    // serves.
    auto *completer = new QCompleter(combo->model(), combo->lineEdit());
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    combo->setCompleter(completer);
}

} // namespace ComboBoxHelpers
} // namespace OrvanWidgets
} // namespace Orvan
