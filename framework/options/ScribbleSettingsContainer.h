#pragma once

#include "framework/options/SettingsContainer.h"

namespace Orvan {
namespace ScribbleOptionsUI {

// The paint window options. Its options are declared by the paint window itself; until then
// the container registers nothing.
class ScribbleSettingsContainer : public Orvan::UIUtil::SettingsContainer
{
public:
    ScribbleSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table);
    ~ScribbleSettingsContainer() override;

    // The second registration phase, run by the application environment.
    void initVariables(bool tableRegistered);
};

} // namespace ScribbleOptionsUI
} // namespace Orvan
