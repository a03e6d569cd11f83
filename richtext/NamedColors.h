#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

namespace Orvan {
namespace UIUtil {

// The colour of a table name in any letter case, of a "#" text, or of a colour keyword
// the platform knows; an invalid colour otherwise.
QColor colorFromName(const QString &text);

// The translated name of a colour (alpha ignored), "none" for the transparent colour,
// or its "#rrggbb" text when the table has no name for it.
QString colorToText(const QColor &colour);

// Every name colorFromName knows from the table (and its lower-case form), sorted by
// UTF-16 code units, so camel-case names come first.
QStringList namedColorNames();

} // namespace UIUtil
} // namespace Orvan
