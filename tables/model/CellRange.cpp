#include "tables/model/CellRange.h"

#include <QStringList>

namespace Orvan {
namespace TableLib {

namespace {

// One axis of a rectangle as lower and upper bound, whichever corner comes first.
void bounds(qint64 a, qint64 b, qint64 &low, qint64 &high)
{
    low = a;
    high = a;
    if (b - a + 1 < 0)
        low = b;
    else
        high = b;
}

} // namespace

CellRect CellRect::intersected(const CellRect &other) const
{
    return CellRect{qMax(top, other.top), qMin(bottom, other.bottom), qMax(left, other.left), qMin(right, other.right)};
}

qint64 CellRect::area() const
{
    if (isEmpty())
        return 0;
    constexpr qint64 cap = qint64(1) << 61;
    const qint64 rows = bottom - top + 1;
    const qint64 columns = right - left + 1;
    // Compared by division first, so that the product is only formed when it fits.
    return rows > cap / columns ? cap : rows * columns;
}

CellRange::CellRange(const CellCoords &cell)
    : from(cell), to(cell), valid(true)
{
}

CellRange::CellRange(const CellCoords &from, const CellCoords &to)
    : from(from), to(to)
{
    updateValidity();
}

void CellRange::updateValidity()
{
    valid = from.valid && to.valid && to.row >= from.row && to.column >= from.column;
}

QString CellRange::toString() const
{
    if (from == to)
        return from.toString();
    return QStringLiteral("%1:%2").arg(from.toString(), to.toString());
}

CellRange CellRange::fromString(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    CellRange range;
    if (parts.size() == 2) {
        range.from = CellCoords::fromString(parts.at(0));
        range.to = CellCoords::fromString(parts.at(1));
    } else if (parts.size() == 1) {
        range.from = CellCoords::fromString(parts.at(0));
        range.to = range.from;
    }
    range.updateValidity();
    return range;
}

CellCoordsList CellRange::cellCoords() const
{
    CellCoordsList cells;
    // Wide counters: a range that ends at the largest index must still end the loop.
    for (qint64 r = from.row; r <= to.row; ++r) {
        for (qint64 c = from.column; c <= to.column; ++c)
            cells.append(CellCoords(int(r), int(c)));
    }
    return cells;
}

bool CellRange::toRect(CellRect &rect) const
{
    // Qt's rectangle rule: a rectangle with zero extent on both axes is null.
    if (qint64(to.row) - from.row + 1 == 0 && qint64(to.column) - from.column + 1 == 0)
        return false;
    bounds(from.row, to.row, rect.top, rect.bottom);
    bounds(from.column, to.column, rect.left, rect.right);
    return true;
}

bool CellRange::contains(const CellRange &other) const
{
    CellRect outer;
    CellRect inner;
    if (!toRect(outer) || !other.toRect(inner))
        return false;
    return inner.top >= outer.top && inner.bottom <= outer.bottom && inner.left >= outer.left
        && inner.right <= outer.right;
}

CellRange CellRange::offset(int rowDelta, int columnDelta) const
{
    return CellRange(from.offset(rowDelta, columnDelta), to.offset(rowDelta, columnDelta));
}

bool CellRange::operator==(const CellRange &other) const
{
    return from == other.from && to == other.to && valid == other.valid;
}

} // namespace TableLib
} // namespace Orvan
