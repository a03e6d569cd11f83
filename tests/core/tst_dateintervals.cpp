/*
 * Checks repeat intervals, numbered 0 to 6, and the wording that tells how long ago a time was.
 * Both parts read the current time through a clock that can be replaced, so the tests install a
 * fixed one with setClock() and the results do not depend on when they run. That clock is shared
 * by the whole class, which is why cleanup() resets it after each test. The expected wordings are
 * compared letter by letter, spaces included.
 */
#include <QLocale>
#include <QTest>

#include "core/DateIntervalUtils.h"
#include "tests/support/TestRegistry.h"

using Orvan::Util::DateIntervalUtils;

namespace {

// Builds a local time, as QDateTime does when it gets no time zone, so the wall clock hours in the
// rows hold in the machine's own zone.
QDateTime dateIntervalTestTime(int year, int month, int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

} // namespace

class tst_DateIntervals : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void keysAndNames_data();
    void keysAndNames();
    void unknownKinds();
    void addInterval_data();
    void addInterval();
    void addIntervalFromNowReadsTheClock();
    void relativeTimeText_data();
    void relativeTimeText();
    void invalidTimeHasNoText();
};

void tst_DateIntervals::initTestCase()
{
    // Weekday and month names in English, whatever the machine's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_DateIntervals::cleanup()
{
    // Qt Test calls cleanup() after every data row, so a fixed clock set by one row cannot reach
    // the next.
    DateIntervalUtils::setClock({});
}

void tst_DateIntervals::keysAndNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");

    QTest::newRow("never") << 0 << QStringLiteral("never") << QStringLiteral("Never");
    QTest::newRow("daily") << 1 << QStringLiteral("daily") << QStringLiteral("Daily");
    QTest::newRow("weekly") << 2 << QStringLiteral("weekly") << QStringLiteral("Weekly");
    QTest::newRow("monthly") << 3 << QStringLiteral("monthly") << QStringLiteral("Monthly");
    QTest::newRow("quarterly") << 4 << QStringLiteral("quarterly") << QStringLiteral("Quarterly");
    QTest::newRow("half-yearly") << 5 << QStringLiteral("halfyearly") << QStringLiteral("Half Yearly");
    QTest::newRow("yearly") << 6 << QStringLiteral("yearly") << QStringLiteral("Yearly");
}

void tst_DateIntervals::keysAndNames()
{
    QFETCH(int, kind);
    QFETCH(QString, key);
    QFETCH(QString, name);
    // Keys and names are separate texts: kind 5 has the key halfyearly and the name Half Yearly.
    QCOMPARE(DateIntervalUtils::intervalToKey(kind), key);
    QCOMPARE(DateIntervalUtils::intervalName(kind), name);
    QCOMPARE(DateIntervalUtils::intervalFromKey(key), kind);
    // Each kind has to stand at its own index, so the list must stay in the order 0 to 6.
    QCOMPARE(DateIntervalUtils::intervalValues().at(kind), kind);
}

void tst_DateIntervals::unknownKinds()
{
    QCOMPARE(DateIntervalUtils::intervalValues().size(), 7);
    // Keys are lower case and the lookup respects case, so the display name Weekly is not accepted
    // as a key. A failed lookup gives -1, as 0 is already taken by never.
    QCOMPARE(DateIntervalUtils::intervalFromKey(QStringLiteral("Weekly")), -1);
    QCOMPARE(DateIntervalUtils::intervalFromKey(QString()), -1);
    QCOMPARE(DateIntervalUtils::intervalToKey(7), QString());
    QCOMPARE(DateIntervalUtils::intervalName(-1), QString());
}

void tst_DateIntervals::addInterval_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("expected");

    const QDateTime endOfJanuary = dateIntervalTestTime(2021, 1, 31, 10);
    QTest::newRow("never") << 0 << endOfJanuary << endOfJanuary;
    QTest::newRow("daily") << 1 << endOfJanuary << dateIntervalTestTime(2021, 2, 1, 10);
    QTest::newRow("weekly") << 2 << endOfJanuary << dateIntervalTestTime(2021, 2, 7, 10);
    // 31 February does not exist, so the day falls back to the last one of the month while the
    // hour stays. Quarterly does the same three months on, giving 30 April, and half-yearly keeps
    // the 31st because July has one.
    QTest::newRow("monthly clamps the day") << 3 << endOfJanuary << dateIntervalTestTime(2021, 2, 28, 10);
    QTest::newRow("quarterly clamps the day") << 4 << endOfJanuary << dateIntervalTestTime(2021, 4, 30, 10);
    QTest::newRow("half-yearly") << 5 << endOfJanuary << dateIntervalTestTime(2021, 7, 31, 10);
    QTest::newRow("yearly from a leap day") << 6 << dateIntervalTestTime(2020, 2, 29, 8)
                                            << dateIntervalTestTime(2021, 2, 28, 8);
    // An unknown kind leaves the time as it was, just like never.
    QTest::newRow("unknown kind") << 9 << endOfJanuary << endOfJanuary;
}

void tst_DateIntervals::addInterval()
{
    QFETCH(int, kind);
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, expected);
    QCOMPARE(DateIntervalUtils::addInterval(kind, from), expected);
}

void tst_DateIntervals::addIntervalFromNowReadsTheClock()
{
    // An invalid start time makes addInterval() count from the clock. One day after 31 December
    // 2022, 23:30 also carries over into the next month and year.
    DateIntervalUtils::setClock([] { return dateIntervalTestTime(2022, 12, 31, 23, 30); });
    QCOMPARE(DateIntervalUtils::addInterval(1, QDateTime()), dateIntervalTestTime(2023, 1, 1, 23, 30));
}

void tst_DateIntervals::relativeTimeText_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("text");

    // Wednesday 17 March 2021, noon.
    const QDateTime noon = dateIntervalTestTime(2021, 3, 17, 12);
    QTest::newRow("10 seconds") << noon << noon.addSecs(-10) << QStringLiteral("10 seconds ago");
    QTest::newRow("45 seconds") << noon << noon.addSecs(-45) << QStringLiteral("less than a minute ago");
    // Minutes are cut to whole ones, not rounded: 90 seconds give 1, and 24 minutes 59 seconds in
    // the next row give 24. The plural stays even for 1.
    QTest::newRow("90 seconds") << noon << noon.addSecs(-90) << QStringLiteral("about 1 minutes ago");
    QTest::newRow("24 minutes") << noon << noon.addSecs(-24 * 60 - 59) << QStringLiteral("about 24 minutes ago");
    QTest::newRow("30 minutes") << noon << noon.addSecs(-30 * 60) << QStringLiteral("about half an hour ago");
    QTest::newRow("40 minutes") << noon << noon.addSecs(-40 * 60) << QStringLiteral("less than an hour ago");
    QTest::newRow("62 minutes") << noon << noon.addSecs(-62 * 60) << QStringLiteral("about an hour ago");
    // The hour count is padded to three places, so 2 has two extra spaces in front and 10 has one.
    QTest::newRow("2 hours 20") << noon << noon.addSecs(-140 * 60) << QStringLiteral("about   2 hours ago");
    // 624 minutes are 10.4 hours, of which the text keeps the whole 10.
    QTest::newRow("10.4 hours in whole hours") << noon << noon.addSecs(-624 * 60)
                                               << QStringLiteral("about  10 hours ago");
    QTest::newRow("yesterday 16:00") << noon << dateIntervalTestTime(2021, 3, 16, 16)
                                     << QStringLiteral("yesterday late afternoon");
    QTest::newRow("yesterday 13:00") << noon << dateIntervalTestTime(2021, 3, 16, 13)
                                     << QStringLiteral("yesterday early afternoon");
    // The space at the end is part of the expected text.
    QTest::newRow("yesterday 20:00") << noon << dateIntervalTestTime(2021, 3, 16, 20)
                                     << QStringLiteral("yesterday evening ");
    QTest::newRow("yesterday morning") << dateIntervalTestTime(2021, 3, 17, 8) << dateIntervalTestTime(2021, 3, 16, 10)
                                       << QStringLiteral("yesterday morning");
    // The hour of the past time picks the part of the day: 7:00 is early morning, 10:00 in the row
    // above is morning.
    QTest::newRow("yesterday early morning") << dateIntervalTestTime(2021, 3, 17, 6)
                                             << dateIntervalTestTime(2021, 3, 16, 7)
                                             << QStringLiteral("yesterday early morning");
    // Only 20 hours lie between the two times, as in the 16:00 row above, but here they fall in
    // different months and the weekday is expected.
    QTest::newRow("over a month boundary") << dateIntervalTestTime(2021, 4, 1, 12) << dateIntervalTestTime(2021, 3, 31, 16)
                                           << QStringLiteral("Wednesday");
    // 13 hours back on the same date is past the range told in hours, and it is not yesterday, so
    // the weekday name is used.
    QTest::newRow("earlier the same day") << dateIntervalTestTime(2021, 3, 17, 23) << dateIntervalTestTime(2021, 3, 17, 10)
                                          << QStringLiteral("Wednesday");
    QTest::newRow("three days") << noon << noon.addDays(-3) << QStringLiteral("Sunday");
    QTest::newRow("ten days") << noon << noon.addDays(-10) << QStringLiteral("Sunday a week ago");
    QTest::newRow("a month") << noon << dateIntervalTestTime(2021, 2, 15, 9) << QStringLiteral("on Mon February 15 21");
    // A time ahead of the clock gives a negative count in the seconds wording.
    QTest::newRow("in the future") << noon << noon.addSecs(5) << QStringLiteral("-5 seconds ago");
}

void tst_DateIntervals::relativeTimeText()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, when);
    QFETCH(QString, text);
    // The lambda captures now by value because the clock stays installed until cleanup(), after
    // this function's variables are gone.
    DateIntervalUtils::setClock([now] { return now; });
    QCOMPARE(DateIntervalUtils::relativeTimeText(when), text);
}

void tst_DateIntervals::invalidTimeHasNoText()
{
    QCOMPARE(DateIntervalUtils::relativeTimeText(QDateTime()), QString());
}

TW_TEST_GUILESS_MAIN(tst_DateIntervals)
#include "tst_dateintervals.moc"
