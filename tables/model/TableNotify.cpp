// The cell and row/column notifications: signals to views, and reports to the owner.
#include "tables/model/Table.h"

#include "tables/model/TableCell.h"
#include "tables/model/TableRowColumn.h"
#include "tables/model/TableRowColumnOps.h"

#include <QCoreApplication>

namespace Orvan {
namespace TableLib {

namespace {

// Callers pass a literal marked with QT_TRANSLATE_NOOP, because translate() gets a variable here
// and the translation tools would not find the text otherwise. The context named in the marker
// must match the one below, or the lookup falls back to the untranslated text.
QString cellText(const char *text, const TableCell *cell)
{
    return QCoreApplication::translate("Orvan::TableLib::Table", text).arg(cell->coords().toString());
}

// A move can alter everything a position displays, so all of these roles are announced for both
// the old place and the new one.
const QVector<int> kMoveRoles = {Qt::DisplayRole, Qt::FontRole, Qt::ForegroundRole, Qt::BackgroundRole,
                                 Qt::TextAlignmentRole};

} // namespace

// Tells the model's views that one position changed. Coordinates for which index() gives no valid
// index produce no signal.
void Table::emitModelChange(TableCell *cell, const QVector<int> &roles)
{
    // Views rebuild after a reset anyway.
    if (m_resetDepth > 0)
        return;
    const QModelIndex i = index(cell->coords().row, cell->coords().column);
    if (i.isValid())
        emit dataChanged(i, i, roles);
}

// The common first step of most cell notices: the table's own cellChanged, then the model's
// dataChanged. During a reset the first still goes out and only the second is held back. It makes
// no report to the owner; callers add that with their own text.
void Table::notifyCellChanged(TableCell *cell, int role)
{
    if (!cell || !isLive())
        return;
    emit cellChanged(cell->coords(), role);
    emitModelChange(cell, {role});
}

// Goes from the narrow to the wide: the role change, the cell's contents, the table's contents,
// and last the owner's report. The value and span notices call it as their first part.
void Table::notifyCellContentsChanged(TableCell *cell)
{
    if (!cell || !isLive())
        return;
    notifyCellChanged(cell, Qt::DisplayRole);
    emit cellContentsChanged(cell->coords());
    emit contentsChanged();
    noteTableChange(cellText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "Cell %1 change"), cell));
}

// Alignment, colours and font share one pattern: they raise decorationChanged instead of
// contentsChanged, so a listener can tell a change of looks from a change of content.
void Table::notifyCellAlignmentChanged(TableCell *cell)
{
    if (!cell || !isLive())
        return;
    notifyCellChanged(cell, Qt::TextAlignmentRole);
    emit cellAlignmentChanged(cell->coords(), cell->alignment());
    emit decorationChanged();
    noteTableChange(cellText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "Cell %1 decoration change"), cell));
}

void Table::notifyCellBackgroundColorChanged(TableCell *cell)
{
    if (!cell || !isLive())
        return;
    notifyCellChanged(cell, Qt::BackgroundRole);
    emit cellBackgroundColorChanged(cell->coords(), cell->backgroundColor());
    emit decorationChanged();
    noteTableChange(cellText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "Cell %1 background color change"), cell));
}

void Table::notifyCellColorChanged(TableCell *cell)
{
    if (!cell || !isLive())
        return;
    notifyCellChanged(cell, Qt::ForegroundRole);
    emit cellColorChanged(cell->coords(), cell->color());
    emit decorationChanged();
    noteTableChange(cellText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "Cell %1 color change"), cell));
}

void Table::notifyCellFontChanged(TableCell *cell)
{
    if (!cell || !isLive())
        return;
    notifyCellChanged(cell, Qt::FontRole);
    emit cellFontChanged(cell->coords(), cell->font());
    emit decorationChanged();
    noteTableChange(cellText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "Cell %1 font change"), cell));
}

// Skips notifyCellChanged, so neither cellChanged nor dataChanged is sent for a new reference.
void Table::notifyCellBibRefChanged(TableCell *cell)
{
    if (!cell || !isLive())
        return;
    emit cellBibRefChanged(cell->coords());
    emit contentsChanged();
    noteTableChange(cellText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "Cell %1 bibliographic reference change"), cell));
}

void Table::notifyCellDisplayTypeChanged(TableCell *cell)
{
    if (!cell || !isLive())
        return;
    // The format decides the text the cell shows and the number formulas read from it.
    if (m_macroDepth > 0) {
        // While flushFormulaWork runs inside a macro, no further recalculation is requested, since
        // the flush clears this flag when it ends.
        if (!m_flushingFormulas)
            m_recalculationPending = true;
    } else if (isReferenced(cell)) {
        recalculate();
    }
    emitModelChange(cell, {Qt::DisplayRole});
    emit cellDisplayTypeChanged(cell->coords());
    emit contentsChanged();
    noteTableChange(cellText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "Cell %1 display type change"), cell));
}

void Table::notifyCellValueTypeChanged(TableCell *cell)
{
    if (!cell || !isLive())
        return;
    emit cellValueTypeChanged(cell->coords());
    emit contentsChanged();
    noteTableChange(cellText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "Cell %1 value type change"), cell));
}

// The contents notice runs first, so one span change sends contentsChanged twice and gives the
// owner two reports, the general one and then the span one. The span signal has two overloads, one
// with coordinates and one with row and column, and both are sent.
void Table::notifyCellColSpanChanged(TableCell *cell)
{
    if (!cell || !isLive())
        return;
    notifyCellContentsChanged(cell);
    emit cellColSpanChanged(cell->coords(), cell->colSpan());
    emit cellColSpanChanged(cell->coords().row, cell->coords().column, cell->colSpan());
    emit contentsChanged();
    noteTableChange(cellText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "Cell %1 column span change"), cell));
}

void Table::notifyCellRowSpanChanged(TableCell *cell)
{
    if (!cell || !isLive())
        return;
    notifyCellContentsChanged(cell);
    emit cellRowSpanChanged(cell->coords(), cell->rowSpan());
    emit cellRowSpanChanged(cell->coords().row, cell->coords().column, cell->rowSpan());
    emit contentsChanged();
    noteTableChange(cellText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "Cell %1 row span change"), cell));
}

// Recalculation comes before the signals, so outside a macro a slot that reads other cells finds
// them already recalculated. Inside a macro it is only marked as pending, and the signals for this
// cell go out at once.
void Table::notifyCellValueChanged(TableCell *cell)
{
    if (!cell || !isLive())
        return;
    if (m_macroDepth > 0) {
        if (!m_flushingFormulas)
            m_recalculationPending = true;
    } else if (isReferenced(cell)) {
        recalculate();
    }
    notifyCellContentsChanged(cell);
    emit cellValueChanged(cell->coords(), cell->value());
    emit contentsChanged();
    noteTableChange(cellText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "Cell %1 value change"), cell));
}

// Takes one of three routes: a cell that arrives while the table changes state is queued for the
// analysis that follows, a change inside a macro is queued for flushFormulaWork, and any other is
// analysed, recalculated and announced at once.
void Table::notifyCellFormulaChanged(TableCell *cell)
{
    if (!cell || !isLive())
        return;
    if (isChangingState()) {
        // The table is coming alive with this cell: one analysis after all of them. Repeats
        // are dropped there, not searched for here once per formula cell.
        m_cellsGoingLive.append(cell);
        return;
    }
    if (m_macroDepth > 0 && !m_flushingFormulas) {
        // Each cell is queued once, so a formula set three times in one macro is announced once,
        // with the formula it holds at the flush.
        if (!m_formulaCellsChanged.contains(cell))
            m_formulaCellsChanged.append(cell);
        return;
    }
    if (!analyseDependencies().first) {
        // Not announced as a formula, yet the cell now shows its error and the stored
        // table changed, so views and the owner still hear of it.
        notifyCellChanged(cell, Qt::DisplayRole);
        noteTableChange(cellText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "Cell %1 formula change"), cell));
        return;
    }
    // Runs only after a successful analysis, and before the announcement, so slots see the new
    // results.
    recalculate();
    emit cellFormulaChanged(cell->coords(), cell->formula());
    emit contentsChanged();
    noteTableChange(cellText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "Cell %1 formula change"), cell));
}

// Does the formula work that a macro put off: at most one analysis and one recalculation, however
// many cells changed. m_flushingFormulas blocks a nested call and keeps notices raised meanwhile
// inside the macro from queueing more work.
void Table::flushFormulaWork()
{
    if (m_flushingFormulas || !isLive())
        return;
    if (m_formulaCellsChanged.isEmpty() && !m_recalculationPending)
        return;
    m_flushingFormulas = true;
    // The loops below walk a copy and the queue is emptied first, so slots called from the signals
    // cannot change the list being walked.
    const CellList changed = m_formulaCellsChanged;
    m_formulaCellsChanged.clear();
    // Only values or formats changed, so the dependencies still hold and a recalculation is
    // enough.
    if (changed.isEmpty()) {
        recalculate();
    } else if (analyseDependencies().first) {
        recalculate();
        for (TableCell *c : changed) {
            // A queued cell that is no longer registered under its id gets neither signal nor
            // report.
            if (!m_cellsById.contains(c->id(), c))
                continue;
            emit cellFormulaChanged(c->coords(), c->formula());
            emit contentsChanged();
            noteTableChange(cellText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "Cell %1 formula change"), c));
        }
    } else {
        // The analysis failed: as in notifyCellFormulaChanged, nothing is recalculated or
        // announced as a formula, but each queued cell is redrawn and reported.
        for (TableCell *c : changed) {
            if (!m_cellsById.contains(c->id(), c))
                continue;
            notifyCellChanged(c, Qt::DisplayRole);
            noteTableChange(cellText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "Cell %1 formula change"), c));
        }
    }
    // Cleared whichever branch ran, so the next flush returns early unless new work was queued.
    m_recalculationPending = false;
    m_flushingFormulas = false;
}

// The old name is not passed on; listeners get the coordinates and the new name only.
void Table::notifyCellNameChanged(TableCell *cell, const QString &, const QString &newName)
{
    if (!cell || !isLive())
        return;
    emit cellNameChanged(cell->coords(), newName);
    emit contentsChanged();
    noteTableChange(cellText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "Cell %1 name change"), cell));
}

// Both ends of the move are refreshed. For a cell going from row 2 to row 4 in column 1,
// dataChanged is sent for (2, 1) and then for (4, 1); without the first, views would keep drawing
// the cell at its old place. An old position that no longer exists is skipped.
void Table::notifyCellCoordsChanged(TableCell *cell, const CellCoords &oldCoords)
{
    if (!cell || !isLive())
        return;
    if (m_resetDepth == 0) {
        const QModelIndex before = index(oldCoords.row, oldCoords.column);
        if (before.isValid())
            emit dataChanged(before, before, kMoveRoles);
        emitModelChange(cell, kMoveRoles);
    }
    emit cellCoordsChanged(cell->coords(), oldCoords);
    emit contentsChanged();
    noteTableChange(cellText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "Cell %1 change"), cell));
}

// For changes that have no signal of their own: views redraw the cell and the owner gets the
// general text.
void Table::notifyCellPlainChange(TableCell *cell)
{
    if (!cell || !isLive())
        return;
    // Hiding a cell blanks it; locking it changes what the view lets a person do.
    emitModelChange(cell, {Qt::DisplayRole});
    noteTableChange(cellText(QT_TRANSLATE_NOOP("Orvan::TableLib::Table", "Cell %1 change"), cell));
}

// ---- word count

void Table::noteCellWordCount(TableCell *cell)
{
    if (!cell || !isLive())
        return;
    noteWordCountChange();
}

// Outside a macro the count is brought up to date at once, and wordCountChanged is sent only if
// the total really differs.
void Table::noteWordCountChange()
{
    // A recount reads every cell: inside a macro that fills many cells it runs once, at
    // the end, not once per cell.
    if (m_macroDepth > 0) {
        m_wordsPending = true;
        return;
    }
    if (recountWords())
        emit wordCountChanged();
}

// Sums the words of the visible cells, stores the total and answers whether it moved. Cells of 3,
// 5 and 4 words with the second one hidden give 7; editing the hidden one leaves 7 and answers
// false.
bool Table::recountWords()
{
    int total = 0;
    for (const TableCell *c : qAsConst(m_cells)) {
        if (!c->isHidden())
            total += c->wordCount();
    }
    const bool changed = total != m_wordCount;
    m_wordCount = total;
    return changed;
}

// ---- rows and columns

void Table::notifyRowColumnSizeChanged(TableRowColumn *item)
{
    // Unlike the cell notices, the row and column notices do not ask isLive().
    if (!item)
        return;
    const int at = item->index();
    if (item->isRow())
        emit tableRowHeightChanged(at, item->size());
    else
        emit tableColWidthChanged(at, item->size());
    noteTableChange(TableRowColumnSizeOp::text());
}

// Each change is sent in both senses: hiding row 3 sends visibility (3, false) and then hidden (3,
// true). A listener needs to connect to only one of the two.
void Table::notifyRowColumnVisibilityChanged(TableRowColumn *item)
{
    if (!item)
        return;
    const int at = item->index();
    if (item->isRow()) {
        emit tableRowVisibilityChanged(at, item->isVisible());
        emit tableRowHiddenChanged(at, !item->isVisible());
    } else {
        emit tableColVisibilityChanged(at, item->isVisible());
        emit tableColHiddenChanged(at, !item->isVisible());
    }
    noteTableChange(TableRowColumnVisibilityOp::text());
}

} // namespace TableLib
} // namespace Orvan
