#pragma once

#include "mapview/canvas/RasterPixels.h"

class QLineF;
class QPainter;
class QPen;
class QPointF;

namespace Orvan {
namespace MMView {

// Smoothed lines far thinner than a pixel, written straight into a picture's pixels as the
// raster painter draws them: a band a pixel across along the nearer axis, its ink thinned to
// the line's width, shared in each column between the two pixels it straddles, cut down to
// a 255th and blended as the painter blends. The painter takes a few hundred steps for each
// pixel of such a line, and its lines were most of the cost of a large map's picture; this
// takes a few dozen.
class ThinLineRaster
{
public:
    // The widest lines, in pixels, drawn here. With flat ends, up to the widest a far view
    // draws as a line, both ways place the band alike and part by a few 255ths at most in a
    // pixel. A square end moves where the painter takes the band's place by a rounding of
    // its own, matched here only to within a pixel's share: up to a sixteenth of a pixel
    // that stays within a 255th or two, wider it shows more.
    static constexpr double WidestFlatLine = 0.3;
    static constexpr double WidestSquareLine = 1.0 / 16;

    // Usable where the painter's pixels can be reached (RasterPixels).
    explicit ThinLineRaster(QPainter *painter)
        : m_pixels(painter)
    {
    }
    bool isUsable() const { return m_pixels.isUsable(); }

    // Strokes the lines, given in the painter's coordinates, as the painter would with the
    // pen; false, drawing nothing, when the pen is not one solid colour, plain and no wider
    // than the widest line here.
    bool draw(const QLineF *lines, int count, const QPen &pen) const;

private:
    // The colour given premultiplied at each coverage from none to the most a pixel takes.
    void drawSegment(const QPointF &a, const QPointF &b, double width, const quint32 *colour, bool squareCap) const;

    RasterPixels m_pixels;
};

} // namespace MMView
} // namespace Orvan
