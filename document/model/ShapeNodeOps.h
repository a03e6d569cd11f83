#pragma once

#include "document/model/NodeOp.h"

#include <QStringList>

namespace Orvan {
namespace Document {

class ShapeNode;

// Makes the node's shape from a name; redo and undo both swap the name with the one the
// node had, so undo rebuilds the earlier shape through the factory.
class ShapeNodeMakeShapeFromTypeNameOp : public NodeOp
{
public:
    ShapeNodeMakeShapeFromTypeNameOp(ShapeNode *node, const QString &name);
    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    TW_NODE_OP_IDENTITY

private:
    QString m_name;
};

// The same for the shape's full string list.
class ShapeNodeMakeShapeFromStringListOp : public NodeOp
{
public:
    ShapeNodeMakeShapeFromStringListOp(ShapeNode *node, const QStringList &list);
    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    TW_NODE_OP_IDENTITY

private:
    QStringList m_list;
};

} // namespace Document
} // namespace Orvan
