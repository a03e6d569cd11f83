/*
 * Checks the SVGX form from encoding to drawing: a zero marker byte, then a compressed and
 * XOR-scrambled SVG. Encoded bytes are decoded back to text, turned into a picture, rendered to an
 * image, read from a file, and read through QImageReader once the image plugins are registered.
 * Damaged bytes, and drawings whose extents leave the int range, must end in a null or empty
 * result instead of a partial one.
 */
#include "richtext/image/ImageFormatPlugins.h"
#include "richtext/image/SvgxPictures.h"
#include "tests/support/TestRegistry.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPainter>
#include <QPicture>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Orvan::UIUtil;

namespace {

// A 200 x 100 view box whose drawing covers only a small red square in its middle.
const QByteArray kSvg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" viewBox=\"0 0 200 100\">"
                      "<rect x=\"90\" y=\"40\" width=\"20\" height=\"20\" fill=\"#ff0000\"/></svg>");

// The pen is switched off because an outline would add to the bounds; the recorded picture then
// measures exactly width x height. The painter has to end before the picture is returned, since
// that completes the recording.
QPicture rectanglePicture(int width, int height)
{
    QPicture picture;
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::blue);
    painter.drawRect(QRect(0, 0, width, height));
    painter.end();
    return picture;
}

} // namespace

class tst_Svgx : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void undecodableData_data();
    void undecodableData();
    void readSvgxFile();
    void pictureCoversTheViewBox();
    void renderPictureToImage_data();
    void renderPictureToImage();
    void imageReaderReadsSvgx();
    void pictureBeyondIntExtentsIsRefused_data();
    void pictureBeyondIntExtentsIsRefused();
    void farPictureWithinIntExtentsRenders();
    void drawingRefusesPictureBeyondIntExtents();
};

void tst_Svgx::roundTrip_data()
{
    QTest::addColumn<QByteArray>("svg");
    QTest::newRow("picture") << kSvg;
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("non-ASCII text") << QStringLiteral("<svg><text>Grüße €</text></svg>").toUtf8();
}

void tst_Svgx::roundTrip()
{
    QFETCH(QByteArray, svg);
    const QByteArray svgx = encodeSvgx(svg);
    QCOMPARE(svgx.at(0), '\0');
    // An empty needle is found in any byte array, so the empty row is exempted from the check that
    // the SVG text cannot be read in the output.
    QVERIFY(!svgx.mid(1).contains(svg.left(16)) || svg.isEmpty());
    QCOMPARE(decodeSvgx(svgx), svg);
    QCOMPARE(svgTextFromSvgx(svgx), QString::fromUtf8(svg));
}

void tst_Svgx::undecodableData_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = encodeSvgx(kSvg);

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("marker only") << QByteArray(1, '\0');
    QByteArray marker = good;
    marker[0] = 1;
    QTest::newRow("other marker") << marker;
    QByteArray damaged = good;
    // XOR with 0x55 flips four bits, so the byte is sure to differ whatever it held.
    damaged[damaged.size() / 2] = char(damaged.at(damaged.size() / 2) ^ 0x55);
    QTest::newRow("damaged stream") << damaged;
    // Five bytes take away the four-byte checksum that ends a zlib stream and one byte of data
    // before it.
    QTest::newRow("cut short") << good.left(good.size() - 5);
    // Compressed without scrambling: another key, in effect.
    QTest::newRow("not scrambled") << QByteArray(1, '\0') + qCompress(kSvg, 9);
    // A count of nearly 4 GiB is refused before anything is allocated for it.
    // The scrambler only XORs, so the scrambled count can be rewritten without the key.
    QByteArray absurd = good;
    // qCompress writes the uncompressed length as four big-endian bytes in front. A scrambled byte
    // is plain XOR key, so XOR with plain and wanted leaves wanted XOR key, which descrambles to
    // the wanted count. The index 1 + i steps over the marker byte.
    const QByteArray plainCount = qCompress(kSvg, 9).left(4);
    const QByteArray wantedCount = QByteArray::fromHex("fffffff0");
    for (int i = 0; i < 4; ++i)
        absurd[1 + i] = char(absurd.at(1 + i) ^ plainCount.at(i) ^ wantedCount.at(i));
    QTest::newRow("absurd declared size") << absurd;
}

void tst_Svgx::undecodableData()
{
    QFETCH(QByteArray, bytes);
    QLoggingCategory::setFilterRules(QStringLiteral("thinkweave.richtext.warning=false"));
    QVERIFY(decodeSvgx(bytes).isEmpty());
    QVERIFY(pictureFromSvgxData(bytes).isNull());
    QVERIFY(imageFromSvgxData(bytes, 0).isNull());
    QLoggingCategory::setFilterRules(QString());
}

void tst_Svgx::readSvgxFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shape.svgx"));
    // The name is qualified because the test method of the same name hides the library function
    // inside this class. The file does not exist yet: a missing file reads as empty, just like the
    // zero-length one below.
    QCOMPARE(Orvan::UIUtil::readSvgxFile(path), QByteArray());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QCOMPARE(Orvan::UIUtil::readSvgxFile(path), QByteArray());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(encodeSvgx(kSvg));
    file.close();
    QCOMPARE(Orvan::UIUtil::readSvgxFile(path), kSvg);
    QCOMPARE(imageFromSvgxFile(path, 0).size(), QSize(200, 100));
    QCOMPARE(pictureFromSvgxFile(path).boundingRect(), QRect(0, 0, 200, 100));
}

void tst_Svgx::pictureCoversTheViewBox()
{
    const QPicture picture = pictureFromSvgxData(encodeSvgx(kSvg));
    QCOMPARE(picture.boundingRect(), QRect(0, 0, 200, 100));
    const QImage image = imageFromSvgxData(encodeSvgx(kSvg), 0);
    QCOMPARE(image.size(), QSize(200, 100));
    QCOMPARE(image.pixel(100, 50), qRgb(255, 0, 0));
    // Unlike imageFromSvgData, which leaves unpainted pixels transparent, the SVGX route gives
    // them white.
    QCOMPARE(image.pixel(5, 5), qRgb(255, 255, 255));
}

void tst_Svgx::renderPictureToImage_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<unsigned>("size");
    QTest::addColumn<QSize>("imageSize");

    // The longer side takes the requested size and the other is scaled: 64 / 200 in single
    // precision is just under 0.32, so 100 gives a little less than 32 and is cut to 31.
    QTest::newRow("wide") << QSize(200, 100) << 64u << QSize(64, 31);
    QTest::newRow("high") << QSize(100, 200) << 64u << QSize(31, 64);
    // 64 / 100 in single precision is slightly below 0.64, and the product is truncated.
    QTest::newRow("square") << QSize(100, 100) << 64u << QSize(63, 64);
    // 100 / 200 is exactly 0.5 in binary, so the scaled side loses nothing: 100 gives 50.
    QTest::newRow("exact half") << QSize(200, 100) << 100u << QSize(100, 50);
    QTest::newRow("natural size") << QSize(123, 45) << 0u << QSize(123, 45);
}

void tst_Svgx::renderPictureToImage()
{
    QFETCH(QSize, pictureSize);
    QFETCH(unsigned, size);
    QFETCH(QSize, imageSize);
    const QPicture picture = rectanglePicture(pictureSize.width(), pictureSize.height());
    QCOMPARE(picture.boundingRect().size(), pictureSize);
    const QImage image = Orvan::UIUtil::renderPictureToImage(picture, size);
    QCOMPARE(image.size(), imageSize);
    QCOMPARE(image.pixel(imageSize.width() / 2, imageSize.height() / 2), qRgb(0, 0, 255));

    QVERIFY(Orvan::UIUtil::renderPictureToImage(QPicture(), size).isNull());
}

void tst_Svgx::imageReaderReadsSvgx()
{
    registerImageFormatPlugins();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.svgx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(encodeSvgx(kSvg));
    file.close();

    // By suffix, without a format name.
    QImageReader bySuffix(path);
    QCOMPARE(bySuffix.read().size(), QSize(200, 100));

    // By format name from memory; never by content alone.
    QBuffer buffer;
    buffer.setData(encodeSvgx(kSvg));
    QImageReader byName(&buffer, "svgx");
    QCOMPARE(byName.read().size(), QSize(200, 100));
    // The reader above moved the buffer's position. Without the rewind this one would start past
    // the data, and its null result would prove nothing about detection by content.
    buffer.seek(0);
    QImageReader byContent(&buffer);
    QVERIFY(byContent.read().isNull());
}

void tst_Svgx::pictureBeyondIntExtentsIsRefused_data()
{
    QTest::addColumn<QByteArray>("svg");
    // An int ends at 2147483647, while this circle spans 4444444432 to 4444444448.
    QTest::newRow("far right") << QByteArray("<svg><circle cx=\"4444444440\" r=\"8\"/></svg>");
    QTest::newRow("far left") << QByteArray("<svg><circle cx=\"-4444444440\" r=\"8\"/></svg>");
    QTest::newRow("far down") << QByteArray("<svg><circle cy=\"1e30\" r=\"8\"/></svg>");
    QTest::newRow("far on both axes") << QByteArray("<svg><circle cx=\"3e9\" cy=\"3e9\" r=\"8\"/></svg>");
}

// Such a picture's bounds are clamped to the int range, and its width overflowed where it was
// drawn: the picture is left out with a warning, and what reads it carries on.
void tst_Svgx::pictureBeyondIntExtentsIsRefused()
{
    QFETCH(QByteArray, svg);
    const QRegularExpression refusal(QStringLiteral("extents do not fit"));
    // One expected message is used up by one warning, and the test fails if the warning never
    // comes, so it is set again before each call.
    QTest::ignoreMessage(QtWarningMsg, refusal);
    QVERIFY(pictureFromSvgxData(encodeSvgx(svg)).isNull());
    QTest::ignoreMessage(QtWarningMsg, refusal);
    QVERIFY(imageFromSvgxData(encodeSvgx(svg), 32).isNull());
    QTest::ignoreMessage(QtWarningMsg, refusal);
    QVERIFY(imageFromSvgData(svg, 0).isNull());

    registerImageFormatPlugins();
    QBuffer buffer;
    buffer.setData(encodeSvgx(svg));
    QImageReader reader(&buffer, "svgx");
    QTest::ignoreMessage(QtWarningMsg, refusal);
    QVERIFY(reader.read().isNull());
}

void tst_Svgx::farPictureWithinIntExtentsRenders()
{
    // With radius 8 the circle spans 1999999992 to 2000000008 across, inside the int range. There
    // is no view box, so the 16 x 16 bounds set the image size and the far-off drawing is moved to
    // the image's origin. Black is the default fill of SVG.
    const QByteArray svg("<svg><circle cx=\"2000000000\" cy=\"-2000000000\" r=\"8\"/></svg>");
    const QImage natural = imageFromSvgxData(encodeSvgx(svg), 0);
    QCOMPARE(natural.size(), QSize(16, 16));
    QCOMPARE(natural.pixel(8, 8), qRgb(0, 0, 0));
    QCOMPARE(imageFromSvgxData(encodeSvgx(svg), 32).size(), QSize(32, 32));
}

// A picture made elsewhere than from SVG meets the same refusal where it is drawn.
void tst_Svgx::drawingRefusesPictureBeyondIntExtents()
{
    QPicture picture;
    QPainter painter(&picture);
    // This has the same horizontal span as the far-right circle, 4444444432 to 4444444448, but is
    // painted directly, so the SVG reader plays no part in the refusal.
    painter.drawRect(QRectF(4444444432.0, -8.0, 16.0, 16.0));
    painter.end();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("extents do not fit")));
    QVERIFY(Orvan::UIUtil::renderPictureToImage(picture, 32).isNull());
}

TW_TEST_MAIN(tst_Svgx)
#include "tst_svgx.moc"
