#include "richtext/image/PictImageIOPlugin.h"

#include "richtext/image/ImageFormatPlugins.h"
#include "richtext/image/QPictFile.h"

#include <QImage>

namespace Orvan {
namespace UIUtil {

bool PictImageIOHandler::canRead() const
{
    return device() && isImageFormatKey(format(), {"pict", "pct"});
}

bool PictImageIOHandler::read(QImage *image)
{
    if (!device() || !isImageFormatKey(format(), {"pict", "pct"}) || !image)
        return false;
    QPictFile picture;
    *image = picture.load(device());
    return !image->isNull();
}

QImageIOPlugin::Capabilities PictImageIOPlugin::capabilities(QIODevice *, const QByteArray &format) const
{
    return isImageFormatKey(format, {"pict", "pct"}) ? CanRead : Capabilities();
}

QImageIOHandler *PictImageIOPlugin::create(QIODevice *device, const QByteArray &format) const
{
    auto *handler = new PictImageIOHandler;
    handler->setDevice(device);
    handler->setFormat(format);
    return handler;
}

} // namespace UIUtil
} // namespace Orvan

#include "moc_PictImageIOPlugin.cpp"
