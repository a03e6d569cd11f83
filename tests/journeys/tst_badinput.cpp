/*
 * Feeds an empty, a truncated and a random file to a running program through its open dialogs and
 * checks that a plan already open survives untouched. The rows share one program, started by the
 * first row that calls journey(). Later rows reuse the window id and the plan's bytes recorded
 * then, so each row has to end with that one window shown.
 */
#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/ProgramFolders.h"
#include "tests/journeys/Journey.h"
#include "tests/support/TestRegistry.h"

#include <QRandomGenerator>
#include <QTest>

using TestSupport::Journey;

// A person opens files that are not documents while a document is open: each gets one clear
// message, and the open document, its window and its file stay as they were.
class tst_BadInput : public QObject
{
    Q_OBJECT
private slots:
    void badFilesLeaveTheOpenDocumentAlone_data();
    void badFilesLeaveTheOpenDocumentAlone();
    void cleanupTestCase();

private:
    // One program for every row: a person meets the three files one after another.
    Journey *journey();

    std::unique_ptr<Journey> m_journey;
    QString m_plan;
    QByteArray m_planBytes;
    QString m_window;
};

Journey *tst_BadInput::journey()
{
    // A start that failed halfway leaves m_journey set and m_window empty, so later rows get null
    // at once instead of going through the start again.
    if (m_journey)
        return m_window.isEmpty() ? nullptr : m_journey.get();
    m_journey = std::make_unique<Journey>(QStringLiteral("badinput"));
    if (!m_journey->isReady())
        return nullptr;
    m_plan = m_journey->documentPath(QStringLiteral("plan.twvd"));
    {
        TestSupport::DocWindowFixture fixture;
        if (!TestSupport::writeNativePlan(m_plan))
            return nullptr;
    }
    // Taken before the program starts, so that a rewrite while the plan is being opened shows up
    // in the comparison at the end of a row.
    m_planBytes = TestSupport::programFileBytes(m_plan);
    if (!m_journey->start({m_plan}))
        return nullptr;
    m_window = m_journey->waitForWindow(QStringLiteral("plan\\.twvd - "), 60000);
    if (m_window.isEmpty()) {
        m_journey->shot(QStringLiteral("no-plan-window"));
        return nullptr;
    }
    m_journey->shot(QStringLiteral("plan-open"));
    return m_journey.get();
}

void tst_BadInput::badFilesLeaveTheOpenDocumentAlone_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QStringLiteral("empty.twvd") << QByteArray();
    {
        TestSupport::DocWindowFixture fixture;
        QTemporaryDir folder;
        const QString whole = folder.filePath(QStringLiteral("whole.twvd"));
        QVERIFY(TestSupport::writeNativePlan(whole));
        const QByteArray bytes = TestSupport::programFileBytes(whole);
        // The division rounds down: of 1001 bytes the first 500 are kept.
        QTest::newRow("cut in half") << QStringLiteral("half.twvd") << bytes.left(bytes.size() / 2);
    }
    QByteArray noise(4096, '\0');
    // The fixed seed gives the same 4096 bytes on each run, so a failure can be repeated.
    QRandomGenerator random(87);
    for (char &byte : noise)
        byte = char(random.bounded(256));
    QTest::newRow("random bytes") << QStringLiteral("noise.twvd") << noise;
}

void tst_BadInput::badFilesLeaveTheOpenDocumentAlone()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    Journey *j = journey();
    QVERIFY2(j, "the program did not start with its document");
    TestSupport::XServer &x = j->x();
    const QString bad = j->documentPath(name);
    QVERIFY(TestSupport::writeFile(bad, bytes));
    // Read before the bad file is opened: a change mark or another file's name in the title would
    // fail the comparison below.
    const QString title = x.windowName(m_window);

    QVERIFY2(j->openThroughDialogs(m_window, bad), "the open dialogs do not take the file's path");

    // One message, saying why; it goes with Escape like any dialog.
    const QString message = j->waitForWindow(QStringLiteral("^Cannot Open File"));
    j->shot(name + QStringLiteral("-message"));
    QVERIFY2(!message.isEmpty(), "no message says why the file does not open");
    const QStringList shown = x.windows(QStringLiteral("."));
    // The plan's window and the message; a second message or a window for the bad file would make
    // it three.
    QCOMPARE(shown.size(), 2);
    QVERIFY(j->focus(message));
    QVERIFY(x.keys({QStringLiteral("Escape")}));
    // Comparing ids, not just the number of windows, also shows that the plan's window was not
    // replaced by another one.
    QTRY_COMPARE_WITH_TIMEOUT(x.windows(QStringLiteral(".")), QStringList{m_window}, 10000);
    j->shot(name + QStringLiteral("-after"));

    QCOMPARE(j->state(), QProcess::Running);
    QCOMPARE(x.windowName(m_window), title);
    QCOMPARE(TestSupport::programFileBytes(m_plan), m_planBytes);
    QCOMPARE(TestSupport::programFileBytes(bad), bytes);
}

void tst_BadInput::cleanupTestCase()
{
    if (m_journey)
        QVERIFY(m_journey->kill());
}

TW_TEST_MAIN(tst_BadInput)
#include "tst_badinput.moc"
