/*
 * Moves the text editor settings between a settings container and the widgets of an options page.
 * load() fills the form from the container and apply() writes the form back, both walking the same
 * table of check boxes so that the two directions cannot drift apart. The container has to be set
 * before either is called; without a fitting one, load(), apply() and restoreDefaults() do
 * nothing. Document settings play no part in this page.
 */
#include "editors/options/TextEditOptionsDialog.h"

#include "framework/options/TextEditSettingsContainer.h"
#include "framework/pages/ButtonSizeChoice.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"

#include "ui_TextEditOptionsDialogBase.h"

#include <QCheckBox>

namespace Orvan {
namespace TextEditOptionsUI {

namespace {

// The check boxes of the page and the switches they show.
struct TextEditOptionSwitch
{
    // Pointers to members rather than to objects let one constant table serve every instance of
    // the page; the form and the container are supplied where the table is walked.
    QCheckBox *Ui::TextEditOptionsDialogBase::*box;
    bool (TextEditSettingsContainer::*get)() const;
    void (TextEditSettingsContainer::*set)(bool);
};

// An entry added here is both loaded and saved without further code. The getter and setter of an
// entry must belong to the same setting, or apply() would store the state of one switch in
// another.
const TextEditOptionSwitch textEditOptionSwitches[] = {
    {&Ui::TextEditOptionsDialogBase::textEditUseMenuBarCheckBox, &TextEditSettingsContainer::useMenuBar,
     &TextEditSettingsContainer::setUseMenuBar},
    {&Ui::TextEditOptionsDialogBase::textEditShowFileToolbar, &TextEditSettingsContainer::showFileToolBar,
     &TextEditSettingsContainer::setShowFileToolBar},
    {&Ui::TextEditOptionsDialogBase::textEditShowEditToolbar, &TextEditSettingsContainer::showEditToolBar,
     &TextEditSettingsContainer::setShowEditToolBar},
    {&Ui::TextEditOptionsDialogBase::textEditShowFormatToolbar, &TextEditSettingsContainer::showFormatToolBar,
     &TextEditSettingsContainer::setShowFormatToolBar},
    {&Ui::TextEditOptionsDialogBase::textEditShowStyleToolbar, &TextEditSettingsContainer::showStyleToolBar,
     &TextEditSettingsContainer::setShowStyleToolBar},
    {&Ui::TextEditOptionsDialogBase::textEditShowFontToolbar, &TextEditSettingsContainer::showFontToolBar,
     &TextEditSettingsContainer::setShowFontToolBar},
    {&Ui::TextEditOptionsDialogBase::textEditShowVAlignToolbar, &TextEditSettingsContainer::showVAlignToolBar,
     &TextEditSettingsContainer::setShowVAlignToolBar},
    {&Ui::TextEditOptionsDialogBase::textEditShowExtraToolbar, &TextEditSettingsContainer::showExtraToolBar,
     &TextEditSettingsContainer::setShowExtraToolBar},
    {&Ui::TextEditOptionsDialogBase::textEditShowFindToolbar, &TextEditSettingsContainer::showFindToolBar,
     &TextEditSettingsContainer::setShowFindToolBar},
    {&Ui::TextEditOptionsDialogBase::textEditShowLinksToolbar, &TextEditSettingsContainer::showLinksToolBar,
     &TextEditSettingsContainer::setShowLinksToolBar},
    {&Ui::TextEditOptionsDialogBase::textEditShowUndoToolbar, &TextEditSettingsContainer::showUndoToolBar,
     &TextEditSettingsContainer::setShowUndoToolBar},
    {&Ui::TextEditOptionsDialogBase::textEditAutoBulletListCB, &TextEditSettingsContainer::autoBulletList,
     &TextEditSettingsContainer::setAutoBulletList},
};

// The buttons are passed by position as small, medium, large. load() and apply() both go through
// this function, so they agree on the order.
Orvan::UIUtil::ButtonSizeChoice buttonSizeChoice(const Ui::TextEditOptionsDialogBase &form)
{
    return {form.smallButtonSizeRB, form.mediumButtonSizeRB, form.largeButtonSizeRB};
}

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
    // The group is disabled but not skipped: load() still sets its boxes and apply() still reads
    // them, since neither looks at the enabled state.
    m_ui->toolbarsShownGroupBox->setEnabled(
        Orvan::FeatureMan::FeatureManager::isEnabled(Orvan::FeatureMan::EditIdeaMap));
    // Has to come before load(), which returns at once while m_container is null.
    setSettingsContainer(container);
    load();
}

TextEditOptionsDialog::~TextEditOptionsDialog() = default;

void TextEditOptionsDialog::setSettingsContainer(Orvan::UIUtil::SettingsContainer *container)
{
    // Null or a container of another type leaves m_container null, which turns the page into a
    // form without effect. The pointer is only borrowed, as nothing in this class deletes it, and
    // the form keeps its old values until load() is called.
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
    // A spin box forces a value into its own range, so a stored size outside that range is shown,
    // and later saved by apply(), as the nearest limit.
    const QSize size = m_container->initialSize();
    m_ui->initialTextEditWidthSpinBox->setValue(size.width());
    m_ui->initialTextEditHeightSpinBox->setValue(size.height());
    for (const TextEditOptionSwitch &option : textEditOptionSwitches)
        (m_ui.get()->*option.box)->setChecked((m_container->*option.get)());
    // One of the two buttons is checked in either case, because unchecking the checked button of
    // an exclusive group has no effect.
    if (m_container->toolBarsAtBottom())
        m_ui->textEditToolBarsAtBottomRB->setChecked(true);
    else
        m_ui->textEditToolBarsAtTopRB->setChecked(true);
    buttonSizeChoice(*m_ui).show(m_container->buttonSize());
}

void TextEditOptionsDialog::applyToDocumentSettings(Orvan::Document::DocumentSettings *settings)
{
    Q_UNUSED(settings)
}

void TextEditOptionsDialog::apply()
{
    if (!m_container)
        return;
    // Width and height are stored together as one size, so both boxes are read even if only one
    // was edited.
    m_container->setInitialSize(
        QSize(m_ui->initialTextEditWidthSpinBox->value(), m_ui->initialTextEditHeightSpinBox->value()));
    for (const TextEditOptionSwitch &option : textEditOptionSwitches)
        (m_container->*option.set)((m_ui.get()->*option.box)->isChecked());
    m_container->setToolBarsAtBottom(m_ui->textEditToolBarsAtBottomRB->isChecked());
    // A result of 0 counts as no choice, and the stored button size is then left alone.
    if (const int buttonSize = buttonSizeChoice(*m_ui).chosen())
        m_container->setButtonSize(buttonSize);
}

void TextEditOptionsDialog::restoreDefaults()
{
    // Changes the container only. The form takes up the defaults with the next load(); an apply()
    // before that would write the old form values over them.
    if (m_container)
        m_container->restoreDefaults();
}

QWidget *TextEditOptionsDialog::widget()
{
    return this;
}

QString TextEditOptionsDialog::helpPage()
{
    // The page name goes through tr(), so a translation can name a help page of its own.
    return tr("TextEdit_options.html");
}

int TextEditOptionsDialog::settingsFlags()
{
    return 0;
}

} // namespace TextEditOptionsUI
} // namespace Orvan
