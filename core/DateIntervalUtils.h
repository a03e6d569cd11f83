#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace Orvan {
namespace Util {

// The repeat intervals of periodic checks (such as the update check).
enum DateInterval { Never = 0, Daily = 1, Weekly = 2, Monthly = 3, Quarterly = 4, HalfYearly = 5, Yearly = 6 };

// Interval kinds with their key texts, dates moved on by an interval, and how long ago a
// time was, told in words.
class DateIntervalUtils
{
    Q_DECLARE_TR_FUNCTIONS(Orvan::Util::DateIntervalUtils)
public:
    // Empty for an unknown kind.
    static QString intervalToKey(int kind);
    static QString intervalName(int kind);
    // The seven kinds, Never to Yearly.
    static QList<int> intervalValues();
    // Case-sensitive; -1 for an unknown key.
    static int intervalFromKey(const QString &key);

    // from (now when from is null) moved forward by one interval; month arithmetic clamps
    // the day. Never and unknown kinds give the start unchanged.
    static QDateTime addInterval(int kind, const QDateTime &from);
    // How long before now when was ("about an hour ago", "yesterday evening ", a weekday,
    // "on ..."); empty for an invalid time.
    static QString relativeTimeText(const QDateTime &when);

    // The clock that "now" is read from; an empty function restores the system clock.
    // Tests set a fixed time here.
    using Clock = std::function<QDateTime()>;
    static void setClock(Clock clock);
    static QDateTime now();
};

} // namespace Util
} // namespace Orvan
