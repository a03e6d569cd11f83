/*
 * Shows the table editor's stored options in a form and writes them back on request. The container
 * handed to the constructor is narrowed to the table editor's own type, load() copies its values
 * into the widgets and apply() copies them back. Both walk one table that ties each tool-bar check
 * box to its getter and setter. Without a fitting container, loading, applying and restoring do
 * nothing.
 */
#include "tables/window/TableEditOptionsDialog.h"

#include "framework/options/TableEditSettingsContainer.h"
#include "framework/pages/ButtonSizeChoice.h"

#include "ui_TableEditOptionsDialogBase.h"

#include <QCheckBox>
#include <QLatin1String>

namespace Orvan {
namespace TableEditOptionsUI {

namespace {

// The check boxes of the page and the tool-bar switches they show.
struct TableEditToolBarSwitch
{
    // Pointers to members, so the static table can name widgets and accessors before any form or
    // container exists.
    QCheckBox *Ui::TableEditOptionsDialogBase::*box;
    bool (TableEditSettingsContainer::*get)() const;
    void (TableEditSettingsContainer::*set)(bool);
};

using Form = Ui::TableEditOptionsDialogBase;
using Options = TableEditSettingsContainer;

// In each row the getter serves load() and the setter apply(), so both must belong to the same
// switch; a mixed-up row would still compile because the signatures are alike.
const TableEditToolBarSwitch tableEditToolBarSwitches[] = {
    {&Form::tableEditShowFileToolbar, &Options::showFileToolbar, &Options::setShowFileToolbar},
    {&Form::tableEditShowEditToolbar, &Options::showEditToolbar, &Options::setShowEditToolbar},
    {&Form::tableEditShowFormatToolbar, &Options::showFormatToolbar, &Options::setShowFormatToolbar},
    {&Form::tableEditShowStyleToolbar, &Options::showStyleToolbar, &Options::setShowStyleToolbar},
    {&Form::tableEditShowFontToolbar, &Options::showFontToolbar, &Options::setShowFontToolbar},
    {&Form::tableEditShowVAlignToolbar, &Options::showVAlignToolbar, &Options::setShowVAlignToolbar},
    {&Form::tableEditShowExtraToolbar, &Options::showExtraToolbar, &Options::setShowExtraToolbar},
    {&Form::tableEditShowFindToolbar, &Options::showFindToolbar, &Options::setShowFindToolbar},
    {&Form::tableEditShowLinksToolbar, &Options::showLinksToolbar, &Options::setShowLinksToolbar},
    {&Form::tableEditShowUndoToolbar, &Options::showUndoToolbar, &Options::setShowUndoToolbar},
};

// Gives load() and apply() the radio buttons in one fixed order, small, medium, large.
Orvan::UIUtil::ButtonSizeChoice buttonSizeChoice(const Ui::TableEditOptionsDialogBase &form)
{
    return {form.smallButtonSizeRB, form.mediumButtonSizeRB, form.largeButtonSizeRB};
}

} // namespace

TableEditOptionsDialog::TableEditOptionsDialog(Orvan::UIUtil::SettingsContainer *container, QWidget *parent,
                                               const char *name, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , SettingsSubDialog(nullptr)
    , m_ui(std::make_unique<Ui::TableEditOptionsDialogBase>())
{
    // The widgets must exist before load() fills them, and the container must be set before load()
    // reads it.
    m_ui->setupUi(this);
    if (name)
        setObjectName(QLatin1String(name));
    setSettingsContainer(container);
    load();
}

// Defined here because the header merely declares the form class, and unique_ptr needs the
// complete type to delete it.
TableEditOptionsDialog::~TableEditOptionsDialog() = default;

void TableEditOptionsDialog::setSettingsContainer(Orvan::UIUtil::SettingsContainer *container)
{
    // A container of another kind gives null, which load(), apply() and restoreDefaults() each
    // test for. The widgets keep their values until load() is called.
    m_container = dynamic_cast<TableEditSettingsContainer *>(container);
}

void TableEditOptionsDialog::loadFromDocumentSettings(Orvan::Document::DocumentSettings *)
{
}

void TableEditOptionsDialog::load()
{
    if (!m_container)
        return;
    const QSize size = m_container->initialSize();
    // A size stored outside the boxes' range (an imported profile) shows clamped.
    m_ui->initialTableEditWidthSpinBox->setValue(size.width());
    m_ui->initialTableEditHeightSpinBox->setValue(size.height());
    for (const TableEditToolBarSwitch &option : tableEditToolBarSwitches)
        (m_ui.get()->*option.box)->setChecked((m_container->*option.get)());
    buttonSizeChoice(*m_ui).show(m_container->buttonSize());
}

void TableEditOptionsDialog::applyToDocumentSettings(Orvan::Document::DocumentSettings *)
{
}

void TableEditOptionsDialog::apply()
{
    if (!m_container)
        return;
    // Stores what the boxes show, so a size that was clamped on loading is stored clamped.
    m_container->setInitialSize(
        QSize(m_ui->initialTableEditWidthSpinBox->value(), m_ui->initialTableEditHeightSpinBox->value()));
    for (const TableEditToolBarSwitch &option : tableEditToolBarSwitches)
        (m_container->*option.set)((m_ui.get()->*option.box)->isChecked());
    // A result of 0 leaves the stored button size untouched.
    if (const int buttonSize = buttonSizeChoice(*m_ui).chosen())
        m_container->setButtonSize(buttonSize);
}

void TableEditOptionsDialog::restoreDefaults()
{
    // Changes the container alone; the widgets follow with the next load().
    if (m_container)
        m_container->restoreDefaults();
}

QWidget *TableEditOptionsDialog::widget()
{
    return this;
}

QString TableEditOptionsDialog::helpPage()
{
    // Passed through tr() so that a translation can name its own help page.
    return tr("TableEdit_options.html");
}

int TableEditOptionsDialog::settingsFlags()
{
    return 0;
}

} // namespace TableEditOptionsUI
} // namespace Orvan
