#include "document/model/IdPairList.h"

#include "document/model/Node.h"

namespace Orvan {
namespace Document {

namespace {
thread_local ReadReferences *s_currentReadReferences = nullptr;
thread_local quint32 s_lastReadReferencesSerial = 0;
} // namespace

bool IdPairList::record(const QUuid &fileId, Node *node)
{
    // One look-up finds the identity's entry or makes it.
    const int before = m_map.size();
    Made &made = m_map[fileId];
    if (m_map.size() == before)
        return false;
    made.id = node->id();
    made.node = node;
    m_pairs.append(Pair(fileId, made.id));
    return true;
}

IdMap IdPairList::toMap() const
{
    IdMap map;
    map.reserve(m_map.size());
    for (auto it = m_map.cbegin(); it != m_map.cend(); ++it)
        map.insert(it.key(), it.value().id);
    return map;
}

bool IdPairList::mapId(const IdMap &idMap, const QUuid &fileId, QUuid *newId, Node **node) const
{
    if (node)
        *node = nullptr;
    if (!idMap.isEmpty()) {
        const auto given = idMap.constFind(fileId);
        if (given != idMap.constEnd()) {
            *newId = given.value();
            return true;
        }
    }
    const auto recorded = m_map.constFind(fileId);
    if (recorded == m_map.constEnd())
        return false;
    *newId = recorded->id;
    if (node)
        *node = recorded->node;
    return true;
}

ReadReferences::ReadReferences()
    : m_serial(++s_lastReadReferencesSerial)
    , m_outer(s_currentReadReferences)
{
    // Zero marks a node that keeps nothing.
    if (m_serial == 0)
        m_serial = ++s_lastReadReferencesSerial;
    s_currentReadReferences = this;
}

ReadReferences::~ReadReferences()
{
    s_currentReadReferences = m_outer;
}

ReadReferences *ReadReferences::current()
{
    return s_currentReadReferences;
}

} // namespace Document
} // namespace Orvan
