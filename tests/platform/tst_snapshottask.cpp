/*
 * Checks a task that runs a function in a copy of the process and hands its verdict and text back
 * through the finished signal. Each test builds its own SnapshotTask, starts a lambda and waits
 * for the end either through the event loop, with QSignalSpy::wait(), or by blocking in
 * waitForFinished(). The lambdas run on the copy's side, so what they write reaches the test only
 * by way of that signal. Covered are the state the copy sees, the ways it can end, the refusal of
 * a second start and the sockets it must not keep.
 */
#include "platform/desktop/SnapshotTask.h"

#include "tests/support/TestRegistry.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>

#include <sys/socket.h>
#include <unistd.h>

using Orvan::Desktop::SnapshotTask;

// Work done in a copy of the process made at the moment it starts: it sees what stood then,
// whatever this process changes meanwhile, and its answer comes back however it ends.
class tst_SnapshotTask : public QObject
{
    Q_OBJECT
private slots:
    void workSeesTheMomentItStarted();
    void endingsAreReported_data();
    void endingsAreReported();
    void oneWorkAtATime();
    void copyLetsGoOfListeningSockets();
};

void tst_SnapshotTask::workSeesTheMomentItStarted()
{
    QString state = QStringLiteral("as it was");
    // The pipe is made before start() so that the copy holds both ends too; the byte sent through
    // it later tells the copy that the state has been changed.
    int pipeFds[2];
    QVERIFY(::pipe(pipeFds) == 0);
    SnapshotTask task;
    QSignalSpy finished(&task, &SnapshotTask::finished);
    // The work waits until this process has changed the state, then reads it.
    QVERIFY(task.start([&state, &pipeFds](QString *text) {
        char go = 0;
        if (::read(pipeFds[0], &go, 1) != 1)
            return false;
        *text = state;
        return true;
    }));
    QVERIFY(task.isRunning());
    state = QStringLiteral("changed since");
    QCOMPARE(::write(pipeFds[1], "g", 1), ssize_t(1));
    QVERIFY(finished.wait(10000));
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    QCOMPARE(finished.first().at(0).toBool(), true);
    QCOMPARE(finished.first().at(1).toString(), QStringLiteral("as it was"));
    QVERIFY(!task.isRunning());
}

void tst_SnapshotTask::endingsAreReported_data()
{
    QTest::addColumn<int>("ending");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");
    QTest::newRow("failed") << 0 << false << QStringLiteral("No space left on device");
    QTest::newRow("thrown") << 1 << false << QStringLiteral("unexpected error");
    QTest::newRow("crashed") << 2 << false << QStringLiteral("the copy was stopped by signal 6");
    QTest::newRow("killed") << 3 << false << QStringLiteral("the copy was stopped by signal 9");
    // Stuck (a lock the copy took over from a thread of its parent): ended at its time limit.
    QTest::newRow("over its time limit") << 4 << false << QStringLiteral("the copy was stopped by signal 9");
}

void tst_SnapshotTask::endingsAreReported()
{
    QFETCH(int, ending);
    QFETCH(bool, ok);
    QFETCH(QString, text);
    SnapshotTask task;
    QSignalSpy finished(&task, &SnapshotTask::finished);
    QVERIFY(task.start([ending](QString *answer) {
        switch (ending) {
        case 0:
            *answer = QStringLiteral("No space left on device");
            return false;
        case 1:
            // An int carries no message of its own, so only the general text can come back.
            throw 42;
        case 2:
            std::abort();
        // Endings 3 and 4 both sleep here until a signal comes; they differ only in what stops the
        // copy, kill() or the time limit.
        default:
            ::pause();
            return true;
        }
    }));
    if (ending == 3) {
        task.kill();
    } else if (ending == 4) {
        // The limit is set while the copy already runs and has to take hold all the same.
        task.setTimeLimit(50);
        QVERIFY(finished.wait(10000));
    } else {
        QVERIFY(task.waitForFinished(10000));
    }
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().at(0).toBool(), ok);
    QCOMPARE(finished.first().at(1).toString(), text);
    QVERIFY(!task.isRunning());
}

void tst_SnapshotTask::oneWorkAtATime()
{
    SnapshotTask task;
    // The first work sleeps 200 ms, long enough for the second start() to find it running and be
    // refused.
    QVERIFY(task.start([](QString *) {
        ::usleep(200000);
        return true;
    }));
    QVERIFY(!task.start([](QString *) { return true; }));
    QVERIFY(task.waitForFinished(10000));
    QVERIFY(task.start([](QString *) { return true; }));
    QVERIFY(task.waitForFinished(10000));
}

void tst_SnapshotTask::copyLetsGoOfListeningSockets()
{
    // As the single-instance server listens for a second start's files.
    QLocalServer server;
    QVERIFY(server.listen(QStringLiteral("tw-snapshot-%1").arg(QCoreApplication::applicationPid())));
    // The copy would know the socket by the same descriptor number.
    const int listening = int(server.socketDescriptor());
    SnapshotTask task;
    QSignalSpy finished(&task, &SnapshotTask::finished);
    QVERIFY(task.start([listening](QString *text) {
        int accepts = 0;
        socklen_t size = sizeof accepts;
        // A closed descriptor makes getsockopt() fail, which counts as let go, just as a socket
        // that does not listen does.
        const bool stillListening =
            ::getsockopt(listening, SOL_SOCKET, SO_ACCEPTCONN, &accepts, &size) == 0 && accepts;
        *text = stillListening ? QStringLiteral("listening") : QStringLiteral("let go");
        return true;
    }));
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().at(1).toString(), QStringLiteral("let go"));
    // This process still listens.
    QLocalSocket client;
    client.connectToServer(server.serverName());
    QVERIFY(client.waitForConnected(5000));
    QVERIFY(server.waitForNewConnection(5000));
}

TW_TEST_GUILESS_MAIN(tst_SnapshotTask)
#include "tst_snapshottask.moc"
