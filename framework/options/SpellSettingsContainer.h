#pragma once

#include "framework/options/SettingsContainer.h"

namespace Orvan {
namespace SpellOptionsUI {

// The spelling options. Its options are declared by the spelling itself; until then
// the container registers nothing.
class SpellSettingsContainer : public Orvan::UIUtil::SettingsContainer
{
public:
    SpellSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table);
    ~SpellSettingsContainer() override;

    // The second registration phase, run by the application environment.
    void initVariables(bool tableRegistered);
};

} // namespace SpellOptionsUI
} // namespace Orvan
