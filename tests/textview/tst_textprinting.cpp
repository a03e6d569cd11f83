/*
 * Checks how the text view lays a document out on pages: the room kept for header and footer,
 * their texts, page numbers, chapter titles and the placing of headings and pictures. A test fills
 * the fixture's document with ideas, sets the text view style and then asks the view for geometry,
 * page numbers or printed pages. Printed pages come back as recorded pictures that are turned into
 * runs of text with positions, so a test can tell what stands where. The picture and caption test
 * goes through a rendered PDF instead.
 */
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TextViewStyle.h"
#include "framework/docs/DocContainer.h"
#include "tests/document/IdeaMapFixture.h"
#include "persistence/print/PrintManagerSingleton.h"
#include "tests/print/PdfTools.h"
#include "tests/print/PrintedText.h"
#include "tests/support/TestRegistry.h"
#include "textview/frame/TextEditImpl.h"

#include <QFont>
#include <QImage>
#include <QPicture>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::Document::TextViewStyle;
using Orvan::TView::TextEditImpl;
using Orvan::UIUtil::Vec2D;
using TestSupport::PrintedRun;
using TestSupport::PrintedText;
namespace IdeaKinds = Orvan::Document::IdeaNodeTypes;

// Qt Test runs init() and cleanup() around every data row as well as every plain test, so no row
// sees the ideas, styles or page numbers of another. A slot ending in _data supplies the rows for
// the slot of the same name without that ending.
class tst_TextPrinting : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void bodyLeavesRoomForTheBands_data();
    void bodyLeavesRoomForTheBands();
    void headerStartsOnItsPageButKeepsItsBand();
    void evenPagesSwapLeftAndRight_data();
    void evenPagesSwapLeftAndRight();
    void footerNumbersThePages();
    void documentTextsStayText();
    void needsPageNumbersForContentsAndChapters_data();
    void needsPageNumbersForContentsAndChapters();
    void ideasLearnThePageTheyPrintOn();
    void paginationEndsOnAPageShorterThanTheFootZone();
    void tallPicturesAreScaledToHalfTheBody_data();
    void tallPicturesAreScaledToHalfTheBody();
    void headerNamesThePagesChapter();
    void pictureAndCaptionShareAPage_data();
    void pictureAndCaptionShareAPage();

private:
    // Page size for most tests, in the same pixels as the run positions. With no header or footer
    // text the body takes the full 500 pixels of height.
    static constexpr int PageWidth = 600;
    static constexpr int PageHeight = 500;

    TextViewStyle *style() const { return m_map->doc()->documentSettings()->textViewStyle(); }
    // Creates the view on first use and returns the same one for the rest of the test. The tests
    // add their ideas and set their styles before the first call, so the view starts on a finished
    // document.
    TextEditImpl *view()
    {
        if (!m_view)
            m_view = std::make_unique<TextEditImpl>(nullptr, "tview", Qt::WindowFlags(), nullptr, m_map->doc());
        return m_view.get();
    }
    // Clears the six header and footer texts, so each test sets only its own.
    void clearBands()
    {
        for (auto setter : {&TextViewStyle::setHeaderLeft, &TextViewStyle::setHeaderCentre,
                            &TextViewStyle::setHeaderRight, &TextViewStyle::setFooterLeft,
                            &TextViewStyle::setFooterCentre, &TextViewStyle::setFooterRight})
            (style()->*setter)(QString());
    }
    // An idea whose body runs over several pages.
    IdeaNode *longIdea(const QString &title, int paragraphs, const Vec2D &at = Vec2D(0, 0))
    {
        // Each paragraph repeats the title and carries its number from 1, as in "Plan paragraph
        // 1.", so printed body text can be traced to its idea. The title therefore occurs on later
        // pages too, not just in the heading.
        IdeaNode *idea = m_map->idea(title, at);
        QString body;
        for (int i = 1; i <= paragraphs; ++i)
            body += QStringLiteral("<p>%1 paragraph %2.</p>").arg(title).arg(i);
        idea->setText(body);
        return idea;
    }
    // Prints on the standard page and gives one list of runs per page, first page at index 0.
    QList<QList<PrintedRun>> printed(bool withAllTitles = false)
    {
        QList<QList<PrintedRun>> pages;
        for (const QPicture &page : view()->printPages(QRect(0, 0, PageWidth, PageHeight), withAllTitles, nullptr))
            pages.append(PrintedText::of(page));
        return pages;
    }
    // The page on which a text is printed inside the body, counted from 1; 0 when on none.
    int printedOnPage(const QList<QList<PrintedRun>> &pages, const QString &text)
    {
        int band = 0;
        // The body rectangle starts at y 0 whatever the header takes; the header's height comes
        // back separately in band. It has to be moved down by that much to match positions on the
        // page, or header text would count as body text.
        const QRect body = view()->printBodyRect(QRect(0, 0, PageWidth, PageHeight), &band);
        for (int i = 0; i < pages.size(); ++i) {
            // The first match wins. That gives the page of the heading even when the title comes
            // back in paragraphs on later pages.
            if (PrintedText::textIn(pages.at(i), body.translated(0, band)).contains(text))
                return i + 1;
        }
        return 0;
    }

    // Declared before the view, so that the view, which was given this map's document, is also
    // destroyed first if cleanup() has not run.
    std::unique_ptr<IdeaMapFixture> m_map;
    std::unique_ptr<TextEditImpl> m_view;
};

void tst_TextPrinting::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    // Takes a reference on the document that cleanup() gives back; the two calls must stay paired.
    m_map->doc()->addContainerRef(Orvan::DocLib::DocContainer::WindowKey);
    clearBands();
}

void tst_TextPrinting::cleanup()
{
    // The view goes first, while the document it was built on still exists, then the reference,
    // then the map that the document is reached through.
    m_view.reset();
    m_map->doc()->releaseContainerRef(Orvan::DocLib::DocContainer::WindowKey);
    m_map.reset();
}

void tst_TextPrinting::bodyLeavesRoomForTheBands_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<bool>("headerLine");
    QTest::addColumn<QString>("footer");
    QTest::addColumn<bool>("footerLine");
    // The expected band is the header's height alone, while height is what remains of 1000 after
    // header and footer. A line by itself reserves nothing: the first row turns both lines on
    // without texts and still expects the full height.
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("height");

    // Header font 10 points, footer font 12 points; a point counts as a pixel.
    QTest::newRow("no texts") << QString() << true << QString() << true << 0 << 1000;
    // Spaces and tabs alone must not reserve a band.
    QTest::newRow("blank texts are no texts") << QStringLiteral("  ") << false << QStringLiteral("\t") << false << 0
                                              << 1000;
    // The header takes 3 x 10 = 30 pixels, and 4 x 10 = 40 with its line.
    QTest::newRow("header") << QStringLiteral("H") << false << QString() << false << 30 << 970;
    QTest::newRow("header with line") << QStringLiteral("H") << true << QString() << false << 40 << 960;
    // The footer takes 2 x 12 = 24 pixels, leaving 976, and 3 x 12 = 36 with its line. Both with
    // lines thus leave 1000 - 40 - 36 = 924.
    QTest::newRow("footer") << QString() << false << QStringLiteral("F") << false << 0 << 976;
    QTest::newRow("both with lines") << QStringLiteral("H") << true << QStringLiteral("F") << true << 40 << 924;
}

void tst_TextPrinting::bodyLeavesRoomForTheBands()
{
    QFETCH(QString, header);
    QFETCH(bool, headerLine);
    QFETCH(QString, footer);
    QFETCH(bool, footerLine);
    QFETCH(int, band);
    QFETCH(int, height);

    QFont headerFont = style()->headerFont();
    headerFont.setPointSize(10);
    QFont footerFont = style()->footerFont();
    footerFont.setPointSize(12);
    style()->setHeaderFont(headerFont);
    style()->setFooterFont(footerFont);
    style()->setHeaderRight(header);
    style()->setFooterLeft(footer);
    style()->setHeaderAddHorizontalLine(headerLine);
    style()->setFooterAddHorizontalLine(footerLine);

    // Starts at a value no row expects, so the rows with band 0 fail if the call leaves it unset.
    int reserved = -1;
    const QRect body = view()->printBodyRect(QRect(0, 0, 700, 1000), &reserved);
    QCOMPARE(reserved, band);
    QCOMPARE(body, QRect(0, 0, 700, height));
}

void tst_TextPrinting::headerStartsOnItsPageButKeepsItsBand()
{
    longIdea(QStringLiteral("Plan"), 60);
    style()->setHeaderLeft(QStringLiteral("HEADTEXT"));
    style()->setHeaderStartPage(2);
    int band = 0;
    view()->printBodyRect(QRect(0, 0, PageWidth, PageHeight), &band);
    // With a band of 0 the position check on the first page would pass without proving anything.
    QVERIFY(band > 0);

    const QList<QList<PrintedRun>> pages = printed();
    // A failed QVERIFY leaves the test, which keeps pages.at(1) below within range.
    QVERIFY(pages.size() >= 2);
    QCOMPARE(PrintedText::find(pages.at(0), QStringLiteral("HEADTEXT")).text, QString());
    // Page 1 has no header yet, but its text still begins below the empty band, so the body has
    // the same place on every page.
    for (const PrintedRun &run : pages.at(0))
        QVERIFY2(run.at.y() >= band, qPrintable(run.text));
    const PrintedRun header = PrintedText::find(pages.at(1), QStringLiteral("HEADTEXT"));
    QVERIFY(!header.text.isEmpty());
    QVERIFY(header.at.y() < band);
}

void tst_TextPrinting::evenPagesSwapLeftAndRight_data()
{
    QTest::addColumn<bool>("swap");
    QTest::newRow("swapped") << true;
    QTest::newRow("kept") << false;
}

void tst_TextPrinting::evenPagesSwapLeftAndRight()
{
    QFETCH(bool, swap);
    longIdea(QStringLiteral("Plan"), 60);
    style()->setHeaderLeft(QStringLiteral("LEFTSIDE"));
    style()->setHeaderRight(QStringLiteral("RIGHTSIDE"));
    style()->setSwapHeaderFooterLeftRight(swap);

    const QList<QList<PrintedRun>> pages = printed();
    QVERIFY(pages.size() >= 2);
    const qreal middle = PageWidth / 2.0;
    QVERIFY(PrintedText::find(pages.at(0), QStringLiteral("LEFTSIDE")).at.x() < middle);
    QVERIFY(PrintedText::find(pages.at(0), QStringLiteral("RIGHTSIDE")).at.x() > middle);
    // One comparison serves both rows: on page 2 the left text must be right of the middle, x 300,
    // exactly when swapping is on. Page 1 is odd and keeps its sides in either row.
    QCOMPARE(PrintedText::find(pages.at(1), QStringLiteral("LEFTSIDE")).at.x() > middle, swap);
    QCOMPARE(PrintedText::find(pages.at(1), QStringLiteral("RIGHTSIDE")).at.x() < middle, swap);
}

void tst_TextPrinting::footerNumbersThePages()
{
    longIdea(QStringLiteral("Plan"), 120);
    style()->setFooterCentre(QStringLiteral("%pageno% of %nopages%"));
    const QList<QList<PrintedRun>> pages = printed();
    QVERIFY(pages.size() >= 3);
    int band = 0;
    const QRect body = view()->printBodyRect(QRect(0, 0, PageWidth, PageHeight), &band);
    // The footer begins where the body ends. The rectangle reaches past the bottom of the page,
    // which does no harm as it only has to take in everything below the body.
    const QRectF foot(0, band + body.height(), PageWidth, PageHeight);
    // Index 2 is the third page, so a print of 5 pages has to read "3 of 5".
    QCOMPARE(PrintedText::textIn(pages.at(2), foot).simplified(), QStringLiteral("3 of %1").arg(pages.size()));
}

void tst_TextPrinting::documentTextsStayText()
{
    m_map->idea(QStringLiteral("Plan"), Vec2D(0, 0));
    // The title looks like markup on purpose: the tags and the ampersand must be printed as typed,
    // not turned into bold text.
    m_map->doc()->setTitle(QStringLiteral("<b>Bold</b> & co"));
    style()->setHeaderCentre(QStringLiteral("%title%"));
    const QList<QList<PrintedRun>> pages = printed();
    QVERIFY(!pages.isEmpty());
    QCOMPARE(PrintedText::textIn(pages.first(), QRectF(0, 0, PageWidth, 20)).simplified(),
             QStringLiteral("<b>Bold</b> & co"));
}

void tst_TextPrinting::needsPageNumbersForContentsAndChapters_data()
{
    QTest::addColumn<QString>("footer");
    QTest::addColumn<bool>("contents");
    QTest::addColumn<bool>("needs");
    // The number of the page being printed needs no earlier pass over the document, whereas a
    // chapter title, a chapter number or a table of contents depends on where ideas fall.
    QTest::newRow("plain footer") << QStringLiteral("%pageno%") << false << false;
    QTest::newRow("chapter title") << QStringLiteral("%chaptertitle%") << false << true;
    QTest::newRow("chapter number") << QStringLiteral("Part %chapterid%") << false << true;
    QTest::newRow("table of contents") << QString() << true << true;
}

void tst_TextPrinting::needsPageNumbersForContentsAndChapters()
{
    QFETCH(QString, footer);
    QFETCH(bool, contents);
    QFETCH(bool, needs);
    m_map->idea(QStringLiteral("Plan"), Vec2D(0, 0));
    if (contents)
        IdeaNode::addTOCIdea(m_map->docNode(), 0, Vec2D(0, 300));
    style()->setFooterRight(footer);
    QCOMPARE(view()->needsPageNumbers(), needs);
}

void tst_TextPrinting::ideasLearnThePageTheyPrintOn()
{
    IdeaNode *first = longIdea(QStringLiteral("Alpha"), 25);
    IdeaNode *second = longIdea(QStringLiteral("Beta"), 25, Vec2D(0, 300));
    IdeaNode *third = longIdea(QStringLiteral("Gamma"), 25, Vec2D(0, 600));
    // Empty ideas push their headings furthest from the page feet.
    QList<IdeaNode *> ideas{first, second, third};
    // The two-digit numbers keep one title from being part of another: "Empty1" would also be
    // found in "Empty10".
    for (int i = 0; i < 30; ++i)
        ideas.append(m_map->idea(QStringLiteral("Empty%1").arg(i, 2, 10, QLatin1Char('0')), Vec2D(0, 900 + 300 * i)));
    // A stale number that updatePageNumbers() has to replace with 1.
    first->setPageNo(7);

    view()->updatePageNumbers(QRect(0, 0, PageWidth, PageHeight));
    const QList<QList<PrintedRun>> pages = printed();
    QVERIFY(pages.size() >= 3);
    QCOMPARE(first->pageNo(), 1);
    // Compares the stored number with the page the title is really printed on. A title missing
    // from the print gives 0 and so fails against a real page number.
    for (IdeaNode *idea : qAsConst(ideas))
        QCOMPARE(idea->pageNo(), printedOnPage(pages, idea->title()));
    QVERIFY(ideas.last()->pageNo() >= 3);

    // No heading of an empty idea is left in the last 200 pixels of a page's body.
    int band = 0;
    const QRect body = view()->printBodyRect(QRect(0, 0, PageWidth, PageHeight), &band);
    // The first 20 pixels of the zone are left out of the check. With no bands set, the strip runs
    // from y 320 to 500.
    const QRectF foot(0, band + body.height() - 200 + 20, PageWidth, 200 - 20);
    for (const QList<PrintedRun> &page : pages)
        QVERIFY2(!PrintedText::textIn(page, foot).contains(QLatin1String("Empty")),
                 qPrintable(PrintedText::textIn(page, foot)));
}

void tst_TextPrinting::paginationEndsOnAPageShorterThanTheFootZone()
{
    QList<IdeaNode *> ideas;
    for (int i = 0; i < 5; ++i)
        ideas.append(m_map->idea(QStringLiteral("Empty%1").arg(i), Vec2D(0, 300 * i)));
    // The page is 150 pixels high, less than the 200 kept free of such headings, so moving a
    // heading to the next page never finds it a better place. Both pagination and printing must
    // still come to an end.
    view()->updatePageNumbers(QRect(0, 0, PageWidth, 150));
    for (IdeaNode *idea : qAsConst(ideas))
        QVERIFY(idea->pageNo() >= 1);
    QVERIFY(!view()->printPages(QRect(0, 0, PageWidth, 150), false, nullptr).isEmpty());
}

void tst_TextPrinting::tallPicturesAreScaledToHalfTheBody_data()
{
    QTest::addColumn<int>("pictureHeight");
    QTest::addColumn<double>("scale");
    // Half of the 1000 pixel body is 500, and 500 / 800 = 0.625. A picture 400 high fits and keeps
    // its full size.
    QTest::newRow("taller than half") << 800 << 0.625;
    QTest::newRow("shorter than half") << 400 << 1.0;
}

void tst_TextPrinting::tallPicturesAreScaledToHalfTheBody()
{
    QFETCH(int, pictureHeight);
    QFETCH(double, scale);
    IdeaNode *picture = m_map->idea(QStringLiteral("Picture"), Vec2D(0, 0), IdeaKinds::Image);
    QImage image(50, pictureHeight, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    picture->setImage(image);
    // A leftover factor that pagination must overwrite in both rows, including the one where the
    // picture needs no shrinking.
    picture->setImageScaleFactor(0.1);
    view()->updatePageNumbers(QRect(0, 0, PageWidth, 1000));
    QCOMPARE(picture->imageScaleFactor(), scale);
}

void tst_TextPrinting::headerNamesThePagesChapter()
{
    IdeaNode *alpha = longIdea(QStringLiteral("Alpha"), 40);
    IdeaNode *beta = longIdea(QStringLiteral("Beta"), 40, Vec2D(300, 100));
    m_map->link(alpha, beta);
    style()->setHeaderCentre(QStringLiteral("[%chaptertitle%]"));
    QVERIFY(view()->needsPageNumbers());
    // Has to come before printing, since the chapter in the header is found from the page numbers
    // stored in the ideas.
    view()->updatePageNumbers(QRect(0, 0, PageWidth, PageHeight));
    // Makes sure at least one page belongs to Alpha alone, so that both expected headers are
    // tested.
    QVERIFY(beta->pageNo() > 1);

    const QList<QList<PrintedRun>> pages = printed();
    int band = 0;
    view()->printBodyRect(QRect(0, 0, PageWidth, PageHeight), &band);
    for (int n = 1; n <= pages.size(); ++n) {
        // The page on which Beta begins already carries Beta's name. If Beta starts on page 3,
        // pages 1 and 2 read "[Alpha]" and page 3 onwards "[Beta]".
        const QString expected = n < beta->pageNo() ? QStringLiteral("[Alpha]") : QStringLiteral("[Beta]");
        QCOMPARE(PrintedText::textIn(pages.at(n - 1), QRectF(0, 0, PageWidth, band)).simplified(), expected);
    }
}


void tst_TextPrinting::pictureAndCaptionShareAPage_data()
{
    QTest::addColumn<int>("height");
    // Pictures in small steps of height after a fixed text, so that the page ends everywhere
    // across the picture and its caption.
    for (int height = 300; height <= 500; height += 6)
        QTest::newRow(qPrintable(QStringLiteral("%1 pixels high").arg(height))) << height;
}

// A picture's caption is printed on the picture's page, never alone at the top of the next.
void tst_TextPrinting::pictureAndCaptionShareAPage()
{
    QFETCH(int, height);
    if (!PrintTest::PdfTools::available())
        QSKIP("poppler-utils is not installed (script/install-deps installs it).");
    IdeaNode *text = longIdea(QStringLiteral("Beds"), 12);
    IdeaNode *picture = m_map->idea(QStringLiteral("Flower"), Vec2D(0, 300), IdeaKinds::Image);
    m_map->link(text, picture);
    QImage image(240, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    picture->setImage(image);
    picture->setCaption(QStringLiteral("Sunny flower"));

    // Removes the directory and the PDF when the test returns, by whichever way it leaves.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("picture.pdf"));
    const QByteArray pdf = Orvan::PrintMan::PrintManagerSingleton::instance()->renderPdf(nullptr, view(), false);
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(pdf) == pdf.size());
    // Closing writes out what is still buffered, so the tools that open the file by its path find
    // all of it.
    out.close();
    const QStringList pages = PrintTest::PdfTools::pageTexts(file);
    // Pages count from 1 and 0 means not found, which also ends the search at the first hit.
    int captionPage = 0;
    for (int i = 0; i < pages.size() && !captionPage; ++i)
        captionPage = pages.at(i).contains(QStringLiteral("Sunny")) ? i + 1 : 0;
    QVERIFY(captionPage > 0);
    // The picture is the one solid block of ink: a row dark for most of its width.
    int picturePage = 0;
    for (int page = 1; page <= pages.size() && !picturePage; ++page) {
        const QImage sheet = PrintTest::PdfTools::pagePicture(file, page, 48);
        for (int y = 0; y < sheet.height() && !picturePage; ++y) {
            int run = 0;
            // Counts dark pixels in a row and starts again at the first light one, so 79 dark
            // pixels followed by a gap do not count. The gaps between letters keep black text from
            // being taken for the picture.
            for (int x = 0; x < sheet.width() && run < 80; ++x)
                run = qGray(sheet.pixel(x, y)) < 60 ? run + 1 : 0;
            if (run >= 80)
                picturePage = page;
        }
    }
    // If no picture was found picturePage is still 0, and the comparison fails because captionPage
    // is above 0 here.
    QCOMPARE(captionPage, picturePage);
}

// The test class is declared in this source file, so the moc output for its Q_OBJECT is included
// right below.
TW_TEST_MAIN(tst_TextPrinting)
#include "tst_textprinting.moc"
