/*
 * Tests how a map of ideas goes to paper, into the print preview and into pictures. Each test puts
 * a few ideas into a fresh framed map, shows the frame, and then asks the frame or the print
 * manager for a layout, pages, a PDF or a picture. The results are judged by pixels, by text read
 * back from the PDF, or by a probe shape that records how the ideas were painted. The shapes are
 * created once for the run, while the print manager and the map are dropped after each test, so
 * neither carries over to the next.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/styles/DocumentPrintSettings.h"
#include "document/styles/DocumentSettings.h"
#include "framework/views/MapPictureBound.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "persistence/print/PrintManagerSingleton.h"
#include "persistence/print/PrintPreviewDialog.h"
#include "tests/mapview/ExportProbeShape.h"
#include "tests/mapview/MapFrameFixture.h"
#include "tests/print/PdfTools.h"
#include "tests/support/TestRegistry.h"

#include <QBrush>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>

using Orvan::Document::DocumentPrintSettings;
using Orvan::PrintMan::PrintManagerSingleton;
using Orvan::UIUtil::PrinterEnums;
using Orvan::UIUtil::Vec2D;

// Qt Test runs initTestCase() once, and init() and cleanup() around each test function and each of
// its data rows. A slot ending in _data supplies the rows for the slot of the same name.
class tst_MapPrinting : public QObject, private TestSupport::MapFrameFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pageTakesTheMapsShape_data();
    void pageTakesTheMapsShape();
    void pageShowsTheIdeasWithoutTheCanvasColour();
    void mapPrintsOnOnePdfPage();
    void previewShowsTheMapOnOneLandscapePage();
    void pictureForAnExportDrawsEveryIdeaForExport_data();
    void pictureForAnExportDrawsEveryIdeaForExport();
    void mapDrawnSmallShowsIdeasAsItsMediumCan_data();
    void mapDrawnSmallShowsIdeasAsItsMediumCan();

private:
    // Hands out a bare pointer taken from the document's own holder, so it is good only while the
    // current test's map exists and must not be kept beyond cleanup().
    DocumentPrintSettings *printSettings() const
    {
        return m_map->doc()->documentSettings()->printSettings().data();
    }
};

void tst_MapPrinting::initTestCase()
{
    createShapes();
}

void tst_MapPrinting::init()
{
    newFramedMap();
}

void tst_MapPrinting::cleanup()
{
    // The preview test hands the frame to the print manager, so the manager goes first, while that
    // frame still exists. Deleting a null pointer does nothing, which covers a test that never
    // made a manager.
    delete PrintManagerSingleton::existingInstance();
    dropFramedMap();
}

void tst_MapPrinting::pageTakesTheMapsShape_data()
{
    QTest::addColumn<Vec2D>("second");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("landscape");

    // Each row stores the orientation opposite to the one the map's shape calls for, so an answer
    // that merely repeats the stored value fails.
    QTest::newRow("wide map, stored portrait") << Vec2D(2400, 0) << int(PrinterEnums::Portrait) << true;
    QTest::newRow("tall map, stored landscape") << Vec2D(0, 2400) << int(PrinterEnums::Landscape) << false;
}

void tst_MapPrinting::pageTakesTheMapsShape()
{
    QFETCH(Vec2D, second);
    QFETCH(int, stored);
    QFETCH(bool, landscape);

    m_map->idea(QStringLiteral("One"), Vec2D(0, 0));
    m_map->idea(QStringLiteral("Two"), second);
    printSettings()->setPageOrientation(PrinterEnums::PageOrientation(stored));
    QVERIFY(showFrame());
    const QRectF area = frame()->canvas()->sceneRect();
    // Confirms that the map really has the shape the row speaks of before anything is concluded
    // from it: the wide map must be more than twice as wide as it is high, and the tall one must
    // not be.
    QCOMPARE(area.width() > 2 * area.height(), landscape);
    // Building the map may leave undo steps and a dirty flag behind. Both are reset here so that
    // the checks further down see only what the printing queries do.
    m_map->doc()->clearUndoStack();
    m_map->doc()->documentSettings()->setIsDirty(false);

    QCOMPARE(frame()->prefersLandscape(), landscape);
    QCOMPARE(frame()->printSettings(), printSettings());
    QVERIFY(!frame()->orientationNote().isEmpty());
    // The settings passed in still hold the opposite orientation, so the landscape answer has to
    // come from the view.
    QCOMPARE(PrintManagerSingleton::pageLayout(printSettings(), 96, frame()).landscape, landscape);
    // Asking how the map prints changes nothing in the document.
    QCOMPARE(int(printSettings()->pageOrientation()), stored);
    QVERIFY(!m_map->doc()->documentSettings()->isDirty());
    QCOMPARE(m_map->doc()->undoStack()->count(), 0);
    QVERIFY(!frame()->canPrintWithAllTitles());
    QVERIFY(!frame()->needsPageNumbers());
}

void tst_MapPrinting::pageShowsTheIdeasWithoutTheCanvasColour()
{
    m_map->idea(QStringLiteral("One"), Vec2D(0, 0));
    m_map->idea(QStringLiteral("Two"), Vec2D(600, 300));
    QVERIFY(showFrame());
    Orvan::MMView::Canvas *canvas = frame()->canvas();
    // A loud colour makes any trace of the canvas background on the page easy to find.
    canvas->setBackgroundBrush(QBrush(Qt::red));

    const QRect page(0, 0, 600, 800);
    const QList<QPicture> pages = frame()->printPages(page, false, nullptr);
    QCOMPARE(pages.size(), 1);
    // The brush must be the same after printing, whatever was done to keep its colour off the
    // page.
    QCOMPARE(canvas->backgroundBrush().color(), QColor(Qt::red));

    QImage paper(page.size(), QImage::Format_ARGB32);
    // On a transparent sheet the alpha value tells untouched paper from drawn parts, which a white
    // sheet could not do for white shapes.
    paper.fill(Qt::transparent);
    QPainter painter(&paper);
    painter.drawPicture(0, 0, pages.first());
    painter.end();
    // A corner outside the map, and something of the ideas drawn inside it.
    QCOMPARE(paper.pixelColor(2, page.height() - 3).alpha(), 0);
    int drawn = 0;
    // Looks at every fourth pixel in both directions, which makes 150 by 200 samples on this page;
    // that is plenty to meet a filled background.
    for (int y = 0; y < paper.height(); y += 4) {
        for (int x = 0; x < paper.width(); x += 4) {
            const QColor pixel = paper.pixelColor(x, y);
            QVERIFY2(pixel != QColor(Qt::red), "the canvas colour reached the paper");
            drawn += pixel.alpha() > 0 ? 1 : 0;
        }
    }
    QVERIFY(drawn > 0);
}

void tst_MapPrinting::mapPrintsOnOnePdfPage()
{
    m_map->idea(QStringLiteral("One"), Vec2D(0, 0));
    m_map->idea(QStringLiteral("Two"), Vec2D(2400, 0));
    printSettings()->setPageOrientation(PrinterEnums::Portrait);
    QVERIFY(showFrame());

    const QByteArray pdf = PrintManagerSingleton::instance()->renderPdf(nullptr, frame(), false);
    // The line break in the pattern keeps the page tree's "/Type /Pages" entry out of the count.
    QCOMPARE(pdf.count("/Type /Page\n"), 1);
    // The sheet comes out landscape, as checked below, yet the stored portrait setting must
    // survive the printing.
    QCOMPARE(printSettings()->pageOrientation(), PrinterEnums::Portrait);
    QCOMPARE(PrintManagerSingleton::instance()->pages().size(), 1);

    // Looked at as a person would: one landscape sheet, both ideas legible, nothing in the margins.
    if (!PrintTest::PdfTools::available())
        QSKIP("poppler-utils is not installed (script/install-deps installs it).");
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("map.pdf")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size());
    // Closing writes out what is still buffered, so the tools that open the file by name find it
    // complete.
    file.close();
    const QStringList pages = PrintTest::PdfTools::pageTexts(file.fileName());
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages.first().contains(QStringLiteral("One")) && pages.first().contains(QStringLiteral("Two")));
    const QImage sheet = PrintTest::PdfTools::pagePicture(file.fileName(), 1, 96, QStringLiteral("printed-map"));
    QVERIFY(sheet.width() > sheet.height());
    // Uses the same 96 dots per inch as the picture above, so that layout sizes and picture pixels
    // can be compared directly.
    const Orvan::PrintMan::PrintPageLayout layout = PrintManagerSingleton::pageLayout(printSettings(), 96, frame());
    QCOMPARE(sheet.size(), layout.paper);
    const QRect ink = PrintTest::PdfTools::inkBounds(sheet);
    QVERIFY(!ink.isEmpty());
    // The page area starts at the margins, cut down to whole pixels. It is widened by one pixel on
    // each side to allow for that rounding and for soft edges.
    QVERIFY(QRect(QPoint(int(layout.margins.left()), int(layout.margins.top())), layout.page.size())
                .adjusted(-1, -1, 1, 1)
                .contains(ink));
}

void tst_MapPrinting::previewShowsTheMapOnOneLandscapePage()
{
    m_map->idea(QStringLiteral("Budget"), Vec2D(0, 0));
    m_map->idea(QStringLiteral("Schedule"), Vec2D(1600, 200));
    QVERIFY(showFrame());
    PrintManagerSingleton *service = PrintManagerSingleton::instance();
    service->setFocusedView(frame());
    service->preview(frame(), frame());

    Orvan::PrintMan::PrintPreviewDialog *window = service->previewWindow();
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
    auto *pages = window->findChild<QPrintPreviewWidget *>();
    // Polled, because the page count may settle only after the window has handled its events.
    QTRY_COMPARE(pages->pageCount(), 1);
    QCOMPARE(pages->orientation(), QPageLayout::Landscape);

    // Leaves the window time to paint before it is grabbed. The picture is saved beside the test
    // program for a person to look at; only the saving itself is checked.
    QTest::qWait(300);
    const QString shot = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("map-print-preview.png"));
    QVERIFY(window->grab().save(shot));
    window->close();
}

void tst_MapPrinting::pictureForAnExportDrawsEveryIdeaForExport_data()
{
    QTest::addColumn<bool>("exportMode");

    QTest::newRow("for an export") << true;
    QTest::newRow("not for an export") << false;
}

void tst_MapPrinting::pictureForAnExportDrawsEveryIdeaForExport()
{
    QFETCH(bool, exportMode);
    using Orvan::MMView::CanvasIdeaNode;
    using Orvan::ShapeLib::ShapeDrawData;

    m_map->idea(QStringLiteral("One"), Vec2D(0, 0));
    m_map->idea(QStringLiteral("Two"), Vec2D(600, 300));
    m_map->idea(QStringLiteral("Three"), Vec2D(-400, 500));
    QVERIFY(showFrame());
    // One probe serves as the shape of all the ideas and can be asked for the flags of each item
    // separately.
    TestSupport::ExportProbeShape probe;
    const QList<CanvasIdeaNode *> items = frame()->canvas()->canvasIdeaNodes();
    QCOMPARE(items.size(), 3);
    for (CanvasIdeaNode *item : items) {
        item->setShapeTarget(&probe);
        // The flag must be off before the recording and off again after it, so that a later screen
        // paint is not taken for an export.
        QVERIFY(!item->paintFlag());
    }

    const QPicture recording = frame()->picture(exportMode);
    QVERIFY(!recording.isNull());
    QCOMPARE(probe.paintedCount(), items.size());
    for (CanvasIdeaNode *item : items) {
        // The probe is asked by the item's ShapeDrawData base. With several base classes that
        // address can differ from the item's own, hence the explicit cast.
        const QVector<bool> flags = probe.flagsOf(static_cast<const ShapeDrawData *>(item));
        QVERIFY2(!flags.isEmpty(), qPrintable(item->title()));
        // Every paint of the item must have carried the requested mode: two paints for an export
        // have to give {true, true}. The check for emptiness comes first because an empty list
        // would equal the empty list built here.
        QVERIFY2(flags == QVector<bool>(flags.size(), exportMode), qPrintable(item->title()));
        QVERIFY(!item->paintFlag());
    }

    // The screen and the clipboard's image draw as ever afterwards.
    probe.clear();
    QVERIFY(!frame()->image().isNull());
    QCOMPARE(probe.paintedCount(), items.size());
    for (CanvasIdeaNode *item : items)
        QVERIFY(!probe.flagsOf(static_cast<const ShapeDrawData *>(item)).contains(true));
}

void tst_MapPrinting::mapDrawnSmallShowsIdeasAsItsMediumCan_data()
{
    QTest::addColumn<bool>("printed");
    QTest::newRow("picture for an export") << false;
    QTest::newRow("printed page") << true;
}

// A map far larger than the picture or the page it goes on is drawn small. On a printed
// page every idea still gets its shape and title, since a page may be enlarged; a picture of
// pixels shows tiny ideas as the pixels show them, as the screen does (the picture tests
// compare it with the full drawing).
void tst_MapPrinting::mapDrawnSmallShowsIdeasAsItsMediumCan()
{
    QFETCH(bool, printed);
    using Orvan::MMView::CanvasIdeaNode;
    // As wide as a map of 10,000 ideas: its picture is drawn at a fiftieth of its size.
    const double across = 50.0 * Orvan::DocWindowMan::MapPictureMaxSide;
    m_map->idea(QStringLiteral("West"), Vec2D(0, 0));
    m_map->idea(QStringLiteral("East"), Vec2D(across, 0));
    m_map->idea(QStringLiteral("South"), Vec2D(across / 2, across / 3));
    QVERIFY(showFrame());
    // Waits until the scene has grown to hold the far idea; a picture taken earlier could be
    // scaled for a smaller map.
    QTRY_VERIFY(frame()->canvas()->sceneRect().width() > across);
    TestSupport::ExportProbeShape probe;
    const QList<CanvasIdeaNode *> items = frame()->canvas()->canvasIdeaNodes();
    for (CanvasIdeaNode *item : items)
        item->setShapeTarget(&probe);

    if (printed) {
        const QList<QPicture> pages = frame()->printPages(QRect(0, 0, 600, 800), false, nullptr);
        QCOMPARE(pages.size(), 1);
        QImage paper(600, 800, QImage::Format_ARGB32);
        paper.fill(Qt::white);
        QPainter painter(&paper);
        painter.drawPicture(0, 0, pages.first());
    } else {
        const QImage picture = frame()->image();
        // Reaching the width limit exactly shows that the picture was shrunk. The scene is more
        // than fifty times as wide, so an idea 100 units across would cover less than 2 pixels.
        QCOMPARE(picture.width(), Orvan::DocWindowMan::MapPictureMaxSide);
    }
    // An idea counts here only if its shape was asked to paint: all of them on the printed page,
    // none in the small picture.
    QCOMPARE(probe.paintedCount(), printed ? items.size() : 0);
}

TW_TEST_MAIN(tst_MapPrinting)
#include "tst_mapprinting.moc"
