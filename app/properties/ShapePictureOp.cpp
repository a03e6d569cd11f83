/*
 * Exchanges the picture of a picture shape as an undoable step. setPicture turns away nodes
 * without a picture shape and unchanged pictures, then pushes the step on the node. The step holds
 * whichever picture the shape is not showing, so running the same exchange again takes the change
 * back.
 */
#include "app/properties/ShapePictureOp.h"

#include "document/model/ShapeNode.h"
#include "shapes/pictures/ShapeImage.h"

namespace Orvan {
namespace DocMan {

namespace {
// Outside the document model's own numbering: this step never merges with another.
constexpr int ShapePictureOpType = 0x10001;

// Null when the node holds another kind of shape; redo_p and setPicture then leave everything as
// it was.
ShapeLib::ShapeImage *pictureShapeOf(Document::Node *node)
{
    Document::ShapeNode *shapeNode = Document::ShapeNode::toShapeNode(node);
    return shapeNode ? dynamic_cast<ShapeLib::ShapeImage *>(shapeNode->shape()) : nullptr;
}
} // namespace

ShapePictureOp::ShapePictureOp(Document::ShapeNode *node, const QImage &picture, const QString &text)
    : NodeOp(node, text)
    , m_picture(picture)
    , m_text(text)
{
}

ShapePictureOp::~ShapePictureOp() = default;

void ShapePictureOp::redo_p(Document::Node *node)
{
    ShapeLib::ShapeImage *shape = pictureShapeOf(node);
    if (!shape)
        return;
    const QImage previous = shape->image();
    shape->setImage(m_picture);
    // With A on the shape and B in the step, redo leaves B shown and A kept; undo swaps them back.
    m_picture = previous;
}

void ShapePictureOp::undo_p(Document::Node *node)
{
    redo_p(node);
}

int ShapePictureOp::opType() const
{
    return ShapePictureOpType;
}

QString ShapePictureOp::className() const
{
    return QStringLiteral("ShapePictureOp");
}

QString ShapePictureOp::actionText() const
{
    return m_text;
}

void ShapePictureOp::setPicture(Document::ShapeNode *node, const QImage &picture, const QString &text)
{
    ShapeLib::ShapeImage *shape = pictureShapeOf(node);
    if (!shape || shape->image() == picture)
        return;
    node->pushOp(new ShapePictureOp(node, picture, text), true);
}

} // namespace DocMan
} // namespace Orvan
