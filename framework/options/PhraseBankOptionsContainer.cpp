/*
 * Reads and writes the phrase bank options in the store, keeping the document list in two forms:
 * rows of path and macro flag, and a plain list of paths. Reading prefers the rows and falls back
 * to the paths; setPhraseBankFiles fills both, so that they stay in step. The signaller is made on
 * demand and reacts to the path list, which is why that list is written last.
 */
#include "framework/options/PhraseBankOptionsContainer.h"

#include "core/CsvUtils.h"
#include "core/VariableContainer.h"
#include "core/VariableDefs.h"
#include "framework/options/PhraseBankOptionsSignaller.h"
#include "richtext/TextForms.h"

#include <QVariant>

namespace Orvan {
namespace PhraseBankOptionsUI {

namespace {

namespace P = Orvan::Util::VariableDefs::PhraseBankOptions;

// The null pair marks the end of the array and has to stay last.
const Orvan::UIUtil::SettingDefault phraseBankDefaults[] = {
    {&P::phrasebankenabled, "true"},
    {&P::phrasebankfileslist, ""},
    {&P::phrasebankmacrofileslist, ""},
    {nullptr, nullptr},
};

} // namespace

PhraseBankOptionsContainer::PhraseBankOptionsContainer(Orvan::Util::VariableContainer *store,
                                                       Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
    initVariables(false);
}

PhraseBankOptionsContainer::~PhraseBankOptionsContainer() = default;

void PhraseBankOptionsContainer::initVariables(bool tableRegistered)
{
    if (tableRegistered)
        return;
    addVariables(phraseBankDefaults);
}

bool PhraseBankOptionsContainer::phraseBankEnabled()
{
    return storedOption(P::phrasebankenabled).toBool();
}

void PhraseBankOptionsContainer::setPhraseBankEnabled(bool enabled)
{
    setStoredOption(P::phrasebankenabled, enabled);
}

PhraseBankFileEntries PhraseBankOptionsContainer::phraseBankFiles()
{
    PhraseBankFileEntries entries;
    if (!store())
        return entries;
    const QString lines = store()->value(P::phrasebankmacrofileslist).toString();
    if (!lines.isEmpty()) {
        for (const QStringList &record : Util::csvParseLines(lines.split(QLatin1Char('\n')))) {
            // A hand-edited line without any field names no document.
            if (record.isEmpty() || record.first().isEmpty())
                continue;
            // A row holding just "a.txt" has one field, so the size test keeps at(1) from being
            // read and the flag is false.
            entries.append({record.first(), record.size() > 1 && UIUtil::boolFromString(record.at(1))});
        }
        return entries;
    }
    const QString paths = store()->value(P::phrasebankfileslist).toString();
    if (paths.isEmpty())
        return entries;
    for (const QString &path : Util::csvSplitRecord(paths))
        entries.append({path, false});
    return entries;
}

void PhraseBankOptionsContainer::setPhraseBankFiles(const PhraseBankFileEntries &entries)
{
    // The comparison is with the list as it reads back, fallback included: with only the paths a
    // and b stored, setting a and b with their flags off writes nothing.
    if (!store() || entries == phraseBankFiles())
        return;
    QList<QStringList> rows;
    QStringList paths;
    for (const PhraseBankFileEntry &entry : entries) {
        rows.append({entry.path, UIUtil::boolToString(entry.macros)});
        paths.append(entry.path);
    }
    store()->setVariable(P::phrasebankmacrofileslist, Util::csvFormatRows(rows).join(QLatin1Char('\n')));
    store()->setVariable(P::phrasebankfileslist, Util::csvJoin(paths));
}

PhraseBankOptionsSignaller *PhraseBankOptionsContainer::signaller()
{
    // QPointer turns null if the signaller is deleted, so a later call makes a new one instead of
    // returning a dangling pointer.
    if (!m_signaller) {
        // The store type need not be a QObject, so this is checked at run time; for a store that
        // is not one, callers get null.
        auto *object = dynamic_cast<QObject *>(store());
        if (!object)
            return nullptr;
        m_signaller = new PhraseBankOptionsSignaller(store(), object);
    }
    return m_signaller.data();
}

void PhraseBankOptionsContainer::restorePhraseBankDefaults()
{
    if (!store())
        return;
    for (const Orvan::Util::VariableDef *def : {&P::phrasebankenabled, &P::phrasebankfileslist, &P::phrasebankmacrofileslist})
        store()->removeVariable(*def);
}

} // namespace PhraseBankOptionsUI
} // namespace Orvan
