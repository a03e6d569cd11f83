#pragma once

#include <QByteArray>

#include <initializer_list>

namespace Orvan {
namespace UIUtil {

// Adds the WMF ("wmf"), PICT ("pict", "pct") and SVGX ("svgx") readers to Qt's image reader,
// chosen by format name or file suffix. Called once at start-up, before the first image is
// read; later calls do nothing.
void registerImageFormatPlugins();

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
