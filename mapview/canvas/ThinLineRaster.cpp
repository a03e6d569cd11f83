#include "mapview/canvas/ThinLineRaster.h"

#include <QLineF>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace MMView {

namespace {

// How many steps ahead a walk asks for the pixels it will blend.
constexpr int PrefetchSteps = 16;

// No pixel takes more of a line than its width gives a whole pixel.
constexpr int MostCoverage = int(255 * ThinLineRaster::WidestFlatLine) + 1;
static_assert(ThinLineRaster::WidestSquareLine <= ThinLineRaster::WidestFlatLine, "the table covers both");

} // namespace

bool ThinLineRaster::draw(const QLineF *lines, int count, const QPen &pen) const
{
    if (!m_pixels.isUsable())
        return false;
    const QTransform &view = m_pixels.toDevice();
    const double width = pen.widthF() * (pen.isCosmetic() ? 1.0 : view.m11());
    const double widest = pen.capStyle() == Qt::FlatCap ? WidestFlatLine
                          : pen.capStyle() == Qt::SquareCap ? WidestSquareLine
                                                            : 0.0;
    if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern || !(width > 0) || width > widest)
        return false;
    if (m_pixels.clip().isEmpty())
        return true;
    const quint32 premultiplied = qPremultiply(pen.color().rgba());
    if (qAlpha(premultiplied) == 0)
        return true;
    // The colour at each coverage a pixel of these lines can take.
    quint32 colourAt[MostCoverage + 1];
    const int most = std::min(MostCoverage, int(std::ceil(255.0 * width)));
    for (int coverage = 0; coverage <= most; ++coverage)
        colourAt[coverage] = RasterPixels::scaled(premultiplied, quint32(coverage));
    const bool squareCap = pen.capStyle() == Qt::SquareCap;
    for (int i = 0; i < count; ++i) {
        const QPointF a = view.map(lines[i].p1());
        const QPointF b = view.map(lines[i].p2());
        if (a != b)
            drawSegment(a, b, width, colourAt, squareCap);
    }
    return true;
}

void ThinLineRaster::drawSegment(const QPointF &a, const QPointF &b, double width, const quint32 *colour,
                                 bool squareCap) const
{
    // The painter draws a line this thin as a band a pixel across along the nearer axis, its
    // ink thinned to the line's width: walked along the other axis, the line shares its ink
    // in each column (each row, for a steep line) between the two rows the band straddles,
    // by where it crosses the column's middle. A square cap reaches half a pixel past each
    // end along that axis, and the painter then takes the line's place at a column's edge,
    // the nearer one to the cap's.
    const QRect &clip = m_pixels.clip();
    const bool level = std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y());
    double u0 = level ? a.x() : a.y();
    double v0 = (level ? a.y() : a.x()) - 0.5;
    double u1 = level ? b.x() : b.y();
    double v1 = (level ? b.y() : b.x()) - 0.5;
    if (u0 > u1) {
        std::swap(u0, u1);
        std::swap(v0, v1);
    }
    const double slope = (v1 - v0) / (u1 - u0);
    double phase = 0.5;
    if (squareCap) {
        phase = u0 - std::floor(u0) < 0.5 ? 1.0 : 0.0;
        u0 -= 0.5;
        v0 -= 0.5 * slope;
        u1 += 0.5;
    }
    // Only the stretch over the pixels that may be written is walked.
    const double lowest = level ? clip.left() : clip.top();
    const double highest = (level ? clip.right() : clip.bottom()) + 1.0;
    if (u0 < lowest) {
        v0 += slope * (lowest - u0);
        u0 = lowest;
    }
    u1 = std::min(u1, highest);
    if (!(u0 < u1))
        return;
    // A line this flat moves less than a pixel across for each along: one wholly beside the
    // pixels that may be written stays beside them.
    const double vLow = std::min(v0, v0 + slope * (u1 - u0));
    const double vHigh = std::max(v0, v0 + slope * (u1 - u0));
    if (vHigh < (level ? clip.top() : clip.left()) - 2.0 || vLow > (level ? clip.bottom() : clip.right()) + 2.0)
        return;
    // Walked in fixed point, 16 bits of fraction: a large map's picture has its lines cross
    // millions of columns, and each costs only a few steps this way.
    constexpr double One = 65536.0;
    const double ink = 255.0 * width;
    const auto fullInk = qint64(ink * One);
    const int firstColumn = int(std::floor(u0));
    const int lastColumn = int(std::ceil(u1)) - 1;
    const auto across = qint64(std::floor((v0 + slope * (firstColumn + phase - u0)) * One));
    const auto step = qint64(std::floor(slope * One));
    uchar *bits = m_pixels.bits();
    const qsizetype stride = m_pixels.bytesPerLine();
    const qint64 minorLow = level ? clip.top() : clip.left();
    // Rows at or past this one, or before the lowest, lie outside.
    const quint64 minorSpan = quint64((level ? clip.bottom() : clip.right()) - minorLow + 1);
    const qsizetype columnBytes = level ? qsizetype(sizeof(quint32)) : stride;
    const qsizetype rowBytes = level ? stride : qsizetype(sizeof(quint32));
    // Blends the colour over a pixel at a coverage; none leaves the pixel as it is.
    const auto blend = [colour](uchar *at, quint32 coverage) {
        RasterPixels::blend(reinterpret_cast<quint32 *>(at), colour[coverage]);
    };
    // The ink of a column's stretch, in 65536ths of a 255th, shared between its two pixels.
    const auto plotColumn = [&](int column, qint64 columnInk, qint64 place) {
        const qint64 row = place >> 16;
        const qint64 lower = columnInk * (place & 0xffff);
        uchar *at = bits + column * columnBytes + row * rowBytes;
        if (quint64(row - minorLow) < minorSpan)
            blend(at, quint32(((columnInk << 16) - lower) >> 32));
        if (quint64(row + 1 - minorLow) < minorSpan)
            blend(at + rowBytes, quint32(lower >> 32));
    };
    const auto partInk = [&](int column) {
        return qint64(ink * (std::min(u1, column + 1.0) - std::max(u0, double(column))) * One);
    };
    plotColumn(firstColumn, partInk(firstColumn), across);
    if (lastColumn == firstColumn)
        return;
    // Between its ends, a line whose rows all lie inside is walked without asking.
    qint64 place = across + step;
    const qint64 lastPlace = across + step * (lastColumn - firstColumn);
    const bool inside = std::min(place, lastPlace) >> 16 >= minorLow
                        && (std::max(place, lastPlace) >> 16) + 1 < minorLow + qint64(minorSpan);
    if (inside) {
        uchar *columnAt = bits + (firstColumn + 1) * columnBytes;
        for (int column = firstColumn + 1; column < lastColumn; ++column, place += step, columnAt += columnBytes) {
            // A steep line takes a new row of the picture at each step: asked for a few steps
            // ahead, the row's pixels are at hand when the walk comes to them.
            __builtin_prefetch(columnAt + PrefetchSteps * columnBytes + ((place + PrefetchSteps * step) >> 16) * rowBytes, 1);
            const qint64 lower = fullInk * (place & 0xffff);
            uchar *at = columnAt + (place >> 16) * rowBytes;
            blend(at, quint32(((fullInk << 16) - lower) >> 32));
            blend(at + rowBytes, quint32(lower >> 32));
        }
    } else {
        for (int column = firstColumn + 1; column < lastColumn; ++column, place += step)
            plotColumn(column, fullInk, place);
    }
    plotColumn(lastColumn, partInk(lastColumn), lastPlace);
}

} // namespace MMView
} // namespace Orvan
