/*
 * Drives a smooth scroller over a real, shown scroll area and checks where a scroll starts, where
 * it ends and whether it runs as an animation. For every test or data row, init() builds an area
 * whose 400 x 300 viewport stands at (500, 600), and cleanup() removes it, so the expected points
 * can be plain numbers. Target checks read the animation's start value, end value and state
 * straight after the call instead of waiting for the flight, and setCurrentTime() puts a flight
 * part way where a test needs it. The last test builds its own area because it must delete it
 * early.
 */
#include "tests/support/TestRegistry.h"
#include "widgets/controls/SmoothScrollAreaAnimation.h"
#include "widgets/controls/VariantAnimation.h"

#include <QEasingCurve>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using Orvan::UIUtil::SmoothScrollAreaAnimation;

// Qt Test calls init() and cleanup() around each test function and around each row of a
// data-driven one, so no position or running flight carries over to the next row.
class tst_SmoothScrolling : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pageFractions_data();
    void pageFractions();
    void unanimatedJumps();
    void animatedScrollArrives();
    void scrollDuringScrollStartsFromTheView();
    void ensureVisible_data();
    void ensureVisible();
    void ensureVisibleKeepsARunningAnimation();
    void aPersonScrollingStopsTheFlight_data();
    void aPersonScrollingStopsTheFlight();
    void goneAreaIsIgnored();

private:
    QScrollArea *m_area = nullptr;
    // A child of m_area, valid only between init() and cleanup(), and never deleted on its own.
    SmoothScrollAreaAnimation *m_scroller = nullptr;
};

void tst_SmoothScrolling::init()
{
    m_area = new QScrollArea;
    auto *content = new QWidget;
    // Behind a 400 x 300 viewport this gives the bars the ranges 0 to 2600 and 0 to 2700, which
    // leaves room for targets such as y = 1600.
    content->setFixedSize(3000, 3000);
    m_area->setWidget(content);
    m_area->resize(420, 320);
    m_area->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_area));
    // A fixed geometry for the arithmetic below: a 400 x 300 viewport at (500, 600).
    const QSize chrome = m_area->size() - m_area->viewport()->size();
    // The difference is what the frame and the scroll bars take up. Adding it to the outer size
    // leaves exactly 400 x 300 for the viewport, whatever the widget style draws around it.
    m_area->resize(QSize(400, 300) + chrome);
    // The window system may apply the new size later, so this retries until it has arrived.
    QTRY_COMPARE(m_area->viewport()->size(), QSize(400, 300));
    m_scroller = new SmoothScrollAreaAnimation(m_area, m_area);
    m_area->horizontalScrollBar()->setValue(500);
    m_area->verticalScrollBar()->setValue(600);
}

void tst_SmoothScrolling::cleanup()
{
    // Takes the scroller with it, as that is a child of the area; both pointers are then reset so
    // that neither is left dangling.
    delete m_area;
    m_area = nullptr;
    m_scroller = nullptr;
}

void tst_SmoothScrolling::pageFractions_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QPoint>("target");
    // Page steps 201 (horizontal) and 301 (vertical); the view stands at (500, 600).
    QTest::newRow("down by half a page") << "down 0.5" << QPoint(500, 750);
    // Half of 301 is 150.5, but the offset is 150 both down (750) and up (450): the fraction is
    // dropped towards zero.
    QTest::newRow("up by half a page") << "up 0.5" << QPoint(500, 450);
    QTest::newRow("down by a third") << "down 0.333" << QPoint(500, 700);
    QTest::newRow("page down") << "pagedown" << QPoint(500, 901);
    QTest::newRow("page up") << "pageup" << QPoint(500, 299);
    QTest::newRow("page left") << "pageleft" << QPoint(299, 600);
    QTest::newRow("page right") << "pageright" << QPoint(701, 600);
    // The counts are signed, horizontal first: 500 + 2 * 201 = 902 and 600 - 1 * 301 = 299.
    QTest::newRow("two pages each way") << "page 2 -1" << QPoint(902, 299);
}

void tst_SmoothScrolling::pageFractions()
{
    QFETCH(QString, call);
    QFETCH(QPoint, target);
    // Replaces the steps the area derived from its viewport. They differ per axis, so mixed-up
    // axes would show, and they are odd, so half a page is not a whole number.
    m_area->horizontalScrollBar()->setPageStep(201);
    m_area->verticalScrollBar()->setPageStep(301);
    // The first word picks the method and the others are its arguments, which lets one table cover
    // all the paging calls.
    const QStringList words = call.split(QLatin1Char(' '));
    if (words[0] == QLatin1String("down"))
        m_scroller->scrollDown(words[1].toDouble());
    else if (words[0] == QLatin1String("up"))
        m_scroller->scrollUp(words[1].toDouble());
    else if (words[0] == QLatin1String("pagedown"))
        m_scroller->scrollPageDown();
    else if (words[0] == QLatin1String("pageup"))
        m_scroller->scrollPageUp();
    else if (words[0] == QLatin1String("pageleft"))
        m_scroller->scrollPageLeft();
    else if (words[0] == QLatin1String("pageright"))
        m_scroller->scrollPageRight();
    else
        m_scroller->scrollPage(words[1].toInt(), words[2].toInt());
    QCOMPARE(m_scroller->animation()->state(), QAbstractAnimation::Running);
    QCOMPARE(m_scroller->animation()->startValue().toPoint(), QPoint(500, 600));
    QCOMPARE(m_scroller->animation()->endValue().toPoint(), target);
    QCOMPARE(m_scroller->animation()->easingCurve().type(), QEasingCurve::InOutCubic);
}

void tst_SmoothScrolling::unanimatedJumps()
{
    m_scroller->scrollBy(30, -40, false);
    QCOMPARE(m_scroller->currentPosition(), QPoint(530, 560));
    m_scroller->scrollTo(10, 20, false);
    QCOMPARE(m_scroller->currentPosition(), QPoint(10, 20));
    // The bars clamp to their ranges.
    m_scroller->scrollTo(-50, 100000, false);
    // 3000 of content less 300 of viewport puts the vertical end at 2700, while -50 ends at 0.
    QCOMPARE(m_scroller->currentPosition(), QPoint(0, m_area->verticalScrollBar()->maximum()));
    QCOMPARE(m_scroller->animation()->state(), QAbstractAnimation::Stopped);
}

void tst_SmoothScrolling::animatedScrollArrives()
{
    // A short flight keeps the wait below brief; QTRY_COMPARE runs the event loop, which the
    // animation needs to advance.
    m_scroller->animation()->setDuration(60);
    m_scroller->scrollTo(100, 200);
    QTRY_COMPARE(m_scroller->animation()->state(), QAbstractAnimation::Stopped);
    QCOMPARE(m_scroller->currentPosition(), QPoint(100, 200));
}

void tst_SmoothScrolling::scrollDuringScrollStartsFromTheView()
{
    m_scroller->scrollBy(0, 1000);
    QCOMPARE(m_scroller->animation()->endValue().toPoint(), QPoint(500, 1600));
    // Half way through the flight the view stands somewhere between.
    m_scroller->animation()->setCurrentTime(500);
    // setCurrentTime() applies the value for that time at once, so the view has already moved
    // without the event loop.
    const QPoint midFlight = m_scroller->currentPosition();
    QVERIFY(midFlight.y() > 600 && midFlight.y() < 1600);

    m_scroller->scrollBy(0, 100);
    QCOMPARE(m_scroller->animation()->state(), QAbstractAnimation::Running);
    QCOMPARE(m_scroller->animation()->startValue().toPoint(), midFlight);
    // The offset counts from where the view is, not from the target given up: adding to 1600 would
    // have ended at 1700.
    QCOMPARE(m_scroller->animation()->endValue().toPoint(), midFlight + QPoint(0, 100));
    // The view is already moving, so the new flight drops the slow start that InOutCubic gives a
    // scroll from rest.
    QCOMPARE(m_scroller->animation()->easingCurve().type(), QEasingCurve::OutCubic);
}

void tst_SmoothScrolling::ensureVisible_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("withMargins");
    QTest::addColumn<QPoint>("target"); // (-1, -1): no scroll
    // The viewport shows x 500..899 and y 600..899 (400 x 300); margins 20 and 30.
    QTest::newRow("inside, clear of the margins") << QRect(600, 700, 50, 50) << true << QPoint(-1, -1);
    QTest::newRow("left of the view") << QRect(100, 700, 50, 50) << true << QPoint(80, 600);
    // Fully visible, yet 510 - 20 = 490 lies left of the view's edge at 500, so the margin alone
    // causes a scroll.
    QTest::newRow("inside the left margin") << QRect(510, 700, 50, 50) << true << QPoint(490, 600);
    // QRect's right edge is x + width - 1 = 1049, and 1049 + 20 - 400 = 669 puts the margin at the
    // viewport's right side.
    QTest::newRow("right of the view") << QRect(1000, 700, 50, 50) << true << QPoint(669, 600);
    // The same sum with the vertical margin and height: 1049 + 30 - 300 = 779.
    QTest::newRow("below the view") << QRect(600, 1000, 50, 50) << true << QPoint(500, 779);
    QTest::newRow("above and left") << QRect(100, 100, 10, 10) << true << QPoint(80, 70);
    // Wider than the viewport: the right edge decides, as it is applied last.
    QTest::newRow("wider than the view") << QRect(450, 700, 600, 50) << true << QPoint(669, 600);
    // The rectangle is already in view, but without margins its corner is still brought to the
    // viewport's corner.
    QTest::newRow("without margins: top-left corner") << QRect(600, 700, 50, 50) << false << QPoint(600, 700);
}

void tst_SmoothScrolling::ensureVisible()
{
    QFETCH(QRect, rect);
    QFETCH(bool, withMargins);
    QFETCH(QPoint, target);
    QCOMPARE(m_area->viewport()->size(), QSize(400, 300));
    m_scroller->ensureVisible(rect, withMargins, 20, 30);
    if (target == QPoint(-1, -1)) {
        QCOMPARE(m_scroller->animation()->state(), QAbstractAnimation::Stopped);
        return;
    }
    QCOMPARE(m_scroller->animation()->state(), QAbstractAnimation::Running);
    QCOMPARE(m_scroller->animation()->startValue().toPoint(), QPoint(500, 600));
    QCOMPARE(m_scroller->animation()->endValue().toPoint(), target);
}

void tst_SmoothScrolling::ensureVisibleKeepsARunningAnimation()
{
    m_scroller->scrollBy(0, 1000);
    m_scroller->animation()->setCurrentTime(300);
    const int elapsed = m_scroller->animation()->currentTime();
    m_scroller->ensureVisible(10, 20, false, 0, 0);
    QCOMPARE(m_scroller->animation()->state(), QAbstractAnimation::Running);
    QCOMPARE(m_scroller->animation()->endValue().toPoint(), QPoint(10, 20));
    // The time has not gone back to 0, so the call gave the running animation a new end instead of
    // starting it again.
    QVERIFY(m_scroller->animation()->currentTime() >= elapsed);
}

void tst_SmoothScrolling::aPersonScrollingStopsTheFlight_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("thumb dragged") << QStringLiteral("thumb");
    QTest::newRow("wheel turned") << QStringLiteral("wheel");
    QTest::newRow("page key") << QStringLiteral("key");
}

void tst_SmoothScrolling::aPersonScrollingStopsTheFlight()
{
    QFETCH(QString, how);
    m_scroller->scrollBy(0, 1000);
    m_scroller->animation()->setCurrentTime(300);
    QScrollBar *bar = m_area->verticalScrollBar();
    const int before = bar->value();
    if (how == QLatin1String("thumb")) {
        // Counts as a slider move action, like a dragged thumb, which a plain setValue() would
        // not.
        bar->setSliderPosition(before + 400);
    } else if (how == QLatin1String("wheel")) {
        const QPoint at = m_area->viewport()->rect().center();
        // One notch down, sent to the viewport because that is where the wheel lands in real use.
        QWheelEvent wheel(at, m_area->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(m_area->viewport(), &wheel);
    } else {
        QTest::keyClick(bar, Qt::Key_PageDown);
    }
    QCOMPARE(m_scroller->animation()->state(), QAbstractAnimation::Stopped);
    // Stopping is not enough: the person's own scroll must have taken effect too.
    QVERIFY(bar->value() > before);

    // A scroll asked for afterwards flies again.
    m_scroller->scrollBy(0, 100);
    QCOMPARE(m_scroller->animation()->state(), QAbstractAnimation::Running);
}

void tst_SmoothScrolling::goneAreaIsIgnored()
{
    auto *area = new QScrollArea;
    // On the stack and without a parent argument, so the scroller outlives the area deleted next;
    // every later call has to cope with that.
    SmoothScrollAreaAnimation scroller(area);
    delete area;
    scroller.scrollBy(10, 10);
    scroller.scrollPageDown();
    scroller.scrollTo(5, 5, false);
    scroller.ensureVisible(QRect(0, 0, 5, 5), true, 2, 2);
    QCOMPARE(scroller.currentPosition(), QPoint(0, 0));
    QVERIFY(!scroller.pageSteps().isValid());
    QCOMPARE(scroller.animation()->state(), QAbstractAnimation::Stopped);
}

TW_TEST_MAIN(tst_SmoothScrolling)
#include "tst_smoothscrolling.moc"
