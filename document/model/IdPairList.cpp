#include "document/model/IdPairList.h"

namespace Orvan {
namespace Document {

void IdPairList::append(const QUuid &fileId, const QUuid &newId)
{
    m_pairs.append(Pair(fileId, newId));
    m_map.insert(fileId, newId);
}

} // namespace Document
} // namespace Orvan
