/*
 * Declares the undo steps for the canvas values that can be set layer by layer. A template keeps
 * the layer and the value and does the exchange, while small classes made by a macro tell it which
 * value to read and write.
 */
#pragma once

#include "document/model/NodeOp.h"

#include <QColor>
#include <QImage>
#include <QUuid>

namespace Orvan {
namespace Document {

class CanvasNode;

// One canvas value on one layer. Applying exchanges the held value with the canvas's, so
// redo and undo are the same step; a node that is no canvas is left alone.
template <typename T>
class CanvasNodeValueOp : public NodeOp
{
public:
    // The value passed in is the new one; the canvas keeps its old value until the first redo_p().
    CanvasNodeValueOp(CanvasNode *node, const QString &text, int layer, const T &value);
    void redo_p(Node *node) override;
    void undo_p(Node *node) override { redo_p(node); }
    int layer() const { return m_layer; }
    // After a redo this is the value that was replaced, not the one now on the canvas; after an
    // undo it is the new value again.
    T value() const { return m_value; }

protected:
    // Together with write() this must address the same value on m_layer, since whatever is read
    // here is later written back.
    virtual T read(const CanvasNode *canvas) const = 0;
    virtual void write(CanvasNode *canvas, const T &value) const = 0;

    int m_layer;
    T m_value;
};

// The Type given here must match the one in the implementing macro, because both spell out the
// same signatures.
#define TW_CANVAS_OP(Name, Type)                                                             \
    class Name : public CanvasNodeValueOp<Type>                                              \
    {                                                                                        \
    public:                                                                                  \
        Name(CanvasNode *node, int layer, const Type &value);                                \
        TW_NODE_OP_IDENTITY                                                                  \
                                                                                             \
    protected:                                                                               \
        Type read(const CanvasNode *canvas) const override;                                  \
        void write(CanvasNode *canvas, const Type &value) const override;                    \
    };

TW_CANVAS_OP(CanvasNodeColorOp, QColor)
TW_CANVAS_OP(CanvasNodeImageAlignmentOp, int)
TW_CANVAS_OP(CanvasNodeImageOp, QImage)
TW_CANVAS_OP(CanvasNodeGridVisibilityOp, int)
TW_CANVAS_OP(CanvasNodeGridColorOp, QColor)
TW_CANVAS_OP(CanvasNodeGridLineDistanceOp, int)
TW_CANVAS_OP(CanvasNodeGridLineWidthOp, int)
TW_CANVAS_OP(CanvasNodeSnapToGridOp, bool)
TW_CANVAS_OP(CanvasNodeRotationCenterIdeaIdOp, QUuid)

#undef TW_CANVAS_OP

} // namespace Document
} // namespace Orvan
