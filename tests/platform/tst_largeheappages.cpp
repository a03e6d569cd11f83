/*
 * Starts largeheap_probe as a child process with a chosen GLIBC_TUNABLES and compares what it
 * prints with the expected setting. The C library reads this variable only when a program starts,
 * which is why the probe has to start itself anew. A data row holds the variable before and after.
 */
#include "tests/support/TestRegistry.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

// The probe asks for large heap pages and prints its process id, the C library's settings
// and its arguments, one per line.
class tst_LargeHeapPages : public QObject
{
    Q_OBJECT
private slots:
    void programStartsOnceMoreWithTheSetting_data();
    void programStartsOnceMoreWithTheSetting();
};

void tst_LargeHeapPages::programStartsOnceMoreWithTheSetting_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("none") << QString() << QStringLiteral("glibc.malloc.hugetlb=1");
    QTest::newRow("other settings kept")
        << QStringLiteral("glibc.malloc.arena_max=2") << QStringLiteral("glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1");
    // An entry for the same setting that is already there wins, and no second one is added.
    QTest::newRow("user's choice kept") << QStringLiteral("glibc.malloc.hugetlb=0")
                                        << QStringLiteral("glibc.malloc.hugetlb=0");
}

void tst_LargeHeapPages::programStartsOnceMoreWithTheSetting()
{
    QFETCH(QString, before);
    QFETCH(QString, after);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without this a value from the surrounding environment would reach the first row.
    environment.remove(QStringLiteral("GLIBC_TUNABLES"));
    if (!before.isEmpty())
        environment.insert(QStringLiteral("GLIBC_TUNABLES"), before);
    QProcess probe;
    probe.setProcessEnvironment(environment);
    // The blank in the first argument shows that arguments are passed on whole.
    const QStringList arguments{QStringLiteral("a file.twvd"), QStringLiteral("--second")};
    probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/largeheap_probe"), arguments);
    QVERIFY(probe.waitForStarted());
    // Taken while the process runs, as processId() gives 0 once it has finished.
    const qint64 started = probe.processId();
    QVERIFY(probe.waitForFinished());
    QCOMPARE(probe.exitCode(), 0);

    const QStringList lines = QString::fromLocal8Bit(probe.readAllStandardOutput()).split(QLatin1Char('\n'));
    // Process id, setting and two arguments make four lines; the split adds an empty piece after
    // the last newline.
    QCOMPARE(lines.size(), 5);
    // The same process goes on, with its arguments, after starting once more.
    QCOMPARE(lines.at(0).toLongLong(), started);
    QCOMPARE(lines.at(1), after);
    QCOMPARE(lines.mid(2, 2), arguments);
}

TW_TEST_GUILESS_MAIN(tst_LargeHeapPages)
#include "tst_largeheappages.moc"
