/*
 * Listens to the store object's change signal and, for two option names of group 22, reads the new
 * value back from the store and emits it as a flag or as a list of paths. Other names and groups
 * end without a signal.
 */
#include "framework/options/PhraseBankOptionsSignaller.h"

#include "core/CsvUtils.h"
#include "core/VariableContainer.h"
#include "framework/managers/MetaConnect.h"

namespace Orvan {
namespace PhraseBankOptionsUI {

namespace {
const int phraseBankGroup = 22;
}

PhraseBankOptionsSignaller::PhraseBankOptionsSignaller(Orvan::Util::VariableContainer *store, QObject *parent)
    : QObject(parent)
    , m_store(store)
{
    setObjectName(QStringLiteral("phrasebankoptionssignaller"));
    // The store object is the settings store itself or an object relaying its signals.
    OrvanBase::connectByName(parent, "variableChanged(int,QString)", this, "handleVariableChanged(int,QString)");
}

PhraseBankOptionsSignaller::~PhraseBankOptionsSignaller() = default;

void PhraseBankOptionsSignaller::handleVariableChanged(int group, const QString &key)
{
    if (group != phraseBankGroup || !m_store)
        return;
    if (key == QLatin1String("phrasebankenabled")) {
        emit phraseBankEnabledChanged(m_store->value(key).toBool());
    } else if (key == QLatin1String("phrasebankfileslist")) {
        const QString record = m_store->value(key).toString();
        // Empty text becomes an empty list directly, so the result does not depend on how the CSV
        // splitter treats an empty record.
        emit phraseBankFilesChanged(record.isEmpty() ? QStringList() : Util::csvSplitRecord(record));
    }
}

} // namespace PhraseBankOptionsUI
} // namespace Orvan
