/*
 * Checks how an outline of tab-indented lines becomes a document of ideas. Some tests look at
 * parseOutline() alone, which turns text into parallel lists of titles and levels; the others
 * write bytes to a file, run the whole import and inspect the resulting titles and parents. One of
 * them also saves and reopens the document, to show that a line stays literal text in the native
 * format. The remaining tests cover a missing file, a layer the document does not have and the
 * importer factory.
 */
#include "core/Exception.h"
#include "persistence/import/TabOutlineImporter.h"
#include "persistence/native/ImporterFactory.h"
#include "tests/persistence/ImporterFixtures.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Persistence::TabOutlineImporter;

// Qt Test calls init() and cleanup() around each test function, and once per row where a _data
// function supplies rows, so every row starts with fresh settings and services.
class tst_TabOutlineImporter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void linesGiveTitlesAndLevels_data();
    void linesGiveTitlesAndLevels();
    void lineAfterASubtreeIsAFurtherCentralIdea();
    void windowsLineEndsGiveTheSameIdeas();
    void deepJumpHangsBelowTheShallowerLine();
    void linesStayTextThroughSaveAndOpen_data();
    void linesStayTextThroughSaveAndOpen();
    void unreadableFileIsAnError();
    void invalidLayerReadsNothing();
    void factoryMakesIt();

private:
    std::unique_ptr<DocumentObj> import(const QByteArray &bytes);

    // Lives as long as the test object and is not renewed by init(), so files written by earlier
    // tests may still be there. A name that has to be missing must therefore never be written by
    // another test.
    QTemporaryDir m_dir;
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
};

void tst_TabOutlineImporter::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
}

void tst_TabOutlineImporter::cleanup()
{
    // Pending deletions run first, while the services and the settings sandbox still exist; these
    // then go in the reverse of the order in which init() made them.
    TestSupport::flushDeletions();
    m_services.reset();
    m_sandbox.reset();
}

// Returns the document made here, not whatever the target pointer holds afterwards, so the tests
// rely on the importer filling the given document in place. The caller owns the result.
std::unique_ptr<DocumentObj> tst_TabOutlineImporter::import(const QByteArray &bytes)
{
    const QString path = ImporterFixtures::writeFile(m_dir, QStringLiteral("outline.txt"), bytes);
    auto doc = std::make_unique<DocumentObj>(nullptr);
    DocumentObj *target = doc.get();
    TabOutlineImporter importer;
    importer.import(path, &target, 0);
    return doc;
}

void tst_TabOutlineImporter::linesGiveTitlesAndLevels_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("titles");
    // A level is the number of leading tabs plus one: "\t\tC" has level 3, and a line without tabs
    // has level 1.
    QTest::addColumn<QVector<int>>("levels");
    QTest::newRow("tabs") << "A\n\tB\n\t\tC\nD" << QStringList{"A", "B", "C", "D"} << QVector<int>{1, 2, 3, 1};
    QTest::newRow("empty lines dropped") << "A\n\n\n\tB\n" << QStringList{"A", "B"} << QVector<int>{1, 2};
    // Lines are parted at the line feed alone. The second line still holds its carriage return, so
    // it does not count as empty and stays as an entry of level 1.
    QTest::newRow("carriage returns kept") << "A\r\n\r\n\tB\r\n" << QStringList{"A\r", "\r", "B\r"}
                                           << QVector<int>{1, 1, 2};
    // Only tabs at the very start count as depth; leading blanks and a tab further along remain
    // part of the title.
    QTest::newRow("blanks are no depth") << "   A\tx" << QStringList{"   A\tx"} << QVector<int>{1};
    QTest::newRow("nothing") << "" << QStringList() << QVector<int>();
}

void tst_TabOutlineImporter::linesGiveTitlesAndLevels()
{
    QFETCH(QString, text);
    QFETCH(QStringList, titles);
    QFETCH(QVector<int>, levels);
    QStringList gotTitles;
    QVector<int> gotLevels;
    // Parsing must also report success for the empty text, which gives two empty lists.
    QVERIFY(TabOutlineImporter::parseOutline(text, &gotTitles, &gotLevels));
    QCOMPARE(gotTitles, titles);
    QCOMPARE(gotLevels, levels);
}

void tst_TabOutlineImporter::lineAfterASubtreeIsAFurtherCentralIdea()
{
    // D has no tab, so it closes the subtree of A and starts a second tree instead of joining the
    // first.
    const auto doc = import("A\n\tB\n\t\tC\nD");
    QCOMPARE(ImporterFixtures::titles(*doc),
             (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
    auto *a = ImporterFixtures::idea(*doc, QStringLiteral("A"));
    auto *b = ImporterFixtures::idea(*doc, QStringLiteral("B"));
    QVERIFY(a->isCentral(0));
    QCOMPARE(b->upIdea(0), a);
    QCOMPARE(ImporterFixtures::idea(*doc, QStringLiteral("C"))->upIdea(0), b);
    QVERIFY(ImporterFixtures::idea(*doc, QStringLiteral("D"))->isCentral(0));
}

void tst_TabOutlineImporter::windowsLineEndsGiveTheSameIdeas()
{
    const auto unix = import("A\n\tB  \n\t\tC\n");
    // The blanks after B stand before the carriage return here, yet the title must come out as
    // "B", just as in the file with plain line feeds.
    const auto windows = import("A\r\n\tB  \r\n\t\tC\r\n\r\n");
    QCOMPARE(ImporterFixtures::titles(*unix), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    // The line holding only a carriage return is an idea without title.
    QCOMPARE(ImporterFixtures::titles(*windows),
             (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QString()}));
    QCOMPARE(ImporterFixtures::idea(*windows, QStringLiteral("C"))->upIdea(0),
             ImporterFixtures::idea(*windows, QStringLiteral("B")));
}

void tst_TabOutlineImporter::deepJumpHangsBelowTheShallowerLine()
{
    // "Deep" has three tabs and so level 4, but no line of level 2 or 3 comes before it. Its
    // parent is the nearest line above with a smaller level, which is "Top".
    const auto doc = import("Top\n\t\t\tDeep\n");
    QCOMPARE(ImporterFixtures::idea(*doc, QStringLiteral("Deep"))->upIdea(0), ImporterFixtures::idea(*doc, QStringLiteral("Top")));
}

void tst_TabOutlineImporter::linesStayTextThroughSaveAndOpen_data()
{
    QTest::addColumn<QByteArray>("outline");
    QTest::addColumn<QStringList>("titles");
    // Per idea, the index of its parent idea; -1 for a central idea.
    QTest::addColumn<QVector<int>>("parents");
    QTest::newRow("markup") << QByteArray("<b>x</b>\n\t<i>y</i> & <u>z</u>\n\ta & b\n")
                            << QStringList{"<b>x</b>", "<i>y</i> & <u>z</u>", "a & b"} << QVector<int>{-1, 0, 0};
    // Text that already looks like a character reference must not be decoded: "&amp;" stays five
    // characters long. The third line lacks the semicolon, a form that lenient HTML readers decode
    // as well.
    QTest::newRow("references") << QByteArray("&amp;\n\t&lt;b&gt;\n\tx &amp y\n\t&#65;\n")
                                << QStringList{"&amp;", "&lt;b&gt;", "x &amp y", "&#65;"}
                                << QVector<int>{-1, 0, 0, 0};
    // The parents follow the tabs: "<<" hangs below index 0, ">" with two tabs below index 1, and
    // the last line, back at one tab, below index 0 again.
    QTest::newRow("lone brackets") << QByteArray("<\n\t<<\n\t\t>\n\ta < b > c\n")
                                   << QStringList{"<", "<<", ">", "a < b > c"} << QVector<int>{-1, 0, 1, 0};
    // A file cannot hold control characters: they would cut the title short on opening.
    QTest::newRow("control characters") << QByteArray("a\x0b" "b\x01" "c\n")
                                        << QStringList{QStringLiteral("a\uFFFDb\uFFFDc")} << QVector<int>{-1};
    // A line of only a carriage return is an untitled idea, linked or on its own.
    QTest::newRow("untitled lines") << QByteArray("A\r\n\t\r\nB\r\n\r\n")
                                    << QStringList{"A", "", "B", ""} << QVector<int>{-1, 0, -1, -1};
}

void tst_TabOutlineImporter::linesStayTextThroughSaveAndOpen()
{
    QFETCH(QByteArray, outline);
    QFETCH(QStringList, titles);
    QFETCH(QVector<int>, parents);
    const auto imported = import(outline);
    // Compared before saving too, so that a failure shows whether the import or the native file
    // changed a title. Control characters must already be replaced at this point.
    QCOMPARE(ImporterFixtures::titles(*imported), titles);
    QCOMPARE(ImporterFixtures::upIndexes(*imported), parents);

    const auto reopened = ImporterFixtures::saveAndOpen(*imported, m_dir);
    QCOMPARE(ImporterFixtures::titles(*reopened), titles);
    QCOMPARE(ImporterFixtures::upIndexes(*reopened), parents);
}

void tst_TabOutlineImporter::unreadableFileIsAnError()
{
    DocumentObj doc(nullptr);
    DocumentObj *target = &doc;
    TabOutlineImporter importer;
    const QString missing = m_dir.filePath(QStringLiteral("missing.txt"));
    QVERIFY(!TabOutlineImporter::canReadFile(missing));
    // An empty file counts as readable; only a file that cannot be opened is refused.
    QVERIFY(TabOutlineImporter::canReadFile(ImporterFixtures::writeFile(m_dir, QStringLiteral("empty.txt"), QByteArray())));
    try {
        importer.import(missing, &target, 0);
        // Reached only if the import returns without throwing; QFAIL then records the failure and
        // leaves the function.
        QFAIL("a file that cannot be opened must be reported");
    } catch (const Orvan::Util::Exception &error) {
        QCOMPARE(error.message(), QStringLiteral("TabOutlineImporter failed to open document %1").arg(missing));
    }
}

void tst_TabOutlineImporter::invalidLayerReadsNothing()
{
    DocumentObj doc(nullptr);
    DocumentObj *target = &doc;
    TabOutlineImporter importer;
    // The new document has no layer 5. The import must then return without an exception and add no
    // ideas, although the outline itself is valid.
    importer.setTargetLayer(5);
    importer.import(ImporterFixtures::writeFile(m_dir, QStringLiteral("outline.txt"), "A\n\tB\n"), &target, 0);
    QVERIFY(ImporterFixtures::ideas(doc).isEmpty());
}

void tst_TabOutlineImporter::factoryMakesIt()
{
    std::unique_ptr<Orvan::Persistence::DocImporter> importer(Orvan::Persistence::createImporter(15));
    // The factory returns the base type, so the cast is what proves which importer was made.
    QVERIFY(qobject_cast<TabOutlineImporter *>(importer.get()));
    QCOMPARE(Orvan::Persistence::importerFilterText(15), QStringLiteral("*.txt"));
}

TW_TEST_MAIN(tst_TabOutlineImporter)
#include "tst_taboutlineimporter.moc"
