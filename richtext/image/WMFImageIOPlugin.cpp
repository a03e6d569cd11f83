#include "richtext/image/WMFImageIOPlugin.h"

#include "richtext/image/QWinMetaFile.h"

#include <QImage>

namespace Orvan {
namespace UIUtil {

bool WMFImageIOHandler::hasKey(const QByteArray &format) const
{
    return isImageFormatKey(format, {"wmf"});
}

bool WMFImageIOHandler::readImage(QImage &image)
{
    QWinMetaFile metafile;
    if (!metafile.load(device()))
        return false;
    // A box smaller than a pixel reads as a null image, not as a failure.
    image = metafile.toImage();
    return true;
}

bool WMFImageIOPlugin::hasKey(const QByteArray &format) const
{
    return isImageFormatKey(format, {"wmf"});
}

QImageIOHandler *WMFImageIOPlugin::newHandler() const
{
    return new WMFImageIOHandler;
}

} // namespace UIUtil
} // namespace Orvan

#include "moc_WMFImageIOPlugin.cpp"
