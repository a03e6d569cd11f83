/*
 * Builds small QuickDraw pictures byte by byte, renders them with renderPict() and checks single
 * pixels of the result. With the default pattern, shapes come out filled in red with a blue
 * outline, and whatever no shape covers stays transparent. A picture that cannot be read gives a
 * null image, whereas one whose drawing data is cut short still gives an image of the frame's
 * size.
 */
#include "persistence/import/InspirationImporter.h"
#include "tests/persistence/IsfFixtures.h"
#include "tests/support/TestRegistry.h"

#include <QImage>
#include <QTest>

using IsfFixtures::QdPicture;
using Orvan::Persistence::InspirationImporter;

namespace {

// Red is what the tests expect inside a filled shape, blue on its outline and on lines.
const QRgb kQdRed = qRgb(255, 0, 0);
const QRgb kQdBlue = qRgb(0, 0, 255);

bool isTransparent(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) == 0;
}

// A pixel that is not fully opaque gives 0. No qRgb() value is 0, since qRgb() sets full alpha, so
// a blended or missing pixel fails any colour comparison.
QRgb opaqueColour(const QImage &image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    return qAlpha(pixel) == 255 ? qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)) : 0;
}

} // namespace

class tst_QuickDrawSymbols : public QObject
{
    Q_OBJECT

private slots:
    void headerOnlyIsTransparent()
    {
        // Frames and rectangles are given as top, left, bottom, right: 30 and 40 here mean 30 high
        // and 40 wide.
        const QImage image = InspirationImporter::renderPict(QdPicture(0, 0, 30, 40).finish());
        QCOMPARE(image.size(), QSize(40, 30));
        QVERIFY(isTransparent(image, 0, 0));
        QVERIFY(isTransparent(image, 20, 15));
        QVERIFY(isTransparent(image, 39, 29));
    }

    void fullFrameRectangle()
    {
        QdPicture picture(0, 0, 20, 20);
        picture.op(0x34).rect(0, 0, 20, 20);
        const QImage image = InspirationImporter::renderPict(picture.finish());
        QCOMPARE(image.size(), QSize(20, 20));
        QCOMPARE(opaqueColour(image, 10, 10), kQdRed);
        QCOMPARE(opaqueColour(image, 0, 10), kQdBlue);
        // A rectangle as large as the frame must leave no transparent gap along any border.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                QVERIFY(!isTransparent(image, x, y));
        }
    }

    // A pattern of two zero words switches filling off: the outline stays blue, and the inside is
    // white instead of red.
    void zeroPatternDrawsOutlineOnly()
    {
        QdPicture picture(0, 0, 20, 20);
        picture.op(0x0A).u32(0).u32(0);
        picture.op(0x34).rect(2, 2, 18, 18);
        // A later pattern does not switch filling on again.
        picture.op(0x0A).u32(0xFFFFFFFFu).u32(0xFFFFFFFFu);
        picture.op(0x50).rect(5, 5, 15, 15);
        const QImage image = InspirationImporter::renderPict(picture.finish());
        QVERIFY(!image.isNull());
        QCOMPARE(opaqueColour(image, 2, 10), kQdBlue);
        QCOMPARE(opaqueColour(image, 10, 10), qRgb(255, 255, 255));
        QVERIFY(isTransparent(image, 0, 0));
    }

    // The frame's corner (100, 100) is subtracted from all coordinates. The rectangle from 110,
    // 110 to 120, 130 thus covers x 10 to 30 and y 10 to 20 of a 50 by 40 image.
    void coordinatesAreFrameRelative()
    {
        QdPicture picture(100, 100, 140, 150);
        picture.op(0x34).rect(110, 110, 120, 130);
        const QImage image = InspirationImporter::renderPict(picture.finish());
        QCOMPARE(image.size(), QSize(50, 40));
        QCOMPARE(opaqueColour(image, 10, 10), kQdBlue);
        QCOMPARE(opaqueColour(image, 30, 20), kQdBlue);
        QCOMPARE(opaqueColour(image, 20, 15), kQdRed);
        QVERIFY(isTransparent(image, 9, 9));
        // Probes two pixels beyond the right and bottom edges, since the outline lies on the edges
        // themselves.
        QVERIFY(isTransparent(image, 32, 15));
        QVERIFY(isTransparent(image, 20, 22));
    }

    void versionOneAndLines()
    {
        // The last argument selects version 1 of the format.
        QdPicture picture(0, 0, 20, 20, 1);
        picture.op(0x07).u16(1).u16(1);
        picture.op(0x22).u16(2).u16(2).u8(10).u8(0);   // from (2, 2) by 10 to the right
        picture.op(0x23).u8(0).u8(10);                 // then 10 down
        const QImage image = InspirationImporter::renderPict(picture.finish());
        QVERIFY(!image.isNull());
        // The first stroke runs from (2, 2) to (12, 2) and the second from there to (12, 12), so
        // each probe lies on one of them.
        QCOMPARE(opaqueColour(image, 7, 2), kQdBlue);
        QCOMPARE(opaqueColour(image, 12, 8), kQdBlue);
    }

    void polygonFillsOddEven()
    {
        QdPicture picture(0, 0, 20, 20);
        // The length counts its own word as well: 2 bytes for it, 8 for the bounding rectangle and
        // 4 for each of the four points, 26 in all.
        picture.op(0x70).u16(10 + 4 * 4);
        picture.rect(0, 0, 20, 20);
        for (const QPoint &p : {QPoint(2, 2), QPoint(18, 2), QPoint(18, 18), QPoint(2, 18)})
            picture.u16(p.y()).u16(p.x());
        picture.op(0x60).rect(0, 0, 20, 20).u16(0).u16(90);
        const QImage image = InspirationImporter::renderPict(picture.finish());
        QCOMPARE(opaqueColour(image, 10, 10), kQdRed);
        QVERIFY(isTransparent(image, 1, 10));
    }

    // Each row must give a null image, not an exception or an empty picture.
    void unreadablePictures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QdPicture packedBits(0, 0, 10, 10);
        packedBits.op(0x0098).u32(0).u32(0);
        QTest::newRow("packed bits opcode") << packedBits.finish();
        QTest::newRow("size below 13") << QdPicture(0, 0, 10, 10).finish().left(12);
        QByteArray badVersion = QdPicture(0, 0, 10, 10).finish();
        // The size word and the frame fill bytes 0 to 9; the version follows, and this changes it
        // to 3.
        badVersion[12] = char(0x03);
        QTest::newRow("unknown version") << badVersion;
        QTest::newRow("empty frame") << QdPicture(10, 10, 10, 30).finish();
        QTest::newRow("inverted frame") << QdPicture(10, 10, 0, 30).finish();
        QTest::newRow("huge frame") << QdPicture(-30000, -30000, 30000, 30000).finish();
        QTest::newRow("no bytes") << QByteArray();
    }
    void unreadablePictures()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(InspirationImporter::renderPict(bytes).isNull());
    }

    void dataPastTheSizeEndsTheDrawing()
    {
        QdPicture picture(0, 0, 20, 20);
        picture.op(0x34).rect(0, 0, 20, 20);
        QByteArray bytes = picture.finish();
        // The size word now stops inside the rectangle's data: nothing is drawn, no failure.
        bytes[0] = 0;
        // The size is stored high byte first. Setting only the low byte works because the whole
        // picture is shorter than 256 bytes.
        bytes[1] = char(bytes.size() - 5);
        const QImage image = InspirationImporter::renderPict(bytes);
        QCOMPARE(image.size(), QSize(20, 20));
        QVERIFY(isTransparent(image, 10, 10));
    }

    void manyFrameSizedShapesStayBounded()
    {
        QdPicture picture(0, 0, 2000, 2000);
        picture.op(0x34).rect(0, 0, 2000, 2000);
        // Adds tens of thousands of data-free opcodes after a frame-sized shape, while the length
        // still fits a 16-bit size word. The renderer only has to finish with an image; no pixel
        // is checked.
        while (picture.data.size() < 60000)
            picture.op(0x38);
        const QImage image = InspirationImporter::renderPict(picture.finish());
        QVERIFY(!image.isNull());
    }
};

TW_TEST_MAIN(tst_QuickDrawSymbols)
#include "tst_quickdrawsymbols.moc"
