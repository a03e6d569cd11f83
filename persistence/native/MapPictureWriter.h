#pragma once

class QByteArray;
class QIODevice;
class QImage;
class QString;

namespace Orvan {
namespace Persistence {

// Writes a map picture as Qt's image writer would, in less time, through the libraries Qt's
// writer calls:
// - PNG through libpng: the same pixels, bit depths, resolution and text, the quality taken
//   on zlib's levels the same way (0 is level 9, 100 level 0, -1 zlib's default), but with
//   the rows unfiltered. A map is mostly runs of one colour that deflate matches whole, which
//   the row filters break into residuals; Qt's writer tries every filter on every row, which
//   cost half the time of a large map's picture and gave a quarter more bytes.
// - JPEG through libjpeg: byte for byte Qt's file (the quality, -1 being 75, the resolution
//   and the comment), the encoder reading the picture's own rows of 32-bit pixels: Qt's
//   writer copied every row into three bytes a pixel first, a third of the encoder's work.
// The description goes under the key "Description" unless empty.
class MapPictureWriter
{
public:
    // Whether the format ("PNG" or "JPEG") is written here for a picture of this form: 32
    // bits a pixel, opaque or with a straight alpha channel (which JPEG leaves out, as Qt's
    // writer does; JPEG also takes a premultiplied one).
    static bool takes(const QImage &image, const QByteArray &format);
    // False when the library refuses the picture, the format is not one of the two or the
    // device fails.
    static bool write(QIODevice *device, const QImage &image, const QByteArray &format, int quality,
                      const QString &description);
};

} // namespace Persistence
} // namespace Orvan
