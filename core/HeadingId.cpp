/*
 * Converts heading numbers between level vectors and dotted text, and puts them in outline order.
 */
#include "core/HeadingId.h"

#include <QStringList>

#include <algorithm>

namespace Orvan {
namespace Util {

HeadingId::HeadingId(const QVector<int> &levels)
    : m_levels(levels)
{
}

HeadingId::HeadingId(const QString &text)
{
    QString normalized = text;
    // "]" and "-" are deliberately not separators here.
    for (const QChar separator : {u',', u':', u';', u'}', u')', u'/'})
        normalized.replace(separator, QLatin1Char('.'));
    // Empty parts vanish, so "1..2" and "1.2." both give the levels 1 and 2.
    const QStringList parts = normalized.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    // Text that is no number becomes 0: "1.b" gives 1 and 0.
    for (const QString &part : parts)
        m_levels << part.toInt();
}

HeadingId::~HeadingId() = default;

QString HeadingId::toString() const
{
    QStringList parts;
    for (int number : m_levels)
        parts << QString::number(number);
    return parts.join(QLatin1Char('.'));
}

bool HeadingId::operator<(const HeadingId &other) const
{
    // Levels compare as numbers, so 1.2 comes before 1.10.
    return std::lexicographical_compare(m_levels.cbegin(), m_levels.cend(), other.m_levels.cbegin(),
                                        other.m_levels.cend());
}

} // namespace Util
} // namespace Orvan
