/*
 * Opens the settings dialog at its Table of Contents page, works the controls by mouse and
 * keyboard, and checks what reaches the document's TOC style. Controls are found by object name on
 * the page being shown. The undo stack serves as the record of what was saved: a changed setting
 * leaves an entry with its name, and an untouched one must leave none. Tests that prepare the
 * style directly therefore clear the stack before they open the dialog.
 */
#include "document/ideas/IdeaNodeTypes.h"
#include "document/styles/TOCStyle.h"
#include "document/styles/TextViewStyle.h"
#include "tests/support/TestRegistry.h"
#include "tests/textview/TextPagesFixture.h"

#include <QGroupBox>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::TOCStyle;
using Orvan::Document::IdeaNodeTypes::IdeaNodeType;
using Orvan::SettingsUI::SettingsDialog;
using TestSupport::TextPagesFixture;

namespace {

// Index of the page within the dialog. The first test compares the title at that index, so a
// reordering of the pages shows up there.
const int TocPage = 6;

// The values are the table's column indexes. The first column holds the kind's name, the other two
// hold check boxes.
enum Column { KindColumn = 0, UsesLabelColumn = 1, IncludedColumn = 2 };

// Names come in row order, so comparing the result checks the sequence as well as the content.
// Each row must have an item in the first column.
QStringList tocRowNames(QTableWidget *table)
{
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row)
        names << table->item(row, KindColumn)->text();
    return names;
}

// Answers with the names of the ticked rows, not their numbers. If only rows 0 and 2 are ticked,
// the result is the names in those two rows.
QStringList checkedRows(QTableWidget *table, int column)
{
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, column)->checkState() == Qt::Checked)
            names << table->item(row, KindColumn)->text();
    }
    return names;
}

// The position in the result is the item's index, which the level tests rely on.
QStringList comboTexts(QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// A click on the cell, then Space on its check box, as a person does from the keyboard.
void toggleCheck(QTableWidget *table, int row, int column)
{
    // Space acts on the current cell, so the click has to come first. Calling this twice on one
    // cell restores its state.
    TextPagesFixture::clickIndex(table, table->model()->index(row, column));
    QTest::keyClick(table, Qt::Key_Space);
}

} // namespace

// Each test builds its own fixture, window and dialog, so a setting saved in one is not the
// starting point of another.
class tst_TocPage : public QObject
{
    Q_OBJECT

private slots:
    void newDocumentShowsTheDefaults();
    // QTest calls the slot ending in _data first, then runs the test of the same name once for
    // each row it added.
    void levelListsNameTheLevels_data();
    void levelListsNameTheLevels();
    void wordCountsSwitchedOffAreNotOffered();
    void indentationDisablesTheColumnWidths();
    void columnWidthsStayInTheirRange_data();
    void columnWidthsStayInTheirRange();
    void clearedFlagIsTheOnlyChange();
    void levelListsFollowTheTextViewPage();
    void storedValuesTheControlsCannotShowSurviveOk();
};

// Reads the controls of an untouched page, then presses Ok, which must save nothing because no
// value differs from the style.
void tst_TocPage::newDocumentShowsTheDefaults()
{
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TocPage);
    QWidget *page = TextPagesFixture::shownPage(dialog);
    QCOMPARE(dialog->pageTitles().at(dialog->currentPageIndex()), QStringLiteral("Table of Contents"));

    auto *kinds = TextPagesFixture::control<QTableWidget>(page, "ideaTypeTOCTW");
    QCOMPARE(kinds->columnCount(), 3);
    QCOMPARE(kinds->horizontalHeaderItem(IncludedColumn)->text(), QStringLiteral("Appears in Table of Contents"));
    // Hyperlinks, references, tables and images are never entries.
    QCOMPARE(tocRowNames(kinds),
             QStringList({"Text", "Table of Contents", "Reference List", "List of Tables", "List of Images"}));
    // As the style starts: every listed kind included and numbered.
    QCOMPARE(checkedRows(kinds, UsesLabelColumn), tocRowNames(kinds));
    QCOMPARE(checkedRows(kinds, IncludedColumn), tocRowNames(kinds));

    auto *maxLevel = TextPagesFixture::control<QComboBox>(page, "maxTOCLevelCB");
    auto *wordCounts = TextPagesFixture::control<QComboBox>(page, "showWordCountMaxLevelCB");
    // The item data holds the level as a number counted from zero, while the text is the name the
    // document gives that level. Level 3 is thus the fourth name.
    QCOMPARE(maxLevel->currentData().toInt(), 3);
    QCOMPARE(maxLevel->currentText(), QStringLiteral("subsection 1"));
    QCOMPARE(wordCounts->currentData().toInt(), 1);
    QCOMPARE(wordCounts->currentText(), QStringLiteral("chapter"));
    QVERIFY(wordCounts->isVisible());
    QVERIFY(TextPagesFixture::control<QCheckBox>(page, "useFullLabelNumberInTOCCB")->isChecked());
    QVERIFY(TextPagesFixture::control<QCheckBox>(page, "dropTrailingDotInTOCCB")->isChecked());
    QVERIFY(!TextPagesFixture::control<QCheckBox>(page, "indentTOCLevelCB")->isChecked());
    // The widths can be edited because indentation is off. The three starting values, 10, 80 and
    // 10, add up to 100.
    QVERIFY(TextPagesFixture::control<QGroupBox>(page, "columWidthGB")->isEnabled());
    QCOMPARE(TextPagesFixture::control<QSpinBox>(page, "labelNumberWidthSB")->value(), 10);
    QCOMPARE(TextPagesFixture::control<QSpinBox>(page, "titleWidthSB")->value(), 80);
    QCOMPARE(TextPagesFixture::control<QSpinBox>(page, "pageNumberWidthSB")->value(), 10);

    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(TextPagesFixture::undoTexts(window), QStringList());
}

// The lists have nine entries however many names are set. Missing names are filled with "Level"
// and a number counted from one, so after three names the fourth entry, at index 3, reads "Level
// 4".
void tst_TocPage::levelListsNameTheLevels_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("three names") << QStringList({"book", "part", "chapter"})
                                 << QStringList({"book", "part", "chapter", "Level 4", "Level 5", "Level 6", "Level 7",
                                                 "Level 8", "Level 9"});
    // Nine names fill the list completely, so no numbered entry may appear.
    const QStringList nine = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
    QTest::newRow("nine names") << nine << nine;
    // With no names at all, the numbering starts at the first entry.
    QTest::newRow("none") << QStringList()
                          << QStringList({"Level 1", "Level 2", "Level 3", "Level 4", "Level 5", "Level 6", "Level 7",
                                          "Level 8", "Level 9"});
}

void tst_TocPage::levelListsNameTheLevels()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, shown);

    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    // Set before the dialog opens, so the page finds the names when it first fills its lists.
    TextPagesFixture::settingsOf(window)->textViewStyle()->setLevelTypes(QVector<QString>(names.cbegin(), names.cend()));
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TocPage);
    QWidget *page = TextPagesFixture::shownPage(dialog);
    // Both lists must offer the same levels, and the item data must equal the index: the entry
    // "Level 4" carries 3.
    for (const char *name : {"maxTOCLevelCB", "showWordCountMaxLevelCB"}) {
        auto *box = TextPagesFixture::control<QComboBox>(page, name);
        QCOMPARE(comboTexts(box), shown);
        for (int level = 0; level < box->count(); ++level)
            QCOMPARE(box->itemData(level).toInt(), level);
    }
}

void tst_TocPage::wordCountsSwitchedOffAreNotOffered()
{
    TextPagesFixture fixture;
    // Has to precede the window and the dialog, so that they are created with the feature already
    // off.
    TextPagesFixture::switchOff({Orvan::FeatureMan::ShowWordCount});
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TocPage);
    QWidget *page = TextPagesFixture::shownPage(dialog);
    QVERIFY(page);
    // A widget counts as visible only if its parents are too. This check shows that the page
    // itself is on screen, so the two hidden controls below are hidden on their own account.
    QVERIFY(TextPagesFixture::control<QComboBox>(page, "maxTOCLevelCB")->isVisible());
    QVERIFY(!TextPagesFixture::control<QComboBox>(page, "showWordCountMaxLevelCB")->isVisible());
    QVERIFY(!TextPagesFixture::control<QLabel>(page, "showWordCountMaxLevelTL")->isVisible());
    // The hidden list still exists on the page, and Ok must not write a value from it.
    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(TextPagesFixture::undoTexts(window), QStringList());
}

// Three clicks take the box from off to on, off and on again, with the width group disabled
// whenever it is on.
void tst_TocPage::indentationDisablesTheColumnWidths()
{
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TocPage);
    QWidget *page = TextPagesFixture::shownPage(dialog);
    auto *indent = TextPagesFixture::control<QCheckBox>(page, "indentTOCLevelCB");
    auto *widths = TextPagesFixture::control<QGroupBox>(page, "columWidthGB");
    TextPagesFixture::clickCheckBox(indent);
    QVERIFY(!widths->isEnabled());
    TextPagesFixture::clickCheckBox(indent);
    QVERIFY(widths->isEnabled());
    TextPagesFixture::clickCheckBox(indent);
    // Only the state at the time of Ok counts: three clicks leave a single undo entry.
    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    QVERIFY(TextPagesFixture::settingsOf(window)->tocStyle()->indentTOCLevel());
    QCOMPARE(TextPagesFixture::undoTexts(window), QStringList({"TOC Style setting: indentTOCLevelChanged"}));
}

// The page number column has a much lower limit than the other two, 10 against 90.
void tst_TocPage::columnWidthsStayInTheirRange_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");

    QTest::newRow("label number") << QStringLiteral("labelNumberWidthSB") << 5 << 90;
    QTest::newRow("title") << QStringLiteral("titleWidthSB") << 5 << 90;
    QTest::newRow("page number") << QStringLiteral("pageNumberWidthSB") << 5 << 10;
}

void tst_TocPage::columnWidthsStayInTheirRange()
{
    QFETCH(QString, box);
    QFETCH(int, lowest);
    QFETCH(int, highest);

    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TocPage);
    auto *width = TextPagesFixture::control<QSpinBox>(TextPagesFixture::shownPage(dialog), qPrintable(box));
    // More presses than the range has steps, so the value reaches the limit and is pushed against
    // it. The title goes from 80 to 90 in ten steps, and the full way down from 90 to 5 takes 85.
    // The page number starts at its limit of 10, so Up must leave it there.
    for (int i = 0; i < 100; ++i)
        QTest::keyClick(width, Qt::Key_Up);
    QCOMPARE(width->value(), highest);
    for (int i = 0; i < 100; ++i)
        QTest::keyClick(width, Qt::Key_Down);
    QCOMPARE(width->value(), lowest);
}

// Changes one check box in each column and expects exactly two entries, with the unlisted kind
// left as it was.
void tst_TocPage::clearedFlagIsTheOnlyChange()
{
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    TOCStyle *style = TextPagesFixture::settingsOf(window)->tocStyle();
    // A kind the page does not list keeps what the style has for it.
    style->setIncludeIdeaTypeInTOC(Orvan::Document::IdeaNodeTypes::Table, true);
    // Drops whatever the preparation recorded, so the later comparison sees just the dialog's own
    // entries.
    TextPagesFixture::documentOf(window)->undoStack()->clear();

    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TocPage);
    auto *kinds = TextPagesFixture::control<QTableWidget>(TextPagesFixture::shownPage(dialog), "ideaTypeTOCTW");
    // Row 0 is Text, so that name disappears from the included kinds.
    toggleCheck(kinds, 0, IncludedColumn);
    QCOMPARE(checkedRows(kinds, IncludedColumn),
             QStringList({"Table of Contents", "Reference List", "List of Tables", "List of Images"}));
    // Row 3 is List of Tables. Clearing its label flag must not affect whether it is included.
    toggleCheck(kinds, 3, UsesLabelColumn);
    QCOMPARE(checkedRows(kinds, UsesLabelColumn),
             QStringList({"Text", "Table of Contents", "Reference List", "List of Images"}));
    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);

    QCOMPARE(TextPagesFixture::undoTexts(window), QStringList({"TOC Style setting: includeIdeaTypeInTOCChanged",
                                                               "TOC Style setting: ideaTypeUsesLabelChanged"}));
    QVERIFY(!style->includeIdeaTypeInTOC(Orvan::Document::IdeaNodeTypes::Text));
    QVERIFY(!style->ideaTypeUsesLabel(Orvan::Document::IdeaNodeTypes::LOT));
    // The page has no row for tables, so Ok must not reset the flag set above.
    QVERIFY(style->includeIdeaTypeInTOC(Orvan::Document::IdeaNodeTypes::Table));
    // One undo for each of the two entries brings the Text flag back.
    TextPagesFixture::documentOf(window)->undoStack()->undo();
    TextPagesFixture::documentOf(window)->undoStack()->undo();
    QVERIFY(style->includeIdeaTypeInTOC(Orvan::Document::IdeaNodeTypes::Text));
}

// Leaves an unsaved choice on one page, renames a level on another, and applies both together. The
// lists are refilled with the new name, and the choice must survive that.
void tst_TocPage::levelListsFollowTheTextViewPage()
{
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TocPage);
    QWidget *tocPage = TextPagesFixture::shownPage(dialog);
    auto *maxLevel = TextPagesFixture::control<QComboBox>(tocPage, "maxTOCLevelCB");
    TextPagesFixture::chooseItem(maxLevel, 5);

    // A level renamed on the Text View page of the same dialog.
    QTest::mouseClick(dialog->pageButtons().at(dialog->pageTitles().indexOf(QStringLiteral("Text View"))),
                      Qt::LeftButton);
    // The shown page is now a different widget. The pointers to the first page's controls remain
    // in use, because the dialog keeps that page.
    QWidget *textPage = TextPagesFixture::shownPage(dialog);
    QVERIFY(textPage != tocPage);
    TextPagesFixture::retype(TextPagesFixture::control<QLineEdit>(textPage, "lt4LE"), QStringLiteral("part"));
    // Apply saves but leaves the dialog open, so the refilled lists can still be read.
    TextPagesFixture::press(dialog, QDialogButtonBox::Apply);

    // The fourth level edit feeds index 3, since the lists count from zero.
    QCOMPARE(maxLevel->itemText(3), QStringLiteral("part"));
    QCOMPARE(TextPagesFixture::control<QComboBox>(tocPage, "showWordCountMaxLevelCB")->itemText(3),
             QStringLiteral("part"));
    // The level chosen before the lists were refilled is the one saved.
    QCOMPARE(maxLevel->currentData().toInt(), 5);
    QCOMPARE(TextPagesFixture::settingsOf(window)->tocStyle()->maxTOCLevel(), 5);
    // The renamed levels are recorded ahead of the chosen maximum, one entry for each page.
    QCOMPARE(TextPagesFixture::undoTexts(window), QStringList({"TextView Style setting: levelTypesChanged",
                                                               "TOC Style setting: maxTOCLevelChanged"}));
}

// Opening the page and pressing Ok must not replace a stored value with the nearest one a control
// can display.
void tst_TocPage::storedValuesTheControlsCannotShowSurviveOk()
{
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    TOCStyle *style = TextPagesFixture::settingsOf(window)->tocStyle();
    // Each value lies outside its control: the lists hold levels 0 to 8, so 12 and -1 have no
    // entry, and the spin boxes stop at 5 and 10, so 3 and 15 do not fit.
    style->setMaxTOCLevel(12);
    style->setShowWordCountMaxLevel(-1);
    style->setLabelNumberColumnWidthInTOC(3);
    style->setPageNumberColumnWidthInTOC(15);
    TextPagesFixture::documentOf(window)->undoStack()->clear();

    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TocPage);
    QWidget *page = TextPagesFixture::shownPage(dialog);
    // An index of -1 means that no entry is selected, which is how a level without an entry
    // appears.
    QCOMPARE(TextPagesFixture::control<QComboBox>(page, "maxTOCLevelCB")->currentIndex(), -1);
    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    // A spin box limits what it is given to its range, so writing back its displayed value would
    // turn 3 into 5 and 15 into 10. The empty stack and the four unchanged values rule that out.
    QCOMPARE(TextPagesFixture::undoTexts(window), QStringList());
    QCOMPARE(style->maxTOCLevel(), 12);
    QCOMPARE(style->showWordCountMaxLevel(), -1);
    QCOMPARE(style->labelNumberColumnWidthInTOC(), 3);
    QCOMPARE(style->pageNumberColumnWidthInTOC(), 15);
}

// The test class is declared in a source file, so the moc code included below has to come after
// the class definition.
TW_TEST_MAIN(tst_TocPage)
#include "tst_tocpage.moc"
