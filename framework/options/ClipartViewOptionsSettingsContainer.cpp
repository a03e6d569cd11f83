#include "framework/options/ClipartViewOptionsSettingsContainer.h"

namespace Orvan {
namespace ClipartViewOptionsUI {

ClipartViewOptionsSettingsContainer::ClipartViewOptionsSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
}

ClipartViewOptionsSettingsContainer::~ClipartViewOptionsSettingsContainer() = default;

void ClipartViewOptionsSettingsContainer::initVariables(bool tableRegistered)
{
    Q_UNUSED(tableRegistered)
}

} // namespace ClipartViewOptionsUI
} // namespace Orvan
