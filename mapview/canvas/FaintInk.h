#pragma once

#include <QRect>
#include <QTransform>

#include <memory>
#include <vector>

class QColor;
class QLineF;
class QPainter;
class QPointF;

namespace Orvan {
namespace MMView {

// The ink of lines and fills so small that each on its own rounds to nothing in a pixel,
// summed per pixel before it is laid down. A whole map of a hundred thousand ideas seen at
// once draws links a two-hundredth of a pixel wide: drawn one at a time, each adds less than
// a 255th to any pixel and the view stays blank where thousands of them cross. Summed, a
// pixel shows what all of them cover together, as a picture made at a larger scale and
// shrunk would.
//
// The sum is laid over the painting when something drawn the usual way is to cover it, and
// at the end: among themselves, things this faint show no order.
class FaintInk
{
public:
    // Lines thinner than this many pixels, and fills smaller than this many pixels either
    // way, are summed. Up to there the painter's own rounding leaves their ink visibly right.
    static constexpr double WidestLine = 1.0 / 32;
    static constexpr double WidestFill = 0.25;

    // For painting through the painter as it is set now (its transform, its clip).
    explicit FaintInk(QPainter *painter);
    ~FaintInk();
    FaintInk(const FaintInk &) = delete;
    FaintInk &operator=(const FaintInk &) = delete;

    // Adds lines in the painter's coordinates, this wide there, in one colour.
    void addLines(const QLineF *lines, int count, double width, const QColor &colour);
    // Adds a fill of this area, in the painter's square units, about a point.
    void addFill(const QPointF &at, double area, const QColor &colour);

    // Lays what was summed over the painting where something about to be drawn in this
    // rectangle of the painter's coordinates would overlap it.
    void settleUnder(const QRectF &area);
    // Lays all that was summed over the painting.
    void settle();

    // The pixels a scene unit spans.
    double scale() const { return m_scale; }

private:
    bool makeSums();
    float *sumAt(int x, int y, bool make);
    void addInk(double x, double y, double amount, const float *colour);
    void addSegment(QPointF a, QPointF b, double ink, const float *colour);

    QPainter *m_painter;
    QTransform m_toDevice;
    double m_scale = 0;
    // The pixels the painter may reach; the sums cover them once anything is added.
    QRect m_bounds;
    // The pixels that hold ink not yet laid down.
    QRect m_pending;
    // Premultiplied red, green, blue and alpha times coverage, four to a pixel, in squares of
    // pixels made as ink reaches them: what a whole map covers, not the whole window.
    static constexpr int TileSide = 64;
    int m_tileColumns = 0;
    std::vector<std::unique_ptr<float[]>> m_tiles;
};

} // namespace MMView
} // namespace Orvan
