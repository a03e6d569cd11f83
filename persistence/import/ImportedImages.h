#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace Orvan {
namespace Persistence {

// Pictures inside foreign files, format guessed from the bytes. One whose header claims more
// than 16384 pixels a side or 64 M pixels is not decoded: a small file could otherwise ask for
// gigabytes. A null image for anything that does not decode.
QImage decodeImportedImage(const QByteArray &bytes);

// A name from a foreign file made safe as a resource name, which exporters later use as a
// file name: only its last path component, characters other than letters, digits, ".", "-"
// and "_" replaced by "_"; "", "." and ".." become "image".
QString safeResourceName(const QString &name);

} // namespace Persistence
} // namespace Orvan
