#pragma once

#include <QByteArray>
#include <QImageIOHandler>
#include <QImageIOPlugin>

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

// A read-only handler of our formats: it reads only while it has a device and one of its
// format's keys.
class KeyedImageIOHandler : public QImageIOHandler
{
public:
    bool canRead() const override;
    bool read(QImage *image) override;

protected:
    virtual bool hasKey(const QByteArray &format) const = 0;
    virtual bool readImage(QImage &image) = 0;
};

// A plug-in of our formats: chosen only by its keys (format name or file suffix), never by
// content.
class KeyedImageIOPlugin : public QImageIOPlugin
{
public:
    Capabilities capabilities(QIODevice *device, const QByteArray &format) const override;
    QImageIOHandler *create(QIODevice *device, const QByteArray &format = QByteArray()) const override;

protected:
    virtual bool hasKey(const QByteArray &format) const = 0;
    virtual QImageIOHandler *newHandler() const = 0;
};

} // namespace UIUtil
} // namespace Orvan
