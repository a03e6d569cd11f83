/*
 * Checks a shape drawn from SVG text. Setting the SVG decides whether the picture can take an
 * idea's colour and, if so, puts the placeholder #ff00ff in place of its own. Laying out a title
 * then writes a recoloured copy into the ShapeDrawData of that idea, so one picture can serve many
 * ideas. Other tests cover the polygons traced from the rendered pixels, the attribute and XML
 * forms, and svgForRenderer, which removes references to outside resources.
 */
#include "richtext/image/SvgxPictures.h"
#include "shapes/base/ShapeDrawData.h"
#include "shapes/pictures/SafeSvg.h"
#include "shapes/pictures/ShapePicture.h"
#include "tests/support/TestRegistry.h"

#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

#include <memory>

using namespace Orvan::ShapeLib;

namespace {

QString pictureSvg(const QString &body, const QString &viewBox = QStringLiteral("0 0 100 100"))
{
    // Both values go into one arg() call, which replaces them in a single pass, so a percent sign
    // with a digit in the body would not be taken for a place marker.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"%1\">%2</svg>").arg(viewBox, body);
}

// Three radial stops plus a linear gradient that nothing refers to. The test using this text
// removes the linear one first, leaving the radial gradient as the only source of colour.
const char *const pictureRadialBody =
    "<defs><radialGradient id=\"g\"><stop offset=\"0\" style=\"stop-color:#112233\"/>"
    "<stop offset=\"0.5\" style=\"stop-color:#445566\"/><stop offset=\"1\" style=\"stop-color:#778899\"/>"
    "</radialGradient><linearGradient id=\"unused\"/></defs>";

} // namespace

class tst_PictureShape : public QObject
{
    Q_OBJECT

private slots:
    void recolourableRoles_data();
    void recolourableRoles();
    void strokesBecomeTransparent();
    void ideaGetsItsOwnColour();
    void gradientStopsFollowFillStyle();
    void aspectRatioAndPaintedArea();
    void polygonsFromPixels();
    void attributesAndCopies();
    void readsSvgElements();
    void externalReferencesDropped();
};

// Each row gives a body, whether it may be recoloured, and a piece of text that must be in the
// result. For rows marked false that piece is the original colour, which shows that the text was
// left alone.
void tst_PictureShape::recolourableRoles_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("recolourable");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one fill in a style") << "<rect width=\"100\" height=\"100\" style=\"fill:#0000ff\"/>" << true
                                         << "fill:#ff00ff";
    // The match is made even inside an XML comment, so the search runs over the text and not over
    // parsed elements. The equals sign comes out as a colon.
    QTest::newRow("fill with =") << "<!-- fill=#00ff00 -->" << true << "fill:#ff00ff";
    QTest::newRow("fill with a space") << "<rect style=\"fill :#00ff00\"/>" << true << "fill:#ff00ff";
    // The quote between the sign and the colour keeps this from matching, so a picture coloured by
    // plain attributes keeps its colours.
    QTest::newRow("quoted attribute is not a role") << "<rect fill=\"#0000ff\"/>" << false << "fill=\"#0000ff\"";
    // With two fills there is no single colour to replace, even though each would match alone.
    QTest::newRow("two fills") << "<rect style=\"fill:#0000ff\"/><rect style=\"fill:#00ff00\"/>" << false
                               << "fill:#0000ff";
    // A fill counts only when no gradient stands beside it; here even an empty linear gradient is
    // enough to rule it out.
    QTest::newRow("fill and a gradient")
        << "<linearGradient id=\"a\"/><rect style=\"fill:#0000ff\"/>" << false << "fill:#0000ff";
    QTest::newRow("one solid colour") << "<solidColor style=\"solid-color:#123456\"/>" << true
                                      << "solid-color:#ff00ff";
    QTest::newRow("two solid colours")
        << "<solidColor style=\"solid-color:#123456\"/><solidColor style=\"solid-color:#654321\"/>" << false
        << "solid-color:#123456";
    QTest::newRow("no colour at all") << "<rect/>" << false << "<rect/>";
}

void tst_PictureShape::recolourableRoles()
{
    QFETCH(QString, body);
    QFETCH(bool, recolourable);
    QFETCH(QString, expected);
    ShapePicture picture;
    picture.setSvg(pictureSvg(body), true);
    QCOMPARE(picture.isRecolourable(), recolourable);
    QVERIFY2(picture.svgText().contains(expected), qPrintable(picture.svgText()));
    if (!recolourable) {
        // A picture that cannot be recoloured gets the whole unit square as text area, closed by
        // repeating the first point. The comparison also fixes the order of the corners.
        QCOMPARE(picture.textAreaPolygon(),
                 QPolygonF(QVector<QPointF>{{0.5, 0.5}, {-0.5, 0.5}, {-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}}));
    }
}

void tst_PictureShape::strokesBecomeTransparent()
{
    ShapePicture picture;
    picture.setSvg(pictureSvg(QStringLiteral("<rect style=\"fill:#0000ff;stroke:#000000\"/>")), true);
    // The stroke gets eight digits, alpha first, and alpha 00 makes it invisible. The original
    // #000000 is two digits shorter and could not satisfy this check.
    QVERIFY(picture.svgText().contains(QStringLiteral("stroke:#00000000")));

    // Asked not to recolour, the text stays as given.
    ShapePicture plain;
    const QString text = pictureSvg(QStringLiteral("<rect style=\"fill:#0000ff;stroke:#000000\"/>"));
    // With false the single fill is not even considered: the text is kept and the picture does not
    // count as recolourable.
    plain.setSvg(text, false);
    QCOMPARE(plain.svgText(), text);
    QVERIFY(!plain.isRecolourable());
}

void tst_PictureShape::ideaGetsItsOwnColour()
{
    ShapePicture picture;
    picture.setSvg(pictureSvg(QStringLiteral("<rect width=\"100\" height=\"100\" style=\"fill:#0000ff\"/>")), true);
    ShapeDrawData d;
    d.setFillColor(QColor(255, 0, 0));
    // Layout is the step that compares the idea's colour and style with those last used and makes
    // the SVG when they differ; the colour used is stored beside it.
    picture.applyTitleLayout(1.0, &d);
    QVERIFY(d.data(ShapePicture::DataRecolouredSvg).toByteArray().contains("fill:#ff0000"));
    QCOMPARE(d.data(ShapePicture::DataFillColor).value<QColor>(), QColor(255, 0, 0));

    // Unchanged colour and style: the idea's SVG is not made again.
    d.setData(ShapePicture::DataRecolouredSvg, QByteArray("kept"));
    picture.applyTitleLayout(1.0, &d);
    QCOMPARE(d.data(ShapePicture::DataRecolouredSvg).toByteArray(), QByteArray("kept"));
    // A new colour makes the stored SVG stale, so the marker text must give way to a real one.
    // QColor(0, 128, 0) is written as #008000.
    d.setFillColor(QColor(0, 128, 0));
    picture.applyTitleLayout(1.0, &d);
    QVERIFY(d.data(ShapePicture::DataRecolouredSvg).toByteArray().contains("fill:#008000"));

    // The shared picture keeps its placeholder.
    QVERIFY(picture.svgText().contains(QStringLiteral("fill:#ff00ff")));
}

void tst_PictureShape::gradientStopsFollowFillStyle()
{
    ShapePicture picture;
    picture.setSvg(pictureSvg(QString::fromLatin1(pictureRadialBody).remove(QStringLiteral("<linearGradient id=\"unused\"/>"))),
                   true);
    QVERIFY(picture.isRecolourable());
    QCOMPARE(picture.svgText().count(QStringLiteral("stop-color:#ff00ff")), 3);

    const QColor fill(200, 40, 40);
    ShapeDrawData d;
    d.setFillColor(fill);
    // With this style the first stop becomes lighter and the other two darker than the fill.
    d.setFillStyle(15);
    picture.applyTitleLayout(1.0, &d);
    const QString svg = QString::fromUtf8(d.data(ShapePicture::DataRecolouredSvg).toByteArray());
    const QString light = QStringLiteral("stop-color:") + fill.lighter(120).name();
    // A factor below 100 darkens. The fill has an HSV value of 200, so lighter(120) raises it to
    // 240 and lighter(80) lowers it to 160.
    const QString dark = QStringLiteral("stop-color:") + fill.lighter(80).name();
    QVERIFY2(svg.indexOf(light) >= 0 && svg.indexOf(light) < svg.indexOf(dark), qPrintable(svg));
    QCOMPARE(svg.count(dark), 2);
    QVERIFY(!svg.contains(QStringLiteral("linearGradient")));

    // Only the style changes here, not the colour, and the SVG still has to be made again, now
    // with the plain fill in all three stops.
    d.setFillStyle(0);
    picture.applyTitleLayout(1.0, &d);
    const QString solid = QString::fromUtf8(d.data(ShapePicture::DataRecolouredSvg).toByteArray());
    QCOMPARE(solid.count(QStringLiteral("stop-color:") + fill.name()), 3);
}

void tst_PictureShape::aspectRatioAndPaintedArea()
{
    ShapePicture picture;
    // The red is a quoted attribute and so is not replaced by the placeholder, which is why red
    // can be looked for in the image.
    picture.setSvg(pictureSvg(QStringLiteral("<rect width=\"200\" height=\"100\" fill=\"#ff0000\"/>"),
                              QStringLiteral("0 0 200 100")),
                   true);
    // The ratio comes from the picture itself, so no draw data is needed and null may be passed.
    QCOMPARE(picture.aspectRatio(nullptr), 2.0);
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ShapeDrawData d;
    d.setShapeOffset(QPointF(128, 128));
    picture.paintShape(&painter, QSizeF(256, 256), &d, 1.0, false, false, false, false, 1.0);
    painter.end();
    // At ratio 2 the picture is 256 wide and 128 high, centred on row 128, and so fills rows 64 to
    // 191. Rows 68 and 188 are inside, rows 58 and 198 outside.
    QCOMPARE(QColor(image.pixel(128, 128 - 60)), QColor(Qt::red));
    QCOMPARE(QColor(image.pixel(2, 128 + 60)), QColor(Qt::red));
    QCOMPARE(qAlpha(image.pixel(128, 128 - 70)), 0);
    QCOMPARE(qAlpha(image.pixel(128, 128 + 70)), 0);

    ShapePicture broken;
    // SVG that cannot be parsed falls back to a square.
    broken.setSvg(QStringLiteral("<svg"), true);
    QCOMPARE(broken.aspectRatio(nullptr), 1.0);

    // A picture of no width has ratio 0: measured as a square, never a division by zero.
    ShapePicture flat;
    flat.setSvg(pictureSvg(QStringLiteral("<rect/>"), QStringLiteral("0 0 0 50")), true);
    QCOMPARE(flat.aspectRatio(nullptr), 0.0);
    QCOMPARE(flat.defaultSize(), QSize(100, 100));
    // A title makes the layout work out a size from the text and the ratio, which is where a ratio
    // of 0 would lead to an infinite height.
    ShapeDrawData titled(QMatrix(100, 0, 0, 100, 0, 0), QStringLiteral("Title"), QFont(), 1);
    flat.applyTitleLayout(1.0, &titled);
    QCOMPARE(titled.shapeSize(), QSizeF(100, 100));
    QVERIFY(std::isfinite(titled.size().height()));
}

void tst_PictureShape::polygonsFromPixels()
{
    ShapePicture picture;
    picture.setSvg(pictureSvg(QStringLiteral("<circle cx=\"50\" cy=\"50\" r=\"40\" style=\"fill:#0000ff\"/>")), true);
    // The count pins down the tracing itself: a change in how the pixels are sampled shows here
    // even if the radii still fit.
    QCOMPARE(picture.textAreaPolygon().size(), 104);
    for (const QPointF &p : picture.textAreaPolygon()) {
        // The circle has radius 40 in a view box of 100, so in unit coordinates around the centre
        // its radius is 0.4.
        const double radius = std::hypot(p.x(), p.y());
        QVERIFY2(radius > 0.35 && radius < 0.43, qPrintable(QString::number(radius)));
    }
    // The hit polygon lies just inside the drawn circle.
    QVERIFY(!picture.hitPolygon().isEmpty());
    for (const QPointF &p : picture.hitPolygon()) {
        const double radius = std::hypot(p.x(), p.y());
        QVERIFY2(radius > 0.33 && radius < 0.41, qPrintable(QString::number(radius)));
    }
    ShapeDrawData d;
    d.setShapeSize(QSizeF(100, 100));
    const QRectF outline = picture.outlinePolygon(QPointF(0, 0), 1.0, &d).boundingRect();
    // The limits are the hit polygon's radii, 0.33 and 0.41, doubled and scaled to a shape size of
    // 100.
    QVERIFY(outline.width() > 66 && outline.width() < 82);
    QVERIFY(!picture.outlinePath(QRectF(0, 0, 100, 100)).isEmpty());
}

void tst_PictureShape::attributesAndCopies()
{
    ShapePicture picture;
    picture.setName(QStringLiteral("Leaf"));
    picture.setSvg(pictureSvg(QStringLiteral("<rect style=\"fill:#00aa00\"/>")), true);
    const QStringList list = picture.attributes();
    // The SVG is the last pair of the list, its key standing just before the text.
    QCOMPARE(list.at(list.size() - 2), QStringLiteral("svg"));

    ShapePicture read;
    read.setAttributes(list);
    QVERIFY(read.isEqual(&picture));
    QVERIFY(read.isRecolourable());

    // "svg" standing as a value is no key.
    ShapePicture odd;
    // Keys are looked for at even positions only. A plain search for "svg" would find the value of
    // "disp" and take "x" for the picture.
    odd.setAttributes({QStringLiteral("disp"), QStringLiteral("svg"), QStringLiteral("x")});
    QVERIFY(odd.svgText().isEmpty());

    std::unique_ptr<Shape> copy(picture.clone());
    QVERIFY(copy->isEqual(&picture));
    // The copy has an id of its own, yet isEqual holds, so equality does not depend on the id.
    QVERIFY(copy->id() != picture.id());
    // The name was set as "Leaf" and is kept in lower case.
    QCOMPARE(copy->name(), QStringLiteral("leaf"));
}

void tst_PictureShape::readsSvgElements()
{
    const QString svg = pictureSvg(QStringLiteral("<rect style=\"fill:#00aa00\"/>"));
    QDomDocument doc;
    // CDATA keeps the SVG as text; otherwise its tags would become child elements of the document.
    // The unknown element beside it is passed over.
    QVERIFY(doc.setContent(QStringLiteral("<ShapePicture name=\"leaf\"><SVGXMLData><![CDATA[%1]]></SVGXMLData>"
                                          "<other/></ShapePicture>")
                               .arg(svg)));
    ShapePicture picture;
    picture.readXML(doc.documentElement());
    QCOMPARE(picture.name(), QStringLiteral("leaf"));
    QVERIFY(picture.isRecolourable());
    QVERIFY(picture.svgText().contains(QStringLiteral("fill:#ff00ff")));

    QDomDocument escaped;
    // The text is escaped twice. The XML parser undoes one layer and leaves &lt;svg/&gt;, so the
    // shape has to undo the second.
    QVERIFY(escaped.setContent(QStringLiteral("<ShapePicture><svgxml>&amp;lt;svg/&amp;gt;</svgxml></ShapePicture>")));
    ShapePicture fromEscaped;
    fromEscaped.readXML(escaped.documentElement());
    QCOMPARE(fromEscaped.svgText(), QStringLiteral("<svg/>"));

    // The compressed form, in Base64; one that does not decode leaves the picture as it was.
    const QByteArray packed = Orvan::UIUtil::encodeSvgx(svg.toUtf8()).toBase64();
    QDomDocument compressed;
    QVERIFY(compressed.setContent(QStringLiteral("<ShapePicture name=\"fern\"><svgx64>%1</svgx64></ShapePicture>")
                                      .arg(QString::fromLatin1(packed))));
    ShapePicture fromSvgx;
    fromSvgx.readXML(compressed.documentElement());
    QVERIFY(fromSvgx.isRecolourable());
    // Both forms carry the same SVG and must end in the same text, with the placeholder already in
    // place.
    QCOMPARE(fromSvgx.svgText(), picture.svgText());
    QDomDocument damaged;
    QVERIFY(damaged.setContent(QStringLiteral("<ShapePicture name=\"bad\"><svgx64>AAEC</svgx64></ShapePicture>")));
    // Has to be announced before the call that warns. The message must match exactly, and the test
    // fails if it never arrives.
    QTest::ignoreMessage(QtWarningMsg, "bad: the svgx64 picture could not be decoded");
    fromSvgx.readXML(damaged.documentElement());
    QCOMPARE(fromSvgx.svgText(), picture.svgText());
}

void tst_PictureShape::externalReferencesDropped()
{
    // Mixes references that must go with content that must stay: an external entity, a stylesheet,
    // a linked image in each spelling of href, then an image embedded as data, and a plain
    // rectangle.
    const QByteArray svg =
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE svg [ <!ENTITY secret SYSTEM \"file:///etc/passwd\"> ]>\n"
        "<?xml-stylesheet href=\"http://example.invalid/a.css\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
        "<image xlink:href=\"file:///etc/hosts\" width=\"10\" height=\"10\"/>"
        "<image href=\"http://example.invalid/x.png\"/>"
        "<image xlink:href=\" data:image/png;base64,AAAA\"/>"
        "<text>&secret;</text><rect width=\"5\" height=\"5\"/></svg>";
    const QByteArray safe = svgForRenderer(svg);
    QVERIFY(!safe.contains("DOCTYPE"));
    QVERIFY(!safe.contains("ENTITY"));
    QVERIFY(!safe.contains("passwd"));
    QVERIFY(!safe.contains("/etc/hosts"));
    // Covers two cases at once, the stylesheet instruction and the image whose href has no prefix.
    QVERIFY(!safe.contains("example.invalid"));
    // Embedded data stays, even with the blank that stands before "data:" in the attribute.
    QVERIFY(safe.contains("data:image/png"));
    QVERIFY(safe.contains("<rect"));
    // Input that is not well-formed XML gives an empty result instead of a partly filtered one.
    QVERIFY(svgForRenderer("<svg><unclosed></svg>").isEmpty());
}

TW_TEST_MAIN(tst_PictureShape)
#include "tst_pictureshape.moc"
