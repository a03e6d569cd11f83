/*
 * Lets the user edit copies of a table's border and default settings and writes them back on OK or
 * Apply. Setting a table loads its values into members and widgets; later edits change those and
 * mark their page, and applying goes through the marked pages only. The table is held by a guarded
 * pointer, so once it is deleted, loading and applying do nothing.
 */
#include "tables/ui/TablePropertiesDialog.h"

#include "richtext/FormatTexts.h"
#include "richtext/UIHelpers.h"
#include "tables/model/Table.h"
#include "ui_TablePropertiesDialogBase.h"

#include <QFontDialog>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>

namespace Orvan {
namespace TableEditUI {

TablePropertiesDialog::TablePropertiesDialog(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TablePropertiesDialogBase>())
{
    m_ui->setupUi(this);
    setModal(true);
    auto *helpKey = new QShortcut(QKeySequence::HelpContents, this);
    // The key works while the focus is in this dialog or one of its child widgets.
    helpKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(helpKey, &QShortcut::activated, this, [this] { emit showHelpPage(helpPage()); });
    // The plain titles are saved before any mark is added. Marks are built from them, so repeated
    // edits still show a single " *", and resetting just puts them back.
    m_defaultsTitle = m_ui->propertiesTW->tabText(m_ui->propertiesTW->indexOf(m_ui->defaultsTab));
    m_borderTitle = m_ui->propertiesTW->tabText(m_ui->propertiesTW->indexOf(m_ui->borderTab));
    connect(m_ui->chooseFontPB, &QPushButton::clicked, this, &TablePropertiesDialog::handleChooseFontClicked);
    connect(m_ui->chooseBackgroundColorPB, &QPushButton::clicked, this,
            &TablePropertiesDialog::handleChooseBackgroundColorClicked);
    connect(m_ui->chooseTextColorPB, &QPushButton::clicked, this, &TablePropertiesDialog::handleChooseTextColorClicked);
    connect(m_ui->chooseBorderColorPB, &QPushButton::clicked, this,
            &TablePropertiesDialog::handleChooseBorderColorClicked);
    connect(m_ui->borderWidthSB, qOverload<int>(&QSpinBox::valueChanged), this,
            &TablePropertiesDialog::handleBorderChanged);
    connect(m_ui->cellPaddingSB, qOverload<int>(&QSpinBox::valueChanged), this,
            &TablePropertiesDialog::handleBorderChanged);
    // The buttons are connected one by one, so the form's button box must contain OK, Cancel and
    // Apply; button() returns null for a missing one.
    connect(m_ui->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &TablePropertiesDialog::handleOkClicked);
    connect(m_ui->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &TablePropertiesDialog::handleCancelClicked);
    connect(m_ui->buttonBox->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
            &TablePropertiesDialog::handleApplyClicked);
}

TablePropertiesDialog::~TablePropertiesDialog() = default;

QString TablePropertiesDialog::helpPage()
{
    return QStringLiteral("table_properties.html");
}

void TablePropertiesDialog::setTable(TableLib::Table *table)
{
    m_table = table;
    refreshFromTable();
}

void TablePropertiesDialog::refreshFromTable()
{
    const TableLib::Table *table = m_table.data();
    // With a null table the widgets and marks stay as they were, and applying has no effect.
    if (!table)
        return;
    resetChangeMarks();
    {
        // setValue emits valueChanged for a new number, which would run handleBorderChanged.
        // Without the blockers, loading a width of 3 over a shown 1 would mark the border page as
        // edited right after the marks were cleared.
        const QSignalBlocker width(m_ui->borderWidthSB);
        const QSignalBlocker padding(m_ui->cellPaddingSB);
        m_ui->borderWidthSB->setValue(table->borderLineWidth());
        m_ui->cellPaddingSB->setValue(table->cellPadding());
    }
    m_borderColor = table->borderColor();
    paintSwatch(m_ui->borderColorTL, m_borderColor);
    m_backgroundColor = table->defaultBackgroundColor();
    paintSwatch(m_ui->backgroundColorTL, m_backgroundColor);
    m_textColor = table->defaultColor();
    paintSwatch(m_ui->textColorTL, m_textColor);
    m_font = table->defaultFont();
    m_ui->fontLE->setText(UIUtil::fontDescription(m_font));
}

void TablePropertiesDialog::resetChangeMarks()
{
    m_defaultsChanged = false;
    m_borderChanged = false;
    m_ui->propertiesTW->setTabText(m_ui->propertiesTW->indexOf(m_ui->defaultsTab), m_defaultsTitle);
    m_ui->propertiesTW->setTabText(m_ui->propertiesTW->indexOf(m_ui->borderTab), m_borderTitle);
}

void TablePropertiesDialog::paintSwatch(QLabel *swatch, const QColor &colour)
{
    // The picture takes the label's size at this moment and is not redrawn when the label is
    // resized later.
    QPixmap picture(swatch->size());
    picture.fill(colour);
    swatch->setPixmap(picture);
}

void TablePropertiesDialog::handleChooseFontClicked()
{
    // open() returns at once, so the dialog has to live on the heap and delete itself on closing.
    // fontSelected comes only when the user accepts, so cancelling leaves the font and the marks
    // alone.
    auto *dialog = new QFontDialog(m_font, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFontDialog::fontSelected, this, &TablePropertiesDialog::setFont);
    dialog->open();
}

void TablePropertiesDialog::setFont(const QFont &font)
{
    m_font = font;
    m_ui->fontLE->setText(UIUtil::fontDescription(font));
    handleDefaultsChanged();
}

void TablePropertiesDialog::handleChooseBorderColorClicked()
{
    // The slot is named by a string that Qt resolves at run time. Renaming setBorderColor or
    // changing its parameter would still compile but break the connection; the other two colour
    // choosers depend on their slots in the same way.
    UIUtil::openColorDialog(this, tr("Select Border Color"), m_borderColor, this, SLOT(setBorderColor(QColor)),
                            nullptr);
}

void TablePropertiesDialog::setBorderColor(const QColor &colour)
{
    m_borderColor = colour;
    paintSwatch(m_ui->borderColorTL, colour);
    // Marks the page even if the chosen colour equals the old one.
    handleBorderChanged();
}

void TablePropertiesDialog::handleChooseBackgroundColorClicked()
{
    UIUtil::openColorDialog(this, tr("Select Background Color"), m_backgroundColor, this,
                            SLOT(setBackgroundColor(QColor)), nullptr);
}

void TablePropertiesDialog::setBackgroundColor(const QColor &colour)
{
    m_backgroundColor = colour;
    paintSwatch(m_ui->backgroundColorTL, colour);
    handleDefaultsChanged();
}

void TablePropertiesDialog::handleChooseTextColorClicked()
{
    UIUtil::openColorDialog(this, tr("Select Text Color"), m_textColor, this, SLOT(setTextColor(QColor)), nullptr);
}

void TablePropertiesDialog::setTextColor(const QColor &colour)
{
    m_textColor = colour;
    paintSwatch(m_ui->textColorTL, colour);
    handleDefaultsChanged();
}

void TablePropertiesDialog::applyChanges()
{
    TableLib::Table *table = m_table.data();
    if (!table)
        return;
    // Each setter records a step only when its value differs from the table's.
    if (m_borderChanged) {
        // The mark covers the whole page, so all three values are handed over even if only one was
        // edited: after changing just the width from 1 to 2, the colour and padding are set again
        // too.
        table->setBorderLineWidth(m_ui->borderWidthSB->value());
        table->setBorderColor(m_borderColor);
        table->setCellPadding(m_ui->cellPaddingSB->value());
    }
    if (m_defaultsChanged) {
        table->setDefaultColor(m_textColor);
        table->setDefaultBackgroundColor(m_backgroundColor);
        table->setDefaultFont(m_font);
    }
}

void TablePropertiesDialog::handleApplyClicked()
{
    // The marks must be cleared after applying, because applyChanges reads them to decide what to
    // write.
    applyChanges();
    resetChangeMarks();
}

void TablePropertiesDialog::handleOkClicked()
{
    applyChanges();
    close();
}

void TablePropertiesDialog::handleCancelClicked()
{
    // The table is left untouched, but the edited values and marks stay in the dialog until
    // setTable loads a table again.
    close();
}

void TablePropertiesDialog::handleBorderChanged()
{
    m_borderChanged = true;
    m_ui->propertiesTW->setTabText(m_ui->propertiesTW->indexOf(m_ui->borderTab),
                                   QStringLiteral("%1 *").arg(m_borderTitle));
}

void TablePropertiesDialog::handleDefaultsChanged()
{
    m_defaultsChanged = true;
    m_ui->propertiesTW->setTabText(m_ui->propertiesTW->indexOf(m_ui->defaultsTab),
                                   QStringLiteral("%1 *").arg(m_defaultsTitle));
}

} // namespace TableEditUI
} // namespace Orvan
