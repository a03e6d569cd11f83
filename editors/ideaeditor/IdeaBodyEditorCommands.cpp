/*
 * Answers the window's edit, format, phrase-bank, dictionary and undo commands for the idea shown.
 * The text commands come mostly in pairs: a query that says whether the command is possible, and
 * an action that tests editsText() again and so does nothing when there is no text editor. What
 * passes the test goes to m_textEditor; queries that cannot ask it return a fallback. The subtree
 * commands go round the editor and change the idea nodes, the paragraph marks are a setting of the
 * text view's style, and undo works on the document's stack.
 */
#include "editors/ideaeditor/IdeaBodyEditor.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/styles/TextViewStyle.h"
#include "editors/ideatext/IdeaTextEditWidget.h"

#include <QImage>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>

namespace Orvan {
namespace TView {

using Document::IdeaNode;

namespace {

// setBold() hands one of these two to the text editor: true gives 75, false gives 50.
const int BodyBoldWeight = 75;
const int BodyNormalWeight = 50;

} // namespace

// Copying and growing or shrinking the text are offered for every kind; they act on text.
bool IdeaBodyEditor::canCopy() const
{
    // The pointer itself is the answer: true as soon as there is an idea. The test in copy() is
    // stricter and asks for the text editor as well.
    return idea();
}

void IdeaBodyEditor::copy()
{
    if (editsText())
        m_textEditor->copy();
}

bool IdeaBodyEditor::canPaste() const
{
    // editsText() has to stand first: m_textEditor may be null when it is false, and the && keeps
    // it from being dereferenced.
    return editsText() && m_textEditor->canPaste();
}

void IdeaBodyEditor::paste()
{
    if (editsText())
        m_textEditor->paste();
}

bool IdeaBodyEditor::canCut() const
{
    return editsText();
}

void IdeaBodyEditor::cut()
{
    if (editsText())
        m_textEditor->cut();
}

bool IdeaBodyEditor::canDelete() const
{
    return editsText();
}

void IdeaBodyEditor::deleteSelection()
{
    if (editsText())
        m_textEditor->removeSelectedText();
}

bool IdeaBodyEditor::canExpand() const
{
    return idea();
}

void IdeaBodyEditor::expand()
{
    // Growing the text is one step of the font size, with the same test and the same effect as the
    // font command.
    increaseFontSize();
}

bool IdeaBodyEditor::canShrink() const
{
    return idea();
}

void IdeaBodyEditor::shrink()
{
    decreaseFontSize();
}

bool IdeaBodyEditor::canSelectAll() const
{
    return editsText();
}

void IdeaBodyEditor::selectAll()
{
    if (editsText())
        m_textEditor->selectAll();
}

bool IdeaBodyEditor::hasSelection() const
{
    // A cursor without a selection has an empty selectedText(), so a mere insertion point counts
    // as no selection.
    return editsText() && !m_textEditor->textCursor().selectedText().isEmpty();
}

bool IdeaBodyEditor::canInsertMimeData(const QMimeData *data) const
{
    return editsText() && m_textEditor->canInsertMimeData(data);
}

bool IdeaBodyEditor::canInsertImage() const
{
    return editsText();
}

void IdeaBodyEditor::insertImage(const QImage &picture)
{
    if (editsText())
        m_textEditor->insertImageAt(picture, m_textEditor->textCursor(), QString());
}

bool IdeaBodyEditor::canUseHighlighterPen() const
{
    return editsText();
}

// --- character and paragraph formats of the text

bool IdeaBodyEditor::canFormatText() const
{
    return editsText();
}

QFont IdeaBodyEditor::currentFont() const
{
    // Without a text editor the base class supplies the value; family, size and colour below fall
    // back in the same way.
    return editsText() ? m_textEditor->editFont() : EditView::currentFont();
}

QString IdeaBodyEditor::currentFontFamily() const
{
    return editsText() ? m_textEditor->editFontFamily() : EditView::currentFontFamily();
}

int IdeaBodyEditor::currentFontSize() const
{
    return editsText() ? m_textEditor->editFontSize() : EditView::currentFontSize();
}

QColor IdeaBodyEditor::currentTextColor() const
{
    return editsText() ? m_textEditor->editTextColor() : EditView::currentTextColor();
}

int IdeaBodyEditor::isBold() const
{
    // The result is an int so that -1 can stand for "no text to ask", apart from what the editor
    // reports. isItalic() and isUnderlined() keep to the same rule.
    return editsText() ? m_textEditor->editFontBold() : -1;
}

int IdeaBodyEditor::isItalic() const
{
    return editsText() ? m_textEditor->editFontItalic() : -1;
}

int IdeaBodyEditor::isUnderlined() const
{
    return editsText() ? m_textEditor->editFontUnderline() : -1;
}

void IdeaBodyEditor::setFont(const QFont &font)
{
    if (editsText())
        m_textEditor->setCurrentFont(font);
}

void IdeaBodyEditor::setFontFamily(const QString &family)
{
    if (editsText())
        m_textEditor->setFontFamily(family);
}

void IdeaBodyEditor::setBold(bool bold)
{
    if (editsText())
        m_textEditor->setFontWeight(bold ? BodyBoldWeight : BodyNormalWeight);
}

void IdeaBodyEditor::setItalic(bool italic)
{
    if (editsText())
        m_textEditor->setFontItalic(italic);
}

void IdeaBodyEditor::setUnderlined(bool underlined)
{
    if (editsText())
        m_textEditor->setFontUnderline(underlined);
}

void IdeaBodyEditor::setFontSize(int size)
{
    // A point size must be positive, so zero and negative sizes are dropped before they reach the
    // editor.
    if (editsText() && size > 0)
        m_textEditor->setFontPointSize(size);
}

void IdeaBodyEditor::setTextColor(const QColor &colour)
{
    if (editsText())
        m_textEditor->setTextColor(colour);
}

void IdeaBodyEditor::setTextBackgroundColor(const QColor &colour)
{
    if (editsText())
        m_textEditor->applyHighlighterPenColor(colour);
}

void IdeaBodyEditor::resetTextBackgroundColor()
{
    if (!editsText())
        return;
    // The editor resets its own text before the signal goes out, so slots connected to the signal
    // run after that change.
    m_textEditor->resetTextBackgroundColor();
    emit resetAllTextBackgroundColor();
}

void IdeaBodyEditor::increaseFontSize()
{
    // The step starts from the font at the text cursor: 11 points become 12.
    if (editsText())
        m_textEditor->setFontPointSize(m_textEditor->currentFont().pointSize() + 1);
}

void IdeaBodyEditor::decreaseFontSize()
{
    if (!editsText())
        return;
    // Two points is the smallest size that still shrinks: 2 becomes 1, and 1 stays. A font set in
    // pixels reports -1 and is left alone too.
    const int size = m_textEditor->currentFont().pointSize();
    if (size >= 2)
        m_textEditor->setFontPointSize(size - 1);
}

// --- the whole subtree

bool IdeaBodyEditor::canApplyToSubtree() const
{
    if (!editsText())
        return false;
    // True when the selection covers the whole text. characterCount() includes the final paragraph
    // separator, so "abc" counts 4 and must be selected from 0 to 3. In an empty text the count is
    // 1 and the bare cursor at 0 already passes.
    const QTextCursor cursor = m_textEditor->textCursor();
    return cursor.selectionStart() == 0 && cursor.selectionEnd() == m_textEditor->document()->characterCount() - 1;
}

void IdeaBodyEditor::setFontFamilyForSubtree(const QString &family)
{
    // Also guards idea() below, since editsText() holds only for a text idea. Whether the whole
    // text is selected is not tested here; that is the answer of canApplyToSubtree().
    if (!editsText())
        return;
    // The nodes are changed directly, not through m_textEditor, because the other ideas of the
    // subtree are not in this editor.
    for (IdeaNode *each : idea()->subtreeIdeas(layer(), false))
        each->setTextFontFamily(family);
}

void IdeaBodyEditor::setFontSizeForSubtree(int size)
{
    if (!editsText())
        return;
    for (IdeaNode *each : idea()->subtreeIdeas(layer(), false))
        each->setTextFontPointSize(size);
}

void IdeaBodyEditor::resetTextBackgroundColorForSubtree()
{
    if (!editsText())
        return;
    for (IdeaNode *each : idea()->subtreeIdeas(layer(), false))
        each->clearTextBackground();
}

bool IdeaBodyEditor::canSetScript() const
{
    return editsText();
}

int IdeaBodyEditor::verticalAlignment() const
{
    return editsText() ? m_textEditor->currentVerticalAlignment() : 0;
}

void IdeaBodyEditor::setVerticalAlignment(int alignment)
{
    if (editsText())
        m_textEditor->setVerticalAlignment(alignment);
}

bool IdeaBodyEditor::canAlignHorizontally() const
{
    return editsText();
}

Qt::Alignment IdeaBodyEditor::alignment() const
{
    return editsText() ? m_textEditor->alignment() : Qt::Alignment();
}

void IdeaBodyEditor::setAlignment(Qt::Alignment alignment)
{
    if (editsText())
        m_textEditor->setAlignment(alignment);
}

bool IdeaBodyEditor::canSetListStyle() const
{
    return editsText();
}

void IdeaBodyEditor::setListStyle(QTextListFormat::Style style)
{
    // The text editor takes the style as a plain int; listStyle() casts it back to the
    // enumeration.
    if (editsText())
        m_textEditor->setListStyle(int(style));
}

QTextListFormat::Style IdeaBodyEditor::listStyle() const
{
    return editsText() ? QTextListFormat::Style(m_textEditor->currentListStyle()) : QTextListFormat::ListStyleUndefined;
}

bool IdeaBodyEditor::canAddNote() const
{
    return editsText();
}

void IdeaBodyEditor::addNote()
{
    if (editsText())
        m_textEditor->askAndInsertNote();
}

bool IdeaBodyEditor::canShowParagraphStructure() const
{
    return editsText();
}

void IdeaBodyEditor::setShowParagraphStructure(bool on)
{
    // The marks are switched in the text view's style and not in m_textEditor, so the setting is
    // not tied to this idea. Without a style the call does nothing.
    if (Document::TextViewStyle *style = textViewStyle())
        style->setShowParagraphStructure(on);
}

bool IdeaBodyEditor::showsParagraphStructure() const
{
    const Document::TextViewStyle *style = textViewStyle();
    return style && style->showParagraphStructure();
}

// --- the phrase bank's and the dictionary's hosts

void IdeaBodyEditor::phraseInserted()
{
    // Nothing is inserted here: this call and textInserted() only lead on to setSafe().
    setSafe();
}

void IdeaBodyEditor::textInserted()
{
    setSafe();
}

QObject *IdeaBodyEditor::ideaNode() const
{
    return idea();
}

// --- undo

OrvanUtil::OperationStack *IdeaBodyEditor::operationStack() const
{
    Document::DocumentObj *document = ideaDocument();
    // The stack is the document's, so its operations are not limited to this idea. Callers must
    // expect null when there is no document.
    return document ? document->undoStack() : nullptr;
}

void IdeaBodyEditor::refreshDocument(int value)
{
    // The int is read as a flag: 0 passes false, any other value passes true.
    if (Document::DocumentObj *document = ideaDocument())
        document->refreshStructure(value != 0);
}

void IdeaBodyEditor::clearOperationStack()
{
    // This empties the document's stack and not just the steps made in this editor.
    if (Document::DocumentObj *document = ideaDocument())
        document->clearUndoStack();
}

bool IdeaBodyEditor::hasOwnUndo() const
{
    // There is no undo beside the document's stack, which is why ownUndo() has an empty body.
    return false;
}

void IdeaBodyEditor::ownUndo()
{
}

} // namespace TView
} // namespace Orvan
