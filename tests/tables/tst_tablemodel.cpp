// The table as a model: construction, lookups, display texts, typed input, model answers
// and word counts.
#include "core/Exception.h"
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableRowColumn.h"
#include "tests/support/TestRegistry.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTime>
#include <QTest>

using namespace Orvan::TableLib;


// Drives a table from outside, through its cells, its row and column objects and the item model
// calls, and compares the answers and the signals it sends. Tests build their own table on the
// stack, so no cell or name passes from one to the next; the default locale, which displayTexts
// changes and puts back, is the one thing they share. A function whose name ends in _data fills a
// list of cases, and Qt Test then runs the function of the same name once per case. initTestCase
// runs before them all. Where the number of signals matters, a spy is attached after the setup
// that must not be counted.
class tst_TableModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void construction();
    void lookupsRespectSpans();
    void findItemPrefersTheTable();
    void indexFollowsMovesAndNames();
    void duplicateNamesAreMadeUnique();
    void namesBesidePositionTexts_data();
    void namesBesidePositionTexts();
    void displayTexts_data();
    void displayTexts();
    void failedFormulaShowsError();
    void typedInput_data();
    void typedInput();
    void typedInputIsOneStep();
    void modelData();
    void setDataCreatesCell();
    void setDataRefusesWhatFails();
    void flags_data();
    void flags();
    void headers();
    void wordCount();
    void rowColumnObjects();
    void copyFromDetachedCellIsSilent();
    void manyCellsStayIndexed();
    void listHelpers();
};

void tst_TableModel::initTestCase()
{
    // QSignalSpy and queued connections can keep an argument only if the meta-type system knows
    // its type, so this has to run before any spy is made.
    qRegisterMetaType<CellCoords>();
}

void tst_TableModel::construction()
{
    // QSize takes the width first: QSize(3, 2) is 3 columns and 2 rows. The id passed in is null,
    // and the table must give itself a real one, as checked below.
    Table table(QUuid(), nullptr, QSize(3, 2));
    QCOMPARE(table.tableRowCount(), 2);
    QCOMPARE(table.tableColumnCount(), 3);
    QCOMPARE(table.rowCount(), 2);
    QCOMPARE(table.columnCount(), 3);
    // Positions and cell items are different things. This table has 6 positions and no cell, yet
    // it is not empty: isEmpty() goes by the size, as the 0 by 0 table below shows.
    QCOMPARE(table.cellItemCount(), 0);
    QVERIFY(!table.isEmpty());
    QVERIFY(!table.lastUsedCell().valid);
    QVERIFY(!table.id().isNull());
    QVERIFY(table.isLive());

    Table empty(QUuid(), nullptr, QSize(0, 0));
    QVERIFY(empty.isEmpty());

    // Defaults of the table and of cells made in it.
    QCOMPARE(int(table.defaultAlignment()), 130);
    QCOMPARE(table.borderLineWidth(), 1);
    QCOMPARE(table.cellPadding(), 4);
    QCOMPARE(table.defaultBackgroundColor(), QColor(Qt::white));
    // A cell made by the table starts with the table's background and alignment. One constructed
    // on its own starts with its own defaults, transparent and 12, so the way a cell is made
    // decides how it looks at first.
    TableCell *cell = table.createTableCell(0, 0);
    QCOMPARE(cell->backgroundColor(), QColor(Qt::white));
    QCOMPARE(int(cell->alignment()), 130);
    const TableCell detached(QUuid::createUuid(), 0, 0);
    QCOMPARE(detached.backgroundColor(), QColor(Qt::transparent));
    QCOMPARE(int(detached.alignment()), 12);
    QCOMPARE(detached.font(), TableCell::defaultCellFont());
}

void tst_TableModel::lookupsRespectSpans()
{
    Table table(QUuid(), nullptr, QSize(5, 5));
    TableCell *b2 = table.createTableCell(1, 1);
    b2->setRowSpan(2);
    b2->setColSpan(3);
    // The last used position includes spans. From row 1 a span of 2 ends at row 2, and from column
    // 1 a span of 3 ends at column 3, which gives (2, 3).
    QCOMPARE(table.lastUsedCell(), CellCoords(2, 3));
    QCOMPARE(table.cell(1, 1), b2);
    // A covered position answers with no cell; the spanning cell is found at its top left position
    // alone.
    QVERIFY(!table.cell(2, 3));
    QCOMPARE(table.cellByKey(QStringLiteral("B2")), b2);
    QVERIFY(table.hasCellAt(CellCoords(1, 1)));
    QVERIFY(!table.hasCellAt(CellCoords(2, 3)));
    // Creating at an occupied position hands back the cell that is there, so the count stays at 1.
    QCOMPARE(table.createTableCell(1, 1), b2);
    QCOMPARE(table.cellItemCount(), 1);
}

void tst_TableModel::findItemPrefersTheTable()
{
    Table table(QUuid(), nullptr, QSize(2, 2));
    // The cell gets the table's own id on purpose, so that two items match the search below and
    // the order of the search decides.
    TableCell *twin = table.addCellItem(table.id(), 0, 0);
    // The casts give both sides of the comparison one pointer type, which QCOMPARE needs.
    QCOMPARE(table.findItem(table.id()), static_cast<TableItem *>(&table));
    QVERIFY(twin);
    QCOMPARE(table.findItem(table.tableRow(1)->id()), static_cast<TableItem *>(table.tableRow(1)));
    QVERIFY(!table.findItem(QUuid::createUuid()));
}

void tst_TableModel::indexFollowsMovesAndNames()
{
    Table table(QUuid(), nullptr, QSize(4, 4));
    TableCell *cell = table.createTableCell(0, 0);
    cell->setName(QStringLiteral("Total"));
    QCOMPARE(table.cellByKey(QStringLiteral("Total")), cell);

    // A move must take the old position text out of the index and put the new one in. Row 2 and
    // column 3 are counted from 0, so the new text is "D3".
    cell->setCoords(2, 3);
    QVERIFY(!table.cellByKey(QStringLiteral("A1")));
    QVERIFY(!table.cell(0, 0));
    QCOMPARE(table.cellByKey(QStringLiteral("D3")), cell);
    QCOMPARE(table.cell(2, 3), cell);

    cell->setName(QStringLiteral("Sum"));
    QVERIFY(!table.cellByKey(QStringLiteral("Total")));
    QCOMPARE(table.cellByKey(QStringLiteral("Sum")), cell);

    // A cell can be reached by two keys, its position text and its name. Deletion has to remove
    // both, or a lookup would lead to a cell that is gone.
    QVERIFY(table.deleteTableCell(2, 3));
    QVERIFY(!table.cellByKey(QStringLiteral("D3")));
    QVERIFY(!table.cellByKey(QStringLiteral("Sum")));
    QCOMPARE(table.cellItemCount(), 0);
}

void tst_TableModel::duplicateNamesAreMadeUnique()
{
    Table table(QUuid(), nullptr, QSize(4, 4));
    TableCell *first = table.createTableCell(0, 0);
    TableCell *second = table.createTableCell(0, 1);
    TableCell *third = table.createTableCell(0, 2);
    // The first cell keeps the plain name. The second finds "Rate" taken and gets the suffix (1);
    // the third finds both taken and goes on to (2).
    first->setName(QStringLiteral("Rate"));
    second->setName(QStringLiteral("Rate"));
    third->setName(QStringLiteral("Rate"));
    QCOMPARE(second->name(), QStringLiteral("Rate (1)"));
    QCOMPARE(third->name(), QStringLiteral("Rate (2)"));
    QCOMPARE(table.cellByKey(QStringLiteral("Rate")), first);
    QCOMPARE(table.cellByKey(QStringLiteral("Rate (1)")), second);

    // A name may not take over the position text of another cell.
    TableCell *d1 = table.createTableCell(0, 3);
    // The clash comes from the cell that exists at D1. The text of a position without a cell is
    // accepted unchanged, as the "C3" case of namesBesidePositionTexts shows.
    first->setName(QStringLiteral("D1"));
    QCOMPARE(table.cellByKey(QStringLiteral("D1")), d1);
    QCOMPARE(first->name(), QStringLiteral("D1 (1)"));
}

void tst_TableModel::namesBesidePositionTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("otherSpelling");

    // Names that are, or nearly are, the position text of a cell: each leads to its cell
    // and no other spelling does.
    QTest::newRow("a free position") << "C3" << "c3";
    QTest::newRow("lower case") << "c3" << "C3";
    QTest::newRow("row zero") << "A0" << "A00";
    QTest::newRow("leading zero") << "A03" << "A3";
    // This case and the next two lie around one size: "ZZZ9999999" has three letters and seven
    // digits, "AAAA1" has one letter more and "A10000000" one digit more.
    QTest::newRow("largest short text") << "ZZZ9999999" << "ZZZ09999999";
    QTest::newRow("four letters") << "AAAA1" << "AAA1";
    QTest::newRow("eight digits") << "A10000000" << "A1000000";
    QTest::newRow("last place") << "XFD1048576" << "XFD1048575";
    QTest::newRow("text after the row") << "B2x" << "B2";
}

void tst_TableModel::namesBesidePositionTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, otherSpelling);

    Table table(QUuid(), nullptr, QSize(4, 4));
    TableCell *named = table.createTableCell(0, 0);
    named->setName(name);
    QCOMPARE(named->name(), name);
    // The name is an extra key: the cell answers to it and still to its position text "A1".
    QCOMPARE(table.cellByKey(name), named);
    QCOMPARE(table.cellByKey(QStringLiteral("A1")), named);
    // Keys are matched exactly, so a change of case or an added zero must not find the cell.
    QVERIFY(!table.cellByKey(otherSpelling));

    // A cell made at the place the name spells takes the key over; gone, it takes the key
    // with it, as the name's cell already gave it up.
    const CellCoords spelled = CellCoords::fromString(name);
    // The steps below make sense only if the name is exactly what the position is written as and
    // the position lies in the 4 by 4 table. "C3" reads as (2, 2), is written back as "C3" and
    // goes in; "XFD1048576" is far past row 4 and stays out. Rows in the text count from 1, so the
    // test for a row below 0 keeps out a row number of zero.
    if (name == spelled.toString() && spelled.row < 4 && spelled.column < 4 && spelled.row >= 0) {
        TableCell *there = table.createTableCell(spelled);
        QCOMPARE(table.cellByKey(name), there);
        QVERIFY(table.hasCellAt(spelled));
        QVERIFY(table.deleteTableCell(spelled));
        QVERIFY(!table.cellByKey(name));
        QVERIFY(!table.hasCellAt(spelled));
    }
    // Clearing the name drops that key alone. The position key has to survive, or the cell could
    // no longer be found at A1.
    named->setName(QString());
    QVERIFY(!table.cellByKey(name));
    QCOMPARE(table.cellByKey(QStringLiteral("A1")), named);
    QVERIFY(table.hasCellAt(CellCoords(0, 0)));
}

void tst_TableModel::displayTexts_data()
{
    // The value column is a QVariant because the text depends on the stored type as well as on the
    // display type: each case brings its own type.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("displayType");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("text");
    QTest::newRow("number") << QVariant(2.0) << 0 << false << "2";
    QTest::newRow("integer") << QVariant(2.0) << 1 << false << "2";
    QTest::newRow("text of a double") << QVariant(2.5) << 5 << false << "2.5";
    // Plain numbers are written with six significant digits, so 1234.5678 is rounded to 1234.57.
    QTest::newRow("six digits") << QVariant(1234.5678) << 0 << false << "1234.57";
    // One million needs seven digits, one more than the six there are, and so turns to the
    // exponent form.
    QTest::newRow("exponent") << QVariant(1e6) << 0 << false << "1e+06";
    QTest::newRow("half") << QVariant(0.5) << 0 << false << "0.5";
    QTest::newRow("number from text") << QVariant(QStringLiteral("3.5")) << 0 << false << "3.5";
    QTest::newRow("date") << QVariant(QDate(2021, 3, 4)) << 2 << false << QDate(2021, 3, 4).toString(Qt::TextDate);
    QTest::newRow("time") << QVariant(QTime(9, 30)) << 3 << false << "09:30:00";
    // A display type that does not fit the value is no error: the value is shown as plain text.
    // The same holds below for a number as date and time, and for words as yes/no or currency.
    QTest::newRow("time of a number shows the number") << QVariant(7) << 3 << false << "7";
    const QDateTime meeting(QDate(2021, 3, 4), QTime(14, 5));
    QTest::newRow("date and time") << QVariant(meeting) << 4 << false << meeting.toString(Qt::TextDate);
    // A date without a time is shown as midnight of that day.
    QTest::newRow("date and time of a date") << QVariant(QDate(2021, 3, 4)) << 4 << false
                                             << QDateTime(QDate(2021, 3, 4), QTime(0, 0)).toString(Qt::TextDate);
    QTest::newRow("date and time of a number") << QVariant(7) << 4 << false << "7";
    QTest::newRow("yes") << QVariant(true) << 6 << false << "Yes";
    QTest::newRow("no from a number") << QVariant(0) << 6 << false << "No";
    QTest::newRow("yes/no of a word") << QVariant(QStringLiteral("maybe")) << 6 << false << "maybe";
    QTest::newRow("true") << QVariant(true) << 7 << false << "True";
    // Text that reads as a number counts as that number, so "0" is false here, and "12" becomes an
    // amount further down.
    QTest::newRow("false from a file's text") << QVariant(QStringLiteral("0")) << 7 << false << "False";
    QTest::newRow("currency") << QVariant(7) << 8 << false << "$7.00";
    QTest::newRow("currency of a sum") << QVariant(1234.5) << 8 << false << "$1,234.50";
    QTest::newRow("currency of a file's text") << QVariant(QStringLiteral("12")) << 8 << false << "$12.00";
    QTest::newRow("currency of a word") << QVariant(QStringLiteral("free")) << 8 << false << "free";
    QTest::newRow("hidden") << QVariant(QStringLiteral("secret")) << 5 << true << "";
}

void tst_TableModel::displayTexts()
{
    QFETCH(QVariant, value);
    QFETCH(int, displayType);
    QFETCH(bool, hidden);
    // Money is written the way the person's language writes it.
    const QLocale before;
    // The dollar sign and the comma in "$1,234.50" come from this locale. It is set before the
    // cell is asked for its text, so the result does not depend on the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // A failed check returns from the function at once. The guard puts the locale back on that
    // path too, so later cases do not run with the wrong one.
    const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
    Table table(QUuid(), nullptr, QSize(2, 2));
    TableCell *cell = table.createTableCell(0, 0);
    cell->setValue(value);
    cell->setDisplayType(displayType);
    cell->setIsHidden(hidden);
    QTEST(cell->valueText(), "text");
    // Without a formula the text to edit equals the text shown, even for a hidden cell, where both
    // are empty. failedFormulaShowsError has a case where they differ.
    QCOMPARE(cell->editText(), cell->valueText());
    // Blank is judged by the text shown, not by the stored value: the hidden cell holding "secret"
    // counts as blank.
    QCOMPARE(cell->isBlank(), cell->valueText().trimmed().isEmpty());
}

void tst_TableModel::failedFormulaShowsError()
{
    Table table(QUuid(), nullptr, QSize(2, 2));
    TableCell *cell = table.createTableCell(0, 0);
    // The leading "=" makes this a formula, and nothing follows the plus, so it fails. The shown
    // text becomes the error mark while the edit text keeps what was typed, so that it can be
    // corrected.
    cell->setValueFromInput(QStringLiteral("=1+"));
    QCOMPARE(cell->valueType(), 7);
    QVERIFY(!cell->formulaOk());
    QCOMPARE(cell->valueText(), QStringLiteral("#ERR"));
    QCOMPARE(cell->editText(), QStringLiteral("=1+"));
    QCOMPARE(cell->toolTipText(), QStringLiteral("Formula error %1").arg(cell->formulaErrorText()));
    QVERIFY(!cell->formulaErrorText().isEmpty());
    // Hiding does not hide a broken formula.
    cell->setIsHidden(true);
    QCOMPARE(cell->valueText(), QStringLiteral("#ERR"));
}

void tst_TableModel::typedInput_data()
{
    // The expected columns show what the text is turned into. Value type and display type are
    // numbered separately: words give 6 and 5, a date 3 and 2. Numbers get alignment 132; the
    // other cases have 130, which a new cell in a table starts with.
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<int>("valueType");
    QTest::addColumn<int>("displayType");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("number") << QVariant(QStringLiteral("3.5")) << 0 << 0 << 132 << QVariant(3.5);
    QTest::newRow("integer") << QVariant(QStringLiteral("42")) << 1 << 1 << 132 << QVariant(42);
    // The decimal sign for typed numbers is the point, so "3,5" stays text. The same goes for the
    // exponent form in the next case.
    QTest::newRow("comma is text") << QVariant(QStringLiteral("3,5")) << 6 << 5 << 130 << QVariant(QStringLiteral("3,5"));
    QTest::newRow("exponent is text") << QVariant(QStringLiteral("1e5")) << 6 << 5 << 130 << QVariant(QStringLiteral("1e5"));
    QTest::newRow("words") << QVariant(QStringLiteral("abc")) << 6 << 5 << 130 << QVariant(QStringLiteral("abc"));
    QTest::newRow("empty") << QVariant(QString()) << 6 << 5 << 130 << QVariant(QString());
    const QDate date(2021, 3, 4);
    QTest::newRow("date") << QVariant(date.toString(Qt::TextDate)) << 3 << 2 << 130 << QVariant(date);
    // Input that is already a number skips the text form and keeps its type.
    QTest::newRow("double value") << QVariant(2.25) << 0 << 0 << 132 << QVariant(2.25);
}

void tst_TableModel::typedInput()
{
    QFETCH(QVariant, input);
    Table table(QUuid(), nullptr, QSize(2, 2));
    TableCell *cell = table.createTableCell(0, 0);
    cell->setValueFromInput(input);
    QTEST(cell->valueType(), "valueType");
    QTEST(cell->displayType(), "displayType");
    QTEST(int(cell->alignment()), "alignment");
    QFETCH(QVariant, value);
    // The empty input stores an empty text, which the cell starts without.
    if (value.toString().isEmpty())
        QVERIFY(cell->value().toString().isEmpty());
    else
        QCOMPARE(cell->value(), value);
}

void tst_TableModel::typedInputIsOneStep()
{
    Table table(QUuid(), nullptr, QSize(2, 2));
    TableCell *cell = table.createTableCell(0, 0);
    // The spies are attached after the cell is made, so the signals counted belong to the typing
    // alone.
    QSignalSpy begins(&table, &Table::beginMacroSignal);
    QSignalSpy ends(&table, &Table::endMacroSignal);
    QSignalSpy changes(&table, &Table::tableChanged);
    cell->setValueFromInput(QStringLiteral("3.5"));
    // One typed value changes value, type, display type and alignment together. The macro bundles
    // them, so the owner hears of one change, which carries the macro's text.
    QCOMPARE(begins.count(), 1);
    QCOMPARE(begins.first().first().toString(), QStringLiteral("set cell value"));
    QCOMPARE(ends.count(), 1);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.first().first().toString(), QStringLiteral("set cell value"));

    // A lone "=" is a formula cell whose formula is that "=".
    cell->setValueFromInput(QStringLiteral("="));
    QCOMPARE(cell->valueType(), 7);
    QCOMPARE(cell->displayType(), 0);
    QCOMPARE(cell->formula(), QStringLiteral("="));
}

void tst_TableModel::modelData()
{
    Table table(QUuid(), nullptr, QSize(3, 3));
    TableCell *cell = table.createTableCell(1, 2);
    cell->setValueFromInput(QStringLiteral("12"));
    cell->setColor(Qt::red);
    cell->setBackgroundColor(Qt::yellow);
    const QModelIndex i = table.index(1, 2);
    QCOMPARE(table.data(i, Qt::DisplayRole).toString(), QStringLiteral("12"));
    QCOMPARE(table.data(i, Qt::EditRole).toString(), QStringLiteral("12"));
    QCOMPARE(table.data(i, Qt::ToolTipRole).toString(), QStringLiteral("12"));
    QCOMPARE(table.data(i, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    QCOMPARE(table.data(i, Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    // The stored alignment is not a Qt::Alignment value. A typed integer stores 132, as typedInput
    // shows, while the model answers with Qt's own flags, which add up to 130.
    QCOMPARE(table.data(i, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(table.data(i, Qt::FontRole).value<QFont>(), cell->font());
    // An invalid QVariant tells a view to use its default. It is the answer for a role the model
    // does not serve, for a position without a cell and for an invalid index.
    QVERIFY(!table.data(i, Qt::UserRole).isValid());
    QVERIFY(!table.data(table.index(0, 0), Qt::DisplayRole).isValid());
    QVERIFY(!table.data(QModelIndex(), Qt::DisplayRole).isValid());
}

void tst_TableModel::setDataCreatesCell()
{
    Table table(QUuid(), nullptr, QSize(3, 3));
    // This spy is attached before any cell exists, since the creation of the cell is part of what
    // is counted.
    QSignalSpy changes(&table, &Table::tableChanged);
    QVERIFY(table.setData(table.index(2, 1), QStringLiteral("hello")));
    TableCell *cell = table.cell(2, 1);
    QVERIFY(cell);
    QCOMPARE(cell->value().toString(), QStringLiteral("hello"));
    // Creating the cell and typing into it are one change for the owner.
    QCOMPARE(changes.count(), 1);
    // An invalid index must be refused before a cell is made for it; the count below stays at 1.
    QVERIFY(!table.setData(QModelIndex(), QStringLiteral("x")));
    QCOMPARE(table.cellItemCount(), 1);
}

void tst_TableModel::setDataRefusesWhatFails()
{
    Table table(QUuid(), nullptr, QSize(3, 3));
    QSignalSpy ends(&table, &Table::endMacroSignal);
    // The throwing function runs inside the emit, so the exception travels up through the change
    // of the value into setData, which must turn it into false and not let it out to the view.
    connect(&table, &Table::cellValueChanged, this,
            [] { throw Orvan::Util::Exception(QStringLiteral("refused")); });
    QVERIFY(!table.setData(table.index(0, 0), QStringLiteral("abc")));
    // Every macro opened on the way was closed again.
    QCOMPARE(table.macroDepth(), 0);
    // One setData opens two macros, and both ends are reported although the exception cut the work
    // short. A depth left above 0 would put later edits into a macro that never ends.
    QCOMPARE(ends.count(), 2);
}

void tst_TableModel::flags_data()
{
    QTest::addColumn<bool>("hasCell");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("flags");
    const int base = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    QTest::newRow("cell") << true << false
                          << (base | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren | Qt::ItemIsEditable
                              | Qt::ItemIsDropEnabled);
    // Locking takes away editing and dropping, the two ways to change the content. Selecting and
    // dragging out remain.
    QTest::newRow("locked cell") << true << true << (base | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren);
    // An empty position can be typed into or dropped on, but there is nothing to drag from it.
    QTest::newRow("empty position") << false << false
                                    << (base | Qt::ItemIsEditable | Qt::ItemIsDropEnabled | Qt::ItemNeverHasChildren);
}

void tst_TableModel::flags()
{
    QFETCH(bool, hasCell);
    QFETCH(bool, locked);
    Table table(QUuid(), nullptr, QSize(2, 2));
    if (hasCell)
        table.createTableCell(0, 0)->setIsLocked(locked);
    // QTEST needs the value to have the type of the fetched column, so the flags are compared as
    // int.
    QTEST(int(table.flags(table.index(0, 0))), "flags");
    QCOMPARE(table.flags(QModelIndex()), Qt::NoItemFlags);
}

void tst_TableModel::headers()
{
    Table table(QUuid(), nullptr, QSize(30, 3));
    // Columns 0 to 25 are A to Z, 26 is AA and 27 is AB. The table is 30 columns wide so that a
    // header with two letters exists.
    QCOMPARE(table.headerData(27, Qt::Horizontal).toString(), QStringLiteral("AB"));
    QCOMPARE(table.headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
    QVERIFY(!table.headerData(0, Qt::Vertical, Qt::ToolTipRole).isValid());
    QCOMPARE(table.supportedDropActions(), Qt::CopyAction | Qt::MoveAction);
    QCOMPARE(table.supportedDragActions(), table.supportedDropActions());
}

void tst_TableModel::wordCount()
{
    Table table(QUuid(), nullptr, QSize(3, 3));
    QSignalSpy counts(&table, &Table::wordCountChanged);
    TableCell *a = table.createTableCell(0, 0);
    TableCell *b = table.createTableCell(0, 1);
    a->setValue(QStringLiteral("two words"));
    b->setValue(QStringLiteral("three more words"));
    QCOMPARE(a->wordCount(), 2);
    QCOMPARE(table.wordCount(), 5);
    // Each setValue changed the total, first from 0 to 2 and then to 5, and each change sent one
    // signal.
    QCOMPARE(counts.count(), 2);

    b->setIsHidden(true);
    // Hidden cells do not count: the 3 words of b leave the 5 and 2 remain.
    QVERIFY(table.recountWords());
    QCOMPARE(table.wordCount(), 2);
    // Showing the cell again does not recount by itself.
    b->setIsHidden(false);
    QCOMPARE(table.wordCount(), 2);
    QVERIFY(table.recountWords());
    QCOMPARE(table.wordCount(), 5);

    // A number is no text: it has no words.
    a->setValueFromInput(QStringLiteral("12"));
    // The count of the earlier text stays in place after the number is typed, so a still answers
    // 2.
    QCOMPARE(a->wordCount(), 2);
    // Deleting a cell brings the total up to date by itself, with no recount asked for: 5 less the
    // 3 words of b.
    QVERIFY(table.deleteTableCell(0, 1));
    QCOMPARE(table.wordCount(), 2);
}

void tst_TableModel::rowColumnObjects()
{
    Table table(QUuid(), nullptr, QSize(3, 3));
    QSignalSpy heights(&table, &Table::tableRowHeightChanged);
    QSignalSpy hidden(&table, &Table::tableColHiddenChanged);
    TableRow *row = table.tableRow(1);
    QCOMPARE(row->index(), 1);
    // A size of -1 means that no size has been set, so setting -1 again changes nothing and must
    // send no signal.
    QCOMPARE(row->size(), -1);
    row->setSize(-1);
    QCOMPARE(heights.count(), 0);
    row->setSize(25);
    QCOMPARE(heights.count(), 1);
    // The signal carries the row index and the new height. The extra parentheses keep the comma
    // inside the braces from splitting the arguments of the macro.
    QCOMPARE(heights.first(), (QVariantList{1, 25}));
    table.tableColumn(2)->setVisible(false);
    // The signal speaks of hidden, the setter of visible, so setVisible(false) is reported as
    // true.
    QCOMPARE(hidden.first(), (QVariantList{2, true}));
    QVERIFY(!table.columnVisibility(2));

    // A row that belongs to no table has no index, which reads as -1, but it still keeps its size.
    TableRow detached(QUuid::createUuid());
    QCOMPARE(detached.index(), -1);
    detached.setSize(10);
    QCOMPARE(detached.size(), 10);
    // Valid rows are 0 to 2. An index past either end gives a null pointer.
    QVERIFY(!table.tableRow(3));
    QVERIFY(!table.tableRow(-1));
}

void tst_TableModel::copyFromDetachedCellIsSilent()
{
    // The source belongs to no table and stands at (7, 7), outside the 3 by 3 table, so a position
    // copied by mistake would show.
    TableCell source(QUuid::createUuid(), 7, 7);
    source.setValue(QStringLiteral("copied"));
    source.setName(QStringLiteral("Origin"));
    source.setIsLocked(true);
    source.setColor(Qt::blue);
    source.setFrameStyle(0x82);
    source.setDisplayType(5);

    Table table(QUuid(), nullptr, QSize(3, 3));
    TableCell *target = table.createTableCell(1, 1);
    QSignalSpy changes(&table, &Table::tableChanged);
    QSignalSpy contents(&table, &Table::contentsChanged);
    target->copyFrom(source, true);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(contents.count(), 0);
    // After the copy the target is not live. The caller has to set it live again, as the next line
    // does.
    QVERIFY(!target->isLive());
    target->setState(TableItem::StateLive);
    // The copy takes over content, name, lock and looks but leaves the target where it was.
    // Although no signal was sent, the table's index knows the new name, as the last check shows.
    QCOMPARE(target->coords(), CellCoords(1, 1));
    QCOMPARE(target->value().toString(), QStringLiteral("copied"));
    QCOMPARE(target->name(), QStringLiteral("Origin"));
    QVERIFY(target->isLocked());
    QCOMPARE(target->color(), QColor(Qt::blue));
    QCOMPARE(target->frameStyle(), 0x82);
    QCOMPARE(table.cellByKey(QStringLiteral("Origin")), target);
}

void tst_TableModel::manyCellsStayIndexed()
{
    // Position lookups go through the index beside the cell list.
    Table table(QUuid(), nullptr, QSize(50, 200));
    table.beginMacro(QStringLiteral("fill"));
    for (int r = 0; r < 200; ++r) {
        // The value r * 50 + c is different at every position, so a lookup that lands on the wrong
        // cell is noticed: (123, 45) holds 6195.
        for (int c = 0; c < 50; ++c)
            table.createTableCell(r, c)->setValue(r * 50 + c);
    }
    table.endMacro();
    QCOMPARE(table.cellItemCount(), 10000);
    QCOMPARE(table.cell(123, 45)->value().toInt(), 123 * 50 + 45);
    // "AT" is 1 * 26 + 20 = 46 counted from 1, so column 45, and row 124 is index 123: the same
    // cell as above, reached by its key.
    QCOMPARE(table.cellByKey(QStringLiteral("AT124"))->value().toInt(), 123 * 50 + 45);
    QCOMPARE(table.lastUsedCell(), CellCoords(199, 49));
}

void tst_TableModel::listHelpers()
{
    Table table(QUuid(), nullptr, QSize(6, 6));
    TableCell *blank = table.createTableCell(0, 0);
    // The cells are created out of row order so that the two lists below differ.
    TableCell *late = table.createTableCell(4, 1);
    TableCell *wide = table.createTableCell(2, 3);
    late->setValue(QStringLiteral("x"));
    wide->setValue(QStringLiteral("y"));
    wide->setColSpan(2);
    const Table::CellList cells = table.cellList();
    QCOMPARE(cells, (Table::CellList{blank, late, wide}));
    // With true the list is sorted by row and then column, so wide at (2, 3) comes before late at
    // (4, 1). Without it the order is that of creation.
    QCOMPARE(table.cellList(true), (Table::CellList{blank, wide, late}));
    QCOMPARE(Table::firstUsedCell(cells), CellCoords(0, 0));
    // Blank cells do not widen the content; spans do.
    QCOMPARE(Table::contentRange(cells).toString(), QStringLiteral("B3:E5"));
    QVERIFY(!Table::contentRange({blank}).valid);
    QCOMPARE(Table::cellInList(cells, CellCoords(2, 3)), wide);
    // Coordinates marked as not valid match no cell, even with the row and column of one.
    QVERIFY(!Table::cellInList(cells, CellCoords(2, 3, false)));
    const auto resolved = table.resolveReferences({QStringLiteral("B2"), QStringLiteral("Total"), QStringLiteral("c10")});
    // Position texts are read in either case and are not checked against the size: "c10" gives row
    // 9, although the table has 6 rows. A text that is no position comes back in the second list.
    QCOMPARE(resolved.first, (CellCoordsList{CellCoords(1, 1), CellCoords(9, 2)}));
    QCOMPARE(resolved.second, QStringList{QStringLiteral("Total")});
}

// The class with Q_OBJECT is declared in a .cpp file, so the code moc makes for it must be
// included at the end; without it the program does not link.
TW_TEST_MAIN(tst_TableModel)
#include "tst_tablemodel.moc"
