/*
 * Fills the idea style table of the map view settings with a row per type record, draws a sample
 * of the current row, and takes edits back from a separate dialog. The records in m_values are the
 * source: rows are rebuilt from them and carry the type number, which leads back to the record.
 * Rows and sample both take their colours from usedColors, so they agree. An edit runs from
 * editIdeaStyle through the dialog's accepted signal to okHasBeenPressed, which stores the record
 * and rebuilds the rows.
 */
#include "mapview/settings/MMViewSettingsDialog.h"

#include "core/Enums.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "mapview/manager/MapStyleIcons.h"
#include "mapview/settings/IdeaStyleSample.h"
#include "mapview/settings/MMViewIdeaStyleEditDialog.h"
#include "richtext/FormatTexts.h"
#include "richtext/NamedColors.h"
#include "shapes/base/Shape.h"
#include "shapes/base/SwatchPixmaps.h"
#include "shapes/factory/ShapesFactory.h"

#include "ui_MMViewSettingsDialogBase.h"

#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace Orvan {
namespace MMViewSettingsUI {

namespace {

enum IdeaTypeColumn {
    TypeColumn,
    ShapeColumn,
    FillColorColumn,
    FillStyleColumn,
    TextColorColumn,
    FontColumn,
    AlignmentColumn
};

const int CellPictureSize = 64;

// The type number sits in the first column under Qt::UserRole, where ideaTypeRow puts it. A null
// item, as when no row is current, gives -1.
int itemType(const QTreeWidgetItem *item)
{
    return item ? item->data(TypeColumn, Qt::UserRole).toInt() : -1;
}

bool isAutomaticColoring(int algorithm)
{
    return algorithm == Global::Enums::AutoFillTextColorLevel || algorithm == Global::Enums::AutoFillTextColorPriority;
}

// The colours a new idea of the record's type is drawn in: the record's own, or, while the
// map colours its ideas automatically, the first pair of the automatic palette, which a new
// idea takes.
QPair<QColor, QColor> usedColors(const IdeaTypeStyle &record, int algorithm,
                                 const QVector<QPair<QColor, QColor>> &automatic)
{
    // With a palette starting yellow/black, a record of blue/white is shown yellow/black under an
    // automatic algorithm and blue/white under another one. An empty palette has no first pair, so
    // the record's own colours are used then too.
    if (isAutomaticColoring(algorithm) && !automatic.isEmpty())
        return automatic.first();
    return qMakePair(record.fillColor, record.textColor);
}

QTreeWidgetItem *ideaTypeRow(QTreeWidget *tree, const IdeaTypeStyle &record, int algorithm,
                             const QVector<QPair<QColor, QColor>> &automatic)
{
    // Constructing the item with the tree as parent appends it and hands it to the tree, which
    // deletes it on clear().
    auto *row = new QTreeWidgetItem(tree);
    row->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    row->setData(TypeColumn, Qt::UserRole, record.type);
    row->setText(TypeColumn, Document::IdeaNodeTypes::displayName(record.type));
    // A shape name the factory does not know leaves the cell blank, while the rest of the row is
    // still filled.
    if (const ShapeLib::Shape *shape = ShapeLib::ShapesFactory::instance()->shape(record.shapeName)) {
        row->setIcon(ShapeColumn, QIcon(MMView::shapeListIcon(shape, CellPictureSize)));
        row->setText(ShapeColumn, MMView::shapeTitle(shape));
    }
    const QPair<QColor, QColor> used = usedColors(record, algorithm, automatic);
    row->setIcon(FillColorColumn, QIcon(ShapeLib::colorBarPixmap(CellPictureSize, used.first, 1)));
    row->setIcon(FillStyleColumn, QIcon(ShapeLib::colorSwatchPixmap(CellPictureSize, record.fillStyle, used.first)));
    row->setText(FillStyleColumn, UIUtil::fillStyleText(record.fillStyle));
    row->setIcon(TextColorColumn, QIcon(ShapeLib::colorBarPixmap(CellPictureSize, used.second, 1)));
    // This condition must match the one in usedColors, or a cell could read "Automatic" beside a
    // swatch of the record's own colour.
    if (isAutomaticColoring(algorithm) && !automatic.isEmpty()) {
        const QString automaticText = MMViewSettingsDialog::tr("Automatic");
        const QString automaticTip =
            MMViewSettingsDialog::tr("The map colors its ideas from the automatic fill/text color palette, "
                                     "as the automatic fill color algorithm below chooses.");
        row->setText(FillColorColumn, automaticText);
        row->setText(TextColorColumn, automaticText);
        row->setToolTip(FillColorColumn, automaticTip);
        row->setToolTip(TextColorColumn, automaticTip);
    } else {
        row->setText(FillColorColumn, UIUtil::colorToText(record.fillColor));
        row->setText(TextColorColumn, UIUtil::colorToText(record.textColor));
    }
    row->setText(FontColumn, UIUtil::fontDescription(record.font));
    row->setText(AlignmentColumn, Global::Enums::titleLocationName(record.titleLocation));
    return row;
}

} // namespace

// Looks the type up from the front and returns a copy, so changes reach m_values only through
// storeIdeaTypeStyle. An unknown type gives a default-constructed record.
IdeaTypeStyle MMViewSettingsDialog::ideaTypeStyle(int type) const
{
    for (const IdeaTypeStyle &record : m_values.ideaTypeStyles) {
        if (record.type == type)
            return record;
    }
    return IdeaTypeStyle();
}

// Overwrites the first record of the same type in place, which keeps the row order. A type that
// has no record is dropped, not added.
void MMViewSettingsDialog::storeIdeaTypeStyle(const IdeaTypeStyle &record)
{
    for (IdeaTypeStyle &stored : m_values.ideaTypeStyles) {
        if (stored.type == record.type) {
            stored = record;
            return;
        }
    }
}

// Prefers the algorithm selected in the combo box, so rows and sample follow a choice not yet
// stored. Without a current entry, or with one that has no data, the stored value is used.
int MMViewSettingsDialog::shownAutoFillTextAlgorithm() const
{
    const QComboBox *box = m_ui->autoFillTextColorAlgorithmCB;
    const QVariant shown = box->currentData();
    return shown.isValid() ? shown.toInt() : m_values.autoFillTextAlgorithm;
}

// The selected type is read before fillIdeaTypeTree clears the rows, because the current item is
// gone after that.
void MMViewSettingsDialog::refreshIdeaTypeTree()
{
    fillIdeaTypeTree(itemType(m_ui->ideaStyleTW->currentItem()));
}

// Rebuilds the rows from the records and makes the row of selectedType current again. If no record
// has that type, no row is selected here.
void MMViewSettingsDialog::fillIdeaTypeTree(int selectedType)
{
    QTreeWidget *tree = m_ui->ideaStyleTW;
    tree->clear();
    QTreeWidgetItem *selected = nullptr;
    const int algorithm = shownAutoFillTextAlgorithm();
    for (const IdeaTypeStyle &record : qAsConst(m_values.ideaTypeStyles)) {
        QTreeWidgetItem *row = ideaTypeRow(tree, record, algorithm, m_values.autoFillTextPalette);
        if (record.type == selectedType)
            selected = row;
    }
    // Every cell readable in full; the tree scrolls sideways instead.
    tree->header()->resizeSections(QHeaderView::ResizeToContents);
    if (selected)
        tree->setCurrentItem(selected);
}

void MMViewSettingsDialog::ideaStyleCurrentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *)
{
    if (!current) {
        m_ui->ideaStyleSampleL->clear();
        return;
    }
    showIdeaStyleSample(itemType(current));
    m_ui->editIdeaStylePB->setEnabled(true);
}

void MMViewSettingsDialog::showIdeaStyleSample(int type)
{
    QLabel *label = m_ui->ideaStyleSampleL;
    const IdeaTypeStyle record = ideaTypeStyle(type);
    IdeaStyleSample sample;
    sample.shapeName = record.shapeName;
    // The same colour choice as in the row, so a sample under automatic colouring shows the
    // palette's first pair.
    const QPair<QColor, QColor> used = usedColors(record, shownAutoFillTextAlgorithm(), m_values.autoFillTextPalette);
    sample.fillColor = used.first;
    sample.textColor = used.second;
    sample.fillStyle = record.fillStyle;
    sample.font = record.font;
    sample.titleLocation = record.titleLocation;
    sample.title = QStringLiteral("Sample Idea");
    // A missing record has no shape name, so it draws nothing either.
    sample.showIn(label, label->size().expandedTo(label->minimumSize()));
}

void MMViewSettingsDialog::editIdeaStyle()
{
    const QTreeWidgetItem *current = m_ui->ideaStyleTW->currentItem();
    if (!current)
        return;
    const int type = itemType(current);
    const IdeaTypeStyle record = ideaTypeStyle(type);
    const QString typeName = Document::IdeaNodeTypes::displayName(type);

    auto *dialog = new MMViewIdeaStyleEditDialog(this, tr("Edit Style for %1").arg(typeName));
    // open() returns at once, so the dialog outlives this method and has to delete itself when
    // closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setIdeaTypeText(tr("Idea Type '%1'").arg(typeName));
    // The record's own colours go in, not those of usedColors: otherwise accepting the dialog
    // under automatic colouring would write palette colours into the record.
    dialog->setIdeaFillColor(record.fillColor);
    dialog->setIdeaTextColor(record.textColor);
    dialog->setFillColorPalette(m_values.fillPalette);
    dialog->setIdeaFont(record.font);
    dialog->setIdeaShapeName(record.shapeName);
    dialog->setIdeaFillStyle(UIUtil::FillStyleEnum::FillStyle(record.fillStyle));
    dialog->setIdeaTitleLocation(Global::Enums::TitleLocation(record.titleLocation));
    connect(dialog, &MMViewIdeaStyleEditDialog::dialogAccepted, this, &MMViewSettingsDialog::okHasBeenPressed);
    dialog->open();
}

void MMViewSettingsDialog::okHasBeenPressed(const QVector<QColor> &palette, const QFont &font,
                                            const QColor &fillColor, const QColor &textColor,
                                            const QString &shapeName, UIUtil::FillStyleEnum::FillStyle fillStyle,
                                            Global::Enums::TitleLocation titleLocation)
{
    // The edit dialog is window-modal, so the row it was opened for is still current.
    const int type = itemType(m_ui->ideaStyleTW->currentItem());
    m_values.fillPalette = palette;
    // Starting from the stored record keeps its type, by which storeIdeaTypeStyle finds the place
    // to write.
    IdeaTypeStyle record = ideaTypeStyle(type);
    record.font = font;
    record.fillColor = fillColor;
    record.textColor = textColor;
    record.shapeName = shapeName;
    record.fillStyle = fillStyle;
    record.titleLocation = titleLocation;
    storeIdeaTypeStyle(record);
    // Cleared before the refill, so the sample of the old style does not linger if no row becomes
    // current.
    m_ui->ideaStyleSampleL->clear();
    fillIdeaTypeTree(type);
}

} // namespace MMViewSettingsUI
} // namespace Orvan
