#pragma once

#include "framework/options/SettingsContainer.h"

namespace Orvan {
namespace ZoteroOptionsUI {

// The reference-library browser options. Its options are declared by the reference-library browser itself; until then
// the container registers nothing.
class ZoteroOptionsContainer : public Orvan::UIUtil::SettingsContainer
{
public:
    ZoteroOptionsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table);
    ~ZoteroOptionsContainer() override;

    // The second registration phase, run by the application environment.
    void initVariables(bool tableRegistered);
};

} // namespace ZoteroOptionsUI
} // namespace Orvan
