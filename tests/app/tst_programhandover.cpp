#include "tests/app/ProgramFolders.h"
#include "tests/support/TestRegistry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

const QString kReceived = QStringLiteral("message from another start: ");
const QString kStarted = QStringLiteral("started, receiving messages from later starts: ");
const QString kHandedOver = QStringLiteral("running, exiting...");

// What follows the marker in a line; null when the marker is not there.
QString textAfter(const QString &line, const QString &marker)
{
    const int at = line.indexOf(marker);
    return at < 0 ? QString() : line.mid(at + marker.size());
}

} // namespace

// Starts the program itself, offscreen, as real processes. Every run gets folders of its own
// (runtime, settings, data), so that it meets neither a program the user runs nor a test
// running beside it.
class tst_ProgramHandOver : public QObject
{
    Q_OBJECT
public:
    // One run of the program, with what it has written on standard error so far.
    struct ProgramRun
    {
        std::unique_ptr<QProcess> process;
        QStringList lines;
    };

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void secondStartHandsOverAndExitsZero_data();
    void secondStartHandsOverAndExitsZero();
    void noSingleAppRunsAnInstanceOfItsOwn();
    void refusedMessageStillExitsZero();
    void programIsQuietUnlessAsked();

private:
    ProgramRun *start(const QStringList &arguments, bool traced = true);
    ProgramRun *startFirst();
    // Waits for a line of standard error that contains the text; empty when none comes.
    static QString waitForLine(ProgramRun *run, const QString &text, int timeoutMs = 15000);
    static QStringList linesWith(const ProgramRun *run, const QString &text);

    QString m_program;
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_documents;
    std::vector<std::unique_ptr<ProgramRun>> m_runs;
};

void tst_ProgramHandOver::initTestCase()
{
    m_program = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../../app/thinkweave"));
    QVERIFY2(QFileInfo(m_program).isExecutable(), qPrintable(m_program));
}

void tst_ProgramHandOver::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    const QDir root(m_root->path());
    QVERIFY(TestSupport::makeProgramFolders(m_root->path()));
    QVERIFY(root.mkdir(QStringLiteral("documents")));
    // As the program sees its working folder: without symbolic links.
    m_documents = QFileInfo(root.filePath(QStringLiteral("documents"))).canonicalFilePath();
}

void tst_ProgramHandOver::cleanup()
{
    for (auto &run : m_runs) {
        if (run->process->state() != QProcess::NotRunning) {
            run->process->kill();
            run->process->waitForFinished();
        }
    }
    m_runs.clear();
    m_root.reset();
}

tst_ProgramHandOver::ProgramRun *tst_ProgramHandOver::start(const QStringList &arguments, bool traced)
{
    auto run = std::make_unique<ProgramRun>();
    run->process = std::make_unique<QProcess>();
    QProcessEnvironment env = TestSupport::programEnvironment(m_root->path());
    // The program drops Qt's messages unless asked; its trace lines are what this test reads.
    if (traced)
        env.insert(QStringLiteral("TW_QT_MESSAGES"), QStringLiteral("1"));
    else
        env.remove(QStringLiteral("TW_QT_MESSAGES"));
    run->process->setProcessEnvironment(env);
    run->process->setWorkingDirectory(m_documents);
    run->process->setReadChannel(QProcess::StandardError);
    run->process->start(m_program, arguments);
    run->process->waitForStarted();
    m_runs.push_back(std::move(run));
    return m_runs.back().get();
}

tst_ProgramHandOver::ProgramRun *tst_ProgramHandOver::startFirst()
{
    ProgramRun *first = start({});
    const QString line = waitForLine(first, kStarted);
    if (textAfter(line, kStarted) != QLatin1String("yes"))
        qWarning() << "the first start said" << line;
    return first;
}

QString tst_ProgramHandOver::waitForLine(ProgramRun *run, const QString &text, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    int next = 0;
    for (;;) {
        while (run->process->canReadLine())
            run->lines.append(QString::fromUtf8(run->process->readLine()).trimmed());
        for (; next < run->lines.size(); ++next) {
            if (run->lines.at(next).contains(text))
                return run->lines.at(next);
        }
        if (deadline.hasExpired() || run->process->state() == QProcess::NotRunning
            || !run->process->waitForReadyRead(int(deadline.remainingTime())))
            break;
    }
    // A finished process may still hold unread output.
    run->lines.append(QString::fromUtf8(run->process->readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    for (; next < run->lines.size(); ++next) {
        if (run->lines.at(next).contains(text))
            return run->lines.at(next);
    }
    return QString();
}

QStringList tst_ProgramHandOver::linesWith(const ProgramRun *run, const QString &text)
{
    QStringList found;
    for (const QString &line : run->lines) {
        if (line.contains(text))
            found.append(line);
    }
    return found;
}

void tst_ProgramHandOver::secondStartHandsOverAndExitsZero_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no documents") << QStringList{} << QStringLiteral("show");
    QTest::newRow("two documents, one with a question mark")
        << QStringList{"plan.twvd", "why?.twvd"} << QStringLiteral("open %1/plan.twvd?%1/why%3F.twvd");
}

void tst_ProgramHandOver::secondStartHandsOverAndExitsZero()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    message.replace(QLatin1String("%1"), m_documents);

    ProgramRun *first = startFirst();
    ProgramRun *second = start(arguments);
    QVERIFY(second->process->waitForFinished(15000));
    QCOMPARE(second->process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->process->exitCode(), 0);
    QVERIFY(!waitForLine(second, kHandedOver).isEmpty());
    // Handing over, the second start opened no window of its own.
    QVERIFY(linesWith(second, kStarted).isEmpty());

    QCOMPARE(textAfter(waitForLine(first, kReceived), kReceived), message);
    QCOMPARE(first->process->state(), QProcess::Running);
}

void tst_ProgramHandOver::noSingleAppRunsAnInstanceOfItsOwn()
{
    ProgramRun *first = startFirst();
    ProgramRun *own = start({QStringLiteral("/NOSINGLEAPP"), QStringLiteral("own.twvd")});
    QCOMPARE(textAfter(waitForLine(own, kStarted), kStarted), QStringLiteral("no"));
    QCOMPARE(own->process->state(), QProcess::Running);

    // The next start still reaches the first, which has heard nothing before.
    ProgramRun *next = start({QStringLiteral("next.twvd")});
    QVERIFY(next->process->waitForFinished(15000));
    QCOMPARE(next->process->exitCode(), 0);
    QCOMPARE(textAfter(waitForLine(first, kReceived), kReceived), QStringLiteral("open ") + m_documents + QStringLiteral("/next.twvd"));
    QCOMPARE(linesWith(first, kReceived).size(), 1);
}

void tst_ProgramHandOver::refusedMessageStillExitsZero()
{
    ProgramRun *first = startFirst();
    // A control character in a name makes the message malformed; the first start refuses it.
    ProgramRun *refused = start({QStringLiteral("bad\x01name.twvd")});
    QVERIFY(refused->process->waitForFinished(15000));
    QCOMPARE(refused->process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(refused->process->exitCode(), 0);
    waitForLine(refused, kHandedOver, 0);
    QVERIFY(linesWith(refused, kHandedOver).isEmpty());
    QVERIFY(linesWith(refused, kStarted).isEmpty());

    ProgramRun *shown = start({});
    QVERIFY(shown->process->waitForFinished(15000));
    QCOMPARE(textAfter(waitForLine(first, kReceived), kReceived), QStringLiteral("show"));
    QCOMPARE(linesWith(first, kReceived).size(), 1);
}

void tst_ProgramHandOver::programIsQuietUnlessAsked()
{
    ProgramRun *first = startFirst();
    // Handing over logs a warning, which the program's message handler drops.
    ProgramRun *second = start({QStringLiteral("plan.twvd")}, false);
    QVERIFY(second->process->waitForFinished(15000));
    QCOMPARE(second->process->exitCode(), 0);
    QVERIFY(!waitForLine(first, kReceived).isEmpty());
    QCOMPARE(second->process->readAllStandardError(), QByteArray());
    QCOMPARE(second->process->readAllStandardOutput(), QByteArray());
}

TW_TEST_GUILESS_MAIN(tst_ProgramHandOver)
#include "tst_programhandover.moc"
