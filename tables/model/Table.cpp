// Construction, lookups, the cell registry and the item-model answers.
#include "tables/model/Table.h"

#include "core/Exception.h"
#include "richtext/FormatTexts.h"
#include "tables/model/CellRange.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableCursor.h"
#include "tables/model/TableMacroGuard.h"
#include "tables/model/TableOp.h"
#include "tables/model/TableModelLogging.h"
#include "tables/model/TableRowColumn.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <memory>
#include <limits>

namespace Orvan {
namespace TableLib {

namespace {

// Registration and lookup have to build their keys alike, so the coordinates are brought to plain
// int, the type cell() is asked with.
QPair<int, int> positionKey(const CellCoords &coords)
{
    return qMakePair(int(coords.row), int(coords.column));
}

} // namespace

Table::Table(const QUuid &id, QObject *parent, const QSize &size)
    : QAbstractTableModel(parent), TableItem(TableKind, id, nullptr)
{
    // A null id is replaced before any row or column is made, so the table can be found by id from
    // the start.
    if (this->id().isNull())
        setId(QUuid::createUuid());
    insertTableRows(0, qMax(0, size.height()));
    insertTableColumns(0, qMax(0, size.width()));
    // The state changes only once the initial rows and columns exist. Negative sizes were taken as
    // 0 above.
    setState(StateLive);
}

Table::~Table()
{
    // The lookups go all at once rather than cell by cell (removing one cell from the
    // calculation order and the position hash is a scan each); the items' destructors then
    // find nothing to undo (removeChild returns early while destroying).
    m_destroying = true;
    // The copy keeps the pointers for qDeleteAll, so m_cells is already empty when the first cell
    // destructor runs.
    const CellList cells = m_cells;
    m_cells.clear();
    m_formulaCellsChanged.clear();
    m_cellsById.clear();
    m_positions.clear();
    m_index.clear();
    m_calculationOrder.clear();
    m_cellsGoingLive.clear();
    qDeleteAll(cells);
    qDeleteAll(m_rows);
    m_rows.clear();
    qDeleteAll(m_columns);
    m_columns.clear();
}

// ---- TableItem

void Table::stateChanged(int, int newState)
{
    // Only the step into StateLive matters. The pending flag is cleared after goneLive(), which
    // has by then recalculated on every path.
    if (newState != StateLive)
        return;
    goneLive();
    m_recalculationPending = false;
}

void Table::goneLive()
{
    // Formula cells that came alive with the table share one dependency analysis; each is
    // announced once, in the order they came.
    CellList pending;
    pending.reserve(m_cellsGoingLive.size());
    QSet<TableCell *> seen;
    seen.reserve(m_cellsGoingLive.size());
    for (TableCell *c : qAsConst(m_cellsGoingLive)) {
        if (!seen.contains(c)) {
            seen.insert(c);
            pending.append(c);
        }
    }
    // Emptied before the analysis and the signals, so that cells queued by a slot meanwhile are
    // kept for a later round.
    m_cellsGoingLive.clear();
    bool analysed = false;
    if (!pending.isEmpty()) {
        // Values are computed before any signal goes out, so listeners that read a cell on
        // cellFormulaChanged see current results.
        analysed = analyseDependencies().first;
        if (analysed)
            recalculate();
        for (TableCell *c : pending) {
            if (!m_cellsById.contains(c->id(), c))
                continue;
            if (analysed)
                emit cellFormulaChanged(c->coords(), c->formula());
        }
        if (analysed)
            emit contentsChanged();
    }
    // Reached with no formula cells waiting or with a failed analysis. As the branch above
    // recalculates only after a successful one, each call recalculates exactly once.
    if (!analysed)
        recalculate();
    if (recountWords())
        emit wordCountChanged();
}

void Table::addChild(TableItem *child)
{
    TableItem::addChild(child);
    // Cells under construction are registered by addCellItem; only finished cells here.
    if (child && child->kind() == CellKind) {
        // While a cell's base constructor is still running, the cast gives null because the
        // TableCell part does not exist yet. The id check keeps a cell that is already registered
        // from being entered twice.
        auto *c = dynamic_cast<TableCell *>(child);
        if (c && !m_cellsById.contains(c->id(), c))
            registerCell(c);
    }
}

// Takes one of two routes. A child that is still a complete TableCell goes through
// unregisterCell(), which reads its id, position and name; one already reduced to its base part
// can only be found by address.
void Table::removeChild(TableItem *child)
{
    // Nothing is left to keep in order while the table goes; the child list goes with it.
    if (m_destroying)
        return;
    TableItem::removeChild(child);
    if (!child || child->kind() != CellKind)
        return;
    if (auto *c = dynamic_cast<TableCell *>(child)) {
        unregisterCell(c);
        return;
    }
    // A cell being destroyed without having been unregistered: only its address is left.
    for (int i = 0; i < m_cells.size(); ++i) {
        // Compared as TableItem pointers, since converting a TableCell to its base may shift the
        // address.
        if (static_cast<TableItem *>(m_cells.at(i)) != child)
            continue;
        TableCell *gone = m_cells.takeAt(i);
        // Walks the whole container by value, because the id and coordinates that served as keys
        // can no longer be read from the cell. erase() returns the next valid iterator, so the
        // loop steps on only when nothing was erased.
        const auto dropFrom = [gone](auto &container) {
            for (auto it = container.begin(); it != container.end();) {
                if (it.value() == gone)
                    it = container.erase(it);
                else
                    ++it;
            }
        };
        m_formulaCellsChanged.removeAll(gone);
        dropFrom(m_cellsById);
        dropFrom(m_positions);
        m_index.removeCell(gone);
        m_cellsGoingLive.removeAll(gone);
            break;
    }
}

// Takes ownership of op in both cases. With an undo stack, the stack keeps the operation and runs
// it on push; without one it is run once and deleted, even if redo() throws, and cannot be undone.
void Table::pushOp(TableOp *op)
{
    if (!op)
        return;
    if (hasUndoStack()) {
        m_undoStack->push(op);
        return;
    }
    std::unique_ptr<TableOp> owned(op);
    owned->redo();
}

// ---- registry

void Table::registerCell(TableCell *cell)
{
    m_cells.append(cell);
    // The counter only rises, so m_listOrder follows the order of m_cells and cellsIn() can
    // restore that order by sorting.
    cell->m_listOrder = m_nextCellOrder++;
    m_cellsById.insert(cell->id(), cell);
    m_positions.insert(positionKey(cell->coords()), cell);
    m_index.insert(cell->coords(), cell);
    // The first cell to hold a name keeps the index entry; a later one with the same name is left
    // out until it is renamed or reindexed.
    if (!cell->name().isEmpty() && !m_index.contains(cell->name()))
        m_index.insert(cell->name(), cell);
}

// Does nothing for a null cell or one not in the list, so a second call does no harm. The entries
// are looked up by the cell's current id, position and name, which is why moves and renames must
// be reported through cellMoved() and cellRenamed().
void Table::unregisterCell(TableCell *cell)
{
    if (!cell)
        return;
    const int i = m_cells.indexOf(cell);
    if (i < 0)
        return;
    m_cells.removeAt(i);
    m_formulaCellsChanged.removeAll(cell);
    m_cellsById.remove(cell->id(), cell);
    m_positions.remove(positionKey(cell->coords()), cell);
    removeIndexEntries(cell);
    m_calculationOrder.removeAll(cell->coords());
    m_cellsGoingLive.removeAll(cell);
}

void Table::removeIndexEntries(TableCell *cell)
{
    // Entries are removed by value: a key may lead to another cell by now.
    if (m_index.value(cell->coords()) == cell)
        m_index.remove(cell->coords());
    if (!cell->name().isEmpty() && m_index.value(cell->name()) == cell)
        m_index.remove(cell->name());
}

// Call this after the cell has taken its new coordinates, passing the old ones: the new key is
// read from the cell itself. Cells that are not registered are ignored.
void Table::cellMoved(TableCell *cell, const CellCoords &oldCoords)
{
    if (!m_cellsById.contains(cell->id(), cell))
        return;
    m_positions.remove(positionKey(oldCoords), cell);
    m_positions.insert(positionKey(cell->coords()), cell);
    // The old position may have been taken over by another cell in the index, so the entry goes
    // only if it still leads to this one.
    if (m_index.value(oldCoords) == cell)
        m_index.remove(oldCoords);
    m_index.insert(cell->coords(), cell);
}

// Expects the cell to carry its new name already. The old entry is dropped only if it belongs to
// this cell, and the new name is entered only if no one holds it.
void Table::cellRenamed(TableCell *cell, const QString &previousName)
{
    if (!m_cellsById.contains(cell->id(), cell))
        return;
    if (!previousName.isEmpty() && m_index.value(previousName) == cell)
        m_index.remove(previousName);
    const QString name = cell->name();
    if (!name.isEmpty() && !m_index.contains(name))
        m_index.insert(name, cell);
}

// Gives the cell a new name when another cell already holds its own in the index; the holder keeps
// its name. Nothing happens while m_exchangeDepth is above 0 or before the cell is registered.
void Table::ensureUniqueName(TableCell *cell)
{
    const QString name = cell->name();
    if (name.isEmpty() || m_exchangeDepth > 0 || !m_cellsById.contains(cell->id(), cell))
        return;
    TableCell *holder = m_index.value(name);
    if (!holder || holder == cell)
        return;
    QString unique;
    // Counts up to the first free name: with "Total" and "Total (1)" taken, the cell becomes
    // "Total (2)".
    for (int n = 1;; ++n) {
        unique = QStringLiteral("%1 (%2)").arg(name).arg(n);
        if (!m_index.contains(unique))
            break;
    }
    if (cell->isLive())
        cell->setName(unique);
    else
        cell->applyName(unique);
}

// Claims the index entry for the cell's name if it is free or stale, that is, held by a cell that
// now has another name. A holder that still bears the name keeps it.
void Table::reindexName(TableCell *cell)
{
    const QString name = cell->name();
    if (name.isEmpty())
        return;
    TableCell *holder = m_index.value(name);
    if (holder == cell)
        return;
    if (!holder || holder->name() != name)
        m_index.insert(name, cell);
}

// ---- lookups

TableItem *Table::findItem(const QUuid &id)
{
    // The search goes from the table itself to cells, then rows, then columns, and the first match
    // wins.
    if (id == this->id())
        return this;
    // The usual answer, one cell of that id, without building a list of them.
    const auto found = m_cellsById.constFind(id);
    // Equal keys lie next to each other in the hash, so a look at the following entry tells
    // whether the id is unique. The end iterator must not be advanced, hence the test.
    const auto next = found == m_cellsById.constEnd() ? found : std::next(found);
    if (found != m_cellsById.constEnd() && (next == m_cellsById.constEnd() || next.key() != id))
        return found.value();
    // Several cells share the id: the list is walked so that the one registered first is returned,
    // whatever the order in the hash.
    if (found != m_cellsById.constEnd()) {
        for (TableCell *c : qAsConst(m_cells)) {
            if (c->id() == id)
                return c;
        }
    }
    for (TableRow *r : qAsConst(m_rows)) {
        if (r->id() == id)
            return r;
    }
    for (TableColumn *c : qAsConst(m_columns)) {
        if (c->id() == id)
            return c;
    }
    return nullptr;
}

TableCell *Table::cell(int row, int column) const
{
    // The usual answer, one cell at the position, without building a list of them.
    const QPair<int, int> key(row, column);
    const auto first = m_positions.constFind(key);
    if (first == m_positions.constEnd())
        return nullptr;
    if (m_positions.count(key) == 1)
        return first.value();
    // With several cells at one position the hash order says nothing useful, so the earliest in
    // m_cells is chosen, which makes the answer repeatable.
    const QList<TableCell *> found = m_positions.values(key);
    for (TableCell *c : m_cells) {
        if (found.contains(c))
            return c;
    }
    return nullptr;
}

TableCell *Table::cell(const CellCoords &coords) const
{
    return cell(coords.row, coords.column);
}

TableCell *Table::cellByKey(const QString &key) const
{
    return m_index.value(key);
}

bool Table::hasCellAt(const CellCoords &coords) const
{
    return m_index.contains(coords);
}

TableRow *Table::tableRow(int index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows.at(index) : nullptr;
}

TableColumn *Table::tableColumn(int index) const
{
    return index >= 0 && index < m_columns.size() ? m_columns.at(index) : nullptr;
}

// The unsorted list is in order of registration; the sorted one is an ordered copy and leaves
// m_cells alone.
Table::CellList Table::cellList(bool sorted) const
{
    return sorted ? sortedByPosition(m_cells) : m_cells;
}

// Returns the cells whose own position lies in the selection, in the order of m_cells whichever
// way they are found; spans are not considered. An empty selection gives an empty list.
Table::CellList Table::cellsIn(const TableSelection &selection) const
{
    CellList result;
    if (selection.isEmpty())
        return result;
    // The rectangles as containment sees them: corners in either order, and none at all
    // for a range empty on both axes.
    QVector<CellRect> boxes;
    // Overlapping rectangles are counted twice here, which can only change the way of searching,
    // not the result. With 3 cells, a 2 by 2 selection has area 4 and the cells are walked; a 1 by
    // 3 one is looked up by position.
    qint64 area = 0;
    const QList<CellRange> ranges = selection.ranges();
    for (const CellRange &r : ranges) {
        CellRect box;
        if (!r.toRect(box))
            continue;
        boxes.append(box);
        // Only whether it passes the number of cells matters, so the sum stops just past it.
        area = qMin(area + box.area(), qint64(m_cells.size()) + 1);
    }
    // A small selection is looked up position by position; a large one walks the cells.
    if (area <= m_cells.size()) {
        // A cell sits at one position, so only overlapping rectangles can meet it twice.
        // Formulas evaluate through here, one small range after another: no list is built
        // per position and no set is kept for a single rectangle.
        const bool mayRepeat = boxes.size() > 1;
        QSet<TableCell *> seen;
        for (const CellRect &b : qAsConst(boxes)) {
            // The counters are 64 bits wide so that a rectangle ending at the largest int still
            // ends the loop.
            for (qint64 row = b.top; row <= b.bottom; ++row) {
                for (qint64 column = b.left; column <= b.right; ++column) {
                    const QPair<int, int> key = qMakePair(int(row), int(column));
                    // Several cells may share the position; their entries are adjacent, so the
                    // loop runs until the key changes.
                    for (auto it = m_positions.constFind(key); it != m_positions.constEnd() && it.key() == key; ++it) {
                        TableCell *c = it.value();
                        if (mayRepeat) {
                            if (seen.contains(c))
                                continue;
                            seen.insert(c);
                        }
                        result.append(c);
                    }
                }
            }
        }
        // The lookup finds cells rectangle by rectangle; sorting by m_listOrder gives the same
        // order as the walk below.
        std::sort(result.begin(), result.end(), [](const TableCell *a, const TableCell *b) {
            return a->m_listOrder < b->m_listOrder;
        });
        return result;
    }
    for (TableCell *c : m_cells) {
        const qint64 row = c->coords().row;
        const qint64 column = c->coords().column;
        const bool inside = std::any_of(boxes.cbegin(), boxes.cend(), [row, column](const CellRect &b) {
            return b.contains(row, column);
        });
        if (inside)
            result.append(c);
    }
    return result;
}

// Gives the furthest row and the furthest column covered, spans included, which may come from
// different cells. A cell at row 4 with a row span of 3 reaches row 4 + 3 - 1 = 6.
CellCoords Table::lastUsedCell() const
{
    if (m_cells.isEmpty())
        return CellCoords(0, 0, false);
    qint64 row = std::numeric_limits<int>::min();
    qint64 column = std::numeric_limits<int>::min();
    for (const TableCell *c : m_cells) {
        row = qMax(row, qint64(c->coords().row) + c->rowSpan() - 1);
        column = qMax(column, qint64(c->coords().column) + c->colSpan() - 1);
    }
    // The sums above are made in 64 bits because position plus span can pass the int range; the
    // result is brought back into it here.
    const auto clamp = [](qint64 v) { return int(qBound<qint64>(std::numeric_limits<int>::min(), v, std::numeric_limits<int>::max())); };
    return CellCoords(clamp(row), clamp(column));
}

bool Table::isEmpty() const
{
    return m_cells.isEmpty() && m_rows.isEmpty() && m_columns.isEmpty();
}

// Splits the texts into coordinates and texts that could not be resolved, each in input order with
// duplicates kept. The first list does not promise that a cell exists there: a valid position
// within the limits is enough.
QPair<CellCoordsList, QStringList> Table::resolveReferences(const QStringList &texts) const
{
    QPair<CellCoordsList, QStringList> result;
    for (const QString &text : texts) {
        const CellCoords coords = CellCoords::fromString(text);
        // A position no table can have names no cell, unless a cell carries it as its name.
        if (coords.valid && (coords.isWithinTableLimits() || cellByKey(text)))
            result.first.append(coords);
        else
            result.second.append(text);
    }
    return result;
}

// Takes the smallest row and the smallest column separately, so the corner need not hold a cell.
// Blank cells count too, unlike in contentRange(), and an empty list gives the largest int for
// both.
CellCoords Table::firstUsedCell(const CellList &cells)
{
    int row = std::numeric_limits<int>::max();
    int column = std::numeric_limits<int>::max();
    for (const TableCell *c : cells) {
        row = qMin(row, int(c->coords().row));
        column = qMin(column, int(c->coords().column));
    }
    return CellCoords(row, column);
}

// The smallest range around the cells that are not blank, spans included. If there are none, the
// starting values remain and the range comes out reversed, from the largest int to the smallest,
// so callers have to allow for that.
CellRange Table::contentRange(const CellList &cells)
{
    qint64 fromRow = std::numeric_limits<int>::max();
    qint64 fromColumn = std::numeric_limits<int>::max();
    qint64 toRow = std::numeric_limits<int>::min();
    qint64 toColumn = std::numeric_limits<int>::min();
    for (const TableCell *c : cells) {
        if (c->isBlank())
            continue;
        fromRow = qMin(fromRow, qint64(c->coords().row));
        fromColumn = qMin(fromColumn, qint64(c->coords().column));
        toRow = qMax(toRow, qint64(c->coords().row) + c->rowSpan() - 1);
        toColumn = qMax(toColumn, qint64(c->coords().column) + c->colSpan() - 1);
    }
    const auto clamp = [](qint64 v) { return int(qBound<qint64>(std::numeric_limits<int>::min(), v, std::numeric_limits<int>::max())); };
    return CellRange(CellCoords(clamp(fromRow), clamp(fromColumn)), CellCoords(clamp(toRow), clamp(toColumn)));
}

Table::CellList Table::sortedByPosition(const CellList &cells)
{
    CellList sorted = cells;
    // The stable sort keeps cells that share a position in the order they had in the list.
    std::stable_sort(sorted.begin(), sorted.end(), [](const TableCell *a, const TableCell *b) {
        return a->coords() < b->coords();
    });
    return sorted;
}

TableCell *Table::cellInList(const CellList &cells, const CellCoords &coords)
{
    for (TableCell *c : cells) {
        if (c && c->coords() == coords)
            return c;
    }
    return nullptr;
}

// Deletes the row only if it was in the list, so an unknown pointer is left alone. It leaves the
// list before it is destroyed, so m_rows holds no dangling pointer meanwhile.
void Table::deleteRowObject(TableRow *row)
{
    if (m_rows.removeOne(row))
        delete row;
}

void Table::deleteColumnObject(TableColumn *column)
{
    if (m_columns.removeOne(column))
        delete column;
}

// ---- item model

int Table::rowCount(const QModelIndex &) const
{
    return m_rows.size();
}

int Table::columnCount(const QModelIndex &) const
{
    return m_columns.size();
}

QVariant Table::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // Positions without a cell give an empty QVariant for every role, so the view falls back on
    // its defaults.
    const TableCell *c = cell(index.row(), index.column());
    if (!c)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return c->valueText();
    case Qt::EditRole:
        return c->editText();
    case Qt::ToolTipRole:
        return c->toolTipText();
    case Qt::FontRole:
        return c->font();
    case Qt::TextAlignmentRole:
        return int(UIUtil::alignmentToQt(c->alignment()));
    case Qt::BackgroundRole:
        return c->backgroundColor();
    case Qt::ForegroundRole:
        return c->color();
    default:
        return QVariant();
    }
}

bool Table::setData(const QModelIndex &index, const QVariant &value, int)
{
    if (!index.isValid())
        return false;
    // The macro guard lives inside the try block, so it is destroyed before the handler runs, and
    // also on the early return. A refused input is logged and reported as false; the exception
    // does not reach the view.
    try {
        // Creating the cell and typing into it are one step for the owner.
        TableMacroGuard macro(this, QCoreApplication::translate("Orvan::TableLib::TableCell", "set cell value"));
        TableCell *c = createTableCell(index.row(), index.column());
        if (!c)
            return false;
        c->setValueFromInput(value);
    } catch (const Util::Exception &e) {
        qCWarning(lcTableModel) << "Cell input refused:" << e.message();
        return false;
    }
    return true;
}

QVariant Table::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    // Sections count from 0 but row labels from 1, so section 0 reads "1".
    if (orientation == Qt::Vertical)
        return QString::number(section + 1);
    return CellCoords::columnLetters(section);
}

Qt::ItemFlags Table::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const TableCell *c = cell(index.row(), index.column());
    if (c) {
        f |= Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
        // A locked cell can still be dragged, but neither edited nor dropped on.
        if (!c->isLocked())
            f |= Qt::ItemIsEditable | Qt::ItemIsDropEnabled;
    } else {
        // An empty position is editable because setData() creates the cell when something is typed
        // there.
        f |= Qt::ItemIsEditable | Qt::ItemIsDropEnabled | Qt::ItemNeverHasChildren;
    }
    return f;
}

Qt::DropActions Table::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::DropActions Table::supportedDragActions() const
{
    return supportedDropActions();
}

// Coordinates outside the current rows and columns give an invalid index, as index() checks the
// bounds.
QModelIndex Table::indexOf(const CellCoords &coords) const
{
    return index(coords.row, coords.column);
}

// Gives one index for each coordinate of the cursor, in the same order; those outside the table
// stay in the list as invalid indexes.
QModelIndexList Table::indexesOf(const TableCursor &cursor) const
{
    QModelIndexList result;
    const CellCoordsList coords = cursor.cellCoords();
    for (const CellCoords &c : coords)
        result.append(indexOf(c));
    return result;
}

TableSelection Table::selectionFromIndexes(const QModelIndexList &indexes)
{
    TableSelection selection;
    for (const QModelIndex &i : indexes)
        selection.addCell(CellCoords(i.row(), i.column()));
    return selection;
}

// Resets may nest: only the outermost pair reaches the model, so two nested calls take the depth
// to 2 and back but send one reset. Each call needs its endReset(), or the views stay in the
// middle of a reset.
void Table::beginReset()
{
    if (m_resetDepth++ == 0)
        beginResetModel();
}

void Table::endReset()
{
    // The first test ignores a call without a matching beginReset(), which would otherwise take
    // the depth below 0 and upset later pairs.
    if (m_resetDepth > 0 && --m_resetDepth == 0)
        endResetModel();
}

} // namespace TableLib
} // namespace Orvan
