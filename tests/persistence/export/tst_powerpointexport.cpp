/*
 * Checks the PowerPoint exporter by running it, mostly against a fake that records the automation
 * calls made to it, and comparing those calls with what the document should lead to. A test builds
 * ideas in m_doc, sets up FakePowerPoint before the export so that its override is in place, runs
 * the export through runExport and then asks the fake which slides, texts and tables were made.
 * The two tests named for LibreOffice set up no fake, so a real .pptx is written and read back.
 * init and cleanup give each test, and each data row, a fresh document, services and settings.
 */
#include "core/Exception.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "persistence/export/ExporterRegistration.h"
#include "persistence/export/office/PowerPointExporter.h"
#include "persistence/native/DocExporterFactory.h"
#include "persistence/native/DocImporter.h"
#include "persistence/native/ImporterFactory.h"
#include "platform/office/automation/AutomationFactory.h"
#include "platform/office/automation/AutomationSignatures.h"
#include "platform/office/recording/RecordingAutomation.h"
#include "richtext/AlignmentEnum.h"
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tests/persistence/ImporterFixtures.h"
#include "tests/persistence/export/ExportFixtures.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/OfficeReader.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/ZipMember.h"

#include <KZip>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using ExportFixtures::addChild;
using ExportFixtures::addIdea;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Office::AutomationObject;
using Orvan::Office::AutomationOverride;
using Orvan::Office::RecordedCall;
using Orvan::Office::RecordingAutomationObject;
using Orvan::Office::RecordingScript;
using Orvan::Persistence::PowerPointExporter;
namespace Kinds = Orvan::Document::IdeaNodeTypes;
namespace Sig = Orvan::Office::Sig;
namespace Align = Orvan::UIUtil::AlignmentEnum;
using TestSupport::zipMember;

namespace {

// The frame every placeholder of the fake reports (points).
const QRectF kFrame(36, 126, 828, 342);

// PowerPoint as a recording fake: no presentation open, a 16:9 page, every placeholder at
// kFrame.
struct FakePowerPoint
{
    std::shared_ptr<RecordingScript> script = std::make_shared<RecordingScript>();
    // Its maker counts through a pointer to this struct, so the struct must stay where it was
    // built while the override is held.
    std::unique_ptr<AutomationOverride> override;
    int started = 0;

    FakePowerPoint()
    {
        // False for an item looked up here means that the file is not open;
        // failuresAreReportedWithTheFileName answers true instead to get the refusal.
        script->answer(QStringLiteral("Presentations"), QLatin1String(Sig::ItemVariant), false);
        script->answer(QStringLiteral("PageSetup"), QLatin1String(Sig::SlideHeight), 540.0);
        script->answer(QStringLiteral("PageSetup"), QLatin1String(Sig::SlideWidth), 960.0);
        // The answers are tied to the last part of an object's path, so these four serve whatever
        // shape was fetched by Item(QVariant), not one placeholder. The notes text is reached by
        // Item(int) and gets none of them.
        script->answer(QStringLiteral("Item(QVariant)"), QLatin1String(Sig::Left), kFrame.left());
        script->answer(QStringLiteral("Item(QVariant)"), QLatin1String(Sig::Top), kFrame.top());
        script->answer(QStringLiteral("Item(QVariant)"), QLatin1String(Sig::Width), kFrame.width());
        script->answer(QStringLiteral("Item(QVariant)"), QLatin1String(Sig::Height), kFrame.height());
        auto maker = RecordingAutomationObject::maker(script, QStringLiteral("PowerPoint"));
        override = std::make_unique<AutomationOverride>(QLatin1String(Sig::PowerPointApplication),
                                                        [this, maker]() {
                                                            ++started;
                                                            return maker();
                                                        });
    }

    // Argument 0 of the Add call is the position and argument 1 the layout, so this lists the
    // layout numbers in the order the slides were added.
    QList<int> layouts() const
    {
        QList<int> result;
        for (const RecordedCall &call : script->callsNamed({QLatin1String(Sig::SlidesAdd)}))
            result.append(call.arguments.value(1).toInt());
        return result;
    }
    // The texts set on objects whose path ends with the pattern, in order.
    QStringList textsOn(const QString &pattern) const
    {
        // The pattern tells the places apart: Item(QVariant) leads to text on a slide, Item(int)
        // to the notes, Cell( int, int ) to a table, and a bare TextRange takes them all.
        // Signatures are written in the pattern as they are in the path, spaces included.
        QStringList texts;
        for (const RecordedCall &call : script->callsOf(RecordedCall::Call, pattern)) {
            if (call.name == QLatin1String(Sig::SetText))
                texts.append(call.arguments.value(0).toString());
        }
        return texts;
    }
    QList<RecordedCall> calls(const char *name) const { return script->callsNamed({QLatin1String(name)}); }
};

// Gives the error message of a failed export and an empty string for success; other exception
// types pass through. An exporter is handed in when the test needs it afterwards, for its
// temporary folder, its log signal or its layer; otherwise one is made for this call.
QString runExport(DocumentObj *doc, const QString &path, PowerPointExporter *exporter = nullptr)
{
    std::unique_ptr<PowerPointExporter> own;
    if (!exporter) {
        own = std::make_unique<PowerPointExporter>(QFileInfo(path).path());
        exporter = own.get();
    }
    try {
        exporter->exportToFile(path, doc);
    } catch (const Orvan::Util::Exception &error) {
        return error.message();
    }
    return QString();
}

// Row and column count from 0 here, while the recorded PowerPoint cells count from 1. The cell is
// returned so that a span or font can be set on it.
Orvan::TableLib::TableCell *tableText(Orvan::TableLib::Table *table, int row, int column, const QString &text)
{
    Orvan::TableLib::TableCell *cell = table->createTableCell(row, column);
    cell->setValue(text);
    return cell;
}

} // namespace

class tst_PowerPointExport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void factoryMakesThePowerPointExporter();
    void layoutsFollowTheKind_data();
    void layoutsFollowTheKind();
    void titleAndBodyGoToTheirPlaceholdersWithoutBullets();
    void bodyShrinksInHalfPointSteps_data();
    void bodyShrinksInHalfPointSteps();
    void notesGatherHiddenLeavesBelow();
    void contentsTableListsTheIdeasThatAreNotCentral();
    void contentsListingNothingKeepsItsTitleOnly();
    void tableCellsSpansAlignmentAndFonts();
    void tableWithoutCellsIsFourByFour();
    void tableOfAReopenedDocumentIsWritten();
    void spansLeaveOnlyTheirFirstPositionWritable_data();
    void spansLeaveOnlyTheirFirstPositionWritable();
    void pictureComesFromTheFrameWithItsCaption();
    void failuresAreReportedWithTheFileName_data();
    void failuresAreReportedWithTheFileName();
    void runLogsTwoMessagesAndSkipsInvalidLayers();
    void presentationReadsBackInLibreOffice();
    void shippedExamplesReadBackInLibreOffice_data();
    void shippedExamplesReadBackInLibreOffice();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<DocumentObj> m_doc;
};

void tst_PowerPointExport::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    Orvan::Persistence::registerExporters();
    m_doc = ExportFixtures::newDocument();
}

// Also runs after a failed test. The order is the reverse of init, with the flush between the
// document and the services.
void tst_PowerPointExport::cleanup()
{
    m_doc.reset();
    TestSupport::flushDeletions();
    m_services.reset();
    m_sandbox.reset();
}

void tst_PowerPointExport::factoryMakesThePowerPointExporter()
{
    const std::unique_ptr<Orvan::Persistence::DocExporter> exporter(
        Orvan::Persistence::createDocExporter(26, m_dir.path()));
    QVERIFY(exporter);
    QCOMPARE(exporter->objectName(), QStringLiteral("PowerPointExporter"));
    // The exporter asks for no rendering of the map, which is why runExport can call it with just
    // a path and a document.
    QVERIFY(!exporter->needsMapImage() && !exporter->needsMapPicture() && !exporter->needsMapVectorPicture()
            && !exporter->needsImageMap());
    QVERIFY(exporter->extraFiles(m_dir.filePath(QStringLiteral("a.pptx")), m_doc.get()).isEmpty());
    QVERIFY(Orvan::Office::AutomationFactory::hasMaker(QStringLiteral("PowerPoint.Application")));
}

// The layouts column lists one number per slide. Rows that are not central start with 1, the slide
// of the Root idea above the one under test. Contents and table ideas share 4. References and
// hyperlinks add nothing after the 1, so they get no slide of their own.
void tst_PowerPointExport::layoutsFollowTheKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("central");
    QTest::addColumn<QList<int>>("layouts");
    QTest::newRow("central text") << int(Kinds::Text) << true << QList<int>{1};
    QTest::newRow("text below") << int(Kinds::Text) << false << QList<int>{1, 2};
    QTest::newRow("central bibliography") << int(Kinds::Bib) << true << QList<int>{1};
    QTest::newRow("list of tables below") << int(Kinds::LOT) << false << QList<int>{1, 2};
    QTest::newRow("list of images below") << int(Kinds::LOI) << false << QList<int>{1, 2};
    QTest::newRow("contents") << int(Kinds::TOC) << false << QList<int>{1, 4};
    QTest::newRow("table") << int(Kinds::Table) << false << QList<int>{1, 4};
    // A picture that is its tree's root has no number and here no caption, so there is no text to
    // go with it and the layout differs from the 35 below.
    QTest::newRow("image without text or caption") << int(Kinds::Image) << true << QList<int>{2};
    // Below its tree's root a picture is numbered: its caption line is its text.
    QTest::newRow("numbered image") << int(Kinds::Image) << false << QList<int>{1, 35};
    QTest::newRow("reference") << int(Kinds::BibRef) << false << QList<int>{1};
    QTest::newRow("hyperlink") << int(Kinds::Hyperlink) << false << QList<int>{1};
}

// The fake is given no slide count, so a slide added at the end goes to position 1 however many
// came before; that is why the same position is expected each time.
void tst_PowerPointExport::layoutsFollowTheKind()
{
    QFETCH(int, kind);
    QFETCH(bool, central);
    QFETCH(QList<int>, layouts);
    FakePowerPoint fake;
    if (central) {
        addIdea(m_doc.get(), QStringLiteral("Only"), kind);
    } else {
        IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Root"));
        addChild(m_doc.get(), root, QStringLiteral("Below"), kind);
    }
    QCOMPARE(runExport(m_doc.get(), m_dir.filePath(QStringLiteral("kinds.pptx"))), QString());
    QCOMPARE(fake.layouts(), layouts);
    // Each slide is added at the end of the slides there are.
    for (const RecordedCall &call : fake.calls(Sig::SlidesAdd))
        QCOMPARE(call.arguments.value(0).toInt(), 1);
    // One save, with the path in native separators. The whole argument list is compared, so a
    // change to either number after the path fails too.
    const QList<RecordedCall> saves = fake.calls(Sig::PresentationSaveAs);
    QCOMPARE(saves.size(), 1);
    QCOMPARE(saves.first().arguments,
             (QVariantList{QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("kinds.pptx"))), 24, -2}));
}

void tst_PowerPointExport::titleAndBodyGoToTheirPlaceholdersWithoutBullets()
{
    FakePowerPoint fake;
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Harbour"), Kinds::Text, QStringLiteral("<p>Boats</p>"));
    addChild(m_doc.get(), root, QStringLiteral("Fish market"), Kinds::Text, QStringLiteral("<p>Saturday</p>"));
    QCOMPARE(runExport(m_doc.get(), m_dir.filePath(QStringLiteral("text.pptx"))), QString());
    QCOMPARE(fake.textsOn(QStringLiteral("TextRange")),
             (QStringList{QStringLiteral("Harbour"), QStringLiteral("Boats"), QStringLiteral("Fish market"),
                          QStringLiteral("Saturday")}));
    // Placeholder 1 then 2 on each slide.
    QList<int> items;
    for (const RecordedCall &call : fake.script->callsOf(RecordedCall::Query, QStringLiteral("Shapes"))) {
        if (call.name == QLatin1String(Sig::ItemVariant))
            items.append(call.arguments.value(0).toInt());
    }
    QCOMPARE(items, (QList<int>{1, 2, 1, 2}));
    const QList<RecordedCall> bullets = fake.calls(Sig::SetVisibleTri);
    QCOMPARE(bullets.size(), 4);
    for (const RecordedCall &call : bullets)
        QCOMPARE(call.arguments, QVariantList{0});
}

// An empty sizes list means the font is left alone. In the second row 20 points stand 200 tall in
// a frame of 180, so the size goes down by 0.5: 195, 190 and 185 are still too tall and 180 fits,
// which makes an equal height good enough. In the third row 1 point still stands 10 tall in a
// frame of 5, but the size goes no lower.
void tst_PowerPointExport::bodyShrinksInHalfPointSteps_data()
{
    QTest::addColumn<double>("startSize");
    QTest::addColumn<double>("frameHeight");
    QTest::addColumn<bool>("sizeKept");
    QTest::addColumn<QList<double>>("sizes");
    // The fake text stands ten times its font size tall.
    QTest::newRow("fits already") << 20.0 << 300.0 << false << QList<double>{};
    QTest::newRow("shrinks until it fits") << 20.0 << 180.0 << false << QList<double>{19.5, 19.0, 18.5, 18.0};
    QTest::newRow("stops at one point") << 3.0 << 5.0 << false << QList<double>{2.5, 2.0, 1.5, 1.0};
    // A server that keeps its size does not hold the export for ever.
    QTest::newRow("size kept by the server") << 20.0 << 180.0 << true << QList<double>{19.5};
}

void tst_PowerPointExport::bodyShrinksInHalfPointSteps()
{
    QFETCH(double, startSize);
    QFETCH(double, frameHeight);
    QFETCH(bool, sizeKept);
    QFETCH(QList<double>, sizes);
    FakePowerPoint fake;
    // Shared by the three answers below, so that a size set by the exporter changes both the size
    // and the height it reads next.
    auto size = std::make_shared<double>(startSize);
    fake.script->answer(QStringLiteral("Item(QVariant)"), QLatin1String(Sig::Height), frameHeight);
    fake.script->answerWith(QStringLiteral("Font"), QLatin1String(Sig::Size),
                            [size](const RecordedCall &, RecordingAutomationObject *) { return *size; });
    fake.script->answerWith(QStringLiteral("Font"), QLatin1String(Sig::SetSize),
                            [size, sizeKept](const RecordedCall &call, RecordingAutomationObject *) {
                                // With the size kept, the exporter reads back 20 after setting
                                // 19.5 and has to give up after that one attempt.
                                if (!sizeKept)
                                    *size = call.arguments.value(0).toDouble();
                                return QVariant();
                            });
    // Tied to TextRange in general, so the title looks too tall as well; an exporter that shrank
    // it would add sizes to the recorded list.
    fake.script->answerWith(QStringLiteral("TextRange"), QLatin1String(Sig::BoundHeight),
                            [size](const RecordedCall &, RecordingAutomationObject *) { return *size * 10; });
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("A title far too long"), Kinds::Text,
                             QStringLiteral("<p>Body</p>"));
    IdeaNode *hidden = addChild(m_doc.get(), root, QStringLiteral("Hidden"), Kinds::Text,
                                QStringLiteral("<p>Notes text</p>"));
    // Hidden in layer 0, the idea gets no slide; its text goes to the notes of the idea above.
    hidden->setShowInTextView(0, false);
    QCOMPARE(runExport(m_doc.get(), m_dir.filePath(QStringLiteral("shrink.pptx"))), QString());
    QList<double> set;
    for (const RecordedCall &call : fake.calls(Sig::SetSize))
        set.append(call.arguments.value(0).toDouble());
    // Only the body is shrunk: never the title, never the notes.
    QCOMPARE(set, sizes);
    QCOMPARE(fake.textsOn(QStringLiteral("Item(int)/TextFrame/TextRange")), QStringList{QStringLiteral("Notes text")});
}

// Root's notes are gathered in document order: deep from three levels down, then one and two.
// Shown gets deep through Hidden branch, and Shown below, having nothing under it, gets no notes
// at all. Being under a hidden idea does not keep Shown below from having a slide.
void tst_PowerPointExport::notesGatherHiddenLeavesBelow()
{
    FakePowerPoint fake;
    // Root > Shown > Hidden branch > {Deep leaf (hidden), Shown below}; Root > Leaf one, Leaf two (hidden).
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Root"));
    IdeaNode *shown = addChild(m_doc.get(), root, QStringLiteral("Shown"));
    IdeaNode *branch = addChild(m_doc.get(), shown, QStringLiteral("Hidden branch"), Kinds::Text,
                                QStringLiteral("<p>branch text</p>"));
    IdeaNode *deep = addChild(m_doc.get(), branch, QStringLiteral("Deep leaf"), Kinds::Text,
                              QStringLiteral("<p>deep</p>"));
    addChild(m_doc.get(), branch, QStringLiteral("Shown below"));
    IdeaNode *one = addChild(m_doc.get(), root, QStringLiteral("Leaf one"), Kinds::Text, QStringLiteral("<p>one</p>"));
    IdeaNode *two = addChild(m_doc.get(), root, QStringLiteral("Leaf two"), Kinds::Text, QStringLiteral("<p>two</p>"));
    for (IdeaNode *idea : {branch, deep, one, two})
        idea->setShowInTextView(0, false);
    QCOMPARE(runExport(m_doc.get(), m_dir.filePath(QStringLiteral("notes.pptx"))), QString());
    // The empty strings are bodies: an idea without a body still has its second placeholder set,
    // to nothing.
    QCOMPARE(fake.textsOn(QStringLiteral("Shapes/Item(QVariant)/TextFrame/TextRange")),
             (QStringList{QStringLiteral("Root"), QString(), QStringLiteral("Shown"), QString(),
                          QStringLiteral("Shown below"), QString()}));
    // The hidden branch with ideas below it adds nothing; the deep leaf reaches every shown
    // ancestor; two leaves join without a separator.
    QCOMPARE(fake.textsOn(QStringLiteral("PlaceHolders/Item(int)/TextFrame/TextRange")),
             (QStringList{QStringLiteral("deeponetwo"), QStringLiteral("deep")}));
    for (const RecordedCall &call : fake.script->callsOf(RecordedCall::Query, QStringLiteral("PlaceHolders")))
        QCOMPARE(call.arguments, QVariantList{2});
}

// The central idea is taken out of the list, the contents idea is not: five ids give four rows,
// one per title, in one column filling the placeholder's frame.
void tst_PowerPointExport::contentsTableListsTheIdeasThatAreNotCentral()
{
    FakePowerPoint fake;
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Guide"));
    IdeaNode *toc = addChild(m_doc.get(), root, QStringLiteral("Contents"), Kinds::TOC);
    const QStringList below{QStringLiteral("Travel"), QStringLiteral("Stay"), QStringLiteral("Packing")};
    for (const QString &title : below)
        addChild(m_doc.get(), root, title);
    // The list: the central idea, the contents idea itself and the three below.
    QCOMPARE(toc->tocIdeaIds(0).size(), 5);
    const QStringList titles = QStringList{QStringLiteral("Contents")} + below;
    QCOMPARE(runExport(m_doc.get(), m_dir.filePath(QStringLiteral("toc.pptx"))), QString());
    const QList<RecordedCall> tables = fake.calls(Sig::AddTable);
    QCOMPARE(tables.size(), 1);
    QCOMPARE(tables.first().arguments,
             (QVariantList{4, 1, kFrame.left(), kFrame.top(), kFrame.width(), kFrame.height()}));
    QCOMPARE(fake.textsOn(QStringLiteral("Cell( int, int )/Shape/TextFrame/TextRange")), titles);
    QList<QVariantList> cells;
    // A cell may be fetched more than once, so repeats are dropped and the order of first use is
    // compared. Rows and columns count from 1.
    for (const RecordedCall &call : fake.script->callsOf(RecordedCall::Query, QStringLiteral("Table"))) {
        if (call.name == QLatin1String(Sig::CellSpaced) && !cells.contains(call.arguments))
            cells.append(call.arguments);
    }
    QCOMPARE(cells, (QList<QVariantList>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    // Each row anchored in the middle, without a horizontal alignment.
    const QList<RecordedCall> anchors = fake.calls(Sig::SetVerticalAnchor);
    QCOMPARE(anchors.size(), 4);
    for (const RecordedCall &call : anchors)
        QCOMPARE(call.arguments, QVariantList{3});
    QVERIFY(fake.script->callsOf(RecordedCall::Set, QStringLiteral("ParagraphFormat")).isEmpty());
}

void tst_PowerPointExport::contentsListingNothingKeepsItsTitleOnly()
{
    FakePowerPoint fake;
    // A contents idea standing alone lists nothing.
    addIdea(m_doc.get(), QStringLiteral("Lonely contents"), Kinds::TOC);
    // The idea is central itself and so is left out of its own list. With no rows no table is
    // added, but the slide keeps layout 4 and its title.
    QCOMPARE(runExport(m_doc.get(), m_dir.filePath(QStringLiteral("empty-toc.pptx"))), QString());
    QCOMPARE(fake.layouts(), QList<int>{4});
    QVERIFY(fake.calls(Sig::AddTable).isEmpty());
    QCOMPARE(fake.textsOn(QStringLiteral("TextRange")), QStringList{QStringLiteral("Lonely contents")});
}

void tst_PowerPointExport::tableCellsSpansAlignmentAndFonts()
{
    FakePowerPoint fake;
    QList<QPair<QVariantList, QVariantList>> merges;
    // Merge is called on the first cell with the other as argument. queryArguments gives the row
    // and column a cell was fetched with, so the pair can be compared by position; an argument
    // that is no cell object gives an empty list and fails the test.
    fake.script->answerWith(QStringLiteral("Cell( int, int )"), QLatin1String(Sig::Merge),
                            [&merges](const RecordedCall &call, RecordingAutomationObject *cell) {
                                auto *other = qobject_cast<RecordingAutomationObject *>(
                                    AutomationObject::fromVariant(call.arguments.value(0)));
                                merges.append({cell->queryArguments(), other ? other->queryArguments()
                                                                             : QVariantList()});
                                return QVariant();
                            });
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Budget"));
    IdeaNode *idea = addChild(m_doc.get(), root, QStringLiteral("Costs"), Kinds::Table);
    Orvan::TableLib::Table *table = idea->table();
    Orvan::TableLib::TableCell *name = tableText(table, 0, 0, QStringLiteral("Name"));
    name->setAlignment(Align::Alignment(Align::Left | Align::VCenter));
    QFont bold = name->font();
    // This 58 and the 57 set on Plain lie on either side of the border for bold: the first is sent
    // as -1, the second as 0.
    bold.setWeight(58);
    name->setFont(bold);
    tableText(table, 0, 1, QStringLiteral("Two wide"))->setColSpan(2);
    // Lies at (0,2), which the span from (0,1) covers, so this text must not appear among those
    // written.
    tableText(table, 0, 2, QStringLiteral("under the span"));
    Orvan::TableLib::TableCell *plain = tableText(table, 1, 0, QStringLiteral("Plain"));
    plain->setAlignment(Align::Alignment(Align::Left | Align::Right | Align::Top | Align::Bottom));
    QFont light = plain->font();
    light.setWeight(57);
    light.setItalic(true);
    light.setUnderline(true);
    plain->setFont(light);
    QCOMPARE(runExport(m_doc.get(), m_dir.filePath(QStringLiteral("table.pptx"))), QString());

    const QList<RecordedCall> tables = fake.calls(Sig::AddTable);
    QCOMPARE(tables.size(), 1);
    // The last row and column in use are 1 and 2 counted from 0, which makes 2 rows by 3 columns.
    QCOMPARE(tables.first().arguments.mid(0, 2), (QVariantList{2, 3}));
    QStringList cellTexts = fake.textsOn(QStringLiteral("Cell( int, int )/Shape/TextFrame/TextRange"));
    cellTexts.sort();
    QCOMPARE(cellTexts, (QStringList{QStringLiteral("Name"), QStringLiteral("Plain"), QStringLiteral("Two wide")}));
    // The span at (0,1) is written at (1,2) and merged with (1,3).
    QCOMPARE(merges.size(), 1);
    QCOMPARE(merges.first().first, (QVariantList{1, 2}));
    QCOMPARE(merges.first().second, (QVariantList{1, 3}));
    // Left wins over right, top over bottom.
    QList<int> alignments;
    for (const RecordedCall &call : fake.script->callsOf(RecordedCall::Set, QStringLiteral("ParagraphFormat")))
        alignments.append(call.arguments.value(0).toInt());
    QList<int> anchors;
    for (const RecordedCall &call : fake.calls(Sig::SetVerticalAnchor))
        anchors.append(call.arguments.value(0).toInt());
    // Left is sent as 1, so each paragraph alignment recorded must be 1, and at least two must
    // have been set for that check to mean something.
    QVERIFY(alignments.size() >= 2);
    QCOMPARE(alignments.count(1), alignments.size());
    // 3 is the middle, from Name, and 1 the top, from Plain; a 4 would mean that bottom had won.
    QVERIFY(anchors.contains(3) && anchors.contains(1) && !anchors.contains(4));
    QList<int> boldValues;
    for (const RecordedCall &call : fake.calls(Sig::SetBoldTri))
        boldValues.append(call.arguments.value(0).toInt());
    // On is -1 and off is 0. Name is the one bold cell, and the weight of 57 must not add a
    // second.
    QCOMPARE(boldValues.count(-1), 1);
    QVERIFY(boldValues.count(0) >= 1);
    QList<int> italicValues;
    for (const RecordedCall &call : fake.calls(Sig::SetItalicTri))
        italicValues.append(call.arguments.value(0).toInt());
    QCOMPARE(italicValues.count(-1), 1);
}

void tst_PowerPointExport::tableWithoutCellsIsFourByFour()
{
    FakePowerPoint fake;
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Root"));
    IdeaNode *empty = addChild(m_doc.get(), root, QStringLiteral("Empty table"), Kinds::Table);
    empty->table();
    QCOMPARE(runExport(m_doc.get(), m_dir.filePath(QStringLiteral("empty.pptx"))), QString());
    const QList<RecordedCall> tables = fake.calls(Sig::AddTable);
    QCOMPARE(tables.size(), 1);
    // With no cell to take a size from, the export falls back to 4 by 4, and it fetches none of
    // the cells since there is nothing to put in them.
    QCOMPARE(tables.first().arguments.mid(0, 2), (QVariantList{4, 4}));
    QVERIFY(fake.calls(Sig::CellSpaced).isEmpty());
}

void tst_PowerPointExport::tableOfAReopenedDocumentIsWritten()
{
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Root"));
    IdeaNode *idea = addChild(m_doc.get(), root, QStringLiteral("Costs"), Kinds::Table);
    tableText(idea->table(), 0, 0, QStringLiteral("Rooms"));
    tableText(idea->table(), 2, 1, QStringLiteral("Meals"));
    const std::unique_ptr<DocumentObj> reopened = ImporterFixtures::saveAndOpen(*m_doc, m_dir);
    IdeaNode *stored = ImporterFixtures::idea(*reopened, QStringLiteral("Costs"));
    QVERIFY(stored);
    // Saving and opening again gives a document whose table has not been built yet, which this
    // line confirms. The exporter has to ask for the table in a way that builds it, or the slide
    // would lose its content.
    QVERIFY(!stored->tableIfCreated());
    FakePowerPoint fake;
    QCOMPARE(runExport(reopened.get(), m_dir.filePath(QStringLiteral("reopened.pptx"))), QString());
    const QList<RecordedCall> tables = fake.calls(Sig::AddTable);
    QCOMPARE(tables.size(), 1);
    // The size runs to the furthest cell, (2,1) counted from 0: 3 rows by 2 columns, with the
    // empty positions between included.
    QCOMPARE(tables.first().arguments.mid(0, 2), (QVariantList{3, 2}));
    QStringList texts = fake.textsOn(QStringLiteral("Cell( int, int )/Shape/TextFrame/TextRange"));
    texts.sort();
    QCOMPARE(texts, (QStringList{QStringLiteral("Meals"), QStringLiteral("Rooms")}));
}

// A span is a QRect with x as column, y as row, width in columns and height in rows, in a table of
// 3 by 3. The result is row after row, so (row, column) is at row * 3 + column. For QRect(0, 1, 2,
// 2) the positions 3, 4, 6 and 7 are covered; 3 is the first and stays writable.
void tst_PowerPointExport::spansLeaveOnlyTheirFirstPositionWritable_data()
{
    QTest::addColumn<QVector<QRect>>("spans");
    QTest::addColumn<QVector<bool>>("writable");
    const bool o = true;
    const bool x = false;
    QTest::newRow("no span") << QVector<QRect>{} << QVector<bool>{o, o, o, o, o, o, o, o, o};
    QTest::newRow("two columns at (0,1)") << QVector<QRect>{QRect(1, 0, 2, 1)}
                                          << QVector<bool>{o, o, x, o, o, o, o, o, o};
    QTest::newRow("two by two at (1,0)") << QVector<QRect>{QRect(0, 1, 2, 2)}
                                         << QVector<bool>{o, o, o, o, x, o, x, x, o};
    // A span reaching past the table clears only what lies inside it.
    QTest::newRow("past the edge") << QVector<QRect>{QRect(2, 1, 3, 4)}
                                   << QVector<bool>{o, o, o, o, o, o, o, o, x};
}

void tst_PowerPointExport::spansLeaveOnlyTheirFirstPositionWritable()
{
    QFETCH(QVector<QRect>, spans);
    QFETCH(QVector<bool>, writable);
    QCOMPARE(PowerPointExporter::writablePositions(3, 3, spans), writable);
}

void tst_PowerPointExport::pictureComesFromTheFrameWithItsCaption()
{
    FakePowerPoint fake;
    QString folderDuringExport;
    bool fileThere = false;
    QFileDevice::Permissions permissions;
    // The picture file is gone once the export is over, so it has to be looked at from inside the
    // call that would insert it. The results go to the locals above and are checked after the
    // export.
    fake.script->answerWith(QStringLiteral("Shapes"), QLatin1String(Sig::ShapesAddPicture),
                            [&](const RecordedCall &call, RecordingAutomationObject *) {
                                const QString path = QDir::fromNativeSeparators(call.arguments.value(0).toString());
                                fileThere = !QImage(path).isNull();
                                folderDuringExport = QFileInfo(path).path();
                                permissions = QFileInfo(folderDuringExport).permissions();
                                return QVariant(true);
                            });
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Root"));
    IdeaNode *image = addChild(m_doc.get(), root, QStringLiteral("Harbour"), Kinds::Image);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    image->setImage(picture);
    image->setCaption(QStringLiteral("The harbour at dawn"));
    PowerPointExporter exporter(m_dir.path());
    QCOMPARE(runExport(m_doc.get(), m_dir.filePath(QStringLiteral("picture.pptx")), &exporter), QString());
    QCOMPARE(fake.layouts(), (QList<int>{1, 35}));
    const QList<RecordedCall> pictures = fake.calls(Sig::ShapesAddPicture);
    QCOMPARE(pictures.size(), 1);
    const QVariantList arguments = pictures.first().arguments;
    QCOMPARE(arguments.size(), 7);
    QCOMPARE(arguments.mid(1), (QVariantList{0, -1, kFrame.left(), kFrame.top(), 0, 0}));
    // Comparing QVariants treats the int 36 and the double 36.0 as equal, so the types are checked
    // on their own.
    QVERIFY(arguments.at(3).type() == QVariant::Double && arguments.at(5).type() == QVariant::Int);
    QVERIFY(fileThere);
    QCOMPARE(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    QCOMPARE(folderDuringExport, exporter.temporaryFolder());
    QVERIFY(!QFileInfo::exists(folderDuringExport));
    QCOMPARE(fake.calls(Sig::SetTitle).first().arguments, QVariantList{QStringLiteral("Harbour")});
    // The caption line of the text, without the picture's place holder character.
    QCOMPARE(fake.textsOn(QStringLiteral("TextRange")).last(), QStringLiteral("Figure 1: The harbour at dawn"));
}

// The object column names the last part of the path on which the answer is given, the name column
// the call that goes wrong there. The rows stop the export at different steps, from reaching the
// presentations to the save.
void tst_PowerPointExport::failuresAreReportedWithTheFileName_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("file open in PowerPoint")
        << QStringLiteral("Presentations") << QString::fromLatin1(Sig::ItemVariant)
        << QStringLiteral("File is currently open (probably in PowerPoint, please close it first).");
    QTest::newRow("no presentations") << QStringLiteral("PowerPoint") << QString::fromLatin1(Sig::Presentations)
                                      << QStringLiteral("Failed to access Presentations object.");
    QTest::newRow("no slide") << QStringLiteral("Slides") << QString::fromLatin1(Sig::SlidesAdd)
                              << QStringLiteral("Failed to add Slide.");
    QTest::newRow("no placeholder") << QStringLiteral("Shapes") << QString::fromLatin1(Sig::ItemVariant)
                                    << QStringLiteral("Failed to access Item 1 on the slide.");
    QTest::newRow("no text frame") << QStringLiteral("Item(QVariant)") << QString::fromLatin1(Sig::TextFrame)
                                   << QStringLiteral("Failed to access TextFrame object.");
    QTest::newRow("save fails") << QStringLiteral("Add(Office::MsoTriState)")
                                << QString::fromLatin1(Sig::PresentationSaveAs)
                                << QStringLiteral("PowerPoint could not save the presentation: disk full");
}

// For the rows other than the save, one changed answer is enough. The Item call occurs in two of
// them: on Presentations, the object starting with P, true means that the file is open, while on
// Shapes false means that no placeholder was given. In the rest, false comes back in place of the
// object asked for.
void tst_PowerPointExport::failuresAreReportedWithTheFileName()
{
    QFETCH(QString, object);
    QFETCH(QString, name);
    QFETCH(QString, message);
    FakePowerPoint fake;
    // A failed save is scripted as an automation error, whose description has to end up in the
    // message. The cast is needed because 0x80004005 is above the largest int; the same bits make
    // a negative number.
    if (name == QLatin1String(Sig::PresentationSaveAs))
        fake.script->fail(object, name, int(0x80004005), QStringLiteral("Microsoft PowerPoint"),
                          QStringLiteral("disk full"));
    else
        fake.script->answer(object, name, name == QLatin1String(Sig::ItemVariant) && object.startsWith('P')
                                              ? QVariant(true)
                                              : QVariant(false));
    addIdea(m_doc.get(), QStringLiteral("Root"), Kinds::Text, QStringLiteral("<p>Body</p>"));
    const QString path = m_dir.filePath(QStringLiteral("fails.pptx"));
    PowerPointExporter exporter(m_dir.path());
    QCOMPARE(runExport(m_doc.get(), path, &exporter), QStringLiteral("Failed to write file '%1'.\n%2").arg(path, message));
    // The temporary folder goes with a failed export too.
    QVERIFY(!exporter.temporaryFolder().isEmpty());
    QVERIFY(!QFileInfo::exists(exporter.temporaryFolder()));
}

void tst_PowerPointExport::runLogsTwoMessagesAndSkipsInvalidLayers()
{
    FakePowerPoint fake;
    addIdea(m_doc.get(), QStringLiteral("Root"));
    PowerPointExporter exporter(m_dir.path());
    // Connected before the run, as a spy misses signals sent earlier. qOverload picks one of the
    // logMessage signatures.
    QSignalSpy messages(&exporter, qOverload<int, const QString &>(&PowerPointExporter::logMessage));
    QCOMPARE(runExport(m_doc.get(), m_dir.filePath(QStringLiteral("log.pptx")), &exporter), QString());
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.at(0), (QList<QVariant>{3, QStringLiteral("Launching Microsoft PowerPoint...")}));
    QCOMPARE(messages.at(1), (QList<QVariant>{3, QStringLiteral("Making PowerPoint presentation...")}));
    QCOMPARE(fake.started, 1);

    // Layer 99 is not in the document: the run ends without an error and without starting
    // PowerPoint, as the count of 1 shows. The null document is tried with that layer still set.
    exporter.setLayer(99);
    QCOMPARE(runExport(m_doc.get(), m_dir.filePath(QStringLiteral("log.pptx")), &exporter), QString());
    QCOMPARE(runExport(nullptr, m_dir.filePath(QStringLiteral("log.pptx")), &exporter), QString());
    QCOMPARE(fake.started, 1);

    // Without PowerPoint the launch failure stands alone.
    AutomationOverride none(QLatin1String(Sig::PowerPointApplication), []() { return nullptr; });
    // Back to a layer that exists. With 99 the run would end early with an empty message and the
    // missing PowerPoint would go unnoticed.
    exporter.setLayer(0);
    QCOMPARE(runExport(m_doc.get(), m_dir.filePath(QStringLiteral("log.pptx")), &exporter),
             QStringLiteral("Failed to launch Microsoft PowerPoint, is PowerPoint installed?"));
}

// No fake is set up, so the registered PowerPoint maker writes a real file; its parts are looked
// at directly and then the text is read through LibreOffice.
void tst_PowerPointExport::presentationReadsBackInLibreOffice()
{
    if (!TestSupport::officeReaderAvailable())
        QSKIP("LibreOffice and pdftotext are needed to read the presentation back");
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Coastal weekend"), Kinds::Text,
                             QStringLiteral("<p>Two days by the sea</p>"));
    addChild(m_doc.get(), root, QStringLiteral("Contents"), Kinds::TOC);
    addChild(m_doc.get(), root, QStringLiteral("Travel plans"), Kinds::Text,
             QStringLiteral("<p>Out on Friday evening.</p><p>Back on Sunday.</p>"));
    IdeaNode *tableIdea = addChild(m_doc.get(), root, QStringLiteral("Costs"), Kinds::Table);
    Orvan::TableLib::Table *table = tableIdea->table();
    tableText(table, 0, 0, QStringLiteral("Rooms"));
    tableText(table, 0, 1, QStringLiteral("Both nights"))->setColSpan(2);
    tableText(table, 1, 0, QStringLiteral("Train"));
    tableText(table, 1, 1, QStringLiteral("Out"));
    tableText(table, 1, 2, QStringLiteral("Back"));
    IdeaNode *image = addChild(m_doc.get(), root, QStringLiteral("Harbour picture"), Kinds::Image);
    QImage picture(160, 90, QImage::Format_RGB32);
    picture.fill(QColor(0x30, 0x80, 0xc0));
    image->setImage(picture);
    image->setCaption(QStringLiteral("Boats at the quay"));
    IdeaNode *hidden = addChild(m_doc.get(), root, QStringLiteral("Reminder"), Kinds::Text,
                                QStringLiteral("<p>Pack the charger</p>"));
    hidden->setShowInTextView(0, false);
    // A body far too long for its frame is shrunk to fit.
    QString longText;
    // Forty paragraphs, the last of which must still be on the slide: shrinking may not drop text.
    for (int i = 0; i < 40; ++i)
        longText += QStringLiteral("<p>Line %1 of the packing list</p>").arg(i + 1);
    addChild(m_doc.get(), root, QStringLiteral("Packing"), Kinds::Text, longText);

    const QString path = m_dir.filePath(QStringLiteral("weekend.pptx"));
    QCOMPARE(runExport(m_doc.get(), path), QString());
    QVERIFY(!zipMember(path, QStringLiteral("ppt/presentation.xml")).isEmpty());
    // Reminder is the one hidden idea, and its text goes to the notes of Coastal weekend, which
    // makes the first notes page.
    QVERIFY(zipMember(path, QStringLiteral("ppt/notesSlides/notesSlide1.xml")).contains("Pack the charger"));
    QVERIFY(!zipMember(path, QStringLiteral("ppt/media/image1.png")).isEmpty());
    // Reminder has no slide, so Packing is the sixth: Coastal weekend, Contents, Travel plans,
    // Costs, Harbour picture, Packing.
    const QByteArray packing = zipMember(path, QStringLiteral("ppt/slides/slide6.xml"));
    QVERIFY(packing.contains("Line 40 of the packing list"));
    // Sizes are written in hundredths of a point, so this is 28 points; no run of the long text
    // may still have it.
    QVERIFY(!packing.contains("sz=\"2800\""));

    QString error;
    const QString text = TestSupport::officeFileText(path, &error).simplified();
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    for (const char *expected : {"Coastal weekend", "Two days by the sea", "Contents", "Travel plans",
                                 "Out on Friday evening.", "Back on Sunday.", "Costs", "Rooms", "Both nights",
                                 "Train", "Out", "Back", "Harbour picture", "Boats at the quay", "Packing",
                                 "Line 40 of the packing list"}) {
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
    }
    // The contents slide lists the ideas below the central one, in order.
    const int contents = text.indexOf(QLatin1String("Contents"));
    // Both titles come back later on slides of their own. Searching from Contents on finds the
    // first mention, which is the one in the list.
    QVERIFY(text.indexOf(QLatin1String("Travel plans"), contents) < text.indexOf(QLatin1String("Costs"), contents));
}

void tst_PowerPointExport::shippedExamplesReadBackInLibreOffice_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("trip planner") << QStringLiteral("Trip Planner")
                                  << QStringList{QStringLiteral("Weekend trip to the coast"),
                                                 QStringLiteral("Guest house near the harbour"),
                                                 QStringLiteral("Coastal walk"), QStringLiteral("Rain jacket"),
                                                 QStringLiteral("Two nights, breakfast included.")};
    QTest::newRow("essay example") << QStringLiteral("Essay Example")
                                   << QStringList{QStringLiteral("Should towns plant more trees?"),
                                                  QStringLiteral("Introduction"), QStringLiteral("Cleaner air"),
                                                  QStringLiteral("Conclusion"),
                                                  QStringLiteral("street by street.")};
}

void tst_PowerPointExport::shippedExamplesReadBackInLibreOffice()
{
    QFETCH(QString, name);
    QFETCH(QStringList, expected);
    // Found from the test program's own folder, so the test depends on where the build puts the
    // program but not on the current directory. The check after it names the path looked for.
    const QString source = QDir(QCoreApplication::applicationDirPath())
                               .absoluteFilePath(QStringLiteral("../../../app/Resources/Examples/en/%1.twvd").arg(name));
    QVERIFY2(QFileInfo::exists(source), qPrintable(source));
    auto doc = std::make_unique<DocumentObj>(nullptr);
    // import takes the address of a pointer while doc keeps ownership; what is exported below is
    // doc, so the import has to fill that same object.
    DocumentObj *target = doc.get();
    const std::unique_ptr<Orvan::Persistence::DocImporter> importer(
        Orvan::Persistence::createImporter(Orvan::Persistence::NativeImporterType));
    importer->import(source, &target, 0);
    const QString path = m_dir.filePath(name + QStringLiteral(".pptx"));
    QCOMPARE(runExport(doc.get(), path), QString());
    KZip zip(path);
    QVERIFY(zip.open(QIODevice::ReadOnly));
    // Checked before the skip, so that the export of the examples is tested even where LibreOffice
    // is missing.
    QVERIFY(zip.directory()->entry(QStringLiteral("ppt/slides/slide1.xml")));
    if (!TestSupport::officeReaderAvailable())
        QSKIP("LibreOffice and pdftotext are needed to read the presentation back");
    QString error;
    const QString text = TestSupport::officeFileText(path, &error).simplified();
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    // The order does not matter here, just that each text is somewhere in the presentation.
    for (const QString &words : expected)
        QVERIFY2(text.contains(words), qPrintable(words));
}

TW_TEST_MAIN(tst_PowerPointExport)
#include "tst_powerpointexport.moc"
