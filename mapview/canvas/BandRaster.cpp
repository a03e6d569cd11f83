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

// An edge running down, within the clip's rows from top to bottom, in 256ths of a pixel.
struct Edge
{
    qint64 x0;
    qint64 y0;
    qint64 x1;
    qint64 y1;
    qint64 top;
    qint64 bottom;
    // Across for each step down.
    double across;
    int winding;
};

// Calls visit(piece) for each row the edge crosses, from the top. Where it crosses each
// row's top is found by multiplying rather than dividing: a paint crosses millions. The same
// place serves both rows a crossing parts, so that what the one loses the other gains,
// however it was rounded; and both walks of an edge find the same places.
template <typename Visit>
void forEachRowPiece(const Edge &edge, Visit visit)
{
    const auto xAt = [&edge](qint64 y) {
        return y == edge.y1 ? edge.x1 : edge.x0 + qint64(double(y - edge.y0) * edge.across);
    };
    qint64 y = edge.top;
    qint64 x = xAt(y);
    const int lastRow = int((edge.bottom - 1) >> Shift);
    for (int row = int(edge.top >> Shift); row <= lastRow; ++row) {
        const qint64 rowTop = qint64(row) * One;
        const qint64 next = std::min(edge.bottom, rowTop + One);
        const qint64 nextX = xAt(next);
        visit(RowPiece{row, int(x), int(y - rowTop), int(nextX), int(next - rowTop), edge.winding});
        x = nextX;
        y = next;
    }
}

// Kept from one fill to the next: a paint fills thousands of bands. The rows, one for each
// row of the picture down from the clip's top, are left empty after each fill.
struct Scratch
{
    std::vector<Edge> edges;
    std::vector<Row> rows;
    std::vector<Cell> cells;
};

constexpr Row NoRow{INT_MAX, INT_MIN, 0};

// Rounded to the nearest, halves up, as the painter rounds.
inline qint64 rounded(double v)
{
    return qint64(std::floor(v + 0.5));
}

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
    Cell *base = cells + row.offset;
    const int first = row.first;
    const auto put = [base, first, left, right](int column, int cover, int area) {
        if (column > right)
            return;
        if (column < left) {
            column = left - 1;
            area = 0;
        }
        base[column - first].cover += cover;
        base[column - first].area += area;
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
    // Where the piece crosses each column's left, by multiplying rather than dividing.
    const double down = double(piece.y1 - piece.y0) / double(piece.x1 - piece.x0);
    const int step = c1 > c0 ? 1 : -1;
    int x = piece.x0;
    int y = piece.y0;
    for (int c = c0; c != c1; c += step) {
        const int nextX = step > 0 ? (c + 1) * One : c * One;
        const int nextY = std::min(piece.y1, std::max(y, piece.y0 + int(double(nextX - piece.x0) * down)));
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
        x[k] = rounded(px * 64) * (One / 64);
        y[k] = rounded(py * 64) * (One / 64);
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
    scratch().edges.push_back({x0, y0, x1, y1, top, bottom, double(x1 - x0) / double(y1 - y0), winding});
    m_firstRow = std::min(m_firstRow, int(top >> Shift));
    m_lastRow = std::max(m_lastRow, int((bottom - 1) >> Shift));
}

bool BandRaster::fill(quint32 from, quint32 to, const QPointF &origin, const QPointF &axis)
{
    Scratch &kept = scratch();
    const QRect &clip = m_pixels.clip();
    if (!m_tooFar && !kept.edges.empty()) {
        if (kept.rows.size() < size_t(clip.height()))
            kept.rows.resize(size_t(clip.height()), NoRow);
        Row *rows = kept.rows.data();
        const int top = clip.top();
        // The columns each row reaches.
        for (const Edge &edge : kept.edges) {
            forEachRowPiece(edge, [rows, top](const RowPiece &piece) {
                Row &reach = rows[piece.row - top];
                reach.first = std::min(reach.first, std::min(piece.x0, piece.x1) >> Shift);
                reach.last = std::max(reach.last, std::max(piece.x0, piece.x1) >> Shift);
            });
        }
        // The rows' cells laid end to end, within the clip but for the column before it, which
        // stands for all left of it.
        int total = 0;
        for (int row = m_firstRow; row <= m_lastRow; ++row) {
            Row &reach = rows[row - top];
            reach.offset = total;
            if (reach.first > reach.last)
                continue;
            reach.first = std::min(std::max(reach.first, clip.left() - 1), clip.right());
            reach.last = std::min(std::max(reach.last, clip.left() - 1), clip.right());
            total += reach.last - reach.first + 1;
        }
        kept.cells.assign(size_t(total), Cell{0, 0});
        Cell *cells = kept.cells.data();
        for (const Edge &edge : kept.edges) {
            forEachRowPiece(edge, [&](const RowPiece &piece) {
                addToCells(piece, rows[piece.row - top], cells, clip.left(), clip.right());
            });
        }
        const double axisSquared = QPointF::dotProduct(axis, axis);
        if (from == to || !(axisSquared > 0)) {
            sweep<false>(from, from, 0, 0, 0);
        } else {
            // Where each pixel's middle lies along the gradient, as a function of its place.
            const QTransform &toDevice = m_pixels.toDevice();
            const double scale = toDevice.m11() * axisSquared;
            const QPointF shift(toDevice.dx() + toDevice.m11() * origin.x(),
                                toDevice.dy() + toDevice.m11() * origin.y());
            const double tx = axis.x() / scale;
            const double ty = axis.y() / scale;
            const double t0 = -QPointF::dotProduct(shift, axis) / scale;
            // Where the gradient lies over the clip is worked in 64 bits: one so steep that it
            // would not fit is left to the painter.
            const double reach = std::max({std::abs(clip.left()), std::abs(clip.right()), std::abs(clip.top()),
                                           std::abs(clip.bottom())}) + 1.0;
            if (std::abs(t0) + (std::abs(tx) + std::abs(ty)) * reach < 1e8)
                sweep<true>(from, to, tx, ty, t0);
            else
                m_tooFar = true;
        }
    }
    if (m_firstRow <= m_lastRow)
        std::fill(kept.rows.begin() + (m_firstRow - clip.top()), kept.rows.begin() + (m_lastRow - clip.top() + 1), NoRow);
    kept.edges.clear();
    m_firstRow = INT_MAX;
    m_lastRow = INT_MIN;
    const bool tooFar = m_tooFar;
    m_tooFar = false;
    return !tooFar;
}

template <bool Gradient>
void BandRaster::sweep(quint32 from, quint32 to, double tx, double ty, double t0)
{
    const Scratch &kept = scratch();
    uchar *bits = m_pixels.bits();
    const qsizetype stride = m_pixels.bytesPerLine();
    const QRect &clip = m_pixels.clip();
    const quint64 fromSpread = spread(from);
    const quint64 toSpread = spread(to);
    // A pixel covered whole takes an opaque colour as it stands.
    const bool opaque = (from >> 24) == 255 && (to >> 24) == 255;
    // Along the gradient in 2^32nds, from one pixel to the next, at the left of the picture in
    // the first row and from one row to the next: a picture's width of steps stays well
    // within a 256th.
    constexpr double Unit = 4294967296.0;
    const qint64 tStep = Gradient ? rounded(tx * Unit) : 0;
    const qint64 rowStart = Gradient ? rounded((tx * 0.5 + ty * (m_firstRow + 0.5) + t0) * Unit) : 0;
    const qint64 rowStep = Gradient ? rounded(ty * Unit) : 0;
    for (int y = m_firstRow; y <= m_lastRow; ++y) {
        const Row &row = kept.rows[size_t(y - clip.top())];
        if (row.first > row.last)
            continue;
        auto *line = reinterpret_cast<quint32 *>(bits + y * stride);
        const Cell *cell = kept.cells.data() + row.offset;
        qint64 t = Gradient ? rowStart + qint64(y - m_firstRow) * rowStep + tStep * row.first : 0;
        const auto weight = [](qint64 at) {
            return quint32(std::min<qint64>(One, std::max<qint64>(0, (at + (qint64(1) << 23)) >> 24)));
        };
        // Across a row a pixel or two long the gradient mostly keeps one colour.
        quint32 w = weight(t);
        quint32 colour = Gradient ? mixed(fromSpread, toSpread, w) : from;
        const bool varies = Gradient && weight(t + tStep * (row.last - row.first)) != w;
        int cover = 0;
        for (int column = row.first; column <= row.last; ++column, ++cell, t += tStep) {
            cover += cell->cover;
            // Twice the area covered, to 256ths of a pixel's; a pixel covered twice over (a
            // band folded at a bend) is covered once.
            int coverage = (cover * 2 * One - cell->area) >> (2 * Shift + 1 - 8);
            if (coverage < 0)
                coverage = -coverage;
            if (coverage == 0 || column < clip.left())
                continue;
            if (Gradient && varies) {
                const quint32 at = weight(t);
                if (at != w) {
                    w = at;
                    colour = mixed(fromSpread, toSpread, w);
                }
            }
            if (coverage >= 255 && opaque)
                line[column] = colour;
            else
                RasterPixels::blend(line + column, RasterPixels::scaled(colour, quint32(std::min(coverage, 255))));
        }
    }
}

} // namespace MMView
} // namespace Orvan
