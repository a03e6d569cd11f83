// What the .docx export puts into Word: rich text run by run, the ideas by kind and the
// tables, checked on the recording fake; then real .docx files read back by LibreOffice.
#include "core/Exception.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/BlobNode.h"
#include "document/model/DocumentObj.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/styles/CaptionSet.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TableStyle.h"
#include "framework/app/AppEnv.h"
#include "persistence/export/ExporterRegistration.h"
#include "persistence/export/office/MSDocxExporter.h"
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
#include "tests/persistence/export/WordExportTest.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/OfficeReader.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/ZipMember.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QFileInfo>
#include <QFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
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
using Orvan::Persistence::DocExporter;
using Orvan::TableLib::TableCell;
namespace Sig = Orvan::Office::Sig;
namespace IdeaTypes = Orvan::Document::IdeaNodeTypes;
namespace CellAlign = Orvan::UIUtil::AlignmentEnum;
using TestSupport::zipMember;

namespace {

constexpr int CitedTagField = 2;
constexpr int CitedAuthorField = 5;
constexpr int CitedTitleField = 24;
constexpr int CitedYearField = 27;

// Fills only the four fields the tests need. The tag is the value that counts later: the citation
// test expects it as the last argument of the field call, while author, title and year never show
// up in the expected calls.
Orvan::BibRefLib::BibRefStruct citedBook(const QString &author, const QString &title, const QString &year,
                                      const QString &tag)
{
    Orvan::BibRefLib::BibRefStruct record;
    record.setRefType(1);
    record.setFieldFromText(CitedAuthorField, author, true);
    record.setFieldFromText(CitedTitleField, title, true);
    record.setFieldFromText(CitedYearField, year, true);
    record.setFieldFromText(CitedTagField, tag, true);
    return record;
}

// Links to an idea by "#" and its id in QUuid's braced form. Both values go in through one arg()
// call, so a "%2" inside the first could not be replaced by mistake. The text is inserted
// unescaped, so pass plain words without markup characters.
QString ideaLink(const QUuid &id, const QString &text)
{
    return QStringLiteral("<a href=\"#%1\">%2</a>").arg(id.toString(), text);
}

// A paragraph of runs in the given font weights, as the program's editors write it.
QString weightedRuns(const QList<QPair<QString, int>> &runs)
{
    // QTextDocument joins neighbouring text of equal format into one fragment. A run therefore
    // stays a run of its own only if its weight differs from that of the run beside it, which a
    // test counting one font call per run depends on.
    QTextDocument text;
    QTextCursor cursor(&text);
    for (const auto &run : runs) {
        QTextCharFormat format;
        format.setFontWeight(run.second);
        cursor.insertText(run.first, format);
    }
    return text.toHtml();
}

// Row and column count from 0 here, while Word's cells count from 1, so (2, 1) is expected as
// Cell(3, 2) in the recorded calls. The cell is returned so that a caller can chain a span,
// alignment or font onto it.
TableCell *wordCell(Orvan::TableLib::Table *table, int row, int column, const QString &text)
{
    TableCell *cell = table->createTableCell(row, column);
    cell->setValue(text);
    return cell;
}

// The objects handed as first argument of a call, as their paths and query arguments
// ("…/Cell( int, int ) [3, 1]"), taken while the export still has them.
std::shared_ptr<QStringList> objectArguments(RecordingScript &script, const QString &object, const char *name)
{
    // Shared between the test and the handler stored in the script, so the list outlives this
    // function and fills up while the export runs. It is empty until then: call this before
    // exportError() and read the result after it.
    auto paths = std::make_shared<QStringList>();
    script.answerWith(object, QLatin1String(name), [paths](const RecordedCall &call, RecordingAutomationObject *) -> QVariant {
        // The cast gives null for an argument that is not a recorded object. Such a call still
        // adds an entry, "no object", so the number of entries stays the number of calls and the
        // text check on the entry fails visibly.
        auto *argument = qobject_cast<RecordingAutomationObject *>(AutomationObject::fromVariant(call.arguments.value(0)));
        if (!argument) {
            *paths << QStringLiteral("no object");
            return true;
        }
        // The arguments tell apart objects that share a path, such as two cells of one table. Of
        // the path only the part after the last slash is kept, so expectations need not spell out
        // the way from the application down to the object.
        QStringList values;
        for (const QVariant &value : argument->queryArguments())
            values << value.toString();
        *paths << argument->path().section(QLatin1Char('/'), -1) + QStringLiteral(" [") + values.join(QStringLiteral(", "))
                + QLatin1Char(']');
        return true;
    });
    return paths;
}

// The texts written with "InsertAfter(QString)", in order.
QStringList insertedTexts(const RecordingScript &script)
{
    // Headings and running text both arrive through this call, so the list mixes idea titles with
    // text runs, and callers have to skip or remove the titles. Table cells are written with
    // SetText and do not appear here.
    QStringList texts;
    for (const RecordedCall &call : script.callsNamed({QLatin1String(Sig::InsertAfter)}))
        texts << call.arguments.value(0).toString();
    return texts;
}

// The pieces in this order somewhere in the text.
QString missingInOrder(const QString &text, const QStringList &pieces)
{
    // Returns an empty string when every piece was found, otherwise a message for the test log.
    // Each search starts behind the previous match, so a piece cannot be satisfied by text already
    // used: after "Table 1: Rooms and meals" has matched, "Room" must be found again further on,
    // in the table itself.
    int at = 0;
    for (const QString &piece : pieces) {
        const int found = text.indexOf(piece, at);
        if (found < 0)
            return piece + QStringLiteral(" missing after ") + QString::number(at) + QStringLiteral(" in: ") + text;
        // Moves past the whole match, not just its start, so that matches cannot overlap.
        at = found + piece.size();
    }
    return QString();
}

} // namespace

// Adds to WordExportTest the steps these tests share: running an export and getting its error as
// text, making a table idea, and picking out calls that concern table cells. A slot whose name
// ends in _data supplies the rows for the slot of the same name without that ending; Qt Test pairs
// them by name, so both must be renamed together.
class tst_WordContent : public WordExportTest
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void citationLosesItsBracketsAndBecomesAField_data();
    void citationLosesItsBracketsAndBecomesAField();
    void runsAreBoldFromWeight75_data();
    void runsAreBoldFromWeight75();
    void linksBecomeKeysAndParagraphsFollowTheBlocks();
    void headingStyleFollowsTheLevel_data();
    void headingStyleFollowsTheLevel();
    void headingStylesOfEveryLevel();
    void contentsAddCarriesTwelveValuesAndIsUpdated();
    void contentsFailureNamesSourceAndDescription();
    void listsAndBibliographyAddTheirFields_data();
    void listsAndBibliographyAddTheirFields();
    void outlineGivesTablesAndPicturesHeadingsOnly();
    void emptyTableIsFourByFourGrid();
    void missingTableFailsTheExport();
    void cellsGoToTheirWordPositions();
    void cellAlignment_data();
    void cellAlignment();
    void cellFontStyle_data();
    void cellFontStyle();
    void spanIsMergedAndItsCoveredCellsSkipped();
    void captionComesBeforeTheTable_data();
    void captionComesBeforeTheTable();
    void tableAddFailureNamesTheError();
    void cellsGoToTheAddedTableWhateverItsNumber();
    void tableOfAReopenedDocumentIsWritten();
    void tablesReadBackInLibreOffice();
    void picturesInTextsReadBackInLibreOffice();
    void shippedExamplesReadBackInLibreOffice_data();
    void shippedExamplesReadBackInLibreOffice();

private:
    // The defaults cover the usual case, a normal export (14) of the fixture's own document. Type
    // 15 is the outline export, and another document is passed only where a test loads one itself.
    QString exportError(const QString &name, int type = 14, DocumentObj *document = nullptr);
    IdeaNode *tableIdea(const QString &title);
    QList<RecordedCall> cellCalls(const RecordingScript &script, const char *name) const;
};

void tst_WordContent::init()
{
    // Qt Test calls init() and cleanup() around each test function and, where there is a data
    // slot, around each row. Ideas added for one row are therefore not expected to be there in the
    // next.
    setUpExport();
}

void tst_WordContent::cleanup()
{
    // Runs after a failed or skipped test as well, so tests that leave early through QCOMPARE or
    // QSKIP need no clearing up of their own.
    tearDownExport();
}

// Turns the outcome into a string a test can compare: empty for success, the exception's message
// for a failed export. Only the program's own exception type is caught; anything else leaves this
// function and is not turned into a message.
QString tst_WordContent::exportError(const QString &name, int type, DocumentObj *document)
{
    // The exporter lives only as long as this call. Checks made afterwards therefore also see
    // whatever calls its destruction makes, which matters to a test that asks for the very last
    // recorded call.
    const std::unique_ptr<DocExporter> exporter(Orvan::Persistence::createDocExporter(type, QString()));
    if (!exporter)
        return QStringLiteral("no exporter");
    try {
        exporter->exportToFile(m_dir->filePath(name), document ? document : m_doc.get());
    } catch (const Orvan::Util::Exception &error) {
        return error.message();
    }
    return QString();
}

// Adds a new root each time and puts the table idea below it, so a heading "Root" is written too.
// The table object itself is not made here: it comes into being when a test first calls table(),
// and missingTableFailsTheExport() relies on that not having happened.
IdeaNode *tst_WordContent::tableIdea(const QString &title)
{
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Root"));
    return addChild(m_doc.get(), root, title, IdeaTypes::Table);
}

// The calls of that name on cells (and their ranges and fonts) of a Word table.
QList<RecordedCall> tst_WordContent::cellCalls(const RecordingScript &script, const char *name) const
{
    QList<RecordedCall> calls;
    for (const RecordedCall &call : script.calls()) {
        // The slash after "Tables" matters. Objects reached through a table have "/Tables/" in
        // their path, while the collection on which the table is added ends in "/Tables" and is
        // left out, as are ranges outside any table.
        if (call.name == QLatin1String(name) && call.object.contains(QLatin1String("/Tables/")))
            calls << call;
    }
    return calls;
}

// Each row gives the text on either side of a citation link and the runs that should remain. The
// link's own words are in none of the expected lists, because a field takes their place.
void tst_WordContent::citationLosesItsBracketsAndBecomesAField_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("round") << QStringLiteral("Walls last (") << QStringLiteral(") for ages.")
                           << QStringList{QStringLiteral("Walls last "), QStringLiteral(" for ages.")};
    QTest::newRow("square") << QStringLiteral("Walls last [") << QStringLiteral("] for ages.")
                            << QStringList{QStringLiteral("Walls last "), QStringLiteral(" for ages.")};
    // Only a bracket right against the link goes.
    QTest::newRow("spaced") << QStringLiteral("Walls last ( ") << QStringLiteral(" ) for ages.")
                            << QStringList{QStringLiteral("Walls last ( "), QStringLiteral(" ) for ages.")};
    // With nothing before the link there is no first run, so one text is expected instead of two.
    // The closing bracket goes although no opening one stands before the link: each side is looked
    // at on its own.
    QTest::newRow("at the start") << QString() << QStringLiteral(") says so.") << QStringList{QStringLiteral(" says so.")};
}

void tst_WordContent::citationLosesItsBracketsAndBecomesAField()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QStringList, written);
    auto script = recordingWord();
    const auto ranges = objectArguments(*script, QStringLiteral("Selection/Fields"), Sig::FieldsAdd);
    // The reference has to exist before the text idea, since the link is built from its id. It is
    // an idea like the others, so its title is written as a heading too.
    IdeaNode *reference = addIdea(m_doc.get(), QStringLiteral("Gardens"), IdeaTypes::BibRef);
    reference->setBibRef(citedBook(QStringLiteral("Smith, Jane"), QStringLiteral("Gardens of Stone"), QStringLiteral("2001"),
                                QStringLiteral("smith")));
    // The surrounding text is escaped because it becomes part of an HTML paragraph; the brackets
    // are not changed by that and stand right against the link, except in the "spaced" row.
    addIdea(m_doc.get(), QStringLiteral("Text"), IdeaTypes::Text,
            QStringLiteral("<p>") + before.toHtmlEscaped() + ideaLink(reference->id(), QStringLiteral("Smith 2001"))
                + after.toHtmlEscaped() + QStringLiteral("</p>"));
    QCOMPARE(exportError(QStringLiteral("cited.docx")), QString());

    QStringList texts = insertedTexts(*script);
    // Takes the two headings out, leaving only the runs of the paragraph. The comparison is exact,
    // so a leftover link text such as "Smith 2001" or a cross-reference key would fail it.
    texts.removeAll(QStringLiteral("Gardens"));
    texts.removeAll(QStringLiteral("Text"));
    QCOMPARE(texts, written);
    const QList<RecordedCall> fields = script->callsNamed({QLatin1String(Sig::FieldsAdd)});
    QCOMPARE(fields.size(), 1);
    QCOMPARE(fields.first().object.section(QLatin1Char('/'), -2), QStringLiteral("Selection/Fields"));
    // [range, 96, tag]: the range is the document's, at the end.
    QCOMPARE(ranges->size(), 1);
    QVERIFY2(ranges->first().startsWith(QLatin1String("Range(QVariant&, QVariant&) [")), qPrintable(ranges->first()));
    // The first argument is an object and cannot be compared with a plain value, so it is checked
    // through the watched ranges above and skipped here.
    QCOMPARE(fields.first().arguments.mid(1), (QVariantList{96, QStringLiteral("smith")}));
}

// The limit for running text lies between 74 and 75, so demibold (63) stays plain. Table cells
// follow another limit, between 57 and 58; see cellFontStyle_data(). A change to one must not be
// carried over to the other.
void tst_WordContent::runsAreBoldFromWeight75_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("bold");
    QTest::newRow("demibold 63") << 63 << 0;
    QTest::newRow("74") << 74 << 0;
    QTest::newRow("bold 75") << 75 << 1;
    QTest::newRow("black 87") << 87 << 1;
}

void tst_WordContent::runsAreBoldFromWeight75()
{
    QFETCH(int, weight);
    QFETCH(int, bold);
    auto script = recordingWord();
    addIdea(m_doc.get(), QStringLiteral("Text"), IdeaTypes::Text,
            weightedRuns({{QStringLiteral("plain "), 50}, {QStringLiteral("weighted"), weight}}));
    QCOMPARE(exportError(QStringLiteral("bold.docx")), QString());
    QList<int> values;
    for (const RecordedCall &call : script->callsNamed({QLatin1String(Sig::SetBoldInt)}))
        values << call.arguments.value(0).toInt();
    // Both runs set the value explicitly, the plain one with 0. With weight 75 the list is {0, 1}:
    // bold is written for each run and not just switched on where it is needed.
    QCOMPARE(values, (QList<int>{0, bold}));
    // The font goes back to the selection after each run.
    QCOMPARE(script->callsOf(RecordedCall::Set, QStringLiteral("Selection")).size(), 2);
}

// One text idea holds the cases side by side: formatted runs, an empty paragraph, a link to
// another idea and a link to a web page. The target idea comes first, so its heading is written
// before the part that is examined.
void tst_WordContent::linksBecomeKeysAndParagraphsFollowTheBlocks()
{
    auto script = recordingWord();
    IdeaNode *target = addIdea(m_doc.get(), QStringLiteral("Footings"));
    addIdea(m_doc.get(), QStringLiteral("Coping"), IdeaTypes::Text,
            QStringLiteral("<p><i>Flat</i> <u>stones</u></p><p></p><p>as in ") + ideaLink(target->id(), QStringLiteral("footings"))
                + QStringLiteral("</p><p>Web <a href=\"https://example.org/\">site</a></p>"));
    QCOMPARE(exportError(QStringLiteral("links.docx")), QString());
    const QStringList texts = insertedTexts(*script);
    const int at = texts.indexOf(QStringLiteral("Coping"));
    QVERIFY(at >= 0);
    // Eight texts from the heading on: "Coping", then "Flat", a blank and "stones", then "as in "
    // and the key, then "Web " and "site". Counting from the heading keeps the title of the target
    // idea out of the sum.
    QCOMPARE(texts.size(), at + 8);
    QCOMPARE(texts.mid(at + 1, 3), (QStringList{QStringLiteral("Flat"), QStringLiteral(" "), QStringLiteral("stones")}));
    QCOMPARE(texts.at(at + 4), QStringLiteral("as in "));
    // The link's own text is not written: a key stands for it until the cross references.
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(texts.at(at + 5)).hasMatch(), qPrintable(texts.at(at + 5)));
    // A link to a web page keeps its text.
    QCOMPARE(texts.mid(at + 6), (QStringList{QStringLiteral("Web "), QStringLiteral("site")}));
    // The index is that of the run in the first paragraph: 0 is "Flat", 1 the blank and 2
    // "stones". Headings make no such calls, or these positions would be shifted by the heading of
    // the target idea.
    QCOMPARE(script->callsNamed({QLatin1String(Sig::SetItalicInt)}).at(0).arguments, QVariantList{1});
    QCOMPARE(script->callsNamed({QLatin1String(Sig::SetUnderlineInt)}).at(2).arguments, QVariantList{1});

    // Heading, three paragraphs with text (the empty one gives none), one more after the key.
    int paragraphs = 0;
    // Paragraph ends before the "Coping" heading belong to the other idea and are left out. The
    // count starts at the heading's text, so the paragraph end that follows the heading is the
    // first one counted.
    bool counting = false;
    for (const RecordedCall &call : script->calls()) {
        if (call.name == QLatin1String(Sig::InsertAfter) && call.arguments.value(0).toString() == QLatin1String("Coping"))
            counting = true;
        if (counting && call.name == QLatin1String(Sig::InsertParagraphAfter))
            ++paragraphs;
    }
    QCOMPARE(paragraphs, 1 + 3 + 1);
}

// Up to level 9 the style is the negative of the level plus one, so level 3 gives -4. Deeper
// levels stay at -10, the style of level 9. Only the level 1 row expects the title without a
// number.
void tst_WordContent::headingStyleFollowsTheLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("numbered");
    QTest::newRow("1: heading 1") << 1 << -2 << false;
    QTest::newRow("3: heading 3") << 3 << -4 << true;
    QTest::newRow("8: heading 8") << 8 << -9 << true;
    QTest::newRow("9: heading 9") << 9 << -10 << true;
    QTest::newRow("12: heading 9") << 12 << -10 << true;
}

void tst_WordContent::headingStyleFollowsTheLevel()
{
    QFETCH(int, level);
    QFETCH(int, style);
    QFETCH(bool, numbered);
    auto script = recordingWord();
    // Level 1 is a central idea's; deeper ones an idea's below it.
    IdeaNode *root = addIdea(m_doc.get(), level <= 1 ? QStringLiteral("Walls") : QStringLiteral("Root"));
    IdeaNode *idea = level <= 1 ? root : addChild(m_doc.get(), root, QStringLiteral("Walls"));
    // The level is set directly, so level 12 can be tested with two ideas instead of a chain of
    // twelve.
    idea->setLevel(0, level);
    // The expected number is taken from the idea itself. The test thus covers how number and title
    // are joined and leaves the numbering scheme open.
    const QString number = idea->headingText(0);
    QCOMPARE(exportError(QStringLiteral("levels.docx")), QString());
    const QStringList texts = insertedTexts(*script);
    // Below level 1 the heading of the root is written as well, before the one under test. That is
    // why two texts are expected there and the checks look at the last text and the last style.
    QCOMPARE(texts.size(), level <= 1 ? 1 : 2);
    // Levels up to 1 write the title alone; below, the number first, blanks simplified.
    QCOMPARE(texts.last(), numbered ? QString(number + QStringLiteral(" Walls")).simplified() : QStringLiteral("Walls"));
    const QList<RecordedCall> styles = script->callsNamed({QLatin1String(Sig::SetStyle)});
    QCOMPARE(styles.size(), texts.size());
    QCOMPARE(styles.last().arguments, QVariantList{style});
    QVERIFY(styles.last().object.endsWith(QLatin1String("Selection/ParagraphFormat")));
}

void tst_WordContent::headingStylesOfEveryLevel()
{
    // Level 0 (no idea of a walked tree has it, the style is Title) and the levels beyond
    // Word's nine headings.
    const QList<QPair<int, int>> styles{{0, -63}, {1, -2}, {2, -3}, {8, -9}, {9, -10}, {12, -10}, {-1, -10}};
    // Called directly, without an export, which reaches levels that a walked tree does not give.
    // Level 0 has a style of its own (-63), and a negative level falls to the same -10 as levels
    // above 9.
    for (const auto &pair : styles)
        QCOMPARE(Orvan::Persistence::MSDocxExporter::headingStyle(pair.first), pair.second);
}

// Covers both the arguments of the call that adds the contents and its place in the export: the
// table is added where its idea stands, before the later "Walls" heading is written, and so has to
// be refreshed at the end.
void tst_WordContent::contentsAddCarriesTwelveValuesAndIsUpdated()
{
    auto script = recordingWord();
    const auto ranges = objectArguments(*script, QStringLiteral("TablesOfContents"), Sig::TocAdd);
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Root"));
    addChild(m_doc.get(), root, QStringLiteral("Contents"), IdeaTypes::TOC);
    addChild(m_doc.get(), root, QStringLiteral("Walls"));
    QCOMPARE(exportError(QStringLiteral("contents.docx")), QString());
    const QList<RecordedCall> adds = script->callsNamed({QLatin1String(Sig::TocAdd)});
    QCOMPARE(adds.size(), 1);
    const QVariantList values = adds.first().arguments;
    QCOMPARE(values.size(), 12);
    QCOMPARE(ranges->size(), 1);
    QVERIFY2(ranges->first().startsWith(QLatin1String("Range(QVariant&, QVariant&) [")), qPrintable(ranges->first()));
    // The 1 and 9 are the first and last heading level to list, which matches the nine heading
    // styles that headingStyle() gives out. Word takes these arguments by position, so a value
    // added or dropped in the middle shifts the meaning of all that follow.
    QCOMPARE(values.mid(1), (QVariantList{true, 1, 9, false, 0, true, true, QStringLiteral("Heading 1"), true, true, false}));
    // QVariant converts between number types when it compares, so a plain 1 would pass as true in
    // the list above. Only the type check makes sure that a real boolean is handed over.
    QCOMPARE(values.at(1).type(), QVariant::Bool);
    // Updated once every heading is in, before the save.
    const QString tocPath = adds.first().object + QLatin1Char('/') + QLatin1String(Sig::TocAdd);
    int update = -1;
    int save = -1;
    int lastHeading = -1;
    // Each position is overwritten by later matches, so the last call of each kind counts. The
    // heading is matched by its end because a number stands before the title.
    for (int i = 0; i < script->calls().size(); ++i) {
        const RecordedCall &call = script->calls().at(i);
        if (call.name == QLatin1String(Sig::Update) && call.object == tocPath)
            update = i;
        if (call.name == QLatin1String(Sig::SaveAs))
            save = i;
        if (call.name == QLatin1String(Sig::InsertAfter) && call.arguments.value(0).toString().endsWith(QLatin1String("Walls")))
            lastHeading = i;
    }
    // The positions start at -1, so a call that never came fails one of these comparisons instead
    // of passing unnoticed.
    QVERIFY(lastHeading >= 0 && update > lastHeading && save > update);
}

void tst_WordContent::contentsFailureNamesSourceAndDescription()
{
    auto script = recordingWord();
    // Must be set before the export runs. The number 7 does not turn up in the expected message,
    // which names only the source and the description given here.
    script->fail(QStringLiteral("TablesOfContents"), QLatin1String(Sig::TocAdd), 7, QStringLiteral("Word"),
                 QStringLiteral("No headings"));
    addIdea(m_doc.get(), QStringLiteral("Contents"), IdeaTypes::TOC);
    QCOMPARE(exportError(QStringLiteral("toc.docx")),
             QStringLiteral("Failed to write file '%1'.\nFailed to add table of contents<br>Error source: 'Word'<br>"
                            "Description 'No headings'\n")
                 .arg(m_dir->filePath(QStringLiteral("toc.docx"))));
}

// The rows share one test because the three kinds work alike: a heading, then one call with a
// range and a single further value. The bibliography is a field; the two lists go through another
// call and name the caption label they collect, "Table" or "Figure".
void tst_WordContent::listsAndBibliographyAddTheirFields_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QVariantList>("values");
    QTest::newRow("bibliography") << int(IdeaTypes::Bib) << QString::fromLatin1(Sig::FieldsAdd) << QVariantList{97};
    QTest::newRow("list of tables") << int(IdeaTypes::LOT) << QString::fromLatin1(Sig::TofAdd)
                                    << QVariantList{QStringLiteral("Table")};
    QTest::newRow("list of images") << int(IdeaTypes::LOI) << QString::fromLatin1(Sig::TofAdd)
                                    << QVariantList{QStringLiteral("Figure")};
}

void tst_WordContent::listsAndBibliographyAddTheirFields()
{
    QFETCH(int, kind);
    QFETCH(QString, call);
    QFETCH(QVariantList, values);
    auto script = recordingWord();
    // The rows make their call on different objects, so the watch is set with "*" instead of a
    // fixed object and is told apart by the call's name alone.
    const auto ranges = objectArguments(*script, QStringLiteral("*"), qPrintable(call));
    addIdea(m_doc.get(), QStringLiteral("Listed"), kind);
    QCOMPARE(exportError(QStringLiteral("lists.docx")), QString());
    QCOMPARE(insertedTexts(*script), QStringList{QStringLiteral("Listed")});
    const QList<RecordedCall> adds = script->callsNamed({call});
    QCOMPARE(adds.size(), 1);
    QCOMPARE(ranges->size(), 1);
    QVERIFY2(ranges->first().startsWith(QLatin1String("Range(QVariant&, QVariant&) [")), qPrintable(ranges->first()));
    QCOMPARE(adds.first().arguments.mid(1), values);
}

// Type 15 writes titles only: the paragraph "Body" is not among the three texts. The table idea
// never gets a table here, and the outline still succeeds, whereas the normal export fails in that
// state, as missingTableFailsTheExport() shows.
void tst_WordContent::outlineGivesTablesAndPicturesHeadingsOnly()
{
    auto script = recordingWord();
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Root"), IdeaTypes::Text, QStringLiteral("<p>Body</p>"));
    addChild(m_doc.get(), root, QStringLiteral("Costs"), IdeaTypes::Table);
    addChild(m_doc.get(), root, QStringLiteral("Photo"), IdeaTypes::Image);
    QCOMPARE(exportError(QStringLiteral("outline.docx"), 15), QString());
    const QStringList texts = insertedTexts(*script);
    QCOMPARE(texts.size(), 3);
    // Compared by the end because these headings are below the root and carry a number before the
    // title.
    QVERIFY(texts.at(1).endsWith(QLatin1String("Costs")));
    QVERIFY(texts.at(2).endsWith(QLatin1String("Photo")));
    QVERIFY(script->callsNamed({QLatin1String(Sig::TablesAdd), QLatin1String(Sig::AddPicture)}).isEmpty());
}

void tst_WordContent::emptyTableIsFourByFourGrid()
{
    auto script = recordingWord();
    const auto ranges = objectArguments(*script, QStringLiteral("Tables"), Sig::TablesAdd);
    IdeaNode *idea = tableIdea(QStringLiteral("Costs"));
    // This check also prepares the case: calling table() creates the table, still without cells.
    // Left out, the export would meet an idea with no table at all and fail.
    QVERIFY(idea->table()->cellList().isEmpty());
    QCOMPARE(exportError(QStringLiteral("empty.docx")), QString());
    const QList<RecordedCall> adds = script->callsNamed({QLatin1String(Sig::TablesAdd)});
    QCOMPARE(adds.size(), 1);
    QCOMPARE(ranges->size(), 1);
    QVERIFY2(ranges->first().startsWith(QLatin1String("Range(QVariant&, QVariant&) [")), qPrintable(ranges->first()));
    // Without cells there is nothing to take the size from, so a grid of four rows and four
    // columns is expected.
    QCOMPARE(adds.first().arguments.mid(1), (QVariantList{4, 4}));
    const QList<RecordedCall> styles = script->callsNamed({QStringLiteral("Style")});
    QCOMPARE(styles.size(), 1);
    // The style has to be set on the table that the add call returned, which is the path of the
    // collection followed by the signature of that call.
    QCOMPARE(styles.first().object, adds.first().object + QLatin1Char('/') + QLatin1String(Sig::TablesAdd));
    QCOMPARE(styles.first().arguments, QVariantList{QStringLiteral("Table Grid")});
    // Both spellings of the cell call are asked for, since either one would mean that a cell of
    // the empty table was touched.
    QVERIFY(script->callsNamed({QLatin1String(Sig::CellCompact), QLatin1String(Sig::CellSpaced)}).isEmpty());
    // A table idea has no heading of its own in a normal export.
    QCOMPARE(insertedTexts(*script), QStringList{QStringLiteral("Root")});
}

void tst_WordContent::missingTableFailsTheExport()
{
    auto script = recordingWord();
    IdeaNode *idea = tableIdea(QStringLiteral("Costs"));
    // Asks with tableIfCreated() because table() would create the table and so remove the very
    // case under test.
    QVERIFY(!idea->tableIfCreated());
    QCOMPARE(exportError(QStringLiteral("missing.docx")),
             QStringLiteral("Failed to write file '%1'.\nFailed to get the Tables from draft smith.")
                 .arg(m_dir->filePath(QStringLiteral("missing.docx"))));
    QVERIFY(script->callsNamed({QLatin1String(Sig::TablesAdd)}).isEmpty());
    // A failed export must still close the document and quit Word, in that order with nothing
    // after it; otherwise an instance of Word would be left running.
    QCOMPARE(script->callsNamed({QLatin1String(Sig::Close)}).size(), 1);
    QCOMPARE(script->calls().last().name, QLatin1String(Sig::Quit));
}

void tst_WordContent::cellsGoToTheirWordPositions()
{
    auto script = recordingWord();
    IdeaNode *idea = tableIdea(QStringLiteral("Stones"));
    const QStringList texts{QStringLiteral("Granite"), QStringLiteral("hard"), QStringLiteral("Slate"),
                            QStringLiteral("flat"), QStringLiteral("Chalk"), QStringLiteral("soft")};
    // Fills the table row by row: i = 3 gives row 1, column 1, so "flat" belongs in Word's cell
    // (2, 2).
    for (int i = 0; i < texts.size(); ++i)
        wordCell(idea->table(), i / 2, i % 2, texts.at(i));
    QCOMPARE(exportError(QStringLiteral("stones.docx")), QString());
    // Rows come first, then columns. The size follows from the highest positions used: row 2 and
    // column 1, counted from 0, make 3 by 2.
    QCOMPARE(script->callsNamed({QLatin1String(Sig::TablesAdd)}).first().arguments.mid(1), (QVariantList{3, 2}));
    // Each text went to the range of the cell at its place, counted from 1.
    QStringList written;
    for (const RecordedCall &call : cellCalls(*script, Sig::SetText)) {
        QVERIFY(call.object.endsWith(QLatin1String("/Cell(int, int)/Range")));
        written << call.arguments.value(0).toString();
    }
    QCOMPARE(written.size(), 6);
    QList<QVariantList> positions;
    for (const RecordedCall &call : script->callsNamed({QLatin1String(Sig::CellCompact)}))
        positions << call.arguments;
    // Sorted by row and then column, so the test fixes which cells are written but not the order
    // in which the export visits them.
    std::sort(positions.begin(), positions.end(), [](const QVariantList &a, const QVariantList &b) {
        return qMakePair(a.value(0).toInt(), a.value(1).toInt()) < qMakePair(b.value(0).toInt(), b.value(1).toInt());
    });
    QCOMPARE(positions, (QList<QVariantList>{{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}}));
    // Alignment and font go through the other spelling of the cell call, one each per cell.
    QCOMPARE(script->callsNamed({QLatin1String(Sig::CellSpaced)}).size(), 12);
    QVERIFY(script->callsNamed({QLatin1String(Sig::Merge)}).isEmpty());
}

// Left is expressed by setting nothing, so an empty list is expected for it. Where several flags
// are set, left wins over right and right over centre; the vertical flags have no effect on the
// value.
void tst_WordContent::cellAlignment_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QVariantList>("written"); // the Alignment values set, none or one
    QTest::newRow("left and right: left wins") << int(CellAlign::Left | CellAlign::Right) << QVariantList{};
    QTest::newRow("left") << int(CellAlign::Left | CellAlign::VCenter) << QVariantList{};
    QTest::newRow("right") << int(CellAlign::Right) << QVariantList{2};
    QTest::newRow("centred") << int(CellAlign::HCenter | CellAlign::Top) << QVariantList{1};
    QTest::newRow("justified") << int(CellAlign::Justify) << QVariantList{3};
    QTest::newRow("right over centre") << int(CellAlign::Right | CellAlign::HCenter) << QVariantList{2};
    QTest::newRow("vertical only") << int(CellAlign::VCenter) << QVariantList{};
}

void tst_WordContent::cellAlignment()
{
    QFETCH(int, alignment);
    QFETCH(QVariantList, written);
    auto script = recordingWord();
    IdeaNode *idea = tableIdea(QStringLiteral("Aligned"));
    wordCell(idea->table(), 0, 0, QStringLiteral("x"))->setAlignment(Orvan::TableLib::Table::Alignment(alignment));
    QCOMPARE(exportError(QStringLiteral("aligned.docx")), QString());
    QVariantList values;
    // For rows that expect nothing, this loop does not run and the empty list is compared. The
    // name is checked inside it, so any other paragraph property set on a cell would fail the test
    // as well.
    for (const RecordedCall &call : script->callsOf(RecordedCall::Set, QStringLiteral("Range/ParagraphFormat"))) {
        QCOMPARE(call.name, QLatin1String(Sig::Alignment));
        QVERIFY(call.object.contains(QLatin1String("/Cell( int, int )/Range/")));
        values << call.arguments.value(0);
    }
    QCOMPARE(values, written);
}

// Differs from running text in two ways: a cell is bold from weight 58, not 75, and "on" is
// written as -1, not 1. Weight 63 is therefore bold in a cell and plain in a paragraph. Oblique
// counts as italic.
void tst_WordContent::cellFontStyle_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QVariantList>("expected"); // bold, underline, italic
    QTest::newRow("weight 57") << 57 << int(QFont::StyleNormal) << false << QVariantList{0, 0, 0};
    QTest::newRow("weight 58") << 58 << int(QFont::StyleNormal) << false << QVariantList{-1, 0, 0};
    QTest::newRow("demibold 63") << 63 << int(QFont::StyleNormal) << false << QVariantList{-1, 0, 0};
    QTest::newRow("italic") << 50 << int(QFont::StyleItalic) << false << QVariantList{0, 0, -1};
    QTest::newRow("oblique") << 50 << int(QFont::StyleOblique) << false << QVariantList{0, 0, -1};
    QTest::newRow("underlined") << 50 << int(QFont::StyleNormal) << true << QVariantList{0, -1, 0};
}

void tst_WordContent::cellFontStyle()
{
    QFETCH(int, weight);
    QFETCH(int, style);
    QFETCH(bool, underline);
    QFETCH(QVariantList, expected);
    auto script = recordingWord();
    IdeaNode *idea = tableIdea(QStringLiteral("Fonts"));
    QFont font(QStringLiteral("DejaVu Sans"), 10);
    font.setWeight(weight);
    font.setStyle(QFont::Style(style));
    font.setUnderline(underline);
    wordCell(idea->table(), 0, 0, QStringLiteral("x"))->setFont(font);
    QCOMPARE(exportError(QStringLiteral("fonts.docx")), QString());
    QVariantList values;
    // The three lists are joined in the order of the expected columns, so the order in which the
    // export sets the properties does not matter. With one cell, exactly three values must come
    // out, "off" being written as 0.
    for (const RecordedCall &call : cellCalls(*script, Sig::SetBoldTri) + cellCalls(*script, Sig::SetUnderlineTri)
             + cellCalls(*script, Sig::SetItalicTri)) {
        QVERIFY(call.object.endsWith(QLatin1String("/Cell( int, int )/Range/Font")));
        values << call.arguments.value(0);
    }
    QCOMPARE(values, expected);
}

void tst_WordContent::spanIsMergedAndItsCoveredCellsSkipped()
{
    auto script = recordingWord();
    // The cell a merge runs to is an object argument, so its position can only be had by watching
    // the call. The cell it starts from is seen further down, in the arguments of the cell calls.
    const auto mergedTo = objectArguments(*script, QStringLiteral("Cell( int, int )"), Sig::Merge);
    IdeaNode *idea = tableIdea(QStringLiteral("Spans"));
    wordCell(idea->table(), 0, 0, QStringLiteral("Room"));
    wordCell(idea->table(), 0, 1, QStringLiteral("Both nights"))->setColSpan(2);
    // Under the span: not written, or it would land in the merged cell.
    wordCell(idea->table(), 0, 2, QStringLiteral("hidden"));
    // Row 1 counted from 0 is Word's row 2. A span of two rows thus runs from (2, 1) to (3, 1),
    // the last row being 2 + 2 - 1.
    wordCell(idea->table(), 1, 0, QStringLiteral("Meals"))->setRowSpan(2);
    // Sets the size of the whole table: its position (2, 2) is the highest in both directions and
    // gives three rows and three columns.
    wordCell(idea->table(), 2, 2, QStringLiteral("Total"));
    QCOMPARE(exportError(QStringLiteral("spans.docx")), QString());
    QCOMPARE(script->callsNamed({QLatin1String(Sig::TablesAdd)}).first().arguments.mid(1), (QVariantList{3, 3}));
    QStringList texts;
    for (const RecordedCall &call : cellCalls(*script, Sig::SetText))
        texts << call.arguments.value(0).toString();
    // Sorted because only the set of texts matters here. "hidden" must not be among them.
    texts.sort();
    QCOMPARE(texts, (QStringList{QStringLiteral("Both nights"), QStringLiteral("Meals"), QStringLiteral("Room"),
                                 QStringLiteral("Total")}));
    // Merged after the texts, each span from its first cell to its last.
    const QList<RecordedCall> merges = script->callsNamed({QLatin1String(Sig::Merge)});
    QCOMPARE(merges.size(), 2);
    // The last span first: (2,1) down to (3,1), then (1,2) across to (1,3).
    for (const RecordedCall &call : merges)
        QVERIFY(call.object.endsWith(QLatin1String("/Cell( int, int )")));
    // Merging cells in a row of a Word table renumbers the cells to their right. Working from the
    // last span to the first keeps the positions of the spans still to come valid.
    QCOMPARE(*mergedTo, (QStringList{QStringLiteral("Cell( int, int ) [3, 1]"), QStringLiteral("Cell( int, int ) [1, 3]")}));
    QList<QVariantList> starts;
    for (const RecordedCall &call : script->callsNamed({QLatin1String(Sig::CellSpaced)}))
        starts << call.arguments;
    // Only the last four cell calls belong to the merges, a start and an end for each of the two.
    // Those before them fetch cells for alignment and font.
    QVERIFY(starts.mid(starts.size() - 4)
            == (QList<QVariantList>{{2, 1}, {3, 1}, {1, 2}, {1, 3}}));
    // Compares the last text with the first merge, so no cell may be written once merging has
    // begun. Were there no merge, firstMerge would stay at -1 and the check would fail.
    int lastText = -1;
    int firstMerge = -1;
    for (int i = 0; i < script->calls().size(); ++i) {
        if (script->calls().at(i).name == QLatin1String(Sig::SetText))
            lastText = i;
        if (firstMerge < 0 && script->calls().at(i).name == QLatin1String(Sig::Merge))
            firstMerge = i;
    }
    QVERIFY(lastText < firstMerge);
}

// The second row clears the caption word in the settings. The idea still has its caption text
// then, yet no caption is expected: the word decides whether there is one.
void tst_WordContent::captionComesBeforeTheTable_data()
{
    QTest::addColumn<QString>("word");
    QTest::newRow("set's caption word") << QStringLiteral("Table");
    QTest::newRow("no caption word") << QString();
}

void tst_WordContent::captionComesBeforeTheTable()
{
    QFETCH(QString, word);
    auto script = recordingWord();
    Orvan::Document::TableStyle *style = m_doc->documentSettings()->tableStyle();
    // This is a local copy, so changing it does not reach the document until setTableSet() hands
    // it back. The comparison that follows makes sure that the change arrived before anything is
    // exported.
    Orvan::Document::TableSet set = style->tableSet(0);
    set.setString(Orvan::Document::CaptionSet::InTitle, word);
    style->setTableSet(0, set);
    QCOMPARE(style->tableSet(0).string(0), word);
    // An entry that nothing links to. It would show up in the order below if the export wrote a
    // citation for a reference merely because it exists.
    IdeaNode *reference = addIdea(m_doc.get(), QStringLiteral("Gardens"), IdeaTypes::BibRef);
    reference->setBibRef(citedBook(QStringLiteral("Smith, Jane"), QStringLiteral("Gardens of Stone"), QStringLiteral("2001"),
                                QStringLiteral("smith")));
    IdeaNode *idea = tableIdea(QStringLiteral("Costs"));
    idea->setCaption(QStringLiteral("What it costs"));
    wordCell(idea->table(), 0, 0, QStringLiteral("Rooms"));
    QCOMPARE(exportError(QStringLiteral("caption.docx")), QString());
    // Puts three kinds of calls into one list, so a single comparison covers both which of them
    // happened and in what order.
    QStringList order;
    for (const RecordedCall &call : script->calls()) {
        // Label and title are two arguments, "Table" and ": What it costs". Joined, they read
        // "caption Table: What it costs"; the colon comes with the title.
        if (call.name == QLatin1String(Sig::InsertCaption))
            order << QStringLiteral("caption ") + call.arguments.value(0).toString() + call.arguments.value(1).toString();
        else if (call.name == QLatin1String(Sig::FieldsAdd))
            order << QStringLiteral("citation");
        else if (call.name == QLatin1String(Sig::TablesAdd))
            order << QStringLiteral("table");
    }
    // The reference is not cited by the table idea: no citation field.
    QCOMPARE(order, word.isEmpty() ? QStringList{QStringLiteral("table")}
                                   : (QStringList{QStringLiteral("caption Table: What it costs"), QStringLiteral("table")}));
}

void tst_WordContent::tableAddFailureNamesTheError()
{
    auto script = recordingWord();
    // Makes the add call itself fail, before any cell is reached. As with the contents, the
    // message carries source and description but not the number.
    script->fail(QStringLiteral("Tables"), QLatin1String(Sig::TablesAdd), 9, QStringLiteral("Word"),
                 QStringLiteral("Too many columns"));
    IdeaNode *idea = tableIdea(QStringLiteral("Wide"));
    wordCell(idea->table(), 0, 0, QStringLiteral("x"));
    QCOMPARE(exportError(QStringLiteral("wide.docx")),
             QStringLiteral("Failed to write file '%1'.\nFailed to add table <br>Error source: 'Word'<br>"
                            "Description 'Too many columns'\n")
                 .arg(m_dir->filePath(QStringLiteral("wide.docx"))));
}

// A table numbered 0 could not be found by its number in Word's collection, which counts from 1.
// The export is expected to keep the object returned by the add call and reach the cells through
// it.
void tst_WordContent::cellsGoToTheAddedTableWhateverItsNumber()
{
    auto script = recordingWord();
    IdeaNode *idea = tableIdea(QStringLiteral("Unnumbered"));
    wordCell(idea->table(), 0, 0, QStringLiteral("Rooms"));
    idea->setTableNo(0, 0);
    QCOMPARE(exportError(QStringLiteral("unnumbered.docx")), QString());
    // No lookup by number may happen at all. The path checked below shows the other half: the cell
    // hangs below the add call, not below an item of the collection.
    QVERIFY(script->callsNamed({QLatin1String(Sig::ItemInt)}).isEmpty());
    const QList<RecordedCall> texts = cellCalls(*script, Sig::SetText);
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().object.contains(QStringLiteral("/Tables/%1/").arg(QLatin1String(Sig::TablesAdd))),
             qPrintable(texts.first().object));
}

// The counterpart to missingTableFailsTheExport(): here too the table object does not exist when
// the export starts, but the table was saved with the document, so the export has to bring it in
// and succeed.
void tst_WordContent::tableOfAReopenedDocumentIsWritten()
{
    IdeaNode *idea = tableIdea(QStringLiteral("Costs"));
    wordCell(idea->table(), 0, 0, QStringLiteral("Rooms"));
    wordCell(idea->table(), 2, 1, QStringLiteral("Meals"));
    const std::unique_ptr<DocumentObj> reopened = ImporterFixtures::saveAndOpen(*m_doc, *m_dir);
    IdeaNode *stored = ImporterFixtures::idea(*reopened, QStringLiteral("Costs"));
    QVERIFY(stored);
    // Confirms the starting state without calling table(), which would create the table before the
    // export had to.
    QVERIFY(!stored->tableIfCreated());
    auto script = recordingWord();
    QCOMPARE(exportError(QStringLiteral("reopened.docx"), 14, reopened.get()), QString());
    // The highest cell is (2, 1), counted from 0, so the table must be 3 by 2 although only two of
    // its six cells hold text.
    QCOMPARE(script->callsNamed({QLatin1String(Sig::TablesAdd)}).first().arguments.mid(1), (QVariantList{3, 2}));
    QStringList texts;
    for (const RecordedCall &call : cellCalls(*script, Sig::SetText))
        texts << call.arguments.value(0).toString();
    texts.sort();
    QCOMPARE(texts, (QStringList{QStringLiteral("Meals"), QStringLiteral("Rooms")}));
}

// Runs without a recording and looks at a real file twice: first at its XML, for what plain text
// cannot show, such as spans and alignment, then at the text that LibreOffice reads from it.
void tst_WordContent::tablesReadBackInLibreOffice()
{
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Weekend costs"), IdeaTypes::Text,
                             QStringLiteral("<p>What the trip will cost, <b>night</b> by night.</p>"));
    IdeaNode *idea = addChild(m_doc.get(), root, QStringLiteral("Costs"), IdeaTypes::Table);
    idea->setCaption(QStringLiteral("Rooms and meals"));
    Orvan::TableLib::Table *table = idea->table();
    wordCell(table, 0, 0, QStringLiteral("Item"));
    wordCell(table, 0, 1, QStringLiteral("Friday"));
    wordCell(table, 0, 2, QStringLiteral("Saturday"));
    wordCell(table, 1, 0, QStringLiteral("Room"));
    wordCell(table, 1, 1, QStringLiteral("Both nights 120"))->setColSpan(2);
    wordCell(table, 2, 0, QStringLiteral("Meals"))->setRowSpan(2);
    wordCell(table, 2, 1, QStringLiteral("Dinner 30"))->setAlignment(CellAlign::Right);
    wordCell(table, 2, 2, QStringLiteral("Dinner 35"));
    wordCell(table, 3, 1, QStringLiteral("Lunch 12"));
    QFont bold(QStringLiteral("DejaVu Sans"), 10);
    bold.setWeight(QFont::Bold);
    wordCell(table, 3, 2, QStringLiteral("Total 197"))->setFont(bold);
    // Called only to create the table; the result is not needed. Without it this idea would make
    // the whole export fail.
    addChild(m_doc.get(), root, QStringLiteral("Empty table"), IdeaTypes::Table)->table();
    addChild(m_doc.get(), root, QStringLiteral("After"), IdeaTypes::Text, QStringLiteral("<p>Book by Wednesday.</p>"));
    const QString path = m_dir->filePath(QStringLiteral("costs.docx"));
    QCOMPARE(exportError(QStringLiteral("costs.docx")), QString());

    const QByteArray body = zipMember(path, QStringLiteral("word/document.xml"));
    QCOMPARE(body.count("<w:tbl>"), 2);
    // The cell over two columns gives one gridSpan. The cell over two rows gives two marks: one
    // "restart" where it begins and one plain vMerge in the row below.
    QCOMPARE(body.count("<w:gridSpan w:val=\"2\"/>"), 1);
    QCOMPARE(body.count("<w:vMerge w:val=\"restart\"/>"), 1);
    QCOMPARE(body.count("<w:vMerge/>"), 1);
    QCOMPARE(body.count("<w:tblStyle w:val=\"TableGrid\"/>"), 2);
    QVERIFY(body.contains("<w:jc w:val=\"right\"/>"));

    // Stands after the XML checks, so these still count on a machine without LibreOffice. QSKIP
    // leaves the function, and nothing after it runs there.
    if (!TestSupport::officeReaderAvailable())
        QSKIP("LibreOffice or pdftotext is not installed");
    QString error;
    // simplified() turns line breaks and runs of blanks into single blanks, so the pieces match
    // however the text was broken into lines.
    const QString text = TestSupport::officeFileText(path, &error).simplified();
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    // "Table 2" belongs to the empty table: it has no caption text of its own but is expected to
    // be numbered all the same.
    const QString missing = missingInOrder(
        text, {QStringLiteral("Weekend costs"), QStringLiteral("What the trip will cost, night by night."),
               QStringLiteral("Table 1: Rooms and meals"), QStringLiteral("Item"), QStringLiteral("Friday"),
               QStringLiteral("Saturday"), QStringLiteral("Room"), QStringLiteral("Both nights 120"), QStringLiteral("Meals"),
               QStringLiteral("Dinner 30"), QStringLiteral("Dinner 35"), QStringLiteral("Lunch 12"), QStringLiteral("Total 197"),
               QStringLiteral("Table 2"), QStringLiteral("After"), QStringLiteral("Book by Wednesday.")});
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
}

void tst_WordContent::picturesInTextsReadBackInLibreOffice()
{
    const QList<QPair<QString, QColor>> pictures{{QStringLiteral("gate.png"), Qt::darkGreen},
                                                  {QStringLiteral("wall.png"), Qt::darkRed}};
    for (const auto &picture : pictures) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(picture.second);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        Orvan::Document::BlobNode *blob = Orvan::Document::createBlobNode(m_doc->resourcesNode());
        // The title is what ties picture and text together: the src in the HTML below must name it
        // exactly.
        blob->setTitle(picture.first);
        blob->setBlob(bytes);
    }
    // Two texts, each with its own picture: the second text finds its picture too.
    IdeaNode *root = addIdea(m_doc.get(), QStringLiteral("Garden"), IdeaTypes::Text,
                             QStringLiteral("<p>The gate <img src=\"gate.png\"> stands open.</p>"));
    addChild(m_doc.get(), root, QStringLiteral("Wall"), IdeaTypes::Text,
             QStringLiteral("<p>The wall:</p><p><img src=\"wall.png\"></p>"));
    const QString path = m_dir->filePath(QStringLiteral("pictures.docx"));
    QCOMPARE(exportError(QStringLiteral("pictures.docx")), QString());
    // The pictures went to Word from a folder that is gone now.
    QVERIFY(QDir(m_dir->filePath(QStringLiteral("temp"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    if (!TestSupport::officeReaderAvailable())
        QSKIP("LibreOffice or pdftotext is not installed");
    QString error;
    // Starts at -1, so a reader that does not fill in the number of pictures cannot be taken for
    // one that found some.
    int count = -1;
    const QString text = TestSupport::officeFileText(path, &error, &count).simplified();
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    QCOMPARE(count, 2);
    const QString missing = missingInOrder(text, {QStringLiteral("Garden"), QStringLiteral("The gate"),
                                                  QStringLiteral("stands open."), QStringLiteral("Wall"),
                                                  QStringLiteral("The wall:")});
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
}

// The name serves three times: to find the example, to name the written file and to label the
// output. The pieces are listed in the order in which they must appear, so a change to an
// example's text or order has to be followed here.
void tst_WordContent::shippedExamplesReadBackInLibreOffice_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("trip planner") << QStringLiteral("Trip Planner")
                                  << QStringList{QStringLiteral("Weekend trip to the coast"),
                                                 QStringLiteral("An example of a plan"), QStringLiteral("Travel"),
                                                 QStringLiteral("Out on Friday"), QStringLiteral("Leaves at 18:10"),
                                                 QStringLiteral("Guest house near the harbour"),
                                                 QStringLiteral("Two nights, breakfast included."),
                                                 QStringLiteral("Coastal walk"), QStringLiteral("Rain jacket"),
                                                 QStringLiteral("Budget")};
    QTest::newRow("essay example") << QStringLiteral("Essay Example")
                                   << QStringList{QStringLiteral("Should towns plant more trees?"),
                                                  QStringLiteral("Introduction"), QStringLiteral("Walk down a street"),
                                                  QStringLiteral("Cooler streets"), QStringLiteral("Cleaner air"),
                                                  QStringLiteral("Healthier people"), QStringLiteral("But they cost money"),
                                                  QStringLiteral("Conclusion"), QStringLiteral("street by street.")};
}

void tst_WordContent::shippedExamplesReadBackInLibreOffice()
{
    QFETCH(QString, name);
    QFETCH(QStringList, expected);
    // Resolved from the folder of the test program, so the working directory does not matter but
    // the layout of the build folder does. The check after it reports the full path if the example
    // is not there.
    const QString source = QDir(QCoreApplication::applicationDirPath())
                               .absoluteFilePath(QStringLiteral("../../../app/Resources/Examples/en/%1.twvd").arg(name));
    QVERIFY2(QFileInfo::exists(source), qPrintable(source));
    auto doc = std::make_unique<DocumentObj>(nullptr);
    // import() takes the address of a document pointer. It gets this second pointer and not the
    // owner, so the unique_ptr keeps the document and deletes it at the end.
    DocumentObj *target = doc.get();
    const std::unique_ptr<Orvan::Persistence::DocImporter> importer(
        Orvan::Persistence::createImporter(Orvan::Persistence::NativeImporterType));
    importer->import(source, &target, 0);
    const QString path = m_dir->filePath(name + QStringLiteral(".docx"));
    QCOMPARE(exportError(name + QStringLiteral(".docx"), 14, doc.get()), QString());
    QVERIFY(!zipMember(path, QStringLiteral("word/document.xml")).isEmpty());
    if (!TestSupport::officeReaderAvailable())
        QSKIP("LibreOffice or pdftotext is not installed");
    QString error;
    const QString text = TestSupport::officeFileText(path, &error).simplified();
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    const QString missing = missingInOrder(text, expected);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    // No cross-reference key is left in the text.
    QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[0-9a-f]{32}"))), qPrintable(text));
}

TW_TEST_MAIN(tst_WordContent)
#include "tst_wordcontent.moc"
