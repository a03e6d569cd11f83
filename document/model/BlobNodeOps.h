#pragma once

#include "document/model/NodeOp.h"

#include <QByteArray>

namespace Orvan {
namespace Document {

class BlobNode;

// Exchanges the held bytes with the blob's, so redo and undo are the same step.
class BlobNodeBlobOp : public NodeOp
{
public:
    BlobNodeBlobOp(BlobNode *node, const QByteArray &bytes);
    void redo_p(Node *node) override;
    void undo_p(Node *node) override;
    TW_NODE_OP_IDENTITY

private:
    QByteArray m_bytes;
};

} // namespace Document
} // namespace Orvan
