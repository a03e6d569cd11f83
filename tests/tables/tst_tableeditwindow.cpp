/*
 * Drives the table edit window with simulated clicks and keys, and compares what the tool bars,
 * menus and view show with what the table model holds. A fresh table is made before each test, and
 * makeWindow() then sets up the options, builds the window over that table and gives its view the
 * focus. Tests that need other options set them before the window is built. Afterwards the window
 * goes before the table it shows, followed by the singletons and the stored user settings, so that
 * one test can't colour the next.
 */
#include "core/Settings.h"
#include "framework/app/AppEnv.h"
#include "framework/options/TableEditSettingsContainer.h"
#include "framework/settings/FeatureManager.h"
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/ui/TableEdit.h"
#include "tables/ui/TableView.h"
#include "tables/window/TableEditMainWidget.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"
#include "tests/tables/TableTestHelpers.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using Orvan::OrvanBase::AppEnv;
using Orvan::TableEditUI::TableEdit;
using Orvan::TableEditUI::TableEditMainWidget;
using Orvan::TableEditUI::TableView;
using Orvan::TableLib::Table;
using Orvan::TableLib::TableCell;
namespace Align = Orvan::UIUtil::AlignmentEnum;

namespace EditWindow {

// An editor whose edits a holder records (as the idea editor's go to the document).
class RecordedEdit : public TableEdit
{
public:
    // Built with the same arguments makeWindow() uses for its default editor, so the two cases of
    // the undo test differ just in the overrides below.
    RecordedEdit()
        : TableEdit(nullptr, true)
    {
    }
    // Both answers are fixed and no real history stands behind them. That is enough for tests that
    // look at which tools are offered, but not for one that really undoes something.
    bool hasUndoHistory() const override { return true; }
    bool canUndo() const override { return true; }
};

// Catches the web addresses the window opens.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Has to stay a slot of this name taking a QUrl, because QDesktopServices finds the handler by
    // the method name it was registered with.
    void open(const QUrl &url) { opened << url; }
};

// Counts matches from zero. Thanks to the short circuit, nth goes down only when a title matches:
// with nth = 1 the first match compares 1 with 0 and is passed over, the second compares 0 with 0
// and is returned. This is how the bold test reaches the second bar titled "Font Actions". The
// result is null if there are too few matches.
QToolBar *toolBarTitled(TableEditMainWidget *window, const QString &title, int nth = 0)
{
    for (QToolBar *bar : window->toolBars()) {
        if (bar->windowTitle() == title && nth-- == 0)
            return bar;
    }
    return nullptr;
}

// Compares the full text including the mnemonic ampersand, so callers have to write "C&enter" and
// not "Center". The null result for no match is used by tests that expect an entry to be absent.
QAction *actionTexted(const QList<QAction *> &actions, const QString &text)
{
    for (QAction *action : actions) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

using TableTests::clickCell;

// Clicks the button the tool bar made for the action instead of triggering the action, so a
// disabled or missing button shows. A failed check here returns from this helper alone: the
// failure is recorded, but the calling test goes on.
void clickTool(QToolBar *bar, QAction *action)
{
    auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
    QVERIFY2(button, qPrintable(action->text()));
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace EditWindow

using EditWindow::actionTexted;
using EditWindow::clickTool;
using EditWindow::RecordedEdit;
using EditWindow::toolBarTitled;
using EditWindow::UrlCatcher;

class tst_TableEditWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void undoToolsOnlyWithAHistory_data();
    void undoToolsOnlyWithAHistory();
    void boldDuringACellEditKeepsTheTypedText();
    void boldFollowsTheCellsWeight_data();
    void boldFollowsTheCellsWeight();
    void alignmentButtonsFormatTheSelection();
    void toolBarsAndButtonsFollowTheOptions();
    void menuBarEndsEditWithTheTableCommands();
    void contextMenuNamesOneCellOnly();
    void readOnlyHidesToolsOnce();
    void anchorsAreRoutedOrOpened();
    void narrowWindowWrapsItsToolBars();
    void lookOfTheWindow();

private:
    // The returned pointer is borrowed. m_window owns the window, which lives until cleanup() or
    // the next call of this method.
    TableEditMainWidget *makeWindow(TableEdit *editor = nullptr, const QSize &size = QSize(760, 420));
    Orvan::TableEditOptionsUI::TableEditSettingsContainer *options();

    // Members are destroyed in reverse order of declaration, so the window goes before the table
    // and the sandbox outlives both. Keep this order when adding members.
    TestSupport::SettingsSandbox m_sandbox;
    std::unique_ptr<Table> m_table;
    std::unique_ptr<TableEditMainWidget> m_window;
};

// Qt Test runs none of the test functions if this one fails, so no test touches the settings
// without a valid sandbox.
void tst_TableEditWindow::initTestCase()
{
    QVERIFY(m_sandbox.isValid());
}

// The size means five columns and six rows. The default font is set explicitly, so that the font
// tests don't depend on the desktop's own.
void tst_TableEditWindow::init()
{
    m_table = std::make_unique<Table>(QUuid::createUuid(), nullptr, QSize(5, 6));
    m_table->setDefaultFont(QFont(QStringLiteral("Sans"), 10));
}

void tst_TableEditWindow::cleanup()
{
    // The window was given a plain pointer to the table, so it has to go first.
    m_window.reset();
    m_table.reset();
    TestSupport::SingletonTeardown::destroyAll();
    // Clearing comes after the first teardown, so that anything singletons write on their way out
    // is wiped too. The second pass then removes whatever the access to the settings has brought
    // up again.
    if (QSettings *user = Orvan::Util::Settings::userSettings())
        user->clear();
    TestSupport::SingletonTeardown::destroyAll();
}

// The feature manager is created before the environment is asked for. Tests call this to change
// options and makeWindow() calls it again, so a repeated call must return the same instance with
// the changes intact.
Orvan::TableEditOptionsUI::TableEditSettingsContainer *tst_TableEditWindow::options()
{
    Orvan::FeatureMan::FeatureManager::create();
    return AppEnv::instance();
}

TableEditMainWidget *tst_TableEditWindow::makeWindow(TableEdit *editor, const QSize &size)
{
    // Called for its effect alone: the environment has to exist before the window is constructed.
    options();
    m_window = std::make_unique<TableEditMainWidget>(nullptr, nullptr, m_table.get(), -1, nullptr,
                                                     editor ? editor : new TableEdit(nullptr, true), true);
    m_window->resize(size);
    m_window->show();
    m_window->activateWindow();
    // An inactive window gives a warning and not a failure, since many checks don't need it. If
    // key tests fail, look for this warning first, because simulated typing relies on the focus.
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qWarning("The table window did not become active");
    m_window->tableEdit()->tableView()->setFocus();
    return m_window.get();
}

void tst_TableEditWindow::undoToolsOnlyWithAHistory_data()
{
    QTest::addColumn<bool>("recorded");
    QTest::newRow("table without undo stack") << false;
    QTest::newRow("edits recorded by the holder") << true;
}

void tst_TableEditWindow::undoToolsOnlyWithAHistory()
{
    QFETCH(bool, recorded);
    TableEditMainWidget *window = makeWindow(recorded ? new RecordedEdit : nullptr);
    // Comparing the pointer test with the flag covers both directions: the tools have to be there
    // with a history and absent without one.
    QCOMPARE(toolBarTitled(window, QStringLiteral("Undo/Redo Actions")) != nullptr, recorded);
    QCOMPARE(window->undoAction() != nullptr, recorded);
    QCOMPARE(window->redoAction() != nullptr, recorded);

    // The context menu lists what is enabled: with a pasteable clipboard and an undoable
    // step (when there is a history at all) both groups show.
    TableView *view = window->tableEdit()->tableView();
    EditWindow::clickCell(view, 0, 0);
    QTest::keyClicks(view, QStringLiteral("7"));
    // Typing has opened an editor inside the view, so Return goes to the child that has the focus
    // there and commits the 7. The cell is clicked once more afterwards, so that the menu is built
    // with it selected.
    QTest::keyClick(view->focusWidget(), Qt::Key_Return);
    EditWindow::clickCell(view, 0, 0);
    // The caller owns the menu that is built, hence the smart pointer.
    std::unique_ptr<QMenu> menu(window->buildContextMenu());
    const QList<QAction *> entries = menu->actions();
    QCOMPARE(actionTexted(entries, QStringLiteral("&Undo")) != nullptr, recorded);
    // Copy is expected in both cases, which proves that a missing Undo isn't just the result of an
    // empty menu.
    QVERIFY(actionTexted(entries, QStringLiteral("&Copy")));
}

void tst_TableEditWindow::boldDuringACellEditKeepsTheTypedText()
{
    TableEditMainWidget *window = makeWindow();
    TableView *view = window->tableEdit()->tableView();
    EditWindow::clickCell(view, 1, 1);
    // The first key opens the cell's editor, which takes the rest.
    QTest::keyClick(view, Qt::Key_A);
    QVERIFY(view->isEditing());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("bc"));

    // The shortcut is sent to the open editor and not to the view, as it would be for a user in
    // the middle of typing. It has to commit "abc" first and format the cell second; formatting
    // first would find no cell at 1, 1 yet.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::ControlModifier);

    QVERIFY(!view->isEditing());
    // Looked up only now, because the cell comes into being when the edit is committed.
    const TableCell *cell = m_table->cell(1, 1);
    QVERIFY(cell);
    QCOMPARE(cell->editText(), QStringLiteral("abc"));
    QVERIFY(cell->font().bold());
    QVERIFY(window->boldAction()->isChecked());

    // The tool button takes it off again.
    clickTool(toolBarTitled(window, QStringLiteral("Font Actions"), 1), window->boldAction());
    QVERIFY(!m_table->cell(1, 1)->font().bold());
}

// The weights 57 and 63 lie on either side of the point where QFont starts to call a font bold.
// They make sure the button follows that limit and doesn't just compare with the usual bold weight
// of 75.
void tst_TableEditWindow::boldFollowsTheCellsWeight_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("checked");
    QTest::newRow("demi-bold 63") << 63 << true;
    QTest::newRow("57") << 57 << false;
    QTest::newRow("bold 75") << 75 << true;
    QTest::newRow("normal 50") << 50 << false;
}

void tst_TableEditWindow::boldFollowsTheCellsWeight()
{
    QFETCH(int, weight);
    QFETCH(bool, checked);
    // Setting data through the model creates the cell, so the lookup that follows has something to
    // return.
    m_table->setData(m_table->index(2, 0), QStringLiteral("w"));
    QFont font(QStringLiteral("Sans"), 12);
    font.setWeight(weight);
    m_table->cell(2, 0)->setFont(font);
    TableEditMainWidget *window = makeWindow();
    // Puts the button in the wrong state on purpose. The later check can then pass only if
    // handleFontChanged() really sets it.
    window->boldAction()->setChecked(!checked);
    // The spy starts after the cell got its font and the button was flipped, so it counts just
    // what the handler causes.
    QSignalSpy changes(m_table.get(), &Table::cellFontChanged);

    window->handleFontChanged(font);
    QCOMPARE(window->boldAction()->isChecked(), checked);
    QCOMPARE(window->fontSizeBox()->currentText(), QStringLiteral("12"));
    // Showing the state changes no cell.
    QCOMPARE(changes.count(), 0);
}

void tst_TableEditWindow::alignmentButtonsFormatTheSelection()
{
    TableEditMainWidget *window = makeWindow();
    TableView *view = window->tableEdit()->tableView();
    m_table->setData(m_table->index(0, 2), QStringLiteral("x"));
    EditWindow::clickCell(view, 0, 2);
    QToolBar *format = toolBarTitled(window, QStringLiteral("Format Actions"));
    QVERIFY(format);
    // The two buttons act on different axes, and the second click must not undo the first. The
    // alignment is one number with a horizontal and a vertical part, which is why the checks below
    // mask it.
    clickTool(format, actionTexted(format->actions(), QStringLiteral("C&enter")));
    clickTool(format, actionTexted(format->actions(), QStringLiteral("&Bottom")));
    const int alignment = m_table->cell(0, 2)->alignment();
    QCOMPARE(alignment & Align::HorizontalMask, int(Align::HCenter));
    QCOMPARE(alignment & Align::VerticalMask, int(Align::Bottom));

    // Another cell's alignment shows on the buttons without changing anything.
    m_table->setData(m_table->index(3, 3), QStringLiteral("y"));
    // The alignment is set directly on the model while the first cell is still selected, and the
    // click then moves the selection. The buttons have to follow the new cell, and the first cell
    // must keep the value saved above: updating the buttons must not count as pressing them.
    m_table->cell(3, 3)->setAlignment(Align::Alignment(Align::Right | Align::Top));
    EditWindow::clickCell(view, 3, 3);
    QVERIFY(actionTexted(format->actions(), QStringLiteral("&Right"))->isChecked());
    QVERIFY(actionTexted(format->actions(), QStringLiteral("&Top"))->isChecked());
    QCOMPARE(m_table->cell(0, 2)->alignment(), alignment);
}

void tst_TableEditWindow::toolBarsAndButtonsFollowTheOptions()
{
    auto *o = options();
    // The options are changed before the window exists, so this checks what it reads while being
    // built, not whether it follows later changes.
    o->setShowFormatToolbar(false);
    o->setShowEditToolbar(false);
    o->setButtonSize(24);
    TableEditMainWidget *window = makeWindow();
    // isHidden() asks about the bar itself, whereas isVisible() also needs the window to be shown.
    // The checks for visible bars therefore rely on makeWindow() having shown it.
    QVERIFY(toolBarTitled(window, QStringLiteral("Format Actions"))->isHidden());
    QVERIFY(toolBarTitled(window, QStringLiteral("Edit Actions"))->isHidden());
    QToolBar *file = toolBarTitled(window, QStringLiteral("File Actions"));
    QVERIFY(file->isVisible());
    QCOMPARE(file->iconSize(), QSize(24, 24));
    QVERIFY(toolBarTitled(window, QStringLiteral("Table Actions"))->isVisible());
    // No menu bar by default: the commands live in the tool bars.
    QVERIFY(window->findChildren<QMenuBar *>().isEmpty() || window->menuBar()->actions().isEmpty());
}

void tst_TableEditWindow::menuBarEndsEditWithTheTableCommands()
{
    options()->setUseMenuBar(true);
    TableEditMainWidget *window = makeWindow();
    auto *bar = qobject_cast<QMenuBar *>(window->menuBar());
    QVERIFY(bar);
    QStringList menus;
    for (QAction *menu : bar->actions())
        menus << menu->text();
    QCOMPARE(menus, QStringList({QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("F&ormat")}));
    // Index 1 is the Edit menu, as the comparison above has just established.
    const QList<QAction *> edit = bar->actions().at(1)->menu()->actions();
    QStringList lastTen;
    // Counts back from the end, so commands may be added at the front of the menu without breaking
    // the test. It needs at least ten entries, and separators count as entries too. Inserting one
    // among the last ten shifts "&Properties..." out of first place.
    for (int i = edit.size() - 10; i < edit.size(); ++i)
        lastTen << edit.at(i)->text();
    QCOMPARE(lastTen.first(), QStringLiteral("&Properties..."));
    QCOMPARE(lastTen.last(), QStringLiteral("&Move Column Right"));
}

void tst_TableEditWindow::contextMenuNamesOneCellOnly()
{
    TableEditMainWidget *window = makeWindow();
    TableView *view = window->tableEdit()->tableView();
    EditWindow::clickCell(view, 1, 0);
    std::unique_ptr<QMenu> one(window->buildContextMenu());
    QCOMPARE(one->actions().last()->text(), QStringLiteral("Edit &Name..."));

    // Shift extends the selection from the first cell to its neighbour, so two cells are selected.
    // Naming applies to one cell and has to vanish, while formatting works on several and has to
    // stay. The menu is built anew because its entries depend on the selection.
    EditWindow::clickCell(view, 1, 1, Qt::ShiftModifier);
    std::unique_ptr<QMenu> two(window->buildContextMenu());
    QVERIFY(!actionTexted(two->actions(), QStringLiteral("Edit &Name...")));
    QVERIFY(actionTexted(two->actions(), QStringLiteral("&Format Cells...")));
}

void tst_TableEditWindow::readOnlyHidesToolsOnce()
{
    TableEditMainWidget *window = makeWindow();
    QToolBar *file = toolBarTitled(window, QStringLiteral("File Actions"));
    QToolBar *table = toolBarTitled(window, QStringLiteral("Table Actions"));
    window->setReadOnly(true);
    QVERIFY(window->isReadOnly());
    QVERIFY(file->isHidden());
    // The table commands stay in view, disabled.
    QVERIFY(table->isVisible());
    QVERIFY(!actionTexted(table->actions(), QStringLiteral("&Properties..."))->isEnabled());
    // The second call must change nothing. If it took the bars hidden by the first call for their
    // normal state, leaving read-only mode would not bring the file bar back, which is checked
    // further down.
    window->setReadOnly(true);
    QVERIFY(file->isHidden());

    // Typing changes nothing, and Ctrl+B formats nothing.
    TableView *view = window->tableEdit()->tableView();
    EditWindow::clickCell(view, 0, 0);
    QTest::keyClick(view, Qt::Key_B, Qt::ControlModifier);
    // No cell was ever created at 0, 0, so a null result shows that the shortcut did not create
    // one just to format it.
    QVERIFY(!m_table->cell(0, 0));

    window->setReadOnly(false);
    QVERIFY(file->isVisible());
    // Empty bars stay out of the way.
    QVERIFY(toolBarTitled(window, QStringLiteral("Style Actions"))->isHidden());
}

void tst_TableEditWindow::anchorsAreRoutedOrOpened()
{
    UrlCatcher catcher;
    // While the handler is set, https addresses go to the catcher and no browser is started. It is
    // taken off again at the end, before the catcher goes out of scope.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    TableEditMainWidget *window = makeWindow();
    QSignalSpy clicked(window, &TableEditMainWidget::anchorClicked);
    QSignalSpy doubleClicked(window, &TableEditMainWidget::anchorDoubleClicked);
    const QUuid id = QUuid::createUuid();

    // An anchor made of a hash sign and an id stands for something inside the program. The window
    // strips the sign, parses the rest and passes it on as a signal.
    window->onAnchorClicked(QLatin1Char('#') + id.toString());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toUuid(), id);
    // Neither a malformed id nor a web address may add a signal, so the count stays at 1. The web
    // address isn't opened either: a single click leaves it alone, and the double click below
    // opens it.
    window->onAnchorClicked(QStringLiteral("#not-an-id"));
    window->onAnchorClicked(QStringLiteral("https://example.org/"));
    QCOMPARE(clicked.count(), 1);
    QVERIFY(catcher.opened.isEmpty());

    window->onAnchorDoubleClicked(QStringLiteral("https://example.org/"));
    QCOMPARE(catcher.opened.size(), 1);
    // The same anchor that gave the single click signal above now has to arrive through the double
    // click signal.
    window->onAnchorDoubleClicked(QLatin1Char('#') + id.toString());
    QCOMPARE(doubleClicked.count(), 1);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

// The window grows to the width of its widest tool bar while Qt lays it out.
void tst_TableEditWindow::narrowWindowWrapsItsToolBars()
{
    // Opened narrower than its tool bars allow.
    TableEditMainWidget *window = makeWindow(nullptr, QSize(500, 300));
    // Layout takes several passes of the event loop, so the check is retried until it holds or
    // times out. A plain check could see the size before the window has grown.
    QTRY_VERIFY(window->width() >= toolBarTitled(window, QStringLiteral("Format Actions"))->minimumSizeHint().width());
    QToolBar *file = toolBarTitled(window, QStringLiteral("File Actions"));
    QToolBar *table = toolBarTitled(window, QStringLiteral("Table Actions"));
    // Both positions are converted to window coordinates before they are compared, so the result
    // doesn't depend on the bars' parents. A larger y means the table bar has wrapped to a row
    // below the file bar.
    QTRY_VERIFY(table->mapTo(window, QPoint()).y() > file->mapTo(window, QPoint()).y());
    QVERIFY(window->tableEdit()->isVisible());
}

// Not an assertion of pixels: the picture is written for a person to look at.
void tst_TableEditWindow::lookOfTheWindow()
{
    m_table->setData(m_table->index(0, 0), QStringLiteral("Item"));
    m_table->setData(m_table->index(0, 1), QStringLiteral("Cost"));
    m_table->setData(m_table->index(1, 0), QStringLiteral("Paper"));
    m_table->setData(m_table->index(1, 1), QStringLiteral("12"));
    TableEditMainWidget *window = makeWindow();
    QCoreApplication::processEvents();
    // Without this variable no picture is written and the test just checks the geometry. With it,
    // failing to save the picture fails the test.
    const QString path = qEnvironmentVariable("TW_TABLE_WINDOW_SHOT");
    if (!path.isEmpty())
        QVERIFY(window->grab().save(path));
    // Each visible bar has to lie fully inside the window: its corner is converted to window
    // coordinates, and the rectangle of its size must fit in. Hidden bars are skipped, as they
    // aren't laid out. The title in the message tells which bar sticks out.
    for (QToolBar *bar : window->toolBars()) {
        if (bar->isVisible())
            QVERIFY2(window->rect().contains(QRect(bar->mapTo(window, QPoint()), bar->size())),
                     qPrintable(bar->windowTitle()));
    }
}

// Both UrlCatcher and the test class carry Q_OBJECT in this .cpp file, so their generated code has
// to be included after them.
TW_TEST_MAIN(tst_TableEditWindow)

#include "tst_tableeditwindow.moc"
