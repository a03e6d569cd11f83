/*
 * Checks how spreadsheet formulas are parsed, shifted, ordered and calculated, from the bare text
 * functions of TableFormula up to whole tables with cells that read each other. Most tests build a
 * Sheet, type inputs into it by reference, and compare the numbers, texts, error codes and
 * calculation order that the table holds afterwards. Typing is enough to bring dependents up to
 * date, so few tests call recalculate() or analyseDependencies() themselves. Two limits recur in
 * the expectations: a reference inside the largest table but without a cell reads 0, while one
 * beyond XFD1048576 is an error.
 */
#include "tables/model/Formula.h"
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableFormula.h"
#include "tests/support/TestRegistry.h"

#include <QFile>
#include <QMimeData>
#include <QScopedPointer>
#include <QTest>


using Orvan::TableLib::CellCoords;
using Orvan::TableLib::CellCoordsList;
using Orvan::TableLib::Table;
using Orvan::TableLib::TableCell;
using Orvan::TableLib::TableFormula;

namespace {

CellCoords at(const QString &reference)
{
    return CellCoords::fromString(reference);
}

// A small live sheet; numbers typed in show as numbers, so formulas can read them.
class Sheet
{
public:
    // The 10 by 10 size makes J10 the last position. It does not limit where a test may create
    // cells, as hugeRangesStayOneEntry puts one at M500.
    Sheet() : table(QUuid::createUuid(), nullptr, QSize(10, 10)) {}

    // Goes through setValueFromInput, so "2" becomes a number and "=A1" a formula, where setValue
    // would keep a plain text. Typing twice at one reference must reach the same cell: several
    // tests hold the returned pointer, type there again and read the new state through the old
    // pointer.
    TableCell *type(const QString &reference, const QString &input)
    {
        TableCell *cell = table.createTableCell(at(reference));
        cell->setValueFromInput(input);
        return cell;
    }
    TableCell *cell(const QString &reference) { return table.cell(at(reference)); }
    QString shown(const QString &reference)
    {
        TableCell *c = cell(reference);
        // A missing cell gives a text of its own, so it can't be mistaken for a cell that shows
        // nothing.
        return c ? c->valueText() : QStringLiteral("<none>");
    }
    // Returns -999 for a missing cell, a value that none of the tests expects. With 0 a lost cell
    // would look like a cell that calculates to 0.
    double number(const QString &reference)
    {
        TableCell *c = cell(reference);
        return c ? c->numericValue() : -999.0;
    }

    Table table;
};

} // namespace

// Qt Test runs each private slot as a test of its own. A slot ending in _data is not a test but
// fills the table of rows for the slot of the same name, which then runs once for each row.
class tst_TableFormulas : public QObject
{
    Q_OBJECT

private slots:
    void shiftReferences_data();
    void shiftReferences();
    void referencesAreCollectedUpperCased();
    void referenceListSpellsOutRanges_data();
    void referenceListSpellsOutRanges();
    void hugeRangesStayOneEntry();
    void formulasSeeOnlyNumericDisplayTypes();
    void valueChangesRecalculateDependents();
    void calculationOrderFollowsDependencies();
    void selfReferenceMarksTheCell();
    void loopIsReportedWithoutMarking();
    void loopKeepsTheOrderFoundBeforeIt();
    void failedAnalysisLeavesValuesUntilMended();
    void insertedRowsKeepFormulasOnTheirCells();
    void shiftReferencesFrom_data();
    void shiftReferencesFrom();
    void structuralEditsFollowReferences_data();
    void structuralEditsFollowReferences();
    void structuralEditUndoRestoresFormulas();
    void averageCountsExistingCellsOnly();
    void namedCellsAreReadAndTracked();
    void failedCompileShowsError();
    void checkFormulasStopsAtFirstFailure();
    void wordCountCountsWordEnds();
    void wordEndsOfTexts_data();
    void wordEndsOfTexts();
    void referencesBeyondEveryTableAreUndefined_data();
    void referencesBeyondEveryTableAreUndefined();
    void hugeRangeOnEveryRoad_data();
    void hugeRangeOnEveryRoad();
    void edgesOfTheLargestTableStillRead();
    void fuzzerFindings_data();
    void fuzzerFindings();
};

// The offsets are added to every reference that can be moved, rows first and then columns. Letters
// followed by digits also occur in function names, strings and number literals, so many rows here
// pin down what must not be taken for a reference.
void tst_TableFormulas::shiftReferences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("expected");

    QTest::newRow("longer reference is not a prefix match") << "=A1+A10" << 1 << 0 << "=A2+A11";
    // LOG10 has the shape of a cell in column LOG, row 10. Only the argument may move, from G10 to
    // G11.
    QTest::newRow("function name holding digits") << "=LOG10(G10)" << 1 << 0 << "=LOG10(G11)";
    QTest::newRow("range moves as a whole") << "=SUM(A1:B3)" << 0 << 1 << "=SUM(B1:C3)";
    // Three rows down turn 1 into 4 and three columns right turn B into E, so B1 becomes E4. The
    // plain factor 2 stays.
    QTest::newRow("pasted down and right") << "=B1*2" << 3 << 3 << "=E4*2";
    // The shifted cells A2 and A3 are neighbours and come back as the range A2:A3. The sum is the
    // same, but callers can't count on the text keeping its list form.
    QTest::newRow("list may change its form") << "=SUM(A1,A2)" << 1 << 0 << "=SUM(A2:A3)";
    // Row 1 moved up by one is written as A0, neither clamped to A1 nor turned into an error. Such
    // a reference reads 0, as edgesOfTheLargestTableStillRead shows.
    QTest::newRow("above the first row") << "=A1+1" << -1 << 0 << "=A0+1";
    QTest::newRow("string literal untouched") << "=A1+STRSTR(\"A1\",\"B\")" << 1 << 0 << "=A2+STRSTR(\"A1\",\"B\")";
    QTest::newRow("hex literal untouched") << "=0X1A+A1" << 1 << 0 << "=0X1A+A2";
    // The first E5 belongs to the number 2.E5 and stays, while the second is a cell and moves to
    // E6.
    QTest::newRow("exponent untouched") << "=2.E5+E5" << 1 << 0 << "=2.E5+E6";
    QTest::newRow("average and a cell") << "=AVERAGE(B2:C3)+COS(A1)" << 2 << 0 << "=AVERAGE(B4:C5)+COS(A3)";
    QTest::newRow("no offset") << "=A1" << 0 << 0 << "=A1";
    QTest::newRow("no references") << "=1+2" << 5 << 5 << "=1+2";
    // One corner out of reach keeps the whole range as it is, so even A1 does not move. XFE is the
    // column after XFD, the last one, and stays too, while C3 in the same formula still becomes
    // D4.
    QTest::newRow("beyond every table stays as written")
        << "=SUM(A1:HHHHHHHB3)-C3+XFE1" << 1 << 1 << "=SUM(A1:HHHHHHHB3)-D4+XFE1";
}

void tst_TableFormulas::shiftReferences()
{
    QFETCH(QString, text);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, expected);

    QCOMPARE(TableFormula::shiftReferences(text, rows, columns), expected);
}

// references() names each operand once, in order of first appearance: a1 and A1 fall together
// after upper-casing, and the range C1:C2 remains a single entry. The text also compiles without a
// leading equals sign.
void tst_TableFormulas::referencesAreCollectedUpperCased()
{
    TableFormula formula(nullptr, QStringLiteral("a1+b1+A1+sum(c1:c2)"));
    QCOMPARE(formula.errorCode(), 0);
    QCOMPARE(formula.references(), (QStringList{QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("C1:C2")}));
    // Without a table every reference reads 0.
    QCOMPARE(formula.evaluate(), 0.0);
}

// Unlike references(), a cell's referenceList() replaces a range by its cells, going along each
// row before the next one: A1:B2 gives A1, B1, A2, B2.
void tst_TableFormulas::referenceListSpellsOutRanges_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("cell and range") << "=A1+SUM(B1:B3)"
                                    << QStringList{QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3")};
    QTest::newRow("rectangle row by row") << "=SUM(A1:B2)"
                                          << QStringList{QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("A2"), QStringLiteral("B2")};
    QTest::newRow("list of cells") << "=SUM(C1,D4)" << QStringList{QStringLiteral("C1"), QStringLiteral("D4")};
    QTest::newRow("two colons read as A1") << "=SUM(A1:B2:C3)" << QStringList{QStringLiteral("A1")};
    // The walk runs from the first corner to the second, and B3 lies after A1 both ways, so there
    // is nothing to list. The corners are not swapped.
    QTest::newRow("reversed range has no cells") << "=SUM(B3:A1)" << QStringList();
    // Read as one cell at the last int column: no table has it, so it stays as written, for
    // the dependency analysis to name as undefined.
    QTest::newRow("part at the last column") << "=SUM(ACCEPTFONTAA1AGERA1,C3)"
                                             << QStringList{QStringLiteral("ACCEPTFONTAA1AGERA1"), QStringLiteral("C3")};
}

void tst_TableFormulas::referenceListSpellsOutRanges()
{
    QFETCH(QString, formula);
    QFETCH(QStringList, expected);

    Sheet sheet;
    // J10 lies outside all the references in the rows, so no formula here reads its own cell.
    TableCell *cell = sheet.type(QStringLiteral("J10"), formula);
    QCOMPARE(cell->referenceList(), expected);
}

// B1:Z100000 covers 25 columns by 100000 rows, 2.5 million positions. Spelling them out would cost
// far too much, so the range stays as text, and whether a cell belongs to it has to be answered
// from its corners.
void tst_TableFormulas::hugeRangesStayOneEntry()
{
    Sheet sheet;
    TableCell *total = sheet.type(QStringLiteral("A1"), QStringLiteral("=SUM(B1:Z100000)"));
    QCOMPARE(total->referenceList(), QStringList{QStringLiteral("B1:Z100000")});

    // Still a dependency: a value inside the range recalculates the sum.
    sheet.type(QStringLiteral("M500"), QStringLiteral("7"));
    // The call goes on the cell with the formula and takes the cell being read: it is true when
    // the formula of A1 reads M500, not the other way round.
    QVERIFY(total->isReferencedBy(sheet.cell(QStringLiteral("M500"))));
    QCOMPARE(sheet.number(QStringLiteral("A1")), 7.0);
    sheet.type(QStringLiteral("C3"), QStringLiteral("3"));
    QCOMPARE(sheet.number(QStringLiteral("A1")), 10.0);
    // Only cells with formulas are in the calculation order, so M500 and C3 are missing although
    // the sum depends on them.
    QCOMPARE(sheet.table.calculationOrder(), CellCoordsList{at(QStringLiteral("A1"))});
}

// What a formula reads depends on how the cell is displayed, not only on its value. A1 holds 2
// throughout, yet B1, which is three times A1, goes from 0 to 6, then 3, then 6 again as the
// display type changes.
void tst_TableFormulas::formulasSeeOnlyNumericDisplayTypes()
{
    Sheet sheet;
    TableCell *a1 = sheet.table.createTableCell(at(QStringLiteral("A1")));
    // A text cell holding "2" counts as 0.
    a1->setValue(QStringLiteral("2"));
    sheet.type(QStringLiteral("B1"), QStringLiteral("=A1*3"));
    QCOMPARE(sheet.shown(QStringLiteral("B1")), QStringLiteral("0"));

    // Shown as a number, the same value counts, and what reads it follows at once.
    a1->setDisplayType(TableCell::DisplayDouble);
    QCOMPARE(sheet.shown(QStringLiteral("B1")), QStringLiteral("6"));

    // As a truth value any reading is 0 or 1, so the 2 counts as 1 here. The stored value is
    // untouched, since the currency type below reads 2 again.
    a1->setDisplayType(TableCell::DisplayTrueFalse);
    QCOMPARE(sheet.number(QStringLiteral("A1")), 1.0);
    QCOMPARE(sheet.number(QStringLiteral("B1")), 3.0);

    // A price shown as money is still its amount.
    a1->setDisplayType(TableCell::DisplayCurrency);
    QCOMPARE(sheet.number(QStringLiteral("A1")), 2.0);
    QCOMPARE(sheet.number(QStringLiteral("B1")), 6.0);
}

// C1 reads A1 directly and also through B1, so B1 has to be calculated first. With A1 changed to
// 10, the wrong order would add the old B1 of 3 to 10 and give 13 instead of 30.
void tst_TableFormulas::valueChangesRecalculateDependents()
{
    Sheet sheet;
    sheet.type(QStringLiteral("A1"), QStringLiteral("1.5"));
    sheet.type(QStringLiteral("B1"), QStringLiteral("=A1*2"));
    sheet.type(QStringLiteral("C1"), QStringLiteral("=B1+A1"));
    QCOMPARE(sheet.number(QStringLiteral("C1")), 4.5);

    sheet.type(QStringLiteral("A1"), QStringLiteral("10"));
    QCOMPARE(sheet.number(QStringLiteral("B1")), 20.0);
    QCOMPARE(sheet.number(QStringLiteral("C1")), 30.0);

    // A formula over a position without a cell reads 0 until the cell exists.
    sheet.type(QStringLiteral("D1"), QStringLiteral("=E1+1"));
    QCOMPARE(sheet.number(QStringLiteral("D1")), 1.0);
    // Creating E1 must reach D1 as well, although D1 was calculated while E1 had no cell.
    sheet.type(QStringLiteral("E1"), QStringLiteral("4"));
    QCOMPARE(sheet.number(QStringLiteral("D1")), 5.0);
}

// The cells are created in one order, filled in another and needed in a third. A1 holds a plain
// number and so is absent from the order; B1 must come before C1, giving 4 * 2 + 1 = 9.
void tst_TableFormulas::calculationOrderFollowsDependencies()
{
    // Cell order C1, A1, B1; the dependencies decide the order of calculation.
    Sheet sheet;
    TableCell *c1 = sheet.table.createTableCell(at(QStringLiteral("C1")));
    TableCell *a1 = sheet.table.createTableCell(at(QStringLiteral("A1")));
    TableCell *b1 = sheet.table.createTableCell(at(QStringLiteral("B1")));
    c1->setValueFromInput(QStringLiteral("=B1+1"));
    b1->setValueFromInput(QStringLiteral("=A1*2"));
    a1->setValueFromInput(QStringLiteral("4"));

    // The pair holds whether all formulas could be ordered and, if not, the message for the user.
    // On success the message is empty.
    const QPair<bool, QString> result = sheet.table.analyseDependencies();
    QVERIFY(result.first);
    QCOMPARE(result.second, QString());
    QCOMPARE(sheet.table.calculationOrder(), (CellCoordsList{at(QStringLiteral("B1")), at(QStringLiteral("C1"))}));
    QCOMPARE(sheet.number(QStringLiteral("C1")), 9.0);
}

// A cell that reads itself is marked with code -1, the code for dependency errors; compile errors
// have positive codes such as 5 and 26. The same message comes from the table's analysis, and the
// calculation order is emptied.
void tst_TableFormulas::selfReferenceMarksTheCell()
{
    Sheet sheet;
    TableCell *a1 = sheet.type(QStringLiteral("A1"), QStringLiteral("=A1+1"));
    QVERIFY(!a1->formulaOk());
    QCOMPARE(a1->formulaErrorCode(), -1);
    QCOMPARE(a1->formulaErrorText(), QStringLiteral("Formula in cell A1 depends on itself. Cannot continue."));
    QCOMPARE(a1->valueText(), QStringLiteral("#ERR"));
    QCOMPARE(sheet.table.analyseDependencies().second,
             QStringLiteral("Formula in cell A1 depends on itself. Cannot continue."));
    QVERIFY(sheet.table.calculationOrder().isEmpty());

    // Through a range and through its own name too.
    Sheet other;
    // B2 is the middle of A1:C3, so the range contains the cell with the sum.
    TableCell *b2 = other.type(QStringLiteral("B2"), QStringLiteral("=SUM(A1:C3)"));
    QVERIFY(!b2->formulaOk());
    QCOMPARE(b2->formulaErrorText(), QStringLiteral("Formula in cell B2 depends on itself. Cannot continue."));
    Sheet named;
    TableCell *c1 = named.type(QStringLiteral("C1"), QStringLiteral("1"));
    // The name has to be set before the formula is typed, as the formula finds its own cell only
    // through that name.
    c1->setName(QStringLiteral("TOTAL1"));
    c1->setValueFromInput(QStringLiteral("=TOTAL1+1"));
    QCOMPARE(c1->formulaErrorCode(), -1);
}

// Unlike a self reference, a loop over several cells has no single culprit, so both cells keep
// formulaOk() and only the result of the analysis tells of it. The loop closes when B1 is typed;
// before that A1 reads a position without a cell.
void tst_TableFormulas::loopIsReportedWithoutMarking()
{
    Sheet sheet;
    TableCell *a1 = sheet.type(QStringLiteral("A1"), QStringLiteral("=B1"));
    TableCell *b1 = sheet.type(QStringLiteral("B1"), QStringLiteral("=A1"));
    const QPair<bool, QString> result = sheet.table.analyseDependencies();
    QVERIFY(!result.first);
    QCOMPARE(result.second, QStringLiteral("Formulas on this table are creating a logical loop. Cannot continue."));
    QVERIFY(a1->formulaOk());
    QVERIFY(b1->formulaOk());
}

// A loop stops the ordering but does not empty it, in contrast to a self reference or an undefined
// cell. C1 and D1 read each other, while B1 reads only A1 and can still be placed.
void tst_TableFormulas::loopKeepsTheOrderFoundBeforeIt()
{
    Sheet sheet;
    sheet.type(QStringLiteral("A1"), QStringLiteral("2"));
    sheet.type(QStringLiteral("C1"), QStringLiteral("=D1"));
    sheet.type(QStringLiteral("D1"), QStringLiteral("=C1"));
    sheet.type(QStringLiteral("B1"), QStringLiteral("=A1*2"));

    const QPair<bool, QString> result = sheet.table.analyseDependencies();
    QVERIFY(!result.first);
    QCOMPARE(result.second, QStringLiteral("Formulas on this table are creating a logical loop. Cannot continue."));
    // What could be ordered before the loop stays ordered and is calculated.
    QCOMPARE(sheet.table.calculationOrder(), CellCoordsList{at(QStringLiteral("B1"))});
    // Puts a wrong value in place of the 4, keeping the formula, so that the comparison below
    // passes only if recalculate() really worked out B1 again.
    sheet.cell(QStringLiteral("B1"))->setValue(0);
    sheet.table.recalculate();
    QCOMPARE(sheet.number(QStringLiteral("B1")), 4.0);
}

// A formula in error halts the calculation of the whole table, even of cells that have nothing to
// do with it: B1 keeps 2 when A1 changes to 5. Its own formula stays marked as good, so its value
// alone doesn't show that it is out of date.
void tst_TableFormulas::failedAnalysisLeavesValuesUntilMended()
{
    Sheet sheet;
    sheet.type(QStringLiteral("A1"), QStringLiteral("1"));
    sheet.type(QStringLiteral("B1"), QStringLiteral("=A1+1"));
    QCOMPARE(sheet.number(QStringLiteral("B1")), 2.0);

    TableCell *c1 = sheet.type(QStringLiteral("C1"), QStringLiteral("=C1*2"));
    QCOMPARE(c1->valueText(), QStringLiteral("#ERR"));
    QVERIFY(sheet.table.calculationOrder().isEmpty());
    // Nothing is calculated while a formula of the table is in error.
    sheet.type(QStringLiteral("A1"), QStringLiteral("5"));
    QCOMPARE(sheet.number(QStringLiteral("B1")), 2.0);
    QVERIFY(sheet.cell(QStringLiteral("B1"))->formulaOk());

    // Typing a good formula lets the analysis succeed again and catches up on what was held back:
    // B1 becomes 5 + 1 = 6 and C1 becomes 5 * 2 = 10.
    sheet.type(QStringLiteral("C1"), QStringLiteral("=A1*2"));
    QVERIFY(c1->formulaOk());
    QCOMPARE(c1->formulaErrorText(), QString());
    QCOMPARE(sheet.number(QStringLiteral("B1")), 6.0);
    QCOMPARE(sheet.number(QStringLiteral("C1")), 10.0);
}

void tst_TableFormulas::insertedRowsKeepFormulasOnTheirCells()
{
    Sheet sheet;
    sheet.type(QStringLiteral("A1"), QStringLiteral("3"));
    sheet.type(QStringLiteral("B2"), QStringLiteral("=A1*2+SUM(A1:A2)"));
    // Two rows go in before row index 0, so the cell at B2 moves to B4 and its references to A1
    // and A2 become A3 and A4.
    sheet.table.insertTableRows(0, 2);

    // The formula moved with its cell and reads the cells it read before.
    TableCell *moved = sheet.cell(QStringLiteral("B4"));
    QVERIFY(moved);
    QCOMPARE(moved->formula(), QStringLiteral("=A3*2+SUM(A3:A4)"));
    // A3 is listed twice, once for the single reference and once from the range. referenceList()
    // does not drop duplicates, as references() does.
    QCOMPARE(moved->referenceList(), (QStringList{QStringLiteral("A3"), QStringLiteral("A3"), QStringLiteral("A4")}));
    sheet.type(QStringLiteral("A3"), QStringLiteral("4"));
    // A3 counts in both terms and A4 has no cell: 4 * 2 + (4 + 0) = 12.
    QCOMPARE(sheet.number(QStringLiteral("B4")), 12.0);
}

// Here the references move because rows or columns were inserted or removed, so only those at or
// after a point change. The point is a zero-based index, 1 being column B or row 2, and the delta
// is negative for a removal.
void tst_TableFormulas::shiftReferencesFrom_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rows");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QString>("expected");

    QTest::newRow("column before the point stays") << "=A1+C1" << false << 1 << 1 << "=A1+D1";
    QTest::newRow("at the point moves") << "=B1" << false << 1 << 2 << "=D1";
    // Each corner is judged by itself: A lies before the point and stays, C lies after it and
    // becomes D. That is how a range grows over an inserted column.
    QTest::newRow("range spanning the point grows") << "=SUM(A1:C1)" << false << 1 << 1 << "=SUM(A1:D1)";
    QTest::newRow("range after the point moves whole") << "=SUM(B2:C3)" << true << 1 << 2 << "=SUM(B4:C5)";
    QTest::newRow("rows leave columns alone") << "=C1+A3" << true << 1 << 1 << "=C1+A4";
    // This is the removal of columns B and C: the first column left behind them is D, index 3, and
    // it moves back by two to B.
    QTest::newRow("removal moves later ones back") << "=A1+D4" << false << 3 << -2 << "=A1+B4";
    QTest::newRow("longer reference is not a prefix match") << "=A1+A10" << true << 5 << 1 << "=A1+A11";
    QTest::newRow("string literal untouched") << "=C1+STRSTR(\"C1\",\"B\")" << false << 1 << 1 << "=D1+STRSTR(\"C1\",\"B\")";
    QTest::newRow("function name holding digits") << "=LOG10(G10)" << true << 0 << 1 << "=LOG10(G11)";
    QTest::newRow("nothing at or after the point") << "=A1*2" << false << 4 << 3 << "=A1*2";
    // Unlike shiftReferences, a corner out of reach does not hold the other one back: B2 moves to
    // B3 while the far corner keeps its text. A1048577 is one row past the last and stays as well.
    QTest::newRow("corner beyond every table stays as written")
        << "=SUM(B2:B99999999999)+A1048577" << true << 0 << 1 << "=SUM(B3:B99999999999)+A1048577";
}

void tst_TableFormulas::shiftReferencesFrom()
{
    QFETCH(QString, text);
    QFETCH(bool, rows);
    QFETCH(int, first);
    QFETCH(int, delta);
    QFETCH(QString, expected);

    QCOMPARE(TableFormula::shiftReferencesFrom(text, rows, first, delta), expected);
}

namespace {

// Passed through the data table as int, which Qt Test can store without registering the enum as a
// metatype.
enum StructuralEdit { InsertColumns, InsertRows, RemoveColumns, RemoveRows };

// The index is zero-based and counts rows or columns according to the edit, so index 1 means row 2
// or column B.
void applyEdit(Table &table, int edit, int index, int count)
{
    switch (edit) {
    case InsertColumns: table.insertTableColumns(index, count); break;
    case InsertRows: table.insertTableRows(index, count); break;
    case RemoveColumns: table.removeTableColumns(index, count); break;
    case RemoveRows: table.removeTableRows(index, count); break;
    }
}

} // namespace

void tst_TableFormulas::structuralEditsFollowReferences_data()
{
    // Cells as "ref=input" before the edit, and the formulas expected at their new places.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("edit");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("after");

    // Column index 1 is B, so C1 moves to D1 while A1 stays. The formula in A5 doesn't move
    // itself, but its text has to follow the cell it reads.
    QTest::newRow("insert column at B")
        << QStringList{"A1=1", "C1==A1", "A5==C1"} << int(InsertColumns) << 1 << 1
        << QStringList{"D1==A1", "A5==D1"};
    // The new rows land inside A1:A3, so the range grows to A1:A5. The cell with the sum lies
    // below them and moves from B4 to B6.
    QTest::newRow("insert two rows at 2")
        << QStringList{"A1=1", "A3=2", "B1==A3+A1", "B4==SUM(A1:A3)"} << int(InsertRows) << 1 << 2
        << QStringList{"B1==A5+A1", "B6==SUM(A1:A5)"};
    QTest::newRow("range spanning the inserted column grows")
        << QStringList{"A1=1", "C1=2", "A2==SUM(A1:C1)"} << int(InsertColumns) << 1 << 1
        << QStringList{"A2==SUM(A1:D1)"};
    QTest::newRow("remove column before the references")
        << QStringList{"C1=3", "D1=4", "A2==C1*D1"} << int(RemoveColumns) << 1 << 1
        << QStringList{"A2==B1*C1"};
    QTest::newRow("remove column after the references")
        << QStringList{"A1=1", "B1=2", "A2==A1+B1"} << int(RemoveColumns) << 3 << 1
        << QStringList{"A2==A1+B1"};
    // Columns B and C go. B1 pointed into them and keeps its text, D1 moves back to B1, and so
    // both terms end up naming the same cell. The formula's own cell moves from E2 to C2.
    QTest::newRow("reference into removed columns is left")
        << QStringList{"A1=1", "E2==B1+D1"} << int(RemoveColumns) << 1 << 2
        << QStringList{"C2==B1+B1"};
    QTest::newRow("remove rows above")
        << QStringList{"A5=5", "B6==A5*2"} << int(RemoveRows) << 0 << 2
        << QStringList{"B4==A3*2"};
}

void tst_TableFormulas::structuralEditsFollowReferences()
{
    QFETCH(QStringList, before);
    QFETCH(int, edit);
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(QStringList, after);

    Sheet sheet;
    for (const QString &entry : before) {
        // Splits at the first equals sign only. "C1==A1" therefore gives the reference C1 and the
        // input "=A1", with the formula's own equals sign kept.
        const int split = entry.indexOf(QLatin1Char('='));
        sheet.type(entry.left(split), entry.mid(split + 1));
    }
    applyEdit(sheet.table, edit, index, count);
    for (const QString &entry : after) {
        const int split = entry.indexOf(QLatin1Char('='));
        TableCell *cell = sheet.cell(entry.left(split));
        // Names the entry in the failure report and leaves the test before the missing cell would
        // be used.
        QVERIFY2(cell, qPrintable(entry));
        QCOMPARE(cell->formula(), entry.mid(split + 1));
    }
}

// Takes the XML before and after the insertion and loads each in turn. Cells are looked up anew
// after each load instead of being kept as pointers from before it.
void tst_TableFormulas::structuralEditUndoRestoresFormulas()
{
    // The owner undoes and redoes a table edit by loading the table's form from before and
    // after it; the formula texts must come back exactly.
    Sheet sheet;
    sheet.type(QStringLiteral("A1"), QStringLiteral("2"));
    sheet.type(QStringLiteral("C1"), QStringLiteral("=A1*3"));
    sheet.type(QStringLiteral("A5"), QStringLiteral("=C1+SUM(A1:C1)"));
    const QString original = sheet.table.toXml();

    sheet.table.insertTableColumns(1, 1);
    QCOMPARE(sheet.cell(QStringLiteral("A5"))->formula(), QStringLiteral("=D1+SUM(A1:D1)"));
    const QString inserted = sheet.table.toXml();

    sheet.table.setXml(original);
    QCOMPARE(sheet.cell(QStringLiteral("C1"))->formula(), QStringLiteral("=A1*3"));
    QCOMPARE(sheet.cell(QStringLiteral("A5"))->formula(), QStringLiteral("=C1+SUM(A1:C1)"));

    sheet.table.setXml(inserted);
    QCOMPARE(sheet.cell(QStringLiteral("D1"))->formula(), QStringLiteral("=A1*3"));
    QCOMPARE(sheet.cell(QStringLiteral("A5"))->formula(), QStringLiteral("=D1+SUM(A1:D1)"));
    // D1 is 2 * 3 = 6 and the sum over A1:D1 is 2 + 6 = 8, as B1 and C1 have no cells. Together
    // that makes 14.
    QCOMPARE(sheet.number(QStringLiteral("A5")), 14.0);

    // Removing the column again brings the sheet back to its first texts.
    sheet.table.removeTableColumns(1, 1);
    QCOMPARE(sheet.cell(QStringLiteral("C1"))->formula(), QStringLiteral("=A1*3"));
    QCOMPARE(sheet.cell(QStringLiteral("A5"))->formula(), QStringLiteral("=C1+SUM(A1:C1)"));
}

// The divisor is the number of cells that exist, not the size of the range: A1:A4 holds 2 and 6,
// which gives 8 / 2 = 4 and not 8 / 4 = 2. Where the range has no cells at all the average is 0,
// so there is no division by zero.
void tst_TableFormulas::averageCountsExistingCellsOnly()
{
    Sheet sheet;
    sheet.type(QStringLiteral("A1"), QStringLiteral("2"));
    sheet.type(QStringLiteral("A3"), QStringLiteral("6"));
    sheet.type(QStringLiteral("B1"), QStringLiteral("=AVERAGE(A1:A4)"));
    sheet.type(QStringLiteral("B2"), QStringLiteral("=AVERAGE(C1:C4)"));
    sheet.type(QStringLiteral("B3"), QStringLiteral("=SUM(A1,A3)"));
    QCOMPARE(sheet.number(QStringLiteral("B1")), 4.0);
    QCOMPARE(sheet.number(QStringLiteral("B2")), 0.0);
    QCOMPARE(sheet.number(QStringLiteral("B3")), 8.0);
}

// RATE1 looks like a cell reference, with a column far past XFD. The name given to C3 has to be
// found first, or the formula would end as one with an undefined cell.
void tst_TableFormulas::namedCellsAreReadAndTracked()
{
    Sheet sheet;
    TableCell *rate = sheet.type(QStringLiteral("C3"), QStringLiteral("4"));
    rate->setName(QStringLiteral("RATE1"));
    TableCell *b1 = sheet.type(QStringLiteral("B1"), QStringLiteral("=RATE1*2"));
    QCOMPARE(b1->formulaErrorText(), QString());
    QCOMPARE(sheet.number(QStringLiteral("B1")), 8.0);
    QVERIFY(b1->isReferencedBy(rate));
    // Asks from the other side than the line above: whether a formula of the table reads this
    // cell. The reference by name must count here too.
    QVERIFY(sheet.table.isReferenced(rate));

    sheet.type(QStringLiteral("C3"), QStringLiteral("5"));
    QCOMPARE(sheet.number(QStringLiteral("B1")), 10.0);
}

// A formula that doesn't compile shows the same #ERR as one with a dependency error, but keeps the
// compiler's own code and text, which the tool tip repeats after its prefix.
void tst_TableFormulas::failedCompileShowsError()
{
    Sheet sheet;
    TableCell *a1 = sheet.type(QStringLiteral("A1"), QStringLiteral("=1+"));
    QVERIFY(!a1->formulaOk());
    QCOMPARE(a1->formulaErrorCode(), 5);
    QCOMPARE(a1->formulaErrorText(), QStringLiteral("Invalid Syntax \"+\""));
    QCOMPARE(a1->valueText(), QStringLiteral("#ERR"));
    QCOMPARE(a1->toolTipText(), QStringLiteral("Formula error Invalid Syntax \"+\""));

    // Mending the formula clears the error.
    a1->setValueFromInput(QStringLiteral("=1+2"));
    QVERIFY(a1->formulaOk());
    QCOMPARE(a1->formulaErrorCode(), 0);
    QCOMPARE(a1->formulaErrorText(), QString());
    QCOMPARE(a1->numericValue(), 3.0);
}

// One formula that fails to compile between two good ones is enough to make the whole check fail.
// The failing cell carries its own code, and replacing that one formula turns the result to true.
void tst_TableFormulas::checkFormulasStopsAtFirstFailure()
{
    Sheet sheet;
    sheet.type(QStringLiteral("A1"), QStringLiteral("=1+1"));
    sheet.type(QStringLiteral("A2"), QStringLiteral("=X"));
    sheet.type(QStringLiteral("A3"), QStringLiteral("=2"));
    QVERIFY(!sheet.table.checkFormulas());
    QCOMPARE(sheet.cell(QStringLiteral("A2"))->formulaErrorCode(), 26);

    sheet.type(QStringLiteral("A2"), QStringLiteral("=3"));
    QVERIFY(sheet.table.checkFormulas());
}

void tst_TableFormulas::wordCountCountsWordEnds()
{
    Sheet sheet;
    TableCell *cell = sheet.type(QStringLiteral("A1"), QStringLiteral("two words, and more"));
    cell->updateWordCount();
    QCOMPARE(cell->wordCount(), 4);
    // The return value tells whether the count changed, so a second call on the same text gives
    // false.
    QVERIFY(!cell->updateWordCount());

    // Numbers are no text and keep their count.
    TableCell *number = sheet.type(QStringLiteral("A2"), QStringLiteral("12"));
    QVERIFY(!number->updateWordCount());
    QCOMPARE(number->wordCount(), 0);
}

// A word is counted where it ends, at the first character that can't belong to it or at the end of
// the text. Spaces without a word before them therefore add nothing.
void tst_TableFormulas::wordEndsOfTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("words");
    QTest::newRow("only spaces") << QStringLiteral("   ") << 0;
    QTest::newRow("punctuation between") << QStringLiteral("a-b,c") << 3;
    QTest::newRow("ends with a word") << QStringLiteral("end") << 1;
    QTest::newRow("ends with a stop") << QStringLiteral("the end.") << 2;
    QTest::newRow("underscore joins") << QStringLiteral("snake_case name") << 2;
    // Digits count as soon as the input as a whole is text. "12" alone becomes a number when typed
    // and keeps the count 0, as the test above shows.
    QTest::newRow("digits are word characters") << QStringLiteral("12 apples") << 2;
    QTest::newRow("accented letters") << QString::fromUtf8("\xc3\xa9t\xc3\xa9 \xc3\xa0") << 2;
    // A letter outside the basic plane is one character, not two halves.
    QTest::newRow("letter beyond the basic plane") << QString::fromUtf8("\xf0\x9d\x92\x9c b") << 2;
    QTest::newRow("mark after a letter ends the word") << QString::fromUtf8("e\xcc\x81") << 1;
}

void tst_TableFormulas::wordEndsOfTexts()
{
    QFETCH(QString, text);
    QFETCH(int, words);
    Sheet sheet;
    TableCell *cell = sheet.type(QStringLiteral("A1"), text);
    cell->updateWordCount();
    QCOMPARE(cell->wordCount(), words);
}

// Undefined means beyond the largest table, whose last cell is XFD1048576. A position inside that
// area without a cell is no error and reads 0. The message quotes each reference as it stands in
// the formula.
void tst_TableFormulas::referencesBeyondEveryTableAreUndefined_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("message");

    const QString one = QStringLiteral("Formula in cell D4 depends on undefined cell %1. Cannot continue.");
    QTest::newRow("range past the int range") << "=SUM(A1:HHHHHHHB3)-+C3" << one.arg(QStringLiteral("A1:HHHHHHHB3"));
    QTest::newRow("cell past the last row") << "=A1048577+1" << one.arg(QStringLiteral("A1048577"));
    QTest::newRow("cell past the last column") << "=XFE1*2" << one.arg(QStringLiteral("XFE1"));
    QTest::newRow("row past the int range") << "=C3+A99999999999" << one.arg(QStringLiteral("A99999999999"));
    // Small enough to be spelled out cell by cell, it is still named as written.
    QTest::newRow("short range past the last row") << "=AVERAGE(A1048570:A1048580)"
                                                   << one.arg(QStringLiteral("A1048570:A1048580"));
    // With more than one the message says "cells" and joins them with a comma and no space, in the
    // order of the formula.
    QTest::newRow("two of them") << "=XFE1+SUM(B2:B9999999)"
                                 << QStringLiteral("Formula in cell D4 depends on undefined cells XFE1,B2:B9999999. "
                                                   "Cannot continue.");
}

void tst_TableFormulas::referencesBeyondEveryTableAreUndefined()
{
    QFETCH(QString, formula);
    QFETCH(QString, message);

    Sheet sheet;
    // Gives C3 a cell, so that the far reference is the only unusual one in the formulas that also
    // read C3.
    sheet.type(QStringLiteral("C3"), QStringLiteral("1"));
    TableCell *cell = sheet.type(QStringLiteral("D4"), formula);
    QVERIFY(!cell->formulaOk());
    QCOMPARE(cell->formulaErrorCode(), -1);
    QCOMPARE(cell->formulaErrorText(), message);
    QCOMPARE(cell->valueText(), QStringLiteral("#ERR"));
    // Running the analysis again must give the same message that the cell already holds, so the
    // error does not depend on the moment of typing.
    QCOMPARE(sheet.table.analyseDependencies(), qMakePair(false, message));
    QVERIFY(sheet.table.calculationOrder().isEmpty());
}

namespace {

// The ways a formula can get into a table. Each of them has to pass the same check for references
// out of reach.
enum FormulaRoad { Typed, Read, Pasted };

} // namespace

void tst_TableFormulas::hugeRangeOnEveryRoad_data()
{
    QTest::addColumn<int>("road");
    QTest::newRow("typed") << int(Typed);
    QTest::newRow("read from a document") << int(Read);
    QTest::newRow("pasted") << int(Pasted);
}

// Brings one formula into D4 in three ways and expects the same error each time. A way that walked
// the range cell by cell would have to count up to a column past the int range.
void tst_TableFormulas::hugeRangeOnEveryRoad()
{
    QFETCH(int, road);
    const QString formula = QStringLiteral("=SUM(A1:HHHHHHHB3)-+C3");

    Sheet sheet;
    sheet.type(QStringLiteral("C3"), QStringLiteral("1"));
    switch (road) {
    case Typed:
        sheet.type(QStringLiteral("D4"), formula);
        break;
    case Read:
        // The document brings its own C3, so the formula finds the same neighbour here as on the
        // other roads.
        sheet.table.setXml(QStringLiteral("<?xml version=\"1.0\"?><SpreadSheet size=\"10,10\"><Cells>"
                                          "<Cell coords=\"C3\" valuetype=\"double\" displaytype=\"double\" value=\"1\"/>"
                                          "<Cell coords=\"D4\" valuetype=\"formula\" formula=\"%1\"/>"
                                          "</Cells></SpreadSheet>")
                               .arg(formula));
        break;
    case Pasted: {
        Sheet source;
        source.type(QStringLiteral("B2"), formula);
        // The caller owns the object that mimeData() returns, so the scoped pointer deletes it. By
        // Qt's convention row and column -1 mean a drop right on the given index, here D4.
        QScopedPointer<QMimeData> data(source.table.mimeData({source.table.index(1, 1)}));
        QVERIFY(sheet.table.dropMimeData(data.data(), Qt::CopyAction, -1, -1, sheet.table.index(3, 3)));
        break;
    }
    }
    TableCell *cell = sheet.cell(QStringLiteral("D4"));
    QVERIFY(cell);
    // Looks for the range alone and not the whole text: pasting from B2 to D4 may move the C3
    // beside it, while the range must come through as written.
    QVERIFY(cell->formula().contains(QStringLiteral("A1:HHHHHHHB3")));
    QCOMPARE(cell->valueText(), QStringLiteral("#ERR"));
    QCOMPARE(cell->formulaErrorText(),
             QStringLiteral("Formula in cell D4 depends on undefined cell A1:HHHHHHHB3. Cannot continue."));
}

// The counterpart to the undefined references: the very last cell is still allowed. The range
// starts in column B, so neither A1 nor A2 lies within it, and the sum is 2 + 5 plus 0 for the
// empty corner, until J10 adds 3.
void tst_TableFormulas::edgesOfTheLargestTableStillRead()
{
    Sheet sheet;
    sheet.type(QStringLiteral("B2"), QStringLiteral("2"));
    sheet.type(QStringLiteral("C3"), QStringLiteral("5"));
    // Up to the last cell of the largest table, and the row just above the table.
    sheet.type(QStringLiteral("A1"), QStringLiteral("=SUM(B1:XFD1048576)+XFD1048576"));
    sheet.type(QStringLiteral("A2"), QStringLiteral("=A0+1"));
    QVERIFY(sheet.cell(QStringLiteral("A1"))->formulaOk());
    QCOMPARE(sheet.number(QStringLiteral("A1")), 7.0);
    QCOMPARE(sheet.number(QStringLiteral("A2")), 1.0);
    sheet.type(QStringLiteral("J10"), QStringLiteral("3"));
    QCOMPARE(sheet.number(QStringLiteral("A1")), 10.0);
}

// Each row names a file in the formula corpus, so a new finding needs its input stored there and
// one more row here.
void tst_TableFormulas::fuzzerFindings_data()
{
    QTest::addColumn<QString>("name");
    // A range to a column past the int range overflowed while it was walked, endlessly.
    QTest::newRow("range past the int range") << QStringLiteral("huge-range");
}

// Most steps have no expected value, since the point is that they return at all for such input.
// The comparisons at the end only make sure that the table can still be written out and that the
// input was taken as a formula.
void tst_TableFormulas::fuzzerFindings()
{
    QFETCH(QString, name);
    // QFINDTESTDATA looks for the path relative to this source file, among other places, so the
    // test doesn't depend on the directory it is started from.
    QFile file(QFINDTESTDATA(QStringLiteral("../../fuzz/corpus/formula/") + name));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
    const QString text = QString::fromUtf8(file.readAll());

    // What the formula fuzzer does with its input.
    Orvan::Util::Formula plain;
    plain.setFormula(text);
    plain.evaluate();
    TableFormula::shiftReferences(text, 3, -2);
    Table table(QUuid(), nullptr, QSize(4, 4));
    table.createTableCell(0, 0)->setValueFromInput(QStringLiteral("2"));
    table.createTableCell(1, 1)->setValueFromInput(QStringLiteral("=A1*2"));
    TableCell *cell = table.createTableCell(2, 2);
    // The added equals sign makes the table take the text as a formula whatever it begins with.
    // The cell is C3 of a 4 by 4 table, beside a number in A1 and a formula in B2 that the input
    // may refer to.
    cell->setValueFromInput(QString(QLatin1Char('=') + text));
    table.recalculate();
    QVERIFY(!table.toHtml().isEmpty());
    QVERIFY(cell->isFormula());
}

// The moc include that follows is needed because the Q_OBJECT class is declared in this source
// file and not in a header.
TW_TEST_MAIN(tst_TableFormulas)
#include "tst_tableformulas.moc"
