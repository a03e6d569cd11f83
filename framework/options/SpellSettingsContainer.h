#pragma once

#include "framework/options/SettingsContainer.h"

#include <QString>
#include <QStringList>

namespace Orvan {
namespace SpellOptionsUI {

// The spelling options (group 12). The spell manager reads the dictionary, the subject
// dictionaries and the personal word list from here and restarts the checker on any change.
class SpellSettingsContainer : public Orvan::UIUtil::SettingsContainer
{
public:
    SpellSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table);
    ~SpellSettingsContainer() override;

    // The second registration phase, run by the application environment: the table (unless
    // registered already), then the defaults computed at run time.
    void initVariables(bool tableRegistered);

    // "dictionary": the name of the dictionary's folder in the dictionaries folder.
    QString dictionary();
    void setDictionary(const QString &name);
    bool launchSpellChecker();
    void setLaunchSpellChecker(bool on);
    // "spelllanguage": the name of the spelling language that goes with the program's
    // interface language. Nothing reads it for checking.
    QString spellLanguage();
    void setSpellLanguage(const QString &language);
    QString spellSuggestionMode();
    void setSpellSuggestionMode(const QString &mode);
    bool spellIgnoreCase();
    void setSpellIgnoreCase(bool on);
    bool spellIgnoreAccents();
    void setSpellIgnoreAccents(bool on);
    QString personalDictionaryFileName();
    void setPersonalDictionaryFileName(const QString &path);
    // "subjectdictionarieslist": file names kept as one comma-separated record.
    QStringList subjectDictionaries();
    void setSubjectDictionaries(const QStringList &names);
    // Stores the spelling language of an interface language code ("en", "en_gb", "de", ...);
    // false, storing nothing, for a code without one. The comparison is exact.
    bool setSpellLanguageFromLocale(const QString &code);

    // Every spelling option back to its default.
    void restoreSpellDefaults();
    // The personal word list's default: "MyDictionary.txt" in the user's dictionaries folder.
    static QString defaultPersonalDictionaryFileName();
};

} // namespace SpellOptionsUI
} // namespace Orvan
