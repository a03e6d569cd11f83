/*
 * Lets the user edit a list of fill and text colour pairs in a tree and sends the result to the
 * parent. setFillTextColorPalette builds one tree item per pair; the tree owns these items, while
 * m_items points to them in palette order and decides which rows count. New colours go to the
 * current item, through a colour dialog or the name combo boxes, and showItem copies an item back
 * into the fields. okClicked reads the pairs from m_items and emits them, whereas cancelClicked
 * emits nothing.
 */
#include "widgets/dialogs/FillTextColorPaletteDialogImpl.h"

#include "richtext/NamedColors.h"
#include "richtext/UIHelpers.h"
#include "widgets/dialogs/PaletteDialogHelpers.h"

#include "ui_FillTextColorPaletteDialogBase.h"

#include <QCloseEvent>
#include <QMetaMethod>
#include <QPalette>

namespace Orvan {
namespace UIUtil {

// Handing the tree to the base class appends the item to it and makes the tree its owner. The
// outline takes a copy of the fill colour, so later changes to one leave the other alone.
FillTextColorPaletteListItem::FillTextColorPaletteListItem(QTreeWidget *tree, int index, const QColor &fillColor,
                                                           const QString &fillText, const QColor &textColor,
                                                           const QString &textColorText)
    : QTreeWidgetItem(tree, 0)
    , m_index(index)
    , m_fillText(fillText)
    , m_fillColor(fillColor)
    , m_textColorText(textColorText)
    , m_textColor(textColor)
    , m_outlineText(fillText)
    , m_outlineColor(fillColor)
{
    // Padding makes the text sort agree with the numbers: " 3" comes before "12", as a blank sorts
    // before a digit.
    setText(0, paletteIndexText(index));
    setText(1, m_fillText);
    setText(2, m_textColorText);
    setText(3, m_outlineText);
    setText(4, FillTextColorPaletteDialogImpl::tr("ABCDEFG...012345"));
    setBackground(4, QBrush(m_fillColor, Qt::SolidPattern));
    setForeground(4, QBrush(m_textColor, Qt::SolidPattern));
}

// Keeps the stored colour, the sample's background and the column text in step;
// fillTextColorPalette reads only the stored colour.
void FillTextColorPaletteListItem::setFillColor(const QColor &colour)
{
    m_fillColor = colour;
    setBackground(4, QBrush(colour, Qt::SolidPattern));
    m_fillText = colorToText(colour);
    setText(1, m_fillText);
}

void FillTextColorPaletteListItem::setTextColor(const QColor &colour)
{
    m_textColor = colour;
    setForeground(4, QBrush(colour, Qt::SolidPattern));
    m_textColorText = colorToText(colour);
    setText(2, m_textColorText);
}

void FillTextColorPaletteListItem::setOutlineColor(const QColor &colour)
{
    m_outlineColor = colour;
    m_outlineText = colorToText(colour);
    setText(3, m_outlineText);
}

FillTextColorPaletteDialogImpl::FillTextColorPaletteDialogImpl(QWidget *parent, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_ui(new Ui::FillTextColorPaletteDialogBase)
{
    // Makes the pair list known to Qt's meta-object system, which needs it to copy the argument of
    // a queued signal.
    qRegisterMetaType<FillTextColorPalette>();
    setModal(modal);
    m_ui->setupUi(this);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &FillTextColorPaletteDialogImpl::okClicked);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &FillTextColorPaletteDialogImpl::cancelClicked);
    connect(m_ui->chooseFillColorPB, &QPushButton::clicked, this, &FillTextColorPaletteDialogImpl::chooseFillColor);
    connect(m_ui->chooseTextColorPB, &QPushButton::clicked, this, &FillTextColorPaletteDialogImpl::chooseTextColor);
    connect(m_ui->chooseOutlineColorPB, &QPushButton::clicked, this,
            &FillTextColorPaletteDialogImpl::chooseOutlineColor);
    // The slot is overloaded, so qOverload picks the version with two arguments; without it the
    // pointer would be ambiguous.
    connect(m_ui->colorListView, &QTreeWidget::currentItemChanged, this,
            qOverload<QTreeWidgetItem *, QTreeWidgetItem *>(
                &FillTextColorPaletteDialogImpl::currentFillTextColorPaletteListItemChanged));
    // The activated signal reports only choices made by the user. showItem can therefore set these
    // combo boxes without writing colours back into the item.
    connect(m_ui->fillColorNameCB, qOverload<int>(&QComboBox::activated), this,
            &FillTextColorPaletteDialogImpl::fillColorNameActivated);
    connect(m_ui->textColorNameCB, qOverload<int>(&QComboBox::activated), this,
            &FillTextColorPaletteDialogImpl::textColorNameActivated);

    // A parent without these slots simply gets no result through them.
    const QMetaMethod pairsSlot =
        slotMethod(parent, "handleTextColorDialogFinished(QList<QPair<QColor,QColor> >)", false);
    if (pairsSlot.isValid()) {
        // With parent as the context object, Qt drops the connection when parent is destroyed, so
        // the captured pointer is not used after that.
        connect(this, &FillTextColorPaletteDialogImpl::fillTextColorDialogFinished, parent,
                [parent, pairsSlot](const FillTextColorPalette &pairs) {
                    invokeSlot(parent, pairsSlot, QVariant::fromValue(pairs));
                });
    }
    const QMetaMethod outlineSlot = slotMethod(parent, "setIdeaLineColorPalette(QList<QColor>)", false);
    if (outlineSlot.isValid()) {
        connect(this, &FillTextColorPaletteDialogImpl::outlineColorDialogFinished, parent,
                [parent, outlineSlot](const QList<QColor> &colours) {
                    invokeSlot(parent, outlineSlot, QVariant::fromValue(colours));
                });
    }

    m_ui->indexLE->setReadOnly(true);
    m_ui->indexLE->setAlignment(Qt::AlignCenter);
    m_ui->colorListView->setSelectionMode(QAbstractItemView::SingleSelection);
    // One list fills the three combo boxes and is later compared with them by position and count,
    // so their entries must stay in the order of m_names.
    m_names = namedColorNames();
    m_ui->fillColorNameCB->addItems(m_names);
    m_ui->textColorNameCB->addItems(m_names);
    m_ui->outlineColorCB->addItems(m_names);
    m_ui->sampleLE->setText(tr("ABCDEFG...012345"));
}

FillTextColorPaletteDialogImpl::~FillTextColorPaletteDialogImpl() = default;

bool FillTextColorPaletteDialogImpl::setFillTextColorPalette(const FillTextColorPalette &palette)
{
    // Clearing the tree deletes its items, so the pointers in m_items have to go too before
    // anything looks at them.
    m_ui->colorListView->clear();
    m_items.clear();
    for (int i = 0; i < palette.size(); ++i) {
        const QColor &fill = palette.at(i).first;
        const QColor &text = palette.at(i).second;
        m_items.append(new FillTextColorPaletteListItem(m_ui->colorListView, i + 1, fill, colorToText(fill), text,
                                                         colorToText(text)));
    }
    // Every column but the last (which stretches) fits its contents.
    for (int column = 0; column + 1 < m_ui->colorListView->columnCount(); ++column)
        m_ui->colorListView->resizeColumnToContents(column);
    // Sorting moves rows in the tree only; m_items keeps the order of the palette.
    m_ui->colorListView->sortItems(0, Qt::AscendingOrder);
    if (!m_items.isEmpty())
        showItem(m_items.first());
    return true;
}

FillTextColorPalette FillTextColorPaletteDialogImpl::fillTextColorPalette() const
{
    FillTextColorPalette palette;
    for (const FillTextColorPaletteListItem *item : m_items)
        palette.append(qMakePair(item->fillColor(), item->textColor()));
    return palette;
}

// Gives null when the tree has no current item or the row is not listed in m_items; the callers
// all test for that before they touch a colour.
FillTextColorPaletteListItem *FillTextColorPaletteDialogImpl::currentPaletteItem() const
{
    auto *item = dynamic_cast<FillTextColorPaletteListItem *>(m_ui->colorListView->currentItem());
    return m_items.contains(item) ? item : nullptr;
}

void FillTextColorPaletteDialogImpl::okClicked()
{
    // The pairs are read and sent before done(), since that can start the deletion of a dialog
    // with WA_DeleteOnClose.
    emit fillTextColorDialogFinished(fillTextColorPalette());
    done(1);
}

void FillTextColorPaletteDialogImpl::cancelClicked()
{
    done(0);
}

// No return value is used: the colour dialog gets this object and the signature of setFillColor as
// text. Renaming the slot means changing the string too, as the compiler does not check it.
void FillTextColorPaletteDialogImpl::chooseFillColor()
{
    if (FillTextColorPaletteListItem *item = currentPaletteItem())
        openColorDialog(this, tr("Choose Fill Color"), item->fillColor(), this, "setFillColor(QColor)", nullptr);
}

void FillTextColorPaletteDialogImpl::chooseTextColor()
{
    if (FillTextColorPaletteListItem *item = currentPaletteItem())
        openColorDialog(this, tr("Choose Text Color"), item->textColor(), this, "setTextColor(QColor)", nullptr);
}

void FillTextColorPaletteDialogImpl::chooseOutlineColor()
{
    if (FillTextColorPaletteListItem *item = currentPaletteItem())
        openColorDialog(this, tr("Choose Outline Color"), item->outlineColor(), this, "setOutlineColor(QColor)",
                        nullptr);
}

void FillTextColorPaletteDialogImpl::setFillColor(const QColor &colour)
{
    recolorCurrentItem(colour, &FillTextColorPaletteListItem::setFillColor);
}

void FillTextColorPaletteDialogImpl::setTextColor(const QColor &colour)
{
    recolorCurrentItem(colour, &FillTextColorPaletteListItem::setTextColor);
}

void FillTextColorPaletteDialogImpl::setOutlineColor(const QColor &colour)
{
    recolorCurrentItem(colour, &FillTextColorPaletteListItem::setOutlineColor);
}

// Shared path of the three colour slots. The setter is a pointer to one of the item's member
// functions, and the entry is looked up when the colour arrives, so the row current at that moment
// changes.
void FillTextColorPaletteDialogImpl::recolorCurrentItem(const QColor &colour, ItemColorSetter setter)
{
    FillTextColorPaletteListItem *item = currentPaletteItem();
    // An invalid colour, which is what Qt's colour dialog returns when cancelled, leaves the entry
    // as it is.
    if (!colour.isValid() || !item)
        return;
    (item->*setter)(colour);
    showItem(item);
    m_ui->colorListView->resizeColumnToContents(1);
}

void FillTextColorPaletteDialogImpl::currentFillTextColorPaletteListItemChanged(QTreeWidgetItem *current,
                                                                               QTreeWidgetItem *)
{
    showItem(current);
}

void FillTextColorPaletteDialogImpl::currentFillTextColorPaletteListItemChanged(QTreeWidgetItem *current)
{
    showItem(current);
}

void FillTextColorPaletteDialogImpl::fillTextColorPaletteListItemSelected(QTreeWidgetItem *current)
{
    showItem(current);
}

void FillTextColorPaletteDialogImpl::fillColorNameActivated(int index)
{
    // The text comes from the combo box, not from m_names, because index may be the extra entry
    // after the last name. With 5 names that is index 5, outside the list.
    const QColor colour = colorFromName(m_ui->fillColorNameCB->itemText(index));
    QPalette palette = m_ui->sampleLE->palette();
    palette.setColor(QPalette::Base, colour);
    m_ui->sampleLE->setPalette(palette);
    if (FillTextColorPaletteListItem *item = currentPaletteItem())
        item->setFillColor(colour);
}

void FillTextColorPaletteDialogImpl::textColorNameActivated(int index)
{
    const QColor colour = colorFromName(m_ui->textColorNameCB->itemText(index));
    // Starts from the sample's present palette so that the fill colour already shown there
    // survives.
    QPalette palette = m_ui->sampleLE->palette();
    palette.setColor(QPalette::Text, colour);
    m_ui->sampleLE->setPalette(palette);
    if (FillTextColorPaletteListItem *item = currentPaletteItem())
        item->setTextColor(colour);
}

void FillTextColorPaletteDialogImpl::showItem(QTreeWidgetItem *treeItem)
{
    auto *item = dynamic_cast<FillTextColorPaletteListItem *>(treeItem);
    if (!item || !m_items.contains(item))
        return;
    m_ui->indexLE->setText(QString::number(item->index()));
    showColorInNameComboBox(m_ui->fillColorNameCB, m_names, item->fillColor());
    showColorInNameComboBox(m_ui->textColorNameCB, m_names, item->textColor());
    showColorInNameComboBox(m_ui->outlineColorCB, m_names, item->outlineColor());
    setSampleColors(item->fillColor(), item->textColor());
}

void FillTextColorPaletteDialogImpl::setSampleColors(const QColor &fill, const QColor &text)
{
    QPalette palette = m_ui->sampleLE->palette();
    palette.setColor(QPalette::Base, fill);
    palette.setColor(QPalette::Text, text);
    m_ui->sampleLE->setPalette(palette);
}

void FillTextColorPaletteDialogImpl::closeEvent(QCloseEvent *event)
{
    event->accept();
}

FillTextColorPalette openFillTextColorPaletteDialog(QWidget *parent, const QString &title,
                                                    const FillTextColorPalette &palette)
{
    auto *dialog = new FillTextColorPaletteDialogImpl(parent, false);
    // The dialog outlives this function, so nothing here deletes it; it deletes itself on closing.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    dialog->setFillTextColorPalette(palette);
    // open() makes the dialog window modal despite the false passed above, and returns before the
    // user has edited anything.
    dialog->open();
    return palette;
}

} // namespace UIUtil
} // namespace Orvan
