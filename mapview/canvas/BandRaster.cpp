#include "mapview/canvas/BandRaster.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace Orvan {
namespace MMView {

namespace {

// Positions are worked in 256ths of a pixel, as the painter's smoothed fill works them.
constexpr int Shift = 8;
constexpr int One = 1 << Shift;
// Farther off the picture than this, in pixels, a point's 256ths would not fit in 32 bits.
constexpr double Farthest = 1 << 21;

// A stretch of an edge within one row of pixels: its ends across from the picture's left and
// down from the row's top, winding +1 where the edge runs down, -1 where it runs up.
struct RowPiece
{
    int row;
    int x0;
    int y0;
    int x1;
    int y1;
    int winding;
};

// What the edges leave in a pixel: the signed height they cross it by, which covers every
// pixel to its right, and twice the area they leave on their left within it.
struct Cell
{
    int cover;
    int area;
};

// The columns of a row the edges reach, the column before the clip standing for all those
// left of it, and where the row's cells start; first > last for none.
struct Row
{
    int first;
    int last;
    int offset;
};

// Kept from one fill to the next: a paint fills thousands of bands.
struct Scratch
{
    std::vector<RowPiece> pieces;
    std::vector<Row> rows;
    std::vector<Cell> cells;
};

Scratch &scratch()
{
    thread_local Scratch kept;
    return kept;
}

constexpr quint64 Low = 0x00ff00ff00ff00ffull;

quint64 spread(quint32 pixel)
{
    return (pixel & 0x00ff00ffu) | (quint64(pixel & 0xff00ff00u) << 24);
}

// The colour w 256ths of the way from the one spread colour to the other.
quint32 mixed(quint64 from, quint64 to, quint32 w)
{
    const quint64 s = ((from * (One - w) + to * w) >> Shift) & Low;
    return quint32(s & 0x00ff00ffu) | quint32((s >> 24) & 0xff00ff00u);
}

// Adds a row piece to its row's cells, pixel by pixel across; the pixels right of the clip
// show nothing of it, those left of it only what they carry on to the right.
void addToCells(const RowPiece &piece, const Row &row, Cell *cells, int left, int right)
{
    Cell *base = cells + row.offset - row.first;
    const auto put = [base, left, right](int column, int cover, int area) {
        if (column > right)
            return;
        if (column < left) {
            column = left - 1;
            area = 0;
        }
        base[column].cover += cover;
        base[column].area += area;
    };
    const int w = piece.winding;
    const int c0 = piece.x0 >> Shift;
    const int c1 = piece.x1 >> Shift;
    if (c0 == c1) {
        const int dy = piece.y1 - piece.y0;
        put(c0, dy * w, (piece.x0 + piece.x1 - 2 * c0 * One) * dy * w);
        return;
    }
    if (std::max(c0, c1) < left) {
        put(left - 1, (piece.y1 - piece.y0) * w, 0);
        return;
    }
    const qint64 dx = piece.x1 - piece.x0;
    const qint64 dy = piece.y1 - piece.y0;
    const int step = c1 > c0 ? 1 : -1;
    int x = piece.x0;
    int y = piece.y0;
    for (int c = c0; c != c1; c += step) {
        const int nextX = step > 0 ? (c + 1) * One : c * One;
        const int nextY = piece.y0 + int((nextX - piece.x0) * dy / dx);
        put(c, (nextY - y) * w, (x + nextX - 2 * c * One) * (nextY - y) * w);
        x = nextX;
        y = nextY;
    }
    put(c1, (piece.y1 - y) * w, (x + piece.x1 - 2 * c1 * One) * (piece.y1 - y) * w);
}

} // namespace

void BandRaster::add(const QPointF *points, int count)
{
    if (count < 3 || m_tooFar)
        return;
    const QTransform &toDevice = m_pixels.toDevice();
    const double scale = toDevice.m11();
    const double dx = toDevice.dx();
    const double dy = toDevice.dy();
    qint64 x[2];
    qint64 y[2];
    const auto fixed = [&](const QPointF &p, int k) {
        const double px = p.x() * scale + dx;
        const double py = p.y() * scale + dy;
        if (!(std::abs(px) < Farthest && std::abs(py) < Farthest)) {
            m_tooFar = true;
            return false;
        }
        // Rounded to 64ths first, as the painter rounds the points it fills.
        x[k] = std::llround(px * 64) * (One / 64);
        y[k] = std::llround(py * 64) * (One / 64);
        return true;
    };
    if (!fixed(points[count - 1], 0))
        return;
    for (int i = 0; i < count; ++i) {
        if (!fixed(points[i], 1))
            return;
        addEdge(x[0], y[0], x[1], y[1]);
        x[0] = x[1];
        y[0] = y[1];
    }
}

void BandRaster::addEdge(qint64 x0, qint64 y0, qint64 x1, qint64 y1)
{
    if (y0 == y1)
        return;
    int winding = 1;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        winding = -1;
    }
    const QRect &clip = m_pixels.clip();
    const qint64 top = std::max(y0, qint64(clip.top()) * One);
    const qint64 bottom = std::min(y1, qint64(clip.bottom() + 1) * One);
    // Nothing right of the clip shows, nor changes what shows left of it.
    if (top >= bottom || std::min(x0, x1) >= qint64(clip.right() + 1) * One)
        return;
    const qint64 dx = x1 - x0;
    const qint64 dy = y1 - y0;
    // The same row edge gives the same place to both rows it parts.
    const auto xAt = [&](qint64 y) { return y == y1 ? x1 : x0 + (y - y0) * dx / dy; };
    std::vector<RowPiece> &pieces = scratch().pieces;
    qint64 y = top;
    qint64 x = xAt(top);
    const int firstRow = int(top >> Shift);
    const int lastRow = int((bottom - 1) >> Shift);
    if (m_lastRow < m_firstRow) {
        m_firstRow = firstRow;
        m_lastRow = lastRow;
    } else {
        m_firstRow = std::min(m_firstRow, firstRow);
        m_lastRow = std::max(m_lastRow, lastRow);
    }
    for (int row = firstRow; row <= lastRow; ++row) {
        const qint64 rowTop = qint64(row) * One;
        const qint64 next = std::min(bottom, rowTop + One);
        const qint64 nextX = xAt(next);
        pieces.push_back({row, int(x), int(y - rowTop), int(nextX), int(next - rowTop), winding});
        x = nextX;
        y = next;
    }
}

bool BandRaster::fill(quint32 from, quint32 to, const QPointF &origin, const QPointF &axis)
{
    Scratch &kept = scratch();
    const bool tooFar = m_tooFar;
    const auto restart = [&]() {
        kept.pieces.clear();
        m_firstRow = 0;
        m_lastRow = -1;
        m_tooFar = false;
    };
    if (tooFar || kept.pieces.empty()) {
        restart();
        return !tooFar;
    }
    const QRect &clip = m_pixels.clip();
    const int left = clip.left();
    const int right = clip.right();
    // The columns each row reaches, and its cells laid end to end.
    kept.rows.assign(size_t(m_lastRow - m_firstRow + 1), Row{INT_MAX, INT_MIN, 0});
    for (const RowPiece &piece : kept.pieces) {
        Row &row = kept.rows[size_t(piece.row - m_firstRow)];
        const int a = std::min(std::max(std::min(piece.x0, piece.x1) >> Shift, left - 1), right);
        const int b = std::min(std::max(std::max(piece.x0, piece.x1) >> Shift, left - 1), right);
        row.first = std::min(row.first, a);
        row.last = std::max(row.last, b);
    }
    int total = 0;
    for (Row &row : kept.rows) {
        row.offset = total;
        if (row.first <= row.last)
            total += row.last - row.first + 1;
    }
    kept.cells.assign(size_t(total), Cell{0, 0});
    for (const RowPiece &piece : kept.pieces)
        addToCells(piece, kept.rows[size_t(piece.row - m_firstRow)], kept.cells.data(), left, right);

    const double axisSquared = QPointF::dotProduct(axis, axis);
    if (from == to || !(axisSquared > 0)) {
        sweep<false>(from, from, 0, 0, 0);
    } else {
        // Where each pixel's middle lies along the gradient, as a function of the pixel's place.
        const QTransform &toDevice = m_pixels.toDevice();
        const double scale = toDevice.m11() * axisSquared;
        const QPointF shift(toDevice.dx() + toDevice.m11() * origin.x(), toDevice.dy() + toDevice.m11() * origin.y());
        sweep<true>(from, to, axis.x() / scale, axis.y() / scale, -QPointF::dotProduct(shift, axis) / scale);
    }
    restart();
    return true;
}

template <bool Gradient>
void BandRaster::sweep(quint32 from, quint32 to, double tx, double ty, double t0)
{
    Scratch &kept = scratch();
    uchar *bits = m_pixels.bits();
    const qsizetype stride = m_pixels.bytesPerLine();
    const int left = m_pixels.clip().left();
    const quint64 fromSpread = spread(from);
    const quint64 toSpread = spread(to);
    // Along the gradient in 65536ths, from one pixel to the next.
    const qint64 tStep = Gradient ? std::llround(tx * 65536) : 0;
    for (size_t r = 0; r < kept.rows.size(); ++r) {
        const Row &row = kept.rows[r];
        if (row.first > row.last)
            continue;
        const int y = m_firstRow + int(r);
        auto *line = reinterpret_cast<quint32 *>(bits + y * stride);
        const Cell *cell = kept.cells.data() + row.offset;
        qint64 t = Gradient ? std::llround((tx * (row.first + 0.5) + ty * (y + 0.5) + t0) * 65536) : 0;
        int cover = 0;
        for (int column = row.first; column <= row.last; ++column, ++cell, t += tStep) {
            cover += cell->cover;
            // Twice the area covered, to 256ths of a pixel's; a pixel covered twice over (a
            // band folded at a bend) is covered once.
            int coverage = (cover * 2 * One - cell->area) >> (2 * Shift + 1 - 8);
            if (coverage < 0)
                coverage = -coverage;
            if (coverage == 0 || column < left)
                continue;
            coverage = std::min(coverage, 255);
            quint32 colour = from;
            if (Gradient)
                colour = mixed(fromSpread, toSpread, quint32(std::min<qint64>(One, std::max<qint64>(0, (t + 128) >> 8))));
            RasterPixels::blend(line + column, RasterPixels::scaled(colour, quint32(coverage)));
        }
    }
}

} // namespace MMView
} // namespace Orvan
