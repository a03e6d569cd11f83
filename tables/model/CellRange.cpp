#include "tables/model/CellRange.h"

#include <QStringList>

namespace Orvan {
namespace TableLib {

namespace {

// One axis of a rectangle as lower and upper bound, whichever corner comes first.
void bounds(int a, int b, int &low, int &high)
{
    low = a;
    high = a;
    if (b - a + 1 < 0)
        low = b;
    else
        high = b;
}

} // namespace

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

bool CellRange::contains(const CellRange &other) const
{
    // Qt's rectangle rule: a rectangle with zero extent on both axes is null.
    auto isNull = [](const CellRange &r) {
        return r.to.row - r.from.row + 1 == 0 && r.to.column - r.from.column + 1 == 0;
    };
    if (isNull(*this) || isNull(other))
        return false;
    int l1, r1, l2, r2;
    bounds(from.column, to.column, l1, r1);
    bounds(other.from.column, other.to.column, l2, r2);
    if (l2 < l1 || r2 > r1)
        return false;
    int t1, b1, t2, b2;
    bounds(from.row, to.row, t1, b1);
    bounds(other.from.row, other.to.row, t2, b2);
    return t2 >= t1 && b2 <= b1;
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
