/*
 * Connects the bibliography settings form to a private working copy of a BibStyle. loadFromStyle
 * fills the copy, updateControls shows it, readControls takes the simple fields back and
 * applyToStyle copies the result out. The two macro tables take another path: storeMacro writes
 * each edited cell into the working copy at once, so readControls does not touch them. Choosing a
 * citation style also changes the sort order, the default id macros and the enabled controls, but
 * those changes stay in the controls until they are read. The form must be set up and filled
 * before the signals are connected.
 */
#include "references/settings/BibSettingsDialog.h"

#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/styles/BibStyle.h"
#include "document/styles/DocumentSettings.h"
#include "framework/undo/OperationHandle.h"
#include "references/model/BibUtils.h"
#include "references/settings/BibSettingsHelpTexts.h"
#include "widgets/controls/DialogHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScroller>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>

#include <initializer_list>

namespace Orvan {
namespace BibSettingsUI {

using BibRefLib::BibUtils;
using Document::BibStyle;

namespace {

// These numbers must agree with the column order that macroTable gives its headers and resize
// modes.
enum Column { TypeColumn = 0, MacroColumn = 1 };

// Compared with the item data of the citation style box and, for the two sort values, searched for
// in the sort order box. They must therefore match the numbers that BibUtils lists for these
// choices.
constexpr int IndexedStyle = 1;
constexpr int HarvardStyle = 2;
constexpr int SortByIndex = 1;
constexpr int SortByAuthorAndYear = 2;
const char IndexMacro[] = "[%index%]";

// The combo box's first item with the data; the current item stays when none has it.
void selectData(QComboBox *box, int data)
{
    // Looking up by data rather than by position keeps the callers independent of the order in
    // which fillChoices added the items.
    const int index = box->findData(data);
    if (index >= 0)
        box->setCurrentIndex(index);
}

// The fallback is used when nothing is selected, for instance in an empty box, so that
// readControls writes the style's own value back instead of a 0.
int currentData(const QComboBox *box, int fallback)
{
    return box->currentIndex() >= 0 ? box->currentData().toInt() : fallback;
}

} // namespace

// The order matters here. The boxes and tables are filled before any signal is connected, since
// filling a table emits itemChanged and storeMacro would then write the still empty cells into the
// working copy. load comes last, when the controls, the working copy and the connections all
// exist.
BibSettingsDialog::BibSettingsDialog(QObject *document, QWidget *parent)
    : QWidget(parent)
    , DocumentStylePage(document)
{
    m_form.setupUi(this);
    QScroller::grabGesture(m_form.scrollArea->viewport(), QScroller::TouchGesture);
    // The page is the QObject parent of the working copy and deletes it, so m_working needs no
    // cleanup in the destructor.
    m_working = new BibStyle(this);
    fillChoices();
    fillMacroTable(m_form.listRefStyleTW);
    fillMacroTable(m_form.captionRefStyleTW);

    connect(m_form.refStyleCB, qOverload<int>(&QComboBox::activated), this, &BibSettingsDialog::handleRefStyleChanged);
    connect(m_form.sortOrderCB, qOverload<int>(&QComboBox::activated), this, &BibSettingsDialog::handleSortOrderChanged);
    // activated fires only for a choice made by the user. This second connection also catches the
    // changes that selectData makes in code, so the description follows when a citation style
    // selects its sort order.
    connect(m_form.sortOrderCB, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &BibSettingsDialog::handleSortOrderChanged);
    connect(m_form.maxNoAuthorsInListSB, qOverload<int>(&QSpinBox::valueChanged), this,
            &BibSettingsDialog::maxNoAuthorsInListChanged);
    connect(m_form.listRefStyleTW, &QTableWidget::itemChanged, this, &BibSettingsDialog::listStyleItemChanged);
    connect(m_form.captionRefStyleTW, &QTableWidget::itemChanged, this, &BibSettingsDialog::captionStyleItemChanged);
    connectHelpButtons();
    load();
}

BibSettingsDialog::~BibSettingsDialog() = default;

void BibSettingsDialog::fillChoices()
{
    // Each item carries its number as data, and that number, not the row, is what selectData and
    // currentData work with.
    for (int style : BibUtils::refStyles())
        m_form.refStyleCB->addItem(BibUtils::refStyleName(style), style);
    for (int algorithm : BibUtils::authorNameAlgorithms())
        m_form.authorAlgorithmCB->addItem(BibUtils::authorNameAlgorithmName(algorithm), algorithm);
    // The list names its authors with their initials or their first names only.
    for (int algorithm : {2, 3})
        m_form.authorInListAlgorithmCB->addItem(BibUtils::authorNameAlgorithmName(algorithm), algorithm);
    for (int order : BibUtils::sortOrders())
        m_form.sortOrderCB->addItem(BibUtils::sortOrderName(order), order);
}

// Both cells of a row carry the reference type as their QTableWidgetItem type. showMacros reads it
// from the name cell and storeMacro from the edited cell, so neither has to map a row back to its
// type. The macro cells start empty and are filled later by showMacros.
void BibSettingsDialog::fillMacroTable(QTableWidget *table)
{
    const QList<BibUtils::RefType> types = BibUtils::refTypes();
    table->setRowCount(types.size());
    for (int row = 0; row < types.size(); ++row) {
        const int type = types.at(row);
        // The type's cell is read-only: an edit there would overwrite the row's macro.
        auto *name = new QTableWidgetItem(BibUtils::refTypeName(type), type);
        // Leaving out Qt::ItemIsEditable is what makes the cell read-only; it can still be
        // selected.
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table->setItem(row, TypeColumn, name);
        table->setItem(row, MacroColumn, new QTableWidgetItem(QString(), type));
    }
    table->resizeColumnToContents(TypeColumn);
}

// --- the page protocol

QWidget *BibSettingsDialog::widget()
{
    return this;
}

QString BibSettingsDialog::helpPage()
{
    return tr("bibliography_settings.html", "the html page to be shown for bibliography settings");
}

int BibSettingsDialog::settingsFlags()
{
    return Document::DocumentSettings::Bib;
}

BibStyle *BibSettingsDialog::styleOf(Document::DocumentSettings *settings) const
{
    return settings->bibStyle();
}

// Runs the base class's apply inside one undo operation. Without a DocumentObj or an undo stack
// the values are still applied, only not grouped.
void BibSettingsDialog::apply()
{
    // Every value the page changes is one step for the user, undone together.
    auto *document = qobject_cast<Document::DocumentObj *>(this->document());
    // Declared outside the if so that the handle lives until the base class has finished applying.
    OrvanUtil::OperationHandle operation;
    if (document && document->undoStack())
        operation = OrvanUtil::OperationHandle(document->undoStack(), tr("Bibliography Style"));
    DocumentStylePage::apply();
}

// Copies instead of keeping the pointer, so edits on the page do not reach the given style before
// applyToStyle.
void BibSettingsDialog::loadFromStyle(const BibStyle *style)
{
    m_working->copyFrom(style);
}

void BibSettingsDialog::applyToStyle(BibStyle *style)
{
    style->copyFrom(m_working);
}

// --- controls and the working copy

void BibSettingsDialog::updateControls()
{
    // Runs from the working copy to the controls. A field added here needs its counterpart in
    // readControls, or edits to it are lost.
    const BibStyle &style = *m_working;
    m_form.dateFormatLE->setText(style.dateFormat());
    m_form.maxNoAuthorsInTextSB->setValue(style.maxNoAuthorsInText());
    m_form.andAuthorDirectStringLE->setText(style.andAuthorDirectString());
    m_form.andAuthorIndirectStringLE->setText(style.andAuthorIndirectString());
    m_form.etalAuthorStringLE->setText(style.etalAuthorString());
    m_form.sortAuthorsInRefCB->setChecked(style.sortAuthorsInRef());
    m_form.unknownAuthorLE->setText(style.unknownAuthorString());
    m_form.unknownYearLE->setText(style.unknownYearString());
    m_form.inTextIdStyleStringLE->setText(style.inTextIdStyleString());
    m_form.inTextIdConcatStringLE->setText(style.inTextIdConcatString());
    m_form.inTextIdLastConcatStringLE->setText(style.inTextIdLastConcatString());
    m_form.inTextQuoteStyleStringLE->setText(style.inTextQuoteStyleString());
    m_form.bibTitleLE->setText(style.bibTitle());
    m_form.inListIdStyleStringLE->setText(style.inListIdStyleString());
    m_form.maxNoAuthorsInListSB->setValue(style.maxNoAuthorsInList());
    m_form.inListIndentSB->setValue(style.inListIndent());

    // The combo boxes come before applyEnablingRules, which reads the citation style from its box
    // rather than from the working copy.
    selectData(m_form.refStyleCB, style.refStyle());
    selectData(m_form.authorAlgorithmCB, style.authorNameAlgorithm());
    selectData(m_form.authorInListAlgorithmCB, style.authorNameInListAlgorithm());
    selectData(m_form.sortOrderCB, style.sortOrder());
    // Selecting in code does not emit activated, and currentIndexChanged stays silent when the
    // index is already right, so both descriptions are set directly.
    m_form.refStyleDescriptionTL->setText(BibUtils::refStyleDescription(style.refStyle()));
    m_form.sortOrderDescriptionTL->setText(BibUtils::sortOrderDescription(style.sortOrder()));
    // setValue emits nothing when the value stays the same. A box that starts at 0 and loads a 0
    // would otherwise never show its "All Authors" text.
    maxNoAuthorsInListChanged(style.maxNoAuthorsInList());
    applyEnablingRules();
    showMacros(m_form.listRefStyleTW, false);
    showMacros(m_form.captionRefStyleTW, true);
}

// Fills the macro column from the working copy, taking the caption macros or the list macros
// depending on captions. Rows are matched by the type stored in the name cell.
void BibSettingsDialog::showMacros(QTableWidget *table, bool captions)
{
    // Without the blocker each setText would emit itemChanged, and storeMacro would write the text
    // just read back into the working copy. The cells still repaint, because the table's model is
    // a separate object whose signals are not blocked.
    const QSignalBlocker blocker(table);
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *name = table->item(row, TypeColumn);
        if (!name)
            continue;
        const int type = name->type();
        const Document::BibMacroForType entry =
            captions ? m_working->captionStyleForType(type) : m_working->listTextMacroForType(type);
        // A refType of 0 leaves the row's macro cell as it was.
        if (entry.refType == 0)
            continue;
        QTableWidgetItem *cell = table->item(row, MacroColumn);
        if (!cell) {
            // The new cell must carry the type as well, since storeMacro takes it from the edited
            // cell.
            cell = new QTableWidgetItem(QString(), type);
            table->setItem(row, MacroColumn, cell);
        }
        cell->setText(entry.macro);
        cell->setToolTip(entry.macro);
    }
}

// The reverse of updateControls for everything except the macro tables, whose edits storeMacro has
// already put into the working copy. Combo boxes without a selection keep the working copy's
// present value.
void BibSettingsDialog::readControls()
{
    BibStyle &style = *m_working;
    style.setRefStyle(currentData(m_form.refStyleCB, style.refStyle()));
    style.setAuthorNameAlgorithm(currentData(m_form.authorAlgorithmCB, style.authorNameAlgorithm()));
    style.setDateFormat(m_form.dateFormatLE->text());
    style.setMaxNoAuthorsInText(m_form.maxNoAuthorsInTextSB->value());
    style.setAndAuthorDirectString(m_form.andAuthorDirectStringLE->text());
    style.setAndAuthorIndirectString(m_form.andAuthorIndirectStringLE->text());
    style.setEtalAuthorString(m_form.etalAuthorStringLE->text());
    style.setSortAuthorsInRef(m_form.sortAuthorsInRefCB->isChecked());
    style.setUnknownAuthorString(m_form.unknownAuthorLE->text());
    style.setUnknownYearString(m_form.unknownYearLE->text());
    style.setInTextIdStyleString(m_form.inTextIdStyleStringLE->text());
    style.setInTextIdConcatString(m_form.inTextIdConcatStringLE->text());
    style.setInTextIdLastConcatString(m_form.inTextIdLastConcatStringLE->text());
    style.setInTextQuoteStyleString(m_form.inTextQuoteStyleStringLE->text());
    style.setBibTitle(m_form.bibTitleLE->text());
    style.setInListIdStyleString(m_form.inListIdStyleStringLE->text());
    style.setAuthorNameInListAlgorithm(currentData(m_form.authorInListAlgorithmCB, style.authorNameInListAlgorithm()));
    style.setMaxNoAuthorsInList(m_form.maxNoAuthorsInListSB->value());
    style.setInListIndent(m_form.inListIndentSB->value());
    style.setSortOrder(currentData(m_form.sortOrderCB, style.sortOrder()));
}

// Works on the style shown in the box, which may not have reached the working copy yet. With style
// 2 the four author name controls are enabled and the three citation id controls disabled; style 1
// gives the opposite, and any other style disables both groups.
void BibSettingsDialog::applyEnablingRules()
{
    const int style = currentData(m_form.refStyleCB, m_working->refStyle());
    // Author names are formed only for author-year citations, the citation id only for indexed.
    const bool harvard = style == HarvardStyle;
    for (QWidget *widget : std::initializer_list<QWidget *>{m_form.authorAlgorithmL, m_form.authorAlgorithmCB,
                                                           m_form.authorInListAlgorithmL, m_form.authorInListAlgorithmCB})
        widget->setEnabled(harvard);
    const bool indexed = style == IndexedStyle;
    for (QWidget *widget : std::initializer_list<QWidget *>{m_form.inTextIdStyleStringL, m_form.inTextIdStyleStringLE,
                                                           m_form.inTextIdStyleStringHelpPB})
        widget->setEnabled(indexed);
}

// --- choices

void BibSettingsDialog::handleRefStyleChanged(int index)
{
    // The index is checked because this is a public slot, and an index outside the list has no
    // item data to describe.
    if (index >= 0 && index < m_form.refStyleCB->count())
        m_form.refStyleDescriptionTL->setText(BibUtils::refStyleDescription(m_form.refStyleCB->itemData(index).toInt()));
    // The fallback 0 matches neither style, so with nothing selected no defaults are filled in.
    const int style = currentData(m_form.refStyleCB, 0);
    if (style == IndexedStyle) {
        // Only an empty field gets the default macro, so text the user has typed survives a change
        // of style. Choosing style 1 with both id fields empty puts "[%index%]" into each and
        // selects the sort order whose data is 1.
        if (m_form.inTextIdStyleStringLE->text().isEmpty())
            m_form.inTextIdStyleStringLE->setText(QLatin1String(IndexMacro));
        selectData(m_form.sortOrderCB, SortByIndex);
        if (m_form.inListIdStyleStringLE->text().isEmpty())
            m_form.inListIdStyleStringLE->setText(QLatin1String(IndexMacro));
    } else if (style == HarvardStyle) {
        // The id fields keep their text here; applyEnablingRules below only disables the in-text
        // one.
        selectData(m_form.sortOrderCB, SortByAuthorAndYear);
    }
    applyEnablingRules();
}

// A user's choice of a different order arrives twice, through activated and currentIndexChanged.
// Both calls set the same description.
void BibSettingsDialog::handleSortOrderChanged(int index)
{
    if (index >= 0 && index < m_form.sortOrderCB->count())
        m_form.sortOrderDescriptionTL->setText(BibUtils::sortOrderDescription(m_form.sortOrderCB->itemData(index).toInt()));
}

void BibSettingsDialog::maxNoAuthorsInListChanged(int value)
{
    // Zero stands for no limit on the authors in the list, and the label beside the box says so;
    // with other values the label is empty.
    m_form.maxNoAuthorsInListExampleTL->setText(value == 0 ? tr("All Authors") : QString());
}

// Takes one edited cell into the working copy without waiting for readControls. The cell's own
// item type tells which reference type the macro belongs to.
void BibSettingsDialog::storeMacro(QTableWidget *table, QTableWidgetItem *item, bool captions)
{
    if (!item)
        return;
    const int type = item->type();
    // setToolTip and setText below change items and would emit itemChanged, entering this method
    // again for the same edit and for each sibling row.
    const QSignalBlocker blocker(table);
    // A long macro is cut in its cell; the tip shows it whole.
    item->setToolTip(item->text());
    if (captions)
        m_working->setCaptionStyleForType(type, item->text());
    else
        m_working->setListTextMacroForType(type, item->text());
    // Two rows may name one type ("Film" and "Film still photograph"): both show its macro.
    for (int row = 0; row < table->rowCount(); ++row) {
        // The edited cell itself is left out, as it already holds the text; only other macro cells
        // with the same type are updated.
        QTableWidgetItem *cell = table->item(row, MacroColumn);
        if (cell && cell != item && cell->type() == type) {
            cell->setText(item->text());
            cell->setToolTip(item->text());
        }
    }
}

void BibSettingsDialog::listStyleItemChanged(QTableWidgetItem *item)
{
    storeMacro(m_form.listRefStyleTW, item, false);
}

void BibSettingsDialog::captionStyleItemChanged(QTableWidgetItem *item)
{
    storeMacro(m_form.captionRefStyleTW, item, true);
}

// --- help

void BibSettingsDialog::connectHelpButtons()
{
    using Slot = void (BibSettingsDialog::*)();
    // Entry n is connected to helpButtons[n], so this order must follow the Help constants that
    // index the buttons. Because the array has HelpCount entries, a constant added without a
    // handler here would leave a null member pointer at the end.
    const Slot handlers[HelpCount] = {
        &BibSettingsDialog::bibTitleHelpClicked,
        &BibSettingsDialog::refStyleHelpClicked,
        &BibSettingsDialog::authorAlgorithmHelpClicked,
        &BibSettingsDialog::authorInListAlgorithmHelpClicked,
        &BibSettingsDialog::sortOrderHelpClicked,
        &BibSettingsDialog::dateFormatHelpClicked,
        &BibSettingsDialog::maxNoAuthorsInTextHelpClicked,
        &BibSettingsDialog::maxNoAuthorsInListHelpClicked,
        &BibSettingsDialog::andAuthorDirectStringHelpClicked,
        &BibSettingsDialog::andAuthorIndirectStringHelpClicked,
        &BibSettingsDialog::etalAuthorStringHelpClicked,
        &BibSettingsDialog::sortAuthorsInRefHelpClicked,
        &BibSettingsDialog::unknownAuthorHelpClicked,
        &BibSettingsDialog::unknownYearHelpClicked,
        &BibSettingsDialog::inTextIdStyleStringHelpClicked,
        &BibSettingsDialog::inTextIdConcatStringHelpClicked,
        &BibSettingsDialog::inTextIdLastConcatStringHelpClicked,
        &BibSettingsDialog::inListIdStyleStringHelpClicked,
        &BibSettingsDialog::inListIndentHelpClicked,
        &BibSettingsDialog::inTextQuoteStyleStringHelpClicked,
    };
    // Needs every button to exist already, which holds because setupUi creates one with each
    // settings row.
    for (int help = 0; help < HelpCount; ++help)
        connect(m_form.helpButtons[help], &QPushButton::clicked, this, handlers[help]);
}

// Title, text and body are all looked up with the same help number, so a slot only has to pass its
// constant.
void BibSettingsDialog::showHelp(int help)
{
    UIUtil::showLongMessage(this, QMessageBox::NoIcon, helpTitle(help), helpText(help), helpBody(help), QString(),
                            QMessageBox::Ok, QMessageBox::Ok);
}

// These slots differ only in the constant they pass, which must be the one whose button
// connectHelpButtons ties to the slot.
void BibSettingsDialog::bibTitleHelpClicked() { showHelp(HelpBibTitle); }
void BibSettingsDialog::refStyleHelpClicked() { showHelp(HelpRefStyle); }
void BibSettingsDialog::authorAlgorithmHelpClicked() { showHelp(HelpAuthorAlgorithm); }
void BibSettingsDialog::authorInListAlgorithmHelpClicked() { showHelp(HelpAuthorInListAlgorithm); }
void BibSettingsDialog::sortOrderHelpClicked() { showHelp(HelpSortOrder); }
void BibSettingsDialog::dateFormatHelpClicked() { showHelp(HelpDateFormat); }
void BibSettingsDialog::maxNoAuthorsInTextHelpClicked() { showHelp(HelpMaxNoAuthorsInText); }
void BibSettingsDialog::maxNoAuthorsInListHelpClicked() { showHelp(HelpMaxNoAuthorsInList); }
void BibSettingsDialog::andAuthorDirectStringHelpClicked() { showHelp(HelpAndAuthorDirect); }
void BibSettingsDialog::andAuthorIndirectStringHelpClicked() { showHelp(HelpAndAuthorIndirect); }
void BibSettingsDialog::etalAuthorStringHelpClicked() { showHelp(HelpEtalAuthor); }
void BibSettingsDialog::sortAuthorsInRefHelpClicked() { showHelp(HelpSortAuthorsInRef); }
void BibSettingsDialog::unknownAuthorHelpClicked() { showHelp(HelpUnknownAuthor); }
void BibSettingsDialog::unknownYearHelpClicked() { showHelp(HelpUnknownYear); }
void BibSettingsDialog::inTextIdStyleStringHelpClicked() { showHelp(HelpInTextIdStyle); }
void BibSettingsDialog::inTextIdConcatStringHelpClicked() { showHelp(HelpInTextIdConcat); }
void BibSettingsDialog::inTextIdLastConcatStringHelpClicked() { showHelp(HelpInTextIdLastConcat); }
void BibSettingsDialog::inListIdStyleStringHelpClicked() { showHelp(HelpInListIdStyle); }
void BibSettingsDialog::inListIndentHelpClicked() { showHelp(HelpInListIndent); }
void BibSettingsDialog::inTextQuoteStyleStringHelpClicked() { showHelp(HelpInTextQuoteStyle); }

} // namespace BibSettingsUI
} // namespace Orvan
