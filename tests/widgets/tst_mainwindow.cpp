/*
 * Checks the main windows: floating tool bars, docks and sub-windows that travel with them, the
 * tool-bar and ribbon modes, menu entries, log messages and closing. The cases share one options
 * fixture, started before and reset after each of them. A window takes its first state from the
 * options and follows later changes, so a case sets an option before building the window to test
 * the start, and afterwards to test the following. Moves are sent as hand-made events, which gives
 * exact offsets to compare.
 */
#include "platform/ribbon/RibbonStatusBar.h"
#include "tests/support/TestRegistry.h"
#include "tests/widgets/OptionsFixture.h"
#include "widgets/windows/MainWindow.h"
#include "widgets/windows/SDIMainWindow.h"
#include "widgets/windows/SDISubWindow.h"
#include "widgets/windows/SDISubWindowWidget.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QMoveEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <memory>

using Orvan::OrvanWidgets::MainWindow;
using Orvan::OrvanWidgets::SDIMainWindow;
using Orvan::OrvanWidgets::SDISubWindow;
using Orvan::OrvanWidgets::SDISubWindowWidget;

namespace {

// Delivers a move from old to new as the window system would.
void sendMove(QWidget *window, const QPoint &oldPos, const QPoint &newPos)
{
    // QMoveEvent takes the new position first, the other way round from this helper. The window
    // itself stays where it is; the event only reports a difference. sendEvent() returns after
    // delivery, so positions can be compared at once.
    QMoveEvent event(newPos, oldPos);
    QApplication::sendEvent(window, &event);
}

QToolBar *floatingToolBar(QWidget *window, const QPoint &pos)
{
    auto *toolBar = new QToolBar(window);
    // With these flags the tool bar is a window of its own although it has a parent, so pos() is a
    // screen position. The flags come before move(), which would otherwise set a position inside
    // the parent.
    toolBar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    toolBar->move(pos);
    return toolBar;
}

// Separators appear as "-", and the "&" of a shortcut key stays in the text, so expected lists
// must contain both.
QStringList actionTexts(const QMenu &menu)
{
    QStringList texts;
    for (QAction *action : menu.actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace

class tst_MainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void floatingWindowsFollowMoves();
    void subWindowsFollowMovesVisibleOrNot();
    void modes_data();
    void modes();
    void firstToggleSwitchesLabelsOff();
    void labelsFollowTheOption();
    void lockToolbarsEntry();
    void registeredToolBarTakesMovableState();
    void movableReachesSubWindows();
    void logMessages();
    void statusBarOptions();
    void closeAnnounced();
    void identity();

private:
    // Holds the options that the windows read and write. Going through options() lets a case check
    // what a window has stored as well as what it shows.
    WidgetTest::OptionsFixture m_options;
};

void tst_MainWindow::initTestCase()
{
    // When initTestCase() fails, Qt Test runs none of the cases, so no window is built on options
    // that could not be set up.
    QVERIFY(m_options.isValid());
}

void tst_MainWindow::init()
{
    // Qt Test calls init() and cleanup() around each data row as well, so the ribbon row of
    // modes() does not see what the tool-bar row stored.
    m_options.start();
}

void tst_MainWindow::cleanup()
{
    // Runs after a failed case too, so a check that stops halfway does not pass its options on to
    // the next case.
    m_options.reset();
}

// The reported move is (130 - 100, 88 - 100) = (+30, -12). The floating bar goes from (300, 200)
// to (330, 188) and the floating dock from (500, 100) to (530, 88).
void tst_MainWindow::floatingWindowsFollowMoves()
{
    MainWindow window(nullptr, Qt::Window, true, false);
    auto *docked = new QToolBar(QStringLiteral("docked"), &window);
    window.addToolBar(docked);
    QToolBar *floating = floatingToolBar(&window, QPoint(300, 200));
    auto *dock = new QDockWidget(QStringLiteral("dock"), &window);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    auto *floatingDock = new QDockWidget(QStringLiteral("floating dock"), &window);
    window.addDockWidget(Qt::RightDockWidgetArea, floatingDock);
    floatingDock->setFloating(true);
    floatingDock->move(500, 100);
    // Registered and then deleted before the move, so the window must cope with an entry whose
    // tool bar no longer exists.
    auto *gone = floatingToolBar(&window, QPoint(10, 10));
    for (QToolBar *toolBar : {docked, floating, gone})
        window.registerToolBar(toolBar);
    window.registerDockWidget(dock);
    window.registerDockWidget(floatingDock);
    // Registering a null dock widget is allowed and has no effect on the move.
    window.registerDockWidget(nullptr);
    delete gone;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Taken after the window is exposed, when the docked parts have been laid out. Their positions
    // are relative to the window, so adding the offset would shift them out of place.
    const QPoint dockedPos = docked->pos();
    const QPoint dockPos = dock->pos();

    sendMove(&window, QPoint(100, 100), QPoint(130, 88));

    QCOMPARE(floating->pos(), QPoint(330, 188));
    QCOMPARE(floatingDock->pos(), QPoint(530, 88));
    QCOMPARE(docked->pos(), dockedPos);
    QCOMPARE(dock->pos(), dockPos);
}

// The reported move is (60 - 100, 125 - 100) = (-40, +25), which takes the sub-window from (200,
// 200) to (160, 225) and the widget from (50, 60) to (10, 85).
void tst_MainWindow::subWindowsFollowMovesVisibleOrNot()
{
    SDIMainWindow window(nullptr, Qt::Window, true, false);
    // This sub-window is never shown while the widget below is, and both must move by the same
    // offset.
    auto *subWindow = new SDISubWindow(&window, Qt::WindowFlags(), false);
    subWindow->move(200, 200);
    auto *subWidget = new SDISubWindowWidget(&window, Qt::WindowFlags());
    subWidget->move(50, 60);
    subWidget->show();
    auto *goneWidget = new SDISubWindowWidget(&window, Qt::WindowFlags());
    // Without a parent it belongs to no main window and must stay at (5, 5). It lives on the stack
    // because no parent would delete it.
    SDISubWindowWidget freeWidget(nullptr, Qt::WindowFlags());
    freeWidget.move(5, 5);
    // No flags were passed in, so the sub-window adds Qt::Tool by itself.
    QVERIFY(subWindow->windowFlags() & Qt::Tool);
    QVERIFY(subWindow->isSecondaryWindow());
    QVERIFY(!window.isSecondaryWindow());
    QVERIFY(freeWidget.isWindow());
    delete goneWidget;

    sendMove(&window, QPoint(100, 100), QPoint(60, 125));
    QCOMPARE(subWindow->pos(), QPoint(160, 225));
    QCOMPARE(subWidget->pos(), QPoint(10, 85));
    QCOMPARE(freeWidget.pos(), QPoint(5, 5));

    // Raising and lowering skip the deleted entry as well.
    window.raiseFloatingWindows();
    window.lowerFloatingWindows();
}

// Each row gives the state that a fresh window must show while the stored status-bar option is
// off.
void tst_MainWindow::modes_data()
{
    QTest::addColumn<bool>("ribbon");
    QTest::addColumn<bool>("usesTextLabel");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QStringList>("toolBarEntries");
    QTest::addColumn<bool>("statusBarShown");

    // The tool-bar window starts with icons alone, as the option's default asks.
    QTest::newRow("tool bars") << false << false << QPoint(-1, -31)
                               << QStringList{QStringLiteral("&Lock Toolbars"), QStringLiteral("&Show Button Labels")}
                               << false;
    QTest::newRow("ribbon") << true << false << QPoint(7, 0) << QStringList() << true;
}

void tst_MainWindow::modes()
{
    QFETCH(bool, ribbon);
    // A hidden status bar is kept only where the window follows the option.
    m_options.options()->setShowStatusBar(false);
    MainWindow window(nullptr, Qt::Window, true, ribbon);
    QCOMPARE(window.isRibbonWindow(), ribbon);
    QFETCH(bool, usesTextLabel);
    QCOMPARE(window.usesTextLabel(), usesTextLabel);
    QFETCH(QPoint, offset);
    QCOMPARE(window.restoredPositionOffset(), offset);
    QVERIFY(qobject_cast<Orvan::RibbonKit::RibbonStatusBar *>(window.statusBar()));
    QFETCH(bool, statusBarShown);
    // The window is not shown, so isVisible() would be false in both modes. isHidden() tells
    // whether the bar itself was hidden.
    QCOMPARE(!window.statusBar()->isHidden(), statusBarShown);
    QCOMPARE(window.quickAccessBar() != nullptr, ribbon);

    QMenu menu;
    window.addToolBarOptionsToMenu(&menu);
    QFETCH(QStringList, toolBarEntries);
    QCOMPARE(actionTexts(menu), toolBarEntries);

    auto *toolBar = new QToolBar(&window);
    window.registerToolBar(toolBar);
    // Read after registration, since registering may itself change the style. The ribbon branch
    // compares against these values to show that neither call had an effect.
    const Qt::ToolButtonStyle style = toolBar->toolButtonStyle();
    const bool stored = m_options.options()->usesTextLabel();
    QSignalSpy toggled(&window, &MainWindow::usesTextLabelToggled);
    // In tool-bar mode the two calls together must announce one change and end with icons alone;
    // in ribbon mode they must leave style, signal and option untouched.
    window.toggleUsesTextLabel();
    window.setUsesTextLabel(false);
    if (ribbon) {
        QCOMPARE(toolBar->toolButtonStyle(), style);
        QVERIFY(toggled.isEmpty());
        QCOMPARE(m_options.options()->usesTextLabel(), stored);
    } else {
        QCOMPARE(toolBar->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QCOMPARE(toggled.count(), 1);
    }

    // Both modes store the movable flag; only the tool-bar mode applies it.
    toolBar->setMovable(false);
    // The tool bar was fixed by hand just before, so if it is movable afterwards, the window must
    // have done it.
    window.setDockWidgetsMovable(true);
    QVERIFY(window.dockWidgetsMovable());
    QVERIFY(m_options.options()->dockWindowsMovable());
    QCOMPARE(toolBar->isMovable(), !ribbon);
}

void tst_MainWindow::firstToggleSwitchesLabelsOff()
{
    // A person who asked for labels under the icons.
    m_options.options()->setUsesTextLabel(true);
    // Built after the option is set, so the labels are on from the start and the first toggle has
    // something to switch off.
    MainWindow window(nullptr, Qt::Window, true, false);
    QCOMPARE(window.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QSignalSpy toggled(&window, &MainWindow::usesTextLabelToggled);
    window.toggleUsesTextLabel();
    QCOMPARE(window.toolButtonStyle(), Qt::ToolButtonIconOnly);
    QCOMPARE(toggled.count(), 1);
    // The signal carries the new state, and the same state must have been stored.
    QCOMPARE(toggled.first().first().toBool(), false);
    QVERIFY(!m_options.options()->usesTextLabel());
}

// Only the options change here, and no setter of the window is called. The tool bar must have its
// new style as soon as the option's setter returns, because no events are processed in between.
void tst_MainWindow::labelsFollowTheOption()
{
    MainWindow window(nullptr, Qt::Window, true, false);
    auto *toolBar = new QToolBar(&window);
    window.registerToolBar(toolBar);
    m_options.options()->setUsesTextLabel(false);
    QCOMPARE(toolBar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    QVERIFY(!window.usesTextLabel());
    m_options.options()->setUsesTextLabel(true);
    QCOMPARE(toolBar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

void tst_MainWindow::lockToolbarsEntry()
{
    MainWindow window(nullptr, Qt::Window, true, false);
    auto *toolBar = new QToolBar(&window);
    window.registerToolBar(toolBar);
    QMenu menu;
    menu.addAction(QStringLiteral("Own entry"));
    window.addToolBarOptionsToMenu(&menu);
    // A separator divides the menu's own entry from the added ones. That puts the lock entry at
    // index 2: own entry 0, separator 1, lock 2.
    QCOMPARE(actionTexts(menu), (QStringList{QStringLiteral("Own entry"), QStringLiteral("-"),
                                             QStringLiteral("&Lock Toolbars"), QStringLiteral("&Show Button Labels")}));
    QAction *lock = menu.actions().at(2);
    // The entry shows the reverse of the movable flag: checked means locked. Triggering it
    // unchecks it, which makes the tool bar movable and stores that.
    QVERIFY(lock->isChecked());
    QVERIFY(!toolBar->isMovable());

    lock->trigger();
    QVERIFY(toolBar->isMovable());
    QVERIFY(m_options.options()->dockWindowsMovable());

    window.setEnableLockToolbars(false);
    QMenu second;
    window.addToolBarOptionsToMenu(&second);
    // This menu started empty, so it gets no separator, and the lock entry is left out once it is
    // disabled.
    QCOMPARE(actionTexts(second), QStringList{QStringLiteral("&Show Button Labels")});
}

void tst_MainWindow::registeredToolBarTakesMovableState()
{
    MainWindow window(nullptr, Qt::Window, true, false);
    auto *toolBar = new QToolBar(&window);
    // A new QToolBar is movable by Qt's default, so the change after registration can only come
    // from the window's own state.
    QVERIFY(toolBar->isMovable());
    window.registerToolBar(toolBar);
    QVERIFY(!toolBar->isMovable());

    // A tool bar allowed in no area keeps its state.
    auto *pinned = new QToolBar(&window);
    pinned->setAllowedAreas(Qt::NoToolBarArea);
    window.registerToolBar(pinned);
    // Fixed by hand after registration. If the window did not skip this bar, the call below would
    // make it movable as well.
    pinned->setMovable(false);
    window.setDockWidgetsMovable(true);
    QVERIFY(toolBar->isMovable());
    QVERIFY(!pinned->isMovable());
}

void tst_MainWindow::movableReachesSubWindows()
{
    // Set before the windows exist, so the sub-window's tool bar starts movable and the later
    // change to fixed can be seen.
    m_options.options()->setDockWindowsMovable(true);
    SDIMainWindow window(nullptr, Qt::Window, true, false);
    auto *subWindow = new SDISubWindow(&window, Qt::WindowFlags(), false);
    auto *toolBar = new QToolBar(subWindow);
    subWindow->registerToolBar(toolBar);
    QVERIFY(toolBar->isMovable());
    // Called on the main window only; the state has to pass through the sub-window to the tool bar
    // registered there.
    window.setDockWidgetsMovable(false);
    QVERIFY(!toolBar->isMovable());
    QVERIFY(!subWindow->dockWidgetsMovable());
    // A deleted sub-window must drop out of the forwarding, so the call after this has to get
    // along without it.
    delete subWindow;
    window.setDockWidgetsMovable(true);
}

// Messages of level 7 go to the status bar and are not sent on, whichever of the two functions
// brings them. A message of level 3 is passed on through the logMessage signal.
void tst_MainWindow::logMessages()
{
    MainWindow window(nullptr, Qt::Window, true, false);
    QSignalSpy logged(&window, &MainWindow::logMessage);

    window.onLogMessage(7, QStringLiteral("Saved."));
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Saved."));
    QVERIFY(logged.isEmpty());
    // A manager's status message, sent through the window, stays in the window as well.
    window.emitLogMessage(7, QStringLiteral("Found 3 matches."));
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Found 3 matches."));
    QVERIFY(logged.isEmpty());

    window.onLogMessage(3, QStringLiteral("Reading a.twm..."));
    QCOMPARE(logged.count(), 1);
    // takeFirst() empties the spy, so the count after the button click starts from zero again.
    QCOMPARE(logged.takeFirst(), (QVariantList{3, QStringLiteral("Reading a.twm...")}));

    // Found by type alone, so this relies on the "Messages" button being the push button that
    // findChild() comes upon first.
    auto *messages = window.statusBar()->findChild<QPushButton *>();
    QVERIFY(messages);
    QCOMPARE(messages->text(), QStringLiteral("Messages"));
    messages->click();
    QCOMPARE(logged.count(), 1);
    // The button has no text to send, so its request goes out as level 8 with a null string.
    QCOMPARE(logged.takeFirst(), (QVariantList{8, QString()}));

    // The status-bar text is a short message: it goes again by itself.
    QTRY_VERIFY_WITH_TIMEOUT(window.statusBar()->currentMessage().isEmpty(), 5000);
}

void tst_MainWindow::statusBarOptions()
{
    MainWindow window(nullptr, Qt::Window, true, false);
    QVERIFY(!window.statusBar()->isHidden());
    // A null menu is accepted and ignored.
    window.addStatusBarOptionsToMenu(nullptr);
    QMenu first;
    QMenu second;
    window.addStatusBarOptionsToMenu(&first);
    window.addStatusBarOptionsToMenu(&second);
    QCOMPARE(actionTexts(first), (QStringList{QStringLiteral("&Status Bar"), QStringLiteral("Show &Log Window")}));
    QAction *statusBarAction = first.actions().first();
    // Both menus hold the very same action, so its check mark cannot differ between them.
    QCOMPARE(second.actions().first(), statusBarAction);
    QVERIFY(statusBarAction->isChecked());

    // Triggering unchecks the action, hides the bar and stores the choice. The option is therefore
    // off when the preview window is built below.
    statusBarAction->trigger();
    QVERIFY(window.statusBar()->isHidden());
    QVERIFY(!m_options.options()->showStatusBar());

    QSignalSpy logged(&window, &MainWindow::logMessage);
    first.actions().last()->trigger();
    QCOMPARE(logged.count(), 1);

    // A window that leaves its status bar to others ignores the switch and the option.
    MainWindow preview(nullptr, Qt::Window, false, false);
    QVERIFY(!preview.statusBar()->isHidden());
    preview.setShowStatusBar(false);
    QVERIFY(!preview.statusBar()->isHidden());
    m_options.options()->setShowStatusBar(true);
    preview.setShowStatusBar(false);
    // The option still being on shows that the preview's switch did not write it. The first window
    // follows the option, so its own bar is back.
    QVERIFY(m_options.options()->showStatusBar());
    QVERIFY(!window.statusBar()->isHidden());
}

void tst_MainWindow::closeAnnounced()
{
    SDIMainWindow window(nullptr, Qt::Window, true, false);
    window.show();
    QSignalSpy closing(&window, &MainWindow::aboutToClose);
    // close() returns true only if the window accepted the close event. The announcement must come
    // exactly once.
    QVERIFY(window.close());
    QCOMPARE(closing.count(), 1);
    QVERIFY(!window.isVisible());
}

void tst_MainWindow::identity()
{
    MainWindow first(nullptr, Qt::Window, false, false);
    MainWindow second(nullptr, Qt::Window, false, false);
    QVERIFY(!first.id().isNull());
    QVERIFY(first.id() != second.id());
    // static_cast from void* does not adjust the address, so the two sides agree only if
    // qt_metacast() returns the address of the IDItem base and not that of the whole window.
    QCOMPARE(static_cast<Orvan::Util::IDItem *>(first.qt_metacast("Util::IDItem")),
             static_cast<Orvan::Util::IDItem *>(&first));
}

TW_TEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
