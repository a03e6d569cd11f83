#pragma once

class QIODevice;
class QImage;
class QString;

namespace Orvan {
namespace Persistence {

// Writes a map picture as JPEG through libjpeg, byte for byte as Qt's writer writes it (its
// quality, resolution and comment), but hands the encoder the picture's own rows of 32-bit
// pixels: Qt's writer copied every row into three bytes a pixel first, a third of the time of
// a large map's picture.
class JpegMapWriter
{
public:
    // Pictures of 32 bits a pixel; an alpha channel is left out, as Qt's writer leaves it.
    static bool takes(const QImage &image);
    // The quality runs from 0 to 100; -1 is 75, as for Qt's writer. The description is written
    // as a comment "Description: ..." unless empty. False when libjpeg refuses the picture or
    // the device fails.
    static bool write(QIODevice *device, const QImage &image, int quality, const QString &description);
};

} // namespace Persistence
} // namespace Orvan
