/*
 * Builds presentations through automation calls named by signature and checks the answers, the
 * reported errors and the saved .pptx. Objects are reached from their parents, so the tests walk
 * from the application to presentations, slides, shapes and text ranges before they touch any
 * text. A call that fails yields a null object and an exception signal on the object that was
 * asked, which is what the signal spies count. The longest test fills four slides, saves them,
 * looks into the ZIP members and, where the reading tools exist, checks the words and their order
 * in the PDF text.
 */
#include <QSignalSpy>
#include <QTest>

#include <KZip>

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/office/automation/AutomationObject.h"
#include "platform/office/automation/AutomationSignatures.h"
#include "platform/office/powerpoint/PowerPointAutomation.h"
#include "tests/support/OfficeReader.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/ZipMember.h"

#include <memory>

using Orvan::Office::AutomationObject;
using Orvan::Office::PowerPointObject;
namespace Sig = Orvan::Office::Sig;
using TestSupport::zipMember;

namespace {

// Objects stay children of the one they came from; the application object takes them all.
AutomationObject *rangeOfShape(AutomationObject *shape)
{
    // Some shapes have no text frame: the shape of a table answers null here, so the second query
    // must wait for this check.
    AutomationObject *frame = shape->querySubObject(Sig::TextFrame);
    return frame ? frame->querySubObject(Sig::TextRange) : nullptr;
}

// Items count from 1. A failing QVERIFY leaves only this helper, so the calling test runs on,
// already marked as failed.
void setItemText(AutomationObject *shapes, int item, const QString &text)
{
    AutomationObject *shape = shapes->querySubObject(Sig::ItemVariant, {item});
    QVERIFY(shape);
    AutomationObject *range = rangeOfShape(shape);
    QVERIFY(range);
    range->dynamicCall(Sig::SetText, {text});
}

// The words of a PDF's text, blanks and line ends made single blanks.
QString pdfWords(const QString &text)
{
    // A phrase may be broken over two lines in the PDF: "Leaves at", a line end and "ten" become
    // "Leaves at ten", which a plain search can find.
    return text.simplified();
}

} // namespace

// Each slot creates its own application object, so no presentation or error count carries over
// from one test to the next.
class tst_PowerPointBackend : public QObject
{
    Q_OBJECT
private slots:
    void slidesTablesPicturesAndNotesReachThePptx();
    void boundHeightGrowsWithTextAndShrinksWithTheFont();
    void unknownCallsAndBadArgumentsAreReported();
};

// Works in three steps that depend on each other: build the slides, save and inspect the ZIP
// members, then read the text back. The last step needs outside tools and may be skipped.
void tst_PowerPointBackend::slidesTablesPicturesAndNotesReachThePptx()
{
    // Declared first so that it outlives everything that uses its files; the folder is removed
    // when the test ends.
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("deck.pptx"));
    // Deleting the application frees the objects queried below, so the raw pointers are only
    // borrowed.
    std::unique_ptr<AutomationObject> app(PowerPointObject::createApplication());
    QSignalSpy errors(app.get(), &AutomationObject::exception);
    AutomationObject *presentations = app->querySubObject(Sig::Presentations);
    QVERIFY(presentations);
    AutomationObject *presentation = presentations->querySubObject(Sig::PresentationsAdd, {0});
    QVERIFY(presentation);
    AutomationObject *setup = presentation->querySubObject(Sig::PageSetup);
    // Lengths are in points: 960 by 540 is a 16:9 page of 13.33 by 7.5 inches.
    QCOMPARE(setup->property(Sig::SlideWidth).toDouble(), 960.0);
    QCOMPARE(setup->property(Sig::SlideHeight).toDouble(), 540.0);
    AutomationObject *slides = presentation->querySubObject(Sig::Slides);

    // A title slide.
    AutomationObject *first = slides->querySubObject(Sig::SlidesAdd, {1, 1});
    QVERIFY(first);
    QCOMPARE(slides->property(Sig::Count).toInt(), 1);
    AutomationObject *shapes = first->querySubObject(Sig::Shapes);
    setItemText(shapes, 1, QStringLiteral("Harbour Weekend"));
    setItemText(shapes, 2, QStringLiteral("Plans for the coast"));

    // A text slide with its notes.
    AutomationObject *second = slides->querySubObject(Sig::SlidesAdd, {2, 2});
    shapes = (second->querySubObject(Sig::Shapes));
    setItemText(shapes, 1, QStringLiteral("Travel"));
    setItemText(shapes, 2, QStringLiteral("Leaves at ten\nBack on Sunday"));
    AutomationObject *notesPage = second->querySubObject(Sig::NotesPage);
    AutomationObject *notesShapes = notesPage->querySubObject(Sig::Shapes);
    AutomationObject *placeholders = notesShapes->querySubObject(Sig::PlaceHolders);
    // The notes text is the second placeholder of the notes page.
    AutomationObject *notes = placeholders->querySubObject(Sig::ItemInt, {2});
    QVERIFY(notes);
    rangeOfShape(notes)->dynamicCall(Sig::SetText, {QStringLiteral("Book the seats by Wednesday")});

    // A table slide: the table over the body's frame, with a merged pair of cells.
    AutomationObject *third = slides->querySubObject(Sig::SlidesAdd, {3, 4});
    shapes = (third->querySubObject(Sig::Shapes));
    setItemText(shapes, 1, QStringLiteral("Budget"));
    // Item 2 is the body placeholder, and its frame gives the table its place and size.
    AutomationObject *frame = shapes->querySubObject(Sig::ItemVariant, {2});
    const double left = frame->property(Sig::Left).toDouble();
    const double top = frame->property(Sig::Top).toDouble();
    // Rows come before columns, so this is a table of two rows and three columns.
    AutomationObject *tableShape = shapes->querySubObject(
        Sig::AddTable, {2, 3, left, top, frame->property(Sig::Width).toDouble(),
                        frame->property(Sig::Height).toDouble()});
    QVERIFY(tableShape);
    QCOMPARE(tableShape->property(Sig::Left).toDouble(), left);
    QCOMPARE(tableShape->property(Sig::Top).toDouble(), top);
    // The title, the body and the table: adding the table leaves the body placeholder in the list.
    QCOMPARE(shapes->property(Sig::Count).toInt(), 3);
    AutomationObject *table = tableShape->querySubObject(Sig::Table);
    // Listed row by row. The third text is empty because its cell is merged into the "Cost" cell
    // below.
    const QStringList texts{QStringLiteral("Item"), QStringLiteral("Cost"), QString(),
                            QStringLiteral("Rooms"), QStringLiteral("Two nights"), QStringLiteral("Extra")};
    for (int i = 0; i < texts.size(); ++i) {
        // Turns the running number into a row and column counted from 1: i = 4 gives row 2, column
        // 2, "Two nights".
        AutomationObject *cell = table->querySubObject(Sig::CellSpaced, {i / 3 + 1, i % 3 + 1});
        QVERIFY(cell);
        AutomationObject *cellShape = cell->querySubObject(Sig::Shape);
        AutomationObject *frameOfCell = cellShape->querySubObject(Sig::TextFrame);
        // This value is looked for in the saved slide as anchor="ctr".
        frameOfCell->dynamicCall(Sig::SetVerticalAnchor, {3});
        AutomationObject *range = frameOfCell->querySubObject(Sig::TextRange);
        range->dynamicCall(Sig::SetText, {texts.at(i)});
    }
    AutomationObject *from = table->querySubObject(Sig::CellSpaced, {1, 2});
    AutomationObject *to = table->querySubObject(Sig::CellSpaced, {1, 3});
    // The other cell is itself an automation object, so it has to be wrapped in a variant to be
    // passed as an argument.
    from->dynamicCall(Sig::Merge, {to->asVariant()});

    // A picture slide with a caption.
    AutomationObject *fourth = slides->querySubObject(Sig::SlidesAdd, {4, 35});
    shapes = (fourth->querySubObject(Sig::Shapes));
    setItemText(shapes, 1, QStringLiteral("Harbour view"));
    // Item 2 is skipped here, as it is the content placeholder the picture goes to.
    setItemText(shapes, 3, QStringLiteral("Seen from the museum"));
    // The 3:2 shape matters: the expected heights below are two thirds of the widths.
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(QColor(0x20, 0x60, 0xc0));
    const QString picturePath = dir.filePath(QStringLiteral("harbour.png"));
    QVERIFY(picture.save(picturePath));
    AutomationObject *contentFrame = shapes->querySubObject(Sig::ItemVariant, {2});
    // Width and height are passed as 0, so the size follows from the position, which is exactly
    // that of the placeholder.
    AutomationObject *placed = shapes->querySubObject(
        Sig::ShapesAddPicture, {picturePath, 0, -1, contentFrame->property(Sig::Left).toDouble(),
                                contentFrame->property(Sig::Top).toDouble(), 0, 0});
    QVERIFY(placed);
    placed->dynamicCall(Sig::SetTitle, {QStringLiteral("Harbour view")});
    // Put at the content placeholder it fills it, keeping its proportions.
    const double frameWidth = contentFrame->property(Sig::Width).toDouble();
    QCOMPARE(placed->property(Sig::Width).toDouble(), frameWidth);
    QCOMPARE(placed->property(Sig::Height).toDouble(), frameWidth * 2 / 3);
    // Elsewhere it comes at its own size, 96 dots an inch.
    AutomationObject *small = shapes->querySubObject(Sig::ShapesAddPicture, {picturePath, 0, -1, 10.0, 10.0, 0, 0});
    // 120 dots at 96 an inch are 1.25 inches, or 90 points; 80 dots give 60 points.
    QCOMPARE(small->property(Sig::Width).toDouble(), 90.0);
    QCOMPARE(small->property(Sig::Height).toDouble(), 60.0);

    presentation->dynamicCall(Sig::PresentationSaveAs, {target, 24, -2});
    // Checked before the file is opened, so an error signalled by the application while building
    // is not mistaken for a bad file.
    QCOMPARE(errors.count(), 0);
    // The saved presentation answers to its file name.
    AutomationObject *open = presentations->querySubObject(Sig::ItemVariant, {target});
    QVERIFY(open);

    // Opening shows that the file is a ZIP archive. The members are read through zipMember, which
    // takes the path and not this object.
    KZip zip(target);
    QVERIFY(zip.open(QIODevice::ReadOnly));
    QVERIFY(!zipMember(target, QStringLiteral("[Content_Types].xml")).isEmpty());
    const QByteArray slide3 = zipMember(target, QStringLiteral("ppt/slides/slide3.xml"));
    // The merge shows twice: the first cell spans two columns, and the cell it covers stays in the
    // row, marked as merged.
    QVERIFY(slide3.contains("gridSpan=\"2\""));
    QVERIFY(slide3.contains("hMerge=\"1\""));
    QVERIFY(slide3.contains("anchor=\"ctr\""));
    // Only the presence of the notes is checked; their words are not looked for, here or in the
    // PDF text.
    QVERIFY(!zipMember(target, QStringLiteral("ppt/notesSlides/notesSlide1.xml")).isEmpty());
    QVERIFY(!zipMember(target, QStringLiteral("ppt/media/image1.png")).isEmpty());
    QVERIFY(zipMember(target, QStringLiteral("ppt/slides/slide4.xml")).contains("title=\"Harbour view\""));

    // Skipping ends the test at this point, so the checks that need no outside tool have to come
    // before it.
    if (!TestSupport::officeReaderAvailable())
        QSKIP("LibreOffice and pdftotext are needed to read the presentation back");
    QString error;
    const QString text = pdfWords(TestSupport::officeFileText(target, &error));
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    for (const char *expected : {"Harbour Weekend", "Plans for the coast", "Travel", "Leaves at ten",
                                 "Back on Sunday", "Budget", "Item", "Cost", "Rooms", "Two nights", "Extra",
                                 "Harbour view", "Seen from the museum"}) {
        // The phrase serves as the failure message, so the log names the one that is missing.
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
    }
    // The slides come in their order.
    QVERIFY(text.indexOf(QLatin1String("Harbour Weekend")) < text.indexOf(QLatin1String("Travel")));
    QVERIFY(text.indexOf(QLatin1String("Travel")) < text.indexOf(QLatin1String("Budget")));
    QVERIFY(text.indexOf(QLatin1String("Budget")) < text.indexOf(QLatin1String("Harbour view")));
}

// Compares heights with each other or within wide bounds, because exact values depend on the fonts
// of the machine.
void tst_PowerPointBackend::boundHeightGrowsWithTextAndShrinksWithTheFont()
{
    std::unique_ptr<AutomationObject> app(PowerPointObject::createApplication());
    AutomationObject *presentations = app->querySubObject(Sig::Presentations);
    AutomationObject *presentation = presentations->querySubObject(Sig::PresentationsAdd, {0});
    AutomationObject *slides = presentation->querySubObject(Sig::Slides);
    AutomationObject *slide = slides->querySubObject(Sig::SlidesAdd, {1, 2});
    AutomationObject *shapes = slide->querySubObject(Sig::Shapes);
    AutomationObject *body = shapes->querySubObject(Sig::ItemVariant, {2});
    AutomationObject *range = rangeOfShape(body);
    AutomationObject *font = range->querySubObject(Sig::Font);
    // The size is known before the range holds any text.
    QCOMPARE(font->property(Sig::Size).toDouble(), 28.0);

    range->dynamicCall(Sig::SetText, {QStringLiteral("One line")});
    const double oneLine = range->property(Sig::BoundHeight).toDouble();
    // A line is higher than its font size but lower than two: between 28 and 56 points.
    QVERIFY(oneLine > 28 && oneLine < 2 * 28);
    range->dynamicCall(Sig::SetText, {QStringLiteral("One\nTwo\nThree")});
    const double threeLines = range->property(Sig::BoundHeight).toDouble();
    // Three lines should be about three times as high; 2.5 leaves room for spacing that does not
    // grow with the lines.
    QVERIFY(threeLines > 2.5 * oneLine);
    // Long text wraps in the frame's width.
    range->dynamicCall(Sig::SetText, {QStringLiteral("word ").repeated(200)});
    const double wrapped = range->property(Sig::BoundHeight).toDouble();
    // The bound height measures the text and not the frame, so it may exceed the frame's height.
    QVERIFY(wrapped > body->property(Sig::Height).toDouble());
    font->dynamicCall(Sig::SetSize, {10.0});
    QCOMPARE(font->property(Sig::Size).toDouble(), 10.0);
    // From 28 to 10 points each line shrinks to about 0.36 of its height, and as more words fit in
    // a line, the number of lines falls likewise: about 0.13 in all. Without new wrapping the
    // result would stay at 0.36 and miss the quarter.
    QVERIFY(range->property(Sig::BoundHeight).toDouble() < wrapped / 4);
}

// Goes down the object tree and puts a spy on each level before the bad calls, since the error is
// signalled by the object that was asked.
void tst_PowerPointBackend::unknownCallsAndBadArgumentsAreReported()
{
    std::unique_ptr<AutomationObject> app(PowerPointObject::createApplication());
    QSignalSpy errors(app.get(), &AutomationObject::exception);
    QVERIFY(!app->querySubObject("Documents"));
    QCOMPARE(errors.count(), 1);
    // The second argument of the signal names the application as the source.
    QCOMPARE(errors.at(0).at(1).toString(), QStringLiteral("Microsoft PowerPoint"));

    AutomationObject *presentations = app->querySubObject(Sig::Presentations);
    QSignalSpy listErrors(presentations, &AutomationObject::exception);
    // A file that is not open is not found.
    QVERIFY(!presentations->querySubObject(Sig::ItemVariant, {QStringLiteral("/nowhere/deck.pptx")}));
    AutomationObject *presentation = presentations->querySubObject(Sig::PresentationsAdd, {0});
    AutomationObject *slides = presentation->querySubObject(Sig::Slides);
    QSignalSpy slideErrors(slides, &AutomationObject::exception);
    // An unknown layout, then a place that would leave a gap in the empty presentation; each
    // yields null and one error.
    QVERIFY(!slides->querySubObject(Sig::SlidesAdd, {1, 99}));
    QVERIFY(!slides->querySubObject(Sig::SlidesAdd, {5, 1}));
    QCOMPARE(slideErrors.count(), 2);
    AutomationObject *slide = slides->querySubObject(Sig::SlidesAdd, {1, 4});
    AutomationObject *shapes = slide->querySubObject(Sig::Shapes);
    QSignalSpy shapeErrors(shapes, &AutomationObject::exception);
    // This layout brings two shapes, so 3 is the first number past the end.
    QVERIFY(!shapes->querySubObject(Sig::ItemVariant, {3}));
    // A table needs at least one row.
    QVERIFY(!shapes->querySubObject(Sig::AddTable, {0, 1, 10.0, 10.0, 100.0, 100.0}));
    QVERIFY(!shapes->querySubObject(Sig::ShapesAddPicture, {QStringLiteral("/nowhere.png"), 0, -1, 0.0, 0.0, 0, 0}));
    QCOMPARE(shapeErrors.count(), 3);

    AutomationObject *tableShape = shapes->querySubObject(Sig::AddTable, {2, 2, 10.0, 10.0, 100.0, 100.0});
    // The text of a table lives in its cells, so the shape around it has no text frame.
    QVERIFY(!tableShape->querySubObject(Sig::TextFrame));
    AutomationObject *table = tableShape->querySubObject(Sig::Table);
    // The table has two rows, so row 3 does not exist.
    QVERIFY(!table->querySubObject(Sig::CellSpaced, {3, 1}));

    // A save format the stand-in cannot write is an error, not a silent success.
    QSignalSpy saveErrors(presentation, &AutomationObject::exception);
    QTemporaryDir dir;
    presentation->dynamicCall(Sig::PresentationSaveAs, {dir.filePath(QStringLiteral("x.ppt")), 1, -2});
    QCOMPARE(saveErrors.count(), 1);
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("x.ppt"))));
    // The format is the one that worked in the first test; here the missing folder makes the save
    // fail, and the count goes from 1 to 2.
    presentation->dynamicCall(Sig::PresentationSaveAs, {dir.filePath(QStringLiteral("no/such/folder/x.pptx")), 24, -2});
    QCOMPARE(saveErrors.count(), 2);
}

// The test class with Q_OBJECT is declared in this source file, so the .moc file has to be
// included after it.
TW_TEST_MAIN(tst_PowerPointBackend)
#include "tst_powerpointbackend.moc"
