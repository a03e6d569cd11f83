/*
 * Carries out the undoable change of a blob's bytes by swapping them with the op's own through
 * setBlob_p, which also registers the image and announces the change.
 */
#include "document/model/BlobNodeOps.h"

#include "document/model/BlobNode.h"
#include "document/model/NodeOpTypes.h"

namespace Orvan {
namespace Document {

BlobNodeBlobOp::BlobNodeBlobOp(BlobNode *node, const QByteArray &bytes)
    : NodeOp(node, translate("set blob"))
    , m_bytes(bytes)
{
}

void BlobNodeBlobOp::redo_p(Node *node)
{
    BlobNode *blob = BlobNode::toBlobNode(node);
    if (!blob)
        return;
    // Taken before setBlob_p overwrites it; m_bytes then holds what the next undo or redo puts
    // back.
    const QByteArray old = blob->blob();
    blob->setBlob_p(m_bytes);
    m_bytes = old;
}

void BlobNodeBlobOp::undo_p(Node *node)
{
    redo_p(node);
}

int BlobNodeBlobOp::opType() const { return NodeOpType::BlobNodeBlobOp; }
QString BlobNodeBlobOp::className() const { return QStringLiteral("BlobNodeBlobOp"); }
QString BlobNodeBlobOp::actionText() const { return translate("set blob"); }

} // namespace Document
} // namespace Orvan
