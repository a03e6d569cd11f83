/*
 * Checks what a table writes as HTML, CSV, tab-separated text and XML, and what it reads back from
 * files. Single cells are tested detached, with colours and font fixed, so that their HTML can be
 * compared as a whole string; tables are then checked line by line for ranges, spans and hidden
 * parts. The file tests write into a temporary folder, compare raw bytes where the encoding
 * matters, and load the result into a second table to compare cell texts. Each test builds its own
 * tables and shares no state with the others.
 */
#include "core/Exception.h"
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableRowColumn.h"
#include "tests/support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

using Orvan::TableLib::CellCoords;
using Orvan::TableLib::Table;
using Orvan::TableLib::TableCell;
using Orvan::TableLib::TableColumn;
using Orvan::TableLib::TableProperties;
using Orvan::TableLib::TableRow;
using Orvan::Util::Exception;

namespace {

// Builds the expected start tag from the table's own properties, so that tests need not repeat the
// defaults. The space before the line break is part of the compared text. Transparent needs its
// own branch because QColor::name() leaves out the alpha channel and would give "#000000".
QString opening(const TableProperties &properties)
{
    return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"%1\" border=\"%2\" "
                          "style=\"border-style:solid; border-color:%3;\" width=\"100%\"> \n")
        .arg(properties.cellPadding())
        .arg(properties.borderLineWidth())
        .arg(properties.borderColor() == QColor(Qt::transparent) ? QStringLiteral("transparent")
                                                                  : properties.borderColor().name());
}

// Stores the text through setValue, so "=d" stays text and is not read as a formula. The cell
// belongs to the table and callers must not delete it. Calling it for an occupied position
// replaces the text, which plainTextIsTabSeparated relies on.
TableCell *textCell(Table &table, int row, int column, const QString &text)
{
    TableCell *cell = table.createTableCell(row, column);
    cell->setValue(text);
    return cell;
}

// A detached cell as the HTML writer sees it: fixed colours and font, text display.
TableCell *plainCell(int row, int column, const QString &text)
{
    // No table takes this cell, so the caller owns it; the tests hold it in a QScopedPointer.
    auto *cell = new TableCell(QUuid::createUuid(), row, column);
    cell->applyValue(text);
    cell->applyColor(QColor(Qt::black));
    // An invalid colour stands for no background at all and leaves background-color out of the
    // style. Transparent is a different case, which cellHtmlIsExact covers.
    cell->applyBackgroundColor(QColor());
    QFont font(QStringLiteral("Arial"));
    // The size is set in points because the expected HTML gives it in pt.
    font.setPointSize(10);
    cell->applyFont(font);
    return cell;
}

// Reads without text translation, so byte-order marks and line ends arrive as they were written. A
// file that cannot be opened gives an empty array, which then fails the caller's comparison.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace

class tst_TableOutput : public QObject
{
    Q_OBJECT

private slots:
    void cellHtmlIsExact();
    void cellHtmlFontWeights_data();
    void cellHtmlFontWeights();
    void cellHtmlAlignment_data();
    void cellHtmlAlignment();
    void cellHtmlEscapesUserText();
    void tableHtmlShapes();
    void cellTextsAndSetCellTexts();
    void csvOfCellsLeavesHiddenRowsOut();
    void csvFileRoundTripKeepsAwkwardTexts();
    void plainTextIsTabSeparated();
    void overlappingSpansCoverOnce();
    void sheetWideSpanStaysCheap();
    void filesRoundTrip();
    void fileErrors();
};

void tst_TableOutput::cellHtmlIsExact()
{
    QScopedPointer<TableCell> cell(plainCell(0, 0, QStringLiteral("x")));
    // Clearing all flags keeps align and valign out of the tag; cellHtmlAlignment covers them
    // separately.
    cell->applyAlignment(Orvan::UIUtil::AlignmentEnum::Alignment(0));
    QCOMPARE(cell->toHtml(),
             QStringLiteral("<td style=\"color:#000000; font-size:10pt; font-family:'Arial'; border-style:none\">x</td>"));

    // Transparent is a valid colour, so it is written out, while the invalid colour set by
    // plainCell was left out above.
    cell->applyBackgroundColor(QColor(Qt::transparent));
    cell->applyFrameStyle(2);
    // The spans are set columns first but are expected rows first: the order in the tag is fixed
    // by the writer.
    cell->applyColSpan(2);
    cell->applyRowSpan(3);
    QFont font = cell->font();
    font.setItalic(true);
    font.setUnderline(true);
    cell->applyFont(font);
    QCOMPARE(cell->toHtml(),
             QStringLiteral("<td style=\"color:#000000; background-color:transparent; font-size:10pt; "
                            "font-family:'Arial'; font-style:italic; text-decoration:underline; "
                            "border-style:solid\" rowspan=3 colspan=2>x</td>"));

    // Hiding wins over everything set before. The style, both spans and the text disappear, and
    // the placeholder used for empty positions is written.
    cell->applyIsHidden(true);
    QCOMPARE(cell->toHtml(), QStringLiteral("<td>&nbsp;</td>"));
}

void tst_TableOutput::cellHtmlFontWeights_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("bold");

    QTest::newRow("bold") << 75 << true;
    // The limit for bold lies between the next two rows: 63 already counts as bold and 57 does
    // not.
    QTest::newRow("demi-bold") << 63 << true;
    QTest::newRow("medium") << 57 << false;
    QTest::newRow("normal") << 50 << false;
}

void tst_TableOutput::cellHtmlFontWeights()
{
    QFETCH(int, weight);
    QFETCH(bool, bold);

    QScopedPointer<TableCell> cell(plainCell(0, 0, QStringLiteral("x")));
    QFont font = cell->font();
    font.setWeight(weight);
    cell->applyFont(font);
    QCOMPARE(cell->toHtml().contains(QStringLiteral("font-weight:bold; ")), bold);
}

void tst_TableOutput::cellHtmlAlignment_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("attributes");

    // 130 is 0x80 | 0x02, one vertical and one horizontal flag, and each gives its own attribute.
    QTest::newRow("left, middle") << 130 << " align=left valign=middle>";
    // 12 is 0x4 | 0x8, so two horizontal flags are set at once. Only one align may be written, and
    // right comes before centre.
    QTest::newRow("right and centre: right first") << 12 << " align=right>";
    QTest::newRow("centre, top") << (0x8 | 0x20) << " align=center valign=top>";
    QTest::newRow("justify, bottom") << (0x10 | 0x40) << " align=justify valign=bottom>";
    // Without flags the tag must close straight after the style, so the expected text starts
    // inside the style attribute.
    QTest::newRow("none") << 0 << "border-style:none\">";
}

void tst_TableOutput::cellHtmlAlignment()
{
    QFETCH(int, alignment);
    QFETCH(QString, attributes);

    QScopedPointer<TableCell> cell(plainCell(0, 0, QStringLiteral("x")));
    cell->applyAlignment(Orvan::UIUtil::AlignmentEnum::Alignment(alignment));
    const QString html = cell->toHtml();
    // Comparing only the end skips the style but still pins the order of align and valign, and
    // that nothing follows them before the cell text.
    QVERIFY2(html.endsWith(attributes + QStringLiteral("x</td>")), qPrintable(html));
}

void tst_TableOutput::cellHtmlEscapesUserText()
{
    QScopedPointer<TableCell> cell(plainCell(0, 0, QStringLiteral("<b>1 & 2</b>")));
    QFont font = cell->font();
    // A family name lands in a CSS string inside an HTML attribute, so it has to be escaped for
    // both. The double quotes try to end the attribute and the single quote tries to end the CSS
    // string.
    font.setFamily(QStringLiteral("Evil\" onmouseover=\"alert(1)'; color:red"));
    cell->applyFont(font);
    const QString html = cell->toHtml();

    QVERIFY2(html.contains(QStringLiteral(">&lt;b&gt;1 &amp; 2&lt;/b&gt;</td>")), qPrintable(html));
    // The only quotation marks left are the two around the style attribute.
    QCOMPARE(html.count(QLatin1Char('"')), 2);
    // Double quotes become &quot;, and the single quote gets a backslash in front, so ";
    // color:red" stays part of the family name.
    QVERIFY2(html.contains(QStringLiteral("font-family:'Evil&quot; onmouseover=&quot;alert(1)\\'; color:red'; ")),
             qPrintable(html));
}

void tst_TableOutput::tableHtmlShapes()
{
    Table table(QUuid::createUuid(), nullptr, QSize(5, 5));

    // Only blank cells: the template and its end.
    textCell(table, 1, 1, QStringLiteral("  "));
    // A cell holding only spaces does not count as content, so no rows are written.
    QCOMPARE(table.toHtml(), opening(table) + QStringLiteral("</table>\n"));

    // A1 spanning two columns covers B1; C2 stays an empty position of the range.
    TableCell *a1 = textCell(table, 0, 0, QStringLiteral("a"));
    a1->setColSpan(2);
    textCell(table, 0, 1, QStringLiteral("hidden under the span"));
    textCell(table, 1, 2, QStringLiteral("c"));
    const QStringList lines = table.toHtml().split(QLatin1Char('\n'));
    // The count is the start tag, four lines for the first row, five for the second, the end tag,
    // and the empty piece after the last line break: 1 + 4 + 5 + 1 + 1 = 12.
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines.at(1), QStringLiteral("<tr>"));
    QVERIFY(lines.at(2).contains(QStringLiteral(" colspan=2")));
    QVERIFY(lines.at(2).endsWith(QStringLiteral(">a</td>")));
    QCOMPARE(lines.at(3), QStringLiteral("<td>&nbsp;</td>"));
    QCOMPARE(lines.at(4), QStringLiteral("</tr>"));
    QCOMPARE(lines.at(5), QStringLiteral("<tr>"));
    QCOMPARE(lines.at(6), QStringLiteral("<td>&nbsp;</td>"));
    // The cell with two spaces cannot widen the range, but now that it lies inside it is written
    // with its own text and not as a placeholder.
    QVERIFY(lines.at(7).endsWith(QStringLiteral(">  </td>")));
    QVERIFY(lines.at(8).endsWith(QStringLiteral(">c</td>")));
    QCOMPARE(lines.at(9), QStringLiteral("</tr>"));
    QCOMPARE(lines.at(10), QStringLiteral("</table>"));
    QVERIFY(!table.toHtml().contains(QStringLiteral("hidden under the span")));

    // A hidden cell at the edge falls outside the range; inside it is an empty cell.
    textCell(table, 2, 2, QStringLiteral("edge"))->setIsHidden(true);
    // C3 is hidden, so the range still ends at row 2. The visible D4 below stretches it to four
    // rows, which then takes in C3 as well.
    QCOMPARE(table.toHtml().count(QStringLiteral("<tr>")), 2);
    textCell(table, 3, 3, QStringLiteral("d"));
    QCOMPARE(table.toHtml().count(QStringLiteral("<tr>")), 4);
}

void tst_TableOutput::cellTextsAndSetCellTexts()
{
    Table table(QUuid::createUuid(), nullptr, QSize(5, 5));
    // A table without cells gives one row with one empty text and not an empty list, so callers
    // can count on a first entry.
    QCOMPARE(table.cellTexts(), QList<QStringList>{QStringList{QString()}});

    textCell(table, 0, 1, QStringLiteral("keep"));
    QSignalSpy changes(&table, &Table::tableChanged);
    // With false as the last argument an empty entry leaves the cell below it alone, so "keep"
    // survives in B1. The second row is shorter than the first and reads back padded to three
    // columns.
    table.setCellTexts({QStringList{QStringLiteral("a"), QString(), QStringLiteral("c")},
                        QStringList{QString(), QStringLiteral("=d")}},
                       false);
    // However many cells are set, the call is reported as one change.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(table.cellTexts(),
             (QList<QStringList>{QStringList{QStringLiteral("a"), QStringLiteral("keep"), QStringLiteral("c")},
                                 QStringList{QString(), QStringLiteral("=d"), QString()}}));
    // Texts go in as text, even one that looks like a formula.
    QCOMPARE(table.cell(1, 1)->valueType(), int(TableCell::ValueString));
    QCOMPARE(table.cell(1, 1)->displayType(), int(TableCell::DisplayString));

    changes.clear();
    // With true the cells outside the given texts go as well: of the earlier cells only A1 is
    // left, and the item count drops to 1.
    table.setCellTexts({QStringList{QStringLiteral("only")}}, true);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(table.cellTexts(), QList<QStringList>{QStringList{QStringLiteral("only")}});
    QCOMPARE(table.cellItemCount(), 1);
}

void tst_TableOutput::csvOfCellsLeavesHiddenRowsOut()
{
    Table table(QUuid::createUuid(), nullptr, QSize(2, 3));
    textCell(table, 0, 0, QStringLiteral("a"));
    textCell(table, 1, 0, QStringLiteral("b"));
    textCell(table, 2, 0, QStringLiteral("c"));
    textCell(table, 2, 1, QStringLiteral("x,y"));
    table.setRowVisibility(1, false);

    // The range is two columns wide, so the first row keeps a comma for its empty second field.
    // "x,y" is quoted because it contains the separator.
    QCOMPARE(Table::cellsToCsv(table.cellList(), table.rows(), table.columns()),
             QStringLiteral("a,\nc,\"x,y\"\n"));
    table.setColumnVisibility(1, false);
    QCOMPARE(Table::cellsToCsv(table.cellList(), table.rows(), table.columns()), QStringLiteral("a\nc\n"));
    // Without row and column objects everything counts as shown.
    QCOMPARE(Table::cellsToCsv(table.cellList(), {}, {}), QStringLiteral("a,\nb,\nc,\"x,y\"\n"));
}

void tst_TableOutput::csvFileRoundTripKeepsAwkwardTexts()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cells.csv"));

    Table empty(QUuid::createUuid(), nullptr, QSize(2, 2));
    QVERIFY(empty.saveCsv(path));
    // An empty table still writes the byte-order mark and one line, matching the single empty text
    // that cellTexts gives.
    QCOMPARE(fileBytes(path), QByteArray("\xef\xbb\xbf\n"));

    // Each text strains a different rule: quotes, separators, line breaks, formula signs, a
    // negative number, and a text that already starts with an apostrophe.
    const QStringList awkward{QStringLiteral("5\" disk"), QStringLiteral("a,b"), QStringLiteral("=SUM(A1)"),
                              QStringLiteral("two\nlines"), QStringLiteral("-1"), QStringLiteral("@cmd"),
                              QStringLiteral("'=kept as typed")};
    Table source(QUuid::createUuid(), nullptr, QSize(7, 2));
    for (int i = 0; i < awkward.size(); ++i)
        textCell(source, 0, i, awkward.at(i));
    textCell(source, 1, 4, QStringLiteral("last"));
    QVERIFY(source.saveCsv(path));
    // Texts a spreadsheet would run get a leading "'"; numbers do not. (The byte-order
    // mark goes when the bytes are decoded.)
    QCOMPARE(QString::fromUtf8(fileBytes(path)).split(QLatin1Char('\n')).first(),
             QStringLiteral("\"5\"\" disk\",\"a,b\",\"'=SUM(A1)\",\"two"));
    // "'=kept as typed" gets a second apostrophe. The import takes off one, so without the
    // doubling the typed one would be lost and the comparison of texts below would fail.
    QVERIFY2(fileBytes(path).contains(",\"-1\",'@cmd,''=kept as typed\n"), fileBytes(path).constData());

    Table target(QUuid::createUuid(), nullptr, QSize(7, 2));
    QSignalSpy changes(&target, &Table::tableChanged);
    target.importCsv(path);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(target.cellTexts(), source.cellTexts());

    // A file that cannot be read changes nothing.
    target.importCsv(dir.filePath(QStringLiteral("missing.csv")));
    // A missing file raises no exception here, unlike load in fileErrors; the change count staying
    // at 1 is the only sign.
    QCOMPARE(changes.count(), 1);
}

void tst_TableOutput::overlappingSpansCoverOnce()
{
    // B1 spans three rows and A2 three columns: both cover B2, A2 also C2. C3 lies under
    // no span and A3 is an empty position of the range.
    Table table(QUuid::createUuid(), nullptr, QSize(4, 4));
    textCell(table, 0, 0, QStringLiteral("z"));
    textCell(table, 0, 1, QStringLiteral("b"))->setRowSpan(3);
    textCell(table, 1, 0, QStringLiteral("a"))->setColSpan(3);
    textCell(table, 1, 1, QStringLiteral("under both spans"));
    textCell(table, 2, 2, QStringLiteral("c"));

    // Row 1 gives z, b and a lone tab for the empty C1. Row 2 gives only a, since B2 and C2 are
    // covered. Row 3 gives a lone tab for A3, skips B3 under b, and ends with c.
    QCOMPARE(Table::cellsToText(table.cellList(), table.rows(), table.columns()),
             QStringLiteral("z\tb\t\t\n"
                            "a\t\n"
                            "\tc\t\n"));

    const QStringList lines = table.toHtml().split(QLatin1Char('\n'));
    QCOMPARE(lines.count(QStringLiteral("<tr>")), 3);
    // The six are z, b and the empty C1, then a, then the empty A3 and c. Counting B2 once for
    // each span covering it would upset this number.
    QCOMPARE(lines.filter(QStringLiteral("<td")).size(), 6);
    QVERIFY(!table.toHtml().contains(QStringLiteral("under both spans")));
}

void tst_TableOutput::sheetWideSpanStaysCheap()
{
    // A span read from a document may cover the whole sheet; the writers walk it row by
    // row instead of listing every position under it.
    Table table(QUuid::createUuid(), nullptr, QSize(2, 2));
    TableCell *corner = textCell(table, 0, 0, QStringLiteral("all"));
    // The two spans cover 100000 * 16384, about 1.6 billion, positions. A list of them would
    // exhaust time and memory, so this test guards the running cost as well as the result.
    corner->applyRowSpan(100000);
    corner->applyColSpan(16384);
    textCell(table, 5, 5, QStringLiteral("under it"));

    const QString html = table.toHtml();
    QCOMPARE(html.count(QStringLiteral("<tr>")), 100000);
    QCOMPARE(html.count(QStringLiteral("<td")), 1);
    const QString text = Table::cellsToText(table.cellList(), table.rows(), table.columns());
    QCOMPARE(text.count(QLatin1Char('\n')), 100000);
    // Each covered row still gives its own line, though an empty one, so the text keeps 100000
    // line breaks.
    QVERIFY(text.startsWith(QStringLiteral("all\t\n\n")));
}

void tst_TableOutput::plainTextIsTabSeparated()
{
    Table table(QUuid::createUuid(), nullptr, QSize(4, 4));
    const QList<TableRow *> rows = table.rows();
    const QList<TableColumn *> columns = table.columns();

    QCOMPARE(Table::cellsToText(table.cellList(), rows, columns), QString());
    textCell(table, 1, 1, QStringLiteral(" "));
    QCOMPARE(Table::cellsToText(table.cellList(), rows, columns), QString());

    textCell(table, 1, 1, QStringLiteral("x"));
    textCell(table, 1, 2, QStringLiteral("y"));
    // The range starts at the first used row and column, so B2 has no tab or empty line before it.
    // A tab follows each value, the last one included.
    QCOMPARE(Table::cellsToText(table.cellList(), rows, columns), QStringLiteral("x\ty\t\n"));

    // Span: B2 covers C2, D2 follows directly; an empty position gives a lone tab.
    table.cell(1, 1)->setColSpan(2);
    textCell(table, 1, 3, QStringLiteral("z"));
    textCell(table, 2, 3, QStringLiteral("w"));
    // The range now runs from B to D. C2 is covered and leaves no tab, while B3 and C3 are merely
    // empty and give one each before w.
    QCOMPARE(Table::cellsToText(table.cellList(), rows, columns), QStringLiteral("x\tz\t\n\t\tw\t\n"));

    // Without whole rows there is no plain text.
    QCOMPARE(Table::cellsToText(table.cellList(), {}, columns), QString());
}

void tst_TableOutput::filesRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.xml"));

    Table source(QUuid::createUuid(), nullptr, QSize(3, 4));
    source.setCellPadding(7);
    source.setBorderColor(QColor(QStringLiteral("#336699")));
    textCell(source, 0, 0, QStringLiteral("title"));
    source.createTableCell(1, 0)->setValueFromInput(QStringLiteral("2.5"));
    // A2 is the cell at (1, 0) holding 2.5, so the formula must give 5 in the loaded table.
    // Checking the number there shows that the formula was read back and can be calculated.
    source.createTableCell(1, 1)->setValueFromInput(QStringLiteral("=A2*2"));
    QVERIFY(source.save(path));
    QVERIFY(fileBytes(path).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    // The target starts without size or properties given, so whatever is compared below must have
    // come from the file.
    Table target;
    QSignalSpy changes(&target, &Table::tableChanged);
    QVERIFY(target.load(path));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(target.cellPadding(), 7);
    QCOMPARE(target.borderColor(), QColor(QStringLiteral("#336699")));
    QCOMPARE(target.tableSize(), QSize(3, 4));
    QCOMPARE(target.cellTexts(), source.cellTexts());
    QCOMPARE(target.cell(1, 1)->numericValue(), 5.0);

    const QString htmlPath = dir.filePath(QStringLiteral("table.html"));
    QVERIFY(source.saveHtml(htmlPath));
    const QByteArray html = fileBytes(htmlPath);
    // The page starts with the byte-order mark, while the XML file above must begin directly with
    // its declaration.
    QVERIFY(html.startsWith("\xef\xbb\xbf<html><body>\n" + opening(source).toUtf8()));
    QVERIFY(html.endsWith("</table>\n</body></html>\n"));

    // The text save is the bare fragment: no page around it, the mark straight before it.
    const QString textPath = dir.filePath(QStringLiteral("table.txt"));
    QVERIFY(source.saveTextFile(textPath));
    QCOMPARE(fileBytes(textPath), "\xef\xbb\xbf" + source.toHtml().toUtf8());
    QVERIFY(fileBytes(textPath).startsWith("\xef\xbb\xbf<table"));
}

void tst_TableOutput::fileErrors()
{
    QTemporaryDir dir;
    Table table;

    const QString missing = dir.filePath(QStringLiteral("missing.xml"));
    try {
        table.load(missing);
        // QFAIL records the failure and returns from the test, so the catch block runs only for an
        // exception thrown by load.
        QFAIL("loading a missing file must throw");
    } catch (const Exception &e) {
        // Only the start of the message is compared, because the reason after it comes from the
        // system and differs between platforms.
        QVERIFY2(e.message().startsWith(QStringLiteral("Failed to open file '%1' for reading (reason: '").arg(missing)),
                 qPrintable(e.message()));
        QCOMPARE(e.code(), Exception::GeneralFailure);
    }

    const QString broken = dir.filePath(QStringLiteral("broken.xml"));
    {
        // The inner block closes the file before load opens it, so the text is sure to have been
        // written out.
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Cells is never closed, so the parser first meets the wrong end tag on the third line,
        // which the message has to name.
        file.write("<SpreadSheet>\n<Cells>\n</SpreadSheet>\n");
    }
    try {
        table.load(broken);
        QFAIL("loading a file that is not XML must throw");
    } catch (const Exception &e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("Failed to parse file '%1' for (reason: '").arg(broken)),
                 qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral(" line: 3 column: ")), qPrintable(e.message()));
    }

    const QString unwritable = dir.filePath(QStringLiteral("no/such/folder/t.xml"));
    // The four ways of saving must fail alike. Their results are not looked at, since a return of
    // any kind already counts as a failure here.
    for (int kind = 0; kind < 4; ++kind) {
        try {
            if (kind == 0)
                table.save(unwritable);
            else if (kind == 1)
                table.saveHtml(unwritable);
            else if (kind == 2)
                table.saveCsv(unwritable);
            else
                table.saveTextFile(unwritable);
            QFAIL("writing into a missing folder must throw");
        } catch (const Exception &e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Failed to open file '%1' for writing (reason: '").arg(unwritable)),
                     qPrintable(e.message()));
        }
    }
}

TW_TEST_MAIN(tst_TableOutput)
#include "tst_tableoutput.moc"
