#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/ProgramFolders.h"
#include "tests/journeys/Journey.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QUrl>

using TestSupport::Journey;

namespace {

// The cells of one table idea as the saved file holds them, by their coordinates.
struct SavedCells
{
    QHash<QString, QDomElement> cells;

    // The first table idea of this title.
    static SavedCells of(const QByteArray &file, const QString &title)
    {
        QDomDocument dom;
        if (!dom.setContent(file))
            return SavedCells();
        const QDomNodeList tables = dom.elementsByTagName(QStringLiteral("Table"));
        for (int i = 0; i < tables.size(); ++i) {
            const QDomElement table = tables.at(i).toElement();
            if (table.attribute(QStringLiteral("title")) == title)
                return of(table);
        }
        return SavedCells();
    }
    static SavedCells of(const QDomElement &table)
    {
        SavedCells saved;
        const QDomNodeList cells = table.elementsByTagName(QStringLiteral("Cell"));
        for (int c = 0; c < cells.size(); ++c) {
            const QDomElement cell = cells.at(c).toElement();
            saved.cells.insert(cell.attribute(QStringLiteral("coords")), cell);
        }
        return saved;
    }
    QString attribute(const QString &coords, const QString &name) const
    {
        return cells.value(coords).attribute(name);
    }
    QString value(const QString &coords) const { return attribute(coords, QStringLiteral("value")); }
    bool isBold(const QString &coords) const
    {
        QFont font;
        return font.fromString(attribute(coords, QStringLiteral("font"))) && font.bold();
    }
};

// The workbook LibreOffice writes from a CSV file, beside it; empty when it writes none.
QString writeWorkbook(const QString &csv)
{
    const QFileInfo source(csv);
    const QString profile = source.dir().filePath(QStringLiteral(".office-profile"));
    QByteArray output;
    const int code = TestSupport::runToEnd(
        QStringLiteral("soffice"),
        {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(), QStringLiteral("--headless"),
         QStringLiteral("--norestore"), QStringLiteral("--convert-to"), QStringLiteral("xlsx:Calc MS Excel 2007 XML"),
         QStringLiteral("--outdir"), source.path(), csv},
        &output);
    const QString workbook = source.dir().filePath(source.completeBaseName() + QStringLiteral(".xlsx"));
    if (code != 0 || !QFileInfo::exists(workbook)) {
        qWarning("soffice: %s", output.constData());
        return QString();
    }
    return workbook;
}

// Opens a context menu and waits until the area shows it.
bool rightClickAndWaitForChange(Journey &j, const QString &window, QPoint at, const QRect &area)
{
    const QImage before = j.grab(window, area);
    if (!j.x().click(window, at, 3))
        return false;
    QElapsedTimer waited;
    waited.start();
    while (!waited.hasExpired(10000)) {
        if (j.grab(window, area) != before)
            return true;
        QTest::qWait(50);
    }
    return false;
}

QStringList downs(int count)
{
    QStringList keys;
    for (int i = 0; i < count; ++i)
        keys << QStringLiteral("Down");
    return keys;
}

} // namespace

// A person works with tables: a table idea made from the map's menu, numbers typed and a sum
// whose value follows an edit, a row inserted, two cells merged and a cell formatted; a
// workbook LibreOffice wrote brought into a table idea with its values and formulas; saved and
// opened again.
class tst_TableWork : public QObject
{
    Q_OBJECT
private slots:
    void tablesMadeTypedImportedAndReopened();

private:
    QString m_window;
};

void tst_TableWork::tablesMadeTypedImportedAndReopened()
{
    Journey j(QStringLiteral("tablework"));
    QVERIFY(j.isReady());
    TestSupport::XServer &x = j.x();
    const QString plan = j.documentPath(QStringLiteral("plan.twvd"));
    {
        TestSupport::DocWindowFixture fixture;
        QVERIFY(TestSupport::writeNativePlan(plan));
    }
    QVERIFY(j.start({plan}));
    m_window = j.waitForWindow(QStringLiteral("plan\\.twvd - "), 60000);
    QVERIFY2(!m_window.isEmpty(), "the saved plan does not open");
    j.shot(QStringLiteral("opened"));
    const QRect mapArea(10, 180, 700, 480);
    QVERIFY(j.waitForStill(m_window, mapArea));

    // The map's own menu: New, Table.
    QVERIFY(j.focus(m_window));
    QVERIFY(x.click(m_window, QPoint(700, 560), 3));
    // The submenu opens beside the menu, past the window's right edge.
    QVERIFY(j.keysAndWaitForChange(m_window, {QStringLiteral("n")}, QRect(1035, 555, 200, 250)));
    QVERIFY(x.keys(downs(7)));
    j.shot(QStringLiteral("map-menu"));
    const QStringList shown = x.windows(QStringLiteral("."));
    QVERIFY(x.keys({QStringLiteral("Return")}));
    const QString table = j.waitForNewWindow(shown, QStringLiteral("^\\[Table\\]"));
    QVERIFY2(!table.isEmpty(), "the new table idea opens no table window");
    const QRect grid(10, 178, 780, 400);
    QVERIFY(j.waitForStill(table, grid));
    j.shot(QStringLiteral("table-idea"));

    // Numbers typed down the first column and their sum below them: Return goes on to the
    // next cell down, as in a spreadsheet.
    QVERIFY(j.focus(table));
    QVERIFY(x.click(table, QPoint(84, 214)));
    for (const QString &entry : {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("=SUM(A1:A2)")}) {
        QVERIFY(x.type(entry));
        QVERIFY(x.keys({QStringLiteral("Return")}));
    }
    QVERIFY(j.waitForStill(table, grid));
    j.shot(QStringLiteral("sum"));
    // The first number changed: the sum follows.
    QVERIFY(x.keys({QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Up")}));
    QVERIFY(x.type(QStringLiteral("10")));
    QVERIFY(x.keys({QStringLiteral("Return")}));
    QVERIFY(j.waitForStill(table, grid));
    j.shot(QStringLiteral("sum-follows"));
    // A row added from the second row's header menu; the sum moves down with its cells.
    QVERIFY(j.clickAndWaitForChange(table, QPoint(16, 245), grid));
    // A point beside the last click: the pointer must move for the click to be sent.
    QVERIFY(rightClickAndWaitForChange(j, table, QPoint(18, 247), QRect(20, 250, 220, 280)));
    j.shot(QStringLiteral("row-menu"));
    QVERIFY(j.keysAndWaitForChange(table, {QStringLiteral("a")}, QRect(34, 260, 100, 60)));
    QVERIFY(j.waitForStill(table, grid));
    j.shot(QStringLiteral("row-added"));
    // A heading beside the numbers, made bold and spread over two cells from Format Cells.
    QVERIFY(x.click(table, QPoint(188, 214)));
    QVERIFY(x.type(QStringLiteral("Beds")));
    QVERIFY(x.keys({QStringLiteral("Return"), QStringLiteral("Up"), QStringLiteral("ctrl+b")}));
    const QStringList withTable = x.windows(QStringLiteral("."));
    // Typed letters still on their way would show as a change before the menu does.
    const QString cellMenu = j.keysAndWaitForMenu({QStringLiteral("Menu")});
    QVERIFY2(!cellMenu.isEmpty(), "the cell's menu does not show");
    QVERIFY(x.keys({QStringLiteral("f")}));
    const QString format = j.waitForNewWindow(withTable, QStringLiteral("."));
    QVERIFY2(!format.isEmpty(), "Format Cells shows no dialog");
    QVERIFY(j.focus(format));
    QVERIFY(x.keys({QStringLiteral("alt+s")}));
    QVERIFY(j.waitForStill(format, QRect(QPoint(0, 0), x.windowGeometry(format).size())));
    j.shot(QStringLiteral("format-cells"));
    QVERIFY(x.keys({QStringLiteral("alt+c"), QStringLiteral("ctrl+a")}));
    QVERIFY(x.type(QStringLiteral("2")));
    j.shot(QStringLiteral("format-cells-span"));
    QVERIFY(x.keys({QStringLiteral("Return")}));
    QVERIFY(j.waitForStill(table, grid));
    j.shot(QStringLiteral("merged"));

    QVERIFY(j.focus(m_window));
    QVERIFY(x.keys({QStringLiteral("ctrl+s")}));
    QVERIFY(!j.waitForWindow(QStringLiteral("plan\\.twvd - ")).isEmpty());
    const SavedCells typed = SavedCells::of(TestSupport::programFileBytes(plan), QStringLiteral("[Table]"));
    QCOMPARE(typed.value(QStringLiteral("A1")), QStringLiteral("10"));
    QCOMPARE(typed.value(QStringLiteral("A3")), QStringLiteral("4"));
    // The sum stands a row lower after the added row, its range grown with it.
    QCOMPARE(typed.attribute(QStringLiteral("A4"), QStringLiteral("formula")), QStringLiteral("=SUM(A1:A3)"));
    QCOMPARE(typed.value(QStringLiteral("A4")), QStringLiteral("14"));
    QCOMPARE(typed.value(QStringLiteral("B1")), QStringLiteral("Beds"));
    QCOMPARE(typed.attribute(QStringLiteral("B1"), QStringLiteral("colspan")), QStringLiteral("2"));
    QVERIFY(typed.isBold(QStringLiteral("B1")));
    QVERIFY(!typed.isBold(QStringLiteral("A1")));

    // A workbook LibreOffice wrote from a list of crops with a sum, brought into a second
    // table idea through its window's Open.
    const QString csv = j.documentPath(QStringLiteral("crops.csv"));
    QVERIFY(TestSupport::writeFile(csv, "Crop,Rows\nBeans,3\nPeas,5\nTotal,=SUM(B2:B3)\n"));
    const QString workbook = writeWorkbook(csv);
    QVERIFY2(!workbook.isEmpty(), "LibreOffice wrote no workbook");
    QVERIFY(j.focus(m_window));
    const QStringList withFirstTable = x.windows(QStringLiteral("."));
    const QRect screen(0, 0, 1280, 900);
    QVERIFY(x.click(m_window, QPoint(900, 650), 3));
    QVERIFY(j.keysAndWaitForChange(m_window, {QStringLiteral("n")}, screen));
    QVERIFY(x.keys(downs(7) << QStringLiteral("Return")));
    const QString imported = j.waitForNewWindow(withFirstTable, QStringLiteral("^\\[Table\\]"));
    QVERIFY2(!imported.isEmpty(), "the second table idea opens no table window");
    QVERIFY(j.waitForStill(imported, grid));
    QVERIFY(j.focus(imported));
    const QStringList beforeOpen = x.windows(QStringLiteral("."));
    // The window's file tools start with Open.
    QVERIFY(x.click(imported, QPoint(16, 89)));
    const QString open = j.waitForNewWindow(beforeOpen, QStringLiteral("^(Open File|Select File)"));
    QVERIFY2(!open.isEmpty(), "Open shows no file dialog");
    QVERIFY(j.focus(open));
    QVERIFY(x.type(workbook));
    QVERIFY(x.keys({QStringLiteral("Return")}));
    const QString sheet = j.waitForWindow(QStringLiteral("^Select Sheet"));
    QVERIFY2(!sheet.isEmpty(), "the workbook's sheets are not offered");
    j.shot(QStringLiteral("select-sheet"));
    QVERIFY(j.focus(sheet));
    QVERIFY(x.keys({QStringLiteral("Return")}));
    QVERIFY(j.waitForNoWindow(QStringLiteral("^Select Sheet")));
    QVERIFY(j.waitForStill(imported, grid));
    j.shot(QStringLiteral("workbook-imported"));

    QVERIFY(j.focus(m_window));
    QVERIFY(x.keys({QStringLiteral("ctrl+s")}));
    QVERIFY(!j.waitForWindow(QStringLiteral("plan\\.twvd - ")).isEmpty());
    const QByteArray saved = TestSupport::programFileBytes(plan);
    SavedCells fromWorkbook;
    QDomDocument dom;
    QVERIFY(dom.setContent(saved));
    const QDomNodeList tables = dom.elementsByTagName(QStringLiteral("Table"));
    int tableIdeas = 0;
    for (int i = 0; i < tables.size(); ++i) {
        if (tables.at(i).toElement().attribute(QStringLiteral("title")) != QLatin1String("[Table]"))
            continue;
        ++tableIdeas;
        const SavedCells cells = SavedCells::of(tables.at(i).toElement());
        if (cells.value(QStringLiteral("A1")) == QLatin1String("Crop"))
            fromWorkbook = cells;
    }
    QCOMPARE(tableIdeas, 2);
    QCOMPARE(fromWorkbook.value(QStringLiteral("A2")), QStringLiteral("Beans"));
    QCOMPARE(fromWorkbook.value(QStringLiteral("B2")), QStringLiteral("3"));
    QCOMPARE(fromWorkbook.value(QStringLiteral("B3")), QStringLiteral("5"));
    QCOMPARE(fromWorkbook.attribute(QStringLiteral("B4"), QStringLiteral("formula")), QStringLiteral("=SUM(B2:B3)"));
    QCOMPARE(fromWorkbook.value(QStringLiteral("B4")), QStringLiteral("8"));
    // Numbers stay numbers, not texts that look like them.
    QCOMPARE(fromWorkbook.attribute(QStringLiteral("B2"), QStringLiteral("valuetype")), QStringLiteral("double"));

    // Opened again, the tables show in the text beside the map as they were saved.
    QVERIFY(x.keys({QStringLiteral("ctrl+q")}));
    QVERIFY(j.waitForExit());
    QCOMPARE(TestSupport::programFileBytes(plan), saved);
    QVERIFY(j.start({plan}));
    m_window = j.waitForWindow(QStringLiteral("plan\\.twvd - "), 60000);
    QVERIFY2(!m_window.isEmpty(), "the saved plan does not open again");
    j.shot(QStringLiteral("reopened"));
    const QRect frame = x.windowGeometry(m_window);
    const QRect textSide(frame.width() / 2 + 10, 180, frame.width() / 2 - 30, 480);
    QVERIFY(j.focus(m_window));
    QVERIFY2(j.clickAndWaitForChange(m_window, QPoint(frame.width() - 431, frame.height() - 17), textSide, 20000),
             "the text view does not show beside the map");
    QVERIFY(j.waitForStill(m_window, textSide));
    j.shot(QStringLiteral("reopened-text"));
    QVERIFY(x.keys({QStringLiteral("ctrl+q")}));
    QVERIFY(j.waitForExit());
    const SavedCells reopened = SavedCells::of(TestSupport::programFileBytes(plan), QStringLiteral("[Table]"));
    QCOMPARE(reopened.attribute(QStringLiteral("A4"), QStringLiteral("formula")), QStringLiteral("=SUM(A1:A3)"));
    QCOMPARE(reopened.value(QStringLiteral("A4")), QStringLiteral("14"));
}

TW_TEST_MAIN(tst_TableWork)
#include "tst_tablework.moc"
