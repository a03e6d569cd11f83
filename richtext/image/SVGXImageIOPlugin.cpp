#include "richtext/image/SVGXImageIOPlugin.h"

#include "richtext/image/ImageFormatPlugins.h"
#include "richtext/image/SvgxPictures.h"

#include <QImage>
#include <QIODevice>

namespace Orvan {
namespace UIUtil {

namespace {

constexpr qint64 kMaxSvgxDeviceBytes = 256 * 1024 * 1024;

} // namespace

bool SVGXImageIOHandler::canRead() const
{
    return device() && isImageFormatKey(format(), {"svgx"});
}

bool SVGXImageIOHandler::read(QImage *image)
{
    if (!device() || !isImageFormatKey(format(), {"svgx"}) || !image)
        return false;
    bool tooLarge = false;
    const QByteArray bytes = readImageDeviceBytes(device(), kMaxSvgxDeviceBytes, &tooLarge);
    if (tooLarge)
        return false;
    *image = imageFromSvgxData(bytes, 0);
    return !image->isNull();
}

QImageIOPlugin::Capabilities SVGXImageIOPlugin::capabilities(QIODevice *, const QByteArray &format) const
{
    return isImageFormatKey(format, {"svgx"}) ? CanRead : Capabilities();
}

QImageIOHandler *SVGXImageIOPlugin::create(QIODevice *device, const QByteArray &format) const
{
    auto *handler = new SVGXImageIOHandler;
    handler->setDevice(device);
    handler->setFormat(format);
    return handler;
}

} // namespace UIUtil
} // namespace Orvan

#include "moc_SVGXImageIOPlugin.cpp"
