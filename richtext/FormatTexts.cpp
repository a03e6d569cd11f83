#include "richtext/FormatTexts.h"

#include <QStringList>

namespace Orvan {
namespace UIUtil {

namespace {

struct AlignmentRow
{
    const char *key;
    int flag;
    int qt;
};

const AlignmentRow kAlignments[] = {
    {"none", 0x1, 0},
    {"left", 0x2, Qt::AlignLeft},
    {"right", 0x4, Qt::AlignRight},
    {"hcenter", 0x8, Qt::AlignHCenter},
    {"justify", 0x10, Qt::AlignJustify},
    {"top", 0x20, Qt::AlignTop},
    {"bottom", 0x40, Qt::AlignBottom},
    {"vcenter", 0x80, Qt::AlignVCenter},
    {"absolute", 0x100, Qt::AlignAbsolute},
};

// A row whose value is 0 stands only for 0; any other row for all its bits.
bool matches(int value, int rowValue)
{
    return rowValue == 0 ? value == 0 : (value & rowValue) == rowValue;
}

} // namespace

int alignmentFromQt(Qt::Alignment qtAlignment)
{
    int flags = 0;
    for (const AlignmentRow &row : kAlignments) {
        if (matches(int(qtAlignment), row.qt))
            flags |= row.flag;
    }
    return flags;
}

QString alignmentToString(int flags)
{
    QStringList keys;
    for (const AlignmentRow &row : kAlignments) {
        if (matches(flags, row.flag))
            keys.append(QString::fromLatin1(row.key));
    }
    return keys.join(QLatin1Char(';'));
}

QString fontFamily(const QFont &font)
{
    const QString family = font.family();
    if (family.contains(QLatin1Char(','))) {
        const QStringList names = family.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (names.size() > 1)
            return names.first();
    }
    return family;
}

} // namespace UIUtil
} // namespace Orvan
