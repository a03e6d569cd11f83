/*
 * Checks the shapes that show a picture: ShapeImage, which carries its own image, and
 * ShapeImageDummy, which takes its proportions from the image in the draw data. Images go in
 * through setImage, an attribute list or XML and are compared by way of thumbnail(). Signal spies
 * count Shape::changed, since a change must be announced and a call that changes nothing must stay
 * silent. The fixture images have one colour and no alpha channel, which the transparency test
 * depends on.
 */
#include "richtext/TextForms.h"
#include "shapes/base/ShapeDrawData.h"
#include "shapes/pictures/ShapeImage.h"
#include "tests/support/TestRegistry.h"

#include <QDomDocument>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Orvan::ShapeLib;

class tst_ImageShapes : public QObject
{
    Q_OBJECT

private slots:
    void attributesCarryTheImage();
    void equality();
    void limitImageSize_data();
    void limitImageSize();
    void readsImageElements();
    void backgroundMadeTransparent();
    void placeholderFollowsIdeaImage();
};

namespace {

QImage imageShapeFixture(int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

void tst_ImageShapes::attributesCarryTheImage()
{
    ShapeImage empty;
    QVERIFY(!empty.isInitialised());
    QCOMPARE(empty.titleLocation(), 1);
    QStringList list = empty.attributes();
    // The list holds keys and values in turn, and the image is the last pair. Without an image the
    // key is still written, with an empty value that reads back as no image.
    QCOMPARE(list.at(list.size() - 2), QStringLiteral("imagez64"));
    QVERIFY(list.last().isEmpty());
    ShapeImage read;
    read.setAttributes(list);
    QVERIFY(read.thumbnail().isNull());

    ShapeImage full;
    QSignalSpy changed(&full, &Shape::changed);
    full.setImage(imageShapeFixture(40, 20, Qt::red));
    QCOMPARE(changed.count(), 1);
    QVERIFY(full.isInitialised());
    ShapeImage copy;
    copy.setAttributes(full.attributes());
    QCOMPARE(copy.thumbnail().size(), QSize(40, 20));
    QCOMPARE(QColor(copy.thumbnail().pixel(5, 5)), QColor(Qt::red));
    QVERIFY(copy.isInitialised());
    // 40 / 20 gives 2.0. The shape's own image settles the ratio, so no draw data is needed.
    QCOMPARE(copy.aspectRatio(nullptr), 2.0);
}

void tst_ImageShapes::equality()
{
    ShapeImage a;
    ShapeImage b;
    QVERIFY(a.isEqual(&b));
    a.setImage(imageShapeFixture(4, 4, Qt::blue));
    QVERIFY(!a.isEqual(&b));
    // Asked both ways, because the empty side could be either one.
    QVERIFY(!b.isEqual(&a));
    b.setImage(imageShapeFixture(4, 4, Qt::blue));
    // The two images are built separately, so their content is compared and not whether they share
    // data.
    QVERIFY(a.isEqual(&b));
    const std::unique_ptr<Shape> clone(a.clone());
    QVERIFY(clone->isEqual(&a));
    // A clone gets an id of its own, and isEqual takes no account of it.
    QVERIFY(clone->id() != a.id());
}

// The limit looks at the area first: 2000 x 1000 is 2,000,000 pixels, above 1000 x 1000, so the
// longer side is brought to 1000 and the other follows in proportion. 500 x 4000 has the same area
// and becomes 125 x 1000. 300 x 3000 is only 900,000 pixels and stays, although one side is over
// 1000.
void tst_ImageShapes::limitImageSize_data()
{
    QTest::addColumn<QSize>("original");
    QTest::addColumn<QSize>("limited");
    QTest::addColumn<int>("announcements");
    QTest::newRow("2000 x 1000") << QSize(2000, 1000) << QSize(1000, 500) << 1;
    QTest::newRow("900 x 900 fits") << QSize(900, 900) << QSize(900, 900) << 0;
    QTest::newRow("tall") << QSize(500, 4000) << QSize(125, 1000) << 1;
    // Fewer pixels than the square of the side: left as it is.
    QTest::newRow("narrow") << QSize(300, 3000) << QSize(300, 3000) << 0;
}

void tst_ImageShapes::limitImageSize()
{
    QFETCH(QSize, original);
    QFETCH(QSize, limited);
    QFETCH(int, announcements);
    ShapeImage shape;
    shape.setImage(imageShapeFixture(original.width(), original.height(), Qt::gray));
    // Made after setImage, so that only the signals of limitImageSize are counted.
    QSignalSpy changed(&shape, &Shape::changed);
    shape.limitImageSize(true, 1000, false);
    QCOMPARE(shape.thumbnail().size(), limited);
    QCOMPARE(changed.count(), announcements);
    // With the first argument false, the limit of 10 has no effect.
    shape.limitImageSize(false, 10, false);
    QCOMPARE(shape.thumbnail().size(), limited);
}

void tst_ImageShapes::readsImageElements()
{
    const QString png = Orvan::UIUtil::imageToBase64Compressed(imageShapeFixture(8, 4, Qt::green), "PNG");
    const QString jpeg = Orvan::UIUtil::imageToBase64Compressed(imageShapeFixture(6, 6, Qt::white), "JPEG");
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral("<ShapeImage name=\"photo\"><PNGImageZ64>%1</PNGImageZ64>"
                                          "<JPEGImageZ64><![CDATA[%2]]></JPEGImageZ64></ShapeImage>")
                               .arg(png, jpeg)));
    ShapeImage shape;
    QSignalSpy changed(&shape, &Shape::changed);
    shape.readXML(doc.documentElement());
    QCOMPARE(shape.name(), QStringLiteral("photo"));
    // The last image element wins.
    QCOMPARE(shape.thumbnail().size(), QSize(6, 6));
    // One signal for each image element; reading the name adds none.
    QCOMPARE(changed.count(), 2);

    QDomDocument broken;
    QVERIFY(broken.setContent(QStringLiteral("<ShapeImage><PNGImageZ64>not an image</PNGImageZ64></ShapeImage>")));
    ShapeImage unreadable;
    unreadable.readXML(broken.documentElement());
    QVERIFY(unreadable.thumbnail().isNull());
}

void tst_ImageShapes::backgroundMadeTransparent()
{
    // A white field with a red square from 5 to 14: pixel (1, 1) belongs to the background and
    // (10, 10) to the square.
    QImage image = imageShapeFixture(20, 20, Qt::white);
    for (int y = 5; y < 15; ++y) {
        for (int x = 5; x < 15; ++x)
            image.setPixel(x, y, qRgb(200, 0, 0));
    }
    ShapeImage shape;
    shape.setImage(image);
    // Size limiting is off, and the last argument alone asks for the transparent background.
    shape.limitImageSize(false, 1000, true);
    const QImage result = shape.thumbnail();
    QVERIFY(result.hasAlphaChannel());
    QCOMPARE(qAlpha(result.pixel(1, 1)), 0);
    QCOMPARE(qAlpha(result.pixel(10, 10)), 255);

    // An image that already has alpha is left alone.
    QSignalSpy changed(&shape, &Shape::changed);
    shape.makeBackgroundTransparent();
    QCOMPARE(changed.count(), 0);
}

void tst_ImageShapes::placeholderFollowsIdeaImage()
{
    ShapeImageDummy placeholder;
    QCOMPARE(placeholder.typeName(), QStringLiteral("ShapeImageDummy"));
    QVERIFY(!placeholder.isListed());
    QCOMPARE(placeholder.titleLocation(), 1);
    QVERIFY(!placeholder.svgText().isEmpty());
    QCOMPARE(placeholder.attributes().size(), 10);
    ShapeDrawData d;
    // Without an image in the draw data the ratio is 1.0; with one of 400 x 200 it becomes 400 /
    // 200 = 2.0.
    QCOMPARE(placeholder.aspectRatio(&d), 1.0);
    d.setImage(imageShapeFixture(400, 200, Qt::red));
    QCOMPARE(placeholder.aspectRatio(&d), 2.0);
    const std::unique_ptr<Shape> copy(placeholder.clone());
    QVERIFY(copy->isEqual(&placeholder));
    QCOMPARE(static_cast<ShapeImageDummy *>(copy.get())->svgText(), placeholder.svgText());
}

TW_TEST_MAIN(tst_ImageShapes)
#include "tst_imageshapes.moc"
