#pragma once

#include "document/model/NodeOp.h"

#include <QVariant>

namespace Orvan {
namespace Document {

class RootNode;

// Adds a variable; undo removes it.
class RootNodeAddVariableOp : public NodeOp
{
public:
    RootNodeAddVariableOp(RootNode *node, const QString &name, const QString &baseName,
                          const QVariant &value);
    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    TW_NODE_OP_IDENTITY

private:
    QString m_name;
    QString m_baseName;
    QVariant m_value;
};

// Removes a variable; undo adds it back with the value it had.
class RootNodeRemoveVariableOp : public NodeOp
{
public:
    RootNodeRemoveVariableOp(RootNode *node, const QString &name, const QString &baseName,
                             const QVariant &value);
    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    TW_NODE_OP_IDENTITY

private:
    QString m_name;
    QString m_baseName;
    QVariant m_value;
};

// Exchanges the held value with the document's. It also remembers whether the document
// held the name at all, so undoing the first set of a name removes it again instead of
// pinning the value that showed through from the program settings.
class RootNodeSetVariableOp : public NodeOp
{
public:
    RootNodeSetVariableOp(RootNode *node, const QString &name, const QString &baseName,
                          const QVariant &value);
    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    TW_NODE_OP_IDENTITY

private:
    QString m_name;
    QString m_baseName;
    QVariant m_value;
    bool m_present = true;
};

} // namespace Document
} // namespace Orvan
