/*
 * Builds small Windows metafiles in memory, loads them through QWinMetaFile and checks the box,
 * the painted pixels and the refusals. A WmfBuilder chain writes the headers and then the records,
 * loadWmf hands the bytes over in a QBuffer, and renderWmf goes on to toImage. Qt Test runs a slot
 * once for each row added by the slot of the same name ending in _data, so column names and types
 * must agree with the QFETCH lines. Records with false counts and files from the fuzz corpus only
 * have to be survived; their pictures are not compared.
 */
#include "richtext/image/QWinMetaFile.h"
#include "richtext/image/WMFImageIOPlugin.h"
#include "tests/richtext/ImageFixtures.h"
#include "tests/support/TestRegistry.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLoggingCategory>
#include <QTest>

using ImageFixtures::WmfBuilder;
using Orvan::UIUtil::QWinMetaFile;

namespace {

// The buffer is passed unopened and ends with this call, so load has to open it itself, and a
// later paint or toImage has to live on what load kept.
bool loadWmf(QWinMetaFile &metafile, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    return metafile.load(&buffer);
}

// A 100 x 100 pixel metafile whose logical units are those pixels.
WmfBuilder hundredPixelWmf()
{
    WmfBuilder wmf;
    // 2834 is inclusive, so the box is 2835 units wide and 2835 / 28.35 gives 100 pixels. The end
    // record is still to come: a caller adds its records and then calls end(), or the load is
    // refused.
    wmf.placeable(0, 0, 2834, 2834).header();
    return wmf;
}

// A refused file gives a null image. A test that loops over the pixels has to check isNull first,
// or it would pass without looking at one.
QImage renderWmf(const QByteArray &bytes)
{
    QWinMetaFile metafile;
    if (!loadWmf(metafile, bytes))
        return QImage();
    return metafile.toImage();
}

const QRgb kRed = qRgb(255, 0, 0);

} // namespace

class tst_WinMetaFile : public QObject
{
    Q_OBJECT

private slots:
    void boundingBoxGivesImageSize_data();
    void boundingBoxGivesImageSize();
    void handlerReadsTinyBoxAsNullImage();
    void refusedFiles_data();
    void refusedFiles();
    void placeableChecksum();
    void windowIsStretchedOverTheImage();
    void objectTableHoldsSixtyFourObjects();
    void arcWithoutSpanDrawsNothing();
    void bitmaps_data();
    void bitmaps();
    void recordsClaimingMoreThanTheyHold_data();
    void recordsClaimingMoreThanTheyHold();
    void fuzzerFindings_data();
    void fuzzerFindings();
};

// The window records take y before x: {-20, 10} puts the origin at (10, -20), and {567, 1134}
// means height 567 and width 1134, which gives 1134 / 28.35 = 40 by 567 / 28.35 = 20 pixels. In
// the placeable row 1417 / 28.35 = 49.98 is cut to 49.
void tst_WinMetaFile::boundingBoxGivesImageSize_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QRect>("bbox");
    QTest::addColumn<QSize>("imageSize");

    // Right and bottom are inclusive: 2835 x 1417 units, 28.35 units per pixel, truncated.
    QTest::newRow("placeable") << WmfBuilder().placeable(0, 0, 2834, 1416).header().end().bytes
                               << QRect(0, 0, 2835, 1417) << QSize(100, 49);
    // Without a placeable header the window records give the box while loading.
    QTest::newRow("window records") << WmfBuilder().header().record(0x020B, {-20, 10}).record(0x020C, {567, 1134}).end().bytes
                                    << QRect(10, -20, 1134, 567) << QSize(40, 20);
}

void tst_WinMetaFile::boundingBoxGivesImageSize()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QRect, bbox);
    QFETCH(QSize, imageSize);
    QWinMetaFile metafile;
    QVERIFY(loadWmf(metafile, bytes));
    QCOMPARE(metafile.bbox(), bbox);
    QCOMPARE(metafile.toImage().size(), imageSize);

    QBuffer buffer;
    buffer.setData(bytes);
    Orvan::UIUtil::WMFImageIOHandler handler;
    handler.setDevice(&buffer);
    handler.setFormat("wmf");
    QImage image;
    QVERIFY(handler.read(&image));
    QCOMPARE(image.size(), imageSize);
}

void tst_WinMetaFile::handlerReadsTinyBoxAsNullImage()
{
    QBuffer buffer;
    // The box is 21 units wide, and 21 / 28.35 = 0.74 is cut to 0 pixels, so no image can come out
    // of a well-formed file.
    buffer.setData(WmfBuilder().placeable(0, 0, 20, 500).header().end().bytes);
    Orvan::UIUtil::WMFImageIOHandler handler;
    handler.setDevice(&buffer);
    handler.setFormat("wmf");
    QVERIFY(handler.canRead());
    // Starting with a 1 x 1 image shows that read() replaces it: it reports success and leaves a
    // null image.
    QImage image(1, 1, QImage::Format_RGB32);
    QVERIFY(handler.read(&image));
    QVERIFY(image.isNull());

    // Another format name is not ours.
    handler.setFormat("WMF");
    QVERIFY(!handler.canRead());
    QVERIFY(!handler.read(&image));
}

// The "no box" row has neither a placeable header nor window records, so nothing gives a size. A
// wrong checksum alone is not refused, as placeableChecksum shows, so the checksum row spoils the
// metafile header as well.
void tst_WinMetaFile::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("warning");

    QTest::newRow("no end record") << WmfBuilder().placeable(0, 0, 100, 100).header().record(0x041B, {1, 2, 3, 4}).bytes
                                   << QStringLiteral("WMF : incorrect file format !");
    QTest::newRow("no box") << WmfBuilder().header().record(0x041B, {1, 2, 3, 4}).end().bytes
                            << QStringLiteral("WMF : incorrect file format !");
    QTest::newRow("bad header") << WmfBuilder().header(8).end().bytes << QStringLiteral("WMF Header : incorrect header !");
    QTest::newRow("parameters in header") << WmfBuilder().header(9, 1).end().bytes
                                          << QStringLiteral("WMF Header : incorrect header !");
    QTest::newRow("bad checksum and header") << WmfBuilder().placeable(0, 0, 100, 100, false).header(8).end().bytes
                                             << QStringLiteral("WMF Header : incorrect header !");
    QTest::newRow("short placeable header") << WmfBuilder().u32(0x9AC6CDD7u).u16(0).u16(0).bytes
                                            << QStringLiteral("WMF Header : incorrect header !");
    WmfBuilder truncated = WmfBuilder().placeable(0, 0, 100, 100).header();
    // A record's size counts 16-bit words, its own size and function included: this one claims 40
    // words and holds 4.
    truncated.u32(40).u16(0x0324).u16(3);
    QTest::newRow("record beyond the data") << truncated.bytes << QStringLiteral("WMF : file truncated !");
    WmfBuilder tooSmall = WmfBuilder().placeable(0, 0, 100, 100).header();
    // Size and function alone take 3 words, so a size of 1 cannot describe a record, even with an
    // end record behind it.
    tooSmall.u32(1).u16(0x041B).end();
    QTest::newRow("record size below its head") << tooSmall.bytes << QStringLiteral("WMF : file truncated !");
}

void tst_WinMetaFile::refusedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, warning);
    // Has to be set before the load: the test then expects this warning and fails if it does not
    // arrive.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    QWinMetaFile metafile;
    QVERIFY(!loadWmf(metafile, bytes));
    QVERIFY(!metafile.isValid());
    QVERIFY(metafile.toImage().isNull());
    QImage target(10, 10, QImage::Format_ARGB32);
    QVERIFY(!metafile.paint(&target));
}

void tst_WinMetaFile::placeableChecksum()
{
    // A wrong checksum still gives the box; a sound metafile header then carries the file.
    QWinMetaFile metafile;
    QVERIFY(loadWmf(metafile, WmfBuilder().placeable(0, 0, 2834, 1416, false).header().end().bytes));
    QVERIFY(!metafile.isPlaceable());
    QCOMPARE(metafile.bbox(), QRect(0, 0, 2835, 1417));

    // The same object loads a second file, so isPlaceable has to follow the latest load.
    QVERIFY(loadWmf(metafile, WmfBuilder().placeable(0, 0, 2834, 1416).header().end().bytes));
    QVERIFY(metafile.isPlaceable());
}

void tst_WinMetaFile::windowIsStretchedOverTheImage()
{
    // The window records also set the box: (1000,1000) and 2000 x 2000 units give 70 x 70
    // pixels, and the window fills them. The rectangle over its first quarter lands in the
    // image's top-left quarter.
    WmfBuilder wmf = hundredPixelWmf();
    wmf.record(0x020B, {1000, 1000}).record(0x020C, {2000, 2000});
    // Objects are numbered in the order of creation, the brush 0 and the pen 1, and 0x012D selects
    // them by number. The low byte of a colour is red.
    wmf.solidBrush(0x0000ff).record(0x012D, {0}).pen(5).record(0x012D, {1});
    // The order is bottom, right, top, left. 1000 of 2000 units over 70 pixels end at pixel 35, so
    // 33 is painted and 37 is not.
    wmf.record(0x041B, {2000, 2000, 1000, 1000}).end();
    const QImage image = renderWmf(wmf.bytes);
    QCOMPARE(image.size(), QSize(70, 70));
    QCOMPARE(image.pixel(17, 17), kRed);
    QCOMPARE(image.pixel(33, 33), kRed);
    QCOMPARE(qAlpha(image.pixel(37, 37)), 0);
    QCOMPARE(qAlpha(image.pixel(52, 17)), 0);
}

void tst_WinMetaFile::objectTableHoldsSixtyFourObjects()
{
    WmfBuilder wmf = hundredPixelWmf();
    for (int i = 0; i < 64; ++i)
        wmf.pen(5);
    wmf.solidBrush(0x00ff00); // the 65th: not stored
    wmf.record(0x01F0, {3});  // frees slot 3
    wmf.solidBrush(0x0000ff); // goes into slot 3
    // The pens took slots 0 to 63, and slot 3 now holds the red brush. Number 64 would be the
    // green brush had it been stored; selecting it last must change nothing, or the rectangle
    // would not be red.
    wmf.record(0x012D, {0}).record(0x012D, {3}).record(0x012D, {64});
    wmf.record(0x041B, {100, 100, 0, 0}).end();
    QTest::ignoreMessage(QtWarningMsg, "QWinMetaFile error: handle table full !");
    const QImage image = renderWmf(wmf.bytes);
    QCOMPARE(image.pixel(50, 50), kRed);
}

void tst_WinMetaFile::arcWithoutSpanDrawsNothing()
{
    // Start and end point lie in the same direction from the centre.
    WmfBuilder wmf = hundredPixelWmf();
    wmf.record(0x02FA, {0, 5, 0, 0, 0}).record(0x012D, {0});
    // Start and end come first as y, x pairs, both (90, 10). The box from (10, 10) to (90, 90)
    // follows, bottom and right first.
    wmf.record(0x0817, {10, 90, 10, 90, 90, 90, 10, 10}).end();
    const QImage image = renderWmf(wmf.bytes);
    QVERIFY(!image.isNull());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(qAlpha(image.pixel(x, y)), 0);
    }
}

// The point pairs tell scaled from unscaled drawing. Scaled, the bitmap covers 10 to 49 both ways,
// so 45 is in and 55 is out. Unscaled, the 2 x 2 source ends at (11, 11), and (30, 30) would be
// red only if the 40 x 40 destination were used. For dibbitblt, placed at (30, 20), the last pixel
// is (31, 21).
void tst_WinMetaFile::bitmaps_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<QVector<int>>("params");
    // A red point of (-1, -1) means that no pixel is expected to be red; only the clear point is
    // then checked.
    QTest::addColumn<QPoint>("red");
    QTest::addColumn<QPoint>("clear");

    // The 32-bit raster operation 0x00CC0020 is stored as two words, the low one first.
    const int srcCopyLow = 0x0020;
    const int srcCopyHigh = 0x00CC;
    // rop, usage, source h, w, y, x, destination h, w, y, x
    QTest::newRow("stretchdib scales") << 0x0F43 << QVector<int>{srcCopyLow, srcCopyHigh, 0, 2, 2, 0, 0, 40, 40, 10, 10}
                                       << QPoint(45, 45) << QPoint(55, 55);
    QTest::newRow("stretchdib negative width draws nothing")
        << 0x0F43 << QVector<int>{srcCopyLow, srcCopyHigh, 0, 2, 2, 0, 0, 40, -40, 10, 10} << QPoint(-1, -1) << QPoint(30, 30);
    // rop, source h, w, y, x, destination h, w, y, x: the destination size is not used.
    QTest::newRow("dibstretchblt ignores the destination size")
        << 0x0B41 << QVector<int>{srcCopyLow, srcCopyHigh, 2, 2, 0, 0, 40, 40, 10, 10} << QPoint(11, 11) << QPoint(30, 30);
    // rop, source y, x, h, w, destination y, x
    QTest::newRow("dibbitblt") << 0x0940 << QVector<int>{srcCopyLow, srcCopyHigh, 0, 0, 2, 2, 20, 30} << QPoint(31, 21)
                               << QPoint(33, 23);
}

void tst_WinMetaFile::bitmaps()
{
    QFETCH(int, function);
    QFETCH(QVector<int>, params);
    QFETCH(QPoint, red);
    QFETCH(QPoint, clear);
    WmfBuilder wmf = hundredPixelWmf();
    wmf.record(function, params + ImageFixtures::dibWords(255, 0, 0)).end();
    const QImage image = renderWmf(wmf.bytes);
    QVERIFY(!image.isNull());
    if (red.x() >= 0)
        QCOMPARE(image.pixel(red), kRed);
    QCOMPARE(qAlpha(image.pixel(clear)), 0);
}

void tst_WinMetaFile::recordsClaimingMoreThanTheyHold_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<QVector<int>>("params");

    QTest::newRow("polygon") << 0x0324 << QVector<int>{1000, 10, 10, 50, 10};
    QTest::newRow("polyline negative count") << 0x0325 << QVector<int>{-5, 10, 10};
    // Three polygons of 200 points need 600 points, and one is there.
    QTest::newRow("polypolygon counts") << 0x0538 << QVector<int>{3, 200, 200, 200, 1, 1};
    QTest::newRow("polypolygon too many polygons") << 0x0538 << QVector<int>{30000, 3};
    QTest::newRow("textout") << 0x0521 << QVector<int>{500, 0x4142};
    QTest::newRow("exttextout") << 0x0A32 << QVector<int>{10, 10, 3000, 0, 0x4142};
    QTest::newRow("exttextout with rectangle") << 0x0A32 << QVector<int>{10, 10, 4, 4, 0, 0};
    // The face name has no closing zero, so reading it has to stop at the end of the record. The
    // height is the lowest 16-bit number, which has no positive counterpart in 16 bits.
    QTest::newRow("font without face end") << 0x02FB << QVector<int>{-32768, 0, 900, 0, 32767, 0x0101, 0, 0, 0x4141, 0x4141};
    QTest::newRow("font too short") << 0x02FB << QVector<int>{12};
    QTest::newRow("pen too short") << 0x02FA << QVector<int>{0};
    // The bitmap header states 40 bytes for itself, and only 4 bytes are there.
    QTest::newRow("dib too short") << 0x0F43 << QVector<int>{0x20, 0xCC, 0, 2, 2, 0, 0, 4, 4, 1, 1, 40, 0};
    // Here the 40-byte header is complete but no pixels follow. 32767 pixels of 3 bytes make
    // padded rows of 98304 bytes, about 3.2 GB in all, which is more than a signed 32-bit size can
    // hold.
    QTest::newRow("dib claims a huge bitmap") << 0x0F43 << (QVector<int>{0x20, 0xCC, 0, 2, 2, 0, 0, 4, 4, 1, 1}
                                                            + QVector<int>{40, 0, 0x7fff, 0, 0x7fff, 0, 1, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    QTest::newRow("restore without saves") << 0x0127 << QVector<int>{-32768};
    QTest::newRow("rectangle without parameters") << 0x041B << QVector<int>{};
    QTest::newRow("select out of range") << 0x012D << QVector<int>{-1};
}

void tst_WinMetaFile::recordsClaimingMoreThanTheyHold()
{
    QFETCH(int, function);
    QFETCH(QVector<int>, params);
    // What the records warn about is not the point here: that nothing is read past them is.
    QLoggingCategory::setFilterRules(QStringLiteral("thinkweave.richtext.warning=false"));
    WmfBuilder wmf = hundredPixelWmf();
    // The record is written with its real length, so the load has to succeed; what is wrong lies
    // in its parameters.
    wmf.record(0x001E, {}).record(function, params).end();
    QWinMetaFile metafile;
    QVERIFY(loadWmf(metafile, wmf.bytes));
    QImage target(100, 100, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QVERIFY(metafile.paint(&target));
    // Filter rules hold for the whole process, so they are reset for the tests that follow.
    QLoggingCategory::setFilterRules(QString());
}

void tst_WinMetaFile::fuzzerFindings_data()
{
    QTest::addColumn<QString>("name");
    // Polygons with coordinates near the 16-bit limit took minutes to clip.
    QTest::newRow("polypolygon with huge coordinates") << QStringLiteral("polypolygon-huge-coordinates");
    // A window 2 units wide and 1000 high: glyph images under that scale crashed the font engine.
    QTest::newRow("text under an uneven scale") << QStringLiteral("text-under-uneven-scale");
}

void tst_WinMetaFile::fuzzerFindings()
{
    QFETCH(QString, name);
    const QString path = QFINDTESTDATA(QStringLiteral("../../fuzz/corpus/wmf/") + name);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
    QLoggingCategory::setFilterRules(QStringLiteral("thinkweave.richtext.warning=false"));
    QWinMetaFile metafile;
    // Both outcomes are accepted, a refusal or a painted picture, as long as the calls return. The
    // image from toImage is not looked at.
    if (loadWmf(metafile, file.readAll())) {
        QImage target(64, 48, QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::transparent);
        QVERIFY(metafile.paint(&target));
        metafile.toImage();
    }
    QLoggingCategory::setFilterRules(QString());
}

TW_TEST_MAIN(tst_WinMetaFile)
#include "tst_winmetafile.moc"
