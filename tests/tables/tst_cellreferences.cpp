// Cell reference texts, ranges and selections: the shared text forms of cells.
#include "tables/model/CellCoords.h"
#include "tables/model/CellRange.h"
#include "tables/model/TableSelection.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

#include <limits>

using namespace Orvan::TableLib;

// Checks how cell texts such as "B2", ranges such as "A1:C4" and comma-joined selections are read,
// written and compared. A slot ending in _data fills a table, and Qt Test runs the slot of the
// same name once per row. The class holds no fields, so the tests share no state through it.
class tst_CellReferences : public QObject
{
    Q_OBJECT

private slots:
    void columnLetters_data();
    void columnLetters();
    void readCoords_data();
    void readCoords();
    void coordsValidity();
    void rangeTexts_data();
    void rangeTexts();
    void rangeCells();
    void containment_data();
    void containment();
    void selectionCollapses();
    void selectionText_data();
    void selectionText();
    void selectionCounts();
    void selectionContainsRange();
    void translatedSelectionMayChangeForm();
    void farApartCellsStayQuick();
    void tableLimits_data();
    void tableLimits();
    void arithmeticAtTheIntEnds();
    void selectionsBeyondEveryTable();
};

// Letters count in base 26 without a zero digit: "AB" is 1*26 + 2 = 28, less 1 for the zero-based
// index, which gives 27. The rows sit on both sides of the steps from one letter to two (25, 26)
// and from two to three (701, 702).
void tst_CellReferences::columnLetters_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("letters");
    QTest::newRow("first") << 0 << "A";
    QTest::newRow("last single") << 25 << "Z";
    QTest::newRow("first double") << 26 << "AA";
    QTest::newRow("AB") << 27 << "AB";
    QTest::newRow("last double") << 701 << "ZZ";
    QTest::newRow("first triple") << 702 << "AAA";
    QTest::newRow("last triple") << 18277 << "ZZZ";
}

void tst_CellReferences::columnLetters()
{
    QFETCH(int, column);
    QFETCH(QString, letters);
    QCOMPARE(CellCoords::columnLetters(column), letters);
    QCOMPARE(CellCoords::columnIndex(letters), column);
    const CellCoords read = CellCoords::fromString(letters + QStringLiteral("1"));
    QCOMPARE(read.column, column);
    QVERIFY(read.valid);
}

void tst_CellReferences::readCoords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("valid");
    QTest::newRow("A1") << "A1" << 0 << 0 << true;
    QTest::newRow("lower case") << "b2" << 1 << 1 << true;
    QTest::newRow("AB10") << "AB10" << 9 << 27 << true;
    // Row number 0 gives row -1, the same value as a missing row. The flag tells them apart: true
    // for "A0", false for "B".
    QTest::newRow("row zero") << "A0" << -1 << 0 << true;
    QTest::newRow("letters only") << "B" << -1 << 1 << false;
    QTest::newRow("digits only") << "12" << -1 << -1 << false;
    QTest::newRow("empty") << "" << -1 << -1 << false;
    QTest::newRow("noise skipped") << " $C$7 " << 6 << 2 << true;
    // Digits are gathered across the second run of letters: 1 and 2 make 12, hence row 11, while
    // the B is dropped and the column stays A.
    QTest::newRow("letters after digits ignored") << "A1B2" << 11 << 0 << true;
    QTest::newRow("digits before letters ignored") << "1A2" << 1 << 0 << true;
    QTest::newRow("leading zeros") << "C007" << 6 << 2 << true;
    // An oversized row number is held at 2147483647 and then made zero-based, so the row ends one
    // below the int maximum. An oversized column ends at the maximum itself, as the next row
    // shows.
    QTest::newRow("row past the int range") << "A99999999999999999999" << 2147483646 << 0 << true;
    QTest::newRow("column past the int range") << "ZZZZZZZZZZ3" << 2 << 2147483647 << true;
}

void tst_CellReferences::readCoords()
{
    QFETCH(QString, text);
    const CellCoords c = CellCoords::fromString(text);
    QTEST(int(c.row), "row");
    QTEST(int(c.column), "column");
    QTEST(c.valid, "valid");
}

void tst_CellReferences::coordsValidity()
{
    // The index -1, just before the first row or column, still counts as valid; -2 does not. Code
    // that needs a real cell must test the indexes as well as the flag.
    QVERIFY(CellCoords(-1, 0).valid);
    QVERIFY(CellCoords(0, -1).valid);
    QVERIFY(!CellCoords(-2, 0).valid);
    QVERIFY(!CellCoords(0, -2).valid);
    QCOMPARE(CellCoords(-1, 0).toString(), QStringLiteral("A0"));
    QCOMPARE(CellCoords(9, 27).toString(), QStringLiteral("AB10"));
    // A huge row number is no table row; it must not wrap round to a small one.
    QVERIFY(CellCoords::fromString(QStringLiteral("A99999999999")).row > 1000000);

    // offset() takes rows first, then columns, and the flag follows the new position: row 1 - 3 =
    // -2 is below what validity allows.
    const CellCoords moved = CellCoords(1, 1).offset(-3, 0);
    QCOMPARE(int(moved.row), -2);
    QVERIFY(!moved.valid);
}

void tst_CellReferences::rangeTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("written");
    QTest::newRow("range") << "A1:C4" << true << "A1:C4";
    QTest::newRow("one cell") << "B2" << true << "B2";
    QTest::newRow("same corners") << "B2:B2" << true << "B2";
    // Reversed corners make the range invalid but are kept as given, so the text comes back
    // unchanged.
    QTest::newRow("reversed") << "B3:A1" << false << "B3:A1";
    QTest::newRow("open end") << "A1:" << false << QString();
    // Three parts do not read as a range. What is left is the all-zero range, whose equal corners
    // print as the single cell A1.
    QTest::newRow("three parts") << "A1:B2:C3" << false << "A1";
    QTest::newRow("no letters") << "12" << false << QString();
}

void tst_CellReferences::rangeTexts()
{
    QFETCH(QString, text);
    const CellRange r = CellRange::fromString(text);
    QFETCH(QString, written);
    QTEST(r.valid, "valid");
    // An unreadable corner has no text form worth pinning down.
    if (!written.isNull())
        QCOMPARE(r.toString(), written);
}

void tst_CellReferences::rangeCells()
{
    // Cells come row by row, left to right within a row. The lists are compared by position, so
    // this order is part of what is checked.
    const CellCoordsList cells = CellRange::fromString(QStringLiteral("B2:C3")).cellCoords();
    QCOMPARE(cells, (CellCoordsList{CellCoords(1, 1), CellCoords(1, 2), CellCoords(2, 1), CellCoords(2, 2)}));
    QVERIFY(CellRange::fromString(QStringLiteral("B3:A1")).cellCoords().isEmpty());
    // A range ending at the largest index still ends.
    const CellCoords last(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    // A loop counting up while the index is <= the last one would overflow the int here after its
    // one cell.
    QCOMPARE(CellRange(last, last).cellCoords(), CellCoordsList{last});
    // The one-cell range is valid whatever its cell's own flag.
    QVERIFY(CellRange(CellCoords(-2, 0)).valid);
}

void tst_CellReferences::containment_data()
{
    QTest::addColumn<QString>("outer");
    QTest::addColumn<QString>("inner");
    QTest::addColumn<bool>("contains");
    QTest::newRow("inside") << "A1:C4" << "B2:C3" << true;
    QTest::newRow("edges included") << "A1:C4" << "A1:C4" << true;
    QTest::newRow("sticks out") << "A1:C4" << "B2:D3" << false;
    // Containment ignores the order of the corners, unlike cellCoords(), which lists nothing for a
    // reversed range.
    QTest::newRow("reversed corners") << "C4:A1" << "B2" << true;
    QTest::newRow("all-zero range is A1") << "A1:B2:C3" << "A1" << true;
}

void tst_CellReferences::containment()
{
    QFETCH(QString, outer);
    QFETCH(QString, inner);
    QTEST(CellRange::fromString(outer).contains(CellRange::fromString(inner)), "contains");
}

void tst_CellReferences::selectionCollapses()
{
    // A1, A2 and B1 form no rectangle. B2 completes one, and the selection must then hold a single
    // range.
    TableSelection square;
    for (const char *cell : {"A1", "A2", "B1", "B2"})
        square.addCell(CellCoords::fromString(QLatin1String(cell)));
    QCOMPARE(square.ranges().size(), 1);
    QCOMPARE(square.toString(), QStringLiteral("A1:B2"));
    QVERIFY(square.isRectangular());

    TableSelection apart;
    apart.addCell(CellCoords(0, 0));
    apart.addCell(CellCoords(2, 2));
    QCOMPARE(apart.ranges().size(), 2);
    QVERIFY(!apart.isRectangular());
    QCOMPARE(apart.toString(), QStringLiteral("A1,C3"));

    TableSelection twice;
    twice.addCell(CellCoords(0, 0));
    twice.addCell(CellCoords(0, 0));
    QCOMPARE(twice.ranges().size(), 1);

    // With no cells there is no rectangle and no corner, so topLeft() answers with invalid
    // coordinates.
    QVERIFY(!TableSelection().isRectangular());
    QVERIFY(!TableSelection().topLeft().valid);
}

void tst_CellReferences::selectionText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("ranges");
    QTest::newRow("merging cells") << "A1,A2" << "A1:A2" << 1;
    QTest::newRow("range and cell") << "A1:B3,D2" << "A1:B3,D2" << 2;
    QTest::newRow("empty parts dropped") << ",A1,,B1," << "A1:B1" << 1;
    QTest::newRow("empty") << "" << "" << 0;
}

void tst_CellReferences::selectionText()
{
    QFETCH(QString, text);
    const TableSelection s(text);
    QTEST(s.toString(), "written");
    QTEST(int(s.ranges().size()), "ranges");
}

void tst_CellReferences::selectionCounts()
{
    // The ranges share B2 but fill 7 of the 9 cells of A1:C3, so they stay separate. cellCount()
    // adds 4 + 4, counting B2 twice, and cellCoords() lists it twice to match. The shared row and
    // column are not counted twice: 3 each, not 4.
    const TableSelection s(QStringLiteral("A1:B2,B2:C3"));
    QCOMPARE(s.cellCount(), 8);
    QCOMPARE(s.rowCount(), 3);
    QCOMPARE(s.columnCount(), 3);
    const CellCoordsList cells = s.cellCoords();
    QCOMPARE(cells.size(), 8);
    QCOMPARE(cells.count(CellCoords(1, 1)), 2);
    QCOMPARE(s.selectionRange().toString(), QStringLiteral("A1:C3"));
    QCOMPARE(TableSelection().rowCount(), 0);
}

void tst_CellReferences::selectionContainsRange()
{
    // Two ranges that fill a rectangle only together.
    const TableSelection s(QStringLiteral("A1:A3,B1:B3"));
    QVERIFY(s.isRectangular());
    // B2 is the one cell of A1:B3 missing here, so looking at the corners alone would not be
    // enough to refuse the larger range below.
    const TableSelection gap(QStringLiteral("A1:A3,B1,B3"));
    QVERIFY(gap.containsRange(CellRange::fromString(QStringLiteral("A1:A3"))));
    QVERIFY(!gap.containsRange(CellRange::fromString(QStringLiteral("A1:B3"))));
    QVERIFY(gap.containsCell(CellCoords(2, 1)));
    QVERIFY(!gap.containsCell(CellCoords(1, 1)));
    // A range without cells is contained by anything.
    QVERIFY(TableSelection().containsRange(CellRange::fromString(QStringLiteral("B3:A1"))));
}

void tst_CellReferences::translatedSelectionMayChangeForm()
{
    const TableSelection s(QStringLiteral("A1:B3,D2"));
    QCOMPARE(s.translated(1, 1).toString(), QStringLiteral("B2:C4,E3"));
    // A reference moved above the first row keeps a text form, with row number 0.
    QCOMPARE(TableSelection(QStringLiteral("C1")).translated(-1, 0).toString(), QStringLiteral("C0"));
}

void tst_CellReferences::farApartCellsStayQuick()
{
    // The rectangle test must not walk the cells between two far corners.
    TableSelection s;
    s.addCell(CellCoords(0, 0));
    // This is XFD1048576, the last cell inside the table limits. The box from A1 to here has
    // 1048576 * 16384 cells, over 17 thousand million, more than an int can count.
    s.addCell(CellCoords(1048575, 16383));
    QVERIFY(!s.isRectangular());
    QCOMPARE(s.ranges().size(), 2);
    s.addRange(CellRange(CellCoords(0, 0), CellCoords(1048575, 16383)));
    QVERIFY(s.isRectangular());
    QCOMPARE(s.ranges().size(), 1);
}

void tst_CellReferences::tableLimits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("within");
    QTest::newRow("first cell") << "A1" << true;
    QTest::newRow("last cell of the largest table") << "XFD1048576" << true;
    // Row index -1 passes here as it does in coordsValidity().
    QTest::newRow("just above the table") << "A0" << true;
    QTest::newRow("one row too many") << "A1048577" << false;
    QTest::newRow("one column too many") << "XFE1" << false;
    // Letters past the int range must not wrap: a 32-bit count would come out negative here and
    // slip through a check of the upper bound alone.
    QTest::newRow("column past the int range") << "HHHHHHHB3" << false;
    QTest::newRow("row past the int range") << "A99999999999" << false;
}

void tst_CellReferences::tableLimits()
{
    QFETCH(QString, text);
    QTEST(CellCoords::fromString(text).isWithinTableLimits(), "within");
}

void tst_CellReferences::arithmeticAtTheIntEnds()
{
    constexpr int intMax = std::numeric_limits<int>::max();
    constexpr int intMin = std::numeric_limits<int>::min();
    // Moving a reference read beyond every table keeps it there instead of wrapping round.
    const CellCoords far = CellCoords::fromString(QStringLiteral("ZZZZZZZZZZ99999999999"));
    // The start is row 2147483646, column 2147483647, and both sums are held at the maximum. The
    // next line checks the same at the lower end.
    QCOMPARE(far.offset(3, 3), CellCoords(intMax, intMax));
    QCOMPARE(CellCoords(0, intMin + 1).offset(0, -3), CellCoords(0, intMin));
    // The printed number is the row index plus 1, here 2147483648, which no longer fits an int.
    QCOMPARE(CellCoords(intMax, 0).toString(), QStringLiteral("A2147483648"));

    // Rectangles with sides longer than the int range still contain what they hold, corners
    // in either order.
    const CellRange whole = CellRange::fromString(QStringLiteral("A0:ZZZZZZZZZZ99999999999"));
    // Rows -1 to 2147483646 and columns 0 to 2147483647 make each side 2147483648 long, one more
    // than an int holds, so a test by width or height in int would overflow.
    QVERIFY(whole.contains(CellCoords(5, 5)));
    QVERIFY(whole.contains(far));
    QVERIFY(CellRange(whole.to, whole.from).contains(CellCoords(5, 5)));
    QVERIFY(!CellRange::fromString(QStringLiteral("B2:ZZZZZZZZZZ99999999999")).contains(CellCoords(0, 5)));
}

void tst_CellReferences::selectionsBeyondEveryTable()
{
    constexpr int intMax = std::numeric_limits<int>::max();
    const TableSelection huge(QStringLiteral("A0:ZZZZZZZZZZ99999999999"));
    // The true sides are 2147483648 each and the cell count is their product; all three answers
    // stop at the int maximum.
    QCOMPARE(huge.cellCount(), intMax);
    QCOMPARE(huge.columnCount(), intMax);
    QCOMPARE(huge.rowCount(), intMax);

    // Two overlapping rectangles with sides past the int range: merging them must not
    // overflow, and together they leave a corner of their box uncovered.
    const TableSelection pair(QStringLiteral("A0:ZZZZZZZZZZ2147483646,B1:ZZZZZZZZZZ99999999999"));
    // The first rectangle covers rows -1 to 2147483645 from column 0, the second rows 0 to
    // 2147483646 from column 1. Row 2147483646 therefore has no cover in column 0, and the checks
    // below probe that row at both ends.
    QCOMPARE(pair.ranges().size(), 2);
    QVERIFY(!pair.isRectangular());
    QVERIFY(pair.containsCell(CellCoords(intMax - 1, intMax)));
    QVERIFY(!pair.containsCell(CellCoords(intMax - 1, 0)));
}

TW_TEST_GUILESS_MAIN(tst_CellReferences)
#include "tst_cellreferences.moc"
