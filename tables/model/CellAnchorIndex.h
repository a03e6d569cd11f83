#pragma once

#include <QHash>
#include <QList>
#include <QPair>

namespace Orvan {
namespace TableLib {

class TableCell;

using CellPositionKey = QPair<int, int>;

// The first cell of the list anchored at each position, for constant-time lookups while a
// text form walks the sheet.
QHash<CellPositionKey, const TableCell *> cellAnchorIndex(const QList<TableCell *> &cells);

} // namespace TableLib
} // namespace Orvan
