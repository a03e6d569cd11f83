/*
 * Turns image alignment values into fixed text keys and back by searching one constant table.
 */
#include "core/ImageAlignment.h"

#include <QCoreApplication>

namespace Orvan {
namespace Util {

namespace {

struct AlignmentRow
{
    int value;
    const char *key;
    const char *name;
};

// Values and keys must stay unique for the two lookups to undo each other, since the first match
// wins.
const AlignmentRow kAlignmentRows[] = {
    {ImageAlignmentNotAligned, "notaligned", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Not aligned")},
    {ImageAlignmentCentered, "centered", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Centered")},
    {ImageAlignmentStretched, "stretched", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Stretched")},
    {ImageAlignmentTiled, "tiled", QT_TRANSLATE_NOOP("Orvan::Global::Enums", "Tiled")},
};

} // namespace

QString imageAlignmentToKey(int value)
{
    for (const AlignmentRow &row : kAlignmentRows) {
        if (row.value == value)
            return QLatin1String(row.key);
    }
    return QString();
}

int imageAlignmentFromKey(const QString &key)
{
    for (const AlignmentRow &row : kAlignmentRows) {
        if (key == QLatin1String(row.key))
            return row.value;
    }
    // Matching is exact, so "Centered" also gives -1; callers need to check for it before using
    // the result as an alignment.
    return -1;
}

} // namespace Util
} // namespace Orvan
