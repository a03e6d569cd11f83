/*
 * Registers the static image plug-ins with Qt and supplies the shared parts of keyed handlers and
 * plug-ins. A plug-in reports and creates readers by format key; the handler checks device and key
 * again before it passes the image to readImage. A separate helper reads a device's bytes up to a
 * size limit.
 */
#include "richtext/image/ImageFormatPlugins.h"

#include <QIODevice>
#include <QImage>
#include <QtPlugin>

// Defined by moc for each of our static image plug-ins.
extern const QStaticPlugin qt_static_plugin_WMFImageIOPlugin();
extern const QStaticPlugin qt_static_plugin_PictImageIOPlugin();
extern const QStaticPlugin qt_static_plugin_SVGXImageIOPlugin();

namespace Orvan {
namespace UIUtil {

void registerImageFormatPlugins()
{
    // The static's initializer runs once, on the first call, so repeated calls do not register the
    // plug-ins again.
    static const bool registered = [] {
        qRegisterStaticPluginFunction(qt_static_plugin_WMFImageIOPlugin());
        qRegisterStaticPluginFunction(qt_static_plugin_PictImageIOPlugin());
        qRegisterStaticPluginFunction(qt_static_plugin_SVGXImageIOPlugin());
        return true;
    }();
    Q_UNUSED(registered)
}

bool KeyedImageIOHandler::canRead() const
{
    return device() && hasKey(format());
}

bool KeyedImageIOHandler::read(QImage *image)
{
    if (!device() || !hasKey(format()) || !image)
        return false;
    return readImage(*image);
}

QImageIOPlugin::Capabilities KeyedImageIOPlugin::capabilities(QIODevice *, const QByteArray &format) const
{
    return hasKey(format) ? CanRead : Capabilities();
}

QImageIOHandler *KeyedImageIOPlugin::create(QIODevice *device, const QByteArray &format) const
{
    QImageIOHandler *handler = newHandler();
    handler->setDevice(device);
    handler->setFormat(format);
    return handler;
}

QByteArray readImageDeviceBytes(QIODevice *device, qint64 maxSize, bool *tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    QByteArray bytes;
    if (!device)
        return bytes;
    // A sequential device cannot tell its full size, so only the check in the loop limits it.
    if (!device->isSequential() && device->size() - device->pos() > maxSize) {
        if (tooLarge)
            *tooLarge = true;
        return QByteArray();
    }
    constexpr qint64 kPiece = 64 * 1024;
    while (true) {
        const QByteArray piece = device->read(kPiece);
        if (piece.isEmpty())
            break;
        // Tested before appending, so the result never exceeds maxSize; exactly maxSize bytes
        // still pass. Beyond that everything read is dropped, not cut short.
        if (bytes.size() + piece.size() > maxSize) {
            if (tooLarge)
                *tooLarge = true;
            return QByteArray();
        }
        bytes += piece;
    }
    return bytes;
}

} // namespace UIUtil
} // namespace Orvan
