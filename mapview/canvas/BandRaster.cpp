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

// What the edges leave in a pixel: the signed height they cross it by, which covers every
// pixel to its right, and twice the area they leave on their left within it.
struct Cell
{
    int cover;
    int area;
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

// An edge being walked down a row at a time: where it stands, in 256ths of a pixel from the
// picture's left and top, and what finds where it crosses the rows below.
struct Walk
{
    qint64 x0;
    qint64 y0;
    qint64 x1;
    qint64 y1;
    qint64 bottom;
    double across;
    qint64 y;
    int x;
    int winding;
};

// Where the edge crosses a height, found by multiplying rather than dividing: a paint crosses
// millions of rows. The same place serves both rows a crossing parts, so that what the one
// loses the other gains, however it was rounded.
template <typename E>
inline qint64 xAt(const E &edge, qint64 y)
{
    return y == edge.y1 ? edge.x1 : edge.x0 + qint64(double(y - edge.y0) * edge.across);
}

// Kept from one fill to the next: a paint fills thousands of bands. The edges are walked down
// together, a row at a time, each row's cells gathered in one row of cells across the clip
// (and the column before it, which stands for all left of it) that the sweep of the row
// leaves empty.
struct Scratch
{
    std::vector<Edge> edges;
    // The first edge starting in each row, and the next starting in the same row after each.
    std::vector<int> startingIn;
    std::vector<int> nextStarting;
    std::vector<Walk> active;
    std::vector<Cell> row;
};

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
// No weight along a gradient, which lies from 0 to One.
constexpr quint32 NoWeight = One + 1;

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

// Adds an edge's stretch within one row (its ends across from the picture's left and down
// from the row's top) to the row's cells, base[c] being column c's, pixel by pixel across;
// the pixels right of the clip show nothing of it, those left of it only what they carry on
// to the right. A stretch within one pixel of the clip, the most of them, is added inline by
// the walk; this takes the rest.
Q_NEVER_INLINE void addToCells(int x0, int y0, int x1, int y1, int w, Cell *base, int left, int right)
{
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
    const int c0 = x0 >> Shift;
    const int c1 = x1 >> Shift;
    if (c0 == c1) {
        const int dy = y1 - y0;
        put(c0, dy * w, (x0 + x1 - 2 * c0 * One) * dy * w);
        return;
    }
    if (std::max(c0, c1) < left) {
        put(left - 1, (y1 - y0) * w, 0);
        return;
    }
    // Where the stretch crosses each column's left, by multiplying rather than dividing.
    const double down = double(y1 - y0) / double(x1 - x0);
    const int step = c1 > c0 ? 1 : -1;
    int x = x0;
    int y = y0;
    for (int c = c0; c != c1; c += step) {
        const int nextX = step > 0 ? (c + 1) * One : c * One;
        const int nextY = std::min(y1, std::max(y, y0 + int(double(nextX - x0) * down)));
        put(c, (nextY - y) * w, (x + nextX - 2 * c * One) * (nextY - y) * w);
        x = nextX;
        y = nextY;
    }
    put(c1, (y1 - y) * w, (x + x1 - 2 * c1 * One) * (y1 - y) * w);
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
    // A long link reaches far past the clip: its edges wholly above, below or right of it
    // show nothing and are passed over here.
    const QRect &clip = m_pixels.clip();
    const qint64 top = qint64(clip.top()) * One;
    const qint64 bottom = qint64(clip.bottom() + 1) * One;
    const qint64 right = qint64(clip.right() + 1) * One;
    for (int i = 0; i < count; ++i) {
        if (!fixed(points[i], 1))
            return;
        if (y[0] != y[1] && std::max(y[0], y[1]) > top && std::min(y[0], y[1]) < bottom
            && std::min(x[0], x[1]) < right)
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
    m_firstRow = std::min(m_firstRow, int(top >> Shift));
    m_lastRow = std::max(m_lastRow, int((bottom - 1) >> Shift));
    scratch().edges.push_back(Edge{x0, y0, x1, y1, top, bottom, double(x1 - x0) / double(y1 - y0), winding});
}

bool BandRaster::fill(quint32 from, quint32 to, const QPointF &origin, const QPointF &axis)
{
    Scratch &kept = scratch();
    const QRect &clip = m_pixels.clip();
    if (!m_tooFar && !kept.edges.empty()) {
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
    Scratch &kept = scratch();
    uchar *const bits = m_pixels.bits();
    const qsizetype stride = m_pixels.bytesPerLine();
    const QRect &clip = m_pixels.clip();
    const int left = clip.left();
    const int right = clip.right();
    if (kept.row.size() < size_t(clip.width() + 1))
        kept.row.resize(size_t(clip.width() + 1), Cell{0, 0});
    // Column c's cell, from the column before the clip on.
    Cell *const cells = kept.row.data() - (left - 1);
    // The edges listed by the row each starts in, for the walk down to take them up there.
    const std::vector<Edge> &edges = kept.edges;
    const int firstRow = m_firstRow;
    std::vector<int> &startingIn = kept.startingIn;
    startingIn.assign(size_t(m_lastRow - firstRow + 1), -1);
    std::vector<int> &nextStarting = kept.nextStarting;
    nextStarting.resize(edges.size());
    for (int i = int(edges.size()) - 1; i >= 0; --i) {
        int &head = startingIn[size_t((edges[i].top >> Shift) - firstRow)];
        nextStarting[size_t(i)] = head;
        head = i;
    }
    if (kept.active.size() < edges.size())
        kept.active.resize(edges.size());
    Walk *const active = kept.active.data();
    int walking = 0;
    int waiting = int(edges.size());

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
    quint32 rowWeight = Gradient ? NoWeight : 0;
    quint32 rowColour = from;
    const auto weight = [](qint64 at) {
        return quint32(std::min<qint64>(One, std::max<qint64>(0, (at + (qint64(1) << 23)) >> 24)));
    };
    for (int y = firstRow; y <= m_lastRow && walking + waiting > 0; ++y) {
        const qint64 rowTop = qint64(y) * One;
        const qint64 rowBottom = rowTop + One;
        for (int i = startingIn[size_t(y - firstRow)]; i >= 0; i = nextStarting[size_t(i)]) {
            const Edge &e = edges[size_t(i)];
            active[walking++] = Walk{e.x0, e.y0, e.x1, e.y1, e.bottom, e.across, e.top, int(xAt(e, e.top)), e.winding};
            --waiting;
        }
        // Each edge's stretch within the row into its cells, and the columns they reach.
        int first = INT_MAX;
        int last = INT_MIN;
        for (int i = 0; i < walking;) {
            Walk &edge = active[i];
            const qint64 next = std::min(edge.bottom, rowBottom);
            const int x0 = edge.x;
            const int x1 = int(xAt(edge, next));
            const int c0 = x0 >> Shift;
            const int c1 = x1 >> Shift;
            const int dy = int(next - edge.y);
            const int low = std::min(c0, c1);
            const int high = std::max(c0, c1);
            first = std::min(first, low);
            last = std::max(last, high);
            const int w = edge.winding;
            const int y0 = int(edge.y - rowTop);
            const int y1 = y0 + dy;
            if (low < left || high > right || high > low + 1) {
                addToCells(x0, y0, x1, y1, w, cells, left, right);
            } else if (c0 == c1) {
                cells[c0].cover += dy * w;
                cells[c0].area += (x0 + x1 - 2 * c0 * One) * dy * w;
            } else {
                // Across into the next pixel, either way: where it crosses between them, as
                // the general walk finds it.
                const int between = high * One;
                const double down = double(y1 - y0) / double(x1 - x0);
                const int yBetween = std::min(y1, std::max(y0, y0 + int(double(between - x0) * down)));
                cells[c0].cover += (yBetween - y0) * w;
                cells[c0].area += (x0 + between - 2 * c0 * One) * (yBetween - y0) * w;
                cells[c1].cover += (y1 - yBetween) * w;
                cells[c1].area += (between + x1 - 2 * c1 * One) * (y1 - yBetween) * w;
            }
            if (next == edge.bottom) {
                edge = active[--walking];
            } else {
                edge.x = x1;
                edge.y = next;
                ++i;
            }
        }
        if (first > last)
            continue;
        first = std::min(std::max(first, left - 1), right);
        last = std::min(std::max(last, left - 1), right);
        const uchar *covered = m_covered ? m_covered->coveredRow(y, first, last) : nullptr;
        if (covered && std::all_of(covered + first, covered + last + 1, [](uchar c) { return c != 0; })) {
            std::fill(cells + first, cells + last + 1, Cell{0, 0});
            continue;
        }

        auto *line = reinterpret_cast<quint32 *>(bits + y * stride);
        qint64 t = Gradient ? rowStart + rowStep * (y - firstRow) + tStep * first : 0;
        // Across a row a pixel or two long the gradient mostly keeps one colour, and the next
        // row mostly the same.
        quint32 w = weight(t);
        if (Gradient && w != rowWeight) {
            rowWeight = w;
            rowColour = mixed(fromSpread, toSpread, w);
        }
        quint32 colour = rowColour;
        const bool varies = Gradient && weight(t + tStep * (last - first)) != w;
        int column = first;
        int cover = 0;
        // The column before the clip only carries on what lies left of it.
        if (column < left) {
            cover = cells[column].cover;
            cells[column] = Cell{0, 0};
            ++column;
            t += tStep;
        }
        for (; column <= last; ++column, t += tStep) {
            Cell &cell = cells[column];
            cover += cell.cover;
            // Twice the area covered, to 256ths of a pixel's; a pixel covered twice over (a
            // band folded at a bend) is covered once.
            int coverage = (cover * 2 * One - cell.area) >> (2 * Shift + 1 - 8);
            cell = Cell{0, 0};
            if (covered && covered[column])
                continue;
            if (coverage < 0)
                coverage = -coverage;
            if (coverage == 0)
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
                RasterPixels::blendAt(line + column, colour, quint32(std::min(coverage, 255)));
        }
    }
}

} // namespace MMView
} // namespace Orvan
