#pragma once

#include <QPointer>
#include <QString>
#include <QUndoCommand>
#include <QUuid>

namespace Orvan {
namespace Document {

class Node;

// The undo command of every model change. It names its node by identity, so it keeps
// working after the node object was destroyed and re-created by an undone deletion.
// Value operations swap: applying stores the node's current value in the operation and
// gives the node the held value, so redo and undo are the same step.
class NodeOp : public QUndoCommand
{
public:
    NodeOp(Node *node, const QString &text, bool alreadyApplied = false);
    NodeOp(const QUuid &nodeId, const QString &text, bool alreadyApplied = false);
    ~NodeOp() override;

    void undo() override;
    void redo() override;
    int id() const override;
    // Two empty steps in a row become one; nothing else merges through the base.
    bool mergeWith(const QUndoCommand *other) override;

    virtual void redo_p(Node *node);
    virtual void undo_p(Node *node);
    virtual int opType() const = 0;
    virtual QString className() const = 0;
    virtual QString actionText() const = 0;
    // The child an operation on a parent creates or removes; null for other operations.
    virtual QUuid childId() const { return QUuid(); }
    // The neighbour a link or unlink operation on 'node' joins it to or parts it from; null
    // for other operations.
    virtual Node *neighbourOf(Node *node) const
    {
        Q_UNUSED(node);
        return nullptr;
    }

    // Finds a node by identity, starting near the node the operation was made on and
    // falling back to the document's tree; null (with a warning) when it is gone.
    Node *findNode(const QUuid &id) const;
    Node *node() const { return findNode(m_nodeId); }
    QUuid nodeId() const { return m_nodeId; }
    QUuid documentId() const { return m_documentId; }

    // Translates an operation text in the shared context of node operations. The text is a
    // string literal: translations are kept by its address.
    static QString translate(const char *text);
    // The caller's text, or the translated fallback when the caller gave none.
    static QString textOr(const QString &text, const char *fallback);

protected:
    QUuid m_nodeId;
    QUuid m_documentId;
    QPointer<Node> m_nodeRef;
    int m_alreadyApplied = 0;
};

} // namespace Document
} // namespace Orvan

// The three identity overrides every concrete operation declares.
#define TW_NODE_OP_IDENTITY                                                                       \
    int opType() const override;                                                                  \
    QString className() const override;                                                           \
    QString actionText() const override;
