#pragma once

#include <QString>
#include <QStringList>

namespace Orvan {
namespace OrvanUtil {

// The "title" of every "Text" element of a native document file, in document order (empty
// for one without a title); an empty list for a missing or malformed file.
QStringList textIdeaTitles(const QString &path);

} // namespace OrvanUtil
} // namespace Orvan
