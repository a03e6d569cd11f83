#pragma once

#include "tables/model/CellCoords.h"

namespace Orvan {
namespace TableLib {

// The cells a range covers as containment sees them: edges included, in wide integers so
// that corners at the ends of the int range cannot overflow.
struct CellRect
{
    qint64 top = 0;
    qint64 bottom = -1;
    qint64 left = 0;
    qint64 right = -1;

    bool isEmpty() const { return bottom < top || right < left; }
    bool contains(qint64 row, qint64 column) const
    {
        return top <= row && row <= bottom && left <= column && column <= right;
    }
    // The part inside another rectangle; empty when they do not meet.
    CellRect intersected(const CellRect &other) const;
    // The number of cells, held at 2^61 (far beyond any table) so that sums stay in range.
    qint64 area() const;
};

// A rectangle of cells as stored: never normalised, so "B3:A1" keeps its corners and
// is invalid.
class CellRange
{
public:
    // The all-zero invalid range; it spans the single cell A1.
    CellRange() = default;
    // The one-cell range: valid whatever the cell's own flag.
    explicit CellRange(const CellCoords &cell);
    // Validity: both corners valid and to not before from in either direction.
    CellRange(const CellCoords &from, const CellCoords &to);

    // "A1" for a one-cell range, else "A1:C4".
    QString toString() const;
    // Split at ":" keeping empty parts: one part gives a one-cell range, two a range,
    // any other count the all-zero range; the validity rule is then applied.
    static CellRange fromString(const QString &text);

    // Row by row; none when to lies before from in either direction.
    CellCoordsList cellCoords() const;
    // Rectangle containment, edges included, corners in either order. A rectangle empty
    // in both directions (to one less than from) contains nothing and is never contained.
    bool contains(const CellRange &other) const;
    bool contains(const CellCoords &cell) const { return contains(CellRange(cell)); }
    // The rectangle containment works on: corners in either order; false for a range
    // empty in both directions, which covers nothing.
    bool toRect(CellRect &rect) const;
    CellRange offset(int rowDelta, int columnDelta) const;

    bool isValid() const { return valid; }
    bool operator==(const CellRange &other) const;
    bool operator!=(const CellRange &other) const { return !(*this == other); }

    // Applies the validity rule to the corners as they are.
    void updateValidity();

    CellCoords from;
    CellCoords to;
    bool valid = false;
};

} // namespace TableLib
} // namespace Orvan

Q_DECLARE_METATYPE(Orvan::TableLib::CellRange)
