/*
 * Checks the tip list, the stepping through it and the dialog that shows tips or demonstrations.
 * Before each test init() builds a window fixture and tip folders and diverts opened links into
 * m_opened; cleanup() undoes this along with the process-wide settings that tests change. The
 * tests put files into the folders, open TipOfTheDayDialog through a help command or construct it
 * directly, then read its text browser and click its links and buttons. Which tip was shown is
 * read from the program options, where the dialog records it.
 */
#include "app/help/HelpLib.h"
#include "app/help/HelpManager.h"
#include "app/help/TipOfTheDayDialog.h"
#include "app/help/TipUI.h"
#include "app/startup/ProductIdentity.h"
#include "core/ApplicationStrings.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "richtext/UrlOpening.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/PageLinks.h"
#include "tests/app/TipFolders.h"
#include "tests/framework/LocalHttpServer.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/TestRegistry.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <memory>

using Orvan::TipUI::TipOfTheDayDialog;
using TestSupport::TipFolders;

namespace {

// Finds the browser by object name and gives null if the dialog has none. The callers use the
// result unchecked, so renaming the widget in the dialog breaks them here.
QTextBrowser *browserOf(QWidget *dialog)
{
    return dialog->findChild<QTextBrowser *>(QStringLiteral("tipTextBrowser"));
}

QPushButton *button(QWidget *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QLatin1String(name));
}

// The dialog updates this option as it shows a tip, so tests can read it straight after opening
// the dialog or clicking a button.
QString lastTip()
{
    return Orvan::OrvanWidgets::programOptions()->lastTipViewed();
}

} // namespace

// The tips of the day and the page of demonstrations, through the help commands and the dialog.
class tst_TipOfTheDay : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and every data row, and cleanup() after each
    // one, even when a check failed and the test returned early.
    void init();
    void cleanup();

    void tipListPutsTheDemonstrationsFirst_data();
    void tipListPutsTheDemonstrationsFirst();
    void nextAndPreviousGoRound_data();
    void nextAndPreviousGoRound();
    void dialogWalksTheTips();
    void demonstrationsOpenFromTheirFolder();
    void indexPageLinksStayInTheFolder();
    void demonstrationsFromTheService_data();
    void demonstrationsFromTheService();
    void noTipsPageNamesTheFolder();

private:
    TipOfTheDayDialog *openedDialog(QWidget *window) const;

    // Has to outlive m_folders, whose folders are made under this fixture's path.
    std::unique_ptr<TestSupport::DocWindowFixture> m_fixture;
    std::unique_ptr<TipFolders> m_folders;
    // Collects the addresses that would otherwise go to the desktop. It is a member because the
    // URL handlers keep pointing at it until cleanup() removes them.
    TestSupport::OpenedLinks m_opened;
};

void tst_TipOfTheDay::init()
{
    m_fixture = std::make_unique<TestSupport::DocWindowFixture>();
    // Paired with unregisterKind() in cleanup(), as the factory table is shared by the whole
    // process.
    Orvan::HelpMan::HelpManager::registerKind();
    m_folders = std::make_unique<TipFolders>(m_fixture->path());
    m_opened.urls.clear();
    // With a handler set for a scheme, QDesktopServices::openUrl() calls its "open" slot and
    // starts no outside program. The schemes listed here must match those in cleanup().
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_opened, "open");
    // Agrees to every address, so that no question stops a test that clicks a link.
    Orvan::UIUtil::setUrlOpenQuestion([](const QUrl &) { return true; });
}

void tst_TipOfTheDay::cleanup()
{
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    Orvan::UIUtil::setUrlOpenQuestion({});
    // Takes back the address set by demonstrationsFromTheService(), whose local server is gone by
    // now.
    Orvan::HelpLib::setDocumentationServiceUrl(QUrl());
    // Released in the reverse order of init(): first the folders, then the fixture they lie in.
    m_folders.reset();
    m_fixture.reset();
    Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::Help);
    // The texts are set through static calls, so one left in a slot would carry over into the next
    // test.
    for (int kind = 0; kind < Orvan::Util::ApplicationStrings::SlotCount; ++kind)
        Orvan::Util::ApplicationStrings::set(kind, "");
}

// A dialog that has been closed but not yet deleted is still found as a child of the window, so
// only a visible one counts as opened.
TipOfTheDayDialog *tst_TipOfTheDay::openedDialog(QWidget *window) const
{
    auto *dialog = window->findChild<TipOfTheDayDialog *>(QStringLiteral("TipOfTheDay"));
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

void tst_TipOfTheDay::tipListPutsTheDemonstrationsFirst_data()
{
    QTest::addColumn<QStringList>("demos");
    QTest::addColumn<QStringList>("tips");
    QTest::addColumn<QStringList>("list");
    // Given out of order and in mixed case: the expected a.html before B.htm shows that sorting
    // ignores case, since plain character order would put "B" first. notes.txt must drop out
    // because of its extension.
    const QStringList tips{"B.htm", "a.html", "notes.txt"};
    QTest::newRow("demonstrations and tips") << QStringList{"getting_started.html"} << tips
                                             << QStringList{"ANIMATIONS", "a.html", "B.htm"};
    QTest::newRow("tips alone") << QStringList() << tips << QStringList{"a.html", "B.htm"};
    // The ANIMATIONS entry stands for the whole folder of demonstrations and appears only if that
    // folder holds a page; a film alone is not enough.
    QTest::newRow("demonstrations that are no pages") << QStringList{"movie.mp4"} << tips
                                                      << QStringList{"a.html", "B.htm"};
    QTest::newRow("demonstrations alone") << QStringList{"tour.htm"} << QStringList() << QStringList{"ANIMATIONS"};
    QTest::newRow("nothing") << QStringList() << QStringList() << QStringList();
}

void tst_TipOfTheDay::tipListPutsTheDemonstrationsFirst()
{
    QFETCH(QStringList, demos);
    QFETCH(QStringList, tips);
    QFETCH(QStringList, list);
    for (const QString &demo : demos)
        QVERIFY(m_folders->addDemo(demo));
    for (const QString &tip : tips)
        QVERIFY(m_folders->addTip(tip, "tip"));
    // A folder named like a page is no page.
    QVERIFY(QDir(m_folders->tips).mkdir(QStringLiteral("folder.html")));
    QCOMPARE(Orvan::TipUI::tipList(), list);
    // Demonstrations without any tips also count as tips being available, as in the row
    // "demonstrations alone".
    QCOMPARE(Orvan::TipUI::tipsAvailable(), !list.isEmpty());
}

void tst_TipOfTheDay::nextAndPreviousGoRound_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("previous");
    // With nothing seen, next gives the first entry and previous the last. The removed tip
    // "gone.html" expects the same, so a name that is not in the list acts like no name at all.
    QTest::newRow("none seen yet") << "" << "ANIMATIONS" << "B.htm";
    QTest::newRow("the first") << "ANIMATIONS" << "a.html" << "B.htm";
    QTest::newRow("the middle") << "a.html" << "B.htm" << "ANIMATIONS";
    QTest::newRow("the last") << "B.htm" << "ANIMATIONS" << "a.html";
    QTest::newRow("one since removed") << "gone.html" << "ANIMATIONS" << "B.htm";
}

// Both functions get the list and the last name as arguments, so this test needs no files.
// Stepping wraps at both ends: after B.htm comes ANIMATIONS, and before ANIMATIONS comes B.htm.
void tst_TipOfTheDay::nextAndPreviousGoRound()
{
    QFETCH(QString, last);
    QFETCH(QString, next);
    QFETCH(QString, previous);
    const QStringList tips{"ANIMATIONS", "a.html", "B.htm"};
    QCOMPARE(Orvan::TipUI::nextTip(tips, last), next);
    QCOMPARE(Orvan::TipUI::previousTip(tips, last), previous);
}

void tst_TipOfTheDay::dialogWalksTheTips()
{
    QVERIFY(m_folders->addDemo(QStringLiteral("getting_started.html")));
    QVERIFY(m_folders->addTip(QStringLiteral("a.html"), "Alpha tip"));
    QVERIFY(m_folders->addTip(QStringLiteral("B.htm"), "Beta tip"));
    // Without the ribbon the command is reached through the menu bar;
    // demonstrationsOpenFromTheirFolder() turns the ribbon on and fetches its command from the
    // registry.
    TestSupport::DocWindowFixture::setShowRibbon(false);
    Orvan::DocWindowMan::DocWindow *window = TestSupport::DocWindowFixture::openWindow();
    QMenu *help = nullptr;
    // Menu and entry are found by their exact text, the & of the keyboard shortcut included, so a
    // changed shortcut letter fails the checks below.
    for (QAction *entry : window->container()->popupMenuManager()->menuBar()->actions()) {
        if (entry->text() == QStringLiteral("&Help"))
            help = entry->menu();
    }
    QVERIFY(help);
    QAction *tipEntry = nullptr;
    for (QAction *entry : help->actions()) {
        if (entry->text() == QStringLiteral("Ti&p of the Day..."))
            tipEntry = entry;
    }
    QVERIFY(tipEntry);
    tipEntry->trigger();
    // The dialog deletes itself after closing. QPointer then turns null, which is what the wait
    // further down looks for; a plain pointer would dangle.
    QPointer<TipOfTheDayDialog> dialog = openedDialog(window);
    QVERIFY(dialog);
    QVERIFY(dialog->isModal());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Tip of the Day"));
    // Nothing seen yet: the demonstrations come first.
    QCOMPARE(lastTip(), QStringLiteral("ANIMATIONS"));
    QVERIFY(browserOf(dialog)->toPlainText().contains(QStringLiteral("Animated Program Demonstrations")));

    // The list is now ANIMATIONS, a.html, B.htm. Three clicks on next lead through both tips and
    // back to ANIMATIONS, and one on previous wraps to B.htm.
    QTest::mouseClick(button(dialog, "nextTipPushButton"), Qt::LeftButton);
    QCOMPARE(lastTip(), QStringLiteral("a.html"));
    QCOMPARE(dialog->tipPath(), QDir(m_folders->tips).filePath(QStringLiteral("a.html")));
    QVERIFY(browserOf(dialog)->toPlainText().contains(QStringLiteral("Alpha tip")));
    QTest::mouseClick(button(dialog, "nextTipPushButton"), Qt::LeftButton);
    QVERIFY(browserOf(dialog)->toPlainText().contains(QStringLiteral("Beta tip")));
    // After the last tip the demonstrations come round again.
    QTest::mouseClick(button(dialog, "nextTipPushButton"), Qt::LeftButton);
    QCOMPARE(lastTip(), QStringLiteral("ANIMATIONS"));
    QTest::mouseClick(button(dialog, "previousTipPushButton"), Qt::LeftButton);
    QCOMPARE(lastTip(), QStringLiteral("B.htm"));

    // The next dialog goes on where this one stopped.
    QTest::mouseClick(button(dialog, "closePushButton"), Qt::LeftButton);
    // The deletion happens in the event loop, so it is awaited. Only then can openedDialog() be
    // sure to find the new dialog and not the old one.
    QTRY_VERIFY(dialog.isNull());
    // B.htm was recorded last, so the new dialog opens on the entry after it, which is ANIMATIONS
    // again.
    tipEntry->trigger();
    dialog = openedDialog(window);
    QVERIFY(dialog);
    QCOMPARE(lastTip(), QStringLiteral("ANIMATIONS"));
}

void tst_TipOfTheDay::demonstrationsOpenFromTheirFolder()
{
    QVERIFY(m_folders->addDemo(QStringLiteral("getting_started.html")));
    QVERIFY(m_folders->addDemo(QStringLiteral("Working_With_Links.htm")));
    // Set before the dialog is opened so that the box starts out checked and the single click
    // below switches it off.
    Orvan::OrvanWidgets::programOptions()->setShowTipsAtStartup(true);
    TestSupport::DocWindowFixture::setShowRibbon(true);
    Orvan::DocWindowMan::DocWindow *window = TestSupport::DocWindowFixture::openWindow();
    auto *command = qobject_cast<QAction *>(
        window->container()->registry()->objectByName(QStringLiteral("animatedhelphelp")));
    QVERIFY(command);
    command->trigger();
    TipOfTheDayDialog *dialog = openedDialog(window);
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Animated Help"));
    // The demonstrations fill one page, so there is nothing to step through. The same dialog class
    // serves both uses and changes its title, buttons and checkbox text.
    QVERIFY(button(dialog, "previousTipPushButton")->isHidden());
    QVERIFY(button(dialog, "nextTipPushButton")->isHidden());
    auto *atStartup = dialog->findChild<QCheckBox *>(QStringLiteral("showTipsAtStartupCheckBox"));
    QCOMPARE(atStartup->text(), QStringLiteral("Show animations at startup"));

    const QString page = browserOf(dialog)->toPlainText();
    // The page names are made from the file names, with underscores turned into spaces:
    // Working_With_Links.htm reads "Working With Links".
    QVERIFY(page.contains(QStringLiteral("getting started")));
    QVERIFY(page.contains(QStringLiteral("Working With Links")));
    // The link holds only a bare file name after the scheme; what is opened must be the full path
    // inside the demonstrations folder.
    QVERIFY(TestSupport::clickPageLink(browserOf(dialog), QStringLiteral("file:Working_With_Links.htm")));
    QCOMPARE(m_opened.urls,
             QList<QUrl>{QUrl::fromLocalFile(QDir(m_folders->animations).filePath(QStringLiteral("Working_With_Links.htm")))});

    QVERIFY(atStartup->isChecked());
    // The option changes with the click itself, without the dialog being closed.
    QTest::mouseClick(atStartup, Qt::LeftButton);
    QVERIFY(!Orvan::OrvanWidgets::programOptions()->showTipsAtStartup());
}

void tst_TipOfTheDay::indexPageLinksStayInTheFolder()
{
    QVERIFY(m_folders->addDemo(QStringLiteral("demo.html")));
    // The file really exists, so the climbing link below cannot fail merely for want of a target.
    QVERIFY(TipFolders::write(QDir(m_fixture->path()).filePath(QStringLiteral("outside.html")), "<html/>"));
    // An index.html in the folder is shown in place of the list built from file names.
    QVERIFY(TipFolders::write(
        QDir(m_folders->animations).filePath(QStringLiteral("index.html")),
        "<html><body><img src=\"banner.png\"><h1>Our demonstrations</h1>"
        "<a href=\"file://demo.html\">by host</a> <a href=\"demo.html\">relative</a> "
        "<a href=\"../outside.html\">climbing</a> <a href=\"file:///etc/passwd\">absolute</a> "
        "<a href=\"https://example.org/tour\">web</a> <a href=\"javascript:alert(1)\">script</a></body></html>"));
    // Declared before the dialog so that it is destroyed after it. In the other order the parent
    // would delete a child that lives on the stack.
    QWidget parent;
    TipOfTheDayDialog dialog(&parent, "TipOfTheDay", true, Qt::WindowFlags(), true);
    QTextBrowser *browser = browserOf(&dialog);
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Our demonstrations")));
    // The img tag of the page is gone from what the browser holds, while its text and links
    // remain.
    QVERIFY(!browser->toHtml().contains(QStringLiteral("<img")));
    dialog.show();

    const QUrl demo = QUrl::fromLocalFile(QDir(m_folders->animations).filePath(QStringLiteral("demo.html")));
    // Here demo.html stands where a URL has its host, yet it must lead to the same page as the
    // plain relative link.
    QVERIFY(TestSupport::clickPageLink(browser, QStringLiteral("file://demo.html")));
    QVERIFY(TestSupport::clickPageLink(browser, QStringLiteral("demo.html")));
    // The outer parentheses keep the macro from taking the comma inside the braces as a separator
    // between its arguments.
    QCOMPARE(m_opened.urls, (QList<QUrl>{demo, demo}));
    // Whatever a page names, only the folder's own pages open.
    QVERIFY(TestSupport::clickPageLink(browser, QStringLiteral("../outside.html")));
    QVERIFY(TestSupport::clickPageLink(browser, QStringLiteral("file:///etc/passwd")));
    QCOMPARE(m_opened.urls.size(), 2);
    QVERIFY(TestSupport::clickPageLink(browser, QStringLiteral("https://example.org/tour")));
    QCOMPARE(m_opened.urls.last(), QUrl(QStringLiteral("https://example.org/tour")));

    // Created before the click because the failure message opens while the click is being handled.
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Ok);
    QVERIFY(TestSupport::clickPageLink(browser, QStringLiteral("javascript:alert(1)")));
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.lastTitle(), QStringLiteral("Failed to launch hyperlink"));
    QCOMPARE(answerer.lastText(), QStringLiteral("Failed to launch hyperlink 'javascript:alert(1)'."));
    // Two demonstration links and one web link were opened; the script link adds nothing.
    QCOMPARE(m_opened.urls.size(), 3);
}

void tst_TipOfTheDay::demonstrationsFromTheService_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the service lists them") << 200 << "Tour of the map";
    // Only the start of the message is compared, so the error number that follows it is left open.
    QTest::newRow("the service fails") << 404 << "Failed to find animations (error ";
}

void tst_TipOfTheDay::demonstrationsFromTheService()
{
    QFETCH(int, status);
    QFETCH(QString, shown);
    // The name and version feed the query checked below. Version 3.0.0017 is split into major=3,
    // minor=0 and patchlevel=17, the last part losing its leading zeros.
    QCoreApplication::setApplicationName(QStringLiteral("Thinkweave"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.0017"));
    LocalHttpServer server;
    QVERIFY(server.isListening());
    Orvan::HelpLib::setDocumentationServiceUrl(server.url(QStringLiteral("/")));
    const QUrl query = Orvan::HelpLib::documentationQueryUrl();
    QCOMPARE(query.query(), QStringLiteral("program=Thinkweave&lang=en&os=linux&major=3&minor=0&patchlevel=17"));
    // The server's routes are keyed by path and query together, so the key is put together from
    // the same URL that the dialog asks for.
    const QString path = query.path() + QLatin1Char('?') + query.query(QUrl::FullyEncoded);
    QCOMPARE(query.path(), QStringLiteral("/cgi-bin/animations.cgi"));
    LocalHttpServer::Route route;
    route.status = status;
    route.reason = status == 200 ? "OK" : "Not Found";
    // Both rows send the same body; with status 404 the page must show the failure text all the
    // same.
    route.body = "<html><body><a href=\"https://example.org/tour\">Tour of the map</a></body></html>";
    server.setRoute(path, route);

    // No demonstrations of its own: the dialog asks the service for its list.
    QWidget parent;
    TipOfTheDayDialog dialog(&parent, "TipOfTheDay", true, Qt::WindowFlags(), true);
    // The count is checked right after construction, with no waiting: the constructor has asked
    // exactly once and already has its answer by then.
    QCOMPARE(server.requestCount(path), 1);
    QVERIFY2(browserOf(&dialog)->toPlainText().contains(shown), qPrintable(browserOf(&dialog)->toPlainText()));
    // Holds in both rows, so the demonstrations are recorded as seen even when the service fails.
    QCOMPARE(lastTip(), QStringLiteral("ANIMATIONS"));
}

void tst_TipOfTheDay::noTipsPageNamesTheFolder()
{
    Orvan::OrvanApp::loadIdentityTexts(Orvan::OrvanApp::MainProductNumber);
    QWidget parent;
    // The last argument is false for tips and true for demonstrations, as in the tests above. The
    // tips folder is still empty here.
    TipOfTheDayDialog dialog(&parent, "TipOfTheDay", true, Qt::WindowFlags(), false);
    const QString page = browserOf(&dialog)->toPlainText();
    QVERIFY2(page.contains(QStringLiteral("No tips were found in the tips folder %1.").arg(m_folders->tips)),
             qPrintable(page));
    QVERIFY(page.contains(QStringLiteral("Please contact Product Support.")));
    dialog.show();
    QVERIFY(TestSupport::clickPageLink(browserOf(&dialog), QStringLiteral("https://support.orvanworks.example")));
    QCOMPARE(m_opened.urls, QList<QUrl>{QUrl(QStringLiteral("https://support.orvanworks.example"))});
    // The page shown is generated and does not come from a tip file, so there is no path to
    // report.
    QVERIFY(dialog.tipPath().isEmpty());
}

TW_TEST_MAIN(tst_TipOfTheDay)
#include "tst_tipoftheday.moc"
