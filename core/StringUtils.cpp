/*
 * Text helpers that work on copies and leave their arguments untouched.
 */
#include "core/StringUtils.h"

#include <algorithm>

namespace Orvan {
namespace Util {

QString replaceFirst(const QString &text, const QString &what, const QString &with)
{
    // indexOf() finds an empty text at position 0, so without this test with would be put in front
    // of the text.
    if (what.isEmpty())
        return text;
    const int at = text.indexOf(what);
    if (at < 0)
        return text;
    QString result = text;
    result.replace(at, what.size(), with);
    return result;
}

QString removeFirst(const QString &text, const QString &what)
{
    return replaceFirst(text, what, QString());
}

QList<QPair<QString, QString>> sortStringPairs(const QList<QPair<QString, QString>> &pairs, int mode)
{
    using Pair = QPair<QString, QString>;
    QList<Pair> sorted = pairs;
    if (mode == 0) {
        // Lengths 2, 5, 2 come out as 5, 2, 2, with the two equal ones in their old order.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Pair &a, const Pair &b) { return a.first.size() > b.first.size(); });
    } else if (mode == 1) {
        std::stable_sort(sorted.begin(), sorted.end(), [](const Pair &a, const Pair &b) {
            const int byFirst = QString::compare(a.first, b.first, Qt::CaseSensitive);
            // The second text decides only between equal first texts: (a, z) comes before (b, a).
            if (byFirst != 0)
                return byFirst < 0;
            return QString::compare(a.second, b.second, Qt::CaseSensitive) < 0;
        });
    }
    return sorted;
}

} // namespace Util
} // namespace Orvan
