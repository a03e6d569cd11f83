#include "app/docman/DocumentManager.h"
#include "app/docwindow/DocWindow.h"
#include "framework/icons/SVGIconDatabase.h"
#include "platform/ribbon/RibbonQuickAccessBar.h"
#include "framework/app/AppEnv.h"
#include "framework/icons/IconDatabases.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/managers/WidgetActivationSwitcherQueue.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonBarParts.h"
#include "platform/ribbon/RibbonButton.h"
#include "platform/ribbon/RibbonControl.h"
#include "platform/ribbon/RibbonGroup.h"
#include "platform/ribbon/RibbonPage.h"
#include "platform/ribbon/RibbonStatusBar.h"
#include "platform/ribbon/RibbonSystemMenu.h"
#include "platform/ribbon/RibbonToolBarControl.h"
#include "ribbon/ribbon/RibbonManager.h"
#include "tests/ribbon/RibbonWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWidgetAction>
#include <QUuid>

using Orvan::DocWindowMan::DocWindow;
using Orvan::OrvanBase::UIWidgetRegistry;
using Orvan::RibbonKit::RibbonBar;
using Orvan::RibbonKit::RibbonGroup;
using Orvan::RibbonKit::RibbonPage;
using Orvan::RibbonMan::RibbonManager;
using TestSupport::FakeCommands;
using TestSupport::RibbonWindowFixture;

namespace {

// The button a person clicks for the action in a group (a plain button or a tool-bar item).
QToolButton *ribbonButtonFor(RibbonGroup *group, QAction *action)
{
    // Searches all descendants by default action, so it finds plain buttons, tool-bar items and
    // also the group's launcher button, which the launcher test relies on. The first match wins.
    for (QToolButton *button : group->findChildren<QToolButton *>()) {
        if (button->defaultAction() == action)
            return button;
    }
    // Callers that click the result need a button to exist; the null is for those that check it
    // first.
    return nullptr;
}

// The entries of a File menu pop-up page, without its caption.
QList<QAction *> ribbonPageEntries(QMenu *page)
{
    QList<QAction *> entries;
    for (QAction *action : page->actions()) {
        // The caption of such a page is a QWidgetAction, so leaving out that type leaves the
        // entries that stand for commands.
        if (!qobject_cast<QWidgetAction *>(action))
            entries.append(action);
    }
    return entries;
}

// Gives the titles in bar order with their ampersands still in them, so expected values have to be
// written as "&Tools". Pages without a visible tab are skipped, though the bar still counts them.
QStringList ribbonVisibleTabTitles(RibbonBar *bar)
{
    QStringList titles;
    for (RibbonPage *page : bar->pages()) {
        if (page->isPageVisible())
            titles.append(page->title());
    }
    return titles;
}

// Ten commands that share one place in the ribbon: the first becomes the button and the other nine
// its menu. Two of them are registered as format and colour actions, to show that these kinds
// become entries as well.
const QVector<FakeCommands::Command> kSelectionCommands = {
    {UIWidgetRegistry::ActionKind, "selectedit"},
    {UIWidgetRegistry::ActionKind, "selectalledit"},
    {UIWidgetRegistry::ActionKind, "selectallideasmindmapview"},
    {UIWidgetRegistry::ActionKind, "selectalllinksmindmapview"},
    {UIWidgetRegistry::FormatActionKind, "selectsamelevelideasmindmapview"},
    {UIWidgetRegistry::ActionKind, "selectsamestatusideasmindmapview"},
    {UIWidgetRegistry::ActionKind, "selectsametypeideasmindmapview"},
    {UIWidgetRegistry::ColorActionKind, "selectsubtreeideasmindmapview"},
    {UIWidgetRegistry::ActionKind, "selectsubtreelinksmindmapview"},
    {UIWidgetRegistry::ActionKind, "selectconnectedideasmindmapview"},
};

} // namespace

// Each test makes its own fixture and window, so the slots do not build on one another. The slot
// ending in _data supplies the rows for the test of the same name, a pairing Qt Test makes by
// name.
class tst_RibbonWindow : public QObject
{
    Q_OBJECT
private slots:
    void menuBarWindowHasNoRibbon();
    void ribbonWindowShowsTheTablePages();
    void tabClickBringsItsPageUp();
    void selectionRowIsOneMenuButton();
    void sameActionGetsAButtonInEveryGroup();
    void launcherRunsTheSharedSettingsCommand();
    void ctrlF1MinimisesAndRestores();
    void contextPagesShowOnRequest();
    void mirrorPassesChoicesToTheRegisteredBox();
    void mirrorFollowsTheRegisteredBox();
    void fileMenuOpenRunsTheOpenCommand();
    void fileMenuReadsInTableOrder();
    void fileMenuEntryFollowsItsCommandsState();
    void quitButtonRunsTheQuitCommand();
    void primingLeavesAnOpenMenuAlone();
    void statusBarViewButtonsShowTheirOwnPictures();
    void windowsGroupSwitchesToAnotherWindow();
    void iconSizeSettingSizesTheRibbonsIcons_data();
    void iconSizeSettingSizesTheRibbonsIcons();
};

// Commands are registered here on purpose: even with something to show, a menu-bar window must
// leave its ribbon bar empty and hidden, and its manager without pages, groups or actions.
void tst_RibbonWindow::menuBarWindowHasNoRibbon()
{
    RibbonWindowFixture fixture(false, kSelectionCommands);
    DocWindow *window = fixture.openWindow();
    RibbonBar *bar = window->ribbonBar();
    QVERIFY(bar->isHidden());
    QCOMPARE(bar->pageCount(), 0);
    QVERIFY(!bar->systemButtonAction());
    RibbonManager *ribbon = RibbonWindowFixture::ribbonOf(window);
    QVERIFY(ribbon->pageKeys().isEmpty());
    QVERIFY(ribbon->groupKeys().isEmpty());
    QVERIFY(!ribbon->systemAction());
    QVERIFY(!ribbon->minimizeAction());
    // Nothing for a context page to show either.
    ribbon->showContextPage(QStringLiteral("text"));
    // Asking for a context page in such a window must not create one.
    QCOMPARE(bar->pageCount(), 0);
    // The hidden bar still holds the window's menu widget slot. QVERIFY with == is used because
    // QCOMPARE wants both pointers to be of the same type.
    QVERIFY(window->menuWidget() == bar);
}

// Checks the ribbon built from the shell's own commands alone. Pages and groups exist in full
// number, but those without commands stay hidden.
void tst_RibbonWindow::ribbonWindowShowsTheTablePages()
{
    RibbonWindowFixture fixture(true);
    DocWindow *window = fixture.openWindow();
    RibbonBar *bar = window->ribbonBar();
    QVERIFY(bar->isVisible());
    // Only the pages with commands of the shell's managers show; the others wait for theirs.
    QCOMPARE(ribbonVisibleTabTitles(bar), QStringList({"&Tools", "&View", "&Help"}));
    // Counts hidden pages too: fourteen exist, while only three showed a tab above.
    QCOMPARE(bar->pageCount(), 14);
    RibbonManager *ribbon = RibbonWindowFixture::ribbonOf(window);
    QCOMPARE(ribbon->groupKeys().size(), 36);
    // isHidden is asked, not isVisible, because a group on a page that is not current is invisible
    // as well. isHidden tells only whether the group itself was hidden.
    QVERIFY(ribbon->group(QStringLiteral("spelling"))->isHidden());
    QVERIFY(ribbon->group(QStringLiteral("layers"))->isHidden());
    QVERIFY(!ribbon->group(QStringLiteral("view"))->isHidden());

    // The shell's commands are in place already: the view commands as large buttons, the
    // window command as a small one.
    QAction *textView = qobject_cast<QAction *>(RibbonWindowFixture::command(window, "textviewdocwindowman"));
    // The group is checked in two steps: it has a control for the action, and that control's
    // button has the large look.
    RibbonGroup *view = ribbon->group(QStringLiteral("view"));
    QVERIFY(view->controlByAction(textView));
    auto *textButton = qobject_cast<Orvan::RibbonKit::RibbonButton *>(ribbonButtonFor(view, textView));
    QVERIFY(textButton);
    QCOMPARE(textButton->look(), Orvan::RibbonKit::RibbonButton::Large);
    // The split-view tool-button menu (kind 18) has no place in a group; its row still counts.
    auto *splitMenu = qobject_cast<QWidget *>(RibbonWindowFixture::command(window, "splitviewmenudocwindowman"));
    // The menu must exist as a registered widget; without this check, its absence from the bar
    // would prove nothing.
    QVERIFY(splitMenu);
    QVERIFY(!window->ribbonBar()->isAncestorOf(splitMenu));
    QAction *newWindow = qobject_cast<QAction *>(RibbonWindowFixture::command(window, "newwindowdocwindowman"));
    QVERIFY(ribbon->group(QStringLiteral("viewwindows"))->controlByAction(newWindow));
    // The same command also appears on the File menu's Open page, so the group must hold a control
    // for it without taking it away from there.
    QAction *convert = qobject_cast<QAction *>(RibbonWindowFixture::command(window, "batchconvertdocman"));
    QVERIFY(ribbon->group(QStringLiteral("batchconverttools"))->controlByAction(convert));
}

// Tools is the first visible tab and is clicked last. By then Help is current, so each of the last
// two clicks has to bring about a real change.
void tst_RibbonWindow::tabClickBringsItsPageUp()
{
    RibbonWindowFixture fixture(true);
    DocWindow *window = fixture.openActiveWindow();
    RibbonManager *ribbon = RibbonWindowFixture::ribbonOf(window);
    RibbonBar *bar = window->ribbonBar();
    for (const char *key : {"view", "help", "tools"}) {
        RibbonPage *page = ribbon->page(QLatin1String(key));
        QTest::mouseClick(RibbonWindowFixture::tabOf(page), Qt::LeftButton);
        QCOMPARE(bar->currentPage(), page);
        QVERIFY(page->isVisible());
    }
}

// Checks that a row of related commands folds into a single control, and that an entry picked from
// its menu runs the registered command.
void tst_RibbonWindow::selectionRowIsOneMenuButton()
{
    RibbonWindowFixture fixture(true, kSelectionCommands);
    DocWindow *window = fixture.openActiveWindow();
    RibbonManager *ribbon = RibbonWindowFixture::ribbonOf(window);
    RibbonGroup *edit = ribbon->group(QStringLiteral("edit"));
    QCOMPARE(edit->controlCount(), 1);
    QAction *shown = edit->controlByIndex(0)->defaultAction();
    QCOMPARE(shown->text(), QStringLiteral("selectedit"));
    QMenu *menu = shown->menu();
    QVERIFY(menu);
    const QList<QAction *> entries = menu->actions();
    // Ten commands less "selectedit", which heads the button. The check below makes sure it is not
    // repeated as an entry.
    QCOMPARE(entries.size(), 9);
    QCOMPARE(entries.first()->text(), QStringLiteral("selectalledit"));
    QCOMPARE(entries.last()->text(), QStringLiteral("selectconnectedideasmindmapview"));
    QVERIFY(!entries.contains(qobject_cast<QAction *>(RibbonWindowFixture::command(window, "selectedit"))));

    // A person opens the menu from the button and picks the first entry.
    QTest::mouseClick(RibbonWindowFixture::tabOf(ribbon->page(QStringLiteral("ideamap"))), Qt::LeftButton);
    QSignalSpy picked(entries.first(), &QAction::triggered);
    // Set up before the click that opens the menu, because a tool button may run its menu in an
    // event loop of its own. The click would then not return until the menu had closed.
    RibbonWindowFixture::onNextPopup([&entries](QMenu *open) {
        QTest::mouseClick(open, Qt::LeftButton, {}, open->actionGeometry(entries.first()).center());
    });
    QTest::mouseClick(ribbonButtonFor(edit, shown), Qt::LeftButton);
    QTRY_COMPARE(picked.count(), 1);
}

// One action belongs to four clipboard groups. Each group must have a control of its own, because
// a widget can sit in only one place.
void tst_RibbonWindow::sameActionGetsAButtonInEveryGroup()
{
    RibbonWindowFixture fixture(true, {{UIWidgetRegistry::ActionKind, "pasteedit"}});
    DocWindow *window = fixture.openActiveWindow();
    RibbonManager *ribbon = RibbonWindowFixture::ribbonOf(window);
    auto *paste = qobject_cast<QAction *>(RibbonWindowFixture::command(window, "pasteedit"));
    QList<Orvan::RibbonKit::RibbonControl *> controls;
    for (const char *key : {"clipboard", "tableclipboard", "textclipboard", "imageclipboard"}) {
        Orvan::RibbonKit::RibbonControl *control = ribbon->group(QLatin1String(key))->controlByAction(paste);
        QVERIFY2(control, key);
        // Fails if two groups hand out the same control object for the action.
        QVERIFY(!controls.contains(control));
        controls.append(control);
    }
    QSignalSpy triggered(paste, &QAction::triggered);
    // Four buttons stand for the action, yet a click on one of them must trigger it exactly once.
    QTest::mouseClick(ribbonButtonFor(ribbon->group(QStringLiteral("clipboard")), paste), Qt::LeftButton);
    QCOMPARE(triggered.count(), 1);
}

// Three groups open the same settings through their corner launcher, so all of them must carry the
// one registered action and no copy of it.
void tst_RibbonWindow::launcherRunsTheSharedSettingsCommand()
{
    RibbonWindowFixture fixture(true, {{UIWidgetRegistry::ActionKind, "mindmapsettingsmindmapview"},
                                       {UIWidgetRegistry::FormatActionKind, "textfontedit"}});
    DocWindow *window = fixture.openActiveWindow();
    RibbonManager *ribbon = RibbonWindowFixture::ribbonOf(window);
    auto *settings = qobject_cast<QAction *>(RibbonWindowFixture::command(window, "mindmapsettingsmindmapview"));
    for (const char *key : {"ideasettings", "ideashape", "linksettings"}) {
        QVERIFY2(ribbon->group(QLatin1String(key))->isOptionButtonVisible(), key);
        QCOMPARE(ribbon->group(QLatin1String(key))->optionButtonAction(), settings);
    }
    // The font launcher is registered as a format command, not a plain one: no launcher.
    QVERIFY(!ribbon->group(QStringLiteral("fontedit"))->isOptionButtonVisible());
    // This group stands for those that have no launcher at all, whereas the font group lacks one
    // because of its command's kind.
    QVERIFY(!ribbon->group(QStringLiteral("clipboard"))->isOptionButtonVisible());

    // The idea shape group is on the Style page, which has to be current before its launcher can
    // be clicked as a person would.
    QTest::mouseClick(RibbonWindowFixture::tabOf(ribbon->page(QStringLiteral("style"))), Qt::LeftButton);
    QSignalSpy triggered(settings, &QAction::triggered);
    // The launcher's default action is the settings command, so the general button search finds it
    // too.
    QTest::mouseClick(ribbonButtonFor(ribbon->group(QStringLiteral("ideashape")), settings), Qt::LeftButton);
    QCOMPARE(triggered.count(), 1);
}

// Checks the round trip by keyboard and then the bar's button, both of which work through the one
// checkable action. Its text, status tip and icon describe what the next press will do, not the
// present state.
void tst_RibbonWindow::ctrlF1MinimisesAndRestores()
{
    RibbonWindowFixture fixture(true);
    DocWindow *window = fixture.openActiveWindow();
    RibbonManager *ribbon = RibbonWindowFixture::ribbonOf(window);
    RibbonBar *bar = window->ribbonBar();
    QAction *minimize = ribbon->minimizeAction();
    QVERIFY(minimize);
    Orvan::IconDB::SVGIconDatabase *icons = Orvan::IconDB::SVGIconDatabase::instance();
    QVERIFY(icons);
    // QIcon has no comparison operator, so cache keys are compared. This works as long as the
    // database returns the same icon, or a copy of it, each time it is asked.
    const qint64 minimizeIcon = icons->icon(QStringLiteral("ribbonminimize")).cacheKey();
    const qint64 maximizeIcon = icons->icon(QStringLiteral("ribbonmaximize")).cacheKey();
    QVERIFY(!minimize->isChecked());
    QCOMPARE(minimize->text(), QStringLiteral("Minimize the Ribbon"));
    QCOMPARE(minimize->icon().cacheKey(), minimizeIcon);
    // Measured before anything is minimised, so that both the smaller and the restored height can
    // be checked against it.
    const int fullHeight = bar->sizeHint().height();

    QTest::keyClick(window, Qt::Key_F1, Qt::ControlModifier);
    QVERIFY(bar->isMinimized());
    QVERIFY(minimize->isChecked());
    QCOMPARE(minimize->text(), QStringLiteral("Maximize the Ribbon"));
    QCOMPARE(minimize->statusTip(), QStringLiteral("Show the entire Ribbon."));
    QCOMPARE(minimize->icon().cacheKey(), maximizeIcon);
    QVERIFY(bar->sizeHint().height() < fullHeight);

    QTest::keyClick(window, Qt::Key_F1, Qt::ControlModifier);
    QVERIFY(!bar->isMinimized());
    QVERIFY(!minimize->isChecked());
    QCOMPARE(minimize->text(), QStringLiteral("Minimize the Ribbon"));
    QCOMPARE(minimize->statusTip(), QStringLiteral("Show only the tab names on the Ribbon"));
    QCOMPARE(minimize->icon().cacheKey(), minimizeIcon);
    QCOMPARE(bar->sizeHint().height(), fullHeight);

    // The bar's own button does the same.
    QToolButton *button = nullptr;
    // The button is recognised by the action it shares with the shortcut, not by its place or
    // name.
    for (QToolButton *candidate : bar->findChildren<QToolButton *>()) {
        if (candidate->defaultAction() == minimize)
            button = candidate;
    }
    QVERIFY(button);
    // The bar was restored by the second key press, so this third switch has to minimise it again.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(bar->isMinimized());
    QVERIFY(minimize->isChecked());
}

// Follows a contextual page through showing, leaving, returning and hiding, and checks which page
// is current after each step.
void tst_RibbonWindow::contextPagesShowOnRequest()
{
    RibbonWindowFixture fixture(true);
    DocWindow *window = fixture.openActiveWindow();
    RibbonManager *ribbon = RibbonWindowFixture::ribbonOf(window);
    RibbonBar *bar = window->ribbonBar();
    RibbonPage *text = ribbon->page(QStringLiteral("text"));
    QVERIFY(!text->isPageVisible());

    // One call does two things: it makes the tab visible and makes the page current.
    ribbon->showContextPage(QStringLiteral("text"));
    QVERIFY(text->isPageVisible());
    QCOMPARE(bar->currentPage(), text);
    QVERIFY(RibbonWindowFixture::tabOf(text)->isVisible());

    // A person moves to another tab and back.
    QTest::mouseClick(RibbonWindowFixture::tabOf(ribbon->page(QStringLiteral("view"))), Qt::LeftButton);
    QCOMPARE(bar->currentPage(), ribbon->page(QStringLiteral("view")));
    QTest::mouseClick(RibbonWindowFixture::tabOf(text), Qt::LeftButton);
    QCOMPARE(bar->currentPage(), text);

    // An unknown key changes nothing.
    QList<bool> shown;
    // Records the visibility of every page first, so the loop below can prove that unknown keys
    // neither showed nor hid one.
    for (RibbonPage *page : bar->pages())
        shown.append(page->isPageVisible());
    ribbon->showContextPage(QStringLiteral("nosuchpage"));
    ribbon->hideContextPage(QStringLiteral("nosuchpage"));
    QCOMPARE(bar->currentPage(), text);
    for (int i = 0; i < bar->pageCount(); ++i)
        QCOMPARE(bar->page(i)->isPageVisible(), shown.at(i));

    ribbon->hideContextPage(QStringLiteral("text"));
    QVERIFY(!text->isPageVisible());
    // Hiding the current page must leave another one current, and one whose tab can be seen.
    QVERIFY(bar->currentPage() != text);
    QVERIFY(bar->currentPage()->isPageVisible());

    // The page a person worked on comes back when the text editor lets go, not the page that
    // happens to stand before the contextual one.
    RibbonPage *style = ribbon->page(QStringLiteral("tools"));
    // Despite its name, the variable holds the Tools page. The Style page has no visible tab with
    // only the shell's commands, so it could not be clicked here.
    QTest::mouseClick(RibbonWindowFixture::tabOf(style), Qt::LeftButton);
    QCOMPARE(bar->currentPage(), style);
    ribbon->showContextPage(QStringLiteral("text"));
    QCOMPARE(bar->currentPage(), text);
    // From one kind of idea to another: the table page takes over from the text page.
    ribbon->hideContextPage(QStringLiteral("text"));
    // The page to return to has to outlast the change of context: Tools, then text, then table,
    // and after both are hidden Tools is current again.
    ribbon->showContextPage(QStringLiteral("table"));
    ribbon->hideContextPage(QStringLiteral("table"));
    QCOMPARE(bar->currentPage(), style);
    // A page hidden while another is current leaves the current one alone.
    QTest::mouseClick(RibbonWindowFixture::tabOf(ribbon->page(QStringLiteral("view"))), Qt::LeftButton);
    // The text page is already hidden at this point, so the call must not bring back the page
    // remembered earlier.
    ribbon->hideContextPage(QStringLiteral("text"));
    QCOMPARE(bar->currentPage(), ribbon->page(QStringLiteral("view")));
}

// The registered font boxes stay out of the ribbon, and mirrors stand in for them. A choice in a
// mirror has to arrive as signals of the registered box, because the box's manager listens there.
void tst_RibbonWindow::mirrorPassesChoicesToTheRegisteredBox()
{
    RibbonWindowFixture fixture(true, {{UIWidgetRegistry::ComboBoxKind, "fontsizesedit"},
                                       {UIWidgetRegistry::FontComboBoxKind, "fontselectionedit"}});
    DocWindow *window = fixture.openActiveWindow();
    RibbonManager *ribbon = RibbonWindowFixture::ribbonOf(window);
    auto *sizes = qobject_cast<QComboBox *>(RibbonWindowFixture::command(window, "fontsizesedit"));
    QVERIFY(sizes);
    // One mirror in each of the three font tool bars; the registered boxes stay where they were.
    QCOMPARE(ribbon->comboMirrors().size(), 3);
    QCOMPARE(ribbon->fontComboMirrors().size(), 3);
    QVERIFY(!window->ribbonBar()->isAncestorOf(sizes));

    QTest::mouseClick(RibbonWindowFixture::tabOf(ribbon->page(QStringLiteral("style"))), Qt::LeftButton);
    QComboBox *mirror = nullptr;
    // There is one mirror for each font tool bar, so the one inside the Style page's font group is
    // picked by its ancestor.
    for (QComboBox *candidate : ribbon->comboMirrors()) {
        if (ribbon->group(QStringLiteral("fontedit"))->isAncestorOf(candidate))
            mirror = candidate;
    }
    QVERIFY(mirror);
    QVERIFY(mirror->isVisible());
    // The mirror uses the very model of the registered box, so its entries cannot drift apart from
    // the original's.
    QCOMPARE(mirror->model(), sizes->model());
    QCOMPARE(mirror->toolTip(), sizes->toolTip());
    QVERIFY(Orvan::UIUtil::WidgetActivationSwitcherQueue::instance()->isIgnored(mirror));

    // The spies watch the registered box, not the mirror. QComboBox overloads these signals for
    // int and QString, so each spy has to name the overload it wants.
    QSignalSpy activated(sizes, qOverload<int>(&QComboBox::activated));
    QSignalSpy changed(sizes, qOverload<int>(&QComboBox::currentIndexChanged));
    QSignalSpy activatedText(sizes, qOverload<const QString &>(&QComboBox::activated));
    // A person opens the mirror's list, moves down to the fifth entry and takes it.
    mirror->showPopup();
    QAbstractItemView *list = mirror->view();
    QTRY_VERIFY(list->isVisible());
    // The list starts at row 0, so four presses of Down lead to row 4, the fifth entry, whose text
    // is "150%".
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_COMPARE(activated.count(), 1);
    QCOMPARE(activated.first().first().toInt(), 4);
    QCOMPARE(activatedText.first().first().toString(), QStringLiteral("150%"));
    // The box announces index 4 exactly once, although its own current index does not move, as the
    // last check shows.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 4);
    // The mirror passes the choice on without setting the box. It still stands at 0, and its index
    // remains for its manager to change.
    QCOMPARE(sizes->currentIndex(), 0);
}

// The opposite direction: the mirrors take over the registered box's index, whether or not the box
// could announce it.
void tst_RibbonWindow::mirrorFollowsTheRegisteredBox()
{
    RibbonWindowFixture fixture(true, {{UIWidgetRegistry::ComboBoxKind, "fontsizesedit"}});
    DocWindow *window = fixture.openActiveWindow();
    RibbonManager *ribbon = RibbonWindowFixture::ribbonOf(window);
    auto *sizes = qobject_cast<QComboBox *>(RibbonWindowFixture::command(window, "fontsizesedit"));
    const QList<QComboBox *> mirrors = ribbon->comboMirrors();
    QCOMPARE(mirrors.size(), 3);

    QSignalSpy changed(sizes, qOverload<int>(&QComboBox::currentIndexChanged));
    // An ordinary change is announced by the box, so all three mirrors must show index 2 at once,
    // without any waiting.
    sizes->setCurrentIndex(2);
    for (QComboBox *mirror : mirrors)
        QCOMPARE(mirror->currentIndex(), 2);
    // The mirrors follow without echoing the change back.
    QCOMPARE(changed.count(), 1);

    // A manager that sets its box with signals blocked: a mirror on screen catches up when it
    // is painted, one off screen when it is shown. (Mirrors are made in group-table order:
    // the Style, Table and Text pages.)
    QTest::mouseClick(RibbonWindowFixture::tabOf(ribbon->page(QStringLiteral("style"))), Qt::LeftButton);
    // These two checks secure the starting point: one mirror on screen and one off screen, since
    // each catches up in a different way.
    QVERIFY(mirrors.at(0)->isVisible());
    QVERIFY(!mirrors.at(1)->isVisible());
    // With its signals blocked the box moves from 2 to 5 unheard, so the mirrors still stand at 2
    // until something makes them look.
    sizes->blockSignals(true);
    sizes->setCurrentIndex(5);
    sizes->blockSignals(false);
    // repaint paints at once, where update would only schedule it, so the index can be compared on
    // the next line.
    mirrors.at(0)->repaint();
    QCOMPARE(mirrors.at(0)->currentIndex(), 5);
    // Showing the page shows its mirror, which is the moment an off-screen mirror has to read the
    // box again.
    ribbon->showContextPage(QStringLiteral("table"));
    QVERIFY(mirrors.at(1)->isVisible());
    QCOMPARE(mirrors.at(1)->currentIndex(), 5);
    // Still the one change from the start: the blocked change was not announced, and neither
    // mirror wrote back to the box while catching up.
    QCOMPARE(changed.count(), 1);
}

// Covers both halves of the split Open entry: its page of related commands, and a click on the
// entry that runs the open command itself.
void tst_RibbonWindow::fileMenuOpenRunsTheOpenCommand()
{
    RibbonWindowFixture fixture(true);
    DocWindow *window = fixture.openActiveWindow();
    RibbonManager *ribbon = RibbonWindowFixture::ribbonOf(window);
    auto *open = qobject_cast<QAction *>(RibbonWindowFixture::command(window, "fileopendocman"));
    QVERIFY(open);
    // Only the ribbon's part is under test here: the command's own dialog stays shut.
    QObject::disconnect(open, &QAction::triggered, window->container()->documentManager(), nullptr);
    QSignalSpy opened(open, &QAction::triggered);

    auto *menu = qobject_cast<Orvan::RibbonKit::RibbonSystemMenu *>(ribbon->systemAction()->menu());
    QVERIFY(menu);
    QAction *entry = nullptr;
    // The entry is an action of the menu's own, so it is found by the command's text together with
    // having a pop-up page.
    for (QAction *action : menu->actions()) {
        if (action->text() == open->text() && action->menu())
            entry = action;
    }
    QVERIFY(entry);
    QVERIFY(menu->isSplitEntry(entry));
    // The order counts as well, because the lists are compared as a whole. The caption is left out
    // by ribbonPageEntries.
    QList<QAction *> expected;
    for (const char *key : {"fileopendocman", "filedownloaddocman", "fileimportdocman", "batchconvertdocman"})
        expected.append(qobject_cast<QAction *>(RibbonWindowFixture::command(window, QLatin1String(key))));
    QCOMPARE(ribbonPageEntries(entry->menu()), expected);
    auto *page = qobject_cast<Orvan::RibbonKit::RibbonPageSystemPopup *>(entry->menu());
    QVERIFY(page);
    QCOMPARE(page->caption(), QStringLiteral("Open and import documents."));

    // A person clicks File, then Open.
    RibbonWindowFixture::onNextPopup([entry](QMenu *shown) {
        // The centre of the entry lies in the part that runs the command and not in the part that
        // opens its page.
        QTest::mouseClick(shown, Qt::LeftButton, {}, shown->actionGeometry(entry).center());
    });
    auto *systemButton = window->ribbonBar()->findChild<Orvan::RibbonKit::RibbonSystemButton *>();
    QVERIFY(systemButton);
    QCOMPARE(systemButton->defaultAction()->text(), QStringLiteral("&File"));
    QTest::mouseClick(systemButton, Qt::LeftButton);
    QTRY_COMPARE(opened.count(), 1);
    // Choosing an entry must also close the File menu; running the command alone is not enough.
    QTRY_VERIFY(!menu->isVisible());
}

// Writes the whole menu as a list of texts and compares it in one go, so a missing entry, a
// changed order and a doubled separator all fail.
void tst_RibbonWindow::fileMenuReadsInTableOrder()
{
    RibbonWindowFixture fixture(true);
    DocWindow *window = fixture.openWindow();
    RibbonManager *ribbon = RibbonWindowFixture::ribbonOf(window);
    auto *menu = qobject_cast<Orvan::RibbonKit::RibbonSystemMenu *>(ribbon->systemAction()->menu());
    QStringList entries;
    for (QAction *action : menu->actions()) {
        // The row of buttons at the bottom is a widget action without an entry text, so it gets a
        // mark of its own in the list.
        if (qobject_cast<QWidgetAction *>(action))
            entries.append(QStringLiteral("[buttons]"));
        else
            entries.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    // No print commands are registered yet: their block is left out.
    QCOMPARE(entries, QStringList({"&New Document", "New From &Template Document...", "&Open...", "&Save", "-",
                                   "P&roperties...", "-", "&Close", "-", "[buttons]"}));
    QAction *save = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text() == QLatin1String("&Save"))
            save = action;
    }
    // The page under Save lists the plain save command first, followed by its variants, in the
    // order of these keys.
    QList<QAction *> expected;
    for (const char *key : {"filesavedocman", "filesaveasdocman", "filesaveastemplatedocman", "savesettingsdocman"})
        expected.append(qobject_cast<QAction *>(RibbonWindowFixture::command(window, QLatin1String(key))));
    QCOMPARE(ribbonPageEntries(save->menu()), expected);
}

// The File menu has its own action for the command, so enabled state and visibility have to be
// carried over from the command whenever they change.
void tst_RibbonWindow::fileMenuEntryFollowsItsCommandsState()
{
    RibbonWindowFixture fixture(true);
    DocWindow *window = fixture.openWindow();
    RibbonManager *ribbon = RibbonWindowFixture::ribbonOf(window);
    auto *save = qobject_cast<QAction *>(RibbonWindowFixture::command(window, "filesavedocman"));
    // Cuts the connection to the document manager, so that the later click is only counted and
    // nothing is really saved.
    QObject::disconnect(save, &QAction::triggered, window->container()->documentManager(), nullptr);
    QSignalSpy saved(save, &QAction::triggered);
    QAction *entry = nullptr;
    for (QAction *action : ribbon->systemAction()->menu()->actions()) {
        // Skipping the command itself makes sure that the test looks at the menu's own action, for
        // which following the state is a task and not a given.
        if (action != save && action->text() == save->text())
            entry = action;
    }
    QVERIFY(entry);
    QMenu *menu = ribbon->systemAction()->menu();
    // Opens the menu afresh each time and clicks the entry by its place. The wait is needed
    // because popup returns before the menu is sure to be visible.
    auto clickEntry = [window, menu, entry]() {
        menu->popup(window->mapToGlobal(QPoint(10, 40)));
        QTRY_VERIFY(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    };

    // A command its manager disabled does not run from the File menu.
    save->setEnabled(false);
    QVERIFY(!entry->isEnabled());
    clickEntry();
    QCOMPARE(saved.count(), 0);
    // A click on a disabled entry does not close a menu, so it is closed by hand here. After the
    // enabled click below it has to close by itself.
    menu->close();
    QTRY_VERIFY(!menu->isVisible());

    save->setEnabled(true);
    QVERIFY(entry->isEnabled());
    clickEntry();
    QTRY_COMPARE(saved.count(), 1);
    QTRY_VERIFY(!menu->isVisible());

    // Hidden with its command, too.
    save->setVisible(false);
    QVERIFY(!entry->isVisible());
}

// Runs the quit command through the button at the foot of the File menu, first directly and then
// by keyboard alone.
void tst_RibbonWindow::quitButtonRunsTheQuitCommand()
{
    RibbonWindowFixture fixture(true);
    DocWindow *window = fixture.openWindow();
    RibbonManager *ribbon = RibbonWindowFixture::ribbonOf(window);
    auto *quit = qobject_cast<QAction *>(RibbonWindowFixture::command(window, "quitdocwindowman"));
    QVERIFY(quit);
    // With no receiver named, this removes every connection of the signal, so the test program
    // does not quit. It must come before the spy is made, whose own connection would otherwise be
    // cut as well.
    QObject::disconnect(quit, &QAction::triggered, nullptr, nullptr);
    QSignalSpy quitting(quit, &QAction::triggered);
    auto *menu = qobject_cast<Orvan::RibbonKit::RibbonSystemMenu *>(ribbon->systemAction()->menu());
    const QList<QAction *> buttons = menu->popupBarActions();
    QCOMPARE(buttons.size(), 1);
    // The label carries the application's display name, so it is built here in the same way and
    // not written out.
    QCOMPARE(buttons.first()->text(), QStringLiteral("&Quit %1").arg(QGuiApplication::applicationDisplayName()));
    buttons.first()->trigger();
    QCOMPARE(quitting.count(), 1);

    // From the keyboard: Alt+F opens the menu, Q presses the button.
    window->show();
    window->activateWindow();
    // Keyboard shortcuts reach only an active window, so the test waits for activation before it
    // sends Alt+F.
    QVERIFY(QTest::qWaitForWindowActive(window));
    RibbonWindowFixture::onNextPopup([](QMenu *shown) { QTest::keyClick(shown, Qt::Key_Q); });
    // Keys go to the widget with the focus, as they do for a person, and to the window only when
    // nothing has it.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_F, Qt::AltModifier);
    // The count includes the direct trigger above, so the key press adds the second one.
    QTRY_COMPARE(quitting.count(), 2);
    QTRY_VERIFY(!menu->isVisible());
}

// Priming works on the File menu ahead of its use and must go unnoticed: a closed menu stays
// closed, the window stays active, and an open menu stays open.
void tst_RibbonWindow::primingLeavesAnOpenMenuAlone()
{
    RibbonWindowFixture fixture(true);
    DocWindow *window = fixture.openActiveWindow();
    RibbonManager *ribbon = RibbonWindowFixture::ribbonOf(window);
    QMenu *menu = ribbon->systemAction()->menu();
    ribbon->primeSystemMenu();
    // Events are processed before the check, so that a menu appearing only with delay would be
    // noticed too.
    QCoreApplication::processEvents();
    QVERIFY(!menu->isVisible());
    // Priming never takes the keyboard from the window.
    QCOMPARE(QApplication::activeWindow(), window);
    menu->popup(window->mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(menu->isVisible());
    // The same call again, now while the menu is in use; it must not close it.
    ribbon->primeSystemMenu();
    QVERIFY(menu->isVisible());
    menu->close();
}

// The status bar's view buttons each show a picture of their own: Map|Text and Text|Map, and
// Map/Text and Text/Map, show where each pane stands.
void tst_RibbonWindow::statusBarViewButtonsShowTheirOwnPictures()
{
    RibbonWindowFixture fixture(true);
    DocWindow *window = fixture.openActiveWindow();
    auto *bar = qobject_cast<Orvan::RibbonKit::RibbonStatusBar *>(window->statusBar());
    QVERIFY(bar);
    auto *views = bar->findChild<Orvan::RibbonKit::RibbonStatusBarSwitchGroup *>();
    QVERIFY(views);
    QStringList names;
    QList<QImage> pictures;
    for (const char *name : {"mindmapview", "textview", "splitviewhormt", "splitviewhortm", "splitviewvermt",
                             "splitviewvertm"}) {
        // The short name is completed to the registered key, so "textview" looks up
        // "textviewdocwindowman".
        auto *action = qobject_cast<QAction *>(
            RibbonWindowFixture::command(window, QLatin1String(name) + QLatin1String("docwindowman")));
        QVERIFY2(action, name);
        QToolButton *button = views->buttonForAction(action);
        QVERIFY2(button && button->isVisible(), name);
        // Icons cannot be compared directly, so each is drawn at the size the button uses and
        // compared pixel by pixel as an image.
        const QImage picture = button->icon().pixmap(button->iconSize()).toImage();
        QVERIFY2(!picture.isNull(), name);
        // Each picture is held against all earlier ones, which makes fifteen pairs for six
        // buttons. The message names both buttons of a pair that looks alike.
        for (int i = 0; i < pictures.size(); ++i)
            QVERIFY2(pictures.at(i) != picture, qPrintable(names.at(i) + QLatin1String(" and ") + QLatin1String(name)));
        // Both lists have to grow together, since the comparison above uses one index for the
        // picture and its name.
        names << QLatin1String(name);
        pictures << picture;
    }
}

// The ribbon has no Window menu: the View page's Windows group lists the open windows, and
// choosing one brings it forward.
void tst_RibbonWindow::windowsGroupSwitchesToAnotherWindow()
{
    // The window called second is opened first, so it is number 1 in the list; the one called
    // first comes later, is active and gets number 2.
    RibbonWindowFixture fixture(true);
    DocWindow *second = fixture.openWindow();
    second->show();
    DocWindow *first = fixture.openActiveWindow();
    RibbonManager *ribbon = RibbonWindowFixture::ribbonOf(first);
    QTest::mouseClick(RibbonWindowFixture::tabOf(ribbon->page(QStringLiteral("view"))), Qt::LeftButton);
    auto *list = qobject_cast<QMenu *>(RibbonWindowFixture::command(first, "switchwindowsdocwindowman"));
    QVERIFY(list);
    QToolButton *button = nullptr;
    for (QToolButton *candidate : ribbon->group(QStringLiteral("viewwindows"))->findChildren<QToolButton *>()) {
        // The menu may hang on the button itself or on its default action, so both places are
        // looked at.
        if (candidate->menu() == list || (candidate->defaultAction() && candidate->defaultAction()->menu() == list))
            button = candidate;
    }
    QVERIFY(button);
    QVERIFY(button->isVisible());
    // The ampersand that marks the shortcut letter is taken out, so the check does not depend on
    // which letter it is.
    QCOMPARE(button->text().remove(QLatin1Char('&')), QStringLiteral("Switch Windows"));

    QStringList entries;
    // Collects the texts for the checks below and picks the entry by the window id in its data.
    // Titles may change or repeat, while the id belongs to one window.
    RibbonWindowFixture::onNextPopup([&entries, second](QMenu *shown) {
        QAction *pick = nullptr;
        for (QAction *entry : shown->actions()) {
            entries.append(entry->text());
            if (entry->data().toUuid() == second->id())
                pick = entry;
        }
        if (pick)
            QTest::mouseClick(shown, Qt::LeftButton, {}, shown->actionGeometry(pick).center());
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(entries.contains(QStringLiteral("&1 ") + second->document()->caption()));
    QVERIFY(entries.contains(QStringLiteral("&2 ") + first->document()->caption()));
    // Activation arrives from the window system with some delay, hence the waiting compare. The
    // cast gives both sides the same pointer type.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(second));
}

// Each row pairs the stored option with the two edge lengths it must lead to; the small icons are
// half the size of the large ones, as in 48 and 24 for option 3.
void tst_RibbonWindow::iconSizeSettingSizesTheRibbonsIcons_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("large");
    QTest::addColumn<int>("small");
    QTest::newRow("small, as it comes") << 1 << 32 << 16;
    QTest::newRow("large") << 3 << 48 << 24;
    QTest::newRow("huge") << 4 << 64 << 32;
}

// Options > General Program > Icon Size reaches the ribbon of a window opened afterwards: its
// large and small buttons and the quick-access bar.
void tst_RibbonWindow::iconSizeSettingSizesTheRibbonsIcons()
{
    QFETCH(int, option);
    QFETCH(int, large);
    QFETCH(int, small);
    RibbonWindowFixture fixture(true);
    // Has to be set before the databases are rebuilt and the window opened, since both take up the
    // size when they are made.
    Orvan::OrvanBase::AppEnv::instance()->setIconSize(option);
    // The program reads the icon size once, at its start.
    Orvan::IconDB::SVGIconDatabase::destroyInstance();
    // Builds the databases anew with the size read back from the settings, so the test also covers
    // that the option was taken over.
    Orvan::IconDB::IconDatabases::createAll(Orvan::OrvanBase::AppEnv::instance()->iconSize());
    DocWindow *window = fixture.openActiveWindow();
    RibbonManager *ribbon = RibbonWindowFixture::ribbonOf(window);
    QTest::mouseClick(RibbonWindowFixture::tabOf(ribbon->page(QStringLiteral("view"))), Qt::LeftButton);
    auto *textView = qobject_cast<QAction *>(RibbonWindowFixture::command(window, "textviewdocwindowman"));
    auto *newWindow = qobject_cast<QAction *>(RibbonWindowFixture::command(window, "newwindowdocwindowman"));
    QToolButton *largeButton = ribbonButtonFor(ribbon->group(QStringLiteral("view")), textView);
    QToolButton *smallButton = ribbonButtonFor(ribbon->group(QStringLiteral("viewwindows")), newWindow);
    QVERIFY(largeButton && smallButton);
    // For option 4 this expects 64 by 64 here and 32 by 32 for the small button and the
    // quick-access bar.
    QCOMPARE(largeButton->iconSize(), QSize(large, large));
    QCOMPARE(smallButton->iconSize(), QSize(small, small));
    QCOMPARE(window->ribbonBar()->quickAccessBar()->iconSize(), QSize(small, small));
    // The large button holds its icon and its name.
    QVERIFY(largeButton->height() >= large + 2 * largeButton->fontMetrics().height());
    // The setting and the databases are shared by the whole test program, so they are put back to
    // option 1, the size of the first data row, for whatever runs next.
    Orvan::IconDB::SVGIconDatabase::destroyInstance();
    Orvan::OrvanBase::AppEnv::instance()->setIconSize(1);
    Orvan::IconDB::IconDatabases::createAll(1);
}

TW_TEST_MAIN(tst_RibbonWindow)
#include "tst_ribbonwindow.moc"
