/*
 * Drives the floating editor window of a text idea with typed keys, mouse clicks and direct calls,
 * then checks the idea, the window and the document's undo stack. For every test row init() builds
 * a map document, one idea reading "Once upon a time" and a shown document window; the test then
 * opens the floating window over them with open(). Changes are followed both ways: typed text has
 * to reach the idea, while a new lock, title or status on the idea has to show in the open window.
 * Options live in the shared AppEnv, so a test that depends on one sets it before opening the
 * window.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentUndoStack.h"
#include "editors/ideatext/IdeaTextEditWidget.h"
#include "editors/ideawindow/IdeaTextEditMainWidget.h"
#include "editors/ideawindow/IdeaTextEditSubWindowWidget.h"
#include "editors/project/IdeaProjectItemEditWidget.h"
#include "editors/status/IdeaStatusToolButtonMenu.h"
#include "editors/windows/DocUIFactory.h"
#include "framework/app/AppEnv.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/editors/EditorTestHelpers.h"
#include "tests/support/TestRegistry.h"
#include "widgets/controls/SpellCheckerToolButtonMenu.h"
#include "widgets/windows/SDIMainWindow.h"

#include <QAction>
#include <QImage>
#include <QLCDNumber>
#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QPointer>
#include <QComboBox>
#include <QDir>
#include <QCoreApplication>
#include <QDateTime>
#include <QTest>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::DocUI::IdeaTextEditMainWidget;
using Orvan::DocUI::IdeaTextEditSubWindowWidget;
using Orvan::OrvanBase::AppEnv;
using Orvan::UIUtil::Vec2D;

namespace {

// An idea keeps its text as HTML. Reading it through a QTextDocument drops the markup, so "<p>Once
// upon a time</p>" and the longer HTML an editor writes both compare as "Once upon a time".
QString plainTextOf(const IdeaNode *idea)
{
    QTextDocument document;
    document.setHtml(idea->text());
    return document.toPlainText();
}

// Whether playing the picture on a white page leaves any mark.
bool drawsSomething(const QPicture &picture, const QSize &size)
{
    // Format_RGB32 keeps each pixel as one 32-bit value with full alpha, which is what lets the
    // scan lines be read as QRgb and compared with qRgb(255, 255, 255).
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPicture(0, 0, picture);
    // Painting has to be finished before the pixels are read below.
    painter.end();
    // Stops at the first pixel that is not white. An empty picture, or one drawn in white alone,
    // counts as drawing nothing.
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] != qRgb(255, 255, 255))
                return true;
    }
    return false;
}

} // namespace

// The floating window of a text idea.
class tst_IdeaTextWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typingEditsTheIdea();
    void lockedIdeaOpensReadOnly_data();
    void lockedIdeaOpensReadOnly();
    void renamingTheIdeaRenamesTheWindow();
    void phraseGoesInAtTheCursorAndRecordsItsPath();
    void dictionaryRefusesAReadOnlyEditor();
    void toolsWithoutTheirServiceSaySo();
    void projectToggleShowsTheForm();
    void undoBarShowsWhenItsOptionIsOn_data();
    void undoBarShowsWhenItsOptionIsOn();
    void reopenedWindowRestoresTheCursor_data();
    void reopenedWindowRestoresTheCursor();
    void statusButtonFollowsAndSetsTheStatus();
    void referenceGoesInAsACitation();
    void printViewNamesTheDocument();
    void printsTheTextOnPages();
    void closingRemembersTheCursor();
    void wordCountReadsAsACount_data();
    void wordCountReadsAsACount();

private:
    // A floating window of the idea inside a shown document window.
    IdeaTextEditSubWindowWidget *open();

    // Gives the document and the ideas; it has to outlive the windows that show them.
    std::unique_ptr<IdeaMapFixture> m_map;
    std::unique_ptr<Orvan::OrvanWidgets::SDIMainWindow> m_docWindow;
    // Borrowed from m_map and set anew by each init(). printsTheTextOnPages() deletes it, so
    // nothing may use it after that point.
    IdeaNode *m_idea = nullptr;
};

void tst_IdeaTextWindow::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    m_idea = m_map->idea(QStringLiteral("Chapter one"), Vec2D(0, 0));
    m_idea->setText(QStringLiteral("<p>Once upon a time</p>"));
    // Setting up the idea may itself leave undo steps. With the stack cleared here, canUndo() in a
    // test speaks only of what that test did.
    m_map->doc()->clearUndoStack();
    m_docWindow = std::make_unique<Orvan::OrvanWidgets::SDIMainWindow>(nullptr, Qt::Window, true, false);
    m_docWindow->resize(600, 400);
    m_docWindow->show();
}

// The order matters: the document window goes first, then the deletions still pending are carried
// out, and only then the map. An editor that outlived the map would be left holding an idea and a
// document that are gone.
void tst_IdeaTextWindow::cleanup()
{
    m_docWindow.reset();
    TestSupport::flushDeletions();
    m_map.reset();
}

// The window is sized and shown before it is returned, so callers can click and type at once.
// Callers do not delete it: closing it destroys it, as closingRemembersTheCursor() waits to see.
IdeaTextEditSubWindowWidget *tst_IdeaTextWindow::open()
{
    auto *window = new IdeaTextEditSubWindowWidget(m_docWindow.get(), m_idea, nullptr, m_map->doc(), m_idea->title());
    window->resize(500, 350);
    window->showUI();
    return window;
}

// Types at the end of the text and closes the window straight away, so closing must not lose what
// was just typed.
void tst_IdeaTextWindow::typingEditsTheIdea()
{
    IdeaTextEditSubWindowWidget *window = open();
    QTextEdit *edit = window->textWindow()->textEdit();
    EditorTest::showFocused(edit);
    // Without this the keys would go in wherever the cursor happens to stand, and the expected
    // "Once upon a time there" would not come out.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral(" there"));
    window->close();
    // Polled rather than compared once, because the text may reach the idea only after the event
    // loop has run.
    QTRY_COMPARE(plainTextOf(m_idea), QStringLiteral("Once upon a time there"));
    QVERIFY(m_map->doc()->undoStack()->canUndo());
}

// The option does not matter while the idea is locked; it decides whether the extra tool bar comes
// back once the lock is taken off.
void tst_IdeaTextWindow::lockedIdeaOpensReadOnly_data()
{
    QTest::addColumn<bool>("showExtraOption");
    QTest::newRow("extra tools on") << true;
    QTest::newRow("extra tools off") << false;
}

// Opens the window on an idea that is already locked, then unlocks and locks it again with the
// window still open. The checks after each change do not wait, so the window has to follow the
// lock within the setIsLocked() call.
void tst_IdeaTextWindow::lockedIdeaOpensReadOnly()
{
    QFETCH(bool, showExtraOption);
    AppEnv::instance()->setShowExtraToolBar(showExtraOption);
    m_idea->setIsLocked(true);
    IdeaTextEditSubWindowWidget *window = open();
    IdeaTextEditMainWidget *textWindow = window->textWindow();
    QVERIFY(textWindow->isReadOnly());
    QVERIFY(textWindow->textEdit()->isReadOnly());
    // The bar exists even for a locked idea and is merely hidden, so unlocking can show it without
    // opening the window again.
    QVERIFY(textWindow->extraToolBar());
    QVERIFY(!textWindow->extraToolBar()->isVisible());

    // Keys reach a read-only editor without changing the idea.
    EditorTest::showFocused(textWindow->textEdit());
    QTest::keyClicks(textWindow->textEdit(), QStringLiteral("xyz"));
    QCOMPARE(plainTextOf(m_idea), QStringLiteral("Once upon a time"));

    m_idea->setIsLocked(false);
    QVERIFY(!textWindow->isReadOnly());
    // Unlocking hands the decision back to the option: with it on the bar appears, with it off the
    // bar stays hidden although the text can now be edited.
    QCOMPARE(textWindow->extraToolBar()->isVisible(), showExtraOption);
    m_idea->setIsLocked(true);
    QVERIFY(textWindow->isReadOnly());
    QVERIFY(!textWindow->extraToolBar()->isVisible());
}

void tst_IdeaTextWindow::renamingTheIdeaRenamesTheWindow()
{
    IdeaTextEditSubWindowWidget *window = open();
    QCOMPARE(window->windowTitle(), QStringLiteral("Chapter one"));
    // The title is compared right after this call with no turn of the event loop, so the window
    // must take over the new name at once.
    m_idea->setTitle(QStringLiteral("Chapter two"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Chapter two"));
}

void tst_IdeaTextWindow::phraseGoesInAtTheCursorAndRecordsItsPath()
{
    IdeaTextEditSubWindowWidget *window = open();
    IdeaTextEditMainWidget *textWindow = window->textWindow();
    QTextEdit *edit = textWindow->textEdit();
    EditorTest::showFocused(edit);
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(4);
    // textCursor() gives a copy, so the moved cursor takes effect only when it is set back on the
    // editor.
    edit->setTextCursor(cursor);

    QVERIFY(textWindow->canInsertPhrase());
    QVERIFY(textWindow->insertPhrase(QStringLiteral(" more"), QStringLiteral("Essays/Openings")));
    QCOMPARE(edit->toPlainText(), QStringLiteral("Once more upon a time"));
    // The cursor stood at 4, just after "Once", and " more" is 5 characters long, so it ends
    // behind the phrase at 4 + 5 = 9.
    QCOMPARE(edit->textCursor().position(), 9);
    QCOMPARE(m_idea->phrasePath(), QStringLiteral("Essays/Openings"));
    QCOMPARE(textWindow->phrasePath(), QStringLiteral("Essays/Openings"));
    // The path must be the newest step on the stack. That is why the single undo below is enough
    // to empty it again.
    QCOMPARE(m_map->doc()->undoStack()->undoText(), QStringLiteral("change phrase path"));
    m_map->doc()->undoStack()->undo();
    QVERIFY(m_idea->phrasePath().isEmpty());
}

void tst_IdeaTextWindow::dictionaryRefusesAReadOnlyEditor()
{
    IdeaTextEditSubWindowWidget *window = open();
    IdeaTextEditMainWidget *textWindow = window->textWindow();
    QTextCursor cursor = textWindow->textEdit()->textCursor();
    cursor.setPosition(0);
    // The first call puts both anchor and position at 0; keeping the anchor while moving to 4
    // selects the characters 0 to 3, "Once".
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    textWindow->textEdit()->setTextCursor(cursor);
    QCOMPARE(textWindow->selectedText(), QStringLiteral("Once"));
    QVERIFY(textWindow->canUseDictionary());

    // The selection is left standing while the idea is locked, so the lock alone accounts for the
    // dictionary being refused now.
    m_idea->setIsLocked(true);
    QVERIFY(!textWindow->canUseDictionary());
    QVERIFY(!textWindow->insertText(QStringLiteral("Twice")));
    // Phrases still go in: the phrase bank is a reading aid, not an edit of the text.
    QVERIFY(textWindow->canInsertPhrase());
}

// Goes through speech, spelling and the phrase bank in turn, changing each one's setting while the
// window stays open and checking that its command follows.
void tst_IdeaTextWindow::toolsWithoutTheirServiceSaySo()
{
    IdeaTextEditSubWindowWidget *window = open();
    IdeaTextEditMainWidget *textWindow = window->textWindow();

    QAction *speak = textWindow->speakAction();
    QVERIFY(speak);
    QVERIFY(!speak->isEnabled());
    QCOMPARE(speak->toolTip(),
             QStringLiteral("Text-to-speech disabled. Can be enabled in the text-to-speech options."));
    // Switches the tip by hand, there and back, so both wordings are checked without any speech
    // service.
    textWindow->setSpeechToolTips(true);
    QCOMPARE(speak->toolTip(), QStringLiteral("Click to launch text-to-speech for the currently selected items."));
    textWindow->setSpeechToolTips(false);
    QCOMPARE(speak->toolTip(),
             QStringLiteral("Text-to-speech disabled. Can be enabled in the text-to-speech options."));

    // Without a speech engine a press starts nothing and the button does not stay down.
    speak->setEnabled(true);
    // trigger() does nothing on a disabled action, which is why the action is enabled first.
    // Otherwise the check below would pass without the press having been handled.
    speak->trigger();
    QVERIFY(!speak->isChecked());

    // Without a chosen dictionary the spell button says so and stays off; choosing one (OK in
    // the options) enables it.
    Orvan::OrvanWidgets::SpellCheckerToolButtonMenu *spelling = textWindow->spellMenu();
    QVERIFY(spelling);
    AppEnv::instance()->setDictionary(QString());
    // Calls the slot by name through the meta-object system. invokeMethod() returns false when no
    // such method is found, so renaming the slot fails here at run time and not when compiling.
    QVERIFY(QMetaObject::invokeMethod(textWindow, "setSpellCheckEnabled"));
    QVERIFY(!spelling->isEnabled());
    QCOMPARE(spelling->checkEntry()->toolTip(),
             QStringLiteral("No dictionary currently selected. Please select dictionary in the spell checker options."));
    AppEnv::instance()->setDictionary(QStringLiteral("en_US"));
    QVERIFY(QMetaObject::invokeMethod(textWindow, "setSpellCheckEnabled"));
    QVERIFY(spelling->isEnabled());
    QCOMPARE(spelling->checkEntry()->toolTip(), QStringLiteral("Spell Checker. Click to check your document."));

    // The phrase-bank command follows the lookup option as it changes.
    QVERIFY(textWindow->phraseBankAction());
    QVERIFY(textWindow->phraseBankAction()->isVisible());
    AppEnv::instance()->setPhraseBankEnabled(false);
    QVERIFY(!textWindow->phraseBankAction()->isVisible());
    // Checks the way back as well, and leaves the shared option on as it was when the window
    // opened.
    AppEnv::instance()->setPhraseBankEnabled(true);
    QVERIFY(textWindow->phraseBankAction()->isVisible());
}

// The form is made together with the window but starts hidden; the same button shows it on the
// first click and hides it on the second.
void tst_IdeaTextWindow::projectToggleShowsTheForm()
{
    AppEnv::instance()->setShowExtraToolBar(true);
    IdeaTextEditSubWindowWidget *window = open();
    QAction *toggle = window->projectToggle();
    QVERIFY(toggle);
    QVERIFY(window->projectForm());
    QVERIFY(!window->projectForm()->isVisible());

    // Wide enough that the tool bar keeps every button on show.
    window->resize(1100, 400);
    QToolBar *tools = window->textWindow()->extraToolBar();
    QVERIFY(tools->actions().contains(toggle));
    auto *button = qobject_cast<QToolButton *>(tools->widgetForAction(toggle));
    QVERIFY(button);
    // The new width takes effect only when the layout has run, so the button may need a few turns
    // of the event loop to appear.
    QTRY_VERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(window->projectForm()->isVisible());
    // A plain idea is no part of a plan: no dates to show.
    auto *type = window->projectForm()->findChild<QComboBox *>(QStringLiteral("typeCB"));
    QVERIFY(type);
    QCOMPARE(type->currentText(), QStringLiteral("Not a project item"));
    // The form is on show by now, so this being invisible means it was hidden itself and not
    // through its parent.
    QVERIFY(!window->projectForm()->findChild<QWidget *>(QStringLiteral("stackedWidget"))->isVisible());
    // Made a task, it shows its dates (looked at in the picture beside the test).
    m_idea->setProjectItemType(3);
    m_idea->setProjectItemStart(QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
    m_idea->setProjectItemDuration(3 * 86400);
    // Only the saving is checked; the picture's content is compared with nothing and is there to
    // be looked at.
    QVERIFY(window->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("project-task.png"))));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!window->projectForm()->isVisible());
}

void tst_IdeaTextWindow::undoBarShowsWhenItsOptionIsOn_data()
{
    QTest::addColumn<bool>("option");
    QTest::newRow("option ticked") << true;
    QTest::newRow("option off") << false;
}

// The Undo/Redo bar follows its option; its buttons take back and bring again the idea's
// edits, which are steps of the document.
void tst_IdeaTextWindow::undoBarShowsWhenItsOptionIsOn()
{
    QFETCH(bool, option);
    AppEnv::instance()->setShowUndoToolBar(option);
    IdeaTextEditSubWindowWidget *window = open();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QToolBar *bar = nullptr;
    // The window has more than one tool bar, so this one is picked out by its title.
    for (QToolBar *candidate : window->findChildren<QToolBar *>()) {
        if (candidate->windowTitle() == QStringLiteral("Undo/Redo Actions"))
            bar = candidate;
    }
    QVERIFY(bar);
    QCOMPARE(bar->isVisible(), option);
    // With the option off the bar exists but is hidden, so there are no buttons to click.
    if (!option)
        return;
    QAction *undo = nullptr;
    QAction *redo = nullptr;
    // The texts are matched with their mnemonic ampersands, exactly as the actions carry them.
    for (QAction *action : bar->actions()) {
        if (action->text() == QStringLiteral("&Undo"))
            undo = action;
        else if (action->text() == QStringLiteral("&Redo"))
            redo = action;
    }
    QVERIFY(undo && redo);
    // init() cleared the stack, so there is nothing to take back or bring again before the first
    // key.
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    QVERIFY(window->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("idea-text-undo-bar.png"))));
    QTextEdit *edit = window->textWindow()->textEdit();
    EditorTest::showFocused(edit);
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral(" there"));
    // Typed text becomes a document step with some delay; clicking before the button is enabled
    // would do nothing.
    QTRY_VERIFY(undo->isEnabled());
    QTest::mouseClick(bar->widgetForAction(undo), Qt::LeftButton);
    // One click takes back all six characters of " there", so the key presses have to be gathered
    // into one step.
    QTRY_COMPARE(plainTextOf(m_idea), QStringLiteral("Once upon a time"));
    QVERIFY(redo->isEnabled());
    QTest::mouseClick(bar->widgetForAction(redo), Qt::LeftButton);
    QTRY_COMPARE(plainTextOf(m_idea), QStringLiteral("Once upon a time there"));
    // And from the keyboard, as the tip says.
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(plainTextOf(m_idea), QStringLiteral("Once upon a time"));
    QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
    QTRY_COMPARE(plainTextOf(m_idea), QStringLiteral("Once upon a time there"));
}

void tst_IdeaTextWindow::reopenedWindowRestoresTheCursor_data()
{
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<int>("expected");
    // The state is a plain cursor position. Only a real number is taken: the text "7" could be
    // converted to 7, yet it counts as no position and gives 0, just like an empty state.
    QTest::newRow("stored position") << QVariant(7) << 7;
    QTest::newRow("not a number") << QVariant(QStringLiteral("7")) << 0;
    QTest::newRow("nothing") << QVariant() << 0;
}

void tst_IdeaTextWindow::reopenedWindowRestoresTheCursor()
{
    QFETCH(QVariant, state);
    QFETCH(int, expected);
    IdeaTextEditSubWindowWidget *window = open();
    // Starting from 0 makes the rows tell apart: a 7 can come only from the state, and a 0 means
    // that the state was not used.
    window->textWindow()->setCursorPosition(0);
    window->restoreState(state);
    QCOMPARE(window->textWindow()->cursorPosition(), expected);
}

void tst_IdeaTextWindow::statusButtonFollowsAndSetsTheStatus()
{
    m_idea->setStatus(2);
    // Setting the status above may be a step of its own; it is cleared so that undo later takes
    // back the picked marker and nothing older.
    m_map->doc()->clearUndoStack();
    IdeaTextEditSubWindowWidget *window = open();
    Orvan::IdeaStatusMan::IdeaStatusToolButtonMenu *status = window->textWindow()->statusMenu();
    QVERIFY(status);
    QVERIFY(status->entries().size() > 4);
    QCOMPARE(status->defaultAction()->text(), QStringLiteral("done"));

    // Picking a marker from the drop-down list sets the idea's status.
    QAction *loveIt = status->entries().at(status->entryOfStatus(3));
    QCOMPARE(loveIt->text(), QStringLiteral("love it"));
    loveIt->trigger();
    QCOMPARE(m_idea->status(), 3);
    QVERIFY(m_map->doc()->undoStack()->canUndo());
    m_map->doc()->undoStack()->undo();
    QCOMPARE(m_idea->status(), 2);
    // The button follows the undo too: from "done" (2) to "love it" (3) and back to "done".
    QCOMPARE(status->defaultAction()->text(), QStringLiteral("done"));
}

// The citation is a link to the reference idea: the target is "#" with the idea's id, and the
// visible text is its title in brackets.
void tst_IdeaTextWindow::referenceGoesInAsACitation()
{
    IdeaNode *reference = m_map->idea(QStringLiteral("Darwin 1859"), Vec2D(200, 0),
                                      Orvan::Document::IdeaNodeTypes::BibRef);
    IdeaTextEditSubWindowWidget *window = open();
    IdeaTextEditMainWidget *textWindow = window->textWindow();
    QCOMPARE(textWindow->currentIdea(), m_idea);
    textWindow->setCursorPosition(4);
    QCOMPARE(textWindow->cursorPosition(), 4);
    textWindow->insertCitation(reference);
    const QString html = textWindow->textEdit()->toHtml();
    QVERIFY(html.contains(QStringLiteral("#") + reference->id().toString()));
    QVERIFY(textWindow->textEdit()->toPlainText().contains(QStringLiteral("[Darwin 1859]")));

    // Once the editor is gone the views answer for nothing.
    textWindow->fileClose();
    // -1 means there is no editor, which 0, a valid position at the start of the text, could not
    // say.
    QCOMPARE(textWindow->cursorPosition(), -1);
    QVERIFY(!textWindow->canInsertPhrase());
    QVERIFY(!textWindow->insertPhrase(QStringLiteral("more"), QStringLiteral("Essays")));
    // A refused phrase must leave no trace: its path "Essays" may not be recorded on the idea
    // either.
    QVERIFY(m_idea->phrasePath().isEmpty());
    QVERIFY(window->saveState().isNull());
}

void tst_IdeaTextWindow::printViewNamesTheDocument()
{
    IdeaTextEditSubWindowWidget *window = open();
    IdeaTextEditMainWidget *textWindow = window->textWindow();
    // The name for printing is the document's caption, although the window itself bears the idea's
    // title.
    QCOMPARE(textWindow->printDocName(), m_map->doc()->caption());
    QVERIFY(textWindow->printSettings());
    QVERIFY(!textWindow->prefersLandscape());
}

void tst_IdeaTextWindow::printsTheTextOnPages()
{
    QString body;
    // 80 paragraphs on a page 400 high would leave 5 units for each, too little for a line of
    // text, so the text has to break over several pages.
    for (int i = 0; i < 80; ++i)
        body += QStringLiteral("<p>Paragraph %1 of the chapter</p>").arg(i);
    m_idea->setText(body);
    IdeaTextEditMainWidget *textWindow = open()->textWindow();
    const QSizeF editorPage = textWindow->textEdit()->document()->pageSize();

    // A long text runs over several pages, each drawn; a tall page takes it all.
    const QRect page(0, 0, 600, 400);
    const QList<QPicture> pages = textWindow->printPages(page, false, nullptr);
    QVERIFY(pages.size() > 1);
    for (const QPicture &picture : pages)
        QVERIFY(drawsSomething(picture, page.size()));
    // Here each paragraph has 100000 / 80 = 1250 units, so everything fits on one page.
    QCOMPARE(textWindow->printPages(QRect(0, 0, 600, 100000), false, nullptr).size(), 1);
    // The open editor keeps its own layout.
    QCOMPARE(textWindow->textEdit()->document()->pageSize(), editorPage);
    // An empty rectangle leaves no room to lay out a page, and the answer is an empty list.
    QVERIFY(textWindow->printPages(QRect(), false, nullptr).isEmpty());

    // The window is still open when its idea goes away; printing must notice this and give no
    // pages. m_idea dangles from here on.
    delete m_idea;
    QVERIFY(textWindow->printPages(page, false, nullptr).isEmpty());
}

void tst_IdeaTextWindow::closingRemembersTheCursor()
{
    IdeaTextEditSubWindowWidget *window = open();
    window->textWindow()->setCursorPosition(5);
    QPointer<IdeaTextEditSubWindowWidget> guard(window);
    window->close();
    // The pointer turns null when the window is really destroyed, so the second window is built
    // only after the first has finished closing.
    QTRY_VERIFY(!guard);

    // Built by hand and not with open(), because the stored state has to be restored between
    // construction and showUI().
    auto *again = new IdeaTextEditSubWindowWidget(m_docWindow.get(), m_idea, nullptr, m_map->doc(), m_idea->title());
    QVERIFY(Orvan::DocUI::DocUIFactory::instance()->restoreSubWindowGeometry(again));
    again->showUI();
    QCOMPARE(again->textWindow()->cursorPosition(), 5);
}

void tst_IdeaTextWindow::wordCountReadsAsACount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("count");
    // The rows cover a one-digit count, a two-digit count, and an emptied text, which has to show
    // 0 and not a blank.
    QTest::newRow("one word") << QStringLiteral("Harvest") << 1;
    QTest::newRow("twelve words") << QStringLiteral("we picked the apples and the pears before the first frost came") << 12;
    QTest::newRow("emptied") << QString() << 0;
}

// The count stands after its caption, whole and unframed: a lone figure in a framed box read
// as an empty field with a text cursor in it.
void tst_IdeaTextWindow::wordCountReadsAsACount()
{
    QFETCH(QString, typed);
    QFETCH(int, count);
    AppEnv::instance()->setShowExtraToolbar(true);
    IdeaTextEditSubWindowWidget *window = open();
    // Wide enough that the tool bar keeps every tool on show.
    window->resize(1100, 400);
    IdeaTextEditMainWidget *text = window->textWindow();
    QLCDNumber *display = text->wordCountDisplay();
    QVERIFY(display);
    QTextEdit *edit = text->textEdit();
    EditorTest::showFocused(edit);
    edit->selectAll();
    // Clears the idea's starting text first, so only the typed words are counted. In the "emptied"
    // row nothing is typed after this.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, typed);
    QTRY_COMPARE(display->intValue(), count);
    // The display is just as wide as its number: 12 takes two digits, 0 takes one.
    QCOMPARE(display->digitCount(), QString::number(count).size());
    QCOMPARE(display->frameShape(), QFrame::NoFrame);

    auto *bar = qobject_cast<QToolBar *>(display->parentWidget());
    QVERIFY(bar);
    QLabel *caption = nullptr;
    for (QLabel *label : bar->findChildren<QLabel *>()) {
        // The caption is recognised by being the display's buddy, so the link between the two is
        // checked along with the text.
        if (label->buddy() == display)
            caption = label;
    }
    QVERIFY(caption);
    QCOMPARE(caption->text(), QStringLiteral("Word Count:"));
    // isVisibleTo() asks whether both would show whenever the editor does, whatever the state of
    // the windows around it.
    QVERIFY(caption->isVisibleTo(text) && display->isVisibleTo(text));
    const QRect named = caption->geometry();
    // The place is polled because the layout moves the display only after the resize and the
    // change of digits have been handled.
    QTRY_VERIFY(display->geometry().left() > named.right());
    QVERIFY(display->geometry().left() - named.right() < 16);
    // The two overlap in height, so they stand on one line. A caption from 4 to 20 and a display
    // from 2 to 22 pass, since 4 < 22 and 2 < 20.
    QVERIFY(named.top() < display->geometry().bottom() && display->geometry().top() < named.bottom());
}

TW_TEST_MAIN(tst_IdeaTextWindow)
#include "tst_ideatextwindow.moc"
