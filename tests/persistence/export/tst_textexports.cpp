/*
 * Small idea trees are built in memory, written out by the text-based exporters and compared with
 * the exact bytes expected. Each test gets a fresh document from init(), fills it through addIdea
 * and addChild, and exports it by type number: 9 plain text, 20 tab outline, 24 CSV, 25 project
 * plan. The output is caught in a buffer or written into m_dir. One test also reads its CSV file
 * back with CSVImporter, so writer and reader are checked against each other. Making exporters by
 * number relies on init() having registered them.
 */
#include "core/CsvUtils.h"
#include "persistence/export/ExporterRegistration.h"
#include "persistence/export/text/CSVExporter.h"
#include "persistence/export/text/TabOutlineExporter.h"
#include "persistence/export/text/TextDocExporter.h"
#include "persistence/import/CSVImporter.h"
#include "tests/persistence/ImporterFixtures.h"
#include "tests/persistence/export/ExportFixtures.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using ExportFixtures::addChild;
using ExportFixtures::addIdea;
using ExportFixtures::exported;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Document::IdeaNodeTypes::Hyperlink;
using Orvan::Document::IdeaNodeTypes::Image;
using Orvan::Document::IdeaNodeTypes::Text;

class tst_TextExports : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void factoryMakesTheTextTypes_data();
    void factoryMakesTheTextTypes();
    void textFollowsTheStyleLevels();
    void treesFollowInDocumentOrder();
    void invalidLayerWritesNothing();
    void filesAreUtf8WithoutMark();
    void csvReadsBackToTheSameOutline();
    void csvLinesByKind();
    void projectPlanNamesPredecessors();

private:
    // Root (body) > Alpha > Alpha one > Alpha deep > Alpha deepest (bodies on the deep two);
    // Root > Beta.
    void buildOutline();

    // One folder serves all tests of the run and is not emptied between them, so each test has to
    // use file names of its own, as out9.txt, out20.txt and plan.csv do.
    QTemporaryDir m_dir;
    // Members are destroyed in reverse order of declaration: document, services, sandbox. That is
    // the order cleanup() uses too, so keep both in step.
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<DocumentObj> m_doc;
};

void tst_TextExports::init()
{
    // Set up from the outside in: the sandbox stands before the services start, and the document
    // comes last, when both are there.
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    Orvan::Persistence::registerExporters();
    m_doc = ExportFixtures::newDocument();
}

void tst_TextExports::cleanup()
{
    // The document goes while the services still exist, and deletions it leaves queued are run
    // before the services are taken away.
    m_doc.reset();
    TestSupport::flushDeletions();
    m_services.reset();
    m_sandbox.reset();
}

void tst_TextExports::buildOutline()
{
    // Counting Root as level 1, Alpha and Beta are on level 2, Alpha one on 3, Alpha deep on 4 and
    // Alpha deepest on 5. The level limits set by textFollowsTheStyleLevels are chosen to cut
    // between these.
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Root"), Text, QStringLiteral("<p>Root body</p>"));
    IdeaNode *alpha = addChild(m_doc.get(), root, QStringLiteral("Alpha"));
    IdeaNode *alphaOne = addChild(m_doc.get(), alpha, QStringLiteral("Alpha one"));
    IdeaNode *deep = addChild(m_doc.get(), alphaOne, QStringLiteral("Alpha deep"), Text, QStringLiteral("<p>deep text</p>"));
    addChild(m_doc.get(), deep, QStringLiteral("Alpha deepest"), Text, QStringLiteral("<p>deepest <b>text</b></p>"));
    addChild(m_doc.get(), root, QStringLiteral("Beta"));
}

void tst_TextExports::factoryMakesTheTextTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("objectName");
    // A row without a name expects the factory to make no exporter at all for that type.
    QTest::newRow("0") << 0 << QString();
    QTest::newRow("10") << 10 << QString();
    QTest::newRow("23 (PDF is printed)") << 23 << QString();
    QTest::newRow("28") << 28 << QString();
    QTest::newRow("text") << 9 << QStringLiteral("TextDocExporter");
    QTest::newRow("tab outline") << 20 << QStringLiteral("TabOutlineExporter");
    QTest::newRow("csv") << 24 << QStringLiteral("CSVExporter");
    // Types 24 and 25 give the same class; the test tells them apart by projectPlan().
    QTest::newRow("project plan") << 25 << QStringLiteral("CSVExporter");
    QTest::newRow("bookmarks") << 19 << QStringLiteral("BookmarkExporter");
    QTest::newRow("image") << 8 << QStringLiteral("ImageExporter");
    QTest::newRow("svg") << 11 << QStringLiteral("SVGExporter");
    QTest::newRow("odt") << 21 << QStringLiteral("ODTDocExporter");
    QTest::newRow("odt outline") << 22 << QStringLiteral("ODTDocExporter");
}

void tst_TextExports::factoryMakesTheTextTypes()
{
    QFETCH(int, type);
    QFETCH(QString, objectName);
    const std::unique_ptr<Orvan::Persistence::DocExporter> exporter(
        Orvan::Persistence::createDocExporter(type, QStringLiteral("/tmp")));
    // A null exporter is compared as an empty name, so one check covers both the types that exist
    // and those that do not.
    QCOMPARE(exporter ? exporter->objectName() : QString(), objectName);
    if (!exporter) {
        QVERIFY(!Orvan::Persistence::exporterNeedsMapImage(type));
        QVERIFY(!Orvan::Persistence::exporterNeedsMapVectorPicture(type));
        QVERIFY(!Orvan::Persistence::exporterNeedsImageMap(type));
        QVERIFY(!Orvan::Persistence::exporterNeedsMapPicture(type));
        return;
    }
    // Expected values follow from the type: for 8 the map image is needed and the vector picture
    // is not, for 11 the reverse, and for a type such as 9 neither.
    QCOMPARE(Orvan::Persistence::exporterNeedsMapImage(type), type == 8);
    QCOMPARE(Orvan::Persistence::exporterNeedsMapVectorPicture(type), type == 11);
    QVERIFY(!Orvan::Persistence::exporterNeedsMapPicture(type));
    // The cast gives null for the other exporter classes, so this check runs for types 24 and 25
    // only.
    if (auto *csv = qobject_cast<Orvan::Persistence::CSVExporter *>(exporter.get()))
        QCOMPARE(csv->projectPlan(), type == 25);
    // These formats write a single file, so there is nothing further for an overwrite question to
    // list.
    QVERIFY(exporter->extraFiles(QStringLiteral("out"), m_doc.get()).isEmpty());
}

void tst_TextExports::textFollowsTheStyleLevels()
{
    buildOutline();
    auto *style = ExportFixtures::textViewStyle(m_doc.get());
    // Numbers reach down to level 2 and titles to level 3. So Alpha prints as "1 Alpha", Alpha one
    // as its bare title, and Alpha deep on level 4 as its body alone.
    style->setIncludeLabelNumbersInText(true);
    style->setLabelNumbersMaxLevel(2);
    style->setIncludeIdeaTitlesInText(true);
    style->setIdeaTitlesMaxLevel(3);
    // The central idea's number is empty; a level-3 idea has its title only; level-4 and
    // deeper ideas have no title line, but their text is still written. Ideas without text
    // add no line.
    QCOMPARE(QString::fromUtf8(exported(9, m_doc.get())),
             QStringLiteral(" Root\nRoot body\n"
                            "1 Alpha\n"
                            "Alpha one\n"
                            "deep text\n"
                            "deepest text\n"
                            "2 Beta\n"));

    // The number setting is still on, yet no number may appear: without a title line there is
    // nothing for it to stand in front of.
    style->setIncludeIdeaTitlesInText(false);
    QCOMPARE(QString::fromUtf8(exported(9, m_doc.get())), QStringLiteral("Root body\ndeep text\ndeepest text\n"));
}

void tst_TextExports::treesFollowInDocumentOrder()
{
    // Second and its child are added before First's child, so the order of creation differs from
    // the order of the tree. An exporter that walked ideas as they were created would fail here.
    IdeaNode *first = addIdea(m_doc.get(), QStringLiteral("First"));
    IdeaNode *second = addIdea(m_doc.get(), QStringLiteral("Second"));
    addChild(m_doc.get(), second, QStringLiteral("Second's child"));
    IdeaNode *child = addChild(m_doc.get(), first, QStringLiteral("First's child"));
    addChild(m_doc.get(), child, QStringLiteral("grandchild"));
    const QString outline = QStringLiteral("First\n\tFirst's child\n\t\tgrandchild\nSecond\n\tSecond's child\n");
    QCOMPARE(QString::fromUtf8(exported(20, m_doc.get())), outline);
    // Ideas the text leaves unnumbered keep their place below their parents.
    ExportFixtures::textViewStyle(m_doc.get())->setLabelNumbersMaxLevel(1);
    // With the limit at 1 the children have no number any more, so the tabs must come from the
    // depth in the tree: one for First's child, two for the grandchild.
    QCOMPARE(QString::fromUtf8(exported(20, m_doc.get())), outline);
}

void tst_TextExports::invalidLayerWritesNothing()
{
    buildOutline();
    Orvan::Persistence::TextDocExporter text;
    Orvan::Persistence::TabOutlineExporter outline;
    Orvan::Persistence::CSVExporter csv;
    for (Orvan::Persistence::DocExporter *exporter :
         std::initializer_list<Orvan::Persistence::DocExporter *>{&text, &outline, &csv}) {
        // The document does hold an outline, so missing ideas in the output can only be due to the
        // layer chosen here.
        exporter->setLayer(7);
        QByteArray bytes;
        exporter->exportToBuffer(&bytes, QStringLiteral("out.txt"), m_doc.get());
        // The CSV file keeps its header line; no idea is written.
        if (exporter == &csv)
            QCOMPARE(bytes, QByteArray("\xEF\xBB\xBFid,title,contents\n"));
        else
            QVERIFY2(bytes.isEmpty(), bytes.constData());
    }
}

void tst_TextExports::filesAreUtf8WithoutMark()
{
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Überblick"));
    addChild(m_doc.get(), root, QStringLiteral("日本"));
    for (int type : {9, 20}) {
        const QString path = m_dir.filePath(QStringLiteral("out%1.txt").arg(type));
        const std::unique_ptr<Orvan::Persistence::DocExporter> exporter(
            Orvan::Persistence::createDocExporter(type, m_dir.path()));
        exporter->exportToFile(path, m_doc.get());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // These three bytes are the UTF-8 byte order mark. The CSV export begins with it; plain
        // text and tab outline must not.
        QVERIFY2(!bytes.startsWith("\xEF\xBB\xBF"), bytes.constData());
        // The literal is split because a hex escape takes every hex digit that follows: unsplit,
        // the "be" of "berblick" would be read as part of \x9C.
        QVERIFY(bytes.contains("\xC3\x9C" "berblick\n"));
        QVERIFY(bytes.contains(QStringLiteral("日本").toUtf8()));
    }
}

void tst_TextExports::csvReadsBackToTheSameOutline()
{
    // Titles a spreadsheet would run, quotes, commas and line breaks all come back as written.
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Plan"), Text, QStringLiteral("<p>The  whole\nplan</p>"));
    IdeaNode *a = addChild(m_doc.get(), root, QStringLiteral("=SUM(A1)"));
    addChild(m_doc.get(), a, QStringLiteral("say \"Hi\""));
    addChild(m_doc.get(), a, QStringLiteral("-minus, plus"));
    IdeaNode *b = addChild(m_doc.get(), root, QStringLiteral("+1 and @home"));
    // Unnumbered ideas, and ideas below the numbered levels, keep their place in the tree.
    addChild(m_doc.get(), b, QStringLiteral("Photo"), Image);
    IdeaNode *deep = addChild(m_doc.get(), b, QStringLiteral("Deep"));
    // Plan is level 1 and its two branches level 2, so Deep and Deeper lie below the numbered
    // levels and Photo is an image. All three must find their parent again without a heading
    // number.
    ExportFixtures::textViewStyle(m_doc.get())->setLabelNumbersMaxLevel(2);
    addChild(m_doc.get(), deep, QStringLiteral("Deeper"));

    const QString path = m_dir.filePath(QStringLiteral("plan.csv"));
    const std::unique_ptr<Orvan::Persistence::DocExporter> exporter(
        Orvan::Persistence::createDocExporter(24, m_dir.path()));
    exporter->exportToFile(path, m_doc.get());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Plan is the central idea, so its id field is empty and its line starts with a comma. The
    // double space and the line break in its body each become one space.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBFid,title,contents\n,Plan,The whole plan\n"));

    // The comparison below reads *reopened, so the importer has to fill this very document, which
    // the unique_ptr goes on owning.
    auto reopened = std::make_unique<DocumentObj>(nullptr);
    DocumentObj *target = reopened.get();
    Orvan::Persistence::CSVImporter importer;
    importer.import(path, &target, 0);
    QCOMPARE(ImporterFixtures::titles(*reopened), ImporterFixtures::titles(*m_doc));
    // Equal titles in equal order could still hang below the wrong parents, so the up indexes are
    // compared as well.
    QCOMPARE(ImporterFixtures::upIndexes(*reopened), ImporterFixtures::upIndexes(*m_doc));
}

void tst_TextExports::csvLinesByKind()
{
    // Hyperlink and image ideas carry no heading number: their number field places them below
    // their parent.
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Root"));
    IdeaNode *link = addChild(m_doc.get(), root, QStringLiteral("Site"), Hyperlink);
    link->setURL(QUrl(QStringLiteral("https://example.org/a?b=1")));
    addChild(m_doc.get(), root, QStringLiteral("Picture"), Image);
    addChild(m_doc.get(), root, QStringLiteral("Note"), Text, QStringLiteral("<p>one</p><p>two</p>"));
    const QByteArray bytes = exported(24, m_doc.get());
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // The mark's three bytes are cut off first, or they would stick to "id" in the first line.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QLatin1Char('\n'));
    // Site and Picture have 0 and are not counted, so Note is number 1 although it is the third
    // child. Picture's line ends after the title, without a contents field. The last, empty entry
    // is what split() returns after the final line break.
    QCOMPARE(lines, (QStringList{QStringLiteral("id,title,contents"), QStringLiteral(",Root,"),
                                 QStringLiteral("0,Site,https://example.org/a?b=1"), QStringLiteral("0,Picture"),
                                 QStringLiteral("1,Note,one two"), QString()}));
}

void tst_TextExports::projectPlanNamesPredecessors()
{
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Launch"), Text, QStringLiteral("<p>all of it</p>"));
    IdeaNode *build = addChild(m_doc.get(), root, QStringLiteral("Build"));
    build->setProjectItemDuration(3600);
    addChild(m_doc.get(), build, QStringLiteral("Test, then ship"), Text, QStringLiteral("<p>a\n  b</p>"));
    addChild(m_doc.get(), root, QStringLiteral("Tell"));
    const QByteArray bytes = exported(25, m_doc.get());
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    // Unique ids count the ideas in document order from 1, and the predecessor is the parent.
    // "Test, then ship" is 1.1 with id 3 and names Build as 1 and 2. Build and Tell name Launch by
    // id 1 alone, since Launch has an empty WBS. The comma in the name forces the quotes.
    QCOMPARE(QString::fromUtf8(bytes).split(QLatin1Char('\n')),
             (QStringList{QStringLiteral("WBS,Unique_ID,WBS_Predecessors,Unique_ID_Predecessors,Outline_Level,Name,"
                                         "Duration,Task_Mode,Notes"),
                          QStringLiteral(",1,,,0,Launch,0,Auto Scheduled,all of it"),
                          QStringLiteral("1,2,,1,1,Build,3600,Auto Scheduled,"),
                          QStringLiteral("1.1,3,1,2,2,\"Test, then ship\",0,Auto Scheduled,a b"),
                          QStringLiteral("2,4,,1,1,Tell,0,Auto Scheduled,"), QString()}));
}

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included after
// it.
TW_TEST_MAIN(tst_TextExports)
#include "tst_textexports.moc"
