/*
 * Reads SVGX pictures for Qt's image classes: the plugin hands out a handler, which takes the
 * device's bytes up to a limit and renders them to an image.
 */
#include "richtext/image/SVGXImageIOPlugin.h"

#include "richtext/image/SvgxPictures.h"

#include <QImage>

namespace Orvan {
namespace UIUtil {

bool SVGXImageIOHandler::hasKey(const QByteArray &format) const
{
    return isImageFormatKey(format, {"svgx"});
}

bool SVGXImageIOHandler::readImage(QImage &image)
{
    constexpr qint64 kMaxSvgxDeviceBytes = 256 * 1024 * 1024;
    bool tooLarge = false;
    const QByteArray bytes = readImageDeviceBytes(device(), kMaxSvgxDeviceBytes, &tooLarge);
    if (tooLarge)
        return false;
    // Size 0 keeps the picture's own size; data that does not decode gives a null image.
    image = imageFromSvgxData(bytes, 0);
    return !image.isNull();
}

bool SVGXImageIOPlugin::hasKey(const QByteArray &format) const
{
    return isImageFormatKey(format, {"svgx"});
}

QImageIOHandler *SVGXImageIOPlugin::newHandler() const
{
    return new SVGXImageIOHandler;
}

} // namespace UIUtil
} // namespace Orvan

#include "moc_SVGXImageIOPlugin.cpp"
