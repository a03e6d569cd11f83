/*
 * Checks interpolateColor() alone first, by tables of hues and of channels, then ColorAnimation,
 * whose value must equal that function's result at the eased progress, and last the started and
 * stopped signals of VariantAnimation. The animations are moved with setCurrentTime() instead of
 * waiting, so the values do not depend on the clock.
 */
#include "tests/support/TestRegistry.h"
#include "widgets/controls/ColorAnimation.h"
#include "widgets/controls/VariantAnimation.h"

#include <QEasingCurve>
#include <QSignalSpy>
#include <QTest>

using namespace Orvan::UIUtil;

namespace {

// QColor keeps its channels as integers, so a hue comes back slightly rounded and cannot be
// compared exactly.
bool animationNearlyEqual(double a, double b, double tolerance = 0.002)
{
    return std::abs(a - b) <= tolerance;
}

} // namespace

class tst_Animations : public QObject
{
    Q_OBJECT
private slots:
    void hueMixing_data();
    void hueMixing();
    void channelMixing_data();
    void channelMixing();
    void unknownModeIsInvalid();
    void colorAnimationDefaults();
    void colorAnimationUsesItsMode();
    void colorAnimationModeZeroIsPlain();
    void variantAnimationStartsAndStops();
};

void tst_Animations::hueMixing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QColor>("from");
    QTest::addColumn<QColor>("to");
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("hue");

    // These two hues lie 0.7 apart directly but only 0.3 apart across red. Going from 0.9 to 1.2,
    // the middle is 1.05, which wraps to 0.05.
    const QColor hue09 = QColor::fromHsvF(0.9, 1.0, 1.0);
    const QColor hue02 = QColor::fromHsvF(0.2, 1.0, 1.0);
    QTest::newRow("HSV the short way through red") << int(QColor::Hsv) << hue09 << hue02 << 0.5 << 0.05;
    // Swapping the ends must not change the route, so the middle is the same.
    QTest::newRow("HSV the other direction") << int(QColor::Hsv) << hue02 << hue09 << 0.5 << 0.05;
    QTest::newRow("HSV near hues") << int(QColor::Hsv) << QColor::fromHsvF(0.2, 1, 1) << QColor::fromHsvF(0.4, 1, 1)
                                   << 0.5 << 0.3;
    // Grey has no hue and counts as hue 0; blue (2/3) is more than half a turn away, so the
    // mix runs from 1 down towards 2/3.
    QTest::newRow("HSL grey to blue starts at hue 0") << int(QColor::Hsl) << QColor(128, 128, 128) << QColor(Qt::blue)
                                                      << 0.5 << (1.0 + 2.0 / 3.0) / 2.0;
    // Here the target is less than half a turn from 0, so no wrap is due: (0 + 0.25) / 2 = 0.125.
    QTest::newRow("HSL grey to green") << int(QColor::Hsl) << QColor(128, 128, 128) << QColor::fromHslF(0.25, 1, 0.5)
                                       << 0.5 << 0.125;
}

void tst_Animations::hueMixing()
{
    QFETCH(int, mode);
    QFETCH(QColor, from);
    QFETCH(QColor, to);
    QFETCH(double, t);
    QFETCH(double, hue);
    const QColor mixed = interpolateColor(from, to, t, mode);
    QVERIFY(mixed.isValid());
    // The hue is read in the model it was mixed in.
    const double got = mode == QColor::Hsv ? mixed.hsvHueF() : mixed.hslHueF();
    QVERIFY2(animationNearlyEqual(got, hue), qPrintable(QString::number(got)));
}

void tst_Animations::channelMixing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("t");
    QTest::addColumn<QColor>("expected");
    // From opaque red (255,0,0,255) to half-transparent blue (0,0,255,128).
    QTest::newRow("RGB start") << int(QColor::Rgb) << 0.0 << QColor(255, 0, 0, 255);
    QTest::newRow("RGB end") << int(QColor::Rgb) << 1.0 << QColor(0, 0, 255, 128);
    // Halfway, 255 becomes 127.5 and the alpha (255 + 128) / 2 = 191.5, both rounded up here; the
    // test allows a difference of 1 for models that round otherwise.
    QTest::newRow("RGB middle") << int(QColor::Rgb) << 0.5 << QColor(128, 0, 128, 192);
    QTest::newRow("CMYK middle") << int(QColor::Cmyk) << 0.5 << QColor(128, 0, 128, 192);
    // The hue models are checked only at an end: midway they pass through hue 5/6, a full magenta
    // (255, 0, 255), and not the darker (128, 0, 128) of the RGB mix.
    QTest::newRow("HSV end") << int(QColor::Hsv) << 1.0 << QColor(0, 0, 255, 128);
    QTest::newRow("HSL start") << int(QColor::Hsl) << 0.0 << QColor(255, 0, 0, 255);
}

void tst_Animations::channelMixing()
{
    QFETCH(int, mode);
    QFETCH(double, t);
    QFETCH(QColor, expected);
    const QColor mixed = interpolateColor(QColor(255, 0, 0, 255), QColor(0, 0, 255, 128), t, mode);
    QVERIFY(mixed.isValid());
    // The mix may be held in another colour model, so it is converted before its channels are
    // compared.
    const QColor rgb = mixed.toRgb();
    QVERIFY2(std::abs(rgb.red() - expected.red()) <= 1 && std::abs(rgb.green() - expected.green()) <= 1
                 && std::abs(rgb.blue() - expected.blue()) <= 1 && std::abs(rgb.alpha() - expected.alpha()) <= 1,
             qPrintable(rgb.name(QColor::HexArgb)));
}

void tst_Animations::unknownModeIsInvalid()
{
    // 0 is QColor::Invalid and 5 lies just past QColor::Hsl; both have to give an invalid colour
    // instead of falling back to some model.
    QVERIFY(!interpolateColor(Qt::red, Qt::blue, 0.5, 0).isValid());
    QVERIFY(!interpolateColor(Qt::red, Qt::blue, 0.5, 5).isValid());
}

void tst_Animations::colorAnimationDefaults()
{
    ColorAnimation animation(QColor::Hsl);
    QCOMPARE(animation.mode(), int(QColor::Hsl));
    QCOMPARE(animation.duration(), 300);
    QCOMPARE(animation.easingCurve().type(), QEasingCurve::InOutCubic);
}

void tst_Animations::colorAnimationUsesItsMode()
{
    const QColor from = QColor::fromHsvF(0.9, 1.0, 1.0);
    const QColor to = QColor::fromHsvF(0.2, 1.0, 1.0);
    ColorAnimation animation(QColor::Hsv);
    animation.setStartValue(from);
    animation.setEndValue(to);
    // 150 is half of the default 300 ms, and the animation need not be running for its value to be
    // computed. InOutCubic maps 0.5 to 0.5, which gives the hue 0.05 tested below.
    animation.setCurrentTime(150);
    const double progress = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(0.5);
    const QColor expected = interpolateColor(from, to, progress, QColor::Hsv);
    QCOMPARE(animation.currentValue().value<QColor>(), expected);
    // The plain mix would pass through green-cyan, hue 0.55.
    QVERIFY(animationNearlyEqual(animation.currentValue().value<QColor>().hsvHueF(), 0.05));
}

void tst_Animations::colorAnimationModeZeroIsPlain()
{
    // Mode 0 is refused by interpolateColor(), but in the animation it selects Qt's own colour
    // interpolation.
    ColorAnimation animation(0);
    QVariantAnimation plain;
    // The plain animation is given the curve and duration ColorAnimation has by default, so only
    // the interpolation could differ.
    plain.setEasingCurve(QEasingCurve::InOutCubic);
    plain.setDuration(300);
    for (QVariantAnimation *a : {static_cast<QVariantAnimation *>(&animation), &plain}) {
        a->setStartValue(QColor(10, 200, 30, 255));
        a->setEndValue(QColor(250, 20, 130, 100));
    }
    // Covers both ends, the middle, a point on the curve's slope and the last millisecond before
    // the end.
    for (int time : {0, 75, 150, 299, 300}) {
        animation.setCurrentTime(time);
        plain.setCurrentTime(time);
        QCOMPARE(animation.currentValue().value<QColor>(), plain.currentValue().value<QColor>());
    }
}

void tst_Animations::variantAnimationStartsAndStops()
{
    VariantAnimation animation;
    // Long enough that the animation cannot finish by itself and add a stopped signal while the
    // test counts.
    animation.setDuration(100000);
    animation.setStartValue(0);
    animation.setEndValue(100);
    QSignalSpy started(&animation, &VariantAnimation::started);
    QSignalSpy stopped(&animation, &VariantAnimation::stopped);
    QSignalSpy values(&animation, &QVariantAnimation::valueChanged);

    animation.start();
    QCOMPARE(started.count(), 1);
    // The signals follow running or not running: a pause counts as a stop and a resume as a start.
    animation.pause();
    QCOMPARE(stopped.count(), 1);
    animation.resume();
    QCOMPARE(started.count(), 2);
    animation.stop();
    QCOMPARE(stopped.count(), 2);
    // Stopping what is already stopped changes no state, so neither count may grow.
    animation.stop();
    QCOMPARE(stopped.count(), 2);
    QCOMPARE(started.count(), 2);

    // Listeners still hear the values.
    animation.setCurrentTime(50000);
    QVERIFY(!values.isEmpty());
    // 50000 of 100000 ms is half way, and with the default linear curve from 0 to 100 that is 50.
    QCOMPARE(values.last().at(0).toInt(), 50);
}

TW_TEST_MAIN(tst_Animations)
#include "tst_animations.moc"
