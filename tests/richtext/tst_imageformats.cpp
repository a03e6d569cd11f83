/*
 * Checks that Qt's image reading finds the WMF and PICT plugins by file suffix or format name and
 * not by content. Two small pictures are built in memory by the fixture builders and read back
 * through QImageReader, while the plugins' own answers, SVGX included, are asked for directly with
 * an empty buffer. The reader tests depend on initTestCase, which Qt Test runs first and which
 * registers the plugins.
 */
#include "richtext/image/ImageFormatPlugins.h"
#include "richtext/image/PictImageIOPlugin.h"
#include "richtext/image/SVGXImageIOPlugin.h"
#include "richtext/image/WMFImageIOPlugin.h"
#include "tests/richtext/ImageFixtures.h"
#include "tests/support/TestRegistry.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using ImageFixtures::PictBuilder;
using ImageFixtures::WmfBuilder;

namespace {

// The brush colour holds red in its lowest byte, so 0x0000ff is the 255, 0, 0 expected in the
// middle. The second record repeats the extent given to placeable, 2834 by 1416, with the height
// first, so the fill covers the picture.
QByteArray redSquareWmf()
{
    WmfBuilder wmf;
    wmf.placeable(0, 0, 2834, 1416).header().solidBrush(0x0000ff).record(0x012D, {0});
    wmf.record(0x041B, {1416, 2834, 0, 0}).end();
    return wmf.bytes;
}

// Coordinates run top, left, bottom, right: the frame 0, 0, 40, 80 reads back as 80 wide and 40
// high. The rectangle leaves a margin of 5, so the middle pixel (40, 20) lies well inside it.
QByteArray redSquarePict()
{
    PictBuilder pict(2, 0, 0, 40, 80);
    pict.colour(255, 0, 0).op(0x34).rect(5, 5, 35, 75);
    return pict.end().bytes;
}

} // namespace

class tst_ImageFormats : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void capabilitiesByExactKey_data();
    void capabilitiesByExactKey();
    void readerChoosesBySuffix_data();
    void readerChoosesBySuffix();
    void readerChoosesByFormatName();
    void contentAloneIsNotRecognised();
};

void tst_ImageFormats::initTestCase()
{
    Orvan::UIUtil::registerImageFormatPlugins();
    Orvan::UIUtil::registerImageFormatPlugins(); // a second call changes nothing
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const char *format : {"wmf", "pict", "pct", "svgx"})
        QVERIFY2(formats.count(format) == 1, format);
}

void tst_ImageFormats::capabilitiesByExactKey_data()
{
    QTest::addColumn<QByteArray>("plugin");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("canRead");

    QTest::newRow("wmf") << QByteArray("wmf") << QByteArray("wmf") << true;
    // Keys are compared with case, so WMF in capitals is refused.
    QTest::newRow("WMF") << QByteArray("wmf") << QByteArray("WMF") << false;
    QTest::newRow("wmf empty") << QByteArray("wmf") << QByteArray() << false;
    QTest::newRow("wmf png") << QByteArray("wmf") << QByteArray("png") << false;
    QTest::newRow("pict") << QByteArray("pict") << QByteArray("pict") << true;
    QTest::newRow("pct") << QByteArray("pict") << QByteArray("pct") << true;
    QTest::newRow("pict wmf") << QByteArray("pict") << QByteArray("wmf") << false;
    QTest::newRow("svgx") << QByteArray("svgx") << QByteArray("svgx") << true;
    QTest::newRow("svgx svg") << QByteArray("svgx") << QByteArray("svg") << false;
}

void tst_ImageFormats::capabilitiesByExactKey()
{
    QFETCH(QByteArray, plugin);
    QFETCH(QByteArray, format);
    QFETCH(bool, canRead);
    Orvan::UIUtil::WMFImageIOPlugin wmf;
    Orvan::UIUtil::PictImageIOPlugin pict;
    Orvan::UIUtil::SVGXImageIOPlugin svgx;
    QImageIOPlugin *chosen = plugin == "wmf" ? static_cast<QImageIOPlugin *>(&wmf)
                             : plugin == "pict" ? static_cast<QImageIOPlugin *>(&pict)
                                                : static_cast<QImageIOPlugin *>(&svgx);
    // The buffer stays empty and unopened, so the answers can rest on the format key alone. It
    // outlives the handler, which holds a pointer to it and is destroyed first.
    QBuffer buffer;
    QCOMPARE(bool(chosen->capabilities(&buffer, format) & QImageIOPlugin::CanRead), canRead);
    QCOMPARE(chosen->capabilities(&buffer, format) & QImageIOPlugin::CanWrite, QImageIOPlugin::Capabilities());
    // create is called for refused formats too and must still return a handler with its device
    // set, whose canRead is false.
    std::unique_ptr<QImageIOHandler> handler(chosen->create(&buffer, format));
    QCOMPARE(handler->device(), &buffer);
    QCOMPARE(handler->canRead(), canRead);
}

void tst_ImageFormats::readerChoosesBySuffix_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");

    QTest::newRow("wmf") << QStringLiteral("clip.wmf") << redSquareWmf() << QSize(100, 49);
    QTest::newRow("pict") << QStringLiteral("symbol.pict") << redSquarePict() << QSize(80, 40);
    QTest::newRow("pct") << QStringLiteral("symbol.pct") << redSquarePict() << QSize(80, 40);
}

void tst_ImageFormats::readerChoosesBySuffix()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    QImageReader reader(path);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
    // For the 100 by 49 picture this is pixel (50, 24).
    QCOMPARE(image.pixel(size.width() / 2, size.height() / 2), qRgb(255, 0, 0));
    QVERIFY(!QImage(path).isNull());
}

void tst_ImageFormats::readerChoosesByFormatName()
{
    QBuffer wmf;
    wmf.setData(redSquareWmf());
    // A buffer has no file name, so the format argument is the sole hint to the reader.
    QCOMPARE(QImageReader(&wmf, "wmf").read().size(), QSize(100, 49));
    QBuffer pict;
    pict.setData(redSquarePict());
    QCOMPARE(QImageReader(&pict, "pict").read().size(), QSize(80, 40));
}

void tst_ImageFormats::contentAloneIsNotRecognised()
{
    QTemporaryDir dir;
    // The bytes are the same ones that clip.wmf holds above; under a suffix no plugin claims, the
    // read must give a null image.
    const QString path = dir.filePath(QStringLiteral("clip.dat"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(redSquareWmf());
    file.close();
    QVERIFY(QImageReader(path).read().isNull());
}

TW_TEST_MAIN(tst_ImageFormats)
#include "tst_imageformats.moc"
