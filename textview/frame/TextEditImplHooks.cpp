/*
 * Answers the window's requests on the whole text column: find, idea status, undo, presentation,
 * spell checking, reading aloud and gestures. Requests that depend on the selection mostly go
 * through selectedRows(), which brings a put-off outline up to date and turns selected ideas into
 * column rows. Since many ideas have no editor, the code works on existing editors, reads the idea
 * itself, or makes an editor when it needs one; zoom steps and mark-all text are also kept in
 * members for editors made later. Spell and speech runs share one walk: firstPosition(), then
 * nextChunk() with each returned position, then finish(), each run with its own TextRun.
 */
#include "textview/frame/TextEditImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/NodeVectorIterator.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "document/styles/TextViewStyle.h"
#include "framework/views/SpellTextEditIF.h"
#include "framework/views/SpeechTextEditIF.h"
#include "textview/editor/IdeaEditor.h"
#include "widgets/controls/LazyWidgetColumn.h"
#include "widgets/controls/SmoothScrollAreaAnimation.h"

#include <QGestureEvent>
#include <QImage>
#include <QPanGesture>
#include <QRegularExpression>
#include <QSwipeGesture>
#include <QTextEdit>

#include <algorithm>

namespace Orvan {
namespace TView {

void TextEditImpl::insertImage(const QImage &)
{
    // Only the first selected row that has an editor is handled. Rows without one are passed over,
    // as nothing can have been typed there, and none is made for this.
    for (int row : selectedRows()) {
        if (IdeaEditor *editor = editorForIdea(m_column->keyAt(row))) {
            editor->setSafe();
            return;
        }
    }
}

// The selection iterator need not follow the column's order, so the rows are sorted: ideas met at
// rows 7, 2 and 4 come back as 2, 4, 7. Callers rely on this when they take first() as the topmost
// row and last() as the lowest. Selected ideas outside the column have row -1 and are left out.
QVector<int> TextEditImpl::selectedRows() const
{
    // Must come before rowOf(), which would otherwise answer from rows that are out of date.
    ensureOrder();
    QVector<int> rows;
    Document::LayeredNode *node = m_documentNode.data();
    if (!node)
        return rows;
    for (Document::NodeVectorIterator it = node->selectionIterator(); !it.atEnd(); it.next(1)) {
        const Document::IdeaNode *idea = it.currentIdea();
        const int row = idea ? m_column->rowOf(idea->id()) : -1;
        if (row >= 0)
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// --- paragraph structure

void TextEditImpl::setShowParagraphStructure(bool show)
{
    Document::DocumentObj *doc = document();
    Document::DocumentSettings *settings = doc ? doc->existingDocumentSettings() : nullptr;
    Document::TextViewStyle *style = settings ? settings->textViewStyle() : nullptr;
    if (!style)
        return;
    // What was typed is stored first, so the style change follows it on the undo stack.
    commitPendingEdits();
    style->setShowParagraphStructure(show);
}

// The document, its settings or the text view style may each be absent; the answer is then false,
// and the setter does nothing in the same case.
bool TextEditImpl::showsParagraphStructure() const
{
    const Document::DocumentObj *doc = document();
    const Document::DocumentSettings *settings = doc ? doc->existingDocumentSettings() : nullptr;
    const Document::TextViewStyle *style = settings ? settings->textViewStyle() : nullptr;
    return style && style->showParagraphStructure();
}

// --- zoom and tool bars

void TextEditImpl::zoomIn()
{
    // The net number of steps is kept for editors made later: two steps in and one out leave 1. It
    // has to change together with the editors below, or new editors would differ in size from
    // those already there.
    ++m_zoomSteps;
    for (const QPointer<IdeaEditor> &editor : qAsConst(m_editors)) {
        if (editor)
            editor->zoomIn(1);
    }
}

void TextEditImpl::zoomOut()
{
    --m_zoomSteps;
    for (const QPointer<IdeaEditor> &editor : qAsConst(m_editors)) {
        if (editor)
            editor->zoomOut(1);
    }
}

QList<Global::Enums::ToolBarKey> TextEditImpl::toolBars() const
{
    using namespace Global::Enums;
    return {ToolBarMenu, ToolBarFile,      ToolBarEdit,      ToolBarEditFontSettings,
            ToolBarEditStyle, ToolBarTextEdit, ToolBarZoom, ToolBarOperation,
            ToolBarView, ToolBarHelp,      ToolBarTools,     ToolBarTable};
}

// --- find

bool TextEditImpl::canFind() const
{
    // m_order may be out of date while the pane is out of sight, so its emptiness means nothing
    // until the outline is worked out.
    ensureOrder();
    return !m_order.isEmpty();
}

namespace {

// Whether the idea's title or text can hold a match; the editors' own find decides.
bool mayMatch(const Document::IdeaNode *idea, const QString &text, int flags)
{
    const Qt::CaseSensitivity cs = (flags & IdeaEditor::FindCaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return idea && (idea->title().contains(text, cs) || idea->plainText().contains(text, cs));
}

// The matches in an idea whose editor is not made, counted in its title and text.
int countMatches(const Document::IdeaNode *idea, const QString &text, int flags)
{
    // The plain text test is cheap and spares building an expression for the many ideas without a
    // match.
    if (!mayMatch(idea, text, flags))
        return 0;
    // Escaping makes the search literal, so "a.b" does not match "axb". With whole words, "cat"
    // counts 2 in "cat concat cat"; without, it counts 3.
    QString pattern = QRegularExpression::escape(text);
    if (flags & IdeaEditor::FindWholeWords)
        pattern = QStringLiteral("\\b") + pattern + QStringLiteral("\\b");
    const QRegularExpression expression(pattern, (flags & IdeaEditor::FindCaseSensitive)
                                                     ? QRegularExpression::NoPatternOption
                                                     : QRegularExpression::CaseInsensitiveOption);
    int count = 0;
    // Title and text are searched apart, so no match can run from one into the other. Matches do
    // not overlap: "aa" counts 2 in "aaaa".
    for (const QString &part : {idea->title(), idea->plainText()}) {
        for (QRegularExpressionMatchIterator it = expression.globalMatch(part); it.hasNext(); it.next())
            ++count;
    }
    return count;
}

} // namespace

// Returns the editor's own find result, or 0 when the row cannot match. An editor is made only
// after the idea's stored title or text passes mayMatch(), so a search across a long column does
// not build an editor for each row it passes.
int TextEditImpl::findInRow(int row, const QString &text, int flags)
{
    const QUuid id = m_column->keyAt(row);
    IdeaEditor *editor = editorForIdea(id);
    if (!editor) {
        Document::LayeredNode *node = m_documentNode.data();
        if (!mayMatch(node ? Document::IdeaNode::castFromNode(node->childById(id)) : nullptr, text, flags))
            return 0;
        editor = makeEditor(id);
    }
    return editor ? editor->find(text, flags, true) : 0;
}

int TextEditImpl::find(const QString &text, int flags)
{
    ensureOrder();
    if (flags & IdeaEditor::FindMarkAll) {
        // Editors made later mark the same text as they come into view.
        m_markAllText = text;
        m_markAllFlags = flags;
        Document::LayeredNode *node = m_documentNode.data();
        int count = 0;
        // Marking makes no editors: existing ones mark and count for themselves, while the other
        // ideas are counted from their stored texts.
        for (const QUuid &id : qAsConst(m_order)) {
            if (IdeaEditor *editor = editorForIdea(id))
                count += editor->find(text, flags, false);
            else if (node)
                count += countMatches(Document::IdeaNode::castFromNode(node->childById(id)), text, flags);
        }
        return count;
    }
    const bool forward = flags & IdeaEditor::FindForward;
    // Taken before the selection is cleared below, because the starting row depends on it.
    const QVector<int> selected = selectedRows();
    if (m_order.isEmpty())
        return 0;
    // With rows 2 and 5 selected in a column of 10, a forward search starts at row 2 and a
    // backward one at row 5. With nothing selected they start at rows 0 and 9.
    int row = selected.isEmpty() ? (forward ? 0 : m_order.size() - 1) : (forward ? selected.first() : selected.last());
    if (Document::LayeredNode *node = m_documentNode.data())
        node->clearSelection();

    const int step = forward ? 1 : -1;
    int result = findInRow(row, text, flags);
    // The starting row has already been searched. The walk stops at either end of the column
    // without wrapping round, leaving result at 0.
    while (result == 0) {
        row += step;
        if (row < 0 || row >= m_order.size())
            break;
        result = findInRow(row, text, flags);
    }
    // After a failed walk the row lies outside m_order, so result must be tested before at(row) is
    // evaluated.
    IdeaEditor *editor = result ? editorForIdea(m_order.at(row)) : nullptr;
    if (editor && editor->idea())
        editor->idea()->setSelected(true);
    return result;
}

void TextEditImpl::clearFind()
{
    // The stored text goes too, as it is what editors made later are given to mark.
    m_markAllText.clear();
    for (const QPointer<IdeaEditor> &editor : qAsConst(m_editors)) {
        if (editor)
            editor->clearFindHighlights();
    }
}

// --- idea status

int TextEditImpl::currentStatus() const
{
    Document::LayeredNode *node = m_documentNode.data();
    if (!node)
        return -1;
    // -1 stands for no selection as well as for mixed statuses: 2, 2 gives 2, while 2, 2, 5 gives
    // -1.
    int status = -1;
    for (Document::NodeVectorIterator it = node->selectionIterator(); !it.atEnd(); it.next(1)) {
        const Document::IdeaNode *idea = it.currentIdea();
        if (!idea)
            continue;
        if (status == -1)
            status = idea->status();
        else if (idea->status() != status)
            return -1;
    }
    return status;
}

bool TextEditImpl::canSetStatus() const
{
    Document::LayeredNode *node = m_documentNode.data();
    return node && !node->selectionIterator().atEnd();
}

void TextEditImpl::setStatus(int status)
{
    Document::LayeredNode *node = m_documentNode.data();
    if (!node)
        return;
    // The ideas are collected first so that the selection is not being iterated while statuses
    // change. The guarded pointers turn null if setting one status deletes another idea.
    QList<QPointer<Document::IdeaNode>> ideas;
    for (Document::NodeVectorIterator it = node->selectionIterator(); !it.atEnd(); it.next(1)) {
        if (Document::IdeaNode *idea = it.currentIdea())
            ideas.append(idea);
    }
    for (const QPointer<Document::IdeaNode> &idea : qAsConst(ideas)) {
        if (idea)
            idea->setStatus(status);
    }
}

QObject *TextEditImpl::ideaMapStyle() const
{
    const Document::DocumentObj *doc = document();
    const Document::DocumentSettings *settings = doc && m_documentNode ? doc->existingDocumentSettings() : nullptr;
    return settings ? settings->ideaMapStyle() : nullptr;
}

// --- undo

OrvanUtil::OperationStack *TextEditImpl::operationStack() const
{
    const Document::DocumentObj *doc = document();
    return doc ? doc->undoStack() : nullptr;
}

void TextEditImpl::refreshDocument(int value)
{
    if (Document::DocumentObj *doc = document())
        doc->refreshStructure(value != 0);
}

// The stack is the document's, not this view's, so clearing it drops the undo steps of the
// document as a whole.
void TextEditImpl::clearOperationStack()
{
    if (Document::DocumentObj *doc = document())
        doc->clearUndoStack();
}

// --- presentation

bool TextEditImpl::beginPresentation()
{
    m_presentationMode = true;
    for (const QPointer<IdeaEditor> &editor : qAsConst(m_editors)) {
        if (editor)
            editor->setPresentationMode(true);
    }
    updateEditorOrder();
    return true;
}

bool TextEditImpl::endPresentation()
{
    m_presentationMode = false;
    // A copy of the list, so the loop stays valid if showing or hiding an editor changes
    // m_editors; the null test covers editors deleted meanwhile.
    const QList<QPointer<IdeaEditor>> editors = m_editors.values();
    for (const QPointer<IdeaEditor> &editor : editors) {
        if (!editor)
            continue;
        editor->setPresentationMode(false);
        // Asked only after presentation mode is off, so the answer is the editor's state outside a
        // presentation.
        editor->setVisible(editor->isShown());
    }
    updateEditorOrder();
    return true;
}

// --- spell checking and reading aloud

QString TextEditImpl::readPosition(int index, bool title)
{
    // The title of row 3 is "3,t" and its body "3,b".
    return QStringLiteral("%1,%2").arg(index).arg(title ? QLatin1Char('t') : QLatin1Char('b'));
}

int TextEditImpl::positionIndex(const QVariant &position)
{
    const QString text = position.toString();
    const int comma = text.indexOf(QLatin1Char(','));
    // "12,b" gives 12; a position without a comma, such as an invalid variant, gives -1.
    return comma < 0 ? -1 : text.left(comma).toInt();
}

bool TextEditImpl::positionIsTitle(const QVariant &position)
{
    // Apart from this letter a position holds only a number, a comma or "b", so finding a "t" is
    // enough.
    return position.toString().contains(QLatin1Char('t'));
}

QVariant TextEditImpl::firstPosition(TextRun *run) const
{
    const QVector<int> selected = selectedRows();
    if (selected.isEmpty()) {
        // The null id tells finish() to go back to the first row.
        run->startIdea = QUuid();
        run->titleHadFocus = true;
        return readPosition(0, true);
    }
    run->startIdea = m_column->keyAt(selected.first());
    const IdeaEditor *editor = editorForIdea(run->startIdea);
    QTextEdit *title = editor ? editor->titleTextEdit() : nullptr;
    // Without an editor the keyboard cannot have been in the idea's body, so the title counts as
    // its place. The run starts at the title in either case; this only decides where finish() puts
    // the focus.
    run->titleHadFocus = !editor || (title && title->hasFocus());
    return readPosition(selected.first(), true);
}

QTextEdit *TextEditImpl::nextChunk(const QVariant &position, QVariant *next)
{
    *next = QVariant();
    // Besides finding the idea to store, this call brings the outline up to date before makeRow()
    // uses the index.
    const QVector<int> selected = selectedRows();
    if (IdeaEditor *current = selected.isEmpty() ? nullptr : editorForIdea(m_column->keyAt(selected.first())))
        current->setSafe();
    const int index = positionIndex(position);
    // The cast relies on the column's row widgets being IdeaEditor objects. Without an editor for
    // the index the run ends, with next left invalid.
    auto *editor = static_cast<IdeaEditor *>(m_column->makeRow(index));
    if (!editor)
        return nullptr;
    // The selection travels with the run, so the next call finds the idea just read through it and
    // can store its text before moving on.
    if (Document::LayeredNode *node = m_documentNode.data())
        node->clearSelection();
    if (Document::IdeaNode *idea = editor->idea())
        idea->setSelected(true);
    ensureSelectionVisible();
    // From "3,t" the run goes to "3,b", or straight to "4,t" when the idea has no body editor;
    // from "3,b" it goes to "4,t".
    if (positionIsTitle(position)) {
        *next = editor->bodyTextEdit() ? readPosition(index, false) : readPosition(index + 1, true);
        return editor->titleTextEdit();
    }
    QTextEdit *body = editor->bodyTextEdit();
    if (body)
        *next = readPosition(index + 1, true);
    return body;
}

QPair<QVariant, SpellCheckerLib::SpellCheckChunk *> TextEditImpl::nextChunk(const QVariant &position)
{
    QVariant next;
    QTextEdit *text = nextChunk(position, &next);
    SpellCheckerLib::SpellCheckChunk *chunk = SpellCheckerLib::SpellTextEditIF::adapterOf(text);
    // A text without an adapter yields an invalid position too, so a null chunk is never paired
    // with a position to continue from.
    return qMakePair(chunk ? next : QVariant(), chunk);
}

void TextEditImpl::finish(bool cancelled, const TextRun &run)
{
    ensureOrder();
    if (cancelled)
        return;
    // The starting idea's editor may have been let go while the run scrolled away, so it is made
    // again if needed.
    IdeaEditor *editor = run.startIdea.isNull() ? static_cast<IdeaEditor *>(m_column->makeRow(0))
                                                : makeEditor(run.startIdea);
    if (Document::LayeredNode *node = m_documentNode.data())
        node->clearSelection();
    if (!editor)
        return;
    if (Document::IdeaNode *idea = editor->idea())
        idea->setSelected(true);
    ensureVisible(editor->ideaId());
    // The body gets the keyboard only if the title lacked it at the start and the body editor
    // still exists; otherwise the title does.
    QTextEdit *back = !run.titleHadFocus && editor->bodyTextEdit() ? editor->bodyTextEdit() : editor->titleTextEdit();
    if (back)
        back->setFocus(Qt::OtherFocusReason);
}

std::pair<QVariant, SpeechLib::SpeechChunk *> TextEditImpl::speechJobChunk(const QVariant &position)
{
    QVariant next;
    QTextEdit *text = nextChunk(position, &next);
    SpeechLib::SpeechTextEditIF *chunk = SpeechLib::SpeechTextEditIF::adapterFor(text);
    return {chunk ? next : QVariant(), chunk};
}

bool TextEditImpl::canStartTextRun() const
{
    return canSetStatus();
}

// --- gestures

bool TextEditImpl::event(QEvent *event)
{
    if (event->type() == QEvent::Gesture)
        return handleGesture(static_cast<QGestureEvent *>(event));
    return DocViewFrame::event(event);
}

bool TextEditImpl::handleGesture(QGestureEvent *event)
{
    // Gestures scroll the column the way the wheel does, animated; a pinch does nothing.
    if (auto *swipe = static_cast<QSwipeGesture *>(event->gesture(Qt::SwipeGesture))) {
        // A swipe is reported in several states; acting only on the finished one scrolls once per
        // swipe.
        if (swipe->state() == Qt::GestureFinished) {
            // The text follows the finger: swiping up moves further down the column.
            if (swipe->verticalDirection() == QSwipeGesture::Up)
                m_scrollAnimation->scrollDown(1.0);
            else if (swipe->verticalDirection() == QSwipeGesture::Down)
                m_scrollAnimation->scrollUp(1.0);
        }
    }
    // The delta is the movement since the previous pan event, so successive events add up to the
    // whole drag. The sign is turned for the same reason as above: a drag of 30 pixels downwards
    // scrolls by -30.
    if (auto *pan = static_cast<QPanGesture *>(event->gesture(Qt::PanGesture)))
        m_scrollAnimation->scrollBy(0, -qRound(pan->delta().y()), false);
    event->accept();
    return true;
}

} // namespace TView
} // namespace Orvan
