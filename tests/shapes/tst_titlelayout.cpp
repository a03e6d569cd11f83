/*
 * Checks how a title is laid out inside or beside a shape, and how the shape's scale follows from
 * it. Some tests wrap a scale, a title and a location in a ShapeDrawData, let the shape work on it
 * and read the matrix, sizes and offset back. Others pass a rectangle straight to
 * layoutTextInOutline and look at the bounds or text lines it hands out. Both kinds use the one
 * font from layoutTestFont, so a line height measured in a test can be held against the layout's
 * result.
 */
#include "shapes/base/ShapeDrawData.h"
#include "shapes/outlines/ShapeBox.h"
#include "shapes/factory/ShapesFactory.h"
#include "shapes/outlines/ShapeEllipse.h"
#include "tests/support/TestRegistry.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QTest>

#include <cmath>
#include <memory>

using namespace Orvan::ShapeLib;

namespace {

QFont layoutTestFont()
{
    // Family and size are fixed so that the layout does not follow the default font of the desktop
    // the tests run on.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    return font;
}

ShapeDrawData layoutData(double scale, const QString &title, int location = 0)
{
    // The scale becomes m11 and m22 of the matrix with no translation. A scale of 100 therefore
    // stands for a circle of 100 by 100, as titleBesideShape expects.
    return ShapeDrawData(QMatrix(scale, 0, 0, scale, 0, 0), title, layoutTestFont(), location);
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is no test itself: it fills the
// rows for the slot of the same name.
class tst_TitleLayout : public QObject
{
    Q_OBJECT

private slots:
    void emptyTitleLeavesMatrix();
    void fittingTitleShrinksToDefaultSize();
    void longTitleGrowsUntilItFits();
    void titleBesideShape_data();
    void titleBesideShape();
    void shapeSizeFollowsMatrixAndRatio();
    void plainRectangleWithoutOutline();
    void widestWordDecidesWidth();
    void tooWideWordIsElided();
    void layoutDrawsInsideOutline();
    void titleIsCutAtItsEnd_data();
    void titleIsCutAtItsEnd();
};

void tst_TitleLayout::emptyTitleLeavesMatrix()
{
    ShapeCircle circle;
    ShapeDrawData d = layoutData(100, QString());
    QVERIFY(circle.fitTitle(&d));
    QCOMPARE(d.matrix(), QMatrix(100, 0, 0, 100, 0, 0));
    // Without data there is nothing to fit, and the answer must be false, unlike the true for an
    // empty title.
    QVERIFY(!circle.fitTitle(nullptr));
}

void tst_TitleLayout::fittingTitleShrinksToDefaultSize()
{
    ShapeCircle circle;
    ShapeDrawData d = layoutData(300, QStringLiteral("Go"));
    // The title has to fit at the starting scale, or the call below would be tested for growing
    // instead of shrinking.
    QVERIFY(circle.titleFits(1.0, &d));
    QVERIFY(circle.fitTitle(&d));
    // 300 / 1.1^11 = 105.2 is the last step at or above the default size of 100.
    QVERIFY2(qAbs(d.matrix().m11() - 300 / std::pow(1.1, 11)) < 1e-6, qPrintable(QString::number(d.matrix().m11())));
    // The first argument is a factor on the present scale. At 105.2 the circle is not below 100,
    // but one more step gives 105.2 / 1.1 = 95.6, which is, so shrinking must end here.
    QVERIFY(!circle.isBelowDefaultSize(1.0, &d));
    QVERIFY(circle.isBelowDefaultSize(1 / 1.1, &d));

    // Starting exactly on the default size leaves no step to take, as 100 / 1.1 = 90.9 would be
    // too small.
    ShapeDrawData atDefault = layoutData(100, QStringLiteral("Go"));
    QVERIFY(circle.fitTitle(&atDefault));
    QCOMPARE(atDefault.matrix().m11(), 100.0);
}

void tst_TitleLayout::longTitleGrowsUntilItFits()
{
    ShapeCircle circle;
    const QString title = QStringLiteral("A considerably longer title that needs a bigger circle to fit in");
    ShapeDrawData d = layoutData(100, title);
    QVERIFY(!circle.titleFits(1.0, &d));
    QVERIFY(circle.fitTitle(&d));
    QVERIFY(d.matrix().m11() > 100);
    QVERIFY(circle.titleFits(1.0, &d));
    // One step of 1.1 back, the title no longer fits: the circle grew no further than it had to.
    QVERIFY(!circle.titleFits(1 / 1.1, &d));
}

void tst_TitleLayout::titleBesideShape_data()
{
    QTest::addColumn<int>("location");
    // Sign of the shape's vertical offset. Y grows downwards, so -1 means up, and 0 marks the row
    // in which the item stays as large as the shape.
    QTest::addColumn<int>("offsetSign");
    QTest::newRow("underneath: shape moves up") << 1 << -1;
    QTest::newRow("above: shape moves down") << 2 << 1;
    QTest::newRow("left: item is the shape") << 3 << 0;
}

void tst_TitleLayout::titleBesideShape()
{
    QFETCH(int, location);
    QFETCH(int, offsetSign);
    ShapeCircle circle;
    ShapeDrawData d = layoutData(100, QStringLiteral("Title"), location);
    circle.applyTitleLayout(1.0, &d);
    // Room for the title is added to the item; the shape itself keeps its 100 by 100.
    QCOMPARE(d.shapeSize(), QSizeF(100, 100));
    const double lineHeight = QFontMetricsF(layoutTestFont()).height();
    if (offsetSign == 0) {
        QCOMPARE(d.size(), QSizeF(100, 100));
        QCOMPARE(d.shapeOffset(), QPointF(0, 0));
        return;
    }
    QCOMPARE(d.size().width(), 100.0);
    // The limits accept a line height that was rounded down as well as one kept exact. With a line
    // of 15.6, item heights from 114 to 116.6 pass.
    QVERIFY(d.size().height() >= 100 + int(lineHeight) - 1);
    QVERIFY(d.size().height() <= 100 + lineHeight + 1);
    QCOMPARE(d.shapeOffset().x(), 0.0);
    // The item is one line higher than the shape, so the middles of the two lie half a line apart.
    // With a line of 16 the offset is -8 for a title underneath and 8 for one above.
    QVERIFY(qAbs(d.shapeOffset().y() - offsetSign * lineHeight / 2) < 1);
}

void tst_TitleLayout::shapeSizeFollowsMatrixAndRatio()
{
    ShapeEllipse ellipse;
    ShapeDrawData d = layoutData(100, QStringLiteral("x"));
    QSizeF item;
    QPointF offset;
    QSizeF shape;
    ellipse.layoutTitle(1.5, &d, item, offset, shape);
    // The width is 100 * 1.5 = 150, and the ellipse is half as high as it is wide, which gives 75.
    QCOMPARE(shape, QSizeF(150, 75));
    // Location 0 keeps the title within the shape, so the item needs no extra room.
    QCOMPARE(item, shape);
}

void tst_TitleLayout::plainRectangleWithoutOutline()
{
    // The box has no outline path: its title is plain text in the rectangle and always fits.
    ShapeBox box;
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    QRectF bounds;
    QVERIFY(box.layoutTextInOutline(QStringLiteral("Hello"), QRectF(0, 0, 100, 100), Qt::AlignCenter,
                                    layoutTestFont(), &painter, &bounds));
    painter.end();
    QVERIFY(!bounds.isEmpty());
    QVERIFY(QRectF(0, 0, 100, 100).contains(bounds));
}

void tst_TitleLayout::widestWordDecidesWidth()
{
    const QFontMetricsF metrics(layoutTestFont());
    // Taken from boundingRect, not from the advance width, because the two can differ by a
    // fraction and the comparison below allows none.
    const double wide = metrics.boundingRect(QStringLiteral("widest")).width();
    QCOMPARE(Shape::widestWordWidth(metrics, QStringLiteral("  a  widest\tb ")), wide);
    QCOMPARE(Shape::widestWordWidth(metrics, QStringLiteral("   ")), 0.0);
}

void tst_TitleLayout::tooWideWordIsElided()
{
    ShapeCircle circle;
    QRectF bounds;
    const QString word = QStringLiteral("Supercalifragilisticexpialidocious");
    // False says that the whole word did not fit, yet the bounds are still filled in and must keep
    // to the rectangle. The null painter asks for the layout alone.
    QVERIFY(!circle.layoutTextInOutline(word, QRectF(0, 0, 80, 80), Qt::AlignCenter, layoutTestFont(), nullptr,
                                        &bounds));
    QVERIFY(bounds.width() <= 80);
    QVERIFY(circle.layoutTextInOutline(QStringLiteral("Fits"), QRectF(0, 0, 80, 80), Qt::AlignCenter,
                                       layoutTestFont()));
    // A rectangle too low for a line has no room at all.
    QVERIFY(!circle.layoutTextInOutline(QStringLiteral("Fits"), QRectF(0, 0, 80, 10), Qt::AlignCenter,
                                        layoutTestFont()));
}

void tst_TitleLayout::layoutDrawsInsideOutline()
{
    ShapeCircle circle;
    const QString title = QStringLiteral("several short words that wrap over lines");
    QRectF bounds;
    QVERIFY(circle.layoutTextInOutline(title, QRectF(0, 0, 160, 160), Qt::AlignCenter, layoutTestFont(), nullptr,
                                       &bounds));
    const double lineHeight = QFontMetricsF(layoutTestFont()).height();
    // More than one and a half line heights can only come from at least two lines, so the title
    // did wrap.
    QVERIFY(bounds.height() > 1.5 * lineHeight);
    QVERIFY(QRectF(0, 0, 160, 160).contains(bounds));
    // Centred on the circle's middle, give or take a line.
    QVERIFY(qAbs(bounds.center().y() - 80) < lineHeight);
}

void tst_TitleLayout::titleIsCutAtItsEnd_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("side");
    const QStringList titles{
        QStringLiteral("Firefox - Protect your life online with privacy-first products \u2014 Mozilla (CA)"),
        QStringLiteral("GitHub - djc/askama: Type-safe, compiled Jinja-like templates for Rust"),
        QStringLiteral("DuckDuckGo \u2014 Privacy, simplified."), QStringLiteral("Netscape Netcenter")};
    // Three shapes, four titles and six sides make 72 rows, each with a name of its own such as
    // "circle 2 at 56".
    for (const QString &shape : {QStringLiteral("hyperlink"), QStringLiteral("circle"), QStringLiteral("roundedrectangle")}) {
        for (int t = 0; t < titles.size(); ++t) {
            for (double side : {40.0, 56.0, 64.0, 80.0, 100.0, 140.0})
                QTest::addRow("%s %d at %g", qPrintable(shape), t, side) << shape << titles.at(t) << side;
        }
    }
}

// However little room a shape leaves, its title begins with its first word and what does
// not fit is cut at its end with an ellipsis; a shape with room for a line shows one.
void tst_TitleLayout::titleIsCutAtItsEnd()
{
    QFETCH(QString, shape);
    QFETCH(QString, title);
    QFETCH(double, side);
    ShapesFactory::createInstance(QString());
    Shape *outline = shapeByName(shape);
    QVERIFY(outline);
    // Centred on the origin, unlike the rectangles in the tests above, so that line positions are
    // also checked at negative coordinates.
    const QRectF rect(-side / 2, -side / 2, side, side);
    const QFont font = layoutTestFont();
    std::unique_ptr<QTextLayout> laidOut;
    QRectF bounds;
    // The result is not checked, since both a title that fits and one that was cut are right here.
    // The lines themselves decide.
    outline->layoutTextInOutline(title, rect, Qt::AlignCenter, font, nullptr, &bounds, &laidOut);
    const double lineHeight = QFontMetricsF(font).height();
    if (!laidOut) {
        // Only a shape without room for a single line may show no title.
        QVERIFY2(outline->outlinePath(rect).boundingRect().height() < lineHeight + 6, "no title shown");
        return;
    }
    QVERIFY(laidOut->lineCount() > 0);
    // Starting at character 0 means that no words were dropped from the front.
    QCOMPARE(laidOut->lineAt(0).textStart(), 0);
    QString shown;
    for (int i = 0; i < laidOut->lineCount(); ++i) {
        const QTextLine line = laidOut->lineAt(i);
        // One pixel of slack at either edge leaves room for rounding.
        QVERIFY2(line.y() >= rect.top() - 1 && line.y() + line.height() <= rect.bottom() + 1,
                 qPrintable(QStringLiteral("line %1 stands outside the shape").arg(i)));
        // Line positions count in the text that was laid out, which may end in an ellipsis the
        // title lacks, so the pieces are cut from that text.
        shown += laidOut->text().mid(line.textStart(), line.textLength());
    }
    // A wrapped line can carry the space it broke at. Collapsing white space here and in the title
    // makes the two comparable.
    shown = shown.simplified();
    QVERIFY(!shown.isEmpty());
    const QString whole = title.simplified();
    if (shown != whole) {
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        const QString kept = shown.left(shown.size() - 1).simplified();
        QVERIFY2(whole.startsWith(kept), qPrintable(shown));
    }
}

TW_TEST_MAIN(tst_TitleLayout)
#include "tst_titlelayout.moc"
