#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/ProgramFolders.h"
#include "tests/support/TestRegistry.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QByteArray recoveryFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program with a stand-in user, in the folders below root.
class RecoveryRun
{
public:
    RecoveryRun(const QString &program, const QString &root, const QByteArray &mode, const QStringList &arguments)
    {
        QProcessEnvironment env = TestSupport::programEnvironment(root);
        env.insert(QStringLiteral("TW_RECOVERY_CHILD"), QString::fromLatin1(mode));
        m_process.setProcessEnvironment(env);
        m_process.setReadChannel(QProcess::StandardError);
        m_process.start(program, arguments);
    }
    ~RecoveryRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // What follows "CHILD <word> " in the child's first line of that kind; null when none
    // came before the child ended or the time ran out.
    QString waitFor(const QString &word, int timeoutMs = 30000)
    {
        const QString marker = QStringLiteral("CHILD ") + word + QLatin1Char(' ');
        QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                m_lines.append(line);
                if (line.startsWith(marker))
                    return line.mid(marker.size());
            }
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning
                || !m_process.waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 1))))
                return QString();
        }
    }

    QProcess &process() { return m_process; }
    QString transcript() const { return m_lines.join(QLatin1Char('\n')); }

private:
    QProcess m_process;
    QStringList m_lines;
};

} // namespace

// A user must never lose more than one autosave interval of work: the program is killed
// after its copies were written, and the next start gives the work back.
class tst_CrashRecovery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void unsavedWorkSurvivesAKill();

private:
    QString m_program;
};

void tst_CrashRecovery::initTestCase()
{
    m_program = QCoreApplication::applicationDirPath() + QStringLiteral("/thinkweave_recoverychild");
    QVERIFY2(QFileInfo(m_program).isExecutable(), qPrintable(m_program));
}

void tst_CrashRecovery::unsavedWorkSurvivesAKill()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    QVERIFY(TestSupport::makeProgramFolders(root.path()));
    QVERIFY(dir.mkpath(QStringLiteral("maps")));
    const QString plan = dir.filePath(QStringLiteral("maps/plan.twvd"));
    {
        TestSupport::DocWindowFixture fixture;
        Orvan::DocMan::DocumentManagerSingleton::instance()->setDocumentSuffix(QStringLiteral("twvd"));
        QVERIFY(TestSupport::writeNativePlan(plan));
    }
    const QByteArray planBytes = recoveryFileBytes(plan);

    QString unnamedCopy;
    {
        RecoveryRun editing(m_program, root.path(), "edit", {plan});
        const QString documents = editing.waitFor(QStringLiteral("EDITED"));
        QVERIFY2(!documents.isNull(), qPrintable(editing.transcript()));
        // Both copies, the named one beside its file and the unnamed one under its identity.
        const QDir copies(documents);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(plan + QLatin1Char('~')), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!copies.entryList({QStringLiteral("{*}.twvd~")}, QDir::Files | QDir::Hidden).isEmpty(),
                                 20000);
        unnamedCopy = copies.filePath(copies.entryList({QStringLiteral("{*}.twvd~")}, QDir::Files | QDir::Hidden).first());
        editing.process().kill();
        QVERIFY(editing.process().waitForFinished());
        QCOMPARE(editing.process().exitStatus(), QProcess::CrashExit);
    }
    // The user's own file was never written to.
    QCOMPARE(recoveryFileBytes(plan), planBytes);
    QVERIFY(QFile::exists(unnamedCopy));

    RecoveryRun recovering(m_program, root.path(), "recover", {plan});
    const QString named = recovering.waitFor(QStringLiteral("RECOVERED named"));
    QVERIFY2(!named.isNull(), qPrintable(recovering.transcript()));
    const QString unnamed = recovering.waitFor(QStringLiteral("RECOVERED unnamed"));
    QVERIFY2(!unnamed.isNull(), qPrintable(recovering.transcript()));
    // Both questions were asked, and both documents hold the edit and are still unsaved.
    QVERIFY2(recovering.transcript().contains(QStringLiteral("ASKED Autosave Files found")),
             qPrintable(recovering.transcript()));
    QVERIFY2(recovering.transcript().contains(QStringLiteral("ASKED Autosave File found")),
             qPrintable(recovering.transcript()));
    QCOMPARE(named, QStringLiteral("dirty=1 ideas=Edit in named|Plan|Step one|Step two"));
    QCOMPARE(unnamed, QStringLiteral("dirty=1 ideas=Edit in unnamed"));
}

TW_TEST_MAIN(tst_CrashRecovery)
#include "tst_crashrecovery.moc"
