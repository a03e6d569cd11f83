#pragma once

#include "framework/options/SettingsContainer.h"

namespace Orvan {
namespace SpeechOptionsUI {

// The speech options. Its options are declared by the speech itself; until then
// the container registers nothing.
class SpeechSettingsContainer : public Orvan::UIUtil::SettingsContainer
{
public:
    SpeechSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table);
    ~SpeechSettingsContainer() override;

    // The second registration phase, run by the application environment.
    void initVariables(bool tableRegistered);
};

} // namespace SpeechOptionsUI
} // namespace Orvan
