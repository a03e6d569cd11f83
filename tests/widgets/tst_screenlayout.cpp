/*
 * Checks helpers that describe screens as text, test whether a rectangle is visible on them and
 * place a window beside a word. Most tests pass in made-up screen rectangles, so their results
 * don't depend on the machine. The last two use the real screens and windows, and so need a
 * running GUI application with at least one screen.
 */
#include "tests/support/TestRegistry.h"
#include "widgets/controls/ScreenLayout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

using namespace Orvan::UIUtil;


namespace {

// The expected positions in besideARectangle_data are worked out from this size, so changing it
// means redoing them.
const QList<QRect> kOneScreen{QRect(0, 0, 1280, 1024)};
const QList<QRect> kTwoScreens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)};

} // namespace

class tst_ScreenLayout : public QObject
{
    Q_OBJECT
private slots:
    void layoutText_data();
    void layoutText();
    void rectTests_data();
    void rectTests();
    void besideARectangle_data();
    void besideARectangle();
    void applicationScreens();
    void scaleFactor();
};

void tst_ScreenLayout::layoutText_data()
{
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QString>("text");
    // br is QRect's bottom right corner, the last pixel inside, so a width of 1280 ends at 1279.
    // The screen at -1024 that is 1024 wide ends at -1 for the same reason.
    QTest::newRow("one screen") << kOneScreen << "sc=1,{i=0,tl={0,0},br={1279,1023}}";
    QTest::newRow("two side by side")
        << kTwoScreens << "sc=2,{i=0,tl={0,0},br={1919,1079}},{i=1,tl={1920,0},br={3839,1079}}";
    QTest::newRow("left of the primary")
        << QList<QRect>{QRect(0, 0, 800, 600), QRect(-1024, -100, 1024, 768)}
        << "sc=2,{i=0,tl={0,0},br={799,599}},{i=1,tl={-1024,-100},br={-1,667}}";
    QTest::newRow("none") << QList<QRect>() << "sc=0";
}

void tst_ScreenLayout::layoutText()
{
    QFETCH(QList<QRect>, screens);
    QFETCH(QString, text);
    QCOMPARE(screenLayoutText(screens), text);
}

void tst_ScreenLayout::rectTests_data()
{
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<bool>("mostly");
    QTest::addColumn<bool>("wholly");

    QTest::newRow("inside") << kOneScreen << QRect(100, 100, 400, 300) << 1.0 << true << true;
    QTest::newRow("exactly the screen") << kOneScreen << QRect(0, 0, 1280, 1024) << 1.0 << true << true;
    // Pixels 1080 to 1279 are visible, 200 of 400, so half: enough for 0.1 but not for 0.6 in the
    // next row.
    QTest::newRow("half off the right edge") << kOneScreen << QRect(1080, 100, 400, 300) << 0.1 << true << false;
    QTest::newRow("half is not 0.6") << kOneScreen << QRect(1080, 100, 400, 300) << 0.6 << false << false;
    QTest::newRow("5% visible") << kOneScreen << QRect(1260, 0, 400, 100) << 0.1 << false << false;
    QTest::newRow("wholly off") << kOneScreen << QRect(2000, 0, 100, 100) << 0.1 << false << false;
    // An empty rectangle counts as mostly on screen wherever it lies, but never as wholly on one.
    QTest::newRow("empty rectangle") << kOneScreen << QRect(5000, 5000, 0, 0) << 0.9 << true << false;
    // Each screen shows half: mostly on screen, but no one screen holds it.
    QTest::newRow("straddling two screens") << kTwoScreens << QRect(1820, 100, 200, 200) << 0.5 << true << false;
    // The halves aren't added up: 100 of 200 columns on each screen is 0.5, which meets 0.5 above
    // but not 0.6 here.
    QTest::newRow("straddling, fraction above each half")
        << kTwoScreens << QRect(1820, 100, 200, 200) << 0.6 << false << false;
    QTest::newRow("on the second screen") << kTwoScreens << QRect(2000, 100, 200, 200) << 1.0 << true << true;
    // Without screens the answer is no even for a fraction of 0.
    QTest::newRow("no screens") << QList<QRect>() << QRect(0, 0, 10, 10) << 0.0 << false << false;
}

void tst_ScreenLayout::rectTests()
{
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, rect);
    QFETCH(double, fraction);
    QFETCH(bool, mostly);
    QFETCH(bool, wholly);
    QCOMPARE(rectMostlyOnScreen(rect, fraction, screens), mostly);
    QCOMPARE(rectOnScreen(rect, screens), wholly);
}

void tst_ScreenLayout::besideARectangle_data()
{
    QTest::addColumn<QRect>("word");
    QTest::addColumn<QPoint>("at");
    // A 400 x 300 window on a 1280 x 1024 screen, 8 pixels away from the word.
    QTest::newRow("below, lined up with the word") << QRect(100, 100, 60, 20) << QPoint(100, 128);
    // Below would need 900 + 20 + 8 + 300 = 1228, past the foot at 1024, so the window goes above:
    // 900 - 8 - 300 = 592.
    QTest::newRow("above, at the screen's foot") << QRect(100, 900, 60, 20) << QPoint(100, 592);
    QTest::newRow("below, pushed back onto the screen") << QRect(1200, 100, 60, 20) << QPoint(880, 128);
    // Neither below nor above has room for 300 pixels, so it goes to the side: 100 + 60 + 8 = 168.
    // In the next row the right side is too narrow as well, and the left gives 1000 - 8 - 400 =
    // 592.
    QTest::newRow("right of a tall word") << QRect(100, 200, 60, 700) << QPoint(168, 200);
    QTest::newRow("left of a tall word at the right") << QRect(1000, 200, 60, 700) << QPoint(592, 200);
    // The screen's centre is (639, 511) in whole pixels, less half the window, 200 and 150.
    QTest::newRow("no word: centred") << QRect() << QPoint(439, 361);
}

void tst_ScreenLayout::besideARectangle()
{
    QFETCH(QRect, word);
    QFETCH(QPoint, at);
    const QSize size(400, 300);
    const QRect screen = kOneScreen.first();
    const QPoint placed = besideRect(word, size, screen);
    QCOMPARE(placed, at);
    QVERIFY(screen.contains(QRect(placed, size)));
    // A null rectangle intersects nothing, so this also holds for the row without a word.
    QVERIFY(!QRect(placed, size).intersects(word));
}

void tst_ScreenLayout::applicationScreens()
{
    const QList<QRect> screens = screenGeometries();
    QCOMPARE(screens.size(), QGuiApplication::screens().size());
    QVERIFY(!screens.isEmpty());
    QCOMPARE(screenLayoutText(), screenLayoutText(screens));
    const QRect first = screens.first();
    QVERIFY(rectOnScreen(first.adjusted(10, 10, -10, -10)));
    // Ten pixels stick out to the left. That fails even if another screen adjoins there, since one
    // screen has to hold it all.
    QVERIFY(!rectOnScreen(first.adjusted(-10, 0, 0, 0)));
    // Half of the rectangle stays on the first screen, which is above the 0.4 asked for.
    QVERIFY(rectMostlyOnScreen(first.translated(first.width() / 2, 0), 0.4));
}

void tst_ScreenLayout::scaleFactor()
{
    QCOMPARE(screenScaleFactor(nullptr), 1.0);
    QWidget widget;
    QVERIFY(!widget.windowHandle());
    // Before it is shown the widget has no window handle and so no screen to ask, and the factor
    // falls back to 1.
    QCOMPARE(screenScaleFactor(&widget), 1.0);

    QWidget *child = new QWidget(&widget);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // The factor is the logical DPI over 96, so a screen at 144 gives 1.5.
    QScreen *screen = widget.windowHandle()->screen();
    QVERIFY(screen);
    // A child answers for the screen of its window.
    QCOMPARE(screenScaleFactor(child), screen->logicalDotsPerInch() / 96.0);
}

TW_TEST_MAIN(tst_ScreenLayout)
#include "tst_screenlayout.moc"
