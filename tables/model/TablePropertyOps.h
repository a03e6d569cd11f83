/*
 * Declares seven undo commands of the same shape, one for each table-wide property. Each is built
 * on a table with the wanted value, and TableOp later calls its redoOn and undoOn with the target
 * it has looked up. The classes differ in the type of the value, the operation number and the
 * text. A new property needs its own number in TableOp::Type, a command like these and an apply
 * function in the table.
 */
#pragma once

#include "richtext/AlignmentEnum.h"
#include "tables/model/TableOp.h"

#include <QColor>
#include <QFont>

namespace Orvan {
namespace TableLib {

// Commands of the table-wide defaults: one value each, exchanged with the table's on
// every redo and undo.

class TableDefaultFontOp : public TableOp
{
public:
    TableDefaultFontOp(Table *target, const QFont&value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    // TableOp::id() returns this number to the undo stack. None of these classes overrides
    // mergeWith, so two font changes in a row stay two commands.
    int opType() const override { return OpDefaultFont; }
    QString opName() const override;
    QString opText() const override;
    // Static, so the constructor can hand it to the base class; it hides QUndoCommand::text() for
    // callers that hold this type.
    static QString text();
    // What this answers depends on the moment: the new font before redo, the replaced one after
    // it, and the new one again after undo.
    QFont value() const { return m_value; }

private:
    QFont m_value;
};

class TableDefaultColorOp : public TableOp
{
public:
    TableDefaultColorOp(Table *target, const QColor&value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpDefaultColor; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    QColor value() const { return m_value; }

private:
    // The colour to apply on the next run, not a lasting record of the one asked for.
    QColor m_value;
};

class TableDefaultBackgroundColorOp : public TableOp
{
public:
    TableDefaultBackgroundColorOp(Table *target, const QColor&value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpDefaultBackgroundColor; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    QColor value() const { return m_value; }

private:
    QColor m_value;
};

class TableDefaultAlignmentOp : public TableOp
{
public:
    TableDefaultAlignmentOp(Table *target, UIUtil::AlignmentEnum::Alignment value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpDefaultAlignment; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    UIUtil::AlignmentEnum::Alignment value() const { return m_value; }

private:
    UIUtil::AlignmentEnum::Alignment m_value;
};

class TableBorderLineWidthOp : public TableOp
{
public:
    TableBorderLineWidthOp(Table *target, int value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpBorderLineWidth; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    int value() const { return m_value; }

private:
    // Never equal to the table's width by necessity: after each run it holds the width that was
    // just replaced.
    int m_value;
};

class TableCellPaddingOp : public TableOp
{
public:
    TableCellPaddingOp(Table *target, int value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpCellPadding; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    int value() const { return m_value; }

private:
    int m_value;
};

class TableBorderColorOp : public TableOp
{
public:
    TableBorderColorOp(Table *target, const QColor&value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpBorderColor; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    QColor value() const { return m_value; }

private:
    // Swapped on each run, so the command needs no second member for the old colour.
    QColor m_value;
};

} // namespace TableLib
} // namespace Orvan
