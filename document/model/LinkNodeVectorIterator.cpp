/*
 * Moves an index over the snapshot, stopping only at entries that are links and not skipped
 * references.
 */
#include "document/model/LinkNodeVectorIterator.h"

#include "document/model/LinkNode.h"

namespace Orvan {
namespace Document {

LinkNodeVectorIterator::~LinkNodeVectorIterator() = default;

bool LinkNodeVectorIterator::accepts(int index) const
{
    const LinkNode *link = LinkNode::toLinkNode(m_entries.at(index).data());
    return link && !(m_skipReferences && link->isReference());
}

LinkNode *LinkNodeVectorIterator::current() const
{
    if (atEnd())
        return nullptr;
    return LinkNode::toLinkNode(m_entries.at(m_index).data());
}

void LinkNodeVectorIterator::next()
{
    // The index starts at -1, so the constructor's call tests entry 0 first; without a match it
    // ends at size.
    ++m_index;
    while (m_index < m_entries.size() && !accepts(m_index))
        ++m_index;
}

} // namespace Document
} // namespace Orvan
