/*
 * Runs the window in which a single idea's text is edited, wrapping an IdeaTextEditWidget in the
 * general text window and adding a tool bar of idea tools. Undo and redo go to the history of the
 * idea's document rather than the editor's, and their actions mirror that history. The idea's
 * signals drive the caption, the read-only state and the shown status. Tools exist only for
 * enabled features, so the slots test their pointers before use. The print, reference, phrase-bank
 * and dictionary views all work on the same editor, and the idea is tested again wherever it may
 * have gone.
 */
#include "editors/ideawindow/IdeaTextEditMainWidget.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/styles/DocumentPrintSettings.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TextViewStyle.h"
#include "editors/ideatext/IdeaTextEditWidget.h"
#include "editors/ideawindow/IdeaWindowTools.h"
#include "editors/status/IdeaStatusToolButtonMenu.h"
#include "framework/app/AppEnv.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/MetaConnect.h"
#include "framework/options/SpeechOptionsSignaller.h"
#include "framework/options/PhraseBankOptionsSignaller.h"
#include "framework/settings/FeatureManager.h"
#include "framework/views/PrintMenuContributor.h"
#include "framework/views/SpellManagerIF.h"
#include "framework/views/SpellTextEditIF.h"
#include "framework/views/SpeechControllerIF.h"
#include "framework/views/SpeechTextEditIF.h"
#include "widgets/IconLookup.h"
#include "widgets/controls/AnimatedAction.h"
#include "widgets/controls/SpellCheckerToolButtonMenu.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLCDNumber>
#include <QMenu>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>

namespace Orvan {
namespace DocUI {

using Orvan::Document::IdeaNode;
using Orvan::FeatureMan::FeatureManager;
using Orvan::OrvanBase::AppEnv;
using Orvan::OrvanBase::ManagerKind;

namespace {

// The undo history of the idea's document, which holds the idea's edits.
Orvan::Document::DocumentUndoStack *undoStackOf(const Orvan::Document::IdeaNode *idea)
{
    // A missing idea and an idea without a document both give null, so callers have one pointer to
    // test. The stack is looked up on every call and not kept.
    Orvan::Document::DocumentObj *document = idea ? idea->document() : nullptr;
    return document ? document->undoStack() : nullptr;
}


bool speechOptionEnabled()
{
    // The options container is named explicitly because AppEnv combines several of them, and
    // members of one can share a name with those of another.
    return AppEnv::instance()->Orvan::SpeechOptionsUI::SpeechSettingsContainer::speechEnabled();
}

// Returning AppEnv as its phrase-bank base makes signaller() on the result the phrase bank's own.
// The speech options have a method of the same name.
Orvan::PhraseBankOptionsUI::PhraseBankOptionsContainer *phraseBankOptions()
{
    return AppEnv::instance();
}

bool phraseBankOptionEnabled()
{
    return phraseBankOptions()->phraseBankEnabled();
}

// Empty when no dictionary has been chosen; setSpellCheckEnabled turns the spelling tool off on
// that.
QString chosenDictionary()
{
    return AppEnv::instance()->dictionary();
}

// The file dialogs open in the idea's document's folder; an unsaved document has none,
// and then the last visited or the documents folder serves.
QString startFolder(const Orvan::Document::IdeaNode *idea)
{
    const Orvan::Document::DocumentObj *document = idea ? idea->document() : nullptr;
    if (document && !document->filePath().isEmpty())
        return document->filePath();
    AppEnv *env = AppEnv::instance();
    const QString lastVisited = env->lastVisitedDocumentFolder();
    return lastVisited.isEmpty() ? env->userDocumentsFolder() : lastVisited;
}

// A free function, so that the constructor can use it in its initialiser list, before the window's
// own members exist.
Orvan::Document::DocumentObj *documentOf(IdeaNode *idea)
{
    return idea ? idea->document() : nullptr;
}

} // namespace

// The editor is created as an argument of the base class, so textEdit() and ideaEditor() already
// work in the body. It is given the window's parent because the window itself is not yet
// constructed at that point. In the body the tools are created before the lock is applied, since a
// locked idea hides their tool bar.
IdeaTextEditMainWidget::IdeaTextEditMainWidget(IdeaNode *idea, Orvan::OrvanBase::Container *container,
                                               Orvan::UIUtil::ResourceContainer *resources, QWidget *parent,
                                               const QString &caption, int buttonSize)
    // The idea's editor brings the idea's own shared text, so the window is given no
    // document of its own.
    : TextEditMainWidget(nullptr, resources, nullptr, buttonSize,
                         FeatureManager::isEnabled(Orvan::FeatureMan::EditIdea), true,
                         FeatureManager::isEnabled(Orvan::FeatureMan::ExportDOC),
                         FeatureManager::isEnabled(Orvan::FeatureMan::ImportRTF),
                         FeatureManager::isEnabled(Orvan::FeatureMan::ImportDOC), startFolder(idea),
                         AppEnv::instance()->restrictFileDialog(), parent,
                         new IdeaTextEditWidget(container, documentOf(idea), idea, Orvan::SpellMan::spellCheckerOf(container),
                                                parent, resources, false))
    , PrintView(container)
    , IdeaNodeTextEditRefView(container)
    , PhraseBankView(container)
    , DictionaryView(container)
    , m_container(container)
    , m_idea(idea)
    , m_document(documentOf(idea))
{
    setCaption(caption);
    // With this option an asterisk typed at the start of a line begins a bulleted list.
    if (AppEnv::instance()->autoBulletList() && textEdit())
        textEdit()->setAutoFormatting(QTextEdit::AutoBulletList);

    const Orvan::Document::DocumentSettings *settings = idea ? idea->documentSettings() : nullptr;
    // An idea without settings gives a null style, which leaves the window's default colours and
    // font as they are.
    applyTextViewStyle(settings ? settings->textViewStyle() : nullptr);

    if (idea) {
        connect(idea, qOverload<const QString &>(&IdeaNode::titleChanged), this,
                &IdeaTextEditMainWidget::onIdeaNodeTitleChanged);
        connect(idea, qOverload<>(&IdeaNode::contentsChanged), this,
                &IdeaTextEditMainWidget::onIdeaNodeContentsChanged);
        // Locking or unlocking the idea while the window is open ends up in setReadOnly, which
        // also handles the extra tool bar. The signal reports changes, so a lock that is already
        // set is dealt with further down.
        connect(idea, &IdeaNode::isLockedChanged, this,
                qOverload<const QUuid &, bool>(&IdeaTextEditMainWidget::setReadOnly));
    }
    createIdeaTools();
    if (Orvan::Document::DocumentUndoStack *steps = undoStackOf(idea)) {
        connect(steps, &Orvan::OrvanUtil::OperationStack::canUndoChanged, this,
                &IdeaTextEditMainWidget::handleUndoAvailable);
        connect(steps, &Orvan::OrvanUtil::OperationStack::canRedoChanged, this,
                &IdeaTextEditMainWidget::handleRedoAvailable);
    }
    // The argument is ignored; both handlers ask the document's history. The actions are therefore
    // right from the start: if the document already has steps to undo, undo is enabled in spite of
    // the false passed here.
    handleUndoAvailable(false);
    handleRedoAvailable(false);
    // eventFilter needs this to see the undo and redo keys before the editor does.
    if (QTextEdit *editor = textEdit())
        editor->installEventFilter(this);
    if (IdeaTextEditWidget *editor = ideaEditor())
        connect(editor, &IdeaTextEditWidget::changeBackgroundColorClicked, this,
                &IdeaTextEditMainWidget::handleChangeBackgroundColorClicked);

    // Applies a lock that was set before the window opened. The base class's version is called
    // directly, because the two-argument one is meant for the idea's signal. A window that is
    // already read-only, for instance because editing ideas is not enabled, needs nothing more.
    if (idea && idea->isLocked() && !isReadOnly()) {
        if (m_extraToolBar)
            m_extraToolBar->hide();
        TextEditMainWidget::setReadOnly(true);
    }

    // Each view base has a watchFocus of its own, so each has to be named and called separately.
    PrintView::watchFocus(this, this, true);
    RefView::watchFocus(this, this, true);
    PhraseBankView::watchFocus(this, this, true);
    DictionaryView::watchFocus(this, this, true);
}

IdeaTextEditMainWidget::~IdeaTextEditMainWidget() = default;

// Before a shortcut runs, Qt sends the focused widget a ShortcutOverride event, and a text editor
// accepts it for undo and redo in order to handle those keys itself. Swallowing the event leaves
// it unaccepted, so the key goes on to the shortcuts and thereby to the document's history.
// Without an undo action there would be nothing to receive the key, so the event then passes
// through as usual.
bool IdeaTextEditMainWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && watched == textEdit() && undoAction()) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo))
            return true;
    }
    return TextEditMainWidget::eventFilter(watched, event);
}

// Steps back in the history of the whole document, not in one kept for this text. Without an idea
// or a document nothing happens.
void IdeaTextEditMainWidget::editUndo()
{
    if (Orvan::Document::DocumentUndoStack *steps = undoStackOf(m_idea))
        steps->undo();
}

void IdeaTextEditMainWidget::editRedo()
{
    if (Orvan::Document::DocumentUndoStack *steps = undoStackOf(m_idea))
        steps->redo();
}

// The editor's own availability is that of a history it does not keep: the document's is
// asked instead, whatever the signal says.
void IdeaTextEditMainWidget::handleUndoAvailable(bool)
{
    Orvan::Document::DocumentUndoStack *steps = undoStackOf(m_idea);
    if (QAction *undo = undoAction())
        undo->setEnabled(steps && steps->canUndo());
}

void IdeaTextEditMainWidget::handleRedoAvailable(bool)
{
    Orvan::Document::DocumentUndoStack *steps = undoStackOf(m_idea);
    if (QAction *redo = redoAction())
        redo->setEnabled(steps && steps->canRedo());
}

// Null if none of the extra features is enabled, as createIdeaTools then returns before making the
// bar. In the same way, the getters below give null for a tool whose feature is off.
QToolBar *IdeaTextEditMainWidget::extraToolBar() const
{
    return m_extraToolBar.data();
}

QAction *IdeaTextEditMainWidget::addReferenceAction() const
{
    return m_addReferenceAction.data();
}

QAction *IdeaTextEditMainWidget::phraseBankAction() const
{
    return m_phraseBankAction.data();
}

Orvan::OrvanWidgets::SpellCheckerToolButtonMenu *IdeaTextEditMainWidget::spellMenu() const
{
    return m_spellMenu.data();
}

QLCDNumber *IdeaTextEditMainWidget::wordCountDisplay() const
{
    return m_wordCount.data();
}

Orvan::IdeaStatusMan::IdeaStatusToolButtonMenu *IdeaTextEditMainWidget::statusMenu() const
{
    return m_statusMenu.data();
}

IdeaNode *IdeaTextEditMainWidget::idea() const
{
    return m_idea.data();
}

// The base class knows its editor as a general text editor. The cast gives null when there is none
// or when it is of another kind, so callers test the result.
IdeaTextEditWidget *IdeaTextEditMainWidget::ideaEditor() const
{
    return qobject_cast<IdeaTextEditWidget *>(TextEditMainWidget::textEdit());
}

QAction *IdeaTextEditMainWidget::speakAction() const
{
    return m_speakAction.data();
}

void IdeaTextEditMainWidget::applyTextViewStyle(const Orvan::Document::TextViewStyle *style)
{
    if (!style)
        return;
    setDefaultTextColor(style->textViewTextColor());
    setDefaultFont(style->textViewTextFont());
    setStyleColors(style->textViewBackgroundColor(), style->textViewSelectionBackgroundColor(),
                   style->textViewSelectionTextColor(), style->textViewFindBackgroundColor(),
                   style->textViewFindTextColor());
    // The editor is told the base font and colour separately from the window's defaults set above.
    if (IdeaTextEditWidget *editor = ideaEditor())
        editor->setBaseStyle(style->textViewTextFont(), style->textViewTextColor());
}

void IdeaTextEditMainWidget::createIdeaTools()
{
    using namespace Orvan::FeatureMan;
    // Without any of these features there is neither a tool bar nor a Tools menu, and every tool
    // pointer stays null.
    if (!anyFeature({SpellChecker, TextToSpeech, Quizdrill, AddBibliography, ShowWordCount, PhraseBank,
                     SubjectDictionaries, IdeaStatus, ProjectPlanner}))
        return;
    AppEnv *env = AppEnv::instance();
    m_extraToolBar = createToolBar(tr("Extra Actions"));
    // The bar is hidden rather than left out: the tools below are still created on it, and their
    // entries in the Tools menu remain usable.
    if (!env->showExtraToolBar())
        m_extraToolBar->hide();
    // Null when the window shows no menu bar. The blocks below test it or pass it on to the helper
    // functions, so each tool is placed on the bar and, if there is a menu, there too.
    QMenu *tools = env->TextEditOptionsUI::TextEditSettingsContainer::useMenuBar() ? createMenu(tr("&Tools")) : nullptr;
    const int iconSize = toolBarIconSize();

    if (FeatureManager::isEnabled(AddBibliography)) {
        m_addReferenceAction = addReferenceTool(this, tr("Add &Reference"), m_extraToolBar, tools);
        connect(m_addReferenceAction, &QAction::triggered, this, &IdeaTextEditMainWidget::handleAddReferenceClicked);
    }
    if (FeatureManager::isEnabled(SpellChecker)) {
        m_spellMenu = newSpellTool(this, m_container);
        connect(m_spellMenu, &Orvan::OrvanWidgets::SpellCheckerToolButtonMenu::spellCheckerTriggered, this,
                &IdeaTextEditMainWidget::handleSpellCheck);
        // The settings manager is found at run time and connected by the names of signal and slot,
        // so renaming setSpellCheckEnabled would break this without a compile error. Confirming
        // the settings dialog may have changed the dictionary, which is why the state is checked
        // again then.
        if (QObject *settingsManager = Orvan::OrvanBase::managerOfKind(m_container.data(), ManagerKind::Settings))
            Orvan::OrvanBase::connectByName(settingsManager, "dialogOkPressed()", this, "setSpellCheckEnabled()");
        // Sets the first state, since the connection above acts only once the dialog has been
        // confirmed.
        setSpellCheckEnabled();
        placeSpellTool(m_spellMenu, m_extraToolBar, tools);
    }
    if (FeatureManager::isEnabled(TextToSpeech)) {
        m_speakAction = new Orvan::OrvanWidgets::AnimatedAction(
            "speak", tr("Spea&k the text..."), QKeySequence(tr("Ctrl+F8", "Edit|Speak")), this, "editSpeak");
        m_speakAction->setCheckable(true);
        // The shortcut works only while the focus is in this window or one of its children, so
        // several open windows do not compete for the same key. For that the action must belong to
        // the window itself, hence the addAction below.
        m_speakAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(m_speakAction);
        m_extraToolBar->addAction(m_speakAction);
        const bool enabled = speechOptionEnabled();
        m_speakAction->setEnabled(enabled);
        setSpeechToolTips(enabled);
        // Connected to toggled rather than triggered, so that a change made by code arrives as
        // well: handleSpeakDone unchecks the button, and handleSpeak hears of it.
        connect(m_speakAction, &QAction::toggled, this, &IdeaTextEditMainWidget::handleSpeak);
        if (auto *speechOptions = env->Orvan::SpeechOptionsUI::SpeechSettingsContainer::signaller()) {
            // The state set above holds for the moment of opening; from here on the action and its
            // tool tip follow the option while the window is open.
            connect(speechOptions, &Orvan::SpeechOptionsUI::SpeechOptionsSignaller::speechEnabledChanged,
                    m_speakAction.data(), &QAction::setEnabled);
            connect(speechOptions, &Orvan::SpeechOptionsUI::SpeechOptionsSignaller::speechEnabledChanged, this,
                    &IdeaTextEditMainWidget::setSpeechToolTips);
        }
        if (tools)
            tools->addAction(m_speakAction);
    }
    if (FeatureManager::isEnabled(PhraseBank)) {
        m_phraseBankAction = new QAction(Orvan::OrvanWidgets::databaseIcon(QStringLiteral("phrasebank")),
                                         tr("Open &Phrasebank"), this);
        m_extraToolBar->addAction(m_phraseBankAction);
        if (tools)
            tools->addAction(m_phraseBankAction);
        // With the option off this action disappears, whereas the speech action stays visible but
        // disabled and explains itself in its tool tip.
        m_phraseBankAction->setVisible(phraseBankOptionEnabled());
        if (Orvan::PhraseBankOptionsUI::PhraseBankOptionsSignaller *signaller = phraseBankOptions()->signaller())
            connect(signaller, &Orvan::PhraseBankOptionsUI::PhraseBankOptionsSignaller::phraseBankEnabledChanged,
                    m_phraseBankAction.data(), &QAction::setVisible);
        connect(m_phraseBankAction, &QAction::triggered, this, &IdeaTextEditMainWidget::handleOpenPhrasebankClicked);
    }
    if (FeatureManager::isEnabled(IdeaStatus))
        m_statusMenu = addStatusTool(this, m_idea, m_extraToolBar);
    // The status travels both ways: a change in the idea is shown on the button, and a click on an
    // entry is written to the idea. Both connections are made only if the tool was created.
    if (m_statusMenu) {
        connect(m_idea.data(), &IdeaNode::statusChanged, this, &IdeaTextEditMainWidget::handleIdeaStatusChanged);
        connect(m_statusMenu, &Orvan::IdeaStatusMan::IdeaStatusToolButtonMenu::clicked, this,
                &IdeaTextEditMainWidget::handleIdeaStatusTriggered);
    }
    if (FeatureManager::isEnabled(ShowWordCount)) {
        m_wordCount = newWordCountDisplay(this);
        m_wordCount->setMinimumHeight(iconSize);
        if (IdeaTextEditWidget *editor = ideaEditor()) {
            QLCDNumber *display = m_wordCount.data();
            // Connected before the display's own slot because Qt calls slots in the order of their
            // connection. When the count rises from 999 to 1000, room for the fourth digit is made
            // before the number is shown. The display is the context object, so the connection
            // ends with it.
            connect(editor, &IdeaTextEditWidget::wordCountChanged, display,
                    [display](int count) { fitWordCountDigits(display, count); });
            connect(editor, &IdeaTextEditWidget::wordCountChanged, display, qOverload<int>(&QLCDNumber::display));
            // Counting is switched on after the connections are made, so that a count sent at once
            // already reaches the display.
            editor->setWordCountEnabled(true);
        }
        addWordCountDisplay(m_extraToolBar, m_wordCount);
    }
}

void IdeaTextEditMainWidget::setSafe()
{
}

// --- print view ---

QList<QPicture> IdeaTextEditMainWidget::printPages(const QRect &page, bool, QProgressDialog *)
{
    // Prints the text as it stands in the editor, without using the flag or the progress dialog.
    // The result is an empty list when the idea or the editor is gone.
    const IdeaTextEditWidget *editor = ideaEditor();
    if (!m_idea || !editor)
        return {};
    return textPrintPages(*editor->document(), page);
}

// The pages carry no numbers, so updatePageNumbers has nothing to do.
bool IdeaTextEditMainWidget::needsPageNumbers()
{
    return false;
}

void IdeaTextEditMainWidget::updatePageNumbers(const QRect &)
{
}

// Taken from the settings of the idea's document. Null when the idea is gone or has no settings.
QObject *IdeaTextEditMainWidget::printSettings()
{
    Orvan::Document::DocumentSettings *settings = m_idea ? m_idea->documentSettings() : nullptr;
    return settings ? settings->printSettings().data() : nullptr;
}

QString IdeaTextEditMainWidget::printDocName()
{
    return ideaPrintDocName(m_idea);
}

void IdeaTextEditMainWidget::printMessage(int, const QString &)
{
}

bool IdeaTextEditMainWidget::canPrintWithAllTitles()
{
    return false;
}

bool IdeaTextEditMainWidget::prefersLandscape()
{
    return false;
}

// --- reference view ---

QObject *IdeaTextEditMainWidget::currentIdea() const
{
    return m_idea.data();
}

// Passed on to the editor, which puts the citation at its own cursor. A null reference is ignored.
void IdeaTextEditMainWidget::insertCitation(QObject *reference)
{
    IdeaTextEditWidget *editor = ideaEditor();
    if (reference && editor)
        editor->insertCitation(reference);
}

int IdeaTextEditMainWidget::cursorPosition() const
{
    const IdeaTextEditWidget *editor = ideaEditor();
    // Valid positions start at 0, so -1 cannot be mistaken for the beginning of the text.
    return editor ? editor->cursorPosition() : -1;
}

void IdeaTextEditMainWidget::setCursorPosition(int position)
{
    if (IdeaTextEditWidget *editor = ideaEditor())
        editor->setCursorPosition(position);
}

// --- phrase-bank and dictionary views ---

void IdeaTextEditMainWidget::insertAtCursor(const QString &text)
{
    // Expects an editor; insertPhrase and insertText check for it first. textCursor() returns a
    // copy, so the changed cursor has to be set again for the visible one to stand behind the new
    // text. If text is selected, insertText replaces it.
    QTextEdit *edit = textEdit();
    QTextCursor cursor = edit->textCursor();
    cursor.insertText(text);
    edit->setTextCursor(cursor);
    setSafe();
}

bool IdeaTextEditMainWidget::canInsertPhrase() const
{
    return textEdit() != nullptr;
}

bool IdeaTextEditMainWidget::insertPhrase(const QString &phrase, const QString &phrasePath)
{
    if (!textEdit())
        return false;
    insertAtCursor(phrase);
    // The path is remembered on the idea after the phrase has gone in. If the idea is gone, the
    // phrase still counts as inserted and just the path is dropped.
    if (m_idea)
        m_idea->setPhrasePath(phrasePath);
    return true;
}

void IdeaTextEditMainWidget::setPhrasePath(const QString &path)
{
    if (m_idea)
        m_idea->setPhrasePath(path);
}

QString IdeaTextEditMainWidget::phrasePath() const
{
    return m_idea ? m_idea->phrasePath() : QString();
}

bool IdeaTextEditMainWidget::canUseDictionary() const
{
    const QTextEdit *edit = textEdit();
    // A read-only QTextEdit blocks what the user types, but a QTextCursor can still change its
    // text. insertText therefore relies on this check before it inserts anything.
    return edit && !edit->isReadOnly();
}

bool IdeaTextEditMainWidget::insertText(const QString &text)
{
    if (!canUseDictionary())
        return false;
    insertAtCursor(text);
    return true;
}

QString IdeaTextEditMainWidget::selectedText() const
{
    const QTextEdit *edit = textEdit();
    // Qt separates paragraphs in a selection with the character U+2029 and not with a newline, so
    // a caller that splits the result into lines must look for that.
    return edit ? edit->textCursor().selectedText() : QString();
}

// --- slots ---

void IdeaTextEditMainWidget::handleSpellCheck()
{
    auto *spelling = Orvan::OrvanBase::managerInterface<Orvan::SpellMan::SpellManagerIF>(m_container,
                                                                                        ManagerKind::Spelling);
    Orvan::SpellCheckerLib::SpellTextEditIF *job = Orvan::SpellCheckerLib::SpellTextEditIF::adapterOf(textEdit());
    // Needs both the spelling manager and an adapter for the editor; if either is missing, the
    // click has no effect.
    if (spelling && job)
        spelling->startSpellCheck(job, this);
}

void IdeaTextEditMainWidget::handleSpellCheckDone()
{
}

// Called when the tool is created and again, by name, after the settings dialog is confirmed. It
// takes no arguments because the connection by name uses exactly this signature.
void IdeaTextEditMainWidget::setSpellCheckEnabled()
{
    if (!m_spellMenu)
        return;
    if (chosenDictionary().isEmpty()) {
        m_spellMenu->setSpellCheckToolTip(
            tr("No dictionary currently selected. Please select dictionary in the spell checker options."));
        m_spellMenu->setEnabled(false);
    } else {
        m_spellMenu->setSpellCheckToolTip(tr("Spell Checker. Click to check your document."));
        m_spellMenu->setEnabled(true);
    }
}

// Follows the checked state of the speak button, whether the user or the code changed it.
// Unchecking stops the current reading; checking starts one, and each way in which that can fail
// goes through handleSpeakDone to release the button.
void IdeaTextEditMainWidget::handleSpeak(bool on)
{
    using Orvan::SpeechLib::SpeechControllerIF;
    if (!on) {
        if (m_speechController)
            m_speechController->stopSpeaking();
        return;
    }
    // One reading at a time: while a controller exists, a second one is not started.
    if (m_speechController)
        return;
    // Without a speech engine nothing speaks: the window says why, and the button does not
    // stay pressed.
    const QString problem = SpeechControllerIF::problem();
    QTextEdit *editor = ideaEditor();
    if (!problem.isEmpty() || !editor) {
        // Only a speech problem is reported to the user; a missing editor just releases the
        // button.
        if (!problem.isEmpty())
            Orvan::UIUtil::MsgBox::showWarning(this, tr("Text-to-Speech"), tr("Cannot read aloud: %1").arg(problem));
        handleSpeakDone();
        return;
    }
    // The adapter of the previous reading is still there, as handleSpeakDone removes just the
    // controller. It is replaced because the new controller gets an adapter of its own. On the
    // first reading the pointer is null and the delete does nothing.
    delete m_speechAdapter.data();
    m_speechAdapter = Orvan::SpeechLib::SpeechTextEditIF::create(editor, this);
    m_speechController = m_speechAdapter ? SpeechControllerIF::create(m_speechAdapter, this) : nullptr;
    // Reached when either the adapter or the controller could not be created.
    if (!m_speechController) {
        handleSpeakDone();
        return;
    }
    // Connected before start(), so that a reading that ends at once, for example of an empty text,
    // still releases the button.
    connect(m_speechController.data(), &SpeechControllerIF::finished, this, &IdeaTextEditMainWidget::handleSpeakDone);
    m_speechController->start();
}

void IdeaTextEditMainWidget::handleSpeakDone()
{
    // This slot may be running from the controller's own finished signal, so the controller must
    // not be destroyed here and now. deleteLater() waits until control is back in the event loop.
    if (m_speechController)
        m_speechController->deleteLater();
    // Forgotten first, so that unchecking the button stops nothing further.
    m_speechController.clear();
    // Unchecking raises toggled and so enters handleSpeak(false), which finds the pointer already
    // cleared and returns without calling stopSpeaking.
    if (m_speakAction)
        m_speakAction->setChecked(false);
}

void IdeaTextEditMainWidget::setSpeechToolTips(bool enabled)
{
    if (!m_speakAction)
        return;
    // Also connected to the option's signal, so the text changes together with the enabled state
    // of the action.
    m_speakAction->setToolTip(enabled ? tr("Click to launch text-to-speech for the currently selected items.")
                                      : tr("Text-to-speech disabled. Can be enabled in the text-to-speech options."));
}

void IdeaTextEditMainWidget::handleAddReferenceClicked()
{
    addReference();
}

void IdeaTextEditMainWidget::onIdeaNodeTitleChanged(const QString &title)
{
    setCaption(title);
}

void IdeaTextEditMainWidget::onIdeaNodeContentsChanged()
{
}

void IdeaTextEditMainWidget::handleOpenPhrasebankClicked()
{
    QObject *phraseBank = Orvan::OrvanBase::managerOfKind(m_container.data(), ManagerKind::PhraseBank);
    // The manager is known here only as a QObject, so its method is called by name. Checking the
    // index first avoids a failed call on a manager without that method; an index of 0 is valid,
    // hence the comparison with >= 0.
    if (phraseBank && phraseBank->metaObject()->indexOfMethod("showHidePhraseBankViewer()") >= 0)
        QMetaObject::invokeMethod(phraseBank, "showHidePhraseBankViewer");
}

void IdeaTextEditMainWidget::handleOpenDictionaryClicked()
{
}

void IdeaTextEditMainWidget::handleChangeBackgroundColorClicked()
{
    // The editor's colours are the text view's: its settings page opens.
    QObject *settings = Orvan::OrvanBase::managerOfKind(m_container.data(), ManagerKind::Settings);
    // The signature must be written in Qt's normalised form, without spaces, or indexOfMethod does
    // not find it. The argument types in the call below have to match it.
    if (settings && settings->metaObject()->indexOfMethod("launchSettings(int,bool,int)") >= 0)
        QMetaObject::invokeMethod(settings, "launchSettings", Q_ARG(int, 3), Q_ARG(bool, false), Q_ARG(int, 3));
}

void IdeaTextEditMainWidget::handleIdeaDoneChanged(bool)
{
}

void IdeaTextEditMainWidget::fileClose()
{
    TextEditMainWidget::fileClose();
}

void IdeaTextEditMainWidget::filePrint()
{
    // printPages would return no pages without an idea, so the print manager is not troubled at
    // all.
    if (!m_idea)
        return;
    if (auto *printing = Orvan::OrvanBase::managerInterface<Orvan::PrintMan::PrintMenuContributor>(
            m_container.data(), ManagerKind::Print))
        printing->printView(this, 0, QString(), false);
}

// Receiver of the idea's lock signal; the id is not needed, as the window follows a single idea.
void IdeaTextEditMainWidget::setReadOnly(const QUuid &, bool readOnly)
{
    // If the state is already the wanted one, the tool bar is left alone too, so a repeated signal
    // does not change what is visible.
    if (isReadOnly() == readOnly)
        return;
    if (m_extraToolBar) {
        // Locking hides the bar in any case, but unlocking brings it back only if the option asks
        // for it. With the option off, a lock followed by an unlock leaves the bar hidden, as it
        // was before.
        if (readOnly)
            m_extraToolBar->hide();
        else if (AppEnv::instance()->showExtraToolBar())
            m_extraToolBar->show();
    }
    TextEditMainWidget::setReadOnly(readOnly);
}

// Changes the display only. The idea already has the new status when this runs, whether it was set
// from this window or elsewhere.
void IdeaTextEditMainWidget::handleIdeaStatusChanged(const QUuid &, int status)
{
    showIdeaStatus(m_statusMenu, status);
}

// The index is that of the chosen menu entry, not the status itself; the helper finds the status
// through the menu and sets it on the idea.
void IdeaTextEditMainWidget::handleIdeaStatusTriggered(int index)
{
    setIdeaStatusFromEntry(m_statusMenu, m_idea, index);
}

void IdeaTextEditMainWidget::closeEvent(QCloseEvent *event)
{
    setSafe();
    TextEditMainWidget::closeEvent(event);
}

} // namespace DocUI
} // namespace Orvan
