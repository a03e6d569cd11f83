#include "textview/frame/TextEditImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/NodeVectorIterator.h"
#include "editors/ideaeditor/IdeaBodyEditor.h"
#include "editors/ideaeditor/IdeaHeadingIdView.h"
#include "editors/ideaeditor/IdeaTitleEditor.h"
#include "editors/richtext/TextEdit.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/docs/Doc.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "textview/editor/IdeaEditor.h"
#include "textview/frame/TextEditScrollArea.h"
#include "textview/frame/TextOutline.h"
#include "widgets/controls/GrowingSplitter.h"
#include "widgets/controls/SmoothScrollAreaAnimation.h"

#include <QApplication>
#include <QHash>
#include <QScrollBar>
#include <QSet>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace Orvan {
namespace TView {

namespace {

// Margins kept around a rectangle a part asks to see.
const int EnsureVisibleMargin = 50;

bool hasFocusIn(const QWidget *widget)
{
    return widget && (widget->hasFocus() || widget->isAncestorOf(QApplication::focusWidget()));
}

} // namespace

TextEditImpl::TextEditImpl(QWidget *parent, const char *name, Qt::WindowFlags flags, QObject *container,
                           DocLib::Doc *document)
    : DocViewFrame(parent, name, flags, container, true)
    , TextView(container)
    , EditView(container)
    , DocContainer(document, ViewKey)
    , ManagedFocusView(container)
    , CameraView(container)
    , DockView(container)
    , FindView(container)
    , IdeaStatusView(container)
    , UndoView(container)
    , SpellView(container)
    , SpeechView(container)
    , PrintView(container)
{
    if (!name)
        setObjectName(QStringLiteral("TextEditImpl"));
    TextView::watchFocus(this, this, true);
    EditView::watchFocus(this, this, true);
    ManagedFocusView::watchFocus(this, this, true);
    CameraView::watchFocus(this, this, true);
    DockView::watchFocus(this, this, true);
    FindView::watchFocus(this, this, true);
    IdeaStatusView::watchFocus(this, this, true);
    UndoView::watchFocus(this, this, true);
    SpellView::watchFocus(this, this, true);
    SpeechView::watchFocus(this, this, true);
    PrintView::watchFocus(this, this, true);
    grabGesture(Qt::PinchGesture);
    grabGesture(Qt::PanGesture);
    grabGesture(Qt::SwipeGesture);
    if (auto *icons = IconDB::SVGIconDatabase::instance())
        m_icon = icons->pixmap(QStringLiteral("textview"));

    m_scrollArea = new TextEditScrollArea(this);
    connect(m_scrollArea, &TextEditScrollArea::delta, this, &TextEditImpl::handleWheelDelta);
    m_scrollAnimation = new UIUtil::SmoothScrollAreaAnimation(m_scrollArea, this);
    connect(m_scrollArea, &TextEditScrollArea::scrollTo, m_scrollAnimation,
            qOverload<int, int, bool>(&UIUtil::SmoothScrollAreaAnimation::scrollTo));
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollArea);

    m_splitter = new UIUtil::GrowingSplitter(Qt::Vertical);
    m_splitter->setContentsMargins(0, 0, 0, 0);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(1);
    m_splitter->setAccessibleName(tr("Text editor splitter"));
    m_splitter->setAccessibleDescription(tr("arranges the idea text editors in a sequence."));
    m_scrollArea->setWidget(m_splitter);

    docChanged(nullptr, document);
}

TextEditImpl::~TextEditImpl()
{
    disconnectDocument();
}

Document::DocumentObj *TextEditImpl::document() const
{
    return Document::DocumentObj::toDocumentObj(qobject_cast<DocLib::Doc *>(doc()));
}

void TextEditImpl::docChanged(QObject *oldDoc, QObject *)
{
    if (auto *old = Document::DocumentObj::toDocumentObj(qobject_cast<DocLib::Doc *>(oldDoc))) {
        old->disconnect(this);
        if (Document::LayeredNode *node = old->documentNode())
            node->disconnect(this);
    }
    Document::DocumentObj *doc = document();
    m_documentNode = doc ? doc->documentNode() : nullptr;
    clearIdeaEditors();
    if (Document::LayeredNode *node = m_documentNode.data()) {
        // Made in outline order, the editors stand where the column wants them, so laying the
        // column out moves none of them (each move costs the splitter a pass over all).
        QSet<QUuid> made;
        for (const TextOutline::Entry &entry : TextOutline::outline(node)) {
            auto *idea = Document::IdeaNode::castFromNode(node->childById(entry.id));
            if (idea && idea->state() == Document::Node::StateLive && !idea->isHyperlinkOrReference()) {
                createIdeaEditor(idea->id());
                made.insert(idea->id());
            }
        }
        for (Document::Node *child : node->childrenOfType(Document::Node::IdeaNodeType)) {
            auto *idea = Document::IdeaNode::castFromNode(child);
            if (idea && idea->state() == Document::Node::StateLive && !idea->isHyperlinkOrReference()
                && !made.contains(idea->id()))
                createIdeaEditor(idea->id());
        }
        const auto unique = Qt::UniqueConnection;
        connect(doc, &Document::DocumentObj::documentChanged, this, &TextEditImpl::handleDocumentChanged, unique);
        connect(node, &Document::Node::selectionChanged, this, &TextEditImpl::handleDocumentSelectionChanged,
                unique);
        connect(node, &Document::Node::selectionChanged, this, &TextEditImpl::selectionChanged, unique);
        connect(node, &Document::Node::childRegistered, this, &TextEditImpl::handleNodeRegistered, unique);
        connect(node, &Document::Node::childDeleted, this, &TextEditImpl::handleNodeDeleted, unique);
    }
    updateEditorOrder();
    refresh(true);
}

void TextEditImpl::disconnectDocument()
{
    if (Document::DocumentObj *doc = document())
        doc->disconnect(this);
    if (Document::LayeredNode *node = m_documentNode.data())
        node->disconnect(this);
}

void TextEditImpl::reload()
{
    if (Document::DocumentObj *doc = document())
        connect(doc, &Document::DocumentObj::documentChanged, this, &TextEditImpl::handleDocumentChanged,
                Qt::UniqueConnection);
}

void TextEditImpl::postStartup()
{
}

IdeaEditor *TextEditImpl::createIdeaEditor(const QUuid &id)
{
    Document::DocumentObj *doc = document();
    auto *editor = new IdeaEditor(m_splitter, qobject_cast<OrvanBase::Container *>(container()), doc,
                                  m_documentNode.data(), id, 0);
    connect(editor, qOverload<const QString &>(&IdeaEditor::anchorClicked), this,
            qOverload<const QString &>(&TextEditImpl::handleAnchorClicked));
    connect(editor, qOverload<const QUuid &>(&IdeaEditor::anchorClicked), this,
            qOverload<const QUuid &>(&TextEditImpl::handleAnchorClicked));
    connect(editor, &IdeaEditor::anchorDoubleClicked, this, &TextEditImpl::handleAnchorDoubleClicked);
    connect(editor, &IdeaEditor::resetAllTextBackgroundColor, this,
            &TextEditImpl::handleResetAllTextBackgroundColor);
    connect(editor, &IdeaEditor::nextIdeaEditor, this, &TextEditImpl::handleNextIdeaEditor);
    connect(editor, &IdeaEditor::previousIdeaEditor, this, &TextEditImpl::handlePreviousIdeaEditor);
    connect(editor, &IdeaEditor::ensureVisible, this, &TextEditImpl::handleEnsureVisible);
    const int slot = m_editors.indexOf(QPointer<IdeaEditor>());
    if (slot >= 0)
        m_editors[slot] = editor;
    else
        m_editors.append(editor);
    // Shown once the column places it; until then it stays out of sight.
    editor->hide();
    return editor;
}

void TextEditImpl::clearIdeaEditors()
{
    for (QPointer<IdeaEditor> &editor : m_editors) {
        delete editor.data();
        editor.clear();
    }
    m_displayOrder.clear();
    m_lastLaidOutOrder.clear();
}

IdeaEditor *TextEditImpl::editorForIdea(const QUuid &id) const
{
    for (const QPointer<IdeaEditor> &editor : m_editors) {
        if (editor && editor->ideaId() == id)
            return editor.data();
    }
    return nullptr;
}

QList<IdeaEditor *> TextEditImpl::displayOrder() const
{
    QList<IdeaEditor *> order;
    for (const QPointer<IdeaEditor> &editor : m_displayOrder)
        order.append(editor.data());
    return order;
}

bool TextEditImpl::updateEditorOrder()
{
    const UIUtil::MouseCursorHandle wait;
    QHash<QUuid, IdeaEditor *> byIdea;
    for (const QPointer<IdeaEditor> &editor : qAsConst(m_editors)) {
        if (editor)
            byIdea.insert(editor->ideaId(), editor.data());
    }
    QList<QPointer<IdeaEditor>> order;
    const QVector<TextOutline::Entry> outline = TextOutline::outline(m_documentNode.data());
    order.reserve(outline.size());
    for (const TextOutline::Entry &entry : outline) {
        IdeaEditor *editor = byIdea.value(entry.id);
        if (!editor)
            return false;
        order.append(editor);
    }
    if (order == m_displayOrder)
        return true;
    m_displayOrder = order;
    layoutEditors();
    return true;
}

void TextEditImpl::layoutEditors()
{
    QSet<IdeaEditor *> placed;
    int index = 0;
    for (const QPointer<IdeaEditor> &editor : qAsConst(m_displayOrder)) {
        if (!editor)
            continue;
        // Only an editor out of place moves: every move makes the splitter measure all of them.
        if (m_splitter->widget(index) != editor.data())
            m_splitter->insertWidget(index, editor.data());
        ++index;
        placed.insert(editor.data());
        if (editor->isShown())
            editor->show();
    }
    // An idea outside the outline (below a hyperlink, or in no tree shown on the first
    // layer) would otherwise stand above the column, stale and out of reach of the keys.
    for (const QPointer<IdeaEditor> &editor : qAsConst(m_editors)) {
        if (editor && !placed.contains(editor.data()))
            editor->hide();
    }
    // Only a new order is laid out: each editor follows its own idea's changes, so a title
    // typed in a large document costs that idea, not every editor of the column.
    updateGeometry();
    m_lastLaidOutOrder = m_displayOrder;
}

void TextEditImpl::handleDocumentChanged(int mask)
{
    if (mask & 0xa00)
        updateEditorOrder();
    if (mask & 0x200)
        ensureSelectionVisible();
}

void TextEditImpl::handleNodeRegistered(const QUuid &id)
{
    Document::Node *node = Document::Node::findNodeById(m_documentNode.data(), id);
    auto *idea = Document::IdeaNode::castFromNode(node);
    if (!idea || idea->isHyperlinkOrReference() || editorForIdea(id))
        return;
    createIdeaEditor(id);
    updateEditorOrder();
}

void TextEditImpl::handleNodeDeleted(const QUuid &id)
{
    for (QPointer<IdeaEditor> &editor : m_editors) {
        if (editor && editor->ideaId() == id) {
            editor->hide();
            editor->deleteLater();
            editor.clear();
        }
    }
    updateEditorOrder();
}

void TextEditImpl::removeDeletedEditors()
{
    for (QPointer<IdeaEditor> &editor : m_editors) {
        if (!editor)
            continue;
        const Document::IdeaNode *idea = editor->idea();
        if (!idea || idea->state() == Document::Node::StateDeleted) {
            editor->hide();
            editor->deleteLater();
            editor.clear();
        }
    }
}

void TextEditImpl::handleDocumentSelectionChanged()
{
    Document::LayeredNode *node = m_documentNode.data();
    if (!node)
        return;
    if (!isActive()) {
        removeDeletedEditors();
        ensureSelectionVisible();
        return;
    }
    bool focused = false;
    QTextEdit *title = nullptr;
    for (Document::NodeVectorIterator it = node->selectionIterator(); !it.atEnd(); it.next(1)) {
        Document::IdeaNode *idea = it.currentIdea();
        IdeaEditor *editor = idea ? editorForIdea(idea->id()) : nullptr;
        if (!editor)
            continue;
        if (hasFocusIn(editor)) {
            focused = true;
            break;
        }
        if (!title)
            title = editor->titleTextEdit();
    }
    if (focused || !title)
        return;
    title->setFocus(Qt::OtherFocusReason);
    // A new idea's placeholder title is replaced by what is typed.
    if (title->toPlainText() == tr("[Idea Title]"))
        title->selectAll();
}

void TextEditImpl::ensureSelectionVisible()
{
    Document::LayeredNode *node = m_documentNode.data();
    if (!node)
        return;
    for (Document::NodeVectorIterator it = node->selectionIterator(); !it.atEnd(); it.next(1)) {
        if (Document::IdeaNode *idea = it.currentIdea()) {
            ensureVisible(idea->id());
            return;
        }
    }
}

void TextEditImpl::handleNextIdeaEditor(const QUuid &id, int column)
{
    bool passed = false;
    for (const QPointer<IdeaEditor> &editor : qAsConst(m_displayOrder)) {
        if (!editor)
            continue;
        if (passed) {
            editor->focusAt(column, false);
            return;
        }
        passed = editor->ideaId() == id;
    }
}

void TextEditImpl::handlePreviousIdeaEditor(const QUuid &id, int column)
{
    IdeaEditor *previous = nullptr;
    for (const QPointer<IdeaEditor> &editor : qAsConst(m_displayOrder)) {
        if (!editor)
            continue;
        if (editor->ideaId() == id) {
            if (previous)
                previous->focusAt(column, true);
            return;
        }
        previous = editor.data();
    }
    // From an editor outside the column: to its last idea.
    if (previous)
        previous->focusAt(column, true);
}

void TextEditImpl::ensureVisible(const QUuid &id)
{
    IdeaEditor *editor = editorForIdea(id);
    if (editor && editor->isVisible())
        m_scrollAnimation->ensureVisible(QRect(editor->pos(), QSize(1, 1)), false, 0, 0);
}

void TextEditImpl::handleEnsureVisible(const QUuid &id, const QRect &rect)
{
    IdeaEditor *editor = editorForIdea(id);
    if (editor && editor->isVisible())
        m_scrollAnimation->ensureVisible(rect.translated(editor->pos()), true, EnsureVisibleMargin,
                                         EnsureVisibleMargin);
}

void TextEditImpl::handleAnchorClicked(const QString &target)
{
    if (!target.startsWith(QLatin1Char('#')) || target.size() <= 2)
        return;
    const int skip = target.at(1) == QLatin1Char('h') ? 2 : 1;
    handleAnchorClicked(QUuid(target.mid(skip)));
}

void TextEditImpl::handleAnchorClicked(const QUuid &id)
{
    if (id.isNull())
        return;
    if (editorForIdea(id))
        ensureVisible(id);
    else
        requestIdeaEdit(id);
    if (Document::LayeredNode *node = m_documentNode.data()) {
        node->clearSelection();
        if (Document::Node *child = node->childById(id))
            child->setSelected(true);
    }
}

void TextEditImpl::handleAnchorDoubleClicked(const QUuid &id)
{
    if (!id.isNull())
        requestIdeaEdit(id);
}

void TextEditImpl::requestIdeaEdit(const QUuid &id)
{
    Document::LayeredNode *node = m_documentNode.data();
    auto *idea = node ? Document::IdeaNode::castFromNode(node->childById(id)) : nullptr;
    auto *owner = qobject_cast<OrvanBase::Container *>(container());
    if (idea)
        idea->editAction(0, owner ? owner->id() : QUuid());
}

void TextEditImpl::handleResetAllTextBackgroundColor()
{
    for (const QPointer<IdeaEditor> &editor : qAsConst(m_editors)) {
        if (editor)
            editor->resetBodyTextBackgroundColor();
    }
}

void TextEditImpl::handleWheelDelta(int delta)
{
    if (delta < 0)
        m_scrollAnimation->scrollDown(0.5);
    else if (delta > 0)
        m_scrollAnimation->scrollUp(0.5);
}

void TextEditImpl::wheelEvent(QWheelEvent *event)
{
    handleWheelDelta(event->angleDelta().y());
    event->accept();
}

void TextEditImpl::refresh(bool fit)
{
    const UIUtil::MouseCursorHandle wait;
    for (const QPointer<IdeaEditor> &editor : qAsConst(m_editors)) {
        if (!editor)
            continue;
        editor->refresh();
        if (!fit)
            continue;
        if (auto *body = qobject_cast<TextEditUI::TextEdit *>(editor->bodyTextEdit()))
            body->fitHeightToContents();
    }
}

void TextEditImpl::setBodiesFitToContents(bool on)
{
    for (const QPointer<IdeaEditor> &editor : qAsConst(m_editors)) {
        auto *body = editor ? qobject_cast<TextEditUI::TextEdit *>(editor->bodyTextEdit()) : nullptr;
        if (!body)
            continue;
        body->setAutoFitHeight(on);
        if (on)
            body->fitHeightToContents();
    }
}

void TextEditImpl::onDocViewFrameActivated()
{
    DocViewFrame::onDocViewFrameActivated();
    setBodiesFitToContents(true);
}

void TextEditImpl::onDocViewFrameDeactivated()
{
    DocViewFrame::onDocViewFrameDeactivated();
    setBodiesFitToContents(false);
}

void TextEditImpl::commitPendingEdits()
{
    for (const QPointer<IdeaEditor> &editor : qAsConst(m_editors)) {
        if (editor)
            editor->setSafe();
    }
}

void TextEditImpl::commitEdits()
{
    commitPendingEdits();
}

void TextEditImpl::setReadOnly(bool)
{
}

bool TextEditImpl::isEditBlocked() const
{
    return true;
}

QAbstractScrollArea *TextEditImpl::scrollArea() const
{
    return m_scrollArea;
}

QString TextEditImpl::viewName() const
{
    return tr("Text View");
}

QPixmap TextEditImpl::viewPixmap() const
{
    return m_icon;
}

void TextEditImpl::setLogicalDpiScale(double)
{
}

} // namespace TView
} // namespace Orvan
