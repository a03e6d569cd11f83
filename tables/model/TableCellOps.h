/*
 * Declares the undoable commands for the properties of a table cell, one class for each of the 18
 * properties that TableCell::captureState() records. Each class takes the target cell and a value,
 * and overrides the same set of TableOp functions: redo, undo, a type number, a name and a text.
 * The classes differ in the type of the value and in the cell property they exchange it with. A
 * new cell property needs a class here, its own type constant, and a place in captureState().
 */
#pragma once

#include "references/model/BibRefStruct.h"
#include "richtext/AlignmentEnum.h"
#include "tables/model/CellCoords.h"
#include "tables/model/TableOp.h"

#include <QColor>
#include <QFont>
#include <QVariant>

namespace Orvan {
namespace TableLib {

// A forward declaration is enough because this header only passes pointers to the cell. The source
// file includes the full class, which it needs for the downcast and the calls on the cell.
class TableCell;

// Commands of the cell properties: one value each, exchanged with the cell's on every
// redo and undo, so the first redo applies the new value and keeps the old one.

class TableCellCoordsOp : public TableOp
{
public:
    // The value is the one the cell is to have after the first redo, not the current one. With the
    // cell's current value, as in captureState(), a redo at once leaves the property as it is.
    TableCellCoordsOp(TableCell *target, const Orvan::TableLib::CellCoords&value);

    // The target is handed in as a general TableItem on each call, so an implementation has to
    // check its kind before treating it as a cell.
    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    // The number identifies the kind of command without a cast. It has to match the class, since
    // code that goes by it may then cast to that class and read value().
    int opType() const override { return OpCellCoords; }
    QString opName() const override;
    QString opText() const override;
    // Static, so the constructor can pass the text to the base class and other code can get it
    // without having a command.
    static QString text();
    // What this returns depends on when it is called: the new coordinates before the first redo,
    // the old ones after a redo, and the new ones again after an undo.
    Orvan::TableLib::CellCoords value() const { return m_value; }

private:
    Orvan::TableLib::CellCoords m_value;
};

class TableCellColSpanOp : public TableOp
{
public:
    TableCellColSpanOp(TableCell *target, int value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpCellColSpan; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    int value() const { return m_value; }

private:
    // A plain int has no value by default, so the constructor has to set it. After that only the
    // exchange in undoOn() changes it.
    int m_value;
};

class TableCellRowSpanOp : public TableOp
{
public:
    TableCellRowSpanOp(TableCell *target, int value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpCellRowSpan; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    int value() const { return m_value; }

private:
    int m_value;
};

class TableCellValueOp : public TableOp
{
public:
    TableCellValueOp(TableCell *target, const QVariant&value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpCellValue; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    // Returned by value, so the caller's copy stays the same when a later redo or undo exchanges
    // the stored one.
    QVariant value() const { return m_value; }

private:
    QVariant m_value;
};

class TableCellFormulaOp : public TableOp
{
public:
    TableCellFormulaOp(TableCell *target, const QString&value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpCellFormula; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    // The formula text with its leading "=", in the form TableCell::formula() gives it, not the
    // body that is passed to the compiled formula.
    QString value() const { return m_value; }

private:
    QString m_value;
};

class TableCellNameOp : public TableOp
{
public:
    TableCellNameOp(TableCell *target, const QString&value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpCellName; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    QString value() const { return m_value; }

private:
    QString m_value;
};

class TableCellIsLockedOp : public TableOp
{
public:
    TableCellIsLockedOp(TableCell *target, bool value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpCellIsLocked; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    // After a redo this is the earlier lock state, so it does not tell whether the cell is locked
    // now; ask the cell for that.
    bool value() const { return m_value; }

private:
    bool m_value;
};

class TableCellIsHiddenOp : public TableOp
{
public:
    TableCellIsHiddenOp(TableCell *target, bool value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpCellIsHidden; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    bool value() const { return m_value; }

private:
    bool m_value;
};

class TableCellColorOp : public TableOp
{
public:
    TableCellColorOp(TableCell *target, const QColor&value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpCellColor; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    QColor value() const { return m_value; }

private:
    // Has the same type as the value of the background colour command, so only the class and
    // opType() tell which of the two colours is meant.
    QColor m_value;
};

class TableCellBackgroundColorOp : public TableOp
{
public:
    TableCellBackgroundColorOp(TableCell *target, const QColor&value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpCellBackgroundColor; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    QColor value() const { return m_value; }

private:
    QColor m_value;
};

class TableCellFontOp : public TableOp
{
public:
    TableCellFontOp(TableCell *target, const QFont&value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpCellFont; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    QFont value() const { return m_value; }

private:
    // A complete font rather than the changed attribute, which lets one command class serve
    // changes of italics, underline and weight as well.
    QFont m_value;
};

class TableCellFormatStringOp : public TableOp
{
public:
    TableCellFormatStringOp(TableCell *target, const QString&value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpCellFormatString; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    QString value() const { return m_value; }

private:
    QString m_value;
};

class TableCellInputMaskOp : public TableOp
{
public:
    TableCellInputMaskOp(TableCell *target, const QString&value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpCellInputMask; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    QString value() const { return m_value; }

private:
    QString m_value;
};

class TableCellAlignmentOp : public TableOp
{
public:
    TableCellAlignmentOp(TableCell *target, UIUtil::AlignmentEnum::Alignment value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpCellAlignment; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    UIUtil::AlignmentEnum::Alignment value() const { return m_value; }

private:
    // Holds the horizontal and vertical parts combined. To look at one of them, mask it as
    // TableCell::horizontalAlignment() and verticalAlignment() do.
    UIUtil::AlignmentEnum::Alignment m_value;
};

class TableCellFrameStyleOp : public TableOp
{
public:
    TableCellFrameStyleOp(TableCell *target, int value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpCellFrameStyle; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    int value() const { return m_value; }

private:
    int m_value;
};

class TableCellBibRefOp : public TableOp
{
public:
    TableCellBibRefOp(TableCell *target, const BibRefLib::BibRefStruct&value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpCellBibRef; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    BibRefLib::BibRefStruct value() const { return m_value; }

private:
    // Stored by value, which is why this header includes the full struct and does not just declare
    // it.
    BibRefLib::BibRefStruct m_value;
};

class TableCellDisplayTypeOp : public TableOp
{
public:
    TableCellDisplayTypeOp(TableCell *target, int value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpCellDisplayType; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    int value() const { return m_value; }

private:
    // A TableCell::DisplayType number kept as int. It is not interchangeable with a value type: 5
    // is DisplayString here but ValueDateTime there.
    int m_value;
};

class TableCellValueTypeOp : public TableOp
{
public:
    TableCellValueTypeOp(TableCell *target, int value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpCellValueType; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    int value() const { return m_value; }

private:
    // A TableCell::ValueType number, from 0 for ValueDouble to 7 for ValueFormula. It is kept as
    // int, as in the cell, and this class does no range check on it.
    int m_value;
};

} // namespace TableLib
} // namespace Orvan
