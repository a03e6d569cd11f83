// The undo commands of table changes: their numbers and texts, and undo and redo of
// creating, deleting, inserting and exchanging cells, rows and columns.
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableCellOps.h"
#include "tables/model/TablePropertyOps.h"
#include "tables/model/TableRowColumn.h"
#include "tables/model/TableRowColumnOps.h"
#include "tables/model/TableStructureOps.h"
#include "tests/support/TestRegistry.h"

#include <QSignalSpy>
#include <QUndoStack>
#include <QTest>

#include <functional>
#include <memory>

using namespace Orvan::TableLib;

// identities_data keeps its factories in a test data column, and QFETCH reads them back out of a
// QVariant, which works only for a type declared to Qt's meta-type system. The type is spelled out
// because the macro must stand at global scope, ahead of the OpFactory alias for the same type.
Q_DECLARE_METATYPE(std::function<Orvan::TableLib::TableOp *(Orvan::TableLib::Table *, Orvan::TableLib::TableCell *, Orvan::TableLib::TableRow *)>)

class tst_TableOps : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with identities by the _data suffix and runs the test once for each
    // row added here, so the two names must change together.
    void identities_data();
    void identities();
    void commandsNeverMerge();
    void deletedCellComesBackWhole();
    void deletedRowComesBackInPlace();
    void insertedColumnUndone();
    void swapMovesLoneCell();
    void swapExchangesContents();
    void swapExchangesRowSizes();
    void propertyCommandWithEqualValueIsSilent();
    void commandOfDeletedTargetDoesNothing();
    void detachedCellAppliesAtOnce();
};

namespace {

using OpFactory = std::function<TableOp *(Table *, TableCell *, TableRow *)>;

} // namespace

void tst_TableOps::identities_data()
{
    QTest::addColumn<OpFactory>("make");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    // The values are streamed in the order of the columns above: factory, number, text. The row
    // name is more than a label, since identities compares it with opName().
    const auto add = [](const char *name, int type, const char *text, OpFactory make) {
        QTest::newRow(name) << make << type << QString::fromLatin1(text);
    };
    add("TableCreateTableCellOp", 1, "create cell",
        [](Table *t, TableCell *, TableRow *) { return new TableCreateTableCellOp(t, QUuid::createUuid(), 0, 0); });
    add("TableDeleteTableCellOp", 2, "delete cell",
        [](Table *t, TableCell *c, TableRow *) { return new TableDeleteTableCellOp(t, c->id()); });
    add("TableInsertTableRowOp", 4, "create row",
        [](Table *t, TableCell *, TableRow *) { return new TableInsertTableRowOp(t, QUuid::createUuid(), 0); });
    // The random id belongs to no column of the table. That does no harm, because identities only
    // builds the commands and reads their names; it never runs redo or undo.
    add("TableDeleteTableColumnOp", 8, "delete column",
        [](Table *t, TableCell *, TableRow *) { return new TableDeleteTableColumnOp(t, QUuid::createUuid(), 0); });
    add("TableSwapTableColumnsOp", 9, "swap columns",
        [](Table *t, TableCell *, TableRow *) { return new TableSwapTableColumnsOp(t, 0, 1); });
    add("TableDefaultAlignmentOp", 21, "change default alignment", [](Table *t, TableCell *, TableRow *) {
        return new TableDefaultAlignmentOp(t, Orvan::UIUtil::AlignmentEnum::Left);
    });
    add("TableBorderColorOp", 24, "change border color",
        [](Table *t, TableCell *, TableRow *) { return new TableBorderColorOp(t, Qt::red); });
    // Cell and row commands take their target object directly, while the table commands above take
    // the table with an id or an index. The factory signature offers all three so that one test
    // body serves both kinds.
    add("TableCellCoordsOp", 33, "change cell coordinates",
        [](Table *, TableCell *c, TableRow *) { return new TableCellCoordsOp(c, CellCoords(1, 1)); });
    add("TableCellValueOp", 36, "change cell value",
        [](Table *, TableCell *c, TableRow *) { return new TableCellValueOp(c, 1); });
    add("TableCellIsLockedOp", 39, "lock/unlock cell",
        [](Table *, TableCell *c, TableRow *) { return new TableCellIsLockedOp(c, true); });
    add("TableCellBibRefOp", 48, "change cell bibliographic reference",
        [](Table *, TableCell *c, TableRow *) { return new TableCellBibRefOp(c, {}); });
    add("TableCellValueTypeOp", 50, "change cell value type",
        [](Table *, TableCell *c, TableRow *) { return new TableCellValueTypeOp(c, 1); });
    add("TableRowColumnSizeOp", 65, "set row/column size",
        [](Table *, TableCell *, TableRow *r) { return new TableRowColumnSizeOp(r, 3); });
    add("TableRowColumnVisibilityOp", 66, "set row/column visibility",
        [](Table *, TableCell *, TableRow *r) { return new TableRowColumnVisibilityOp(r, false); });
}

void tst_TableOps::identities()
{
    QFETCH(OpFactory, make);
    Table table(QUuid(), nullptr, QSize(1, 1));
    // The cell and row 0 of the one-by-one table are made ready for whichever factory needs them.
    // The command is owned here, as it goes on no undo stack, and it is declared after the table
    // so that it is destroyed first.
    const std::unique_ptr<TableOp> op(make(&table, table.createTableCell(0, 0), table.tableRow(0)));
    // id() is the number QUndoStack compares when it looks for commands to merge, and opType()
    // must agree with it, so both are checked against the same column.
    QTEST(op->id(), "type");
    QTEST(op->opType(), "type");
    QCOMPARE(op->opName(), QString::fromLatin1(QTest::currentDataTag()));
    QTEST(op->text(), "text");
    QCOMPARE(op->opText(), op->text());
}

void tst_TableOps::commandsNeverMerge()
{
    Table table(QUuid(), nullptr, QSize(1, 1));
    TableCell *cell = table.createTableCell(0, 0);
    QUndoStack stack;
    // Pushing runs redo at once, so the value is 1 here and 2 after the next push. Both commands
    // share an id and a target, which is the case where QUndoStack offers a merge; a count of 2
    // shows that it was refused.
    stack.push(new TableCellValueOp(cell, 1));
    stack.push(new TableCellValueOp(cell, 2));
    QCOMPARE(stack.count(), 2);
    QCOMPARE(cell->value().toInt(), 2);
    stack.undo();
    QCOMPARE(cell->value().toInt(), 1);
    stack.undo();
    // The cell never had a value before the first command, so a full undo must bring back an
    // invalid QVariant and not a zero or an empty text.
    QVERIFY(!cell->value().isValid());
    stack.redo();
    QCOMPARE(cell->value().toInt(), 1);
}

void tst_TableOps::deletedCellComesBackWhole()
{
    Table table(QUuid(), nullptr, QSize(4, 4));
    TableCell *cell = table.createTableCell(2, 1);
    // The id is copied before the deletion, because the test does not use the old cell pointer
    // afterwards and recognises the restored cell by this id.
    const QUuid id = cell->id();
    cell->setValue(QStringLiteral("keep me"));
    cell->setName(QStringLiteral("Kept"));
    cell->setIsHidden(true);
    cell->setBackgroundColor(Qt::green);
    cell->setFrameStyle(0x82);
    cell->setRowSpan(2);

    QUndoStack stack;
    // A command made before the deletion names the cell by id only.
    stack.push(new TableCellColorOp(cell, Qt::red));
    stack.push(new TableDeleteTableCellOp(&table, id));
    QVERIFY(!table.cell(2, 1));
    QVERIFY(!table.cellByKey(QStringLiteral("Kept")));

    stack.undo();
    // The cell is looked up again by position. Nothing here assumes that undo brings back the same
    // object, only one with the same id and contents.
    TableCell *back = table.cell(2, 1);
    QVERIFY(back);
    QCOMPARE(back->id(), id);
    QCOMPARE(back->value().toString(), QStringLiteral("keep me"));
    QCOMPARE(back->name(), QStringLiteral("Kept"));
    QVERIFY(back->isHidden());
    QCOMPARE(back->backgroundColor(), QColor(Qt::green));
    QCOMPARE(back->frameStyle(), 0x82);
    QCOMPARE(back->rowSpan(), 2);
    QCOMPARE(back->color(), QColor(Qt::red));
    QCOMPARE(table.cellByKey(QStringLiteral("Kept")), back);

    // This undoes the colour command, made while the first cell object was in place. It has to
    // reach the restored cell, so the colour falls back to the table's default.
    stack.undo();
    QCOMPARE(back->color(), table.defaultColor());
    // The first redo sets the colour again and the second deletes the cell again. The undo after
    // them shows that the deletion can be reversed more than once.
    stack.redo();
    stack.redo();
    QVERIFY(!table.cell(2, 1));
    stack.undo();
    QCOMPARE(table.cell(2, 1)->id(), id);
}

void tst_TableOps::deletedRowComesBackInPlace()
{
    Table table(QUuid(), nullptr, QSize(2, 4));
    TableRow *row = table.tableRow(2);
    const QUuid id = row->id();
    // A size and a visibility that differ from a fresh row's show that undo restores the row's own
    // settings and does not merely add an empty row at index 2.
    row->setSize(33);
    row->setVisible(false);
    QUndoStack stack;
    stack.push(new TableDeleteTableRowOp(&table, id, 2));
    QCOMPARE(table.tableRowCount(), 3);
    // An index of -1 means that no row with this id is in the table.
    QCOMPARE(table.rowIndexOf(id), -1);
    stack.undo();
    QCOMPARE(table.tableRowCount(), 4);
    QCOMPARE(table.rowIndexOf(id), 2);
    QCOMPARE(table.rowHeight(2), 33);
    QVERIFY(!table.rowVisibility(2));
}

void tst_TableOps::insertedColumnUndone()
{
    Table table(QUuid(), nullptr, QSize(2, 2));
    QSignalSpy sizes(&table, &Table::sizeChanged);
    const QUuid id = QUuid::createUuid();
    QUndoStack stack;
    // The pointer stays usable after the push because the stack owns the command and keeps it
    // while it can be redone.
    auto *op = new TableInsertTableColumnOp(&table, id, 1);
    QCOMPARE(op->affectedItemId(), id);
    stack.push(op);
    QCOMPARE(table.columnIndexOf(id), 1);
    // QSize holds columns as width and rows as height, so a column inserted into the 2 by 2 table
    // is reported as 3 by 2.
    QCOMPARE(sizes.last().first().toSize(), QSize(3, 2));
    stack.undo();
    QCOMPARE(table.columnIndexOf(id), -1);
    QCOMPARE(table.tableColumnCount(), 2);
}

void tst_TableOps::swapMovesLoneCell()
{
    Table table(QUuid(), nullptr, QSize(3, 3));
    TableCell *cell = table.createTableCell(0, 1);
    const QUuid id = cell->id();
    const QUuid row0 = table.tableRow(0)->id();
    // Only row 0 holds a cell in column 1. With nothing to trade places with, the cell object
    // itself moves from (0, 1) to (2, 1), keeping its pointer and id.
    table.swapTableRows(0, 2);
    QCOMPARE(table.cell(2, 1), cell);
    QCOMPARE(cell->id(), id);
    QVERIFY(!table.cell(0, 1));
    // Row objects keep their identities; only contents move.
    QCOMPARE(table.tableRow(0)->id(), row0);
}

void tst_TableOps::swapExchangesContents()
{
    Table table(QUuid(), nullptr, QSize(2, 3));
    TableCell *top = table.createTableCell(0, 0);
    TableCell *bottom = table.createTableCell(2, 0);
    // Input is interpreted, so "1.5" becomes a number with value type 0, while setValue below
    // stores plain text that reads as type 6. Different kinds on both sides show that the type
    // travels with the value.
    top->setValueFromInput(QStringLiteral("1.5"));
    top->setName(QStringLiteral("Top"));
    top->setIsLocked(true);
    top->setFrameStyle(0x22);
    top->setFontItalic(true);
    bottom->setValue(QStringLiteral("text"));
    bottom->setColor(Qt::blue);
    bottom->setInputMask(QStringLiteral("AAA"));

    table.swapTableRows(0, 2);
    // With both positions occupied the objects stay where they are and trade contents, unlike the
    // lone cell in swapMovesLoneCell. Pointers held elsewhere therefore keep their position but
    // show other contents.
    QCOMPARE(table.cell(0, 0), top);
    QCOMPARE(table.cell(2, 0), bottom);
    QCOMPARE(top->value().toString(), QStringLiteral("text"));
    QCOMPARE(top->color(), QColor(Qt::blue));
    QCOMPARE(top->inputMask(), QStringLiteral("AAA"));
    QVERIFY(!top->isLocked());
    QVERIFY(!top->font().italic());
    QCOMPARE(top->valueType(), 6);
    QCOMPARE(bottom->value().toDouble(), 1.5);
    QCOMPARE(bottom->name(), QStringLiteral("Top"));
    QVERIFY(bottom->isLocked());
    QCOMPARE(bottom->frameStyle(), 0x22);
    QVERIFY(bottom->font().italic());
    QCOMPARE(bottom->valueType(), 0);
    QCOMPARE(bottom->displayType(), 0);
    // The lookup by name has to follow the name to its new holder.
    QCOMPARE(table.cellByKey(QStringLiteral("Top")), bottom);

    // Exchanging twice restores the table.
    table.swapTableRows(0, 2);
    QCOMPARE(top->name(), QStringLiteral("Top"));
    QCOMPARE(top->value().toDouble(), 1.5);
}

void tst_TableOps::swapExchangesRowSizes()
{
    Table table(QUuid(), nullptr, QSize(3, 3));
    table.setColumnWidth(0, 50);
    table.setColumnVisibility(2, false);
    table.swapTableColumns(0, 2);
    QCOMPARE(table.columnWidth(2), 50);
    // Column 2 was never given a width, so its -1 arrives at column 0, just as its hidden state
    // does.
    QCOMPARE(table.columnWidth(0), -1);
    QVERIFY(!table.columnVisibility(0));
    QVERIFY(table.columnVisibility(2));
}

void tst_TableOps::propertyCommandWithEqualValueIsSilent()
{
    Table table(QUuid(), nullptr, QSize(1, 1));
    QSignalSpy alignments(&table, &Table::defaultAlignmentChanged);
    QSignalSpy reports(&table, &Table::tableChanged);
    QUndoStack stack;
    // The command carries the value the table already has, so the redo run by push must emit
    // neither signal. The command still reports its value, 130.
    auto *op = new TableDefaultAlignmentOp(&table, table.defaultAlignment());
    stack.push(op);
    QCOMPARE(alignments.count(), 0);
    QCOMPARE(reports.count(), 0);
    QCOMPARE(int(op->value()), 130);
}

void tst_TableOps::commandOfDeletedTargetDoesNothing()
{
    Table table(QUuid(), nullptr, QSize(2, 2));
    TableCell *cell = table.createTableCell(0, 0);
    // The command is not pushed on a stack, so the test owns it and calls redo and undo by hand
    // after the cell has gone.
    auto op = std::make_unique<TableCellValueOp>(cell, 5);
    table.deleteTableCell(0, 0);
    op->redo();
    op->undo();
    QCOMPARE(table.cellItemCount(), 0);

    // A cell command whose id names a row leaves the row alone.
    auto wrongKind = std::make_unique<TableCellValueOp>(table.createTableCell(1, 1), 7);
    // The id now finds an object of another kind. The command must neither change that row nor
    // fall back to the cell it was built with.
    wrongKind->setTargetId(table.tableRow(0)->id());
    wrongKind->redo();
    QVERIFY(!table.cell(1, 1)->value().isValid());

    // Commands whose table is gone find nothing.
    auto *gone = new Table(QUuid(), nullptr, QSize(1, 1));
    // The command outlives its table here, so findTarget has to notice the deletion and return
    // null instead of following an old pointer.
    auto late = std::make_unique<TableBorderLineWidthOp>(gone, 4);
    delete gone;
    QVERIFY(!late->findTarget());
    late->redo();
}

void tst_TableOps::detachedCellAppliesAtOnce()
{
    // Without a table the setters have to take effect directly on the cell, which is what the
    // reads below check.
    TableCell cell(QUuid::createUuid(), 3, 4);
    cell.setValue(QStringLiteral("direct"));
    cell.setCoords(1, 1);
    cell.setAlignment(Orvan::UIUtil::AlignmentEnum::Left);
    QCOMPARE(cell.value().toString(), QStringLiteral("direct"));
    QCOMPARE(cell.coords(), CellCoords(1, 1));
    QCOMPARE(int(cell.alignment()), 2);
    QVERIFY(!cell.table());
}

TW_TEST_MAIN(tst_TableOps)
#include "tst_tableops.moc"
