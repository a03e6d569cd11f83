#pragma once

#include "framework/options/SettingsContainer.h"

#include <QString>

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

    // Told the new interface language code; the voice does not follow it. Always true.
    bool setSpeechLanguageFromLocale(const QString &code);
};

} // namespace SpeechOptionsUI
} // namespace Orvan
