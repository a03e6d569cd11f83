/*
 * Steps through one idea's links on one layer, in a mutable and a const form with the same logic.
 * The constructor already moves to the first wanted link, so a loop tests atEnd(), reads current()
 * and then calls next(). Only the current link and its position change between steps.
 */
#include "document/model/IdeaNodeNeighbourIterator.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/IdeaTree.h"
#include "document/model/LinkNode.h"

namespace Orvan {
namespace Document {

IdeaNodeNeighbourIterator::IdeaNodeNeighbourIterator(IdeaNode *idea, int layer, int skipCount,
                                                     bool skipLeadingReference)
    : m_skipLeadingReference(skipLeadingReference)
    , m_layer(layer)
    , m_skipCount(skipCount)
    , m_idea(idea)
{
    // firstLink() tests neither visibility nor reference kind, so a reference in front must be
    // stepped over here; next() passes over later ones.
    m_currentLink = IdeaTree::firstLink(idea, layer);
    if (m_skipLeadingReference && m_currentLink && m_currentLink->isReference())
        next();
    for (int i = 0; i < m_skipCount && !atEnd(); ++i)
        next();
}

IdeaNodeNeighbourIterator::~IdeaNodeNeighbourIterator() = default;

IdeaNodeNeighbourIterator IdeaNodeNeighbourIterator::allNeighbours(IdeaNode *idea, int layer)
{
    return IdeaNodeNeighbourIterator(idea, layer, 0, true);
}

IdeaNodeNeighbourIterator IdeaNodeNeighbourIterator::downNeighbours(IdeaNode *idea, int layer)
{
    // With the list reference, up link, child A, child B, all visible, the leading reference goes
    // first and the skip of 1 then lands on child A.
    return IdeaNodeNeighbourIterator(idea, layer, idea && !idea->isCentral(layer) ? 1 : 0, true);
}

IdeaNode *IdeaNodeNeighbourIterator::current() const
{
    return m_currentLink ? m_currentLink->otherIdea(m_idea) : nullptr;
}

void IdeaNodeNeighbourIterator::next()
{
    if (!m_idea || !m_currentLink)
        return;
    // The position starts at -1, so the first step searches the list and later ones reuse the
    // place found. A current link that has left the list ends the walk.
    m_currentLink = IdeaTree::nextLinkAt(m_idea, m_layer, m_currentLink, true, m_position);
}

IdeaNodeNeighbourConstIterator::IdeaNodeNeighbourConstIterator(const IdeaNode *idea, int layer,
                                                               int skipCount,
                                                               bool skipLeadingReference)
    : m_skipLeadingReference(skipLeadingReference)
    , m_layer(layer)
    , m_skipCount(skipCount)
    , m_idea(idea)
{
    m_currentLink = IdeaTree::firstLink(idea, layer);
    if (m_skipLeadingReference && m_currentLink && m_currentLink->isReference())
        next();
    for (int i = 0; i < m_skipCount && !atEnd(); ++i)
        next();
}

IdeaNodeNeighbourConstIterator::~IdeaNodeNeighbourConstIterator() = default;

IdeaNodeNeighbourConstIterator IdeaNodeNeighbourConstIterator::allNeighboursConst(
    const IdeaNode *idea, int layer)
{
    return IdeaNodeNeighbourConstIterator(idea, layer, 0, true);
}

IdeaNodeNeighbourConstIterator IdeaNodeNeighbourConstIterator::downNeighbours(
    const IdeaNode *idea, int layer)
{
    // The null test must come before isCentral(); a null idea gives an iterator already at its
    // end.
    return IdeaNodeNeighbourConstIterator(idea, layer, idea && !idea->isCentral(layer) ? 1 : 0,
                                          true);
}

const IdeaNode *IdeaNodeNeighbourConstIterator::current() const
{
    return m_currentLink ? m_currentLink->otherIdea(m_idea) : nullptr;
}

void IdeaNodeNeighbourConstIterator::next()
{
    if (!m_idea || !m_currentLink)
        return;
    m_currentLink = IdeaTree::nextLinkAt(m_idea, m_layer, m_currentLink, true, m_position);
}

} // namespace Document
} // namespace Orvan
