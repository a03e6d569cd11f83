#pragma once

#include "framework/options/SettingsContainer.h"

#include <QList>
#include <QPointer>
#include <QString>

namespace Orvan {
namespace PhraseBankOptionsUI {

class PhraseBankOptionsSignaller;

// One enabled phrase-bank document: its absolute path and whether it is marked as holding
// macros (only stored and shown; no phrase is ever run).
struct PhraseBankFileEntry
{
    QString path;
    bool macros = false;

    bool operator==(const PhraseBankFileEntry &other) const { return path == other.path && macros == other.macros; }
    bool operator!=(const PhraseBankFileEntry &other) const { return !(*this == other); }
};

using PhraseBankFileEntries = QList<PhraseBankFileEntry>;

// The phrase bank options (group 22): whether idea text editors offer the phrase bank, and
// the enabled phrase-bank documents in the order the manager loads them.
class PhraseBankOptionsContainer : public Orvan::UIUtil::SettingsContainer
{
public:
    PhraseBankOptionsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table);
    ~PhraseBankOptionsContainer() override;

    virtual bool phraseBankEnabled();
    // Stores the flag only when it differs.
    virtual void setPhraseBankEnabled(bool enabled);
    // "phrasebankmacrofileslist" when it holds anything (one record per line: path and macro
    // flag), otherwise the paths of "phrasebankfileslist" with the flag off.
    virtual PhraseBankFileEntries phraseBankFiles();
    // Writes nothing for an unchanged list; otherwise the macro list first, then the paths,
    // so that listeners of the paths find both written.
    virtual void setPhraseBankFiles(const PhraseBankFileEntries &entries);

    // The typed change signals, created on first use as a child of the store.
    PhraseBankOptionsSignaller *signaller();
    // Registers the defaults unless the table holds them already.
    void initVariables(bool tableRegistered);
    // The three phrase-bank options back to their defaults.
    void restorePhraseBankDefaults();

private:
    QPointer<PhraseBankOptionsSignaller> m_signaller;
};

} // namespace PhraseBankOptionsUI
} // namespace Orvan
