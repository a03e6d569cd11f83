/*
 * Shows the body of one idea by hosting the single widget that suits its kind: rich text, list,
 * hyperlink, image, table or preview. handleIdeaNodeTypeConverted() is the centre: it drops the
 * old widget, builds the new one and records the kind in m_shownKind. Signals of the text, list,
 * table and preview widgets are passed on as the body's own, so the surroundings deal with one
 * interface. Table commands are handed to the table editor and do nothing while another kind is
 * shown.
 */
#include "editors/ideaeditor/IdeaBodyEditor.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "editors/hyperlink/HyperlinkIdeaEdit.h"
#include "editors/ideaeditor/IdeaBodyPreview.h"
#include "editors/ideatext/IdeaTextEditWidget.h"
#include "editors/image/IdeaImageEdit.h"
#include "editors/lists/IdeaBibView.h"
#include "editors/lists/IdeaLOIView.h"
#include "editors/lists/IdeaLOTView.h"
#include "editors/lists/IdeaTOCView.h"
#include "editors/table/IdeaTableEditWidget.h"
#include "editors/windows/DocUIFactory.h"
#include "framework/managers/Container.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "framework/views/SpellManagerIF.h"
#include "ribbon/settings/SettingsUIManager.h"

#include <QFocusEvent>
#include <QRect>
#include <QTextCursor>
#include <QVBoxLayout>

namespace Orvan {
namespace TView {

using Document::IdeaNode;
using FeatureMan::FeatureManager;
namespace Kinds = Document::IdeaNodeTypes;

namespace {

// The settings page and tab that hold the text view's background colour.
const int TextViewSettingsPage = 3;
const int TextViewColorsTab = 3;

// Whether the kind is edited in the rich-text editor: text ideas always, the contents and
// the lists only when the program goes without their own views.
bool editedAsRichText(int kind)
{
    switch (kind) {
    // A list kind falls to rich text only while its table view feature is off. With TOCTableView
    // on, TOC returns false here and goes on to buildListView().
    case Kinds::Text:
        return true;
    case Kinds::TOC:
        return !FeatureManager::isEnabled(FeatureMan::TOCTableView);
    case Kinds::Bib:
        return !FeatureManager::isEnabled(FeatureMan::RefViewTableView);
    case Kinds::LOI:
        return !FeatureManager::isEnabled(FeatureMan::LOITableView);
    case Kinds::LOT:
        return !FeatureManager::isEnabled(FeatureMan::LOTTableView);
    default:
        return false;
    }
}

// The kinds whose own editors are still to come and which the preview stands in for.
bool shownAsPreview(int kind)
{
    // A kind named neither here nor in the other tests of handleIdeaNodeTypeConverted() gets no
    // widget, and the body stays empty.
    switch (kind) {
    case Kinds::BibRef:
        return true;
    default:
        return false;
    }
}

// The compact table editor under a table idea's heading, its signals passed on as the
// body's own.
DocUI::IdeaTableEditWidget *buildTableEditor(IdeaBodyEditor *body, IdeaNode *idea)
{
    using DocUI::IdeaTableEditWidget;
    using TableEditUI::TableEdit;
    using TableEditUI::TableEditRC;
    auto *editor = new IdeaTableEditWidget(body->container(), body->ideaDocument(), idea,
                                           SpellMan::spellCheckerOf(body->container()), body,
                                           body->resourceContainer(), true);
    editor->setEmbedded(true);
    // Both overloads of selectionChanged are passed on separately, one without an argument and one
    // with a bool, because the body has the same pair.
    QObject::connect(editor, qOverload<>(&TableEdit::selectionChanged), body,
                     qOverload<>(&IdeaBodyEditor::selectionChanged));
    QObject::connect(editor, qOverload<bool>(&TableEdit::selectionChanged), body,
                     qOverload<bool>(&IdeaBodyEditor::selectionChanged));
    QObject::connect(editor, &TableEdit::tableChanged, body, &IdeaBodyEditor::textChanged);
    QObject::connect(editor, &TableEdit::tableChanged, body, &IdeaBodyEditor::stateChanged);
    QObject::connect(editor, &TableEdit::cursorPositionChanged, body, &IdeaBodyEditor::cursorPositionChanged);
    QObject::connect(editor, qOverload<const QString &>(&TableEditRC::anchorClicked), body,
                     qOverload<const QString &>(&IdeaBodyEditor::anchorClicked));
    QObject::connect(editor, qOverload<const QString &>(&TableEditRC::anchorDoubleClicked), body,
                     qOverload<const QString &>(&IdeaBodyEditor::anchorClicked));
    QObject::connect(editor, &TableEdit::arrowUpHitAtTop, body, &IdeaBodyEditor::previousEditor);
    QObject::connect(editor, &TableEdit::arrowDownHitAtBottom, body, qOverload<int>(&IdeaBodyEditor::nextEditor));
    QObject::connect(editor, &TableEditRC::changeBackgroundColorClicked, body,
                     &IdeaBodyEditor::handleChangeBackgroundColorClicked);
    return editor;
}

} // namespace

IdeaBodyEditor::IdeaBodyEditor(QWidget *parent, OrvanBase::Container *container, UIUtil::ResourceContainer *resources,
                               Document::LayeredNode *documentNode, const QUuid &ideaId, int layer)
    : IdeaEditorWidget(parent, container, resources, documentNode, ideaId, layer, false)
    , EditView(container)
    , IdeaNodeTextEditPhraseBankView(container)
    , IdeaNodeTextEditDictionaryView(container)
    , UndoView(container)
    , RealCameraView(container)
    , ManagedFocusView(container)
    , TableEditView(container)
{
    // The view bases bring a watchFocus() each, so the calls are qualified by class to tell them
    // apart. All of them are given this body, and a further view base would need its own line
    // here.
    EditView::watchFocus(this, this, true);
    PhraseBankMan::PhraseBankView::watchFocus(this, this, true);
    SpellMan::DictionaryView::watchFocus(this, this, true);
    UndoView::watchFocus(this, this, true);
    RealCameraView::watchFocus(this, this, true);
    ManagedFocusView::watchFocus(this, this, true);
    TableEditView::watchFocus(this, this, true);
    // The first widget is built by the same method that later handles a change of kind. refresh()
    // comes after it, since a preview has to exist before it can be refreshed.
    handleIdeaNodeTypeConverted();
    refresh();
}

IdeaBodyEditor::~IdeaBodyEditor() = default;

// --- the window's table commands

DocUI::IdeaTableEditWidget *IdeaBodyEditor::tableEditor() const
{
    // The kind is checked as well as the pointer, so a table editor is given out only while the
    // body shows a table. The table commands and queries take null to mean that there is nothing
    // to act on.
    return m_shownKind == Kinds::Table ? m_tableEditor.data() : nullptr;
}

// Defines a const query that asks the table editor's method of the same name. It answers false
// when no table is shown, so canAddRow() is false over a text idea.
#define TW_BODY_TABLE_QUERY(operation)                                                                                 \
    bool IdeaBodyEditor::operation() const                                                                             \
    {                                                                                                                  \
        DocUI::IdeaTableEditWidget *table = tableEditor();                                                             \
        return table && table->operation();                                                                            \
    }
// Defines a command that calls the table editor's method of the same name, or does nothing without
// a table. The name has to exist in the table editor and be declared in this class.
#define TW_BODY_TABLE_COMMAND(operation)                                                                               \
    void IdeaBodyEditor::operation()                                                                                   \
    {                                                                                                                  \
        if (DocUI::IdeaTableEditWidget *table = tableEditor())                                                         \
            table->operation();                                                                                        \
    }

TW_BODY_TABLE_QUERY(canAddRow)
TW_BODY_TABLE_QUERY(canRemoveRow)
TW_BODY_TABLE_QUERY(canMoveRowUp)
TW_BODY_TABLE_QUERY(canMoveRowDown)
TW_BODY_TABLE_QUERY(canAddColumn)
TW_BODY_TABLE_QUERY(canRemoveColumn)
TW_BODY_TABLE_QUERY(canMoveColumnLeft)
TW_BODY_TABLE_QUERY(canMoveColumnRight)
TW_BODY_TABLE_QUERY(canCellProperties)
TW_BODY_TABLE_COMMAND(addRow)
TW_BODY_TABLE_COMMAND(removeRow)
TW_BODY_TABLE_COMMAND(moveRowUp)
TW_BODY_TABLE_COMMAND(moveRowDown)
TW_BODY_TABLE_COMMAND(addColumn)
TW_BODY_TABLE_COMMAND(removeColumn)
TW_BODY_TABLE_COMMAND(moveColumnLeft)
TW_BODY_TABLE_COMMAND(moveColumnRight)
TW_BODY_TABLE_COMMAND(cellProperties)
TW_BODY_TABLE_COMMAND(tableProperties)

#undef TW_BODY_TABLE_QUERY
#undef TW_BODY_TABLE_COMMAND

bool IdeaBodyEditor::canTableProperties() const
{
    return tableEditor() != nullptr;
}

// --- the hosted editor

QWidget *IdeaBodyEditor::hostedEditor() const
{
    // At most one of these pointers is set, because handleIdeaNodeTypeConverted() clears them all
    // before building. The order of the tests therefore does not matter, but a new sort of widget
    // must be added here too, or it would be left behind at the next change of kind.
    if (m_textEditor)
        return m_textEditor.data();
    if (m_hyperlinkEditor)
        return m_hyperlinkEditor.data();
    if (m_listView)
        return m_listView.data();
    if (m_imageEditor)
        return m_imageEditor.data();
    if (m_tableEditor)
        return m_tableEditor.data();
    return m_preview.data();
}

DocUI::IdeaTextEditWidget *IdeaBodyEditor::textEditor() const
{
    return m_textEditor.data();
}

void IdeaBodyEditor::handleIdeaNodeTypeConverted()
{
    IdeaNode *idea = this->idea();
    if (!idea)
        return;
    const int kind = idea->ideaType();
    // An unchanged kind keeps its widget, along with its cursor and selection, so a repeated
    // signal rebuilds nothing.
    if (kind == m_shownKind)
        return;
    if (QWidget *old = hostedEditor()) {
        old->hide();
        // deleteLater() leaves the old widget alive until control returns to the event loop, which
        // matters if the conversion was started from within it. It is hidden first so that it does
        // not show beside its successor.
        old->deleteLater();
    }
    // The old widget still exists at this point, so the pointers are cleared by hand; otherwise
    // hostedEditor() could go on returning it.
    m_textEditor = nullptr;
    m_hyperlinkEditor = nullptr;
    m_listView = nullptr;
    m_imageEditor = nullptr;
    m_preview = nullptr;
    m_tableEditor = nullptr;
    // Recorded even when no widget gets built, so a kind without one is not tried again at each
    // signal.
    m_shownKind = kind;

    QWidget *made = nullptr;
    // Rich text is tested first, since buildListView() makes a view for its kinds without asking
    // whether the feature is on.
    if (editedAsRichText(kind)) {
        buildTextEditor();
        made = m_textEditor;
    } else if (buildListView(kind)) {
        made = m_listView;
    } else if (kind == Kinds::Hyperlink) {
        // Embedded under the heading, which shows the title already.
        m_hyperlinkEditor = DocUI::DocUIFactory::createHyperlinkIdeaEdit(idea, container(), this);
        made = m_hyperlinkEditor;
    } else if (kind == Kinds::Image) {
        m_imageEditor = DocUI::DocUIFactory::createIdeaImageEdit(idea, this);
        made = m_imageEditor;
    } else if (kind == Kinds::Table) {
        m_tableEditor = buildTableEditor(this, idea);
        made = m_tableEditor;
    } else if (shownAsPreview(kind)) {
        buildPreview();
        made = m_preview;
    }
    if (!made) {
        emit stateChanged();
        return;
    }
    // The layout is made once and reused, and a deleted widget leaves it by itself. Zero margins
    // and spacing set the widget flush with the body's edges.
    QLayout *box = layout();
    if (!box) {
        box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
    }
    box->addWidget(made);
    made->show();
    emit stateChanged();
}

void IdeaBodyEditor::buildTextEditor()
{
    IdeaNode *idea = this->idea();
    m_textEditor = new DocUI::IdeaTextEditWidget(container(), ideaDocument(), idea,
                                                 SpellMan::spellCheckerOf(container()), this,
                                                 resourceContainer(), true);
    using DocUI::IdeaTextEditWidget;
    using TextEditUI::TextEdit;
    using TextEditUI::TextEditRC;
    // These two come here only when their own views are switched off. They are then shown for
    // reading: the text cannot be edited, and double clicks open neither image nor hyperlink
    // editing.
    if (idea->ideaType() == Kinds::TOC || idea->ideaType() == Kinds::Bib) {
        m_textEditor->setReadOnly(true);
        m_textEditor->setEditImageOnDoubleClick(false);
        m_textEditor->setEditHyperlinkOnDoubleClick(false);
    }
    connect(m_textEditor, qOverload<>(&QTextEdit::selectionChanged), this,
            qOverload<>(&IdeaBodyEditor::selectionChanged));
    connect(m_textEditor, qOverload<bool>(&TextEdit::selectionChanged), this,
            qOverload<bool>(&IdeaBodyEditor::selectionChanged));
    connect(m_textEditor, &QTextEdit::textChanged, this, &IdeaBodyEditor::textChanged);
    connect(m_textEditor, &QTextEdit::cursorPositionChanged, this, &IdeaBodyEditor::handleCursorPositionChanged);
    connect(m_textEditor, qOverload<const QString &>(&TextEditRC::anchorClicked), this,
            qOverload<const QString &>(&IdeaBodyEditor::anchorClicked));
    connect(m_textEditor, qOverload<const QString &>(&TextEditRC::anchorDoubleClicked), this,
            qOverload<const QString &>(&IdeaBodyEditor::anchorClicked));
    m_textEditor->setReportArrowAtEdges(true);
    connect(m_textEditor, &TextEdit::arrowUpHitAtTop, this, &IdeaBodyEditor::previousEditor);
    connect(m_textEditor, &TextEdit::arrowDownHitAtBottom, this, qOverload<int>(&IdeaBodyEditor::nextEditor));
    connect(m_textEditor, &TextEditRC::changeBackgroundColorClicked, this,
            &IdeaBodyEditor::handleChangeBackgroundColorClicked);
}

bool IdeaBodyEditor::buildListView(int kind)
{
    using DocUI::DocUIFactory;
    IdeaNode *idea = this->idea();
    switch (kind) {
    case Kinds::Bib:
        m_listView = DocUIFactory::createIdeaBibView(idea, this);
        break;
    case Kinds::TOC:
        m_listView = DocUIFactory::createIdeaTOCView(idea, this, layer());
        break;
    case Kinds::LOI:
        m_listView = DocUIFactory::createIdeaLOIView(idea, this, layer());
        break;
    case Kinds::LOT:
        m_listView = DocUIFactory::createIdeaLOTView(idea, this, layer());
        break;
    default:
        return false;
    }
    using DocUI::IdeaListView;
    // List views name their target by QUuid, so that overload of anchorClicked is used, where the
    // text, table and preview widgets send a string. Double clicks keep a signal of their own
    // here.
    connect(m_listView, &IdeaListView::anchorClicked, this, qOverload<const QUuid &>(&IdeaBodyEditor::anchorClicked));
    connect(m_listView, &IdeaListView::anchorDoubleClicked, this, &IdeaBodyEditor::anchorDoubleClicked);
    return true;
}

void IdeaBodyEditor::buildPreview()
{
    m_preview = new IdeaBodyPreview(idea(), layer(), this, resourceContainer());
    using TextEditUI::TextEdit;
    using TextEditUI::TextEditRC;
    connect(m_preview, qOverload<const QString &>(&TextEditRC::anchorClicked), this,
            qOverload<const QString &>(&IdeaBodyEditor::anchorClicked));
    m_preview->setReportArrowAtEdges(true);
    connect(m_preview, &TextEdit::arrowUpHitAtTop, this, &IdeaBodyEditor::previousEditor);
    connect(m_preview, &TextEdit::arrowDownHitAtBottom, this, qOverload<int>(&IdeaBodyEditor::nextEditor));
}

bool IdeaBodyEditor::editsText() const
{
    const IdeaNode *idea = this->idea();
    // Having a text editor is not enough, as it may be showing a TOC or another list. The idea's
    // present kind is asked, so the answer turns false as soon as a text idea becomes something
    // else, even before its editor is replaced.
    return idea && m_textEditor && idea->ideaType() == Kinds::Text;
}

// --- the virtual operations

void IdeaBodyEditor::setLayer(int layer)
{
    // The base class goes first, as the lines below read the layer back through layer() instead of
    // using the argument.
    IdeaEditorWidget::setLayer(layer);
    if (!idea())
        return;
    if (m_preview)
        m_preview->setLayer(this->layer());
    if (m_listView)
        m_listView->setLayer(this->layer());
}

QTextEdit *IdeaBodyEditor::textEdit() const
{
    return m_textEditor.data();
}

bool IdeaBodyEditor::usesTitleColors() const
{
    return false;
}

bool IdeaBodyEditor::isShown() const
{
    const IdeaNode *idea = this->idea();
    return idea && idea->isVisible(layer()) && idea->showInTextView(layer());
}

void IdeaBodyEditor::focusInEvent(QFocusEvent *event)
{
    // After the usual handling, focus moves on to the hosted widget; a body without one keeps it.
    QWidget::focusInEvent(event);
    if (QWidget *hosted = hostedEditor())
        hosted->setFocus(Qt::OtherFocusReason);
}

void IdeaBodyEditor::refresh()
{
    IdeaNode *idea = this->idea();
    if (!idea)
        return;
    if (m_preview)
        m_preview->refresh();
    // The test is the reverse of isShown(). This method only hides: a body whose idea becomes
    // visible again is not shown by it.
    if (!idea->isVisible(layer()) || !idea->showInTextView(layer()))
        hide();
}

// Every hosted editor writes its changes into the idea itself.
void IdeaBodyEditor::setSafe()
{
}

void IdeaBodyEditor::showActualContent()
{
}

// --- the idea's signals and the hosted editor's

void IdeaBodyEditor::handleIdeaNodeEditBodyTextAction(const QUuid &, int)
{
    // Both arguments are ignored, and kinds other than text do not react. The caret goes to the
    // end without selecting, ready for adding text.
    if (!editsText())
        return;
    m_textEditor->moveCursor(QTextCursor::End);
    m_textEditor->setFocus(Qt::OtherFocusReason);
}

void IdeaBodyEditor::handleIdeaNodeContentsChanged()
{
    refresh();
}

void IdeaBodyEditor::handleCursorPositionChanged()
{
    if (!editsText())
        return;
    // cursorRect() is in viewport coordinates, while the signal reports the body's, hence mapTo().
    // With the viewport at (2, 3) in the body, a cursor at (5, 40) is reported at (7, 43), its
    // size unchanged.
    const QRect cursor = m_textEditor->cursorRect();
    emit ensureVisible(QRect(m_textEditor->viewport()->mapTo(this, cursor.topLeft()), cursor.size()));
    emit cursorPositionChanged();
}

void IdeaBodyEditor::handleChangeBackgroundColorClicked()
{
    OrvanBase::Container *owner = container();
    // Without a container or a settings manager the click has no effect.
    if (SettingsUI::SettingsUIManager *settings = owner ? owner->settingsUIManager() : nullptr)
        settings->launchSettings(TextViewSettingsPage, false, TextViewColorsTab);
}

} // namespace TView
} // namespace Orvan
