#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/ProgramFolders.h"
#include "tests/journeys/Journey.h"
#include "tests/support/TestRegistry.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTest>

using TestSupport::Journey;

// A person edits a document, the program is killed before they save, and the next start
// offers the autosave copy, whether it opens that document or starts from the menu with none;
// accepting it brings the edit back.
class tst_Recovery : public QObject
{
    Q_OBJECT
private slots:
    void killedProgramOffersItsAutosaveCopy();
    void startFromTheMenuOffersTheWork();
};

namespace {

// The person opens the plan, retitles its central idea and the program is killed once the edit
// was autosaved; false (with the reason logged) when a step did not come.
bool editUntilKilled(Journey &j, const QString &plan)
{
    TestSupport::XServer &x = j.x();
    // A short interval, as a person may set it in the options, keeps the wait short.
    if (!j.writeSettings({QStringLiteral("autosaveintervalsecs\\Type=Int"), QStringLiteral("autosaveintervalsecs\\Value=2")})
        || !j.start({plan}))
        return false;
    const QString window = j.waitForWindow(QStringLiteral("plan\\.twvd - "), 60000);
    if (window.isEmpty())
        return false;
    j.shot(QStringLiteral("opened"));

    // The central idea is the orange one: a click on its title opens the title editor (the
    // middle of its colour lies off the title where its links leave it).
    // A click while the opened map still moves into place is not a click on the idea.
    if (!j.waitForStill(window, QRect(QPoint(0, 0), j.x().windowGeometry(window).size()))) {
        qWarning("the opened map keeps moving");
        return false;
    }
    const QPoint central = j.findTitleOn(window, QColor(0xfd, 0x8a, 0x5e));
    if (central.isNull()) {
        qWarning("the central idea's title does not show");
        return false;
    }
    // Keys typed before the editor shows would go to the map.
    if (!j.focus(window) || !j.clickAndWaitForChange(window, central, QRect(central - QPoint(40, 40), QSize(80, 80)))
        || !j.waitForTitleEditor(window)) {
        qWarning("a click on the central idea opens no title editor");
        return false;
    }
    if (!x.keys({QStringLiteral("ctrl+a")}) || !x.type(QStringLiteral("Plan after the crash"))
        || !x.keys({QStringLiteral("Return")}) || j.waitForWindow(QStringLiteral("plan\\.twvd\\* - ")).isEmpty())
        return false;
    j.shot(QStringLiteral("edited"));

    const QString copy = plan + QLatin1Char('~');
    QDeadlineTimer deadline(30000);
    while (!TestSupport::programFileBytes(copy).contains("Plan after the crash")) {
        if (deadline.hasExpired()) {
            qWarning("the edit was not autosaved");
            return false;
        }
        QTest::qWait(100);
    }
    return j.kill();
}

// Saves the restored plan with Ctrl+S and quits; true once the program ended by itself.
bool saveAndQuit(Journey &j, const QString &restored)
{
    TestSupport::XServer &x = j.x();
    if (!j.focus(restored) || !x.keys({QStringLiteral("ctrl+s")}))
        return false;
    QDeadlineTimer deadline(30000);
    while (x.windowName(restored).contains(QLatin1String("plan.twvd*"))) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(100);
    }
    j.shot(QStringLiteral("saved"));
    if (!x.keys({QStringLiteral("ctrl+q")}))
        return false;
    // The empty document start-up made may still be open, changed by its first idea made
    // while the offer was up: it is nothing of the user's, so a person discards it.
    const QString question = j.waitForWindow(QStringLiteral("^Save Document\\?"));
    if (!question.isEmpty()) {
        j.shot(QStringLiteral("quit-question"));
        // Save has the focus; Discard is the next button.
        if (!j.focus(question) || !x.keys({QStringLiteral("Tab"), QStringLiteral("space")}))
            return false;
    }
    return j.waitForExit();
}

} // namespace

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
    QVERIFY(editUntilKilled(j, plan));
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
    QVERIFY2(saveAndQuit(j, restored), j.errorOutput().right(2000).constData());
    QCOMPARE(TestSupport::programFileBytes(plan).count("Plan after the crash"), 1);
    QVERIFY(!QFileInfo::exists(plan + QLatin1Char('~')));
}

void tst_Recovery::startFromTheMenuOffersTheWork()
{
    Journey j(QStringLiteral("recovery-from-menu"));
    QVERIFY(j.isReady());
    TestSupport::XServer &x = j.x();
    const QString plan = j.documentPath(QStringLiteral("plan.twvd"));
    {
        TestSupport::DocWindowFixture fixture;
        QVERIFY(TestSupport::writeNativePlan(plan));
    }
    QVERIFY(editUntilKilled(j, plan));

    // Started again as from the menu, no file named: the offer comes before anything else.
    QVERIFY(j.start());
    const QString offer = j.waitForWindow(QStringLiteral("^Autosave Files found"), 60000);
    QVERIFY2(!offer.isEmpty(), "a start without a file offers no autosave copy");
    j.shot(QStringLiteral("offer"));
    QVERIFY(!x.hasWindow(QStringLiteral("^Want to know how to use")));
    // Restore is the default: Return takes it.
    QVERIFY(j.focus(offer));
    QVERIFY(x.keys({QStringLiteral("Return")}));
    const QString restored = j.waitForWindow(QStringLiteral("plan\\.twvd\\* - "), 60000);
    QVERIFY2(!restored.isEmpty(), "the restored document is not open with its unsaved mark");
    j.shot(QStringLiteral("restored"));
    QVERIFY2(saveAndQuit(j, restored), j.errorOutput().right(2000).constData());
    QCOMPARE(TestSupport::programFileBytes(plan).count("Plan after the crash"), 1);
    QVERIFY(!QFileInfo::exists(plan + QLatin1Char('~')));
}

TW_TEST_MAIN(tst_Recovery)
#include "tst_recovery.moc"
