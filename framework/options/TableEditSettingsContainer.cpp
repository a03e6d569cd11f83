#include "framework/options/TableEditSettingsContainer.h"

#include "core/VariableContainer.h"
#include "core/VariableDefs.h"

#include <QVariant>

namespace Orvan {
namespace TableEditOptionsUI {

namespace {

namespace T = Orvan::Util::VariableDefs::TableEditOptions;

const Orvan::UIUtil::SettingDefault tableEditOptionDefaults[] = {
    {&T::tableeditinitialwidth, "800"},
    {&T::tableeditinitialheight, "600"},
    {&T::tableeditusemenubar, "false"},
    {&T::tableedittoolbarsatbottom, "false"},
    {&T::tableeditshowfiletoolbar, "true"},
    {&T::tableeditshowedittoolbar, "true"},
    {&T::tableeditshowformattoolbar, "true"},
    {&T::tableeditshowstyletoolbar, "true"},
    {&T::tableeditshowfonttoolbar, "true"},
    {&T::tableeditshowvaligntoolbar, "true"},
    {&T::tableeditshowextratoolbar, "true"},
    {&T::tableeditshowfindtoolbar, "true"},
    {&T::tableeditshowlinkstoolbar, "true"},
    {&T::tableeditshowundotoolbar, "true"},
    {&T::tableeditshowtabletoolbar, "true"},
    {&T::tableeditbuttonsize, "16"},
    {nullptr, nullptr},
};

QVariant tableEditOption(const Orvan::Util::VariableContainer *store, const Orvan::Util::VariableDef &def)
{
    return store ? store->value(def) : QVariant();
}

template<typename V>
void setTableEditOption(Orvan::Util::VariableContainer *store, const Orvan::Util::VariableDef &def, V value)
{
    if (store && tableEditOption(store, def).value<V>() != value)
        store->setVariable(def, QVariant::fromValue(value));
}

} // namespace

TableEditSettingsContainer::TableEditSettingsContainer(Orvan::Util::VariableContainer *store,
                                                       Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
    addVariables(tableEditOptionDefaults);
}

TableEditSettingsContainer::~TableEditSettingsContainer() = default;

void TableEditSettingsContainer::initVariables(bool registered)
{
    if (!registered)
        addVariables(tableEditOptionDefaults);
}

QSize TableEditSettingsContainer::initialSize() const
{
    return QSize(tableEditOption(store(), T::tableeditinitialwidth).toInt(),
                 tableEditOption(store(), T::tableeditinitialheight).toInt());
}

void TableEditSettingsContainer::setInitialSize(const QSize &size)
{
    if (!store() || initialSize() == size)
        return;
    store()->setVariable(T::tableeditinitialwidth, size.width());
    store()->setVariable(T::tableeditinitialheight, size.height());
}

int TableEditSettingsContainer::buttonSize() const
{
    return tableEditOption(store(), T::tableeditbuttonsize).toInt();
}

void TableEditSettingsContainer::setButtonSize(int size)
{
    setTableEditOption(store(), T::tableeditbuttonsize, size);
}

bool TableEditSettingsContainer::useMenuBar() const
{
    return tableEditOption(store(), T::tableeditusemenubar).toBool();
}

void TableEditSettingsContainer::setUseMenuBar(bool on)
{
    setTableEditOption(store(), T::tableeditusemenubar, on);
}

bool TableEditSettingsContainer::toolBarsAtBottom() const
{
    return tableEditOption(store(), T::tableedittoolbarsatbottom).toBool();
}

void TableEditSettingsContainer::setToolBarsAtBottom(bool on)
{
    setTableEditOption(store(), T::tableedittoolbarsatbottom, on);
}

bool TableEditSettingsContainer::showFileToolbar() const
{
    return tableEditOption(store(), T::tableeditshowfiletoolbar).toBool();
}

void TableEditSettingsContainer::setShowFileToolbar(bool on)
{
    setTableEditOption(store(), T::tableeditshowfiletoolbar, on);
}

bool TableEditSettingsContainer::showEditToolbar() const
{
    return tableEditOption(store(), T::tableeditshowedittoolbar).toBool();
}

void TableEditSettingsContainer::setShowEditToolbar(bool on)
{
    setTableEditOption(store(), T::tableeditshowedittoolbar, on);
}

bool TableEditSettingsContainer::showFormatToolbar() const
{
    return tableEditOption(store(), T::tableeditshowformattoolbar).toBool();
}

void TableEditSettingsContainer::setShowFormatToolbar(bool on)
{
    setTableEditOption(store(), T::tableeditshowformattoolbar, on);
}

bool TableEditSettingsContainer::showStyleToolbar() const
{
    return tableEditOption(store(), T::tableeditshowstyletoolbar).toBool();
}

void TableEditSettingsContainer::setShowStyleToolbar(bool on)
{
    setTableEditOption(store(), T::tableeditshowstyletoolbar, on);
}

bool TableEditSettingsContainer::showFontToolbar() const
{
    return tableEditOption(store(), T::tableeditshowfonttoolbar).toBool();
}

void TableEditSettingsContainer::setShowFontToolbar(bool on)
{
    setTableEditOption(store(), T::tableeditshowfonttoolbar, on);
}

bool TableEditSettingsContainer::showVAlignToolbar() const
{
    return tableEditOption(store(), T::tableeditshowvaligntoolbar).toBool();
}

void TableEditSettingsContainer::setShowVAlignToolbar(bool on)
{
    setTableEditOption(store(), T::tableeditshowvaligntoolbar, on);
}

bool TableEditSettingsContainer::showExtraToolbar() const
{
    return tableEditOption(store(), T::tableeditshowextratoolbar).toBool();
}

void TableEditSettingsContainer::setShowExtraToolbar(bool on)
{
    setTableEditOption(store(), T::tableeditshowextratoolbar, on);
}

bool TableEditSettingsContainer::showFindToolbar() const
{
    return tableEditOption(store(), T::tableeditshowfindtoolbar).toBool();
}

void TableEditSettingsContainer::setShowFindToolbar(bool on)
{
    setTableEditOption(store(), T::tableeditshowfindtoolbar, on);
}

bool TableEditSettingsContainer::showLinksToolbar() const
{
    return tableEditOption(store(), T::tableeditshowlinkstoolbar).toBool();
}

void TableEditSettingsContainer::setShowLinksToolbar(bool on)
{
    setTableEditOption(store(), T::tableeditshowlinkstoolbar, on);
}

bool TableEditSettingsContainer::showUndoToolbar() const
{
    return tableEditOption(store(), T::tableeditshowundotoolbar).toBool();
}

void TableEditSettingsContainer::setShowUndoToolbar(bool on)
{
    setTableEditOption(store(), T::tableeditshowundotoolbar, on);
}

bool TableEditSettingsContainer::showTableToolbar() const
{
    return tableEditOption(store(), T::tableeditshowtabletoolbar).toBool();
}

void TableEditSettingsContainer::restoreDefaults()
{
    if (!store())
        return;
    for (const Orvan::Util::VariableDef *def :
         {&T::tableeditinitialwidth, &T::tableeditinitialheight, &T::tableeditusemenubar, &T::tableedittoolbarsatbottom,
          &T::tableeditshowfiletoolbar, &T::tableeditshowedittoolbar, &T::tableeditshowformattoolbar,
          &T::tableeditshowstyletoolbar, &T::tableeditshowfonttoolbar, &T::tableeditshowvaligntoolbar,
          &T::tableeditshowlinkstoolbar, &T::tableeditshowextratoolbar, &T::tableeditshowfindtoolbar,
          &T::tableeditshowundotoolbar, &T::tableeditbuttonsize})
        store()->removeVariable(*def);
}

} // namespace TableEditOptionsUI
} // namespace Orvan
