/*
 * Writes a QImage to a device as PNG through libpng or as JPEG through libjpeg, chosen by the
 * format name. writePng and writeJpeg check the image, set up the library's structures, run
 * encodePng or encodeJpeg and release the structures whether or not that succeeded. Errors in both
 * libraries leave by a long jump, so objects with destructors are kept in the outer functions and
 * the encoders hold plain values. A failure comes back as false, and what the device has already
 * taken stays there.
 */
#include "persistence/native/MapPictureWriter.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QString>
#include <QtGlobal>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <png.h>
#include <jpeglib.h>
#include <jerror.h>

namespace Orvan {
namespace Persistence {

namespace {

// --- PNG ---

void writePngToDevice(png_structp png, png_bytep data, png_size_t length)
{
    // The pointer is the device given to png_set_write_fn. A short write and the -1 of a failed
    // one both end in png_error, which does not return.
    auto *device = static_cast<QIODevice *>(png_get_io_ptr(png));
    if (device->write(reinterpret_cast<const char *>(data), qint64(length)) != qint64(length))
        png_error(png, "the device did not take the data");
}

// Given in place of null, for which libpng would use its own flush, one that takes the device
// pointer for a C FILE.
void flushPngNothing(png_structp)
{
}

void ignorePngWarning(png_structp, png_const_charp)
{
}

// libpng requires that an error handler does not return, so this goes back to the setjmp in
// encodePng.
void pngJumpBack(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Text a plain PNG text chunk cannot hold in Latin-1, as Qt's writer decides it.
bool needsInternationalText(const QString &text)
{
    // The row is the high byte of the character. U+00E9 has row 0 and cell 0xe9, so it fits
    // Latin-1; U+20AC has row 0x20 and needs international text, as does a tab.
    for (const QChar c : text) {
        const uchar cell = c.cell();
        if (c.row() || (cell < 0x20 && cell != '\n') || (cell > 0x7e && cell < 0xa0))
            return true;
    }
    return false;
}

// The text chunk and the bytes it points at, alive while libpng copies them.
struct PngDescriptionText
{
    explicit PngDescriptionText(const QString &description)
        : key(QByteArrayLiteral("Description"))
    {
        chunk = png_text();
        chunk.key = key.data();
        // Short text is left uncompressed, as Qt's writer leaves it.
        const bool small = description.size() < 40;
        if (needsInternationalText(description)) {
            value = description.toUtf8();
            // A text of 39 characters is stored plain and one of 40 compressed; UTF-16 units are
            // counted, not the encoded bytes.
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
    // Holds bare pointers into the three arrays above, so it can be used only while this object
    // lives and they stay unchanged.
    png_text chunk;
};

// libpng's part, with nothing in it that needs destroying: a failure jumps back into it.
bool encodePng(png_structp png, png_infop info, QIODevice *device, const QImage &image, int level, png_text *text)
{
    // Has to come before the other libpng calls here, as their errors jump to this point and make
    // it return a second time, with a value other than zero.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, device, writePngToDevice, flushPngNothing);
    // A negative level leaves the library's default in force.
    if (level >= 0)
        png_set_compression_level(png, level);
    const bool alpha = image.format() == QImage::Format_ARGB32;
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    // States that all 8 bits of each channel carry information.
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
    // Writes the header and the chunks set above, so those calls must come first. The calls for
    // the byte order follow it, since png_set_filler depends on the colour type stored here.
    png_write_info(png, info);
    // A 32-bit pixel is 0xAARRGGBB in memory order of the machine.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);
    // The bytes lie as B, G, R, A: 0xFF102030 is 30 20 10 FF in memory and is written as 10 20 30,
    // followed by FF only with alpha.
    if (!alpha)
        png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
    // The bytes lie as A, R, G, B, so the first one is moved to the end with alpha and dropped
    // without.
    if (alpha)
        png_set_swap_alpha(png);
    else
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
    // One pass is enough because the picture is not interlaced. libpng changes its own copy of a
    // row, so the cast does not let it alter the image.
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, const_cast<png_bytep>(image.constScanLine(y)));
    png_write_end(png, info);
    return true;
}

// Premultiplied pixels are refused, unlike for JPEG: PNG stores colours not multiplied by alpha,
// and encodePng passes the rows on unconverted.
bool takesPng(const QImage &image)
{
    return !image.isNull() && (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32);
}

// Quality 100 gives level 0, no compression; 50 gives 450 / 91 = 4 and 0 gives 900 / 91 = 9 in
// whole numbers. Values above 100 count as 100, and a negative one becomes -1, for which encodePng
// sets no level.
bool writePng(QIODevice *device, const QImage &image, int quality, const QString &description)
{
    if (!device || !takesPng(image))
        return false;
    // Qt's reading of a quality: 100 is the quickest, 0 the smallest.
    const int level = quality < 0 ? -1 : (100 - qMin(quality, 100)) * 9 / 91;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngJumpBack, ignorePngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // encodePng has not run yet, so the write struct is released here.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Spaced as Qt's writer spaces a text it is given.
    const QString spaced = description.simplified();
    PngDescriptionText text(spaced);
    // An empty description passes null, and the file then gets no text chunk.
    const bool written = encodePng(png, info, device, image, level, spaced.isEmpty() ? nullptr : &text.chunk);
    png_destroy_write_struct(&png, &info);
    return written;
}

// --- JPEG ---

constexpr int JpegBufferBytes = 1 << 16;
// The longest comment a marker holds, with room for its length.
constexpr int LongestJpegComment = 65530;

// The callbacks cast info->dest, a pointer to the manager, to this struct, so the manager must
// remain its first member.
struct JpegDeviceDestination
{
    jpeg_destination_mgr manager;
    QIODevice *device;
    JOCTET buffer[JpegBufferBytes];
};

// Runs when compression starts and again after each full buffer, making the whole buffer free.
void startDestination(j_compress_ptr info)
{
    auto *destination = reinterpret_cast<JpegDeviceDestination *>(info->dest);
    destination->manager.next_output_byte = destination->buffer;
    destination->manager.free_in_buffer = JpegBufferBytes;
}

boolean emptyDestination(j_compress_ptr info)
{
    auto *destination = reinterpret_cast<JpegDeviceDestination *>(info->dest);
    // Writes the full buffer without looking at free_in_buffer, which libjpeg does not keep
    // current at this call.
    if (destination->device->write(reinterpret_cast<const char *>(destination->buffer), JpegBufferBytes) != JpegBufferBytes)
        ERREXIT(info, JERR_FILE_WRITE);
    startDestination(info);
    return TRUE;
}

void finishDestination(j_compress_ptr info)
{
    auto *destination = reinterpret_cast<JpegDeviceDestination *>(info->dest);
    // The bytes not yet written: 65536 less those still free, possibly none.
    const qint64 left = qint64(JpegBufferBytes - destination->manager.free_in_buffer);
    if (left > 0 && destination->device->write(reinterpret_cast<const char *>(destination->buffer), left) != left)
        ERREXIT(info, JERR_FILE_WRITE);
}

// The manager comes first here too, because jpegJumpBack casts info->err back to this struct.
struct JpegFailure
{
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

void jpegJumpBack(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegFailure *>(info->err)->back, 1);
}

// Replaces libjpeg's default, which prints to the standard error stream.
void sayNoJpegMessage(j_common_ptr)
{
}

// libjpeg's part, with nothing in it that needs destroying: a failure jumps back into it.
bool encodeJpeg(jpeg_compress_struct *info, JpegFailure *failure, JpegDeviceDestination *destination, const QImage &image,
            int quality, const QByteArray &comment)
{
    if (setjmp(failure->back))
        return false;
    jpeg_create_compress(info);
    // Must follow jpeg_create_compress, which would clear it.
    info->dest = &destination->manager;
    info->image_width = JDIMENSION(image.width());
    info->image_height = JDIMENSION(image.height());
    // Describes plain RGB for jpeg_set_defaults only; both values are replaced before compression
    // starts.
    info->input_components = 3;
    info->in_color_space = JCS_RGB;
    jpeg_set_defaults(info);
    // The resolution in whichever unit holds it the more exactly, as Qt's writer chooses.
    const int xMetre = image.dotsPerMeterX();
    const int yMetre = image.dotsPerMeterY();
    const qreal offInch = qAbs(xMetre * 2.54 / 100. - qRound(xMetre * 2.54 / 100.))
                          + qAbs(yMetre * 2.54 / 100. - qRound(yMetre * 2.54 / 100.));
    const qreal offCentimetre =
        (qAbs(xMetre / 100. - qRound(xMetre / 100.)) + qAbs(yMetre / 100. - qRound(yMetre / 100.))) * 2.54;
    // The centimetre error was multiplied by 2.54 so that both are in dots an inch. At 3780 dots a
    // metre on both axes they are 0.024 and 1.016, so inches win; on a tie centimetres are used.
    if (offInch < offCentimetre) {
        info->density_unit = 1;
        info->X_density = UINT16(qRound(xMetre * 2.54 / 100.));
        info->Y_density = UINT16(qRound(yMetre * 2.54 / 100.));
    } else {
        info->density_unit = 2;
        info->X_density = UINT16((xMetre + 50) / 100);
        info->Y_density = UINT16((yMetre + 50) / 100);
    }
    // TRUE keeps the quantisation values within the baseline limit of 255, which low qualities
    // would otherwise exceed.
    jpeg_set_quality(info, quality, TRUE);
    // The rows as they lie: the encoder reads the colours out of each 32-bit pixel itself,
    // ending in the same samples as three bytes a pixel would give it.
    info->in_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    // Must match the four-byte layout just chosen and be set before jpeg_start_compress reads it.
    info->input_components = 4;
    jpeg_start_compress(info, TRUE);
    if (!comment.isEmpty())
        jpeg_write_marker(info, JPEG_COM, reinterpret_cast<const JOCTET *>(comment.constData()),
                          unsigned(comment.size()));
    // jpeg_write_scanlines advances next_scanline itself, so the loop needs no counter.
    while (info->next_scanline < info->image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(int(info->next_scanline)));
        jpeg_write_scanlines(info, &row, 1);
    }
    // Flushes what is left through finishDestination, so a device that fails at the very end still
    // makes the result false.
    jpeg_finish_compress(info);
    return true;
}

bool takesJpeg(const QImage &image)
{
    return !image.isNull()
           && (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
               || image.format() == QImage::Format_ARGB32_Premultiplied);
}

bool writeJpeg(QIODevice *device, const QImage &image, int quality, const QString &description)
{
    if (!device || !takesJpeg(image))
        return false;
    QByteArray comment;
    if (!description.isEmpty()) {
        // Spaced as Qt's writer spaces a text it is given.
        comment = QByteArrayLiteral("Description: ") + description.simplified().toUtf8();
        // Counts bytes of UTF-8 with the prefix included; a longer comment would make libjpeg fail
        // the picture.
        comment.truncate(LongestJpegComment);
    }
    // Allocated outside encodeJpeg so that it is freed after a jump as well.
    auto destination = std::make_unique<JpegDeviceDestination>();
    destination->device = device;
    destination->manager.init_destination = startDestination;
    destination->manager.empty_output_buffer = emptyDestination;
    destination->manager.term_destination = finishDestination;
    JpegFailure failure;
    jpeg_compress_struct info{};
    // Fills in the default handlers, so the two replacements must be assigned after it.
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = jpegJumpBack;
    failure.manager.output_message = sayNoJpegMessage;
    const bool written = encodeJpeg(&info, &failure, destination.get(), image, quality < 0 ? 75 : qMin(quality, 100), comment);
    jpeg_destroy_compress(&info);
    return written;
}

} // namespace

bool MapPictureWriter::takes(const QImage &image, const QByteArray &format)
{
    // The names are compared exactly: "png" and "JPG" are not taken.
    return (format == "PNG" && takesPng(image)) || (format == "JPEG" && takesJpeg(image));
}

bool MapPictureWriter::write(QIODevice *device, const QImage &image, const QByteArray &format, int quality,
                             const QString &description)
{
    if (format == "PNG")
        return writePng(device, image, quality, description);
    if (format == "JPEG")
        return writeJpeg(device, image, quality, description);
    // Any other format is refused before the device is touched.
    return false;
}

} // namespace Persistence
} // namespace Orvan
