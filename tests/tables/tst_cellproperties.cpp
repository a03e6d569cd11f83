// Cell properties: the setters' guards, alignment on one axis, the notifications with
// their descriptions, moving formula cells, state capture and the type vocabulary.
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableCellOps.h"
#include "tests/support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Orvan::TableLib;
using Orvan::UIUtil::AlignmentEnum::Alignment;

// Checks how a table cell reacts to its setters: which calls are ignored, which signals follow and
// in what order, and what text describes the change. The signals are watched on the table rather
// than on the cell, so a test creates a cell, finishes its setup, attaches its spies and only then
// makes the calls it judges. Tables are local to a test, so nothing passes between tests but the
// metatypes registered once at the start. Two tests run over data rows, and the last one checks
// static lookups that need no table.
class tst_CellProperties : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void spanGuards();
    void alignmentOnOneAxis_data();
    void alignmentOnOneAxis();
    void notifications_data();
    void notifications();
    void silentPropertiesEmitNoCellSignals();
    void valueChangeCountsWordsAfterNotifying();
    void macroCountsWordsOnceAtItsEnd();
    void movingFormulaShiftsIt();
    void captureRestoresEverything();
    void fontHelpers();
    void vocabulary();
};

// Qt Test runs this once before the other slots. QSignalSpy stores signal arguments as QVariant,
// which for custom types works only when they are registered as metatypes.
void tst_CellProperties::initTestCase()
{
    qRegisterMetaType<CellCoords>();
    qRegisterMetaType<Alignment>();
}

// Column spans below 1 are refused, and setting the span a new cell already has, 1, is no change;
// the three calls together must leave the report count at 0.
void tst_CellProperties::spanGuards()
{
    Table table(QUuid(), nullptr, QSize(3, 3));
    TableCell *cell = table.createTableCell(1, 1);
    QSignalSpy reports(&table, &Table::tableChanged);
    QSignalSpy spans(&table, qOverload<int, int, int>(&Table::cellColSpanChanged));
    cell->setColSpan(0);
    cell->setColSpan(-4);
    cell->setColSpan(1);
    QCOMPARE(reports.count(), 0);
    cell->setColSpan(2);
    QCOMPARE(cell->colSpan(), 2);
    QCOMPARE(spans.count(), 1);
    QCOMPARE(spans.first(), (QVariantList{1, 1, 2}));
    // One accepted change reports twice, first in general terms and then naming the property. The
    // cell at row 1, column 1 reads as B2 because the column becomes a letter and the row counts
    // from 1.
    QCOMPARE(reports.count(), 2);
    QCOMPARE(reports.at(0).first().toString(), QStringLiteral("Cell B2 change"));
    QCOMPARE(reports.at(1).first().toString(), QStringLiteral("Cell B2 column span change"));
}

// An alignment is a set of bits: 0x1e covers the horizontal ones and 0xe0 the vertical ones. A
// value with bits on one axis only leaves the other axis alone: 0x8 set on 0x82 keeps the 0x80 and
// gives 0x88, while 0x20 keeps the 0x02 and gives 0x22.
void tst_CellProperties::alignmentOnOneAxis_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("notified");
    QTest::newRow("horizontal keeps vertical") << 0x82 << 0x8 << 0x88 << true;
    QTest::newRow("vertical keeps horizontal") << 0x82 << 0x20 << 0x22 << true;
    QTest::newRow("both replace") << 0x82 << 0x22 << 0x22 << true;
    // The result is the same 0x22, yet a notification is expected: the given 0x2 differs from the
    // current 0x22. Only a given value equal to the whole current one, as in the next row, stays
    // silent.
    QTest::newRow("left again on left+top") << 0x22 << 0x2 << 0x22 << true;
    QTest::newRow("equal value") << 0x82 << 0x82 << 0x82 << false;
}

void tst_CellProperties::alignmentOnOneAxis()
{
    QFETCH(int, before);
    QFETCH(int, set);
    Table table(QUuid(), nullptr, QSize(2, 2));
    TableCell *cell = table.createTableCell(0, 0);
    // Set before the spy exists, so that the starting alignment is not counted as a notification.
    cell->setAlignment(Alignment(before));
    QSignalSpy notified(&table, &Table::cellAlignmentChanged);
    cell->setAlignment(Alignment(set));
    QTEST(int(cell->alignment()), "after");
    QTEST(notified.count() == 1, "notified");
    // The two getters must split the value without loss: 0x88 gives 0x8 horizontally and 0x80
    // vertically.
    QCOMPARE(cell->horizontalAlignment(), int(cell->alignment()) & 0x1e);
    QCOMPARE(cell->verticalAlignment(), int(cell->alignment()) & 0xe0);
}

// A row names the setter branch to take, the one report it must cause and the item role sent with
// it. A role of -1 means that the table must send no cellChanged signal for that property.
void tst_CellProperties::notifications_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("role");
    QTest::newRow("colour") << "color" << "Cell C2 color change" << int(Qt::ForegroundRole);
    QTest::newRow("background") << "background" << "Cell C2 background color change" << int(Qt::BackgroundRole);
    QTest::newRow("font") << "font" << "Cell C2 font change" << int(Qt::FontRole);
    QTest::newRow("alignment") << "alignment" << "Cell C2 decoration change" << int(Qt::TextAlignmentRole);
    QTest::newRow("format string") << "format" << "Cell C2 change" << int(Qt::DisplayRole);
    QTest::newRow("display type") << "display" << "Cell C2 display type change" << -1;
    QTest::newRow("value type") << "valuetype" << "Cell C2 value type change" << -1;
    QTest::newRow("name") << "name" << "Cell C2 name change" << -1;
    QTest::newRow("reference") << "bibref" << "Cell C2 bibliographic reference change" << -1;
}

// Runs one setter, picked by the row's property name, on a new cell at row 1, column 2, which the
// reports call C2. A property name without a branch of its own falls through to the bibliographic
// reference, so a new row needs a new branch as well.
void tst_CellProperties::notifications()
{
    QFETCH(QString, property);
    Table table(QUuid(), nullptr, QSize(4, 4));
    TableCell *cell = table.createTableCell(1, 2);
    QSignalSpy reports(&table, &Table::tableChanged);
    QSignalSpy roles(&table, &Table::cellChanged);
    QSignalSpy models(&table, &QAbstractItemModel::dataChanged);
    if (property == QLatin1String("color")) {
        cell->setColor(Qt::red);
    } else if (property == QLatin1String("background")) {
        cell->setBackgroundColor(Qt::red);
    } else if (property == QLatin1String("font")) {
        // Changing just the weight goes out as a change of the whole font, with the font role.
        cell->setFontWeight(QFont::Bold);
    } else if (property == QLatin1String("alignment")) {
        cell->setAlignment(Alignment(0x44));
    } else if (property == QLatin1String("format")) {
        cell->setFormatString(QStringLiteral("0.00"));
    } else if (property == QLatin1String("display")) {
        cell->setDisplayType(1);
    } else if (property == QLatin1String("valuetype")) {
        cell->setValueType(1);
    } else if (property == QLatin1String("name")) {
        cell->setName(QStringLiteral("N"));
    } else {
        Orvan::BibRefLib::BibRefStruct ref;
        ref.setFieldFromText(24, QStringLiteral("A title"), true);
        cell->setBibRef(ref);
    }
    QCOMPARE(reports.count(), 1);
    QTEST(reports.first().first().toString(), "description");
    QFETCH(int, role);
    if (role >= 0) {
        // A property with a role must reach item views too: one cellChanged whose second argument
        // is the role, and one dataChanged that starts at the cell's own index.
        QCOMPARE(roles.count(), 1);
        QCOMPARE(roles.first().at(1).toInt(), role);
        QCOMPARE(models.count(), 1);
        QCOMPARE(models.first().at(0).toModelIndex(), table.index(1, 2));
    } else {
        // The dataChanged count is left open here; only the absence of cellChanged is required.
        QCOMPARE(roles.count(), 0);
    }
}

// Frame style, input mask and the two protection flags are stored without any content, decoration
// or role signal. The general tableChanged report is not watched, so this test says nothing about
// it.
void tst_CellProperties::silentPropertiesEmitNoCellSignals()
{
    Table table(QUuid(), nullptr, QSize(2, 2));
    TableCell *cell = table.createTableCell(0, 0);
    QSignalSpy contents(&table, &Table::contentsChanged);
    QSignalSpy decoration(&table, &Table::decorationChanged);
    QSignalSpy roles(&table, &Table::cellChanged);
    cell->setFrameStyle(0x82);
    cell->setInputMask(QStringLiteral("999"));
    cell->setIsLocked(true);
    cell->setIsHidden(true);
    // Counts cannot be negative, so a sum of 0 proves that all three spies stayed empty.
    QCOMPARE(contents.count() + decoration.count() + roles.count(), 0);
    QCOMPARE(cell->frameStyle(), 0x82);
    QCOMPARE(cell->inputMask(), QStringLiteral("999"));
    // The cell itself accepts being locked and hidden at the same time; neither setter clears the
    // other flag.
    QVERIFY(cell->isLocked() && cell->isHidden());
}

// Listeners must hear of the new value before the word count changes. Both lambdas append to one
// list, so its order is the order in which the signals arrived.
void tst_CellProperties::valueChangeCountsWordsAfterNotifying()
{
    Table table(QUuid(), nullptr, QSize(2, 2));
    TableCell *cell = table.createTableCell(0, 0);
    QStringList order;
    connect(&table, &Table::cellValueChanged, this, [&order] { order << QStringLiteral("value"); });
    connect(&table, &Table::wordCountChanged, this, [&order] { order << QStringLiteral("words"); });
    QSignalSpy reports(&table, &Table::tableChanged);
    cell->setValue(QStringLiteral("two words"));
    QCOMPARE(cell->wordCount(), 2);
    QCOMPARE(order, (QStringList{QStringLiteral("value"), QStringLiteral("words")}));
    QCOMPARE(reports.count(), 2);
    QCOMPARE(reports.at(1).first().toString(), QStringLiteral("Cell A1 value change"));
}

// Inside a macro the word count is put off, so that a bulk edit signals once instead of once per
// cell.
void tst_CellProperties::macroCountsWordsOnceAtItsEnd()
{
    Table table(QUuid(), nullptr, QSize(3, 3));
    // Counted before the spy is attached; this one word is in the total that the macro starts
    // from.
    table.createTableCell(2, 2)->setValue(QStringLiteral("one"));
    QSignalSpy counted(&table, &Table::wordCountChanged);

    table.beginMacro(QStringLiteral("fill"));
    table.setData(table.index(0, 0), QStringLiteral("two words"));
    table.setData(table.index(0, 1), QStringLiteral("three more words"));
    table.deleteTableCell(2, 2);
    QCOMPARE(counted.count(), 0);
    table.endMacro();

    QCOMPARE(counted.count(), 1);
    // The single count covers the whole macro: 1 word at the start, plus 2 and 3 set, minus the 1
    // deleted with its cell, gives 5.
    QCOMPARE(table.wordCount(), 5);
    // Outside a macro each change counts at once.
    table.setData(table.index(1, 1), QStringLiteral("six"));
    QCOMPARE(counted.count(), 2);
    QCOMPARE(table.wordCount(), 6);
}

// Moving a formula cell shifts its relative references by the same distance, and the lookup by key
// follows the cell to its new place.
void tst_CellProperties::movingFormulaShiftsIt()
{
    Table table(QUuid(), nullptr, QSize(4, 4));
    TableCell *cell = table.createTableCell(0, 1);
    cell->setValueFromInput(QStringLiteral("=A1+1"));
    QSignalSpy formulas(&table, &Table::cellFormulaChanged);
    QSignalSpy moves(&table, &Table::cellCoordsChanged);
    // From row 0 to row 2 in the same column, so B1 becomes B3 and the reference A1 becomes A3;
    // the constant 1 stays.
    cell->setCoords(2, 1);
    QCOMPARE(moves.count(), 1);
    QCOMPARE(cell->formula(), QStringLiteral("=A3+1"));
    QCOMPARE(formulas.count(), 1);
    QCOMPARE(table.cellByKey(QStringLiteral("B3")), cell);
    QVERIFY(!table.cellByKey(QStringLiteral("B1")));

    // A cell that is no formula keeps its text whatever its old formula said.
    TableCell *plain = table.createTableCell(3, 3);
    plain->setFormula(QStringLiteral("=A1"));
    plain->setCoords(3, 2);
    QCOMPARE(plain->formula(), QStringLiteral("=A1"));
}

// Captured state is a list of operations which, redone in order, rebuild the cell on a blank one
// with the same id.
void tst_CellProperties::captureRestoresEverything()
{
    Table table(QUuid(), nullptr, QSize(4, 4));
    TableCell *cell = table.createTableCell(2, 3);
    cell->setValue(3);
    cell->setValueType(1);
    cell->setDisplayType(1);
    cell->setName(QStringLiteral("Count"));
    cell->setIsHidden(true);
    cell->setIsLocked(true);
    cell->setColSpan(2);
    cell->setFormatString(QStringLiteral("#"));
    cell->setFrameStyle(0x22);
    const QUuid id = cell->id();

    QList<TableOp *> ops;
    cell->captureState(ops);
    // A property added to the capture changes this number. The order is fixed at both ends:
    // coordinates come first and the value type last.
    QCOMPARE(ops.size(), 18);
    QCOMPARE(ops.first()->opType(), int(TableOp::OpCellCoords));
    QCOMPARE(ops.last()->opType(), int(TableOp::OpCellValueType));

    table.removeCellItem(id);
    // The blank cell starts at -1, -1, outside the grid, so its position has to come from the
    // captured operations. Reusing the id is what lets them apply to this cell although the one
    // they were taken from is removed.
    TableCell *fresh = table.addCellItem(id, -1, -1);
    for (TableOp *op : qAsConst(ops))
        op->redo();
    // The caller owns the captured operations and deletes them after use.
    qDeleteAll(ops);
    QCOMPARE(table.cell(2, 3), fresh);
    QCOMPARE(fresh->value().toInt(), 3);
    QCOMPARE(fresh->valueType(), 1);
    QCOMPARE(fresh->displayType(), 1);
    QCOMPARE(fresh->name(), QStringLiteral("Count"));
    QVERIFY(fresh->isHidden());
    QVERIFY(fresh->isLocked());
    QCOMPARE(fresh->colSpan(), 2);
    QCOMPARE(fresh->formatString(), QStringLiteral("#"));
    QCOMPARE(fresh->frameStyle(), 0x22);
    // The restored name must work as a lookup key again, not just be stored in the cell.
    QCOMPARE(table.cellByKey(QStringLiteral("Count")), fresh);
}

// Each helper alters one attribute of the font and keeps the others: italic and underline must
// still be set after the weight changes. Four calls give three signals, since the second Bold
// changes nothing.
void tst_CellProperties::fontHelpers()
{
    Table table(QUuid(), nullptr, QSize(2, 2));
    TableCell *cell = table.createTableCell(0, 0);
    QSignalSpy fonts(&table, &Table::cellFontChanged);
    cell->setFontItalic(true);
    cell->setFontUnderline(true);
    cell->setFontWeight(QFont::Bold);
    cell->setFontWeight(QFont::Bold);
    QCOMPARE(fonts.count(), 3);
    QVERIFY(cell->font().italic());
    QVERIFY(cell->font().underline());
    QCOMPARE(cell->font().weight(), int(QFont::Bold));
}

// Keys are case sensitive, an unknown key gives -1 and an unknown number gives an empty string.
// Value types and display types are separate sets: 8 has no value type key but is the display type
// "currency".
void tst_CellProperties::vocabulary()
{
    QCOMPARE(TableCell::valueTypeKey(7), QStringLiteral("formula"));
    QCOMPARE(TableCell::valueTypeFromKey(QStringLiteral("double")), 0);
    QCOMPARE(TableCell::valueTypeFromKey(QStringLiteral("Double")), -1);
    QCOMPARE(TableCell::valueTypeKey(8), QString());
    QCOMPARE(TableCell::displayTypeKey(8), QStringLiteral("currency"));
    QCOMPARE(TableCell::displayTypeKey(9), QString());
    QCOMPARE(TableCell::displayTypeFromKey(QStringLiteral("truefalse")), 7);
    // This is the order of presentation, not of number: 8 stands third, after 0 and 1.
    QCOMPARE(TableCell::displayTypes(), (QList<int>{0, 1, 8, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(TableCell::displayTypeName(4), QStringLiteral("Date & Time"));
    QCOMPARE(TableCell::displayTypeName(9), QString());
}

TW_TEST_MAIN(tst_CellProperties)
#include "tst_cellproperties.moc"
