#include "document/model/IdPairList.h"

namespace Orvan {
namespace Document {

void IdPairList::append(const QUuid &fileId, const QUuid &newId)
{
    m_pairs.append(Pair(fileId, newId));
    m_fileIds.insert(fileId);
}

QHash<QUuid, QUuid> IdPairList::toMap() const
{
    QHash<QUuid, QUuid> map;
    map.reserve(m_pairs.size());
    for (const Pair &pair : m_pairs)
        map.insert(pair.first, pair.second);
    return map;
}

} // namespace Document
} // namespace Orvan
