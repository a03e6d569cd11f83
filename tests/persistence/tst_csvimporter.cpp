/*
 * Runs CSVImporter on small byte arrays written to a temporary folder and checks the document that
 * results. The id column alone decides the depth of a row: its parts give a level, and a row hangs
 * under the nearest earlier row one level up. Most tests go through the import() helper, which
 * returns the document and, on request, the log messages. The probe, the level function and the
 * factory are called directly. Settings and services are set up anew around each test function.
 */
#include "core/Exception.h"
#include "persistence/import/CSVImporter.h"
#include "persistence/native/ImporterFactory.h"
#include "tests/persistence/ImporterFixtures.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Persistence::CSVImporter;

class tst_CsvImporter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void idPartsGiveTheLevel_data();
    void idPartsGiveTheLevel();
    void rowsBuildTheTree();
    void titlesStayTextThroughSaveAndOpen();
    void headerNamesAreExact_data();
    void headerNamesAreExact();
    void unreadableFileIsAnError();
    void probeNeedsIdAndTitle_data();
    void probeNeedsIdAndTitle();
    void factoryMakesIt();

private:
    std::unique_ptr<DocumentObj> import(const QByteArray &bytes, QStringList *messages = nullptr);

    QTemporaryDir m_dir;
    // Declared before the services, so that it also outlives them if the members are destroyed
    // without cleanup().
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
};

void tst_CsvImporter::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
}

void tst_CsvImporter::cleanup()
{
    // Pending deletions run first, while the services still exist; then the services go, and last
    // the sandbox they were made in, the reverse of init().
    TestSupport::flushDeletions();
    m_services.reset();
    m_sandbox.reset();
}

// Imports the bytes as a file and hands the document to the caller. When messages is given, the
// logged texts are appended to it in the order they were sent.
std::unique_ptr<DocumentObj> tst_CsvImporter::import(const QByteArray &bytes, QStringList *messages)
{
    const QString path = ImporterFixtures::writeFile(m_dir, QStringLiteral("ideas.csv"), bytes);
    auto doc = std::make_unique<DocumentObj>(nullptr);
    // import() wants the address of a pointer, which a unique_ptr can't give; doc remains the
    // owner.
    DocumentObj *target = doc.get();
    CSVImporter importer;
    // The spy must be connected before import() runs, or the messages sent during it are lost.
    // logMessage is overloaded, hence qOverload to pick the signal.
    QSignalSpy spy(&importer, qOverload<const QString &>(&CSVImporter::logMessage));
    importer.import(path, &target, 0);
    if (messages) {
        for (const QList<QVariant> &arguments : spy)
            messages->append(arguments.at(0).toString());
    }
    return doc;
}

void tst_CsvImporter::idPartsGiveTheLevel_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("level");
    // The level is the number of parts plus one, so an empty id is the root's level 1 and "1" is
    // 2.
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("one part") << "1" << 2;
    QTest::newRow("dots") << "1.2" << 3;
    QTest::newRow("comma") << "1,2" << 3;
    QTest::newRow("parenthesis") << "1)2" << 3;
    QTest::newRow("slash") << "1/2" << 3;
    // An empty part does not count: "1..2" has two parts and gives 3, not 4.
    QTest::newRow("empty part") << "1..2" << 3;
    // Separators may be mixed in one id: four parts, level 5.
    QTest::newRow("colon, semicolon, brace") << "1:2;3}4" << 5;
    QTest::newRow("nine parts") << "1.2.3.4.5.6.7.8.9" << 10;
    // Levels stop at 10. Nine parts just reach it; eleven would give 12 and are held at 10.
    QTest::newRow("eleven parts") << "1.2.3.4.5.6.7.8.9.10.11" << 10;
}

void tst_CsvImporter::idPartsGiveTheLevel()
{
    QFETCH(QString, id);
    QFETCH(int, level);
    QCOMPARE(CSVImporter::levelFromId(id), level);
}

void tst_CsvImporter::rowsBuildTheTree()
{
    // Columns in another order; a quoted id with a comma; a formula-guarded title; a row
    // too short for the title and one too short for the contents.
    QStringList messages;
    // The ids give the levels 1 for Root, 2 for Alpha, 3 for "1,1", 2 for Beta and 3 for "2.1".
    // Without its quotes "1,1" would split into two cells and the row would lose its place.
    const auto doc = import("title,id,contents\n"
                            "Root,,\n"
                            "Alpha,1,<b>first body</b>\n"
                            "Alpha one,\"1,1\",\n"
                            "lonely\n"
                            "Beta,2\n"
                            "'=1+2,2.1,sum\n",
                            &messages);
    // "lonely" has no id cell and makes no idea, while Beta, which lacks only its contents, is
    // kept. The apostrophe before "=1+2" is dropped from the title.
    QCOMPARE(ImporterFixtures::titles(*doc),
             (QStringList{QStringLiteral("Root"), QStringLiteral("Alpha"), QStringLiteral("Alpha one"),
                          QStringLiteral("Beta"), QStringLiteral("=1+2")}));
    auto *root = ImporterFixtures::idea(*doc, QStringLiteral("Root"));
    auto *alpha = ImporterFixtures::idea(*doc, QStringLiteral("Alpha"));
    auto *beta = ImporterFixtures::idea(*doc, QStringLiteral("Beta"));
    QVERIFY(root->isCentral(0));
    QCOMPARE(alpha->upIdea(0), root);
    QCOMPARE(ImporterFixtures::idea(*doc, QStringLiteral("Alpha one"))->upIdea(0), alpha);
    QCOMPARE(beta->upIdea(0), root);
    QCOMPARE(ImporterFixtures::idea(*doc, QStringLiteral("=1+2"))->upIdea(0), beta);
    QVERIFY(alpha->plainText().contains(QStringLiteral("first body")));
    QVERIFY(beta->plainText().trimmed().isEmpty());
    // value() gives an empty string for an index out of range, so an empty log fails the
    // comparison instead of reading past the list.
    QCOMPARE(messages.value(messages.size() - 1), QStringLiteral("Done."));
}

void tst_CsvImporter::titlesStayTextThroughSaveAndOpen()
{
    // A title is a cell's text; only the contents column holds markup.
    const auto doc = import("id,title,contents\n"
                            ",<b>x</b>,<b>bold</b> body\n"
                            "1,a & b,\n"
                            "2,&amp;,\n"
                            "3,<,\n");
    // The title "&amp;" tells the two mistakes apart: decoding it as markup would give "&", and
    // escaping it once too often would give "&amp;amp;".
    const QStringList titles{"<b>x</b>", "a & b", "&amp;", "<"};
    QCOMPARE(ImporterFixtures::titles(*doc), titles);
    QCOMPARE(ImporterFixtures::idea(*doc, titles.first())->plainText().trimmed(), QStringLiteral("bold body"));

    // The native format has to escape these titles on saving and undo it exactly once on opening.
    const auto reopened = ImporterFixtures::saveAndOpen(*doc, m_dir);
    QCOMPARE(ImporterFixtures::titles(*reopened), titles);
    // The root has no parent and shows as -1; the other three point to index 0, the root.
    QCOMPARE(ImporterFixtures::upIndexes(*reopened), (QVector<int>{-1, 0, 0, 0}));
}

void tst_CsvImporter::headerNamesAreExact_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("capitals") << QByteArray("ID,Title\n1,One\n");
    QTest::newRow("no title column") << QByteArray("id,name\n1,One\n");
    QTest::newRow("empty file") << QByteArray();
}

// A header without the exact names is no error: the import runs to its closing message and leaves
// the document without ideas, as it does for an empty file.
void tst_CsvImporter::headerNamesAreExact()
{
    QFETCH(QByteArray, bytes);
    QStringList messages;
    const auto doc = import(bytes, &messages);
    QVERIFY(ImporterFixtures::ideas(*doc).isEmpty());
    QVERIFY(messages.contains(QStringLiteral("Done.")));
}

void tst_CsvImporter::unreadableFileIsAnError()
{
    DocumentObj doc(nullptr);
    DocumentObj *target = &doc;
    CSVImporter importer;
    const QString missing = m_dir.filePath(QStringLiteral("missing.csv"));
    try {
        importer.import(missing, &target, 0);
        // Reached only if import() returns without throwing, which would make a missing file look
        // like an empty one.
        QFAIL("a file that cannot be read must not import as an empty map");
    } catch (const Orvan::Util::Exception &error) {
        QCOMPARE(error.message(), QStringLiteral("CSVImporter failed to open document %1").arg(missing));
    }
}

void tst_CsvImporter::probeNeedsIdAndTitle_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("recognised");
    // The columns may stand in any order, and further ones do no harm.
    QTest::newRow("id and title") << QByteArray("contents,title,id\n") << true;
    QTest::newRow("capitals") << QByteArray("ID,Title\n") << false;
    QTest::newRow("title only") << QByteArray("title\n1\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void tst_CsvImporter::probeNeedsIdAndTitle()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, recognised);
    QCOMPARE(CSVImporter::isCSVFile(ImporterFixtures::writeFile(m_dir, QStringLiteral("probe.csv"), bytes)), recognised);
    // The probe answers no for a missing file, where import() throws.
    QVERIFY(!CSVImporter::isCSVFile(m_dir.filePath(QStringLiteral("missing.csv"))));
}

void tst_CsvImporter::factoryMakesIt()
{
    std::unique_ptr<Orvan::Persistence::DocImporter> importer(Orvan::Persistence::createImporter(3));
    // qobject_cast gives null for a null pointer as well as for another class, so this line also
    // guards the call on the next one.
    QVERIFY(qobject_cast<CSVImporter *>(importer.get()));
    QCOMPARE(importer->objectName(), QStringLiteral("CSVImporter"));
    QCOMPARE(Orvan::Persistence::importerFilterText(3), QStringLiteral("*.csv"));
}

TW_TEST_MAIN(tst_CsvImporter)
#include "tst_csvimporter.moc"
