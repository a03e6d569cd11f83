/*
 * Draws the same set of lines twice into equal blank images, once through ThinLineRaster and once
 * with QPainter's own stroke, and compares the two as they look on white. A second test spoils one
 * condition at a time, in the painter, the image or the pen, and expects draw() to return false
 * and leave the image unchanged. A third compares the one-step blend of RasterPixels with its
 * two-step form over fixed and seeded random values. Both drawing tests set up their painter
 * through prepare(), so a clip is given in pixels while the lines are given in units of kScale.
 */
#include "mapview/canvas/RasterPixels.h"
#include "mapview/canvas/ThinLineRaster.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/TestRegistry.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QRandomGenerator>
#include <QRegion>
#include <QTest>
#include <QTransform>
#include <QVector>

#include <cmath>

using Orvan::MMView::RasterPixels;
using Orvan::MMView::ThinLineRaster;

namespace {

// In pixels. Divided by kScale it gives 200 / 0.02 = 10,000 painter units, the range in which
// linesOf() places its lines.
constexpr int kSide = 200;
// The scale of an exported map of 10,000 ideas: lines a unit wide come out a fiftieth of a
// pixel across.
constexpr double kScale = 0.02;

// The lines of a case, in the coordinates of a painter at kScale.
enum class Lines { Fan, Star, Crowd, Grid, Edges };

// The list goes unchanged to both drawings, so a difference between the pictures comes from the
// drawing and not from the lines.
QVector<QLineF> linesOf(Lines kind)
{
    // At (5000, 5000) units, which the scale brings to pixel (100, 100).
    const QPointF middle(kSide / 2.0 / kScale, kSide / 2.0 / kScale);
    QVector<QLineF> lines;
    switch (kind) {
    case Lines::Fan:
        // Every slope, the steep, the shallow and the nearly level among them.
        for (int i = 0; i < 72; ++i) {
            // Steps of five degrees plus a small drift, which keeps lines after the first off the
            // exact axes: at i = 18 the angle is a quarter turn plus 0.018 radians, nearly upright
            // but not quite.
            const double angle = i * M_PI / 36 + 0.001 * i;
            // From 8 to 96 pixels off the middle: the ends stay inside the picture, and the centre
            // stays open, so the lines crowd far less than the star's.
            lines << QLineF(middle + QPointF(std::cos(angle), std::sin(angle)) * 400,
                            middle + QPointF(std::cos(angle), std::sin(angle)) * 4800);
        }
        break;
    case Lines::Star:
        // A star's links, hundreds of them meeting in a few pixels, where any bias of the
        // rounding in each adds up.
        for (int i = 0; i < 600; ++i) {
            const double angle = i * 2 * M_PI / 600;
            lines << QLineF(middle, middle + QPointF(std::cos(angle), std::sin(angle)) * 4900);
        }
        break;
    case Lines::Crowd: {
        // Many short links, bent, across one another.
        QRandomGenerator random(7);
        // The fixed seed gives the same 9,000 pieces on each run. A bend moves up to 600 units, or
        // 12 pixels, along either axis, so a link that starts near the border can leave the
        // picture.
        for (int i = 0; i < 3000; ++i) {
            QPointF at(random.bounded(kSide / kScale), random.bounded(kSide / kScale));
            for (int bend = 0; bend < 3; ++bend) {
                const QPointF next = at + QPointF(random.bounded(1200.0) - 600, random.bounded(1200.0) - 600);
                lines << QLineF(at, next);
                at = next;
            }
        }
        break;
    }
    case Lines::Grid:
        // Level and upright lines on pixels' edges and in their middles.
        for (int i = 0; i < 40; ++i) {
            // In pixels the lines lie at 10, 14.5, 19 and so on up to 185.5, so even i falls on an
            // edge between pixels and odd i in the middle of one.
            const double at = (10 + i * 4.5) / kScale;
            lines << QLineF(200, at, kSide / kScale - 200, at) << QLineF(at, 200, at, kSide / kScale - 200);
        }
        break;
    case Lines::Edges:
        // Lines running out of the picture on every side, and along its edges.
        for (int i = 0; i < 60; ++i) {
            // The length of 9,000 units is 180 pixels, more than the 141 from the middle to a
            // corner, so each line crosses the border whatever its angle.
            const double angle = i * 2 * M_PI / 60 + 0.01;
            lines << QLineF(middle, middle + QPointF(std::cos(angle), std::sin(angle)) * 9000);
        }
        // Ten units are a fifth of a pixel, so these lines run within the outermost row or column.
        // The last one also begins and ends 10 pixels outside the picture.
        lines << QLineF(0, 10, kSide / kScale, 10) << QLineF(10, 0, 10, kSide / kScale)
              << QLineF(-500, kSide / kScale - 10, kSide / kScale + 500, kSide / kScale - 10);
        break;
    }
    return lines;
}

QImage blank(QImage::Format format)
{
    // A new QImage has uninitialised pixels. Without the fill two blank images could differ, and
    // the checks against the untouched ground would mean nothing.
    QImage image(kSide, kSide, format);
    image.fill(format == QImage::Format_RGB32 ? QColor(Qt::white) : QColor(Qt::transparent));
    return image;
}

void prepare(QPainter &painter, const QRect &clip)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A null rectangle stands for no clip. The clip has to be set before the scale, because
    // setClipRect() takes painter coordinates: under the scale, a clip 150 by 90 would cover only
    // 3 by 1.8 pixels.
    if (!clip.isNull())
        painter.setClipRect(clip);
    painter.setWorldTransform(QTransform::fromScale(kScale, kScale));
}

} // namespace

class tst_ThinLineRaster : public QObject
{
    Q_OBJECT

private slots:
    void linesShowAsThePainterStrokesThem_data();
    void linesShowAsThePainterStrokesThem();
    void leavesToThePainterWhatItCannotDraw_data();
    void leavesToThePainterWhatItCannotDraw();
    void blendingAtACoverageScalesThenBlends();
};

void tst_ThinLineRaster::linesShowAsThePainterStrokesThem_data()
{
    // The enums travel as int and are cast back in the test, so they need no metatype of their
    // own.
    QTest::addColumn<int>("lines");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("cap");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("format");
    QTest::addColumn<QRect>("clip");
    const QColor ink(30, 60, 140);
    const int opaque = QImage::Format_RGB32;
    const int clear = QImage::Format_ARGB32_Premultiplied;
    const int square = Qt::SquareCap;
    const int flat = Qt::FlatCap;
    // Widths in the painter's units: 1 is a fiftieth of a pixel.
    const double widest = ThinLineRaster::WidestSquareLine / kScale;
    // The raster's limits are in pixels of the picture, the pen's width in painter units, hence
    // the division. These rows sit right at the limit; the "wide" row further down goes a tenth
    // past it and must be refused.
    const double widestFlat = ThinLineRaster::WidestFlatLine / kScale;
    QTest::newRow("fan, a fiftieth") << int(Lines::Fan) << 1.0 << square << ink << opaque << QRect();
    QTest::newRow("fan, flat ends") << int(Lines::Fan) << 2.0 << flat << ink << opaque << QRect();
    QTest::newRow("fan, the widest") << int(Lines::Fan) << widest << square << ink << opaque << QRect();
    QTest::newRow("fan, the widest flat ends") << int(Lines::Fan) << widestFlat << flat << ink << opaque << QRect();
    QTest::newRow("star, a fiftieth") << int(Lines::Star) << 1.0 << square << ink << opaque << QRect();
    QTest::newRow("star, the widest") << int(Lines::Star) << widest << square << QColor(Qt::black) << opaque << QRect();
    QTest::newRow("star, the widest flat ends") << int(Lines::Star) << widestFlat << flat << QColor(Qt::black) << opaque
                                                << QRect();
    QTest::newRow("star, see-through ink") << int(Lines::Star) << 3.0 << square << QColor(200, 0, 0, 90) << opaque
                                           << QRect();
    QTest::newRow("crowd, a fiftieth") << int(Lines::Crowd) << 1.0 << square << ink << opaque << QRect();
    QTest::newRow("crowd, the widest flat ends") << int(Lines::Crowd) << widestFlat << flat << ink << opaque << QRect();
    QTest::newRow("crowd over a clear ground") << int(Lines::Crowd) << 2.0 << square << QColor(0, 120, 0, 200) << clear
                                               << QRect();
    QTest::newRow("level and upright") << int(Lines::Grid) << 2.0 << square << ink << opaque << QRect();
    QTest::newRow("past the edges") << int(Lines::Edges) << 2.0 << square << ink << opaque << QRect();
    // Covers x from 37 to 137 and y from 21 to 140. The star's middle at (100, 100) is inside, so
    // its links start within the clip and many are cut at its edge.
    QTest::newRow("clipped") << int(Lines::Star) << 2.0 << square << ink << opaque << QRect(37, 21, 101, 120);
    QTest::newRow("clipped, clear ground") << int(Lines::Crowd) << 2.0 << flat << ink << clear << QRect(5, 50, 150, 90);
}

// Drawn straight into the pixels, the lines look as the painter's own smoothed stroke of them.
void tst_ThinLineRaster::linesShowAsThePainterStrokesThem()
{
    QFETCH(int, lines);
    QFETCH(double, width);
    QFETCH(int, cap);
    QFETCH(QColor, colour);
    QFETCH(int, format);
    QFETCH(QRect, clip);
    const QVector<QLineF> drawn = linesOf(Lines(lines));
    const QPen pen(QBrush(colour), width, Qt::SolidLine, Qt::PenCapStyle(cap), Qt::BevelJoin);

    // The inner block ends the painter before the image is read. Within it the raster is declared
    // after the painter it points to, and so is destroyed first.
    QImage direct = blank(QImage::Format(format));
    {
        QPainter painter(&direct);
        prepare(painter, clip);
        const ThinLineRaster raster(&painter);
        QVERIFY(raster.isUsable());
        // One line at a time, as links draw themselves.
        for (const QLineF &line : drawn)
            QVERIFY(raster.draw(&line, 1, pen));
    }
    // Also one line to a call, so that overlapping lines build up in the same order as in the
    // direct picture.
    QImage stroked = blank(QImage::Format(format));
    {
        QPainter painter(&stroked);
        prepare(painter, clip);
        painter.setPen(pen);
        for (const QLineF &line : drawn)
            painter.drawLines(&line, 1);
    }
    // Something was drawn, and only within the clip.
    QVERIFY(direct != blank(QImage::Format(format)));
    if (!clip.isNull()) {
        const QImage ground = blank(QImage::Format(format));
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                if (!clip.contains(x, y))
                    QCOMPARE(direct.pixel(x, y), ground.pixel(x, y));
            }
        }
    }
    // Over a clear ground, the alpha is what the eye sees on white.
    const auto onWhite = [](const QImage &picture) {
        QImage out(picture.size(), QImage::Format_RGB32);
        out.fill(Qt::white);
        // The unnamed painter is destroyed at the end of the statement, so painting on the image
        // is over before it is returned.
        QPainter(&out).drawImage(0, 0, picture);
        return out;
    };
    // Two figures matter: the count of visibly different pixels, which must be zero in each row,
    // and the largest difference, which the fan and grid rows also hold to 2.
    const TestSupport::PictureDifference difference =
        TestSupport::pictureDifference(onWhite(direct), onWhite(stroked), TestSupport::VisibleColourStep);
    QVERIFY2(difference.visible == 0, qPrintable(QStringLiteral("%1 pixels differ visibly, by up to %2")
                                                     .arg(difference.visible)
                                                     .arg(difference.largest)));
    // Far closer than the eye needs where nothing crowds: the same coverage, pixel by pixel.
    if (Lines(lines) == Lines::Fan || Lines(lines) == Lines::Grid)
        QVERIFY2(difference.largest <= 2, qPrintable(QString::number(difference.largest)));
}

void tst_ThinLineRaster::leavesToThePainterWhatItCannotDraw_data()
{
    // A key has to match one of the comparisons in the test. A misspelt one would change nothing,
    // the plain line would be drawn, and the row would fail.
    QTest::addColumn<QString>("what");
    QTest::newRow("a clip of two rectangles") << "region";
    QTest::newRow("a turned painter") << "turned";
    QTest::newRow("unsmoothed") << "aliased";
    QTest::newRow("half see-through") << "opacity";
    QTest::newRow("another blend") << "multiply";
    QTest::newRow("8-bit pixels") << "indexed";
    QTest::newRow("a line wider than drawn here") << "wide";
    QTest::newRow("round ends") << "round";
    QTest::newRow("a gradient") << "gradient";
    QTest::newRow("dashes") << "dashed";
}

// What the pixels cannot take the same way is left to the painter, untouched.
void tst_ThinLineRaster::leavesToThePainterWhatItCannotDraw()
{
    QFETCH(QString, what);
    QImage image = blank(what == QLatin1String("indexed") ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    const QImage before = image.copy();
    QPainter painter(&image);
    // The scale is already set when the region row adds its clip, so its squares of 50 units are
    // one pixel each, at pixels 0 and 2, and do not join into one rectangle.
    prepare(painter, QRect());
    if (what == QLatin1String("region"))
        painter.setClipRegion(QRegion(0, 0, 50, 50).united(QRegion(100, 100, 50, 50)));
    else if (what == QLatin1String("turned"))
        painter.rotate(10);
    else if (what == QLatin1String("aliased"))
        painter.setRenderHint(QPainter::Antialiasing, false);
    else if (what == QLatin1String("opacity"))
        painter.setOpacity(0.5);
    else if (what == QLatin1String("multiply"))
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    // Two units wide with square ends, a pen the raster does draw in the rows above. A refusal
    // therefore comes from the one thing the row changes.
    QPen pen(QBrush(Qt::black), 2, Qt::SolidLine, Qt::SquareCap);
    if (what == QLatin1String("wide"))
        pen.setWidthF(ThinLineRaster::WidestSquareLine / kScale * 1.1);
    else if (what == QLatin1String("round"))
        pen.setCapStyle(Qt::RoundCap);
    else if (what == QLatin1String("gradient"))
        pen.setBrush(QLinearGradient(0, 0, 100, 100));
    else if (what == QLatin1String("dashed"))
        pen.setStyle(Qt::DashLine);
    // isUsable() is not asked here: some rows spoil the painter and others only the pen, and
    // draw() must answer for both.
    const ThinLineRaster raster(&painter);
    const QLineF line(100, 100, 9000, 7000);
    QVERIFY(!raster.draw(&line, 1, pen));
    painter.end();
    QCOMPARE(image, before);
}

// The pixels written at a coverage in one go must be those the colour scaled by it and then
// blended gives, whatever the colour, the pixel and the coverage.
void tst_ThinLineRaster::blendingAtACoverageScalesThenBlends()
{
    QRandomGenerator random(17);
    // Premultiplied values, in which no channel exceeds the alpha: in 0x7f00007f the blue just
    // equals it. The random colours pass through qPremultiply() to keep the same rule.
    QVector<quint32> colours = {0x00000000u, 0xffffffffu, 0xff000000u, 0xff1e3c8cu, 0x80808080u, 0x01010101u,
                                0x7f00007fu};
    for (int i = 0; i < 60; ++i)
        colours.append(qPremultiply(random.generate()));
    QVector<quint32> pixels = {0x00000000u, 0xffffffffu, 0xff7f8081u, 0x40302010u};
    // Odd turns give opaque pixels, even ones premultiplied pixels of any alpha, so both kinds of
    // ground are blended over.
    for (int i = 0; i < 60; ++i)
        pixels.append(i % 2 ? (random.generate() | 0xff000000u) : qPremultiply(random.generate()));
    for (const quint32 colour : qAsConst(colours)) {
        for (const quint32 pixel : qAsConst(pixels)) {
            // Both ends of the range count, 0 and 255. The counter is wider than a byte because a
            // quint8 would wrap to 0 after 255 and the loop would not end.
            for (quint32 coverage = 0; coverage <= 255; ++coverage) {
                // Both ways write through a pointer, so each starts from its own fresh copy of the
                // pixel.
                quint32 expected = pixel;
                RasterPixels::blend(&expected, RasterPixels::scaled(colour, coverage));
                quint32 blended = pixel;
                RasterPixels::blendAt(&blended, colour, coverage);
                if (blended != expected)
                    QFAIL(qPrintable(QStringLiteral("colour %1 over %2 at %3: %4, not %5")
                                         .arg(colour, 8, 16, QLatin1Char('0'))
                                         .arg(pixel, 8, 16, QLatin1Char('0'))
                                         .arg(coverage)
                                         .arg(blended, 8, 16, QLatin1Char('0'))
                                         .arg(expected, 8, 16, QLatin1Char('0'))));
            }
        }
    }
}

TW_TEST_MAIN(tst_ThinLineRaster)
#include "tst_thinlineraster.moc"
