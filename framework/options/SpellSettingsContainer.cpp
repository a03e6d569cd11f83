#include "framework/options/SpellSettingsContainer.h"

namespace Orvan {
namespace SpellOptionsUI {

SpellSettingsContainer::SpellSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
}

SpellSettingsContainer::~SpellSettingsContainer() = default;

void SpellSettingsContainer::initVariables(bool tableRegistered)
{
    Q_UNUSED(tableRegistered)
}

} // namespace SpellOptionsUI
} // namespace Orvan
