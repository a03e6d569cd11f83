/*
 * Edits a table-of-contents style through member copies of its values. loadFromStyle fills the
 * copy, updateControls shows it, readControls takes the edits back and applyToStyle writes it to a
 * style. readControls compares controls with the copy, so it needs a copy that updateControls has
 * shown before. Idea kinds live in three parallel lists, and the table shows only some of them,
 * each row finding its list index through the kind number stored in its first cell. The two level
 * lists are refilled whenever the text view style changes.
 */
#include "textview/settings/TOCSettingsDialog.h"

#include "document/ideas/IdeaNodeTypes.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/TOCStyle.h"
#include "document/styles/TextViewStyle.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "textview/settings/PageControlValues.h"

#include "ui_TOCSettingsDialogBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>

namespace Orvan {
namespace TOCSettingsUI {

using Document::IdeaNodeTypes::IdeaNodeType;
using Document::TOCStyle;
using FeatureMan::FeatureManager;

namespace {

// The KindColumn cell also carries the kind number under Qt::UserRole, which is how a row is
// matched to the working copy.
enum Column { KindColumn = 0, UsesLabelColumn = 1, IncludedColumn = 2 };

const int LevelCount = 9;

// The check cell of a row, made when the row lacks it.
QTableWidgetItem *checkCell(QTableWidget *table, int row, int column)
{
    QTableWidgetItem *cell = table->item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        // Without Qt::ItemIsEditable the user can tick the cell but not type into it.
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // The table takes ownership of the cell, so nothing here deletes it.
        table->setItem(row, column, cell);
    }
    return cell;
}

} // namespace

TOCSettingsDialog::TOCSettingsDialog(QObject *document, QWidget *parent)
    : QWidget(parent)
    , DocumentStylePage(document)
    , m_ui(std::make_unique<Ui::TOCSettingsDialogBase>())
{
    m_ui->setupUi(this);
    // The three lists share one index and are sized once, here. Anything that reorders or resizes
    // one of them must do the same to the others.
    const QList<int> kinds = Document::IdeaNodeTypes::allTypes();
    m_ideaTypes = QVector<int>(kinds.cbegin(), kinds.cend());
    m_includeInTOC = QVector<bool>(m_ideaTypes.size(), false);
    m_usesLabel = QVector<bool>(m_ideaTypes.size(), false);
    addIdeaTypeRows();

    connect(m_ui->indentTOCLevelCB, &QCheckBox::clicked, this, &TOCSettingsDialog::indentTOCLevelClicked);
    // Without document settings there is nothing to follow, and the call below then returns before
    // it fills the level lists.
    if (Document::DocumentSettings *settings = documentSettings()) {
        connect(settings, &Document::DocumentSettings::textViewStyleChanged, this,
                &TOCSettingsDialog::handleTextViewStyleChanged);
    }
    // The level lists need their items before updateControls can select in them; in an empty list
    // every selection ends as no selection.
    handleTextViewStyleChanged();
    // The hidden box is still filled and read like the others, so the stored word count level
    // passes through unchanged while the feature is off.
    if (!FeatureManager::isEnabled(FeatureMan::ShowWordCount)) {
        m_ui->showWordCountMaxLevelTL->hide();
        m_ui->showWordCountMaxLevelCB->hide();
    }
    load();
}

// Defined here because the header only declares the Ui class, and unique_ptr needs the complete
// type to delete it.
TOCSettingsDialog::~TOCSettingsDialog() = default;

// The settings must not be null; they are used without a check.
TOCStyle *TOCSettingsDialog::styleOf(Document::DocumentSettings *settings) const
{
    return settings->tocStyle();
}

void TOCSettingsDialog::addIdeaTypeRows()
{
    QTableWidget *table = m_ui->ideaTypeTOCTW;
    // Hyperlinks, references, tables and images are parts of other ideas' text, never entries.
    for (int kind : qAsConst(m_ideaTypes)) {
        if (!FeatureManager::isNodeTypeEnabled(kind) || Document::IdeaNodeTypes::isHyperlinkReferenceTableOrImage(kind))
            continue;
        const int row = table->rowCount();
        table->insertRow(row);
        auto *name = new QTableWidgetItem(Document::IdeaNodeTypes::displayName(kind));
        // Row numbers and list indexes drift apart once a kind is skipped: if the second of three
        // kinds has no row, the third sits in row 1 but has index 2. The stored kind number
        // bridges the gap.
        name->setData(Qt::UserRole, kind);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table->setItem(row, KindColumn, name);
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setSectionResizeMode(KindColumn, QHeaderView::ResizeToContents);
    // As tall as its rows, so that the settings below stand close to it.
    int height = 2 * table->frameWidth() + table->horizontalHeader()->sizeHint().height();
    for (int row = 0; row < table->rowCount(); ++row)
        height += table->rowHeight(row);
    table->setFixedHeight(height);
}

// --- the page protocol ---

QWidget *TOCSettingsDialog::widget()
{
    return this;
}

QString TOCSettingsDialog::helpPage()
{
    // The file name goes through tr() so that a translation can name a help page in its own
    // language.
    return tr("toc_settings.html", "the html page to be shown for table of contents settings");
}

int TOCSettingsDialog::settingsFlags()
{
    return Document::DocumentSettings::TOC;
}

// --- the working copy ---

void TOCSettingsDialog::loadFromStyle(const TOCStyle *style)
{
    if (!style)
        return;
    m_maxTOCLevel = style->maxTOCLevel();
    m_indentTOCLevel = style->indentTOCLevel();
    m_dropTrailingDotInTOC = style->dropTrailingDotInTOC();
    m_useFullLabelNumberInTOC = style->useFullLabelNumberInTOC();
    m_labelNumberColumnWidthInTOC = style->labelNumberColumnWidthInTOC();
    m_titleColumnWidthInTOC = style->titleColumnWidthInTOC();
    m_pageNumberColumnWidthInTOC = style->pageNumberColumnWidthInTOC();
    m_showWordCountMaxLevel = style->showWordCountMaxLevel();
    // This covers kinds without a table row too. applyToStyle writes the flags of every kind, so a
    // kind left out here would lose its setting.
    for (int i = 0; i < m_ideaTypes.size(); ++i) {
        const auto kind = IdeaNodeType(m_ideaTypes.at(i));
        m_includeInTOC[i] = style->includeIdeaTypeInTOC(kind);
        m_usesLabel[i] = style->ideaTypeUsesLabel(kind);
    }
}

void TOCSettingsDialog::updateControls()
{
    // A stored level outside 0 to 8 matches no item and leaves the box without a current one. For
    // a stored 12, comboBoxData then returns 12 again, so the value survives.
    TViewSettingsUI::selectComboBoxData(m_ui->maxTOCLevelCB, m_maxTOCLevel);
    TViewSettingsUI::selectComboBoxData(m_ui->showWordCountMaxLevelCB, m_showWordCountMaxLevel);
    m_ui->useFullLabelNumberInTOCCB->setChecked(m_useFullLabelNumberInTOC);
    m_ui->dropTrailingDotInTOCCB->setChecked(m_dropTrailingDotInTOC);
    m_ui->indentTOCLevelCB->setChecked(m_indentTOCLevel);
    m_ui->labelNumberWidthSB->setValue(m_labelNumberColumnWidthInTOC);
    m_ui->titleWidthSB->setValue(m_titleColumnWidthInTOC);
    m_ui->pageNumberWidthSB->setValue(m_pageNumberColumnWidthInTOC);
    // setChecked does not emit clicked, so indentTOCLevelClicked does not run here and the group
    // has to be enabled or disabled directly.
    m_ui->columWidthGB->setEnabled(!m_indentTOCLevel);

    QTableWidget *table = m_ui->ideaTypeTOCTW;
    for (int row = 0; row < table->rowCount(); ++row) {
        const int index = m_ideaTypes.indexOf(table->item(row, KindColumn)->data(Qt::UserRole).toInt());
        if (index < 0)
            continue;
        // The first pass creates the check cells, since addIdeaTypeRows makes only the name cells;
        // later passes reuse them.
        checkCell(table, row, UsesLabelColumn)->setCheckState(m_usesLabel.at(index) ? Qt::Checked : Qt::Unchecked);
        checkCell(table, row, IncludedColumn)->setCheckState(m_includeInTOC.at(index) ? Qt::Checked : Qt::Unchecked);
    }
}

void TOCSettingsDialog::readControls()
{
    m_maxTOCLevel = TViewSettingsUI::comboBoxData(m_ui->maxTOCLevelCB, m_maxTOCLevel);
    m_showWordCountMaxLevel = TViewSettingsUI::comboBoxData(m_ui->showWordCountMaxLevelCB, m_showWordCountMaxLevel);
    m_indentTOCLevel = m_ui->indentTOCLevelCB->isChecked();
    m_dropTrailingDotInTOC = m_ui->dropTrailingDotInTOCCB->isChecked();
    m_useFullLabelNumberInTOC = m_ui->useFullLabelNumberInTOCCB->isChecked();
    // The member is both the value to compare with and the target, so it must still hold what
    // updateControls gave the box.
    m_labelNumberColumnWidthInTOC = TViewSettingsUI::spinBoxValue(m_ui->labelNumberWidthSB, m_labelNumberColumnWidthInTOC);
    m_titleColumnWidthInTOC = TViewSettingsUI::spinBoxValue(m_ui->titleWidthSB, m_titleColumnWidthInTOC);
    m_pageNumberColumnWidthInTOC = TViewSettingsUI::spinBoxValue(m_ui->pageNumberWidthSB, m_pageNumberColumnWidthInTOC);

    // Kinds without a row keep what the style had.
    QTableWidget *table = m_ui->ideaTypeTOCTW;
    for (int row = 0; row < table->rowCount(); ++row) {
        const int index = m_ideaTypes.indexOf(table->item(row, KindColumn)->data(Qt::UserRole).toInt());
        if (index < 0)
            continue;
        m_usesLabel[index] = checkCell(table, row, UsesLabelColumn)->checkState() == Qt::Checked;
        m_includeInTOC[index] = checkCell(table, row, IncludedColumn)->checkState() == Qt::Checked;
    }
}

void TOCSettingsDialog::applyToStyle(TOCStyle *style)
{
    if (!style)
        return;
    style->setMaxTOCLevel(m_maxTOCLevel);
    style->setIndentTOCLevel(m_indentTOCLevel);
    style->setDropTrailingDotInTOC(m_dropTrailingDotInTOC);
    style->setUseFullLabelNumberInTOC(m_useFullLabelNumberInTOC);
    style->setLabelNumberColumnWidthInTOC(m_labelNumberColumnWidthInTOC);
    style->setTitleColumnWidthInTOC(m_titleColumnWidthInTOC);
    style->setPageNumberColumnWidthInTOC(m_pageNumberColumnWidthInTOC);
    style->setShowWordCountMaxLevel(m_showWordCountMaxLevel);
    // Kinds without a row are written as well, with the flags loadFromStyle took from the style.
    for (int i = 0; i < m_ideaTypes.size(); ++i) {
        const auto kind = IdeaNodeType(m_ideaTypes.at(i));
        style->setIncludeIdeaTypeInTOC(kind, m_includeInTOC.at(i));
        style->setIdeaTypeUsesLabel(kind, m_usesLabel.at(i));
    }
}

// --- slots ---

void TOCSettingsDialog::indentTOCLevelClicked()
{
    m_ui->columWidthGB->setEnabled(!m_ui->indentTOCLevelCB->isChecked());
}

// Runs once from the constructor and again on each change of the text view style, so it must keep
// what the user has chosen but not yet applied.
void TOCSettingsDialog::handleTextViewStyleChanged()
{
    Document::DocumentSettings *settings = documentSettings();
    if (!settings)
        return;
    const Document::TextViewStyle *textView = settings->textViewStyle();
    QStringList names;
    // Missing names are filled with numbered ones: with two names in the style, the third item
    // reads "Level 3". A null text view style gives numbered names throughout.
    const QVector<QString> levelTypes = textView ? textView->levelTypes() : QVector<QString>();
    for (int level = 0; level < LevelCount; ++level)
        names << (level < levelTypes.size() ? levelTypes.at(level) : tr("Level %1").arg(level + 1));
    // A level chosen on the page and not yet applied stays chosen: the text view page applies
    // its level names before this page reads its lists.
    const int shownLevels[] = {TViewSettingsUI::comboBoxData(m_ui->maxTOCLevelCB, m_maxTOCLevel),
                               TViewSettingsUI::comboBoxData(m_ui->showWordCountMaxLevelCB, m_showWordCountMaxLevel)};
    // The order must match shownLevels, which is read with the same index.
    const QList<QComboBox *> boxes = {m_ui->maxTOCLevelCB, m_ui->showWordCountMaxLevelCB};
    for (int i = 0; i < boxes.size(); ++i) {
        // Adding the first item to an empty combo box makes it current by itself, so the selection
        // is set again after filling, even when the result is no selection. Item data counts from
        // 0: a stored level of 3 selects the fourth name.
        boxes.at(i)->clear();
        for (int level = 0; level < LevelCount; ++level)
            boxes.at(i)->addItem(names.at(level), level);
        TViewSettingsUI::selectComboBoxData(boxes.at(i), shownLevels[i]);
    }
}

} // namespace TOCSettingsUI
} // namespace Orvan
