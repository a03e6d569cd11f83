#include "persistence/native/PngMapWriter.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QString>
#include <QtGlobal>

#include <png.h>

namespace Orvan {
namespace Persistence {

namespace {

void writeToDevice(png_structp png, png_bytep data, png_size_t length)
{
    auto *device = static_cast<QIODevice *>(png_get_io_ptr(png));
    if (device->write(reinterpret_cast<const char *>(data), qint64(length)) != qint64(length))
        png_error(png, "the device did not take the data");
}

void flushNothing(png_structp)
{
}

void ignoreWarning(png_structp, png_const_charp)
{
}

void jumpBack(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Text a plain PNG text chunk cannot hold in Latin-1, as Qt's writer decides it.
bool needsInternationalText(const QString &text)
{
    for (const QChar c : text) {
        const uchar cell = c.cell();
        if (c.row() || (cell < 0x20 && cell != '\n') || (cell > 0x7e && cell < 0xa0))
            return true;
    }
    return false;
}

// The text chunk and the bytes it points at, alive while libpng copies them.
struct DescriptionText
{
    explicit DescriptionText(const QString &description)
        : key(QByteArrayLiteral("Description"))
    {
        chunk = png_text();
        chunk.key = key.data();
        // Short text is left uncompressed, as Qt's writer leaves it.
        const bool small = description.size() < 40;
        if (needsInternationalText(description)) {
            value = description.toUtf8();
            chunk.compression = small ? PNG_ITXT_COMPRESSION_NONE : PNG_ITXT_COMPRESSION_zTXt;
            chunk.itxt_length = size_t(value.size());
            chunk.lang = language.data();
            chunk.lang_key = key.data();
        } else {
            value = description.toLatin1();
            chunk.compression = small ? PNG_TEXT_COMPRESSION_NONE : PNG_TEXT_COMPRESSION_zTXt;
            chunk.text_length = size_t(value.size());
        }
        chunk.text = value.data();
    }

    QByteArray key;
    QByteArray value;
    QByteArray language = QByteArrayLiteral("UTF-8");
    png_text chunk;
};

// libpng's part, with nothing in it that needs destroying: a failure jumps back into it.
bool encode(png_structp png, png_infop info, QIODevice *device, const QImage &image, int level, png_text *text)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, device, writeToDevice, flushNothing);
    if (level >= 0)
        png_set_compression_level(png, level);
    const bool alpha = image.format() == QImage::Format_ARGB32;
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_color_8 bits{};
    bits.red = bits.green = bits.blue = 8;
    bits.alpha = alpha ? 8 : 0;
    png_set_sBIT(png, info, &bits);
    if (image.dotsPerMeterX() > 0 || image.dotsPerMeterY() > 0) {
        png_set_pHYs(png, info, png_uint_32(image.dotsPerMeterX()), png_uint_32(image.dotsPerMeterY()),
                     PNG_RESOLUTION_METER);
    }
    if (text)
        png_set_text(png, info, text, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    // A 32-bit pixel is 0xAARRGGBB in memory order of the machine.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);
    if (!alpha)
        png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
    if (alpha)
        png_set_swap_alpha(png);
    else
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, const_cast<png_bytep>(image.constScanLine(y)));
    png_write_end(png, info);
    return true;
}

} // namespace

bool PngMapWriter::takes(const QImage &image)
{
    return !image.isNull() && (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32);
}

bool PngMapWriter::write(QIODevice *device, const QImage &image, int quality, const QString &description)
{
    if (!device || !takes(image))
        return false;
    // Qt's reading of a quality: 100 is the quickest, 0 the smallest.
    const int level = quality < 0 ? -1 : (100 - qMin(quality, 100)) * 9 / 91;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpBack, ignoreWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Spaced as Qt's writer spaces a text it is given.
    const QString spaced = description.simplified();
    DescriptionText text(spaced);
    const bool written = encode(png, info, device, image, level, spaced.isEmpty() ? nullptr : &text.chunk);
    png_destroy_write_struct(&png, &info);
    return written;
}

} // namespace Persistence
} // namespace Orvan
