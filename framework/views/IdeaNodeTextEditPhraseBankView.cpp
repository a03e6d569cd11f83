/*
 * Inserts phrases at the cursor of a text idea's editor and keeps the phrase path on the idea.
 * Each method looks the idea up afresh, so one deleted between two calls is noticed: changes are
 * then dropped and the path reads as empty.
 */
#include "framework/views/IdeaNodeTextEditPhraseBankView.h"

#include "framework/views/IdeaNodeIF.h"

#include <QTextCursor>
#include <QTextEdit>

namespace Orvan {
namespace PhraseBankMan {

using DocLib::IdeaNodeIF;

IdeaNodeTextEditPhraseBankView::IdeaNodeTextEditPhraseBankView(QObject *container)
    : PhraseBankView(container)
{
}

IdeaNodeTextEditPhraseBankView::~IdeaNodeTextEditPhraseBankView() = default;

bool IdeaNodeTextEditPhraseBankView::canInsertPhrase() const
{
    return DocLib::attachedIdeaOfKind(ideaNode(), IdeaNodeIF::TextKind) != nullptr;
}

bool IdeaNodeTextEditPhraseBankView::insertPhrase(const QString &phrase, const QString &phrasePath)
{
    IdeaNodeIF *idea = DocLib::attachedIdeaOfKind(ideaNode(), IdeaNodeIF::TextKind);
    if (!idea)
        return false;
    if (QTextEdit *edit = textEdit()) {
        // This is a copy of the editor's cursor; without setTextCursor() below, the visible cursor
        // would not follow. Selected text is replaced by the phrase.
        QTextCursor cursor = edit->textCursor();
        // The cursor ends after the phrase, ready for the next one.
        cursor.setKeepPositionOnInsert(false);
        cursor.insertText(phrase);
        edit->setTextCursor(cursor);
        phraseInserted();
    }
    // Reached without a text edit too, so true means the idea took the path, not that text was
    // inserted.
    idea->setPhrasePath(phrasePath);
    return true;
}

void IdeaNodeTextEditPhraseBankView::setPhrasePath(const QString &path)
{
    if (IdeaNodeIF *idea = DocLib::attachedIdeaOfKind(ideaNode(), IdeaNodeIF::TextKind))
        idea->setPhrasePath(path);
}

QString IdeaNodeTextEditPhraseBankView::phrasePath() const
{
    IdeaNodeIF *idea = DocLib::attachedIdeaOfKind(ideaNode(), IdeaNodeIF::TextKind);
    return idea ? idea->phrasePath() : QString();
}

} // namespace PhraseBankMan
} // namespace Orvan
