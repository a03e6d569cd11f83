#include "framework/options/SpellSettingsContainer.h"

#include "core/VariableContainer.h"
#include "core/VariableDefs.h"

#include <QVariant>

namespace Orvan {
namespace SpellOptionsUI {

SpellSettingsContainer::SpellSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
}

SpellSettingsContainer::~SpellSettingsContainer() = default;

void SpellSettingsContainer::initVariables(bool tableRegistered)
{
    Q_UNUSED(tableRegistered)
}

QString SpellSettingsContainer::spellLanguage()
{
    return store() ? store()->value(Util::VariableDefs::SpellOptions::spelllanguage).toString() : QString();
}

void SpellSettingsContainer::setSpellLanguage(const QString &language)
{
    if (store() && spellLanguage() != language)
        store()->setVariable(Util::VariableDefs::SpellOptions::spelllanguage, language);
}

bool SpellSettingsContainer::setSpellLanguageFromLocale(const QString &code)
{
    static const struct
    {
        const char *code;
        const char *language;
    } spellLanguages[] = {
        {"en", "american"}, {"en_gb", "british"}, {"es", "esponol"}, {"de", "deutsch"},
        {"fr", "francais"}, {"nl", "dutch"},      {"it", "italian"}, {"sv", "svenska"},
        {"cy", "welsh"},    {"pt", "portuguese"}, {"pt_br", "portuguese"},
    };
    for (const auto &row : spellLanguages) {
        if (code == QLatin1String(row.code)) {
            setSpellLanguage(QLatin1String(row.language));
            return true;
        }
    }
    return false;
}

} // namespace SpellOptionsUI
} // namespace Orvan
