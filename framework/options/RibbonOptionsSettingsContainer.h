#pragma once

#include "framework/options/SettingsContainer.h"

namespace Orvan {
namespace RibbonOptionsUI {

// The ribbon options. Its options are declared by the ribbon itself; until then
// the container registers nothing.
class RibbonOptionsSettingsContainer : public Orvan::UIUtil::SettingsContainer
{
public:
    RibbonOptionsSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table);
    ~RibbonOptionsSettingsContainer() override;

    // The second registration phase, run by the application environment.
    void initVariables(bool tableRegistered);
};

} // namespace RibbonOptionsUI
} // namespace Orvan
