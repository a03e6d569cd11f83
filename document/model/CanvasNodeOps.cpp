/*
 * Carries out the undo steps that change one value of a canvas on one layer. The template holds
 * the exchange of old and new value, and the macro below turns it into one class per value by
 * supplying a getter, a setter and the step's text. An operation starts with the new value, and
 * redo_p() swaps it with the one on the canvas, so the same object can go back and forth.
 */
#include "document/model/CanvasNodeOps.h"

#include "document/model/CanvasNode.h"
#include "document/model/NodeOpTypes.h"

namespace Orvan {
namespace Document {

template <typename T>
CanvasNodeValueOp<T>::CanvasNodeValueOp(CanvasNode *node, const QString &text, int layer,
                                        const T &value)
    : NodeOp(node, text)
    , m_layer(layer)
    , m_value(value)
{
}

// With a red canvas and blue held, the first call writes blue and keeps red; the next call, made
// as undo, writes red and keeps blue. The result therefore depends on redo and undo taking turns.
template <typename T>
void CanvasNodeValueOp<T>::redo_p(Node *node)
{
    CanvasNode *canvas = toCanvasNode(node);
    if (!canvas)
        return;
    // The old value has to be read before the write, or nothing would be left to restore.
    const T old = read(canvas);
    write(canvas, m_value);
    m_value = old;
}

// The bodies above are not in the header, so the code for each value type is generated here; int
// serves four of the operations.
template class CanvasNodeValueOp<QColor>;
template class CanvasNodeValueOp<int>;
template class CanvasNodeValueOp<QImage>;
template class CanvasNodeValueOp<bool>;
template class CanvasNodeValueOp<QUuid>;

// The text given once serves both the constructor and actionText(), so the two cannot differ. Name
// must also exist as a constant in NodeOpType.
#define TW_CANVAS_OP_IMPL(Name, Type, text, getter, setter)                                  \
    Name::Name(CanvasNode *node, int layer, const Type &value)                               \
        : CanvasNodeValueOp<Type>(node, translate(text), layer, value)                       \
    {                                                                                        \
    }                                                                                        \
    int Name::opType() const { return NodeOpType::Name; }                                   \
    QString Name::className() const { return QStringLiteral(#Name); }                        \
    QString Name::actionText() const { return translate(text); }                             \
    Type Name::read(const CanvasNode *canvas) const { return canvas->getter(m_layer); }      \
    void Name::write(CanvasNode *canvas, const Type &value) const                            \
    {                                                                                        \
        canvas->setter(m_layer, value);                                                      \
    }

// Getter and setter of an entry must belong to the same value: two int values mixed up would still
// compile, and undo would then write one into the other.
TW_CANVAS_OP_IMPL(CanvasNodeColorOp, QColor, "change canvas color", color, setColor_p)
TW_CANVAS_OP_IMPL(CanvasNodeImageAlignmentOp, int, "change canvas background image alignment",
                  imageAlignment, setImageAlignment_p)
TW_CANVAS_OP_IMPL(CanvasNodeImageOp, QImage, "change canvas background image", image, setImage_p)
TW_CANVAS_OP_IMPL(CanvasNodeGridVisibilityOp, int, "grid visibility", gridVisibility,
                  setGridVisibility_p)
TW_CANVAS_OP_IMPL(CanvasNodeGridColorOp, QColor, "change grid color", gridColor, setGridColor_p)
TW_CANVAS_OP_IMPL(CanvasNodeGridLineDistanceOp, int, "change grid line distance",
                  gridLineDistance, setGridLineDistance_p)
TW_CANVAS_OP_IMPL(CanvasNodeGridLineWidthOp, int, "change grid line width", gridLineWidth,
                  setGridLineWidth_p)
TW_CANVAS_OP_IMPL(CanvasNodeSnapToGridOp, bool, "change snap to grid", snapToGrid,
                  setSnapToGrid_p)
TW_CANVAS_OP_IMPL(CanvasNodeRotationCenterIdeaIdOp, QUuid, "change rotation centre",
                  rotationCenterIdeaId, setRotationCenterIdeaId_p)

#undef TW_CANVAS_OP_IMPL

} // namespace Document
} // namespace Orvan
