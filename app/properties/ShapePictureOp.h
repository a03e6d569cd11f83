#pragma once

#include "document/model/NodeOp.h"

#include <QImage>

namespace Orvan {
namespace Document {
class ShapeNode;
}
namespace DocMan {

// Gives the picture shape that a shape node of the resources holds another picture, as one
// undo step. The shape keeps its identity, so every idea that wears it follows the change.
class ShapePictureOp : public Document::NodeOp
{
public:
    ShapePictureOp(Document::ShapeNode *node, const QImage &picture, const QString &text);
    ~ShapePictureOp() override;

    void redo_p(Document::Node *node) override;
    void undo_p(Document::Node *node) override;
    TW_NODE_OP_IDENTITY

    // Pushes the step on the node's undo stack; nothing when the picture is the same.
    static void setPicture(Document::ShapeNode *node, const QImage &picture, const QString &text);

private:
    QImage m_picture;
    QString m_text;
};

} // namespace DocMan
} // namespace Orvan
