#pragma once

#include "framework/options/SettingsContainer.h"

namespace Orvan {
namespace TextEditOptionsUI {

// The text editor options. Its options are declared by the text editor itself; until then
// the container registers nothing.
class TextEditSettingsContainer : public Orvan::UIUtil::SettingsContainer
{
public:
    TextEditSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table);
    ~TextEditSettingsContainer() override;

    // The second registration phase, run by the application environment.
    void initVariables(bool tableRegistered);
};

} // namespace TextEditOptionsUI
} // namespace Orvan
