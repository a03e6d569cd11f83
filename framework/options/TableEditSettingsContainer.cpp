#include "framework/options/TableEditSettingsContainer.h"

namespace Orvan {
namespace TableEditOptionsUI {

TableEditSettingsContainer::TableEditSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
}

TableEditSettingsContainer::~TableEditSettingsContainer() = default;

void TableEditSettingsContainer::initVariables(bool tableRegistered)
{
    Q_UNUSED(tableRegistered)
}

} // namespace TableEditOptionsUI
} // namespace Orvan
