/*
 * Shows an idea's number in the text view as read-only text that can be selected and copied.
 * Change signals of the idea, the text view style and the contents style all end in refresh(),
 * which reads everything anew from the idea instead of using the signal's values. The text edit is
 * made late, by refresh() or setVisible(), whichever first has a number to show; until then m_edit
 * is null and the edit commands do nothing. Zoom steps arriving before that are summed in
 * m_pendingZoom and applied by setVisible() or dropped by refresh().
 */
#include "editors/ideaeditor/IdeaHeadingIdView.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TOCStyle.h"
#include "document/styles/TextViewStyle.h"
#include "editors/richtext/TextEdit.h"
#include "framework/managers/Container.h"
#include "widgets/controls/TextEditAutoResizer.h"

#include <QFocusEvent>
#include <QShowEvent>

namespace Orvan {
namespace TView {

using Document::IdeaNode;

IdeaHeadingIdView::IdeaHeadingIdView(QWidget *parent, OrvanBase::Container *container,
                                     UIUtil::ResourceContainer *resources, Document::LayeredNode *documentNode,
                                     const QUuid &ideaId, int layer)
    : IdeaEditorWidget(parent, container, resources, documentNode, ideaId, layer, false)
    , EditView(container)
    , ManagedFocusView(container)
{
    using Document::TextViewStyle;
    // Null when the idea, its settings or the style is missing; the view then gets none of these
    // connections.
    if (TextViewStyle *style = textViewStyle()) {
        connect(style, &TextViewStyle::includeLabelNumbersInTextChanged, this,
                &IdeaHeadingIdView::handleIncludeLabelNumbersInTextChanged);
        connect(style, &TextViewStyle::includeIdeaTitlesInTextChanged, this,
                &IdeaHeadingIdView::handleIncludeIdeaTitlesInTextChanged);
        connect(style, &TextViewStyle::ideaTitlesMaxLevelChanged, this,
                &IdeaHeadingIdView::handleIdeaTitlesMaxLevelChanged);
        connect(style, &TextViewStyle::labelNumbersMaxLevelChanged, this,
                &IdeaHeadingIdView::handleLabelNumbersMaxLevelChanged);
        connect(style, &TextViewStyle::textViewHeadingFontChanged, this,
                &IdeaHeadingIdView::handleTextViewHeadingFontChanged);
        connect(style, &TextViewStyle::textViewHeadingColorChanged, this,
                &IdeaHeadingIdView::handleTextViewHeadingColorChanged);
        connect(style, &TextViewStyle::textViewHeadingStyleChanged, this,
                &IdeaHeadingIdView::handleTextViewHeadingStyleChanged);
        connect(style, &TextViewStyle::ideaTitlesUseColorChanged, this,
                &IdeaHeadingIdView::handleIdeaTitlesUseColorChanged);
        connect(style, &TextViewStyle::ideaTitlesUseTextColorChanged, this,
                &IdeaHeadingIdView::handleIdeaTitlesUseTextColorChanged);
        connect(style, &TextViewStyle::ideaTitlesUseFillColorChanged, this,
                &IdeaHeadingIdView::handleIdeaTitlesUseFillColorChanged);
    }
    // Which kinds are numbered is the contents style's; a change there shows or hides the
    // number at once.
    Document::DocumentSettings *settings = idea() ? idea()->documentSettings() : nullptr;
    if (Document::TOCStyle *contents = settings ? settings->tocStyle() : nullptr)
        connect(contents, &Document::TOCStyle::ideaTypeUsesLabelChanged, this,
                &IdeaHeadingIdView::handleIdeaTypeUsesLabelChanged);

    // What is registered is the view itself, since the text edit may not exist yet; focusInEvent()
    // passes the focus on once it does.
    EditView::watchFocus(this, this, true);
    ManagedFocusView::watchFocus(this, this, true);

    // Sets the first visibility and, where there is a number, makes the edit. This has to wait for
    // this constructor: during the base's, isShown() and refresh() are still pure virtual.
    refresh();
}

IdeaHeadingIdView::~IdeaHeadingIdView() = default;

// Most ideas of a text view show their number, but the central idea, tables and kinds
// without labels never do: their views stay bare frames until a number is first shown.
void IdeaHeadingIdView::makeEdit()
{
    m_edit = addPlainTextEdit(QSizePolicy::Minimum);
    // Must come before the flags below: setReadOnly() replaces the interaction flags with its own,
    // which leave out selection by keyboard.
    m_edit->setReadOnly(true);
    // Selectable and copyable, though never editable.
    m_edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // TextEdit has a selectionChanged(bool) beside QTextEdit's own without arguments, so each
    // overload is named and passed on to its counterpart here.
    connect(m_edit, qOverload<>(&QTextEdit::selectionChanged), this,
            qOverload<>(&IdeaHeadingIdView::selectionChanged));
    connect(m_edit, qOverload<bool>(&TextEditUI::TextEdit::selectionChanged), this,
            qOverload<bool>(&IdeaHeadingIdView::selectionChanged));
    updateColors();

    // Exactly as wide as the number, never narrower than 50 pixels.
    m_resizer = new UIUtil::TextEditAutoResizer(m_edit, this, true, true, true, false, 2, 50);
}

// show() and hide() also come through here, as both call this virtual of QWidget.
void IdeaHeadingIdView::setVisible(bool visible)
{
    // Shown other than by refresh() (a new layer, the idea shown again): the number is made
    // and filled in while the view is still hidden, zoomed as the other parts were meanwhile.
    if (visible && !m_edit && idea()) {
        makeEdit();
        // Not refresh(), which would decide the visibility again and clear m_pendingZoom before it
        // is used.
        showNumber();
        // Applied after showNumber(), whose font would replace a zoom made earlier. The sum is
        // signed: zoomIn(1) and then zoomOut(3) leave -2, which becomes zoomOut(2).
        if (m_pendingZoom > 0)
            m_edit->zoomIn(m_pendingZoom);
        else if (m_pendingZoom < 0)
            m_edit->zoomOut(-m_pendingZoom);
        m_pendingZoom = 0;
    }
    IdeaEditorWidget::setVisible(visible);
}

void IdeaHeadingIdView::zoomIn(int steps)
{
    if (m_edit)
        IdeaEditorWidget::zoomIn(steps);
    else
        m_pendingZoom += steps;
}

void IdeaHeadingIdView::zoomOut(int steps)
{
    if (m_edit)
        IdeaEditorWidget::zoomOut(steps);
    else
        m_pendingZoom -= steps;
}

// Null until a number has first been shown.
QTextEdit *IdeaHeadingIdView::textEdit() const
{
    return m_edit.data();
}

// Lets updateColors() take the idea's fill and text colours, which is why changes of either lead
// to a refresh.
bool IdeaHeadingIdView::usesTitleColors() const
{
    return true;
}

// All conditions must hold on the view's own layer: the idea is visible, its kind uses labels, the
// number is not empty, and both the idea and its title are shown in the text view. Without a
// contents style the test of the kind is skipped.
bool IdeaHeadingIdView::isShown() const
{
    const IdeaNode *idea = this->idea();
    if (!idea || !idea->isVisible(layer()))
        return false;
    Document::DocumentSettings *settings = idea->documentSettings();
    const Document::TOCStyle *contents = settings ? settings->tocStyle() : nullptr;
    if (contents && !contents->ideaTypeUsesLabel(Document::IdeaNodeTypes::IdeaNodeType(idea->ideaType())))
        return false;
    return !idea->headingText(layer()).isEmpty() && idea->showInTextView(layer()) &&
           idea->showTitleInTextView(layer());
}

void IdeaHeadingIdView::handleOnActivated()
{
    IdeaEditorWidget::handleOnActivated();
    if (m_edit && idea())
        refresh();
}

// The base runs first, so its part is done even when the idea is gone or no number was ever made.
void IdeaHeadingIdView::handleOnDeactivated()
{
    IdeaEditorWidget::handleOnDeactivated();
    if (!idea() || !m_edit)
        return;
    clearTextSelection();
    setSafe();
}

void IdeaHeadingIdView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (m_edit)
        m_edit->setFocus(Qt::OtherFocusReason);
}

void IdeaHeadingIdView::showEvent(QShowEvent *event)
{
    IdeaEditorWidget::showEvent(event);
    // Measured only while shown: a number set while hidden is measured now.
    if (m_resizer)
        m_resizer->textEditChanged();
}

// Brings visibility, look and text in line with the idea. An edit that exists is updated even when
// isShown() is false, for instance with the title switched off, because setVisible() fills in only
// an edit it has just made.
void IdeaHeadingIdView::refresh()
{
    IdeaNode *idea = this->idea();
    if (!idea)
        return;
    if (!idea->isVisible(layer()) || !idea->isNumbered(layer()) || !idea->showInTextView(layer())) {
        hide();
        return;
    }
    // Asked before anything is made, so that an idea without a number to show stays a bare frame.
    const bool shown = isShown();
    if (!m_edit) {
        if (!shown) {
            hide();
            return;
        }
        makeEdit();
    }
    // A refresh sets the level's font, which a zoom of a number not yet made would have had
    // replaced as well.
    m_pendingZoom = 0;
    showLook();
    // The edit exists by now, so setVisible() skips its own making and filling. The text follows
    // afterwards because the resizer measures only while the view is shown.
    setVisible(shown);
    showText();
}

void IdeaHeadingIdView::showNumber()
{
    showLook();
    showText();
}

// Needs both the idea and the edit; the callers have checked or made them.
void IdeaHeadingIdView::showLook()
{
    const IdeaNode *idea = this->idea();
    setPlainTextLook(idea->textViewHeadingFont(layer()), idea->textViewHeadingColor(layer()));
    // Has to follow setPlainTextLook(), which only notes the colour; this call applies it.
    updateColors();
    // Keeps the number on one line, so that the width follows the whole number.
    m_edit->setLineWrapMode(QTextEdit::NoWrap);
    setToolTip(idea->tip());
}

void IdeaHeadingIdView::showText()
{
    const QString text = idea()->headingText(layer());
    // setPlainText() would drop the selection and move the cursor, so an unchanged number is left
    // alone; a refresh on activation thus keeps what is selected.
    if (m_edit->toPlainText() != text)
        m_edit->setPlainText(text);
    // Runs even for an unchanged text, since the font may have changed and with it the size.
    m_resizer->textEditChanged();
}

// The number cannot be edited, so there is no pending input to store.
void IdeaHeadingIdView::setSafe()
{
}

// --- what re-reads the number

void IdeaHeadingIdView::handleIdeaNodeLevelChanged(const QUuid &, int layer, int)
{
    // The parameter hides the method layer(), hence this->. A view on layer 2 ignores a level
    // change on layer 1.
    if (layer == this->layer() && idea())
        refresh();
}

void IdeaHeadingIdView::handleIdeaNodePriorityChanged(const QUuid &, int layer, int)
{
    if (layer == this->layer() && idea())
        refresh();
}

void IdeaHeadingIdView::handleIdeaNodeHeadingIdChanged(const QUuid &, int, const QString &)
{
    // Not compared by layer: refresh() reads the number of the view's own layer, and an unchanged
    // one is not set again.
    refresh();
}

void IdeaHeadingIdView::handleIdeaNodeShowTitleInTextViewChanged(const QUuid &, int, bool)
{
    refresh();
}

// An idea back on the layer or in the text shows its number only where it has one.
void IdeaHeadingIdView::handleDrawableNodeVisibilityChanged(const QUuid &, int, bool)
{
    refresh();
}

void IdeaHeadingIdView::handleDrawableNodeShowInTextViewChanged(const QUuid &, int, bool)
{
    refresh();
}

void IdeaHeadingIdView::handleIdeaNodeTypeConverted()
{
    refresh();
}

void IdeaHeadingIdView::handleDrawableNodeTextColorChanged(const QUuid &, const QColor &)
{
    refresh();
}

void IdeaHeadingIdView::handleDrawableNodeFillColorChanged(const QUuid &, const QColor &)
{
    refresh();
}

// The kind in the signal is not compared with the idea's; isShown() asks the contents style about
// the idea's own kind.
void IdeaHeadingIdView::handleIdeaTypeUsesLabelChanged(int, bool)
{
    if (idea())
        refresh();
}

void IdeaHeadingIdView::handleIncludeLabelNumbersInTextChanged(bool)
{
    // The new value is ignored here and in the style handlers below; the result comes from what
    // the idea answers when refresh() asks it.
    refresh();
}

void IdeaHeadingIdView::handleIncludeIdeaTitlesInTextChanged(bool)
{
    refresh();
}

void IdeaHeadingIdView::handleIdeaTitlesMaxLevelChanged(int)
{
    refresh();
}

void IdeaHeadingIdView::handleLabelNumbersMaxLevelChanged(int)
{
    refresh();
}

void IdeaHeadingIdView::handleTextViewHeadingFontChanged(int, const QFont &)
{
    refresh();
}

void IdeaHeadingIdView::handleTextViewHeadingColorChanged(int, const QColor &)
{
    refresh();
}

void IdeaHeadingIdView::handleTextViewHeadingStyleChanged(const QString &)
{
    refresh();
}

void IdeaHeadingIdView::handleIdeaTitlesUseColorChanged(bool)
{
    refresh();
}

void IdeaHeadingIdView::handleIdeaTitlesUseTextColorChanged(bool)
{
    refresh();
}

void IdeaHeadingIdView::handleIdeaTitlesUseFillColorChanged(bool)
{
    refresh();
}

// --- edit commands

bool IdeaHeadingIdView::canCopy() const
{
    // True without a selection too; hasSelection() answers that, and copying with nothing selected
    // leaves the clipboard as it is.
    return idea() && m_edit;
}

void IdeaHeadingIdView::copy()
{
    if (idea() && m_edit)
        m_edit->copy();
}

bool IdeaHeadingIdView::canSelectAll() const
{
    return idea() && m_edit;
}

void IdeaHeadingIdView::selectAll()
{
    if (idea() && m_edit)
        m_edit->selectAll();
}

bool IdeaHeadingIdView::hasSelection() const
{
    return idea() && m_edit && m_edit->textCursor().hasSelection();
}

bool IdeaHeadingIdView::canShowParagraphStructure() const
{
    return idea() && m_edit;
}

// The setting is stored in the document's text view style, not in this edit, so it is not limited
// to this one number.
void IdeaHeadingIdView::setShowParagraphStructure(bool on)
{
    if (!idea() || !m_edit)
        return;
    setSafe();
    if (Document::TextViewStyle *style = textViewStyle())
        style->setShowParagraphStructure(on);
}

// Answers false while no number has been made, even if the style has the setting on.
bool IdeaHeadingIdView::showsParagraphStructure() const
{
    const Document::TextViewStyle *style = m_edit ? textViewStyle() : nullptr;
    return style && style->showParagraphStructure();
}

} // namespace TView
} // namespace Orvan
