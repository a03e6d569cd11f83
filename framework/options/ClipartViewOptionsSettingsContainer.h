#pragma once

#include "framework/options/SettingsContainer.h"

#include <QString>

namespace Orvan {
namespace ClipartViewOptionsUI {

// The clip-art viewer options. Its options are declared by the clip-art viewer itself; until then
// the container registers nothing.
class ClipartViewOptionsSettingsContainer : public Orvan::UIUtil::SettingsContainer
{
public:
    ClipartViewOptionsSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table);
    ~ClipartViewOptionsSettingsContainer() override;

    // The second registration phase, run by the application environment.
    void initVariables(bool tableRegistered);

    // Takes the new interface language code for the clip-art names: its first two letters
    // become "clipartviewlanguage". Always true.
    bool adoptProgramLanguage(const QString &code);
};

} // namespace ClipartViewOptionsUI
} // namespace Orvan
