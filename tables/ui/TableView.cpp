/*
 * Shows a table model as a grid and adds spreadsheet habits to the standard view. setModel unties
 * the old table, ties the new one and loads its layout through handleModelReset; from then on
 * changes travel by signals, from the table to the handle...InTableChanged slots and from the
 * headers back to the table. The end of a cell edit passes through eventFilter, which notes
 * Return, and closeEditor, which turns that note or a Tab into one step of the current cell. Drops
 * from elsewhere go to two callbacks, which must both be set before the model is bypassed.
 */
#include "tables/ui/TableView.h"

#include "tables/model/Table.h"
#include "tables/model/TableCell.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace Orvan {
namespace TableEditUI {

using TableLib::Table;
using TableLib::TableCell;

TableView::TableView(QWidget *parent)
    : QTableView(parent)
{
    setDragDropMode(QAbstractItemView::DragDrop);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDefaultDropAction(Qt::MoveAction);
    // The headers report a size change whether it came from the mouse or from code, so sizes
    // loaded from the table pass through these slots too.
    if (QHeaderView *header = horizontalHeader())
        connect(header, &QHeaderView::sectionResized, this, &TableView::handleColumnResized);
    if (QHeaderView *header = verticalHeader())
        connect(header, &QHeaderView::sectionResized, this, &TableView::handleRowResized);
}

void TableView::setModel(QAbstractItemModel *model)
{
    // Setting the same model again would only tear down and rebuild the same layout.
    if (model == this->model())
        return;
    // Only a Table was ever connected here and gave the view spans and hidden rows; after any
    // other model there is nothing to undo.
    if (auto *old = qobject_cast<Table *>(this->model())) {
        disconnectTable(old);
        // Spans and hidden rows of the old table must not stay on the new one.
        for (int row = 0; row < old->rowCount(); ++row) {
            for (int column = 0; column < old->columnCount(); ++column) {
                if (rowSpan(row, column) != 1 || columnSpan(row, column) != 1)
                    setSpan(row, column, 1, 1);
            }
        }
        // Done while the old table is still the view's model, so that its counts fit the headers'
        // sections.
        for (int row = 0; row < old->rowCount(); ++row)
            showRow(row);
        for (int column = 0; column < old->columnCount(); ++column)
            showColumn(column);
    }
    // The base takes the model first: handleModelReset reads it back through model(). The reset is
    // called by hand because a table that is already filled sends no signal for its present
    // layout.
    QTableView::setModel(model);
    connectTable(model);
    handleModelReset();
}

void TableView::connectTable(QAbstractItemModel *model)
{
    auto *table = qobject_cast<Table *>(model);
    if (!table)
        return;
    // Connecting the same table twice adds nothing, so a change is not handled twice.
    const auto unique = Qt::UniqueConnection;
    connect(table, qOverload<int, int, int>(&Table::cellRowSpanChanged), this, &TableView::handleCellRowSpanChanged,
            unique);
    connect(table, qOverload<int, int, int>(&Table::cellColSpanChanged), this, &TableView::handleCellColSpanChanged,
            unique);
    connect(table, &Table::tableRowHiddenChanged, this, &TableView::handleRowHiddenInTableChanged, unique);
    connect(table, &Table::tableColHiddenChanged, this, &TableView::handleColumnHiddenInTableChanged, unique);
    connect(table, &Table::modelReset, this, &TableView::handleModelReset, unique);
    connect(table, &Table::tableRowHeightChanged, this, &TableView::handleRowHeightInTableChanged, unique);
    connect(table, &Table::tableColWidthChanged, this, &TableView::handleColumnWidthInTableChanged, unique);
    // The way back to the table. A size set here may return as the table's own signal and be set
    // once more; the circle ends there, since a header reports a section as resized only when its
    // size really changes.
    connect(this, &TableView::tableRowHeightChanged, table, qOverload<int, int>(&Table::setRowHeight), unique);
    connect(this, &TableView::tableColWidthChanged, table, qOverload<int, int>(&Table::setColumnWidth), unique);
    connect(this, &TableView::tableRowVisibilityChanged, table, &Table::setRowVisibility, unique);
    connect(this, &TableView::tableColVisibilityChanged, table, &Table::setColumnVisibility, unique);
}

void TableView::disconnectTable(QAbstractItemModel *model)
{
    // Both directions are cut: the table's signals to this view and this view's signals to the
    // table.
    disconnect(model, nullptr, this, nullptr);
    disconnect(this, nullptr, model, nullptr);
    // The item view's own connections go too: setModel makes them again for the new model.
}

void TableView::handleModelReset()
{
    auto *table = qobject_cast<Table *>(model());
    if (!table)
        return;
    // Rows and columns inserted, removed or moved reset the model, and the spanning cells
    // may stand elsewhere now: a span left at the old place would swallow its neighbours.
    clearSpans();
    const Table::CellList cells = table->cellList();
    for (const TableCell *cell : cells) {
        // A cell of one row and one column is the view's normal state and needs no span, which
        // clearSpans has just restored.
        if (cell->rowSpan() != 1 || cell->colSpan() != 1)
            setSpan(cell->coords().row, cell->coords().column, cell->rowSpan(), cell->colSpan());
    }
    for (int row = 0; row < table->tableRowCount(); ++row) {
        // Set for visible rows as well, so a row hidden before the reset shows again when the
        // table now says so.
        setRowHidden(row, !table->rowVisibility(row));
        // A height of 0 or less sets nothing, and the row keeps the size the header gives it.
        const int height = table->rowHeight(row);
        if (height > 0)
            setRowHeight(row, height);
    }
    for (int column = 0; column < table->tableColumnCount(); ++column) {
        setColumnHidden(column, !table->columnVisibility(column));
        // As with the rows: only a positive width replaces the header's own.
        const int width = table->columnWidth(column);
        if (width > 0)
            setColumnWidth(column, width);
    }
}

void TableView::handleRowHeightInTableChanged(int row, int height)
{
    setRowHeight(row, height);
}

void TableView::handleColumnWidthInTableChanged(int column, int width)
{
    setColumnWidth(column, width);
}

void TableView::handleRowHiddenInTableChanged(int row, bool hidden)
{
    setRowHidden(row, hidden);
}

void TableView::handleColumnHiddenInTableChanged(int column, bool hidden)
{
    setColumnHidden(column, hidden);
}

void TableView::handleCellRowSpanChanged(int row, int column, int rowSpan)
{
    // setSpan takes both directions at once, so the other one is read back from the view: a cell
    // two columns wide that grows to three rows becomes setSpan(row, column, 3, 2).
    setSpan(row, column, rowSpan, columnSpan(row, column));
}

void TableView::handleCellColSpanChanged(int row, int column, int columnSpan)
{
    // The parameter hides the method of the same name here; the row span still comes from the
    // view.
    setSpan(row, column, rowSpan(row, column), columnSpan);
}

void TableView::handleRowResized(int row, int, int newSize)
{
    emit tableRowHeightChanged(row, newSize);
}

void TableView::handleColumnResized(int column, int, int newSize)
{
    emit tableColWidthChanged(column, newSize);
}

void TableView::commitData(QWidget *editor)
{
    QTableView::commitData(editor);
    // A cell editor's own commit (Return, Tab) is followed by its close, whose hint says where
    // to go next: taking the focus here would close it first and lose the hint.
    const bool cellEditor = editor && editor->parentWidget() == viewport();
    // With no cell edit open the focus stays where it is.
    if (state() == QAbstractItemView::EditingState && !cellEditor)
        setFocus(Qt::OtherFocusReason);
}

void TableView::contextMenuEvent(QContextMenuEvent *)
{
}

// --- moving on after an entry

namespace {

bool isReturnKey(const QKeyEvent *key)
{
    // Return and the keypad's Enter count alike, alone or with Shift; the keypad adds a modifier
    // of its own, which has to be ignored. Ctrl+Return and Alt+Return are left to the other
    // handlers.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
}

} // namespace

bool TableView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // The base has to open the editor first: Qt calls the filter installed last before the others,
    // so this view sees the key ahead of the delegate.
    if (!QTableView::edit(index, trigger, event))
        return false;
    // The delegate turns Return into a bare commit; the key is noted here, before it does.
    if (QWidget *editor = indexWidget(index))
        editor->installEventFilter(this);
    return true;
}

bool TableView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched != viewport()) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        // The key is only noted, not consumed: it goes on to the base and the delegate, and
        // closeEditor later uses the note.
        if (isReturnKey(key))
            m_returnStep = (key->modifiers() & Qt::ShiftModifier) ? ReturnStep::Up : ReturnStep::Down;
    }
    return QTableView::eventFilter(watched, event);
}

void TableView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Taken and cleared at once, so that a Return noted for this editor cannot move the cell at
    // the end of a later edit.
    const ReturnStep returned = m_returnStep;
    m_returnStep = ReturnStep::None;
    // Ended by Return (a commit the delegate asks for after the key) or by Tab.
    bool moves = isEditing();
    CursorAction step = MoveDown;
    // Tab's hints are swapped for NoHint, because the base would answer them by opening an editor
    // in the next cell. SubmitModelCache moves only if Return was noted: Shift+Return gives Up and
    // so MoveUp. Other hints, such as the one after Escape, leave the current cell alone.
    switch (hint) {
    case QAbstractItemDelegate::EditNextItem:
        step = MoveNext;
        hint = QAbstractItemDelegate::NoHint;
        break;
    case QAbstractItemDelegate::EditPreviousItem:
        step = MovePrevious;
        hint = QAbstractItemDelegate::NoHint;
        break;
    case QAbstractItemDelegate::SubmitModelCache:
        moves = moves && returned != ReturnStep::None;
        step = returned == ReturnStep::Up ? MoveUp : MoveDown;
        break;
    default:
        moves = false;
        break;
    }
    // The editor closes before the step, so the current cell changes with no edit open.
    QTableView::closeEditor(editor, hint);
    if (moves)
        stepCurrent(step);
}

void TableView::keyPressEvent(QKeyEvent *event)
{
    // While a cell is edited, Return belongs to its editor and closeEditor makes the step.
    if (isReturnKey(event) && !isEditing()) {
        stepCurrent((event->modifiers() & Qt::ShiftModifier) ? MoveUp : MoveDown);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TableView::stepCurrent(CursorAction step)
{
    // Without a model there is no selection model and nothing to step through. In an empty table
    // moveCursor gives an invalid index and the selection stays as it is.
    QItemSelectionModel *selection = selectionModel();
    const QModelIndex next = selection ? moveCursor(step, Qt::NoModifier) : QModelIndex();
    if (next.isValid())
        selection->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect);
}

// --- drops

void TableView::setDropHandlers(DropAccepter accepts, DropHandler drop)
{
    // Passing an empty function for either one gives all drops back to the model.
    m_acceptsDrop = std::move(accepts);
    m_drop = std::move(drop);
}

bool TableView::handsDropOver(const QDropEvent *event) const
{
    // A drag started in this grid has the view as its source; one from another program has a null
    // source and so counts as coming from elsewhere.
    return m_acceptsDrop && m_drop && event->source() != this;
}

bool TableView::acceptsDrop(const QDropEvent *event) const
{
    // Call it only after handsDropOver has said yes: an empty std::function throws when called.
    return m_acceptsDrop(event->mimeData(), indexAt(event->pos()));
}

namespace {

// What lands is a copy: the source keeps what was dragged.
void acceptAsCopy(QDropEvent *event)
{
    // A source that offered a move might delete its data afterwards, so copy is chosen whenever it
    // is on offer. accept() keeps that choice, while acceptProposedAction() would put the source's
    // proposal back.
    if (event->possibleActions() & Qt::CopyAction)
        event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace

void TableView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!handsDropOver(event)) {
        QTableView::dragEnterEvent(event);
        return;
    }
    if (!acceptsDrop(event)) {
        event->ignore();
        return;
    }
    // The base is not called on this path, so the state it would set is set here; dropEvent resets
    // it.
    setState(DraggingState);
    acceptAsCopy(event);
}

void TableView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!handsDropOver(event)) {
        QTableView::dragMoveEvent(event);
        return;
    }
    // The base scrolls near the edges and places the indicator; whether the drop is taken
    // is the editor's answer, not the model's.
    QTableView::dragMoveEvent(event);
    // The base has already accepted or ignored the event by the model's rules, so both branches
    // must give an answer to replace that one.
    if (acceptsDrop(event))
        acceptAsCopy(event);
    else
        event->ignore();
}

void TableView::dropEvent(QDropEvent *event)
{
    if (!handsDropOver(event)) {
        QTableView::dropEvent(event);
        return;
    }
    // Looked up before the handler runs, which may change the table under the pointer.
    const QModelIndex at = indexAt(event->pos());
    if (acceptsDrop(event)) {
        acceptAsCopy(event);
        m_drop(event->mimeData(), at);
    } else {
        event->ignore();
    }
    // The clean-up the base does after a drop, needed here for refused drops too: scrolling at the
    // edges stops, the dragging state ends and the repaint removes the drop indicator.
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
}

} // namespace TableEditUI
} // namespace Orvan
