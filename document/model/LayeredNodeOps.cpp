/*
 * Undoable steps for inserting, deleting and renaming a layer. They call the functions of
 * LayeredNode ending in _p, because the public ones would push operations of their own. Inserting
 * and deleting are each other's reverse, while the rename swaps names. A deletion does not hold
 * the lost values itself; it relies on the operations pushed before it.
 */
#include "document/model/LayeredNodeOps.h"

#include "document/model/LayeredNode.h"
#include "document/model/NodeOpTypes.h"

namespace Orvan {
namespace Document {

namespace {
LayeredNode *asLayered(Node *node)
{
    return node && node->isOfType(Node::LayeredNodeType) ? static_cast<LayeredNode *>(node)
                                                         : nullptr;
}

} // namespace

LayeredNodeInsertLayerOp::LayeredNodeInsertLayerOp(LayeredNode *node, int before, int copyFrom,
                                                   const QString &text)
    : NodeOp(node, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "insert layer")))
    , m_before(before)
    , m_copyFrom(copyFrom)
{
}

void LayeredNodeInsertLayerOp::redo_p(Node *node)
{
    if (LayeredNode *layered = asLayered(node))
        layered->insertLayer_p(m_before, m_copyFrom);
}

// An appended layer is the last one at this point: appending to three layers gives it index 3, and
// the count of 4 less one finds it.
void LayeredNodeInsertLayerOp::undo_p(Node *node)
{
    if (LayeredNode *layered = asLayered(node))
        layered->deleteLayer_p(m_before == -1 ? layered->noOfLayers() - 1 : m_before);
}

int LayeredNodeInsertLayerOp::opType() const { return NodeOpType::LayeredNodeInsertLayerOp; }
QString LayeredNodeInsertLayerOp::className() const { return QStringLiteral("LayeredNodeInsertLayerOp"); }
QString LayeredNodeInsertLayerOp::actionText() const { return translate("insert layer"); }

LayeredNodeDeleteLayerOp::LayeredNodeDeleteLayerOp(LayeredNode *node, int layer, const QString &text)
    : NodeOp(node, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "remove layer")))
    , m_layer(layer)
{
}

void LayeredNodeDeleteLayerOp::redo_p(Node *node)
{
    if (LayeredNode *layered = asLayered(node))
        layered->deleteLayer_p(m_layer);
}

// Brings back a layer with an empty name. Its name and values follow from the operations that
// appendLayerOps pushed earlier, which are undone after this one.
void LayeredNodeDeleteLayerOp::undo_p(Node *node)
{
    if (LayeredNode *layered = asLayered(node))
        layered->insertLayer_p(m_layer, -1);
}

int LayeredNodeDeleteLayerOp::opType() const { return NodeOpType::LayeredNodeDeleteLayerOp; }
QString LayeredNodeDeleteLayerOp::className() const { return QStringLiteral("LayeredNodeDeleteLayerOp"); }
QString LayeredNodeDeleteLayerOp::actionText() const { return translate("remove layer"); }

LayeredNodeSetLayerNameOp::LayeredNodeSetLayerNameOp(LayeredNode *node, int layer,
                                                     const QString &name, const QString &text)
    : NodeOp(node, NodeOp::textOr(text, QT_TRANSLATE_NOOP("Orvan::Document::NodeOperations", "rename layer")))
    , m_layer(layer)
    , m_name(name)
{
}

// After each run m_name holds the name just replaced. Renaming "a" to "b" leaves "a" held, and
// undo swaps them back.
void LayeredNodeSetLayerNameOp::redo_p(Node *node)
{
    if (LayeredNode *layered = asLayered(node))
        m_name = layered->setLayerName_p(m_layer, m_name);
}

void LayeredNodeSetLayerNameOp::undo_p(Node *node)
{
    redo_p(node);
}

int LayeredNodeSetLayerNameOp::opType() const { return NodeOpType::LayeredNodeSetLayerNameOp; }
QString LayeredNodeSetLayerNameOp::className() const { return QStringLiteral("LayeredNodeSetLayerNameOp"); }
QString LayeredNodeSetLayerNameOp::actionText() const { return translate("rename layer"); }

} // namespace Document
} // namespace Orvan
