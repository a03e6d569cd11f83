#include "framework/options/PhraseBankOptionsSignaller.h"

#include "core/CsvUtils.h"
#include "core/VariableContainer.h"

#include <QMetaMethod>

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
    if (!parent)
        return;
    // The store object is the settings store itself or an object relaying its signals.
    const QMetaObject *meta = parent->metaObject();
    const int signalIndex = meta->indexOfSignal(QMetaObject::normalizedSignature("variableChanged(int,QString)").constData());
    const int slotIndex = metaObject()->indexOfSlot("handleVariableChanged(int,QString)");
    if (signalIndex >= 0 && slotIndex >= 0)
        connect(parent, meta->method(signalIndex), this, metaObject()->method(slotIndex));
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
        emit phraseBankFilesChanged(record.isEmpty() ? QStringList() : Util::csvSplitRecord(record));
    }
}

} // namespace PhraseBankOptionsUI
} // namespace Orvan
