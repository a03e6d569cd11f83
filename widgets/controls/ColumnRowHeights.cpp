/*
 * Keeps row heights beside a Fenwick tree of their sums, so that position queries and single
 * height changes touch only a few nodes.
 */
#include "widgets/controls/ColumnRowHeights.h"

#include <QtGlobal>

namespace Orvan {
namespace UIUtil {

void ColumnRowHeights::assign(const QVector<int> &heights, int estimate)
{
    const int n = heights.size();
    m_heights.resize(n);
    m_measured.resize(n);
    m_tree.fill(0, n + 1);
    for (int row = 0; row < n; ++row) {
        m_measured[row] = heights.at(row) >= 0;
        m_heights[row] = m_measured.at(row) ? heights.at(row) : qMax(0, estimate);
        m_tree[row + 1] = m_heights.at(row);
    }
    // Linear construction: each node passes its sum on to its parent.
    for (int i = 1; i <= n; ++i) {
        // Adding the lowest set bit gives the parent: node 6 passes its sum to node 8.
        const int parent = i + (i & -i);
        if (parent <= n)
            m_tree[parent] += m_tree.at(i);
    }
}

bool ColumnRowHeights::setHeight(int row, int height)
{
    // Set even when the height equals the estimate, where the answer is still false. The row must
    // exist.
    m_measured[row] = true;
    const int delta = height - m_heights.at(row);
    if (delta == 0)
        return false;
    m_heights[row] = height;
    for (int i = row + 1; i < m_tree.size(); i += i & -i)
        m_tree[i] += delta;
    return true;
}

int ColumnRowHeights::top(int row) const
{
    int sum = 0;
    for (int i = qBound(0, row, count()); i > 0; i -= i & -i)
        sum += m_tree.at(i);
    return sum;
}

int ColumnRowHeights::rowAt(int y) const
{
    const int n = count();
    if (n == 0)
        return -1;
    if (y < 0)
        return 0;
    // Descends the tree to the last row whose top is at or above y.
    int position = 0;
    int remaining = y;
    int step = 1;
    while (step * 2 <= n)
        step *= 2;
    for (; step > 0; step /= 2) {
        const int next = position + step;
        // Heights 10, 20 and 30 with y = 15: node 2 holds 30 and is passed over, node 1 holds 10
        // and is taken, giving row 1 with 5 left.
        if (next <= n && m_tree.at(next) <= remaining) {
            position = next;
            remaining -= m_tree.at(next);
        }
    }
    // At or below the end every row is consumed, leaving the position at n.
    return qMin(position, n - 1);
}

} // namespace UIUtil
} // namespace Orvan
