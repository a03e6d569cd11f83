/*
 * Drops, pastes and inserts pictures, text, addresses, files, tables and references onto a mind
 * map canvas, then checks which ideas result and what they leave on the undo stack. Before every
 * data row a fresh map is shown, its undo history emptied, and page fetching redirected to a table
 * held in memory, so no test needs a network. The tests then read the outcome back through the
 * canvas items, the text of the newest undo step and the list of fetched addresses. Questions the
 * canvas asks are answered by a helper that must exist before the insertion starts, or by clicking
 * the message box. Cleanup removes the canvas hooks before the view is dropped, so that nothing
 * carries over to the next row.
 */
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "fuzz/MapPasteInput.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "persistence/import/ReferenceSniffing.h"
#include "persistence/mime/DroppedContent.h"
#include "references/model/BibRefStruct.h"
#include "shapes/pictures/ShapeImage.h"
#include "shapes/pictures/ShapePicture.h"
#include "tables/model/Table.h"
#include "tests/mapview/MapViewFixture.h"
#include "tests/mapview/ShownMessageBox.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/TestRegistry.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoCommand>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
namespace IdeaTypes = Orvan::Document::IdeaNodeTypes;

namespace {

// The two placeholders are the fill colours of the rectangle and the circle. Filling both in one
// arg(fill, circle) call replaces them in a single pass.
const char kInsertionTestSvg[] = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\">"
                           "<rect width=\"20\" height=\"20\" fill=\"%1\"/><circle r=\"5\" fill=\"%2\"/></svg>";

// One complete RIS record. Author Doe and year 2001 are what the rows below expect to see as the
// idea title "Doe01".
const QByteArray kInsertionTestRis("TY  - JOUR\nTI  - Zebra stripes\nAU  - Doe, Jane\nPY  - 2001\nER  - \n");

// Encodes a plain red picture in memory. The buffer writes straight into bytes, so the array holds
// the whole PNG once save returns.
QByteArray insertionTestPng(const QSize &size = QSize(8, 6))
{
    QImage image(size, QImage::Format_ARGB32);
    // A QImage built from a size starts with undefined pixels, so it is filled to give the same
    // picture on every run.
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// QObject comes first among the bases because moc requires it. The fixture is a private base, so
// its map, canvas and drop helper are used as plain members here.
class tst_MapInsertion : public QObject, private TestSupport::MapViewFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void droppedSvgPlacesItsTitle_data();
    void droppedSvgPlacesItsTitle();
    void droppedImageBecomesTextIdeaWearingIt_data();
    void droppedImageBecomesTextIdeaWearingIt();
    void textOfSeveralLinesAsks_data();
    void textOfSeveralLinesAsks();
    void pastedText_data();
    void pastedText();
    void oldStyleDrivePathBecomesPlainLink();
    void webPagesAskAboutReferences_data();
    void webPagesAskAboutReferences();
    void webPageWithUnknownLocalFileAsksNothing();
    void localFiles_data();
    void localFiles();
    void fetchedContent_data();
    void fetchedContent();
    void onlyWebAddressesAreFetched();
    void tableIdeaHoldsTheRows();
    void referencesAreOneStepEach();
    void unreadableAnimationIsRefused();
    void blockedCanvasTakesNothing();
    void clipboardFuzzInputs_data();
    void clipboardFuzzInputs();

private:
    // Goes through the current map, so it is usable only after init has made one and before
    // cleanup drops the view.
    Orvan::Document::DocumentUndoStack *undoStack() const { return m_map->doc()->undoStack(); }
    // Reads the ideas from the canvas items and not from the document, so a count also shows that
    // the canvas followed an insertion or an undo. Tests with several ideas rely on this list
    // being in the order of insertion.
    QList<IdeaNode *> ideas() const
    {
        QList<IdeaNode *> out;
        for (CanvasIdeaNode *item : m_canvas->canvasIdeaNodes())
            out << item->idea();
        return out;
    }
    // Takes the newest command on the stack by count, not by the current undo position: after an
    // undo it would still name the undone step. An empty stack gives an empty string.
    QString lastStepText() const
    {
        const int count = undoStack()->count();
        return count > 0 ? undoStack()->command(count - 1)->actionText() : QString();
    }
    // Returns an empty path if the file can't be opened or is written short. The QFile closes as
    // it leaves scope, so the bytes are on disk before the caller hands the path to the canvas.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir->filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    // Held by pointer so that init can replace the directory for each row; resetting it deletes
    // the files written there.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Addresses in the order they were requested, repeats included, so comparing the whole list
    // also proves that nothing was fetched twice.
    QList<QUrl> m_fetched;
    // An address with no entry here is answered with an empty byte array.
    QHash<QUrl, QByteArray> m_pages;
};

void tst_MapInsertion::initTestCase()
{
    createShapes();
}

// Qt Test calls this before every data row, not just once per test function, so rows can't see
// each other's ideas, files or fetches.
void tst_MapInsertion::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_fetched.clear();
    m_pages.clear();
    // The web is this test's table of pages; every fetch is noted.
    Canvas::setUrlFetcher([this](const QUrl &url, QWidget *) {
        // Noted before the lookup, so a request for an address without a page is recorded too.
        m_fetched << url;
        return m_pages.value(url);
    });
    newMap();
    QVERIFY(showView());
    // Drops whatever steps building the map and view may have left, so that a count of 1 in a test
    // means one step made by the insertion itself.
    m_map->doc()->clearUndoStack();
}

void tst_MapInsertion::cleanup()
{
    // The hooks are static on Canvas and outlast a single test, while the installed fetchers
    // capture this object or a test's local variable. They are therefore taken off first.
    Canvas::setUrlFetcher(nullptr);
    Canvas::setModalQuestion(nullptr);
    // A test that fails halfway can leave its question open; the box is closed before the view
    // goes away.
    TestSupport::closeMessageBoxes();
    dropView();
    m_dir.reset();
}

// Exactly one element filled with #757575 gives location 0. With none, or with both the rectangle
// and the circle in that colour, there is no single area to choose and the location is 1.
void tst_MapInsertion::droppedSvgPlacesItsTitle_data()
{
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QString>("circle");
    QTest::addColumn<int>("location");

    QTest::newRow("one title area: centred") << "#757575" << "#ff0000" << 0;
    QTest::newRow("none: underneath") << "#00ff00" << "#ff0000" << 1;
    QTest::newRow("two: underneath") << "#757575" << "#757575" << 1;
}

void tst_MapInsertion::droppedSvgPlacesItsTitle()
{
    QFETCH(QString, fill);
    QFETCH(QString, circle);
    QFETCH(int, location);

    QMimeData data;
    data.setData(QStringLiteral("image/svg"), QString::fromLatin1(kInsertionTestSvg).arg(fill, circle).toUtf8());
    // The drop carries text as well as the drawing. The drawing must win, with the text serving as
    // its title, instead of a second idea being made from it.
    data.setText(QStringLiteral("Logo"));
    QVERIFY(drop(&data, QPointF(100, 100)));

    QCOMPARE(ideas().size(), 1);
    IdeaNode *idea = ideas().first();
    QCOMPARE(idea->ideaType(), int(IdeaTypes::Text));
    QCOMPARE(idea->title(), QStringLiteral("Logo"));
    QVERIFY(dynamic_cast<Orvan::ShapeLib::ShapePicture *>(idea->shape()));
    QCOMPARE(idea->titleLocation(), location);
    // Idea, picture, title and title location must arrive as one step, so that a single undo takes
    // the whole drop back.
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(lastStepText(), QStringLiteral("add svg image"));
    QVERIFY(idea->isSelected());
}

void tst_MapInsertion::droppedImageBecomesTextIdeaWearingIt_data()
{
    QTest::addColumn<QString>("imageTitle");
    QTest::addColumn<QString>("title");

    // A picture without a title of its own falls back to the fixed word "image".
    QTest::newRow("untitled") << QString() << "image";
    QTest::newRow("titled picture") << "Sunset" << "Sunset";
}

void tst_MapInsertion::droppedImageBecomesTextIdeaWearingIt()
{
    QFETCH(QString, imageTitle);
    QFETCH(QString, title);

    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    // The title travels inside the image as its "Title" text. The untitled row leaves the key out
    // altogether instead of storing an empty value.
    if (!imageTitle.isEmpty())
        image.setText(QStringLiteral("Title"), imageTitle);
    QMimeData data;
    data.setImageData(image);
    QVERIFY(drop(&data, QPointF(50, 50)));

    QCOMPARE(ideas().size(), 1);
    IdeaNode *idea = ideas().first();
    QCOMPARE(idea->ideaType(), int(IdeaTypes::Text));
    // A bitmap is worn as a ShapeImage, whereas the dropped SVG above gives a ShapePicture.
    QVERIFY(dynamic_cast<Orvan::ShapeLib::ShapeImage *>(idea->shape()));
    QCOMPARE(idea->title(), title);
    QCOMPARE(lastStepText(), QStringLiteral("add image"));
}

void tst_MapInsertion::textOfSeveralLinesAsks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("ideaCount");

    QTest::newRow("one line asks nothing") << "Alpha" << false << 0 << 1;
    QTest::newRow("two lines, Yes") << "Alpha\nBeta" << true << int(QMessageBox::Yes) << 2;
    // The blank line and the trailing line break still count as text of several lines, and No must
    // yield one idea however many breaks there are. In the one-line row the answer is 0 because no
    // box is there to be clicked.
    QTest::newRow("two lines, No") << "Alpha\n\nBeta\n" << true << int(QMessageBox::No) << 1;
}

void tst_MapInsertion::textOfSeveralLinesAsks()
{
    QFETCH(QString, text);
    QFETCH(bool, asks);
    QFETCH(int, answer);
    QFETCH(int, ideaCount);

    QMimeData data;
    data.setText(text);
    // The drop is accepted before the question is answered; the ideas follow later, which is why
    // the checks below poll.
    QVERIFY(drop(&data, QPointF(120, 80)));
    const QString title = QStringLiteral("Multiple ideas or single paragraph?");
    if (asks) {
        QTRY_VERIFY(TestSupport::shownMessageBox(title));
        // Nothing may be added while the question is still open.
        QCOMPARE(ideas().size(), 0);
        QMessageBox *box = TestSupport::shownMessageBox(title);
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Yes));
        box->button(QMessageBox::StandardButton(answer))->click();
    } else {
        QVERIFY(!TestSupport::shownMessageBox(title));
    }
    QTRY_COMPARE(ideas().size(), ideaCount);
}

void tst_MapInsertion::pastedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("url");

    QTest::newRow("web address") << "http://h/x" << int(IdeaTypes::Hyperlink) << "x" << "http://h/x";
    QTest::newRow("drive path stays text") << "C:\\x" << int(IdeaTypes::Text) << "C:\\x" << QString();
}

void tst_MapInsertion::pastedText()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, url);

    // A single web link asks whether it is a reference; No keeps it a link.
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::No);
    // The answerer is created before this call because the result is checked as soon as the call
    // returns.
    m_canvas->insertText(text, QPointF(10, 10));

    QCOMPARE(ideas().size(), 1);
    IdeaNode *idea = ideas().first();
    QCOMPARE(idea->ideaType(), kind);
    if (kind == IdeaTypes::Hyperlink) {
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(answerer.lastTitle(), QStringLiteral("Paste as Bibliographic Reference?"));
        QCOMPARE(idea->url(), QUrl(url));
        // The address is fetched exactly once even though the answer is No.
        QCOMPARE(m_fetched, QList<QUrl>{QUrl(url)});
    } else {
        QCOMPARE(answerer.answered(), 0);
    }
    QVERIFY(idea->title().contains(title));
}

void tst_MapInsertion::oldStyleDrivePathBecomesPlainLink()
{
    m_canvas->insertUrls({QUrl(QStringLiteral("file:////C|/d/f.xyz"))}, QPointF(0, 0), QStringList());

    QCOMPARE(ideas().size(), 1);
    IdeaNode *idea = ideas().first();
    QCOMPARE(idea->ideaType(), int(IdeaTypes::Hyperlink));
    QCOMPARE(idea->url().path(), QStringLiteral("C:/d/f.xyz"));
    QCOMPARE(idea->title(), QStringLiteral("f.xyz"));
    QVERIFY(idea->isCentral(0));
    QCOMPARE(lastStepText(), QStringLiteral("add hyperlink"));
}

void tst_MapInsertion::webPagesAskAboutReferences_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("kind");

    QTest::newRow("No: hyperlinks") << int(QDialogButtonBox::No) << int(IdeaTypes::Hyperlink);
    QTest::newRow("Yes: references") << int(QDialogButtonBox::Yes) << int(IdeaTypes::BibRef);
}

void tst_MapInsertion::webPagesAskAboutReferences()
{
    QFETCH(int, answer);
    QFETCH(int, kind);

    const QUrl first(QStringLiteral("https://example.org/a.html"));
    const QUrl second(QStringLiteral("https://example.org/b.html"));
    m_pages.insert(first, "<html><head><title>Page A</title></head><body>a</body></html>");
    m_pages.insert(second, "<html><head><title>Page B</title></head><body>b</body></html>");
    QMimeData data;
    data.setUrls({first, second});
    // The braces matter: with parentheses this line would declare a function taking a parameter
    // named answer, and no answerer would exist.
    TestSupport::DialogAnswerer answerer{QDialogButtonBox::StandardButton(answer)};
    QVERIFY(drop(&data, QPointF(200, 150)));

    // Two pages dropped together lead to one question, in its plural wording, and the answer
    // applies to both.
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.lastTitle(), QStringLiteral("Paste as Bibliographic References?"));
    // Each page is fetched once, however it ends.
    QCOMPARE(m_fetched, (QList<QUrl>{first, second}));
    const QList<IdeaNode *> made = ideas();
    QCOMPARE(made.size(), 2);
    for (IdeaNode *idea : made)
        QCOMPARE(idea->ideaType(), kind);
    // Pages from one drop share the same point, unlike references inserted directly, which are
    // spread out.
    QCOMPARE(pointOf(made.at(0)->position(0)), pointOf(made.at(1)->position(0)));
    // One undo step per page, even though they came in a single drop.
    QCOMPARE(undoStack()->count(), 2);
    if (kind == IdeaTypes::BibRef) {
        QCOMPARE(made.at(0)->bibRef().displayTitle(), QStringLiteral("Page A"));
        QCOMPARE(lastStepText(), QStringLiteral("add bibliographic reference"));
    } else {
        QCOMPARE(made.at(1)->url(), second);
        // A hyperlink takes its title from the end of the address, b.html, although the fetched
        // page calls itself "Page B". A reference uses the page's own title.
        QCOMPARE(made.at(1)->title(), QStringLiteral("b.html"));
    }
    // Of several inserted ideas, the last one alone ends up selected.
    QVERIFY(!made.at(0)->isSelected());
    QVERIFY(made.at(1)->isSelected());
}

void tst_MapInsertion::webPageWithUnknownLocalFileAsksNothing()
{
    const QString path = writeFile(QStringLiteral("notes.xyz"), "nothing anyone reads");
    const QUrl page(QStringLiteral("http://example.org/"));
    // Set to Yes so that an unexpected question would show twice: in the answered count, and as
    // reference ideas where hyperlinks are expected.
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Yes);
    m_canvas->insertUrls({page, QUrl::fromLocalFile(path)}, QPointF(0, 0), QStringList());

    QCOMPARE(answerer.answered(), 0);
    const QList<IdeaNode *> made = ideas();
    QCOMPARE(made.size(), 2);
    QCOMPARE(made.at(0)->ideaType(), int(IdeaTypes::Hyperlink));
    QCOMPARE(made.at(0)->title(), QStringLiteral("example.org/"));
    QCOMPARE(made.at(1)->ideaType(), int(IdeaTypes::Hyperlink));
    QCOMPARE(made.at(1)->url(), QUrl::fromLocalFile(path));
}

void tst_MapInsertion::localFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("step");

    // The title comes from the file name with its extension removed and the underscore turned into
    // a space: my_logo.svg becomes "my logo".
    QTest::newRow("svg") << "my_logo.svg" << QString::fromLatin1(kInsertionTestSvg).arg("#757575", "#ff0000").toUtf8()
                         << int(IdeaTypes::Text) << "my logo" << "add svg image";
    QTest::newRow("picture") << "photo.png" << insertionTestPng() << int(IdeaTypes::Text) << "photo" << "add image";
    QTest::newRow("references") << "refs.ris" << kInsertionTestRis << int(IdeaTypes::BibRef) << "Doe01"
                                << "add references";
    // The length is given explicitly: two control bytes plus the seven letters of "garbage" make
    // 9. Since no reader accepts the content, the file becomes a link and keeps its full name as
    // title, extension included.
    QTest::newRow("unreadable as anything") << "data.bin" << QByteArray("\x01\x02garbage", 9)
                                            << int(IdeaTypes::Hyperlink) << "data.bin" << "add hyperlink";
}

void tst_MapInsertion::localFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, step);

    const QString path = writeFile(name, bytes);
    QVERIFY(!path.isEmpty());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QVERIFY(drop(&data, QPointF(60, 40)));

    QCOMPARE(ideas().size(), 1);
    IdeaNode *idea = ideas().first();
    QCOMPARE(idea->ideaType(), kind);
    QCOMPARE(idea->title(), title);
    QCOMPARE(lastStepText(), step);
    // Local files are read directly and must not pass through the web fetcher.
    QVERIFY(m_fetched.isEmpty());
}

void tst_MapInsertion::fetchedContent_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");

    // Without a given title the picture keeps the last part of the address, extension included,
    // whereas a local photo.png is titled just "photo".
    QTest::newRow("picture named by the address") << insertionTestPng() << QStringList() << int(IdeaTypes::Text) << "pic.png";
    QTest::newRow("picture with its given title") << insertionTestPng() << QStringList{"Holiday"} << int(IdeaTypes::Text)
                                                  << "Holiday";
    // The address used for this row still ends in pic.png, so the reference idea shows that the
    // fetched bytes decide the kind, not the extension.
    QTest::newRow("references") << kInsertionTestRis << QStringList() << int(IdeaTypes::BibRef) << "Doe01";
}

void tst_MapInsertion::fetchedContent()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, titles);
    QFETCH(int, kind);
    QFETCH(QString, title);

    const QUrl url(QStringLiteral("https://example.org/pic.png"));
    m_pages.insert(url, bytes);
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Yes);
    m_canvas->insertUrls({url}, QPointF(0, 0), titles);

    // Content that is recognised as a picture or as references settles the matter, so the user
    // isn't asked anything.
    QCOMPARE(answerer.answered(), 0);
    QCOMPARE(ideas().size(), 1);
    QCOMPARE(ideas().first()->ideaType(), kind);
    QCOMPARE(ideas().first()->title(), title);
}

void tst_MapInsertion::onlyWebAddressesAreFetched()
{
    const QUrl ftp(QStringLiteral("ftp://example.org/file.png"));
    // A valid picture waits at this address, so a fetch by mistake would produce a picture idea in
    // place of the hyperlink checked below.
    m_pages.insert(ftp, insertionTestPng());
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::No);
    m_canvas->insertUrls({ftp}, QPointF(0, 0), QStringList());

    QVERIFY(m_fetched.isEmpty());
    QCOMPARE(ideas().size(), 1);
    QCOMPARE(ideas().first()->ideaType(), int(IdeaTypes::Hyperlink));
    QCOMPARE(ideas().first()->url(), ftp);
}

void tst_MapInsertion::tableIdeaHoldsTheRows()
{
    // The rows differ in length, two cells and then three; the table must be wide enough for the
    // longer one.
    m_canvas->insertTableIdea({{"a", "b"}, {"c", "d", "e"}}, QPointF(30, 30));

    QCOMPARE(ideas().size(), 1);
    IdeaNode *idea = ideas().first();
    QCOMPARE(idea->ideaType(), int(IdeaTypes::Table));
    QCOMPARE(idea->title(), QStringLiteral("[Table]"));
    QCOMPARE(undoStack()->count(), 1);
    QCOMPARE(lastStepText(), QStringLiteral("add table"));
    Orvan::TableLib::Table *table = idea->table();
    QVERIFY(table);
    const QList<QStringList> cells = table->cellTexts();
    // The table may hold more rows than were given, so just a minimum is required. The value()
    // lookups below give an empty string for a short row, which fails the comparison instead of
    // crashing.
    QVERIFY(cells.size() >= 2);
    QCOMPARE(cells.at(0).value(1), QStringLiteral("b"));
    QCOMPARE(cells.at(1).value(2), QStringLiteral("e"));
}

void tst_MapInsertion::referencesAreOneStepEach()
{
    Orvan::BibRefLib::BibRefStruct first;
    first.fromWebPageMetaTags(QUrl(QStringLiteral("https://example.org/one")), QStringLiteral("<html><head><title>One</title></head></html>"));
    Orvan::BibRefLib::BibRefStruct second;
    second.fromWebPageMetaTags(QUrl(QStringLiteral("https://example.org/two")), QStringLiteral("<html><head><title>Two</title></head></html>"));
    m_canvas->insertReferenceIdeas({first, second}, QPointF(100, 100));

    const QList<IdeaNode *> made = ideas();
    QCOMPARE(made.size(), 2);
    // Each reference is a step of its own although the step text is plural, so the single undo at
    // the end removes one idea and leaves the other.
    QCOMPARE(undoStack()->count(), 2);
    QCOMPARE(lastStepText(), QStringLiteral("add references"));
    QCOMPARE(made.at(0)->title(), first.shortTag());
    QCOMPARE(made.at(1)->bibRef().displayTitle(), QStringLiteral("Two"));
    QVERIFY(made.at(0)->isCentral(0) && made.at(1)->isCentral(0));
    // Each found its own free spot.
    QVERIFY(pointOf(made.at(0)->position(0)) != pointOf(made.at(1)->position(0)));
    QVERIFY(!made.at(0)->isSelected());
    QVERIFY(made.at(1)->isSelected());
    undoStack()->undo();
    QCOMPARE(ideas().size(), 1);
}

void tst_MapInsertion::unreadableAnimationIsRefused()
{
    QSignalSpy messages(m_canvas.get(), &Canvas::logMessage);
    // The bytes begin like a GIF but hold no usable animation. The insertion must be turned down
    // before any idea or undo step is made, with one message as the only trace.
    m_canvas->insertMovieIdea(QByteArray("GIF89a broken"), QPointF(0, 0), QString(), false);

    QCOMPARE(ideas().size(), 0);
    QCOMPARE(undoStack()->count(), 0);
    QCOMPARE(messages.count(), 1);
    // The message text is the second argument of the logMessage signal.
    QCOMPARE(messages.first().at(1).toString(), QStringLiteral("The animation could not be read."));
}

void tst_MapInsertion::blockedCanvasTakesNothing()
{
    // Read-only has to stop every way in tried here: the drop reports refusal, and the direct
    // insert calls return without adding anything.
    m_canvas->setReadOnly(true);
    QMimeData data;
    data.setText(QStringLiteral("Alpha"));
    QVERIFY(!drop(&data, QPointF(10, 10)));
    m_canvas->insertUrls({QUrl(QStringLiteral("https://example.org/"))}, QPointF(0, 0), QStringList());
    m_canvas->insertTableIdea({{"a"}}, QPointF(0, 0));
    m_canvas->insertReferenceIdeas({Orvan::BibRefLib::BibRefStruct()}, QPointF(0, 0));

    QCOMPARE(ideas().size(), 0);
    QCOMPARE(undoStack()->count(), 0);
    // The address must be refused before it is looked up, not merely left out of the map
    // afterwards.
    QVERIFY(m_fetched.isEmpty());
}

// The inputs kept for the clipboard fuzzer (seeds and anything it ever found) go through
// the same drop here on every run.
void tst_MapInsertion::clipboardFuzzInputs_data()
{
    QTest::addColumn<QString>("path");
    const QString folder = QFINDTESTDATA("../../fuzz/corpus/map_paste");
    // A missing or empty folder fails here; otherwise the test would have no rows and check
    // nothing. Sorting by name keeps the order of the rows steady.
    QVERIFY(!folder.isEmpty());
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QFileInfo &file : files)
        QTest::newRow(qPrintable(file.fileName())) << file.absoluteFilePath();
}

void tst_MapInsertion::clipboardFuzzInputs()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const FuzzInput::MapPasteInput input(file.readAll());
    // Replaces the fetcher set by init: every address now answers with the bytes carried by the
    // input itself. It is captured by reference, so input must outlive the insertions below.
    Canvas::setUrlFetcher([&input](const QUrl &, QWidget *) { return input.fetched; });
    // Answers Yes without showing a box, so an input that leads to a question can't stall the run.
    Canvas::setModalQuestion([](QWidget *, const QString &, const QString &) { return int(QMessageBox::Yes); });

    // The result is ignored on purpose, since an input may rightly be refused. The table and
    // reference paths are then tried on the same data, each only if its decoder accepts it.
    drop(input.mime, QPointF(40, 30));
    QList<QStringList> rows;
    if (Orvan::NodeMime::decodeCsv(input.mime, &rows))
        m_canvas->insertTableIdea(rows, QPointF(20, 20));
    if (Orvan::Persistence::canDecodeReferences(input.mime))
        m_canvas->insertReferenceIdeas(Orvan::Persistence::readReferencesFromMime(input.mime), QPointF(10, 10));
    // Whatever was made is undone and redone whole.
    const int made = ideas().size();
    // Because init emptied the stack, undoing everything must leave no ideas, and redoing
    // everything must restore the same number. An input that made nothing passes with 0 both
    // times.
    while (undoStack()->canUndo())
        undoStack()->undo();
    QCOMPARE(ideas().size(), 0);
    while (undoStack()->canRedo())
        undoStack()->redo();
    QCOMPARE(ideas().size(), made);
}

// The moc output is included right after this because the Q_OBJECT class is declared in a source
// file, not in a header.
TW_TEST_MAIN(tst_MapInsertion)
#include "tst_mapinsertion.moc"
