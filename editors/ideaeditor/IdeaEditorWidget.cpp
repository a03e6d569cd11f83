/*
 * Common base of the text view's idea editors: it finds the idea by its id, connects the idea's
 * and the styles' signals to handlers, and looks after the frame, the colours, the visibility and
 * the ribbon page. Many handlers and operations are empty or give a neutral answer here, and a
 * subclass overrides those it needs; textEdit() is the main one, since focus, zoom, selection and
 * colours all work through it. The outline follows focus through the activation switcher and, in a
 * main editor, the idea's selection too. Without an idea the constructor stops early, so the
 * methods check m_idea, directly or through textViewStyle().
 */
#include "editors/ideaeditor/IdeaEditorWidget.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "document/styles/TextViewStyle.h"
#include "editors/EditorsLogging.h"
#include "editors/richtext/TextEdit.h"
#include "framework/managers/Container.h"
#include "framework/managers/WidgetActivationSwitcher.h"
#include "framework/views/SpellManagerIF.h"
#include "ribbon/ribbon/RibbonManager.h"
#include "richtext/TextForms.h"
#include "widgets/controls/TextEditHelpers.h"

#include <QFont>
#include <QPaintEvent>
#include <QPainter>
#include <QRect>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace Orvan {
namespace TView {

using Document::IdeaNode;
namespace Kinds = Document::IdeaNodeTypes;

namespace {

// Larger than any editor can grow.
const int MaximumEditorHeight = 262144;

// The ribbon's contextual page of an idea kind; empty for kinds without one.
QString contextPageOfKind(int kind)
{
    // These strings are the ids passed to the ribbon's showContextPage() and hideContextPage().
    // showContextPageOfKind() takes the empty string as "show nothing".
    switch (kind) {
    case Kinds::Text:
        return QStringLiteral("text");
    case Kinds::Table:
        return QStringLiteral("table");
    case Kinds::Image:
        return QStringLiteral("image");
    default:
        return QString();
    }
}

} // namespace

// Sets up the frame, the focus tracking and the connections, in that order. The text editor is not
// made here: subclasses add their own parts, for instance with addPlainTextEdit().
IdeaEditorWidget::IdeaEditorWidget(QWidget *parent, OrvanBase::Container *container,
                                   UIUtil::ResourceContainer *resources, Document::LayeredNode *documentNode,
                                   const QUuid &ideaId, int layer, bool main)
    : QFrame(parent)
    , m_layer(layer)
    , m_documentNode(documentNode)
    , m_container(container)
    , m_resources(resources)
    , m_ideaId(ideaId)
    , m_main(main)
{
    m_idea = IdeaNode::findIdeaById(documentNode, ideaId);
    // An unknown id leaves a bare frame: no switcher, no outline and no connections. That is why
    // isActivated() and the destructor test the switcher.
    if (!m_idea) {
        qCWarning(lcEditors, "failed to find id node %s", qPrintable(ideaId.toString()));
        return;
    }

    setFrameStyle(QFrame::NoFrame);
    // Must come before showOutline(), which puts m_frameColor into the palette.
    if (const Document::TextViewStyle *style = textViewStyle())
        m_frameColor = style->textViewBackgroundColor();
    setObjectName(m_main ? QStringLiteral("IdeaEditorWidgetMain") : QStringLiteral("IdeaEditorWidgetNormal"));
    showOutline(false);
    setMaximumHeight(MaximumEditorHeight);

    // The switcher tells when this widget gains or loses activation, which moves the outline. Its
    // signals are overloaded, and qOverload<>() picks the ones without arguments.
    m_activationSwitcher = new UIUtil::WidgetActivationSwitcher(this, this);
    connect(m_activationSwitcher, qOverload<>(&UIUtil::WidgetActivationSwitcher::activated), this,
            &IdeaEditorWidget::handleOnActivated);
    connect(m_activationSwitcher, qOverload<>(&UIUtil::WidgetActivationSwitcher::deactivated), this,
            &IdeaEditorWidget::handleOnDeactivated);

    // Both calls rely on m_idea being found: they use it without a test of their own.
    connectIdea();
    connectStyles();

    // Hyperlinks and references are attachments: their editors start hidden.
    if (m_idea->isHyperlinkOrReference())
        hide();
}

IdeaEditorWidget::~IdeaEditorWidget()
{
    // Focus leaving with the widget would otherwise reach handlers of parts already gone.
    if (m_activationSwitcher)
        m_activationSwitcher->disconnect(this);
    // Takes away the ribbon page this editor put up, which would otherwise stay after the editor
    // is gone.
    hideContextPageOfKind();
}

// Ties the idea's signals to the handlers below. Where a handler is virtual, the connection
// reaches the subclass's override, so subclasses such as IdeaBodyEditor need not connect again.
void IdeaEditorWidget::connectIdea()
{
    IdeaNode *idea = m_idea.data();
    // With a unique connection a second call adds nothing, so no handler runs twice for one
    // signal. Qt supports this for member functions, not for lambdas.
    const auto unique = Qt::UniqueConnection;
    connect(idea, qOverload<const QUuid &, const QString &>(&IdeaNode::titleChanged), this,
            &IdeaEditorWidget::handleNodeTitleChanged, unique);
    connect(idea, &IdeaNode::isSelectedChanged, this, &IdeaEditorWidget::handleNodeIsSelectedChanged, unique);
    connect(idea, &IdeaNode::linkedToNode, this, &IdeaEditorWidget::handleLinkedToNode, unique);
    connect(idea, &IdeaNode::unlinkedFromNode, this, &IdeaEditorWidget::handleUnlinkedFromNode, unique);
    connect(idea, &IdeaNode::visibilityChanged, this, &IdeaEditorWidget::handleDrawableNodeVisibilityChanged,
            unique);
    connect(idea, &IdeaNode::showInTextViewChanged, this, &IdeaEditorWidget::handleDrawableNodeShowInTextViewChanged,
            unique);
    connect(idea, &IdeaNode::isLockedChanged, this, &IdeaEditorWidget::handleDrawableNodeIsLockedChanged, unique);
    connect(idea, &IdeaNode::tipChanged, this, &IdeaEditorWidget::handleDrawableNodeTipChanged, unique);
    connect(idea, &IdeaNode::textColorChanged, this, &IdeaEditorWidget::handleDrawableNodeTextColorChanged, unique);
    connect(idea, &IdeaNode::fillColorChanged, this, &IdeaEditorWidget::handleDrawableNodeFillColorChanged, unique);
    connect(idea, qOverload<>(&IdeaNode::contentsChanged), this, &IdeaEditorWidget::handleIdeaNodeContentsChanged,
            unique);
    connect(idea, &IdeaNode::typeConverted, this, &IdeaEditorWidget::handleIdeaNodeTypeConverted, unique);
    connect(idea, &IdeaNode::isCentralChanged, this, &IdeaEditorWidget::handleIdeaNodeisCentralChanged, unique);
    connect(idea, &IdeaNode::priorityChanged, this, &IdeaEditorWidget::handleIdeaNodePriorityChanged, unique);
    connect(idea, &IdeaNode::levelChanged, this, &IdeaEditorWidget::handleIdeaNodeLevelChanged, unique);
    connect(idea, &IdeaNode::headingIdChanged, this, &IdeaEditorWidget::handleIdeaNodeHeadingIdChanged, unique);
    connect(idea, &IdeaNode::showInTOCChanged, this, &IdeaEditorWidget::handleIdeaNodeShowInTOCChanged, unique);
    connect(idea, &IdeaNode::examPointsChanged, this, &IdeaEditorWidget::handleIdeaNodeExamPointsChanged, unique);
    connect(idea, &IdeaNode::showTitleInTextViewChanged, this,
            &IdeaEditorWidget::handleIdeaNodeShowTitleInTextViewChanged, unique);
    connect(idea, &IdeaNode::editBodyTextActionSignal, this, &IdeaEditorWidget::handleIdeaNodeEditBodyTextAction,
            unique);
}

void IdeaEditorWidget::connectStyles()
{
    // Made once, at construction: a unique connection would search every editor's connection
    // to the one style, which makes a large document's column quadratic to build.
    using Document::TextViewStyle;
    // A document without settings has no style; the editor then works without these connections.
    if (TextViewStyle *style = textViewStyle()) {
        connect(style, &TextViewStyle::textViewBackgroundColorChanged, this,
                &IdeaEditorWidget::handleTextViewBackgroundColorChanged);
        // These three colours are the ones updateColors() reads from the style for each editor,
        // whether or not it uses title colours.
        for (auto signal : {&TextViewStyle::textViewBackgroundColorChanged,
                            &TextViewStyle::textViewSelectionBackgroundColorChanged,
                            &TextViewStyle::textViewSelectionTextColorChanged})
            connect(style, signal, this, &IdeaEditorWidget::handleTextViewColorChanged);
    }
    Document::DocumentSettings *settings = m_idea->documentSettings();
    Document::IdeaMapStyle *mapStyle = settings ? settings->ideaMapStyle() : nullptr;
    if (!mapStyle)
        return;
    using Document::IdeaMapStyle;
    // The map's automatic colours lead to refresh() and not just to updateColors().
    connect(mapStyle, &IdeaMapStyle::autoFillTextColorAlgorithmChanged, this,
            &IdeaEditorWidget::handleIdeaMapViewColorsChanged);
    connect(mapStyle, &IdeaMapStyle::autoIdeaFillColorChanged, this, &IdeaEditorWidget::handleIdeaMapViewColorsChanged);
    connect(mapStyle, &IdeaMapStyle::autoFillTextColorPaletteChanged, this,
            &IdeaEditorWidget::handleIdeaMapViewColorsChanged);
}

IdeaNode *IdeaEditorWidget::idea() const
{
    return m_idea.data();
}

Document::DocumentObj *IdeaEditorWidget::ideaDocument() const
{
    // Null when the idea was not found, so callers have to test the result.
    return m_idea ? m_idea->document() : nullptr;
}

Document::LayeredNode *IdeaEditorWidget::documentNode() const
{
    return m_documentNode.data();
}

OrvanBase::Container *IdeaEditorWidget::container() const
{
    return m_container.data();
}

bool IdeaEditorWidget::isActivated() const
{
    return m_activationSwitcher && m_activationSwitcher->isActive();
}

Document::TextViewStyle *IdeaEditorWidget::textViewStyle() const
{
    // A result that is not null proves that m_idea is there too; updateColors() relies on this.
    Document::DocumentSettings *settings = m_idea ? m_idea->documentSettings() : nullptr;
    return settings ? settings->textViewStyle() : nullptr;
}

// --- the virtual operations

void IdeaEditorWidget::setLayer(int layer)
{
    if (layer == m_layer)
        return;
    // The layer is stored before isShown() is asked, so that an answer drawn from the layer is
    // about the new one.
    m_layer = layer;
    if (m_idea)
        setVisible(isShown());
}

QTextEdit *IdeaEditorWidget::textEdit() const
{
    return nullptr;
}

bool IdeaEditorWidget::usesTitleColors() const
{
    return false;
}

// The cursor is placed only in the program's own TextEdit, which takes the column and the edge.
// Any other QTextEdit just gets the focus, and an editor without one ignores the call.
void IdeaEditorWidget::focusAt(int column, bool atEnd)
{
    QTextEdit *edit = textEdit();
    if (auto *rich = qobject_cast<TextEditUI::TextEdit *>(edit))
        rich->placeCursorAtEdge(column, atEnd);
    else if (edit)
        edit->setFocus(Qt::OtherFocusReason);
}

void IdeaEditorWidget::zoomIn(int steps)
{
    // Without an idea textEdit() is not even called, so an override is not asked in that state.
    if (QTextEdit *edit = m_idea ? textEdit() : nullptr)
        edit->zoomIn(steps);
}

void IdeaEditorWidget::zoomOut(int steps)
{
    if (QTextEdit *edit = m_idea ? textEdit() : nullptr)
        edit->zoomOut(steps);
}

void IdeaEditorWidget::handleOnActivated()
{
    // The outline is switched before the signal, so a slot of stateChanged() sees the editor in
    // its new look.
    showOutline(true);
    emit stateChanged();
}

void IdeaEditorWidget::handleOnDeactivated()
{
    showOutline(false);
    emit stateChanged();
}

void IdeaEditorWidget::showActualContent()
{
}

// --- style sheets and colours

// A style sheet per editor would make every editor of the text view cost a style sheet's
// parse and polish: the frame's colour and its blue outline come from the palette. The
// outline's pixel is kept in both states, left in the frame's colour while hidden: focus or
// selection moving on then only repaints, and neither narrows the text (which may wrap anew)
// nor moves the text below.
void IdeaEditorWidget::showOutline(bool outlined)
{
    // Works on a copy, so the palette is set at most once for both colours. QPalette's comparison
    // looks at the colours alone; the resolve masks are compared as well to notice a colour that
    // is equal but only inherited.
    QPalette look = palette();
    look.setColor(QPalette::Window, m_frameColor);
    look.setColor(QPalette::WindowText, QColor(Qt::blue));
    // Unchanged colours are not set again: a palette set is passed down to every part.
    if (look != palette() || look.resolve() != palette().resolve())
        setPalette(look);
    // Box and Plain draw a simple line in the WindowText colour, here blue. Style and width are
    // the same in both states, which keeps the contents in place.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // Only a real change asks for a repaint; paintEvent() reads m_outlined to decide whether the
    // line is drawn.
    if (m_outlined != outlined) {
        m_outlined = outlined;
        update();
    }
}

// The frame's colour is painted here rather than filled by Qt: a part that declared itself
// opaque would hide the parts laid over it from the regions Qt lets them paint in. A part
// without its outline inside an editor of the same opaque colour leaves the filling to that
// editor, which Qt paints beneath it: the text view's column fills each idea's colour once.
void IdeaEditorWidget::paintEvent(QPaintEvent *event)
{
    if (m_outlined) {
        QPainter painter(this);
        painter.fillRect(event->rect(), m_frameColor);
        // QFrame::paintEvent() opens a painter of its own, and a widget can have only one active
        // at a time, so this one must end first.
        painter.end();
        QFrame::paintEvent(event);
        return;
    }
    // Only the direct parent counts. With the same colour at alpha 255 on both, nothing is painted
    // here; at alpha 254 the part fills itself, because the colour beneath would show through.
    const auto *holder = qobject_cast<const IdeaEditorWidget *>(parentWidget());
    if (holder && holder->m_frameColor == m_frameColor && m_frameColor.alpha() == 255)
        return;
    // The base class is not called on this path, so the outline's pixel shows the frame's colour.
    QPainter painter(this);
    painter.fillRect(event->rect(), m_frameColor);
}

// Makes a text field that fills this widget and returns it; the widget owns it as its parent. Call
// it once, and only while the widget has no layout, since Qt accepts just one layout per widget.
TextEditUI::TextEdit *IdeaEditorWidget::addPlainTextEdit(QSizePolicy::Policy horizontal)
{
    auto *edit = new TextEditUI::TextEdit(SpellMan::spellCheckerOf(container()), this);
    // Pasted text loses its formats, so the field's look comes from setPlainTextLook() and
    // updateColors().
    edit->setAcceptRichText(false);
    edit->setSizePolicy(horizontal, QSizePolicy::Minimum);
    // No scroll bars, because the text view's column is meant to scroll and not the single field.
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setFrameStyle(QFrame::NoFrame);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(edit);
    return edit;
}

void IdeaEditorWidget::clearTextSelection()
{
    QTextEdit *edit = textEdit();
    if (!edit)
        return;
    // textCursor() returns a copy, so the change counts only once it is set back. The position
    // stays: a selection from 3 to 8 with the cursor at 8 leaves the cursor at 8.
    QTextCursor cursor = edit->textCursor();
    cursor.clearSelection();
    edit->setTextCursor(cursor);
}

void IdeaEditorWidget::setPlainTextLook(const QFont &font, const QColor &colour)
{
    if (QTextEdit *edit = textEdit())
        edit->setFont(font);
    // The colour is only remembered here, while the font takes effect at once. updateColors()
    // brings the colour into the palette, so it has to run afterwards.
    m_plainTextColor = colour;
}

// Starts from the text view's background and the remembered text colour, then lets the idea's own
// colours replace either one. If titles use the fill colour but not the text colour, the
// background comes from the idea and the text keeps m_plainTextColor.
void IdeaEditorWidget::updateColors()
{
    QTextEdit *edit = textEdit();
    const Document::TextViewStyle *style = textViewStyle();
    if (!edit || !style)
        return;
    QColor background = style->textViewBackgroundColor();
    QColor text = m_plainTextColor;
    // Both must agree: the editor has to be one that shows titles, and the style has to allow
    // colours in titles.
    if (usesTitleColors() && style->ideaTitlesUseColor()) {
        if (style->ideaTitlesUseFillColor())
            background = m_idea->useAutomaticFillColor() ? m_idea->effectiveFillColor(m_layer) : m_idea->fillColor();
        if (style->ideaTitlesUseTextColor())
            text = m_idea->textColor();
    }
    // The colour of all the text through the palette, not through the characters' format:
    // colouring them would be an edit that the editor's Undo stepped through first.
    UIUtil::setTextEditPaletteColors(edit, background, style->textViewSelectionBackgroundColor(),
                                     style->textViewSelectionTextColor(), text);
}

// While the mode is on, only the selected idea's editor is visible, and
// handleNodeIsSelectedChanged() keeps that up as the selection moves. Turning it off hides the
// editors of hyperlinks and references again. A call that changes nothing returns early and leaves
// the visibility alone.
void IdeaEditorWidget::setPresentationMode(bool on)
{
    if (!m_idea || on == m_presentationMode)
        return;
    m_presentationMode = on;
    if (on)
        setVisible(m_idea->isSelected());
    else
        setVisible(!m_idea->isHyperlinkOrReference());
}

void IdeaEditorWidget::showContextPageOfKind()
{
    // The old page goes first, as the idea may have changed its kind: after a text idea becomes a
    // table, "text" is hidden and "table" shown.
    hideContextPageOfKind();
    RibbonMan::RibbonManager *ribbon = m_container ? m_container->ribbonManager() : nullptr;
    const QString page = m_idea ? contextPageOfKind(m_idea->ideaType()) : QString();
    if (!ribbon || page.isEmpty())
        return;
    ribbon->showContextPage(page);
    // Remembered only once shown, so hideContextPageOfKind() takes away nothing that this editor
    // did not put up.
    m_contextPage = page;
}

void IdeaEditorWidget::hideContextPageOfKind()
{
    // The remembered name is used rather than the idea's present kind, which may differ by now. An
    // empty name makes repeated calls harmless.
    if (m_contextPage.isEmpty())
        return;
    if (RibbonMan::RibbonManager *ribbon = m_container ? m_container->ribbonManager() : nullptr)
        ribbon->hideContextPage(m_contextPage);
    m_contextPage.clear();
}

// --- the handlers

void IdeaEditorWidget::handleNodeTitleChanged(const QUuid &, const QString &)
{
}

void IdeaEditorWidget::handleNodeIsSelectedChanged(const QUuid &, bool selected)
{
    // Only a main editor shows the selection as an outline; the others are outlined by focus
    // alone.
    if (m_main)
        showOutline(selected);
    if (m_presentationMode)
        setVisible(selected);
}

void IdeaEditorWidget::handleLinkedToNode(const QUuid &, int)
{
}

void IdeaEditorWidget::handleUnlinkedFromNode(const QUuid &, int)
{
}

// Both conditions must hold on this editor's layer. The two handlers below drop the signal's
// arguments and ask the idea itself, so a signal about another layer cannot set a wrong state
// here.
void IdeaEditorWidget::showAsIdeaIsShownInTextView()
{
    if (m_idea)
        setVisible(m_idea->showInTextView(m_layer) && m_idea->isVisible(m_layer));
}

void IdeaEditorWidget::handleDrawableNodeVisibilityChanged(const QUuid &, int, bool)
{
    showAsIdeaIsShownInTextView();
}

void IdeaEditorWidget::handleDrawableNodeShowInTextViewChanged(const QUuid &, int, bool)
{
    showAsIdeaIsShownInTextView();
}

void IdeaEditorWidget::handleDrawableNodeIsLockedChanged(const QUuid &, bool)
{
}

void IdeaEditorWidget::handleDrawableNodeTipChanged(const QUuid &, const QString &)
{
}

void IdeaEditorWidget::handleDrawableNodeTextColorChanged(const QUuid &, const QColor &)
{
}

void IdeaEditorWidget::handleDrawableNodeFillColorChanged(const QUuid &, const QColor &)
{
}

// Empty here, as are the type conversion and body text handlers; IdeaBodyEditor overrides all
// three.
void IdeaEditorWidget::handleIdeaNodeContentsChanged()
{
}

void IdeaEditorWidget::handleIdeaNodeTypeConverted()
{
}

void IdeaEditorWidget::handleIdeaNodeisCentralChanged(const QUuid &, int, bool)
{
}

void IdeaEditorWidget::handleIdeaNodePriorityChanged(const QUuid &, int, int)
{
}

void IdeaEditorWidget::handleIdeaNodeLevelChanged(const QUuid &, int, int)
{
}

void IdeaEditorWidget::handleIdeaNodeHeadingIdChanged(const QUuid &, int, const QString &)
{
}

void IdeaEditorWidget::handleIdeaNodeShowInTOCChanged(const QUuid &, bool)
{
}

void IdeaEditorWidget::handleIdeaNodeExamPointsChanged(const QUuid &, int)
{
}

void IdeaEditorWidget::handleIdeaNodeShowTitleInTextViewChanged(const QUuid &, int, bool)
{
}

void IdeaEditorWidget::handleIdeaNodeEditBodyTextAction(const QUuid &, int)
{
}

void IdeaEditorWidget::handleTextViewColorChanged(const QColor &)
{
    // The new colour in the signal is not used: updateColors() reads all the colours from the
    // style again.
    updateColors();
}

void IdeaEditorWidget::handleTextViewBackgroundColorChanged(const QColor &)
{
    updateColors();
}

void IdeaEditorWidget::handleIdeaMapViewColorsChanged()
{
    refresh();
}

// Gives subclasses and their parts one place to ask that a rectangle be brought into view; the
// scrolling is left to whoever is connected to the signal.
void IdeaEditorWidget::emitEnsureVisible(const QRect &rect)
{
    emit ensureVisible(rect);
}

} // namespace TView
} // namespace Orvan
