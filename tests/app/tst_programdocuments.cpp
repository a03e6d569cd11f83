#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/StandInRun.h"
#include "tests/support/NumberedIds.h"
#include "tests/support/TestRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPicture>
#include <QPixmap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <csignal>

using TestSupport::StandInRun;

namespace {

// The program's folders below root and a native plan in its "maps" folder; the plan's path,
// empty when something could not be made.
QString standInPlan(const QTemporaryDir &root)
{
    const QDir dir(root.path());
    if (!root.isValid() || !TestSupport::makeProgramFolders(root.path()) || !dir.mkpath(QStringLiteral("maps")))
        return QString();
    const QString plan = dir.filePath(QStringLiteral("maps/plan.twvd"));
    TestSupport::DocWindowFixture fixture;
    Orvan::DocMan::DocumentManagerSingleton::instance()->setDocumentSuffix(QStringLiteral("twvd"));
    return TestSupport::writeNativePlan(plan) ? plan : QString();
}

// The plan as the program writes it once it has been open: its ideas get shape nodes of their
// own, the canvas has followed them and the settings carry their style's name.
bool settlePlan(const QString &plan)
{
    TestSupport::DocWindowFixture fixture;
    Orvan::DocMan::DocumentManagerSingleton *loader = Orvan::DocMan::DocumentManagerSingleton::instance();
    std::unique_ptr<Orvan::Document::DocumentObj> document(loader->loadDocument(plan, QString(), false, false, false, false));
    if (!document)
        return false;
    QCoreApplication::processEvents();
    return loader->writeDocument(document.get(), 0, Orvan::DocMan::DocumentManagerSingleton::NativeDocument, plan,
                                 true, QPicture(), QPixmap(), QString());
}

// Saving under another name raises the content version: that is all it may change. The
// preview is a picture of the map as the window shows it, not content, and is left out.
QList<QByteArray> comparableLines(const QByteArray &bytes)
{
    static const QRegularExpression version(QStringLiteral(" contentver=\"[0-9.]*\""));
    static const QRegularExpression preview(QStringLiteral("(<Preview [^>]*><!\\[CDATA\\[)[^\\]]*(\\]\\]>)"));
    return QString::fromUtf8(TestSupport::withNumberedIds(bytes))
        .replace(version, QString())
        .replace(preview, QStringLiteral("\\1\\2"))
        .toUtf8()
        .split('\n');
}

} // namespace

// The program itself, offscreen, with a stand-in user, on a document named on its command
// line. A user must never lose more than one autosave interval of work: the program is killed
// after its copies were written, and the next start gives the work back.
class tst_ProgramDocuments : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void commandLineDocumentSavesUnderAnotherName();
    void unsavedWorkSurvivesAKill();
    void startWithoutAFileOffersEveryCopy_data();
    void startWithoutAFileOffersEveryCopy();
    void unreadableSettingsAreResetAndSaidOnce();
};

void tst_ProgramDocuments::initTestCase()
{
    QVERIFY2(QFileInfo(StandInRun::program()).isExecutable(), qPrintable(StandInRun::program()));
}

void tst_ProgramDocuments::commandLineDocumentSavesUnderAnotherName()
{
    QTemporaryDir root;
    const QString plan = standInPlan(root);
    QVERIFY(!plan.isEmpty());
    const QDir dir(root.path());
    QVERIFY(settlePlan(plan));
    const QByteArray planBytes = TestSupport::programFileBytes(plan);
    const QString copy = dir.filePath(QStringLiteral("maps/copy.twvd"));

    StandInRun run(root.path(), "saveas", {plan}, copy);
    const QString title = run.waitFor(QStringLiteral("TITLE"));
    QVERIFY2(!title.isNull(), qPrintable(run.transcript()));
    // The file's name, shortened in the middle when long, its changed mark's placeholder, then the product.
    QVERIFY2(QRegularExpression(QStringLiteral("^/.*plan\\.twvd\\[\\*\\] - Think Weave$")).match(title).hasMatch(), qPrintable(title));
    QCOMPARE(run.waitFor(QStringLiteral("SAVED")), QStringLiteral("1"));

    // The original is left alone; the copy holds the same ideas and links.
    QCOMPARE(TestSupport::programFileBytes(plan), planBytes);
    TestSupport::DocWindowFixture fixture;
    Orvan::DocMan::DocumentManagerSingleton *loader = Orvan::DocMan::DocumentManagerSingleton::instance();
    std::unique_ptr<Orvan::Document::DocumentObj> original(loader->loadDocument(plan, QString(), false, false, false, false));
    std::unique_ptr<Orvan::Document::DocumentObj> saved(loader->loadDocument(copy, QString(), false, false, false, false));
    QVERIFY(original && saved);
    QCOMPARE(TestSupport::DocumentContent::of(saved.get()).ideas, TestSupport::DocumentContent::of(original.get()).ideas);
    QCOMPARE(TestSupport::DocumentContent::of(saved.get()).links, TestSupport::DocumentContent::of(original.get()).links);

    // Byte for byte, once identities are numbered (reading gives fresh ones by design).
    const QList<QByteArray> planLines = comparableLines(planBytes);
    const QList<QByteArray> copyLines = comparableLines(TestSupport::programFileBytes(copy));
    QCOMPARE(copyLines.size(), planLines.size());
    for (int i = 0; i < planLines.size(); ++i)
        QCOMPARE(copyLines.at(i), planLines.at(i));
}

void tst_ProgramDocuments::unsavedWorkSurvivesAKill()
{
    QTemporaryDir root;
    const QString plan = standInPlan(root);
    QVERIFY(!plan.isEmpty());
    const QByteArray planBytes = TestSupport::programFileBytes(plan);

    QString unnamedCopy;
    {
        StandInRun editing(root.path(), "edit", {plan});
        const QString documents = editing.waitFor(QStringLiteral("EDITED")).section(QLatin1Char('|'), 0, 0);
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
    QCOMPARE(TestSupport::programFileBytes(plan), planBytes);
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

void tst_ProgramDocuments::startWithoutAFileOffersEveryCopy_data()
{
    QTest::addColumn<QString>("home");
    QTest::newRow("documents folder") << QStringLiteral("documents");
    // A fresh or a non-English desktop: the folder is made for the copies.
    QTest::newRow("no documents folder") << QStringLiteral("none");
    // Where it cannot be made, the copies go to the program's own folder.
    QTest::newRow("documents folder cannot be made") << QStringLiteral("blocked");
}

void tst_ProgramDocuments::startWithoutAFileOffersEveryCopy()
{
    QFETCH(QString, home);
    QTemporaryDir root;
    const QString plan = standInPlan(root);
    QVERIFY(!plan.isEmpty());
    const QDir dir(root.path());
    const QString documentsFolder = dir.filePath(QStringLiteral("home/Documents"));
    if (home != QLatin1String("documents"))
        QVERIFY(QDir(documentsFolder).removeRecursively());
    if (home == QLatin1String("blocked")) {
        QFile blocker(documentsFolder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }

    {
        StandInRun editing(root.path(), "edit", {plan});
        const QStringList folders = editing.waitFor(QStringLiteral("EDITED")).split(QLatin1Char('|'));
        QVERIFY2(folders.size() == 2, qPrintable(editing.transcript()));
        const QDir copies(home == QLatin1String("blocked") ? folders.at(1) : folders.at(0));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(plan + QLatin1Char('~')), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!copies.entryList({QStringLiteral("{*}.twvd~")}, QDir::Files | QDir::Hidden).isEmpty(),
                                 20000);
        // Killed as a crash would end it: nothing of the program's own ending runs.
        ::kill(pid_t(editing.process().processId()), SIGKILL);
        QVERIFY(editing.process().waitForFinished());
    }

    // Started again from the menu, with no file named: both copies are offered, by name and time.
    StandInRun recovering(root.path(), "recover", {});
    const QString named = recovering.waitFor(QStringLiteral("RECOVERED named"));
    QVERIFY2(!named.isNull(), qPrintable(recovering.transcript()));
    const QString unnamed = recovering.waitFor(QStringLiteral("RECOVERED unnamed"));
    QVERIFY2(!unnamed.isNull(), qPrintable(recovering.transcript()));
    const QString transcript = recovering.transcript();
    QVERIFY2(transcript.contains(QStringLiteral("ASKED Autosave Files found")), qPrintable(transcript));
    const QRegularExpression namedRow(QStringLiteral("OFFERED plan\\.twvd\\|%1\\|today at \\d")
                                          .arg(QRegularExpression::escape(QDir::toNativeSeparators(dir.filePath(QStringLiteral("maps"))))));
    QVERIFY2(namedRow.match(transcript).hasMatch(), qPrintable(transcript));
    QVERIFY2(transcript.contains(QStringLiteral("OFFERED Untitled: Edit in unnamed|never saved|today at ")),
             qPrintable(transcript));
    // Nothing asks first or instead: not the first-start question, not the plan's own copy.
    QVERIFY2(!transcript.contains(QStringLiteral("ASKED Want to know")), qPrintable(transcript));
    QVERIFY2(!transcript.contains(QStringLiteral("ASKED Autosave File found")), qPrintable(transcript));
    QCOMPARE(named, QStringLiteral("dirty=1 ideas=Edit in named|Plan|Step one|Step two"));
    QCOMPARE(unnamed, QStringLiteral("dirty=1 ideas=Edit in unnamed"));
}

void tst_ProgramDocuments::unreadableSettingsAreResetAndSaidOnce()
{
    QTemporaryDir root;
    QVERIFY(root.isValid() && TestSupport::makeProgramFolders(root.path()));
    const auto look = [&root](QString *settingsFile) {
        StandInRun run(root.path(), "look", {});
        *settingsFile = run.waitFor(QStringLiteral("LOOKED"));
        run.process().waitForFinished();
        return run.transcript();
    };
    QString settingsFile;
    QVERIFY(!look(&settingsFile).contains(QStringLiteral("Settings Reset")));
    QVERIFY2(QFileInfo::exists(settingsFile), qPrintable(settingsFile));
    // What a disk fault or a crash in the middle of writing leaves.
    const QByteArray damaged("\x01\x7f\xfe garbled\n[Settings\nno setting here\n");
    {
        QFile file(settingsFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }

    QString again;
    const QString transcript = look(&again);
    QCOMPARE(again, settingsFile);
    QVERIFY2(transcript.contains(QStringLiteral("BOX Settings Reset: Your settings could not be read from %1").arg(settingsFile)),
             qPrintable(transcript));
    QVERIFY2(transcript.contains(QStringLiteral("The file that could not be read is kept as %1.unreadable.").arg(settingsFile)),
             qPrintable(transcript));
    QCOMPARE(TestSupport::programFileBytes(settingsFile + QStringLiteral(".unreadable")), damaged);
    // Said once: the next start reads the settings written afresh.
    QVERIFY(!look(&again).contains(QStringLiteral("Settings Reset")));
}

TW_TEST_MAIN(tst_ProgramDocuments)
#include "tst_programdocuments.moc"
