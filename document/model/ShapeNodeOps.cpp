/*
 * Carries the two undoable ways of giving a shape node its shape, by type name or by the factory's
 * string list. Each operation holds one description and trades it with the node's current one
 * whenever it runs, so undo is the same call as redo. They use the node's _p methods, because the
 * public ones could push another operation.
 */
#include "document/model/ShapeNodeOps.h"

#include "document/model/NodeOpTypes.h"
#include "document/model/ShapeNode.h"

namespace Orvan {
namespace Document {

ShapeNodeMakeShapeFromTypeNameOp::ShapeNodeMakeShapeFromTypeNameOp(ShapeNode *node, const QString &name)
    : NodeOp(node, translate("set shape type name"))
    , m_name(name)
{
}

void ShapeNodeMakeShapeFromTypeNameOp::redo_p(Node *node)
{
    ShapeNode *shapeNode = ShapeNode::toShapeNode(node);
    if (!shapeNode)
        return;
    // Read before the new shape is made, since the old one can no longer be asked afterwards. With
    // "A" on the node and "B" in the operation, redo makes B and keeps "A"; undo makes A and keeps
    // "B".
    const QString previous = shapeNode->shapeTypeName();
    shapeNode->makeShapeFromTypeName_p(m_name);
    m_name = previous;
}

void ShapeNodeMakeShapeFromTypeNameOp::undo_p(Node *node)
{
    redo_p(node);
}

int ShapeNodeMakeShapeFromTypeNameOp::opType() const { return NodeOpType::ShapeNodeMakeShapeFromTypeNameOp; }
QString ShapeNodeMakeShapeFromTypeNameOp::className() const { return QStringLiteral("ShapeNodeMakeShapeFromTypeNameOp"); }
QString ShapeNodeMakeShapeFromTypeNameOp::actionText() const { return translate("set shape type name"); }

ShapeNodeMakeShapeFromStringListOp::ShapeNodeMakeShapeFromStringListOp(ShapeNode *node, const QStringList &list)
    : NodeOp(node, translate("set shape"))
    , m_list(list)
{
}

void ShapeNodeMakeShapeFromStringListOp::redo_p(Node *node)
{
    ShapeNode *shapeNode = ShapeNode::toShapeNode(node);
    if (!shapeNode)
        return;
    // The whole list is kept, not just the name, so undo can rebuild the earlier shape with the
    // details the list holds.
    const QStringList previous = shapeNode->shapeStringList();
    shapeNode->makeShapeFromStringList_p(m_list);
    m_list = previous;
}

void ShapeNodeMakeShapeFromStringListOp::undo_p(Node *node)
{
    redo_p(node);
}

int ShapeNodeMakeShapeFromStringListOp::opType() const { return NodeOpType::ShapeNodeMakeShapeFromStringListOp; }
QString ShapeNodeMakeShapeFromStringListOp::className() const { return QStringLiteral("ShapeNodeMakeShapeFromStringListOp"); }
QString ShapeNodeMakeShapeFromStringListOp::actionText() const { return translate("set shape"); }

} // namespace Document
} // namespace Orvan
