#pragma once

#include <QRect>
#include <QTransform>

class QImage;
class QPainter;

namespace Orvan {
namespace MMView {

// The 32-bit pixels a smoothed painter draws into, reached straight where that is sound: the
// painter draws with Qt's own raster engine into a picture (its own, a pixmap's or a window's
// backing image), blends plainly (source over, opaque), at one scale both ways, clipped to a
// rectangle at most. What is written here is blended as the painter blends a colour at a
// coverage, so that it cannot be told from the painter's own drawing.
class RasterPixels
{
public:
    explicit RasterPixels(QPainter *painter);
    bool isUsable() const { return m_image != nullptr; }

    // From the painter's coordinates to the picture's pixels.
    const QTransform &toDevice() const { return m_toDevice; }
    // The pixels that may be written.
    const QRect &clip() const { return m_clip; }
    uchar *bits() const;
    qsizetype bytesPerLine() const;

    // Each channel of a 32-bit pixel times a / 255, rounded to the nearest, as the raster
    // painter scales colours when it blends: the four channels spread 16 bits apart, so that
    // one multiplication scales them all.
    static quint32 scaled(quint32 pixel, quint32 a)
    {
        constexpr quint64 Low = 0x00ff00ff00ff00ffull;
        quint64 spread = (pixel & 0x00ff00ffu) | (quint64(pixel & 0xff00ff00u) << 24);
        spread = spread * a + 0x0080008000800080ull;
        spread = ((spread + ((spread >> 8) & Low)) >> 8) & Low;
        return quint32(spread & 0x00ff00ffu) | quint32((spread >> 24) & 0xff00ff00u);
    }
    // A premultiplied colour, already scaled by its coverage, laid over a pixel.
    static void blend(quint32 *pixel, quint32 colour) { *pixel = colour + scaled(*pixel, 255 - (colour >> 24)); }

private:
    QImage *m_image = nullptr;
    QTransform m_toDevice;
    QRect m_clip;
};

} // namespace MMView
} // namespace Orvan
