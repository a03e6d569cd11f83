/*
 * Edits a text view style through member copies of its values. loadFromStyle fills the copy,
 * updateControls shows it, readControls takes the edits back and applyToStyle writes the copy to a
 * style. Spin and combo boxes are read by comparison with the copy, so readControls relies on
 * updateControls having shown that same copy. The slots for titles, levels and level names change
 * only other controls: the idea-title level caps the label-number level, check boxes enable what
 * depends on them, and the first two level names fill the page break list.
 */
#include "textview/settings/TViewSettingsDialog.h"

#include "document/styles/DocumentSettings.h"
#include "document/styles/TextViewStyle.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "textview/settings/FontListItem.h"
#include "textview/settings/PageControlValues.h"
#include "widgets/controls/DialogHelpers.h"

#include "ui_TViewSettingsDialogBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScroller>
#include <QSpinBox>
#include <QTabWidget>

namespace Orvan {
namespace TViewSettingsUI {

using Document::TextViewStyle;
using FeatureMan::FeatureManager;

namespace {

// The numbering a new text view style has; the working copy starts from it.
const char DefaultHeadingStyle[] = "all,1.1.1.1.1.1.1.1.1";

} // namespace

// The numbering scheme starts from the default, so the working copy holds a complete one even if
// no style is ever loaded.
TViewSettingsDialog::TViewSettingsDialog(QObject *document, QWidget *parent)
    : QWidget(parent)
    , DocumentStylePage(document)
    , m_ui(std::make_unique<Ui::TViewSettingsDialogBase>())
    , m_headingStyle(QLatin1String(DefaultHeadingStyle))
{
    m_ui->setupUi(this);
    // Lets a finger drag scroll the page; mouse drags are not grabbed and still reach the
    // controls.
    QScroller::grabGesture(m_ui->scrollArea->viewport(), QScroller::TouchGesture);

    // clicked fires only for the user's own clicks, not for setChecked, so updateControls calls
    // the title and colour slots itself.
    connect(m_ui->useIdeasColorCheckBox, &QCheckBox::clicked, this, &TViewSettingsDialog::ideaTitlesUseColorClicked);
    connect(m_ui->includeIdeaTitlesCheckBox, &QCheckBox::clicked, this,
            &TViewSettingsDialog::includeIdeaTitlesClicked);
    connect(m_ui->includeLabelNumbersCheckBox, &QCheckBox::clicked, this,
            &TViewSettingsDialog::includeLabelNumbersClicked);
    // valueChanged also fires when code sets a new value, so these two slots run during
    // updateControls as well and must cope with a page that is only partly filled.
    connect(m_ui->ideaTitlesMaxLevelSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &TViewSettingsDialog::ideaTitlesMaxLevelChanged);
    connect(m_ui->labelNumberMaxLevelSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &TViewSettingsDialog::labelNumberMaxLevelChanged);
    connectStyleControls();
    // textEdited fires for typing only, while textChanged fires for setText too. Tool tips are
    // therefore right after updateControls, and the page break list is not refilled for each box
    // that code fills.
    for (QLineEdit *edit : levelNameEdits()) {
        connect(edit, &QLineEdit::textEdited, this,
                qOverload<const QString &>(&TViewSettingsDialog::documentLevelNomenclatureChanged));
        // Nine boxes share one row, so a long name is cut short; its tool tip shows it whole.
        connect(edit, &QLineEdit::textChanged, edit, &QWidget::setToolTip);
    }

    const TextViewStyle *style = documentStyle();
    // The lists and their controls are set up before load() at the end of the constructor.
    // loadFromStyle and applyToStyle both walk the font items, and a combo box can only select an
    // item it already has.
    createFontList(style);
    fillNumberingControls();
    setupParagraphStructure(style);

    // With the feature off the group is only hidden. Its boxes are still filled and read, so the
    // macros in the style pass through unchanged. The header and footer group below works the same
    // way.
    if (FeatureManager::isEnabled(FeatureMan::AddInTextReferences)) {
        // Both buttons open the same text, which explains direct and indirect references together.
        connect(m_ui->inTextDirectRefMacroHelpPB, &QPushButton::clicked, this,
                &TViewSettingsDialog::showInTextDirectRefMacroHelp);
        connect(m_ui->inTextIndirectRefMacroHelpPB, &QPushButton::clicked, this,
                &TViewSettingsDialog::showInTextDirectRefMacroHelp);
    } else {
        m_ui->inTextReferencesGB->hide();
    }
    // toggled fires for user clicks and for setChecked, but only when the state really changes;
    // updateControls sets the starting state of the list for that reason.
    connect(m_ui->insertPageBreakCB, &QCheckBox::toggled, m_ui->pageBreakLevelCB, &QWidget::setEnabled);
    if (FeatureManager::isEnabled(FeatureMan::HeaderFooter))
        connect(m_ui->helpHeaderFooterPB, &QPushButton::clicked, this, &TViewSettingsDialog::showHelpHeaderFooter);
    else
        m_ui->headerFooterGB->hide();

    load();
}

// Defined here because deleting the Ui class through unique_ptr needs its complete type.
TViewSettingsDialog::~TViewSettingsDialog() = default;

// The settings must not be null; they are used without a check.
TextViewStyle *TViewSettingsDialog::styleOf(Document::DocumentSettings *settings) const
{
    return settings->textViewStyle();
}

// --- the page protocol ---

QWidget *TViewSettingsDialog::widget()
{
    return this;
}

QString TViewSettingsDialog::helpPage()
{
    // The file name goes through tr() so that a translation can name a help page in its own
    // language.
    return tr("document_settings.html", "the html page to be shown for document settings");
}

int TViewSettingsDialog::settingsFlags()
{
    return Document::DocumentSettings::TextView;
}

// A negative index means no particular tab and leaves the current one showing.
void TViewSettingsDialog::setCurrentTab(int index)
{
    if (index >= 0)
        m_ui->tabWidget->setCurrentIndex(index);
}

// --- the working copy ---

void TViewSettingsDialog::loadFromStyle(const TextViewStyle *style)
{
    // With no style the working copy keeps its present values.
    if (!style)
        return;
    m_includeLabelNumbersInText = style->includeLabelNumbersInText();
    m_includeIdeaTitlesInText = style->includeIdeaTitlesInText();
    m_ideaTitlesMaxLevel = style->ideaTitlesMaxLevel();
    m_labelNumbersMaxLevel = style->labelNumbersMaxLevel();
    m_ideaTitlesUseColor = style->ideaTitlesUseColor();
    m_ideaTitlesUseTextColor = style->ideaTitlesUseTextColor();
    m_ideaTitlesUseFillColor = style->ideaTitlesUseFillColor();
    m_textViewBackgroundColor = style->textViewBackgroundColor();
    m_textViewSelectionBackgroundColor = style->textViewSelectionBackgroundColor();
    m_textViewSelectionTextColor = style->textViewSelectionTextColor();
    m_textViewFindBackgroundColor = style->textViewFindBackgroundColor();
    m_textViewFindTextColor = style->textViewFindTextColor();
    updateColorExample();
    // A scheme that names fewer than nine levels keeps the default for the others.
    m_loadedHeadingStyleText = style->textViewHeadingStyle();
    // Starting again from the default also keeps levels of a previously loaded scheme from showing
    // through when the new text names fewer.
    m_headingStyle = Util::HeadingIdStyle(QLatin1String(DefaultHeadingStyle));
    m_headingStyle.setFromString(m_loadedHeadingStyleText);
    // applyToStyle compares with this snapshot to tell whether the numbering was edited since
    // loading.
    m_loadedHeadingStyle = m_headingStyle;
    m_textViewParagraphIndent = style->textViewParagraphIndent();
    m_textViewLineHeight = style->textViewLineHeight();
    m_insertPageBreak = style->insertPageBreak();
    m_insertPageBreakLevel = style->insertPageBreakLevel();
    m_levelTypes = style->levelTypes();
    m_inTextDirectRefMacro = style->inTextDirectRefMacro();
    m_inTextIndirectRefMacro = style->inTextIndirectRefMacro();
    // Each item holds its own part of the style and loads it itself; applyToStyle later has the
    // same items write it back.
    for (FontListItem *item : qAsConst(m_fontListItems))
        item->loadFromStyle(style);
    m_showParagraphStructure = style->showParagraphStructure();
    m_paragraphStructureStyle = style->paragraphStructureStyle();
    for (int element = 0; element < TextViewStyle::ParagraphStructureElements; ++element)
        m_paragraphStructureElementColors[element] = style->paragraphStructureElementColor(element);
    updateParagraphStructureExample();
    m_headerLeft = style->headerLeft();
    m_headerCentre = style->headerCentre();
    m_headerRight = style->headerRight();
    m_headerStartPage = style->headerStartPage();
    m_footerLeft = style->footerLeft();
    m_footerCentre = style->footerCentre();
    m_footerRight = style->footerRight();
    m_footerStartPage = style->footerStartPage();
    m_swapHeaderFooterLeftRight = style->swapHeaderFooterLeftRight();
    m_headerAddHorizontalLine = style->headerAddHorizontalLine();
    m_footerAddHorizontalLine = style->footerAddHorizontalLine();
}

// Takes back only values whose state lives in a control. Colours, the numbering scheme and the
// font items are not touched here; applyToStyle uses what their members hold. Disabled and hidden
// controls are read as well, so switching an option off does not lose the settings that depend on
// it.
void TViewSettingsDialog::readControls()
{
    m_includeIdeaTitlesInText = m_ui->includeIdeaTitlesCheckBox->isChecked();
    m_includeLabelNumbersInText = m_ui->includeLabelNumbersCheckBox->isChecked();
    // With a stored title level of 3 and label level of 5, the label box is capped at 3.
    // Untouched, spinBoxValue sees 5 clamped to 3 and keeps 5. If the user lowers the title level
    // to 2, the label box drops to 2, which equals 5 clamped to 2, so the comparison would wrongly
    // keep 5; the box's own value is taken instead.
    const int titleLevel = spinBoxValue(m_ui->ideaTitlesMaxLevelSpinBox, m_ideaTitlesMaxLevel);
    const bool titleLevelKept = titleLevel == m_ideaTitlesMaxLevel;
    m_ideaTitlesMaxLevel = titleLevel;
    // A lower idea-title level lowers the label-number level with it.
    m_labelNumbersMaxLevel = titleLevelKept ? spinBoxValue(m_ui->labelNumberMaxLevelSpinBox, m_labelNumbersMaxLevel)
                                            : m_ui->labelNumberMaxLevelSpinBox->value();
    m_ideaTitlesUseColor = m_ui->useIdeasColorCheckBox->isChecked();
    m_ideaTitlesUseTextColor = m_ui->useIdeasTextColorCheckBox->isChecked();
    m_ideaTitlesUseFillColor = m_ui->useIdeasFillColorCheckBox->isChecked();
    m_insertPageBreak = m_ui->insertPageBreakCB->isChecked();
    // The list offers two levels at most, so a stored level of 3 has no item and is returned as it
    // was.
    m_insertPageBreakLevel = comboBoxData(m_ui->pageBreakLevelCB, m_insertPageBreakLevel);
    m_textViewParagraphIndent = spinBoxValue(m_ui->paragraphIndentSB, m_textViewParagraphIndent);
    m_textViewLineHeight = spinBoxValue(m_ui->lineHeightSB, m_textViewLineHeight);
    m_showParagraphStructure = m_ui->showParagraphStructureCB->isChecked();
    m_paragraphStructureStyle = comboBoxData(m_ui->paragraphStructureStyleCB, m_paragraphStructureStyle);

    // Nine names, but boxes left empty past the names the style had add none.
    QVector<QString> names;
    for (const QLineEdit *edit : levelNameEdits())
        names << edit->text();
    // With three names loaded and nothing added, boxes 4 to 9 are dropped and three names remain.
    // If box 5 is filled as well, five remain, the fourth of them empty, so that each name keeps
    // its level. Clearing the third box leaves an empty third name and does not shorten the list.
    while (names.size() > m_levelTypes.size() && names.last().isEmpty())
        names.removeLast();
    m_levelTypes = names;

    m_inTextDirectRefMacro = m_ui->inTextDirectRefMacroLE->text();
    m_inTextIndirectRefMacro = m_ui->inTextIndirectRefMacroLE->text();
    m_headerLeft = m_ui->headerLeftLE->text();
    m_headerCentre = m_ui->headerCentreLE->text();
    m_headerRight = m_ui->headerRightLE->text();
    m_headerStartPage = spinBoxValue(m_ui->headerStartPageSB, m_headerStartPage);
    m_footerLeft = m_ui->footerLeftLE->text();
    m_footerCentre = m_ui->footerCentreLE->text();
    m_footerRight = m_ui->footerRightLE->text();
    m_footerStartPage = spinBoxValue(m_ui->footerStartPageSB, m_footerStartPage);
    m_swapHeaderFooterLeftRight = m_ui->swapHeaderFooterLeftRightCB->isChecked();
    m_headerAddHorizontalLine = m_ui->headerAddHorizontalLineCB->isChecked();
    m_footerAddHorizontalLine = m_ui->footerAddHorizontalLineCB->isChecked();
}

// Writes every value, changed or not. Call readControls first, or edits still sitting in the
// controls are left out.
void TViewSettingsDialog::applyToStyle(TextViewStyle *style)
{
    if (!style)
        return;
    style->setIncludeLabelNumbersInText(m_includeLabelNumbersInText);
    style->setIncludeIdeaTitlesInText(m_includeIdeaTitlesInText);
    style->setIdeaTitlesMaxLevel(m_ideaTitlesMaxLevel);
    style->setLabelNumbersMaxLevel(m_labelNumbersMaxLevel);
    style->setIdeaTitlesUseColor(m_ideaTitlesUseColor);
    style->setIdeaTitlesUseTextColor(m_ideaTitlesUseTextColor);
    style->setIdeaTitlesUseFillColor(m_ideaTitlesUseFillColor);

    style->setTextViewBackgroundColor(m_textViewBackgroundColor);
    style->setTextViewSelectionBackgroundColor(m_textViewSelectionBackgroundColor);
    style->setTextViewSelectionTextColor(m_textViewSelectionTextColor);
    style->setTextViewFindBackgroundColor(m_textViewFindBackgroundColor);
    style->setTextViewFindTextColor(m_textViewFindTextColor);

    // An unedited scheme goes back as the exact text that was loaded. Text naming fewer than nine
    // levels was completed from the default, so toString() could spell the same scheme differently
    // and make an untouched page change the style.
    style->setTextViewHeadingStyle(m_headingStyle == m_loadedHeadingStyle ? m_loadedHeadingStyleText
                                                                          : m_headingStyle.toString());

    style->setTextViewParagraphIndent(m_textViewParagraphIndent);
    style->setTextViewLineHeight(m_textViewLineHeight);
    style->setInsertPageBreak(m_insertPageBreak);
    style->setInsertPageBreakLevel(m_insertPageBreakLevel);
    style->setLevelTypes(m_levelTypes);
    style->setInTextDirectRefMacro(m_inTextDirectRefMacro);
    style->setInTextIndirectRefMacro(m_inTextIndirectRefMacro);

    for (const FontListItem *item : qAsConst(m_fontListItems))
        item->applyToStyle(style);

    style->setShowParagraphStructure(m_showParagraphStructure);
    // The working copy holds the style as an int because that is what the combo box data gives;
    // the setter wants the enum.
    style->setParagraphStructureStyle(
        UIUtil::ParagraphStructureStyleEnum::ParagraphStructureStyle(m_paragraphStructureStyle));
    for (int element = 0; element < TextViewStyle::ParagraphStructureElements; ++element)
        style->setParagraphStructureElementColor(element, m_paragraphStructureElementColors[element]);

    style->setHeaderLeft(m_headerLeft);
    style->setHeaderCentre(m_headerCentre);
    style->setHeaderRight(m_headerRight);
    style->setHeaderStartPage(m_headerStartPage);
    style->setFooterLeft(m_footerLeft);
    style->setFooterCentre(m_footerCentre);
    style->setFooterRight(m_footerRight);
    style->setFooterStartPage(m_footerStartPage);
    style->setSwapHeaderFooterLeftRight(m_swapHeaderFooterLeftRight);
    style->setHeaderAddHorizontalLine(m_headerAddHorizontalLine);
    style->setFooterAddHorizontalLine(m_footerAddHorizontalLine);
}

// The order of steps matters where controls limit each other, and several states are set here
// directly because the matching signals may not fire.
void TViewSettingsDialog::updateControls()
{
    m_ui->includeIdeaTitlesCheckBox->setChecked(m_includeIdeaTitlesInText);
    m_ui->includeLabelNumbersCheckBox->setChecked(m_includeLabelNumbersInText);
    // The title level goes first because its slot sets the upper limit of the label box. If that
    // limit were still 2 when a style with title level 5 and label level 4 is shown, setting the
    // label level first would cut it to 2.
    m_ui->ideaTitlesMaxLevelSpinBox->setValue(m_ideaTitlesMaxLevel);
    m_ui->labelNumberMaxLevelSpinBox->setValue(m_labelNumbersMaxLevel);
    // A label-number level above the idea-title level shows lowered to it.
    m_ui->labelNumberMaxLevelSpinBox->setMaximum(m_ui->ideaTitlesMaxLevelSpinBox->value());
    m_ui->useIdeasColorCheckBox->setChecked(m_ideaTitlesUseColor);
    m_ui->useIdeasTextColorCheckBox->setChecked(m_ideaTitlesUseTextColor);
    m_ui->useIdeasFillColorCheckBox->setChecked(m_ideaTitlesUseFillColor);
    m_ui->insertPageBreakCB->setChecked(m_insertPageBreak);
    // toggled stays silent when the check box already had this state, so the list is enabled or
    // disabled here too.
    m_ui->pageBreakLevelCB->setEnabled(m_insertPageBreak);

    // The slots set these names only when a spin box value changes; a box that already showed the
    // level needs this. Level 0 is left out because levelName would look up index -1.
    if (m_ideaTitlesMaxLevel > 0)
        m_ui->ideaTitlesMaxLevelTypeLabel->setText(levelName(m_ideaTitlesMaxLevel));
    if (m_labelNumbersMaxLevel > 0)
        m_ui->labelNumberMaxLevelTypeLabel->setText(levelName(m_labelNumbersMaxLevel));

    // This also calls includeLabelNumbersClicked, so both check boxes must already be set.
    includeIdeaTitlesClicked();
    ideaTitlesUseColorClicked();

    paintSwatches();
    showNumberingStyle();
    selectMatchingPreset();
    m_ui->paragraphIndentSB->setValue(m_textViewParagraphIndent);
    m_ui->lineHeightSB->setValue(m_textViewLineHeight);
    showParagraphStructureValues();
    updateParagraphStructureExample();

    // Both bounds are needed, because a style may hold fewer names than there are boxes, or more.
    const QList<QLineEdit *> edits = levelNameEdits();
    for (int i = 0; i < edits.size() && i < m_levelTypes.size(); ++i) {
        edits.at(i)->setText(m_levelTypes.at(i));
        // A long name shows its beginning in the narrow box.
        edits.at(i)->setCursorPosition(0);
    }
    m_ui->inTextDirectRefMacroLE->setText(m_inTextDirectRefMacro);
    m_ui->inTextIndirectRefMacroLE->setText(m_inTextIndirectRefMacro);
    // setText does not emit textEdited, so the list is filled here. With fewer than two names
    // at(0) and at(1) could not both be read; the list is then left empty and readControls keeps
    // the working level.
    fillPageBreakLevelCB(m_levelTypes.size() < 2 ? QStringList()
                                                 : QStringList({m_levelTypes.at(0), m_levelTypes.at(1)}));

    m_ui->headerLeftLE->setText(m_headerLeft);
    m_ui->headerCentreLE->setText(m_headerCentre);
    m_ui->headerRightLE->setText(m_headerRight);
    m_ui->headerStartPageSB->setValue(m_headerStartPage);
    m_ui->footerLeftLE->setText(m_footerLeft);
    m_ui->footerCentreLE->setText(m_footerCentre);
    m_ui->footerRightLE->setText(m_footerRight);
    m_ui->footerStartPageSB->setValue(m_footerStartPage);
    m_ui->swapHeaderFooterLeftRightCB->setChecked(m_swapHeaderFooterLeftRight);
    m_ui->headerAddHorizontalLineCB->setChecked(m_headerAddHorizontalLine);
    m_ui->footerAddHorizontalLineCB->setChecked(m_footerAddHorizontalLine);
}

// --- titles and levels ---

void TViewSettingsDialog::includeIdeaTitlesClicked()
{
    // Controls are only disabled, not cleared, so switching titles off and on again brings back
    // the earlier choices.
    const bool titles = m_ui->includeIdeaTitlesCheckBox->isChecked();
    // The casts give the braced list one element type; pointers to different widget classes would
    // not form a list by themselves.
    for (QWidget *control : {static_cast<QWidget *>(m_ui->ideaTitlesMaxLevelTextLabel),
                             static_cast<QWidget *>(m_ui->ideaTitlesMaxLevelSpinBox),
                             static_cast<QWidget *>(m_ui->includeLabelNumbersCheckBox),
                             static_cast<QWidget *>(m_ui->ideaTitlesColorsButtonGroup)})
        control->setEnabled(titles);
    // The label-number level depends on this check box too, so its state is worked out again.
    includeLabelNumbersClicked();
}

void TViewSettingsDialog::includeLabelNumbersClicked()
{
    // Label numbers stand before idea titles: without titles their level is not offered either.
    const bool numbers =
        m_ui->includeLabelNumbersCheckBox->isChecked() && m_ui->includeIdeaTitlesCheckBox->isChecked();
    m_ui->labelNumberMaxLevelTextLabel->setEnabled(numbers);
    m_ui->labelNumberMaxLevelSpinBox->setEnabled(numbers);
}

// The text and fill boxes keep their check marks while disabled, and readControls still reads
// them.
void TViewSettingsDialog::ideaTitlesUseColorClicked()
{
    const bool colours = m_ui->useIdeasColorCheckBox->isChecked();
    m_ui->useIdeasTextColorCheckBox->setEnabled(colours);
    m_ui->useIdeasFillColorCheckBox->setEnabled(colours);
}

// Lowering the limit also lowers the label box's value: at label level 4, a title level of 2 makes
// it 2, and its own valueChanged then updates the name beside it. Raising the title level again
// lifts only the limit; the label level stays at 2.
void TViewSettingsDialog::ideaTitlesMaxLevelChanged(int level)
{
    m_ui->labelNumberMaxLevelSpinBox->setMaximum(level);
    if (level > 0)
        m_ui->ideaTitlesMaxLevelTypeLabel->setText(levelName(level));
}

// Also runs when the box is lowered by its limit and not by the user. Level 0 has no name, so the
// old text stays.
void TViewSettingsDialog::labelNumberMaxLevelChanged(int level)
{
    if (level > 0)
        m_ui->labelNumberMaxLevelTypeLabel->setText(levelName(level));
}

// The level counts from 1 and must be at least 1. Levels past the last name take the last name:
// with two names, level 5 gives index min(4, 1), the second name. Names come from the working
// copy, so text typed into the boxes shows here only after readControls.
QString TViewSettingsDialog::levelName(int level) const
{
    if (m_levelTypes.isEmpty())
        return QString();
    return m_levelTypes.at(qMin(level - 1, m_levelTypes.size() - 1));
}

// The order is the level order. readControls and updateControls use the position in this list as
// the index of the name.
QList<QLineEdit *> TViewSettingsDialog::levelNameEdits() const
{
    return {m_ui->lt1LE, m_ui->lt2LE, m_ui->lt3LE, m_ui->lt4LE, m_ui->lt5LE,
            m_ui->lt6LE, m_ui->lt7LE, m_ui->lt8LE, m_ui->lt9LE};
}

// Matches the signature of textEdited; the text is ignored because the list is rebuilt from both
// boxes, whichever of the nine was edited.
void TViewSettingsDialog::documentLevelNomenclatureChanged(const QString &)
{
    documentLevelNomenclatureChanged();
}

void TViewSettingsDialog::documentLevelNomenclatureChanged()
{
    fillPageBreakLevelCB({m_ui->lt1LE->text(), m_ui->lt2LE->text()});
}

// Item data counts from 1, so the first name stands for level 1. The chosen level must be read
// before clear(), which drops the current item. A level without an item, such as 3, ends with
// nothing selected, and readControls then keeps the working value.
void TViewSettingsDialog::fillPageBreakLevelCB(const QStringList &names)
{
    QComboBox *box = m_ui->pageBreakLevelCB;
    // A level chosen since the page was loaded stays chosen while names are edited.
    const int level = comboBoxData(box, m_insertPageBreakLevel);
    box->clear();
    for (int i = 0; i < names.size(); ++i)
        box->addItem(names.at(i), i + 1);
    selectComboBoxData(box, level);
}

// --- help ---

void TViewSettingsDialog::showInTextDirectRefMacroHelp()
{
    // The names between percent signs are literal text for the reader; arg() is not applied, so
    // they stay as written. Each table row is its own tr() string and can be translated
    // separately.
    const QString help =
        tr("<html><body>The in-text reference style is a macro which is used when you refer to sections of your "
           "own document. References enclosed in brackets are called \"indirect\", otherwise they are called "
           "\"direct\".<br><br>\n"
           "Example for direct reference: \"As discussed in [ideatitle] we have observed ...\"<br>\n"
           "Example for indirect reference: \"We have observed an increase in wealth ([ideatitle]) but in "
           "addition...\"<br>\n"
           "<br>\nThe following values can be used in the macro:<br><table>\n"
           "<tr><td>Variable</td><td>Value</td></tr>\n")
        + tr("<tr><td>%leveltype%</td><td>Level Type (e.g. Chapter, Section, etc..)</td></tr>\n")
        + tr("<tr><td>%fullid%</td><td>Section identifier (e.g 2.3.1)</td></tr>\n")
        + tr("<tr><td>%title%</td><td>Section title</td></tr>\n") + QLatin1String("<br>") + QLatin1String("</table>")
        + Document::DocumentSettings::htmlStyleTagsHelpText();
    UIUtil::showLongMessage(this, QMessageBox::NoIcon, tr("In-Text Reference Macro"), tr("In-Text Reference Macro"),
                            help, QString(), QMessageBox::Ok, QMessageBox::Ok);
}

void TViewSettingsDialog::showHelpHeaderFooter()
{
    // The italic tags in the example are escaped so that rich text shows them as typed characters
    // instead of applying them.
    const QString help =
        tr("<html><body>The header and footer macros define the text printed at the top and the bottom of every "
           "page. Font and color are set on the <b>Text Style</b> tab. The <b>Left</b>, <b>Centre</b> and "
           "<b>Right</b> fields are printed justified to the left, the centre and the right of the page. The "
           "values of the variables depend on the document and on the position of the header or footer.<br><br>\n"
           "Example: &lt;i&gt;'Page %pageno% of %nopages%'&lt;/i&gt;<br>\n"
           "<br>\nThe following values can be used in the macro:<br><table>\n"
           "<tr><td>Variable</td><td>Value</td></tr>\n")
        + tr("<tr><td>%author%</td><td>The name in the <b>Author</b> field in Document->Properties</td></tr>\n")
        + tr("<tr><td>%title%</td><td>The name in the <b>Title</b> field in Document->Properties</td></tr>\n")
        + tr("<tr><td>%pageno%</td><td>The current page number.</td></tr>\n")
        + tr("<tr><td>%nopages%</td><td>The total number of pages.</td></tr>\n")
        + tr("<tr><td>%chapterid%</td><td>The current chapter identifier (i.e. the number).</td></tr>\n")
        + tr("<tr><td>%chaptertitle%</td><td>The current chapter title.</td></tr>\n")
        + QLatin1String("</table><br>\n") + Document::DocumentSettings::htmlStyleTagsHelpText()
        + QLatin1String("</body></html>\n");
    UIUtil::showLongMessage(this, QMessageBox::NoIcon, tr("Header/Footer Macros"),
                            tr("Header/Footer Macro Description"), help, QString(), QMessageBox::Ok,
                            QMessageBox::Ok);
}

} // namespace TViewSettingsUI
} // namespace Orvan
