#pragma once

class QIODevice;
class QImage;
class QString;

namespace Orvan {
namespace Persistence {

// Writes a map picture as PNG through libpng, as Qt's writer would write it (the same pixels,
// bit depths, resolution and text, the quality taken on zlib's levels the same way), but with
// its rows unfiltered: a map is mostly runs of one colour that deflate matches whole, which
// the row filters break into residuals. Qt's writer tries every filter on every row, which
// cost half the time of a large map's picture and gave a quarter more bytes.
class PngMapWriter
{
public:
    // Pictures of 32 bits a pixel, opaque or with a straight alpha channel.
    static bool takes(const QImage &image);
    // The quality runs from 0 (zlib's level 9) to 100 (level 0); -1 is zlib's default. The
    // description goes under the key "Description" unless empty. False when libpng refuses
    // the picture or the device fails.
    static bool write(QIODevice *device, const QImage &image, int quality, const QString &description);
};

} // namespace Persistence
} // namespace Orvan
