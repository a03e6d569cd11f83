#include "framework/options/ScribbleSettingsContainer.h"

namespace Orvan {
namespace ScribbleOptionsUI {

ScribbleSettingsContainer::ScribbleSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
}

ScribbleSettingsContainer::~ScribbleSettingsContainer() = default;

void ScribbleSettingsContainer::initVariables(bool tableRegistered)
{
    Q_UNUSED(tableRegistered)
}

} // namespace ScribbleOptionsUI
} // namespace Orvan
