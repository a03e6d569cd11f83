#pragma once

#include <QVector>

namespace Orvan {
namespace UIUtil {

// The heights of a long column's rows, each either measured or still an estimate, with the
// top of any row and the row at any height in logarithmic time: a change of one row's height
// costs that row, not the rows below it.
class ColumnRowHeights
{
public:
    // The rows anew; a negative height is not known yet and takes the estimate.
    void assign(const QVector<int> &heights, int estimate);

    int count() const { return m_heights.size(); }
    int height(int row) const { return m_heights.at(row); }
    bool isMeasured(int row) const { return m_measured.at(row); }
    // Answers whether the height changed.
    bool setHeight(int row, int height);

    // The sum of the heights of the rows above.
    int top(int row) const;
    int total() const { return top(count()); }
    // The row that covers y; the first row above 0 and the last row below the end, -1 without rows.
    int rowAt(int y) const;

private:
    QVector<int> m_heights;
    QVector<bool> m_measured;
    // Fenwick tree over the heights, 1-based.
    QVector<int> m_tree;
};

} // namespace UIUtil
} // namespace Orvan
