/*
 * Passes its store and table on to SettingsContainer; initVariables ignores its flag and may be
 * called repeatedly, as it does nothing.
 */
#include "framework/options/RibbonOptionsSettingsContainer.h"

namespace Orvan {
namespace RibbonOptionsUI {

RibbonOptionsSettingsContainer::RibbonOptionsSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
}

RibbonOptionsSettingsContainer::~RibbonOptionsSettingsContainer() = default;

void RibbonOptionsSettingsContainer::initVariables(bool tableRegistered)
{
    Q_UNUSED(tableRegistered)
}

} // namespace RibbonOptionsUI
} // namespace Orvan
