// What the table editor tells tool bars about the selection's formatting, and how it formats,
// names and writes cells: each change one step of the table, each report once per change.
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/ui/TableEdit.h"
#include "tables/ui/TableView.h"
#include "tests/support/TestRegistry.h"
#include "tests/tables/TableTestHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using Orvan::TableEditUI::TableEdit;
using Orvan::TableEditUI::TableView;
using Orvan::TableLib::Table;
using Orvan::TableLib::TableCell;
namespace Align = Orvan::UIUtil::AlignmentEnum;

namespace EditFormat {

using Apply = std::function<void(TableEdit *)>;
using Check = std::function<bool(const TableCell *)>;

using TableTests::clickCell;

// Writing text to an empty position makes its cell, which is then looked up and returned. The
// table owns the cell, so the pointer must not be used after the table is gone.
TableCell *filled(Table &table, int row, int column, const QString &text = QStringLiteral("x"))
{
    table.setData(table.index(row, column), text);
    return table.cell(row, column);
}

// QFont's constructor takes no underline, so it is set afterwards. With the defaults the result is
// a regular, upright font.
QFont fontWith(const QString &family, int size, int weight = QFont::Normal, bool italic = false, bool underline = false)
{
    QFont font(family, size, weight, italic);
    font.setUnderline(underline);
    return font;
}

// Spies on the nine edit signals at once.
struct EditSpies
{
    // Recording starts here, so a test builds the spies after its preparing clicks and counts only
    // what comes later.
    explicit EditSpies(TableEdit *editor)
        : family(editor, &TableEdit::editFontFamilyChanged)
        , font(editor, &TableEdit::editFontChanged)
        , size(editor, &TableEdit::editFontSizeChanged)
        , textColor(editor, &TableEdit::editTextColorChanged)
        , background(editor, &TableEdit::editBackgroundColorChanged)
        , bold(editor, &TableEdit::editFontBoldChanged)
        , italic(editor, &TableEdit::editFontItalicChanged)
        , underline(editor, &TableEdit::editFontUnderlineChanged)
        , alignment(editor, &TableEdit::editAlignmentChanged)
    {
    }
    // Comparing the sum shows that no other edit signal fired beside the ones a test looks at
    // singly.
    int total() const
    {
        return family.count() + font.count() + size.count() + textColor.count() + background.count()
               + bold.count() + italic.count() + underline.count() + alignment.count();
    }
    QSignalSpy family, font, size, textColor, background, bold, italic, underline, alignment;
};

} // namespace EditFormat

// Lets these function types travel through the test's data table, from addColumn to QFETCH. The
// macro has to stand outside the namespace, hence the full names.
Q_DECLARE_METATYPE(EditFormat::Apply)
Q_DECLARE_METATYPE(EditFormat::Check)

using EditFormat::EditSpies;
using EditFormat::fontWith;

// Tests a bare editor on a table, without the main window around it. The editor is declared after
// the table it points to, so it is destroyed first.
class tst_TableEditFormat : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cacheAgreesOrNotAcrossTheSelection_data();
    void cacheAgreesOrNotAcrossTheSelection();
    void selectingOnlyEmptyPositionsKeepsTheCache();
    void eachEditSignalOncePerChange();
    void formattingIsOneStepOnTheSelection_data();
    void formattingIsOneStepOnTheSelection();
    void readOnlyEditorFormatsNothing();
    void valueLineWritesOnlyToOneExistingCell_data();
    void valueLineWritesOnlyToOneExistingCell();
    void nameBoxReachesANamedCell();
    void namingACell_data();
    void namingACell();
    void nameDialogNamesTheSelectedCell();
    void baseStyleAppliesOnlyWhenReset();
    void goneTableLeavesTheEditorHarmless();

private:
    std::unique_ptr<Table> m_table;
    std::unique_ptr<TableEdit> m_editor;
};

void tst_TableEditFormat::init()
{
    m_table = std::make_unique<Table>(QUuid::createUuid(), nullptr, QSize(5, 6));
    // A known default font gives cells without a font of their own a fixed look that differs from
    // the fonts the tests apply.
    m_table->setDefaultFont(fontWith(QStringLiteral("Sans"), 10));
    m_editor = std::make_unique<TableEdit>(nullptr, true);
    m_editor->setTable(m_table.get());
    m_editor->resize(600, 400);
    m_editor->show();
    m_editor->activateWindow();
    // The tests send keys and check focus, which needs an active window and not merely a visible
    // one.
    QVERIFY(QTest::qWaitForWindowActive(m_editor.get()));
    // Starting in the grid makes a later move to the value line a real change of focus.
    m_editor->tableView()->setFocus();
}

// The editor goes before its table. In the test that drops the table early, the second reset finds
// an empty pointer and does nothing.
void tst_TableEditFormat::cleanup()
{
    m_editor.reset();
    m_table.reset();
}

void tst_TableEditFormat::cacheAgreesOrNotAcrossTheSelection_data()
{
    // Cells A1 and B1 get a font and colours each; the selection is A1:B1.
    QTest::addColumn<QFont>("first");
    // A1 is always black, so only B1 needs a colour column. "bold" is the value expected from A1,
    // while the Uniform columns say whether A1 and B1 agree on that property.
    QTest::addColumn<QFont>("second");
    QTest::addColumn<QColor>("secondColour");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("boldUniform");
    QTest::addColumn<bool>("italicUniform");
    QTest::addColumn<bool>("familyUniform");
    QTest::addColumn<bool>("sizeUniform");
    QTest::addColumn<bool>("colourUniform");

    const QString serif = QStringLiteral("Serif");
    QTest::newRow("all alike") << fontWith(serif, 12) << fontWith(serif, 12) << QColor(Qt::black) << false << true
                               << true << true << true << true;
    // The value is true because A1 is bold, but B1 is not, so the two do not agree.
    QTest::newRow("bold and normal") << fontWith(serif, 12, QFont::Bold) << fontWith(serif, 12) << QColor(Qt::black)
                                     << true << false << true << true << true << true;
    // The weights differ, yet both count as bold: value and agreement are true, although the whole
    // fonts are unequal.
    QTest::newRow("demi-bold counts as bold")
        << fontWith(serif, 12, QFont::DemiBold) << fontWith(serif, 12, QFont::Bold) << QColor(Qt::black) << true
        << true << true << true << true << true;
    // The reverse case: medium is heavier than normal but stays below the bold mark, so both cells
    // count as not bold and agree.
    QTest::newRow("medium is not bold") << fontWith(serif, 12, QFont::Medium) << fontWith(serif, 12)
                                        << QColor(Qt::black) << false << true << true << true << true << true;
    QTest::newRow("italic and upright") << fontWith(serif, 12, QFont::Normal, true) << fontWith(serif, 12)
                                        << QColor(Qt::black) << false << true << false << true << true << true;
    QTest::newRow("sizes differ") << fontWith(serif, 12) << fontWith(serif, 14) << QColor(Qt::black) << false << true
                                  << true << true << false << true;
    QTest::newRow("families differ") << fontWith(serif, 12) << fontWith(QStringLiteral("Monospace"), 12)
                                     << QColor(Qt::black) << false << true << true << false << true << true;
    // The fonts are equal here, which shows that colour is compared apart from the font.
    QTest::newRow("colours differ") << fontWith(serif, 12) << fontWith(serif, 12) << QColor(Qt::red) << false << true
                                    << true << true << true << false;
}

void tst_TableEditFormat::cacheAgreesOrNotAcrossTheSelection()
{
    QFETCH(QFont, first);
    QFETCH(QFont, second);
    QFETCH(QColor, secondColour);
    QFETCH(bool, bold);
    QFETCH(bool, boldUniform);
    QFETCH(bool, italicUniform);
    QFETCH(bool, familyUniform);
    QFETCH(bool, sizeUniform);
    QFETCH(bool, colourUniform);
    TableCell *a1 = EditFormat::filled(*m_table, 0, 0);
    TableCell *b1 = EditFormat::filled(*m_table, 0, 1);
    a1->setFont(first);
    a1->setColor(Qt::black);
    b1->setFont(second);
    b1->setColor(secondColour);
    // Start from one cell elsewhere, whose flags are all true.
    TableCell *start = EditFormat::filled(*m_table, 4, 4);
    // Every part of this font differs from what the rows use for A1, apart from bold in the rows
    // where A1 is bold as well, so moving to A1 has real changes to report.
    start->setFont(fontWith(QStringLiteral("Other"), 30, QFont::Black, true, true));
    start->setColor(Qt::darkGreen);
    TableView *view = m_editor->tableView();
    EditFormat::clickCell(view, 4, 4);
    // Built after the click on the start cell, so the reports of that first selection are not
    // counted.
    EditSpies spies(m_editor.get());

    // Selects A1 alone first, then stretches the selection to B1. The first click may report
    // values of its own with the flag true; the last report is the one that tells about the pair.
    EditFormat::clickCell(view, 0, 0);
    EditFormat::clickCell(view, 0, 1, Qt::ShiftModifier);

    QCOMPARE(m_editor->currentCursor().toString(), QStringLiteral("A1:B1"));
    // The values are the first cell's, the flags say whether every cell agrees.
    QCOMPARE(m_editor->editFontBold(), bold);
    QCOMPARE(m_editor->editFontSize(), first.pointSize());
    QCOMPARE(m_editor->editFontFamily(), first.family());
    // From a single cell every flag was true: no report means it still is.
    const auto uniform = [](const QSignalSpy &spy) { return spy.isEmpty() || spy.last().at(1).toBool(); };
    // Argument 0 of these signals is the value and argument 1 the agreement flag. In the row "bold
    // and normal" adding B1 breaks the agreement, so the last bold report must carry false.
    QCOMPARE(uniform(spies.bold), boldUniform);
    QCOMPARE(uniform(spies.italic), italicUniform);
    QCOMPARE(uniform(spies.family), familyUniform);
    QCOMPARE(uniform(spies.size), sizeUniform);
    QCOMPARE(uniform(spies.textColor), colourUniform);
    // The font flag covers the whole QFont. For demi-bold against bold it must be false although
    // the bold flag is true.
    QCOMPARE(uniform(spies.font), first == second);
}

// An empty position has no font to show, so the editor keeps the values of the last selected cell
// and the tool bars do not flicker to defaults.
void tst_TableEditFormat::selectingOnlyEmptyPositionsKeepsTheCache()
{
    TableCell *a1 = EditFormat::filled(*m_table, 0, 0);
    a1->setFont(fontWith(QStringLiteral("Serif"), 17, QFont::Bold));
    a1->setColor(Qt::darkGreen);
    TableView *view = m_editor->tableView();
    EditFormat::clickCell(view, 0, 0);
    QVERIFY(m_editor->editFontBold());
    EditSpies spies(m_editor.get());
    // selectionChanged has more than one overload, so the one with the bool has to be picked by
    // name.
    QSignalSpy selection(m_editor.get(), qOverload<bool>(&TableEdit::selectionChanged));

    EditFormat::clickCell(view, 2, 2);
    EditFormat::clickCell(view, 3, 3, Qt::ShiftModifier);

    QCOMPARE(m_editor->currentCursor().toString(), QStringLiteral("C3:D4"));
    // Four positions without a cell: none of the nine signals may fire, and the values checked
    // below are still those of A1.
    QCOMPARE(spies.total(), 0);
    QCOMPARE(m_editor->editFontSize(), 17);
    QVERIFY(m_editor->editFontBold());
    QCOMPARE(m_editor->editTextColor(), QColor(Qt::darkGreen));
    // The selection itself is still reported, with false as there is no cell in it.
    QCOMPARE(selection.last().at(0).toBool(), false);
}

void tst_TableEditFormat::eachEditSignalOncePerChange()
{
    // Fills A2 to C2 with the same font, so the selection starts out in full agreement and each
    // later break can be seen.
    for (int column = 0; column < 3; ++column)
        EditFormat::filled(*m_table, 1, column)->setFont(fontWith(QStringLiteral("Serif"), 12));
    TableView *view = m_editor->tableView();
    EditFormat::clickCell(view, 1, 0);
    EditFormat::clickCell(view, 1, 2, Qt::ShiftModifier);
    // The spies come after the selecting clicks, so the counts below start at zero for the first
    // change.
    EditSpies spies(m_editor.get());
    QSignalSpy changed(m_editor.get(), &TableEdit::tableChanged);

    // Three cells change inside one step: one report of each value that changed.
    m_editor->setFontBold(true);
    QCOMPARE(spies.bold.count(), 1);
    QCOMPARE(spies.bold.last().at(0).toBool(), true);
    QCOMPARE(spies.bold.last().at(1).toBool(), true);
    // Bold is part of the whole font, so one change fires two signals, bold and font, and the
    // total is 2. Any third signal would be a false report.
    QCOMPARE(spies.font.count(), 1);
    QCOMPARE(spies.total(), 2);
    // The editor passes the step on once as well, not once for each of the three cells.
    QCOMPARE(changed.count(), 1);

    // The same again changes nothing and reports nothing.
    m_editor->setFontBold(true);
    QCOMPARE(spies.total(), 2);

    // A change of one cell breaks agreement once.
    m_table->cell(1, 1)->setColor(Qt::blue);
    // B2 turns blue while A2 and C2 keep their colour, so the flag falls to false and one report
    // goes out.
    QCOMPARE(spies.textColor.count(), 1);
    QCOMPARE(spies.textColor.last().at(1).toBool(), false);
    m_table->cell(1, 2)->setColor(Qt::red);
    // C2 turns red, but the selection already disagreed and the first cell's colour is the same.
    // Neither value nor flag changes, so the count stays at 1 and the total at 2 + 1 = 3.
    QCOMPARE(spies.textColor.count(), 1);
    QCOMPARE(spies.total(), 3);
}

void tst_TableEditFormat::formattingIsOneStepOnTheSelection_data()
{
    using EditFormat::Apply;
    using EditFormat::Check;
    // Each row pairs the call that formats with a check to run on single cells, and gives the text
    // that the recorded step begins with.
    QTest::addColumn<Apply>("apply");
    QTest::addColumn<Check>("check");
    QTest::addColumn<QString>("step");

    QTest::newRow("bold") << Apply([](TableEdit *e) { e->setFontBold(true); })
                          << Check([](const TableCell *c) { return c->font().weight() == QFont::Bold; })
                          << "change font weight for cells %1";
    QTest::newRow("italic") << Apply([](TableEdit *e) { e->setFontItalic(true); })
                            << Check([](const TableCell *c) { return c->font().italic(); })
                            << "change font italic for cells %1";
    QTest::newRow("underline") << Apply([](TableEdit *e) { e->setFontUnderline(true); })
                               << Check([](const TableCell *c) { return c->font().underline(); })
                               << "change font underline for cells %1";
    QTest::newRow("size") << Apply([](TableEdit *e) { e->setFontPointSize(21); })
                          << Check([](const TableCell *c) { return c->font().pointSize() == 21; })
                          << "change font point size";
    QTest::newRow("family") << Apply([](TableEdit *e) { e->setFontFamily(QStringLiteral("Monospace")); })
                            << Check([](const TableCell *c) { return c->font().family() == "Monospace"; })
                            << "change font family";
    QTest::newRow("text colour") << Apply([](TableEdit *e) { e->setTextColor(Qt::red); })
                                 << Check([](const TableCell *c) { return c->color() == QColor(Qt::red); })
                                 << "change color";
    QTest::newRow("background") << Apply([](TableEdit *e) { e->setBackgroundColor(Qt::yellow); })
                                << Check([](const TableCell *c) { return c->backgroundColor() == QColor(Qt::yellow); })
                                << "change background color";
    // Tests the bit instead of comparing the whole value, because other alignment flags may be set
    // beside it.
    QTest::newRow("alignment") << Apply([](TableEdit *e) { e->setAlignment(Align::Right); })
                               << Check([](const TableCell *c) { return c->alignment() & Align::Right; })
                               << "change cell alignment";
    QTest::newRow("font") << Apply([](TableEdit *e) { e->setCellFont(fontWith("Monospace", 9, QFont::Bold)); })
                          << Check([](const TableCell *c) { return c->font() == fontWith("Monospace", 9, QFont::Bold); })
                          << "change font for cells %1";
}

// Formats A1:B2, in which only A1 and B2 have cells, and wants a single recorded step however many
// cells change. D4 lies outside and serves as the control.
void tst_TableEditFormat::formattingIsOneStepOnTheSelection()
{
    using EditFormat::Apply;
    using EditFormat::Check;
    QFETCH(Apply, apply);
    QFETCH(Check, check);
    QFETCH(QString, step);
    EditFormat::filled(*m_table, 0, 0);
    EditFormat::filled(*m_table, 1, 1);
    EditFormat::filled(*m_table, 3, 3, QStringLiteral("outside"));
    TableView *view = m_editor->tableView();
    EditFormat::clickCell(view, 0, 0);
    EditFormat::clickCell(view, 1, 1, Qt::ShiftModifier);
    // Listens to the table itself and not to the editor, so it counts the steps that were really
    // recorded. It comes after the filling, which records steps too.
    QSignalSpy recorded(m_table.get(), &Table::tableChanged);

    apply(m_editor.get());

    QCOMPARE(recorded.count(), 1);
    // Only the part before the placeholder is compared: "change font weight for cells %1" is cut
    // to "change font weight for cells ". A step without a % is compared whole.
    QVERIFY(recorded.first().at(0).toString().startsWith(step.section(QLatin1Char('%'), 0, 0)));
    QVERIFY(check(m_table->cell(0, 0)));
    QVERIFY(check(m_table->cell(1, 1)));
    // Also proves that the check can fail, so the two passes above mean something.
    QVERIFY(!check(m_table->cell(3, 3)));
}

// Read-only has to hold in the editor's own methods, as they can be called without any button. The
// cell is filled and selected before the switch, so there is something that could be formatted.
void tst_TableEditFormat::readOnlyEditorFormatsNothing()
{
    EditFormat::filled(*m_table, 0, 0);
    EditFormat::clickCell(m_editor->tableView(), 0, 0);
    m_editor->setReadOnly(true);
    QSignalSpy recorded(m_table.get(), &Table::tableChanged);

    m_editor->setFontBold(true);
    m_editor->setTextColor(Qt::red);
    m_editor->setAlignment(Align::Right);
    // This one works on the table and not on the selection, and must be refused just the same.
    m_editor->setTableDefaultFont(fontWith(QStringLiteral("Monospace"), 30));

    QCOMPARE(recorded.count(), 0);
    QCOMPARE(m_table->cell(0, 0)->font().weight(), QFont::Normal);
}

void tst_TableEditFormat::valueLineWritesOnlyToOneExistingCell_data()
{
    // The select text has two uses: a colon in it makes the test stretch the selection to B2, and
    // the whole text is compared with the editor's cursor.
    QTest::addColumn<QString>("select");
    QTest::addColumn<bool>("lockFirst");
    QTest::addColumn<QString>("expected");
    // A1 holds "old"; A2 is empty. The line is typed into after the selection.
    QTest::newRow("one existing cell") << "A1" << false << "new";
    QTest::newRow("a range") << "A1:B2" << false << "old";
    // A lock stops the value line even when exactly one existing cell is selected.
    QTest::newRow("a locked cell") << "A1" << true << "old";
}

// Types a new text into the value line and presses Return, then looks at A1. A refused entry must
// leave the cell alone and also record no step.
void tst_TableEditFormat::valueLineWritesOnlyToOneExistingCell()
{
    QFETCH(QString, select);
    QFETCH(bool, lockFirst);
    QFETCH(QString, expected);
    EditFormat::filled(*m_table, 0, 0, QStringLiteral("old"));
    // Locked after it was filled, since the text "old" has to get in first.
    if (lockFirst)
        m_table->cell(0, 0)->setIsLocked(true);
    TableView *view = m_editor->tableView();
    EditFormat::clickCell(view, 0, 0);
    if (select.contains(QLatin1Char(':')))
        EditFormat::clickCell(view, 1, 1, Qt::ShiftModifier);
    QCOMPARE(m_editor->currentCursor().toString(), select);
    QSignalSpy recorded(m_table.get(), &Table::tableChanged);

    QLineEdit *line = m_editor->valueLine();
    line->setFocus();
    // Typing must replace the line's text; otherwise an accepted entry would be added to "old" and
    // not read "new".
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("new"));
    QTest::keyClick(line, Qt::Key_Return);

    QCOMPARE(m_table->cell(0, 0)->editText(), expected);
    // One step in the row where "new" arrives, none in the others.
    QCOMPARE(recorded.count(), expected == QLatin1String("new") ? 1 : 0);
    // B2 was empty before, and typing with the range selected must not make a cell there.
    QVERIFY(!m_table->cell(1, 1));

    // Leaving the line without a change records nothing.
    recorded.clear();
    // A line edit also finishes editing when it loses focus, so this would be a second chance to
    // write the same text. The wait makes sure the focus has really gone before counting.
    view->setFocus();
    QTRY_VERIFY(!line->hasFocus());
    QCOMPARE(recorded.count(), 0);
}

void tst_TableEditFormat::nameBoxReachesANamedCell()
{
    // Row 2, column 3 counted from zero is D3, the reference expected in the box below.
    EditFormat::filled(*m_table, 2, 3, QStringLiteral("7"))->setName(QStringLiteral("total"));
    EditFormat::filled(*m_table, 0, 0, QStringLiteral("a"));
    TableView *view = m_editor->tableView();
    EditFormat::clickCell(view, 2, 3);
    // The list reads the name, then the reference, and the name is shown.
    QComboBox *box = m_editor->nameBox();
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemText(0), QStringLiteral("total"));
    QCOMPARE(box->itemText(1), QStringLiteral("D3"));
    QCOMPARE(box->currentText(), QStringLiteral("total"));

    // With A1 selected, naming the other cell in the box sends the line's text there.
    EditFormat::clickCell(view, 0, 0);
    // The box now names D3 while A1 stays the selected cell, so the two possible targets of the
    // value line differ.
    box->setCurrentText(QStringLiteral("total"));
    QLineEdit *line = m_editor->valueLine();
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("=6*7"));
    QTest::keyClick(line, Qt::Key_Return);
    // The formula 6*7 is worked out in the named cell, so its display value is 42 and not the
    // typed text.
    QCOMPARE(m_table->data(m_table->index(2, 3)).toString(), QStringLiteral("42"));
    // A1 is still selected, yet its text must not change, because the name in the box decides.
    QCOMPARE(m_table->cell(0, 0)->editText(), QStringLiteral("a"));
}

// The steps column counts what the table records. Making a missing cell and naming it is one step,
// so a single undo can take back both.
void tst_TableEditFormat::namingACell_data()
{
    QTest::addColumn<bool>("cellExists");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("cellAfter");
    QTest::addColumn<QString>("nameAfter");
    QTest::addColumn<int>("steps");
    // B2 is the cell named; A1 is called "rate" already.
    QTest::newRow("existing cell") << true << "price" << true << "price" << 1;
    // A1 holds "rate" already, so B2 gets the name with a number added: "rate (1)".
    QTest::newRow("taken name made unique") << true << "rate" << true << "rate (1)" << 1;
    QTest::newRow("empty name clears") << true << "" << true << "" << 1;
    QTest::newRow("empty position is made and named") << false << "price" << true << "price" << 1;
    // There is nothing to clear, so no cell may be made and no step recorded.
    QTest::newRow("empty name on an empty position") << false << "" << false << "" << 0;
}

void tst_TableEditFormat::namingACell()
{
    QFETCH(bool, cellExists);
    QFETCH(QString, name);
    QFETCH(bool, cellAfter);
    QFETCH(QString, nameAfter);
    QFETCH(int, steps);
    EditFormat::filled(*m_table, 0, 0)->setName(QStringLiteral("rate"));
    // Starting from the name "old" makes the row with the empty name a real change.
    if (cellExists)
        EditFormat::filled(*m_table, 1, 1)->setName(QStringLiteral("old"));
    EditFormat::clickCell(m_editor->tableView(), 1, 1);
    // Naming the cells in the preparation changes the table too, so the spy starts after it.
    QSignalSpy recorded(m_table.get(), &Table::tableChanged);

    m_editor->setSelectedCellName(name);

    const TableCell *cell = m_table->cell(1, 1);
    QCOMPARE(bool(cell), cellAfter);
    // The row with an empty name on an empty position ends without a cell, so there is no name to
    // compare.
    if (cell)
        QCOMPARE(cell->name(), nameAfter);
    QCOMPARE(recorded.count(), steps);
    // A cell without a name is shown by its reference, so the box falls back to "B2".
    QCOMPARE(m_editor->nameBox()->currentText(), nameAfter.isEmpty() ? QStringLiteral("B2") : nameAfter);
    // Making the new name unique must not rename the cell that had it first.
    QCOMPARE(m_table->cell(0, 0)->name(), QStringLiteral("rate"));
}

// Goes through the dialog instead of calling setSelectedCellName, and checks that the same result
// reaches the cell and the name box.
void tst_TableEditFormat::nameDialogNamesTheSelectedCell()
{
    EditFormat::filled(*m_table, 1, 2, QStringLiteral("5"))->setName(QStringLiteral("old"));
    EditFormat::clickCell(m_editor->tableView(), 1, 2);

    m_editor->editSelectedCellName();
    // The call above returns with the dialog still open, so it can be found among the editor's
    // children and filled in by the test itself.
    QInputDialog *dialog = m_editor->findChild<QInputDialog *>();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Cell Name"));
    QCOMPARE(dialog->labelText(), QStringLiteral("Name:"));
    QCOMPARE(dialog->textValue(), QStringLiteral("old"));
    auto *field = dialog->findChild<QLineEdit *>();
    QVERIFY(field);
    // The field starts with the old name; selecting it makes the typed text replace it.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("tax"));
    QTest::keyClick(field, Qt::Key_Return);

    // Checked without a wait, so the name must be in place as soon as Return has closed the
    // dialog.
    QCOMPARE(m_table->cell(1, 2)->name(), QStringLiteral("tax"));
    QCOMPARE(m_editor->nameBox()->currentText(), QStringLiteral("tax"));

    // A range has no one cell to name.
    EditFormat::clickCell(m_editor->tableView(), 3, 3, Qt::ShiftModifier);
    m_editor->editSelectedCellName();
    // The wait gives the first dialog time to be deleted through the event loop. Finding none
    // afterwards also shows that the range opened no new one.
    QTRY_VERIFY(!m_editor->findChild<QInputDialog *>());
}

void tst_TableEditFormat::baseStyleAppliesOnlyWhenReset()
{
    const QFont before = m_table->defaultFont();
    QSignalSpy recorded(m_table.get(), &Table::tableChanged);
    // No base style has been given yet, so a reset has nothing to apply and must not record an
    // empty step.
    m_editor->resetBaseStyle();
    QCOMPARE(recorded.count(), 0);

    const QFont base = fontWith(QStringLiteral("Serif"), 15);
    // Setting the base style only keeps it in the editor: the table's default font stays as it was
    // and no step is recorded.
    m_editor->setBaseStyle(base, Qt::darkBlue);
    QCOMPARE(m_table->defaultFont(), before);
    QCOMPARE(recorded.count(), 0);

    // Now the kept font and colour become the table's defaults.
    m_editor->resetBaseStyle();
    QCOMPARE(m_table->defaultFont(), base);
    QCOMPARE(m_table->defaultColor(), QColor(Qt::darkBlue));
}

void tst_TableEditFormat::goneTableLeavesTheEditorHarmless()
{
    EditFormat::filled(*m_table, 0, 0);
    EditFormat::clickCell(m_editor->tableView(), 0, 0);
    // Deletes the table while the editor still shows it with a cell selected, the reverse of the
    // order in cleanup.
    m_table.reset();

    // The editor must notice that its table is gone and give null instead of a stale pointer.
    QVERIFY(!m_editor->table());
    QVERIFY(!m_editor->canUndo());
    QVERIFY(!m_editor->canRedo());
    // Without a table the texts are the same fixed ones a menu can show when there are no steps.
    QCOMPARE(m_editor->undoText(), QStringLiteral("Nothing to undo"));
    QCOMPARE(m_editor->redoText(), QStringLiteral("Nothing to redo"));
    // None of these calls has a table to work on. Each must return quietly; the test passes by
    // getting through them without a crash.
    m_editor->undo();
    m_editor->redo();
    m_editor->setFontBold(true);
    m_editor->setTextColor(Qt::red);
    m_editor->setSelectedCellName(QStringLiteral("x"));
    m_editor->editDelete();
    m_editor->updateEditCache();
    m_editor->resetBaseStyle();
    QVERIFY(!m_editor->canDelete());
}

TW_TEST_MAIN(tst_TableEditFormat)
#include "tst_tableeditformat.moc"
