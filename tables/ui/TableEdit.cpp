#include "tables/ui/TableEdit.h"

#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableSelection.h"
#include "tables/ui/TableCellDelegate.h"
#include "tables/ui/TableView.h"
#include "widgets/controls/TableViewAutoResizer.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSize>
#include <QUuid>
#include <QVBoxLayout>

namespace Orvan {
namespace TableEditUI {

using TableLib::Table;
using TableLib::TableCell;
using TableLib::TableCursor;
using TableLib::TableSelection;

namespace {

// A new editor's own table until another is attached.
const QSize FirstTableSize(26, 100);

} // namespace

TableEdit::TableEdit(QWidget *parent, bool showCellNameBar)
    : QAbstractScrollArea(parent)
    , m_cursor(nullptr)
{
    // The editor lays its parts out itself; its own scroll area stays unused.
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->hide();

    m_nameBox = new QComboBox(this);
    m_nameBox->setEditable(true);
    m_valueLine = new QLineEdit(this);
    connect(m_valueLine, &QLineEdit::editingFinished, this, &TableEdit::handleCellLEEditingFinished);

    m_view = new TableView(this);
    m_delegate = new TableCellDelegate(nullptr, m_view);
    m_view->setItemDelegate(m_delegate);
    m_view->setShowGrid(false);
    m_view->installEventFilter(this);

    setTable(new Table(QUuid::createUuid(), this, FirstTableSize));

    auto *column = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    bar->addWidget(m_nameBox);
    bar->addWidget(m_valueLine, 1);
    column->addLayout(bar);
    column->addWidget(m_view, 1);
    column->setSizeConstraint(QLayout::SetMinAndMaxSize);
    setFocusProxy(m_view);

    if (!showCellNameBar) {
        m_nameBox->hide();
        m_valueLine->hide();
        column->setContentsMargins(0, 0, 0, 0);
        // Only the height follows the rows; a wide table scrolls sideways.
        new UIUtil::TableViewAutoResizer(m_view, false, true, false, false, true, false, true, false, false, 0, 0,
                                         0, 0);
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    connect(this, &TableEdit::cursorPositionChanged, this, &TableEdit::updateCurrentInUI);
}

TableEdit::~TableEdit()
{
    // The value line loses its focus as the children go, after this editor is gone.
    if (m_valueLine)
        m_valueLine->disconnect(this);
}

QSize TableEdit::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QAbstractScrollArea::sizeHint();
}

QSize TableEdit::minimumSizeHint() const
{
    return layout() ? layout()->minimumSize() : QAbstractScrollArea::minimumSizeHint();
}

void TableEdit::setTable(Table *table)
{
    if (Table *old = m_table.data())
        disconnect(old, nullptr, this, nullptr);
    m_delegate->setTable(table);
    m_cursor = TableCursor(table);
    m_table = table;
    m_view->setModel(table);
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (QItemSelectionModel *selection = m_view->selectionModel())
        connect(selection, &QItemSelectionModel::selectionChanged, this, &TableEdit::handleSelectionChanged,
                Qt::UniqueConnection);
    applyEditTriggers();
    if (!table)
        return;
    connect(table, &Table::undoAvailableChanged, this, &TableEdit::undoAvailableChanged);
    connect(table, &Table::redoAvailableChanged, this, &TableEdit::redoAvailableChanged);
    connect(table, &Table::cellChanged, this, &TableEdit::handleTableCellChanged);
    connect(table, &Table::cellCoordsChanged, this, &TableEdit::handleTableCellChanged);
    connect(table, &Table::cellContentsChanged, this, &TableEdit::handleTableCellChanged);
    connect(table, &Table::cellFontChanged, this, &TableEdit::handleTableCellChanged);
    connect(table, &Table::cellColorChanged, this, &TableEdit::handleTableCellChanged);
    connect(table, &Table::cellBackgroundColorChanged, this, &TableEdit::handleTableCellChanged);
    connect(table, &Table::cellAlignmentChanged, this, &TableEdit::handleTableCellChanged);
    connect(table, &Table::cellFormulaChanged, this, &TableEdit::handleTableCellChanged);
    connect(table, &Table::cellValueChanged, this, &TableEdit::handleTableCellChanged);
    connect(table, &Table::defaultFontChanged, this, &TableEdit::handleTableCellChanged);
    connect(table, &Table::defaultColorChanged, this, &TableEdit::handleTableCellChanged);
    connect(table, &Table::defaultBackgroundColorChanged, this, &TableEdit::handleTableCellChanged);
    connect(table, &Table::defaultAlignmentChanged, this, &TableEdit::handleTableCellChanged);
    connect(table, &Table::sizeChanged, this, &TableEdit::handleTableChanged);
    connect(table, &Table::borderLineWidthChanged, this, &TableEdit::handleTableChanged);
    connect(table, &Table::cellPaddingChanged, this, &TableEdit::handleTableChanged);
    connect(table, &Table::borderColorChanged, this, &TableEdit::handleTableChanged);
}

Table *TableEdit::table() const
{
    return m_table.data();
}

TableCursor TableEdit::currentCursor() const
{
    return m_cursor;
}

void TableEdit::setSelection(const TableSelection &selection)
{
    Table *table = m_table.data();
    if (!table)
        return;
    if (QItemSelectionModel *model = m_view->selectionModel()) {
        model->clearSelection();
        for (const TableLib::CellRange &range : selection.ranges()) {
            const QItemSelection cells(table->index(range.from.row, range.from.column),
                                       table->index(range.to.row, range.to.column));
            model->select(cells, QItemSelectionModel::Select);
        }
        // The grid's current cell follows, so that keys go on from the selection.
        const TableLib::CellCoords topLeft = selection.topLeft();
        model->setCurrentIndex(table->index(topLeft.row, topLeft.column), QItemSelectionModel::NoUpdate);
    }
    m_cursor = TableCursor(table, selection);
    emit currentCursorChanged(m_cursor);
    emit cursorPositionChanged();
}

void TableEdit::setBaseStyle(const QFont &font, const QColor &colour)
{
    m_baseFont = font;
    m_baseColor = colour;
    m_baseStyleSet = true;
}

void TableEdit::resetBaseStyle()
{
    Table *table = m_table.data();
    if (!m_baseStyleSet || !table)
        return;
    table->setDefaultFont(m_baseFont);
    table->setDefaultColor(m_baseColor);
}

void TableEdit::setEmbedded(bool embedded)
{
    m_embedded = embedded;
}

void TableEdit::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_valueLine->setReadOnly(readOnly);
    applyEditTriggers();
}

void TableEdit::applyEditTriggers()
{
    if (m_readOnly) {
        m_view->closePersistentEditor(m_view->currentIndex());
        m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    } else {
        m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    }
}

bool TableEdit::canUndo() const
{
    const Table *table = m_table.data();
    return table && table->canUndo();
}

bool TableEdit::canRedo() const
{
    const Table *table = m_table.data();
    return table && table->canRedo();
}

QString TableEdit::undoText() const
{
    const Table *table = m_table.data();
    return table ? table->undoText() : tr("Nothing to undo");
}

QString TableEdit::redoText() const
{
    const Table *table = m_table.data();
    return table ? table->redoText() : tr("Nothing to redo");
}

void TableEdit::undo()
{
    Table *table = m_table.data();
    if (table && table->canUndo())
        table->undo();
}

void TableEdit::redo()
{
    Table *table = m_table.data();
    if (table && table->canRedo())
        table->redo();
}

bool TableEdit::canDelete() const
{
    return m_table && !m_readOnly && !m_cursor.isEmpty();
}

void TableEdit::editDelete()
{
    // The cursor is a value: a stale one after a table change would still name cells.
    if (!canDelete())
        return;
    TableCursor cursor(m_table.data(), m_cursor);
    cursor.deleteCells();
}

void TableEdit::commitCellEditor()
{
    m_view->commitData(this);
}

void TableEdit::handleTableCellChanged()
{
    emit tableChanged();
}

void TableEdit::handleTableChanged()
{
    emit tableChanged();
}

void TableEdit::handleSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    QItemSelectionModel *model = m_view->selectionModel();
    if (!model) {
        emit selectionChanged(true);
        emit selectionChanged();
        return;
    }
    const QModelIndexList indexes = model->selectedIndexes();
    if (!indexes.isEmpty()) {
        m_cursor = TableCursor(m_table.data(), Table::selectionFromIndexes(indexes));
        emit currentCursorChanged(m_cursor);
        emit cursorPositionChanged();
    }
    emit selectionChanged(indexes.isEmpty());
    emit selectionChanged();
}

void TableEdit::updateCurrentInUI()
{
    m_nameBox->clear();
    m_nameBox->setCurrentText(m_cursor.toString());
    const TableCell *cell = m_cursor.cellCount() == 1 ? m_cursor.currentCell() : nullptr;
    if (!cell) {
        m_valueLine->clear();
        return;
    }
    m_valueLine->setText(cell->editText());
    if (!cell->name().isEmpty()) {
        m_nameBox->clear();
        m_nameBox->insertItem(0, m_cursor.toString());
        m_nameBox->insertItem(0, cell->name());
        m_nameBox->setCurrentIndex(m_nameBox->findText(cell->name(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
}

void TableEdit::handleCellLEEditingFinished()
{
    Table *table = m_table.data();
    if (!table || m_readOnly)
        return;
    // The cell may be another one than the selected: the name box can name any cell.
    const TableCell *cell = table->cellByKey(m_nameBox->currentText());
    if (cell)
        table->setData(table->index(cell->coords().row, cell->coords().column), QVariant(m_valueLine->text()));
}

bool TableEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view || event->type() != QEvent::KeyPress || m_view->isEditing())
        return QAbstractScrollArea::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const QModelIndex current = m_view->currentIndex();
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
        editDelete();
        return true;
    }
    const Table *table = m_table.data();
    if (m_embedded && table && current.isValid() && key->modifiers() == Qt::NoModifier) {
        if (key->key() == Qt::Key_Up && current.row() == 0) {
            emit arrowUpHitAtTop(current.column());
            return true;
        }
        if (key->key() == Qt::Key_Down && current.row() == table->rowCount() - 1) {
            emit arrowDownHitAtBottom(current.column());
            return true;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

} // namespace TableEditUI
} // namespace Orvan
