#include "tests/app/ProgramFolders.h"
#include "tests/journeys/Journey.h"
#include "tests/support/TestRegistry.h"

#include <QFileInfo>
#include <QColor>
#include <QElapsedTimer>
#include <QTest>

using TestSupport::Journey;

// A person's first map: a new document, a central idea with children and grandchildren typed
// with the keyboard alone, saved under a name of their own, and the same map back on the next
// start.
class tst_NewMap : public QObject
{
    Q_OBJECT
private slots:
    void typedMapComesBackAfterARestart_data();
    void typedMapComesBackAfterARestart();
};

void tst_NewMap::typedMapComesBackAfterARestart_data()
{
    QTest::addColumn<bool>("ribbon");
    // With the ribbon switched off the window has the classic menu bar: the same journey
    // goes through it and the shortcuts.
    QTest::newRow("ribbon") << true;
    QTest::newRow("classic menus") << false;
}

void tst_NewMap::typedMapComesBackAfterARestart()
{
    QFETCH(bool, ribbon);
    Journey j(ribbon ? QStringLiteral("newmap") : QStringLiteral("classicmenus"));
    QVERIFY(j.isReady());
    if (!ribbon)
        QVERIFY(j.writeSettings({QStringLiteral("showribbon\\Type=Bool"), QStringLiteral("showribbon\\Value=false")}));
    TestSupport::XServer &x = j.x();

    QVERIFY(j.start());
    const QString question = j.waitForWindow(QStringLiteral("^Want to know how"), 60000);
    QVERIFY2(!question.isEmpty(), "no first-start question");
    j.shot(QStringLiteral("question"));
    QVERIFY(j.focus(question));
    QVERIFY(x.keys({QStringLiteral("Escape")}));
    QVERIFY(j.waitForNoWindow(QStringLiteral("^Want to know how")));
    const QString open = j.waitForWindow(QStringLiteral("^Open .* Document"));
    QVERIFY2(!open.isEmpty(), "no open dialog after the question");
    j.shot(QStringLiteral("open-dialog"));
    QVERIFY(j.focus(open));
    QVERIFY(x.keys({QStringLiteral("Escape")}));
    QVERIFY(j.waitForNoWindow(QStringLiteral("^Open .* Document")));
    const QString window = j.waitForWindow(QStringLiteral("^Document1"));
    QVERIFY(!window.isEmpty());
    j.shot(QStringLiteral("started"));
    // The window's name shows the program's name once, clean or changed.
    QCOMPARE(x.windowName(window).count(QStringLiteral("Think Weave")), 1);

    // The empty map's first idea takes the typed title; each Return starts the next idea, and
    // an empty one ends the run.
    const QStringList titles{QStringLiteral("Garden plan"), QStringLiteral("Beds"), QStringLiteral("Paths"),
                             QStringLiteral("Pond"),        QStringLiteral("Shed"), QStringLiteral("Hedge")};
    QVERIFY(j.focus(window));
    // An empty map makes its first idea a moment after it shows and opens its title for
    // typing; a person waits to see it before typing.
    QElapsedTimer waited;
    waited.start();
    while (j.findColour(window, QColor(0xfd, 0x8a, 0x5e)).isNull() && waited.elapsed() < 20000)
        QTest::qWait(100);
    j.shot(QStringLiteral("first-idea"));
    for (const QString &title : titles) {
        QVERIFY(x.type(title));
        QVERIFY(x.keys({QStringLiteral("Return")}));
    }
    QVERIFY(x.keys({QStringLiteral("Return")}));
    QVERIFY(!j.waitForWindow(QStringLiteral("^Document1\\* - ")).isEmpty());
    QCOMPARE(x.windowName(window).count(QStringLiteral("Think Weave")), 1);
    j.shot(QStringLiteral("typed"));
    // Each new idea is one step back: three undos take the last three away, two redos bring
    // two of them back. The keys are handled in order, so the save below sees their result.
    QVERIFY(x.keys({QStringLiteral("ctrl+z"), QStringLiteral("ctrl+z"), QStringLiteral("ctrl+z")}));
    j.shot(QStringLiteral("undone"));
    QVERIFY(x.keys({QStringLiteral("ctrl+y"), QStringLiteral("ctrl+y")}));
    j.shot(QStringLiteral("redone"));
    const QStringList kept = titles.mid(0, 5);
    const QString undone = titles.last();

    // A new document asks for its name when it is first saved.
    const QString plan = j.documentPath(QStringLiteral("plan.twvd"));
    if (ribbon) {
        QVERIFY(x.keys({QStringLiteral("ctrl+s")}));
    } else {
        // The classic window saves from its File menu, reached from the keyboard.
        QVERIFY(x.keys({QStringLiteral("alt+f")}));
        j.shot(QStringLiteral("file-menu"));
        QVERIFY(x.keys({QStringLiteral("s")}));
    }
    const QString saveAs = j.waitForWindow(QStringLiteral("^Save File As"));
    QVERIFY2(!saveAs.isEmpty(), "saving a new document asks for no name");
    QVERIFY(j.focus(saveAs));
    QVERIFY(x.keys({QStringLiteral("ctrl+a")}));
    QVERIFY(x.type(plan));
    QVERIFY(x.keys({QStringLiteral("Return")}));
    QVERIFY(j.waitForNoWindow(QStringLiteral("^Save File As")));
    QVERIFY(!j.waitForWindow(QStringLiteral("plan\\.twvd - ")).isEmpty());
    j.shot(QStringLiteral("saved"));
    const QByteArray saved = TestSupport::programFileBytes(plan);
    for (const QString &title : kept)
        QVERIFY2(saved.contains(title.toUtf8()), qPrintable(title));
    QVERIFY2(!saved.contains(undone.toUtf8()), "an undone idea was saved");

    QVERIFY(j.focus(window));
    QVERIFY(x.keys({QStringLiteral("ctrl+q")}));
    QVERIFY2(j.waitForExit(), j.errorOutput().right(2000).constData());
    QCOMPARE(TestSupport::programFileBytes(plan), saved);

    // The next start with the file shows the same map, unchanged.
    QVERIFY(j.start({plan}));
    const QString reopened = j.waitForWindow(QStringLiteral("plan\\.twvd - "), 60000);
    QVERIFY2(!reopened.isEmpty(), "the saved map does not open again");
    j.shot(QStringLiteral("reopened"));
    QVERIFY(!x.windowName(reopened).contains(QLatin1String("plan.twvd*")));
    QVERIFY(j.focus(reopened));
    QVERIFY(x.keys({QStringLiteral("ctrl+q")}));
    QVERIFY2(j.waitForExit(), j.errorOutput().right(2000).constData());
    QCOMPARE(TestSupport::programFileBytes(plan), saved);
}

TW_TEST_MAIN(tst_NewMap)
#include "tst_newmap.moc"
