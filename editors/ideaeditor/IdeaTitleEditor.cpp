#include "editors/ideaeditor/IdeaTitleEditor.h"

#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/NeighbourOrder.h"
#include "document/styles/TextViewStyle.h"
#include "editors/richtext/TextEdit.h"
#include "framework/managers/Container.h"
#include "framework/undo/OperationHandle.h"
#include "widgets/controls/TextEditAutoResizer.h"

#include <QFocusEvent>
#include <QTimer>

namespace Orvan {
namespace TView {

using Document::IdeaNode;

namespace {

// Title location of an idea whose title the map does not show.
const int InvisibleTitleLocation = 5;

} // namespace

IdeaTitleEditor::IdeaTitleEditor(QWidget *parent, OrvanBase::Container *container,
                                 UIUtil::ResourceContainer *resources, Document::LayeredNode *documentNode,
                                 const QUuid &ideaId, int layer)
    : IdeaEditorWidget(parent, container, resources, documentNode, ideaId, layer, false)
    , EditView(container)
    , UndoView(container)
    , DictionaryView(container)
    , ManagedFocusView(container)
{
    using Document::TextViewStyle;
    if (TextViewStyle *style = textViewStyle()) {
        connect(style, &TextViewStyle::includeIdeaTitlesInTextChanged, this,
                &IdeaTitleEditor::handleIncludeIdeaTitlesInTextChanged);
        connect(style, &TextViewStyle::textViewHeadingFontChanged, this,
                &IdeaTitleEditor::handleTextViewHeadingFontChanged);
        connect(style, &TextViewStyle::textViewHeadingColorChanged, this,
                &IdeaTitleEditor::handleTextViewHeadingColorChanged);
        connect(style, &TextViewStyle::ideaTitlesUseColorChanged, this,
                &IdeaTitleEditor::handleIdeaTitlesUseColorChanged);
        connect(style, &TextViewStyle::ideaTitlesUseTextColorChanged, this,
                &IdeaTitleEditor::handleIdeaTitlesUseTextColorChanged);
        connect(style, &TextViewStyle::ideaTitlesUseFillColorChanged, this,
                &IdeaTitleEditor::handleIdeaTitlesUseFillColorChanged);
    }

    m_edit = addPlainTextEdit(QSizePolicy::Preferred);
    m_edit->setReportReturn(true);
    m_edit->setReportArrowAtEdges(true);

    using TextEditUI::TextEdit;
    connect(m_edit, qOverload<>(&QTextEdit::selectionChanged), this, qOverload<>(&IdeaTitleEditor::selectionChanged));
    connect(m_edit, qOverload<bool>(&TextEdit::selectionChanged), this,
            qOverload<bool>(&IdeaTitleEditor::selectionChanged));
    connect(m_edit, &QTextEdit::textChanged, this, &IdeaTitleEditor::textChanged);
    connect(m_edit, &QTextEdit::cursorPositionChanged, this, &IdeaTitleEditor::cursorPositionChanged);
    connect(m_edit, &TextEdit::returnHit, this, qOverload<>(&IdeaTitleEditor::nextEditor));
    connect(m_edit, &TextEdit::arrowUpHitAtTop, this, &IdeaTitleEditor::previousEditor);
    connect(m_edit, &TextEdit::arrowDownHitAtBottom, this, qOverload<int>(&IdeaTitleEditor::nextEditor));

    m_edit->addContextMenuAction(tr("&Hide Title"), this, "hideTitle()");
    m_edit->addContextMenuAction(tr("&Add Sub-Section Idea"), this, "addSubSectionIdea()");

    // The title editor is exactly as high as its text; its width is the layout's.
    auto *resizer = new UIUtil::TextEditAutoResizer(m_edit, this, false, true, false, true, 2, 50);
    QTimer::singleShot(1, resizer, &UIUtil::TextEditAutoResizer::textEditChanged);

    EditView::watchFocus(this, this, true);
    UndoView::watchFocus(this, this, true);
    DictionaryView::watchFocus(this, this, true);
    ManagedFocusView::watchFocus(this, this, true);

    refresh();
}

IdeaTitleEditor::~IdeaTitleEditor() = default;

QTextEdit *IdeaTitleEditor::textEdit() const
{
    return m_edit.data();
}

bool IdeaTitleEditor::usesTitleColors() const
{
    return true;
}

bool IdeaTitleEditor::isShown() const
{
    const IdeaNode *idea = this->idea();
    return idea && idea->isVisible(layer()) && !idea->isHyperlinkOrReference() && idea->showInTextView(layer()) &&
           idea->showTitleInTextView(layer());
}

void IdeaTitleEditor::handleOnActivated()
{
    IdeaEditorWidget::handleOnActivated();
    if (m_edit && idea())
        refresh();
}

void IdeaTitleEditor::handleOnDeactivated()
{
    IdeaEditorWidget::handleOnDeactivated();
    if (!idea() || !m_edit)
        return;
    clearTextSelection();
    setSafe();
}

void IdeaTitleEditor::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (m_edit)
        m_edit->setFocus(Qt::OtherFocusReason);
}

// --- load and store

void IdeaTitleEditor::refresh()
{
    IdeaNode *idea = this->idea();
    if (!m_edit || !idea)
        return;
    // The look first: a text set before its font would be laid out twice.
    setPlainTextLook(idea->textViewHeadingFont(layer()), idea->textViewHeadingColor(layer()));
    updateColors();
    // An unchanged text is left alone, so that a change of the heading look does not move
    // the cursor of the title being edited.
    const QString title = idea->title();
    if (m_edit->toPlainText() != title)
        m_edit->setPlainText(title);
    setToolTip(idea->tip());
    setVisible(isShown());
}

void IdeaTitleEditor::setSafe()
{
    IdeaNode *idea = this->idea();
    if (!idea || !m_edit)
        return;
    const QString text = m_edit->toPlainText();
    if (text.isEmpty() && !idea->title().isEmpty()) {
        // An emptied title hides the title on the map; the title itself is kept.
        idea->setTitleLocation(InvisibleTitleLocation);
        refresh();
        return;
    }
    // Leaving a title as it was records nothing: the idea's setter would still leave an
    // empty step behind for a title of its own.
    if (text != idea->title())
        idea->setTitle(text);
}

// --- the style's and the idea's signals

void IdeaTitleEditor::handleIncludeIdeaTitlesInTextChanged(bool on)
{
    IdeaNode *idea = this->idea();
    if (!idea)
        return;
    // An undone or redone style change brings the flags back with its own steps; a new step
    // here would cut off the redo history.
    const Document::DocumentObj *document = ideaDocument();
    const Document::DocumentUndoStack *stack = document ? document->undoStack() : nullptr;
    if (stack && (stack->undoDepth() > 0 || stack->redoDepth() > 0))
        return;
    idea->setShowTitleInTextView(layer(), on);
}

void IdeaTitleEditor::handleTextViewHeadingFontChanged(int, const QFont &)
{
    refresh();
}

void IdeaTitleEditor::handleTextViewHeadingColorChanged(int, const QColor &)
{
    refresh();
}

void IdeaTitleEditor::handleIdeaTitlesUseColorChanged(bool)
{
    refresh();
}

void IdeaTitleEditor::handleIdeaTitlesUseTextColorChanged(bool)
{
    refresh();
}

void IdeaTitleEditor::handleIdeaTitlesUseFillColorChanged(bool)
{
    refresh();
}

void IdeaTitleEditor::handleNodeTitleChanged(const QUuid &, const QString &title)
{
    if (m_edit && idea() && m_edit->toPlainText() != title)
        refresh();
}

void IdeaTitleEditor::handleDrawableNodeTipChanged(const QUuid &, const QString &tip)
{
    setToolTip(tip);
}

void IdeaTitleEditor::handleDrawableNodeTextColorChanged(const QUuid &, const QColor &)
{
    refresh();
}

void IdeaTitleEditor::handleDrawableNodeFillColorChanged(const QUuid &, const QColor &)
{
    refresh();
}

void IdeaTitleEditor::handleIdeaNodeLevelChanged(const QUuid &, int layer, int)
{
    if (layer == this->layer() && m_edit && idea())
        refresh();
}

void IdeaTitleEditor::handleIdeaNodeShowTitleInTextViewChanged(const QUuid &, int layer, bool)
{
    if (layer == this->layer())
        refresh();
}

// --- the context menu's commands

void IdeaTitleEditor::hideTitle()
{
    if (IdeaNode *idea = this->idea())
        idea->setShowTitleInTextView(layer(), false);
}

void IdeaTitleEditor::addSubSectionIdea()
{
    IdeaNode *idea = this->idea();
    auto *parent = idea ? dynamic_cast<Document::LayeredNode *>(idea->parentNode()) : nullptr;
    if (!parent)
        return;
    const OrvanUtil::OperationHandle operation = idea->beginOperation(tr("Add Sub-Section Idea"));
    IdeaNode *created = IdeaNode::addTextIdea(parent, 0, idea->position(0));
    if (!created)
        return;
    created->setTitle(tr("[Idea Title]"));
    // The edited idea as the hint makes it the parent end of the link.
    Document::addLink(parent, 0, idea->id(), created->id(), UIUtil::Vec2DList(), idea->id());
    created->moveToFreeSpotNear(0, idea);
    Document::NeighbourOrder::updateSequenceInParent(created, 0);
    parent->clearSelection();
    created->setSelected(true);
}

} // namespace TView
} // namespace Orvan
