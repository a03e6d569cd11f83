#include "textview/frame/TextEditImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/NodeVectorIterator.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "document/styles/TextViewStyle.h"
#include "textview/editor/IdeaEditor.h"
#include "widgets/controls/SmoothScrollAreaAnimation.h"

#include <QGestureEvent>
#include <QPanGesture>
#include <QSwipeGesture>
#include <QTextEdit>

namespace Orvan {
namespace TView {

QList<IdeaEditor *> TextEditImpl::selectedEditors() const
{
    QList<IdeaEditor *> selected;
    for (const QPointer<IdeaEditor> &editor : m_editors) {
        const Document::IdeaNode *idea = editor ? editor->idea() : nullptr;
        if (idea && idea->isSelected())
            selected.append(editor.data());
    }
    return selected;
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
    for (const QPointer<IdeaEditor> &editor : qAsConst(m_editors)) {
        if (editor)
            editor->zoomIn(1);
    }
}

void TextEditImpl::zoomOut()
{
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
    for (const QPointer<IdeaEditor> &editor : m_editors) {
        if (editor && editor->hasTextEdit())
            return true;
    }
    return false;
}

int TextEditImpl::find(const QString &text, int flags)
{
    if (flags & IdeaEditor::FindMarkAll) {
        int count = 0;
        for (const QPointer<IdeaEditor> &editor : qAsConst(m_editors)) {
            if (editor)
                count += editor->find(text, flags, false);
        }
        return count;
    }
    const bool forward = flags & IdeaEditor::FindForward;
    QList<IdeaEditor *> candidates = selectedEditors();
    if (candidates.isEmpty()) {
        for (const QPointer<IdeaEditor> &editor : qAsConst(m_editors)) {
            if (editor)
                candidates.append(editor.data());
        }
    }
    if (candidates.isEmpty())
        return 0;
    IdeaEditor *editor = forward ? candidates.first() : candidates.last();
    Document::LayeredNode *node = m_documentNode.data();
    if (node)
        node->clearSelection();

    int result = editor->find(text, flags, true);
    int index = m_displayOrder.indexOf(editor);
    const int step = forward ? 1 : -1;
    while (result == 0 && index >= 0) {
        index += step;
        if (index < 0 || index >= m_displayOrder.size())
            break;
        if (IdeaEditor *next = m_displayOrder.at(index).data()) {
            editor = next;
            result = editor->find(text, flags, true);
        }
    }
    if (result && editor->idea())
        editor->idea()->setSelected(true);
    return result;
}

void TextEditImpl::clearFind()
{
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
    return true;
}

bool TextEditImpl::endPresentation()
{
    m_presentationMode = false;
    for (const QPointer<IdeaEditor> &editor : qAsConst(m_editors)) {
        if (editor)
            editor->setPresentationMode(false);
    }
    // Ideas outside the outline stay out of sight, as in the column before.
    layoutEditors();
    return true;
}

// --- spell checking and reading aloud

QString TextEditImpl::readPosition(int index, bool title)
{
    return QStringLiteral("%1,%2").arg(index).arg(title ? QLatin1Char('t') : QLatin1Char('b'));
}

int TextEditImpl::positionIndex(const QVariant &position)
{
    const QString text = position.toString();
    const int comma = text.indexOf(QLatin1Char(','));
    return comma < 0 ? -1 : text.left(comma).toInt();
}

bool TextEditImpl::positionIsTitle(const QVariant &position)
{
    return position.toString().contains(QLatin1Char('t'));
}

QVariant TextEditImpl::firstPosition(TextRun *run) const
{
    const QList<IdeaEditor *> selected = selectedEditors();
    if (selected.isEmpty()) {
        run->startIdea = QUuid();
        run->titleHadFocus = true;
        return readPosition(0, true);
    }
    IdeaEditor *editor = selected.first();
    run->startIdea = editor->ideaId();
    QTextEdit *title = editor->titleTextEdit();
    run->titleHadFocus = title && title->hasFocus();
    return readPosition(m_displayOrder.indexOf(editor), true);
}

QTextEdit *TextEditImpl::nextChunk(const QVariant &position, QVariant *next)
{
    *next = QVariant();
    const QList<IdeaEditor *> selected = selectedEditors();
    if (!selected.isEmpty())
        selected.first()->setSafe();
    int index = positionIndex(position);
    if (index < 0 || index >= m_displayOrder.size())
        return nullptr;
    while (index < m_displayOrder.size() && !m_displayOrder.at(index))
        ++index;
    IdeaEditor *editor = index < m_displayOrder.size() ? m_displayOrder.at(index).data() : nullptr;
    if (!editor)
        return nullptr;
    if (Document::LayeredNode *node = m_documentNode.data())
        node->clearSelection();
    if (Document::IdeaNode *idea = editor->idea())
        idea->setSelected(true);
    ensureSelectionVisible();
    if (positionIsTitle(position)) {
        *next = editor->bodyTextEdit() ? readPosition(index, false) : readPosition(index + 1, true);
        return editor->titleTextEdit();
    }
    QTextEdit *body = editor->bodyTextEdit();
    if (body)
        *next = readPosition(index + 1, true);
    return body;
}

void TextEditImpl::finish(bool cancelled, const TextRun &run)
{
    if (cancelled)
        return;
    IdeaEditor *editor = nullptr;
    if (!run.startIdea.isNull()) {
        editor = editorForIdea(run.startIdea);
    } else {
        for (const QPointer<IdeaEditor> &candidate : qAsConst(m_editors)) {
            if (candidate) {
                editor = candidate.data();
                break;
            }
        }
    }
    if (Document::LayeredNode *node = m_documentNode.data())
        node->clearSelection();
    if (!editor)
        return;
    if (Document::IdeaNode *idea = editor->idea())
        idea->setSelected(true);
    ensureVisible(editor->ideaId());
    QTextEdit *back = !run.titleHadFocus && editor->bodyTextEdit() ? editor->bodyTextEdit() : editor->titleTextEdit();
    if (back)
        back->setFocus(Qt::OtherFocusReason);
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
        if (swipe->state() == Qt::GestureFinished) {
            if (swipe->verticalDirection() == QSwipeGesture::Up)
                m_scrollAnimation->scrollDown(1.0);
            else if (swipe->verticalDirection() == QSwipeGesture::Down)
                m_scrollAnimation->scrollUp(1.0);
        }
    }
    if (auto *pan = static_cast<QPanGesture *>(event->gesture(Qt::PanGesture)))
        m_scrollAnimation->scrollBy(0, -qRound(pan->delta().y()), false);
    event->accept();
    return true;
}

} // namespace TView
} // namespace Orvan
