#pragma once

#include "document/model/NodeOp.h"

namespace Orvan {
namespace Document {

class LayeredNode;

// The layer operations of a layered node. Each does nothing when the node found is no
// layered node.

class LayeredNodeInsertLayerOp : public NodeOp
{
public:
    LayeredNodeInsertLayerOp(LayeredNode *node, int before, int copyFrom,
                             const QString &text = QString());
    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    TW_NODE_OP_IDENTITY

private:
    int m_before;
    int m_copyFrom;
};

class LayeredNodeDeleteLayerOp : public NodeOp
{
public:
    LayeredNodeDeleteLayerOp(LayeredNode *node, int layer, const QString &text = QString());
    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    TW_NODE_OP_IDENTITY

private:
    int m_layer;
};

// Exchanges the layer's name with the held one, so redo and undo are the same step.
class LayeredNodeSetLayerNameOp : public NodeOp
{
public:
    LayeredNodeSetLayerNameOp(LayeredNode *node, int layer, const QString &name,
                              const QString &text = QString());
    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    TW_NODE_OP_IDENTITY

private:
    int m_layer;
    QString m_name;
};

} // namespace Document
} // namespace Orvan
