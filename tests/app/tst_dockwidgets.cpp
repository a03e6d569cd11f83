/*
 * Opens document windows on a fixture and checks their tool bars and dock panels: which exist,
 * which are shown, and what the settings keep of them. The tests set the ribbon mode, and any
 * saved layout, before they open a window, then ask its DockWidgetManager for bars and panels by
 * key. A bar's visibility depends on three things that are tested apart: whether it has commands,
 * the user's switch and the wish of the current view. The last three tests use ClassicWindow,
 * which registers the program's managers and measures the rows the bars take.
 */
#include "app/dock/DockWidget.h"
#include "app/dock/DockWidgetManager.h"
#include "app/dock/ManagedToolBar.h"
#include "app/startup/MainStartup.h"
#include "core/Enums.h"
#include "core/Settings.h"
#include "framework/app/AppEnv.h"
#include "framework/icons/IconDatabases.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/views/DockView.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QMenu>
#include <QScopeGuard>
#include <QScopedPointer>
#include <QSet>
#include <QSettings>
#include <QStringList>
#include <QTest>
#include <QToolBar>

using Orvan::DockWidgetMan::DockWidget;
using Orvan::DockWidgetMan::DockWidgetManager;
using Orvan::DockWidgetMan::ManagedToolBar;
using Orvan::DocWindowMan::DocWindow;
using TestSupport::DocWindowFixture;
using namespace Orvan::Global::Enums;

namespace {

// The manager is reached through the window, so a test that opens a second window has to fetch it
// again.
DockWidgetManager *docksOf(DocWindow *window)
{
    return window->container()->dockWidgetManager();
}

// A view that wants a chosen set of context tool bars.
class ToolBarWantingView : public QObject, public Orvan::DockWidgetMan::DockView
{
public:
    // The container goes to DockView only. The QObject base gets no parent, so a view on the stack
    // is destroyed by its scope alone.
    ToolBarWantingView(QObject *container, QList<ToolBarKey> keys)
        : DockView(container)
        , m_keys(std::move(keys))
    {
    }
    QList<ToolBarKey> toolBars() const override { return m_keys; }

private:
    QList<ToolBarKey> m_keys;
};

// Stands in for the layout of an earlier run, so it must be called before the window opens. The
// group has to be ended again, because an open one would prefix all later keys used through the
// same settings object.
void writeGroup(const QString &group, const QVariantMap &values)
{
    QSettings *settings = Orvan::Util::Settings::userSettings();
    settings->beginGroup(group);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings->setValue(it.key(), it.value());
    settings->endGroup();
}

} // namespace

class tst_DockWidgets : public QObject
{
    Q_OBJECT
private slots:
    void ribbonWindowHasOnlyTheThumbWheels();
    void firstStartSwitchesTheStandardBars_data();
    void firstStartSwitchesTheStandardBars();
    void toolBarPlaceIsWrittenAndReadBack();
    void contextMenuListsFilledBarsAndPanels();
    void userSwitchAndViewWishAreKeptApart();
    void floatingPanelComesBackOnScreenOnly_data();
    void floatingPanelComesBackOnScreenOnly();
    void presentationControlIgnoresItsCloseButton();
    void firstSizeFitsTheBarsInTwoRows();
    void buttonLabelsRefillTheRows();
    void movableBarsKeepTheirRows();
};

// With the ribbon on, the file and menu bars must not exist at all, not merely be hidden: the
// manager returns null for them. The search by object name also finds a bar that was created
// without the manager knowing it.
void tst_DockWidgets::ribbonWindowHasOnlyTheThumbWheels()
{
    DocWindowFixture fixture;
    fixture.setShowRibbon(true);
    DocWindow *window = fixture.openWindow();
    DockWidgetManager *docks = docksOf(window);

    QVERIFY(!docks->toolBar(ToolBarFile, window));
    QVERIFY(!docks->toolBar(ToolBarMenu, window));
    QVERIFY(docks->toolBar(ToolBarTiltWheel, window));
    QVERIFY(docks->toolBar(ToolBarRotateWheel, window));
    QVERIFY(!window->findChild<QToolBar *>(QStringLiteral("ToolBarFILE")));
}

void tst_DockWidgets::firstStartSwitchesTheStandardBars_data()
{
    // The key travels as an int, which a test table can hold without registering the enum as a
    // meta type.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("userEnabled");

    QTest::newRow("menu") << int(ToolBarMenu) << true;
    QTest::newRow("file") << int(ToolBarFile) << true;
    QTest::newRow("edit") << int(ToolBarEdit) << true;
    QTest::newRow("undo") << int(ToolBarOperation) << true;
    QTest::newRow("zoom") << int(ToolBarZoom) << true;
    QTest::newRow("view") << int(ToolBarView) << true;
    QTest::newRow("tools") << int(ToolBarTools) << true;
    QTest::newRow("find") << int(ToolBarFinder) << false;
    QTest::newRow("layer") << int(ToolBarLayer) << false;
    QTest::newRow("help") << int(ToolBarHelp) << false;
    QTest::newRow("notes") << int(ToolBarNotes) << false;
}

void tst_DockWidgets::firstStartSwitchesTheStandardBars()
{
    QFETCH(int, key);
    QFETCH(bool, userEnabled);

    DocWindowFixture fixture;
    fixture.setShowRibbon(false);
    DocWindow *window = fixture.openWindow();
    DockWidgetManager *docks = docksOf(window);
    // A saved layout would decide the switches instead of the first-start defaults, so the rows
    // mean something only when none is found.
    QVERIFY(!docks->savedLayoutFound());

    ManagedToolBar *guard = docks->managedToolBar(key, window);
    QVERIFY(guard);
    QCOMPARE(!guard->isUserDisabled(), userEnabled);
    // The menu bar and the view commands fill their bars; bars nobody filled stay out of sight.
    const bool filled = key == ToolBarMenu || key == ToolBarView;
    // The switch alone does not show a bar. File is switched on but empty here, so true and false
    // give hidden; view is both filled and switched on, and is shown.
    QCOMPARE(guard->toolBar()->isVisible(), filled && userEnabled);
}

void tst_DockWidgets::toolBarPlaceIsWrittenAndReadBack()
{
    DocWindowFixture fixture;
    fixture.setShowRibbon(false);
    DocWindow *window = fixture.openWindow();
    docksOf(window)->managedToolBar(ToolBarMenu, window)->setUserEnabled(false);
    // Closing the window writes the layout, so the settings can be read only after this.
    fixture.closeWindow(window);

    QSettings *settings = Orvan::Util::Settings::userSettings();
    settings->beginGroup(QStringLiteral("ToolBars/MENU"));
    QStringList keys = settings->childKeys();
    // childKeys() promises no order, so the list is sorted before the exact comparison, which also
    // fails when a key is added or dropped.
    keys.sort();
    QCOMPARE(keys, QStringList({QStringLiteral("Dock"), QStringLiteral("NextLine"), QStringLiteral("Orientation"),
                                QStringLiteral("UserEnabled"), QStringLiteral("X"), QStringLiteral("Y")}));
    QCOMPARE(settings->value(QStringLiteral("UserEnabled")).toBool(), false);
    // A switched-off bar still keeps its place, so it can return there.
    QCOMPARE(settings->value(QStringLiteral("Dock")).toInt(), int(Qt::TopToolBarArea));
    // The group must be closed before the next window opens, or its keys would be looked up below
    // ToolBars/MENU.
    settings->endGroup();

    DocWindow *again = fixture.openWindow();
    DockWidgetManager *docks = docksOf(again);
    QVERIFY(docks->savedLayoutFound());
    QVERIFY(docks->managedToolBar(ToolBarMenu, again)->isUserDisabled());
    QVERIFY(!docks->toolBar(ToolBarMenu, again)->isVisible());
    // The view bar is the counter-check: the saved switch hides the menu bar alone.
    QVERIFY(docks->toolBar(ToolBarView, again)->isVisible());
}

void tst_DockWidgets::contextMenuListsFilledBarsAndPanels()
{
    DocWindowFixture fixture;
    fixture.setShowRibbon(false);
    DocWindow *window = fixture.openWindow();
    DockWidgetManager *docks = docksOf(window);
    DockWidget *layers = docks->dockWidget(DockMindMapLayers, window);
    QVERIFY(layers);
    QVERIFY(layers->isHidden());

    QMenu menu;
    docks->fillPopupMenu(&menu);
    QList<int> data;
    QAction *layersEntry = nullptr;
    for (QAction *action : menu.actions()) {
        // Entries without an int in their data are passed over, so they cannot disturb the exact
        // comparison below.
        if (!action->isSeparator() && action->data().type() == QVariant::Int)
            data.append(action->data().toInt());
        // Bars and panels share one menu and are told apart by an offset: a bar's key plus 100, a
        // panel's key plus 200.
        if (action->data() == QVariant(DockMindMapLayers + 200))
            layersEntry = action;
    }
    // Only the filled bars (menu bar, view commands) and the one existing panel.
    QCOMPARE(data, QList<int>({ToolBarMenu + 100, ToolBarView + 100, DockMindMapLayers + 200}));
    // This is a position in the whole menu, not in the filtered list: it relies on the menu bar
    // and the view bar coming first with nothing between them.
    QAction *viewEntry = menu.actions().at(1);
    QVERIFY(viewEntry->isChecked());

    // Choosing an entry toggles it, so the checked view bar goes off by the user's switch, and the
    // hidden panel below comes into sight.
    docks->dockWidgetMenuActionTriggered(viewEntry);
    QVERIFY(docks->managedToolBar(ToolBarView, window)->isUserDisabled());
    QVERIFY(!docks->toolBar(ToolBarView, window)->isVisible());
    docks->dockWidgetMenuActionTriggered(layersEntry);
    QVERIFY(layers->isVisible());
}

// Follows one bar through changes of the view and of the user's switch. Neither may overwrite the
// other: the view's wish hides the bar without switching it off, and the switch cannot bring back
// a bar the view does not want.
void tst_DockWidgets::userSwitchAndViewWishAreKeptApart()
{
    DocWindowFixture fixture;
    fixture.setShowRibbon(false);
    DocWindow *window = fixture.openWindow();
    DockWidgetManager *docks = docksOf(window);
    ManagedToolBar *map = docks->managedToolBar(ToolBarMindMap, window);
    ManagedToolBar *resize = docks->managedToolBar(ToolBarEditResize, window);
    // The bar needs a command, since an empty one stays out of sight whatever the switches say,
    // and the visibility checks would prove nothing.
    map->toolBar()->addAction(QStringLiteral("Idea"));
    map->setVisible(true);

    ToolBarWantingView textView(window->container(), {ToolBarEditResize});
    // The view's list replaces the earlier state: the map bar is not in it and goes, the resize
    // bar is. That one gets no command here, so only its flag is checked, not its visibility.
    docks->viewChanged(&textView);
    QVERIFY(!map->isContextEnabled());
    QVERIFY(!map->toolBar()->isVisible());
    QVERIFY(resize->isContextEnabled());

    // Switched off and on by the user while the view does not want it: still hidden.
    map->toggleUserEnabled();
    map->toggleUserEnabled();
    QVERIFY(!map->isUserDisabled());
    QVERIFY(!map->toolBar()->isVisible());

    // A focus change to something that is no view leaves the bars as they are.
    QObject plain;
    docks->viewChanged(&plain);
    QVERIFY(!map->isContextEnabled());

    ToolBarWantingView mapView(window->container(), {ToolBarMindMap});
    docks->viewChanged(&mapView);
    // The user's switch stayed on all the while, so the view's wish alone is enough to bring the
    // bar back.
    QVERIFY(map->toolBar()->isVisible());
}

void tst_DockWidgets::floatingPanelComesBackOnScreenOnly_data()
{
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<bool>("floating");

    // The test screen is 800 x 600.
    QTest::newRow("on the screen") << QRect(100, 100, 300, 200) << true;
    // 700 + 300 = 1000 passes the width of 800 and 500 + 200 = 700 the height of 600, so this
    // panel must dock. The row above ends at 400 and 300 and fits.
    QTest::newRow("partly off it") << QRect(700, 500, 300, 200) << false;
}

void tst_DockWidgets::floatingPanelComesBackOnScreenOnly()
{
    QFETCH(QRect, saved);
    QFETCH(bool, floating);

    DocWindowFixture fixture;
    fixture.setShowRibbon(false);
    writeGroup(QStringLiteral("ToolBars/CLIPARTVIEWER"),
               {{QStringLiteral("Dock"), int(Qt::RightDockWidgetArea)}, {QStringLiteral("Floating"), true},
                {QStringLiteral("Hidden"), false}, {QStringLiteral("X"), saved.x()}, {QStringLiteral("Y"), saved.y()},
                {QStringLiteral("Width"), saved.width()}, {QStringLiteral("Height"), saved.height()}});
    DocWindow *window = fixture.openWindow();
    DockWidget *panel = docksOf(window)->dockWidget(DockClipartViewer, window);
    QVERIFY(panel);
    QCOMPARE(panel->isFloating(), floating);
    // A panel that may float takes the saved corner. One that may not falls back to the Dock value
    // saved beside it, the right area.
    if (floating)
        QCOMPARE(panel->pos(), saved.topLeft());
    else
        QCOMPARE(window->dockWidgetArea(panel), Qt::RightDockWidgetArea);
}

void tst_DockWidgets::presentationControlIgnoresItsCloseButton()
{
    DocWindowFixture fixture;
    fixture.setShowRibbon(false);
    DocWindow *window = fixture.openWindow();
    DockWidgetManager *docks = docksOf(window);
    DockWidget *control = docks->dockWidget(DockPresentationControl, window);
    DockWidget *layers = docks->dockWidget(DockMindMapLayers, window);
    QVERIFY(control->isFloating());
    control->show();
    layers->show();

    // close() returns false when the widget refuses the close event. The layers panel, closed the
    // same way, shows that the refusal belongs to this panel and not to panels in general.
    QVERIFY(!control->close());
    QVERIFY(control->isVisible());
    QVERIFY(layers->close());
    QVERIFY(!layers->isVisible());
}

// A newcomer's window with menus and tool bars, at its first size, with every command of the
// program.
class ClassicWindow
{
public:
    // The managers are registered in a table shared by the whole process, before the window opens.
    // The fixture is a member, so it is already there when this body runs.
    ClassicWindow()
    {
        m_fixture.setShowRibbon(false);
        Orvan::OrvanApp::MainStartup::registerManagers();
        Orvan::IconDB::IconDatabases::createAll(Orvan::OrvanBase::AppEnv::instance()->iconSize());
        m_window = m_fixture.openWindow();
        m_window->show();
    }
    // The window is closed first, while its manager kinds are still registered. Then the kinds are
    // taken out again, or they would stay for tests that run later in the same process. The
    // fixture is destroyed after this body.
    ~ClassicWindow()
    {
        m_window->close();
        for (Orvan::OrvanBase::ManagerKind kind : Orvan::OrvanBase::ManagerFactoryTable::creationOrder())
            Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(kind);
    }
    // A copy would close the same window and unregister the kinds a second time.
    ClassicWindow(const ClassicWindow &) = delete;
    ClassicWindow &operator=(const ClassicWindow &) = delete;

    DocWindow *window() const { return m_window; }

    // The tool-bar menu's entry, as a person picks it.
    void pick(const QString &entry) const
    {
        // createPopupMenu() hands a new menu over to the caller, so the scoped pointer deletes it
        // on both ways out.
        QScopedPointer<QMenu> menu(m_window->createPopupMenu());
        for (QAction *action : menu->actions()) {
            // The text is compared as it is stored, so callers must include the ampersand of the
            // shortcut.
            if (action->text() == entry)
                return action->trigger();
        }
        // QFAIL leaves only this function: the test is marked as failed, but the caller runs on,
        // so callers check the effect of the pick themselves.
        QFAIL(qPrintable(entry));
    }

    // The rows the top tool bars stand in (the menu bar has one of its own above them), where
    // they end, and the bars that show fewer buttons than the window has room for.
    struct Rows
    {
        // Bars in the same row share their y, and the set keeps it once, so its size is the number
        // of rows.
        QSet<int> tops;
        int bottom = 0;
        QStringList cut;
    };
    Rows rows() const
    {
        Rows rows;
        for (QToolBar *bar : m_window->findChildren<QToolBar *>()) {
            // Hidden, floating and otherwise docked bars take no room at the top and are left out.
            if (!bar->isVisible() || m_window->toolBarArea(bar) != Qt::TopToolBarArea || bar->isFloating()
                || bar->objectName() == QLatin1String("ToolBarMENU"))
                continue;
            rows.tops.insert(bar->y());
            rows.bottom = qMax(rows.bottom, bar->geometry().bottom());
            // A bar wider than the window can only have the whole row.
            if (bar->width() < qMin(bar->sizeHint().width(), m_window->width()))
                rows.cut.append(bar->windowTitle());
        }
        return rows;
    }

private:
    DocWindowFixture m_fixture;
    DocWindow *m_window = nullptr;
};

// The bars take two rows, each showing all its buttons, and the map has the rest.
void tst_DockWidgets::firstSizeFitsTheBarsInTwoRows()
{
    ClassicWindow classic;
    DocWindow *window = classic.window();
    // Positions and widths are measured, so the window has to be exposed first.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // How many rows the bars need depends on the width, so the expectations below hold for this
    // size only.
    QCOMPARE(window->size(), QSize(1008, 730));

    // One snapshot serves all three checks, so they and their messages speak of the same layout.
    const ClassicWindow::Rows rows = classic.rows();
    QVERIFY2(rows.cut.isEmpty(), qPrintable(rows.cut.join(QLatin1String(", "))));
    QVERIFY2(rows.tops.size() <= 2, qPrintable(QString::number(rows.tops.size())));
    // The bars end well above the map's middle.
    QVERIFY2(rows.bottom < window->height() / 6, qPrintable(QString::number(rows.bottom)));
}

// Labels under the icons widen every bar: the rows break where the window ends, and close up
// again when the labels go.
void tst_DockWidgets::buttonLabelsRefillTheRows()
{
    ClassicWindow classic;
    DocWindow *window = classic.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // A failed check returns early, so the guard switches the labels off on every way out. It is
    // declared after the window's owner and therefore runs while the window still exists.
    const auto labelsOff = qScopeGuard([window] { window->setUsesTextLabel(false); });
    const int iconRows = classic.rows().tops.size();

    classic.pick(QStringLiteral("&Show Button Labels"));
    QVERIFY(window->usesTextLabel());
    // The rows may be refilled only after the pick has returned, so the check is repeated until it
    // holds. More rows alone would not do, as a bar could still be cut.
    QTRY_VERIFY2(classic.rows().tops.size() > iconRows && classic.rows().cut.isEmpty(),
                 qPrintable(classic.rows().cut.join(QLatin1String(", "))));

    classic.pick(QStringLiteral("&Show Button Labels"));
    QVERIFY(!window->usesTextLabel());
    // The count must return to the one taken with icons only, so no break made for the labels may
    // be left behind.
    QTRY_COMPARE(classic.rows().tops.size(), iconRows);
    QVERIFY(classic.rows().cut.isEmpty());
}

// Once the bars are unlocked, a row a person gave a bar stays its own when labels come and go.
void tst_DockWidgets::movableBarsKeepTheirRows()
{
    ClassicWindow classic;
    DocWindow *window = classic.window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const auto labelsOff = qScopeGuard([window] { window->setUsesTextLabel(false); });
    classic.pick(QStringLiteral("&Lock Toolbars"));
    QVERIFY(window->dockWidgetsMovable());
    // The zoom bar dragged below the file bar, into a row of its own.
    QToolBar *zoom = window->findChild<QToolBar *>(QStringLiteral("ToolBarZOOM"));
    QVERIFY(zoom && zoom->isVisible());
    // No break may stand here beforehand, or the last check could pass on one this test did not
    // make.
    QVERIFY(!window->toolBarBreak(zoom));
    window->insertToolBarBreak(zoom);
    // Counted with the new break in place, so the labels must add rows beyond the person's own.
    const int rowsGiven = classic.rows().tops.size();

    classic.pick(QStringLiteral("&Show Button Labels"));
    QTRY_VERIFY(classic.rows().cut.isEmpty() && classic.rows().tops.size() > rowsGiven);
    classic.pick(QStringLiteral("&Show Button Labels"));
    // With no receiver named, this delivers the queued calls of all objects in this thread. A
    // refill still waiting thus runs before the check and cannot remove the break unnoticed after
    // it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QVERIFY(window->toolBarBreak(zoom));
}

TW_TEST_MAIN(tst_DockWidgets)
#include "tst_dockwidgets.moc"
