#pragma once

#include "framework/options/SettingsContainer.h"

namespace Orvan {
namespace TableEditOptionsUI {

// The table editor options. Its options are declared by the table editor itself; until then
// the container registers nothing.
class TableEditSettingsContainer : public Orvan::UIUtil::SettingsContainer
{
public:
    TableEditSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table);
    ~TableEditSettingsContainer() override;

    // The second registration phase, run by the application environment.
    void initVariables(bool tableRegistered);
};

} // namespace TableEditOptionsUI
} // namespace Orvan
