/*
 * Offers the phrase bank as a dock panel with a checkable command. setup works in two passes: pass
 * 0 creates the model, the action and the viewer, and pass 1 places the action in the tool bar and
 * menu, which needs the action from pass 0. After that the dock's visibility drives the work: when
 * the panel appears, the configured files are loaded into the model and the action is checked. A
 * change to the file list is acted on only while the panel is visible, because showing it reads
 * the current list anyway.
 */
#include "language/phrasebank/manager/PhraseBankManager.h"

#include "core/Enums.h"
#include "framework/app/AppEnv.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/options/OptionsSignaller.h"
#include "framework/options/PhraseBankOptionsContainer.h"
#include "framework/options/PhraseBankOptionsSignaller.h"
#include "framework/views/ToolBarProvider.h"
#include "language/phrasebank/PhraseBankTreeModel.h"
#include "language/phrasebank/viewer/PhraseBankViewWidget.h"
#include "widgets/ProgramOptions.h"

#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QToolBar>

namespace Orvan {
namespace PhraseBankMan {

namespace {

constexpr int PhraseBankManagerCode = 21;
constexpr int PhraseBankPage = 20;
constexpr int ToolsMenuId = 3;
constexpr int InfoLevel = 3;
const char CommandGroup[] = "phrasebankman";

PhraseBankOptionsUI::PhraseBankOptionsContainer *phraseBankOptions()
{
    return OrvanBase::AppEnv::instance();
}

} // namespace

PhraseBankManager::PhraseBankManager(QObject *container)
    : Manager(PhraseBankManagerCode, container)
    , DocGuard(container, tr("PhraseBankManager"))
    , m_container(container)
    , m_widgets(std::make_unique<PhraseBankManagerUIWidgets>())
{
    setObjectName(QStringLiteral("PhraseBankManager"));
}

PhraseBankManager::~PhraseBankManager()
{
    // The action is a child of the window and the viewer a child of the dock, so neither would go
    // away with the manager by itself.
    clearUI();
}

void PhraseBankManager::registerKind()
{
    // The factory also announces the new manager to its container, so creating one through the
    // table leaves it registered there.
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::PhraseBank, [](OrvanBase::Container *container) {
        auto *manager = new PhraseBankManager(container);
        container->setPhraseBankManager(manager);
        return manager;
    });
}

QString PhraseBankManager::name() const
{
    return tr("PhraseBankManager");
}

void PhraseBankManager::viewChanged(QObject *)
{
}

// --- set-up

void PhraseBankManager::setup(int pass, QObject *window)
{
    if (!window)
        return;
    if (pass == 0)
        createCommands(window);
    else if (pass == 1)
        placeCommands(window);
}

void PhraseBankManager::createCommands(QObject *window)
{
    // Running pass 0 again empties the existing model instead of replacing it, so a viewer that
    // was given it keeps a valid pointer.
    if (m_model)
        m_model->clear();
    else
        m_model = new PhraseBankTreeModel(this);

    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    auto *action = new QAction(icons ? icons->icon(QStringLiteral("phrasebank")) : QIcon(), tr("P&hrases"), window);
    connect(action, &QAction::triggered, this, &PhraseBankManager::showHidePhraseBankViewer);
    action->setCheckable(true);
    OptionsUI::OptionsSignaller *options = OrvanWidgets::programOptionsSignaller();
    if (options)
        connect(options, &OptionsUI::OptionsSignaller::enablePhraseBankViewerChanged, action, &QAction::setVisible);
    // This connection belongs to the manager, not to the new action, so a repeated pass 0 would
    // add it again and load the files twice per change; UniqueConnection prevents that.
    if (PhraseBankOptionsUI::PhraseBankOptionsSignaller *signaller = phraseBankOptions()->signaller())
        connect(signaller, &PhraseBankOptionsUI::PhraseBankOptionsSignaller::phraseBankFilesChanged, this,
                &PhraseBankManager::phraseBankFilesChanged, Qt::UniqueConnection);
    const bool enabled = OrvanWidgets::programOptions()->enablePhraseBankViewer();
    action->setVisible(enabled);
    action->setWhatsThis(tr("Click to show or hide the phrase bank viewer."));
    m_widgets->action = action;

    auto *mainWindow = qobject_cast<QMainWindow *>(window);
    auto *docks = OrvanBase::managerInterface<OrvanBase::ToolBarProvider>(container(), OrvanBase::ManagerKind::DockWidgets);
    QDockWidget *dock = docks ? docks->dockPanel(Global::Enums::DockPhraseBankViewer, mainWindow) : nullptr;

    // Registered before the check for the dock, so the command is known to the registry even in a
    // window without the panel.
    if (OrvanBase::Container *owner = container())
        owner->registry()->registerAction(action, QLatin1String(CommandGroup), QStringLiteral("showphrasebank"));
    if (!dock)
        return;
    dock->setWindowTitle(tr("Phrase Bank"));
    const Qt::DockWidgetArea area = mainWindow ? mainWindow->dockWidgetArea(dock) : Qt::NoDockWidgetArea;
    auto *viewer = new PhraseBankViewWidget(dock, area, m_model, this);
    dock->setWidget(viewer);
    m_widgets->dock = dock;
    m_widgets->viewer = viewer;

    connect(dock, &QDockWidget::visibilityChanged, this, &PhraseBankManager::phraseBankViewerVisibilityChanged);
    // Keeps the check mark right when the panel is closed by other means than the command.
    // setChecked does not emit triggered, so this cannot call showHidePhraseBankViewer in return.
    connect(dock, &QDockWidget::visibilityChanged, action, &QAction::setChecked);
    connect(dock, &QDockWidget::dockLocationChanged, viewer, &PhraseBankViewWidget::init);
    connect(viewer, &PhraseBankViewWidget::settingsClicked, this, &PhraseBankManager::handleSettings);
    connect(viewer, &PhraseBankViewWidget::findToggled, this, &PhraseBankManager::handleFindToggled);
    if (options)
        connect(options, &OptionsUI::OptionsSignaller::enablePhraseBankViewerChanged, dock, &QWidget::setEnabled);
    // The signals connected above report later changes only, so the present state is applied once
    // by hand.
    dock->setEnabled(enabled);
    action->setChecked(dock->isVisible());
}

void PhraseBankManager::placeCommands(QObject *window)
{
    if (!m_widgets->action)
        return;
    if (QToolBar *tools = OrvanBase::windowToolBar(container(), Global::Enums::ToolBarTools, window))
        tools->addAction(m_widgets->action);
    OrvanBase::addMenuGroup(OrvanBase::windowMenu(container(), ToolsMenuId, window), {m_widgets->action});
}

void PhraseBankManager::connectDocumentLocks()
{
    OrvanBase::followDocumentLocks(container(), this);
}

void PhraseBankManager::clearUI()
{
    // The viewer goes first because setWidget made it a child of the dock, which would otherwise
    // delete it.
    delete m_widgets->viewer.data();
    delete m_widgets->dock.data();
    delete m_widgets->action.data();
}

void PhraseBankManager::docLocked(const QString &name)
{
    // A lock reported under the manager's own guard name is ignored; only those of others refresh
    // the buttons.
    if (name != guardName())
        updateButtons();
}

void PhraseBankManager::docUnlocked(const QString &name)
{
    if (name != guardName())
        updateButtons();
}

// --- loading

bool PhraseBankManager::isDockVisible() const
{
    return m_widgets->dock && m_widgets->dock->isVisible();
}

void PhraseBankManager::loadPhraseBanks()
{
    // loadFile adds to what is there, so the model must be emptied first, or each reload would
    // show the phrases twice.
    if (m_model)
        m_model->clear();
    else
        m_model = new PhraseBankTreeModel(this);
    const PhraseBankOptionsUI::PhraseBankFileEntries files = phraseBankOptions()->phraseBankFiles();
    if (files.isEmpty())
        emitLogMessage(InfoLevel, tr("No phrase banks loaded."));
    UIUtil::MouseCursorHandle busy(Qt::WaitCursor);
    emitLogMessage(InfoLevel, tr("Loading phrase banks..."));
    for (const PhraseBankOptionsUI::PhraseBankFileEntry &entry : files)
        m_model->loadFile(entry.path);
    emitLogMessage(InfoLevel, tr("Phrase banks loaded with %1 phrases").arg(m_model->itemCount()));
}

void PhraseBankManager::phraseBankViewerVisibilityChanged(bool)
{
    // The signal's argument is ignored and the dock itself is asked. The files are read anew
    // whenever the panel appears, so changes to them on disk show up the next time it is opened.
    if (isDockVisible())
        loadPhraseBanks();
}

void PhraseBankManager::phraseBankFilesChanged(const QStringList &files)
{
    if (!isDockVisible())
        return;
    // With an empty list the load still runs, to clear out the old phrases before the panel is
    // hidden. Hiding does not load again, because the dock is no longer visible then.
    loadPhraseBanks();
    if (files.isEmpty() && m_widgets->dock)
        m_widgets->dock->hide();
}

void PhraseBankManager::showHidePhraseBankViewer()
{
    // The direction comes from the dock, not from the action: a click has already flipped the
    // check mark of a checkable action when triggered arrives.
    QDockWidget *dock = m_widgets->dock.data();
    if (!dock)
        return;
    if (dock->isVisible()) {
        dock->hide();
        return;
    }
    dock->show();
    // The dock's own visibility signal may come later than show() returns (a floating panel
    // or a window not yet shown); keep the check mark in step now.
    if (m_widgets->action)
        m_widgets->action->setChecked(dock->isVisible());
    // The question is asked only after the panel was opened with no files configured; hiding it
    // returned earlier.
    if (!phraseBankOptions()->phraseBankFiles().isEmpty())
        return;
    using UIUtil::MsgBoxButton;
    // Yes opens the settings. No calls this same slot again, which finds the panel visible and
    // hides it. Both slots are named as text, so renaming one must be repeated here, as the
    // compiler will not notice.
    UIUtil::MsgBox::showQuestion(qobject_cast<QWidget *>(dock->parentWidget()), tr("No phrase bank files enabled "),
                                 tr("No phrase banks currently enabled.\nDo you want to select phrase banks now?"),
                                 {MsgBoxButton(QMessageBox::Yes, this, SLOT(handleSettings())),
                                  MsgBoxButton(QMessageBox::No, this, SLOT(showHidePhraseBankViewer()))},
                                 QMessageBox::Yes);
}

void PhraseBankManager::handleSettings()
{
    // The settings manager is found by its kind and called by method name, so the name and the
    // argument types int, bool, int are matched only at run time. Without such a manager the
    // request does nothing.
    QObject *settings = OrvanBase::managerOfKind(container(), OrvanBase::ManagerKind::Settings);
    if (settings)
        QMetaObject::invokeMethod(settings, "launchSettings", Q_ARG(int, PhraseBankPage), Q_ARG(bool, true),
                                  Q_ARG(int, -1));
}

} // namespace PhraseBankMan
} // namespace Orvan
