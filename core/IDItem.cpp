#include "core/IDItem.h"

namespace Orvan {
namespace Util {

IDItem::IDItem(const QUuid &id)
{
    // During construction this is always the base setId, whatever the subclass overrides.
    setId(id.isNull() ? QUuid::createUuid() : id);
}

IDItem::~IDItem() = default;

void IDItem::setId(const QUuid &id)
{
    m_id = id;
}

void IDItem::newId()
{
    setId(QUuid::createUuid());
}

} // namespace Util
} // namespace Orvan
