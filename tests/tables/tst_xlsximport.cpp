/*
 * Exercises the import of .xlsx sheets into Table, from listing sheet names to values, formulas,
 * styles, limits and failures. Most tests read a fixture workbook into a map from member path to
 * bytes, replace or drop single members, write the map out as a new zip in a temporary folder and
 * import that. They then compare the table's cells with what the changed XML should give.
 * Functions ending in _data supply the rows for the test of the same name, and files made along
 * the way share one folder and one counter. The last test instead has LibreOffice convert a small
 * CSV table, and is skipped when no such workbook can be made.
 */
#include "core/Exception.h"
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tests/support/TestRegistry.h"

#include <KArchive>
#include <KArchiveDirectory>
#include <KArchiveFile>
#include <KZip>

#include <QGuiApplication>
#include <QMap>
#include <QPalette>
#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cstring>

using Orvan::TableLib::Table;
using Orvan::TableLib::TableCell;
using Orvan::Util::Exception;

namespace {

using Members = QMap<QString, QByteArray>;

// The folder comes from the environment. With the variable unset the path becomes "/" plus the
// name, which init() reports as a missing file before a test body runs.
QString fixturePath(const QString &name)
{
    return qEnvironmentVariable("TW_TABLE_FIXTURES") + QLatin1Char('/') + name;
}

// Walks the archive depth first and keys each file by its full path inside the zip. The prefix is
// either empty or ends in a slash, so the file sheet1.xml reached through xl/ and worksheets/ is
// stored as "xl/worksheets/sheet1.xml", the form writeWorkbook() needs to rebuild the same tree.
void collectMembers(const KArchiveDirectory *directory, const QString &prefix, Members &members)
{
    for (const QString &name : directory->entries()) {
        const KArchiveEntry *entry = directory->entry(name);
        // isDirectory() decides which static_cast is valid: an entry is either a directory to
        // descend into or a file whose unpacked bytes are taken. The bytes are held in the map, so
        // it stays usable after the archive is closed.
        if (entry->isDirectory())
            collectMembers(static_cast<const KArchiveDirectory *>(entry), prefix + name + QLatin1Char('/'), members);
        else
            members.insert(prefix + name, static_cast<const KArchiveFile *>(entry)->data());
    }
}

// The members of the workbook LibreOffice wrote (fixtures/make-xlsx-fixtures.sh).
Members writtenWorkbook()
{
    Members members;
    KZip zip(fixturePath(QStringLiteral("workbook.xlsx")));
    // A workbook that cannot be opened gives an empty map rather than an error.
    if (zip.open(QIODevice::ReadOnly))
        collectMembers(zip.directory(), QString(), members);
    return members;
}

// Packs the members in the map's key order, that is, sorted by path. Returns false as soon as
// opening, a single write or the final close fails, so true means a complete archive.
bool writeWorkbook(const QString &fileName, const Members &members)
{
    KZip zip(fileName);
    if (!zip.open(QIODevice::WriteOnly))
        return false;
    for (auto it = members.cbegin(); it != members.cend(); ++it) {
        if (!zip.writeFile(it.key(), it.value()))
            return false;
    }
    // Closing writes the zip's central directory, without which the file cannot be read, so its
    // result counts as much as that of the writes.
    return zip.close();
}

// Wraps ready-made row elements in the smallest worksheet the tests need. The argument goes in as
// it is, without escaping, so callers must pass well-formed <row> elements unless they want a
// parse error.
QByteArray sheetXml(const QByteArray &cells)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        + cells + "</sheetData></worksheet>";
}

// The cell's display text, or "-" where there is no cell.
QString textAt(const Table &table, int row, int column)
{
    const TableCell *cell = table.cell(row, column);
    // An empty result therefore means a cell that exists but shows nothing, which is a different
    // outcome from "-".
    return cell ? cell->valueText() : QStringLiteral("-");
}

} // namespace

// QTest runs the private slots in the order declared, on one object, so the members below keep
// their values from one test to the next. Tests stay independent because each builds its own Table
// and, where it changes a workbook, starts from a fresh copy of the members.
class tst_XlsxImport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void sheetNamesInWorkbookOrder();
    void writtenSheetImports();
    void otherSheetsAndReorderedMembers();
    void sharedFormulasMoveWithTheirCells();
    void valuesByCellType_data();
    void valuesByCellType();
    void numbersAsQtReadsThem_data();
    void numbersAsQtReadsThem();
    void cellsOutOfOrderAndRepeated();
    void fillsAndIndexedColours();
    void workbookWithoutSharedStrings();
    void prefixedElementsImport();
    void badFilesChangeNothing_data();
    void badFilesChangeNothing();
    void oversizedMemberIsRefused();
    void numbersOfAConvertedTableAreNumbers_data();
    void numbersOfAConvertedTableAreNumbers();

private:
    // Copies the fixture workbook with some members replaced or added and others left out, and
    // returns the path of the new file, or an empty string if it could not be written. Removals
    // come after changes, so a name given in both ends up missing.
    QString workbookWith(const Members &changes, const QStringList &removed = {});
    // The workbook LibreOffice writes from a small CSV table, made once; empty without it.
    QString convertedTable();
    // Set only after a successful conversion. After a failed one it stays empty, and the next call
    // tries again.
    QString m_converted;
    // Holds every workbook the tests write and LibreOffice's profile; it is deleted together with
    // the test object.
    QTemporaryDir m_dir;
    // Numbers the generated files, for both the "book" and the "styled" names, so that a test
    // making several workbooks never overwrites one of its earlier ones.
    int m_files = 0;
};

// Runs before each test function and each data row. A failure here keeps the test body from
// running, so the tests can rely on a usable folder and an existing fixture.
void tst_XlsxImport::init()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFile::exists(fixturePath(QStringLiteral("workbook.xlsx"))), "TW_TABLE_FIXTURES names the fixtures folder");
}

QString tst_XlsxImport::workbookWith(const Members &changes, const QStringList &removed)
{
    // Read anew from the fixture on every call, so a change made for one test cannot leak into the
    // next.
    Members members = writtenWorkbook();
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        members.insert(it.key(), it.value());
    for (const QString &name : removed)
        members.remove(name);
    const QString path = m_dir.filePath(QStringLiteral("book%1.xlsx").arg(++m_files));
    return writeWorkbook(path, members) ? path : QString();
}

// The order matters because importXlsxSheet() picks a sheet by its zero-based index.
void tst_XlsxImport::sheetNamesInWorkbookOrder()
{
    QCOMPARE(Table::xlsxSheetNames(fixturePath(QStringLiteral("workbook.xlsx"))),
             QStringList({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}));
}

void tst_XlsxImport::writtenSheetImports()
{
    // The size is given as columns by rows: 4 columns and 6 rows, which makes row 5, column 3 the
    // last place. "old" sits where the sheet has a cell and must be overwritten; "kept" lies
    // beyond the sheet's cells and must survive.
    Table table(QUuid(), nullptr, QSize(4, 6));
    table.createTableCell(0, 0)->setValue(QStringLiteral("old"));
    table.createTableCell(5, 3)->setValue(QStringLiteral("kept"));
    // Created after the two cells are filled, so it counts the import's signals alone. One import
    // must announce itself once, however many cells it sets.
    QSignalSpy changes(&table, &Table::tableChanged);

    QVERIFY(table.importXlsxSheet(fixturePath(QStringLiteral("workbook.xlsx")), 0));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(table.state(), int(Table::StateLive));

    // Shared strings, numbers and formulas, recalculated once the sheet is in.
    const TableCell *name = table.cell(0, 0);
    QCOMPARE(name->valueText(), QStringLiteral("Name"));
    QCOMPARE(name->valueType(), int(TableCell::ValueString));
    QCOMPARE(name->displayType(), int(TableCell::DisplayString));
    QCOMPARE(table.cell(0, 1)->numericValue(), 1.5);
    QCOMPARE(table.cell(0, 2)->formula(), QStringLiteral("=B1*2"));
    QCOMPARE(table.cell(3, 2)->formula(), QStringLiteral("=SUM(C1:C3)"));
    // C1 is 1.5 * 2 = 3, so C2 and C3 contribute the other 10.
    QCOMPARE(table.cell(3, 2)->numericValue(), 13.0);

    // The styled cell: font, alignment and its yellow fill.
    const TableCell *total = table.cell(2, 0);
    QCOMPARE(total->valueText(), QStringLiteral("Total"));
    QCOMPARE(total->font().family(), QStringLiteral("Arial"));
    QCOMPARE(total->font().pointSizeF(), 14.0);
    QCOMPARE(total->font().weight(), int(QFont::Bold));
    QVERIFY(total->font().italic());
    QCOMPARE(int(total->alignment()), 4 | 32);
    QCOMPARE(total->backgroundColor(), QColor(255, 255, 0));
    QCOMPARE(table.cell(0, 0)->backgroundColor(), table.defaultBackgroundColor());

    // Merged cells are not merged; the covered, styled cell becomes the number 0.
    QCOMPARE(table.cell(3, 0)->valueText(), QStringLiteral("Merged"));
    QCOMPARE(table.cell(3, 0)->colSpan(), 1);
    QCOMPARE(table.cell(3, 1)->valueType(), int(TableCell::ValueDouble));
    QCOMPARE(table.cell(3, 1)->numericValue(), 0.0);

    // Cells the sheet does not name stay.
    QCOMPARE(textAt(table, 5, 3), QStringLiteral("kept"));
    // The sheet reaches 3 columns and 4 rows, which fits into 4 by 6, so the table neither grows
    // nor shrinks to the sheet's size.
    QCOMPARE(table.tableSize(), QSize(4, 6));
}

void tst_XlsxImport::otherSheetsAndReorderedMembers()
{
    Table gamma;
    gamma.importXlsxSheet(fixturePath(QStringLiteral("workbook.xlsx")), 2);
    QCOMPARE(gamma.cell(0, 0)->numericValue(), 42.0);

    // The workbook's relationships say which member holds a sheet, not its position.
    Members members = writtenWorkbook();
    // Swaps the targets of the first two sheets by way of a temporary name. Replacing sheet1 by
    // sheet2 directly would leave both relationships with the same target, and the next
    // replacement could no longer tell them apart. replace() works in place, so rels holds the
    // result.
    QByteArray rels = members.value(QStringLiteral("xl/_rels/workbook.xml.rels"));
    rels.replace("worksheets/sheet1.xml", "worksheets/first.xml").replace("worksheets/sheet2.xml", "worksheets/sheet1.xml")
        .replace("worksheets/first.xml", "worksheets/sheet2.xml");
    const QString swapped = workbookWith({{QStringLiteral("xl/_rels/workbook.xml.rels"), rels}});
    // A table smaller than the sheet grows to show all of it.
    Table alpha(QUuid(), nullptr, QSize(1, 1));
    // Index 1 now leads to the member sheet1.xml, so the first sheet's content appears under the
    // second sheet's index, and index 0 gives the second sheet's content below.
    alpha.importXlsxSheet(swapped, 1);
    QCOMPARE(textAt(alpha, 0, 0), QStringLiteral("Name"));
    // The furthest cell is C4, hence 3 columns by 4 rows.
    QCOMPARE(alpha.tableSize(), QSize(3, 4));
    Table beta;
    beta.importXlsxSheet(swapped, 0);
    QCOMPARE(textAt(beta, 0, 0), QStringLiteral("second"));
}

// A1 is the master of group 0 and the only cell with formula text; A2 and A3 name just the group.
// Their formulas must be derived by shifting the master's relative references by the distance
// between the cells, so two rows down B1*2 turns into B3*2.
void tst_XlsxImport::sharedFormulasMoveWithTheirCells()
{
    const QString path = workbookWith({{QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml(
        "<row r=\"1\"><c r=\"A1\"><f t=\"shared\" ref=\"A1:A3\" si=\"0\">B1*2</f><v>2</v></c><c r=\"B1\"><v>1</v></c></row>"
        "<row r=\"2\"><c r=\"A2\"><f t=\"shared\" si=\"0\"/><v>4</v></c><c r=\"B2\"><v>2</v></c></row>"
        "<row r=\"3\"><c r=\"A3\"><f t=\"shared\" si=\"0\"/><v>6</v></c><c r=\"B3\"><v>5</v></c></row>"
        "<row r=\"4\"><c r=\"A4\"><f t=\"shared\" si=\"0\"/><v>9</v></c></row>")}});
    Table table;
    table.importXlsxSheet(path, 0);
    QCOMPARE(table.cell(0, 0)->formula(), QStringLiteral("=B1*2"));
    QCOMPARE(table.cell(1, 0)->formula(), QStringLiteral("=B2*2"));
    QCOMPARE(table.cell(2, 0)->formula(), QStringLiteral("=B3*2"));
    // The file stores 6 as the result of A3, but B3 is 5, so only a recalculation gives 5 * 2 =
    // 10.
    QCOMPARE(table.cell(2, 0)->numericValue(), 10.0);
    // A4 lies outside every master's range: no formula, and its type gives no value.
    QCOMPARE(table.cell(3, 0)->formula(), QString());
    QCOMPARE(table.cell(3, 0)->valueType(), int(TableCell::ValueDouble));
}

// The text column holds the expected display text, except for the formula row, where it holds the
// formula itself.
void tst_XlsxImport::valuesByCellType_data()
{
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("valueType");

    // Shared string 1 of the written workbook is "Total".
    QTest::newRow("shared string") << QByteArray("<c r=\"A1\" t=\"s\"><v>1</v></c>") << "Total" << int(TableCell::ValueString);
    // A bad index is not an error: the cell is still made, as an empty string.
    QTest::newRow("string index out of range") << QByteArray("<c r=\"A1\" t=\"s\"><v>99</v></c>") << "" << int(TableCell::ValueString);
    QTest::newRow("number without type") << QByteArray("<c r=\"A1\"><v>2.5</v></c>") << "2.5" << int(TableCell::ValueDouble);
    QTest::newRow("number typed n") << QByteArray("<c r=\"A1\" t=\"n\"><v>7</v></c>") << "7" << int(TableCell::ValueDouble);
    QTest::newRow("boolean gets nothing") << QByteArray("<c r=\"A1\" t=\"b\"><v>1</v></c>") << "" << int(TableCell::ValueString);
    QTest::newRow("inline string gets nothing") << QByteArray("<c r=\"A1\" t=\"inlineStr\"><is><t>x</t></is></c>") << ""
                                                << int(TableCell::ValueString);
    // The formula takes precedence over both the declared text type and the stored result "ab".
    QTest::newRow("formula with a text result") << QByteArray("<c r=\"A1\" t=\"str\"><f>1+1</f><v>ab</v></c>") << "=1+1"
                                                << int(TableCell::ValueFormula);
    QTest::newRow("lower-case reference") << QByteArray("<c r=\"a1\"><v>3</v></c>") << "3" << int(TableCell::ValueDouble);
}

void tst_XlsxImport::valuesByCellType()
{
    QFETCH(QByteArray, cell);
    QFETCH(QString, text);
    QFETCH(int, valueType);

    // Each tested cell is followed by one without an r attribute, which is what the final count of
    // one cell checks.
    const QString path = workbookWith({{QStringLiteral("xl/worksheets/sheet1.xml"),
                                        sheetXml("<row r=\"1\">" + cell + "<c><v>5</v></c></row>")}});
    Table table;
    table.importXlsxSheet(path, 0);
    // Stops here when the cell is missing, before the lines below dereference it.
    QVERIFY(table.cell(0, 0));
    QCOMPARE(table.cell(0, 0)->valueType(), valueType);
    // A formula cell shows its result as its text, so the row's expected "=1+1" has to be compared
    // with formula().
    if (valueType == int(TableCell::ValueFormula))
        QCOMPARE(table.cell(0, 0)->formula(), text);
    else
        QCOMPARE(table.cell(0, 0)->valueText(), text);
    // The cell without a position is skipped, never placed somewhere.
    QCOMPARE(table.cellItemCount(), 1);
}

// Each row carries two unrelated inputs, a number's text and a shared string index, so one import
// covers both. No results are listed; the test works them out with Qt's own conversions.
void tst_XlsxImport::numbersAsQtReadsThem_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stringIndex");

    // Plain decimals and the forms beside them (exponents, signs, blanks, leading zeros,
    // more digits than a double holds exactly): each cell's number is the one Qt reads.
    QTest::newRow("integer") << "1799820" << "1";
    QTest::newRow("fraction") << "12345.25" << "01";
    QTest::newRow("inexact tenth") << "0.1" << " 1";
    QTest::newRow("many fraction digits") << "0.30000000000000004" << "+1";
    QTest::newRow("fifteen digits") << "-123456789.012345" << "1 ";
    // This is 2^53 + 1, which a double cannot hold; it rounds to 9007199254740992. The index
    // beside it is hexadecimal, which toInt() refuses in base 10.
    QTest::newRow("sixteen digits") << "9007199254740993" << "0x1";
    // The number must keep its sign as a negative zero, while the index reads as a plain 0 and is
    // valid.
    QTest::newRow("negative zero") << "-0" << "-0";
    QTest::newRow("leading zeros") << "007.50" << "0000000001";
    QTest::newRow("exponent") << "1.5E-3" << "1.0";
    QTest::newRow("blank around") << " 42 " << "";
    QTest::newRow("dot without digits after") << "5." << "1e0";
    // The index is larger than an int can hold (2147483647), so the conversion fails and the cell
    // is expected to be empty.
    QTest::newRow("dot without digits before") << "-.5" << "99999999999";
    QTest::newRow("not a number") << "abc" << "abc";
}

void tst_XlsxImport::numbersAsQtReadsThem()
{
    QFETCH(QString, value);
    QFETCH(QString, stringIndex);

    const QString path = workbookWith({{QStringLiteral("xl/worksheets/sheet1.xml"),
                                        sheetXml("<row r=\"1\"><c r=\"A1\"><v>" + value.toUtf8() + "</v></c>"
                                                 "<c r=\"B1\"><f>A1*1</f><v>" + value.toUtf8() + "</v></c>"
                                                 "<c r=\"C1\" t=\"s\"><v>" + stringIndex.toUtf8() + "</v></c></row>")}});
    Table table;
    table.importXlsxSheet(path, 0);
    const double expected = value.toDouble();
    // Column 0 is the plain number and column 1 the formula A1*1, which must yield the same bits:
    // multiplying by one changes no value, and -0 * 1 is still -0.
    for (int column = 0; column < 2; ++column) {
        const QVariant number = table.cell(0, column)->value();
        QCOMPARE(number.userType(), int(QMetaType::Double));
        // Bit for bit, the sign of a zero included.
        const double imported = number.toDouble();
        // memcmp tells -0 from 0, which == treats as equal. The 17 digits in the message are
        // enough to tell any two doubles apart.
        QVERIFY2(std::memcmp(&imported, &expected, sizeof expected) == 0, qPrintable(QString::number(imported, 'g', 17)));
    }

    // A shared string's index reads as QString::toInt reads it: the same text as the index
    // written plainly, or none.
    bool ok = false;
    const int index = stringIndex.toInt(&ok);
    QString expectedText;
    if (ok) {
        Table plain;
        // Imports a second workbook with the index in plain form, so "0000000001" is compared with
        // what "1" gives. An index without a string behind it then needs no special case, as both
        // lookups must agree.
        plain.importXlsxSheet(workbookWith({{QStringLiteral("xl/worksheets/sheet1.xml"),
                                             sheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>" + QByteArray::number(index)
                                                      + "</v></c></row>")}}),
                              0);
        expectedText = plain.cell(0, 0)->valueText();
    }
    QCOMPARE(table.cell(0, 2)->valueText(), expectedText);
}

void tst_XlsxImport::cellsOutOfOrderAndRepeated()
{
    // In order at first, then a cell before the last one and a place met again: the later
    // cell of a place wins, and formulas find every cell by its coordinates.
    const QString path = workbookWith({{QStringLiteral("xl/worksheets/sheet1.xml"),
                                        sheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"C1\"><v>3</v></c>"
                                                 "<c r=\"B1\"><v>2</v></c><c r=\"C1\"><v>4</v></c></row>"
                                                 "<row r=\"2\"><c r=\"A2\"><f>A1+B1+C1</f><v>0</v></c>"
                                                 "<c r=\"B2\"><f>SUM(A1:C1)</f><v>0</v></c></row>")}});
    Table table;
    table.importXlsxSheet(path, 0);
    // The sheet lists six cell elements, but C1 appears twice, which leaves five cells.
    QCOMPARE(table.cellItemCount(), 5);
    QCOMPARE(table.cell(0, 2)->numericValue(), 4.0);
    // Compares pointers: the lookup by key and the one by position must lead to the same object,
    // also after the repeated C1.
    QCOMPARE(table.cellByKey(QStringLiteral("C1")), table.cell(0, 2));
    QCOMPARE(table.cellByKey(QStringLiteral("A1")), table.cell(0, 0));
    QCOMPARE(table.cellByKey(QStringLiteral("A2")), table.cell(1, 0));
    // 1 + 2 + 4 = 7. Had the first C1 stayed, or the formula found it, the sum would be 6.
    QCOMPARE(table.cell(1, 0)->valueText(), QStringLiteral("7"));
    QCOMPARE(table.cell(1, 1)->valueText(), QStringLiteral("7"));
    // Every cell is found by its id too.
    for (TableCell *cell : table.cellList())
        QCOMPARE(table.findItem(cell->id()), cell);

    // A second import over the first writes over its cells.
    table.importXlsxSheet(workbookWith({{QStringLiteral("xl/worksheets/sheet1.xml"),
                                         sheetXml("<row r=\"1\"><c r=\"A1\"><v>10</v></c></row>")}}),
                          0);
    // The second sheet names A1 alone. That cell is reused and the other four stay, so the count
    // does not change.
    QCOMPARE(table.cellItemCount(), 5);
    // The formula from the first import is recalculated with the new A1: 10 + 2 + 4 = 16.
    QCOMPARE(table.cell(1, 0)->valueText(), QStringLiteral("16"));
}

void tst_XlsxImport::fillsAndIndexedColours()
{
    QByteArray styles = writtenWorkbook().value(QStringLiteral("xl/styles.xml"));
    const int fills = styles.indexOf("<fills");
    // The 8 is the length of "</fills>", which moves the end past the closing tag so that the
    // whole element is replaced.
    const int fillsEnd = styles.indexOf("</fills>") + 8;
    styles.replace(fills, fillsEnd - fills,
                   "<fills count=\"4\"><fill><patternFill patternType=\"none\"/></fill>"
                   "<fill><patternFill patternType=\"gray125\"/></fill>"
                   "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFFFFF00\"/><bgColor indexed=\"64\"/></patternFill></fill>"
                   "<fill><patternFill patternType=\"solid\"><fgColor theme=\"4\"/><bgColor indexed=\"10\"/></patternFill></fill>"
                   "</fills>");
    // Searched only after the fills have been replaced, since that changes the length of the text
    // and would make earlier offsets wrong. The 10 below is the length of "</cellXfs>".
    const int xfs = styles.indexOf("<cellXfs");
    const int xfsEnd = styles.indexOf("</cellXfs>") + 10;
    // Both lists count from 0. A cell's s attribute picks an xf, whose fillId picks a fill: s="1"
    // leads to fill 2, the yellow one, and s="2" to fill 3. D1 asks for format 9, but the list
    // ends at 3.
    styles.replace(xfs, xfsEnd - xfs,
                   "<cellXfs count=\"4\"><xf fontId=\"0\" fillId=\"0\"/>"
                   "<xf fontId=\"0\" fillId=\"2\" applyFill=\"1\"/>"
                   "<xf fontId=\"0\" fillId=\"3\" applyFill=\"1\" applyProtection=\"1\"><protection locked=\"1\"/></xf>"
                   "<xf fontId=\"99\" fillId=\"2\" applyFill=\"0\" applyFont=\"1\" applyAlignment=\"1\"/></cellXfs>");
    const QString path = workbookWith({{QStringLiteral("xl/styles.xml"), styles},
                                       {QStringLiteral("xl/worksheets/sheet1.xml"),
                                        sheetXml("<row r=\"1\"><c r=\"A1\" s=\"1\"/><c r=\"B1\" s=\"2\"/><c r=\"C1\" s=\"3\"/>"
                                                 "<c r=\"D1\" s=\"9\"/></row>")}});
    Table table;
    table.importXlsxSheet(path, 0);
    const QPalette palette = QGuiApplication::palette();

    // The fill's fgColor becomes the cell's background, and its bgColor the cell's text colour;
    // index 64 there stands for the palette's window text.
    QCOMPARE(table.cell(0, 0)->backgroundColor(), QColor(255, 255, 0));
    QCOMPARE(table.cell(0, 0)->color(), palette.color(QPalette::WindowText));
    QVERIFY(!table.cell(0, 0)->isLocked());
    // A theme colour is not looked up in the workbook's theme; the background becomes the
    // palette's window colour.
    QCOMPARE(table.cell(0, 1)->backgroundColor(), palette.color(QPalette::Window));
    // A1 and B1 use the same font, so their differing text colours can come only from the fills'
    // bgColor, here index 10, which is red.
    QCOMPARE(table.cell(0, 1)->color(), QColor(255, 0, 0));
    // Locking follows the protection element of the format; A1's format has none and stays
    // unlocked.
    QVERIFY(table.cell(0, 1)->isLocked());
    // Fill switched off, an unknown font and no alignment element: default font, alignment 0.
    QCOMPARE(table.cell(0, 2)->backgroundColor(), table.defaultBackgroundColor());
    QCOMPARE(table.cell(0, 2)->font(), QFont());
    QCOMPARE(int(table.cell(0, 2)->alignment()), 0);
    // A format index beyond the list leaves the cell as the table makes it, with the value 0.
    QCOMPARE(table.cell(0, 3)->font(), table.defaultFont());
    QCOMPARE(table.cell(0, 3)->numericValue(), 0.0);
}

void tst_XlsxImport::workbookWithoutSharedStrings()
{
    // Only the member goes; the rest of the workbook is unchanged. Its absence must not fail the
    // import: numbers arrive as usual, and string cells are made but stay empty.
    const QString path = workbookWith({}, {QStringLiteral("xl/sharedStrings.xml")});
    QCOMPARE(Table::xlsxSheetNames(path).size(), 3);
    Table table;
    table.importXlsxSheet(path, 0);
    QCOMPARE(table.cell(0, 1)->numericValue(), 1.5);
    QCOMPARE(textAt(table, 0, 0), QString());

    // A rich-text shared string counts only its direct text parts: here none.
    const QByteArray strings = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                               "<si><r><t>bold</t></r><r><t> part</t></r></si><si><t>plain</t></si></sst>";
    Table rich;
    rich.importXlsxSheet(workbookWith({{QStringLiteral("xl/sharedStrings.xml"), strings},
                                       {QStringLiteral("xl/worksheets/sheet1.xml"),
                                        sheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>")}}),
                         0);
    // The rich string yields no text but still occupies index 0, so "plain" is found at index 1.
    // Dropping the empty entry would shift every later string.
    QCOMPARE(textAt(rich, 0, 0), QString());
    QCOMPARE(textAt(rich, 0, 1), QStringLiteral("plain"));
}

// Elements have to be recognised by namespace-aware name, not by the literal tag "c" or "v". The
// sheet is written out here because sheetXml() uses the default namespace and thus no prefixes.
void tst_XlsxImport::prefixedElementsImport()
{
    const QByteArray sheet = "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                             "<x:sheetData><x:row r=\"2\"><x:c r=\"B2\"><x:v>8</x:v></x:c></x:row></x:sheetData></x:worksheet>";
    Table table;
    table.importXlsxSheet(workbookWith({{QStringLiteral("xl/worksheets/sheet1.xml"), sheet}}), 0);
    QCOMPARE(table.cell(1, 1)->numericValue(), 8.0);
}

// member names the part to replace with bytes; empty bytes mean that it is removed. The members
// "*" and "*zip" instead ask for a file that is no zip and for a zip without an xl folder. In
// message, "*" matches any text, such as the parser's wording or a path.
void tst_XlsxImport::badFilesChangeNothing_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("sheet");
    QTest::addColumn<QString>("message");

    QTest::newRow("broken styles") << "xl/styles.xml" << QByteArray("<styleSheet><fonts></styleSheet>") << 0
                                   << "Error '*' when parsing styles.xml file";
    // The cell A1 is well-formed and read before the missing end tag is met, so this row shows
    // that cells already parsed must not reach the table when a later part fails.
    QTest::newRow("broken sheet at its end") << "xl/worksheets/sheet1.xml"
                                             << sheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>").replace("</worksheet>", "")
                                             << 0 << "Error '*' when parsing sheet1.xml file";
    QTest::newRow("missing styles") << "xl/styles.xml" << QByteArray() << 0 << "Failed to find 'styles.xml'";
    QTest::newRow("missing workbook") << "xl/workbook.xml" << QByteArray() << 0 << "Failed to find 'workbook.xml'";
    // The empty name matches no member, so the workbook stays whole. The index counts from 0 and
    // the message from 1, hence sheet6.xml for 5.
    QTest::newRow("no such sheet") << "" << QByteArray() << 5 << "Failed to find 'sheet6.xml'";
    QTest::newRow("ten million rows") << "xl/worksheets/sheet1.xml"
                                      << sheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                                                  "<row r=\"10000000\"><c r=\"A10000000\"><v>1</v></c></row>")
                                      << 0 << "Cell 'A10000000' in sheet1.xml lies outside the largest table*";
    QTest::newRow("column beyond the largest") << "xl/worksheets/sheet1.xml" << sheetXml("<row r=\"1\"><c r=\"ZZZZ1\"/></row>") << 0
                                               << "Cell 'ZZZZ1' in sheet1.xml lies outside the largest table*";
    // Thousands of masters, and cells without a group that none of them covers: matching every
    // cell against every master would take hours.
    QByteArray masters;
    QByteArray users;
    for (int i = 1; i <= 8000; ++i) {
        // Each master's range is just its own cell, so none reaches column B. Without a limit, the
        // 8000 masters and 8000 users would make 64 million pairs to check.
        masters += "<c r=\"A" + QByteArray::number(i) + "\"><f t=\"shared\" ref=\"A" + QByteArray::number(i) + "\">1</f></c>";
        users += "<c r=\"B" + QByteArray::number(i) + "\"><f t=\"shared\"/></c>";
    }
    QTest::newRow("shared formulas without end") << "xl/worksheets/sheet1.xml"
                                                 << sheetXml("<row r=\"1\">" + masters + users + "</row>") << 0
                                                 << "Too many shared formulas in sheet1.xml";
    QTest::newRow("not a zip") << "*" << QByteArray("PK\3\4 not really") << 0 << "Failed to open file '*' for reading";
    QTest::newRow("no xl folder") << "*zip" << QByteArray() << 0 << "Failed to find 'xl' folder";
}

void tst_XlsxImport::badFilesChangeNothing()
{
    QFETCH(QString, member);
    QFETCH(QByteArray, bytes);
    QFETCH(int, sheet);
    QFETCH(QString, message);

    QString path;
    // The two special names are tested before the empty bytes, because the "*zip" row has empty
    // bytes too and would otherwise be taken for a removal.
    if (member == QLatin1String("*")) {
        path = m_dir.filePath(QStringLiteral("plain.xlsx"));
        // Goes out of scope at the end of this branch, which closes the file and flushes its bytes
        // before the import reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    } else if (member == QLatin1String("*zip")) {
        path = m_dir.filePath(QStringLiteral("other.xlsx"));
        QVERIFY(writeWorkbook(path, {{QStringLiteral("word/document.xml"), QByteArray("<document/>")}}));
    } else if (bytes.isEmpty()) {
        path = workbookWith({}, {member});
    } else {
        path = workbookWith({{member, bytes}});
    }

    Table table(QUuid(), nullptr, QSize(3, 3));
    table.createTableCell(0, 0)->setValue(QStringLiteral("mine"));
    // A snapshot of all texts, compared after the failed import: a refused file must leave the
    // contents as they were, put the table back in its live state and send no change signal.
    const QList<QStringList> before = table.cellTexts();
    QSignalSpy changes(&table, &Table::tableChanged);
    try {
        table.importXlsxSheet(path, sheet);
        // QFAIL records the failure and returns from the function, so an import that wrongly
        // succeeds is reported here and does not reach the checks below.
        QFAIL("the import must fail");
    } catch (const Exception &e) {
        // exactMatch() demands that the pattern cover the whole message, not just a part of it.
        QVERIFY2(QRegExp(message, Qt::CaseSensitive, QRegExp::Wildcard).exactMatch(e.message()), qPrintable(e.message()));
        QCOMPARE(e.code(), Exception::GeneralFailure);
    }
    QCOMPARE(table.cellTexts(), before);
    QCOMPARE(table.state(), int(Table::StateLive));
    QCOMPARE(changes.count(), 0);
}

void tst_XlsxImport::oversizedMemberIsRefused()
{
    // A sheet that unpacks to more than 256 MiB from a file of a few hundred kilobytes.
    const QString path = m_dir.filePath(QStringLiteral("bomb.xlsx"));
    {
        Members members = writtenWorkbook();
        // The original sheet is left out so that the large one written below is the only entry of
        // that name.
        members.remove(QStringLiteral("xl/worksheets/sheet1.xml"));
        KZip zip(path);
        QVERIFY(zip.open(QIODevice::WriteOnly));
        for (auto it = members.cbegin(); it != members.cend(); ++it)
            QVERIFY(zip.writeFile(it.key(), it.value()));
        // One chunk is 1 MiB of spaces, and 257 of them make 269484032 bytes, 1 MiB over the limit
        // of 268435456.
        const QByteArray chunk(1 << 20, ' ');
        // Streams the member in pieces, which avoids building all 257 MiB in memory. The calls
        // must come in the order prepareWriting, writeData, finishWriting, with the total size
        // given at the end.
        QVERIFY(zip.prepareWriting(QStringLiteral("xl/worksheets/sheet1.xml"), QString(), QString(), 257 * chunk.size()));
        for (int i = 0; i < 257; ++i)
            QVERIFY(zip.writeData(chunk.constData(), chunk.size()));
        QVERIFY(zip.finishWriting(257 * chunk.size()));
        QVERIFY(zip.close());
    }
    // Shows that the file itself is small, so the refusal below must come from the unpacked size
    // and not from the size on disk.
    QVERIFY(QFileInfo(path).size() < 2 * 1024 * 1024);
    Table table;
    try {
        table.importXlsxSheet(path, 0);
        QFAIL("the import must fail");
    } catch (const Exception &e) {
        QCOMPARE(e.message(), QStringLiteral("The member sheet1.xml unpacks to more than 256 MiB"));
    }
    QCOMPARE(table.cellItemCount(), 0);
}

// Returns the cached path if there is one, and an empty string if soffice is not installed or the
// conversion fails. The caller treats an empty path as a reason to skip.
QString tst_XlsxImport::convertedTable()
{
    if (!m_converted.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        return m_converted;
    const QString csv = m_dir.filePath(QStringLiteral("crops.csv"));
    QFile file(csv);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // The formula should come to 3 + 5 = 8. The last line ends in a comma, so C4 is empty.
    file.write("Crop,Rows,Weight\nBeans,3,2.5\nPeas,5,-1\nTotal,=SUM(B2:B3),\n");
    // Closed before soffice starts, so that the other process finds the complete text on disk.
    file.close();
    QProcess soffice;
    // Error output joins the normal output, so the warning below can print both with a single
    // read.
    soffice.setProcessChannelMode(QProcess::MergedChannels);
    // A profile of its own inside the temporary folder keeps the run apart from the user's
    // settings and from a LibreOffice already running.
    soffice.start(QStringLiteral("soffice"),
                  {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("profile"))).toString(),
                   QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                   QStringLiteral("xlsx:Calc MS Excel 2007 XML"), QStringLiteral("--outdir"), m_dir.path(), csv});
    // The converter picks this name itself: the CSV's base name with the new extension, in the
    // folder given by --outdir.
    const QString workbook = m_dir.filePath(QStringLiteral("crops.xlsx"));
    // Waits at most three minutes. The file is looked for as well, because an exit code of 0 alone
    // does not prove that a workbook was written.
    if (!soffice.waitForFinished(180000) || soffice.exitCode() != 0 || !QFile::exists(workbook)) {
        qWarning("soffice: %s", soffice.readAll().constData());
        return QString();
    }
    m_converted = workbook;
    return m_converted;
}

// An empty horizontal value means the workbook is imported just as LibreOffice wrote it; otherwise
// it is the position written into the cell format. numberAlignment is the combined flags expected
// on every numeric cell.
void tst_XlsxImport::numbersOfAConvertedTableAreNumbers_data()
{
    QTest::addColumn<QByteArray>("horizontal");
    QTest::addColumn<int>("numberAlignment");

    const int right = Orvan::UIUtil::AlignmentEnum::Right;
    // LibreOffice's plain format says nothing of alignment: numbers go right, as typed ones do.
    QTest::newRow("as written") << QByteArray() << (right | Orvan::UIUtil::AlignmentEnum::VCenter);
    // With the format's alignment applied, its "general" horizontal position leaves numbers
    // at the right; its vertical one is taken.
    QTest::newRow("general alignment applied") << QByteArray("general") << (right | Orvan::UIUtil::AlignmentEnum::Bottom);
    QTest::newRow("left alignment applied") << QByteArray("left")
                                            << int(Orvan::UIUtil::AlignmentEnum::Left | Orvan::UIUtil::AlignmentEnum::Bottom);
}

void tst_XlsxImport::numbersOfAConvertedTableAreNumbers()
{
    QFETCH(QByteArray, horizontal);
    QFETCH(int, numberAlignment);

    const QString converted = convertedTable();
    if (converted.isEmpty())
        QSKIP("LibreOffice is needed to write the workbook");
    QString path = converted;
    if (!horizontal.isEmpty()) {
        // Starts from the converted workbook rather than the fixture, so the members are collected
        // here instead of through workbookWith().
        Members members;
        KZip zip(converted);
        QVERIFY(zip.open(QIODevice::ReadOnly));
        collectMembers(zip.directory(), QString(), members);
        QByteArray styles = members.value(QStringLiteral("xl/styles.xml"));
        // The first cell format, the one the sheet's numbers use, with its alignment applied.
        const int xfs = styles.indexOf("<cellXfs");
        const QByteArray notApplied = "applyAlignment=\"false\"";
        const QByteArray general = "horizontal=\"general\"";
        const int apply = styles.indexOf(notApplied, xfs);
        const int position = styles.indexOf(general, xfs);
        const int end = styles.indexOf("</xf>", xfs);
        // Confirms that both attributes were found, in this order, and before the first </xf>
        // after <cellXfs, so the edits touch the first format and no other. A missing piece gives
        // -1 and fails the check, with the styles printed for diagnosis.
        QVERIFY2(xfs >= 0 && apply > xfs && position > apply && position < end, styles.constData());
        // The later position is edited first, which keeps the earlier offset valid. The other way
        // round, turning "false" into "true" would shorten the text by one byte and leave position
        // off by one.
        styles.replace(position, general.size(), "horizontal=\"" + horizontal + '"');
        styles.replace(apply, notApplied.size(), "applyAlignment=\"true\"");
        members.insert(QStringLiteral("xl/styles.xml"), styles);
        path = m_dir.filePath(QStringLiteral("styled%1.xlsx").arg(++m_files));
        QVERIFY(writeWorkbook(path, members));
    }

    Table table;
    QVERIFY(table.importXlsxSheet(path, 0));
    // Taken from A2, a text cell in the same table, to compare with the numbers' alignment further
    // down.
    const Table::Alignment text = table.cell(1, 0)->alignment();
    QCOMPARE(table.cell(1, 0)->valueText(), QStringLiteral("Beans"));
    // Numbers, and the formula's result, stand at the right unless the workbook says otherwise.
    for (const QPoint at : {QPoint(1, 1), QPoint(2, 1), QPoint(1, 2), QPoint(2, 2), QPoint(1, 3)}) {
        // The points are written as column, row, while cell() takes row, column: QPoint(1, 3) is
        // B4, the SUM formula, whose result must align like a typed number.
        const TableCell *cell = table.cell(at.y(), at.x());
        QVERIFY(cell);
        QCOMPARE(cell->displayType(), int(TableCell::DisplayDouble));
        QCOMPARE(int(cell->alignment()), numberAlignment);
    }
    QCOMPARE(table.cell(1, 2)->valueType(), int(TableCell::ValueDouble));
    QCOMPARE(table.cell(1, 2)->numericValue(), 2.5);
    QCOMPARE(table.cell(3, 1)->formula(), QStringLiteral("=SUM(B2:B3)"));
    QCOMPARE(table.cell(3, 1)->numericValue(), 8.0);
    // Text keeps the table's own alignment unless the workbook gives one.
    if (horizontal.isEmpty())
        QCOMPARE(text, table.defaultAlignment());

    // They take part in formulas typed afterwards.
    table.createTableCell(1, 3)->setValueFromInput(QStringLiteral("=B2*C2+C3"));
    // 3 * 2.5 + -1 = 6.5, which works only if the imported cells hold numbers and not text.
    QCOMPARE(table.cell(1, 3)->valueText(), QStringLiteral("6.5"));
    table.cell(2, 2)->setValueFromInput(QStringLiteral("4"));
    // Typing 4 into C3 must recalculate the dependent cell: 3 * 2.5 + 4 = 11.5. The sum in B4
    // covers B2:B3 alone and stays at 8.
    QCOMPARE(table.cell(1, 3)->valueText(), QStringLiteral("11.5"));
    QCOMPARE(table.cell(3, 1)->valueText(), QStringLiteral("8"));
}

TW_TEST_MAIN(tst_XlsxImport)

#include "tst_xlsximport.moc"
