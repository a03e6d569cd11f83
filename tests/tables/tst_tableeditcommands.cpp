// The table editor's commands on whole rows and columns and on the clipboard, with the
// selection made as a person makes it: clicks on cells and on the headers.
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/ui/TableEdit.h"
#include "tables/ui/TableEditRC.h"
#include "tables/ui/TableView.h"
#include "tests/support/TestRegistry.h"
#include "tests/tables/TableTestHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::TableEditUI::TableEdit;
using Orvan::TableEditUI::TableView;
using Orvan::TableLib::Table;
using Orvan::TableLib::TableCell;

namespace EditCommands {

using TableTests::clickCell;

// Clicks the middle of a section. Sections of a vertical header run downwards, so the middle of
// the section is the y value there and the x value in a horizontal header. The section's position
// is relative to the viewport, which is also where the click is sent.
void clickHeader(QHeaderView *header, int section, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const int middle = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    const QPoint at = header->orientation() == Qt::Vertical ? QPoint(header->width() / 2, middle)
                                                            : QPoint(middle, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, at);
}

// Gives the displayed text, so a formula cell answers with its result.
QString textAt(const Table &table, int row, int column)
{
    return table.data(table.index(row, column), Qt::DisplayRole).toString();
}

// Selects as a person would: "rows 1-2" and "columns 1-3" by header clicks (Shift for the
// last), "cells A1:B2" by clicks on the corner cells.
void select(TableView *view, const QString &what)
{
    // "rows 1-2" splits into the kind "rows" and the span 1 and 2. Header sections count from
    // zero, so this selects rows 3 and 2 of the cell names, while the corners after "cells" are
    // written as cell names.
    const QStringList parts = what.split(QLatin1Char(' '));
    const QString kind = parts.at(0);
    const QStringList span = parts.at(1).split(QLatin1Char('-'));
    if (kind == QLatin1String("cells")) {
        const QStringList corners = parts.at(1).split(QLatin1Char(':'));
        const auto coords = [](const QString &name) {
            // Puts the column in x and the row in y, both from zero: "D2" becomes (3, 1). Only the
            // first character is read as the column, so names beyond column Z do not work here.
            return QPoint(name.at(0).unicode() - 'A', name.midRef(1).toInt() - 1);
        };
        const QPoint first = coords(corners.first());
        // The point holds column and row, while clickCell takes the row first, so y is passed
        // before x.
        clickCell(view, first.y(), first.x());
        if (corners.size() > 1) {
            const QPoint last = coords(corners.last());
            clickCell(view, last.y(), last.x(), Qt::ShiftModifier);
        }
        return;
    }
    // Any kind other than "cells" and "rows" is taken as columns.
    QHeaderView *header = kind == QLatin1String("rows") ? view->verticalHeader() : view->horizontalHeader();
    clickHeader(header, span.first().toInt());
    if (span.size() > 1)
        clickHeader(header, span.last().toInt(), Qt::ShiftModifier);
}

} // namespace EditCommands

// Each test selects with the helpers above, calls a command on the editor, and reads the table and
// the cursor afterwards. The spy on the table's tableChanged counts recorded steps: one for a
// command that worked, however many rows or cells it touched, and none for a refused one. init()
// and cleanup() give every test a new table of five columns, A to E, and six rows.
class tst_TableEditCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandsFollowTheSelection_data();
    void commandsFollowTheSelection();
    void addRowInsertsAboveAndSelectsTheNewRow();
    void removingThreeColumnsIsOneStep();
    void movesTakeTheSelectionAlong_data();
    void movesTakeTheSelectionAlong();
    void wholeRowOfAOneRowTableIsAlsoWholeColumns();
    void copyAndPasteMoveFormulaReferences();
    void cutIsCopyThenDelete();
    void emptyClipboardPastesNothing();
    void richEditorPastesAtTheCurrentCell();
    void fittingAColumnWritesItsWidth();
    void readOnlyOrGoneTableOffersNothing();

private:
    std::unique_ptr<Table> m_table;
    std::unique_ptr<TableEdit> m_editor;
};

void tst_TableEditCommands::init()
{
    m_table = std::make_unique<Table>(QUuid::createUuid(), nullptr, QSize(5, 6));
    m_editor = std::make_unique<TableEdit>(nullptr, true);
    m_editor->setTable(m_table.get());
    m_editor->resize(640, 420);
    m_editor->show();
    m_editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_editor.get()));
    m_editor->tableView()->setFocus();
}

void tst_TableEditCommands::cleanup()
{
    // The editor is destroyed before the table it shows.
    m_editor.reset();
    m_table.reset();
    // The clipboard belongs to the whole application, so a copied range would otherwise still be
    // there for the next test.
    QApplication::clipboard()->clear();
}

void tst_TableEditCommands::commandsFollowTheSelection_data()
{
    QTest::addColumn<QString>("selection");
    // Allowed commands, in this order: fit, add, remove, move up and down, for rows and
    // then for columns.
    QTest::addColumn<QString>("rowCommands");
    QTest::addColumn<QString>("columnCommands");
    QTest::newRow("one whole row") << "rows 2" << "11111" << "00000";
    // Fitting and removing accept several rows, while adding and moving need exactly one. That
    // gives 1, 0, 1, 0, 0 in the order above, and columns follow the same rule.
    QTest::newRow("two whole rows") << "rows 2-3" << "10100" << "00000";
    QTest::newRow("one whole column") << "columns 1" << "00000" << "11111";
    QTest::newRow("three whole columns") << "columns 1-3" << "00000" << "10100";
    // A2:D2 leaves out E2, so it is not a whole row in a table of five columns.
    QTest::newRow("part of a row") << "cells A2:D2" << "00000" << "00000";
    QTest::newRow("one cell") << "cells B2" << "00000" << "00000";
}

void tst_TableEditCommands::commandsFollowTheSelection()
{
    QFETCH(QString, selection);
    QFETCH(QString, rowCommands);
    QFETCH(QString, columnCommands);
    EditCommands::select(m_editor->tableView(), selection);
    TableEdit *e = m_editor.get();
    // Packs the answers into a text of ones and zeros, so a failed comparison shows all five
    // commands at once.
    const auto flags = [](std::initializer_list<bool> values) {
        QString text;
        for (bool value : values)
            text += value ? QLatin1Char('1') : QLatin1Char('0');
        return text;
    };
    QCOMPARE(flags({e->canAdjustRowToContents(), e->canAddRow(), e->canRemoveRow(), e->canMoveRowUp(),
                    e->canMoveRowDown()}),
             rowCommands);
    QCOMPARE(flags({e->canAdjustColumnToContents(), e->canAddColumn(), e->canRemoveColumn(), e->canMoveColumnLeft(),
                    e->canMoveColumnRight()}),
             columnCommands);

    // A command its test refuses changes nothing.
    QSignalSpy recorded(m_table.get(), &Table::tableChanged);
    // The commands are called only where the data says they are refused. Character 1 is adding and
    // character 2 is removing: for two whole rows "10100" calls addRow(), while for three whole
    // columns "10100" does not call removeColumn().
    const QSize size = m_table->tableSize();
    if (rowCommands.at(1) == QLatin1Char('0'))
        e->addRow();
    if (columnCommands.at(2) == QLatin1Char('0'))
        e->removeColumn();
    QCOMPARE(m_table->tableSize(), size);
    QCOMPARE(recorded.count(), 0);
}

void tst_TableEditCommands::addRowInsertsAboveAndSelectsTheNewRow()
{
    m_table->setData(m_table->index(2, 0), QStringLiteral("third"));
    // Section 2 is row 3, the row that holds the text.
    EditCommands::select(m_editor->tableView(), QStringLiteral("rows 2"));
    QSignalSpy recorded(m_table.get(), &Table::tableChanged);

    m_editor->addRow();

    // The new row takes index 2 and pushes the text down to index 3. The selection stays on A3:E3,
    // which is now the new, empty row.
    QCOMPARE(m_table->rowCount(), 7);
    QCOMPARE(EditCommands::textAt(*m_table, 3, 0), QStringLiteral("third"));
    QVERIFY(!m_table->cell(2, 0));
    QCOMPARE(recorded.count(), 1);
    QCOMPARE(m_editor->currentCursor().toString(), QStringLiteral("A3:E3"));
    // The grid has to agree with the cursor: one row of five cells.
    QCOMPARE(m_editor->tableView()->selectionModel()->selectedIndexes().size(), 5);
}

void tst_TableEditCommands::removingThreeColumnsIsOneStep()
{
    m_table->setData(m_table->index(0, 0), QStringLiteral("a"));
    m_table->setData(m_table->index(0, 2), QStringLiteral("c"));
    m_table->setData(m_table->index(0, 4), QStringLiteral("e"));
    // Sections 1 to 3 are columns B, C and D. The "c" goes with them, and the "e" moves from
    // column E to column B.
    EditCommands::select(m_editor->tableView(), QStringLiteral("columns 1-3"));
    QSignalSpy recorded(m_table.get(), &Table::tableChanged);

    m_editor->removeColumn();

    QCOMPARE(m_table->columnCount(), 2);
    QCOMPARE(EditCommands::textAt(*m_table, 0, 0), QStringLiteral("a"));
    QCOMPARE(EditCommands::textAt(*m_table, 0, 1), QStringLiteral("e"));
    QCOMPARE(recorded.count(), 1);
}

// The command is the name of a method, called by that name in the test. At an edge the command
// leaves the selection in place and records nothing.
void tst_TableEditCommands::movesTakeTheSelectionAlong_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("changed");
    QTest::newRow("row down") << "rows 1" << "moveRowDown" << "A3:E3" << true;
    QTest::newRow("row up") << "rows 1" << "moveRowUp" << "A1:E1" << true;
    QTest::newRow("column right") << "columns 1" << "moveColumnRight" << "C1:C6" << true;
    QTest::newRow("column left") << "columns 1" << "moveColumnLeft" << "A1:A6" << true;
    QTest::newRow("first row up") << "rows 0" << "moveRowUp" << "A1:E1" << false;
    QTest::newRow("last row down") << "rows 5" << "moveRowDown" << "A6:E6" << false;
    QTest::newRow("first column left") << "columns 0" << "moveColumnLeft" << "A1:A6" << false;
    QTest::newRow("last column right") << "columns 4" << "moveColumnRight" << "E1:E6" << false;
}

void tst_TableEditCommands::movesTakeTheSelectionAlong()
{
    QFETCH(QString, selection);
    QFETCH(QString, command);
    QFETCH(QString, after);
    QFETCH(bool, changed);
    // Each position's text names where it started.
    for (int row = 0; row < m_table->rowCount(); ++row) {
        for (int column = 0; column < m_table->columnCount(); ++column)
            m_table->setData(m_table->index(row, column), QStringLiteral("r%1c%2").arg(row).arg(column));
    }
    EditCommands::select(m_editor->tableView(), selection);
    const Orvan::TableLib::CellCoords before = m_editor->currentCursor().topLeft();
    // Remembers the text in the selection's first cell. After moving row 2 down, "r1c0" must be
    // found in A3, where the selection has gone; after a refused move it is still in the same
    // place.
    const QString moving = EditCommands::textAt(*m_table, before.row, before.column);
    QSignalSpy recorded(m_table.get(), &Table::tableChanged);

    // Calling by name works only for slots and invokable methods. It returns false for an unknown
    // name, so a misspelt command in the data fails here.
    QVERIFY(QMetaObject::invokeMethod(m_editor.get(), command.toLatin1().constData()));

    QCOMPARE(m_editor->currentCursor().toString(), after);
    QCOMPARE(recorded.count(), changed ? 1 : 0);
    const Orvan::TableLib::CellCoords now = m_editor->currentCursor().topLeft();
    QCOMPARE(EditCommands::textAt(*m_table, now.row, now.column), moving);
}

void tst_TableEditCommands::wholeRowOfAOneRowTableIsAlsoWholeColumns()
{
    // Three columns and a single row: selecting that row covers every cell, so all three columns
    // are whole too.
    Table single(QUuid::createUuid(), nullptr, QSize(3, 1));
    m_editor->setTable(&single);
    EditCommands::select(m_editor->tableView(), QStringLiteral("rows 0"));

    QVERIFY(m_editor->canAddRow());
    QVERIFY(m_editor->canRemoveRow());
    QVERIFY(m_editor->canRemoveColumn());
    QVERIFY(m_editor->canAdjustColumnToContents());
    // Adding a column needs exactly one selected column and here there are three, while the single
    // row still allows a row to be added.
    QVERIFY(!m_editor->canAddColumn());
    // The local table ends with this function, so the editor is given the shared one back before
    // that.
    m_editor->setTable(m_table.get());
}

void tst_TableEditCommands::copyAndPasteMoveFormulaReferences()
{
    m_table->setData(m_table->index(0, 0), QStringLiteral("7"));
    m_table->setData(m_table->index(0, 1), QStringLiteral("=A1*2"));
    // D3 is filled beforehand so that the paste has a value to replace.
    m_table->setData(m_table->index(2, 3), QStringLiteral("5"));
    TableView *view = m_editor->tableView();
    EditCommands::select(view, QStringLiteral("cells A1:B1"));
    m_editor->editCopy();
    QVERIFY(QApplication::clipboard()->mimeData()->hasText());

    EditCommands::clickCell(view, 2, 2);
    QVERIFY(m_editor->canPaste());
    QSignalSpy recorded(m_table.get(), &Table::tableChanged);
    // Pasting at C3 moves the block two columns right and two rows down. The copied =A1*2 shifts
    // by the same amount and becomes =C3*2, which gives 14 from the 7 pasted beside it.
    m_editor->editPaste();

    QCOMPARE(recorded.count(), 1);
    QCOMPARE(EditCommands::textAt(*m_table, 2, 2), QStringLiteral("7"));
    QCOMPARE(m_table->cell(2, 3)->editText(), QStringLiteral("=C3*2"));
    QCOMPARE(EditCommands::textAt(*m_table, 2, 3), QStringLiteral("14"));
    // The originals stay.
    QCOMPARE(EditCommands::textAt(*m_table, 0, 1), QStringLiteral("14"));
}

void tst_TableEditCommands::cutIsCopyThenDelete()
{
    m_table->setData(m_table->index(1, 1), QStringLiteral("moving"));
    TableView *view = m_editor->tableView();
    EditCommands::clickCell(view, 1, 1);
    m_editor->editCut();
    // Cutting removes the cell itself and does not just blank its value.
    QVERIFY(!m_table->cell(1, 1));

    EditCommands::clickCell(view, 4, 3);
    // The clipboard still holds the text after its source cell is gone, so it can be pasted into
    // D5.
    m_editor->editPaste();
    QCOMPARE(EditCommands::textAt(*m_table, 4, 3), QStringLiteral("moving"));
}

void tst_TableEditCommands::emptyClipboardPastesNothing()
{
    // An empty clipboard must be refused twice: by canPaste(), and by editPaste() when it is
    // called all the same.
    QApplication::clipboard()->clear();
    EditCommands::clickCell(m_editor->tableView(), 1, 1);
    QSignalSpy recorded(m_table.get(), &Table::tableChanged);
    QVERIFY(!m_editor->canPaste());
    m_editor->editPaste();
    QCOMPARE(recorded.count(), 0);

    // Plain text from elsewhere is not a table's clipboard form.
    QApplication::clipboard()->setText(QStringLiteral("from another program"));
    m_editor->editPaste();
    QCOMPARE(recorded.count(), 0);
    QVERIFY(!m_table->cell(1, 1));
}

void tst_TableEditCommands::richEditorPastesAtTheCurrentCell()
{
    m_table->setData(m_table->index(0, 0), QStringLiteral("copied"));
    // Selected directly and not by clicks, as this test is about where the data lands.
    m_editor->setSelection(Orvan::TableLib::TableSelection(QStringLiteral("A1")));
    m_editor->editCopy();
    Orvan::TableEditUI::TableEditRC rich(nullptr, nullptr, true);
    // The second editor works on the same table, so the text copied from A1 must turn up in C4,
    // which is row index 3 and column index 2.
    rich.setTable(m_table.get());
    rich.setSelection(Orvan::TableLib::TableSelection(QStringLiteral("C4")));
    // The clipboard keeps ownership of this data; the test only passes it on.
    const QMimeData *data = QApplication::clipboard()->mimeData();

    // Coordinates left invalid mean the current cell.
    QVERIFY(rich.canInsertFromMimeData(data, Orvan::TableLib::CellCoords()));
    rich.insertFromMimeData(data, Orvan::TableLib::CellCoords());
    QCOMPARE(EditCommands::textAt(*m_table, 3, 2), QStringLiteral("copied"));
}

void tst_TableEditCommands::fittingAColumnWritesItsWidth()
{
    m_table->setData(m_table->index(3, 1), QStringLiteral("a rather long text that needs a wide column"));
    TableView *view = m_editor->tableView();
    // Measured before fitting, since the exact width depends on the font and the test can only ask
    // for a wider column.
    const int before = view->columnWidth(1);
    EditCommands::select(view, QStringLiteral("columns 1"));

    m_editor->adjustColumnToContents();

    QVERIFY(view->columnWidth(1) > before);
    // Fitting must also store the new width in the table, not just in the view.
    QCOMPARE(m_table->columnWidth(1), view->columnWidth(1));
}

void tst_TableEditCommands::readOnlyOrGoneTableOffersNothing()
{
    m_table->setData(m_table->index(0, 0), QStringLiteral("a"));
    EditCommands::select(m_editor->tableView(), QStringLiteral("rows 0"));
    // Copied while editing is still allowed, so the clipboard holds a table range and the refusal
    // to paste below comes from the read-only state alone.
    m_editor->editCopy();
    m_editor->setReadOnly(true);
    QVERIFY(!m_editor->canAddRow());
    QVERIFY(!m_editor->canPaste());
    QSignalSpy recorded(m_table.get(), &Table::tableChanged);
    // The commands are called although their tests refuse them, because they must hold back by
    // themselves.
    m_editor->addRow();
    m_editor->editPaste();
    QCOMPARE(recorded.count(), 0);

    // Read-only is lifted first, so the refusals that follow can only come from the table being
    // gone.
    m_editor->setReadOnly(false);
    // The table is destroyed while the editor still shows it. From here on the queries must answer
    // no and the commands must return without a table; reaching the end of the test is the check
    // for the commands.
    m_table.reset();
    QVERIFY(!m_editor->canAddRow());
    QVERIFY(!m_editor->canRemoveColumn());
    QVERIFY(!m_editor->canPaste());
    m_editor->addRow();
    m_editor->removeColumn();
    m_editor->editCopy();
    m_editor->editPaste();
    m_editor->adjustRowToContents();
}

TW_TEST_MAIN(tst_TableEditCommands)
#include "tst_tableeditcommands.moc"
