/*
 * Runs the controls for text fonts and colours, the editor colours and the paragraph-structure
 * highlighting. Each choose method opens a dialog on the current value and names a set slot, which
 * stores the result and refreshes what shows it. Fonts and colours of text kinds are held by the
 * items of the font list, while editor and structure colours are held in the dialog's own members.
 * Two example texts are redrawn from those members, so a member has to be stored before its
 * example is updated. Optional features decide which list entries are made and whether the
 * paragraph-structure tab stays.
 */
#include "textview/settings/TViewSettingsDialog.h"

#include "core/StyleKeyTables.h"
#include "document/styles/TextViewStyle.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "richtext/HtmlFragments.h"
#include "richtext/TextForms.h"
#include "richtext/UIHelpers.h"
#include "textview/settings/FontListItem.h"
#include "textview/settings/PageControlValues.h"
#include "widgets/controls/DialogHelpers.h"
#include "widgets/controls/ParagraphStructureHighlighter.h"

#include "ui_TViewSettingsDialogBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>

namespace Orvan {
namespace TViewSettingsUI {

using Document::TextViewStyle;
using FeatureMan::FeatureManager;

namespace {

// Room beside a column's widest text.
const int ColumnPadding = 20;

} // namespace

// The paragraph-structure controls are not connected here but in setupParagraphStructure(). The
// list's slot has two overloads, so the one that takes both items has to be picked explicitly.
void TViewSettingsDialog::connectStyleControls()
{
    connect(m_ui->fontListView, &QTreeWidget::currentItemChanged, this,
            qOverload<QTreeWidgetItem *, QTreeWidgetItem *>(&TViewSettingsDialog::currentFontListItemChanged));
    connect(m_ui->chooseItemFontPB, &QPushButton::clicked, this, &TViewSettingsDialog::chooseItemFontClicked);
    connect(m_ui->chooseItemColorPB, &QPushButton::clicked, this, &TViewSettingsDialog::chooseItemColorClicked);
    connect(m_ui->chooseBackgroundColorPB, &QPushButton::clicked, this, &TViewSettingsDialog::chooseBackgroundColor);
    connect(m_ui->chooseSelectionBackgroundColorPB, &QPushButton::clicked, this,
            &TViewSettingsDialog::chooseSelectionBackgroundColor);
    connect(m_ui->chooseSelectionTextColorPB, &QPushButton::clicked, this,
            &TViewSettingsDialog::chooseSelectionTextColor);
    connect(m_ui->chooseFindBackgroundColorPB, &QPushButton::clicked, this,
            &TViewSettingsDialog::chooseFindBackgroundColor);
    connect(m_ui->chooseFindTextColorPB, &QPushButton::clicked, this, &TViewSettingsDialog::chooseFindTextColor);
}

// --- text styles ---

void TViewSettingsDialog::createFontList(const TextViewStyle *style)
{
    // The order of the add calls is the order of the rows. "Normal Text" depends on no feature, so
    // the list has at least one entry and first() below is valid.
    QTreeWidget *list = m_ui->fontListView;
    const auto add = [this, list, style](const QString &name, int kind) {
        m_fontListItems << new FontListItem(list, name, style, kind);
    };
    add(tr("Normal Text"), FontListItem::NormalText);
    if (FeatureManager::isEnabled(FeatureMan::TextViewDifferentPastedFont))
        add(tr("Pasted Text"), FontListItem::PastedText);
    if (FeatureManager::isEnabled(FeatureMan::HeaderFooter)) {
        add(tr("Header Text"), FontListItem::HeaderText);
        add(tr("Footer Text"), FontListItem::FooterText);
    }
    // A heading passes its level as its kind, so "Heading 3" is made with kind 3; the same
    // parameter carries the named kinds above.
    for (int level = 1; level <= TextViewStyle::HeadingLevels; ++level)
        add(tr("Heading %1").arg(level), level);

    // Measures the columns only now that the rows exist. A column that needs 120 pixels ends up
    // 140 wide.
    for (int column = 0; column < list->columnCount(); ++column) {
        list->resizeColumnToContents(column);
        list->setColumnWidth(column, list->columnWidth(column) + ColumnPadding);
    }
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setCurrentItem(m_fontListItems.first());
    // Called directly so that the detail fields are filled even if the list's change signal is not
    // connected yet.
    currentFontListItemChanged(m_fontListItems.first());
    // The name and font fields only report the selected item; its font and colour change through
    // the two buttons.
    m_ui->itemLineEdit->setReadOnly(true);
    m_ui->itemFontLE->setReadOnly(true);
    m_ui->itemSampleLineEdit->setText(FontListItem::sampleText());
}

// Null when nothing is selected or the current item is of another type, so callers test the result
// before using it.
FontListItem *TViewSettingsDialog::currentFontListItem() const
{
    return dynamic_cast<FontListItem *>(m_ui->fontListView->currentItem());
}

// Exists to match the signal's two arguments; the previous item needs no work, since its values
// are already stored in it.
void TViewSettingsDialog::currentFontListItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *)
{
    currentFontListItemChanged(current);
}

// A null item, which the tree reports when the selection goes away, leaves the fields showing the
// last entry.
void TViewSettingsDialog::currentFontListItemChanged(QTreeWidgetItem *current)
{
    if (auto *item = dynamic_cast<FontListItem *>(current))
        showFontListItem(item);
}

// Reads everything from the item, so it also serves as the refresh after setItemFont() and
// setItemColor() have changed it.
void TViewSettingsDialog::showFontListItem(FontListItem *item)
{
    paintSwatch(m_ui->itemColorTL, item->color());
    m_ui->itemLineEdit->setText(item->name());
    m_ui->itemFontLE->setText(item->fontDescription());
    QLineEdit *sample = m_ui->itemSampleLineEdit;
    sample->setFont(item->font());
    // Changes a copy of the sample's own palette, so its other colours stay as they were. All
    // covers the active, inactive and disabled states alike.
    QPalette palette = sample->palette();
    palette.setColor(QPalette::All, QPalette::Text, item->color());
    sample->setPalette(palette);
}

// The chosen font comes back through the slot named in SLOT(). That name is matched as text at run
// time, so renaming setItemFont or changing its parameter breaks the link without a compile error.
void TViewSettingsDialog::chooseItemFontClicked()
{
    if (FontListItem *item = currentFontListItem())
        UIUtil::openFontDialog(this, tr("Select Item Font"), item->font(), this, SLOT(setItemFont(QFont)), nullptr);
}

void TViewSettingsDialog::setItemFont(const QFont &font)
{
    // Looks up the current item anew instead of remembering the one the dialog was opened for, so
    // the font goes to the item selected at this moment.
    FontListItem *item = currentFontListItem();
    if (!item)
        return;
    item->setFont(font);
    showFontListItem(item);
    QTreeWidget *list = m_ui->fontListView;
    // The new font description may need another width. Shrinking to the contents first keeps the
    // padding from adding up: without it, each change of font would widen the column by another 20
    // pixels.
    list->resizeColumnToContents(1);
    list->setColumnWidth(1, list->columnWidth(1) + ColumnPadding);
}

void TViewSettingsDialog::chooseItemColorClicked()
{
    if (FontListItem *item = currentFontListItem())
        UIUtil::openColorDialog(this, tr("Select Item Color"), item->color(), this, SLOT(setItemColor(QColor)), nullptr);
}

void TViewSettingsDialog::setItemColor(const QColor &colour)
{
    // Like setItemFont(), works on the item selected now. The column widths are not measured
    // again, as only the colour changes.
    FontListItem *item = currentFontListItem();
    if (!item)
        return;
    item->setColor(colour);
    showFontListItem(item);
}

// --- editor colours ---

void TViewSettingsDialog::paintSwatch(QLabel *swatch, const QColor &colour)
{
    // The pixmap takes the size the label has at this moment, so the colour fills the whole
    // swatch.
    QPixmap pixmap(swatch->size());
    pixmap.fill(colour);
    swatch->setPixmap(pixmap);
}

// Covers the five editor colours only, and leaves both examples untouched; the structure colours
// are painted by showParagraphStructureValues().
void TViewSettingsDialog::paintSwatches()
{
    paintSwatch(m_ui->backgroundColorTL, m_textViewBackgroundColor);
    paintSwatch(m_ui->selectionBackgroundColorTL, m_textViewSelectionBackgroundColor);
    paintSwatch(m_ui->selectionTextColorTL, m_textViewSelectionTextColor);
    paintSwatch(m_ui->findBackgroundColorTL, m_textViewFindBackgroundColor);
    paintSwatch(m_ui->findTextColorTL, m_textViewFindTextColor);
}

void TViewSettingsDialog::setEditorColor(QColor &working, QLabel *swatch, const QColor &colour)
{
    // working refers to one of the editor colour members. It must be set first, because both
    // updates below read the members and not the parameter; in the other order the examples would
    // show the previous colour.
    working = colour;
    paintSwatch(swatch, colour);
    updateParagraphStructureExample();
    updateColorExample();
}

// The dialog starts from the working colour, and nothing changes until it calls the named slot.
// The other editor colours follow the same pattern, each with its own member, swatch and slot.
void TViewSettingsDialog::chooseBackgroundColor()
{
    UIUtil::openColorDialog(this, tr("Set Background Color"), m_textViewBackgroundColor, this,
                            SLOT(setBackgroundColor(QColor)), nullptr);
}

void TViewSettingsDialog::setBackgroundColor(const QColor &colour)
{
    setEditorColor(m_textViewBackgroundColor, m_ui->backgroundColorTL, colour);
}

void TViewSettingsDialog::chooseSelectionBackgroundColor()
{
    UIUtil::openColorDialog(this, tr("Set Selection Background Color"), m_textViewSelectionBackgroundColor, this,
                            SLOT(setSelectionBackgroundColor(QColor)), nullptr);
}

// Both examples are refreshed for every editor colour, though only the colour example shows the
// selection and find colours.
void TViewSettingsDialog::setSelectionBackgroundColor(const QColor &colour)
{
    setEditorColor(m_textViewSelectionBackgroundColor, m_ui->selectionBackgroundColorTL, colour);
}

void TViewSettingsDialog::chooseSelectionTextColor()
{
    UIUtil::openColorDialog(this, tr("Set Selected Text Color"), m_textViewSelectionTextColor, this,
                            SLOT(setSelectionTextColor(QColor)), nullptr);
}

void TViewSettingsDialog::setSelectionTextColor(const QColor &colour)
{
    setEditorColor(m_textViewSelectionTextColor, m_ui->selectionTextColorTL, colour);
}

void TViewSettingsDialog::chooseFindBackgroundColor()
{
    UIUtil::openColorDialog(this, tr("Set Find Background Color"), m_textViewFindBackgroundColor, this,
                            SLOT(setFindBackgroundColor(QColor)), nullptr);
}

void TViewSettingsDialog::setFindBackgroundColor(const QColor &colour)
{
    setEditorColor(m_textViewFindBackgroundColor, m_ui->findBackgroundColorTL, colour);
}

void TViewSettingsDialog::chooseFindTextColor()
{
    UIUtil::openColorDialog(this, tr("Set Find Text Color"), m_textViewFindTextColor, this,
                            SLOT(setFindTextColor(QColor)), nullptr);
}

void TViewSettingsDialog::setFindTextColor(const QColor &colour)
{
    setEditorColor(m_textViewFindTextColor, m_ui->findTextColorTL, colour);
}

// Rebuilds the whole example on each call. Paper and selection colours come from the style sheet,
// while the find colours are laid over the text as extra selections.
void TViewSettingsDialog::updateColorExample()
{
    QTextEdit *example = m_ui->textEditExampleTE;
    example->setStyleSheet(
        QStringLiteral("QTextEdit { background-color: %1; selection-background-color: %2; selection-color: %3;}")
            .arg(UIUtil::colorToHtmlString(m_textViewBackgroundColor),
                 UIUtil::colorToHtmlString(m_textViewSelectionBackgroundColor),
                 UIUtil::colorToHtmlString(m_textViewSelectionTextColor)));
    // Replacing the text drops the earlier cursor positions, so the marks and the selection have
    // to be made after this. The sentence is escaped because a translation may hold characters
    // that HTML treats as markup.
    example->setHtml(QLatin1String("<p>")
                     + tr("This is an example text which shows the color scheme for normal text, selected text and "
                          "text found using the find tool.")
                           .toHtmlEscaped()
                     + QLatin1String("</p>"));

    // The found words stand marked as the find tool marks them, the selected ones selected.
    QList<QTextEdit::ExtraSelection> marks;
    // This phrase and "selected text" below are translated separately from the sentence. Each
    // translation must occur word for word in the translated sentence, or the example shows no
    // mark or no selection.
    const QString found = tr("text found");
    QTextCursor match = example->textCursor();
    // Each search starts behind the previous match, so the loop moves forward and ends with the
    // null cursor that find() returns when nothing is left.
    while (!(match = example->document()->find(found, match)).isNull()) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = match;
        mark.format.setBackground(m_textViewFindBackgroundColor);
        mark.format.setForeground(m_textViewFindTextColor);
        marks << mark;
    }
    example->setExtraSelections(marks);
    // The widget's find() searches from its own cursor and selects what it finds, which makes the
    // phrase appear in the selection colours. Going to the start first lets it reach the phrase
    // wherever it stands.
    example->moveCursor(QTextCursor::Start);
    example->find(tr("selected text"));
}

// --- paragraph structure ---

void TViewSettingsDialog::setupParagraphStructure(const TextViewStyle *style)
{
    // Each entry carries its highlight kind as item data, so the style is read from the data and
    // not from the entry's position. Without the feature the tab is taken out, but removeTab()
    // does not delete the page, so the controls used below still exist.
    if (FeatureManager::isEnabled(FeatureMan::ShowParagraphStructure)) {
        for (int value : UIUtil::textHighlightKindValues())
            m_ui->paragraphStructureStyleCB->addItem(UIUtil::textHighlightKindText(value), value);
    } else {
        m_ui->tabWidget->removeTab(m_ui->tabWidget->indexOf(m_ui->paragraphStructurePage));
    }
    connect(m_ui->showParagraphStructureCB, &QCheckBox::clicked, this,
            &TViewSettingsDialog::showParagraphStructureClicked);
    connect(m_ui->paragraphStructureStyleCB, qOverload<int>(&QComboBox::activated), this,
            &TViewSettingsDialog::paragraphStructureStyleActivated);
    connect(m_ui->chooseTopicColorPB, &QPushButton::clicked, this, &TViewSettingsDialog::chooseTopicColorClicked);
    connect(m_ui->chooseMainArgumentColorPB, &QPushButton::clicked, this,
            &TViewSettingsDialog::chooseMainArgumentColorClicked);
    connect(m_ui->chooseConclusionColorPB, &QPushButton::clicked, this,
            &TViewSettingsDialog::chooseConclusionColorClicked);

    // Held in a QPointer that is null before this point and becomes null again if the highlighter
    // is destroyed, which is why the updates test it first.
    m_highlighter = new UIUtil::ParagraphStructureHighlighter(m_ui->paragraphStructureExampleTE);
    // Without a style the example falls back to the dialog's own font. The declaration is escaped
    // because a quoted font family would otherwise close the style attribute early.
    const QFont font = style ? style->textViewTextFont() : this->font();
    m_ui->paragraphStructureExampleTE->setHtml(
        QStringLiteral("<html><body style=\"%1\" ><p>").arg(UIUtil::cssFontDeclaration(font).toHtmlEscaped())
        + tr("This is a topic sentence. This is the main argument. There is another sentence in the main argument. "
             "This is the conclusion, leading to the next paragraph.")
        + QLatin1String("</p><p>")
        + tr("This is a the next topic sentence. This is the main argument for this topic. There is another "
             "sentence in the main argument. This is the conclusion.")
        + QLatin1String("</p></body></html>"));
}

// Shows the working values without touching the example, which updateParagraphStructureExample()
// handles. The check box must be set before the last call, because
// enableParagraphStructureControls() reads it and not the member.
void TViewSettingsDialog::showParagraphStructureValues()
{
    m_ui->showParagraphStructureCB->setChecked(m_showParagraphStructure);
    selectComboBoxData(m_ui->paragraphStructureStyleCB, m_paragraphStructureStyle);
    // Element 0 is the topic sentence, 1 the main argument and 2 the conclusion; the setters use
    // the same numbers.
    paintSwatch(m_ui->topicColorTL, m_paragraphStructureElementColors[0]);
    paintSwatch(m_ui->mainArgumentColorTL, m_paragraphStructureElementColors[1]);
    paintSwatch(m_ui->conclusionColorTL, m_paragraphStructureElementColors[2]);
    enableParagraphStructureControls(m_paragraphStructureStyle);
}

void TViewSettingsDialog::enableParagraphStructureControls(int style)
{
    // The style box needs the highlighting switched on, the swatches need a style that uses
    // colour, and the buttons need both. With highlighting on and the dash-dot style, the style
    // box stays usable while swatches and buttons are disabled.
    const bool shown = m_ui->showParagraphStructureCB->isChecked();
    // The dash-dot style tells the elements apart by the underline's pattern, not by colour.
    const bool colours = style != UIUtil::ParagraphStructureStyleEnum::UnderlineDashDot;
    m_ui->paragraphStructureStyleCB->setEnabled(shown);
    for (QLabel *swatch : {m_ui->topicColorTL, m_ui->mainArgumentColorTL, m_ui->conclusionColorTL})
        swatch->setEnabled(colours);
    for (QPushButton *choose : {m_ui->chooseTopicColorPB, m_ui->chooseMainArgumentColorPB,
                                m_ui->chooseConclusionColorPB})
        choose->setEnabled(shown && colours);
}

void TViewSettingsDialog::updateParagraphStructureExample()
{
    if (!m_highlighter)
        return;
    // Hands the full working state to the highlighter, for use after several values may have
    // changed; the slots for single values pass on only their own part.
    m_highlighter->setEnabled(m_showParagraphStructure);
    m_highlighter->setStyle(m_paragraphStructureStyle);
    // ParagraphStructureElements must not exceed 3, the size of the colour array.
    for (int element = 0; element < TextViewStyle::ParagraphStructureElements; ++element)
        m_highlighter->setElementColor(element, m_paragraphStructureElementColors[element]);
    // Only the example takes the paper colour; the page's own fields keep theirs.
    QTextEdit *example = m_ui->paragraphStructureExampleTE;
    // The paper colour goes into the palette for the active and inactive states and into the style
    // sheet as well, so both have to change together. Each call replaces the previous sheet, so
    // rules do not pile up.
    QPalette palette = example->palette();
    palette.setColor(QPalette::Active, QPalette::Base, m_textViewBackgroundColor);
    palette.setColor(QPalette::Inactive, QPalette::Base, m_textViewBackgroundColor);
    example->setPalette(palette);
    example->setStyleSheet(QStringLiteral("QTextEdit { background-color: %1}")
                               .arg(UIUtil::colorToHtmlString(m_textViewBackgroundColor)));
}

// The member is stored first, then the controls are enabled from the check box, and last the
// example is switched over.
void TViewSettingsDialog::showParagraphStructureClicked()
{
    m_showParagraphStructure = m_ui->showParagraphStructureCB->isChecked();
    enableParagraphStructureControls(comboBoxData(m_ui->paragraphStructureStyleCB, m_paragraphStructureStyle));
    if (m_highlighter)
        m_highlighter->setEnabled(m_showParagraphStructure);
}

void TViewSettingsDialog::paragraphStructureStyleActivated(int index)
{
    // Takes the kind from the item data; a missing entry would give 0, since toInt() on an empty
    // variant returns that.
    m_paragraphStructureStyle = m_ui->paragraphStructureStyleCB->itemData(index).toInt();
    enableParagraphStructureControls(m_paragraphStructureStyle);
    if (m_highlighter)
        m_highlighter->setStyle(m_paragraphStructureStyle);
}

// The element indexes the colour array without a range check, so it must be 0, 1 or 2. An invalid
// colour leaves the member, the swatch and the example as they were.
void TViewSettingsDialog::setElementColor(int element, QLabel *swatch, const QColor &colour)
{
    if (!colour.isValid())
        return;
    m_paragraphStructureElementColors[element] = colour;
    paintSwatch(swatch, colour);
    if (m_highlighter)
        m_highlighter->setElementColor(element, colour);
}

// Works like the editor colour choosers, but the result goes through setElementColor(), which
// updates only this element in the structure example.
void TViewSettingsDialog::chooseTopicColorClicked()
{
    UIUtil::openColorDialog(this, tr("Select Topic Sentence Background Color"), m_paragraphStructureElementColors[0],
                            this, SLOT(setTopicColor(QColor)), nullptr);
}

void TViewSettingsDialog::setTopicColor(const QColor &colour)
{
    setElementColor(0, m_ui->topicColorTL, colour);
}

void TViewSettingsDialog::chooseMainArgumentColorClicked()
{
    UIUtil::openColorDialog(this, tr("Select Main Argument Background Color"), m_paragraphStructureElementColors[1],
                            this, SLOT(setMainArgumentColor(QColor)), nullptr);
}

// The index here must match the one the chooser reads its starting colour from, or the dialog
// would open on another element's colour.
void TViewSettingsDialog::setMainArgumentColor(const QColor &colour)
{
    setElementColor(1, m_ui->mainArgumentColorTL, colour);
}

void TViewSettingsDialog::chooseConclusionColorClicked()
{
    UIUtil::openColorDialog(this, tr("Select Conclusion Background Color"), m_paragraphStructureElementColors[2],
                            this, SLOT(setConclusionColor(QColor)), nullptr);
}

// Completes the three elements; a further one would need its own swatch, button and slots, and a
// larger colour array.
void TViewSettingsDialog::setConclusionColor(const QColor &colour)
{
    setElementColor(2, m_ui->conclusionColorTL, colour);
}

} // namespace TViewSettingsUI
} // namespace Orvan
