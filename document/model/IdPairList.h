#pragma once

#include <QHash>
#include <QPair>
#include <QSet>
#include <QUuid>
#include <QVector>

namespace Orvan {
namespace Document {

// The identities met while reading: (identity written in the file, identity of the node
// made for it), in reading order. A map of the file identities beside the list keeps the
// duplicate test constant-time, so reading stays linear in the file's size, and is the map
// the post-load pass asks for, so that pass builds none.
class IdPairList
{
public:
    using Pair = QPair<QUuid, QUuid>;

    void append(const QUuid &fileId, const QUuid &newId);
    bool containsFileId(const QUuid &fileId) const { return m_map.contains(fileId); }
    int size() const { return m_pairs.size(); }
    bool isEmpty() const { return m_pairs.isEmpty(); }
    const Pair &at(int i) const { return m_pairs.at(i); }
    const QVector<Pair> &pairs() const { return m_pairs; }
    // File identity → new identity; for a file identity met twice, the later one.
    QHash<QUuid, QUuid> toMap() const { return m_map; }

private:
    QVector<Pair> m_pairs;
    QHash<QUuid, QUuid> m_map;
};

// File identity → identity of the node created for it.
using IdMap = QHash<QUuid, QUuid>;

} // namespace Document
} // namespace Orvan
