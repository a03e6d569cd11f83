/*
 * Drives the ribbon with public calls and simulated mouse and key events, and checks which page is
 * current, what is on screen and which signals were sent. Most tests start from a fresh window
 * with three ordinary pages and a hidden contextual one. The state they share is the current page
 * index: a hidden page cannot be current, hiding the current one moves the index on, and with no
 * page left it is -1. Minimising keeps the tabs but takes the page out of the window until a tab
 * click shows it in a pop-up. The menu tests open real pop-ups, so they wait for the window before
 * they click.
 */
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonGroup.h"
#include "platform/ribbon/RibbonMainWindow.h"
#include "platform/ribbon/RibbonPage.h"
#include "platform/ribbon/RibbonQuickAccessBar.h"
#include "platform/ribbon/RibbonSystemMenu.h"
#include "tests/support/TestRegistry.h"

using namespace Orvan::RibbonKit;

namespace {

// A shown window with pages "Home", "Insert", "View" and the contextual page "Layout".
struct BarFixture
{
    // Layout is hidden before the window is shown but still takes index 3, so the tests can ask
    // for a page that exists and has no tab on screen.
    BarFixture()
    {
        window.resize(900, 400);
        bar = window.ribbonBar();
        home = bar->addPage(QStringLiteral("Home"));
        // The pop-up test finds this button by its text "Paste".
        home->addGroup(QStringLiteral("Clipboard"))
            ->addAction(QIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
        insert = bar->addPage(QStringLiteral("Insert"));
        view = bar->addPage(QStringLiteral("View"));
        layout = bar->addPage(QStringLiteral("Layout"));
        layout->setContextColor(RibbonPage::ContextColorOrange);
        layout->setContextTitle(QStringLiteral("Table Tools"));
        layout->hide();
        window.show();
    }

    // Looks a tab up by its text among all tool buttons of the bar, hidden ones included. A page
    // title must therefore differ from the text of any other button there, or the wrong button may
    // come back. Returns null when nothing matches.
    QToolButton *tabOf(RibbonPage *page) const
    {
        for (QToolButton *button : bar->findChildren<QToolButton *>()) {
            if (button->text() == page->title())
                return button;
        }
        return nullptr;
    }

    // Held by value, and the bar is its menu widget, so the pointers below are only borrowed and
    // must not be deleted.
    RibbonMainWindow window;
    RibbonBar *bar = nullptr;
    RibbonPage *home = nullptr;
    RibbonPage *insert = nullptr;
    RibbonPage *view = nullptr;
    RibbonPage *layout = nullptr;
};

} // namespace

// A slot ending in _data fills the rows for the slot of the same name, which Qt Test then runs
// once for each row.
class tst_RibbonBar : public QObject
{
    Q_OBJECT
private slots:
    void pagesByIndex();
    void currentPage_data();
    void currentPage();
    void contextualPageShowsAndHides();
    void hidingTheCurrentPageMovesToANeighbour();
    void clickingATabMakesItsPageCurrent();
    void minimisedStateAndSignal();
    void minimisedTabClickPopsThePageUp();
    void ctrlF1TogglesOnceWithOrWithoutACommand_data();
    void ctrlF1TogglesOnceWithOrWithoutACommand();
    void barActionBelongsToTheBar();
    void systemButtonCarriesTheSystemMenu();
    void splitEntryRunsItsActionNonSplitOnlyOpens();
    void popupBarButtonRunsItsActionAndStaysLast();
    void systemMenuPopsUpAndClosesHarmlessly();
    void quickAccessBarStartsHidden();
    void mainWindowMakesOneRibbon();
};

// Hidden pages keep their place, so the count is 4 although only three tabs show.
void tst_RibbonBar::pagesByIndex()
{
    BarFixture f;
    QCOMPARE(f.bar->pageCount(), 4);
    QCOMPARE(f.bar->page(0), f.home);
    QCOMPARE(f.bar->page(3), f.layout);
    QCOMPARE(f.bar->page(4), nullptr);
    QCOMPARE(f.bar->page(-1), nullptr);
    QCOMPARE(f.bar->pageIndex(f.view), 2);
    // This page has index 0 in its own bar; asking the wrong bar must give -1 and not that 0.
    RibbonBar other;
    RibbonPage *foreign = other.addPage(QStringLiteral("Other"));
    QCOMPARE(f.bar->pageIndex(foreign), -1);
    QCOMPARE(f.bar->pageIndex(nullptr), -1);
    QCOMPARE(f.bar->pages(), (QList<RibbonPage *>{f.home, f.insert, f.view, f.layout}));
    // The first page added became current and is the one on screen.
    QCOMPARE(f.bar->currentPageIndex(), 0);
    // isVisible is only true when the window is shown too, which the fixture has seen to.
    QVERIFY(f.home->isVisible());
    QVERIFY(!f.insert->isVisible());
}

// The fixture starts at index 0. A row gives the index to set, the index expected afterwards and
// the number of signals: a refused or unchanged index leaves 0 and sends none.
void tst_RibbonBar::currentPage_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("emitted");
    QTest::newRow("another page") << 2 << 2 << 1;
    QTest::newRow("the current page") << 0 << 0 << 0;
    QTest::newRow("a hidden page") << 3 << 0 << 0;
    QTest::newRow("past the end") << 4 << 0 << 0;
    QTest::newRow("negative") << -1 << 0 << 0;
}

void tst_RibbonBar::currentPage()
{
    QFETCH(int, index);
    QFETCH(int, expected);
    QFETCH(int, emitted);
    BarFixture f;
    // Made after the fixture, so the first page becoming current during setup is not counted.
    QSignalSpy changed(f.bar, &RibbonBar::currentPageIndexChanged);
    f.bar->setCurrentPageIndex(index);
    QCOMPARE(f.bar->currentPageIndex(), expected);
    QCOMPARE(changed.count(), emitted);
    QCOMPARE(f.bar->currentPage(), f.bar->page(expected));
    // Exactly the current page's groups are on screen.
    for (RibbonPage *page : f.bar->pages())
        QCOMPARE(page->isVisible(), page == f.bar->currentPage());
}

// Follows a contextual page from hidden to current and back, checking the tab, the page and the
// height of the bar together.
void tst_RibbonBar::contextualPageShowsAndHides()
{
    BarFixture f;
    // Found although it is hidden, because the search covers child widgets whether shown or not.
    QToolButton *tab = f.tabOf(f.layout);
    QVERIFY(tab);
    // isPageVisible goes with the tab, while isVisible tells whether the page itself is on screen.
    QVERIFY(!f.layout->isPageVisible());
    QVERIFY(tab->isHidden());
    QCOMPARE(f.layout->contextColor(), int(RibbonPage::ContextColorOrange));
    QCOMPARE(f.layout->contextTitle(), QStringLiteral("Table Tools"));
    QVERIFY(f.layout->isContextual());
    QVERIFY(!f.home->isContextual());

    // As an editor gaining focus shows its page: show it, then make it current.
    const int tabRowHeight = f.bar->sizeHint().height();
    // The order matters: a hidden page is refused as the current one, so the index set first would
    // have no effect.
    f.layout->show();
    f.bar->setCurrentPageIndex(f.bar->pageIndex(f.layout));
    QVERIFY(f.layout->isPageVisible());
    QVERIFY(!tab->isHidden());
    QCOMPARE(f.bar->currentPage(), f.layout);
    QVERIFY(f.layout->isVisible());
    // The context title needs the header line over the tabs.
    QVERIFY(f.bar->sizeHint().height() > tabRowHeight);

    f.layout->hide();
    QVERIFY(!f.layout->isPageVisible());
    QVERIFY(tab->isHidden());
    // Only that the bar has left the page is required here; the next test fixes which page
    // follows.
    QVERIFY(f.bar->currentPage() != f.layout);
    QVERIFY(!f.layout->isVisible());
}

// Hides the pages one by one. From 1 the bar goes back to 0; from 0 it has to pass over the hidden
// 1 to 2; after 2 only the hidden Layout is left, so the index becomes -1.
void tst_RibbonBar::hidingTheCurrentPageMovesToANeighbour()
{
    BarFixture f;
    f.bar->setCurrentPageIndex(1);
    f.insert->setVisible(false);
    QCOMPARE(f.bar->currentPageIndex(), 0);
    f.home->setVisible(false);
    QCOMPARE(f.bar->currentPageIndex(), 2);
    f.view->setVisible(false);
    QCOMPARE(f.bar->currentPageIndex(), -1);
    QCOMPARE(f.bar->currentPage(), nullptr);
    // The first page shown again becomes current.
    f.view->setVisible(true);
    // Hiding does not renumber the pages: View is still 2 with both pages before it hidden.
    QCOMPARE(f.bar->currentPageIndex(), 2);
}

void tst_RibbonBar::clickingATabMakesItsPageCurrent()
{
    BarFixture f;
    QSignalSpy changed(f.bar, &RibbonBar::currentPageIndexChanged);
    QTest::mouseClick(f.tabOf(f.view), Qt::LeftButton);
    QCOMPARE(f.bar->currentPageIndex(), 2);
    QCOMPARE(changed.count(), 1);
    QVERIFY(f.view->isVisible());
}

void tst_RibbonBar::minimisedStateAndSignal()
{
    BarFixture f;
    QSignalSpy minimized(f.bar, &RibbonBar::minimizationChanged);
    // Measured before minimising, to compare with both the smaller height and the restored one.
    const int fullHeight = f.bar->sizeHint().height();
    QVERIFY(!f.bar->isMinimized());

    // The property is what the window's command toggles.
    QVERIFY(f.bar->setProperty("minimized", true));
    QVERIFY(f.bar->isMinimized());
    QCOMPARE(minimized.count(), 1);
    QCOMPARE(minimized.at(0).at(0).toBool(), true);
    QVERIFY(f.bar->sizeHint().height() < fullHeight);
    QVERIFY(!f.home->isVisible());

    // Setting the same state again says nothing.
    f.bar->setMinimized(true);
    QCOMPARE(minimized.count(), 1);

    f.bar->setMinimized(false);
    QCOMPARE(minimized.count(), 2);
    QCOMPARE(minimized.at(1).at(0).toBool(), false);
    QCOMPARE(f.bar->sizeHint().height(), fullHeight);
    // Polled, because the page may come back only after pending events have been handled.
    QTRY_VERIFY(f.home->isVisible());
}

// Follows one page area through its places: gone while minimised, in a window of its own after a
// tab click, closed by a command and back in the main window after restoring.
void tst_RibbonBar::minimisedTabClickPopsThePageUp()
{
    BarFixture f;
    f.bar->setMinimized(true);
    QVERIFY(!f.view->isVisible());
    QTest::mouseClick(f.tabOf(f.view), Qt::LeftButton);
    QCOMPARE(f.bar->currentPage(), f.view);
    QTRY_VERIFY(f.view->isVisible());
    // A different top-level window shows that the page sits in the pop-up and not in the bar.
    QVERIFY(f.view->window() != &f.window);
    // Popping a page up is not restoring: the minimised state has to survive the click.
    QVERIFY(f.bar->isMinimized());

    // A command run from the popped-up page closes it, as a menu closes after its command.
    QToolButton *paste = nullptr;
    // Changing the page while the pop-up is open brings Home on screen, so that its button can be
    // clicked.
    f.bar->setCurrentPageIndex(0);
    QTRY_VERIFY(f.home->isVisible());
    for (QToolButton *button : f.home->findChildren<QToolButton *>()) {
        if (button->text() == QStringLiteral("Paste"))
            paste = button;
    }
    QVERIFY(paste);
    QTRY_VERIFY(paste->isVisible());
    // The button was made from an action, and it is the action that reports the command.
    QSignalSpy pasted(paste->defaultAction(), &QAction::triggered);
    QTest::mouseClick(paste, Qt::LeftButton);
    QCOMPARE(pasted.count(), 1);
    QTRY_VERIFY(!f.home->isVisible());

    // Restoring the ribbon brings the page back into the window.
    f.bar->setMinimized(false);
    QTRY_VERIFY(f.home->isVisible());
    QCOMPARE(f.home->window(), &f.window);
}

void tst_RibbonBar::ctrlF1TogglesOnceWithOrWithoutACommand_data()
{
    QTest::addColumn<bool>("withCommand");
    QTest::newRow("the window's fallback") << false;
    QTest::newRow("a command with the shortcut") << true;
}

// With the command there are two possible takers for the key, the window's fallback and the
// action. If both acted, the bar would toggle twice and end where it began, so the count must be
// exactly 1 after the first press.
void tst_RibbonBar::ctrlF1TogglesOnceWithOrWithoutACommand()
{
    QFETCH(bool, withCommand);
    BarFixture f;
    if (withCommand) {
        QAction *minimize = f.bar->addAction(QIcon(), QStringLiteral("Minimize the Ribbon"));
        minimize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
        // The lambda refers to the fixture, which lives until the end of the test; the bar as
        // context ends the connection with it.
        connect(minimize, &QAction::triggered, f.bar, [&f]() { f.bar->setMinimized(!f.bar->isMinimized()); });
    }
    // Shortcuts are only delivered to the active window, so the key presses must wait for
    // activation.
    QApplication::setActiveWindow(&f.window);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QSignalSpy minimized(f.bar, &RibbonBar::minimizationChanged);
    QTest::keyClick(&f.window, Qt::Key_F1, Qt::ControlModifier);
    QCOMPARE(minimized.count(), 1);
    QVERIFY(f.bar->isMinimized());
    // The second press shows that the same route also restores the bar.
    QTest::keyClick(&f.window, Qt::Key_F1, Qt::ControlModifier);
    QCOMPARE(minimized.count(), 2);
    QVERIFY(!f.bar->isMinimized());
}

void tst_RibbonBar::barActionBelongsToTheBar()
{
    BarFixture f;
    QAction *action = f.bar->addAction(QIcon(), QStringLiteral("Minimize the Ribbon"));
    QVERIFY(action);
    QCOMPARE(action->parent(), f.bar);
    QVERIFY(f.bar->actions().contains(action));
    QToolButton *button = nullptr;
    // addAction returns the action and not its button, so the button is found through its default
    // action.
    for (QToolButton *candidate : f.bar->findChildren<QToolButton *>()) {
        if (candidate->defaultAction() == action)
            button = candidate;
    }
    QVERIFY(button);
    QSignalSpy triggered(action, &QAction::triggered);
    QTRY_VERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(triggered.count(), 1);
}

void tst_RibbonBar::systemButtonCarriesTheSystemMenu()
{
    BarFixture f;
    // There is no system button until one is asked for.
    QCOMPARE(f.bar->systemButtonAction(), nullptr);
    QAction *file = f.bar->addSystemButton(QStringLiteral("&File"));
    QVERIFY(file);
    // The cast gives null for a plain menu, so this checks the type as well as the presence.
    QVERIFY(qobject_cast<RibbonSystemMenu *>(file->menu()));
    QCOMPARE(f.bar->systemButtonAction(), file);
    // One system button: a second call renames it.
    QCOMPARE(f.bar->addSystemButton(QStringLiteral("&Start")), file);
    QCOMPARE(file->text(), QStringLiteral("&Start"));

    // A click anywhere on the button opens the menu; the button runs nothing of its own.
    QSignalSpy triggered(file, &QAction::triggered);
    QToolButton *button = nullptr;
    for (QToolButton *candidate : f.bar->findChildren<QToolButton *>()) {
        if (candidate->defaultAction() == file)
            button = candidate;
    }
    QVERIFY(button);
    bool opened = false;
    // Set before the click, because an open menu may run its own event loop and hold mouseClick
    // until it closes. The timer fires inside that loop, notes which pop-up is active and closes
    // it so that the test can go on.
    QTimer::singleShot(0, file->menu(), [&opened, file]() {
        opened = QApplication::activePopupWidget() == file->menu();
        file->menu()->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(opened);
    QCOMPARE(triggered.count(), 0);
}

// A split entry has a command of its own besides its page; a non-split entry only opens its page.
// The last argument of addPageSystemPopup decides which it is.
void tst_RibbonBar::splitEntryRunsItsActionNonSplitOnlyOpens()
{
    RibbonSystemMenu menu;
    QAction *open = menu.addAction(QStringLiteral("&Open..."));
    RibbonPageSystemPopup *openPage = menu.addPageSystemPopup(QStringLiteral("Open and import documents."), open, true);
    openPage->addAction(QStringLiteral("Open &URL..."));
    // An action not yet in the menu is added to it.
    auto *recent = new QAction(QStringLiteral("&Recent"), &menu);
    RibbonPageSystemPopup *recentPage = menu.addPageSystemPopup(QStringLiteral("Recent documents."), recent, false);
    QVERIFY(menu.actions().contains(recent));
    QCOMPARE(open->menu(), openPage);
    QCOMPARE(openPage->caption(), QStringLiteral("Open and import documents."));
    QVERIFY(menu.isSplitEntry(open));
    QVERIFY(!menu.isSplitEntry(recent));
    QCOMPARE(recent->menu(), recentPage);

    QSignalSpy openTriggered(open, &QAction::triggered);
    QSignalSpy recentTriggered(recent, &QAction::triggered);
    menu.popup(QPoint(0, 0));
    // The entry positions used for the clicks need a menu that has been laid out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // The non-split entry is clicked first, since this leaves the menu open for the next click,
    // while the split entry closes it.
    QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(recent).center());
    QCOMPARE(recentTriggered.count(), 0);
    QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(open).center());
    QCOMPARE(openTriggered.count(), 1);
    QTRY_VERIFY(!menu.isVisible());

    // The keyboard's Return does the same as the click.
    menu.popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // Return acts on the highlighted entry, so one has to be chosen first.
    menu.setActiveAction(open);
    QTest::keyClick(&menu, Qt::Key_Return);
    // One from the click and one from the key.
    QCOMPARE(openTriggered.count(), 2);
}

void tst_RibbonBar::popupBarButtonRunsItsActionAndStaysLast()
{
    RibbonSystemMenu menu;
    menu.addAction(QStringLiteral("&New"));
    QAction *quit = menu.addPopupBarAction(QStringLiteral("Quit Thinkweave"));
    QCOMPARE(menu.popupBarActions(), QList<QAction *>{quit});
    // Entries added after the row still open above it.
    QAction *close = menu.addAction(QStringLiteral("&Close"));
    menu.popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QList<QAction *> actions = menu.actions();
    // At least two entries must follow Close. In a menu of four, for example, Close may stand at
    // index 1 but not at 2.
    QVERIFY(actions.indexOf(close) < actions.size() - 2);

    // The row's action is shown as a push button inside the menu, so it is clicked directly and
    // not through the menu's entry positions.
    auto *button = menu.findChild<QPushButton *>();
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Quit Thinkweave"));
    QSignalSpy triggered(quit, &QAction::triggered);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(triggered.count(), 1);
    QTRY_VERIFY(!menu.isVisible());

    // The button follows its action.
    quit->setEnabled(false);
    // The button stays in step with its action even after the menu has closed.
    QVERIFY(!button->isEnabled());
}

// Opens and closes the menu with no choice made; pending events are then handled so that a late
// trigger would still be counted.
void tst_RibbonBar::systemMenuPopsUpAndClosesHarmlessly()
{
    BarFixture f;
    QAction *file = f.bar->addSystemButton(QStringLiteral("&File"));
    auto *menu = qobject_cast<RibbonSystemMenu *>(file->menu());
    QAction *entry = menu->addAction(QStringLiteral("&New"));
    QSignalSpy triggered(entry, &QAction::triggered);
    menu->popup(QPoint(0, 0));
    menu->close();
    QCoreApplication::processEvents();
    QVERIFY(!menu->isVisible());
    QCOMPARE(triggered.count(), 0);
}

void tst_RibbonBar::quickAccessBarStartsHidden()
{
    BarFixture f;
    RibbonQuickAccessBar *quick = f.bar->quickAccessBar();
    QVERIFY(quick);
    QVERIFY(!quick->isVisible());
    // Taken while the quick access bar is hidden, to show below that it adds height.
    const int height = f.bar->sizeHint().height();
    QAction *save = quick->addAction(QStringLiteral("Save"));
    quick->setVisible(true);
    QTRY_VERIFY(quick->isVisible());
    QVERIFY(quick->actions().contains(save));
    // Shown, it gets a line above the tabs.
    QVERIFY(f.bar->sizeHint().height() > height);
}

void tst_RibbonBar::mainWindowMakesOneRibbon()
{
    RibbonMainWindow window;
    // The ribbon is made by the first call of ribbonBar(), and later calls return the same one.
    QVERIFY(window.findChildren<RibbonBar *>().isEmpty());
    RibbonBar *bar = window.ribbonBar();
    QVERIFY(bar);
    QCOMPARE(window.ribbonBar(), bar);
    QCOMPARE(window.menuWidget(), bar);
    QVERIFY(window.isWindow());
    // A window built without the ribbon hides it and keeps working.
    bar->setVisible(false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!bar->isVisible());
}

// The .moc file follows because the Q_OBJECT class is declared in this source file.
TW_TEST_MAIN(tst_RibbonBar)
#include "tst_ribbonbar.moc"
