#include "framework/options/MMViewOptionsContainer.h"

namespace Orvan {
namespace MMViewOptionsUI {

MMViewOptionsContainer::MMViewOptionsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
}

MMViewOptionsContainer::~MMViewOptionsContainer() = default;

void MMViewOptionsContainer::initialize(bool tableRegistered)
{
    Q_UNUSED(tableRegistered)
}

} // namespace MMViewOptionsUI
} // namespace Orvan
