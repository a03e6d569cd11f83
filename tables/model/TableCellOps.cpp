/*
 * Changes single properties of a table cell so that each change can be undone and redone, with one
 * command class per property. A command is built with the new value, and both redoOn() and
 * undoOn() exchange it with the value the cell holds, so the two calls have to alternate. The
 * exchange reads through the cell's getter and writes through its apply function; the public
 * setters would make a further command. The item to change is passed in on each call and its kind
 * is checked before the cast. A fixed name and a translated text describe each command.
 */
#include "tables/model/TableCellOps.h"

#include "tables/model/TableCell.h"

#include <QCoreApplication>

namespace Orvan {
namespace TableLib {

// text() is static, so it can be called here while the base class is still being built; the
// virtual opText() could not be used at this point. The cell is not changed by construction, only
// by the first redo.
TableCellCoordsOp::TableCellCoordsOp(TableCell *target, const Orvan::TableLib::CellCoords&value)
    : TableOp(target, text()), m_value(value)
{
}

// An exchange is its own reverse, so redo and undo share one body. A change to undoOn() therefore
// changes redo as well.
void TableCellCoordsOp::redoOn(TableItem *target)
{
    undoOn(target);
}

void TableCellCoordsOp::undoOn(TableItem *target)
{
    // The static_cast below does no check of its own, so this test has to come first. On an item
    // of another kind the command returns with m_value unchanged and still holds the value it was
    // waiting to apply.
    if (target->kind() != TableItem::CellKind)
        return;
    auto *item = static_cast<TableCell *>(target);
    // The old coordinates must be copied before applyCoords() runs. Read afterwards, they would be
    // the ones just applied, and the next undo would have nothing to go back to.
    const Orvan::TableLib::CellCoords previous = item->coords();
    item->applyCoords(m_value);
    m_value = previous;
}

QString TableCellCoordsOp::opName() const
{
    // The name is a plain literal outside translation, so it stays the same in every interface
    // language, unlike opText().
    return QStringLiteral("TableCellCoordsOp");
}

QString TableCellCoordsOp::opText() const
{
    return text();
}

QString TableCellCoordsOp::text()
{
    // The context string is part of the key under which Qt looks up the translation, and the
    // commands here share it. Changing the context or the English text loses existing translations
    // until the translation files are updated. Without a matching translation Qt returns the
    // English text.
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "change cell coordinates");
}

TableCellColSpanOp::TableCellColSpanOp(TableCell *target, int value)
    : TableOp(target, text()), m_value(value)
{
}

void TableCellColSpanOp::redoOn(TableItem *target)
{
    undoOn(target);
}

// With a cell spanning 1 column and a command made for 3, the first redo reads 1, applies 3 and
// keeps 1. Undo then reads 3, applies 1 and keeps 3, which is ready for the next redo.
void TableCellColSpanOp::undoOn(TableItem *target)
{
    if (target->kind() != TableItem::CellKind)
        return;
    auto *item = static_cast<TableCell *>(target);
    const int previous = item->colSpan();
    item->applyColSpan(m_value);
    m_value = previous;
}

QString TableCellColSpanOp::opName() const
{
    return QStringLiteral("TableCellColSpanOp");
}

QString TableCellColSpanOp::opText() const
{
    return text();
}

QString TableCellColSpanOp::text()
{
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "change column span");
}

TableCellRowSpanOp::TableCellRowSpanOp(TableCell *target, int value)
    : TableOp(target, text()), m_value(value)
{
}

void TableCellRowSpanOp::redoOn(TableItem *target)
{
    undoOn(target);
}

// Covers the row span only. Resizing a cell in both directions takes this command and a
// TableCellColSpanOp, and each restores its own number.
void TableCellRowSpanOp::undoOn(TableItem *target)
{
    if (target->kind() != TableItem::CellKind)
        return;
    auto *item = static_cast<TableCell *>(target);
    const int previous = item->rowSpan();
    item->applyRowSpan(m_value);
    m_value = previous;
}

QString TableCellRowSpanOp::opName() const
{
    return QStringLiteral("TableCellRowSpanOp");
}

QString TableCellRowSpanOp::opText() const
{
    return text();
}

QString TableCellRowSpanOp::text()
{
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "change row span");
}

TableCellValueOp::TableCellValueOp(TableCell *target, const QVariant&value)
    : TableOp(target, text()), m_value(value)
{
}

void TableCellValueOp::redoOn(TableItem *target)
{
    undoOn(target);
}

// Besides typed values, results of formulas can pass through here: evaluateFormula() hands its
// result to setValue() unless the table has no undo stack and finds this cell under its id.
void TableCellValueOp::undoOn(TableItem *target)
{
    if (target->kind() != TableItem::CellKind)
        return;
    auto *item = static_cast<TableCell *>(target);
    // The copy is a QVariant, so the type of the old value is kept along with its content: an
    // integer 5 replaced by a text is held here as an integer, not as "5".
    const QVariant previous = item->value();
    item->applyValue(m_value);
    m_value = previous;
}

QString TableCellValueOp::opName() const
{
    return QStringLiteral("TableCellValueOp");
}

QString TableCellValueOp::opText() const
{
    return text();
}

QString TableCellValueOp::text()
{
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "change cell value");
}

TableCellFormulaOp::TableCellFormulaOp(TableCell *target, const QString&value)
    : TableOp(target, text()), m_value(value)
{
}

void TableCellFormulaOp::redoOn(TableItem *target)
{
    undoOn(target);
}

// Exchanges the formula as typed, with its leading "=". The cell's value and value type are not
// held by this command; they have commands of their own, so turning a plain cell into a formula
// cell and back involves more than this text.
void TableCellFormulaOp::undoOn(TableItem *target)
{
    if (target->kind() != TableItem::CellKind)
        return;
    auto *item = static_cast<TableCell *>(target);
    const QString previous = item->formula();
    item->applyFormula(m_value);
    m_value = previous;
}

QString TableCellFormulaOp::opName() const
{
    return QStringLiteral("TableCellFormulaOp");
}

QString TableCellFormulaOp::opText() const
{
    return text();
}

QString TableCellFormulaOp::text()
{
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "change cell formula");
}

TableCellNameOp::TableCellNameOp(TableCell *target, const QString&value)
    : TableOp(target, text()), m_value(value)
{
}

void TableCellNameOp::redoOn(TableItem *target)
{
    undoOn(target);
}

// Formulas can refer to a cell by name, and isReferencedBy() compares their reference lists with
// the current name. Undoing a rename therefore also changes which formulas count as reading this
// cell.
void TableCellNameOp::undoOn(TableItem *target)
{
    if (target->kind() != TableItem::CellKind)
        return;
    auto *item = static_cast<TableCell *>(target);
    const QString previous = item->name();
    item->applyName(m_value);
    m_value = previous;
}

QString TableCellNameOp::opName() const
{
    return QStringLiteral("TableCellNameOp");
}

QString TableCellNameOp::opText() const
{
    return text();
}

QString TableCellNameOp::text()
{
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "change cell name");
}

TableCellIsLockedOp::TableCellIsLockedOp(TableCell *target, bool value)
    : TableOp(target, text()), m_value(value)
{
}

void TableCellIsLockedOp::redoOn(TableItem *target)
{
    undoOn(target);
}

// This sets a stored state and does not flip the current one. A command holding true, run on a
// cell that is already locked, leaves it locked and keeps true.
void TableCellIsLockedOp::undoOn(TableItem *target)
{
    if (target->kind() != TableItem::CellKind)
        return;
    auto *item = static_cast<TableCell *>(target);
    const bool previous = item->isLocked();
    item->applyIsLocked(m_value);
    m_value = previous;
}

QString TableCellIsLockedOp::opName() const
{
    return QStringLiteral("TableCellIsLockedOp");
}

QString TableCellIsLockedOp::opText() const
{
    return text();
}

QString TableCellIsLockedOp::text()
{
    // One text names both directions, because the same command locks on one call and unlocks on
    // the next.
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "lock/unlock cell");
}

TableCellIsHiddenOp::TableCellIsHiddenOp(TableCell *target, bool value)
    : TableOp(target, text()), m_value(value)
{
}

void TableCellIsHiddenOp::redoOn(TableItem *target)
{
    undoOn(target);
}

// Exchanges the flag in the same way as the lock: for a visible cell and a command made with true,
// redo hides the cell and keeps false, and undo shows it again and keeps true.
void TableCellIsHiddenOp::undoOn(TableItem *target)
{
    if (target->kind() != TableItem::CellKind)
        return;
    auto *item = static_cast<TableCell *>(target);
    const bool previous = item->isHidden();
    item->applyIsHidden(m_value);
    m_value = previous;
}

QString TableCellIsHiddenOp::opName() const
{
    return QStringLiteral("TableCellIsHiddenOp");
}

QString TableCellIsHiddenOp::opText() const
{
    return text();
}

QString TableCellIsHiddenOp::text()
{
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "hide/show cell");
}

TableCellColorOp::TableCellColorOp(TableCell *target, const QColor&value)
    : TableOp(target, text()), m_value(value)
{
}

void TableCellColorOp::redoOn(TableItem *target)
{
    undoOn(target);
}

// Only the foreground colour is exchanged here. The background has its own command, so undoing one
// of them leaves the other as it is.
void TableCellColorOp::undoOn(TableItem *target)
{
    if (target->kind() != TableItem::CellKind)
        return;
    auto *item = static_cast<TableCell *>(target);
    const QColor previous = item->color();
    item->applyColor(m_value);
    m_value = previous;
}

QString TableCellColorOp::opName() const
{
    return QStringLiteral("TableCellColorOp");
}

QString TableCellColorOp::opText() const
{
    return text();
}

QString TableCellColorOp::text()
{
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "change cell foreground color");
}

TableCellBackgroundColorOp::TableCellBackgroundColorOp(TableCell *target, const QColor&value)
    : TableOp(target, text()), m_value(value)
{
}

void TableCellBackgroundColorOp::redoOn(TableItem *target)
{
    undoOn(target);
}

// Must stay paired with backgroundColor() and applyBackgroundColor(). Reading or writing the
// foreground colour by mistake would still compile, since both are QColor, but undo would then
// restore the wrong property.
void TableCellBackgroundColorOp::undoOn(TableItem *target)
{
    if (target->kind() != TableItem::CellKind)
        return;
    auto *item = static_cast<TableCell *>(target);
    const QColor previous = item->backgroundColor();
    item->applyBackgroundColor(m_value);
    m_value = previous;
}

QString TableCellBackgroundColorOp::opName() const
{
    return QStringLiteral("TableCellBackgroundColorOp");
}

QString TableCellBackgroundColorOp::opText() const
{
    return text();
}

QString TableCellBackgroundColorOp::text()
{
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "change cell background color");
}

TableCellFontOp::TableCellFontOp(TableCell *target, const QFont&value)
    : TableOp(target, text()), m_value(value)
{
}

void TableCellFontOp::redoOn(TableItem *target)
{
    undoOn(target);
}

// The whole QFont is exchanged, not a single attribute. Family, size, weight, italics and
// underline come back together, even if the change concerned only one of them.
void TableCellFontOp::undoOn(TableItem *target)
{
    if (target->kind() != TableItem::CellKind)
        return;
    auto *item = static_cast<TableCell *>(target);
    const QFont previous = item->font();
    item->applyFont(m_value);
    m_value = previous;
}

QString TableCellFontOp::opName() const
{
    return QStringLiteral("TableCellFontOp");
}

QString TableCellFontOp::opText() const
{
    return text();
}

QString TableCellFontOp::text()
{
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "change cell font");
}

TableCellFormatStringOp::TableCellFormatStringOp(TableCell *target, const QString&value)
    : TableOp(target, text()), m_value(value)
{
}

void TableCellFormatStringOp::redoOn(TableItem *target)
{
    undoOn(target);
}

// The format string, the input mask, the name and the formula are all QString properties, so the
// compiler cannot notice a mixed-up getter or apply function. Each undoOn() has to read and write
// the same property.
void TableCellFormatStringOp::undoOn(TableItem *target)
{
    if (target->kind() != TableItem::CellKind)
        return;
    auto *item = static_cast<TableCell *>(target);
    const QString previous = item->formatString();
    item->applyFormatString(m_value);
    m_value = previous;
}

QString TableCellFormatStringOp::opName() const
{
    return QStringLiteral("TableCellFormatStringOp");
}

QString TableCellFormatStringOp::opText() const
{
    return text();
}

QString TableCellFormatStringOp::text()
{
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "change cell format string");
}

TableCellInputMaskOp::TableCellInputMaskOp(TableCell *target, const QString&value)
    : TableOp(target, text()), m_value(value)
{
}

void TableCellInputMaskOp::redoOn(TableItem *target)
{
    undoOn(target);
}

// An empty mask is exchanged like any other text, so undoing the first mask given to a cell that
// had none makes it empty again.
void TableCellInputMaskOp::undoOn(TableItem *target)
{
    if (target->kind() != TableItem::CellKind)
        return;
    auto *item = static_cast<TableCell *>(target);
    const QString previous = item->inputMask();
    item->applyInputMask(m_value);
    m_value = previous;
}

QString TableCellInputMaskOp::opName() const
{
    return QStringLiteral("TableCellInputMaskOp");
}

QString TableCellInputMaskOp::opText() const
{
    return text();
}

QString TableCellInputMaskOp::text()
{
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "change cell input mask");
}

TableCellAlignmentOp::TableCellAlignmentOp(TableCell *target, UIUtil::AlignmentEnum::Alignment value)
    : TableOp(target, text()), m_value(value)
{
}

void TableCellAlignmentOp::redoOn(TableItem *target)
{
    undoOn(target);
}

// The alignment is one value that combines a horizontal and a vertical part. Both are exchanged
// together, so undoing a horizontal change also writes back the vertical part that was in force
// before it.
void TableCellAlignmentOp::undoOn(TableItem *target)
{
    if (target->kind() != TableItem::CellKind)
        return;
    auto *item = static_cast<TableCell *>(target);
    const UIUtil::AlignmentEnum::Alignment previous = item->alignment();
    item->applyAlignment(m_value);
    m_value = previous;
}

QString TableCellAlignmentOp::opName() const
{
    return QStringLiteral("TableCellAlignmentOp");
}

QString TableCellAlignmentOp::opText() const
{
    return text();
}

QString TableCellAlignmentOp::text()
{
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "change cell alignment");
}

TableCellFrameStyleOp::TableCellFrameStyleOp(TableCell *target, int value)
    : TableOp(target, text()), m_value(value)
{
}

void TableCellFrameStyleOp::redoOn(TableItem *target)
{
    undoOn(target);
}

// A cell starts with frame style 1. For a command made with 0, redo applies 0 and keeps 1, and
// undo applies 1 and keeps 0.
void TableCellFrameStyleOp::undoOn(TableItem *target)
{
    if (target->kind() != TableItem::CellKind)
        return;
    auto *item = static_cast<TableCell *>(target);
    const int previous = item->frameStyle();
    item->applyFrameStyle(m_value);
    m_value = previous;
}

QString TableCellFrameStyleOp::opName() const
{
    return QStringLiteral("TableCellFrameStyleOp");
}

QString TableCellFrameStyleOp::opText() const
{
    return text();
}

QString TableCellFrameStyleOp::text()
{
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "change cell frame style");
}

TableCellBibRefOp::TableCellBibRefOp(TableCell *target, const BibRefLib::BibRefStruct&value)
    : TableOp(target, text()), m_value(value)
{
}

void TableCellBibRefOp::redoOn(TableItem *target)
{
    undoOn(target);
}

// The reference is copied out as a whole struct before the new one is applied, so the command's
// copy does not depend on what the cell holds later.
void TableCellBibRefOp::undoOn(TableItem *target)
{
    if (target->kind() != TableItem::CellKind)
        return;
    auto *item = static_cast<TableCell *>(target);
    const BibRefLib::BibRefStruct previous = item->bibRef();
    item->applyBibRef(m_value);
    m_value = previous;
}

QString TableCellBibRefOp::opName() const
{
    return QStringLiteral("TableCellBibRefOp");
}

QString TableCellBibRefOp::opText() const
{
    return text();
}

QString TableCellBibRefOp::text()
{
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "change cell bibliographic reference");
}

TableCellDisplayTypeOp::TableCellDisplayTypeOp(TableCell *target, int value)
    : TableOp(target, text()), m_value(value)
{
}

void TableCellDisplayTypeOp::redoOn(TableItem *target)
{
    undoOn(target);
}

// The display type is exchanged alone and the stored value is not touched by this command. Going
// from DisplayString to DisplayInt, redo applies 1 and keeps 5, and undo applies 5 and keeps 1.
void TableCellDisplayTypeOp::undoOn(TableItem *target)
{
    if (target->kind() != TableItem::CellKind)
        return;
    auto *item = static_cast<TableCell *>(target);
    const int previous = item->displayType();
    item->applyDisplayType(m_value);
    m_value = previous;
}

QString TableCellDisplayTypeOp::opName() const
{
    return QStringLiteral("TableCellDisplayTypeOp");
}

QString TableCellDisplayTypeOp::opText() const
{
    return text();
}

QString TableCellDisplayTypeOp::text()
{
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "change cell display type");
}

TableCellValueTypeOp::TableCellValueTypeOp(TableCell *target, int value)
    : TableOp(target, text()), m_value(value)
{
}

void TableCellValueTypeOp::redoOn(TableItem *target)
{
    undoOn(target);
}

// The value type decides whether the cell counts as a formula: isFormula() and isReferencedBy()
// test for ValueFormula. Going from ValueString to ValueFormula, redo applies 7 and keeps 6. Undo
// applies 6 again, after which isReferencedBy() returns false whatever the reference list holds.
void TableCellValueTypeOp::undoOn(TableItem *target)
{
    if (target->kind() != TableItem::CellKind)
        return;
    auto *item = static_cast<TableCell *>(target);
    const int previous = item->valueType();
    item->applyValueType(m_value);
    m_value = previous;
}

QString TableCellValueTypeOp::opName() const
{
    return QStringLiteral("TableCellValueTypeOp");
}

QString TableCellValueTypeOp::opText() const
{
    return text();
}

QString TableCellValueTypeOp::text()
{
    return QCoreApplication::translate("Orvan::TableLib::TableOperations", "change cell value type");
}

} // namespace TableLib
} // namespace Orvan
