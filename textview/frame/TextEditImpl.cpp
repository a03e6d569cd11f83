#include "textview/frame/TextEditImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/NodeVectorIterator.h"
#include "editors/ideaeditor/IdeaBodyEditor.h"
#include "editors/ideaeditor/IdeaHeadingIdView.h"
#include "editors/ideaeditor/IdeaTitleEditor.h"
#include "editors/richtext/TextEdit.h"
#include "framework/docs/Doc.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "textview/editor/IdeaEditor.h"
#include "textview/frame/TextEditScrollArea.h"
#include "textview/frame/TextOutline.h"
#include "widgets/controls/LazyWidgetColumn.h"
#include "widgets/controls/SmoothScrollAreaAnimation.h"
#include "widgets/controls/VariantAnimation.h"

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
// Beyond this many viewport heights a scroll to an idea jumps instead of gliding.
const int FarScroll = 2;

bool hasFocusIn(const QWidget *widget)
{
    return widget && (widget->hasFocus() || widget->isAncestorOf(QApplication::focusWidget()));
}

// Also while its window is in the background: the editor the window gives the keyboard back to.
bool holdsWindowFocus(const QWidget *widget)
{
    return hasFocusIn(widget) || (widget && widget->isAncestorOf(widget->window()->focusWidget()));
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
    , RealCameraView(container)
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
    RealCameraView::watchFocus(this, this, true);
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
    connect(m_scrollArea, &TextEditScrollArea::pageKey, this, &TextEditImpl::scrollPages);
    m_scrollAnimation = new UIUtil::SmoothScrollAreaAnimation(m_scrollArea, this);
    // After the animation has set the position, so the column has made and measured the
    // rows now in view.
    connect(m_scrollAnimation->animation(), &QVariantAnimation::valueChanged, this,
            &TextEditImpl::followScrollTarget);
    connect(m_scrollAnimation->animation(), &UIUtil::VariantAnimation::stopped, this,
            [this] { m_scrollTarget = QUuid(); });
    // A person scrolling leaves the row a scroll was asked for.
    connect(m_scrollArea->verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this] { m_column->setAnchorKey(QUuid()); });
    connect(m_scrollArea, &TextEditScrollArea::scrollTo, m_scrollAnimation,
            qOverload<int, int, bool>(&UIUtil::SmoothScrollAreaAnimation::scrollTo));
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollArea);

    m_column = new UIUtil::LazyWidgetColumn;
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setAccessibleName(tr("Text editor splitter"));
    m_column->setAccessibleDescription(tr("arranges the idea text editors in a sequence."));
    m_column->setMaker([this](const QUuid &id) -> QWidget * {
        // A step may take an idea away without the column hearing of it (the document
        // node's signals held meanwhile): its row stays empty, its editor unused, and the row
        // goes with the next order.
        if (!isLiveIdea(id)) {
            updateEditorOrderLater();
            return nullptr;
        }
        if (IdeaEditor *editor = editorForIdea(id))
            return editor;
        return createIdeaEditor(id);
    });
    m_column->setReleaser(
        [this](const QUuid &, QWidget *widget) { return releaseEditor(static_cast<IdeaEditor *>(widget)); });
    connect(m_column, &UIUtil::LazyWidgetColumn::rowMade, this,
            [this](QWidget *widget) { prepareEditor(static_cast<IdeaEditor *>(widget)); });
    m_scrollArea->setWidget(m_column);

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
    auto *editor = new IdeaEditor(m_column, qobject_cast<OrvanBase::Container *>(container()), doc,
                                  m_documentNode.data(), id, 0);
    connect(editor, qOverload<const QString &>(&IdeaEditor::anchorClicked), this,
            qOverload<const QString &>(&TextEditImpl::handleAnchorClicked));
    connect(editor, qOverload<const QUuid &>(&IdeaEditor::anchorClicked), this,
            &TextEditImpl::handleAnchorClickedById);
    connect(editor, &IdeaEditor::anchorDoubleClicked, this, &TextEditImpl::handleAnchorDoubleClicked);
    connect(editor, &IdeaEditor::resetAllTextBackgroundColor, this,
            &TextEditImpl::handleResetAllTextBackgroundColor);
    connect(editor, &IdeaEditor::nextIdeaEditor, this, &TextEditImpl::handleNextIdeaEditor);
    connect(editor, &IdeaEditor::previousIdeaEditor, this, &TextEditImpl::handlePreviousIdeaEditor);
    connect(editor, &IdeaEditor::ensureVisible, this, &TextEditImpl::handleEnsureVisible);
    m_editors.insert(id, editor);
    // Shown once the column places it; until then it stays out of sight.
    editor->hide();
    if (m_zoomSteps > 0)
        editor->zoomIn(m_zoomSteps);
    else if (m_zoomSteps < 0)
        editor->zoomOut(-m_zoomSteps);
    if (!m_markAllText.isEmpty())
        editor->find(m_markAllText, m_markAllFlags, false);
    return editor;
}

void TextEditImpl::prepareEditor(IdeaEditor *editor)
{
    if (m_presentationMode)
        editor->setPresentationMode(true);
    else
        editor->setVisible(editor->isShown());
    editor->refresh();
    // Placed at the column's width, the body fits its text before the column measures it.
    if (auto *body = qobject_cast<TextEditUI::TextEdit *>(editor->bodyTextEdit())) {
        body->setAutoFitHeight(m_fitBodies);
        body->fitHeightToContents();
    }
}

bool TextEditImpl::releaseEditor(IdeaEditor *editor)
{
    // The keyboard's editor and those of selected ideas (a find's match) stay, wherever the
    // column scrolled.
    const Document::IdeaNode *idea = editor ? editor->idea() : nullptr;
    if (!editor || holdsWindowFocus(editor) || (idea && idea->isSelected()))
        return false;
    editor->setSafe();
    dropEditor(editor);
    return true;
}

void TextEditImpl::dropEditor(IdeaEditor *editor)
{
    if (!editor)
        return;
    if (m_editors.value(editor->ideaId()) == editor)
        m_editors.remove(editor->ideaId());
    editor->hide();
    editor->deleteLater();
}

void TextEditImpl::clearIdeaEditors()
{
    const QList<QPointer<IdeaEditor>> editors = m_editors.values();
    m_editors.clear();
    m_order.clear();
    m_column->setRows(m_order);
    for (const QPointer<IdeaEditor> &editor : editors)
        delete editor.data();
}

IdeaEditor *TextEditImpl::editorForIdea(const QUuid &id) const
{
    return m_editors.value(id).data();
}

IdeaEditor *TextEditImpl::makeEditor(const QUuid &id)
{
    ensureOrder();
    return isLiveIdea(id) ? static_cast<IdeaEditor *>(m_column->makeRow(m_column->rowOf(id))) : nullptr;
}

QList<IdeaEditor *> TextEditImpl::displayOrder() const
{
    ensureOrder();
    QList<IdeaEditor *> order;
    order.reserve(m_order.size());
    for (int row = 0; row < m_column->rowCount(); ++row)
        order.append(static_cast<IdeaEditor *>(m_column->widgetAt(row)));
    return order;
}

bool TextEditImpl::paneShown() const
{
    return isVisible() && width() > 0 && height() > 0;
}

void TextEditImpl::ensureOrder() const
{
    if (m_orderOutdated)
        const_cast<TextEditImpl *>(this)->rebuildEditorOrder();
}

void TextEditImpl::catchUpWhenShown()
{
    if (!m_orderOutdated || !paneShown())
        return;
    rebuildEditorOrder();
    // The selection made on the map while the pane was out of sight.
    ensureSelectionVisible();
}

void TextEditImpl::showEvent(QShowEvent *event)
{
    DocViewFrame::showEvent(event);
    catchUpWhenShown();
}

void TextEditImpl::resizeEvent(QResizeEvent *event)
{
    DocViewFrame::resizeEvent(event);
    catchUpWhenShown();
}

bool TextEditImpl::updateEditorOrder()
{
    // Without an editor to keep or drop, nothing depends on the order until the pane shows
    // or a command asks for it.
    if (!paneShown() && m_editors.isEmpty()) {
        m_orderOutdated = true;
        return true;
    }
    rebuildEditorOrder();
    return true;
}

void TextEditImpl::rebuildEditorOrder()
{
    m_orderOutdated = false;
    QVector<QUuid> order;
    QSet<QUuid> outlined;
    Document::LayeredNode *node = m_documentNode.data();
    const QVector<TextOutline::Entry> outline = TextOutline::outline(node);
    order.reserve(outline.size());
    for (const TextOutline::Entry &entry : outline) {
        outlined.insert(entry.id);
        // While a presentation runs only the selected ideas stand in the column.
        if (m_presentationMode) {
            const Document::Node *idea = node ? node->childById(entry.id) : nullptr;
            if (!idea || !idea->isSelected())
                continue;
        }
        order.append(entry.id);
    }
    // An idea outside the outline (below a hyperlink, or in no tree shown on the first layer)
    // has no place in the column, and no editor.
    const QList<QPointer<IdeaEditor>> editors = m_editors.values();
    for (const QPointer<IdeaEditor> &editor : editors) {
        if (editor && !outlined.contains(editor->ideaId()))
            dropEditor(editor.data());
    }
    if (order == m_order)
        return;
    m_order = order;
    m_column->setRows(m_order);
    updateGeometry();
}

bool TextEditImpl::isLiveIdea(const QUuid &id) const
{
    const Document::LayeredNode *node = m_documentNode.data();
    const Document::Node *child = node ? node->childById(id) : nullptr;
    return child && child->state() != Document::Node::StateDeleted && Document::IdeaNode::castFromNode(child);
}

void TextEditImpl::updateEditorOrderLater()
{
    // The column asks while it walks its rows, which a new order would change under it.
    if (m_orderUpdateQueued)
        return;
    m_orderUpdateQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_orderUpdateQueued = false;
            updateEditorOrder();
        },
        Qt::QueuedConnection);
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
    updateEditorOrder();
}

void TextEditImpl::handleNodeDeleted(const QUuid &id)
{
    dropEditor(editorForIdea(id));
    updateEditorOrder();
}

void TextEditImpl::removeDeletedEditors()
{
    const QList<QPointer<IdeaEditor>> editors = m_editors.values();
    for (const QPointer<IdeaEditor> &editor : editors) {
        const Document::IdeaNode *idea = editor ? editor->idea() : nullptr;
        if (editor && (!idea || idea->state() == Document::Node::StateDeleted))
            dropEditor(editor.data());
    }
}

void TextEditImpl::handleDocumentSelectionChanged()
{
    Document::LayeredNode *node = m_documentNode.data();
    if (!node)
        return;
    if (m_presentationMode)
        updateEditorOrder();
    if (!isActive()) {
        removeDeletedEditors();
        ensureSelectionVisible();
        return;
    }
    ensureOrder();
    QUuid first;
    for (Document::NodeVectorIterator it = node->selectionIterator(); !it.atEnd(); it.next(1)) {
        Document::IdeaNode *idea = it.currentIdea();
        if (!idea || m_column->rowOf(idea->id()) < 0)
            continue;
        if (hasFocusIn(editorForIdea(idea->id())))
            return;
        if (first.isNull())
            first = idea->id();
    }
    IdeaEditor *editor = first.isNull() ? nullptr : makeEditor(first);
    QTextEdit *title = editor ? editor->titleTextEdit() : nullptr;
    if (!title)
        return;
    handleEnsureVisible(first, QRect(0, 0, 1, 1));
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

IdeaEditor *TextEditImpl::makeNeighbourEditor(const QUuid &id, int step)
{
    // Twice at most: a neighbour whose idea went unheard drops its row with a new order, and
    // the next one along takes its place.
    for (int round = 0; round < 2; ++round) {
        ensureOrder();
        const int row = m_column->rowOf(id);
        // From an editor outside the column, backwards: to its last idea.
        const int neighbour = row >= 0 ? row + step : (step < 0 ? m_column->rowCount() - 1 : -1);
        if (neighbour < 0 || neighbour >= m_column->rowCount())
            return nullptr;
        if (isLiveIdea(m_column->keyAt(neighbour)))
            return static_cast<IdeaEditor *>(m_column->makeRow(neighbour));
        rebuildEditorOrder();
    }
    return nullptr;
}

void TextEditImpl::handleNextIdeaEditor(const QUuid &id, int column)
{
    IdeaEditor *next = makeNeighbourEditor(id, 1);
    if (!next)
        return;
    next->focusAt(column, false);
    handleEnsureVisible(next->ideaId(), QRect(0, 0, 1, 1));
}

void TextEditImpl::handlePreviousIdeaEditor(const QUuid &id, int column)
{
    IdeaEditor *previous = makeNeighbourEditor(id, -1);
    if (!previous)
        return;
    previous->focusAt(column, true);
    handleEnsureVisible(previous->ideaId(), QRect(0, qMax(0, previous->height() - 1), 1, 1));
}

void TextEditImpl::ensureVisible(const QUuid &id)
{
    if (m_orderOutdated)
        return;
    const int row = m_column->rowOf(id);
    IdeaEditor *editor = editorForIdea(id);
    if (row < 0 || (editor && editor->isHidden()))
        return;
    scrollToRow(row, QRect(0, 0, 1, 1), false, 0);
}

void TextEditImpl::handleEnsureVisible(const QUuid &id, const QRect &rect)
{
    if (m_orderOutdated || m_keepScroll)
        return;
    IdeaEditor *editor = editorForIdea(id);
    const int row = m_column->rowOf(id);
    if (editor && editor->isVisible() && row >= 0)
        scrollToRow(row, rect, true, EnsureVisibleMargin);
}

void TextEditImpl::scrollToRow(int row, const QRect &rect, bool withMargins, int margin)
{
    QScrollBar *bar = m_scrollArea->verticalScrollBar();
    const int view = m_scrollArea->viewport()->height();
    const int current = bar->value();
    // Once in view, the row stays where it shows while the rows around it are measured.
    m_column->setAnchorKey(m_column->keyAt(row));
    QRect target = rect.translated(0, m_column->rowTop(row));
    // Far away, the places in the column are estimates, corrected as the rows on the way are
    // made; an animation there would end where the row was thought to be. A jump brings the
    // row into view, where the column keeps it while it measures, and the rest is animated.
    UIUtil::VariantAnimation *animation = m_scrollAnimation->animation();
    if (target.bottom() < current - FarScroll * view || target.top() > current + (FarScroll + 1) * view) {
        animation->stop();
        bar->setValue(target.top() > current ? target.bottom() + margin - view : target.top() - margin);
        target = rect.translated(0, m_column->rowTop(row));
    }
    const int aimedTop = target.top() - rect.top();
    m_scrollTarget = QUuid();
    m_scrollAnimation->ensureVisible(target, withMargins, margin, margin);
    if (animation->state() != QAbstractAnimation::Running)
        return;
    // Starting the flight already moved the view, which may have measured rows above.
    m_scrollTarget = m_column->keyAt(row);
    m_scrollTargetEnd = animation->endValue().toPoint();
    m_scrollTargetOffset = aimedTop - m_scrollTargetEnd.y();
    followScrollTarget();
}

void TextEditImpl::followScrollTarget()
{
    if (m_scrollTarget.isNull())
        return;
    UIUtil::VariantAnimation *animation = m_scrollAnimation->animation();
    const int row = m_column->rowOf(m_scrollTarget);
    // A scroll asked for elsewhere (the wheel, a gesture) took the flight over.
    if (row < 0 || animation->endValue().toPoint() != m_scrollTargetEnd) {
        m_scrollTarget = QUuid();
        return;
    }
    const int end = m_column->rowTop(row) - m_scrollTargetOffset;
    if (end == m_scrollTargetEnd.y())
        return;
    m_scrollTargetEnd.setY(end);
    if (animation->state() == QAbstractAnimation::Running && animation->currentTime() < animation->duration()) {
        animation->setEndValue(m_scrollTargetEnd);
        return;
    }
    // The last frame is drawn; from here the column keeps the row where it stands.
    m_scrollTarget = QUuid();
    m_scrollArea->verticalScrollBar()->setValue(end);
}

void TextEditImpl::handleAnchorClicked(const QString &target)
{
    if (!target.startsWith(QLatin1Char('#')) || target.size() <= 2)
        return;
    const int skip = target.at(1) == QLatin1Char('h') ? 2 : 1;
    handleAnchorClickedById(QUuid(target.mid(skip)));
}

void TextEditImpl::handleAnchorClickedById(const QUuid &id)
{
    ensureOrder();
    if (id.isNull())
        return;
    if (m_column->rowOf(id) >= 0)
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
    ensureOrder();
    Document::LayeredNode *node = m_documentNode.data();
    for (const QUuid &id : qAsConst(m_order)) {
        if (IdeaEditor *editor = editorForIdea(id)) {
            editor->resetBodyTextBackgroundColor();
            continue;
        }
        // Only a text that names a background has one to lose; its editor is made for the
        // change and let go again.
        auto *idea = node ? Document::IdeaNode::castFromNode(node->childById(id)) : nullptr;
        if (!idea || !idea->text().contains(QLatin1String("background"), Qt::CaseInsensitive))
            continue;
        IdeaEditor *editor = createIdeaEditor(id);
        editor->resetBodyTextBackgroundColor();
        editor->setSafe();
        dropEditor(editor);
    }
}

void TextEditImpl::handleWheelDelta(int delta)
{
    // A person scrolling leaves the row a scroll was asked for.
    m_column->setAnchorKey(QUuid());
    if (delta < 0)
        m_scrollAnimation->scrollDown(0.5);
    else if (delta > 0)
        m_scrollAnimation->scrollUp(0.5);
}

void TextEditImpl::scrollPages(int pages)
{
    QWidget *viewport = m_scrollArea->viewport();
    QScrollBar *bar = m_scrollArea->verticalScrollBar();
    auto *edit = qobject_cast<QTextEdit *>(QApplication::focusWidget());
    if (edit && !m_column->isAncestorOf(edit))
        edit = nullptr;
    QPoint caret = edit ? edit->viewport()->mapTo(viewport, edit->cursorRect().center()) : QPoint();
    m_scrollAnimation->animation()->stop();
    m_column->setAnchorKey(QUuid());
    const int before = bar->value();
    bar->setValue(before + pages * bar->pageStep());
    m_column->fillViewport();
    if (!edit)
        return;
    // At the column's end the cursor goes to the last line in view, at its start to the first.
    if (bar->value() == before)
        caret.setY(pages > 0 ? viewport->height() - 1 : 0);
    caret.setY(qBound(0, caret.y(), viewport->height() - 1));
    // The text of a title or body there (not a heading's number); between two ideas, the nearest
    // one towards the middle of the view.
    const auto chainedTextAt = [viewport](const QPoint &point) -> QTextEdit * {
        for (QWidget *hit = viewport->childAt(point); hit && hit != viewport; hit = hit->parentWidget()) {
            if (auto *text = qobject_cast<TextEditUI::TextEdit *>(hit))
                return text->reportArrowAtEdges() && text->focusPolicy() != Qt::NoFocus ? text : nullptr;
        }
        return nullptr;
    };
    const int step = caret.y() < viewport->height() / 2 ? 4 : -4;
    QTextEdit *target = nullptr;
    for (QPoint probe = caret; !target && probe.y() >= 0 && probe.y() < viewport->height(); probe.ry() += step) {
        for (const int x : {caret.x(), viewport->width() / 2}) {
            target = chainedTextAt(QPoint(x, probe.y()));
            if (target) {
                caret = QPoint(x, probe.y());
                break;
            }
        }
    }
    if (!target)
        return;
    // The cursor lands in view: the parts' requests to show it would only move the page.
    const bool keeping = m_keepScroll;
    m_keepScroll = true;
    target->setFocus(Qt::OtherFocusReason);
    target->setTextCursor(target->cursorForPosition(target->viewport()->mapFrom(viewport, caret)));
    m_keepScroll = keeping;
}

void TextEditImpl::wheelEvent(QWheelEvent *event)
{
    handleWheelDelta(event->angleDelta().y());
    event->accept();
}

void TextEditImpl::refresh(bool fit)
{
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
    m_fitBodies = on;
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
