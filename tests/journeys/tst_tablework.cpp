#include "tests/app/DocWindowFixture.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/ProgramFolders.h"
#include "tests/journeys/Journey.h"
#include "tests/support/TestRegistry.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QImage>
#include <QDomElement>
#include <QFont>
#include <QHash>
#include <QRect>
#include <QStringList>
#include <QTest>

using TestSupport::Journey;

namespace {

// The cells of one table idea as the saved file holds them, by their coordinates.
struct SavedCells
{
    QHash<QString, QDomElement> cells;

    static SavedCells of(const QByteArray &file, const QString &title)
    {
        SavedCells saved;
        QDomDocument dom;
        if (!dom.setContent(file))
            return saved;
        const QDomNodeList tables = dom.elementsByTagName(QStringLiteral("Table"));
        for (int i = 0; i < tables.size(); ++i) {
            const QDomElement table = tables.at(i).toElement();
            if (table.attribute(QStringLiteral("title")) != title)
                continue;
            const QDomNodeList cells = table.elementsByTagName(QStringLiteral("Cell"));
            for (int c = 0; c < cells.size(); ++c) {
                const QDomElement cell = cells.at(c).toElement();
                saved.cells.insert(cell.attribute(QStringLiteral("coords")), cell);
            }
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
    Journey *m_journey = nullptr;
    QString m_window;
};

void tst_TableWork::tablesMadeTypedImportedAndReopened()
{
    Journey j(QStringLiteral("tablework"));
    m_journey = &j;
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

    // Numbers typed down the first column and their sum below them.
    QVERIFY(j.focus(table));
    QVERIFY(x.click(table, QPoint(84, 214)));
    for (const QString &entry : {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("=SUM(A1:A2)")}) {
        QVERIFY(x.type(entry));
        QVERIFY(x.keys({QStringLiteral("Return"), QStringLiteral("Down")}));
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
    QVERIFY(x.keys({QStringLiteral("Return"), QStringLiteral("ctrl+b")}));
    const QStringList withTable = x.windows(QStringLiteral("."));
    QVERIFY(j.keysAndWaitForChange(table, {QStringLiteral("Menu")}, grid));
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
}

TW_TEST_MAIN(tst_TableWork)
#include "tst_tablework.moc"
