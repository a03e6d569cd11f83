/*
 * Runs a main window that works either with classic tool bars or with a ribbon, and keeps it in
 * step with the program options. Options flow in through the signaller's signals and flow back
 * when the user toggles something, so each setter must bear being called again with the value it
 * just stored. Registered dock widgets and tool bars are raised, lowered and moved together with
 * the window. Log messages leave through one signal, except for short status messages, which end
 * in the status bar.
 */
#include "widgets/windows/MainWindow.h"

#include "framework/options/OptionsSettingsContainer.h"
#include "framework/options/OptionsSignaller.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonQuickAccessBar.h"
#include "platform/ribbon/RibbonStatusBar.h"
#include "widgets/ProgramOptions.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QMenu>
#include <QMoveEvent>
#include <QPushButton>
#include <QToolBar>
#include <QUuid>

namespace Orvan {
namespace OrvanWidgets {

namespace {
// Two message levels have a special role: 7 is shown in the status bar for 2000 ms and not passed
// on, while 8 goes out with an empty text as the request to show the log window.
const int kStatusMessageLevel = 7;
const int kShowLogWindowLevel = 8;
const int kStatusMessageMs = 2000;
} // namespace

MainWindow::MainWindow(QWidget *parent, Qt::WindowFlags flags, bool managesStatusBar, bool ribbonMode)
    : RibbonKit::RibbonMainWindow(parent, flags)
    , Util::IDItem(QUuid::createUuid())
    , m_ribbonMode(ribbonMode)
    , m_managesStatusBar(managesStatusBar)
{
    // The options must exist before a window is created, as they are used unchecked here and in
    // the setters. The signaller may be null; the window then takes the current values but does
    // not follow later changes.
    OptionsUI::OptionsSettingsContainer *options = programOptions();
    OptionsUI::OptionsSignaller *signaller = programOptionsSignaller();
    if (!m_ribbonMode) {
        if (signaller)
            connect(signaller, &OptionsUI::OptionsSignaller::usesTextLabelChanged, this, &MainWindow::setUsesTextLabel);
        setUsesTextLabel(options->usesTextLabel());
        if (m_managesStatusBar && signaller)
            connect(signaller, &OptionsUI::OptionsSignaller::showStatusBarChanged, this, &MainWindow::setShowStatusBar);
    }
    if (signaller)
        connect(signaller, &OptionsUI::OptionsSignaller::dockWidgetsMovableChanged, this,
                &MainWindow::setDockWidgetsMovable);
    // No tool bar is registered yet, so this mainly sets the flag that registerToolBar() applies
    // to later arrivals.
    setDockWidgetsMovable(options->dockWindowsMovable());

    // The button has to exist before setUpStatusBar() puts it into the bar.
    m_messagesButton = new QPushButton(tr("Messages"), this);
    connect(m_messagesButton.data(), &QPushButton::clicked, this, &MainWindow::showLogWindow);
    setUpStatusBar();

    if (m_managesStatusBar && !m_ribbonMode) {
        const bool show = options->showStatusBar();
        statusBar()->setVisible(show);
        options->setShowStatusBar(show);
    }
}

MainWindow::~MainWindow() = default;

void MainWindow::setUpStatusBar()
{
    // Keeps a ribbon status bar a subclass or the ribbon manager already installed.
    auto *bar = qobject_cast<RibbonKit::RibbonStatusBar *>(statusBar());
    if (!bar) {
        bar = new RibbonKit::RibbonStatusBar(nullptr);
        setStatusBar(bar);
    }
    bar->addWidget(m_messagesButton.data(), 0);
}

QWidget *MainWindow::quickAccessBar() const
{
    if (!m_ribbonMode)
        return nullptr;
    // The cast is needed because ribbonBar() cannot be called on a const window; nothing is
    // changed through it.
    RibbonKit::RibbonBar *ribbon = const_cast<MainWindow *>(this)->ribbonBar();
    return ribbon ? ribbon->quickAccessBar() : nullptr;
}

void MainWindow::enableRibbonFrameTheme()
{
    // The ribbon is asked for only in ribbon mode, so a classic window skips the call altogether.
    if (RibbonKit::RibbonBar *ribbon = m_ribbonMode ? ribbonBar() : nullptr)
        ribbon->setFrameThemeEnabled(true);
}

void MainWindow::raiseFloatingWindows()
{
    // Dock widgets go first, so tool bars raised after them end up on top. Lowering keeps the same
    // order and therefore leaves the tool bars at the bottom.
    forEachLive(m_dockWidgets, true, [](QWidget *w) { w->raise(); });
    forEachLive(m_toolBars, true, [](QWidget *w) { w->raise(); });
}

void MainWindow::lowerFloatingWindows()
{
    forEachLive(m_dockWidgets, true, [](QWidget *w) { w->lower(); });
    forEachLive(m_toolBars, true, [](QWidget *w) { w->lower(); });
}

// True only if all live tool bars show labels. With two labelled and one icon-only bar the answer
// is false, so the next toggle turns labels on everywhere instead of off.
bool MainWindow::usesTextLabel() const
{
    if (m_ribbonMode)
        return false;
    bool anyToolBar = false;
    for (const QPointer<QToolBar> &toolBar : m_toolBars) {
        if (!toolBar)
            continue;
        anyToolBar = true;
        if (toolBar->toolButtonStyle() != Qt::ToolButtonTextUnderIcon)
            return false;
    }
    // Without tool bars the window's own style answers, so a toggle always flips the choice.
    return anyToolBar || toolButtonStyle() == Qt::ToolButtonTextUnderIcon;
}

void MainWindow::registerDockWidget(QDockWidget *dockWidget)
{
    // A second entry for the same widget would make moveEvent() shift it twice for one move of the
    // window.
    if (!dockWidget || m_dockWidgets.contains(dockWidget))
        return;
    m_dockWidgets.append(dockWidget);
}

void MainWindow::registerToolBar(QToolBar *toolBar)
{
    if (!toolBar || m_toolBars.contains(toolBar))
        return;
    // A new tool bar takes over the current lock state, so it does not matter whether it is
    // registered before or after the lock was changed.
    if (toolBar->isMovable() != m_dockWidgetsMovable)
        toolBar->setMovable(m_dockWidgetsMovable);
    m_toolBars.append(toolBar);
}

void MainWindow::addToolBarOptionsToMenu(QMenu *menu)
{
    if (m_ribbonMode || !menu)
        return;
    // The separator is added only below existing entries, so a menu never starts with one.
    if (!menu->actions().isEmpty())
        menu->addSeparator();
    if (m_lockToolbarsEnabled) {
        QAction *lock = menu->addAction(tr("&Lock Toolbars"));
        lock->setCheckable(true);
        lock->setChecked(!m_dockWidgetsMovable);
        // triggered comes from the user's action and not from setChecked(). Both entries are
        // created anew on each call, and their check marks show the state at that moment.
        connect(lock, &QAction::triggered, this, &MainWindow::toggleDockWidgetsMovable);
    }
    QAction *labels = menu->addAction(tr("&Show Button Labels"));
    labels->setCheckable(true);
    labels->setChecked(usesTextLabel());
    connect(labels, &QAction::triggered, this, &MainWindow::toggleUsesTextLabel);
}

void MainWindow::addStatusBarOptionsToMenu(QMenu *menu)
{
    if (!menu)
        return;
    // One action is kept and put into every menu, so its check mark is the same in all of them.
    if (!m_statusBarAction) {
        m_statusBarAction = new QAction(tr("&Status Bar"), this);
        m_statusBarAction->setCheckable(true);
        m_statusBarAction->setChecked(programOptions()->showStatusBar());
        // toggled also fires on setChecked(), so the connection is made after the initial state is
        // set; otherwise filling a menu could write the option.
        connect(m_statusBarAction.data(), &QAction::toggled, this, &MainWindow::setShowStatusBar);
    }
    if (!menu->actions().isEmpty())
        menu->addSeparator();
    menu->addAction(m_statusBarAction.data());
    QAction *log = menu->addAction(tr("Show &Log Window"));
    connect(log, &QAction::triggered, this, &MainWindow::showLogWindow);
}

QPoint MainWindow::restoredPositionOffset() const
{
    return m_ribbonMode ? QPoint(7, 0) : QPoint(-1, -31);
}

void MainWindow::setDockWidgetsMovable(bool movable)
{
    // The flag is set first and in both modes; in ribbon mode the tool bars are left alone and
    // only the flag and the option change.
    m_dockWidgetsMovable = movable;
    if (!m_ribbonMode) {
        const Qt::ToolBarArea areas[] = {Qt::TopToolBarArea, Qt::BottomToolBarArea, Qt::LeftToolBarArea,
                                         Qt::RightToolBarArea};
        for (const QPointer<QToolBar> &toolBar : qAsConst(m_toolBars)) {
            if (!toolBar)
                continue;
            // A tool bar allowed nowhere was pinned on purpose and stays as it is.
            for (Qt::ToolBarArea area : areas) {
                // One allowed area is enough to make the tool bar follow the lock, so the search
                // stops at the first.
                if (toolBar->isAreaAllowed(area)) {
                    toolBar->setMovable(movable);
                    break;
                }
            }
        }
    }
    // The store announces only a change, so the option's signal does not come back here.
    programOptions()->setDockWindowsMovable(movable);
}

void MainWindow::toggleDockWidgetsMovable()
{
    setDockWidgetsMovable(!m_dockWidgetsMovable);
}

void MainWindow::setUsesTextLabel(bool labels)
{
    if (m_ribbonMode)
        return;
    const Qt::ToolButtonStyle style = labels ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly;
    // The window's own style is set as well, because usesTextLabel() falls back on it while no
    // tool bar is registered.
    setToolButtonStyle(style);
    for (const QPointer<QToolBar> &toolBar : qAsConst(m_toolBars)) {
        if (toolBar)
            toolBar->setToolButtonStyle(style);
    }
}

void MainWindow::toggleUsesTextLabel()
{
    if (m_ribbonMode)
        return;
    setUsesTextLabel(!usesTextLabel());
    // The state is read back after the change, so the option and the signal report what the tool
    // bars really show. If the stored option signals its change, setUsesTextLabel() merely repeats
    // the same style; it does not write the option, so no loop arises.
    const bool labels = usesTextLabel();
    programOptions()->setUsesTextLabel(labels);
    emit usesTextLabelToggled(labels);
}

void MainWindow::lineUpDockWidgets()
{
}

void MainWindow::setShowStatusBar(bool show)
{
    if (!m_managesStatusBar)
        return;
    statusBar()->setVisible(show);
    // This slot is also connected to the option's signal, so writing back relies on the store
    // staying silent when the value is unchanged.
    programOptions()->setShowStatusBar(show);
}

void MainWindow::setEnableLockToolbars(bool enable)
{
    // Takes effect the next time a menu is filled; entries already added stay.
    m_lockToolbarsEnabled = enable;
}

void MainWindow::showLogWindow()
{
    // The level alone carries the request, so the text is empty.
    emitLogMessage(kShowLogWindowLevel, QString());
}

void MainWindow::emitLogMessage(int level, const QString &text)
{
    // The window's managers report through here too: their short status messages belong in
    // this window's status bar, which the log does not show.
    if (level == kStatusMessageLevel) {
        statusBar()->showMessage(text, kStatusMessageMs);
        return;
    }
    emit logMessage(level, text);
}

// Messages from elsewhere are split the same way. It must not be connected to this window's own
// logMessage signal, since any other level is emitted again and would come straight back.
void MainWindow::onLogMessage(int level, const QString &text)
{
    if (level == kStatusMessageLevel)
        statusBar()->showMessage(text, kStatusMessageMs);
    else
        emitLogMessage(level, text);
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    RibbonKit::RibbonMainWindow::moveEvent(event);
    // A move from (100, 50) to (130, 40) gives (30, -10), so a tool bar at (400, 200) goes to
    // (430, 190) and keeps its distance to the window.
    const QPoint delta = event->pos() - event->oldPos();
    const auto follow = [delta](QWidget *w) { w->move(w->pos() + delta); };
    forEachLive(m_dockWidgets, true, follow);
    forEachLive(m_toolBars, true, follow);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Listeners are told before the base class handles the event, while the window is still open.
    emit aboutToClose();
    RibbonKit::RibbonMainWindow::closeEvent(event);
    // Accepting last overrules an ignore() from the base class, so the base class cannot keep the
    // window open.
    event->accept();
}

} // namespace OrvanWidgets
} // namespace Orvan
