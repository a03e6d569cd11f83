/*
 * Drives HelpViewerClient through starting the viewer, sending it pages and closing it. Most cases
 * run against StubViewer, which counts its starts and notes the pages it gets, in a mode that
 * decides how it behaves at the start. The tests ask for a page with showPage(), wait for the
 * opened or closed signal, then compare the stub's notes. The last test uses the program's own
 * viewer, which keeps no such notes, so it checks only that the link opens and closes.
 */
#include "app/help/HelpViewerClient.h"
#include "framework/app/AppEnv.h"
#include "tests/app/StubViewer.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Orvan::HelpMan::HelpViewerClient;
using TestSupport::StubViewer;

// The program's link with the help viewer, against a stand-in viewer that notes what it gets.
class tst_HelpViewerLink : public QObject
{
    Q_OBJECT
private slots:
    // The rows vary what the stub writes before or around its port line; the link has to come up
    // in each of them.
    void theLaterPortLineIsConnectedTo_data();
    void theLaterPortLineIsConnectedTo();
    void onlyTheLastPageAskedForBeforeTheLinkIsSent();
    void viewerEndingClosesTheLinkAndTheNextPageStartsItAgain();
    void missingProgramIsReportedEachTime();
    void viewerEndingBeforeItsPortIsLetGo();
    void aLineBreakEndsThePageName();
    void closingStopsTheViewer();
    void theProgramsOwnViewerTakesPages();
};

void tst_HelpViewerLink::theLaterPortLineIsConnectedTo_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::newRow("junk and port at once") << QByteArray("junk");
    QTest::newRow("junk, then the port later") << QByteArray("junk then pause");
    QTest::newRow("port alone") << QByteArray();
}

void tst_HelpViewerLink::theLaterPortLineIsConnectedTo()
{
    QFETCH(QByteArray, mode);
    StubViewer stub(mode);
    HelpViewerClient client(StubViewer::folder());
    QCOMPARE(client.programPath(), StubViewer::folder() + QStringLiteral("/HelpViewer"));
    QSignalSpy opened(&client, &HelpViewerClient::HelpViewerOpened);
    client.showPage(QStringLiteral("contents"));
    // wait() counts only signals sent after it starts, so the opened signal must come later than
    // the return of showPage().
    QVERIFY(opened.wait(5000));
    QVERIFY(client.isOpen());
    QVERIFY(client.property("open").toBool());
    // The page was asked for before there was a link, so it has to be kept and sent once the link
    // is up. Its arrival is polled for, as it may follow the signal.
    QTRY_COMPARE(stub.pages(), QStringList{QStringLiteral("contents")});
    QCOMPARE(stub.starts(), 1);
}

void tst_HelpViewerLink::onlyTheLastPageAskedForBeforeTheLinkIsSent()
{
    StubViewer stub;
    HelpViewerClient client(StubViewer::folder());
    QSignalSpy opened(&client, &HelpViewerClient::HelpViewerOpened);
    client.showPage(QStringLiteral("first.html"));
    // Asked for while the viewer is still starting, this page replaces first.html and starts no
    // second viewer. The stub therefore notes second.html, then third.html, which is sent over the
    // open link.
    client.showPage(QStringLiteral("second.html"));
    QVERIFY(opened.wait(5000));
    client.showPage(QStringLiteral("third.html"));
    QTRY_COMPARE(stub.pages(), (QStringList{"second.html", "third.html"}));
    QCOMPARE(stub.starts(), 1);
    QCOMPARE(opened.count(), 1);
}

void tst_HelpViewerLink::viewerEndingClosesTheLinkAndTheNextPageStartsItAgain()
{
    StubViewer stub;
    HelpViewerClient client(StubViewer::folder());
    QSignalSpy opened(&client, &HelpViewerClient::HelpViewerOpened);
    QSignalSpy closed(&client, &HelpViewerClient::HelpViewerClosed);
    client.showPage(QStringLiteral("one.html"));
    QVERIFY(opened.wait(5000));
    // The stub notes this name like a page and then ends, which makes the viewer go away on its
    // own side.
    client.showPage(QStringLiteral("quit"));
    QVERIFY(closed.wait(5000));
    QVERIFY(!client.isOpen());
    // The process object may outlive the closed signal for a moment, so its removal is polled for.
    QTRY_VERIFY(!client.findChild<QProcess *>());

    client.showPage(QStringLiteral("two.html"));
    // The spy has counted since the first start, so the second opening brings the count to 2.
    QTRY_COMPARE(opened.count(), 2);
    QTRY_COMPARE(stub.pages(), (QStringList{"one.html", "quit", "two.html"}));
    QCOMPARE(stub.starts(), 2);
}

void tst_HelpViewerLink::missingProgramIsReportedEachTime()
{
    QTemporaryDir empty;
    HelpViewerClient client(empty.path());
    QSignalSpy errors(&client, &HelpViewerClient::error);
    client.showPage(QStringLiteral("contents"));
    const QString expected = QStringLiteral("Cannot start HelpViewer %1/HelpViewer").arg(empty.path());
    // There is no wait before this check: the error has to be reported before showPage() returns.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), expected);
    QVERIFY(!client.isOpen());
    QVERIFY(!client.findChild<QProcess *>());
    // Nothing is left half started: the next page tries again.
    client.showPage(QStringLiteral("index"));
    QCOMPARE(errors.count(), 2);
}

void tst_HelpViewerLink::viewerEndingBeforeItsPortIsLetGo()
{
    StubViewer stub("die");
    HelpViewerClient client(StubViewer::folder());
    QSignalSpy opened(&client, &HelpViewerClient::HelpViewerOpened);
    client.showPage(QStringLiteral("lost.html"));
    QTRY_COMPARE(stub.starts(), 1);
    // The process ended without a link, so its object has to go, or the next page would find a
    // viewer that no longer runs.
    QTRY_VERIFY(!client.findChild<QProcess *>());

    stub.setMode(QByteArray());
    client.showPage(QStringLiteral("found.html"));
    QVERIFY(opened.wait(5000));
    // The page asked of the viewer that ended is dropped: lost.html must not turn up when the
    // second viewer opens.
    QTRY_COMPARE(stub.pages(), QStringList{QStringLiteral("found.html")});
    QCOMPARE(stub.starts(), 2);
}

void tst_HelpViewerLink::aLineBreakEndsThePageName()
{
    StubViewer stub;
    HelpViewerClient client(StubViewer::folder());
    QSignalSpy opened(&client, &HelpViewerClient::HelpViewerOpened);
    client.showPage(QStringLiteral("first.html"));
    QVERIFY(opened.wait(5000));
    // Only page.html may reach the stub. If the rest went through as a line of its own, the stub
    // would take it as quit and end, and last.html would not arrive.
    client.showPage(QStringLiteral("page.html\nquit"));
    client.showPage(QStringLiteral("last.html"));
    QTRY_COMPARE(stub.pages(), (QStringList{"first.html", "page.html", "last.html"}));
    QVERIFY(client.isOpen());
}

void tst_HelpViewerLink::closingStopsTheViewer()
{
    StubViewer stub;
    HelpViewerClient client(StubViewer::folder());
    QSignalSpy opened(&client, &HelpViewerClient::HelpViewerOpened);
    QSignalSpy closed(&client, &HelpViewerClient::HelpViewerClosed);
    client.showPage(QStringLiteral("contents"));
    QVERIFY(opened.wait(5000));
    QProcess *viewer = client.findChild<QProcess *>();
    QVERIFY(viewer);
    // The process number is read now, because the process object is gone once the viewer is
    // closed.
    const qint64 pid = viewer->processId();
    QVERIFY(pid > 0);
    client.closeHelpViewer();
    // The client lets go of the process object at once, while the closed signal comes later and is
    // waited for.
    QVERIFY(!client.findChild<QProcess *>());
    QVERIFY(closed.wait(5000));
    QVERIFY(!client.isOpen());
    // The process is gone: no file under /proc for it any more.
    QVERIFY(!QDir(QStringLiteral("/proc/%1").arg(pid)).exists());
}

void tst_HelpViewerLink::theProgramsOwnViewerTakesPages()
{
    // Declared before the client, so both are still there when the client is destroyed.
    TestSupport::SettingsSandbox sandbox;
    TestSupport::ProgramServices services;
    Orvan::OrvanBase::AppEnv *env = Orvan::OrvanBase::AppEnv::instance();
    env->setUseDefaultProgramFolders(false);
    // cleanPath() works out the upward steps: /b/tests/app/../../app becomes /b/app. The folder is
    // set before the client is made.
    env->setMainProgramFolder(QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../../app")));
    HelpViewerClient client{QString()};
    QVERIFY(QFileInfo(client.programPath()).isExecutable());
    QSignalSpy opened(&client, &HelpViewerClient::HelpViewerOpened);
    QSignalSpy closed(&client, &HelpViewerClient::HelpViewerClosed);
    client.showPage(QStringLiteral("contents"));
    QVERIFY(opened.wait(10000));
    client.showPage(QStringLiteral("idea_map_importer.html"));
    // Closes straight after asking for a page, without waiting for it to be shown.
    client.closeHelpViewer();
    QVERIFY(closed.wait(5000));
}

TW_TEST_MAIN(tst_HelpViewerLink)
#include "tst_helpviewerlink.moc"
