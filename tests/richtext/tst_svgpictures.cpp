/*
 * Feeds SVG bytes and SVG files to the picture and image readers and checks size, colour and what
 * unreadable input yields. The same small drawing goes through both routes, from memory and from a
 * temporary file, and must keep its whole view box instead of shrinking to the painted square.
 * Input that cannot be loaded has to come back as a null or empty result.
 */
#include "richtext/image/SvgxPictures.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QLoggingCategory>
#include <QPicture>
#include <QTemporaryDir>
#include <QTest>

using namespace Orvan::UIUtil;

namespace {

// Only a red square in the middle of a 200 x 100 view box is drawn.
const QByteArray kPartialSvg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" viewBox=\"0 0 200 100\">"
                             "<rect x=\"90\" y=\"40\" width=\"20\" height=\"20\" fill=\"#ff0000\"/></svg>");

} // namespace

class tst_SvgPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The renderer complains about the broken inputs below.
        QLoggingCategory::setFilterRules(QStringLiteral("qt.svg.warning=false"));
    }

    void uncoveredViewBoxStaysTransparent()
    {
        const QPicture picture = pictureFromSvgData(kPartialSvg);
        QCOMPARE(picture.boundingRect(), QRect(0, 0, 200, 100));
        const QImage image = imageFromSvgData(kPartialSvg, 0);
        // Size 0 asks for the natural size, here the 200 x 100 of the view box.
        QCOMPARE(image.size(), QSize(200, 100));
        QCOMPARE(image.pixel(100, 50), qRgb(255, 0, 0));
        // Pixels the drawing leaves unpainted keep alpha 0.
        QCOMPARE(qAlpha(image.pixel(5, 5)), 0);
        // A size of 50 applies to the longer side: 200 becomes 50, and 100 shrinks by the same
        // quarter to 25.
        QCOMPARE(imageFromSvgData(kPartialSvg, 50).size(), QSize(50, 25));
    }

    void unloadableDataGivesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not xml") << QByteArray("plain words");
        QTest::newRow("not svg") << QByteArray("<html><body/></html>");
    }
    void unloadableDataGivesNothing()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(pictureFromSvgData(bytes).isNull());
        QVERIFY(imageFromSvgData(bytes, 32).isNull());
    }

    void readsFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("drawing.svg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kPartialSvg);
        // Closing flushes the buffered bytes; without it the readers below, which open the path
        // themselves, could find a shorter file.
        file.close();
        QCOMPARE(svgFileData(path), kPartialSvg);
        QCOMPARE(pictureFromSvgFile(path).boundingRect(), QRect(0, 0, 200, 100));
        QCOMPARE(imageFromSvgFile(path, 0).size(), QSize(200, 100));

        const QString missing = dir.filePath(QStringLiteral("missing.svg"));
        QVERIFY(svgFileData(missing).isEmpty());
        QVERIFY(imageFromSvgFile(missing, 0).isNull());
    }
};

TW_TEST_MAIN(tst_SvgPictures)
#include "tst_svgpictures.moc"
