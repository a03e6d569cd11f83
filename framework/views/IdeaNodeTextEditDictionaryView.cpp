/*
 * Lets a dictionary read the selection in a text idea's editor and write text back; both need a
 * text edit and an attached text idea.
 */
#include "framework/views/IdeaNodeTextEditDictionaryView.h"

#include "framework/views/IdeaNodeIF.h"

#include <QTextCursor>
#include <QTextEdit>

namespace Orvan {
namespace SpellMan {

using DocLib::IdeaNodeIF;

IdeaNodeTextEditDictionaryView::IdeaNodeTextEditDictionaryView(QObject *container)
    : DictionaryView(container)
{
}

IdeaNodeTextEditDictionaryView::~IdeaNodeTextEditDictionaryView() = default;

bool IdeaNodeTextEditDictionaryView::canUseDictionary() const
{
    return DocLib::attachedIdeaOfKind(ideaNode(), IdeaNodeIF::TextKind) != nullptr;
}

bool IdeaNodeTextEditDictionaryView::insertText(const QString &text)
{
    QTextEdit *edit = textEdit();
    if (!edit || !canUseDictionary())
        return false;
    QTextCursor cursor = edit->textCursor();
    // The cursor is a copy: it has to end up behind the inserted text and be handed back below for
    // the editor to follow. A selection is replaced by the text.
    cursor.setKeepPositionOnInsert(false);
    cursor.insertText(text);
    edit->setTextCursor(cursor);
    textInserted();
    return true;
}

QString IdeaNodeTextEditDictionaryView::selectedText() const
{
    QTextEdit *edit = textEdit();
    if (!edit || !canUseDictionary())
        return QString();
    // Qt separates paragraphs in this string with U+2029, not with a newline.
    return edit->textCursor().selectedText();
}

} // namespace SpellMan
} // namespace Orvan
