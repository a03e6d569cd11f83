#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/StandInRun.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>


using TestSupport::StandInRun;

namespace {

QByteArray recoveryFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A user must never lose more than one autosave interval of work: the program is killed
// after its copies were written, and the next start gives the work back.
class tst_CrashRecovery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void unsavedWorkSurvivesAKill();

};

void tst_CrashRecovery::initTestCase()
{
    QVERIFY2(QFileInfo(StandInRun::program()).isExecutable(), qPrintable(StandInRun::program()));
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
        StandInRun editing(root.path(), "edit", {plan});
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

    StandInRun recovering(root.path(), "recover", {plan});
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
