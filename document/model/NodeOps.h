#pragma once

#include "document/model/NodeOp.h"
#include "document/model/SignalSlotPairs.h"

#include <QVector>

namespace Orvan {
namespace Document {

// The basic operations of the node base.

// An empty step: a view records it right after undoing a step the user abandoned.
class NodeNopOp : public NodeOp
{
public:
    explicit NodeNopOp(Node *node, const QString &text = QString());
    explicit NodeNopOp(const QUuid &nodeId, const QString &text = QString());
    TW_NODE_OP_IDENTITY
};

class NodeIdOp : public NodeOp
{
public:
    NodeIdOp(Node *node, const QUuid &newId, const QString &text = QString());
    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    TW_NODE_OP_IDENTITY
    QUuid value() const { return m_value; }

private:
    QUuid m_value;
};

class NodeNameOp : public NodeOp
{
public:
    NodeNameOp(Node *node, const QString &title, const QString &text = QString());
    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    TW_NODE_OP_IDENTITY
    QString value() const { return m_value; }

private:
    QString m_value;
};

class NodeStateOp : public NodeOp
{
public:
    NodeStateOp(Node *node, int state, const QString &text = QString());
    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    TW_NODE_OP_IDENTITY
    int value() const { return m_value; }

private:
    int m_value;
};

class NodeBlockSignalsOp : public NodeOp
{
public:
    NodeBlockSignalsOp(Node *node, bool block, int mask, const QString &text = QString());
    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    TW_NODE_OP_IDENTITY

private:
    bool m_blocked;
    int m_mask;
};

// Recorded on the parent: redo creates the child with exactly the recorded identity.
class NodeCreateChildOp : public NodeOp
{
public:
    NodeCreateChildOp(Node *parent, int typeCode, const QUuid &childId,
                      const QString &text = QString());
    NodeCreateChildOp(const QUuid &parentId, int typeCode, const QUuid &childId,
                      const QString &text = QString());
    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    TW_NODE_OP_IDENTITY
    virtual int nodeType() const { return m_typeCode; }
    QUuid childId() const override { return m_childId; }

private:
    QUuid m_childId;
    int m_typeCode;
    // Where the child first stood among its siblings; -1 until it was made.
    int m_place = -1;
};

// Recorded on the parent. Redo snapshots the child's subtree as creation operations and
// removes it; undo replays the snapshot, re-creating every node with its identity.
class NodeDeleteChildOp : public NodeOp
{
public:
    NodeDeleteChildOp(Node *parent, const QUuid &childId, const QString &text = QString());
    ~NodeDeleteChildOp() override;
    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    TW_NODE_OP_IDENTITY
    QUuid childId() const override { return m_childId; }
    virtual QVector<NodeOp *> creationOps() const { return m_creationOps; }

private:
    void clearCreationOps();

    QUuid m_childId;
    QVector<NodeOp *> m_creationOps;
    // Where the child stood among its siblings when it was removed.
    int m_place = -1;
};

// The two ends and the signal and slot texts of recorded connections, shared by the connect
// and disconnect operations; ends are kept by identity and found again when the step runs.
// One operation holds every connection between the same two ends made in one go (a link
// follows five signals of each idea), in the order they were made.
struct NodeConnectionEnds
{
    QUuid senderId;
    QUuid receiverId;
    SignalSlotPairs pairs;

    // 'undoing' runs the pairs backwards.
    void connect(const NodeOp *op, Node *recorder, bool undoing) const;
    // With onlyWhenFound, nothing happens unless both ends were found.
    void disconnect(const NodeOp *op, Node *recorder, bool onlyWhenFound, bool undoing) const;
    const SignalSlotPair &pairAt(int step, bool undoing) const;
};

class NodeConnectToOp : public NodeOp
{
public:
    NodeConnectToOp(Node *recorder, Node *sender, const QString &signal, Node *receiver,
                    const QString &slot, const QString &text = QString());
    NodeConnectToOp(Node *recorder, Node *sender, const SignalSlotPairs &pairs, Node *receiver);
    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    TW_NODE_OP_IDENTITY
    virtual QUuid senderId() const { return m_ends.senderId; }
    virtual QUuid receiverId() const { return m_ends.receiverId; }
    // The first connection's texts.
    virtual QString signalText() const;
    virtual QString slotText() const;

private:
    NodeConnectionEnds m_ends;
};

class NodeDisconnectFromOp : public NodeOp
{
public:
    NodeDisconnectFromOp(Node *recorder, Node *sender, const QString &signal, Node *receiver,
                         const QString &slot, const QString &text = QString());
    NodeDisconnectFromOp(Node *recorder, Node *sender, const SignalSlotPairs &pairs,
                         Node *receiver);
    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    TW_NODE_OP_IDENTITY
    virtual QUuid senderId() const { return m_ends.senderId; }
    virtual QUuid receiverId() const { return m_ends.receiverId; }
    virtual QString signalText() const;
    virtual QString slotText() const;

private:
    NodeConnectionEnds m_ends;
};

} // namespace Document
} // namespace Orvan
