/*
 * Starts the probe program several times with the same id and judges it by its exit code and the
 * lines it prints: "primary" from a first start, "received:" with the text when a message arrives,
 * and "sent:1" or "sent:0" from a sender. A case brings up the first start and waits for its line
 * before it launches another, since otherwise either could become the first. One case talks to the
 * first start's socket directly. Processes are kept in a list that cleanup() ends after each case.
 */
#include "platform/singleapp/SingleInstanceApplication.h"
#include "tests/support/TestRegistry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QUuid>
#include <QtEndian>
#include <QTest>

#include <memory>

#include <signal.h>

// Runs the probe program as real processes: the first start with an id receives, later
// starts hand their message over.
class tst_SingleApp : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void secondStartHandsOverAndExitsZero_data();
    void secondStartHandsOverAndExitsZero();
    void refusedMessageStillExitsZero();
    void otherIdRunsBeside();
    void unansweredMessageTimesOut();
    void deadFirstInstanceIsReplaced();
    void oversizedMessageIsRefused();
    void serverIsPrivateToTheUser();

private:
    QProcess *startProbe(const QStringList &args);
    QProcess *startPrimary(const QStringList &extra = QStringList());
    // Returns an empty string when no full line arrives in time.
    static QString readLine(QProcess *process, int timeoutMs = 10000);

    QString m_id;
    // Owns the processes; the plain pointers given to the tests stay valid until cleanup().
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

QProcess *tst_SingleApp::startProbe(const QStringList &args)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the probe run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(env);
    // Error output goes to the test's own, so the lines read from the probe are just those of its
    // standard output.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QCoreApplication::applicationDirPath() + QStringLiteral("/singleapp_probe"), args);
    process->waitForStarted();
    m_processes.push_back(std::move(process));
    return m_processes.back().get();
}

// Waits for the "primary" line, so the id is taken before the caller starts another process. A
// wrong line gives only a warning, because QCOMPARE cannot leave a function that returns a value;
// the checks in the caller then have to fail.
QProcess *tst_SingleApp::startPrimary(const QStringList &extra)
{
    QProcess *primary = startProbe(QStringList{m_id} + extra);
    const QString line = readLine(primary);
    if (line != QLatin1String("primary"))
        qWarning() << "first start said" << line;
    return primary;
}

QString tst_SingleApp::readLine(QProcess *process, int timeoutMs)
{
    // One deadline covers all the waits, so output that comes in pieces cannot stretch the time.
    // Lines already buffered are returned without waiting, which also serves processes that have
    // ended.
    QDeadlineTimer deadline(timeoutMs);
    while (!process->canReadLine()) {
        if (deadline.hasExpired() || !process->waitForReadyRead(int(deadline.remainingTime())))
            return QString();
    }
    return QString::fromUtf8(process->readLine()).trimmed();
}

void tst_SingleApp::init()
{
    // A fresh id for each case keeps it apart from other cases, parallel runs and leftovers.
    m_id = QStringLiteral("tw-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void tst_SingleApp::cleanup()
{
    for (auto &process : m_processes) {
        if (process->state() != QProcess::NotRunning) {
            // SIGKILL also ends a process that is stopped, as one may be after the hanging case.
            process->kill();
            process->waitForFinished();
        }
    }
    m_processes.clear();
}

void tst_SingleApp::secondStartHandsOverAndExitsZero_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("open two paths") << QStringLiteral("open a?b");
    QTest::newRow("show") << QStringLiteral("show");
    // Must survive the command line, the socket and the probe's output unchanged.
    QTest::newRow("non-ASCII path") << QStringLiteral("open /tmp/Grüße/π map.twvd");
}

void tst_SingleApp::secondStartHandsOverAndExitsZero()
{
    QFETCH(QString, message);
    QProcess *first = startPrimary();
    QProcess *second = startProbe({m_id, message});
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(readLine(second), QStringLiteral("sent:1"));
    QCOMPARE(readLine(first), QStringLiteral("received:") + message);
    // Taking a message must not end the first start.
    QCOMPARE(first->state(), QProcess::Running);
}

void tst_SingleApp::refusedMessageStillExitsZero()
{
    QProcess *first = startPrimary({QStringLiteral("--strict")});
    QProcess *second = startProbe({m_id, QStringLiteral("bad message")});
    QVERIFY(second->waitForFinished(10000));
    // A refusal shows in the printed "sent:0" and not in the exit code.
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(readLine(second), QStringLiteral("sent:0"));

    QProcess *third = startProbe({m_id, QStringLiteral("ok then")});
    QVERIFY(third->waitForFinished(10000));
    QCOMPARE(readLine(third), QStringLiteral("sent:1"));
    // Only the accepted message reached the first start.
    QCOMPARE(readLine(first), QStringLiteral("received:ok then"));
}

void tst_SingleApp::otherIdRunsBeside()
{
    startPrimary();
    QProcess *other = startProbe({m_id + QStringLiteral("-other")});
    QCOMPARE(readLine(other), QStringLiteral("primary"));
}

void tst_SingleApp::unansweredMessageTimesOut()
{
    QProcess *first = startPrimary();
    // A first start that hangs takes the connection but never answers.
    QCOMPARE(::kill(pid_t(first->processId()), SIGSTOP), 0);
    QProcess *second = startProbe({m_id, QStringLiteral("--timeout=300"), QStringLiteral("show")});
    // The result is kept and checked after the first start is resumed, because a failing QVERIFY
    // would return and leave it stopped.
    const bool finished = second->waitForFinished(10000);
    ::kill(pid_t(first->processId()), SIGCONT);
    QVERIFY(finished);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(readLine(second), QStringLiteral("sent:0"));
}

void tst_SingleApp::deadFirstInstanceIsReplaced()
{
    QProcess *first = startPrimary();
    // Killed hard: its lock and socket file stay behind.
    first->kill();
    QVERIFY(first->waitForFinished());

    // The new start must take over the id despite what was left behind. The message sent
    // afterwards proves that it really listens.
    QProcess *next = startPrimary();
    QCOMPARE(next->state(), QProcess::Running);
    QProcess *sender = startProbe({m_id, QStringLiteral("show")});
    QVERIFY(sender->waitForFinished(10000));
    QCOMPARE(readLine(sender), QStringLiteral("sent:1"));
    QCOMPARE(readLine(next), QStringLiteral("received:show"));
}

void tst_SingleApp::oversizedMessageIsRefused()
{
    QProcess *first = startPrimary();
    QLocalSocket socket;
    socket.connectToServer(Platform::SingleInstanceApplication::serverNameFor(m_id));
    QVERIFY(socket.waitForConnected(5000));
    QByteArray header(4, Qt::Uninitialized);
    // The header is the message length as four bytes, big-endian. No body follows, so the refusal
    // has to rest on the announced length alone, one byte over the limit.
    qToBigEndian<quint32>(Platform::SingleInstanceApplication::MaxMessageBytes + 1, header.data());
    socket.write(header);
    QVERIFY(socket.waitForBytesWritten(5000));
    // The answer may already have come in during the wait for writing, and waiting for new data
    // would then run out, so the buffer is looked at first.
    QVERIFY(socket.bytesAvailable() > 0 || socket.waitForReadyRead(5000));
    QCOMPARE(socket.read(1), QByteArray("R"));

    // The first start goes on taking well-formed messages.
    QProcess *sender = startProbe({m_id, QStringLiteral("show")});
    QVERIFY(sender->waitForFinished(10000));
    QCOMPARE(readLine(sender), QStringLiteral("sent:1"));
    QCOMPARE(readLine(first), QStringLiteral("received:show"));
}

void tst_SingleApp::serverIsPrivateToTheUser()
{
    startPrimary();
    const QString name = Platform::SingleInstanceApplication::serverNameFor(m_id);
    // Ids that differ by one letter must lead to different servers.
    QVERIFY(name != Platform::SingleInstanceApplication::serverNameFor(m_id + QLatin1Char('x')));
    const QFileInfo socketFile(name);
    QVERIFY(socketFile.exists());
    // The permissions for group and others; none of them may be set on the socket file.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(socketFile.permissions() & others, QFile::Permissions());
}

TW_TEST_GUILESS_MAIN(tst_SingleApp)
#include "tst_singleapp.moc"
