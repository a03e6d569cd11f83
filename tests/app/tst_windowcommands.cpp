/*
 * Qt Test cases that open document windows through a fixture and check how window commands show up
 * in menus, the status bar and the split button. Each case that needs a window builds its own
 * DocWindowFixture, usually settles ribbon or menu mode before opening the window, and then
 * reaches the command manager through that window's container. Commands are called directly or by
 * slot name, and the results are read back from action states, button tips, menu texts and widget
 * visibility. For the split buttons the icon itself is examined pixel by pixel to tell which way
 * its panes are divided.
 */
#include "app/docwindow/DocWindowManager.h"
#include "core/Exception.h"
#include "framework/icons/IconDatabases.h"
#include "framework/managers/Container.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonStatusBar.h"
#include "ribbon/menus/PopupMenuManager.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/support/TestRegistry.h"
#include "widgets/controls/ToolButtonMenu.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QToolButton>
#include <QToolTip>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QUuid>

#include <memory>

using Orvan::DocWindowMan::DocWindow;
using Orvan::DocWindowMan::DocWindowManager;
using TestSupport::DocWindowFixture;

namespace {

DocWindowManager *commandsOf(DocWindow *window)
{
    return window->container()->docWindowManager();
}

// Whether a picture is split into two panes side by side (a blank or dark line runs down its
// middle third, from its top to its bottom) or one above the other (one runs across it); -1 when
// neither or both.
int splitOfPicture(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    // Bounds of what is really drawn, so transparent margins around an icon do not shift the
    // middle third. For a fully transparent picture it stays null with width 0 and right -1, both
    // search loops below run zero times, and the result is -1.
    QRect drawn;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 64)
                drawn |= QRect(x, y, 1, 1);
        }
    }
    // A pane's paper is drawn light; the line between two panes is left out or drawn dark.
    auto parts = [&](int x, int y) {
        const QRgb pixel = image.pixel(x, y);
        return qAlpha(pixel) <= 64 || qGray(pixel) < 128;
    };
    // True only when every pixel of the column, over the drawn height, is see-through or dark; one
    // light opaque pixel means the column crosses a pane.
    auto partingColumn = [&](int x) {
        for (int y = drawn.top(); y <= drawn.bottom(); ++y) {
            if (!parts(x, y))
                return false;
        }
        return true;
    };
    auto partingRow = [&](int y) {
        for (int x = drawn.left(); x <= drawn.right(); ++x) {
            if (!parts(x, y))
                return false;
        }
        return true;
    };
    bool columns = false;
    // Only the middle third is searched, so a dark frame at the edge is not taken for the divider.
    // With drawn columns 0 to 43 the width is 44, a third is 14, and x runs from 14 to 29.
    for (int x = drawn.left() + drawn.width() / 3; x <= drawn.right() - drawn.width() / 3; ++x)
        columns = columns || partingColumn(x);
    bool rows = false;
    for (int y = drawn.top() + drawn.height() / 3; y <= drawn.bottom() - drawn.height() / 3; ++y)
        rows = rows || partingRow(y);
    // Equal flags cover both unclear cases: no line found at all, or lines both ways as in a
    // picture of four quarters.
    if (columns == rows)
        return -1;
    // The Qt::Orientation names how the panes are laid out, not how the line runs: an upright line
    // means panes side by side, hence Horizontal.
    return columns ? Qt::Horizontal : Qt::Vertical;
}

} // namespace

// Qt Test runs each private slot as a test function, and the one ending in _data supplies the rows
// for its namesake.
class tst_WindowCommands : public QObject
{
    Q_OBJECT
private slots:
    void splitButtonFollowsTheWindowShape();
    void splitCommandsTickTheirLayout_data();
    void splitCommandsTickTheirLayout();
    void windowMenuListsEveryWindow();
    void ribbonWindowHasNoMenusAndASwitchGroup();
    void viewButtonsPictureAndTellTheirLayout();
    void menuBarKeepsItsOrder();
    void tilingIsNotImplemented();
    void fullScreenHidesTheBarsAndBringsThemBack();
    void frameMenuListsBarsThenWindowOptions();
};

void tst_WindowCommands::splitButtonFollowsTheWindowShape()
{
    DocWindowFixture fixture;
    fixture.setShowRibbon(false);
    DocWindow *window = fixture.openWindow();
    DocWindowManager *commands = commandsOf(window);
    // Taller than wide should offer map above text, wider than tall map beside text. The
    // comparison is retried because the button need not have changed by the time resize() returns.
    window->resize(800, 1000);
    QTRY_COMPARE(commands->splitViewButton()->defaultAction()->text(), QStringLiteral("M&ap/Text"));
    window->resize(1000, 800);
    QTRY_COMPARE(commands->splitViewButton()->defaultAction()->text(), QStringLiteral("&Map|Text"));

    // The layout decides again at the next update; with separate map and text buttons a
    // single view leaves the button as it was.
    commands->showSplitViewHorTM();
    // No retry here: the command must have changed the button by the time it returns.
    QCOMPARE(commands->splitViewButton()->defaultAction()->text(), QStringLiteral("&Text|Map"));
    commands->showMindmapView();
    QCOMPARE(commands->splitViewButton()->defaultAction()->text(), QStringLiteral("&Text|Map"));
}

void tst_WindowCommands::splitCommandsTickTheirLayout_data()
{
    // The first column is a slot name for invokeMethod, the second the name of the action that
    // should end up checked.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("ticked");

    QTest::newRow("text over map") << QStringLiteral("showSplitViewVerTM") << QStringLiteral("splitviewvertm");
    QTest::newRow("map beside text") << QStringLiteral("showSplitViewHorMT") << QStringLiteral("splitviewhormt");
    QTest::newRow("map alone") << QStringLiteral("showMindmapView") << QStringLiteral("mindmapview");
    QTest::newRow("text alone") << QStringLiteral("showTextView") << QStringLiteral("textview");
}

void tst_WindowCommands::splitCommandsTickTheirLayout()
{
    QFETCH(QString, command);
    QFETCH(QString, ticked);

    DocWindowFixture fixture;
    fixture.setShowRibbon(false);
    DocWindow *window = fixture.openWindow();
    DocWindowManager *commands = commandsOf(window);
    // invokeMethod returns false when no slot of that name exists, so a misspelt row fails here.
    // The manager lives in this thread, which makes the call direct, and its effects can be
    // checked on the next lines.
    QVERIFY(QMetaObject::invokeMethod(commands, command.toLatin1().constData()));

    const QStringList names = {QStringLiteral("mindmapview"),    QStringLiteral("textview"),
                               QStringLiteral("splitviewhormt"), QStringLiteral("splitviewhortm"),
                               QStringLiteral("splitviewvermt"), QStringLiteral("splitviewvertm")};
    // Comparing the two booleans checks both directions: the expected action must be checked and
    // the other five must not be. The name is printed to tell which one failed.
    for (const QString &name : names)
        QVERIFY2(commands->action(name)->isChecked() == (name == ticked), qPrintable(name));
    if (ticked == QLatin1String("splitviewvertm")) {
        // Starting from 0 means a share that was never filled in fails the check, as 0 is 0.5 away
        // from the expected half.
        double text = 0;
        double map = 0;
        window->viewShares(&text, &map);
        // The splitter's pixel shares come back truncated.
        QVERIFY(qAbs(text - 0.5) < 0.01);
        QCOMPARE(window->splitterLayout(), int(DocWindow::TextOverMap));
    }
}

void tst_WindowCommands::windowMenuListsEveryWindow()
{
    DocWindowFixture fixture;
    fixture.setShowRibbon(false);
    DocWindow *first = fixture.openWindow();
    first->document()->setFileName(QStringLiteral("/tmp/plan.twvd"));
    // The new window shows the same document, so both menu entries carry the same file name and
    // only their numbers tell them apart.
    commandsOf(first)->addWindow();
    QCOMPARE(fixture.registry()->docWindowCount(), 2);
    DocWindow *second = fixture.registry()->docWindows().at(1);
    QCOMPARE(second->document(), first->document());

    QMenu menu;
    commandsOf(first)->fillWindowsMenu(&menu);
    QStringList texts = DocWindowFixture::menuTexts(&menu);
    // Numbered names for the keyboard; the path in each entry's tip.
    QCOMPARE(texts.mid(texts.size() - 2), QStringList({QStringLiteral("&1 plan.twvd"), QStringLiteral("&2 plan.twvd")}));
    QCOMPARE(menu.actions().last()->toolTip(), QDir::toNativeSeparators(QStringLiteral("/tmp/plan.twvd")));
    QAction *secondEntry = menu.actions().last();
    // The entry carries the window's id, which identifies the window even though its name is
    // shared.
    QCOMPARE(secondEntry->data().toUuid(), second->id());

    // Minimized first, so that choosing the entry has an effect to observe.
    second->showMinimized();
    commandsOf(first)->menuActionTriggered(secondEntry);
    QVERIFY(!second->isMinimized());
}

void tst_WindowCommands::ribbonWindowHasNoMenusAndASwitchGroup()
{
    DocWindowFixture fixture;
    fixture.setShowRibbon(true);
    DocWindow *window = fixture.openWindow();
    auto *menus = window->container()->popupMenuManager();
    QVERIFY(!menus->menu(0, window));
    QVERIFY(!menus->menuBar());
    QAction *full = commandsOf(window)->action(QStringLiteral("fullscreen"));
    QVERIFY(full);
    // The action still exists in ribbon mode and is only hidden, so looking it up by name keeps
    // working.
    QVERIFY(!full->isVisible());
    auto *group = window->statusBar()->findChild<Orvan::RibbonKit::RibbonStatusBarSwitchGroup *>();
    QVERIFY(group);
    QCOMPARE(group->actions().size(), 6);
    // Compares pointers: the status bar must hold the manager's own action, not a lookalike, so
    // that both share one checked state.
    QCOMPARE(group->actions().first(), commandsOf(window)->action(QStringLiteral("mindmapview")));
}

// The four split buttons of the status bar: each picture shows the panes as the button
// arranges them, and each button tells in its tip what it shows.
void tst_WindowCommands::viewButtonsPictureAndTellTheirLayout()
{
    DocWindowFixture fixture;
    // The icons are examined as pixels below, so the databases are created before the window and
    // its buttons.
    Orvan::IconDB::IconDatabases::createAll(Orvan::OrvanBase::AppEnv::instance()->iconSize());
    fixture.setShowRibbon(true);
    DocWindow *window = fixture.openWindow();
    window->show();
    // The buttons are tested for visibility, which needs the window to be on screen.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *group = window->statusBar()->findChild<Orvan::RibbonKit::RibbonStatusBarSwitchGroup *>();
    QVERIFY(group);
    const struct
    {
        const char *command;
        Qt::Orientation panes;
    } splits[] = {{"splitviewhormt", Qt::Horizontal},
                  {"splitviewhortm", Qt::Horizontal},
                  {"splitviewvermt", Qt::Vertical},
                  {"splitviewvertm", Qt::Vertical}};
    QStringList tips;
    for (const auto &split : splits) {
        QAction *action = commandsOf(window)->action(QLatin1String(split.command));
        QToolButton *button = group->buttonForAction(action);
        QVERIFY(button && button->isVisible());
        QCOMPARE(splitOfPicture(button->icon().pixmap(44, 44).toImage()), int(split.panes));
        // The tip a person gets when resting the pointer on the button.
        QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), button->mapToGlobal(QPoint(4, 4)));
        // sendEvent delivers at once, so the tip read next is the one in place after the button
        // has handled the help event.
        QApplication::sendEvent(button, &help);
        tips << button->toolTip();
    }
    // Covers every button in the group, including those not in the table above, which were sent no
    // help event here.
    for (QAction *action : group->actions())
        QVERIFY2(!group->buttonForAction(action)->toolTip().isEmpty(), qPrintable(action->text()));
    QCOMPARE(tips.size(), 4);
    // A count of 1 for each tip means that no two buttons share the same text.
    for (const QString &tip : qAsConst(tips))
        QCOMPARE(tips.count(tip), 1);
    // The tips follow the order of the table: index 0 is splitviewhormt and index 2 is
    // splitviewvermt.
    QVERIFY2(tips.first().contains(QLatin1String("left")), qPrintable(tips.first()));
    QVERIFY2(tips.at(2).contains(QLatin1String("above")), qPrintable(tips.at(2)));
}

void tst_WindowCommands::menuBarKeepsItsOrder()
{
    DocWindowFixture fixture;
    fixture.setShowRibbon(false);
    DocWindow *window = fixture.openWindow();
    Orvan::PopupMenuMan::PopupMenuManager *menus = window->container()->popupMenuManager();
    QStringList titles;
    for (QAction *action : menus->menuBar()->actions())
        titles.append(action->text());
    QCOMPARE(titles, QStringList({"&File", "&Edit", "&View", "&Idea", "&Link", "&Map", "&Tools", "&Layers", "&Window",
                                  "&Help"}));
    // Asked for again, a menu is the same; one deleted since stays gone.
    QMenu *tools = menus->menu(3, nullptr);
    QCOMPARE(menus->menuBar()->actions().at(6)->menu(), tools);
    delete menus->menu(11, nullptr);
    // After the outside deletion the manager must answer null, neither a dangling pointer nor a
    // newly built menu.
    QVERIFY(!menus->menu(11, window));

    QMenu *view = menus->menu(2, window);
    const QStringList viewEntries = DocWindowFixture::menuTexts(view);
    QVERIFY(viewEntries.contains(QStringLiteral("Full &Screen")));
    QVERIFY(viewEntries.contains(QStringLiteral("&Show")));
    QVERIFY(viewEntries.contains(QStringLiteral("&Status Bar")));
    const QStringList fileEntries = DocWindowFixture::menuTexts(menus->menu(0, window));
    QCOMPARE(fileEntries.mid(fileEntries.size() - 3),
             QStringList({QStringLiteral("&Close"), QStringLiteral("-"), QStringLiteral("&Quit")}));
}

void tst_WindowCommands::tilingIsNotImplemented()
{
    DocWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    try {
        commandsOf(window)->tile();
        // QFAIL records the failure and returns, so the test passes only through the catch block.
        QFAIL("tile() returned");
    } catch (const Orvan::Util::Exception &error) {
        QCOMPARE(error.code(), DocWindowManager::NotImplemented);
        QCOMPARE(error.message(), QStringLiteral("DocWindowManager::tile() not implemented"));
    }
}

void tst_WindowCommands::fullScreenHidesTheBarsAndBringsThemBack()
{
    DocWindowFixture fixture;
    fixture.setShowRibbon(true);
    DocWindow *window = fixture.openWindow();
    QWidget *ribbon = window->ribbonBar();
    // Shown explicitly, so that its absence after the switch can only come from full screen mode.
    ribbon->show();
    QVERIFY(window->statusBar()->isVisible());

    commandsOf(window)->setFullScreen(true);
    QVERIFY(window->fullScreen());
    QVERIFY(!ribbon->isVisible());
    QVERIFY(!window->statusBar()->isVisible());

    commandsOf(window)->setFullScreen(false);
    QVERIFY(!window->fullScreen());
    QVERIFY(ribbon->isVisible());
    QVERIFY(window->statusBar()->isVisible());
}

void tst_WindowCommands::frameMenuListsBarsThenWindowOptions()
{
    DocWindowFixture fixture;
    fixture.setShowRibbon(false);
    DocWindow *window = fixture.openWindow();
    // The caller owns the menu that createPopupMenu() returns, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(window->createPopupMenu());
    const QStringList texts = DocWindowFixture::menuTexts(menu.get());
    QVERIFY(texts.indexOf(QStringLiteral("View Actions")) >= 0);
    // This also fails when the second entry is missing: indexOf() then gives -1, and the first
    // index is already known to be 0 or more.
    QVERIFY(texts.indexOf(QStringLiteral("View Actions")) < texts.indexOf(QStringLiteral("&Show Button Labels")));
}

// The moc output is included after this because the Q_OBJECT class is defined in a source file
// rather than a header.
TW_TEST_MAIN(tst_WindowCommands)
#include "tst_windowcommands.moc"
