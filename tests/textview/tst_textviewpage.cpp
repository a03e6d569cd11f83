/*
 * Works the Text View page of the document settings dialog as a person would and checks what
 * reaches the document. A test function makes its fixture, opens a window and the dialog, finds
 * controls by object name, changes them and presses a dialog button. The outcome is then read from
 * three places: the controls themselves, the texts on the window's undo stack and the stored
 * TextViewStyle. Ok and Apply write only settings that differ, with one undo step for each, so the
 * list of undo texts shows exactly what was written. Some tests change the style or switch
 * features off first, which has to happen before the dialog opens and loads its values.
 */
#include "document/styles/DocumentSettings.h"
#include "document/styles/TextViewStyle.h"
#include "framework/pages/SettingsSubDialog.h"
#include "richtext/FormatTexts.h"
#include "tests/support/TestRegistry.h"
#include "tests/textview/TextPagesFixture.h"

#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentSettings;
using Orvan::Document::TextViewStyle;
using Orvan::SettingsUI::SettingsDialog;
using TestSupport::LongMessageCatcher;
using TestSupport::TextPagesFixture;

namespace {

// A page is asked for by a number of its own, not by its position: in the last test 22 opens the
// fourth of four pages.
const int TextViewPage = 3;
const QString TitlesTab = QStringLiteral("&Titles/Numbering");
const QString PrintTab = QStringLiteral("Print Style");
// The ampersand marks the shortcut letter and belongs to the title, since QTabWidget::tabText()
// returns it too.
const QString TextStyleTab = QStringLiteral("Text St&yle");
const QString ColorsTab = QStringLiteral("&Editor Colors");
const QString StructureTab = QStringLiteral("Paragraph &Structure");

QStringList levelBoxTexts(QWidget *page)
{
    QStringList texts;
    // The boxes are named h1CB to h9CB, one for each numbering level, so the list runs from the
    // top level down.
    for (int level = 1; level <= 9; ++level)
        texts << TextPagesFixture::control<QComboBox>(page, qPrintable(QStringLiteral("h%1CB").arg(level)))->currentText();
    return texts;
}

// A bold font of an installed family that has a bold style, as the font chooser offers it.
QFont boldFont()
{
    // Takes the first family that lists a style named exactly "Bold", so the tests do not depend
    // on a particular font being installed.
    const QFontDatabase fonts;
    for (const QString &family : fonts.families()) {
        if (fonts.styles(family).contains(QStringLiteral("Bold")))
            return fonts.font(family, QStringLiteral("Bold"), 12);
    }
    // Without such a family the default font comes back, and the check for "Bold" in the test that
    // uses it then fails.
    return QFont();
}

// Types a value into a spin box, as a person does.
void typeValue(QSpinBox *box, int value)
{
    // Selecting everything first makes the digits replace the old value: typing 2 over 99 gives 2,
    // not 992. A number of two digits passes through its first digit on the way.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::number(value));
}

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for the one it is named after. Every test function makes its own fixture, so no settings
// are carried from one to the next.
class tst_TextViewPage : public QObject
{
    Q_OBJECT

private slots:
    void untouchedOkRecordsNothing();
    void lineHeightAloneIsOneStep();
    void applyThenOkWritesOnlyWhatStillDiffers();
    void cancelLeavesTheDocument();
    void storedValuesTheControlsCannotShowSurviveOk();

    void levelBoxesFollowThePresets();
    void presetShowsAndSavesItsScheme_data();
    void presetShowsAndSavesItsScheme();
    void customPresetKeepsTheLevels();
    void levelLabelsNameTheLevels();
    void lowerTitleLevelLimitsTheLabelNumberLevel();
    void pageBreakListFollowsTheFirstTwoNames();

    void fontListHoldsEveryKindOfText();
    void switchedOffFeaturesLeaveTheirControlsOut();
    void chosenFontShowsItsStyleAndIsSaved();
    void cancelledChoosersChangeNothing();
    void editorColoursShowInTheExamples();
    void dashDotStyleDisablesTheElementColours();

    void helpButtonsShowTheMacroHelp();
    void exportTakesTheUnsavedValues();
    void importedStyleFillsThePage();
    void theTextPagesAreOfferedInOrder();
};

void tst_TextViewPage::untouchedOkRecordsNothing()
{
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TextViewPage);
    QVERIFY(dialog);
    // Confirms that the page number led to the right page before anything is concluded from it.
    QCOMPARE(dialog->pageTitles().at(dialog->currentPageIndex()), QStringLiteral("Text View"));
    // Every tab seen, nothing changed.
    QWidget *page = TextPagesFixture::shownPage(dialog);
    // Showing a tab must not count as an edit, even if its controls are laid out or filled at that
    // moment.
    for (const QString &tab : {PrintTab, TextStyleTab, ColorsTab, StructureTab})
        TextPagesFixture::showTab(page, tab);
    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(TextPagesFixture::undoTexts(window), QStringList());
    // The undo stack alone would miss a value written without a step, so the settings' own changed
    // mark is checked as well.
    QVERIFY(!TextPagesFixture::documentOf(window)->documentSettings()->isDirty());
}

void tst_TextViewPage::lineHeightAloneIsOneStep()
{
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TextViewPage);
    QWidget *page = TextPagesFixture::shownPage(dialog);
    TextPagesFixture::showTab(page, PrintTab);
    auto *lineHeight = TextPagesFixture::control<QSpinBox>(page, "lineHeightSB");
    // 100 is the value of a new document. One press of the up key moves it by a whole step of 25,
    // to 125.
    QCOMPARE(lineHeight->value(), 100);
    QTest::keyClick(lineHeight, Qt::Key_Up);
    QCOMPARE(lineHeight->value(), 125);
    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);

    // The step's text names the setting that changed, so this shows both that there was one write
    // and which one it was.
    QCOMPARE(TextPagesFixture::undoTexts(window),
             QStringList({"TextView Style setting: textViewLineHeightChanged"}));
    TextViewStyle *style = TextPagesFixture::settingsOf(window)->textViewStyle();
    QCOMPARE(style->textViewLineHeight(), 125);
    // Undo has to put back the old value in the same style object, which is why the pointer can be
    // read again.
    TextPagesFixture::documentOf(window)->undoStack()->undo();
    QCOMPARE(style->textViewLineHeight(), 100);
}

void tst_TextViewPage::applyThenOkWritesOnlyWhatStillDiffers()
{
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    // The last argument selects the tab, counted from 0: 1 is Print Style, so its controls are in
    // view without showTab().
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TextViewPage, 1);
    QWidget *page = TextPagesFixture::shownPage(dialog);
    QTest::keyClick(TextPagesFixture::control<QSpinBox>(page, "lineHeightSB"), Qt::Key_Up);
    // Apply writes the change but leaves the dialog open. What the page compares with must move on
    // to the applied values, or Ok would write the line height a second time.
    TextPagesFixture::press(dialog, QDialogButtonBox::Apply);
    QVERIFY(dialog->isVisible());
    QCOMPARE(TextPagesFixture::undoTexts(window).size(), 1);

    // Two further edits after Apply: Ok should add just these to the step already there.
    typeValue(TextPagesFixture::control<QSpinBox>(page, "paragraphIndentSB"), 35);
    TextPagesFixture::retype(TextPagesFixture::control<QLineEdit>(page, "headerRightLE"), QStringLiteral("%title%"));
    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    // In the setters' order; the line height is not written again.
    QCOMPARE(TextPagesFixture::undoTexts(window),
             QStringList({"TextView Style setting: textViewLineHeightChanged",
                          "TextView Style setting: textViewParagraphIndentChanged",
                          "TextView Style setting: headerRightChanged"}));
    TextViewStyle *style = TextPagesFixture::settingsOf(window)->textViewStyle();
    QCOMPARE(style->textViewParagraphIndent(), 35);
    QCOMPARE(style->headerRight(), QStringLiteral("%title%"));
}

void tst_TextViewPage::cancelLeavesTheDocument()
{
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TextViewPage);
    QWidget *page = TextPagesFixture::shownPage(dialog);
    // One text field and one check box are changed, so that Cancel has two kinds of control to
    // discard.
    TextPagesFixture::retype(TextPagesFixture::control<QLineEdit>(page, "lt2LE"), QStringLiteral("part"));
    TextPagesFixture::clickCheckBox(TextPagesFixture::control<QCheckBox>(page, "includeIdeaTitlesCheckBox"));
    TextPagesFixture::press(dialog, QDialogButtonBox::Cancel);
    QCOMPARE(TextPagesFixture::undoTexts(window), QStringList());
    TextViewStyle *style = TextPagesFixture::settingsOf(window)->textViewStyle();
    // The style counts levels from 0 while the boxes count from 1: lt2LE edits levelType(1), which
    // is still "chapter".
    QCOMPARE(style->levelType(1), QStringLiteral("chapter"));
    QVERIFY(style->includeIdeaTitlesInText());
}

void tst_TextViewPage::storedValuesTheControlsCannotShowSurviveOk()
{
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    TextViewStyle *style = TextPagesFixture::settingsOf(window)->textViewStyle();
    // What a file may hold: values outside the controls' ranges, a scheme naming two levels, three
    // level names, and a page-break level without a name to show it by.
    style->setIdeaTitlesMaxLevel(0);
    // Lower than the spin box can show, so the page will display its lowest value, 100, in place
    // of the stored 60.
    style->setTextViewLineHeight(60);
    style->setTextViewParagraphIndent(150);
    style->setHeaderStartPage(0);
    // Only two of the nine levels are given, so seven of the page's boxes have nothing stored
    // behind them.
    style->setTextViewHeadingStyle(QStringLiteral("drop,a.i"));
    style->setLevelTypes({QStringLiteral("book")});
    // Page breaks are set for the second level, but just one name is stored, so there is no entry
    // that could stand for it.
    style->setInsertPageBreakLevel(2);
    // The setters above put steps on the stack themselves, so the test compares with this count
    // and not with an empty list.
    const int arranged = TextPagesFixture::undoTexts(window).size();

    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TextViewPage);
    QWidget *page = TextPagesFixture::shownPage(dialog);
    // The control shows 100 for a stored 60. Ok must not take that difference for an edit.
    QCOMPARE(TextPagesFixture::control<QSpinBox>(page, "lineHeightSB")->value(), 100);
    // The list is empty and so has no current entry; Ok must keep the stored level 2 and not write
    // a level read from nothing.
    QCOMPARE(TextPagesFixture::control<QComboBox>(page, "pageBreakLevelCB")->count(), 0);
    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);

    // The same number of steps means that Ok wrote nothing. The values are checked one by one
    // below, since each could be altered by its own control.
    QCOMPARE(TextPagesFixture::undoTexts(window).size(), arranged);
    QCOMPARE(style->ideaTitlesMaxLevel(), 0);
    QCOMPARE(style->textViewLineHeight(), 60);
    QCOMPARE(style->textViewParagraphIndent(), 150);
    QCOMPARE(style->headerStartPage(), 0);
    QCOMPARE(style->textViewHeadingStyle(), QStringLiteral("drop,a.i"));
    // The list still holds its single name and was not filled up to the nine boxes of the page.
    QCOMPARE(style->levelTypes(), QVector<QString>({QStringLiteral("book")}));
    QCOMPARE(style->insertPageBreakLevel(), 2);
}

void tst_TextViewPage::levelBoxesFollowThePresets()
{
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TextViewPage);
    QWidget *page = TextPagesFixture::shownPage(dialog);
    auto *preset = TextPagesFixture::control<QComboBox>(page, "presetStyleCB");
    // Seven entries, "custom" among them. A new document numbers every level with digits, which
    // matches the numeric preset.
    QCOMPARE(preset->count(), 7);
    QCOMPARE(preset->currentText(), QStringLiteral("1.1.1.1.1.1.1.1.1. (numeric)"));
    auto *h1 = TextPagesFixture::control<QComboBox>(page, "h1CB");
    QCOMPARE(h1->count(), 5);
    QCOMPARE(h1->itemText(4), QStringLiteral("I,II,..."));

    // Sets the nine boxes one at a time. The preset is checked after the last one, when the levels
    // together match a known scheme again.
    for (int level = 1; level <= 9; ++level) {
        TextPagesFixture::chooseItem(
            TextPagesFixture::control<QComboBox>(page, qPrintable(QStringLiteral("h%1CB").arg(level))),
            QStringLiteral("a,b,..."));
    }
    QCOMPARE(preset->currentText(), QStringLiteral("a.a.a.a.a.a.a.a.a. (alpha)"));
    // A single level that differs is enough to leave the preset: the fourth box alone turns the
    // choice into "custom".
    TextPagesFixture::chooseItem(TextPagesFixture::control<QComboBox>(page, "h4CB"), QStringLiteral("A,B,..."));
    QCOMPARE(preset->currentText(), QStringLiteral("custom"));

    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    // The saved scheme is a prefix and one sign for each level, joined by dots. The fourth sign is
    // the capital A chosen above, the other eight are a.
    QCOMPARE(TextPagesFixture::settingsOf(window)->textViewStyle()->textViewHeadingStyle(),
             QStringLiteral("all,a.a.a.A.a.a.a.a.a"));
    // Ten choices were made in the boxes, but Ok compares the final scheme once and records one
    // step.
    QCOMPARE(TextPagesFixture::undoTexts(window),
             QStringList({"TextView Style setting: textViewHeadingStyleChanged"}));
}

void tst_TextViewPage::presetShowsAndSavesItsScheme_data()
{
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QString>("saved");

    // The two rows differ only in the prefix: "all" when the entire number is shown, "drop" when
    // the box is cleared. The signs of the levels stay the same.
    QTest::newRow("complete numbering") << true << QStringLiteral("all,I.A.i.a.1.1.1.1.1");
    QTest::newRow("last level only") << false << QStringLiteral("drop,I.A.i.a.1.1.1.1.1");
}

void tst_TextViewPage::presetShowsAndSavesItsScheme()
{
    QFETCH(bool, complete);
    QFETCH(QString, saved);

    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TextViewPage);
    QWidget *page = TextPagesFixture::shownPage(dialog);
    TextPagesFixture::chooseItem(TextPagesFixture::control<QComboBox>(page, "presetStyleCB"),
                                 QStringLiteral("I.A.i.a.1.1.1.1.1. (american)"));
    QCOMPARE(levelBoxTexts(page), QStringList({"I,II,...", "A,B,...", "i,ii,...", "a,b,...", "1,2,...", "1,2,...",
                                               "1,2,...", "1,2,...", "1,2,..."}));
    auto *entire = TextPagesFixture::control<QCheckBox>(page, "useEntireNumberCB");
    // The box starts out checked, so the row for the last level only needs exactly one click to
    // clear it.
    QVERIFY(entire->isChecked());
    if (!complete)
        TextPagesFixture::clickCheckBox(entire);
    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(TextPagesFixture::settingsOf(window)->textViewStyle()->textViewHeadingStyle(), saved);
}

void tst_TextViewPage::customPresetKeepsTheLevels()
{
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TextViewPage);
    QWidget *page = TextPagesFixture::shownPage(dialog);
    auto *preset = TextPagesFixture::control<QComboBox>(page, "presetStyleCB");
    // Starts from a preset that sets nine equal levels, so that any box changed by "custom" would
    // stand out.
    TextPagesFixture::chooseItem(preset, QStringLiteral("i.i.i.i.i.i.i.i.i. (Roman lower)"));
    QCOMPARE(levelBoxTexts(page), QVector<QString>(9, QStringLiteral("i,ii,...")).toList());
    // "custom" is the entry right after this preset, so one press of the down key reaches it.
    QTest::keyClick(preset, Qt::Key_Down);
    QCOMPARE(preset->currentText(), QStringLiteral("custom"));
    // "custom" describes no scheme of its own, so choosing it has to leave the boxes as the last
    // preset set them.
    QCOMPARE(levelBoxTexts(page), QVector<QString>(9, QStringLiteral("i,ii,...")).toList());
}

void tst_TextViewPage::levelLabelsNameTheLevels()
{
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TextViewPage);
    QWidget *page = TextPagesFixture::shownPage(dialog);
    auto *titleLevel = TextPagesFixture::control<QSpinBox>(page, "ideaTitlesMaxLevelSpinBox");
    auto *titleName = TextPagesFixture::control<QLabel>(page, "ideaTitlesMaxLevelTypeLabel");
    // 99 is far beyond the nine named levels; the label then shows the last name, "subsection 6".
    QCOMPARE(titleLevel->value(), 99);
    QCOMPARE(titleLevel->maximum(), 99);
    QCOMPARE(titleName->text(), QStringLiteral("subsection 6"));
    QCOMPARE(TextPagesFixture::control<QLabel>(page, "labelNumberMaxLevelTypeLabel")->text(),
             QStringLiteral("subsection 6"));
    // Level 2 has a name of its own, so the label changes from the last name to "chapter".
    typeValue(titleLevel, 2);
    QCOMPARE(titleName->text(), QStringLiteral("chapter"));

    // The boxes are too narrow for the longer names; their tool tips give them whole.
    auto *thirdName = TextPagesFixture::control<QLineEdit>(page, "lt3LE");
    QCOMPARE(TextPagesFixture::control<QLineEdit>(page, "lt9LE")->toolTip(), QStringLiteral("subsection 6"));

    // The names are the loaded ones, not those being typed.
    TextPagesFixture::retype(thirdName, QStringLiteral("part"));
    QCOMPARE(thirdName->toolTip(), QStringLiteral("part"));
    // The third box now reads "part", but the label for level 3 still says "section", the name
    // loaded when the dialog opened.
    typeValue(titleLevel, 3);
    QCOMPARE(titleName->text(), QStringLiteral("section"));

    // Without titles their level and the label numbers are not offered.
    TextPagesFixture::clickCheckBox(TextPagesFixture::control<QCheckBox>(page, "includeIdeaTitlesCheckBox"));
    // Clearing the check box disables four things that have no meaning without titles: the title
    // level, the label number box, its level and the group of title colours.
    QVERIFY(!titleLevel->isEnabled());
    QVERIFY(!TextPagesFixture::control<QCheckBox>(page, "includeLabelNumbersCheckBox")->isEnabled());
    QVERIFY(!TextPagesFixture::control<QSpinBox>(page, "labelNumberMaxLevelSpinBox")->isEnabled());
    QVERIFY(!TextPagesFixture::control<QGroupBox>(page, "ideaTitlesColorsButtonGroup")->isEnabled());
}

void tst_TextViewPage::lowerTitleLevelLimitsTheLabelNumberLevel()
{
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TextViewPage);
    QWidget *page = TextPagesFixture::shownPage(dialog);
    auto *labelLevel = TextPagesFixture::control<QSpinBox>(page, "labelNumberMaxLevelSpinBox");
    // The label level is set to 5 first, so that lowering the title level to 3 has something to
    // push down.
    typeValue(labelLevel, 5);
    typeValue(TextPagesFixture::control<QSpinBox>(page, "ideaTitlesMaxLevelSpinBox"), 3);
    // The title level becomes the upper limit of the label level, so the 5 is cut to 3 and cannot
    // be raised past it.
    QCOMPARE(labelLevel->value(), 3);
    QCOMPARE(labelLevel->maximum(), 3);
    QCOMPARE(TextPagesFixture::control<QLabel>(page, "labelNumberMaxLevelTypeLabel")->text(),
             QStringLiteral("section"));
    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    TextViewStyle *style = TextPagesFixture::settingsOf(window)->textViewStyle();
    // Both levels are stored as 3, though the second was never typed as such: the limited value is
    // what gets saved.
    QCOMPARE(style->ideaTitlesMaxLevel(), 3);
    QCOMPARE(style->labelNumbersMaxLevel(), 3);
}

void tst_TextViewPage::pageBreakListFollowsTheFirstTwoNames()
{
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    TextViewStyle *style = TextPagesFixture::settingsOf(window)->textViewStyle();
    // Page breaks are offered for the first two levels only.
    style->setInsertPageBreakLevel(5);
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TextViewPage);
    QWidget *page = TextPagesFixture::shownPage(dialog);
    auto *levels = TextPagesFixture::control<QComboBox>(page, "pageBreakLevelCB");
    // Only the first two names are offered. The stored level 5 has no entry, so the second one,
    // "chapter", is shown in its place.
    QCOMPARE(levels->count(), 2);
    QCOMPARE(levels->currentText(), QStringLiteral("chapter"));
    // The entry's data holds the level counted from 1, so it is 2 for the second entry.
    QCOMPARE(levels->currentData().toInt(), 2);
    // The list can be used only once page breaks are switched on.
    QVERIFY(!levels->isEnabled());

    // Renaming a level changes the text of its entry in place and leaves the current choice alone.
    TextPagesFixture::retype(TextPagesFixture::control<QLineEdit>(page, "lt1LE"), QStringLiteral("book"));
    QCOMPARE(levels->itemText(0), QStringLiteral("book"));
    QCOMPARE(levels->itemText(1), QStringLiteral("chapter"));
    QCOMPARE(levels->currentText(), QStringLiteral("chapter"));

    // The check box for page breaks is on another tab, which has to be in front before it can be
    // clicked.
    TextPagesFixture::showTab(page, PrintTab);
    TextPagesFixture::clickCheckBox(TextPagesFixture::control<QCheckBox>(page, "insertPageBreakCB"));
    QVERIFY(levels->isEnabled());
    // Picks the first entry, "book", by its position.
    TextPagesFixture::chooseItem(levels, 0);
    // A name typed after the choice keeps the chosen level.
    TextPagesFixture::retype(TextPagesFixture::control<QLineEdit>(page, "lt2LE"), QStringLiteral("part"));
    QCOMPARE(levels->currentText(), QStringLiteral("book"));
    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    QVERIFY(style->insertPageBreak());
    // The first entry stands for level 1, while its name is stored at index 0.
    QCOMPARE(style->insertPageBreakLevel(), 1);
    QCOMPARE(style->levelType(0), QStringLiteral("book"));
    QCOMPARE(style->levelType(1), QStringLiteral("part"));
}

void tst_TextViewPage::switchedOffFeaturesLeaveTheirControlsOut()
{
    using namespace Orvan::FeatureMan;
    TextPagesFixture fixture;
    // The features are switched off before the dialog opens, because the page decides while it is
    // built which controls to offer.
    TextPagesFixture::switchOff({TextViewDifferentPastedFont, HeaderFooter, ShowParagraphStructure,
                                 AddInTextReferences});
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TextViewPage);
    QWidget *page = TextPagesFixture::shownPage(dialog);
    QVERIFY(page);

    auto *tabs = TextPagesFixture::control<QTabWidget>(page, "tabWidget");
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    // Without the paragraph structure feature its tab is missing altogether, so four of the five
    // remain.
    QCOMPARE(titles, QStringList({"&Titles/Numbering", "Print Style", "Text St&yle", "&Editor Colors"}));
    QVERIFY(!TextPagesFixture::control<QGroupBox>(page, "inTextReferencesGB")->isVisible());
    // The Print Style tab is brought to the front first. Otherwise the group would count as not
    // visible just because its tab is hidden, and the check would prove nothing.
    TextPagesFixture::showTab(page, PrintTab);
    QVERIFY(!TextPagesFixture::control<QGroupBox>(page, "headerFooterGB")->isVisible());
    auto *list = TextPagesFixture::control<QTreeWidget>(page, "fontListView");
    // Thirteen kinds of text less pasted, header and footer text leave ten, so "Heading 1" moves
    // up from row 4 to row 1.
    QCOMPARE(list->topLevelItemCount(), 10);
    QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("Heading 1"));

    // The values behind the missing controls are kept.
    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(TextPagesFixture::undoTexts(window), QStringList());
}

void tst_TextViewPage::fontListHoldsEveryKindOfText()
{
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TextViewPage, 2);
    QWidget *page = TextPagesFixture::shownPage(dialog);
    auto *list = TextPagesFixture::control<QTreeWidget>(page, "fontListView");
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        names << list->topLevelItem(i)->text(0);
        // Column 3 holds the sample text, which is the same in each row until a font with another
        // style is chosen.
        QCOMPARE(list->topLevelItem(i)->text(3), QStringLiteral("AaBbYyZz"));
    }
    // Four general kinds of text come first, then the nine headings, so heading n stands in row n
    // + 3.
    QCOMPARE(names, QStringList({"Normal Text", "Pasted Text", "Header Text", "Footer Text", "Heading 1", "Heading 2",
                                 "Heading 3", "Heading 4", "Heading 5", "Heading 6", "Heading 7", "Heading 8",
                                 "Heading 9"}));
    // The first row is current from the start, so the fields below the list are filled without a
    // click.
    QCOMPARE(list->currentItem(), list->topLevelItem(0));
    QCOMPARE(TextPagesFixture::control<QLineEdit>(page, "itemLineEdit")->text(), QStringLiteral("Normal Text"));
    // The name and the font are only shown here; the font is changed through the button.
    QVERIFY(TextPagesFixture::control<QLineEdit>(page, "itemLineEdit")->isReadOnly());
    QVERIFY(TextPagesFixture::control<QLineEdit>(page, "itemFontLE")->isReadOnly());
    QCOMPARE(TextPagesFixture::control<QLineEdit>(page, "itemSampleLineEdit")->text(), QStringLiteral("AaBbYyZz"));

    // A click on a heading shows its font and colour.
    TextViewStyle *style = TextPagesFixture::settingsOf(window)->textViewStyle();
    // Row 5 is "Heading 2", because "Heading 1" stands in row 4. In the style the headings count
    // from 0, so its font is number 1.
    TextPagesFixture::clickIndex(list, list->model()->index(5, 0));
    QCOMPARE(TextPagesFixture::control<QLineEdit>(page, "itemLineEdit")->text(), QStringLiteral("Heading 2"));
    QCOMPARE(TextPagesFixture::control<QLineEdit>(page, "itemFontLE")->text(),
             Orvan::UIUtil::fontDescription(style->textViewHeadingFont(1)));
    // The sample line is drawn in the heading's own font, which has 16 points for the second
    // level.
    QCOMPARE(TextPagesFixture::control<QLineEdit>(page, "itemSampleLineEdit")->font().pointSize(), 16);
}

void tst_TextViewPage::chosenFontShowsItsStyleAndIsSaved()
{
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TextViewPage, 2);
    QWidget *page = TextPagesFixture::shownPage(dialog);
    auto *list = TextPagesFixture::control<QTreeWidget>(page, "fontListView");
    // Row 1 is the pasted text. The button acts on the current row, so the click on the list has
    // to come first.
    TextPagesFixture::clickIndex(list, list->model()->index(1, 0));
    QTest::mouseClick(TextPagesFixture::control<QPushButton>(page, "chooseItemFontPB"), Qt::LeftButton);
    // The chooser is open but does not block, so the test can reach it after the click and set its
    // font directly.
    auto *chooser = TextPagesFixture::openedDialog<QFontDialog>(page);
    QVERIFY(chooser);
    QCOMPARE(chooser->windowTitle(), QStringLiteral("Select Item Font"));
    chooser->setCurrentFont(boldFont());
    chooser->accept();

    QTreeWidgetItem *pasted = list->topLevelItem(1);
    // The sample column now names the chosen style instead of the plain sample text.
    QVERIFY(pasted->text(3).contains(QStringLiteral("Bold")));
    QVERIFY(TextPagesFixture::control<QLineEdit>(page, "itemFontLE")->text().contains(QStringLiteral("Bold")));
    // The font column may not be narrower than its heading needs, also after its text has changed.
    QVERIFY(list->columnWidth(1) >= list->header()->sectionSizeHint(1));
    // The other items keep their sample.
    QCOMPARE(list->topLevelItem(0)->text(3), QStringLiteral("AaBbYyZz"));

    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    // The chosen font belongs to one row, so one setting is written and the other fonts stay out
    // of the undo stack.
    QCOMPARE(TextPagesFixture::undoTexts(window),
             QStringList({"TextView Style setting: textViewPastedTextFontChanged"}));
    QVERIFY(TextPagesFixture::settingsOf(window)->textViewStyle()->textViewPastedTextFont().bold());
}

void tst_TextViewPage::cancelledChoosersChangeNothing()
{
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TextViewPage, 2);
    QWidget *page = TextPagesFixture::shownPage(dialog);

    QTest::mouseClick(TextPagesFixture::control<QPushButton>(page, "chooseItemFontPB"), Qt::LeftButton);
    auto *fontChooser = TextPagesFixture::openedDialog<QFontDialog>(page);
    QVERIFY(fontChooser);
    // Starts from the font on show and turns on italics, so the rejected choice really differs
    // from the stored one.
    QFont other = fontChooser->currentFont();
    other.setItalic(true);
    fontChooser->setCurrentFont(other);
    fontChooser->reject();
    QCOMPARE(TextPagesFixture::control<QTreeWidget>(page, "fontListView")->topLevelItem(0)->text(3),
             QStringLiteral("AaBbYyZz"));

    TextPagesFixture::showTab(page, ColorsTab);
    auto *paper = TextPagesFixture::control<QLabel>(page, "backgroundColorTL");
    // White is the paper colour of a new document and the value the swatch must return to.
    QCOMPARE(TextPagesFixture::swatchColor(paper), QColor(Qt::white));
    QTest::mouseClick(TextPagesFixture::control<QPushButton>(page, "chooseBackgroundColorPB"), Qt::LeftButton);
    auto *colourChooser = TextPagesFixture::openedDialog<QColorDialog>(page);
    QVERIFY(colourChooser);
    // A colour clearly unlike white, so a rejected choice that got through would show in the
    // swatch.
    colourChooser->setCurrentColor(Qt::darkGreen);
    colourChooser->reject();
    QCOMPARE(TextPagesFixture::swatchColor(paper), QColor(Qt::white));

    // Ok is pressed rather than Cancel, so a value left over from a rejected chooser would be
    // written and would show up as an undo step.
    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(TextPagesFixture::undoTexts(window), QStringList());
}

void tst_TextViewPage::editorColoursShowInTheExamples()
{
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    // Opened on the paper colour, as the text view's own command opens it.
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TextViewPage, 3);
    QWidget *page = TextPagesFixture::shownPage(dialog);
    QCOMPARE(TextPagesFixture::control<QTabWidget>(page, "tabWidget")->currentWidget()->objectName(),
             QStringLiteral("colorsPage"));
    // Clicks one colour button, checks the chooser's title and accepts the colour. A failing check
    // returns from this lambda only, and the test function itself carries on.
    const auto choose = [page](const char *button, const QColor &colour, const QString &title) {
        QTest::mouseClick(TextPagesFixture::control<QPushButton>(page, button), Qt::LeftButton);
        auto *chooser = TextPagesFixture::openedDialog<QColorDialog>(page);
        QVERIFY(chooser);
        QCOMPARE(chooser->windowTitle(), title);
        chooser->setCurrentColor(colour);
        chooser->accept();
    };
    auto *example = TextPagesFixture::control<QTextEdit>(page, "textEditExampleTE");
    // The example marks its selection with a real text cursor, so that the selection colours can
    // be seen in it.
    QCOMPARE(example->textCursor().selectedText(), QStringLiteral("selected text"));

    const QColor found(0x20, 0xc0, 0x40);
    choose("chooseFindBackgroundColorPB", found, QStringLiteral("Set Find Background Color"));
    QCOMPARE(TextPagesFixture::swatchColor(TextPagesFixture::control<QLabel>(page, "findBackgroundColorTL")), found);
    // The find colour is shown by an extra selection over "text found", separate from the cursor's
    // own selection.
    const QList<QTextEdit::ExtraSelection> marks = example->extraSelections();
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks.first().cursor.selectedText(), QStringLiteral("text found"));
    QCOMPARE(marks.first().format.background().color(), found);

    const QColor selected(0xa0, 0x10, 0x10);
    choose("chooseSelectionTextColorPB", selected, QStringLiteral("Set Selected Text Color"));
    // QColor::name() writes the colour as it stands in the style sheet: 0xa0, 0x10, 0x10 becomes
    // #a01010.
    QVERIFY(example->styleSheet().contains(QStringLiteral("selection-color: ") + selected.name()));
    // Setting a new style sheet must not lose the cursor's selection, or the example would no
    // longer show the colour.
    QCOMPARE(example->textCursor().selectedText(), QStringLiteral("selected text"));

    const QColor paperColour(0xff, 0xf4, 0xd0);
    choose("chooseBackgroundColorPB", paperColour, QStringLiteral("Set Background Color"));
    QVERIFY(example->styleSheet().contains(QStringLiteral("background-color: ") + paperColour.name()));
    auto *structure = TextPagesFixture::control<QTextEdit>(page, "paragraphStructureExampleTE");
    // The paper colour also reaches the example on the paragraph structure tab, through its
    // palette as well as its style sheet.
    QCOMPARE(structure->palette().color(QPalette::Active, QPalette::Base), paperColour);
    QVERIFY(structure->styleSheet().contains(paperColour.name()));

    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    // The colours were chosen in the order find, selection, background. The steps come in the
    // order the page writes its settings, not in the order of the clicks.
    QCOMPARE(TextPagesFixture::undoTexts(window),
             QStringList({"TextView Style setting: textViewBackgroundColorChanged",
                          "TextView Style setting: textViewSelectionTextColorChanged",
                          "TextView Style setting: textViewFindBackgroundColorChanged"}));
    TextViewStyle *style = TextPagesFixture::settingsOf(window)->textViewStyle();
    QCOMPARE(style->textViewFindBackgroundColor(), found);
    QCOMPARE(style->textViewBackgroundColor(), paperColour);
}

void tst_TextViewPage::dashDotStyleDisablesTheElementColours()
{
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TextViewPage, 4);
    QWidget *page = TextPagesFixture::shownPage(dialog);
    auto *styles = TextPagesFixture::control<QComboBox>(page, "paragraphStructureStyleCB");
    // Five styles are offered; the underline style is the last, at index 4.
    QCOMPARE(styles->count(), 5);
    QCOMPARE(styles->itemText(4), QStringLiteral("Underline Style (Dash, Dot, DashDot)"));
    // For each of the three elements there is a swatch and a button. They are gathered once and
    // checked as a group, since they have to change state together.
    const QList<QWidget *> colourControls = {
        TextPagesFixture::control<QLabel>(page, "topicColorTL"),
        TextPagesFixture::control<QLabel>(page, "mainArgumentColorTL"),
        TextPagesFixture::control<QLabel>(page, "conclusionColorTL"),
        TextPagesFixture::control<QPushButton>(page, "chooseTopicColorPB"),
        TextPagesFixture::control<QPushButton>(page, "chooseMainArgumentColorPB"),
        TextPagesFixture::control<QPushButton>(page, "chooseConclusionColorPB"),
    };
    // Hidden structure: neither the style nor the element colours are offered.
    QVERIFY(!styles->isEnabled());
    QVERIFY(!TextPagesFixture::control<QPushButton>(page, "chooseTopicColorPB")->isEnabled());

    // Showing the structure makes the style list available, and with it the element colours, as
    // the style set at first uses them.
    TextPagesFixture::clickCheckBox(TextPagesFixture::control<QCheckBox>(page, "showParagraphStructureCB"));
    QVERIFY(styles->isEnabled());
    for (QWidget *control : colourControls)
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));

    // This style tells the elements apart by the kind of line, so their colours have no use and
    // are disabled.
    TextPagesFixture::chooseItem(styles, QStringLiteral("Underline Style (Dash, Dot, DashDot)"));
    for (QWidget *control : colourControls)
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    // Going back to a style that uses colour must enable the six controls again, which the click
    // on a colour button below depends on.
    TextPagesFixture::chooseItem(styles, QStringLiteral("Text Color"));
    for (QWidget *control : colourControls)
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));

    QTest::mouseClick(TextPagesFixture::control<QPushButton>(page, "chooseConclusionColorPB"), Qt::LeftButton);
    auto *chooser = TextPagesFixture::openedDialog<QColorDialog>(page);
    QVERIFY(chooser);
    QCOMPARE(chooser->windowTitle(), QStringLiteral("Select Conclusion Background Color"));
    chooser->setCurrentColor(Qt::cyan);
    chooser->accept();
    QCOMPARE(TextPagesFixture::swatchColor(TextPagesFixture::control<QLabel>(page, "conclusionColorTL")),
             QColor(Qt::cyan));

    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    // The style was changed twice, but only its final value is compared, so it gives one step
    // between the other two.
    QCOMPARE(TextPagesFixture::undoTexts(window),
             QStringList({"TextView Style setting: showParagraphStructureChanged",
                          "TextView Style setting: paragraphStructureStyleChanged",
                          "TextView Style setting: paragraphStructureElementColorChanged"}));
    TextViewStyle *style = TextPagesFixture::settingsOf(window)->textViewStyle();
    // "Text Color" is stored as 1. The elements count from 0 in the order topic, main argument,
    // conclusion, which makes the conclusion number 2.
    QCOMPARE(style->paragraphStructureStyle(), 1);
    QCOMPARE(style->paragraphStructureElementColor(2), QColor(Qt::cyan));
}

void tst_TextViewPage::helpButtonsShowTheMacroHelp()
{
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TextViewPage);
    QWidget *page = TextPagesFixture::shownPage(dialog);
    {
        // Collects the messages the page would show, so they can be read without anyone closing
        // them. The block ends its life before a second catcher counts from zero.
        LongMessageCatcher catcher;
        QTest::mouseClick(TextPagesFixture::control<QPushButton>(page, "inTextDirectRefMacroHelpPB"), Qt::LeftButton);
        QTest::mouseClick(TextPagesFixture::control<QPushButton>(page, "inTextIndirectRefMacroHelpPB"),
                          Qt::LeftButton);
        QCOMPARE(catcher.shown.size(), 2);
        // Both buttons belong to the same macros, so each message is compared with the first one
        // and must carry the same long text.
        for (const LongMessageCatcher::Shown &shown : qAsConst(catcher.shown)) {
            QCOMPARE(shown.title, QStringLiteral("In-Text Reference Macro"));
            QCOMPARE(shown.text, QStringLiteral("In-Text Reference Macro"));
            QCOMPARE(shown.buttons, 1);
            QVERIFY(shown.modal);
            QCOMPARE(shown.longText, catcher.shown.first().longText);
        }
        const QString help = catcher.shown.first().longText;
        QVERIFY(help.contains(QStringLiteral("%fullid%")));
    QVERIFY(help.contains(QStringLiteral("Section identifier (e.g 2.3.1)")));
        // The style tags follow the variables.
        QVERIFY(help.indexOf(QStringLiteral("Bold text")) > help.indexOf(QStringLiteral("%title%")));
    }
    TextPagesFixture::showTab(page, PrintTab);
    LongMessageCatcher catcher;
    // The header and footer fields have macros of their own, so a different title and text are
    // expected, with names such as %chaptertitle%.
    QTest::mouseClick(TextPagesFixture::control<QPushButton>(page, "helpHeaderFooterPB"), Qt::LeftButton);
    QCOMPARE(catcher.shown.size(), 1);
    QCOMPARE(catcher.shown.first().title, QStringLiteral("Header/Footer Macros"));
    QCOMPARE(catcher.shown.first().text, QStringLiteral("Header/Footer Macro Description"));
    QVERIFY(catcher.shown.first().longText.contains(QStringLiteral("%chaptertitle%")));
    QVERIFY(catcher.shown.first().longText.contains(QStringLiteral("The current chapter title.")));
    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    // Reading the help is not an edit, so Ok leaves the undo stack empty.
    QCOMPARE(TextPagesFixture::undoTexts(window), QStringList());
}

void tst_TextViewPage::exportTakesTheUnsavedValues()
{
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TextViewPage, 1);
    QWidget *page = TextPagesFixture::shownPage(dialog);
    // Two edits are made on the page and not applied, so the document still holds the old values
    // when the export begins.
    QTest::keyClick(TextPagesFixture::control<QSpinBox>(page, "lineHeightSB"), Qt::Key_Up);
    TextPagesFixture::retype(TextPagesFixture::control<QLineEdit>(page, "footerLeftLE"), QStringLiteral("%author%"));

    QAbstractButton *exportButton = TextPagesFixture::boxButton(dialog, QStringLiteral("E&xport Settings..."));
    QVERIFY(exportButton);
    QTest::mouseClick(exportButton, Qt::LeftButton);
    // The export gathers the page's values in a settings object that belongs to the dialog.
    // QPointer turns null if that object is deleted, so it never dangles.
    QPointer<DocumentSettings> record = dialog->findChild<DocumentSettings *>();
    QVERIFY(record);
    // The record holds the new 125 while the document keeps 100, which shows that exporting
    // neither reads the old values nor writes the new ones back.
    QCOMPARE(record->textViewStyle()->textViewLineHeight(), 125);
    QCOMPARE(record->textViewStyle()->footerLeft(), QStringLiteral("%author%"));
    QCOMPARE(TextPagesFixture::settingsOf(window)->textViewStyle()->textViewLineHeight(), 100);
    QCOMPARE(TextPagesFixture::undoTexts(window), QStringList());
    // A message may or may not be open after the export; it is closed if so, to leave the dialog
    // free for Cancel.
    if (QMessageBox *notice = TextPagesFixture::visibleMessageBox())
        notice->close();
    TextPagesFixture::press(dialog, QDialogButtonBox::Cancel);
}

void tst_TextViewPage::importedStyleFillsThePage()
{
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, TextViewPage);
    QWidget *page = TextPagesFixture::shownPage(dialog);
    // A settings object without a document serves as the source of the import.
    DocumentSettings record(nullptr, nullptr, nullptr);
    record.textViewStyle()->setTextViewLineHeight(200);
    record.textViewStyle()->setLevelType(0, QStringLiteral("volume"));
    // Three settings differ from a new document: the line height, the first level's name and the
    // numbering scheme.
    record.textViewStyle()->setTextViewHeadingStyle(QStringLiteral("drop,A.1.a.1.1.1.1.1.1"));

    // An import of other styles leaves the page as it is.
    dialog->startImportingSettings(DocumentSettings::TOC, &record);
    // The flags name the styles to import. Without the TextView flag the page ignores the record,
    // although it holds other values.
    QCOMPARE(TextPagesFixture::control<QSpinBox>(page, "lineHeightSB")->value(), 100);
    // Flags can be combined; the page looks for its own among them and loads the record this time.
    dialog->startImportingSettings(DocumentSettings::TextView | DocumentSettings::TOC, &record);
    QCOMPARE(TextPagesFixture::control<QSpinBox>(page, "lineHeightSB")->value(), 200);
    QCOMPARE(TextPagesFixture::control<QLineEdit>(page, "lt1LE")->text(), QStringLiteral("volume"));
    // The imported scheme is taken apart into its controls: "drop" clears this box, and the first
    // sign, A, sets the first level to "A,B,...".
    QVERIFY(!TextPagesFixture::control<QCheckBox>(page, "useEntireNumberCB")->isChecked());
    QCOMPARE(TextPagesFixture::control<QComboBox>(page, "h1CB")->currentText(), QStringLiteral("A,B,..."));

    TextPagesFixture::press(dialog, QDialogButtonBox::Ok);
    TextViewStyle *style = TextPagesFixture::settingsOf(window)->textViewStyle();
    // The import fills only the controls; the document gets the values when Ok is pressed.
    QCOMPARE(style->textViewLineHeight(), 200);
    QCOMPARE(style->levelType(0), QStringLiteral("volume"));
    QCOMPARE(style->textViewHeadingStyle(), QStringLiteral("drop,A.1.a.1.1.1.1.1.1"));
    // Three steps for the three settings that differ; the rest of the record matches the document
    // and is not written.
    QCOMPARE(TextPagesFixture::undoTexts(window).size(), 3);
}

void tst_TextViewPage::theTextPagesAreOfferedInOrder()
{
    TextPagesFixture fixture;
    DocWindow *window = TextPagesFixture::openDocumentWindow();
    // -1 asks for no particular page, as this test is about the whole set.
    SettingsDialog *dialog = TextPagesFixture::openSettings(window, -1);
    QVERIFY(dialog);
    QCOMPARE(dialog->pageTitles(),
             QStringList({"Text View", "Table of Contents", "Image Refs", "Table Refs"}));
    // Listed in the same order as the page titles above, so that index i means the same page in
    // each list.
    const QStringList helpPages = {"document_settings.html", "toc_settings.html", "imagestyle_settings.html",
                                   "tablestyle_settings.html"};
    const QList<int> flags = {DocumentSettings::TextView, DocumentSettings::TOC, DocumentSettings::Image,
                              DocumentSettings::Table};
    for (int i = 0; i < dialog->pageCount(); ++i) {
        // The cast both checks that the page has the expected base class and gives access to its
        // help page, flags and document.
        auto *page = dynamic_cast<Orvan::OrvanUtil::SettingsSubDialog *>(dialog->pageWidget(i));
        QVERIFY(page);
        QCOMPARE(page->helpPage(), helpPages.at(i));
        QCOMPARE(page->settingsFlags(), flags.at(i));
        QCOMPARE(page->document(), window->doc());
        QVERIFY(!dialog->pageButtons().at(i)->icon().isNull());
        // The icon must contain a picture of 48 by 48 pixels, so that the page button need not
        // scale another size.
        QVERIFY(dialog->pageButtons().at(i)->icon().availableSizes().contains(QSize(48, 48)));
    }
    // Each window's dialog takes the one factory of each page.
    DocWindow *second = TextPagesFixture::openDocumentWindow();
    // Opened for a second window while the first dialog still exists, and by page number 22, which
    // leads to the last page.
    SettingsDialog *other = TextPagesFixture::openSettings(second, 22);
    QVERIFY(other);
    QCOMPARE(other->pageTitles().at(other->currentPageIndex()), QStringLiteral("Table Refs"));
    // Still four pages: opening another window must not add its pages to the set a second time.
    QCOMPARE(other->pageCount(), 4);
}

TW_TEST_MAIN(tst_TextViewPage)
#include "tst_textviewpage.moc"
