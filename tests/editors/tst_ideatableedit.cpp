// The editors of a table idea: the floating window's title, caption, table set and
// reference controls, typing into the idea's table with undo through the document, the
// idea's lock, and the compact editor embedded in the text view.
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentUndoStack.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TableStyle.h"
#include "editors/bibref/IdeaBibRefEdit.h"
#include "editors/status/IdeaStatusToolButtonMenu.h"
#include "editors/table/IdeaTableEditMainWidget.h"
#include "editors/table/IdeaTableEditSubWindowWidget.h"
#include "editors/table/IdeaTableEditWidget.h"
#include "editors/windows/DocUIFactory.h"
#include "document/styles/DocumentPrintSettings.h"
#include "framework/app/AppEnv.h"
#include "framework/print/PrintSettings.h"
#include "framework/views/SpellLineEditIF.h"
#include "persistence/print/PrintManagerSingleton.h"
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/ui/TableView.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/TestRegistry.h"
#include "widgets/windows/SDIMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLCDNumber>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::DocUI::IdeaTableEditMainWidget;
using Orvan::DocUI::IdeaTableEditSubWindowWidget;
using Orvan::DocUI::IdeaTableEditWidget;
using Orvan::TableEditUI::TableView;
using Orvan::TableLib::Table;
using Orvan::UIUtil::Vec2D;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

// Reads the display role, the text a view would show. A cell without data yields an empty string,
// since an invalid QVariant converts to one.
QString shownText(Table *table, int row, int column)
{
    return table->data(table->index(row, column), Qt::DisplayRole).toString();
}

// visualRect() answers in viewport coordinates, so the click goes to the viewport and not to the
// view around it. The cell has to lie in the visible part of the table.
void clickCell(TableView *view, int row, int column)
{
    const QRect cell = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// The focus widget is looked up again for each key: the first key goes to the view and opens the
// cell's editor, which then takes the focus and receives the rest. Return commits the text, and
// the wait makes sure the editor has closed before the caller reads the table. Characters go
// through toLatin1(), so the text has to stay within Latin-1.
void typeIntoCell(TableView *view, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view, c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!view->isEditing());
}

// Selecting everything first makes the typed text replace the old one instead of adding to it.
// Return commits even when the new text equals the old, which the title and caption test uses to
// check that nothing is recorded.
void replaceText(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

// The tests share one table idea, rebuilt for each run, and open the editor themselves. That lets
// a test set a lock, a caption or the tool bar preference first and see how the window starts up
// with it.
class tst_IdeaTableEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typingGoesIntoTheIdeasTableAndUndoes();
    void titleAndCaptionGoToTheIdea_data();
    void titleAndCaptionGoToTheIdea();
    void tableSetFollowsBothWays();
    void lockedIdeaOpensReadOnly();
    void referenceButtonTogglesTheReferenceEditor();
    void creatorOpensAtTheTableSize();
    void embeddedEditorIsCompactAndEdits();
    void extraToolBarFollowsTheLock_data();
    void extraToolBarFollowsTheLock();
    void wordCountHasRoomForItsDigits_data();
    void wordCountHasRoomForItsDigits();
    void statusButtonSaysWhatItSets();
    void printsTheTableOnLandscapePages();
    void currentCellIsOneExistingCell_data();
    void currentCellIsOneExistingCell();

private:
    IdeaTableEditSubWindowWidget *open();

    std::unique_ptr<IdeaMapFixture> m_map;
    std::unique_ptr<Orvan::OrvanWidgets::SDIMainWindow> m_docWindow;
    // Not owned by the test class. init() assigns it anew before each run, which matters because
    // the printing test deletes the idea.
    IdeaNode *m_idea = nullptr;
};

void tst_IdeaTableEdit::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    m_idea = m_map->idea(QStringLiteral("Prices"), Vec2D(0, 0), Kinds::Table);
    m_idea->table()->setData(m_idea->table()->index(0, 0), QStringLiteral("apples"));
    // Creating the idea and writing "apples" into A1 must not count as steps, because the tests
    // read canUndo() as "the editor has recorded something".
    m_map->doc()->clearUndoStack();
    m_docWindow = std::make_unique<Orvan::OrvanWidgets::SDIMainWindow>(nullptr, Qt::Window, true, false);
    m_docWindow->resize(900, 700);
    m_docWindow->show();
}

// The order matters: the main window goes first, pending deletions are flushed while the document
// and idea they may refer to still exist, and only then is the map released.
void tst_IdeaTableEdit::cleanup()
{
    m_docWindow.reset();
    TestSupport::flushDeletions();
    m_map.reset();
}

// Callers clear the undo stack before this call and not after it, so that a step recorded merely
// by opening the window would show up in their checks.
IdeaTableEditSubWindowWidget *tst_IdeaTableEdit::open()
{
    auto *window = new IdeaTableEditSubWindowWidget(m_docWindow.get(), m_idea, nullptr, m_map->doc(), m_idea->title());
    window->resize(700, 500);
    window->showUI();
    // Keys go to the floating window as they would once a person clicked into it.
    QApplication::setActiveWindow(window);
    return window;
}

void tst_IdeaTableEdit::typingGoesIntoTheIdeasTableAndUndoes()
{
    IdeaTableEditMainWidget *window = open()->tableWindow();
    IdeaTableEditWidget *editor = window->ideaEditor();
    QVERIFY(editor);
    // The same Table object, not an equal one: the editor works directly on the idea's table, so
    // the checks below can read results from the idea without any saving step.
    QCOMPARE(editor->table(), m_idea->table());
    QVERIFY(!window->undoAction()->isEnabled());
    TableView *view = editor->tableView();
    view->setFocus();

    // Row 1, column 1 is B2, which starts without a cell. That is why undoing the typing later has
    // to leave no cell there, not an empty one.
    clickCell(view, 1, 1);
    typeIntoCell(view, QStringLiteral("17"));
    QCOMPARE(shownText(m_idea->table(), 1, 1), QStringLiteral("17"));
    // The stored XML has to follow the edit as well, not just the live table.
    QVERIFY(m_idea->tableXML().contains(QLatin1String("17")));
    QVERIFY(window->undoAction()->isEnabled());

    clickCell(view, 0, 0);
    QTest::keyClick(view, Qt::Key_Delete);
    // Delete removes the cell itself, so the lookup gives null.
    QVERIFY(!m_idea->table()->cell(0, 0));

    // Each edit is one step of the document: two undos bring back the first state.
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shownText(m_idea->table(), 0, 0), QStringLiteral("apples"));
    QCOMPARE(shownText(m_idea->table(), 1, 1), QStringLiteral("17"));
    // The stack held two steps: typing 17 into B2, then deleting A1. The first undo brought
    // "apples" back, and this one takes B2 away and leaves nothing to undo.
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!m_idea->table()->cell(1, 1));
    QVERIFY(!m_map->doc()->undoStack()->canUndo());
    // Redo repeats the typing only, since one undo is reversed by one redo. The deletion of A1
    // stays undone.
    QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(shownText(m_idea->table(), 1, 1), QStringLiteral("17"));
}

void tst_IdeaTableEdit::titleAndCaptionGoToTheIdea_data()
{
    QTest::addColumn<bool>("title");
    QTest::newRow("title") << true;
    QTest::newRow("caption") << false;
}

void tst_IdeaTableEdit::titleAndCaptionGoToTheIdea()
{
    QFETCH(bool, title);
    m_idea->setCaption(QStringLiteral("Fruit"));
    // Setting the caption is preparation. Clearing the stack keeps it from being undone at the
    // end, where the caption has to return to "Fruit".
    m_map->doc()->clearUndoStack();
    QList<QLineEdit *> spelled;
    // The creator has to be installed before open(), because the fields are handed over while the
    // window is being built. It returns null, so the fields get no spelling object. It is taken
    // out again right after open(), since it holds a reference to a local list.
    Orvan::SpellCheckerLib::SpellLineEditIF::setCreator(
        [&spelled](QLineEdit *field, Orvan::SpellCheckerLib::SpellChecker *, QObject *) {
            spelled.append(field);
            return static_cast<Orvan::SpellCheckerLib::SpellLineEditIF *>(nullptr);
        });
    IdeaTableEditSubWindowWidget *sub = open();
    Orvan::SpellCheckerLib::SpellLineEditIF::setCreator({});
    IdeaTableEditMainWidget *window = sub->tableWindow();
    QLineEdit *edit = title ? window->titleEdit() : window->captionEdit();
    // Reads the idea anew at each call, so the same checks serve both rows, before and after an
    // edit.
    const auto value = [this, title] { return title ? m_idea->title() : m_idea->caption(); };
    QCOMPARE(edit->text(), value());
    // The field is handed to the spelling as it is built.
    QVERIFY(spelled.contains(edit));

    // Leaving the field unchanged records nothing.
    replaceText(edit, value());
    // The same text was typed and committed, so an empty stack shows that the field compares with
    // the idea's value before it records a change.
    QVERIFY(!m_map->doc()->undoStack()->canUndo());

    replaceText(edit, QStringLiteral("Vegetables"));
    QCOMPARE(value(), QStringLiteral("Vegetables"));
    QVERIFY(m_map->doc()->undoStack()->canUndo());
    // Only the title shows in the floating window's own title bar, so the caption row skips this
    // check.
    if (title)
        QCOMPARE(sub->windowTitle(), QStringLiteral("Vegetables"));

    // The field follows the idea, undo included.
    m_map->doc()->undoStack()->undo();
    QCOMPARE(edit->text(), title ? QStringLiteral("Prices") : QStringLiteral("Fruit"));
}

void tst_IdeaTableEdit::tableSetFollowsBothWays()
{
    const Orvan::Document::TableStyle *style = m_idea->documentSettings()->tableStyle();
    // The test switches from set 0 to set 1, so the style has to offer at least two.
    QVERIFY(style->tableSetCount() >= 2);
    IdeaTableEditMainWidget *window = open()->tableWindow();
    QComboBox *sets = window->tableSetCombo();
    QCOMPARE(sets->count(), style->tableSetCount());
    QCOMPARE(sets->currentIndex(), m_idea->tableSet());
    // Opening the window records no change of the set.
    QVERIFY(!m_map->doc()->undoStack()->canUndo());

    // First direction: choosing in the combo box changes the idea and records a step. The undo
    // then tests the other one, as the combo box has to go back to 0 without being touched.
    sets->setCurrentIndex(1);
    QCOMPARE(m_idea->tableSet(), 1);
    QVERIFY(m_map->doc()->undoStack()->canUndo());
    m_map->doc()->undoStack()->undo();
    QCOMPARE(m_idea->tableSet(), 0);
    QCOMPARE(sets->currentIndex(), 0);
}

void tst_IdeaTableEdit::lockedIdeaOpensReadOnly()
{
    m_idea->setIsLocked(true);
    // Locking is preparation here as well, so a step it may leave is dropped before the window
    // opens.
    m_map->doc()->clearUndoStack();
    IdeaTableEditMainWidget *window = open()->tableWindow();
    IdeaTableEditWidget *editor = window->ideaEditor();
    QVERIFY(window->isReadOnly());
    QVERIFY(editor->isReadOnly());
    TableView *view = editor->tableView();
    view->setFocus();
    // The click puts the cursor on the filled cell A1, so that the keys have a target: Delete
    // would remove "apples", and X would start an edit.
    clickCell(view, 0, 0);
    QTest::keyClick(view, Qt::Key_Delete);
    QTest::keyClick(view, Qt::Key_X);
    // Gives an editor that opens late the chance to appear before the check that there is none.
    QCoreApplication::processEvents();
    QVERIFY(!view->isEditing());
    QCOMPARE(shownText(m_idea->table(), 0, 0), QStringLiteral("apples"));
    // The idea's own fields stay usable.
    QVERIFY(window->titleEdit()->isEnabled() && !window->titleEdit()->isReadOnly());

    // Unlocking happens with the window open, so the editors have to follow the idea live. The
    // cursor is still on A1 from the earlier click, and the same Delete key that did nothing
    // before now removes the cell.
    m_idea->setIsLocked(false);
    QVERIFY(!window->isReadOnly());
    QVERIFY(!editor->isReadOnly());
    QTest::keyClick(view, Qt::Key_Delete);
    QVERIFY(!m_idea->table()->cell(0, 0));
}

void tst_IdeaTableEdit::referenceButtonTogglesTheReferenceEditor()
{
    IdeaTableEditMainWidget *window = open()->tableWindow();
    // The reference editor may not exist yet or may exist hidden; both count as closed. After the
    // first click it has to exist and be visible, and the second click hides it without destroying
    // it.
    QVERIFY(!window->referenceEditor() || window->referenceEditor()->isHidden());
    QVERIFY(!m_map->doc()->undoStack()->canUndo());
    QTest::mouseClick(window->referenceButton(), Qt::LeftButton);
    QVERIFY(window->referenceEditor());
    QVERIFY(window->referenceEditor()->isVisible());
    QTest::mouseClick(window->referenceButton(), Qt::LeftButton);
    QVERIFY(window->referenceEditor()->isHidden());
}

// Goes through the factory instead of open(), so the size is the one the factory chooses: at least
// 800 by 600, where open() forces 700 by 500. Creating the window must leave the undo stack empty
// too.
void tst_IdeaTableEdit::creatorOpensAtTheTableSize()
{
    IdeaTableEditSubWindowWidget *window = Orvan::DocUI::DocUIFactory::createIdeaTableEditSubWindow(
        nullptr, m_docWindow.get(), m_idea, m_map->doc(), m_idea->title());
    QVERIFY(window);
    QVERIFY(window->width() >= 800);
    QVERIFY(window->height() >= 600);
    QCOMPARE(window->tableWindow()->idea(), m_idea);
    QVERIFY(!m_map->doc()->undoStack()->canUndo());
}

void tst_IdeaTableEdit::embeddedEditorIsCompactAndEdits()
{
    IdeaNode *other = m_map->idea(QStringLiteral("Notes"), Vec2D(300, 0));
    // The page lives on the stack and is the editor's parent, so the editor is destroyed with it
    // at the end of the test, before cleanup() releases the map and the document.
    QWidget page;
    auto *editor = new IdeaTableEditWidget(nullptr, m_map->doc(), m_idea, nullptr, &page, m_map->doc(), true);
    page.resize(600, 500);
    page.show();
    // The compact form hides the value line and the name box but still edits the idea's own table,
    // as the pointer comparison and the Delete key below show.
    QVERIFY(editor->valueLine()->isHidden());
    QVERIFY(editor->nameBox()->isHidden());
    QCOMPARE(editor->tableView()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(editor->table(), m_idea->table());

    editor->tableView()->setFocus();
    clickCell(editor->tableView(), 0, 0);
    QTest::keyClick(editor->tableView(), Qt::Key_Delete);
    QVERIFY(!m_idea->table()->cell(0, 0));
    QVERIFY(m_map->doc()->undoStack()->canUndo());

    // A link to another idea is "#" followed by its id. The tool tip turns it into the kind's
    // display name and the quoted title, here ending in "Notes" in quotes, while a web address
    // comes back unchanged.
    const QString href = QLatin1Char('#') + other->id().toString();
    QCOMPARE(editor->anchorToolTip(href),
             QStringLiteral("%1 \"Notes\"").arg(Kinds::displayName(Kinds::Text)));
    QCOMPARE(editor->anchorToolTip(QStringLiteral("https://example.org")), QStringLiteral("https://example.org"));
}

void tst_IdeaTableEdit::extraToolBarFollowsTheLock_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("extra tools shown") << true;
    QTest::newRow("extra tools hidden") << false;
}

void tst_IdeaTableEdit::extraToolBarFollowsTheLock()
{
    QFETCH(bool, shown);
    // Set before open(), so the window is built with the preference already in force.
    Orvan::OrvanBase::AppEnv::instance()->setShowExtraToolbar(shown);
    m_idea->setIsLocked(true);
    m_map->doc()->clearUndoStack();
    IdeaTableEditMainWidget *window = open()->tableWindow();
    QToolBar *extra = window->extraToolBar();
    QVERIFY(extra);
    QCOMPARE(extra->windowTitle(), QStringLiteral("Extra Actions"));
    QVERIFY(window->addReferenceAction() && extra->actions().contains(window->addReferenceAction()));
    QVERIFY(window->wordCountDisplay());
    // The lock outranks the preference: the bar is hidden in both rows, even where extra tools are
    // switched on.
    QVERIFY(extra->isHidden());

    m_idea->setIsLocked(false);
    // Once unlocked, the preference decides: with shown true the bar appears, with false it stays
    // hidden. Locking again hides it in either case.
    QCOMPARE(extra->isHidden(), !shown);
    m_idea->setIsLocked(true);
    QVERIFY(extra->isHidden());

    // The speak action only toggles.
    m_map->doc()->clearUndoStack();
    // The window may have no speak action, in which case this part is skipped. The action is
    // enabled by hand because triggering a disabled QAction does nothing.
    if (QAction *speak = window->speakAction()) {
        speak->setEnabled(true);
        speak->trigger();
        QVERIFY(speak->isChecked());
        QVERIFY(!m_map->doc()->undoStack()->canUndo());
    }
}

// The rows give counts of one, two and three digits: 4, 41 and 320.
void tst_IdeaTableEdit::wordCountHasRoomForItsDigits_data()
{
    QTest::addColumn<int>("words");
    QTest::newRow("a few") << 4;
    QTest::newRow("dozens") << 41;
    QTest::newRow("hundreds") << 320;
}

// Typed into the table, the count shows every digit at the size of a lone one: the tool bar
// gives the display the room its digits take.
void tst_IdeaTableEdit::wordCountHasRoomForItsDigits()
{
    QFETCH(int, words);
    Orvan::OrvanBase::AppEnv::instance()->setShowExtraToolbar(true);
    IdeaTableEditSubWindowWidget *subWindow = open();
    // Wider than the 700 pixels open() gives, so the tool bar has space to let the display grow.
    subWindow->resize(1000, 500);
    IdeaTableEditMainWidget *window = subWindow->tableWindow();
    QLCDNumber *display = window->wordCountDisplay();
    QVERIFY(display);
    QTRY_VERIFY(display->isVisible());
    // Measured before any typing and only once the display is visible, so the later width is
    // compared with one the layout has really given.
    const int loneDigitWidth = display->width();
    TableView *view = window->ideaEditor()->tableView();
    clickCell(view, 0, 0);
    // Typing replaces "apples" in A1, so the table ends up with exactly as many words as were
    // typed. For 41 that is 41 times "w" with single spaces between, and the display has to show
    // 41 with two digits.
    QStringList text;
    for (int i = 0; i < words; ++i)
        text << QStringLiteral("w");
    typeIntoCell(view, text.join(QLatin1Char(' ')));

    QTRY_COMPARE(display->intValue(), words);
    QCOMPARE(display->digitCount(), QString::number(words).size());
    // The tool bar lays itself out after the count changes, so the width is waited for. On failure
    // the message shows the actual and the wanted width.
    QTRY_VERIFY2(display->width() >= display->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 < %2").arg(display->width()).arg(display->sizeHint().width())));
    // Four words still need a single digit, so only the longer counts have to make the display
    // wider than at the start.
    if (words >= 10)
        QVERIFY(display->width() > loneDigitWidth);
}

// The status button names what it is and the status it sets, not the status alone.
void tst_IdeaTableEdit::statusButtonSaysWhatItSets()
{
    Orvan::OrvanBase::AppEnv::instance()->setShowExtraToolbar(true);
    IdeaTableEditMainWidget *window = open()->tableWindow();
    Orvan::IdeaStatusMan::IdeaStatusToolButtonMenu *status = window->statusMenu();
    QVERIFY(status);
    // The idea has been given no status so far, and the tool tip says so instead of leaving the
    // status out.
    QCOMPARE(status->toolTip(), QStringLiteral("Idea Status: unknown"));
    // The status is set on the idea and not through the button, so the tool tip has to follow the
    // document.
    m_idea->setStatus(2);
    QCOMPARE(status->toolTip(), QStringLiteral("Idea Status: done"));
    // The entries of its list keep their plain names.
    QCOMPARE(status->entries().at(2)->text(), QStringLiteral("done"));
}

void tst_IdeaTableEdit::printsTheTableOnLandscapePages()
{
    Table *table = m_idea->table();
    // Fills A2 to A120 below "apples", making 120 rows, far more than fit on a page 500 units
    // high.
    for (int row = 1; row < 120; ++row)
        table->setData(table->index(row, 0), QStringLiteral("row %1").arg(row));
    auto *print = m_idea->documentSettings()->printSettings().data();
    // Portrait is set on purpose: the landscape layout found below can then only come from the
    // window's preference, and the check after it shows that the stored setting is still portrait.
    print->setPageOrientation(Orvan::UIUtil::PrinterEnums::Portrait);
    m_map->doc()->clearUndoStack();
    IdeaTableEditMainWidget *window = open()->tableWindow();

    QVERIFY(window->prefersLandscape());
    QCOMPARE(window->printSettings(), static_cast<QObject *>(print));
    QVERIFY(Orvan::PrintMan::PrintManagerSingleton::pageLayout(print, 96, window).landscape);
    // The table's own orientation is no change of the document.
    QCOMPARE(print->pageOrientation(), Orvan::UIUtil::PrinterEnums::Portrait);
    QCOMPARE(m_map->doc()->undoStack()->count(), 0);
    QCOMPARE(window->printDocName(), m_map->doc()->caption());

    // A long table runs over several pages; a short one fits on one.
    const QRect page(0, 0, 800, 500);
    // The same table is printed twice with only the page height changed. At 500 it has to be
    // split, while at 100000 all 120 rows fit on a single page.
    const QList<QPicture> pages = window->printPages(page, false, nullptr);
    QVERIFY(pages.size() > 1);
    QVERIFY(!pages.first().boundingRect().isEmpty());
    QVERIFY(window->printPages(QRect(0, 0, 800, 100000), false, nullptr).size() == 1);

    // The idea is deleted while the window is still open. The window must notice and answer with
    // null settings, no pages and no idea instead of using the old pointer.
    delete m_idea;
    QVERIFY(!window->printSettings());
    QVERIFY(window->printPages(page, false, nullptr).isEmpty());
    QVERIFY(!window->currentIdea());
}

// An empty second column stands for "no current cell". B2 has no content, and A1:B4 covers two
// filled cells, A1 and B4, so neither selection leads to a single one.
void tst_IdeaTableEdit::currentCellIsOneExistingCell_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("current");
    QTest::newRow("one filled cell") << "A1" << "A1";
    QTest::newRow("one empty cell") << "B2" << QString();
    QTest::newRow("several cells, one filled") << "A1:B2" << "A1";
    QTest::newRow("several cells, one filled, not at the corner") << "A3:B4" << "A3";
    QTest::newRow("several filled cells") << "A1:B4" << QString();
}

void tst_IdeaTableEdit::currentCellIsOneExistingCell()
{
    QFETCH(QString, selection);
    QFETCH(QString, current);
    Table *table = m_idea->table();
    // Indexes count from zero, so row 3, column 1 is B4. With "apples" in A1 from init(), the
    // table has two filled cells.
    table->setData(table->index(3, 1), QStringLiteral("pears"));
    m_map->doc()->clearUndoStack();
    IdeaTableEditMainWidget *window = open()->tableWindow();
    TableView *view = window->ideaEditor()->tableView();
    // Parses the row's text into its corners: "A1:B4" gives row 0, column 0 and row 3, column 1.
    const Orvan::TableLib::TableSelection wanted(selection);
    // Picked as a person would: a click on one corner, a shift-click on the other.
    clickCell(view, wanted.topLeft().row, wanted.topLeft().column);
    const Orvan::TableLib::CellCoords corner = wanted.bottomRight();
    // A selection of one cell has equal corners, and the first click has already made it, so no
    // shift-click is needed.
    if (!(corner == wanted.topLeft())) {
        const QRect cell = view->visualRect(view->model()->index(corner.row, corner.column));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell.center());
    }
    // Checks that the clicks produced the intended selection before the current cell is judged by
    // it.
    QCOMPARE(window->ideaEditor()->currentCursor().toString(), selection);
    const Orvan::TableLib::CellCoords cell = window->currentCell();
    QCOMPARE(cell.isValid(), !current.isEmpty());
    QCOMPARE(window->hasCurrentCell(), !current.isEmpty());
    if (!current.isEmpty())
        QCOMPARE(Orvan::TableLib::TableSelection(cell).toString(), current);

    // Setting the cell in code has to move the cursor too. It works from any of the selections
    // above, including those without a current cell, and replaces a range by the single cell B4,
    // which holds "pears".
    window->setCurrentCell(Orvan::TableLib::CellCoords(3, 1));
    QCOMPARE(window->ideaEditor()->currentCursor().toString(), QStringLiteral("B4"));
    QVERIFY(window->hasCurrentCell());
}

TW_TEST_MAIN(tst_IdeaTableEdit)
#include "tst_ideatableedit.moc"
