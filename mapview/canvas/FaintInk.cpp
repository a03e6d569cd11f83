#include "mapview/canvas/FaintInk.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Orvan {
namespace MMView {

namespace {

void premultiplied(const QColor &colour, float *out)
{
    const QColor rgb = colour.toRgb();
    const float alpha = float(rgb.alphaF());
    out[0] = float(rgb.redF()) * alpha;
    out[1] = float(rgb.greenF()) * alpha;
    out[2] = float(rgb.blueF()) * alpha;
    out[3] = alpha;
}

} // namespace

FaintInk::FaintInk(QPainter *painter)
    : m_painter(painter)
    , m_toDevice(painter->combinedTransform())
{
    m_scale = std::sqrt(std::abs(m_toDevice.determinant()));
    const QPaintDevice *device = painter->device();
    if (device)
        m_bounds = QRect(0, 0, device->width(), device->height());
    if (painter->hasClipping())
        m_bounds &= m_toDevice.mapRect(painter->clipBoundingRect()).toAlignedRect();
}

FaintInk::~FaintInk()
{
    settle();
}

bool FaintInk::makeSums()
{
    if (!m_tiles.empty())
        return true;
    if (m_bounds.isEmpty() || !(m_scale > 0))
        return false;
    m_tileColumns = (m_bounds.width() + TileSide - 1) / TileSide;
    const int rows = (m_bounds.height() + TileSide - 1) / TileSide;
    m_tiles.resize(size_t(m_tileColumns) * size_t(rows));
    return true;
}

float *FaintInk::sumAt(int x, int y, bool make)
{
    static_assert((TileSide & (TileSide - 1)) == 0, "squares a power of two across");
    std::unique_ptr<float[]> &tile = m_tiles[size_t(unsigned(y) / TileSide) * size_t(m_tileColumns) + size_t(unsigned(x) / TileSide)];
    if (!tile) {
        if (!make)
            return nullptr;
        tile.reset(new float[TileSide * TileSide * 4]());
    }
    return tile.get() + ((unsigned(y) % TileSide) * TileSide + (unsigned(x) % TileSide)) * 4;
}

void FaintInk::addInk(double x, double y, double amount, const float *colour)
{
    // Shared between the four pixels whose middles lie about the point, by how near it is to
    // each, so that ink moved by a fraction of a pixel moves by as much.
    const double fx = x - 0.5 - m_bounds.left();
    const double fy = y - 0.5 - m_bounds.top();
    const double left = std::floor(fx);
    const double top = std::floor(fy);
    const double across = fx - left;
    const double down = fy - top;
    const int width = m_bounds.width();
    const int height = m_bounds.height();
    const double shares[4] = {(1 - across) * (1 - down), across * (1 - down), (1 - across) * down, across * down};
    for (int i = 0; i < 4; ++i) {
        const double column = left + (i & 1);
        const double row = top + (i >> 1);
        if (column < 0 || row < 0 || column >= width || row >= height || shares[i] <= 0)
            continue;
        const int px = int(column);
        const int py = int(row);
        const float part = float(amount * shares[i]);
        float *sum = sumAt(px, py, true);
        for (int c = 0; c < 4; ++c)
            sum[c] += colour[c] * part;
        m_pending |= QRect(m_bounds.left() + px, m_bounds.top() + py, 1, 1);
    }
}

void FaintInk::addSegment(QPointF a, QPointF b, double ink, const float *colour)
{
    // Cut to the pixels that may be reached, a pixel around for the shares at the edge: a
    // link far longer than the view is walked only where it is seen.
    const QRectF reach = QRectF(m_bounds).adjusted(-1, -1, 1, 1);
    double from = 0;
    double to = 1;
    const double d[2] = {b.x() - a.x(), b.y() - a.y()};
    const double start[2] = {a.x(), a.y()};
    const double low[2] = {reach.left(), reach.top()};
    const double high[2] = {reach.right(), reach.bottom()};
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0) {
            if (start[axis] < low[axis] || start[axis] > high[axis])
                return;
            continue;
        }
        double t0 = (low[axis] - start[axis]) / d[axis];
        double t1 = (high[axis] - start[axis]) / d[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        from = std::max(from, t0);
        to = std::min(to, t1);
        if (from > to)
            return;
    }
    const QPointF p = a + (b - a) * from;
    const QPointF q = a + (b - a) * to;
    const double dx = q.x() - p.x();
    const double dy = q.y() - p.y();
    // Walked a pixel at a time along the axis it runs nearer, each step's ink at its middle,
    // shared between the two pixels across by how near it passes their middles.
    const bool steep = std::abs(dy) > std::abs(dx);
    const int steps = std::max(1, int(std::ceil(steep ? std::abs(dy) : std::abs(dx))));
    const float each = float(ink * std::hypot(dx, dy) / steps);
    const float paint[4] = {colour[0] * each, colour[1] * each, colour[2] * each, colour[3] * each};
    const int width = m_bounds.width();
    const int height = m_bounds.height();
    const double stepX = dx / steps;
    const double stepY = dy / steps;
    // In pixels of the sums, their middles at whole numbers.
    double x = p.x() - m_bounds.left() - 0.5 + stepX / 2;
    double y = p.y() - m_bounds.top() - 0.5 + stepY / 2;
    int left = width;
    int top = height;
    int right = -1;
    int bottom = -1;
    // After the cut no point lies two pixels before the sums' first: whole pixels are found
    // by truncating, without a call to round.
    const auto below = [](double at) { return int(at + 2.0) - 2; };
    for (int i = 0; i < steps; ++i, x += stepX, y += stepY) {
        const double across = steep ? x : y;
        const int low = below(across);
        const float far = float(across - low);
        const int along = below((steep ? y : x) + 0.5);
        for (int side = 0; side < 2; ++side) {
            const int px = steep ? low + side : along;
            const int py = steep ? along : low + side;
            const float share = side ? far : 1 - far;
            if (px < 0 || py < 0 || px >= width || py >= height || !(share > 0))
                continue;
            float *sum = sumAt(px, py, true);
            for (int c = 0; c < 4; ++c)
                sum[c] += paint[c] * share;
            left = std::min(left, px);
            right = std::max(right, px);
            top = std::min(top, py);
            bottom = std::max(bottom, py);
        }
    }
    if (right >= left && bottom >= top)
        m_pending |= QRect(m_bounds.left() + left, m_bounds.top() + top, right - left + 1, bottom - top + 1);
}

void FaintInk::addLines(const QLineF *lines, int count, double width, const QColor &colour)
{
    if (count <= 0 || !(width > 0) || colour.alpha() == 0 || !makeSums())
        return;
    float paint[4];
    premultiplied(colour, paint);
    // The ink of a pixel's length of line is its width in pixels.
    const double ink = width * m_scale;
    for (int i = 0; i < count; ++i)
        addSegment(m_toDevice.map(lines[i].p1()), m_toDevice.map(lines[i].p2()), ink, paint);
}

void FaintInk::addFill(const QPointF &at, double area, const QColor &colour)
{
    if (!(area > 0) || colour.alpha() == 0 || !makeSums())
        return;
    float paint[4];
    premultiplied(colour, paint);
    const QPointF middle = m_toDevice.map(at);
    addInk(middle.x(), middle.y(), area * m_scale * m_scale, paint);
}

void FaintInk::settleUnder(const QRectF &area)
{
    if (!m_pending.isEmpty() && m_toDevice.mapRect(area).toAlignedRect().adjusted(-1, -1, 1, 1).intersects(m_pending))
        settle();
}

void FaintInk::settle()
{
    if (m_pending.isEmpty())
        return;
    const QRect pending = m_pending;
    m_pending = QRect();
    QImage ink(pending.size(), QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    for (int y = 0; y < pending.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(ink.scanLine(y));
        for (int x = 0; x < pending.width(); ++x) {
            const float *sum = sumAt(pending.left() - m_bounds.left() + x, pending.top() - m_bounds.top() + y, false);
            if (!sum)
                continue;
            const double alpha = sum[3];
            if (alpha > 0) {
                // Each thing covers what the others leave uncovered: n of coverage a leave
                // (1 - a)^n of the pixel, which for things this faint is e^-(n a).
                const double kept = alpha < 1e-4 ? 1 - alpha / 2 : -std::expm1(-alpha) / alpha;
                const auto channel = [kept](float value) {
                    return std::clamp(int(std::lround(value * kept * 255)), 0, 255);
                };
                const int a = channel(sum[3]);
                line[x] = qRgba(std::min(a, channel(sum[0])), std::min(a, channel(sum[1])), std::min(a, channel(sum[2])),
                                a);
            }
        }
    }
    // All that was summed lies in what is laid down now.
    std::fill(m_tiles.begin(), m_tiles.end(), nullptr);
    m_painter->save();
    m_painter->resetTransform();
    m_painter->setOpacity(1.0);
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter->drawImage(pending.topLeft(), ink);
    m_painter->restore();
}

} // namespace MMView
} // namespace Orvan
