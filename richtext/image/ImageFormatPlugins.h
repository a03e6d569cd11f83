#pragma once

#include <QByteArray>

class QIODevice;

#include <initializer_list>

namespace Orvan {
namespace UIUtil {

// Adds the WMF ("wmf"), PICT ("pict", "pct") and SVGX ("svgx") readers to Qt's image reader,
// chosen by format name or file suffix. Called once at start-up, before the first image is
// read; later calls do nothing.
void registerImageFormatPlugins();

// What is left on the device, read in pieces so that a cap costs nothing when the data is
// small. More than maxSize bytes sets tooLarge and gives empty bytes.
QByteArray readImageDeviceBytes(QIODevice *device, qint64 maxSize, bool *tooLarge = nullptr);

// Our image formats match their keys exactly: "WMF" is not "wmf".
inline bool isImageFormatKey(const QByteArray &format, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        if (format == key)
            return true;
    }
    return false;
}

} // namespace UIUtil
} // namespace Orvan
