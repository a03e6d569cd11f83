#pragma once

#include "framework/options/SettingsContainer.h"

#include <QString>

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

    // "spelllanguage": the name of the spelling language that goes with the program's
    // interface language. Nothing reads it for checking.
    QString spellLanguage();
    void setSpellLanguage(const QString &language);
    // Stores the spelling language of an interface language code ("en", "en_gb", "de", ...);
    // false, storing nothing, for a code without one. The comparison is exact.
    bool setSpellLanguageFromLocale(const QString &code);
};

} // namespace SpellOptionsUI
} // namespace Orvan
