/*
 * Drives the Word backend through the calls a Word automation client makes, then looks at what was
 * saved. Most tests walk from the application to its documents, a document and the selection, edit
 * through signature strings, save, and read the parts of the docx package back; where LibreOffice
 * and pdftotext are installed, some also read the file's text through them. Failed calls give null
 * or emit exception() on the object they were made on, so the spies sit on single objects. The
 * last tests leave automation aside and compare the XML writer with Qt's, and the document model
 * with a freshly computed copy of itself.
 */
#include <QSignalSpy>
#include <QTest>

#include <QImage>
#include <QPointer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "platform/office/automation/AutomationObject.h"
#include "platform/office/automation/AutomationSignatures.h"
#include "platform/office/word/LibreOfficeConverter.h"
#include "platform/office/ooxml/XmlTextWriter.h"
#include "platform/office/word/WordAutomation.h"
#include "platform/office/word/WordDocumentModel.h"
#include "tests/support/OfficeReader.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/ZipMember.h"

using Orvan::Office::AutomationObject;
using Orvan::Office::LibreOfficeConverter;
using Orvan::Office::WordObject;
namespace Sig = Orvan::Office::Sig;
using TestSupport::zipMember;

namespace {

// The Tag is what a citation names: the test below adds a field for "Smi01", and the last name and
// year given here come out as "(Smith, 2001)" when the file is read.
const char kSource[] =
    "<Source><Tag>Smi01</Tag><SourceType>Book</SourceType><Author><Author><NameList><Person><Last>Smith</Last>"
    "<First>Jane</First></Person></NameList></Author></Author><Title>Gardens of Stone</Title><Year>2001</Year>"
    "<Publisher>Quarry Press</Publisher></Source>";

// Appends a paragraph the way the exporters do: to the end, styled, then a paragraph mark.
void appendParagraph(AutomationObject *selection, const QString &text, int style, bool bold = false)
{
    // Callers leave the selection wherever their last step put it, so it goes to the end first.
    // Style and weight are set while the selection covers the new text, and the mark comes last,
    // so that the next call begins a paragraph of its own.
    selection->dynamicCall(Sig::Collapse, {1});
    selection->dynamicCall(Sig::EndKey, {6, 0});
    selection->dynamicCall(Sig::InsertAfter, {text});
    selection->dynamicCall(Sig::Select);
    std::unique_ptr<AutomationObject> format(selection->querySubObject(Sig::ParagraphFormat));
    // Styles go by Word's built-in numbers: in these tests -2 gives Heading 1 and each number
    // below it one level deeper, down to -5, while -63 gives the title and -1 plain body text.
    format->dynamicCall(Sig::SetStyle, {style});
    std::unique_ptr<AutomationObject> font(selection->querySubObject(Sig::Font));
    // Sent for plain text too, so that a paragraph's weight does not depend on what was written
    // before it.
    font->dynamicCall(Sig::SetBoldInt, {bold ? 1 : 0});
    selection->dynamicCall(Sig::InsertParagraphAfter);
}

} // namespace

// Each test makes its own application or model, so no document carries over from one to the next.
// Only the converter's program and time limit are set for the whole process, and a test that
// changes them has to set them back.
class tst_WordBackend : public QObject
{
    Q_OBJECT
private slots:
    void docxHoldsHeadingsCitationsCaptionsAndCrossReferences();
    void contentsListTheHeadingsOfTheFirstThreeLevels();
    void objectAddedAtARangeStandsBeforeTheNextParagraph_data();
    void objectAddedAtARangeStandsBeforeTheNextParagraph();
    void unknownCallsAndBadArgumentsAreReported();
    void openedPageKeepsLinkedPicturesUntilBroken();
    void docFormatGoesThroughLibreOffice();
    void docFormatWithoutLibreOfficeNamesThePackage();
    void libreOfficeRunsPrivatelyWithinItsTimeLimit();
    void tablesHoldTheirCells();
    void mergedCellsSpanTheirRectangle();
    void subObjectsGoWithTheirCreator();
    void bodyXmlIsWhatQtsWriterWrites_data();
    void bodyXmlIsWhatQtsWriterWrites();
    void offsetsFollowEditsAnywhere();
    void wordWalkFindsWhatAFreshLookFinds();
    void wordsOfAParagraph_data();
    void wordsOfAParagraph();
};

// Writes a small document with every kind of field the exporters rely on here, replaces a key by a
// cross reference, and checks the saved file three times over: by its raw XML, by parsing it, and
// by the text LibreOffice shows.
void tst_WordBackend::docxHoldsHeadingsCitationsCaptionsAndCrossReferences()
{
    QTemporaryDir dir;
    std::unique_ptr<AutomationObject> word(WordObject::createApplication());
    QSignalSpy errors(word.get(), &AutomationObject::exception);
    std::unique_ptr<AutomationObject> documents(word->querySubObject(Sig::Documents));
    // Asking for a path that is not open gives null and opens nothing, so a caller can tell that
    // it has to add a document.
    QVERIFY(!documents->querySubObject(Sig::ItemVariant, {dir.filePath(QStringLiteral("out.docx"))}));
    // A plain pointer, because the document belongs to the collection that gave it and is deleted
    // with it. Tests that hold it in a unique_ptr declare that after the collection, so the
    // document goes first and is not deleted twice.
    AutomationObject *document = documents->querySubObject(Sig::DocumentsAdd, {QString(), 0, 0, 0});
    QVERIFY(document);
    std::unique_ptr<AutomationObject> bibliography(document->querySubObject(Sig::Bibliography));
    std::unique_ptr<AutomationObject> sources(bibliography->querySubObject(Sig::Sources));
    sources->dynamicCall(Sig::AddString, {QString::fromLatin1(kSource)});
    QCOMPARE(sources->property(Sig::Count).toInt(), 1);

    // The selection belongs to the application in the same way and must not be used after it.
    AutomationObject *selection = word->querySubObject(Sig::Selection);
    QVERIFY(selection);
    appendParagraph(selection, QStringLiteral("Stone walls"), -2);
    // Text with a key of a cross reference to the heading, and a citation field.
    selection->dynamicCall(Sig::Collapse, {1});
    selection->dynamicCall(Sig::EndKey, {6, 0});
    // The key is a run of 32 letters and digits between a blank and a semicolon, so the word walk
    // further down meets it as one word with nothing attached.
    selection->dynamicCall(Sig::InsertAfter, {QStringLiteral("Dry walls last, see 0123456789abcdef0123456789abcdef; ")});
    selection->dynamicCall(Sig::Select);
    selection->dynamicCall(Sig::Collapse, {1});
    selection->dynamicCall(Sig::EndKey, {6, 0});
    const int start = selection->property(Sig::Start).toInt();
    // Start and end are the same, so this is an empty range at the end of the text: the field is
    // put there and replaces nothing. asVariant() wraps the range so that it can be passed as an
    // argument.
    std::unique_ptr<AutomationObject> range(document->querySubObject(Sig::RangeStartEnd, {start, start}));
    std::unique_ptr<AutomationObject> fields(selection->querySubObject(Sig::Fields));
    QVERIFY(fields->querySubObject(Sig::FieldsAdd, {range->asVariant(), 96, QStringLiteral("Smi01")}));
    selection->dynamicCall(Sig::InsertParagraphAfter);
    // A caption under the text.
    selection->dynamicCall(Sig::InsertParagraphAfter);
    // The caption is put together from the label, a number the backend counts, and the title:
    // "Figure" and ": A dry wall" give "Figure 1: A dry wall". In the file the number is a SEQ
    // field.
    selection->dynamicCall(Sig::InsertCaption, {QStringLiteral("Figure"), QStringLiteral(": A dry wall"), 0, 1, 0});
    appendParagraph(selection, QStringLiteral("Mortar"), -3);
    // Control characters pasted into a text cannot go into XML.
    appendParagraph(selection, QStringLiteral("Bell\x07 rings\x0bthrice"), -1);

    // Kind 1 lists the headings in document order and kind -1 the figure captions. A cross
    // reference names its target by its place in such a list, counted from 1, so the item 1
    // inserted below is "Stone walls".
    const QStringList headings = document->dynamicCall(Sig::GetCrossReferenceItems, {1}).toStringList();
    QCOMPARE(headings, (QStringList{QStringLiteral("Stone walls"), QStringLiteral("Mortar")}));
    QCOMPARE(document->dynamicCall(Sig::GetCrossReferenceItems, {-1}).toStringList(),
             QStringList{QStringLiteral("Figure 1: A dry wall")});

    // Walk to the key, as the cross-reference pass does, and replace it.
    selection->dynamicCall(Sig::HomeKey, {6, 0});
    bool replaced = false;
    // The text has far fewer than 100 words, so the guard only matters if the walk stops
    // advancing; the test then fails at the check after the loop instead of hanging.
    for (int guard = 0; guard < 100 && !replaced; ++guard) {
        const QString text = selection->property(Sig::Text).toString();
        if (text.startsWith(QLatin1String("0123456789abcdef0123456789abcdef"))) {
            // The prefix check has already passed, so this one makes sure the word ends with the
            // key and did not take in the "; " behind it, which the replacement would otherwise
            // swallow.
            QCOMPARE(text, QStringLiteral("0123456789abcdef0123456789abcdef"));
            selection->dynamicCall(Sig::InsertCrossReference, {1, -1, 1, true, false});
            replaced = true;
            break;
        }
        // Next gives the following word as a new object and leaves the selection where it is;
        // Select then moves the selection there. Each step's object is released at once rather
        // than piling up under the selection until the end.
        std::unique_ptr<AutomationObject> next(selection->querySubObject(Sig::Next, {2, 1}));
        QVERIFY(next);
        next->dynamicCall(Sig::Select);
    }
    QVERIFY(replaced);
    QCOMPARE(errors.count(), 0);

    const QString path = dir.filePath(QStringLiteral("out.docx"));
    // A failed save is reported on the document, not on the application, so the spy on the
    // application would miss it.
    QSignalSpy documentErrors(document, &AutomationObject::exception);
    document->dynamicCall(Sig::SaveAs, {QDir::toNativeSeparators(path), 12});
    QCOMPARE(documentErrors.count(), 0);
    document->dynamicCall(Sig::Close, {0, 0, 0});
    word->dynamicCall(Sig::Quit);

    const QByteArray body = zipMember(path, QStringLiteral("word/document.xml"));
    QVERIFY(body.contains("<w:pStyle w:val=\"Heading1\"/>"));
    QVERIFY(body.contains(" CITATION Smi01 \\l 1033 "));
    QVERIFY(body.contains(" SEQ Figure \\* ARABIC "));
    QVERIFY(body.contains(" REF _Ref"));
    // The key must be gone altogether, since a leftover would be printed in the middle of the
    // sentence.
    QVERIFY(!body.contains("0123456789abcdef"));
    QVERIFY(zipMember(path, QStringLiteral("customXml/item1.xml")).contains("<Tag>Smi01</Tag>"));
    // This setting has Word bring the fields up to date when it opens the file.
    QVERIFY(zipMember(path, QStringLiteral("word/settings.xml")).contains("updateFields"));
    // The parser stops at the first character or tag that XML does not allow, so reading to the
    // end shows that the pasted control characters did not break the part.
    QXmlStreamReader reader(body);
    while (!reader.atEnd())
        reader.readNext();
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    // The bell character is dropped and the vertical tab becomes a line break, so "Bell\x07
    // rings\x0bthrice" reads "Bell rings", break, "thrice". The break may stand in the same run as
    // the text or in the next one.
    QVERIFY(body.contains("Bell rings</w:t></w:r><w:r><w:br/>") || body.contains("Bell rings</w:t><w:br/>"));

    // Checks that need no outside program come before this point, so they run on a machine without
    // LibreOffice as well.
    if (!TestSupport::officeReaderAvailable())
        QSKIP("LibreOffice or pdftotext is not installed");
    QString error;
    const QString text = TestSupport::officeFileText(path, &error).simplified();
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    const QStringList inOrder{QStringLiteral("Stone walls"), QStringLiteral("Dry walls last, see Stone walls;"),
                              QStringLiteral("(Smith, 2001)"), QStringLiteral("Figure 1: A dry wall"),
                              QStringLiteral("Mortar"), QStringLiteral("Bell rings")};
    int at = 0;
    // Each search begins where the last piece ended, so the pieces must also come in this order.
    // The heading "Stone walls" is used up first, and the same words inside the sentence can then
    // only come from the cross reference.
    for (const QString &piece : inOrder) {
        const int found = text.indexOf(piece, at);
        QVERIFY2(found >= 0, qPrintable(piece + QStringLiteral(" missing in: ") + text));
        at = found + piece.size();
    }
}

// A table of contents shows the headings of levels 1 to 3 as the document holds them at the save,
// indented by level; deeper headings and other paragraphs, the title too, stay out.
void tst_WordBackend::contentsListTheHeadingsOfTheFirstThreeLevels()
{
    QTemporaryDir dir;
    std::unique_ptr<AutomationObject> word(WordObject::createApplication());
    std::unique_ptr<AutomationObject> documents(word->querySubObject(Sig::Documents));
    AutomationObject *document = documents->querySubObject(Sig::DocumentsAdd, {QString(), 0, 0, 0});
    std::unique_ptr<AutomationObject> start(document->querySubObject(Sig::RangeStartEnd, {0, 0}));
    std::unique_ptr<AutomationObject> contents(document->querySubObject(Sig::TablesOfContents));
    // The contents are added to an empty document, before there is any heading to list, so the
    // expected lines can only appear if they are gathered at the save.
    QVERIFY(contents->querySubObject(Sig::TocAdd, {start->asVariant(), true, 1, 9, false, 0, true, true,
                                                   QStringLiteral("Heading 1"), true, true, false}));
    AutomationObject *selection = word->querySubObject(Sig::Selection);
    // This mark closes the paragraph of the contents; the title after it then starts one of its
    // own, as the last check expects.
    selection->dynamicCall(Sig::InsertParagraphAfter);
    appendParagraph(selection, QStringLiteral("Building"), -63);
    appendParagraph(selection, QStringLiteral("Walls"), -2);
    appendParagraph(selection, QStringLiteral("Stones are laid dry."), -1);
    appendParagraph(selection, QStringLiteral("Mortar"), -3);
    appendParagraph(selection, QStringLiteral("Lime"), -4);
    appendParagraph(selection, QStringLiteral("Slaking"), -5);
    appendParagraph(selection, QStringLiteral("Gates"), -2);
    const QString path = dir.filePath(QStringLiteral("contents.docx"));
    document->dynamicCall(Sig::SaveAs, {path, 12});
    const QByteArray body = zipMember(path, QStringLiteral("word/document.xml"));
    // Walls and Gates are level 1 and stand at the margin, Mortar at level 2 has two blanks before
    // it and Lime at level 3 has four. Slaking at level 4, the title and the body text are
    // missing. The lines are parted by breaks within one run, not by paragraphs.
    const QByteArray shown = "<w:fldChar w:fldCharType=\"separate\"/></w:r><w:r>"
                             "<w:t xml:space=\"preserve\">Walls</w:t><w:br/>"
                             "<w:t xml:space=\"preserve\">  Mortar</w:t><w:br/>"
                             "<w:t xml:space=\"preserve\">    Lime</w:t><w:br/>"
                             "<w:t xml:space=\"preserve\">Gates</w:t></w:r>";
    // The quotes of the field code are escaped in the file, so the expected text has to spell them
    // &quot; as well.
    QVERIFY2(body.contains("<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space="
                           "\"preserve\"> TOC \\o &quot;1-3&quot; \\h \\z \\u </w:instrText></w:r><w:r>"),
             body.left(2000).constData());
    QVERIFY2(body.contains(shown), body.left(2000).constData());
    QVERIFY(body.contains("<w:p><w:pPr><w:pStyle w:val=\"Title\"/></w:pPr><w:r><w:t xml:space=\"preserve\">Building</w:t>"));
}

// Each row names the object to add, the start of its field code as the file spells it, whether a
// paragraph mark follows the object, and the document's text before the save.
void tst_WordBackend::objectAddedAtARangeStandsBeforeTheNextParagraph_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QByteArray>("instruction");
    QTest::addColumn<bool>("paragraphAfter");
    QTest::addColumn<QString>("text");
    const QByteArray contents(" TOC \\o ");
    const QByteArray figures(" TOC \\h \\z \\c &quot;Figure&quot; ");
    const QByteArray bibliography(" BIBLIOGRAPHY ");
    // The single blank between the marks is the added object, which counts as one character until
    // it is saved.
    const QString apart = QStringLiteral("Walls\r \rGates\r");
    // Without a paragraph mark after it the next title shares the object's paragraph, as in
    // Word, where the object's own last paragraph mark still shows the title on a line of its own.
    const QString sharing = QStringLiteral("Walls\r Gates\r");
    QTest::newRow("table of contents") << QStringLiteral("contents") << contents << true << apart;
    QTest::newRow("table of figures") << QStringLiteral("figures") << figures << true << apart;
    QTest::newRow("bibliography") << QStringLiteral("bibliography") << bibliography << true << apart;
    QTest::newRow("table of figures, title after it") << QStringLiteral("figures") << figures << false << sharing;
    QTest::newRow("bibliography, title after it") << QStringLiteral("bibliography") << bibliography << false << sharing;
}

// An object added at an empty range at the end takes the range over it, so that a paragraph
// added after the range closes the object's paragraph. In the file the object's lines stand in an
// unstyled paragraph of their own, and the heading written next holds only its title.
void tst_WordBackend::objectAddedAtARangeStandsBeforeTheNextParagraph()
{
    QFETCH(QString, object);
    QFETCH(QByteArray, instruction);
    QFETCH(bool, paragraphAfter);
    QFETCH(QString, text);
    QTemporaryDir dir;
    std::unique_ptr<AutomationObject> word(WordObject::createApplication());
    QSignalSpy errors(word.get(), &AutomationObject::exception);
    std::unique_ptr<AutomationObject> documents(word->querySubObject(Sig::Documents));
    AutomationObject *document = documents->querySubObject(Sig::DocumentsAdd, {QString(), 0, 0, 0});
    AutomationObject *selection = word->querySubObject(Sig::Selection);
    appendParagraph(selection, QStringLiteral("Walls"), -2);
    selection->dynamicCall(Sig::Collapse, {1});
    selection->dynamicCall(Sig::EndKey, {6, 0});
    // "Walls" and its mark take up positions 0 to 5, so the end of the text, and with it the empty
    // range made here, is at 6.
    const int at = selection->property(Sig::Start).toInt();
    std::unique_ptr<AutomationObject> range(document->querySubObject(Sig::RangeStartEnd, {at, at}));
    // What Add gives back goes with the collection it came from.
    bool added = false;
    if (object == QLatin1String("contents")) {
        std::unique_ptr<AutomationObject> contents(document->querySubObject(Sig::TablesOfContents));
        // Only whether something came back is kept, since the object itself is gone when this
        // block ends.
        added = contents->querySubObject(Sig::TocAdd, {range->asVariant(), true, 1, 9, false, 0, true, true,
                                                       QStringLiteral("Heading 1"), true, true, false});
    } else if (object == QLatin1String("figures")) {
        std::unique_ptr<AutomationObject> figures(document->querySubObject(Sig::TablesOfFigures));
        added = figures->querySubObject(Sig::TofAdd, {range->asVariant(), QStringLiteral("Figure")});
    } else {
        std::unique_ptr<AutomationObject> fields(selection->querySubObject(Sig::Fields));
        // Type 97 makes a bibliography, where 96 in the citation test makes a citation that also
        // needs a source's tag.
        added = fields->querySubObject(Sig::FieldsAdd, {range->asVariant(), 97});
    }
    QVERIFY(added);
    // The start stays and the end moves on by the one character the object counts for, from 6 to
    // 7. Without that, a mark inserted after the range would land in front of the object.
    QCOMPARE(range->property(Sig::Start).toInt(), at);
    QCOMPARE(range->property(Sig::End).toInt(), at + 1);
    if (paragraphAfter)
        range->dynamicCall(Sig::InsertParagraphAfter);
    appendParagraph(selection, QStringLiteral("Gates"), -2);
    QCOMPARE(errors.count(), 0);

    // The object shows a blank until the save.
    selection->dynamicCall(Sig::HomeKey, {6, 0});
    // HomeKey went to the beginning without selecting; the 1 makes EndKey stretch the selection
    // from there, so its text is the whole document's.
    selection->dynamicCall(Sig::EndKey, {6, 1});
    QCOMPARE(selection->property(Sig::Text).toString(), text);
    const QString path = dir.filePath(QStringLiteral("added.docx"));
    document->dynamicCall(Sig::SaveAs, {path, 12});
    const QByteArray body = zipMember(path, QStringLiteral("word/document.xml"));
    // No paragraph properties stand between the paragraph's start and the field, which is how the
    // test sees that the object did not take over the heading style next to it.
    const QByteArray field = "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space="
                             "\"preserve\">" + instruction;
    // The heading is spelled out with its closing tag, so it matches only if the paragraph holds
    // nothing but its title. This applies to the rows without a mark too: there the two share a
    // paragraph in the text but are parted in the file.
    const QByteArray gates = "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr>"
                             "<w:r><w:t xml:space=\"preserve\">Gates</w:t></w:r></w:p>";
    const int fieldAt = body.indexOf(field);
    QVERIFY2(fieldAt >= 0, body.constData());
    QVERIFY2(body.indexOf(gates) > fieldAt, body.constData());
    // An empty paragraph right before the field would show as a blank line above the object.
    QVERIFY2(body.indexOf("<w:p/><w:p><w:r><w:fldChar") < 0, body.constData());
}

// Every failure has to be noticed by the caller, as a null result, an exception signal or both.
// The counts add up over the test, so each check includes the failures before it on the same
// object.
void tst_WordBackend::unknownCallsAndBadArgumentsAreReported()
{
    std::unique_ptr<AutomationObject> word(WordObject::createApplication());
    QSignalSpy errors(word.get(), &AutomationObject::exception);
    // No document yet: no selection.
    QVERIFY(!word->querySubObject(Sig::Selection));
    QCOMPARE(errors.count(), 1);
    // A signature the backend does not know is reported with its own text in the signal's third
    // argument, which tells a maintainer which call is not covered.
    word->dynamicCall("Frobnicate()");
    QCOMPARE(errors.count(), 2);
    QVERIFY(errors.last().at(2).toString().contains(QLatin1String("Frobnicate()")));

    std::unique_ptr<AutomationObject> documents(word->querySubObject(Sig::Documents));
    std::unique_ptr<AutomationObject> document(documents->querySubObject(Sig::DocumentsAdd, {QString(), 0, 0, 0}));
    QSignalSpy documentErrors(document.get(), &AutomationObject::exception);
    // The new document is far shorter than 99 characters, so the range is refused rather than cut
    // to fit. This is the first of the document's two errors; the save into a folder that does not
    // exist is the second.
    QVERIFY(!document->querySubObject(Sig::RangeStartEnd, {0, 99}));
    std::unique_ptr<AutomationObject> selection(word->querySubObject(Sig::Selection));
    QSignalSpy selectionErrors(selection.get(), &AutomationObject::exception);
    selection->dynamicCall(Sig::InsertCrossReference, {1, -1, 1, true, false});
    QCOMPARE(selectionErrors.count(), 1); // no heading to refer to
    document->dynamicCall(Sig::SaveAs, {QStringLiteral("/nonexistent-folder/x.docx"), 12});
    QCOMPARE(documentErrors.count(), 2);
}

// Opens an HTML page with one picture from its own folder and three that lead out of it, and
// follows the allowed one from linked to stored in the saved file.
void tst_WordBackend::openedPageKeepsLinkedPicturesUntilBroken()
{
    QTemporaryDir dir;
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QDir(dir.path()).mkpath(QStringLiteral("site/images"));
    QVERIFY(image.save(dir.filePath(QStringLiteral("site/images/red.png"))));
    // A picture beside the page's folder is not the page's to hand over.
    QVERIFY(image.save(dir.filePath(QStringLiteral("outside.png"))));
    // The three ways out are a path that goes up at once, one that first goes down into images and
    // then up twice, and an absolute path. The second shows that the path has to be resolved
    // before it is judged, since it begins inside the folder.
    const QString page = TestSupport::writeTempFile(
        dir, QStringLiteral("site/page.html"),
        QStringLiteral("<html><body><h1>Walls</h1><p>Before <b>bold</b> <img src=\"images/red.png\"></p>"
                       "<p><img src=\"../outside.png\"><img src=\"images/../../outside.png\"><img src=\"%1\"></p>"
                       "</body></html>")
            .arg(dir.filePath(QStringLiteral("outside.png")))
            .toUtf8());
    std::unique_ptr<AutomationObject> word(WordObject::createApplication());
    std::unique_ptr<AutomationObject> documents(word->querySubObject(Sig::Documents));
    // Open is called without taking a result, so the document is fetched as the active one.
    documents->dynamicCall(Sig::Open, {QDir::toNativeSeparators(page)});
    std::unique_ptr<AutomationObject> document(word->querySubObject(Sig::ActiveDocument));
    QVERIFY(document);
    std::unique_ptr<AutomationObject> shapes(document->querySubObject(Sig::InlineShapes));
    // Four pictures are named in the page, but only images/red.png counts.
    QCOMPARE(shapes->property(Sig::Count).toInt(), 1);
    std::unique_ptr<AutomationObject> item(shapes->querySubObject(Sig::ItemInt, {1}));
    std::unique_ptr<AutomationObject> link(item->querySubObject(Sig::LinkFormat));
    // The type is 1 while the picture is a link and 0 once BreakLink has made it part of the
    // document.
    QCOMPARE(link->property(Sig::Type).toInt(), 1);
    link->dynamicCall(Sig::BreakLink);
    QCOMPARE(link->property(Sig::Type).toInt(), 0);
    // Items are counted from 1, so 2 is the first one past the end.
    QVERIFY(!shapes->querySubObject(Sig::ItemInt, {2}));

    const QString path = dir.filePath(QStringLiteral("page.docx"));
    document->dynamicCall(Sig::SaveAs, {path, 12});
    // A member that is not in the package reads as empty, so this shows that no second picture was
    // stored. The next check needs content to pass, which also shows that reading members works on
    // this file.
    QVERIFY(zipMember(path, QStringLiteral("word/media/image2.png")).isEmpty());
    QVERIFY(zipMember(path, QStringLiteral("word/media/image1.png")).startsWith("\x89PNG"));
    QVERIFY(zipMember(path, QStringLiteral("word/document.xml")).contains("<w:b/>"));
}

// Saves in the old binary format, which takes a conversion by LibreOffice, and reads the result
// back to see that the text came through.
void tst_WordBackend::docFormatGoesThroughLibreOffice()
{
    if (!TestSupport::officeReaderAvailable())
        QSKIP("LibreOffice or pdftotext is not installed");
    QTemporaryDir dir;
    std::unique_ptr<AutomationObject> word(WordObject::createApplication());
    QSignalSpy errors(word.get(), &AutomationObject::exception);
    std::unique_ptr<AutomationObject> documents(word->querySubObject(Sig::Documents));
    std::unique_ptr<AutomationObject> document(documents->querySubObject(Sig::DocumentsAdd, {QString(), 0, 0, 0}));
    std::unique_ptr<AutomationObject> selection(word->querySubObject(Sig::Selection));
    appendParagraph(selection.get(), QStringLiteral("Old format"), -2);
    appendParagraph(selection.get(), QStringLiteral("Still readable"), -1);
    const QString path = dir.filePath(QStringLiteral("old.doc"));
    QSignalSpy documentErrors(document.get(), &AutomationObject::exception);
    document->dynamicCall(Sig::SaveAs, {path, 0});
    // QVERIFY2 works out its message even when the check passes, so first() must not be reached
    // while the list is empty.
    QVERIFY2(documentErrors.isEmpty(), documentErrors.isEmpty() ? "" : qPrintable(documentErrors.first().at(2).toString()));
    QVERIFY(Orvan::Office::LibreOfficeConverter::program().size() > 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The first bytes tell the binary format from a docx package that was merely given the name
    // .doc.
    QCOMPARE(file.read(8), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    file.close();
    const QString text = TestSupport::officeFileText(path).simplified();
    // simplified() turns the paragraph break into a single blank, which is why the two paragraphs
    // can be looked for as one string.
    QVERIFY2(text.contains(QLatin1String("Old format Still readable")), qPrintable(text));
}

// Points the converter at a program that does not exist. The save has to fail with one error that
// tells the user which package to install, and must not leave a file behind.
void tst_WordBackend::docFormatWithoutLibreOfficeNamesThePackage()
{
    QTemporaryDir dir;
    LibreOfficeConverter::setProgram(dir.filePath(QStringLiteral("no-soffice")));
    std::unique_ptr<AutomationObject> word(WordObject::createApplication());
    std::unique_ptr<AutomationObject> documents(word->querySubObject(Sig::Documents));
    std::unique_ptr<AutomationObject> document(documents->querySubObject(Sig::DocumentsAdd, {QString(), 0, 0, 0}));
    QSignalSpy errors(document.get(), &AutomationObject::exception);
    const QString path = dir.filePath(QStringLiteral("x.doc"));
    document->dynamicCall(Sig::SaveAs, {path, 0});
    // Set back before the checks, because a failing check leaves the function at once and later
    // tests would go on looking for the missing program.
    LibreOfficeConverter::setProgram(QString());
    QCOMPARE(errors.count(), 1);
    QVERIFY(errors.first().at(2).toString().contains(QLatin1String("\"libreoffice-writer\"")));
    QVERIFY(!QFileInfo::exists(path));
}

// Runs the converter with a small script in place of LibreOffice, once failing and once hanging,
// to see the arguments it passes, the folder it works in, and how both endings are reported.
void tst_WordBackend::libreOfficeRunsPrivatelyWithinItsTimeLimit()
{
    QTemporaryDir dir;
    // A stand-in for soffice that notes its arguments, then fails or hangs as asked.
    const QString arguments = dir.filePath(QStringLiteral("arguments.txt"));
    // The script writes its arguments one to a line, so that blanks inside an argument do no harm.
    // It hangs only if the file "hang" exists, which the test creates for its second half. With
    // exec the sleep takes the shell's place, so stopping the process stops the sleep too.
    const QString program = TestSupport::writeTempFile(
        dir, QStringLiteral("soffice"),
        QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n[ -e '%2' ] && exec sleep 30\necho 'no filter'\nexit 1\n")
            .arg(arguments, dir.filePath(QStringLiteral("hang")))
            .toUtf8());
    // The script needs the right to execute to be started, and the right to read because the shell
    // has to open it.
    QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    LibreOfficeConverter::setProgram(program);
    const QString target = dir.filePath(QStringLiteral("out.doc"));
    // Writes the docx to convert at the path it is given and returns an error text, empty when all
    // went well. An empty file is enough, as the script does not look at it.
    auto write = [](const QString &docx) {
        QFile file(docx);
        return file.open(QIODevice::WriteOnly) ? QString() : file.errorString();
    };
    // The script's own output has to be part of the message, so that a user learns why the
    // conversion failed.
    const QString failed = LibreOfficeConverter::saveAs(target, QStringLiteral("doc"), write);
    QVERIFY2(failed.contains(QLatin1String("could not convert")) && failed.contains(QLatin1String("no filter")),
             qPrintable(failed));
    QFile noted(arguments);
    QVERIFY(noted.open(QIODevice::ReadOnly));
    // The last line ends in a line feed, which would leave an empty piece at the end; skipping it
    // makes args.last() the document's path.
    const QStringList args = QString::fromUtf8(noted.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A profile of its own keeps the conversion apart from a LibreOffice the user has open and
    // from that user's settings.
    QVERIFY2(args.value(0).startsWith(QLatin1String("-env:UserInstallation=file:///")), qPrintable(args.join(QLatin1Char(' '))));
    QVERIFY(args.contains(QStringLiteral("--headless")));
    // If the option were missing, convert would be -1 and the next line would compare the first
    // argument, the profile, with "doc" and fail.
    const int convert = args.indexOf(QStringLiteral("--convert-to"));
    QCOMPARE(args.value(convert + 1), QStringLiteral("doc"));
    QVERIFY(args.last().endsWith(QLatin1String("/document.docx")));
    // The profile and the document lie in a private folder that is gone afterwards.
    const QString work = QFileInfo(args.last()).absolutePath();
    QVERIFY(!work.startsWith(dir.path()));
    // The folder must be cleared away after a failed conversion as well, which is the case here.
    QVERIFY(!QFileInfo::exists(work));

    QVERIFY(!TestSupport::writeTempFile(dir, QStringLiteral("hang"), "1").isEmpty());
    // The limit of 300 ms is far below the script's 30 seconds, so only the limit can end this
    // run.
    LibreOfficeConverter::setTimeLimit(300);
    const QString hung = LibreOfficeConverter::saveAs(target, QStringLiteral("doc"), write);
    // Both settings are put back before the checks that could leave the function early.
    LibreOfficeConverter::setTimeLimit(120000);
    LibreOfficeConverter::setProgram(QString());
    QVERIFY2(hung.contains(QLatin1String("did not finish")), qPrintable(hung));
    QVERIFY(!QFileInfo::exists(target));
}

// Builds a table of three rows and two columns through the automation calls, with refused calls in
// between, and checks both the XML and the order in which the cells are read.
void tst_WordBackend::tablesHoldTheirCells()
{
    QTemporaryDir dir;
    std::unique_ptr<AutomationObject> word(WordObject::createApplication());
    std::unique_ptr<AutomationObject> documents(word->querySubObject(Sig::Documents));
    std::unique_ptr<AutomationObject> document(documents->querySubObject(Sig::DocumentsAdd, {QString(), 0, 0, 0}));
    std::unique_ptr<AutomationObject> selection(word->querySubObject(Sig::Selection));
    QSignalSpy errors(document.get(), &AutomationObject::exception);
    appendParagraph(selection.get(), QStringLiteral("Stones"), -2);
    selection->dynamicCall(Sig::Collapse, {1});
    selection->dynamicCall(Sig::EndKey, {6, 0});
    const int end = selection->property(Sig::End).toInt();
    std::unique_ptr<AutomationObject> range(document->querySubObject(Sig::RangeStartEnd, {end, end}));
    std::unique_ptr<AutomationObject> tables(document->querySubObject(Sig::Tables));
    QSignalSpy tableErrors(tables.get(), &AutomationObject::exception);
    // A table without rows is refused with null and one error on the collection. The range must
    // still be usable afterwards, as the next call passes the same one.
    QVERIFY(!tables->querySubObject(Sig::TablesAdd, {range->asVariant(), 0, 2}));
    QCOMPARE(tableErrors.count(), 1);
    std::unique_ptr<AutomationObject> added(tables->querySubObject(Sig::TablesAdd, {range->asVariant(), 3, 2}));
    QVERIFY(added);
    QCOMPARE(tables->property(Sig::Count).toInt(), 1);
    QVERIFY(!tables->querySubObject(Sig::ItemInt, {2}));
    // The table is fetched again by number, counted from 1, so the cells are filled through what
    // the collection hands out and not through the object Add returned.
    std::unique_ptr<AutomationObject> table(tables->querySubObject(Sig::ItemInt, {1}));
    QVERIFY(table);
    table->dynamicCall("Style", {QStringLiteral("Table Grid")});
    const QStringList texts{QStringLiteral("Granite"), QStringLiteral("hard"), QStringLiteral("Slate"),
                            QStringLiteral("flat"), QStringLiteral("Chalk"), QStringLiteral("soft")};
    for (int row = 1; row <= 3; ++row) {
        for (int column = 1; column <= 2; ++column) {
            // Both spellings of the cell call reach the same cell.
            std::unique_ptr<AutomationObject> cell(
                table->querySubObject(column == 1 ? Sig::CellCompact : Sig::CellSpaced, {row, column}));
            QVERIFY(cell);
            std::unique_ptr<AutomationObject> cellRange(cell->querySubObject(Sig::Range));
            // Rows and columns count from 1 and the list from 0: row 2, column 1 gives (2 - 1) * 2
            // + 1 - 1 = 2, "Slate".
            cellRange->dynamicCall(Sig::SetText, {texts.at((row - 1) * 2 + column - 1)});
            // Only the second column is centred and bold, so the file must hold one centred
            // paragraph for each of the three rows.
            if (column == 2) {
                std::unique_ptr<AutomationObject> format(cellRange->querySubObject(Sig::ParagraphFormat));
                format->setProperty(Sig::Alignment, 1);
                std::unique_ptr<AutomationObject> font(cellRange->querySubObject(Sig::Font));
                font->dynamicCall(Sig::SetBoldTri, {-1});
            }
        }
    }
    QSignalSpy cellErrors(table.get(), &AutomationObject::exception);
    QVERIFY(!table->querySubObject(Sig::CellCompact, {4, 1}));
    QCOMPARE(cellErrors.count(), 1);
    // The end of the text has to lie behind the table, or this paragraph would land in the last
    // cell.
    appendParagraph(selection.get(), QStringLiteral("After the table"), -1);

    const QString path = dir.filePath(QStringLiteral("table.docx"));
    document->dynamicCall(Sig::SaveAs, {path, 12});
    QCOMPARE(errors.count(), 0);
    const QByteArray body = zipMember(path, QStringLiteral("word/document.xml"));
    QCOMPARE(body.count("<w:tr>"), 3);
    QCOMPARE(body.count("<w:tc>"), 6);
    // The table was given the style's display name, "Table Grid"; the file refers to it by its id
    // without the blank, and the styles part must define that id.
    QVERIFY(body.contains("<w:tblStyle w:val=\"TableGrid\"/>"));
    QCOMPARE(body.count("<w:jc w:val=\"center\"/>"), 3);
    QVERIFY(zipMember(path, QStringLiteral("word/styles.xml")).contains("w:styleId=\"TableGrid\""));

    if (!TestSupport::officeReaderAvailable())
        QSKIP("LibreOffice or pdftotext is not installed");
    QString error;
    const QString text = TestSupport::officeFileText(path, &error).simplified();
    QVERIFY2(text.contains(QLatin1String("Stones Granite hard Slate flat Chalk soft After the table")), qPrintable(text + error));
}

// Merges two cells side by side and two above each other in a table of three by three, then checks
// which cells can still be reached and how the spans are written.
void tst_WordBackend::mergedCellsSpanTheirRectangle()
{
    QTemporaryDir dir;
    std::unique_ptr<AutomationObject> word(WordObject::createApplication());
    std::unique_ptr<AutomationObject> documents(word->querySubObject(Sig::Documents));
    std::unique_ptr<AutomationObject> document(documents->querySubObject(Sig::DocumentsAdd, {QString(), 0, 0, 0}));
    std::unique_ptr<AutomationObject> range(document->querySubObject(Sig::RangeStartEnd, {0, 0}));
    QVERIFY(range);
    std::unique_ptr<AutomationObject> tables(document->querySubObject(Sig::Tables));
    std::unique_ptr<AutomationObject> table(tables->querySubObject(Sig::TablesAdd, {range->asVariant(), 3, 3}));
    QVERIFY(table);
    // Each call gives a new object that the caller owns, or null for a place that was merged away.
    auto cell = [&table](int row, int column) {
        return std::unique_ptr<AutomationObject>(table->querySubObject(Sig::CellSpaced, {row, column}));
    };
    for (int row = 1; row <= 3; ++row) {
        for (int column = 1; column <= 3; ++column) {
            const std::unique_ptr<AutomationObject> target = cell(row, column);
            std::unique_ptr<AutomationObject> cellRange(target->querySubObject(Sig::Range));
            cellRange->dynamicCall(Sig::SetText, {QStringLiteral("r%1c%2").arg(row).arg(column)});
        }
    }
    QSignalSpy errors(table.get(), &AutomationObject::exception);
    // Across the first row's first two cells, and down the last column's lower two.
    auto across = cell(1, 1);
    // The temporary cell lives until the end of the whole statement, so the variant refers to an
    // object that still exists while Merge runs.
    across->dynamicCall(Sig::Merge, {cell(1, 2)->asVariant()});
    auto down = cell(3, 3);
    QSignalSpy downErrors(down.get(), &AutomationObject::exception);
    // Here the merge starts from the lower cell and names the upper one; the result is the same
    // rectangle, beginning in row 2.
    down->dynamicCall(Sig::Merge, {cell(2, 3)->asVariant()});
    QCOMPARE(downErrors.count(), 0);
    // A merged-away cell is gone; a merged cell is not merged again.
    QVERIFY(!cell(1, 2));
    QCOMPARE(errors.count(), 1);
    auto again = cell(2, 2);
    QSignalSpy againErrors(again.get(), &AutomationObject::exception);
    // The merged cell is still reached by its top place, row 2 in column 3, so the argument is a
    // real cell and it is the merge itself that gets refused.
    again->dynamicCall(Sig::Merge, {cell(2, 3)->asVariant()});
    QCOMPARE(againErrors.count(), 1);

    const QString path = dir.filePath(QStringLiteral("merged.docx"));
    document->dynamicCall(Sig::SaveAs, {path, 12});
    const QByteArray body = zipMember(path, QStringLiteral("word/document.xml"));
    QCOMPARE(body.count("<w:tr>"), 3);
    // The merge across leaves one cell element fewer, 9 - 1 = 8. The merge down removes none: its
    // upper cell is marked as the start and the lower one as a continuation, which gives the two
    // vMerge forms below.
    QCOMPARE(body.count("<w:tc>"), 8);
    QCOMPARE(body.count("<w:gridSpan w:val=\"2\"/>"), 1);
    QCOMPARE(body.count("<w:vMerge w:val=\"restart\"/>"), 1);
    QCOMPARE(body.count("<w:vMerge/>"), 1);
    QVERIFY(!body.contains("r1c2") || body.indexOf("r1c2") > body.indexOf("r1c1"));

    if (!TestSupport::officeReaderAvailable())
        QSKIP("LibreOffice or pdftotext is not installed");
    QString error;
    const QString text = TestSupport::officeFileText(path, &error).simplified();
    // The merged cells hold the texts of the cells they took in.
    QVERIFY2(text.contains(QLatin1String("r1c1")) && text.contains(QLatin1String("r1c2"))
                 && text.contains(QLatin1String("r2c3")) && text.contains(QLatin1String("r3c3")),
             qPrintable(text + error));
}

// Follows who deletes whom. QPointer does not own its object and turns null when that object is
// deleted, so it shows the moment each one goes.
void tst_WordBackend::subObjectsGoWithTheirCreator()
{
    std::unique_ptr<AutomationObject> word(WordObject::createApplication());
    std::unique_ptr<AutomationObject> documents(word->querySubObject(Sig::Documents));
    QPointer<AutomationObject> document(documents->querySubObject(Sig::DocumentsAdd, {QString(), 0, 0, 0}));
    QPointer<AutomationObject> kept(documents->querySubObject(Sig::DocumentsAdd, {QString(), 0, 0, 0}));
    QVERIFY(document && kept);
    QPointer<AutomationObject> selection(word->querySubObject(Sig::Selection));
    QPointer<AutomationObject> font(selection->querySubObject(Sig::Font));
    // Released early, a sub-object is gone once and its creator carries on.
    delete font.data();
    QVERIFY(!font);
    // Handed to another parent, it outlives its creator.
    kept->setParent(word.get());
    // The first document goes with its collection, while the one moved to the application stays.
    // The selection came from the application, so it stays too and can still give a font.
    documents.reset();
    QVERIFY(!document);
    QVERIFY(kept);
    QVERIFY(selection);
    QVERIFY(selection->querySubObject(Sig::Font));
    // The application's end takes the document it was handed and the selection it created.
    word.reset();
    QVERIFY(!kept);
    QVERIFY(!selection);
}

// Each row holds what the lean writer is given and what Qt's writer needs to be given to arrive at
// the same bytes. The two differ only where the lean writer leaves out or replaces characters.
void tst_WordBackend::bodyXmlIsWhatQtsWriterWrites_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("attribute");
    // What Qt's writer is given: the text as a reader finds it.
    QTest::addColumn<QString>("readable");
    QTest::addColumn<QString>("readableAttribute");
    // For rows in which no character is dropped or replaced, so both writers get the same strings.
    const auto same = [](const char *name, const QString &text, const QString &attribute) {
        QTest::newRow(name) << text << attribute << text << attribute;
    };
    same("plain", QStringLiteral("Stone walls"), QStringLiteral("Heading1"));
    same("markup characters", QStringLiteral("a < b && c > \"d\" 'e'"), QStringLiteral("<x & \"y\">"));
    same("white space", QStringLiteral("tab\there\r\nline"), QStringLiteral("tab\there\r\nline"));
    same("empty", QString(), QString());
    // The characters sit around the borders of UTF-8's lengths: U+07FF is the last that takes two
    // bytes and U+0800 the first that takes three, while the emoji is a surrogate pair and takes
    // four.
    same("beyond Latin", QStringLiteral("Stra\u00dfe \u6f22\u5b57 \U0001F600 \u07ff\u0800\uffee"), QStringLiteral("\u00e9\U0001F600"));
    // Characters XML cannot hold, pasted into a text, are left out rather than making the part
    // unreadable.
    QTest::newRow("control characters") << QStringLiteral("a\u0001b\u000bc\ufffed\uffff") << QStringLiteral("x\u001fy")
                                        << QStringLiteral("abcd") << QStringLiteral("xy");
    // A surrogate without its partner is written as UTF-8 writes it, "?".
    const QString lone = QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y") + QChar(0xDC00) + QChar(0xD83D);
    QTest::newRow("lone surrogates") << lone << lone << QStringLiteral("x?y??") << QStringLiteral("x?y??");
}

// The body of a document written by the lean writer is, byte for byte, what Qt's own writer
// makes of the same calls: nested, empty and content-less elements, both attribute forms.
void tst_WordBackend::bodyXmlIsWhatQtsWriterWrites()
{
    QFETCH(QString, text);
    QFETCH(QString, attribute);
    QFETCH(QString, readable);
    QFETCH(QString, readableAttribute);
    const QString w = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
    const QString r = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
    // A generic lambda, so that both writers run through the very same calls. A method used here
    // has to exist in both under the same name and with the same arguments.
    const auto write = [&](auto &xml, const QString &text, const QString &attribute) {
        // Both namespaces are declared before the first element, so that they are written on the
        // root and the prefixes hold for everything inside.
        xml.writeNamespace(w, QStringLiteral("w"));
        xml.writeNamespace(r, QStringLiteral("r"));
        xml.writeStartElement(w, QStringLiteral("document"));
        xml.writeStartElement(w, QStringLiteral("body"));
        xml.writeStartElement(w, QStringLiteral("p"));
        xml.writeStartElement(w, QStringLiteral("pPr"));
        xml.writeEmptyElement(w, QStringLiteral("pStyle"));
        // Attributes belong to the element begun last, even an empty one, so a writer cannot
        // finish the tag until it sees the next call.
        xml.writeAttribute(w, QStringLiteral("val"), attribute);
        xml.writeEndElement();
        xml.writeStartElement(w, QStringLiteral("r"));
        xml.writeStartElement(w, QStringLiteral("t"));
        xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        xml.writeCharacters(text);
        xml.writeEndElement();
        xml.writeEmptyElement(w, QStringLiteral("br"));
        xml.writeEndElement();
        // An element that is started and ended with nothing in it, which has to come out just as
        // Qt writes it.
        xml.writeStartElement(w, QStringLiteral("r"));
        xml.writeEndElement();
        xml.writeEmptyElement(w, QStringLiteral("blip"));
        xml.writeAttribute(r, QStringLiteral("embed"), QStringLiteral("rId1"));
        xml.writeEndElement();
        xml.writeEmptyElement(w, QStringLiteral("sectPr"));
        // The body and the document are still open here; ending the document has to close both.
        xml.writeEndDocument();
    };
    QString qts;
    QXmlStreamWriter qtWriter(&qts);
    // Qt's writer gets the cleaned strings and the lean one the raw strings, so equal bytes show
    // that the lean writer does the cleaning itself.
    write(qtWriter, readable, readableAttribute);
    QByteArray lean;
    Orvan::Office::XmlTextWriter leanWriter(&lean);
    write(leanWriter, text, attribute);
    QCOMPARE(lean, qts.toUtf8());
}

// Edits in the middle of a long text, as cross references make them: the document's length,
// every paragraph's offset, the paragraph found at each offset, the headings a reference
// counts and the captions before a paragraph stay those worked out afresh.
void tst_WordBackend::offsetsFollowEditsAnywhere()
{
    using Model = Orvan::Office::WordDocumentModel;
    Model model;
    for (int i = 0; i < 40; ++i) {
        model.insertText(model.storyEnd(), QStringLiteral("Idea %1 has words").arg(i));
        model.insertParagraphMark(model.storyEnd());
    }
    // The fixed seed makes every run perform the same edits, so a failure can be repeated.
    QRandomGenerator random(112);
    for (int step = 0; step < 300; ++step) {
        // The upper bound is left out by bounded(), so adding 1 lets an edit fall exactly on the
        // end of the story as well.
        const int at = random.bounded(model.storyEnd() + 1);
        switch (step % 6) {
        case 0:
            model.insertText(at, QStringLiteral("abc"));
            break;
        case 1:
            model.insertParagraphMark(at);
            break;
        case 2:
            // The length is 1 to 39, so near the end the range reaches past the text and the model
            // has to cope with that.
            model.removeRange(at, at + random.bounded(1, 40));
            break;
        case 3: {
            Model::Run field;
            field.kind = Model::Run::Field;
            field.text = QStringLiteral("Heading text");
            // The span handed over is up to five characters long and is cut at the end of the
            // story, so that it does not reach past it.
            model.insertUnit(at, std::min(at + 5, model.storyEnd()), field);
            break;
        }
        case 4:
            // The carriage return is the paragraph mark as text() shows it, here brought in by a
            // single insertion in the middle of other text.
            model.insertText(at, QStringLiteral("two\rlines"));
            break;
        default:
            model.setParagraphStyle(at, at, step % 4 == 0 ? int(Model::StyleNormal) : int(Model::StyleHeading1) - step % 3);
            // Captions of two labels come and go as well.
            model.paragraphMarkup(model.paragraphAt(at)).captionLabel =
                step % 5 == 0 ? QString() : QString::fromLatin1(step % 2 ? "Figure" : "Table");
            break;
        }
        // Captions are counted near the end, as they are inserted, and anywhere.
        for (const int p : {int(model.paragraphs().size()) - 1, random.bounded(int(model.paragraphs().size()))}) {
            // Counted one by one over the paragraphs before p, leaving out p itself, to compare
            // with the number the model gives.
            int figures = 0;
            for (int i = 0; i < p; ++i)
                figures += model.paragraphs().at(i).captionLabel == QLatin1String("Figure") ? 1 : 0;
            QCOMPARE(model.captionsBefore(p, QStringLiteral("Figure")), figures);
        }
        // Asked about a place first, as the walks do, before the whole is asked for.
        model.paragraphAt(random.bounded(model.length()));
        Model fresh = model;
        // Called on the copy only, for its effect and not its result: it makes the copy work its
        // offsets out anew. Calling it on the model itself would hide the very mistakes the test
        // looks for.
        fresh.editParagraphs();
        QCOMPARE(model.length(), fresh.length());
        QCOMPARE(model.storyEnd(), fresh.storyEnd());
        QCOMPARE(model.headingParagraphs(), fresh.headingParagraphs());
        const int count = model.paragraphs().size();
        // Starts at the last paragraph, whose offset depends on all the edits before it, and goes
        // back in steps of 7. Like the steps of 13 below, this samples the whole text without
        // making 300 rounds slow.
        for (int p = count - 1; p >= 0; p -= 7)
            QCOMPARE(model.paragraphStart(p), fresh.paragraphStart(p));
        for (int position = 0; position < model.length(); position += 13)
            QCOMPARE(model.paragraphAt(position), fresh.paragraphAt(position));
    }
    // Positions and characters have to agree one to one, fields included, which count with their
    // full text here.
    QCOMPARE(model.text(0, model.length()).size(), model.length());
}

// The word-by-word walk, with edits at the words it passes as the cross-reference pass makes
// them: each word found, and its text, is what a lookup on a fresh copy of the text finds.
void tst_WordBackend::wordWalkFindsWhatAFreshLookFinds()
{
    using Model = Orvan::Office::WordDocumentModel;
    Model model;
    Model::Run field;
    field.kind = Model::Run::Field;
    field.text = QStringLiteral("Field text");
    for (int i = 0; i < 12; ++i) {
        const int from = model.storyEnd();
        // The text holds every kind of border the walk has to judge: digits next to a colon, an
        // underscore inside a word, two blanks, a no-break space, a tab and letters beyond ASCII.
        model.insertText(from, QStringLiteral("Idea %1: \u00e9t\u00e9 word_s,  and\u00a0more\tthen ").arg(i));
        // Bold in the middle of a word splits its run.
        model.setCharacterFormat(from + 3, from + 9, 1, -1, -1);
        if (i % 3 == 0)
            model.insertUnit(model.storyEnd(), model.storyEnd(), field);
        // With i = 9 both conditions hold, so there "tail" stands directly behind a field with no
        // blank between them.
        if (i % 4 == 1)
            model.insertText(model.storyEnd(), QStringLiteral("tail"));
        model.insertParagraphMark(model.storyEnd());
    }
    int start = 0;
    int end = 0;
    int words = 0;
    for (int position = 0; model.wordAt(position, &start, &end); position = end, ++words) {
        Model fresh = model;
        fresh.editParagraphs();
        // Its text, and a span reaching past it, as the pass reads them.
        const int past = std::min(end + 3, model.length());
        QCOMPARE(model.text(start, end), fresh.text(start, end));
        QCOMPARE(model.text(start, past), fresh.text(start, past));
        // Begins at -1, which no position can equal, so a lookup that leaves its results unset
        // cannot pass by chance.
        int freshStart = -1;
        int freshEnd = -1;
        QVERIFY(fresh.wordAt(position, &freshStart, &freshEnd));
        QCOMPARE(start, freshStart);
        QCOMPARE(end, freshEnd);
        // The loop goes on from end, so an empty word would keep it in place for ever.
        QVERIFY(end > start);
        // The insertion falls exactly where the next step looks, so anything the model remembers
        // about that place is out of date. It adds one short word for every seven passed, and the
        // walk still comes to its end.
        if (words % 7 == 3)
            model.insertText(end, QStringLiteral("xy "));
        if (words % 11 == 5)
            model.setCharacterFormat(start, end, -1, 1, -1);
    }
    // Guards against a walk that gives up early: twelve paragraphs must yield more than ten words
    // each on average.
    QVERIFY(words > 120);
    // The last word has to end with the text, so nothing was left out at the end.
    QCOMPARE(end, model.length());
}

void tst_WordBackend::wordsOfAParagraph_data()
{
    // The paragraph's pieces in order: "*" before a bold piece, "{F}" before a field's result.
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QStringList>("words");
    // A paragraph mark is a word of its own, so every row's list ends with it.
    const QString mark = QStringLiteral("\r");
    // Blanks go with the word or sign before them, as in "Idea " and ",  ". The digits part from
    // the colon, while the underscore keeps "word_s" together.
    QTest::newRow("letters, digits, other characters")
        << QStringList{QStringLiteral("Idea 12: word_s,  and")}
        << QStringList{QStringLiteral("Idea "), QStringLiteral("12"), QStringLiteral(": "), QStringLiteral("word_s"),
                       QStringLiteral(",  "), QStringLiteral("and"), mark};
    // "Id", bold "ea 1" and "2: x" give "Idea " and "12": a change of format inside a word does
    // not end it.
    QTest::newRow("a word split into runs")
        << QStringList{QStringLiteral("Id"), QStringLiteral("*ea 1"), QStringLiteral("2: x")}
        << QStringList{QStringLiteral("Idea "), QStringLiteral("12"), QStringLiteral(": "), QStringLiteral("x"), mark};
    // The blanks that open the second piece still belong to "one" before it, giving "one  ".
    QTest::newRow("blanks in the next run")
        << QStringList{QStringLiteral("one"), QStringLiteral("*  two"), QStringLiteral(" ")}
        << QStringList{QStringLiteral("one  "), QStringLiteral("two "), mark};
    // Accented letters count as letters, the no-break space and the tab count as blanks, and the
    // dash is a word by itself.
    QTest::newRow("beyond ASCII")
        << QStringList{QStringLiteral("\u00e9t\u00e9\u00a0more\tthen\u2014")}
        << QStringList{QStringLiteral("\u00e9t\u00e9\u00a0"), QStringLiteral("more\t"), QStringLiteral("then"),
                       QStringLiteral("\u2014"), mark};
    // A field's text is one word even with a blank inside it, and it neither joins the "ab" before
    // it nor the "cd " after it.
    QTest::newRow("a field ends a word")
        << QStringList{QStringLiteral("ab"), QStringLiteral("{F}Field text"), QStringLiteral("cd ")}
        << QStringList{QStringLiteral("ab"), QStringLiteral("Field text"), QStringLiteral("cd "), mark};
}

// Each word the walk finds, read back as the cross-reference pass reads it.
void tst_WordBackend::wordsOfAParagraph()
{
    QFETCH(QStringList, pieces);
    QFETCH(QStringList, words);
    using Model = Orvan::Office::WordDocumentModel;
    Model model;
    for (const QString &piece : pieces) {
        const int from = model.storyEnd();
        if (piece.startsWith(QLatin1String("{F}"))) {
            Model::Run field;
            field.kind = Model::Run::Field;
            // Cuts off the three characters of "{F}", so only the result's text goes into the
            // field.
            field.text = piece.mid(3);
            model.insertUnit(from, from, field);
        } else if (piece.startsWith(QLatin1Char('*'))) {
            model.insertText(from, piece.mid(1));
            model.setCharacterFormat(from, model.storyEnd(), 1, -1, -1);
        } else {
            model.insertText(from, piece);
            // Plain pieces are set to not bold explicitly, so that one following a bold piece does
            // not depend on the format at the place of insertion.
            model.setCharacterFormat(from, model.storyEnd(), 0, -1, -1);
        }
    }
    QStringList found;
    int start = 0;
    int end = 0;
    // Each step starts at the end of the word before, so joined together the words give the
    // paragraph without gaps or overlaps.
    for (int position = 0; model.wordAt(position, &start, &end); position = end)
        found.append(model.text(start, end));
    QCOMPARE(found, words);
}

TW_TEST_MAIN(tst_WordBackend)
#include "tst_wordbackend.moc"
