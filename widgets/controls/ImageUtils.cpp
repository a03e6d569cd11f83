/*
 * Reads pictures through QMovie, describes images and movies as short texts, and recolours images.
 * The functions that take bytes share one helper, which builds a temporary buffer and movie for
 * the call, so nothing is kept and each call decodes again. The movie texts work instead on a
 * movie the caller holds. The recolouring functions change an ARGB32 copy and leave the image
 * passed in as it was.
 */
#include "widgets/controls/ImageUtils.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QMovie>

namespace Orvan {
namespace UIUtil {

namespace {

const char *const kImageUtilsContext = "Orvan::UIUtil::ImageUtils";

// Runs fn on a movie reading the bytes; the buffer must outlive the movie's reads.
template <typename F>
auto withMovieOfData(const QByteArray &bytes, const QString &format, F fn)
{
    // QBuffer wants a non-const array, hence the local, implicitly shared copy. The movie is
    // declared after the buffer and so destroyed before it; swapping them would leave the movie
    // with a dead device.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QMovie movie(&buffer, format.toLatin1());
    return fn(movie);
}

int imageUtilsChannel(int value, double fraction)
{
    // Truncated, not rounded: 100 at 0.5 gives 100 + 77.5, so 177. A fraction outside 0 to 1 is
    // caught by the clamp: 100 at 2.0 gives 410, returned as 255.
    const int faded = int(value + (255 - value) * fraction);
    return qBound(0, faded, 255);
}

} // namespace

QImage imageFromMovieData(const QByteArray &bytes, const QString &format)
{
    return withMovieOfData(bytes, format, [](QMovie &movie) {
        // A new movie has no current image until a frame is read. Bytes that cannot be decoded
        // leave it null, and a null image is returned.
        movie.jumpToFrame(0);
        return movie.currentImage();
    });
}

int movieFrameCount(const QByteArray &bytes, const QString &format)
{
    return withMovieOfData(bytes, format, [](QMovie &movie) { return movie.frameCount(); });
}

bool isAnimatedImageData(const QByteArray &bytes, const QString &format)
{
    // QMovie reports 0 frames when it cannot tell the number, so such data counts as still.
    return movieFrameCount(bytes, format) > 1;
}

bool isAnimatedImageFile(const QString &fileName)
{
    QMovie movie(fileName);
    return movie.isValid() && movie.frameCount() > 1;
}

QString movieFormatText(QMovie *movie)
{
    return movie ? QString::fromLatin1(movie->format()) : QString();
}

QString movieSizeText(QMovie *movie)
{
    return movie ? imageSizeText(movie->currentImage()) : QString();
}

QString movieFramesText(QMovie *movie)
{
    if (!movie)
        return QString();
    const int delay = movie->nextFrameDelay();
    // The delay is in milliseconds and the rate is rounded down: 40 gives 25 fps, 30 gives 33.
    // Without a positive delay there is no rate to divide out, and only the count is shown.
    if (delay > 0)
        return QCoreApplication::translate(kImageUtilsContext, "%1 frames, %2 fps")
            .arg(movie->frameCount())
            .arg(1000 / delay);
    return QCoreApplication::translate(kImageUtilsContext, "%1 frames").arg(movie->frameCount());
}

QString imageFormatText(const QImage &image)
{
    // Indexed by the value of QImage::Format, so the order must follow that enum: Format_RGB32 is
    // 4 and picks the fifth name. The context in each entry must equal kImageUtilsContext, or the
    // lookup below finds no translation.
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "invalid image format"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "monochrome"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "monochrome"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "indexed 8 bit colormap"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "rgb 32 bits"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "rgb 32 bits + alpha"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "rgb 32 bits + alpha"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "rgb 16 bits (5-6-5)"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "rgb + alpha 24 bits (8-5-6-5)"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "rgb 24 bits (6-6-6)"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "rgb 24 bits + alpha (6-6-6-6)"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "rgb 16 bits (5-5-5)"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "rgb + alpha 24 bits (8-5-5-5)"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "rgb 24 bits (8-8-8)"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "rgb 16 bits (4-4-4)"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "rgb + alpha 16 bits (4-4-4-4)"),
        // The later formats of Qt, which grey and 16-bit PNG files, among others, are read into.
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "rgb 32 bits"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "rgb 32 bits + alpha"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "rgb 32 bits + alpha"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "rgb 30 bits (10-10-10)"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "rgb + alpha 32 bits (2-10-10-10)"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "rgb 30 bits (10-10-10)"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "rgb + alpha 32 bits (2-10-10-10)"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "alpha 8 bits"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "grayscale 8 bits"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "rgb 48 bits (16-16-16)"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "rgb + alpha 64 bits (16-16-16-16)"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "rgb + alpha 64 bits (16-16-16-16)"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "grayscale 16 bits"),
        QT_TRANSLATE_NOOP("Orvan::UIUtil::ImageUtils", "rgb 24 bits (8-8-8)"),
    };
    static_assert(sizeof(names) / sizeof(names[0]) == QImage::NImageFormats, "a name for every image format");
    const int format = int(image.format());
    if (format < 0 || format >= int(sizeof(names) / sizeof(names[0])))
        return QCoreApplication::translate(kImageUtilsContext, "unknown image format");
    return QCoreApplication::translate(kImageUtilsContext, names[format]);
}

QString imageSizeText(const QImage &image)
{
    return QStringLiteral("%1x%2").arg(image.width()).arg(image.height());
}

QString imageByteCountText(const QImage &image)
{
    // Line padding counts too: a 3x2 image at 24 bits, allocated by Qt, has lines of 12 bytes
    // instead of 9, so 24 bytes.
    return QCoreApplication::translate(kImageUtilsContext, "%1 bytes").arg(image.sizeInBytes());
}

QImage fadeImage(const QImage &image, double fraction)
{
    // In ARGB32 each pixel is one QRgb whose colours are not multiplied by alpha, so they can
    // change while alpha stays. scanLine() detaches from the caller's data. A null image has no
    // lines and comes back null.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(imageUtilsChannel(qRed(p), fraction), imageUtilsChannel(qGreen(p), fraction),
                            imageUtilsChannel(qBlue(p), fraction), qAlpha(p));
        }
    }
    return result;
}

QImage replaceColor(const QImage &image, const QColor &from, const QColor &to)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb match = from.rgba();
    const QRgb replacement = to.rgba();
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            // Opaque red (0xffff0000) does not match half-transparent red (0x80ff0000), and
            // blended pixels along an edge keep their colour.
            if (line[x] == match)
                line[x] = replacement;
        }
    }
    return result;
}

} // namespace UIUtil
} // namespace Orvan
