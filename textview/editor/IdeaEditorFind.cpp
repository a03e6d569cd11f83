/*
 * Searches one idea's title and body for a text, or marks its matches in both. A search keeps no
 * state of its own: the selection left by the last match tells find() which text to go on in, and
 * findIn() takes one step there and asks for the match to be shown.
 */
#include "textview/editor/IdeaEditor.h"

#include "document/ideas/IdeaNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TextViewStyle.h"
#include "widgets/controls/TextEditHelpers.h"

#include <QTextCursor>
#include <QTextEdit>

namespace Orvan {
namespace TView {

namespace {

// A missing edit counts as having no selection, which spares find() the null checks.
bool hasSelection(const QTextEdit *edit)
{
    return edit && edit->textCursor().hasSelection();
}

void moveCursor(QTextEdit *edit, QTextCursor::MoveOperation where)
{
    if (!edit)
        return;
    // textCursor() returns a copy, so the moved cursor has to be set back. Moving without keeping
    // the anchor also drops the selection.
    QTextCursor cursor = edit->textCursor();
    cursor.movePosition(where);
    edit->setTextCursor(cursor);
}

} // namespace

bool IdeaEditor::findIn(QTextEdit *edit, const QString &text, int flags, bool giveFocus)
{
    if (!edit
        || !UIUtil::findInTextEdit(edit, text, flags & FindCaseSensitive, flags & FindWholeWords, flags & FindForward))
        return false;
    // An edit other than the title's is taken for the body's, so pass one of these two.
    emitEnsureVisibleOf(edit == titleTextEdit() ? static_cast<QWidget *>(m_titleEditor.data())
                                                : static_cast<QWidget *>(m_bodyEditor.data()),
                        edit->cursorRect());
    if (giveFocus)
        edit->setFocus(Qt::OtherFocusReason);
    return true;
}

int IdeaEditor::find(const QString &text, int flags, bool giveFocus)
{
    const Document::IdeaNode *node = idea();
    const Document::DocumentSettings *settings = node ? node->documentSettings() : nullptr;
    const Document::TextViewStyle *style = settings ? settings->textViewStyle() : nullptr;
    if (!style)
        return 0;
    QTextEdit *title = titleTextEdit();
    QTextEdit *body = bodyTextEdit();

    // Marking wins over direction and ignores giveFocus. One match in the title and three in the
    // body give 4.
    if (flags & FindMarkAll) {
        int count = 0;
        for (QTextEdit *edit : {title, body}) {
            if (edit)
                count += UIUtil::highlightAllMatches(edit, text, flags & FindCaseSensitive, flags & FindWholeWords,
                                              style->textViewFindTextColor(),
                                              style->textViewFindBackgroundColor());
        }
        return count;
    }

    // With no selection in either text the search starts afresh from the idea's edge; a bare caret
    // does not count as a position.
    const bool untouched = !hasSelection(title) && !hasSelection(body);
    // A search runs through the idea in reading order and, on a miss, leaves both cursors at
    // their starts so that the next search goes on in the neighbouring idea.
    QTextEdit *first = (flags & FindForward) ? title : body;
    QTextEdit *second = (flags & FindForward) ? body : title;
    if (untouched)
        moveCursor(first, (flags & FindForward) ? QTextCursor::Start : QTextCursor::End);
    // A match in the second text means the first is already done, so the search resumes there
    // directly.
    bool searchSecond = hasSelection(second);
    if (untouched || hasSelection(first)) {
        if (findIn(first, text, flags, giveFocus))
            return 1;
        // Clears the old match and sets the entry point of the second text: the body's start going
        // forward, the title's end going backward.
        moveCursor(title, QTextCursor::Start);
        moveCursor(body, QTextCursor::Start);
        if (!(flags & FindForward))
            moveCursor(title, QTextCursor::End);
        searchSecond = true;
    }
    if (!searchSecond)
        return 0;
    if (findIn(second, text, flags, giveFocus))
        return 1;
    // Drops the last match too, so the next call starts afresh.
    moveCursor(second, QTextCursor::Start);
    return 0;
}

void IdeaEditor::clearFindHighlights()
{
    // QTextEdit keeps extra selections apart from its text cursor, where find() has its position.
    UIUtil::clearExtraSelections(titleTextEdit());
    UIUtil::clearExtraSelections(bodyTextEdit());
}

} // namespace TView
} // namespace Orvan
