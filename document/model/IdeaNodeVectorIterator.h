#pragma once

#include <QPointer>
#include <QUuid>
#include <QVector>

namespace Orvan {
namespace Document {

class IdeaNode;
class Node;

// Steps through a snapshot of nodes, yielding the live ideas other than the excluded one.
// Nodes destroyed after the snapshot read as absent.
class IdeaNodeVectorIterator
{
public:
    template <typename T>
    IdeaNodeVectorIterator(const QVector<T *> &nodes, const QUuid &excluded)
        : m_excluded(excluded)
    {
        m_entries.reserve(nodes.size());
        for (T *node : nodes)
            m_entries.append(QPointer<Node>(node));
        next();
    }
    virtual ~IdeaNodeVectorIterator();

    bool atEnd() const { return m_index < 0 || m_index >= m_entries.size(); }
    IdeaNode *current() const;
    void next();

private:
    bool accepts(int index) const;

    QVector<QPointer<Node>> m_entries;
    QUuid m_excluded;
    int m_index = -1;
};

} // namespace Document
} // namespace Orvan
