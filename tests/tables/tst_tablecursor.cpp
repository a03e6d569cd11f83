// Cursors over a table: shared values of the selected cells, bulk edits as one step,
// frame lines, and whole rows and columns inserted, removed and moved.
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableCursor.h"
#include "tables/model/TableRowColumn.h"
#include "tests/support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Orvan::TableLib;
using Orvan::UIUtil::AlignmentEnum::Alignment;

namespace {

// Lets a test write its ranges as a plain literal such as "A1:B2,B2:C3", with a comma between
// ranges.
TableSelection sel(const char *text)
{
    return TableSelection(QString::fromLatin1(text));
}

} // namespace

// Each slot builds its own Table, so no state passes from one test to the next. Sizes are given as
// columns by rows, while cells are addressed by row first and from zero: QSize(3, 4) has columns A
// to C and rows 1 to 4, and createTableCell(1, 0) makes A2. Edits are judged by the cells they
// leave and by the signals the table sends on the way.
class tst_TableCursor : public QObject
{
    Q_OBJECT

private slots:
    void commonValues();
    void commonValuesWithoutTable();
    void cursorFollowsTableDeletion();
    void selectedCellsFollowSelectionOrder();
    void bulkEditOnOneCellOpensNoMacro();
    void bulkEditFillsSelectionInOneStep();
    void macroTexts_data();
    void macroTexts();
    void deleteCellsEmptiesSelection();
    void wholeRowsAndColumns();
    void insertAndRemoveThroughCursor();
    void moves_data();
    void moves();
    void insideTable_data();
    void insideTable();
    void frameLines_data();
    void frameLines();
    void frameLinesDisagree();
};

void tst_TableCursor::commonValues()
{
    Table table(QUuid(), nullptr, QSize(4, 4));
    // No cell exists yet, so the common values come from the table's defaults and still count as
    // agreeing. The flag starts false so that the first check also proves the call wrote it.
    const TableCursorConst none(&table, sel("A1:B2"));
    bool same = false;
    QCOMPARE(none.commonAlignment(&same), table.defaultAlignment());
    QVERIFY(same);
    QCOMPARE(none.commonColSpan(&same), 1);
    QCOMPARE(none.commonDisplayType(&same), 5);

    table.createTableCell(0, 0)->setColor(Qt::red);
    table.createTableCell(1, 1)->setColor(Qt::red);
    table.createTableCell(3, 3)->setColor(Qt::blue);
    // A1:B2 holds two red cells at A1 and B2. The empty positions B1 and A2 do not count against
    // agreement.
    QCOMPARE(none.commonColor(&same), QColor(Qt::red));
    QVERIFY(same);
    const TableCursorConst all(&table, sel("A1:D4"));
    // The blue D4 now disagrees with the two reds, so the answer falls back to the table's default
    // colour and the flag turns false. The font was never changed on the three cells, so it still
    // agrees.
    QCOMPARE(all.commonColor(&same), table.defaultColor());
    QVERIFY(!same);
    QCOMPARE(all.commonFont(&same), table.defaultFont());
    QVERIFY(same);
}

// With no table there are no defaults to fall back on, so the cursor answers with fixed values of
// its own. Frame style answers -1, which differs from the 0 that stands for no line.
void tst_TableCursor::commonValuesWithoutTable()
{
    const TableCursorConst cursor(nullptr, sel("A1"));
    bool same = false;
    QCOMPARE(int(cursor.commonAlignment(&same)), 130);
    QVERIFY(same);
    QCOMPARE(cursor.commonBackgroundColor(), QColor(Qt::black));
    QCOMPARE(cursor.commonFont(), QFont());
    QCOMPARE(cursor.commonFrameStyle(1), -1);
    QVERIFY(cursor.selectedCells().isEmpty());
    QVERIFY(!cursor.isWholeRows());
}

void tst_TableCursor::cursorFollowsTableDeletion()
{
    // The table is on the heap so that it can be destroyed while the cursor lives on.
    auto table = std::make_unique<Table>(QUuid(), nullptr, QSize(2, 2));
    table->createTableCell(0, 0);
    TableCursor cursor(table.get(), sel("A1:B2"));
    table.reset();
    QVERIFY(!cursor.readTable());
    QVERIFY(!cursor.editTable());
    // Edits after the table is gone must simply return; getting past these two calls is part of
    // the test.
    cursor.setColor(Qt::red);
    cursor.deleteCells();
    QVERIFY(!cursor.isInsideTable());
    QVERIFY(!cursor.currentCell());
}

void tst_TableCursor::selectedCellsFollowSelectionOrder()
{
    Table table(QUuid(), nullptr, QSize(4, 4));
    // B2 is created before A1 on purpose, so that creation order and position order differ in the
    // lists below.
    TableCell *b2 = table.createTableCell(1, 1);
    TableCell *a1 = table.createTableCell(0, 0);
    const TableCursorConst cursor(&table, sel("A1:B2,B2:C3"));
    // The list follows the ranges in turn, and B2 lies in both A1:B2 and B2:C3, so it appears
    // twice. Code that walks this list must cope with repeats.
    QCOMPARE(cursor.selectedCells(), (QList<TableCell *>{a1, b2, b2}));
    QCOMPARE(cursor.currentCell(), a1);
    // Here each cell comes once, and B2 comes before A1, unlike the list above.
    QCOMPARE(table.cellsIn(cursor), (QList<TableCell *>{b2, a1}));
    // Indexes are given for positions, not for cells: B1 has no cell and still gets one.
    QCOMPARE(table.indexesOf(TableCursor(&table, sel("A1:B1"))),
             (QModelIndexList{table.index(0, 0), table.index(0, 1)}));
    // The way back joins the two neighbouring indexes into a single range.
    QCOMPARE(Table::selectionFromIndexes({table.index(0, 0), table.index(1, 0)}).toString(), QStringLiteral("A1:A2"));
}

void tst_TableCursor::bulkEditOnOneCellOpensNoMacro()
{
    Table table(QUuid(), nullptr, QSize(3, 3));
    // The cell exists beforehand, so the edit has exactly one cell to change and none to create.
    table.createTableCell(1, 1);
    QSignalSpy begins(&table, &Table::beginMacroSignal);
    QSignalSpy colours(&table, &Table::cellColorChanged);
    TableCursor(&table, sel("B2")).setColor(Qt::red);
    QCOMPARE(begins.count(), 0);
    QCOMPARE(colours.count(), 1);
}

void tst_TableCursor::bulkEditFillsSelectionInOneStep()
{
    Table table(QUuid(), nullptr, QSize(3, 3));
    QSignalSpy begins(&table, &Table::beginMacroSignal);
    QSignalSpy colours(&table, &Table::cellColorChanged);
    QSignalSpy reports(&table, &Table::tableChanged);
    // The table is empty, so the edit must first create A1, B1, A2 and B2 and then colour each of
    // them, which gives four colour signals.
    TableCursor(&table, sel("A1:B2")).setColor(Qt::red);
    QCOMPARE(table.cellItemCount(), 4);
    QCOMPARE(colours.count(), 4);
    // The new cells belong to the edit: one macro, one recorded step.
    QCOMPARE(begins.count(), 1);
    QCOMPARE(begins.first().first().toString(), QStringLiteral("change color"));
    QCOMPARE(reports.count(), 1);
    for (const TableCell *c : table.cellList())
        QCOMPARE(c->color(), QColor(Qt::red));

    // A cell that already has the value is left alone.
    colours.clear();
    // Turning A1 blue sends a colour signal of its own, hence the second clear. The bulk edit then
    // finds B1, A2 and B2 already red and changes only A1.
    table.cell(0, 0)->setColor(Qt::blue);
    colours.clear();
    TableCursor(&table, sel("A1:B2")).setColor(Qt::red);
    QCOMPARE(colours.count(), 1);
}

// The operation number selects the case in the switch of macroTexts(), so both must be changed
// together. Font and italic name the selected range in their text, while the other operations here
// use a fixed text.
void tst_TableCursor::macroTexts_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("text");
    QTest::newRow("font") << 0 << "change font for cells A1:B2";
    QTest::newRow("italic") << 1 << "change font italic for cells A1:B2";
    QTest::newRow("column span keeps its text") << 2 << "set column span";
    QTest::newRow("hidden") << 3 << "hide/show cells";
    QTest::newRow("point size") << 4 << "change font point size";
    QTest::newRow("alignment") << 5 << "change cell alignment";
    QTest::newRow("display type") << 6 << "change cell format";
}

void tst_TableCursor::macroTexts()
{
    QFETCH(int, operation);
    Table table(QUuid(), nullptr, QSize(3, 3));
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c)
            table.createTableCell(r, c);
    }
    // The spy starts only after the four cells exist, so the one macro it counts belongs to the
    // edit itself.
    QSignalSpy begins(&table, &Table::beginMacroSignal);
    TableCursor cursor(&table, sel("A1:B2"));
    switch (operation) {
    case 0:
        cursor.setFont(QFont(QStringLiteral("Serif"), 30));
        break;
    case 1:
        cursor.setFontItalic(true);
        break;
    case 2:
        cursor.setColSpan(2);
        break;
    case 3:
        cursor.setIsHidden(true);
        break;
    case 4:
        cursor.setFontPointSize(31);
        break;
    case 5:
        cursor.setAlignment(Alignment(0x44));
        break;
    case 6:
        cursor.setDisplayType(0);
        break;
    }
    QCOMPARE(begins.count(), 1);
    QTEST(begins.first().first().toString(), "text");
}

void tst_TableCursor::deleteCellsEmptiesSelection()
{
    Table table(QUuid(), nullptr, QSize(3, 3));
    table.createTableCell(0, 0);
    table.createTableCell(1, 1);
    table.createTableCell(2, 2);
    QSignalSpy reports(&table, &Table::tableChanged);
    // A1:B3 takes in A1 and B2 but not C3, so one cell stays. The two deletions are reported as
    // one change.
    TableCursor(&table, sel("A1:B3")).deleteCells();
    QCOMPARE(table.cellItemCount(), 1);
    QVERIFY(table.cell(2, 2));
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.first().first().toString(), QStringLiteral("delete cells"));

    QSignalSpy begins(&table, &Table::beginMacroSignal);
    // A cursor made without a selection has nothing to delete and must not open an empty macro.
    TableCursor(&table).deleteCells();
    QCOMPARE(begins.count(), 0);
}

void tst_TableCursor::wholeRowsAndColumns()
{
    Table table(QUuid(), nullptr, QSize(3, 4));
    // The table has three columns, so A2:C3 reaches across all of them and counts as rows 2 and 3,
    // which are row indexes 1 and 2.
    const TableCursorConst rows(&table, sel("A2:C3"));
    QVERIFY(rows.isWholeRows());
    QVERIFY(!rows.isWholeColumns());
    QCOMPARE(rows.selectedRows(), (QList<TableRow *>{table.tableRow(1), table.tableRow(2)}));
    // For whole rows the columns they cross are still listed, all three of them. The reverse does
    // not hold: the whole column B below gives no selected rows.
    QCOMPARE(rows.selectedColumns().size(), 3);

    const TableCursorConst columns(&table, sel("B1:B4"));
    QVERIFY(columns.isWholeColumns());
    QVERIFY(!columns.isWholeRows());
    QVERIFY(columns.selectedRows().isEmpty());
    // Two full rows in separate ranges do not count as whole rows, although each range would on
    // its own.
    QVERIFY(!TableCursorConst(&table, sel("A1:C1,A3:C3")).isWholeRows());
}

void tst_TableCursor::insertAndRemoveThroughCursor()
{
    Table table(QUuid(), nullptr, QSize(3, 4));
    table.createTableCell(1, 0)->setValue(QStringLiteral("row two"));
    TableCursor rows(&table, sel("A2:C2"));
    // Two rows go in above row 2, so the count grows from 4 to 6 and the text moves from row index
    // 1 to 3, that is from A2 to A4.
    rows.insertRows(2);
    QCOMPARE(table.tableRowCount(), 6);
    QCOMPARE(table.cell(3, 0)->value().toString(), QStringLiteral("row two"));
    // Row 4 now holds the table's only cell, so removing it leaves no cells at all.
    TableCursor(&table, sel("A4:C4")).removeRows();
    QCOMPARE(table.tableRowCount(), 5);
    QCOMPARE(table.cellItemCount(), 0);

    // Not whole columns: nothing happens.
    TableCursor(&table, sel("B1:B2")).insertColumns();
    QCOMPARE(table.tableColumnCount(), 3);
    // The table has five rows by now, so B1:B5 is a whole column where B1:B2 above was only part
    // of one.
    TableCursor(&table, sel("B1:B5")).insertColumns();
    QCOMPARE(table.tableColumnCount(), 4);
    // Both selected columns go in one call, from four columns down to two.
    TableCursor(&table, sel("A1:B5")).removeColumns();
    QCOMPARE(table.tableColumnCount(), 2);

    // A cursor whose queries have no table never changes the table it edits.
    TableCursor blind(nullptr, sel("A1:B5"));
    blind.setTable(&table);
    blind.removeColumns();
    QCOMPARE(table.tableColumnCount(), 2);
}

// The move number selects the call in moves(): 0 is left, 1 right, 2 up, and 3 down. Moves at the
// table's edge and moves of a partial column such as A1:A2 return the selection unchanged.
void tst_TableCursor::moves_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<int>("move");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("moved");
    QTest::newRow("first column left") << "A1:A3" << 0 << "A1:A3" << false;
    QTest::newRow("last column right") << "C1:C3" << 1 << "C1:C3" << false;
    QTest::newRow("column right") << "A1:A3" << 1 << "B1:B3" << true;
    QTest::newRow("top row up") << "A1:C1" << 2 << "A1:C1" << false;
    QTest::newRow("row down") << "A2:C2" << 3 << "A3:C3" << true;
    QTest::newRow("last row down") << "A3:C3" << 3 << "A3:C3" << false;
    QTest::newRow("not whole") << "A1:A2" << 1 << "A1:A2" << false;
}

void tst_TableCursor::moves()
{
    QFETCH(QString, selection);
    QFETCH(int, move);
    Table table(QUuid(), nullptr, QSize(3, 3));
    // A2 lies in both column A and row 2, the two parts that really move in the data, so one
    // marker serves for either direction. It ends in B2 or in A3.
    TableCell *marker = table.createTableCell(1, 0);
    TableCursor cursor(&table, TableSelection(selection));
    // The result starts without a table, so finding the table in it later proves that the move
    // returned a cursor on it.
    TableCursor result(nullptr);
    switch (move) {
    case 0:
        result = cursor.moveColumnLeft();
        break;
    case 1:
        result = cursor.moveColumnRight();
        break;
    case 2:
        result = cursor.moveRowUp();
        break;
    default:
        result = cursor.moveRowDown();
        break;
    }
    QTEST(result.toString(), "after");
    QCOMPARE(result.editTable(), &table);
    QFETCH(bool, moved);
    QCOMPARE(marker->coords() != CellCoords(1, 0), moved);
}

// The limit is the count itself, not the last index. In a table of three by three, D4 has row and
// column index 3 and is still inside, while E5 with index 4 is not. Every range of the selection
// has to pass.
void tst_TableCursor::insideTable_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("inside");
    QTest::newRow("up to the counts") << "A1:D4" << true;
    QTest::newRow("beyond") << "A1:E5" << false;
    QTest::newRow("one of two ranges beyond") << "A1,E1" << false;
}

void tst_TableCursor::insideTable()
{
    QFETCH(QString, selection);
    Table table(QUuid(), nullptr, QSize(3, 3));
    QTEST(TableCursor(&table, TableSelection(selection)).isInsideTable(), "inside");
}

void tst_TableCursor::frameLines_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("lineStyle");
    QTest::addColumn<QList<int>>("styles");
    // Styles of A1, B1, C1, A2, B2, C2 after setting the line on A1:C2 of new cells (style 1).
    QTest::newRow("left outer") << 1 << 1 << QList<int>{0x3, 0x1, 0x1, 0x3, 0x1, 0x1};
    // An inner line is stored on both cells that share the edge. On top of the base style 0x1, A1
    // gets its right bit 0x8, C1 gets its left bit 0x2, and B1, with a line on either side, gets
    // both: 0x1 + 0x2 + 0x8 = 0xb.
    QTest::newRow("inner vertical") << 2 << 1 << QList<int>{0x9, 0xb, 0x3, 0x9, 0xb, 0x3};
    QTest::newRow("right outer bold") << 3 << 2 << QList<int>{0x1, 0x1, 0x11, 0x1, 0x1, 0x11};
    QTest::newRow("top outer") << 4 << 1 << QList<int>{0x21, 0x21, 0x21, 0x1, 0x1, 0x1};
    // Bold lines use bits of their own. The line between the rows is 0x100 at the bottom of row 1
    // and 0x40 at the top of row 2.
    QTest::newRow("inner horizontal bold") << 5 << 2 << QList<int>{0x101, 0x101, 0x101, 0x41, 0x41, 0x41};
    QTest::newRow("bottom outer") << 6 << 1 << QList<int>{0x1, 0x1, 0x1, 0x81, 0x81, 0x81};
}

void tst_TableCursor::frameLines()
{
    QFETCH(int, position);
    QFETCH(int, lineStyle);
    QFETCH(QList<int>, styles);
    Table table(QUuid(), nullptr, QSize(4, 4));
    TableCursor cursor(&table, sel("A1:C2"));
    QSignalSpy reports(&table, &Table::tableChanged);
    // No cells exist yet, so this call creates all six as well as setting the line, and still
    // reports a single change.
    cursor.setFrameStyle(position, lineStyle);
    QCOMPARE(reports.count(), 1);
    QList<int> actual;
    // Reads row by row, the same order in which the expected styles are listed.
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c)
            actual.append(table.cell(r, c)->frameStyle());
    }
    QCOMPARE(actual, styles);
    bool same = false;
    // Reading the position back must give the line style that was set, not the bits kept in the
    // cells.
    QCOMPARE(cursor.commonFrameStyle(position, &same), lineStyle);
    QVERIFY(same);

    // Clearing the line again reads as no line.
    cursor.setFrameStyle(position, 0);
    QCOMPARE(cursor.commonFrameStyle(position, &same), 0);
    QVERIFY(same);
}

void tst_TableCursor::frameLinesDisagree()
{
    Table table(QUuid(), nullptr, QSize(3, 3));
    TableCursor cursor(&table, sel("A1:A2"));
    cursor.setFrameStyle(1, 1);
    // This replaces the whole style of A2, which loses the left bit 0x2 it shared with A1. The
    // answer is then A1's line with the flag set to false.
    table.cell(1, 0)->setFrameStyle(0x4);
    bool same = true;
    QCOMPARE(cursor.commonFrameStyle(1, &same), 1);
    QVERIFY(!same);
    // One column has no inner vertical line; positions outside 1 to 6 answer 0.
    same = false;
    QCOMPARE(cursor.commonFrameStyle(2, &same), 0);
    QVERIFY(same);
    same = false;
    // Both cases answer 0, and only the flag tells them apart: true for an inner line the
    // selection cannot have, false for a position that does not exist.
    QCOMPARE(cursor.commonFrameStyle(9, &same), 0);
    QVERIFY(!same);
    // Two separate ranges have no common outline, so the answer is -1 rather than a line style.
    QCOMPARE(TableCursorConst(&table, sel("A1,C3")).commonFrameStyle(1), -1);
}

TW_TEST_MAIN(tst_TableCursor)
#include "tst_tablecursor.moc"
