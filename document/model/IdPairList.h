#pragma once

#include <QHash>
#include <QPair>
#include <QUuid>
#include <QVector>

namespace Orvan {
namespace Document {

class Node;

// File identity → identity of the node created for it.
using IdMap = QHash<QUuid, QUuid>;

// The identities met while reading: (identity written in the file, identity of the node
// made for it), in reading order, with the node made for each file identity. A table of the
// file identities beside the list keeps the duplicate test constant-time, so reading stays
// linear in the file's size, and lets the post-load pass map an identity and find its node
// in one look-up. The table keeps its entries in one block (open addressing): tens of
// thousands of identities cost no allocation each, and a look-up reads one place of memory
// instead of a bucket and a node. The nodes are those of the read: the list is for the
// passes that follow it, not for keeping.
class IdPairList
{
public:
    using Pair = QPair<QUuid, QUuid>;

    // Records the node made for the file identity (never a null one); false, recording
    // nothing, when the identity was met already.
    bool record(const QUuid &fileId, Node *node);
    // Room for that many identities in all, before a read of known size.
    void reserve(int count);
    bool containsFileId(const QUuid &fileId) const { return find(fileId) != nullptr; }
    int size() const { return m_pairs.size(); }
    bool isEmpty() const { return m_pairs.isEmpty(); }
    const Pair &at(int i) const { return m_pairs.at(i); }
    const QVector<Pair> &pairs() const { return m_pairs; }
    // File identity → new identity.
    IdMap toMap() const;
    // The new identity of a file identity: the given map's when it holds one, else the one
    // recorded here, with its node. False when neither knows the identity.
    bool mapId(const IdMap &idMap, const QUuid &fileId, QUuid *newId, Node **node = nullptr) const;

private:
    // A free place has a null file identity.
    struct Entry
    {
        QUuid fileId;
        QUuid newId;
        Node *node = nullptr;
    };

    const Entry *find(const QUuid &fileId) const;
    // The entry of the identity, or the free place where it goes.
    Entry *placeFor(const QUuid &fileId);
    void growTable(int capacity);

    QVector<Pair> m_pairs;
    QVector<Entry> m_table;
};

// The post-load pass and the reference pass that follow a read, held together: while one is
// alive, a drawable's post-load keeps the node its pending identities were recorded for, and
// its reference pass links those nodes instead of looking each identity up again. No node is
// destroyed in between (deletion goes through the event loop), so the pointers kept stay
// valid for the scope.
class ReadReferences
{
public:
    ReadReferences();
    ~ReadReferences();
    ReadReferences(const ReadReferences &) = delete;
    ReadReferences &operator=(const ReadReferences &) = delete;

    // The innermost scope alive on this thread; null outside any.
    static ReadReferences *current();
    // Tells the scopes apart: a node's kept nodes count only in the scope that kept them.
    quint32 serial() const { return m_serial; }
    // Where the nodes kept next start; keeps one (null when unknown).
    int keptCount() const { return m_nodes.size(); }
    void keep(Node *node) { m_nodes.append(node); }
    Node *kept(int i) const { return m_nodes.at(i); }

private:
    quint32 m_serial;
    ReadReferences *m_outer;
    QVector<Node *> m_nodes;
};

} // namespace Document
} // namespace Orvan
