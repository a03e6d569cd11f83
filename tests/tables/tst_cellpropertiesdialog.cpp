// The cell properties dialog opened by the editor's "Format Cells..." command: it shows what
// the selected cells have in common, marks touched pages and applies only those.
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/model/TableSelection.h"
#include "tables/ui/TableCellPropertiesDialog.h"
#include "tables/ui/TableEdit.h"
#include "tests/support/TestRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <memory>

using Orvan::TableEditUI::TableCellPropertiesDialog;
using Orvan::TableEditUI::TableEdit;
using Orvan::TableLib::Table;
using Orvan::TableLib::TableCell;
using Orvan::TableLib::TableSelection;
namespace Align = Orvan::UIUtil::AlignmentEnum;

namespace CellDialog {

// Drives the cell properties dialog as a user would and checks what reaches the table. The helpers
// find the dialog's widgets by object name, press its buttons and read its tab titles, where a
// trailing star marks a touched page. Every test gets a new table and a shown editor, fills cells,
// opens the dialog on a selection through the editor's command, changes something and presses OK
// or Apply. Most then count the table's change reports, with the spy attached after the setup so
// that only the dialog's own work is counted.
template<typename T>
T *part(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

// The button is looked up by its standard role, so the test does not depend on its caption or
// position.
void press(QWidget *dialog, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(part<QDialogButtonBox>(dialog, "buttonBox")->button(which), Qt::LeftButton);
}

// The text comes back raw, with the "&" of the shortcut key and the " *" of a touched page, and
// the tests compare both.
QString tabText(QWidget *dialog, int page)
{
    return part<QTabWidget>(dialog, "propertiesTW")->tabText(page);
}

// Setting the index sends currentIndexChanged but not activated, and sends nothing when the entry
// is already current. A text that is not in the list gives index -1, which clears the box.
void choose(QComboBox *box, const QString &text)
{
    box->setFocus();
    box->setCurrentIndex(box->findText(text));
}

} // namespace CellDialog

// The fixture owns the table and the editor; the editor works on the table through a plain
// pointer, so the table has to outlive it or be detached first.
class tst_CellPropertiesDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mixedFontsShowTheDefaultAndStayUntouched();
    void mixedTypesShowTextAndChoosingItAgainChangesNothing();
    void chosenFontMarksItsPageAndApplies();
    void applyThenOkMakesNoSecondSteps();
    void lockingAlsoClearsHidden_data();
    void lockingAlsoClearsHidden();
    void oneHorizontalChangeTakesTheDefaultsVertical();
    void goneTableChangesNothing();

private:
    TableCellPropertiesDialog *open(const QString &selection);

    // Declared before the editor, so that it is also destroyed after it.
    std::unique_ptr<Table> m_table;
    std::unique_ptr<TableEdit> m_editor;
};

// Runs before every test and every data row. The default font and alignment are chosen here
// because the dialog falls back to them when the selected cells differ, and two tests compare
// against these exact values.
void tst_CellPropertiesDialog::init()
{
    m_table = std::make_unique<Table>(QUuid::createUuid(), nullptr, QSize(4, 4));
    m_table->setDefaultFont(QFont(QStringLiteral("Sans"), 10));
    m_table->setDefaultAlignment(static_cast<Align::Alignment>(Align::Left | Align::VCenter));
    m_editor = std::make_unique<TableEdit>(nullptr, true);
    m_editor->setTable(m_table.get());
    m_editor->resize(500, 300);
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
}

// The editor goes first, as it still points to the table. Both resets are harmless when a test has
// already let go of the table.
void tst_CellPropertiesDialog::cleanup()
{
    m_editor.reset();
    m_table.reset();
}

// Selects the cells and runs the editor's command, which returns while the dialog is open; the
// dialog is then found as a child of the editor. The result is null when there is no dialog or it
// does not get exposed, and callers check that themselves, because QVERIFY cannot be used in a
// function that returns a value.
TableCellPropertiesDialog *tst_CellPropertiesDialog::open(const QString &selection)
{
    m_editor->setSelection(TableSelection(selection));
    m_editor->cellProperties();
    auto *dialog = m_editor->findChild<TableCellPropertiesDialog *>();
    if (dialog && !QTest::qWaitForWindowExposed(dialog))
        return nullptr;
    return dialog;
}

// Differing fonts make the dialog show the table's default, which belongs to none of the cells.
// Pressing OK without touching anything must not write that default into them.
void tst_CellPropertiesDialog::mixedFontsShowTheDefaultAndStayUntouched()
{
    for (int column = 0; column < 3; ++column)
        m_table->setData(m_table->index(0, column), QStringLiteral("x"));
    m_table->cell(0, 0)->setFont(QFont(QStringLiteral("Serif"), 14));
    // The odd one out sits in the middle: the first and last cells agree, so comparing only the
    // ends of the selection would miss the difference.
    m_table->cell(0, 1)->setFont(QFont(QStringLiteral("Monospace"), 9));
    m_table->cell(0, 2)->setFont(QFont(QStringLiteral("Serif"), 14));
    TableCellPropertiesDialog *dialog = open(QStringLiteral("A1:C1"));
    QVERIFY(dialog);
    QCOMPARE(CellDialog::part<QLineEdit>(dialog, "selectedCellsLE")->text(), QStringLiteral("A1:C1"));
    QVERIFY(CellDialog::part<QLineEdit>(dialog, "fontLE")->text().startsWith(QStringLiteral("Sans,10pt")));
    QVERIFY(CellDialog::part<QLineEdit>(dialog, "fontLE")->isReadOnly());
    QCOMPARE(CellDialog::part<QCheckBox>(dialog, "cellsLockedCB")->text(), QStringLiteral("Cells locked"));
    QSignalSpy recorded(m_table.get(), &Table::tableChanged);

    CellDialog::press(dialog, QDialogButtonBox::Ok);

    QCOMPARE(recorded.count(), 0);
    QCOMPARE(m_table->cell(0, 1)->font().family(), QStringLiteral("Monospace"));
    // Polled rather than checked at once, since the dialog may need the event loop to run before
    // it is gone.
    QTRY_VERIFY(!m_editor->findChild<TableCellPropertiesDialog *>());
}

// A touched page is applied, but a choice that ends at the value first shown must leave the cells
// as they were, even where that value is not theirs: A2 has type 0 while the box shows "Text".
void tst_CellPropertiesDialog::mixedTypesShowTextAndChoosingItAgainChangesNothing()
{
    m_table->setData(m_table->index(1, 0), QStringLiteral("1.5"));
    m_table->setData(m_table->index(1, 1), QStringLiteral("words"));
    m_table->cell(1, 0)->setDisplayType(0);
    TableCellPropertiesDialog *dialog = open(QStringLiteral("A2:B2"));
    QVERIFY(dialog);
    auto *types = CellDialog::part<QComboBox>(dialog, "displayTypeCB");
    QCOMPARE(types->currentText(), QStringLiteral("Text"));
    QCOMPARE(types->count(), 9);
    // The box follows the order of TableCell::displayTypes(), where type 8, currency, stands
    // third.
    QCOMPARE(types->itemText(2), QStringLiteral("Currency"));
    QSignalSpy recorded(m_table.get(), &Table::tableChanged);

    // The detour is needed: choosing "Text" while it is already current would send no signal and
    // leave the page unmarked.
    CellDialog::choose(types, QStringLiteral("Integer"));
    CellDialog::choose(types, QStringLiteral("Text"));
    QCOMPARE(CellDialog::tabText(dialog, 0), QStringLiteral("&General *"));
    CellDialog::press(dialog, QDialogButtonBox::Ok);

    QCOMPARE(recorded.count(), 0);
    QCOMPARE(m_table->cell(1, 0)->displayType(), 0);
}

// The font is picked through the nested font dialog, which is a child of this one. The single
// selected cell also turns the check box caption to the singular.
void tst_CellPropertiesDialog::chosenFontMarksItsPageAndApplies()
{
    m_table->setData(m_table->index(2, 2), QStringLiteral("x"));
    TableCellPropertiesDialog *dialog = open(QStringLiteral("C3"));
    QVERIFY(dialog);
    QCOMPARE(CellDialog::part<QCheckBox>(dialog, "cellsLockedCB")->text(), QStringLiteral("Cell locked"));
    QTest::mouseClick(CellDialog::part<QPushButton>(dialog, "chooseFontPB"), Qt::LeftButton);
    auto *fonts = dialog->findChild<QFontDialog *>();
    QVERIFY(fonts);
    const QFont chosen(QStringLiteral("Serif"), 18, QFont::Bold);
    fonts->setCurrentFont(chosen);
    // The font as the dialog resolves it on this system.
    const QFont picked = fonts->currentFont();
    fonts->accept();

    QCOMPARE(CellDialog::tabText(dialog, 2), QStringLiteral("F&ont *"));
    QSignalSpy recorded(m_table.get(), &Table::tableChanged);
    CellDialog::press(dialog, QDialogButtonBox::Ok);

    // Accepting the font dialog only marks the page; the table changes once, when OK is pressed.
    QCOMPARE(recorded.count(), 1);
    QCOMPARE(m_table->cell(2, 2)->font().pointSize(), 18);
    QCOMPARE(m_table->cell(2, 2)->font(), picked);
}

// Apply leaves the dialog open with its pages still marked, so OK afterwards must see that nothing
// is left to write and add no further reports.
void tst_CellPropertiesDialog::applyThenOkMakesNoSecondSteps()
{
    m_table->setData(m_table->index(0, 0), QStringLiteral("x"));
    m_table->setData(m_table->index(0, 1), QStringLiteral("y"));
    TableCellPropertiesDialog *dialog = open(QStringLiteral("A1:B1"));
    QVERIFY(dialog);
    QSignalSpy recorded(m_table.get(), &Table::tableChanged);
    dialog->setBackgroundColor(Qt::yellow);
    CellDialog::part<QCheckBox>(dialog, "cellsLockedCB")->click();

    CellDialog::press(dialog, QDialogButtonBox::Apply);
    const int afterApply = recorded.count();
    // Two reports in all for two properties changed on two cells.
    QCOMPARE(afterApply, 2);
    QCOMPARE(CellDialog::tabText(dialog, 3), QStringLiteral("&Color *"));
    CellDialog::press(dialog, QDialogButtonBox::Ok);

    QCOMPARE(recorded.count(), afterApply);
    QCOMPARE(m_table->cell(0, 1)->backgroundColor(), QColor(Qt::yellow));
    QVERIFY(m_table->cell(0, 1)->isLocked());
}

// The second row takes in C1, which has no cell yet; after OK it must have one, which makes three
// cells to check instead of two.
void tst_CellPropertiesDialog::lockingAlsoClearsHidden_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<int>("cellsAfter");
    // A1 and B1 exist, hidden; the selection may reach empty positions, which are made.
    QTest::newRow("existing cells") << "A1:B1" << 2;
    QTest::newRow("with an empty position") << "A1:C1" << 3;
}

// Only the lock box is operated, yet the hidden flag must be cleared as well. That rule belongs to
// the dialog, as a cell set directly can hold both flags.
void tst_CellPropertiesDialog::lockingAlsoClearsHidden()
{
    QFETCH(QString, selection);
    QFETCH(int, cellsAfter);
    for (int column = 0; column < 2; ++column) {
        m_table->setData(m_table->index(0, column), QStringLiteral("x"));
        m_table->cell(0, column)->setIsHidden(true);
    }
    TableCellPropertiesDialog *dialog = open(selection);
    QVERIFY(dialog);
    // The check box can be operated by keyboard only once its page is showing, so the page is
    // selected and the box awaited before the key is sent.
    CellDialog::part<QTabWidget>(dialog, "propertiesTW")->setCurrentIndex(5);
    auto *locked = CellDialog::part<QCheckBox>(dialog, "cellsLockedCB");
    QTRY_VERIFY(locked->isVisible());
    locked->setFocus();
    QTest::keyClick(locked, Qt::Key_Space);
    QCOMPARE(CellDialog::tabText(dialog, 5), QStringLiteral("&Protection *"));

    CellDialog::press(dialog, QDialogButtonBox::Ok);

    for (int column = 0; column < cellsAfter; ++column) {
        const TableCell *cell = m_table->cell(0, column);
        // For C1 this proves that the cell was created, and it keeps the next checks from using a
        // null pointer.
        QVERIFY(cell);
        QVERIFY(cell->isLocked());
        QVERIFY(!cell->isHidden());
    }
}

// With mixed alignments both boxes show the table's default, left and centered vertically.
// Changing one box writes both axes as shown, so the cells lose their own Bottom and Top and end
// with Justify and VCenter.
void tst_CellPropertiesDialog::oneHorizontalChangeTakesTheDefaultsVertical()
{
    m_table->setData(m_table->index(3, 0), QStringLiteral("x"));
    m_table->setData(m_table->index(3, 1), QStringLiteral("y"));
    m_table->cell(3, 0)->setAlignment(static_cast<Align::Alignment>(Align::Right | Align::Bottom));
    m_table->cell(3, 1)->setAlignment(static_cast<Align::Alignment>(Align::HCenter | Align::Top));
    TableCellPropertiesDialog *dialog = open(QStringLiteral("A4:B4"));
    QVERIFY(dialog);
    QCOMPARE(CellDialog::part<QComboBox>(dialog, "horizontalAlignmentCB")->currentText(), QStringLiteral("left"));
    QCOMPARE(CellDialog::part<QComboBox>(dialog, "verticalAlignmentCB")->currentText(),
             QStringLiteral("centered vertically"));

    CellDialog::choose(CellDialog::part<QComboBox>(dialog, "horizontalAlignmentCB"), QStringLiteral("justified"));
    CellDialog::press(dialog, QDialogButtonBox::Ok);

    // A horizontal value alone would have kept each cell's vertical bits, so equal results here
    // mean that the dialog passed on both.
    for (int column = 0; column < 2; ++column)
        QCOMPARE(int(m_table->cell(3, column)->alignment()), Align::Justify | Align::VCenter);
}

// The table may disappear while the dialog is open with a change pending. OK must then close the
// dialog without reaching for the table.
void tst_CellPropertiesDialog::goneTableChangesNothing()
{
    m_table->setData(m_table->index(0, 0), QStringLiteral("x"));
    TableCellPropertiesDialog *dialog = open(QStringLiteral("A1"));
    QVERIFY(dialog);
    dialog->setTextColor(Qt::red);
    // Detached before the table is destroyed, so that the editor does not keep a pointer to it.
    m_editor->setTable(nullptr);
    m_table.reset();
    CellDialog::press(dialog, QDialogButtonBox::Ok);
    QTRY_VERIFY(!m_editor->findChild<TableCellPropertiesDialog *>());
}

TW_TEST_MAIN(tst_CellPropertiesDialog)
#include "tst_cellpropertiesdialog.moc"
