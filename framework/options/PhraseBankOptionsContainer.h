#pragma once

#include "framework/options/SettingsContainer.h"

namespace Orvan {
namespace PhraseBankOptionsUI {

// The phrase bank options. Its options are declared by the phrase bank itself; until then
// the container registers nothing.
class PhraseBankOptionsContainer : public Orvan::UIUtil::SettingsContainer
{
public:
    PhraseBankOptionsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table);
    ~PhraseBankOptionsContainer() override;

    // The second registration phase, run by the application environment.
    void initVariables(bool tableRegistered);
};

} // namespace PhraseBankOptionsUI
} // namespace Orvan
