/*
 * Operates the update dialog as a user would, by mouse and keyboard, and checks its page, buttons,
 * message boxes and stored intervals. A local HTTP server answers the queries, and handlers for
 * web and file addresses record what would have been opened. Most tests show the dialog without
 * blocking and start a check through clickCheck(); two go through the modal paths, one directly
 * and one from program start, and need a deadline to get out if the dialog stays open. The dialogs
 * share one UpdateInfoSetting, so a query started in one is seen by another.
 */
#include "app/startup/MainStartup.h"
#include "app/update/UpdateInfoDialog.h"
#include "app/update/UpdateInfoSetting.h"
#include "core/DateIntervalUtils.h"
#include "core/Settings.h"
#include "framework/app/GUIAppEnv.h"
#include "richtext/UrlOpening.h"
#include "tests/app/PageLinks.h"
#include "tests/framework/LocalHttpServer.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <memory>

using Orvan::UpdateInfoUI::UpdateInfoDialog;
using Orvan::UpdateInfoUI::UpdateInfoSetting;

namespace {

// The query carries the application name Thinkweave, while titles and texts show the product name
// "Think Weave". A test that sets no route for this target gets a 404.
const char kDialogQueryTarget[] =
    "/cgi-bin/updateinfo.cgi?program=Thinkweave&lang=en&os=linux&major=3&minor=0&patchlevel=17";

// The helpers find widgets by object name, so renaming one in the form makes its helper return
// null.
QTextBrowser *updatePage(QWidget *dialog)
{
    return dialog->findChild<QTextBrowser *>(QStringLiteral("updateInfoTB"));
}

QPushButton *checkButton(QWidget *dialog)
{
    return dialog->findChild<QPushButton *>(QStringLiteral("checkUpdateNowPB"));
}

// The box is disabled as a whole, so its state stands for both OK and Cancel.
QDialogButtonBox *okCancel(QWidget *dialog)
{
    return dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
}

// The message boxes the dialog opened, still on screen.
QList<QMessageBox *> shownBoxes(QWidget *dialog)
{
    // Only boxes that are children of this dialog are found, which lets a test with two dialogs
    // tell whose box it is. Hidden ones are skipped, as a closed box may still exist as a child.
    QList<QMessageBox *> boxes;
    for (QMessageBox *box : dialog->findChildren<QMessageBox *>()) {
        if (box->isVisible())
            boxes.append(box);
    }
    return boxes;
}

QSettings *dialogUserStore()
{
    return Orvan::Util::Settings::userSettings();
}

} // namespace

// No clock is replaced here, so stored dates have to be relative to the real time.
class tst_UpdateDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formShowsTheStoredIntervals();
    void unknownStoredIntervalShowsNever();
    void okStoresBothIntervals();
    void cancelStoresNothing();
    void automaticCheckWithNothingToReportClosesItself();
    void checkAskedForStaysOpen();
    void updateFoundOffersTheLinkInTheBrowser();
    void pageLinksOtherThanWebAreNotOpened();
    void criticalMessageShowsOnlyThatBox();
    void messageBoxes_data();
    void messageBoxes();
    void secondCheckWhileOneRunsIsRefused();
    void withoutNetworkAWarningSaysWhy();
    void networkErrorOffersHelpAndARetry();
    void closingAbortsTheQuery();
    void startUpChecksWhenDue_data();
    void startUpChecksWhenDue();

private:
    UpdateInfoDialog *openDialog(bool automatic);
    // Clicks "Check for update now" and waits for the check to end.
    bool clickCheck(UpdateInfoDialog *dialog);
    // A dialog whose check waits for an answer that never comes; null when no query started.
    UpdateInfoDialog *openDialogWithQueryRunning();

    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<LocalHttpServer> m_server;
    // Keeps the dialog from openDialog() alive until the next one replaces it or cleanup() drops
    // it; the tests only borrow the pointer.
    std::unique_ptr<UpdateInfoDialog> m_dialog;
    // One object serves the whole run, so init() has to empty its list.
    TestSupport::OpenedLinks m_opened;
};

void tst_UpdateDialog::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Thinkweave"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.0.0017"));
}

void tst_UpdateDialog::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    // Deliberately different from the application name by a space, which shows in each text which
    // of the two was used.
    Orvan::UIUtil::GUIAppEnv::instance()->setProductName(QStringLiteral("Think Weave"));
    m_server = std::make_unique<LocalHttpServer>();
    QVERIFY(m_server->isListening());
    UpdateInfoSetting::setServiceUrl(m_server->url(QStringLiteral("/")));
    UpdateInfoSetting::setNetworkProbe([] { return true; });
    m_opened.urls.clear();
    // With these handlers QDesktopServices passes the address to m_opened and starts no outside
    // program. "file" is included so that a local link let through by mistake would be recorded.
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_opened, "open");
    // Whatever asks before opening is told yes: only the dialog itself may refuse.
    Orvan::UIUtil::setUrlOpenQuestion([](const QUrl &) { return true; });
}

void tst_UpdateDialog::cleanup()
{
    // The dialog goes first, while the services and the server it works with still exist.
    m_dialog.reset();
    // The handlers point to m_opened and apply to the whole process, so they are removed after
    // each test.
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    Orvan::UIUtil::setUrlOpenQuestion({});
    m_services.reset();
    m_server.reset();
    m_sandbox.reset();
    UpdateInfoSetting::setServiceUrl(QUrl());
    UpdateInfoSetting::setNetworkProbe({});
}

// Opened this way the dialog does not check by itself, even when it is marked automatic; a test
// has to click the button. show() returns at once, so the test can go on working with the dialog.
UpdateInfoDialog *tst_UpdateDialog::openDialog(bool automatic)
{
    m_dialog = std::make_unique<UpdateInfoDialog>(automatic, nullptr, false);
    m_dialog->show();
    return m_dialog.get();
}

// Returns true when the click disabled the buttons at once and the query then ended. A failed
// query ends with the same signal, so the result does not tell success from failure.
bool tst_UpdateDialog::clickCheck(UpdateInfoDialog *dialog)
{
    // Connected before the click, so that a quick answer is not missed.
    QSignalSpy finished(UpdateInfoSetting::instance(), &UpdateInfoSetting::finished);
    QTest::mouseClick(checkButton(dialog), Qt::LeftButton);
    // The buttons must be locked as soon as the click is handled, before any answer, or a second
    // click could get through.
    if (checkButton(dialog)->isEnabled() || okCancel(dialog)->isEnabled())
        return false;
    return finished.wait(10000);
}

UpdateInfoDialog *tst_UpdateDialog::openDialogWithQueryRunning()
{
    LocalHttpServer::Route slow;
    // An unfinished answer followed by silence keeps the query open for as long as the test needs
    // it.
    slow.body = "noup";
    slow.hang = true;
    m_server->setRoute(QLatin1String(kDialogQueryTarget), slow);
    UpdateInfoDialog *dialog = openDialog(false);
    QTest::mouseClick(checkButton(dialog), Qt::LeftButton);
    // The query does not have to be running when the click returns, so this waits for it to start.
    const bool running = QTest::qWaitFor([] { return UpdateInfoSetting::instance()->inProgress(); }, 5000);
    return running ? dialog : nullptr;
}

void tst_UpdateDialog::formShowsTheStoredIntervals()
{
    dialogUserStore()->setValue(QStringLiteral("UpdateInfoCheckInterval"), QStringLiteral("monthly"));
    dialogUserStore()->setValue(QStringLiteral("UpdateInfoRemindInterval"), QStringLiteral("halfyearly"));
    UpdateInfoDialog *dialog = openDialog(false);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Think Weave Update Information"));
    auto *automatic = dialog->findChild<QComboBox *>(QStringLiteral("automaticUpdateIntervalCB"));
    auto *reminder = dialog->findChild<QComboBox *>(QStringLiteral("reminderIntervalCB"));
    QStringList names;
    for (int i = 0; i < automatic->count(); ++i) {
        names << automatic->itemText(i);
        // Each item's data equals its position, 0 for Never to 6 for Yearly. The stored "monthly"
        // is 3 and so selects the fourth item.
        QCOMPARE(automatic->itemData(i).toInt(), i);
    }
    QCOMPARE(names, (QStringList{"Never", "Daily", "Weekly", "Monthly", "Quarterly", "Half Yearly", "Yearly"}));
    QCOMPARE(reminder->count(), 7);
    QCOMPARE(automatic->currentText(), QStringLiteral("Monthly"));
    QCOMPARE(reminder->currentText(), QStringLiteral("Half Yearly"));
    // Closing the dialog never ends the program.
    QVERIFY(!dialog->testAttribute(Qt::WA_QuitOnClose));
}

// An unknown key matches none of the seven items, so the form falls back to Never. Pressing OK
// then replaces the unknown key in the store, even though the user changed nothing.
void tst_UpdateDialog::unknownStoredIntervalShowsNever()
{
    dialogUserStore()->setValue(QStringLiteral("UpdateInfoCheckInterval"), QStringLiteral("fortnightly"));
    UpdateInfoDialog *dialog = openDialog(false);
    auto *automatic = dialog->findChild<QComboBox *>(QStringLiteral("automaticUpdateIntervalCB"));
    QCOMPARE(automatic->currentText(), QStringLiteral("Never"));
    QTest::mouseClick(okCancel(dialog)->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialogUserStore()->value(QStringLiteral("UpdateInfoCheckInterval")).toString(), QStringLiteral("never"));
}

void tst_UpdateDialog::okStoresBothIntervals()
{
    UpdateInfoDialog *dialog = openDialog(false);
    // Nothing is stored yet, so the form shows the defaults, weekly checks and daily reminders.
    QVERIFY(!dialogUserStore()->contains(QStringLiteral("UpdateInfoCheckInterval")));
    auto *reminder = dialog->findChild<QComboBox *>(QStringLiteral("reminderIntervalCB"));
    reminder->setFocus();
    // One step down from Daily, item 1, to Weekly, item 2.
    QTest::keyClick(reminder, Qt::Key_Down);
    QCOMPARE(reminder->currentText(), QStringLiteral("Weekly"));
    QTest::mouseClick(okCancel(dialog)->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    // The unchanged one is stored too.
    QCOMPARE(dialogUserStore()->value(QStringLiteral("UpdateInfoCheckInterval")).toString(), QStringLiteral("weekly"));
    QCOMPARE(dialogUserStore()->value(QStringLiteral("UpdateInfoRemindInterval")).toString(), QStringLiteral("weekly"));
    // The running program has to use the new value as well, not only the store.
    QCOMPARE(UpdateInfoSetting::instance()->remindInterval(), int(Orvan::Util::Weekly));
}

void tst_UpdateDialog::cancelStoresNothing()
{
    UpdateInfoDialog *dialog = openDialog(false);
    auto *automatic = dialog->findChild<QComboBox *>(QStringLiteral("automaticUpdateIntervalCB"));
    auto *reminder = dialog->findChild<QComboBox *>(QStringLiteral("reminderIntervalCB"));
    automatic->setFocus();
    // Both boxes are moved away from their defaults, one up and one down, so that a value kept by
    // mistake would show in either.
    QTest::keyClick(automatic, Qt::Key_Up);
    reminder->setFocus();
    QTest::keyClick(reminder, Qt::Key_Down);
    QCOMPARE(automatic->currentText(), QStringLiteral("Daily"));
    QCOMPARE(reminder->currentText(), QStringLiteral("Weekly"));
    QTest::mouseClick(okCancel(dialog)->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(!dialogUserStore()->contains(QStringLiteral("UpdateInfoCheckInterval")));
    QVERIFY(!dialogUserStore()->contains(QStringLiteral("UpdateInfoRemindInterval")));
    // The shared setting must still hold the defaults too, since a later write would otherwise
    // store the cancelled choice.
    QCOMPARE(UpdateInfoSetting::instance()->checkInterval(), int(Orvan::Util::Weekly));
    QCOMPARE(UpdateInfoSetting::instance()->remindInterval(), int(Orvan::Util::Daily));
}

// showUpdateInfo() returns only when the dialog has closed, so what happens in between is caught
// by a signal and a timer that run inside its event loop.
void tst_UpdateDialog::automaticCheckWithNothingToReportClosesItself()
{
    m_server->setBody(QLatin1String(kDialogQueryTarget), "noupdate");
    QElapsedTimer clock;
    clock.start();
    // Stays negative if the finished signal never comes, which is checked before the time
    // difference is used.
    qint64 finishedAt = -1;
    connect(UpdateInfoSetting::instance(), &UpdateInfoSetting::finished, this,
            [&] { finishedAt = clock.elapsed(); });
    QString page;
    QTimer watch;
    watch.setInterval(20);
    // Reads the page every 20 ms while the dialog is the active modal window. The last text read
    // is kept, because the dialog can no longer be asked after the call.
    connect(&watch, &QTimer::timeout, this, [&page] {
        if (auto *dialog = qobject_cast<UpdateInfoDialog *>(QApplication::activeModalWidget()))
            page = updatePage(dialog)->toPlainText();
    });
    watch.start();
    // A dialog that never closes would hang the test: this ends it and fails below.
    const TestSupport::ModalDeadline deadline(8000);

    // Here the dialog starts its check without a click.
    UpdateInfoDialog::showUpdateInfo(nullptr, true, true);
    const qint64 closedAt = clock.elapsed();
    QVERIFY(!deadline.forced());
    QVERIFY(finishedAt >= 0);
    // The dialog may close by itself only after the result has been on screen for the full
    // AutomaticCloseMs; the message gives the actual time if it was shorter.
    QVERIFY2(closedAt - finishedAt >= UpdateInfoDialog::AutomaticCloseMs,
             qPrintable(QString::number(closedAt - finishedAt)));
    QVERIFY(page.contains(QStringLiteral("This is version 3.0.0017, no update found.")));
    // Opening and closing by itself must not lead to a second request.
    QCOMPARE(m_server->requestCount(QLatin1String(kDialogQueryTarget)), 1);
}

void tst_UpdateDialog::checkAskedForStaysOpen()
{
    m_server->setBody(QLatin1String(kDialogQueryTarget), "noupdate");
    UpdateInfoDialog *dialog = openDialog(false);
    QVERIFY(clickCheck(dialog));
    // Waits a little longer than an automatic dialog would take to close, so a close timer started
    // by mistake would show.
    QTest::qWait(UpdateInfoDialog::AutomaticCloseMs + 200);
    QVERIFY(dialog->isVisible());
    QVERIFY(updatePage(dialog)->toPlainText().contains(QStringLiteral("no update found")));
    QVERIFY(checkButton(dialog)->isEnabled());
    // After a completed check the button offers a repeat under another label.
    QCOMPARE(checkButton(dialog)->text(), QStringLiteral("&Check again..."));
    QVERIFY(okCancel(dialog)->isEnabled());
}

void tst_UpdateDialog::updateFoundOffersTheLinkInTheBrowser()
{
    m_server->setBody(QLatin1String(kDialogQueryTarget), "version=3.1.0020\ndownloadlink=https://dl.example/tw.deb");
    // Even an automatic check stays open when there is something to show.
    UpdateInfoDialog *dialog = openDialog(true);
    QVERIFY(clickCheck(dialog));
    QTextBrowser *page = updatePage(dialog);
    QVERIFY(page->toPlainText().contains(QStringLiteral("This is version 3.0.0017, version 3.1.20 is available.")));
    // A true result means that the link was on the page and was clicked; what was opened is
    // compared separately.
    QVERIFY(TestSupport::clickPageLink(page, QStringLiteral("https://dl.example/tw.deb")));
    QCOMPARE(m_opened.urls, QList<QUrl>{QUrl(QStringLiteral("https://dl.example/tw.deb"))});
    // The dialog was opened as automatic, so the closing time has to pass before it is certain
    // that it stays.
    QTest::qWait(UpdateInfoDialog::AutomaticCloseMs + 200);
    QVERIFY(dialog->isVisible());
    // The static query gives the state left by the reply, not something held by this one dialog.
    QVERIFY(UpdateInfoDialog::isUpdateAvailable());
    // Nothing was fetched from the download address.
    QCOMPARE(m_server->requestOrder(), QStringList{QLatin1String(kDialogQueryTarget)});
}

// One page holds a local and a web link, so the refusal cannot come from links failing in general.
// The question hook says yes to everything, which leaves the dialog as the one that refuses.
void tst_UpdateDialog::pageLinksOtherThanWebAreNotOpened()
{
    m_server->setBody(QLatin1String(kDialogQueryTarget),
                      "mainmessage=<a href=\"file:///usr/bin/xterm\">run</a> <a href=\"https://ok.example/\">read</a>");
    UpdateInfoDialog *dialog = openDialog(false);
    QVERIFY(clickCheck(dialog));
    QTextBrowser *page = updatePage(dialog);
    // A QTextBrowser by default follows a clicked link and replaces its page. Comparing the markup
    // before and after shows that neither click did so.
    const QString before = page->toHtml();
    // The click must have hit the link, or the empty list that follows would prove nothing.
    QVERIFY(TestSupport::clickPageLink(page, QStringLiteral("file:///usr/bin/xterm")));
    QVERIFY(m_opened.urls.isEmpty());
    QVERIFY(TestSupport::clickPageLink(page, QStringLiteral("https://ok.example/")));
    QCOMPARE(m_opened.urls, QList<QUrl>{QUrl(QStringLiteral("https://ok.example/"))});
    QCOMPARE(page->toHtml(), before);
}

// The reply holds three kinds of message and also "noupdate". The critical one wins: the other two
// get no box and the result page is not shown.
void tst_UpdateDialog::criticalMessageShowsOnlyThatBox()
{
    m_server->setBody(QLatin1String(kDialogQueryTarget),
                      "criticalmessage=Version <3> is withdrawn\nwarningmessage=W\ninfomessage=I\nnoupdate");
    UpdateInfoDialog *dialog = openDialog(true);
    QVERIFY(clickCheck(dialog));
    const QList<QMessageBox *> boxes = shownBoxes(dialog);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first()->windowTitle(), QStringLiteral("Critical Error"));
    QCOMPARE(boxes.first()->icon(), QMessageBox::Critical);
    // The server's text is shown as text, never read as markup.
    QVERIFY(boxes.first()->text().contains(QStringLiteral("Version &lt;3&gt; is withdrawn")));
    // The page keeps the checking text and the buttons stay as they were.
    QCOMPARE(updatePage(dialog)->toPlainText(), QStringLiteral("Checking for updates for version 3.0.0017 of Think Weave..."));
    QVERIFY(!checkButton(dialog)->isEnabled());
    QVERIFY(!okCancel(dialog)->isEnabled());
    // This dialog is automatic, and closing by itself would take the box with it, since the box is
    // its child.
    QTest::qWait(UpdateInfoDialog::AutomaticCloseMs + 200);
    QVERIFY(dialog->isVisible());
}

void tst_UpdateDialog::messageBoxes_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    // A reply with both kinds opens one box, for the warning. "Mind this" is the text that must
    // appear in both rows, so an "I" shown in its place would fail the test.
    QTest::newRow("warning before information") << QByteArray("warningmessage=Mind this\ninfomessage=I")
                                                << "Warning Message" << int(QMessageBox::Information);
    QTest::newRow("information") << QByteArray("infomessage=Mind this") << "Information"
                                 << int(QMessageBox::Information);
}

void tst_UpdateDialog::messageBoxes()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, title);
    QFETCH(int, icon);
    m_server->setBody(QLatin1String(kDialogQueryTarget), reply);
    UpdateInfoDialog *dialog = openDialog(false);
    QVERIFY(clickCheck(dialog));
    const QList<QMessageBox *> boxes = shownBoxes(dialog);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first()->windowTitle(), title);
    // Compared as a number because the data column holds an int.
    QCOMPARE(int(boxes.first()->icon()), icon);
    QVERIFY(boxes.first()->text().contains(QStringLiteral("Mind this")));
}

void tst_UpdateDialog::secondCheckWhileOneRunsIsRefused()
{
    UpdateInfoDialog *dialog = openDialogWithQueryRunning();
    QVERIFY(dialog);
    QCOMPARE(checkButton(dialog)->text(), QStringLiteral("Checking..."));

    // A second dialog, as from another window, asks while the first query runs.
    UpdateInfoDialog other(false, nullptr, false);
    other.show();
    QTest::mouseClick(checkButton(&other), Qt::LeftButton);
    const QList<QMessageBox *> boxes = shownBoxes(&other);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first()->windowTitle(), QStringLiteral("Update in progress"));
    QCOMPARE(boxes.first()->text(), QStringLiteral("Update information retrieval in progress, please wait.."));
    // The refused dialog must stay usable, so the user can try again when the first query has
    // ended.
    QVERIFY(checkButton(&other)->isEnabled());
    // A check sends its request only after a pause. Waiting beyond that pause makes sure that a
    // wrongly accepted click would have been counted as a second request.
    QTest::qWait(UpdateInfoDialog::CheckingPauseMs + 100);
    QCOMPARE(m_server->requestCount(QLatin1String(kDialogQueryTarget)), 1);
}

// The refusal comes within the click itself, so the box is looked for without waiting. Its text is
// built around the reason that checkNetwork() left in errorText().
void tst_UpdateDialog::withoutNetworkAWarningSaysWhy()
{
    UpdateInfoSetting::setNetworkProbe([] { return false; });
    UpdateInfoDialog *dialog = openDialog(false);
    QTest::mouseClick(checkButton(dialog), Qt::LeftButton);
    const QList<QMessageBox *> boxes = shownBoxes(dialog);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first()->windowTitle(), QStringLiteral("Cannot update now"));
    QCOMPARE(boxes.first()->text(), QStringLiteral("Cannot get update information now, Not connected to network..."));
    // No check began, so nothing would unlock the buttons later; they have to be enabled now.
    QVERIFY(checkButton(dialog)->isEnabled());
    QVERIFY(okCancel(dialog)->isEnabled());
    QVERIFY(!UpdateInfoSetting::instance()->inProgress());
}

void tst_UpdateDialog::networkErrorOffersHelpAndARetry()
{
    // No route: 404.
    UpdateInfoDialog *dialog = openDialog(true);
    // A failed query sends the finished signal as well, so clickCheck() succeeds here.
    QVERIFY(clickCheck(dialog));
    const QString text = updatePage(dialog)->toPlainText();
    // The host is in bold in the error text; toPlainText() drops the tags, so the words can be
    // matched directly.
    QVERIFY(text.contains(QStringLiteral("Error communicating with host 127.0.0.1")));
    QVERIFY(text.contains(QStringLiteral("prevented from accessing the update server by a firewall")));
    QCOMPARE(checkButton(dialog)->text(), QStringLiteral("&Check again..."));
    QVERIFY(checkButton(dialog)->isEnabled());

    // The retry reaches the service again and this time finds its answer.
    m_server->setBody(QLatin1String(kDialogQueryTarget), "mainmessage=Back again");
    QVERIFY(clickCheck(dialog));
    // The page starts over with the checking line, so nothing of the earlier error is left above
    // the new message.
    QCOMPARE(updatePage(dialog)->toPlainText(), QStringLiteral("Checking for updates for version 3.0.0017 of Think "
                                                              "Weave...\nBack again"));
}

void tst_UpdateDialog::closingAbortsTheQuery()
{
    UpdateInfoDialog *dialog = openDialogWithQueryRunning();
    QVERIFY(dialog);
    dialog->close();
    // The server would never have finished its answer, and this is asked right after closing, so
    // only the closing can have ended the query.
    QVERIFY(!UpdateInfoSetting::instance()->inProgress());
    // Closing is not a rejection that stores something, nor an acceptance.
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(!dialogUserStore()->contains(QStringLiteral("UpdateInfoCheckInterval")));
}

// "dialog" says whether the update dialog is expected, and "reminderTaken" whether the reminder
// must be recorded. Without a stored interval, checks are weekly and reminders daily.
void tst_UpdateDialog::startUpChecksWhenDue_data()
{
    QTest::addColumn<QString>("available");
    QTest::addColumn<int>("daysSinceCheck"); // -1: never
    QTest::addColumn<bool>("network");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<bool>("reminderTaken");
    QTest::newRow("never checked") << "false" << -1 << true << false << true << false;
    // One day is less than the weekly interval, so start-up goes on without a dialog.
    QTest::newRow("checked yesterday") << "false" << 1 << true << false << false << false;
    // The check is due, but without a network it is skipped silently and the user sees no warning
    // at start-up.
    QTest::newRow("due, but no network") << "false" << -1 << false << false << false << false;
    QTest::newRow("checks disabled") << "false" << -1 << true << true << false << false;
    // A known update: no check is due, the daily reminder is, and it is recorded.
    QTest::newRow("update known, reminder due") << "true" << 3 << true << false << true << true;
}

void tst_UpdateDialog::startUpChecksWhenDue()
{
    QFETCH(QString, available);
    QFETCH(int, daysSinceCheck);
    QFETCH(bool, network);
    QFETCH(bool, disabled);
    QFETCH(bool, dialog);
    QFETCH(bool, reminderTaken);
    // Taken before the check runs, so that a reminder recorded during the test can be told from
    // the stored one, which is at least a day old.
    const QDateTime now = QDateTime::currentDateTime();
    QSettings *user = dialogUserStore();
    user->setValue(QStringLiteral("UpdateInfoUpdateAvailable"), available);
    if (daysSinceCheck >= 0) {
        const QString when = now.addDays(-daysSinceCheck).toString(Qt::ISODate);
        user->setValue(QStringLiteral("UpdateInfoLastChecked"), when);
        user->setValue(QStringLiteral("UpdateInfoLastReminded"), when);
    }
    // Put in the user store, which is enough to disable checks without touching the machine's
    // settings.
    if (disabled)
        user->setValue(QStringLiteral("UpdateInfoCheckDisabled"), 1);
    UpdateInfoSetting::setNetworkProbe([network] { return network; });
    m_server->setBody(QLatin1String(kDialogQueryTarget), "noupdate");

    // The automatic dialog closes itself after this reply; one that did not would be ended here.
    const TestSupport::ModalDeadline deadline(8000);
    QWidget splash;
    splash.show();
    // Returns only when an automatic dialog has closed again, so the results can be read right
    // away.
    Orvan::OrvanApp::MainStartup::checkForUpdates(&splash);
    QVERIFY(!deadline.forced());
    // The dialog checks as soon as it opens, so one request means that it appeared and none that
    // it did not.
    QCOMPARE(m_server->requestCount(QLatin1String(kDialogQueryTarget)), dialog ? 1 : 0);
    UpdateInfoSetting *check = UpdateInfoSetting::instance();
    // A completed check records a reminder as well, hence the "or". The five seconds allow for the
    // stored text losing its milliseconds: 12:00:00.900 would come back as 12:00:00, which is
    // before now.
    QCOMPARE(check->lastReminded() >= now.addSecs(-5), dialog || reminderTaken);
}

TW_TEST_MAIN(tst_UpdateDialog)
#include "tst_updatedialog.moc"
