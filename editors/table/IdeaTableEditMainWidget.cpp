/*
 * Shows an idea's table in an editing window, with fields for the idea's title, table set, caption
 * and reference data around the table. The constructor creates the table editor, applies the text
 * style, connects the idea's signals, builds the tools and then applies an existing lock. Edits in
 * the fields go to the idea through its setters, and the idea's signals bring changes made
 * elsewhere back into the fields. m_idea is shared by nearly all of this and may be null, so the
 * methods check it before use. Printing, spell checking and settings are reached through managers
 * looked up in the container.
 */
#include "editors/table/IdeaTableEditMainWidget.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/styles/DocumentPrintSettings.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TableStyle.h"
#include "document/styles/TextViewStyle.h"
#include "editors/bibref/IdeaBibRefEdit.h"
#include "editors/ideawindow/IdeaWindowTools.h"
#include "editors/status/IdeaStatusToolButtonMenu.h"
#include "editors/table/IdeaTableEditWidget.h"
#include "framework/app/AppEnv.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/options/SpeechOptionsSignaller.h"
#include "framework/print/PrintSettings.h"
#include "framework/settings/FeatureManager.h"
#include "framework/views/PrintMenuContributor.h"
#include "framework/views/SpeechControllerIF.h"
#include "framework/views/SpellLineEditIF.h"
#include "framework/views/SpellManagerIF.h"
#include "tables/model/Table.h"
#include "tables/model/TableCursor.h"
#include "tables/ui/TableSpellCheckJob.h"
#include "widgets/IconLookup.h"
#include "widgets/controls/AnimatedAction.h"
#include "widgets/controls/SpellCheckerToolButtonMenu.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLCDNumber>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Orvan {
namespace DocUI {

using Document::IdeaNode;
using Orvan::FeatureMan::FeatureManager;
using Orvan::OrvanBase::AppEnv;
using Orvan::OrvanBase::ManagerKind;

namespace {

// Gives AppEnv as its table-options base, so the callers below see just those options.
Orvan::TableEditOptionsUI::TableEditSettingsContainer *tableOptions()
{
    return AppEnv::instance();
}

// Accepts null, as does tableOf, so the constructor can use both in its initialiser list before
// anything has checked the idea.
Document::DocumentObj *ideaDocument(const IdeaNode *idea)
{
    return idea ? idea->document() : nullptr;
}

Orvan::TableLib::Table *tableOf(IdeaNode *idea)
{
    return idea ? idea->table() : nullptr;
}

} // namespace

IdeaTableEditMainWidget::IdeaTableEditMainWidget(IdeaNode *idea, Orvan::OrvanBase::Container *container,
                                                 Orvan::UIUtil::ResourceContainer *resources, QWidget *parent,
                                                 const QString &caption, int buttonSize)
    : TableEditMainWidget(Orvan::SpellMan::spellCheckerOf(container), resources, tableOf(idea), buttonSize, parent,
                          new IdeaTableEditWidget(container, ideaDocument(idea), idea,
                                                  Orvan::SpellMan::spellCheckerOf(container), parent, resources,
                                                  false),
                          true)
    , PrintView(container)
    , IdeaNodeTableEditRefView(container)
    , m_container(container)
    , m_idea(idea)
    , m_document(ideaDocument(idea))
{
    // The editor was created in the initialiser list, before this widget could serve as a parent,
    // so it started under the outer parent and is moved here.
    if (TableEditUI::TableEdit *editor = tableEdit())
        editor->setParent(this);
    setCaption(caption);
    // With the EditIdea feature off the window opens read-only. The slot ignores the id, so an
    // empty one will do.
    setReadOnly(QUuid(), !FeatureMan::FeatureManager::isEnabled(FeatureMan::EditIdea));

    const Document::DocumentSettings *settings = idea ? idea->documentSettings() : nullptr;
    applyTextViewStyle(settings ? settings->textViewStyle() : nullptr);
    if (idea) {
        // The window's caption follows the idea's title. The idea's own caption is separate and
        // goes to the caption field through handleCaptionChanged.
        connect(idea, qOverload<const QString &>(&IdeaNode::titleChanged), this,
                &IdeaTableEditMainWidget::setCaption);
        connect(idea, &IdeaNode::isLockedChanged, this,
                qOverload<const QUuid &, bool>(&IdeaTableEditMainWidget::setReadOnly));
        connect(idea, &IdeaNode::tableSetChanged, this, &IdeaTableEditMainWidget::handleTableSetChanged);
        connect(idea, &IdeaNode::captionChanged, this, &IdeaTableEditMainWidget::handleCaptionChanged);
        connect(idea, qOverload<>(&IdeaNode::contentsChanged), this,
                &IdeaTableEditMainWidget::onIdeaNodeContentsChanged);
    }
    createIdeaTools();
    if (IdeaTableEditWidget *editor = ideaEditor())
        connect(editor, &IdeaTableEditWidget::changeBackgroundColorClicked, this,
                &IdeaTableEditMainWidget::handleChangeBackgroundColorClicked);
    // isLockedChanged reports later changes, so a lock that already exists has to be read here.
    // This comes after createIdeaTools because the tool bar to hide is made there.
    if (idea && idea->isLocked() && !isReadOnly()) {
        if (m_extraToolBar)
            m_extraToolBar->hide();
        TableEditMainWidget::setReadOnly(true);
    }
    // The print view and the reference view each keep their own watch on focus, so both bases are
    // called by name.
    PrintView::watchFocus(this, this, true);
    RefView::watchFocus(this, this, true);
}

IdeaTableEditMainWidget::~IdeaTableEditMainWidget() = default;

IdeaNode *IdeaTableEditMainWidget::idea() const
{
    return m_idea.data();
}

IdeaTableEditWidget *IdeaTableEditMainWidget::ideaEditor() const
{
    // Null when there is no editor or it is of another class, which is why callers test the
    // result.
    return qobject_cast<IdeaTableEditWidget *>(tableEdit());
}

QLineEdit *IdeaTableEditMainWidget::titleEdit() const
{
    return m_titleEdit.data();
}

QComboBox *IdeaTableEditMainWidget::tableSetCombo() const
{
    return m_tableSetCombo.data();
}

QLineEdit *IdeaTableEditMainWidget::captionEdit() const
{
    return m_captionEdit.data();
}

QToolButton *IdeaTableEditMainWidget::referenceButton() const
{
    return m_referenceButton.data();
}

IdeaBibRefEdit *IdeaTableEditMainWidget::referenceEditor() const
{
    // Null until the reference data is first asked for, through the button or editBibRef.
    return m_referenceEditor.data();
}

// Applied once, when the window opens.
void IdeaTableEditMainWidget::applyTextViewStyle(const Orvan::Document::TextViewStyle *style)
{
    // Without a style the editor keeps the colours and font it already has.
    if (!style)
        return;
    setDefaultTextColor(style->textViewTextColor());
    setDefaultFont(style->textViewTextFont());
    setStyleColors(style->textViewBackgroundColor(), style->textViewSelectionBackgroundColor(),
                   style->textViewSelectionTextColor(), style->textViewFindBackgroundColor(),
                   style->textViewFindTextColor());
}

QToolBar *IdeaTableEditMainWidget::extraToolBar() const
{
    // Null when none of the features listed in createExtraActions is enabled, so users of the bar
    // must check it.
    return m_extraToolBar.data();
}

QAction *IdeaTableEditMainWidget::addReferenceAction() const
{
    return m_addReferenceAction.data();
}

QAction *IdeaTableEditMainWidget::speakAction() const
{
    return m_speakAction.data();
}

Orvan::OrvanWidgets::SpellCheckerToolButtonMenu *IdeaTableEditMainWidget::spellMenu() const
{
    return m_spellMenu.data();
}

QLCDNumber *IdeaTableEditMainWidget::wordCountDisplay() const
{
    return m_wordCount.data();
}

Orvan::IdeaStatusMan::IdeaStatusToolButtonMenu *IdeaTableEditMainWidget::statusMenu() const
{
    // Null unless the IdeaStatus feature is on and addStatusTool returned a menu.
    return m_statusMenu.data();
}

void IdeaTableEditMainWidget::createExtraActions()
{
    using namespace Orvan::FeatureMan;
    if (!anyFeature({SpellChecker, TextToSpeech, Quizdrill, AddBibliography, ShowWordCount, PhraseBank,
                     SubjectDictionaries, IdeaStatus}))
        return;
    m_extraToolBar = createToolBar(tr("Extra Actions"));
    // setReadOnly asks the same option before it shows the bar again, so a bar the user switched
    // off does not come back on unlocking.
    if (!tableOptions()->showExtraToolbar())
        m_extraToolBar->hide();
    auto *bar = qobject_cast<QMenuBar *>(menuBar());
    // Null when there is no QMenuBar or the option turns menus off. The tools below then live on
    // the tool bar alone, so any direct use of this pointer needs a check.
    QMenu *tools = bar && tableOptions()->useMenuBar() ? bar->addMenu(tr("&Tools")) : nullptr;

    if (FeatureManager::isEnabled(AddBibliography)) {
        m_addReferenceAction = addReferenceTool(this, tr("Add &Reference"), m_extraToolBar, tools);
        connect(m_addReferenceAction.data(), &QAction::triggered, this,
                &IdeaTableEditMainWidget::handleAddReferenceClicked);
    }
    if (FeatureManager::isEnabled(SpellChecker)) {
        m_spellMenu = newSpellTool(this, m_container);
        connect(m_spellMenu.data(), &Orvan::OrvanWidgets::SpellCheckerToolButtonMenu::spellCheckerTriggered, this,
                &IdeaTableEditMainWidget::handleSpellCheck);
        placeSpellTool(m_spellMenu, m_extraToolBar, tools);
    }
    if (FeatureManager::isEnabled(TextToSpeech)) {
        m_speakAction = new Orvan::OrvanWidgets::AnimatedAction(
            "speak", tr("Spea&k the text..."), QKeySequence(tr("Ctrl+F8", "Edit|Speak")), this, "editSpeak");
        m_speakAction->setCheckable(true);
        m_extraToolBar->addAction(m_speakAction);
        // Whether speech can work is read once, here. Visibility is handled apart from this and
        // follows the speech option while the window is open.
        m_speakAction->setEnabled(Orvan::SpeechLib::SpeechControllerIF::problem().isEmpty());
        if (tools)
            tools->addAction(m_speakAction);
        AppEnv *env = AppEnv::instance();
        m_speakAction->setVisible(env->Orvan::SpeechOptionsUI::SpeechSettingsContainer::speechEnabled());
        // The action itself is the receiver, so the connection ends with it and needs no slot in
        // this class.
        if (auto *speechOptions = env->Orvan::SpeechOptionsUI::SpeechSettingsContainer::signaller())
            connect(speechOptions, &Orvan::SpeechOptionsUI::SpeechOptionsSignaller::speechEnabledChanged,
                    m_speakAction.data(), &QAction::setVisible);
        connect(m_speakAction.data(), &QAction::toggled, this, &IdeaTableEditMainWidget::handleSpeak);
    }
    if (FeatureManager::isEnabled(IdeaStatus))
        m_statusMenu = addStatusTool(this, m_idea, m_extraToolBar);
    // Two directions meet in the menu: the idea's statusChanged updates the shown entry, and a
    // click on an entry changes the idea.
    if (m_statusMenu) {
        connect(m_idea.data(), &IdeaNode::statusChanged, this, &IdeaTableEditMainWidget::handleIdeaStatusChanged);
        connect(m_statusMenu.data(), &Orvan::IdeaStatusMan::IdeaStatusToolButtonMenu::clicked, this,
                &IdeaTableEditMainWidget::handleIdeaStatusTriggered);
    }
    if (FeatureManager::isEnabled(ShowWordCount)) {
        m_wordCount = newWordCountDisplay(this);
        if (IdeaTableEditWidget *editor = ideaEditor()) {
            QLCDNumber *display = m_wordCount.data();
            // Connected before the display slot because slots run in connection order: the digits
            // must be fitted first, as a five-digit display would overflow at 100000. Passing
            // display as the context also ends the connection when it is destroyed, so the lambda
            // never uses a dead pointer.
            connect(editor, &IdeaTableEditWidget::wordCountChanged, display,
                    [display](int count) { fitWordCountDigits(display, count); });
            connect(editor, &IdeaTableEditWidget::wordCountChanged, display, qOverload<int>(&QLCDNumber::display));
            // Switched on after both connections, so that a count sent while enabling would still
            // reach the display.
            editor->setWordCountEnabled(true);
        }
        addWordCountDisplay(m_extraToolBar, m_wordCount);
    }
}

void IdeaTableEditMainWidget::createIdeaTools()
{
    // Runs first and does not depend on the fields below; it may return without creating a tool
    // bar.
    createExtraActions();
    IdeaNode *idea = m_idea.data();
    QWidget *top = topFrame();
    auto *column = new QVBoxLayout(top);
    m_titleEdit = new QLineEdit(top);
    m_titleEdit->setPlaceholderText(tr("[Idea Title]"));
    m_titleEdit->setText(idea ? idea->title() : QString());
    column->addWidget(m_titleEdit);

    auto *row = new QHBoxLayout;
    m_tableSetCombo = new QComboBox(top);
    const Document::DocumentSettings *settings = idea ? idea->documentSettings() : nullptr;
    // A style can only be found through a non-null idea, so idea->tableSet() inside this block
    // needs no check of its own. The set number is used directly as the position in tableSetNames.
    if (const Document::TableStyle *style = settings ? settings->tableStyle() : nullptr) {
        m_tableSetCombo->addItems(style->tableSetNames());
        m_tableSetCombo->setCurrentIndex(idea->tableSet());
    }
    m_captionEdit = new QLineEdit(top);
    m_captionEdit->setPlaceholderText(tr("[Caption]"));
    m_captionEdit->setText(idea ? idea->caption() : QString());
    m_referenceButton = new QToolButton(top);
    m_referenceButton->setIcon(Orvan::OrvanWidgets::databaseIcon(QStringLiteral("bibref")));
    m_referenceButton->setToolTip(tr("Click to edit the reference data for this table."));
    row->addWidget(m_tableSetCombo);
    // The stretch of 1 gives the caption the spare width of the row; the combo and the button keep
    // their natural size.
    row->addWidget(m_captionEdit, 1);
    row->addWidget(m_referenceButton);
    column->addLayout(row);
    // The title and caption are checked as they are typed, as in the other idea editors.
    Orvan::SpellCheckerLib::SpellChecker *checker = Orvan::SpellMan::spellCheckerOf(m_container.data());
    Orvan::SpellCheckerLib::SpellLineEditIF::create(m_titleEdit, checker, this);
    Orvan::SpellCheckerLib::SpellLineEditIF::create(m_captionEdit, checker, this);

    // The layout starts empty, but it must exist: handleEditBibRefClicked adds the reference
    // editor through bottom->layout() without checking it.
    auto *below = new QVBoxLayout(bottomFrame());
    below->setContentsMargins(0, 0, 0, 0);

    // editingFinished comes on Enter or when the field loses focus, so the idea gets one new title
    // and not one for each key.
    connect(m_titleEdit.data(), &QLineEdit::editingFinished, this, &IdeaTableEditMainWidget::onTitleEditingFinished);
    if (idea)
        connect(idea, qOverload<const QString &>(&IdeaNode::titleChanged), m_titleEdit.data(), &QLineEdit::setText);
    connect(m_captionEdit.data(), &QLineEdit::editingFinished, this,
            &IdeaTableEditMainWidget::onCaptionEditingFinished);
    // Connected only now that the combo shows the idea's set: opening records nothing.
    if (idea)
        connect(m_tableSetCombo.data(), qOverload<int>(&QComboBox::currentIndexChanged), idea,
                &IdeaNode::setTableSet);
    connect(m_referenceButton.data(), &QToolButton::clicked, this, &IdeaTableEditMainWidget::handleEditBibRefClicked);
}

void IdeaTableEditMainWidget::onTitleEditingFinished()
{
    // editingFinished can also come when nothing was typed, or twice when Enter is followed by
    // leaving the field. The comparison keeps those from setting the title again.
    if (m_idea && m_titleEdit && m_titleEdit->text() != m_idea->title())
        m_idea->setTitle(m_titleEdit->text());
}

void IdeaTableEditMainWidget::onCaptionEditingFinished()
{
    // Guards against the same repeats as the title: leaving an untouched caption field does not
    // call setCaption.
    if (m_idea && m_captionEdit && m_captionEdit->text() != m_idea->caption())
        m_idea->setCaption(m_captionEdit->text());
}

// The reference editor is made when first asked for: making it gives an idea without
// reference data a type, an undoable change that merely opening the window must not make.
void IdeaTableEditMainWidget::handleEditBibRefClicked()
{
    // The first click creates and shows the editor and must return here, because the toggle at the
    // end would see it as shown and hide it at once. The second click then hides it and the third
    // shows it again.
    if (!m_referenceEditor) {
        QWidget *bottom = bottomFrame();
        m_referenceEditor = new IdeaBibRefEdit(m_idea.data(), bottom, false, nullptr);
        bottom->layout()->addWidget(m_referenceEditor);
        m_referenceEditor->show();
        return;
    }
    // isHidden tells whether the editor itself was hidden, whatever the state of the windows above
    // it, so the toggle stays right even while the window is not on screen.
    m_referenceEditor->setVisible(m_referenceEditor->isHidden());
}

void IdeaTableEditMainWidget::handleTableSetChanged(const QUuid &, int set)
{
    // When the change began in the combo, the index already matches and currentIndexChanged is not
    // sent, which ends the round trip. A set changed elsewhere moves the combo, which passes the
    // same value back to the idea.
    if (m_tableSetCombo)
        m_tableSetCombo->setCurrentIndex(set);
}

void IdeaTableEditMainWidget::handleCaptionChanged(const QUuid &, const QString &caption)
{
    // When the change came from this field the text is already equal. Setting it again would move
    // the cursor to the end and clear the field's undo history.
    if (m_captionEdit && m_captionEdit->text() != caption)
        m_captionEdit->setText(caption);
}

void IdeaTableEditMainWidget::setSafe()
{
}

void IdeaTableEditMainWidget::fileClose()
{
}

void IdeaTableEditMainWidget::setReadOnly(const QUuid &, bool readOnly)
{
    // A repeated report of the same state leaves the tool bar alone.
    if (readOnly == isReadOnly())
        return;
    // The bar is also null while the constructor makes its first call, before the tools are built.
    if (m_extraToolBar) {
        if (readOnly)
            m_extraToolBar->hide();
        else if (tableOptions()->showExtraToolbar())
            m_extraToolBar->show();
    }
    TableEditMainWidget::setReadOnly(readOnly);
}

// --- print view

// The table's HTML laid out on pages of the given size, one picture per page.
QList<QPicture> IdeaTableEditMainWidget::printPages(const QRect &page, bool, QProgressDialog *)
{
    const Orvan::TableLib::Table *table = tableOf(m_idea.data());
    // No idea, or an idea without a table, prints no pages.
    if (!table)
        return {};
    QTextDocument text;
    // The pages come from the table's stored data, not from the editor widget on screen.
    text.setHtml(table->toHtml());
    return textPrintPages(text, page);
}

QObject *IdeaTableEditMainWidget::printSettings()
{
    Orvan::Document::DocumentSettings *settings = m_idea ? m_idea->documentSettings() : nullptr;
    // Null without an idea or document settings, so the caller has to cope with having no print
    // settings.
    return settings ? settings->printSettings().data() : nullptr;
}

QString IdeaTableEditMainWidget::orientationNote()
{
    // Explains the choice made in prefersLandscape, so the two should be changed together.
    return tr("Tables are printed on landscape pages, which hold more columns.");
}

QString IdeaTableEditMainWidget::printDocName()
{
    return ideaPrintDocName(m_idea);
}

void IdeaTableEditMainWidget::printMessage(int level, const QString &text)
{
    emit message(level, text);
}

bool IdeaTableEditMainWidget::prefersLandscape()
{
    return true;
}

void IdeaTableEditMainWidget::print()
{
    if (!m_idea)
        return;
    // The manager is looked up on each call. Without one nothing is printed, whereas
    // filePrintPreview falls back to the base class.
    if (auto *printing = Orvan::OrvanBase::managerInterface<Orvan::PrintMan::PrintMenuContributor>(
            m_container.data(), ManagerKind::Print))
        printing->printView(this, 0, QString(), false);
}

void IdeaTableEditMainWidget::filePrintPreview()
{
    auto *printing = m_idea ? Orvan::OrvanBase::managerInterface<Orvan::PrintMan::PrintMenuContributor>(
                                  m_container.data(), ManagerKind::Print)
                            : nullptr;
    // Reached without an idea as well as without a print manager; the base class then shows its
    // own preview.
    if (!printing) {
        TableEditMainWidget::filePrintPreview();
        return;
    }
    printing->previewView(this);
}

// --- reference view

QObject *IdeaTableEditMainWidget::currentIdea() const
{
    return m_idea.data();
}

bool IdeaTableEditMainWidget::canEditBibRef() const
{
    return m_idea != nullptr;
}

void IdeaTableEditMainWidget::editBibRef()
{
    // Shares the button's toggle, so calling this while the reference editor is shown hides it.
    handleEditBibRefClicked();
}

Orvan::TableLib::CellCoords IdeaTableEditMainWidget::currentCell() const
{
    const TableEditUI::TableEdit *editor = tableEdit();
    if (!editor)
        return Orvan::TableLib::CellCoords();
    const Orvan::TableLib::TableCursor cursor = editor->currentCursor();
    // Just a single selected cell counts as current. A selection of two by two holds four cells
    // and gives empty coordinates, although it has a top left cell; hasCurrentCell relies on this.
    if (cursor.selectedCells().size() != 1)
        return Orvan::TableLib::CellCoords();
    return cursor.topLeft();
}

bool IdeaTableEditMainWidget::hasCurrentCell() const
{
    return currentCell().isValid();
}

void IdeaTableEditMainWidget::setCurrentCell(const Orvan::TableLib::CellCoords &cell)
{
    // Replaces the selection with this one cell, which is the state in which currentCell can
    // report it.
    if (TableEditUI::TableEdit *editor = tableEdit())
        editor->setSelection(Orvan::TableLib::TableSelection(cell));
}

void IdeaTableEditMainWidget::insertCitation(QObject *)
{
}

// --- the tools' slots

void IdeaTableEditMainWidget::handleSpellCheck()
{
    // The container may have no spelling manager, in which case the command does nothing.
    auto *spelling = Orvan::OrvanBase::managerInterface<Orvan::SpellMan::SpellManagerIF>(m_container,
                                                                                        ManagerKind::Spelling);
    IdeaTableEditWidget *editor = ideaEditor();
    if (!spelling || !editor)
        return;
    // A cell being typed in is checked with what was typed.
    editor->commitCellEditor();
    spelling->startSpellCheck(editor->spellCheckJob(), this);
}

void IdeaTableEditMainWidget::handleSpellCheckDone()
{
}

void IdeaTableEditMainWidget::handleSpeak(bool)
{
}

void IdeaTableEditMainWidget::handleSpeakDone()
{
    // Unchecking releases the button when speech ends without a click, and it also sends toggled
    // to handleSpeak.
    if (m_speakAction)
        m_speakAction->setChecked(false);
}

void IdeaTableEditMainWidget::handleAddReferenceClicked()
{
    addReference();
}

void IdeaTableEditMainWidget::onIdeaNodeContentsChanged()
{
}

// The editor's colours are the text view's: its settings page opens.
void IdeaTableEditMainWidget::handleChangeBackgroundColorClicked()
{
    QObject *settings = Orvan::OrvanBase::managerOfKind(m_container.data(), ManagerKind::Settings);
    // The method is found by name at run time, so the compiler will not notice if it changes. The
    // signature has to be written without spaces, as Qt stores it, and must match the three Q_ARG
    // types below; a manager without such a method is skipped.
    if (settings && settings->metaObject()->indexOfMethod("launchSettings(int,bool,int)") >= 0)
        QMetaObject::invokeMethod(settings, "launchSettings", Q_ARG(int, 3), Q_ARG(bool, false), Q_ARG(int, -1));
}

void IdeaTableEditMainWidget::handleIdeaDoneChanged(bool)
{
}

void IdeaTableEditMainWidget::handleIdeaStatusChanged(const QUuid &, int status)
{
    // Passes a status number, not a position in the menu.
    showIdeaStatus(m_statusMenu, status);
}

void IdeaTableEditMainWidget::handleIdeaStatusTriggered(int index)
{
    // index is a position in the menu. If marker 1 has no picture, entry 1 stands for status 2, so
    // the menu is passed along to translate it.
    setIdeaStatusFromEntry(m_statusMenu, m_idea, index);
}

void IdeaTableEditMainWidget::closeEvent(QCloseEvent *event)
{
    setSafe();
    TableEditMainWidget::closeEvent(event);
}

} // namespace DocUI
} // namespace Orvan
