/*
 * Filters by index over the stored nodes: the constructor and each later step call next(), which
 * stops at an accepted entry or past the last.
 */
#include "document/model/IdeaNodeVectorIterator.h"

#include "document/ideas/IdeaNode.h"

namespace Orvan {
namespace Document {

IdeaNodeVectorIterator::~IdeaNodeVectorIterator() = default;

bool IdeaNodeVectorIterator::accepts(int index) const
{
    const IdeaNode *idea = IdeaNode::castFromNode(m_entries.at(index).data());
    // A null excluded id shuts out nothing.
    return idea && (m_excluded.isNull() || idea->id() != m_excluded);
}

IdeaNode *IdeaNodeVectorIterator::current() const
{
    if (atEnd())
        return nullptr;
    return IdeaNode::castFromNode(m_entries.at(m_index).data());
}

void IdeaNodeVectorIterator::next()
{
    ++m_index;
    while (m_index < m_entries.size() && !accepts(m_index))
        ++m_index;
}

} // namespace Document
} // namespace Orvan
