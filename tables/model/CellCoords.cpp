#include "tables/model/CellCoords.h"

#include "tables/model/TableLimits.h"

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

namespace {

// Upper case with a shortcut for ASCII: cell references are read for every cell of a sheet.
ushort cellCoordsUpper(QChar c)
{
    const ushort u = c.unicode();
    if (u >= 'a' && u <= 'z')
        return ushort(u - 'a' + 'A');
    return u < 128 ? u : c.toUpper().unicode();
}

int cellCoordsColumnIndex(QStringView letters)
{
    qint64 value = 0;
    for (const QChar c : letters) {
        const ushort u = cellCoordsUpper(c);
        if (u < 'A' || u > 'Z')
            continue;
        value = value * 26 + (u - 'A' + 1);
        // Absurd lengths would overflow; they are no column of any table anyway.
        if (value > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
    }
    return int(value - 1);
}

} // namespace

int CellCoords::columnIndex(const QString &letters)
{
    return cellCoordsColumnIndex(letters);
}

CellCoords CellCoords::fromString(const QString &text)
{
    return fromString(QStringView(text));
}

CellCoords CellCoords::fromString(QStringView text)
{
    // Counted in place rather than collected into texts. The letters end at the first
    // digit after a letter; the column reader skips the digits that come before them.
    constexpr qint64 intMax = std::numeric_limits<int>::max();
    qsizetype lettersEnd = text.size();
    qint64 number = 0;
    bool numberOverflow = false;
    bool haveLetters = false;
    bool haveDigits = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const ushort u = cellCoordsUpper(text.at(i));
        if (u >= 'A' && u <= 'Z') {
            haveLetters = true;
        } else if (u >= '0' && u <= '9') {
            if (!haveLetters)
                continue;
            if (!haveDigits)
                lettersEnd = i;
            haveDigits = true;
            if (!numberOverflow) {
                number = number * 10 + (u - '0');
                numberOverflow = number > intMax;
            }
        }
    }
    // A row number beyond any table reads as the largest row rather than wrapping round.
    const int row = !haveDigits ? -1 : numberOverflow ? int(intMax - 1) : int(number - 1);
    CellCoords coords(row, cellCoordsColumnIndex(text.left(lettersEnd)));
    coords.valid = haveLetters && haveDigits;
    return coords;
}

QString CellCoords::toString() const
{
    // Written into one buffer from the right: every cell of a large table is indexed by this
    // text, so it makes a single allocation. Unsigned, so that the largest row does not
    // overflow and row -1 gives 0; the column letters as columnLetters gives them.
    QChar buffer[32];
    int at = 32;
    quint32 number = quint32(row) + 1u;
    do {
        buffer[--at] = QChar(ushort('0' + number % 10));
        number /= 10;
    } while (number != 0);
    quint64 n = quint32(column);
    for (;;) {
        const quint64 r = n % 26;
        buffer[--at] = QChar(ushort('A' + r));
        if (n < 26)
            break;
        n = (n - r) / 26 - 1;
    }
    return QString(buffer + at, 32 - at);
}

CellCoords CellCoords::offset(int rowDelta, int columnDelta) const
{
    const auto moved = [](qint32 index, int delta) {
        return int(qBound<qint64>(std::numeric_limits<int>::min(), qint64(index) + delta, std::numeric_limits<int>::max()));
    };
    return CellCoords(moved(row, rowDelta), moved(column, columnDelta));
}

bool CellCoords::isWithinTableLimits() const
{
    return row >= -1 && column >= -1 && row < MaxTableRows && column < MaxTableColumns;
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
