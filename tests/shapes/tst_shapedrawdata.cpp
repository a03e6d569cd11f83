/*
 * Checks ShapeDrawData, the values a shape is drawn from, and the small pixmap makers next to it.
 * Much of it turns on three dirty marks, for paint, text and geometry: setters raise the mark
 * their value belongs to when the value really changes, and clearDirty() lowers them. Tests
 * therefore clear the marks first, change one thing and look at which mark came up. The rest reads
 * derived values, such as brushes, pens, the scaled font and the shortened title, after the values
 * they are made from have been set.
 */
#include "shapes/base/ShapeDrawData.h"
#include "shapes/base/SwatchPixmaps.h"
#include "tests/support/TestRegistry.h"

#include <QBrush>
#include <QGradient>
#include <QImage>
#include <QPen>
#include <QTest>

#include <cmath>

using Orvan::ShapeLib::ShapeDrawData;

class tst_ShapeDrawData : public QObject
{
    Q_OBJECT

private slots:
    void constructionFromMatrixAndFont();
    void copyMarksEverythingDirty();
    void settersMarkOnlyRealChanges();
    void fontFollowsScale();
    void fillBrush_data();
    void fillBrush();
    void gradientBrushesLightToDark();
    void outlineAndTextPens();
    void titleAlignment_data();
    void titleAlignment();
    void dataEntries();
    void ghostImage();
    void swatchPixmaps();
    void drawnTitle_data();
    void drawnTitle();
};

void tst_ShapeDrawData::constructionFromMatrixAndFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(14.6);
    const ShapeDrawData d(QMatrix(2, 0, 0, 4, 0, 0), QStringLiteral("title"), font, 1);
    // The inverse undoes the scaling along both axes: 1 / 2 = 0.5 and 1 / 4 = 0.25.
    QCOMPARE(d.inverseMatrix(), QMatrix(0.5, 0, 0, 0.25, 0, 0));
    QCOMPARE(d.text(), QStringLiteral("title"));
    QCOMPARE(d.textFlags(), 1);
    // The base size is a whole number with the fraction cut off: 14.6 gives 14, where rounding
    // would give 15.
    QCOMPARE(d.basePointSize(), 14);
    QCOMPARE(d.fillColor(), QColor(Qt::lightGray));
    QCOMPARE(d.color2(), QColor(Qt::transparent));
    QCOMPARE(d.color3(), QColor(Qt::black));
}

void tst_ShapeDrawData::copyMarksEverythingDirty()
{
    ShapeDrawData d;
    d.setText(QStringLiteral("x"));
    d.clearDirty();
    // A copy starts with all three marks raised although its source is clean, so whoever uses the
    // copy works everything out for it anew.
    const ShapeDrawData copy(d);
    QVERIFY(copy.isPaintDirty() && copy.isTextDirty() && copy.isGeometryDirty());
    QCOMPARE(copy.text(), QStringLiteral("x"));
    ShapeDrawData assigned;
    assigned.clearDirty();
    assigned = d;
    QVERIFY(assigned.isGeometryDirty());
    // Assigning through this reference makes it a self-assignment. The marks of d were cleared
    // above and stay down, so assigning an object to itself is not taken for a change.
    const ShapeDrawData &same = d;
    d = same;
    QVERIFY(!d.isGeometryDirty());
}

void tst_ShapeDrawData::settersMarkOnlyRealChanges()
{
    ShapeDrawData d;
    d.setSize(QSizeF(100, 50));
    d.clearDirty();
    // The widths differ by about 1e-11, the sort of difference that calculation leaves behind. It
    // must not count, or a layout would be redone for nothing; the 0.001 below does count.
    d.setSize(QSizeF(100 * (1 + 1e-13), 50));
    QVERIFY(!d.isGeometryDirty());
    QCOMPARE(d.size(), QSizeF(100, 50));
    d.setSize(QSizeF(100.001, 50));
    QVERIFY(d.isGeometryDirty());

    d.clearDirty();
    // Setting the value that is already there raises no mark.
    d.setFillColor(d.fillColor());
    d.setFillStyle(d.fillStyle());
    QVERIFY(!d.isPaintDirty());
    d.setColor2(QColor(Qt::red));
    QVERIFY(d.isPaintDirty());
    QVERIFY(!d.isTextDirty());

    d.clearDirty();
    // A new object already has text flags 0, so this is no change either, while 2 is one and
    // raises the text mark alone.
    d.setTextFlags(0);
    QVERIFY(!d.isTextDirty());
    d.setTextFlags(2);
    QVERIFY(d.isTextDirty());
    QVERIFY(!d.isGeometryDirty());

    d.clearDirty();
    // An image raises none of the marks, so code that depends on a new image cannot learn of it
    // from them.
    d.setImage(QImage(4, 4, QImage::Format_RGB32));
    QVERIFY(!d.isPaintDirty() && !d.isTextDirty() && !d.isGeometryDirty());
}

void tst_ShapeDrawData::fontFollowsScale()
{
    ShapeDrawData d;
    QFont font;
    font.setPointSizeF(10);
    d.setFont(font);
    d.setScale(1.5);
    // font() is the base font times the scale, 10 * 1.5 = 15, while baseFont() stays as it was
    // set. A font set after the scale is scaled too: 12 * 1.5 = 18.
    QCOMPARE(d.font().pointSizeF(), 15.0);
    QCOMPARE(d.baseFont().pointSizeF(), 10.0);
    font.setPointSizeF(12);
    d.setFont(font);
    QCOMPARE(d.font().pointSizeF(), 18.0);
}

void tst_ShapeDrawData::fillBrush_data()
{
    QTest::addColumn<int>("fillStyle");
    QTest::addColumn<int>("brushStyle");
    QTest::newRow("solid") << 0 << int(Qt::SolidPattern);
    QTest::newRow("dense1") << 1 << int(Qt::Dense1Pattern);
    QTest::newRow("dense7") << 7 << int(Qt::Dense7Pattern);
    QTest::newRow("horizontal") << 8 << int(Qt::HorPattern);
    QTest::newRow("diagonal cross") << 13 << int(Qt::DiagCrossPattern);
    QTest::newRow("linear") << 14 << int(Qt::LinearGradientPattern);
    QTest::newRow("radial") << 15 << int(Qt::RadialGradientPattern);
    QTest::newRow("outline only") << 16 << int(Qt::NoBrush);
    // Numbers outside the known styles, above as well as below, fall back to a solid fill, so a
    // bad value still gives a visible shape.
    QTest::newRow("above the table") << 17 << int(Qt::SolidPattern);
    QTest::newRow("negative") << -1 << int(Qt::SolidPattern);
}

void tst_ShapeDrawData::fillBrush()
{
    QFETCH(int, fillStyle);
    QFETCH(int, brushStyle);
    ShapeDrawData d;
    // A brush asked for before each change is made again after it.
    d.fillBrush();
    d.setFillColor(QColor(10, 200, 30));
    d.fillBrush();
    d.setSize(QSizeF(100, 60));
    d.fillBrush();
    d.setFillStyle(fillStyle);
    const QBrush brush = d.fillBrush();
    QCOMPARE(int(brush.style()), brushStyle);
    // The colour is compared for solid and pattern brushes. A gradient takes its colours from its
    // stops, and no brush has none to show.
    if (brushStyle != Qt::NoBrush && brushStyle < Qt::LinearGradientPattern)
        QCOMPARE(brush.color(), QColor(10, 200, 30));
}

void tst_ShapeDrawData::gradientBrushesLightToDark()
{
    ShapeDrawData d;
    const QColor fill(40, 80, 160);
    d.setFillColor(fill);
    d.setSize(QSizeF(100, 60));
    d.setFillStyle(14);
    // The brush is kept in a variable because gradient() returns a pointer into it. Taken from a
    // temporary, the pointer would be left dangling.
    const QBrush linearBrush = d.fillBrush();
    const auto *linear = static_cast<const QLinearGradient *>(linearBrush.gradient());
    // The gradient runs between points a quarter of the size from the centre: 100 / 4 = 25 and 60
    // / 4 = 15, from the upper left to the lower right.
    QCOMPARE(linear->start(), QPointF(-25, -15));
    QCOMPARE(linear->finalStop(), QPointF(25, 15));
    QCOMPARE(linear->stops().first().second, fill.lighter(120));
    // In Qt a factor below 100 makes lighter() darken, so the colour goes from a lighter tone at
    // the start to a darker one at the end.
    QCOMPARE(linear->stops().last().second, fill.lighter(80));

    d.setFillStyle(15);
    const QBrush radialBrush = d.fillBrush();
    const auto *radial = static_cast<const QRadialGradient *>(radialBrush.gradient());
    QCOMPARE(radial->center(), QPointF(-25, -15));
    // The radius is the full diagonal of the size, about 116.6 for 100 x 60, measured from the
    // same upper left point where the linear gradient starts.
    QCOMPARE(radial->radius(), std::sqrt(100.0 * 100 + 60 * 60));
}

void tst_ShapeDrawData::outlineAndTextPens()
{
    ShapeDrawData d;
    d.setColor2(QColor(Qt::blue));
    d.setColor3(QColor(Qt::darkGreen));
    // The outline-only style has no fill, so the outline must draw the shape, in color2 and 2
    // wide. The styles 0 and 17 give no outline at all.
    d.setFillStyle(16);
    QCOMPARE(d.outlinePen().style(), Qt::SolidLine);
    QCOMPARE(d.outlinePen().width(), 2);
    QCOMPARE(d.outlinePen().color(), QColor(Qt::blue));
    d.setFillStyle(0);
    QCOMPARE(d.outlinePen().style(), Qt::NoPen);
    d.setFillStyle(17);
    QCOMPARE(d.outlinePen().style(), Qt::NoPen);
    QCOMPARE(d.textPen().color(), QColor(Qt::darkGreen));
    QCOMPARE(d.textPen().width(), 1);
}

void tst_ShapeDrawData::titleAlignment_data()
{
    QTest::addColumn<int>("location");
    QTest::addColumn<int>("flags");
    // On top, left and invisible share one value; underneath and above have one each.
    QTest::newRow("ontop") << 0 << 4228;
    QTest::newRow("underneath") << 1 << 4164;
    QTest::newRow("above") << 2 << 4132;
    QTest::newRow("left") << 3 << 4228;
    QTest::newRow("invisible") << 5 << 4228;
}

void tst_ShapeDrawData::titleAlignment()
{
    QFETCH(int, location);
    QFETCH(int, flags);
    ShapeDrawData d;
    d.setTextFlags(location);
    QCOMPARE(d.titleAlignment(), flags);
}

void tst_ShapeDrawData::dataEntries()
{
    ShapeDrawData d;
    // Setting index 3 of an empty list makes it four entries long, and those before it are there
    // but hold invalid values.
    d.setData(3, QStringLiteral("three"));
    QCOMPARE(d.dataCount(), 4);
    QVERIFY(!d.data(0).isValid());
    // Entry 2 was not set and still counts as present: hasData() tells whether the index exists,
    // not whether its value is valid.
    QVERIFY(d.hasData(2));
    QCOMPARE(d.data(3).toString(), QStringLiteral("three"));
    QVERIFY(!d.data(-1).isValid());
    QVERIFY(!d.data(4).isValid());
    // A negative index is ignored when writing and gives an invalid value when reading, as does an
    // index past the end.
    d.setData(-2, 5);
    QCOMPARE(d.dataCount(), 4);
    d.clearDirty();
    d.clearData();
    QCOMPARE(d.dataCount(), 0);
    QVERIFY(d.isPaintDirty());
}

void tst_ShapeDrawData::ghostImage()
{
    QImage argb(3, 1, QImage::Format_ARGB32);
    argb.setPixel(0, 0, qRgba(255, 0, 0, 255));
    argb.setPixel(1, 0, qRgba(0, 255, 0, 0x40));
    argb.setPixel(2, 0, qRgba(0, 0, 0, 0));
    ShapeDrawData d;
    d.setImage(argb);
    const QImage ghost = d.ghostImage();
    // The colour is replaced by mid grey, 0x80 in each channel, and the alpha is kept: 0x40 stays
    // 0x40. A fully transparent pixel comes out as 0.
    QCOMPARE(ghost.pixel(0, 0), 0x80808080u);
    QCOMPARE(ghost.pixel(1, 0), 0x40808080u);
    QCOMPARE(ghost.pixel(2, 0), 0u);
    // The ghost is a separate image; the stored one keeps its red.
    QCOMPARE(d.image().pixel(0, 0), qRgba(255, 0, 0, 255));

    // This format has no alpha channel, so the pixels count as opaque and become plain dark grey.
    QImage rgb(2, 2, QImage::Format_RGB888);
    rgb.fill(Qt::red);
    d.setImage(rgb);
    QCOMPARE(d.ghostImage().size(), QSize(2, 2));
    QCOMPARE(QColor(d.ghostImage().pixel(1, 1)), QColor(Qt::darkGray));

    d.setImage(QImage());
    QVERIFY(d.ghostImage().isNull());
}

void tst_ShapeDrawData::swatchPixmaps()
{
    const QImage swatch = Orvan::ShapeLib::colorSwatchPixmap(16, 0, QColor(Qt::red)).toImage();
    QCOMPARE(swatch.size(), QSize(16, 16));
    QCOMPARE(QColor(swatch.pixel(8, 8)), QColor(Qt::red));
    // The swatch is a coloured square with a black edge, here from 4 to 12 on both axes, and the
    // pixels outside it stay transparent.
    QCOMPARE(QColor(swatch.pixel(4, 4)), QColor(Qt::black));
    QCOMPARE(QColor(swatch.pixel(12, 12)), QColor(Qt::black));
    QCOMPARE(qAlpha(swatch.pixel(2, 2)), 0);
    QCOMPARE(qAlpha(swatch.pixel(13, 8)), 0);

    // An index of -1 leaves the pixmap empty: even the middle is transparent.
    const QImage none = Orvan::ShapeLib::colorSwatchPixmap(16, -1, QColor(Qt::red)).toImage();
    QCOMPARE(qAlpha(none.pixel(8, 8)), 0);

    const QImage bar = Orvan::ShapeLib::colorBarPixmap(16, QColor(Qt::blue), 2).toImage();
    QCOMPARE(QColor(bar.pixel(8, 8)), QColor(Qt::blue));
    QCOMPARE(qAlpha(bar.pixel(8, 3)), 0);

    const QImage line = Orvan::ShapeLib::lineWidthPixmap(16, 2).toImage();
    QCOMPARE(QColor(line.pixel(4, 8)), QColor(Qt::black));
    QCOMPARE(qAlpha(line.pixel(14, 8)), 0);
}

void tst_ShapeDrawData::drawnTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("drawn");

    const int most = ShapeDrawData::MaxDrawnTitleLength;
    const QString ellipsis(QChar(0x2026));
    const QString full(most, QLatin1Char('a'));
    QTest::newRow("short") << QStringLiteral("Idea") << QStringLiteral("Idea");
    QTest::newRow("as long as drawn") << full << full;
    // The ellipsis counts towards the length, so one letter too many costs two: the first most - 1
    // are kept and the ellipsis brings the text back to most.
    QTest::newRow("one longer") << full + QLatin1Char('b') << full.left(most - 1) + ellipsis;
    // A character outside the basic plane is two code units: it is never cut in half.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    // The pair takes the positions most - 2 and most - 1. Keeping most - 1 units would hold on to
    // its first half, so the whole pair goes and the result is one unit shorter than the limit.
    const QString pairAtCut = QString(most - 2, QLatin1Char('a')) + clef + QStringLiteral("tail");
    QTest::newRow("pair at the cut") << pairAtCut << QString(most - 2, QLatin1Char('a')) + ellipsis;
}

// A title longer than a shape draws keeps its start; the whole title stays with the idea.
void tst_ShapeDrawData::drawnTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, drawn);
    QCOMPARE(ShapeDrawData::drawnTitle(title), drawn);
    // The constructor and setText() must both shorten, or the same title would look different
    // depending on how it came in.
    const ShapeDrawData built(QMatrix(), title, QFont(), 0);
    QCOMPARE(built.text(), drawn);
    ShapeDrawData set;
    set.setText(title);
    QCOMPARE(set.text(), drawn);
    // The same drawn title again changes nothing.
    set.clearDirty();
    set.setText(title + QStringLiteral(" more"));
    // A title already over the limit is cut at the same place with more text behind it, so nothing
    // changes. One exactly at the limit was drawn whole and now gets an ellipsis, which is a
    // change.
    QCOMPARE(set.isTextDirty(), title.size() <= ShapeDrawData::MaxDrawnTitleLength);
}

TW_TEST_MAIN(tst_ShapeDrawData)
#include "tst_shapedrawdata.moc"
