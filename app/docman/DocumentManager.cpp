/*
 * Creates a window's file commands, places them in menus and bars, and passes the work they
 * trigger to DocumentManagerSingleton. Setup runs in passes: the commands are made first and
 * stored by name in m_actions, and later passes look them up there, so a command whose feature is
 * off is simply not found and not placed. Handlers fetch the window afresh through window(), which
 * may be null, and the ones that open other documents first collect pending edits. On the closing
 * path, edits are committed before the document is tested for changes, and a failed save keeps the
 * window open.
 */
#include "app/docman/DocumentManager.h"

#include "app/batchconvert/BatchConvertDialog.h"
#include "app/docman/AutoSaveRequest.h"
#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/help/HelpManager.h"
#include "app/properties/DocumentPropertiesDialog.h"
#include "core/Enums.h"
#include "core/Exception.h"
#include "document/model/DocumentObj.h"
#include "document/model/RootNode.h"
#include "framework/app/AppEnv.h"
#include "framework/app/SplashScreen.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/dialogs/PasswordDialog.h"
#include "framework/docs/Doc.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "framework/options/OptionsSignaller.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "framework/views/PopupMenuProvider.h"
#include "framework/views/RibbonWindowIF.h"
#include "framework/views/ToolBarProvider.h"
#include "widgets/ProgramOptions.h"

#include <QAction>
#include <QFileInfo>
#include <QInputDialog>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <QUrl>

namespace Orvan {
namespace DocMan {

using namespace FeatureMan;

namespace {

constexpr int kDocumentManagerCode = 2;
const char kDocumentManagerGroup[] = "docman";
// Indexes passed to the popup menu provider to pick a menu. The numbers are part of that call, so
// they must not be renumbered to close the gap at 2.
enum DocManMenuIds { DocManFileMenu = 0, DocManEditMenu = 1, DocManToolsMenu = 3 };
// The pages of the open dialog.
enum OpenDialogPages { RecentPage = 0, TemplatesPage = 1, ExamplesPage = 2, PhraseBankPage = 3 };

bool fileCommandFeatureOn(int feature)
{
    return FeatureManager::isEnabled(feature);
}

// Gives an empty icon when there is no icon database or no name, so commands without a picture can
// pass an empty string.
QIcon fileCommandIcon(const QString &name)
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    return icons && !name.isEmpty() ? icons->icon(name) : QIcon();
}

} // namespace

// Parses the text with QUrl::fromUserInput, which guesses what was meant, and then tests the
// scheme of the result. A bare host name passes because it becomes an http address, while an
// absolute file path becomes a file URL and is refused by the second test. The error text is set
// only when valid stays false.
WebAddressCheck checkWebAddress(const QString &typed)
{
    WebAddressCheck check;
    const QUrl url = QUrl::fromUserInput(typed);
    if (!url.isValid()) {
        check.error = DocumentManager::tr("Failed to turn entry into a valid URL.");
        return check;
    }
    // QUrl stores schemes in lower case, so an address typed with HTTP in capitals still matches.
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        check.error = DocumentManager::tr("Can only use http or https protocols.");
        return check;
    }
    check.valid = true;
    return check;
}

DocumentManagerDocRelay::DocumentManagerDocRelay(DocumentManager *manager)
    : m_manager(manager)
{
}

void DocumentManagerDocRelay::docLocked(const QString &holder)
{
    emit m_manager->docLocked(holder);
}

void DocumentManagerDocRelay::docUnlocked(const QString &holder)
{
    emit m_manager->docUnlocked(holder);
}

bool DocumentManagerDocRelay::autoSave(DocLib::Doc *doc)
{
    return m_manager->requestAutoSave(doc);
}

// The relay keeps a plain pointer back to this manager. The manager owns it through m_docRelay, so
// the relay goes away with the manager.
DocumentManager::DocumentManager(QObject *container)
    : Manager(kDocumentManagerCode, container)
    , m_docRelay(new DocumentManagerDocRelay(this))
{
    setObjectName(QStringLiteral("DocumentManager"));
}

// A virtual call made in a destructor runs this class's own clearUI. It may follow an earlier
// clearUI, which leaves an empty hash and a null menu pointer, so the second run does nothing.
DocumentManager::~DocumentManager()
{
    clearUI();
}

// The factory creates the manager and enters it in the container twice: as the document manager,
// and through its relay as the interface that documents report to. The container receives the
// relay as a plain pointer that is valid only as long as the manager lives.
void DocumentManager::registerKind()
{
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::Documents,
                                                  [](OrvanBase::Container *container) {
                                                      auto *manager = new DocumentManager(container);
                                                      container->setDocumentManager(manager);
                                                      container->setDocumentManagerDocIF(manager->docRelay());
                                                      return manager;
                                                  });
}

QString DocumentManager::name() const
{
    return tr("DocumentManager");
}

bool DocumentManager::requestAutoSave(DocLib::Doc *doc)
{
    // The DocMan qualifier is needed: inside the class the plain name finds this one-argument
    // member and hides the free function. The callback turns the function's messages into this
    // manager's log messages.
    return DocMan::requestAutoSave(doc, [this](int level, const QString &text) { emitLogMessage(level, text); });
}

// Null when the manager has no container, or when the container's window is missing or is not a
// DocWindow. Callers that use the window themselves have to test for this.
DocWindowMan::DocWindow *DocumentManager::window() const
{
    OrvanBase::Container *owner = container();
    return owner ? qobject_cast<DocWindowMan::DocWindow *>(owner->docWindow()) : nullptr;
}

// An unknown name gives a null pointer, and so does a command that was already deleted, because
// the hash holds guarded pointers. Lookup goes by the name given to makeAction, not by the object
// name, which some commands change afterwards.
QAction *DocumentManager::action(const QString &name) const
{
    return m_actions.value(name).data();
}

QMenu *DocumentManager::recentFilesMenu() const
{
    return m_recentFilesMenu.data();
}

// Builds a command and records it under its name both in m_actions and, when there is a container,
// in the widget registry. The parent is the window, so the command can die with it; m_actions then
// holds a null pointer rather than a dangling one.
QAction *DocumentManager::makeAction(const QString &name, const QString &text, const QString &shortcut,
                                     const char *comment, const QString &whatsThis, const QString &icon,
                                     QObject *parent)
{
    auto *command = new QAction(fileCommandIcon(icon), text, parent);
    command->setObjectName(name);
    // The key text goes through tr with the comment as its disambiguation, so a translation can
    // assign another key. Commands without a shortcut skip this and may pass a null comment.
    if (!shortcut.isEmpty())
        command->setShortcut(QKeySequence(tr(shortcut.toLatin1().constData(), comment)));
    if (!whatsThis.isEmpty())
        command->setWhatsThis(whatsThis);
    m_actions.insert(name, command);
    if (OrvanBase::Container *owner = container())
        owner->registry()->registerAction(command, QLatin1String(kDocumentManagerGroup), name);
    return command;
}

// Pass 0 must come before the others, since passes 1 and 2 only place commands that are already in
// m_actions. Other pass numbers and a null window do nothing.
void DocumentManager::setup(int pass, QObject *window)
{
    if (!window)
        return;
    if (pass == 0)
        createActions(window);
    else if (pass == 1)
        placeActions(window);
    else if (pass == 2)
        placeFinalActions(window);
}

// Makes the commands whose features are on and connects them to the slots. Nothing is put into a
// menu or bar here, apart from registering each one; placeActions and placeFinalActions do that.
void DocumentManager::createActions(QObject *window)
{
    DocumentManagerSingleton::instance()->connectLogReceiver(window);
    const QString save = tr("Save the currently active document using a different file name or file format.");

    if (fileCommandFeatureOn(NewFile)) {
        QAction *blank = makeAction(QStringLiteral("filenew"), tr("&New Document"), QStringLiteral("Ctrl+N"),
                                    "File|New", QString(), QStringLiteral("filenew"), window);
        connect(blank, &QAction::triggered, this, &DocumentManager::fileNewBlankDoc);
        // A second command for the tool bar with a shorter text and the same slot. It has no
        // shortcut, because Ctrl+N on two commands of one window would be ambiguous and trigger
        // neither.
        QAction *bar = makeAction(QStringLiteral("filenewtoolbarblank"), tr("&New"), QString(), nullptr, QString(),
                                  QStringLiteral("filenew"), window);
        connect(bar, &QAction::triggered, this, &DocumentManager::fileNewBlankDoc);
        // This test sits inside the NewFile block, so without NewFile there is no template command
        // either, whatever its own feature says.
        if (fileCommandFeatureOn(NewFromTemplateFile)) {
            // Ctrl+T opens the font dialog; a key bound to two commands would run neither.
            QAction *fromTemplate = makeAction(QStringLiteral("filenewfromtemplate"),
                                               tr("New From &Template Document..."), QStringLiteral("Ctrl+Shift+N"),
                                               "File|New From Template", QString(), QStringLiteral("filenew"), window);
            connect(fromTemplate, &QAction::triggered, this, &DocumentManager::fileNewDocFromTemplate);
        }
    }
    QAction *open = makeAction(QStringLiteral("fileopen"), tr("&Open..."), QStringLiteral("Ctrl+O"), "File|Open",
                               tr("Open an existing file."), QStringLiteral("open"), window);
    // Replaces the object name that makeAction set. The key in m_actions stays fileopen, which is
    // the name placeActions uses to find it.
    open->setObjectName(QStringLiteral("open"));
    // The same command leads to the open dialog's recent page or to the plain file dialog. The
    // choice is made once here, when the window is set up, not at each click.
    if (fileCommandFeatureOn(OpenFilePreviewDialog))
        connect(open, &QAction::triggered, this, &DocumentManager::fileOpenRecent);
    else
        connect(open, &QAction::triggered, this, &DocumentManager::fileOpen);
    if (fileCommandFeatureOn(OpenFromWeb)) {
        QAction *download = makeAction(QStringLiteral("filedownload"), tr("Open &URL..."), QString(), nullptr,
                                       tr("Open a file directly from the web."), QStringLiteral("download"), window);
        connect(download, &QAction::triggered, this, &DocumentManager::fileOpenURL);
    }
    QAction *import = makeAction(QStringLiteral("fileimport"), tr("&Import..."), QStringLiteral("Ctrl+M"),
                                 "File|Import", tr("Import data from an existing file into the current document."),
                                 QString(), window);
    import->setObjectName(QStringLiteral("Import"));
    connect(import, &QAction::triggered, this, &DocumentManager::fileImport);
    if (fileCommandFeatureOn(RecentFiles)) {
        // With the open dialog, recent files are a command that shows its recent page. Without it
        // they are a submenu, and then m_recentFilesMenu is set and no fileopenrecent command
        // exists.
        if (fileCommandFeatureOn(OpenFilePreviewDialog)) {
            QAction *recent = makeAction(QStringLiteral("fileopenrecent"), tr("Open R&ecent..."),
                                         QStringLiteral("Ctrl+R"), "File|Recent", tr("Open a recent file."), QString(),
                                         window);
            connect(recent, &QAction::triggered, this, &DocumentManager::fileOpenRecent);
        } else {
            // If the window is not a widget, the menu has no parent and only clearUI deletes it.
            // With a parent either may delete it first, which the guarded pointer allows for.
            m_recentFilesMenu = new QMenu(qobject_cast<QWidget *>(window));
            m_recentFilesMenu->setIcon(fileCommandIcon(QStringLiteral("history")));
            // The entries are built each time the menu is about to show, so files opened since the
            // last time appear without any notification.
            connect(m_recentFilesMenu.data(), &QMenu::aboutToShow, this, &DocumentManager::recentFilesMenuAboutToShow);
            connect(m_recentFilesMenu.data(), &QMenu::triggered, this,
                    &DocumentManager::recentFilesMenuActionTriggered);
            if (OrvanBase::Container *owner = container())
                owner->registry()->registerMenu(m_recentFilesMenu.data(), QLatin1String(kDocumentManagerGroup),
                                                QStringLiteral("recentfilesmenu"));
        }
    }
    QAction *saveAction = makeAction(QStringLiteral("filesave"), tr("&Save"), QStringLiteral("Ctrl+S"), "File|Save",
                                     tr("Save the currently active document."), QStringLiteral("save"), window);
    connect(saveAction, &QAction::triggered, this, &DocumentManager::save);
    QAction *saveAsAction = makeAction(QStringLiteral("filesaveas"), tr("Save &As..."), QString(), nullptr, save,
                                       QString(), window);
    connect(saveAsAction, &QAction::triggered, this, &DocumentManager::saveAs);

    OptionsUI::OptionsSettingsContainer *options = OrvanWidgets::programOptions();
    OptionsUI::OptionsSignaller *signaller = OrvanWidgets::programOptionsSignaller();
    if (fileCommandFeatureOn(SaveAsTemplateFile)) {
        QAction *asTemplate = makeAction(QStringLiteral("filesaveastemplate"), tr("Save As Te&mplate..."), QString(),
                                         nullptr, save, QString(), window);
        connect(asTemplate, &QAction::triggered, this, &DocumentManager::saveAsTemplate);
        // The option gives the starting state and the signal keeps it current afterwards. Without
        // a signaller the command keeps the visibility it got here. The command itself is the
        // receiver, so the connection ends when it is deleted.
        asTemplate->setVisible(options->enableSaveAsTemplate());
        if (signaller)
            connect(signaller, &OptionsUI::OptionsSignaller::enableSaveAsTemplateChanged, asTemplate,
                    &QAction::setVisible);
    }
    if (fileCommandFeatureOn(BatchConvert)) {
        QAction *convert = makeAction(QStringLiteral("batchconvert"), tr("Idea &Map Converter..."), QString(), nullptr,
                                      QString(), QStringLiteral("batchconvert"), window);
        connect(convert, &QAction::triggered, this, &DocumentManager::batchConvert);
        convert->setVisible(options->enableBatchConverter());
        if (signaller)
            connect(signaller, &OptionsUI::OptionsSignaller::enableBatchConverterChanged, convert,
                    &QAction::setVisible);
    }
    if (fileCommandFeatureOn(FileProperties)) {
        QAction *properties = makeAction(QStringLiteral("fileproperties"), tr("P&roperties..."), QString(), nullptr,
                                         tr("Shows the properties of the currently active document."),
                                         QStringLiteral("properties"), window);
        connect(properties, &QAction::triggered, this, &DocumentManager::documentProperties);
    }
    if (fileCommandFeatureOn(SaveSettings)) {
        QAction *settings = makeAction(
            QStringLiteral("savesettings"), tr("Save Settings as &Blank Template..."), QString(), nullptr,
            tr("Saves the default settings for future documents (in the blank template)."),
            QStringLiteral("savesettings"), window);
        connect(settings, &QAction::triggered, this, &DocumentManager::saveSettings);
    }
    // The getting-started toggle needs the Help menu and a getting-started document; the
    // feature that offers it (LoadStartupFile) is off in this program.
}

// Fills the quick access bar of a ribbon window, the File menu, the file tool bar and the Tools
// menu. Any of these may be missing, and the rest are still filled. The order of the calls is the
// order the user sees.
void DocumentManager::placeActions(QObject *window)
{
    // The ribbon interface is reached by dynamic_cast from the QObject, so a window that does not
    // implement it gives null and the quick access step is skipped.
    auto *ribbonWindow = dynamic_cast<OrvanBase::RibbonWindowIF *>(window);
    if (ribbonWindow && ribbonWindow->isRibbonWindow()) {
        if (QWidget *quickAccess = ribbonWindow->quickAccessBar()) {
            for (const char *name : {"filenew", "fileopen", "filesave"}) {
                if (QAction *command = action(QLatin1String(name)))
                    quickAccess->addAction(command);
            }
            quickAccess->setVisible(true);
        }
    }
    auto *toolBars = OrvanBase::managerInterface<OrvanBase::ToolBarProvider>(container(),
                                                                             OrvanBase::ManagerKind::DockWidgets);
    QToolBar *fileBar = toolBars ? toolBars->toolBar(Global::Enums::ToolBarFile, qobject_cast<QMainWindow *>(window))
                                 : nullptr;
    auto *menus = OrvanBase::managerInterface<OrvanBase::PopupMenuProvider>(container(),
                                                                            OrvanBase::ManagerKind::PopupMenus);
    QWidget *widget = qobject_cast<QWidget *>(window);
    QMenu *fileMenu = menus ? menus->menu(DocManFileMenu, widget) : nullptr;
    // Skips a null menu or an unknown command, so the calls below need no feature tests of their
    // own. For example, with OpenFromWeb off, filedownload was never created and its line adds
    // nothing.
    const auto toMenu = [this](QMenu *menu, const char *name) {
        if (menu && action(QLatin1String(name)))
            menu->addAction(action(QLatin1String(name)));
    };
    const auto toBar = [this, fileBar](const char *name) {
        if (fileBar && action(QLatin1String(name)))
            fileBar->addAction(action(QLatin1String(name)));
    };

    // With all three features on, the New entries go to the File menu only. In the other case that
    // has NewFile, the tool bar also gets its own New button.
    if (fileCommandFeatureOn(OpenFilePreviewDialog) && fileCommandFeatureOn(NewFromTemplateFile) && fileCommandFeatureOn(NewFile)) {
        toMenu(fileMenu, "filenew");
        toMenu(fileMenu, "filenewfromtemplate");
    } else if (fileCommandFeatureOn(NewFile) && action(QStringLiteral("filenew"))) {
        toMenu(fileMenu, "filenew");
        toBar("filenewtoolbarblank");
        if (fileCommandFeatureOn(NewFromTemplateFile))
            toMenu(fileMenu, "filenewfromtemplate");
    }
    toMenu(fileMenu, "fileopen");
    toBar("fileopen");
    toMenu(fileMenu, "filedownload");
    toMenu(fileMenu, "fileimport");
    if (fileMenu && !fileMenu->actions().isEmpty())
        fileMenu->addSeparator();
    if (fileCommandFeatureOn(RecentFiles)) {
        if (fileCommandFeatureOn(OpenFilePreviewDialog)) {
            toMenu(fileMenu, "fileopenrecent");
        } else if (fileMenu && m_recentFilesMenu) {
            // addMenu returns the entry that stands for the submenu in the File menu. The menu was
            // created without a title, so its text is set through that entry.
            QAction *entry = fileMenu->addMenu(m_recentFilesMenu.data());
            entry->setText(tr("Re&cent Files"));
        }
    }
    // When the RecentFiles feature is off, this separator directly follows the one above; QMenu by
    // default shows such neighbours as one.
    if (fileMenu && !fileMenu->actions().isEmpty())
        fileMenu->addSeparator();
    toBar("filesave");
    toMenu(fileMenu, "filesave");
    toMenu(fileMenu, "filesaveas");
    toMenu(fileMenu, "filesaveastemplate");
    if (menus)
        toMenu(menus->menu(DocManToolsMenu, widget), "batchconvert");
}

// Runs in the last pass, so Properties lands below whatever the File menu holds by then, behind a
// separator unless the menu is empty. Save Settings goes to the end of the Edit menu.
void DocumentManager::placeFinalActions(QObject *window)
{
    auto *menus = OrvanBase::managerInterface<OrvanBase::PopupMenuProvider>(container(),
                                                                            OrvanBase::ManagerKind::PopupMenus);
    if (!menus)
        return;
    QWidget *widget = qobject_cast<QWidget *>(window);
    QMenu *fileMenu = menus->menu(DocManFileMenu, widget);
    if (fileMenu && action(QStringLiteral("fileproperties"))) {
        if (!fileMenu->actions().isEmpty())
            fileMenu->addSeparator();
        fileMenu->addAction(action(QStringLiteral("fileproperties")));
    }
    QMenu *editMenu = menus->menu(DocManEditMenu, widget);
    if (editMenu && action(QStringLiteral("savesettings")))
        editMenu->addAction(action(QStringLiteral("savesettings")));
}

// Registering with the document window is what brings canCloseWindow and windowClosing calls to
// this manager. Windows of another type get only the base class's handling.
void DocumentManager::newWindow(QObject *windowObject)
{
    Manager::newWindow(windowObject);
    if (auto *docWindow = qobject_cast<DocWindowMan::DocWindow *>(windowObject))
        registerWithDocWindow(docWindow);
}

void DocumentManager::newDocWindowToRegisterWith(DocWindowMan::DocWindow *docWindow)
{
    registerWithDocWindow(docWindow);
}

void DocumentManager::clearUI()
{
    // The commands may already have been deleted with their window; their pointers are then null,
    // and deleting null does nothing. Deleting a command changes only the guarded pointers, not
    // the hash, so the loop stays valid.
    for (const QPointer<QAction> &command : qAsConst(m_actions))
        delete command.data();
    m_actions.clear();
    delete m_recentFilesMenu.data();
}

void DocumentManager::connectDocumentLocks()
{
}

// Disables the listed commands while the manager has no document window. Names whose commands were
// not created are passed over, and commands not listed, such as New and Open, keep their state.
void DocumentManager::updateButtons()
{
    const bool hasWindow = window() != nullptr;
    for (const char *name : {"filesave", "filesaveas", "filesaveastemplate", "filenewfromtemplate", "fileopenrecent",
                             "fileproperties"}) {
        if (QAction *command = action(QLatin1String(name)))
            command->setEnabled(hasWindow);
    }
}

// Asks the root node to fetch values that its clients still hold, so text being edited reaches the
// document before another one is opened or data is imported. Without a window, a matching document
// or a root node there is nothing to collect.
void DocumentManager::collectPendingEdits()
{
    DocWindowMan::DocWindow *docWindow = window();
    auto *document = docWindow ? Document::DocumentObj::toDocumentObj(docWindow->document()) : nullptr;
    if (document && document->rootNode())
        document->rootNode()->requestValuesFromClients();
}

// The folder visited last wins; the user's documents folder serves until one has been recorded.
QString DocumentManager::startFolder() const
{
    OptionsUI::OptionsSettingsContainer *options = OrvanWidgets::programOptions();
    const QString last = options->lastVisitedDocumentFolder();
    return last.isEmpty() ? options->userDocumentsFolder() : last;
}

bool DocumentManager::runOpenDialogPage(int page)
{
    DocWindowMan::DocWindow *docWindow = window();
    try {
        DocumentManagerSingleton::instance()->runOpenDialog(docWindow, docWindow, page);
    } catch (const Util::Exception &error) {
        // The exception is dealt with here because Qt does not support exceptions that leave a
        // slot. Only Util::Exception and types derived from it are caught.
        UIUtil::SplashScreen::fatalError(docWindow, error);
    }
    return true;
}

// The last argument of the singleton's call is the document to import into. It is null unless
// import is set, so opening a file never names the current document as a target.
void DocumentManager::openWithFileDialogIn(const QString &folder, bool example, bool import)
{
    DocWindowMan::DocWindow *docWindow = window();
    auto *target = import && docWindow ? Document::DocumentObj::toDocumentObj(docWindow->document()) : nullptr;
    DocumentManagerSingleton::instance()->openWithFileDialog(docWindow, docWindow, folder, example, target);
}

void DocumentManager::fileNewBlankDoc()
{
    DocumentManagerSingleton::instance()->newEmptyDocWindow(window());
}

void DocumentManager::fileNewDocFromTemplate()
{
    // The slot can be called without its menu command, so it tests the feature itself and falls
    // back to a blank document.
    if (!fileCommandFeatureOn(NewFromTemplateFile)) {
        fileNewBlankDoc();
        return;
    }
    if (fileCommandFeatureOn(OpenFilePreviewDialog)) {
        runOpenDialogPage(TemplatesPage);
        return;
    }
    DocWindowMan::DocWindow *docWindow = window();
    DocumentManagerSingleton::instance()->newDocFromTemplate(docWindow, docWindow);
}

void DocumentManager::fileOpenRecent()
{
    collectPendingEdits();
    // Open... leads here; without the open dialog it asks with the plain file dialog.
    if (!runOpenDialogPage(RecentPage))
        openWithFileDialogIn(startFolder(), false, false);
}

void DocumentManager::fileOpen()
{
    collectPendingEdits();
    openWithFileDialogIn(startFolder(), false, false);
}

void DocumentManager::fileOpenExample()
{
    collectPendingEdits();
    // With the open dialog's feature off, the first test already succeeds and the file dialog
    // starts in the examples folder, with the example flag set.
    if (!fileCommandFeatureOn(OpenFilePreviewDialog) || !runOpenDialogPage(ExamplesPage))
        openWithFileDialogIn(OrvanWidgets::programOptions()->examplesFolder(), true, false);
}

// Works like fileOpenExample, but with the user's phrase bank folder. The example flag is set here
// too.
void DocumentManager::fileOpenPhraseBank()
{
    collectPendingEdits();
    if (!fileCommandFeatureOn(OpenFilePreviewDialog) || !runOpenDialogPage(PhraseBankPage))
        openWithFileDialogIn(OrvanWidgets::programOptions()->userPhraseBankFolder(), true, false);
}

// Import needs a current document to receive the data, so without one it ends before any dialog.
// Pending edits are collected and unneeded resources dropped before the file dialog opens.
void DocumentManager::fileImport()
{
    DocWindowMan::DocWindow *docWindow = window();
    auto *document = docWindow ? Document::DocumentObj::toDocumentObj(docWindow->document()) : nullptr;
    if (!document)
        return;
    const QString folder = startFolder();
    collectPendingEdits();
    document->removeUnneededResources();
    openWithFileDialogIn(folder, false, true);
}

void DocumentManager::fileOpenURL()
{
    collectPendingEdits();
    DocWindowMan::DocWindow *docWindow = window();
    bool ok = false;
    const QString typed = QInputDialog::getText(docWindow, tr("Download File and Open"), tr("Enter Web Address (URL):"),
                                                QLineEdit::Normal, QStringLiteral("http://"), &ok);
    // The flag tells a cancelled dialog from an accepted one; cancelling ends quietly, while an
    // accepted but unusable entry gets a warning.
    if (!ok)
        return;
    const WebAddressCheck check = checkWebAddress(typed);
    if (!check.valid) {
        UIUtil::MsgBox::showWarning(docWindow, tr("URL invalid"), check.error);
        return;
    }
    DocumentManagerSingleton::instance()->openDocumentInWindow(docWindow, docWindow, typed, false);
}

void DocumentManager::save()
{
    DocumentManagerSingleton::instance()->saveDocument(window());
}

void DocumentManager::saveAs()
{
    DocWindowMan::DocWindow *docWindow = window();
    DocLib::Doc *document = docWindow ? docWindow->document() : nullptr;
    if (!document)
        return;
    // A document that already has a file offers that name. One never saved has an empty file name
    // and offers its suggested name instead.
    const QString suggested = document->fileName().isEmpty() ? document->suggestedFileName() : document->fileName();
    DocumentManagerSingleton::instance()->saveDocumentAs(docWindow, suggested);
}

void DocumentManager::saveAsTemplate()
{
    DocWindowMan::DocWindow *docWindow = window();
    DocLib::Doc *document = docWindow ? docWindow->document() : nullptr;
    if (!document)
        return;
    // Always starts from the suggested name, unlike saveAs, so the document's own file name is not
    // offered for the template.
    DocumentManagerSingleton::instance()->saveDocumentAsTemplate(docWindow, document->suggestedFileName());
}

void DocumentManager::publish()
{
}

void DocumentManager::batchConvert()
{
    DocWindowMan::DocWindow *docWindow = window();
    auto *dialog = new BatchConvertDialog(docWindow, "batchconvertdialog", false);
    if (HelpMan::HelpManager *help = container() ? container()->helpManager() : nullptr)
        connect(dialog, &BatchConvertDialog::showHelpPage, help, &HelpMan::HelpManager::showPage);
    // Nobody keeps a pointer to the dialog: open returns at once, and the dialog deletes itself
    // when it is closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void DocumentManager::saveSettings()
{
    DocumentManagerSingleton::instance()->saveSettingsAsBlankTemplate(window());
}

// Flips the stored option and then sets the command's check mark to match. The option changes even
// when no such command is registered.
void DocumentManager::toggleLoadGettingStartedDocument()
{
    OptionsUI::OptionsSettingsContainer *options = OrvanWidgets::programOptions();
    const bool load = !options->loadStartupFile();
    options->setLoadStartupFile(load);
    if (QAction *toggle = action(QStringLiteral("toggleloadstartupfile")))
        toggle->setChecked(load);
}

// Passes null for both window arguments, since a startup file is opened without reference to this
// manager's window.
void DocumentManager::doOpenStartupFile(const QVariant &path)
{
    DocumentManagerSingleton::instance()->openDocumentInWindow(nullptr, nullptr, path.toString(), true);
}

// The order matters: edits are committed first so that the saved file contains them, then unneeded
// resources are dropped, then the file is written. The window closes only after a successful save.
// False means that there was no document or that saving failed, and the window is still open.
bool DocumentManager::doSaveFileAndClose()
{
    DocWindowMan::DocWindow *docWindow = window();
    auto *document = docWindow ? Document::DocumentObj::toDocumentObj(docWindow->document()) : nullptr;
    if (!document)
        return false;
    docWindow->commitEdits();
    document->removeUnneededResources();
    if (!DocumentManagerSingleton::instance()->saveDocument(docWindow))
        return false;
    docWindow->forceClose();
    return true;
}

// Answers whether the window may close, asking the user only if changes would be lost. Discard
// closes the window, Save closes it if the save succeeds, and any other answer keeps it open.
bool DocumentManager::canCloseWindow(DocWindowMan::DocWindow *docWindow)
{
    if (!docWindow)
        return true;
    // This must come before the dirty test below: an edit still open in the window might not yet
    // have marked the document as changed, and would be lost without a question.
    docWindow->commitEdits();
    auto *document = Document::DocumentObj::toDocumentObj(docWindow->document());
    if (!document)
        return true;
    // A count above one under the window key means the document is held by more than this window.
    // With two holders the count is 2, so closing one asks nothing, and the question comes when
    // the last one closes.
    document->removeUnneededResources();
    // A dirty document is offered for saving even when none of its ideas has a title: its
    // pictures, tables and notes are work too.
    if (document->containerRefCount(DocLib::DocContainer::WindowKey) > 1 || !document->isDirty()
        || document->noSavePrompt())
        return true;
    // Named as the window's title names it: the file's name, or an untitled document's caption.
    const QString fileName = document->fileName();
    // For a saved document only the last part of the path is shown, so a file plan.doc deep in
    // some folder appears as plan.doc.
    const QString name = fileName.isEmpty() ? document->caption() : QFileInfo(fileName).fileName();
    const QString text = tr("Do you want to save the changes to \"%1\" before closing?\n\n"
                            "Your changes will be lost if you don't save them.")
                             .arg(name);
    const int answer = UIUtil::MsgBox::question(docWindow, tr("Save Document?"), text,
                                                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                                QMessageBox::Save);
    if (answer == QMessageBox::Discard) {
        docWindow->forceClose();
        return true;
    }
    // The result of the save is the answer, so a save that fails also stops the window from
    // closing.
    if (answer == QMessageBox::Save)
        return doSaveFileAndClose();
    return false;
}

// The counterpart of the registration in newWindow; after it this manager is no longer a client of
// that window.
void DocumentManager::windowClosing(DocWindowMan::DocWindow *docWindow)
{
    unregisterFromDocWindow(docWindow);
}

void DocumentManager::recentFilesMenuAboutToShow()
{
    if (!m_recentFilesMenu)
        return;
    m_recentFilesMenu->clear();
    // Keeps a copy of the list as it is shown. Each entry carries its index into this copy, so a
    // choice still finds the right path if the program's list changes meanwhile. With three files
    // the entries carry 0, 1 and 2, and choosing the second opens m_recentFiles.at(1).
    m_recentFiles = OrvanBase::AppEnv::instance()->recentFiles();
    for (int i = 0; i < m_recentFiles.size(); ++i)
        m_recentFilesMenu->addAction(m_recentFiles.at(i))->setData(i);
    if (!m_recentFilesMenu->actions().isEmpty())
        m_recentFilesMenu->addSeparator();
    QAction *clear = m_recentFilesMenu->addAction(tr("C&lear Menu"));
    clear->setEnabled(!m_recentFiles.isEmpty());
    // Clearing empties the program's recent-file list, which every window's menu shows.
    connect(clear, &QAction::triggered, this, [] {
        OrvanBase::AppEnv *env = OrvanBase::AppEnv::instance();
        for (const QString &path : env->recentFiles())
            env->removeRecentFile(path);
    });
}

void DocumentManager::recentFilesMenuActionTriggered(QAction *chosen)
{
    // The menu reports every triggered entry here, including Clear Menu. That entry has no data,
    // so its type is not Int and it is left to its own handler.
    if (!chosen || chosen->data().type() != QVariant::Int)
        return;
    const int index = chosen->data().toInt();
    if (index < 0 || index >= m_recentFiles.size())
        return;
    const QString path = m_recentFiles.at(index);
    DocWindowMan::DocWindow *docWindow = window();
    if (QFileInfo::exists(path)) {
        DocumentManagerSingleton::instance()->openDocumentInWindow(docWindow, docWindow, path, false);
        return;
    }
    // The missing file is reported by name and taken off the program's list. The menu needs no
    // update, because it is rebuilt the next time it shows.
    UIUtil::MsgBox::showWarning(docWindow, tr("Failed to find file"),
                                tr("Failed to find file \"%1\"").arg(QFileInfo(path).fileName()));
    OrvanBase::AppEnv::instance()->removeRecentFile(path);
}

void DocumentManager::documentProperties()
{
    DocWindowMan::DocWindow *docWindow = window();
    if (!docWindow || !docWindow->document())
        return;
    OptionsUI::OptionsSettingsContainer *options = OrvanWidgets::programOptions();
    // The password is asked for only when the option protects the properties; a failed check ends
    // without opening the dialog.
    if (options->protectFileProperties() && !UIUtil::PasswordDialog::checkPassword(options->password(), 3, docWindow))
        return;
    auto *dialog = new DocumentPropertiesDialog(Document::DocumentObj::toDocumentObj(docWindow->document()), docWindow);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace DocMan
} // namespace Orvan
