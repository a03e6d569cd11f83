#pragma once

#include <QList>
#include <QUuid>

namespace Orvan {
namespace Document {

// One listed reference, image or table idea with the ideas whose content refers to it.
struct CachedListRow
{
    QUuid ideaId;
    QList<QUuid> referringIdeaIds;

    bool operator==(const CachedListRow &other) const
    {
        return ideaId == other.ideaId && referringIdeaIds == other.referringIdeaIds;
    }
};

} // namespace Document
} // namespace Orvan
