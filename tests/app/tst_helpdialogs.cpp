#include "app/help/HelpAboutDialogImpl.h"
#include "app/help/HelpLib.h"
#include "app/help/HelpManager.h"
#include "app/help/HelpSupportDialogImpl.h"
#include "app/startup/ProductIdentity.h"
#include "app/update/UpdateInfoSetting.h"
#include "core/ApplicationStrings.h"
#include "core/Settings.h"
#include "framework/app/GUIAppEnv.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "richtext/UrlOpening.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/app/PageLinks.h"
#include "tests/framework/LocalHttpServer.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/TestRegistry.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPicture>
#include <QPushButton>
#include <QSslSocket>
#include <QTest>
#include <QTextBrowser>

#include <memory>

using Orvan::HelpLib::HelpAboutDialogImpl;
using Orvan::HelpLib::HelpSupportDialogImpl;
using Orvan::Util::ApplicationStrings;

namespace {

// Joins with a forward slash, Qt's own form; a text shown to the user needs
// QDir::toNativeSeparators() on the result, as the expected failure message does.
QString besideTheProgram(const QString &name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

// True only if the file opened and took all the bytes, so a short write fails the caller's
// QVERIFY. An existing file is emptied first, and the data is flushed when the QFile goes out of
// scope. cleanup() removes just the two names it lists, so a test that writes another name must
// add it there.
bool writeBesideTheProgram(const QString &name, const QByteArray &bytes)
{
    QFile file(besideTheProgram(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Finds the notice by object name at any depth, and gives null if the dialog has no such child.
// The support dialog's browser has a different name and is looked up separately.
QTextBrowser *noticeOf(QWidget *dialog)
{
    return dialog->findChild<QTextBrowser *>(QStringLiteral("infoTextBrowser"));
}

// A wide picture, twice as wide as it is tall.
QPicture widePicture()
{
    QPicture picture;
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, 200, 100), Qt::darkCyan);
    // The recording is complete only once the painter has ended, so this comes before the picture
    // is returned.
    painter.end();
    return picture;
}

} // namespace

// QtTest calls the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot it is named after. A new test has to be declared among these
// slots to run at all.
class tst_HelpDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void buildNumberCountsDaysSince2002_data();
    void buildNumberCountsDaysSince2002();
    void aboutShowsNameVersionBuildAndCopyright();
    void copyrightNotice_data();
    void copyrightNotice();
    void downloadedNoticeReplacesTheMessage_data();
    void downloadedNoticeReplacesTheMessage();
    void noticeArrivingAfterCloseIsDropped();
    void aboutLinksOpenOutside();
    void pictureFollowsTheWidth();
    void supportShowsTheContactDetails();
    void supportButtonAndLinksOpenTheWebSite();
    void helpCommandsAreRegistered_data();
    void helpCommandsAreRegistered();
    void helpMenuOfAMenuBarWindow();
    void commandsOpenTheirDialogs();

private:
    // Rebuilt in init() and released in cleanup(), so windows opened by one test do not reach the
    // next.
    std::unique_ptr<TestSupport::DocWindowFixture> m_fixture;
    std::unique_ptr<LocalHttpServer> m_server;
    // Registered with QDesktopServices as the handler for four schemes. It is a plain member that
    // outlives the single tests, so init() empties its list instead of building it anew.
    TestSupport::OpenedLinks m_opened;
};

void tst_HelpDialogs::initTestCase()
{
    // The application name has no space while the display name has one, so a dialog that showed
    // the wrong one of the two would fail the text comparisons.
    QCoreApplication::setApplicationName(QStringLiteral("Thinkweave"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.0017"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Think Weave"));
}

void tst_HelpDialogs::init()
{
    m_fixture = std::make_unique<TestSupport::DocWindowFixture>();
    Orvan::HelpMan::HelpManager::registerKind();
    m_server = std::make_unique<LocalHttpServer>();
    QVERIFY(m_server->isListening());
    // Loaded before the download site is set, so that the server's address is the one left
    // standing.
    Orvan::OrvanApp::loadIdentityTexts(Orvan::OrvanApp::MainProductNumber);
    // The download site is the test's own server.
    ApplicationStrings::set(Orvan::OrvanApp::DownloadSite, m_server->url(QStringLiteral("/site")).toString().toUtf8());
    Orvan::UIUtil::GUIAppEnv::instance()->setProductTitle(QStringLiteral("Copyright (c) 2024 Orvan Works"));
    Orvan::UIUtil::GUIAppEnv::instance()->setProductName(QStringLiteral("Think Weave"));
    m_opened.urls.clear();
    // "file" is caught as well, so a file link that did get out would be recorded and counted by
    // aboutLinksOpenOutside() instead of starting a program.
    for (const char *scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_opened, "open");
    // Answers yes for any address, so a click on a link does not wait for a user.
    Orvan::UIUtil::setUrlOpenQuestion([](const QUrl &) { return true; });
}

void tst_HelpDialogs::cleanup()
{
    for (const char *name : {"Copyright.html", "Copyright_de.html"})
        QFile::remove(besideTheProgram(QLatin1String(name)));
    for (const char *scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    Orvan::UIUtil::setUrlOpenQuestion({});
    // The windows go before the help manager kind is unregistered, the reverse of the order in
    // init().
    m_fixture.reset();
    Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::Help);
    m_server.reset();
    // Empties all string slots, including those a test changed, such as the support telephone.
    for (int kind = 0; kind < ApplicationStrings::SlotCount; ++kind)
        ApplicationStrings::set(kind, "");
}

void tst_HelpDialogs::buildNumberCountsDaysSince2002_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("number");
    QTest::newRow("first day") << QDate(2002, 1, 1) << 0;
    QTest::newRow("next day") << QDate(2002, 1, 2) << 1;
    QTest::newRow("a year later") << QDate(2003, 1, 1) << 365;
    // 2002 and 2003 have 365 days and 2004 has 366, which makes 1096; a count that ignored the
    // leap day would give 1095.
    QTest::newRow("after a leap day") << QDate(2005, 1, 1) << 1096;
}

void tst_HelpDialogs::buildNumberCountsDaysSince2002()
{
    QFETCH(QDate, date);
    QFETCH(int, number);
    QCOMPARE(Orvan::HelpLib::buildNumber(date), number);
}

void tst_HelpDialogs::aboutShowsNameVersionBuildAndCopyright()
{
    HelpAboutDialogImpl dialog(nullptr, false);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("About Think Weave"));
    const QString info = dialog.findChild<QLabel *>(QStringLiteral("infoTextLabel"))->text();
    const int build = Orvan::HelpLib::buildNumber(Orvan::HelpLib::buildDateTime().date());
    // Day 8000 falls on 27 November 2023, so this fails if the build date is missing or read
    // wrongly, which comparing the function with itself below would not show.
    QVERIFY(build > 8000);
    // The first arg() fills %1 and the second fills %2 and %3 in one pass. The SSL line is
    // expected only where Qt finds an SSL library at run time, so the text differs between
    // machines.
    QString expected = QStringLiteral("Think Weave<br>Version <b>3.0.0017</b> (build <b>%1</b>, Qt build version "
                                      "<b>%2</b>, Qt runtime version <b>%3</b>)<br>")
                           .arg(build)
                           .arg(QStringLiteral(QT_VERSION_STR), QString::fromLatin1(qVersion()));
    if (QSslSocket::supportsSsl())
        expected += QStringLiteral("SSL support: %1<br>").arg(QSslSocket::sslLibraryVersionString());
    // init() set the title with "(c)"; the dialog is expected to turn it into the HTML entity.
    expected += QStringLiteral("<br><br>Copyright &copy; 2024 Orvan Works<br>");
    QCOMPARE(info, expected);
}

void tst_HelpDialogs::copyrightNotice_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("ownFile");
    QTest::addColumn<bool>("generalFile");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the language's own notice first") << "de" << true << true << "Urheberrecht";
    // The file written as the language's own is always the German one, so for "fr" it must be
    // passed over.
    QTest::newRow("else the general one") << "fr" << true << true << "Copyright notice";
    QTest::newRow("only the general one") << "de" << false << true << "Copyright notice";
    QTest::newRow("only the language's own") << "de" << true << false << "Urheberrecht";
    // The German file exists here too, yet a code containing a path must not lead to it; the
    // general notice is shown.
    QTest::newRow("a language code with a folder") << "../de" << true << true << "Copyright notice";
    QTest::newRow("none, no download") << "de" << false << false << "";
}

void tst_HelpDialogs::copyrightNotice()
{
    QFETCH(QString, language);
    QFETCH(bool, ownFile);
    QFETCH(bool, generalFile);
    QFETCH(QString, shown);
    if (ownFile)
        QVERIFY(writeBesideTheProgram(QStringLiteral("Copyright_de.html"), "<p>Urheberrecht</p>"));
    if (generalFile)
        QVERIFY(writeBesideTheProgram(QStringLiteral("Copyright.html"), "<p>Copyright notice</p>"));
    Orvan::UIUtil::GUIAppEnv::instance()->setLanguageCode(language);
    HelpAboutDialogImpl dialog(nullptr, false);
    QCOMPARE(noticeOf(&dialog)->toPlainText(), shown);
    // Gives a stray request time to arrive, since an empty request list checked at once would
    // prove little. A dialog built this way must not download, even when no notice was found.
    QTest::qWait(50);
    QCOMPARE(m_server->requestOrder(), QStringList());
}

void tst_HelpDialogs::downloadedNoticeReplacesTheMessage_data()
{
    QTest::addColumn<bool>("onServer");
    QTest::newRow("the site has the notice") << true;
    QTest::newRow("the site answers 404") << false;
}

void tst_HelpDialogs::downloadedNoticeReplacesTheMessage()
{
    QFETCH(bool, onServer);
    if (onServer)
        m_server->setBody(QStringLiteral("/site/Copyright.html"), "<p>Notice from the site</p>");
    // The message names the general file with its full path in the platform's separators, whatever
    // the language.
    const QString message = QStringLiteral("FAILED TO FIND COPYRIGHT FILE!\n%1")
                                .arg(QDir::toNativeSeparators(besideTheProgram(QStringLiteral("Copyright.html"))));
    HelpAboutDialogImpl *dialog = Orvan::HelpLib::createAboutDialog(QPicture(), nullptr, false, true);
    QPointer<HelpAboutDialogImpl> guard(dialog);
    dialog->show();
    // Checked before the event loop runs again, so the message is still there even when the server
    // has a notice.
    QCOMPARE(noticeOf(dialog)->toPlainText(), message);
    QTRY_COMPARE(m_server->requestCount(QStringLiteral("/site/Copyright.html")), 1);
    if (onServer) {
        QTRY_COMPARE(noticeOf(dialog)->toPlainText(), QStringLiteral("Notice from the site"));
    } else {
        // Nothing visible marks a failed download, so the test waits a moment after the request
        // was counted and then checks that the message stayed.
        QTest::qWait(100);
        QCOMPARE(noticeOf(dialog)->toPlainText(), message);
    }
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("okPushButton")), Qt::LeftButton);
    // The dialog deletes itself when closed.
    QTRY_VERIFY(guard.isNull());
}

void tst_HelpDialogs::noticeArrivingAfterCloseIsDropped()
{
    m_server->setBody(QStringLiteral("/site/Copyright.html"), "<p>late</p>");
    // Gone before its download could answer.
    delete Orvan::HelpLib::createAboutDialog(QPicture(), nullptr, false, true);
    // The queue goes on to the next requester, and the closed dialog got nothing.
    HelpAboutDialogImpl *next = Orvan::HelpLib::createAboutDialog(QPicture(), nullptr, false, true);
    QTRY_COMPARE(noticeOf(next)->toPlainText(), QStringLiteral("late"));
    // Two requests show that the first dialog's download did go out although its requester was
    // already deleted.
    QCOMPARE(m_server->requestCount(QStringLiteral("/site/Copyright.html")), 2);
    next->close();
}

void tst_HelpDialogs::aboutLinksOpenOutside()
{
    QVERIFY(writeBesideTheProgram(QStringLiteral("Copyright.html"),
                                  "<p>See <a href=\"https://licences.example/lgpl\">the licence</a> or "
                                  "<a href=\"file:///usr/bin/xterm\">this program</a>.</p>"));
    HelpAboutDialogImpl dialog(nullptr, false);
    dialog.show();
    QTextBrowser *notice = noticeOf(&dialog);
    // Following a link inside the browser would replace the page, so equal HTML before and after
    // shows that the click was handled elsewhere.
    const QString before = notice->toHtml();
    QVERIFY(TestSupport::clickPageLink(notice, QStringLiteral("https://licences.example/lgpl")));
    QCOMPARE(m_opened.urls, QList<QUrl>{QUrl(QStringLiteral("https://licences.example/lgpl"))});
    // Only web and mail addresses leave the program from these pages.
    QVERIFY(TestSupport::clickPageLink(notice, QStringLiteral("file:///usr/bin/xterm")));
    // Still the one address from the web link; the file link added nothing.
    QCOMPARE(m_opened.urls.size(), 1);
    QCOMPARE(notice->toHtml(), before);
    QVERIFY(dialog.isVisible());
}

void tst_HelpDialogs::pictureFollowsTheWidth()
{
    HelpAboutDialogImpl plain(nullptr, false);
    plain.setPicture(QPicture());
    plain.show();
    auto *top = plain.findChild<QLabel *>(QStringLiteral("infoPixmapLabelTop"));
    // With an empty picture the label must stay empty at the smallest size and also after growing
    // by 300 pixels each way.
    for (int extra : {0, 300}) {
        plain.resize(plain.minimumSizeHint() + QSize(extra, extra));
        QVERIFY(top->pixmap(Qt::ReturnByValue).isNull());
    }

    HelpAboutDialogImpl *dialog = Orvan::HelpLib::createAboutDialog(widePicture(), nullptr, false, false);
    dialog->show();
    auto *picture = dialog->findChild<QLabel *>(QStringLiteral("infoPixmapLabelTop"));
    const int narrowest = dialog->minimumSizeHint().width();
    // Tall enough that the width decides: the picture is as wide as the notice less 10 pixels,
    // growing and shrinking with the dialog.
    for (int width : {narrowest + 200, narrowest + 20}) {
        dialog->resize(width, 2000);
        QTRY_COMPARE(dialog->width(), width);
        const QPixmap shown = picture->pixmap(Qt::ReturnByValue);
        // With a notice 510 pixels wide the picture is 500 wide and, at its two to one shape, 250
        // tall; the next check allows one pixel for rounding.
        QCOMPARE(shown.width(), noticeOf(dialog)->width() - 10);
        QVERIFY(qAbs(shown.height() - shown.width() / 2) <= 1);
    }
    // Low: the picture fits a third of the room it shares with the notice.
    dialog->resize(narrowest + 200, 420);
    QTRY_COMPARE(dialog->height(), 420);
    const QPixmap low = picture->pixmap(Qt::ReturnByValue);
    QVERIFY(low.width() < noticeOf(dialog)->width() - 10);
    QVERIFY(low.height() <= picture->height());
    // A picture area of 100 pixels goes with a notice of 200, one third against two; two pixels
    // are allowed for rounding.
    QVERIFY(qAbs(noticeOf(dialog)->height() - 2 * picture->height()) <= 2);
    dialog->close();
}

void tst_HelpDialogs::supportShowsTheContactDetails()
{
    // Not closed in this test, so the unique_ptr deletes it.
    std::unique_ptr<HelpSupportDialogImpl> dialog(Orvan::HelpLib::createSupportDialog(nullptr, true));
    QVERIFY(dialog->isModal());
    QVERIFY(dialog->objectName().isEmpty());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Support Information"));
    const QString text = dialog->findChild<QTextBrowser *>(QStringLiteral("supportInfoTextBrowser"))->toPlainText();
    QCOMPARE(text, QStringLiteral("Support Information:\nsupport website: https://support.orvanworks.example\n"
                                  "support email: support@orvanworks.example\nsupport phone: +1 555 0100\n"
                                  "support opening hours: Monday to Friday, 9:00 to 17:00\n\nPlease have the "
                                  "information displayed in Help->About Think Weave... to hand when contacting "
                                  "our support team."));

    // A product without a support telephone leaves its place empty.
    ApplicationStrings::set(Orvan::OrvanApp::SupportTelephone, "");
    // supportText() is static and reads the strings when called, so the change shows without
    // building another dialog.
    QVERIFY(HelpSupportDialogImpl::supportText().contains(QStringLiteral("support phone: <br>")));
}

void tst_HelpDialogs::supportButtonAndLinksOpenTheWebSite()
{
    HelpSupportDialogImpl dialog;
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("gotoSupportPushButton")), Qt::LeftButton);
    const QUrl site(QStringLiteral("https://support.orvanworks.example"));
    QCOMPARE(m_opened.urls, QList<QUrl>{site});

    auto *browser = dialog.findChild<QTextBrowser *>(QStringLiteral("supportInfoTextBrowser"));
    const QString before = browser->toHtml();
    QVERIFY(TestSupport::clickPageLink(browser, site.toString()));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(m_opened.urls, (QList<QUrl>{site, site}));
    QCOMPARE(browser->toHtml(), before);
    QVERIFY(dialog.isVisible());
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("okPushButton")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
}

void tst_HelpDialogs::helpCommandsAreRegistered_data()
{
    QTest::addColumn<bool>("checksDisabled");
    QTest::newRow("update checks allowed") << false;
    QTest::newRow("update checks disabled") << true;
}

void tst_HelpDialogs::helpCommandsAreRegistered()
{
    QFETCH(bool, checksDisabled);
    // Set before the window opens, so that it is in force when the window's commands are
    // registered.
    if (checksDisabled)
        Orvan::Util::Settings::userSettings()->setValue(QStringLiteral("UpdateInfoCheckDisabled"), 1);
    TestSupport::DocWindowFixture::setShowRibbon(true);
    Orvan::DocWindowMan::DocWindow *window = TestSupport::DocWindowFixture::openWindow();
    Orvan::OrvanBase::UIWidgetRegistry *registry = window->container()->registry();
    for (const char *key : {"helpabouthelp", "homepagehelp", "technicalsupporthelp"})
        QVERIFY2(registry->contains(QLatin1String(key)), key);
    // The update command must be absent when checks are disabled, not merely greyed out.
    QCOMPARE(registry->contains(QStringLiteral("checkforupdateshelp")), !checksDisabled);
    auto *home = qobject_cast<QAction *>(registry->objectByName(QStringLiteral("homepagehelp")));
    QCOMPARE(home->toolTip(), QStringLiteral("Goto the product home page for https://www.thinkweave.example"));
    home->trigger();
    QCOMPARE(m_opened.urls, QList<QUrl>{QUrl(QStringLiteral("https://www.thinkweave.example"))});
}

void tst_HelpDialogs::helpMenuOfAMenuBarWindow()
{
    // Without the ribbon the window has a menu bar, which the check on bar below relies on.
    TestSupport::DocWindowFixture::setShowRibbon(false);
    Orvan::DocWindowMan::DocWindow *window = TestSupport::DocWindowFixture::openWindow();
    QMenuBar *bar = window->container()->popupMenuManager()->menuBar();
    QVERIFY(bar);
    QMenu *help = nullptr;
    for (QAction *entry : bar->actions()) {
        if (entry->text() == QStringLiteral("&Help"))
            help = entry->menu();
    }
    QVERIFY(help);
    QCOMPARE(TestSupport::DocWindowFixture::menuTexts(help),
             (QStringList{"&Help...", "&What's This?", "-", "S&upport", "&About...", "-"}));
    // Separators count as actions, so the support submenu is at index 3, after two entries and a
    // separator.
    QMenu *support = help->actions().at(3)->menu();
    QCOMPARE(TestSupport::DocWindowFixture::menuTexts(support),
             (QStringList{"&Support...", "Product &Home", "&Updates..."}));
}

void tst_HelpDialogs::commandsOpenTheirDialogs()
{
    TestSupport::DocWindowFixture::setShowRibbon(true);
    Orvan::DocWindowMan::DocWindow *window = TestSupport::DocWindowFixture::openWindow();
    Orvan::OrvanBase::UIWidgetRegistry *registry = window->container()->registry();

    qobject_cast<QAction *>(registry->objectByName(QStringLiteral("helpabouthelp")))->trigger();
    auto *about = window->findChild<HelpAboutDialogImpl *>();
    QVERIFY(about);
    QVERIFY(about->isVisible());
    // Closing the dialog must not count towards Qt's quitting when the last window closes.
    QVERIFY(!about->testAttribute(Qt::WA_QuitOnClose));
    // A QPointer turns null when its object is deleted, which is how the test sees the deletion
    // after Escape.
    QPointer<HelpAboutDialogImpl> aboutGuard(about);
    QTest::keyClick(about, Qt::Key_Escape);
    QTRY_VERIFY(aboutGuard.isNull());

    qobject_cast<QAction *>(registry->objectByName(QStringLiteral("technicalsupporthelp")))->trigger();
    QPointer<HelpSupportDialogImpl> support = window->findChild<HelpSupportDialogImpl *>();
    QVERIFY(support);
    QVERIFY(support->isVisible());
    QTest::mouseClick(support->findChild<QPushButton *>(QStringLiteral("okPushButton")), Qt::LeftButton);
    // The command owns the dialog and lets it go once it is closed.
    QTRY_VERIFY(support.isNull());

    // The update command runs the update dialog for the window and returns once it is closed.
    Orvan::UpdateInfoUI::UpdateInfoSetting::setNetworkProbe([] { return false; });
    // Has to exist before the trigger, because trigger() returns only after the update dialog has
    // been answered.
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Cancel);
    qobject_cast<QAction *>(registry->objectByName(QStringLiteral("checkforupdateshelp")))->trigger();
    Orvan::UpdateInfoUI::UpdateInfoSetting::setNetworkProbe({});
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.lastTitle(), QStringLiteral("Think Weave Update Information"));
}

// The moc include below is needed because the Q_OBJECT class is declared in a source file and not
// in a header.
TW_TEST_MAIN(tst_HelpDialogs)
#include "tst_helpdialogs.moc"
