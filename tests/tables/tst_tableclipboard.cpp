/*
 * Checks how table cells are written to QMimeData and read back, by copy, move and paste, from the
 * table's own form or from HTML. Most tests type input into a small sheet, copy a range given as
 * text such as "B2:C3", drop the result on a target cell and compare the texts, formulas and cell
 * count found there. A few call the form readers directly, to see what was read before a table
 * takes it over. Copied data and directly read cells belong to the test, which has to free them.
 */
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableMimeForms.h"
#include "tables/model/TableRowColumn.h"
#include "tests/support/TestRegistry.h"

#include <QSignalSpy>
#include <QDomDocument>
#include <QDomElement>
#include <QMimeData>
#include <QTest>

using Orvan::TableLib::CellCoords;
using Orvan::TableLib::Table;
using Orvan::TableLib::TableCell;
using Orvan::TableLib::TableMimeForms;
using Orvan::TableLib::TableProperties;

namespace {

// The table's own XML form: the first one offered, and the one a drop prefers over HTML as long as
// it can be read.
const QString nativeType = QStringLiteral("application/orvanworks-table");

// Turns a reference into zero-based coordinates: "B3" is row 2, column 1.
CellCoords cellAt(const QString &reference)
{
    return CellCoords::fromString(reference);
}

// Lists the indexes of a range row by row: "B2:C3" gives B2, C2, B3, C3, whether or not those
// cells exist. A reference without a colon is both first and last corner and gives one index. The
// upper left corner has to come first; a reversed range gives an empty list.
QModelIndexList indexesOf(const Table &table, const QString &range)
{
    QModelIndexList indexes;
    const QStringList corners = range.split(QLatin1Char(':'));
    const CellCoords from = cellAt(corners.first());
    const CellCoords to = cellAt(corners.last());
    for (int row = from.row; row <= to.row; ++row) {
        for (int column = from.column; column <= to.column; ++column)
            indexes.append(table.index(row, column));
    }
    return indexes;
}

class ClipboardSheet
{
public:
    // Eight by eight matters to wholeRowsCarryRowsAndColumns(): "A3:H4" spans the full width and
    // "A1:A8" the full height only at this size.
    ClipboardSheet() : table(QUuid::createUuid(), nullptr, QSize(8, 8)) {}

    // Creates the cell and takes the input as if typed, so "=B1*2" becomes a formula. The cell is
    // returned so that a test can go on to change it, for example lock it.
    TableCell *type(const QString &reference, const QString &input)
    {
        TableCell *cell = table.createTableCell(cellAt(reference));
        cell->setValueFromInput(input);
        return cell;
    }
    QString shown(const QString &reference) const
    {
        const TableCell *c = table.cell(cellAt(reference));
        // The marker tells a place without a cell from a cell whose text is empty.
        return c ? c->valueText() : QStringLiteral("<none>");
    }
    // The caller owns the result, which is null if the range holds no cells.
    QMimeData *copy(const QString &range) const { return table.mimeData(indexesOf(table, range)); }
    bool drop(const QMimeData *data, const QString &target, Qt::DropAction action = Qt::CopyAction)
    {
        const CellCoords c = cellAt(target);
        // Row and column -1 together with a valid index are Qt's way of saying that the drop lands
        // on that item itself. canDrop() asks in the same way, so both speak of the same target.
        return table.dropMimeData(data, action, -1, -1, table.index(c.row, c.column));
    }
    bool canDrop(const QMimeData *data, const QString &target, Qt::DropAction action = Qt::CopyAction) const
    {
        const CellCoords c = cellAt(target);
        return table.canDropMimeData(data, action, -1, -1, table.index(c.row, c.column));
    }

    Table table;
};

} // namespace

class tst_TableClipboard : public QObject
{
    Q_OBJECT

private slots:
    void offersFourFormsInOrder();
    void copyWritesEveryForm();
    void nothingToCopyGivesNoData();
    void pasteMovesFormulaReferences();
    void lockedCellsRefuseTheDrop();
    void moveTakesCellsAlong();
    void wholeRowsCarryRowsAndColumns();
    void htmlTablePastesTextCells();
    void brokenNativeFormFallsBackToHtml();
    void htmlNumbersBeyondTheTableAreBounded_data();
    void htmlNumbersBeyondTheTableAreBounded();
    void htmlSpansPasteOneCell_data();
    void htmlSpansPasteOneCell();
    void dropIsOneRecordedStep();
};

void tst_TableClipboard::offersFourFormsInOrder()
{
    Table table;
    QCOMPARE(table.mimeTypes(), (QStringList{nativeType, QStringLiteral("text/html"), QStringLiteral("text/csv"),
                                             QStringLiteral("text/plain")}));
}

void tst_TableClipboard::copyWritesEveryForm()
{
    ClipboardSheet sheet;
    sheet.type(QStringLiteral("B2"), QStringLiteral("1"));
    sheet.type(QStringLiteral("C2"), QStringLiteral("a,b"));
    QScopedPointer<QMimeData> data(sheet.copy(QStringLiteral("B2:C3")));
    QVERIFY(data);
    // Only the first four formats are compared, in order, so others may follow them.
    QCOMPARE(data->formats().mid(0, 4), sheet.table.mimeTypes());

    const QString xml = QString::fromUtf8(data->data(nativeType));
    QVERIFY2(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NativeTable><TableProperties ")),
             qPrintable(xml));
    // The range covers only part of its rows, so neither row nor column settings go along.
    QVERIFY(!xml.contains(QStringLiteral("<Rows")));
    QVERIFY(!xml.contains(QStringLiteral("<Columns")));
    // The blank after the name keeps an enclosing "<Cells" element from being counted. The two
    // cells are B2 and C2; the empty places B3 and C3 write nothing.
    QCOMPARE(xml.count(QStringLiteral("<Cell ")), 2);

    const QString html = QString::fromUtf8(data->data(QStringLiteral("text/html")));
    QVERIFY(html.startsWith(QStringLiteral("<html><table ")));
    QVERIFY(html.endsWith(QStringLiteral("</table>\n</html>")));
    // The CSV form starts at A1 and not at the copied corner: first an empty line of three fields
    // for row 1, then an empty A2, 1, and "a,b" in quotes because it holds the separator. Row 3
    // has no cells and gets no line.
    QCOMPARE(QString::fromUtf8(data->data(QStringLiteral("text/csv"))), QStringLiteral(",,\n,1,\"a,b\"\n"));
    // Not whole rows: the plain-text form is empty.
    QCOMPARE(data->data(QStringLiteral("text/plain")), QByteArray());
}

void tst_TableClipboard::nothingToCopyGivesNoData()
{
    ClipboardSheet sheet;
    QVERIFY(!sheet.table.mimeData({}));
    // Four indexes are passed here, but none of them has a cell, which counts the same as passing
    // none.
    QVERIFY(!sheet.copy(QStringLiteral("A1:B2")));
}

void tst_TableClipboard::pasteMovesFormulaReferences()
{
    ClipboardSheet sheet;
    // B1 and E4 each lie directly above a formula's place, before and after the paste, so the
    // result shows which of them the pasted formula reads.
    sheet.type(QStringLiteral("B1"), QStringLiteral("3"));
    sheet.type(QStringLiteral("E4"), QStringLiteral("10"));
    sheet.type(QStringLiteral("B2"), QStringLiteral("=B1*2"));
    sheet.type(QStringLiteral("C2"), QStringLiteral("x"));
    sheet.type(QStringLiteral("C3"), QStringLiteral("y"));
    QCOMPARE(sheet.shown(QStringLiteral("B2")), QStringLiteral("6"));

    QScopedPointer<QMimeData> data(sheet.copy(QStringLiteral("B2:C3")));
    QVERIFY(sheet.canDrop(data.data(), QStringLiteral("E5")));
    QVERIFY(sheet.drop(data.data(), QStringLiteral("E5")));

    TableCell *pasted = sheet.table.cell(cellAt(QStringLiteral("E5")));
    QVERIFY(pasted);
    // From B2 to E5 is three columns and three rows, so B1 becomes E4 and the result is 10 * 2 =
    // 20. An unmoved reference would show 6.
    QCOMPARE(pasted->formula(), QStringLiteral("=E4*2"));
    QCOMPARE(sheet.shown(QStringLiteral("E5")), QStringLiteral("20"));
    QCOMPARE(sheet.shown(QStringLiteral("F5")), QStringLiteral("x"));
    QCOMPARE(sheet.shown(QStringLiteral("F6")), QStringLiteral("y"));
    // B3 was empty in the copied range, so no cell is made at its place.
    QVERIFY(!sheet.table.cell(cellAt(QStringLiteral("E6"))));
    // A copy leaves the originals.
    QCOMPARE(sheet.shown(QStringLiteral("B2")), QStringLiteral("6"));
    QVERIFY(pasted->isLive());
}

void tst_TableClipboard::lockedCellsRefuseTheDrop()
{
    ClipboardSheet sheet;
    sheet.type(QStringLiteral("A1"), QStringLiteral("1"));
    sheet.type(QStringLiteral("A2"), QStringLiteral("2"));
    sheet.type(QStringLiteral("A3"), QStringLiteral("3"));
    // E6 is the middle of E5:E7, where the three copied cells would land, so the target cell
    // itself is free and the lock is met only further down.
    sheet.type(QStringLiteral("E6"), QStringLiteral("kept"))->setIsLocked(true);
    QScopedPointer<QMimeData> data(sheet.copy(QStringLiteral("A1:A3")));

    QVERIFY(!sheet.canDrop(data.data(), QStringLiteral("E5")));
    QVERIFY(!sheet.drop(data.data(), QStringLiteral("E5")));
    // The refusal covers the whole drop: E5 comes before the locked cell and still gets nothing.
    QCOMPARE(sheet.shown(QStringLiteral("E5")), QStringLiteral("<none>"));
    QCOMPARE(sheet.shown(QStringLiteral("E6")), QStringLiteral("kept"));

    // Next to the locked cell the paste goes through.
    QVERIFY(sheet.drop(data.data(), QStringLiteral("F5")));
    QCOMPARE(sheet.shown(QStringLiteral("F7")), QStringLiteral("3"));

    // A locked source refuses a move, not a copy.
    sheet.table.cell(cellAt(QStringLiteral("A2")))->setIsLocked(true);
    // Copied again after the lock was set. C1:C3 is empty, so only the lock on the source can be
    // what refuses the move.
    QScopedPointer<QMimeData> locked(sheet.copy(QStringLiteral("A1:A3")));
    QVERIFY(!sheet.canDrop(locked.data(), QStringLiteral("C1"), Qt::MoveAction));
    QVERIFY(sheet.canDrop(locked.data(), QStringLiteral("C1"), Qt::CopyAction));

    // No form of ours, no action, no cell to land on.
    QMimeData text;
    // The table writes plain text itself but does not take it back.
    text.setText(QStringLiteral("plain"));
    QVERIFY(!sheet.canDrop(&text, QStringLiteral("C1")));
    QVERIFY(!sheet.canDrop(data.data(), QStringLiteral("C1"), Qt::LinkAction));
    QVERIFY(!sheet.table.canDropMimeData(data.data(), Qt::CopyAction, -1, -1, QModelIndex()));
}

void tst_TableClipboard::moveTakesCellsAlong()
{
    ClipboardSheet sheet;
    sheet.type(QStringLiteral("A1"), QStringLiteral("first"));
    sheet.type(QStringLiteral("A2"), QStringLiteral("second"));
    QScopedPointer<QMimeData> data(sheet.copy(QStringLiteral("A1:A2")));
    // Source A1:A2 and target A2:A3 overlap in A2. That cell has to end up with the text from A1;
    // clearing the sources after the paste would wipe it out again.
    QVERIFY(sheet.drop(data.data(), QStringLiteral("A2"), Qt::MoveAction));

    QVERIFY(!sheet.table.cell(cellAt(QStringLiteral("A1"))));
    QCOMPARE(sheet.shown(QStringLiteral("A2")), QStringLiteral("first"));
    QCOMPARE(sheet.shown(QStringLiteral("A3")), QStringLiteral("second"));

    // Moved in from another table: the target's own cells at those places stay.
    ClipboardSheet other;
    other.type(QStringLiteral("A2"), QStringLiteral("other's own"));
    // After the move above, A2 and A3 hold "first" and "second", so these land on C1 and C2 of the
    // other table.
    QScopedPointer<QMimeData> foreign(sheet.copy(QStringLiteral("A2:A3")));
    QVERIFY(other.drop(foreign.data(), QStringLiteral("C1"), Qt::MoveAction));
    // A2 is also the place of a moved cell in the source table. A move must not clear the same
    // coordinates in a table the cells did not come from.
    QCOMPARE(other.shown(QStringLiteral("A2")), QStringLiteral("other's own"));
    QCOMPARE(other.shown(QStringLiteral("C2")), QStringLiteral("second"));
}

void tst_TableClipboard::wholeRowsCarryRowsAndColumns()
{
    ClipboardSheet sheet;
    // The two cells lie on a diagonal, so each copied row has one filled and one empty place
    // within columns A and B.
    sheet.type(QStringLiteral("A3"), QStringLiteral("x"));
    sheet.type(QStringLiteral("B4"), QStringLiteral("y"));
    sheet.table.setRowHeight(2, 40);

    QScopedPointer<QMimeData> data(sheet.copy(QStringLiteral("A3:H4")));
    QVERIFY(data);
    const QString xml = QString::fromUtf8(data->data(nativeType));
    QDomDocument document;
    QVERIFY(document.setContent(xml));
    const QDomElement root = document.documentElement();
    const QDomElement rows = root.firstChildElement(QStringLiteral("Rows"));
    const QDomElement columns = root.firstChildElement(QStringLiteral("Columns"));
    QVERIFY(!rows.isNull());
    QCOMPARE(rows.childNodes().count(), 2);
    // Rows are numbered from the start of the copied block: row 3 of the sheet is written as 0.
    // The cells differ in this, as the check on A3 below shows.
    QCOMPARE(rows.firstChildElement().attribute(QStringLiteral("row")), QStringLiteral("0"));
    QCOMPARE(columns.childNodes().count(), 8);
    // Each field is followed by a tab, and the lines end at B, the last filled column, not at H.
    // Row 3 gives "x", tab, empty, tab; row 4 gives empty, tab, "y", tab.
    QCOMPARE(QString::fromUtf8(data->data(QStringLiteral("text/plain"))), QStringLiteral("x\t\t\n\ty\t\n"));

    // Read back: properties, detached cells with their own coordinates, and the run.
    TableProperties properties;
    TableMimeForms::CellList cells;
    TableMimeForms::RowList rowList;
    TableMimeForms::ColumnList columnList;
    QVERIFY(TableMimeForms::readNative(data.data(), &properties, cells, rowList, columnList));
    QCOMPARE(cells.size(), 2);
    QCOMPARE(cells.first()->coords(), cellAt(QStringLiteral("A3")));
    QCOMPARE(rowList.size(), 2);
    QCOMPARE(columnList.size(), 8);
    QCOMPARE(properties.cellPadding(), sheet.table.cellPadding());
    // No table has taken over what readNative() created, so it is deleted here.
    qDeleteAll(cells);
    qDeleteAll(rowList);
    qDeleteAll(columnList);

    // Whole columns carry neither list, and no plain text.
    QScopedPointer<QMimeData> column(sheet.copy(QStringLiteral("A1:A8")));
    // Of the eight places only A3 holds a cell, which is enough for a copy to be made.
    QVERIFY(column);
    const QString columnXml = QString::fromUtf8(column->data(nativeType));
    QVERIFY(!columnXml.contains(QStringLiteral("<Rows")));
    QVERIFY(!columnXml.contains(QStringLiteral("<Columns")));
    QCOMPARE(column->data(QStringLiteral("text/plain")), QByteArray());
}

void tst_TableClipboard::htmlTablePastesTextCells()
{
    QMimeData data;
    data.setHtml(QStringLiteral("<table cellpadding=\"6\"><tr><td>1</td><td valign=\"middle\">two</td><td><b>3</b></td></tr>"
                                "<tr><td>a</td><td>b</td><td>c</td></tr></table>"));
    ClipboardSheet sheet;
    QVERIFY(sheet.canDrop(&data, QStringLiteral("C4")));
    QVERIFY(sheet.drop(&data, QStringLiteral("C4")));

    // Two rows of three cells, landing on C4:E5.
    QCOMPARE(sheet.table.cellItemCount(), 6);
    QCOMPARE(sheet.shown(QStringLiteral("C4")), QStringLiteral("1"));
    QCOMPARE(sheet.shown(QStringLiteral("E5")), QStringLiteral("c"));
    const TableCell *one = sheet.table.cell(cellAt(QStringLiteral("C4")));
    // The text "1" stays a string and is not turned into a number.
    QCOMPARE(one->valueType(), int(TableCell::ValueString));
    // valign="middle" becomes the vertical part of the alignment; no valign leaves it.
    QCOMPARE(sheet.table.cell(cellAt(QStringLiteral("D4")))->verticalAlignment(), int(Orvan::UIUtil::AlignmentEnum::VCenter));
    QCOMPARE(one->verticalAlignment(), 0);

    // HTML without a table passes the check and pastes nothing.
    QMimeData noTable;
    noTable.setHtml(QStringLiteral("<p>text</p>"));
    QVERIFY(sheet.canDrop(&noTable, QStringLiteral("A1")));
    // True says that the drop was accepted, not that cells arrived; the unchanged count of six
    // below shows that none did.
    QVERIFY(sheet.drop(&noTable, QStringLiteral("A1")));
    QCOMPARE(sheet.table.cellItemCount(), 6);
}

void tst_TableClipboard::brokenNativeFormFallsBackToHtml()
{
    QMimeData data;
    // The elements are never closed, so this is not well-formed XML and reading it fails.
    data.setData(nativeType, QByteArray("<NativeTable><Cells>"));
    data.setHtml(QStringLiteral("<table><tr><td>from html</td></tr></table>"));

    TableProperties properties;
    TableMimeForms::CellList cells;
    TableMimeForms::RowList rows;
    TableMimeForms::ColumnList columns;
    QVERIFY(!TableMimeForms::readNative(&data, &properties, cells, rows, columns));
    // A failed read hands out no cells, so there is nothing to free here.
    QVERIFY(cells.isEmpty());

    ClipboardSheet sheet;
    // The drop goes on to the HTML form by itself, without the caller having to ask again.
    QVERIFY(sheet.drop(&data, QStringLiteral("B2")));
    QCOMPARE(sheet.shown(QStringLiteral("B2")), QStringLiteral("from html"));
}

void tst_TableClipboard::htmlNumbersBeyondTheTableAreBounded_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("padding");
    QTest::addColumn<int>("pointSize");
    QTest::newRow("as given") << QStringLiteral("<table cellpadding=\"4\"><tr><td style=\"font-size:14pt\">x</td></tr></table>")
                              << 4 << 14;
    // Neither number fits into an int. The expected values are the upper limits, 99 and 999, and
    // not the 0 that a failed number conversion would give. The first row shows that values within
    // the limits are kept as they are.
    QTest::newRow("beyond an int")
        << QStringLiteral("<table cellpadding=\"99999999999999999999\"><tr><td style=\"font-size:99999999999pt\">x</td></tr></table>")
        << 99 << 999;
}

// Numbers pasted from outside that no table shows are brought within what it shows.
void tst_TableClipboard::htmlNumbersBeyondTheTableAreBounded()
{
    QFETCH(QString, html);
    QFETCH(int, padding);
    QFETCH(int, pointSize);
    QMimeData data;
    data.setHtml(html);
    TableProperties properties;
    TableMimeForms::CellList cells;
    TableMimeForms::RowList rows;
    TableMimeForms::ColumnList columns;
    // Read directly and not through a drop, so the bounds are shown to be applied while reading
    // and not by a table.
    QVERIFY(TableMimeForms::readHtml(&data, &properties, cells, rows, columns));
    QCOMPARE(properties.cellPadding(), padding);
    QCOMPARE(cells.size(), 1);
    QCOMPARE(cells.first()->font().pointSize(), pointSize);
    qDeleteAll(cells);
}

void tst_TableClipboard::htmlSpansPasteOneCell_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("cells");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("shown");
    // The drop lands on B1. The wide cell covers B1 and C1, so "c" moves on to D1. In the next row
    // the tall cell covers B1 and B2, so "d", the first cell of its line, goes to C2.
    QTest::newRow("two columns") << QStringLiteral("<table><tr><td colspan=\"2\">wide</td><td>c</td></tr></table>") << 2
                                 << QStringLiteral("D1") << QStringLiteral("c");
    QTest::newRow("two rows") << QStringLiteral("<table><tr><td rowspan=\"2\">tall</td><td>b</td></tr><tr><td>d</td></tr></table>")
                              << 3 << QStringLiteral("C2") << QStringLiteral("d");
    // A span no table holds refuses the paste at once, with nothing pasted.
    QTest::newRow("beyond the largest table")
        << QStringLiteral("<table><tr><td>1</td><td colspan=\"299999999\">x</td></tr></table>") << 0 << QStringLiteral("B1")
        << QStringLiteral("<none>");
}

// A cell spanning several places pastes as one cell, its text once.
void tst_TableClipboard::htmlSpansPasteOneCell()
{
    QFETCH(QString, html);
    QFETCH(int, cells);
    QFETCH(QString, at);
    QFETCH(QString, shown);
    QMimeData data;
    data.setHtml(html);
    ClipboardSheet sheet;
    sheet.drop(&data, QStringLiteral("B1"));
    // The covered places get no cells of their own: the wide row makes two and the tall one three.
    // In the last row even the ordinary first cell is left out, so the count is zero.
    QCOMPARE(sheet.table.cellItemCount(), cells);
    QCOMPARE(sheet.shown(at), shown);
}

void tst_TableClipboard::dropIsOneRecordedStep()
{
    ClipboardSheet sheet;
    sheet.type(QStringLiteral("A1"), QStringLiteral("1"));
    sheet.type(QStringLiteral("A2"), QStringLiteral("=A1+1"));
    QScopedPointer<QMimeData> data(sheet.copy(QStringLiteral("A1:A2")));

    // The spies start after the typing and the copying, so they count only what the drop sends.
    QSignalSpy changes(&sheet.table, &Table::tableChanged);
    QSignalSpy macros(&sheet.table, &Table::beginMacroSignal);
    QVERIFY(sheet.drop(data.data(), QStringLiteral("C1")));
    QCOMPARE(macros.count(), 1);
    // The first argument of the first recorded signal is the macro's name.
    QCOMPARE(macros.first().first().toString(), QStringLiteral("Copy Cells"));
    // Two cells are pasted, yet the change is announced once for the whole drop.
    QCOMPARE(changes.count(), 1);
    // Two columns to the right, A1 becomes C1 in the formula, so C2 shows 1 + 1.
    QCOMPARE(sheet.shown(QStringLiteral("C2")), QStringLiteral("2"));
    QCOMPARE(sheet.table.cell(cellAt(QStringLiteral("C2")))->formula(), QStringLiteral("=C1+1"));
}

TW_TEST_MAIN(tst_TableClipboard)
#include "tst_tableclipboard.moc"
