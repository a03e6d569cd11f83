/*
 * Maps cell keys to cells through two hashes, one by packed row and column, one by text. Each
 * lookup, insertion or removal first asks placeOf, which alone decides the hash, so a key given as
 * text and the same position given as coordinates reach the same entry. The two placeOf overloads
 * must therefore accept exactly the same places. The cells are held as plain pointers and are not
 * deleted here.
 */
#include "tables/model/CellKeyIndex.h"

namespace Orvan {
namespace TableLib {

namespace {

// The places held by place: "A1" to "ZZZ9999999".
constexpr int PlaceLetters = 3;
constexpr int PlaceDigits = 7;
// ZZZ counted from 0: 26 + 676 + 17576 names of one to three letters, less one.
constexpr qint32 PlaceLastColumn = 18277;
constexpr qint32 PlaceLastRow = 9999998;

// The row fills the high 32 bits and the column the low ones; with both non-negative no two places
// share a number. B3 is row 2, column 1, so 2 * 2^32 + 1.
qint64 placeKey(qint64 row, qint64 column)
{
    return (row << 32) | column;
}

} // namespace

// "AB10" gives column 1 * 26 + 2 = 28 and number 10, stored 0-based as row 9, column 27. On false
// the place is left unset.
bool CellKeyIndex::placeOf(const QString &key, qint64 *place)
{
    const int size = key.size();
    int i = 0;
    qint64 column = 0;
    // Goes one letter past the limit, so that a fourth letter is noticed and refused below.
    for (; i < size && i <= PlaceLetters; ++i) {
        const ushort c = key.at(i).unicode();
        if (c < 'A' || c > 'Z')
            break;
        column = column * 26 + (c - 'A' + 1);
    }
    // "A0" and "A01" stay texts: packed as numbers, "A01" would fall together with "A1".
    if (i == 0 || i > PlaceLetters || i == size || key.at(i) == QLatin1Char('0'))
        return false;
    const int digitsStart = i;
    qint64 number = 0;
    for (; i < size; ++i) {
        const ushort c = key.at(i).unicode();
        if (c < '0' || c > '9' || i - digitsStart >= PlaceDigits)
            return false;
        number = number * 10 + (c - '0');
    }
    *place = placeKey(number - 1, column - 1);
    return true;
}

// The valid flag plays no part; row -1 or a column beyond ZZZ falls back to the text of the
// coordinates.
bool CellKeyIndex::placeOf(const CellCoords &coords, qint64 *place)
{
    if (coords.row < 0 || coords.row > PlaceLastRow || coords.column < 0 || coords.column > PlaceLastColumn)
        return false;
    *place = placeKey(coords.row, coords.column);
    return true;
}

TableCell *CellKeyIndex::value(const QString &key) const
{
    qint64 place = 0;
    return placeOf(key, &place) ? m_places.value(place, nullptr) : m_texts.value(key, nullptr);
}

TableCell *CellKeyIndex::value(const CellCoords &coords) const
{
    qint64 place = 0;
    return placeOf(coords, &place) ? m_places.value(place, nullptr) : m_texts.value(coords.toString(), nullptr);
}

bool CellKeyIndex::contains(const QString &key) const
{
    qint64 place = 0;
    return placeOf(key, &place) ? m_places.contains(place) : m_texts.contains(key);
}

bool CellKeyIndex::contains(const CellCoords &coords) const
{
    qint64 place = 0;
    return placeOf(coords, &place) ? m_places.contains(place) : m_texts.contains(coords.toString());
}

void CellKeyIndex::insert(const QString &key, TableCell *cell)
{
    qint64 place = 0;
    if (placeOf(key, &place))
        m_places.insert(place, cell);
    else
        m_texts.insert(key, cell);
}

void CellKeyIndex::insert(const CellCoords &coords, TableCell *cell)
{
    qint64 place = 0;
    if (placeOf(coords, &place))
        m_places.insert(place, cell);
    else
        m_texts.insert(coords.toString(), cell);
}

void CellKeyIndex::remove(const QString &key)
{
    qint64 place = 0;
    if (placeOf(key, &place))
        m_places.remove(place);
    else
        m_texts.remove(key);
}

void CellKeyIndex::remove(const CellCoords &coords)
{
    qint64 place = 0;
    if (placeOf(coords, &place))
        m_places.remove(place);
    else
        m_texts.remove(coords.toString());
}

// A cell may stand under several keys, such as a name and its position, so both hashes are walked
// in full.
void CellKeyIndex::removeCell(const TableCell *cell)
{
    for (auto it = m_places.begin(); it != m_places.end();) {
        if (it.value() == cell)
            it = m_places.erase(it);
        else
            ++it;
    }
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (it.value() == cell)
            it = m_texts.erase(it);
        else
            ++it;
    }
}

void CellKeyIndex::reserve(int count)
{
    // Room is made for places, not for texts.
    m_places.reserve(count);
}

void CellKeyIndex::clear()
{
    m_places.clear();
    m_texts.clear();
}

} // namespace TableLib
} // namespace Orvan
