/*
 * Checks that CountdownMouseCursor puts an override cursor on the application while it counts and
 * takes off no cursor but its own. Four tests run real countdowns with start() and end them by
 * time, by stop(), by a zero duration or by deletion; the other two ask cursorFor() directly,
 * without a countdown. Qt keeps override cursors on one stack for the whole application, so the
 * tests share that state and cleanup() empties it.
 */
#include "tests/support/TestRegistry.h"
#include "widgets/controls/CountdownMouseCursor.h"

#include <QApplication>
#include <QBitmap>
#include <QSignalSpy>
#include <QTest>

using Orvan::UIUtil::CountdownMouseCursor;

class tst_CountdownCursor : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void countsDownToZero();
    void secondStartDoesNotStack();
    void destroyingRestores();
    void zeroDurationOnlyStops();
    void builtInShapes_data();
    void builtInShapes();
    void drawnPie();
};

// A test that stops at a failed check can leave cursors behind. Each call removes one, and
// overrideCursor() is null once the stack is empty.
void tst_CountdownCursor::cleanup()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void tst_CountdownCursor::countsDownToZero()
{
    CountdownMouseCursor countdown(nullptr, true);
    QSignalSpy ticks(&countdown, &CountdownMouseCursor::intervalReached);
    QSignalSpy zero(&countdown, &CountdownMouseCursor::zero);
    countdown.start(1000, 10);
    // The number of steps alone sets the total, ten ticks for each: 10 steps give 100 here, and 2
    // steps give 20 in the next test despite a longer duration.
    QCOMPARE(countdown.totalTicks(), 100);
    QVERIFY(countdown.isRunning());
    QVERIFY(QApplication::overrideCursor());
    QVERIFY(zero.wait(10000));
    // The last of the 100 ticks is reported by zero() instead of intervalReached(), which leaves
    // 99.
    QCOMPARE(ticks.count(), 99);
    QCOMPARE(zero.count(), 1);
    QVERIFY(!countdown.isRunning());
    QVERIFY(!QApplication::overrideCursor());
}

// A second start must replace the running count's cursor and not push another, so that a single
// stop() uncovers the cross cursor set beforehand.
void tst_CountdownCursor::secondStartDoesNotStack()
{
    QApplication::setOverrideCursor(Qt::CrossCursor);
    {
        CountdownMouseCursor countdown(nullptr, false);
        countdown.start(60000, 3);
        countdown.start(60000, 2);
        QCOMPARE(countdown.totalTicks(), 20);
        countdown.stop();
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
        // With nothing running, another stop() must not pop the cross cursor, which belongs to
        // someone else.
        countdown.stop();
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    }
    // The countdown has been destroyed by now. One restore must empty the stack, which shows that
    // it neither left a cursor nor took one too many.
    QApplication::restoreOverrideCursor();
    QVERIFY(!QApplication::overrideCursor());
}

void tst_CountdownCursor::destroyingRestores()
{
    auto *countdown = new CountdownMouseCursor(nullptr, true);
    countdown->start(60000, 5);
    QVERIFY(QApplication::overrideCursor());
    // The destructor has to remove the cursor, because no one else would know to take it off the
    // application.
    delete countdown;
    QVERIFY(!QApplication::overrideCursor());
}

void tst_CountdownCursor::zeroDurationOnlyStops()
{
    CountdownMouseCursor countdown(nullptr, false);
    countdown.start(60000, 1);
    // A zero duration ends the count in progress and begins no new one.
    countdown.start(0, 5);
    QVERIFY(!countdown.isRunning());
    QVERIFY(!QApplication::overrideCursor());
    // Steps of 0 or less count as one step.
    countdown.start(60000, -3);
    QCOMPARE(countdown.totalTicks(), 10);
}

// Rows run from the whole count left to none left. A total of 0 offers no share to work out, so it
// has a shape of its own.
void tst_CountdownCursor::builtInShapes_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<int>("shape");
    QTest::newRow("full count: blank") << 50 << 50 << int(Qt::BlankCursor);
    QTest::newRow("start shows remaining 0") << 50 << 0 << int(Qt::SizeVerCursor);
    QTest::newRow("half way") << 50 << 25 << int(Qt::SizeBDiagCursor);
    QTest::newRow("near the end") << 50 << 9 << int(Qt::SizeVerCursor);
    QTest::newRow("no count: wait") << 0 << 0 << int(Qt::WaitCursor);
}

void tst_CountdownCursor::builtInShapes()
{
    QFETCH(int, total);
    QFETCH(int, remaining);
    QFETCH(int, shape);
    CountdownMouseCursor countdown(nullptr, false);
    QCOMPARE(int(countdown.cursorFor(total, remaining).shape()), shape);
}

void tst_CountdownCursor::drawnPie()
{
    // With true the cursor is drawn as a pixmap; the shape test above passes false and gets Qt's
    // built-in shapes.
    CountdownMouseCursor countdown(nullptr, true);
    // The pie starts at angle 0 (right) and runs counter-clockwise: a quarter left of a
    // count fills the upper right quarter of the disc, which sits below and right of the tip.
    const QCursor empty = countdown.cursorFor(100, 0);
    const QCursor quarter = countdown.cursorFor(100, 25);
    const QCursor full = countdown.cursorFor(100, 100);
    QCOMPARE(empty.hotSpot(), QPoint(16, 16));
    const QImage emptyImage = empty.pixmap().toImage();
    const QImage quarterImage = quarter.pixmap().toImage();
    const QImage fullImage = full.pixmap().toImage();
    QCOMPARE(emptyImage.size(), QSize(32, 32));
    // Both points lie right of and below the hot spot at (16, 16), at opposite ends of the disc,
    // so a quarter pie covers the first and not the second.
    const QPoint upperRight(27, 19);
    const QPoint lowerLeft(19, 27);
    QCOMPARE(qAlpha(emptyImage.pixel(upperRight)), 0);
    QCOMPARE(qAlpha(emptyImage.pixel(lowerLeft)), 0);
    QCOMPARE(quarterImage.pixel(upperRight), qRgba(0, 0, 0, 255));
    QCOMPARE(qAlpha(quarterImage.pixel(lowerLeft)), 0);
    QCOMPARE(fullImage.pixel(lowerLeft), qRgba(0, 0, 0, 255));
    // Nothing is drawn above or left of the hot spot.
    QCOMPARE(qAlpha(fullImage.pixel(8, 8)), 0);
}

TW_TEST_MAIN(tst_CountdownCursor)
#include "tst_countdowncursor.moc"
