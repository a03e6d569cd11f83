#include "framework/options/SpellSettingsContainer.h"

#include "core/CsvUtils.h"
#include "core/VariableContainer.h"
#include "core/VariableDefs.h"
#include "framework/app/UserOrvanFolders.h"

#include <QDir>
#include <QVariant>

namespace Orvan {
namespace SpellOptionsUI {

namespace {

namespace S = Orvan::Util::VariableDefs::SpellOptions;

const Orvan::UIUtil::SettingDefault spellOptionDefaults[] = {
    {&S::launchspellchecker, "true"},
    {&S::spellsuggestionmode, "normal"},
    {&S::spellignorecase, "true"},
    {&S::spellignoreaccents, "true"},
    {&S::dictionary, "en_US"},
    {&S::subjectdictionarieslist, ""},
    {nullptr, nullptr},
};

const char DefaultSpellLanguage[] = "british-w-accents";

template<typename T>
void setOption(Orvan::Util::VariableContainer *store, const Orvan::Util::VariableDef &def, T value)
{
    if (store && store->value(def).value<T>() != value)
        store->setVariable(def, QVariant::fromValue(value));
}

} // namespace

SpellSettingsContainer::SpellSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
    initVariables(false);
}

SpellSettingsContainer::~SpellSettingsContainer() = default;

QString SpellSettingsContainer::defaultPersonalDictionaryFileName()
{
    return OrvanUtil::userDictionariesFolder(false) + QDir::separator() + QStringLiteral("MyDictionary.txt");
}

void SpellSettingsContainer::initVariables(bool tableRegistered)
{
    if (tableRegistered)
        return;
    addVariables(spellOptionDefaults);
    addVariable(S::personaldictionaryfilename, defaultPersonalDictionaryFileName());
    addVariable(S::spelllanguage, QLatin1String(DefaultSpellLanguage));
}

QString SpellSettingsContainer::dictionary()
{
    return store() ? store()->value(S::dictionary).toString() : QString();
}

void SpellSettingsContainer::setDictionary(const QString &name)
{
    setOption(store(), S::dictionary, name);
}

bool SpellSettingsContainer::launchSpellChecker()
{
    return store() && store()->value(S::launchspellchecker).toBool();
}

void SpellSettingsContainer::setLaunchSpellChecker(bool on)
{
    setOption(store(), S::launchspellchecker, on);
}

QString SpellSettingsContainer::spellLanguage()
{
    return store() ? store()->value(S::spelllanguage).toString() : QString();
}

void SpellSettingsContainer::setSpellLanguage(const QString &language)
{
    setOption(store(), S::spelllanguage, language);
}

QString SpellSettingsContainer::spellSuggestionMode()
{
    return store() ? store()->value(S::spellsuggestionmode).toString() : QString();
}

void SpellSettingsContainer::setSpellSuggestionMode(const QString &mode)
{
    setOption(store(), S::spellsuggestionmode, mode);
}

bool SpellSettingsContainer::spellIgnoreCase()
{
    return store() && store()->value(S::spellignorecase).toBool();
}

void SpellSettingsContainer::setSpellIgnoreCase(bool on)
{
    setOption(store(), S::spellignorecase, on);
}

bool SpellSettingsContainer::spellIgnoreAccents()
{
    return store() && store()->value(S::spellignoreaccents).toBool();
}

void SpellSettingsContainer::setSpellIgnoreAccents(bool on)
{
    setOption(store(), S::spellignoreaccents, on);
}

QString SpellSettingsContainer::personalDictionaryFileName()
{
    return store() ? store()->value(S::personaldictionaryfilename).toString() : QString();
}

void SpellSettingsContainer::setPersonalDictionaryFileName(const QString &path)
{
    setOption(store(), S::personaldictionaryfilename, path);
}

QStringList SpellSettingsContainer::subjectDictionaries()
{
    const QString record = store() ? store()->value(S::subjectdictionarieslist).toString() : QString();
    return record.isEmpty() ? QStringList() : Util::csvSplitRecord(record);
}

void SpellSettingsContainer::setSubjectDictionaries(const QStringList &names)
{
    setOption(store(), S::subjectdictionarieslist, Util::csvJoin(names));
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

void SpellSettingsContainer::restoreSpellDefaults()
{
    if (!store())
        return;
    for (const Orvan::Util::VariableDef *def :
         {&S::launchspellchecker, &S::spelllanguage, &S::spellsuggestionmode, &S::spellignorecase,
          &S::spellignoreaccents, &S::personaldictionaryfilename, &S::dictionary, &S::subjectdictionarieslist})
        store()->removeVariable(*def);
}

} // namespace SpellOptionsUI
} // namespace Orvan
