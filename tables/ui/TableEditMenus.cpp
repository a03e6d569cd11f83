// The table editor's context menu, built afresh from the selection each time it opens from
// the cells or from a header; a header click first selects its whole column or row.
#include "tables/ui/TableEdit.h"

#include "framework/icons/SVGIconDatabase.h"
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/ui/TableView.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>

namespace Orvan {
namespace TableEditUI {

using TableLib::CellCoords;
using TableLib::CellRange;
using TableLib::Table;

namespace {

// These names are both the keys asked of the icon database and the keys of m_menuIcons. A name
// given to addMenuEntry() has to be spelled the same here, or its entry shows no picture.
const char *const MenuIconNames[] = {
    "undo",           "redo",           "copy",           "cut",
    "paste",          "delete",         "tablecellproperties", "tableproperties",
    "tablerowadd",    "tablerowremove", "tablerowmoveup", "tablerowmovedown",
    "tablecolumnadd", "tablecolumnremove", "tablecolumnmoveleft", "tablecolumnmoveright",
};

} // namespace

void TableEdit::loadMenuIcons()
{
    // Without the program's icon database (a bare test, say) the entries show no icons.
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    // Every name gets an entry, with a null icon where there is no database; addMenuEntry() tests
    // for that.
    for (const char *name : MenuIconNames)
        m_menuIcons.insert(QLatin1String(name), icons ? icons->icon(QLatin1String(name)) : QIcon());
}

void TableEdit::connectContextMenus()
{
    // This policy turns a context menu request into a signal. The headers are widgets of their own
    // and need the policy and a connection each.
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, &TableEdit::handleTableViewContextMenuRequested);
    if (QHeaderView *header = m_view->horizontalHeader()) {
        header->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(header, &QWidget::customContextMenuRequested, this,
                &TableEdit::handleHorizontalHeaderContextMenuRequested);
    }
    if (QHeaderView *header = m_view->verticalHeader()) {
        header->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(header, &QWidget::customContextMenuRequested, this,
                &TableEdit::handleVerticalHeaderContextMenuRequested);
    }
}

void TableEdit::handleTableViewContextMenuRequested(const QPoint &position)
{
    // A scroll area reports the position relative to its viewport, while mapToGlobal() reckons
    // from the view's own corner, so visible headers must be added. With a row header 30 wide and
    // a column header 25 high, a request at (10, 20) is mapped as (40, 45).
    QPoint at = m_view->mapToGlobal(position);
    if (m_view->verticalHeader()->isVisible())
        at.rx() += m_view->verticalHeader()->width();
    if (m_view->horizontalHeader()->isVisible())
        at.ry() += m_view->horizontalHeader()->height();
    showContextMenu(at);
}

void TableEdit::handleHorizontalHeaderContextMenuRequested(const QPoint &position)
{
    QHeaderView *header = m_view->horizontalHeader();
    const Table *table = m_table.data();
    if (!header->isVisible() || !table)
        return;
    // Beside the last column this is -1; the selection then stays as it is and the menu still
    // opens. The row count is tested because an empty table would give a range ending at row -1.
    const int column = header->logicalIndexAt(position);
    // A click inside a selection of whole columns keeps it, so that its commands act on all.
    if (column >= 0 && table->rowCount() > 0
        && !m_cursor.containsRange(CellRange(CellCoords(0, column), CellCoords(table->rowCount() - 1, column))))
        m_view->selectColumn(column);
    // The column header lies at the top of the view but starts to the right of the row header, so
    // only x needs shifting.
    QPoint at = m_view->mapToGlobal(position);
    if (m_view->verticalHeader()->isVisible())
        at.rx() += m_view->verticalHeader()->width();
    showContextMenu(at);
}

void TableEdit::handleVerticalHeaderContextMenuRequested(const QPoint &position)
{
    QHeaderView *header = m_view->verticalHeader();
    const Table *table = m_table.data();
    if (!header->isVisible() || !table)
        return;
    const int row = header->logicalIndexAt(position);
    // The whole row is tested, not just one cell: in a table of 4 columns, a click on row 2 asks
    // for (2, 0) to (2, 3). If only some of those cells are selected, the full row is selected
    // instead.
    if (row >= 0 && table->columnCount() > 0
        && !m_cursor.containsRange(CellRange(CellCoords(row, 0), CellCoords(row, table->columnCount() - 1))))
        m_view->selectRow(row);
    // Here only y needs shifting, since the row header starts at the left edge but below the
    // column header.
    QPoint at = m_view->mapToGlobal(position);
    if (m_view->horizontalHeader()->isVisible())
        at.ry() += m_view->horizontalHeader()->height();
    // Has to follow the selecting above, because the entries are chosen from m_cursor as the menu
    // is built.
    showContextMenu(at);
}

// Connecting through a member pointer keeps virtual dispatch, so an entry for undo() or addRow()
// runs a subclass's override.
QAction *TableEdit::addMenuEntry(QMenu *menu, const QString &text, const char *icon, void (TableEdit::*slot)())
{
    QAction *action = menu->addAction(text);
    if (icon) {
        // value() gives a null icon for an unknown name, and the entry is then left without one.
        const QIcon picture = m_menuIcons.value(QLatin1String(icon));
        if (!picture.isNull())
            action->setIcon(picture);
    }
    connect(action, &QAction::triggered, this, slot);
    return action;
}

QMenu *TableEdit::buildContextMenu(const QPoint &globalPosition)
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Both answers are kept, so that the separator below appears exactly when at least one of the
    // two entries does.
    const bool undo = canUndo();
    const bool redo = canRedo();
    if (undo)
        addMenuEntry(menu, tr("&Undo %1").arg(undoText()), "undo", &TableEdit::undo);
    if (redo)
        addMenuEntry(menu, tr("&Redo %1").arg(redoText()), "redo", &TableEdit::redo);
    if (undo || redo)
        menu->addSeparator();

    const bool selected = !m_cursor.isEmpty();
    // Pasting depends on the clipboard and the table, not on a selection, so Paste can appear
    // without Cut, Copy and Delete. The group's separator therefore asks for either.
    const bool paste = canPaste();
    if (selected) {
        addMenuEntry(menu, tr("Cu&t"), "cut", &TableEdit::editCut);
        addMenuEntry(menu, tr("&Copy"), "copy", &TableEdit::editCopy);
    }
    if (paste)
        addMenuEntry(menu, tr("&Paste"), "paste", &TableEdit::editPaste);
    if (selected)
        addMenuEntry(menu, tr("&Delete"), "delete", &TableEdit::editDelete);
    if (selected || paste)
        menu->addSeparator();

    if (selected)
        addMenuEntry(menu, tr("&Format Cells..."), "tablecellproperties", &TableEdit::cellProperties);
    // The separator belongs to this branch: with several cells selected there is no name entry,
    // and Format Cells and Table Properties stand together in one group.
    if (coversOneCell()) {
        // There may be no cell object at the current place, or one without a name; both give the
        // "Define" wording with the cell's position.
        const TableLib::TableCell *cell = m_cursor.currentCell();
        const QString text = cell && !cell->name().isEmpty()
                                 ? tr("Edit cell &name (currently '%1')").arg(cell->name())
                                 : tr("Define &Name for cell %1").arg(m_cursor.toString());
        addMenuEntry(menu, text, nullptr, &TableEdit::editSelectedCellName);
        menu->addSeparator();
    }
    addMenuEntry(menu, tr("&Table Properties..."), "tableproperties", &TableEdit::tableProperties);
    menu->addSeparator();

    // These two choose only between singular and plural; whether an entry appears is up to the
    // can... methods. Three whole rows give "Fit rows to contents" and "Remove Rows" but no adding
    // or moving, while one whole row gives all five row entries. A read-only editor gets none of
    // them.
    const bool rows = m_cursor.rowCount() > 1;
    const bool columns = m_cursor.columnCount() > 1;
    if (canAdjustRowToContents())
        addMenuEntry(menu, rows ? tr("Fit rows to contents") : tr("Fit row to contents"), nullptr,
                     &TableEdit::adjustRowToContents);
    if (canAdjustColumnToContents())
        addMenuEntry(menu, columns ? tr("Fit columns to contents") : tr("Fit column to contents"), nullptr,
                     &TableEdit::adjustColumnToContents);
    if (canAddRow())
        addMenuEntry(menu, tr("&Add Row"), "tablerowadd", &TableEdit::addRow);
    if (canRemoveRow())
        addMenuEntry(menu, rows ? tr("&Remove Rows") : tr("&Remove Row"), "tablerowremove", &TableEdit::removeRow);
    if (canMoveRowUp())
        addMenuEntry(menu, tr("&Move Row Up"), "tablerowmoveup", &TableEdit::moveRowUp);
    if (canMoveRowDown())
        addMenuEntry(menu, tr("M&ove Row Down"), "tablerowmovedown", &TableEdit::moveRowDown);
    if (canAddColumn())
        addMenuEntry(menu, tr("&Add Column"), "tablecolumnadd", &TableEdit::addColumn);
    if (canRemoveColumn())
        addMenuEntry(menu, columns ? tr("&Remove Columns") : tr("&Remove Column"), "tablecolumnremove",
                     &TableEdit::removeColumn);
    if (canMoveColumnLeft())
        addMenuEntry(menu, tr("&Move Column Left"), "tablecolumnmoveleft", &TableEdit::moveColumnLeft);
    if (canMoveColumnRight())
        addMenuEntry(menu, tr("M&ove Column Right"), "tablecolumnmoveright", &TableEdit::moveColumnRight);
    // Called last so that a holder's entries come at the end; a subclass can override it to add
    // its own.
    addExtraContextMenuActions(menu, globalPosition);
    return menu;
}

void TableEdit::showContextMenu(const QPoint &globalPosition)
{
    // popup() returns at once, unlike exec(), so the menu has to outlive this call; it is gone
    // after closing, and callers should not keep it.
    buildContextMenu(globalPosition)->popup(globalPosition);
}

void TableEdit::addExtraContextMenuAction(const QString &text, QObject *receiver, const char *slot)
{
    // The slot's name is copied, so the caller's string need not last. It is later handed to
    // connect() unchanged and must therefore come from the SLOT() macro. The guarded pointer
    // notices when the receiver is destroyed.
    m_extraMenuEntries.append({text, receiver, QByteArray(slot)});
}

void TableEdit::addExtraContextMenuActions(QMenu *menu, const QPoint &)
{
    if (m_extraMenuEntries.isEmpty())
        return;
    // Should all receivers be gone, this separator ends the menu, and QMenu by default does not
    // show one in that place.
    menu->addSeparator();
    for (const ExtraMenuEntry &entry : qAsConst(m_extraMenuEntries)) {
        if (!entry.receiver)
            continue;
        QAction *action = menu->addAction(entry.text);
        // The slot is known only by name at run time, so the string form of connect() is needed; a
        // wrong name gives a warning when the menu is built, not a compile error. The slot is
        // called without arguments.
        connect(action, SIGNAL(triggered()), entry.receiver, entry.slot.constData());
    }
}

} // namespace TableEditUI
} // namespace Orvan
