/*
 * Gives a main window its clip-art viewer: a dock panel with the viewer widget, a command to show
 * or hide it and, in ribbon windows, a settings command. Setup runs in two passes: pass 0 creates
 * and connects everything, and pass 1 places the show/hide command in menu and toolbar, so it
 * needs pass 0 first. Option changes reach the viewer through signals, and the viewer's requests
 * for settings, searching or painting come back to handlers here. A search empties the viewer and
 * feeds it each file as it is found.
 */
#include "media/clipart/ClipartViewManager.h"

#include "core/Enums.h"
#include "framework/app/AppEnv.h"
#include "framework/app/FileSystemWorker.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/options/ClipartViewOptionsSettingsContainer.h"
#include "framework/options/ClipartViewOptionsSignaller.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "framework/options/OptionsSignaller.h"
#include "framework/views/RibbonWindowIF.h"
#include "framework/views/ToolBarProvider.h"
#include "media/clipart/ClipartViewWidget.h"
#include "media/paint/ScribbleManager.h"
#include "widgets/ProgramOptions.h"

#include <QDir>
#include <QInputDialog>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>

namespace Orvan {
namespace ClipartViewMan {

namespace {

constexpr int ClipartViewManagerCode = 18;
constexpr int ClipartPage = 13;
constexpr int ClipartToolsMenuId = 3;
const char ClipartCommandGroup[] = "clipart";

// The application environment itself serves as the clip-art options. Callers use the result
// without a null test, so the environment must exist before a viewer is created or toggled.
ClipartViewOptionsUI::ClipartViewOptionsSettingsContainer *clipartOptions()
{
    return OrvanBase::AppEnv::instance();
}

} // namespace

ClipartViewManager::ClipartViewManager(QObject *container)
    : Manager(ClipartViewManagerCode, container)
    , m_widgets(std::make_unique<ClipartViewManagerUIWidgets>())
{
    setObjectName(QStringLiteral("ClipartViewManager"));
}

// The widgets are deleted in the body, while m_widgets, which holds the pointers to them, still
// exists.
ClipartViewManager::~ClipartViewManager()
{
    clearUI();
}

// Creates no manager yet; it only records how to make one. The function also tells the container
// about the new manager, so that both the caller and the container know it.
void ClipartViewManager::registerKind()
{
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::ClipartView, [](OrvanBase::Container *container) {
        auto *manager = new ClipartViewManager(container);
        container->setClipartViewManager(manager);
        return manager;
    });
}

QString ClipartViewManager::name() const
{
    return tr("ClipartViewManager");
}

// Does nothing for a null window or for a pass other than 0 and 1.
void ClipartViewManager::setup(int pass, QObject *window)
{
    if (!window)
        return;
    if (pass == 0)
        createViewer(window);
    else if (pass == 1)
        placeCommands(window);
}

void ClipartViewManager::createViewer(QObject *window)
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    auto *action = new QAction(icons ? icons->icon(QStringLiteral("pictureviewer")) : QIcon(), tr("C&lipart"), window);
    action->setObjectName(QStringLiteral("showhideclipart"));
    // Connected to triggered and not toggled: setChecked() emits only toggled, so updating the
    // check mark from the dock's visibility cannot start another show or hide.
    connect(action, &QAction::triggered, this, &ClipartViewManager::showHideClipartViewer);
    action->setCheckable(true);
    OptionsUI::OptionsSignaller *programSignals = OrvanWidgets::programOptionsSignaller();
    if (programSignals)
        connect(programSignals, &OptionsUI::OptionsSignaller::enableClipartViewerChanged, action, &QAction::setVisible);
    OptionsUI::OptionsSettingsContainer *program = OrvanWidgets::programOptions();
    // Sets the starting state of both action and dock; later changes arrive through the signal
    // connected for each.
    const bool enabled = program->enableClipartViewer();
    action->setVisible(enabled);
    action->setWhatsThis(tr("Click to show or hide the clipart viewer."));
    m_widgets->showHideAction = action;

    auto *mainWindow = qobject_cast<QMainWindow *>(window);
    auto *docks = OrvanBase::managerInterface<OrvanBase::ToolBarProvider>(container(), OrvanBase::ManagerKind::DockWidgets);
    // May end up null, for instance without a dock provider. The action is still created and
    // registered then, but triggering it has no effect.
    QDockWidget *dock = docks ? docks->dockPanel(Global::Enums::DockClipartViewer, mainWindow) : nullptr;
    if (dock) {
        dock->setWindowTitle(tr("Clipart"));
        const Qt::DockWidgetArea area = mainWindow ? mainWindow->dockWidgetArea(dock) : Qt::NoDockWidgetArea;
        auto *viewer = new ClipartView::ClipartViewWidget(dock, area);
        // Off while the options below are applied, then switched on for one explicit refresh at
        // the end, so the setters need not each rebuild the view.
        viewer->setAutoRefresh(false);
        dock->setWidget(viewer);
        m_widgets->dock = dock;
        m_widgets->viewer = viewer;

        using ClipartView::ClipartViewWidget;
        connect(viewer, &ClipartViewWidget::titleChanged, dock, &QWidget::setWindowTitle);
        connect(viewer, &ClipartViewWidget::logMessage, this, &Manager::emitLogMessage, Qt::UniqueConnection);
        connect(viewer, &ClipartViewWidget::visibilityChanged, this, &ClipartViewManager::clipartViewerVisibilityChanged);
        connect(dock, &QDockWidget::dockLocationChanged, viewer, &ClipartViewWidget::init);
        // The dock's visibility drives auto refresh as well as the check mark, so closing the
        // panel by its own button updates both.
        connect(dock, &QDockWidget::visibilityChanged, viewer, &ClipartViewWidget::setAutoRefresh);
        connect(dock, &QDockWidget::visibilityChanged, action, &QAction::setChecked);
        connect(viewer, &ClipartViewWidget::settingsClicked, this, &ClipartViewManager::handleSettings);
        connect(viewer, &ClipartViewWidget::findToggled, this, &ClipartViewManager::handleFindToggled);
        connect(viewer, &ClipartViewWidget::openScribble, this, &ClipartViewManager::handleOpenScribble);
        if (programSignals)
            connect(programSignals, &OptionsUI::OptionsSignaller::enableClipartViewerChanged, dock, &QWidget::setEnabled);
        dock->setEnabled(enabled);

        ClipartViewOptionsUI::ClipartViewOptionsSettingsContainer *options = clipartOptions();
        if (ClipartViewOptionsUI::ClipartViewOptionsSignaller *signaller = options->signaller()) {
            using ClipartViewOptionsUI::ClipartViewOptionsSignaller;
            // The overload must be named, because setDirPath also has a form with a second
            // argument.
            connect(signaller, &ClipartViewOptionsSignaller::clipartViewDefaultFolderChanged, viewer,
                    QOverload<const QString &>::of(&ClipartViewWidget::setDirPath));
            connect(signaller, &ClipartViewOptionsSignaller::clipartViewFileIconSizeChanged, viewer, &ClipartViewWidget::setFileIconSize);
            connect(signaller, &ClipartViewOptionsSignaller::clipartViewMaxNoImagesChanged, viewer, &ClipartViewWidget::setMaxNoImages);
            connect(signaller, &ClipartViewOptionsSignaller::clipartViewMaxTextLengthChanged, viewer, &ClipartViewWidget::setMaxTextLength);
            connect(signaller, &ClipartViewOptionsSignaller::clipartViewTranslateChanged, viewer, &ClipartViewWidget::setTranslate);
            connect(signaller, &ClipartViewOptionsSignaller::clipartViewLanguageChanged, viewer, &ClipartViewWidget::setLanguage);
            connect(signaller, &ClipartViewOptionsSignaller::clipartViewShowFileNamesChanged, viewer, &ClipartViewWidget::setShowFileNames);
            connect(signaller, &ClipartViewOptionsSignaller::clipartViewShowFileExtensionsChanged, viewer,
                    &ClipartViewWidget::setShowFileExtensions);
            connect(signaller, &ClipartViewOptionsSignaller::clipartViewFileOperationsEnabledChanged, viewer,
                    &ClipartViewWidget::setFileOperationsEnabled);
        }
        // The folder last visited wins; the configured clip-art folder is used only when none is
        // recorded.
        QString start = options->lastVisitedClipartFolder();
        if (start.isEmpty())
            start = options->clipartViewFolder();
        // The signals above report only later changes, so the current values have to be handed
        // over once here.
        viewer->setDirPath(start, false);
        viewer->setFileIconSize(options->fileIconSize());
        viewer->setMaxNoImages(options->maxNoImages());
        viewer->setMaxTextLength(options->maxTextLength());
        viewer->setTranslate(options->translate());
        viewer->setShowFileNames(options->showFileNames());
        viewer->setShowFileExtensions(options->showFileExtensions());
        viewer->setFileOperationsEnabled(options->fileOperationsEnabled());
        viewer->setAutoRefresh(true);
        viewer->refresh();

        if (programSignals)
            connect(programSignals, &OptionsUI::OptionsSignaller::restrictClipartViewerChanged, viewer,
                    &ClipartViewWidget::setRestrictFolder);
        // As with the options, the signal covers later changes and this call the present value.
        // The user's documents folder and the clip-art folder are the ones allowed.
        viewer->setRestrictFolder(program->restrictClipartViewer());
        viewer->setAllowedFolders({program->userDocumentsFolder(), options->clipartViewFolder()});
        // Every new window starts with the viewer hidden, whatever was last recorded.
        dock->hide();
    }

    // Runs with or without a dock, so the show/hide command is registered either way. Only a
    // window that reports itself as a ribbon window gets the separate settings command.
    if (OrvanBase::Container *owner = container()) {
        owner->registry()->registerAction(action, QLatin1String(ClipartCommandGroup), QStringLiteral("showhide"));
        auto *ribbonWindow = dynamic_cast<OrvanBase::RibbonWindowIF *>(window);
        if (ribbonWindow && ribbonWindow->isRibbonWindow()) {
            const QPixmap pixmap = icons ? icons->pixmap(QStringLiteral("picturevieweroptions")) : QPixmap();
            auto *settings = new QAction(QIcon(pixmap), tr("Clipart Viewer Settings"), window);
            connect(settings, &QAction::triggered, this, &ClipartViewManager::onClipartOptionsClicked);
            owner->registry()->registerAction(settings, QLatin1String(ClipartCommandGroup), QStringLiteral("options"));
            m_widgets->settingsAction = settings;
        }
    }
}

void ClipartViewManager::placeCommands(QObject *window)
{
    // There is nothing to place until pass 0 has created the action.
    if (!m_widgets->showHideAction)
        return;
    OrvanBase::addMenuGroup(OrvanBase::windowMenu(container(), ClipartToolsMenuId, window), {m_widgets->showHideAction});
    if (QToolBar *tools = OrvanBase::windowToolBar(container(), Global::Enums::ToolBarTools, window))
        tools->addAction(m_widgets->showHideAction);
}

// May be called repeatedly: the unique connection keeps one save from being handled several times.
// Without a scribble manager nothing is connected, and a later call can still do it.
void ClipartViewManager::connectDocumentLocks()
{
    OrvanBase::Container *owner = container();
    if (Scribble::ScribbleManager *painter = owner ? owner->scribbleManager() : nullptr)
        connect(painter, &Scribble::ScribbleManager::fileSaved, this, &ClipartViewManager::handleFileSaved,
                Qt::UniqueConnection);
}

// The viewer goes before the dock that holds it. Deleting a child first removes it from its
// parent, so the dock does not delete it again. Deleting a null pointer does nothing, which covers
// a window that never got a dock.
void ClipartViewManager::clearUI()
{
    delete m_widgets->showHideAction.data();
    delete m_widgets->viewer.data();
    delete m_widgets->dock.data();
}

// --- commands

void ClipartViewManager::handleSettings()
{
    QObject *settings = OrvanBase::managerOfKind(container(), OrvanBase::ManagerKind::Settings);
    // The method is looked up by name at run time, so this code needs no settings header. Its name
    // and argument types must match the target exactly, or the call fails with no more than a
    // warning.
    if (settings)
        QMetaObject::invokeMethod(settings, "launchSettings", Q_ARG(int, ClipartPage), Q_ARG(bool, true), Q_ARG(int, -1));
}

void ClipartViewManager::onClipartOptionsClicked()
{
    handleSettings();
}

void ClipartViewManager::showHideClipartViewer()
{
    QDockWidget *dock = m_widgets->dock.data();
    if (!dock)
        return;
    // Decided from the dock itself, not from the check mark, which Qt has already flipped by the
    // time triggered arrives.
    const bool show = !dock->isVisible();
    dock->setVisible(show);
    clipartOptions()->setShowClipartViewer(show);
    // The dock's own signal may come later than show() returns; keep the check mark in step.
    if (m_widgets->showHideAction)
        m_widgets->showHideAction->setChecked(dock->isVisible());
}

// Records changes the viewer reports itself, so the stored option also follows a panel shown or
// hidden by other means than the command.
void ClipartViewManager::clipartViewerVisibilityChanged(bool visible)
{
    clipartOptions()->setShowClipartViewer(visible);
}

void ClipartViewManager::refresh()
{
    if (m_widgets->viewer)
        m_widgets->viewer->refresh();
}

void ClipartViewManager::handleOpenScribble()
{
    OrvanBase::Container *owner = container();
    if (Scribble::ScribbleManager *painter = owner ? owner->scribbleManager() : nullptr)
        painter->paintIdea(true);
}

void ClipartViewManager::handleFileSaved(const QString &path)
{
    ClipartView::ClipartViewWidget *viewer = m_widgets->viewer.data();
    if (!viewer)
        return;
    // Both paths are brought to the same separators before comparing. With "/clips" shown, saving
    // "/clips/owl.png" refreshes the view, and so does "/clips/birds/owl.png", since the test
    // looks for the shown path anywhere in the saved one.
    if (QDir::toNativeSeparators(path).contains(QDir::toNativeSeparators(viewer->dirPath())))
        viewer->refresh();
}

// --- find by name

void ClipartViewManager::handleFindToggled(bool checked)
{
    // Only switching the find button on opens the dialog.
    if (!checked)
        return;
    OrvanBase::Container *owner = container();
    // Lives on the heap and deletes itself on closing, because open() returns at once and the
    // dialog outlasts this call.
    auto *dialog = new QInputDialog(owner ? owner->mainWindow() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("clipartFindDialog"));
    dialog->setWindowTitle(tr("Find images by name"));
    dialog->setLabelText(tr("Enter name to find:"));
    // Emitted only when the dialog is accepted, so cancelling starts no search.
    connect(dialog, &QInputDialog::textValueSelected, this, &ClipartViewManager::handleFindString);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
}

// Widens a search to the whole clip-art folder when the view is somewhere below it. With root
// "/clips", showing "/clips/birds" searches "/clips", while showing "/photos" searches "/photos".
// Both arguments must use the same separators.
QString ClipartViewManager::searchRoot(const QString &clipartRoot, const QString &shown)
{
    return shown.contains(clipartRoot) ? clipartRoot : shown;
}

void ClipartViewManager::handleFindString(const QString &text)
{
    // A guarded pointer, because the viewer can be destroyed while the search is running; it turns
    // null then and is tested again afterwards.
    QPointer<ClipartView::ClipartViewWidget> viewer = m_widgets->viewer.data();
    if (text.isEmpty() || !viewer)
        return;
    viewer->findText = text;
    UIUtil::MouseCursorHandle busy(Qt::WaitCursor);
    ClipartViewOptionsUI::ClipartViewOptionsSettingsContainer *options = clipartOptions();
    // The same choice as at start-up: the last visited folder, or the configured one when that is
    // empty.
    QString root = options->lastVisitedClipartFolder();
    if (root.isEmpty())
        root = options->clipartViewFolder();
    root = searchRoot(QDir::toNativeSeparators(root), QDir::toNativeSeparators(viewer->dirPath()));
    // Old entries go before the search begins, so that the view fills with matches only.
    viewer->clear();
    viewer->setBusyFinding(true);
    auto *worker = new UIUtil::FileSystemWorker(viewer);
    worker->setTranslateNames(true);
    // An empty clip-art language falls back to the application's own.
    QString language = options->language();
    if (language.isEmpty())
        language = OrvanBase::AppEnv::instance()->language();
    // The code becomes part of a file name: only a plain language code is used.
    worker->setLanguageCode(ClipartViewOptionsUI::ClipartViewOptionsSettingsContainer::safeLanguageCode(language));
    worker->setExcludedSuffixes({QStringLiteral("ts"), QStringLiteral("bat"), QStringLiteral("qm")});
    // Matches reach the view one by one while the search runs, and the viewer's stop signal
    // reaches the worker the same way. Both must be connected before find(), which returns only
    // when the search is over.
    connect(worker, &UIUtil::FileSystemWorker::fileFound, viewer.data(), &ClipartView::ClipartViewWidget::addFileName);
    connect(viewer.data(), &ClipartView::ClipartViewWidget::stopFindClicked, worker, &UIUtil::FileSystemWorker::stop);
    worker->find(root, text);
    // The window may have closed while the search let events through.
    if (!viewer)
        return;
    viewer->setBusyFinding(false);
    // Deleted here only while the viewer is alive. The worker was created with the viewer as its
    // owner, so the early return above leaves it alone.
    delete worker;
}

} // namespace ClipartViewMan
} // namespace Orvan
