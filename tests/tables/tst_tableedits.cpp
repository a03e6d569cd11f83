// Table edits and their signals: macros, inserting, removing and resizing, row and column
// slots, table properties, and the one report per change that the owner records.
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableRowColumn.h"
#include "tests/support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Orvan::TableLib;

namespace {

// Every signal of interest, in the order emitted, as "name args".
class SignalLog : public QObject
{
public:
    // Each lambda is connected with the log itself as context object, so the connections end when
    // the log is destroyed. That lets setSizeAddsAndRemovesAtTheEnd() use one log in an inner
    // block and then start a second, clean one on the same table. The first word of an entry is
    // what matching() filters on, so changing one here breaks the expectations below.
    explicit SignalLog(Table *table)
    {
        connect(table, &Table::beginMacroSignal, this, [this](const QString &t) { add(QStringLiteral("begin ") + t); });
        connect(table, &Table::endMacroSignal, this, [this] { add(QStringLiteral("end")); });
        connect(table, &Table::tableChanged, this, [this](const QString &t) { add(QStringLiteral("changed ") + t); });
        // The signal passes the new coordinates first and the old ones second, while the entry
        // reads old to new. A cell going from column C to column E in the first row is logged as
        // "moved C1->E1".
        connect(table, &Table::cellCoordsChanged, this, [this](const CellCoords &n, const CellCoords &o) {
            add(QStringLiteral("moved %1->%2").arg(o.toString(), n.toString()));
        });
        connect(table, &Table::tableColsInserted, this,
                [this](int c, int n) { add(QStringLiteral("cols inserted %1 %2").arg(c).arg(n)); });
        connect(table, &Table::tableRowsInserted, this,
                [this](int r, int n) { add(QStringLiteral("rows inserted %1 %2").arg(r).arg(n)); });
        connect(table, &Table::tableRowsRemoved, this,
                [this](int r, int n) { add(QStringLiteral("rows removed %1 %2").arg(r).arg(n)); });
        connect(table, &Table::tableColsRemoved, this,
                [this](int c, int n) { add(QStringLiteral("cols removed %1 %2").arg(c).arg(n)); });
        connect(table, &Table::sizeChanged, this, [this] { add(QStringLiteral("size")); });
        connect(table, &Table::contentsChanged, this, [this] { add(QStringLiteral("contents")); });
        connect(table, &Table::borderLineWidthChanged, this,
                [this](int w) { add(QStringLiteral("border width %1").arg(w)); });
    }
    QStringList entries;
    // Keeps the order of emission, so comparing the result with a list checks the sequence as well
    // as the content. The test is on the start of the text: "begin" finds all macro starts,
    // whatever their title.
    QStringList matching(const QString &prefix) const
    {
        QStringList out;
        for (const QString &e : entries) {
            if (e.startsWith(prefix))
                out.append(e);
        }
        return out;
    }

private:
    void add(const QString &e) { entries.append(e); }
};

// Holds copies of a cell's identity, place and hidden flag instead of a pointer, so a state taken
// before setXml() can still be compared afterwards even if the cell objects were replaced.
struct CellState
{
    QUuid id;
    CellCoords coords;
    bool hidden;
    bool operator==(const CellState &o) const { return id == o.id && coords == o.coords && hidden == o.hidden; }
};

// The states come in the order cellList() gives them, and lists compare element by element. Two
// snapshots are therefore equal just when the same cells come in the same order.
QList<CellState> snapshot(const Table &table)
{
    QList<CellState> states;
    const QList<TableCell *> cells = table.cellList(true);
    for (const TableCell *c : cells)
        states.append({c->id(), c->coords(), c->isHidden()});
    return states;
}

} // namespace

// The tests share no state: each builds its own table and attaches its log or spy after the setup,
// so that setup signals don't count. A slot ending in _data feeds rows to the test of the same
// name without that ending, a pairing Qt Test makes by name.
class tst_TableEdits : public QObject
{
    Q_OBJECT

private slots:
    void insertColumnsMovesFromTheRight();
    void insertRowsMacroText_data();
    void insertRowsMacroText();
    void removeRowsClosesTheGap();
    void removeColumnsKeepsSpans();
    void setSizeAddsAndRemovesAtTheEnd();
    void rowAndColumnSlots();
    void tablePropertiesAreCommands();
    void swapWithItselfDoesNothing();
    void undoWithoutStack();
    void oneReportPerMacro();
    void everyChangeIsReported_data();
    void everyChangeIsReported();
    void changesBeforeLiveAreSilent();
    void formulasSettleWhenMacroEnds();
};

// Starts with cells A1 to D1 and B3 in six columns, then inserts two columns at index 1. Column A
// stays, and everything from column B on moves two to the right.
void tst_TableEdits::insertColumnsMovesFromTheRight()
{
    Table table(QUuid(), nullptr, QSize(6, 3));
    for (int c = 0; c < 4; ++c)
        table.createTableCell(0, c);
    // The hidden flag marks C1, so that after the move to E1 the test can tell that the cell took
    // its properties along.
    table.cell(0, 2)->setIsHidden(true);
    table.createTableCell(2, 1);
    const QString before = table.toXml();
    const QList<CellState> beforeState = snapshot(table);

    SignalLog log(&table);
    table.insertTableColumns(1, 2);
    QCOMPARE(log.matching(QStringLiteral("begin")), QStringList{QStringLiteral("begin insert columns")});
    // The order is part of the contract. B1 is bound for D1, which is still occupied until D1 has
    // moved on to F1, so the rightmost column has to go first. Within column B the cell in row 1
    // goes before the one in row 3.
    QCOMPARE(log.matching(QStringLiteral("moved")),
             (QStringList{QStringLiteral("moved D1->F1"), QStringLiteral("moved C1->E1"),
                          QStringLiteral("moved B1->D1"), QStringLiteral("moved B3->D3")}));
    QCOMPARE(table.tableColumnCount(), 8);
    QVERIFY(table.cell(0, 0));
    QVERIFY(!table.cell(0, 1) && !table.cell(0, 2));
    QVERIFY(table.cell(0, 4)->isHidden());
    // One report, inside the macro; the inserted signal after it.
    QCOMPARE(log.matching(QStringLiteral("changed")), QStringList{QStringLiteral("changed insert columns")});
    // The macro's report must come before its closing "end", so the first report is compared with
    // the last "end".
    const int changed = log.entries.indexOf(QStringLiteral("changed insert columns"));
    const int end = log.entries.lastIndexOf(QStringLiteral("end"));
    QVERIFY(changed < end);
    QCOMPARE(log.entries.last(), QStringLiteral("cols inserted 1 2"));

    // Undo and redo as the owner does them: by restoring the recorded XML.
    const QString after = table.toXml();
    const QList<CellState> afterState = snapshot(table);
    // Restoring has to bring back the cells' ids and hidden flags as well as their places, because
    // snapshots compare all three. The column count is checked separately, since empty columns
    // leave no trace in a snapshot.
    table.setXml(before);
    QCOMPARE(snapshot(table), beforeState);
    QCOMPARE(table.tableColumnCount(), 6);
    table.setXml(after);
    QCOMPARE(snapshot(table), afterState);
    QCOMPARE(table.tableColumnCount(), 8);
}

// The singular is used for exactly one row. Zero rows take the plural and still open a macro, so
// the caller gets the begin and the final signal even when nothing is inserted.
void tst_TableEdits::insertRowsMacroText_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << "insert rows";
    QTest::newRow("one") << 1 << "insert row";
    QTest::newRow("two") << 2 << "insert rows";
}

// The cell sits in the last of four rows, below the insertion point at row 1, so it has to end up
// at 3 + count. With a count of 2 the table has six rows and the cell is in row 5; with 0 it stays
// in row 3.
void tst_TableEdits::insertRowsMacroText()
{
    QFETCH(int, count);
    Table table(QUuid(), nullptr, QSize(2, 4));
    table.createTableCell(3, 0);
    SignalLog log(&table);
    table.insertTableRows(1, count);
    QFETCH(QString, text);
    QCOMPARE(log.matching(QStringLiteral("begin")), QStringList{QStringLiteral("begin ") + text});
    QCOMPARE(log.entries.last(), QStringLiteral("rows inserted 1 %1").arg(count));
    QCOMPARE(table.tableRowCount(), 4 + count);
    QVERIFY(table.cell(3 + count, 0));
}

// Each cell holds its own row number as value, which shows after the removal where it came from.
void tst_TableEdits::removeRowsClosesTheGap()
{
    Table table(QUuid(), nullptr, QSize(2, 10));
    QList<QUuid> ids;
    for (int r = 0; r < 10; ++r) {
        TableCell *c = table.createTableCell(r, 0);
        c->setValue(r);
        ids.append(c->id());
    }
    // The row's id is taken before the removal, because afterwards it can no longer be read from
    // the table. Looking it up then has to give -1.
    const QUuid rowId = table.tableRow(2)->id();
    SignalLog log(&table);
    table.removeTableRows(2, 1);
    QCOMPARE(table.tableRowCount(), 9);
    QCOMPARE(table.rowIndexOf(rowId), -1);
    QCOMPARE(table.cellItemCount(), 9);
    for (int r = 0; r < 9; ++r) {
        // Rows 0 and 1 lie above the removed row and keep their cells. From row 2 on each cell
        // comes from one row further down: new row 2 holds the value 3 and new row 8 the value 9.
        // Matching ids show that the cells were moved and not made anew with copied values.
        QCOMPARE(table.cell(r, 0)->value().toInt(), r < 2 ? r : r + 1);
        QCOMPARE(table.cell(r, 0)->id(), ids.at(r < 2 ? r : r + 1));
    }
    QCOMPARE(log.matching(QStringLiteral("begin")), QStringList{QStringLiteral("begin remove row")});
    QCOMPARE(log.entries.last(), QStringLiteral("rows removed 2 1"));
    // The removed signal is sent after the macro has closed, so a listener to it sees the table in
    // its finished state.
    QCOMPARE(log.entries.at(log.entries.size() - 2), QStringLiteral("end"));
}

// The cell in A2 spans columns 0 to 2, and column 2 is removed from under it. A span is not
// shortened by that: it stays 3 and now reaches over the former column 3. The cell in C1 goes with
// its column and D1 takes its place, which leaves two cells in five columns.
void tst_TableEdits::removeColumnsKeepsSpans()
{
    Table table(QUuid(), nullptr, QSize(6, 6));
    TableCell *spanning = table.createTableCell(1, 0);
    spanning->setColSpan(3);
    table.createTableCell(0, 2);
    table.createTableCell(0, 3)->setValue(QStringLiteral("moves"));
    table.removeTableColumns(2, 1);
    QCOMPARE(table.cell(1, 0), spanning);
    QCOMPARE(spanning->colSpan(), 3);
    QCOMPARE(table.cell(0, 2)->value().toString(), QStringLiteral("moves"));
    QCOMPARE(table.cellItemCount(), 2);
    QCOMPARE(table.tableColumnCount(), 5);
}

// QSize gives width before height, so sizes read as columns, then rows: QSize(5, 2) is five
// columns and two rows.
void tst_TableEdits::setSizeAddsAndRemovesAtTheEnd()
{
    Table table(QUuid(), nullptr, QSize(3, 3));
    const QUuid firstRow = table.tableRow(0)->id();
    {
        // Setting the size the table already has opens and closes the macro but reports no change,
        // so the owner has no step to record.
        SignalLog log(&table);
        table.setSize(QSize(3, 3));
        QCOMPARE(log.entries, (QStringList{QStringLiteral("begin set size"), QStringLiteral("end")}));
    }
    table.createTableCell(2, 2);
    SignalLog log(&table);
    // Going from three by three to five by two removes the last row and appends two columns. The
    // cell at row 2 goes with its row, while the first row keeps its id because the changes happen
    // at the end.
    table.setSize(QSize(5, 2));
    QCOMPARE(table.tableSize(), QSize(5, 2));
    QCOMPARE(table.tableRow(0)->id(), firstRow);
    QCOMPARE(table.cellItemCount(), 0);
    // The row and column edits open macros of their own inside the outer one, rows before columns.
    // Their titles show up as begins, yet the single report carries the outer title.
    QCOMPARE(log.matching(QStringLiteral("begin")),
             (QStringList{QStringLiteral("begin set size"), QStringLiteral("begin remove row"),
                          QStringLiteral("begin insert columns")}));
    QCOMPARE(log.matching(QStringLiteral("changed")), QStringList{QStringLiteral("changed set size")});
}

void tst_TableEdits::rowAndColumnSlots()
{
    Table table(QUuid(), nullptr, QSize(20, 20));
    // With three numbers the last one is the new size, and 10 must not end up as the height. This
    // fits the index, old size, new size order of QHeaderView::sectionResized, and
    // setColumnWidth() below follows the same pattern.
    table.setRowHeight(5, 10, 30);
    QCOMPARE(table.rowHeight(5), 30);
    // An index past the end must be ignored and must not grow the table to reach it.
    table.setRowHeight(99, 30);
    QCOMPARE(table.tableRowCount(), 20);
    // Out of range reads don't fail but answer with fixed values, and these differ: 0 for a row
    // height, -1 for a column width. Code that tests for a bad index can't use one value for both.
    QCOMPARE(table.rowHeight(-1), 0);
    QCOMPARE(table.columnWidth(-1), -1);
    QVERIFY(!table.rowVisibility(-1));
    table.setColumnWidth(3, 0, 80);
    QCOMPARE(table.columnWidth(3), 80);
    table.setRowVisibility(4, false);
    QVERIFY(!table.rowVisibility(4));
    table.setColumnVisibility(4, false);
    QVERIFY(!table.columnVisibility(4));
    // Row 20 is one past the last of twenty, since indexes run from 0 to 19. Deleting the cell at
    // 0, 0 fails for another reason: the index is valid, but no cell was ever created there.
    QVERIFY(!table.deleteTableRow(20));
    QVERIFY(!table.deleteTableColumn(-1));
    QVERIFY(!table.deleteTableCell(0, 0));
}

void tst_TableEdits::tablePropertiesAreCommands()
{
    Table table(QUuid(), nullptr, QSize(2, 2));
    SignalLog log(&table);
    // Setting 1 leaves the log empty, which shows that a new table already has this width and that
    // an equal value is no change. The step to 3 gives the specific signal first and the report
    // after it, with no macro around them.
    table.setBorderLineWidth(1);
    QVERIFY(log.entries.isEmpty());
    table.setBorderLineWidth(3);
    QCOMPARE(log.entries, (QStringList{QStringLiteral("border width 3"), QStringLiteral("changed change border line width")}));
    QCOMPARE(table.borderLineWidth(), 3);

    // Callers holding only the properties interface still go through the command path.
    TableProperties *properties = &table;
    QSignalSpy colours(&table, &Table::borderColorChanged);
    // This depends on virtual dispatch. If the call ended in the base version alone, the value
    // would change but the table's signal would be missing.
    properties->setBorderColor(Qt::red);
    QCOMPARE(colours.count(), 1);
    QCOMPARE(table.borderColor(), QColor(Qt::red));

    // A properties object that belongs to no table simply stores what it is given, so it can serve
    // as a scratch copy.
    TableProperties scratch;
    scratch.setBorderLineWidth(9);
    QCOMPARE(scratch.borderLineWidth(), 9);
}

// Row 3 and column 0 both contain the cell, so there would be something to move. Unlike setSize()
// with an equal size, a swap with itself doesn't even open a macro.
void tst_TableEdits::swapWithItselfDoesNothing()
{
    Table table(QUuid(), nullptr, QSize(5, 5));
    table.createTableCell(3, 0);
    SignalLog log(&table);
    table.swapTableRows(3, 3);
    table.swapTableColumns(0, 0);
    QVERIFY(log.entries.isEmpty());
}

// With no undo stack the queries answer false, the texts fall back to fixed sentences, and undo()
// must leave the value at 1.
void tst_TableEdits::undoWithoutStack()
{
    Table table(QUuid(), nullptr, QSize(2, 2));
    table.createTableCell(0, 0)->setValue(1);
    QVERIFY(!table.canUndo());
    QVERIFY(!table.canRedo());
    QCOMPARE(table.undoText(), QStringLiteral("Nothing to undo"));
    QCOMPARE(table.redoText(), QStringLiteral("Nothing to redo"));
    table.undo();
    QCOMPARE(table.cell(0, 0)->value().toInt(), 1);
}

void tst_TableEdits::oneReportPerMacro()
{
    Table table(QUuid(), nullptr, QSize(3, 3));
    SignalLog log(&table);
    table.beginMacro(QStringLiteral("outer"));
    table.createTableCell(0, 0)->setValue(1);
    table.beginMacro(QStringLiteral("inner"));
    table.createTableCell(1, 1)->setColor(Qt::red);
    table.endMacro();
    // Ending the inner macro still leaves the outer one open, so the changes of both are held
    // back. The outer end then sends one report under the outer title.
    QVERIFY(log.matching(QStringLiteral("changed")).isEmpty());
    table.endMacro();
    QCOMPARE(log.matching(QStringLiteral("changed")), QStringList{QStringLiteral("changed outer")});
    QCOMPARE(log.entries.last(), QStringLiteral("end"));

    // A macro that changed nothing reports nothing.
    log.entries.clear();
    table.beginMacro(QStringLiteral("idle"));
    // The cell already holds 1, so this is not a change, and the macro has nothing to report when
    // it ends.
    table.cell(0, 0)->setValue(1);
    table.endMacro();
    QCOMPARE(log.entries, (QStringList{QStringLiteral("begin idle"), QStringLiteral("end")}));

    // Outside a macro each notification reports itself: a span change twice.
    log.entries.clear();
    // The general cell change comes first and the span change second. A caller that wants a single
    // recorded step for such an edit has to wrap it in a macro.
    table.cell(0, 0)->setColSpan(2);
    QCOMPARE(log.matching(QStringLiteral("changed")),
             (QStringList{QStringLiteral("changed Cell A1 change"), QStringLiteral("changed Cell A1 column span change")}));
}

// The second text is a key that the test's if chain looks for. A new row needs a branch of its own
// there: a key that matches none changes nothing, and the row fails with a count of 0.
void tst_TableEdits::everyChangeIsReported_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("create cell") << "create";
    QTest::newRow("delete cell") << "delete";
    QTest::newRow("lock") << "lock";
    QTest::newRow("hide") << "hide";
    QTest::newRow("frame style") << "frame";
    QTest::newRow("input mask") << "mask";
    QTest::newRow("row height") << "height";
    QTest::newRow("column visibility") << "visibility";
    QTest::newRow("default font") << "font";
    QTest::newRow("insert row") << "insertRow";
    QTest::newRow("delete column") << "deleteColumn";
    QTest::newRow("swap rows") << "swap";
}

void tst_TableEdits::everyChangeIsReported()
{
    QFETCH(QString, change);
    Table table(QUuid(), nullptr, QSize(3, 3));
    TableCell *cell = table.createTableCell(0, 0);
    cell->setValue(QStringLiteral("x"));
    // The spy starts after the cell was created and filled, so those two changes aren't counted.
    QSignalSpy reports(&table, &Table::tableChanged);
    if (change == QLatin1String("create"))
        table.createTableCell(1, 1);
    else if (change == QLatin1String("delete"))
        table.deleteTableCell(0, 0);
    else if (change == QLatin1String("lock"))
        cell->setIsLocked(true);
    else if (change == QLatin1String("hide"))
        cell->setIsHidden(true);
    else if (change == QLatin1String("frame"))
        cell->setFrameStyle(0x2);
    else if (change == QLatin1String("mask"))
        cell->setInputMask(QStringLiteral("999"));
    else if (change == QLatin1String("height"))
        table.setRowHeight(1, 40);
    else if (change == QLatin1String("visibility"))
        table.setColumnVisibility(1, false);
    else if (change == QLatin1String("font"))
        table.setDefaultFont(QFont(QStringLiteral("Serif"), 31));
    else if (change == QLatin1String("insertRow"))
        table.insertTableRow(1);
    else if (change == QLatin1String("deleteColumn"))
        table.deleteTableColumn(2);
    else if (change == QLatin1String("swap"))
        table.swapTableRows(0, 2);
    // The owner records each change as one step; without a report it would be lost.
    QCOMPARE(reports.count(), 1);
}

void tst_TableEdits::changesBeforeLiveAreSilent()
{
    Table table(QUuid(), nullptr, QSize(2, 2));
    // The state has to be set before the edits. While the table is loading, values and properties
    // are stored as usual, but neither the report nor the border signal goes out.
    table.setState(TableItem::StateLoading);
    SignalLog log(&table);
    TableCell *cell = table.createTableCell(0, 0);
    cell->setValue(QStringLiteral("quiet"));
    table.setBorderLineWidth(5);
    QVERIFY(log.matching(QStringLiteral("changed")).isEmpty());
    QVERIFY(log.matching(QStringLiteral("border")).isEmpty());
    QCOMPARE(cell->value().toString(), QStringLiteral("quiet"));
    QCOMPARE(table.borderLineWidth(), 5);
}

void tst_TableEdits::formulasSettleWhenMacroEnds()
{
    Table table(QUuid(), nullptr, QSize(3, 3));
    QSignalSpy formulas(&table, &Table::cellFormulaChanged);
    QSignalSpy reports(&table, &Table::tableChanged);
    table.beginMacro(QStringLiteral("fill"));
    // The input of A1 is replaced by 5 before the macro ends. B1 is then 5 * 3 = 15 and C1 is 15 +
    // 1 = 16; a result based on the first input would be 6 and 7.
    table.createTableCell(0, 0)->setValueFromInput(QStringLiteral("2"));
    TableCell *total = table.createTableCell(0, 1);
    total->setValueFromInput(QStringLiteral("=A1*3"));
    TableCell *chained = table.createTableCell(0, 2);
    chained->setValueFromInput(QStringLiteral("=B1+1"));
    table.cell(0, 0)->setValueFromInput(QStringLiteral("5"));
    // While the macro is open no formula is announced. The two that follow its end belong to B1
    // and C1, as A1 holds a plain number.
    QCOMPARE(formulas.count(), 0);
    table.endMacro();
    // One analysis and one recalculation for the macro, with every formula announced.
    QCOMPARE(total->valueText(), QStringLiteral("15"));
    QCOMPARE(chained->valueText(), QStringLiteral("16"));
    QCOMPARE(formulas.count(), 2);
    QCOMPARE(reports.count(), 1);

    // Outside a macro a value read by a formula recalculates at once.
    table.cell(0, 0)->setValue(1);
    // The new value has to pass through both formulas: A1 is 1, B1 becomes 3 and C1 becomes 4.
    QCOMPARE(chained->valueText(), QStringLiteral("4"));

    // A loop made inside a macro is found when it ends; the cells keep their values.
    table.beginMacro(QStringLiteral("loop"));
    // This closes the circle: A1 reads C1, C1 reads B1, and B1 reads A1. The last good result of
    // C1, 4, has to survive.
    table.cell(0, 0)->setValueFromInput(QStringLiteral("=C1"));
    table.endMacro();
    QCOMPARE(table.analyseDependencies().second,
             QStringLiteral("Formulas on this table are creating a logical loop. Cannot continue."));
    QCOMPARE(chained->valueText(), QStringLiteral("4"));
}

// The test class is declared in a .cpp file, so the code moc generates for it has to be included
// here, after the class.
TW_TEST_MAIN(tst_TableEdits)
#include "tst_tableedits.moc"
