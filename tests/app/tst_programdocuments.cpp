#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/StandInRun.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using TestSupport::StandInRun;

namespace {

QByteArray programFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The program itself, offscreen, on a document named on its command line.
class tst_ProgramDocuments : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void commandLineDocumentSavesUnderAnotherName();
};

void tst_ProgramDocuments::initTestCase()
{
    QVERIFY2(QFileInfo(StandInRun::program()).isExecutable(), qPrintable(StandInRun::program()));
}

void tst_ProgramDocuments::commandLineDocumentSavesUnderAnotherName()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(TestSupport::makeProgramFolders(root.path()));
    const QDir dir(root.path());
    QVERIFY(dir.mkpath(QStringLiteral("maps")));
    const QString plan = dir.filePath(QStringLiteral("maps/plan.twvd"));
    {
        TestSupport::DocWindowFixture fixture;
        Orvan::DocMan::DocumentManagerSingleton::instance()->setDocumentSuffix(QStringLiteral("twvd"));
        QVERIFY(TestSupport::writeNativePlan(plan));
    }
    const QByteArray planBytes = programFileBytes(plan);
    const QString copy = dir.filePath(QStringLiteral("maps/copy.twvd"));

    StandInRun run(root.path(), "saveas", {plan}, copy);
    const QString title = run.waitFor(QStringLiteral("TITLE"));
    QVERIFY2(!title.isNull(), qPrintable(run.transcript()));
    // The file's name, shortened in the middle when long, then the product.
    QVERIFY2(QRegularExpression(QStringLiteral("^/.*plan\\.twvd - Think Weave$")).match(title).hasMatch(), qPrintable(title));
    QCOMPARE(run.waitFor(QStringLiteral("SAVED")), QStringLiteral("1"));

    // The original is left alone; the copy holds the same ideas and links.
    QCOMPARE(programFileBytes(plan), planBytes);
    TestSupport::DocWindowFixture fixture;
    Orvan::DocMan::DocumentManagerSingleton *loader = Orvan::DocMan::DocumentManagerSingleton::instance();
    std::unique_ptr<Orvan::Document::DocumentObj> original(loader->loadDocument(plan, QString(), false, false, false, false));
    std::unique_ptr<Orvan::Document::DocumentObj> saved(loader->loadDocument(copy, QString(), false, false, false, false));
    QVERIFY(original && saved);
    QCOMPARE(TestSupport::DocumentContent::of(saved.get()).ideas, TestSupport::DocumentContent::of(original.get()).ideas);
    QCOMPARE(TestSupport::DocumentContent::of(saved.get()).links, TestSupport::DocumentContent::of(original.get()).links);
}

TW_TEST_MAIN(tst_ProgramDocuments)
#include "tst_programdocuments.moc"
