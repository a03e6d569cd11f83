/*
 * Checks how the argument list is split into document paths and switches, and how a second start
 * passes its paths to the running instance as one line of text. The table-driven slots run once
 * per row of their _data partner, and QFETCH and QTEST read the columns by name. The tests go from
 * parsing to the message and then round trip, where handOverPaths() must undo what
 * handOverMessage() did to the names.
 */
#include "app/startup/CommandLine.h"
#include "framework/app/SingleApplication.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using Orvan::OrvanApp::CommandLine;
using Orvan::OrvanApp::handOverMessage;
using Orvan::OrvanApp::handOverPaths;

class tst_CommandLine : public QObject
{
    Q_OBJECT
private slots:
    void pathsAndSwitches_data();
    void pathsAndSwitches();
    void switchesAreLowerCase();
    void messageOfASecondStart_data();
    void messageOfASecondStart();
    void receiverGetsThePathsBack_data();
    void receiverGetsThePathsBack();
    void otherMessagesCarryNoPaths();
};

void tst_CommandLine::pathsAndSwitches_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<bool>("handOver");

    // The first argument is the program itself: it must not come out as a path, although it starts
    // with a slash like a switch or an absolute path.
    const QString program = QStringLiteral("/usr/bin/thinkweave");
    QTest::newRow("nothing") << QStringList{program} << QStringList{} << true;
    QTest::newRow("two documents") << QStringList{program, "a.twvd", "B.TWVD"} << QStringList{"a.twvd", "B.TWVD"}
                                   << true;
    // A leading slash alone makes no switch, or absolute paths could not be opened.
    QTest::newRow("absolute path") << QStringList{program, "/home/u/Map.twvd"} << QStringList{"/home/u/Map.twvd"}
                                   << true;
    QTest::newRow("no hand-over, any case") << QStringList{program, "/NoSingleApp", "a"} << QStringList{"a"} << false;
    QTest::newRow("look-alikes are paths") << QStringList{program, "/nosingleapp2", "nosingleapp", "-nosingleapp"}
                                           << QStringList{"/nosingleapp2", "nosingleapp", "-nosingleapp"} << true;
    // The session id is a document path too; it is opened only when no session is restored.
    QTest::newRow("restart") << QStringList{program, "/RESTART", "{Session-1}"} << QStringList{"{Session-1}"} << true;
}

void tst_CommandLine::pathsAndSwitches()
{
    QFETCH(QStringList, arguments);
    const CommandLine line = CommandLine::parse(arguments);
    QTEST(line.documentPaths(), "paths");
    QTEST(line.handOverWanted(), "handOver");
}

void tst_CommandLine::switchesAreLowerCase()
{
    // switches() keeps all arguments, the program and the paths too, in lower case. It serves for
    // matching only; a path must come from documentPaths(), which keeps its case, as B.TWVD shows
    // above.
    const CommandLine line = CommandLine::parse(
        {QStringLiteral("/Apps/ThinkWeave"), QStringLiteral("/Restart"), QStringLiteral("AbC"), QStringLiteral("x")});
    QCOMPARE(line.switches(), (QStringList{QStringLiteral("/apps/thinkweave"), QStringLiteral("/restart"),
                                           QStringLiteral("abc"), QStringLiteral("x")}));
    QVERIFY(line.hasSwitch(QStringLiteral("/restart")));
    QVERIFY(!line.hasSwitch(QStringLiteral("/nosingleapp")));
    QVERIFY(CommandLine::parse({}).documentPaths().isEmpty());
}

void tst_CommandLine::messageOfASecondStart_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("message");

    QTest::newRow("no paths") << QStringList{} << "show";
    // The question mark joins the paths after "open ", and relative ones are resolved against the
    // folder passed in, here /work.
    QTest::newRow("relative paths made absolute") << QStringList{"a", "sub/b.twvd"} << "open /work/a?/work/sub/b.twvd";
    QTest::newRow("absolute path kept") << QStringList{"/maps/x.twvd"} << "open /maps/x.twvd";
    // Since the question mark separates paths, one inside a name goes out as %3F; left as it is,
    // it would cut the name in two at the receiver.
    QTest::newRow("question mark in a name") << QStringList{"why?.twvd", "b"} << "open /work/why%3F.twvd?/work/b";
    // The percent sign starts an escape, so it is escaped itself. Otherwise a file really named
    // a%3Fb would come back as a?b.
    QTest::newRow("percent in a name") << QStringList{"100%.twvd"} << "open /work/100%25.twvd";
    QTest::newRow("URL stays a URL") << QStringList{"https://host.example/a.twvd?v=2"}
                                     << "open https://host.example/a.twvd%3Fv=2";
}

void tst_CommandLine::messageOfASecondStart()
{
    QFETCH(QStringList, paths);
    QTEST(handOverMessage(paths, QStringLiteral("/work")), "message");
}

void tst_CommandLine::receiverGetsThePathsBack_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::newRow("plain") << QStringList{"/a/b.twvd", "/c d/é.twvd"};
    QTest::newRow("question marks everywhere") << QStringList{"/?", "/a?b?", "/??"};
    // A name that looks encoded already must come back as it was.
    QTest::newRow("encoded-looking names") << QStringList{"/a%3Fb", "/%25", "/x%", "/%3f%"};
    QTest::newRow("URL") << QStringList{"http://host.example/x?y=%20"};
}

void tst_CommandLine::receiverGetsThePathsBack()
{
    QFETCH(QStringList, paths);
    // The rows hold absolute paths and URLs only, so the folder must leave no trace in the result.
    const QString message = handOverMessage(paths, QStringLiteral("/unused"));
    // The running instance takes the message only when it is well formed.
    QVERIFY(Orvan::UIUtil::SingleApplication::isWellFormedMessage(message));
    QCOMPARE(handOverPaths(message), paths);
}

void tst_CommandLine::otherMessagesCarryNoPaths()
{
    QVERIFY(handOverPaths(QStringLiteral("show")).isEmpty());
    // The word must end at the blank: "opened" only begins like the command and carries no paths.
    QVERIFY(handOverPaths(QStringLiteral("opened /x")).isEmpty());
    // Sequences the sender never makes are left alone.
    QCOMPARE(handOverPaths(QStringLiteral("open /a%41")), QStringList{QStringLiteral("/a%41")});
}

TW_TEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
