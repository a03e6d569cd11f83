/*
 * Feeds hand-made PICT data to the picture loader and judges it by the QImage that comes back.
 * Most tests assemble the data with PictBuilder, pass it through renderPict and then expect a null
 * image or sample single pixels; the last one goes through the image handler instead. Rectangles
 * are written as top, left, bottom, right, while QImage::pixel takes x before y, so the
 * coordinates swap between building and checking. Each _data slot fills the table for the slot of
 * the same name.
 */
#include "richtext/image/PictImageIOPlugin.h"
#include "richtext/image/QPictFile.h"
#include "tests/richtext/ImageFixtures.h"
#include "tests/support/TestRegistry.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

using ImageFixtures::PictBuilder;
using Orvan::UIUtil::QPictFile;

namespace {

// A null image is the sole failure signal here. The buffer is handed over unopened, and it lives
// until load() has returned the finished image.
QImage renderPict(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    return QPictFile().load(&buffer);
}

const QRgb kPictRed = qRgb(255, 0, 0);

} // namespace

class tst_PictFile : public QObject
{
    Q_OBJECT

private slots:
    void unreadablePictures_data();
    void unreadablePictures();
    void filledRectangleOnTransparentSurround_data();
    void filledRectangleOnTransparentSurround();
    void emptyFillPatternStaysUnfilled();
    void headerScalesPolygonsOnly();
    void handlerFailsOnNullPicture();
};

void tst_PictFile::unreadablePictures_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // 512 zero bytes are the file header alone. The next row adds a single byte, which is still
    // too short for a size word and a frame.
    QTest::newRow("no more than the file header") << QByteArray(512, '\0');
    QTest::newRow("header and one byte") << QByteArray(513, '\0');
    QTest::newRow("empty frame") << PictBuilder(2, 0, 0, 0, 100).end().bytes;
    QTest::newRow("frame larger than allowed") << PictBuilder(2, 0, 0, 30000, 30000).end().bytes;
    PictBuilder noVersion(2, 0, 0, 10, 10);
    // The picture starts after the 512-byte header. Its size word and frame fill offsets 0 to 9,
    // so offsets 11 and 13 lie in the version mark, and changing them leaves no mark to recognise.
    noVersion.bytes[512 + 11] = 0x12;
    noVersion.bytes[512 + 13] = 0x01;
    QTest::newRow("no version mark") << noVersion.end().bytes;
    QTest::newRow("text opcode") << PictBuilder(1, 0, 0, 10, 10).op(0x28).u16(1).u16(1).u8(1).u8('A').end().bytes;
    QTest::newRow("same rounded rectangle") << PictBuilder(2, 0, 0, 10, 10).op(0x48).end().bytes;
    QTest::newRow("opcode above the header opcode") << PictBuilder(2, 0, 0, 10, 10).op(0x8200).end().bytes;
    // The opcode needs four words for its rectangle but gets two, and end() is left out so that
    // nothing follows them.
    QTest::newRow("data ends inside an opcode") << PictBuilder(2, 0, 0, 10, 10).op(0x34).u16(1).u16(1).bytes;
    QTest::newRow("region smaller than its size word") << PictBuilder(2, 0, 0, 10, 10).op(0x01).u16(0).end().bytes;
    QTest::newRow("region beyond the data") << PictBuilder(2, 0, 0, 10, 10).op(0x81).u16(5000).end().bytes;
    // A polygon's size word counts itself and the bounding box, 2 + 8 = 10 bytes, so a size of 4
    // cannot be right.
    QTest::newRow("polygon below its header") << PictBuilder(2, 0, 0, 10, 10).op(0x70).u16(4).end().bytes;
    // The bounds claim 400 rows of 8 pixels, yet no row data follows.
    QTest::newRow("bitmap beyond the data") << PictBuilder(2, 0, 0, 10, 10).op(0x98).u16(8).rect(0, 0, 400, 8).end().bytes;
}

void tst_PictFile::unreadablePictures()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(renderPict(bytes).isNull());
}

void tst_PictFile::filledRectangleOnTransparentSurround_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("version 1") << 1;
    QTest::newRow("version 2") << 2;
}

void tst_PictFile::filledRectangleOnTransparentSurround()
{
    QFETCH(int, version);
    // Top 0, left 0, bottom 60, right 100 gives the image size of 100 by 60 expected below.
    PictBuilder pict(version, 0, 0, 60, 100);
    pict.colour(255, 0, 0).op(0x34).rect(10, 10, 50, 90);
    pict.op(0xA1).u16(100).u16(3).u8(1).u8(2).u8(3); // a long comment is skipped
    const QImage image = renderPict(pict.end().bytes);
    QCOMPARE(image.size(), QSize(100, 60));
    QCOMPARE(image.pixel(50, 30), kPictRed);
    // The white surround touches the edges and becomes transparent.
    QCOMPARE(qAlpha(image.pixel(2, 2)), 0);
    QCOMPARE(qAlpha(image.pixel(95, 55)), 0);
}

void tst_PictFile::emptyFillPatternStaysUnfilled()
{
    // An all-zero fill pattern leaves later shapes unfilled, also after a colour opcode; the
    // white inside the red outline is enclosed and stays opaque.
    PictBuilder pict(2, 0, 0, 60, 60);
    pict.op(0x0A).u16(0).u16(0).u16(0).u16(0);
    // The pen is 3 by 3, so (10, 30) lies on the left edge of the outline and (30, 30) well inside
    // it.
    pict.colour(255, 0, 0).op(0x07).u16(3).u16(3).op(0x30).rect(10, 10, 50, 50);
    const QImage image = renderPict(pict.end().bytes);
    QCOMPARE(image.pixel(30, 30), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(10, 30), kPictRed);
    QCOMPARE(qAlpha(image.pixel(2, 2)), 0);
}

void tst_PictFile::headerScalesPolygonsOnly()
{
    // A source rectangle twice the frame halves polygon points, not rectangles.
    PictBuilder pict(2, 0, 0, 100, 100);
    // The frame is 100 wide and the source rectangle 200, a factor of one half. The polygon from
    // 120 to 180 lands on 60 to 90, with (75, 75) at its centre.
    pict.op(0x0C00).u16(0xFFFE).u16(0).u16(0).u16(0).u16(0).u16(0).rect(0, 0, 200, 200).u16(0).u16(0);
    pict.colour(255, 0, 0);
    pict.op(0x74).u16(10 + 4 * 4).rect(120, 120, 180, 180);
    pict.u16(120).u16(120).u16(120).u16(180).u16(180).u16(180).u16(180).u16(120);
    // Left unscaled this covers 10 to 30 and contains (20, 20). Halved it would end at 15 and miss
    // that point.
    pict.op(0x34).rect(10, 10, 30, 30);
    const QImage image = renderPict(pict.end().bytes);
    QVERIFY(!image.isNull());
    QCOMPARE(image.pixel(75, 75), kPictRed);
    QCOMPARE(image.pixel(20, 20), kPictRed);
    QCOMPARE(qAlpha(image.pixel(45, 45)), 0);
}

void tst_PictFile::handlerFailsOnNullPicture()
{
    QBuffer buffer;
    buffer.setData(QByteArray(600, '\0'));
    Orvan::UIUtil::PictImageIOHandler handler;
    handler.setDevice(&buffer);
    handler.setFormat("pct");
    // canRead() accepts the data although the 88 bytes after the header hold no picture, so the
    // failure has to come from read().
    QVERIFY(handler.canRead());
    QImage image;
    QVERIFY(!handler.read(&image));
}

TW_TEST_MAIN(tst_PictFile)
#include "tst_pictfile.moc"
