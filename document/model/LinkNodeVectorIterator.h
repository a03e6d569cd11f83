#pragma once

#include <QPointer>
#include <QVector>

namespace Orvan {
namespace Document {

class LinkNode;
class Node;

// Steps through a snapshot of nodes, yielding the live links (and, unless asked to skip
// them, the reference links). Nodes destroyed after the snapshot read as absent.
class LinkNodeVectorIterator
{
public:
    template <typename T>
    LinkNodeVectorIterator(const QVector<T *> &nodes, bool skipReferences)
        : m_skipReferences(skipReferences)
    {
        m_entries.reserve(nodes.size());
        for (T *node : nodes)
            m_entries.append(QPointer<Node>(node));
        next();
    }
    LinkNodeVectorIterator(const LinkNodeVectorIterator &other) = default;
    LinkNodeVectorIterator &operator=(const LinkNodeVectorIterator &other) = default;
    virtual ~LinkNodeVectorIterator();

    bool atEnd() const { return m_index < 0 || m_index >= m_entries.size(); }
    LinkNode *current() const;
    void next();

private:
    bool accepts(int index) const;

    QVector<QPointer<Node>> m_entries;
    bool m_skipReferences;
    int m_index = -1;
};

} // namespace Document
} // namespace Orvan
