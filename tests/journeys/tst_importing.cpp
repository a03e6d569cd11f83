/*
 * Drives the running program through its windows to check that foreign files become native
 * documents. One program, started with a native plan document by the first row that needs it,
 * serves every data row. Each row writes its foreign file, opens it from the plan's window, saves
 * the result, closes it and opens it again. New windows are told from old ones by comparing with a
 * list taken just before each opening, so the plan's window has to stay open throughout.
 */
#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/ProgramFolders.h"
#include "tests/journeys/Journey.h"
#include "tests/support/TestRegistry.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using TestSupport::Journey;

// A person brings in work from elsewhere: an indented outline, a spreadsheet outline and a
// list of references, each opened through the open dialogs, saved as a document of the
// program's own and opened again.
class tst_Importing : public QObject
{
    Q_OBJECT
private slots:
    void foreignFileBecomesADocument_data();
    void foreignFileBecomesADocument();
    void cleanupTestCase();

private:
    Journey *journey();

    // Set on the first call of journey() even when the start then fails, so the attempt is made
    // only once.
    std::unique_ptr<Journey> m_journey;
    // Empty until the plan's window has been seen; journey() reads an empty value as a failed
    // start.
    QString m_window;
};

Journey *tst_Importing::journey()
{
    // After a failed start, later rows get null at once instead of waiting up to 60 seconds again.
    if (m_journey)
        return m_window.isEmpty() ? nullptr : m_journey.get();
    m_journey = std::make_unique<Journey>(QStringLiteral("importing"));
    if (!m_journey->isReady())
        return nullptr;
    const QString plan = m_journey->documentPath(QStringLiteral("plan.twvd"));
    {
        // The fixture lives only in this block, so it is gone before the program starts on the
        // file written here.
        TestSupport::DocWindowFixture fixture;
        if (!TestSupport::writeNativePlan(plan))
            return nullptr;
    }
    if (m_journey->start({plan}))
        m_window = m_journey->waitForWindow(QStringLiteral("plan\\.twvd - "), 60000);
    return m_window.isEmpty() ? nullptr : m_journey.get();
}

void tst_Importing::foreignFileBecomesADocument_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("askedAsOutline");
    QTest::addColumn<QStringList>("titles");

    // Tabs give the depth: Tomatoes lies under Beds, which lies under Garden. This is the one row
    // where a question about the file type must be answered.
    QTest::newRow("indented outline") << QStringLiteral("garden.txt")
                                      << QByteArray("Garden\n\tBeds\n\t\tTomatoes\n\tPaths\n") << true
                                      << QStringList{QStringLiteral("Garden"), QStringLiteral("Tomatoes"), QStringLiteral("Paths")};
    QTest::newRow("spreadsheet outline") << QStringLiteral("kitchen.csv")
                                         << QByteArray("id,title\n1,Kitchen\n1.1,Sink\n1.2,Oven\n") << false
                                         << QStringList{QStringLiteral("Kitchen"), QStringLiteral("Sink"), QStringLiteral("Oven")};
    QTest::newRow("references") << QStringLiteral("sources.ris")
                                << QByteArray("TY  - BOOK\nTI  - Growing Food\nAU  - Writer, Anne\nPY  - 2001\nER  - \n"
                                              "TY  - JOUR\nTI  - Soil and Water\nAU  - Reader, Ben\nER  - \n")
                                << false << QStringList{QStringLiteral("Growing Food"), QStringLiteral("Soil and Water")};
}

void tst_Importing::foreignFileBecomesADocument()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, askedAsOutline);
    QFETCH(QStringList, titles);
    Journey *j = journey();
    QVERIFY2(j, "the program did not start with its document");
    TestSupport::XServer &x = j->x();
    const QString foreign = j->documentPath(name);
    QVERIFY(TestSupport::writeFile(foreign, content));
    // Keeps the suffix in the names of the shots: "garden.txt" gives "garden-txt-imported" and
    // "garden-txt-reopened".
    const QString base = QFileInfo(name).completeBaseName() + QLatin1Char('-') + QFileInfo(name).suffix();

    // Taken before the opening because the pattern " - " awaited below also fits the plan's own
    // title.
    const QStringList before = x.windows(QStringLiteral("."));
    QVERIFY2(before.contains(m_window), "the plan's window is not among those shown");
    QVERIFY(j->openThroughDialogs(m_window, foreign));
    if (askedAsOutline) {
        const QString question = j->waitForWindow(QStringLiteral("^Filetype unknown"));
        QVERIFY2(!question.isEmpty(), "an unknown text file is not offered as an outline");
        QVERIFY(j->focus(question));
        QVERIFY(x.keys({QStringLiteral("alt+y")}));
    }
    const QString imported = j->waitForNewWindow(before, QStringLiteral(" - "));
    QVERIFY2(!imported.isEmpty(), "the file opens in no window");
    j->shot(base + QStringLiteral("-imported"));

    // The imported document carries the name of a document of the program's own beside the
    // file it came from; saving writes it there, with the ideas in it.
    const QString saved = j->documentPath(QFileInfo(name).completeBaseName() + QStringLiteral(".twvd"));
    // For "garden.txt" the title has to contain "garden.twvd" before anything has been saved.
    QVERIFY2(x.windowName(imported).contains(QFileInfo(saved).fileName()), qPrintable(x.windowName(imported)));
    QVERIFY(j->focus(imported));
    QVERIFY(x.keys({QStringLiteral("ctrl+s")}));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(saved), 30000);
    const QByteArray bytes = TestSupport::programFileBytes(saved);
    // A search of the raw bytes: it shows that each title was written, not where it stands in the
    // map.
    for (const QString &title : titles)
        QVERIFY2(bytes.contains(title.toUtf8()), qPrintable(title));

    // Closed and opened again, it shows the same map.
    QVERIFY(j->focus(imported));
    QVERIFY(x.keys({QStringLiteral("ctrl+w")}));
    // The name is escaped because the wait takes a regular expression. The old window must be gone
    // before the next list is taken, or it would count as already open.
    QVERIFY(j->waitForNoWindow(QRegularExpression::escape(QFileInfo(saved).fileName())));
    const QStringList open = x.windows(QStringLiteral("."));
    QVERIFY2(open.contains(m_window), "the plan's window is not among those shown");
    QVERIFY(j->openThroughDialogs(m_window, saved));
    const QString reopened = j->waitForNewWindow(open, QRegularExpression::escape(QFileInfo(saved).fileName()));
    QVERIFY2(!reopened.isEmpty(), "the saved document does not open again");
    j->shot(base + QStringLiteral("-reopened"));
    QVERIFY(j->focus(reopened));
    QVERIFY(x.keys({QStringLiteral("ctrl+w")}));
    // Leaves the shared program without this row's window before the next row begins.
    QVERIFY(j->waitForNoWindow(QRegularExpression::escape(QFileInfo(saved).fileName())));
    // Importing, saving and reopening must leave the source file unchanged, byte for byte.
    QCOMPARE(TestSupport::programFileBytes(foreign), content);
}

void tst_Importing::cleanupTestCase()
{
    // Runs once after the last row, failed rows included; the pointer is null if no row ever asked
    // for the program.
    if (m_journey)
        QVERIFY(m_journey->kill());
}

TW_TEST_MAIN(tst_Importing)
#include "tst_importing.moc"
