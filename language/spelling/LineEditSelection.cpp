/*
 * Records a line edit's cursor and selection, puts them back, and steps through the text one
 * word-boundary segment at a time. selectSegmentAt() and advance() work out the boundaries afresh
 * from the current text, so the cursor position is what carries a walk from call to call.
 * toVariant() and fromVariant() must agree on the order of the values.
 */
#include "language/spelling/LineEditSelection.h"

#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QVariantList>
#include <QVector>

namespace Orvan {
namespace SpellCheckerLib {

namespace {

// The word boundaries of the text, 0 and its length included.
QVector<int> boundaries(const QString &text)
{
    // "ab cd" gives 0, 2, 3, 5: the space is a segment of its own. Empty text gives just 0, which
    // bounds no segment, so segmentAt() then answers -1.
    QVector<int> result{0};
    if (text.isEmpty())
        return result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    for (int at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        result.append(at);
    if (result.last() != text.size())
        result.append(text.size());
    return result;
}

// The index of the first segment [start, end] holding the position, or -1.
int segmentAt(const QVector<int> &bounds, int position)
{
    for (int i = 0; i + 1 < bounds.size(); ++i) {
        // Both ends count, so a position on a boundary belongs to the segment before it: with 0,
        // 2, 3, 5, position 2 is in segment 0.
        if (bounds.at(i) <= position && position <= bounds.at(i + 1))
            return i;
    }
    return -1;
}

} // namespace

LineEditSelection LineEditSelection::capture(const QLineEdit *edit)
{
    LineEditSelection record;
    if (!edit)
        return record;
    record.cursorPosition = edit->cursorPosition();
    if (edit->hasSelectedText()) {
        record.hasSelection = true;
        record.selectionStart = edit->selectionStart();
        record.selectionLength = edit->selectedText().size();
    }
    return record;
}

bool LineEditSelection::apply(QLineEdit *edit) const
{
    if (!edit || cursorPosition < 0 || cursorPosition > edit->text().size())
        return false;
    // The cursor goes first because setting it drops the selection; in the other order the
    // restored selection would be lost.
    edit->setCursorPosition(cursorPosition);
    if (!hasSelection)
        return true;
    const int length = edit->text().size();
    if (selectionStart < 0 || selectionStart >= length || selectionLength <= 0
        || selectionStart + selectionLength > length)
        return false;
    edit->setSelection(selectionStart, selectionLength);
    return true;
}

bool LineEditSelection::selectSegmentAt(QLineEdit *edit)
{
    if (!edit)
        return false;
    const QVector<int> bounds = boundaries(edit->text());
    const int segment = segmentAt(bounds, cursorPosition);
    if (segment < 0)
        return false;
    hasSelection = true;
    selectionStart = bounds.at(segment);
    selectionLength = bounds.at(segment + 1) - selectionStart;
    edit->setSelection(selectionStart, selectionLength);
    return true;
}

bool LineEditSelection::advance(const QLineEdit *edit)
{
    if (!edit)
        return false;
    const QVector<int> bounds = boundaries(edit->text());
    const int segment = segmentAt(bounds, cursorPosition);
    if (segment < 0 || segment + 2 >= bounds.size())
        return false;
    // With bounds 0, 2, 3, 5 a cursor at 0 moves to 3, then to 5, where the check above ends the
    // walk. The selection length is left as it was.
    cursorPosition = bounds.at(segment + 2);
    selectionStart = cursorPosition;
    return true;
}

LineEditSelection LineEditSelection::fromVariant(const QVariant &value)
{
    LineEditSelection record;
    const QVariantList list = value.toList();
    // A value that is no list, or too short a one, gives the default record.
    if (list.size() < 4)
        return record;
    record.cursorPosition = list.at(0).toInt();
    record.hasSelection = list.at(1).toBool();
    record.selectionStart = list.at(2).toInt();
    record.selectionLength = list.at(3).toInt();
    return record;
}

QVariant LineEditSelection::toVariant() const
{
    return QVariantList{cursorPosition, hasSelection, selectionStart, selectionLength};
}

} // namespace SpellCheckerLib
} // namespace Orvan
