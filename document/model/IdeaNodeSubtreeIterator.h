#pragma once

#include <QPointer>

namespace Orvan {
namespace Document {

class IdeaNode;

// Walks a subtree in outline order: the root, then depth first in sibling order. Never
// leaves the root's subtree and never follows a reference link. Survives the destruction
// of ideas during the walk: a destroyed current idea ends it, and so does a link that
// leads back to the root (a damaged structure).
class IdeaNodeSubtreeIterator
{
public:
    IdeaNodeSubtreeIterator(IdeaNode *root, int layer);
    virtual ~IdeaNodeSubtreeIterator();

    bool atEnd() const { return m_current.isNull(); }
    IdeaNode *current() const;
    IdeaNode *next();
    void toFirst();

private:
    QPointer<IdeaNode> m_root;
    QPointer<IdeaNode> m_current;
    int m_layer;
};

// The same walk over ideas that stay alive during it.
class IdeaNodeConstSubtreeIterator
{
public:
    IdeaNodeConstSubtreeIterator(const IdeaNode *root, int layer);
    virtual ~IdeaNodeConstSubtreeIterator();

    bool atEnd() const { return m_current == nullptr; }
    const IdeaNode *current() const { return m_current; }
    const IdeaNode *next();
    void toFirst() { m_current = m_root; }

private:
    const IdeaNode *m_root;
    const IdeaNode *m_current;
    int m_layer;
};

} // namespace Document
} // namespace Orvan
