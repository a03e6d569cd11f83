#include "tables/model/CellCoords.h"

#include <QHashFunctions>
#include <QPair>

#include <limits>

namespace Orvan {
namespace TableLib {

CellCoords::CellCoords(int row, int column)
    : row(row), column(column), valid(row >= -1 && column >= -1)
{
}

QString CellCoords::columnLetters(int column)
{
    // Bijective base 26 built from the right; quint64 keeps the -1 step from wrapping.
    quint64 n = quint32(column);
    QString letters;
    for (;;) {
        const quint64 r = n % 26;
        letters.prepend(QChar(ushort('A' + r)));
        if (n < 26)
            break;
        n = (n - r) / 26 - 1;
    }
    return letters;
}

int CellCoords::columnIndex(const QString &letters)
{
    qint64 value = 0;
    for (const QChar c : letters) {
        const ushort u = c.toUpper().unicode();
        if (u < 'A' || u > 'Z')
            continue;
        value = value * 26 + (u - 'A' + 1);
        // Absurd lengths would overflow; they are no column of any table anyway.
        if (value > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
    }
    return int(value - 1);
}

CellCoords CellCoords::fromString(const QString &text)
{
    QString letters;
    QString digits;
    for (const QChar c : text) {
        const QChar u = c.toUpper();
        if (u.unicode() >= 'A' && u.unicode() <= 'Z') {
            if (digits.isEmpty())
                letters.append(u);
        } else if (u.unicode() >= '0' && u.unicode() <= '9') {
            if (!letters.isEmpty())
                digits.append(u);
        }
    }
    int row = -1;
    if (!digits.isEmpty()) {
        bool ok = false;
        const qint64 number = digits.toLongLong(&ok);
        // A row number beyond any table reads as the largest row rather than wrapping round.
        row = (!ok || number > std::numeric_limits<int>::max())
            ? std::numeric_limits<int>::max() - 1
            : int(number - 1);
    }
    CellCoords coords(row, columnIndex(letters));
    coords.valid = !letters.isEmpty() && !digits.isEmpty();
    return coords;
}

QString CellCoords::toString() const
{
    return columnLetters(column) + QString::number(quint32(row + 1));
}

CellCoords CellCoords::offset(int rowDelta, int columnDelta) const
{
    return CellCoords(row + rowDelta, column + columnDelta);
}

bool CellCoords::operator==(const CellCoords &other) const
{
    return row == other.row && column == other.column && valid == other.valid;
}

bool CellCoords::operator<(const CellCoords &other) const
{
    return row < other.row || (row == other.row && column < other.column);
}

uint qHash(const CellCoords &coords, uint seed)
{
    return ::qHash(qMakePair(coords.row, coords.column), seed);
}

} // namespace TableLib
} // namespace Orvan
