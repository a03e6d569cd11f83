/*
 * Shows the properties the selected cells have in common and writes back the pages the user has
 * changed. A cursor given to the dialog fills the controls without marking anything. Each later
 * edit goes through a handler that marks its page, and applyChanges looks only at marked pages.
 * Colours and the font are kept in members, because their controls merely display them; the other
 * values are read from the controls when they are applied.
 */
#include "tables/ui/TableCellPropertiesDialog.h"

#include "richtext/FormatTexts.h"
#include "richtext/UIHelpers.h"
#include "tables/model/Table.h"
#include "tables/model/TableCell.h"
#include "tables/ui/TableEdit.h"
#include "ui_TableCellPropertiesDialogBase.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontDialog>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace Orvan {
namespace TableEditUI {

namespace {

// Masks that split one alignment value into the parts for the two boxes: 36 gives 4 for the
// horizontal box and 32 for the vertical one. They share no bit, so applyChanges can join the
// parts again with a plain "or".
constexpr int HorizontalBits = 2 | 4 | 8 | 16;
constexpr int VerticalBits = 32 | 64 | 128;

// Selects the item whose data is the value; none when no item has it.
void selectByData(QComboBox *box, int value)
{
    // Without the blocker, filling the dialog would run the change handlers and mark pages the
    // user has not touched. findData gives -1 for an unknown value, which leaves the box empty.
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(box->findData(value));
}

// An empty box counts as 0 and so adds no bits when the alignment is put together.
int currentData(const QComboBox *box)
{
    return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}

// A style that draws a list like a menu (Fusion) gives each entry margins and a check column
// that the list's width, measured from the box, leaves out: the names were shortened in the
// middle ("Date … Time"). The list is made as wide as its own entries say they need for
// their names.
void fitListToEntries(QComboBox *box)
{
    // Measures the entries present now, so it has to be called after the box has been filled.
    QAbstractItemView *list = box->view();
    QAbstractItemDelegate *drawer = list->itemDelegate();
    const QFontMetrics metrics = box->fontMetrics();
    QStyleOptionViewItem entry;
    entry.initFrom(list);
    // Each entry keeps a column for an icon of the list's size, as drawn.
    const int icon = list->style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, list);
    entry.decorationSize = list->iconSize().isValid() ? list->iconSize() : QSize(icon, icon);
    int width = 0;
    for (int row = 0; row < box->count(); ++row) {
        // Drawn like a menu entry, an "&" is doubled to show as itself.
        const QString name = box->itemText(row).replace(QLatin1Char('&'), QStringLiteral("&&"));
        entry.rect = QRect(0, 0, metrics.horizontalAdvance(name), metrics.height());
        // The delegate that draws the entries is asked for the width, so margins and check column
        // are included as the current style has them. The widest entry decides.
        width = qMax(width, drawer->sizeHint(entry, box->model()->index(row, box->modelColumn())).width());
    }
    // The frame takes room on both sides. As this is only a minimum, the list may still be wider.
    list->setMinimumWidth(width + 2 * list->frameWidth());
}

} // namespace

TableCellPropertiesDialog::TableCellPropertiesDialog(TableEdit *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TableCellPropertiesDialogBase>())
    , m_cursor(nullptr)
{
    m_ui->setupUi(this);
    setModal(true);
    // The titles are saved before any mark is added. The Page values serve as tab indexes, so
    // their order must match the tabs in the form.
    for (int page = 0; page < PageCount; ++page)
        m_titles << m_ui->propertiesTW->tabText(page);
    for (int type : TableLib::TableCell::displayTypes())
        m_ui->displayTypeCB->addItem(QIcon(), TableLib::TableCell::displayTypeName(type), type);
    // Each entry carries its alignment value as data, which is what selectByData later searches
    // for. The masks decide which box a value goes into.
    for (int value : UIUtil::alignmentValues()) {
        if (value & HorizontalBits)
            m_ui->horizontalAlignmentCB->addItem(QIcon(), UIUtil::alignmentToDisplayString(value), value);
        if (value & VerticalBits)
            m_ui->verticalAlignmentCB->addItem(QIcon(), UIUtil::alignmentToDisplayString(value), value);
    }
    for (QComboBox *box : {m_ui->displayTypeCB, m_ui->horizontalAlignmentCB, m_ui->verticalAlignmentCB})
        fitListToEntries(box);
    m_ui->fontLE->setReadOnly(true);
    // With this context the help key works whichever control inside the dialog has the focus.
    auto *helpKey = new QShortcut(QKeySequence::HelpContents, this);
    helpKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(helpKey, &QShortcut::activated, this, [this] { emit showHelpPage(helpPage()); });

    connect(m_ui->chooseFontPB, &QPushButton::clicked, this, &TableCellPropertiesDialog::handleChooseFontClicked);
    connect(m_ui->chooseBackgroundColorPB, &QPushButton::clicked, this,
            &TableCellPropertiesDialog::handleChooseBackgroundColorClicked);
    connect(m_ui->chooseTextColorPB, &QPushButton::clicked, this,
            &TableCellPropertiesDialog::handleChooseTextColorClicked);
    // button() gives null for a button the box does not have, so the form must keep Ok, Cancel and
    // Apply.
    connect(m_ui->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &TableCellPropertiesDialog::handleOkClicked);
    connect(m_ui->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &TableCellPropertiesDialog::handleCancelClicked);
    connect(m_ui->buttonBox->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
            &TableCellPropertiesDialog::handleApplyClicked);
    // Connected only after the boxes are filled: the first entry added to an empty box becomes
    // current and emits this signal, which would mark the page.
    connect(m_ui->displayTypeCB, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TableCellPropertiesDialog::handleGeneralChanged);
    connect(m_ui->horizontalAlignmentCB, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TableCellPropertiesDialog::handleAlignmentChanged);
    connect(m_ui->verticalAlignmentCB, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TableCellPropertiesDialog::handleAlignmentChanged);
    connect(m_ui->cellsLockedCB, &QCheckBox::stateChanged, this, &TableCellPropertiesDialog::handleProtectionChanged);
    connect(m_ui->cellsHiddenCB, &QCheckBox::stateChanged, this, &TableCellPropertiesDialog::handleProtectionChanged);
    connect(m_ui->rowSpanSB, qOverload<int>(&QSpinBox::valueChanged), this,
            &TableCellPropertiesDialog::handleSpanChanged);
    connect(m_ui->colSpanSB, qOverload<int>(&QSpinBox::valueChanged), this,
            &TableCellPropertiesDialog::handleSpanChanged);
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and only this file
// includes its header.
TableCellPropertiesDialog::~TableCellPropertiesDialog() = default;

QString TableCellPropertiesDialog::helpPage()
{
    return QStringLiteral("table_cell_properties.html");
}

// Edits that have not been applied are dropped when the new cursor has cells, because the refresh
// overwrites the controls and clears the marks.
void TableCellPropertiesDialog::setTableCursor(const TableLib::TableCursor &cursor)
{
    m_cursor = cursor;
    refreshFromCursor();
}

void TableCellPropertiesDialog::refreshFromCursor()
{
    // Without a table or cells the controls and marks stay as they were.
    if (!m_cursor.readTable() || m_cursor.cellCount() <= 0)
        return;
    resetChangeMarks();
    m_ui->selectedCellsLE->setText(m_cursor.toString());
    selectByData(m_ui->displayTypeCB, m_cursor.commonDisplayType());
    const int alignment = m_cursor.commonAlignment();
    selectByData(m_ui->horizontalAlignmentCB, alignment & HorizontalBits);
    selectByData(m_ui->verticalAlignmentCB, alignment & VerticalBits);
    m_backgroundColor = m_cursor.commonBackgroundColor();
    // Colours and the font are set directly and not through setBackgroundColor, setTextColor or
    // setChosenFont, since those also mark their page as changed.
    paintSwatch(m_ui->backgroundColorTL, m_backgroundColor);
    m_textColor = m_cursor.commonColor();
    paintSwatch(m_ui->textColorTL, m_textColor);
    {
        // Blocked for the same reason as in selectByData: setValue would otherwise report a span
        // change.
        const QSignalBlocker rows(m_ui->rowSpanSB);
        const QSignalBlocker columns(m_ui->colSpanSB);
        m_ui->rowSpanSB->setValue(m_cursor.commonRowSpan());
        m_ui->colSpanSB->setValue(m_cursor.commonColSpan());
    }
    m_font = m_cursor.commonFont();
    m_ui->fontLE->setText(UIUtil::fontDescription(m_font));
    const bool one = m_cursor.cellCount() == 1;
    m_ui->cellsLockedCB->setText(one ? tr("Cell locked") : tr("Cells locked"));
    m_ui->cellsHiddenCB->setText(one ? tr("Cell hidden") : tr("Cells hidden"));
}

void TableCellPropertiesDialog::resetChangeMarks()
{
    for (int page = 0; page < PageCount; ++page) {
        m_changed[page] = false;
        // Puts back the saved title, which removes the star.
        m_ui->propertiesTW->setTabText(page, m_titles.at(page));
    }
}

void TableCellPropertiesDialog::markChanged(Page page)
{
    m_changed[page] = true;
    // Built from the saved title and not from the tab's present text, so repeated edits still show
    // a single star.
    m_ui->propertiesTW->setTabText(page, QStringLiteral("%1 *").arg(m_titles.at(page)));
}

void TableCellPropertiesDialog::paintSwatch(QLabel *swatch, const QColor &colour)
{
    QPixmap picture(swatch->size());
    picture.fill(colour);
    swatch->setPixmap(picture);
}

// open() returns at once and the choice arrives later in setChosenFont. A cancelled dialog emits
// no fontSelected, so the font and the marks stay as they are. The dialog deletes itself when
// closed.
void TableCellPropertiesDialog::handleChooseFontClicked()
{
    auto *dialog = new QFontDialog(m_font, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFontDialog::fontSelected, this, &TableCellPropertiesDialog::setChosenFont);
    dialog->open();
}

void TableCellPropertiesDialog::setChosenFont(const QFont &font)
{
    m_font = font;
    m_ui->fontLE->setText(UIUtil::fontDescription(font));
    handleFontChanged();
}

void TableCellPropertiesDialog::handleChooseBackgroundColorClicked()
{
    // The slot is named by a string that is resolved at run time. If setBackgroundColor is renamed
    // or its parameter changes, the compiler will not complain and the chosen colour will not
    // arrive. The same goes for setTextColor.
    UIUtil::openColorDialog(this, tr("Select Background Color"), m_backgroundColor, this,
                            SLOT(setBackgroundColor(QColor)), nullptr);
}

void TableCellPropertiesDialog::setBackgroundColor(const QColor &colour)
{
    m_backgroundColor = colour;
    paintSwatch(m_ui->backgroundColorTL, colour);
    handleColorChanged();
}

void TableCellPropertiesDialog::handleChooseTextColorClicked()
{
    UIUtil::openColorDialog(this, tr("Select Text Color"), m_textColor, this, SLOT(setTextColor(QColor)), nullptr);
}

void TableCellPropertiesDialog::setTextColor(const QColor &colour)
{
    m_textColor = colour;
    paintSwatch(m_ui->textColorTL, colour);
    handleColorChanged();
}

// Works through the marked pages only, so properties on which the selected cells differ are left
// alone as long as their page is untouched.
void TableCellPropertiesDialog::applyChanges()
{
    if (!m_cursor.readTable())
        return;
    // Each group asks the cells again, so values they already hold are not set twice.
    if (m_changed[General]) {
        const int type = currentData(m_ui->displayTypeCB);
        if (type != m_cursor.commonDisplayType())
            m_cursor.setDisplayType(type);
    }
    if (m_changed[Colour]) {
        // One mark covers both colours, so each is compared separately; changing the text colour
        // does not also set the background on all cells.
        if (m_backgroundColor != m_cursor.commonBackgroundColor())
            m_cursor.setBackgroundColor(m_backgroundColor);
        if (m_textColor != m_cursor.commonColor())
            m_cursor.setColor(m_textColor);
    }
    if (m_changed[Font] && m_font != m_cursor.commonFont())
        m_cursor.setFont(m_font);
    if (m_changed[Protection]) {
        m_cursor.setIsLocked(m_ui->cellsLockedCB->isChecked());
        m_cursor.setIsHidden(m_ui->cellsHiddenCB->isChecked());
    }
    if (m_changed[Alignment]) {
        // Both parts are written as one value, 4 and 32 as 36, so a change in one box also sends
        // what the other box shows.
        const int alignment = currentData(m_ui->horizontalAlignmentCB) | currentData(m_ui->verticalAlignmentCB);
        m_cursor.setAlignment(static_cast<UIUtil::AlignmentEnum::Alignment>(alignment));
    }
    if (m_changed[Span]) {
        // Row and column span share a mark as well and are compared one by one, so only the one
        // that differs is set.
        if (m_ui->rowSpanSB->value() != m_cursor.commonRowSpan())
            m_cursor.setRowSpan(m_ui->rowSpanSB->value());
        if (m_ui->colSpanSB->value() != m_cursor.commonColSpan())
            m_cursor.setColSpan(m_ui->colSpanSB->value());
    }
}

void TableCellPropertiesDialog::handleApplyClicked()
{
    applyChanges();
}

void TableCellPropertiesDialog::handleOkClicked()
{
    applyChanges();
    close();
}

// Edits live only in the controls and members until applyChanges runs, so closing is enough to
// drop them. What Apply has already written stays in the cells.
void TableCellPropertiesDialog::handleCancelClicked()
{
    close();
}

// Reached through user edits only, as refreshFromCursor blocks the signal. The value is not taken
// here; applyChanges reads it from the box later.
void TableCellPropertiesDialog::handleGeneralChanged()
{
    markChanged(General);
}

void TableCellPropertiesDialog::handleAlignmentChanged()
{
    markChanged(Alignment);
}

void TableCellPropertiesDialog::handleFontChanged()
{
    markChanged(Font);
}

// Called by both colour setters, since the two colours share one page.
void TableCellPropertiesDialog::handleColorChanged()
{
    markChanged(Colour);
}

void TableCellPropertiesDialog::handleProtectionChanged()
{
    markChanged(Protection);
}

// Serves both span boxes; applyChanges finds out which one differs.
void TableCellPropertiesDialog::handleSpanChanged()
{
    markChanged(Span);
}

} // namespace TableEditUI
} // namespace Orvan
