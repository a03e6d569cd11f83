#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringView>

namespace Orvan {
namespace TableLib {

// A cell position: 0-based row and column. Row or column -1 stays valid so that a
// reference moved just above or left of the table still has a text form ("A0").
class CellCoords
{
public:
    CellCoords() = default;
    CellCoords(int row, int column);
    CellCoords(int row, int column, bool valid)
        : row(row), column(column), valid(valid) {}

    // "A", "Z", "AA", ..., "ZZ", "AAA"; a negative index is read as its unsigned value.
    static QString columnLetters(int column);
    // Bijective base 26 of the letters (A = 0); letters outside A-Z are skipped.
    static int columnIndex(const QString &letters);
    // Upper-cased, letters before the first digit and digits after the first letter are
    // collected, everything else skipped; valid when both letters and digits were found.
    static CellCoords fromString(const QString &text);
    static CellCoords fromString(QStringView text);

    // Column letters and the 1-based row ("AB10"); row -1 gives "A0".
    QString toString() const;
    // Held at the ends of the int range instead of wrapping round: a reference read
    // beyond every table stays beyond it.
    CellCoords offset(int rowDelta, int columnDelta) const;
    // Whether a table can have this position: at most the largest row and column, and at
    // least -1 (the place just above or left of the table that a moved reference names).
    bool isWithinTableLimits() const;

    bool isValid() const { return valid; }
    // Row, column and valid flag all equal.
    bool operator==(const CellCoords &other) const;
    bool operator!=(const CellCoords &other) const { return !(*this == other); }
    // Row first, then column; the order of sorted cell lists.
    bool operator<(const CellCoords &other) const;

    qint32 row = 0;
    qint32 column = 0;
    bool valid = false;
};

using CellCoordsList = QList<CellCoords>;

uint qHash(const CellCoords &coords, uint seed = 0);

} // namespace TableLib
} // namespace Orvan

Q_DECLARE_METATYPE(Orvan::TableLib::CellCoords)
