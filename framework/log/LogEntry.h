#pragma once

#include <QDateTime>
#include <QString>

namespace Orvan {
namespace UIUtil {

// One levelled message kept by the log window.
struct LogEntry
{
    QString source; // object name of the sender, "Unknown" when it has none
    QDateTime time; // local time of arrival
    int level = 0;
    QString text;
};

} // namespace UIUtil
} // namespace Orvan
