/*
 * Supplies the help commands of the container's window and carries them out. Setup runs in two
 * passes: the first makes the actions and stores them by name, the second looks them up to fill
 * the help tool bar and menu, so the passes can't be swapped. Triggered commands lead to dialogs,
 * to web pages or to the help viewer, whose client is made on first use and shared by the page
 * requests. Clearing the interface takes down the client, the actions and the support submenu, and
 * the destructor does the same.
 */
#include "app/help/HelpManager.h"

#include "app/help/HelpAboutDialogImpl.h"
#include "app/help/HelpLib.h"
#include "app/help/HelpSupportDialogImpl.h"
#include "app/help/HelpViewerClient.h"
#include "app/help/TipUI.h"
#include "app/startup/AppShellLogging.h"
#include "app/startup/ProductIdentity.h"
#include "app/update/UpdateInfoDialog.h"
#include "core/ApplicationStrings.h"
#include "core/Enums.h"
#include "framework/app/AppEnv.h"
#include "framework/dialogs/MsgBox.h"
#include "framework/icons/SVGDatabaseImpl.h"
#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerLookup.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "framework/options/OptionsSignaller.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "framework/settings/FeatureMatrix.h"
#include "framework/views/PopupMenuProvider.h"
#include "framework/views/ToolBarProvider.h"
#include "richtext/UrlOpening.h"
#include "widgets/ProgramOptions.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QPicture>
#include <QToolBar>
#include <QWhatsThis>
#include <QWidget>

namespace Orvan {
namespace HelpMan {

namespace {

constexpr int kHelpManagerCode = 13;
const char kHelpGroup[] = "help";
// The contents command is registered under this group, apart from the other help commands.
const char kContentsGroup[] = "helpan";
constexpr int kHelpMenuId = 5;

// Gives a null icon when there is no icon database or the name is empty, so the command shows its
// text alone.
QIcon helpIcon(const QString &name)
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    return icons && !name.isEmpty() ? icons->icon(name) : QIcon();
}

QString identity(int kind)
{
    return QString::fromUtf8(Util::ApplicationStrings::get(kind));
}

// Called before a new group of entries; testing for an empty menu keeps a separator from standing
// at its top.
void separateFromAbove(QMenu *menu)
{
    if (!menu->actions().isEmpty())
        menu->addSeparator();
}

} // namespace

HelpManager::HelpManager(QObject *container)
    : Manager(kHelpManagerCode, container)
{
    setObjectName(QStringLiteral("HelpManager"));
}

HelpManager::~HelpManager()
{
    // The interface may have been cleared before; this run then finds no client and an empty
    // table.
    clearUI();
}

void HelpManager::registerKind()
{
    // The factory also hands the new manager to the container before returning it, so both ways of
    // reaching it lead to the same object.
    OrvanBase::ManagerFactoryTable::registerKind(OrvanBase::ManagerKind::Help, [](OrvanBase::Container *container) {
        auto *manager = new HelpManager(container);
        container->setHelpManager(manager);
        return manager;
    });
}

QString HelpManager::name() const
{
    return tr("HelpManager");
}

// Returns null for a name that was not made, such as "helpcontents" without a help viewer, and for
// an action deleted elsewhere since. Callers must test the optional commands.
QAction *HelpManager::action(const QString &name) const
{
    return m_actions.value(name).data();
}

HelpViewerClient *HelpManager::helpViewerClient()
{
    // clearUI deletes the client and resets the pointer, so a later request makes a new one and
    // connects its error signal again.
    if (!m_client) {
        m_client = new HelpViewerClient(QString(), nullptr, nullptr);
        connect(m_client, &HelpViewerClient::error, this, &HelpManager::errorFromHelpViewerClient,
                Qt::UniqueConnection);
    }
    return m_client;
}

// Serves as the parent of dialogs and message boxes. It is null without a container, or when the
// container's window is no widget.
QWidget *HelpManager::windowWidget() const
{
    OrvanBase::Container *owner = container();
    return owner ? qobject_cast<QWidget *>(owner->docWindow()) : nullptr;
}

QAction *HelpManager::makeAction(const QString &group, const QString &name, const QString &icon, const QString &text)
{
    // The action has no parent, so the table entry below is how clearUI finds it to delete it. Use
    // each name once per setup: a second insert under the same name would push the first action
    // out of the table and leave it undeleted.
    auto *command = new QAction(helpIcon(icon), text, nullptr);
    command->setObjectName(name);
    m_actions.insert(name, command);
    if (OrvanBase::Container *owner = container())
        owner->registry()->registerAction(command, group, name);
    return command;
}

void HelpManager::setup(int pass, QObject *window)
{
    if (!window)
        return;
    // Other pass numbers are ignored.
    if (pass == 0)
        createCommands();
    else if (pass == 1)
        placeCommands(window);
}

void HelpManager::createCommands()
{
    const QString help = QLatin1String(kHelpGroup);
    // Without the viewer program on disk the contents command is not made at all, which is why
    // placeCommands tests it for null.
    if (QFileInfo::exists(OrvanBase::AppEnv::instance()->helpViewerPath())) {
        QAction *contents = makeAction(QLatin1String(kContentsGroup), QStringLiteral("helpcontents"),
                                       QStringLiteral("helpcontents"), tr("&Contents"));
        contents->setWhatsThis(tr("Shows help pages."));
        // F1 opens the help, as everywhere on the desktop; the window holds the command, so
        // the key works whichever ribbon page or menu shows it. Dialogs answer F1 themselves.
        contents->setShortcut(QKeySequence::HelpContents);
        if (QWidget *window = windowWidget())
            window->addAction(contents);
        // Starts from the current option and then follows its signal, so a changed option takes
        // effect without a new setup. Qt also turns off the shortcut of an invisible action, so F1
        // goes with it.
        contents->setVisible(OrvanWidgets::programOptions()->enableHelp());
        if (OptionsUI::OptionsSignaller *signaller = OrvanWidgets::programOptionsSignaller())
            connect(signaller, &OptionsUI::OptionsSignaller::enableHelpChanged, contents, &QAction::setVisible);
        connect(contents, &QAction::triggered, this, &HelpManager::helpContents);
    }

    connect(makeAction(help, QStringLiteral("animatedhelp"), QStringLiteral("helpanimations"), tr("&Help...")),
            &QAction::triggered, this, &HelpManager::animatedHelp);

    // In the icon theme "help" is a life belt and "helpsupport" an information sign: given
    // the other way round, each command shows what it does. The contents show a book.
    connect(makeAction(help, QStringLiteral("helpabout"), QStringLiteral("information"), tr("&About...")),
            &QAction::triggered, this, &HelpManager::about);

    QAction *home = makeAction(help, QStringLiteral("homepage"), QString(), tr("Product &Home"));
    // The action was made without an icon name; it takes the icon of the window instead.
    if (QWidget *window = windowWidget())
        home->setIcon(window->windowIcon());
    home->setToolTip(tr("Goto the product home page for %1").arg(identity(OrvanApp::ProductWebSite)));
    // A product without a home page has nothing to open.
    home->setEnabled(!identity(OrvanApp::ProductWebSite).isEmpty());
    connect(home, &QAction::triggered, this, &HelpManager::website);

    connect(makeAction(help, QStringLiteral("technicalsupport"), QStringLiteral("help"), tr("&Support...")),
            &QAction::triggered, this, &HelpManager::technicalSupport);

    // With update checks disabled the action does not exist, and placeCommands leaves its entry
    // out of the support menu.
    if (!UpdateInfoUI::UpdateInfoDialog::isUpdateCheckDisabled())
        connect(makeAction(help, QStringLiteral("checkforupdates"), QStringLiteral("helpupdate"), tr("&Updates...")),
                &QAction::triggered, this, &HelpManager::checkForUpdates);
}

void HelpManager::placeCommands(QObject *window)
{
    auto *widget = qobject_cast<QWidget *>(window);
    QAction *contents = action(QStringLiteral("helpcontents"));
    auto *toolBars = OrvanBase::managerInterface<OrvanBase::ToolBarProvider>(container(),
                                                                             OrvanBase::ManagerKind::DockWidgets);
    QToolBar *helpBar = toolBars ? toolBars->toolBar(Global::Enums::ToolBarHelp, qobject_cast<QMainWindow *>(window))
                                 : nullptr;
    // A missing tool bar only skips this step, while a missing help menu below ends the placing.
    if (helpBar && contents)
        helpBar->addAction(contents);

    auto *menus = OrvanBase::managerInterface<OrvanBase::PopupMenuProvider>(container(),
                                                                            OrvanBase::ManagerKind::PopupMenus);
    QMenu *helpMenu = menus ? menus->menu(kHelpMenuId, widget) : nullptr;
    if (!helpMenu)
        return;
    if (contents)
        helpMenu->addAction(contents);
    // Draws a line under the contents entry. Without that entry the menu may still be empty and
    // gets no line.
    separateFromAbove(helpMenu);
    // This entry and "What's This?" are created by the menu and owned by it, so they are not in
    // the table that clearUI goes through.
    if (TipUI::tipsAvailable())
        helpMenu->addAction(tr("Ti&p of the Day..."), this, &HelpManager::tipOfTheDay);
    helpMenu->addAction(action(QStringLiteral("animatedhelp")));
    helpMenu->addAction(helpIcon(QStringLiteral("whatsthis")), tr("&What's This?"), this,
                        &HelpManager::handleWhatsThisClicked);
    separateFromAbove(helpMenu);

    m_supportMenu = helpMenu->addMenu(tr("S&upport"));
    m_supportMenu->addAction(action(QStringLiteral("technicalsupport")));
    m_supportMenu->addAction(action(QStringLiteral("homepage")));
    // An internal switch: the matrix is a list for the makers of a product, not its users.
    if (FeatureMan::FeatureManager::isEnabled(FeatureMan::SaveFeatureMatrix))
        m_supportMenu->addAction(tr("Save Feature &Matrix..."), this, &HelpManager::saveFeatureMatrix);
    if (QAction *updates = action(QStringLiteral("checkforupdates")))
        m_supportMenu->addAction(updates);

    helpMenu->addAction(action(QStringLiteral("helpabout")));
    // QMenu by default hides a separator at its end, so this line shows only once further entries
    // are added below it.
    separateFromAbove(helpMenu);
}

void HelpManager::connectDocumentLocks()
{
}

void HelpManager::updateButtons()
{
}

void HelpManager::clearUI()
{
    if (m_client) {
        // The viewer has to be closed while the client that can reach it still exists.
        if (m_client->isOpen())
            m_client->closeHelpViewer();
        delete m_client;
        m_client = nullptr;
    }
    // Deleting an action also removes it from the menus and tool bars that show it. An entry whose
    // action is already gone holds null, which delete accepts.
    for (const QPointer<QAction> &command : qAsConst(m_actions))
        delete command.data();
    m_actions.clear();
    // The submenu is a child of the help menu, so it would stay there if that menu outlives this
    // manager. Entries it created itself go with it.
    delete m_supportMenu.data();
}

void HelpManager::helpContents()
{
    helpViewerClient()->showPage(QStringLiteral("contents"));
}

void HelpManager::helpSearch()
{
    helpViewerClient()->showPage(QStringLiteral("search"));
}

void HelpManager::helpIndex()
{
    helpViewerClient()->showPage(QStringLiteral("index"));
}

void HelpManager::showPage(const QString &page)
{
    helpViewerClient()->showPage(page);
}

void HelpManager::errorFromHelpViewerClient(const QString &text)
{
    UIUtil::MsgBox::showWarning(windowWidget(), tr("HelpViewer Error"), text,
                                {UIUtil::MsgBoxButton(QMessageBox::Ok)});
}

void HelpManager::technicalSupport()
{
    HelpLib::HelpSupportDialogImpl *dialog = HelpLib::createSupportDialog(windowWidget(), true);
    if (!dialog)
        return;
    // The caller owns the support dialog. open() returns at once, so the dialog is deleted when it
    // finishes, and deleteLater puts that off until its signal has been handled.
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->open();
}

void HelpManager::website()
{
    const QString address = identity(OrvanApp::ProductWebSite);
    // The menu command is disabled without an address, but this method can also be called
    // directly.
    if (!address.isEmpty())
        UIUtil::openUrl(address);
}

void HelpManager::saveFeatureMatrix()
{
    FeatureMan::saveFeatureMatrix(windowWidget());
}

void HelpManager::about()
{
    QPicture picture;
    // Uses the picture database only if it already exists. Otherwise the picture stays null,
    // setPicture ignores it and the dialog opens without one.
    if (IconDB::SVGDatabaseImpl *pictures = IconDB::SVGDatabaseImpl::existingInstance())
        picture = pictures->picture(QStringLiteral("SplashPicture.svg"));
    HelpLib::HelpAboutDialogImpl *dialog = HelpLib::createAboutDialog(picture, windowWidget(), false, true);
    // Leaves the dialog out of account when Qt decides whether the last window has closed.
    dialog->setAttribute(Qt::WA_QuitOnClose, false);
    // open() makes the dialog window modal although it was created with modal off, and returns
    // without waiting. The dialog deletes itself on closing, so the pointer is not kept.
    dialog->open();
}

void HelpManager::tipOfTheDay()
{
    if (TipUI::tipsAvailable())
        TipUI::showTipOfTheDay(windowWidget());
}

void HelpManager::tipOfTheDayOrAnimatedHelp()
{
    if (TipUI::tipsAvailable())
        tipOfTheDay();
    else
        animatedHelp();
}

void HelpManager::animatedHelp()
{
    TipUI::showAnimatedHelp(windowWidget(), tr("Animated Help"));
}

void HelpManager::checkForUpdates()
{
    UpdateInfoUI::UpdateInfoDialog::showUpdateInfo(windowWidget(), true, false);
}

void HelpManager::handleWhatsThisClicked()
{
    QWhatsThis::enterWhatsThisMode();
}

// Shows one thing at most when the program starts: a due update check comes first, then the
// reminder of an available update, then the tip. The early returns keep a second window from
// opening on top of the first.
void HelpManager::updateCheckOrTipOfTheDay()
{
    using UpdateInfoUI::UpdateInfoDialog;
    if (!UpdateInfoDialog::isUpdateCheckDisabled()) {
        if (UpdateInfoDialog::isUpdateCheckDue() && UpdateInfoDialog::canCheckForUpdates()) {
            UpdateInfoDialog::showUpdateInfo(windowWidget(), true, false);
            return;
        }
        // Keep the order of these tests: && stops at the first false, so the reminder is taken
        // only when an update is available.
        if (UpdateInfoDialog::isUpdateAvailable() && UpdateInfoDialog::takeUpdateReminder()
            && UpdateInfoDialog::canCheckForUpdates()) {
            checkForUpdates();
            return;
        }
    }
    if (OrvanWidgets::programOptions()->showTipsAtStartup())
        tipOfTheDayOrAnimatedHelp();
}

void HelpManager::loadGettingStartedPage()
{
    // The program's own manual holds a getting-started page; it opens without a network and
    // without a documentation service. Only a manual without one sends the user to the web.
    bool found = false;
    const QString manual = OrvanBase::AppEnv::instance()->manualFolder(&found);
    const QString page = QStringLiteral("getting_started.html");
    // isFile() rather than exists(), so a folder of that name does not count as the page.
    if (found && QFileInfo(QDir(manual).filePath(page)).isFile()) {
        showPage(page);
        return;
    }
    const QUrl address = HelpLib::documentationQueryUrl(QStringLiteral("gettingstarted"));
    if (address.isEmpty()) {
        qCInfo(lcAppShell) << "no documentation service for the getting-started page";
        return;
    }
    // The address travels as text, and the default form of toString() decodes some characters; the
    // encoded form keeps the query as it was built.
    UIUtil::openUrl(address.toString(QUrl::FullyEncoded));
}

void HelpManager::setLoadGettingStartedPage(const QVariant &value)
{
    // toBool() would also convert numbers and text, so a value of another type is turned away and
    // the option keeps its setting.
    if (value.type() == QVariant::Bool)
        OrvanWidgets::programOptions()->setLoadStartupPage(value.toBool());
}

} // namespace HelpMan
} // namespace Orvan
