/*
 * Maps repeat interval kinds to key texts, translated names and date steps, and puts into words
 * how long ago a time was. The key, name and value lookups all walk one table, while the date step
 * is chosen in a separate switch. Relative texts, and date steps from a null start, take the
 * present from now(), which asks a replaceable clock before the system one.
 */
#include "core/DateIntervalUtils.h"

#include <QLocale>

namespace Orvan {
namespace Util {

namespace {

struct DateIntervalRow
{
    int kind;
    const char *key;
    // Source text, not yet translated; intervalName() passes it to tr(), so the context in the
    // table must equal the class's own.
    const char *name;
};

// Row order is the order of intervalValues(). A new kind needs a row here and a case in
// addInterval(), which otherwise returns the start unchanged.
const DateIntervalRow dateIntervalRows[] = {
    {Never, "never", QT_TRANSLATE_NOOP("Orvan::Util::DateIntervalUtils", "Never")},
    {Daily, "daily", QT_TRANSLATE_NOOP("Orvan::Util::DateIntervalUtils", "Daily")},
    {Weekly, "weekly", QT_TRANSLATE_NOOP("Orvan::Util::DateIntervalUtils", "Weekly")},
    {Monthly, "monthly", QT_TRANSLATE_NOOP("Orvan::Util::DateIntervalUtils", "Monthly")},
    {Quarterly, "quarterly", QT_TRANSLATE_NOOP("Orvan::Util::DateIntervalUtils", "Quarterly")},
    {HalfYearly, "halfyearly", QT_TRANSLATE_NOOP("Orvan::Util::DateIntervalUtils", "Half Yearly")},
    {Yearly, "yearly", QT_TRANSLATE_NOOP("Orvan::Util::DateIntervalUtils", "Yearly")},
};

const DateIntervalRow *dateIntervalRow(int kind)
{
    for (const DateIntervalRow &row : dateIntervalRows) {
        if (row.kind == kind)
            return &row;
    }
    return nullptr;
}

// The static is built on first use and starts empty, so now() reads the system clock until
// setClock() writes a function through this reference.
DateIntervalUtils::Clock &dateIntervalClock()
{
    static DateIntervalUtils::Clock clock;
    return clock;
}

// The relative-time phrases are shared with the rest of the program's texts.
QString relativeTimePhrase(const char *text)
{
    return QCoreApplication::translate("QCoreApplication", text);
}

// The limits rise, so each test needs just its upper bound: hour 13 fails hour < 12, passes hour <
// 15 and gives the early afternoon.
QString yesterdayPhrase(int hour)
{
    if (hour < 9)
        return relativeTimePhrase("yesterday early morning");
    if (hour < 12)
        return relativeTimePhrase("yesterday morning");
    if (hour < 15)
        return relativeTimePhrase("yesterday early afternoon");
    if (hour < 18)
        return relativeTimePhrase("yesterday late afternoon");
    // The space at the end is part of the lookup text; dropping it would miss an existing
    // translation.
    return relativeTimePhrase("yesterday evening ");
}

} // namespace

QString DateIntervalUtils::intervalToKey(int kind)
{
    const DateIntervalRow *row = dateIntervalRow(kind);
    return row ? QString::fromLatin1(row->key) : QString();
}

QString DateIntervalUtils::intervalName(int kind)
{
    const DateIntervalRow *row = dateIntervalRow(kind);
    return row ? tr(row->name) : QString();
}

QList<int> DateIntervalUtils::intervalValues()
{
    QList<int> kinds;
    for (const DateIntervalRow &row : dateIntervalRows)
        kinds.append(row.kind);
    return kinds;
}

int DateIntervalUtils::intervalFromKey(const QString &key)
{
    for (const DateIntervalRow &row : dateIntervalRows) {
        if (key == QLatin1String(row.key))
            return row.kind;
    }
    return -1;
}

QDateTime DateIntervalUtils::addInterval(int kind, const QDateTime &from)
{
    const QDateTime start = from.isNull() ? now() : from;
    switch (kind) {
    case Daily:
        return start.addDays(1);
    case Weekly:
        return start.addDays(7);
    case Monthly:
        // From 31 January this gives the last day of February.
        return start.addMonths(1);
    case Quarterly:
        return start.addMonths(3);
    case HalfYearly:
        return start.addMonths(6);
    case Yearly:
        return start.addYears(1);
    default:
        return start;
    }
}

QString DateIntervalUtils::relativeTimeText(const QDateTime &when)
{
    if (!when.isValid())
        return QString();
    const QDateTime current = now();
    // The weekday and hour below are read from this value, so it has to be in the same time spec
    // as the clock; the difference in seconds is unaffected.
    const QDateTime then = when.toTimeSpec(current.timeSpec());
    const qint64 seconds = then.secsTo(current);
    if (seconds < 30)
        return relativeTimePhrase("%1 seconds ago").arg(seconds);
    if (seconds < 60)
        return relativeTimePhrase("less than a minute ago");
    // Whole minutes, rounded down: 1499 seconds are 24 minutes and still get a number, 1500 are 25
    // and become half an hour.
    const qint64 minutes = seconds / 60;
    if (minutes < 25)
        return relativeTimePhrase("about %1 minutes ago").arg(minutes);
    if (minutes < 35)
        return relativeTimePhrase("about half an hour ago");
    if (minutes < 60)
        return relativeTimePhrase("less than an hour ago");
    if (minutes < 65)
        return relativeTimePhrase("about an hour ago");
    // The fraction is kept so that the format below rounds to the nearest hour: 100 minutes are
    // 1.67 hours and read as 2.
    const double hours = minutes / 60.0;
    // Whole hours, right-aligned in three places; one significant digit in exponent
    // form would turn 10 hours into "1e+01".
    if (hours < 12)
        return relativeTimePhrase("about %1 hours ago").arg(QString::asprintf("%3.0f", hours));
    if (hours < 24 && current.date().day() - then.date().day() == 1)
        return yesterdayPhrase(then.time().hour());
    const double days = hours / 24;
    const QLocale locale;
    const QString weekday = locale.dayName(then.date().dayOfWeek(), QLocale::LongFormat);
    if (days < 7)
        return weekday;
    // Weekday names repeat after seven days, so the second week needs the added words, and
    // anything older gets a date.
    if (days < 14)
        return relativeTimePhrase("%1 a week ago").arg(weekday);
    return relativeTimePhrase("on %1").arg(locale.toString(then, QStringLiteral("ddd MMMM d yy")));
}

void DateIntervalUtils::setClock(Clock clock)
{
    dateIntervalClock() = std::move(clock);
}

QDateTime DateIntervalUtils::now()
{
    const Clock &clock = dateIntervalClock();
    return clock ? clock() : QDateTime::currentDateTime();
}

} // namespace Util
} // namespace Orvan
