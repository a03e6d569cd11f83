#pragma once

#include <QPointF>
#include <QRect>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Orvan {
namespace MMView {

// The rectangles, in a painter's device pixels, that opaque ideas painted later hide, with a
// grid of square cells that finds the few a line passes near. A link crossing a crowded view
// meets a dozen of the thousands there; looking at every one for every link cost more than
// the links the rectangles spared.
class HiddenPixels
{
public:
    void assign(const QVector<QRect> &rects);
    void clear();
    bool isEmpty() const { return m_rects.isEmpty(); }
    const QVector<QRect> &rects() const { return m_rects; }

    // The pixels of the painter's device that opaque ideas painted later cover whole, however
    // small: what is written there first never shows. A map far out shows too many small
    // ideas for a clip, but a band written straight into the pixels can leave them alone.
    void assignCovered(const QVector<QRect> &rects);
    // Row y of the covered pixels, indexed by column (non-zero where covered), when it reaches
    // from column first to last; null otherwise, nothing being known covered there.
    const uchar *coveredRow(int y, int first, int last) const
    {
        if (y < m_coveredBounds.top() || y > m_coveredBounds.bottom() || first < m_coveredBounds.left()
            || last > m_coveredBounds.right())
            return nullptr;
        return m_covered.data() + qsizetype(y - m_coveredBounds.top()) * m_coveredBounds.width()
            - m_coveredBounds.left();
    }

    // Calls visit(rect) for each rectangle that may lie within margin of the segment, and
    // for none that cannot; a rectangle over several cells the segment passes comes more
    // than once.
    template <typename Visit>
    void forEachNear(const QPointF &from, const QPointF &to, double margin, Visit visit) const;

    // The side of a cell in pixels: a few ideas' middles to a cell at full size.
    static constexpr int CellSize = 64;

private:
    QVector<QRect> m_rects;
    // The grid covers the rectangles' bounds from this corner, m_columns by m_rows cells.
    QPoint m_origin;
    int m_columns = 0;
    int m_rows = 0;
    // The rectangles of cell i are m_entries[m_cellStart[i]] up to m_entries[m_cellStart[i + 1]].
    QVector<int> m_cellStart;
    QVector<int> m_entries;
    QRect m_coveredBounds;
    std::vector<uchar> m_covered;
};

template <typename Visit>
void HiddenPixels::forEachNear(const QPointF &from, const QPointF &to, double margin, Visit visit) const
{
    if (m_rects.isEmpty())
        return;
    const double top = std::min(from.y(), to.y()) - margin;
    const double bottom = std::max(from.y(), to.y()) + margin;
    const int firstRow = std::max(0, int(std::floor((top - m_origin.y()) / CellSize)));
    const int lastRow = std::min(m_rows - 1, int(std::floor((bottom - m_origin.y()) / CellSize)));
    const double dy = to.y() - from.y();
    for (int row = firstRow; row <= lastRow; ++row) {
        // The part of the segment within margin of the row, across.
        double left = std::min(from.x(), to.x());
        double right = std::max(from.x(), to.x());
        if (dy != 0) {
            const double rowTop = m_origin.y() + double(row) * CellSize - margin;
            const double rowBottom = rowTop + CellSize + 2 * margin;
            const double t0 = std::max(0.0, std::min(1.0, (rowTop - from.y()) / dy));
            const double t1 = std::max(0.0, std::min(1.0, (rowBottom - from.y()) / dy));
            const double x0 = from.x() + (to.x() - from.x()) * t0;
            const double x1 = from.x() + (to.x() - from.x()) * t1;
            left = std::min(x0, x1);
            right = std::max(x0, x1);
        }
        const int firstColumn = std::max(0, int(std::floor((left - margin - m_origin.x()) / CellSize)));
        const int lastColumn = std::min(m_columns - 1, int(std::floor((right + margin - m_origin.x()) / CellSize)));
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int cell = row * m_columns + column;
            for (int e = m_cellStart.at(cell); e < m_cellStart.at(cell + 1); ++e)
                visit(m_rects.at(m_entries.at(e)));
        }
    }
}

} // namespace MMView
} // namespace Orvan
