/*
 * Exports small idea documents to .doc and .docx and checks the result from two sides. Some tests
 * put a recording object in Word's place, script its answers, run the export and then compare the
 * calls it received. Others leave the platform's own automation in and read the written file back
 * through LibreOffice. Both kinds go through exportError, which turns a thrown exception into text
 * that can be compared. Answers must be scripted before the export starts, since the exporter asks
 * for them while it runs; recorded calls, and what is left in the temp folder, are looked at after
 * it has returned.
 */
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/styles/BibStyle.h"
#include "document/styles/DocumentSettings.h"
#include "framework/app/AppEnv.h"
#include "persistence/export/ExporterRegistration.h"
#include "persistence/export/office/MSDocxExporter.h"
#include "persistence/import/MSXmlBibliography.h"
#include "platform/office/automation/AutomationFactory.h"
#include "platform/office/automation/AutomationSignatures.h"
#include "platform/office/recording/RecordingAutomation.h"
#include "platform/office/word/LibreOfficeConverter.h"
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "core/Exception.h"
#include "tests/persistence/export/ExportFixtures.h"
#include "tests/persistence/export/WordExportTest.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/OfficeReader.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamWriter>

#include <memory>

using ExportFixtures::addChild;
using ExportFixtures::addIdea;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Office::AutomationOverride;
using Orvan::Office::RecordedCall;
using Orvan::Office::RecordingAutomationObject;
using Orvan::Office::RecordingScript;
using Orvan::Persistence::DocExporter;
namespace Sig = Orvan::Office::Sig;
namespace IdeaTypes = Orvan::Document::IdeaNodeTypes;

namespace {

// Positions in the record's field table, shared by the records built here and by the tag read back
// from the exported XML. They must agree with the numbering BibRefStruct uses, or the tests would
// fill and compare other fields.
constexpr int TagField = 2;
constexpr int AuthorField = 5;
constexpr int TitleField = 24;
constexpr int YearField = 27;

// No tag is set, which untaggedReferenceGetsItsShortTag depends on; a test that needs a given tag
// sets TagField itself afterwards. Several authors go into one string separated by semicolons:
// "Okafor, Chidi; Tanaka, Petr" is later cited as "Okafor and Tanaka".
Orvan::BibRefLib::BibRefStruct bookBy(const QString &author, const QString &title, const QString &year)
{
    Orvan::BibRefLib::BibRefStruct record;
    record.setRefType(1);
    record.setFieldFromText(AuthorField, author, true);
    record.setFieldFromText(TitleField, title, true);
    record.setFieldFromText(YearField, year, true);
    return record;
}

// Uses the same writeMSSource routine that the persistence code offers for sources, so the text
// has the form readMSSourceText understands and can be compared as a whole string with what is
// handed to Word.
QString sourceXml(const Orvan::BibRefLib::BibRefStruct &record)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    Orvan::Persistence::writeMSSource(record, &writer);
    return xml;
}

// QUuid::toString keeps the braces, so the target reads "#{...}". Both values go through one arg
// call, which replaces the two markers in a single pass: a "%1" inside the text would stay as it
// is instead of being filled in again.
QString link(const QUuid &id, const QString &text)
{
    return QStringLiteral("<a href=\"#%1\">%2</a>").arg(id.toString(), text);
}

// A call as "name [arg, arg]" for comparing scripts.
QString callText(const RecordedCall &call)
{
    // Strings are put in quotes and other values are not, so the text "0" and the number 0 give
    // different results. A save with a path and a number becomes: name ["/tmp/one.docx", 12]. An
    // empty string shows as "" and therefore still counts as an argument.
    QStringList args;
    for (const QVariant &value : call.arguments)
        args << (value.type() == QVariant::String ? QLatin1Char('"') + value.toString() + QLatin1Char('"')
                                                  : value.toString());
    return call.name + QStringLiteral(" [") + args.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// The lines LibreOffice shows of a written file, trimmed, without the empty ones.
QStringList shownLines(const QString &path, QString *error)
{
    QStringList lines;
    // Trimming also takes off form feeds, which QString counts as white space, so a page break in
    // the text does not change the line that follows it. A failed read is reported through error,
    // and callers check for an empty list first so that this message is shown instead of a long
    // list difference.
    for (const QString &line : TestSupport::officeFileText(path, error).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    }
    return lines;
}

} // namespace

// QTest runs the private slots in the order of their declaration and pairs each function with the
// slot of the same name ending in _data, once per row. A new test has to be declared among these
// slots to be run at all.
class tst_WordExports : public WordExportTest
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void oneIdeaDocxCallScript();
    void openTargetFailsAndQuits();
    void launchFailureIsNotWrapped();
    void docHandsWordTheStyledPage_data();
    void docHandsWordTheStyledPage();
    void emptyDocumentIsStillSaved();
    void outlineWritesHeadingsOnly();
    void untaggedReferenceGetsItsShortTag();
    void docBreaksOnlyLinkedPicturesAndRemovesItsFolder();
    void masterSourceGivesItsTagAndXml();
    void crossReferences_data();
    void crossReferences();
    void crossReferenceErrorNamesSourceAndDescription();
    void captionLabelAddedOnce();
    void docxOpensInLibreOffice();
    void contentsStandBeforeTheHeadingsThatFollow();
    void listsAndSourcesStandBeforeTheHeadingsThatFollow();
    void citationsFollowTheBibliographyStyle_data();
    void citationsFollowTheBibliographyStyle();
    void docThroughLibreOffice();
    void docKeepsTablesAsTables();
    void refusedSaveIsAFailure();

private:
    // Declared outside the slots section, so QTest does not take it for a test.
    QString exportError(int type, const QString &path);
};

// QTest calls this before each test function and again before each data row, so rows do not build
// on one another's document.
void tst_WordExports::init()
{
    setUpExport();
}

// Runs after each test or row even when a check in it failed or it was skipped. Clean-up placed
// here is therefore reached, while statements after a failed QVERIFY or QCOMPARE in the test body
// are not.
void tst_WordExports::cleanup()
{
    tearDownExport();
}

// An empty result means the export went through; otherwise it is the message a user would get. The
// exporter lives only inside this function, so when callers look at the temp folder or at the last
// recorded call, its destructor has already run. Other kinds of exception are not caught here and
// reach QTest.
QString tst_WordExports::exportError(int type, const QString &path)
{
    // Types 12 and 13 are used in these tests for .doc, as document and as outline, and 14 and 15
    // for the same two in .docx. The type selects the exporter; the suffix of the path does not,
    // as launchFailureIsNotWrapped shows by giving one .doc path to both 12 and 14.
    const std::unique_ptr<DocExporter> exporter(Orvan::Persistence::createDocExporter(type, QString()));
    // A text of its own, so that an unregistered type fails the comparison with an empty string
    // instead of passing as a successful export.
    if (!exporter)
        return QStringLiteral("no exporter");
    try {
        exporter->exportToFile(path, m_doc.get());
    } catch (const Orvan::Util::Exception &error) {
        return error.message();
    }
    return QString();
}

// Pins the order of the calls that frame an export: quiet the application, look whether the target
// is already open, add a document, switch its checking and tracking off, write, switch them on
// again, save, close, quit. A change of order in the exporter shows up here first.
void tst_WordExports::oneIdeaDocxCallScript()
{
    auto script = recordingWord();
    addIdea(m_doc.get(), QStringLiteral("Only"));
    const QString path = m_dir->filePath(QStringLiteral("one.docx"));
    QCOMPARE(exportError(14, path), QString());

    // Only these calls are compared. Formatting calls in between are left out, so the writing of
    // the body can change without touching this list. The result keeps the order in which the
    // calls were made, not the order of the names, which is why one setter can appear twice at
    // different places.
    const QStringList names{QLatin1String(Sig::SetSaveInterval), QLatin1String(Sig::SetScreenUpdating),
                            QLatin1String(Sig::SetDisplayAlerts), QLatin1String(Sig::ItemVariant),
                            QLatin1String(Sig::DocumentsAdd), QLatin1String(Sig::SetShowSpellingErrors),
                            QLatin1String(Sig::SetShowGrammaticalErrors), QLatin1String(Sig::SetTrackMoves),
                            QLatin1String(Sig::SetTrackRevisions), QLatin1String(Sig::SetUserControl),
                            QLatin1String(Sig::SaveAs), QLatin1String(Sig::Close), QLatin1String(Sig::Quit)};
    QStringList calls;
    for (const RecordedCall &call : script->callsNamed(names))
        calls << callText(call);
    // Word is given the path with the platform's own separators, both when the open documents are
    // searched and when the file is saved, so the expected text must be converted in the same way.
    const QString native = QDir::toNativeSeparators(path);
    // Switches arrive as numbers: 0 turns one off and -1, the automation value for true, turns it
    // on. The five document settings are turned off in the same order in which they are turned
    // back on, and that happens before SaveAs, so the saved document does not keep the values used
    // during the export.
    const QStringList expected{
        QStringLiteral("SetSaveInterval(int) [0]"),
        QStringLiteral("SetScreenUpdating(bool) [0]"),
        QStringLiteral("SetDisplayAlerts(WdAlertLevel) [0]"),
        QStringLiteral("Item(QVariant) [\"%1\"]").arg(native),
        QStringLiteral("Add(QVariant&, QVariant&, QVariant&, QVariant&) [\"\", 0, 0, 0]"),
        QStringLiteral("SetShowSpellingErrors(bool) [0]"),
        QStringLiteral("SetShowGrammaticalErrors(bool) [0]"),
        QStringLiteral("SetTrackMoves(bool) [0]"),
        QStringLiteral("SetTrackRevisions(bool) [0]"),
        QStringLiteral("SetUserControl(bool) [0]"),
        QStringLiteral("SetShowSpellingErrors(bool) [-1]"),
        QStringLiteral("SetShowGrammaticalErrors(bool) [-1]"),
        QStringLiteral("SetTrackMoves(bool) [-1]"),
        QStringLiteral("SetTrackRevisions(bool) [-1]"),
        QStringLiteral("SetUserControl(bool) [-1]"),
        QStringLiteral("SaveAs(const QVariant &,const QVariant &) [\"%1\", 12]").arg(native),
        QStringLiteral("Close(QVariant&, QVariant&, QVariant&) [0, 0, 0]"),
        QStringLiteral("Quit() []"),
    };
    QCOMPARE(calls, expected);
    // The heading went in, styled as a first-level heading.
    QVERIFY(!script->callsNamed({QLatin1String(Sig::InsertAfter)}).isEmpty());
    // The emptiness check above has to come first, because first() on an empty list is undefined
    // and would bring down the whole test program instead of failing one test.
    QCOMPARE(script->callsNamed({QLatin1String(Sig::InsertAfter)}).first().arguments,
             QVariantList{QStringLiteral("Only")});
    QCOMPARE(script->callsNamed({QLatin1String(Sig::SetStyle)}).first().arguments, QVariantList{-2});
}

// The recording object reports the target as already open. The export must then stop before it
// adds a document, yet still quit the Word it started and remove what it had put in the temp
// folder.
void tst_WordExports::openTargetFailsAndQuits()
{
    auto script = recordingWord();
    // Any lookup by path in Documents now finds something. This is the same Item call that stands
    // just before Add in oneIdeaDocxCallScript.
    script->answer(QStringLiteral("Documents"), QLatin1String(Sig::ItemVariant), true);
    // With a picture, so that the export has made its picture folder before it fails.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    addIdea(m_doc.get(), QStringLiteral("Only"), IdeaTypes::Image)->setImage(picture);
    const QString path = m_dir->filePath(QStringLiteral("open.docx"));
    QCOMPARE(exportError(14, path),
             QStringLiteral("Failed to write file '%1'.\nFile is currently open (probably in Word, please close it first).")
                 .arg(path));
    // Three separate things are checked after the message: no document was begun, Word was told to
    // quit exactly once, and nothing was written at the target. A second Quit would go to an
    // application that is already closing.
    QVERIFY(script->callsNamed({QLatin1String(Sig::DocumentsAdd)}).isEmpty());
    QCOMPARE(script->callsNamed({QLatin1String(Sig::Quit)}).size(), 1);
    QVERIFY(!QFile::exists(path));
    QVERIFY(QDir(m_dir->filePath(QStringLiteral("temp"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// When Word cannot be started the message must come through as it is, without the "Failed to write
// file" line that other errors get in front. It contains HTML, so a wrapper in plain text around
// it would mix the two forms.
void tst_WordExports::launchFailureIsNotWrapped()
{
    // The factory returns null, which is how a failed launch looks to the exporter. Setting
    // m_override directly takes the place of recordingWord, so there is no script and there are no
    // calls to compare.
    m_override = std::make_unique<AutomationOverride>(QLatin1String(Sig::WordApplication),
                                                      []() -> Orvan::Office::AutomationObject * { return nullptr; });
    addIdea(m_doc.get(), QStringLiteral("Only"));
    for (int type : {12, 14}) {
        const QString path = m_dir->filePath(QStringLiteral("x.doc"));
        QCOMPARE(exportError(type, path),
                 QStringLiteral("Failed to launch Microsoft Word to convert '%1'.<br>Is Microsoft Word installed?").arg(path));
    }
}

// The two rows differ only in whether body text may appear on the page; the titles are expected in
// both.
void tst_WordExports::docHandsWordTheStyledPage_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("bodies");
    QTest::newRow("document") << 12 << true;
    QTest::newRow("outline") << 13 << false;
}

// For .doc the exporter writes an HTML page and has Word open it. The test reads that page at the
// moment of the Open call and checks its titles, bodies and style block.
void tst_WordExports::docHandsWordTheStyledPage()
{
    QFETCH(int, type);
    QFETCH(bool, bodies);
    auto script = recordingWord();
    // Shared between the test and the handler, because the handler is stored in the script and
    // must not refer to a local string that could go away before it.
    auto page = std::make_shared<QString>();
    // The page is read while Word has it: it is gone after the export.
    script->answerWith(QStringLiteral("Documents"), QLatin1String(Sig::Open),
                       [page](const RecordedCall &call, RecordingAutomationObject *) -> QVariant {
                           // The path arrives with native separators and is turned back before Qt
                           // opens it. If the file cannot be read, the string stays empty and the
                           // check for "Walls" below fails, so a page that was not yet written
                           // when Word was told to open it is noticed.
                           QFile file(QDir::fromNativeSeparators(call.arguments.value(0).toString()));
                           if (file.open(QIODevice::ReadOnly))
                               *page = QString::fromUtf8(file.readAll());
                           return QVariant();
                       });
    IdeaNode *central = addIdea(m_doc.get(), QStringLiteral("Walls"), IdeaTypes::Text,
                                QStringLiteral("<p>Dry stone body</p>"));
    addChild(m_doc.get(), central, QStringLiteral("Footings"));
    QCOMPARE(exportError(type, m_dir->filePath(QStringLiteral("page.doc"))), QString());
    QVERIFY(page->contains(QLatin1String("Walls")));
    QVERIFY(page->contains(QLatin1String("Footings")));
    QCOMPARE(page->contains(QLatin1String("Dry stone body")), bodies);
    QVERIFY(page->contains(QLatin1String("<style")));
    // The idea's id, braces included, must not appear as an anchor on the page, in either of the
    // two ways HTML can name one. No link in this document points to that idea.
    QVERIFY(!page->contains(QStringLiteral("name=\"%1\"").arg(central->id().toString())));
    QVERIFY(!page->contains(QStringLiteral("id=\"%1\"").arg(central->id().toString())));
    // No shapes: nothing to break, and the document is saved all the same.
    QVERIFY(script->callsNamed({QLatin1String(Sig::BreakLink), QLatin1String(Sig::ItemInt)}).isEmpty());
    QCOMPARE(script->callsNamed({QLatin1String(Sig::SaveAs)}).size(), 1);
}

// With no ideas there is nothing to insert and no bibliography to ask for, but the frame of add,
// save and close must still run once each, so that the user gets an empty file and not none.
void tst_WordExports::emptyDocumentIsStillSaved()
{
    auto script = recordingWord();
    const QString path = m_dir->filePath(QStringLiteral("empty.docx"));
    QCOMPARE(exportError(14, path), QString());
    QVERIFY(script->callsNamed({QLatin1String(Sig::InsertAfter), QLatin1String(Sig::Bibliography)}).isEmpty());
    QCOMPARE(script->callsNamed({QLatin1String(Sig::DocumentsAdd)}).size(), 1);
    QCOMPARE(script->callsNamed({QLatin1String(Sig::SaveAs)}).size(), 1);
    QCOMPARE(script->callsNamed({QLatin1String(Sig::Close)}).size(), 1);
}

// One idea of each kind that matters to the outline: a text with a body, a reference and a link.
// Since the number of insertions is compared, a body or link title that slips in fails the test
// even if both headings are right.
void tst_WordExports::outlineWritesHeadingsOnly()
{
    auto script = recordingWord();
    IdeaNode *central = addIdea(m_doc.get(), QStringLiteral("Walls"), IdeaTypes::Text, QStringLiteral("<p>Body</p>"));
    IdeaNode *reference = addChild(m_doc.get(), central, QStringLiteral("Gardens"), IdeaTypes::BibRef);
    reference->setBibRef(bookBy(QStringLiteral("Smith, Jane"), QStringLiteral("Gardens of Stone"), QStringLiteral("2001")));
    addChild(m_doc.get(), central, QStringLiteral("Site"), IdeaTypes::Hyperlink);
    QCOMPARE(exportError(15, m_dir->filePath(QStringLiteral("outline.docx"))), QString());
    QStringList written;
    for (const RecordedCall &call : script->callsNamed({QLatin1String(Sig::InsertAfter)}))
        written << call.arguments.value(0).toString();
    // The reference gets a heading in the outline; the link idea none; no text is written.
    QCOMPARE(written.size(), 2);
    QCOMPARE(written.first(), QStringLiteral("Walls"));
    // Only the end is compared, since a heading may carry something in front of the title.
    QVERIFY(written.last().endsWith(QLatin1String("Gardens")));
}

// Word ties a citation field to its source by the tag, so a record without one needs a tag made
// for it, and the same tag must appear both in the source's XML and in the field.
void tst_WordExports::untaggedReferenceGetsItsShortTag()
{
    auto script = recordingWord();
    IdeaNode *reference = addIdea(m_doc.get(), QStringLiteral("Gardens"), IdeaTypes::BibRef);
    reference->setBibRef(bookBy(QStringLiteral("Smith, Jane"), QStringLiteral("Gardens of Stone"), QStringLiteral("2001")));
    // Taken from the record before the export, so the expected value does not come from what the
    // export wrote. It must not be empty, or the two comparisons below would hold for a missing
    // tag as well.
    const QString shortTag = reference->bibRef().shortTag();
    QVERIFY(!shortTag.isEmpty());
    addIdea(m_doc.get(), QStringLiteral("Text"), IdeaTypes::Text,
            QStringLiteral("<p>As shown (") + link(reference->id(), QStringLiteral("Smith")) + QStringLiteral(").</p>"));
    QCOMPARE(exportError(14, m_dir->filePath(QStringLiteral("tagged.docx"))), QString());
    const QList<RecordedCall> sources = script->callsNamed({QLatin1String(Sig::AddString)});
    QCOMPARE(sources.size(), 1);
    // The source is parsed back instead of being compared as text, so only the tag counts here and
    // the layout of the XML may change.
    const Orvan::BibRefLib::BibRefStruct written = Orvan::Persistence::readMSSourceText(sources.first().arguments.value(0).toString());
    QCOMPARE(written.field(TagField).toString(), shortTag);
    const QList<RecordedCall> fields = script->callsNamed({QLatin1String(Sig::FieldsAdd)});
    QCOMPARE(fields.size(), 1);
    // The first argument is the range the field goes into and has no fixed value to compare, so
    // the comparison starts at the second. The last one is the tag that leads Word to the source.
    QCOMPARE(fields.first().arguments.mid(1), (QVariantList{96, shortTag}));
    // The brackets typed around the citation are gone.
    QStringList written2;
    for (const RecordedCall &call : script->callsNamed({QLatin1String(Sig::InsertAfter)}))
        written2 << call.arguments.value(0).toString();
    // The paragraph "As shown (Smith)." must reach Word as "As shown ", a field, and ".". Word's
    // citation brings its own brackets, so keeping the typed ones would show them twice.
    QVERIFY2(written2.contains(QStringLiteral("As shown ")), qPrintable(written2.join(QLatin1Char('|'))));
    QVERIFY(written2.contains(QStringLiteral(".")));
}

// Pictures on the opened page are links to files in a folder that is deleted after the export.
// Their links must be broken so that Word stores the pictures in the .doc, while a shape of
// another type must be left alone.
void tst_WordExports::docBreaksOnlyLinkedPicturesAndRemovesItsFolder()
{
    auto script = recordingWord();
    script->answer(QStringLiteral("InlineShapes"), QLatin1String(Sig::Count), 3);
    // Items 1 and 3 are linked pictures, item 2 an embedded one.
    script->answerWith(QStringLiteral("LinkFormat"), QLatin1String(Sig::Type),
                       [](const RecordedCall &, RecordingAutomationObject *object) -> QVariant {
                           // The type is asked of LinkFormat, whose parent is the shape; the
                           // number the shape was fetched with is kept as its query argument.
                           // Shapes count from 1, so for 1, 2 and 3 the answers are 1, 2 and 1,
                           // and only the first and the third may be broken.
                           auto *item = qobject_cast<RecordingAutomationObject *>(object->parent());
                           return item->queryArguments().value(0).toInt() == 2 ? 2 : 1;
                       });
    addIdea(m_doc.get(), QStringLiteral("Only"), IdeaTypes::Text, QStringLiteral("<p>Body text</p>"));
    const QString path = m_dir->filePath(QStringLiteral("old.doc"));
    QCOMPARE(exportError(12, path), QString());

    QStringList broken;
    for (const RecordedCall &call : script->callsNamed({QLatin1String(Sig::BreakLink)}))
        broken << call.object;
    // The recorded object path does not contain the item number, so both entries read alike. What
    // the comparison proves is that exactly two links were broken, and that this was done on the
    // active document.
    QCOMPARE(broken, (QStringList{QStringLiteral("Word/ActiveDocument/InlineShapes/Item(int)/LinkFormat"),
                                  QStringLiteral("Word/ActiveDocument/InlineShapes/Item(int)/LinkFormat")}));
    // Each shape is fetched once, three in all. Fetching a shape again for every property would
    // raise this number.
    const QList<RecordedCall> items = script->callsNamed({QLatin1String(Sig::ItemInt)});
    QCOMPARE(items.size(), 3);
    const QList<RecordedCall> saves = script->callsNamed({QLatin1String(Sig::SaveAs)});
    QCOMPARE(saves.size(), 1);
    QCOMPARE(saves.first().arguments, (QVariantList{QDir::toNativeSeparators(path), 0}));
    // Quit has to be the very last call, as later ones would go to an application that has been
    // told to end.
    QCOMPARE(script->calls().last().name, QLatin1String(Sig::Quit));

    // Word was handed a page in a fresh braced-UUID folder, which is gone now.
    const QList<RecordedCall> opens = script->callsNamed({QLatin1String(Sig::Open)});
    QCOMPARE(opens.size(), 1);
    // The folder has a name of its own for each export, so two exports running at once would not
    // write into each other's page. The file inside is named in the same pattern, with the suffix
    // html.
    const QFileInfo page(QDir::fromNativeSeparators(opens.first().arguments.value(0).toString()));
    const QRegularExpression braced(QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"));
    QVERIFY2(braced.match(page.dir().dirName()).hasMatch(), qPrintable(page.dir().dirName()));
    QVERIFY(braced.match(page.completeBaseName()).hasMatch());
    QCOMPARE(page.suffix(), QStringLiteral("html"));
    QVERIFY(!page.dir().exists());
    QVERIFY(QDir(m_dir->filePath(QStringLiteral("temp"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// When Word's master list already holds the cited work, the export takes that entry over as it
// stands. The document's source is then the master's XML, and the citation must use the master's
// tag, since a field with our own tag would find no source.
void tst_WordExports::masterSourceGivesItsTagAndXml()
{
    auto script = recordingWord();
    Orvan::BibRefLib::BibRefStruct ours = bookBy(QStringLiteral("Smith, Jane"), QStringLiteral("Gardens of Stone"),
                                                 QStringLiteral("2001"));
    // The two records differ only in their tag, "ours" against "Master01". They can therefore be
    // matched only by their content, and the result shows which of the two was used.
    ours.setFieldFromText(TagField, QStringLiteral("ours"), true);
    Orvan::BibRefLib::BibRefStruct master = ours;
    master.setFieldFromText(TagField, QStringLiteral("Master01"), true);
    const QString masterXml = sourceXml(master);
    const QString otherXml = sourceXml(bookBy(QStringLiteral("Roe, Ann"), QStringLiteral("Other"), QStringLiteral("1999")));
    // The application's list is the master list; the document's starts empty.
    script->answerWith(QStringLiteral("*"), QLatin1String(Sig::Count),
                       [](const RecordedCall &call, RecordingAutomationObject *) -> QVariant {
                           // Both lists answer to the same Count call, so the handler tells them
                           // apart by the object path: two entries for the application's list,
                           // none for any other object.
                           return call.object == QLatin1String("Word/Bibliography/Sources") ? 2 : 0;
                       });
    script->answerWith(QStringLiteral("Sources/Item(int)"), QLatin1String(Sig::XML),
                       [masterXml, otherXml](const RecordedCall &, RecordingAutomationObject *object) -> QVariant {
                           // The first entry is a different book and the second is the match, so a
                           // search that looks only at the first entry, or takes it without
                           // comparing, fails. Entries are numbered from 1.
                           return object->queryArguments().value(0).toInt() == 1 ? otherXml : masterXml;
                       });
    IdeaNode *reference = addIdea(m_doc.get(), QStringLiteral("Gardens"), IdeaTypes::BibRef);
    reference->setBibRef(ours);
    addIdea(m_doc.get(), QStringLiteral("Text"), IdeaTypes::Text,
            QStringLiteral("<p>Walls last ") + link(reference->id(), QStringLiteral("Smith")) + QStringLiteral(".</p>"));
    QCOMPARE(exportError(14, m_dir->filePath(QStringLiteral("cited.docx"))), QString());

    const QList<RecordedCall> added = script->callsNamed({QLatin1String(Sig::AddString)});
    QCOMPARE(added.size(), 1);
    // The path shows that the source was added to the new document's list and not to the
    // application's own, so the user's master list is left unchanged.
    QCOMPARE(added.first().object, QStringLiteral("Word/Documents/Add(QVariant&, QVariant&, QVariant&, QVariant&)/Bibliography/Sources"));
    QCOMPARE(added.first().arguments, QVariantList{masterXml});
    const QList<RecordedCall> fields = script->callsNamed({QLatin1String(Sig::FieldsAdd)});
    QCOMPARE(fields.size(), 1);
    QCOMPARE(fields.first().arguments.mid(1), (QVariantList{96, QStringLiteral("Master01")}));
}

// Each row describes a link, the headings Word claims to have, and the calls that should follow.
// In crossReference the third value is the heading's place in that list, counted from 1: in
// "Intro", " Target " it is 2. The blanks around Target check that titles are compared without
// outer spaces.
void tst_WordExports::crossReferences_data()
{
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QString>("target"); // heading, twin (a second idea of that title), deleted, reference
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QStringList>("expected");
    const QStringList headings{QStringLiteral("Intro"), QStringLiteral(" Target ")};
    const QString crossReference = QStringLiteral("InsertCrossReference [1, -1, 2, true, false]");
    QTest::newRow("key alone") << QString() << QStringLiteral("heading") << headings << QStringList{crossReference};
    // Word hands out a word together with the text stuck to it. With the selection ending at 100
    // and a tail of three characters, "xy ", the end is moved to 97, so that only the key is
    // replaced and the tail stays.
    QTest::newRow("key with trailing text") << QStringLiteral("xy ") << QStringLiteral("heading") << headings
                                            << QStringList{QStringLiteral("SetEnd(int) [97]"), crossReference};
    QTest::newRow("deleted target") << QString() << QStringLiteral("deleted") << headings
                                    << QStringList{QStringLiteral("InsertAfter(QString) [\"???????????\"]")};
    // Two headings of one text: the link keeps to its own target, the first.
    QTest::newRow("twin headings") << QString() << QStringLiteral("twin")
                                   << QStringList{QStringLiteral("Intro"), QStringLiteral("Target"), QStringLiteral("Target")}
                                   << QStringList{crossReference};
    // Nothing in Word to refer to: the key gives way to the target's title.
    QTest::newRow("reference target") << QStringLiteral("xy ") << QStringLiteral("reference") << headings
                                      << QStringList{QStringLiteral("SetEnd(int) [97]"), QStringLiteral("Text [\"Target\"]")};
    QTest::newRow("heading not in Word") << QString() << QStringLiteral("heading") << QStringList{QStringLiteral("Intro")}
                                         << QStringList{QStringLiteral("Text [\"Target\"]")};
}

// A link to another idea is first written as a key of 32 hex digits, the target's id without
// braces and dashes. After the body is written, the exporter walks through the words and replaces
// each key by a cross-reference, or by the title if Word has no such heading. The selection is
// simulated here with three words and an index.
void tst_WordExports::crossReferences()
{
    QFETCH(QString, tail);
    QFETCH(QString, target);
    QFETCH(QStringList, headings);
    QFETCH(QStringList, expected);
    auto script = recordingWord();
    // The walk: "see ", the key written for the link (with the tail), "more".
    auto index = std::make_shared<int>(0);
    // A bare pointer, because the handler that uses it is stored in the script itself; holding an
    // owning pointer there would make the script keep itself alive.
    RecordingScript *record = script.get();
    // Worked out again at each call, since the key is not known until the exporter has inserted
    // it. If no key was written, as with a deleted target, the middle word is just the tail.
    auto words = [record, tail]() {
        QString key;
        for (const RecordedCall &call : record->callsNamed({QLatin1String(Sig::InsertAfter)})) {
            const QString text = call.arguments.value(0).toString();
            if (QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(text).hasMatch())
                key = text;
        }
        return QStringList{QStringLiteral("see "), key + tail, QStringLiteral("more")};
    };
    // The jump to the start of the document puts the index back to the first word, so a walk begun
    // after an earlier one still sees all three.
    script->answerWith(QStringLiteral("Selection"), QLatin1String(Sig::HomeKey),
                       [index](const RecordedCall &, RecordingAutomationObject *) { *index = 0; return QVariant(); });
    script->answerWith(QStringLiteral("Selection"), QLatin1String(Sig::Next),
                       [index](const RecordedCall &, RecordingAutomationObject *) -> QVariant {
                           // The last index is 2. Returning false there ends the walk; without it
                           // a loop that runs until Next fails would never finish.
                           if (*index >= 2)
                               return false;
                           ++*index;
                           return true;
                       });
    script->answerWith(QStringLiteral("Selection"), QLatin1String(Sig::Text),
                       [index, words](const RecordedCall &, RecordingAutomationObject *) -> QVariant {
                           return words().value(*index);
                       });
    script->answer(QStringLiteral("Selection"), QLatin1String(Sig::End), 100);
    script->answerWith(QStringLiteral("*"), QLatin1String(Sig::GetCrossReferenceItems),
                       [headings](const RecordedCall &call, RecordingAutomationObject *) -> QVariant {
                           // Only item type 1 gets the headings. Other kinds of item answer with
                           // an empty list, so a target found there by mistake would not yield the
                           // expected call.
                           return call.arguments.value(0).toInt() == 1 ? headings : QStringList();
                       });
    addIdea(m_doc.get(), QStringLiteral("Intro"));
    IdeaNode *targetIdea = addIdea(m_doc.get(), QStringLiteral("Target"),
                                   target == QLatin1String("reference") ? IdeaTypes::BibRef : IdeaTypes::Text);
    if (target == QLatin1String("twin"))
        addIdea(m_doc.get(), QStringLiteral("Target"));
    // A fresh id belongs to no idea in the document, which is what a link looks like once its
    // target has been deleted. The Target idea itself still exists, so a search by title instead
    // of id would wrongly find it.
    const QUuid targetId = target == QLatin1String("deleted") ? QUuid::createUuid() : targetIdea->id();
    addIdea(m_doc.get(), QStringLiteral("Linking"), IdeaTypes::Text,
            QStringLiteral("<p>see ") + link(targetId, QStringLiteral("Target")) + QStringLiteral("xy more</p>"));
    QCOMPARE(exportError(14, m_dir->filePath(QStringLiteral("refs.docx"))), QString());

    QStringList calls;
    for (const RecordedCall &call : script->callsNamed({QLatin1String(Sig::SetEnd), QLatin1String(Sig::InsertCrossReference),
                                                       QLatin1String(Sig::InsertAfter), QLatin1String(Sig::Text)})) {
        // Only what the cross-reference pass does after the words were counted.
        if (call.name == QLatin1String(Sig::InsertAfter) && call.arguments.value(0).toString() != QLatin1String("???????????"))
            continue;
        // Reading and writing the selection's text are recorded under one name. The walk reads it
        // over and over, so only the writes are kept, as these are the replacements.
        if (call.name == QLatin1String(Sig::Text) && call.kind != RecordedCall::Set)
            continue;
        QString text = callText(call);
        // The full signature of this call is shortened so the expected rows stay readable; the
        // other names are compared as recorded.
        text.replace(QLatin1String(Sig::InsertCrossReference), QStringLiteral("InsertCrossReference"));
        calls << text;
    }
    QCOMPARE(calls, expected);
}

// An automation error in the middle of the walk must reach the user with the source and
// description Word gave, and must still close the document and quit, in that order.
void tst_WordExports::crossReferenceErrorNamesSourceAndDescription()
{
    auto script = recordingWord();
    auto walked = std::make_shared<bool>(false);
    RecordingScript *record = script.get();
    script->answerWith(QStringLiteral("Selection"), QLatin1String(Sig::Text),
                       [record](const RecordedCall &, RecordingAutomationObject *) -> QVariant {
                           // The selection answers with the key from the start, so the exporter
                           // comes to the failing insertion without a simulated walk. A length of
                           // 32 is enough to recognise the key, because the titles written here
                           // are much shorter.
                           for (const RecordedCall &call : record->callsNamed({QLatin1String(Sig::InsertAfter)})) {
                               if (call.arguments.value(0).toString().size() == 32)
                                   return call.arguments.value(0);
                           }
                           return QString();
                       });
    script->answer(QStringLiteral("*"), QLatin1String(Sig::GetCrossReferenceItems), QStringList{QStringLiteral("Target")});
    script->fail(QStringLiteral("Selection"), QLatin1String(Sig::InsertCrossReference), 5, QStringLiteral("S"),
                 QStringLiteral("D"));
    IdeaNode *target = addIdea(m_doc.get(), QStringLiteral("Target"));
    addIdea(m_doc.get(), QStringLiteral("Linking"), IdeaTypes::Text,
            QStringLiteral("<p>") + link(target->id(), QStringLiteral("Target")) + QStringLiteral("</p>"));
    const QString path = m_dir->filePath(QStringLiteral("fails.docx"));
    QCOMPARE(exportError(14, path),
             QStringLiteral("Failed to write file '%1'.\nFailed to insert cross reference.\nError source: 'S' Description 'D'")
                 .arg(path));
    // Close must come directly before Quit. If the document were left open, Word could stop to ask
    // about unsaved changes in a window nobody sees.
    QCOMPARE(script->calls().last().name, QLatin1String(Sig::Quit));
    QCOMPARE(script->calls().at(script->calls().size() - 2).name, QLatin1String(Sig::Close));
}

// Adding a caption label that is already known is avoided by asking first. Two pictures are used,
// so the second one must find the label that was added for the first.
void tst_WordExports::captionLabelAddedOnce()
{
    auto script = recordingWord();
    // Word knows no label at first; one added is known from then on.
    script->answerWith(QStringLiteral("CaptionLabels"), QLatin1String(Sig::ItemVariantRef),
                       [](const RecordedCall &call, RecordingAutomationObject *object) -> QVariant {
                           const QString label = call.arguments.value(0).toString();
                           // The answer is taken from the calls recorded so far: no until a label
                           // of that name was added, yes afterwards. An exporter that does not
                           // ask, or ignores the answer, adds the label twice and fails the count
                           // below.
                           for (const RecordedCall &earlier : object->script()->callsNamed({QLatin1String(Sig::AddVariantRef)})) {
                               if (earlier.arguments.value(0).toString() == label)
                                   return true;
                           }
                           return false;
                       });
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    IdeaNode *central = addIdea(m_doc.get(), QStringLiteral("Garden"));
    for (const QString &title : {QStringLiteral("Gate"), QStringLiteral("Wall")}) {
        IdeaNode *image = addChild(m_doc.get(), central, title, IdeaTypes::Image);
        image->setImage(picture);
        // Gate keeps an empty caption although the idea has a title. The expected ": " below
        // therefore also proves that the idea's title is not used in place of a missing caption.
        image->setCaption(title == QLatin1String("Gate") ? QString() : title);
    }
    QCOMPARE(exportError(14, m_dir->filePath(QStringLiteral("pictures.docx"))), QString());

    const QList<RecordedCall> added = script->callsNamed({QLatin1String(Sig::AddVariantRef)});
    QCOMPARE(added.size(), 1);
    const QString label = added.first().arguments.value(0).toString();
    QVERIFY(!label.isEmpty());
    QList<QVariantList> captions;
    for (const RecordedCall &call : script->callsNamed({QLatin1String(Sig::InsertCaption)}))
        captions << call.arguments;
    // The title follows ": " also when the caption is empty.
    QCOMPARE(captions, (QList<QVariantList>{{label, QStringLiteral(": "), 0, 1, 0},
                                            {label, QStringLiteral(": Wall"), 0, 1, 0}}));
    // Both pictures went to Word from one folder, removed after the export.
    const QList<RecordedCall> pictures = script->callsNamed({QLatin1String(Sig::AddPicture)});
    QCOMPARE(pictures.size(), 2);
    const QFileInfo first(QDir::fromNativeSeparators(pictures.at(0).arguments.value(0).toString()));
    QCOMPARE(QFileInfo(QDir::fromNativeSeparators(pictures.at(1).arguments.value(0).toString())).dir(), first.dir());
    QVERIFY(!first.dir().exists());
}

// Covers a whole document in one go: body text, contents, a picture with caption, a reference, a
// link to a heading, a citation and the bibliography, all read back from the real file. Without
// the reading programs it is skipped and not failed.
void tst_WordExports::docxOpensInLibreOffice()
{
    if (!TestSupport::officeReaderAvailable())
        QSKIP("LibreOffice or pdftotext is not installed");
    IdeaNode *central = addIdea(m_doc.get(), QStringLiteral("Stone walls"), IdeaTypes::Text,
                                QStringLiteral("<p>How walls are <b>built</b> without mortar.</p>"));
    addChild(m_doc.get(), central, QStringLiteral("Contents"), IdeaTypes::TOC);
    QImage photo(60, 40, QImage::Format_RGB32);
    photo.fill(Qt::darkYellow);
    IdeaNode *image = addChild(m_doc.get(), central, QStringLiteral("Photo"), IdeaTypes::Image);
    image->setImage(photo);
    image->setCaption(QStringLiteral("A finished wall"));
    IdeaNode *reference = addChild(m_doc.get(), central, QStringLiteral("Gardens"), IdeaTypes::BibRef);
    reference->setBibRef(bookBy(QStringLiteral("Smith, Jane"), QStringLiteral("Gardens of Stone"), QStringLiteral("2001")));
    IdeaNode *footings = addChild(m_doc.get(), central, QStringLiteral("Footings"), IdeaTypes::Text,
                                  QStringLiteral("<p>Lay the largest stones first.</p>"));
    addChild(m_doc.get(), central, QStringLiteral("Coping"), IdeaTypes::Text,
             QStringLiteral("<p>Flat stones on top, as in ") + link(footings->id(), QStringLiteral("footings"))
                 + QStringLiteral(" and (") + link(reference->id(), QStringLiteral("Smith")) + QStringLiteral(").</p>"));
    addChild(m_doc.get(), central, QStringLiteral("Sources"), IdeaTypes::Bib);
    const QString path = m_dir->filePath(QStringLiteral("walls.docx"));
    QCOMPARE(exportError(14, path), QString());

    QString error;
    // Starts at -1, a value no count can have, so a reader that never sets it cannot pass for a
    // result.
    int pictures = -1;
    // White space is reduced to single blanks, so where LibreOffice breaks a line or a page does
    // not matter. The tests that care about lines use shownLines instead.
    const QString text = TestSupport::officeFileText(path, &error, &pictures).simplified();
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    QCOMPARE(pictures, 1);
    // The table of contents lists the headings before they come.
    QVERIFY2(text.count(QStringLiteral("Footings")) >= 3, qPrintable(text));
    const QStringList inOrder{QStringLiteral("Stone walls"), QStringLiteral("How walls are built without mortar."),
                              QStringLiteral("Contents"), QStringLiteral("Footings"), QStringLiteral("Coping"),
                              QStringLiteral("Figure 1: A finished wall"), QStringLiteral("Footings"), QStringLiteral("Lay the largest stones first."),
                              QStringLiteral("Coping"), QStringLiteral("Flat stones on top, as in"),
                              QStringLiteral("Footings and [1]."), QStringLiteral("Sources"),
                              QStringLiteral("[1] J. Smith, Gardens of Stone, 2001.")};
    // Each search starts where the previous piece ended. That is how Footings and Coping can stand
    // twice in the list: the first time they are matched in the contents, the second time as
    // headings. The link text "footings" comes out as "Footings", because the reference shows the
    // heading it points to.
    int at = 0;
    for (const QString &piece : inOrder) {
        const int found = text.indexOf(piece, at);
        QVERIFY2(found >= 0, qPrintable(piece + QStringLiteral(" missing after ") + QString::number(at) + QStringLiteral(" in: ") + text));
        at = found + piece.size();
    }
    // A run of 32 hex digits in the text would be a link key that was never replaced.
    QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[0-9a-f]{32}"))), qPrintable(text));
    QVERIFY(QDir(m_dir->filePath(QStringLiteral("temp"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// The table of contents is a block of its own: each heading after it starts its own line, and
// the contents lines stay out of the heading that follows.
void tst_WordExports::contentsStandBeforeTheHeadingsThatFollow()
{
    if (!TestSupport::officeReaderAvailable())
        QSKIP("LibreOffice or pdftotext is not installed");
    IdeaNode *central = addIdea(m_doc.get(), QStringLiteral("Stone walls"), IdeaTypes::Text,
                                QStringLiteral("<p>How walls are built.</p>"));
    addChild(m_doc.get(), central, QStringLiteral("Contents"), IdeaTypes::TOC);
    addChild(m_doc.get(), central, QStringLiteral("Footings"), IdeaTypes::Text,
             QStringLiteral("<p>Lay the largest stones first.</p>"));
    addChild(m_doc.get(), central, QStringLiteral("Coping"), IdeaTypes::Text,
             QStringLiteral("<p>Flat stones on top.</p>"));
    const QString path = m_dir->filePath(QStringLiteral("contents.docx"));
    QCOMPARE(exportError(14, path), QString());

    QString error;
    const QStringList lines = shownLines(path, &error);
    QVERIFY2(!lines.isEmpty(), qPrintable(error));
    // The contents list names the central idea without a number, then its children from 1 on, the
    // contents heading included. No page numbers are expected on these lines.
    const QStringList contents{QStringLiteral("Stone walls"), QStringLiteral("1. Contents"), QStringLiteral("2. Footings"),
                               QStringLiteral("3. Coping")};
    const QStringList expected = QStringList{QStringLiteral("Stone walls"), QStringLiteral("How walls are built."),
                                             QStringLiteral("1. Contents")}
        + contents
        + QStringList{QStringLiteral("2. Footings"), QStringLiteral("Lay the largest stones first."),
                      QStringLiteral("3. Coping"), QStringLiteral("Flat stones on top.")};
    // The whole list is compared line by line, so a contents line that runs into "2. Footings", or
    // an empty heading of its own number, changes the result.
    QCOMPARE(lines, expected);
}

// A list of figures and a bibliography followed by more ideas: their lines, then the next
// heading on a line of its own.
void tst_WordExports::listsAndSourcesStandBeforeTheHeadingsThatFollow()
{
    if (!TestSupport::officeReaderAvailable())
        QSKIP("LibreOffice or pdftotext is not installed");
    IdeaNode *central = addIdea(m_doc.get(), QStringLiteral("Stone walls"));
    QImage photo(60, 40, QImage::Format_RGB32);
    photo.fill(Qt::darkYellow);
    IdeaNode *image = addChild(m_doc.get(), central, QStringLiteral("Photo"), IdeaTypes::Image);
    image->setImage(photo);
    image->setCaption(QStringLiteral("A finished wall"));
    IdeaNode *reference = addChild(m_doc.get(), central, QStringLiteral("Gardens"), IdeaTypes::BibRef);
    reference->setBibRef(bookBy(QStringLiteral("Smith, Jane"), QStringLiteral("Gardens of Stone"), QStringLiteral("2001")));
    addChild(m_doc.get(), central, QStringLiteral("Figures"), IdeaTypes::LOI);
    addChild(m_doc.get(), central, QStringLiteral("Footings"), IdeaTypes::Text,
             QStringLiteral("<p>As in (") + link(reference->id(), QStringLiteral("Smith")) + QStringLiteral(").</p>"));
    addChild(m_doc.get(), central, QStringLiteral("Sources"), IdeaTypes::Bib);
    addChild(m_doc.get(), central, QStringLiteral("Coping"), IdeaTypes::Text, QStringLiteral("<p>Flat stones on top.</p>"));
    const QString path = m_dir->filePath(QStringLiteral("lists.docx"));
    QCOMPARE(exportError(14, path), QString());

    QString error;
    const QStringList lines = shownLines(path, &error);
    QVERIFY2(!lines.isEmpty(), qPrintable(error));
    // The picture and the reference get no numbered heading, so numbering starts with Figures,
    // although it is the third child. The caption appears twice, once under the picture and once
    // in the list of figures.
    const QStringList expected{QStringLiteral("Stone walls"), QStringLiteral("Figure 1: A finished wall"),
                               QStringLiteral("1. Figures"), QStringLiteral("Figure 1: A finished wall"),
                               QStringLiteral("2. Footings"), QStringLiteral("As in [1]."), QStringLiteral("3. Sources"),
                               QStringLiteral("[1] J. Smith, Gardens of Stone, 2001."), QStringLiteral("4. Coping"),
                               QStringLiteral("Flat stones on top.")};
    QCOMPARE(lines, expected);
}

// Each row gives the setting in the document, the style name Word must be told, and the text to be
// found in this order. The same two works give different orders: numbered style lists Smith first
// because he is cited first, while the author style sorts by name and puts Okafor before Smith.
void tst_WordExports::citationsFollowTheBibliographyStyle_data()
{
    QTest::addColumn<int>("refStyle");
    QTest::addColumn<QString>("wordStyle");
    QTest::addColumn<QStringList>("inOrder");
    // The second reference idea is cited first: numbers follow the citations, not the ideas.
    QTest::newRow("indexed") << 1 << QStringLiteral("IEEE")
                             << QStringList{QStringLiteral("Walls stand [1] when footed [2]."), QStringLiteral("Sources"),
                                            QStringLiteral("[1] J. Smith, Gardens of Stone, 2001."),
                                            QStringLiteral("[2] C. Okafor and P. Tanaka, Dry stone, 1990.")};
    QTest::newRow("harvard") << 2 << QStringLiteral("Harvard - Anglia")
                             << QStringList{QStringLiteral("Walls stand (Smith, 2001) when footed (Okafor and Tanaka, 1990)."),
                                            QStringLiteral("Sources"),
                                            QStringLiteral("Okafor, Chidi; Tanaka, Petr (1990). Dry stone."),
                                            QStringLiteral("Smith, Jane (2001). Gardens of Stone.")};
}

// Runs the same document through two exports: one recorded, to see what Word is told, and one
// real, to see what the file shows. The first half also runs where LibreOffice is missing.
void tst_WordExports::citationsFollowTheBibliographyStyle()
{
    QFETCH(int, refStyle);
    QFETCH(QString, wordStyle);
    QFETCH(QStringList, inOrder);
    m_doc->documentSettings()->bibStyle()->setRefStyle(refStyle);
    IdeaNode *central = addIdea(m_doc.get(), QStringLiteral("Stone walls"));
    IdeaNode *okafor = addChild(m_doc.get(), central, QStringLiteral("Okafor"), IdeaTypes::BibRef);
    okafor->setBibRef(bookBy(QStringLiteral("Okafor, Chidi; Tanaka, Petr"), QStringLiteral("Dry stone"), QStringLiteral("1990")));
    IdeaNode *smith = addChild(m_doc.get(), central, QStringLiteral("Smith"), IdeaTypes::BibRef);
    smith->setBibRef(bookBy(QStringLiteral("Smith, Jane"), QStringLiteral("Gardens of Stone"), QStringLiteral("2001")));
    addChild(m_doc.get(), central, QStringLiteral("Standing"), IdeaTypes::Text,
             QStringLiteral("<p>Walls stand (") + link(smith->id(), QStringLiteral("Smith")) + QStringLiteral(") when footed (")
                 + link(okafor->id(), QStringLiteral("Okafor")) + QStringLiteral(").</p>"));
    addChild(m_doc.get(), central, QStringLiteral("Sources"), IdeaTypes::Bib);

    // Word is told the style on the document's bibliography, before the sources go in.
    {
        auto script = recordingWord();
        QCOMPARE(exportError(14, m_dir->filePath(QStringLiteral("told.docx"))), QString());
        const QList<RecordedCall> calls = script->callsNamed({QLatin1String(Sig::SetBibliographyStyle), QLatin1String(Sig::AddString)});
        // One style call and two sources make three. The number is checked before first() is used,
        // and it ensures that sources were added at all, without which their order would prove
        // nothing.
        QVERIFY(calls.size() >= 3);
        QCOMPARE(callText(calls.first()), QStringLiteral("SetBibliographyStyle(QString) [\"%1\"]").arg(wordStyle));
        QCOMPARE(calls.first().object, QStringLiteral("Word/Documents/Add(QVariant&, QVariant&, QVariant&, QVariant&)/Bibliography"));
        // The recording object has to be taken out before the second export; otherwise that one
        // would be recorded too and leave no file to read.
        m_override.reset();
    }

    if (!TestSupport::officeReaderAvailable())
        QSKIP("LibreOffice or pdftotext is not installed");
    const QString path = m_dir->filePath(QStringLiteral("cited-%1.docx").arg(refStyle));
    QCOMPARE(exportError(14, path), QString());
    QString error;
    const QString text = TestSupport::officeFileText(path, &error).simplified();
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    int at = 0;
    for (const QString &piece : inOrder) {
        const int found = text.indexOf(piece, at);
        QVERIFY2(found >= 0, qPrintable(piece + QStringLiteral(" missing after ") + QString::number(at) + QStringLiteral(" in: ") + text));
        at = found + piece.size();
    }
}

// Checks the .doc path that goes through the LibreOffice converter, first with a program that does
// not exist and then with the installed one.
void tst_WordExports::docThroughLibreOffice()
{
    IdeaNode *central = addIdea(m_doc.get(), QStringLiteral("Old format"), IdeaTypes::Text,
                                QStringLiteral("<p>Still <i>readable</i>.</p>"));
    QImage photo(50, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    addChild(m_doc.get(), central, QStringLiteral("Photo"), IdeaTypes::Image)->setImage(photo);
    // Without LibreOffice the .doc choice says what to install, and .docx still works.
    Orvan::Office::LibreOfficeConverter::setProgram(m_dir->filePath(QStringLiteral("no-soffice")));
    const QString doc = m_dir->filePath(QStringLiteral("old.doc"));
    const QString missing = exportError(12, doc);
    const QString docx = m_dir->filePath(QStringLiteral("new.docx"));
    const QString docxError = exportError(14, docx);
    // Put back before any check, because a failed QVERIFY leaves the function at once and the
    // setting, which belongs to the whole program, would then still hold for the tests that
    // follow.
    Orvan::Office::LibreOfficeConverter::setProgram(QString());
    QVERIFY2(missing.contains(QLatin1String("\"libreoffice-writer\"")), qPrintable(missing));
    QVERIFY(missing.startsWith(QStringLiteral("Failed to write file '%1'.").arg(doc)));
    QVERIFY(!QFile::exists(doc));
    QCOMPARE(docxError, QString());
    QVERIFY(QFile::exists(docx));

    if (!TestSupport::officeReaderAvailable())
        QSKIP("LibreOffice or pdftotext is not installed");
    QCOMPARE(exportError(12, doc), QString());
    QFile file(doc);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The first bytes are compared so that a page or a .docx merely saved under the name .doc is
    // noticed. The length is given in full, so a shorter file fails as well.
    QCOMPARE(file.read(8), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    file.close();
    int pictures = -1;
    const QString text = TestSupport::officeFileText(doc, nullptr, &pictures).simplified();
    // The page's picture link was broken: the picture is inside the .doc.
    QCOMPARE(pictures, 1);
    QVERIFY2(text.contains(QLatin1String("Old format")) && text.contains(QLatin1String("Still readable.")),
             qPrintable(text));
    // Both failed and successful exports have run by now, so this also shows that the failed one
    // left no folder behind.
    QVERIFY(QDir(m_dir->filePath(QStringLiteral("temp"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// The .doc is made from the page Word opens: a table of the page stays a table, each row's
// cells on one line of the page LibreOffice prints.
void tst_WordExports::docKeepsTablesAsTables()
{
    if (!TestSupport::officeReaderAvailable())
        QSKIP("LibreOffice or pdftotext is not installed");
    IdeaNode *central = addIdea(m_doc.get(), QStringLiteral("Flower stall"), IdeaTypes::Text,
                                QStringLiteral("<p>What we sell.</p>"));
    IdeaNode *prices = addChild(m_doc.get(), central, QStringLiteral("Prices"), IdeaTypes::Table);
    prices->setCaption(QStringLiteral("Prices in June"));
    const QStringList cells{QStringLiteral("Rose"), QStringLiteral("12"), QStringLiteral("Tulip"), QStringLiteral("3")};
    // The index is split into row and column of a two-column table: 0 and 1 fill row 0 with Rose
    // and 12, 2 and 3 fill row 1 with Tulip and 3.
    for (int i = 0; i < cells.size(); ++i)
        prices->table()->createTableCell(i / 2, i % 2)->setValue(cells.at(i));
    addChild(m_doc.get(), central, QStringLiteral("Opening hours"), IdeaTypes::Text,
             QStringLiteral("<p>Every morning.</p>"));
    const QString doc = m_dir->filePath(QStringLiteral("stall.doc"));
    QCOMPARE(exportError(12, doc), QString());

    QString error;
    const QStringList lines = shownLines(doc, &error);
    QVERIFY2(!lines.isEmpty(), qPrintable(error));
    // Any width of gap is accepted between the cells, since it depends on the column layout, but
    // both must be on one line with nothing else on it. Cells written as separate paragraphs would
    // give four lines and match neither pattern.
    const QRegularExpression rose(QStringLiteral("^Rose\\s+12$"));
    const QRegularExpression tulip(QStringLiteral("^Tulip\\s+3$"));
    QVERIFY2(lines.indexOf(rose) >= 0 && lines.indexOf(tulip) == lines.indexOf(rose) + 1,
             qPrintable(lines.join(QLatin1Char('\n'))));
    // The text around the table reads as before it.
    QVERIFY(lines.indexOf(QStringLiteral("What we sell.")) < lines.indexOf(rose));
    QVERIFY(lines.indexOf(QStringLiteral("Every morning.")) > lines.indexOf(tulip));
    // Exactly one line carries the caption, so it is neither lost nor written once by the page and
    // again by the conversion.
    QVERIFY(lines.filter(QStringLiteral("Prices in June")).size() == 1);
}

// The folder in the path is never created, so the save itself fails after the document was
// written. No recording object is set, and the error comes from the automation the platform really
// uses.
void tst_WordExports::refusedSaveIsAFailure()
{
    addIdea(m_doc.get(), QStringLiteral("Walls"));
    const QString path = m_dir->filePath(QStringLiteral("missing-folder/walls.docx"));
    const QString message = exportError(14, path);
    // Only the beginning is compared, up to the opening quote of the description; the words after
    // it are left open. The source must read 'Microsoft Word' here too.
    QVERIFY2(message.startsWith(QStringLiteral("Failed to write file '%1'.\nWord could not save the document.\n"
                                               "Error source: 'Microsoft Word' Description '").arg(path)),
             qPrintable(message));
    QVERIFY(!QFile::exists(path));
}

// Supplies main for the test program. As the class with Q_OBJECT is declared in a .cpp and not in
// a header, its moc output has to be included after it; without that the slots would have no
// meta-object and the program would not link.
TW_TEST_MAIN(tst_WordExports)
#include "tst_wordexports.moc"
