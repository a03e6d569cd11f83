/*
 * Changes the table-wide defaults in a way that can be undone, with one command for each property.
 * A command starts with the new value; each run applies the value it holds to the table and keeps
 * the one it replaced, so the same exchange serves redo and undo. That works only while redo and
 * undo alternate, beginning with redo, as QUndoStack calls them. TableOp finds the target and
 * calls redoOn or undoOn here.
 */
#include "tables/model/TablePropertyOps.h"

#include "tables/model/Table.h"

#include <QCoreApplication>

namespace Orvan {
namespace TableLib {

// text() can be called while the base class is still being built because it is static and touches
// no member.
TableDefaultFontOp::TableDefaultFontOp(Table *target, const QFont&value)
    : TableOp(target, text()), m_value(value)
{
}

// Redo is the same exchange as undo; only the value held at that moment differs.
void TableDefaultFontOp::redoOn(TableItem *target)
{
    undoOn(target);
}

void TableDefaultFontOp::undoOn(TableItem *target)
{
    // The cast below is valid only for a table, so a target of another kind is left untouched and
    // the held value stays.
    if (target->kind() != TableItem::TableKind)
        return;
    auto *item = static_cast<Table *>(target);
    // The old value must be read before the new one is applied; read afterwards, it would be the
    // new value again and undo would have nothing to restore.
    const QFont previous = item->defaultFont();
    // Uses the apply function and not setDefaultFont, because the table's setter turns a change
    // into a command, and a command must not create another while it runs.
    item->applyDefaultFont(m_value);
    m_value = previous;
}

QString TableDefaultFontOp::opName() const
{
    // A fixed identifier, not translated, unlike opText().
    return QStringLiteral("TableDefaultFontOp");
}

QString TableDefaultFontOp::opText() const
{
    return text();
}

QString TableDefaultFontOp::text()
{
    // The commands in this group share one translation context; a text moved to another context
    // loses its existing translations.
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "change default font");
}

TableDefaultColorOp::TableDefaultColorOp(Table *target, const QColor&value)
    : TableOp(target, text()), m_value(value)
{
}

void TableDefaultColorOp::redoOn(TableItem *target)
{
    undoOn(target);
}

void TableDefaultColorOp::undoOn(TableItem *target)
{
    if (target->kind() != TableItem::TableKind)
        return;
    auto *item = static_cast<Table *>(target);
    // The colour in force now, which the next run puts back.
    const QColor previous = item->defaultColor();
    item->applyDefaultColor(m_value);
    m_value = previous;
}

QString TableDefaultColorOp::opName() const
{
    return QStringLiteral("TableDefaultColorOp");
}

QString TableDefaultColorOp::opText() const
{
    return text();
}

QString TableDefaultColorOp::text()
{
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "change default text color");
}

TableDefaultBackgroundColorOp::TableDefaultBackgroundColorOp(Table *target, const QColor&value)
    : TableOp(target, text()), m_value(value)
{
}

void TableDefaultBackgroundColorOp::redoOn(TableItem *target)
{
    undoOn(target);
}

void TableDefaultBackgroundColorOp::undoOn(TableItem *target)
{
    if (target->kind() != TableItem::TableKind)
        return;
    auto *item = static_cast<Table *>(target);
    const QColor previous = item->defaultBackgroundColor();
    // Goes to the table's apply function for the background, which is kept apart from the text
    // colour above.
    item->applyDefaultBackgroundColor(m_value);
    m_value = previous;
}

QString TableDefaultBackgroundColorOp::opName() const
{
    return QStringLiteral("TableDefaultBackgroundColorOp");
}

QString TableDefaultBackgroundColorOp::opText() const
{
    return text();
}

QString TableDefaultBackgroundColorOp::text()
{
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "change default background color");
}

TableDefaultAlignmentOp::TableDefaultAlignmentOp(Table *target, UIUtil::AlignmentEnum::Alignment value)
    : TableOp(target, text()), m_value(value)
{
}

void TableDefaultAlignmentOp::redoOn(TableItem *target)
{
    undoOn(target);
}

void TableDefaultAlignmentOp::undoOn(TableItem *target)
{
    if (target->kind() != TableItem::TableKind)
        return;
    auto *item = static_cast<Table *>(target);
    // The alignment is exchanged as one value, so its horizontal and vertical parts are undone
    // together.
    const UIUtil::AlignmentEnum::Alignment previous = item->defaultAlignment();
    item->applyDefaultAlignment(m_value);
    m_value = previous;
}

QString TableDefaultAlignmentOp::opName() const
{
    return QStringLiteral("TableDefaultAlignmentOp");
}

QString TableDefaultAlignmentOp::opText() const
{
    return text();
}

QString TableDefaultAlignmentOp::text()
{
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "change default alignment");
}

TableBorderLineWidthOp::TableBorderLineWidthOp(Table *target, int value)
    : TableOp(target, text()), m_value(value)
{
}

void TableBorderLineWidthOp::redoOn(TableItem *target)
{
    undoOn(target);
}

void TableBorderLineWidthOp::undoOn(TableItem *target)
{
    if (target->kind() != TableItem::TableKind)
        return;
    auto *item = static_cast<Table *>(target);
    // With a width of 1 and a command made for 3, redo applies 3 and keeps 1; undo applies 1 and
    // keeps 3, ready for the next redo.
    const int previous = item->borderLineWidth();
    item->applyBorderLineWidth(m_value);
    m_value = previous;
}

QString TableBorderLineWidthOp::opName() const
{
    return QStringLiteral("TableBorderLineWidthOp");
}

QString TableBorderLineWidthOp::opText() const
{
    return text();
}

QString TableBorderLineWidthOp::text()
{
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "change border line width");
}

TableCellPaddingOp::TableCellPaddingOp(Table *target, int value)
    : TableOp(target, text()), m_value(value)
{
}

void TableCellPaddingOp::redoOn(TableItem *target)
{
    undoOn(target);
}

void TableCellPaddingOp::undoOn(TableItem *target)
{
    if (target->kind() != TableItem::TableKind)
        return;
    auto *item = static_cast<Table *>(target);
    // The padding is exchanged without a range check: whatever value the command was given reaches
    // the table.
    const int previous = item->cellPadding();
    item->applyCellPadding(m_value);
    m_value = previous;
}

QString TableCellPaddingOp::opName() const
{
    return QStringLiteral("TableCellPaddingOp");
}

QString TableCellPaddingOp::opText() const
{
    return text();
}

QString TableCellPaddingOp::text()
{
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "change cell padding");
}

TableBorderColorOp::TableBorderColorOp(Table *target, const QColor&value)
    : TableOp(target, text()), m_value(value)
{
}

void TableBorderColorOp::redoOn(TableItem *target)
{
    undoOn(target);
}

void TableBorderColorOp::undoOn(TableItem *target)
{
    if (target->kind() != TableItem::TableKind)
        return;
    auto *item = static_cast<Table *>(target);
    // Same order as in the other commands: read, apply, then keep what was read.
    const QColor previous = item->borderColor();
    item->applyBorderColor(m_value);
    m_value = previous;
}

QString TableBorderColorOp::opName() const
{
    return QStringLiteral("TableBorderColorOp");
}

QString TableBorderColorOp::opText() const
{
    return text();
}

QString TableBorderColorOp::text()
{
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "change border color");
}

} // namespace TableLib
} // namespace Orvan
