/*
 * Gives a window its page setup, print and preview commands and passes them on to the one print
 * service, PrintManagerSingleton. The first setup pass creates the actions, the second places them
 * in the ribbon, file menu and toolbar. Focus changes then keep m_currentView, the service's
 * focused view and the state of the actions in step. The commands act on m_currentView, while
 * printView and previewView take the view from their caller.
 */
#include "persistence/print/PrintManager.h"

#include "core/Enums.h"
#include "framework/app/AppEnv.h"
#include "framework/docs/DocContainer.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/MetaConnect.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/views/PieMenuIF.h"
#include "framework/views/PopupMenuProvider.h"
#include "framework/views/PrintView.h"
#include "framework/views/RibbonWindowIF.h"
#include "framework/views/ToolBarProvider.h"
#include "persistence/print/PageSetupDialog.h"
#include "persistence/print/PrintManagerSingleton.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <QWidget>

namespace Orvan {
namespace PrintMan {

namespace {

constexpr int PrintManagerCode = 5;
constexpr int FileMenuId = 0;
const char CommandGroup[] = "printman";

QIcon commandIcon(const QString &name)
{
    // Without an icon database the commands get an empty icon and still work.
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    return icons ? icons->icon(name) : QIcon();
}

} // namespace

PrintManager::PrintManager(QObject *container)
    : Manager(PrintManagerCode, container)
{
    setObjectName(QStringLiteral("PrintManager"));
}

PrintManager::~PrintManager() = default;

void PrintManager::registerKind()
{
    // Only hands the table a function; the manager is made when that function is called with a
    // container, which learns of its print manager before the caller does.
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::Print, [](OrvanBase::Container *container) {
        auto *manager = new PrintManager(container);
        container->setPrintManager(manager);
        return manager;
    });
}

QString PrintManager::name() const
{
    return tr("PrintManager");
}

// Null when there is no container or its document window is not a widget, so the print dialogs may
// get no parent.
QWidget *PrintManager::mainWindow() const
{
    OrvanBase::Container *owner = container();
    return owner ? qobject_cast<QWidget *>(owner->docWindow()) : nullptr;
}

// Pass 0 has to come before pass 1, because placeCommands puts the actions made by createCommands
// into the window. Other passes do nothing.
void PrintManager::setup(int pass, QObject *window)
{
    if (!window)
        return;
    if (pass == 0)
        createCommands(window);
    else if (pass == 1)
        placeCommands(window);
}

void PrintManager::createCommands(QObject *window)
{
    // One row describes one command. The slot is a QPointer because the window owns the action:
    // when the window goes, the pointer turns null instead of dangling.
    struct Row {
        QPointer<QAction> *slot;
        const char *name;
        const char *icon;
        QString text;
        QString help;
        void (PrintManager::*trigger)();
    };
    const Row rows[] = {
        {&m_commands.pageSetup, "pagesetup", "pagerulers", tr("Pa&ge Setup..."),
         tr("Setup the page layout for printing."), &PrintManager::pageSetup},
        {&m_commands.print, "print", "print", tr("&Print..."), tr("Print the current document."),
         qOverload<>(&PrintManager::print)},
        {&m_commands.printWithAllTitles, "printwithalltitles", "print", tr("Print with &all Titles..."),
         tr("Print the current document but with all titles."), &PrintManager::printWithAllTitles},
        {&m_commands.printPreview, "printpreview", "printpreview", tr("Pre&view..."),
         tr("Show a print preview of the current document view."), &PrintManager::printPreview},
    };
    OrvanBase::Container *owner = container();
    for (const Row &row : rows) {
        auto *command = new QAction(commandIcon(QLatin1String(row.icon)), row.text, window);
        // The same name serves as object name and as key in the widget registry, so renaming a
        // command changes both.
        command->setObjectName(QLatin1String(row.name));
        command->setWhatsThis(row.help);
        connect(command, &QAction::triggered, this, row.trigger);
        *row.slot = command;
        if (owner)
            owner->registry()->registerAction(command, QLatin1String(CommandGroup), QLatin1String(row.name));
    }
    m_commands.print->setShortcut(QKeySequence(tr("Ctrl+P", "File|Print")));

    if (!OrvanBase::AppEnv::instance()->printerAvailable()) {
        const QString note = tr("<br>Currently there is no printer available.");
        for (QAction *command : {m_commands.pageSetup.data(), m_commands.print.data(), m_commands.printPreview.data()}) {
            command->setEnabled(false);
            command->setWhatsThis(command->whatsThis() + note);
        }
    }
}

// Each place is optional: a window without a ribbon, file menu or file toolbar just goes without
// the commands there. The same action objects are shared by all places, so enabling or hiding one
// shows everywhere at once.
void PrintManager::placeCommands(QObject *window)
{
    auto *ribbonWindow = dynamic_cast<OrvanBase::RibbonWindowIF *>(window);
    // The interface alone is not enough, as a window class can implement it and still answer that
    // it has no ribbon.
    if (ribbonWindow && ribbonWindow->isRibbonWindow()) {
        if (QWidget *quickAccess = ribbonWindow->quickAccessBar()) {
            quickAccess->addAction(m_commands.printPreview);
            quickAccess->addAction(m_commands.print);
            quickAccess->setVisible(true);
            ribbonWindow->enableRibbonFrameTheme();
        }
    }
    auto *menus = OrvanBase::managerInterface<OrvanBase::PopupMenuProvider>(container(),
                                                                            OrvanBase::ManagerKind::PopupMenus);
    if (QMenu *fileMenu = menus ? menus->menu(FileMenuId, qobject_cast<QWidget *>(window)) : nullptr) {
        // The separator sets the print commands off from earlier entries; an empty menu would
        // otherwise begin with one.
        if (!fileMenu->actions().isEmpty())
            fileMenu->addSeparator();
        fileMenu->addActions({m_commands.pageSetup, m_commands.print, m_commands.printWithAllTitles,
                              m_commands.printPreview});
    }
    auto *toolBars = OrvanBase::managerInterface<OrvanBase::ToolBarProvider>(container(),
                                                                             OrvanBase::ManagerKind::DockWidgets);
    if (QToolBar *fileBar = toolBars ? toolBars->toolBar(Global::Enums::ToolBarFile, qobject_cast<QMainWindow *>(window))
                                     : nullptr) {
        fileBar->addAction(m_commands.print);
        fileBar->addAction(m_commands.printPreview);
    }
}

void PrintManager::connectDocumentLocks()
{
}

// Asks for an existing service only, so that closing a window does not create one just to clear
// it. Deleting an action also takes it out of the menus and toolbars that show it, and deleting a
// null one does nothing, so a second call does no harm.
void PrintManager::clearUI()
{
    if (PrintManagerSingleton *service = PrintManagerSingleton::existingInstance())
        service->clearFocusedView();
    for (QPointer<QAction> *command : {&m_commands.print, &m_commands.pageSetup, &m_commands.printPreview,
                                       &m_commands.printWithAllTitles}) {
        delete command->data();
        command->clear();
    }
}

void PrintManager::enableCommands(bool enabled)
{
    for (QAction *command : {m_commands.print.data(), m_commands.pageSetup.data(), m_commands.printPreview.data(),
                             m_commands.printWithAllTitles.data()}) {
        // The pointers are null before the first setup pass and after clearUI, while focus and
        // view events can still arrive.
        if (command)
            command->setEnabled(enabled);
    }
}

// Brings the commands in line with m_currentView: enabled when it is a print view, disabled
// otherwise. It also runs whenever the current view announces a new selection or state, since
// canPrintWithAllTitles may answer differently then.
void PrintManager::updateButtons()
{
    PrintView *view = PrintManagerSingleton::printViewOf(m_currentView.data());
    // With no view the all-titles command keeps its last visibility while it is disabled.
    if (view && m_commands.printWithAllTitles)
        m_commands.printWithAllTitles->setVisible(view->canPrintWithAllTitles());
    enableCommands(view != nullptr);
}

void PrintManager::onObjectFocusActivated(QObject *object)
{
    Manager::onObjectFocusActivated(object);
    // Focus on something that is not a print view leaves the former view current, so the commands
    // still apply to it. Returning early for the view that is already current also keeps its
    // signals from being connected twice.
    if (!object || object == m_currentView || !PrintManagerSingleton::printViewOf(object))
        return;
    // The former view must stop calling updateButtons, or its changes would keep refreshing
    // commands that now belong to another view.
    if (m_currentView)
        disconnect(m_currentView.data(), nullptr, this, nullptr);
    // Not every print view announces selection or state changes; those that do not are
    // simply not connected.
    OrvanBase::connectByName(object, "selectionChanged()", this, "updateButtons()");
    OrvanBase::connectByName(object, "stateChanged()", this, "updateButtons()");
    // Has to be set before updateButtons, which reads the view from this member.
    m_currentView = object;
    PrintManagerSingleton::instance()->setFocusedView(object);
    updateButtons();
}

void PrintManager::onObjectFocusDeactivated(QObject *object)
{
    Manager::onObjectFocusDeactivated(object);
    if (!PrintManagerSingleton::printViewOf(object))
        return;
    // Drops the connections made on activation, so that the next activation of the same object
    // starts afresh and does not add a second set.
    disconnect(object, nullptr, this, nullptr);
    m_currentView.clear();
    PrintManagerSingleton::instance()->clearFocusedView();
}

void PrintManager::viewChanged(QObject *view)
{
    Manager::viewChanged(view);
    if (view == m_currentView)
        updateButtons();
}

void PrintManager::viewRemoved(QObject *view)
{
    Manager::viewRemoved(view);
    // Removing some other view leaves the commands alone while a current view remains. With no
    // current view, or one that was destroyed already and so reads as null, they are disabled.
    if (view == m_currentView || !m_currentView)
        enableCommands(false);
}

// The pie entry triggers the shared print command, so it prints m_currentView; the view passed in
// is only checked for null.
void PrintManager::addPrintAction(PrintView *view, UIUtil::PieMenuIF *pie, bool)
{
    QAction *command = m_commands.print.data();
    if (!view || !pie || !command)
        return;
    pie->insertItem(commandIcon(QStringLiteral("print")), command, [command] { command->trigger(); }, -1);
}

void PrintManager::addPrintMenuActions(PrintView *view, QMenu *menu, bool)
{
    if (!view || !menu)
        return;
    menu->addSeparator();
    if (!m_commands.print)
        return;
    // This is an action of the menu's own and goes away with it, unlike the shared command. It too
    // leads to print() and so to m_currentView.
    QAction *entry = menu->addAction(commandIcon(QStringLiteral("print")), tr("&Print"));
    connect(entry, &QAction::triggered, this, qOverload<>(&PrintManager::print));
}

void PrintManager::printView(PrintView *view, int mode, const QString &fileName, bool withAllTitles)
{
    // Commits open edits first so that the printout contains what was just typed. A view that is
    // not a document container has nothing to commit and is printed as it is.
    if (auto *editable = dynamic_cast<DocLib::DocContainer *>(view))
        editable->commitEdits();
    PrintManagerSingleton::instance()->print(mainWindow(), view, mode, fileName, withAllTitles);
}

void PrintManager::previewView(PrintView *view)
{
    if (!view)
        return;
    if (auto *editable = dynamic_cast<DocLib::DocContainer *>(view))
        editable->commitEdits();
    PrintManagerSingleton::instance()->preview(mainWindow(), view);
    // Comes after the service call because it needs the page setup dialog and does nothing while
    // there is none.
    routeHelp();
}

// Prints the current view with mode 0 and an empty file name; the other modes and a file name are
// open only to callers of printView.
void PrintManager::print(bool withAllTitles)
{
    PrintView *view = PrintManagerSingleton::printViewOf(m_currentView.data());
    if (!view)
        return;
    emitLogMessage(PrintManagerSingleton::InfoLevel, tr("Printing..."));
    PrintManagerSingleton::instance()->print(mainWindow(), view, 0, QString(), withAllTitles);
    emitLogMessage(PrintManagerSingleton::InfoLevel, tr("Printing done."));
}

void PrintManager::print()
{
    print(false);
}

void PrintManager::printWithAllTitles()
{
    print(true);
}

void PrintManager::printPreview()
{
    PrintView *view = PrintManagerSingleton::printViewOf(m_currentView.data());
    auto *editable = dynamic_cast<DocLib::DocContainer *>(view);
    // The command previews only views that are document containers, whereas previewView takes any
    // print view and skips the commit for the others.
    if (!editable)
        return;
    editable->commitEdits();
    PrintManagerSingleton::instance()->preview(mainWindow(), view);
    routeHelp();
}

void PrintManager::pageSetup()
{
    if (PrintView *view = PrintManagerSingleton::printViewOf(m_currentView.data())) {
        PrintManagerSingleton::instance()->pageSetup(mainWindow(), view);
        routeHelp();
    }
}

void PrintManager::routeHelp()
{
    // The one dialog serves every window: its Help button opens the page in the help viewer
    // of the window that showed it last.
    PageSetupDialog *dialog = PrintManagerSingleton::instance()->pageSetupDialog();
    QObject *help = OrvanBase::managerOfKind(container(), OrvanBase::ManagerKind::Help);
    // With no help manager in this container the dialog keeps the connection it had before.
    if (!dialog || !help)
        return;
    // Cuts every receiver of the signal, whichever window made the connection. Without this, two
    // previews in one window would open the help page twice, and a dialog shown from two windows
    // would open it in both.
    disconnect(dialog, &PageSetupDialog::showHelpPage, nullptr, nullptr);
    OrvanBase::connectByName(dialog, "showHelpPage(QString)", help, "showPage(QString)");
}

// A preview can only be open if the service exists, so none is created here; closePrintPreview
// follows the same rule.
void PrintManager::updatePrintPreview()
{
    if (PrintManagerSingleton *service = PrintManagerSingleton::existingInstance())
        service->updatePrintPreview();
}

void PrintManager::closePrintPreview()
{
    if (PrintManagerSingleton *service = PrintManagerSingleton::existingInstance())
        service->closePrintPreview();
}

// Commits the open edits of the current view, so that the pages drawn for the preview show them; a
// view that is no document container is left alone.
void PrintManager::showPrintPreview(QPrinter *)
{
    if (auto *editable = dynamic_cast<DocLib::DocContainer *>(PrintManagerSingleton::printViewOf(m_currentView.data())))
        editable->commitEdits();
}

} // namespace PrintMan
} // namespace Orvan
