/*
 * Fills the place of a manager kind that has no registered creator, taking its name and start text
 * from ManagerFactoryTable.
 */
#include "framework/managers/StubManager.h"

#include "framework/managers/ManagerFactoryTable.h"

namespace Orvan {
namespace OrvanBase {

StubManager::StubManager(ManagerKind kind, QObject *container)
    : Manager(0, container)
    , m_kind(kind)
{
}

void StubManager::setup(int, QObject *)
{
}

void StubManager::connectDocumentLocks()
{
}

void StubManager::clearUI()
{
}

void StubManager::init()
{
    // Both branches send level 2; only the wording differs, as in "SpeechManager..." against
    // "Starting HelpManager...".
    if (ManagerFactoryTable::hasShortStartText(m_kind))
        emit message(2, tr("%1...").arg(name()));
    else
        Manager::init();
}

QString StubManager::name() const
{
    return ManagerFactoryTable::managerName(m_kind);
}

void StubManager::updateButtons()
{
}

} // namespace OrvanBase
} // namespace Orvan
