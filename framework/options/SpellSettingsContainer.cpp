/*
 * Gives typed access to the spelling options and registers their defaults, most from a static
 * table and two separately, one of them a path worked out at run time. Getters and setters go
 * through the base class, so an unchanged value is not written again. The subject dictionaries are
 * a list to callers but a single text in the store. Resetting removes the stored values, which
 * lets the registered defaults show through again.
 */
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

// The personal dictionary path is not a row here because it depends on the user's folder;
// initVariables() adds it together with the spelling language.
const Orvan::UIUtil::SettingDefault spellOptionDefaults[] = {
    {&S::launchspellchecker, "true"},
    {&S::spellsuggestionmode, "normal"},
    {&S::spellignorecase, "true"},
    {&S::spellignoreaccents, "true"},
    {&S::dictionary, "en_US"},
    {&S::subjectdictionarieslist, ""},
    {nullptr, nullptr},
};

// None of the names that setSpellLanguageFromLocale() can store equals this one, so a matching
// interface language always replaces it.
const char DefaultSpellLanguage[] = "british-w-accents";

} // namespace

SpellSettingsContainer::SpellSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
    initVariables(false);
}

SpellSettingsContainer::~SpellSettingsContainer() = default;

QString SpellSettingsContainer::defaultPersonalDictionaryFileName()
{
    // The path uses the platform's own separator, a backslash on Windows.
    return OrvanUtil::userDictionariesFolder(false) + QDir::separator() + QStringLiteral("MyDictionary.txt");
}

void SpellSettingsContainer::initVariables(bool tableRegistered)
{
    // A true flag skips everything below, including the two defaults added one by one. That loses
    // nothing after construction, since the constructor has already run this with false.
    if (tableRegistered)
        return;
    addVariables(spellOptionDefaults);
    // The path is computed now and kept in the table as the default; a later call does not refresh
    // it, because the name is already taken.
    addVariable(S::personaldictionaryfilename, defaultPersonalDictionaryFileName());
    addVariable(S::spelllanguage, QLatin1String(DefaultSpellLanguage));
}

QString SpellSettingsContainer::dictionary()
{
    return storedOption(S::dictionary).toString();
}

void SpellSettingsContainer::setDictionary(const QString &name)
{
    setStoredOption(S::dictionary, name);
}

bool SpellSettingsContainer::launchSpellChecker()
{
    return storedOption(S::launchspellchecker).toBool();
}

void SpellSettingsContainer::setLaunchSpellChecker(bool on)
{
    setStoredOption(S::launchspellchecker, on);
}

QString SpellSettingsContainer::spellLanguage()
{
    return storedOption(S::spelllanguage).toString();
}

void SpellSettingsContainer::setSpellLanguage(const QString &language)
{
    setStoredOption(S::spelllanguage, language);
}

QString SpellSettingsContainer::spellSuggestionMode()
{
    return storedOption(S::spellsuggestionmode).toString();
}

void SpellSettingsContainer::setSpellSuggestionMode(const QString &mode)
{
    setStoredOption(S::spellsuggestionmode, mode);
}

bool SpellSettingsContainer::spellIgnoreCase()
{
    return storedOption(S::spellignorecase).toBool();
}

void SpellSettingsContainer::setSpellIgnoreCase(bool on)
{
    setStoredOption(S::spellignorecase, on);
}

bool SpellSettingsContainer::spellIgnoreAccents()
{
    return storedOption(S::spellignoreaccents).toBool();
}

void SpellSettingsContainer::setSpellIgnoreAccents(bool on)
{
    setStoredOption(S::spellignoreaccents, on);
}

QString SpellSettingsContainer::personalDictionaryFileName()
{
    return storedOption(S::personaldictionaryfilename).toString();
}

void SpellSettingsContainer::setPersonalDictionaryFileName(const QString &path)
{
    setStoredOption(S::personaldictionaryfilename, path);
}

QStringList SpellSettingsContainer::subjectDictionaries()
{
    const QString record = storedOption(S::subjectdictionarieslist).toString();
    // An empty record means no dictionaries, so it is answered as an empty list without going
    // through the CSV splitter.
    return record.isEmpty() ? QStringList() : Util::csvSplitRecord(record);
}

void SpellSettingsContainer::setSubjectDictionaries(const QStringList &names)
{
    // The lists are compared as joined text, so the same names in another order count as a change
    // and are written.
    setStoredOption(S::subjectdictionarieslist, Util::csvJoin(names));
}

bool SpellSettingsContainer::setSpellLanguageFromLocale(const QString &code)
{
    // The codes are lower case with an underscore. "en_gb" stores "british", while "en_GB" and
    // "en_us" match no row and return false; there is no fallback from a regional code to its
    // plain language.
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
            // True means the code is known, even if the language was already stored and nothing
            // was written.
            return true;
        }
    }
    return false;
}

void SpellSettingsContainer::restoreSpellDefaults()
{
    if (!store())
        return;
    // These are the six options of the defaults table plus the two registered separately. An
    // option added to either place is reset only if it is listed here too.
    for (const Orvan::Util::VariableDef *def :
         {&S::launchspellchecker, &S::spelllanguage, &S::spellsuggestionmode, &S::spellignorecase,
          &S::spellignoreaccents, &S::personaldictionaryfilename, &S::dictionary, &S::subjectdictionarieslist})
        store()->removeVariable(*def);
}

} // namespace SpellOptionsUI
} // namespace Orvan
