/*
 * Makes dock panels and tool bars on request, stores them by key in two maps of guarded pointers,
 * and decides where they stand and whether they show. Setup runs in passes: the first makes the
 * bars from the table, a later one restores the saved layout or arranges the bars, and the last,
 * without a ribbon, settles the standard bars. Once the window is shown, a missing saved layout
 * leads to a fresh arrangement and the top rows are wrapped to the window's width. View changes
 * switch the context bars and wrap again. Clearing saves the state before it deletes anything.
 */
#include "app/dock/DockWidgetManager.h"

#include "app/dock/DockWidget.h"
#include "app/dock/DockWidgetTables.h"
#include "app/dock/ManagedToolBar.h"
#include "app/docwindow/DocWindow.h"
#include "core/Settings.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "framework/views/DocViewFrame.h"
#include "framework/views/DockView.h"
#include "framework/views/RibbonWindowIF.h"
#include "widgets/ProgramOptions.h"
#include "widgets/windows/MainWindow.h"

#include <QAction>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>
#include <QToolBar>
#include <QVector>

#include <algorithm>

namespace Orvan {
namespace DockWidgetMan {

using namespace Global::Enums;

namespace {

constexpr int kDockWidgetManagerCode = 0;
// The context menu stores a key plus one of these offsets in an action: tool bar key 7 becomes 107
// and panel key 7 becomes 207. Tool bar keys must therefore stay below 100, or the handler would
// take them for panels.
constexpr int kToolBarDataOffset = 100;
constexpr int kDockWidgetDataOffset = 200;
constexpr int kToolBarSideMargin = 3;

bool featureOn(int feature)
{
    return FeatureMan::FeatureManager::isEnabled(feature);
}

} // namespace

DockWidgetManager::DockWidgetManager(QObject *container)
    : Manager(kDockWidgetManagerCode, container)
{
    setObjectName(QStringLiteral("DockWidgetManager"));
}

DockWidgetManager::~DockWidgetManager()
{
    // The maps are emptied by clearUI, so if it has already run, this second call finds nothing to
    // save or delete.
    clearUI();
}

void DockWidgetManager::registerKind()
{
    // Stores a function that makes managers, not a manager. When called, it hands the new manager
    // to the container before returning it.
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::DockWidgets,
                                                  [](OrvanBase::Container *container) {
                                                      auto *manager = new DockWidgetManager(container);
                                                      container->setDockWidgetManager(manager);
                                                      return manager;
                                                  });
}

QString DockWidgetManager::name() const
{
    return tr("DockWidgetManager");
}

// Asks the container anew on each call and may return null, so callers check the result before
// they touch the window.
QMainWindow *DockWidgetManager::window() const
{
    OrvanBase::Container *owner = container();
    return owner ? owner->mainWindow() : nullptr;
}

bool DockWidgetManager::usesRibbon(QMainWindow *window) const
{
    // A null window casts to null and counts as having no ribbon.
    auto *ribbonWindow = dynamic_cast<OrvanBase::RibbonWindowIF *>(window);
    return ribbonWindow && ribbonWindow->isRibbonWindow();
}

// Returns the panel stored for the key, or makes, docks and restores a new one. Null comes back
// for a key without a table row, for a missing window, and for a panel deleted elsewhere, whose
// map entry remains until clearUI.
DockWidget *DockWidgetManager::dockWidget(DockWidgetKey key, QMainWindow *window)
{
    auto found = m_dockWidgets.constFind(key);
    if (found != m_dockWidgets.constEnd())
        return found.value().data();
    const DockWidgetRow *row = dockWidgetRow(key);
    if (!row || !window)
        return nullptr;
    QString title = dockWidgetTitle(*row);
    // Only the title shown changes; the settings group and the object name come from the key, so
    // the saved state still fits.
    if (key == DockClipartViewer && featureOn(FeatureMan::RenameClipartSymbolLibrary))
        title = tr("Symbol Viewer");
    auto *panel = new DockWidget(this, key, title, window);
    if (auto *managed = qobject_cast<OrvanWidgets::MainWindow *>(window))
        managed->registerDockWidget(panel);
    // The panel gets its default area before restoreState runs, so that a saved area can replace
    // it. Floating rows and rows without an area are not docked here.
    if (row->area != Qt::NoDockWidgetArea && !row->floating)
        window->addDockWidget(row->area, panel);
    panel->restoreState();
    // Only the panels that show at creation appear by themselves; the others wait for
    // their managers, whatever the saved state says.
    if (!row->shown)
        panel->hide();
    // Restoring may have left the panel docked, for instance when its saved rectangle was off
    // screen, so a row marked as floating is floated again here.
    if (row->floating && !panel->isFloating())
        panel->setFloating(true);
    m_dockWidgets.insert(key, panel);
    return panel;
}

QDockWidget *DockWidgetManager::dockPanel(int key, QMainWindow *window)
{
    return dockWidget(DockWidgetKey(key), window);
}

// Returns the guard stored for the key, or makes the tool bar together with its guard. With a
// ribbon, a key whose row is not meant for it gives null, so callers must expect null even with a
// valid window.
ManagedToolBar *DockWidgetManager::managedToolBar(int key, QMainWindow *window)
{
    auto found = m_toolBars.constFind(key);
    if (found != m_toolBars.constEnd())
        return found.value().data();
    if (!window || key == ToolBarDummy)
        return nullptr;
    const ToolBarRow row = toolBarRow(key);
    if (usesRibbon(window) && !row.ribbon)
        return nullptr;
    auto *bar = new QToolBar(window);
    bar->setObjectName(QStringLiteral("ToolBar") + toolBarKeyToString(key));
    bar->move(0, 0);
    auto *guard = new ManagedToolBar(this, key, row.saved, window, toolBarTitle(row), row.orientation, bar);
    const QMargins margins = bar->contentsMargins();
    // Widens the left and right margins and keeps the others: side margins of 2 become 5.
    bar->setContentsMargins(margins.left() + kToolBarSideMargin, margins.top(), margins.right() + kToolBarSideMargin,
                            margins.bottom());
    if (IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance())
        guard->setIconSize(icons->iconSize());
    window->addToolBar(row.areas[PreferredLayout], bar);
    // The table's default visibility applies only when the guard reports that it restored nothing;
    // otherwise it would overrule the user's saved choice.
    if (!guard->restoreState())
        guard->setUserEnabled(row.shown);
    m_toolBars.insert(key, guard);
    return guard;
}

QToolBar *DockWidgetManager::toolBar(int key, QMainWindow *window)
{
    ManagedToolBar *guard = managedToolBar(key, window);
    return guard ? guard->toolBar() : nullptr;
}

// Looks up without creating, unlike toolBar, so layout code can ask for a bar without bringing it
// into being.
QToolBar *DockWidgetManager::existingToolBar(int key) const
{
    const QPointer<ManagedToolBar> guard = m_toolBars.value(key);
    return guard ? guard->toolBar() : nullptr;
}

// The pass number selects the work: 0 makes the bars, 2 places them and applies the program
// options, 3 settles the standard bars. Pass 2 relies on the bars made in pass 0, because
// arranging and restoring handle only what is already in the maps.
void DockWidgetManager::setup(int pass, QObject *windowObject)
{
    auto *window = qobject_cast<QMainWindow *>(windowObject);
    if (!window)
        return;
    if (pass == 0) {
        setupToolBars(window);
    } else if (pass == 2) {
        if (featureOn(FeatureMan::AutoArrangeDockWidgets))
            arrange(FrameLayout);
        else
            restoreSavedLayout(window);
        OptionsUI::OptionsSettingsContainer *options = OrvanWidgets::programOptions();
        if (auto *managed = qobject_cast<OrvanWidgets::MainWindow *>(window)) {
            managed->setDockWidgetsMovable(options->dockWindowsMovable());
            if (!usesRibbon(window)) {
                managed->setUsesTextLabel(options->usesTextLabel());
                // Labels switched on or off change how many bars a row holds; the rows are
                // filled again once the buttons have their new size.
                connect(managed, &OrvanWidgets::MainWindow::usesTextLabelToggled, this,
                        [this, window] { wrapTopToolBars(window); }, Qt::QueuedConnection);
            }
        }
        // Runs after either branch above, since both arranging and restoring can change the order
        // of the bars.
        lineUpStandardToolBars();
    } else if (pass == 3 && !usesRibbon(window)) {
        showStandardToolBars(window);
    }
}

void DockWidgetManager::setupToolBars(QMainWindow *window)
{
    const bool ribbon = usesRibbon(window);
    // The order of the table is the order on screen, because each bar is added behind the last one
    // of its area and a line break starts a new row for those that follow.
    for (const ToolBarRow &row : toolBarRows()) {
        if ((ribbon && !row.ribbon) || !featureOn(row.feature))
            continue;
        if (row.isLineBreak())
            window->addToolBarBreak(Qt::TopToolBarArea);
        else
            managedToolBar(row.key, window);
    }
}

void DockWidgetManager::restoreSavedLayout(QMainWindow *)
{
    QSettings *settings = Util::Settings::userSettings();
    // The group of the file bar stands for the whole layout: if it holds no keys, the layout
    // counts as never saved and windowShown arranges the bars later.
    settings->beginGroup(toolBarGroup(ToolBarFile));
    m_savedLayoutFound = !settings->childKeys().isEmpty();
    // Groups nest within a QSettings object, so this one must be closed before the panels and
    // guards below open theirs.
    settings->endGroup();
    if (!m_savedLayoutFound)
        return;
    for (const QPointer<DockWidget> &panel : qAsConst(m_dockWidgets)) {
        if (panel)
            panel->restoreState();
    }
    for (const QPointer<ManagedToolBar> &guard : qAsConst(m_toolBars)) {
        if (guard)
            guard->restoreState();
    }
}

void DockWidgetManager::showStandardToolBars(QMainWindow *window)
{
    bool anyShown = false;
    for (const ToolBarRow &row : toolBarRows()) {
        if (row.isLineBreak() || row.key == ToolBarMenu || !row.standard || !featureOn(row.feature))
            continue;
        // Creates the bar if it does not exist yet; null means it is not available in this window.
        ManagedToolBar *guard = managedToolBar(row.key, window);
        if (!guard)
            continue;
        if (guard->isEmpty())
            guard->setVisible(false);
        if (!guard->isHidden())
            anyShown = true;
    }
    // A saved state that hides all of these bars, or bars that are all empty, would leave the
    // window without them, so the defaults are brought back.
    if (!anyShown)
        restoreDefaultLayout();
    // Moves the first bar directly in front of the second. Both must share an area, because
    // insertToolBar would otherwise pull the first bar over to the area of the second.
    const auto putBefore = [window, this](int first, int second) {
        QToolBar *a = existingToolBar(first);
        QToolBar *b = existingToolBar(second);
        if (a && b && window->toolBarArea(a) == window->toolBarArea(b))
            window->insertToolBar(b, a);
    };
    putBefore(ToolBarView, ToolBarTools);
    putBefore(ToolBarFile, ToolBarEdit);
    putBefore(ToolBarFinder, ToolBarOperation);
}

// Puts the menu bar in front of the file bar with a break between them, and the find bar in front
// of undo/redo. With all of them at the top, the table order File, Edit, Operation, Finder becomes
// File, Edit, Finder, Operation, on a row below the menu. Pairs in different areas are left alone.
void DockWidgetManager::lineUpStandardToolBars()
{
    QMainWindow *main = window();
    if (!main)
        return;
    QToolBar *menu = existingToolBar(ToolBarMenu);
    QToolBar *file = existingToolBar(ToolBarFile);
    if (menu && file && main->toolBarArea(menu) == main->toolBarArea(file)) {
        main->insertToolBar(file, menu);
        // A break already there stays the only one, so lining up again adds no empty line.
        if (!main->toolBarBreak(file))
            main->insertToolBarBreak(file);
    }
    QToolBar *finder = existingToolBar(ToolBarFinder);
    QToolBar *operation = existingToolBar(ToolBarOperation);
    if (finder && operation && main->toolBarArea(finder) == main->toolBarArea(operation))
        main->insertToolBar(operation, finder);
}

void DockWidgetManager::arrange(int layout)
{
    QMainWindow *main = window();
    // The layout number indexes the areas of a row below, so a value outside the known layouts is
    // refused here.
    if (!main || layout < PreferredLayout || layout > FrameLayout)
        return;
    // Walks the table in order and adds each existing bar to the end of its area for this layout,
    // which rebuilds the order whatever it was before. Bars not made yet are skipped, not created.
    for (const ToolBarRow &row : toolBarRows()) {
        if (!row.arranged)
            continue;
        if (row.isLineBreak()) {
            main->addToolBarBreak(row.areas[layout]);
        } else if (QToolBar *bar = existingToolBar(row.key)) {
            // Re-adding keeps the bar's visibility, which its guard decides.
            const bool hidden = bar->isHidden();
            main->addToolBar(row.areas[layout], bar);
            bar->setHidden(hidden);
        }
    }
    if (auto *managed = qobject_cast<OrvanWidgets::MainWindow *>(main))
        managed->lineUpDockWidgets();
    lineUpStandardToolBars();
}

void DockWidgetManager::slotArrangeInPreferredArea()
{
    arrange(PreferredLayout);
}

void DockWidgetManager::slotArrangeInBottomArea()
{
    arrange(BottomLayout);
}

void DockWidgetManager::slotArrangeInFrameArea()
{
    arrange(FrameLayout);
}

// Sets the visibility of existing bars and panels back to the table's defaults, then arranges the
// bars. Panels without a table row keep their visibility.
void DockWidgetManager::restoreDefaultLayout()
{
    for (auto it = m_toolBars.cbegin(); it != m_toolBars.cend(); ++it) {
        if (it.value())
            it.value()->setUserEnabled(toolBarRow(it.key()).shown);
    }
    for (auto it = m_dockWidgets.cbegin(); it != m_dockWidgets.cend(); ++it) {
        const DockWidgetRow *row = dockWidgetRow(it.key());
        if (it.value() && row)
            it.value()->setVisible(row->shown);
    }
    arrange(PreferredLayout);
}

// With a saved layout the places are already restored and must not be overwritten. Automatic
// arranging never looks for a saved layout, so that case always arranges here. Wrapping comes last
// because it reads the positions the arrangement produced.
void DockWidgetManager::windowShown()
{
    if (m_savedLayoutFound)
        return;
    arrange(featureOn(FeatureMan::AutoArrangeDockWidgets) ? FrameLayout : PreferredLayout);
    QMainWindow *main = window();
    if (main && !usesRibbon(main))
        wrapTopToolBars(main);
}

namespace {

// The line of the table a tool bar belongs to: the table's breaks part the standard bars from
// the editing bars, and those from the bars that follow.
int toolBarLine(int key)
{
    int line = 0;
    for (const ToolBarRow &row : toolBarRows()) {
        if (row.isLineBreak())
            ++line;
        else if (row.key == key)
            return line;
    }
    return line;
}

} // namespace

void DockWidgetManager::wrapTopToolBars(QMainWindow *main)
{
    // Applies pending layout changes first, since the positions read below would otherwise be out
    // of date.
    if (QLayout *layout = main->layout())
        layout->activate();
    // Locked bars stand where the program put them, so their rows are filled afresh: a row
    // broken for wider buttons (labels under the icons, a narrower window) would otherwise stay
    // broken, each bar left alone on its row. Bars a person can move keep the rows they were
    // given, and only a row grown wider than the window is broken.
    const auto *managed = qobject_cast<const OrvanWidgets::MainWindow *>(main);
    const bool refill = !managed || !managed->dockWidgetsMovable();
    struct Placed
    {
        QToolBar *bar;
        int line;
    };
    QVector<Placed> bars;
    for (auto it = m_toolBars.cbegin(); it != m_toolBars.cend(); ++it) {
        QToolBar *bar = it.value() ? it.value()->toolBar() : nullptr;
        if (!bar || main->toolBarArea(bar) != Qt::TopToolBarArea)
            continue;
        if (!bar->isHidden())
            bars.append({bar, toolBarLine(it.key())});
        else if (refill && main->toolBarBreak(bar))
            // A hidden bar that starts a row would start it for the bars after it as well.
            main->removeToolBarBreak(bar);
    }
    // In the order the window shows them: row by row, left to right.
    std::sort(bars.begin(), bars.end(), [](const Placed &a, const Placed &b) {
        return a.bar->y() != b.bar->y() ? a.bar->y() < b.bar->y() : a.bar->x() < b.bar->x();
    });
    const QMargins margins = main->contentsMargins();
    const int room = main->width() - margins.left() - margins.right();
    // A layout can report a negative spacing when none is set, which would make the bars count as
    // narrower than they are.
    const int spacing = main->layout() ? qMax(0, main->layout()->spacing()) : 0;
    int used = 0;
    // Fills rows from left to right. With room 1000, spacing 4 and hints of 396, 496 and 296, the
    // bars want 400, 500 and 300: the first two use 900, and the third would reach 1200, so it
    // gets a break and starts again at 300. A bar wider than the room gets a row of its own.
    for (int i = 0; i < bars.size(); ++i) {
        QToolBar *bar = bars.at(i).bar;
        const int wanted = bar->sizeHint().width() + spacing;
        const bool startsRow = i == 0
            || (refill ? bars.at(i).line != bars.at(i - 1).line : bar->y() != bars.at(i - 1).bar->y());
        if (startsRow || used + wanted > room) {
            // The first bar needs no break, and a bar that already has one must not get a second,
            // which would leave an empty row.
            if (i > 0 && !main->toolBarBreak(bar))
                main->insertToolBarBreak(bar);
            used = wanted;
            continue;
        }
        // The bar fits behind the previous one, so a break left from an earlier, tighter layout is
        // taken away.
        if (refill && main->toolBarBreak(bar))
            main->removeToolBarBreak(bar);
        used += wanted;
    }
}

// Turns the context bars on or off by the list the new view gives. Standard bars do not depend on
// the view, and an object that is not a dock view leaves everything as it was.
void DockWidgetManager::viewChanged(QObject *view)
{
    Manager::viewChanged(view);
    auto *dockView = dynamic_cast<DockView *>(view);
    if (!dockView)
        return;
    const QList<ToolBarKey> wanted = dockView->toolBars();
    for (const ToolBarRow &row : toolBarRows()) {
        if (row.isLineBreak() || row.standard || !featureOn(row.feature))
            continue;
        ManagedToolBar *guard = m_toolBars.value(row.key).data();
        QMainWindow *main = guard ? guard->mainWindow() : nullptr;
        if (!main)
            continue;
        const Qt::ToolBarArea area = main->toolBarArea(guard->toolBar());
        // Bars the user docked at a side or let float stay as they are.
        if (area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea)
            guard->setContextEnabled(wanted.contains(ToolBarKey(row.key)));
    }
    // The bars of the view come and go: the rows are filled again for those shown.
    QMainWindow *main = window();
    // Before the window is visible its width is not yet settled; windowShown takes care of the
    // first wrapping.
    if (main && !usesRibbon(main) && main->isVisible())
        wrapTopToolBars(main);
}

void DockWidgetManager::fillPopupMenu(QMenu *menu)
{
    if (!menu)
        return;
    // The unique connection matters when the same menu is filled twice: a second connection would
    // run the handler twice per click and toggle the bar straight back.
    connect(menu, &QMenu::triggered, this, &DockWidgetManager::dockWidgetMenuActionTriggered, Qt::UniqueConnection);
    if (!menu->actions().isEmpty())
        menu->addSeparator();
    for (const ToolBarRow &row : toolBarRows()) {
        ManagedToolBar *guard = row.isLineBreak() ? nullptr : m_toolBars.value(row.key).data();
        // Lists bars that exist, are enabled and have content, so an entry never switches on an
        // empty strip.
        if (!guard || !guard->toolBar() || !guard->isEnabled() || guard->isEmpty())
            continue;
        QAction *action = menu->addAction(guard->title());
        action->setCheckable(true);
        action->setChecked(!guard->isUserDisabled());
        action->setData(row.key + kToolBarDataOffset);
    }
    if (!menu->actions().isEmpty())
        menu->addSeparator();
    for (const DockWidgetRow &row : dockWidgetRows()) {
        DockWidget *panel = m_dockWidgets.value(row.key).data();
        if (!panel || !panel->isEnabled())
            continue;
        QAction *action = menu->addAction(panel->title());
        action->setCheckable(true);
        action->setChecked(panel->isVisible());
        action->setData(row.key + kDockWidgetDataOffset);
    }
    if (featureOn(FeatureMan::OneClickArrangeDockWidgets)) {
        menu->addSeparator();
        // These actions carry no data, so the handler connected above ignores them and just their
        // own slots run.
        menu->addAction(tr("&Default Layout"), this, &DockWidgetManager::slotArrangeInPreferredArea);
        menu->addAction(tr("&Bottom Layout"), this, &DockWidgetManager::slotArrangeInBottomArea);
        menu->addAction(tr("&Frame Layout"), this, &DockWidgetManager::slotArrangeInFrameArea);
    }
}

void DockWidgetManager::dockWidgetMenuActionTriggered(QAction *action)
{
    // The signal arrives for all actions of the menu, including those other code put there;
    // without an integer as data they are not ours.
    if (!action || action->data().type() != QVariant::Int)
        return;
    const int value = action->data().toInt();
    if (value >= kToolBarDataOffset && value < kDockWidgetDataOffset) {
        if (ManagedToolBar *guard = m_toolBars.value(value - kToolBarDataOffset).data())
            guard->toggleUserEnabled();
    } else if (value >= kDockWidgetDataOffset) {
        if (DockWidget *panel = m_dockWidgets.value(value - kDockWidgetDataOffset).data())
            panel->setVisible(!panel->isVisible());
    }
}

void DockWidgetManager::setDockWidgetVisible(DockWidgetKey key, bool visible)
{
    if (DockWidget *panel = m_dockWidgets.value(key).data())
        panel->setVisible(visible);
}

void DockWidgetManager::setToolBarVisible(ToolBarKey key, bool visible)
{
    if (ManagedToolBar *guard = m_toolBars.value(key).data())
        guard->setVisible(visible);
}

// Turns both wheels into frameless tool windows at the top left of the map view, tilt first and
// rotate to its right. Does nothing if the window is not a document window or has no map view.
void DockWidgetManager::moveRotateAndTiltToolBarToCorner(Qt::Corner)
{
    auto *docWindow = qobject_cast<DocWindowMan::DocWindow *>(window());
    DocWindowMan::DocViewFrame *map = docWindow ? docWindow->mindmapViewFrame() : nullptr;
    if (!map)
        return;
    QToolBar *rotate = toolBar(ToolBarRotateWheel, docWindow);
    QToolBar *tilt = toolBar(ToolBarTiltWheel, docWindow);
    if (!rotate || !tilt)
        return;
    for (QToolBar *bar : {rotate, tilt}) {
        bar->setAllowedAreas(Qt::NoToolBarArea);
        bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        bar->setMovable(false);
        // The size must be settled before the wheels are placed, because the tilt wheel's width
        // sets the rotate wheel's position: a corner at (200, 100) and a width of 40 put it at
        // (240, 100).
        bar->adjustSize();
    }
    // Top-level windows are positioned in screen coordinates, hence the mapping from the view.
    const QPoint corner = map->mapToGlobal(QPoint(0, 0));
    tilt->move(corner);
    rotate->move(corner.x() + tilt->width(), corner.y());
}

void DockWidgetManager::updateRotateAndTiltToolBar()
{
    moveRotateAndTiltToolBarToCorner(Qt::TopLeftCorner);
}

void DockWidgetManager::newWindow(QObject *windowObject)
{
    Manager::newWindow(windowObject);
    // The wheels are separate windows and do not follow the view by themselves, so they are placed
    // again whenever the splitter moves.
    if (auto *docWindow = qobject_cast<DocWindowMan::DocWindow *>(windowObject))
        connect(docWindow, &DocWindowMan::DocWindow::splitterMoved, this,
                &DockWidgetManager::updateRotateAndTiltToolBar, Qt::UniqueConnection);
}

// State is saved before each deletion, as it is read from the live widget. This has to run while
// the main window still exists: panels destroyed with it have null pointers here and are skipped
// unsaved.
void DockWidgetManager::clearUI()
{
    for (const QPointer<DockWidget> &panel : qAsConst(m_dockWidgets)) {
        if (panel) {
            panel->saveState();
            delete panel.data();
        }
    }
    m_dockWidgets.clear();
    for (const QPointer<ManagedToolBar> &guard : qAsConst(m_toolBars)) {
        if (guard) {
            guard->saveState();
            delete guard.data();
        }
    }
    m_toolBars.clear();
}

void DockWidgetManager::connectDocumentLocks()
{
}

void DockWidgetManager::updateButtons()
{
}

} // namespace DockWidgetMan
} // namespace Orvan
