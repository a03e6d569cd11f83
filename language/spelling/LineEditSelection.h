#pragma once

#include <QVariant>

class QLineEdit;

namespace Orvan {
namespace SpellCheckerLib {

// A line edit's cursor and selection; during a walk the cursor is the end of the segment
// returned last. It travels as a list of four values (int, bool, int, int).
struct LineEditSelection
{
    int cursorPosition = 0;
    bool hasSelection = false;
    int selectionStart = 0;
    int selectionLength = 0;

    static LineEditSelection capture(const QLineEdit *edit);
    // Puts the record back; false when it does not fit the text (the cursor may be set).
    bool apply(QLineEdit *edit) const;
    // Selects the word-boundary segment at the cursor, in the record and the line edit.
    bool selectSegmentAt(QLineEdit *edit);
    // Moves the cursor and the selection start to the end of the segment after the one at
    // the cursor; false at the end of the text.
    bool advance(const QLineEdit *edit);

    static LineEditSelection fromVariant(const QVariant &value);
    QVariant toVariant() const;
};

} // namespace SpellCheckerLib
} // namespace Orvan
