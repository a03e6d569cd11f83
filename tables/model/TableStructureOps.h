/*
 * Declares undoable edits of a table's structure. Creating and inserting pair an add with a remove
 * of the same id, deleting does the reverse and carries the lost state along, and swapping repeats
 * itself. Row and column variants of insert and delete differ only in the flag, type number, name
 * and text they give to a shared base, while the two swaps are separate classes.
 */
#pragma once

#include "tables/model/TableOp.h"

#include <QList>

namespace Orvan {
namespace TableLib {

// Commands that add, remove or exchange cells, rows and columns. Their target is the
// table; the item they make or remove is named by affectedItemId.

class TableCreateTableCellOp : public TableOp
{
public:
    TableCreateTableCellOp(Table *table, const QUuid &cellId, int row, int column);

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpCreateTableCell; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    QUuid affectedItemId() const { return m_cellId; }

private:
    QUuid m_cellId;
    qint32 m_row;
    qint32 m_column;
};

// Needs a destructor, unlike the create command, because it owns commands made during redo.
class TableDeleteTableCellOp : public TableOp
{
public:
    TableDeleteTableCellOp(Table *table, const QUuid &cellId);
    ~TableDeleteTableCellOp() override;

    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpDeleteTableCell; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
    QUuid affectedItemId() const { return m_cellId; }

private:
    QUuid m_cellId;
    // Empty until redoOn() has run; filled there with the cell's state and run again by undoOn().
    QList<TableOp *> m_captured;
};

// Rows and columns share one implementation; the flag picks the table's functions.
class TableInsertRowColumnOp : public TableOp
{
public:
    QUuid affectedItemId() const { return m_itemId; }
    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;

protected:
    // Protected, so that the row and column subclasses supply a flag and a text that agree.
    TableInsertRowColumnOp(Table *table, const QUuid &itemId, int index, bool row, const QString &text);

private:
    QUuid m_itemId;
    // Position handed to the table on each redo; undo works by id and does not use it.
    qint32 m_index;
    // True for rows, false for columns; fixed for the command's life, so redo and undo call a
    // matching pair.
    bool m_row;
};

class TableInsertTableRowOp : public TableInsertRowColumnOp
{
public:
    TableInsertTableRowOp(Table *table, const QUuid &rowId, int index);
    int opType() const override { return OpInsertTableRow; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
};

class TableInsertTableColumnOp : public TableInsertRowColumnOp
{
public:
    TableInsertTableColumnOp(Table *table, const QUuid &columnId, int index);
    int opType() const override { return OpInsertTableColumn; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
};

class TableDeleteRowColumnOp : public TableOp
{
public:
    ~TableDeleteRowColumnOp() override;
    QUuid affectedItemId() const { return m_itemId; }
    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;

protected:
    TableDeleteRowColumnOp(Table *table, const QUuid &itemId, int index, bool row, const QString &text);

private:
    QUuid m_itemId;
    // Used by undo alone, to put the item back; redo finds the item by its id.
    qint32 m_index;
    bool m_row;
    // A size command and then a visibility command after a redo that found the item. Rebuilt on
    // each redo and freed with this command.
    QList<TableOp *> m_captured;
};

class TableDeleteTableRowOp : public TableDeleteRowColumnOp
{
public:
    TableDeleteTableRowOp(Table *table, const QUuid &rowId, int index);
    int opType() const override { return OpDeleteTableRow; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
};

class TableDeleteTableColumnOp : public TableDeleteRowColumnOp
{
public:
    TableDeleteTableColumnOp(Table *table, const QUuid &columnId, int index);
    int opType() const override { return OpDeleteTableColumn; }
    QString opName() const override;
    QString opText() const override;
    static QString text();
};

// Keeps no state from the table: the exchange is its own inverse, so the two stored numbers are
// enough for redo and undo.
class TableSwapTableRowsOp : public TableOp
{
public:
    TableSwapTableRowsOp(Table *table, int a, int b);
    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpSwapTableRows; }
    QString opName() const override;
    QString opText() const override;
    static QString text();

private:
    qint32 m_a;
    qint32 m_b;
};

class TableSwapTableColumnsOp : public TableOp
{
public:
    TableSwapTableColumnsOp(Table *table, int a, int b);
    void redoOn(TableItem *target) override;
    void undoOn(TableItem *target) override;
    int opType() const override { return OpSwapTableColumns; }
    QString opName() const override;
    QString opText() const override;
    static QString text();

private:
    qint32 m_a;
    qint32 m_b;
};

} // namespace TableLib
} // namespace Orvan
