/*
 * Keeps a root and a current idea, and leaves the search for the following idea to
 * IdeaTree::stepInOutlineOrder(). next() both moves and returns the new current idea, null once
 * the walk is over. toFirst() starts it again from the root.
 */
#include "document/model/IdeaNodeSubtreeIterator.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/IdeaTree.h"

namespace Orvan {
namespace Document {

IdeaNode *IdeaNodeSubtreeIterator::current() const
{
    return m_current.data();
}

void IdeaNodeSubtreeIterator::toFirst()
{
    m_current = m_root;
}

IdeaNodeSubtreeIterator::IdeaNodeSubtreeIterator(IdeaNode *root, int layer)
    : m_root(root)
    , m_current(root)
    , m_layer(layer)
{
}

IdeaNodeSubtreeIterator::~IdeaNodeSubtreeIterator() = default;

IdeaNode *IdeaNodeSubtreeIterator::next()
{
    if (m_current) {
        IdeaNode *step = IdeaTree::stepInOutlineOrder(m_current.data(), m_layer, m_root.data());
        // A link leading back to the root would start the walk over, for ever.
        m_current = step == m_root.data() ? nullptr : step;
    }
    return m_current.data();
}

IdeaNodeConstSubtreeIterator::IdeaNodeConstSubtreeIterator(const IdeaNode *root, int layer)
    : m_root(root)
    , m_current(root)
    , m_layer(layer)
{
}

IdeaNodeConstSubtreeIterator::~IdeaNodeConstSubtreeIterator() = default;

const IdeaNode *IdeaNodeConstSubtreeIterator::next()
{
    // For a root with children A and B, and C under A, the calls give A, C, B, then null. Once
    // null, further calls stay null until toFirst().
    if (m_current) {
        const IdeaNode *step = IdeaTree::stepInOutlineOrder(m_current, m_layer, m_root);
        m_current = step == m_root ? nullptr : step;
    }
    return m_current;
}

} // namespace Document
} // namespace Orvan
