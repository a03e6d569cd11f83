#pragma once

#include <QImage>

class QIODevice;

namespace Orvan {
namespace UIUtil {

// Draws a Macintosh PICT picture (version 1 or 2) from a small set of drawing opcodes; bitmaps,
// regions and comments are skipped, and any other opcode makes the picture unreadable. The
// white surround of the drawing comes out transparent. Every failure gives a null image.
class QPictFile
{
public:
    virtual ~QPictFile();

    // An image rather than a pixmap, so that pictures also read away from the GUI thread.
    QImage load(QIODevice *device);

    // Pictures whose frame claims more pixels than this are refused before anything is
    // allocated for them; the frame is outside data.
    static constexpr int MaxSide = 2048;
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;
};

} // namespace UIUtil
} // namespace Orvan
