/*
 * Creates application objects from one process-wide table of makers, keyed by lower-case ProgID
 * and guarded by a mutex. setMaker returns the maker it replaced, which AutomationOverride keeps
 * and puts back when it ends.
 */
#include "platform/office/automation/AutomationFactory.h"

#include "platform/office/automation/AutomationObject.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace Orvan {
namespace Office {

namespace {

struct MakerTable
{
    QMutex mutex;
    QHash<QString, AutomationMaker> makers;
};

MakerTable &table()
{
    static MakerTable instance;
    return instance;
}

} // namespace

std::unique_ptr<AutomationObject> AutomationFactory::create(const QString &progId)
{
    // The maker is copied out and run after the lock is released, since one that used the factory
    // itself would deadlock on this non-recursive mutex.
    AutomationMaker maker;
    {
        QMutexLocker lock(&table().mutex);
        maker = table().makers.value(progId.toLower());
    }
    if (!maker)
        return nullptr;
    return std::unique_ptr<AutomationObject>(maker());
}

AutomationMaker AutomationFactory::setMaker(const QString &progId, AutomationMaker maker)
{
    QMutexLocker lock(&table().mutex);
    // ProgIDs are not case-sensitive.
    const QString key = progId.toLower();
    AutomationMaker previous = table().makers.value(key);
    if (maker)
        table().makers.insert(key, std::move(maker));
    else
        table().makers.remove(key);
    return previous;
}

bool AutomationFactory::hasMaker(const QString &progId)
{
    QMutexLocker lock(&table().mutex);
    return table().makers.contains(progId.toLower());
}

AutomationOverride::AutomationOverride(const QString &progId, AutomationMaker maker)
    : m_progId(progId)
    , m_previous(AutomationFactory::setMaker(progId, std::move(maker)))
{
}

// An empty previous maker removes the entry again. Nested overrides of one ProgID must end in
// reverse order.
AutomationOverride::~AutomationOverride()
{
    AutomationFactory::setMaker(m_progId, std::move(m_previous));
}

} // namespace Office
} // namespace Orvan
