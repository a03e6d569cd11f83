/*
 * Builds two separate lookups over rectangles of device pixels: a grid that lists which rectangles
 * touch each cell, and a mask with one byte per pixel. assign makes the grid that forEachNear
 * walks, assignCovered the mask that coveredRow reads. assign clears both first, so assignCovered
 * must come after it.
 */
#include "mapview/canvas/HiddenPixels.h"

namespace Orvan {
namespace MMView {

namespace {

// The cell holding a pixel coordinate, the grid starting at origin.
int cellOf(int coordinate, int origin)
{
    // The division truncates towards zero, so the coordinate must not lie before the origin. With
    // origin 10, pixel 73 falls in cell 0 and 74 in cell 1.
    return (coordinate - origin) / HiddenPixels::CellSize;
}

} // namespace

void HiddenPixels::assign(const QVector<QRect> &rects)
{
    clear();
    if (rects.isEmpty())
        return;
    m_rects = rects;
    QRect bounds;
    for (const QRect &rect : rects)
        bounds |= rect;
    m_origin = bounds.topLeft();
    m_columns = cellOf(bounds.right(), m_origin.x()) + 1;
    m_rows = cellOf(bounds.bottom(), m_origin.y()) + 1;
    // Counted, then filled in place: one list for all cells.
    m_cellStart.fill(0, m_columns * m_rows + 1);
    const auto forEachCell = [this](const QRect &rect, auto visit) {
        for (int row = cellOf(rect.top(), m_origin.y()); row <= cellOf(rect.bottom(), m_origin.y()); ++row) {
            for (int column = cellOf(rect.left(), m_origin.x()); column <= cellOf(rect.right(), m_origin.x());
                 ++column)
                visit(row * m_columns + column);
        }
    };
    // Each count goes one slot up, so that the running sum below turns counts into starts: 2, 0, 3
    // becomes 0, 2, 2, 5.
    for (const QRect &rect : rects)
        forEachCell(rect, [this](int cell) { ++m_cellStart[cell + 1]; });
    for (int cell = 0; cell < m_columns * m_rows; ++cell)
        m_cellStart[cell + 1] += m_cellStart.at(cell);
    m_entries.resize(m_cellStart.last());
    // The next free slot of each cell, in a copy because m_cellStart must keep the starts.
    QVector<int> next(m_cellStart.begin(), m_cellStart.end() - 1);
    for (int i = 0; i < rects.size(); ++i)
        forEachCell(rects.at(i), [&](int cell) { m_entries[next[cell]++] = i; });
}

void HiddenPixels::assignCovered(const QVector<QRect> &rects)
{
    m_coveredBounds = QRect();
    for (const QRect &rect : rects)
        m_coveredBounds |= rect;
    m_covered.assign(size_t(m_coveredBounds.width()) * size_t(std::max(0, m_coveredBounds.height())), 0);
    for (const QRect &rect : rects) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            uchar *row = m_covered.data() + qsizetype(y - m_coveredBounds.top()) * m_coveredBounds.width()
                - m_coveredBounds.left();
            // right() is the last pixel inside, hence the one added.
            std::fill(row + rect.left(), row + rect.right() + 1, uchar(1));
        }
    }
}

void HiddenPixels::clear()
{
    m_rects.clear();
    m_origin = QPoint();
    m_columns = 0;
    m_rows = 0;
    m_cellStart.clear();
    m_entries.clear();
    m_coveredBounds = QRect();
    // A picture's worth of bytes, not kept between paints.
    std::vector<uchar>().swap(m_covered);
}

} // namespace MMView
} // namespace Orvan
