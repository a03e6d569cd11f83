/*
 * Joins a name box, a value line and a grid into one editor for a Table, with m_cursor holding the
 * selected cells for all three. A selection made in the grid or through setSelection updates
 * m_cursor, then the name box and value line, and then the edit cache, which announces the
 * formatting that differs from before. Formatting calls go the other way: they act on a cursor
 * from editCursor, and the table's change signals bring the result back to the cache. While a
 * table macro is open these refreshes are held back in m_cachePending and done once when it ends.
 * setTable must run before the rest is used, since it ties the grid, delegate, cursor and signals
 * to the same table.
 */
#include "tables/ui/TableEdit.h"

#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableCellOps.h"
#include "tables/model/TableMacroGuard.h"
#include "tables/model/TableSelection.h"
#include "tables/ui/TableCellDelegate.h"
#include "tables/ui/TableView.h"
#include "widgets/controls/TableViewAutoResizer.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSize>
#include <QUuid>
#include <QVBoxLayout>

namespace Orvan {
namespace TableEditUI {

using TableLib::Table;
using TableLib::TableCell;
using TableLib::TableCursor;
using TableLib::TableSelection;
using Alignment = UIUtil::AlignmentEnum::Alignment;

namespace {

// A new editor's own table until another is attached.
const QSize FirstTableSize(26, 100);

// Weights above this count as bold: demi-bold does, normal does not.
constexpr int BoldWeightAbove = 57;

// The comparison is strict: weight 57 itself is not bold, 58 is.
bool isBold(const QFont &font)
{
    return font.weight() > BoldWeightAbove;
}

// An oblique font counts as italic too, because anything but the normal style does.
bool isItalic(const QFont &font)
{
    return font.style() != QFont::StyleNormal;
}

} // namespace

// The grid and the delegate have to exist before setTable, which uses both. The cache is filled by
// a direct call near the end, because cursorPositionChanged is connected to it only after that.
TableEdit::TableEdit(QWidget *parent, bool showCellNameBar, bool tableFollows)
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
    m_nameBox->setMinimumContentsLength(8);
    m_nameBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_valueLine = new QLineEdit(this);
    connect(m_valueLine, &QLineEdit::editingFinished, this, &TableEdit::handleCellLEEditingFinished);

    m_view = new TableView(this);
    // The delegate starts without a table; setTable hands it each one that is attached.
    m_delegate = new TableCellDelegate(nullptr, m_view);
    m_view->setItemDelegate(m_delegate);
    m_view->setShowGrid(false);
    // Lets eventFilter see the grid's key presses before the grid acts on them.
    m_view->installEventFilter(this);
    connect(m_view, &QAbstractItemView::clicked, this, &TableEdit::handleItemActivated);
    // A drop is a paste at the cell it lands on: that cell becomes the current one first,
    // since editors that paste at the current cell whatever cell they are given are
    // reached through the same virtual operations.
    m_view->setDropHandlers(
        [this](const QMimeData *data, const QModelIndex &index) {
            // A position outside the cells gives an invalid index; the top left of the selection
            // then stands in, and the drop handler below falls back in the same way.
            return canInsertFromMimeData(data, index.isValid() ? TableLib::CellCoords(index.row(), index.column())
                                                               : m_cursor.topLeft());
        },
        [this](const QMimeData *data, const QModelIndex &index) {
            TableLib::CellCoords cell = m_cursor.topLeft();
            if (index.isValid()) {
                cell = TableLib::CellCoords(index.row(), index.column());
                setSelection(TableSelection(cell));
            }
            insertFromMimeData(data, cell);
        });

    // The grid of a table about to be replaced would cost its making (a hundred rows) for nothing.
    setTable(new Table(QUuid::createUuid(), this, tableFollows ? QSize(1, 1) : FirstTableSize));

    auto *column = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    bar->addWidget(m_nameBox);
    bar->addWidget(m_valueLine, 1);
    column->addLayout(bar);
    column->addWidget(m_view, 1);
    // Ties the editor's minimum and maximum size to what its layout allows, so it is resized when
    // the parts' limits change.
    column->setSizeConstraint(QLayout::SetMinAndMaxSize);
    setFocusProxy(m_view);

    if (!showCellNameBar) {
        m_nameBox->hide();
        m_valueLine->hide();
        column->setContentsMargins(0, 0, 0, 0);
        // Only the height follows the rows; a wide table scrolls sideways.
        new UIUtil::TableViewAutoResizer(m_view, false, true, false, false, true, true, true, false, false, 50, 50,
                                         0, 0);
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    updateEditCache();
    loadMenuIcons();
    connectContextMenus();
    connect(this, &TableEdit::cursorPositionChanged, this, &TableEdit::updateEditCache);
}

TableEdit::~TableEdit()
{
    // The value line loses its focus as the children go, after this editor is gone.
    if (m_valueLine)
        m_valueLine->disconnect(this);
}

// The layout knows the real size, since the scroll area itself shows nothing. The base class
// answers only while there is no layout yet, as during the first part of the constructor.
QSize TableEdit::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QAbstractScrollArea::sizeHint();
}

QSize TableEdit::minimumSizeHint() const
{
    return layout() ? layout()->minimumSize() : QAbstractScrollArea::minimumSizeHint();
}

// Replaces the table, or detaches the editor when given null. The old table is disconnected but
// not deleted. Passing the same table again is harmless to the signals: its connections are
// dropped first and made anew, so no slot runs twice.
void TableEdit::setTable(Table *table)
{
    if (Table *old = m_table.data())
        disconnect(old, nullptr, this, nullptr);
    m_delegate->setTable(table);
    // The old cursor names cells of the old table, so an empty one on the new table takes its
    // place before the grid can report anything.
    m_cursor = TableCursor(table);
    m_table = table;
    // A pending refresh belonged to a macro of the old table, whose end is no longer heard here.
    m_cachePending = false;
    m_view->setModel(table);
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The view makes a new selection model when its model is set, so this connection has to be
    // made again for each table, and only after setModel.
    if (QItemSelectionModel *selection = m_view->selectionModel())
        connect(selection, &QItemSelectionModel::selectionChanged, this, &TableEdit::handleSelectionChanged,
                Qt::UniqueConnection);
    applyEditTriggers();
    if (!table)
        return;
    connect(table, &Table::undoAvailableChanged, this, &TableEdit::undoAvailableChanged);
    connect(table, &Table::redoAvailableChanged, this, &TableEdit::redoAvailableChanged);
    // These signals can alter what the edit cache describes, either on a cell or through a default
    // that cells fall back on, so their slot rebuilds the cache.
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
    // Size, borders and padding leave the formatting in the cache alone, so this slot refreshes
    // only the name box and value line outside a macro.
    connect(table, &Table::sizeChanged, this, &TableEdit::handleTableChanged);
    connect(table, &Table::borderLineWidthChanged, this, &TableEdit::handleTableChanged);
    connect(table, &Table::cellPaddingChanged, this, &TableEdit::handleTableChanged);
    connect(table, &Table::borderColorChanged, this, &TableEdit::handleTableChanged);
    connect(table, &Table::endMacroSignal, this, &TableEdit::handleTableMacroEnded);
    // Connected after setModel, so the grid has already handled the reset, and dropped its
    // selection, when the slot puts the selection back.
    connect(table, &Table::modelReset, this, &TableEdit::handleTableReset);
}

Table *TableEdit::table() const
{
    return m_table.data();
}

TableCursor TableEdit::currentCursor() const
{
    return m_cursor;
}

// Gives the formatting operations their own cursor over the selected cells. In read-only mode, or
// without a table, it is a cursor on no table; the formatting setters make no read-only check of
// their own and depend on this one.
TableCursor TableEdit::editCursor() const
{
    if (m_readOnly || !m_table)
        return TableCursor(nullptr);
    return TableCursor(m_table.data(), m_cursor);
}

// Selects the given cells in the grid and in m_cursor. Without a table it does nothing and emits
// nothing.
void TableEdit::setSelection(const TableSelection &selection)
{
    Table *table = m_table.data();
    if (!table)
        return;
    if (QItemSelectionModel *model = m_view->selectionModel()) {
        // One selection change for the whole selection, not one per range.
        QItemSelection cells;
        for (const TableLib::CellRange &range : selection.ranges())
            cells.select(table->index(range.from.row, range.from.column), table->index(range.to.row, range.to.column));
        // The grid's current cell follows, so that keys go on from the selection.
        if (!selection.isEmpty()) {
            const TableLib::CellCoords topLeft = selection.topLeft();
            // NoUpdate moves the current cell without touching the selection, which the next call
            // then replaces as a whole.
            model->setCurrentIndex(table->index(topLeft.row, topLeft.column), QItemSelectionModel::NoUpdate);
        }
        model->select(cells, QItemSelectionModel::ClearAndSelect);
    }
    // The grid may already have set the cursor through handleSelectionChanged, but not when the
    // same cells were selected before or when the new selection is empty. Setting it here makes it
    // match the argument in those cases too; the signals can therefore come twice for one call.
    m_cursor = TableCursor(table, selection);
    emit currentCursorChanged(m_cursor);
    emit cursorPositionChanged();
    updateCurrentInUI();
}

QFont TableEdit::currentFont() const
{
    return m_cursor.commonFont();
}

QColor TableEdit::currentColor() const
{
    return m_cursor.commonColor();
}

QColor TableEdit::currentBackgroundColor() const
{
    return m_cursor.commonBackgroundColor();
}

Alignment TableEdit::currentAlignment() const
{
    return m_cursor.commonAlignment();
}

// --- formatting: each on a copy of the cursor, as one named step of the table

void TableEdit::setTextColor(const QColor &colour)
{
    editCursor().setColor(colour);
}

void TableEdit::setBackgroundColor(const QColor &colour)
{
    editCursor().setBackgroundColor(colour);
}

void TableEdit::resetBackgroundColor()
{
}

void TableEdit::setFontUnderline(bool underline)
{
    editCursor().setFontUnderline(underline);
}

void TableEdit::setFontItalic(bool italic)
{
    editCursor().setFontItalic(italic);
}

void TableEdit::setFontPointSize(int size)
{
    editCursor().setFontPointSize(size);
}

void TableEdit::setFontFamily(const QString &family)
{
    editCursor().setFontFamily(family);
}

void TableEdit::setAlignment(Alignment alignment)
{
    editCursor().setAlignment(alignment);
}

void TableEdit::setFontBold(bool bold)
{
    // Just two weights are ever written, so switching bold off gives a normal weight even where
    // the cell had a light one before.
    editCursor().setFontWeight(bold ? QFont::Bold : QFont::Normal);
}

void TableEdit::setCellFont(const QFont &font)
{
    editCursor().setFont(font);
}

void TableEdit::setTableDefaultFont(const QFont &font)
{
    // This changes the table and not the selected cells, so it does not pass through editCursor
    // and has to check for read-only itself.
    if (Table *table = m_table.data(); table && !m_readOnly)
        table->setDefaultFont(font);
}

// Only remembers the style; the table's defaults change when resetBaseStyle is called.
void TableEdit::setBaseStyle(const QFont &font, const QColor &colour)
{
    m_baseFont = font;
    m_baseColor = colour;
    m_baseStyleSet = true;
}

void TableEdit::resetBaseStyle()
{
    Table *table = m_table.data();
    // Without an earlier setBaseStyle the remembered font and colour are just default values, and
    // must not overwrite those of the table.
    if (!m_baseStyleSet || !table)
        return;
    table->setDefaultFont(m_baseFont);
    table->setDefaultColor(m_baseColor);
}

void TableEdit::setEmbedded(bool embedded)
{
    m_embedded = embedded;
}

// The flag is set first because applyEditTriggers reads it, as editCursor and the other editing
// paths do later.
void TableEdit::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_valueLine->setReadOnly(readOnly);
    applyEditTriggers();
}

void TableEdit::applyEditTriggers()
{
    if (m_readOnly) {
        // Removing the triggers only keeps new editors from opening, so one still open on the
        // current cell is closed as well.
        m_view->closePersistentEditor(m_view->currentIndex());
        m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    } else {
        m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    }
}

// --- undo and redo

bool TableEdit::hasUndoHistory() const
{
    const Table *table = m_table.data();
    return table && table->hasUndoStack();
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
    editCursor().deleteCells();
}

void TableEdit::commitCellEditor()
{
    m_view->commitData(this);
}

// --- what the table reports

void TableEdit::handleTableCellChanged()
{
    // Inside a macro this call only sets m_cachePending, and the check below then leaves the rest
    // to handleTableMacroEnded. Three cell changes in one macro thus give one tableChanged;
    // outside a macro they give three.
    updateEditCache();
    if (m_cachePending)
        return;
    followCurrentCell();
    emit tableChanged();
}

void TableEdit::handleTableChanged()
{
    const Table *table = m_table.data();
    if (table && table->macroDepth() > 0) {
        m_cachePending = true;
        return;
    }
    followCurrentCell();
    emit tableChanged();
}

void TableEdit::handleTableMacroEnded()
{
    const Table *table = m_table.data();
    // The end of an inner macro leaves the depth above zero and is passed over; the outermost end
    // does the work. A macro during which no change was reported has nothing pending and emits
    // nothing.
    if (!m_cachePending || !table || table->macroDepth() > 0)
        return;
    // With the depth back at zero this rebuilds the cache and also clears m_cachePending.
    updateEditCache();
    followCurrentCell();
    emit tableChanged();
}

// Puts the selection back after the grid lost it in a model reset. m_cursor still holds it, since
// handleSelectionChanged leaves the cursor alone when nothing is selected.
void TableEdit::handleTableReset()
{
    const Table *table = m_table.data();
    if (!table || m_cursor.isEmpty())
        return;
    for (const TableLib::CellRange &range : m_cursor.ranges()) {
        // Rows and columns count from zero, so with 5 rows left a range ending in row 4 fits and
        // one ending in row 5 does not. One range that does not fit is enough to restore nothing.
        if (range.to.row >= table->rowCount() || range.to.column >= table->columnCount())
            return;
    }
    // A copy is needed: setSelection takes a reference and changes m_cursor while it works, so
    // passing the member would change the argument underway.
    const TableSelection kept = m_cursor;
    setSelection(kept);
}

void TableEdit::followCurrentCell()
{
    // Text being typed in either field would be lost if a change of the table refilled them.
    if (m_valueLine->hasFocus() || m_nameBox->hasFocus())
        return;
    updateCurrentInUI();
}

// --- the edit cache

void TableEdit::updateEditCache()
{
    const Table *table = m_table.data();
    // Reading the cells halfway through a macro would announce states that do not last, so the
    // work is only noted as pending.
    if (table && table->macroDepth() > 0) {
        m_cachePending = true;
        return;
    }
    m_cachePending = false;
    // Kept for announceEditCache, which compares the old values with the new ones.
    const EditCache before = m_cache;
    const QFont tableFont = table ? table->defaultFont() : QFont();
    const auto fillFromFont = [this](const QFont &font) {
        m_cache.family = font.family();
        m_cache.font = font;
        m_cache.size = font.pointSize();
        m_cache.bold = isBold(font);
        m_cache.italic = isItalic(font);
        m_cache.underline = font.underline();
    };
    const auto setAllUniform = [this](bool uniform) {
        m_cache.familyUniform = m_cache.fontUniform = m_cache.sizeUniform = uniform;
        m_cache.textColorUniform = m_cache.backgroundColorUniform = uniform;
        m_cache.boldUniform = m_cache.italicUniform = m_cache.underlineUniform = uniform;
        m_cache.alignmentUniform = uniform;
    };

    // With nothing selected there are no cells to disagree, so the cursor's common values are
    // taken and all of them count as uniform.
    if (m_cursor.isEmpty()) {
        QFont font = currentFont();
        if (font.family().isEmpty())
            font = tableFont;
        fillFromFont(font);
        m_cache.textColor = currentColor();
        m_cache.backgroundColor = currentBackgroundColor();
        m_cache.alignment = currentAlignment();
        setAllUniform(true);
    } else {
        const QList<TableCell *> cells = table ? table->cellsIn(m_cursor) : QList<TableCell *>();
        // Cells that are not there say nothing about the formatting: the cache stays.
        if (cells.isEmpty())
            return;
        // An empty family means the cell has no font of its own, and the table's default font is
        // compared in its place.
        const auto fontOf = [&tableFont](const TableCell *cell) {
            const QFont font = cell->font();
            return font.family().isEmpty() ? tableFont : font;
        };
        // The first cell supplies the values, and the loop can only turn a uniform flag off, never
        // on again. Sizes 10, 10 and 12 leave size at 10 with sizeUniform false.
        const TableCell *first = cells.first();
        fillFromFont(fontOf(first));
        m_cache.textColor = first->color();
        m_cache.backgroundColor = first->backgroundColor();
        m_cache.alignment = first->alignment();
        setAllUniform(true);
        for (const TableCell *cell : cells) {
            const QFont font = fontOf(cell);
            m_cache.familyUniform = m_cache.familyUniform && font.family() == m_cache.family;
            m_cache.sizeUniform = m_cache.sizeUniform && font.pointSize() == m_cache.size;
            // Compares the whole font, so this can be false while family, size, bold, italic and
            // underline are all uniform, for instance when only strike-out differs.
            m_cache.fontUniform = m_cache.fontUniform && font == m_cache.font;
            m_cache.boldUniform = m_cache.boldUniform && isBold(font) == m_cache.bold;
            m_cache.italicUniform = m_cache.italicUniform && isItalic(font) == m_cache.italic;
            m_cache.underlineUniform = m_cache.underlineUniform && font.underline() == m_cache.underline;
            m_cache.textColorUniform = m_cache.textColorUniform && cell->color() == m_cache.textColor;
            m_cache.backgroundColorUniform =
                m_cache.backgroundColorUniform && cell->backgroundColor() == m_cache.backgroundColor;
            m_cache.alignmentUniform = m_cache.alignmentUniform && int(cell->alignment()) == m_cache.alignment;
        }
    }
    announceEditCache(before);
}

// Sends a signal only for a value or uniform flag that changed. Going from cells of size 10 to a
// mix of 10 and 12 that starts with 10 keeps the size, yet still sends 10 with false.
void TableEdit::announceEditCache(const EditCache &before)
{
    const EditCache &now = m_cache;
    if (now.family != before.family || now.familyUniform != before.familyUniform)
        emit editFontFamilyChanged(now.family, now.familyUniform);
    if (now.font != before.font || now.fontUniform != before.fontUniform)
        emit editFontChanged(now.font, now.fontUniform);
    if (now.size != before.size || now.sizeUniform != before.sizeUniform)
        emit editFontSizeChanged(now.size, now.sizeUniform);
    if (now.textColor != before.textColor || now.textColorUniform != before.textColorUniform)
        emit editTextColorChanged(now.textColor, now.textColorUniform);
    if (now.backgroundColor != before.backgroundColor || now.backgroundColorUniform != before.backgroundColorUniform)
        emit editBackgroundColorChanged(now.backgroundColor, now.backgroundColorUniform);
    if (now.bold != before.bold || now.boldUniform != before.boldUniform)
        emit editFontBoldChanged(now.bold, now.boldUniform);
    if (now.italic != before.italic || now.italicUniform != before.italicUniform)
        emit editFontItalicChanged(now.italic, now.italicUniform);
    if (now.underline != before.underline || now.underlineUniform != before.underlineUniform)
        emit editFontUnderlineChanged(now.underline, now.underlineUniform);
    if (now.alignment != before.alignment || now.alignmentUniform != before.alignmentUniform)
        emit editAlignmentChanged(now.alignment, now.alignmentUniform);
}

// --- the view's selection, the name box and the value line

void TableEdit::handleSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    QItemSelectionModel *model = m_view->selectionModel();
    if (!model) {
        emit selectionChanged(true);
        emit selectionChanged();
        return;
    }
    const QModelIndexList indexes = model->selectedIndexes();
    // An emptied selection leaves m_cursor on the last cells; the signals at the end still tell
    // listeners that nothing is selected.
    if (!indexes.isEmpty()) {
        // Built from the complete selection and not from the two arguments, which hold just the
        // difference. It comes before the signals, because their values and the edit cache are
        // read from m_cursor.
        m_cursor = TableCursor(m_table.data(), Table::selectionFromIndexes(indexes));
        emit currentCursorChanged(m_cursor);
        emit cursorPositionChanged();
        updateCurrentInUI();
        emit currentFontChanged(currentFont());
        emit currentColorChanged(currentColor());
        emit currentBackgroundColorChanged(currentBackgroundColor());
        emit currentAlignmentChanged(currentAlignment());
    }
    emit selectionChanged(indexes.isEmpty());
    emit selectionChanged();
}

bool TableEdit::coversOneCell() const
{
    return m_cursor.cellCount() == 1;
}

// Shows the selection in the name box, and the content in the value line only if exactly one cell
// is selected and exists. Otherwise the value line is emptied.
void TableEdit::updateCurrentInUI()
{
    m_nameBox->clear();
    m_nameBox->setCurrentText(m_cursor.toString());
    const TableCell *cell = coversOneCell() ? m_cursor.currentCell() : nullptr;
    if (!cell) {
        m_valueLine->clear();
        return;
    }
    m_valueLine->setText(cell->editText());
    if (!cell->name().isEmpty()) {
        // A named cell gets two entries. Both are inserted at index 0, so the name, inserted last,
        // stands first and its coordinates second; the name is then made current.
        m_nameBox->clear();
        m_nameBox->insertItem(0, QIcon(), m_cursor.toString());
        m_nameBox->insertItem(0, QIcon(), cell->name());
        m_nameBox->setCurrentIndex(m_nameBox->findText(cell->name(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
}

void TableEdit::handleCellLEEditingFinished()
{
    Table *table = m_table.data();
    if (!table || m_readOnly)
        return;
    // The cell may be another one than the selected: the name box can name any cell. A
    // locked cell takes no typing here either, as in the grid.
    const TableCell *cell = table->cellByKey(m_nameBox->currentText());
    // The line also reports the end of editing when it merely loses focus, so unchanged text must
    // not be written back to the table.
    if (!cell || cell->isLocked() || cell->editText() == m_valueLine->text())
        return;
    table->setData(table->index(cell->coords().row, cell->coords().column), QVariant(m_valueLine->text()));
}

// Opens the dialog without waiting for it; an accepted name arrives later in setSelectedCellName,
// which applies it to the cell selected by then. The dialog deletes itself on closing.
void TableEdit::editSelectedCellName()
{
    if (!coversOneCell() || m_readOnly)
        return;
    const TableCell *cell = m_cursor.currentCell();
    auto *dialog = new QInputDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("Edit Cell Name"));
    dialog->setLabelText(tr("Name:"));
    dialog->setTextValue(cell ? cell->name() : QString());
    dialog->setWindowModality(Qt::WindowModal);
    connect(dialog, &QInputDialog::textValueSelected, this, &TableEdit::setSelectedCellName);
    dialog->open();
}

void TableEdit::setSelectedCellName(const QString &name)
{
    Table *table = m_table.data();
    // Checked again here because the selection, the table or the read-only state may have changed
    // while the dialog was open.
    if (!table || !coversOneCell() || m_readOnly)
        return;
    TableCell *cell = m_cursor.currentCell();
    // An empty name for a cell that does not exist yet changes nothing, so no cell is made for it.
    // The macro lasts to the end of this block and is over before the fields are refreshed.
    if (cell || !name.isEmpty()) {
        // Making the cell, naming it and making a taken name unique are one step.
        const TableLib::TableMacroGuard macro(table, TableLib::TableCellNameOp::text());
        if (!cell)
            cell = table->createTableCell(m_cursor.topLeft());
        if (cell)
            cell->setName(name);
    }
    updateCurrentInUI();
}

void TableEdit::handleItemActivated(const QModelIndex &)
{
}

// Handles a few keys ahead of the grid; returning true keeps the grid from seeing them. While a
// cell editor is open everything is passed on, so Delete and the arrows work on the text there.
bool TableEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view || event->type() != QEvent::KeyPress || m_view->isEditing())
        return QAbstractScrollArea::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const QModelIndex current = m_view->currentIndex();
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
        // The key is consumed even when editDelete finds nothing it may delete, as in read-only
        // mode.
        editDelete();
        return true;
    }
    const Table *table = m_table.data();
    // In an embedded table the arrows can leave at the edges: with 3 rows, Up in row 0 and Down in
    // row 2 are reported with their column instead of moving the current cell. In a table of one
    // row both apply to the same cell.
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
