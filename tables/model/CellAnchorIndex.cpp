/*
 * Builds a hash from row and column to the cell anchored there, skipping null entries.
 */
#include "tables/model/CellAnchorIndex.h"

#include "tables/model/TableCell.h"

namespace Orvan {
namespace TableLib {

QHash<CellPositionKey, const TableCell *> cellAnchorIndex(const QList<TableCell *> &cells)
{
    QHash<CellPositionKey, const TableCell *> index;
    index.reserve(cells.size());
    for (const TableCell *cell : cells) {
        if (!cell)
            continue;
        const CellPositionKey key(cell->coords().row, cell->coords().column);
        // QHash::insert would replace an existing value, so this test keeps the earlier cell.
        if (!index.contains(key))
            index.insert(key, cell);
    }
    return index;
}

} // namespace TableLib
} // namespace Orvan
