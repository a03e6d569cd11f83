#pragma once

#include "framework/options/SettingsContainer.h"

namespace Orvan {
namespace MMViewOptionsUI {

// The map view options. Its options are declared by the map view itself; until then
// the container registers nothing.
class MMViewOptionsContainer : public Orvan::UIUtil::SettingsContainer
{
public:
    MMViewOptionsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table);
    ~MMViewOptionsContainer() override;

    // The second registration phase, run by the application environment.
    void initialize(bool tableRegistered);
};

} // namespace MMViewOptionsUI
} // namespace Orvan
