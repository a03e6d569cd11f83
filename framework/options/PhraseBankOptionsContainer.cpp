#include "framework/options/PhraseBankOptionsContainer.h"

namespace Orvan {
namespace PhraseBankOptionsUI {

PhraseBankOptionsContainer::PhraseBankOptionsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
}

PhraseBankOptionsContainer::~PhraseBankOptionsContainer() = default;

void PhraseBankOptionsContainer::initVariables(bool tableRegistered)
{
    Q_UNUSED(tableRegistered)
}

} // namespace PhraseBankOptionsUI
} // namespace Orvan
