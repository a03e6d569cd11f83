#pragma once

#include "framework/options/SettingsContainer.h"

namespace Orvan {
namespace RealCameraOptionsUI {

// The document camera options. Its options are declared by the document camera itself; until then
// the container registers nothing.
class RealCameraOptionsSettingsContainer : public Orvan::UIUtil::SettingsContainer
{
public:
    RealCameraOptionsSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table);
    ~RealCameraOptionsSettingsContainer() override;

    // The second registration phase, run by the application environment.
    void initVariables(bool tableRegistered);
};

} // namespace RealCameraOptionsUI
} // namespace Orvan
