#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/ProgramFolders.h"
#include "tests/journeys/Journey.h"
#include "tests/support/TestRegistry.h"

#include <QFileInfo>
#include <QTest>

using TestSupport::Journey;

// A person edits a document, the program is killed before they save, and the next start
// offers the autosave copy; accepting it brings the edit back.
class tst_Recovery : public QObject
{
    Q_OBJECT
private slots:
    void killedProgramOffersItsAutosaveCopy();
};

void tst_Recovery::killedProgramOffersItsAutosaveCopy()
{
    Journey j(QStringLiteral("recovery"));
    QVERIFY(j.isReady());
    TestSupport::XServer &x = j.x();
    const QString plan = j.documentPath(QStringLiteral("plan.twvd"));
    {
        TestSupport::DocWindowFixture fixture;
        QVERIFY(TestSupport::writeNativePlan(plan));
    }
    const QByteArray saved = TestSupport::programFileBytes(plan);
    // A short interval, as a person may set it in the options, keeps the wait short.
    QVERIFY(j.writeSettings({QStringLiteral("autosaveintervalsecs\\Type=Int"),
                             QStringLiteral("autosaveintervalsecs\\Value=2")}));

    QVERIFY(j.start({plan}));
    const QString window = j.waitForWindow(QStringLiteral("plan\\.twvd - "), 60000);
    QVERIFY(!window.isEmpty());
    j.shot(QStringLiteral("opened"));

    // The central idea is the orange one: a click on its title opens the title editor (the
    // middle of its colour lies off the title where its links leave it).
    // A click while the opened map still moves into place is not a click on the idea.
    QVERIFY2(j.waitForStill(window, QRect(QPoint(0, 0), j.x().windowGeometry(window).size())),
             "the opened map keeps moving");
    const QPoint central = j.findTitleOn(window, QColor(0xfd, 0x8a, 0x5e));
    QVERIFY2(!central.isNull(), "the central idea's title does not show");
    QVERIFY(j.focus(window));
    // Keys typed before the editor shows would go to the map.
    QVERIFY(j.clickAndWaitForChange(window, central, QRect(central - QPoint(40, 40), QSize(80, 80))));
    QVERIFY2(j.waitForTitleEditor(window), "a click on the central idea opens no title editor");
    QVERIFY(x.keys({QStringLiteral("ctrl+a")}));
    QVERIFY(x.type(QStringLiteral("Plan after the crash")));
    QVERIFY(x.keys({QStringLiteral("Return")}));
    QVERIFY(!j.waitForWindow(QStringLiteral("plan\\.twvd\\* - ")).isEmpty());
    j.shot(QStringLiteral("edited"));

    const QString copy = plan + QLatin1Char('~');
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::programFileBytes(copy).contains("Plan after the crash"), 30000);
    QVERIFY(j.kill());
    QCOMPARE(TestSupport::programFileBytes(plan), saved);

    QVERIFY(j.start({plan}));
    const QString offer = j.waitForWindow(QStringLiteral("^Autosave File found"), 60000);
    QVERIFY2(!offer.isEmpty(), "the next start offers no autosave copy");
    j.shot(QStringLiteral("offer"));
    QVERIFY(j.focus(offer));
    QVERIFY(x.keys({QStringLiteral("alt+y")}));
    const QString restored = j.waitForWindow(QStringLiteral("plan\\.twvd\\* - "), 60000);
    QVERIFY2(!restored.isEmpty(), "the restored document is not open with its unsaved mark");
    j.shot(QStringLiteral("restored"));

    // Saved, the edit is in the document's own file, and quitting leaves no copy behind.
    QVERIFY(j.focus(restored));
    QVERIFY(x.keys({QStringLiteral("ctrl+s")}));
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::programFileBytes(plan).contains("Plan after the crash"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!x.windowName(restored).contains(QLatin1String("plan.twvd*")), 10000);
    j.shot(QStringLiteral("saved"));
    QVERIFY(x.keys({QStringLiteral("ctrl+q")}));
    // The empty document start-up made may still be open, changed by its first idea made
    // while the offer was up: it is nothing of the user's, so a person discards it.
    const QString question = j.waitForWindow(QStringLiteral("^Save Document\\?"));
    if (!question.isEmpty()) {
        j.shot(QStringLiteral("quit-question"));
        QVERIFY(j.focus(question));
        // Save has the focus; Discard is the next button.
        QVERIFY(x.keys({QStringLiteral("Tab"), QStringLiteral("space")}));
    }
    QVERIFY2(j.waitForExit(), j.errorOutput().right(2000).constData());
    QCOMPARE(TestSupport::programFileBytes(plan).count("Plan after the crash"), 1);
    QVERIFY(!QFileInfo::exists(copy));
}

TW_TEST_MAIN(tst_Recovery)
#include "tst_recovery.moc"
