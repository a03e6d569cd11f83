/*
 * Carries out the edit, format, undo and dictionary commands on an idea's title. Clipboard and
 * dictionary commands change the edit alone, so their result reaches the idea when setSafe() next
 * runs. Format commands store what was typed and then change the text view style's entry for the
 * idea's heading level, and the style's signals bring the new look back through refresh(). Undo
 * works on the document's stack, except while the edit holds typing that the idea does not have
 * yet.
 */
#include "editors/ideaeditor/IdeaTitleEditor.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/styles/TextViewStyle.h"
#include "editors/richtext/TextEdit.h"
#include "richtext/FormatTexts.h"

#include <QFont>
#include <QTextCursor>
#include <QTextDocument>

namespace Orvan {
namespace TView {

using Document::IdeaNode;

namespace {

// Weights as the edit commands set them; above 57 counts as bold.
const int TitleBoldWeight = 75;
const int TitleNormalWeight = 50;
const int TitleBoldThreshold = 57;

} // namespace

// --- clipboard and selection

bool IdeaTitleEditor::canCopy() const
{
    return idea() && m_edit;
}

void IdeaTitleEditor::copy()
{
    if (!idea() || !m_edit)
        return;
    // A title is copied whole once any of it is selected.
    if (m_edit->textCursor().hasSelection())
        selectAll();
    m_edit->copy();
}

bool IdeaTitleEditor::canPaste() const
{
    return idea() && m_edit;
}

void IdeaTitleEditor::paste()
{
    if (idea() && m_edit)
        m_edit->paste();
}

bool IdeaTitleEditor::canCut() const
{
    return idea() && m_edit;
}

void IdeaTitleEditor::cut()
{
    if (idea() && m_edit)
        m_edit->cut();
}

bool IdeaTitleEditor::canDelete() const
{
    return idea() && m_edit;
}

void IdeaTitleEditor::deleteSelection()
{
    if (idea() && m_edit)
        m_edit->removeSelectedText();
}

bool IdeaTitleEditor::canExpand() const
{
    return idea() && m_edit;
}

// For a title, expanding and shrinking move the font of its whole heading level by one point.
void IdeaTitleEditor::expand()
{
    increaseFontSize();
}

bool IdeaTitleEditor::canShrink() const
{
    return idea() && m_edit;
}

void IdeaTitleEditor::shrink()
{
    decreaseFontSize();
}

bool IdeaTitleEditor::canSelectAll() const
{
    return idea() && m_edit;
}

void IdeaTitleEditor::selectAll()
{
    if (idea() && m_edit)
        m_edit->selectAll();
}

bool IdeaTitleEditor::hasSelection() const
{
    return idea() && m_edit && !m_edit->textCursor().selectedText().isEmpty();
}

bool IdeaTitleEditor::canInsertMimeData(const QMimeData *data) const
{
    return idea() && m_edit && m_edit->canInsertMimeData(data);
}

// --- the heading look of the idea's level

QFont IdeaTitleEditor::headingFont() const
{
    // The style's entries lie one below the idea's level, so an idea at level 3 uses entry 2. The
    // setters below apply the same shift, and reading and writing have to agree on it.
    const Document::TextViewStyle *style = textViewStyle();
    return style ? style->textViewHeadingFont(idea()->level(layer()) - 1) : QFont();
}

QColor IdeaTitleEditor::headingColor() const
{
    const Document::TextViewStyle *style = textViewStyle();
    return style ? style->textViewHeadingColor(idea()->level(layer()) - 1) : QColor();
}

void IdeaTitleEditor::setHeadingFont(const QFont &font)
{
    if (Document::TextViewStyle *style = textViewStyle())
        style->setTextViewHeadingFont(idea()->level(layer()) - 1, font);
}

// Works on a copy of the level's whole font, so the properties that the change leaves alone
// survive. The template is defined here and not in the header, which limits its use to the setters
// of this file.
template <typename Change>
void IdeaTitleEditor::changeHeadingFont(Change change)
{
    if (!idea() || !m_edit)
        return;
    // Without this, the refresh() that follows the style change would find the edit differing from
    // the idea's title and put the old title back over the typing.
    setSafe();
    QFont font = headingFont();
    change(font);
    setHeadingFont(font);
}

bool IdeaTitleEditor::canFormatText() const
{
    return idea() && m_edit;
}

QFont IdeaTitleEditor::currentFont() const
{
    return headingFont();
}

QString IdeaTitleEditor::currentFontFamily() const
{
    return idea() && m_edit ? UIUtil::fontFamily(headingFont()) : QString();
}

int IdeaTitleEditor::currentFontSize() const
{
    return idea() && m_edit ? headingFont().pointSize() : -1;
}

// A level without a valid colour of its own reports the base view's colour instead.
QColor IdeaTitleEditor::currentTextColor() const
{
    const QColor colour = headingColor();
    return colour.isValid() ? colour : EditView::currentTextColor();
}

// Returns -1 when there is no title to ask, otherwise 1 or 0. A weight of 57 still gives 0 and 58
// gives 1; setBold() writes 75 or 50, which read back as 1 and 0.
int IdeaTitleEditor::isBold() const
{
    if (!idea() || !m_edit)
        return -1;
    return headingFont().weight() > TitleBoldThreshold ? 1 : 0;
}

int IdeaTitleEditor::isItalic() const
{
    if (!idea() || !m_edit)
        return -1;
    // An oblique font counts as italic too, since only the normal style gives 0.
    return headingFont().style() != QFont::StyleNormal ? 1 : 0;
}

int IdeaTitleEditor::isUnderlined() const
{
    if (!idea() || !m_edit)
        return -1;
    return headingFont().underline() ? 1 : 0;
}

void IdeaTitleEditor::setFont(const QFont &font)
{
    changeHeadingFont([&font](QFont &heading) { heading = font; });
}

void IdeaTitleEditor::setFontFamily(const QString &family)
{
    changeHeadingFont([&family](QFont &heading) { heading.setFamily(family); });
}

void IdeaTitleEditor::setBold(bool bold)
{
    changeHeadingFont([bold](QFont &heading) { heading.setWeight(bold ? TitleBoldWeight : TitleNormalWeight); });
}

void IdeaTitleEditor::setItalic(bool italic)
{
    changeHeadingFont([italic](QFont &heading) { heading.setItalic(italic); });
}

void IdeaTitleEditor::setUnderlined(bool underlined)
{
    changeHeadingFont([underlined](QFont &heading) { heading.setUnderline(underlined); });
}

void IdeaTitleEditor::setFontSize(int size)
{
    // Qt refuses sizes below one point with a warning.
    if (size > 0)
        changeHeadingFont([size](QFont &heading) { heading.setPointSize(size); });
}

void IdeaTitleEditor::increaseFontSize()
{
    if (idea() && m_edit)
        setFontSize(currentFontSize() + 1);
}

void IdeaTitleEditor::decreaseFontSize()
{
    // At one point the new size would be 0, which setFontSize() ignores, so the font stays at 1.
    if (idea() && m_edit)
        setFontSize(currentFontSize() - 1);
}

void IdeaTitleEditor::setTextColor(const QColor &colour)
{
    Document::TextViewStyle *style = textViewStyle();
    if (!style || !m_edit)
        return;
    // Stored before the style is touched, for the same reason as in changeHeadingFont(): the
    // setters below can each lead to a refresh().
    setSafe();
    style->setTextViewHeadingColor(idea()->level(layer()) - 1, colour);
    style->setIdeaTitlesUseColor(true);
    style->setIdeaTitlesUseFillColor(false);
    // The titles show the level's colour just chosen, not each idea's own text colour.
    style->setIdeaTitlesUseTextColor(false);
}

bool IdeaTitleEditor::canShowParagraphStructure() const
{
    return idea() && m_edit;
}

// The switch is kept in the document's style, not in this edit, so it also reaches the idea texts
// that follow that style.
void IdeaTitleEditor::setShowParagraphStructure(bool on)
{
    if (!m_edit)
        return;
    setSafe();
    if (Document::TextViewStyle *style = textViewStyle())
        style->setShowParagraphStructure(on);
}

bool IdeaTitleEditor::showsParagraphStructure() const
{
    const Document::TextViewStyle *style = m_edit ? textViewStyle() : nullptr;
    return style && style->showParagraphStructure();
}

// --- undo

OrvanUtil::OperationStack *IdeaTitleEditor::operationStack() const
{
    Document::DocumentObj *document = ideaDocument();
    return document ? document->undoStack() : nullptr;
}

void IdeaTitleEditor::refreshDocument(int value)
{
    if (Document::DocumentObj *document = ideaDocument())
        document->refreshStructure(value != 0);
}

// The stack is the document's, so this drops the steps of its other editors as well, not just
// those of this title.
void IdeaTitleEditor::clearOperationStack()
{
    if (Document::DocumentObj *document = ideaDocument())
        document->clearUndoStack();
}

// Both conditions are needed. With Plan stored and Plan2 typed, Undo takes back the typing; once
// setSafe() has stored Plan2 the texts agree, and Undo goes to the document's stack even though
// the edit may still have steps of its own.
bool IdeaTitleEditor::hasOwnUndo() const
{
    const IdeaNode *idea = this->idea();
    return idea && m_edit && m_edit->document()->isUndoAvailable() && m_edit->toPlainText() != idea->title();
}

void IdeaTitleEditor::ownUndo()
{
    if (m_edit)
        m_edit->undo();
}

// --- the dictionary tools

bool IdeaTitleEditor::canUseDictionary() const
{
    return idea() && m_edit;
}

// Replaces the selection, or inserts at the cursor if there is none. False tells the caller that
// there was no idea or edit to take the text.
bool IdeaTitleEditor::insertText(const QString &text)
{
    if (!idea() || !m_edit)
        return false;
    m_edit->insertPlainText(text);
    return true;
}

QString IdeaTitleEditor::selectedText() const
{
    return idea() && m_edit ? m_edit->textCursor().selectedText() : QString();
}

} // namespace TView
} // namespace Orvan
