#pragma once

#include <QByteArray>
#include <QImage>

namespace Orvan {
namespace Persistence {

// Pictures inside foreign files, format guessed from the bytes. One whose header claims more
// than 16384 pixels a side or 64 M pixels is not decoded: a small file could otherwise ask for
// gigabytes. A null image for anything that does not decode.
QImage decodeImportedImage(const QByteArray &bytes);

} // namespace Persistence
} // namespace Orvan
