/*
 * Tests a slider drawn as a turning cylinder, sending it synthetic mouse, wheel and key events and
 * reading its value back. Pointer positions become angles on the visible half of the cylinder, and
 * a drag adds the change in that angle to the value held at the press. Values outside the range
 * are wrapped once if wrapAround is set, then clamped. One test compares rendered pictures to tie
 * the drawing to the value. Each test builds its own wheel with a range chosen to keep the sums
 * simple.
 */
#include "tests/support/TestRegistry.h"
#include "tests/widgets/WidgetTestEvents.h"
#include "widgets/controls/ThumbWheel.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

using Orvan::UIUtil::ThumbWheel;
using WidgetTest::sendMouse;
using WidgetTest::sendWheel;

class tst_ThumbWheel : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void setValueWraps_data();
    void setValueWraps();
    void valueAtPointer_data();
    void valueAtPointer();
    void dragFollowsPointer();
    void dragWithoutTrackingChangesOnRelease();
    void otherButtonsDoNothing();
    void wheelSteps();
    void keys_data();
    void keys();
    void keysWrapAround();
    void ribPatternRepeatsEvery12Degrees();
};

void tst_ThumbWheel::defaults()
{
    ThumbWheel wheel(nullptr, -9000, 9000);
    QCOMPARE(wheel.orientation(), Qt::Vertical);
    QVERIFY(wheel.tracking());
    QCOMPARE(wheel.transmissionRatio(), 1.0);
    QVERIFY(!wheel.wrapAround);
    QCOMPARE(wheel.minimum(), -9000);
    QCOMPARE(wheel.maximum(), 9000);
    // The longer side of the size hint follows the orientation, so the hint must swap when the
    // orientation is changed.
    QVERIFY(wheel.sizeHint().height() > wheel.sizeHint().width());
    wheel.setOrientation(Qt::Horizontal);
    QVERIFY(wheel.sizeHint().width() > wheel.sizeHint().height());
}

void tst_ThumbWheel::setValueWraps_data()
{
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    // The range spans 36000, and one span is taken off or added: 18500 - 36000 = -17500, and for
    // the row below -18500 + 36000 = 17500.
    QTest::newRow("wrap above") << true << 18500.0 << -17500;
    QTest::newRow("wrap below") << true << -18500.0 << 17500;
    QTest::newRow("wrap inside") << true << 100.0 << 100;
    // The maximum is still inside the range, so it is not turned into -18000 although both ends
    // stand for the same place on a wrapping wheel.
    QTest::newRow("wrap maximum stays") << true << 18000.0 << 18000;
    // 60000 - 36000 = 24000 is still too large; there is no second turn, and the clamp sets 18000.
    QTest::newRow("wrap once, then clamp") << true << 60000.0 << 18000;
    QTest::newRow("no wrap clamps above") << false << 18500.0 << 18000;
    QTest::newRow("no wrap clamps below") << false << -18500.0 << -18000;
    QTest::newRow("double truncates towards zero") << false << -12.9 << -12;
}

void tst_ThumbWheel::setValueWraps()
{
    QFETCH(bool, wrap);
    QFETCH(double, value);
    QFETCH(int, expected);
    ThumbWheel wheel(nullptr, -18000, 18000);
    wheel.wrapAround = wrap;
    QSignalSpy changed(&wheel, &QAbstractSlider::valueChanged);
    wheel.setValue(value);
    QCOMPARE(wheel.value(), expected);
    // One signal at most: wrapping and clamping have to be finished before the value is set, or
    // listeners would see a value in between.
    QCOMPARE(changed.count(), expected == 0 ? 0 : 1);
}

void tst_ThumbWheel::valueAtPointer_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("expected");
    // The wheel is 21 x 101 (or 101 x 21): its axis runs from 0 to 100.
    QTest::newRow("before the start edge") << int(Qt::Vertical) << 1.0 << QPoint(10, -30) << 0;
    QTest::newRow("at the start edge") << int(Qt::Vertical) << 1.0 << QPoint(10, 0) << 0;
    // On a range of 3600 a full turn is 3600, and the visible half covers 1800 of it, so the
    // middle stands at 90 degrees, or 900.
    QTest::newRow("middle: a quarter turn") << int(Qt::Vertical) << 1.0 << QPoint(10, 50) << 900;
    QTest::newRow("end edge: half a turn") << int(Qt::Vertical) << 1.0 << QPoint(10, 100) << 1800;
    QTest::newRow("after the end edge") << int(Qt::Vertical) << 1.0 << QPoint(10, 400) << 1800;
    // At ratio 2 the same angle counts for half the value: 1800 / 2 = 900.
    QTest::newRow("ratio 2 halves it") << int(Qt::Vertical) << 2.0 << QPoint(10, 100) << 900;
    QTest::newRow("horizontal uses x") << int(Qt::Horizontal) << 1.0 << QPoint(50, 300) << 900;
    // The axis shows a cylinder from the side, so the angle follows a cosine: acos(1 - 2 * 25 /
    // 100) = acos(0.5) = 60 degrees. An even scale would have given 45.
    QTest::newRow("a quarter of the way: 60 degrees") << int(Qt::Vertical) << 1.0 << QPoint(0, 25) << 600;
}

void tst_ThumbWheel::valueAtPointer()
{
    QFETCH(int, orientation);
    QFETCH(double, ratio);
    QFETCH(QPoint, pos);
    QFETCH(int, expected);
    ThumbWheel wheel(nullptr, 0, 3600);
    wheel.setOrientation(Qt::Orientation(orientation));
    wheel.setTransmissionRatio(ratio);
    // One pixel more than 100, so that the last pixel lies at 100 and the positions above divide
    // evenly.
    wheel.resize(orientation == Qt::Vertical ? QSize(21, 101) : QSize(101, 21));
    QCOMPARE(wheel.valueAt(pos), expected);
}

void tst_ThumbWheel::dragFollowsPointer()
{
    ThumbWheel wheel(nullptr, 0, 3600);
    wheel.resize(21, 101);
    wheel.setValue(1000);
    // The pointer's value here is 900 while the wheel stands at 1000; the drag keeps this
    // difference of 100.
    sendMouse(&wheel, QEvent::MouseButtonPress, QPoint(10, 50), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(wheel.value(), 1000); // a press never jumps
    sendMouse(&wheel, QEvent::MouseMove, QPoint(10, 100), Qt::NoButton, Qt::LeftButton);
    // The end edge is worth 1800, plus the 100 kept from the press.
    QCOMPARE(wheel.value(), 1900);
    sendMouse(&wheel, QEvent::MouseMove, QPoint(10, 0), Qt::NoButton, Qt::LeftButton);
    // Measured from the press again, not from the last move: 0 + 100.
    QCOMPARE(wheel.value(), 100);
    sendMouse(&wheel, QEvent::MouseButtonRelease, QPoint(10, 0), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(wheel.value(), 100);
}

void tst_ThumbWheel::dragWithoutTrackingChangesOnRelease()
{
    ThumbWheel wheel(nullptr, 0, 3600);
    wheel.resize(21, 101);
    wheel.setTracking(false);
    QSignalSpy changed(&wheel, &QAbstractSlider::valueChanged);
    sendMouse(&wheel, QEvent::MouseButtonPress, QPoint(10, 0), Qt::LeftButton, Qt::LeftButton);
    sendMouse(&wheel, QEvent::MouseMove, QPoint(10, 50), Qt::NoButton, Qt::LeftButton);
    sendMouse(&wheel, QEvent::MouseMove, QPoint(10, 80), Qt::NoButton, Qt::LeftButton);
    // Without tracking the moves change only the slider position, so no valueChanged may appear
    // before the release.
    QCOMPARE(changed.count(), 0);
    sendMouse(&wheel, QEvent::MouseButtonRelease, QPoint(10, 100), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(changed.count(), 1);
    // The release position itself counts: 1800 belongs to 100, not to the last move at 80.
    QCOMPARE(wheel.value(), 1800);
}

void tst_ThumbWheel::otherButtonsDoNothing()
{
    ThumbWheel wheel(nullptr, 0, 3600);
    wheel.resize(21, 101);
    wheel.setValue(500);
    // A finished left drag leaves the pointer's last value behind ...
    sendMouse(&wheel, QEvent::MouseButtonPress, QPoint(10, 0), Qt::LeftButton, Qt::LeftButton);
    sendMouse(&wheel, QEvent::MouseButtonRelease, QPoint(10, 0), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(wheel.value(), 500);
    // ... which a right click elsewhere must not turn into a jump.
    sendMouse(&wheel, QEvent::MouseButtonPress, QPoint(10, 100), Qt::RightButton, Qt::RightButton);
    sendMouse(&wheel, QEvent::MouseMove, QPoint(10, 90), Qt::NoButton, Qt::RightButton);
    sendMouse(&wheel, QEvent::MouseButtonRelease, QPoint(10, 100), Qt::RightButton, Qt::NoButton);
    QCOMPARE(wheel.value(), 500);
}

void tst_ThumbWheel::wheelSteps()
{
    ThumbWheel wheel(nullptr, -100, 100);
    wheel.setPageStep(10);
    wheel.setSingleStep(3);
    QVERIFY(sendWheel(&wheel, 120));
    // Turning the wheel up lowers the value, by one page step per notch of 120.
    QCOMPARE(wheel.value(), -10);
    QVERIFY(sendWheel(&wheel, 120, Qt::ControlModifier));
    // Control switches from the page step to the single step: -10 - 3 = -13.
    QCOMPARE(wheel.value(), -13);
    QVERIFY(sendWheel(&wheel, -240));
    // Two notches the other way add two page steps: -13 + 20 = 7.
    QCOMPARE(wheel.value(), 7);
    // Half a notch of a fine-grained wheel: 10 * 60 / 120.
    QVERIFY(sendWheel(&wheel, -60));
    QCOMPARE(wheel.value(), 12);
}

void tst_ThumbWheel::keys_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("accepted");
    const int v = int(Qt::Vertical);
    const int h = int(Qt::Horizontal);
    // Start value 50, single step 2, page step 20, range 0 to 100.
    QTest::newRow("home") << v << int(Qt::Key_Home) << 0 << true;
    QTest::newRow("end") << v << int(Qt::Key_End) << 100 << true;
    // Up lowers the value and Down raises it, the same directions as the mouse wheel.
    QTest::newRow("vertical up") << v << int(Qt::Key_Up) << 48 << true;
    QTest::newRow("vertical down") << v << int(Qt::Key_Down) << 52 << true;
    // Arrow keys across the wheel's axis are swallowed, so they do not reach a parent widget and
    // move something else.
    QTest::newRow("vertical left is accepted, does nothing") << v << int(Qt::Key_Left) << 50 << true;
    QTest::newRow("vertical right is accepted, does nothing") << v << int(Qt::Key_Right) << 50 << true;
    QTest::newRow("horizontal left") << h << int(Qt::Key_Left) << 48 << true;
    QTest::newRow("horizontal right") << h << int(Qt::Key_Right) << 52 << true;
    QTest::newRow("horizontal up does nothing") << h << int(Qt::Key_Up) << 50 << true;
    QTest::newRow("page up") << v << int(Qt::Key_PageUp) << 30 << true;
    QTest::newRow("page down") << h << int(Qt::Key_PageDown) << 70 << true;
    QTest::newRow("other keys pass on") << v << int(Qt::Key_A) << 50 << false;
}

void tst_ThumbWheel::keys()
{
    QFETCH(int, orientation);
    QFETCH(int, key);
    QFETCH(int, expected);
    QFETCH(bool, accepted);
    ThumbWheel wheel(nullptr, 0, 100);
    wheel.setOrientation(Qt::Orientation(orientation));
    wheel.setSingleStep(2);
    wheel.setPageStep(20);
    wheel.setValue(50);
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&wheel, &event);
    QCOMPARE(wheel.value(), expected);
    // A key event starts out accepted, so false means that the wheel ignored it on purpose.
    QCOMPARE(event.isAccepted(), accepted);
}

void tst_ThumbWheel::keysWrapAround()
{
    ThumbWheel wheel(nullptr, -18000, 18000);
    wheel.setOrientation(Qt::Horizontal);
    wheel.wrapAround = true;
    wheel.setSingleStep(500);
    wheel.setValue(17800);
    QTest::keyClick(&wheel, Qt::Key_Right);
    // 17800 + 500 = 18300 passes the maximum, and 18300 - 36000 = -17700. The step back crosses
    // the minimum and returns to the exact start.
    QCOMPARE(wheel.value(), -17700);
    QTest::keyClick(&wheel, Qt::Key_Left);
    QCOMPARE(wheel.value(), 17800);
}

void tst_ThumbWheel::ribPatternRepeatsEvery12Degrees()
{
    // Range 0..3600 at ratio 1: 12 degrees of the cylinder are 120 in value.
    ThumbWheel wheel(nullptr, 0, 3600);
    wheel.resize(24, 160);
    // Sets the value and renders the wheel into an image, so equal images mean equal rib
    // positions.
    auto pictureAt = [&](int value) {
        wheel.setValue(value);
        return wheel.grab().toImage();
    };
    const QImage base = pictureAt(200);
    QCOMPARE(pictureAt(320), base);
    // 1200 further on is ten whole ribs, so small drawing errors must not add up either.
    QCOMPARE(pictureAt(1400), base);
    // Half a rib on, the picture has to differ; without this check a wheel that never redraws its
    // ribs would pass.
    QVERIFY(pictureAt(260) != base);

    // Twice the ratio turns the cylinder twice as fast: 60 in value is a whole rib.
    wheel.setTransmissionRatio(2.0);
    const QImage fast = pictureAt(200);
    QCOMPARE(pictureAt(260), fast);
    QVERIFY(pictureAt(230) != fast);
}

TW_TEST_MAIN(tst_ThumbWheel)
#include "tst_thumbwheel.moc"
