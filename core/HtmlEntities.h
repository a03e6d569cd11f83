#pragma once

#include <QByteArray>
#include <QChar>

namespace Orvan {
namespace Util {

// The character of a named character reference (case-sensitive), or U+0000 when
// the name is unknown. The table is built once, on first use.
QChar lookupHtmlEntity(const QByteArray &name);

} // namespace Util
} // namespace Orvan
