#include "editors/options/TextEditOptionsDialog.h"

#include "framework/options/TextEditSettingsContainer.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"

#include "ui_TextEditOptionsDialogBase.h"

namespace Orvan {
namespace TextEditOptionsUI {

namespace {

const int SmallButtonSize = 16;
const int MediumButtonSize = 24;
const int LargeButtonSize = 32;

} // namespace

TextEditOptionsDialog::TextEditOptionsDialog(Orvan::UIUtil::SettingsContainer *container, QObject *document,
                                             QWidget *parent)
    : QWidget(parent)
    , SettingsSubDialog(document)
    , m_ui(std::make_unique<Ui::TextEditOptionsDialogBase>())
{
    m_ui->setupUi(this);
    // Not offered on this page; their settings are still loaded and saved unchanged.
    m_ui->textEditUseMenuBarCheckBox->hide();
    m_ui->toolBarPositionBG->hide();
    m_ui->toolbarsShownGroupBox->setEnabled(
        Orvan::FeatureMan::FeatureManager::isEnabled(Orvan::FeatureMan::EditIdeaMap));
    setSettingsContainer(container);
    load();
}

TextEditOptionsDialog::~TextEditOptionsDialog() = default;

void TextEditOptionsDialog::setSettingsContainer(Orvan::UIUtil::SettingsContainer *container)
{
    m_container = dynamic_cast<TextEditSettingsContainer *>(container);
}

void TextEditOptionsDialog::loadFromDocumentSettings(Orvan::Document::DocumentSettings *settings)
{
    Q_UNUSED(settings)
}

void TextEditOptionsDialog::load()
{
    if (!m_container)
        return;
    const QSize size = m_container->initialSize();
    m_ui->initialTextEditWidthSpinBox->setValue(size.width());
    m_ui->initialTextEditHeightSpinBox->setValue(size.height());
    m_ui->textEditShowFileToolbar->setChecked(m_container->showFileToolBar());
    m_ui->textEditShowEditToolbar->setChecked(m_container->showEditToolBar());
    m_ui->textEditShowFormatToolbar->setChecked(m_container->showFormatToolBar());
    m_ui->textEditShowStyleToolbar->setChecked(m_container->showStyleToolBar());
    m_ui->textEditShowFontToolbar->setChecked(m_container->showFontToolBar());
    m_ui->textEditShowVAlignToolbar->setChecked(m_container->showVAlignToolBar());
    m_ui->textEditShowExtraToolbar->setChecked(m_container->showExtraToolBar());
    m_ui->textEditShowFindToolbar->setChecked(m_container->showFindToolBar());
    m_ui->textEditShowLinksToolbar->setChecked(m_container->showLinksToolBar());
    m_ui->textEditShowUndoToolbar->setChecked(m_container->showUndoToolBar());
    m_ui->textEditUseMenuBarCheckBox->setChecked(m_container->useMenuBar());
    m_ui->textEditAutoBulletListCB->setChecked(m_container->autoBulletList());
    if (m_container->toolBarsAtBottom())
        m_ui->textEditToolBarsAtBottomRB->setChecked(true);
    else
        m_ui->textEditToolBarsAtTopRB->setChecked(true);
    const int buttonSize = m_container->buttonSize();
    if (buttonSize <= SmallButtonSize)
        m_ui->smallButtonSizeRB->setChecked(true);
    else if (buttonSize > MediumButtonSize)
        m_ui->largeButtonSizeRB->setChecked(true);
    else
        m_ui->mediumButtonSizeRB->setChecked(true);
}

void TextEditOptionsDialog::applyToDocumentSettings(Orvan::Document::DocumentSettings *settings)
{
    Q_UNUSED(settings)
}

void TextEditOptionsDialog::apply()
{
    if (!m_container)
        return;
    m_container->setInitialSize(
        QSize(m_ui->initialTextEditWidthSpinBox->value(), m_ui->initialTextEditHeightSpinBox->value()));
    m_container->setUseMenuBar(m_ui->textEditUseMenuBarCheckBox->isChecked());
    m_container->setShowFileToolBar(m_ui->textEditShowFileToolbar->isChecked());
    m_container->setShowEditToolBar(m_ui->textEditShowEditToolbar->isChecked());
    m_container->setShowFormatToolBar(m_ui->textEditShowFormatToolbar->isChecked());
    m_container->setShowStyleToolBar(m_ui->textEditShowStyleToolbar->isChecked());
    m_container->setShowFontToolBar(m_ui->textEditShowFontToolbar->isChecked());
    m_container->setShowVAlignToolBar(m_ui->textEditShowVAlignToolbar->isChecked());
    m_container->setShowExtraToolBar(m_ui->textEditShowExtraToolbar->isChecked());
    m_container->setShowFindToolBar(m_ui->textEditShowFindToolbar->isChecked());
    m_container->setShowLinksToolBar(m_ui->textEditShowLinksToolbar->isChecked());
    m_container->setShowUndoToolBar(m_ui->textEditShowUndoToolbar->isChecked());
    m_container->setToolBarsAtBottom(m_ui->textEditToolBarsAtBottomRB->isChecked());
    m_container->setAutoBulletList(m_ui->textEditAutoBulletListCB->isChecked());
    if (m_ui->smallButtonSizeRB->isChecked())
        m_container->setButtonSize(SmallButtonSize);
    else if (m_ui->mediumButtonSizeRB->isChecked())
        m_container->setButtonSize(MediumButtonSize);
    else if (m_ui->largeButtonSizeRB->isChecked())
        m_container->setButtonSize(LargeButtonSize);
}

void TextEditOptionsDialog::restoreDefaults()
{
    if (m_container)
        m_container->restoreDefaults();
}

QWidget *TextEditOptionsDialog::widget()
{
    return this;
}

QString TextEditOptionsDialog::helpPage()
{
    return tr("TextEdit_options.html");
}

int TextEditOptionsDialog::settingsFlags()
{
    return 0;
}

} // namespace TextEditOptionsUI
} // namespace Orvan
