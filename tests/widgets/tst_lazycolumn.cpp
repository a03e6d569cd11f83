#include "tests/support/TestRegistry.h"
#include "widgets/controls/ColumnRowHeights.h"
#include "widgets/controls/LazyWidgetColumn.h"

#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using Orvan::UIUtil::ColumnRowHeights;
using Orvan::UIUtil::LazyWidgetColumn;

namespace {

// A column of rows whose widgets are plain widgets of a height chosen per key, in a scroll
// area; it counts the widgets made and handed back.
struct ColumnFixture
{
    explicit ColumnFixture(int rows)
    {
        area.setWidgetResizable(true);
        area.resize(300, 400);
        column = new LazyWidgetColumn;
        column->setEstimatedHeight(50);
        column->setMaker([this](const QUuid &key) -> QWidget * {
            auto *widget = new QWidget(column);
            widget->setMinimumHeight(heights.value(key));
            widget->setProperty("key", key);
            everMade.insert(key);
            ++made;
            return widget;
        });
        column->setReleaser([this](const QUuid &key, QWidget *widget) {
            if (key == kept)
                return false;
            delete widget;
            ++released;
            return true;
        });
        connect = QObject::connect(column, &LazyWidgetColumn::rowMade, column, [](QWidget *widget) { widget->show(); });
        QVector<QUuid> keys;
        for (int i = 0; i < rows; ++i) {
            keys.append(QUuid::createUuid());
            // Heights that the estimate never guesses, so that every measure moves rows.
            heights.insert(keys.last(), 20 + (i * 37) % 90);
        }
        area.setWidget(column);
        column->setRows(keys);
        area.show();
    }

    // Every made widget stands at the sum of the rows above it, as tall as its row, in order.
    bool madeRowsStackUp() const
    {
        for (int row = 0; row < column->rowCount(); ++row) {
            QWidget *widget = column->widgetAt(row);
            if (widget && widget->geometry() != QRect(0, column->rowTop(row), column->width(), column->rowHeight(row)))
                return false;
        }
        return column->height() >= column->rowTop(column->rowCount());
    }
    int madeCount() const { return column->madeWidgets().size(); }

    QScrollArea area;
    LazyWidgetColumn *column;
    QHash<QUuid, int> heights;
    QUuid kept;
    QSet<QUuid> everMade;
    int made = 0;
    int released = 0;
    QMetaObject::Connection connect;
};

} // namespace

// The column of rows made as they come into view: the heights behind it, which rows are made
// and handed back, and where they stand.
class tst_LazyColumn : public QObject
{
    Q_OBJECT

private slots:
    void heightsAgreeWithASimpleSum();
    void onlyRowsNearTheViewAreMade();
    void scrollingThroughMakesEveryRowInItsPlace();
    void growingWidgetMovesTheRowsBelow();
    void refusedReleaseKeepsTheWidget();
    void jumpToTheEndShowsTheLastRow();
    void rowsKeepWidgetsAndHeightsOfKeysThatStay();
    void rowScrolledToKeepsItsPlaceWhileRowsAboveItGrow_data();
    void rowScrolledToKeepsItsPlaceWhileRowsAboveItGrow();
};

void tst_LazyColumn::heightsAgreeWithASimpleSum()
{
    // Random heights and changes against the plain running sum, after every step.
    QRandomGenerator random(69);
    for (int n : {0, 1, 2, 7, 64, 300}) {
        QVector<int> reference(n);
        QVector<int> given(n);
        for (int i = 0; i < n; ++i) {
            given[i] = random.bounded(3) == 0 ? -1 : random.bounded(60);
            reference[i] = given.at(i) < 0 ? 25 : given.at(i);
        }
        ColumnRowHeights heights;
        heights.assign(given, 25);
        for (int step = 0; step < 200; ++step) {
            if (n > 0) {
                const int row = random.bounded(n);
                const int height = random.bounded(4) == 0 ? 0 : random.bounded(120);
                QCOMPARE(heights.setHeight(row, height), height != reference.at(row));
                reference[row] = height;
                QVERIFY(heights.isMeasured(row));
            }
            int top = 0;
            for (int row = 0; row < n; ++row) {
                QCOMPARE(heights.top(row), top);
                top += reference.at(row);
            }
            QCOMPARE(heights.total(), top);
            const int y = random.bounded(top + 40) - 20;
            const int found = heights.rowAt(y);
            if (n == 0) {
                QCOMPARE(found, -1);
            } else if (y < 0) {
                QCOMPARE(found, 0);
            } else if (y >= top) {
                QCOMPARE(found, n - 1);
            } else {
                QVERIFY(heights.top(found) <= y);
                QVERIFY(y < heights.top(found) + heights.height(found));
            }
        }
    }
}

void tst_LazyColumn::onlyRowsNearTheViewAreMade()
{
    ColumnFixture fixture(5000);
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.area));
    // Rows of 20 to 110 pixels: a viewport of 400 holds a handful, with their margins a few dozen.
    QVERIFY(fixture.madeCount() > 3);
    QVERIFY2(fixture.madeCount() < 60, qPrintable(QString::number(fixture.madeCount())));
    QVERIFY(fixture.column->widgetAt(0));
    QVERIFY(!fixture.column->widgetAt(4999));
    QVERIFY(fixture.madeRowsStackUp());
    // The rows never made stand at the estimate, so the column is about as tall as all rows.
    QVERIFY(fixture.column->height() > 5000 * 40);
}

void tst_LazyColumn::scrollingThroughMakesEveryRowInItsPlace()
{
    ColumnFixture fixture(400);
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.area));
    QScrollBar *bar = fixture.area.verticalScrollBar();
    for (int guard = 0; guard < 2000 && bar->value() < bar->maximum(); ++guard) {
        bar->setValue(bar->value() + 150);
        QCoreApplication::processEvents();
        QVERIFY(fixture.madeRowsStackUp());
        // What the viewport shows is made: the rows at its top and bottom edges have widgets.
        const int top = bar->value();
        for (int y : {top, top + fixture.area.viewport()->height() - 1})
            QVERIFY2(fixture.column->childAt(5, y), qPrintable(QStringLiteral("nothing at %1").arg(y)));
        QVERIFY(fixture.madeCount() < 80);
    }
    QCOMPARE(bar->value(), bar->maximum());
    // Every row was shown on the way, and the column is now exactly as tall as its rows.
    QCOMPARE(fixture.everMade.size(), 400);
    QVERIFY(fixture.released > 0);
    int total = 0;
    for (const int height : qAsConst(fixture.heights))
        total += height;
    QCOMPARE(fixture.column->rowTop(400), total);
}

void tst_LazyColumn::growingWidgetMovesTheRowsBelow()
{
    ColumnFixture fixture(50);
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.area));
    QWidget *first = fixture.column->widgetAt(0);
    QWidget *second = fixture.column->widgetAt(1);
    QVERIFY(first && second);
    const int secondTop = second->y();
    const int height = fixture.column->height();
    first->setMinimumHeight(first->minimumHeight() + 33);
    QTRY_COMPARE(second->y(), secondTop + 33);
    QCOMPARE(fixture.column->height(), height + 33);
    QVERIFY(fixture.madeRowsStackUp());
    // Hidden, it takes no room.
    first->hide();
    QTRY_COMPARE(second->y(), 0);
}

void tst_LazyColumn::refusedReleaseKeepsTheWidget()
{
    ColumnFixture fixture(3000);
    fixture.kept = fixture.column->keyAt(1);
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.area));
    QPointer<QWidget> kept = fixture.column->widgetAt(1);
    QPointer<QWidget> other = fixture.column->widgetAt(2);
    QVERIFY(kept && other);
    fixture.area.verticalScrollBar()->setValue(fixture.area.verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    QVERIFY(!other);
    QVERIFY(kept);
    QCOMPARE(fixture.column->widgetAt(1), kept.data());
    QVERIFY(fixture.madeRowsStackUp());
}

void tst_LazyColumn::jumpToTheEndShowsTheLastRow()
{
    // The estimate is too small for most rows: measured, the column grows below the view,
    // which stays at the end.
    ColumnFixture fixture(3000);
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.area));
    QScrollBar *bar = fixture.area.verticalScrollBar();
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    QWidget *last = fixture.column->widgetAt(2999);
    QVERIFY(last);
    QCOMPARE(bar->value(), bar->maximum());
    QCOMPARE(last->geometry().bottom() + 1, bar->value() + fixture.area.viewport()->height());
    QVERIFY(fixture.madeRowsStackUp());
}

void tst_LazyColumn::rowsKeepWidgetsAndHeightsOfKeysThatStay()
{
    ColumnFixture fixture(10);
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.area));
    const QUuid a = fixture.column->keyAt(0);
    const QUuid b = fixture.column->keyAt(1);
    QPointer<QWidget> widgetOfA = fixture.column->widgetAt(0);
    QPointer<QWidget> widgetOfB = fixture.column->widgetAt(1);
    const int made = fixture.made;
    // Reordered and shortened: a stays made below b, and the widget of a key gone is hidden.
    QVector<QUuid> keys{b, a};
    fixture.column->setRows(keys);
    QCOMPARE(fixture.made, made);
    QCOMPARE(fixture.column->widgetAt(0), widgetOfB.data());
    QCOMPARE(fixture.column->widgetAt(1), widgetOfA.data());
    QCOMPARE(fixture.column->rowOf(a), 1);
    QCOMPARE(fixture.column->rowOf(fixture.column->keyAt(0)), 0);
    QCOMPARE(widgetOfA->y(), fixture.heights.value(b));
    QCOMPARE(fixture.column->height(), qMax(fixture.area.viewport()->height(), fixture.heights.value(a) + fixture.heights.value(b)));
}

void tst_LazyColumn::rowScrolledToKeepsItsPlaceWhileRowsAboveItGrow_data()
{
    QTest::addColumn<bool>("anchored");
    QTest::addColumn<bool>("atTop");
    // The row a scroll was asked for stays where it shows; without one, the first row in view
    // does, and the row asked for moves down by what grew between them.
    QTest::newRow("row scrolled to") << true << false;
    QTest::newRow("first row in view") << false << false;
    // A view at the top stays at the top, whichever row was scrolled to.
    QTest::newRow("view at the top") << true << true;
}

void tst_LazyColumn::rowScrolledToKeepsItsPlaceWhileRowsAboveItGrow()
{
    QFETCH(bool, anchored);
    QFETCH(bool, atTop);
    ColumnFixture fixture(300);
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.area));
    QScrollBar *bar = fixture.area.verticalScrollBar();
    bar->setValue(atTop ? 0 : 2000);
    QCoreApplication::processEvents();
    // Two made rows in view, one below the other: the lower one is the row scrolled to.
    const int viewTop = bar->value();
    const int upper = fixture.column->rowOf(fixture.column->childAt(5, viewTop + 20)->property("key").toUuid());
    const int lower = fixture.column->rowOf(fixture.column->childAt(5, viewTop + 300)->property("key").toUuid());
    QVERIFY(upper >= 0 && lower > upper + 1);
    if (anchored)
        fixture.column->setAnchorKey(fixture.column->keyAt(lower));
    const int lowerOnScreen = fixture.column->rowTop(lower) - bar->value();
    const int upperOnScreen = fixture.column->rowTop(upper) - bar->value();

    // A row between them grows, as a text settling into its width does.
    QWidget *between = fixture.column->widgetAt(upper + 1);
    between->setMinimumHeight(between->minimumHeight() + 70);
    QTRY_COMPARE(fixture.column->rowTop(lower + 1), fixture.column->rowTop(lower) + fixture.column->rowHeight(lower));
    QCoreApplication::processEvents();
    QVERIFY(fixture.madeRowsStackUp());
    if (atTop) {
        QCOMPARE(bar->value(), 0);
    } else if (anchored) {
        QCOMPARE(fixture.column->rowTop(lower) - bar->value(), lowerOnScreen);
        QCOMPARE(fixture.column->rowTop(upper) - bar->value(), upperOnScreen - 70);
    } else {
        QCOMPARE(fixture.column->rowTop(upper) - bar->value(), upperOnScreen);
        QCOMPARE(fixture.column->rowTop(lower) - bar->value(), lowerOnScreen + 70);
    }
}

TW_TEST_MAIN(tst_LazyColumn)
#include "tst_lazycolumn.moc"
