#pragma once

namespace Orvan {
namespace Document {

class IdeaNode;
class LinkNode;

// Walks one idea's links on a layer: the first link, then every following visible link
// that is no reference link. Live: each step looks at the idea's current neighbour list.
// Holds plain pointers; use it only while the ideas stay alive.
class IdeaNodeNeighbourIterator
{
public:
    IdeaNodeNeighbourIterator(IdeaNode *idea, int layer, int skipCount, bool skipLeadingReference);
    virtual ~IdeaNodeNeighbourIterator();

    // All neighbours of the idea.
    static IdeaNodeNeighbourIterator allNeighbours(IdeaNode *idea, int layer);
    // The idea's children: the up link passed over unless the idea is central.
    static IdeaNodeNeighbourIterator downNeighbours(IdeaNode *idea, int layer);

    bool atEnd() const { return m_currentLink == nullptr; }
    LinkNode *currentLink() const { return m_currentLink; }
    // The idea at the other end of the current link; null at the end.
    IdeaNode *current() const;
    void next();

private:
    bool m_skipLeadingReference;
    int m_layer;
    int m_skipCount;
    IdeaNode *m_idea;
    LinkNode *m_currentLink = nullptr;
    // Where the current link stands in the stored list, so that a step does not search.
    int m_position = -1;
};

class IdeaNodeNeighbourConstIterator
{
public:
    IdeaNodeNeighbourConstIterator(const IdeaNode *idea, int layer, int skipCount,
                                   bool skipLeadingReference);
    virtual ~IdeaNodeNeighbourConstIterator();

    static IdeaNodeNeighbourConstIterator allNeighboursConst(const IdeaNode *idea, int layer);
    static IdeaNodeNeighbourConstIterator downNeighbours(const IdeaNode *idea, int layer);

    bool atEnd() const { return m_currentLink == nullptr; }
    const LinkNode *currentLink() const { return m_currentLink; }
    const IdeaNode *current() const;
    void next();

private:
    bool m_skipLeadingReference;
    int m_layer;
    int m_skipCount;
    const IdeaNode *m_idea;
    const LinkNode *m_currentLink = nullptr;
    int m_position = -1;
};

} // namespace Document
} // namespace Orvan
