#pragma once

#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

namespace Orvan {
namespace TableLib {

class Table;
class TableItem;

// The undo command of every table change. It never keeps a pointer to an item inside a
// table: the target is looked up by id each time, so moved items stay the same target
// and a deleted one is simply not found.
class TableOp : public QUndoCommand
{
public:
    enum Type {
        OpCreateTableCell = 1,
        OpDeleteTableCell = 2,
        OpInsertTableRow = 4,
        OpDeleteTableRow = 5,
        OpSwapTableRows = 6,
        OpInsertTableColumn = 7,
        OpDeleteTableColumn = 8,
        OpSwapTableColumns = 9,
        OpDefaultFont = 18,
        OpDefaultColor = 19,
        OpDefaultBackgroundColor = 20,
        OpDefaultAlignment = 21,
        OpBorderLineWidth = 22,
        OpCellPadding = 23,
        OpBorderColor = 24,
        OpCellCoords = 33,
        OpCellColSpan = 34,
        OpCellRowSpan = 35,
        OpCellValue = 36,
        OpCellFormula = 37,
        OpCellName = 38,
        OpCellIsLocked = 39,
        OpCellIsHidden = 40,
        OpCellColor = 41,
        OpCellBackgroundColor = 42,
        OpCellFont = 43,
        OpCellFormatString = 44,
        OpCellInputMask = 45,
        OpCellAlignment = 46,
        OpCellFrameStyle = 47,
        OpCellBibRef = 48,
        OpCellDisplayType = 49,
        OpCellValueType = 50,
        OpRowColumnSize = 65,
        OpRowColumnVisibility = 66,
    };

    TableOp(TableItem *target, const QString &text);
    ~TableOp() override;

    void undo() override;
    void redo() override;
    int id() const override;

    virtual void redoOn(TableItem *target) = 0;
    virtual void undoOn(TableItem *target) = 0;
    virtual int opType() const = 0;
    virtual QString opName() const = 0;
    virtual QString opText() const = 0;

    QUuid targetId() const { return m_targetId; }
    // Points the command at another item of the same table (cell and row exchanges).
    void setTargetId(const QUuid &id) { m_targetId = id; }
    Table *targetTable() const;
    TableItem *findTarget() const;

private:
    QUuid m_targetId;
    QPointer<Table> m_table;
    TableItem *m_detachedTarget = nullptr;
};

} // namespace TableLib
} // namespace Orvan
