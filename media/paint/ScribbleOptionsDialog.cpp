/*
 * Edits the paint options on a page of its own copies, so the settings container stays untouched
 * until apply. The load method copies palette, colour index, pen width and folder from the
 * container into members and widgets. Palette and colour edits go straight into the members, while
 * pen width and folder stay in their widgets until apply collects them. Anything that changes the
 * palette must refill the colour box through fillColorBox.
 */
#include "media/paint/ScribbleOptionsDialog.h"

#include "framework/app/AppEnv.h"
#include "framework/dialogs/FileDialog.h"
#include "framework/options/ScribbleSettingsContainer.h"
#include "richtext/NamedColors.h"
#include "widgets/dialogs/ColorPaletteDialogImpl.h"

#include "ui_ScribbleOptionsDialogBase.h"

#include <QComboBox>
#include <QFileDialog>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSize>
#include <QSpinBox>

namespace Orvan {
namespace ScribbleOptionsUI {

// The order matters: setupUi creates the widgets that the connections and load use, and the
// container must be set before load reads from it.
ScribbleOptionsDialog::ScribbleOptionsDialog(Orvan::UIUtil::SettingsContainer *container, QObject *document,
                                             QWidget *parent)
    : QWidget(parent)
    , SettingsSubDialog(document)
    , m_ui(std::make_unique<Ui::ScribbleOptionsDialogBase>())
{
    m_ui->setupUi(this);
    setSettingsContainer(container);
    // Gives the page a full palette even when load returns early for want of a container, so
    // colour indexes still have entries to refer to.
    for (int i = 0; i < ScribbleSettingsContainer::PaletteSize; ++i)
        m_palette.append(QColor(Qt::black));
    connect(m_ui->colorPalettePushButton, &QPushButton::clicked, this, &ScribbleOptionsDialog::editColorPaletteClicked);
    // Moving over an entry of the open list is enough to choose it.
    connect(m_ui->colorComboBox, qOverload<int>(&QComboBox::highlighted), this,
            &ScribbleOptionsDialog::colorHighlighted);
    // A choice made with the keys on the closed box highlights nothing; it counts all the same.
    connect(m_ui->colorComboBox, qOverload<int>(&QComboBox::activated), this,
            &ScribbleOptionsDialog::colorHighlighted);
    connect(m_ui->browseFolderPB, &QPushButton::clicked, this, &ScribbleOptionsDialog::browseFolderNameClicked);
    load();
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
ScribbleOptionsDialog::~ScribbleOptionsDialog() = default;

void ScribbleOptionsDialog::setSettingsContainer(Orvan::UIUtil::SettingsContainer *container)
{
    // A null container, or one of another type, leaves m_settings null, and load and apply then do
    // nothing. The page doesn't own the container.
    m_settings = dynamic_cast<ScribbleSettingsContainer *>(container);
}

void ScribbleOptionsDialog::loadFromDocumentSettings(Orvan::Document::DocumentSettings *) {}
void ScribbleOptionsDialog::applyToDocumentSettings(Orvan::Document::DocumentSettings *) {}

void ScribbleOptionsDialog::load()
{
    if (!m_settings)
        return;
    // Replaces unapplied edits on the page with the stored values.
    m_colorIndex = m_settings->colorIndex();
    m_palette = m_settings->colorPalette();
    m_penWidth = m_settings->penWidth();
    m_folder = m_settings->folderName();
    m_ui->penWidthSpinBox->setValue(m_penWidth);
    fillColorBox();
    m_ui->folderNameLE->setText(m_folder);
}

void ScribbleOptionsDialog::fillColorBox()
{
    QComboBox *box = m_ui->colorComboBox;
    box->clear();
    // Integer arithmetic: a box 30 pixels high gets swatches of 20. The qMax below keeps the
    // pixmap at least one pixel wide, even for a height of 1, where this gives 0.
    const int side = box->height() * 2 / 3;
    box->setIconSize(QSize(side, side));
    for (const QColor &colour : qAsConst(m_palette)) {
        QPixmap swatch(qMax(side, 1), qMax(side, 1));
        swatch.fill(colour);
        box->addItem(QIcon(swatch), UIUtil::colorToText(colour));
    }
    // Clearing the box lost its selection, so it is restored from the member. Setting it in code
    // emits neither highlighted nor activated, so colorHighlighted isn't called back.
    box->setCurrentIndex(m_colorIndex);
}

void ScribbleOptionsDialog::apply()
{
    if (!m_settings)
        return;
    // Only these two values are fetched from widgets; the slots have already kept the palette and
    // colour index up to date.
    m_penWidth = m_ui->penWidthSpinBox->value();
    m_folder = m_ui->folderNameLE->text();
    for (int i = 0; i < m_palette.size(); ++i)
        m_settings->setPaletteColor(i, m_palette.at(i));
    m_settings->setPenWidth(m_penWidth);
    m_settings->setColorIndex(m_colorIndex);
    m_settings->setFolderName(m_folder);
}

void ScribbleOptionsDialog::restoreDefaults()
{
    if (m_settings)
        m_settings->restoreDefaults();
}

QWidget *ScribbleOptionsDialog::widget()
{
    return this;
}

QString ScribbleOptionsDialog::helpPage()
{
    return tr("paint_idea_options.html");
}

int ScribbleOptionsDialog::settingsFlags()
{
    return 0;
}

void ScribbleOptionsDialog::editColorPaletteClicked()
{
    // The chosen palette comes back through a slot looked up by its text, so renaming
    // setColorPalette or changing its parameter breaks this at run time, not when compiling.
    UIUtil::openColorPaletteDialog(this, tr("Color palette"), m_palette, this,
                                   SLOT(setColorPalette(QList<QColor>)));
}

// A palette two colours short gains two black ones, and one that is too long loses its tail. The
// fixed length keeps a valid m_colorIndex valid after the exchange.
void ScribbleOptionsDialog::setColorPalette(const QList<QColor> &palette)
{
    m_palette = palette;
    // The page always holds a full palette, whatever length the editor handed back.
    while (m_palette.size() < ScribbleSettingsContainer::PaletteSize)
        m_palette.append(QColor(Qt::black));
    m_palette = m_palette.mid(0, ScribbleSettingsContainer::PaletteSize);
    fillColorBox();
}

void ScribbleOptionsDialog::colorHighlighted(int index)
{
    // Ignores the -1 that stands for no entry, as well as indexes past the palette.
    if (index >= 0 && index < m_palette.size())
        m_colorIndex = index;
}

void ScribbleOptionsDialog::browseFolderNameClicked()
{
    const bool restricted = OrvanBase::AppEnv::instance()->restrictFileDialog();
    const QString folder = UIUtil::FileDialog::getExistingDirectory(
        restricted, this, tr("Browse for Default Icon Folder"), m_ui->folderNameLE->text(), QFileDialog::ShowDirsOnly);
    // A cancelled dialog returns an empty string, which must not wipe the folder already entered.
    // The new text reaches m_folder only in apply.
    if (!folder.isEmpty())
        m_ui->folderNameLE->setText(folder);
}

} // namespace ScribbleOptionsUI
} // namespace Orvan
