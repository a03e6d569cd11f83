/*
 * Connects PICT drawing to Qt's image reader: handler and plug-in accept the same two keys, "pict"
 * and "pct", and a read succeeds only when QPictFile gives an image that is not null.
 */
#include "richtext/image/PictImageIOPlugin.h"

#include "richtext/image/QPictFile.h"

#include <QImage>

namespace Orvan {
namespace UIUtil {

bool PictImageIOHandler::hasKey(const QByteArray &format) const
{
    return isImageFormatKey(format, {"pict", "pct"});
}

bool PictImageIOHandler::readImage(QImage &image)
{
    image = QPictFile().load(device());
    return !image.isNull();
}

bool PictImageIOPlugin::hasKey(const QByteArray &format) const
{
    return isImageFormatKey(format, {"pict", "pct"});
}

QImageIOHandler *PictImageIOPlugin::newHandler() const
{
    return new PictImageIOHandler;
}

} // namespace UIUtil
} // namespace Orvan

#include "moc_PictImageIOPlugin.cpp"
