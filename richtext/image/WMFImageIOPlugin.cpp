#include "richtext/image/WMFImageIOPlugin.h"

#include "richtext/image/ImageFormatPlugins.h"
#include "richtext/image/QWinMetaFile.h"

#include <QImage>

namespace Orvan {
namespace UIUtil {

bool WMFImageIOHandler::canRead() const
{
    return device() && isImageFormatKey(format(), {"wmf"});
}

bool WMFImageIOHandler::read(QImage *image)
{
    if (!device() || !isImageFormatKey(format(), {"wmf"}) || !image)
        return false;
    QWinMetaFile metafile;
    if (!metafile.load(device()))
        return false;
    // A box smaller than a pixel reads as a null image, not as a failure.
    *image = metafile.toImage();
    return true;
}

QImageIOPlugin::Capabilities WMFImageIOPlugin::capabilities(QIODevice *, const QByteArray &format) const
{
    return isImageFormatKey(format, {"wmf"}) ? CanRead : Capabilities();
}

QImageIOHandler *WMFImageIOPlugin::create(QIODevice *device, const QByteArray &format) const
{
    auto *handler = new WMFImageIOHandler;
    handler->setDevice(device);
    handler->setFormat(format);
    return handler;
}

} // namespace UIUtil
} // namespace Orvan

#include "moc_WMFImageIOPlugin.cpp"
