/*
 * Gives a document window its library command and dock panel in two passes: setup() first creates
 * the action and the viewer inside the dock, then puts the action into the tool bar and the menu.
 * Signals tie the parts together afterwards: the action shows or hides the dock, the dock's
 * visibility sets the action's check mark, and a dock moved to another area makes the viewer
 * rebuild its layout. The pointers in m_widgets are guarded, so later steps can tell that a part
 * was never made or is already gone.
 */
#include "references/online/panel/ZoteroManager.h"

#include "core/Enums.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerKind.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "framework/options/OptionsSignaller.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "framework/views/ToolBarProvider.h"
#include "references/online/panel/ZoteroViewWidget.h"
#include "widgets/ProgramOptions.h"

#include <QMainWindow>
#include <QMenu>
#include <QToolBar>

namespace Orvan {
namespace ZoteroMan {

namespace {

constexpr int ZoteroManagerCode = 23;
constexpr int ZoteroSettingsPage = 23;
constexpr int ToolsMenuId = 3;
const char CommandGroup[] = "zoteroman";

} // namespace

ZoteroManager::ZoteroManager(QObject *container)
    : Manager(ZoteroManagerCode, container)
    , m_widgets(std::make_unique<ZoteroManagerUIWidgets>())
{
    setObjectName(QStringLiteral("ZoteroManager"));
}

ZoteroManager::~ZoteroManager()
{
    // m_widgets is destroyed only after this body, so clearUI() can still use it.
    clearUI();
}

void ZoteroManager::registerKind()
{
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::Zotero, [](OrvanBase::Container *container) {
        auto *manager = new ZoteroManager(container);
        container->setZoteroManager(manager);
        return manager;
    });
}

QString ZoteroManager::name() const
{
    return tr("ZoteroManager");
}

void ZoteroManager::connectDocumentLocks()
{
}

void ZoteroManager::setup(int pass, QObject *window)
{
    // With the feature off neither pass does anything, and the pointers in m_widgets stay null.
    if (!window || !FeatureMan::FeatureManager::isEnabled(FeatureMan::ZoteroViewer))
        return;
    // Pass 1 needs the action made in pass 0; other pass numbers are ignored.
    if (pass == 0)
        createCommands(window);
    else if (pass == 1)
        placeCommands(window);
}

void ZoteroManager::createCommands(QObject *window)
{
    auto *mainWindow = qobject_cast<QMainWindow *>(window);
    auto *docks = OrvanBase::managerInterface<OrvanBase::ToolBarProvider>(container(), OrvanBase::ManagerKind::DockWidgets);
    // Without a dock provider there is no panel, but the action is still created and registered.
    QDockWidget *dock = docks ? docks->dockPanel(Global::Enums::DockZoteroViewer, mainWindow) : nullptr;

    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    auto *action = new QAction(icons ? icons->icon(QStringLiteral("zotero")) : QIcon(), tr("&Zotero"), window);
    action->setCheckable(true);
    // triggered comes from the user's choice and not from setChecked(), so the dock can update the
    // check mark below without being toggled again.
    connect(action, &QAction::triggered, this, &ZoteroManager::showHideZoteroViewer);
    const bool enabled = OrvanWidgets::programOptions()->enableZoteroViewer();
    action->setVisible(enabled);
    OptionsUI::OptionsSignaller *options = OrvanWidgets::programOptionsSignaller();
    if (options)
        connect(options, &OptionsUI::OptionsSignaller::enableZoteroViewerChanged, action, &QAction::setVisible,
                Qt::UniqueConnection);
    action->setWhatsThis(tr("Click to show or hide the zotero viewer."));
    m_widgets->action = action;

    if (dock) {
        dock->setWindowTitle(tr("Zotero"));
        const Qt::DockWidgetArea area = mainWindow ? mainWindow->dockWidgetArea(dock) : Qt::NoDockWidgetArea;
        // The viewer needs the area at once to lay out its buttons; later moves reach it through
        // dockLocationChanged.
        auto *viewer = new ZoteroViewWidget(dock, area);
        dock->setWidget(viewer);
        m_widgets->dock = dock;
        m_widgets->viewer = viewer;
        connect(viewer, &ZoteroViewWidget::visibilityChanged, this, &ZoteroManager::zoteroViewerVisibilityChanged,
                Qt::UniqueConnection);
        connect(dock, &QDockWidget::dockLocationChanged, viewer, &ZoteroViewWidget::init, Qt::UniqueConnection);
        connect(dock, &QDockWidget::visibilityChanged, action, &QAction::setChecked, Qt::UniqueConnection);
        connect(viewer, &ZoteroViewWidget::settingsClicked, this, &ZoteroManager::handleSettings, Qt::UniqueConnection);
        connect(viewer, &ZoteroViewWidget::findToggled, this, &ZoteroManager::handleFindToggled, Qt::UniqueConnection);
        // The option hides the action but only disables the dock, so a panel that is open stays on
        // screen, greyed out.
        if (options)
            connect(options, &OptionsUI::OptionsSignaller::enableZoteroViewerChanged, dock, &QWidget::setEnabled,
                    Qt::UniqueConnection);
        dock->setEnabled(enabled);
        dock->hide();
    }
    if (OrvanBase::Container *owner = container())
        owner->registry()->registerAction(action, QLatin1String(CommandGroup), QStringLiteral("showzoterowidget"));
}

void ZoteroManager::placeCommands(QObject *window)
{
    if (!m_widgets->action)
        return;
    if (QToolBar *tools = OrvanBase::windowToolBar(container(), Global::Enums::ToolBarTools, window))
        tools->addAction(m_widgets->action);
    OrvanBase::addMenuGroup(OrvanBase::windowMenu(container(), ToolsMenuId, window), {m_widgets->action});
}

void ZoteroManager::clearUI()
{
    // Deleting the dock also deletes the viewer set into it, which nulls the guarded pointer, so
    // the last delete then does nothing. For the same reason a second call, as from the
    // destructor, is harmless.
    delete m_widgets->action.data();
    delete m_widgets->dock.data();
    delete m_widgets->viewer.data();
}

void ZoteroManager::showHideZoteroViewer()
{
    QDockWidget *dock = m_widgets->dock.data();
    if (!dock)
        return;
    if (dock->isVisible()) {
        dock->hide();
    } else {
        dock->show();
        // A dock tabbed with others can be shown and still lie behind them; raise() brings its tab
        // to the front.
        dock->raise();
    }
    // The dock's own visibility signal may come later (a window not yet shown).
    if (m_widgets->action)
        m_widgets->action->setChecked(dock->isVisible());
}

void ZoteroManager::handleSettings()
{
    QObject *settings = OrvanBase::managerOfKind(container(), OrvanBase::ManagerKind::Settings);
    // The slot is found by name at run time, so its name and its argument types int, bool and int
    // must match the settings manager's exactly; the compiler does not check them.
    if (settings)
        QMetaObject::invokeMethod(settings, "launchSettings", Q_ARG(int, ZoteroSettingsPage), Q_ARG(bool, true),
                                  Q_ARG(int, -1));
}

} // namespace ZoteroMan
} // namespace Orvan
