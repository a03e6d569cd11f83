/*
 * Opens real program windows and checks that each way of asking for help leads to the right page,
 * dialog or message. A StubViewer installed as the program's helpviewer records the pages it is
 * sent, and m_opened catches web links that would otherwise go to a browser. A test first chooses
 * the program folder, the options and the ribbon or menu layout, since these settle what a window
 * offers, and only then opens the window. Settings, managers and link handlers are shared by the
 * whole process, so init sets them up and cleanup takes them back between tests.
 */
#include "app/batchconvert/BatchConvertDialog.h"
#include "app/docman/DocumentManagerSingleton.h"
#include "app/help/HelpLib.h"
#include "app/help/HelpManager.h"
#include "app/help/HelpViewerClient.h"
#include "app/help/TipOfTheDayDialog.h"
#include "app/opendialog/OpenFileDialog.h"
#include "app/startup/ProductIdentity.h"
#include "app/startup/MainStartup.h"
#include "app/startup/ProductIdentity.h"
#include "app/update/UpdateInfoSetting.h"
#include "media/paint/ScribbleWindow.h"
#include "persistence/print/PrintPreviewDialog.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonGroup.h"
#include "platform/ribbon/RibbonPage.h"
#include "core/ApplicationStrings.h"
#include "core/Enums.h"
#include "core/Settings.h"
#include "core/VariableDefs.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "framework/views/ToolBarProvider.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/PageLinks.h"
#include "tests/app/StubViewer.h"
#include "tests/app/TipFolders.h"
#include "tests/framework/LocalHttpServer.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHelpEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QUrlQuery>
#include <QWhatsThis>

#include <memory>

using Orvan::DocWindowMan::DocWindow;
using Orvan::HelpMan::HelpManager;
using TestSupport::DocWindowFixture;
using TestSupport::StubViewer;

namespace {

HelpManager *helpOf(DocWindow *window)
{
    return window->container()->helpManager();
}

// Finds the menu by its label, mnemonic included, and gives null when the bar has none. Callers
// switch the ribbon off first, because the entry is sought in the menu bar.
QMenu *helpMenuOf(DocWindow *window)
{
    for (QAction *entry : window->container()->popupMenuManager()->menuBar()->actions()) {
        if (entry->text() == QStringLiteral("&Help"))
            return entry->menu();
    }
    return nullptr;
}

// Compares the exact text, ampersand and dots included, among the direct entries of the menu only;
// an entry in a submenu needs a call on that submenu. Gives null when nothing matches.
QAction *menuEntry(QMenu *menu, const QString &text)
{
    for (QAction *entry : menu->actions()) {
        if (entry->text() == text)
            return entry;
    }
    return nullptr;
}

// Writes the option into the store as the text "true" or "false", so that windows already open
// hear of the change from the options and not from the test.
void setEnableHelp(bool on)
{
    auto *options = Orvan::OrvanWidgets::programOptions();
    options->store()->setVariable(Orvan::Util::VariableDefs::ProgramOptions::enablehelp,
                                  on ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace

// The help commands of a window: the Help menu and tool bar, the pages reaching the help viewer
// from every part that asks for one, the error box, and the start-up slots.
class tst_HelpCommands : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void helpMenuFollowsWhatThereIs_data();
    void helpMenuFollowsWhatThereIs();
    void switchingHelpOffHidesContentsAtOnce();
    void pagesReachTheViewer();
    void helpKeyAndFirstHelpButtonOpenTheContents_data();
    void helpKeyAndFirstHelpButtonOpenTheContents();
    void helpKeyInAToolWindowOpensItsPage_data();
    void helpKeyInAToolWindowOpensItsPage();
    void converterHelpReachesTheViewer();
    void settingsDialogsHelpShowsTheCurrentPage_data();
    void settingsDialogsHelpShowsTheCurrentPage();
    void missingViewerIsReportedInABox();
    void closingTheWindowStopsTheViewer();
    void whatsThisEntersItsMode();
    void updateReminderThenTips_data();
    void updateReminderThenTips();
    void gettingStartedPage();
    void gettingStartedFlagTakesOnlyBooleans();

private:
    // The program's folder, with the stand-in as its own viewer when asked for.
    void useProgramFolder(bool withViewer);

    // Goes before the program folder in cleanup, so the folder with the viewer is still there
    // while the fixture is taken down.
    std::unique_ptr<DocWindowFixture> m_fixture;
    // Deletes the folder from disk when reset, and stays null in tests that never call
    // useProgramFolder.
    std::unique_ptr<QTemporaryDir> m_programFolder;
    // Serves as the link handler for all tests, so it is a member: it has to outlive each
    // registration made in init.
    TestSupport::OpenedLinks m_opened;
};

// The managers are registered after the fixture is made and before a test opens its window. Tests
// that need further settings add them on top.
void tst_HelpCommands::init()
{
    m_fixture = std::make_unique<DocWindowFixture>();
    Orvan::OrvanApp::MainStartup::registerManagers();
    Orvan::DocMan::DocumentManagerSingleton::instance()->setDocumentSuffix(QStringLiteral("twvd"));
    Orvan::DocMan::DocumentManagerSingleton::instance()->setTemplateSuffix(QStringLiteral("twvt"));
    // No update server: the update commands never reach a network.
    Orvan::UpdateInfoUI::UpdateInfoSetting::setNetworkProbe([] { return false; });
    // The object lives on from test to test, so links caught earlier are dropped before counting
    // starts again.
    m_opened.urls.clear();
    // From here on QDesktopServices hands both kinds of web address to the open slot of m_opened,
    // found by its name, and starts no browser.
    for (const char *scheme : {"http", "https"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_opened, "open");
}

// Undoes init and whatever a test left behind; QTest also calls it after a failed test, so it may
// not assume that the test reached its end.
void tst_HelpCommands::cleanup()
{
    for (const char *scheme : {"http", "https"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    Orvan::UpdateInfoUI::UpdateInfoSetting::setNetworkProbe({});
    Orvan::HelpLib::setDocumentationServiceUrl(QUrl());
    // The mode belongs to the application and not to a window; left on, it would catch the first
    // click of the next test.
    if (QWhatsThis::inWhatsThisMode())
        QWhatsThis::leaveWhatsThisMode();
    m_fixture.reset();
    m_programFolder.reset();
    // Empties the table of managers, so that the registration in the next init starts from
    // nothing.
    for (Orvan::OrvanBase::ManagerKind kind : Orvan::OrvanBase::ManagerFactoryTable::creationOrder())
        Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(kind);
    // The strings are kept for the whole process. The domain set by gettingStartedPage would
    // otherwise still be there for a later test that expects none.
    for (int kind = 0; kind < Orvan::Util::ApplicationStrings::SlotCount; ++kind)
        Orvan::Util::ApplicationStrings::set(kind, "");
}

// To be called before the window is opened, as the Help menu, tool bar and registry are compared
// with what this folder holds.
void tst_HelpCommands::useProgramFolder(bool withViewer)
{
    m_programFolder = std::make_unique<QTemporaryDir>();
    if (withViewer)
        QVERIFY(StubViewer::installAs(m_programFolder->filePath(QStringLiteral("helpviewer"))));
    auto *options = Orvan::OrvanWidgets::programOptions();
    // The default folders are switched off first, so that the folder set next is the one in use
    // and an installed viewer plays no part.
    options->setUseDefaultProgramFolders(false);
    options->setMainProgramFolder(m_programFolder->path());
}

// The first three columns are what the program finds, the last two the entries expected, with "-"
// for a separator. Without a viewer &Contents goes together with the separator after it, without
// tips the tip entry goes, and with checks disabled &Updates... leaves the submenu.
void tst_HelpCommands::helpMenuFollowsWhatThereIs_data()
{
    QTest::addColumn<bool>("viewer");
    QTest::addColumn<bool>("tips");
    QTest::addColumn<bool>("checksDisabled");
    QTest::addColumn<QStringList>("menu");
    QTest::addColumn<QStringList>("support");

    QTest::newRow("viewer, tips and update checks")
        << true << true << false
        << QStringList{"&Contents", "-", "Ti&p of the Day...", "&Help...", "&What's This?", "-", "S&upport",
                       "&About...", "-"}
        << QStringList{"&Support...", "Product &Home", "&Updates..."};
    QTest::newRow("none of them")
        << false << false << true
        << QStringList{"&Help...", "&What's This?", "-", "S&upport", "&About...", "-"}
        << QStringList{"&Support...", "Product &Home"};
}

// Compares the Help menu, its Support submenu, the registry and the help tool bar for one set of
// conditions, so that a command cannot be missing in one place and left over in another.
void tst_HelpCommands::helpMenuFollowsWhatThereIs()
{
    QFETCH(bool, viewer);
    QFETCH(bool, tips);
    QFETCH(bool, checksDisabled);
    QFETCH(QStringList, menu);
    QFETCH(QStringList, support);
    useProgramFolder(viewer);
    TestSupport::TipFolders folders(m_fixture->path());
    if (tips)
        QVERIFY(folders.addTip(QStringLiteral("a.html"), "tip"));
    // Written before the window opens, because the entries are compared as they stand right after
    // that.
    if (checksDisabled)
        Orvan::Util::Settings::userSettings()->setValue(QStringLiteral("UpdateInfoCheckDisabled"), 1);

    DocWindowFixture::setShowRibbon(false);
    DocWindow *window = DocWindowFixture::openWindow();
    QMenu *help = helpMenuOf(window);
    QVERIFY(help);
    QCOMPARE(DocWindowFixture::menuTexts(help), menu);
    QCOMPARE(DocWindowFixture::menuTexts(menuEntry(help, QStringLiteral("S&upport"))->menu()), support);

    Orvan::OrvanBase::UIWidgetRegistry *registry = window->container()->registry();
    QCOMPARE(registry->contains(QStringLiteral("helpcontentshelpan")), viewer);
    QCOMPARE(registry->contains(QStringLiteral("checkforupdateshelp")), !checksDisabled);
    auto *toolBars = dynamic_cast<Orvan::OrvanBase::ToolBarProvider *>(window->container()->dockWidgetManager());
    QToolBar *helpBar = toolBars->toolBar(Orvan::Global::Enums::ToolBarHelp, window);
    QVERIFY(helpBar);
    // With no viewer the manager has no such action and gives null, which the bar's list does not
    // contain, so one comparison covers both rows.
    QCOMPARE(helpBar->actions().contains(helpOf(window)->action(QStringLiteral("helpcontents"))), viewer);
    if (viewer)
        QCOMPARE(helpOf(window)->action(QStringLiteral("helpcontents"))->whatsThis(), QStringLiteral("Shows help pages."));
}

// Help is switched while the window is open, and the same action is looked at straight after each
// change. No events are processed in between, so a hiding that waited for the event loop would
// fail.
void tst_HelpCommands::switchingHelpOffHidesContentsAtOnce()
{
    useProgramFolder(true);
    DocWindowFixture::setShowRibbon(false);
    DocWindow *window = DocWindowFixture::openWindow();
    QAction *contents = menuEntry(helpMenuOf(window), QStringLiteral("&Contents"));
    QVERIFY(contents);
    QVERIFY(contents->isVisible());
    setEnableHelp(false);
    QVERIFY(!contents->isVisible());
    setEnableHelp(true);
    QVERIFY(contents->isVisible());

    // A window opened while help is off starts without the entry shown.
    setEnableHelp(false);
    // The viewer is installed, so the second window still has the action, only hidden; that is why
    // its visibility is tested and not its presence.
    DocWindow *second = DocWindowFixture::openWindow();
    QVERIFY(!helpOf(second)->action(QStringLiteral("helpcontents"))->isVisible());
}

// Sends four requests by different routes and expects them in the order given, all of them through
// a single start of the viewer.
void tst_HelpCommands::pagesReachTheViewer()
{
    useProgramFolder(true);
    StubViewer stub;
    DocWindowFixture::setShowRibbon(false);
    DocWindow *window = DocWindowFixture::openWindow();
    HelpManager *help = helpOf(window);
    menuEntry(helpMenuOf(window), QStringLiteral("&Contents"))->trigger();
    // The first page is waited for alone, so the viewer is already running when the next requests
    // come.
    QTRY_COMPARE(stub.pages(), QStringList{QStringLiteral("contents")});
    help->helpIndex();
    help->helpSearch();
    // As a settings page's help button asks: by name, through the meta-object.
    QVERIFY(help->metaObject()->indexOfMethod("showPage(QString)") >= 0);
    // The call goes by name, so it keeps working only while showPage stays known to the
    // meta-object with a single QString parameter.
    QVERIFY(QMetaObject::invokeMethod(help, "showPage", Q_ARG(QString, QStringLiteral("general_options.html"))));
    QTRY_COMPARE(stub.pages(), (QStringList{"contents", "index", "search", "general_options.html"}));
    // Four pages and one start: the running viewer takes the later requests, and no second one is
    // launched.
    QCOMPARE(stub.starts(), 1);
}

void tst_HelpCommands::converterHelpReachesTheViewer()
{
    useProgramFolder(true);
    StubViewer stub;
    DocWindowFixture::setShowRibbon(true);
    DocWindow *window = DocWindowFixture::openWindow();
    // The registry hands out plain objects by name, hence the cast to an action before it can be
    // triggered.
    qobject_cast<QAction *>(window->container()->registry()->objectByName(QStringLiteral("batchconvertdocman")))
        ->trigger();
    auto *converter = window->findChild<Orvan::DocMan::BatchConvertDialog *>(QStringLiteral("batchconvertdialog"));
    QVERIFY(converter);
    QVERIFY(converter->isVisible());
    // The dialog frees itself when closed, so whoever opens it keeps no pointer beyond that.
    QVERIFY(converter->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(QMetaObject::invokeMethod(converter, "helpClicked"));
    QTRY_COMPARE(stub.pages(), QStringList{QStringLiteral("idea_map_importer.html")});
}

// The command is the registry name that opens the dialog, and otherPage the label of the button
// for a second page. The two help pages are listed in the order the test asks for them: the page
// shown at first, then the other.
void tst_HelpCommands::settingsDialogsHelpShowsTheCurrentPage_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("otherPage");
    QTest::addColumn<QStringList>("helpPages");
    QTest::newRow("options") << "optionssettingsui" << "Ideamap View"
                             << QStringList({"general_options.html", "ideamap_document_settings.html"});
    QTest::newRow("document settings") << "launchsettingssettingsui" << "Text View"
                                       << QStringList({"ideamap_settings.html", "document_settings.html"});
}

// The Help button of both settings dialogs opens the help page of the page shown.
void tst_HelpCommands::settingsDialogsHelpShowsTheCurrentPage()
{
    QFETCH(QString, command);
    QFETCH(QString, otherPage);
    QFETCH(QStringList, helpPages);
    useProgramFolder(true);
    StubViewer stub;
    DocWindowFixture::setShowRibbon(true);
    DocWindow *window = DocWindowFixture::openWindow();
    qobject_cast<QAction *>(window->container()->registry()->objectByName(command))->trigger();
    auto *dialog = window->findChild<QDialog *>(QStringLiteral("settingsdialog"));
    QVERIFY(dialog && dialog->isVisible());
    auto *buttons = dialog->findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    QPushButton *help = buttons->button(QDialogButtonBox::Help);
    QVERIFY(help && help->isVisible());
    QTest::mouseClick(help, Qt::LeftButton);
    // Only the first of the two pages is due so far; mid(0, 1) cuts the list down to it.
    QTRY_COMPARE(stub.pages(), helpPages.mid(0, 1));

    QToolButton *pageButton = nullptr;
    // The page buttons are told apart by their visible text, so the labels in the rows have to
    // match the dialog's exactly.
    for (QToolButton *candidate : dialog->findChildren<QToolButton *>()) {
        if (candidate->text() == otherPage)
            pageButton = candidate;
    }
    QVERIFY(pageButton);
    QTest::mouseClick(pageButton, Qt::LeftButton);
    // The same Help button is pressed again after the change of page, so a page name fixed when
    // the dialog was built would send the first page twice.
    QTest::mouseClick(help, Qt::LeftButton);
    QTRY_COMPARE(stub.pages(), helpPages);
    dialog->reject();
}

// Without a viewer the contents command is not offered at all, but a page can still be asked for
// directly, as dialogs do; that request must end in a message naming the path tried.
void tst_HelpCommands::missingViewerIsReportedInABox()
{
    useProgramFolder(false);
    DocWindowFixture::setShowRibbon(true);
    DocWindow *window = DocWindowFixture::openWindow();
    QVERIFY(!helpOf(window)->action(QStringLiteral("helpcontents")));
    helpOf(window)->showPage(QStringLiteral("general_options.html"));
    // Looked for without waiting, so showPage has to return with the box already open; a box that
    // blocked the call would stop the test here.
    QMessageBox *box = DocWindowFixture::visibleMessageBox();
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QStringLiteral("HelpViewer Error"));
    QCOMPARE(box->text(), QStringLiteral("Cannot start HelpViewer %1/helpviewer").arg(m_programFolder->path()));
    box->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(!DocWindowFixture::visibleMessageBox());
}

void tst_HelpCommands::closingTheWindowStopsTheViewer()
{
    useProgramFolder(true);
    StubViewer stub;
    DocWindowFixture::setShowRibbon(true);
    DocWindow *window = DocWindowFixture::openWindow();
    Orvan::HelpMan::HelpViewerClient *client = helpOf(window)->helpViewerClient();
    // The spy is in place before the request, otherwise a signal sent early would be missed and
    // the wait would run out.
    QSignalSpy opened(client, &Orvan::HelpMan::HelpViewerClient::HelpViewerOpened);
    helpOf(window)->helpContents();
    QVERIFY(opened.wait(5000));
    // The number is read while the process runs and before the window closes, because the client
    // and its QProcess may not be there afterwards.
    const qint64 pid = client->findChild<QProcess *>()->processId();
    DocWindowFixture::closeWindow(window);
    // Linux keeps a folder under /proc named after each process, which vanishes once the process
    // has ended and been collected by its parent.
    QTRY_VERIFY(!QDir(QStringLiteral("/proc/%1").arg(pid)).exists());
}

void tst_HelpCommands::whatsThisEntersItsMode()
{
    DocWindowFixture::setShowRibbon(false);
    DocWindow *window = DocWindowFixture::openWindow();
    QAction *entry = menuEntry(helpMenuOf(window), QStringLiteral("&What's This?"));
    QVERIFY(entry);
    entry->trigger();
    QVERIFY(QWhatsThis::inWhatsThisMode());
}

// The probe set in init reports no network, so the reminder rests on the stored settings alone.
// The rows show that reminder and tips do not depend on each other: the second has only the
// reminder, the third only the tips.
void tst_HelpCommands::updateReminderThenTips_data()
{
    QTest::addColumn<bool>("checksDisabled");
    QTest::addColumn<bool>("tipsWanted");
    QTest::addColumn<bool>("reminded");
    QTest::addColumn<bool>("tipsShown");
    QTest::newRow("reminder due, no network, tips wanted") << false << true << true << true;
    QTest::newRow("reminder due, no network, no tips wanted") << false << false << true << false;
    QTest::newRow("checks disabled") << true << true << false << true;
}

// Calls the start-up slot directly on an open window and judges its two halves separately, by the
// date of the last reminder and by the tip dialog.
void tst_HelpCommands::updateReminderThenTips()
{
    QFETCH(bool, checksDisabled);
    QFETCH(bool, tipsWanted);
    QFETCH(bool, reminded);
    QFETCH(bool, tipsShown);
    TestSupport::TipFolders folders(m_fixture->path());
    QVERIFY(folders.addTip(QStringLiteral("a.html"), "tip"));
    QSettings *user = Orvan::Util::Settings::userSettings();
    // Makes it look as if an earlier check had found an update; with a daily interval and no
    // reminder recorded so far, one is due.
    user->setValue(QStringLiteral("UpdateInfoUpdateAvailable"), QStringLiteral("true"));
    user->setValue(QStringLiteral("UpdateInfoRemindInterval"), QStringLiteral("daily"));
    if (checksDisabled)
        user->setValue(QStringLiteral("UpdateInfoCheckDisabled"), 1);
    Orvan::OrvanWidgets::programOptions()->setShowTipsAtStartup(tipsWanted);
    DocWindow *window = DocWindowFixture::openWindow();

    helpOf(window)->updateCheckOrTipOfTheDay();
    // A valid time of the last reminder is the trace that a reminder was given; with checks
    // disabled it must stay unset.
    QCOMPARE(Orvan::UpdateInfoUI::UpdateInfoSetting::instance()->lastReminded().isValid(), reminded);
    auto *tips = window->findChild<Orvan::TipUI::TipOfTheDayDialog *>(QStringLiteral("TipOfTheDay"));
    // A dialog that was never made and one that is hidden count alike as no tips shown.
    QCOMPARE(tips && tips->isVisible(), tipsShown);
}

// Asks for the page three times: without a service, with one, and through the start-up question,
// which has to lead to the very same address.
void tst_HelpCommands::gettingStartedPage()
{
    QCoreApplication::setApplicationName(QStringLiteral("Thinkweave"));
    // The version comes back in the address split into numbers: 3.0.0017 gives major=3, minor=0
    // and patchlevel=17, without the leading zeros.
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.0017"));
    DocWindow *window = DocWindowFixture::openWindow();
    // Without a documentation service there is nothing to open.
    helpOf(window)->loadGettingStartedPage();
    QVERIFY(m_opened.urls.isEmpty());

    // The service address is derived from this domain with "docs." in front, so orvanworks.example
    // leads to docs.orvanworks.example.
    Orvan::Util::ApplicationStrings::set(Orvan::OrvanApp::OrganisationDomain, "orvanworks.example");
    helpOf(window)->loadGettingStartedPage();
    QCOMPARE(m_opened.urls.size(), 1);
    const QUrl page = m_opened.urls.first();
    QCOMPARE(page.scheme(), QStringLiteral("https"));
    QCOMPARE(page.host(), QStringLiteral("docs.orvanworks.example"));
    QCOMPARE(page.path(), QStringLiteral("/cgi-bin/animations.cgi"));
    QCOMPARE(page.query(), QStringLiteral("program=Thinkweave&lang=en&os=linux&major=3&minor=0&patchlevel=17"
                                          "&type=gettingstarted"));

    // The start-up question's Yes asks the active window for the page, and leaves the page
    // in front: no open dialog comes up over it.
    auto *options = Orvan::OrvanWidgets::programOptions();
    // Set explicitly, so the question does not depend on what the option held before.
    options->setLoadStartupPage(true);
    Orvan::DocMan::DocumentManagerSingleton::instance()->askUserIfLoadGettingStartedPage();
    QMessageBox *question = DocWindowFixture::visibleMessageBox();
    QVERIFY(question);
    question->button(QMessageBox::Yes)->click();
    QTRY_COMPARE(m_opened.urls.size(), 2);
    QCOMPARE(m_opened.urls.last(), page);
    // An open dialog put off until the next turn of the event loop would come up here, before the
    // windows are searched for one.
    QCoreApplication::processEvents();
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY(!(qobject_cast<Orvan::DocMan::OpenFileDialog *>(widget) && widget->isVisible()));
}

// Passes values of several types to the setter and reads the option back after each; anything but
// a real boolean must leave it as it was.
void tst_HelpCommands::gettingStartedFlagTakesOnlyBooleans()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.0017"));
    DocWindow *window = DocWindowFixture::openWindow();
    auto *options = Orvan::OrvanWidgets::programOptions();
    QVERIFY(options->loadStartupPage());
    helpOf(window)->setLoadGettingStartedPage(QVariant(false));
    QVERIFY(!options->loadStartupPage());
    // The option is off at this point, and both the text "true" and the number 1 would convert to
    // true, so a setter that merely converted its value would switch it on and be noticed.
    helpOf(window)->setLoadGettingStartedPage(QVariant(QStringLiteral("true")));
    QVERIFY(!options->loadStartupPage());
    helpOf(window)->setLoadGettingStartedPage(QVariant(1));
    QVERIFY(!options->loadStartupPage());
    helpOf(window)->setLoadGettingStartedPage(QVariant(true));
    QVERIFY(options->loadStartupPage());
}

void tst_HelpCommands::helpKeyAndFirstHelpButtonOpenTheContents_data()
{
    QTest::addColumn<bool>("ribbon");
    QTest::newRow("ribbon") << true;
    QTest::newRow("menu bar") << false;
}

// F1 opens the help at its contents wherever the keyboard is in the window, and the ribbon's
// Help page offers the same command first.
void tst_HelpCommands::helpKeyAndFirstHelpButtonOpenTheContents()
{
    QFETCH(bool, ribbon);
    useProgramFolder(true);
    StubViewer stub;
    DocWindowFixture::setShowRibbon(ribbon);
    DocWindow *window = DocWindowFixture::openWindow();
    // The window has to be active before the key is sent, as shortcuts work only in the active
    // window.
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // When no widget has the focus, the window itself takes the key.
    QWidget *focused = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(focused, Qt::Key_F1);
    QTRY_COMPARE(stub.pages(), QStringList{QStringLiteral("contents")});
    if (!ribbon)
        return;

    Orvan::RibbonKit::RibbonBar *bar = window->ribbonBar();
    Orvan::RibbonKit::RibbonPage *helpPage = nullptr;
    for (Orvan::RibbonKit::RibbonPage *page : bar->pages()) {
        if (page->title() == QStringLiteral("&Help"))
            helpPage = page;
    }
    QVERIFY(helpPage);
    // The page is brought to the front first, because the search below accepts visible buttons
    // only and those of other pages are hidden.
    bar->setCurrentPageIndex(bar->pageIndex(helpPage));
    Orvan::RibbonKit::RibbonGroup *group = helpPage->group(0);
    QAction *first = group->controlByIndex(0)->defaultAction();
    // Both must be the same action object, so the button and F1 share one state and one effect.
    QCOMPARE(first, helpOf(window)->action(QStringLiteral("helpcontents")));

    QToolButton *button = nullptr;
    for (QToolButton *candidate : group->findChildren<QToolButton *>()) {
        if (candidate->defaultAction() == first && candidate->isVisible())
            button = candidate;
    }
    QVERIFY(button);
    // Its tip names the key.
    QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), button->mapToGlobal(QPoint(4, 4)));
    // The tip event is sent straight to the button, which spares the test the delay of hovering
    // over it.
    QApplication::sendEvent(button, &help);
    QTRY_VERIFY2(QToolTip::text().contains(QStringLiteral("(F1)")), qPrintable(QToolTip::text()));
    QToolTip::hideText();
    QTest::mouseClick(button, Qt::LeftButton);
    // One "contents" comes from the key earlier on and one from this click, so a click that did
    // nothing would leave the list too short.
    QTRY_COMPARE(stub.pages(), (QStringList{"contents", "contents"}));
}

void tst_HelpCommands::helpKeyInAToolWindowOpensItsPage_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("page");
    QTest::newRow("print preview") << "print preview" << "print_preview.html";
    QTest::newRow("paint window") << "paint" << "paint_window.html";
}

// In a window of its own, F1 opens the page about that window.
void tst_HelpCommands::helpKeyInAToolWindowOpensItsPage()
{
    QFETCH(QString, window);
    QFETCH(QString, page);
    useProgramFolder(true);
    StubViewer stub;
    DocWindow *docWindow = DocWindowFixture::openWindow();
    QWidget *tool = nullptr;
    if (window == QLatin1String("paint"))
        tool = new Orvan::Scribble::ScribbleWindow(docWindow->container(), docWindow);
    else
        tool = new Orvan::PrintMan::PrintPreviewDialog(docWindow);
    // Closing at the end of the test deletes the window, so the pointer may not be used after
    // that.
    tool->setAttribute(Qt::WA_DeleteOnClose);
    tool->show();
    tool->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(tool));
    // Waits until the application too names the tool as its active window, since the key goes to
    // the focus widget, which could otherwise still belong to the document window.
    QTRY_COMPARE(QApplication::activeWindow(), tool);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : tool, Qt::Key_F1);
    // The list must hold this page alone; an extra "contents" would mean that the document window
    // had handled the key as well.
    QTRY_COMPARE(stub.pages(), QStringList{page});
    tool->close();
}

TW_TEST_MAIN(tst_HelpCommands)
#include "tst_helpcommands.moc"
