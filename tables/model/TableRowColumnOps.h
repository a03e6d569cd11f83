/*
 * Declares the two undo commands behind TableRowColumn::setSize() and setVisible(); each holds one
 * value that trades places with the item's on every run.
 */
#pragma once

#include "tables/model/TableOp.h"

namespace Orvan {
namespace TableLib {

class TableRowColumn;

// Size and visibility of a row or column object, exchanged on every redo and undo.

class TableRowColumnSizeOp : public TableOp
{
public:
    TableRowColumnSizeOp(TableRowColumn *target, int value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpRowColumnSize; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    int value() const { return m_value; }

private:
    // Next value to apply: the new size before redo, the replaced one after it.
    int m_value;
};

class TableRowColumnVisibilityOp : public TableOp
{
public:
    TableRowColumnVisibilityOp(TableRowColumn *target, bool value);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpRowColumnVisibility; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    // Changes with each redo or undo, so after a redo it is the old visibility, not the
    // constructor argument.
    bool value() const { return m_value; }

private:
    bool m_value;
};

} // namespace TableLib
} // namespace Orvan
