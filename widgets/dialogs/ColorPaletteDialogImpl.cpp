/*
 * Shows a palette as rows, lets the user recolour the current one and returns the list through a
 * signal. setColorPalette builds the tree's items and keeps pointers to them in m_items, whose
 * order is the palette's own and does not follow sorting. A new colour arrives from the name box
 * or the colour dialog and is stored in the current item; colorPalette later reads the items back.
 * openColorPaletteDialog wires such a dialog to slots given as text.
 */
#include "widgets/dialogs/ColorPaletteDialogImpl.h"

#include "richtext/NamedColors.h"
#include "richtext/UIHelpers.h"
#include "widgets/dialogs/PaletteDialogHelpers.h"

#include "ui_ColorPaletteDialogBase.h"

#include <QCloseEvent>
#include <QMetaMethod>
#include <QPixmap>

namespace Orvan {
namespace UIUtil {

ColorPaletteListItem::ColorPaletteListItem(QTreeWidget *tree, int index, const QColor &colour, const QString &text)
    : QTreeWidgetItem(tree, 0)
    , m_index(index)
    , m_text(text)
    , m_color(colour)
{
    // Rows sort by this text as strings, where "10" would come before "2", so its format decides
    // the row order.
    setText(0, paletteIndexText(index));
    setText(1, text);
    setBackground(2, QBrush(colour, Qt::SolidPattern));
}

void ColorPaletteListItem::setColor(const QColor &colour)
{
    m_color = colour;
    setBackground(2, QBrush(colour, Qt::SolidPattern));
    m_text = colorToText(colour);
    setText(1, m_text);
}

ColorPaletteDialogImpl::ColorPaletteDialogImpl(QWidget *parent, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_ui(new Ui::ColorPaletteDialogBase)
{
    setModal(modal);
    m_ui->setupUi(this);
    connect(m_ui->buttonOk, &QPushButton::clicked, this, &ColorPaletteDialogImpl::okClicked);
    connect(m_ui->buttonCancel, &QPushButton::clicked, this, &ColorPaletteDialogImpl::cancelClicked);
    connect(m_ui->chooseColorPushButton, &QPushButton::clicked, this, &ColorPaletteDialogImpl::chooseColor);
    // The slot has two overloads, so qOverload picks the one matching the signal.
    connect(m_ui->colorListView, &QTreeWidget::currentItemChanged, this,
            qOverload<QTreeWidgetItem *, QTreeWidgetItem *>(&ColorPaletteDialogImpl::currentColorPaletteListItemChanged));
    // activated comes from user choices, not from setting the box in code, so showing an item
    // cannot recolour it.
    connect(m_ui->colorNameComboBox, qOverload<int>(&QComboBox::activated), this,
            &ColorPaletteDialogImpl::colorNameActivated);
    m_ui->indexLineEdit->setReadOnly(true);
    m_ui->indexLineEdit->setAlignment(Qt::AlignCenter);
    m_ui->colorListView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_names = namedColorNames();
    m_ui->colorNameComboBox->addItems(m_names);
    // Kept from before the first sample is set, so each sample has the same size whatever the
    // label does later.
    m_sampleSize = m_ui->colorSamplePixmapLabel->size();
}

ColorPaletteDialogImpl::~ColorPaletteDialogImpl() = default;

bool ColorPaletteDialogImpl::setColorPalette(const QList<QColor> &palette)
{
    // clear() deletes the items, so m_items must be emptied with it or it would hold dangling
    // pointers.
    m_ui->colorListView->clear();
    m_items.clear();
    for (int i = 0; i < palette.size(); ++i) {
        const QColor &colour = palette.at(i);
        m_items.append(new ColorPaletteListItem(m_ui->colorListView, i + 1, colour, colorToText(colour)));
    }
    // Every column but the last (which stretches) fits its contents.
    for (int column = 0; column + 1 < m_ui->colorListView->columnCount(); ++column)
        m_ui->colorListView->resizeColumnToContents(column);
    m_ui->colorListView->sortItems(0, Qt::AscendingOrder);
    if (!m_items.isEmpty()) {
        m_ui->colorListView->setCurrentItem(m_items.first());
        // Called directly as well, since the signal fires just when the current row changes.
        showItem(m_items.first());
    }
    return true;
}

QList<QColor> ColorPaletteDialogImpl::colorPalette() const
{
    QList<QColor> palette;
    for (const ColorPaletteListItem *item : m_items)
        palette.append(item->color());
    return palette;
}

ColorPaletteListItem *ColorPaletteDialogImpl::currentPaletteItem() const
{
    auto *item = dynamic_cast<ColorPaletteListItem *>(m_ui->colorListView->currentItem());
    // No current row gives a null item, which the list never holds, so the result is null too.
    return m_items.contains(item) ? item : nullptr;
}

void ColorPaletteDialogImpl::okClicked()
{
    // Sent before done(), so receivers get the colours while the dialog is still open.
    emit paletteSelected(colorPalette());
    done(1);
}

void ColorPaletteDialogImpl::cancelClicked()
{
    // 0 is QDialog::Rejected, so done() emits rejected, which openColorPaletteDialog may have
    // connected.
    done(0);
}

void ColorPaletteDialogImpl::chooseColor()
{
    ColorPaletteListItem *item = currentPaletteItem();
    if (!item)
        return;
    // The slot is named as text: renaming it or changing its argument must be repeated here, as
    // the compiler does not check it.
    openColorDialog(this, tr("Select Color"), item->color(), this,
                    "setCurrentColorPaletteListItemColor(QColor)", nullptr);
}

void ColorPaletteDialogImpl::setCurrentColorPaletteListItemColor(const QColor &colour)
{
    ColorPaletteListItem *item = currentPaletteItem();
    if (!colour.isValid() || !item)
        return;
    item->setColor(colour);
    paintSample(colour);
    showItem(item);
    // The new colour's text may be longer than the old one.
    m_ui->colorListView->resizeColumnToContents(1);
}

void ColorPaletteDialogImpl::currentColorPaletteListItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *)
{
    showItem(current);
}

void ColorPaletteDialogImpl::currentColorPaletteListItemChanged(QTreeWidgetItem *current)
{
    showItem(current);
}

void ColorPaletteDialogImpl::colorPaletteListItemSelected(QTreeWidgetItem *current)
{
    showItem(current);
}

void ColorPaletteDialogImpl::colorNameActivated(int index)
{
    const QColor colour = colorFromName(m_ui->colorNameComboBox->itemText(index));
    paintSample(colour);
    if (ColorPaletteListItem *item = currentPaletteItem())
        item->setColor(colour);
}

void ColorPaletteDialogImpl::showItem(QTreeWidgetItem *treeItem)
{
    // currentItemChanged passes null when no row is current, and the cast keeps it null.
    auto *item = dynamic_cast<ColorPaletteListItem *>(treeItem);
    if (!item || !m_items.contains(item))
        return;
    m_ui->indexLineEdit->setText(QString::number(item->index()));
    showColorInNameComboBox(m_ui->colorNameComboBox, m_names, item->color());
    paintSample(item->color());
}

void ColorPaletteDialogImpl::paintSample(const QColor &colour)
{
    QPixmap sample(m_sampleSize);
    sample.fill(colour);
    m_ui->colorSamplePixmapLabel->setPixmap(sample);
}

void ColorPaletteDialogImpl::closeEvent(QCloseEvent *event)
{
    event->accept();
}

void openColorPaletteDialog(QWidget *parent, const QString &title, const QList<QColor> &palette, QObject *receiver,
                            const char *paletteSlot, const char *rejectedSlot)
{
    auto *dialog = new ColorPaletteDialogImpl(parent, false);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    dialog->setColorPalette(palette);
    dialog->open();
    // open() returns before the user can act, so connecting after it misses no signal.
    if (!receiver)
        return;
    const QMetaMethod selected = slotMethod(receiver, paletteSlot);
    if (selected.isValid()) {
        // The receiver is also the context object: its destruction ends the connection, so the
        // captured pointer is not used afterwards.
        QObject::connect(dialog, &ColorPaletteDialogImpl::paletteSelected, receiver,
                         [receiver, selected](const QList<QColor> &edited) {
                             invokeSlot(receiver, selected, QVariant::fromValue(edited));
                         });
    }
    const QMetaMethod rejected = slotMethod(receiver, rejectedSlot);
    if (rejected.isValid())
        QObject::connect(dialog, &QDialog::rejected, receiver, [receiver, rejected]() { rejected.invoke(receiver); });
}

} // namespace UIUtil
} // namespace Orvan
