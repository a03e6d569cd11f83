/*
 * Compresses a 32-bit QImage to JPEG on a device through libjpeg. write() checks the input,
 * installs the error and destination callbacks and calls encode(), which runs the compression. The
 * output gathers in a fixed buffer that the callbacks pass to the device. An error in libjpeg or
 * on the device jumps back into encode(), which returns false, and write() then releases the
 * compressor as it does after success.
 */
#include "persistence/native/JpegMapWriter.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QString>
#include <QtGlobal>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>
#include <jerror.h>

namespace Orvan {
namespace Persistence {

namespace {

constexpr int BufferBytes = 1 << 16;
// The longest comment a marker holds, with room for its length.
constexpr int LongestComment = 65530;

// The manager must stay the first member: the callbacks receive only a pointer to it and cast that
// to the whole struct.
struct DeviceDestination
{
    jpeg_destination_mgr manager;
    QIODevice *device;
    JOCTET buffer[BufferBytes];
};

void startDestination(j_compress_ptr info)
{
    auto *destination = reinterpret_cast<DeviceDestination *>(info->dest);
    destination->manager.next_output_byte = destination->buffer;
    destination->manager.free_in_buffer = BufferBytes;
}

// Called when the buffer is full. libjpeg expects all of it to be written, whatever free_in_buffer
// says, and a short write ends the export through ERREXIT, which does not return.
boolean emptyDestination(j_compress_ptr info)
{
    auto *destination = reinterpret_cast<DeviceDestination *>(info->dest);
    if (destination->device->write(reinterpret_cast<const char *>(destination->buffer), BufferBytes) != BufferBytes)
        ERREXIT(info, JERR_FILE_WRITE);
    startDestination(info);
    return TRUE;
}

// Writes the rest at the end: with 60000 bytes still free, 65536 - 60000 = 5536 bytes go out.
void finishDestination(j_compress_ptr info)
{
    auto *destination = reinterpret_cast<DeviceDestination *>(info->dest);
    const qint64 left = qint64(BufferBytes - destination->manager.free_in_buffer);
    if (left > 0 && destination->device->write(reinterpret_cast<const char *>(destination->buffer), left) != left)
        ERREXIT(info, JERR_FILE_WRITE);
}

struct Failure
{
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

// libjpeg requires that its error handler never returns; its default one would end the program.
void jumpBack(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<Failure *>(info->err)->back, 1);
}

void sayNothing(j_common_ptr)
{
}

// libjpeg's part, with nothing in it that needs destroying: a failure jumps back into it.
bool encode(jpeg_compress_struct *info, Failure *failure, DeviceDestination *destination, const QImage &image,
            int quality, const QByteArray &comment)
{
    if (setjmp(failure->back))
        return false;
    jpeg_create_compress(info);
    // Set after jpeg_create_compress, which clears the struct except for a few fields such as err.
    info->dest = &destination->manager;
    info->image_width = JDIMENSION(image.width());
    info->image_height = JDIMENSION(image.height());
    // jpeg_set_defaults derives the file's colour space from these values; the real layout of the
    // rows is set further down.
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
    // 3780 dots a metre are 96.012 an inch but 37.8 a centimetre, so 96 an inch is stored; 4000
    // are 101.6 and 40, so 40 a centimetre is stored.
    if (offInch < offCentimetre) {
        info->density_unit = 1;
        info->X_density = UINT16(qRound(xMetre * 2.54 / 100.));
        info->Y_density = UINT16(qRound(yMetre * 2.54 / 100.));
    } else {
        info->density_unit = 2;
        info->X_density = UINT16((xMetre + 50) / 100);
        info->Y_density = UINT16((yMetre + 50) / 100);
    }
    jpeg_set_quality(info, quality, TRUE);
    // The rows as they lie: the encoder reads the colours out of each 32-bit pixel itself,
    // ending in the same samples as three bytes a pixel would give it.
    info->in_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    info->input_components = 4;
    jpeg_start_compress(info, TRUE);
    // A comment marker is only accepted between jpeg_start_compress and the first row.
    if (!comment.isEmpty())
        jpeg_write_marker(info, JPEG_COM, reinterpret_cast<const JOCTET *>(comment.constData()),
                          unsigned(comment.size()));
    while (info->next_scanline < info->image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(int(info->next_scanline)));
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

} // namespace

bool JpegMapWriter::takes(const QImage &image)
{
    return !image.isNull()
           && (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
               || image.format() == QImage::Format_ARGB32_Premultiplied);
}

bool JpegMapWriter::write(QIODevice *device, const QImage &image, int quality, const QString &description)
{
    if (!device || !takes(image))
        return false;
    QByteArray comment;
    if (!description.isEmpty()) {
        // Spaced as Qt's writer spaces a text it is given.
        comment = QByteArrayLiteral("Description: ") + description.simplified().toUtf8();
        // libjpeg refuses a marker that is too long, which would fail the whole picture. The
        // prefix takes 13 bytes, leaving 65517 for the text.
        comment.truncate(LongestComment);
    }
    // Owned here and not in encode(), where a jump would skip its destructor; on the heap because
    // of its 64 KiB buffer.
    auto destination = std::make_unique<DeviceDestination>();
    destination->device = device;
    destination->manager.init_destination = startDestination;
    destination->manager.empty_output_buffer = emptyDestination;
    destination->manager.term_destination = finishDestination;
    Failure failure;
    jpeg_compress_struct info{};
    // Must be in place before jpeg_create_compress, which already reports its errors through it.
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = jumpBack;
    failure.manager.output_message = sayNothing;
    const bool written = encode(&info, &failure, destination.get(), image, quality < 0 ? 75 : qMin(quality, 100), comment);
    jpeg_destroy_compress(&info);
    return written;
}

} // namespace Persistence
} // namespace Orvan
