// The table properties dialog opened from the editor's menu: it shows the table's defaults
// and border, marks touched pages and applies only those, each change one step.
#include "tables/model/Table.h"
#include "tables/ui/TableEdit.h"
#include "tables/ui/TablePropertiesDialog.h"
#include "tables/ui/TableView.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

using Orvan::TableEditUI::TableEdit;
using Orvan::TableEditUI::TablePropertiesDialog;
using Orvan::TableLib::Table;

namespace PropertiesDialog {

using Touch = std::function<void(TablePropertiesDialog *)>;

// Finds a part of the dialog by object name at any depth. It returns null when the name or the
// type does not match, and most callers use the result unchecked, so a part renamed in the dialog
// must be renamed here too.
template<typename T>
T *part(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

// Clicks through the mouse instead of calling a slot, so a disabled button would do nothing, as it
// would for a user.
void press(TablePropertiesDialog *dialog, QDialogButtonBox::StandardButton which)
{
    QPushButton *button = part<QDialogButtonBox>(dialog, "buttonBox")->button(which);
    QTest::mouseClick(button, Qt::LeftButton);
}

QStringList tabTexts(TablePropertiesDialog *dialog)
{
    auto *tabs = part<QTabWidget>(dialog, "propertiesTW");
    return {tabs->tabText(0), tabs->tabText(1)};
}

} // namespace PropertiesDialog

// The rows carry their action as a Touch, and QFETCH needs the type declared before it can take it
// out of a QVariant.
Q_DECLARE_METATYPE(PropertiesDialog::Touch)

class tst_TablePropertiesDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsTheTable();
    void appliesOnlyTouchedPages_data();
    void appliesOnlyTouchedPages();
    void applyClearsTheMarks();
    void cancelAndAGoneTableChangeNothing();

private:
    // The dialog returned belongs to the editor and goes away after closing, so a test must not
    // use the pointer past that point.
    TablePropertiesDialog *openFromTheMenu();

    std::unique_ptr<Table> m_table;
    // Declared after the table so that it is destroyed first, the order cleanup follows as well.
    std::unique_ptr<TableEdit> m_editor;
};

void tst_TablePropertiesDialog::init()
{
    m_table = std::make_unique<Table>(QUuid::createUuid(), nullptr, QSize(4, 4));
    // Width and padding differ, so showsTheTable would notice if the dialog mixed up the two
    // fields.
    m_table->setBorderLineWidth(3);
    m_table->setCellPadding(5);
    m_table->setDefaultColor(Qt::darkBlue);
    m_editor = std::make_unique<TableEdit>(nullptr, true);
    // The editor gets a plain pointer and the table stays owned by m_table, so the table has to
    // outlive its use in the editor.
    m_editor->setTable(m_table.get());
    m_editor->resize(500, 300);
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
}

void tst_TablePropertiesDialog::cleanup()
{
    m_editor.reset();
    m_table.reset();
}

TablePropertiesDialog *tst_TablePropertiesDialog::openFromTheMenu()
{
    // The menu is handed over to the caller, who deletes it below once the action has run.
    QMenu *menu = m_editor->buildContextMenu(QPoint());
    for (QAction *action : menu->actions()) {
        // The text must match to the letter, ampersand and dots included. If no action matches, no
        // dialog is found and null is returned, which the tests check.
        if (action->text() == QLatin1String("&Table Properties..."))
            action->trigger();
    }
    delete menu;
    auto *dialog = m_editor->findChild<TablePropertiesDialog *>();
    if (dialog && !QTest::qWaitForWindowExposed(dialog))
        return nullptr;
    return dialog;
}

void tst_TablePropertiesDialog::showsTheTable()
{
    TablePropertiesDialog *dialog = openFromTheMenu();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Table Properties"));
    QCOMPARE(PropertiesDialog::part<QSpinBox>(dialog, "borderWidthSB")->value(), 3);
    QCOMPARE(PropertiesDialog::part<QSpinBox>(dialog, "cellPaddingSB")->value(), 5);
    QVERIFY(!PropertiesDialog::part<QLineEdit>(dialog, "fontLE")->text().isEmpty());
    QCOMPARE(PropertiesDialog::tabTexts(dialog), (QStringList{"&Defaults", "B&order"}));
    PropertiesDialog::press(dialog, QDialogButtonBox::Ok);
    // The closed dialog may be deleted only once events are processed, so the check is repeated
    // until it is gone.
    QTRY_VERIFY(!m_editor->findChild<TablePropertiesDialog *>());
}

void tst_TablePropertiesDialog::appliesOnlyTouchedPages_data()
{
    using PropertiesDialog::Touch;
    QTest::addColumn<Touch>("touch");
    QTest::addColumn<QStringList>("tabs");
    // The texts of the expected changes in their order; an empty list means that OK must leave the
    // table as it was.
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("background only")
        << Touch([](TablePropertiesDialog *d) { d->setBackgroundColor(Qt::yellow); })
        << QStringList{"&Defaults *", "B&order"} << QStringList{"change default background color"};
    // The width goes from 3 to 4 and back to 3. The page keeps its mark because it was touched,
    // but applying an equal value makes no step.
    QTest::newRow("border width up and back")
        << Touch([](TablePropertiesDialog *d) {
               QSpinBox *width = PropertiesDialog::part<QSpinBox>(d, "borderWidthSB");
               width->setFocus();
               QTest::keyClick(width, Qt::Key_Up);
               QTest::keyClick(width, Qt::Key_Down);
           })
        << QStringList{"&Defaults", "B&order *"} << QStringList{};
    QTest::newRow("padding typed")
        << Touch([](TablePropertiesDialog *d) {
               QSpinBox *padding = PropertiesDialog::part<QSpinBox>(d, "cellPaddingSB");
               padding->setFocus();
               // Without the selection the 8 would be typed next to the present 5 instead of
               // replacing it.
               padding->selectAll();
               QTest::keyClicks(padding, QStringLiteral("8"));
           })
        << QStringList{"&Defaults", "B&order *"} << QStringList{"change cell padding"};
    // Typing into the font field must not count as a change, so neither a mark nor a step is
    // expected.
    QTest::newRow("typing in the font field")
        << Touch([](TablePropertiesDialog *d) {
               QLineEdit *font = PropertiesDialog::part<QLineEdit>(d, "fontLE");
               font->setFocus();
               QTest::keyClicks(font, QStringLiteral("Serif"));
           })
        << QStringList{"&Defaults", "B&order"} << QStringList{};
    QTest::newRow("border colour and text colour")
        << Touch([](TablePropertiesDialog *d) {
               d->setBorderColor(Qt::red);
               d->setTextColor(Qt::green);
           })
        << QStringList{"&Defaults *", "B&order *"}
        << QStringList{"change border color", "change default text color"};
}

void tst_TablePropertiesDialog::appliesOnlyTouchedPages()
{
    QFETCH(PropertiesDialog::Touch, touch);
    QFETCH(QStringList, tabs);
    QFETCH(QStringList, steps);
    TablePropertiesDialog *dialog = openFromTheMenu();
    QVERIFY(dialog);
    // The spy starts after init has set up the table, so those changes are not counted.
    QSignalSpy recorded(m_table.get(), &Table::tableChanged);

    touch(dialog);
    QCOMPARE(PropertiesDialog::tabTexts(dialog), tabs);
    // Touching a page only marks it; the table changes when a button applies it.
    QCOMPARE(recorded.count(), 0);
    PropertiesDialog::press(dialog, QDialogButtonBox::Ok);

    QStringList made;
    // The first argument of tableChanged is the text of the step, which is compared with the
    // expected list, order included.
    for (const QList<QVariant> &step : qAsConst(recorded))
        made << step.at(0).toString();
    QCOMPARE(made, steps);
    QTRY_VERIFY(!m_editor->findChild<TablePropertiesDialog *>());
}

void tst_TablePropertiesDialog::applyClearsTheMarks()
{
    TablePropertiesDialog *dialog = openFromTheMenu();
    QVERIFY(dialog);
    QSignalSpy recorded(m_table.get(), &Table::tableChanged);
    dialog->setTextColor(Qt::magenta);

    // Apply keeps the dialog open and clears the marks, so the page counts as untouched from here
    // on.
    PropertiesDialog::press(dialog, QDialogButtonBox::Apply);
    QCOMPARE(recorded.count(), 1);
    QCOMPARE(m_table->defaultColor(), QColor(Qt::magenta));
    QCOMPARE(PropertiesDialog::tabTexts(dialog), (QStringList{"&Defaults", "B&order"}));
    QVERIFY(dialog->isVisible());

    // An undo of the step elsewhere is not brought back by a later OK.
    m_table->setDefaultColor(Qt::darkBlue);
    // Were the mark still set, this OK would write magenta over the dark blue again.
    PropertiesDialog::press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(m_table->defaultColor(), QColor(Qt::darkBlue));
}

void tst_TablePropertiesDialog::cancelAndAGoneTableChangeNothing()
{
    TablePropertiesDialog *dialog = openFromTheMenu();
    QVERIFY(dialog);
    QSignalSpy recorded(m_table.get(), &Table::tableChanged);
    dialog->setBackgroundColor(Qt::yellow);
    PropertiesDialog::press(dialog, QDialogButtonBox::Cancel);
    // Waiting for the first dialog to go also matters for the next opening, as findChild might
    // otherwise return the old one.
    QTRY_VERIFY(!m_editor->findChild<TablePropertiesDialog *>());
    QCOMPARE(recorded.count(), 0);

    dialog = openFromTheMenu();
    QVERIFY(dialog);
    dialog->setBorderColor(Qt::red);
    // The editor lets go of the table before it is destroyed, while the dialog is still open with
    // a marked page. OK must then close it without touching the table.
    m_editor->setTable(nullptr);
    m_table.reset();
    PropertiesDialog::press(dialog, QDialogButtonBox::Ok);
    QTRY_VERIFY(!m_editor->findChild<TablePropertiesDialog *>());
}

TW_TEST_MAIN(tst_TablePropertiesDialog)
#include "tst_tablepropertiesdialog.moc"
