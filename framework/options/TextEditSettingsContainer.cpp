#include "framework/options/TextEditSettingsContainer.h"

namespace Orvan {
namespace TextEditOptionsUI {

TextEditSettingsContainer::TextEditSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
}

TextEditSettingsContainer::~TextEditSettingsContainer() = default;

void TextEditSettingsContainer::initVariables(bool tableRegistered)
{
    Q_UNUSED(tableRegistered)
}

} // namespace TextEditOptionsUI
} // namespace Orvan
