// The table editor through its grid: clicks and keys select, typing fills a cell, Delete
// clears the selection, the value line edits the selected cell, a read-only editor refuses
// all of it, and sizes travel between the grid and the table.
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableSelection.h"
#include "tables/ui/TableCellDelegate.h"
#include "tables/ui/TableEdit.h"
#include "tables/window/TableEditMainWidget.h"
#include "tables/ui/TableView.h"
#include "tests/support/TestRegistry.h"
#include "tests/tables/TableTestHelpers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::TableEditUI::TableEdit;
using Orvan::TableEditUI::TableEditMainWidget;
using Orvan::TableEditUI::TableView;
using Orvan::TableLib::CellCoords;
using Orvan::TableLib::Table;
using Orvan::TableLib::TableCell;
using Orvan::TableLib::TableSelection;

namespace {

// Reads the display role, so a formula gives its result: "=2*3" reads as 6.
QString shownText(const Table &table, int row, int column)
{
    return table.data(table.index(row, column), Qt::DisplayRole).toString();
}

using TableTests::clickCell;

// Keys go where a person's would: to whatever has the focus, the cell editor once open.
void typeText(QWidget *fallback, const QString &text, bool thenReturn = true)
{
    // The target is looked up again for each character, because the first key can open a cell
    // editor that takes the focus. Holding on to the first target would send the rest of the text
    // to the grid.
    for (const QChar c : text) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : fallback;
        QTest::keyClick(target, c.toLatin1());
    }
    // Without the Return the cell editor stays open, so the caller can choose the key that ends
    // the entry.
    if (!thenReturn)
        return;
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : fallback;
    QTest::keyClick(target, Qt::Key_Return);
}

// Writes through the model and not through the grid, so tests can prepare cells without selecting
// anything. Text that starts with an equals sign becomes a formula.
void setCellText(Table &table, int row, int column, const QString &text)
{
    table.setData(table.index(row, column), text);
}

// Counts what the window's commands ask of the editor.
class CountingEdit : public TableEdit
{
public:
    CountingEdit()
        : TableEdit(nullptr, true)
    {
    }
    // Both history queries answer yes, so the window has an undo to offer although nothing was
    // recorded.
    bool hasUndoHistory() const override { return true; }
    bool canUndo() const override { return true; }
    // Only counts the call; the table is left as it is.
    void undo() override { ++undoCalls; }
    int undoCalls = 0;
};

} // namespace

// Before each test init() shows a fresh editor on a fresh table of five columns and six rows, and
// cleanup() takes both down. The test owns the table and the editor only uses it. Two signals
// share a name here: the editor's tableChanged tells that something changed, and the table's
// tableChanged stands for one recorded step.
class tst_TableEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clicksSelectCells();
    void typingFillsTheCell_data();
    void typingFillsTheCell();
    void entriesMoveOnLikeASpreadsheet_data();
    void entriesMoveOnLikeASpreadsheet();
    void deleteClearsTheSelectedCells();
    void readOnlyEditorRefusesEdits();
    void setSelectionSelectsInTheGrid();
    void valueLineEditsTheSelectedCell();
    void sizesTravelBothWays();
    void embeddedArrowsLeaveAtTheEdges();
    void newEditorHasItsOwnTableWithoutHistory();
    void windowUndoKeyReachesTheEditor();
    void framesFollowTheCellsStyle_data();
    void framesFollowTheCellsStyle();

private:
    // Declared before the editor, so the editor is also destroyed first when the members go.
    std::unique_ptr<Table> m_table;
    std::unique_ptr<TableEdit> m_editor;
};

void tst_TableEdit::init()
{
    m_table = std::make_unique<Table>(QUuid::createUuid(), nullptr, QSize(5, 6));
    m_editor = std::make_unique<TableEdit>(nullptr, true);
    m_editor->setTable(m_table.get());
    m_editor->resize(600, 400);
    m_editor->show();
    m_editor->activateWindow();
    // Key presses are sent to whatever widget has the focus, and that needs an active window. When
    // this check fails in init(), QTest does not run the test function.
    QVERIFY(QTest::qWaitForWindowActive(m_editor.get()));
    m_editor->tableView()->setFocus();
}

void tst_TableEdit::cleanup()
{
    // The editor goes first because it still works on the table.
    m_editor.reset();
    m_table.reset();
}

void tst_TableEdit::clicksSelectCells()
{
    TableView *view = m_editor->tableView();
    QSignalSpy moved(m_editor.get(), &TableEdit::cursorPositionChanged);
    // The signal is overloaded, so the bool form has to be named.
    QSignalSpy selection(m_editor.get(), qOverload<bool>(&TableEdit::selectionChanged));

    // Takes row and column from zero, so (2, 1) is B3.
    clickCell(view, 2, 1);
    QCOMPARE(m_editor->currentCursor().toString(), QStringLiteral("B3"));
    QVERIFY(moved.count() >= 1);
    // A single selected cell is reported as false.
    QCOMPARE(selection.last().at(0).toBool(), false);
    QCOMPARE(m_editor->nameBox()->currentText(), QStringLiteral("B3"));

    // Shift keeps B3 as the anchor and extends to D4, which is three columns by two rows, six
    // cells.
    clickCell(view, 3, 3, Qt::ShiftModifier);
    QCOMPARE(m_editor->currentCursor().toString(), QStringLiteral("B3:D4"));
    QCOMPARE(m_editor->currentCursor().cellCount(), 6);

    // Shift and an arrow key grow the selection from the keyboard.
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(m_editor->currentCursor().toString(), QStringLiteral("B3:D5"));
}

void tst_TableEdit::typingFillsTheCell_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("text") << "plum" << "plum";
    QTest::newRow("number") << "42" << "42";
    QTest::newRow("formula") << "=2*3" << "6";
}

void tst_TableEdit::typingFillsTheCell()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TableView *view = m_editor->tableView();
    clickCell(view, 1, 2);
    QSignalSpy changed(m_editor.get(), &TableEdit::tableChanged);
    QSignalSpy recorded(m_table.get(), &Table::tableChanged);

    typeText(view, typed);

    // The cell editor commits once the event loop runs.
    QTRY_VERIFY(!view->isEditing());
    QVERIFY(m_table->cell(1, 2));
    QCOMPARE(shownText(*m_table, 1, 2), shown);
    QVERIFY(changed.count() >= 1);
    // Creating the cell and filling it are one step for whoever records the table.
    QCOMPARE(recorded.count(), 1);
    // The text went to C2 only; a key sent to the wrong place could have filled A1.
    QVERIFY(!m_table->cell(0, 0));
}

void tst_TableEdit::entriesMoveOnLikeASpreadsheet_data()
{
    // Steps: a key in angle brackets, anything else typed into whatever has the focus.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("current");
    // Return commits and moves down, so A1 takes 3, A2 takes 4 and A3 takes the sum 7. The last
    // Return leaves A4 current.
    QTest::newRow("a column of numbers and its sum")
        << "A1" << QStringList{"3", "<Return>", "4", "<Return>", "=SUM(A1:A2)", "<Return>"}
        << QStringList{"A1=3", "A2=4", "A3=7"} << "A4";
    // The entries go upwards, A3 first, yet the expected cells are listed by position with A2
    // before A3.
    QTest::newRow("shift return goes up") << "A3" << QStringList{"5", "<Shift+Return>", "6", "<Shift+Return>"}
                                          << QStringList{"A2=6", "A3=5"} << "A1";
    QTest::newRow("tab goes right") << "A2" << QStringList{"1", "<Tab>", "2", "<Tab>"}
                                    << QStringList{"A2=1", "B2=2"} << "C2";
    // Backtab goes from C1 to B1. The Return after it moves straight down to B2 and does not go
    // back to column C, where the entry began.
    QTest::newRow("shift tab goes left") << "C1" << QStringList{"1", "<Backtab>", "2", "<Return>"}
                                         << QStringList{"B1=2", "C1=1"} << "B2";
    // With nothing typed, Return only moves: B2 to B3, on to B4, and with Shift back to B3. No
    // cell is created.
    QTest::newRow("return on a cell not edited") << "B2" << QStringList{"<Return>", "<Return>", "<Shift+Return>"}
                                                 << QStringList{} << "B3";
    // Escape drops the 9 without creating a cell and stays on D4.
    QTest::newRow("escape keeps the cell") << "D4" << QStringList{"9", "<Escape>"} << QStringList{} << "D4";
}

void tst_TableEdit::entriesMoveOnLikeASpreadsheet()
{
    QFETCH(QString, start);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, cells);
    QFETCH(QString, current);
    TableView *view = m_editor->tableView();
    const CellCoords first = CellCoords::fromString(start);
    clickCell(view, first.row, first.column);

    // A step in angle brackets is one key press. Any other step is typed without a Return, so the
    // following step decides how the entry ends.
    for (const QString &step : qAsConst(steps)) {
        // Keys go where a person's would: to the cell editor once one is open.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : view;
        if (step == QLatin1String("<Return>"))
            QTest::keyClick(target, Qt::Key_Return);
        else if (step == QLatin1String("<Shift+Return>"))
            QTest::keyClick(target, Qt::Key_Return, Qt::ShiftModifier);
        else if (step == QLatin1String("<Tab>"))
            QTest::keyClick(target, Qt::Key_Tab);
        else if (step == QLatin1String("<Backtab>"))
            QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier);
        else if (step == QLatin1String("<Escape>"))
            QTest::keyClick(target, Qt::Key_Escape);
        else
            typeText(view, step, false);
        // The cell editor commits and closes a moment after its key.
        QTRY_VERIFY(!view->isEditing() || !step.startsWith(QLatin1Char('<')));
    }

    QStringList filled;
    // With true the cells come in position order. The upward entries fill A3 before A2 and still
    // expect A2 first.
    for (const TableCell *cell : m_table->cellList(true))
        filled << cell->coords().toString() + QLatin1Char('=') + shownText(*m_table, cell->coords().row,
                                                                         cell->coords().column);
    QCOMPARE(filled, cells);
    // The current index and the selection are separate things in Qt, so both are checked against
    // the same cell.
    QCOMPARE(CellCoords(view->currentIndex().row(), view->currentIndex().column()).toString(), current);
    // The cell moved to is selected alone, not opened for editing.
    QCOMPARE(m_editor->currentCursor().toString(), current);
    QVERIFY(!view->isEditing());
}

void tst_TableEdit::deleteClearsTheSelectedCells()
{
    setCellText(*m_table, 0, 0, QStringLiteral("a"));
    setCellText(*m_table, 0, 1, QStringLiteral("b"));
    setCellText(*m_table, 1, 0, QStringLiteral("c"));
    TableView *view = m_editor->tableView();
    // Shift extends the selection from A1 to B1. A2 lies outside and has to keep its text.
    clickCell(view, 0, 0);
    clickCell(view, 0, 1, Qt::ShiftModifier);
    QSignalSpy recorded(m_table.get(), &Table::tableChanged);

    QTest::keyClick(view, Qt::Key_Delete);

    QVERIFY(!m_table->cell(0, 0));
    QVERIFY(!m_table->cell(0, 1));
    QCOMPARE(shownText(*m_table, 1, 0), QStringLiteral("c"));
    // Two cells are deleted, but a recorder sees one step.
    QCOMPARE(recorded.count(), 1);
    QCOMPARE(recorded.first().at(0).toString(), QStringLiteral("delete cells"));
}

void tst_TableEdit::readOnlyEditorRefusesEdits()
{
    // The text is written before the editor turns read-only, and the spy is created after it, so
    // any recorded change comes from the attempts below.
    setCellText(*m_table, 0, 0, QStringLiteral("kept"));
    m_editor->setReadOnly(true);
    TableView *view = m_editor->tableView();
    QSignalSpy recorded(m_table.get(), &Table::tableChanged);

    // Selecting still works when read-only; only edits are refused.
    clickCell(view, 0, 0);
    QCOMPARE(m_editor->currentCursor().toString(), QStringLiteral("A1"));
    QTest::keyClick(view, Qt::Key_Delete);
    typeText(view, QStringLiteral("x"));
    // Gives a delayed commit the chance to run, so that it would show up in the checks.
    QCoreApplication::processEvents();
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                       view->visualRect(m_table->index(0, 0)).center());
    QVERIFY(!view->isEditing());
    // Setting the text from code does not emit editingFinished, so the signal is sent by hand to
    // stand for a finished entry.
    m_editor->valueLine()->setText(QStringLiteral("changed"));
    emit m_editor->valueLine()->editingFinished();

    QCOMPARE(shownText(*m_table, 0, 0), QStringLiteral("kept"));
    QVERIFY(!m_table->cell(1, 0));
    QCOMPARE(recorded.count(), 0);
    QVERIFY(!m_editor->canDelete());
}

void tst_TableEdit::setSelectionSelectsInTheGrid()
{
    QStringList cursors;
    // Connected before the selection is set. The cursor is kept as text, so the checks need not
    // hold on to the object that was passed.
    connect(m_editor.get(), &TableEdit::currentCursorChanged, this,
            [&cursors](const Orvan::TableLib::TableCursor &cursor) { cursors.append(cursor.toString()); });
    m_editor->setSelection(TableSelection(QStringLiteral("B2:C3,E5")));

    QCOMPARE(m_editor->currentCursor().toString(), QStringLiteral("B2:C3,E5"));
    // B2:C3 gives four indexes and E5 the fifth.
    QCOMPARE(m_editor->tableView()->selectionModel()->selectedIndexes().size(), 5);
    QVERIFY(!cursors.isEmpty());
    // Only the last report is compared, so steps on the way to the full selection may be reported
    // too.
    QCOMPARE(cursors.last(), QStringLiteral("B2:C3,E5"));
    // The keyboard goes on from the selection's corner.
    QCOMPARE(m_editor->tableView()->currentIndex(), m_table->index(1, 1));
}

void tst_TableEdit::valueLineEditsTheSelectedCell()
{
    setCellText(*m_table, 2, 0, QStringLiteral("=1+1"));
    TableView *view = m_editor->tableView();
    clickCell(view, 2, 0);
    QLineEdit *line = m_editor->valueLine();
    // The line shows what was typed and not the result 2 that the grid displays.
    QCOMPARE(line->text(), QStringLiteral("=1+1"));

    line->setFocus();
    // Selects the old formula so that typing replaces it; otherwise the new text would be added to
    // it.
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("=5*5"));
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(shownText(*m_table, 2, 0), QStringLiteral("25"));

    // An empty cell has nothing the line could write to.
    clickCell(view, 4, 4);
    QCOMPARE(line->text(), QString());
    line->setFocus();
    QTest::keyClicks(line, QStringLiteral("lost"));
    QTest::keyClick(line, Qt::Key_Return);
    QVERIFY(!m_table->cell(4, 4));
}

void tst_TableEdit::sizesTravelBothWays()
{
    TableView *view = m_editor->tableView();
    // The first half drags sizes in the grid's headers and reads them from the table. The second
    // half sets them in the table and reads them from the grid. Column index 1 is B and row index
    // 2 is row 3.
    view->horizontalHeader()->resizeSection(1, 150);
    QCOMPARE(m_table->columnWidth(1), 150);
    view->verticalHeader()->resizeSection(2, 44);
    QCOMPARE(m_table->rowHeight(2), 44);

    m_table->setColumnWidth(3, 90);
    QCOMPARE(view->columnWidth(3), 90);
    // Visibility false on the table means hidden in the view.
    m_table->setRowVisibility(4, false);
    QVERIFY(view->isRowHidden(4));
}

void tst_TableEdit::embeddedArrowsLeaveAtTheEdges()
{
    TableEdit embedded(nullptr, false);
    embedded.setTable(m_table.get());
    embedded.setEmbedded(true);
    embedded.show();
    QVERIFY(embedded.valueLine()->isHidden());
    TableView *view = embedded.tableView();
    QSignalSpy up(&embedded, &TableEdit::arrowUpHitAtTop);
    QSignalSpy down(&embedded, &TableEdit::arrowDownHitAtBottom);

    // Starts in C2. The first Up has a row to go to and moves to C1 without a signal. The second
    // has none and reports column index 2, so whoever embeds the table knows where the cursor
    // left.
    view->setCurrentIndex(m_table->index(1, 2));
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(up.count(), 0);
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(up.count(), 1);
    QCOMPARE(up.first().at(0).toInt(), 2);

    // Starting in the last row, a single Down is enough to leave.
    view->setCurrentIndex(m_table->index(m_table->rowCount() - 1, 3));
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(down.count(), 1);
    QCOMPARE(down.first().at(0).toInt(), 3);
}

void tst_TableEdit::newEditorHasItsOwnTableWithoutHistory()
{
    TableEdit fresh(nullptr, true);
    QVERIFY(fresh.table());
    // The size is columns by rows, so the default table has columns A to Z and 100 rows.
    QCOMPARE(fresh.table()->tableSize(), QSize(26, 100));
    // The editor is the table's parent, so Qt deletes the table along with it.
    QCOMPARE(fresh.table()->parent(), &fresh);
    QVERIFY(!fresh.canUndo());
    QCOMPARE(fresh.undoText(), QStringLiteral("Nothing to undo"));
    // Undo without a history must simply return, and reaching the end of the test shows that it
    // does.
    fresh.undo();
}

void tst_TableEdit::windowUndoKeyReachesTheEditor()
{
    auto *editor = new CountingEdit;
    TableEditMainWidget window(nullptr, nullptr, m_table.get(), -1, nullptr, editor, true);
    window.resize(500, 300);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(editor->table(), m_table.get());
    editor->tableView()->setFocus();
    // Focus can arrive a moment later, and the key below must find the grid focused.
    QTRY_VERIFY(editor->tableView()->hasFocus());

    // The key goes to the grid, not to the window or its action, and must end in exactly one undo
    // on the editor.
    QTest::keyClick(editor->tableView(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->undoCalls, 1);

    // Read-only hides the tools and their keys do nothing.
    window.setReadOnly(true);
    QVERIFY(editor->isReadOnly());
    QVERIFY(!window.undoAction()->isEnabled());
    QTest::keyClick(editor->tableView(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->undoCalls, 1);
}

void tst_TableEdit::framesFollowTheCellsStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("bottomRows");
    QTest::addColumn<bool>("rightDrawn");
    // Rows of the bottom edge in the frame colour, and whether the right edge is drawn.
    QTest::newRow("no frame") << 0 << 0 << false;
    QTest::newRow("thin bottom") << 0x080 << 1 << false;
    QTest::newRow("thick bottom") << 0x100 << 2 << false;
    // 0x180 has both the thin bit 0x080 and the thick bit 0x100 set, and only the thick line is
    // painted.
    QTest::newRow("both bits: thick wins") << 0x180 << 2 << false;
    QTest::newRow("thin right") << 0x008 << 0 << true;
}

void tst_TableEdit::framesFollowTheCellsStyle()
{
    QFETCH(int, style);
    QFETCH(int, bottomRows);
    QFETCH(bool, rightDrawn);
    // A single blank makes the cell exist, so it can carry a style, without painting text where
    // the pixels are read.
    setCellText(*m_table, 0, 0, QStringLiteral(" "));
    m_table->cell(0, 0)->setFrameStyle(style);
    Orvan::TableEditUI::TableCellDelegate delegate(m_table.get(), nullptr);
    QImage image(60, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    // In a QRect the right and bottom edges lie inside the size: this one ends at x = 49 and y =
    // 24.
    option.rect = QRect(10, 5, 40, 20);
    {
        // The painter lives in its own block so that it has finished with the image before any
        // pixel is read.
        QPainter painter(&image);
        delegate.paint(&painter, option, m_table->index(0, 0));
    }
    const QColor frame = QApplication::palette().color(QPalette::WindowText);
    const auto isFrame = [&](int x, int y) { return image.pixelColor(x, y) == frame; };
    // The bottom edge runs along the rectangle's last row; a thick pen spreads one row either side.
    const int bottom = option.rect.bottom();
    int rows = 0;
    for (int y = bottom - 1; y <= bottom + 1; ++y)
        rows += isFrame(30, y) ? 1 : 0;
    QCOMPARE(rows > 0, bottomRows > 0);
    // A thick line needs at least two rows in the frame colour, which leaves room for a third. A
    // thin line must be exactly one row.
    if (bottomRows == 2)
        QVERIFY(rows >= 2);
    else if (bottomRows == 1)
        QCOMPARE(rows, 1);
    // Row 15 is half way down the cell, where a bottom line cannot be mistaken for the right edge.
    QCOMPARE(isFrame(option.rect.right(), 15), rightDrawn);
}

TW_TEST_MAIN(tst_TableEdit)
#include "tst_tableedit.moc"
