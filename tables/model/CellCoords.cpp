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
    return fromString(QStringView(text));
}

CellCoords CellCoords::fromString(QStringView text)
{
    // Read for every cell of a sheet, so the letters and digits are counted in place
    // rather than collected into texts.
    constexpr qint64 intMax = std::numeric_limits<int>::max();
    qint64 column = 0;
    bool columnOverflow = false;
    qint64 number = 0;
    bool numberOverflow = false;
    bool haveLetters = false;
    bool haveDigits = false;
    for (const QChar c : text) {
        ushort u = c.unicode();
        if (u >= 'a' && u <= 'z')
            u = ushort(u - 'a' + 'A');
        else if (u >= 128)
            u = c.toUpper().unicode();
        if (u >= 'A' && u <= 'Z') {
            if (haveDigits)
                continue;
            haveLetters = true;
            // Absurd lengths would overflow; they are no column of any table anyway.
            if (!columnOverflow) {
                column = column * 26 + (u - 'A' + 1);
                columnOverflow = column > intMax;
            }
        } else if (u >= '0' && u <= '9') {
            if (!haveLetters)
                continue;
            haveDigits = true;
            if (!numberOverflow) {
                number = number * 10 + (u - '0');
                numberOverflow = number > intMax;
            }
        }
    }
    // A row number beyond any table reads as the largest row rather than wrapping round.
    const int row = !haveDigits ? -1 : numberOverflow ? int(intMax - 1) : int(number - 1);
    CellCoords coords(row, columnOverflow ? int(intMax) : int(column - 1));
    coords.valid = haveLetters && haveDigits;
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
