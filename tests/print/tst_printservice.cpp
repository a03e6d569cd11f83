/*
 * Checks the print service from the arithmetic of page layouts and page order up to finished PDF
 * files, and the commands a PrintManager puts into windows and menus. A PagesView stands in for a
 * real view: it carries print settings and records the calls, messages and rectangles it receives.
 * Printing has two steps, renderPdf() for a view and then printDialogFinished() with a printer, so
 * tests of printed output call them in that order. The printers write PDF files into temporary
 * folders, and the results are read back as bytes, words or pictures. The service is a singleton
 * and is deleted after every row.
 */
#include "document/styles/DocumentPrintSettings.h"
#include "framework/app/AppEnv.h"
#include "framework/views/PieMenuIF.h"
#include "framework/views/PrintView.h"
#include "persistence/print/PrintManager.h"
#include "persistence/print/PrintManagerSingleton.h"
#include "persistence/print/PrintPreviewDialog.h"
#include "platform/ribbon/RibbonBar.h"
#include "tests/print/PagesView.h"
#include "tests/print/PdfTools.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"
#include "widgets/windows/MainWindow.h"

#include <QAction>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QPicture>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Orvan::Document::DocumentPrintSettings;
using Orvan::PrintMan::PrintManager;
using Orvan::PrintMan::PrintManagerSingleton;
using Orvan::PrintMan::PrintPageLayout;
using Orvan::UIUtil::PrinterEnums;
using Orvan::UIUtil::UnitsEnums;

using PrintTest::PagesView;
using PrintTest::PdfTools;

namespace {

// A pie menu that keeps its entries' targets.
class RecordingPie : public Orvan::UIUtil::PieMenuIF
{
public:
    // Ignores the object that comes with the entry. The three lists grow together, so the same
    // position in each belongs to one entry.
    void insertItem(const QIcon &icon, QObject *, const std::function<void()> &target, int index) override
    {
        icons.append(icon);
        targets.append(target);
        indices.append(index);
    }
    QList<QIcon> icons;
    QList<std::function<void()>> targets;
    QList<int> indices;
};

// The line break in the pattern matters: it keeps the page tree's "/Type /Pages" from being
// counted as a page.
int pdfPageCount(const QByteArray &pdf)
{
    return pdf.count("/Type /Page\n");
}

// The size of the first page of a PDF in points.
QSizeF pdfPageSize(const QByteArray &pdf)
{
    const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    // Latin-1 turns each byte into one character, so the binary parts of the file cannot upset the
    // search.
    const QRegularExpressionMatch match = box.match(QString::fromLatin1(pdf.constData(), pdf.size()));
    // Without a match the size is invalid, which isEmpty() reports; callers should test that
    // before comparing the sides.
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

} // namespace

class tst_PrintService : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pageLayoutOfTheSettings_data();
    void pageLayoutOfTheSettings();
    void pageOrderKeepsTheRange_data();
    void pageOrderKeepsTheRange();
    void printerGetsTheChosenPages_data();
    void printerGetsTheChosenPages();
    void pdfHasAPageForEachPictureInItsOrientation_data();
    void pdfHasAPageForEachPictureInItsOrientation();
    void printedPagesSitInsideTheMargins_data();
    void printedPagesSitInsideTheMargins();
    void pageNumbersAreUpdatedBeforeThePages();
    void viewWithoutSettingsPrintsNothing();
    void savingAsPdfWritesTheFocusedView();
    void unknownPaperSizeWritesNoPdf();
    void previewShowsEveryPageAndFollowsTheFocus();
    void allTitlesCommandFollowsTheFocusedView();
    void withoutPrinterTheCommandsSaySo();
    void menusOfferThePrintCommand();
    void ribbonWindowGetsPreviewAndPrintAtHand();

private:
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
};

void tst_PrintService::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
}

// The service goes first, while the program services it was used with still exist, and the sandbox
// goes last.
void tst_PrintService::cleanup()
{
    delete PrintManagerSingleton::existingInstance();
    m_services.reset();
    m_sandbox.reset();
}

void tst_PrintService::pageLayoutOfTheSettings_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("margin");
    QTest::addColumn<QRect>("page");
    QTest::addColumn<double>("pixelMargin");

    // The margin is given in the row's unit and expected in pixels: 2 cm are 2 / 2.54 * 96 = 75.59
    // pixels at 96 dpi.
    QTest::newRow("A4 portrait, 2 cm") << int(QPageSize::A4) << int(PrinterEnums::Portrait) << int(UnitsEnums::Cm)
                                       << 2.0 << QRect(0, 0, 641, 970) << 75.59;
    QTest::newRow("A4 landscape, 2 cm") << int(QPageSize::A4) << int(PrinterEnums::Landscape)
                                        << int(UnitsEnums::Cm) << 2.0 << QRect(0, 0, 970, 641) << 75.59;
    // Letter in landscape is 11 by 8.5 inches, or 1056 by 816 pixels at 96 dpi. One inch off each
    // side takes 192 from both, which leaves 864 by 624.
    QTest::newRow("Letter landscape, 1 inch") << int(QPageSize::Letter) << int(PrinterEnums::Landscape)
                                              << int(UnitsEnums::Inch) << 1.0 << QRect(0, 0, 864, 624) << 96.0;
    QTest::newRow("A5 portrait, 1 inch") << int(QPageSize::A5) << int(PrinterEnums::Portrait)
                                         << int(UnitsEnums::Inch) << 1.0 << QRect(0, 0, 367, 601) << 96.0;
    // A custom size has no dimensions to lay out. The empty QRect stands for an invalid layout,
    // and the margin in such a row is not looked at.
    QTest::newRow("unknown paper") << int(QPageSize::Custom) << int(PrinterEnums::Portrait) << int(UnitsEnums::Cm)
                                   << 2.0 << QRect() << 0.0;
    // Margins of 11 cm on the left and right need 22 cm, but A4 is 21 cm wide, so no printable
    // area is left.
    QTest::newRow("margins wider than the paper")
        << int(QPageSize::A4) << int(PrinterEnums::Portrait) << int(UnitsEnums::Cm) << 11.0 << QRect() << 0.0;
}

void tst_PrintService::pageLayoutOfTheSettings()
{
    QFETCH(int, paper);
    QFETCH(int, orientation);
    QFETCH(int, unit);
    QFETCH(double, margin);
    QFETCH(QRect, page);
    QFETCH(double, pixelMargin);

    DocumentPrintSettings settings;
    settings.setPaperSize(QPageSize::PageSizeId(paper));
    settings.setPageOrientation(PrinterEnums::PageOrientation(orientation));
    settings.setPrintUnitMeasure(UnitsEnums::UnitMeasure(unit));
    // Goes through the four setters as member pointers, so all sides get the same margin and
    // checking the left one later is enough.
    for (auto setter : {&DocumentPrintSettings::setMarginLeft, &DocumentPrintSettings::setMarginRight,
                        &DocumentPrintSettings::setMarginTop, &DocumentPrintSettings::setMarginBottom})
        (settings.*setter)(margin);

    const PrintPageLayout layout = PrintManagerSingleton::pageLayout(&settings, 96);
    // A default QRect is invalid, so the expected rectangle also tells whether the layout should
    // be valid, and no extra column is needed.
    QCOMPARE(layout.valid, page.isValid());
    QCOMPARE(layout.page, page);
    // The expected margin is rounded to two digits, 75.59 for 75.5906, so it is compared with a
    // tolerance.
    if (layout.valid)
        QVERIFY(qAbs(layout.margins.left() - pixelMargin) < 0.01);
}

void tst_PrintService::pageOrderKeepsTheRange_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("lastPageFirst");
    QTest::addColumn<QList<int>>("order");

    // The range counts pages from 1 and the order holds indexes from 0, so pages 2 to 3 become 1
    // and 2.
    QTest::newRow("pages 2 to 3 of 5") << 2 << 3 << false << QList<int>{1, 2};
    // INT_MAX serves as an open end: the range is cut at the last of the five pages and then
    // reversed.
    QTest::newRow("all, last page first") << 1 << INT_MAX << true << QList<int>{4, 3, 2, 1, 0};
    // Of pages 4 to 9 just 4 and 5 exist, which gives the indexes 3 and 4. In the next row the
    // range starts beyond page 5, so nothing is left to print.
    QTest::newRow("range past the end") << 4 << 9 << false << QList<int>{3, 4};
    QTest::newRow("range before the pages") << 7 << 9 << false << QList<int>{};
}

void tst_PrintService::pageOrderKeepsTheRange()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, lastPageFirst);
    QFETCH(QList<int>, order);
    QCOMPARE(PrintManagerSingleton::pageOrder(5, first, last, lastPageFirst), order);
}

void tst_PrintService::printerGetsTheChosenPages_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("lastPageFirst");
    QTest::addColumn<QStringList>("messages");

    // Builds the expected log of a print run, one opening line and one line per page in printing
    // order. For example, pages({2, 3}) gives "Printing...", "Printing page 2..." and "Printing
    // page 3...".
    const auto pages = [](std::initializer_list<int> numbers) {
        QStringList messages{QStringLiteral("Printing...")};
        for (int number : numbers)
            messages.append(QStringLiteral("Printing page %1...").arg(number));
        return messages;
    };
    // A start of -1 means that the test sets no range on the printer at all.
    QTest::newRow("all pages") << -1 << -1 << false << pages({1, 2, 3, 4, 5});
    QTest::newRow("pages 2 to 3") << 2 << 3 << false << pages({2, 3});
    // Here a range is set, but as 0 to 0. Pages count from 1, so it names no page and has to be
    // taken as no limit.
    QTest::newRow("range 0 to 0 is every page") << 0 << 0 << false << pages({1, 2, 3, 4, 5});
    QTest::newRow("last page first") << -1 << -1 << true << pages({5, 4, 3, 2, 1});
}

void tst_PrintService::printerGetsTheChosenPages()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, lastPageFirst);
    QFETCH(QStringList, messages);

    PagesView view(5);
    view.settings.setPrintUnitMeasure(UnitsEnums::Inch);
    view.settings.setMarginLeft(1.0);
    view.settings.setMarginTop(1.0);
    PrintManagerSingleton *service = PrintManagerSingleton::instance();
    // Renders the view's pages first. The later call receives a printer and no view, so the pages
    // it prints are the ones prepared here.
    QVERIFY(!service->renderPdf(nullptr, &view, false).isEmpty());
    // Rendering leaves messages as well; clearing them leaves those of the print run for the
    // comparison.
    view.messages.clear();

    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(600);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("out.pdf")));
    if (from >= 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
    }
    printer.setPageOrder(lastPageFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    // Called directly with a prepared printer, in the place where a print dialog would hand over
    // the one the user accepted.
    service->printDialogFinished(&printer);

    QCOMPARE(view.messages, messages);
    // The printer keeps its resolution: the pages are drawn in its own device pixels.
    QCOMPARE(printer.resolution(), 600);
    QFile file(printer.outputFileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A page is started between pages, never after the last one printed.
    QCOMPARE(pdfPageCount(file.readAll()), messages.size() - 1);
    // The checks so far need no outside tool, so the test ends here as passed and is not marked as
    // skipped.
    if (!PdfTools::available())
        return;
    // The frame of the first page printed starts one inch in: at (600, 600) on this printer. Its
    // pen, one screen pixel wide, is 6 device pixels wide, astride the frame's edge.
    const QRect corner(560, 560, 80, 80);
    // Draws just a square of 80 pixels around the expected corner, as a whole page at 600 dpi
    // would be a large picture.
    const QImage picture = PdfTools::pagePicture(printer.outputFileName(), 1, 600, QString(), corner);
    QVERIFY(!picture.isNull());
    // The bounds are counted from the corner of the cut-out, so ink at 40 in the picture lies at
    // 560 + 40 = 600 on the page.
    const QRect ink = PdfTools::inkBounds(picture).translated(corner.topLeft());
    // Half of the 6 pixel pen lies outside the frame, so ink may begin near 597. A tolerance of 4
    // takes that in and still catches a wrong scale or a margin applied twice.
    QVERIFY2(qAbs(ink.left() - 600) <= 4 && qAbs(ink.top() - 600) <= 4,
             qPrintable(QStringLiteral("frame at (%1, %2)").arg(ink.left()).arg(ink.top())));
}

void tst_PrintService::pdfHasAPageForEachPictureInItsOrientation_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("wide");
    QTest::newRow("portrait") << int(PrinterEnums::Portrait) << false;
    QTest::newRow("landscape") << int(PrinterEnums::Landscape) << true;
}

void tst_PrintService::pdfHasAPageForEachPictureInItsOrientation()
{
    QFETCH(int, orientation);
    QFETCH(bool, wide);
    PagesView view(3);
    view.settings.setPageOrientation(PrinterEnums::PageOrientation(orientation));
    const QByteArray pdf = PrintManagerSingleton::instance()->renderPdf(nullptr, &view, false);
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(pdfPageCount(pdf), 3);
    const QSizeF size = pdfPageSize(pdf);
    // Has to come before the comparison of the sides: a size that was not found is -1 by -1, is
    // not wider than high, and would pass as portrait.
    QVERIFY(!size.isEmpty());
    QCOMPARE(size.width() > size.height(), wide);
    // The view draws in the printable area at the screen's resolution.
    QCOMPARE(view.pageRect, PrintManagerSingleton::pageLayout(&view.settings, PrintManagerSingleton::screenDpi()).page);
    QCOMPARE(view.pageRect.width() > view.pageRect.height(), wide);
}

void tst_PrintService::printedPagesSitInsideTheMargins_data()
{
    QTest::addColumn<int>("printerDpi");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("margin");
    QTest::addColumn<int>("marginPixels");

    // The last column is in pixels of the 96 dpi picture taken later, so it stays at 96 for one
    // inch whatever the printer's resolution is. For 2 cm it is 75.59, rounded to 76.
    QTest::newRow("600 dpi printer, 1 inch") << 600 << int(UnitsEnums::Inch) << 1.0 << 96;
    QTest::newRow("1200 dpi printer, 1 inch") << 1200 << int(UnitsEnums::Inch) << 1.0 << 96;
    QTest::newRow("1200 dpi printer, 2 cm") << 1200 << int(UnitsEnums::Cm) << 2.0 << 76;
}

// Printed to a PDF printer and looked at: each page's frame starts at the margins, the pages
// come in order, one sheet each, and the text stands where and as large as on a printer of
// the screen's resolution.
void tst_PrintService::printedPagesSitInsideTheMargins()
{
    QFETCH(int, printerDpi);
    QFETCH(int, unit);
    QFETCH(double, margin);
    QFETCH(int, marginPixels);
    if (!PdfTools::available())
        QSKIP("poppler-utils is not installed (script/install-deps installs it).");

    PagesView view(3);
    view.settings.setPrintUnitMeasure(UnitsEnums::UnitMeasure(unit));
    for (auto setter : {&DocumentPrintSettings::setMarginLeft, &DocumentPrintSettings::setMarginRight,
                        &DocumentPrintSettings::setMarginTop, &DocumentPrintSettings::setMarginBottom})
        (view.settings.*setter)(margin);
    PrintManagerSingleton *service = PrintManagerSingleton::instance();
    // Prepares the pages once; both print runs below use them, so their results differ by nothing
    // but the printer.
    QVERIFY(!service->renderPdf(nullptr, &view, false).isEmpty());

    QTemporaryDir folder;
    // Prints the prepared pages to a file of its own for each resolution, so the second run does
    // not overwrite the first. The printer is local and is gone when the file name is returned, so
    // nothing holds the file while it is read.
    const auto printAt = [&](int dpi) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setResolution(dpi);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("pages-%1.pdf").arg(dpi)));
        PrintManagerSingleton::applySettingsTo(&printer, &view.settings);
        service->printDialogFinished(&printer);
        return printer.outputFileName();
    };
    const QString pdf = printAt(printerDpi);

    const QList<PdfTools::Word> words = PdfTools::words(pdf);
    // The same pages printed at the screen's resolution are the yardstick, as there the pages need
    // no scaling.
    const QList<PdfTools::Word> screenWords = PdfTools::words(printAt(PrintManagerSingleton::screenDpi()));
    // Each of the three pages carries two words, "Page" and its number.
    QCOMPARE(words.size(), 6);
    QCOMPARE(screenWords.size(), words.size());
    for (int i = 0; i < words.size(); ++i) {
        const QRectF box = words.at(i).box;
        const QRectF screenBox = screenWords.at(i).box;
        // Passed to the checks below so that a failure names the word, its page and both boxes.
        const QString where = QStringLiteral("'%1' on page %2: %3,%4 %5x%6 points, at 96 dpi %7,%8 %9x%10")
                                  .arg(words.at(i).text)
                                  .arg(words.at(i).page)
                                  .arg(box.x())
                                  .arg(box.y())
                                  .arg(box.width())
                                  .arg(box.height())
                                  .arg(screenBox.x())
                                  .arg(screenBox.y())
                                  .arg(screenBox.width())
                                  .arg(screenBox.height());
        QCOMPARE(words.at(i).text, screenWords.at(i).text);
        // The boxes are in points, 1/72 of an inch, and do not depend on the resolution. Text that
        // was left unscaled on a 600 dpi printer would come out 600 / 96 = 6.25 times too small,
        // far outside these tolerances.
        QVERIFY2(qAbs(box.height() - screenBox.height()) < 0.5 && qAbs(box.width() - screenBox.width()) < 1.0,
                 qPrintable(where));
        QVERIFY2(qAbs(box.left() - screenBox.left()) < 1.0 && qAbs(box.top() - screenBox.top()) < 1.0,
                 qPrintable(where));
    }

    const QStringList pages = PdfTools::pageTexts(pdf);
    // Three texts mean three sheets: a blank page slipped in between would make it more, and the
    // loop below then checks the order.
    QCOMPARE(pages.size(), 3);
    for (int i = 0; i < pages.size(); ++i)
        QCOMPARE(pages.at(i).trimmed(), QStringLiteral("Page %1").arg(i + 1));
    // At 96 dpi the frame of the printable area starts one margin in from the paper's corner.
    const QImage first = PdfTools::pagePicture(pdf, 1, 96,
                                               QStringLiteral("printed-page-%1dpi-%2")
                                                   .arg(printerDpi)
                                                   .arg(unit == UnitsEnums::Cm ? QStringLiteral("cm") : QStringLiteral("inch")));
    QVERIFY(!first.isNull());
    const QRect ink = PdfTools::inkBounds(first);
    const PrintPageLayout layout = PrintManagerSingleton::pageLayout(&view.settings, 96);
    // One pixel of slack covers the rounding of the margin and of the drawn line. The width and
    // height get two, since both of their edges can be off by one.
    QVERIFY2(qAbs(ink.left() - marginPixels) <= 1, qPrintable(QString::number(ink.left())));
    QVERIFY2(qAbs(ink.top() - marginPixels) <= 1, qPrintable(QString::number(ink.top())));
    QVERIFY(qAbs(ink.width() - layout.page.width()) <= 2);
    QVERIFY(qAbs(ink.height() - layout.page.height()) <= 2);
}

void tst_PrintService::pageNumbersAreUpdatedBeforeThePages()
{
    PagesView view(1);
    view.numbered = true;
    PrintManagerSingleton::instance()->renderPdf(nullptr, &view, false);
    // The order is what counts: numbers worked out after the pages had been drawn would not appear
    // on them.
    QCOMPARE(view.calls, (QStringList{QStringLiteral("numbers"), QStringLiteral("pages")}));
    // The numbering must be given the same page rectangle as the drawing, or it would count pages
    // of another size.
    QCOMPARE(view.numberedFor, view.pageRect);
}

void tst_PrintService::viewWithoutSettingsPrintsNothing()
{
    PagesView view(2);
    view.hasSettings = false;
    // Has to be announced before the call that causes it. It also makes the warning mandatory, as
    // the test fails if it does not come.
    QTest::ignoreMessage(QtWarningMsg, "Failed to get print settings.");
    QVERIFY(PrintManagerSingleton::instance()->renderPdf(nullptr, &view, false).isEmpty());
    // The view must not be asked for numbers or pages at all when it has no settings.
    QVERIFY(view.calls.isEmpty());
}

void tst_PrintService::savingAsPdfWritesTheFocusedView()
{
    PagesView view(2);
    PrintManagerSingleton *service = PrintManagerSingleton::instance();
    // saveAsPdf() is given a parent and a path but no view, so the focused view decides what is
    // written.
    service->setFocusedView(&view);
    QSignalSpy log(service, &PrintManagerSingleton::logMessage);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("map.pdf"));

    QVERIFY(service->saveAsPdf(nullptr, path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(pdfPageCount(file.readAll()), 2);
    QCOMPARE(log.size(), 2);
    QCOMPARE(log.last().at(1).toString(), QStringLiteral("Saving as PDF done."));
}

void tst_PrintService::unknownPaperSizeWritesNoPdf()
{
    PagesView view(2);
    view.settings.setPaperSize(QPageSize::Custom);
    PrintManagerSingleton *service = PrintManagerSingleton::instance();
    service->setFocusedView(&view);
    QSignalSpy log(service, &PrintManagerSingleton::logMessage);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("map.pdf"));

    QVERIFY(!service->saveAsPdf(nullptr, path));
    // A failed save must not leave an empty file behind.
    QVERIFY(!QFile::exists(path));
    QVERIFY(log.last().at(1).toString().startsWith(QStringLiteral("Failed to save")));

    // Nor is a good file overwritten by nothing.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("kept");
    // Closing puts the content on disk before the second attempt, which has to fail without
    // touching it.
    old.close();
    QVERIFY(!service->saveAsPdf(nullptr, path));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("kept"));
}

void tst_PrintService::previewShowsEveryPageAndFollowsTheFocus()
{
    QMainWindow window;
    window.resize(700, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PagesView view(3);
    view.settings.setPageOrientation(PrinterEnums::Landscape);
    PrintManagerSingleton *service = PrintManagerSingleton::instance();
    service->setFocusedView(&view);
    service->preview(&window, &view);

    Orvan::PrintMan::PrintPreviewDialog *preview = service->previewWindow();
    QVERIFY(preview);
    // The window and its pages appear through the event loop, so both are waited for.
    QTRY_VERIFY(preview->isVisible());
    auto *pages = preview->findChild<QPrintPreviewWidget *>();
    QVERIFY(pages);
    QTRY_COMPARE(pages->pageCount(), 3);
    QCOMPARE(pages->orientation(), QPageLayout::Landscape);

    // Another view taking the focus hides the preview of the last one.
    PagesView other(1);
    service->setFocusedView(&other);
    // Checked without waiting: the preview has to be hidden by the time setFocusedView() returns.
    QVERIFY(!preview->isVisible());
}

void tst_PrintService::allTitlesCommandFollowsTheFocusedView()
{
    QMainWindow window;
    PrintManager manager(nullptr);
    manager.setup(0, &window);
    QAction *allTitles = manager.commands().printWithAllTitles;
    QVERIFY(allTitles);
    // The second argument decides whether the view offers printing with all titles; the command is
    // hidden for map and shown for text.
    PagesView map(1, false);
    PagesView text(1, true);

    manager.onObjectFocusActivated(&map);
    QVERIFY(!allTitles->isVisible());
    QVERIFY(manager.commands().print->isEnabled());
    // The old view gives up the focus before the next one takes it, the order in which a change of
    // focus is reported.
    manager.onObjectFocusDeactivated(&map);
    manager.onObjectFocusActivated(&text);
    QVERIFY(allTitles->isVisible());
    QCOMPARE(PrintManagerSingleton::instance()->focusedView(), &text);

    // With no print view the commands are off and the last visibility stays.
    manager.onObjectFocusDeactivated(&text);
    QVERIFY(!manager.currentPrintView());
    // Refreshing the commands without a view must turn them off but leave the visibility that text
    // set, so the command does not vanish whenever the focus is elsewhere.
    manager.updateButtons();
    QVERIFY(allTitles->isVisible());
    QVERIFY(!allTitles->isEnabled());
    QVERIFY(!manager.commands().print->isEnabled());
}

void tst_PrintService::withoutPrinterTheCommandsSaySo()
{
    // The expected state exists just on a machine without a printer, so the test is skipped
    // elsewhere.
    if (Orvan::OrvanBase::AppEnv::instance()->createPrinter())
        QSKIP("This machine has a printer.");
    QMainWindow window;
    PrintManager manager(nullptr);
    manager.setup(0, &window);
    const QString note = QStringLiteral("<br>Currently there is no printer available.");
    // data() takes the plain pointers out of their holders, so the list has the single type
    // QAction * and the loop can run over it.
    for (QAction *command : {manager.commands().print.data(), manager.commands().pageSetup.data(),
                             manager.commands().printPreview.data()}) {
        QVERIFY(!command->isEnabled());
        // The note is looked for at the end because it follows the command's own help text.
        QVERIFY(command->whatsThis().endsWith(note));
    }
    // Printing with all titles is not turned off by a missing printer, unlike the three commands
    // above.
    QVERIFY(manager.commands().printWithAllTitles->isEnabled());
    QCOMPARE(manager.commands().print->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
}

void tst_PrintService::menusOfferThePrintCommand()
{
    QMainWindow window;
    PrintManager manager(nullptr);
    manager.setup(0, &window);
    QAction *print = manager.commands().print;
    QSignalSpy printed(print, &QAction::triggered);
    PagesView view(1);

    RecordingPie pie;
    manager.addPrintAction(&view, &pie, false);
    QCOMPARE(pie.targets.size(), 1);
    QCOMPARE(pie.indices, QList<int>{-1});
    // Runs the stored target as a click on the pie entry would; it has to trigger the print
    // command exactly once.
    pie.targets.first()();
    QCOMPARE(printed.count(), 1);

    QMenu menu;
    menu.addAction(QStringLiteral("Before"));
    manager.addPrintMenuActions(&view, &menu, true);
    QList<QAction *> entries = menu.actions();
    // The entry that was there, a separator and the print entry.
    QCOMPARE(entries.size(), 3);
    QVERIFY(entries.at(1)->isSeparator());
    QCOMPARE(entries.at(2)->text(), QStringLiteral("&Print"));
    // The command itself has the shortcut Ctrl+P, so the menu entry must be an action of its own
    // that shows none.
    QVERIFY(entries.at(2)->shortcut().isEmpty());

    // Once the commands are gone the menu gets a bare separator and the pie nothing.
    manager.clearUI();
    QMenu bare;
    manager.addPrintMenuActions(&view, &bare, false);
    QCOMPARE(bare.actions().size(), 1);
    QVERIFY(bare.actions().first()->isSeparator());
    RecordingPie empty;
    manager.addPrintAction(&view, &empty, false);
    QVERIFY(empty.targets.isEmpty());
}

// A ribbon window's quick-access bar gets preview and then print, shows, and the ribbon bar
// draws the frame in its theme; a window without the ribbon is left as it is.
void tst_PrintService::ribbonWindowGetsPreviewAndPrintAtHand()
{
    for (const bool ribbon : {true, false}) {
        // The window is declared before the manager and so outlives it, which keeps it valid while
        // the manager is destroyed.
        Orvan::OrvanWidgets::MainWindow window(nullptr, {}, false, ribbon);
        PrintManager manager(nullptr);
        manager.setup(0, &window);
        manager.setup(1, &window);
        Orvan::RibbonKit::RibbonBar *bar = window.ribbonBar();
        if (!ribbon) {
            QVERIFY(!window.quickAccessBar());
            // A plain window may have no ribbon bar at all, so the pointer is tested before the
            // theme is asked for.
            QVERIFY(!bar || !bar->isFrameThemeEnabled());
            continue;
        }
        QWidget *quickAccess = window.quickAccessBar();
        QVERIFY(quickAccess);
        const QList<QAction *> placed = quickAccess->actions();
        // Ensures that the position size - 2 used next is not negative.
        QVERIFY(placed.size() >= 2);
        // Compares the last two actions alone, so other commands may stand in front: with five
        // actions, mid(3) takes the fourth and the fifth.
        QCOMPARE(placed.mid(placed.size() - 2),
                 (QList<QAction *>{manager.commands().printPreview.data(), manager.commands().print.data()}));
        // The window is never shown in this test, so isVisible() would be false either way;
        // isHidden() tells whether the bar itself was hidden.
        QVERIFY(!quickAccess->isHidden());
        QVERIFY(bar->isFrameThemeEnabled());
    }
}

TW_TEST_MAIN(tst_PrintService)
#include "tst_printservice.moc"
