// The table's XML form: writing, reading back, what is left out, and refusing what a
// document cannot describe.
#include "core/Exception.h"
#include "references/model/BibRefStruct.h"
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableRowColumn.h"
#include "tests/support/TestRegistry.h"

#include <QDomDocument>
#include <QFile>
#include <QSignalSpy>
#include <QXmlStreamWriter>
#include <QTest>

using namespace Orvan::TableLib;

namespace {

// Both arguments are substituted in a single arg() call, so a %1 inside the attributes or content
// stays as it is. The strings go in as raw XML: callers must escape special characters themselves.
// With size="2,2" and no content the result is an empty SpreadSheet element after the XML
// declaration.
QString sheet(const QString &attributes, const QString &content)
{
    return QStringLiteral("<?xml version=\"1.0\"?><SpreadSheet %1>%2</SpreadSheet>").arg(attributes, content);
}

// An input a fuzzer found, kept under fuzz/corpus/table_xml/.
QString fuzzerFinding(const QString &name)
{
    // QFINDTESTDATA resolves the path relative to the test's sources. If the file cannot be opened
    // the result is an empty string, which hostileShapesDoNotCrash rejects before reading, so a
    // lost corpus file fails the test and does not pass as a harmless document.
    QFile file(QFINDTESTDATA(QStringLiteral("../../fuzz/corpus/table_xml/") + name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Writes one cell on its own and parses the text again, so a test can look at attributes by name
// without depending on their order. The cells passed in belong to no table, which means the plain
// cell defaults decide what is left out.
QDomElement cellElement(const TableCell &cell)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    cell.writeXml(writer);
    QDomDocument document;
    document.setContent(xml);
    return document.documentElement();
}

// Everything a reading gives, row and column ids apart (objects made by a resize get
// fresh ones) and the value's type (values read back as text), one line per item so that a
// difference shows where it is.
QStringList describe(const Table &table)
{
    QStringList lines;
    // Each arg() call fills the lowest marker still open, so the order of the calls must follow
    // the numbering: id, columns, rows, then font and three colours together as %4 to %7, then
    // alignment, border and padding. Colours use HexArgb because a name without alpha would make
    // transparent and black look the same.
    lines << QStringLiteral("table %1 size %2x%3 font %4 colours %5 %6 %7 alignment %8 border %9 padding %10")
                 .arg(table.id().toString())
                 .arg(table.tableColumnCount())
                 .arg(table.tableRowCount())
                 .arg(table.defaultFont().toString(), table.defaultColor().name(QColor::HexArgb),
                      table.defaultBackgroundColor().name(QColor::HexArgb), table.borderColor().name(QColor::HexArgb))
                 .arg(int(table.defaultAlignment()))
                 .arg(table.borderLineWidth())
                 .arg(table.cellPadding());
    for (int i = 0; i < table.tableRowCount(); ++i)
        lines << QStringLiteral("row %1 %2 %3").arg(i).arg(table.rowHeight(i)).arg(table.rowVisibility(i));
    for (int i = 0; i < table.tableColumnCount(); ++i)
        lines << QStringLiteral("column %1 %2 %3").arg(i).arg(table.columnWidth(i)).arg(table.columnVisibility(i));
    // The cells are not sorted here, so two tables compare equal only if cellList also gives them
    // in the same order.
    for (const TableCell *c : table.cellList(true)) {
        QString reference;
        // The reference is compared as its written XML, which brings its type and all the fields
        // it writes into a single string.
        QXmlStreamWriter writer(&reference);
        c->bibRef().writeXml(&writer);
        // Empty items still take their place between the bars, so the position in a differing line
        // tells which property differs. The value is taken as text, the type numbers separately,
        // so a number 2.5 and a text "2.5" match only if valueType and displayType agree too.
        lines << QStringList{c->coords().toString(), c->id().toString(), QString::number(c->rowSpan()),
                             QString::number(c->colSpan()), c->value().toString(), QString::number(c->valueType()),
                             QString::number(c->displayType()), c->formula(), c->valueText(), c->name(),
                             QString::number(c->isLocked()), QString::number(c->isHidden()),
                             c->color().name(QColor::HexArgb), c->backgroundColor().name(QColor::HexArgb),
                             c->font().toString(), c->formatString(), c->inputMask(),
                             QString::number(int(c->alignment())), QString::number(c->frameStyle()), reference}
                     .join(QLatin1Char('|'));
    }
    // Only the number of cells to calculate is compared, not their order;
    // formulasComeAliveAfterLoad checks the order itself.
    lines << QStringLiteral("calculation order %1").arg(table.calculationOrder().size());
    return lines;
}

// The same text read both ways: as a text, and from a parsed document as the native
// file reader hands it over (its root element).
void readBothWays(const QString &xml, Table &fromText, Table &fromNode)
{
    // The two tables take different entry points: setXml gets the whole text, readXml an element
    // that is already parsed. The QVERIFY leaves only this helper when it fails, so the calling
    // test goes on with fromNode unread, although it is already marked as failed.
    fromText.setXml(xml);
    QDomDocument document;
    QVERIFY(document.setContent(xml));
    fromNode.readXml(document.documentElement());
}

} // namespace

// Qt Test calls the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. Each test builds its own tables, so none relies on another having run
// before it.
class tst_TableXml : public QObject
{
    Q_OBJECT

private slots:
    void roundTripRestoresEverything();
    void defaultLikeValuesSurviveInTables();
    void defaultsAreLeftOut();
    void cellInsideTableTakesTableDefaults();
    void numberCellReadsBackAsText();
    void integerDisplayReadsBackAlike_data();
    void integerDisplayReadsBackAlike();
    void rowsBeyondSizeAreAdded();
    void cellWithoutCoordsIsSkipped();
    void nestedAndRepeatedSheets();
    void visibleAttribute_data();
    void visibleAttribute();
    void loadIsOneReportedChange();
    void formulasComeAliveAfterLoad();
    void unreadableTextChangesNothing();
    void refusedDocuments_data();
    void refusedDocuments();
    void hostileShapesDoNotCrash_data();
    void hostileShapesDoNotCrash();
    void clipboardListReaders();
    void everyCellFeatureReadsAlikeBothWays();
    void oddShapesReadAlikeBothWays_data();
    void oddShapesReadAlikeBothWays();
    void textBrokenAfterASheetChangesNothing_data();
    void textBrokenAfterASheetChangesNothing();
};

void tst_TableXml::roundTripRestoresEverything()
{
    // QSize gives columns first, so this is four columns by three rows, while cell positions are
    // given row first: createTableCell(1, 2) below makes C2. Mixing up the two orders is easy in a
    // table that is not square, which is why this one is not.
    Table table(QUuid(), nullptr, QSize(4, 3));
    table.setDefaultFont(QFont(QStringLiteral("Serif"), 13));
    table.setDefaultColor(Qt::darkBlue);
    table.setDefaultBackgroundColor(Qt::cyan);
    table.setDefaultAlignment(Orvan::UIUtil::AlignmentEnum::Alignment(0x84));
    table.setBorderLineWidth(3);
    table.setCellPadding(7);
    // Transparent has the same red, green and blue as black, so this colour comes back right only
    // if the alpha is written too.
    table.setBorderColor(Qt::transparent);
    table.setRowHeight(1, 28);
    table.setColumnWidth(2, 90);
    table.setRowVisibility(2, false);

    TableCell *cell = table.createTableCell(1, 2);
    cell->setRowSpan(2);
    // From column 2, a span of three covers columns 2 to 4, one more than the table's last column,
    // 3. The test expects the span to read back as 3, so neither writing nor reading may cut it to
    // the table's edge.
    cell->setColSpan(3);
    cell->setValue(QStringLiteral("hello"));
    cell->setValueType(6);
    cell->setName(QStringLiteral("Greeting"));
    cell->setIsLocked(true);
    cell->setIsHidden(true);
    cell->setColor(QColor(0x12, 0x34, 0x56));
    cell->setBackgroundColor(Qt::transparent);
    QFont font(QStringLiteral("Mono"), 9);
    font.setItalic(true);
    cell->setFont(font);
    cell->setFormatString(QStringLiteral("0.0"));
    cell->setInputMask(QStringLiteral("AAA"));
    cell->setAlignment(Orvan::UIUtil::AlignmentEnum::Alignment(0x48));
    cell->setFrameStyle(0x2 | 0x10 | 0x80);
    cell->setDisplayType(8);
    Orvan::BibRefLib::BibRefStruct ref;
    ref.setRefType(14);
    ref.setFieldFromText(24, QStringLiteral("Page title"), true);
    cell->setBibRef(ref);
    TableCell *formula = table.createTableCell(0, 0);
    formula->setValueFromInput(QStringLiteral("=2*3"));
    const QUuid cellId = cell->id();

    const QString xml = table.toXml();
    // The copy starts at one cell, so its size and all its cells can only come from the text.
    Table copy(QUuid(), nullptr, QSize(1, 1));
    copy.setXml(xml);
    QCOMPARE(copy.id(), table.id());
    QCOMPARE(copy.tableSize(), QSize(4, 3));
    QCOMPARE(copy.defaultFont(), table.defaultFont());
    QCOMPARE(copy.defaultColor(), QColor(Qt::darkBlue));
    QCOMPARE(copy.defaultBackgroundColor(), QColor(Qt::cyan));
    QCOMPARE(int(copy.defaultAlignment()), 0x84);
    QCOMPARE(copy.borderLineWidth(), 3);
    QCOMPARE(copy.cellPadding(), 7);
    QCOMPARE(copy.borderColor(), QColor(Qt::transparent));
    QCOMPARE(copy.rowHeight(1), 28);
    QCOMPARE(copy.columnWidth(2), 90);
    QVERIFY(!copy.rowVisibility(2));

    TableCell *back = copy.cell(1, 2);
    QVERIFY(back);
    QCOMPARE(back->id(), cellId);
    QCOMPARE(back->rowSpan(), 2);
    QCOMPARE(back->colSpan(), 3);
    QCOMPARE(back->value(), QVariant(QStringLiteral("hello")));
    QCOMPARE(back->valueType(), 6);
    QCOMPARE(back->name(), QStringLiteral("Greeting"));
    QVERIFY(back->isLocked());
    QVERIFY(back->isHidden());
    QCOMPARE(back->color(), QColor(0x12, 0x34, 0x56));
    QCOMPARE(back->backgroundColor(), QColor(Qt::transparent));
    QCOMPARE(back->font(), font);
    QCOMPARE(back->formatString(), QStringLiteral("0.0"));
    QCOMPARE(back->inputMask(), QStringLiteral("AAA"));
    QCOMPARE(int(back->alignment()), 0x48);
    QCOMPARE(back->frameStyle(), 0x2 | 0x10 | 0x80);
    QCOMPARE(back->displayType(), 8);
    QCOMPARE(back->bibRef(), ref);
    // Looking the cell up by name must give the very object found by position, which shows that
    // loading also registers names and does not merely store them in the cells.
    QCOMPARE(copy.cellByKey(QStringLiteral("Greeting")), back);
    QCOMPARE(copy.cell(0, 0)->formula(), QStringLiteral("=2*3"));
    QCOMPARE(copy.cell(0, 0)->valueText(), QStringLiteral("6"));
    // Written again, the copy gives the same cells. (Row and column objects inside the
    // size keep their own ids, so only the cells are compared.)
    const QString copied = copy.toXml();
    QCOMPARE(copied.mid(copied.indexOf(QStringLiteral("<Cells>"))), xml.mid(xml.indexOf(QStringLiteral("<Cells>"))));
}

void tst_TableXml::defaultLikeValuesSurviveInTables()
{
    // Transparent and black are the plain defaults, but not this table's.
    Table table(QUuid(), nullptr, QSize(2, 2));
    // The cell is given black while the table's default is blue. If black were left out as a plain
    // default, the reading would fill in the table's blue and the cell would change colour.
    table.setDefaultColor(Qt::blue);
    TableCell *cell = table.createTableCell(0, 0);
    cell->setBackgroundColor(Qt::transparent);
    cell->setColor(Qt::black);
    cell->setAlignment(Orvan::UIUtil::AlignmentEnum::Alignment(12));
    table.setXml(table.toXml());
    // The cell is fetched again because setXml replaces the table's cells; the pointer from before
    // the load must not be used any more.
    cell = table.cell(0, 0);
    QCOMPARE(cell->backgroundColor(), QColor(Qt::transparent));
    QCOMPARE(cell->color(), QColor(Qt::black));
    QCOMPARE(int(cell->alignment()), 12);
}

void tst_TableXml::defaultsAreLeftOut()
{
    // Row 2, column 1 counted from zero becomes "B3": the letter is the column and the number is
    // the row counted from one.
    const TableCell plain(QUuid::createUuid(), 2, 1);
    const QDomElement e = cellElement(plain);
    QCOMPARE(e.tagName(), QStringLiteral("Cell"));
    // A cell with nothing set writes only coords and id. A new attribute that is written
    // unconditionally would break this count.
    QCOMPARE(e.attributes().count(), 2);
    QCOMPARE(e.attribute(QStringLiteral("coords")), QStringLiteral("B3"));
    QCOMPARE(e.attribute(QStringLiteral("id")), plain.id().toString(QUuid::WithoutBraces));
    QVERIFY(e.firstChildElement().isNull());

    TableCell styled(QUuid::createUuid(), 0, 0);
    // 130 is 0x82, and each set bit is written as a name, joined by semicolons. The same bits in
    // the frame style below mean something else, "left;bottom" and not "left;vcenter", so the two
    // attributes need separate name lists.
    styled.setAlignment(Orvan::UIUtil::AlignmentEnum::Alignment(130));
    styled.setFrameStyle(0x2 | 0x80);
    // White has to be written for a cell outside a table, although a table's own default
    // background is white, as cellInsideTableTakesTableDefaults shows.
    styled.setBackgroundColor(Qt::white);
    // Zero is a real type here and is written as "double"; it must not be taken for "not set" and
    // left out.
    styled.setValueType(0);
    styled.setDisplayType(0);
    const QDomElement s = cellElement(styled);
    QCOMPARE(s.attribute(QStringLiteral("alignment")), QStringLiteral("left;vcenter"));
    QCOMPARE(s.attribute(QStringLiteral("framestyle")), QStringLiteral("left;bottom"));
    QCOMPARE(s.attribute(QStringLiteral("backgroundcolor")), QStringLiteral("#ffffff"));
    QCOMPARE(s.attribute(QStringLiteral("valuetype")), QStringLiteral("double"));
    QCOMPARE(s.attribute(QStringLiteral("displaytype")), QStringLiteral("double"));
    QVERIFY(!s.hasAttribute(QStringLiteral("value")));
}

void tst_TableXml::cellInsideTableTakesTableDefaults()
{
    Table table(QUuid(), nullptr, QSize(2, 2));
    // The cell carries nothing but id and coords, so the white background and the alignment 130
    // checked below come from the table. Both are values that a cell without a table writes out,
    // so they are not the plain cell defaults.
    table.setXml(sheet(QStringLiteral("size=\"2,2\""),
                       QStringLiteral("<Cells><Cell id=\"%1\" coords=\"A1\"/></Cells>")
                           .arg(QUuid::createUuid().toString(QUuid::WithoutBraces))));
    TableCell *cell = table.cell(0, 0);
    QVERIFY(cell);
    QCOMPARE(cell->backgroundColor(), QColor(Qt::white));
    QCOMPARE(int(cell->alignment()), 130);
}

void tst_TableXml::numberCellReadsBackAsText()
{
    Table table(QUuid(), nullptr, QSize(2, 2));
    table.createTableCell(0, 0)->setValueFromInput(QStringLiteral("3.5"));
    const QString xml = table.toXml();
    QVERIFY(xml.contains(QStringLiteral("value=\"3.5\"")));
    Table copy(QUuid(), nullptr, QSize(0, 0));
    copy.setXml(xml);
    TableCell *cell = copy.cell(0, 0);
    // XML attributes carry no type, so the number returns as a string. The value type 0, written
    // as "double", is kept beside it and still tells that the cell holds a number.
    QCOMPARE(cell->value().userType(), int(QMetaType::QString));
    QCOMPARE(cell->valueType(), 0);
    QCOMPARE(cell->displayType(), 0);
    QCOMPARE(cell->valueText(), QStringLiteral("3.5"));
}

void tst_TableXml::integerDisplayReadsBackAlike_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");
    // Halves go up here: 2.5 gives 3 and 5/2+1 = 3.5 gives 4. Cutting off the fraction would give
    // 2 and 3, and rounding halves to the even neighbour would give 2 for the first. Text that is
    // no number shows as 0.
    QTest::newRow("fraction") << "2.5" << "3";
    QTest::newRow("negative fraction") << "-7.25" << "-7";
    QTest::newRow("whole number") << "7" << "7";
    QTest::newRow("formula") << "=5/2+1" << "4";
    QTest::newRow("text") << "words" << "0";
}

void tst_TableXml::integerDisplayReadsBackAlike()
{
    // Values come back as their texts; shown as integers they must read as before.
    QFETCH(QString, input);
    Table table(QUuid(), nullptr, QSize(2, 2));
    TableCell *cell = table.createTableCell(0, 0);
    cell->setValueFromInput(input);
    cell->setDisplayType(1);
    // QTEST compares with the "shown" column of the current row. The check is made before writing
    // as well as after reading, so a failure tells whether the display or the reading is at fault.
    QTEST(cell->valueText(), "shown");
    Table copy(QUuid(), nullptr, QSize(0, 0));
    copy.setXml(table.toXml());
    QTEST(copy.cell(0, 0)->valueText(), "shown");
    // Only the display is rounded. Had the shown text been saved in place of the value, 2.5 would
    // come back as 3 and differ here.
    QCOMPARE(copy.cell(0, 0)->numericValue(), cell->numericValue());
}

void tst_TableXml::rowsBeyondSizeAreAdded()
{
    Table table(QUuid(), nullptr, QSize(1, 1));
    const QUuid extra = QUuid::createUuid();
    const QUuid inside = QUuid::createUuid();
    // The size is one column by two rows, and row numbers count from zero. Row 1 is therefore
    // inside, while row 2 is exactly the next free index and is appended, giving three rows. A
    // larger index would leave a gap and is refused, see refusedDocuments_data.
    table.setXml(sheet(QStringLiteral("size=\"1,2\""),
                       QStringLiteral("<Rows><Row id=\"%1\" row=\"1\" height=\"20\"/><Row id=\"%2\" row=\"2\"/></Rows>")
                           .arg(inside.toString(QUuid::WithoutBraces), extra.toString(QUuid::WithoutBraces))));
    QCOMPARE(table.tableRowCount(), 3);
    QCOMPARE(table.tableRow(2)->id(), extra);
    // A row inside the size keeps the object the resize made.
    QVERIFY(table.tableRow(1)->id() != inside);
    QCOMPARE(table.rowHeight(1), 20);
}

void tst_TableXml::cellWithoutCoordsIsSkipped()
{
    Table table(QUuid(), nullptr, QSize(2, 2));
    // The first cell has no coords at all and the second has "12", a row number without a column
    // letter. Both are dropped without an exception, and the reading goes on to the valid B2.
    table.setXml(sheet(QStringLiteral("size=\"2,2\""),
                       QStringLiteral("<Cells><Cell id=\"%1\" value=\"lost\"/><Cell coords=\"12\"/>"
                                      "<Cell coords=\"B2\" value=\"kept\"/></Cells>")
                           .arg(QUuid::createUuid().toString())));
    QCOMPARE(table.cellItemCount(), 1);
    QCOMPARE(table.cell(1, 1)->value().toString(), QStringLiteral("kept"));
}

void tst_TableXml::nestedAndRepeatedSheets()
{
    Table table(QUuid(), nullptr, QSize(1, 1));
    table.createTableCell(0, 0)->setValue(QStringLiteral("old"));
    // The sheets are found at any depth below a root of another name, and the last one wins as a
    // whole: neither "old" nor A1 from the first sheet is left beside C3.
    table.setXml(QStringLiteral("<Document><Idea><SpreadSheet size=\"3,3\"><Cells><Cell coords=\"A1\" value=\"first\"/>"
                                "</Cells></SpreadSheet></Idea><SpreadSheet size=\"3,3\"><Cells>"
                                "<Cell coords=\"C3\" value=\"second\"/></Cells></SpreadSheet></Document>"));
    QCOMPARE(table.cellItemCount(), 1);
    QCOMPARE(table.cell(2, 2)->value().toString(), QStringLiteral("second"));
    QCOMPARE(table.tableSize(), QSize(3, 3));
}

void tst_TableXml::visibleAttribute_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("visible");
    // "true" in either case shown and "1" mean visible; other text means hidden, and so does an
    // attribute that is present but empty.
    QTest::newRow("TRUE") << "TRUE" << true;
    QTest::newRow("true") << "true" << true;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("false") << "false" << false;
    QTest::newRow("yes") << "yes" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_TableXml::visibleAttribute()
{
    QFETCH(QString, text);
    Table table(QUuid(), nullptr, QSize(1, 1));
    table.setXml(sheet(QStringLiteral("size=\"1,1\""), QStringLiteral("<Rows><Row row=\"0\" visible=\"%1\"/></Rows>").arg(text)));
    QTEST(table.rowVisibility(0), "visible");
}

void tst_TableXml::loadIsOneReportedChange()
{
    Table source(QUuid(), nullptr, QSize(5, 5));
    for (int i = 0; i < 5; ++i)
        source.createTableCell(i, i)->setValue(QStringLiteral("word %1").arg(i));
    Table table(QUuid(), nullptr, QSize(2, 2));
    table.createTableCell(0, 1)->setValue(QStringLiteral("replaced"));
    // The spies are made after the table is filled, so the cell created above is not counted.
    QSignalSpy reports(&table, &Table::tableChanged);
    QSignalSpy resets(&table, &QAbstractItemModel::modelReset);
    QSignalSpy words(&table, &Table::wordCountChanged);
    table.setXml(source.toXml());
    // Five cells and a larger size still give one tableChanged and one model reset. Reporting each
    // cell as it is inserted would break this and make views update in the middle of a load.
    QCOMPARE(reports.count(), 1);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(table.cellItemCount(), 5);
    QVERIFY(table.isLive());
    // The word total follows the loaded cells.
    QCOMPARE(table.wordCount(), 10);
    QVERIFY(words.count() >= 1);
}

void tst_TableXml::formulasComeAliveAfterLoad()
{
    // A chain in one row: A1 is 4, B1 is 4*2 = 8 and C1 is 8+1 = 9.
    Table source(QUuid(), nullptr, QSize(3, 1));
    source.createTableCell(0, 0)->setValueFromInput(QStringLiteral("4"));
    source.createTableCell(0, 1)->setValueFromInput(QStringLiteral("=A1*2"));
    source.createTableCell(0, 2)->setValueFromInput(QStringLiteral("=B1+1"));
    QCOMPARE(source.cell(0, 2)->valueText(), QStringLiteral("9"));

    Table table(QUuid(), nullptr, QSize(0, 0));
    QSignalSpy formulas(&table, &Table::cellFormulaChanged);
    table.setXml(source.toXml());
    QCOMPARE(table.cell(0, 2)->valueText(), QStringLiteral("9"));
    // One signal for each of the two formula cells; the plain number in A1 gives none.
    QCOMPARE(formulas.count(), 2);
    // B1 has to come before C1, which uses its result. The parentheses around the list keep its
    // commas from being read as separate macro arguments.
    QCOMPARE(table.calculationOrder(), (CellCoordsList{CellCoords(0, 1), CellCoords(0, 2)}));
}

void tst_TableXml::unreadableTextChangesNothing()
{
    Table table(QUuid(), nullptr, QSize(2, 2));
    table.createTableCell(0, 0)->setValue(QStringLiteral("stays"));
    const QString before = table.toXml();
    QSignalSpy reports(&table, &Table::tableChanged);
    // Text that is cut off, like empty text, is ignored without an exception. That differs from
    // well-formed text describing an impossible table, which throws, see refusedDocuments.
    table.setXml(QStringLiteral("<SpreadSheet size=\"9,9\"><Cells>"));
    table.setXml(QString());
    QCOMPARE(table.toXml(), before);
    QCOMPARE(reports.count(), 0);
}

void tst_TableXml::refusedDocuments_data()
{
    QTest::addColumn<QString>("xml");
    // A table of two rows could take row 2 as an addition, but row 5 would leave rows 2 to 4
    // undescribed.
    QTest::newRow("row index past the end") << sheet(QStringLiteral("size=\"2,2\""),
                                                     QStringLiteral("<Rows><Row row=\"5\"/></Rows>"));
    // Columns follow the same rule: index 2 would be the next free one, so 3 is already too far.
    QTest::newRow("column index past the end") << sheet(QStringLiteral("size=\"2,2\""),
                                                        QStringLiteral("<Columns><Column column=\"3\"/></Columns>"));
    // The size must be refused before anything is allocated for it, as 100000 columns by 100000000
    // rows would be 10000000000000 positions.
    QTest::newRow("huge size") << sheet(QStringLiteral("size=\"100000,100000000\""), QString());
    QTest::newRow("negative size") << sheet(QStringLiteral("size=\"-1,3\""), QString());
    QTest::newRow("cell far outside") << sheet(QStringLiteral("size=\"2,2\""),
                                               QStringLiteral("<Cells><Cell coords=\"A99999999\"/></Cells>"));
}

void tst_TableXml::refusedDocuments()
{
    QFETCH(QString, xml);
    Table table(QUuid(), nullptr, QSize(2, 2));
    table.createTableCell(1, 1)->setValue(QStringLiteral("kept"));
    const QString before = table.toXml();
    // Needed because a setXml that accepted the document without throwing would otherwise skip the
    // catch block and its check.
    bool refused = false;
    try {
        table.setXml(xml);
    } catch (const Orvan::Util::Exception &e) {
        refused = true;
        QVERIFY(e.message().startsWith(QStringLiteral("The table cannot be read: ")));
    }
    QVERIFY(refused);
    // The refusal must leave the table as it was, including the cell in B2, even where the fault
    // lies in the rows, columns or cells and not in the size.
    QCOMPARE(table.toXml(), before);
    // Leaving setXml by an exception must also end whatever it opened: the table has to be live
    // again and no macro may stay open, otherwise later edits would go on as part of a load that
    // never finished.
    QVERIFY(table.isLive());
    QCOMPARE(table.macroDepth(), 0);
}

void tst_TableXml::hostileShapesDoNotCrash_data()
{
    QTest::addColumn<QString>("xml");
    QString deep;
    // The sheet sits below 5000 nested elements, so a search that calls itself once for each level
    // would need as many stack frames.
    for (int i = 0; i < 5000; ++i)
        deep += QStringLiteral("<a>");
    deep += QStringLiteral("<SpreadSheet/>");
    for (int i = 0; i < 5000; ++i)
        deep += QStringLiteral("</a>");
    QTest::newRow("deep nesting") << deep;
    // These are the largest and smallest 32-bit integers. Adding the row span to the cell's row, 1
    // + 2147483647, would overflow a signed int, so span arithmetic has to limit the values first.
    QTest::newRow("huge span") << sheet(QStringLiteral("size=\"2,2\""),
                                        QStringLiteral("<Cells><Cell coords=\"B2\" rowspan=\"2147483647\" "
                                                       "colspan=\"-2147483648\"/></Cells>"));
    QTest::newRow("unknown types") << sheet(QStringLiteral("size=\"2,2\""),
                                            QStringLiteral("<Cells><Cell coords=\"A1\" valuetype=\"x\" displaytype=\"y\" "
                                                           "value=\"v\"/></Cells>"));
    QTest::newRow("malformed numbers") << sheet(QStringLiteral("size=\"x,y\" borderwidth=\"wide\""),
                                                QStringLiteral("<Rows><Row row=\"r\" height=\"h\"/></Rows>"));
    // "A1" and "a1" name the same position, so the second cell meets one that is already there.
    QTest::newRow("repeated coordinates") << sheet(QStringLiteral("size=\"2,2\""),
                                                   QStringLiteral("<Cells><Cell coords=\"A1\" value=\"1\"/>"
                                                                  "<Cell coords=\"a1\" value=\"2\"/></Cells>"));
    // A1 depends on itself, so there is no valid calculation order, and working through the
    // dependencies has to end all the same.
    QTest::newRow("self reference") << sheet(QStringLiteral("size=\"2,2\""),
                                             QStringLiteral("<Cells><Cell coords=\"A1\" valuetype=\"formula\" "
                                                            "formula=\"=A1+1\"/></Cells>"));
    // A cell at row -1 made the dependency analysis shift a negative row.
    QTest::newRow("cell above the table") << fuzzerFinding(QStringLiteral("cell-above-the-table.xml"));
    QTest::newRow("broken reference") << sheet(QStringLiteral("size=\"2,2\""),
                                               QStringLiteral("<Cells><Cell coords=\"A1\"><BibRef reftype=\"??\">"
                                                              "<RefField name=\"nope\" value=\"1\"/>"
                                                              "<RefField name=\"title\" type=\"ComplexVariant\">zz"
                                                              "</RefField></BibRef></Cell></Cells>"));
}

void tst_TableXml::hostileShapesDoNotCrash()
{
    QFETCH(QString, xml);
    // Guards the row that comes from a corpus file: an empty text would be ignored by setXml and
    // prove nothing.
    QVERIFY(!xml.isEmpty());
    Table table(QUuid(), nullptr, QSize(2, 2));
    try {
        table.setXml(xml);
    } catch (const Orvan::Util::Exception &) {
        // A clear refusal is as good as a reading.
    }
    // These checks hold for both outcomes. Whether the document was read or refused, the table
    // must be live, without an open macro, and able to write itself.
    QVERIFY(table.isLive());
    QCOMPARE(table.macroDepth(), 0);
    QVERIFY(!table.toXml().isEmpty());
    // Bounds the last used row at 2097152, far below the 2147483647 rows that the "huge span"
    // document asks for.
    QVERIFY(table.lastUsedCell().row <= 2 * 1048576);
}

void tst_TableXml::clipboardListReaders()
{
    Table table(QUuid(), nullptr, QSize(2, 2));
    table.setRowHeight(1, 15);
    table.createTableCell(1, 0)->setValue(QStringLiteral("v"));
    QString xml;
    QXmlStreamWriter writer(&xml);
    // A document needs a single root element, so both lists are wrapped in one. Its name is of no
    // importance to the readers, which are given the document and find their own lists in it.
    writer.writeStartElement(QStringLiteral("Copy"));
    Table::writeCellList(table.cellList(), writer);
    Table::writeRowList(table.rows(), writer);
    writer.writeEndElement();
    QDomDocument document;
    QVERIFY(document.setContent(xml));

    Table::CellList cells;
    Table::readCellList(document, cells);
    QCOMPARE(cells.size(), 1);
    // The cells read here belong to no table, so the caller owns them and has to delete them. The
    // same goes for the rows read below with a null table.
    QVERIFY(!cells.first()->table());
    QCOMPARE(cells.first()->coords(), CellCoords(1, 0));
    QCOMPARE(cells.first()->value().toString(), QStringLiteral("v"));
    qDeleteAll(cells);

    Table::RowList rows;
    Table::readRowList(nullptr, document, rows);
    // Both rows are written, although only row 1 had its height changed.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1)->size(), 15);
    qDeleteAll(rows);
}

void tst_TableXml::everyCellFeatureReadsAlikeBothWays()
{
    Table table(QUuid(), nullptr, QSize(6, 5));
    table.setDefaultFont(QFont(QStringLiteral("Serif"), 11));
    table.setDefaultColor(Qt::darkGreen);
    table.setBorderLineWidth(2);
    table.setRowHeight(3, 31);
    table.setColumnWidth(4, 77);
    table.setColumnVisibility(1, false);
    TableCell *a1 = table.createTableCell(0, 0);
    // The formulas build on this value: B1 is Rate*4 = 10 by way of the name, and C1 sums A1 and
    // B1 to 12.5. Reading them back right needs names and ranges to be resolved after the load.
    a1->setValueFromInput(QStringLiteral("2.5"));
    a1->setName(QStringLiteral("Rate"));
    TableCell *b1 = table.createTableCell(0, 1);
    b1->setValueFromInput(QStringLiteral("=Rate*4"));
    b1->setFormatString(QStringLiteral("0.00"));
    TableCell *c1 = table.createTableCell(0, 2);
    c1->setValueFromInput(QStringLiteral("=SUM(A1:B1)"));
    TableCell *d1 = table.createTableCell(0, 3);
    d1->setValueFromInput(QStringLiteral("7"));
    d1->setDisplayType(1);
    TableCell *a2 = table.createTableCell(1, 0);
    a2->setRowSpan(2);
    a2->setColSpan(3);
    // The ampersand, angle brackets and quotes all have to be escaped inside an attribute, so a
    // fault in either direction would change this text.
    a2->setValue(QStringLiteral("merged & <escaped> \"text\""));
    a2->setAlignment(Orvan::UIUtil::AlignmentEnum::Alignment(0x84));
    a2->setFrameStyle(0x2 | 0x40);
    TableCell *d4 = table.createTableCell(3, 3);
    d4->setValue(QStringLiteral("styled"));
    d4->setIsLocked(true);
    d4->setIsHidden(true);
    d4->setColor(QColor(0x10, 0x20, 0x30));
    d4->setBackgroundColor(Qt::transparent);
    QFont font(QStringLiteral("Mono"), 8);
    font.setBold(true);
    d4->setFont(font);
    d4->setInputMask(QStringLiteral("999"));
    TableCell *e5 = table.createTableCell(4, 4);
    e5->setValueFromInput(QStringLiteral("yes"));
    e5->setValueType(2);
    e5->setDisplayType(6);
    Orvan::BibRefLib::BibRefStruct ref;
    ref.setRefType(3);
    ref.setFieldFromText(24, QStringLiteral("A title"), true);
    e5->setBibRef(ref);
    TableCell *f5 = table.createTableCell(4, 5);
    // A division by zero, so that a formula with no usable result is also compared after writing
    // and reading.
    f5->setValueFromInput(QStringLiteral("=1/0"));
    // Taken from the original table, so each reading is measured against what was written.
    // Comparing the two readings only with each other would miss a fault they share.
    const QStringList written = describe(table);

    const QString xml = table.toXml();
    // One table starts smaller and the other larger than the six columns by five rows in the text,
    // so the reading has to grow the first and shrink the second.
    Table fromText(QUuid(), nullptr, QSize(1, 1));
    Table fromNode(QUuid(), nullptr, QSize(26, 100));
    readBothWays(xml, fromText, fromNode);
    QCOMPARE(describe(fromText), written);
    QCOMPARE(describe(fromNode), written);
    QCOMPARE(fromText.cellByKey(QStringLiteral("Rate")), fromText.cell(0, 0));
    QCOMPARE(fromNode.cellByKey(QStringLiteral("Rate")), fromNode.cell(0, 0));
    const QString again = fromText.toXml();
    QCOMPARE(again.mid(again.indexOf(QStringLiteral("<Cells>"))), xml.mid(xml.indexOf(QStringLiteral("<Cells>"))));
}

void tst_TableXml::oddShapesReadAlikeBothWays_data()
{
    QTest::addColumn<QString>("xml");
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QTest::newRow("comments, instructions and text between elements")
        << QStringLiteral("<?xml version=\"1.0\"?><!-- a --><SpreadSheet size=\"2,2\"><?pi x?>stray<Rows><!-- r -->"
                          "<Row row=\"1\" height=\"9\"/></Rows><Cells>text<Cell coords=\"B1\" value=\"v\"/><!-- c -->"
                          "</Cells></SpreadSheet>");
    // A1 must read as "&AB<": &amp; gives the ampersand, &#x41; the A, &#66; the B and &lt; the
    // bracket. A2 uses an entity declared in the document itself and becomes "hello world".
    QTest::newRow("entities and character references")
        << QStringLiteral("<!DOCTYPE x [<!ENTITY who \"world\">]><SpreadSheet size=\"2,2\"><Cells>"
                          "<Cell coords=\"A1\" value=\"&amp;&#x41;&#66;&lt;\"/><Cell coords=\"A2\" value=\"hello &who;\"/>"
                          "</Cells></SpreadSheet>");
    // The prefixes t and x are declared nowhere, so a reader that insists on namespace
    // declarations would reject the text. The value of t:Cell says what is expected: the prefix is
    // part of the name, and this is not a Cell.
    QTest::newRow("prefixed names")
        << QStringLiteral("<t:Doc><SpreadSheet size=\"2,2\" x:extra=\"1\"><Cells><Cell coords=\"A1\" value=\"kept\"/>"
                          "<t:Cell coords=\"A2\" value=\"not a cell\"/></Cells></SpreadSheet></t:Doc>");
    // The reference is not the first child and a second one follows it, so both ways must pass
    // over the Note and settle on the same BibRef.
    QTest::newRow("reference after another child")
        << QStringLiteral("<SpreadSheet size=\"2,2\"><Cells><Cell coords=\"A1\"><Note>n</Note><BibRef reftype=\"book\">"
                          "<RefField name=\"title\" value=\"T\"/></BibRef><BibRef reftype=\"article\"/></Cell></Cells>"
                          "</SpreadSheet>");
    QTest::newRow("cells inside another element of the list")
        << QStringLiteral("<SpreadSheet size=\"3,3\"><Cells><Group coords=\"B2\" id=\"%1\"><x><Cell coords=\"B2\" value=\"in\" "
                          "name=\"Inner\"/></x></Group><Group value=\"no coords\"><Cell coords=\"C3\"/></Group></Cells>"
                          "</SpreadSheet>").arg(id);
    // The outer sheet holds another one and a third follows at a different depth. The last has
    // four rows, so its row 4 is the next free index and makes a fifth, hidden row.
    QTest::newRow("sheets at several depths")
        << QStringLiteral("<Document><Idea><SpreadSheet size=\"3,3\" cellpadding=\"9\"><Cells><Cell coords=\"A1\"/></Cells>"
                          "<SpreadSheet size=\"9,9\"/></SpreadSheet></Idea><SpreadSheet size=\"3,4\"><Rows>"
                          "<Row row=\"4\" visible=\"false\"/></Rows><Cells><Cell coords=\"C3\" value=\"last\"/></Cells>"
                          "</SpreadSheet></Document>");
    QTest::newRow("repeated coordinates")
        << QStringLiteral("<SpreadSheet size=\"2,2\"><Cells><Cell coords=\"A1\" value=\"1\" color=\"#ff0000\"/>"
                          "<Cell coords=\"a1\" value=\"2\"/><Cell coords=\"B2\" font=\"\"/></Cells></SpreadSheet>");
}

void tst_TableXml::oddShapesReadAlikeBothWays()
{
    QFETCH(QString, xml);
    Table fromText(QUuid(), nullptr, QSize(2, 2));
    Table fromNode(QUuid(), nullptr, QSize(2, 2));
    readBothWays(xml, fromText, fromNode);
    // The descriptions include cell ids, so cells without an id attribute must get the same id in
    // both readings, not a random one each.
    QCOMPARE(describe(fromText), describe(fromNode));
    // Without this, two readings that both found nothing would count as alike.
    QVERIFY(fromText.cellItemCount() > 0);
}

void tst_TableXml::textBrokenAfterASheetChangesNothing_data()
{
    QTest::addColumn<QString>("xml");
    const QString complete = sheet(QStringLiteral("size=\"4,4\""), QStringLiteral("<Cells><Cell coords=\"D4\" value=\"new\"/></Cells>"));
    QTest::newRow("content after the root") << complete + QStringLiteral("<more/>");
    QTest::newRow("unclosed element after a sheet")
        << QStringLiteral("<Doc><SpreadSheet size=\"4,4\"><Cells><Cell coords=\"D4\"/></Cells></SpreadSheet><broken></Doc>");
    // This text has two faults: a size that would be refused and a Doc element that is never
    // closed. The broken text takes precedence, so setXml must return quietly and not throw for
    // the size.
    QTest::newRow("refused sheet in a broken text")
        << QStringLiteral("<Doc><SpreadSheet size=\"-1,4\"/><SpreadSheet size=\"4,4\"/>");
    // The sheet is complete, but its value uses an entity that is declared nowhere, which makes
    // the whole text unreadable.
    QTest::newRow("undefined entity") << sheet(QStringLiteral("size=\"4,4\""), QStringLiteral("<Cells><Cell coords=\"A1\" value=\"&nope;\"/></Cells>"));
}

void tst_TableXml::textBrokenAfterASheetChangesNothing()
{
    QFETCH(QString, xml);
    Table table(QUuid(), nullptr, QSize(2, 2));
    table.createTableCell(0, 0)->setValue(QStringLiteral("stays"));
    const QString before = table.toXml();
    QSignalSpy reports(&table, &Table::tableChanged);
    QSignalSpy resets(&table, &QAbstractItemModel::modelReset);
    // Called without a try block on purpose of the rule being tested: unreadable text is ignored,
    // so an exception here fails the test.
    table.setXml(xml);
    QCOMPARE(table.toXml(), before);
    QCOMPARE(reports.count(), 0);
    // No reset may be seen even though a readable sheet can come before the fault. The whole text
    // therefore has to be checked before the model is touched; loading first and then restoring
    // the old content would show up here.
    QCOMPARE(resets.count(), 0);
}

// The class with Q_OBJECT is defined in a source file, not in a header, so the moc output has to
// be included at the end, after the class is known. Without it the meta-object code would not be
// linked.
TW_TEST_MAIN(tst_TableXml)
#include "tst_tablexml.moc"
