/*
 * Assembles the editor of one idea from three child widgets and passes calls and signals between
 * them and the view that holds the column. Calls such as setLayer, zoomIn, refresh and setSafe fan
 * out to the parts. Signals from the parts come back through small slots that attach the idea's id
 * where the receiver has to tell ideas apart. The parts sit in guarded pointers, null if the
 * constructor found no idea or once a part is destroyed, so methods test them before use.
 */
#include "textview/editor/IdeaEditor.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/ideas/NodeWidgetActivationSelector.h"
#include "editors/ideaeditor/IdeaBodyEditor.h"
#include "editors/ideaeditor/IdeaHeadingIdView.h"
#include "editors/ideaeditor/IdeaTitleEditor.h"
#include "editors/richtext/TextEdit.h"

#include <QHBoxLayout>
#include <QTextEdit>
#include <QVBoxLayout>

namespace Orvan {
namespace TView {

IdeaEditor::IdeaEditor(QWidget *parent, OrvanBase::Container *container, UIUtil::ResourceContainer *resources,
                       Document::LayeredNode *documentNode, const QUuid &ideaId, int layer)
    : IdeaEditorWidget(parent, container, resources, documentNode, ideaId, layer, true)
{
    // Without an idea nothing below is built: the part pointers stay null, the accessors answer
    // null and isShown() is false.
    Document::IdeaNode *idea = this->idea();
    if (!idea)
        return;
    // Focus anywhere in the idea makes it the map's only selection.
    m_selector = new Document::NodeWidgetActivationSelector(this, idea, this, true);

    m_headingView = new IdeaHeadingIdView(this, container, resources, documentNode, ideaId, layer);
    connect(m_headingView.data(), &IdeaEditorWidget::ensureVisible, this,
            &IdeaEditor::handleHeadingIdViewEnsureVisible);
    connect(m_headingView.data(), qOverload<bool>(&IdeaHeadingIdView::selectionChanged), this,
            &IdeaEditor::selectionChanged);

    m_titleEditor = new IdeaTitleEditor(this, container, resources, documentNode, ideaId, layer);
    IdeaTitleEditor *title = m_titleEditor.data();
    // The title sends nextEditor with or without a column, and both end in the body. Signal and
    // slot are both overloaded, so qOverload has to pick the matching pair.
    connect(title, qOverload<>(&IdeaEditorWidget::nextEditor), this, qOverload<>(&IdeaEditor::focusOnBodyEdit));
    connect(title, qOverload<int>(&IdeaEditorWidget::nextEditor), this,
            qOverload<int>(&IdeaEditor::focusOnBodyEdit));
    // The title is the topmost editable part, so going back from it leaves the idea, while going
    // forward stays inside. The body's connections below mirror this.
    connect(title, &IdeaEditorWidget::previousEditor, this, &IdeaEditor::emitPreviousIdeaEditor);
    connect(title, &IdeaEditorWidget::ensureVisible, this, &IdeaEditor::handleTitleEditEnsureVisible);
    connect(title, qOverload<bool>(&IdeaTitleEditor::selectionChanged), this, &IdeaEditor::selectionChanged);

    m_bodyEditor = new IdeaBodyEditor(this, container, resources, documentNode, ideaId, layer);
    IdeaBodyEditor *body = m_bodyEditor.data();
    connect(body, qOverload<const QString &>(&IdeaBodyEditor::anchorClicked), this,
            qOverload<const QString &>(&IdeaEditor::anchorClicked));
    connect(body, qOverload<const QUuid &>(&IdeaBodyEditor::anchorClicked), this,
            qOverload<const QUuid &>(&IdeaEditor::anchorClicked));
    connect(body, &IdeaBodyEditor::anchorDoubleClicked, this, &IdeaEditor::anchorDoubleClicked);
    connect(body, &IdeaBodyEditor::resetAllTextBackgroundColor, this, &IdeaEditor::resetAllTextBackgroundColor);
    connect(body, &IdeaEditorWidget::previousEditor, this, &IdeaEditor::focusOnTitleEdit);
    connect(body, qOverload<int>(&IdeaEditorWidget::nextEditor), this, &IdeaEditor::emitNextIdeaEditor);
    connect(body, &IdeaEditorWidget::ensureVisible, this, &IdeaEditor::handleBodyEditEnsureVisible);
    connect(body, qOverload<bool>(&IdeaBodyEditor::selectionChanged), this, &IdeaEditor::selectionChanged);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Stretch 0 keeps the number at its own width and stretch 1 gives the title the rest of the
    // row.
    row->addWidget(m_headingView.data(), 0);
    row->addWidget(title, 1);
    column->addLayout(row);
    column->addWidget(body, 0);

    connect(idea, qOverload<const QString &>(&Document::Node::titleChanged), this,
            &IdeaEditor::handleIdeaTitleChanged);
    // titleChanged reports later changes, so the name for the present title is set here by hand.
    handleIdeaTitleChanged(idea->title());
}

void IdeaEditor::setLayer(int layer)
{
    if (m_headingView)
        m_headingView->setLayer(layer);
    if (m_titleEditor)
        m_titleEditor->setLayer(layer);
    if (m_bodyEditor)
        m_bodyEditor->setLayer(layer);
    // Comes after the parts have switched layer, because isShown() asks them for their current
    // state.
    setVisible(isShown());
}

void IdeaEditor::focusAt(int column, bool atEnd)
{
    // The view passes true when the cursor arrives from the idea below and false when it comes
    // from above. An idea without a body ignores the call at its end; the title does not step in.
    if (atEnd) {
        if (m_bodyEditor)
            m_bodyEditor->focusAt(column, true);
    } else if (m_titleEditor) {
        m_titleEditor->focusAt(column, false);
    }
}

bool IdeaEditor::isShown() const
{
    // One shown part is enough to keep the whole editor visible.
    return (m_headingView && m_headingView->isShown()) || (m_titleEditor && m_titleEditor->isShown())
        || (m_bodyEditor && m_bodyEditor->isShown());
}

void IdeaEditor::zoomIn(int steps)
{
    if (m_headingView)
        m_headingView->zoomIn(steps);
    if (m_titleEditor)
        m_titleEditor->zoomIn(steps);
    if (m_bodyEditor)
        m_bodyEditor->zoomIn(steps);
}

// Steps are a positive distance. A new editor catches up with the view's zoom this way: a stored
// level of -3 becomes zoomOut(3).
void IdeaEditor::zoomOut(int steps)
{
    if (m_headingView)
        m_headingView->zoomOut(steps);
    if (m_titleEditor)
        m_titleEditor->zoomOut(steps);
    if (m_bodyEditor)
        m_bodyEditor->zoomOut(steps);
}

int IdeaEditor::ideaType() const
{
    const Document::IdeaNode *idea = this->idea();
    return idea ? idea->ideaType() : -1;
}

IdeaHeadingIdView *IdeaEditor::headingView() const
{
    return m_headingView.data();
}

IdeaTitleEditor *IdeaEditor::titleEditor() const
{
    return m_titleEditor.data();
}

IdeaBodyEditor *IdeaEditor::bodyEditor() const
{
    return m_bodyEditor.data();
}

QTextEdit *IdeaEditor::headingTextEdit() const
{
    return m_headingView ? m_headingView->textEdit() : nullptr;
}

QTextEdit *IdeaEditor::titleTextEdit() const
{
    return m_titleEditor ? m_titleEditor->textEdit() : nullptr;
}

QTextEdit *IdeaEditor::bodyTextEdit() const
{
    return m_bodyEditor ? m_bodyEditor->textEdit() : nullptr;
}

bool IdeaEditor::hasTextEdit() const
{
    // The heading number's text edit does not count here.
    return titleTextEdit() || bodyTextEdit();
}

void IdeaEditor::resetBodyTextBackgroundColor()
{
    if (ideaType() != Document::IdeaNodeTypes::Text)
        return;
    // The reset belongs to TextEditUI::TextEdit, not QTextEdit, so a missing edit or one of
    // another class is passed over.
    if (auto *edit = qobject_cast<TextEditUI::TextEdit *>(bodyTextEdit()))
        edit->resetTextBackgroundColor();
}

void IdeaEditor::handleOnActivated()
{
    IdeaEditorWidget::handleOnActivated();
    if (m_bodyEditor)
        m_bodyEditor->showActualContent();
    showContextPageOfKind();
}

void IdeaEditor::handleOnDeactivated()
{
    // Same order as on activation, base class first; hiding the page here pairs with showing it
    // there.
    IdeaEditorWidget::handleOnDeactivated();
    hideContextPageOfKind();
}

void IdeaEditor::refresh()
{
    if (m_headingView)
        m_headingView->refresh();
    if (m_titleEditor)
        m_titleEditor->refresh();
    if (m_bodyEditor)
        m_bodyEditor->refresh();
}

// The view calls this when it commits pending edits and before it drops an editor that scrolled
// away, so a part added to this class must be included here too.
void IdeaEditor::setSafe()
{
    if (m_headingView)
        m_headingView->setSafe();
    if (m_titleEditor)
        m_titleEditor->setSafe();
    if (m_bodyEditor)
        m_bodyEditor->setSafe();
}

void IdeaEditor::focusOnBodyEdit()
{
    // -1 stands for no particular column, used when the title hands over without one.
    if (m_bodyEditor)
        m_bodyEditor->focusAt(-1, false);
}

void IdeaEditor::focusOnBodyEdit(int column)
{
    if (m_bodyEditor)
        m_bodyEditor->focusAt(column, false);
}

void IdeaEditor::focusOnTitleEdit(int column)
{
    if (m_titleEditor)
        m_titleEditor->focusAt(column, false);
}

void IdeaEditor::emitNextIdeaEditor(int column)
{
    // The view looks up the row by this id and steps one further, so the signal needs the id as
    // well as the column.
    emit nextIdeaEditor(ideaId(), column);
}

void IdeaEditor::emitPreviousIdeaEditor(int column)
{
    emit previousIdeaEditor(ideaId(), column);
}

// Parts report rectangles in their own coordinates, and their pos() is relative to this editor, so
// adding it gives editor coordinates. With the body at y = 30, a rectangle whose top is 100 goes
// out with top 130; the view then adds the top of the row. A missing part emits nothing.
void IdeaEditor::emitEnsureVisibleOf(const QWidget *part, const QRect &rect)
{
    if (part)
        emit ensureVisible(ideaId(), rect.translated(part->pos()));
}

void IdeaEditor::handleHeadingIdViewEnsureVisible(const QRect &rect)
{
    emitEnsureVisibleOf(m_headingView.data(), rect);
}

void IdeaEditor::handleTitleEditEnsureVisible(const QRect &rect)
{
    emitEnsureVisibleOf(m_titleEditor.data(), rect);
}

void IdeaEditor::handleBodyEditEnsureVisible(const QRect &rect)
{
    emitEnsureVisibleOf(m_bodyEditor.data(), rect);
}

void IdeaEditor::handleIdeaTitleChanged(const QString &title)
{
    // The pattern is translated before the title goes in, so a translation may place %1 elsewhere.
    setAccessibleName(tr("%1 - Idea Editor").arg(title));
}

} // namespace TView
} // namespace Orvan
