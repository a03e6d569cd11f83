#pragma once

#include "mapview/canvas/HiddenPixels.h"
#include "mapview/canvas/RasterPixels.h"

#include <QPointF>

#include <climits>

namespace Orvan {
namespace MMView {

// Fills polygons straight into a picture's pixels, each pixel taking the exact share of its
// area that the polygons cover (in 256ths of a pixel, rounded once a pixel), as the raster
// painter's smoothed fill does: the polygons given before a fill are filled together, by the
// winding rule, so that two meeting along an edge show no seam. The painter spends some
// thousands of steps on each polygon it fills, most of them setting up; here a band a pixel
// or two wide costs a few dozen steps for each pixel along it.
class BandRaster
{
public:
    // Given the pixels that ideas painted later cover whole, leaves them alone.
    explicit BandRaster(const RasterPixels &pixels, const HiddenPixels *covered = nullptr)
        : m_pixels(pixels)
        , m_covered(covered)
    {
    }

    // A closed polygon, in the painter's coordinates, to be filled at the next fill.
    void add(const QPointF *points, int count);
    // Fills what was added with one premultiplied colour, or with a linear gradient from the
    // one colour to the other, padded beyond its ends, along which a point p of the painter's
    // coordinates lies at t = (p - origin) . axis / |axis|^2; then starts afresh. False,
    // writing nothing, when a polygon lay too far off the picture to be worked out here.
    bool fill(quint32 from, quint32 to, const QPointF &origin, const QPointF &axis);

private:
    void addEdge(qint64 x0, qint64 y0, qint64 x1, qint64 y1);
    // Blends each pixel the cells cover, row by row, in its colour at its middle.
    template <bool Gradient>
    void sweep(quint32 from, quint32 to, double tx, double ty, double t0);

    const RasterPixels &m_pixels;
    const HiddenPixels *m_covered;
    // The rows of pixels the edges added so far cross.
    int m_firstRow = INT_MAX;
    int m_lastRow = INT_MIN;
    bool m_tooFar = false;
};

} // namespace MMView
} // namespace Orvan
