#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/journeys/Journey.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using TestSupport::Journey;

// A person opens a file from the desktop: the program starts with the file and shows it,
// with no empty document shown first.
class tst_StartingWithAFile : public QObject
{
    Q_OBJECT
private slots:
    void onlyTheFileShows_data();
    void onlyTheFileShows();
};

void tst_StartingWithAFile::onlyTheFileShows_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("shownAs");
    QTest::newRow("own document") << QString() << "plan\\.twvd - ";
    // An imported document is new, and its name carries the changed mark.
    // References from other programs, each read into a map of its own.
    QTest::newRow("EndNote references") << "library.enw" << "library\\.twvd\\* - ";
    QTest::newRow("Word sources") << "Sources.xml" << "Sources\\.twvd\\* - ";
}

void tst_StartingWithAFile::onlyTheFileShows()
{
    QFETCH(QString, fixture);
    QFETCH(QString, shownAs);
    Journey journey(QStringLiteral("startingwithafile-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    QVERIFY(journey.isReady());
    QString file;
    if (fixture.isEmpty()) {
        file = journey.documentPath(QStringLiteral("plan.twvd"));
        TestSupport::DocWindowFixture writer;
        QVERIFY(TestSupport::writeNativePlan(file));
    } else {
        file = journey.documentPath(fixture);
        QVERIFY(QFile::copy(QDir(qEnvironmentVariable("TW_APP_FIXTURES")).filePath(fixture), file));
    }
    QVERIFY(journey.start({file}));

    // Every window the program shows until the file's is there, by name; the X server is
    // asked as often as it answers.
    TestSupport::XServer &x = journey.x();
    const QRegularExpression fileWindow(shownAs);
    QSet<QString> shown;
    QElapsedTimer clock;
    clock.start();
    bool fileShown = false;
    while (!fileShown && !clock.hasExpired(90000) && journey.state() != QProcess::NotRunning) {
        for (const QString &window : x.windows(QStringLiteral("."))) {
            const QString name = x.windowName(window);
            shown.insert(name);
            fileShown = fileShown || fileWindow.match(name).hasMatch();
        }
        QTest::qWait(10);
    }
    journey.shot(QStringLiteral("started"));
    QVERIFY2(fileShown, qPrintable(QStringList(shown.values()).join(QStringLiteral(" | "))));
    const QStringList empty = QStringList(shown.values()).filter(QRegularExpression(QStringLiteral("^Document\\d+")));
    QVERIFY2(empty.isEmpty(), qPrintable(empty.join(QStringLiteral(" | "))));
    QVERIFY(journey.kill());
}

TW_TEST_MAIN(tst_StartingWithAFile)
#include "tst_startingwithafile.moc"
