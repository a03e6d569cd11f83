#pragma once

#include "tables/model/CellCoords.h"

#include <QHash>
#include <QString>

namespace Orvan {
namespace TableLib {

class TableCell;

// The table's lookup from keys (cell names and the coordinate texts of cells) to cells: one
// cell per key. A key that is the coordinate text of a place a table can have (at most
// three letters and a row number of at most seven digits without a leading zero, as
// CellCoords::toString writes it) is held by its place, so that a sheet's cells are keyed
// without a text each; every other key by its text. Which holds a key is decided by the key
// alone, so the lookup answers as one map of texts would.
class CellKeyIndex
{
public:
    TableCell *value(const QString &key) const;
    TableCell *value(const CellCoords &coords) const;
    bool contains(const QString &key) const;
    bool contains(const CellCoords &coords) const;
    // Over whatever cell held the key.
    void insert(const QString &key, TableCell *cell);
    void insert(const CellCoords &coords, TableCell *cell);
    void remove(const QString &key);
    void remove(const CellCoords &coords);
    // Every key that leads to the cell.
    void removeCell(const TableCell *cell);
    void reserve(int count);
    void clear();

private:
    static bool placeOf(const QString &key, qint64 *place);
    static bool placeOf(const CellCoords &coords, qint64 *place);

    QHash<qint64, TableCell *> m_places;
    QHash<QString, TableCell *> m_texts;
};

} // namespace TableLib
} // namespace Orvan
